#pragma once
// ASCII letters compared without regard to case: keywords and type words of the formats,
// and the words "inf" and "nan" of the number reader.
#include <string_view>

bool equalsNoCase(std::string_view s, std::string_view word);
bool containsNoCase(std::string_view s, std::string_view word);
