// The window's own arrangement of its dock areas. Qt's main-window layout does the rest:
// drags, drops, floating, the user's tabs and separators. Qt lays the panels of one area
// one after the other and lets them overlap when their least sizes add up to more than the
// area holds; here the panels that do not fit become tabs of their neighbours, so that
// every panel stays whole, and stand apart again once the room is back.
#include "app/talvex.h"

#include "app/dock_places.h"
#include "panels/panel_base.h"

#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QWidgetItem>

#include <algorithm>
#include <limits>

namespace {
// Two places hold the same panels, whatever the order of their tabs.
bool samePanels(QList<QDockWidget*> a, QList<QDockWidget*> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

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

// The least and the greatest size of a place: its panels share one rectangle.
std::pair<QSize, QSize> placeBounds(const QList<QDockWidget*>& stack)
{
    QSize least(0, 0), most(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (QDockWidget* dock : stack) {
        const QWidgetItem item(dock);
        least = least.expandedTo(item.minimumSize());
        most = most.boundedTo(item.maximumSize());
    }
    return {least, most.expandedTo(least)};
}

// The widest a side area can grow: Qt's dock layout holds it to its narrowest panel's
// greatest width, though never below its widest panel's least.
int widestArea(const QList<QList<QDockWidget*>>& stacks)
{
    QList<QDockWidget*> docks;
    for (const QList<QDockWidget*>& stack : stacks) docks += stack;
    return placeBounds(docks).second.width();
}

int separatorExtent(const QWidget* window)
{
    return window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window);
}

// A panel behind another in a tab group is visible but kept out of sight.
bool inSight(const QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); }

// Open and docked: Qt lays it out, in sight or behind a tab.
bool shownDocked(const QDockWidget* dock) { return !dock->isHidden() && !dock->isFloating(); }

// Qt moves the panels behind a tab off the window, and a panel it has not laid out yet
// may stand there too.
bool onWindow(const QDockWidget* dock) { return dock->parentWidget()->rect().intersects(dock->geometry()); }

// The panel of a place that the window shows.
QDockWidget* shownOf(const QList<QDockWidget*>& stack)
{
    for (QDockWidget* dock : stack)
        if (onWindow(dock)) return dock;
    return stack.front();
}

// Qt's own docking step is under way while the pointer holds a panel, a tab or a
// separator; moving panels then would pull them from under it.
bool pointerHeld() { return QGuiApplication::mouseButtons() != Qt::NoButton; }

// The panels docked in the tab group of a panel. Qt keeps the place of a panel floated from
// a tab group among its tabs, to dock it there again.
QList<QDockWidget*> dockedTabMates(const QMainWindow* window, QDockWidget* dock)
{
    QList<QDockWidget*> mates = window->tabifiedDockWidgets(dock);
    mates.removeIf([](const QDockWidget* mate) { return mate->isFloating(); });
    return mates;
}

constexpr Qt::DockWidgetArea kDockAreas[] = {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                             Qt::BottomDockWidgetArea};
}  // namespace

int Talvex::layoutOrder(const QDockWidget* dock) const { return layout()->indexOf(dock); }

bool Talvex::laidOutBefore(const QDockWidget* a, const QDockWidget* b) const { return layoutOrder(a) < layoutOrder(b); }

void Talvex::sortByLayout(QList<QDockWidget*>& docks) const
{
    std::sort(docks.begin(), docks.end(), [this](const QDockWidget* a, const QDockWidget* b) { return laidOutBefore(a, b); });
}

bool Talvex::dockStacks(Qt::DockWidgetArea area, QList<QList<QDockWidget*>>& stacks) const
{
    // Raising a tab reorders the window's children; Qt's layout keeps the order of the
    // places and of the tabs of each.
    stacks.clear();
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!shownDocked(dock) || dockWidgetArea(dock) != area) continue;
        bool known = false;
        for (const QList<QDockWidget*>& stack : stacks) known = known || stack.contains(dock);
        if (known) continue;
        QList<QDockWidget*> stack{dock};
        for (QDockWidget* other : dockedTabMates(this, dock))
            if (!other->isHidden()) stack.append(other);
        sortByLayout(stack);
        stacks.append(stack);
    }
    // By Qt's layout, whether or not it has placed them yet.
    std::sort(stacks.begin(), stacks.end(), [this](const QList<QDockWidget*>& a, const QList<QDockWidget*>& b) {
        return laidOutBefore(a.front(), b.front());
    });
    const Qt::Orientation along = alongArea(area);
    // Places of one line along the area share their extent across it, even where a crowded
    // area lets them overlap.
    const auto across = [along](const QList<QDockWidget*>& stack) {
        const QRect place = shownOf(stack)->geometry();
        return along == Qt::Vertical ? std::make_pair(place.left(), place.right())
                                     : std::make_pair(place.top(), place.bottom());
    };
    // A place Qt has not laid out yet stands off the window: it tells nothing.
    const auto laidOut = [](const QList<QDockWidget*>& stack) { return onWindow(shownOf(stack)); };
    for (int s = 1; s < stacks.size(); ++s) {
        if (!laidOut(stacks[s - 1]) || !laidOut(stacks[s])) continue;
        const auto a = across(stacks[s - 1]), b = across(stacks[s]);
        if (a.second < b.first || b.second < a.first) return false;
    }
    return true;
}

QList<Talvex::DockUnit> Talvex::placeUnits(const QList<QDockWidget*>& stack) const
{
    QList<DockUnit> units;
    QList<QDockWidget*> own = stack;
    for (const WindowTabGroup& group : windowTabs)
        for (const DockUnit& unit : group.units) {
            // In the unit's own order: the panel it stands for first, then those dropped onto it.
            DockUnit here;
            for (QDockWidget* dock : unit.docks)
                if (stack.contains(dock)) here.docks.append(dock);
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
    // A unit stands where the panel it stands for does: one the user dropped onto the window's
    // tabs goes with the panel it was dropped on, wherever Qt put its tab.
    std::sort(units.begin(), units.end(),
              [this](const DockUnit& a, const DockUnit& b) { return laidOutBefore(a.docks.front(), b.docks.front()); });
    return units;
}

QList<QDockWidget*> Talvex::keptTabs(QDockWidget* dock) const
{
    if (shownDocked(dock)) return tabifiedDockWidgets(dock) + QList<QDockWidget*>{dock};
    // Qt names a hidden or floating panel among the tabs of a shown one, not the other way.
    for (QDockWidget* other : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (shownDocked(other)) {
            const QList<QDockWidget*> tabs = tabifiedDockWidgets(other);
            if (tabs.contains(dock)) return tabs + QList<QDockWidget*>{other};
        }
    return {dock};
}

void Talvex::forgetTabsTheUserMoved()
{
    const auto inAGroup = [this](QDockWidget* dock) {
        for (const WindowTabGroup& group : windowTabs)
            for (const DockUnit& unit : group.units)
                if (unit.docks.contains(dock)) return true;
        return false;
    };
    for (WindowTabGroup& group : windowTabs) {
        for (DockUnit& unit : group.units) unit.docks.removeAll(nullptr);
        group.units.removeIf([](const DockUnit& unit) { return unit.docks.isEmpty(); });
        // While none of its panels is shown the group waits as it is: Qt keeps the places
        // of hidden and floating panels among their tabs.
        const bool shown = std::any_of(group.units.begin(), group.units.end(), [&](const DockUnit& unit) {
            return std::any_of(unit.docks.begin(), unit.docks.end(),
                               [&](const QPointer<QDockWidget>& dock) { return shownDocked(dock); });
        });
        if (!shown) continue;
        // A panel taken from its unit is no part of it any more.
        for (DockUnit& unit : group.units) {
            const QList<QDockWidget*> tabs = keptTabs(unit.docks.front());
            unit.docks.removeIf([&](const QPointer<QDockWidget>& dock) {
                return dock != unit.docks.front() && !tabs.contains(dock.data());
            });
        }
        // A panel dropped onto the group joins the unit of the panel that was in sight.
        if (group.shown && shownDocked(group.shown))
            for (DockUnit& unit : group.units)
                if (unit.docks.contains(group.shown))
                    for (QDockWidget* dock : dockedTabMates(this, group.shown))
                        if (!dock->isHidden() && !inAGroup(dock)) {
                            unit.docks.append(dock);
                            unit.front = dock;
                        }
        // A unit no longer tabbed with any of the units the window tabbed it with is not
        // the window's tab any more: the user has put it elsewhere.
        QList<DockUnit> kept;
        for (const DockUnit& unit : group.units) {
            const QList<QDockWidget*> tabs = keptTabs(unit.docks.front());
            bool withGroup = false;
            for (const DockUnit& other : group.units)
                if (&other != &unit)
                    for (QDockWidget* dock : other.docks) withGroup = withGroup || tabs.contains(dock);
            if (withGroup) kept.append(unit);
        }
        group.units = kept;
        // The tab the user raised is the one in sight: of the group, and of its unit.
        for (DockUnit& unit : group.units) {
            for (QDockWidget* dock : unit.docks)
                if (inSight(dock)) group.shown = unit.front = dock;
        }
    }
    windowTabs.removeIf([](const WindowTabGroup& group) { return group.units.size() < 2; });
}

void Talvex::forgetWindowTabsOf(const QDockWidget* dock)
{
    for (WindowTabGroup& group : windowTabs) {
        for (DockUnit& unit : group.units) unit.docks.removeAll(dock);
        group.units.removeIf([](const DockUnit& unit) { return unit.docks.isEmpty(); });
        // Dragged out of the group and dropped onto it again, the panel is a tab of the one
        // that stood in sight while it was away.
        if (group.shown == dock)
            for (const DockUnit& unit : group.units)
                for (QDockWidget* other : unit.docks)
                    if (inSight(other)) group.shown = other;
    }
    windowTabs.removeIf([](const WindowTabGroup& group) { return group.units.size() < 2; });
}

void Talvex::floatingChanged(PanelBase* panel, bool floating)
{
    if (floating) return;
    if (panel->releasingPointer())
        forgetWindowTabsOf(panel);
    else
        comingForward.append(panel);
}

void Talvex::arrangeDocks()
{
    if (arrangingDocks || !isVisible()) return;
    if (pointerHeld()) {
        arrangeOnRelease();
        return;
    }
    const QScopedValueRollback<bool> arranging(arrangingDocks, true);
    // The panels stand where Qt's layout puts them only once it has run: a panel added,
    // removed or shown since stands where it was. Every road here lays out first, the
    // layout Qt has asked for included.
    layout()->activate();
    // A panel docked back or asked for from the Panels menu is the tab in front.
    comingForward.removeAll(nullptr);
    for (QDockWidget* dock : comingForward)
        if (shownDocked(dock)) dock->raise();
    forgetTabsTheUserMoved();
    const QRect central = ui.centralRect(this);
    bool changed = false;
    for (Qt::DockWidgetArea area : kDockAreas) {
        QList<QList<QDockWidget*>> stacks;
        // Places side by side across an area are the user's own arrangement: left as they are.
        if (!dockStacks(area, stacks)) continue;
        // A panel on its way in or out of the area takes no room in Qt's layout yet: the
        // area is arranged once it has arrived.
        const bool settled = std::all_of(stacks.begin(), stacks.end(), [](const QList<QDockWidget*>& stack) {
            return std::none_of(stack.begin(), stack.end(), [](QDockWidget* dock) { return QWidgetItem(dock).isEmpty(); });
        });
        if (!settled) {
            arrangementDue.start(50, this);
            continue;
        }
        const int room = alongArea(area) == Qt::Vertical ? central.height() : width();
        const bool regrouped = regroupDockArea(area, room, stacks);
        fitDockArea(area, room, regrouped, stacks);
        changed = changed || regrouped;
    }
    // The separators between the panels that were there are the window's own paint, which
    // a new arrangement does not wipe by itself.
    if (changed) update();
    comingForward.clear();
    keepTabsInSight();
    keepLeastSizeForPanels();
    // What the arrangement changed stands in place before the next event comes: a click
    // lands on the panel or tab that is drawn there.
    layout()->activate();
}

void Talvex::arrangeOnRelease()
{
    // The release comes to whichever window the pointer holds; a slow retry covers one
    // that never reaches this program.
    arrangementDue.start(50, this);
    if (waitingForRelease) return;
    waitingForRelease = true;
    qApp->installEventFilter(this);
}

bool Talvex::regroupDockArea(Qt::DockWidgetArea area, int room, QList<QList<QDockWidget*>>& stacks)
{
    const Qt::Orientation along = alongArea(area);
    QList<DockUnit> units;
    for (const QList<QDockWidget*>& stack : stacks) units += placeUnits(stack);
    if (units.size() < 2) return false;

    TabMeasure measure(this);
    std::vector<DockUnitSize> sizes;
    for (const DockUnit& unit : units) {
        QList<QDockWidget*> docks;
        for (QDockWidget* dock : unit.docks) docks.append(dock);
        sizes.push_back(measurePanels(along, docks, measure));
    }
    DockAreaRoom measures;
    measures.room = room;
    measures.separator = separatorExtent(this);
    measures.tabBar = tabBarHeight();
    if (along == Qt::Vertical)
        setSideWidths(measures, naturalWidth(area, stacks), width(), widestArea(stacks));
    else
        measures.widthLimit = std::numeric_limits<int>::max() / 4;  // a place's tabs have its length
    const std::vector<int> counts = chooseDockPlaces(sizes, measures);

    // Each place its units one after the other, each unit's tabs in the order they stand.
    QList<QList<DockUnit>> places;
    QList<QList<QDockWidget*>> wanted;
    int next = 0;
    for (int count : counts) {
        places.append(units.mid(next, count));
        next += count;
        QList<QDockWidget*> docks;
        for (const DockUnit& unit : places.back()) {
            QList<QDockWidget*> tabs(unit.docks.begin(), unit.docks.end());
            sortByLayout(tabs);
            docks += tabs;
        }
        wanted.append(docks);
    }
    // The places up to the first that changes stay as they stand; the rest are laid anew
    // in the order they stood, at the end of the area, which is where they were. A place
    // of the same panels is the same place, whatever the order of its tabs.
    int from = 0;
    while (from < stacks.size() && from < wanted.size() && samePanels(stacks[from], wanted[from])) ++from;
    if (from == stacks.size() && from == wanted.size()) return false;
    QList<QDockWidget*> inSightBefore;
    for (int s = from; s < stacks.size(); ++s)
        for (QDockWidget* dock : stacks[s]) {
            if (inSight(dock)) inSightBefore.append(dock);
            windowTabs.removeIf([dock](const WindowTabGroup& group) {
                return std::any_of(group.units.begin(), group.units.end(),
                                   [dock](const DockUnit& unit) { return unit.docks.contains(dock); });
            });
        }
    const QList<KeptPlace> kept = keptPlaces(area, stacks, from, wanted);
    for (int s = from; s < stacks.size(); ++s)
        for (QDockWidget* dock : stacks[s]) removeDockWidget(dock);
    for (int p = from; p < places.size(); ++p) {
        QList<QDockWidget*> docks = wanted[p];
        QList<DockUnit> units = places[p];
        for (const KeptPlace& k : kept)
            if (k.after == p && k.inside) {
                // After the panel before it and the kept ones already put after that panel.
                int at = int(docks.indexOf(k.before)) + 1;
                while (at < docks.size() && !wanted[p].contains(docks[at])) ++at;
                docks.insert(at, k.dock);
                units.append(DockUnit{{k.dock}, k.dock});
            }
        QDockWidget* first = docks.front();
        addDockWidget(area, first);
        first->show();
        for (QDockWidget* dock : docks.mid(1)) {
            tabifyDockWidget(first, dock);
            if (wanted[p].contains(dock)) dock->show();
        }
        if (wanted[p].size() > 1) {
            // In front: a unit alone keeps its own front; a place of several units shows
            // the newest panel that was in sight, so a panel just made is seen.
            QDockWidget* front = places[p].size() == 1 ? places[p].front().front.data() : nullptr;
            if (places[p].size() > 1)
                for (QDockWidget* dock : wanted[p])
                    if (inSightBefore.contains(dock)) front = dock;
            // A panel just docked back or asked for comes first.
            for (QDockWidget* dock : wanted[p])
                if (comingForward.contains(dock)) front = dock;
            if (!front) front = first;
            front->raise();
            // A kept panel inside the group is one of the window's tabs when it comes back.
            if (units.size() > 1) windowTabs.append({units, front});
        }
        // A kept panel moves with its neighbours as it is, hidden or floating.
        for (const KeptPlace& k : kept)
            if (k.after == p && !k.inside) addDockWidget(area, k.dock);
    }
    stacks = wanted;
    return true;
}

QList<Talvex::KeptPlace> Talvex::keptPlaces(Qt::DockWidgetArea area, const QList<QList<QDockWidget*>>& stacks,
                                            int from, const QList<QList<QDockWidget*>>& wanted) const
{
    // The shown panels laid anew, by where Qt kept them and by their new place.
    QList<QDockWidget*> shown;
    QHash<const QDockWidget*, int> newPlace;
    int boundary = std::numeric_limits<int>::max();
    for (int s = from; s < stacks.size(); ++s)
        for (QDockWidget* dock : stacks[s]) {
            shown.append(dock);
            for (QDockWidget* mate : keptTabs(dock))
                boundary = std::min(boundary, layoutOrder(mate));
        }
    for (int p = from; p < wanted.size(); ++p)
        for (QDockWidget* dock : wanted[p]) newPlace.insert(dock, p);
    sortByLayout(shown);
    QList<QDockWidget*> away;
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (!shownDocked(dock) && dockWidgetArea(dock) == area && layoutOrder(dock) >= boundary)
            away.append(dock);
    sortByLayout(away);
    // Each stays after the shown panel that stood before it; between two panels that share
    // a place now, it is a tab of that place. One before them all stays where it is, which
    // is before the places laid anew.
    QList<KeptPlace> kept;
    for (QDockWidget* dock : away) {
        KeptPlace k{dock, nullptr, 0, false};
        QDockWidget* next = nullptr;
        for (QDockWidget* other : shown) {
            if (laidOutBefore(other, dock)) k.before = other;
            else if (!next) next = other;
        }
        if (!k.before) continue;
        k.after = newPlace.value(k.before);
        k.inside = next && newPlace.value(next) == k.after;
        kept.append(k);
    }
    return kept;
}

int Talvex::naturalWidth(Qt::DockWidgetArea area, const QList<QList<QDockWidget*>>& stacks) const
{
    if (userWidths.contains(area)) return userWidths.value(area);
    int natural = 0;
    for (const QList<QDockWidget*>& stack : stacks)
        for (QDockWidget* dock : stack) natural = std::max(natural, QWidgetItem(dock).sizeHint().width());
    return natural;
}

void Talvex::fitDockArea(Qt::DockWidgetArea area, int room, bool regrouped, const QList<QList<QDockWidget*>>& stacks)
{
    if (stacks.isEmpty()) {
        fittedFor.remove(area);
        userWidths.remove(area);
        return;
    }
    const Qt::Orientation along = alongArea(area);
    const int separator = separatorExtent(this);
    DockAreaFit fit;
    fit.room = room;
    TabMeasure measure(this);
    QList<int> needs;
    const Qt::Orientation across = along == Qt::Vertical ? Qt::Horizontal : Qt::Vertical;
    int spare = room;
    // Qt lays no separator after a place that cannot change its size across the area.
    for (int s = 0; s + 1 < stacks.size(); ++s) {
        const auto [least, most] = placeBounds(stacks[s]);
        if (lengthAlong(across, least) < lengthAlong(across, most)) spare -= separator;
    }
    for (const QList<QDockWidget*>& stack : stacks) {
        const int need = measurePanels(along, stack, measure).length + (stack.size() > 1 ? tabBarHeight() : 0);
        needs.append(need);
        fit.firsts.append(stack.front());
        // A length the user dragged a place to stays while it is at least the place's need.
        fit.lengths.append(std::max(need, userLengths.value(stack.front(), 0)));
        spare -= fit.lengths.back();
    }
    // The spare length goes to the last place that can take it, so no panel above stands on
    // an empty band; where the room is short, the user's lengths give way from the last
    // place up.
    for (int p = int(stacks.size()) - 1; p >= 0 && spare > 0; --p) {
        const int most = lengthAlong(along, placeBounds(stacks[p]).second) + (stacks[p].size() > 1 ? tabBarHeight() : 0);
        const int taking = std::min(spare, std::max(0, most - fit.lengths[p]));
        fit.lengths[p] += taking;
        spare -= taking;
    }
    for (int p = int(stacks.size()) - 1; p >= 0 && spare < 0; --p) {
        const int giving = std::min(-spare, fit.lengths[p] - needs[p]);
        fit.lengths[p] -= giving;
        spare += giving;
    }
    DockAreaRoom widths;
    if (along == Qt::Vertical) {
        const int natural = naturalWidth(area, stacks);
        setSideWidths(widths, natural, this->width(), widestArea(stacks));
        fit.width = natural;
        for (const QList<QDockWidget*>& stack : stacks)
            if (stack.size() > 1) {
                const DockUnitSize tabs = measurePanels(along, stack, measure);
                fit.width = std::max(fit.width, placeAreaWidth(natural, tabs.tabsWidth, tabs.leastTabsWidth, widths));
            }
        // The area widens only into what the view has beyond its least width; what it
        // wanted comes back once the window has the room.
        const int spareOfView = ui.centralwidget->width() - Ui_MainWindow::kLeastViewSize.width();
        fit.width = std::min(fit.width, shownOf(stacks.front())->width() + spareOfView);
    }
    if (!regrouped && fittedFor.value(area) == fit) return;
    fittedFor.insert(area, fit);
    resizeDocks(fit.firsts, fit.lengths, along);
    if (along == Qt::Vertical) resizeDocks({fit.firsts.front()}, {fit.width}, Qt::Horizontal);
}

void Talvex::measureDockSizes(QHash<QDockWidget*, int>& lengths, QHash<int, int>& widths) const
{
    lengths.clear();
    widths.clear();
    for (Qt::DockWidgetArea area : kDockAreas) {
        QList<QList<QDockWidget*>> stacks;
        if (!dockStacks(area, stacks) || stacks.isEmpty()) continue;
        const Qt::Orientation along = alongArea(area);
        for (const QList<QDockWidget*>& stack : stacks)
            lengths.insert(stack.front(), lengthAlong(along, shownOf(stack)->size()) +
                                              (stack.size() > 1 ? tabBarHeight() : 0));
        if (along == Qt::Vertical) widths.insert(area, shownOf(stacks.front())->width());
    }
}

void Talvex::takeUserDockSizes()
{
    QHash<QDockWidget*, int> lengths;
    QHash<int, int> widths;
    measureDockSizes(lengths, widths);
    for (auto length = lengths.cbegin(); length != lengths.cend(); ++length)
        if (dockLengthsAtPress.contains(length.key()) && dockLengthsAtPress.value(length.key()) != length.value())
            userLengths.insert(length.key(), length.value());
    for (auto width = widths.cbegin(); width != widths.cend(); ++width)
        if (areaWidthsAtPress.contains(width.key()) && areaWidthsAtPress.value(width.key()) != width.value())
            userWidths.insert(width.key(), width.value());
    dockLengthsAtPress.clear();
    areaWidthsAtPress.clear();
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

void Talvex::keepLeastSizeForPanels()
{
    // Each area at its narrowest and shortest: every panel of it tabbed in one place; the
    // view between them at its least.
    QSize areas[4];
    for (int a = 0; a < 4; ++a) {
        QList<QDockWidget*> docks;
        for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
            if (shownDocked(dock) && dockWidgetArea(dock) == kDockAreas[a]) docks.append(dock);
        areas[a] = placeBounds(docks).first;
        if (docks.size() > 1) areas[a].rheight() += tabBarHeight();
    }
    const int separator = separatorExtent(this);
    const auto across = [separator](int extent) { return extent > 0 ? extent + separator : 0; };
    const int bars = (ui.menubar->isEnabled() ? ui.menubar->height() : 0) +
                     (ui.toolBar->isEnabled() ? ui.toolBar->height() : 0) +
                     (ui.statusbar->isEnabled() ? ui.statusbar->height() : 0);
    const QSize view = Ui_MainWindow::kLeastViewSize;
    const QSize need(std::max({across(areas[0].width()) + view.width() + across(areas[1].width()), areas[2].width(),
                               areas[3].width()}),
                     bars + std::max({areas[0].height(), view.height(), areas[1].height()}) +
                         across(areas[2].height()) + across(areas[3].height()));
    const QSize least = Ui_MainWindow::kLeastWindowSize.expandedTo(need);
    if (minimumSize() == least) return;
    const QSize before = size();
    setMinimumSize(least);
    // The window grew to its new least size: its areas have more room than they were
    // arranged for.
    if (size() != before) arrangementDue.start(0, this);
}
