#pragma once
// The panel in its frame; its contents are still empty.
#include "panels/panel_frame.h"

using Ui_GradientControl = Ui_EmptyPanel<PanelKind::Gradient>;

class GradientControl : public FramedPanel<Ui_GradientControl> {
    Q_OBJECT
public:
    GradientControl(QWidget* parent, GLWidget* view);
};
