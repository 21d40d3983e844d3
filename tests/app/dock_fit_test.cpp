// How the window fits the places of a side area to its room: neighbours tabbed when the
// room is short and apart when it is back, the area widened for whole tabs and narrowed
// when they go, the spare length in the last place, the lengths and widths the user
// dragged kept, and a panel that grows refitted at once.
#include "window_layout_support.h"

#include <QTabBar>
#include <QWidgetItem>
#include <QWindow>

#include <algorithm>

namespace {

// The window at that size with the panels of those kinds opened in that order, each in the
// area given or its own; hidden ones are opened from their toggle as a user does.
struct Opened {
    PanelKind kind;
    Qt::DockWidgetArea area = Qt::NoDockWidgetArea;
};

void openPanels(Session& s, std::initializer_list<Opened> panels)
{
    for (const Opened& p : panels) {
        if (!s.window().panel(p.kind)) s.window().createPanel(p.kind);
        QDockWidget* dock = s.window().panel(p.kind);
        ASSERT_NE(dock, nullptr);
        if (p.area != Qt::NoDockWidgetArea) s.window().addDockWidget(p.area, dock);
        if (dock->isHidden()) dock->toggleViewAction()->trigger();
        ASSERT_TRUE(dock->isVisible()) << dock->objectName().toStdString();
    }
    waitForSettledDocks(s.window());
}

void showAt(Session& s, QSize size)
{
    s.window().resize(size);
    s.show();
    waitForSettledDocks(s.window());
}

void resizeTo(Session& s, QSize size)
{
    s.window().resize(size);
    waitForSettledDocks(s.window());
    ASSERT_EQ(s.window().size(), size);
}

// The visible tab bar on the window that holds the panel's tab.
QTabBar* tabBarOf(Talvex& window, const QDockWidget* dock)
{
    for (QTabBar* bar : window.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisible() || !window.rect().intersects(bar->geometry())) continue;
        for (int t = 0; t < bar->count(); ++t)
            if (bar->tabText(t) == dock->windowTitle()) return bar;
    }
    return nullptr;
}

// The width a bar of those titles needs to show every tab whole.
int wholeTabsWidth(const QTabBar* bar)
{
    QTabBar measure;
    measure.setFont(bar->font());
    for (int t = 0; t < bar->count(); ++t) measure.addTab(bar->tabText(t));
    return measure.sizeHint().width();
}

// A drag of the pointer on the window itself, where its separators are.
void dragOnWindow(Talvex& window, QPoint from, QPoint to)
{
    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(handle, from + (to - from) * step / 5);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    waitForSettledDocks(window);
}

const QSize kShort(1200, 480), kTall(1200, 800);

TEST(DockFit, TwoPanelsTooLongForTheirAreaBecomeTabsAndStandApartWithRoom)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showAt(s, kShort));
    ASSERT_NO_FATAL_FAILURE(openPanels(s, {{PanelKind::Gradient}}));
    QDockWidget* objects = s.window().panel(PanelKind::Objects);
    QDockWidget* gradient = s.window().panel(PanelKind::Gradient);
    ASSERT_EQ(s.window().dockWidgetArea(gradient), Qt::LeftDockWidgetArea);
    struct Case {
        QSize size;
        bool tabbed;
    };
    for (const Case& c : {Case{kShort, true}, Case{kTall, false}, Case{kShort, true}}) {
        SCOPED_TRACE(QString("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        ASSERT_NO_FATAL_FAILURE(resizeTo(s, c.size));
        const int room = s.ui().centralRect(&s.window()).height();
        const int both = leastLength(objects) + separatorExtent(s.window()) + leastLength(gradient);
        // Either one fits with a tab bar; both only in the tall window.
        ASSERT_GE(room, std::max(leastLength(objects), leastLength(gradient)) + tabBarHeight());
        ASSERT_EQ(both > room, c.tabbed) << "room " << room << ", both need " << both;
        if (c.tabbed) {
            EXPECT_EQ(visibleMates(s.window(), objects), QList<QDockWidget*>{gradient});
        } else {
            EXPECT_TRUE(visibleMates(s.window(), objects).isEmpty());
            EXPECT_LT(objects->geometry().bottom(), gradient->y());
        }
        expectNoOverlappingPanels(s.window());
    }
}

// The narrowest greatest width of an area's panels, though never below its widest least,
// and its widest wanted width.
int widestArea(const QList<QDockWidget*>& docks)
{
    int narrowest = QWIDGETSIZE_MAX, least = 0;
    for (QDockWidget* dock : docks) {
        narrowest = std::min(narrowest, QWidgetItem(dock).maximumSize().width());
        least = std::max(least, QWidgetItem(dock).minimumSize().width());
    }
    return std::max(narrowest, least);
}

int naturalWidth(const QList<QDockWidget*>& docks)
{
    int natural = 0;
    for (QDockWidget* dock : docks) natural = std::max(natural, QWidgetItem(dock).sizeHint().width());
    return natural;
}

// A short window tabs the right area's panels together: the area widens for whole tabs up
// to a quarter of the window or up to what its panels can grow to, whichever is less, and
// narrows to its panels' own width once the tall window takes the tabs away.
TEST(DockFit, AnAreaWidensForItsTabsWithinAQuarterOfTheWindowAndItsPanels)
{
    struct Case {
        const char* name;
        QSize size;
        std::initializer_list<Opened> panels;
        bool quarterBinds;
    };
    const Case cases[] = {
        {"panels that grow wide, held by a quarter of the window", {800, 480},
         {{PanelKind::Zones}, {PanelKind::Materials}, {PanelKind::Primitives}, {PanelKind::Opacity, Qt::RightDockWidgetArea}},
         true},
        {"a panel of fixed width among them, held by it", {1200, 480},
         {{PanelKind::Function}, {PanelKind::Opacity, Qt::RightDockWidgetArea}, {PanelKind::Zones}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        ASSERT_NO_FATAL_FAILURE(showAt(s, c.size));
        ASSERT_NO_FATAL_FAILURE(openPanels(s, c.panels));
        QList<QDockWidget*> docks;
        for (const Opened& p : c.panels) docks.append(s.window().panel(p.kind));
        ASSERT_EQ(s.window().dockWidgetArea(docks.front()), Qt::RightDockWidgetArea);
        QTabBar* bar = tabBarOf(s.window(), docks.front());
        ASSERT_NE(bar, nullptr) << "the short window tabs none of the area's panels";
        const int natural = naturalWidth(docks), widest = widestArea(docks), quarter = c.size.width() / 4;
        const int tabs = wholeTabsWidth(bar);
        // The case binds the bound it is named for.
        ASSERT_GT(tabs, std::min(quarter, widest));
        ASSERT_GT(std::min(quarter, widest), natural);
        ASSERT_EQ(quarter < widest, c.quarterBinds);
        EXPECT_EQ(bar->width(), std::min(quarter, widest));
        expectNoOverlappingPanels(s.window());

        ASSERT_NO_FATAL_FAILURE(resizeTo(s, {c.size.width(), 950}));
        for (QDockWidget* dock : docks) {
            SCOPED_TRACE(dock->objectName().toStdString());
            EXPECT_TRUE(visibleMates(s.window(), dock).isEmpty());
            EXPECT_EQ(dock->width(), std::min(natural, QWidgetItem(dock).maximumSize().width()));
        }
        expectNoOverlappingPanels(s.window());
    }
}

// The separator between the Objects and Gradient panels, dragged down, and the one between
// the left area and the view, dragged right: each stays where the user left it when a
// panel opens in the area and when the window grows taller or shorter.
TEST(DockFit, WhatTheUserDraggedStaysWhenAPanelOpensAndTheWindowIsResized)
{
    struct Case {
        const char* name;
        std::initializer_list<Opened> before, after;
        bool width;  // else the length of the Objects panel
        int by;
    };
    const Case cases[] = {
        {"the length of a place", {{PanelKind::Zones, Qt::LeftDockWidgetArea}},
         {{PanelKind::Materials, Qt::LeftDockWidgetArea}}, false, 15},
        {"the length of a place over panels of fixed width", {{PanelKind::Gradient}}, {{PanelKind::Stereo3D}}, false, 15},
        {"the width of the area", {}, {{PanelKind::Opacity}}, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        ASSERT_NO_FATAL_FAILURE(showAt(s, kTall));
        ASSERT_NO_FATAL_FAILURE(openPanels(s, c.before));
        QDockWidget* objects = s.window().panel(PanelKind::Objects);
        const auto measure = [&] { return c.width ? objects->width() : objects->height(); };
        const int before = measure();
        const QRect place = objects->geometry();
        const int gap = separatorExtent(s.window()) / 2;
        const QPoint from = c.width ? QPoint(place.right() + 1 + gap, place.center().y())
                                    : QPoint(place.center().x(), place.bottom() + 1 + gap);
        dragOnWindow(s.window(), from, from + (c.width ? QPoint(c.by, 0) : QPoint(0, c.by)));
        const int dragged = measure();
        ASSERT_EQ(dragged, before + c.by) << "the drag did not move the separator";
        ASSERT_NO_FATAL_FAILURE(openPanels(s, c.after));
        EXPECT_EQ(measure(), dragged) << "once a panel opened";
        for (const QSize size : {QSize(1200, 950), QSize(1200, 780), QSize(1000, 800)}) {
            SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
            ASSERT_NO_FATAL_FAILURE(resizeTo(s, size));
            EXPECT_EQ(measure(), dragged);
            expectNoOverlappingPanels(s.window());
        }
    }
}

// Each place of an area but the last keeps its least length once the window grows: the
// spare length all goes to the last, so that no place stands on an empty band.
TEST(DockFit, TheSpareLengthOfAnAreaGoesToItsLastPlace)
{
    struct Case {
        const char* name;
        std::function<void(Session&)> open;
        Qt::DockWidgetArea area;
    };
    const Case cases[] = {
        {"the Objects and Gradient panels",
         [](Session& s) { openPanels(s, {{PanelKind::Gradient}}); }, Qt::LeftDockWidgetArea},
        {"the grid's panels",
         [](Session& s) { ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk()))); },
         Qt::RightDockWidgetArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        ASSERT_NO_FATAL_FAILURE(showAt(s, kTall));
        ASSERT_NO_FATAL_FAILURE(c.open(s));
        ASSERT_NO_FATAL_FAILURE(resizeTo(s, {1300, 950}));
        QList<QDockWidget*> places;
        for (QDockWidget* dock : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
            if (isShown(dock) && s.window().dockWidgetArea(dock) == c.area) places.append(dock);
        std::sort(places.begin(), places.end(), [](QDockWidget* a, QDockWidget* b) { return a->y() < b->y(); });
        ASSERT_GE(places.size(), 2);
        for (QDockWidget* dock : places.mid(0, places.size() - 1)) {
            SCOPED_TRACE(dock->objectName().toStdString());
            const QList<QDockWidget*> mates = visibleMates(s.window(), dock);
            int least = leastLength(dock);
            for (QDockWidget* mate : mates) least = std::max(least, leastLength(mate));
            const int bar = mates.isEmpty() ? 0 : tabBarHeight();
            EXPECT_EQ(dock->height() + bar, least + bar);
        }
        const QRect room = s.ui().centralRect(&s.window());
        QDockWidget* last = places.back();
        const int lastBar = visibleMates(s.window(), last).isEmpty() ? 0 : tabBarHeight();
        EXPECT_EQ(last->geometry().bottom() + lastBar, room.bottom()) << last->objectName().toStdString();
        expectNoOverlappingPanels(s.window());
    }
}

// A row shown in a panel makes it longer than its place: the window fits the area again
// with no other event, here by tabbing a neighbour.
TEST(DockFit, APanelThatGrowsRefitsItsAreaAtOnce)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showAt(s, {1200, 500}));
    ASSERT_NO_FATAL_FAILURE(openPanels(s, {{PanelKind::ColorSize}, {PanelKind::Point}, {PanelKind::Iso}}));
    ColorSizeControl* colours = s.ui().colorSizeDock.get();
    ASSERT_NE(colours, nullptr);
    for (QDockWidget* dock : {s.window().panel(PanelKind::Point), s.window().panel(PanelKind::Iso)})
        ASSERT_TRUE(visibleMates(s.window(), dock).isEmpty()) << dock->objectName().toStdString();
    const int leastBefore = leastLength(colours);
    colours->ui.checkBox_exact->click();
    ASSERT_TRUE(colours->ui.lineEdit_exact->isVisible());
    waitForSettledDocks(s.window());
    ASSERT_GT(leastLength(colours), leastBefore);
    EXPECT_GE(colours->height(), leastLength(colours));
    expectNoOverlappingPanels(s.window());
}

// Two panels the user set side by side in the left area, as a drop beside a panel sets
// them, stay so through a resize to short and back.
TEST(DockFit, PanelsSideBySideStaySo)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showAt(s, kTall));
    ASSERT_NO_FATAL_FAILURE(openPanels(s, {{PanelKind::Zones, Qt::LeftDockWidgetArea}}));
    QDockWidget* objects = s.window().panel(PanelKind::Objects);
    QDockWidget* zones = s.window().panel(PanelKind::Zones);
    s.window().splitDockWidget(objects, zones, Qt::Horizontal);
    waitForSettledDocks(s.window());
    const auto sideBySide = [&] {
        EXPECT_TRUE(visibleMates(s.window(), objects).isEmpty());
        EXPECT_EQ(s.window().dockWidgetArea(zones), Qt::LeftDockWidgetArea);
        EXPECT_EQ(objects->y(), zones->y());
        EXPECT_LT(objects->geometry().right(), zones->x());
    };
    ASSERT_NO_FATAL_FAILURE(sideBySide());
    for (const QSize size : {kShort, kTall}) {
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        ASSERT_NO_FATAL_FAILURE(resizeTo(s, size));
        sideBySide();
    }
}

// Panels in the bottom area stand along the window's whole width: ones that fit the window,
// though not the view between the side areas, stay apart.
TEST(DockFit, BottomPanelsHaveTheWindowsWidth)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showAt(s, {900, 800}));
    ASSERT_NO_FATAL_FAILURE(openPanels(s, {{PanelKind::Intersect},
                                           {PanelKind::Zones, Qt::BottomDockWidgetArea},
                                           {PanelKind::Materials, Qt::BottomDockWidgetArea},
                                           {PanelKind::Primitives, Qt::BottomDockWidgetArea},
                                           {PanelKind::Neighbours, Qt::BottomDockWidgetArea}}));
    QList<QDockWidget*> bottom;
    int need = 0;
    for (PanelKind kind : {PanelKind::Zones, PanelKind::Materials, PanelKind::Primitives, PanelKind::Neighbours}) {
        bottom.append(s.window().panel(kind));
        need += QWidgetItem(bottom.back()).minimumSize().width() + (need ? separatorExtent(s.window()) : 0);
    }
    ASSERT_GT(need, s.ui().centralwidget->width()) << "the bottom panels fit the view";
    ASSERT_LT(need, s.window().width());
    for (QDockWidget* dock : bottom) {
        SCOPED_TRACE(dock->objectName().toStdString());
        EXPECT_EQ(s.window().dockWidgetArea(dock), Qt::BottomDockWidgetArea);
        EXPECT_TRUE(visibleMates(s.window(), dock).isEmpty());
    }
    expectNoOverlappingPanels(s.window());
}

// The window resized while a mouse button is held is arranged once the button is let go,
// with no other event.
TEST(DockFit, AResizeWhileThePointerIsHeldIsArrangedOnItsRelease)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showAt(s, {1300, 900}));
    ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
    waitForSettledDocks(s.window());
    QDockWidget* intersect = s.window().panel(PanelKind::Intersect);
    ASSERT_TRUE(intersect && visibleMates(s.window(), intersect).isEmpty());
    QWindow* handle = s.window().windowHandle();
    const QPoint inView = s.view().mapTo(&s.window(), s.view().rect().center());
    QTest::mousePress(handle, Qt::LeftButton, {}, inView);
    s.window().resize(1300, 560);
    for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
    EXPECT_TRUE(s.window().arrangementPending());
    EXPECT_TRUE(visibleMates(s.window(), intersect).isEmpty()) << "arranged while the pointer was held";
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inView);
    // Only what the release brought: the events it posted and the timers it started at
    // once; no waiting.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    EXPECT_FALSE(s.window().arrangementPending()) << "the arrangement still waits after the release";
    const auto tabbed = [&] {
        for (QDockWidget* dock : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
            if (dock->isVisible() && !visibleMates(s.window(), dock).isEmpty()) return true;
        return false;
    };
    EXPECT_TRUE(tabbed()) << "the short window tabs none of its panels once the pointer lets go";
    expectNoOverlappingPanels(s.window());
    waitForSettledDocks(s.window());
    EXPECT_TRUE(tabbed());
    expectNoOverlappingPanels(s.window());
}

// The panels a grid brings into a short window are tabs as they are made, before the event
// loop runs again: the arrangement reads where they stand only after Qt's layout has placed
// them, where a panel just made still stands at its first place on the window.
TEST(DockFit, PanelsMadeInAShortAreaAreTabsBeforeTheEventLoopRunsAgain)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(QString("language %1").arg(language).toStdString());
        Session s(language);
        ASSERT_NO_FATAL_FAILURE(showAt(s, {1200, 560}));
        ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
        QDockWidget* intersect = s.window().panel(PanelKind::Intersect);
        ASSERT_TRUE(intersect);
        EXPECT_FALSE(visibleMates(s.window(), intersect).isEmpty()) << "the short area's new panels are not tabbed";
        // The panels' own forms lay out their rows later; the panels stand apart now.
        expectDocksApart(s.window());
        waitForSettledDocks(s.window());
        expectNoOverlappingPanels(s.window());
    }
}

// The view fills the central area with at least its least size, inside the window and
// under no panel.
void expectViewRoom(Session& s)
{
    const QRect view(s.view().mapTo(&s.window(), QPoint(0, 0)), s.view().size());
    EXPECT_EQ(view, s.ui().centralRect(&s.window()));
    EXPECT_TRUE(s.window().rect().contains(view)) << "the view stands off the window";
    EXPECT_GE(view.width(), Ui_MainWindow::kLeastViewSize.width()) << "the view is " << view.width() << " wide";
    EXPECT_GE(view.height(), Ui_MainWindow::kLeastViewSize.height()) << "the view is " << view.height() << " high";
    for (QDockWidget* dock : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (isShown(dock) && !dock->isFloating()) {
            EXPECT_FALSE(view.intersects(dock->geometry()))
                << "the view lies under " << dock->objectName().toStdString() << " of width " << dock->width();
        }
    expectNoOverlappingPanels(s.window());
}

// The central widget moves without changing its size when one side area widens by as much
// as the other narrows: the view goes with it and stands under no panel.
TEST(DockFit, TheViewFollowsTheCentralWidgetWhenItMovesWithoutChangingSize)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showAt(s, kTall));
    ASSERT_NO_FATAL_FAILURE(openPanels(s, {{PanelKind::Opacity, Qt::RightDockWidgetArea}}));
    QDockWidget* objects = s.window().panel(PanelKind::Objects);
    QDockWidget* opacity = s.window().panel(PanelKind::Opacity);
    s.window().resizeDocks({opacity}, {opacity->width() + 60}, Qt::Horizontal);
    waitForSettledDocks(s.window());
    const QRect before = s.ui().centralwidget->geometry();
    s.window().resizeDocks({objects, opacity}, {objects->width() + 40, opacity->width() - 40}, Qt::Horizontal);
    waitForSettledDocks(s.window());
    const QRect central = s.ui().centralwidget->geometry();
    ASSERT_EQ(central.size(), before.size()) << "the central widget changed its size";
    ASSERT_EQ(central.left(), before.left() + 40) << "the central widget did not move";
    expectViewRoom(s);
}

// At its least size, the window holds a tabbed left area and a bottom panel: no tab bar
// covers a panel.
TEST(DockFit, TheLeastSizeCountsTheTabBarOfATabbedSideArea)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showAt(s, kShort));
    ASSERT_NO_FATAL_FAILURE(openPanels(s, {{PanelKind::Gradient}, {PanelKind::Zones, Qt::BottomDockWidgetArea}}));
    ASSERT_NO_FATAL_FAILURE(resizeTo(s, s.window().minimumSize()));
    waitForSettledDocks(s.window());
    ASSERT_NO_FATAL_FAILURE(resizeTo(s, s.window().minimumSize()));
    QDockWidget* objects = s.window().panel(PanelKind::Objects);
    EXPECT_FALSE(visibleMates(s.window(), objects).isEmpty()) << "the left area is not tabbed";
    EXPECT_EQ(s.window().dockWidgetArea(s.window().panel(PanelKind::Zones)), Qt::BottomDockWidgetArea);
    expectNoOverlappingPanels(s.window());
}

// The last panel of the left area has a fixed height: the panel above it takes the spare
// length, and the places stand one on the next to the bottom of the area.
TEST(DockFit, TheSpareLengthGoesToTheLastPlaceThatCanTakeIt)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showAt(s, kTall));
    ASSERT_NO_FATAL_FAILURE(openPanels(s, {{PanelKind::Gradient}, {PanelKind::Opacity, Qt::LeftDockWidgetArea}}));
    ASSERT_NO_FATAL_FAILURE(resizeTo(s, {1200, 950}));
    QDockWidget* objects = s.window().panel(PanelKind::Objects);
    QDockWidget* gradient = s.window().panel(PanelKind::Gradient);
    QDockWidget* opacity = s.window().panel(PanelKind::Opacity);
    ASSERT_EQ(QWidgetItem(opacity).minimumSize().height(), QWidgetItem(opacity).maximumSize().height());
    EXPECT_EQ(objects->height(), leastLength(objects));
    EXPECT_GT(gradient->height(), leastLength(gradient));
    // At most a separator between two places: Qt lays none after a panel of fixed width.
    for (const auto& [upper, lower] : {std::pair(objects, gradient), std::pair(gradient, opacity)}) {
        const int gap = lower->y() - upper->geometry().bottom() - 1;
        EXPECT_GE(gap, 0) << upper->objectName().toStdString() << " overlaps " << lower->objectName().toStdString();
        EXPECT_LE(gap, separatorExtent(s.window()))
            << "an empty band below " << upper->objectName().toStdString();
    }
    EXPECT_EQ(opacity->geometry().bottom(), s.ui().centralRect(&s.window()).bottom());
    expectNoOverlappingPanels(s.window());
}

// A separator the user dragged keeps its place after the window tabbed that place for want
// of room and parted it again.
TEST(DockFit, ADraggedLengthStaysThroughTabsAndBack)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showAt(s, kTall));
    ASSERT_NO_FATAL_FAILURE(openPanels(s, {{PanelKind::Gradient}}));
    QDockWidget* objects = s.window().panel(PanelKind::Objects);
    const int before = objects->height();
    const QRect place = objects->geometry();
    const QPoint from(place.center().x(), place.bottom() + 1 + separatorExtent(s.window()) / 2);
    dragOnWindow(s.window(), from, from + QPoint(0, 15));
    ASSERT_EQ(objects->height(), before + 15) << "the drag did not move the separator";
    ASSERT_NO_FATAL_FAILURE(resizeTo(s, kShort));
    ASSERT_FALSE(visibleMates(s.window(), objects).isEmpty()) << "the short window does not tab Objects";
    ASSERT_NO_FATAL_FAILURE(resizeTo(s, kTall));
    ASSERT_TRUE(visibleMates(s.window(), objects).isEmpty());
    EXPECT_EQ(objects->height(), before + 15);
    expectNoOverlappingPanels(s.window());
}

// Opens the files by File > Open, as a user does.
void openByMenu(Session& s, const QStringList& files)
{
    for (const QString& file : files) {
        s.dialogs.openChoices << QStringList{file};
        s.ui().actionOpen->trigger();
    }
    waitForSettledDocks(s.window());
}

// A ball of tetrahedra, then a block and triangles and a grid from File > Open; the user
// widens the left area by its separator and makes the window small and large again. The
// dragged width gives way before the view does, and comes back wherever the room allows,
// a wider window of the same height included.
TEST(DockFit, ADraggedWidthGivesWayToTheViewAndComesBackWithRoom)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(QString("language %1").arg(language).toStdString());
        Session s(language);
        ASSERT_NO_FATAL_FAILURE(showAt(s, {1300, 900}));
        ASSERT_TRUE(s.window().loadFile(s.writeFile("ball.mesh", tetrahedralBall())));
        ASSERT_NO_FATAL_FAILURE(
            openByMenu(s, {s.writeFile("zones.dat", twoZoneTecplot()), s.writeFile("grid.vtk", gridVtk())}));
        ASSERT_NO_FATAL_FAILURE(resizeTo(s, {1600, 1000}));
        QDockWidget* objects = s.window().panel(PanelKind::Objects);
        const int before = objects->width();
        const QRect place = objects->geometry();
        const QPoint from(place.right() + 1 + separatorExtent(s.window()) / 2, place.center().y());
        dragOnWindow(s.window(), from, from + QPoint(160, 0));
        const int dragged = objects->width();
        ASSERT_EQ(dragged, before + 160) << "the drag did not move the separator";
        struct Step {
            QSize size;
            bool room;  // for the dragged width beside the view
        };
        for (const Step& step : {Step{{1200, 750}, true}, Step{{640, 480}, false}, Step{{1200, 750}, true},
                                 Step{{640, 480}, false}, Step{{1600, 480}, true}, Step{{1600, 1000}, true}}) {
            SCOPED_TRACE(QString("%1x%2").arg(step.size.width()).arg(step.size.height()).toStdString());
            s.window().resize(step.size);
            waitForSettledDocks(s.window());
            ASSERT_EQ(s.window().size(), step.size.expandedTo(s.window().minimumSize()));
            expectViewRoom(s);
            if (step.room) {
                EXPECT_EQ(objects->width(), dragged);
            } else {
                EXPECT_LT(objects->width(), dragged);
            }
        }
    }
}

// Objects in the top area and Zones in the bottom one leave the view only the height
// between them, which no panel can give: the window's least size holds the view.
TEST(DockFit, TheLeastSizeHoldsTheViewBetweenPanelsThatCannotGiveWay)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(QString("language %1").arg(language).toStdString());
        Session s(language);
        ASSERT_NO_FATAL_FAILURE(showAt(s, kTall));
        ASSERT_NO_FATAL_FAILURE(
            openPanels(s, {{PanelKind::Objects, Qt::TopDockWidgetArea}, {PanelKind::Zones, Qt::BottomDockWidgetArea}}));
        s.window().resize(Ui_MainWindow::kLeastWindowSize);
        waitForSettledDocks(s.window());
        ASSERT_NO_FATAL_FAILURE(resizeTo(s, s.window().minimumSize()));
        EXPECT_EQ(s.window().dockWidgetArea(s.window().panel(PanelKind::Objects)), Qt::TopDockWidgetArea);
        EXPECT_EQ(s.window().dockWidgetArea(s.window().panel(PanelKind::Zones)), Qt::BottomDockWidgetArea);
        expectViewRoom(s);
    }
}

}  // namespace
