#include "panels/gradient_control.h"

// Shown by the main window's docking.
GradientControl::GradientControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) {}

void GradientControl::paintEvent(QPaintEvent*) { ++paints; }
