// Batch runs: the batch file's lines, and a batch run in file order without a
// question, with its warm start named and a failed save logged.

#include "run/batch_runs.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

class BatchFiles : public ::testing::Test {
protected:
    void SetUp() override { folder_ = MakeTempFolder("velda_batch_"); }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path File(const std::string& text)
    {
        const std::filesystem::path path = folder_ / BatchFileName;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path folder_;
};

TEST_F(BatchFiles, LinesAreWrittenAndReadBack)
{
    EXPECT_EQ(BatchLine({3, 5, -1}), " 3 ,  5 , -1 \r\n");
    const std::filesystem::path path = folder_ / BatchFileName;
    ASSERT_TRUE(WriteBatchFile(path, {{1, 1, -1}, {0, 4, -1}, {1, 2, 1}, {2, 0, -1}}));
    EXPECT_EQ(ReadBatchFile(path), (std::vector<BatchJob>{{1, 1, -1}, {1, 2, 1}}));
    EXPECT_EQ(ReadBatchFile(File("1,1,-1\n\n  1 ,2,  1\r\n")), (std::vector<BatchJob>{{1, 1, -1}, {1, 2, 1}}));
    EXPECT_EQ(ReadBatchFile(File("")), std::vector<BatchJob>{});
    EXPECT_EQ(ReadBatchFile(File("1,1\n")), std::nullopt);
    EXPECT_EQ(ReadBatchFile(File("1,x,-1\n")), std::nullopt);
    EXPECT_EQ(ReadBatchFile(folder_ / "none.bch"), std::nullopt);
}

// A file of 2 GB without a line end, that holds no data on the disk.
std::filesystem::path Sparse(const std::filesystem::path& file)
{
    std::ofstream(file, std::ios::binary).close();
    std::filesystem::resize_file(file, std::uintmax_t{2} << 30);
    return file;
}

TEST_F(BatchFiles, ABatchFileThatCannotBeReadSaysWhy)
{
    // A FIFO is refused without being opened: opening it would wait for a writer.
    ASSERT_EQ(::mkfifo((folder_ / "pipe.bch").c_str(), 0600), 0);
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder_ / "none.bch", "it does not exist"},
        {folder_, "it is a folder, not a batch file"},
        {folder_ / "pipe.bch", "it is a FIFO (a named pipe), not a batch file"},
        {File(" 1 , 1 , -1 \r\n\r\n1, 2\r\n"), "line 3 is not three whole numbers (works, run, warm-start "
                                               "source) separated by commas"},
    };
    for (const auto& [file, reason] : cases) {
        std::string why;
        EXPECT_EQ(ReadBatchFile(file, &why), std::nullopt) << file;
        EXPECT_EQ(why, reason) << file;
    }
    // A line past the readers' bound: never taken whole into memory, nor a batch run in part.
    std::string why;
    EXPECT_EQ(ReadBatchFile(File(" 1 , 1 , -1 \r\n" + std::string(std::size_t{2} << 20, ' ') + "1, 2, -1\r\n"), &why),
              std::nullopt);
    EXPECT_EQ(why, "line 2 is longer than the 1 MiB a line may hold");
    EXPECT_EQ(ReadBatchFile(Sparse(folder_ / "huge.bch"), &why), std::nullopt);
    EXPECT_EQ(why, "line 1 is longer than the 1 MiB a line may hold");
}

// A database of runs in memory: which are finished, and what happened.
struct Works {
    std::map<RunId, bool> finished{{1, false}, {2, false}, {3, true}};
    std::vector<std::string> events;
    std::vector<std::string> log;
    RunId open = 0;
    bool failSaveOf2 = false;
    RunId stopDuring = 0;
    RunId failDuring = 0;  // its go ends before the run's end
    std::string failure = "The influent profile cannot be read";
    bool aborted = false;

    BatchServices Services()
    {
        BatchServices s;
        s.openWorks = [this](WorksId w) {
            events.push_back("works " + std::to_string(w));
            return w == 1;
        };
        s.openRun = [this](RunId r) {
            events.push_back("open " + std::to_string(r));
            open = r;
            return finished.count(r) > 0;
        };
        s.warmStartFrom = [this](RunId source, RunId r, const std::string& name) {
            events.push_back("warm " + std::to_string(r) + " from " + std::to_string(source) + " as " + name);
            open = r;
            return finished.count(source) > 0 && finished[source];
        };
        s.runFinished = [this] { return finished[open]; };
        s.runState = [this](RunId r) {
            if (finished.count(r) == 0)
                return BatchServices::RunState::Missing;
            return finished[r] ? BatchServices::RunState::Finished : BatchServices::RunState::Unfinished;
        };
        s.failure = [this] { return failure; };
        s.go = [this] {
            events.push_back("go " + std::to_string(open));
            finished[open] = open != failDuring;
            if (open == stopDuring)
                aborted = true;
        };
        s.saveRun = [this] {
            events.push_back("save " + std::to_string(open));
            return !(failSaveOf2 && open == 2);
        };
        s.saveFailure = [] { return std::string("The database is locked by another program."); };
        s.closeRun = [this] { events.push_back("close " + std::to_string(open)); };
        s.batchAbort = [this] { return aborted; };
        s.log = [this](const std::string& line) { log.push_back(line); };
        return s;
    }
};

TEST_F(BatchFiles, JobsRunInOrderWithTheWarmStartNamed)
{
    Works works;
    const BatchOutcome outcome =
        RunBatchFile(File(" 1 ,  1 , -1 \r\n 1 ,  2 ,  1 \r\n 1 ,  3 , -1 \r\n"), works.Services());
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.message, "Batch runs completed.");
    EXPECT_EQ(outcome.jobsRun, 2);
    EXPECT_EQ(works.events, (std::vector<std::string>{"works 1", "open 1", "go 1", "save 1", "close 1", "works 1",
                                                      "warm 2 from 1 as Warm start from run 1", "go 2", "save 2",
                                                      "close 2", "works 1", "open 3", "close 3"}));
    // The window's batch completes; a start without a window says the finished job was not run.
    EXPECT_EQ(outcome.jobsSkipped, 1);
    EXPECT_EQ(outcome.skipped, "Job 3 of 3: works 1, run 3: finished already, not run");
    EXPECT_FALSE(EveryJobRan(outcome));
    EXPECT_EQ(UnattendedBatchMessage(outcome), "Batch runs ended: 1 of 3 jobs was not run: its run is finished "
                                               "already. A batch runs unfinished runs; name another run, or delete "
                                               "the finished one first.");
}

TEST_F(BatchFiles, EveryJobRanOnlyWhenNoneWasSkippedOrFailed)
{
    Works works;
    const BatchOutcome ran = RunBatch({{1, 1, -1}, {1, 2, -1}}, works.Services());
    EXPECT_TRUE(EveryJobRan(ran));
    EXPECT_EQ(UnattendedBatchMessage(ran), "Batch runs completed.");
    // Both finished now: the same batch again runs nothing.
    const BatchOutcome again = RunBatch({{1, 1, -1}, {1, 2, -1}}, works.Services());
    EXPECT_TRUE(again.completed);
    EXPECT_FALSE(EveryJobRan(again));
    EXPECT_EQ(again.skipped, "Job 1 of 2: works 1, run 1: finished already, not run\r\n"
                             "Job 2 of 2: works 1, run 2: finished already, not run");
    EXPECT_EQ(UnattendedBatchMessage(again).rfind("Batch runs ended: 2 of 2 jobs were not run: their runs are", 0), 0u);
    // A batch that failed keeps its own message.
    Works other;
    other.failDuring = 1;
    const BatchOutcome failed = RunBatch({{1, 1, -1}, {1, 3, -1}}, other.Services());
    EXPECT_FALSE(EveryJobRan(failed));
    EXPECT_EQ(UnattendedBatchMessage(failed), failed.message);
}

// A warm start that started a unit from its defaults (its source holds no end state of
// it) runs and is saved, as the window's after its message, but names the unit and is no
// success for a script; a warm start refused says why, as a warm start.
TEST_F(BatchFiles, AWarmStartFromDefaultsNamesItsUnitsAndIsNoSuccess)
{
    Works works;
    works.finished[1] = true;
    BatchServices s = works.Services();
    s.startedFromDefaults = [&works] {
        return works.open == 2 ? std::vector<std::string>{"run 1 holds no end state of 'ADM1 1', which starts from "
                                                          "its defaults"}
                               : std::vector<std::string>{};
    };
    const BatchOutcome outcome = RunBatch({{1, 2, 1}, {1, 4, 1}, {1, 5, 7}}, s);
    EXPECT_EQ(works.events, (std::vector<std::string>{
                                "works 1", "warm 2 from 1 as Warm start from run 1", "go 2", "save 2", "close 2",
                                "works 1", "warm 4 from 1 as Warm start from run 1", "go 4", "save 4", "close 4",
                                "works 1", "warm 5 from 7 as Warm start from run 7", "close 5"}));
    EXPECT_EQ(outcome.jobsFromDefaults, 1);
    EXPECT_EQ(outcome.defaults,
              "Job 1 of 3: works 1, run 2: run 1 holds no end state of 'ADM1 1', which starts from its defaults");
    EXPECT_EQ(works.log.back(), "Job 3 of 3: works 1, run 5: the warm start from run 7 could not be made: The "
                                "influent profile cannot be read");
    EXPECT_FALSE(EveryJobRan(outcome));
    // With only the warm start from defaults, the end says so.
    works.finished = {{1, true}};
    const BatchOutcome defaults = RunBatch({{1, 2, 1}}, s);
    EXPECT_TRUE(defaults.completed);
    EXPECT_FALSE(EveryJobRan(defaults));
    EXPECT_EQ(UnattendedBatchMessage(defaults),
              "Batch runs ended: 1 of 1 job was run and saved with a unit started from its defaults: the warm "
              "start's source run holds no end state of it.");
}

TEST_F(BatchFiles, AFailedSaveIsLoggedAndTheBatchGoesOn)
{
    Works works;
    works.failSaveOf2 = true;
    works.finished[3] = false;
    const BatchOutcome outcome = RunBatch({{1, 2, -1}, {1, 3, -1}}, works.Services());
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.message, "Batch runs ended: 1 of 2 jobs did not run to their end or were not saved.");
    EXPECT_EQ(outcome.savesFailed, 1);
    EXPECT_EQ(outcome.jobsRun, 2);
    EXPECT_EQ(works.log[1],
              "Job 1 of 2: works 1, run 2: the run could not be saved: The database is locked by another program.");
    EXPECT_TRUE(works.finished[3]);
}

TEST_F(BatchFiles, AStopEndsTheBatchAfterItsJobAndAMissingFileFailsIt)
{
    Works works;
    works.stopDuring = 1;
    const BatchOutcome stopped = RunBatch({{1, 1, -1}, {1, 2, -1}}, works.Services());
    EXPECT_FALSE(stopped.completed);
    EXPECT_EQ(stopped.message, "Batch runs stopped after job 1 of 2.");
    EXPECT_FALSE(works.finished[2]);
    EXPECT_EQ(works.events.back(), "close 1");

    Works other;
    EXPECT_EQ(RunBatchFile(folder_ / "missing.bch", other.Services()).message,
              "Could not run the batch of works and simulations");
}

// A works that is not in the database fails its own job, as a missing run does: the
// jobs after it run, and the end names each job that produced nothing and why.
TEST_F(BatchFiles, AMissingWorksFailsItsJobAndTheBatchGoesOn)
{
    Works works;
    BatchServices s = works.Services();
    s.worksFailure = [](WorksId w) { return "the works database has no works with ID " + std::to_string(w); };
    const BatchOutcome outcome = RunBatch({{7, 1, -1}, {1, 9, -1}, {7, 2, -1}, {1, 1, -1}}, s);
    EXPECT_FALSE(outcome.completed);
    EXPECT_FALSE(EveryJobRan(outcome));
    EXPECT_EQ(outcome.jobsFailed, 3);
    EXPECT_EQ(outcome.jobsRun, 1);
    EXPECT_EQ(works.events, (std::vector<std::string>{"works 7", "works 1", "open 9", "close 9", "works 7", "works 1",
                                                      "open 1", "go 1", "save 1", "close 1"}));
    EXPECT_TRUE(works.finished[1]);
    EXPECT_EQ(outcome.reason,
              "Job 1 of 4: works 7, run 1: the works could not be opened: the works database has no works with ID 7\r\n"
              "Job 2 of 4: works 1, run 9: the run could not be opened: The influent profile cannot be read\r\n"
              "Job 3 of 4: works 7, run 2: the works could not be opened: the works database has no works with ID 7");
    EXPECT_EQ(outcome.message, "Batch runs ended: 3 of 4 jobs did not run to their end or were not saved.");
}

TEST_F(BatchFiles, AJobCutShortIsNotSavedAndAFinishedRunIsNotReplaced)
{
    Works works;
    works.failDuring = 1;
    // Job 2 warm-starts run 3, which is finished: refused, nothing of it opened.
    const BatchOutcome outcome = RunBatch({{1, 1, -1}, {1, 3, 1}, {1, 2, -1}}, works.Services());
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.jobsFailed, 2);
    EXPECT_EQ(outcome.message, "Batch runs ended: 2 of 3 jobs did not run to their end or were not saved.");
    EXPECT_EQ(works.events, (std::vector<std::string>{"works 1", "open 1", "go 1", "close 1", "works 1", "works 1",
                                                      "open 2", "go 2", "save 2", "close 2"}));
    EXPECT_EQ(works.log[1], "Job 1 of 3: works 1, run 1: the run did not run to its end: The influent profile cannot "
                            "be read; it was not saved");
    EXPECT_EQ(works.log[2], "Job 2 of 3: works 1, run 3: refused: run 3 is finished, and a batch does not replace a "
                            "finished run. Delete it first, or name another run.");

    // A failure told as a sentence of its own goes on in the job's line without its full stop.
    Works told;
    told.failDuring = 1;
    told.failure = "The profile p.inf cannot be opened: no descriptor is left.";
    RunBatch({{1, 1, -1}}, told.Services());
    ASSERT_EQ(told.log.size(), 2u);
    EXPECT_EQ(told.log[1], "Job 1 of 1: works 1, run 1: the run did not run to its end: The profile p.inf cannot be "
                           "opened: no descriptor is left; it was not saved");
}

// The count at the batch's end takes in every job that produced nothing: those that failed
// and those passed over because their runs were finished, each with its own line.
TEST_F(BatchFiles, TheEndCountsEveryJobThatProducedNothing)
{
    Works works;
    // Run 3 is finished, run 9 is not in the works, run 1 runs and is saved.
    const BatchOutcome outcome = RunBatch({{1, 3, -1}, {1, 9, -1}, {1, 1, -1}}, works.Services());
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.jobsRun, 1);
    EXPECT_EQ(outcome.message, "Batch runs ended: 2 of 3 jobs produced nothing: 1 was refused, could not be opened, "
                               "did not run to its end or was not saved; 1 was not run: its run is finished already.");
    EXPECT_EQ(outcome.reason,
              "Job 2 of 3: works 1, run 9: the run could not be opened: The influent profile cannot be read");
    EXPECT_EQ(outcome.skipped, "Job 1 of 3: works 1, run 3: finished already, not run");
    EXPECT_EQ(UnattendedBatchMessage(outcome), outcome.message);

    // A Stop after jobs that produced nothing says so too.
    Works stopped;
    stopped.stopDuring = 2;
    const BatchOutcome early =
        RunBatch({{1, 3, -1}, {1, 8, -1}, {1, 9, -1}, {1, 2, -1}, {1, 1, -1}}, stopped.Services());
    EXPECT_EQ(early.message, "Batch runs stopped after job 4 of 5. Of the jobs before it, 2 were refused, could not "
                             "be opened, did not run to their end or were not saved; 1 was not run: its run is "
                             "finished already.");
}

}  // namespace
}  // namespace velda::frontend::testing
