#pragma once
// The panel in its frame; its contents are still empty.
#include "panels/panel_frame.h"

using Ui_NeighboursControl = Ui_EmptyPanel<PanelKind::Neighbours>;

class NeighboursControl : public FramedPanel<Ui_NeighboursControl> {
    Q_OBJECT
public:
    NeighboursControl(QWidget* parent, GLWidget* view);
    // The interface update's refresh: initFields.
    void refreshFromView() override { initFields(); }

public slots:
    // Meant to refill the panel from the current model; does nothing yet.
    void initFields();
};
