#include "panels/function_control.h"

#include "geometry/basic_class.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QCheckBox>
#include <QCoreApplication>

void Ui_FunctionControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Function);
    checkBox_inCells = new QCheckBox(dockWidgetContents);
    checkBox_inCells->setObjectName("checkBox_inCells");
    checkBox_inCells->setGeometry(10, 35, 141, 17);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_FunctionControl::retranslateUi(QDockWidget* dock)
{
    retranslateFrame(dock, PanelKind::Function);
    checkBox_inCells->setText(QCoreApplication::translate("FunctionControl", "Functions in faces"));
}

FunctionControl::FunctionControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    initCheckBox();
    show();
}

void FunctionControl::refreshFromView()
{
    initCheckBox();
    const ModelClass* model = view ? view->modelList.active() : nullptr;
    if (model) ui->checkBox_inCells->setChecked(model->functionKind == 2);
}

void FunctionControl::initCheckBox()
{
    QCheckBox* box = ui->checkBox_inCells;
    const ModelClass* model = view && view->modelList.activeIndex() >= 1 ? view->modelList.active() : nullptr;
    const BasicClass* mesh = model && !model->meshes.isEmpty() ? model->meshes.first() : nullptr;
    const BasicClass* grid = model && !model->grids.isEmpty() ? model->grids.first() : nullptr;
    // A zone with both kinds of function lets the user choose.
    for (const BasicClass* zone : {mesh, grid}) {
        if (zone && zone->nCellFuncs != 0 && zone->nVertexFuncs != 0) {
            box->setEnabled(true);
            if (model->functionKind == 2) box->setChecked(true);
            return;
        }
    }
    box->setEnabled(false);
    const BasicClass* deciding = mesh ? mesh : grid;
    if (!deciding)
        box->setChecked(false);
    else if (deciding->nCellFuncs != 0)
        box->setChecked(true);
}
