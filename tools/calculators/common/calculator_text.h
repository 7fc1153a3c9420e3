#pragma once
// Number texts of the calculators: what a box reads from its text, and how a
// result is cut or rounded to a number of decimals before it is shown.

#include <string>
#include <string_view>

namespace velda::calculators {

// The number the text starts with (0 when it starts with none), as a box reads it.
double BoxNumber(std::string_view text);
// Whether a number is one a single-precision box holds (finite, within 3.4E+38).
bool FitsSingle(double value);
// The box's number as a single; one past the single range is held at its largest.
float SingleNumber(std::string_view text);
// Plain decimal text of a number, as a box or panel shows it.
std::string PlainText(double value);
// The whole part of value x 10^decimals + 0.5, divided back: rounding as the results show it.
double RoundTo(double value, int decimals);
// The whole part of value x 10^decimals, divided back: cutting without rounding.
double CutTo(double value, int decimals);

// A message that a calculator shows with an OK button.
struct CalculatorMessage {
    std::string text;
    std::string title;
};

}  // namespace velda::calculators
