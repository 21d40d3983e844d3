/*
 * Lists the cell kinds found in the active model's mesh zones and makes the zones draw just the
 * selected ones. Refilling the list only reads the model; nothing in the zones changes until Apply
 * runs ChangeView. That turns the selected texts back into kind codes, writes one set of flags
 * into every mesh zone and rebuilds their surfaces.
 */
#include "panels/primitives_control.h"

#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "panels/choice_list.h"
#include "view/gl_context_guard.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstring>

void Ui_PrimitivesControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Primitives);
    QWidget* c = dockWidgetContents;
    listWidget_primitives = choiceList(c, "listWidget_primitives");
    pushButton_apply = formWidget<QPushButton>(c, "pushButton_apply");
    pushButton_selectAll = formWidget<QPushButton>(c, "pushButton_selectAll");
    pushButton_deselectAll = formWidget<QPushButton>(c, "pushButton_deselectAll");
    FormRows(c).row(listWidget_primitives).stretch().row(pushButton_selectAll, pushButton_deselectAll).row(pushButton_apply);
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_PrimitivesControl::retranslateUi(QDockWidget* dock)
{
    auto translate = [](const char* source) { return QCoreApplication::translate("PrimitivesControl", source); };
    retranslateFrame(dock, PanelKind::Primitives);
    pushButton_apply->setText(translate("Apply"));
    pushButton_selectAll->setText(translate("SelectAll"));
    pushButton_deselectAll->setText(translate("DeselectAll"));
}

PrimitivesControl::PrimitivesControl(QWidget* parent, GLWidget* view_)
    : FramedPanel(parent, view_),
      kindNames{tr("Piramid"), tr("Triangle prism"), tr("Hexahedron"), tr("Tetrahedron")}
{
    initFields();
    connect(ui->pushButton_apply, &QPushButton::clicked, this, &PrimitivesControl::ChangeView);
    connect(ui->pushButton_selectAll, &QPushButton::clicked, this, &PrimitivesControl::SelectAll);
    connect(ui->pushButton_deselectAll, &QPushButton::clicked, this, &PrimitivesControl::DeSelectAll);
    // Selecting and deselecting all also arrive here through the list's signal, so those two slots
    // need not touch the Apply button.
    connect(ui->listWidget_primitives, &QListWidget::itemSelectionChanged, this, &PrimitivesControl::EnableButton);
    show();
}

QString PrimitivesControl::textOfKind(int kind) const { return kindNames.textOfKind(kind); }

int PrimitivesControl::kindOfText(const QString& text) const { return kindNames.kindOfText(text); }

void PrimitivesControl::SelectAll() { ui->listWidget_primitives->selectAll(); }

void PrimitivesControl::DeSelectAll() { ui->listWidget_primitives->clearSelection(); }

void PrimitivesControl::EnableButton()
{
    ui->pushButton_apply->setEnabled(!ui->listWidget_primitives->selectionModel()->selectedIndexes().isEmpty());
}

void PrimitivesControl::initFields()
{
    // Cleared first, so kinds of a previously active model do not linger in the list.
    std::fill(std::begin(presentKinds), std::end(presentKinds), 0);
    // Nothing is listed for a model at index 0 or when no model is active; the list is then filled
    // from all-zero flags.
    const ModelClass* model = view && view->modelList.activeIndex() > 0 ? view->modelList.active() : nullptr;
    if (model) {
        // One zone with cells is enough: if the first zone has 12 cells of a kind and the second
        // has none, the kind is listed once.
        for (const MeshClass* zone : model->meshes)
            for (int kind = 0; kind < KIND_COUNT; ++kind)
                if (zone->cellCount[kind] > 0) presentKinds[kind] = 1;
    }
    fillChoiceList(ui->listWidget_primitives, kindNames.listedTexts(presentKinds));
}

void PrimitivesControl::ChangeView()
{
    if (!view) return;
    ModelClass* model = view->modelList.active();
    if (!model) return;
    // Lives until the function returns, so it spans the surface rebuild and the model refresh.
    GLContextGuard guard(view);
    model->clearSelection();
    unsigned char shown[KIND_COUNT] = {};
    for (int row : selectedRows(ui->listWidget_primitives)) {
        const int kind = kindOfText(ui->listWidget_primitives->item(row)->text());
        // The code comes from parsing a text, so it is checked before it indexes the local array.
        if (kind >= 0 && kind < KIND_COUNT) shown[kind] = 1;
    }
    // Overwrites all KIND_COUNT flags of each zone, so a kind that is not selected is switched
    // off, and an empty selection hides every kind. The sizeof gives the full length because shown
    // is an array here, not a pointer.
    for (MeshClass* zone : model->meshes) std::memcpy(zone->kindVisible, shown, sizeof shown);
    // Surfaces are built from the flags, so this comes after the copy.
    for (MeshClass* zone : model->meshes) zone->constructViewSurface(model->visibleMaterials);
    refreshModel(view, model, false);
    // Scheduled: the panel also applies while the view is in the middle of adding a model.
    view->update();
}
