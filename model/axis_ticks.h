#pragma once
// Tick marks of the axes: a 1-2-5 step in model units, chosen from the length in model
// units that the unit axis shows.
#include <vector>

// The step for unitLength (1 / scale), or 0 when no tick can be placed (not finite, not
// above 0, or a step that underflows).
float axisTickStep(float unitLength);
// The positive tick values i x step below unitLength, i = 1, 2, ...; empty when the step
// is 0 or not below unitLength.
std::vector<float> axisTickValues(float unitLength);
