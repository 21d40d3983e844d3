#pragma once
// The panel in its frame; its contents are still empty.
#include "panels/panel_frame.h"

using Ui_PrimitivesControl = Ui_EmptyPanel<PanelKind::Primitives>;

class PrimitivesControl : public FramedPanel<Ui_PrimitivesControl> {
    Q_OBJECT
public:
    PrimitivesControl(QWidget* parent, GLWidget* view);
    // The interface update's refresh: initFields.
    void refreshFromView() override { initFields(); }

public slots:
    // Meant to refill the panel from the current model; does nothing yet.
    void initFields();
};
