/*
 * Lets the user choose which zones of the active model are visible. Filling the list records a
 * name and a number for each zone and applies the selection straight away, so creating the panel
 * already updates the model. Later selections wait for Apply. Applying maps rows to zone numbers,
 * stores them in the model, refreshes it and then brings an open Materials panel up to date.
 */
#include "panels/zones_control.h"

#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "panels/choice_list.h"
#include "panels/materials_control.h"
#include "panels/panel_registry.h"
#include "view/gl_context_guard.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

void Ui_ZonesControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Zones);
    QWidget* c = dockWidgetContents;
    listWidget_zones = choiceList(c, "listWidget_zones");
    pushButton_apply = formWidget<QPushButton>(c, "pushButton_apply");
    pushButton_selectAll = formWidget<QPushButton>(c, "pushButton_selectAll");
    pushButton_deselectAll = formWidget<QPushButton>(c, "pushButton_deselectAll");
    FormRows(c).row(listWidget_zones).stretch().row(pushButton_selectAll).row(pushButton_deselectAll).row(pushButton_apply);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_ZonesControl::retranslateUi(QDockWidget* dock)
{
    auto translate = [](const char* source) { return QCoreApplication::translate("ZonesControl", source); };
    retranslateFrame(dock, PanelKind::Zones);
    pushButton_apply->setText(translate("Apply"));
    pushButton_selectAll->setText(translate("SelectAll"));
    pushButton_deselectAll->setText(translate("DeselectAll"));
}

ZonesControl::ZonesControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    initFields();
    connect(ui->pushButton_apply, &QPushButton::clicked, this, &ZonesControl::ChangeView);
    connect(ui->pushButton_selectAll, &QPushButton::clicked, this, &ZonesControl::SelectAll);
    connect(ui->pushButton_deselectAll, &QPushButton::clicked, this, &ZonesControl::DeSelectAll);
    show();
}

void ZonesControl::SelectAll() { ui->listWidget_zones->selectAll(); }

void ZonesControl::DeSelectAll() { ui->listWidget_zones->clearSelection(); }

void ZonesControl::initFields()
{
    zoneNames.clear();
    zoneNumbers.clear();
    // ChangeView has the same lower limit of two models; below it the list stays empty and nothing
    // is applied.
    const ModelClass* model = view && view->modelList.count() >= 2 ? view->modelList.active() : nullptr;
    if (model) {
        // Both lists grow together, which keeps a row and its number aligned. A grid zone "Block"
        // numbered 1 and an unnamed mesh zone numbered 5 give the names "Block" and "5" and the
        // numbers 1 and 5. Zones sharing a name stay distinct, since rows are resolved by
        // position.
        auto add = [this](const BasicClass* zone) {
            zoneNames.append(zone->name.isEmpty() ? QString::number(zone->zoneNumber) : zone->name);
            zoneNumbers.append(zone->zoneNumber);
        };
        for (const GridClass* zone : model->grids) add(zone);
        for (const MeshClass* zone : model->meshes) add(zone);
    }
    fillChoiceList(ui->listWidget_zones, zoneNames);
    ChangeView();
}

void ZonesControl::ChangeView()
{
    if (!view || view->modelList.count() < 2) return;
    ModelClass* model = view->modelList.active();
    if (!model) return;
    QList<int> shown;
    // Rows beyond the recorded numbers are skipped instead of being read out of range.
    for (int row : selectedRows(ui->listWidget_zones))
        if (row < zoneNumbers.size()) shown.append(zoneNumbers[row]);
    GLContextGuard guard(view);
    // The same zones again (a refresh) keep the picks and the cell selection.
    if (!sameNumbers(shown, model->visibleZones)) model->clearSelection();
    // Stored after the comparison above, which needs the previous zones, and before the refresh
    // and the materials update, which work on the new ones.
    model->visibleZones = shown;
    refreshModel(view, model, true);
    // While the Materials panel is closed this is null, and the model's materials list is not
    // updated here.
    if (auto* materials = otherPanel<MaterialsControl>(view, PanelKind::Materials)) {
        // The list follows the zones that now take part.
        model->updateMaterialsList();
        materials->initFields();
    }
    // Scheduled: the panel also applies while the view is in the middle of adding a model.
    view->update();
}
