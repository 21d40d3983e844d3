// Joint models: one zone with offset vertex numbers, materials kept or made unique, vertex
// functions matched by position, and copies of every zone; all without a GL context.
#include "geometry/geometry_helpers.h"
#include "model/model_class.h"
#include "model/model_join.h"
#include "model_test_zones.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace {
// A zone of n vertices on the x axis with the triangles given; materials when given,
// and the vertex functions listed (each its values over the vertices).
struct ZoneSpec {
    // Every argument has a default, so an empty {} in a model's zone list stands for one triangle
    // over three vertices, without materials or functions.
    ZoneSpec(int vertices_ = 3, std::vector<int> triangles_ = {0, 1, 2}, std::vector<int> materials_ = {},
             std::vector<std::vector<double>> functions_ = {})
        : vertices(vertices_), triangles(std::move(triangles_)), materials(std::move(materials_)),
          functions(std::move(functions_))
    {
    }
    int vertices;
    std::vector<int> triangles;
    std::vector<int> materials;
    std::vector<std::vector<double>> functions;
};

// Returns a zone the caller must own. Vertex v lies at x0 + v, and y alternates between 0 and 1,
// so the triangle 0, 1, 2 has corners (0, 0), (1, 1), (2, 0) and a real area.
MeshClass* makeZone(const ZoneSpec& spec, double x0)
{
    auto* zone = new MeshClass;
    std::vector<double> xyz;
    for (int v = 0; v < spec.vertices; ++v) xyz.insert(xyz.end(), {x0 + v, double(v % 2), 0});
    setVertices(*zone, xyz);
    // With an empty material list the zone ends up without a material table, which is not the same
    // as a table of zeros; several cases below depend on the difference.
    setCells(*zone, KIND_TRIANGLE, spec.triangles, spec.materials);
    for (const auto& f : spec.functions) addVertexFunc(*zone, f);
    return zone;
}

// A model of those zones, with that many vertex-function names; its material list is left
// empty, as after loading.
std::unique_ptr<ModelClass> makeModel(const std::vector<ZoneSpec>& zones, int functionNames = 0, double x0 = 0)
{
    auto model = std::make_unique<ModelClass>();
    for (const ZoneSpec& spec : zones) {
        model->meshes.append(makeZone(spec, x0));
        // The next zone starts where this one ended, so no two vertices of the model share a
        // position.
        x0 += spec.vertices;
    }
    // The names are independent of the functions the zones carry, which lets a test name more or
    // fewer functions than there are values.
    for (int f = 0; f < functionNames; ++f) model->nodeFunctionNames << QString("f%1").arg(f);
    // Kind 1 stands for vertex functions; without names the model keeps its initial kind.
    if (functionNames > 0) model->functionKind = 1;
    return model;
}

// Returns the vertex numbers of one kind as a flat list, cell after cell: two triangles give six
// numbers. A kind with no cells gives an empty list.
std::vector<int> cellsOf(const MeshClass& zone, int kind)
{
    const int* c = zone.cells[kind];
    return std::vector<int>(c, c + zone.cellCount[kind] * nodesOfKind(kind));
}

// Gives one number per cell. An empty result means that the zone has no table at all or none for
// this kind.
std::vector<int> materialsOf(const MeshClass& zone, int kind)
{
    if (!zone.materials || !zone.materials[kind]) return {};
    const int* m = zone.materials[kind];
    return std::vector<int>(m, m + zone.cellCount[kind]);
}

std::vector<int> listOf(const QList<int>& l) { return std::vector<int>(l.begin(), l.end()); }
}  // namespace

TEST(ModelJoin, OneZoneOffsetsVertexNumbersZoneByZone)
{
    // A has four vertices but its triangle uses just three of them. B's numbers must therefore
    // move by the vertex count, 4, and not by the highest number used plus one, which would be 3.
    auto a = makeModel({{4, {0, 1, 2}}});
    // B starts at x = 10, away from A's vertices at 0 to 3, so the position check below can tell
    // the two apart.
    auto b = makeModel({{6, {0, 1, 2}}}, 0, 10);
    std::unique_ptr<ModelClass> joint(joinInOneZone({a.get(), b.get()}, false));
    ASSERT_EQ(joint->meshes.size(), 1);
    const MeshClass& z = *joint->meshes[0];
    EXPECT_EQ(z.name, "0");
    EXPECT_EQ(z.nVertices, 10);
    EXPECT_EQ(cellsOf(z, KIND_TRIANGLE), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    // When no source zone has materials, the joint zone gets no table either, and the model's list
    // stays empty.
    EXPECT_EQ(z.materials, nullptr);
    EXPECT_TRUE(joint->materials.isEmpty());
    // B's first vertex follows A's four.
    EXPECT_DOUBLE_EQ(z.xyz[3 * 4], 10.0);
    EXPECT_EQ(joint->nodeFunctionNames.size(), 0);
    EXPECT_EQ(z.nCellFuncs, 0);
    // The sources are untouched.
    EXPECT_EQ(a->meshes[0]->nVertices, 4);
    EXPECT_EQ(cellsOf(*b->meshes[0], KIND_TRIANGLE), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(joint->prepareData(), 0);
}

TEST(ModelJoin, MaterialNumbersKeptOrMadeUnique)
{
    // The names give the material numbers: this zone has two triangles, numbered 1 and 3.
    const ZoneSpec two13{4, {0, 1, 2, 1, 3, 2}, {1, 3}};
    const ZoneSpec one2{3, {0, 1, 2}, {2}};
    const ZoneSpec bare{3, {0, 1, 2}};
    const ZoneSpec two01{4, {0, 1, 2, 1, 3, 2}, {0, 1}};
    const ZoneSpec one5{3, {0, 1, 2}, {5}};
    struct Case {
        const char* name;
        std::vector<ZoneSpec> a, b;
        bool unique;
        // The first vector is the number expected for each joint cell, A's zones before B's; the
        // second is the joint model's material list.
        std::vector<int> cells, list;
        QList<int> hiddenZonesOfA = {};  // A shows only these zone numbers
    };
    // With unique numbers, B moves up by A's largest number plus one. In the first row that is 3 +
    // 1 = 4, so B's 2 becomes 6. A model without any numbers counts as all zeros, so in the second
    // row B moves by 1 and {0, 1} becomes {1, 2}. Kept numbers are copied as they are, even where
    // the two models share one.
    const Case cases[] = {
        {"unique {1,3} + {2}", {two13}, {one2}, true, {1, 3, 6}, {1, 3, 6}},
        {"unique none + {0,1}", {bare}, {two01}, true, {0, 1, 2}, {0, 1, 2}},
        // Material lists are computed from the cells, not read from the models' fields.
        {"kept {1,3} + {2}", {two13}, {one2}, false, {1, 3, 2}, {1, 3, 2}},
        {"kept none + {0,1}", {bare}, {two01}, false, {0, 0, 1}, {0, 1}},
        // A's second zone is hidden: its 5 still moves B past it.
        {"unique with a hidden zone", {one2, one5}, {one2}, true, {2, 5, 8}, {2, 5, 8}, {0}},
        // A's second zone has no material table: its cell gets 0, plus A's offset.
        {"kept, a zone without numbers", {one2, bare}, {one5}, false, {2, 0, 5}, {2, 5, 0}},
        {"unique, a zone without numbers", {one2, bare}, {one5}, true, {2, 0, 8}, {2, 8, 0}},
        {"unique, second zone without numbers", {one5}, {one2, bare}, true, {5, 8, 6}, {5, 8, 6}},
        // The list holds each number once, in the order of first appearance.
        {"kept, the same numbers twice", {one2, two13}, {one5, one2}, false, {2, 1, 3, 5, 2}, {1, 2, 3, 5}},
        {"kept, zeros given and listed", {bare}, {two01, bare}, false, {0, 0, 1, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = makeModel(c.a);
        auto b = makeModel(c.b);
        // makeModel leaves the zone numbers alone, so they are set here; the visible-zone list
        // refers to them.
        for (int i = 0; i < a->meshes.size(); ++i) a->meshes[i]->zoneNumber = i;
        a->visibleZones = c.hiddenZonesOfA;
        std::unique_ptr<ModelClass> joint(joinInOneZone({a.get(), b.get()}, c.unique));
        ASSERT_EQ(joint->meshes.size(), 1);
        EXPECT_EQ(materialsOf(*joint->meshes[0], KIND_TRIANGLE), c.cells);
        EXPECT_EQ(listOf(joint->materials), c.list);
        // The join works out A's material numbers without storing them back in A.
        EXPECT_TRUE(a->materials.isEmpty());
        EXPECT_EQ(joint->prepareData(), 0);
    }
}

// Both models must name the same number of functions, otherwise the joint model has none: 2 and 3
// names do not give two shared ones.
TEST(ModelJoin, VertexFunctionsMatchedByPosition)
{
    struct Case {
        const char* name;
        int namesA, namesB;
        int functionsOfB;  // carried by B's zone
        int expected;
        std::vector<double> second;  // joint function 1, when expected > 1
    };
    const Case cases[] = {
        {"2 and 3 names", 2, 3, 3, 0, {}},
        {"2 and 2 names", 2, 2, 2, 2, {10, 11, 12, 30, 31, 32}},
        // B names two functions but its zone carries one: zeros in its place.
        {"a zone with one of two", 2, 2, 1, 2, {10, 11, 12, 0, 0, 0}},
        {"no names", 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A's zone carries two functions in every row, also in the one without names. The zero
        // expected there shows that the names decide, not the values at hand.
        ZoneSpec za{3, {0, 1, 2}, {}, {{1, 2, 3}, {10, 11, 12}}};
        ZoneSpec zb{3, {0, 1, 2}};
        // Function f of B starts at 20 + 10 * f, so its second one is 30, 31, 32, the tail
        // expected in the matching row.
        for (int f = 0; f < c.functionsOfB; ++f) zb.functions.push_back({20.0 + 10 * f, 21.0 + 10 * f, 22.0 + 10 * f});
        auto a = makeModel({za}, c.namesA);
        auto b = makeModel({zb}, c.namesB);
        // The first names now differ, \"pressure\" against \"f0\", and the functions are still
        // joined, which a match by name would not do.
        if (c.namesA > 0) a->nodeFunctionNames[0] = "pressure";
        std::unique_ptr<ModelClass> joint(joinInOneZone({a.get(), b.get()}, false));
        const MeshClass& z = *joint->meshes[0];
        ASSERT_EQ(z.nVertexFuncs, c.expected);
        EXPECT_EQ(joint->nodeFunctionNames.size(), c.expected);
        EXPECT_EQ(joint->functionKind, c.expected > 0 ? 1 : 0);
        // Without joint functions there are no names or values to look at.
        if (c.expected == 0) continue;
        // The joint name is the one from the first model.
        EXPECT_EQ(joint->nodeFunctionNames[0], "pressure");
        // The joint function runs over all six vertices, A's three values followed by B's three,
        // in the same order as the vertices themselves.
        EXPECT_EQ(std::vector<double>(z.vertexFuncs[1], z.vertexFuncs[1] + 6), c.second);
        EXPECT_EQ(joint->prepareData(), 0);
    }
}

TEST(ModelJoin, GridZonesAreLeftOutInBothModes)
{
    // The empty braces make one default zone: A has one mesh zone here and B has two.
    auto a = makeModel({{}});
    const double origin[3] = {0, 0, 0};
    a->grids.append(spacedGrid(2, 2, 2, origin, 1.0));
    auto b = makeModel({{}, {}});
    std::unique_ptr<ModelClass> one(joinInOneZone({a.get(), b.get()}, false));
    ASSERT_EQ(one->meshes.size(), 1);
    EXPECT_TRUE(one->grids.isEmpty());
    // Three mesh zones with three vertices each; the grid adds none.
    EXPECT_EQ(one->meshes[0]->nVertices, 9);

    std::unique_ptr<ModelClass> several(joinInZones({a.get(), b.get()}));
    EXPECT_TRUE(several->grids.isEmpty());
    ASSERT_EQ(several->meshes.size(), 3);
    // Names count the zones across both sources and skip the grid, so B's zones come directly
    // after A's single mesh.
    EXPECT_EQ(several->meshes[0]->name, "0");
    EXPECT_EQ(several->meshes[1]->name, "1");
    EXPECT_EQ(several->meshes[2]->name, "2");
}

TEST(ModelJoin, SeveralZonesAreCopiesWithTheirNumbersAndFlags)
{
    auto a = makeModel({{4, {0, 1, 2, 1, 3, 2}, {1, 3}}, {3, {0, 1, 2}, {1}}}, 1);
    auto b = makeModel({{3, {0, 1, 2}, {2}}});
    // 7 and 0 are not the positions these zones get in the joint model, so numbers carried over
    // unchanged would be noticed.
    a->meshes[1]->zoneNumber = 7;
    b->meshes[0]->zoneNumber = 0;
    MeshClass& flagged = *a->meshes[0];
    // Flags are held in two levels: a pointer for each cell kind, then one byte for each cell.
    // Just the second triangle is marked, so a copy that mixes up the cells fails below.
    flagged.selectFlags = allocArray<unsigned char*>(KIND_COUNT);
    flagged.selectFlags[KIND_TRIANGLE] = allocArray<unsigned char>(2);
    flagged.selectFlags[KIND_TRIANGLE][1] = 1;
    // The null entry in the middle is passed over and takes up no position.
    std::unique_ptr<ModelClass> joint(joinInZones({a.get(), nullptr, b.get()}));
    ASSERT_EQ(joint->meshes.size(), 3);
    // Numbered by position: zones of two sources never share a number.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(joint->meshes[i]->zoneNumber, i);
    // The joint zones must be separate objects, since the joint model and its sources each release
    // their own.
    EXPECT_NE(joint->meshes[0], a->meshes[0]);
    ASSERT_NE(joint->meshes[0]->selectFlags, nullptr);
    EXPECT_EQ(joint->meshes[0]->selectFlags[KIND_TRIANGLE][1], 1);
    EXPECT_EQ(materialsOf(*joint->meshes[2], KIND_TRIANGLE), (std::vector<int>{2}));
    // Each model's own list, concatenated; no function names.
    EXPECT_EQ(listOf(joint->materials), (std::vector<int>{1, 3, 2}));
    // A names one function and B names none, so nothing is carried over.
    EXPECT_TRUE(joint->nodeFunctionNames.isEmpty());
    EXPECT_EQ(joint->prepareData(), 0);
}

TEST(ModelJoin, UniqueNumbersBeyondIntBuildNoZone)
{
    const ZoneSpec high{3, {0, 1, 2}, {2147483600}};
    const ZoneSpec top{3, {0, 1, 2}, {INT_MAX}};
    const ZoneSpec hundred{3, {0, 1, 2}, {100}};
    const ZoneSpec bare{3, {0, 1, 2}};
    struct Case {
        const char* name;
        ZoneSpec a, b;
        bool unique;
        bool built;
    };
    // With unique numbers, B's largest number plus A's largest plus one must fit an int. 100 + 1 +
    // 2147483546 is exactly 2147483647 and is built; 2147483600 + 1 + 100 is beyond it. In the
    // second row the shift itself, the largest int plus one, is already too large, although B's
    // cells count as 0. Kept numbers are not added, so they cannot overflow.
    const Case cases[] = {
        {"2147483600 then 100, unique", high, hundred, true, false},
        {"the largest int then a model without numbers, unique", top, bare, true, false},
        {"2147483600 then 100, kept", high, hundred, false, true},
        {"100 then 2147483600, unique", hundred, high, true, false},
        {"100 then 2147483546, unique", hundred, ZoneSpec{3, {0, 1, 2}, {2147483546}}, true, true},
        // The largest number counts, not the smallest.
        {"100 then 0 and 2147483600, unique", hundred, ZoneSpec{4, {0, 1, 2, 1, 3, 2}, {0, 2147483600}}, true, false},
        {"100 then 0 and 2147483546, unique", hundred, ZoneSpec{4, {0, 1, 2, 1, 3, 2}, {0, 2147483546}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = makeModel({c.a});
        auto b = makeModel({c.b});
        std::unique_ptr<ModelClass> joint(joinInOneZone({a.get(), b.get()}, c.unique));
        // A refused join still returns a model, one without zones, so callers have to look at the
        // zone count and not at the pointer.
        ASSERT_EQ(joint->meshes.size(), c.built ? 1 : 0);
        if (c.built) {
            EXPECT_EQ(joint->prepareData(), 0);
        }
    }
}

TEST(ModelJoin, NothingToJoinGivesAModelThatPrepares)
{
    auto a = makeModel({{}}, 1);
    struct Case {
        const char* name;
        // The list borrows its models; A is owned outside the cases and used by several joins.
        QList<const ModelClass*> models;
        int vertices;
    };
    const Case cases[] = {
        {"empty list", {}, 0},
        {"only null entries", {nullptr, nullptr}, 0},
        // A null first entry carries no functions, even though A has one name.
        {"null first", {nullptr, a.get()}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ModelClass> one(joinInOneZone(c.models, true));
        // Joining into one zone yields a zone even when there is nothing to put in it.
        ASSERT_EQ(one->meshes.size(), 1);
        EXPECT_EQ(one->meshes[0]->nVertices, c.vertices);
        EXPECT_EQ(one->meshes[0]->nVertexFuncs, 0);
        EXPECT_EQ(one->prepareData(), 0);
        std::unique_ptr<ModelClass> several(joinInZones(c.models));
        // Joining into several zones adds one for each source zone, so with nothing to join the
        // model stays empty.
        EXPECT_EQ(several->meshes.size(), c.vertices ? 1 : 0);
        EXPECT_EQ(several->prepareData(), 0);
    }
}

// An independent check: two disjoint closed blocks of tetrahedra keep their volume, their
// counts and every cell's corner positions.
TEST(ModelJoin, TetrahedralBlocksKeepVolumeAndCorners)
{
    // The vertex positions are compared as well as the counts, because a wrong offset could leave
    // the counts right and still connect the wrong corners.
    auto a = std::make_unique<ModelClass>();
    auto b = std::make_unique<ModelClass>();
    auto* za = new MeshClass;
    auto* zb = new MeshClass;
    makeCubeBlock(*za, 3, 2, 2, BlockCells::Tetrahedra);
    makeCubeBlock(*zb, 2, 2, 1, BlockCells::Tetrahedra);
    // Moving the second block by 10 along x keeps the blocks apart, so a cell joined to the wrong
    // block's vertices has corners at visibly different positions.
    for (int v = 0; v < zb->nVertices; ++v) zb->xyz[3 * v] += 10;
    a->meshes.append(za);
    b->meshes.append(zb);
    const auto volume = [](const MeshClass& z) {
        double sum = 0;
        // Each tetrahedron takes four vertex numbers, so cell c starts at entry 4 * c.
        for (int c = 0; c < z.cellCount[KIND_TETRAHEDRON]; ++c) sum += tetrahedronVolume(z.xyz, z.cells[KIND_TETRAHEDRON] + 4 * c);
        return sum;
    };
    std::unique_ptr<ModelClass> joint(joinInOneZone({a.get(), b.get()}, false));
    const MeshClass& z = *joint->meshes[0];
    EXPECT_EQ(z.nVertices, za->nVertices + zb->nVertices);
    ASSERT_EQ(z.cellCount[KIND_TETRAHEDRON], za->cellCount[KIND_TETRAHEDRON] + zb->cellCount[KIND_TETRAHEDRON]);
    EXPECT_NEAR(volume(z), volume(*za) + volume(*zb), 1e-9);
    // This is the volume known from the geometry: 3 * 2 * 2 = 12 unit cubes and 2 * 2 * 1 = 4. The
    // check before it compares with the sources alone and would miss an error present on both
    // sides.
    EXPECT_NEAR(volume(z), 12.0 + 4.0, 1e-4);
    // This index runs on through both sources while c starts again at 0, so the check also
    // requires the cells to keep their order. Coordinates are compared exactly, since joining
    // copies them without arithmetic.
    int cell = 0;
    for (const MeshClass* source : {za, zb})
        for (int c = 0; c < source->cellCount[KIND_TETRAHEDRON]; ++c, ++cell)
            for (int k = 0; k < 4; ++k)
                for (int axis = 0; axis < 3; ++axis)
                    ASSERT_EQ(z.xyz[3 * z.cells[KIND_TETRAHEDRON][4 * cell + k] + axis],
                              source->xyz[3 * source->cells[KIND_TETRAHEDRON][4 * c + k] + axis]);
}

TEST(ModelJoin, AJointZoneBeyond32BitCountsIsNotBuilt)
{
    struct Case {
        const char* name;
        int vertices;
        int tetrahedra;
    };
    // Counts the zones only claim: nothing is read before the sums are checked.
    const Case cases[] = {{"vertices", 1200000000, 0}, {"connectivity", 3, 300000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ModelClass> models[2];
        for (auto& m : models) {
            m = std::make_unique<ModelClass>();
            auto* zone = new MeshClass;
            // No arrays stand behind these counts, so a join that copied before checking the sums
            // would read through missing data.
            zone->nVertices = c.vertices;
            zone->cellCount[KIND_TETRAHEDRON] = c.tetrahedra;
            m->meshes.append(zone);
        }
        std::unique_ptr<ModelClass> joint(joinInOneZone({models[0].get(), models[1].get()}, true));
        EXPECT_TRUE(joint->meshes.isEmpty());
        EXPECT_TRUE(joint->materials.isEmpty());
        EXPECT_EQ(joint->prepareData(), 0);
    }
}
