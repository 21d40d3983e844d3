// Picking, the ruler, mass selection and its editing, centring on a picked vertex and
// moving that vertex.
#include "view/gl_widget.h"

#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "model/model_class.h"
#include "view/dialogs.h"
#include "view/gl_context_guard.h"
#include "view/main_window_link.h"
#include "view/picked_vertex.h"

#include <QAction>
#include <QDockWidget>
#include <QMouseEvent>

#include <GL/glu.h>

#include <algorithm>

namespace {
// Accepts null, so that the result of windowAction can be passed straight in.
void enableAction(QAction* action, bool on)
{
    if (action) action->setEnabled(on);
}

// The test on kind matters: rulerClick sets it to -1 but leaves pickType alone, so a cleared
// record can still have pickType 1.
bool isVertexPick(const PickRecord& pick) { return pick.pickType == 1 && pick.kind > 0; }
}  // namespace

// Ends the gesture begun in mousePressEvent. In mass selection the band from press to release
// selects cells; otherwise a click without movement may pick, and a drag only leads to a new
// frame. The pointer position and the band flag are updated before the early returns, so they are
// right for the scene as well.
void GLWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    lastX = at.x();
    lastY = at.y();
    // The band is drawn over the frozen frame only while the button is down; it stays on
    // screen until the next frame.
    rubberBandActive = false;
    ModelClass* model = modelList.active();
    if (modelList.activeIndex() == 0 || !model) return;
    GLContextGuard guard(this);
    if (!guard.isCurrent()) return;

    if (massSelectMode) {
        releaseX = at.x();
        releaseY = at.y();
        selectInBand(model);
        resizeGL(width(), height());
        updateGL();
        return;
    }
    if (!moved && !model->viewSettings.showIn3D) pickAt(model, at, event->modifiers());
    resizeGL(width(), height());
    updateGL();
    // The scene takes index 0, so editing a point needs one loaded model and moving all needs two.
    // With the scene and one model the count is 2: the first action can be enabled, the second
    // stays off. A pick that is no vertex disables both.
    if (modelList.count() > 1) {
        const PickRecord& pick = model->currentPick;
        enableAction(windowAction("actionEditPoint"), isVertexPick(pick));
        enableAction(windowAction("actionMoveAllToSelect"), isVertexPick(pick) && modelList.count() > 2);
    }
}

// Turns the band into a box of eight corners in the model's coordinates, by unprojecting each
// corner of the rectangle at two depths. The coordinates must already be in device pixels.
void GLWidget::unprojectBand(const ModelClass* model, int x0, int y0, int x1, int y1)
{
    // Eight corners of three numbers, allocated once and reused. selectInBand stores this same
    // pointer in the model, so the next band overwrites what an earlier model's selectionFrustum
    // points to.
    if (!massSelectFrustum) massSelectFrustum = allocArray<double>(24);
    const int corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Even c is the first depth and odd c the second of the same corner: c = 5 is corner 2, (x1,
    // y1), at depth 1.
    for (int c = 0; c < 8; ++c) {
        const int* corner = corners[c / 2];
        const double depth = c % 2 == 0 ? -1.0 : 1.0;
        double p[3] = {0, 0, 0};
        // Mouse y counts down from the top and OpenGL's window y up from the bottom: in a viewport
        // 600 high, row 0 becomes 599.
        gluUnProject(corner[0], viewport[3] - corner[1] - 1, depth, model->modelview, model->projection,
                     model->viewport, &p[0], &p[1], &p[2]);
        for (int axis = 0; axis < 3; ++axis) massSelectFrustum[MeshClass::boxCornerIndex(c, axis)] = p[axis];
    }
}

// Marks the vertices inside the band's box, then lets each zone select its cells from those marks.
// A band that catches no vertex ends mass selection instead.
void GLWidget::selectInBand(ModelClass* model)
{
    // Picking and unprojection work in device pixels.
    const double ratio = devicePixelRatio();
    // The drag may go in any direction, so the ends are sorted first: a press at 200 and a release
    // at 120 with a ratio of 1.5 give 180 to 300.
    const int x0 = static_cast<int>(std::min(pressX, releaseX) * ratio);
    const int x1 = static_cast<int>(std::max(pressX, releaseX) * ratio);
    const int y0 = static_cast<int>(std::min(pressY, releaseY) * ratio);
    const int y1 = static_cast<int>(std::max(pressY, releaseY) * ratio);
    unprojectBand(model, x0, y0, x1, y1);
    model->selectionFrustum = massSelectFrustum;

    long long total = 0;
    // Every zone is marked before the total is judged, because one zone without a hit says nothing
    // about the others.
    for (MeshClass* zone : model->meshes) total += zone->markVerticesInBox(massSelectFrustum);
    if (total == 0) {
        for (MeshClass* zone : model->meshes) releaseArray(zone->vertexMarks);
        // The mode flag and the menu's check mark are changed together so that they agree.
        massSelectMode = false;
        if (QAction* select = windowAction("actionMassSelect")) select->setChecked(false);
        return;
    }
    for (MeshClass* zone : model->meshes) {
        // leftButtonOnly was recorded at the press: on release, Qt's buttons() no longer holds the
        // released button.
        zone->selectCellsByVertices(config.selAllPoints, config.selVisiblePrims, !leftButtonOnly);
        zone->constructSelectedSurface();
        zone->constructSelectedTriangles();
    }
    model->updateView();
    enableAction(windowAction("actionEditSelectMaterial"), true);
    enableAction(windowAction("actionMassSelectClean"), true);
}

// Ctrl picks with type 2 and may add a cell to the selection; Shift picks with type 1, with the
// ruler if it is checked. The modifiers are compared as a whole, so a plain click or Ctrl+Shift
// picks nothing.
void GLWidget::pickAt(ModelClass* model, QPoint at, Qt::KeyboardModifiers modifiers)
{
    const double ratio = devicePixelRatio();
    const int x = static_cast<int>(at.x() * ratio), y = static_cast<int>(at.y() * ratio);
    if (modifiers == Qt::ControlModifier) {
        model->pick(x, y, 2, viewport, false, !leftButtonOnly);
        const PickRecord& pick = model->currentPick;
        // For kind 1 the zone number is an index into meshes; it is checked because a pick may not
        // have named a zone.
        MeshClass* zone = pick.kind == 1 && pick.zone >= 0 && pick.zone < model->meshes.size()
                              ? model->meshes.at(pick.zone)
                              : nullptr;
        // Without a mass selection in the zone, the result stays in currentPick as an ordinary
        // pick.
        if (!zone || !zone->massSelect) return;
        // The cell went into the zone's selection: it shows as selected, not as picked.
        zone->constructSelectedSurface();
        zone->constructSelectedTriangles();
        // pick refers to this very record, so its fields are reset here too and must not be read
        // below.
        model->currentPick = PickRecord();
        model->needUpdate = 0;
        model->updateView();
        enableAction(windowAction("actionEditSelectMaterial"), true);
        enableAction(windowAction("actionMassSelectClean"), true);
    } else if (modifiers == Qt::ShiftModifier) {
        const QAction* ruler = windowAction("actionRuler");
        model->pick(x, y, 1, viewport, ruler && ruler->isChecked(), !leftButtonOnly);
    }
}

// Only sets the mode; the press, move and release handlers read it to choose between the band and
// normal navigation.
void GLWidget::massSelectClick(bool on) { massSelectMode = on; }

void GLWidget::massSelectCheckClick(bool on)
{
    if (modelList.activeIndex() > 0) modelList.active()->setMultiSelect(on);
}

// Clears the measurement when the ruler is switched off: while it is checked nothing is done, and
// a missing action counts as off.
void GLWidget::rulerClick()
{
    ModelClass* model = modelList.active();
    const QAction* ruler = windowAction("actionRuler");
    if (modelList.activeIndex() <= 0 || !model || (ruler && ruler->isChecked())) return;
    for (PickRecord* pick : {&model->currentPick, &model->previousPick}) pick->kind = pick->zone = pick->element = -1;
    updateGL();
}

void GLWidget::massSelectEditMaterialClick()
{
    ModelClass* model = modelList.active();
    if (!model) return;
    // Only the presence of a selection table is tested, not whether a cell in it is flagged.
    const bool selected = std::any_of(model->meshes.begin(), model->meshes.end(),
                                      [](const MeshClass* zone) { return zone->selectFlags != nullptr; });
    if (!selected) return;
    bool ok = false;
    const int material = dialogs().getInt(this, tr("Change Materil Number"), tr("Input new material number:"), 1, 0,
                                          21474444, 1, &ok);
    if (!ok) return;
    {
        // The guard's block ends before the panel is called, and the dialog has closed before it
        // begins.
        GLContextGuard guard(this);
        // Cells of a zone without numbers are material 0, as "Fill material zeros" makes them:
        // the selected ones then take the new number like any others.
        if (std::any_of(model->meshes.begin(), model->meshes.end(),
                        [](const MeshClass* zone) { return zone->materials == nullptr; })) {
            model->createZeroMaterials();
            model->updateMaterialsList();
        }
        // Read after the zeros were created, so that zones that had no numbers are counted with
        // them. If this returns 3 and 7 is typed, 3 is changed to 7; if it returns 0, the
        // selection is simply set to 7.
        const int old = model->selectedMaterial();
        if (old > 0)
            model->changeSelectedMaterial(old, material);
        else
            model->setSelectedMaterial(material);
    }
    // Typing a number that is already listed must not list it twice.
    if (!model->materials.contains(material)) model->materials.append(material);
    callPanel(&ViewPanels::materialsInitWithoutDraw);
}

void GLWidget::massSelectClearClick()
{
    enableAction(windowAction("actionEditSelectMaterial"), false);
    ModelClass* model = modelList.active();
    GLContextGuard guard(this);
    if (modelList.activeIndex() > 0 && model) {
        for (MeshClass* zone : model->meshes)
            if (zone->selectFlags) zone->clearSelection();
    }
    enableAction(windowAction("actionMassSelectClean"), false);
    if (model) model->updateView();
    updateGL();
}

// Passes the picked vertex of the current model to moveToOrigin of every loaded model, so all get
// the same point and not one of their own. The loop starts at 1 to leave out the scene. Without a
// picked vertex only the redraw remains.
void GLWidget::moveAllCenter()
{
    const ModelClass* model = modelList.active();
    const double* v = model && modelList.activeIndex() > 0 && isVertexPick(model->currentPick)
                          ? pickedVertex(*model, model->currentPick)
                          : nullptr;
    if (v) {
        const float p[3] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
        for (int i = 1; i < modelList.count(); ++i) modelList.at(i)->transform->moveToOrigin(p);
    }
    updateGL();
}

void GLWidget::pointEditClick()
{
    const ModelClass* model = modelList.active();
    const double* v = model && isVertexPick(model->currentPick) ? pickedVertex(*model, model->currentPick) : nullptr;
    MainWindowLink* host = getMainWindow();
    if (!host) return;
    // With no vertex to edit, an open Point panel is removed rather than left showing old
    // coordinates.
    if (!v) {
        host->removePanel(PanelKind::Point);
        return;
    }
    // The panel has to exist before the coordinates are sent to it.
    if (!panel(PanelKind::Point)) host->createPanel(PanelKind::Point);
    // The vertex's own doubles: a Save without an edit keeps it where it is.
    callPanel(&ViewPanels::pointSetCoords, v[0], v[1], v[2]);
}

// Writes the new position into the picked vertex, then refreshes the model's derived data and
// view. The refresh runs even when no vertex is picked.
void GLWidget::changePointAttr(_DREAL x, _DREAL y, _DREAL z)
{
    ModelClass* model = modelList.active();
    if (!model) return;
    GLContextGuard guard(this);
    const PickRecord& pick = model->currentPick;
    if (isVertexPick(pick))
        if (double* v = pickedVertex(*model, pick)) {
            // For kind 1, value() gives null when the zone number is out of range; the position is
            // then written straight through v, as for the other kinds.
            const double position[3] = {x, y, z};
            // A mesh zone moves the vertex's own view entries; the refresh keeps the rest.
            if (MeshClass* mesh = pick.kind == 1 ? model->meshes.value(pick.zone) : nullptr)
                mesh->moveVertex(pick.element, position);
            else
                std::copy(position, position + 3, v);
        }
    model->prepareData();
    model->needUpdate = 1;
    model->sliceI = model->sliceJ = model->sliceK = -1;
    model->updateView();
    // resizeGL works on the OpenGL context, so it is called only while that context is current.
    if (guard.isCurrent()) resizeGL(width(), height());
    updateGL();
}
