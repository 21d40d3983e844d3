#pragma once
// The panel in its frame; its contents are still empty.
#include "panels/panel_frame.h"

using Ui_IsoControl = Ui_EmptyPanel<PanelKind::Iso>;

class IsoControl : public FramedPanel<Ui_IsoControl> {
    Q_OBJECT
public:
    IsoControl(QWidget* parent, GLWidget* view);
};
