#pragma once
// The panel in its frame; its colour bar is not drawn yet. It counts its paints.
#include "panels/panel_frame.h"

using Ui_GradientControl = Ui_EmptyPanel<PanelKind::Gradient>;

class GradientControl : public FramedPanel<Ui_GradientControl> {
    Q_OBJECT
public:
    GradientControl(QWidget* parent, GLWidget* view);

    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};
