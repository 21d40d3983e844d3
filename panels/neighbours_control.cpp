#include "panels/neighbours_control.h"

NeighboursControl::NeighboursControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }

// Does nothing yet.
void NeighboursControl::initFields() {}
