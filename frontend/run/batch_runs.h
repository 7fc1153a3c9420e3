#pragma once
// Batch runs: the jobs of the batch file velda.bch in the settings' user folder, one a
// line (works ID, run ID, source: -1 to run the run as stored, else the run of
// an earlier job of the same works to warm-start from), run one after another
// without a question. Each job opens its works and run (or the warm start),
// runs it to its end unless it is finished, saves it and closes it. A job that
// does not run to its end is not saved; it, a job whose works or run cannot be
// opened, and a job whose save fails, is logged with the reason and the batch
// goes on; a confirmed Stop ends the batch
// after its job. A warm start never replaces a finished run: nobody is there to
// say so. The batch is completed only when every job ran to its end and was
// saved (or was finished already). Progress and every finding go to the log,
// never to a box.

#include "shell/settings.h"
#include "units/framework/unit_ids.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace velda::frontend {

struct BatchJob {
    WorksId works = 0;
    RunId run = 0;
    RunId source = -1;
    // Why the job's line cannot run (an ID out of range), naming the line; "" for a job that can.
    // Such a job has works and run 0, so it is never written back.
    std::string refused;
    bool operator==(const BatchJob&) const = default;
};

inline constexpr const char* BatchFileName = "velda.bch";

// The batch file of every start (the window's Batch, Edit and Run, and velda --batch):
// velda.bch in the user folder that the settings file names, or in the default user folder
// when it names none; never beside a database opened by DATABASE= or for this session only.
std::filesystem::path BatchFilePath(const VeldaSettings& settings, const std::filesystem::path& defaultUserFolder);

// The jobs of a batch file; nothing when it cannot be opened or a line is not
// three integers (a line of three whole numbers with an ID out of range is a job
// refused, which the batch names and passes over) (what stands in the way then in why, when given: "does not
// exist", "line 3 is not three whole numbers ..."). An empty file is an empty batch.
std::optional<std::vector<BatchJob>> ReadBatchFile(const std::filesystem::path& path, std::string* why = nullptr);
// Writes the jobs whose works and run IDs are both above 0, in order, each line
// " 3 ,  5 , -1 " as the batch dialog writes it. False when it cannot be written.
bool WriteBatchFile(const std::filesystem::path& path, const std::vector<BatchJob>& jobs);
std::string BatchLine(const BatchJob& job);

// The name a warm-started job's run takes: "Warm start from run 1".
std::string WarmStartRunName(RunId source);

// Why a works of that ID cannot be opened when the database has none ("the works
// database has no works with ID 7"), or "" when it has one.
std::string AbsentWorksText(SQLite::Database& db, WorksId works);

struct BatchServices {
    std::function<bool(WorksId)> openWorks;
    // Why the works could not be opened, or "".
    std::function<std::string(WorksId)> worksFailure = [](WorksId) { return std::string(); };
    std::function<bool(RunId)> openRun;
    std::function<bool(RunId source, RunId run, const std::string& name)> warmStartFrom;
    // What a warm start just made found no end state of in its source, a line per unit
    // (each such unit starts from its defaults, as its module's message said); empty when
    // it found every one.
    std::function<std::vector<std::string>()> startedFromDefaults = [] { return std::vector<std::string>(); };
    std::function<bool()> runFinished;
    // Whether the works' run of that ID is stored, and finished.
    enum class RunState { Missing, Unfinished, Finished };
    std::function<RunState(RunId)> runState = [](RunId) { return RunState::Missing; };
    // Why the open run stopped before its end (the status of its last failure), or "".
    std::function<std::string()> failure = [] { return std::string(); };
    // Go with messages off: returns when the run has ended, been stopped or paused.
    std::function<void()> go;
    std::function<bool()> saveRun;
    // Why the last save failed, or "".
    std::function<std::string()> saveFailure = [] { return std::string(); };
    std::function<void()> closeRun;
    std::function<bool()> batchAbort;
    std::function<void(const std::string&)> log;
};

struct BatchOutcome {
    bool completed = false;
    int jobsRun = 0;
    int savesFailed = 0;
    int jobsFailed = 0;   // not run to their end, refused, or not saved
    int jobsSkipped = 0;  // their runs were finished already: opened and closed, not run
    // Warm starts run and saved with a unit started from its defaults, its source holding
    // no end state of it: run as the window runs them after its message, but not what the
    // batch line asked.
    int jobsFromDefaults = 0;
    int jobs = 0;          // in the batch
    std::string message;   // "Batch runs completed." or the failure
    std::string reason;    // what failed, as the diagnostics list has it; empty when nothing did
    std::string skipped;   // the lines of the jobs not run, one a line; empty when every job ran
    std::string defaults;  // the units that started from their defaults, one a line
};

// For a start without a window, whose exit status is all a calling script sees:
// the batch did all it was asked only when it completed, every job ran, and every
// warm start started where its source ended.
bool EveryJobRan(const BatchOutcome& outcome);
// What a start without a window says when a job was not run: "Batch runs ended:
// 1 of 2 jobs were not run: their runs are finished already."; the outcome's own
// message when every job ran or the batch failed otherwise.
std::string UnattendedBatchMessage(const BatchOutcome& outcome);

BatchOutcome RunBatch(const std::vector<BatchJob>& jobs, const BatchServices& services);
// The batch of the file; a missing or unreadable file is the batch's failure.
BatchOutcome RunBatchFile(const std::filesystem::path& path, const BatchServices& services);

}  // namespace velda::frontend
