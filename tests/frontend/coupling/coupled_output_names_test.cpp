// Output data file names that a coupling file from another party could give:
// outside the run's folder, special files and links, the program's own files
// and their temporary names, files the run did not write, header cells that
// would carry more than a label. Each is refused with the coupling file and
// line before anything is run; nothing outside the run's folder is written and
// the database stays byte for byte as it was.

#include "coupling/output_file_check.h"
#include "frontend/shell/temp_folder.h"
#include "sample_coupling.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velda::frontend {
namespace {

using testing::kData;
using testing::kPfs;
using testing::ReadFile;
using testing::SampleWorks;
using testing::TempFolder;
using testing::WriteFile;

// Puts the name between the quotes of the sample coupling's output file entry, as it is and
// without escaping. The line count stays the same, so the message's line number holds for each
// case. If the sample lost that entry, find would give npos and replace would throw
// std::out_of_range rather than let a test run on the default name.
std::string WithOutput(const std::string& name)
{
    std::string data = kData;
    const std::string from = "'effluent.txt'";
    data.replace(data.find(from), from.size(), "'" + name + "'");
    return data;
}

// Uses lstat, so a link to a FIFO answers false and nothing is opened; opening a FIFO that nobody
// writes to would block. A missing file also answers false.
bool IsFifo(const std::filesystem::path& file)
{
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

TEST(CoupledOutputNames, HostileNamesAreRefusedWithTheFileAndLineAndNothingIsWritten)
{
    // Shared by all the cases, unlike the works folder. The relative form "../<folder>/victim.txt"
    // reaches the victim only when the works folder lies in the same parent folder as this one.
    TempFolder outside;
    const std::filesystem::path victim = outside / "victim.txt";
    const std::string relativeVictim = "../" + outside.path().filename().string() + "/victim.txt";
    // The message is a fragment looked for within the outcome's message, so a case can leave out
    // the parts that vary, such as full paths.
    struct Case {
        const char* what;
        std::string name;
        const char* message;
    };
    // Some names need something on disk, made at the start of the loop body; others are refused
    // for the name alone. In the "pipe" case the test makes nothing called pipe: the FIFO stands
    // at pipe.part, where the output would first be written.
    const Case cases[] = {
        {"up and out", relativeVictim, "is outside the folders an output data file may be written to"},
        {"absolute, outside", victim.string(), "is outside the folders an output data file may be written to"},
        {"a folder linked to outside", "away/out.txt", "is outside the folders"},
        {"a FIFO", "fifo", "is a special file (a FIFO, a device or a socket), not a regular file"},
        {"a link to the FIFO", "fifo-link", "is a link"},
        {"a link to a file outside", "victim-link", "is a link"},
        {"a FIFO at the temporary name", "pipe", "its temporary name pipe.part is a special file"},
        {"a second name of a file outside", "hard.txt", "is a file that this run did not write"},
        {"an existing file", "notes.txt", "is a file that this run did not write: it is not replaced"},
        {"the run lock", "SAMPLE.MDB.lock", "is the run lock file of the works database."},
        {"the journal", "SAMPLE.MDB-journal", "is a journal of the works database."},
        {"the save marker", "SAMPLE.MDB.save", "is the save marker of the works database."},
        {"the database by its temporary", "SAMPLE.MDB.save.part", "is the save marker of the works database."},
        {"a results file's temporary", "00102005.fl5.part",
         "is the temporary name of a profile or results file of the run (00102005.fl5)."},
        {"a results file of another run", "00101005.fl5", "has the form of a name that the program gives its own"},
        {"a results file of a run from 256", "0011000001.ASA", "has the form of a name that the program gives its own"},
        {"a lock of another database", "other.mdb.lock", "has the form of a name that the program gives its own"},
        {"the batch file", "velda.bch", "is the batch file of the program."},
        {"a settings file", "velda.ini", "is a settings file of the program."},
        {"the record of outputs", "SAMPLE.MDB.outputs", "is the record of the output data files"},
        {"a look-alike of the run's output", "lookalike.txt", "is a file that this run did not write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New works for each case, so that whatever one case leaves behind cannot decide the next.
        // The victim is written again too, since its folder outlives the loop, and it has to exist
        // before the hard link to it is made.
        SampleWorks works(kPfs, WithOutput(c.name));
        WriteFile(victim, "not the output's");
        WriteFile(works.folder / "notes.txt", "kept");
        // A user's file that begins as this run's output does.
        WriteFile(works.folder / "lookalike.txt", "VELDA\r\nBenchmark plant: RQM run  2\r\nkept\r\n");
        WriteFile(works.folder / "velda.bch", " 1 ,  1 , -1 \r\n");
        WriteFile(works.folder / "velda.ini", "[Velda filing system]\r\n");
        // Nothing reads or writes these FIFOs, so a check that opened one instead of asking for
        // its type would hang here rather than fail.
        ASSERT_EQ(::mkfifo((works.folder / "fifo").c_str(), 0600), 0);
        ASSERT_EQ(::mkfifo((works.folder / "pipe.part").c_str(), 0600), 0);
        std::filesystem::create_symlink(works.folder / "fifo", works.folder / "fifo-link");
        std::filesystem::create_symlink(victim, works.folder / "victim-link");
        // As text, away/out.txt lies below the run's folder. It leaves the folder only once the
        // link is resolved, so comparing path prefixes would not be enough to refuse it.
        std::filesystem::create_directory_symlink(outside.path(), works.folder / "away");
        // A hard link is no link to lstat but a regular file that shares the victim's contents, so
        // a write through hard.txt would change the victim. Creating it needs both temporary
        // folders on one file system.
        std::filesystem::create_hard_link(victim, works.folder / "hard.txt");
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
        EXPECT_NE(outcome.message.find("coupling.ini, line 10: The output data file "), std::string::npos)
            << outcome.message;
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        // The comparison is wrapped in EXPECT_TRUE so that a failure does not print two whole
        // databases, as EXPECT_EQ would.
        EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
        EXPECT_EQ(ReadFile(victim), "not the output's");
        EXPECT_EQ(ReadFile(works.folder / "notes.txt"), "kept");
        EXPECT_EQ(ReadFile(works.folder / "velda.bch"), " 1 ,  1 , -1 \r\n");
        EXPECT_EQ(ReadFile(works.folder / "velda.ini"), "[Velda filing system]\r\n");
        EXPECT_EQ(ReadFile(works.folder / "lookalike.txt"), "VELDA\r\nBenchmark plant: RQM run  2\r\nkept\r\n");
        // A rename onto the FIFO's name would put a regular file there without opening the FIFO,
        // so its type is checked after the run as well.
        EXPECT_TRUE(IsFifo(works.folder / "fifo"));
        EXPECT_TRUE(IsFifo(works.folder / "pipe.part"));
        EXPECT_TRUE(std::filesystem::is_symlink(works.folder / "fifo-link"));
        EXPECT_FALSE(std::filesystem::exists(works.folder / "SAMPLE.MDB.save"));
        EXPECT_FALSE(std::filesystem::exists(works.folder / "00102005.fl5"));
        // Listing the folder also finds files that the victim's contents would not show, such as
        // an out.txt written through the away link or a temporary file left beside the victim.
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(outside.path()))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"victim.txt"});
    }
}

TEST(CoupledOutputNames, HeaderCellsAreSingleWordsOfTheCouplingFile)
{
    // One label for each kind of character: a blank, a carriage return, a double quote and a tab.
    // In the header a blank or tab would split one label into two cells, and a carriage return
    // could pass for the start of another line.
    for (const char* label : {"Q X", "Q\rplanted line", "Q\"X", "Q\tX"}) {
        SCOPED_TRACE(label);
        std::string data = kData;
        data.replace(data.find("LABEL = 'Q'"), 11, std::string("LABEL = '") + label + "'");
        SampleWorks works(kPfs, data);
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
        EXPECT_NE(outcome.message.find("coupling.ini, line 14: The label"), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("holds a blank, a quote or a control character"), std::string::npos)
            << outcome.message;
        EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
        EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
    }
}

TEST(CoupledOutputNames, AFolderBelowTheRunsFolderTakesTheOutputAndOnlyTheRunsOwnOutputIsReplaced)
{
    SampleWorks works(kPfs, WithOutput("out/effluent.txt"));
    // The folder has to be there before the run: an output in a folder that does not exist is
    // refused, not created.
    std::filesystem::create_directory(works.folder / "out");
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
    const std::string written = ReadFile(works.folder / "out" / "effluent.txt");
    ASSERT_EQ(written.rfind("VELDA\r\n", 0), 0u);
    // The first line, "VELDA" with its line end, takes 7 characters, so the search from 7 finds
    // the end of the second line, and the 2 takes in that line end. The header is thus the first
    // two lines, the second of which names the works and the run.
    const std::string ownHeader = written.substr(0, written.find("\r\n", 7) + 2);
    // The writer replaces its own earlier output of the run, nothing else.
    const std::filesystem::path record = OutputRecordOf(works.folder / "SAMPLE.MDB");
    EXPECT_TRUE(ReplaceableOutput(works.folder / "out" / "effluent.txt", ownHeader, record));
    // The same recorded file, asked for under another title line: the record alone does not make
    // it replaceable, the header must match too. A name that is still free, as in the next check,
    // needs neither.
    EXPECT_FALSE(ReplaceableOutput(works.folder / "out" / "effluent.txt", "VELDA\r\nOther: RQM run  2\r\n", record));
    EXPECT_TRUE(ReplaceableOutput(works.folder / "out" / "none.txt", ownHeader, record));
    // The same bytes in a file of the user's are not the run's output: the record tells them apart.
    WriteFile(works.folder / "out" / "copy.txt", written);
    EXPECT_FALSE(ReplaceableOutput(works.folder / "out" / "copy.txt", ownHeader, record));
    // The header and the record still match, but the file now has a second name, second.txt, and
    // that is enough to refuse it.
    std::filesystem::create_hard_link(works.folder / "out" / "effluent.txt", works.folder / "second.txt");
    EXPECT_FALSE(ReplaceableOutput(works.folder / "out" / "effluent.txt", ownHeader, record));
    EXPECT_FALSE(std::filesystem::exists(works.folder / "out" / "effluent.txt.part"));
}

// The program started for a coupled run, its arguments handed over as a shell
// hands them (no shell in between), without a display or on the platform given;
// its exit status (a program that waits a minute is ended by its alarm).
int StartWithoutDisplay(const std::vector<std::string>& arguments, const std::filesystem::path& output,
                        const char* platform = nullptr)
{
    // The environment is changed in the child alone, so the settings of one start do not reach the
    // test process or later starts.
    const pid_t child = ::fork();
    if (child == 0) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ::unsetenv(name);
        // The variable was removed above, so a platform set for the test run itself is not
        // inherited: a null platform really means that none is named.
        if (platform != nullptr)
            ::setenv("QT_QPA_PLATFORM", platform, 1);
        ::alarm(60);
        // The file is first emptied, then opened twice for appending. Both streams have their own
        // position, and without append mode the output of one would overwrite that of the other.
        std::fclose(std::fopen(output.c_str(), "w"));
        std::freopen(output.c_str(), "a", stdout);
        std::freopen(output.c_str(), "a", stderr);
        // The callers assert beforehand that this variable is set. The alarm set above stays in
        // force across execv, so it ends the started program and not just the code up to here.
        const char* program = std::getenv("VELDA_TEST_PROGRAM");
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the list by this null pointer. It returns only when the program
        // could not be started, and then 127 becomes the status.
        argv.push_back(nullptr);
        ::execv(program, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A program ended by a signal gives 128 plus the signal's number, as shells report it. An
    // alarm, signal 14 on Linux, thus gives 142 and cannot be taken for the 0 or 1 that the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(CoupledStartPaths, PathsWithAnApostropheReachTheProgramAsGivenAndNothingAsksWithoutADisplay)
{
    ASSERT_NE(std::getenv("VELDA_TEST_PROGRAM"), nullptr);
    // Both values of RUN_ACTION, each without a display and on the offscreen platform.
    for (const auto& [atOnce, platform] :
         {std::pair<bool, const char*>{true, nullptr}, {false, nullptr}, {true, "offscreen"}, {false, "offscreen"}}) {
        SCOPED_TRACE(atOnce ? "RUN_ACTION -1" : "RUN_ACTION 0");
        SCOPED_TRACE(platform != nullptr ? platform : "no display");
        TempFolder base;
        // The apostrophe and the blank would each break a path that was split or unquoted
        // carelessly. No shell is involved, so the program gets the characters exactly as they
        // stand here.
        const std::filesystem::path folder = base / "O'Brien's works";
        const std::filesystem::path samples = testing::ProgramFolder() / "samples";
        std::filesystem::create_directory(folder);
        std::filesystem::copy_file(samples / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        std::filesystem::copy_file(samples / "bsm1_dry_weather.inf", folder / "bsm1_dry_weather.inf");
        WriteFile(folder / "coupling.ini", kData);
        std::string pfs = kPfs;
        if (!atOnce)
            pfs.replace(pfs.find("RUN_ACTION = -1"), 15, "RUN_ACTION = 0");
        WriteFile(folder / "run.pfs", pfs);
        const std::string before = ReadFile(folder / "SAMPLE.MDB");
        // The child keeps the test's working directory, so both files are given by full path. The
        // output is still expected beside them, in the works' folder.
        const int status =
            StartWithoutDisplay({"FILE=" + (folder / "coupling.ini").string(), "RUN=" + (folder / "run.pfs").string()},
                                base / "out.txt", platform);
        const std::string output = ReadFile(base / "out.txt");
        if (atOnce) {
            EXPECT_EQ(status, 0) << output;
            EXPECT_TRUE(std::filesystem::exists(folder / "effluent.txt")) << output;
            EXPECT_NE(output.find("has been run and saved"), std::string::npos) << output;
        } else {
            // With RUN_ACTION = 0 the run does not start at once, and no window can be shown for a
            // person to start it. The program has to say so and end with 1, leaving the database
            // as it was.
            EXPECT_EQ(status, 1) << output;
            EXPECT_NE(output.find("RUN_ACTION = 0"), std::string::npos) << output;
            EXPECT_TRUE(ReadFile(folder / "SAMPLE.MDB") == before);
        }
    }
}

// The README's form: double quotes hand the single quotes over, and the path
// holds an apostrophe. Then starts that cannot run: each ends at once with its
// message, on no display and on the platforms that show nothing alike.
TEST(CoupledStartPaths, EveryStartFormEndsWithAMessageWhenNoWindowCanBeShown)
{
    ASSERT_NE(std::getenv("VELDA_TEST_PROGRAM"), nullptr);
    TempFolder base;
    const std::filesystem::path folder = base / "o'brien" / "r2";
    const std::filesystem::path samples = testing::ProgramFolder() / "samples";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(samples / "SAMPLE.MDB", folder / "SAMPLE.MDB");
    std::filesystem::copy_file(samples / "bsm1_dry_weather.inf", folder / "bsm1_dry_weather.inf");
    WriteFile(folder / "coupling.ini", kData);
    WriteFile(folder / "run.pfs", kPfs);
    const std::string ini = (folder / "coupling.ini").string(), pfs = (folder / "run.pfs").string();
    {
        // The outer single quotes are part of the argument here and the path holds one more, as in
        // FILE='/tmp/o'brien/r2/coupling.ini'. Ending the name at the second quote would cut it to
        // /tmp/o.
        const int status =
            StartWithoutDisplay({"FILE='" + ini + "'", "RUN='" + pfs + "'"}, base / "out.txt", "minimal");
        const std::string output = ReadFile(base / "out.txt");
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("has been run and saved"), std::string::npos) << output;
        EXPECT_TRUE(std::filesystem::exists(folder / "effluent.txt")) << output;
    }
    struct Case {
        std::vector<std::string> arguments;
        const char* said;  // besides the platform's own line
    };
    const Case cases[] = {
        {{"FILE=" + ini}, "FILE= without RUN="},
        {{"FILE='" + ini + "'"}, "FILE= without RUN="},
        {{"RUN=" + pfs}, "RUN= without FILE="},
        {{"FILE=", "RUN=" + pfs}, "FILE= without a file name"},
        {{"DATABASE=" + (folder / "SAMPLE.MDB").string()}, "Coupled runs that start at once"},
        {{}, "Coupled runs that start at once"},
    };
    // Taken after the run above was saved, so the database already holds that run; the starts
    // below must leave it exactly so.
    const std::string before = ReadFile(folder / "SAMPLE.MDB");
    // The cast gives the list one element type: from a bare nullptr and string literals the type
    // could not be deduced.
    for (const char* platform : {static_cast<const char*>(nullptr), "offscreen", "minimal"}) {
        SCOPED_TRACE(platform != nullptr ? platform : "no display");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments.front());
            const int status = StartWithoutDisplay(c.arguments, base / "out.txt", platform);
            // Each start empties out.txt first, so the text searched belongs to this start alone.
            const std::string output = ReadFile(base / "out.txt");
            EXPECT_EQ(status, 1) << output;
            EXPECT_NE(output.find(c.said), std::string::npos) << output;
            EXPECT_NE(output.find(platform != nullptr ? std::string("the ") + platform + " platform shows no window"
                                                      : std::string("there is no display")),
                      std::string::npos)
                << output;
        }
    }
    EXPECT_TRUE(ReadFile(folder / "SAMPLE.MDB") == before);
}

}  // namespace
}  // namespace velda::frontend
