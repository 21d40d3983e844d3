/*
 * Pins down two different starting states of ConfigData: plain construction leaves the tested
 * flags off and the background colour empty, while the static defaults() returns an object with
 * display settings filled in.
 */
#include "geometry/config_data.h"

#include <gtest/gtest.h>

TEST(ConfigData, ConstructorAndDefaults)
{
    const ConfigData constructed;
    EXPECT_FALSE(constructed.selVisiblePrims);
    EXPECT_FALSE(constructed.isBSPenable);
    EXPECT_TRUE(constructed.colors.background.isEmpty());
    EXPECT_EQ(constructed.pointThickness, 4);

    const ConfigData d = ConfigData::defaults();
    EXPECT_TRUE(d.selVisiblePrims);
    EXPECT_TRUE(d.isBSPenable);
    EXPECT_EQ(d.selPointThickness, 8);
    EXPECT_EQ(d.boundLineThickness, 3);
    EXPECT_EQ(d.printingQuality, 4);
    EXPECT_EQ(d.language, 1);
    EXPECT_FLOAT_EQ(d.isoline_V, 0.8f);
    EXPECT_TRUE(d.loadAsCellFunc);
    EXPECT_TRUE(d.func_isolines);
    EXPECT_FALSE(d.shade_type);
    // Colours are held as text with a leading # and six hexadecimal digits, not as numbers.
    EXPECT_EQ(d.colors.background, "#535870");
    EXPECT_EQ(d.colors.frontFaces, "#0000DD");
    EXPECT_EQ(d.colors.clipPlane, "#A0A0A0");
    EXPECT_EQ(d.colors.isolines, "#000000");
}
