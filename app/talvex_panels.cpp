// Creation and removal of the dock panels: at most one of each kind, each with its entry
// in the Panels menu and its share in the layout of the central area.
#include "app/talvex.h"

#include "model/clip_plane_class.h"
#include "model/model_class.h"
#include "panels/color_size_control.h"
#include "panels/ijk_control.h"
#include "panels/intersect_control.h"
#include "panels/iso_control.h"
#include "panels/materials_control.h"
#include "panels/objects_control.h"
#include "panels/opacity_control.h"
#include "panels/panel_registry.h"
#include "panels/point_control.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QMenu>
#include <QPointer>

#include <algorithm>

void Talvex::createPanel(PanelKind kind)
{
    removePanel(kind);
    const PanelRow& row = panelRow(kind);
    PanelBase* panel = row.create(this, ui.glWidget);
    ui.panels.put(kind, panel);
    ui.menuPanels->addAction(panel->toggleViewAction());
    connect(panel, &QDockWidget::dockLocationChanged, this, &Talvex::resizeSlot);
    connect(panel, &QDockWidget::visibilityChanged, this, &Talvex::resizeSlot);
    // Docked back from floating, or dropped: the drop is Qt's own and fits, a dock-back
    // may not. Decided once Qt's docking step is through.
    connect(panel, &QDockWidget::topLevelChanged, this, [this, panel, kind](bool floating) {
        if (floating) return;
        keepDockedLeastSize(panel, kind);
        const QPointer<QDockWidget> docked(panel);
        QMetaObject::invokeMethod(this, [this, docked] { panelArrived(docked); }, Qt::QueuedConnection);
    });
    // Qt's own connection has shown the panel by then.
    connect(panel->toggleViewAction(), &QAction::triggered, this, [this, panel](bool shown) {
        if (shown) panelArrived(panel);
    });
    if (row.shape.listensToFeatures) connect(panel, &QDockWidget::featuresChanged, this, &Talvex::resizeSlot);
    // Two kinds wait hidden until the user asks for them: they never take room in the
    // window's layout before that. Docking shows the others (the Gradient panel does not
    // show itself).
    if (row.shape.hiddenAfterDocking) panel->hide();
    addDockWidget(row.shape.area, panel);
    panel->setVisible(!row.shape.hiddenAfterDocking);
    panelArrived(panel);
}

void Talvex::showPanel(QDockWidget* dock)
{
    const bool arriving = dock->isHidden();
    dock->show();
    if (arriving) panelArrived(dock);
}

// The interface refresh removes panels from inside their own slots: the panel leaves the
// window and loses its connections at once, and is deleted when control is back in the
// event loop.
void Talvex::removePanel(PanelKind kind)
{
    PanelBase* panel = ui.panels.take(kind);
    if (!panel) return;
    disconnect(panel, nullptr, this, nullptr);
    disconnect(&ui.glWidget->modelList, nullptr, panel, nullptr);
    for (const ModelClass* model : ui.glWidget->modelList.models) disconnect(model, nullptr, panel, nullptr);
    ui.menuPanels->removeAction(panel->toggleViewAction());
    removeDockWidget(panel);
    panel->hide();
    panel->deleteLater();
}

void Talvex::createIntersectDock() { createPanel(PanelKind::Intersect); }
void Talvex::removeIntersectDock() { removePanel(PanelKind::Intersect); }
void Talvex::createIJKDock() { createPanel(PanelKind::IJK); }
void Talvex::removeIJKDock() { removePanel(PanelKind::IJK); }
void Talvex::createOpacityDock() { createPanel(PanelKind::Opacity); }
void Talvex::removeOpacityDock() { removePanel(PanelKind::Opacity); }
void Talvex::createFunctionDock() { createPanel(PanelKind::Function); }
void Talvex::removeFunctionDock() { removePanel(PanelKind::Function); }
void Talvex::createIsoDock() { createPanel(PanelKind::Iso); }
void Talvex::removeIsoDock() { removePanel(PanelKind::Iso); }
void Talvex::createColorSizeDock() { createPanel(PanelKind::ColorSize); }
void Talvex::removeColorSizeDock() { removePanel(PanelKind::ColorSize); }
void Talvex::createGradientDock() { createPanel(PanelKind::Gradient); }
void Talvex::removeGradientDock() { removePanel(PanelKind::Gradient); }
void Talvex::createZonesDock() { createPanel(PanelKind::Zones); }
void Talvex::removeZonesDock() { removePanel(PanelKind::Zones); }
void Talvex::createStereo3DDock() { createPanel(PanelKind::Stereo3D); }
void Talvex::removeStereo3DDock() { removePanel(PanelKind::Stereo3D); }
void Talvex::createMaterialsDock() { createPanel(PanelKind::Materials); }
void Talvex::removeMaterialsDock() { removePanel(PanelKind::Materials); }
void Talvex::createObjectsDock() { createPanel(PanelKind::Objects); }
void Talvex::removeObjectsDock() { removePanel(PanelKind::Objects); }
void Talvex::createPointDock() { createPanel(PanelKind::Point); }
void Talvex::removePointDock() { removePanel(PanelKind::Point); }
void Talvex::createPrimitivesDock() { createPanel(PanelKind::Primitives); }
void Talvex::removePrimitivesDock() { removePanel(PanelKind::Primitives); }
void Talvex::createNeighboursDock() { createPanel(PanelKind::Neighbours); }
void Talvex::removeNeighboursDock() { removePanel(PanelKind::Neighbours); }

namespace {
template <class Panel>
bool runOn(Panel* panel, void (Panel::*member)())
{
    if (!panel) return false;
    (panel->*member)();
    return true;
}
}  // namespace

bool Talvex::ijkDrawEdges() { return runOn(ui.ijkDock.get(), &IJKControl::DrawEdges); }
bool Talvex::materialsInitFields() { return runOn(ui.materialsDock.get(), &MaterialsControl::initFields); }
bool Talvex::materialsInitWithoutDraw() { return runOn(ui.materialsDock.get(), &MaterialsControl::initWithoutDraw); }
bool Talvex::isoChangeView() { return runOn(ui.isoDock.get(), &IsoControl::ChangeView); }
bool Talvex::colorSizeChangeView() { return runOn(ui.colorSizeDock.get(), &ColorSizeControl::ChangeView); }
bool Talvex::opacityChangeView() { return runOn(ui.opacityDock.get(), &OpacityControl::ChangeView); }
bool Talvex::intersectChangeView() { return runOn(ui.intersectDock.get(), &IntersectControl::ChangeView); }

bool Talvex::pointSetCoords(double x, double y, double z)
{
    if (!ui.pointDock) return false;
    ui.pointDock->setPointCoords(x, y, z);
    return true;
}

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
