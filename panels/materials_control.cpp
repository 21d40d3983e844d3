/*
 * Lists the material numbers of the active model, turns the selected rows into the materials it
 * shows, and renumbers materials on request. The list widget carries the state between the steps:
 * initWithoutDraw writes the numbers as text, and showSelectedMaterials reads the selected ones
 * back, stores them in the model and rebuilds the zones' view surfaces. A renumbering goes through
 * the same two steps once the model has changed, so the list must be refilled before it is
 * applied.
 */
#include "panels/materials_control.h"

#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "panels/choice_list.h"
#include "view/dialogs.h"
#include "view/gl_context_guard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QListWidget>
#include <QPushButton>
#include <QSet>


void Ui_MaterialsControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Materials);
    QWidget* c = dockWidgetContents;
    listWidget_material = choiceList(c, "listWidget_material");
    pushButton_apply = formWidget<QPushButton>(c, "pushButton_apply");
    pushButton_selectAll = formWidget<QPushButton>(c, "pushButton_selectAll");
    pushButton_deselectAll = formWidget<QPushButton>(c, "pushButton_deselectAll");
    pushButton_change = formWidget<QPushButton>(c, "pushButton_change");
    FormRows(c)
        .row(listWidget_material)
        .stretch()
        .row(pushButton_selectAll, pushButton_apply)
        .row(pushButton_deselectAll, pushButton_change);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_MaterialsControl::retranslateUi(QDockWidget* dock)
{
    auto translate = [](const char* source) { return QCoreApplication::translate("MaterialsControl", source); };
    retranslateFrame(dock, PanelKind::Materials);
    pushButton_apply->setText(translate("Apply"));
    pushButton_selectAll->setText(translate("SelectAll"));
    pushButton_deselectAll->setText(translate("DeselectAll"));
    pushButton_change->setText(translate("Change"));
}

MaterialsControl::MaterialsControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    qDebug() << "MaterialsControl";
    // Filling selects every row, so the ChangeView that follows makes all materials of the model
    // visible as soon as the panel opens.
    initWithoutDraw();
    ChangeView();
    connect(ui->pushButton_apply, &QPushButton::clicked, this, &MaterialsControl::ChangeView);
    connect(ui->pushButton_selectAll, &QPushButton::clicked, this, &MaterialsControl::SelectAll);
    connect(ui->pushButton_deselectAll, &QPushButton::clicked, this, &MaterialsControl::DeSelectAll);
    connect(ui->listWidget_material, &QListWidget::itemSelectionChanged, this, &MaterialsControl::EnableButton);
    // The form's by-name connection ran before this class was complete.
    connect(ui->pushButton_change, &QPushButton::clicked, this, &MaterialsControl::on_pushButton_change_clicked);
    show();
}

void MaterialsControl::SelectAll() { ui->listWidget_material->selectAll(); }

void MaterialsControl::DeSelectAll() { ui->listWidget_material->clearSelection(); }

// Follows each change of the selection. It only blocks the button: initFields and the renumbering
// still apply an empty list.
void MaterialsControl::EnableButton()
{
    ui->pushButton_apply->setEnabled(!ui->listWidget_material->selectionModel()->selectedIndexes().isEmpty());
}

void MaterialsControl::initWithoutDraw()
{
    qDebug() << "MaterialsControl::initWithoutDraw";
    QStringList rows;
    // With fewer than two entries in modelList, or no active one, rows stays empty and the list is
    // filled with nothing.
    const ModelClass* model = view && view->modelList.count() >= 2 ? view->modelList.active() : nullptr;
    if (model) {
        rows.reserve(model->materials.size());
        for (int material : model->materials) rows.append(QString::number(material));
    }
    fillChoiceList(ui->listWidget_material, rows);
}

void MaterialsControl::initFields()
{
    initWithoutDraw();
    ChangeView();
}

void MaterialsControl::ChangeView() { showSelectedMaterials(false); }

void MaterialsControl::showSelectedMaterials(bool surfacesOfEveryMaterial)
{
    if (!view || view->modelList.count() < 2) return;
    ModelClass* model = view->modelList.active();
    if (!model) return;
    // Row texts become numbers again here, so a row must hold a plain number and nothing else.
    QList<int> shown;
    for (int row : selectedRows(ui->listWidget_material)) shown.append(ui->listWidget_material->item(row)->text().toInt());
    GLContextGuard guard(view);
    // The same materials again (a refresh) keep the picks and the cell selection; an
    // empty list shows every material.
    const QList<int>& before = model->visibleMaterials.isEmpty() ? model->materials : model->visibleMaterials;
    // The comparison must come before the assignment below, because before may refer to
    // visibleMaterials itself. With materials 1, 2, 3 and nothing stored as visible, showing 1, 2,
    // 3 keeps the cell selection, while showing only 1 clears it.
    if (!sameNumbers(shown.isEmpty() ? model->materials : shown, before)) model->clearSelection();
    model->visibleMaterials = shown;
    // The list holds the materials of the shown zones only: a hidden zone is built again.
    const bool everyMaterial = surfacesOfEveryMaterial && (shown.isEmpty() || sameNumbers(shown, model->materials));
    // Without everyMaterial each zone is rebuilt. With it, no zone is rebuilt while visibleZones
    // is empty; otherwise just the zones that are not shown are.
    for (MeshClass* zone : model->meshes)
        if (!everyMaterial || !(model->visibleZones.isEmpty() || model->isZoneShown(zone)))
            zone->constructViewSurface(model->visibleMaterials);
    refreshModel(view, model, false);
    // Scheduled: the panel also applies while the view is in the middle of adding a model.
    view->update();
}

void MaterialsControl::on_pushButton_change_clicked()
{
    if (!view || view->modelList.count() < 2) return;
    ModelClass* model = view->modelList.active();
    if (!model) return;
    const QString title = tr("Change Materil Number");
    // The number is written even when the dialog is cancelled, so callers must go by the returned
    // flag. Each cancel leaves the method before the model is touched.
    auto ask = [&](const QString& label, int* number) {
        bool ok = false;
        *number = dialogs().getInt(this, title, label, 0, 0, kMaxMaterial, 1, &ok);
        return ok;
    };
    const QList<int> rows = selectedRows(ui->listWidget_material);
    GLContextGuard guard(view);
    int newMaterial = 0;
    int prepared = 0;
    if (!rows.isEmpty()) {
        if (!ask(tr("Input new material number:"), &newMaterial)) return;
        // Every row goes to the same number: one pass and one preparation for all of them.
        QSet<int> old;
        old.reserve(rows.size());
        // Rows 3 and 5 with the answer 7 give the set {3, 5}, and both turn into 7 in a single
        // call.
        for (int row : rows) old.insert(ui->listWidget_material->item(row)->text().toInt());
        prepared = model->changeMaterial(old, newMaterial);
    } else {
        int oldMaterial = 0;
        if (!ask(tr("Input old material number:"), &oldMaterial)) return;
        if (!ask(tr("Input new material number:"), &newMaterial)) return;
        // A joint model's list is its models' lists one after the other, not sorted.
        if (!model->materials.contains(oldMaterial)) {
            dialogs().critical(this, tr("Error"), tr("Old material does not exist in original model!"));
            return;
        }
        prepared = model->changeMaterial(oldMaterial, newMaterial);
    }
    // The order matters: the model's list first, then the rows, then the apply that reads those
    // rows. With the old rows still in place, visibleMaterials would receive numbers the model no
    // longer has. The refill also selects everything, so a partial choice made earlier ends with
    // the renumbering.
    model->updateMaterialsList();
    initWithoutDraw();
    showSelectedMaterials(prepared == 0);
}
