// A save of the sample works that cannot finish: the database full halfway
// through (SQLite rolls its transaction back underneath the save), a results
// file that could not be written; and a repeat run killed at random moments.
// Each leaves the database byte for byte, and the saved run's results files,
// as they were.

#include "frontend/shell/temp_folder.h"
#include "run/batch_runs.h"
#include "run/engine_passes.h"
#include "run/run_checks.h"
#include "units/framework/run_lock.h"
#include "run/run_table.h"
#include "run/save_failure.h"
#include "units/framework/save_marker.h"
#include "run/write_scope.h"
#include "run/unattended_session.h"
#include "units/framework/run_services.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <tuple>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace velda::frontend::testing {
namespace {

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// The results files of the folder (by their final names) and their bytes.
std::map<std::string, std::string> ResultsFilesOf(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The sample's finished run 3 ships its results files (00103*) beside it: no run of these tests writes them.
        if (name.size() == 12 && name[8] == '.' && name.rfind("001", 0) == 0 && name.rfind("00103", 0) != 0)
            files[name] = ReadFile(entry.path());
    }
    return files;
}

class SaveFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        ASSERT_FALSE(program.empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        database = folder / "sample.mdb";
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", database);
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", folder / "bsm1_dry_weather.inf");
        Open();
        // Run 1 cut to three hours.
        CurrentRun row;
        ASSERT_TRUE(ReadRunRow(db(), 1, 1, row));
        row.EndTime = row.StartTime + 0.125;
        row.RecomputeTimesteps();
        WriteRunRow(db(), 1, row);
    }
    void Open()
    {
        session = std::make_unique<UnattendedSession>(database, folder.path(), program,
                                                      std::vector{FromEnvironment("VELDA_TEST_ENGINE_DIR")});
        ASSERT_TRUE(session->OpenWorksById(1));
    }
    SIMULATE& sim() { return session->simulate(); }
    SQLite::Database& db() { return session->shell().worksDatabase->db(); }
    // Runs run 1 to its end and saves it: the saved run the faults must not touch.
    void RunAndSave()
    {
        ASSERT_TRUE(sim().OpenRunById(1, true));
        ASSERT_EQ(sim().Go(), 0);
        ASSERT_TRUE(sim().run().IsFinished());
        ASSERT_TRUE(sim().SaveRun());
        ASSERT_TRUE(sim().CloseRun(false));
    }
    int RowsOfRun(RunId run)
    {
        SQLite::Statement count(db(), "SELECT (SELECT count(*) FROM Run WHERE WorksID = 1 AND ID = ?1) + "
                                      "(SELECT count(*) FROM SecondaryTankOperation WHERE WorksID = 1 AND RunID = ?1)");
        count.bind(1, run);
        return count.executeStep() ? count.getColumn(0).getInt() : -1;
    }

    TempFolder folder;
    std::filesystem::path program;
    std::filesystem::path database;
    std::unique_ptr<UnattendedSession> session;
};

TEST_F(SaveFaults, ADatabaseThatFillsHalfwayThroughTheSaveIsLeftByteForByteAsItWas)
{
    RunAndSave();
    const std::map<std::string, std::string> saved = ResultsFilesOf(folder.path());
    ASSERT_FALSE(saved.empty());
    // The run again, saved as a new run into a database that cannot grow by a page.
    ASSERT_TRUE(sim().OpenRunById(1, true));
    ASSERT_EQ(sim().Go(), 0);
    db().exec("VACUUM");
    {
        SQLite::Statement pages(db(), "PRAGMA page_count");
        ASSERT_TRUE(pages.executeStep());
        db().exec("PRAGMA max_page_count = " + std::to_string(pages.getColumn(0).getInt()));
    }
    const std::string before = ReadFile(database);
    EXPECT_FALSE(sim().SaveRunAs("Never saved"));
    EXPECT_TRUE(ReadFile(database) == before);
    EXPECT_TRUE(session->shell().diagnostics.log().text().find("Saving run failed") != std::string::npos);
    // Why, and what was kept: not a routine's name alone.
    const std::string why = sim().SaveFailure();
    EXPECT_EQ(why.rfind("the disk that holds the works database " + database.string() + " is full", 0), 0u) << why;
    EXPECT_NE(why.find(NothingSavedText), std::string::npos) << why;
    ASSERT_TRUE(sim().CloseRun(false));
    session.reset();
    EXPECT_TRUE(ReadFile(database) == before);
    EXPECT_EQ(ResultsFilesOf(folder.path()), saved);
    Open();
    EXPECT_EQ(RowsOfRun(2), 0);
}

// A batch job whose save meets a full database says why and what was kept.
TEST_F(SaveFaults, ABatchJobThatCannotSaveOnAFullDiskSaysSoAndWhatWasKept)
{
    // A warm start from the saved run: a new run, whose rows need room.
    RunAndSave();
    ASSERT_TRUE(WriteBatchFile(folder / BatchFileName, {{1, 2, 1}}));
    db().exec("VACUUM");
    {
        SQLite::Statement pages(db(), "PRAGMA page_count");
        ASSERT_TRUE(pages.executeStep());
        db().exec("PRAGMA max_page_count = " + std::to_string(pages.getColumn(0).getInt()));
    }
    const std::string before = ReadFile(database);
    std::vector<std::string> log;
    const BatchOutcome outcome =
        RunBatchFile(folder / BatchFileName, session->Batch([&log](const std::string& line) { log.push_back(line); }));
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.savesFailed, 1);
    EXPECT_NE(outcome.reason.find("the run could not be saved: the disk that holds the works database " +
                                  database.string() + " is full"),
              std::string::npos)
        << outcome.reason;
    EXPECT_NE(outcome.reason.find(NothingSavedText), std::string::npos) << outcome.reason;
    EXPECT_TRUE(ReadFile(database) == before);
    EXPECT_EQ(sim().StoredRunFinished(2), std::nullopt);
}

TEST_F(SaveFaults, AResultsFileThatCouldNotBeWrittenRefusesTheSave)
{
    RunAndSave();
    const std::map<std::string, std::string> saved = ResultsFilesOf(folder.path());
    ASSERT_TRUE(sim().OpenRunById(1, true));
    // The first interval writes the results files; then one of them fails as on a full disk.
    ASSERT_EQ(sim().Interval(), 0);
    ResultsFiles& results = session->modules().run().results;
    ASSERT_GT(results.OpenCount(), 0u);
    std::ostream* file = nullptr;
    for (std::int16_t number = 1; file == nullptr && number < 1000; ++number)
        file = results.Stream(number);
    ASSERT_NE(file, nullptr);
    file->setstate(std::ios::badbit);
    const std::string before = ReadFile(database);
    EXPECT_FALSE(sim().SaveRun());
    EXPECT_TRUE(ReadFile(database) == before);
    ASSERT_TRUE(sim().CloseRun(false));
    EXPECT_TRUE(ReadFile(database) == before);
    // The saved run keeps its files; the unsaved run's temporary files are gone.
    EXPECT_EQ(ResultsFilesOf(folder.path()), saved);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST_F(SaveFaults, ASaveWhileAnotherProgramHoldsTheDatabaseSaysItIsLocked)
{
    ASSERT_TRUE(sim().OpenRunById(1, true));
    ASSERT_EQ(sim().Go(), 0);
    const std::string before = ReadFile(database);
    {
        SQLite::Database copy(database.string(), SQLite::OPEN_READWRITE);
        copy.exec("BEGIN IMMEDIATE");
        EXPECT_FALSE(sim().SaveRun());
        copy.exec("ROLLBACK");
    }
    EXPECT_NE(sim().SaveFailure().find("is locked by another program"), std::string::npos) << sim().SaveFailure();
    EXPECT_NE(session->shell().diagnostics.log().text().find("sample.mdb is locked by another program"),
              std::string::npos);
    EXPECT_TRUE(ReadFile(database) == before);
    // Once the other program has finished, the save goes through.
    EXPECT_TRUE(sim().SaveRun());
    EXPECT_TRUE(sim().SaveFailure().empty());
}

TEST_F(SaveFaults, AnOpenRunsReadersFindItsResultsUntilTheSaveGivesThemTheirNames)
{
    RunAndSave();
    const std::map<std::string, std::string> saved = ResultsFilesOf(folder.path());
    const std::filesystem::path effluent = folder / "00101005.fl5";
    ASSERT_EQ(saved.count("00101005.fl5"), 1u);
    ASSERT_TRUE(sim().OpenRunById(1, true));
    ASSERT_EQ(sim().Interval(), 0);
    EXPECT_EQ(ResultsFiles::Readable(effluent), ResultsFiles::TemporaryName(effluent));
    EXPECT_EQ(ReadFile(effluent), saved.at("00101005.fl5"));
    ASSERT_EQ(sim().Go(), 0);
    ASSERT_TRUE(sim().SaveRun());
    EXPECT_EQ(ResultsFiles::Readable(effluent), effluent);
    EXPECT_FALSE(std::filesystem::exists(ResultsFiles::TemporaryName(effluent)));
    // The saved files are the new run's, whole: the effluent's last line is of hour 3.
    const std::string saved3 = ReadFile(effluent);
    const std::size_t last = saved3.rfind('\n', saved3.find_last_not_of("\r\n"));
    EXPECT_DOUBLE_EQ(std::stod(saved3.substr(last == std::string::npos ? 0 : last + 1)), 3.0);
}

TEST_F(SaveFaults, ABatchJobOfARunThatAnotherProgramRunsIsRefused)
{
    RunLock other;
    std::string why;
    ASSERT_TRUE(other.Acquire(database, 1, 1, why)) << why;
    ASSERT_TRUE(WriteBatchFile(folder / BatchFileName, {{1, 1, -1}}));
    const std::string before = ReadFile(database);
    std::vector<std::string> log;
    const BatchOutcome outcome =
        RunBatchFile(folder / BatchFileName, session->Batch([&log](const std::string& line) { log.push_back(line); }));
    EXPECT_FALSE(outcome.completed);
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log[0], "Job 1 of 1: works 1, run 1: the run could not be opened: Run 1 cannot be opened: run 1 of "
                      "works 1 is being run by another program or session on this database.");
    EXPECT_EQ(outcome.reason, log[0]);
    EXPECT_TRUE(ReadFile(database) == before);
}

// The engine gives up part-way through a job (as it does when the accuracy
// cannot be reached at the smallest step): the job fails naming the time
// reached, the batch does not complete (the command line exits with 1), and
// the run stays unfinished in the database, as it was.
TEST_F(SaveFaults, AnEngineFailurePartWayThroughABatchJobFailsItAndNothingIsStoredAsFinished)
{
    sim().adaptLoop = [](RunLoopServices& services) {
        services.callEngineInterval = [call = services.callEngineInterval, calls = 0]() mutable {
            return ++calls == 5 ? EngineToleranceTooTight : call();
        };
    };
    ASSERT_TRUE(WriteBatchFile(folder / BatchFileName, {{1, 1, -1}}));
    std::vector<std::string> log;
    const BatchOutcome outcome =
        RunBatchFile(folder / BatchFileName, session->Batch([&log](const std::string& line) { log.push_back(line); }));
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.jobsFailed, 1);
    EXPECT_NE(outcome.reason.find("the run did not run to its end"), std::string::npos) << outcome.reason;
    EXPECT_NE(outcome.reason.find("Tolerance too tight"), std::string::npos) << outcome.reason;
    EXPECT_NE(outcome.reason.find("The run failed at 1 h of 3 h; it is not finished; it was not saved"),
              std::string::npos)
        << outcome.reason;
    EXPECT_EQ(sim().StoredRunFinished(1), std::optional<bool>(false));

    // Run straight from the session, the failure is the run's status and a save stores it unfinished.
    ASSERT_TRUE(sim().OpenRunById(1, true));
    EXPECT_EQ(sim().Go(), EngineToleranceTooTight);
    EXPECT_FALSE(sim().run().IsFinished());
    EXPECT_EQ(sim().run().IntervalsDone, 4);
    EXPECT_EQ(sim().run().NumberOfTimesteps, 12);
    ASSERT_TRUE(sim().SaveRun());
    CurrentRun row;
    ASSERT_TRUE(ReadRunRow(db(), 1, 1, row));
    EXPECT_FALSE(row.IsFinished());
    EXPECT_EQ(row.NumberOfTimesteps, 12);
    EXPECT_TRUE(sim().CloseRun(false));
}

TEST(SaveTransaction, NothingCommitsAfterTheDatabaseRolledTheSaveBack)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "t.db";
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE T (x INTEGER)");
    }
    const std::string before = ReadFile(file);
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    {
        SaveTransaction save(db);
        db.exec("INSERT INTO T VALUES (1)");
        // As SQLite does on a full disk: the transaction is gone, later statements would autocommit.
        db.exec("ROLLBACK");
        EXPECT_THROW(db.exec("INSERT INTO T VALUES (2)"), SQLite::Exception);
        EXPECT_THROW(save.Commit(), SQLite::Exception);
    }
    SQLite::Statement count(db, "SELECT count(*) FROM T");
    ASSERT_TRUE(count.executeStep());
    EXPECT_EQ(count.getColumn(0).getInt(), 0);
    EXPECT_TRUE(ReadFile(file) == before);
    // Once the save is over, statements commit as before.
    db.exec("INSERT INTO T VALUES (3)");
}

// Each cause a failed write can have, from SQLite's code or the system's errno,
// in the words the save's message gives.
TEST(SaveFailureCause, EachCauseIsSaidInWords)
{
    TempFolder folder;
    const std::filesystem::path database = folder / "w.mdb";
    const std::filesystem::path missingFolder = folder / "gone" / "w.mdb";
    WriteFile(database, "x");
    struct Case {
        std::filesystem::path file;
        int code;
        int systemError;
        std::string said;
    };
    const std::string full = "the disk that holds the works database " + database.string() + " is full";
    const Case cases[] = {
        {database, SQLITE_FULL, 0, full},
        {database, SQLITE_IOERR_WRITE, ENOSPC, full},
        {database, SQLITE_IOERR_WRITE, EDQUOT, full},
        {database, SQLITE_IOERR_WRITE, EFBIG,
         "the works database " + database.string() + " has reached the largest file size this program may write"},
        {database, SQLITE_READONLY, EROFS, "the folder " + folder.path().string() + " of the works database is on a "},
        {missingFolder, SQLITE_CANTOPEN, ENOENT,
         "the folder " + missingFolder.parent_path().string() + " of the works database cannot be written"},
        {database, SQLITE_IOERR_WRITE, EIO,
         "a write to the works database " + database.string() + " failed (Input/output error)"},
        {database, SQLITE_CORRUPT, 0, "the works database " + database.string() + " is damaged (its own text)"},
        {database, SQLITE_CONSTRAINT, 0, "its own text"},
        // Descriptors are not disk space: SQLite could not open its journal.
        {database, SQLITE_CANTOPEN, EMFILE,
         "the works database " + database.string() +
             " could not open its journal: this program has as many files open as the system lets it (Too many open "
             "files)"},
        {database, SQLITE_IOERR_WRITE, ENFILE,
         "the works database " + database.string() + " could not open its journal: this program has as many files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(DatabaseWriteCause(c.file, c.code, c.systemError, "its own text").rfind(c.said, 0), 0u)
            << DatabaseWriteCause(c.file, c.code, c.systemError, "its own text");
    }
    // A journal that became a folder after the open: SQLite says only "disk I/O error".
    std::filesystem::create_directory(folder / "w.mdb-journal");
    EXPECT_EQ(DatabaseWriteCause(database, SQLITE_IOERR_READ, EISDIR, "disk I/O error"),
              "the works database " + database.string() + " cannot be written: its journal " +
                  (folder / "w.mdb-journal").string() +
                  " is a folder, where only a file of the database's own may stand: nothing is opened beside it "
                  "(remove it, then open the database again)");
}

using SampleRunChecks = SaveFaults;

TEST_F(SampleRunChecks, TolerancesOutsideTheRunDialogsRangesStopTheRunBeforeItsFirstInterval)
{
    // The relative and absolute tolerances, and the method (0: the run's own); the
    // implicit one-step methods take no absolute tolerance of 0.
    const std::tuple<float, float, std::int16_t> cases[] = {
        {10.0f, 0.0f, 0},  {0.0f, 0.0f, 0},   {1e-3f, -1.0f, 0}, {1e-3f, 5000.0f, 0}, {std::nanf(""), 0.0f, 0},
        {1e-3f, 0.0f, 21}, {1e-3f, 0.0f, 20}, {1e-3f, 0.0f, 27}, {1e-3f, 0.0f, 32},   {1e-3f, 0.0f, 33}};
    for (const auto& [relative, absolute, method] : cases) {
        SCOPED_TRACE(std::to_string(relative) + " " + std::to_string(absolute) + " method " + std::to_string(method));
        ASSERT_TRUE(sim().OpenRunById(1, true));
        sim().run().RelativeTolerance = relative;
        sim().run().AbsoluteTolerance = absolute;
        if (method != 0)
            sim().run().IntegrationMethod = method;
        EXPECT_EQ(sim().Go(), RunSettingsOutOfRange);
        EXPECT_EQ(sim().run().IntervalsDone, 0);
        EXPECT_NE(session->shell().diagnostics.log().text().find("tolerance"), std::string::npos);
        ASSERT_TRUE(sim().CloseRun(false));
    }
    // The number of recycle iterations, as its dialog bounds it.
    for (const std::int16_t iterations : {std::int16_t{0}, std::int16_t{-3}, std::int16_t{1001}, std::int16_t{32767}}) {
        SCOPED_TRACE(iterations);
        ASSERT_TRUE(sim().OpenRunById(1, true));
        sim().run().NumberOfIterations = iterations;
        EXPECT_EQ(sim().Go(), RunSettingsOutOfRange);
        EXPECT_EQ(sim().run().IntervalsDone, 0);
        EXPECT_NE(session->shell().diagnostics.log().text().find("The number of iterations " +
                                                                 std::to_string(iterations) + " is outside 1 to 1000."),
                  std::string::npos);
        ASSERT_TRUE(sim().CloseRun(false));
    }
    // Within the ranges the run runs.
    ASSERT_TRUE(sim().OpenRunById(1, true));
    sim().run().NumberOfIterations = 1000;
    sim().run().RelativeTolerance = 1e-4f;
    sim().run().AbsoluteTolerance = 1e-6f;
    EXPECT_EQ(sim().Go(), 0);
    EXPECT_TRUE(sim().run().IsFinished());
}

// An input step below the engine's smallest step would make a run of billions of engine
// calls: refused before the first interval, with the step in the message.
TEST_F(SampleRunChecks, AnInputStepBelowTheEnginesSmallestStepStopsTheRunBeforeItsFirstInterval)
{
    const std::pair<double, const char*> cases[] = {
        {1e-9, "The input time step 1e-09 h is below the engine's smallest step"},
        {0.0, "The input time step 0 h is below"},
        {-0.25, "The input time step -0.25 h is below"},
        {std::nan(""), "is not a number of hours"}};
    for (const auto& [step, text] : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(sim().OpenRunById(1, true));
        sim().run().InputTimestep = step;
        EXPECT_EQ(sim().Go(), InputTimestepTooSmall);
        EXPECT_EQ(sim().run().IntervalsDone, 0);
        EXPECT_NE(session->shell().diagnostics.log().text().find(text), std::string::npos)
            << session->shell().diagnostics.log().text();
        ASSERT_TRUE(sim().CloseRun(false));
    }
    // One millisecond itself is the smallest step there is, not below it.
    CurrentRun run;
    run.InputTimestep = MinInputTimestep;
    EXPECT_EQ(InputTimestepFinding(run), "");
    run.InputTimestep = std::nextafter(MinInputTimestep, 0.0);
    EXPECT_NE(InputTimestepFinding(run), "");
}

TEST_F(SampleRunChecks, AProcessWithoutItsUnitRowStopsTheRunBeforeItsFirstInterval)
{
    session.reset();
    {
        SQLite::Database raw(database.string(), SQLite::OPEN_READWRITE);
        raw.exec("DELETE FROM ActivatedSludge WHERE WorksID = 1");
    }
    Open();
    const std::string before = ReadFile(database);
    ASSERT_TRUE(sim().OpenRunById(1, true));
    {
        EXPECT_EQ(sim().Go(), ProcessWithoutUnit);
        EXPECT_EQ(sim().run().IntervalsDone, 0);
        EXPECT_NE(session->shell().diagnostics.log().text().find(
                      "The process \"Biological reactor\" (type 500, unit 1) has no unit row"),
                  std::string::npos)
            << session->shell().diagnostics.log().text();
        sim().CloseRun(false);
    }
    EXPECT_TRUE(ReadFile(database) == before);
}

TEST_F(SampleRunChecks, AnInputWithoutItsRowStopsTheRunBeforeItsFirstInterval)
{
    session.reset();
    {
        SQLite::Database raw(database.string(), SQLite::OPEN_READWRITE);
        raw.exec("DELETE FROM Influent WHERE WorksID = 1");
    }
    Open();
    const std::string before = ReadFile(database);
    ASSERT_TRUE(sim().OpenRunById(1, true));
    EXPECT_GT(sim().Go(), 0);
    EXPECT_EQ(sim().run().IntervalsDone, 0);
    EXPECT_FALSE(sim().run().IsFinished());
    EXPECT_NE(session->shell().diagnostics.log().text().find("has no row in table Influent of the works database"),
              std::string::npos)
        << session->shell().diagnostics.log().text();
    sim().CloseRun(false);
    EXPECT_TRUE(ReadFile(database) == before);
}

// `velda --sample` reruns the sample's run 1 in a run of its own and saves it
// over the one it saved before.
pid_t StartSample(const std::filesystem::path& home, const char* days)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(home.c_str()) != 0)
            ::_exit(126);
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        ::setenv("VELDA_INI", (home / "none.ini").c_str(), 1);
        const std::string program = FromEnvironment("VELDA_TEST_PROGRAM").string();
        // Both streams append, so that neither writes over what the other wrote.
        const std::string out = (home / "output.txt").string();
        std::fclose(std::fopen(out.c_str(), "w"));
        std::freopen(out.c_str(), "a", stdout);
        std::freopen(out.c_str(), "a", stderr);
        ::execl(program.c_str(), program.c_str(), "--sample", days, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

int Wait(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The row of run 1, or of the run that the condition picks.
std::string RunRowText(const std::filesystem::path& database, const std::string& where = "ID = 1")
{
    // Read-write: a save killed halfway leaves its journal, which the next opening rolls back.
    SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
    SQLite::Statement check(db, "PRAGMA integrity_check");
    EXPECT_TRUE(check.executeStep());
    EXPECT_EQ(check.getColumn(0).getString(), "ok");
    SQLite::Statement row(db, "SELECT * FROM Run WHERE WorksID = 1 AND " + where);
    std::string text;
    if (row.executeStep())
        for (int c = 0; c < row.getColumnCount(); ++c)
            text += row.getColumn(c).getString() + "|";
    return text;
}

// The saved run as the program sees it: its row and its results files, after
// the program's own recovery of a save that was cut short.
struct SavedRun {
    std::string row;
    std::map<std::string, std::string> files;
    bool operator==(const SavedRun&) const = default;
};

// The hours that a results file's last line begins with.
double LastHourOf(const std::string& bytes)
{
    std::size_t end = bytes.find_last_not_of("\r\n");
    if (end == std::string::npos)
        return -1;
    const std::size_t begin = bytes.rfind('\n', end);
    return std::stod(bytes.substr(begin == std::string::npos ? 0 : begin + 1));
}

SavedRun SavedRunOf(const std::filesystem::path& sample)
{
    SavedRun run;
    run.row = RunRowText(sample / "sample.mdb", "Name = 'Sample run (velda --sample)'");
    RecoverInterruptedSave(sample / "sample.mdb");
    run.files = ResultsFilesOf(sample);
    return run;
}

TEST(SampleSettings, AFlagThatCannotBeReadIsSaidAndTheUserFolderStillCounts)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    WriteFile(home / "none.ini", "[Velda filing system]\nLANGUAGE=ENGLISH\nVELDA_USER_DIR=" + (home / "mine").string() +
                                     "\nDEFAULT_RUN=maybe\n");
    ASSERT_EQ(Wait(StartSample(home.path(), "0.01")), 0) << ReadFile(home / "output.txt");
    EXPECT_TRUE(std::filesystem::exists(home / "mine" / "sample" / "sample.mdb"));
    EXPECT_FALSE(std::filesystem::exists(home / "velda" / "sample"));
    EXPECT_NE(ReadFile(home / "output.txt").find("DEFAULT_RUN=maybe"), std::string::npos)
        << ReadFile(home / "output.txt");
}

TEST(RepeatRunKilled, ARepeatRunKilledAtRandomMomentsLeavesTheSavedRunAndItsFilesAsTheyWere)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    // A settings file without the user folder: the sample goes to the default one, not to "./not found".
    WriteFile(home / "none.ini", "[Velda filing system]\nLANGUAGE=ENGLISH\n");
    const std::filesystem::path sample = home / "velda" / "sample";
    // Two lengths of the run, each run to its end twice: the saved run each leaves.
    const char* lengths[] = {"0.25", "0.125"};
    std::map<std::string, SavedRun> complete;
    auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < 4; ++pass) {
        if (pass == 2)
            start = std::chrono::steady_clock::now();
        ASSERT_EQ(Wait(StartSample(home.path(), lengths[pass % 2])), 0) << ReadFile(home / "output.txt");
        complete[lengths[pass % 2]] = SavedRunOf(sample);
    }
    const auto whole = (std::chrono::steady_clock::now() - start) / 2;
    EXPECT_FALSE(std::filesystem::exists(home / "not found"));
    ASSERT_NE(complete["0.25"].row.find("|-1|"), std::string::npos) << "the run is saved finished";
    ASSERT_GE(complete["0.25"].files.size(), 6u);
    ASSERT_NE(complete["0.25"].row, complete["0.125"].row);

    std::mt19937 random(48);
    auto span = std::chrono::duration_cast<std::chrono::microseconds>(whole).count();
    int killedMidway = 0;
    SavedRun saved = complete["0.125"];
    double savedHours = 3;
    // Ten kills in a row that meet a running program (at most forty tries on a loaded machine).
    for (int attempt = 0; killedMidway < 10 && attempt < 40; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const char* days = lengths[attempt % 2];
        const double hours = std::stod(days) * 24;
        const pid_t child = StartSample(home.path(), days);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(span / 20, span)(random)));
        ::kill(child, SIGKILL);
        const bool killed = Wait(child) == -SIGKILL;
        const SavedRun now = SavedRunOf(sample);
        // Either the run saved before stays, row and files, or the new one is saved, row and every
        // file of its length: never rows of one and files of the other, nor files of both.
        if (now.row == saved.row && hours != savedHours) {
            EXPECT_TRUE(now.files == saved.files) << (killed ? "killed" : "ran to its end");
        } else {
            EXPECT_EQ(now.files.size(), saved.files.size());
            for (const auto& [name, bytes] : now.files)
                EXPECT_EQ(LastHourOf(bytes), hours) << name;
            saved = now;
            savedHours = hours;
        }
        if (!killed)
            span = span * 3 / 4;  // kill sooner
        else
            ++killedMidway;
    }
    EXPECT_EQ(killedMidway, 10) << "too few kills met a running run";
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// A save stopped at its marker (before or after its commit) and killed there,
// then a commit of another program on the database, then the next program's
// opening: the run's row and its results files are of one and the same run.
TEST_F(SaveFaults, ASaveKilledAtItsMarkerIsJudgedByItsOwnRowWhateverIsCommittedAfter)
{
    RunAndSave();
    const SavedRun three{RunRowText(database), ResultsFilesOf(folder.path())};
    ASSERT_FALSE(three.files.empty());
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "killed after the commit" : "killed before the commit");
        session.reset();
        const pid_t child = ::fork();
        if (child == 0) {
            // The run again for six hours, saved, and stopped at the marker.
            Open();
            if (!sim().OpenRunById(1, true))
                ::_exit(2);
            sim().run().EndTime = sim().run().StartTime + 0.25;
            sim().run().RecomputeTimesteps();
            if (sim().Go() != 0)
                ::_exit(3);
            sim().saveAtMarker = [committed](bool done) {
                if (done == committed)
                    ::raise(SIGSTOP);
            };
            sim().SaveRun();
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the save did not reach its marker: " << status;
        EXPECT_TRUE(std::filesystem::exists(SaveMarkerOf(database)));
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        // Another program commits (its opening rolls the killed save's journal back first).
        {
            SQLite::Database other(database.string(), SQLite::OPEN_READWRITE);
            other.exec("CREATE TABLE IF NOT EXISTS Other (x INTEGER); INSERT INTO Other VALUES (1)");
        }
        Open();
        ASSERT_TRUE(sim().OpenRunById(1, false));
        EXPECT_FALSE(std::filesystem::exists(SaveMarkerOf(database)));
        ASSERT_TRUE(sim().CloseRun(false));
        const SavedRun now{RunRowText(database), ResultsFilesOf(folder.path())};
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
        if (!committed) {
            EXPECT_TRUE(now == three);
        } else {
            EXPECT_NE(now.row, three.row);
            EXPECT_EQ(now.files.size(), three.files.size());
            for (const auto& [name, bytes] : now.files)
                EXPECT_EQ(LastHourOf(bytes), 6.0) << name;
        }
    }
}

}  // namespace
}  // namespace velda::frontend::testing
