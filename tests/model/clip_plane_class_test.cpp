/*
 * Checks the polygon that a clip plane cuts from a box grown by a tenth of its extent on each
 * side, first against tables, then against a separate clipper on random boxes. A test sets the
 * plane's point and normal directly and calls computePolygon(), which fills points and pointCount;
 * until the next call these keep the old result. Further tests cover cloning and the transform,
 * which turns and moves change while the polygon stays as it is. Drawing is checked by counting
 * the primitives that OpenGL returns in feedback mode.
 */
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
using Vec = std::array<double, 3>;

// The extent of 10 grows by 1 on each side, so the cut box runs from -1 to 11. The coordinates in
// the tables below come from that.
const float kBoxMin[3] = {0, 0, 0};
const float kBoxMax[3] = {10, 10, 10};

// The normal is stored with the length it is given, which the tolerance cases rely on.
void place(ClipPlaneClass& plane, const Vec& point, const Vec& normal)
{
    for (int a = 0; a < 3; ++a) {
        plane.point[a] = point[a];
        plane.normal[a] = normal[a];
    }
}

// A plane without a polygon has a null pointer and a count of 0; the loop then never touches the
// pointer and the result is empty.
std::vector<Vec> polygonOf(const ClipPlaneClass& plane)
{
    std::vector<Vec> out;
    for (int i = 0; i < plane.pointCount; ++i)
        out.push_back({plane.points[3 * i], plane.points[3 * i + 1], plane.points[3 * i + 2]});
    return out;
}

Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Area of a planar polygon, measured along the unit normal n.
double areaAlong(const std::vector<Vec>& poly, const Vec& n)
{
    // The cross products of neighbouring vertices add up to twice the area along the normal,
    // wherever the origin lies. For the unit square they are 0, 1, 1 and 0, which gives 2 / 2 = 1.
    // The absolute value makes the direction of the ring irrelevant, and an empty polygon gives 0.
    Vec sum = {0, 0, 0};
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec c = cross(poly[i], poly[(i + 1) % poly.size()]);
        for (int a = 0; a < 3; ++a) sum[a] += c[a];
    }
    return std::abs(dot(sum, n)) / 2;
}

// Reference outline: a square much larger than the box, in the plane, clipped by the six
// half-spaces of the box (Sutherland-Hodgman).
std::vector<Vec> clippedSquare(const Vec& p, const Vec& n, const double lo[3], const double hi[3])
{
    // The helper must not be parallel to the unit normal n, or the cross product would vanish. If
    // |n[0]| is at least 0.6, |n[1]| is at most 0.8, so with either choice u has a length of at
    // least 0.6 before it is divided by it.
    const Vec helper = std::abs(n[0]) < 0.6 ? Vec{1, 0, 0} : Vec{0, 1, 0};
    Vec u = cross(n, helper);
    const double lu = std::sqrt(dot(u, u));
    for (double& x : u) x /= lu;
    // This needs no scaling, since n and u are perpendicular unit vectors.
    const Vec v = cross(n, u);
    // The random boxes stay within about 100 of the origin, so a half side of 10000 covers the
    // whole cut.
    const double half = 1e4;
    std::vector<Vec> poly;
    // The corners go around the square in order, because the clipping below takes neighbours in
    // the list as edges.
    for (const auto& [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        poly.push_back({p[0] + half * (su * u[0] + sv * v[0]), p[1] + half * (su * u[1] + sv * v[1]),
                        p[2] + half * (su * u[2] + sv * v[2])});
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            // Inside when s(x) >= 0.
            auto s = [&](const Vec& x) { return side == 0 ? x[axis] - lo[axis] : hi[axis] - x[axis]; };
            std::vector<Vec> next;
            for (size_t i = 0; i < poly.size(); ++i) {
                const Vec& a = poly[i];
                const Vec& b = poly[(i + 1) % poly.size()];
                const double sa = s(a), sb = s(b);
                if (sa >= 0) next.push_back(a);
                // The edge crosses the boundary only when its ends lie on different sides, so sa -
                // sb cannot be 0. With sa = 3 and sb = -1, t is 0.75. When a lies exactly on the
                // boundary and b outside, t is 0 and a is added twice, which does not change the
                // area.
                if ((sa >= 0) != (sb >= 0)) {
                    const double t = sa / (sa - sb);
                    next.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
                }
            }
            poly.swap(next);
        }
    return poly;
}
}  // namespace

TEST(ClipPlaneClass, NewPlane)
{
    ClipPlaneClass plane;
    EXPECT_EQ(plane.points, nullptr);
    EXPECT_EQ(plane.pointCount, 0);
    EXPECT_EQ(plane.editable, 1);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(plane.point[a], 0.0);
        EXPECT_EQ(plane.normal[a], a == 0 ? 1.0 : 0.0);
    }
    ASSERT_NE(plane.transform, nullptr);
    // One diagonal element is read as a sample of the identity matrix.
    EXPECT_EQ(plane.transform->matrix[5], 1.0f);
    EXPECT_EQ(plane.transform->scaleFactor, 1.0f);
}

TEST(ClipPlaneClass, PolygonTable)
{
    struct Case {
        const char* what;
        Vec point, normal;
        std::vector<Vec> polygon;
    };
    // Points are compared by index, so the first vertex and the direction of the ring are part of
    // the expectation. The rows with tiny offsets fix the tolerance on the plane value, normal *
    // (corner - point): 5e-8 still counts as on the plane and 2e-7 does not. The normal of 100s
    // turns the same offset of 5e-8 into 5e-6, so that corner is missed.
    const Case cases[] = {
        {"plane x = 5", {5, 5, 5}, {1, 0, 0}, {{5, 11, 11}, {5, -1, 11}, {5, -1, -1}, {5, 11, -1}}},
        {"through four corners", {5, 5, 5}, {0, 1, -1}, {{-1, 11, 11}, {11, 11, 11}, {11, -1, -1}, {-1, -1, -1}}},
        {"the face y = -1 as a ring", {0, -1, 0}, {0, 1, 0}, {{11, -1, 11}, {-1, -1, 11}, {-1, -1, -1}, {11, -1, -1}}},
        {"a miss", {20, 0, 0}, {1, 0, 0}, {}},
        {"one touched corner", {11, 11, 11}, {1, 1, 1}, {{11, 11, 11}}},
        {"a corner at plane value 5e-8", {-1, -1, -1 - 5e-8}, {1, 1, 1}, {{-1, -1, -1}}},
        {"a corner at plane value 2e-7", {-1, -1, -1 - 2e-7}, {1, 1, 1}, {}},
        {"a long normal keeps the tolerance on the plane value", {-1, -1, -1 - 5e-8}, {100, 100, 100}, {}},
        {"slanted through an edge midpoint", {5, 11, 11}, {1, 1, 0},
         {{5, 11, 11}, {11, 5, 11}, {11, 5, -1}, {5, 11, -1}}},
    };
    for (const Case& c : cases) {
        ClipPlaneClass plane;
        place(plane, c.point, c.normal);
        plane.computePolygon(kBoxMin, kBoxMax);
        const std::vector<Vec> got = polygonOf(plane);
        // This has to stop the test on a mismatch, since the loop below indexes both lists by the
        // same i.
        ASSERT_EQ(got.size(), c.polygon.size()) << c.what;
        EXPECT_EQ(plane.points == nullptr, c.polygon.empty()) << c.what;
        for (size_t i = 0; i < got.size(); ++i)
            for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[i][a], c.polygon[i][a], 1e-5) << c.what << ", point " << i;
    }
}

TEST(ClipPlaneClass, RecomputingReplacesThePolygon)
{
    ClipPlaneClass plane;
    place(plane, {5, 5, 5}, {1, 0, 0});
    plane.computePolygon(kBoxMin, kBoxMax);
    ASSERT_EQ(plane.pointCount, 4);
    // The second plane misses the box, so the four old points must be gone, not merely left unused
    // behind a count of 0.
    place(plane, {50, 5, 5}, {1, 0, 0});
    plane.computePolygon(kBoxMin, kBoxMax);
    EXPECT_EQ(plane.pointCount, 0);
    EXPECT_EQ(plane.points, nullptr);
}

// Random boxes and planes through inner points, checked against the clipped square.
TEST(ClipPlaneClass, RandomPlanesMatchClippedSquare)
{
    // The fixed seed repeats the same sequence on each run, so a trial number in a failure message
    // leads back to the same box and plane.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-50, 50), extent(0.5, 40), unit(-1, 1), inner(0, 1);
    for (int trial = 0; trial < 500; ++trial) {
        float bbMin[3], bbMax[3];
        double lo[3], hi[3];
        Vec p, n;
        for (int a = 0; a < 3; ++a) {
            bbMin[a] = static_cast<float>(coord(rng));
            bbMax[a] = static_cast<float>(bbMin[a] + extent(rng));
            // The expected box is grown from the rounded float bounds, the same values that
            // computePolygon() receives, and not from the doubles that were drawn.
            const float grow = std::fabs(bbMax[a] - bbMin[a]) * 0.1f;
            lo[a] = bbMin[a] - grow;
            hi[a] = bbMax[a] + grow;
            // A point inside the box guarantees that the plane cuts the grown box, so no trial may
            // end as a miss.
            p[a] = bbMin[a] + inner(rng) * (bbMax[a] - bbMin[a]);
            n[a] = unit(rng);
        }
        const double ln = std::sqrt(dot(n, n));
        // A normal this short has no reliable direction, and a length of 0 would make the division
        // below fail.
        if (ln < 1e-3) continue;
        for (double& x : n) x /= ln;

        ClipPlaneClass plane;
        place(plane, p, n);
        plane.computePolygon(bbMin, bbMax);
        const std::vector<Vec> poly = polygonOf(plane);
        const std::string what = "trial " + std::to_string(trial);
        // A plane through the inside of a box crosses at least three of its faces and at most all
        // six, and each crossed face gives one edge of the polygon.
        ASSERT_GE(poly.size(), 3u) << what;
        ASSERT_LE(poly.size(), 6u) << what;

        // The polygon is stored as floats, so the permitted error grows with the size of the box.
        const double scale = hi[0] - lo[0] + hi[1] - lo[1] + hi[2] - lo[2];
        const double tol = 1e-5 * scale;
        for (const Vec& q : poly) {
            EXPECT_NEAR(dot(sub(q, p), n), 0.0, tol) << what;
            // The distance to the closest of the six face planes must be about 0. Together with
            // the bounds checked in the same loop, this puts the point on the surface of the box
            // and not just inside it.
            double nearest = 1e30;
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(q[a], lo[a] - tol) << what;
                EXPECT_LE(q[a], hi[a] + tol) << what;
                nearest = std::min({nearest, std::abs(q[a] - lo[a]), std::abs(q[a] - hi[a])});
            }
            EXPECT_LT(nearest, tol) << what << ": a point off the box surface";
        }
        // Convex and simple: every turn goes the same way around the normal.
        int positive = 0, negative = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec& a = poly[i];
            const Vec& b = poly[(i + 1) % poly.size()];
            const Vec& c = poly[(i + 2) % poly.size()];
            // The sign tells whether the ring turns with or against the normal at b. A turn of
            // exactly 0 counts with the negative ones.
            const double turn = dot(cross(sub(b, a), sub(c, b)), n);
            (turn > 0 ? positive : negative)++;
        }
        EXPECT_TRUE(positive == 0 || negative == 0) << what;

        const double want = areaAlong(clippedSquare(p, n, lo, hi), n);
        // The relative part serves ordinary cuts; the part that depends on the box size leaves
        // room for thin slivers, whose area is close to 0.
        EXPECT_NEAR(areaAlong(poly, n), want, 1e-4 * want + 1e-6 * scale * scale) << what;
    }
}

// Whatever the input, the result may hold no more than eight points, one for each corner of the
// box.
TEST(ClipPlaneClass, DegenerateInputEndsWithinTheBuffer)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        float bbMin[3], bbMax[3];
        Vec point, normal;
        // A range is used because the flat cases fix only the limits of the count, not its exact
        // value.
        int minPoints, maxPoints;
    };
    // With a zero normal the plane value is 0 at each corner, so all eight are taken. A NaN makes
    // the plane value NaN, which passes no comparison, so no point is taken. A flat box does not
    // grow along its flat axis, so its corners coincide in pairs.
    const Case cases[] = {
        {"zero normal: every corner on the plane", {0, 0, 0}, {10, 10, 10}, {5, 5, 5}, {0, 0, 0}, 8, 8},
        {"NaN point", {0, 0, 0}, {10, 10, 10}, {nan, 5, 5}, {1, 0, 0}, 0, 0},
        {"NaN normal", {0, 0, 0}, {10, 10, 10}, {5, 5, 5}, {0, nan, 1}, 0, 0},
        {"flat box, cut across", {0, 0, 3}, {10, 10, 3}, {5, 5, 3}, {1, 0, 0}, 1, 8},
        {"flat box, plane in its face", {0, 0, 3}, {10, 10, 3}, {5, 5, 3}, {0, 0, 1}, 1, 8},
        {"box of one point, plane through it", {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {0, 1, 0}, 1, 8},
        {"box of one point, plane beside it", {2, 2, 2}, {2, 2, 2}, {3, 3, 3}, {0, 1, 0}, 0, 0},
        {"zero normal on a box of one point", {2, 2, 2}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}, 8, 8},
    };
    for (const Case& c : cases) {
        ClipPlaneClass plane;
        place(plane, c.point, c.normal);
        plane.computePolygon(c.bbMin, c.bbMax);
        EXPECT_GE(plane.pointCount, c.minPoints) << c.what;
        EXPECT_LE(plane.pointCount, c.maxPoints) << c.what;
        EXPECT_EQ(plane.points == nullptr, plane.pointCount == 0) << c.what;
        // Without points the pointer is null and there are no coordinates to examine.
        if (c.maxPoints == 0) continue;
        for (float x : std::vector<float>(plane.points, plane.points + 3 * plane.pointCount))
            EXPECT_TRUE(std::isfinite(x)) << c.what;
    }
}

TEST(ClipPlaneClass, CloneIsDeepAndIndependent)
{
    ClipPlaneClass plane;
    place(plane, {5, 5, 5}, {1, 1, 1});  // a hexagon
    plane.editable = 0;
    plane.computePolygon(kBoxMin, kBoxMax);
    ASSERT_EQ(plane.pointCount, 6);
    // The transform is changed before cloning, so a clone that merely started with a new one would
    // be noticed.
    plane.moveX(2);
    plane.rotateY(0.5f);

    // The caller owns the clone and has to delete it.
    const std::unique_ptr<ClipPlaneClass> copy(plane.clone());
    ASSERT_EQ(copy->pointCount, 6);
    ASSERT_NE(copy->points, plane.points);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(copy->points[i], plane.points[i]) << i;
    EXPECT_EQ(copy->editable, 0);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(copy->point[a], plane.point[a]);
        EXPECT_EQ(copy->normal[a], plane.normal[a]);
    }
    ASSERT_NE(copy->transform, plane.transform);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(copy->transform->matrix[i], plane.transform->matrix[i]) << i;

    // The copy is now changed in both parts that it could share by pointer, the transform and the
    // points. The original must keep its values in each.
    const float before = plane.transform->matrix[12];
    copy->rotateZ(1.0f);
    copy->moveX(7);
    EXPECT_EQ(plane.transform->matrix[12], before);
    copy->points[0] = -100;
    EXPECT_NE(plane.points[0], -100);
}

TEST(ClipPlaneClass, TurnsAndMovesTouchOnlyTheTransform)
{
    ClipPlaneClass plane;
    place(plane, {5, 5, 5}, {1, 0, 0});
    plane.computePolygon(kBoxMin, kBoxMax);
    const std::vector<Vec> polygon = polygonOf(plane);

    plane.rotateX(0.5f);
    plane.rotateY(0.25f);
    plane.moveZ(3);
    // The expected matrix is built with the same calls in the same order, as matrix products
    // depend on it. Equal steps give equal floats, so the comparison needs no tolerance.
    TransformMatrix expected;
    expected.rotateX(0.5f);
    expected.rotateY(0.25f);
    expected.moveZ(3);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(plane.transform->matrix[i], expected.matrix[i]) << i;
    EXPECT_EQ(polygonOf(plane), polygon);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(plane.point[a], 5.0);
        EXPECT_EQ(plane.normal[a], a == 0 ? 1.0 : 0.0);
    }
}

TEST(ClipPlaneClass, SetMatrixCopiesAllFourFields)
{
    TransformMatrix source;
    // The factor 2 differs from the 1 of a new plane, so the check of scaleFactor at the end
    // cannot pass without a copy.
    source.scale(2);
    source.rotateX(0.3f);
    source.moveY(4);
    source.updateNormalMatrix();  // rotation stays stale: it is copied as it is
    ClipPlaneClass plane;
    plane.setMatrix(&source);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(plane.transform->matrix[i], source.matrix[i]);
        EXPECT_EQ(plane.transform->rotation[i], source.rotation[i]);
        EXPECT_EQ(plane.transform->normalMatrix[i], source.normalMatrix[i]);
    }
    EXPECT_EQ(plane.transform->scaleFactor, 2.0f);
}

namespace {
class ClipPlaneDraw : public GLContextTest {
protected:
    // Anything that is neither a line nor a triangle goes into other, which the test expects to
    // stay 0.
    struct Primitives {
        int lines = 0, triangles = 0, other = 0;
    };

    // Draws the plane in feedback mode and counts what reached the rasteriser.
    static Primitives feedback(const ClipPlaneClass& plane)
    {
        std::vector<GLfloat> buffer(1 << 14);
        // OpenGL needs the buffer before it enters feedback mode; the other order is an error.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // The volume encloses the grown box from -1 to 11 with a margin. A polygon that reached
        // beyond it would be clipped and give different primitives.
        glOrtho(-2, 12, -2, 12, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        plane.draw();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        // Leaving feedback mode returns the number of values written. If the buffer overflowed the
        // result is negative, the loop does not run and all counts stay 0.
        const GLint used = glRenderMode(GL_RENDER);
        Primitives count;
        for (GLint i = 0; i < used;) {
            const GLint token = static_cast<GLint>(buffer[i++]);
            // With GL_3D each vertex takes three values, so a line is its token followed by six.
            if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                ++count.lines;
                i += 6;
            } else if (token == GL_POLYGON_TOKEN) {
                // A polygon's token is followed by its vertex count and then three values per
                // vertex.
                const GLint n = static_cast<GLint>(buffer[i++]);
                count.triangles += n == 3;
                count.other += n != 3;
                i += 3 * n;
            } else {
                ++count.other;
                // A pass-through token carries one value; the remaining tokens carry a single
                // vertex. A wrong step here would read coordinates as tokens from then on.
                i += token == GL_PASS_THROUGH_TOKEN ? 1 : 3;
            }
        }
        return count;
    }
};
}  // namespace

TEST_F(ClipPlaneDraw, OutlineAndFanReachTheFeedbackBuffer)
{
    struct Case {
        const char* what;
        Vec point, normal;
        int lines, triangles;
    };
    // A polygon of n points gives n lines, as the outline closes back to its start, and a fan of n
    // - 2 triangles: 6 lines and 4 triangles for the hexagon. A single point still gives one line,
    // from the point to itself, but no triangle.
    const Case cases[] = {
        {"no polygon", {50, 0, 0}, {1, 0, 0}, 0, 0},
        {"one touched corner", {11, 11, 11}, {1, 1, 1}, 1, 0},
        {"square", {5, 5, 5}, {1, 0, 0}, 4, 2},
        {"hexagon", {5, 5, 5}, {1, 1, 1}, 6, 4},
    };
    for (const Case& c : cases) {
        ClipPlaneClass plane;
        place(plane, c.point, c.normal);
        plane.computePolygon(kBoxMin, kBoxMax);
        const Primitives got = feedback(plane);
        EXPECT_EQ(got.lines, c.lines) << c.what;
        EXPECT_EQ(got.triangles, c.triangles) << c.what;
        EXPECT_EQ(got.other, 0) << c.what;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // A plane whose polygon was never computed must draw nothing.
    const Primitives fresh = feedback(ClipPlaneClass());
    EXPECT_EQ(fresh.lines + fresh.triangles + fresh.other, 0);
}
