// A panel that is as wide as its controls is still wide enough for its title: the title
// bar elides a title it cannot hold.
#include "dock_checks.h"
#include "session_fixture.h"

#include "panels/panel_registry.h"

#include <QAction>

namespace {

TEST(PanelTitles, APanelNarrowerThanItsTitleShowsItWholeInBothLanguages)
{
    // In each language, a panel whose title bar, with its margins and buttons, needs more
    // width than its controls do.
    const std::pair<int, PanelKind> cases[] = {{0, PanelKind::Stereo3D}, {1, PanelKind::Point}};
    for (const auto& [language, kind] : cases) {
        Session s(language);
        s.window().resize(1300, 900);
        s.show();
        if (!s.window().panel(kind)) s.window().createPanel(kind);
        QDockWidget* dock = s.window().panel(kind);
        ASSERT_NE(dock, nullptr);
        if (dock->isHidden()) dock->toggleViewAction()->trigger();
        waitForSettledDocks(s.window());
        SCOPED_TRACE(QString("language %1, %2").arg(language).arg(dock->objectName()).toStdString());
        // Docked alone, so its own title bar shows its title.
        ASSERT_TRUE(dock->isVisible() && !dock->isFloating());
        ASSERT_TRUE(s.window().tabifiedDockWidgets(dock).isEmpty());
        const int titleBar = dock->fontMetrics().horizontalAdvance(dock->windowTitle()) + dock->width() - titleRoom(dock);
        const int controls = dock->widget()->sizeHint().width() + 2 * dock->widget()->x();
        ASSERT_GT(titleBar, controls) << "the title \"" << dock->windowTitle().toStdString()
                                      << "\" no longer needs more width than the panel's controls";
        expectWholeTitle(dock);
    }
}

}  // namespace
