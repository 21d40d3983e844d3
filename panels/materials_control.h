#pragma once
// The panel in its frame; its contents are still empty. The slots the view calls refresh
// the current model, and count their calls.
#include "panels/panel_frame.h"

using Ui_MaterialsControl = Ui_EmptyPanel<PanelKind::Materials>;

class MaterialsControl : public FramedPanel<Ui_MaterialsControl> {
    Q_OBJECT
public:
    MaterialsControl(QWidget* parent, GLWidget* view);

    int initFieldsCalls = 0;
    int initWithoutDrawCalls = 0;

public slots:
    // Refills the list from the current model and applies it.
    void initFields();
    // Refills the list from the current model without applying it.
    void initWithoutDraw();
    // Applies the list: the current model is refreshed.
    void ChangeView();
};
