#pragma once
// The panel in its frame; its contents are still empty.
#include "panels/panel_frame.h"

using Ui_ZonesControl = Ui_EmptyPanel<PanelKind::Zones>;

class ZonesControl : public FramedPanel<Ui_ZonesControl> {
    Q_OBJECT
public:
    ZonesControl(QWidget* parent, GLWidget* view);
};
