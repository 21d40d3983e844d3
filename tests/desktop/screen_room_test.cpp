// A laptop's screen of 1366 x 768 under a window manager: the window never grows past it. A
// panel that arrives where its side area cannot hold it as a place of its own is a tab of a
// place there; the panels stand whole.
#include "desktop_support.h"
#include "dock_drag_support.h"

#include <QScreen>

namespace {

class ScreenRoom : public DesktopTest {};

// The window manager has framed the window and, where asked, maximised it.
void waitForFramedWindow(Session& s, bool maximised)
{
    Talvex& w = s.window();
    const QSize full = w.screen()->availableGeometry().size();
    ASSERT_TRUE(waitForFramedWindow(w, [&] { return !maximised || w.frameGeometry().size() == full; }))
        << "the window manager has not framed the window";
    waitForSettledDocks(w);
}

// Every open panel stands in sight, behind a tab in sight, or floats whole inside the screen.
void expectEveryOpenPanelWithinReach(Session& s)
{
    Talvex& w = s.window();
    const QRect screen = w.screen()->availableGeometry();
    for (QDockWidget* dock : w.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!dock->toggleViewAction()->isChecked()) continue;
        SCOPED_TRACE(dock->objectName().toStdString());
        if (dock->isFloating()) {
            EXPECT_TRUE(dock->isVisible());
            EXPECT_TRUE(screen.contains(dock->frameGeometry()))
                << "it floats at " << dock->frameGeometry().x() << "," << dock->frameGeometry().y() << " "
                << dock->frameGeometry().width() << "x" << dock->frameGeometry().height();
            EXPECT_GE(dock->width(), dock->minimumSizeHint().width());
            EXPECT_GE(dock->height(), dock->minimumSizeHint().height());
            expectWholePanel(dock);
            continue;
        }
        EXPECT_TRUE(isShown(dock) || tabBarWith(w, dock)) << "it is docked out of reach";
    }
}

void expectInsideItsScreen(Session& s)
{
    Talvex& w = s.window();
    const QRect screen = w.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w.frameGeometry()))
        << "the window stands at " << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
        << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    const QSize frame = w.frameGeometry().size() - w.size();
    EXPECT_LE(w.minimumWidth() + frame.width(), screen.width());
    EXPECT_LE(w.minimumHeight() + frame.height(), screen.height());
}

// How the window stands before the first file: maximised, or at a size (a width of 0 spans
// the screen, frame included) at its place.
struct Start {
    const char* name;
    bool maximised;
    QSize size;
};

void openFramed(Session& s, const Start& start)
{
    if (start.maximised) s.window().showMaximized();
    s.show();
    ASSERT_NO_FATAL_FAILURE(waitForFramedWindow(s, start.maximised));
    if (start.maximised) return;
    const QSize frame = s.window().frameGeometry().size() - s.window().size();
    const int width = start.size.width() ? start.size.width() : s.window().screen()->availableGeometry().width() - frame.width();
    if (!start.size.width()) s.window().move(s.window().screen()->availableGeometry().topLeft());
    s.window().resize(width, start.size.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.window().size() == QSize(width, start.size.height()); }, 20000));
    waitForSettledDocks(s.window());
}

// The window after the steps: still maximised, or no larger than its screen, and every panel
// whole and within reach.
void expectSoundOnItsScreen(Session& s, const Start& start, const QSize& before)
{
    waitForSettledDocks(s.window());
    EXPECT_EQ(s.window().isMaximized(), start.maximised);
    EXPECT_TRUE(!start.maximised || s.window().size() == before)
        << "the maximised window grew to " << s.window().width() << "x" << s.window().height();
    expectInsideItsScreen(s);
    expectNoOverlappingPanels(s.window());
    expectEveryOpenPanelWithinReach(s);
}

// A tetrahedral ball, a two-zone Tecplot file and a structured grid, then the Cells neighbours
// panel from the Panels menu and function faces, in either order.
void threeFilesThenTwoSteps(Session& s, bool neighboursFirst)
{
    ASSERT_TRUE(s.window().loadFile(s.writeFile("ball.mesh", tetrahedralBall())));
    ASSERT_TRUE(s.window().loadFile(s.writeFile("zones.dat", twoZoneTecplot())));
    ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
    waitForSettledDocks(s.window());
    const auto neighbours = [&] {
        ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, s.window().panel(PanelKind::Neighbours)));
    };
    const auto functionFaces = [&] {
        s.ui().actionViewFacesFunction->trigger();
        waitForSettledDocks(s.window());
    };
    if (neighboursFirst) {
        ASSERT_NO_FATAL_FAILURE(neighbours());
        functionFaces();
    } else {
        functionFaces();
        ASSERT_NO_FATAL_FAILURE(neighbours());
    }
    for (PanelKind kind : {PanelKind::Neighbours, PanelKind::Gradient, PanelKind::ColorSize})
        ASSERT_TRUE(s.window().panel(kind) && s.window().panel(kind)->isVisible());
}

struct Order {
    const char* name;
    bool neighboursFirst;
};

// No panel floats where a place of its area can take it as a tab.
void expectNothingFloats(Session& s)
{
    for (QDockWidget* dock : s.window().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_FALSE(dock->isFloating()) << dock->objectName().toStdString() << " floats";
    }
}

// The three files and two steps in a window nearly as tall as the screen and in a maximised
// one: the left area is full when Cells neighbours and Gradient arrive, and each becomes a
// tab (Cells neighbours of Objects, which is shorter than it can be), every panel whole.
TEST_F(ScreenRoom, PanelsOfAFullAreaAreTabsThereAndTheWindowKeepsItsSize)
{
    for (int language : {0, 1})
        for (const Start& start : {Start{"1366x740 at the top", false, {0, 740}}, Start{"maximised", true, {}}})
            for (const Order& order : {Order{"Cells neighbours first", true}, Order{"function faces first", false}}) {
                SCOPED_TRACE(QString("language %1, %2, %3").arg(language).arg(start.name, order.name).toStdString());
                Session s(language);
                ASSERT_NO_FATAL_FAILURE(openFramed(s, start));
                const QSize size = s.window().size();
                ASSERT_NO_FATAL_FAILURE(threeFilesThenTwoSteps(s, order.neighboursFirst));
                expectSoundOnItsScreen(s, start, size);
                expectNothingFloats(s);
                EXPECT_EQ(s.window().size(), size) << "the window grew";
            }
}

// Every panel of the Panels menu opened over a grid and a mesh with materials in a maximised
// window, and the first steps of a new user in either window: the panels beyond what the
// side areas hold as places of their own are tabs, each whole, and the window keeps its size.
TEST_F(ScreenRoom, AScreenFullOfPanelsHoldsEveryFurtherPanelAsATab)
{
    std::vector<std::pair<std::string, std::function<void(Session&)>>> roads;
    for (const char* file : {"grid.vtk", "materials.mesh"})
        roads.emplace_back(std::string("every panel over ") + file, [file](Session& s) {
            const QByteArray content = QByteArray(file).endsWith(".vtk") ? gridVtk() : materialsMesh();
            ASSERT_TRUE(s.window().loadFile(s.writeFile(file, content)));
            openEveryPanel(s);
        });
    for (const FirstSteps& road : kFirstSteps) roads.emplace_back(road.name, road.steps);
    for (int language : {0, 1})
        for (const Start& start : {Start{"1200x700", false, {1200, 700}}, Start{"maximised", true, {}}})
            for (const auto& [name, steps] : roads) {
                SCOPED_TRACE(QString("language %1, %2, %3").arg(language).arg(start.name, QString::fromStdString(name)).toStdString());
                Session s(language);
                ASSERT_NO_FATAL_FAILURE(openFramed(s, start));
                const QSize size = s.window().size();
                steps(s);
                expectSoundOnItsScreen(s, start, size);
                expectNothingFloats(s);
            }
}

// The window's own screen is the one that counts: on a large second screen the same steps
// leave every panel docked, and the window grows only within that screen.
TEST_F(ScreenRoom, AWindowOnALargerScreenGrowsWithinThatScreen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_GE(screens.size(), 2) << "the display has no second screen";
    QScreen* large = screens.at(1);
    ASSERT_GT(large->availableGeometry().height(), screens.at(0)->availableGeometry().height());
    for (int language : {0, 1})
        for (const Order& order : {Order{"Cells neighbours first", true}, Order{"function faces first", false}}) {
            SCOPED_TRACE(QString("language %1, %2").arg(language).arg(order.name).toStdString());
            Session s(language);
            s.window().setScreen(large);
            s.window().resize(1200, 740);
            s.show();
            ASSERT_EQ(s.window().screen(), large);
            waitForSettledDocks(s.window());
            ASSERT_NO_FATAL_FAILURE(threeFilesThenTwoSteps(s, order.neighboursFirst));
            waitForSettledDocks(s.window());
            expectNothingFloats(s);
            EXPECT_EQ(s.window().screen(), large);
            expectInsideItsScreen(s);
            expectNoOverlappingPanels(s.window());
            expectEveryOpenPanelWithinReach(s);
        }
}

}  // namespace
