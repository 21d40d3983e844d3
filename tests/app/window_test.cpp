// The main window as built: geometry, recent files, the view inside it, the layout of
// the central area, the lights of the Light menu, About and full screen.
#include "panels/objects_control.h"
#include "support/queued_dialogs.h"
#include "view/gl_context_guard.h"
#include "view/gl_widget.h"
#include "session_fixture.h"
#include "window_fixture.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <GL/gl.h>

namespace {
// Shows the window and forces one paint at once, so that callers can read GL state. The first
// paint needs the window on the display, hence the wait before it, and the view must have its GL
// context afterwards. It returns void because gtest's ASSERT macros compile only in such
// functions.
void showAndPaint(Talvex& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // repaint() paints before it returns, while update() would only queue a paint.
    window.ui.glWidget->repaint();
    ASSERT_NE(window.ui.glWidget->context(), nullptr);
}
}  // namespace

TEST(MainWindow, FreshWindow)
{
    WindowFixture f;
    Talvex& w = *f.window;
    Ui_MainWindow& ui = f.ui();
    EXPECT_EQ(w.objectName(), "MainWindow");
    EXPECT_EQ(w.pos(), QPoint(50, 50));
    EXPECT_EQ(w.size(), QSize(640, 480));
    EXPECT_EQ(w.minimumSize(), QSize(640, 480));
    EXPECT_EQ(w.lastDir, QDir::currentPath());
    EXPECT_TRUE(w.recentFiles.isEmpty());
    EXPECT_TRUE(w.curFile.isNull());

    EXPECT_FALSE(ui.menuRecentFiles->isEnabled());
    const QList<QAction*> recent = ui.menuRecentFiles->actions();
    // One entry, then the file slots, then the clear action make 12. The size is asserted before
    // the loop because the loop indexes the list.
    ASSERT_EQ(recent.size(), 12);
    for (int i = 0; i < Ui_MainWindow::kRecentFiles; ++i) {
        // Slot i sits at menu index i + 1, after the leading entry. An unused slot carries its own
        // index as text and stays hidden.
        EXPECT_EQ(recent[i + 1], ui.recentFileActs[i]);
        EXPECT_EQ(ui.recentFileActs[i]->text(), QString::number(i));
        EXPECT_FALSE(ui.recentFileActs[i]->isVisible());
    }
    EXPECT_EQ(recent.last(), ui.actionClearRecentFiles);

    EXPECT_EQ(w.centralWidget(), ui.centralwidget);
    EXPECT_EQ(ui.viewwidget->parent(), ui.centralwidget);
    EXPECT_EQ(ui.glWidget->parent(), ui.viewwidget);
    EXPECT_EQ(w.menuBar(), ui.menubar);
    EXPECT_EQ(w.statusBar(), ui.statusbar);
    EXPECT_EQ(w.toolBarArea(ui.toolBar), Qt::TopToolBarArea);
    // panel() gives null for a panel not made yet. Objects exists from the start.
    for (PanelKind kind : {PanelKind::Intersect, PanelKind::Neighbours}) EXPECT_EQ(w.panel(kind), nullptr);
    EXPECT_NE(w.panel(PanelKind::Objects), nullptr);

    GLWidget* view = ui.glWidget;
    EXPECT_EQ(view->nextListId, 1);
    // One model is in the list before any file is loaded, so 1 is the count of an empty view.
    EXPECT_EQ(view->modelList.count(), 1);
    EXPECT_TRUE(view->acceptDrops());
    EXPECT_EQ(view->getMainWindow(), static_cast<MainWindowLink*>(&w));
    EXPECT_EQ(view->light.menu, ui.menuLight);
    showAndPaint(w);
    // Checked only after the paint, when the view has a context.
    EXPECT_FALSE(view->stereoAvailable);
}

TEST(MainWindow, LightMenuSwitchesTheFourPresets)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        WindowFixture f(language);
        showAndPaint(*f.window);
        GLWidget* view = f.ui().glWidget;
        const QList<QAction*> actions = f.ui().menuLight->actions();
        ASSERT_EQ(actions.size(), 4);
        const QStringList names = language ? QStringList{"Монохромный", "Сверху", "Спереди", "Спереди справа"}
                                           : QStringList{"Monochrome", "Front", "Top", "TopRight"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(actions[i]->text(), names[i]);
            EXPECT_EQ(actions[i]->isChecked(), i == 1);
            // Menu row, entry in lights and light number share one index, which the GL_LIGHT
            // checks below rely on.
            EXPECT_EQ(view->light.lights[i].number(), i);
        }
        // The window is the group's Qt parent and so deletes it.
        EXPECT_EQ(view->light.group->parent(), f.window.get());

        // Connected once: taken off and put back.
        EXPECT_TRUE(QObject::disconnect(&view->light, &Light::changedLights, view, &GLWidget::updateGL));
        EXPECT_FALSE(QObject::disconnect(&view->light, &Light::changedLights, view, &GLWidget::updateGL));
        // The rest of the test needs this connection back: without it the trigger below would not
        // reach updateGL.
        QObject::connect(&view->light, &Light::changedLights, view, &GLWidget::updateGL);
        // The view's frame is composed into the window after each paint.
        QSignalSpy composed(view, &QOpenGLWidget::aboutToCompose);
        QSignalSpy changed(&view->light, &Light::changedLights);
        const qsizetype before = composed.count();
        actions[2]->trigger();
        // Switching turns one preset off and another on, yet the signal comes once, before
        // trigger() returns.
        EXPECT_EQ(changed.count(), 1);
        // Qt defers a repaint while the window's previous frame is still on its way.
        EXPECT_TRUE(QTest::qWaitFor([&] { return composed.count() > before; })) << "the view repaints";
        EXPECT_FALSE(actions[1]->isChecked());
        // glIsEnabled answers for the current context, so the view's own must be current here.
        GLContextGuard guard(view);
        ASSERT_TRUE(guard.isCurrent());
        // Row 2 was triggered, so GL_LIGHT2 alone of the four is on, and GL_LIGHT1, the preset
        // checked at the start, has gone off.
        EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
        EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
        EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
        EXPECT_FALSE(glIsEnabled(GL_LIGHT3));
    }
}

TEST(MainWindow, AboutIsBuiltFromFivePiecesAndKeepsTheCommitLineInEnglish)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // Made before the window, so it is in place when About opens and outlives the window.
        QueuedDialogs dialogs;
        WindowFixture f(language);
        f.ui().actionAbout->trigger();
        ASSERT_EQ(dialogs.shown.size(), 1);
        const QueuedDialogs::Shown& about = dialogs.shown[0];
        EXPECT_EQ(about.kind, "about");
        EXPECT_EQ(about.title, language ? QString("О программе Talvex v 1.1.256") : QString("About Talvex v 1.1.256"));
        const QStringList pieces = about.text.split("<br/>");
        ASSERT_EQ(pieces.size(), 5);
        EXPECT_EQ(pieces[0], language ? QString("<b>Talvex</b> - это 3d-визуализатор.")
                                      : QString("The <b>Talvex</b> is 3d viewer."));
        EXPECT_EQ(pieces[1], language ? QString("Текущая версия 1.1.256") : QString("Current version 1.1.256"));
        // The prefixes are compared and not whole lines, since the build time, commit and compiler
        // differ between builds.
        EXPECT_TRUE(pieces[2].startsWith(language ? "Сборка #256, время сборки " : "Build #256, build time "));
        EXPECT_TRUE(pieces[3].startsWith("Commit #"));
        EXPECT_TRUE(pieces[4].startsWith(language ? "Скомпилировано в " : "Compiled in "));
    }
}

TEST(MainWindow, FullScreenOnAndOff)
{
    WindowFixture f;
    Talvex& w = *f.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    f.ui().actionShowFullScreen->trigger();
    EXPECT_TRUE(w.windowState() & Qt::WindowFullScreen);
    f.ui().actionShowFullScreen->trigger();
    EXPECT_FALSE(w.windowState() & Qt::WindowFullScreen);
    // Leaving full screen maximises the window, although it was first shown at its normal size.
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
}

TEST(CentralLayout, TheLiveWindowKeepsItsOwnLayoutAfterQtsLayout)
{
    WindowFixture f;
    Talvex& w = *f.window;
    // With Objects hidden, the two docks of fixed width below are the only ones taking room at the
    // sides.
    f.ui().objectsDock->hide();
    auto* left = new QDockWidget(&w);
    left->setFixedWidth(160);
    auto* right = new QDockWidget(&w);
    right->setFixedWidth(225);
    w.addDockWidget(Qt::LeftDockWidgetArea, left);
    w.addDockWidget(Qt::RightDockWidgetArea, right);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    // Delivers the layout requests still queued, so that Qt's own layout has run before the
    // geometry is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const Ui_MainWindow& ui = f.ui();
    const QRect area = ui.centralwidget->geometry();
    const int separator = separatorExtent(w);
    EXPECT_EQ(area.x(), 160 + separator);
    // 385 is 160 + 225, and each dock has a separator towards the centre. With separators of 5 px
    // and a window 1000 px wide, the area starts at 165 and is 605 wide.
    EXPECT_EQ(area.width(), w.width() - 385 - 2 * separator);
    EXPECT_EQ(area.y(), ui.menubar->height() + ui.toolBar->height());
    EXPECT_EQ(area.height(), w.height() - area.y() - ui.statusbar->height());
    EXPECT_EQ(ui.glWidget->size(), area.size());
    // Relative to the central widget, its parent, so it starts at 0, 0.
    EXPECT_EQ(ui.viewwidget->geometry(), QRect(QPoint(0, 0), area.size()));
}

// In a window too narrow for its tool bar, the bar's extension button ("»") opens the bar
// to more rows and closes it again: the central area follows every change of the bar's
// height, with no strip left above or below the view.
TEST(CentralLayout, TheViewFollowsTheToolBarWhenItsExtensionOpensAndCloses)
{
    Session s;
    s.window().resize(900, 700);
    s.show();
    ASSERT_EQ(s.view().loadModel(TALVEX_EXAMPLES_DIR "/torus.off"), 0);
    QCoreApplication::processEvents();
    Ui_MainWindow& ui = s.ui();
    // The button is Qt's own and has no accessor, so it is found by the object name Qt gives it.
    auto* extension = ui.toolBar->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_TRUE(extension);
    ASSERT_TRUE(extension->isVisible()) << "the tool bar fits the window: no extension to open";
    const int closedHeight = ui.toolBar->height();
    // Odd clicks open the bar and even ones close it. The second round shows that the first left
    // nothing behind.
    for (int click = 1; click <= 4; ++click) {
        SCOPED_TRACE(click);
        QTest::mouseClick(extension, Qt::LeftButton);
        QTest::qWait(500);  // the bar opens and closes animated
        QCoreApplication::processEvents();
        if (click % 2) EXPECT_GT(ui.toolBar->height(), closedHeight);
        else EXPECT_EQ(ui.toolBar->height(), closedHeight);
        // The view is nested in other widgets, so its corner is mapped to window coordinates,
        // those of the tool bar's geometry.
        const QRect area(ui.glWidget->mapTo(&s.window(), QPoint(0, 0)), ui.glWidget->size());
        // QRect::bottom() is the last row inside: a bar at y 20 and 30 high has bottom 49, and the
        // view starts at 50.
        EXPECT_EQ(area.y(), ui.toolBar->geometry().bottom() + 1);
        EXPECT_EQ(area.height(), s.window().height() - area.y() - ui.statusbar->height());
        EXPECT_EQ(area.width(), ui.centralwidget->width());
    }
}
