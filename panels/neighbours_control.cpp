/*
 * Selects the cells around a seed, which is a typed cell, the picked vertex or the current
 * selection, or makes a typed vertex the current pick. ChangeViewOD is the one entry to the work:
 * it reads the radio buttons, calls the matching search and redraws when that search reports
 * success. A model with grids is addressed by I, J and K, one with meshes by cell type and number,
 * and initFields and the zone slots keep the field ranges in step with the chosen zone. Ranges are
 * set with the spin boxes' signals blocked, since a value change there can start a search. Two
 * members, fieldsChanged and focusEnd, decide whether the end of an edit starts one.
 */
#include "panels/neighbours_control.h"

#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "view/gl_context_guard.h"
#include "view/picked_vertex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDebug>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {
// Minimum 0, then the maximum; a negative maximum takes the minimum down with it, which
// leaves only an index that no zone accepts.
void rangeSpin(QSpinBox* spin, int maximum)
{
    spin->setMinimum(0);
    spin->setMaximum(maximum);
}

// Zone numbers count from 0. An index outside the list gives null, which callers test before they
// use the zone.
template <class Zone>
Zone* zoneAt(const QList<Zone*>& zones, int index)
{
    return index >= 0 && index < zones.size() ? zones.at(index) : nullptr;
}

// A kind outside 0..KIND_COUNT-1 counts as having no cells, so it never indexes cellCount.
int cellsOfKind(const MeshClass* zone, int kind)
{
    return kind >= 0 && kind < KIND_COUNT ? zone->cellCount[kind] : 0;
}
}  // namespace

void Ui_NeighboursControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Neighbours);
    QWidget* c = dockWidgetContents;
    groupBoxLvl = formWidget<QGroupBox>(c, "groupBoxLvl");
    label_neig_length = formWidget<QLabel>(groupBoxLvl, "label_neig_length");
    label_neig_length->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    spinBox_level_num = formWidget<QSpinBox>(groupBoxLvl, "spinBox_level_num");
    spinBox_level_num->setMinimum(1);
    checkBox_one_level = formWidget<QCheckBox>(groupBoxLvl, "checkBox_one_level");
    groupBox_2 = formWidget<QGroupBox>(c, "groupBox_2");
    rbCellByNum = formWidget<QRadioButton>(groupBox_2, "rbCellByNum");
    // Checked before the constructor connects the buttons, so ChangeSelType does not run for it;
    // initFields hides the vertex group to match this starting mode.
    rbCellByNum->setChecked(true);
    rbSelByCurrVert = formWidget<QRadioButton>(groupBox_2, "rbSelByCurrVert");
    rbCurSel = formWidget<QRadioButton>(groupBox_2, "rbCurSel");
    rbSelVertex = formWidget<QRadioButton>(groupBox_2, "rbSelVertex");
    groupBox_3 = formWidget<QGroupBox>(c, "groupBox_3");
    spinBox_i = formWidget<QSpinBox>(groupBox_3, "spinBox_i");
    label_k = formWidget<QLabel>(groupBox_3, "label_k");
    label_i = formWidget<QLabel>(groupBox_3, "label_i");
    label_type = formWidget<QLabel>(groupBox_3, "label_type");
    comboBox_type = formWidget<QComboBox>(groupBox_3, "comboBox_type");
    spinBox_j = formWidget<QSpinBox>(groupBox_3, "spinBox_j");
    label_zone = formWidget<QLabel>(groupBox_3, "label_zone");
    label_j = formWidget<QLabel>(groupBox_3, "label_j");
    spinBox_k = formWidget<QSpinBox>(groupBox_3, "spinBox_k");
    spinBox_zone = formWidget<QSpinBox>(groupBox_3, "spinBox_zone");
    groupBox_Vertex = formWidget<QGroupBox>(c, "groupBox_Vertex");
    groupBox_Vertex->setFlat(false);
    spinBox_VertNum = formWidget<QSpinBox>(groupBox_Vertex, "spinBox_VertNum");
    label_zone_vert = formWidget<QLabel>(groupBox_Vertex, "label_zone_vert");
    label_VertNum = formWidget<QLabel>(groupBox_Vertex, "label_VertNum");
    spinBox_zone_vert = formWidget<QSpinBox>(groupBox_Vertex, "spinBox_zone_vert");
    for (QLabel* label : {label_k, label_i, label_type, label_zone, label_j, label_zone_vert, label_VertNum})
        label->setAlignment(Qt::AlignCenter);
    FormRows(groupBox_2).row(rbCellByNum).row(rbSelByCurrVert).row(rbCurSel).row(rbSelVertex);
    FormRows(groupBoxLvl).row(label_neig_length, spinBox_level_num).row(checkBox_one_level);
    // A structured zone asks for I, J and K where an unstructured one asks for the cell type.
    FormRows(groupBox_3)
        .row(label_type, comboBox_type)
        .sharing(label_i, spinBox_i)
        .row(label_j, spinBox_j)
        .row(label_k, spinBox_k)
        .row(label_zone, spinBox_zone);
    FormRows(groupBox_Vertex).row(label_VertNum, spinBox_VertNum).row(label_zone_vert, spinBox_zone_vert);
    // The level group and the vertex group can share a place because ChangeSelType shows one
    // exactly when it hides the other.
    FormRows(c).row(groupBox_2).row(groupBoxLvl).sharing(groupBox_Vertex).row(groupBox_3);
    // Until a model says otherwise the cell is asked for as an unstructured one.
    for (QWidget* w : std::initializer_list<QWidget*>{label_i, spinBox_i, label_k, spinBox_k}) w->hide();
    dock->setWidget(dockWidgetContents);
    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void Ui_NeighboursControl::retranslateUi(QDockWidget* dock)
{
    retranslateFrame(dock, PanelKind::Neighbours);
    groupBoxLvl->setTitle(QCoreApplication::translate("NeighboursControl", "Level"));
    label_neig_length->setText(QCoreApplication::translate("NeighboursControl", "Level number"));
    checkBox_one_level->setText(QCoreApplication::translate("NeighboursControl", "Just selected level"));
    groupBox_2->setTitle(QCoreApplication::translate("NeighboursControl", "Finding for..."));
    rbCellByNum->setText(QCoreApplication::translate("NeighboursControl", "Cell by number"));
    rbSelByCurrVert->setText(QCoreApplication::translate("NeighboursControl", "Selected vertex"));
    rbCurSel->setText(QCoreApplication::translate("NeighboursControl", "Current selection"));
    rbSelVertex->setText(QCoreApplication::translate("NeighboursControl", "Vertex by number"));
    groupBox_3->setTitle(QCoreApplication::translate("NeighboursControl", "Cell"));
    label_k->setText(QCoreApplication::translate("NeighboursControl", "K"));
    label_i->setText(QCoreApplication::translate("NeighboursControl", "I"));
    label_type->setText(QCoreApplication::translate("NeighboursControl", "Cell type"));
    label_zone->setText(QCoreApplication::translate("NeighboursControl", "Zone"));
    label_j->setText(QCoreApplication::translate("NeighboursControl", "J"));
    groupBox_Vertex->setTitle(QCoreApplication::translate("NeighboursControl", "Vertex"));
    label_zone_vert->setText(QCoreApplication::translate("NeighboursControl", "Zone"));
    label_VertNum->setText(QCoreApplication::translate("NeighboursControl", "Number"));
}

NeighboursControl::NeighboursControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    // Must be set before initFields, which fills the type list from these names. The same
    // translated texts later lead back from a list entry to its kind.
    kindNames = {tr("Piramid"), tr("Triangle prism"), tr("Hexahedron"), tr("Tetrahedron")};
    initFields();

    Ui_NeighboursControl& u = *ui;
    connect(u.checkBox_one_level, &QCheckBox::clicked, this, &NeighboursControl::ChangeViewOD);
    // The two zone spins are left out on purpose of this loop: a change of zone adjusts other
    // fields' ranges but starts no search by itself.
    for (QSpinBox* spin : {u.spinBox_level_num, u.spinBox_i, u.spinBox_j, u.spinBox_k, u.spinBox_VertNum}) {
        connect(spin, &QSpinBox::valueChanged, this, &NeighboursControl::ChangeViewOF);
        connect(spin, &QSpinBox::editingFinished, this, &NeighboursControl::fieldFinished);
        spin->installEventFilter(this);
    }
    // One click toggles two buttons, the old one off and the new one on, so the slot runs twice.
    // It works from the checked states alone, so the repeat does no harm.
    for (QRadioButton* mode : {u.rbCellByNum, u.rbSelByCurrVert, u.rbCurSel, u.rbSelVertex})
        connect(mode, &QRadioButton::toggled, this, &NeighboursControl::ChangeSelType);
    connect(u.spinBox_zone, &QSpinBox::valueChanged, this, &NeighboursControl::ChangeZoneNum);
    connect(u.spinBox_zone_vert, &QSpinBox::valueChanged, this, &NeighboursControl::ChangeZoneVertNum);
    connect(u.comboBox_type, &QComboBox::currentIndexChanged, this, &NeighboursControl::ChangeItemType);
    show();
}

// An active index of 0 counts as no model, just as a missing view does, and the slots then return
// without doing anything.
ModelClass* NeighboursControl::loadedModel() const
{
    return view && view->modelList.activeIndex() >= 1 ? view->modelList.active() : nullptr;
}

MeshClass* NeighboursControl::chosenMesh(const ModelClass* model, const QSpinBox* spin) const
{
    return zoneAt(model->meshes, spin->value());
}

GridClass* NeighboursControl::chosenGrid(const ModelClass* model, const QSpinBox* spin) const
{
    return zoneAt(model->grids, spin->value());
}

int NeighboursControl::kindOfText(const QString& text) const { return kindNames.kindOfText(text); }

// Goes through the text because an entry's row is not its kind: the list is filled from the zone's
// cell counts, and its rows need not match the kind numbers.
int NeighboursControl::comboKind() const { return kindOfText(ui->comboBox_type->currentText()); }

void NeighboursControl::fillKinds(const MeshClass* zone)
{
    // The combo is not blocked, so once connected, clearing it runs ChangeItemType with index -1,
    // which returns at once, and adding entries runs it again for the first entry.
    ui->comboBox_type->clear();
    ui->comboBox_type->addItems(kindNames.listedTexts(zone->cellCount));
}

void NeighboursControl::rangeCellNumber(int count, bool translated)
{
    QSpinBox* cell = ui->spinBox_j;
    // Setting up the spin is no request for a search. A value above the new maximum comes
    // down to it.
    QSignalBlocker blocker(cell);
    if (ui->comboBox_type->count() == 0) count = 0;
    // The label shows the count while the spin takes indices: 12 cells give the range 0..11 and
    // the text "Cell num (12)". A count of 0 still leaves the single value 0.
    rangeSpin(cell, std::max(count - 1, 0));
    const QString label = translated ? QCoreApplication::translate("NeighboursControl", "Cell num (%1)")
                                     : QStringLiteral("Cell num (%1)");
    ui->label_j->setText(label.arg(count));
}

// Callers hide the zone fields when the model has just one zone. The hidden spins are still read
// by the searches, so their values have to stay valid.
void NeighboursControl::showZoneWidgets(bool show)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->label_zone, ui->label_zone_vert, ui->spinBox_zone,
                                                      ui->spinBox_zone_vert})
        w->setVisible(show);
}

void NeighboursControl::initFields()
{
    Ui_NeighboursControl& u = *ui;
    // An edit typed for the previous contents no longer counts as pending, so leaving the field
    // later does not search for it.
    fieldsChanged = false;
    u.groupBox_Vertex->hide();
    const ModelClass* model = loadedModel();
    if (!model || (model->grids.isEmpty() && model->meshes.isEmpty())) return;
    // The blockers live to the end of the method. Without them the calls below would run
    // ChangeViewOF and the zone slots on half-filled fields, and with neighOnFly set would start
    // searches.
    const QSignalBlocker blockers[] = {QSignalBlocker(u.spinBox_i), QSignalBlocker(u.spinBox_j),
                                       QSignalBlocker(u.spinBox_k), QSignalBlocker(u.spinBox_zone),
                                       QSignalBlocker(u.spinBox_zone_vert), QSignalBlocker(u.spinBox_VertNum)};
    const bool structured = !model->grids.isEmpty();
    if (structured) {
        const int zones = static_cast<int>(model->grids.size());
        // The labels give the largest range over the model, whereas the spins below take the range
        // of the chosen zone, which can be smaller.
        u.label_i->setText(QCoreApplication::translate("NeighboursControl", "I (0..%1)").arg(model->maxI - 2));
        u.label_j->setText(QCoreApplication::translate("NeighboursControl", "J (0..%1)").arg(model->maxJ - 2));
        u.label_k->setText(QCoreApplication::translate("NeighboursControl", "K (0..%1)").arg(model->maxK - 2));
        u.label_zone->setText(QCoreApplication::translate("NeighboursControl", "Zone (%1)").arg(zones - 1));
        // A zone that is not one of the model's grids (the IJK panel's of another model,
        // or none yet) gives zone 0.
        const int stored = model->ijkPosition[3];
        const int zone = stored >= 0 && stored < zones ? stored : 0;
        rangeSpin(u.spinBox_zone, zones - 1);
        u.spinBox_zone->setValue(zone);
        u.spinBox_zone_vert->setMaximum(zones - 1);
        u.spinBox_zone_vert->setValue(zone);
        const GridClass* grid = model->grids.at(zone);
        const int maxima[3] = {grid->I - 2, grid->J - 2, grid->K - 2};
        QSpinBox* spins[3] = {u.spinBox_i, u.spinBox_j, u.spinBox_k};
        for (int a = 0; a < 3; ++a) {
            rangeSpin(spins[a], maxima[a]);
            // The range has to be set first, since setValue clamps to it. A stored position of -1
            // starts at 0, and 9 in a range of 0..3 becomes 3. In a direction of size 1 the
            // maximum is -1, so the field shows -1 whatever was stored.
            spins[a]->setValue(std::max(model->ijkPosition[a], 0));
        }
        u.spinBox_VertNum->setMaximum(grid->nVertices - 1);
    } else {
        const MeshClass* first = model->meshes.first();
        const int zones = static_cast<int>(model->meshes.size());
        u.label_zone->setText(QCoreApplication::translate("NeighboursControl", "Zone (%1)").arg(zones - 1));
        u.label_type->setText(QCoreApplication::translate("NeighboursControl", "Cell type"));
        fillKinds(first);
        u.comboBox_type->setCurrentIndex(0);
        u.spinBox_j->setValue(0);
        // Ranged from the first zone explicitly: the ChangeItemType run that fillKinds may cause
        // still sees the old number in spinBox_zone, which is reset to 0 further down.
        rangeCellNumber(cellsOfKind(first, comboKind()), true);
        rangeSpin(u.spinBox_zone, zones - 1);
        u.spinBox_VertNum->setMaximum(first->nVertices - 1);
        u.spinBox_zone_vert->setMaximum(zones - 1);
        u.spinBox_zone->setValue(0);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{u.label_i, u.spinBox_i, u.label_k, u.spinBox_k})
        w->setVisible(structured);
    u.label_type->setVisible(!structured);
    u.comboBox_type->setVisible(!structured);
    showZoneWidgets((structured ? model->grids.size() : model->meshes.size()) != 1);
}

void NeighboursControl::ChangeViewOF()
{
    // Set before the search, which clears it again. With neighOnFly on, leaving the field
    // therefore finds nothing pending; with it off, the flag waits for fieldFinished.
    fieldsChanged = true;
    if (view && view->config.neighOnFly) ChangeViewOD();
}

bool NeighboursControl::eventFilter(QObject* watched, QEvent* event)
{
    // A spin box ends its editing on every loss of the focus, and its editingFinished
    // follows this event. The user leaves a shown field by the mouse, the Tab keys or a
    // shortcut; the focus also goes when the panel floats, docks, becomes a tab or hides,
    // or when its window loses the focus, and a typed value then waits in its field.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const auto* field = qobject_cast<QWidget*>(watched);
        const bool userLeaves = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                                reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        // A field that is already hidden counts as Moved whatever the reason, so hiding the panel
        // starts no search.
        focusEnd = userLeaves && field && field->isVisible() ? FocusEnd::Left : FocusEnd::Moved;
    }
    // The event goes on to the spin box, which needs it to finish its editing and emit
    // editingFinished.
    return FramedPanel::eventFilter(watched, event);
}

void NeighboursControl::fieldFinished()
{
    // Reading the value also resets it to Confirmed, so an editingFinished with no focus loss
    // before it, as from the Enter key, counts as a request.
    const FocusEnd end = std::exchange(focusEnd, FocusEnd::Confirmed);
    // Enter searches even when nothing changed. Typing 3 and pressing Tab searches once; Enter and
    // then Tab also searches once, because the first search cleared fieldsChanged. After Moved the
    // flag stays set, so a later Tab out of a field still searches.
    if (end == FocusEnd::Confirmed || (end == FocusEnd::Left && fieldsChanged)) ChangeViewOD();
}

void NeighboursControl::ChangeSelType()
{
    const bool byCell = ui->rbCellByNum->isChecked();
    const bool byVertexNumber = ui->rbSelVertex->isChecked();
    ui->groupBox_3->setVisible(byCell);
    ui->groupBox_Vertex->setVisible(byVertexNumber);
    ui->groupBoxLvl->setVisible(!byVertexNumber);
}

void NeighboursControl::ChangeItemType()
{
    const ModelClass* model = loadedModel();
    // The negative index occurs while fillKinds has the list cleared.
    if (!model || model->meshes.isEmpty() || ui->comboBox_type->currentIndex() < 0) return;
    const MeshClass* zone = chosenMesh(model, ui->spinBox_zone);
    if (!zone) return;
    const int count = cellsOfKind(zone, comboKind());
    // Has to come before rangeCellNumber, which would clamp to the last cell instead. With 40 in
    // the field and a type of 10 cells, the number becomes 0 and not 9.
    if (ui->spinBox_j->value() >= count) {
        QSignalBlocker blocker(ui->spinBox_j);
        ui->spinBox_j->setValue(0);
    }
    rangeCellNumber(count, true);
}

void NeighboursControl::ChangeZoneNum()
{
    const ModelClass* model = loadedModel();
    if (!model) return;
    if (!model->meshes.isEmpty()) {
        const MeshClass* zone = chosenMesh(model, ui->spinBox_zone);
        if (!zone) return;
        QComboBox* combo = ui->comboBox_type;
        // Read before fillKinds, which clears the combo and with it the only record of the chosen
        // type.
        const int previous = combo->currentIndex() >= 0 ? comboKind() : -1;
        // Each change of the current entry runs ChangeItemType.
        fillKinds(zone);
        int kept = -1;
        for (int i = 0; i < combo->count(); ++i)
            if (kindOfText(combo->itemText(i)) == previous) kept = i;
        // The same type is kept if the new zone lists it, at whatever row it now has: kind 2 may
        // move from row 0 to row 1. Finding it also proves that previous is a valid index for
        // cellCount.
        if (kept >= 0) {
            combo->setCurrentIndex(kept);
            rangeCellNumber(zone->cellCount[previous], false);
        } else {
            // Reached when the type is absent from the new zone, or when the zone lists no types.
            // In the latter case the combo stays without an entry and rangeCellNumber works with a
            // count of 0.
            combo->setCurrentIndex(0);
            QSignalBlocker blocker(ui->spinBox_j);
            ui->spinBox_j->setValue(0);
            rangeCellNumber(cellsOfKind(zone, comboKind()), true);
        }
        showZoneWidgets(model->meshes.size() != 1);
        return;
    }
    const GridClass* grid = chosenGrid(model, ui->spinBox_zone);
    if (!grid) return;
    const int maxima[3] = {grid->I - 2, grid->J - 2, grid->K - 2};
    QSpinBox* spins[3] = {ui->spinBox_i, ui->spinBox_j, ui->spinBox_k};
    for (int a = 0; a < 3; ++a) {
        // A value above the new maximum comes down to it.
        QSignalBlocker blocker(spins[a]);
        rangeSpin(spins[a], maxima[a]);
    }
    showZoneWidgets(model->grids.size() != 1);
}

void NeighboursControl::ChangeZoneVertNum()
{
    const ModelClass* model = loadedModel();
    if (!model) return;
    // Meshes and grids share nVertices through BasicClass; the cast gives both branches of the
    // conditional one pointer type.
    const BasicClass* zone = model->meshes.isEmpty()
                                 ? static_cast<const BasicClass*>(chosenGrid(model, ui->spinBox_zone_vert))
                                 : chosenMesh(model, ui->spinBox_zone_vert);
    if (!zone) return;
    // Lowering the maximum can pull the value down, and that change would otherwise count as an
    // edit and could start a search.
    QSignalBlocker blocker(ui->spinBox_VertNum);
    ui->spinBox_VertNum->setMaximum(zone->nVertices - 1);
}

// Needed after a zone's selected cells change, because these two shapes are derived from the
// selection and would still show the earlier one.
void NeighboursControl::rebuildSelection(MeshClass* zone)
{
    zone->constructSelectedSurface();
    zone->constructSelectedTriangles();
}

void NeighboursControl::redraw(ModelClass* model)
{
    {
        // The inner block ends the guard before the repaint, which paints at once and not on a
        // later pass of the event loop.
        GLContextGuard guard(view);
        model->updateView();
    }
    view->repaint();
}

void NeighboursControl::ChangeViewOD()
{
    // Cleared before the model is looked up, so the edit counts as handled even when no search can
    // run.
    fieldsChanged = false;
    ModelClass* model = loadedModel();
    if (!model) return;
    const int level = ui->spinBox_level_num->value();
    const bool lastOnly = ui->checkBox_one_level->isChecked();
    bool searched = false;
    if (ui->rbCurSel->isChecked())
        searched = searchSelection(model, level, lastOnly);
    else if (ui->rbSelByCurrVert->isChecked())
        searched = searchVertex(model, level, lastOnly);
    else if (ui->rbCellByNum->isChecked())
        searched = searchCell(model, level, lastOnly);
    else if (ui->rbSelVertex->isChecked())
        pickVertex(model);
    // A search that finds no valid seed returns false and leaves the picture alone. pickVertex
    // repaints by itself, so it does not set the flag.
    if (searched) redraw(model);
}

bool NeighboursControl::searchSelection(ModelClass* model, int level, bool lastOnly)
{
    const PickRecord& pick = model->currentPick;
    // In a PickRecord, pickType 2 is a cell and 1 a vertex, while kind 1 means the meshes and 2
    // the grids. This step applies only outside multi-selection; once it has switched that on, a
    // further search grows from the cells already selected.
    if (!model->isMultiSelect() && pick.pickType == 2 && pick.kind == 1) {
        // The picked cell alone is the seed; a pick older than the zone's view seeds nothing.
        MeshClass* zone = zoneAt(model->meshes, pick.zone);
        int kind = 0, cell = 0;
        if (zone && model->triangleCell(zone, pick.element, &kind, &cell) &&
            zone->selectCellNeighbours(kind, cell, 1, false) > 0)
            model->setMultiSelect(true);
    }
    // The selection can span zones, so each mesh grows its own part and rebuilds it, not just the
    // one that holds the pick.
    for (MeshClass* zone : model->meshes) {
        zone->selectNeighbours(level, lastOnly);
        rebuildSelection(zone);
    }
    if (!model->grids.isEmpty() && pick.pickType == 2 && pick.kind == 2) model->selectedCellNeighbours(level);
    return true;
}

bool NeighboursControl::searchVertex(ModelClass* model, int level, bool lastOnly)
{
    const PickRecord& pick = model->currentPick;
    // The check must stand before the at() calls below, which require a zone index inside the
    // list.
    if (pick.pickType != 1 || !pickedVertex(*model, pick)) return false;
    if (pick.kind == 1) {
        MeshClass* zone = model->meshes.at(pick.zone);
        zone->selectVertexNeighbours(pick.element, level, lastOnly);
        rebuildSelection(zone);
    } else {
        model->grids.at(pick.zone)->constructVertexNeighbours(pick.element, level);
    }
    return true;
}

bool NeighboursControl::searchCell(ModelClass* model, int level, bool lastOnly)
{
    if (model->meshes.isEmpty()) {
        GridClass* grid = chosenGrid(model, ui->spinBox_zone);
        if (!grid) return false;
        grid->constructCellNeighbours(ui->spinBox_i->value(), ui->spinBox_j->value(), ui->spinBox_k->value(), level);
        return true;
    }
    // An empty type list means there is no kind to search, so the model is left unchanged.
    if (ui->comboBox_type->currentIndex() < 0) return false;
    MeshClass* zone = chosenMesh(model, ui->spinBox_zone);
    if (!zone) return false;
    const int kind = comboKind();
    model->setMultiSelect(true);
    const int count = zone->selectCellNeighbours(kind, ui->spinBox_j->value(), level, lastOnly);
    qDebug() << "sel prim count" << count;
    rebuildSelection(zone);
    // True even for a count of 0, so the view is redrawn with whatever selection the call left.
    return true;
}

void NeighboursControl::pickVertex(ModelClass* model)
{
    const bool structured = model->meshes.isEmpty();
    const int zoneIndex = ui->spinBox_zone_vert->value();
    const int vertex = ui->spinBox_VertNum->value();
    // The fields are kind, zone, element and pickType, in that order: vertex 12 of mesh zone 0
    // gives {1, 0, 12, 1}.
    const PickRecord pick{structured ? 2 : 1, zoneIndex, vertex, 1};
    // Only a vertex that exists in the list this road addresses becomes the pick.
    if (!pickedVertex(*model, pick)) return;
    model->currentPick = pick;
    // Only the pick has changed, so a repaint is enough and the model's view is not updated.
    view->repaint();
}
