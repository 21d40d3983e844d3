// The window as a new user meets it: every panel of the Panels menu open over a grid with
// a vertex function or a mesh with materials, and the panels that a user's first models
// bring, in both languages, at the start size and at larger ones. No two shown panels
// overlap, no two widgets of a panel overlap, every label, button and list entry shows
// its whole text inside its panel, and tab bars show their tabs in sight, never one alone
// and never over a panel. Opening files and showing panels keeps the window's size.
#include "dock_drag_support.h"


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

// One file as a user opens it first.
struct FileSet {
    const char* name;
    const char* file;
    std::function<QByteArray()> content;
};

const FileSet kFileSets[] = {
    {"a ball of tetrahedra", "ball.mesh", [] { return tetrahedralBall(); }},
    {"a block and triangles", "zones.dat", [] { return twoZoneTecplot(); }},
    {"a structured grid", "grid.vtk", [] { return gridVtk(); }},
    {"the torus", nullptr, nullptr},
};

QString openFileSet(Session& s, const FileSet& set)
{
    return set.file ? s.writeFile(set.file, set.content()) : QString(TALVEX_EXAMPLES_DIR "/torus.off");
}

// At each size, a file opened and then the panels that wait hidden shown from the Panels
// menu: the window keeps its size, and every panel stands whole with its tabs in sight.
TEST(WindowLayout, OpeningFilesAndShowingPanelsKeepsTheWindowsSizeAndEveryPanelWhole)
{
    for (int language : {0, 1})
        for (const QSize size : {QSize(640, 480), QSize(1200, 750), QSize(1560, 940)})
            for (const FileSet& set : kFileSets) {
                SCOPED_TRACE(QString("language %1, %2x%3, %4")
                                 .arg(language)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(set.name)
                                 .toStdString());
                Session s(language);
                s.window().resize(size);
                s.show();
                ASSERT_TRUE(s.window().loadFile(openFileSet(s, set)));
                waitForSettledDocks(s.window());
                // The smallest window grows only as far as its panels' least sizes force it.
                const auto expectSize = [&] {
                    if (size.width() > 640) {
                        EXPECT_EQ(s.window().size(), size);
                    } else {
                        EXPECT_EQ(s.window().size(), size.expandedTo(s.window().minimumSize()));
                    }
                };
                expectSize();
                expectNoOverlappingPanels(s.window());
                for (QDockWidget* dock : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (!dock->isHidden() || !s.ui().menuPanels->actions().contains(dock->toggleViewAction())) continue;
                    SCOPED_TRACE(dock->objectName().toStdString() + " shown");
                    ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, dock));
                    EXPECT_TRUE(isShown(dock)) << "the panel asked for is not in front";
                    expectSize();
                    expectNoOverlappingPanels(s.window());
                }
            }
}

// Primitives shown from the Panels menu after the torus: in a window whose right area cannot
// hold it beside Intersection, a tab of Intersection's place, in front; in a roomy one, a
// place of its own below it.
TEST(WindowLayout, APanelShownFromThePanelsMenuIsATabOnlyWhereItsAreaIsCrowded)
{
    struct Case {
        QSize size;
        bool tabbed;
    };
    for (int language : {0, 1})
        for (const Case& c : {Case{{800, 480}, true}, Case{{1560, 940}, false}}) {
            SCOPED_TRACE(QString("language %1, %2x%3").arg(language).arg(c.size.width()).arg(c.size.height()).toStdString());
            Session s(language);
            s.window().resize(c.size);
            s.show();
            ASSERT_TRUE(s.window().loadFile(TALVEX_EXAMPLES_DIR "/torus.off"));
            waitForSettledDocks(s.window());
            QDockWidget* intersection = s.window().panel(PanelKind::Intersect);
            QDockWidget* primitives = s.window().panel(PanelKind::Primitives);
            ASSERT_TRUE(intersection && primitives && isShown(intersection));
            ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, primitives));
            EXPECT_EQ(s.window().dockWidgetArea(primitives), Qt::RightDockWidgetArea);
            const QList<QDockWidget*> mates = visibleMates(s.window(), primitives);
            EXPECT_EQ(mates, c.tabbed ? QList<QDockWidget*>{intersection} : QList<QDockWidget*>{});
            EXPECT_TRUE(isShown(primitives));
            if (!c.tabbed) {
                EXPECT_GT(primitives->y(), intersection->geometry().bottom());
            }
            EXPECT_EQ(s.window().size(), c.size);
            expectNoOverlappingPanels(s.window());
        }
}

// Floated by its float button and docked back by a double click on its title bar, a panel
// comes back to its place or into its tab group; no other place changes.
TEST(WindowLayout, APanelFloatedAndDockedBackReturnsToItsPlaceOrTabGroup)
{
    struct Case {
        const char* name;
        PanelKind floated;
        bool grouped;  // tabbed with IJK control first
    };
    const Case cases[] = {{"Isosurfaces control alone", PanelKind::Iso, false},
                          {"Functions in a tab group with IJK control", PanelKind::Function, true}};
    for (int language : {0, 1})
        for (const QSize size : {QSize(1200, 750), QSize(1560, 940)})
            for (const Case& c : cases) {
                SCOPED_TRACE(QString("language %1, %2x%3, %4").arg(language).arg(size.width()).arg(size.height()).arg(c.name).toStdString());
                Session s(language);
                s.window().resize(size);
                s.show();
                ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
                waitForSettledDocks(s.window());
                QDockWidget* dock = s.window().panel(c.floated);
                QDockWidget* ijk = s.window().panel(PanelKind::IJK);
                ASSERT_TRUE(dock && ijk);
                if (c.grouped && !s.window().tabifiedDockWidgets(ijk).contains(dock)) {
                    s.window().tabifyDockWidget(ijk, dock);
                    waitForSettledDocks(s.window());
                }
                ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), dock));
                const QList<QDockWidget*> mates = visibleMates(s.window(), dock);
                // The panels in sight, left to right and top to bottom.
                const auto inSight = [&] {
                    QList<QDockWidget*> shown;
                    for (QDockWidget* other : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
                        if (isShown(other)) shown.append(other);
                    std::sort(shown.begin(), shown.end(), [](QDockWidget* a, QDockWidget* b) {
                        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
                    });
                    return shown;
                };
                const QList<QDockWidget*> order = inSight();
                ASSERT_NO_FATAL_FAILURE(clickTitleButton(s.window(), dock, "qt_dockwidget_floatbutton"));
                ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(s.window(), dock));
                ASSERT_FALSE(dock->isFloating()) << "it floats";
                EXPECT_EQ(s.window().dockWidgetArea(dock), Qt::RightDockWidgetArea);
                EXPECT_EQ(visibleMates(s.window(), dock), mates);
                ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), dock));
                EXPECT_EQ(inSight(), order) << "the places in sight changed";
                EXPECT_EQ(s.window().size(), size);
                expectNoOverlappingPanels(s.window());
            }
}

}  // namespace
