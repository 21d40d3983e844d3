/*
 * Checks the arrays that constructView derives from a zone's surface: fan triangles with normals,
 * colours and texture coordinates, the edge lines, and the points. Small zones on one square pin
 * down the order and content of each array, and further cases show when an optional array stays
 * null. A rebuild must replace what an earlier one left, down to null arrays when nothing is
 * shown. The last test computes the expected arrays on its own for a large random mesh and
 * requires exact equality with one and with four threads.
 */
#include "geometry/color_helpers.h"
#include "geometry/mesh_class.h"
#include "geometry/parallel_parts.h"
#include "support/mesh_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
// The coordinates are 0 and 1, which float holds exactly, so view arrays may be compared directly
// with the doubles.
const std::vector<double> kSquare = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};

std::vector<float> viewVertex(const MeshClass& z, int i) { return {z.viewTriangles + 3 * i, z.viewTriangles + 3 * i + 3}; }
// Rounds to float as the view arrays do, which is what allows comparison by equality.
std::vector<float> point(const MeshClass& z, int v)
{
    return {float(z.xyz[3 * v]), float(z.xyz[3 * v + 1]), float(z.xyz[3 * v + 2])};
}
}  // namespace

TEST(MeshViewArrays, EdgesPointsAndTriangleCells)
{
    struct Case {
        std::string name;
        int kind;
        std::vector<int> cells;
        std::vector<std::vector<int>> triangles;  // vertex numbers of the view triangles
        // Kind and cell index in turn, one pair for each view triangle.
        std::vector<int> triangleCells;
        int linePoints;
        int points;
    };
    // The quadrilateral is split in two, but its diagonal is no edge: 4 edges give 8 line points.
    // The two triangles have 6 sides with one in common, so 5 edges give 10.
    const Case cases[] = {
        {"quadrilateral", KIND_QUAD, {0, 1, 2, 3}, {{0, 1, 2}, {0, 2, 3}}, {4, 0, 4, 0}, 8, 4},
        {"two triangles sharing an edge", KIND_TRIANGLE, {0, 1, 2, 2, 1, 3}, {{0, 1, 2}, {2, 1, 3}}, {3, 0, 3, 1}, 10, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass z;
        setVertices(z, kSquare);
        setCells(z, c.kind, c.cells);
        // A false result means success. The call builds both the surface and the arrays, so no
        // separate constructViewSurface is needed.
        ASSERT_FALSE(z.constructView({}, 0, 0, 0, false, 0));
        ASSERT_EQ(z.nViewVertices, 3 * static_cast<int>(c.triangles.size()));
        for (size_t t = 0; t < c.triangles.size(); ++t)
            for (int i = 0; i < 3; ++i) EXPECT_EQ(viewVertex(z, 3 * t + i), point(z, c.triangles[t][i]));
        EXPECT_EQ(std::vector<int>(z.triangleCells, z.triangleCells + 2 * c.triangles.size()), c.triangleCells);
        EXPECT_EQ(z.nLinePoints, c.linePoints);
        ASSERT_EQ(z.nPoints, c.points);
        for (int p = 0; p < z.nPoints; ++p) {
            // All four vertices are in use, so the ascending list of used vertices equals 0, 1, 2,
            // 3.
            EXPECT_EQ(z.pointsIndex[p], p);
            EXPECT_EQ(z.pointsXYZ[3 * p], z.xyz[3 * p]);
        }
    }
}

TEST(MeshViewArrays, EdgeLinesAreTheDistinctEdges)
{
    MeshClass z;
    setVertices(z, kSquare);
    setCells(z, KIND_TRIANGLE, {0, 1, 2, 2, 1, 3});
    ASSERT_EQ(z.constructViewSurface({}), 0);
    ASSERT_EQ(z.constructViewArrays(0, 0, 0, false, 0), 0);
    std::vector<std::vector<float>> segments;
    for (int s = 0; s < z.nLinePoints / 2; ++s) segments.emplace_back(z.linePoints + 6 * s, z.linePoints + 6 * s + 6);
    std::vector<std::vector<float>> expected;
    // Each edge runs from its lower to its higher vertex number, and the edges ascend as pairs.
    // Side 2-1 of the second triangle merges with 1-2 of the first. The comparison below keeps
    // this order.
    for (auto e : std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}}) {
        std::vector<float> s = point(z, e.first);
        const std::vector<float> b = point(z, e.second);
        s.insert(s.end(), b.begin(), b.end());
        expected.push_back(s);
    }
    EXPECT_EQ(segments, expected);
}

TEST(MeshViewArrays, TextureCoordinates)
{
    struct Case {
        std::string name;
        float min, max;
        double value;
        float expected;
    };
    // The coordinate is (value - min) / (max - min), with 1 as divisor when the range is empty. So
    // 2.5 over [2, 2] gives 0.5, while over [1, 3] the value 0 gives -0.5 and 7 gives 3.
    const Case cases[] = {
        {"empty range counts as 1", 2, 2, 2.5, 0.5f},
        {"range of 1e-9 counts as 1", 2, 2 + 1e-9f, 3, 1.0f},
        {"below the range, not clamped", 1, 3, 0, -0.5f},
        {"above the range, not clamped", 1, 3, 7, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass z;
        setVertices(z, kSquare);
        setCells(z, KIND_TRIANGLE, {0, 1, 2});
        addVertexFunc(z, {c.value, c.value, c.value, c.value});
        // Face mode 5 asks for texture coordinates. The last argument of constructView picks the
        // source: 1 for vertex functions, 2 for cell functions.
        z.viewSettings.viewFaces = 5;
        ASSERT_FALSE(z.constructView({}, 0, c.min, c.max, false, 1));
        ASSERT_NE(z.texCoords, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(z.texCoords[i], c.expected);
    }
}

TEST(MeshViewArrays, CellFunctionColoursAWholeHexahedron)
{
    MeshClass z;
    makeCubeBlock(z, 2, 1, 1, BlockCells::Hexahedra);
    // Values are stored cell by cell: cell 0 has 0 and 10, cell 1 has 1 and 30. Function 1 over
    // [10, 30] therefore maps cell 0 to 0 and cell 1 to 1.
    setCellFuncs(z, KIND_HEXAHEDRON, 2, {0, 10, 1, 30});
    z.viewSettings.viewFaces = 5;
    ASSERT_EQ(z.prepareData(), 0);
    ASSERT_FALSE(z.constructView({}, 1, 10, 30, false, 2));
    // Each of the 2 hexahedra loses the shared face and keeps 5, each face gives 2 triangles of 3
    // vertices: 60 in all.
    ASSERT_EQ(z.nViewVertices, 2 * 5 * 2 * 3);
    for (int t = 0; t < z.nViewVertices / 3; ++t) {
        // The value belongs to the cell, so the cell index in triangleCells is enough to predict
        // all three corners.
        const float expected = z.triangleCells[2 * t + 1] == 0 ? 0.0f : 1.0f;
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(z.texCoords[3 * t + i], expected);
    }
}

TEST(MeshViewArrays, MaterialColours)
{
    MeshClass z;
    setVertices(z, kSquare);
    setCells(z, KIND_TRIANGLE, {0, 1, 2, 2, 1, 3}, {5, 0});
    z.viewSettings.viewFaces = 4;
    z.viewSettings.opacity = 0.5;
    ASSERT_FALSE(z.constructView({}, 0, 0, 0, false, 0));
    ASSERT_NE(z.vertexRGBA, nullptr);
    unsigned char five[4], zero[4];
    // The colour index is the material plus 1, so material 5 takes index 6 and material 0 takes
    // index 1.
    colorForIndex(6, 0.5f, five);
    colorForIndex(1, 0.5f, zero);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::vector<unsigned char>(z.vertexRGBA + 4 * i, z.vertexRGBA + 4 * i + 4), std::vector<unsigned char>(five, five + 4));
        // The second triangle starts at byte 12, after three vertices of four bytes each.
        EXPECT_EQ(std::vector<unsigned char>(z.vertexRGBA + 12 + 4 * i, z.vertexRGBA + 16 + 4 * i), std::vector<unsigned char>(zero, zero + 4));
    }
}

TEST(MeshViewArrays, OptionalArraysNeedTheirSource)
{
    struct Case {
        std::string name;
        std::function<void(MeshClass&)> build;
        int faces, func, kind;
        bool rgba, tex;
    };
    const auto plain = [](MeshClass& z) {
        setVertices(z, kSquare);
        setCells(z, KIND_QUAD, {0, 1, 2, 3});
    };
    const auto withFunctions = [plain](MeshClass& z) {
        plain(z);
        addVertexFunc(z, {1, 2, 3, 4});
        setCellFuncs(z, KIND_QUAD, 1, {7});
    };
    const auto vertexFunctionOnly = [plain](MeshClass& z) {
        plain(z);
        addVertexFunc(z, {1, 2, 3, 4});
    };
    // There is one function per table, so index 0 is valid, -1 selects none and 1 is past the end.
    // A source that is absent leaves the optional array null without making the build fail.
    const Case cases[] = {
        {"material mode without materials", plain, 4, 0, 0, false, false},
        {"vertex function", withFunctions, 5, 0, 1, false, true},
        {"cell function", withFunctions, 5, 0, 2, false, true},
        {"no current function", withFunctions, 5, -1, 1, false, false},
        {"vertex function past the count", withFunctions, 5, 1, 1, false, false},
        {"cell function past the count", withFunctions, 5, 1, 2, false, false},
        {"cell function without a table", vertexFunctionOnly, 5, 0, 2, false, false},
        {"function kind 0", withFunctions, 5, 0, 0, false, false},
        {"function in plain face mode", withFunctions, 1, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshClass z;
        c.build(z);
        z.viewSettings.viewFaces = c.faces;
        ASSERT_FALSE(z.constructView({}, c.func, 0, 1, false, c.kind));
        // The quadrilateral still gives its two triangles in each case, with or without the
        // optional arrays.
        EXPECT_EQ(z.nViewVertices, 6);
        EXPECT_EQ(z.vertexRGBA != nullptr, c.rgba);
        EXPECT_EQ(z.texCoords != nullptr, c.tex);
    }
}

TEST(MeshViewArrays, EmptySurfaceEmptiesEveryArray)
{
    MeshClass z;
    setVertices(z, kSquare);
    setCells(z, KIND_QUAD, {0, 1, 2, 3});
    ASSERT_FALSE(z.constructView({}, 0, 0, 0, false, 0));
    // The first build has filled the arrays, so hiding the only kind tests that old data is
    // dropped and not just left unfilled.
    z.kindVisible[KIND_QUAD] = 0;
    EXPECT_FALSE(z.constructView({}, 0, 0, 0, true, 0));
    EXPECT_EQ(z.nViewVertices, 0);
    EXPECT_EQ(z.viewTriangles, nullptr);
    EXPECT_EQ(z.viewNormals, nullptr);
    EXPECT_EQ(z.nLinePoints, 0);
    EXPECT_EQ(z.linePoints, nullptr);
    EXPECT_EQ(z.nPoints, 0);
    EXPECT_EQ(z.pointsXYZ, nullptr);
    EXPECT_EQ(z.pointsIndex, nullptr);

    MeshClass empty;
    EXPECT_EQ(empty.prepareData(), 0);
    EXPECT_FALSE(empty.constructView({}, 0, 0, 0, true, 1));
    EXPECT_EQ(empty.nViewVertices + empty.nLinePoints + empty.nPoints, 0);
}

TEST(MeshViewArrays, SmoothAndFlatNormals)
{
    // Faces in x = 0 (normal (1, 0, 0)) and y = 0 (normal (0, 1, 0)) meet along the z axis
    // (vertices 0 and 1).
    MeshClass z;
    setVertices(z, {0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0});
    // The corner order sets the direction: (0, 1, 0) x (0, 0, 1) = (1, 0, 0) for the first
    // triangle and (0, 0, 1) x (1, 0, 0) = (0, 1, 0) for the second.
    setCells(z, KIND_TRIANGLE, {0, 2, 1, 0, 1, 3});
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        ASSERT_FALSE(z.constructView({}, 0, 0, 0, smooth, 0));
        ASSERT_EQ(z.nViewVertices, 6);
        // The sum (1, 1, 0) scaled to length 1. Both triangles have the same area and the same
        // angle at each shared vertex, so weighting by either would not change the result.
        const float s = std::sqrt(0.5f);
        const float flat[2][3] = {{1, 0, 0}, {0, 1, 0}};
        for (int t = 0; t < 2; ++t) {
            for (int i = 0; i < 3; ++i) {
                const float* n = z.viewNormals + 9 * t + 3 * i;
                // Triangles keep their cell order in the view, so view vertex 3 * t + i is corner
                // i of cell t.
                const int v = z.cells[KIND_TRIANGLE][3 * t + i];
                if (smooth && v <= 1) {
                    EXPECT_NEAR(n[0], s, 1e-6);
                    EXPECT_NEAR(n[1], s, 1e-6);
                    EXPECT_NEAR(n[2], 0, 1e-6);
                } else {
                    for (int a = 0; a < 3; ++a) EXPECT_NEAR(n[a], flat[t][a], 1e-6);
                }
            }
        }
    }
}

TEST(MeshViewArrays, LargeSurfaceArraysAreTheSameOnAnyThreadCount)
{
    // Enough polygons and vertices that every array is filled in many parts.
    std::mt19937 rng(7);
    const int nVertices = 150000;
    std::vector<double> xyz;
    for (int v = 0; v < 3 * nVertices; ++v) xyz.push_back(std::uniform_real_distribution<double>(-1, 1)(rng));
    const auto corners = [&](int count, int nodes) {
        std::vector<int> c;
        // Corners are drawn from 0 to 75000 only, so nearly half of the vertices are unused and
        // must not turn up in pointsIndex.
        for (int i = 0; i < count * nodes; ++i) c.push_back(std::uniform_int_distribution<int>(0, nVertices / 2)(rng));
        return c;
    };
    const std::vector<int> lines = corners(3000, 2), triangles = corners(50000, 3), quads = corners(30000, 4);
    // The definitions: fan triangles in record order, the polygons' distinct edges and used
    // vertices ascending (lines are not part of the surface).
    std::vector<int> triangleMaterials, quadMaterials(quads.size() / 4, 7);
    for (size_t t = 0; t < triangles.size() / 3; ++t) triangleMaterials.push_back(static_cast<int>(t % 3));
    std::vector<double> function;
    for (int v = 0; v < nVertices; ++v) function.push_back(xyz[3 * v]);
    // Colours by material, texture coordinates of the function over [-1, 1].
    std::vector<float> fan, fanCoords;
    std::vector<unsigned char> fanColours;
    const auto addFan = [&](const std::vector<int>& c, const std::vector<int>& materials, int n) {
        for (size_t r = 0; r < c.size(); r += n)
            for (int k = 1; k + 1 < n; ++k)
                for (int v : {c[r], c[r + k], c[r + k + 1]}) {
                    for (int a = 0; a < 3; ++a) fan.push_back(static_cast<float>(xyz[3 * v + a]));
                    unsigned char rgba[4];
                    colorForIndex(materials[r / n] + 1, 1.0f, rgba);
                    fanColours.insert(fanColours.end(), rgba, rgba + 4);
                    // The function value is rounded to float first, the range is applied in
                    // double, and the result is rounded again. The check below is exact, so
                    // rounding in another order could differ in the last bit.
                    fanCoords.push_back(static_cast<float>((static_cast<float>(function[v]) + 1.0) / 2.0));
                }
    };
    // Triangles come before quadrilaterals, as in the surface groups: 50000 + 2 * 30000 = 110000
    // view triangles.
    addFan(triangles, triangleMaterials, 3);
    addFan(quads, quadMaterials, 4);
    std::set<std::pair<int, int>> edges;
    std::set<int> used;
    for (const auto& [c, n] : {std::pair{&triangles, 3}, std::pair{&quads, 4}})
        for (size_t r = 0; r < c->size(); r += n)
            for (int k = 0; k < n; ++k) {
                const int a = (*c)[r + k], b = (*c)[r + (k + 1) % n];
                // Putting the lower number first merges a side that is met in both directions.
                // Random corners may repeat within a polygon; the resulting edge (a, a) stays in
                // the set like the others.
                edges.insert({std::min(a, b), std::max(a, b)});
                used.insert(a);
            }
    std::vector<float> segments;
    for (const auto& [a, b] : edges)
        for (int v : {a, b})
            for (int i = 0; i < 3; ++i) segments.push_back(static_cast<float>(xyz[3 * v + i]));

    for (bool smooth : {false, true}) {
        std::vector<float> normals[2];
        for (int threads : {1, 4}) {
            // The destructor sets the thread count back to 0 even when an ASSERT leaves the test
            // early, so later tests do not inherit it.
            struct Threads {
                explicit Threads(int n) { setWorkThreads(n); }
                ~Threads() { setWorkThreads(0); }
            } count(threads);
            MeshClass z;
            setVertices(z, xyz);
            setCells(z, KIND_LINE, lines);
            setCells(z, KIND_TRIANGLE, triangles, triangleMaterials);
            setCells(z, KIND_QUAD, quads, quadMaterials);
            addVertexFunc(z, function);
            z.viewSettings.opacity = 1.0;
            ASSERT_FALSE(z.constructView({}, 0, 0, 0, smooth, 0));
            SCOPED_TRACE(std::to_string(threads) + (smooth ? " smooth" : " flat"));
            EXPECT_EQ(std::vector<float>(z.viewTriangles, z.viewTriangles + 3 * z.nViewVertices), fan);
            EXPECT_EQ(std::vector<float>(z.linePoints, z.linePoints + 3 * z.nLinePoints), segments);
            EXPECT_EQ(std::vector<int>(z.pointsIndex, z.pointsIndex + z.nPoints), std::vector<int>(used.begin(), used.end()));
            // Index 0 holds the normals from one thread, index 1 those from four. They are checked
            // only against each other, after both runs.
            normals[threads == 4].assign(z.viewNormals, z.viewNormals + 3 * z.nViewVertices);
            z.viewSettings.viewFaces = 4;
            // Only the view arrays are refreshed after the change of mode; the surface stays as
            // built. The colours must therefore still follow the fan order checked above.
            ASSERT_EQ(z.refreshViewArrays(0, 0, 0, smooth, 0), 0);
            ASSERT_NE(z.vertexRGBA, nullptr);
            EXPECT_EQ(std::vector<unsigned char>(z.vertexRGBA, z.vertexRGBA + 4 * z.nViewVertices), fanColours);
            z.viewSettings.viewFaces = 5;
            // The bounds -1 and 1 match the range built into fanCoords, and the final 1 selects
            // the vertex function.
            ASSERT_EQ(z.refreshViewArrays(0, -1, 1, smooth, 1), 0);
            ASSERT_NE(z.texCoords, nullptr);
            EXPECT_EQ(std::vector<float>(z.texCoords, z.texCoords + z.nViewVertices), fanCoords);
        }
        EXPECT_EQ(normals[0], normals[1]) << smooth;
    }
}
