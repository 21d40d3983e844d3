// The text form of a point or direction in the panels' line edits.
#include "panels/panel_frame.h"

#include <gtest/gtest.h>

// The target starts at 9, a value no readable row expects, so a refused text must leave all three
// numbers untouched. Parts are counted after empty ones are dropped, while an unreadable part
// still counts and reads 0.
TEST(PointText, ReadsExactlyThreePartsAndLeavesTheTargetOtherwise)
{
    struct Case {
        const char* text;
        bool read;
        double x, y, z;
    };
    const Case cases[] = {
        {"1;1;4", true, 1, 1, 4},
        {"1;;2;3", true, 1, 2, 3},  // the empty part is dropped
        {"a;b;c", true, 0, 0, 0},
        {"nan;nan;nan", true, 0, 0, 0},  // not numbers a user means
        {"inf;2;-inf", true, 0, 2, 0},
        {"1e308;1;2", true, 0, 1, 2},  // no float
        {"-0.5;2e3; 7", true, -0.5, 2000, 7},
        {"1;2", false, 9, 9, 9},
        {"1;2;3;4", false, 9, 9, 9},
        {"", false, 9, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double target[3] = {9, 9, 9};
        EXPECT_EQ(readPointText(c.text, target), c.read);
        EXPECT_DOUBLE_EQ(target[0], c.x);
        EXPECT_DOUBLE_EQ(target[1], c.y);
        EXPECT_DOUBLE_EQ(target[2], c.z);
    }
}

// Two decimals are the default; the further arguments set them per coordinate, so 3, 3, 2 writes
// 0.25 with two. The last lines read a written text back.
TEST(PointText, WritesFixedDecimalsJoinedBySemicolons)
{
    const double point[3] = {0.5, -2, 1e6};
    EXPECT_EQ(pointText(point), "0.50;-2.00;1000000.00");
    const double normal[3] = {0, 0.5, 0.25};
    EXPECT_EQ(pointText(normal, 3, 3, 2), "0.000;0.500;0.25");
    const double unit[3] = {1, 0, 0};
    double back[3] = {};
    ASSERT_TRUE(readPointText(pointText(unit), back));
    EXPECT_EQ(back[0], 1);
}
