#pragma once
// The one reading of a number a user typed into a field or a dialog. QString::toDouble
// takes "nan", "inf" and "-inf" as numbers, and a double such as 1e308 is no float: none of
// them is a number a user means, so each is refused like text that is not a number.
#include <QString>

#include <optional>

// The form the value is kept in: a field whose value goes into float data refuses what
// overflows a float.
enum class NumberForm { Double, Float };

// Whether value is finite in that form.
bool isTypedNumber(double value, NumberForm form);
// The text as a number, or nothing when it is not a finite number in that form.
std::optional<double> typedNumber(const QString& text, NumberForm form);
// The fields' rule for what is not a number: it reads as 0.
double typedNumberOrZero(const QString& text, NumberForm form);
