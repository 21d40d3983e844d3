#pragma once
// The panel in its frame; its contents are still empty.
#include "panels/panel_frame.h"

using Ui_ColorSizeControl = Ui_EmptyPanel<PanelKind::ColorSize>;

class ColorSizeControl : public FramedPanel<Ui_ColorSizeControl> {
    Q_OBJECT
public:
    ColorSizeControl(QWidget* parent, GLWidget* view);

public slots:
    // Meant to rebuild the coloured lines of the current model and repaint; does nothing yet.
    void ChangeView();
};
