// Creating and removing the dock panels through the main window: one of each kind, its
// Panels entry, its dock area and its share in the central area's layout.
#include "model_tree_support.h"
#include "panels/function_control.h"
#include "panels/intersect_control.h"
#include "panels/gradient_control.h"
#include "panels/ijk_control.h"
#include "panels/neighbours_control.h"
#include "panels/zones_control.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include <algorithm>

namespace {
// Whether the panel's signal reaches the window's layout (and no longer does after this).
template <class Signal>
bool laysOut(Session& s, QDockWidget* panel, Signal signal)
{
    // disconnect returns true only if it found such a connection, which makes it a test for one.
    // As it also removes the connection, each signal of a panel can be asked about only once.
    return QObject::disconnect(panel, signal, &s.window(), &Talvex::resizeSlot);
}

// inherits goes by the class name in the meta-object, so the caller needs no type. A panel waiting
// for its deferred deletion is still a child of the window and is counted too.
int panelsOfKind(Session& s, const char* className)
{
    int n = 0;
    for (const QDockWidget* dock : s.window().findChildren<QDockWidget*>())
        if (dock->inherits(className)) ++n;
    return n;
}

// Each dock widget has a single toggle action of its own, so counting that action in the menu
// counts the panel's entries.
int entriesOf(Session& s, QDockWidget* panel)
{
    return int(s.ui().menuPanels->actions().count(panel->toggleViewAction()));
}
}  // namespace

TEST(PanelManagement, EveryKindHasItsTitleSizeAndDockArea)
{
    struct Row {
        PanelKind kind;
        const char* className;
        const char* title;
        QSize minimum, maximum;
        bool leftRightOnly;
        Qt::DockWidgetArea area;
        bool shown;
    };
    constexpr Qt::DockWidgetArea L = Qt::LeftDockWidgetArea, R = Qt::RightDockWidgetArea;
    // Equal minimum and maximum mark a panel of fixed size. Opacity and Objects are the two that
    // may grow, and their limits are compared exactly.
    const Row rows[] = {
        {PanelKind::Function, "FunctionControl", "Functions", {160, 175}, {160, 175}, true, R, true},
        {PanelKind::Gradient, "GradientControl", "Gradient", {160, 250}, {160, 250}, true, L, true},
        {PanelKind::Zones, "ZonesControl", "Zones", {160, 175}, {160, 175}, false, R, true},
        {PanelKind::IJK, "IJKControl", "IJK control", {160, 200}, {160, 200}, true, R, true},
        {PanelKind::Materials, "MaterialsControl", "Materials", {160, 155}, {160, 155}, false, R, true},
        {PanelKind::Intersect, "IntersectControl", "Intersection", {160, 225}, {160, 225}, true, R, true},
        {PanelKind::Opacity, "OpacityControl", "Opacity", {160, 44}, {99999, 44}, true, L, true},
        {PanelKind::Objects, "ObjectsControl", "Objects", {225, 210}, {88888, 230}, false, L, true},
        {PanelKind::Stereo3D, "Stereo3DControl", "Stereo 3D settings", {160, 180}, {160, 180}, true, L, true},
        {PanelKind::Iso, "IsoControl", "Isosurfaces control", {160, 100}, {160, 100}, true, R, true},
        {PanelKind::ColorSize, "ColorSizeControl", "Color size control", {160, 130}, {160, 130}, true, R, true},
        {PanelKind::Point, "PointControl", "Point control", {160, 110}, {160, 110}, true, R, true},
        {PanelKind::Primitives, "PrimitivesControl", "Primitives", {160, 155}, {160, 155}, false, R, false},
        {PanelKind::Neighbours, "NeighboursControl", "Cells neighbours", {160, 275}, {160, 275}, false, L, false},
    };
    Session s;
    // The window has to be shown, because isVisible is false for every child of a hidden window,
    // and the "shown" column could not be checked.
    s.show();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className);
        // This also runs for kinds the window already has, such as Objects, so the row checks the
        // panel made here and not one left from the start.
        s.window().createPanel(row.kind);
        QDockWidget* panel = s.window().panel(row.kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->inherits(row.className));
        EXPECT_EQ(panel->objectName(), row.className);
        EXPECT_EQ(panel->windowTitle(), row.title);
        if (row.minimum == row.maximum) {
            // A panel of one size is that large at least; its texts may ask for more.
            EXPECT_GE(panel->minimumSize().width(), row.minimum.width());
            EXPECT_GE(panel->minimumSize().height(), row.minimum.height());
        } else {
            EXPECT_EQ(panel->minimumSize(), row.minimum);
            EXPECT_EQ(panel->maximumSize(), row.maximum);
        }
        EXPECT_EQ(panel->allowedAreas(), row.leftRightOnly ? Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea
                                                           : Qt::AllDockWidgetAreas);
        EXPECT_EQ(panel->features(), QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                                         QDockWidget::DockWidgetFloatable);
        EXPECT_EQ(s.window().dockWidgetArea(panel), row.area);
        EXPECT_EQ(panel->isVisible(), row.shown);
        EXPECT_EQ(panel->toggleViewAction()->isChecked(), row.shown);
        EXPECT_EQ(panel->parent(), &s.window());
        // Exactly one entry: none would leave a closed panel without a way back, and two could
        // come from creating a kind again.
        EXPECT_EQ(entriesOf(s, panel), 1);
    }
}

TEST(PanelManagement, CreatingAKindTwiceLeavesOneFreshPanel)
{
    Session s;
    s.show();
    for (PanelKind kind : {PanelKind::IJK, PanelKind::Objects, PanelKind::Materials}) {
        SCOPED_TRACE(int(kind));
        s.window().createPanel(kind);
        QPointer<QDockWidget> first = s.window().panel(kind);
        // The name is taken now because the first panel is gone by the time it is needed. The
        // string belongs to the class's static meta-object and outlives the panel.
        const char* className = first->metaObject()->className();
        s.window().createPanel(kind);
        // The replaced panel is deleted through the event loop, so until this runs it would still
        // be found among the window's children.
        flushDeletes();
        QDockWidget* second = s.window().panel(kind);
        EXPECT_TRUE(first.isNull());
        EXPECT_EQ(panelsOfKind(s, className), 1);
        EXPECT_EQ(entriesOf(s, second), 1);
        // The menu must have as many entries as the window has dock widgets, which would also
        // reveal an entry left behind by the deleted panel.
        EXPECT_EQ(s.ui().menuPanels->actions().size(), s.window().findChildren<QDockWidget*>().size());
    }
    // Every panel's place and visibility lay out the window; the features only for three kinds.
    for (PanelKind kind : {PanelKind::IJK, PanelKind::Zones, PanelKind::Point}) s.window().createPanel(kind);
    for (PanelKind kind : {PanelKind::IJK, PanelKind::Zones, PanelKind::Point}) {
        SCOPED_TRACE(int(kind));
        QDockWidget* panel = s.window().panel(kind);
        EXPECT_TRUE(laysOut(s, panel, &QDockWidget::visibilityChanged));
        EXPECT_TRUE(laysOut(s, panel, &QDockWidget::dockLocationChanged));
        EXPECT_EQ(laysOut(s, panel, &QDockWidget::featuresChanged), kind != PanelKind::Point);
    }
}

TEST(PanelManagement, RemovingDeletesLaterAndAnAbsentPanelIsNoMatter)
{
    Session s;
    s.show();
    // Removing a kind that has no panel has to be a harmless call, and the creation that follows
    // must work as usual.
    s.window().removePanel(PanelKind::Zones);
    s.window().createPanel(PanelKind::Zones);
    QPointer<ZonesControl> zones = s.ui().zonesDock;
    s.window().removePanel(PanelKind::Zones);
    // The window lets go of its pointer at once, while the object itself lives until its deferred
    // deletion. Code running in one of the panel's slots can therefore finish.
    EXPECT_EQ(s.ui().zonesDock, nullptr);
    ASSERT_FALSE(zones.isNull()) << "deleted when control is back in the event loop";
    EXPECT_FALSE(zones->isVisible());
    EXPECT_EQ(entriesOf(s, zones), 0);
    flushDeletes();
    EXPECT_TRUE(zones.isNull());
}

TEST(PanelManagement, HiddenCellsNeighboursShowsFromItsEntryAndNarrowsTheCentre)
{
    Session s;
    s.show();
    // The Objects panel is hidden so that the left side is empty and the measured change comes
    // from the new panel alone.
    s.ui().objectsDock->hide();
    s.window().createNeighboursDock();
    NeighboursControl* panel = s.ui().neighboursDock;
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->toggleViewAction()->isChecked());
    // Measured while the panel exists but is hidden, so the difference is what showing it takes,
    // not what creating it does.
    const QRect before = s.ui().centralwidget->geometry();
    panel->toggleViewAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isVisible());
    const QRect after = s.ui().centralwidget->geometry();
    // The panel and the separator beside it, which stays free to be dragged.
    const int taken = panel->width() + separatorExtent(s.window());
    // The panel docks on the left: the centre starts further right and becomes narrower by the
    // same amount, and its right edge stays put. A panel of 160 with a separator of 5 would shift
    // it by 165.
    EXPECT_EQ(after.x(), before.x() + taken);
    EXPECT_EQ(after.width(), before.width() - taken);
}

TEST(PanelManagement, FloatingPanelsTakeNoRoomAndClosingKeepsThePanel)
{
    Session s;
    s.show();
    s.ui().objectsDock->hide();
    s.window().createGradientDock();
    QCoreApplication::processEvents();
    GradientControl* panel = s.ui().gradientDock;
    EXPECT_EQ(s.ui().centralwidget->x(), panel->width() + separatorExtent(s.window()));
    // A floating panel is no longer part of the dock area, so the centre goes back to the window's
    // left edge once the events are handled.
    panel->setFloating(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.ui().centralwidget->x(), 0);
    // Closing only hides the panel. It keeps its object and its menu entry, now unchecked, from
    // which it can be shown again.
    panel->close();
    EXPECT_EQ(s.ui().gradientDock, panel);
    EXPECT_EQ(entriesOf(s, panel), 1);
    EXPECT_FALSE(panel->toggleViewAction()->isChecked());
}

TEST(PanelManagement, WidthsOfTheFirstDockedPanelOnEachSide)
{
    struct Case {
        const char* name;
        std::vector<PanelKind> panels;
        std::vector<PanelKind> floating;
        int left, right;
    };
    // The Objects panel is docked on the left in a new session, yet "none" expects 0 there, so it
    // does not count towards the width. A floating panel does not count either: the gradient gives
    // 160 docked and 0 floating.
    const Case cases[] = {
        {"none", {}, {}, 0, 0},
        {"zones only", {PanelKind::Zones}, {}, 0, 160},
        {"gradient first on the left", {PanelKind::Zones, PanelKind::Gradient}, {}, 160, 160},
        {"a floating gradient", {PanelKind::Gradient}, {PanelKind::Gradient}, 0, 0},
        {"functions before IJK", {PanelKind::IJK, PanelKind::Function}, {}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.show();
        for (PanelKind kind : c.panels) s.window().createPanel(kind);
        // Floating comes after all panels exist, and the events are handled before measuring, so
        // the widths are those of the finished layout.
        for (PanelKind kind : c.floating) s.window().panel(kind)->setFloating(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(s.view().getWidgetsWidthLeft(), c.left);
        // -1: the width of the panels' column, which the IJK panel's texts decide.
        const int right = c.right < 0 ? std::max(s.window().panel(PanelKind::IJK)->width(), 160) : c.right;
        EXPECT_EQ(s.view().getWidgetsWidthRight(), right);
    }
}

TEST(PanelManagement, APanelRemovedInsideItsOwnSlotLivesUntilTheSlotReturns)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    QPointer<IntersectControl> panel = s.ui().intersectDock;
    // The Intersection panel has to be there once a model is loaded, or its removal below would
    // show nothing.
    ASSERT_FALSE(panel.isNull());
    // Deleting the only model inside the Objects panel's slot removes the Intersection
    // panel in the interface refresh that the slot runs.
    selectRows(s, {a});
    s.ui().objectsDock->contextMenuDeleteElement();
    EXPECT_EQ(s.ui().intersectDock, nullptr);
    // By now the slot has returned and the window's pointer is already null. Only the deferred
    // deletion is left, and this carries it out.
    flushDeletes();
    EXPECT_TRUE(panel.isNull());
}

TEST(PanelManagement, TheFunctionsPanelFollowsTheModelsFunctionKinds)
{
    Session s;
    s.show();
    ModelClass* model = meshModel("a");
    MeshClass* zone = model->meshes.first();
    // The zone gets functions of both kinds, values at its vertices and values in its cells, so
    // that the check box has two kinds to switch between and is enabled.
    addVertexFunc(*zone, {0, 1, 2, 3});
    setCellFuncs(*zone, 3, 1, {5, 6});
    model->nodeFunctionNames = {"v"};
    model->cellFunctionNames = {"c"};
    // The functions, their names and the kind are set before the model is added, since adding it
    // is what brings up the panel checked below. Kind 2 ticks the box for cell functions, and kind
    // 1 leaves it empty.
    model->functionKind = 2;
    addToView(s, model);
    FunctionControl* panel = s.ui().functionDock;
    ASSERT_NE(panel, nullptr);
    QCheckBox* inCells = panel->ui->checkBox_inCells;
    EXPECT_EQ(inCells->text(), "Functions in faces");
    EXPECT_TRUE(inCells->isEnabled());
    EXPECT_TRUE(inCells->isChecked());
    model->functionKind = 1;
    // functionKind is a plain field, so changing it notifies nobody and the interface has to be
    // refreshed by hand.
    s.view().updateInterface();
    // The panel is fetched again and not taken from the earlier pointers, so the check holds
    // whether the refresh updates the panel or puts a new one in its place.
    EXPECT_FALSE(s.ui().functionDock->ui->checkBox_inCells->isChecked());
}
