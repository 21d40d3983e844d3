#include "panels/zones_control.h"

ZonesControl::ZonesControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }
