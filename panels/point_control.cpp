#include "panels/point_control.h"

PointControl::PointControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }

void PointControl::setPointCoords(double x, double y, double z)
{
    coords[0] = x;
    coords[1] = y;
    coords[2] = z;
    ++setPointCoordsCalls;
}
