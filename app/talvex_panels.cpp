// Creation and removal of the dock panels: at most one of each kind, each with its entry
// in the Panels menu and its share in the layout of the central area.
#include "app/talvex.h"

#include "app/dock_places.h"

#include <limits>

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
    {
        // Not from inside Qt's docking step: once it is done.
        const QScopedValueRollback<bool> docking(arrangingDocks, true);
        addDockWidget(row.shape.area, panel);
        panel->setVisible(!row.shape.hiddenAfterDocking);
    }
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

int leastLength(Qt::Orientation along, QDockWidget* dock) { return lengthAlong(along, QWidgetItem(dock).minimumSize()); }

int tabBarHeight()
{
    static const int height = [] {
        QTabBar bar;
        bar.addTab("X");
        return bar.sizeHint().height();
    }();
    return height;
}

// Measures the tab that shows a panel's whole title, as the dock areas' tab bars lay out
// their tabs.
class TabMeasure : public QTabBar {
public:
    explicit TabMeasure(const QWidget* window)
    {
        setFont(window->font());
        setElideMode(Qt::ElideRight);
    }
    int tabWidth(const QDockWidget* dock) { return tabSizeHint(addTab(dock->windowTitle())).width(); }
    int leastTabWidth(const QString& title) { return minimumTabSizeHint(addTab(title)).width(); }
    int leastTabWidth(const QDockWidget* dock) { return leastTabWidth(dock->windowTitle()); }
};

// What a group of panels needs: the least length of its longest panel along the area, and
// one tab per panel, whole and shortened.
DockUnitSize measurePanels(Qt::Orientation along, const QList<QDockWidget*>& docks, TabMeasure& measure)
{
    DockUnitSize size;
    size.panels = int(docks.size());
    for (QDockWidget* dock : docks) {
        size.length = std::max(size.length, leastLength(along, dock));
        size.tabsWidth += measure.tabWidth(dock);
        size.leastTabsWidth += measure.leastTabWidth(dock);
    }
    return size;
}

// The widest a side area can grow: Qt's dock layout holds it to its narrowest panel's
// greatest width, though never below its widest panel's least.
int widestArea(const QList<QList<QDockWidget*>>& stacks)
{
    int narrowest = QWIDGETSIZE_MAX, least = 0;
    for (const QList<QDockWidget*>& stack : stacks)
        for (QDockWidget* dock : stack) {
            const QWidgetItem item(dock);
            narrowest = std::min(narrowest, item.maximumSize().width());
            least = std::max(least, item.minimumSize().width());
        }
    return std::max(narrowest, least);
}

// A panel behind another in a tab group is visible but kept out of sight.
bool inSight(const QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); }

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

QList<Talvex::DockUnit> Talvex::placeUnits(const QList<QDockWidget*>& stack) const
{
    QList<DockUnit> units;
    QList<QDockWidget*> own = stack;
    for (const QList<DockUnit>& group : windowTabs)
        for (const DockUnit& unit : group) {
            DockUnit here;
            for (QDockWidget* dock : stack)
                if (unit.docks.contains(dock)) here.docks.append(dock);
            if (here.docks.isEmpty()) continue;
            for (QDockWidget* dock : here.docks) own.removeAll(dock);
            here.front = here.docks.contains(unit.front) ? unit.front : QPointer<QDockWidget>(here.docks.front());
            units.append(here);
        }
    if (!own.isEmpty()) {
        DockUnit unit;
        for (QDockWidget* dock : own) {
            unit.docks.append(dock);
            if (!unit.front && inSight(dock)) unit.front = dock;
        }
        if (!unit.front) unit.front = own.front();
        units.append(unit);
    }
    return units;
}

// Qt lays the panels of one dock area one after the other and lets them overlap when
// their least sizes add up to more than the area holds. Here the panels that do not fit
// become tabs of their neighbours, so that every panel stays whole.
void Talvex::keepDockAreasWhole()
{
    if (arrangingDocks) return;
    const QScopedValueRollback<bool> arranging(arrangingDocks, true);
    // A unit no longer tabbed with any of the units the window tabbed it with is not the
    // window's tab any more: the user has put it elsewhere.
    for (QList<DockUnit>& group : windowTabs) {
        for (DockUnit& unit : group) unit.docks.removeAll(nullptr);
        group.removeIf([](const DockUnit& unit) { return unit.docks.isEmpty(); });
        QList<DockUnit> kept;
        for (const DockUnit& unit : group) {
            const QList<QDockWidget*> mates = tabifiedDockWidgets(unit.docks.front());
            bool withGroup = false;
            for (const DockUnit& other : group)
                if (&other != &unit)
                    for (QDockWidget* dock : other.docks) withGroup = withGroup || mates.contains(dock);
            if (withGroup) kept.append(unit);
        }
        group = kept;
    }
    windowTabs.removeIf([](const QList<DockUnit>& group) { return group.size() < 2; });
    const QRect central = ui.centralRect(this);
    bool changed = false;
    for (Qt::DockWidgetArea area : kDockAreas) {
        const int room = alongArea(area) == Qt::Vertical ? central.height() : width();
        const bool regrouped = arrangeDockArea(area, room);
        fitDockArea(area, room, regrouped);
        changed = changed || regrouped;
    }
    // The separators between the panels that were there are the window's own paint, which
    // a new arrangement does not wipe by itself.
    if (changed) update();
    keepTabsInSight();
}

bool Talvex::arrangeDockArea(Qt::DockWidgetArea area, int room)
{
    const Qt::Orientation along = alongArea(area);
    const QList<QList<QDockWidget*>> stacks = dockStacks(area);
    QList<DockUnit> units;
    for (const QList<QDockWidget*>& stack : stacks) units += placeUnits(stack);
    if (units.size() < 2) return false;
    std::sort(units.begin(), units.end(),
              [this](const DockUnit& a, const DockUnit& b) { return madeBefore(a.docks.front(), b.docks.front()); });

    TabMeasure measure(this);
    std::vector<DockUnitSize> sizes;
    for (const DockUnit& unit : units) {
        QList<QDockWidget*> docks;
        for (QDockWidget* dock : unit.docks) docks.append(dock);
        sizes.push_back(measurePanels(along, docks, measure));
    }
    DockAreaRoom measures;
    measures.room = room;
    measures.separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    measures.tabBar = tabBarHeight();
    if (along == Qt::Vertical)
        setSideWidths(measures, naturalWidth(area, stacks), width(), widestArea(stacks));
    else
        measures.widthLimit = std::numeric_limits<int>::max() / 4;  // a place's tabs have its length
    const std::vector<int> counts = chooseDockPlaces(sizes, measures);

    QList<QList<DockUnit>> places;
    QList<QList<QDockWidget*>> wanted;
    int next = 0;
    for (int count : counts) {
        places.append(units.mid(next, count));
        next += count;
        QList<QDockWidget*> docks;
        for (const DockUnit& unit : places.back())
            for (QDockWidget* dock : unit.docks) docks.append(dock);
        std::sort(docks.begin(), docks.end(), [this](QDockWidget* a, QDockWidget* b) { return madeBefore(a, b); });
        wanted.append(docks);
    }
    if (wanted == stacks) return false;

    // The places up to the first that changes stay as they stand; the rest are laid anew,
    // in the order they were made.
    int from = 0;
    while (from < stacks.size() && from < wanted.size() && stacks[from] == wanted[from]) ++from;
    QList<QDockWidget*> inSightBefore;
    for (int s = from; s < stacks.size(); ++s)
        for (QDockWidget* dock : stacks[s]) {
            if (inSight(dock)) inSightBefore.append(dock);
            windowTabs.removeIf([dock](const QList<DockUnit>& group) {
                return std::any_of(group.begin(), group.end(),
                                   [dock](const DockUnit& unit) { return unit.docks.contains(dock); });
            });
        }
    for (int s = from; s < stacks.size(); ++s)
        for (QDockWidget* dock : stacks[s]) removeDockWidget(dock);
    for (int p = from; p < places.size(); ++p) {
        const QList<QDockWidget*>& docks = wanted[p];
        QDockWidget* first = docks.front();
        addDockWidget(area, first);
        first->show();
        for (QDockWidget* dock : docks.mid(1)) {
            tabifyDockWidget(first, dock);
            dock->show();
        }
        if (docks.size() < 2) continue;
        // In front: a unit alone keeps its own front; a place of several units shows the
        // newest panel that was in sight, so a panel just made is seen.
        QDockWidget* front = nullptr;
        if (places[p].size() == 1) {
            front = places[p].front().front;
        } else {
            windowTabs.append(places[p]);
            for (QDockWidget* dock : docks)
                if (inSightBefore.contains(dock)) front = dock;
        }
        (front ? front : first)->raise();
    }
    return true;
}

int Talvex::naturalWidth(Qt::DockWidgetArea area, const QList<QList<QDockWidget*>>& stacks) const
{
    const int now = stacks.front().front()->width();
    if (widthsSet.contains(area) && now != widthsSet.value(area)) return now;  // the user's, or Qt's least
    if (naturalWidths.contains(area)) return naturalWidths.value(area);
    int natural = 0;
    for (const QList<QDockWidget*>& stack : stacks)
        for (QDockWidget* dock : stack) natural = std::max(natural, QWidgetItem(dock).sizeHint().width());
    return natural;
}

void Talvex::fitDockArea(Qt::DockWidgetArea area, int room, bool regrouped)
{
    const Qt::Orientation along = alongArea(area);
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const QList<QList<QDockWidget*>> stacks = dockStacks(area);
    DockAreaFit fit;
    fit.room = room;
    TabMeasure measure(this);
    for (const QList<QDockWidget*>& stack : stacks) {
        const DockUnitSize size = measurePanels(along, stack, measure);
        const bool tabbed = stack.size() > 1;
        fit.firsts.append(stack.front());
        fit.lengths.append(size.length + (tabbed ? tabBarHeight() : 0));
        fit.tabsWidths.append(tabbed ? size.tabsWidth : 0);
        fit.leastTabsWidths.append(tabbed ? size.leastTabsWidth : 0);
    }
    if (!regrouped && fittedFor.value(area) == fit) return;
    fittedFor.insert(area, fit);
    if (stacks.isEmpty()) {
        naturalWidths.remove(area);
        widthsSet.remove(area);
        return;
    }
    // Setting the lengths sets the area's width too, to what the panels had before their
    // first layout: it is set again, wider where the tabs need it.
    const int natural = naturalWidth(area, stacks);
    // The spare length goes to the last place, so no panel above stands on an empty band.
    QList<int> lengths = fit.lengths;
    int spare = room - separator * int(lengths.size() - 1);
    for (int length : lengths) spare -= length;
    lengths.back() += std::max(0, spare);
    resizeDocks(fit.firsts, lengths, along);
    if (along != Qt::Vertical) return;
    DockAreaRoom widths;
    setSideWidths(widths, natural, this->width(), widestArea(stacks));
    int wanted = natural;
    for (int p = 0; p < fit.tabsWidths.size(); ++p)
        wanted = std::max(wanted, placeAreaWidth(natural, fit.tabsWidths[p], fit.leastTabsWidths[p], widths));
    naturalWidths.insert(area, natural);
    widthsSet.insert(area, wanted);
    resizeDocks({fit.firsts.front()}, {wanted}, Qt::Horizontal);
}

void Talvex::keepTabsInSight()
{
    TabMeasure measure(this);
    for (QTabBar* bar : findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        // A tab group that lost its panels can leave its empty tab bar shown, drawn over the
        // panel that now stands there.
        if (bar->count() == 0) {
            if (bar->isVisible()) bar->hide();
            continue;
        }
        // Only a window too small for the panels open leaves a bar too narrow even for its
        // shortened tabs: it scrolls them then, so that none is out of reach.
        int least = 0;
        for (int t = 0; t < bar->count(); ++t) least += measure.leastTabWidth(bar->tabText(t));
        const bool scrolls = least > bar->width();
        if (bar->usesScrollButtons() != scrolls) bar->setUsesScrollButtons(scrolls);
    }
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
