/*
 * Tests the shell of a structured zone, from its points, outline, surface lines and triangles to
 * the texture coordinates laid over them, and then the life of the zone itself. prepareData builds
 * what is shown, and the construct calls can afterwards rebuild single parts. Triangles, normals,
 * texture coordinates and picking share one order of quadrilaterals, and several tests hold two of
 * them against each other. The last tests cover copying, release, and refusal of dimensions that
 * are inconsistent or too large.
 */
#include "geometry/grid_class.h"
#include "grid_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {
struct ShellCase {
    GridShape shape;
    int prepared;  // result of prepareData
    int points;
    int outlinePoints;  // 0: constructBoundEdges gives 7
    int surfacePoints;  // 0: constructSurfEdges gives 7
    int viewVertices;   // 0: constructTriangles gives 7
};

// For 3 x 4 x 5, the 2 * 3 inner vertices are hidden, so 60 - 6 = 54 points remain. The box faces
// have 2 * (6 + 8 + 12) = 52 quadrilaterals, or 312 triangle vertices. A sheet shows its
// quadrilaterals once, not from two sides. A line has points and an outline but no surface, so its
// preparation returns 7.
const ShellCase kShellCases[] = {
    {{2, 2, 2}, 0, 8, 24, 48, 36},     {{3, 3, 3}, 0, 26, 48, 144, 144}, {{3, 3, 1}, 0, 9, 16, 24, 24},
    {{3, 1, 4}, 0, 12, 20, 34, 36},    {{1, 3, 4}, 0, 12, 20, 34, 36},   {{3, 4, 5}, 0, 54, 72, 280, 312},
    {{1, 1, 5}, 7, 5, 8, 0, 0},        {{1, 1, 1}, 7, 1, 0, 0, 0},
};

using Segment = std::pair<std::array<float, 3>, std::array<float, 3>>;

Segment segmentAt(const float* p)
{
    Segment s{{p[0], p[1], p[2]}, {p[3], p[4], p[5]}};
    // Ordering the two ends makes a segment compare equal whichever way it was drawn.
    if (s.second < s.first) std::swap(s.first, s.second);
    return s;
}
}  // namespace

TEST(GridClassShell, CountsAndLinesOverShapes)
{
    for (const ShellCase& c : kShellCases) {
        SCOPED_TRACE(testing::Message() << c.shape.I << "x" << c.shape.J << "x" << c.shape.K);
        auto z = makeGrid(c.shape);
        EXPECT_EQ(z->prepareData(), c.prepared);
        // The points are there even when prepareData returns 7 for want of triangles.
        EXPECT_EQ(z->nPoints, c.points);

        EXPECT_EQ(z->constructBoundEdges(), c.outlinePoints ? 0 : 7);
        // The counting calls answer 0 for an empty result where the construct calls report 7.
        EXPECT_EQ(z->boundEdgesCount(), c.outlinePoints);
        if (c.outlinePoints) {
            EXPECT_EQ(z->nLinePoints, c.outlinePoints);
        }
        EXPECT_EQ(z->constructSurfEdges(), c.surfacePoints ? 0 : 7);
        EXPECT_EQ(z->surfEdgesCount(), c.surfacePoints);
        if (c.surfacePoints) {
            EXPECT_EQ(z->nLinePoints, c.surfacePoints);
        }

        EXPECT_EQ(z->constructTriangles(), c.viewVertices ? 0 : 7);
        EXPECT_EQ(z->nViewVertices, c.viewVertices);
        // Without triangles there is nothing to carry texture coordinates.
        if (!c.viewVertices) continue;
        // Texture coordinates cover every view vertex for both kinds of function.
        addVertexFunction(*z, [](const double* p) { return p[0]; });
        addCellFunctions(*z, 1, [](int, int cell) { return cell; });
        ASSERT_EQ(z->setFuncTexCoords(0, 0.0f, 1.0f, 1), 0);
        ASSERT_EQ(z->setFuncTexCoords(0, 0.0f, 1.0f, 2), 0);
    }
}

TEST(GridClassShell, ViewPointsTriangleOrderAndFaceCounts)
{
    auto cube = makeGrid({2, 2, 2});
    ASSERT_EQ(cube->prepareData(), 0);
    // Points run with i outside and k inside, unlike the vertex numbers, where i is fastest: (0,
    // 0, 0) is followed by (0, 0, 1), which is vertex 4.
    EXPECT_EQ(std::vector<int>(cube->pointsIndex, cube->pointsIndex + 8), (std::vector<int>{0, 4, 2, 6, 1, 5, 3, 7}));
    for (int p = 0; p < 8; ++p)
        for (int a = 0; a < 3; ++a) EXPECT_EQ(cube->pointsXYZ[3 * p + a], cube->xyz[3 * cube->pointsIndex[p] + a]);
    const int firstTriangle[3] = {0, 1, 3};
    for (int v = 0; v < 3; ++v)
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(cube->viewTriangles[3 * v + a], static_cast<float>(cube->xyz[3 * firstTriangle[v] + a]));
    // This counts triangle vertices over the faces of the cells, inner faces included: 6 faces * 6
    // here. The 3 x 3 x 3 block below has 3 * 3 * 4 = 36 different faces, hence 216.
    EXPECT_EQ(cube->facesTrianglesCount(), 36);

    auto block = makeGrid({3, 3, 3});
    ASSERT_EQ(block->prepareData(), 0);
    std::set<int> shown(block->pointsIndex, block->pointsIndex + block->nPoints);
    EXPECT_EQ(shown.size(), 26u);
    // Vertex 13 is (1, 1, 1), the one inside the block.
    EXPECT_EQ(shown.count(13), 0u);
    EXPECT_EQ(block->facesTrianglesCount(), 216);
}

TEST(GridClassShell, BoxGeometryWithUnevenSpacing)
{
    const std::vector<double> xs{0, 0.5, 1.75, 3}, ys{0, 1.25, 2}, zs{0, 0.125, 0.5, 2.25, 4};
    const double a = 3, b = 2, c = 4;
    auto z = makeGrid(xs, ys, zs);
    z->viewSettings.viewEdges = 1;
    ASSERT_EQ(z->prepareData(), 0);
    EXPECT_NEAR(trianglesArea(z->viewTriangles, z->nViewVertices), 2 * (a * b + b * c + c * a), 1e-4);

    // Normals by layer in shell order: the K faces, the J faces, the I faces.
    const int quadsK = 3 * 2, quadsJ = 3 * 4, quadsI = 2 * 4;
    // Both faces of a pair share one normal direction, so normals do not point outwards
    // everywhere: the bottom and the top both have (0, 0, 1). A pair takes six vertices for each
    // quadrilateral on its two faces.
    const struct {
        int vertices;
        float normal[3];
    } layers[] = {{6 * 2 * quadsK, {0, 0, 1}}, {6 * 2 * quadsJ, {0, -1, 0}}, {6 * 2 * quadsI, {-1, 0, 0}}};
    int v = 0;
    for (const auto& layer : layers)
        for (int n = 0; n < layer.vertices; ++n, ++v)
            for (int m = 0; m < 3; ++m) ASSERT_NEAR(z->viewNormals[3 * v + m], layer.normal[m], 1e-6) << "vertex " << v;
    EXPECT_EQ(v, z->nViewVertices);

    // Every outline segment lies on two faces, so the surface lines hold it twice.
    std::vector<Segment> outline;
    // The outline has to be collected before constructSurfEdges replaces linePoints.
    for (int p = 0; p < z->nLinePoints; p += 2) outline.push_back(segmentAt(z->linePoints + 3 * p));
    EXPECT_EQ(outline.size(), 4u * (3 + 2 + 4));  // four box edges along each axis, cut at every grid line
    ASSERT_EQ(z->constructSurfEdges(), 0);
    std::map<Segment, int> surface;
    for (int p = 0; p < z->nLinePoints; p += 2) ++surface[segmentAt(z->linePoints + 3 * p)];
    // Looking up a missing segment yields 0, so gaps in the surface lines fail here too.
    for (const Segment& s : outline) EXPECT_EQ(surface[s], 2);
}

TEST(GridClassShell, TextureCoordinatesFollowTriangles)
{
    // Vertex function x + 10y + 100z on a 3x4x5 block: every coordinate comes from its own vertex.
    auto z = makeGrid({3, 4, 5});
    addVertexFunction(*z, [](const double* p) { return p[0] + 10 * p[1] + 100 * p[2]; });
    ASSERT_EQ(z->prepareData(), 0);
    const struct {
        float min, max, range;
    } ranges[] = {{0, 432, 432}, {5, 5, 1}, {0, 100, 100}};  // a range of 0 becomes 1; values are not clamped
    for (const auto& r : ranges) {
        ASSERT_EQ(z->setFuncTexCoords(0, r.min, r.max, 1), 0);
        for (int v = 0; v < z->nViewVertices; ++v) {
            const float* p = z->viewTriangles + 3 * v;
            // With limits 0 and 100, vertex (2, 3, 4) has the value 432 and gets 4.32.
            EXPECT_FLOAT_EQ(z->texCoords[v], (p[0] + 10 * p[1] + 100 * p[2] - r.min) / r.range);
        }
    }

    // A sheet takes its cell coordinates from cell layer 0; quadrilaterals run i outer, j inner.
    auto sheet = makeGrid({3, 3, 1});
    addCellFunctions(*sheet, 1, [](int, int cell) { return 10.0 * cell; });
    ASSERT_EQ(sheet->prepareData(), 0);
    EXPECT_FLOAT_EQ(sheet->cellFuncMin[0], 0);
    EXPECT_FLOAT_EQ(sheet->cellFuncMax[0], 30);
    ASSERT_EQ(sheet->setFuncTexCoords(0, 0.0f, 30.0f, 2), 0);
    // Quadrilateral 1 is i = 0, j = 1. Cells are numbered with i fastest, so that is cell 2.
    const int cellOfQuad[4] = {0, 2, 1, 3};
    for (int q = 0; q < 4; ++q)
        for (int v = 0; v < 6; ++v) EXPECT_FLOAT_EQ(sheet->texCoords[6 * q + v], cellOfQuad[q] / 3.0f);
}

TEST(GridClass, CellNumbering)
{
    // Cell (1, 2, 3) of a 3x4x5 block is number (3 * 3 + 2) * 2 + 1 = 23. It lies under
    // quadrilateral (1, 2) of the top face, which follows the 6 of the bottom face.
    auto z = makeGrid({3, 4, 5});
    addCellFunctions(*z, 1, [](int, int cell) { return cell; });
    ASSERT_EQ(z->prepareData(), 0);
    // The largest cell number is 23 because the block has 2 * 3 * 4 = 24 cells.
    EXPECT_FLOAT_EQ(z->cellFuncMax[0], 23);
    const int quad = 6 + 1 * 3 + 2;
    int i, j, k;
    // A quadrilateral consists of two triangles, and this picks the second one. Its texture
    // coordinates start at six times the quadrilateral number.
    z->pickCell(&i, &j, &k, 2 * quad + 1, -1, -1, -1);
    EXPECT_EQ(std::make_tuple(i, j, k), std::make_tuple(1, 2, 3));
    ASSERT_EQ(z->setFuncTexCoords(0, 0.0f, 1.0f, 2), 0);
    EXPECT_FLOAT_EQ(z->texCoords[6 * quad], 23.0f);
}

TEST(GridClass, CloneIsIndependentAndFreeEmptiesTheZone)
{
    auto z = makeGrid({2, 3, 2});
    addVertexFunction(*z, [](const double* p) { return p[1]; });
    addCellFunctions(*z, 2, [](int f, int cell) { return 100 * f + cell; });
    ASSERT_EQ(z->prepareData(), 0);

    // The caller owns the clone. It takes over the prepared view as well as the input data.
    std::unique_ptr<GridClass> copy(z->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::make_tuple(copy->I, copy->J, copy->K), std::make_tuple(2, 3, 2));
    ASSERT_EQ(copy->nCellFuncs, 2);
    EXPECT_EQ(copy->cellFunctions[1][1], 101);
    // Separate addresses show that the inner arrays are copied too, not just the array of pointers
    // to them.
    EXPECT_NE(copy->cellFunctions[1], z->cellFunctions[1]);
    EXPECT_EQ(copy->nViewVertices, z->nViewVertices);
    copy->cellFunctions[1][1] = -5;
    copy->xyz[0] = 42;
    EXPECT_EQ(z->cellFunctions[1][1], 101);
    EXPECT_EQ(z->xyz[0], 0);

    z->free();
    // After free the dimensions are -1, the state that prepareData answers with 7 in the next
    // test.
    EXPECT_EQ(std::make_tuple(z->I, z->J, z->K), std::make_tuple(-1, -1, -1));
    EXPECT_EQ(z->nCellFuncs, 0);
    EXPECT_EQ(z->nVertices, 0);
    for (const void* p : {static_cast<const void*>(z->cellFunctions), static_cast<const void*>(z->xyz),
                          static_cast<const void*>(z->vertexFuncs), static_cast<const void*>(z->viewTriangles),
                          static_cast<const void*>(z->viewNormals), static_cast<const void*>(z->linePoints),
                          static_cast<const void*>(z->pointsXYZ), static_cast<const void*>(z->pointsIndex),
                          static_cast<const void*>(z->cellFuncMin), static_cast<const void*>(z->vertexFuncMin),
                          static_cast<const void*>(z->texCoords)})
        EXPECT_EQ(p, nullptr);
    EXPECT_EQ(copy->cellFunctions[0][0], 0);  // the clone outlives its source's arrays
}

TEST(GridClass, PreparationRefusesDimensionsThatDoNotDescribeTheVertices)
{
    const struct {
        int I, J, K, nVertices, result;
    } cases[] = {
        {-1, -1, -1, 0, 7},       // never filled
        {0, 2, 2, 8, 7},          // a dimension 0
        {2, 2, 2, 7, 1},          // I*J*K differs from the vertices held
        {65536, 65537, 1, 65536, 1},  // the product wraps to 65536 in 32 bits
    };
    for (const auto& c : cases) {
        auto z = makeGrid({2, 2, 2});
        z->I = c.I;
        z->J = c.J;
        z->K = c.K;
        z->nVertices = c.nVertices;
        EXPECT_EQ(z->prepareData(), c.result) << c.I << "x" << c.J << "x" << c.K;
        // A refusal must come before anything is built, so points, triangles and size keep their
        // empty values.
        EXPECT_EQ(z->nPoints, 0);
        EXPECT_EQ(z->viewTriangles, nullptr);
        EXPECT_EQ(z->size, 0.0f);
        z->nVertices = 8;  // as allocated, for the release
    }
}

TEST(GridClass, CountsBeyondIntFailWithNoMemory)
{
    // Counts are checked before anything is read, so no vertices are needed here.
    GridClass z;
    // 50000 * 50000 is 2.5e9 and exceeds the largest int, 2147483647. The construct calls report
    // this as 4, and the counting calls, which return a count, as -1.
    z.I = 50000;
    z.J = 50000;
    z.K = 1;
    EXPECT_EQ(z.constructSurfEdges(), 4);
    EXPECT_EQ(z.constructTriangles(), 4);
    EXPECT_EQ(z.surfEdgesCount(), -1);
    EXPECT_EQ(z.facesTrianglesCount(), -1);
    EXPECT_EQ(z.linePoints, nullptr);
    EXPECT_EQ(z.viewTriangles, nullptr);
}
