// The window as a new user meets it: every panel of the Panels menu open over a grid with
// a vertex function or a mesh with materials, and the panels that a user's first models
// bring, in both languages, at the start size and at larger ones. No two shown panels
// overlap, no two widgets of a panel overlap, every label, button and list entry shows
// its whole text inside its panel, and tab bars show whole tabs, never one alone and
// never over a panel. Crowded areas are tabbed by the window and untabbed once there is
// room; the user's own tabs stay.
#include "window_layout_support.h"

#include <QTabBar>

namespace {

TEST(WindowLayout, EveryPanelIsWholeInBothLanguagesAtEverySize)
{
    for (int language : {0, 1}) {
        for (const QSize size : {QSize(), QSize(1300, 900)}) {
            for (const char* file : {"grid.vtk", "materials.mesh"}) {
                SCOPED_TRACE(QString("language %1, %2x%3, %4")
                                 .arg(language)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(file)
                                 .toStdString());
                Session s(language);
                if (size.isValid()) s.window().resize(size);
                s.show();
                const QByteArray content = QByteArray(file).endsWith(".vtk") ? gridVtk() : materialsMesh();
                ASSERT_TRUE(s.window().loadFile(s.writeFile(file, content)));
                openEveryPanel(s);
                expectNoOverlappingPanels(s.window());
                // A panel behind a tab comes to the front whole.
                for (const PanelRow& row : panelRows()) {
                    QDockWidget* panel = s.window().panel(row.kind);
                    SCOPED_TRACE(panel->objectName().toStdString());
                    panel->raise();
                    waitForSettledDocks(s.window());
                    EXPECT_TRUE(isShown(panel)) << panel->objectName().toStdString();
                    expectNoOverlappingPanels(s.window());
                }
            }
        }
    }
}

// Panels tabbed in a small window stand alone again once a larger window holds them all,
// in the order they were made, and are tabbed again when it shrinks back; with every panel
// open, the panels stay whole whatever the size.
TEST(WindowLayout, TabsMadeForWantOfRoomGoWhenTheRoomComesBack)
{
    for (int language : {0, 1}) {
        for (bool everyPanel : {false, true}) {
            SCOPED_TRACE(
                QString("language %1, %2").arg(language).arg(everyPanel ? "every panel" : "the grid's").toStdString());
            Session s(language);
            s.show();
            ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
            if (everyPanel) openEveryPanel(s);
            const auto tabbed = [&] {
                int count = 0;
                for (QDockWidget* dock : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
                    if (dock->isVisible() && !s.window().tabifiedDockWidgets(dock).isEmpty()) ++count;
                return count;
            };
            const QSize start = s.window().size();
            const int tabbedAtStart = tabbed();
            ASSERT_GT(tabbedAtStart, 0);
            s.window().resize(1300, 900);
            waitForSettledDocks(s.window());
            expectNoOverlappingPanels(s.window());
            if (!everyPanel) {
                EXPECT_EQ(tabbed(), 0);
                // Top to bottom in the order the grid brings them.
                const char* order[] = {"IntersectControl", "IsoControl", "IJKControl", "FunctionControl"};
                for (int d = 1; d < 4; ++d) {
                    const auto* above = s.window().findChild<QDockWidget*>(order[d - 1]);
                    const auto* below = s.window().findChild<QDockWidget*>(order[d]);
                    ASSERT_TRUE(above && below);
                    EXPECT_LT(above->y(), below->y()) << order[d];
                }
            }
            s.window().resize(start);
            waitForSettledDocks(s.window());
            EXPECT_GT(tabbed(), 0);
            expectNoOverlappingPanels(s.window());
        }
    }
}

TEST(WindowLayout, FirstStepsLeaveEveryPanelWholeInBothLanguagesAtEverySize)
{
    for (int language : {0, 1})
        for (const QSize size : {QSize(1200, 750), QSize(1300, 900), QSize(1560, 940)})
            for (const FirstSteps& road : kFirstSteps) {
                SCOPED_TRACE(QString("language %1, %2x%3, %4")
                                 .arg(language)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(road.name)
                                 .toStdString());
                Session s(language);
                s.window().resize(size);
                s.show();
                road.steps(s);
                waitForSettledDocks(s.window());
                expectNoOverlappingPanels(s.window());
            }
}

// Shrunk to the least size it allows, after any first steps, the window lays its view
// between the panels and shows each whole: its least size grows where the open panels,
// tabbed as far as they go, need more than 640 x 480.
TEST(WindowLayout, TheSmallestWindowCoversNoPanel)
{
    for (int language : {0, 1})
        for (const FirstSteps& road : kFirstSteps) {
            SCOPED_TRACE(QString("language %1, %2").arg(language).arg(road.name).toStdString());
            Session s(language);
            s.window().resize(1200, 750);
            s.show();
            road.steps(s);
            waitForSettledDocks(s.window());
            s.window().resize(s.window().minimumSize());
            waitForSettledDocks(s.window());
            EXPECT_EQ(s.window().size(), s.window().minimumSize());
            EXPECT_GE(s.window().width(), 640);
            EXPECT_GE(s.window().height(), 480);
            const QRect view = s.ui().centralwidget->geometry();
            for (QDockWidget* dock : s.window().findChildren<QDockWidget*>())
                if (isShown(dock) && !dock->isFloating()) {
                    EXPECT_FALSE(view.intersects(dock->geometry())) << dock->objectName().toStdString();
                }
            expectNoOverlappingPanels(s.window());
        }
}

// While its plane acts on the view, the Intersection panel stands in front of the panels
// tabbed with it: it comes forward when its mode is switched on and when a drag moves the
// plane.
TEST(WindowLayout, TheIntersectionPanelComesForwardWhileItsPlaneActs)
{
    const std::pair<const char*, std::function<void(Session&, IntersectControl*)>> roads[] = {
        {"mode switched on", [](Session&, IntersectControl* panel) { panel->ui->checkBox_clipping_r->setChecked(true); }},
        {"plane dragged",
         [](Session& s, IntersectControl* panel) {
             panel->ui->checkBox_clipping_r->setChecked(true);
             s.ui().isoDock->raise();
             waitForSettledDocks(s.window());
             ASSERT_FALSE(isShown(panel));
             const QPoint centre = s.view().rect().center();
             pressMoveRelease(s.view(), centre, centre + QPoint(20, 0), Qt::LeftButton);
         }},
    };
    for (const auto& [name, act] : roads) {
        SCOPED_TRACE(name);
        Session s;
        s.window().resize(1300, 900);
        s.show();
        ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
        IntersectControl* panel = s.ui().intersectDock;
        ASSERT_NE(panel, nullptr);
        s.window().tabifyDockWidget(panel, s.ui().isoDock);
        s.ui().isoDock->raise();
        waitForSettledDocks(s.window());
        ASSERT_FALSE(isShown(panel));
        act(s, panel);
        waitForSettledDocks(s.window());
        EXPECT_TRUE(isShown(panel));
        EXPECT_TRUE(s.window().cutPlaneMode());
    }
}

// Two panels the user tabs together by hand stay tabbed when the window grows, whether the
// window had tabbed them further for want of room or had tabbed one of them before, while
// the window's own tabs go.
TEST(WindowLayout, TabsTheUserMadeStayWhenTheWindowGrows)
{
    struct Case {
        const char* name;
        QSize tabbedAt;
        PanelKind first, second;
    };
    const QSize roomy(1560, 940), crowded(1200, 560);
    const Case cases[] = {
        {"tabbed in a roomy window that is then crowded", roomy, PanelKind::IJK, PanelKind::Function},
        {"one taken from the window's tabs in a crowded window", crowded, PanelKind::Objects, PanelKind::IJK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.window().resize(c.tabbedAt);
        s.show();
        ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
        waitForSettledDocks(s.window());
        QDockWidget* first = s.window().panel(c.first);
        QDockWidget* second = s.window().panel(c.second);
        ASSERT_TRUE(first && second);
        ASSERT_FALSE(s.window().tabifiedDockWidgets(first).contains(second));
        // The crowded window has tabbed the second panel with others.
        if (c.tabbedAt == crowded) {
            ASSERT_FALSE(s.window().tabifiedDockWidgets(second).isEmpty());
        }
        // As a drop of one panel on the other does.
        s.window().tabifyDockWidget(first, second);
        waitForSettledDocks(s.window());
        s.window().resize(crowded);
        waitForSettledDocks(s.window());
        // The window has tabbed the pair further, with others.
        if (c.tabbedAt == roomy) {
            ASSERT_GT(s.window().tabifiedDockWidgets(first).size(), 1);
        }
        s.window().resize(roomy);
        waitForSettledDocks(s.window());
        EXPECT_EQ(s.window().tabifiedDockWidgets(first), QList<QDockWidget*>{second});
        for (QDockWidget* dock : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
            if (dock != first && dock != second && dock->isVisible()) {
                EXPECT_TRUE(s.window().tabifiedDockWidgets(dock).isEmpty()) << dock->objectName().toStdString();
            }
        expectNoOverlappingPanels(s.window());
    }
}

}  // namespace

namespace {

// The shown panels of the window's side areas, each with the panels tabbed with it.
QList<QDockWidget*> tabbedWith(Talvex& window, QDockWidget* dock)
{
    QList<QDockWidget*> mates;
    for (QDockWidget* mate : window.tabifiedDockWidgets(dock))
        if (mate->isVisible()) mates.append(mate);
    return mates;
}

// The tab bar that holds a panel's tab, and its titles in order.
QStringList tabTitlesWith(Talvex& window, const QDockWidget* dock)
{
    for (const QTabBar* bar : window.findChildren<QTabBar*>()) {
        QStringList titles;
        for (int t = 0; t < bar->count(); ++t) titles.append(bar->tabText(t));
        if (bar->isVisible() && titles.contains(dock->windowTitle())) return titles;
    }
    return {};
}

// The grid's panels of the right area, in the order they were made.
QList<QDockWidget*> rightPanels(Session& s)
{
    return {s.window().panel(PanelKind::Intersect), s.window().panel(PanelKind::Iso), s.window().panel(PanelKind::IJK),
            s.window().panel(PanelKind::Function)};
}

const QSize kRoomy(1560, 940), kCrowded(1200, 560);

// The window at that size, showing the grid once its panels stand still.
void showGridAt(Session& s, QSize size)
{
    s.window().resize(size);
    s.show();
    ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
    waitForSettledDocks(s.window());
}

TEST(WindowLayout, APanelClosedInTheWindowsTabsStaysClosedWhenTheyComeApart)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showGridAt(s, kCrowded));
    QDockWidget* closed = nullptr;
    for (QDockWidget* dock : rightPanels(s))
        if (!closed && !tabbedWith(s.window(), dock).isEmpty()) closed = dock;
    ASSERT_NE(closed, nullptr) << "the crowded window tabs none of the right area's panels";
    closed->close();
    waitForSettledDocks(s.window());
    s.window().resize(kRoomy);
    waitForSettledDocks(s.window());
    EXPECT_TRUE(closed->isHidden());
    EXPECT_FALSE(closed->toggleViewAction()->isChecked());
    for (QDockWidget* dock : rightPanels(s)) {
        if (dock == closed) continue;
        EXPECT_TRUE(dock->isVisible()) << dock->objectName().toStdString();
        EXPECT_TRUE(tabbedWith(s.window(), dock).isEmpty()) << dock->objectName().toStdString();
    }
    expectNoOverlappingPanels(s.window());
}

TEST(WindowLayout, PanelsComeApartInTheOrderMadeWhicheverTabTheUserRaised)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showGridAt(s, kRoomy));
    // The user's own group: the Functions panel dropped on the IJK panel, which leads the
    // tabs, and shown in front.
    QDockWidget* leader = s.window().panel(PanelKind::IJK);
    QDockWidget* follower = s.window().panel(PanelKind::Function);
    s.window().tabifyDockWidget(leader, follower);
    follower->raise();
    waitForSettledDocks(s.window());
    const QStringList userTabs = tabTitlesWith(s.window(), leader);
    ASSERT_EQ(userTabs.size(), 2);

    s.window().resize(kCrowded);
    waitForSettledDocks(s.window());
    // The earliest-made panel that the window tabbed behind another comes to the front.
    QDockWidget* raised = nullptr;
    for (QDockWidget* dock : rightPanels(s))
        if (!raised && !tabbedWith(s.window(), dock).isEmpty() && !isShown(dock)) raised = dock;
    ASSERT_NE(raised, nullptr) << "the crowded window hides none of the right area's panels behind a tab";
    raised->raise();
    waitForSettledDocks(s.window());
    ASSERT_TRUE(isShown(raised));

    s.window().resize(kRoomy);
    waitForSettledDocks(s.window());
    // Top to bottom in the order made, the user's group in the place of its leader.
    QList<QDockWidget*> order = rightPanels(s);
    order.removeAll(follower);
    const auto top = [&](QDockWidget* dock) { return (dock == leader ? follower : dock)->y(); };
    for (int d = 1; d < order.size(); ++d)
        EXPECT_LT(top(order[d - 1]), top(order[d])) << order[d]->objectName().toStdString();
    EXPECT_EQ(tabbedWith(s.window(), leader), QList<QDockWidget*>{follower});
    EXPECT_EQ(tabTitlesWith(s.window(), leader), userTabs);
    EXPECT_EQ(userTabs.front(), leader->windowTitle());
    EXPECT_TRUE(isShown(follower));
    EXPECT_FALSE(isShown(leader));
    expectNoOverlappingPanels(s.window());
}

// The least length of the shown panels of the right area, with the separators between them.
int rightAreaNeeds(Talvex& window)
{
    const int separator = window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window);
    int needed = -separator;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (dock->isVisible() && window.dockWidgetArea(dock) == Qt::RightDockWidgetArea)
            needed += QWidgetItem(dock).minimumSize().height() + separator;
    return needed;
}

TEST(WindowLayout, PanelsStandApartWithRoomToThePixel)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showGridAt(s, kRoomy));
    const QList<QDockWidget*> right = rightPanels(s);
    for (QDockWidget* dock : right) ASSERT_TRUE(tabbedWith(s.window(), dock).isEmpty());
    // Untabbed, the area's panels span its whole length.
    const int room = right.back()->geometry().bottom() + 1 - right.front()->y();
    const int spare = room - rightAreaNeeds(s.window());
    ASSERT_GT(spare, 0);
    const int exact = kRoomy.height() - spare;
    struct Case {
        int height;
        bool tabbed;
    };
    for (const Case& c : {Case{exact, false}, Case{exact - 1, true}, Case{exact, false}}) {
        SCOPED_TRACE(c.height);
        s.window().resize(kRoomy.width(), c.height);
        waitForSettledDocks(s.window());
        int tabbed = 0;
        for (QDockWidget* dock : right) tabbed += tabbedWith(s.window(), dock).isEmpty() ? 0 : 1;
        EXPECT_EQ(tabbed > 0, c.tabbed);
        expectNoOverlappingPanels(s.window());
    }
}

}  // namespace
