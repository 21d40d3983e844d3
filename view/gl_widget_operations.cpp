// Operations of the Operations and View menus on the current model: border edges, the
// cut switched off and on, vertex splicing, material zeros, and the models derived from it.
#include "view/gl_widget.h"

#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "view/dialogs.h"
#include "view/gl_context_guard.h"
#include "view/long_step.h"
#include "view/splice_tolerance.h"
#include "view/status_message.h"
#include "view/typed_number.h"

#include <QAction>

#include <algorithm>
#include <cmath>

namespace {
// The smallest tolerance the dialog's 20 decimals show; 0 would splice nothing.
constexpr double kSmallestTolerance = 1e-20;

// Whether any mesh zone has a cell flagged in its selection (or filter) table.
bool hasFlaggedCell(const ModelClass& model, bool filtered)
{
    for (const MeshClass* z : model.meshes) {
        unsigned char* const* flags = filtered ? z->filterFlags : z->selectFlags;
        if (!flags) continue;
        for (int t = 0; t < KIND_COUNT; ++t)
            if (flags[t] && std::any_of(flags[t], flags[t] + std::max(0, z->cellCount[t]), [](unsigned char f) { return f != 0; }))
                return true;
    }
    // A model made of grids alone ends here too, since only mesh zones are looked at.
    return false;
}

bool hasZones(const ModelClass& model) { return !model.meshes.isEmpty() || !model.grids.isEmpty(); }
}  // namespace

// Proposes a quarter of the shortest cell edge, so that splicing stays well below the model's
// finest detail. Lengths are compared squared and only the winner is rooted: a shortest edge of
// 0.2 is kept as 0.04 and gives 0.05, while one of 10 gives 2.5 and is capped to 1. A model
// without a usable edge gets 1.
double proposedSpliceTolerance(const ModelClass& model)
{
    // Negative means that no edge was found yet; a real squared length stored here is above 0.
    double shortest = -1.0;  // squared
    for (const MeshClass* z : model.meshes) {
        if (!z->cells || !z->xyz) continue;
        const double* xyz = z->xyz;
        for (int t = 0; t < KIND_COUNT; ++t) {
            const int k = nodesOfKind(t);
            const int* cells = z->cells[t];
            if (k < 2 || !cells) continue;
            // The product is taken in 64 bits because cells times nodes can pass the range of int;
            // a negative count is taken as 0.
            const long long numbers = static_cast<long long>(std::max(0, z->cellCount[t])) * k;
            for (long long first = 0; first < numbers; first += k) {
                const int* c = cells + first;
                // Pairs (c0, c1) ... (c(k-2), c(k-1)) and the closing (c(k-1), c0).
                for (int j = 0; j < k; ++j) {
                    const int a = c[j], b = c[j + 1 < k ? j + 1 : 0];
                    // A cell may name a vertex outside 0..nVertices-1; such an edge is skipped so
                    // that xyz is not read out of bounds.
                    if (a < 0 || b < 0 || a >= z->nVertices || b >= z->nVertices) continue;
                    const double dx = xyz[3LL * a] - xyz[3LL * b];
                    const double dy = xyz[3LL * a + 1] - xyz[3LL * b + 1];
                    const double dz = xyz[3LL * a + 2] - xyz[3LL * b + 2];
                    const double d = dx * dx + dy * dy + dz * dz;
                    // Coincident vertices give d = 0 and are left out, or one collapsed edge would
                    // pull the proposal down to 0. A NaN coordinate fails the same test.
                    if (d > 0 && (shortest < 0 || d < shortest)) shortest = d;
                }
            }
        }
    }
    return shortest < 0 ? 1.0 : std::min(1.0, std::sqrt(shortest) / 4);
}

void GLWidget::findBorderEdges()
{
    if (ModelClass* model = modelList.active()) model->findBorderEdges();
}

void GLWidget::findBorderMaterialEdges()
{
    ModelClass* model = modelList.active();
    if (!model) return;
    // Stays false when the dialog is cancelled, which the returned number alone could not tell, as
    // 0 is a valid material.
    bool ok = false;
    const int material = dialogs().getInt(this, tr("Select material"), tr("Input material number:"), 0, 0, 21474444, 1, &ok);
    if (ok) model->findBorderMaterialEdges(material);
}

// Works as a toggle on viewIntersect: at 2 the cut is cleared here and the state returns to 0, at
// any other value the panels' intersectChangeView takes over. The selection is dropped either way.
void GLWidget::changeViewCubeIntersect()
{
    ModelClass* model = modelList.active();
    // Index 0 is the scene, not a loaded model, so it has no cut to switch.
    if (modelList.activeIndex() == 0 || !model) return;
    GLContextGuard guard(this);
    model->clearSelection();
    if (model->viewSettings.viewIntersect != 2) {
        callPanel(&ViewPanels::intersectChangeView);
        return;
    }
    model->viewSettings.viewIntersect = 0;
    // Each zone keeps its own copy of the setting, which has to follow the model's.
    for (MeshClass* z : model->meshes) z->viewSettings.viewIntersect = 0;
    model->clearPlaneIntersection(config.shade_type);
    if (panel(PanelKind::Materials)) {
        model->updateMaterialsList();
        callPanel(&ViewPanels::materialsInitWithoutDraw);
    }
    const QAction* lines = windowAction("actionViewColorLines");
    // The repaint is the fallback: it is left out only when the colour lines are checked and the
    // panel call reports success.
    if (!(lines && lines->isChecked() && callPanel(&ViewPanels::colorSizeChangeView))) repaint();
}

void GLWidget::getSplice()
{
    ModelClass* model = modelList.active();
    if (modelList.activeIndex() == 0 || !model || model->meshes.isEmpty()) return;
    // A model with an edge of 4e-22 would propose 1e-22, below the dialog's minimum, so the
    // proposal is raised to that minimum. The upper end needs no check, as the proposal never
    // exceeds 1.
    const double proposed = std::max(proposedSpliceTolerance(*model), kSmallestTolerance);
    bool ok = false;
    const double eps =
        dialogs().getDouble(this, tr("Change Eps"), tr("Input Eps:"), proposed, kSmallestTolerance, 1000000, 20, &ok);
    if (!ok) return;
    // Checked before the first change to the model, so a refused value leaves it as it was.
    if (!isTypedNumber(eps, NumberForm::Double)) {
        showRefusal(this, tr("\"%1\" is not a finite tolerance: nothing is spliced").arg(QString::number(eps)));
        return;
    }
    // Lives until the function returns. It is declared before the guard and so is destroyed after
    // it.
    const LongStep step(this, tr("Splicing model..."));
    GLContextGuard guard(this);
    model->splice(eps);
    // Splicing changes the geometry, so the derived data is prepared again and needUpdate set
    // before updateView, the same sequence as after a vertex edit in changePointAttr.
    model->prepareData();
    model->needUpdate = 1;
    model->sliceI = model->sliceJ = model->sliceK = -1;
    model->updateView();
}

void GLWidget::fmzcm()
{
    if (ModelClass* model = modelList.active()) {
        model->createZeroMaterials();
        // The zones that had numbers keep them: the list holds them beside the new 0.
        model->updateMaterialsList();
    }
    updateInterface();
}

// Common last step of the operations that derive a model. Null means that the operation produced
// nothing, so callers pass their result on unchecked. With prepare the model goes through
// addPreparedModel; without it needUpdate is cleared and it is added as it stands. Callers do not
// use the pointer afterwards.
void GLWidget::addDerivedModel(ModelClass* model, bool prepare)
{
    if (!model) return;
    if (prepare) {
        addPreparedModel(model, false);
        return;
    }
    model->needUpdate = 0;
    addModel(model, false);
}

void GLWidget::getCloneFullModel()
{
    GLContextGuard guard(this);
    if (const ModelClass* source = modelList.active()) addDerivedModel(source->cloneModel(nextListId), false);
}

void GLWidget::getModelFromSelection() { extractModel(false); }

void GLWidget::getModelFromVisible() { extractModel(true); }

// The flag chooses both the table that is checked and the cells that are taken: filterFlags when
// true, selectFlags when false. The check comes first, so an empty choice ends in a message and
// not in an empty model.
void GLWidget::extractModel(bool visibleOnly)
{
    ModelClass* source = modelList.active();
    if (!source) return;
    if (!hasFlaggedCell(*source, visibleOnly)) {
        dialogs().message(tr("There is no selected elements."));
        return;
    }
    GLContextGuard guard(this);
    addDerivedModel(source->extractModel(nextListId, visibleOnly), true);
}

void GLWidget::convertGridToMesh()
{
    GLContextGuard guard(this);
    if (const ModelClass* source = modelList.active()) addDerivedModel(source->convertGridToMesh(nextListId), true);
}

// The conversion works in place, so it is run on a clone and the source stays untouched.
void GLWidget::convert6CellFuncsTo2VertFuncs()
{
    const ModelClass* source = modelList.active();
    if (!source) return;
    GLContextGuard guard(this);
    ModelClass* clone = source->cloneModel(nextListId);
    // A copy that cannot be converted would only repeat the source under its name.
    if (!clone->convert6CellFuncsTo2VertFuncs()) {
        // The clone has not been passed to addDerivedModel yet, so nothing else would free it.
        delete clone;
        return;
    }
    addDerivedModel(clone, true);
}

void GLWidget::actionCreateSurfaceOfModel()
{
    const ModelClass* source = modelList.active();
    // With neither mesh nor grid zones there is nothing to build a surface from.
    if (!source || !hasZones(*source)) return;
    GLContextGuard guard(this);
    addDerivedModel(source->createSurface(nextListId), false);
}

void GLWidget::actionTopologyMergeVertices()
{
    const ModelClass* source = modelList.active();
    if (!source || !hasZones(*source)) return;
    GLContextGuard guard(this);
    addDerivedModel(source->makeTopologyMergeVertices(nextListId), false);
}
