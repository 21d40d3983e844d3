/*
 * Follows index slices through a zone from the request to what is shown: intersectIJK replaces the
 * shell's triangles and points, constructIntersectEdges adds the slice lines, and
 * setFuncTexCoordsIJK colours the new triangles. The later calls take the same i, j and k as
 * intersectIJK, since they have to run through the same quadrilaterals in the same order. A
 * request that yields no triangles must fail and keep the previous view.
 */
#include "geometry/grid_class.h"
#include "grid_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(GridClassSlices, MiddleSliceOfABlock)
{
    auto z = makeGrid({3, 3, 3});
    ASSERT_EQ(z->prepareData(), 0);
    ASSERT_EQ(z->intersectIJK(1, -1, -1), 0);
    // The slice has 2 x 2 quadrilaterals with six vertices each. Its nine points run with j
    // outside and k inside, so the numbers first grow by 9 and then start again 3 higher.
    EXPECT_EQ(z->nViewVertices, 24);
    EXPECT_EQ(std::vector<int>(z->pointsIndex, z->pointsIndex + z->nPoints),
              (std::vector<int>{1, 10, 19, 4, 13, 22, 7, 16, 25}));
    ASSERT_EQ(z->constructIntersectEdges(1, -1, -1, 0), 0);
    // A 3 x 3 lattice has 12 segments. Inner ones are stored once, giving 24 points.
    EXPECT_EQ(z->nLinePoints, 24);
    for (int p = 0; p < z->nLinePoints; ++p) EXPECT_EQ(z->linePoints[3 * p], 1.0f);

    // An index equal to its dimension takes no part, like -1.
    ASSERT_EQ(z->intersectIJK(1, 3, 3), 0);
    EXPECT_EQ(z->nViewVertices, 24);
    EXPECT_EQ(z->nPoints, 9);
    // Slices that give nothing fail and leave the view as it was.
    const std::vector<float> shown(z->viewTriangles, z->viewTriangles + 3 * z->nViewVertices);
    EXPECT_EQ(z->intersectIJK(-1, -1, -1), 7);
    // Both given indices are out of range, which leaves no slice, just as with three times -1.
    EXPECT_EQ(z->intersectIJK(3, -1, 5), 7);
    ASSERT_EQ(z->nViewVertices, 24);
    EXPECT_EQ(std::vector<float>(z->viewTriangles, z->viewTriangles + 72), shown);
    EXPECT_NE(z->viewNormals, nullptr);
    EXPECT_EQ(z->nPoints, 9);

    // A flat grid's slice across its one layer has points but no quadrilateral.
    auto flat = makeGrid({1, 3, 3});
    ASSERT_EQ(flat->prepareData(), 0);
    const int shell = flat->nViewVertices;
    ASSERT_GT(shell, 0);
    // With one vertex along i the slice is a row of three points, so the call fails and the shell
    // stays.
    EXPECT_NE(flat->intersectIJK(-1, 1, -1), 0);
    EXPECT_EQ(flat->nViewVertices, shell);
}

TEST(GridClassSlices, ThreeSlicesThroughACubeInOrderKJI)
{
    auto z = makeGrid({2, 2, 2});
    ASSERT_EQ(z->prepareData(), 0);
    ASSERT_EQ(z->intersectIJK(0, 0, 0), 0);
    ASSERT_EQ(z->nViewVertices, 18);
    const float normals[3][3] = {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}};
    // Six vertices make up the single quadrilateral of a slice, so v / 6 is the slice number.
    for (int v = 0; v < 18; ++v)
        for (int m = 0; m < 3; ++m) EXPECT_FLOAT_EQ(z->viewNormals[3 * v + m], normals[v / 6][m]) << v;
    // Points are not merged between slices: three slices of four points give 12, and vertex 0,
    // which lies on all three, appears three times.
    EXPECT_EQ(z->nPoints, 12);
    EXPECT_EQ(std::count(z->pointsIndex, z->pointsIndex + z->nPoints, 0), 3);
}

TEST(GridClassSlices, SliceAreaIsTheCrossSection)
{
    const std::vector<double> xs{0, 0.5, 1.75, 3}, ys{0, 1.25, 2}, zs{0, 0.125, 0.5, 2.25, 4};
    auto z = makeGrid(xs, ys, zs);
    ASSERT_EQ(z->prepareData(), 0);
    const struct {
        int i, j, k;
        double area;
    } slices[] = {{2, -1, -1, 2 * 4}, {-1, 1, -1, 3 * 4}, {-1, -1, 3, 3 * 2}, {0, 2, 4, 8 + 12 + 6}};
    // The spacing is uneven, but a slice still spans the whole box in its two other directions.
    // Three slices add up: 2 * 4 + 3 * 4 + 3 * 2 = 26.
    for (const auto& s : slices) {
        ASSERT_EQ(z->intersectIJK(s.i, s.j, s.k), 0);
        EXPECT_NEAR(trianglesArea(z->viewTriangles, z->nViewVertices), s.area, 1e-5);
    }
}

TEST(GridClassSlices, SliceLinesFollowTheLinesThere)
{
    auto z = makeGrid({3, 3, 3});
    z->viewSettings.viewEdges = 1;
    ASSERT_EQ(z->prepareData(), 0);
    const std::vector<float> outline(z->linePoints, z->linePoints + 3 * z->nLinePoints);
    // The last argument is where to write, counted in floats and not in points.
    ASSERT_EQ(z->constructIntersectEdges(1, 1, -1, 3 * z->nLinePoints), 0);
    // Two slices add 24 points each. Segments along their common line are stored for both.
    ASSERT_EQ(z->nLinePoints, static_cast<int>(outline.size() / 3) + 48);
    EXPECT_TRUE(std::equal(outline.begin(), outline.end(), z->linePoints));
    // Mode 3 keeps the slice lines when the edges are rebuilt.
    z->viewSettings.viewEdges = 3;
    ASSERT_EQ(z->constructEdges(), 0);
    EXPECT_EQ(z->nLinePoints, static_cast<int>(outline.size() / 3) + 48);
}

TEST(GridClassSlices, TextureCoordinatesFollowTheSliceTriangles)
{
    const GridShape shape{3, 4, 5};
    auto z = makeGrid(shape);
    // On a unit grid this value spells out the vertex indices, so a coordinate from the wrong
    // vertex stands out: (2, 3, 4) gives 432.
    addVertexFunction(*z, [](const double* p) { return p[0] + 10 * p[1] + 100 * p[2]; });
    addCellFunctions(*z, 1, [](int, int cell) { return cell; });
    ASSERT_EQ(z->prepareData(), 0);
    const int slices[][3] = {{1, 2, 3}, {2, -1, -1}, {-1, 3, -1}, {-1, -1, 4}, {0, 0, 0}};
    for (const auto& s : slices) {
        SCOPED_TRACE(testing::Message() << s[0] << "," << s[1] << "," << s[2]);
        ASSERT_EQ(z->intersectIJK(s[0], s[1], s[2]), 0);
        // The limits 0 and 1 make the coordinate equal to the function value.
        ASSERT_EQ(z->setFuncTexCoordsIJK(0, 0.0f, 1.0f, s[0], s[1], s[2], 1), 0);
        for (int v = 0; v < z->nViewVertices; ++v) {
            const float* p = z->viewTriangles + 3 * v;
            ASSERT_FLOAT_EQ(z->texCoords[v], p[0] + 10 * p[1] + 100 * p[2]) << v;
        }
        // A cell coordinate belongs to the cell that picking finds behind the same triangle.
        ASSERT_EQ(z->setFuncTexCoordsIJK(0, 0.0f, 1.0f, s[0], s[1], s[2], 2), 0);
        for (int t = 0; t < z->nViewVertices / 3; ++t) {
            int i, j, k;
            z->pickCell(&i, &j, &k, t, s[0], s[1], s[2]);
            // Cells are numbered with i fastest, then j, then k, using one less than the vertex
            // count per axis. Cell (1, 0, 2) is (2 * 3 + 0) * 2 + 1 = 13.
            const float cell = static_cast<float>((k * (shape.J - 1) + j) * (shape.I - 1) + i);
            for (int v = 0; v < 3; ++v) ASSERT_FLOAT_EQ(z->texCoords[3 * t + v], cell) << t;
        }
    }
}
