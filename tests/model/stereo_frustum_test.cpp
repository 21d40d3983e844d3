// The eye frusta of perspective stereo.
#include "model/model_class.h"
#include "model/stereo_frustum.h"

#include <gtest/gtest.h>

#include <cmath>

// Both eyes see the same symmetric frustum moved sideways by equal and opposite shifts, so the
// edges of one are the negated, swapped edges of the other.
TEST(StereoFrustum, DefaultsGiveMirroredEyes)
{
    ModelClass m;
    m.computeStereoFrustum();
    EXPECT_DOUBLE_EQ(m.zNear, 0.01);
    EXPECT_DOUBLE_EQ(m.focalLength, 15.0);
    EXPECT_DOUBLE_EQ(m.zFar, 500.0);
    const double top = 0.01 * std::tan(25.0 * M_PI / 180.0);
    // The eye offset of 0.25 scaled from the focal distance to the near plane: 0.01 * 0.25 / 15 is
    // about 0.000167.
    const double shift = 0.01 * 0.25 / 15.0;
    EXPECT_DOUBLE_EQ(m.leftEye.top, top);
    EXPECT_DOUBLE_EQ(m.leftEye.bottom, -top);
    EXPECT_DOUBLE_EQ(m.leftEye.left, shift - top);
    EXPECT_DOUBLE_EQ(m.leftEye.right, shift + top);
    EXPECT_DOUBLE_EQ(m.leftEye.left, -m.rightEye.right);
    EXPECT_DOUBLE_EQ(m.leftEye.right, -m.rightEye.left);
    EXPECT_FLOAT_EQ(m.leftEye.offset, 0.25f);
    EXPECT_FLOAT_EQ(m.rightEye.offset, -0.25f);
}

// A focal length of 0 would make the shift a division by zero. Both eyes must then get the centred
// frustum, whose half width is the aspect 2 times top.
TEST(StereoFrustum, FactorsScaleThePlanesAndAZeroFocusShiftsNothing)
{
    ModelClass m;
    m.nearFactor = 2;
    m.focalFactor = 0;
    m.farFactor = 0.5;
    m.aspect = 2;
    m.computeStereoFrustum();
    EXPECT_DOUBLE_EQ(m.zNear, 0.02);
    EXPECT_DOUBLE_EQ(m.focalLength, 0.0);
    EXPECT_DOUBLE_EQ(m.zFar, 250.0);
    const double top = 0.02 * std::tan(25.0 * M_PI / 180.0);
    for (const EyeFrustum& eye : {m.leftEye, m.rightEye}) {
        EXPECT_TRUE(std::isfinite(eye.left) && std::isfinite(eye.right));
        EXPECT_DOUBLE_EQ(eye.left, -2 * top);
        EXPECT_DOUBLE_EQ(eye.right, 2 * top);
    }
}
