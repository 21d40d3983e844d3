// The figures of the Model Info box against counts made independently of the zone code.
#include "geometry/grid_class.h"
#include "model/model_class.h"
#include "model/model_statistics.h"
#include "model/model_test_zones.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {
// Prepares the model and builds every mesh zone's view surface, as a load does.
void prepare(ModelClass& model)
{
    // An ASSERT returns only from this helper, so after a failure here the calling test goes on
    // with a model that is not fully prepared.
    ASSERT_EQ(model.prepareData(), 0);
    for (MeshClass* zone : model.meshes) ASSERT_FALSE(zone->constructView({}, -1, 0, 0, false, 0));
}

// A closed torus of n x m quadrilaterals, each split into two triangles.
MeshClass* torus(int n, int m)
{
    std::vector<double> xyz;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            // The tube has radius 1 around a circle of radius 2, so the surface never meets
            // itself. Vertex (i, j) gets the number i * m + j, the order that id() below relies
            // on.
            const double u = 2 * M_PI * i / n, v = 2 * M_PI * j / m;
            xyz.insert(xyz.end(), {(2 + std::cos(v)) * std::cos(u), (2 + std::cos(v)) * std::sin(u), std::sin(v)});
        }
    std::vector<int> triangles;
    // The remainders join the last ring and column to the first; without them a seam of boundary
    // edges would stay open. For torus(12, 8), id(11, 7) is 95 and id(12, 8) is 0 again.
    const auto id = [n, m](int i, int j) { return (i % n) * m + j % m; };
    // This gives n * m vertices, 3 * n * m edges and 2 * n * m triangles, hence Euler
    // characteristic 0: for 12 x 8, 96 - 288 + 192.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
            triangles.insert(triangles.end(),
                             {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j), id(i + 1, j + 1), id(i, j + 1)});
    return meshOf(xyz, KIND_TRIANGLE, triangles);
}

// Four triangles go round vertex 4 and four round vertex 5, wound so that each shared edge runs in
// opposite directions: 6 vertices - 12 edges + 8 faces = 2.
MeshClass* octahedron()
{
    return meshOf({1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1}, KIND_TRIANGLE,
                  {0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5});
}

GridClass* grid(int I, int J, int K)
{
    const double origin[3] = {0, 0, 0};
    return spacedGrid(I, J, K, origin, 1.0);
}
}  // namespace

TEST(ModelStatistics, ClosedSurfacesHaveTheirEulerCharacteristicAndNoBoundary)
{
    struct Case {
        const char* name;
        MeshClass* (*make)();
        long long euler;
    };
    const Case cases[] = {
        {"torus", [] { return torus(12, 8); }, 0},
        {"octahedron", octahedron, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass model;
        model.meshes.append(c.make());
        prepare(model);
        const ModelStatistics s = modelStatistics(model);
        EXPECT_TRUE(s.hasEuler);
        EXPECT_EQ(s.euler, c.euler);
        EXPECT_EQ(s.boundaryEdges, 0);
        EXPECT_EQ(s.boundaryVertices, 0);
        EXPECT_EQ(s.lost, 0);
        // Outer vertices are not the same as boundary vertices: a closed surface has none of the
        // latter, yet all its points are expected as outer.
        EXPECT_EQ(s.outer, s.points);
        EXPECT_EQ(s.inner, 0);
    }
}

TEST(ModelStatistics, BoundaryOfARandomOpenTriangulationMatchesAnEdgeMap)
{
    // A sheet with random triangles removed, so that holes and bridges appear.
    std::mt19937 random(7);
    MeshClass* sheet = triangleSheet(20, 1.0, 0, 0, 0);
    std::vector<int> kept;
    // The generator's sequence for a fixed seed is set by the standard, and the plain remainder
    // avoids library distributions, which may differ, so the same triangles out of 800 are kept on
    // every platform.
    for (int c = 0; c < sheet->cellCount[KIND_TRIANGLE]; ++c)
        if (random() % 3 != 0) kept.insert(kept.end(), sheet->cells[KIND_TRIANGLE] + 3 * c, sheet->cells[KIND_TRIANGLE] + 3 * c + 3);
    auto* zone = new MeshClass;
    // All 441 vertices are taken over, even those whose triangles are gone. The numbers in kept
    // therefore stay valid, and the unused vertices become the lost ones checked below.
    setVertices(*zone, std::vector<double>(sheet->xyz, sheet->xyz + 3 * sheet->nVertices));
    setCells(*zone, KIND_TRIANGLE, kept);
    delete sheet;

    // Ordering the pair makes both directions of an edge one key. The first two triangles, 0 1 22
    // and 0 22 21, run along their diagonal in opposite ways, yet both raise {0, 22}, which ends
    // at 2 and is no boundary.
    std::map<std::pair<int, int>, int> uses;
    for (size_t c = 0; c < kept.size(); c += 3)
        for (int k = 0; k < 3; ++k) {
            const int a = kept[c + k], b = kept[c + (k + 1) % 3];
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    long long edges = 0;
    // A set, because a vertex where two holes touch ends more than two boundary edges but must
    // count once.
    std::set<int> vertices;
    for (const auto& [edge, count] : uses)
        if (count == 1) {
            ++edges;
            vertices.insert(edge.first);
            vertices.insert(edge.second);
        }
    std::set<int> used(kept.begin(), kept.end());

    ModelClass model;
    model.meshes.append(zone);
    prepare(model);
    const ModelStatistics s = modelStatistics(model);
    // The whole sheet has 4 * 20 = 80 rim edges, so a larger count proves that the removed
    // triangles opened inner boundaries too.
    EXPECT_GT(edges, 80);
    EXPECT_EQ(s.boundaryEdges, edges);
    EXPECT_EQ(s.boundaryVertices, static_cast<long long>(vertices.size()));
    EXPECT_EQ(s.lost, zone->nVertices - static_cast<long long>(used.size()));
    EXPECT_EQ(s.cellsOfKind[KIND_TRIANGLE], static_cast<long long>(kept.size() / 3));
}

TEST(ModelStatistics, ShownBorderEdgesSurviveTheCount)
{
    ModelClass model;
    model.meshes.append(triangleSheet(3, 1.0, 0, 0, 0));
    prepare(model);
    MeshClass* zone = model.meshes.first();
    int vertices = 0;
    // A 3 x 3 sheet has 4 * 3 = 12 rim edges, and the rim passes through 12 of its 16 vertices.
    // The array holds two entries per edge, hence the 24 below.
    ASSERT_EQ(zone->constructBorderEdges(&vertices, false), 12);
    // A copy of the contents, since comparing pointers later would miss an array rewritten in
    // place.
    const std::vector<int> shown(zone->borderEdges, zone->borderEdges + zone->nBorderEdges);

    const ModelStatistics s = modelStatistics(model);
    EXPECT_EQ(s.boundaryEdges, 12);
    EXPECT_EQ(s.boundaryVertices, 12);
    ASSERT_EQ(zone->nBorderEdges, 24);
    EXPECT_EQ(std::vector<int>(zone->borderEdges, zone->borderEdges + zone->nBorderEdges), shown);
}

TEST(ModelStatistics, GridsCountTheirBlockBoundaryAsOuterVertices)
{
    struct Case {
        int I, J, K;
        long long outer, inner;
    };
    // Inner vertices number (I-2)(J-2)(K-2) when every side exceeds 2, otherwise none: 5 x 4 x 3
    // gives 3 * 2 * 1 = 6 of 60. A flat or line-shaped grid has only outer ones.
    const Case cases[] = {
        {3, 3, 3, 26, 1}, {3, 3, 1, 9, 0}, {4, 4, 1, 16, 0}, {1, 1, 5, 5, 0}, {5, 4, 3, 60 - 6, 6}, {2, 2, 2, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.I << "x" << c.J << "x" << c.K);
        ModelClass model;
        // The grid is not prepared first, so these counts must not depend on prepareData() having
        // run.
        model.grids.append(grid(c.I, c.J, c.K));
        const ModelStatistics s = modelStatistics(model);
        EXPECT_EQ(s.points, c.I * c.J * c.K);
        EXPECT_EQ(s.outer, c.outer);
        EXPECT_EQ(s.inner, c.inner);
        EXPECT_FALSE(s.hasEuler);
        EXPECT_FALSE(s.hasLost);
        EXPECT_EQ(s.minArea, -1.0f);
        // spacedGrid() adds two vertex functions and one cell function; the expected figure equals
        // the vertex functions alone.
        EXPECT_EQ(s.functions, 2);
    }
}

TEST(ModelStatistics, CellsGiveTheirKindsExtremesAndLostVertices)
{
    // The unit cube as five tetrahedra: four corners of volume 1/6 and the middle one of 1/3.
    const std::vector<double> cube = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
    ModelClass tetrahedra;
    tetrahedra.meshes.append(
        meshOf(cube, KIND_TETRAHEDRON, {0, 1, 3, 4, 1, 2, 3, 6, 1, 4, 5, 6, 3, 4, 6, 7, 1, 3, 4, 6}));
    prepare(tetrahedra);
    ModelStatistics s = modelStatistics(tetrahedra);
    EXPECT_EQ(s.cellsOfKind[KIND_TETRAHEDRON], 5);
    EXPECT_FLOAT_EQ(s.minVolume, 1.0f / 6);
    EXPECT_FLOAT_EQ(s.maxVolume, 1.0f / 3);
    EXPECT_FALSE(s.hasEuler);
    EXPECT_TRUE(s.hasLost);
    EXPECT_EQ(s.lost, 0);

    // A quadrilateral and a pentagon, and one vertex that no cell uses.
    ModelClass polygons;
    MeshClass* zone = meshOf({0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0, 3, 0.5, 0, 9, 9, 9}, KIND_QUAD, {0, 1, 2, 3});
    // The pentagon repeats its last corner, so its shape is the triangle 1, 4, 2 with base 1 and
    // height 1. Its area of 0.5 is the expected minimum, and the repeats must add nothing; the 2 x
    // 1 quadrilateral gives the maximum.
    setCells(*zone, 5, {1, 4, 2, 2, 2});
    polygons.meshes.append(zone);
    prepare(polygons);
    s = modelStatistics(polygons);
    EXPECT_EQ(s.cellsOfKind[KIND_QUAD], 1);
    EXPECT_EQ(s.cellsOfKind[5], 1);
    EXPECT_FALSE(s.hasEuler);
    EXPECT_EQ(s.lost, 1);
    EXPECT_NEAR(s.minArea, 0.5f, 1e-6);
    EXPECT_NEAR(s.maxArea, 2.0f, 1e-6);
}

TEST(ModelStatistics, AModelWithoutZonesOrWithEmptyZonesCountsZero)
{
    ModelClass none;
    ModelStatistics s = modelStatistics(none);
    EXPECT_EQ(s.zones, 0);
    EXPECT_FALSE(s.hasZone);
    // With no zone there is no cell that could rule the characteristic out, so it is reported, as
    // 0.
    EXPECT_TRUE(s.hasEuler);
    EXPECT_EQ(s.euler, 0);
    EXPECT_EQ(s.outer + s.inner + s.boundaryEdges + s.lost, 0);

    ModelClass empty;
    empty.meshes.append(new MeshClass);
    s = modelStatistics(empty);
    EXPECT_EQ(s.zones, 1);
    EXPECT_EQ(s.points, 0);
    EXPECT_EQ(s.lost + s.boundaryEdges + s.boundaryVertices, 0);
    EXPECT_EQ(s.minArea, -1.0f);

    // Points and no cells: every vertex is lost, none is on a boundary.
    ModelClass cloud;
    auto* points = new MeshClass;
    setVertices(*points, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    cloud.meshes.append(points);
    s = modelStatistics(cloud);
    EXPECT_EQ(s.points, 3);
    EXPECT_EQ(s.lost, 3);
    EXPECT_EQ(s.boundaryEdges, 0);
}
