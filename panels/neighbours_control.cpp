#include "panels/neighbours_control.h"

NeighboursControl::NeighboursControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }

void NeighboursControl::initFields() {}
