// Panels moved with the mouse as a user moves them, after first steps that crowd the side
// areas: title bars dragged onto the view, onto the other side and onto another panel, the
// float and close buttons and the ways back. Real mouse events go to the window, so Qt's
// own drag runs while the window lays out its areas. After each move no panel the user left
// open is lost, none overlaps another or lies under the view, and every panel the user
// placed stays where it was put, through the later moves and a resize of the window.
#include "dock_drag_support.h"
#include "window_layout_support.h"

#include <QPointer>
#include <QWindow>

#include <cstring>
#include <memory>

namespace {

const FirstSteps& firstSteps(const char* name)
{
    for (const FirstSteps& road : kFirstSteps)
        if (std::strcmp(road.name, name) == 0) return road;
    ADD_FAILURE() << "no first steps named " << name;
    return kFirstSteps[0];
}

const char* const kBallThenZones = "a ball of tetrahedra, then a block and triangles in function faces";
const char* const kTorusThenCut = "a torus, then a grid cut smooth, in colour lines at an exact value";

// The panels a user has open: their entries in the Panels menu are checked.
QList<QPointer<QDockWidget>> openPanels(Talvex& window)
{
    QList<QPointer<QDockWidget>> open;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        if (dock->toggleViewAction()->isChecked()) open.append(dock);
    return open;
}

// Docked and in sight, or a tab behind the panel in sight in its group.
bool dockedInReach(Talvex& window, QDockWidget* dock)
{
    if (dock->isFloating() || !dock->isVisible() || window.dockWidgetArea(dock) == Qt::NoDockWidgetArea) return false;
    if (isShown(dock)) return true;
    const QList<QDockWidget*> mates = window.tabifiedDockWidgets(dock);
    return std::any_of(mates.begin(), mates.end(), [](const QDockWidget* mate) { return isShown(mate); });
}

// No panel the user left open is lost; the docked ones stand apart, whole and off the view.
void expectSoundWindow(Session& s, const QList<QPointer<QDockWidget>>& leftOpen)
{
    for (const QPointer<QDockWidget>& dock : leftOpen) {
        ASSERT_TRUE(dock) << "an open panel was deleted";
        EXPECT_TRUE(dock->toggleViewAction()->isChecked()) << dock->objectName().toStdString() << " was closed";
    }
    for (QDockWidget* dock : openPanels(s.window())) {
        const bool floating = dock->isFloating() && dock->isVisible();
        EXPECT_TRUE(floating || dockedInReach(s.window(), dock))
            << dock->objectName().toStdString() << " is open but out of reach: visible " << dock->isVisible()
            << ", floating " << dock->isFloating() << ", area " << s.window().dockWidgetArea(dock) << ", at "
            << dock->x() << "," << dock->y();
    }
    expectNoOverlappingPanels(s.window());
    const QRect view = s.ui().centralwidget->geometry();
    for (QDockWidget* dock : s.window().findChildren<QDockWidget*>())
        if (isShown(dock) && !dock->isFloating()) {
            EXPECT_FALSE(view.intersects(dock->geometry())) << "the view lies over " << dock->objectName().toStdString();
        }
}

// What a run of moves shares: the session, the panels the user left open.
struct Walk {
    Session& s;
    QList<QPointer<QDockWidget>> open;
    // The larger windows have room for every drop of these moves.
    bool roomy;
    QDockWidget* panel(PanelKind kind) const { return s.window().panel(kind); }
};

// A move of one panel, and the check that it is where the move put it.
struct Move {
    std::string name;
    PanelKind moved;
    std::function<void(Walk&)> make;
    std::function<void(Walk&)> placed;
};

// Where a title bar was released, the frame of the panel then, and whether the window took
// the drop.
struct Drop {
    QPoint at;
    QRect frame;
    bool docked = false;
};

// The panel's title bar dragged to a point of the window and released there. Qt's dock
// layout takes the drop where the area has room for the panel, and leaves it floating where
// it was dropped elsewhere; whichever it did stays so. The largest windows have the room.
Move dragTo(std::string name, PanelKind kind, std::function<void(Walk&, QPoint*)> target,
            std::function<void(Walk&, QDockWidget*)> expectDocked)
{
    auto drop = std::make_shared<Drop>();
    return {std::move(name), kind,
            [=](Walk& w) {
                QDockWidget* dock = w.panel(kind);
                ASSERT_TRUE(dock);
                QPoint to;
                ASSERT_NO_FATAL_FAILURE(target(w, &to));
                ASSERT_NO_FATAL_FAILURE(dragTitleBar(w.s.window(), dock, to));
                waitForSettledDocks(w.s.window());
                dock = w.panel(kind);
                ASSERT_TRUE(dock);
                drop->at = w.s.window().mapToGlobal(to);
                drop->frame = dock->frameGeometry();
                drop->docked = expectDocked && !dock->isFloating();
                if (expectDocked && w.roomy) {
                    EXPECT_TRUE(drop->docked) << "the window did not take the drop";
                }
            },
            [=](Walk& w) {
                QDockWidget* dock = w.panel(kind);
                ASSERT_TRUE(dock);
                if (drop->docked) {
                    EXPECT_FALSE(dock->isFloating()) << "it floats";
                    expectDocked(w, dock);
                    EXPECT_TRUE(dockedInReach(w.s.window(), dock));
                    return;
                }
                EXPECT_TRUE(dock->isFloating() && dock->isVisible()) << "it does not float";
                EXPECT_TRUE(drop->frame.contains(drop->at)) << "it floats away from where it was dropped";
                EXPECT_EQ(dock->frameGeometry(), drop->frame) << "it moved by itself";
            }};
}

Move floatOntoTheView(PanelKind kind)
{
    return dragTo(
        panelRow(kind).shape.className + std::string(" dragged onto the view"), kind,
        [](Walk& w, QPoint* to) { *to = w.s.ui().centralwidget->geometry().center(); }, nullptr);
}

// Points of a docked panel where a drop opens the place before it and the place after it.
QPoint placeBefore(const QDockWidget* dock)
{
    const QRect r = dock->geometry();
    return QPoint(r.center().x(), r.top() + r.height() / 8);
}

QPoint placeAfter(const QDockWidget* dock)
{
    const QRect r = dock->geometry();
    return QPoint(r.center().x(), r.bottom() - r.height() / 8);
}

// Dropped in the upper quarter of a left-area panel: the place before it.
Move dropOnTheLeft(PanelKind kind, PanelKind below)
{
    return dragTo(
        panelRow(kind).shape.className + std::string(" dropped on the left area, above ") +
            panelRow(below).shape.className,
        kind,
        [=](Walk& w, QPoint* to) {
            QDockWidget* target = w.panel(below);
            ASSERT_TRUE(target && isShown(target));
            ASSERT_EQ(w.s.window().dockWidgetArea(target), Qt::LeftDockWidgetArea);
            *to = placeBefore(target);
        },
        [](Walk& w, QDockWidget* dock) { EXPECT_EQ(w.s.window().dockWidgetArea(dock), Qt::LeftDockWidgetArea); });
}

// Dropped on the middle of another panel: a tab of that panel's group.
Move dropOnPanel(PanelKind kind, PanelKind onto)
{
    return dragTo(
        panelRow(kind).shape.className + std::string(" dropped on ") + panelRow(onto).shape.className, kind,
        [=](Walk& w, QPoint* to) {
            QDockWidget* target = w.panel(onto);
            ASSERT_TRUE(target && isShown(target));
            *to = target->geometry().center();
        },
        [=](Walk& w, QDockWidget* dock) {
            EXPECT_TRUE(w.s.window().tabifiedDockWidgets(dock).contains(w.panel(onto))) << "it is no tab of its target";
        });
}

Move floatByItsButton(PanelKind kind)
{
    return {panelRow(kind).shape.className + std::string(" floated by its float button"), kind,
            [=](Walk& w) {
                QDockWidget* dock = w.panel(kind);
                ASSERT_TRUE(dock);
                ASSERT_NO_FATAL_FAILURE(bringForward(w.s.window(), dock));
                ASSERT_NO_FATAL_FAILURE(clickTitleButton(w.s.window(), dock, "qt_dockwidget_floatbutton"));
            },
            [=](Walk& w) {
                QDockWidget* dock = w.panel(kind);
                ASSERT_TRUE(dock);
                EXPECT_TRUE(dock->isFloating() && dock->isVisible()) << "it does not float";
            }};
}

// A double click on the title bar of a floating panel docks it where it was.
Move dockBackByADoubleClick(PanelKind kind, Qt::DockWidgetArea area)
{
    return {panelRow(kind).shape.className + std::string(" docked again by a double click on its title bar"), kind,
            [=](Walk& w) {
                QDockWidget* dock = w.panel(kind);
                ASSERT_TRUE(dock);
                ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(w.s.window(), dock));
            },
            [=](Walk& w) {
                QDockWidget* dock = w.panel(kind);
                ASSERT_TRUE(dock);
                EXPECT_FALSE(dock->isFloating()) << "it floats";
                EXPECT_EQ(w.s.window().dockWidgetArea(dock), area);
                EXPECT_TRUE(dockedInReach(w.s.window(), dock));
            }};
}

Move closeByItsButton(PanelKind kind)
{
    return {panelRow(kind).shape.className + std::string(" closed by its close button"), kind,
            [=](Walk& w) {
                QDockWidget* dock = w.panel(kind);
                ASSERT_TRUE(dock);
                ASSERT_NO_FATAL_FAILURE(bringForward(w.s.window(), dock));
                ASSERT_NO_FATAL_FAILURE(clickTitleButton(w.s.window(), dock, "qt_dockwidget_closebutton"));
                w.open.removeAll(dock);
            },
            [=](Walk& w) {
                QDockWidget* dock = w.panel(kind);
                ASSERT_TRUE(dock);
                EXPECT_TRUE(dock->isHidden());
                EXPECT_FALSE(dock->toggleViewAction()->isChecked());
            }};
}

// Opened again from its entry in the Panels menu, in the area it was closed in.
Move reopenFromThePanelsMenu(PanelKind kind, Qt::DockWidgetArea area)
{
    return {panelRow(kind).shape.className + std::string(" opened again from the Panels menu"), kind,
            [=](Walk& w) {
                QDockWidget* dock = w.panel(kind);
                ASSERT_TRUE(dock);
                dock->toggleViewAction()->trigger();
                waitForSettledDocks(w.s.window());
                w.open.append(dock);
            },
            [=](Walk& w) {
                QDockWidget* dock = w.panel(kind);
                ASSERT_TRUE(dock);
                EXPECT_TRUE(dock->toggleViewAction()->isChecked());
                EXPECT_FALSE(dock->isFloating()) << "it floats";
                EXPECT_EQ(w.s.window().dockWidgetArea(dock), area);
                EXPECT_TRUE(dockedInReach(w.s.window(), dock));
            }};
}

// The shown panels of a side area from top to bottom, each place as the panels it holds.
QList<QList<QDockWidget*>> placesOf(Talvex& window, Qt::DockWidgetArea area)
{
    QList<QDockWidget*> shown;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        if (isShown(dock) && !dock->isFloating() && window.dockWidgetArea(dock) == area) shown.append(dock);
    std::sort(shown.begin(), shown.end(), [](QDockWidget* a, QDockWidget* b) { return a->y() < b->y(); });
    QList<QList<QDockWidget*>> places;
    for (QDockWidget* dock : shown) {
        QList<QDockWidget*> place{dock};
        for (QDockWidget* mate : window.tabifiedDockWidgets(dock))
            if (mate->isVisible()) place.append(mate);
        places.append(place);
    }
    return places;
}

std::string describe(const QList<QList<QDockWidget*>>& places)
{
    std::string text;
    for (const QList<QDockWidget*>& place : places) {
        text += text.empty() ? "" : ", ";
        QStringList names;
        for (QDockWidget* dock : place) names << dock->objectName();
        text += (place.size() > 1 ? "[" + names.join(" | ") + "]" : names.front()).toStdString();
    }
    return text;
}

// Two panels that stood one above the other in the area still do, unless they now share a
// tab group; a tab group holds only panels that were neighbours.
// The panel moved, if any, is left out.
void expectOrderKept(const QList<QList<QDockWidget*>>& before, const QList<QList<QDockWidget*>>& after,
                     const QDockWidget* moved = nullptr)
{
    QList<QDockWidget*> order;  // the panels left, in the order they stood
    for (const QList<QDockWidget*>& place : before)
        for (QDockWidget* dock : place)
            if (dock != moved &&
                std::any_of(after.begin(), after.end(), [dock](const auto& p) { return p.contains(dock); }))
                order.append(dock);
    const auto placeIn = [](const QList<QList<QDockWidget*>>& places, QDockWidget* dock) {
        for (int p = 0; p < places.size(); ++p)
            if (places[p].contains(dock)) return p;
        return -1;
    };
    const std::string text = "before: " + describe(before) + "; after: " + describe(after);
    for (int a = 0; a < order.size(); ++a)
        for (int b = a + 1; b < order.size(); ++b) {
            const int placeA = placeIn(after, order[a]), placeB = placeIn(after, order[b]);
            const bool stoodApart = placeIn(before, order[a]) != placeIn(before, order[b]);
            if (stoodApart && placeA != placeB) {
                EXPECT_LT(placeA, placeB) << order[a]->objectName().toStdString() << " went below "
                                          << order[b]->objectName().toStdString() << "; " << text;
            }
        }
    // The panels of one tab group may part in either order: a tab group after holds no
    // panel of a place that stood between the places its panels came from.
    for (const QList<QDockWidget*>& place : after) {
        int first = int(before.size()), last = -1;
        for (QDockWidget* dock : place) {
            first = std::min(first, placeIn(before, dock));
            last = std::max(last, placeIn(before, dock));
        }
        if (place.contains(moved)) continue;
        for (QDockWidget* dock : order)
            if (!place.contains(dock)) {
                const int at = placeIn(before, dock);
                EXPECT_FALSE(at > first && at < last) << "a tab group of panels that were no neighbours; " << text;
            }
    }
}

// Where every panel moved stands after its last move.
void expectPlaced(Walk& w, const QList<Move>& made)
{
    for (int m = 0; m < made.size(); ++m) {
        const bool movedAgain = std::any_of(made.begin() + m + 1, made.end(),
                                            [&](const Move& later) { return later.moved == made[m].moved; });
        if (movedAgain) continue;
        SCOPED_TRACE("where " + made[m].name + " left it");
        made[m].placed(w);
    }
}

// One window a run of moves starts from; an invalid size is the window's least.
struct Start {
    int language;
    QSize size;
};

const Start kStarts[] = {{0, {1200, 750}}, {0, {1300, 900}}, {0, {1560, 940}}, {0, {}},
                         {1, {1200, 750}}, {1, {1300, 900}}, {1, {1560, 940}}, {1, {}}};

struct Road {
    const char* steps;
    QList<Move> moves;
};

void openAt(Session& s, const char* steps, const Start& start)
{
    s.window().resize(start.size.isValid() ? start.size : s.window().minimumSize());
    s.show();
    ASSERT_NO_FATAL_FAILURE(firstSteps(steps).steps(s));
    waitForSettledDocks(s.window());
    // The steps' panels may raise the least size.
    if (!start.size.isValid()) {
        s.window().resize(s.window().minimumSize());
        waitForSettledDocks(s.window());
    }
}

// The moves one after the other, each checked once the window has settled; then the
// window is resized to another size and back.
void walk(const Road& road, const Start& start)
{
    const QString size =
        start.size.isValid() ? QString("%1x%2").arg(start.size.width()).arg(start.size.height()) : "the least size";
    SCOPED_TRACE(QString("%1; language %2, %3").arg(road.steps).arg(start.language).arg(size).toStdString());
    Session s(start.language);
    ASSERT_NO_FATAL_FAILURE(openAt(s, road.steps, start));
    Walk w{s, openPanels(s.window()), start.size.height() >= 900};
    {
        SCOPED_TRACE("after the first steps");
        ASSERT_NO_FATAL_FAILURE(expectSoundWindow(s, w.open));
    }
    QList<Move> made;
    for (const Move& move : road.moves) {
        SCOPED_TRACE("after " + move.name);
        QList<QList<QList<QDockWidget*>>> before;
        for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea})
            before.append(placesOf(s.window(), area));
        ASSERT_NO_FATAL_FAILURE(move.make(w));
        // The other panels of each area keep their order.
        for (int a = 0; a < 2; ++a)
            expectOrderKept(before[a], placesOf(s.window(), a ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea),
                            w.panel(move.moved));
        made.append(move);
        expectPlaced(w, made);
        ASSERT_NO_FATAL_FAILURE(expectSoundWindow(s, w.open));
    }
    const QSize at = s.window().size();
    for (const QSize to : {at == QSize(1560, 940) ? QSize(1200, 750) : QSize(1560, 940), at}) {
        SCOPED_TRACE(QString("resized to %1x%2").arg(to.width()).arg(to.height()).toStdString());
        s.window().resize(to);
        waitForSettledDocks(s.window());
        expectPlaced(w, made);
        ASSERT_NO_FATAL_FAILURE(expectSoundWindow(s, w.open));
    }
}

// The title bar buttons first, whose ways back leave the panels in their places, then the
// drags.
QList<Move> buttonsThenDrags(const QList<Move>& drags)
{
    return QList<Move>{floatByItsButton(PanelKind::Intersect),
                       dockBackByADoubleClick(PanelKind::Intersect, Qt::RightDockWidgetArea),
                       closeByItsButton(PanelKind::ColorSize),
                       reopenFromThePanelsMenu(PanelKind::ColorSize, Qt::RightDockWidgetArea)} +
           drags;
}

// A panel dragged from the right area to the left one leaves the others of the right area
// in their order.
TEST(DockDrag, TheAreaAPanelLeavesKeepsItsOrder)
{
    struct Case {
        QSize size;
        PanelKind moved;
    };
    const Case cases[] = {{{1300, 900}, PanelKind::ColorSize}, {{1560, 940}, PanelKind::Iso}};
    for (int language : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("language %1, %2x%3, %4")
                             .arg(language)
                             .arg(c.size.width())
                             .arg(c.size.height())
                             .arg(panelRow(c.moved).shape.className)
                             .toStdString());
            Session s(language);
            ASSERT_NO_FATAL_FAILURE(openAt(s, kBallThenZones, {language, c.size}));
            QDockWidget* moved = s.window().panel(c.moved);
            QDockWidget* objects = s.window().panel(PanelKind::Objects);
            ASSERT_TRUE(moved && objects);
            ASSERT_EQ(s.window().dockWidgetArea(moved), Qt::RightDockWidgetArea);
            ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), moved));
            const QList<QList<QDockWidget*>> before = placesOf(s.window(), Qt::RightDockWidgetArea);
            ASSERT_GE(before.size(), 3) << describe(before);
            // Released in the lower part of the Objects panel: the place after it.
            ASSERT_NO_FATAL_FAILURE(dragTitleBar(s.window(), moved, placeAfter(objects)));
            waitForSettledDocks(s.window());
            ASSERT_FALSE(moved->isFloating());
            ASSERT_EQ(s.window().dockWidgetArea(moved), Qt::LeftDockWidgetArea);
            expectOrderKept(before, placesOf(s.window(), Qt::RightDockWidgetArea));
            expectSoundWindow(s, openPanels(s.window()));
        }
}



// A panel that allows the top and bottom areas docks there when dropped just inside the
// view's top or bottom edge, as in any Qt main window.
TEST(DockDrag, APanelDroppedAtTheViewsTopOrBottomEdgeDocksThere)
{
    struct Case {
        const char* name;
        int inside;  // pixels inside the view's edge; below the top edge when positive
        Qt::DockWidgetArea area;
    };
    const Case cases[] = {{"6 px below the top edge", 6, Qt::TopDockWidgetArea},
                          {"11 px below the top edge", 11, Qt::TopDockWidgetArea},
                          {"11 px above the bottom edge", -11, Qt::BottomDockWidgetArea}};
    for (int language : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1, language %2").arg(c.name).arg(language).toStdString());
            Session s(language);
            s.window().resize(1300, 900);
            s.show();
            ASSERT_TRUE(s.window().loadFile(s.writeFile("ball.mesh", tetrahedralBall())));
            waitForSettledDocks(s.window());
            QDockWidget* objects = s.window().panel(PanelKind::Objects);
            const QRect view = s.ui().centralwidget->geometry();
            const int y = c.inside > 0 ? view.top() + c.inside : view.bottom() + c.inside;
            ASSERT_NO_FATAL_FAILURE(dragTitleBar(s.window(), objects, QPoint(view.center().x(), y)));
            waitForSettledDocks(s.window());
            EXPECT_FALSE(objects->isFloating()) << "it floats";
            EXPECT_EQ(s.window().dockWidgetArea(objects), c.area);
            expectSoundWindow(s, openPanels(s.window()));
        }
}

TEST(DockDrag, PanelsMovedAfterABallAndZonesStayWhereTheUserPutThem)
{
    const Road road{kBallThenZones,
                    buttonsThenDrags({floatOntoTheView(PanelKind::Iso), floatOntoTheView(PanelKind::ColorSize),
                                      dropOnTheLeft(PanelKind::Function, PanelKind::Gradient),
                                      dropOnPanel(PanelKind::Intersect, PanelKind::Gradient)})};
    for (const Start& start : kStarts) walk(road, start);
}

TEST(DockDrag, PanelsMovedAfterATorusAndACutStayWhereTheUserPutThem)
{
    const Road road{kTorusThenCut,
                    buttonsThenDrags({floatOntoTheView(PanelKind::ColorSize),
                                      dropOnTheLeft(PanelKind::Function, PanelKind::Gradient),
                                      dropOnPanel(PanelKind::Intersect, PanelKind::Gradient)})};
    for (const Start& start : kStarts) walk(road, start);
}

// The files a user opens one after the other: a tetrahedral MESH file with vertex references,
// a block and triangles, a grid, the torus and the MESH file again. The right area then holds
// Intersection and Functions, and Isosurfaces control and Primitives wait hidden.
void openFiveFiles(Session& s, QSize size)
{
    s.window().resize(size);
    s.show();
    const QString ball = s.writeFile("ball.mesh", tetrahedralBall(true));
    for (const QString& file : {ball, s.writeFile("zones.dat", twoZoneTecplot()), s.writeFile("grid.vtk", gridVtk()),
                                QString(TALVEX_EXAMPLES_DIR "/torus.off"), ball})
        ASSERT_TRUE(s.window().loadFile(file)) << file.toStdString().c_str();
    waitForSettledDocks(s.window());
    for (PanelKind kind : {PanelKind::Intersect, PanelKind::Function, PanelKind::Iso, PanelKind::Primitives}) {
        QDockWidget* dock = s.window().panel(kind);
        ASSERT_TRUE(dock) << panelRow(kind).shape.className;
        ASSERT_EQ(s.window().dockWidgetArea(dock), Qt::RightDockWidgetArea) << dock->objectName().toStdString();
        const bool waits = kind == PanelKind::Iso || kind == PanelKind::Primitives;
        ASSERT_EQ(dock->isHidden(), waits) << dock->objectName().toStdString();
    }
}

void chooseFromPanelsMenu(Session& s, PanelKind kind) { chooseFromPanelsMenu(s, s.window().panel(kind)); }



// What a place of the area needs along it: its longest panel (the side areas' tabs run
// along their outer edge).
int placeNeed(const QList<QDockWidget*>& place)
{
    int need = 0;
    for (QDockWidget* dock : place) need = std::max(need, leastLength(dock));
    return need;
}

// Qt's dock layout refuses a drop between two places where the area cannot hold its panels
// at their least lengths with the dropped one and a separator more; a drop on a title bar
// opens the place before its panel. A refused panel floats where it was let go. A drop on
// the middle of a place makes a tab group where Qt takes it; whatever Qt did, the window
// stays sound.
TEST(DockDrag, ADropIsRefusedWhereTheAreaCannotHoldThePanelAtItsLeastLength)
{
    enum class Where { After, TitleBar, Middle };
    struct Drop {
        const char* name;
        PanelKind moved;
        Where where;
    };
    const Drop drops[] = {
        {"Cells neighbours below the first right place", PanelKind::Neighbours, Where::After},
        {"Cells neighbours on the title bar of the first right place", PanelKind::Neighbours, Where::TitleBar},
        {"Cells neighbours on the middle of the first right place", PanelKind::Neighbours, Where::Middle},
        {"Objects on the middle of the first right place", PanelKind::Objects, Where::Middle},
    };
    int refused = 0, tabbed = 0;
    for (int language : {0, 1})
        for (const QSize size : {QSize(1200, 750), QSize(1560, 940)})
            for (const Drop& d : drops) {
                SCOPED_TRACE(QString("%1; language %2, %3x%4")
                                 .arg(d.name)
                                 .arg(language)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .toStdString());
                Session s(language);
                ASSERT_NO_FATAL_FAILURE(openFiveFiles(s, size));
                for (PanelKind kind : {PanelKind::Iso, PanelKind::Primitives, PanelKind::Neighbours})
                    ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, kind));
                QDockWidget* moved = s.window().panel(d.moved);
                ASSERT_EQ(s.window().dockWidgetArea(moved), Qt::LeftDockWidgetArea);
                const QList<QList<QDockWidget*>> places = placesOf(s.window(), Qt::RightDockWidgetArea);
                ASSERT_GE(places.size(), 2) << describe(places);
                const int separator = separatorExtent(s.window());
                int used = -separator;
                for (const QList<QDockWidget*>& place : places) used += placeNeed(place) + separator;
                const QList<QDockWidget*>& first = places.front();
                const int least = leastLength(moved);
                const int need = used + separator + least;
                const int room = s.ui().centralwidget->height();
                const QRect target = first.front()->geometry();
                const QPoint to = d.where == Where::After      ? placeAfter(first.front())
                                  : d.where == Where::TitleBar ? first.front()->mapTo(&s.window(), titleBarPoint(first.front()))
                                                               : target.center();
                ASSERT_NO_FATAL_FAILURE(dragTitleBar(s.window(), moved, to));
                waitForSettledDocks(s.window());
                const std::string measures = "the area " + std::to_string(room) + " px, needing " +
                                             std::to_string(need) + "; " + describe(places);
                if (d.where == Where::Middle) {
                    if (!moved->isFloating()) {
                        ++tabbed;
                        EXPECT_TRUE(s.window().tabifiedDockWidgets(moved).contains(first.front())) << "it is no tab";
                    }
                } else if (need > room) {
                    ++refused;
                    EXPECT_TRUE(moved->isFloating()) << "the drop was taken: " << measures;
                    EXPECT_TRUE(moved->frameGeometry().contains(s.window().mapToGlobal(to)))
                        << "it floats away from where it was let go";
                } else {
                    EXPECT_FALSE(moved->isFloating()) << "the drop was refused: " << measures;
                    EXPECT_EQ(s.window().dockWidgetArea(moved), Qt::RightDockWidgetArea);
                }
                if (moved->isFloating()) {
                    EXPECT_TRUE(moved->frameGeometry().contains(s.window().mapToGlobal(to)))
                        << "it floats away from where it was let go";
                }
                expectSoundWindow(s, openPanels(s.window()));
            }
    // The starts give both.
    EXPECT_GT(refused, 0);
    EXPECT_GT(tabbed, 0);
}

// The panels of the tab bar that holds a panel's tab, in the order of its tabs.
QList<QDockWidget*> tabsWith(Talvex& window, const QDockWidget* dock)
{
    const QTabBar* bar = tabBarWith(window, dock);
    QList<QDockWidget*> tabs;
    for (int t = 0; bar && t < bar->count(); ++t) tabs.append(reinterpret_cast<QDockWidget*>(bar->tabData(t).value<quintptr>()));
    return tabs;
}

// The places of a side area from top to bottom, each with its open panels in the order
// of its tabs.
QList<QList<QDockWidget*>> areaTabs(Talvex& window, Qt::DockWidgetArea area)
{
    QList<QList<QDockWidget*>> places = placesOf(window, area);
    for (QList<QDockWidget*>& place : places)
        if (place.size() > 1) {
            place = tabsWith(window, place.front());
            place.removeIf([](const QDockWidget* dock) { return dock->isHidden(); });
        }
    return places;
}

// Both side areas: their places, tab groups and tab order, and the panels in front.
struct Arrangement {
    QList<QList<QDockWidget*>> left, right;
    QList<QDockWidget*> inFront;
    bool operator==(const Arrangement& other) const
    {
        return left == other.left && right == other.right && inFront == other.inFront;
    }
};

Arrangement arrangementOf(Talvex& window)
{
    Arrangement now{areaTabs(window, Qt::LeftDockWidgetArea), areaTabs(window, Qt::RightDockWidgetArea), {}};
    for (const auto& places : {now.left, now.right})
        for (const QList<QDockWidget*>& place : places)
            for (QDockWidget* dock : place)
                if (isShown(dock)) now.inFront.append(dock);
    return now;
}

std::string describe(const Arrangement& a) { return "left: " + describe(a.left) + "; right: " + describe(a.right); }

// A panel dropped by its title bar on the middle of Intersection is a tab of it, and the
// other places stay as they were; then resizes in both directions change no place, tab
// group, tab order or panel in front.
TEST(DockDrag, ADropOnAPanelMakesItsTabGroupAndResizesChangeNoPlace)
{
    struct Case {
        int language;
        QSize size;
        PanelKind moved;
    };
    const Case cases[] = {{0, {1560, 940}, PanelKind::Neighbours}, {1, {1300, 900}, PanelKind::Function},
                          {1, {1560, 940}, PanelKind::Neighbours}, {0, {1200, 750}, PanelKind::Function}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("language %1, %2x%3, %4")
                         .arg(c.language)
                         .arg(c.size.width())
                         .arg(c.size.height())
                         .arg(panelRow(c.moved).shape.className)
                         .toStdString());
        Session s(c.language);
        ASSERT_NO_FATAL_FAILURE(openFiveFiles(s, c.size));
        for (PanelKind kind : {PanelKind::Iso, PanelKind::Primitives, PanelKind::Neighbours})
            ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, kind));
        QDockWidget* moved = s.window().panel(c.moved);
        QDockWidget* intersection = s.window().panel(PanelKind::Intersect);
        ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), intersection));
        ASSERT_TRUE(visibleMates(s.window(), moved).isEmpty());
        Arrangement expected = arrangementOf(s.window());
        for (auto* places : {&expected.left, &expected.right}) {
            for (QList<QDockWidget*>& place : *places) place.removeAll(moved);
            places->removeIf([](const QList<QDockWidget*>& place) { return place.isEmpty(); });
        }
        ASSERT_NO_FATAL_FAILURE(dragTitleBar(s.window(), moved, intersection->geometry().center()));
        waitForSettledDocks(s.window());
        ASSERT_FALSE(moved->isFloating()) << "the drop was refused";
        const QList<QDockWidget*> tabs = tabsWith(s.window(), moved);
        ASSERT_TRUE(tabs.contains(intersection)) << describe(placesOf(s.window(), Qt::RightDockWidgetArea));
        // Nothing else moved: the other places and their tab groups are as they were.
        Arrangement after = arrangementOf(s.window());
        for (QList<QDockWidget*>& place : after.right) place.removeAll(moved);
        after.inFront.removeAll(moved);
        for (QDockWidget* dock : {moved, intersection}) {
            expected.inFront.removeAll(dock);
            after.inFront.removeAll(dock);
        }
        EXPECT_EQ(after, expected) << "before: " << describe(expected) << "; after: " << describe(after);
        expectSoundWindow(s, openPanels(s.window()));

        const Arrangement dropped = arrangementOf(s.window());
        for (const QSize size : {QSize(640, 480), QSize(1560, 940), QSize(1200, 750), c.size}) {
            SCOPED_TRACE(QString("at %1x%2").arg(size.width()).arg(size.height()).toStdString());
            s.window().resize(size);
            waitForSettledDocks(s.window());
            const Arrangement now = arrangementOf(s.window());
            EXPECT_EQ(now, dropped) << "after the drop: " << describe(dropped) << "; now: " << describe(now);
            expectSoundWindow(s, openPanels(s.window()));
        }
    }
}

}  // namespace
