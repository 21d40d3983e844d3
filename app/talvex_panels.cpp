// Creation and removal of the dock panels: at most one of each kind, each with its entry
// in the Panels menu and its share in the layout of the central area.
#include "app/talvex.h"

#include "model/clip_plane_class.h"
#include "model/model_class.h"
#include "panels/color_size_control.h"
#include "panels/function_control.h"
#include "panels/gradient_control.h"
#include "panels/ijk_control.h"
#include "panels/intersect_control.h"
#include "panels/iso_control.h"
#include "panels/materials_control.h"
#include "panels/neighbours_control.h"
#include "panels/objects_control.h"
#include "panels/opacity_control.h"
#include "panels/panel_frame.h"
#include "panels/point_control.h"
#include "panels/primitives_control.h"
#include "panels/stereo3d_control.h"
#include "panels/zones_control.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include <algorithm>

template <class Panel>
void Talvex::createDock(Panel*& pointer, PanelKind kind)
{
    removeDock(pointer);
    const PanelShape& shape = panelShape(kind);
    auto* panel = new Panel(this, ui.glWidget);
    pointer = panel;
    ui.menuPanels->addAction(panel->toggleViewAction());
    connect(panel, &QDockWidget::dockLocationChanged, this, &Talvex::resizeSlot);
    connect(panel, &QDockWidget::visibilityChanged, this, &Talvex::resizeSlot);
    if (shape.listensToFeatures) connect(panel, &QDockWidget::featuresChanged, this, &Talvex::resizeSlot);
    addDockWidget(shape.area, panel);
    // Docking shows the panel (the Gradient panel does not show itself); two kinds wait
    // hidden until the user asks for them.
    panel->setVisible(!shape.hiddenAfterDocking);
}

// The interface refresh removes panels from inside their own slots: the panel leaves the
// window and loses its connections at once, and is deleted when control is back in the
// event loop.
template <class Panel>
void Talvex::removeDock(Panel*& pointer)
{
    Panel* panel = pointer;
    if (!panel) return;
    pointer = nullptr;
    disconnect(panel, nullptr, this, nullptr);
    disconnect(&ui.glWidget->modelList, nullptr, panel, nullptr);
    for (const ModelClass* model : ui.glWidget->modelList.models) disconnect(model, nullptr, panel, nullptr);
    ui.menuPanels->removeAction(panel->toggleViewAction());
    removeDockWidget(panel);
    panel->hide();
    panel->deleteLater();
}

void Talvex::createIntersectDock() { createDock(ui.intersectDock, PanelKind::Intersect); }
void Talvex::removeIntersectDock() { removeDock(ui.intersectDock); }
void Talvex::createIJKDock() { createDock(ui.ijkDock, PanelKind::IJK); }
void Talvex::removeIJKDock() { removeDock(ui.ijkDock); }
void Talvex::createOpacityDock() { createDock(ui.opacityDock, PanelKind::Opacity); }
void Talvex::removeOpacityDock() { removeDock(ui.opacityDock); }
void Talvex::createFunctionDock() { createDock(ui.functionDock, PanelKind::Function); }
void Talvex::removeFunctionDock() { removeDock(ui.functionDock); }
void Talvex::createIsoDock() { createDock(ui.isoDock, PanelKind::Iso); }
void Talvex::removeIsoDock() { removeDock(ui.isoDock); }
void Talvex::createColorSizeDock() { createDock(ui.colorSizeDock, PanelKind::ColorSize); }
void Talvex::removeColorSizeDock() { removeDock(ui.colorSizeDock); }
void Talvex::createGradientDock() { createDock(ui.gradientDock, PanelKind::Gradient); }
void Talvex::removeGradientDock() { removeDock(ui.gradientDock); }
void Talvex::createZonesDock() { createDock(ui.zonesDock, PanelKind::Zones); }
void Talvex::removeZonesDock() { removeDock(ui.zonesDock); }
void Talvex::createStereo3DDock() { createDock(ui.stereo3DDock, PanelKind::Stereo3D); }
void Talvex::removeStereo3DDock() { removeDock(ui.stereo3DDock); }
void Talvex::createMaterialsDock() { createDock(ui.materialsDock, PanelKind::Materials); }
void Talvex::removeMaterialsDock() { removeDock(ui.materialsDock); }
void Talvex::createObjectsDock() { createDock(ui.objectsDock, PanelKind::Objects); }
void Talvex::removeObjectsDock() { removeDock(ui.objectsDock); }
void Talvex::createPointDock() { createDock(ui.pointDock, PanelKind::Point); }
void Talvex::removePointDock() { removeDock(ui.pointDock); }
void Talvex::createPrimitivesDock() { createDock(ui.primitivesDock, PanelKind::Primitives); }
void Talvex::removePrimitivesDock() { removeDock(ui.primitivesDock); }
void Talvex::createNeighboursDock() { createDock(ui.neighboursDock, PanelKind::Neighbours); }
void Talvex::removeNeighboursDock() { removeDock(ui.neighboursDock); }

namespace {
struct DockOperations {
    PanelKind kind;
    void (Talvex::*create)();
    void (Talvex::*remove)();
};

const DockOperations kDockOperations[] = {
    {PanelKind::Intersect, &Talvex::createIntersectDock, &Talvex::removeIntersectDock},
    {PanelKind::IJK, &Talvex::createIJKDock, &Talvex::removeIJKDock},
    {PanelKind::Opacity, &Talvex::createOpacityDock, &Talvex::removeOpacityDock},
    {PanelKind::Function, &Talvex::createFunctionDock, &Talvex::removeFunctionDock},
    {PanelKind::Iso, &Talvex::createIsoDock, &Talvex::removeIsoDock},
    {PanelKind::ColorSize, &Talvex::createColorSizeDock, &Talvex::removeColorSizeDock},
    {PanelKind::Gradient, &Talvex::createGradientDock, &Talvex::removeGradientDock},
    {PanelKind::Zones, &Talvex::createZonesDock, &Talvex::removeZonesDock},
    {PanelKind::Stereo3D, &Talvex::createStereo3DDock, &Talvex::removeStereo3DDock},
    {PanelKind::Materials, &Talvex::createMaterialsDock, &Talvex::removeMaterialsDock},
    {PanelKind::Objects, &Talvex::createObjectsDock, &Talvex::removeObjectsDock},
    {PanelKind::Point, &Talvex::createPointDock, &Talvex::removePointDock},
    {PanelKind::Primitives, &Talvex::createPrimitivesDock, &Talvex::removePrimitivesDock},
    {PanelKind::Neighbours, &Talvex::createNeighboursDock, &Talvex::removeNeighboursDock},
};

const DockOperations& operationsOf(PanelKind kind)
{
    for (const DockOperations& ops : kDockOperations)
        if (ops.kind == kind) return ops;
    return kDockOperations[0];
}
}  // namespace

void Talvex::createPanel(PanelKind kind) { (this->*operationsOf(kind).create)(); }

void Talvex::removePanel(PanelKind kind) { (this->*operationsOf(kind).remove)(); }

void Talvex::removeSelectedModels()
{
    if (ui.objectsDock) ui.objectsDock->contextMenuDeleteElement();
}

bool Talvex::cutPlaneMode() const
{
    return ui.intersectDock && ui.intersectDock->ui->checkBox_clipping_r->isChecked();
}

void Talvex::pushCutPlane(const double point[3], const double normal[3])
{
    ModelClass* model = ui.glWidget->modelList.active();
    if (!ui.intersectDock || !model) return;
    double p[3] = {point[0], point[1], point[2]};
    double n[3] = {normal[0], normal[1], normal[2]};
    ui.intersectDock->set_normal(n);
    ui.intersectDock->set_point(p);
    std::copy(p, p + 3, model->clipPlane->point);
    std::copy(n, n + 3, model->clipPlane->normal);
    ui.intersectDock->ChangeSurf();
}
