#pragma once
// The panel in its frame, with the three slice spins that other panels read; its other
// contents are still empty.
#include "panels/panel_frame.h"

class QSpinBox;

struct Ui_IJKControl : Ui_PanelFrame {
    QSpinBox* set_i;
    QSpinBox* set_j;
    QSpinBox* set_k;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class IJKControl : public FramedPanel<Ui_IJKControl> {
    Q_OBJECT
public:
    IJKControl(QWidget* parent, GLWidget* view);
};
