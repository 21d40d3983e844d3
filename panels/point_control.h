#pragma once
// The panel in its frame; its contents are still empty.
#include "panels/panel_frame.h"

using Ui_PointControl = Ui_EmptyPanel<PanelKind::Point>;

class PointControl : public FramedPanel<Ui_PointControl> {
    Q_OBJECT
public:
    PointControl(QWidget* parent, GLWidget* view);
};
