#include "files/text_tokens.h"

void TokenList::split(std::string_view line)
{
    tokens_.clear();
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        const char* start = p;
        while (p < end && *p != ' ' && *p != '\t') ++p;
        if (p > start) tokens_.emplace_back(start, static_cast<size_t>(p - start));
    }
}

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
    for (size_t i = 0; i + word.size() <= s.size(); ++i)
        if (sameNoCase(s.data() + i, word.data(), word.size())) return true;
    return false;
}
