#include "panels/materials_control.h"

MaterialsControl::MaterialsControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_) { show(); }

void MaterialsControl::initWithoutDraw() { ++initWithoutDrawCalls; }
