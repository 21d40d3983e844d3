#include "panels/color_size_control.h"

ColorSizeControl::ColorSizeControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }

// Does nothing yet.
void ColorSizeControl::ChangeView() {}
