#pragma once
// The opacity of the current model, or of every model while the scene is current, on a
// slider from 0 (transparent) to 255 (opaque). It lives while the view's transparent mode
// is on.
#include "panels/panel_frame.h"

class QSlider;
class QVBoxLayout;

// Explicitly docked, with every dock feature; the title is its only text.
struct Ui_OpacityControl : Ui_PanelFrame {
    QVBoxLayout* verticalLayout;
    QSlider* horizontalSlider;

    void setupUi(QDockWidget* dock);
};

class OpacityControl : public FramedPanel<Ui_OpacityControl> {
    Q_OBJECT
public:
    OpacityControl(QWidget* parent, GLWidget* view);

    // The slider at the current model's opacity; a change applies it.
    void initialize();
    // The interface update's refresh: initialize.
    void refreshFromView() override { initialize(); }

public slots:
    // The view's opacity from the slider.
    void ChangeView();

private:
    // The current model's opacity on the slider's scale, truncated; -1 without a model.
    int modelValue() const;
};
