// The starts from the command line against what earlier programs left: a batch
// run started from another folder, a refused --sample start, the temporary
// results files of a run killed before its save. Each start finds the works'
// own files beside its database, and a start that is refused leaves the
// database and the finished runs as they were.

#include "frontend/shell/fifo_guard.h"
#include "frontend/shell/temp_folder.h"
#include "run/run_table.h"
#include "units/framework/run_lock.h"
#include "units/framework/save_marker.h"
#include "run/unattended_session.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velda::frontend::testing {
namespace {

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// The program run in a folder with its settings file and data folder in home;
// its exit status (killed after a minute, as a hang is a fault too).
int RunProgram(const std::filesystem::path& home, const std::filesystem::path& folder,
               const std::vector<std::string>& arguments, std::string& output, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    const std::filesystem::path file = home / "output.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        if (fileSizeLimit != RLIM_INFINITY) {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(125);
        }
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        ::setenv("VELDA_INI", (home / "velda.ini").c_str(), 1);
        std::fclose(std::fopen(file.c_str(), "w"));
        std::freopen(file.c_str(), "a", stdout);
        std::freopen(file.c_str(), "a", stderr);
        const std::string program = FromEnvironment("VELDA_TEST_PROGRAM").string();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    output = ReadFile(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The names of the results files of works 1 in the folder ("001RRUUU.ext").
std::vector<std::string> ResultsFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= 9 && name[8] == '.' && name.rfind("001", 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Run 1 of the sample works made an unfinished run of three hours.
void CutRunOne(const std::filesystem::path& database)
{
    SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
    CurrentRun row;
    ASSERT_TRUE(ReadRunRow(db, 1, 1, row));
    row.EndTime = row.StartTime + 0.125;
    row.Finished = FlagFalse;
    row.RecomputeTimesteps();
    WriteRunRow(db, 1, row);
}

// The sample works database in the folder user of home, which the settings file there
// names as the user folder (where the batch file lies); its path.
std::filesystem::path SampleInUserFolder(const TempFolder& home)
{
    const std::filesystem::path user = home / "user";
    std::filesystem::create_directories(user);
    WriteFile(home / "velda.ini", "[Velda filing system]\nLANGUAGE=ENGLISH\nVELDA_USER_DIR=" + user.string() + "\n");
    const std::filesystem::path database = user / "sample.mdb";
    std::filesystem::copy_file(FromEnvironment("VELDA_TEST_PROGRAM_FOLDER") / "samples" / "SAMPLE.MDB", database);
    return database;
}

TEST(BatchStart, ABatchStartedFromAnotherFolderWritesItsResultsBesideTheWorksDatabaseAndReadsItsProfileThere)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
    TempFolder home;
    const std::filesystem::path user = home / "user", works = home / "works", elsewhere = home / "elsewhere";
    for (const auto& f : {user, works, elsewhere})
        std::filesystem::create_directories(f);
    WriteFile(home / "velda.ini", "[Velda filing system]\nLANGUAGE=ENGLISH\nVELDA_USER_DIR=" + user.string() + "\n");
    WriteFile(user / "velda.bch", " 1 ,  1 , -1 \r\n");
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", works / "sample.mdb");
    // The profile is the works database's only: neither the user folder nor the current folder has one.
    std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", works / "bsm1_dry_weather.inf");
    CutRunOne(works / "sample.mdb");

    std::string output;
    ASSERT_EQ(RunProgram(home.path(), elsewhere, {"--batch", (works / "sample.mdb").string()}, output), 0) << output;
    EXPECT_NE(output.find("Batch runs completed."), std::string::npos) << output;
    const std::vector<std::string> files = ResultsFilesIn(works);
    EXPECT_NE(std::find(files.begin(), files.end(), "00101005.fl5"), files.end()) << output;
    for (const std::string& name : files)
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
    EXPECT_TRUE(ResultsFilesIn(user).empty()) << "the settings' user folder holds the batch file only";
    EXPECT_TRUE(ResultsFilesIn(elsewhere).empty());
    // The files beside the database are the run just saved: three hours.
    const std::string effluent = ReadFile(works / "00101005.fl5");
    const std::size_t end = effluent.find_last_not_of("\r\n");
    ASSERT_NE(end, std::string::npos);
    const std::size_t begin = effluent.rfind('\n', end);
    EXPECT_DOUBLE_EQ(std::stod(effluent.substr(begin == std::string::npos ? 0 : begin + 1)), 3.0);
}

// A results file that cannot be made (here a folder stands at its temporary name; a
// full file table or folder does the same) keeps the run from starting: the job names
// the file and why, and its run stays unfinished, with none of its results saved.
TEST(BatchStart, AResultsFileThatCannotBeMadeIsNamedAndTheRunIsNotFinishedWithoutIt)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    const std::filesystem::path database = SampleInUserFolder(home);
    const std::filesystem::path user = database.parent_path();
    std::filesystem::create_directories(user / "00101005.fl5.part");
    WriteFile(user / "velda.bch", " 1 ,  1 , -1 \r\n");
    const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
    std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
    CutRunOne(database);

    std::string output;
    RunProgram(home.path(), home.path(), {"--batch", database.string()}, output);
    EXPECT_NE(output.find("00101005.fl5 of this run could not be made"), std::string::npos) << output;
    EXPECT_NE(output.find("00101005.fl5.part is a folder, not a results file"), std::string::npos) << output;
    EXPECT_EQ(output.find("not a results file.."), std::string::npos) << output;  // one sentence, one full stop
    SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
    CurrentRun row;
    ASSERT_TRUE(ReadRunRow(db, 1, 1, row));
    EXPECT_FALSE(row.IsFinished());
    for (const std::string& name : ResultsFilesIn(user))
        EXPECT_NE(name.find(".part"), std::string::npos) << name << " was saved";
}

// What can stand at a results file's name or its temporary name, planted beside the
// works database: the run neither writes through it nor calls itself saved without its
// file. The batch fails naming the run and the file, the run stays unfinished, and a
// file that a link leads to is as it was.
TEST(BatchStart, WhatStandsAtAResultsFilesNameIsNeverWrittenThroughNorSavedAsTheFile)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const std::filesystem::path&, const std::filesystem::path&)> plant;  // (name, victim)
        const char* said;
    };
    const auto link = [](const std::filesystem::path& name, const std::filesystem::path& victim) {
        std::filesystem::create_symlink(victim, name);
    };
    const Case cases[] = {
        {"a link at the temporary name", "00101005.fl5.part", link,
         "00101005.fl5.part is a symbolic link, not a results file"},
        {"a link to the database at the temporary name", "00101005.fl5.part",
         [](const auto& name, const auto&) { std::filesystem::create_symlink("sample.mdb", name); },
         "00101005.fl5.part is a symbolic link, not a results file"},
        {"a FIFO at the temporary name", "00101005.fl5.part",
         [](const auto& name, const auto&) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
         "00101005.fl5.part is a FIFO (a named pipe), not a results file"},
        {"a folder at the name", "00101005.fl5",
         [](const auto& name, const auto&) { std::filesystem::create_directory(name); },
         "00101005.fl5 of this run cannot take its name: it is a folder, not a results file"},
        {"a link at the name", "00101005.fl5", link,
         "00101005.fl5 of this run cannot take its name: it is a symbolic link, not a results file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder home;
        const std::filesystem::path database = SampleInUserFolder(home);
        const std::filesystem::path user = database.parent_path();
        WriteFile(user / "velda.bch", " 1 ,  1 , -1 \r\n");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
        CutRunOne(database);
        const std::filesystem::path victim = home / "another's.txt";
        WriteFile(victim, "another's file\n");
        c.plant(user / c.name, victim);
        const std::string databaseBefore = ReadFile(database);

        std::string output;
        EXPECT_EQ(RunProgram(home.path(), home.path(), {"--batch", database.string()}, output), 1) << output;
        EXPECT_NE(output.find("works 1, run 1"), std::string::npos) << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
        EXPECT_EQ(output.find("Batch runs completed."), std::string::npos) << output;
        EXPECT_EQ(ReadFile(victim), "another's file\n");
        EXPECT_TRUE(ReadFile(database) == databaseBefore);
        SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
        CurrentRun row;
        ASSERT_TRUE(ReadRunRow(db, 1, 1, row));
        EXPECT_FALSE(row.IsFinished());
        EXPECT_FALSE(std::filesystem::exists(SaveMarkerOf(database)));
    }
}

// What stands beside the works database where its journal or save marker goes, or at
// its own name, is named as what it is at once: the batch neither waits on a FIFO
// nor takes a folder for "no such file", and runs nothing.
TEST(BatchStart, WhatStandsAtTheDatabasesOwnNamesIsNamedAtOnce)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    struct Case {
        const char* what;
        const char* name;
        bool fifo;  // else a folder
        const char* said;
    };
    const Case cases[] = {
        {"a FIFO as the journal", "sample.mdb-journal", true,
         "sample.mdb-journal is a FIFO (a named pipe), where only a file of the database's own may stand"},
        {"a folder as the journal", "sample.mdb-journal", false,
         "sample.mdb-journal is a folder, where only a file of the database's own may stand"},
        {"a FIFO as the save marker", "sample.mdb.save", true,
         "sample.mdb.save is a FIFO (a named pipe), where only a file of the database's own may stand"},
        {"a folder as the save marker", "sample.mdb.save", false,
         "sample.mdb.save is a folder, where only a file of the database's own may stand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder home;
        const std::filesystem::path database = SampleInUserFolder(home);
        const std::filesystem::path user = database.parent_path();
        WriteFile(user / "velda.bch", " 1 ,  1 , -1 \r\n");
        const std::string before = ReadFile(database);
        std::unique_ptr<FifoGuard> fifo;
        if (c.fifo)
            fifo = std::make_unique<FifoGuard>(user / c.name);
        else
            std::filesystem::create_directory(user / c.name);
        std::string output;
        EXPECT_EQ(RunProgram(home.path(), home.path(), {"--batch", database.string()}, output), 1) << output;
        EXPECT_NE(output.find((user / c.said).string()), std::string::npos) << output;
        EXPECT_TRUE(ReadFile(database) == before);
        EXPECT_TRUE(ResultsFilesIn(user).empty());
    }
}

TEST(BatchStart, AFailedBatchSaysWhyOnTheErrorStream)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    const std::filesystem::path user = SampleInUserFolder(home).parent_path();
    struct Case {
        const char* what;
        const char* batch;  // nullptr: no batch file
        const char* reason;
    };
    const Case cases[] = {
        {"no batch file", nullptr, "could not be read: it does not exist"},
        {"a line that is not three numbers", " 1 , 1 , -1 \r\n1, x\r\n", "could not be read: line 2 is not three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(user / "velda.bch");
        if (c.batch != nullptr)
            WriteFile(user / "velda.bch", c.batch);
        std::string output;
        EXPECT_EQ(RunProgram(home.path(), home.path(), {"--batch", (user / "sample.mdb").string()}, output), 1)
            << output;
        const std::size_t failure = output.find("velda --batch: Could not run the batch of works and simulations\n");
        ASSERT_NE(failure, std::string::npos) << output;
        EXPECT_NE(output.find(c.reason, failure), std::string::npos) << output;
    }
}

// A job whose works is not in the database fails alone: the job after it runs and is
// saved, and the end names the job that produced nothing, with why.
TEST(BatchStart, AMissingWorksFirstIsNamedAndTheJobsAfterItRun)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
    TempFolder home;
    const std::filesystem::path user = SampleInUserFolder(home).parent_path();
    WriteFile(user / "velda.bch", " 9 ,  1 , -1 \r\n 1 ,  1 , -1 \r\n");
    std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
    CutRunOne(user / "sample.mdb");
    std::string output;
    EXPECT_EQ(RunProgram(home.path(), home.path(), {"--batch", (user / "sample.mdb").string()}, output), 1) << output;
    EXPECT_EQ(output.find("Could not run the batch"), std::string::npos) << output;
    EXPECT_NE(output.find("Job 2 of 2: works 1, run 1: saved"), std::string::npos) << output;
    const std::size_t end = output.find("velda --batch: Batch runs ended: 1 of 2 jobs");
    ASSERT_NE(end, std::string::npos) << output;
    EXPECT_NE(output.find("Job 1 of 2: works 9, run 1: the works could not be opened: the works database has no "
                          "works with ID 9",
                          end),
              std::string::npos)
        << output;
    EXPECT_TRUE(std::filesystem::exists(user / "00101005.fl5"));
}

// A works database that is no regular file: the start says what it is instead
// of opening it (a FIFO would hold the program until something wrote to it).
// A run that is missing is named with its works and database.
TEST(BatchStart, AWorksDatabaseThatIsNoFileOrARunThatIsMissingIsNamedWithWhy)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    const std::filesystem::path user = home / "user";
    std::filesystem::create_directories(user / "folder.mdb");
    ASSERT_EQ(::mkfifo((user / "fifo.mdb").c_str(), 0600), 0);
    WriteFile(home / "velda.ini", "[Velda filing system]\nLANGUAGE=ENGLISH\nVELDA_USER_DIR=" + user.string() + "\n");
    WriteFile(user / "velda.bch", " 1 ,  1 , -1 \r\n");
    const std::pair<const char*, const char*> cases[] = {
        {"folder.mdb", "' is a folder, not a works database file."},
        {"fifo.mdb", "' is a FIFO (a named pipe), not a regular file: it holds no works database."},
        {"missing.mdb", "Could not find file '"},
    };
    for (const auto& [name, said] : cases) {
        SCOPED_TRACE(name);
        std::string output;
        EXPECT_EQ(RunProgram(home.path(), home.path(), {"--batch", (user / name).string()}, output), 1) << output;
        EXPECT_NE(output.find((user / name).string()), std::string::npos) << output;
        EXPECT_NE(output.find(said), std::string::npos) << output;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(user / "fifo.mdb"));

    // A job of a run that the database does not hold names the run and the database.
    const std::filesystem::path database = user / "sample.mdb";
    std::filesystem::copy_file(FromEnvironment("VELDA_TEST_PROGRAM_FOLDER") / "samples" / "SAMPLE.MDB", database);
    WriteFile(user / "velda.bch", " 1 ,  7 , -1 \r\n");
    std::string output;
    EXPECT_EQ(RunProgram(home.path(), home.path(), {"--batch", database.string()}, output), 1) << output;
    EXPECT_NE(output.find("Job 1 of 1: works 1, run 7: the run could not be opened: run 7 of works 1 is not in the "
                          "works database " +
                          database.string()),
              std::string::npos)
        << output;
}

// Every row of every table, in order: what `.dump` shows of the database.
std::string DumpOf(const std::filesystem::path& database)
{
    SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
    std::string dump;
    SQLite::Statement tables(db, "SELECT name, sql FROM sqlite_master ORDER BY type, name");
    std::vector<std::string> names;
    while (tables.executeStep()) {
        dump += tables.getColumn(1).getString() + "\n";
        if (tables.getColumn(1).getString().rfind("CREATE TABLE", 0) == 0)
            names.push_back(tables.getColumn(0).getString());
    }
    for (const std::string& name : names) {
        SQLite::Statement rows(db, "SELECT * FROM \"" + name + "\" ORDER BY rowid");
        while (rows.executeStep()) {
            dump += name + ":";
            for (int c = 0; c < rows.getColumnCount(); ++c)
                dump += rows.getColumn(c).getString() + "|";
            dump += "\n";
        }
    }
    return dump;
}

// A job whose run is finished already is opened and closed, not run: a script that
// reads the status asked for that run and got nothing of this batch, so the start
// exits with 1 and names the job; the finished run stays as it was.
TEST(BatchStart, AJobWhoseRunIsFinishedAlreadyIsNotRunAndTheStartExitsWith1)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    const std::filesystem::path database = SampleInUserFolder(home);
    const std::filesystem::path user = database.parent_path();
    // Run 3 of the sample works is finished.
    WriteFile(user / "velda.bch", " 1 ,  3 , -1 \r\n");
    const std::string before = DumpOf(database);
    std::string output;
    EXPECT_EQ(RunProgram(home.path(), home.path(), {"--batch", database.string()}, output), 1) << output;
    EXPECT_EQ(output.find("Batch runs completed."), std::string::npos) << output;
    EXPECT_NE(output.find("velda --batch: Batch runs ended: 1 of 1 job was not run: its run is finished already."),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("Job 1 of 1: works 1, run 3: finished already, not run"), std::string::npos) << output;
    EXPECT_EQ(DumpOf(database), before);
}

// A batch line's warm start from a run not run to its end, and a run ID of 0, say why and
// save nothing; a warm start whose source holds no end state of a unit runs and is saved
// as the window's, naming the unit, and the start exits with 1: the line asked for a run
// from the source's end and got one from the unit's defaults.
TEST(BatchStart, ARefusedWarmStartOrRunIdSaysWhyAndAWarmStartFromDefaultsExitsWith1)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    const std::filesystem::path database = SampleInUserFolder(home);
    const std::filesystem::path user = database.parent_path();
    std::filesystem::copy_file(FromEnvironment("VELDA_TEST_PROGRAM_FOLDER") / "samples" / "bsm1_constant.inf",
                               user / "bsm1_constant.inf");
    CutRunOne(database);
    {
        // The finished run 3 cut to a day, without the tank's end state.
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Run SET EndTime = '2025-08-05 00:00:00' WHERE WorksID = 1 AND ID = 3");
        db.exec("DELETE FROM ActivatedSludgeInitial WHERE WorksID = 1 AND RunID = 3 AND StartEndRun = 1");
    }
    WriteFile(user / "velda.bch", " 1 ,  4 ,  1 \r\n 1 ,  0 , -1 \r\n 1 ,  5 ,  3 \r\n");
    std::string output;
    EXPECT_EQ(RunProgram(home.path(), home.path(), {"--batch", database.string()}, output), 1) << output;
    for (
        const char* said :
        {"Job 1 of 3: works 1, run 4: the warm start from run 1 could not be made: Error creating warmstart run: run 1 "
         "has not been run to its end (it is not finished), so it has no end states to start from",
         "Job 2 of 3: line 2 of the batch file: the run ID 0 is out of range (IDs run from 1 to 32767); the job was "
         "passed over",
         "Job 3 of 3: works 1, run 5: run 3 holds no end state of 'Biological reactor', which starts from its defaults",
         "Job 3 of 3: works 1, run 5: saved"})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
    SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
    CurrentRun row;
    EXPECT_FALSE(ReadRunRow(db, 1, 4, row));
    ASSERT_TRUE(ReadRunRow(db, 1, 5, row));
    EXPECT_TRUE(row.IsFinished());
}

// An empty or blank profile is no influent of nothing: the batch's run is refused naming
// the profile and its influent, and stays unfinished, the database as it was.
TEST(BatchStart, AProfileWithoutDataRowsRefusesTheJobAndLeavesItsRunUnfinished)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    for (const char* profile : {"", "\r\n", "    "}) {
        SCOPED_TRACE("profile \"" + std::string(profile) + "\"");
        TempFolder home;
        const std::filesystem::path database = SampleInUserFolder(home);
        const std::filesystem::path user = database.parent_path();
        WriteFile(user / "velda.bch", " 1 ,  1 , -1 \r\n");
        WriteFile(user / "bsm1_dry_weather.inf", profile);
        const std::string before = DumpOf(database);
        std::string output;
        RunProgram(home.path(), home.path(), {"--batch", database.string()}, output);
        EXPECT_EQ(output.find("Batch runs completed."), std::string::npos) << output;
        EXPECT_NE(
            output.find("Influent 'Influent': " + (user / "bsm1_dry_weather.inf").string() + " holds no data rows"),
            std::string::npos)
            << output;
        EXPECT_EQ(DumpOf(database), before);
        SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
        CurrentRun row;
        ASSERT_TRUE(ReadRunRow(db, 1, 1, row));
        EXPECT_FALSE(row.IsFinished());
        EXPECT_TRUE(ResultsFilesIn(user).empty());
    }
}

// A settings file of random bytes is said not to be settings; the batch runs from the
// default user folder, and the file stays as it was.
TEST(BatchStart, ASettingsFileOfRandomBytesIsNamedAndTheDefaultUserFolderServes)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    std::string bytes;
    unsigned state = 3u;
    for (int i = 0; i < 2000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 16);
    }
    WriteFile(home / "velda.ini", bytes);
    // The default user folder of a start whose data folder is home.
    const std::filesystem::path user = home / "velda";
    std::filesystem::create_directories(user);
    WriteFile(user / "velda.bch", " 1 ,  7 , -1 \r\n");
    std::filesystem::copy_file(FromEnvironment("VELDA_TEST_PROGRAM_FOLDER") / "samples" / "SAMPLE.MDB",
                               user / "velda.mdb");
    std::string output;
    RunProgram(home.path(), home.path(), {"--batch"}, output);
    EXPECT_NE(output.find("velda: the settings file " + (home / "velda.ini").string() +
                          " holds no [Velda filing system] section, so it was not read as settings; the default "
                          "user folder " +
                          user.string() + " is used"),
              std::string::npos)
        << output;
    // The job was read from the default folder's batch file: its run 7 is not in the database.
    EXPECT_NE(output.find("run 7 of works 1 is not in the works database " + (user / "velda.mdb").string()),
              std::string::npos)
        << output;
    EXPECT_TRUE(ReadFile(home / "velda.ini") == bytes);
}

// A settings path that is no file (a folder, a FIFO, a link to nothing) is named as what it
// is, never opened (a FIFO would keep the batch waiting for ever), and the batch runs from
// the default user folder.
TEST(BatchStart, ASettingsPathThatIsNoFileIsNamedAndTheDefaultUserFolderServes)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    const std::pair<std::string, std::function<void(const std::filesystem::path&)>> cases[] = {
        {"is a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"is a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"is a link to ",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.string() + ".gone", p); }},
    };
    for (const auto& [why, make] : cases) {
        TempFolder home;
        make(home / "velda.ini");
        const std::filesystem::path user = home / "velda";
        std::filesystem::create_directories(user);
        WriteFile(user / "velda.bch", " 1 ,  7 , -1 \r\n");
        std::filesystem::copy_file(FromEnvironment("VELDA_TEST_PROGRAM_FOLDER") / "samples" / "SAMPLE.MDB",
                                   user / "velda.mdb");
        std::string output;
        RunProgram(home.path(), home.path(), {"--batch"}, output);
        EXPECT_NE(output.find("velda: the settings file " + (home / "velda.ini").string() + " " + why),
                  std::string::npos)
            << output;
        EXPECT_NE(
            output.find("so no settings were read from it; the default user folder " + user.string() + " is used"),
            std::string::npos)
            << output;
        EXPECT_NE(output.find("run 7 of works 1 is not in the works database " + (user / "velda.mdb").string()),
                  std::string::npos)
            << output;
    }
}

// A sample works that cannot be opened says why: the field, its value and its limits.
TEST(SampleStart, ASampleWorksBeyondALimitSaysWhichLimit)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    WriteFile(home / "velda.ini", "[Velda filing system]\nLANGUAGE=ENGLISH\n");
    const std::filesystem::path sample = home / "velda" / "sample";
    std::filesystem::create_directories(sample);
    std::filesystem::copy_file(FromEnvironment("VELDA_TEST_PROGRAM_FOLDER") / "samples" / "SAMPLE.MDB",
                               sample / "sample.mdb");
    {
        SQLite::Database db((sample / "sample.mdb").string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE ActivatedSludge SET NumberOfStages = 32767 WHERE WorksID = 1");
    }
    const std::string dump = DumpOf(sample / "sample.mdb");
    std::string output;
    EXPECT_EQ(RunProgram(home.path(), home.path(), {"--sample", "0.01"}, output), 1) << output;
    EXPECT_NE(output.find("The sample works cannot be opened:\n"), std::string::npos) << output;
    EXPECT_NE(output.find("ActivatedSludge, unit 1, field NumberOfStages: 32767 is outside 1 to 12."),
              std::string::npos)
        << output;
    EXPECT_EQ(DumpOf(sample / "sample.mdb"), dump);
}

// The sample folder is the user's once made: a start puts in place only what it
// lacks, and a start that cannot (here under a file-size limit) says which file and
// why, runs nothing and leaves the folder's files as they were.
TEST(SampleStart, TheSampleFolderKeepsTheUsersFilesAndAFileThatCannotBeWrittenIsNamed)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    WriteFile(home / "velda.ini", "[Velda filing system]\nLANGUAGE=ENGLISH\n");
    const std::filesystem::path sample = home / "velda" / "sample";
    std::filesystem::create_directories(sample);
    WriteFile(sample / "bsm1_constant.inf", "the user's own profile");
    std::string output;
    EXPECT_EQ(RunProgram(home.path(), home.path(), {"--sample", "0.01"}, output, 16384), 1) << output;
    EXPECT_NE(output.find("The sample cannot be set up: the sample file 00103001.ASA could not be written into the "
                          "folder " +
                          sample.string() +
                          ": it has reached the file-size limit of this process (ulimit -f: "
                          "16384 bytes). Nothing was run"),
              std::string::npos)
        << output;
    EXPECT_FALSE(std::filesystem::exists(sample / "sample.mdb"));
    ASSERT_EQ(RunProgram(home.path(), home.path(), {"--sample", "0.01"}, output), 0) << output;
    EXPECT_EQ(ReadFile(sample / "bsm1_constant.inf"), "the user's own profile");
    const std::filesystem::path packaged = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER") / "samples";
    EXPECT_TRUE(ReadFile(sample / "00103006.fl5") == ReadFile(packaged / "00103006.fl5"));
}

// The days asked run in the sample's own run: run 1 keeps its definition,
// unfinished, so a newcomer pointed at the copy still has a run to step and save;
// a second start runs the same run again rather than adding one.
TEST(SampleStart, TheSampleRunsInARunOfItsOwnAndLeavesRunOneAsItWas)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    WriteFile(home / "velda.ini", "[Velda filing system]\nLANGUAGE=ENGLISH\n");
    const std::filesystem::path sample = home / "velda" / "sample" / "sample.mdb";
    const auto rows = [&sample] {
        SQLite::Database db(sample.string(), SQLite::OPEN_READONLY);
        SQLite::Statement query(db, "SELECT ID, Name, EndTime, Finished FROM Run WHERE WorksID = 1 ORDER BY ID");
        std::string text;
        while (query.executeStep())
            text += query.getColumn(0).getString() + "|" + query.getColumn(1).getString() + "|" +
                    query.getColumn(2).getString() + "|" + query.getColumn(3).getString() + "\n";
        return text;
    };
    const std::string expected = "1|Dry weather, 14 days twice|2026-01-29 00:00:00|0\n"
                                 "2|Sample run (velda --sample)|2026-01-01 06:00:00|-1\n"
                                 "3|Settling in, 150 days of constant influent|2026-01-01 00:00:00|-1\n";
    for (int pass = 0; pass < 2; ++pass) {
        std::string output;
        ASSERT_EQ(RunProgram(home.path(), home.path(), {"--sample", "0.25"}, output), 0) << output;
        EXPECT_EQ(rows(), expected) << "pass " << pass;
    }
}

TEST(SampleStart, ARefusedSampleStartLeavesTheDatabaseAndTheFinishedRunAsTheyWere)
{
    ASSERT_FALSE(FromEnvironment("VELDA_TEST_PROGRAM").empty()) << "VELDA_TEST_PROGRAM is not set";
    TempFolder home;
    WriteFile(home / "velda.ini", "[Velda filing system]\nLANGUAGE=ENGLISH\n");
    const std::filesystem::path sample = home / "velda" / "sample";
    std::string output;
    ASSERT_EQ(RunProgram(home.path(), home.path(), {"--sample", "0.01"}, output), 0) << output;
    const std::vector<std::string> files = ResultsFilesIn(sample);
    ASSERT_FALSE(files.empty());
    struct Case {
        const char* what;
        const char* change;
        const char* said = "";
        // Refused as the sample's run is made from run 1, rather than at Go.
        bool atMaking = false;
        const char* unsaid = nullptr;
    };
    const Case cases[] = {
        {"an input step below the least", "UPDATE Run SET InputTimestep = 1e-9 WHERE WorksID = 1 AND ID = 1"},
        {"a deleted influent", "DELETE FROM Influent WHERE WorksID = 1"},
        {"BOD factors below 0",
         "UPDATE Run SET BODOfBiomass = -1, BODOfVolatileSolids = -1 WHERE WorksID = 1 AND ID = 1",
         "The BOD or COD removed per unit non-biomass VS removed -1 is outside 0 to 5."},
        {"a return sludge flow of infinity",
         "UPDATE SecondaryTankOperation SET RASFlow = 9e999 WHERE WorksID = 1 AND RunID = 1",
         "Unit 'Final settler', Operation data, row 'Initial', field 'Return sludge flow (m³/h)' is Infinity, which "
         "is no number."},
        {"a tolerance no single holds", "UPDATE Run SET RelativeTolerance = 1e-300 WHERE WorksID = 1 AND ID = 1",
         "field 'RelativeTolerance': its stored value '1e-300' is beyond what the field holds", true},
        // The line that ends the job is headed by the stop's cause, as its box was.
        {"a fixed step beyond its method's stability",
         "UPDATE Run SET IntegrationMethod = 5 WHERE WorksID = 1 AND ID = 1", "Step outside the stability interval",
         false, "HMIN too small"},
        {"iterations no 16-bit number holds", "UPDATE Run SET NumberOfIterations = 1e9 WHERE WorksID = 1 AND ID = 1",
         "field 'NumberOfIterations': its stored value '1000000000' is beyond what the field holds", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::copy_file(sample / "sample.mdb", home / "saved.mdb",
                                   std::filesystem::copy_options::overwrite_existing);
        {
            SQLite::Database db((sample / "sample.mdb").string(), SQLite::OPEN_READWRITE);
            db.exec(c.change);
        }
        const std::string dump = DumpOf(sample / "sample.mdb");
        std::map<std::string, std::string> before;
        for (const std::string& name : files)
            before[name] = ReadFile(sample / name);
        EXPECT_EQ(RunProgram(home.path(), home.path(), {"--sample", "0.02"}, output), 1) << output;
        EXPECT_NE(output.find(c.atMaking ? "The sample run cannot be made from run 1: Run 1 of works 1, the run to "
                                           "start from, could not be read: "
                                         : "The sample run did not complete: "),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
        if (c.unsaid != nullptr) {
            EXPECT_EQ(output.find(c.unsaid), std::string::npos) << output;
        }
        if (!c.atMaking) {
            EXPECT_NE(output.find("the saved run is as it was"), std::string::npos) << output;
        }
        EXPECT_EQ(DumpOf(sample / "sample.mdb"), dump);
        for (const std::string& name : files)
            EXPECT_TRUE(ReadFile(sample / name) == before[name]) << name;
        EXPECT_EQ(ResultsFilesIn(sample), files);
        std::filesystem::copy_file(home / "saved.mdb", sample / "sample.mdb",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

class LeftoverResults : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        ASSERT_FALSE(program.empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        database = folder / "sample.mdb";
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", database);
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", folder / "bsm1_dry_weather.inf");
        CutRunOne(database);
    }
    std::unique_ptr<UnattendedSession> Open()
    {
        auto session = std::make_unique<UnattendedSession>(database, folder.path(), program,
                                                           std::vector{FromEnvironment("VELDA_TEST_ENGINE_DIR")});
        EXPECT_TRUE(session->OpenWorksById(1));
        return session;
    }
    TempFolder folder;
    std::filesystem::path program;
    std::filesystem::path database;
};

TEST_F(LeftoverResults, TheNextHolderOfTheRunsLockDeletesTheTemporaryFilesThatNoSaveWillName)
{
    // What a study or run of run 1 killed before its save left, beside files that only look alike.
    for (const char* name : {"00101005.fl5.part", "00101001.as2.part"})
        WriteFile(folder / name, "killed");
    const std::vector<const char*> kept = {"00102005.fl5.part", "00101005.fl5.part.keep", "notes.part", "00101005.fl5"};
    for (const char* name : kept)
        WriteFile(folder / name, "kept");
    auto session = Open();
    // Opening the works takes no run: nothing is removed yet.
    EXPECT_TRUE(std::filesystem::exists(folder / "00101005.fl5.part"));
    ASSERT_TRUE(session->simulate().OpenRunById(1, false));
    EXPECT_FALSE(std::filesystem::exists(folder / "00101005.fl5.part"));
    EXPECT_FALSE(std::filesystem::exists(folder / "00101001.as2.part"));
    for (const char* name : kept)
        EXPECT_EQ(ReadFile(folder / name), "kept") << name;
}

// From run 256 the run's code has four digits: its leftovers are known by their own
// length, and those of the run whose two-digit name begins alike stay.
TEST_F(LeftoverResults, TheLeftoversOfARunFrom256AreKnownByTheirFourDigitCode)
{
    WriteFile(folder / "0010100005.fl5.part", "killed");
    WriteFile(folder / "0010100001.MLSS.part", "killed");
    WriteFile(folder / "00101005.fl5.part", "run 1's");
    RunLock lock;
    std::string why;
    ASSERT_TRUE(lock.Acquire(database, 1, 256, why)) << why;
    DropLeftoverResults(database, 1, 256, folder.path(), lock);
    EXPECT_FALSE(std::filesystem::exists(folder / "0010100005.fl5.part"));
    EXPECT_FALSE(std::filesystem::exists(folder / "0010100001.MLSS.part"));
    EXPECT_EQ(ReadFile(folder / "00101005.fl5.part"), "run 1's");
}

TEST_F(LeftoverResults, TheOpenRunsOwnTemporaryFilesStayWhenItsLockIsTakenBack)
{
    auto session = Open();
    SIMULATE& sim = session->simulate();
    ASSERT_TRUE(sim.OpenRunById(1, false));
    ASSERT_EQ(sim.Go(), 0);
    ASSERT_TRUE(sim.run().IsFinished());
    // A refused opening of another run gives the lock back to the open run, whose results wait for its save.
    EXPECT_FALSE(sim.OpenRunById(999, false));
    ASSERT_TRUE(sim.SaveRun()) << sim.SaveFailure();
    EXPECT_TRUE(std::filesystem::exists(folder / "00101005.fl5"));
}

TEST_F(LeftoverResults, ASaveKilledAfterItsCommitIsCompletedWhenTheDatabaseIsOpened)
{
    {
        auto session = Open();
        SIMULATE& sim = session->simulate();
        ASSERT_TRUE(sim.OpenRunById(1, false));
        ASSERT_EQ(sim.Go(), 0);
        ASSERT_TRUE(sim.SaveRun());
        sim.CloseRun(false);
    }
    // The state a kill between the commit and the renames leaves: the files under their
    // temporary names and the marker with the committed stamp.
    std::map<std::filesystem::path, std::filesystem::path> renames;
    std::map<std::string, std::string> saved;
    for (const std::string& name : ResultsFilesIn(folder.path())) {
        saved[name] = ReadFile(folder / name);
        std::filesystem::path part = folder / name;
        part += ".part";
        std::filesystem::rename(folder / name, part);
        renames[folder / name] = part;
    }
    ASSERT_FALSE(saved.empty());
    std::string stamp;
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
        stamp = SavedStamp(db, 1, 1);
    }
    ASSERT_FALSE(stamp.empty());
    std::string why;
    ASSERT_TRUE(WriteSaveMarker(database, 1, 1, stamp, renames, why)) << why;
    // The session that only opens the database (and then refuses the finished run) finishes the save.
    auto session = Open();
    EXPECT_FALSE(std::filesystem::exists(SaveMarkerOf(database)));
    for (const auto& [name, bytes] : saved)
        EXPECT_TRUE(ReadFile(folder / name) == bytes) << name;
    for (const std::string& name : ResultsFilesIn(folder.path()))
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

}  // namespace
}  // namespace velda::frontend::testing
