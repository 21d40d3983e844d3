// The panel table and the registry of open panels behind the main window's panel pointers.
#include "model_tree_support.h"
#include "panels/color_size_control.h"
#include "panels/function_control.h"
#include "panels/gradient_control.h"
#include "panels/ijk_control.h"
#include "panels/intersect_control.h"
#include "panels/iso_control.h"
#include "panels/materials_control.h"
#include "panels/neighbours_control.h"
#include "panels/objects_control.h"
#include "panels/opacity_control.h"
#include "panels/panel_registry.h"
#include "panels/point_control.h"
#include "panels/primitives_control.h"
#include "panels/stereo3d_control.h"
#include "panels/zones_control.h"

#include <QLineEdit>
#include <QPointer>

namespace {
using NamedPointer = QDockWidget* (*)(Ui_MainWindow&);
// Pairs a panel kind with a function that reads the matching member of Ui_MainWindow. The member
// is read at the call, so one entry serves both while the panel is open and after it is removed.
struct Named {
    PanelKind kind;
    NamedPointer pointer;
};
#define NAMED(kind, member) {PanelKind::kind, [](Ui_MainWindow& u) -> QDockWidget* { return u.member; }}
// The entries stand in the order of panelRows(), because the test pairs kNamed[i] with row i:
// Intersect at 0, IJK at 1. A new panel kind needs its entry at the same position here.
const Named kNamed[] = {
    NAMED(Intersect, intersectDock),   NAMED(IJK, ijkDock),         NAMED(Opacity, opacityDock),
    NAMED(Function, functionDock),     NAMED(Iso, isoDock),         NAMED(ColorSize, colorSizeDock),
    NAMED(Gradient, gradientDock),     NAMED(Zones, zonesDock),     NAMED(Stereo3D, stereo3DDock),
    NAMED(Materials, materialsDock),   NAMED(Objects, objectsDock), NAMED(Point, pointDock),
    NAMED(Primitives, primitivesDock), NAMED(Neighbours, neighboursDock),
};
#undef NAMED
}  // namespace

TEST(PanelRegistry, EveryKindHasItsRowFactoryAndNamedPointer)
{
    Session s;
    // Checked before the loop, since the row index is also used on kNamed; with a shorter table
    // the loop would read past its end.
    ASSERT_EQ(std::size(kNamed), panelRows().size());
    for (std::size_t i = 0; i < panelRows().size(); ++i) {
        const PanelRow& row = panelRows()[i];
        SCOPED_TRACE(row.shape.className);
        EXPECT_EQ(int(row.kind), int(i)) << "rows stand in the order of PanelKind";
        ASSERT_NE(row.create, nullptr);
        const Named& named = kNamed[i];
        ASSERT_EQ(named.kind, row.kind);

        s.window().createPanel(row.kind);
        // A QPointer turns null when its object is destroyed, so it can tell a panel that was
        // really deleted from one that was only dropped from the registry.
        QPointer<QDockWidget> panel = s.window().panel(row.kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_STREQ(panel->metaObject()->className(), row.shape.className);
        EXPECT_NE(qobject_cast<PanelBase*>(panel), nullptr);
        EXPECT_EQ(named.pointer(s.ui()), panel) << "the named pointer reads its own kind";

        // Both ways of reading the panel must give null right after the removal, before
        // flushDeletes runs; the object itself need only be gone after it.
        s.window().removePanel(row.kind);
        EXPECT_EQ(s.window().panel(row.kind), nullptr);
        EXPECT_EQ(named.pointer(s.ui()), nullptr);
        flushDeletes();
        EXPECT_TRUE(panel.isNull());
    }
    // The Objects panel that the window opened at start went with its first removal.
    EXPECT_TRUE(s.window().findChildren<PanelBase*>().isEmpty());
}

// The panel is destroyed with a plain delete, without removePanel. The registry must then read as
// closed, bear a removal of the missing panel, and open a new one.
TEST(PanelRegistry, APanelDeletedElsewhereReadsAsClosed)
{
    Session s;
    s.window().createPanel(PanelKind::Zones);
    delete s.window().panel(PanelKind::Zones);
    EXPECT_EQ(s.window().panel(PanelKind::Zones), nullptr);
    EXPECT_EQ(s.ui().zonesDock, nullptr);
    s.window().removePanel(PanelKind::Zones);
    s.window().createPanel(PanelKind::Zones);
    EXPECT_NE(s.ui().zonesDock, nullptr);
    // Exactly one child proves that the detour through delete and removePanel left no second panel
    // behind.
    EXPECT_EQ(s.window().findChildren<ZonesControl*>().size(), 1);
}

TEST(PanelRegistry, EveryPanelCallOfTheViewReachesItsOpenPanel)
{
    Session s;
    s.show();
    addToView(s, meshModel("a", {true, 1}));
    ViewPanels& panels = s.window();
    struct Case {
        PanelKind kind;
        // A pointer to a member of the interface, so the call below goes through ViewPanels, as
        // the view's calls do, and not through the window's own type.
        bool (ViewPanels::*call)();
    };
    const Case cases[] = {
        {PanelKind::IJK, &ViewPanels::ijkDrawEdges},
        {PanelKind::Materials, &ViewPanels::materialsInitFields},
        {PanelKind::Materials, &ViewPanels::materialsInitWithoutDraw},
        {PanelKind::Iso, &ViewPanels::isoChangeView},
        {PanelKind::ColorSize, &ViewPanels::colorSizeChangeView},
        {PanelKind::Opacity, &ViewPanels::opacityChangeView},
        {PanelKind::Intersect, &ViewPanels::intersectChangeView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(panelShape(c.kind).className);
        // The removal gives a known start: Materials stands in the table twice, and its second
        // case would otherwise find the panel still open from the first. The call answers false
        // for a closed panel and true for an open one.
        s.window().removePanel(c.kind);
        EXPECT_FALSE((panels.*c.call)());
        s.window().createPanel(c.kind);
        EXPECT_TRUE((panels.*c.call)());
    }
    s.window().removePanel(PanelKind::Point);
    EXPECT_FALSE(panels.pointSetCoords(1, 2, 3));
    s.window().createPanel(PanelKind::Point);
    ASSERT_TRUE(panels.pointSetCoords(1, 2, 3));
    // The third argument, 3, must arrive in the Z field, which shows that the coordinates reached
    // the panel and did not just return true.
    EXPECT_EQ(s.ui().pointDock->ui->lnEd_Z->text(), "3");
    EXPECT_EQ(s.view().viewPanels(), &panels);
}
