// The sample works as a coupled run: the benchmark plant from its database
// through the real engine for six hours, the output data file read back and
// compared value by value with the effluent's stream results file, the run
// saved; bad coupling files that leave the database as it was, byte for byte;
// and the exit status of the program started for the run alone.

#include "coupling/coupled_session.h"
#include "frontend/shell/temp_folder.h"
#include "sample_coupling.h"
#include "dialogs/dialog_item.h"
#include "run/run_table.h"
#include "run/unattended_session.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace velda::frontend {
namespace {

using testing::kPfs;
using testing::ReadFile;
using testing::SampleWorks;
using testing::TempFolder;
using testing::WriteFile;

std::vector<std::vector<double>> NumberLines(const std::filesystem::path& file, char separator, int skip,
                                             int skipTokens)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::vector<std::vector<double>> lines;
    for (int n = 0; std::getline(in, line); ++n) {
        if (n < skip)
            continue;
        for (char& c : line)
            if (c == separator || c == '\r')
                c = ' ';
        std::istringstream tokens(line);
        std::vector<double> values;
        int k = 0;
        for (std::string t; tokens >> t; ++k)
            if (k >= skipTokens)
                values.push_back(std::stod(t));
        lines.push_back(values);
    }
    return lines;
}

TEST(CoupledSampleRun, OutputDataFileAgreesWithTheStreamResultsAndTheRunIsSaved)
{
    SampleWorks works;
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
    EXPECT_TRUE(outcome.closeProgram);

    // The saved run: finished, 24 intervals of 0.25 h, the coupling's name.
    {
        SQLite::Database db((works.folder / "SAMPLE.MDB").string());
        SQLite::Statement row(db, "SELECT Name, Finished, NumberOfTimesteps, StartTime, EndTime FROM Run "
                                  "WHERE WorksID = 1 AND ID = 2");
        ASSERT_TRUE(row.executeStep());
        EXPECT_EQ(row.getColumn(0).getString(), "RQM run  2");
        EXPECT_EQ(row.getColumn(1).getInt(), -1);
        EXPECT_EQ(row.getColumn(2).getInt(), 24);
        EXPECT_EQ(row.getColumn(3).getString(), "2026-01-01 00:00:00");
        EXPECT_EQ(row.getColumn(4).getString(), "2026-01-01 06:00:00");
    }
    // Effluent: link 5 of works 1, run 2. Fields: hours, flow, temperature, pH, determinands 1 to 44.
    const auto stream = NumberLines(works.folder / "00102005.fl5", ',', 0, 0);
    const auto coupled = NumberLines(works.folder / "effluent.txt", ' ', 5, 2);
    ASSERT_EQ(coupled.size(), 7u);  // 0 to 6 h
    ASSERT_GE(stream.size(), 7u);
    const std::string header = ReadFile(works.folder / "effluent.txt");
    EXPECT_NE(header.find("Benchmark plant: RQM run  2\r\n"), std::string::npos);
    for (int h = 0; h <= 6; ++h) {
        const std::vector<double>& s = stream[h];
        ASSERT_EQ(coupled[h].size(), 3u) << "hour " << h;
        EXPECT_EQ(s[0], h);
        const double flow = s[1], cod = s[3 + 2] + s[3 + 3] + s[3 + 4] + s[3 + 5], ammonia = s[3 + 8];
        EXPECT_GT(flow, 100.0);
        EXPECT_NEAR(coupled[h][0], flow / 3600, 1e-6 * flow / 3600) << "hour " << h;
        EXPECT_NEAR(coupled[h][1], cod, 1e-5 * cod) << "hour " << h;
        EXPECT_NEAR(coupled[h][2], ammonia, 1e-5 * ammonia + 1e-6) << "hour " << h;
    }
}

std::string Bytes(const std::filesystem::path& file) { return ReadFile(file); }

TEST(CoupledSampleRun, BadCouplingFilesAndAFinishedRunLeaveTheDatabaseAsItWas)
{
    struct Case {
        std::string from, to, message;
        bool inData = false;  // the replacement is made in the coupling data file, not in run.pfs
    };
    const Case cases[] = {
        // Cut inside the last line: 1 of 1.5, with no EndSect after it.
        {"  OUTPUT_INTERVAL = 1\nEndSect\n", "  OUTPUT_INTERVAL = 1", "run.pfs, line 12: The file ends here"},
        // Cut inside a section's opening line: without the section its items would be dropped.
        {"[IMS_EXTRACTION]", "[IMS_EXTRAC", "coupling.ini, line 6: The line \"[IMS_EXTRAC\" opens no section", true},
        {"WORK_ID = 1", "WORK_ID = 7", "run.pfs, line 3: The database has no works with ID 7."},
        {"OLD_RUN = 1", "OLD_RUN = 8", "run.pfs, line 5: The works has no run with ID 8"},
        {"'SAMPLE.MDB'", "'MISSING.MDB'", "run.pfs, line 2: The works database"},
        {"INPUT_INTERVAL = 0.25", "INPUT_INTERVAL = quarter", "run.pfs, line 11: A number was expected"},
        {"  INPUT_INTERVAL = 0.25\n  OUTPUT_INTERVAL = 1\nEndSect\n", "", "run.pfs, line 10: The file ends"},
        // Each interval named as itself: the run's input step is the shorter of the two.
        {"OUTPUT_INTERVAL = 1", "OUTPUT_INTERVAL = 1e-300",
         "run.pfs, line 12: The output interval OUTPUT_INTERVAL of 1E-300 h is outside the run's output time steps, "
         "0.001 to 8760 h."},
        {"OUTPUT_INTERVAL = 1", "OUTPUT_INTERVAL = 9000",
         "run.pfs, line 12: The output interval OUTPUT_INTERVAL of "
         "9000 h is outside"},
        {"INPUT_INTERVAL = 0.25", "INPUT_INTERVAL = 1e-9",
         "run.pfs, line 11: The input interval INPUT_INTERVAL of 1E-09 h is below the engine's smallest step of one "
         "millisecond"},
        {"INPUT_INTERVAL = 0.25\n  OUTPUT_INTERVAL = 1", "INPUT_INTERVAL = 30\n  OUTPUT_INTERVAL = 30",
         "run.pfs, line 11: The input interval INPUT_INTERVAL of 30 h, the run's input step, is above its longest of "
         "24 h."},
        {"INPUT_INTERVAL = 0.25\n  OUTPUT_INTERVAL = 1", "INPUT_INTERVAL = 100\n  OUTPUT_INTERVAL = 30",
         "run.pfs, line 12: The output interval OUTPUT_INTERVAL of 30 h, the run's input step, is above its longest "
         "of 24 h."},
        // No length: its first interval would be run and saved as the finished run.
        {"# 2026-01-01 06:00 #", "# 2026-01-01 00:00 #",
         "run.pfs, line 10: The run would end where it starts: END_DATE and START_DATE are both 2026-01-01 00:00:00"},
        {"# 2026-01-01 06:00 #", "# 2025-12-31 23:00 #",
         "run.pfs, line 10: The run would end before it starts: END_DATE 2025-12-31 23:00:00 is before START_DATE "
         "2026-01-01 00:00:00."},
        // A sign in a time is no hour or minute of it.
        {"# 2026-01-01 06:00 #", "# 2026-01-01 -1:00 #",
         "run.pfs, line 10: A date \"yyyy-mm-dd hh:nn\" was expected, the line gives \"# 2026-01-01 -1:00 #\"."},
        {"# 2026-01-01 06:00 #", "# 2026-01-01 02:-1 #",
         "run.pfs, line 10: A date \"yyyy-mm-dd hh:nn\" was expected, the line gives \"# 2026-01-01 02:-1 #\"."},
        {"# 2026-01-01 00:00 #", "# 2026-01-01 -5:00 #",
         "run.pfs, line 9: A date \"yyyy-mm-dd hh:nn\" was expected, the line gives \"# 2026-01-01 -5:00 #\"."},
    };
    for (const Case& c : cases) {
        std::string pfs = kPfs;
        std::string data = testing::kData;
        if (c.inData)
            data = data.substr(0, data.find(c.from)) + c.to;
        else
            pfs.replace(pfs.find(c.from), c.from.size(), c.to);
        SampleWorks works(pfs, data);
        const std::string before = Bytes(works.folder / "SAMPLE.MDB");
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed) << c.to;
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        EXPECT_EQ(Bytes(works.folder / "SAMPLE.MDB"), before) << c.to;
        EXPECT_FALSE(std::filesystem::exists(works.folder / "00102005.fl5")) << c.to;
    }

    // Run 2 finished by a first coupled run is not replaced by a second one, which nobody attends.
    SampleWorks works;
    std::vector<std::string> log;
    ASSERT_EQ(works.Run(log).state, CouplingOutcome::State::Completed);
    const std::string before = Bytes(works.folder / "SAMPLE.MDB");
    const std::string results = Bytes(works.folder / "00102005.fl5");
    const CouplingOutcome again = works.Run(log);
    EXPECT_EQ(again.state, CouplingOutcome::State::Failed);
    EXPECT_NE(again.message.find("run.pfs, line 4: Run 2 of works 1 is finished."), std::string::npos) << again.message;
    EXPECT_EQ(Bytes(works.folder / "SAMPLE.MDB"), before);
    EXPECT_EQ(Bytes(works.folder / "00102005.fl5"), results);
}

// An input interval longer than the output interval gives way to it, and the start says
// so with the file and line: 100 h and 1e300 h were replaced by the output's 1 h unsaid.
TEST(CoupledSampleRun, AnInputIntervalLongerThanTheOutputIntervalGivesWayAndSaysSo)
{
    for (const char* interval : {"100", "1e300"}) {
        std::string pfs = kPfs;
        pfs.replace(pfs.find("INPUT_INTERVAL = 0.25"), 21, std::string("INPUT_INTERVAL = ") + interval);
        pfs.replace(pfs.find("2026-01-01 06:00"), 16, "2026-01-01 02:00");
        SampleWorks works(pfs);
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
        std::string said;
        for (const std::string& line : log)
            said += line + "\n";
        EXPECT_NE(said.find("run.pfs, line 11: The input interval INPUT_INTERVAL of " +
                            NumberText(std::stod(interval)) +
                            " h is longer than the output interval OUTPUT_INTERVAL of 1 h: the run's input step is "
                            "1 h."),
                  std::string::npos)
            << said;
        SQLite::Database db((works.folder / "SAMPLE.MDB").string());
        SQLite::Statement row(db, "SELECT InputTimestep, NumberOfTimesteps FROM Run WHERE WorksID = 1 AND ID = 2");
        ASSERT_TRUE(row.executeStep());
        EXPECT_EQ(row.getColumn(0).getDouble(), 1.0);
        EXPECT_EQ(row.getColumn(1).getInt(), 2);
    }
}

// A step of 0.1 h is kept as written: ten of them stamp exactly 1 h, in the results
// files and the run row, not 1.00000001490116 as a single step of 0.1 would.
TEST(CoupledSampleRun, TenStepsOfATenthOfAnHourStampExactlyOneHour)
{
    std::string pfs = kPfs;
    pfs.replace(pfs.find("INPUT_INTERVAL = 0.25"), 21, "INPUT_INTERVAL = 0.1");
    pfs.replace(pfs.find("2026-01-01 06:00"), 16, "2026-01-01 01:00");
    SampleWorks works(pfs);
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
    {
        SQLite::Database db((works.folder / "SAMPLE.MDB").string());
        SQLite::Statement row(db, "SELECT InputTimestep, NumberOfTimesteps FROM Run WHERE WorksID = 1 AND ID = 2");
        ASSERT_TRUE(row.executeStep());
        EXPECT_EQ(row.getColumn(0).getDouble(), 0.1);
        EXPECT_EQ(row.getColumn(1).getInt(), 10);
    }
    std::istringstream lines(ReadFile(works.folder / "00102005.fl5"));
    std::vector<std::string> stamps;
    for (std::string line; std::getline(lines, line);) {
        std::string stamp = line.substr(0, line.find(','));
        stamp.erase(0, stamp.find_first_not_of(' '));
        stamps.push_back(stamp.substr(0, stamp.find_last_not_of(' ') + 1));
    }
    EXPECT_EQ(stamps, (std::vector<std::string>{"0", "1"}));
}

// A run whose end is no whole hour after its start runs to that end: on a step that
// divides it, and on one that does not (the last interval cut to the end, the run's own
// step kept for its record), and its stored end is the end it was given.
TEST(CoupledSampleRun, AnEndOffTheWholeHourIsReachedAndKept)
{
    struct Case {
        const char* step;
        const char* output;
        double storedStep;
        int intervals;
    };
    for (const Case& c : {Case{"0.25", "0.25", 0.25, 11}, Case{"1", "1", 1, 3}}) {
        std::string pfs = kPfs;
        pfs.replace(pfs.find("INPUT_INTERVAL = 0.25"), 21, std::string("INPUT_INTERVAL = ") + c.step);
        pfs.replace(pfs.find("OUTPUT_INTERVAL = 1"), 19, std::string("OUTPUT_INTERVAL = ") + c.output);
        pfs.replace(pfs.find("2026-01-01 06:00"), 16, "2026-01-01 02:45");
        SampleWorks works(pfs);
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << c.step << ": " << outcome.message;
        {
            SQLite::Database db((works.folder / "SAMPLE.MDB").string());
            SQLite::Statement row(db, "SELECT Finished, EndTime, InputTimestep, NumberOfTimesteps FROM Run WHERE "
                                      "WorksID = 1 AND ID = 2");
            ASSERT_TRUE(row.executeStep());
            EXPECT_EQ(row.getColumn(0).getInt(), -1) << c.step;
            EXPECT_EQ(row.getColumn(1).getString(), "2026-01-01 02:45:00") << c.step;
            EXPECT_EQ(row.getColumn(2).getDouble(), c.storedStep) << c.step;
            EXPECT_EQ(row.getColumn(3).getInt(), c.intervals) << c.step;
        }
        // The effluent's results end on a row at 2.75 h, a results time or not.
        const std::vector<std::vector<double>> rows = NumberLines(works.folder / "00102005.fl5", ',', 0, 0);
        ASSERT_FALSE(rows.empty()) << c.step;
        ASSERT_FALSE(rows.back().empty()) << c.step;
        EXPECT_EQ(rows.back().front(), 2.75) << c.step;
    }
}

int RunProgram(const std::string& arguments, const std::filesystem::path& folder)
{
    const std::string command = "cd '" + folder.string() + "' && '" + std::getenv("VELDA_TEST_PROGRAM") + "' " +
                                arguments + " > output.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CoupledSampleRun, TheProgramStartedForTheRunExitsWithItsOutcome)
{
    SampleWorks works;
    // Two files as a shell passes FILE='coupling.ini', 'more.ini': the second adds nothing.
    WriteFile(works.folder / "more.ini", "[IMS_INPUT]\nEndSect\n");
    EXPECT_EQ(RunProgram("FILE=\"coupling.ini\", 'more.ini' RUN='run.pfs'", works.folder.path()), 0)
        << ReadFile(works.folder / "output.txt");
    EXPECT_TRUE(std::filesystem::exists(works.folder / "00102005.fl5"));
    EXPECT_TRUE(std::filesystem::exists(works.folder / "effluent.txt"));
    EXPECT_NE(ReadFile(works.folder / "output.txt").find("has been run and saved"), std::string::npos);

    // Again: the finished run is refused, with the message and status 1.
    EXPECT_EQ(RunProgram("FILE='coupling.ini' RUN='run.pfs'", works.folder.path()), 1);
    EXPECT_NE(ReadFile(works.folder / "output.txt").find("is finished"), std::string::npos);
    // A file that is not there, and a run file that no program line names.
    EXPECT_EQ(RunProgram("FILE='none.ini' RUN='run.pfs'", works.folder.path()), 1);
    EXPECT_NE(ReadFile(works.folder / "output.txt").find("none.ini: The file does not exist."), std::string::npos);
    EXPECT_EQ(RunProgram("FILE='coupling.ini' RUN='other.pfs'", works.folder.path()), 1);
}

// Under a file-size limit the program is not ended by the signal that a write past the limit
// raises: at every limit it either runs and saves the run, or says which file could not be
// written and why and leaves the database as it was. The limit is the program's alone: its
// output goes through a pipe to a writer outside it.
TEST(CoupledSampleRun, UnderAFileSizeLimitTheProgramSaysWhichFileCouldNotBeWritten)
{
    int saved = 0;
    for (const int blocks : {1, 8, 64, 256, 1024, 2048, 4096, 16384, 65536}) {
        SCOPED_TRACE("ulimit -f " + std::to_string(blocks));
        SampleWorks works;
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        const std::string command =
            "cd '" + works.folder.path().string() + "' && (ulimit -f " + std::to_string(blocks) +
            " && VELDA_INI=none.ini XDG_DATA_HOME=. '" + std::getenv("VELDA_TEST_PROGRAM") +
            "' FILE='coupling.ini' RUN='run.pfs'; echo \"exit status $?\") 2>&1 | cat > output.txt";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string output = ReadFile(works.folder / "output.txt");
        if (output.find("exit status 0\n") != std::string::npos) {
            EXPECT_NE(output.find("has been run and saved"), std::string::npos) << output;
            ++saved;
            continue;
        }
        ASSERT_NE(output.find("exit status 1\n"), std::string::npos) << output;
        EXPECT_TRUE(output.find("could not be written") != std::string::npos ||
                    output.find("has reached the largest file size this program may write") != std::string::npos)
            << output;
        EXPECT_NE(output.find("the file-size limit of this process (ulimit -f: "), std::string::npos) << output;
        // A save cut short by the limit may leave its journal, which the next opening of the
        // database rolls back (under the limit the program could not): then it is as it was.
        {
            SQLite::Database(works / "SAMPLE.MDB", SQLite::OPEN_READWRITE).exec("SELECT COUNT(*) FROM Run");
        }
        EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
    }
    EXPECT_GT(saved, 0);  // the largest limit lets the run through
}

TEST(CoupledSessionSwitches, HiddenAndDebugHoldForEveryDatabaseOpenedLater)
{
    SampleWorks works;
    std::vector<std::string> printed;
    CoupledSession host(testing::ProgramFolder(), {std::getenv("VELDA_TEST_ENGINE_DIR")},
                        [&printed](const std::string& line) { printed.push_back(line); });
    host.SetSwitches(true, true);
    std::string why;
    ASSERT_TRUE(host.OpenDatabase(works.folder / "SAMPLE.MDB", why)) << why;
    ShellContext& shell = host.Session()->shell();
    EXPECT_TRUE(shell.state.runHidden);
    EXPECT_TRUE(shell.state.debugMode);
    // Hidden: no line reaches the diagnostics list, so none is printed.
    const std::size_t before = printed.size();
    shell.diagnostics.WriteMessage("a diagnostics line");
    EXPECT_EQ(printed.size(), before);
    host.SetSwitches(false, false);
    EXPECT_FALSE(shell.state.debugMode);
    shell.diagnostics.WriteMessage("a diagnostics line");
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), "a diagnostics line");
}

}  // namespace
}  // namespace velda::frontend
