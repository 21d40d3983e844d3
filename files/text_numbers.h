#pragma once
// Locale-free conversion of whole tokens, with the results of QString::toInt and
// QString::toDouble: a token that is not entirely one number reads as 0. Integers take an
// optional sign and decimal digits only ("3.0" and "2147483648" are 0); reals also take
// "inf" and "nan" in any case (only inf signed), overflow to infinity and underflow to 0.
// White space at the ends is ignored as Qt ignores it: ASCII for integers, any Unicode
// space for reals.
#include <climits>
#include <string_view>

int toInt(std::string_view token);
double toReal(std::string_view token);

// The plain decimal digits (at most nine, so that they fit an int) that start s, as value;
// returns how many there were.
inline size_t readPlainDigits(std::string_view s, int& value)
{
    size_t i = 0;
    value = 0;
    for (; i < s.size() && i < 9 && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10 + (s[i] - '0');
    return i;
}

// A 1-based vertex number as a 0-based index, unchecked. The one number whose index has no
// int, INT_MIN, gives -1; both are refused by the zone's data check.
inline int toZeroBasedIndex(int number) { return number == INT_MIN ? -1 : number - 1; }
