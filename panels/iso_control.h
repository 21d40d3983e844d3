#pragma once
// The panel in its frame; its contents are still empty. Its apply builds nothing yet and
// counts its calls.
#include "panels/panel_frame.h"

using Ui_IsoControl = Ui_EmptyPanel<PanelKind::Iso>;

class IsoControl : public FramedPanel<Ui_IsoControl> {
    Q_OBJECT
public:
    IsoControl(QWidget* parent, GLWidget* view);

    int changeViewCalls = 0;

public slots:
    // Meant to build the isosurfaces of the current model, or of every model while the scene
    // is current; only counts its calls yet.
    void ChangeView();
};
