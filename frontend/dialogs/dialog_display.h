#pragma once
// How the dialogs show a value in a box: reals rounded for display, dates in
// the program's date format.

#include "dialogs/dialog_item.h"

#include <string>
#include <string_view>

namespace velda::frontend {

// The number that the value starts with, for a box with the given decimal
// places: with places >= 0 a number from 0.001 to 100000000 is rounded to that
// many decimals and any other to that many significant digits, so small values
// keep their digits (0.0004 at 2 places stays 0.0004); with places < 0 the
// number as stored. A value whose display would read 0 although it is not 0 is
// shown as passed in.
std::string RealDisplayText(const DialogValue& value, int decimalPlaces);

// A number value is a day serial, a text that reads as a date is shown in the
// format; any other text is shown as it stands.
std::string FormatDateValue(const DialogValue& value, std::string_view format);

// A number in a grid cell of the given decimal places: fixed decimals, except
// that a value that would read 0 although it is not 0 keeps its digits; with
// negative decimal places the number as stored.
std::string FixedDecimalsText(double value, int decimalPlaces);

}  // namespace velda::frontend
