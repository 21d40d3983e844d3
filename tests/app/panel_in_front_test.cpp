// A panel the user asks for again, from the Panels menu or by docking it back from floating,
// comes back into its tab group as the panel in front, whether the window made the group or
// the user did with a drop. Nothing else of the group changes.
#include "dock_drag_support.h"

namespace {

// One way for a tab group to come about. The members are returned through a pointer because
// gtest's ASSERT macros need a function that returns void.
struct Group {
    const char* name;
    // The window's size decides whether it tabs the panels by itself or has room to place them
    // apart, so it belongs to the case and is checked again at the end.
    QSize size;
    // Opens the files and makes the group; the panel asked for comes first.
    std::function<void(Session&, QList<QDockWidget*>*)> make;
};

// Back into its group by its Panels menu entry or its float button and a double click.
struct Road {
    const char* name;
    // Takes the panel out of its group, hidden or floating. "back" then undoes exactly this, so
    // the two have to be used as a pair.
    std::function<void(Session&, QDockWidget*)> away;
    std::function<void(Session&, QDockWidget*)> back;
};

// Both lists are sorted by pointer before they are compared, so only membership counts and the
// order of the tabs does not.
void expectGroup(Talvex& window, QDockWidget* dock, const QList<QDockWidget*>& mates)
{
    QList<QDockWidget*> now = visibleMates(window, dock);
    std::sort(now.begin(), now.end());
    QList<QDockWidget*> wanted = mates;
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(now, wanted) << "the tab group of " << dock->objectName().toStdString() << " changed";
}

TEST(PanelInFront, APanelAskedForAgainComesInFrontOfItsTabGroup)
{
    const Group groups[] = {
        {"Primitives, which the window tabbed with Intersection", {800, 480},
         [](Session& s, QList<QDockWidget*>* group) {
             ASSERT_TRUE(s.window().loadFile(TALVEX_EXAMPLES_DIR "/torus.off"));
             waitForSettledDocks(s.window());
             QDockWidget* primitives = s.window().panel(PanelKind::Primitives);
             // A fatal failure inside a helper ends only that helper. The macro ends this function
             // too, so that nothing goes on with a panel that was never shown.
             ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, primitives));
             *group = {primitives, s.window().panel(PanelKind::Intersect)};
             // The group without its first member is what the first member should find as its
             // mates.
             ASSERT_EQ(visibleMates(s.window(), primitives), group->mid(1)) << "the window made no tab group";
         }},
        {"Primitives, which the user dropped onto Intersection", {1560, 940},
         [](Session& s, QList<QDockWidget*>* group) {
             ASSERT_TRUE(s.window().loadFile(TALVEX_EXAMPLES_DIR "/torus.off"));
             waitForSettledDocks(s.window());
             QDockWidget* primitives = s.window().panel(PanelKind::Primitives);
             QDockWidget* intersection = s.window().panel(PanelKind::Intersect);
             ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, primitives));
             // The window must not have tabbed the two by itself, or the group found after the
             // drop would not be the user's doing.
             ASSERT_TRUE(visibleMates(s.window(), primitives).isEmpty());
             // Dropping on the middle of a docked panel makes a tab group, whereas a drop near an
             // edge would split the area. The panel is dragged by its title bar, as a user would
             // do it.
             ASSERT_NO_FATAL_FAILURE(dragTitleBar(s.window(), primitives, intersection->geometry().center()));
             waitForSettledDocks(s.window());
             *group = {primitives, intersection};
             ASSERT_EQ(visibleMates(s.window(), primitives), group->mid(1)) << "the drop made no tab group";
         }},
        {"Cells neighbours, which the user dropped onto Intersection", {1300, 900},
         [](Session& s, QList<QDockWidget*>* group) {
             ASSERT_TRUE(s.window().loadFile(s.writeFile("ball.mesh", tetrahedralBall())));
             waitForSettledDocks(s.window());
             QDockWidget* neighbours = s.window().panel(PanelKind::Neighbours);
             QDockWidget* intersection = s.window().panel(PanelKind::Intersect);
             ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, neighbours));
             ASSERT_NO_FATAL_FAILURE(dragTitleBar(s.window(), neighbours, intersection->geometry().center()));
             waitForSettledDocks(s.window());
             *group = {neighbours, intersection};
             ASSERT_EQ(visibleMates(s.window(), neighbours), group->mid(1)) << "the drop made no tab group";
         }},
    };
    const Road roads[] = {
        {"closed by its close button and shown from the Panels menu",
         [](Session& s, QDockWidget* dock) {
             // The button is found by the object name Qt gives it inside a dock widget's title
             // bar.
             ASSERT_NO_FATAL_FAILURE(clickTitleButton(s.window(), dock, "qt_dockwidget_closebutton"));
             ASSERT_TRUE(dock->isHidden());
         },
         [](Session& s, QDockWidget* dock) { ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, dock)); }},
        {"floated by its float button and docked back by a double click",
         [](Session& s, QDockWidget* dock) {
             ASSERT_NO_FATAL_FAILURE(clickTitleButton(s.window(), dock, "qt_dockwidget_floatbutton"));
             ASSERT_TRUE(dock->isFloating());
         },
         [](Session& s, QDockWidget* dock) {
             ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(s.window(), dock));
             ASSERT_FALSE(dock->isFloating()) << "it floats";
         }},
    };
    // Two languages, three groups and two roads make 12 runs. Each has its own session, so no
    // layout carries over from one run to the next.
    for (int language : {0, 1})
        for (const Group& group : groups)
            for (const Road& road : roads) {
                SCOPED_TRACE(QString("language %1, %2, %3").arg(language).arg(group.name, road.name).toStdString());
                Session s(language);
                // The size is set before the window is shown, so the files are opened and the
                // panels placed at that size from the start.
                s.window().resize(group.size);
                s.show();
                QList<QDockWidget*> members;
                ASSERT_NO_FATAL_FAILURE(group.make(s, &members));
                QDockWidget* asked = members.first();
                // The panel has to be in front first, since the buttons in its title bar cannot be
                // clicked while it is behind another tab.
                ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), asked));
                ASSERT_NO_FATAL_FAILURE(road.away(s, asked));
                // Another panel of the group is in front meanwhile.
                ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), members.at(1)));
                ASSERT_NO_FATAL_FAILURE(road.back(s, asked));
                EXPECT_TRUE(isShown(asked)) << "the panel asked for is behind a tab";
                expectGroup(s.window(), asked, members.mid(1));
                // Bringing a panel back must not make the window grow to fit it.
                EXPECT_EQ(s.window().size(), group.size);
                expectNoOverlappingPanels(s.window());
            }
}

}  // namespace
