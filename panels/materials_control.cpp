#include "panels/materials_control.h"

// Construction refills and applies, which refreshes the current model.
MaterialsControl::MaterialsControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    ChangeView();
    show();
}

void MaterialsControl::initFields()
{
    ++initFieldsCalls;
    ChangeView();
}

void MaterialsControl::initWithoutDraw() { ++initWithoutDrawCalls; }

void MaterialsControl::ChangeView()
{
    if (view) refreshModel(view, view->modelList.active(), true);
}
