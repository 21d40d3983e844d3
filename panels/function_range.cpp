/*
 * Each lookup here leans on the one before it: the index test guards the range lookup, the kind
 * test stands in front of that, and the name lookup asks for a range first, which is why it can
 * index the names without a test of its own.
 */
#include "panels/function_range.h"

#include "model/model_class.h"

namespace {
bool hasCurrent(const ModelClass* model, bool cells)
{
    const QStringList& names = cells ? model->cellFunctionNames : model->nodeFunctionNames;
    return model->currentFunction >= 0 && model->currentFunction < names.size();
}
}  // namespace

std::optional<FunctionRange> currentFunctionRange(const ModelClass* model)
{
    if (!model) return std::nullopt;
    const bool cells = model->functionKind == 2;
    const float* lows = cells ? model->cellFuncMin : model->nodeFuncMin;
    const float* highs = cells ? model->cellFuncMax : model->nodeFuncMax;
    // The arrays carry no length, so the number of names bounds the index: with three names only 0
    // to 2 get through.
    if (!lows || !highs || !hasCurrent(model, cells)) return std::nullopt;
    return FunctionRange{lows[model->currentFunction], highs[model->currentFunction]};
}

std::optional<FunctionRange> shownFunctionRange(const ModelClass* model)
{
    if (!model || (model->functionKind != 1 && model->functionKind != 2)) return std::nullopt;
    return currentFunctionRange(model);
}

QString shownFunctionName(const ModelClass* model)
{
    if (!shownFunctionRange(model)) return QString();
    const QStringList& names = model->functionKind == 2 ? model->cellFunctionNames : model->nodeFunctionNames;
    return names[model->currentFunction];
}

QString boundText(double value) { return QString::number(value, 'g', 6); }
