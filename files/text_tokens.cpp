/*
 * Checks the range before casting; NaN fails both comparisons.
 */
#include "files/text_tokens.h"

#include <cmath>

int truncatedToInt(double value)
{
    const double cut = std::trunc(value);
    if (!(cut >= -2147483648.0 && cut <= 2147483647.0)) return -1;
    return static_cast<int>(cut);
}
