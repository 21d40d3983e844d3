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
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>
#include <QWidgetItem>

#include <algorithm>

void Talvex::createPanel(PanelKind kind)
{
    removePanel(kind);
    const PanelRow& row = panelRow(kind);
    PanelBase* panel = row.create(this, ui.glWidget);
    ui.panels.put(kind, panel);
    panelsMade.removeAll(nullptr);
    panelsMade.append(panel);
    ui.menuPanels->addAction(panel->toggleViewAction());
    connect(panel, &QDockWidget::dockLocationChanged, this, &Talvex::resizeSlot);
    connect(panel, &QDockWidget::visibilityChanged, this, &Talvex::resizeSlot);
    if (row.shape.listensToFeatures) connect(panel, &QDockWidget::featuresChanged, this, &Talvex::resizeSlot);
    // Two kinds wait hidden until the user asks for them: they never take room in the
    // window's layout before that. Docking shows the others (the Gradient panel does not
    // show itself).
    if (row.shape.hiddenAfterDocking) panel->hide();
    addDockWidget(row.shape.area, panel);
    panel->setVisible(!row.shape.hiddenAfterDocking);
    keepDockAreasWhole();
}

namespace {
// The length a panel needs along its dock area: its height on the left or right.
int lengthAlong(Qt::Orientation orientation, const QSize& size)
{
    return orientation == Qt::Vertical ? size.height() : size.width();
}

int tabBarHeight()
{
    static const int height = [] {
        QTabBar bar;
        bar.addTab("X");
        return bar.sizeHint().height();
    }();
    return height;
}
}  // namespace

// Qt lays the panels of one dock area one after the other and lets them overlap when
// their least sizes add up to more than the area holds. Here the panels that do not fit
// become tabs of the panel before them, so that every panel stays whole.
void Talvex::keepDockAreasWhole()
{
    if (arrangingDocks) return;
    const QScopedValueRollback<bool> arranging(arrangingDocks, true);
    const QRect central = ui.centralRect(this);
    bool changed = false;
    for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                    Qt::BottomDockWidgetArea}) {
        const Qt::Orientation along =
            area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ? Qt::Vertical : Qt::Horizontal;
        const int room = along == Qt::Vertical ? central.height() : width();
        // Raising a tab reorders the window's children; the panels keep the order they were made.
        auto madeEarlier = [this](QDockWidget* a, QDockWidget* b) {
            return panelsMade.indexOf(a) < panelsMade.indexOf(b);
        };
        // One entry per stack position: the shown panel and the panels tabbed with it.
        std::vector<QList<QDockWidget*>> stacks;
        for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
            if (dock->isFloating() || dock->isHidden() || dockWidgetArea(dock) != area) continue;
            bool known = false;
            for (const QList<QDockWidget*>& stack : stacks) known = known || stack.contains(dock);
            if (known) continue;
            QList<QDockWidget*> stack{dock};
            for (QDockWidget* other : tabifiedDockWidgets(dock))
                if (!other->isHidden() || other->isVisible()) stack.append(other);
            stacks.push_back(stack);
        }
        const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
        auto needed = [&](const QList<QDockWidget*>& stack) {
            int length = 0;
            for (QDockWidget* dock : stack)
                length = std::max(length, lengthAlong(along, QWidgetItem(dock).minimumSize()));
            return length + (stack.size() > 1 ? tabBarHeight() : 0) + separator;
        };
        int total = 0;
        for (const QList<QDockWidget*>& stack : stacks) total += needed(stack);
        while (total > room && stacks.size() > 1) {
            QList<QDockWidget*> last = stacks.back();
            stacks.pop_back();
            total -= needed(last) + needed(stacks.back());
            for (QDockWidget* dock : last) {
                tabifyDockWidget(stacks.back().front(), dock);
                if (!tabbedToFit.contains(dock)) tabbedToFit.append(dock);
            }
            stacks.back().append(last);
            total += needed(stacks.back());
            last.front()->raise();
            changed = true;
        }
        // Once the area holds every panel alone, the panels tabbed here for want of room
        // stand alone again, in the order they were made; a user's own tabs stay.
        int alone = 0;
        QList<QDockWidget*> untab;
        for (const QList<QDockWidget*>& stack : stacks)
            for (QDockWidget* dock : stack) {
                alone += needed({dock});
                if (tabbedToFit.contains(dock) && !tabifiedDockWidgets(dock).isEmpty()) untab.append(dock);
            }
        if (untab.isEmpty() || alone > room) continue;
        std::sort(untab.begin(), untab.end(), madeEarlier);
        for (QDockWidget* dock : untab) {
            tabbedToFit.removeAll(dock);
            removeDockWidget(dock);
        }
        for (QDockWidget* dock : untab) {
            addDockWidget(area, dock);
            dock->show();
        }
        changed = true;
    }
    // The separators between the panels that were there are the window's own paint, which
    // a new arrangement does not wipe by itself.
    if (changed) update();
    hideEmptyTabBars();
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
