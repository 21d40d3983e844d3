// The 1-2-5 tick step of the axes and the tick values it gives.
#include "model/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The functions take the visible length, the inverse of the scale. Scale 0.125 shows 8 units, the
// step is 2, and the ticks are 2, 4 and 6: the end of the axis itself gets none.
TEST(AxisTicks, StepAndValuesFromTheScale)
{
    struct Case {
        float scale;
        float step;
        std::vector<float> ticks;
    };
    const Case cases[] = {
        {1.0f, 0.5f, {0.5f}},
        {0.25f, 1.0f, {1.0f, 2.0f, 3.0f}},
        {0.125f, 2.0f, {2.0f, 4.0f, 6.0f}},
        {0.5f, 0.5f, {0.5f, 1.0f, 1.5f}},
        {0.02f, 10.0f, {10.0f, 20.0f, 30.0f, 40.0f}},  // 50 units shown: 3 < L <= 6 keeps the step
        {4.0f, 0.05f, {0.05f, 0.1f, 0.15f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_FLOAT_EQ(axisTickStep(1.0f / c.scale), c.step);
        const std::vector<float> ticks = axisTickValues(1.0f / c.scale);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        // The tolerance is relative, so a tick at 0.05 is held as tightly as one at 40.
        for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-6f * c.ticks[i]) << i;
    }
}

TEST(AxisTicks, ExtremeScalesEndWithFewTicks)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float scale : {0.0f, inf, -inf, nan, -2.0f, 1e-30f, 1e30f, 3e38f, 1e-38f}) {
        SCOPED_TRACE(scale);
        const float unit = 1.0f / scale;
        const std::vector<float> ticks = axisTickValues(unit);
        EXPECT_LE(ticks.size(), 5u);
        // Scale 0 gives an infinite length and an infinite scale gives zero; the negated
        // comparison also catches NaN. These must give no ticks, while huge finite lengths must
        // still stop at five.
        if (!std::isfinite(unit) || !(unit > 0.0f)) {
            EXPECT_TRUE(ticks.empty());
        }
        for (const float t : ticks) EXPECT_LT(t, unit);
    }
}
