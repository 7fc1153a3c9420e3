#pragma once
// What the starts of a run take from their source run, and the removal of a
// run's results files. A warm start continues the source: its schedules move
// back by the source's length, and its calendar span is the one that follows
// the source's, of the same length, so that the schedules and the clock agree.

#include "run/current_run.h"
#include "units/framework/unit_ids.h"
#include "works/works_results_files.h"

#include <filesystem>
#include <vector>

namespace velda::frontend {

struct RunSpan {
    DateTimeSerial start = 0;
    DateTimeSerial end = 0;
};

// The source run's length in hours, by whole minutes between its start and end:
// how far the warm start moves every operation schedule back.
double WarmStartShiftHours(const CurrentRun& source);
// The span a warm start without a dialog takes: from the source's end for the source's length.
RunSpan WarmStartSpan(const CurrentRun& source);
// The span the warm-start dialog proposes: from the source's end for two days.
RunSpan WarmStartDialogSpan(const CurrentRun& source);
// A warm start's run from its source: every setting of the source, the new ID
// and name, the following span and the counters at the start.
CurrentRun WarmStartRun(const CurrentRun& source, RunId id, const std::string& name);

// Deletes the results files of one run of the works by their full names (every
// unit's file and recycle file, every link's stream files), never by a prefix,
// so a file of another works or run, or any other file that merely begins like
// them, stays. Answers the number deleted.
int DeleteRunResultsFiles(const std::filesystem::path& folder, WorksId works, RunId run,
                          const std::vector<WorksUnit>& units, const std::vector<LinkId>& links);

}  // namespace velda::frontend
