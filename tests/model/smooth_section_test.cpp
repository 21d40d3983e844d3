/*
 * Cuts cube grids with planes and checks the polygons that setSmoothIntersection builds, either
 * those in the plane alone or the whole shell of the side kept. A test builds a grid model, sends
 * it through smooth(), reads the result as point lists with polygonsOf and compares areas, counts
 * or function values with numbers worked out by hand or by clipping the box. A grid of n nodes per
 * axis and step h has the side (n - 1) * h. The section point limit outlives the test that sets
 * it, so that test has to put it back.
 */
#include "model/section_pieces.h"
#include "section_test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// The normal need not have unit length, but its direction matters: the shell keeps the side it
// points away from, so reversing it keeps the other half.
struct Plane {
    Vec3 point;
    Vec3 normal;
};

// Signed length, positive on the side the normal points to. For the point (1.5, 0, 0), the normal
// (2, 0, 0) and q = (3, 0, 0) the dot product is 3 and the result 3 / 2 = 1.5. A zero normal would
// divide by zero, so randomPlanes drops short normals before they get here.
double distance(const Plane& p, const Vec3& q) { return dot(sub(q, p.point), p.normal) / norm(p.normal); }

// The smooth section of a model; null when nothing was built.
std::unique_ptr<ModelClass> smooth(ModelClass& m, const Plane& p, bool onlyPlane, int* result = nullptr)
{
    // Starts as a non-null value, so that the null check after a negative result proves the call
    // itself cleared the pointer. A result of 1 still comes with a model, which the unique_ptr
    // takes over like that of a full success.
    ModelClass* out = reinterpret_cast<ModelClass*>(0x1);
    const int r = m.setSmoothIntersection(p.point.data(), p.normal.data(), &out, &m, 0, onlyPlane);
    if (result) *result = r;
    if (r < 0) {
        EXPECT_EQ(out, nullptr);
    }
    return std::unique_ptr<ModelClass>(out);
}

std::unique_ptr<ModelClass> unitGridModel(int n, double h)
{
    return gridModel(cubeGrid(n, h));
}

// Polygons all of whose points lie on one face of the box lo..hi.
std::vector<std::vector<Vec3>> onBoxBoundary(const std::vector<std::vector<Vec3>>& polys, double lo, double hi)
{
    std::vector<std::vector<Vec3>> out;
    for (const auto& p : polys) {
        for (int axis = 0; axis < 3; ++axis) {
            bool atLo = true, atHi = true;
            for (const Vec3& q : p) {
                // Compared without a tolerance, so lo and hi must be the very doubles the grid
                // gives its outer layers. All points must share one face: a polygon with points on
                // two different faces does not count.
                atLo = atLo && q[axis] == lo;
                atHi = atHi && q[axis] == hi;
            }
            if (atLo || atHi) {
                out.push_back(p);
                // A polygon collapsed onto a box edge would match two axes; leaving the loop keeps
                // it from being listed twice.
                break;
            }
        }
    }
    return out;
}

std::vector<std::vector<Vec3>> inPlane(const std::vector<std::vector<Vec3>>& polys, const Plane& plane)
{
    std::vector<std::vector<Vec3>> out;
    for (const auto& p : polys) {
        bool all = true;
        // The tolerance is a length, since distance divides by the norm. At coordinates near 1e5
        // neighbouring doubles lie about 1.5e-11 apart, so 1e-9 still leaves room for rounding
        // there.
        for (const Vec3& q : p) all = all && std::fabs(distance(plane, q)) < 1e-9;
        if (all) out.push_back(p);
    }
    return out;
}

// The faces of the box lo..hi clipped to the negative side of the plane.
double negativeBoxSurface(const Plane& plane, double lo, double hi)
{
    double sum = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (double at : {lo, hi}) {
            std::vector<Vec3> poly;
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            // The corners go round the face, so that neighbours in the list share an edge. In row
            // order two of the four sides would be diagonals and the clipped polygon would cross
            // itself.
            for (auto [a, b] : {std::pair{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}) {
                Vec3 q;
                q[axis] = at;
                q[u] = a;
                q[w] = b;
                poly.push_back(q);
            }
            std::vector<Vec3> kept;
            for (std::size_t q = 0; q < poly.size(); ++q) {
                const Vec3& a = poly[q];
                const Vec3& b = poly[(q + 1) % poly.size()];
                const double da = distance(plane, a), db = distance(plane, b);
                // A corner on the plane is kept here and the strict signs below add no crossing
                // point for it, so it enters the polygon once. A face lying wholly in the plane is
                // kept in full.
                if (da <= 0) kept.push_back(a);
                if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
                    // Share of the way from a to b at which the distance is zero: da = -1 and db =
                    // 2 give t = -1 / -3 = 1/3. The signs differ, so the divisor cannot be zero.
                    const double t = da / (da - db);
                    kept.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
                }
            }
            // Fewer than three points mean the face is outside or touched at a corner or an edge.
            // The newell vector is twice as long as the polygon's area, hence the half.
            if (kept.size() >= 3) sum += 0.5 * norm(newell(kept));
        }
    return sum;
}

struct GridCase {
    int n;
    double h;
};
const GridCase kGrids[] = {{4, 1.0}, {5, 0.5}};  // both over a box of side 3 and 2

// Draws planes until count of them have passed the filters below, so a rejected draw costs random
// numbers but no place in the result. The fixed seed repeats the same planes in each run with the
// same standard library.
std::vector<Plane> randomPlanes(const GridCase& g, int count, bool throughVertices, unsigned seed)
{
    std::mt19937 rng(seed);
    const double side = (g.n - 1) * g.h;
    std::uniform_real_distribution<double> inBox(0.05 * side, 0.95 * side), dir(-1, 1);
    std::uniform_int_distribution<int> vertex(0, g.n - 1), coefficient(-2, 2);
    std::vector<Plane> planes;
    while (static_cast<int>(planes.size()) < count) {
        Plane p;
        if (throughVertices) {
            p.point = {vertex(rng) * g.h, vertex(rng) * g.h, vertex(rng) * g.h};
            // Small whole coefficients through a grid vertex make the plane meet many other
            // vertices as well, the degenerate cuts that free random directions practically never
            // hit.
            p.normal = {double(coefficient(rng)), double(coefficient(rng)), double(coefficient(rng))};
        } else {
            p.point = {inBox(rng), inBox(rng), inBox(rng)};
            p.normal = {dir(rng), dir(rng), dir(rng)};
        }
        // Drops the normal (0, 0, 0), which the whole coefficients can give; their shortest other
        // normal has length 1 and passes.
        if (norm(p.normal) < 0.1) continue;
        const Vec3 hi{side, side, side};
        if (clippedPlaneArea(p.point, p.normal, {0, 0, 0}, hi) < 1e-6) continue;  // touches only an edge
        // A plane with no box corner on its positive side touches the box from the kept side
        // only, and the section builds nothing there.
        double highest = -1;
        // The bits of c choose the corner: c = 5 is (side, 0, side). The dot product is not
        // divided by the norm because its sign is all that counts, which also makes -1 a
        // sufficient start. With the normal (1, 0, 0), a plane at x = side gives 0 and is dropped,
        // one at x = 0 gives side and stays.
        for (int c = 0; c < 8; ++c) {
            const Vec3 corner{(c & 1) * side, ((c >> 1) & 1) * side, (c >> 2) * side};
            highest = std::max(highest, dot(sub(corner, p.point), p.normal));
        }
        if (highest <= 0) continue;
        planes.push_back(p);
    }
    return planes;
}
}  // namespace

TEST(SmoothSection, PlaneAreasOfTheSectionTileTheBoxExactly)
{
    QuietDebugLog quiet;
    struct Case {
        int n;
        double h;
        Plane plane;
        double area;
    };
    const double s3 = std::sqrt(3.0), s2 = std::sqrt(2.0);
    // Areas by hand: x = 1.5 cuts a 3 by 3 square, x + y = 3 a rectangle of 3 * s2 by 3, and the
    // plane (1, 1, 1) through the centre a regular hexagon. On the grid layer x = 1 cells of both
    // sides have faces in the plane, so a layer emitted twice would show as 18 instead of 9.
    const Case cases[] = {
        {4, 1.0, {{1.5, 0, 0}, {1, 0, 0}}, 9.0},
        {4, 1.0, {{1, 0, 0}, {1, 0, 0}}, 9.0},  // a grid layer
        {4, 1.0, {{1.5, 1.5, 1.5}, {1, 1, 1}}, 27 * s3 / 4},
        {4, 1.0, {{1.5, 1.5, 0}, {1, 1, 0}}, 9 * s2},
        {4, 1.0, {{1, 1, 1}, {1, 2, 3}}, 8.41873},
        {5, 0.5, {{1, 1, 1}, {1, 1, 1}}, 3 * s3},  // through many vertices and centres
        {5, 0.5, {{1, 0, 0}, {-1, 0, 0}}, 4.0},
    };
    for (const Case& c : cases) {
        auto m = unitGridModel(c.n, c.h);
        auto s = smooth(*m, c.plane, true);
        ASSERT_TRUE(s);
        const double got = area(polygonsOf(*s));
        const double side = (c.n - 1) * c.h;
        // The loose 1e-6 allows for the table's 8.41873, given to six digits; the clipped area
        // below is computed in full and can be held to 1e-9.
        EXPECT_NEAR(got, c.area, 1e-6 * c.area) << c.plane.normal[0] << " " << c.plane.normal[1] << " " << c.plane.normal[2];
        EXPECT_NEAR(got, clippedPlaneArea(c.plane.point, c.plane.normal, {0, 0, 0}, {side, side, side}), 1e-9 * c.area);
    }
}

TEST(SmoothSection, RandomPlanesMatchTheClippedSquare)
{
    QuietDebugLog quiet;
    for (const GridCase& g : kGrids) {
        const double side = (g.n - 1) * g.h;
        auto m = unitGridModel(g.n, g.h);
        for (bool throughVertices : {false, true}) {
            for (const Plane& p : randomPlanes(g, 12, throughVertices, 7u + g.n)) {
                auto s = smooth(*m, p, true);
                ASSERT_TRUE(s);
                const auto polys = polygonsOf(*s);
                const double expected = clippedPlaneArea(p.point, p.normal, {0, 0, 0}, {side, side, side});
                // The relative tolerance cannot shrink to zero, since randomPlanes lets no plane
                // through whose area is below 1e-6.
                EXPECT_NEAR(area(polys), expected, 1e-9 * expected);
                for (const auto& poly : polys) {
                    for (const Vec3& q : poly) EXPECT_NEAR(distance(p, q), 0.0, 1e-12);
                    bool cellFace = poly.size() == 4;
                    // Four corners that are all whole multiples of h mark a grid face. The steps
                    // 1.0 and 0.5 are powers of two, so the division is exact and == can be used.
                    for (const Vec3& q : poly)
                        for (double c : q) cellFace = cellFace && c / g.h == std::round(c / g.h);
                    if (cellFace) continue;  // a face in the plane keeps the order of its cell
                    // A polygon of a tetrahedron is cyclic and convex, turned to z >= 0.
                    const Vec3 normal = newell(poly);
                    EXPECT_GE(normal[2], -1e-12);
                    // Each pair of following edges must turn the same way as the polygon's normal;
                    // in a quad with crossed sides some corners turn against it. The modulo brings
                    // the last corners back to the first ones.
                    for (std::size_t q = 0; q < poly.size(); ++q) {
                        const Vec3 e1 = sub(poly[(q + 1) % poly.size()], poly[q]);
                        const Vec3 e2 = sub(poly[(q + 2) % poly.size()], poly[(q + 1) % poly.size()]);
                        EXPECT_GE(dot(cross3(e1, e2), normal), -1e-12);
                    }
                }
            }
        }
    }
}

TEST(SmoothSection, ShellClosesTheNegativeSideOfTheBox)
{
    QuietDebugLog quiet;
    for (const GridCase& g : kGrids) {
        const double side = (g.n - 1) * g.h;
        // Axis planes between grid layers (one through a layer gives that layer twice).
        std::vector<Plane> planes = {{{side * 0.45, 0, 0}, {1, 0, 0}}, {{0, side * 0.57, 0}, {0, -1, 0}}};
        for (const Plane& p : randomPlanes(g, 8, false, 11u + g.n)) planes.push_back(p);
        auto m = unitGridModel(g.n, g.h);
        for (const Plane& p : planes) {
            SCOPED_TRACE(testing::Message() << "n " << g.n << " point " << p.point[0] << " " << p.point[1] << " "
                                            << p.point[2] << " normal " << p.normal[0] << " " << p.normal[1] << " "
                                            << p.normal[2]);
            auto s = smooth(*m, p, false);
            ASSERT_TRUE(s);
            const auto polys = polygonsOf(*s);
            const auto boundary = onBoxBoundary(polys, 0.0, side);
            EXPECT_NEAR(area(boundary), negativeBoxSurface(p, 0.0, side), 1e-9 * side * side);
            for (const auto& poly : polys) {
                bool allInPlane = true;
                for (const Vec3& q : poly) {
                    // Nothing may reach the positive side; the 1e-12 covers rounding of
                    // interpolated points.
                    EXPECT_LE(distance(p, q), 1e-12);
                    allInPlane = allInPlane && std::fabs(distance(p, q)) < 1e-12;
                }
                if (allInPlane) continue;
                for (const Vec3& q : poly) {
                    bool centre = true;
                    // A cell centre lies half a step between layers on all three axes, as (0.5,
                    // 1.5, 2.5) does for h = 1. Polygons outside the plane must not use one; those
                    // in the plane were skipped above, because a cut may pass through a centre.
                    for (double c : q) centre = centre && std::fabs(std::fmod(c / g.h, 1.0) - 0.5) < 1e-12;
                    EXPECT_FALSE(centre) << q[0] << " " << q[1] << " " << q[2];
                }
            }
            // Outer faces and section together must form one closed surface: after welding, two
            // polygons meet at each edge and the Euler number is 2, as for a cube with 8 - 12 + 6.
            // The shell's inner faces stay out, as they would put further polygons on these edges.
            auto closed = boundary;
            const auto section = inPlane(polys, p);
            closed.insert(closed.end(), section.begin(), section.end());
            const Welded w = weld(closed);
            EXPECT_TRUE(w.everyEdgeTwice);
            EXPECT_EQ(w.euler(), 2);
        }
    }
    // The box faces on the negative side of x = 1.5 and x = 1.7 on [0, 3]^3.
    auto m = unitGridModel(4, 1.0);
    // Checks the expectation without negativeBoxSurface: the face x = 0 gives 9 and four sides
    // give 3 * x each, so 9 + 4 * 4.5 = 27 and 9 + 4 * 5.1 = 29.4.
    for (auto [x, expected] : {std::pair{1.5, 27.0}, {1.7, 29.4}}) {
        auto s = smooth(*m, {{x, 0, 0}, {1, 0, 0}}, false);
        ASSERT_TRUE(s);
        EXPECT_NEAR(area(onBoxBoundary(polygonsOf(*s), 0.0, 3.0)), expected, 1e-9);
    }
}

TEST(SmoothSection, SmallCasesGiveTheirPolygons)
{
    struct Case {
        GridShape shape;
        Plane plane;
        bool onlyPlane;
        // Polygons share no points, so points is 3 * triangles + 4 * quads: 8 triangles give 24
        // and 7 quads give 28. In rows with the result -1 the counts are not read.
        int result, triangles, quads, points;
    };
    // The shape counts nodes, so {2, 2, 2} is a single cell. The 7 quads of the third row are five
    // outer faces of the left cell and the layer x = 1 twice; the 24 quads of the uncut shell are
    // 6 sides of 2 * 2 cell faces.
    const Case cases[] = {
        {{2, 2, 2}, {{0.5, 0, 0}, {1, 0, 0}}, true, 0, 8, 0, 24},
        {{3, 2, 2}, {{1, 0, 0}, {1, 0, 0}}, true, 0, 0, 1, 4},
        {{3, 2, 2}, {{1, 0, 0}, {1, 0, 0}}, false, 0, 0, 7, 28},
        {{3, 3, 3}, {{-1, 0, 0}, {1, 0, 0}}, true, -1, 0, 0, 0},   // every cell on the positive side
        {{3, 3, 3}, {{-1, 0, 0}, {1, 0, 0}}, false, -1, 0, 0, 0},
        {{3, 3, 3}, {{5, 0, 0}, {1, 0, 0}}, true, -1, 0, 0, 0},    // every cell on the negative side
        {{3, 3, 3}, {{5, 0, 0}, {1, 0, 0}}, false, 0, 0, 24, 96},  // the outer shell, a quad per outer cell face
        {{3, 3, 3}, {{1, 1, 1}, {0, 0, 0}}, true, -1, 0, 0, 0},    // no normal
        {{3, 3, 3}, {{1, 1, 1}, {1e-11, 0, 0}}, false, -1, 0, 0, 0},
        {{3, 3, 3}, {{NAN, 1, 1}, {1, 0, 0}}, true, -1, 0, 0, 0},
        {{3, 3, 3}, {{1, 1, 1}, {INFINITY, 0, 0}}, true, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto m = gridModel(makeGrid(c.shape));
        int result = 2;
        auto s = smooth(*m, c.plane, c.onlyPlane, &result);
        EXPECT_EQ(result, c.result) << c.plane.point[0] << " " << c.onlyPlane;
        if (c.result != 0) continue;
        ASSERT_EQ(s->meshes.size(), 1);
        const MeshClass* z = s->meshes[0];
        EXPECT_EQ(z->cellCount[3], c.triangles);
        EXPECT_EQ(z->cellCount[4], c.quads);
        EXPECT_EQ(z->nVertices, c.points);
    }
    // The unit cube's section at x = 0.5 lies there and covers the cube's cross-section.
    auto cube = gridModel(makeGrid({2, 2, 2}));
    auto s = smooth(*cube, {{0.5, 0, 0}, {1, 0, 0}}, true);
    ASSERT_TRUE(s);
    for (int v = 0; v < s->meshes[0]->nVertices; ++v) EXPECT_EQ(s->meshes[0]->xyz[3 * v], 0.5);
    EXPECT_NEAR(area(polygonsOf(*s)), 1.0, 1e-12);
}

TEST(SmoothSection, ModelWithoutGridZonesGivesNothing)
{
    ModelClass m;
    auto* mesh = new MeshClass;
    m.meshes.append(mesh);
    const double point[3] = {0, 0, 0}, normal[3] = {1, 0, 0};
    // Points at a real model first, so that null afterwards shows the failed call wrote it. The
    // model has a mesh but no grid, and the failure must not leave a child behind either.
    ModelClass* out = &m;
    EXPECT_EQ(m.setSmoothIntersection(point, normal, &out, &m, 0, true), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(m.children.isEmpty());
}

TEST(SmoothSection, FunctionsFollowTheCut)
{
    QuietDebugLog quiet;
    auto z = cubeGrid(4, 1.0);
    // The value of a cell is its own number, so that a polygon's value names the cell it was cut
    // from. The vertex function is linear, so linear interpolation reproduces it up to rounding
    // wherever the plane cuts.
    addCellFunctions(*z, 1, [](int, int c) { return c; });
    auto m = gridModel(std::move(z), [](const double* p) { return 2 * p[0] - p[1] + 3 * p[2]; });
    m->cellFunctionNames << "cell";
    m->prepareData();
    for (bool onlyPlane : {true, false}) {
        auto s = smooth(*m, {{1.3, 1.1, 0.7}, {0.3, -0.8, 0.5}}, onlyPlane);
        ASSERT_TRUE(s);
        const MeshClass* out = s->meshes[0];
        ASSERT_EQ(out->nVertexFuncs, 1);
        for (int v = 0; v < out->nVertices; ++v) {
            const double* p = out->xyz + 3 * v;
            EXPECT_NEAR(out->vertexFuncs[0][v], 2 * p[0] - p[1] + 3 * p[2], 1e-12);
        }
        ASSERT_EQ(out->nCellFuncs, 1);
        for (int kind : {3, 4}) {
            for (int c = 0; c < out->cellCount[kind]; ++c) {
                // The polygon lies in the cell whose number it carries.
                const int cell = static_cast<int>(out->cellFuncs[kind][c]);
                // Undoes cell = i + 3 * j + 9 * k for three cells per axis: 14 gives (2, 1, 1),
                // the cube from (2, 1, 1) to (3, 2, 2).
                const int index[3] = {cell % 3, (cell / 3) % 3, cell / 9};
                for (int q = 0; q < kind; ++q) {
                    const double* p = out->xyz + 3 * out->cells[kind][kind * c + q];
                    for (int a = 0; a < 3; ++a) {
                        EXPECT_GE(p[a], index[a] - 1e-12);
                        EXPECT_LE(p[a], index[a] + 1 + 1e-12);
                    }
                }
            }
        }
    }
}

TEST(SmoothSection, MissingFunctionsReadAsZero)
{
    auto z = cubeGrid(3, 1.0);
    addCellFunctions(*z, 1, [](int, int) { return 5.0; });
    auto m = gridModel(std::move(z), [](const double* p) { return p[0] + 1; });
    // The names promise more functions than the zone has values for. The section follows the
    // number of names, so it gets two of each kind, and the second reads 0.
    m->nodeFunctionNames << "missing";
    m->cellFunctionNames << "cell" << "missing";
    ASSERT_EQ(m->grids[0]->vertexFuncFlags, nullptr);
    for (bool onlyPlane : {true, false}) {
        auto s = smooth(*m, {{0.5, 0.5, 0.5}, {1, 1, 0}}, onlyPlane);
        ASSERT_TRUE(s);
        const MeshClass* out = s->meshes[0];
        ASSERT_EQ(out->nVertexFuncs, 2);
        for (int v = 0; v < out->nVertices; ++v) {
            EXPECT_NEAR(out->vertexFuncs[0][v], out->xyz[3 * v] + 1, 1e-12);
            EXPECT_EQ(out->vertexFuncs[1][v], 0.0);
        }
        // The source grid has no flags, as asserted above, so the result must have made its own,
        // all 0.
        ASSERT_NE(out->vertexFuncFlags, nullptr);
        EXPECT_EQ(out->vertexFuncFlags[0], 0);
        EXPECT_EQ(out->vertexFuncFlags[1], 0);
        ASSERT_EQ(out->nCellFuncs, 2);
        for (int kind : {3, 4})
            for (int c = 0; c < out->cellCount[kind]; ++c) {
                // Values are stored cell by cell, so with two functions cell c has them at 2 * c
                // and 2 * c + 1.
                EXPECT_EQ(out->cellFuncs[kind][2 * c], 5.0);
                EXPECT_EQ(out->cellFuncs[kind][2 * c + 1], 0.0);
            }
    }
}

TEST(SmoothSection, FarFromTheOriginKeepsItsPrecision)
{
    QuietDebugLog quiet;
    const double offset = 1e5, h = 0.01;
    const Plane local{{0.0333, 0.0471, 0.0512}, {1, 2, 3}};
    for (bool onlyPlane : {true, false}) {
        double areas[2];
        for (int shifted = 0; shifted < 2; ++shifted) {
            const double o = shifted ? offset : 0.0;
            auto m = gridModel(cubeGrid(11, h, o));
            const Plane plane{{local.point[0] + o, local.point[1] + o, local.point[2] + o}, local.normal};
            auto s = smooth(*m, plane, onlyPlane);
            ASSERT_TRUE(s);
            const auto polys = polygonsOf(*s);
            // The shell's hidden inner faces follow the cell codes; its outside does not.
            auto surface = inPlane(polys, plane);
            if (!onlyPlane) {
                // The exact comparison in onBoxBoundary finds the upper faces where the last grid
                // layer is the same double as o + 0.1.
                const auto boundary = onBoxBoundary(polys, o, o + 0.1);
                surface.insert(surface.end(), boundary.begin(), boundary.end());
            }
            // The grid's corner goes along as the reference point. Products of coordinates near
            // 1e5 reach 1e10, where doubles lie about 2e-6 apart, far too coarse for areas on a
            // box of side 0.1.
            areas[shifted] = area(surface, {o, o, o});
            for (const auto& poly : polys)
                for (const Vec3& q : poly) {
                    EXPECT_LE(distance(plane, q), 1e-6);
                    if (onlyPlane) {
                        EXPECT_NEAR(distance(plane, q), 0.0, 1e-6);
                    }
                    // Within the grid.
                    for (int a = 0; a < 3; ++a) {
                        EXPECT_GE(q[a], o - 1e-9);
                        EXPECT_LE(q[a], o + 0.1 + 1e-9);
                    }
                }
        }
        EXPECT_NEAR(areas[1], areas[0], 1e-9 * areas[0]);
    }
}

TEST(SmoothSection, MemoryFailureKeepsTheFinishedZones)
{
    QuietDebugLog quiet;
    auto m = gridModel(cubeGrid(2, 1.0));
    m->grids.append(cubeGrid(4, 1.0).release());
    m->grids[1]->zoneNumber = 1;
    setSectionPointLimit(30);  // the cube's 24 points fit, the second zone's do not
    int result = 0;
    auto s = smooth(*m, {{0.5, 0.5, 0.5}, {1, 0, 0}}, true, &result);
    // Lifted before the first assertion, since a failing ASSERT leaves the test at once and would
    // carry the limit into later tests.
    setSectionPointLimit(-1);
    // 1 stands between success and failure: the first zone's section is returned although the
    // second one ran out of points.
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->meshes.size(), 1);
    EXPECT_EQ(s->meshes[0]->nVertices, 24);
    EXPECT_EQ(s->name, "Sm. intersect a");
    EXPECT_TRUE(s->fileName.isEmpty());
    EXPECT_EQ(s->parentModel, m.get());
}
