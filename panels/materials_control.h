#pragma once
// The panel in its frame; its contents are still empty.
#include "panels/panel_frame.h"

using Ui_MaterialsControl = Ui_EmptyPanel<PanelKind::Materials>;

class MaterialsControl : public FramedPanel<Ui_MaterialsControl> {
    Q_OBJECT
public:
    MaterialsControl(QWidget* parent, GLWidget* view);

    int initWithoutDrawCalls = 0;

public slots:
    // Shows the current model's material list without redrawing; for now it only counts
    // its calls.
    void initWithoutDraw();
};
