#pragma once
// The panel in its frame; its contents are still empty. Its form is held by value.
#include "panels/panel_frame.h"

using Ui_ColorSizeControl = Ui_EmptyPanel<PanelKind::ColorSize>;

class ColorSizeControl : public QDockWidget {
    Q_OBJECT
public:
    ColorSizeControl(QWidget* parent, GLWidget* view);

    QPointer<GLWidget> view;
    Ui_ColorSizeControl ui;

public slots:
    // Rebuilds the coloured lines of the current model and repaints.
    void ChangeView();
};
