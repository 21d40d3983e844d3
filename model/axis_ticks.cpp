/*
 * Scales the length into 1 to 10 by powers of ten, picks the step there, then lists its multiples.
 * A length of 25 becomes 2.5 with step 10, halved to 5: ticks 5, 10, 15, 20.
 */
#include "model/axis_ticks.h"

#include <cmath>

float axisTickStep(float unitLength)
{
    // Zero or infinity would never leave the scaling loops below.
    if (!std::isfinite(unitLength) || !(unitLength > 0.0f)) return 0.0f;
    float length = unitLength;
    float step = 1.0f;
    while (length < 1.0f) {
        length *= 10.0f;
        step *= 0.1f;
    }
    while (length >= 10.0f) {
        length *= 0.1f;
        step *= 10.0f;
    }
    if (length <= 3.0f)
        step *= 0.5f;
    else if (length > 6.0f)
        step *= 2.0f;
    return std::isfinite(step) && step > 0.0f ? step : 0.0f;
}

std::vector<float> axisTickValues(float unitLength)
{
    std::vector<float> values;
    const float step = axisTickStep(unitLength);
    if (step == 0.0f || !(unitLength > step)) return values;
    for (int i = 1; static_cast<float>(i) * step < unitLength; ++i) values.push_back(static_cast<float>(i) * step);
    return values;
}
