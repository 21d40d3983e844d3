#include "panels/color_size_control.h"

ColorSizeControl::ColorSizeControl(QWidget* parent, GLWidget* view_) : QDockWidget(parent)
{
    ui.setupUi(this);
    view = view_;
    show();
}

void ColorSizeControl::ChangeView() {}
