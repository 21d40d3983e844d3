/*
 * Converts a whole token to an int or a double and answers 0 for anything that is not one complete
 * number. toInt tries readPlainDigits first and falls back to trimming and std::from_chars; toReal
 * trims, settles the words, then parses. On the from_chars paths the sign is taken off beforehand
 * and the parse must stop exactly at the token's end. Nothing is shared between calls, and a
 * caller cannot tell a bad token from a real zero.
 */
#include "files/text_numbers.h"

#include "files/text_case.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace {
bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimAscii(std::string_view s)
{
    while (!s.empty() && isAsciiSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Byte length of a UTF-8 encoded non-ASCII Unicode space (Zs, Zl, Zp and U+0085) at the
// start or the end of s, or 0.
size_t unicodeSpaceAt(std::string_view s, bool atEnd)
{
    static constexpr std::string_view kSpaces[] = {
        "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
        "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
        "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
        "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    for (std::string_view space : kSpaces) {
        if (s.size() < space.size()) continue;
        if (atEnd ? s.substr(s.size() - space.size()) == space : s.substr(0, space.size()) == space)
            return space.size();
    }
    return 0;
}

std::string_view trimUnicode(std::string_view s)
{
    // ASCII and Unicode spaces may alternate, so each removal starts another round; the loop ends
    // once neither end gives one up.
    for (;;) {
        s = trimAscii(s);
        size_t n = 0;
        if (!s.empty() && static_cast<unsigned char>(s.front()) >= 0x80 && (n = unicodeSpaceAt(s, false)))
            s.remove_prefix(n);
        else if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0x80 && (n = unicodeSpaceAt(s, true)))
            s.remove_suffix(n);
        else
            return s;
    }
}

// Overflow or underflow of a decimal real: which one, from its digits and exponent.
double outOfRange(std::string_view s, bool negative)
{
    long long magnitude = 0;  // the decimal exponent of the leading significant digit, roughly
    size_t i = 0;
    bool seenDigit = false;
    // Leading zeros do not count: 120 gives 3. After the point, zeros before the first significant
    // digit subtract, so 0.001 gives -2.
    for (; i < s.size() && isDigit(s[i]); ++i)
        if (seenDigit || s[i] != '0') { seenDigit = true; ++magnitude; }
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            if (seenDigit) continue;
            if (s[i] != '0') seenDigit = true;
            else --magnitude;
        }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        long long exponent = 0;
        // Stops growing at six digits, so a very long exponent cannot overflow the sum.
        for (; i < s.size() && isDigit(s[i]); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        magnitude += negativeExponent ? -exponent : exponent;
    }
    // from_chars has already refused the value, so the sign of the estimate is enough: 1e400 gives
    // 1 + 400 = 401, an overflow; 0.001e-400 gives -2 - 400 = -402, an underflow.
    if (magnitude <= 0) return 0;  // Qt's failure value, unsigned
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}
}  // namespace

int toInt(std::string_view token)
{
    int plain = 0;  // the common case of counts and vertex numbers
    // Ten or more digits never match here, since readPlainDigits stops at nine; they take the
    // range-checked path below.
    if (!token.empty() && readPlainDigits(token, plain) == token.size()) return plain;
    std::string_view s = trimAscii(token);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !isDigit(s.front())) return 0;
    unsigned long long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    // The negative side reaches one further: -2147483648 is kept, 2147483648 is not. Negating as
    // long long avoids overflowing int.
    if (negative) return value <= 1ull + INT_MAX ? static_cast<int>(-static_cast<long long>(value)) : 0;
    return value <= static_cast<unsigned long long>(INT_MAX) ? static_cast<int>(value) : 0;
}

double toReal(std::string_view token)
{
    std::string_view s = trimUnicode(token);
    bool negative = false;
    bool signedToken = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        signedToken = true;
        s.remove_prefix(1);
    }
    if (s.empty()) return 0;
    // This also stops a second sign, as in "+-5", which from_chars would accept as a minus.
    if (!isDigit(s.front()) && s.front() != '.') {
        // from_chars also takes "infinity" and "nan(...)"; Qt takes only these.
        if (equalsNoCase(s, "inf"))
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        if (!signedToken && equalsNoCase(s, "nan")) return std::numeric_limits<double>::quiet_NaN();
        return 0;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Must precede the range test: from_chars passes over an out-of-range number too, so "1e999x"
    // is 0 here and not infinity.
    if (end != s.data() + s.size()) return 0;
    if (ec == std::errc::result_out_of_range) return outOfRange(s, negative);
    if (ec != std::errc()) return 0;
    return negative ? -value : value;
}
