// The view's model operations that need no window: the splice dialog's proposed tolerance
// and the joins of models named by list index.
#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "support/mesh_blocks.h"
#include "view/gl_widget.h"
#include "view/splice_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
// Builds a model with one zone that holds cells of a single kind; cells lists the corner indices
// of all of them one after another.
std::unique_ptr<ModelClass> modelOf(const std::vector<double>& xyz, int kind, const std::vector<int>& cells)
{
    auto model = std::make_unique<ModelClass>();
    auto* zone = new MeshClass;
    setVertices(*zone, xyz);
    setCells(*zone, kind, cells);
    model->meshes.append(zone);
    return model;
}

// One triangle over n vertices on the x axis, placed from x0.
MeshClass* triangleZone(int n, double x0)
{
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    // The y value alternates 0, 1, 0, so the triangle over vertices 0, 1 and 2 has an area. It
    // needs n of at least 3. The first coordinate stored is x0, by which the join test sees whose
    // vertices came first.
    for (int v = 0; v < n; ++v) xyz.insert(xyz.end(), {x0 + v, double(v % 2), 0});
    setVertices(*zone, xyz);
    setCells(*zone, KIND_TRIANGLE, {0, 1, 2});
    return zone;
}

// The pointer is handed to a view's model list, which deletes the models it still holds when the
// view goes.
ModelClass* triangleModel(int n, double x0)
{
    auto* model = new ModelClass;
    model->meshes.append(triangleZone(n, x0));
    return model;
}
}  // namespace

TEST(SpliceTolerance, QuarterOfTheShortestNonZeroCornerDistance)
{
    struct Case {
        const char* name;
        std::vector<double> xyz;
        int kind;
        std::vector<int> cells;
        double expected;
    };
    // The expected value is the shortest non-zero distance between corners of one cell, divided by
    // 4 and held to at most 1. Legs of 2 and 8 give 2 / 4 = 0.5, while legs of 5 would give 1.25
    // and end at 1.0. In the tetrahedron c3 lies 0.2 from c0, which gives 0.05. With no non-zero
    // distance at all the answer is 1.0 too.
    const Case cases[] = {
        // Two triangles: legs 2 and 8.
        {"edges 2 and 8", {0, 0, 0, 2, 0, 0, 0, 2, 0, 10, 0, 0, 18, 0, 0, 10, 8, 0}, KIND_TRIANGLE, {0, 1, 2, 3, 4, 5}, 0.5},
        {"every edge longer than 4", {0, 0, 0, 5, 0, 0, 0, 5, 0}, KIND_TRIANGLE, {0, 1, 2}, 1.0},
        // Corners 0 and 1 coincide: that pair does not count.
        {"degenerate pair", {0, 0, 0, 0, 0, 0, 2, 0, 0}, KIND_TRIANGLE, {0, 1, 2}, 0.5},
        // The shortest pair is only met by closing c3 back on c0.
        {"closing pair of a tetrahedron",
         {0, 0, 0, 3, 0, 0, 3, 3, 0, 0.2, 0, 0},
         KIND_TETRAHEDRON,
         {0, 1, 2, 3},
         0.05},
        {"a segment", {0, 0, 0, 0, 0, 1.2}, KIND_LINE, {0, 1}, 0.3},
        {"all corners coincide", {1, 1, 1, 1, 1, 1, 1, 1, 1}, KIND_TRIANGLE, {0, 1, 2}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = modelOf(c.xyz, c.kind, c.cells);
        // Compared with a small margin, because values such as 0.2 and 1.2 have no exact binary
        // form.
        EXPECT_NEAR(proposedSpliceTolerance(*model), c.expected, 1e-12);
    }
}

TEST(SpliceTolerance, CellsWithoutPairsAreSkipped)
{
    // Kind 0 and 1 cells have fewer than two corners: nothing is read for them.
    auto model = modelOf({0, 0, 0, 0.4, 0, 0, 0, 0.4, 0}, KIND_TRIANGLE, {0, 1, 2});
    MeshClass& zone = *model->meshes[0];
    // Three cells are claimed over an array of length 0, so reading even one corner of them would
    // run past its end. Only the triangle's legs of 0.4 may count: 0.4 / 4 = 0.1.
    zone.cellCount[0] = 3;
    zone.cells[0] = allocArray<int>(0);
    zone.cellCount[1] = 2;
    zone.cells[1] = allocArray<int>(2);
    EXPECT_NEAR(proposedSpliceTolerance(*model), 0.1, 1e-12);
    // A model without zones falls back to 1.0.
    EXPECT_DOUBLE_EQ(proposedSpliceTolerance(ModelClass()), 1.0);
}

// Indices are positions in the view's model list, where 0 is the scene, A is 1 and B is 2. The
// scene and indices outside the list add no vertices, and the rest are joined in the order given.
TEST(GLWidgetJoin, IndicesChooseModelsAndTheirOrder)
{
    GLWidget view(nullptr, nullptr);
    ModelClass* a = triangleModel(4, 0);
    ModelClass* b = triangleModel(6, 100);
    a->nodeFunctionNames = {"p"};
    // Only A carries a vertex function, one value for each of its 4 vertices, so the joint zone
    // shows whether functions survive a join.
    addVertexFunc(*a->meshes[0], {1, 2, 3, 4});
    view.modelList.append(a, nullptr);
    view.modelList.append(b, nullptr);
    struct Case {
        const char* name;
        QList<int> indices;
        int vertices;
        double firstX;  // of the joint zone's vertex 0
        int functions;
    };
    // Vertex counts add up, 4 + 6 = 10, and firstX is 0 when A leads and 100 when B does. The
    // function is kept only when A is the sole index: beside B, or beside the unknown 99, the
    // expected count is 0.
    const Case cases[] = {
        {"[A, B]", {1, 2}, 10, 0, 0},
        {"[B, A] puts B first", {2, 1}, 10, 100, 0},
        {"[A]", {1}, 4, 0, 1},
        {"[]", {}, 0, 0, 0},
        {"[0]", {0}, 0, 0, 0},
        {"[99]", {99}, 0, 0, 0},
        {"[99, A]", {99, 1}, 4, 0, 0},
        {"[-1, B]", {-1, 2}, 6, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ModelClass> joint(view.joinModels(c.indices));
        EXPECT_EQ(joint->getName(), "Joint model");
        ASSERT_EQ(joint->meshes.size(), 1);
        const MeshClass& z = *joint->meshes[0];
        EXPECT_EQ(z.nVertices, c.vertices);
        // An empty joint zone has no first coordinate to read.
        if (c.vertices) {
            EXPECT_EQ(z.xyz[0], c.firstX);
        }
        EXPECT_EQ(z.nVertexFuncs, c.functions);
        EXPECT_EQ(joint->prepareData(), 0);
    }
    // The scene, A and B. The joint model belongs to the caller, which is why the loop holds it in
    // a unique_ptr.
    EXPECT_EQ(view.modelList.count(), 3);  // nothing joined the list
}

TEST(GLWidgetJoin, SettingChoosesTheBuilder)
{
    GLWidget view(nullptr, nullptr);
    ModelClass* a = triangleModel(3, 0);
    a->meshes.append(triangleZone(3, 5));
    view.modelList.append(a, nullptr);
    view.modelList.append(triangleModel(3, 10), nullptr);
    struct Case {
        int join;
        int zones;
    };
    // Model 1 has two zones and model 2 has one. Settings 0 and 1 merge them into a single zone; 2
    // keeps them apart, 2 + 1 = 3, and values outside 0 to 2 act like 2.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 3}, Case{7, 3}, Case{-1, 3}}) {
        SCOPED_TRACE(c.join);
        view.config.join = c.join;
        std::unique_ptr<ModelClass> joint(view.joinModels({1, 2}));
        EXPECT_EQ(joint->meshes.size(), c.zones);
        EXPECT_EQ(joint->getName(), "Joint model");
        if (c.join == 1) {
            // One entry for each joined model, not for each zone: three zones went in, but the
            // list has two numbers.
            EXPECT_EQ(joint->materials, QList<int>({0, 1}));
        }
    }
}
