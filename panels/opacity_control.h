#pragma once
// The panel in its frame; its slider is still missing: its apply hands the view the value
// a test sets.
#include "panels/panel_frame.h"

// Explicitly docked, with every dock feature.
struct Ui_OpacityControl : Ui_PanelFrame {
    void setupUi(QDockWidget* dock);
};

class OpacityControl : public FramedPanel<Ui_OpacityControl> {
    Q_OBJECT
public:
    OpacityControl(QWidget* parent, GLWidget* view);

    int value = 255;

    // The interface update's refresh: initialize.
    void refreshFromView() override { initialize(); }

public slots:
    // Meant to show the current model's opacity without applying it; does nothing yet.
    void initialize();
    // The view's opacity from the value.
    void ChangeView();
};
