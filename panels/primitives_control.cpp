#include "panels/primitives_control.h"

PrimitivesControl::PrimitivesControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }

// Does nothing yet.
void PrimitivesControl::initFields() {}
