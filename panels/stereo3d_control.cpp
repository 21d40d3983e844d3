#include "panels/stereo3d_control.h"

Stereo3DControl::Stereo3DControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }
