// The pure parts of the function-view panels: range clamping and the filter range of the
// Functions panel, the Gradient bar's geometry, the exact isoline's place and the
// isosurface levels.
#include "model/model_class.h"
#include "panels/color_size_control.h"
#include "panels/function_control.h"
#include "panels/gradient_control.h"
#include "panels/iso_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(FunctionRangeClamp, BringsTheTextsIntoTheRange)
{
    struct Case {
        const char* min;
        const char* max;
        const char* wantMin;
        const char* wantMax;
    };
    const Case cases[] = {
        {"7", "1", "2", "5"},    // min above the range, then max below it
        {"4", "3", "3", "4"},    // crossed texts swap
        {"3", "9", "3", "5"},    // max cut at the top
        {"abc", "4", "2", "4"},  // not a number reads 0, then cut at the bottom
        {"2", "5", "2", "5"},
        {"", "", "2", "5"},      // both 0: max rises to hi, then min to lo
        {"nan", "inf", "2", "5"},  // neither is a number a user means: both read 0
        {"-inf", "1e308", "2", "5"},
        {"3", "nan", "3", "5"},  // max reads 0, below the range: it rises to hi
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " " + c.max);
        const RangeTexts got = clampRangeTexts({c.min, c.max}, 2.0f, 5.0f);
        EXPECT_EQ(got.min, c.wantMin);
        EXPECT_EQ(got.max, c.wantMax);
    }
}

TEST(FunctionRangeClamp, BoundTextsStandForTheBoundsOneStepWider)
{
    const FunctionRange bounds{0.1234567f, 0.7654321f};
    const FunctionRange shown = filterRange({"0.123457", "0.765432"}, bounds);
    EXPECT_LT(shown.min, bounds.min);
    EXPECT_GT(shown.max, bounds.max);
    EXPECT_EQ(shown.min, std::nextafter(bounds.min, -INFINITY));
    EXPECT_EQ(shown.max, std::nextafter(bounds.max, INFINITY));
    // Typed values are used as typed.
    const FunctionRange typed = filterRange({"0.2", "0.5"}, bounds);
    EXPECT_EQ(typed.min, 0.2f);
    EXPECT_EQ(typed.max, 0.5f);
    // Bounds whose texts agree: each field takes its own bound first.
    const FunctionRange close = filterRange({"1", "1"}, {1.0000001f, 1.0000002f});
    EXPECT_LT(close.min, 1.0000001f);
    EXPECT_GT(close.max, 1.0000002f);
    // What is not a finite float reads 0.
    const FunctionRange refused = filterRange({"nan", "1e39"}, bounds);
    EXPECT_EQ(refused.min, 0.0f);
    EXPECT_EQ(refused.max, 0.0f);
}

TEST(GradientGeometry, StopsTicksAndLabels)
{
    const QList<GradientStop> four = gradientStops(4);
    ASSERT_EQ(four.size(), 4);
    const double positions[] = {1.0, 2.0 / 3, 1.0 / 3, 0.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(four[i].entry, i);
        EXPECT_DOUBLE_EQ(four[i].position, positions[i]);
    }
    ASSERT_EQ(gradientStops(1).size(), 1);  // no division by size - 1
    EXPECT_EQ(gradientStops(1)[0].entry, 0);
    EXPECT_TRUE(gradientStops(0).isEmpty());

    EXPECT_EQ(shortTickYs(), (QList<int>{41, 57, 74, 90, 107, 141, 157, 174, 190, 207}));

    const QList<GradientLabel> labels = gradientLabels(0, 6);
    const char* texts[] = {"6", "5", "4", "3", "2", "1", "0"};
    const int ys[] = {35, 58, 91, 124, 158, 191, 230};
    ASSERT_EQ(labels.size(), 7);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(labels[k].text, texts[k]) << k;
        EXPECT_EQ(labels[k].at, QPointF(45, ys[k])) << k;
    }
    for (const GradientLabel& label : gradientLabels(2.5, 2.5)) EXPECT_EQ(label.text, "2.5");
}

namespace {
// A model with one vertex function over [2, 6] and one cell function over [10, 20].
struct RangedModel {
    RangedModel()
    {
        model.nodeFunctionNames = {"v"};
        model.cellFunctionNames = {"c"};
        model.nodeFuncMin = new float[1]{2};
        model.nodeFuncMax = new float[1]{6};
        model.cellFuncMin = new float[1]{10};
        model.cellFuncMax = new float[1]{20};
        model.functionKind = 1;
    }
    ModelClass model;
};
}  // namespace

TEST(ExactIsoline, NormalisesByTheCurrentFunctionsRange)
{
    RangedModel m;
    EXPECT_DOUBLE_EQ(*exactIsolineT(&m.model, 3), 0.25);
    EXPECT_DOUBLE_EQ(*exactIsolineT(&m.model, 10), 2.0);  // not clamped
    m.model.functionKind = 2;
    EXPECT_DOUBLE_EQ(*exactIsolineT(&m.model, 15), 0.5);
    m.model.cellFuncMax[0] = 10;
    EXPECT_DOUBLE_EQ(*exactIsolineT(&m.model, 15), 0.0);  // no width
    // A current function outside the names reads no range.
    m.model.currentFunction = 1;
    EXPECT_FALSE(exactIsolineT(&m.model, 3));
    m.model.currentFunction = -1;
    EXPECT_FALSE(exactIsolineT(&m.model, 3));
    EXPECT_FALSE(exactIsolineT(nullptr, 3));
}

TEST(IsoLevels, UniformAndTypedLevels)
{
    struct Case {
        bool uniform;
        int count;
        const char* values;
        float lo, hi;
        std::vector<float> levels;
    };
    const Case cases[] = {
        {true, 1, "", 0, 8, {4}},
        {true, 3, "", 0, 8, {2, 4, 6}},
        {true, 4, "", 0, 8, {1.6f, 3.2f, 4.8f, 6.4f}},
        {true, 3, "", 5, 5, {5, 5, 5}},
        {true, 0, "", 0, 8, {4}},  // at least one level
        {false, 3, "1;;2.5;", 0, 8, {1, 2.5f}},
        {false, 3, "a;3", 0, 8, {0, 3}},
        {false, 3, "nan;inf;-inf;1e39;2", 0, 8, {0, 0, 0, 0, 2}},
        {false, 3, "", 0, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + c.values);
        const std::vector<float> got = isoLevels(c.uniform, c.count, c.values, c.lo, c.hi);
        ASSERT_EQ(got.size(), c.levels.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.levels[i]);
    }
}
