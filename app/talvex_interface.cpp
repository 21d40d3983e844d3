// The window follows the model list: title, enabled and checked actions, and the panels
// that the current model and the view modes call for.
#include "app/talvex.h"

#include "app/build_info.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "panels/color_size_control.h"
#include "panels/function_control.h"
#include "panels/gradient_control.h"
#include "panels/ijk_control.h"
#include "panels/intersect_control.h"
#include "panels/iso_control.h"
#include "panels/materials_control.h"
#include "panels/neighbours_control.h"
#include "panels/opacity_control.h"
#include "panels/primitives_control.h"
#include "panels/zones_control.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>

namespace {
void enable(std::initializer_list<QAction*> actions, bool on)
{
    for (QAction* action : actions) action->setEnabled(on);
}

void uncheckAndDisable(std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions) {
        action->setChecked(false);
        action->setEnabled(false);
    }
}

QString programTitle() { return GLWidget::tr("Talvex") + " v" + programVersion(); }

// Panels that survive a refresh are created only when missing.
template <class Panel>
void ensurePanel(Talvex* window, Panel* pointer, void (Talvex::*create)())
{
    if (!pointer) (window->*create)();
}
}  // namespace

void Talvex::updateInterface()
{
    Ui_MainWindow& u = ui;
    GLWidget* view = u.glWidget;
    const ModelListClass& list = view->modelList;
    setWindowTitle(programTitle());
    view->removeModelDocks();
    u.actionShowFullScreen->setChecked(isFullScreen());
    u.actionPreferences->setEnabled(true);
    u.actionGridToMesh->setEnabled(false);

    const std::initializer_list<QAction*> faceModes = {u.actionViewFacesNormal,   u.actionViewFacesSurface,
                                                       u.actionViewFacesHidden,   u.actionViewFacesMaterial,
                                                       u.actionViewFacesFunction, u.actionViewIsoIntersect};
    if (list.count() < 2) {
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
        removeIntersectDock();
        removeIsoDock();
        return;
    }

    ModelClass* a = list.active();
    const ViewSettings& vs = a->viewSettings;
    const bool hasMeshes = !a->meshes.isEmpty();
    const bool hasGrids = !a->grids.isEmpty();
    const bool hasFunctions = !a->nodeFunctionNames.isEmpty() || !a->cellFunctionNames.isEmpty();
    const bool hasMaterials = hasMeshes && a->meshes.first()->materials;
    bool hasSelection = false;
    for (const MeshClass* mesh : a->meshes) hasSelection = hasSelection || mesh->selectFlags;

    enable({u.actionMoveCenter, u.actionRefresh, u.actionRemove, u.actionSaveAsMESH, u.actionSaveAsOFF,
            u.actionModelInfo, u.actionViewPoint, u.actionViewContourEdges, u.actionViewSurfaceEdges},
           true);
    enable(faceModes, true);
    enable({u.actionViewColorLines, u.actionViewGradient, u.actionViewTransparent, u.actionShowAxes,
            u.actionStartPosition, u.actionPrint, u.menuSaveAs->menuAction(), u.actionViewBoundingBox,
            u.actionViewInnerEdges},
           true);
    u.actionShowIn3D->setChecked(vs.showIn3D);
    u.actionShowIn3D->setEnabled(view->stereoAvailable);
    enable({u.actionRotateX, u.actionRotateY, u.actionRotateZ, u.actionRescale, u.actionSplice,
            u.menuCloneModel->menuAction(), u.actionFindBorderEdges, u.actionSetPlaneXY, u.actionSetPlaneXZ,
            u.actionSetPlaneYZ},
           true);

    if (list.activeIndex() == 0) {
        enable({u.actionRuler, u.actionModelInfo, u.actionFMZCM, u.actionFindBorderEdges,
                u.actionFindBorderMaterialEdges},
               false);
        uncheckAndDisable({u.actionMassSelectCheck});
        enable({u.actionMassSelectClean, u.actionEditSelectMaterial, u.actionSplice, u.menuCloneModel->menuAction(),
                u.actionMassSelect, u.actionViewCubeIntersect},
               false);
        removeIntersectDock();
        enable({u.actionViewColorLines, u.actionTransformAllAsActive, u.actionMoveAllToSelect}, false);
        removeNeighboursDock();
        removePrimitivesDock();
    } else {
        enable({u.actionRuler, u.actionViewCubeIntersect, u.actionModelInfo, u.actionMassSelectCheck}, true);
        u.actionMassSelectCheck->setChecked(a->isMultiSelect());
        enable({u.actionEditSelectMaterial, u.actionMassSelectClean}, hasSelection);
        if (hasGrids) u.actionGridToMesh->setEnabled(true);
        const bool several = list.count() > 2;
        u.actionTransformAllAsActive->setEnabled(several);
        u.actionMoveAllToSelect->setEnabled(several && a->currentPick.kind > 0 && a->currentPick.pickType == 1);
        if (u.neighboursDock)
            u.neighboursDock->initFields();
        else
            createNeighboursDock();
        if (hasMaterials) {
            u.actionMassSelect->setEnabled(true);
            if (!view->massSelectMode) u.actionMassSelect->setChecked(false);
            u.actionFMZCM->setEnabled(false);
            u.actionFindBorderMaterialEdges->setEnabled(true);
            if (vs.viewFaces == 4) {
                a->updateMaterialsList();
                ensurePanel(this, u.materialsDock, &Talvex::createMaterialsDock);
            }
        } else {
            uncheckAndDisable({u.actionViewFacesMaterial});
            view->massSelectMode = false;
            uncheckAndDisable({u.actionMassSelect});
            u.actionFMZCM->setEnabled(true);
            u.actionFindBorderMaterialEdges->setEnabled(false);
        }
        ensurePanel(this, u.intersectDock, &Talvex::createIntersectDock);
        u.intersectDock->initialize();
    }

    if (!hasMeshes)
        removePrimitivesDock();
    else if (u.primitivesDock)
        u.primitivesDock->initFields();
    else
        createPrimitivesDock();

    setWindowTitle(a->getFileName() + " ( " + a->getTitle() + " ) - " + programTitle());
    u.actionViewPoint->setChecked(vs.viewPoints);

    if (vs.viewEdges == 0) {
        u.actionViewContourEdges->setChecked(false);
        u.actionViewSurfaceEdges->setChecked(false);
    }
    if (hasGrids) {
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
    for (QAction* action : u.faceModeGroup->actions()) action->setChecked(false);
    u.faceModeGroup->setExclusive(true);
    u.actionShowIn3D->setChecked(vs.showIn3D);
    if (hasGrids) {
        u.actionViewIsoIntersect->setEnabled(true);
        ensurePanel(this, u.isoDock, &Talvex::createIsoDock);
    } else {
        uncheckAndDisable({u.actionViewIsoIntersect});
    }
    if (vs.viewFaces >= 1 && vs.viewFaces <= 6) faceModes.begin()[vs.viewFaces - 1]->setChecked(true);
    u.actionViewFacesFunction->setEnabled(hasFunctions);

    const bool functionMode = u.actionViewFacesFunction->isChecked();
    if (functionMode && !a->isIsosurface) {
        // Coloured lines are not offered on slices.
        u.actionViewColorLines->setEnabled(a->sliceI == -1 && a->sliceJ == -1 && a->sliceK == -1);
        u.actionViewGradient->setEnabled(true);
        u.actionViewGradient->setChecked(true);
        u.actionViewColorLines->setChecked(a->isViewColorLines() && u.actionViewColorLines->isEnabled());
    } else {
        u.actionViewColorLines->setEnabled(false);
        uncheckAndDisable({u.actionViewGradient});
    }
    u.actionViewTransparent->setChecked(vs.viewTransparent);
    u.actionShowAxes->setChecked(vs.showAxes);

    if (hasGrids) {
        ensurePanel(this, u.ijkDock, &Talvex::createIJKDock);
        u.ijkDock->show();
    }
    if (u.actionViewTransparent->isChecked()) {
        ensurePanel(this, u.opacityDock, &Talvex::createOpacityDock);
        u.opacityDock->show();
        u.opacityDock->initialize();
    }
    if (hasFunctions) {
        ensurePanel(this, u.functionDock, &Talvex::createFunctionDock);
        u.functionDock->show();
        u.functionDock->initCheckBox();
        u.functionDock->ui->checkBox_inCells->setChecked(a->functionKind == 2);
    }
    if (functionMode) {
        ensurePanel(this, u.gradientDock, &Talvex::createGradientDock);
        u.gradientDock->show();
        ensurePanel(this, u.colorSizeDock, &Talvex::createColorSizeDock);
        u.colorSizeDock->show();
    }
    if (a->meshes.size() + a->grids.size() > 1) {
        ensurePanel(this, u.zonesDock, &Talvex::createZonesDock);
        u.zonesDock->show();
    }
    if (hasGrids) {
        ensurePanel(this, u.isoDock, &Talvex::createIsoDock);
        u.isoDock->show();
    } else if (u.isoDock) {
        u.isoDock->hide();
    }
    u.actionViewCubeIntersect->setChecked(vs.viewIntersect == 2);
    u.actionViewBoundingBox->setChecked(vs.viewBBox);
    u.actionViewInnerEdges->setChecked(vs.viewInnerEdges);
    u.actionEditPoint->setEnabled(a->currentPick.pickType == 1);
}
