#pragma once
// Small texts of the works layer: numbers written as the pick lists and the
// offered names write them, and today's date as the legend stores it.

#include "shell/message_catalogue.h"

#include <cstdint>
#include <string>

namespace velda::frontend {

// An ID with a leading blank when it is not negative (" 3", "-3").
inline std::string IdText(long value) { return (value >= 0 ? " " : "") + std::to_string(value); }

// The date part of the program's date format ("dd/mm/yyyy hh:nn" and its
// sisters) applied to today's date.
std::string TodayText(const std::string& dateFormat);

}  // namespace velda::frontend
