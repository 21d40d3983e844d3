// The window's part in the layout of its dock areas. Qt's main-window layout owns it: it
// stacks an area's panels in the order they come, keeps the places and tabs the user makes,
// takes a drop only where the area can hold it, and docks a floated panel back where it was.
// The window decides one thing, once, as a panel arrives in its area: where the area cannot
// hold it as a place of its own, it becomes a tab of the nearest place that can take it.
#include "app/talvex.h"

#include <QDockWidget>
#include <QLayout>
#include <QStatusBar>
#include <QTabBar>

#include <algorithm>
#include <cstdlib>

namespace {
// Open and docked: Qt lays it out, in sight or behind a tab.
bool shownDocked(const QDockWidget* dock) { return !dock->isHidden() && !dock->isFloating(); }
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

void Talvex::panelArrived(QDockWidget* dock)
{
    if (!dock || !shownDocked(dock)) return;
    const Qt::DockWidgetArea area = dockWidgetArea(dock);
    const bool ownPlace = shownTabGroup(dock).size() == 1;
    if (ownPlace && !holdsItsPanels()) {
        // The other places of the area, nearest first: each by its panel nearest to this one
        // in Qt's order of the area.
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
            return distance(a) != distance(b) ? distance(a) < distance(b)
                                               : layout()->indexOf(a) < layout()->indexOf(b);
        });
        // Of the places whose panels can share one with it: the nearest where the area holds
        // the panel; else the one that needs the least room.
        QDockWidget* best = nullptr;
        int bestRank = 0, leastNeed = 0;
        for (QDockWidget* place : places) {
            tabifyDockWidget(place, dock);
            const int rank = holdsItsPanels() ? 2 : 1;
            const QSize need = layout()->totalMinimumSize();
            const int needed = std::max(need.width() - width(), 0) + std::max(need.height() - height(), 0);
            if (!best || rank > bestRank || (rank == 1 && bestRank == 1 && needed < leastNeed)) {
                best = place;
                bestRank = rank;
                leastNeed = needed;
            }
            if (rank == 2) break;
        }
        if (best) {
            tabifyDockWidget(best, dock);
            layout()->activate();
            dock->raise();
            givePlacesTheirLength(area);
        }
        // A bar Qt took for a trial group and left empty stays in sight over the panels.
        for (QTabBar* bar : findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
            if (bar->isVisible() && bar->count() == 0) bar->hide();
    }
    keepLeastSizeForPanels();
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
    const QSize least = Ui_MainWindow::kLeastWindowSize.expandedTo(layout()->totalMinimumSize());
    if (minimumSize() != least) setMinimumSize(least);
}
