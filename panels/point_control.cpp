#include "panels/point_control.h"

PointControl::PointControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }
