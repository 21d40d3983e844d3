#pragma once
// Splits a line into its tokens at runs of spaces and tabs. The tokens are views into the
// line; the list keeps its storage from line to line, so splitting allocates nothing once
// it has seen its longest line.
#include <string_view>
#include <vector>

class TokenList {
public:
    void split(std::string_view line);
    int size() const { return static_cast<int>(tokens_.size()); }
    std::string_view operator[](int i) const { return tokens_[static_cast<size_t>(i)]; }

private:
    std::vector<std::string_view> tokens_;
};
