/*
 * Turns the text of a batch file into jobs, runs them one after another through the callbacks of a
 * BatchServices, and words the result for a box, a log or a calling script. RunBatchFile joins the
 * two halves: ReadBatchFile gives either the whole list or a reason, and RunBatch then works
 * through the list and fills one BatchOutcome. A line with an ID out of range travels along as a
 * job with its refusal text set, so it costs only itself, while a line that is not three numbers
 * rejects the file. The outcome's counters and texts grow together in the loop, and EveryJobRan
 * and UnattendedBatchMessage read them afterwards with a stricter view than the completed flag.
 */
#include "run/batch_runs.h"

#include "shell/file_door.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace velda::frontend {

namespace {

// The closing message of a batch without a failed job or an early stop; kFailed is used only when
// the file itself gave no list of jobs.
constexpr const char* kCompleted = "Batch runs completed.";
constexpr const char* kFailed = "Could not run the batch of works and simulations";

// The blank in front stands where a minus sign would: 3 gives " 3 " and -1 gives "-1 ". BatchLine
// relies on this for its spacing.
std::string PrintNumber(int value) { return (value < 0 ? "" : " ") + std::to_string(value) + " "; }

// Succeeds only when the whole text, less the blanks around it, is one integer that fits a long
// long. The '\r' is stripped as well, since lines end in "\r\n" and getline removes only the '\n'.
bool ParseInteger(std::string_view text, long long& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus sign, so the plus is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars stops at the first character that is no digit, hence the test of the end pointer:
    // "12x" parses 12 but leaves the "x" and is refused. A number too large for a long long comes
    // back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The jobs of a batch that produced nothing, counted by why (each job's own line in the
// outcome says which and why): "1 was refused, could not be opened, did not run to its end
// or was not saved; 1 was not run: its run is finished already".
std::string NothingProduced(const BatchOutcome& outcome)
{
    // Both callers make sure that at least one of the two counters is above 0, so the sentence
    // they build around this text is never left without its clause.
    std::string text;
    if (outcome.jobsFailed > 0)
        text = std::to_string(outcome.jobsFailed) +
               (outcome.jobsFailed == 1 ? " was refused, could not be opened, did not run to its end or was not saved"
                                        : " were refused, could not be opened, did not run to their end or were not "
                                          "saved");
    if (outcome.jobsSkipped > 0)
        text += (text.empty() ? "" : "; ") + std::to_string(outcome.jobsSkipped) +
                (outcome.jobsSkipped == 1 ? " was not run: its run is finished already"
                                          : " were not run: their runs are finished already");
    return text;
}

}  // namespace

std::filesystem::path BatchFilePath(const VeldaSettings& settings, const std::filesystem::path& defaultUserFolder)
{
    const std::filesystem::path folder =
        settings.settingsUserFolder.empty() ? defaultUserFolder : std::filesystem::path(settings.settingsUserFolder);
    return folder / BatchFileName;
}

std::string BatchLine(const BatchJob& job)
{
    // Works 3, run 5, source -1 give " 3 ,  5 , -1 " and the line end; ParseInteger strips these
    // blanks again on reading.
    return PrintNumber(job.works) + ", " + PrintNumber(job.run) + ", " + PrintNumber(job.source) + "\r\n";
}

std::optional<std::vector<BatchJob>> ReadBatchFile(const std::filesystem::path& path, std::string* why)
{
    // Every refusal goes through here, so the reason is set whenever nothing is returned. The
    // texts are clauses without a final period, because RunBatchFile puts them after "could not be
    // read: ".
    const auto refuse = [why](const std::string& text) {
        if (why != nullptr)
            *why = text;
        return std::nullopt;
    };
    RegularFileStream in(path, "a batch file");
    // The last character of the stream's own text is cut off so that it reads as a clause after
    // "it ".
    if (!in.IsOpen())
        return refuse("it " + in.why().substr(0, in.why().size() - 1));
    std::vector<BatchJob> jobs;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto badLine = [&] {
            return refuse("line " + std::to_string(number) + " is not three whole numbers (works, run, " +
                          "warm-start source) separated by commas");
        };
        std::string_view rest = line;
        if (rest.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        long long values[3] = {};
        for (int f = 0; f < 3; ++f) {
            // Only the first two fields look for a comma; the third takes all that is left. In
            // "3,5,-1,7" it gets "-1,7", which is no integer, so a fourth field makes the line
            // bad.
            const std::size_t comma = f < 2 ? rest.find(',') : std::string_view::npos;
            if (f < 2 && comma == std::string_view::npos)
                return badLine();
            if (!ParseInteger(rest.substr(0, comma), values[f]))
                return badLine();
            if (f < 2)
                rest.remove_prefix(comma + 1);
        }
        // A line of the format whose ID no works or run can have is that job's fault alone: it
        // is named and passed over as a missing works is, and the other jobs run.
        BatchJob job;
        // IDs run from 1; the source is -1 (none) or a run's ID. A run of ID 0 or -3 is no run
        // at all, and would be told only as one that could not be opened.
        static constexpr const char* kField[3] = {"works ID", "run ID", "warm-start source"};
        // The values are compared as long long before the casts to the ID types below, so that
        // 65537 is refused and not narrowed to some other ID.
        constexpr long long most = std::numeric_limits<std::int16_t>::max();
        // The first field out of range ends the loop, so "0, 40000, -1" is refused for its works
        // ID alone. Only the third field may be -1.
        for (int f = 0; f < 3; ++f)
            if (values[f] < 1 || values[f] > most) {
                if (f == 2 && values[f] == -1)
                    continue;
                job.refused = "line " + std::to_string(number) + " of the batch file: the " + kField[f] + " " +
                              std::to_string(values[f]) + " is out of range (IDs run from 1 to 32767" +
                              (f == 2 ? ", and -1 runs the run as it is stored)" : ")");
                break;
            }
        // The refusal text decides whether the values may be used. Works and run 0 keep a refused
        // job out of WriteBatchFile, which takes only IDs above 0.
        if (job.refused.empty()) {
            job.works = static_cast<WorksId>(values[0]);
            job.run = static_cast<RunId>(values[1]);
            job.source = static_cast<RunId>(values[2]);
        } else {
            job.works = 0;
            job.run = 0;
        }
        jobs.push_back(job);
    }
    // A file cut at the readers' bound is no batch to run part of.
    if (in.Overlong())
        return refuse(OverlongLineText(in));
    if (in.bad())
        return refuse("it could not be read to its end");
    return jobs;
}

bool WriteBatchFile(const std::filesystem::path& path, const std::vector<BatchJob>& jobs)
{
    NewFile out(path, "a batch file");
    for (const BatchJob& job : jobs)
        if (job.works > 0 && job.run > 0)
            out << BatchLine(job);
    // Success is judged once, after the last line: an empty list or one of refused jobs only still
    // commits a file, without lines.
    return out.IsOpen() && out.Commit();
}

std::string WarmStartRunName(RunId source) { return "Warm start from run " + std::to_string(source); }

std::string AbsentWorksText(SQLite::Database& db, WorksId works)
{
    // COUNT gives one row even when nothing matches, so 0 is what tells a missing works. A
    // database error becomes the returned text and does not leave as an exception, so an empty
    // result means that the works was found.
    try {
        SQLite::Statement query(db, "SELECT COUNT(*) FROM Works WHERE ID = ?");
        query.bind(1, works);
        if (query.executeStep() && query.getColumn(0).getInt() == 0)
            return "the works database has no works with ID " + std::to_string(works);
        return {};
    } catch (const std::exception& e) {
        return std::string("the works database cannot be read: ") + e.what();
    }
}

// Calls the services without testing that they are set, and an empty std::function throws when
// called. Those without a default in BatchServices must therefore be filled in, among them log,
// runFinished and closeRun.
BatchOutcome RunBatch(const std::vector<BatchJob>& jobs, const BatchServices& s)
{
    BatchOutcome outcome;
    outcome.jobs = static_cast<int>(jobs.size());
    // A job that did not do what it was asked: counted, said in the log and kept as the
    // batch's reason, so the box that ends the batch can say what failed.
    const auto fail = [&](const std::string& why) {
        // Count, reason and log change together here; a failure counted elsewhere would leave the
        // reason without its line.
        ++outcome.jobsFailed;
        outcome.reason += (outcome.reason.empty() ? "" : "\r\n") + why;
        s.log(why);
    };
    int position = 0;
    bool stopped = false;
    for (const BatchJob& job : jobs) {
        ++position;
        if (!job.refused.empty()) {
            fail("Job " + std::to_string(position) + " of " + std::to_string(jobs.size()) + ": " + job.refused +
                 "; the job was passed over");
            continue;
        }
        const std::string title = "Job " + std::to_string(position) + " of " + std::to_string(jobs.size()) +
                                  ": works " + std::to_string(job.works) + ", run " + std::to_string(job.run);
        // A works that is not there (or cannot be read) fails its own job, as a missing run does:
        // the jobs after it are no less asked for.
        if (!s.openWorks(job.works)) {
            const std::string why = s.worksFailure(job.works);
            fail(title + ": the works could not be opened" + (why.empty() ? std::string() : ": " + why));
            continue;
        }
        // Tested before warmStartFrom, which would make the new run in place of the finished one.
        // With source -1 nothing is replaced, so a finished run is opened and then counted as
        // skipped.
        if (job.source != -1 && s.runState(job.run) == BatchServices::RunState::Finished) {
            fail(title + ": refused: run " + std::to_string(job.run) +
                 " is finished, and a batch does not replace a finished run. Delete it first, or name another run.");
            continue;
        }
        const bool opened =
            job.source == -1 ? s.openRun(job.run) : s.warmStartFrom(job.source, job.run, WarmStartRunName(job.source));
        if (!opened) {
            const std::string why = s.failure();
            fail(title +
                 (job.source == -1 ? std::string(": the run could not be opened")
                                   : ": the warm start from run " + std::to_string(job.source) + " could not be made") +
                 (why.empty() ? std::string() : ": " + why));
            s.closeRun();
            continue;
        }
        // Nobody reads the module's message here: the units it names are said with the job.
        if (job.source != -1)
            if (const std::vector<std::string> defaults = s.startedFromDefaults(); !defaults.empty()) {
                ++outcome.jobsFromDefaults;
                for (const std::string& unit : defaults) {
                    const std::string line = title + ": " + unit;
                    outcome.defaults += (outcome.defaults.empty() ? "" : "\r\n") + line;
                    s.log(line);
                }
            }
        // Asked twice: here to pass over a run that was finished when opened, and after go to tell
        // a run that reached its end from one stopped or paused on the way. Only the former is
        // saved.
        if (!s.runFinished()) {
            s.log(title + (job.source == -1 ? "" : ", " + WarmStartRunName(job.source)) + ": running");
            s.go();
            ++outcome.jobsRun;
            if (!s.runFinished()) {
                // A run cut short is not saved: its rows stay as they were.
                std::string why = s.failure();
                if (!why.empty() && why.back() == '.')
                    why.pop_back();  // the clause goes on
                fail(title + ": the run did not run to its end" + (why.empty() ? std::string() : ": " + why) +
                     "; it was not saved");
            } else if (!s.saveRun()) {
                // Unattended: nobody is there to answer; the next job still runs.
                ++outcome.savesFailed;
                const std::string why = s.saveFailure();
                fail(title + ": the run could not be saved" + (why.empty() ? std::string() : ": " + why));
            } else {
                s.log(title + ": saved");
            }
        } else {
            const std::string line = title + ": finished already, not run";
            ++outcome.jobsSkipped;
            outcome.skipped += (outcome.skipped.empty() ? "" : "\r\n") + line;
            s.log(line);
        }
        s.closeRun();
        if (s.batchAbort()) {
            s.log(title + ": stopped; the batch ends here");
            // A stop during the last job leaves nothing undone and is no early end: at job 3 of 3
            // this stays false, at job 2 of 3 it is true.
            stopped = position < static_cast<int>(jobs.size());
            break;
        }
    }
    // Skipped jobs do not count against completion, so a batch whose runs were all finished
    // already is completed, and so is an empty one.
    outcome.completed = outcome.jobsFailed == 0 && !stopped;
    const std::string total = std::to_string(jobs.size());
    // With 4 jobs, 1 failed and 1 skipped, the last branch says "2 of 4 jobs produced nothing" and
    // gives both causes; with none skipped the shorter text is enough.
    if (outcome.completed)
        outcome.message = kCompleted;
    else if (stopped)
        outcome.message = "Batch runs stopped after job " + std::to_string(position) + " of " + total + "." +
                          (outcome.jobsFailed + outcome.jobsSkipped == 0
                               ? std::string()
                               : " Of the jobs before it, " + NothingProduced(outcome) + ".");
    else if (outcome.jobsSkipped == 0)
        outcome.message = "Batch runs ended: " + std::to_string(outcome.jobsFailed) + " of " + total +
                          " jobs did not run to their end or were not saved.";
    else
        outcome.message = "Batch runs ended: " + std::to_string(outcome.jobsFailed + outcome.jobsSkipped) + " of " +
                          total + " jobs produced nothing: " + NothingProduced(outcome) + ".";
    return outcome;
}

bool EveryJobRan(const BatchOutcome& outcome)
{
    // Completed alone would also hold for a batch that ran nothing because its runs were finished,
    // or that started units from their defaults.
    return outcome.completed && outcome.jobsSkipped == 0 && outcome.jobsFromDefaults == 0;
}

std::string UnattendedBatchMessage(const BatchOutcome& outcome)
{
    const int jobs = outcome.jobs;
    // As the batch completed and skipped nothing, each job counted here did run and was saved, as
    // the text claims.
    if (outcome.completed && outcome.jobsSkipped == 0 && outcome.jobsFromDefaults > 0)
        return "Batch runs ended: " + std::to_string(outcome.jobsFromDefaults) + " of " + std::to_string(jobs) +
               (jobs == 1 ? " job" : " jobs") + (outcome.jobsFromDefaults == 1 ? " was" : " were") +
               " run and saved with a unit started from its defaults: the warm start's source run holds no end "
               "state of it.";
    // What passes this line is a completed batch with skipped jobs. Those take precedence: if
    // units also started from defaults, only the skipped jobs are told.
    if (!outcome.completed || outcome.jobsSkipped == 0)
        return outcome.message;
    return "Batch runs ended: " + std::to_string(outcome.jobsSkipped) + " of " + std::to_string(jobs) +
           (jobs == 1 ? " job" : " jobs") + (outcome.jobsSkipped == 1 ? " was" : " were") +
           " not run: " + (outcome.jobsSkipped == 1 ? "its run is" : "their runs are") +
           " finished already. A batch runs unfinished runs; name another run, or delete the finished one first.";
}

BatchOutcome RunBatchFile(const std::filesystem::path& path, const BatchServices& services)
{
    std::string why;
    const std::optional<std::vector<BatchJob>> jobs = ReadBatchFile(path, &why);
    // Tests for a missing list, not an empty one: a file without jobs goes on to RunBatch and
    // completes. On failure the outcome's counters, jobs included, stay 0.
    if (!jobs) {
        const std::string reason = "The batch file " + path.string() + " could not be read: " + why;
        services.log(reason);
        BatchOutcome failed;
        failed.message = kFailed;
        failed.reason = reason;
        return failed;
    }
    return RunBatch(*jobs, services);
}

}  // namespace velda::frontend
