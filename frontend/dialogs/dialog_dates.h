#pragma once
// Dates of the dialogs: day serials (days since 30 December 1899, the time of
// day as the fraction) shown in the program's date format, and texts that the
// person types read back as dates.

#include <optional>
#include <string>
#include <string_view>

namespace velda::frontend {

// The serial of a calendar date and time; no value for a date that does not exist.
std::optional<double> DateSerial(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A serial in a format of the program ("dd/mm/yyyy hh:nn", "mm/dd/yyyy hh:nn",
// "yyyy/mm/dd hh:nn"); d, m, yy, h, n and s with one or two letters, "yyyy",
// anything else as it stands.
std::string FormatDateSerial(double serial, std::string_view format);

// A format of the program as a person reads it: its minutes ("n") as "m"
// ("dd/mm/yyyy hh:nn" is "dd/mm/yyyy hh:mm").
std::string DateFormatAsRead(std::string_view format);

// Reads a date and an optional time of day: three numbers in the order of the
// format (any separators between them; a first number of four digits is a year
// first), then hours, minutes and seconds. Two-digit years 30 to 99 are 1930 to
// 1999, 0 to 29 are 2000 to 2029. No value when the text is no valid date, such
// as 29 February in a year that is not a leap year, or 31 June.
std::optional<double> ParseDateText(std::string_view text, std::string_view format);

}  // namespace velda::frontend
