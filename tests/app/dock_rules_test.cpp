// What the window keeps of its dock layout as panels arrive and the user floats, docks and
// drags: a panel docked back has the size it had docked, an arriving panel becomes a tab of
// the nearest place whose group the area holds, a panel taller than its tab mate among them,
// with every tab in sight, and the view keeps its least size between the panels. Every window here can
// grow within the display.
#include "dock_drag_support.h"

#include <QLayout>
#include <QScreen>

#include <functional>
#include <map>

namespace {

// Where each docked panel in sight stands, by its name.
std::map<QString, QRect> shownPlaces(Talvex& window)
{
    std::map<QString, QRect> places;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (isShown(dock) && !dock->isFloating()) places[dock->objectName()] = dock->geometry();
    return places;
}

QStringList namesOf(const QList<QDockWidget*>& docks)
{
    QStringList names;
    for (const QDockWidget* dock : docks) names << dock->objectName();
    return names;
}

// The window at a size, shown, with one file opened and its panels settled.
void openAt(Session& s, const QSize& size, const QString& name, const QByteArray& content)
{
    s.window().resize(size);
    s.show();
    ASSERT_TRUE(s.window().loadFile(s.writeFile(name, content)));
    waitForSettledDocks(s.window());
}

void shrinkToLeast(Session& s)
{
    s.window().resize(s.window().minimumSize());
    waitForSettledDocks(s.window());
    ASSERT_EQ(s.window().size(), s.window().minimumSize());
}

// Closed by its close button, as a user closes it.
void closeByItsButton(Session& s, QDockWidget* dock)
{
    ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), dock));
    ASSERT_NO_FATAL_FAILURE(clickTitleButton(s.window(), dock, "qt_dockwidget_closebutton"));
    ASSERT_TRUE(dock->isHidden());
}

// Floating adds the floating frame to a panel's least size, and Qt keeps it when the panel
// docks again: the window gives the panel back its docked least size. Floated and docked
// back in a window at its least size, whose panels fill their area, the panel stands as it
// stood and the window's least size is as it was, with no panel over another.
TEST(DockRules, APanelFloatedAndDockedBackKeepsItsDockedLeastSize)
{
    struct Case {
        const char* name;
        const char* file;
        std::function<QByteArray()> content;
        PanelKind floated;
        bool fromPanelsMenu;
    };
    const Case cases[] = {
        {"Intersection above the other panels of a grid", "grid.vtk", gridVtk, PanelKind::Intersect, false},
        {"Cells neighbours below Objects", "ball.mesh", [] { return tetrahedralBall(); }, PanelKind::Neighbours, true},
    };
    for (int language : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("language %1, %2").arg(language).arg(c.name).toStdString());
            Session s(language);
            ASSERT_NO_FATAL_FAILURE(openAt(s, QSize(1200, 750), c.file, c.content()));
            QDockWidget* dock = s.window().panel(c.floated);
            ASSERT_TRUE(dock);
            if (c.fromPanelsMenu) {
                ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, dock));
            }
            ASSERT_TRUE(visibleMates(s.window(), dock).isEmpty());
            ASSERT_NO_FATAL_FAILURE(shrinkToLeast(s));
            const QSize least = s.window().minimumSize();
            const std::map<QString, QRect> before = shownPlaces(s.window());

            ASSERT_NO_FATAL_FAILURE(clickTitleButton(s.window(), dock, "qt_dockwidget_floatbutton"));
            ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(s.window(), dock));
            ASSERT_FALSE(dock->isFloating()) << "it floats";
            ASSERT_NO_FATAL_FAILURE(shrinkToLeast(s));

            EXPECT_EQ(s.window().minimumSize(), least);
            const std::map<QString, QRect> after = shownPlaces(s.window());
            EXPECT_EQ(after, before);
            expectNoOverlappingPanels(s.window());
        }
}

// Cells neighbours, at least about 320 px long, and Objects, at most 230: Qt gives their tab
// group the larger length, and Objects in front leaves room below it. Shown from the Panels
// menu in a window too short for both as places of their own, Cells neighbours becomes a tab
// of Objects, in front, the window keeps its size, and either panel in front stands whole.
TEST(DockRules, APanelTallerThanItsTabMateIsATabAndTheWindowKeepsItsSize)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(QString("language %1").arg(language).toStdString());
        Session s(language);
        const QSize size(1200, 480);
        ASSERT_NO_FATAL_FAILURE(openAt(s, size, "ball.mesh", tetrahedralBall()));
        QDockWidget* objects = s.window().panel(PanelKind::Objects);
        QDockWidget* neighbours = s.window().panel(PanelKind::Neighbours);
        ASSERT_TRUE(objects && neighbours);
        ASSERT_EQ(s.window().size(), size);
        ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, neighbours));
        ASSERT_GT(leastLength(neighbours), objects->maximumHeight());

        EXPECT_EQ(s.window().dockWidgetArea(neighbours), Qt::LeftDockWidgetArea);
        EXPECT_EQ(namesOf(visibleMates(s.window(), neighbours)), QStringList{objects->objectName()});
        EXPECT_TRUE(isShown(neighbours)) << "it is not in front";
        EXPECT_EQ(s.window().size(), size);
        expectNoOverlappingPanels(s.window());
        const std::map<QString, QRect> withNeighbours = shownPlaces(s.window());

        ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), objects));
        expectNoOverlappingPanels(s.window());
        EXPECT_EQ(objects->y(), withNeighbours.at(neighbours->objectName()).y())
            << "Objects does not stand in the group's place";
        // The places after the group stay where they were.
        std::map<QString, QRect> withObjects = shownPlaces(s.window());
        withObjects.erase(objects->objectName());
        std::map<QString, QRect> others = withNeighbours;
        others.erase(neighbours->objectName());
        EXPECT_EQ(withObjects, others);

        // Primitives arrives in the full right area while Objects stands in front of its
        // group: that group stands whole, and Primitives is a tab of Intersection.
        QDockWidget* primitives = s.window().panel(PanelKind::Primitives);
        ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, primitives));
        EXPECT_EQ(namesOf(visibleMates(s.window(), primitives)),
                  QStringList{s.window().panel(PanelKind::Intersect)->objectName()});
        EXPECT_EQ(s.window().size(), size);
        expectNoOverlappingPanels(s.window());
    }
}

// A tab group is as wide as its widest panel and its tab bar. Primitives, shown from the
// Panels menu as wide as a window on this screen can hold it in a place of its own, but not
// beside a tab bar: no tab group takes it, and it stands alone below Intersection as the
// window grows to it, within the screen.
TEST(DockRules, APanelNoTabGroupCanTakeLeavesTheTrialGroupsForAPlaceOfItsOwn)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(QString("language %1").arg(language).toStdString());
        Session s(language);
        ASSERT_NO_FATAL_FAILURE(openAt(s, QSize(1000, 750), "ball.mesh", tetrahedralBall()));
        Talvex& w = s.window();
        QDockWidget* intersect = w.panel(PanelKind::Intersect);
        QDockWidget* primitives = w.panel(PanelKind::Primitives);
        ASSERT_TRUE(intersect && primitives && primitives->isHidden());
        const int room = w.screen()->availableGeometry().width();
        const int need = w.layout()->totalMinimumSize().width();
        primitives->setMinimumWidth(intersect->width() + room - need - 10);
        ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, primitives));

        EXPECT_FALSE(primitives->isFloating());
        EXPECT_TRUE(visibleMates(w, primitives).isEmpty()) << "it is a tab";
        EXPECT_GT(primitives->y(), intersect->geometry().bottom());
        EXPECT_GT(w.width(), 1000) << "the window did not grow";
        EXPECT_LE(w.width(), room);
        expectNoOverlappingPanels(w);
    }
}

// At the window's least size, every first step leaves each tab of the side areas in sight:
// an arriving panel goes to no tab group whose bar would scroll a tab away.
TEST(DockRules, AtTheLeastSizeEveryTabStaysInSight)
{
    for (int language : {0, 1})
        for (const FirstSteps& road : kFirstSteps) {
            SCOPED_TRACE(QString("language %1, %2").arg(language).arg(road.name).toStdString());
            Session s(language);
            s.window().resize(Ui_MainWindow::kLeastWindowSize);
            s.show();
            ASSERT_NO_FATAL_FAILURE(road.steps(s));
            waitForSettledDocks(s.window());
            for (const QTabBar* bar : s.window().findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
                if (!bar->isVisible() || !s.window().rect().intersects(bar->geometry())) continue;
                for (int t = 0; t < bar->count(); ++t)
                    EXPECT_TRUE(bar->rect().contains(bar->tabRect(t)))
                        << "the tab " << bar->tabText(t).toStdString() << " of a bar of " << bar->count()
                        << " is scrolled away";
            }
            expectNoOverlappingPanels(s.window());
        }
}

// The right area after the block and triangles holds Intersection, Isosurfaces control
// (closed here), IJK control tabbed with Functions, and Zones, taken out of that tab group
// to a place of its own at the end. Primitives waits hidden after Intersection, or is moved
// to the end after Zones. Shown from the Panels menu where the area has no room for it, it
// becomes a tab of the place next to it whose group the area holds, in front, and the window
// keeps its size.
TEST(DockRules, AnArrivingPanelIsATabOfTheNearestPlaceWhoseGroupTheAreaHolds)
{
    struct Case {
        const char* name;
        bool primitivesAtTheEnd;
        PanelKind mate;
    };
    const Case cases[] = {{"Primitives after Intersection", false, PanelKind::Intersect},
                          {"Primitives after Zones", true, PanelKind::Zones}};
    for (int language : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("language %1, %2").arg(language).arg(c.name).toStdString());
            Session s(language);
            ASSERT_NO_FATAL_FAILURE(openAt(s, QSize(1200, 750), "zones.dat", twoZoneTecplot()));
            Talvex& w = s.window();
            QDockWidget* primitives = w.panel(PanelKind::Primitives);
            QDockWidget* zones = w.panel(PanelKind::Zones);
            ASSERT_TRUE(primitives && primitives->isHidden() && zones);
            ASSERT_NO_FATAL_FAILURE(closeByItsButton(s, w.panel(PanelKind::Iso)));
            w.addDockWidget(Qt::RightDockWidgetArea, zones);
            if (c.primitivesAtTheEnd) w.addDockWidget(Qt::RightDockWidgetArea, primitives);
            waitForSettledDocks(w);
            ASSERT_TRUE(primitives->isHidden());
            ASSERT_TRUE(visibleMates(w, zones).isEmpty());
            // Room for what stands, not for Primitives (155 px and more) in a place of its own.
            w.resize(1200, w.minimumHeight() + 40);
            waitForSettledDocks(w);
            const QSize size = w.size();

            ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, primitives));
            EXPECT_EQ(w.dockWidgetArea(primitives), Qt::RightDockWidgetArea);
            EXPECT_EQ(namesOf(visibleMates(w, primitives)), QStringList{w.panel(c.mate)->objectName()});
            EXPECT_TRUE(isShown(primitives)) << "it is not in front";
            EXPECT_EQ(w.size(), size);
            expectNoOverlappingPanels(w);
        }
}

// The view keeps its least size: a separator dragged towards it stops where the view is
// that small, and the window's least size holds it between panels that cannot give way.
TEST(DockRules, TheViewKeepsItsLeastSizeBetweenThePanels)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(QString("language %1").arg(language).toStdString());
        Session s(language);
        ASSERT_NO_FATAL_FAILURE(openAt(s, QSize(1200, 750), "ball.mesh", tetrahedralBall()));
        Talvex& w = s.window();
        const int separator = separatorExtent(w);
        const QSize least = Ui_MainWindow::kLeastViewSize;

        {
            SCOPED_TRACE("the separator beside Objects dragged to the window's right edge");
            QDockWidget* objects = w.panel(PanelKind::Objects);
            const int before = objects->width();
            const QRect place = objects->geometry();
            const QPoint from(place.right() + 1 + separator / 2, place.center().y());
            dragOnWindow(w, from, QPoint(w.width() - 2, from.y()));
            EXPECT_GT(objects->width(), before) << "the drag did not move the separator";
            EXPECT_EQ(s.view().width(), least.width());
            expectViewRoom(s);
            expectNoOverlappingPanels(w);
        }

        // Objects docked at the view's top edge and Cells neighbours at its bottom edge, with
        // nothing beside the view: only the view's own least height stands between them.
        ASSERT_NO_FATAL_FAILURE(closeByItsButton(s, w.panel(PanelKind::Intersect)));
        w.resize(1200, 750);
        waitForSettledDocks(w);
        QDockWidget* objects = w.panel(PanelKind::Objects);
        QDockWidget* neighbours = w.panel(PanelKind::Neighbours);
        ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, neighbours));
        QRect view = s.ui().centralwidget->geometry();
        ASSERT_NO_FATAL_FAILURE(dragTitleBar(w, objects, QPoint(view.center().x(), view.top() + 6)));
        waitForSettledDocks(w);
        view = s.ui().centralwidget->geometry();
        ASSERT_NO_FATAL_FAILURE(dragTitleBar(w, neighbours, QPoint(view.center().x(), view.bottom() - 11)));
        waitForSettledDocks(w);
        ASSERT_EQ(w.dockWidgetArea(objects), Qt::TopDockWidgetArea);
        ASSERT_EQ(w.dockWidgetArea(neighbours), Qt::BottomDockWidgetArea);
        ASSERT_FALSE(objects->isFloating() || neighbours->isFloating());

        {
            SCOPED_TRACE("the window made as small as it goes");
            w.resize(Ui_MainWindow::kLeastWindowSize);
            waitForSettledDocks(w);
            EXPECT_EQ(w.size(), w.minimumSize());
            EXPECT_GT(w.height(), Ui_MainWindow::kLeastWindowSize.height());
            EXPECT_EQ(s.view().height(), least.height());
            expectViewRoom(s);
            expectNoOverlappingPanels(w);
        }
        {
            SCOPED_TRACE("the separator above Cells neighbours dragged to the window's top edge");
            w.resize(1200, 750);
            waitForSettledDocks(w);
            const int before = neighbours->height();
            const QPoint from(s.ui().centralwidget->geometry().center().x(),
                              (s.ui().centralwidget->geometry().bottom() + neighbours->y()) / 2 + 1);
            dragOnWindow(w, from, QPoint(from.x(), 2));
            EXPECT_GT(neighbours->height(), before) << "the drag did not move the separator";
            EXPECT_EQ(s.view().height(), least.height());
            expectViewRoom(s);
            expectNoOverlappingPanels(w);
        }
    }
}

}  // namespace
