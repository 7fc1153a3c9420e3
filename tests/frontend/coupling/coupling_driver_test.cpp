// The coupling driver against a stand-in for the run it drives: a coupled
// run of a few intervals with its input and output data files read back value
// by value, the preparation of the run from its PFS file, the finished run that
// is never deleted unasked, and bad coupling files that end with a message
// naming the file and the line and leave the database as it was.

#include "coupling_fixture.h"
#include "frontend/shell/no_free_descriptor.h"

#include "run/run_table.h"
#include "shell/message_catalogue.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace velda::frontend {
namespace {

using testing::CouplingFolder;
using testing::StandInHost;

std::vector<std::vector<std::string>> DataLines(const std::filesystem::path& file, std::vector<std::string>& header)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::vector<std::vector<std::string>> lines;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (header.size() < 5) {
            header.push_back(line);
            continue;
        }
        std::istringstream tokens(line);
        std::vector<std::string> fields;
        for (std::string t; tokens >> t;)
            fields.push_back(t);
        lines.push_back(fields);
    }
    return lines;
}

TEST(CouplingDriver, CoupledRunTakesInputsByTimeAndWritesItsOutputs)
{
    CouplingFolder files;
    StandInHost host;
    RqmCoupling coupling;
    const CouplingOutcome outcome =
        coupling.RunRqmExchange({files / "coupling.ini"}, "'" + (files / "plant.pfs") + "'", host);
    ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
    EXPECT_TRUE(outcome.closeProgram);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"OpenDatabase", "OpenWorks", "RepeatRunFrom 1", "Go", "SaveRun", "CloseRun"}));
    EXPECT_EQ(host.run.Name, "RQM run  2");
    EXPECT_EQ(host.run.InputTimestep, 0.5);
    EXPECT_EQ(host.run.OutputTimestep, 1.0);
    EXPECT_EQ(host.run.EndHours, 6.0);
    EXPECT_EQ(host.supplied, (std::vector<std::string>{"Influent", "Influent"}));

    // The inflow of each interval, between the sewer model's lines at 0, 2, 4 and 6 h.
    const double q[12] = {0.1, 0.125, 0.15, 0.175, 0.2, 0.175, 0.15, 0.125, 0.1, 0.1, 0.1, 0.1};
    const double nh[12] = {20, 22.5, 25, 27.5, 30, 27.5, 25, 22.5, 20, 20, 20, 20};
    ASSERT_EQ(host.inflowAtIntervals.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(host.inflowAtIntervals[i].Flow, q[i] * 3600, 1e-3) << "interval " << i;
        EXPECT_NEAR(host.inflowAtIntervals[i].Component[8], nh[i], 1e-5) << "interval " << i;
    }

    // The output data file: the header, then one line per hour with the
    // effluent of the interval just ended (the start values at 0 h).
    std::vector<std::string> header;
    const auto lines = DataLines(files / "plant_out.txt", header);
    ASSERT_EQ(header.size(), 5u);
    EXPECT_EQ(header[0], "VELDA");
    EXPECT_EQ(header[1], "Small works: RQM run  2");
    EXPECT_EQ(header[2], std::string(20, ' ') + std::string(10, ' ') + "Q_EFF " + std::string(9, ' ') + "NH_EFF ");
    EXPECT_EQ(header[3], std::string(20, ' ') + "      DISCHARGE         Ammonia ");
    EXPECT_EQ(header[4], std::string(20, ' ') + "         [M3/S]          [MG/L] ");
    ASSERT_EQ(lines.size(), 7u);
    const double qOut[7] = {0.1, 0.125, 0.175, 0.175, 0.125, 0.1, 0.1};
    const double nhOut[7] = {5, 22.5, 27.5, 27.5, 22.5, 20, 20};
    for (int h = 0; h < 7; ++h) {
        ASSERT_EQ(lines[h].size(), 4u);
        EXPECT_EQ(lines[h][0] + " " + lines[h][1], RunDateText(*RunDateFromText("2026-01-01 00:00:00") + h / 24.0));
        EXPECT_NEAR(std::stod(lines[h][2]), qOut[h], 1e-6) << "hour " << h;
        EXPECT_NEAR(std::stod(lines[h][3]), nhOut[h], 1e-5) << "hour " << h;
    }
}

// The stand-in, where the program has as many files open as it may when the output data
// file is to be made: what each results step of the coupling answers is kept.
struct HostWithoutDescriptors : StandInHost {
    std::vector<MessageNumber> answers;
    void SetCouplingHooks(CouplingHooks h) override
    {
        if (h.afterResults)
            h.afterResults = [this, after = h.afterResults](double hours) {
                MessageNumber answer = 0;
                if (answers.empty()) {
                    const testing::NoFreeDescriptor none;
                    answer = after(hours);
                } else {
                    answer = after(hours);
                }
                answers.push_back(answer);
                return answer;
            };
        StandInHost::SetCouplingHooks(std::move(h));
    }
};

// Descriptors are not disk space: an output data file that cannot be made for want of one
// is said so, naming the file, at its first step and at every later one.
TEST(CouplingDriver, AnOutputDataFileWithoutADescriptorIsSaidSoNotADiskFull)
{
    CouplingFolder files;
    HostWithoutDescriptors host;
    RqmCoupling coupling;
    coupling.RunRqmExchange({files / "coupling.ini"}, files / "plant.pfs", host);
    ASSERT_GE(host.answers.size(), 2u);
    EXPECT_EQ(host.answers[0], MessageNumber{32761});
    EXPECT_EQ(host.answers[1], MessageNumber{32761});
    EXPECT_EQ(coupling.LastError(), CouplingErrorText(files / "plant_out.txt", 0, "") +
                                        "The output data file cannot be written: " + (files / "plant_out.txt.part") +
                                        " cannot be made: this program has as many files open as the system lets it "
                                        "(Too many open files).");
    EXPECT_EQ(ComposeMessage(MessageCatalogue::Standard(), 32761).boxText.find("disk"), std::string::npos);
}

TEST(CouplingDriver, InputLinesCloserThanTheStepAreTakenBetweenTheTwoAroundTheClock)
{
    // Lines every 10 minutes, ammonia k² on line k; intervals of 45 minutes.
    std::string sewer = testing::kSewerOutput;
    sewer.erase(sewer.find("2026-01-01 00:00:00"));
    for (int k = 0; k <= 18; ++k) {
        char line[80];
        std::snprintf(line, sizeof line, "2026-01-01 %02d:%02d:00               0.1 %14d\r\n", k / 6, 10 * (k % 6),
                      k * k);
        sewer += line;
    }
    std::string pfs = testing::kPfsFile;
    pfs.replace(pfs.find("INPUT_INTERVAL = 0.5"), 20, "INPUT_INTERVAL = 0.75");
    pfs.replace(pfs.find("OUTPUT_INTERVAL = 1"), 19, "OUTPUT_INTERVAL = 1.5");
    pfs.replace(pfs.find("# 2026-01-01 06:00 #"), 20, "# 2026-01-01 03:00 #");
    CouplingFolder files(testing::kDataFile, pfs, sewer);
    StandInHost host;
    RqmCoupling coupling;
    const CouplingOutcome outcome = coupling.RunRqmExchange({files / "coupling.ini"}, files / "plant.pfs", host);
    ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
    ASSERT_EQ(host.inflowAtIntervals.size(), 4u);
    // 0 h on line 0; 45 min between lines 4 and 5; 90 min on line 9; 135 min between lines 13 and 14.
    const float expected[4] = {0, 16 + 0.5f * 9, 81, 169 + 0.5f * 27};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(host.inflowAtIntervals[i].Component[8], expected[i]) << "interval " << i;
}

// The sewer model's output with the data lines given, after its five header lines.
std::string SewerOutput(const std::string& lines)
{
    std::string sewer = testing::kSewerOutput;
    return sewer.erase(sewer.find("2026-01-01 00:00:00")) + lines;
}

// Data that do not cover the run, and values that the input could not take, refuse the
// run before it is run: the run was saved finished with its end moved to where the data
// ended (a file of headers only gave a finished run of one interval), a flow of -0.25 m3/s
// entered as -900 m3/h, and "0x25" as 0.
TEST(CouplingDriver, InputDataThatDoNotCoverTheRunOrCannotBeTakenRefuseItBeforeItRuns)
{
    struct Case {
        const char* what;
        std::string lines;
        std::string message;
    };
    const Case cases[] = {
        {"data to 2 h of a 6 h run",
         "2026-01-01 00:00:00               0.1             20\r\n"
         "2026-01-01 02:00:00               0.2             30\r\n",
         "sewer_out.txt, line 7: The output data file of the program that writes \"Q_IN\" does not reach the run's end "
         "at 2026-01-01 06:00:00 (6 h): its data end at 2026-01-01 02:00:00."},
        {"headers only", "",
         "sewer_out.txt, line 5: The output data file of the program that writes \"Q_IN\" does not reach the run's end "
         "at 2026-01-01 06:00:00 (6 h): it holds no data line after its five header lines."},
        {"data from 2 h",
         "2026-01-01 02:00:00               0.2             30\r\n"
         "2026-01-01 06:00:00               0.1             20\r\n",
         "sewer_out.txt, line 6: The output data file of the program that writes \"Q_IN\" begins at 2026-01-01 "
         "02:00:00, "
         "after the run's start at 2026-01-01 00:00:00"},
        {"a flow below 0",
         "2026-01-01 00:00:00               0.1             20\r\n"
         "2026-01-01 06:00:00             -0.25             20\r\n",
         "sewer_out.txt, line 7: The value of \"Q_IN\" cannot be taken by the input to \"Influent\" ("},
        {"an ammonia below 0",
         "2026-01-01 00:00:00               0.1             -1\r\n"
         "2026-01-01 06:00:00               0.1             20\r\n",
         "sewer_out.txt, line 6: The value of \"NH_IN\" cannot be taken by the input to \"Influent\""},
        {"a number and letters",
         "2026-01-01 00:00:00               0.1           0x25\r\n"
         "2026-01-01 06:00:00               0.1             20\r\n",
         "sewer_out.txt, line 6: The value of \"NH_IN\" is not a number: \"0x25\"."},
        {"lines out of order",
         "2026-01-01 00:00:00               0.1             20\r\n"
         "2026-01-01 04:00:00               0.1             20\r\n"
         "2026-01-01 02:00:00               0.1             20\r\n"
         "2026-01-01 06:00:00               0.1             20\r\n",
         "sewer_out.txt, line 8: The line's time 2026-01-01 02:00:00 is not after that of line 7 "
         "(2026-01-01 04:00:00)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CouplingFolder files(testing::kDataFile, testing::kPfsFile, SewerOutput(c.lines));
        StandInHost host;
        RqmCoupling coupling;
        const CouplingOutcome outcome = coupling.RunRqmExchange({files / "coupling.ini"}, files / "plant.pfs", host);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        EXPECT_TRUE(host.inputsSet.empty());
        EXPECT_FALSE(host.DatabaseChanged());
        EXPECT_TRUE(std::find(host.calls.begin(), host.calls.end(), "Go") == host.calls.end());
        EXPECT_FALSE(std::filesystem::exists(files.folder / "plant_out.txt"));
    }
    // The range is the input's: a flow of 0.25 m3/s and ammonia of 0 are taken.
    CouplingFolder files(testing::kDataFile, testing::kPfsFile,
                         SewerOutput("2026-01-01 00:00:00              0.25              0\r\n"
                                     "2026-01-01 06:00:00              0.25              0\r\n"));
    StandInHost host;
    RqmCoupling coupling;
    EXPECT_EQ(coupling.RunRqmExchange({files / "coupling.ini"}, files / "plant.pfs", host).state,
              CouplingOutcome::State::Completed);
    ASSERT_FALSE(host.inflowAtIntervals.empty());
    EXPECT_FLOAT_EQ(host.inflowAtIntervals.back().Flow, 900.0f);
}

// The run that a file cut after the reading through before it meets: the file is cut,
// at a line's end, once the run has begun.
class CutWhileRunning final : public StandInHost {
public:
    CutWhileRunning(std::filesystem::path file, std::uintmax_t size) : file_(std::move(file)), size_(size) {}
    bool Go(std::string& why) override
    {
        std::filesystem::resize_file(file_, size_);
        return StandInHost::Go(why);
    }

private:
    std::filesystem::path file_;
    std::uintmax_t size_;
};

// A file that ends while the run reads it ended the run there, saved as finished.
TEST(CouplingDriver, AnInputFileCutWhileTheRunReadsItStopsTheRunUnsaved)
{
    // A line every ten seconds, far more than the reader holds at once; cut after 02:59:50.
    std::string lines;
    for (int s = 0; s <= 6 * 3600; s += 10) {
        char line[80];
        std::snprintf(line, sizeof line, "2026-01-01 %02d:%02d:%02d               0.1             20\r\n", s / 3600,
                      s / 60 % 60, s % 60);
        lines += line;
    }
    const std::string sewer = SewerOutput(lines);
    CouplingFolder files(testing::kDataFile, testing::kPfsFile, sewer);
    CutWhileRunning host(files.folder / "sewer_out.txt", sewer.find("2026-01-01 03:00:00"));
    RqmCoupling coupling;
    const CouplingOutcome outcome = coupling.RunRqmExchange({files / "coupling.ini"}, files / "plant.pfs", host);
    EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
    EXPECT_NE(outcome.message.find("sewer_out.txt, line 1085: The output data file of the program that writes "
                                   "\"Q_IN\" ends before 2026-01-01 03:00:00 (3 h), which the run has reached: its "
                                   "data end at 2026-01-01 02:59:50. The run stops there."),
              std::string::npos)
        << outcome.message;
    EXPECT_NE(outcome.message.find("The run was not saved."), std::string::npos) << outcome.message;
    EXPECT_FALSE(host.DatabaseChanged());
    // The intervals from 0 to 2.5 h were run, up to the one that would need the data past 02:59:50.
    EXPECT_EQ(host.inflowAtIntervals.size(), 5u);
}

TEST(CouplingDriver, FinishedRunIsNeverDeletedUnasked)
{
    CouplingFolder files;
    {
        // Unattended (no person, or a run file that runs and closes by itself): refused and left.
        StandInHost host;
        host.rows[2] = true;
        RqmCoupling coupling;
        const CouplingOutcome outcome = coupling.RunRqmExchange({files / "coupling.ini"}, files / "plant.pfs", host);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
        EXPECT_NE(outcome.message.find("plant.pfs, line 4: Run 2 of works 1 is finished."), std::string::npos)
            << outcome.message;
        EXPECT_EQ(host.log.back(), outcome.message);
        EXPECT_TRUE(host.questions.empty());
        EXPECT_FALSE(host.DatabaseChanged());
        EXPECT_TRUE(host.rows.at(2));
    }
    std::string pfs = testing::kPfsFile;
    pfs.replace(pfs.find("CLOSE_ACTION = -1"), 17, "CLOSE_ACTION = 0");
    CouplingFolder attended(testing::kDataFile, pfs);
    {
        // A person says No: left as it was.
        StandInHost host;
        host.rows[2] = true;
        host.person = true;
        RqmCoupling coupling;
        const CouplingOutcome outcome =
            coupling.RunRqmExchange({attended / "coupling.ini"}, attended / "plant.pfs", host);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_FALSE(host.DatabaseChanged());
    }
    {
        // Yes: deleted and made again from its base run.
        StandInHost host;
        host.rows[2] = true;
        host.person = true;
        host.answer = true;
        RqmCoupling coupling;
        const CouplingOutcome outcome =
            coupling.RunRqmExchange({attended / "coupling.ini"}, attended / "plant.pfs", host);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
        EXPECT_FALSE(outcome.closeProgram);
        EXPECT_EQ(host.calls[2], "DeleteRun 2");
        EXPECT_EQ(host.calls[3], "RepeatRunFrom 1");
    }
    {
        // Yes, but the output data file names a place it may not be written: refused
        // before anyone is asked, and the finished run is kept.
        std::string data = testing::kDataFile;
        data.replace(data.find("'plant_out.txt'"), 15, "'../plant_out.txt'");
        CouplingFolder outside(data, pfs);
        StandInHost host;
        host.rows[2] = true;
        host.person = true;
        host.answer = true;
        RqmCoupling coupling;
        const CouplingOutcome outcome =
            coupling.RunRqmExchange({outside / "coupling.ini"}, outside / "plant.pfs", host);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
        EXPECT_NE(outcome.message.find("The output data file"), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("coupling.ini, line"), std::string::npos) << outcome.message;
        EXPECT_TRUE(host.questions.empty());
        EXPECT_TRUE(std::find(host.calls.begin(), host.calls.end(), "DeleteRun 2") == host.calls.end());
        EXPECT_FALSE(host.DatabaseChanged());
        EXPECT_TRUE(host.rows.at(2));
    }
    // A cold start (no base run) of a finished run's ID asks as well; a finished
    // run that is its own base run is never deleted.
    for (const char* baseRun : {"-1", "2"}) {
        std::string own = testing::kPfsFile;
        own.replace(own.find("OLD_RUN = 1"), 11, std::string("OLD_RUN = ") + baseRun);
        CouplingFolder cold(testing::kDataFile, own);
        StandInHost host;
        host.rows[2] = true;
        RqmCoupling coupling;
        const CouplingOutcome outcome = coupling.RunRqmExchange({cold / "coupling.ini"}, cold / "plant.pfs", host);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed) << baseRun;
        EXPECT_NE(outcome.message.find(baseRun == std::string("2") ? "line 5: Run 2 is finished and is its own base run"
                                                                   : "line 4: Run 2 of works 1 is finished."),
                  std::string::npos)
            << outcome.message;
        EXPECT_FALSE(host.DatabaseChanged());
    }
}

TEST(CouplingDriver, PreparationByStartCode)
{
    struct Case {
        const char* baseRun;
        const char* startCode;
        bool unfinishedRow;
        const char* call;
    };
    const Case cases[] = {
        {"-1", "0", false, "ColdStart"},    {"1", "0", false, "RepeatRunFrom 1"}, {"1", "1", false, "WarmStartFrom 1"},
        {"1", "2", false, "WarmStartAt 1"}, {"1", "1", true, "OpenRun 2"},  // an unfinished run is opened as it is
    };
    for (const Case& c : cases) {
        std::string pfs = testing::kPfsFile;
        pfs.replace(pfs.find("OLD_RUN = 1"), 11, std::string("OLD_RUN = ") + c.baseRun);
        pfs.replace(pfs.find("START_CODE = 0"), 14, std::string("START_CODE = ") + c.startCode);
        // A step above the output step is cut to it.
        pfs.replace(pfs.find("INPUT_INTERVAL = 0.5"), 20, "INPUT_INTERVAL = 2");
        CouplingFolder files(testing::kDataFile, pfs);
        StandInHost host;
        if (c.unfinishedRow)
            host.rows[2] = false;
        RqmCoupling coupling;
        const CouplingOutcome outcome = coupling.RunRqmExchange({files / "coupling.ini"}, files / "plant.pfs", host);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Completed) << c.call << ": " << outcome.message;
        EXPECT_EQ(host.calls[2], c.call);
        EXPECT_EQ(host.run.InputTimestep, 1.0) << c.call;
        EXPECT_EQ(host.run.NumberOfTimesteps, 6) << c.call;
    }
}

TEST(CouplingDriver, BadCouplingFilesEndWithTheirMessageAndChangeNothing)
{
    struct Case {
        const char* name;
        std::string file;         // which file to change
        std::string from, to;     // text replaced ("" from: the file is cut at "to")
        std::string message;      // part of the message
        bool everywhere = false;  // every "from" of the file replaced, not the first alone
    };
    const std::vector<Case> cases = {
        {"missing data file", "coupling.ini", "", "", "missing.ini: The file does not exist."},
        {"run file not in the program table", "coupling.ini", "'plant.pfs'", "'other.pfs'", "No program line for VELDA",
         true},
        {"unknown database", "plant.pfs", "'works.mdb'", "'none.mdb'", "plant.pfs, line 2: The works database"},
        {"unknown works", "plant.pfs", "WORK_ID = 1", "WORK_ID = 7",
         "plant.pfs, line 3: The database has no works with ID 7."},
        {"unknown base run", "plant.pfs", "OLD_RUN = 1", "OLD_RUN = 8",
         "plant.pfs, line 5: The works has no run with ID 8"},
        {"works ID no number", "plant.pfs", "WORK_ID = 1", "WORK_ID = one", "plant.pfs, line 3: A whole number"},
        {"run ID out of range", "plant.pfs", "RUN_ID = 2", "RUN_ID = 40000", "plant.pfs, line 4: A whole number"},
        {"interval with a comma", "plant.pfs", "INPUT_INTERVAL = 0.5", "INPUT_INTERVAL = 0,5",
         "plant.pfs, line 11: A number"},
        {"zero interval", "plant.pfs", "OUTPUT_INTERVAL = 1", "OUTPUT_INTERVAL = 0", "plant.pfs, line 12:"},
        {"date without #", "plant.pfs", "# 2026-01-01 00:00 #", "2026-01-01 00:00", "plant.pfs, line 9: A date"},
        {"no such date", "plant.pfs", "# 2026-01-01 06:00 #", "# 2026-02-30 06:00 #", "plant.pfs, line 10: A date"},
        {"end before start", "plant.pfs", "# 2026-01-01 06:00 #", "# 2025-12-31 06:00 #", "plant.pfs, line 10:"},
        {"truncated PFS file", "plant.pfs", "", "  CLOSE_ACTION = -1", "plant.pfs, line 7: The file ends"},
        {"truncated label block", "coupling.ini", "", "            UNIT = 'Effluent'",
         "coupling.ini, line 34: The file ends"},
        {"name not quoted", "coupling.ini", "UNIT = 'Effluent'", "UNIT = Effluent",
         "coupling.ini, line 34: A text in single quotes"},
        {"stage no number", "coupling.ini", "'effluent', 1", "'effluent', x", "coupling.ini, line 40: A whole number"},
        {"output block of a misspelt program", "coupling.ini", "PROCESS = 'VELDA', 'plant.pfs'\n      TYPE",
         "PROCESS = 'VELDAA', 'plant.pfs'\n      TYPE",
         "coupling.ini, line 28: The output block is read for the program VELDAA with the run file"},
        {"output block of a misspelt run file", "coupling.ini", "'VELDA', 'plant.pfs'\n      TYPE",
         "'VELDA', 'plnat.pfs'\n      TYPE", "coupling.ini, line 28: The output block is read for the program VELDA"},
        {"another program's output block misspelt", "coupling.ini", "PROCESS = 'MOUSE', 'sewer.m11'\n      TYPE",
         "PROCESS = 'MOSUE', 'sewer.m11'\n      TYPE",
         "coupling.ini, line 11: The output block is read for the program MOSUE"},
        {"program line without run file", "coupling.ini", "Process = 'MOUSE', 'sewer.m11'", "Process = 'MOUSE'",
         "coupling.ini, line 4: A program id and a run file"},
        {"no coupling file", "coupling.ini", "", "just text",
         "coupling.ini, line 1: The file holds none of the sections"},
        {"missing input file", "sewer_out.txt", "", "",
         "sewer_out.txt: The output data file of the program that writes"},
        {"input header cut", "sewer_out.txt", "", "MOUSE\r\nSewer\r\n",
         "sewer_out.txt, line 2: The file ends inside its five header lines."},
        {"input value no number", "sewer_out.txt", "0.2             30", "0.2             x3",
         "sewer_out.txt, line 7: The value of \"NH_IN\" is not a number"},
        {"input line cut", "sewer_out.txt", "0.2             30", "0.2",
         "sewer_out.txt, line 7: The line ends before the value of \"NH_IN\""},
        {"input line without date", "sewer_out.txt", "2026-01-01 02:00:00", "02:00",
         "sewer_out.txt, line 7: The line does not begin with a date"},
    };
    for (const Case& c : cases) {
        std::string texts[3] = {testing::kDataFile, testing::kPfsFile, testing::kSewerOutput};
        const int which = c.file == "coupling.ini" ? 0 : c.file == "plant.pfs" ? 1 : 2;
        std::string& text = texts[which];
        if (!c.from.empty()) {
            ASSERT_NE(text.find(c.from), std::string::npos) << c.name;
            for (std::size_t at = text.find(c.from); at != std::string::npos;
                 at = c.everywhere ? text.find(c.from, at + c.to.size()) : std::string::npos)
                text.replace(at, c.from.size(), c.to);
        } else if (!c.to.empty()) {
            const std::size_t at = text.find(c.to);
            text = at == std::string::npos ? c.to : text.substr(0, at + c.to.size());
            if (text.back() != '\n')
                text += "\n";
        }
        CouplingFolder files(texts[0], texts[1], texts[2]);
        if (c.name == std::string("missing input file"))
            std::filesystem::remove(files.folder / "sewer_out.txt");
        StandInHost host;
        const auto rowsBefore = host.rows;
        RqmCoupling coupling;
        const std::string data =
            c.name == std::string("missing data file") ? files / "missing.ini" : files / "coupling.ini";
        const CouplingOutcome outcome = coupling.RunRqmExchange({data}, files / "plant.pfs", host);
        EXPECT_NE(outcome.state, CouplingOutcome::State::Completed) << c.name;
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << c.name << ": " << outcome.message;
        EXPECT_FALSE(host.log.empty()) << c.name;
        EXPECT_FALSE(host.DatabaseChanged()) << c.name;
        EXPECT_EQ(host.rows, rowsBefore) << c.name;
    }
}

TEST(CouplingDriver, SeveralDataFilesMakeOneCoupling)
{
    // The outputs in one file, the programs and inputs in another.
    std::string first = testing::kDataFile;
    std::string second = first;
    first.erase(first.find("[IMS_INPUT]"));
    second.erase(0, second.find("[IMS_INPUT]"));
    CouplingFolder files(first);
    testing::WriteFile(files.folder / "inputs.ini", "[IMS_PROGRAM_EXECUTION]\n  [EXECUTION_BLOCK]\n"
                                                    "    PROCESS = 'MOUSE', 'sewer.m11'\n"
                                                    "    PROCESS = 'VELDA', 'plant.pfs'\n  EndSect\nEndSect\n" +
                                                        second);
    StandInHost host;
    RqmCoupling coupling;
    const CouplingOutcome outcome =
        coupling.RunRqmExchange({files / "coupling.ini", files / "inputs.ini"}, files / "plant.pfs", host);
    ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
    EXPECT_EQ(coupling.Lists().programs.size(), 4u);
    EXPECT_EQ(host.inflowAtIntervals.size(), 12u);
    EXPECT_NEAR(host.inflowAtIntervals[1].Flow, 0.125 * 3600, 1e-3);

    // The outputs alone in the first file, their programs only in the file read after it:
    // an output block is judged against the programs of all the files, and refused, with
    // its file and line, only when none of them is the program it names.
    std::string outputs = first.substr(first.find("[ims_extraction]"));
    for (const char* own : {"'VELDA', 'plant.pfs'", "'VELDAA', 'plant.pfs'"}) {
        SCOPED_TRACE(own);
        std::string text = outputs;
        text.replace(text.find("'VELDA', 'plant.pfs'"), std::strlen("'VELDA', 'plant.pfs'"), own);
        CouplingFolder apart(text);
        testing::WriteFile(apart.folder / "inputs.ini", testing::ReadFile(files.folder / "inputs.ini"));
        StandInHost other;
        RqmCoupling split;
        const CouplingOutcome got =
            split.RunRqmExchange({apart / "coupling.ini", apart / "inputs.ini"}, apart / "plant.pfs", other);
        if (std::string(own).find("VELDAA") == std::string::npos) {
            EXPECT_EQ(got.state, CouplingOutcome::State::Completed) << got.message;
            EXPECT_EQ(other.inflowAtIntervals.size(), 12u);
        } else {
            EXPECT_EQ(got.state, CouplingOutcome::State::Failed);
            EXPECT_NE(got.message.find("coupling.ini, line 20: The output block is read for the program VELDAA"),
                      std::string::npos)
                << got.message;
            EXPECT_NE(got.message.find("VELDA with '" + (apart.folder / "plant.pfs").string() + "'"), std::string::npos)
                << got.message;
            EXPECT_FALSE(other.DatabaseChanged());
        }
    }
}

// The section "Plant" of a definition file exchanged in memory, its last output label
// naming what the text given names.
std::string MemoryDefinition(const std::string& lastOutput)
{
    return R"(// exchanged in memory
[OTHER]
   PFS = 'none.pfs'
EndSect
[Plant]
   PFS = 'VELDA', 'plant.pfs'
   COMMENT = 'ignored'
   [INPUT_LABEL]
      LABEL = 'Q_IN'
      [DISCHARGE_VELDA]
         STREAM = 'Influent'
      EndSect
   EndSect
   [EXTRACTION_LABEL]
      LABEL = 'NH_EFF'
      [CONCENTRATION_VELDA]
         CONCENTRATION = )" +
           lastOutput + R"(
      EndSect
   EndSect
EndSect
)";
}

TEST(CouplingDriver, MemoryCouplingFromADefinitionFile)
{
    CouplingFolder files;
    testing::WriteFile(files.folder / "definition.txt", MemoryDefinition("'AMMONIA', 'Effluent', 1"));
    StandInHost host;
    RqmCoupling coupling;
    std::vector<std::string> inputs{"kept"}, outputs;
    std::string message;
    EXPECT_EQ(coupling.ReadDefinitionFile(files.folder / "missing.txt", "PLANT", inputs, outputs, host, message), -2);
    EXPECT_EQ(coupling.ReadDefinitionFile(files.folder / "definition.txt", "NONE", inputs, outputs, host, message), -3);
    EXPECT_EQ(inputs, std::vector<std::string>{"kept"});
    ASSERT_EQ(coupling.ReadDefinitionFile(files.folder / "definition.txt", "plant", inputs, outputs, host, message), 0)
        << message;
    EXPECT_EQ(inputs, std::vector<std::string>{"Q_IN"});
    EXPECT_EQ(outputs, std::vector<std::string>{"NH_EFF"});
    EXPECT_EQ(coupling.Lists().inputs[0].sRunFile, "MEMORY");
    EXPECT_EQ(host.calls[2], "RepeatRunFrom 1");

    // Each value handed in is set at once and again before every packing.
    coupling.ApplyInputValues({0.05f});
    EXPECT_FLOAT_EQ(host.fed[1].Flow, 180);
    std::string why;
    ASSERT_TRUE(host.Go(why));
    EXPECT_EQ(host.inputsSet.size(), 1u + 12u);
    const std::vector<float> values = coupling.CollectOutputValues();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0);                                          // the stand-in feeds no ammonia
    EXPECT_FALSE(std::filesystem::exists(files.folder / "plant_out.txt"));  // nothing is written to files
}

// An output that names no unit or stream, or a value its stream does not give, would hand the
// program that steps the run the missing value at every step: the run is not prepared, and
// the refusal names the file and the label's line, as the file coupling's does.
TEST(CouplingDriver, MemoryCouplingRefusesAnOutputThatNothingGives)
{
    const struct {
        const char* output;
        const char* says;
    } cases[] = {
        {"'AMMONIA', 'No stream', 1", "names \"No stream\", which is no unit or stream of the works."},
        {"'BOGUS', 'Effluent', 1", "names BOGUS of \"Effluent\", which it does not give: the stream Effluent gives "
                                   "no value named BOGUS; it gives FLOW, DISCHARGE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        CouplingFolder files;
        const std::string text = MemoryDefinition(c.output);
        testing::WriteFile(files.folder / "definition.txt", text);
        StandInHost host;
        RqmCoupling coupling;
        std::vector<std::string> inputs, outputs;
        std::string message;
        EXPECT_EQ(coupling.ReadDefinitionFile(files.folder / "definition.txt", "Plant", inputs, outputs, host, message),
                  -4);
        const auto line =
            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(text.find(c.output)), '\n') + 1;
        EXPECT_NE(message.find((files.folder / "definition.txt").string() + ", line " + std::to_string(line) +
                               ": The output \"NH_EFF\" " + c.says),
                  std::string::npos)
            << message;
        EXPECT_EQ(host.inputsSet.size(), 0u);
    }
}

}  // namespace
}  // namespace velda::frontend
