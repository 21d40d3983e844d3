/*
 * Tests the free functions for comparing integer keys, integer powers and remainders, areas and
 * volumes, and small vector and plane calculations. The comparators are used in three ways that
 * have to agree: called directly, wrapped in KeyLess for std::sort, and passed to qsort in their
 * void pointer form. Shapes are given as flat coordinate arrays, with vertex numbers selecting the
 * corners where a function takes an index list.
 */
#include "geometry/geometry_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

TEST(GeometryHelpers, ComparatorTable)
{
    struct Case {
        // This pointer type picks the int overload of a comparator that also has a void pointer
        // form.
        int (*compare)(const int*, const int*);
        std::vector<int> a, b;
        int expected;
    };
    // Corners are compared as sets, so their order within a key has no effect: {9, 3, 2, 1}
    // against {1, 2, 3, 4} is decided by 9 against 4. In the face forms the extra last number is
    // not a corner and decides when the corners tie. Results are exactly -1, 0 or 1, not merely a
    // sign.
    const Case cases[] = {
        {compareTriangles, {5, 1, 3}, {3, 5, 1}, 0},
        {compareTriangles, {1, 2, 3}, {1, 2, 4}, -1},
        {compareTriangles, {1, 2, 4}, {1, 2, 3}, 1},
        {compareTriangleFaces, {1, 2, 3, 0}, {3, 2, 1, 1}, -1},
        {compareTriangleFaces, {1, 2, 3, 1}, {3, 2, 1, 1}, 0},
        {compareQuadFaces, {4, 3, 2, 1, 7}, {1, 2, 3, 4, 7}, 0},
        {compareQuadFaces, {4, 3, 2, 1, 8}, {1, 2, 3, 4, 7}, 1},
        {compareQuads, {9, 3, 2, 1}, {1, 2, 3, 4}, 1},
        {compareQuads, {4, 1, 3, 2}, {2, 4, 1, 3}, 0},
        {compareEdges, {2, 9}, {9, 2}, 0},
        {compareEdges, {2, 9}, {3, 1}, 1},
        {compareInts, {-4}, {3}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.compare(c.a.data(), c.b.data()), c.expected);
    // The qsort forms agree.
    const int x[3] = {5, 1, 3}, y[3] = {1, 2, 4};
    // The casts select the void overload. Sorted, the corners are {1, 3, 5} and {1, 2, 4}, so 3
    // against 2 gives 1.
    EXPECT_EQ(compareTriangles(static_cast<const void*>(x), static_cast<const void*>(y)), 1);
}

TEST(GeometryHelpers, SortingFaceKeysGivesRunsOfEqualFaces)
{
    // Each quad appears with its corners rotated and reversed; one copy has another material.
    std::vector<IntRecord<5>> keys;
    // The four corner ranges (0 to 49, 100 to 149 and so on) do not overlap, so different q never
    // produce the same face.
    for (int q = 0; q < 50; ++q) {
        const int v[4] = {q, q + 100, q + 200, q + 300};
        keys.push_back({v[0], v[1], v[2], v[3], 1});
        keys.push_back({v[3], v[2], v[1], v[0], 1});
        keys.push_back({v[2], v[3], v[0], v[1], 2});
    }
    // A fixed seed keeps the shuffles repeatable.
    std::mt19937 rng(7);
    std::shuffle(keys.begin(), keys.end(), rng);
    std::sort(keys.begin(), keys.end(), KeyLess<compareQuadFaces>());
    int runs = 0;
    for (size_t i = 0; i < keys.size();) {
        size_t j = i + 1;
        while (j < keys.size() && compareQuadFaces(keys[i].data(), keys[j].data()) == 0) ++j;
        // The two copies with material 1 must end up adjacent and the copy with material 2 apart
        // from them. That makes two runs for each of the 50 quads, hence 100 below.
        EXPECT_EQ(j - i, keys[i][4] == 1 ? 2u : 1u);
        ++runs;
        i = j;
    }
    EXPECT_EQ(runs, 100);
    // qsort with the void form agrees on the order of keys.
    std::vector<IntRecord<5>> copy = keys;
    std::shuffle(copy.begin(), copy.end(), rng);
    std::qsort(copy.data(), copy.size(), sizeof(IntRecord<5>), compareQuadFaces);
    // Compared through the comparator and not number by number, since equal keys may list their
    // corners differently and neither sort keeps the order of equal keys.
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(compareQuadFaces(copy[i].data(), keys[i].data()), 0);
}

TEST(GeometryHelpers, Numbers)
{
    EXPECT_DOUBLE_EQ(powInt(2, 10), 1024);
    // A negative exponent gives the reciprocal, here 1 / 4. Exponent 0 gives 1 for base 0 too.
    EXPECT_DOUBLE_EQ(powInt(2, -2), 0.25);
    EXPECT_DOUBLE_EQ(powInt(-3, 3), -27);
    for (double x : {0.0, -2.5, 7.0}) EXPECT_EQ(powInt(x, 0), 1.0);
    EXPECT_FLOAT_EQ(powIntF(3, 3), 27);
    EXPECT_FLOAT_EQ(powIntF(2, 5), 32);
    // Unlike the % operator, the result is not negative for a negative first argument: -11 + 3 * 5
    // = 4.
    EXPECT_EQ(modulo(-1, 5), 4);
    EXPECT_EQ(modulo(7, 5), 2);
    EXPECT_EQ(modulo(5, 5), 0);
    EXPECT_EQ(modulo(-11, 5), 4);
}

TEST(GeometryHelpers, AreaAndVolume)
{
    const double square[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const int ids[] = {0, 1, 2, 3};
    EXPECT_NEAR(polygonArea(square, ids, 4), 1.0f, 1e-6);
    // Fewer than three corners enclose nothing.
    EXPECT_EQ(polygonArea(square, ids, 2), 0.0f);
    const double tet[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The second order swaps two corners and so reverses the orientation; the volume must stay
    // positive.
    const int orders[][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {3, 2, 1, 0}};
    for (const auto& o : orders) EXPECT_NEAR(tetrahedronVolume(tet, o), 1.0 / 6.0, 1e-7);
}

TEST(GeometryHelpers, VectorsAndPlanes)
{
    // A vector this short is left unchanged instead of being divided by a length close to zero.
    float tiny[3] = {0, 0, 1e-12f};
    vecNormalize(tiny);
    EXPECT_EQ(tiny[2], 1e-12f);
    float v[3] = {3, 0, 4};
    vecNormalize(v);
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_FLOAT_EQ(v[2], 0.8f);

    float a[3] = {1, 2, 3};
    const float b[3] = {4, 5, 6};
    // The result replaces the first operand: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3). Its
    // old components are needed until the last one is computed.
    vecCross(a, b);
    EXPECT_FLOAT_EQ(a[0], -3);
    EXPECT_FLOAT_EQ(a[1], 6);
    EXPECT_FLOAT_EQ(a[2], -3);

    const float p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0}, p2[3] = {0, 1, 0};
    float n[3];
    triangleNormal(p0, p1, p2, n);
    EXPECT_FLOAT_EQ(n[2], 1);
    const double d0[3] = {0, 0, 0}, d1[3] = {2, 0, 0}, d2[3] = {0, 2, 0};
    // Swapping the last two points turns the normal round, from +z to -z.
    triangleNormalD(d0, d2, d1, n);
    EXPECT_FLOAT_EQ(n[2], -1);

    double plane[4];
    planeFromPoints(d0, d1, d2, plane);
    EXPECT_EQ(plane[0], 0);
    EXPECT_EQ(plane[1], 0);
    // Only the sign is checked, because the edges have length 2 here. The triangle with unit edges
    // below gives exactly 1, whether or not the normal is scaled to unit length.
    EXPECT_GT(plane[2], 0);
    const double unit0[3] = {0, 0, 0}, unitX[3] = {1, 0, 0}, unitY[3] = {0, 1, 0};
    planeFromPoints(unit0, unitX, unitY, plane);
    EXPECT_EQ(plane[2], 1);
    EXPECT_EQ(plane[3], 0);
    const double above[3] = {0, 0, 2};
    EXPECT_FLOAT_EQ(planeValue(above, plane), 2);
    const double q0[3] = {0, 0, 5}, q1[3] = {1, 0, 5}, q2[3] = {0, 1, 5};
    planeFromPoints(q0, q1, q2, plane);
    // The fourth number is the offset that makes the plane value 0 on the plane: 1 * 5 + d = 0
    // gives d = -5.
    EXPECT_EQ(plane[3], -5);
}
