#pragma once
// The range and name of the function that colours a model: vertex functions for kind 1,
// cell functions for kind 2. Read only when the current function is one of that kind's
// names and the range arrays exist, as the model's own colouring does.
#include <QString>

#include <optional>

class ModelClass;

struct FunctionRange {
    float min = 0;
    float max = 0;
};

// Kind 2 reads the cell ranges, every other kind the vertex ranges.
std::optional<FunctionRange> currentFunctionRange(const ModelClass* model);
// Only kinds 1 and 2 have a shown function: nothing for kind 0.
std::optional<FunctionRange> shownFunctionRange(const ModelClass* model);
QString shownFunctionName(const ModelClass* model);
// A range bound as the panels write it: at most six significant digits.
QString boundText(double value);
