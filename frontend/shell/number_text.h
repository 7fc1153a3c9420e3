#pragma once
// Numbers as the results files and windows show them.

#include <string>
#include <string_view>

namespace velda::frontend {

// A number in a display format of the "0.00" kind (as many decimals as the
// format has after its point), "." as the decimal point whatever the locale.
std::string FormatNumber(double value, std::string_view format);

}  // namespace velda::frontend
