#include "panels/iso_control.h"

IsoControl::IsoControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }

void IsoControl::ChangeView() { ++changeViewCalls; }
