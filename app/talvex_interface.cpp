// The window follows the model list: title, enabled and checked actions, and the panels
// that the current model and the view modes call for.
#include "app/talvex.h"

#include "app/build_info.h"
#include "app/interface_state.h"
#include "model/model_class.h"
#include "panels/panel_registry.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
// Changes only whether the actions can be used; their check marks stay. Use uncheckAndDisable
// where a mark must not outlast its action.
void enable(std::initializer_list<QAction*> actions, bool on)
{
    for (QAction* action : actions) action->setEnabled(on);
}

// setChecked emits toggled when the mark changes, but not triggered, so slots connected to
// triggered do not run from here.
void uncheckAndDisable(std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions) {
        action->setChecked(false);
        action->setEnabled(false);
    }
}

// A free function has no tr of its own, so the name is looked up in GLWidget's translation
// context.
QString programTitle() { return GLWidget::tr("Talvex") + " v" + programVersion(); }

// Panels that survive a refresh are created only when missing.
PanelBase* ensurePanel(Talvex* window, PanelKind kind)
{
    // createPanel has to enter the new panel in ui.panels under its kind, because the pointer
    // returned is read from there. A panel that already exists is returned as it is, without being
    // refilled.
    if (!window->ui.panels.at(kind)) window->createPanel(kind);
    return window->ui.panels.at(kind);
}

// An open panel is refilled; a missing one is created, which fills it.
void refreshOrCreate(Talvex* window, PanelKind kind)
{
    if (PanelBase* panel = window->ui.panels.at(kind))
        panel->refreshFromView();
    else
        window->createPanel(kind);
}

void showAndRefresh(Talvex* window, PanelKind kind)
{
    PanelBase* panel = ensurePanel(window, kind);
    window->showPanel(panel);
    panel->refreshFromView();
}
}  // namespace

// Brings the window in line with the view. One snapshot of the state feeds both the actions and
// the panels, so they cannot disagree about the model. The plain program title is set first and
// stands if nothing is loaded; only past that check is the active model asked for its name.
void Talvex::updateInterface()
{
    const InterfaceState state = InterfaceState::of(*ui.glWidget);
    setWindowTitle(programTitle());
    ui.glWidget->removeModelDocks();
    applyActions(state);
    applyPanels(state);
    if (!state.loaded) return;
    const ModelClass* a = ui.glWidget->modelList.active();
    setWindowTitle(a->getFileName() + " ( " + a->getTitle() + " ) - " + programTitle());
}

// Works in layers, where a later line overrides an earlier one: a base for any loaded model, then
// the differences between a scene and a single model, then the marks from the view settings.
// Splice, for example, is enabled in the base and disabled again for a scene. Moving a block can
// therefore change the result.
void Talvex::applyActions(const InterfaceState& s)
{
    Ui_MainWindow& u = ui;
    const ViewSettings& vs = s.settings;
    u.actionShowFullScreen->setChecked(isFullScreen());
    u.actionPreferences->setEnabled(true);
    // Off by default; only a single model with grids turns it on further down.
    u.actionGridToMesh->setEnabled(false);

    // The order carries meaning: viewFaces, counted from 1, picks its action from this list by
    // position. A new mode or a changed order has to match the numbers in ViewSettings.
    const std::initializer_list<QAction*> faceModes = {u.actionViewFacesNormal,   u.actionViewFacesSurface,
                                                       u.actionViewFacesHidden,   u.actionViewFacesMaterial,
                                                       u.actionViewFacesFunction, u.actionViewIsoIntersect};
    // This branch returns early, so the marks are not copied from the view settings. Only the
    // toggles given to uncheckAndDisable lose their mark here; the others are just disabled.
    if (!s.loaded) {
        enable({u.actionMoveCenter, u.actionRefresh, u.actionRemove, u.actionSaveAsMESH, u.actionSaveAsOFF,
                u.actionModelInfo, u.actionViewPoint, u.actionViewContourEdges, u.actionViewSurfaceEdges},
               false);
        enable(faceModes, false);
        enable({u.actionViewCubeIntersect, u.actionViewColorLines, u.actionViewGradient, u.actionViewTransparent,
                u.actionShowAxes, u.actionStartPosition, u.actionShowIn3D, u.actionPrint, u.menuSaveAs->menuAction()},
               false);
        uncheckAndDisable({u.actionViewBoundingBox, u.actionViewInnerEdges});
        enable({u.actionRuler, u.actionSplice, u.menuCloneModel->menuAction(), u.actionMassSelect, u.actionFMZCM,
                u.actionEditPoint, u.actionRotateX, u.actionRotateY, u.actionRotateZ, u.actionRescale,
                u.actionFindBorderEdges, u.actionFindBorderMaterialEdges, u.actionTransformAllAsActive,
                u.actionMoveAllToSelect},
               false);
        uncheckAndDisable({u.actionMassSelectCheck});
        enable({u.actionMassSelectClean, u.actionEditSelectMaterial, u.actionSetPlaneXY, u.actionSetPlaneXZ,
                u.actionSetPlaneYZ},
               false);
        return;
    }

    enable({u.actionMoveCenter, u.actionRefresh, u.actionRemove, u.actionSaveAsMESH, u.actionSaveAsOFF,
            u.actionModelInfo, u.actionViewPoint, u.actionViewContourEdges, u.actionViewSurfaceEdges},
           true);
    enable(faceModes, true);
    enable({u.actionViewColorLines, u.actionViewGradient, u.actionViewTransparent, u.actionShowAxes,
            u.actionStartPosition, u.actionPrint, u.menuSaveAs->menuAction(), u.actionViewBoundingBox,
            u.actionViewInnerEdges},
           true);
    u.actionShowIn3D->setChecked(vs.showIn3D);
    u.actionShowIn3D->setEnabled(s.stereoAvailable);
    enable({u.actionRotateX, u.actionRotateY, u.actionRotateZ, u.actionRescale, u.actionSplice,
            u.menuCloneModel->menuAction(), u.actionFindBorderEdges, u.actionSetPlaneXY, u.actionSetPlaneXZ,
            u.actionSetPlaneYZ},
           true);

    // Takes back for a scene part of what the base has just enabled, such as model info, splicing
    // and cloning. The mass-select check also loses its mark, while for a single model the mark
    // follows multiSelect.
    if (s.sceneCurrent) {
        enable({u.actionRuler, u.actionModelInfo, u.actionFMZCM, u.actionFindBorderEdges,
                u.actionFindBorderMaterialEdges},
               false);
        uncheckAndDisable({u.actionMassSelectCheck});
        enable({u.actionMassSelectClean, u.actionEditSelectMaterial, u.actionSplice, u.menuCloneModel->menuAction(),
                u.actionMassSelect, u.actionViewCubeIntersect},
               false);
        enable({u.actionViewColorLines, u.actionTransformAllAsActive, u.actionMoveAllToSelect}, false);
    } else {
        enable({u.actionRuler, u.actionViewCubeIntersect, u.actionModelInfo, u.actionMassSelectCheck}, true);
        u.actionMassSelectCheck->setChecked(s.multiSelect);
        enable({u.actionEditSelectMaterial, u.actionMassSelectClean}, s.hasSelection);
        if (s.hasGrids) u.actionGridToMesh->setEnabled(true);
        u.actionTransformAllAsActive->setEnabled(s.several);
        // Needs both a second model to move and a picked vertex; either one missing disables it.
        u.actionMoveAllToSelect->setEnabled(s.several && s.vertexPicked);
        // Materials decide between two sets of tools: with them mass selection and the material
        // borders are offered, without them FMZCM is.
        if (s.hasMaterials) {
            u.actionMassSelect->setEnabled(true);
            // Only clears the mark when the mode is off; when the mode is on, the mark is left as
            // it stands.
            if (!ui.glWidget->massSelectMode) u.actionMassSelect->setChecked(false);
            u.actionFMZCM->setEnabled(false);
            u.actionFindBorderMaterialEdges->setEnabled(true);
        } else {
            uncheckAndDisable({u.actionViewFacesMaterial});
            // Here the mode in the view itself is ended, not just its mark: otherwise it would
            // stay on while the action that switches it off is disabled.
            ui.glWidget->massSelectMode = false;
            uncheckAndDisable({u.actionMassSelect});
            u.actionFMZCM->setEnabled(true);
            u.actionFindBorderMaterialEdges->setEnabled(false);
        }
    }

    u.actionViewPoint->setChecked(vs.viewPoints);
    // viewEdges 0 means neither edge mode. With grids, 1 checks the contour edges and 2 the
    // surface edges. Without grids the contour edges are not offered, so any other value, 1
    // included, shows as surface edges.
    if (vs.viewEdges == 0) {
        u.actionViewContourEdges->setChecked(false);
        u.actionViewSurfaceEdges->setChecked(false);
    }
    if (s.hasGrids) {
        u.actionViewContourEdges->setEnabled(true);
        if (vs.viewEdges == 1 || vs.viewEdges == 2) {
            u.actionViewContourEdges->setChecked(vs.viewEdges == 1);
            u.actionViewSurfaceEdges->setChecked(vs.viewEdges == 2);
        }
    } else {
        if (vs.viewEdges != 0) {
            u.actionViewContourEdges->setChecked(false);
            u.actionViewSurfaceEdges->setChecked(true);
        }
        u.actionViewContourEdges->setEnabled(false);
    }

    // An exclusive group keeps one action checked; unchecking needs it open for a moment.
    u.faceModeGroup->setExclusive(false);
    // All marks go first, so that a viewFaces outside the list leaves no mode checked instead of
    // the previous one.
    for (QAction* action : u.faceModeGroup->actions()) action->setChecked(false);
    u.faceModeGroup->setExclusive(true);
    u.actionShowIn3D->setChecked(vs.showIn3D);
    if (s.hasGrids)
        u.actionViewIsoIntersect->setEnabled(true);
    else
        uncheckAndDisable({u.actionViewIsoIntersect});
    // The range check keeps the index inside the six entries: 0 checks nothing, 4 takes index 3,
    // the material mode, and 6 the last. The mark follows the view setting even where the action
    // has been disabled above.
    if (vs.viewFaces >= 1 && vs.viewFaces <= 6) faceModes.begin()[vs.viewFaces - 1]->setChecked(true);
    u.actionViewFacesFunction->setEnabled(s.hasFunctions);

    // Settles the colour lines and the gradient for a scene and a single model alike, replacing
    // what the blocks above set for them.
    if (s.functionMode() && !s.isosurface) {
        // Coloured lines are not offered on slices.
        u.actionViewColorLines->setEnabled(s.noSlice);
        u.actionViewGradient->setEnabled(true);
        u.actionViewGradient->setChecked(true);
        // Has to follow the setEnabled call, since it reads the result. With colorLines on and a
        // slice in view the action is disabled and unchecked; the setting itself is untouched, so
        // the mark returns when the slice goes.
        u.actionViewColorLines->setChecked(s.colorLines && u.actionViewColorLines->isEnabled());
    } else {
        u.actionViewColorLines->setEnabled(false);
        uncheckAndDisable({u.actionViewGradient});
    }
    u.actionViewTransparent->setChecked(vs.viewTransparent);
    u.actionShowAxes->setChecked(vs.showAxes);
    u.actionViewCubeIntersect->setChecked(vs.viewIntersect == 2);
    u.actionViewBoundingBox->setChecked(vs.viewBBox);
    u.actionViewInnerEdges->setChecked(vs.viewInnerEdges);
    u.actionEditPoint->setEnabled(s.pointPicked);
}

// In the order in which the panels have always been created: it decides their place in
// their dock area and in the Panels menu.
void Talvex::applyPanels(const InterfaceState& s)
{
    // With no model, just these three panels are removed here, and none is created.
    if (!s.loaded) {
        removePanel(PanelKind::Intersect);
        removePanel(PanelKind::Iso);
        // Its rows would still name the closed model's kinds.
        removePanel(PanelKind::Primitives);
        return;
    }
    if (s.sceneCurrent) {
        removePanel(PanelKind::Intersect);
        removePanel(PanelKind::Neighbours);
        // Removed even if the scene has meshes: the call further down then finds no panel and
        // builds a new one, where for a single model it refills the open one.
        removePanel(PanelKind::Primitives);
    } else {
        refreshOrCreate(this, PanelKind::Neighbours);
        // Mode 4 is the material mode in applyActions' list of face modes. The model's material
        // list is updated before the panel is asked for, so that a panel created now is filled
        // from current data.
        if (s.hasMaterials && s.settings.viewFaces == 4) {
            ui.glWidget->modelList.active()->updateMaterialsList();
            ensurePanel(this, PanelKind::Materials);
        }
        ensurePanel(this, PanelKind::Intersect)->refreshFromView();
    }

    if (!s.hasMeshes)
        removePanel(PanelKind::Primitives);
    else
        refreshOrCreate(this, PanelKind::Primitives);
    // Created here but shown only at the end: this point settles its place ahead of the panels
    // below, whatever the order in which they are shown.
    if (s.hasGrids) ensurePanel(this, PanelKind::Iso);

    if (s.hasGrids) showPanel(ensurePanel(this, PanelKind::IJK));
    if (s.transparent()) showAndRefresh(this, PanelKind::Opacity);
    // The function panel needs only functions in the model and is refilled on each pass; the
    // gradient and colour size panels also need the function mode and are shown without a refill.
    if (s.hasFunctions) showAndRefresh(this, PanelKind::Function);
    if (s.functionMode()) {
        showPanel(ensurePanel(this, PanelKind::Gradient));
        showPanel(ensurePanel(this, PanelKind::ColorSize));
    }
    if (s.severalZones) showPanel(ensurePanel(this, PanelKind::Zones));
    // Without grids the panel is hidden, not removed, so the same panel can be shown again for the
    // next model with grids. The lookup gives null if it was never created. Only closing the last
    // model removes it.
    if (s.hasGrids)
        showPanel(ensurePanel(this, PanelKind::Iso));
    else if (PanelBase* iso = ui.panels.at(PanelKind::Iso))
        iso->hide();
}
