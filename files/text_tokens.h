#pragma once
// Walks the tokens of one line, split at runs of spaces and tabs (or of spaces alone, for the
// formats in which a tab is part of a token), as views into the line: nothing is allocated.
// The number readers convert a token exactly as toInt and toReal do, parsing a plain number
// in the same pass that finds its end. The walk is inline: it runs
// once for every number of a file.
#include "files/text_case.h"
#include "files/text_numbers.h"

#include <charconv>
#include <string_view>

// A real cut toward zero to an int; -1 for a real without such an int (NaN, beyond the
// 32-bit range).
int truncatedToInt(double value);

template <bool kTabSeparates>
class BasicTokenCursor {
public:
    explicit BasicTokenCursor(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

    bool atEnd()
    {
        while (p_ < end_ && isSeparator(*p_)) ++p_;
        return p_ == end_;
    }

    // The next token; false when the line has no more.
    bool next(std::string_view& token)
    {
        if (atEnd()) return false;
        token = takeToken();
        return true;
    }

    bool nextReal(double& value)
    {
        if (atEnd()) return false;
        // A token that from_chars reads whole and that starts as a number needs no second
        // look; anything else (signs, words, spaces Qt trims, out of range) goes to toReal.
        const char* digits = *p_ == '-' ? p_ + 1 : p_;
        if (digits < end_ && (isDigit(*digits) || *digits == '.')) {
            const auto [ptr, ec] = std::from_chars(p_, end_, value, std::chars_format::general);
            if (ec == std::errc() && (ptr == end_ || isSeparator(*ptr))) {
                p_ = ptr;
                return true;
            }
        }
        value = toReal(takeToken());
        return true;
    }

    bool nextInt(int& value)
    {
        if (atEnd()) return false;
        if (!takePlainDigits(value)) value = toInt(takeToken());
        return true;
    }

    // The next token read as a real and cut toward zero to an int; -1 for a real without
    // such an int (NaN, beyond the 32-bit range).
    bool nextTruncatedReal(int& value)
    {
        if (atEnd()) return false;
        if (takePlainDigits(value)) return true;
        value = truncatedToInt(toReal(takeToken()));
        return true;
    }

    // Tokens not read yet.
    int countRest() const
    {
        BasicTokenCursor rest = *this;
        int n = 0;
        for (std::string_view token; rest.next(token);) ++n;
        return n;
    }

private:
    // Most bytes are above the blank, so one comparison settles them.
    static bool isSeparator(char c)
    {
        return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || (kTabSeparates && c == '\t'));
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view takeToken()
    {
        const char* start = p_;
        while (p_ < end_ && !isSeparator(*p_)) ++p_;
        return std::string_view(start, static_cast<size_t>(p_ - start));
    }

    // A token of one to nine digits, the common case of counts and vertex numbers.
    bool takePlainDigits(int& value)
    {
        const char* q = p_;
        int parsed = 0;
        while (q < end_ && isDigit(*q) && q - p_ < 9) parsed = parsed * 10 + (*q++ - '0');
        if (q == p_ || (q < end_ && !isSeparator(*q))) return false;
        p_ = q;
        value = parsed;
        return true;
    }

    const char* p_;
    const char* end_;
};

using TokenCursor = BasicTokenCursor<true>;
using SpaceTokenCursor = BasicTokenCursor<false>;
