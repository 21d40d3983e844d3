#pragma once
// The panel in its frame, with the three slice spins and the edges box that the view and
// other panels read; its other contents are still empty. Its edge drawing counts its calls.
#include "panels/panel_frame.h"

class QCheckBox;
class QSpinBox;

struct Ui_IJKControl : Ui_PanelFrame {
    QSpinBox* set_i;
    QSpinBox* set_j;
    QSpinBox* set_k;
    QCheckBox* checkBox_edges;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class IJKControl : public FramedPanel<Ui_IJKControl> {
    Q_OBJECT
public:
    IJKControl(QWidget* parent, GLWidget* view);

    int drawEdgesCalls = 0;

public slots:
    // Meant to add or remove the grid lines of the slices; only counts its calls yet.
    void DrawEdges();
};
