/*
 * Checks the colour conversions against small tables and against each other. hsvToRgb is tested
 * first because later tests lean on it: it feeds the round trip through rgbToHue and supplies the
 * expected bytes for colorForIndex, so a mistake in it can surface in several tests at once. Apart
 * from rgbToHue, which returns its result, the conversions write into storage that the caller
 * provides.
 */
#include "geometry/color_helpers.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>

TEST(ColorHelpers, HsvToRgb)
{
    struct Case { float hue, value, sat, r, g, b; };
    // Value comes before saturation in the argument order. Hues wrap by whole turns: -420 + 720 =
    // 300, which is magenta (1, 0, 1). With saturation 0 the hue drops out and the three channels
    // equal the value, as in the row for hue 200.
    const Case cases[] = {
        {0, 1, 1, 1, 0, 0},    {120, 1, 1, 0, 1, 0}, {240, 1, 1, 0, 0, 1},
        {-120, 1, 1, 0, 0, 1}, {360, 1, 1, 1, 0, 0}, {60, 1, 1, 1, 1, 0},
        {300, 0.5f, 1, 0.5f, 0, 0.5f}, {200, 0.8f, 0, 0.8f, 0.8f, 0.8f}, {-420, 1, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        float r, g, b;
        hsvToRgb(c.hue, c.value, c.sat, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 1e-6) << "hue " << c.hue;
        EXPECT_NEAR(g, c.g, 1e-6) << "hue " << c.hue;
        EXPECT_NEAR(b, c.b, 1e-6) << "hue " << c.hue;
    }
}

TEST(ColorHelpers, RgbToHue)
{
    struct Case { float r, g, b, hue; };
    // Grey has no hue and gives 0. A negative angle is moved up by a turn: (1, 0, 0.5) gives 60 *
    // (0 - 0.5) = -30, hence 330.
    const Case cases[] = {{1, 0, 0, 0}, {0, 1, 0, 120}, {0, 0, 1, 240}, {0.5f, 0.5f, 0.5f, 0},
                          {1, 0, 0.5f, 330}, {1, 1, 0, 60}, {0, 1, 1, 180}};
    for (const Case& c : cases) EXPECT_NEAR(rgbToHue(c.r, c.g, c.b), c.hue, 1e-4);
    // Round trip over the wheel.
    for (int h = 0; h < 360; h += 15) {
        float r, g, b;
        hsvToRgb(static_cast<float>(h), 1, 1, &r, &g, &b);
        EXPECT_NEAR(rgbToHue(r, g, b), h, 1e-3) << h;
    }
}

namespace {
void expectColor(int index, float hue, float value)
{
    unsigned char got[4];
    colorForIndex(index, 1.0f, got);
    float r, g, b;
    hsvToRgb(hue, value, 1, &r, &g, &b);
    // The cast truncates rather than rounds, so a channel of 0.75 is 191.25 and must be stored as
    // 191.
    EXPECT_EQ(got[0], static_cast<unsigned char>(r * 255)) << "index " << index;
    EXPECT_EQ(got[1], static_cast<unsigned char>(g * 255)) << "index " << index;
    EXPECT_EQ(got[2], static_cast<unsigned char>(b * 255)) << "index " << index;
    EXPECT_EQ(got[3], 255);
}
}  // namespace

TEST(ColorHelpers, ColorForIndexGroups)
{
    expectColor(1, 0, 1);
    expectColor(2, 80, 1);
    expectColor(3, 160, 1);
    // Zero and negative indices fall back to the colour of index 1.
    expectColor(0, 0, 1);
    expectColor(-5, 0, 1);
    expectColor(7, 20, 1);        // group 6, level 1
    expectColor(12, 220, 1);      // last of group 6
    expectColor(13, 10, 0.75f);   // group 12, level 2
    expectColor(24, 230, 0.75f);  // last of group 12
    // Brightness drops with the level as 0.5 + 0.5 / level: 1, then 0.75, then about 0.667.
    expectColor(25, 5, 0.5f + 0.5f / 3);  // group 24, level 3
    expectColor(4, -100, 1);      // wrapped negative hue
    unsigned char half[4];
    colorForIndex(1, 0.5f, half);
    // 0.5 * 255 = 127.5, truncated like the colour channels.
    EXPECT_EQ(half[3], 127);
}

TEST(ColorHelpers, ColorFromHex)
{
    // Start values outside the colour range show up a component that is left unwritten.
    float c[3] = {9, 9, 9};
    colorFromHex("#0000DD", c);
    EXPECT_FLOAT_EQ(c[0], 0);
    EXPECT_FLOAT_EQ(c[1], 0);
    EXPECT_FLOAT_EQ(c[2], 221 / 255.0f);
    colorFromHex("#A0A0A0", c);
    for (float x : c) EXPECT_FLOAT_EQ(x, 160 / 255.0f);
    // A pair that is not hexadecimal counts as 0 without spoiling the pairs after it, and
    // lower-case digits are accepted.
    colorFromHex("#zz10ff", c);
    EXPECT_FLOAT_EQ(c[0], 0);
    EXPECT_FLOAT_EQ(c[1], 16 / 255.0f);
    EXPECT_FLOAT_EQ(c[2], 1);
    colorFromHex("", c);
    for (float x : c) EXPECT_EQ(x, 0);
}

TEST(ColorHelpers, NonFiniteAndHugeHuesGiveFiniteColours)
{
    for (float hue : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e30f, 1e30f}) {
        // The start value -1 fails the lower bound below if an output is left unwritten.
        float r = -1, g = -1, b = -1;
        hsvToRgb(hue, 0.9f, 1, &r, &g, &b);
        for (float c : {r, g, b}) {
            EXPECT_TRUE(std::isfinite(c)) << hue;
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 0.9f);
        }
    }
}
