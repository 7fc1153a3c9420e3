#pragma once
// Runs from the command line, without a window, their progress printed to the
// terminal:
//   velda --batch [works database]  the jobs of velda.bch in the user folder
//   velda --sample [days]           the sample works (the benchmark plant) for
//                                   that many days (14 when not given), in the
//                                   folder "sample" of the user folder, where its
//                                   database is made from the program's copy on
//                                   first use
//   velda --help                    the usage text
// The settings file and folders are those of the desktop program.

#include "shell/paths.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velda::frontend {

// The usage text that --help prints.
extern const char* const UsageText;

// The exit code of a command-line run, or nothing when the arguments ask for the window.
std::optional<int> RunFromCommandLine(const std::vector<std::string>& arguments, const Locations& locations,
                                      std::ostream& out, std::ostream& err);

}  // namespace velda::frontend
