// The window's part in the layout of its dock areas. Qt's main-window layout owns it: it
// stacks an area's panels in the order they come, keeps the places and tabs the user makes,
// takes a drop only where the area can hold it, and docks a floated panel back where it was.
// The window decides one thing, once, as a panel arrives in its area: where the area cannot
// hold it as a place of its own, it becomes a tab of the nearest place that can take it.
#include "app/talvex.h"

#include <QDockWidget>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {
// Open and docked: Qt lays it out, in sight or behind a tab.
bool shownDocked(const QDockWidget* dock) { return !dock->isHidden() && !dock->isFloating(); }
}  // namespace

QPoint Talvex::insideOf(const QRect& room, const QRect& frame)
{
    if (room.isEmpty()) return frame.topLeft();
    return QPoint(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())),
                  std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
}

namespace {
// The top left nearest to the wanted frame's at which the frame stands inside the room and
// covers none of the rectangles taken; none where the room has no such place. On each axis
// that place keeps the wanted coordinate or stands against an edge of a rectangle taken.
std::optional<QPoint> nearestFreePlace(const QRect& room, const QRect& wanted, const QList<QRect>& taken)
{
    QList<int> lefts{wanted.left()}, tops{wanted.top()};
    for (const QRect& r : taken) {
        lefts << r.left() - wanted.width() << r.right() + 1;
        tops << r.top() - wanted.height() << r.bottom() + 1;
    }
    std::optional<QPoint> best;
    qint64 bestDistance = 0;
    for (int left : lefts)
        for (int top : tops) {
            const QRect frame(Talvex::insideOf(room, QRect(QPoint(left, top), wanted.size())), wanted.size());
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(frame); });
            if (!free || !room.contains(frame)) continue;
            const QPoint off = frame.topLeft() - wanted.topLeft();
            const qint64 distance = qint64(off.x()) * off.x() + qint64(off.y()) * off.y();
            if (!best || distance < bestDistance) {
                best = frame.topLeft();
                bestDistance = distance;
            }
        }
    return best;
}

// Where the floating panels in sight stand, this one left out; with titleBarsOnly, their
// title bars: from the desktop's frame, if any, down to the panel's contents.
QList<QRect> floatingPanels(const QWidget* window, const QDockWidget* dock, bool titleBarsOnly)
{
    QList<QRect> places;
    for (const QDockWidget* other : window->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == dock || !other->isFloating() || !other->isVisible()) continue;
        QRect place = other->frameGeometry();
        if (titleBarsOnly) place.setBottom(other->geometry().top() + (other->widget() ? other->widget()->y() : 0) - 1);
        places.append(place);
    }
    return places;
}
}  // namespace

const QLayoutItem* Talvex::layoutItemOf(const QDockWidget* dock) const
{
    return layout()->itemAt(layout()->indexOf(dock));
}

QList<QDockWidget*> Talvex::shownTabGroup(QDockWidget* dock) const
{
    QList<QDockWidget*> group{dock};
    for (QDockWidget* mate : tabifiedDockWidgets(dock))
        if (shownDocked(mate)) group.append(mate);
    return group;
}

QTabBar* Talvex::tabBarOf(const QDockWidget* dock) const
{
    // Qt's dock layout keys each tab of a group by its panel.
    for (QTabBar* bar : findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        for (int t = 0; t < bar->count(); ++t)
            if (bar->tabData(t).value<quintptr>() == quintptr(dock)) return bar;
    return nullptr;
}

QList<QDockWidget*> Talvex::placesInSight(Qt::DockWidgetArea area) const
{
    // A panel behind a tab stands outside the window.
    QList<QDockWidget*> inFront;
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (shownDocked(dock) && dockWidgetArea(dock) == area && rect().intersects(dock->geometry())) inFront.append(dock);
    return inFront;
}

bool Talvex::holdsItsPanels() const
{
    // Applied at once: a tab group Qt made and emptied again before its layout was applied
    // keeps its bar in sight.
    layout()->invalidate();
    layout()->activate();
    const QSize need = layout()->totalMinimumSize();
    if (need.width() > width() || need.height() > height()) return false;
    return panelsStandWhole(Qt::LeftDockWidgetArea) && panelsStandWhole(Qt::RightDockWidgetArea) && tabsInSight();
}

bool Talvex::tabsInSight() const
{
    // A bar lays its tabs out, shortened where it must, at its present length; a tab outside
    // it is reached only by scrolling.
    for (const QTabBar* bar : findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisibleTo(this) || !rect().intersects(bar->geometry())) continue;
        for (int t = 0; t < bar->count(); ++t)
            if (!bar->rect().contains(bar->tabRect(t))) return false;
    }
    return true;
}

bool Talvex::panelsStandWhole(Qt::DockWidgetArea area) const
{
    // Qt sizes a place by what it measured of its panels: a panel that has grown since, or
    // one behind a tab, may need more than its place has. The panels in front stand apart
    // and above the status bar, and a panel behind a tab fits the place of its group.
    const int bottom = statusBar()->isVisible() ? statusBar()->y() : height();
    const QList<QDockWidget*> inFront = placesInSight(area);
    for (const QDockWidget* front : inFront)
        if (front->geometry().bottom() >= bottom) return false;
    for (int a = 0; a < inFront.size(); ++a)
        for (int b = a + 1; b < inFront.size(); ++b)
            if (inFront[a]->geometry().intersects(inFront[b]->geometry())) return false;
    for (QDockWidget* front : inFront) {
        const QList<QDockWidget*> group = shownTabGroup(front);
        if (group.size() < 2) continue;
        // Qt gives a tab group's place the least length of its largest panel; a smaller
        // panel in front stands at its greatest length with room below it. The group's tab
        // bar, along the area's outer edge, spans the place.
        const QTabBar* bar = tabBarOf(front);
        const int placeLength = bar ? bar->height() : front->height();
        for (const QDockWidget* behind : group.mid(1))
            if (const QLayoutItem* item = layoutItemOf(behind); item && item->minimumSize().height() > placeLength)
                return false;
    }
    return true;
}

QSize Talvex::roomOnScreen() const
{
    // The window's own screen, less what the window manager's frame takes of it.
    const QScreen* shownOn = screen();
    if (!shownOn) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return shownOn->availableGeometry().size() - frameExtent();
}

bool Talvex::needFits(const QSize& room) const
{
    const QSize need = layout()->totalMinimumSize();
    return need.width() <= room.width() && need.height() <= room.height();
}

QList<QDockWidget*> Talvex::placesToShareWith(QDockWidget* dock) const
{
    // The other places of the area, nearest first: each by its panel nearest to this one in
    // Qt's order of the area.
    const Qt::DockWidgetArea area = dockWidgetArea(dock);
    const int at = layout()->indexOf(dock);
    const auto distance = [this, at](const QDockWidget* other) { return std::abs(layout()->indexOf(other) - at); };
    QList<QDockWidget*> places;
    for (QDockWidget* other : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == dock || !shownDocked(other) || dockWidgetArea(other) != area) continue;
        bool known = false;
        for (QDockWidget*& place : places)
            if (tabifiedDockWidgets(place).contains(other)) {
                known = true;
                if (distance(other) < distance(place)) place = other;
            }
        if (!known) places.append(other);
    }
    std::stable_sort(places.begin(), places.end(), [&](const QDockWidget* a, const QDockWidget* b) {
        return distance(a) != distance(b) ? distance(a) < distance(b) : layout()->indexOf(a) < layout()->indexOf(b);
    });
    return places;
}

QDockWidget* Talvex::lonePanelBefore(QDockWidget* dock) const
{
    // Qt splits a place only where it holds one panel: next to a tab group it adds a tab.
    QDockWidget* before = nullptr;
    const int at = layout()->indexOf(dock);
    for (QDockWidget* other : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        const int index = layout()->indexOf(other);
        if (other == dock || !shownDocked(other) || dockWidgetArea(other) != dockWidgetArea(dock) || index > at) continue;
        if (!before || index > layout()->indexOf(before)) before = other;
    }
    return before && tabifiedDockWidgets(before).isEmpty() ? before : nullptr;
}

void Talvex::panelArrived(QDockWidget* dock)
{
    if (!dock || !shownDocked(dock)) return;
    const Qt::DockWidgetArea area = dockWidgetArea(dock);
    const bool ownPlace = shownTabGroup(dock).size() == 1;
    if (!ownPlace) {
        // Back in a tab group: the panel the user asked for is the one in front, unless the
        // group cannot hold it even in the largest window its screen has room for.
        dock->raise();
        if (!holdsItsPanels() && !needFits(roomOnScreen())) floatBesideArea(dock, area);
    } else if (!holdsItsPanels()) {
        const QSize room = roomOnScreen();
        const bool ownPlaceFits = needFits(room);
        QDockWidget* const before = lonePanelBefore(dock);
        const QList<QDockWidget*> places = placesToShareWith(dock);
        // The nearest place whose tab group the area holds at the window's size; else the
        // group that needs the least growth, as long as the window can grow to it on its
        // screen. A group that needs no more room and still does not hold never will.
        QDockWidget* best = nullptr;
        int leastNeed = 0;
        for (QDockWidget* place : places) {
            // Judged as Qt lays the trial group out once every place has its length back.
            tabifyDockWidget(place, dock);
            layout()->activate();
            givePlacesTheirLength(area);
            if (holdsItsPanels()) {
                best = place;
                break;
            }
            const QSize need = layout()->totalMinimumSize();
            const int needed = std::max(need.width() - width(), 0) + std::max(need.height() - height(), 0);
            if (needed == 0 || !needFits(room)) continue;
            if (!best || needed < leastNeed) {
                best = place;
                leastNeed = needed;
            }
        }
        if (best) {
            tabifyDockWidget(best, dock);
            layout()->activate();
            dock->raise();
            givePlacesTheirLength(area);
        } else {
            // Out of the trial tab groups, a place of its own again where it stood: the window
            // grows to hold it there, or Qt docks it there again when the user asks.
            if (!places.isEmpty()) {
                // Out of the last trial group first: beside a panel of that group, Qt would
                // keep it a tab there.
                addDockWidget(area, dock);
                if (before) splitDockWidget(before, dock, Qt::Vertical);
            }
            if (!ownPlaceFits) floatBesideArea(dock, area);
        }
        // A bar Qt took for a trial group and left empty stays in sight over the panels.
        for (QTabBar* bar : findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
            if (bar->isVisible() && bar->count() == 0) bar->hide();
    }
    keepLeastSizeForPanels();
}

void Talvex::floatBesideArea(QDockWidget* dock, Qt::DockWidgetArea area)
{
    // As Qt does with a drop it refuses: the panel floats, whole, over the view beside its
    // area and inside the screen; the window keeps its size.
    dock->setFloating(true);
    // Its size as it floats: the floating title bar is not the docked one.
    const QSize whole = dock->sizeHint().expandedTo(dock->minimumSizeHint()).expandedTo(dock->minimumSize());
    dock->resize(whole);
    // Beside the view as it stands without the panel.
    layout()->activate();
    const QRect view(ui.centralwidget->mapToGlobal(QPoint(0, 0)), ui.centralwidget->size());
    // The floating panel's size with the frame the desktop gives it.
    const QSize outer = dock->frameGeometry().size() - dock->size() + whole;
    const QRect screenRoom = screen() ? screen()->availableGeometry() : QRect();
    const int left = area == Qt::LeftDockWidgetArea ? view.left() : view.right() + 1 - outer.width();
    const QRect wanted(insideOf(screenRoom, QRect(QPoint(left, view.top()), outer)), outer);
    QPoint at = wanted.topLeft();
    const QList<QRect> frames = floatingPanels(this, dock, false), titleBars = floatingPanels(this, dock, true);
    // Nearest to that place, over the view or below it, not back over the area's panels
    // or the window's tool bar: covering no floating panel; where there is no room for
    // that, leaving each one's title bar in sight, there or elsewhere on the screen.
    const QRect besideArea =
        screenRoom & (area == Qt::LeftDockWidgetArea
                          ? QRect(wanted.topLeft(), screenRoom.bottomRight())
                          : QRect(QPoint(screenRoom.left(), wanted.top()), QPoint(wanted.right(), screenRoom.bottom())));
    for (const auto& [room, taken] :
         {std::pair(besideArea, frames), std::pair(besideArea, titleBars), std::pair(screenRoom, titleBars)})
        if (const std::optional<QPoint> free = nearestFreePlace(room, wanted, taken)) {
            at = *free;
            break;
        }
    dock->move(at);
    dock->show();
}

void Talvex::givePlacesTheirLength(Qt::DockWidgetArea area)
{
    // Qt sizes a place by the panel in front when the area is short of room, and keeps that
    // length once there is room again: each place of the area is asked for the least length
    // of its largest panel, and Qt shares out the rest.
    const QList<QDockWidget*> fronts = placesInSight(area);
    QList<int> lengths;
    for (QDockWidget* front : fronts) {
        int length = 0;
        for (const QDockWidget* member : shownTabGroup(front))
            if (const QLayoutItem* item = layoutItemOf(member)) length = std::max(length, item->minimumSize().height());
        lengths.append(length);
    }
    if (!fronts.isEmpty()) resizeDocks(fronts, lengths, Qt::Vertical);
}

void Talvex::keepPanelsWhole()
{
    keepLeastSizeForPanels();
    for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea})
        if (!panelsStandWhole(area)) givePlacesTheirLength(area);
}

void Talvex::keepLeastSizeForPanels()
{
    // An explicit least size overrides the one Qt's layout needs: it has to follow the
    // panels as they stand, or Qt lays them over each other.
    // It never passes the window's screen, and a window that grows keeps inside it. A
    // maximised or full-screen window keeps its size: growing it would take that state away
    // (one whose window manager has not maximised it yet grows when it does).
    QSize least = Ui_MainWindow::kLeastWindowSize.expandedTo(layout()->totalMinimumSize()).boundedTo(roomOnScreen());
    if (isMaximized() || isFullScreen()) least = least.boundedTo(size());
    if (minimumSize() == least) return;
    const bool grows = size() != size().expandedTo(least);
    setMinimumSize(least);
    if (!grows) return;
    // Not framed yet: the window takes its grown size again once it is.
    if (sizeToFitWhenFramed.isValid()) sizeToFitWhenFramed = sizeToFitWhenFramed.expandedTo(least);
    keepInsideScreen();
}

void Talvex::keepInsideScreen()
{
    // A maximised or full-screen window never grows: its least size is bounded by its size.
    if (!screen() || !isVisible()) return;
    // Before the window manager has framed the window, its frame stands where it was placed,
    // and a resize takes that point for the client area's: the frame is placed again.
    if (sizeToFitWhenFramed.isValid()) {
        placeAt(insideOf(screen()->availableGeometry(), QRect(placement, size())));
        return;
    }
    const QPoint at = insideOf(screen()->availableGeometry(), frameGeometry());
    if (at != pos()) move(at);
}
