// Preparing a filled model and refreshing its zones, without a GL context: every zone has
// list base 0 here unless a test gives the model one.
#include "geometry/config_data.h"
#include "model/clip_plane_class.h"
#include "model/model_class.h"
#include "model/model_test_zones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace {
// Two mesh zones (a block of tetrahedra moved off the origin, a sheet of triangles) and a
// grid, each carrying two vertex functions and one cell function.
struct ThreeZoneModel {
    // Leaves the model filled but unprepared: no ranges, box or list bases are worked out here, so
    // each test can still change zones or settings before it calls prepareData.
    ThreeZoneModel()
    {
        auto* block = new MeshClass;
        makeCubeBlock(*block, 2, 1, 1, BlockCells::Tetrahedra);
        std::vector<double> u, v;
        for (int p = 0; p < block->nVertices; ++p) {
            // Only x and z are moved, which keeps the block's box from being centred on the origin
            // and gives the size check a centre distance to measure.
            block->xyz[3 * p] -= 3.0;
            block->xyz[3 * p + 2] += 0.5;
            // The sine does not rise steadily with p, so its extremes are not simply the first and
            // last vertex; a range search that looked only at the ends would be caught.
            u.push_back(std::sin(p) * 10.0);
            v.push_back(p * p - 7.0);
        }
        addVertexFunc(*block, u);
        addVertexFunc(*block, v);
        std::vector<double> cellValues;
        for (int c = 0; c < block->cellCount[KIND_TETRAHEDRON]; ++c) cellValues.push_back(std::cos(c) * 4.0);
        setCellFuncs(*block, KIND_TETRAHEDRON, 1, cellValues);
        block->zoneNumber = 1;
        MeshClass* sheet = triangleSheet(3, 0.5, 1.0, -2.0, 0.25);
        sheet->zoneNumber = 2;
        const double origin[3] = {-1.0, 4.0, -6.0};
        GridClass* grid = spacedGrid(3, 2, 4, origin, 0.75);
        grid->zoneNumber = 3;
        model.meshes = {block, sheet};
        model.grids = {grid};
        // Names go with functions by position: index 0 is u and index 1 is v in each zone,
        // whatever values that zone holds there.
        model.nodeFunctionNames = {"u", "v"};
        model.cellFunctionNames = {"c"};
    }
    ModelClass model;
};

// Smallest and largest value of a vertex or cell function over every zone, by brute force.
std::pair<float, float> bruteRange(const ModelClass& m, int f, bool cells)
{
    // The upper bound starts at lowest(), because min() of a float is the smallest positive normal
    // number and would hide a range that is wholly negative.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    // Values are narrowed to float before comparing, since the model's ranges are floats and the
    // expected value has to be rounded the same way.
    auto take = [&](double v) {
        lo = std::min(lo, static_cast<float>(v));
        hi = std::max(hi, static_cast<float>(v));
    };
    for (const MeshClass* z : m.meshes) {
        if (!cells) {
            for (int v = 0; v < z->nVertices; ++v) take(z->vertexFuncs[f][v]);
            continue;
        }
        // Cell values of one kind lie together cell by cell: with two functions, function 1 of
        // cell 3 would be at 3 * 2 + 1 = 7. Vertex functions instead have one array per function.
        // A kind with a zero count is never indexed.
        for (int k = 0; k < KIND_COUNT; ++k)
            for (int c = 0; c < z->cellCount[k]; ++c) take(z->cellFuncs[k][c * z->nCellFuncs + f]);
    }
    for (const GridClass* z : m.grids) {
        // A grid has one cell fewer than nodes in each direction: 3 x 2 x 4 nodes give 2 * 1 * 3 =
        // 6 cells.
        const int n = cells ? (z->I - 1) * (z->J - 1) * (z->K - 1) : z->nVertices;
        for (int i = 0; i < n; ++i) take(cells ? z->cellFunctions[f][i] : z->vertexFuncs[f][i]);
    }
    return {lo, hi};
}

// Meshes come first and grids after them, the order in which the tests expect prepareData to work
// through the zones. The pointers are not const even though the model is, so a caller can change
// zones through the result.
std::vector<BasicClass*> zonesOf(const ModelClass& m)
{
    std::vector<BasicClass*> zones(m.meshes.begin(), m.meshes.end());
    zones.insert(zones.end(), m.grids.begin(), m.grids.end());
    return zones;
}
}  // namespace

// Recomputes from the raw vertices and function values what prepareData should have gathered, so
// the expected numbers do not depend on the code under test.
TEST(ModelPrepare, GathersExtentBoxRangesAndListBasesOverAllZones)
{
    ThreeZoneModel t;
    ModelClass& m = t.model;
    // The base has to be set before prepareData, which hands out the zones' bases from it.
    m.setListBase(40);
    ASSERT_EQ(m.prepareData(), 0);

    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    float largestSize = 0;
    for (const BasicClass* z : zonesOf(m)) {
        // Each zone gets a fresh box because the size is judged zone by zone; the joined box in lo
        // and hi is kept beside it.
        float zlo[3] = {1e30f, 1e30f, 1e30f}, zhi[3] = {-1e30f, -1e30f, -1e30f};
        for (int v = 0; v < z->nVertices; ++v)
            for (int a = 0; a < 3; ++a) {
                zlo[a] = std::min(zlo[a], static_cast<float>(z->xyz[3 * v + a]));
                zhi[a] = std::max(zhi[a], static_cast<float>(z->xyz[3 * v + a]));
            }
        // c2 is the squared distance of the zone's box centre from the origin, d2 the squared
        // length of the box diagonal. For an axis running from 1 to 3, c2 gains (1 + 3)^2 / 4 = 4,
        // the square of the centre 2, and d2 gains 4.
        float c2 = 0, d2 = 0;
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], zlo[a]);
            hi[a] = std::max(hi[a], zhi[a]);
            c2 += (zlo[a] + zhi[a]) * (zlo[a] + zhi[a]) / 4;
            d2 += (zhi[a] - zlo[a]) * (zhi[a] - zlo[a]);
        }
        // The size is the largest sum of centre distance and full diagonal found in a single zone.
        // It is not taken from the joined box, so zones lying far apart do not enlarge it by the
        // gap between them.
        largestSize = std::max(largestSize, std::sqrt(c2) + std::sqrt(d2));
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_FLOAT_EQ(m.bboxMin[a], lo[a]) << a;
        EXPECT_FLOAT_EQ(m.bboxMax[a], hi[a]) << a;
        EXPECT_FLOAT_EQ(m.center[a], (lo[a] + hi[a]) / 2) << a;
        // The plane point is a double but must equal the centre after that was rounded to float,
        // hence the comparison in double precision.
        EXPECT_DOUBLE_EQ(m.clipPlane->point[a], m.center[a]) << a;
    }
    EXPECT_NEAR(m.size, largestSize, 1e-5);
    for (int f = 0; f < 2; ++f) {
        const auto [fmin, fmax] = bruteRange(m, f, false);
        EXPECT_FLOAT_EQ(m.nodeFuncMin[f], fmin) << f;
        EXPECT_FLOAT_EQ(m.nodeFuncMax[f], fmax) << f;
    }
    const auto [cmin, cmax] = bruteRange(m, 0, true);
    EXPECT_FLOAT_EQ(m.cellFuncMin[0], cmin);
    EXPECT_FLOAT_EQ(m.cellFuncMax[0], cmax);
    // Each zone takes five list numbers in turn, so a base of 40 gives 40 and 45 to the meshes and
    // 50 to the grid that follows them.
    EXPECT_EQ(m.meshes[0]->listBase, 40u);
    EXPECT_EQ(m.meshes[1]->listBase, 45u);
    EXPECT_EQ(m.grids[0]->listBase, 50u);
    EXPECT_EQ(m.maxI, 3);
    EXPECT_EQ(m.maxJ, 2);
    EXPECT_EQ(m.maxK, 4);
    for (const MeshClass* z : m.meshes) {
        // The counts are summed over the groups because the block and the sheet hold different
        // cell kinds; the test asks only that each mesh has some surface record.
        int surfaceRecords = 0;
        for (int n = 0; n < kSurfaceGroups; ++n) surfaceRecords += z->surfaceCount[n];
        EXPECT_GT(surfaceRecords, 0);
    }
}

TEST(ModelPrepare, ZonesWithoutFunctionsOrVerticesTakeNoPart)
{
    ThreeZoneModel reference;
    ASSERT_EQ(reference.model.prepareData(), 0);

    // A surface zone as the surface command makes it: cells and vertices, no functions.
    ThreeZoneModel t;
    auto* bare = new MeshClass;
    // These points lie below the other zones on every axis, so the bare zone moves the lower
    // corner of the box and must leave the upper one alone.
    setVertices(*bare, {-50, -50, -50, -40, -40, -40, -50, -40, -50});
    setCells(*bare, KIND_TRIANGLE, {0, 1, 2});
    auto* empty = new MeshClass;
    t.model.meshes.append(bare);
    t.model.meshes.append(empty);
    ASSERT_EQ(t.model.prepareData(), 0);
    for (int f = 0; f < 2; ++f) {
        EXPECT_FLOAT_EQ(t.model.nodeFuncMin[f], reference.model.nodeFuncMin[f]);
        EXPECT_FLOAT_EQ(t.model.nodeFuncMax[f], reference.model.nodeFuncMax[f]);
    }
    EXPECT_FLOAT_EQ(t.model.cellFuncMin[0], reference.model.cellFuncMin[0]);
    EXPECT_FLOAT_EQ(t.model.bboxMin[0], -50.0f);  // the bare zone counts for the box
    EXPECT_FLOAT_EQ(t.model.bboxMax[1], reference.model.bboxMax[1]);

    // A model whose only zone is empty keeps its box; a name no zone carries spans 0 to 0.
    ModelClass lonely;
    lonely.meshes = {new MeshClass};
    lonely.nodeFunctionNames = {"ghost"};
    // The corners are preset to -1, -2, -3 and 2, 3, 4, values that a reset to zero or to search
    // limits could not produce by chance.
    for (int a = 0; a < 3; ++a) {
        lonely.bboxMin[a] = -1.0f - a;
        lonely.bboxMax[a] = 2.0f + a;
    }
    ASSERT_EQ(lonely.prepareData(), 0);
    for (int a = 0; a < 3; ++a) {
        EXPECT_FLOAT_EQ(lonely.bboxMin[a], -1.0f - a);
        EXPECT_FLOAT_EQ(lonely.bboxMax[a], 2.0f + a);
    }
    EXPECT_FLOAT_EQ(lonely.nodeFuncMin[0], 0.0f);
    EXPECT_FLOAT_EQ(lonely.nodeFuncMax[0], 0.0f);
}

TEST(ModelPrepare, ModelWithoutListBaseGivesZonesNone)
{
    ThreeZoneModel t;
    // Starting from 77 shows that prepareData writes 0 into the zones, and does not merely leave a
    // base untouched when the model has none.
    for (BasicClass* z : zonesOf(t.model)) z->listBase = 77;
    ASSERT_EQ(t.model.prepareData(), 0);
    for (const BasicClass* z : zonesOf(t.model)) EXPECT_EQ(z->listBase, 0u);
}

TEST(ModelPrepare, FailingZoneStopsWithCodeAndLogLine)
{
    ThreeZoneModel t;
    ModelClass& m = t.model;
    m.setListBase(10);
    m.meshes[1]->cells[KIND_TRIANGLE][0] = m.meshes[1]->nVertices;  // one past the last vertex
    // A marker: successful preparation moves this point to the model's centre, so finding 123
    // afterwards shows that the failed call stopped before that step.
    m.clipPlane->point[0] = 123.0;
    LogCapture log;
    EXPECT_EQ(m.prepareData(), 1);
    EXPECT_TRUE(log.lines().contains("Error in function: prepareData"));
    // The failing zone must not keep a partly built surface, so each group's count is back at
    // zero.
    for (int n = 0; n < kSurfaceGroups; ++n) EXPECT_EQ(m.meshes[1]->surfaceCount[n], 0) << n;
    EXPECT_EQ(m.grids[0]->listBase, 0u);  // the zone after it stays unprepared
    EXPECT_EQ(m.grids[0]->nPoints, 0);
    EXPECT_DOUBLE_EQ(m.clipPlane->point[0], 123.0);
}

// Zones are refreshed when chosen, or when the model has just one. The materials list differs in
// one case: with several zones and none chosen it covers them all, although none is refreshed.
TEST(ModelRefresh, VisibleZoneRuleForRefreshAndMaterials)
{
    struct Case {
        const char* what;
        int zones;
        // Holds zone numbers, which start at 1 here, while refreshed below is indexed by position
        // from 0. Number 2 therefore goes with refreshed[1].
        QList<int> visible;
        std::vector<bool> refreshed;
        QList<int> materials;
    };
    // Zone 1 has materials 0..2, zone 2 materials 5..7.
    const Case cases[] = {
        {"two zones, none chosen", 2, {}, {false, false}, {0, 1, 2, 5, 6, 7}},
        {"two zones, second chosen", 2, {2}, {false, true}, {5, 6, 7}},
        {"two zones, both chosen", 2, {1, 2}, {true, true}, {0, 1, 2, 5, 6, 7}},
        {"one zone, none chosen", 1, {}, {true}, {0, 1, 2}},
        {"one zone, another chosen", 1, {9}, {true}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass m;
        for (int z = 0; z < c.zones; ++z) {
            // The last argument is the first material number, so the second zone starts at 5 and
            // the two zones share no material.
            MeshClass* zone = triangleSheet(2, 1.0, 3.0 * z, 0, 0, 5 * z);
            zone->zoneNumber = z + 1;
            m.meshes.append(zone);
        }
        ASSERT_EQ(m.prepareData(), 0);
        m.visibleZones = c.visible;
        m.viewSettings.showAxes = 1;
        m.needUpdate = 1;
        m.updateView();
        for (int z = 0; z < c.zones; ++z) {
            // A refresh leaves two traces, checked separately: the model's view settings reach the
            // zone, and the zone gets view triangles.
            EXPECT_EQ(m.meshes[z]->viewSettings.showAxes == 1, c.refreshed[z]) << z;
            EXPECT_EQ(m.meshes[z]->nViewVertices > 0, c.refreshed[z]) << z;
        }
        m.updateMaterialsList();
        EXPECT_EQ(m.materials, c.materials);
    }
}

TEST(ModelRefresh, MaterialsListIsTheSortedSetOfAllMaterials)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 400);
    ModelClass m;
    std::set<int> expected;
    for (int z = 0; z < 3; ++z) {
        MeshClass* zone = triangleSheet(12, 1.0, 0, 0, z);
        for (int c = 0; c < zone->cellCount[KIND_TRIANGLE]; ++c) {
            // Three sheets of 2 * 12 * 12 = 288 triangles make 864 draws from 401 possible
            // numbers, so duplicates are certain, within zones or between them.
            zone->materials[KIND_TRIANGLE][c] = pick(random);
            expected.insert(zone->materials[KIND_TRIANGLE][c]);
        }
        m.meshes.append(zone);
    }
    m.updateMaterialsList();
    // A std::set runs in ascending order without repeats, so this one comparison checks order,
    // uniqueness and completeness. No zone is chosen, so all three count.
    EXPECT_EQ(m.materials, QList<int>(expected.begin(), expected.end()));
}

TEST(ModelRefresh, ZeroMaterialsOnlyWhereMissing)
{
    ModelClass m;
    MeshClass* withMaterials = triangleSheet(2, 1.0, 0, 0, 0, 4);
    auto* without = new MeshClass;
    makeCubeBlock(*without, 1, 1, 2, BlockCells::Hexahedra);
    // Gives the zone a second cell kind, so arrays are needed for two kinds while the others stay
    // without one.
    setCells(*without, KIND_QUAD, {0, 1, 4, 3});
    m.meshes = {withMaterials, without};
    // Stale entries, there to show that the list is replaced and not added to.
    m.materials = {8, 9};
    m.createZeroMaterials();
    EXPECT_EQ(m.materials, QList<int>{0});
    EXPECT_EQ(withMaterials->materials[KIND_TRIANGLE][0], 4);
    ASSERT_NE(without->materials, nullptr);
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        // A kind gets a material array exactly when it has cells; code reading these arrays must
        // check the count or the pointer first.
        EXPECT_EQ(without->materials[kind] != nullptr, without->cellCount[kind] > 0) << kind;
        for (int c = 0; c < without->cellCount[kind]; ++c) EXPECT_EQ(without->materials[kind][c], 0);
    }
    EXPECT_EQ(without->getMaterials(), QList<int>{0});
}

TEST(ModelRefresh, BorderEdgesToggleBackToEmpty)
{
    ModelClass m;
    MeshClass* sheet = triangleSheet(3, 1.0, 0, 0, 0);
    auto* volume = new MeshClass;  // no polygons, so no border
    makeCubeBlock(*volume, 1, 1, 1, BlockCells::Tetrahedra);
    m.meshes = {sheet, volume};
    m.findBorderEdges();
    // Edges shared by two triangles drop out, leaving 4 sides of 3 edges. The counter goes up by
    // two per edge, so it reads 24, not 12.
    EXPECT_EQ(sheet->nBorderEdges, 2 * 12);  // the sheet's outline: 12 unit edges
    EXPECT_NE(sheet->borderEdges, nullptr);
    m.findBorderEdges();
    for (const MeshClass* z : m.meshes) {
        EXPECT_EQ(z->borderEdges, nullptr);
        EXPECT_EQ(z->nBorderEdges, 0);
    }
}

namespace {
// One choice of function and what should come of it. Kind 0 means no colouring, 1 a vertex
// function and 2 a cell function; nodeNames and cellNames say whether the model is given names for
// that sort.
struct ColouringCase {
    const char* what;
    int kind;
    int function;
    bool nodeNames;
    bool cellNames;
    bool textured;
};
}  // namespace

// Texture coordinates exist only when the kind's own name list contains the chosen index. Names of
// the other kind do not help, and a negative index counts as no function.
TEST(ModelRefresh, FunctionColouringOnlyForAFunctionEveryPartHas)
{
    const ColouringCase cases[] = {
        {"vertex function 1", 1, 1, true, true, true},
        {"cell function 0", 2, 0, true, true, true},
        {"no kind", 0, 0, true, true, false},
        {"vertex function beyond the names", 1, 2, true, true, false},
        {"cell function beyond the names", 2, 1, true, true, false},
        {"negative function", 1, -1, true, true, false},
        {"vertex kind, only cell names", 1, 0, false, true, false},
        {"no kind, only cell names", 0, 0, false, true, false},
        {"cell kind, only vertex names", 2, 0, true, false, false},
    };
    for (const ColouringCase& c : cases) {
        SCOPED_TRACE(c.what);
        ModelClass m;
        MeshClass* sheet = triangleSheet(2, 1.0, 0, 0, 0);
        sheet->zoneNumber = 1;
        const double origin[3] = {5, 0, 0};
        GridClass* grid = spacedGrid(3, 3, 2, origin, 1.0);
        grid->zoneNumber = 2;
        m.meshes = {sheet};
        m.grids = {grid};
        m.visibleZones = {1, 2};
        if (c.nodeNames) m.nodeFunctionNames = {"x", "y"};
        if (c.cellNames) m.cellFunctionNames = {"c"};
        // Must come before the colouring, because the ranges that scale the texture coordinates
        // are gathered here.
        ASSERT_EQ(m.prepareData(), 0);
        m.setViewFaces(5);
        m.functionKind = c.kind;
        m.currentFunction = c.function;
        m.needUpdate = 1;
        m.updateView();
        for (const BasicClass* z : zonesOf(m)) {
            ASSERT_EQ(z->texCoords != nullptr, c.textured);
            if (!c.textured) continue;
            // Despite its name, this points at the minima of the chosen kind; maxima is its
            // counterpart.
            const float* names = c.kind == 1 ? m.nodeFuncMin : m.cellFuncMin;
            const float* maxima = c.kind == 1 ? m.nodeFuncMax : m.cellFuncMax;
            // Scaling uses the model's range, shared by both zones. For y from 0 to 2, a vertex at
            // y = 1 gets (1 - 0) / 2 = 0.5.
            const float lo = names[c.function], range = maxima[c.function] - lo;
            for (int v = 0; v < z->nViewVertices; ++v) {
                float value;
                if (c.kind == 1) {
                    value = z->viewTriangles[3 * v + c.function];  // functions x and y
                } else if (z == sheet) {
                    // Three view vertices make a triangle, and triangleCells holds a pair per
                    // triangle whose second entry is the cell index. View vertex 7 is in triangle
                    // 2, so entry 5 is read; if that is cell 4, the value is 4.5.
                    value = 0.5f + sheet->triangleCells[2 * (v / 3) + 1];
                } else {
                    continue;  // grid cell values per face are the zone's own business
                }
                ASSERT_NEAR(z->texCoords[v], (value - lo) / range, 1e-5) << v;
            }
        }
    }
}

TEST(ModelRefresh, SlicedGridTakesTheSliceColouring)
{
    ModelClass m;
    const double origin[3] = {0, 0, 0};
    GridClass* grid = spacedGrid(3, 3, 3, origin, 1.0);
    m.grids = {grid};
    m.nodeFunctionNames = {"x", "y"};
    m.cellFunctionNames = {"c"};
    ASSERT_EQ(m.prepareData(), 0);
    m.setViewFaces(5);
    m.functionKind = 1;
    m.currentFunction = 0;
    m.sliceJ = 2;  // the slice panel cut the grid at J = 2 ...
    ASSERT_EQ(grid->intersectIJK(-1, 2, -1), 0);
    m.updateView();
    ASSERT_NE(grid->texCoords, nullptr);
    // ... where the shell would run across x, the slice coordinates follow x of the slice.
    for (int v = 0; v < grid->nViewVertices; ++v) {
        // J counts from 0, so layer 2 at spacing 1.0 lies at y = 2, the last of the three layers.
        ASSERT_FLOAT_EQ(grid->viewTriangles[3 * v + 1], 2.0f);
        ASSERT_NEAR(grid->texCoords[v], grid->viewTriangles[3 * v] / 2.0f, 1e-6) << v;
    }
}

TEST(ModelRefresh, GridTextureReleasedWhenNothingColoursIt)
{
    ModelClass m;
    const double origin[3] = {0, 0, 0};
    GridClass* grid = spacedGrid(2, 2, 2, origin, 1.0);
    m.grids = {grid};
    m.cellFunctionNames = {"c"};
    ASSERT_EQ(m.prepareData(), 0);
    m.setViewFaces(5);
    m.functionKind = 2;
    m.updateView();
    // Without this check the final one would also pass if the coordinates had never been made, and
    // would say nothing about their release.
    ASSERT_NE(grid->texCoords, nullptr);
    m.functionKind = 1;  // a vertex kind without vertex names
    m.updateView();
    EXPECT_EQ(grid->texCoords, nullptr);
}

TEST(ModelRefresh, PlaneFilterRebuildsEveryMeshView)
{
    ModelClass m;
    MeshClass* sheet = triangleSheet(4, 1.0, 0, 0, 0);
    m.meshes = {sheet};
    m.nodeFunctionNames = {"x", "y"};
    ASSERT_EQ(m.prepareData(), 0);
    m.setViewFaces(5);
    m.functionKind = 1;
    // The plane x = 2 runs along a line of sheet vertices, so no triangle is crossed and each lies
    // wholly on one side.
    double point[3] = {2.0, 0, 0};
    double normal[3] = {1.0, 0, 0};
    // No updateView follows: the call itself has to rebuild both the view triangles and the
    // texture coordinates checked next.
    m.setPlaneIntersection(point, normal, false, false);
    ASSERT_GT(sheet->nViewVertices, 0);
    ASSERT_NE(sheet->texCoords, nullptr);
    float lowest = 1e30f, highest = -1e30f;
    for (int v = 0; v < sheet->nViewVertices; ++v) {
        const float x = sheet->viewTriangles[3 * v];
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // The divisor is the x range of the whole sheet, 0 to 4. Filtering does not rescale the
        // colours, so a vertex at x = 3 stays at 0.75 if its side is kept.
        EXPECT_NEAR(sheet->texCoords[v], x / 4.0f, 1e-6);
    }
    EXPECT_TRUE(lowest >= 2.0f || highest <= 2.0f) << lowest << " " << highest;  // one side is left
    // The full sheet has 2 * 4 * 4 = 32 triangles, or 96 view vertices; strictly fewer shows that
    // the filter really removed some.
    EXPECT_LT(sheet->nViewVertices, 3 * 32);
}
