// "Join models" in the Objects panel: the selected models joined into a new current
// model, prepared and placed as a loaded file is, the sources hidden.
#include "geometry/mesh_class.h"
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"
#include "model_tree_support.h"
#include "panel_models.h"
#include "panels/materials_control.h"
#include "panels/zones_control.h"

#include <QAction>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {
// Finds the action by its visible text and fires the first match. If none matches, the failure is
// recorded but the calling test goes on, so its later checks run on an unjoined session.
void joinSelected(Session& s)
{
    for (QAction* action : objectsTree(s).actions())
        if (action->text() == "Join models") return action->trigger();
    ADD_FAILURE() << "no Join models action";
}

// A model whose vertices all sit at the origin: its size is 0.
ModelClass* pointModel(const QString& name)
{
    // Nine zero coordinates make three vertices, and one triangle uses them, so the model has a
    // cell to join but no extent.
    auto* model = new ModelClass;
    model->name = name;
    auto* zone = new MeshClass;
    setVertices(*zone, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    setCells(*zone, KIND_TRIANGLE, {0, 1, 2});
    model->meshes.append(zone);
    return model;
}
}  // namespace

TEST(ObjectsJoin, SelectedModelsBecomeOneCurrentModel)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    ModelClass* a = addToView(s, meshModel("a", {true, 1}));
    ModelClass* b = addToView(s, meshModel("b", {true, 2}));
    // b lists only its zone 0 as visible, yet the box and vertex count below expect all three
    // source zones in the joint model.
    b->visibleZones = {0};
    selectRows(s, {a, b});
    // Both counters are read after the sources are added and right before the join, so the
    // differences below come from the join alone.
    const int count = s.models().count();
    const int base = view.nextListId;
    joinSelected(s);
    ASSERT_EQ(s.models().count(), count + 1);
    ModelClass* joint = s.models().active();
    // The old count is the index of the last model now, so the joint model must have been appended
    // after the sources.
    EXPECT_EQ(joint, s.models().at(count));
    EXPECT_EQ(joint->getName(), "Joint model");
    EXPECT_EQ(joint->parentModel, s.models().scene());
    EXPECT_EQ(joint->listBase, static_cast<unsigned>(base));
    EXPECT_EQ(view.nextListId, base + 5);
    EXPECT_TRUE(joint->needUpdate);
    // Prepared: the box spans the three zones' vertices, and the plane is outlined in it.
    EXPECT_FLOAT_EQ(joint->bboxMax[0], 2.0f);
    EXPECT_FLOAT_EQ(joint->bboxMax[1], 1.0f);
    EXPECT_GT(joint->clipPlane->pointCount, 0);
    EXPECT_EQ(joint->meshes[0]->nVertices, 12);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(joint->isVisible());
    EXPECT_TRUE(joint->treeItem->isSelected());
}

TEST(ObjectsJoin, TheSourcesAreHiddenWhateverTheyShowedBefore)
{
    struct Case {
        const char* name;
        bool aShown, bShown;
    };
    // The three combinations with at least one source hidden. One session serves them all, so
    // models pile up and the count is read again in each round.
    const Case cases[] = {{"a hidden", false, true}, {"b hidden", true, false}, {"both hidden", false, false}};
    Session s;
    s.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass* a = addToView(s, meshModel("a"));
        ModelClass* b = addToView(s, meshModel("b"));
        a->setVisible(c.aShown);
        b->setVisible(c.bShown);
        selectRows(s, {a, b});
        const int count = s.models().count();
        joinSelected(s);
        ASSERT_EQ(s.models().count(), count + 1);
        EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(b->isVisible());
        EXPECT_TRUE(s.models().active()->isVisible());
    }
}

TEST(ObjectsJoin, PlacementFollowsTheSettings)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    // Stays off for both halves, so tmatrix is the only setting that changes between them.
    view.config.autocenter = false;

    // With "tmatrix" the current model's matrix and scale come along.
    view.config.tmatrix = true;
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    // b is added last and is the current model when the join starts. Turning and scaling it makes
    // its matrix differ from a's, so taking the wrong source's matrix would show.
    b->addZRotation(0.3f);
    b->scale(4.0f);
    selectRows(s, {a, b});
    joinSelected(s);
    ModelClass* joint = s.models().active();
    // Without this check a join that did nothing would leave b current, and the comparisons below
    // would compare b with itself and pass.
    ASSERT_EQ(joint->getName(), "Joint model");
    // The tolerance is 0: the matrix has to be carried over exactly.
    EXPECT_TRUE(matricesNear(joint->transform->matrix, b->transform->matrix, 0.0f));
    EXPECT_EQ(joint->transform->scaleFactor, b->transform->scaleFactor);

    // Scaled to the screen, a joint model of size 0 keeps scale 1.
    view.config.tmatrix = false;
    ModelClass* p = addToView(s, pointModel("p"));
    ModelClass* q = addToView(s, pointModel("q"));
    selectRows(s, {p, q});
    joinSelected(s);
    joint = s.models().active();
    ASSERT_NE(joint, q);
    EXPECT_EQ(joint->transform->scaleFactor, 1.0f);
    // A scale divided by a size of 0 would be infinite or NaN and could spread into any of the 16
    // entries.
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(joint->transform->matrix[i]));
}

TEST(ObjectsJoin, NothingHappensWithTheSceneOrWithoutSelection)
{
    Session s;
    s.show();
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    const int count = s.models().count();
    // The scene's row among the selected ones is enough to stop the join, even with two joinable
    // models beside it.
    selectRows(s, {s.models().scene(), a, b});
    joinSelected(s);
    EXPECT_EQ(s.models().count(), count);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    objectsTree(s).clearSelection();
    joinSelected(s);
    EXPECT_EQ(s.models().count(), count);
}

TEST(ObjectsJoin, AJointModelThatCannotBePreparedIsDropped)
{
    Session s;
    s.show();
    GLWidget& view = s.view();
    ModelClass* a = addToView(s, meshModel("a", {true, 1}));
    // A negative material fails the joint zone's check; the source joins unprepared.
    ModelClass* b = meshModel("b", {true, 1});
    b->meshes[0]->materials[KIND_TRIANGLE][0] = -1;
    view.addModel(b, false);
    selectRows(s, {a, b});
    const int count = s.models().count();
    const int base = view.nextListId;
    joinSelected(s);
    EXPECT_EQ(s.models().count(), count);
    // A dropped model must leave no trace: no list ids used up, and no third child under the scene
    // beside the two sources.
    EXPECT_EQ(view.nextListId, base);
    EXPECT_EQ(s.models().scene()->children.size(), 2);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(s.dialogs.of("warning").size(), 1);
}

TEST(ObjectsJoin, AJoinThatGivesNoModelWarnsAndKeepsTheSourcesShown)
{
    struct Case {
        const char* name;
        // Goes into config.join: 1 makes material numbers unique, 0 joins into one zone, 2 keeps
        // separate zones.
        int join;
        // The numbers of the model's two triangles; none: the model has grid zones only.
        std::vector<int> materialsOfA, materialsOfB;
    };
    // With a 32-bit int the limit is 2147483647. In both number cases the largest numbers add up
    // to 2147483600 + 100 = 2147483700, which is past it. In the second, b's first number 0 would
    // still fit, so the largest must be the one tested.
    const Case cases[] = {
        {"unique numbers beyond int", 1, {2147483600, 2147483600}, {100, 100}},
        {"unique numbers beyond int, the largest of two", 1, {100, 100}, {0, 2147483600}},
        {"only grids, in one zone", 0, {}, {}},
        {"only grids, in zones", 2, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, because exactly one warning is expected at the end.
        Session s;
        s.show();
        s.view().config.join = c.join;
        // The numbers are written before the model enters the view. They go into a plain array, so
        // a case must not give more of them than the model has triangles.
        auto source = [&](const char* name, const std::vector<int>& materials) {
            if (materials.empty()) return addToView(s, gridModel(name));
            ModelClass* model = meshModel(name, {true, 1});
            std::copy(materials.begin(), materials.end(), model->meshes[0]->materials[KIND_TRIANGLE]);
            return addToView(s, model);
        };
        ModelClass* a = source("a", c.materialsOfA);
        ModelClass* b = source("b", c.materialsOfB);
        selectRows(s, {a, b});
        const int count = s.models().count();
        joinSelected(s);
        EXPECT_EQ(s.models().count(), count);
        EXPECT_TRUE(a->isVisible());
        EXPECT_TRUE(b->isVisible());
        // Stops the test here on a wrong count, since the next lines index the first warning.
        ASSERT_EQ(s.dialogs.of("warning").size(), 1);
        EXPECT_EQ(s.dialogs.of("warning")[0].title, "Warning");
        EXPECT_EQ(s.dialogs.of("warning")[0].text, "There is no points");
    }
}

TEST(ObjectsJoin, ZonesOfAJoinInZonesShowAndHideOnTheirOwn)
{
    // Both sources' zones are numbered 0: the joint zones must not share a number.
    Session s;
    s.show();
    s.view().config.join = 2;
    ModelClass* a = addToView(s, meshModel("a"));
    ModelClass* b = addToView(s, meshModel("b"));
    selectRows(s, {a, b});
    joinSelected(s);
    ModelClass* joint = s.models().active();
    ASSERT_EQ(joint->meshes.size(), 2);
    s.window().createPanel(PanelKind::Zones);
    ZonesControl* panel = s.ui().zonesDock;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(rowTexts(panel->ui->listWidget_zones), (QStringList{"0", "1"}));
    // Applying with only row 1 selected must hide the first zone and keep the second. If the zones
    // shared a number, they would show and hide together.
    selectOnly(panel->ui->listWidget_zones, {1});
    click(panel->ui->pushButton_apply);
    EXPECT_FALSE(joint->isZoneShown(joint->meshes[0]));
    EXPECT_TRUE(joint->isZoneShown(joint->meshes[1]));
}

TEST(ObjectsJoin, AOneZoneJoinListsEachMaterialOnce)
{
    // Both sources' cells are materials 1 and 2; kept as they are, each is listed once.
    Session s;
    s.show();
    s.view().config.join = 0;
    ModelClass* a = addToView(s, meshModel("a", {true}));
    ModelClass* b = addToView(s, meshModel("b", {true}));
    selectRows(s, {a, b});
    joinSelected(s);
    ModelClass* joint = s.models().active();
    // b also holds materials 1 and 2, so if the join failed and b stayed current, the list check
    // below could pass by mistake.
    ASSERT_NE(joint, b);
    s.window().createPanel(PanelKind::Materials);
    MaterialsControl* panel = s.ui().materialsDock;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(rowTexts(panel->ui->listWidget_material), (QStringList{"1", "2"}));
}
