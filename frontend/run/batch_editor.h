#pragma once
// The batch window's list of jobs, without the window: the works of the
// database that have unfinished runs, the jobs of the batch file that still
// name one of them, and what the window's buttons do to the jobs. The file is
// written only by Save (the window's OK).

#include "run/batch_runs.h"

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

struct BatchRunEntry {
    RunId id = 0;
    std::string name;
};

struct BatchWorksEntry {
    WorksId id = 0;
    std::string name;
    std::vector<BatchRunEntry> runs;  // unfinished, ID above 0, ascending
};

// The works (ascending ID) that have at least one unfinished run of ID above 0.
std::vector<BatchWorksEntry> ReadBatchCandidates(SQLite::Database& db);

// What the warm-start choice answered: Cancel, or OK with the line chosen (-1: none).
struct WarmStartAnswer {
    bool ok = false;
    int line = -1;
};

inline constexpr const char* BatchTitle = "Batch Runs";
inline constexpr const char* NoBatchRuns = "There are no available runs to set up for batch execution";
inline constexpr const char* WarmStartTitle = "Warmstart Batch";
inline constexpr const char* NoPreviousRuns = "There are no previous runs that could be used for a warm start.";

class BatchEditor {
public:
    enum class Loaded {
        Ready,
        NoRuns,  // no works has an unfinished run: the file is not touched
    };

    // Reads the works first, then the batch file (created empty when it cannot
    // be opened). A file that cannot be read as jobs is left as it is and the
    // list starts empty, with the reason in problem. Jobs whose works or run is
    // no longer on offer are dropped.
    Loaded Load(SQLite::Database& db, const std::filesystem::path& file, std::string& problem);

    const std::vector<BatchWorksEntry>& Works() const noexcept { return works_; }
    const std::vector<BatchJob>& Jobs() const noexcept { return jobs_; }
    // A job's line: the works name, ": " and the run name.
    std::string JobLine(std::size_t job) const;

    // ">>": a job (source -1) for each run of the works given, in the order
    // given; true when an earlier job has the same works as the last one added.
    // Nothing happens for a works or run that is not on offer.
    bool Select(int works, const std::vector<int>& runs);
    // "<<": the jobs at the positions given go; the others keep their order.
    void Remove(std::vector<int> positions);
    // The earlier jobs of the same works as the job given, by position.
    std::vector<int> WarmStartCandidates(int job) const;
    // The warm-start choice's answer for the job, over its candidates: OK with a
    // line takes that job's run as the source, Cancel clears the source, OK with
    // no line chosen keeps the job as it was.
    void ApplyWarmStart(int job, const WarmStartAnswer& answer);
    // "&OK": the file anew, every job with works and run above 0, in list order.
    bool Save(const std::filesystem::path& file) const;

private:
    const BatchWorksEntry* FindWorks(WorksId id) const;
    std::vector<BatchWorksEntry> works_;
    std::vector<BatchJob> jobs_;
};

}  // namespace velda::frontend
