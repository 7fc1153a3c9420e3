#pragma once
// The date format of the program, chosen at start-up from how the locale writes
// 31 December 1995: day first, month first, or anything else (year first).

#include <string>
#include <string_view>

namespace velda::frontend {

std::string DateFormatFromSample(std::string_view dateOf31December1995);
// The format for the locale of the session.
std::string LocaleDateFormat();

}  // namespace velda::frontend
