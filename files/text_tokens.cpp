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
