// The window's least size within the room of its screen, whatever its docked panels need:
// on a screen smaller than the window's own least size, and as the panels outgrow the
// screen with no panel arriving. The room counts the window manager's frame.
#include "desktop_support.h"
#include "session_fixture.h"
#include "window_layout_support.h"

#include <QLayout>
#include <QScreen>
#include <QSettings>

namespace {

class LeastSize : public DesktopTest {};

std::string rectText(const QRect& r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The window stands wholly on its screen's free area, frame included, and its least size
// leaves room for the frame there.
void expectWholeOnItsScreen(const Talvex& w)
{
    const QRect room = w.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(w.frameGeometry()))
        << "the frame stands at " << rectText(w.frameGeometry()) << " on a free area of " << rectText(room);
    const QSize frame = w.frameGeometry().size() - w.size();
    EXPECT_LE(w.minimumWidth() + frame.width(), room.width());
    EXPECT_LE(w.minimumHeight() + frame.height(), room.height());
}

// Each open panel is docked whole, or floats whole inside the window's screen.
void expectPanelsWholeOnTheScreen(Talvex& w)
{
    expectNoOverlappingPanels(w);
    const QRect room = w.screen()->availableGeometry();
    for (QDockWidget* dock : w.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!dock->isVisible() || !dock->isFloating()) continue;
        SCOPED_TRACE(dock->objectName().toStdString());
        EXPECT_TRUE(room.contains(dock->frameGeometry())) << "it floats at " << rectText(dock->frameGeometry());
        expectWholePanel(dock);
    }
}

void openThreeFiles(Session& s)
{
    ASSERT_TRUE(s.window().loadFile(s.writeFile("ball.mesh", tetrahedralBall())));
    ASSERT_TRUE(s.window().loadFile(s.writeFile("zones.dat", twoZoneTecplot())));
    ASSERT_TRUE(s.window().loadFile(s.writeFile("grid.vtk", gridVtk())));
    waitForSettledDocks(s.window());
}

}  // namespace

// A screen smaller than 640 x 480 (the third of the desktop display): the stored window
// opens on the whole of it, and the panels the window cannot hold there float inside it.
TEST_F(LeastSize, OnAScreenSmallerThanTheWindowsLeastSizeTheWindowTakesTheWholeScreen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_GE(screens.size(), 3) << "the display has no small third screen";
    QScreen* small = screens.at(2);
    ASSERT_LT(small->availableGeometry().height(), Ui_MainWindow::kLeastWindowSize.height());
    for (int language : {0, 1}) {
        SCOPED_TRACE(QString("language %1").arg(language).toStdString());
        Session s(language);
        s.closeWindow();
        {
            QSettings settings(s.configPath(), QSettings::IniFormat);
            settings.setValue("Window/Maximized", false);
        }
        s.openWindow(language);
        s.window().setScreen(small);
        startWindow(s.window(), {"talvex"});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.window()));
        ASSERT_EQ(s.window().screen(), small);
        waitForSettledDocks(s.window());
        EXPECT_EQ(s.window().frameGeometry(), small->availableGeometry());
        ASSERT_NO_FATAL_FAILURE(openThreeFiles(s));
        s.ui().actionViewFacesFunction->trigger();
        waitForSettledDocks(s.window());
        EXPECT_EQ(s.window().frameGeometry(), small->availableGeometry());
        expectWholeOnItsScreen(s.window());
        expectPanelsWholeOnTheScreen(s.window());
    }
}

// Under openbox on the laptop's screen: the docked panels of three files in function faces
// outgrow the screen as one of them grows, with no panel arriving. The window's least size
// stays within the screen's room, and at that size its whole frame, title bar and bottom
// edge, is on the screen.
TEST_F(LeastSize, APanelsNeedBeyondTheScreenLeavesALeastSizeWhoseFrameTheScreenHolds)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(QString("language %1").arg(language).toStdString());
        Session s(language);
        s.show();
        Talvex& w = s.window();
        ASSERT_TRUE(waitForFramedWindow(w, [] { return true; }));
        const QRect room = w.screen()->availableGeometry();
        w.move(room.topLeft());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.pos() == room.topLeft(); }));
        ASSERT_NO_FATAL_FAILURE(openThreeFiles(s));
        s.ui().actionViewFacesFunction->trigger();
        waitForSettledDocks(w);
        ASSERT_LT(w.minimumHeight() + w.frameGeometry().height() - w.height(), room.height())
            << "the panels need the whole screen already";

        // A docked panel grows, as the Color size panel's exact-value row can.
        QDockWidget* intersect = w.panel(PanelKind::Intersect);
        ASSERT_TRUE(intersect && !intersect->isFloating());
        intersect->setMinimumHeight(room.height());
        waitForSettledDocks(w);
        const QSize frame = w.frameGeometry().size() - w.size();
        ASSERT_GT(w.layout()->totalMinimumSize().height() + frame.height(), room.height())
            << "the panels do not outgrow the screen";
        w.resize(0, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == w.minimumSize(); }));
        waitForSettledDocks(w);
        EXPECT_EQ(w.minimumHeight() + frame.height(), room.height());
        expectWholeOnItsScreen(w);
    }
}
