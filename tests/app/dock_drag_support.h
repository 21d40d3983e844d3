#pragma once
// Panels moved through the window with the mouse as a user moves them: a click on a tab,
// a press on a title bar and a drag in steps, so that Qt's own dock drag runs.
#include "window_layout_support.h"

#include <QWindow>

inline QAbstractButton* titleButton(QDockWidget* dock, const char* name)
{
    return dock->findChild<QAbstractButton*>(name, Qt::FindDirectChildrenOnly);
}

// A point of the panel's own title bar beside its title, docked or floating.
inline QPoint titleBarPoint(QDockWidget* dock)
{
    const QAbstractButton* button = titleButton(dock, "qt_dockwidget_floatbutton");
    return QPoint(12, button && button->isVisible() ? button->geometry().center().y() : 8);
}

// A click on one of the panel's title bar buttons ("qt_dockwidget_floatbutton",
// "qt_dockwidget_closebutton"), as a user clicks it; the window settles after it.
inline void clickTitleButton(Talvex& window, QDockWidget* dock, const char* name)
{
    QAbstractButton* button = titleButton(dock, name);
    ASSERT_TRUE(button && button->isVisible()) << name << " of " << dock->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    waitForSettledDocks(window);
}

// A double click on the title bar of a floating panel, which docks it where it was.
inline void doubleClickTitleBar(Talvex& window, QDockWidget* dock)
{
    ASSERT_TRUE(dock->isFloating() && dock->windowHandle()) << dock->objectName().toStdString() << " does not float";
    QTest::mouseDClick(dock->windowHandle(), Qt::LeftButton, {}, titleBarPoint(dock));
    waitForSettledDocks(window);
}

// The shown tab bar of the window's dock areas that holds a panel's tab, with the tab's
// index; null when the panel has none.
inline QTabBar* tabBarWith(Talvex& window, const QDockWidget* dock, int* index = nullptr)
{
    for (QTabBar* bar : window.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        for (int t = 0; t < bar->count(); ++t)
            if (bar->isVisible() && bar->tabData(t).value<quintptr>() == quintptr(dock)) {
                if (index) *index = t;
                return bar;
            }
    return nullptr;
}

// A click through the window at a point of a widget, as the pointer gives it: the window
// finds the widget under the point and gives it the focus its policy asks for.
inline void clickThroughWindow(Talvex& window, QWidget* target, QPoint inTarget)
{
    const QPoint at = target->mapTo(&window, inTarget);
    const QWidget* under = window.childAt(at);
    EXPECT_TRUE(under && (under == target || target->isAncestorOf(under)))
        << nameOf(target).toStdString() << " at " << at.x() << "," << at.y() << " lies under "
        << (under ? nameOf(under).toStdString() : "nothing");
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
}

// A click through the window on the tab of a panel, where the tab stands now; false when
// the panel has no tab in sight.
inline bool clickTab(Talvex& window, QDockWidget* dock)
{
    int t = 0;
    QTabBar* bar = tabBarWith(window, dock, &t);
    if (!bar) return false;
    clickThroughWindow(window, bar, bar->tabRect(t).center());
    return true;
}

// A panel behind another is brought forward with a click on its tab.
inline void bringForward(Talvex& window, QDockWidget* dock)
{
    // The tabs stand where the last arrangement put them.
    waitForSettledDocks(window);
    if (isShown(dock)) return;
    clickTab(window, dock);
    waitForSettledDocks(window);
    ASSERT_TRUE(isShown(dock)) << dock->objectName().toStdString() << " does not come forward";
}

// Chooses a hidden panel's entry of the Panels menu, as a user does; it is shown then.
inline void chooseFromPanelsMenu(Session& s, QDockWidget* dock)
{
    ASSERT_TRUE(dock && dock->isHidden());
    chooseFromMenu(s.ui().menuPanels, dock->toggleViewAction());
    waitForSettledDocks(s.window());
    ASSERT_TRUE(dock->isVisible()) << "the Panels menu did not show " << dock->objectName().toStdString();
}

// Presses on the panel's title bar and moves the pointer in steps past the drag distance
// over the view, then on to the point of the window, rests there and releases.
inline void dragTitleBar(Talvex& window, QDockWidget* dock, QPoint to)
{
    ASSERT_NO_FATAL_FAILURE(bringForward(window, dock));
    const QPoint from = dock->mapTo(&window, titleBarPoint(dock));
    const QWidget* pressed = window.childAt(from);
    ASSERT_EQ(pressed, dock) << "the title bar of " << dock->objectName().toStdString() << " at " << from.x() << ","
                             << from.y() << " lies under "
                             << (pressed ? pressed->metaObject()->className() + (" " + nameOf(pressed)).toStdString()
                                         : "nothing");
    QWindow* handle = window.windowHandle();
    const QPoint view = window.centralWidget()->geometry().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    const int steps = 3;
    for (const auto& [start, end] : {std::pair(from, view), std::pair(view, to)})
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(handle, start + (end - start) * i / steps);
            QCoreApplication::processEvents();
        }
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
    EXPECT_TRUE(dock->isFloating()) << "the drag of " << dock->objectName().toStdString() << " did not start";
    // The dock layout opens the place to drop into as the pointer comes over it.
    QCoreApplication::processEvents();
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

// A press on the window itself, where Qt's dock layout keeps its separators, a move in
// steps and the release.
inline void dragOnWindow(Talvex& window, QPoint from, QPoint to)
{
    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(handle, from + (to - from) * step / 5);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    waitForSettledDocks(window);
}
