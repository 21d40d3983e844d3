// How the window fits the places of a side area to its room: neighbours tabbed when the
// room is short and apart when it is back, the area widened for whole tabs and narrowed
// when they go, the spare length in the last place, the lengths and widths the user
// dragged kept, and a panel that grows refitted at once.
#include "window_layout_support.h"

#include <QTabBar>
#include <QWidgetItem>
#include <QWindow>

#include <algorithm>

namespace {

// The window at that size with the panels of those kinds opened in that order, each in the
// area given or its own; hidden ones are opened from their toggle as a user does.
struct Opened {
    PanelKind kind;
    Qt::DockWidgetArea area = Qt::NoDockWidgetArea;
};

void openPanels(Session& s, std::initializer_list<Opened> panels)
{
    for (const Opened& p : panels) {
        if (!s.window().panel(p.kind)) s.window().createPanel(p.kind);
        QDockWidget* dock = s.window().panel(p.kind);
        ASSERT_NE(dock, nullptr);
        if (p.area != Qt::NoDockWidgetArea) s.window().addDockWidget(p.area, dock);
        if (dock->isHidden()) dock->toggleViewAction()->trigger();
        ASSERT_TRUE(dock->isVisible()) << dock->objectName().toStdString();
    }
    waitForSettledDocks(s.window());
}

void showAt(Session& s, QSize size)
{
    s.window().resize(size);
    s.show();
    waitForSettledDocks(s.window());
}

void resizeTo(Session& s, QSize size)
{
    s.window().resize(size);
    waitForSettledDocks(s.window());
    ASSERT_EQ(s.window().size(), size);
}

int tabBarHeight()
{
    QTabBar bar;
    bar.addTab("X");
    return bar.sizeHint().height();
}

int leastLength(QDockWidget* dock) { return QWidgetItem(dock).minimumSize().height(); }

QList<QDockWidget*> visibleMates(Talvex& window, QDockWidget* dock)
{
    QList<QDockWidget*> mates;
    for (QDockWidget* mate : window.tabifiedDockWidgets(dock))
        if (mate->isVisible()) mates.append(mate);
    return mates;
}

// The visible tab bar on the window that holds the panel's tab.
QTabBar* tabBarOf(Talvex& window, const QDockWidget* dock)
{
    for (QTabBar* bar : window.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisible() || !window.rect().intersects(bar->geometry())) continue;
        for (int t = 0; t < bar->count(); ++t)
            if (bar->tabText(t) == dock->windowTitle()) return bar;
    }
    return nullptr;
}

// The width a bar of those titles needs to show every tab whole.
int wholeTabsWidth(const QTabBar* bar)
{
    QTabBar measure;
    measure.setFont(bar->font());
    for (int t = 0; t < bar->count(); ++t) measure.addTab(bar->tabText(t));
    return measure.sizeHint().width();
}

// A drag of the pointer on the window itself, where its separators are.
void dragOnWindow(Talvex& window, QPoint from, QPoint to)
{
    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(handle, from + (to - from) * step / 5);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    waitForSettledDocks(window);
}

const QSize kShort(1200, 480), kTall(1200, 800);

TEST(DockFit, TwoPanelsTooLongForTheirAreaBecomeTabsAndStandApartWithRoom)
{
    Session s;
    ASSERT_NO_FATAL_FAILURE(showAt(s, kShort));
    ASSERT_NO_FATAL_FAILURE(openPanels(s, {{PanelKind::Gradient}}));
    QDockWidget* objects = s.window().panel(PanelKind::Objects);
    QDockWidget* gradient = s.window().panel(PanelKind::Gradient);
    ASSERT_EQ(s.window().dockWidgetArea(gradient), Qt::LeftDockWidgetArea);
    struct Case {
        QSize size;
        bool tabbed;
    };
    for (const Case& c : {Case{kShort, true}, Case{kTall, false}, Case{kShort, true}}) {
        SCOPED_TRACE(QString("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        ASSERT_NO_FATAL_FAILURE(resizeTo(s, c.size));
        const int room = s.ui().centralRect(&s.window()).height();
        const int both = leastLength(objects) + separatorExtent(s.window()) + leastLength(gradient);
        // Either one fits with a tab bar; both only in the tall window.
        ASSERT_GE(room, std::max(leastLength(objects), leastLength(gradient)) + tabBarHeight());
        ASSERT_EQ(both > room, c.tabbed) << "room " << room << ", both need " << both;
        if (c.tabbed) {
            EXPECT_EQ(visibleMates(s.window(), objects), QList<QDockWidget*>{gradient});
        } else {
            EXPECT_TRUE(visibleMates(s.window(), objects).isEmpty());
            EXPECT_LT(objects->geometry().bottom(), gradient->y());
        }
        expectNoOverlappingPanels(s.window());
    }
}

}  // namespace
