#pragma once
// The results file of every reported stream: one line per results step in the
// user folder, named from the works, run and link codes with ".fl5". A line
// holds the elapsed hours (the time of its values), the flow, temperature and
// pH, the 44 determinands, the 20 industrial compounds when the works uses
// them, then the 26 ADM values. Each number is written in its shortest general
// form (7 significant digits, 15 for the time) with a blank before a value that
// is not negative and one after, the fields joined by ", " and the line ended
// by CR LF; the reader takes the comma-separated numbers and ignores blanks.
// Older files with ".flw" are read too, without their ADM values.

#include "run/flowstream.h"
#include "shell/message_catalogue.h"
#include "units/framework/unit_ids.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {

class ResultsFiles;

inline constexpr MessageNumber ResultsProfileNotRead = 32316;    // "Error reading from results profile file."
inline constexpr MessageNumber ResultsProfileNotOpened = 32317;  // "Unable to open results profile file."

// "00A03102.fl5" for works 10, run 3, link 258; empty when an ID does not fit
// its digits (works or link above 4095 or negative, run above 255).
std::string StreamResultsFileName(WorksId works, RunId run, LinkId link);

struct StreamLineSettings {
    bool compoundsInUse = false;
    bool usUnits = false;
};

// One line of a stream's file from a value set, CR LF included.
std::string StreamResultsLine(double hours, const StreamValues& values, std::int16_t streamKind,
                              const StreamLineSettings& settings);

// One line read back: the time and the values at their places.
struct ProfileRecord {
    double time = 0;
    StreamValues values;
};

// Reads a stream's file into a profile: 0, 32317 when no file can be opened,
// 32316 when it is empty or a line cannot be read (a value that is no finite
// number, a value too large for a single, too few values); then the file and
// line go to why when it is given. A file that starts again at time 0 (a
// second run appended) ends before that line.
MessageNumber ReadStreamResultsProfile(const std::filesystem::path& path, bool compoundsInUse,
                                       std::vector<ProfileRecord>& profile, std::string* why = nullptr);

// Opens the file of every live stream whose results are saved, numbering them
// in the run's pool of results files (the stream's ResultsChannel; 0 when not
// opened), and writes one line of value set 1 into every open one: 0 or the
// failure's number (a stream whose file cannot be written).
void OpenStreamResultsFiles(Flowstreams& streams, ResultsFiles& files, WorksId works, RunId run);
MessageNumber WriteStreamResultsLines(Flowstreams& streams, ResultsFiles& files, double hours,
                                      const StreamLineSettings& settings);

}  // namespace velda::frontend
