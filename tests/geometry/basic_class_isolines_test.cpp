/*
 * Checks the line segments that BasicClass::generateLines builds from triangle corners and their
 * texture coordinates. Triangles are laid into a zone with setTriangles, one of the two overloads
 * runs, and the points come back from colorLinePoints, two per segment. The four-argument overload
 * draws the levels L/n of a table of n entries, while the one-argument overload draws a single
 * value and also writes iso.off into the current folder. Expected results come from separate plain
 * geometry here: expectedLevels counts the segments, valueOnEdge and smallestBarycentric judge
 * where the points lie. Segments are matched by running count, so the tests depend on triangle
 * order and, within a triangle, on rising levels.
 */
#include "geometry/array_buffer.h"
#include "geometry/basic_class.h"
#include "geometry/color_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {
using Vec = std::array<double, 3>;

// Three corners with one texture coordinate each. Positions are doubles here but floats in the
// zone, which is why comparisons go through stored().
struct Triangle {
    Vec p[3];
    float t[3];
};

// Replaces the zone's view triangles and texture coordinates, dropping earlier ones first so that
// it can be called again on the same zone. Lines already built are left alone; they change when
// generateLines next runs.
void setTriangles(BasicClass& z, const std::vector<Triangle>& tris)
{
    releaseArray(z.viewTriangles);
    releaseArray(z.texCoords);
    z.nViewVertices = static_cast<int>(3 * tris.size());
    // Three floats per vertex, so one triangle takes 9 floats and 3 texture coordinates. The 3LL
    // makes the product long long before it can overflow an int.
    z.viewTriangles = allocArray<float>(3LL * z.nViewVertices);
    z.texCoords = allocArray<float>(z.nViewVertices);
    for (size_t i = 0; i < tris.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            z.texCoords[3 * i + k] = tris[i].t[k];
            // Corner k of triangle i starts at 9 * i + 3 * k: corner 2 of triangle 1 fills floats
            // 15 to 17, and its texture coordinate is entry 5.
            for (int a = 0; a < 3; ++a) z.viewTriangles[9 * i + 3 * k + a] = static_cast<float>(tris[i].p[k][a]);
        }
}

// Reads point i without a bounds check, so callers first assert that i is below nColorLinePoints.
Vec point(const BasicClass& z, int i)
{
    return {z.colorLinePoints[3 * i], z.colorLinePoints[3 * i + 1], z.colorLinePoints[3 * i + 2]};
}

Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Corners rounded as the zone stores them.
Triangle stored(const Triangle& tri)
{
    Triangle s = tri;
    for (auto& c : s.p)
        for (double& x : c) x = static_cast<float>(x);
    return s;
}

// The texture coordinate at x when x lies on an edge of tri, NaN otherwise.
double valueOnEdge(const Triangle& tri, const Vec& x)
{
    const Triangle s = stored(tri);
    for (int e = 0; e < 3; ++e) {
        const Vec& a = s.p[e];
        const Vec& b = s.p[(e + 1) % 3];
        const Vec ab = sub(b, a);
        // u is 0 at corner e and 1 at the next corner. An edge of zero length gives 0 / 0, and the
        // comparisons below then reject it.
        const double u = dot(sub(x, a), ab) / dot(ab, ab);
        const Vec onLine = {a[0] + ab[0] * u, a[1] + ab[1] * u, a[2] + ab[2] * u};
        const Vec off = sub(x, onLine);
        // The slack on u keeps points that sit on a corner and land slightly past its end through
        // rounding.
        if (u > -1e-5 && u < 1 + 1e-5 && std::sqrt(dot(off, off)) < 1e-5)
            return tri.t[e] + (double(tri.t[(e + 1) % 3]) - tri.t[e]) * u;
    }
    return std::nan("");
}

// Smallest barycentric coordinate of x in tri (x assumed in its plane).
double smallestBarycentric(const Triangle& tri, const Vec& x)
{
    const Triangle s = stored(tri);
    const Vec n = cross(sub(s.p[1], s.p[0]), sub(s.p[2], s.p[0]));
    // This is the squared length of n, not the area itself. Dividing dot(w, n) by it cancels one
    // length of n for the projection and one for the ratio.
    const double area = dot(n, n);
    double smallest = 1.0;
    for (int k = 0; k < 3; ++k) {
        const Vec w = cross(sub(s.p[(k + 2) % 3], s.p[(k + 1) % 3]), sub(x, s.p[(k + 1) % 3]));
        smallest = std::min(smallest, dot(w, n) / area);
    }
    return smallest;
}

// Levels L with sMin < L <= sMax and 1 <= L <= n, counted one by one.
std::vector<int> expectedLevels(const Triangle& tri, int n)
{
    std::vector<int> levels;
    double lo = tri.t[0], hi = tri.t[0];
    for (float t : tri.t) {
        // One NaN or infinite corner rules out the whole triangle, since no crossing can be
        // interpolated from it.
        if (!std::isfinite(t)) return levels;
        lo = std::min(lo, double(t));
        hi = std::max(hi, double(t));
    }
    for (int L = 1; L <= n; ++L)
        if (lo * n < L && L <= hi * n) levels.push_back(L);
    return levels;
}

double edgeLength(const Triangle& tri, int e)
{
    const Vec d = sub(tri.p[(e + 1) % 3], tri.p[e]);
    return std::sqrt(dot(d, d));
}

// Draws triangles until count of them pass the shape test. Rejected ones also use up numbers from
// rng, so changing the thresholds changes the triangles that follow for a given seed.
std::vector<Triangle> randomTriangles(std::mt19937& rng, int count, double tLow, double tHigh)
{
    std::uniform_real_distribution<double> coord(-1.0, 1.0);
    std::uniform_real_distribution<double> value(tLow, tHigh);
    std::vector<Triangle> tris;
    while (static_cast<int>(tris.size()) < count) {
        Triangle tri;
        for (int k = 0; k < 3; ++k) {
            tri.p[k] = {coord(rng), coord(rng), coord(rng)};
            tri.t[k] = static_cast<float>(value(rng));
        }
        // Well-shaped triangles only: float points on sliver edges say little about the level.
        const Vec n = cross(sub(tri.p[1], tri.p[0]), sub(tri.p[2], tri.p[0]));
        // The length of the cross product is twice the area, so this asks for an area above 0.1.
        bool good = std::sqrt(dot(n, n)) > 0.2;
        for (int e = 0; e < 3; ++e) good = good && edgeLength(tri, e) > 0.2;
        if (good) tris.push_back(tri);
    }
    return tris;
}

// Runs f with the current folder set to a fresh temporary one.
template <typename F>
void inTemporaryFolder(F f)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    f(dir);
    QDir::setCurrent(previous);
}
}  // namespace

TEST(Isolines, SortThreeIndicesAndExtremes)
{
    // order lists the corner indices from smallest to largest value. The rows with ties pin down
    // which equal corner comes first, and this is not a stable sort: {1, 2, 2} must give 0, 2, 1.
    struct Case {
        std::array<double, 3> values;
        std::array<int, 3> order;
    };
    const Case cases[] = {
        {{1, 2, 3}, {0, 1, 2}}, {{3, 1, 2}, {1, 2, 0}}, {{2, 3, 1}, {2, 0, 1}},
        {{1, 1, 2}, {0, 1, 2}}, {{2, 1, 1}, {1, 2, 0}}, {{1, 2, 2}, {0, 2, 1}},
        {{2, 2, 1}, {2, 1, 0}}, {{5, 5, 5}, {0, 1, 2}}, {{-1, 4, -1}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        // Starting from -1 makes a slot that is never written differ from every valid index.
        int out[3] = {-1, -1, -1};
        BasicClass::sortThreeIndices(out, c.values.data());
        EXPECT_EQ(out[0], c.order[0]) << c.values[0] << " " << c.values[1] << " " << c.values[2];
        EXPECT_EQ(out[1], c.order[1]) << c.values[0] << " " << c.values[1] << " " << c.values[2];
        EXPECT_EQ(out[2], c.order[2]) << c.values[0] << " " << c.values[1] << " " << c.values[2];
    }
    const double v[] = {4, -2, 9, 0};
    EXPECT_EQ(BasicClass::minOfDoubles(v, 4), -2);
    EXPECT_EQ(BasicClass::maxOfDoubles(v, 4), 9);
    EXPECT_EQ(BasicClass::minOfDoubles(v + 2, 1), 9);
    // With a count of 0 the result is the first element, here -2, so the pointer must still be
    // readable.
    EXPECT_EQ(BasicClass::maxOfDoubles(v + 1, 0), -2);
}

TEST(Isolines, BandSegmentsLieOnTriangleEdgesAtTheirLevels)
{
    std::mt19937 rng(7);
    const std::vector<Triangle> tris = randomTriangles(rng, 300, 0.0, 1.0);
    // The table size n sets the levels, while the 9 passed beside it affects colours; n = 17
    // therefore still expects 17 possible levels.
    for (int n : {9, 10, 17}) {
        BasicClass z;
        setTriangles(z, tris);
        z.generateLines(n, 9, 255.0f, 0.8f);
        int seg = 0;
        for (const Triangle& tri : tris) {
            for (int L : expectedLevels(tri, n)) {
                // Stops before reading past the end of the points when too few segments were
                // built.
                ASSERT_LT(2 * seg + 1, z.nColorLinePoints) << "n " << n;
                for (int end = 0; end < 2; ++end)
                    EXPECT_NEAR(valueOnEdge(tri, point(z, 2 * seg + end)), double(L) / n, 1e-5)
                        << "n " << n << " segment " << seg << " end " << end;
                ++seg;
            }
        }
        // The loop shows that each expected segment exists; this equality shows that there are no
        // others.
        EXPECT_EQ(z.nColorLinePoints, 2 * seg) << "n " << n;
    }
}

TEST(Isolines, BandLevelsSwitchToTheUpperEdgeAboveTheMiddleCorner)
{
    // Corners stored out of value order: the smallest value sits at the last corner.
    const Vec pMin = {0, 0, 0}, pMid = {1, 0, 0}, pMax = {0, 1, 0};
    const Triangle spanning = {{pMax, pMid, pMin}, {0.95f, 0.5f, 0.05f}};
    // With n = 10 these values scale to 3.2 to 3.8 and cross no level. Placed before and after the
    // spanning triangle, this one must add no points and must not shift its segments.
    const Triangle oneBand = {{{2, 0, 0}, {3, 0, 0}, {2, 1, 0}}, {0.32f, 0.38f, 0.35f}};
    BasicClass z;
    setTriangles(z, {oneBand, spanning, oneBand});
    z.generateLines(10, 10, 255.0f, 0.8f);
    // The spanning triangle scales to 0.5 to 9.5, so it has levels 1 to 9, two points each.
    ASSERT_EQ(z.nColorLinePoints, 18);
    const auto along = [](const Vec& a, const Vec& b, double u) {
        return Vec{a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u, a[2] + (b[2] - a[2]) * u};
    };
    for (int L = 1; L <= 9; ++L) {
        const double lambda = L / 10.0;
        // The first point stays on the edge from lowest to highest corner. For L = 7 it is (0.7 -
        // 0.05) / 0.9 = 0.722 of the way, at (0, 0.722, 0).
        const Vec first = along(pMin, pMax, (lambda - 0.05f) / (0.95f - 0.05f));
        // The second point changes edge at the middle value. For L = 7 it is (0.7 - 0.5) / 0.45 =
        // 0.444 of the way from pMid to pMax, at (0.556, 0.444, 0). At L = 5 both formulas would
        // give pMid.
        const Vec second = L <= 5 ? along(pMin, pMid, (lambda - 0.05f) / (0.5f - 0.05f))
                                  : along(pMid, pMax, (lambda - 0.5f) / (0.95f - 0.5f));
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(point(z, 2 * (L - 1))[a], first[a], 1e-6) << "L " << L;
            EXPECT_NEAR(point(z, 2 * (L - 1) + 1)[a], second[a], 1e-6) << "L " << L;
        }
    }
}

// The lowest corner exactly on a level: that level is not drawn (the first level is the
// smallest above floor(s_min)); the levels 2, 3 and 4 of s = 1, 2, 4 are, the top one
// through the highest corner.
TEST(Isolines, ALowestCornerOnALevelStartsAtTheNextLevel)
{
    const Triangle tri = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0.25f, 0.5f, 1.0f}};
    BasicClass z;
    setTriangles(z, {tri});
    z.generateLines(4, 4, 255.0f, 0.8f);
    ASSERT_EQ(z.nColorLinePoints, 6);
    // Level 2 is the value 0.5, found (0.5 - 0.25) / 0.75 = 1/3 up the long edge and at the middle
    // corner. Level 4 meets the highest corner from both edges, which leaves a segment of zero
    // length that still counts.
    const Vec expected[6] = {{0, 1.0 / 3, 0}, {1, 0, 0}, {0, 2.0 / 3, 0}, {0.5, 0.5, 0}, {0, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 6; ++i)
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(point(z, i)[a], expected[i][a], 1e-6) << "point " << i;
}

TEST(Isolines, BandSegmentsStayInsideTrianglesWhateverTheCoordinates)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int n = 10;
    std::mt19937 rng(11);
    // Values from -2 to 3 put many corners outside the range 0 to 1 that the table covers, so
    // levels have to be clamped to 1 to n.
    std::vector<Triangle> tris = randomTriangles(rng, 200, -2.0, 3.0);
    const Vec a = {0, 0, 0}, b = {1, 0, 0}, c = {0, 1, 0};
    const std::vector<std::array<float, 3>> special = {
        {-0.05f, 0.25f, 0.1f},  // s from -0.5 to 2.5: levels 1 and 2 only
        {1.2f, 1.5f, 1.3f},     // wholly above the table
        {-1.0f, -0.5f, -0.7f},  // wholly below it
        {-2.0f, 3.0f, 0.5f},    // across all of it: n levels
        {nan, 0.2f, 0.8f},
        {0.1f, inf, 0.5f},
        {-inf, 0.3f, 0.6f},
    };
    for (const auto& t : special) tris.push_back({{a, b, c}, {t[0], t[1], t[2]}});
    BasicClass z;
    setTriangles(z, tris);
    z.generateLines(n, 9, 255.0f, 0.8f);
    int seg = 0;
    for (size_t i = 0; i < tris.size(); ++i) {
        const int levels = static_cast<int>(expectedLevels(tris[i], n).size());
        EXPECT_LE(levels, n);
        for (int s = 0; s < levels; ++s, ++seg) {
            ASSERT_LT(2 * seg + 1, z.nColorLinePoints);
            for (int end = 0; end < 2; ++end)
                EXPECT_GE(smallestBarycentric(tris[i], point(z, 2 * seg + end)), -1e-6) << "triangle " << i;
        }
    }
    EXPECT_EQ(z.nColorLinePoints, 2 * seg);

    BasicClass named;
    // The special triangles again, without the random ones, so that their total can be written by
    // hand.
    setTriangles(named, {tris.end() - special.size(), tris.end()});
    named.generateLines(n, 9, 255.0f, 0.8f);
    // 2 levels, none above, none below and n across make 12 segments or 24 points; the three rows
    // with NaN or infinity add nothing.
    EXPECT_EQ(named.nColorLinePoints, 2 * (2 + 0 + 0 + n));
}

TEST(Isolines, BandColoursAreTheMeanOfTheBandsTheySeparate)
{
    // levelsAsUsed is the colour count that takes effect: values below 2 become 2, since the hue
    // step divides by the count less one.
    struct Case {
        int size, levels, levelsAsUsed;
    };
    const Case cases[] = {{9, 9, 9}, {18, 9, 9}, {9, 1, 2}, {9, 0, 2}, {6, -4, 2}};
    for (const Case& c : cases) {
        BasicClass z;
        setTriangles(z, {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0.0f, 0.5f, 1.0f}}});
        z.generateLines(c.size, c.levels, 200.0f, 0.8f);
        // The values run from 0 to 1, so each level from 1 to size gives one segment and level L
        // owns points 2 * (L - 1) and the one after.
        ASSERT_EQ(z.nColorLinePoints, 2 * c.size) << c.size << " " << c.levels;
        for (int L = 1; L <= c.size; ++L) {
            // Colours count down from the top level and repeat after levelsAsUsed entries. With
            // size 18 and 9 colours, levels 18 and 9 both give x = 0.
            const int x = (c.size - L) % c.levelsAsUsed;
            const float step = 240.0f / (c.levelsAsUsed - 1);
            float r1, g1, b1, r2, g2, b2;
            hsvToRgb(x * step, 0.8f, 1.0f, &r1, &g1, &b1);
            // For x = 0 this hue is negative, for example -30 with 9 colours, and has to wrap
            // round the circle.
            hsvToRgb((x - 1) * step, 0.8f, 1.0f, &r2, &g2, &b2);
            const int expected[4] = {int((r1 + r2) / 2 * 255), int((g1 + g2) / 2 * 255), int((b1 + b2) / 2 * 255),
                                     200};
            for (int end = 0; end < 2; ++end)
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR(z.colorLineRGBA[4 * (2 * (L - 1) + end) + k], expected[k], 1)
                        << c.size << " " << c.levels << " L " << L << " component " << k;
        }
    }
    // With n = levels = 9, level 9 lies between hues 0 and -30 (330): red 0.8, green 0.
    BasicClass z;
    setTriangles(z, {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0.0f, 0.5f, 1.0f}}});
    z.generateLines(9, 9, 255.0f, 0.8f);
    // Level 9 starts at point 2 * 8 = 16, four bytes per point.
    const unsigned char* top = z.colorLineRGBA + 4 * 16;
    EXPECT_EQ(top[0], int(0.8f * 255));
    EXPECT_EQ(top[1], 0);
}

TEST(Isolines, NoTextureCoordinatesOrNoTableMeansNoLines)
{
    // Lines are built first in each variant, so the checks show that old lines are dropped and not
    // merely that none were made. Variant 0 empties the table; 1 and 2 remove the texture
    // coordinates and call the two overloads in turn.
    for (int variant = 0; variant < 3; ++variant) {
        BasicClass z;
        setTriangles(z, {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0.0f, 0.5f, 1.0f}}});
        z.generateLines(9, 9, 255.0f, 0.8f);
        ASSERT_GT(z.nColorLinePoints, 0);
        if (variant == 0) {
            z.generateLines(0, 9, 255.0f, 0.8f);  // a table of no entries
        } else {
            releaseArray(z.texCoords);
            if (variant == 1)
                z.generateLines(9, 9, 255.0f, 0.8f);
            else
                inTemporaryFolder([&](QTemporaryDir&) { z.generateLines(0.5); });
        }
        EXPECT_EQ(z.nColorLinePoints, 0) << variant;
        EXPECT_EQ(z.colorLinePoints, nullptr) << variant;
        EXPECT_EQ(z.colorLineRGBA, nullptr) << variant;
    }
}

TEST(Isolines, ExactLineCrossesEachTriangleOnceWithTheLowCornerOnItsLeft)
{
    const double lambda = 0.5;
    std::mt19937 rng(3);
    const std::vector<Triangle> tris = randomTriangles(rng, 300, 0.0, 1.0);
    inTemporaryFolder([&](QTemporaryDir&) {
        BasicClass z;
        setTriangles(z, tris);
        z.generateLines(lambda);
        int seg = 0;
        // Records which corner positions held the lowest value, so that the orientation check is
        // known to have covered all three.
        bool lowCornerSeen[3] = {false, false, false};
        for (const Triangle& tri : tris) {
            const double lo = std::min({tri.t[0], tri.t[1], tri.t[2]});
            const double hi = std::max({tri.t[0], tri.t[1], tri.t[2]});
            // Triangles that do not straddle the value strictly must add no segment, which the
            // final count confirms.
            if (!(lo < lambda && lambda < hi)) continue;
            ASSERT_LT(2 * seg + 1, z.nColorLinePoints);
            const Vec from = point(z, 2 * seg), to = point(z, 2 * seg + 1);
            EXPECT_NEAR(valueOnEdge(tri, from), lambda, 1e-5) << seg;
            EXPECT_NEAR(valueOnEdge(tri, to), lambda, 1e-5) << seg;
            int k = 0;
            for (int j = 1; j < 3; ++j)
                if (tri.t[j] < tri.t[k]) k = j;
            lowCornerSeen[k] = true;
            const Vec normal = cross(sub(tri.p[1], tri.p[0]), sub(tri.p[2], tri.p[0]));
            // Seen with the triangle's normal pointing at the viewer, the low corner lies left of
            // the direction from -> to. The cross product then points along the normal and the dot
            // product is positive; swapped end points would make it negative.
            EXPECT_GT(dot(cross(sub(to, from), sub(tri.p[k], from)), normal), 0) << seg;
            for (int end = 0; end < 2; ++end) {
                const unsigned char* rgba = z.colorLineRGBA + 4 * (2 * seg + end);
                // The bytes are unsigned, so a sum of 0 means that each is 0, black. Alpha is the
                // byte 1, not 255.
                EXPECT_EQ(rgba[0] + rgba[1] + rgba[2], 0);
                EXPECT_EQ(rgba[3], 1);
            }
            ++seg;
        }
        EXPECT_EQ(z.nColorLinePoints, 2 * seg);
        EXPECT_TRUE(lowCornerSeen[0] && lowCornerSeen[1] && lowCornerSeen[2]);
    });
}

TEST(Isolines, ExactLineThroughACornerOrAFlatTriangleIsOneSegment)
{
    // The lengths tell which segment was chosen. In the first row the far edge falls from 0.8 to
    // 0.2 and meets 0.5 halfway, at (0.5, 0.5, 0), which is sqrt(0.5) from the first corner. A
    // flat triangle gives one side of length 1.
    const double lambda = 0.5;
    struct Case {
        std::array<float, 3> t;
        double length;
    };
    // Corners (0,0,0), (1,0,0), (0,1,0).
    const Case cases[] = {
        {{0.5f, 0.8f, 0.2f}, std::sqrt(0.5)},   // through the first corner, across the far edge
        {{0.2f, 0.5f, 0.8f}, std::sqrt(1.25)},  // through the second
        {{0.8f, 0.2f, 0.5f}, std::sqrt(1.25)},  // through the third
        {{0.5f, 0.9f, 0.9f}, 0.0},              // touching a corner only
        {{0.1f, 0.5f, 0.5f}, std::sqrt(2.0)},   // along an edge
        {{0.5f, 0.5f, 0.5f}, 1.0},              // flat at the level
    };
    for (const Case& c : cases) {
        const Triangle tri = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {c.t[0], c.t[1], c.t[2]}};
        inTemporaryFolder([&](QTemporaryDir&) {
            BasicClass z;
            setTriangles(z, {tri});
            z.generateLines(lambda);
            SCOPED_TRACE(testing::Message() << c.t[0] << " " << c.t[1] << " " << c.t[2]);
            // A value equal to a corner's belongs to two edges at once, yet the triangle must give
            // one segment, neither two nor none.
            ASSERT_EQ(z.nColorLinePoints, 2);
            for (int end = 0; end < 2; ++end) EXPECT_NEAR(valueOnEdge(tri, point(z, end)), lambda, 1e-6);
            const Vec d = sub(point(z, 1), point(z, 0));
            EXPECT_NEAR(std::sqrt(dot(d, d)), c.length, 1e-6);
        });
    }
}

TEST(Isolines, ExactLineIsWrittenToIsoOff)
{
    std::mt19937 rng(5);
    const std::vector<Triangle> tris = randomTriangles(rng, 40, 0.0, 1.0);
    inTemporaryFolder([&](QTemporaryDir& dir) {
        BasicClass z;
        setTriangles(z, tris);
        z.generateLines(0.4);
        ASSERT_GT(z.nColorLinePoints, 0);
        QFile file(dir.filePath("iso.off"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&file);
        EXPECT_EQ(in.readLine(), "OFF");
        // The header gives the points, then one face per segment, then 0 edges.
        EXPECT_EQ(in.readLine(), QString("%1 %2 0").arg(z.nColorLinePoints).arg(z.nColorLinePoints / 2));
        for (int i = 0; i < z.nColorLinePoints; ++i) {
            const QStringList xyz = in.readLine().split(' ');
            ASSERT_EQ(xyz.size(), 3) << i;
            for (int a = 0; a < 3; ++a) {
                const double built = z.colorLinePoints[3 * i + a];
                // The tolerance grows with the size of the coordinate but never falls below 5e-6,
                // because the text holds a rounded number.
                EXPECT_NEAR(xyz[a].toDouble(), built, 1e-6 * std::max(1.0, std::fabs(built)) * 5) << i;
            }
        }
        // OFF stores faces, so each segment is written as a triangle that repeats its first point:
        // points 0 and 1 become "3 0 0 1".
        for (int i = 0; i < z.nColorLinePoints; i += 2)
            EXPECT_EQ(in.readLine(), QString("3 %1 %1 %2").arg(i).arg(i + 1));
        EXPECT_TRUE(in.atEnd());
        // The same QFile is opened again below, and open fails on a file that is still open.
        file.close();

        // With no segments the file is still rewritten, so the earlier lines do not linger in it.
        z.generateLines(2.0);  // above every triangle
        EXPECT_EQ(z.nColorLinePoints, 0);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        EXPECT_EQ(QString(file.readAll()), "OFF\n0 0 0\n");
    });
}

TEST(Isolines, ExactLineIsBuiltWhenIsoOffCannotBeWritten)
{
    inTemporaryFolder([&](QTemporaryDir& dir) {
        // A folder of that name makes opening the file for writing fail, and the lines in memory
        // must not depend on that.
        ASSERT_TRUE(QDir(dir.path()).mkdir("iso.off"));  // a folder in the file's place
        BasicClass z;
        setTriangles(z, {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0.0f, 0.5f, 1.0f}}});
        z.generateLines(0.25);
        EXPECT_EQ(z.nColorLinePoints, 2);
        EXPECT_NEAR(valueOnEdge({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0.0f, 0.5f, 1.0f}}, point(z, 0)), 0.25, 1e-6);
    });
}
