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

QList<QDockWidget*> Talvex::placesInSight(Qt::DockWidgetArea area) const
{
    // A panel behind a tab stands outside the window.
    QList<QDockWidget*> inFront;
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (shownDocked(dock) && dockWidgetArea(dock) == area && rect().intersects(dock->geometry())) inFront.append(dock);
    return inFront;
}

bool Talvex::shareOnePlace(const QList<QDockWidget*>& docks) const
{
    // A tab group's place is as large as its largest least size and no larger than its
    // smallest greatest size: where these cross, Qt lays the larger panel over the next.
    QSize least(0, 0), greatest(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (const QDockWidget* dock : docks) {
        const QLayoutItem* item = layoutItemOf(dock);
        if (!item) continue;
        least = least.expandedTo(item->minimumSize());
        greatest = greatest.boundedTo(item->maximumSize());
    }
    return least.width() <= greatest.width() && least.height() <= greatest.height();
}

bool Talvex::holdsItsPanels() const
{
    // Applied at once: a tab group Qt made and emptied again before its layout was applied
    // keeps its bar in sight.
    layout()->invalidate();
    layout()->activate();
    const QSize need = layout()->totalMinimumSize();
    if (need.width() > width() || need.height() > height()) return false;
    return panelsStandWhole(Qt::LeftDockWidgetArea) && panelsStandWhole(Qt::RightDockWidgetArea);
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
    for (QDockWidget* front : inFront)
        for (const QDockWidget* behind : shownTabGroup(front).mid(1)) {
            const QLayoutItem* item = layoutItemOf(behind);
            if (!item) continue;
            const QSize least = item->minimumSize();
            if (least.width() > front->width() || least.height() > front->height()) return false;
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
    // Qt's order of the area, and only those whose panels can share one place with it.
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
    places.removeIf([this, dock](QDockWidget* place) { return !shareOnePlace(shownTabGroup(place) << dock); });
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
        // Back in a tab group: the panel the user asked for is the one in front.
        dock->raise();
    } else if (!holdsItsPanels()) {
        const QSize room = roomOnScreen();
        const bool ownPlaceFits = needFits(room);
        QDockWidget* const before = lonePanelBefore(dock);
        const QList<QDockWidget*> places = placesToShareWith(dock);
        // Of the places whose panels can share one with it: the nearest where the area holds
        // the panel; else the one that needs the least room, as long as the window can grow to
        // it on its screen.
        QDockWidget* best = nullptr;
        int leastNeed = 0;
        for (QDockWidget* place : places) {
            tabifyDockWidget(place, dock);
            if (holdsItsPanels()) {
                best = place;
                break;
            }
            if (!needFits(room)) continue;
            const QSize need = layout()->totalMinimumSize();
            const int needed = std::max(need.width() - width(), 0) + std::max(need.height() - height(), 0);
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
                if (before)
                    splitDockWidget(before, dock, Qt::Vertical);
                else
                    addDockWidget(area, dock);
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
    const QSize whole = dock->sizeHint().expandedTo(dock->minimumSizeHint()).expandedTo(dock->minimumSize());
    dock->setFloating(true);
    dock->resize(whole);
    const QRect view(ui.centralwidget->mapToGlobal(QPoint(0, 0)), ui.centralwidget->size());
    // The floating panel's size with the frame the desktop gives it.
    const QSize outer = dock->frameGeometry().size() - dock->size() + whole;
    const QRect screenRoom = screen() ? screen()->availableGeometry() : QRect();
    const int left = area == Qt::LeftDockWidgetArea ? view.left() : view.right() + 1 - outer.width();
    QPoint at = insideOf(screenRoom, QRect(QPoint(left, view.top()), outer));
    // Below the panels already floating there, so that none hides another; the last one
    // the screen has room for takes the rest.
    for (bool moved = true; moved;) {
        moved = false;
        for (const QDockWidget* other : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
            if (other != dock && other->isFloating() && other->isVisible() && other->frameGeometry().topLeft() == at) {
                const QPoint below = insideOf(screenRoom, QRect(at + QPoint(0, 2 * dock->fontMetrics().height()), outer));
                moved = moved || below != at;
                at = below;
            }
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
