// The Zones panel against the real window: its rows, the visible zones it applies, the
// IJK slices it follows and the Materials list it refreshes.
#include "panel_models.h"
#include "panels/ijk_control.h"
#include "panels/materials_control.h"
#include "panels/zones_control.h"

#include <QPushButton>
#include <QSpinBox>

namespace {
// Looks the panel up anew at each call. An interface refresh makes the panel again, so a reference
// taken before one must not be used after it.
ZonesControl& panelOf(Session& s)
{
    ZonesControl* panel = s.ui().zonesDock;
    EXPECT_NE(panel, nullptr);
    return *panel;
}

GridClass* namedGrid(const QString& name, int number, double x0 = 0)
{
    GridClass* grid = unitGrid(2, 2, 2, x0, number);
    grid->name = name;
    return grid;
}

// A mesh zone of two triangles whose materials are the given ones.
MeshClass* materialZone(int number, std::vector<int> materials)
{
    auto* zone = new MeshClass;
    // Four corners of a 2 x 1 rectangle, three coordinates each.
    setVertices(*zone, {0, 0, 0, 2, 0, 0, 0, 1, 0, 2, 1, 0});
    // The triangles share the edge from vertex 1 to vertex 2. Each takes one entry of materials,
    // so the list needs two.
    setCells(*zone, KIND_TRIANGLE, {0, 1, 2, 1, 3, 2}, materials);
    zone->zoneNumber = number;
    return zone;
}
}  // namespace

TEST(ZonesPanel, GridZonesComeFirstAndUnnamedZonesShowTheirNumber)
{
    Session s;
    s.show();
    // The mesh zone is passed ahead of the grids, yet its row comes last.
    addToView(s, zonesModel("m", {hexRow(1, 5, 3)}, {namedGrid("A", 1), namedGrid("B", 2)}));
    ZonesControl& panel = panelOf(s);
    EXPECT_EQ(rowTexts(panel.ui->listWidget_zones), (QStringList{"A", "B", "3"}));
    // Runs parallel to the rows: the entry at a row's index is the number of its zone.
    EXPECT_EQ(panel.zoneNumbers, (QList<int>{1, 2, 3}));
    EXPECT_EQ(selectedCount(panel.ui->listWidget_zones), 3);
    EXPECT_EQ(panel.ui->listWidget_zones->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(panel.ui->listWidget_zones->layoutMode(), QListView::SinglePass);
    // Nothing was clicked: the new panel has all rows selected and has already applied them.
    EXPECT_EQ(asSet(s.models().active()->visibleZones), (std::set<int>{1, 2, 3}));
}

TEST(ZonesPanel, ApplyShowsTheZonesOfTheSelectedRows)
{
    Session s;
    s.show();
    // Both grids have the same name, so only the row's position can lead to the right zone: row 1
    // stands for number 7.
    ModelClass* model = addToView(s, zonesModel("m", {}, {namedGrid("same", 4), namedGrid("same", 7, 3)}));
    ZonesControl& panel = panelOf(s);
    selectOnly(panel.ui->listWidget_zones, {1});
    click(panel.ui->pushButton_apply);
    EXPECT_EQ(asSet(model->visibleZones), std::set<int>{7});
    EXPECT_FALSE(model->isZoneShown(model->grids[0]));
    EXPECT_TRUE(model->isZoneShown(model->grids[1]));

    click(panel.ui->pushButton_deselectAll);
    click(panel.ui->pushButton_apply);
    // An empty set hides every zone and does not mean "no filter".
    EXPECT_TRUE(model->visibleZones.isEmpty());
    for (const GridClass* grid : model->grids) EXPECT_FALSE(model->isZoneShown(grid));

    click(panel.ui->pushButton_selectAll);
    click(panel.ui->pushButton_apply);
    EXPECT_EQ(asSet(model->visibleZones), (std::set<int>{4, 7}));
}

TEST(ZonesPanel, ApplyFollowsTheSlicesOfTheIJKPanel)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, zonesModel("m", {}, {namedGrid("A", 1), namedGrid("B", 2, 3)}));
    IJKControl* ijk = s.ui().ijkDock;
    ASSERT_NE(ijk, nullptr);
    {
        // With its signals blocked, the spin box tells nobody of the new value, so the slice can
        // reach the model only through Apply reading the IJK panel.
        const QSignalBlocker blocker(ijk->ui->set_i);
        ijk->ui->set_i->setValue(1);
    }
    click(panelOf(s).ui->pushButton_apply);
    EXPECT_EQ(std::vector({model->sliceI, model->sliceJ, model->sliceK}), std::vector({1, -1, -1}));

    s.window().removePanel(PanelKind::IJK);
    click(panelOf(s).ui->pushButton_apply);
    // -1 means no slice. Without the IJK panel, Apply resets all three, including the 1 set
    // before.
    EXPECT_EQ(std::vector({model->sliceI, model->sliceJ, model->sliceK}), std::vector({-1, -1, -1}));
}

TEST(ZonesPanel, TheMaterialsListFollowsTheZonesThatTakePart)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, zonesModel("m", {materialZone(1, {1, 2}), materialZone(2, {3, 3})}));
    model->updateMaterialsList();
    s.window().createPanel(PanelKind::Materials);
    MaterialsControl* materials = s.ui().materialsDock;
    ASSERT_NE(materials, nullptr);
    // Material 3 is on both triangles of zone 2 but gets one row.
    EXPECT_EQ(rowTexts(materials->ui->listWidget_material), (QStringList{"1", "2", "3"}));
    ZonesControl& panel = panelOf(s);
    selectOnly(panel.ui->listWidget_zones, {0});
    click(panel.ui->pushButton_apply);
    // Row 0 is zone 1, with materials 1 and 2. Material 3 occurs only in zone 2 and drops out, and
    // the rows that stay are all selected.
    EXPECT_EQ(rowTexts(materials->ui->listWidget_material), (QStringList{"1", "2"}));
    EXPECT_EQ(selectedCount(materials->ui->listWidget_material), 2);
}

TEST(ZonesPanel, ASelectionSurvivesARefreshAndGoesWithANewZoneList)
{
    Session s;
    s.show();
    ModelClass* other = addToView(s, meshModel("other"));
    ModelClass* model = addToView(s, zonesModel("m", {materialZone(1, {1, 2}), materialZone(2, {3, 3})}));
    const PickRecord pick{1, 0, 0, 2};
    model->currentPick = pick;
    // Toggling another model's visibility refreshes the interface, which makes the
    // panel again and applies the same zones.
    other->switchVisible();
    s.view().updateInterface();
    // Carries out the pending deletions before the panel is looked up again.
    flushDeletes();
    // The same zones were applied again, so the pick is kept.
    EXPECT_EQ(model->currentPick.pickType, pick.pickType);
    EXPECT_EQ(model->currentPick.element, pick.element);

    ZonesControl& panel = panelOf(s);
    selectOnly(panel.ui->listWidget_zones, {1});
    click(panel.ui->pushButton_apply);
    // Now zone 2 alone is visible. The changed zone list clears the pick, and -1 stands for none.
    EXPECT_EQ(model->currentPick.pickType, -1);
}

TEST(ZonesPanel, WithOnlyTheSceneTheListIsEmptyAndApplyDoesNothing)
{
    Session s;
    // No model is added here, so the test makes the panel itself.
    s.window().createPanel(PanelKind::Zones);
    ZonesControl& panel = panelOf(s);
    EXPECT_EQ(panel.ui->listWidget_zones->count(), 0);
    click(panel.ui->pushButton_apply);
    // The scene is a model too, and Apply leaves its zones as they were.
    EXPECT_TRUE(s.models().scene()->visibleZones.isEmpty());
}
