#pragma once

#include <string>
#include <string_view>

namespace velda::frontend {

constexpr int VersionMajor = 5;
constexpr int VersionMinor = 0;
constexpr int VersionRevision = 551;
constexpr std::string_view VersionDate = "April 2013";

// The splash's version line: "Version 5.0.551 (April 2013)".
std::string VersionText();
// The main window's caption: "Zem VELDA (version 5.0)".
std::string MainWindowCaption();

}  // namespace velda::frontend
