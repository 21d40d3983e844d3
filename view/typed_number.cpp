#include "view/typed_number.h"

#include <cmath>
#include <limits>

bool isTypedNumber(double value, NumberForm form)
{
    if (!std::isfinite(value)) return false;
    // 1e39 passes as Double but exceeds the largest float, about 3.4e38, and is refused as Float.
    return form == NumberForm::Double || std::fabs(value) <= double(std::numeric_limits<float>::max());
}

std::optional<double> typedNumber(const QString& text, NumberForm form)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !isTypedNumber(value, form)) return std::nullopt;
    return value;
}

double typedNumberOrZero(const QString& text, NumberForm form) { return typedNumber(text, form).value_or(0.0); }
