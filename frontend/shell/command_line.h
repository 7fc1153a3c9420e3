#pragma once
// The command line of the front end: DATABASE= (open this works database),
// FILE= and RUN= (coupling files and this program's run entry in them), -DEBUG,
// MEMORY, RTC1 and RTC2 (coupling modes), and -SERVER (started as the server of
// an outside program's step-wise coupling, whatever else the line says).
//
// Keywords are found without regard to case and only outside single quotes, so
// a keyword inside a quoted path is part of the path; values keep their case.

#include "shell/program_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// Removes every blank and control character that is not between single quotes;
// each single quote switches between outside and inside and stays in the text.
std::string StripCommandLine(std::string_view text);

struct CommandLineSettings {
    StartMode startMode = StartMode::Interactive;
    bool debugMode = false;
    std::vector<std::string> couplingFiles;
    std::string couplingRunName;    // trimmed and enclosed in single quotes
    std::string databasePath;       // empty when DATABASE= gives none
    bool automationServer = false;  // started as the server of an outside program
    // Command lines that cannot be followed, in words for the person.
    std::vector<std::string> problems;
};

CommandLineSettings ParseCommandLine(std::string_view commandLine, bool automationServer = false);

// Start modes 3, 4 and 5 exchange their inputs in memory with an outside
// program: the program then serves it, hidden.
inline bool ServesOutsideProgram(StartMode mode)
{
    return mode == StartMode::MemoryCoupling || mode == StartMode::Rtc1 || mode == StartMode::Rtc2;
}

// The stand-in of an apostrophe of a path inside the single quotes of a
// joined command line (the unit separator, which no path holds).
inline constexpr char PathApostrophe = '\x1f';

// One command line from the program's arguments. The shell has already removed
// the person's quotes, so the value of a DATABASE=, FILE= or RUN= argument is
// enclosed in single quotes again (a path may hold blanks, and apostrophes,
// which reach the program as given); a value that begins with a single quote
// is taken as written, its quotes closing only before a blank, a comma or the
// end, so that an apostrophe inside a quoted path (FILE='/w/o'brien/a.ini')
// stays part of the path. The words that follow FILE= up to
// the next keyword are further coupling files, as a shell splits
// FILE='a.ini', 'b.ini' (each loses the comma that followed it).
std::string JoinArguments(const std::vector<std::string>& arguments);

}  // namespace velda::frontend
