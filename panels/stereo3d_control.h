#pragma once
// The panel in its frame; its contents are still empty.
#include "panels/panel_frame.h"

using Ui_Stereo3DControl = Ui_EmptyPanel<PanelKind::Stereo3D>;

class Stereo3DControl : public FramedPanel<Ui_Stereo3DControl> {
    Q_OBJECT
public:
    Stereo3DControl(QWidget* parent, GLWidget* view);
};
