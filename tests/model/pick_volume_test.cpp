// Which points and triangles the pick volume leaves out: only those wholly beyond one of
// its planes, never one that may reach inside.
#include "model/pick_volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr unsigned int kRight = 1, kLeft = 2, kTop = 4, kBottom = 8, kFar = 16, kNear = 32;
}  // namespace

TEST(PickVolume, OutcodesNameThePlanesAPointLiesBeyond)
{
    const PickVolume cube(kIdentity, kIdentity);  // clip space itself: -1..1 on each axis
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x, y, z;
        unsigned int code;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, -1, 1, 0},          // on a corner
        {1 + 1e-6, 0, 0, 0},    // within what rounding could move
        {1.5, 0, 0, kRight},
        {-1.5, 0, 0, kLeft},
        {0, 2, 0, kTop},
        {0, -2, 0, kBottom},
        {0, 0, 3, kFar},
        {0, 0, -3, kNear},
        {2, 2, -2, kRight | kTop | kNear},
        {nan, 0, 0, 0},         // unknown: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << ", " << c.z);
        EXPECT_EQ(cube.outcode(c.x, c.y, c.z), c.code);
    }
}

TEST(PickVolume, MatricesComposeAsOpenGLDoes)
{
    // Column-major: the projection scales x and y by 8 about x = 0.5, so the volume is
    // 0.375..0.625 by -0.125..0.125; the model-view turns by 90 degrees about z.
    const double projection[16] = {8, 0, 0, 0, 0, 8, 0, 0, 0, 0, 1, 0, -4, 0, 0, 1};
    const double turn[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const PickVolume volume(projection, turn);
    // The point (x, y) is seen at (-y, x).
    const std::vector<double> points = {0, -0.5, 0, 0, 0.5, 0, 0.5, 0, 0, 0.1, -0.4, 0.9, -0.1, -0.6, 0, 0, -0.5, 2};
    EXPECT_EQ(volume.pointsInside(points.data(), 6), (std::vector<int>{0, 3, 4}));
}

TEST(PickVolume, TrianglesAreLeftOutOnlyWhollyBeyondOnePlane)
{
    const PickVolume cube(kIdentity, kIdentity);
    const std::vector<float> triangles = {
        2, 0, 0, 3, 1, 0, 2, 2, 0,           // beyond the right plane: out
        -3, -3, 0, 3, -3, 0, 0, 3, 0,        // corners all outside, but it covers the cube
        0.5f, 0.5f, 0, 5, 5, 0, -5, 5, 0,    // one corner inside
        2, 0.5f, 0, 2, 2, 0, 0.5f, 2, 0,     // beyond the right or the top, no one plane: kept
        0, 0, 4, 1, 1, 5, -1, 0, 4,          // beyond the far plane: out
        -2, -2, 0, -3, 0, 0, -2, -5, 0,      // beyond the left plane: out
    };
    EXPECT_EQ(cube.trianglesInside(triangles.data(), 6), (std::vector<int>{1, 2, 3}));
}
