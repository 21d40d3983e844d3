// The Materials panel against the real window: the materials it shows and their
// renumbering through the two integer dialogs.
#include "model/model_test_zones.h"
#include "panel_models.h"
#include "panels/materials_control.h"

#include <QPushButton>

namespace {
// Eight triangles whose materials run 1, 2, 3, 1, 2, 3, 1, 2.
ModelClass* sheetModel()
{
    // The last argument is the first of three consecutive materials: 1 gives 1, 2 and 3, and the 5
    // used further down gives 5, 6 and 7.
    ModelClass* model = zonesModel("sheet", {triangleSheet(2, 1, 0, 0, 0, 1)});
    return model;
}

// The model's list of materials is brought up to date before the panel is made, so the panel has a
// current list to show. The model should already be in the view, as the panel works on the active
// one.
MaterialsControl& openPanel(Session& s, ModelClass* model)
{
    model->updateMaterialsList();
    s.window().createPanel(PanelKind::Materials);
    MaterialsControl* panel = s.ui().materialsDock;
    EXPECT_NE(panel, nullptr);
    return *panel;
}

// The materials of the cells a zone's view triangles come from.
std::multiset<int> viewMaterials(const MeshClass* zone)
{
    // A multiset keeps how many drawn cells have each material, so a test notices a missing or
    // doubled cell and not just a missing material.
    std::multiset<int> found;
    for (const auto& [kind, cell] : viewCells(zone)) found.insert(zone->materials[kind][cell]);
    return found;
}
}  // namespace

TEST(MaterialsPanel, ApplyShowsOnlyTheSelectedMaterials)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, sheetModel());
    MaterialsControl& panel = openPanel(s, model);
    QListWidget* list = panel.ui->listWidget_material;
    EXPECT_EQ(rowTexts(list), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(selectedCount(list), 3);
    // Rows are counted from 0, so these are materials 1 and 3.
    selectOnly(list, {0, 2});
    click(panel.ui->pushButton_apply);
    EXPECT_EQ(asSet(model->visibleMaterials), (std::set<int>{1, 3}));
    // The sheet has three cells of material 1, three of 2 and two of 3; hiding material 2 leaves
    // five.
    EXPECT_EQ(viewMaterials(model->meshes.first()), (std::multiset<int>{1, 1, 1, 3, 3}));

    click(panel.ui->pushButton_deselectAll);
    // Apply needs at least one selected row, so it is disabled while nothing is selected.
    EXPECT_FALSE(panel.ui->pushButton_apply->isEnabled());
    click(panel.ui->pushButton_selectAll);
    EXPECT_TRUE(panel.ui->pushButton_apply->isEnabled());
}

TEST(MaterialsPanel, ChangeMergesTheSelectedMaterials)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, sheetModel());
    MaterialsControl& panel = openPanel(s, model);
    selectOnly(panel.ui->listWidget_material, {0, 1});
    // The prepared answer for the integer dialog. One is enough, because the selected rows already
    // say which old numbers to replace.
    s.dialogs.ints = {2};
    click(panel.ui->pushButton_change);
    const auto asked = s.dialogs.of("int");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, "Change Materil Number");
    EXPECT_EQ(asked[0].text, "Input new material number:|0|0..21474444/1");
    // Materials 1 and 2 both become 2, so the list shrinks to two entries and the drawn cells are
    // six of material 2 and two of 3.
    EXPECT_EQ(model->materials, (QList<int>{2, 3}));
    EXPECT_EQ(rowTexts(panel.ui->listWidget_material), (QStringList{"2", "3"}));
    EXPECT_EQ(selectedCount(panel.ui->listWidget_material), 2);
    EXPECT_EQ(viewMaterials(model->meshes.first()), (std::multiset<int>{2, 2, 2, 2, 2, 2, 3, 3}));
}

TEST(MaterialsPanel, ChangeBuildsEachListedZonesSurfaceOnce)
{
    // The model's preparation builds every surface; the panel builds again only a zone whose
    // materials the list leaves out, here the hidden second zone.
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "one zone hidden" : "one zone");
        Session s;
        s.show();
        MeshClass* first = triangleSheet(2, 1, 0, 0, 0, 1);
        ModelClass* model = hidden ? zonesModel("two", {first, triangleSheet(2, 1, 3, 0, 0, 5)})
                                   : zonesModel("sheet", {first});
        // Gives the second zone a number of its own, so that visibleZones can name the first
        // without naming it.
        if (hidden) model->meshes[1]->zoneNumber = 1;
        addToView(s, model);
        // Has to come before openPanel, which refreshes the material list: with the second zone
        // hidden, its materials 5, 6 and 7 stay out of the list.
        if (hidden) model->visibleZones = {0};
        MaterialsControl& panel = openPanel(s, model);
        std::vector<int> before;
        // Adding the model has already built surfaces, so only the growth of these counters from
        // here on says what Change did.
        for (const MeshClass* zone : model->meshes) before.push_back(zone->surfaceBuilds);
        selectOnly(panel.ui->listWidget_material, {0});
        s.dialogs.ints = {3};
        click(panel.ui->pushButton_change);
        EXPECT_EQ(model->meshes[0]->surfaceBuilds - before[0], 1);
        // Material 1 becomes 3: its three cells join the two that had 3 already, and the three of
        // material 2 stay.
        EXPECT_EQ(viewMaterials(model->meshes[0]), (std::multiset<int>{2, 2, 2, 3, 3, 3, 3, 3}));
        if (hidden) {
            // One build comes from the model's preparation and the second from the panel.
            EXPECT_EQ(model->meshes[1]->surfaceBuilds - before[1], 2);
        }
    }
}

TEST(MaterialsPanel, ChangeWithoutSelectionAsksForTheOldNumber)
{
    struct Case {
        const char* name;
        QList<int> answers;
        int dialogs;
        bool error;
        QList<int> materials;
    };
    // The answers are used in order, old number first and then new, and a list that has run out
    // acts as a cancelled dialog. The absent number 7 is reported only after both dialogs, hence
    // two dialogs and an error. Answers 3 and 1 turn material 3 into 1, which leaves {1, 2}.
    const Case cases[] = {
        {"an absent old number", {7, 5}, 2, true, {1, 2, 3}},
        {"the first dialog cancelled", {}, 1, false, {1, 2, 3}},
        {"the second dialog cancelled", {3}, 2, false, {1, 2, 3}},
        {"a present old number", {3, 1}, 2, false, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.show();
        ModelClass* model = addToView(s, sheetModel());
        MaterialsControl& panel = openPanel(s, model);
        // With rows selected, Change would take the old numbers from them and skip the first
        // dialog.
        panel.ui->listWidget_material->clearSelection();
        s.dialogs.ints = c.answers;
        click(panel.ui->pushButton_change);
        const auto asked = s.dialogs.of("int");
        // Fatal, because the next line reads the first dialog.
        ASSERT_EQ(asked.size(), c.dialogs);
        EXPECT_TRUE(asked[0].text.startsWith("Input old material number:|0|0..21474444/1"));
        const auto errors = s.dialogs.of("critical");
        ASSERT_EQ(errors.size(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(errors[0].title, "Error");
            EXPECT_EQ(errors[0].text, "Old material does not exist in original model!");
        }
        EXPECT_EQ(model->materials, c.materials);
    }
}

TEST(MaterialsPanel, ChangeFindsAnOldNumberInAJointModelsUnsortedList)
{
    Session s;
    s.show();
    addToView(s, zonesModel("high", {triangleSheet(2, 1, 0, 0, 0, 5)}));
    addToView(s, zonesModel("low", {triangleSheet(2, 1, 3, 0, 0, 1)}));
    s.view().config.join = 0;
    // Index 0 is the scene, so 1 and 2 are the two models added above.
    ModelClass* joint = s.view().joinModels({1, 2});
    ASSERT_TRUE(s.view().addPreparedModel(joint, true));
    // The joint list keeps the models' lists one after the other.
    ASSERT_EQ(joint->materials, QList<int>({5, 6, 7, 1, 2, 3}));
    s.window().createPanel(PanelKind::Materials);
    MaterialsControl* panel = s.ui().materialsDock;
    ASSERT_NE(panel, nullptr);
    panel->ui->listWidget_material->clearSelection();
    // Old number 1 stands behind 5, 6 and 7 in the list. A binary search, which relies on sorted
    // order, would miss it and bring up the error dialog.
    s.dialogs.ints = {1, 9};
    click(panel->ui->pushButton_change);
    EXPECT_TRUE(s.dialogs.of("critical").isEmpty());
    // After the change the list is sorted, with 9 in place of 1.
    EXPECT_EQ(joint->materials, QList<int>({2, 3, 5, 6, 7, 9}));
}

TEST(MaterialsPanel, AModelWithoutMaterialsListsNothingAndShowsEveryCell)
{
    Session s;
    s.show();
    ModelClass* model = addToView(s, meshModel("plain"));
    MaterialsControl& panel = openPanel(s, model);
    EXPECT_EQ(panel.ui->listWidget_material->count(), 0);
    click(panel.ui->pushButton_apply);
    // An empty set of visible materials must mean no filter at all, not that nothing is visible,
    // or a model without materials would vanish on Apply.
    EXPECT_TRUE(model->visibleMaterials.isEmpty());
    EXPECT_EQ(model->meshes.first()->nViewVertices, 6);
}

TEST(MaterialsPanel, WithOnlyTheSceneNothingChanges)
{
    Session s;
    s.window().createPanel(PanelKind::Materials);
    MaterialsControl* panel = s.ui().materialsDock;
    ASSERT_NE(panel, nullptr);
    click(panel->ui->pushButton_apply);
    // With a model and no selection this button would ask for the old number; with only the scene
    // it must not open even that dialog.
    click(panel->ui->pushButton_change);
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
}
