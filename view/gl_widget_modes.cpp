// What the models show: points, edges, the face modes, coloured lines, transparency,
// axes, bounding box and inner edges, and the panels each mode needs.
#include "view/gl_widget.h"

#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "view/gl_context_guard.h"
#include "view/main_window_link.h"
#include "view/status_message.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QSpinBox>

namespace {
// -1 on an axis means no slice there; 0 is a valid slice index, which is why hasSlice tests for >=
// 0.
void clearSlice(ModelClass* model) { model->sliceI = model->sliceJ = model->sliceK = -1; }

bool hasSlice(const ModelClass* model) { return model->sliceI >= 0 || model->sliceJ >= 0 || model->sliceK >= 0; }

bool hasFunctions(const ModelClass* model)
{
    return !model->nodeFunctionNames.isEmpty() || !model->cellFunctionNames.isEmpty();
}

// The IJK panel's three slice spins, or false when the panel or a spin is missing.
bool ijkSpins(const QDockWidget* ijk, int values[3])
{
    // On false the array may be partly filled, so callers must test the result before reading it.
    if (!ijk) return false;
    const char* names[3] = {"set_i", "set_j", "set_k"};
    for (int a = 0; a < 3; ++a) {
        const auto* spin = ijk->findChild<QSpinBox*>(names[a]);
        if (!spin) return false;
        values[a] = spin->value();
    }
    return true;
}

void setChecked(QAction* action, bool on)
{
    // Accepts null, since a window may lack the action.
    if (action) action->setChecked(on);
}

// Toggles the flag in the model's display settings and in every zone's copy of them.
void toggleFlag(ModelClass* model, unsigned char ViewSettings::*flag)
{
    // The new value comes from the model and is written to every zone, so zones that had drifted
    // apart agree again afterwards.
    const unsigned char on = !(model->viewSettings.*flag);
    model->viewSettings.*flag = on;
    for (MeshClass* zone : model->meshes) zone->viewSettings.*flag = on;
    for (GridClass* zone : model->grids) zone->viewSettings.*flag = on;
}
}  // namespace

// With the scene current a mode change covers every model, hidden ones included; otherwise just
// the active one. The list is a snapshot, so models appended during a pass are not visited by it.
QList<ModelClass*> GLWidget::modelsInScope() const
{
    QList<ModelClass*> models;
    if (modelList.activeIndex() == 0) {
        for (int i = 1; i < modelList.count(); ++i) models.append(modelList.at(i));
    } else if (ModelClass* model = modelList.active()) {
        models.append(model);
    }
    return models;
}

void GLWidget::applyIJKSlice(ModelClass* model) const
{
    int ijk[3];
    clearSlice(model);
    if (!ijkSpins(panel(PanelKind::IJK), ijk) || (ijk[0] < 0 && ijk[1] < 0 && ijk[2] < 0)) return;
    model->sliceI = ijk[0];
    model->sliceJ = ijk[1];
    model->sliceK = ijk[2];
}

// Switches on exactly one of points, edges and faces: mode 1 gives edges 1 with points and faces
// off. It works on the active entry rather than on modelsInScope, and drops any slice.
void GLWidget::setLightView(int mode)
{
    ModelClass* model = modelList.active();
    if (!model) return;
    model->setViewPoints(mode == 0);
    model->setViewEdges(mode == 1 ? 1 : 0);
    model->setViewFaces(mode == 2 ? 1 : 0);
    // Set before updateView, as in the other mode changes, so that the rebuild sees the new value.
    model->needUpdate = 1;
    clearSlice(model);
    {
        GLContextGuard guard(this);
        model->updateView();
    }
    updateGL();
}

void GLWidget::changeLightPoints() { setLightView(0); }
void GLWidget::changeLightEdges() { setLightView(1); }
void GLWidget::changeLightFaces() { setLightView(2); }

// Unlike setLightView this keeps the other modes, and takes the slice from the IJK panel again so
// that the rebuild respects it.
void GLWidget::applyViewPoints(ModelClass* model, bool on)
{
    model->setViewPoints(on);
    model->needUpdate = 0;
    applyIJKSlice(model);
    model->updateView();
}

void GLWidget::changeViewPoint(bool on)
{
    {
        GLContextGuard guard(this);
        for (ModelClass* model : modelsInScope()) applyViewPoints(model, on);
    }
    updateGL();
}

// The edge actions have toggled before the slot runs: the mode stays on only while its
// action is checked, so choosing the mode that is on switches edges off.
void GLWidget::applyViewEdges(ModelClass* model, int mode)
{
    QAction* contour = windowAction("actionViewContourEdges");
    QAction* surface = windowAction("actionViewSurfaceEdges");
    int edges = 0;
    // The checks left by one model lead to the same branch for the next, so every model in the
    // pass ends with the same edge mode.
    if (mode == 1 && contour && contour->isChecked()) {
        edges = 1;
        setChecked(surface, false);
    } else if (mode == 2 && surface && surface->isChecked()) {
        edges = 2;
        setChecked(contour, false);
    } else {
        // Reached when the chosen action is unchecked or missing; both actions are cleared to
        // match edges = 0.
        setChecked(contour, false);
        setChecked(surface, false);
    }
    model->setViewEdges(edges);
    model->needUpdate = 0;
    applyIJKSlice(model);
    model->updateView();
}

void GLWidget::changeViewEdges(int mode)
{
    {
        GLContextGuard guard(this);
        for (ModelClass* model : modelsInScope()) applyViewEdges(model, mode);
        QDockWidget* ijk = panel(PanelKind::IJK);
        const auto* edges = ijk ? ijk->findChild<QCheckBox*>("checkBox_edges") : nullptr;
        int slice[3];
        // The edges of a slice are drawn by the panel, once after all models are rebuilt, and only
        // if its box is ticked and some spin differs from -1.
        if (edges && edges->isChecked() && ijkSpins(ijk, slice) && (slice[0] != -1 || slice[1] != -1 || slice[2] != -1))
            callPanel(&ViewPanels::ijkDrawEdges);
    }
    updateGL();
}

void GLWidget::changeViewEdgesContour() { changeViewEdges(1); }
void GLWidget::changeViewEdgesSurface() { changeViewEdges(2); }

// Choosing the mode a model already has turns its faces off: mode 2 on a model showing 2 gives 0.
// Any other mode from 1 to 5 replaces the old one. The panels are then made to follow the
// resulting mode, not the requested one.
void GLWidget::applyFaceMode(ModelClass* model, int mode)
{
    // Coloured lines go with mode 5, so any other choice discards them before the faces change.
    if (model->isViewColorLines() && mode != 5) {
        model->setViewColorLines(false);
        model->clearColorLines();
    }
    // Mode 6 skips this block; changeViewFaces handles the isosurface panel once for the whole
    // pass.
    if (mode >= 1 && mode <= 5) {
        if (model->getViewFaces() == mode) {
            model->setViewFaces(0);
            // Qt lets code uncheck the checked action of an exclusive group.
            QAction* normal = windowAction("actionViewFacesNormal");
            QActionGroup* group = normal ? normal->actionGroup() : nullptr;
            if (QAction* checked = group ? group->checkedAction() : nullptr) checked->setChecked(false);
        } else {
            model->setViewFaces(mode);
        }
        model->updateMaterialsList();
        callPanel(&ViewPanels::materialsInitFields);
        model->needUpdate = 1;
        // Mode 4 is built without a slice, while the other modes read it back from the panel
        // below.
        clearSlice(model);
        if (model->getViewFaces() == 4) {
            // Noted before the panel is created, since afterwards its presence no longer tells
            // whether it is new.
            const bool made = !panel(PanelKind::Materials);
            if (made) createMaterialsDock();
            // A new panel refreshes the current model; while the scene is current that is
            // not this one.
            if (!made || modelList.activeIndex() == 0) model->updateView();
        } else {
            applyIJKSlice(model);
            model->updateView();
            removeMaterialsDock();
        }
    }

    // Tested after the switch, so turning mode 5 off also closes the panels that belong to it. A
    // model without node or cell functions gets none of them.
    const bool functionMode = model->getViewFaces() == 5 && hasFunctions(model);
    QAction* lines = windowAction("actionViewColorLines");
    if (functionMode) {
        if (!panel(PanelKind::Function)) createFunctionDock();
        if (!panel(PanelKind::ColorSize)) createColorSizeDock();
        const ModelClass* current = modelList.active();
        // Coloured lines are offered for an unsliced current model, which need not be the model
        // being handled.
        if (lines) lines->setEnabled(current && !hasSlice(current));
    } else {
        removeColorSizeDock();
        if (lines) {
            lines->setEnabled(false);
            lines->setChecked(false);
        }
    }
    MainWindowLink* host = getMainWindow();
    if (!host) return;
    // The gradient panel is of use only while the palette colours something, so lines without
    // colours remove it even in function mode.
    if (functionMode && !palette.linesWithoutColors) {
        if (!panel(PanelKind::Gradient)) host->createPanel(PanelKind::Gradient);
    } else {
        host->removePanel(PanelKind::Gradient);
    }
}

// Order matters: the models switch mode first, then the isosurface panel builds from them, and the
// projection is set last, when panels that were opened or closed may have changed the widget's
// size.
void GLWidget::changeViewFaces(int mode)
{
    StatusMessage status(this, tr("Building model..."));
    {
        GLContextGuard guard(this);
        for (ModelClass* model : modelsInScope()) applyFaceMode(model, mode);
        // Once for the pass: with the scene current the panel builds for every model, and
        // the isosurface models it appends are not part of this pass.
        if (mode == 6) {
            if (!panel(PanelKind::Iso)) createIsoDock();
            callPanel(&ViewPanels::isoChangeView);
        }
        if (guard.isCurrent()) resizeGL(width(), height());
    }
    updateGL();
}

void GLWidget::changeViewFacesNormal() { changeViewFaces(1); }
void GLWidget::changeViewFacesSurface() { changeViewFaces(2); }
void GLWidget::changeViewFacesHidden() { changeViewFaces(3); }
void GLWidget::changeViewFacesMaterial() { changeViewFaces(4); }
void GLWidget::changeViewFacesFunction() { changeViewFaces(5); }
void GLWidget::changeViewIso() { changeViewFaces(6); }

void GLWidget::changeViewColorLines()
{
    ModelClass* model = modelList.active();
    if (model) {
        GLContextGuard guard(this);
        model->needUpdate = 0;
        // Coloured lines are not combined with a slice, which is also why applyFaceMode disables
        // their action while one is set.
        clearSlice(model);
        model->setViewColorLines(!model->isViewColorLines());
        if (!model->isViewColorLines()) {
            model->clearColorLines();
            model->updateView();
        } else {
            // When switching on, the panel's call takes the place of updateView; switching off has
            // to rebuild the model here.
            callPanel(&ViewPanels::colorSizeChangeView);
        }
    }
    updateGL();
}

void GLWidget::changeViewTransparent(bool on)
{
    MainWindowLink* host = getMainWindow();
    if (!on) {
        if (host) host->removePanel(PanelKind::Opacity);
        // 255 is fully opaque, so leaving the mode restores the palette and the models together.
        changeOpacity(255);
    } else if (host) {
        host->createPanel(PanelKind::Opacity);
        callPanel(&ViewPanels::opacityChangeView);
    }
    updateGL();
}

void GLWidget::changeOpacity(int opacity)
{
    // Both conditions are needed: a value of 255, or an unchecked action, leaves the models
    // opaque.
    const QAction* transparentMode = windowAction("actionViewTransparent");
    const bool transparent = transparentMode && transparentMode->isChecked() && opacity != 255;
    {
        GLContextGuard guard(this);
        // The alpha goes in before the table is built, and the table before its texture, since
        // each step uses the result of the last.
        palette.alpha = opacity;
        palette.build(config.isoline_V, config.grayScaleTexture);
        // The table's texture replaces the old one, whose name is freed.
        if (guard.isCurrent()) palette.createTexture();
        // Models take a fraction while the palette takes 0..255: an opacity of 51 becomes 0.2.
        for (ModelClass* model : modelsInScope()) model->setOpacity(transparent, opacity / 255.0);
        // The scene keeps what it gave its models: the interface refresh reads it there.
        if (modelList.activeIndex() == 0) modelList.active()->setOpacity(transparent, opacity / 255.0);
    }
    updateGL();
}

void GLWidget::changeShowAxes()
{
    // Axes belong to the model as a whole, so zones are not touched, unlike the bounding box and
    // inner edge flags.
    if (ModelClass* model = modelList.active()) model->viewSettings.showAxes = !model->viewSettings.showAxes;
    updateGL();
}

void GLWidget::changeViewBBox()
{
    if (ModelClass* model = modelList.active()) toggleFlag(model, &ViewSettings::viewBBox);
    updateGL();
}

void GLWidget::changeViewInnerEdges()
{
    if (ModelClass* model = modelList.active()) {
        toggleFlag(model, &ViewSettings::viewInnerEdges);
        // Models made of grids alone just have the flag flipped, with no rebuild.
        if (!model->meshes.isEmpty()) {
            GLContextGuard guard(this);
            // The data is prepared again after the flag has changed and before the view is rebuilt
            // from it.
            model->prepareData();
            model->needUpdate = 1;
            clearSlice(model);
            model->updateView();
        }
    }
    updateGL();
}

void GLWidget::repaintGradientDock()
{
    // Skips both the scene at index 0 and a negative index.
    if (modelList.activeIndex() <= 0) return;
    if (QDockWidget* gradient = panel(PanelKind::Gradient)) gradient->repaint();
}

bool GLWidget::isViewPoints() const
{
    // A list holding just the scene reports no points, whatever the scene's own settings say.
    return modelList.count() > 1 && modelList.active() && modelList.active()->isViewPoints();
}

int GLWidget::getViewEdges() const
{
    // 0 stands for no edges as well as for no model.
    return modelList.count() > 1 && modelList.active() ? modelList.active()->getViewEdges() : 0;
}
