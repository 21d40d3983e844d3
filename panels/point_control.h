#pragma once
// The panel in its frame; its fields are still missing. It keeps the coordinates it was
// given.
#include "panels/panel_frame.h"

using Ui_PointControl = Ui_EmptyPanel<PanelKind::Point>;

class PointControl : public FramedPanel<Ui_PointControl> {
    Q_OBJECT
public:
    PointControl(QWidget* parent, GLWidget* view);

    // The view reaches it by name, from the library below the panels.
    Q_INVOKABLE void setPointCoords(double x, double y, double z);

    double coords[3] = {0, 0, 0};
    int setPointCoordsCalls = 0;
};
