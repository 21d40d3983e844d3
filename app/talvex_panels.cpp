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

Qt::Orientation alongArea(Qt::DockWidgetArea area)
{
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ? Qt::Vertical : Qt::Horizontal;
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

constexpr Qt::DockWidgetArea kDockAreas[] = {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                             Qt::BottomDockWidgetArea};
}  // namespace

bool Talvex::madeBefore(QDockWidget* a, QDockWidget* b) const { return panelsMade.indexOf(a) < panelsMade.indexOf(b); }

QList<QList<QDockWidget*>> Talvex::dockStacks(Qt::DockWidgetArea area) const
{
    // Raising a tab reorders the window's children; the panels keep the order they were made.
    auto madeEarlier = [this](QDockWidget* a, QDockWidget* b) { return madeBefore(a, b); };
    QList<QList<QDockWidget*>> stacks;
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dock->isFloating() || dock->isHidden() || dockWidgetArea(dock) != area) continue;
        bool known = false;
        for (const QList<QDockWidget*>& stack : stacks) known = known || stack.contains(dock);
        if (known) continue;
        QList<QDockWidget*> stack{dock};
        for (QDockWidget* other : tabifiedDockWidgets(dock))
            if (!other->isHidden()) stack.append(other);
        std::sort(stack.begin(), stack.end(), madeEarlier);
        stacks.append(stack);
    }
    std::sort(stacks.begin(), stacks.end(),
              [&](const QList<QDockWidget*>& a, const QList<QDockWidget*>& b) { return madeEarlier(a[0], b[0]); });
    return stacks;
}

QList<QList<QDockWidget*>> Talvex::stackParts(const QList<QDockWidget*>& stack) const
{
    QList<QList<QDockWidget*>> parts{{}};
    for (const TabbedUnit& unit : tabbedToFit) {
        QList<QDockWidget*> part;
        for (QDockWidget* dock : stack)
            if (unit.docks.contains(dock)) part.append(dock);
        if (!part.isEmpty()) parts.append(part);
    }
    for (QDockWidget* dock : stack) {
        bool moved = false;
        for (int p = 1; p < parts.size(); ++p) moved = moved || parts[p].contains(dock);
        if (!moved) parts.front().append(dock);
    }
    return parts;
}

namespace {
// What a place of a dock area needs along it: its longest panel, the tab bar of a group,
// and the separator after it.
int neededLength(const QWidget* window, Qt::Orientation along, const QList<QDockWidget*>& stack)
{
    int length = 0;
    for (QDockWidget* dock : stack) length = std::max(length, lengthAlong(along, QWidgetItem(dock).minimumSize()));
    return length + (stack.size() > 1 ? tabBarHeight() : 0) +
           window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window);
}
}  // namespace

void Talvex::fitDockStacks(Qt::DockWidgetArea area)
{
    const Qt::Orientation along = alongArea(area);
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    QList<QDockWidget*> fronts;
    QList<int> lengths;
    for (const QList<QDockWidget*>& stack : dockStacks(area)) {
        fronts.append(stack.front());
        lengths.append(neededLength(this, along, stack) - separator);
    }
    if (!fronts.isEmpty()) resizeDocks(fronts, lengths, along);
}

// Qt lays the panels of one dock area one after the other and lets them overlap when
// their least sizes add up to more than the area holds. Here the panels that do not fit
// become tabs of the panel before them, so that every panel stays whole.
void Talvex::keepDockAreasWhole()
{
    if (arrangingDocks) return;
    const QScopedValueRollback<bool> arranging(arrangingDocks, true);
    const QRect central = ui.centralRect(this);
    // A unit no longer tabbed with any of the panels the window tabbed it with is not the
    // window's tab any more: the user has put it elsewhere.
    for (TabbedUnit& unit : tabbedToFit) unit.docks.removeAll(nullptr);
    tabbedToFit.removeIf([this](const TabbedUnit& unit) {
        if (unit.docks.isEmpty()) return true;
        for (QDockWidget* mate : tabifiedDockWidgets(unit.docks.front()))
            if (unit.with.contains(mate)) return false;
        return true;
    });
    bool changed = false;
    for (Qt::DockWidgetArea area : kDockAreas) {
        const Qt::Orientation along = alongArea(area);
        const int room = along == Qt::Vertical ? central.height() : width();
        auto needed = [&](const QList<QDockWidget*>& stack) { return neededLength(this, along, stack); };
        QList<QList<QDockWidget*>> stacks = dockStacks(area);
        int total = 0;
        for (const QList<QDockWidget*>& stack : stacks) total += needed(stack);
        bool changedHere = false;
        while (total > room && stacks.size() > 1) {
            QList<QDockWidget*> last = stacks.takeLast();
            total -= needed(last) + needed(stacks.back());
            // The panels of that place that the window had not tabbed there move as one.
            TabbedUnit unit;
            const QList<QList<QDockWidget*>> parts = stackParts(last);
            for (QDockWidget* dock : parts.front()) unit.docks.append(dock);
            for (QDockWidget* dock : stacks.back()) unit.with.append(dock);
            if (!unit.docks.isEmpty()) tabbedToFit.append(unit);
            for (QDockWidget* dock : last) tabifyDockWidget(stacks.back().front(), dock);
            stacks.back().append(last);
            total += needed(stacks.back());
            last.front()->raise();
            changedHere = true;
        }
        // Once the area holds every panel apart from the user's own tabs, the window's tabs
        // go, all of them, and the panels stand in the order they were made: those from the
        // first one that leaves its tab group on are laid anew.
        struct Part {
            QList<QDockWidget*> docks;
            bool leaves;  // tabbed there by the window
        };
        QList<Part> parts;
        int alone = 0;
        for (const QList<QDockWidget*>& stack : stacks) {
            const QList<QList<QDockWidget*>> own = stackParts(stack);
            for (int p = 0; p < own.size(); ++p) {
                if (own[p].isEmpty()) continue;
                parts.append({own[p], p > 0});
                alone += needed(own[p]);
            }
        }
        std::sort(parts.begin(), parts.end(), [&](const Part& a, const Part& b) {
            return madeBefore(a.docks.front(), b.docks.front());
        });
        const auto from = std::find_if(parts.begin(), parts.end(), [](const Part& p) { return p.leaves; });
        if (from != parts.end() && alone <= room) {
            for (auto part = from; part != parts.end(); ++part)
                for (QDockWidget* dock : part->docks) {
                    removeDockWidget(dock);
                    tabbedToFit.removeIf([dock](const TabbedUnit& unit) { return unit.docks.contains(dock); });
                }
            for (auto part = from; part != parts.end(); ++part) {
                QDockWidget* first = part->docks.front();
                addDockWidget(area, first);
                first->show();
                for (QDockWidget* dock : part->docks.mid(1)) {
                    tabifyDockWidget(first, dock);
                    dock->show();
                }
            }
            changedHere = true;
        }
        if (changedHere) fitDockStacks(area);
        changed = changed || changedHere;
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
