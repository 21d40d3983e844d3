/*
 * Folds only A to Z and compares byte by byte, so other bytes, those of UTF-8 included, match only
 * themselves.
 */
#include "files/text_case.h"

namespace {
char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
bool sameNoCase(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}
}  // namespace

bool equalsNoCase(std::string_view s, std::string_view word)
{
    return s.size() == word.size() && sameNoCase(s.data(), word.data(), s.size());
}

bool containsNoCase(std::string_view s, std::string_view word)
{
    // Adding instead of subtracting sizes keeps a word longer than s from wrapping size_t; an
    // empty word matches.
    for (size_t i = 0; i + word.size() <= s.size(); ++i)
        if (sameNoCase(s.data() + i, word.data(), word.size())) return true;
    return false;
}
