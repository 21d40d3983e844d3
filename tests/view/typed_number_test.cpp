// The reading of the numbers a user types.
#include "view/typed_number.h"

#include <gtest/gtest.h>

#include <limits>

// Checks the reading of text and the range rule for both forms. Form Float still yields a double
// but accepts only what fits in a float.
TEST(TypedNumber, RefusesWhatIsNotAFiniteNumberInItsForm)
{
    struct Case {
        const char* text;
        bool asDouble;
        bool asFloat;
        double value;
    };
    // The largest float is about 3.403e38, so -3.4e38 passes in both forms, while 3.5e38 and 1e308
    // pass only as Double. 1e400 overflows a double as well and is refused twice. Spaces around a
    // number are accepted; an empty text is not a number.
    const Case cases[] = {
        {"2.5", true, true, 2.5},
        {" -7e1 ", true, true, -70},
        {"0", true, true, 0},
        {"nan", false, false, 0},
        {"NaN", false, false, 0},
        {"inf", false, false, 0},
        {"-inf", false, false, 0},
        {"1e400", false, false, 0},
        {"1e308", true, false, 1e308},
        {"-3.4e38", true, true, -3.4e38},
        {"3.5e38", true, false, 3.5e38},
        {"abc", false, false, 0},
        {"", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> d = typedNumber(c.text, NumberForm::Double);
        const std::optional<double> f = typedNumber(c.text, NumberForm::Float);
        ASSERT_EQ(d.has_value(), c.asDouble);
        ASSERT_EQ(f.has_value(), c.asFloat);
        if (d) {
            EXPECT_EQ(*d, c.value);
        }
        // A refused text gives 0, so 1e308 read as Float is 0 even though its value column is not.
        EXPECT_EQ(typedNumberOrZero(c.text, NumberForm::Float), c.asFloat ? c.value : 0.0);
    }
    // The same rule applied to a number that is already at hand, without any text to read.
    EXPECT_FALSE(isTypedNumber(std::numeric_limits<double>::quiet_NaN(), NumberForm::Double));
    EXPECT_TRUE(isTypedNumber(std::numeric_limits<double>::max(), NumberForm::Double));
    EXPECT_FALSE(isTypedNumber(std::numeric_limits<double>::max(), NumberForm::Float));
}
