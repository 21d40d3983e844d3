#pragma once
// The panel in its frame, with its "Functions in faces" box; its other contents are
// still empty.
#include "panels/panel_frame.h"

class QCheckBox;

struct Ui_FunctionControl : Ui_PanelFrame {
    QCheckBox* checkBox_inCells;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class FunctionControl : public FramedPanel<Ui_FunctionControl> {
    Q_OBJECT
public:
    FunctionControl(QWidget* parent, GLWidget* view);

    // The interface update's refresh: initCheckBox, then "Functions in faces" checked
    // exactly when the model shows its functions in faces.
    void refreshFromView() override;

public slots:
    // Enables and checks "Functions in faces" from the current model.
    void initCheckBox();
};
