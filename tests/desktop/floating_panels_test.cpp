// Panels the window floats on a laptop's 1366 x 768 screen under a window manager: each
// floats whole, beside its side area and inside the screen, over no panel that already
// floats where the screen has room, and over no floating panel's title bar where it has not.
#include "desktop_support.h"
#include "dock_drag_support.h"

#include <QScreen>

#include <algorithm>

namespace {

class FloatingPanels : public DesktopTest {};

QRect screenRoom(Talvex& w) { return w.screen()->availableGeometry(); }

// The view on the screen.
QRect viewOnScreen(Talvex& w) { return QRect(w.centralWidget()->mapToGlobal(QPoint(0, 0)), w.centralWidget()->size()); }

// A floating panel's title bar: its frame down to its contents.
QRect titleBar(const QDockWidget* dock)
{
    QRect bar = dock->frameGeometry();
    bar.setBottom(dock->geometry().top() + dock->widget()->y() - 1);
    return bar;
}

// A window that the window manager has framed, with a grid open and Cells neighbours shown from
// the Panels menu: Objects and Cells neighbours docked on the left, Intersection, Isosurfaces
// control, Functions and IJK on the right. Maximised, or with its frame where it is given, as a
// user leaves it.
void openGridWindow(Session& s, const QRect& frame = QRect())
{
    Talvex& w = s.window();
    if (frame.isEmpty()) w.showMaximized();
    s.show();
    ASSERT_TRUE(waitForFramedWindow(w, [&] { return !frame.isEmpty() || w.frameGeometry().size() == screenRoom(w).size(); }))
        << "the window manager has not framed the window";
    ASSERT_TRUE(w.loadFile(s.writeFile("grid.vtk", gridVtk())));
    ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, w.panel(PanelKind::Neighbours)));
    if (frame.isEmpty()) return;
    w.resize(frame.size() - (w.frameGeometry().size() - w.size()));
    ASSERT_NO_FATAL_FAILURE(moveFrameAsUser(w, frame.topLeft()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry() == frame; }, 10000))
        << "the window stands at " << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
        << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    waitForSettledDocks(w);
}

// The panel comes from the Panels menu (hidden there first if open) taller than any side area
// of a window on this screen can be, or wider than a window on it holds beside the view, in a
// place of its own or in a tab group: the window, which never grows past its screen, floats
// it, whatever places its area has.
void arriveTooLargeToDock(Session& s, QDockWidget* panel, Qt::Orientation along = Qt::Vertical)
{
    Talvex& w = s.window();
    ASSERT_NE(panel, nullptr);
    if (!panel->isHidden()) chooseFromMenu(s.ui().menuPanels, panel->toggleViewAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isHidden(); }, 10000));
    const QSize room = screenRoom(w).size() - (w.frameGeometry().size() - w.size());
    if (along == Qt::Vertical) {
        // Menus, tool bar and status bar: the window's height beside its side areas.
        const int besideAreas = w.height() - w.centralWidget()->height();
        panel->widget()->setMinimumHeight(room.height() - besideAreas + 1);
        // Objects has a greatest height of its own.
        panel->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        panel->widget()->setMinimumWidth(room.width() - Ui_MainWindow::kLeastViewSize.width() + 1);
    }
    ASSERT_NO_FATAL_FAILURE(chooseFromPanelsMenu(s, panel));
    ASSERT_TRUE(panel->isFloating()) << "the window did not float " << panel->objectName().toStdString();
}

// A floating panel at its own size, the one it asks for and no squeezed docked one, whole and
// inside the screen.
void expectWholeInsideScreen(Talvex& w, QDockWidget* panel)
{
    SCOPED_TRACE(panel->objectName().toStdString());
    ASSERT_TRUE(panel->isFloating() && panel->isVisible());
    EXPECT_EQ(panel->size(), panel->sizeHint().expandedTo(panel->minimumSizeHint()));
    EXPECT_TRUE(screenRoom(w).contains(panel->frameGeometry()))
        << "it floats at " << panel->frameGeometry().x() << "," << panel->frameGeometry().y() << " "
        << panel->frameGeometry().width() << "x" << panel->frameGeometry().height();
    expectWholePanel(panel);
}

// Moves a floating panel's frame to a point of the screen, as a user drags it there.
void moveFloating(QDockWidget* panel, const QPoint& to)
{
    panel->move(to);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->frameGeometry().topLeft() == to; }, 10000))
        << panel->objectName().toStdString() << " stands at " << panel->frameGeometry().x() << ","
        << panel->frameGeometry().y();
}

// Functions floated by its float button, as a user floats it, then moved to a point.
void floatFunctionsTo(Session& s, const QPoint& to)
{
    QDockWidget* functions = s.window().panel(PanelKind::Function);
    ASSERT_TRUE(functions && functions->isVisible());
    ASSERT_NO_FATAL_FAILURE(bringForward(s.window(), functions));
    ASSERT_NO_FATAL_FAILURE(clickTitleButton(s.window(), functions, "qt_dockwidget_floatbutton"));
    ASSERT_TRUE(functions->isFloating());
    ASSERT_NO_FATAL_FAILURE(moveFloating(functions, to));
}

struct Arrival {
    const char* name;
    PanelKind kind;
    Qt::DockWidgetArea area;
};
// Objects asks for more width than its least, which it has docked in an area short of room.
const Arrival kArrivals[] = {{"Objects, of the left area", PanelKind::Objects, Qt::LeftDockWidgetArea},
                             {"Isosurfaces control, of the right area", PanelKind::Iso, Qt::RightDockWidgetArea}};

// A panel of the left area floats at the view's left edge, one of the right area at its right
// edge, from the view's top, as near to that as the screen lets it: in a maximised window, and
// in one that stands partly off the screen on that side.
TEST_F(FloatingPanels, APanelTheWindowFloatsIsWholeBesideItsAreaAndInsideTheScreen)
{
    for (int language : {0, 1})
        for (const Arrival& arrival : kArrivals)
            for (bool partlyOff : {false, true}) {
                SCOPED_TRACE(QString("language %1, %2, %3")
                                 .arg(language)
                                 .arg(arrival.name, partlyOff ? "the window partly off the screen" : "maximised")
                                 .toStdString());
                Session s(language);
                Talvex& w = s.window();
                const bool left = arrival.area == Qt::LeftDockWidgetArea;
                // 350 px past the screen's edge on the panel's side.
                const QRect screenBefore = QGuiApplication::primaryScreen()->availableGeometry();
                const QSize size(1000, 700);
                const int x = left ? screenBefore.left() - 350 : screenBefore.right() + 1 + 350 - size.width();
                const QRect frame = partlyOff ? QRect(QPoint(x, screenBefore.top() + 20), size) : QRect();
                ASSERT_NO_FATAL_FAILURE(openGridWindow(s, frame));
                QDockWidget* panel = w.panel(arrival.kind);
                ASSERT_NO_FATAL_FAILURE(arriveTooLargeToDock(s, panel));
                waitForSettledDocks(w);
                const QRect screen = screenRoom(w), view = viewOnScreen(w), floating = panel->frameGeometry();
                if (partlyOff) {
                    ASSERT_FALSE(screen.contains(left ? view.topLeft() : view.topRight()))
                        << "the view's edge stands on the screen: the case shows nothing";
                }
                expectWholeInsideScreen(w, panel);
                if (left)
                    EXPECT_EQ(floating.left(), std::max(view.left(), screen.left()));
                else
                    EXPECT_EQ(floating.right(), std::min(view.right(), screen.right()));
                EXPECT_EQ(floating.top(), std::min(view.top(), screen.bottom() + 1 - floating.height()));
            }
}

// Functions, floated by the user, stands where the window floats a panel, or over part of
// that place: docked back, the panel floats again next to Functions, over none of it, and
// neither back over its side area nor higher, over the window's tool bar.
TEST_F(FloatingPanels, APanelTheWindowFloatsCoversNoPanelFloatingWhereItWouldGo)
{
    struct Case {
        const char* name;
        Arrival arrival;
        Qt::Orientation tooLarge;
        // Functions' top left from the panel's, in parts of its width towards the view and of
        // its height.
        double across, down;
    };
    const Case cases[] = {
        {"Functions exactly where it would go", kArrivals[0], Qt::Vertical, 0, 0},
        {"Functions exactly where it would go", kArrivals[1], Qt::Vertical, 0, 0},
        {"Functions over part of that place", kArrivals[0], Qt::Vertical, 0.5, 0.3},
        {"Functions over part of that place", kArrivals[1], Qt::Vertical, 0.5, 0.3},
        // Nearer on the area's side: over the area's panels.
        {"Functions a third of its width to the view's side", kArrivals[0], Qt::Vertical, 0.33, 0},
        {"Functions a third of its width to the view's side", kArrivals[1], Qt::Vertical, 0.33, 0},
        // Nearer above it: over the tool bar.
        {"the panel too wide, Functions half its height down", kArrivals[1], Qt::Horizontal, 0, 0.5},
    };
    for (int language : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("language %1, %2, %3").arg(language).arg(c.arrival.name, c.name).toStdString());
            Session s(language);
            Talvex& w = s.window();
            ASSERT_NO_FATAL_FAILURE(openGridWindow(s));
            QDockWidget* panel = w.panel(c.arrival.kind);
            ASSERT_NO_FATAL_FAILURE(arriveTooLargeToDock(s, panel, c.tooLarge));
            const QRect place = panel->frameGeometry();
            const bool left = c.arrival.area == Qt::LeftDockWidgetArea;
            ASSERT_NO_FATAL_FAILURE(floatFunctionsTo(
                s, place.topLeft() + QPoint((left ? 1 : -1) * int(c.across * place.width()), int(c.down * place.height()))));
            QDockWidget* functions = w.panel(PanelKind::Function);
            ASSERT_TRUE(functions->frameGeometry().intersects(place));
            ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(w, panel));
            ASSERT_TRUE(panel->isFloating()) << "the window did not float the panel docked back";
            expectWholeInsideScreen(w, panel);
            const QRect floating = panel->frameGeometry();
            EXPECT_FALSE(floating.intersects(functions->frameGeometry())) << "it covers Functions";
            // The nearest place free of Functions is against it.
            EXPECT_TRUE(floating.adjusted(-1, -1, 1, 1).intersects(functions->frameGeometry()))
                << "it floats at " << floating.x() << "," << floating.y() << ", away from Functions";
            EXPECT_TRUE(left ? floating.left() >= place.left() : floating.right() <= place.right())
                << "it floats at " << floating.x() << ", back over its side area from " << place.x();
            EXPECT_GE(floating.top(), place.top()) << "it floats higher than the view's top";
            EXPECT_TRUE(functions->isVisible() && functions->isFloating());
        }
}

// A row of floating panels across the top of the screen leaves no room for a panel as tall
// as the side area, and Functions floats over the place where it would go: the panel, docked
// back, floats over no title bar of them.
TEST_F(FloatingPanels, WhereTheScreenHasNoRoomLeftEveryFloatingTitleBarStaysInSight)
{
    for (int language : {0, 1})
        for (const Arrival& arrival : kArrivals) {
            SCOPED_TRACE(QString("language %1, %2").arg(language).arg(arrival.name).toStdString());
            Session s(language);
            Talvex& w = s.window();
            ASSERT_NO_FATAL_FAILURE(openGridWindow(s));
            QDockWidget* panel = w.panel(arrival.kind);
            ASSERT_NO_FATAL_FAILURE(arriveTooLargeToDock(s, panel));
            const QRect place = panel->frameGeometry();
            const QRect screen = screenRoom(w);
            // Functions' title bar within that place, a third of the way down.
            ASSERT_NO_FATAL_FAILURE(floatFunctionsTo(s, place.topLeft() + QPoint(0, place.height() / 3)));
            QDockWidget* functions = w.panel(PanelKind::Function);
            ASSERT_TRUE(titleBar(functions).intersects(place));
            // The row: every other panel but Opacity, which ends above the view's top.
            QList<QDockWidget*> row;
            for (const PanelRow& panelRow : panelRows()) {
                if (panelRow.kind == arrival.kind || panelRow.kind == PanelKind::Function || panelRow.kind == PanelKind::Opacity)
                    continue;
                if (!w.panel(panelRow.kind)) w.createPanel(panelRow.kind);
                row.append(w.panel(panelRow.kind));
            }
            waitForSettledDocks(w);
            int x = screen.left();
            for (QDockWidget* dock : row) {
                if (x > screen.right()) break;
                dock->setFloating(true);
                dock->show();
                ASSERT_NO_FATAL_FAILURE(moveFloating(dock, QPoint(std::min(x, screen.right() + 1 - dock->frameGeometry().width()), screen.top())));
                ASSERT_GT(dock->frameGeometry().bottom(), place.top())
                    << dock->objectName().toStdString() << " ends above the place where the panel would go";
                x = dock->frameGeometry().right() + 1;
            }
            ASSERT_GT(x, screen.right()) << "the row does not span the screen";
            waitForSettledDocks(w);
            ASSERT_NO_FATAL_FAILURE(doubleClickTitleBar(w, panel));
            ASSERT_TRUE(panel->isFloating()) << "the window did not float the panel docked back";
            expectWholeInsideScreen(w, panel);
            for (const QDockWidget* other : w.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
                if (other != panel && other->isFloating() && other->isVisible()) {
                    EXPECT_FALSE(panel->frameGeometry().intersects(titleBar(other)))
                        << "it covers the title bar of " << other->objectName().toStdString();
                }
        }
}

}  // namespace
