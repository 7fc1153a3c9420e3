// Faults of the coupled run of the sample works: bad coupling files and output
// files, inputs that would reach nothing, labels the other program does not
// write, a works database with a unit out of range, a second run of one run and
// writes that fail; each refused with its message, the database byte for byte as
// it was and the run's results files untouched.

#include "coupling/coupled_session.h"
#include "frontend/shell/fifo_guard.h"
#include "frontend/shell/file_size_limit.h"
#include "frontend/shell/temp_folder.h"
#include "units/framework/run_lock.h"
#include "run/run_lifecycle.h"
#include "run/save_failure.h"
#include "run/unattended_session.h"
#include "units/framework/save_marker.h"
#include "sample_coupling.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace velda::frontend {
namespace {

using testing::FileSizeLimit;
using testing::kData;
using testing::kPfs;
using testing::ReadFile;
using testing::SampleWorks;
using testing::WriteFile;

// Changes the first occurrence only. A text that is not found fails the test and names what was
// sought, but the unchanged text is still returned, so the caller runs on with the sample as it
// was.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The sample's coupling with a second program, a sewer model, whose output
// data file gives the inflow that an input takes.
std::string WithSewerInput(const std::string& item, const std::string& label = "Q_IN")
{
    // Both programs have to be listed as processes before the sections below can refer to them.
    // The sewer model goes first, ahead of the works that take its values.
    std::string data = Replaced(kData, "      PROCESS = 'VELDA', 'run.pfs'\n   EndSect",
                                "      PROCESS = 'SEWER', 'sewer.run'\n      PROCESS = 'VELDA', 'run.pfs'\n   EndSect");
    data = Replaced(data, "[IMS_EXTRACTION]\n", R"([IMS_EXTRACTION]
   [SEWER_PROCESS_OUTPUT]
      PROCESS = 'SEWER', 'sewer.run'
      TYPE = 1
      OUTPUT_FILE = 'sewer_out.txt'
      [EXTRACTION_LABEL]
         LABEL = ')" + label + R"('
         [DISCHARGE_SEWER]
            LINK = 'P12'
         EndSect
      EndSect
   EndSect
)");
    // The item brings the line that opens its section and the lines within it, but no EndSect;
    // that is added here. The label is the same as in the extraction above, so the two match
    // unless a test changes one of them afterwards.
    return data + R"([IMS_INPUT]
   [VELDA_PROCESS_INPUT]
      PROCESS = 'VELDA', 'run.pfs'
      [INPUT_LABEL]
         LABEL = ')" +
           label + R"('
         )" +
           item + R"(
         EndSect
      EndSect
   EndSect
EndSect
)";
}

const char* kSewerOutput = "SEWER\r\n"
                           "Sewer: run 1\r\n"
                           "                              Q_IN \r\n"
                           "                         DISCHARGE \r\n"
                           "                            [M3/S] \r\n"
                           "2026-01-01 00:00:00               0.1\r\n"
                           "2026-01-01 06:00:00               0.1\r\n";

// An item for WithSewerInput, which adds the closing EndSect.
const char* kDischargeToInfluent = "[DISCHARGE_VELDA]\n            STREAM = 'Influent'";

// One bad start: the two files to run with and a fragment that the message must contain. The
// fields are in the order data, PFS, while SampleWorks takes the PFS text first.
struct Fault {
    const char* what;
    std::string data;  // the coupling data file
    std::string pfs;
    std::string message;
};

TEST(CoupledRunFaults, BadFilesAndInputsAreRefusedBeforeAnythingIsRunOrSaved)
{
    // The cases spoil one thing at a time in a coupling that otherwise runs. The first asks for
    // stage 1e10, far above the largest 16-bit whole number, 32767, so it must be refused and not
    // wrapped round into some other stage.
    const Fault faults[] = {
        {"stage out of range", Replaced(kData, "'COD', 'Effluent', 1", "'COD', 'Effluent', 1e10"), kPfs,
         "coupling.ini, line 20: A whole number from -32768 to 32767 was expected, the line gives \"1E10\"."},
        {"output file is the works database", Replaced(kData, "'effluent.txt'", "'SAMPLE.MDB'"), kPfs,
         "coupling.ini, line 10: The output data file"},
        {"output file is the database by a link", Replaced(kData, "'effluent.txt'", "'link.mdb'"), kPfs,
         "is the works database of the run"},
        {"output file is the profile", Replaced(kData, "'effluent.txt'", "'bsm1_dry_weather.inf'"), kPfs,
         "is a profile or results file of the run (bsm1_dry_weather.inf)"},
        {"output file is a results file", Replaced(kData, "'effluent.txt'", "'00102005.fl5'"), kPfs,
         "is a profile or results file of the run (00102005.fl5)"},
        {"output file is the PFS file", Replaced(kData, "'effluent.txt'", "'run.pfs'"), kPfs,
         "is the PFS project file of the run"},
        {"output file in no folder", Replaced(kData, "'effluent.txt'", "'no/such/folder/out.txt'"), kPfs,
         "is in a folder that does not exist"},
        {"output file is a folder", Replaced(kData, "'effluent.txt'", "'.'"), kPfs, "names a folder"},
        {"input to a stream no input feeds", WithSewerInput("[DISCHARGE_VELDA]\n            STREAM = 'Effluent'"), kPfs,
         "coupling.ini, line 49: The input \"Q_IN\" names \"Effluent\", a stream that no input of the works feeds"},
        {"input to a unit value it does not take",
         WithSewerInput("[CONCENTRATION_VELDA]\n            CONCENTRATION = 'NO_SUCH', 'Biological reactor', 1"), kPfs,
         "names \"Biological reactor\", a unit that takes no value \"NO_SUCH\""},
        {"input to nothing", WithSewerInput("[DISCHARGE_VELDA]\n            STREAM = 'Nowhere'"), kPfs,
         "which is no unit or stream of the works: its values would reach nothing"},
        // Names that nothing gives: written as -999 at every step, left out of the file, or
        // fed nothing.
        {"an output of a value the stream does not give",
         Replaced(kData, "'COD', 'Effluent', 1", "'BOGUS', 'Effluent', 1"), kPfs,
         "coupling.ini, line 20: The output \"COD\" names BOGUS of \"Effluent\", which it does not give: the stream "
         "Effluent gives no value named BOGUS; it gives "},
        {"an output of no unit or stream", Replaced(kData, "'NH3', 'Effluent', 1", "'NH3', 'No such stream', 1"), kPfs,
         "coupling.ini, line 26: The output \"NH\" names \"No such stream\", which is no unit or stream of the works."},
        {"an input whose label no program extracts",
         Replaced(WithSewerInput(kDischargeToInfluent), "LABEL = 'Q_IN'\n         [DISCHARGE_VELDA]",
                  "LABEL = 'Q_UP'\n         [DISCHARGE_VELDA]"),
         kPfs,
         "No program of the coupling extracts the label \"Q_UP\" that the input to \"Influent\" takes, so it would get "
         "no values."},
        {"the other program's output data file is a FIFO",
         Replaced(WithSewerInput(kDischargeToInfluent), "'sewer_out.txt'", "'pipe.txt'"), kPfs,
         "pipe.txt: The output data file of the program that writes \"Q_IN\" is a FIFO (a named pipe), not an "
         "output data file."},
        {"the other program's output data file is a folder",
         Replaced(WithSewerInput(kDischargeToInfluent), "'sewer_out.txt'", "'folder.txt'"), kPfs,
         "folder.txt: The output data file of the program that writes \"Q_IN\" is a folder"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // Each case gets works of its own, so a file left by one cannot cause or hide the refusal
        // of another.
        SampleWorks works(f.pfs, f.data);
        // Good sewer data are there for all the cases, so a case with an input cannot fail merely
        // because this file is missing.
        WriteFile(works.folder / "sewer_out.txt", kSewerOutput);
        // The link, the folder and the FIFO stand there in all the cases but matter only to the
        // one that names them. The link leads to the database under another name, so comparing the
        // names alone would miss that it is the same file.
        std::filesystem::create_symlink(works.folder / "SAMPLE.MDB", works.folder / "link.mdb");
        std::filesystem::create_directory(works.folder / "folder.txt");
        testing::FifoGuard pipe(works.folder / "pipe.txt");
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
        EXPECT_NE(outcome.message.find(f.message), std::string::npos) << outcome.message;
        EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
        // Neither a results file nor the output file may appear: the refusal has to come before
        // the run writes anything.
        EXPECT_FALSE(std::filesystem::exists(works.folder / "00102005.fl5"));
        EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
        // One case names the profile as its output, so the profile is compared with the copy in
        // the program's samples folder.
        EXPECT_EQ(ReadFile(works.folder / "bsm1_dry_weather.inf"),
                  ReadFile(testing::ProgramFolder() / "samples" / "bsm1_dry_weather.inf"));
    }
}

TEST(CoupledRunFaults, ALabelMissingFromTheOtherProgramsFileIsRefusedWithTheFileAndTheLabel)
{
    SampleWorks works(kPfs, WithSewerInput(kDischargeToInfluent));
    WriteFile(works.folder / "sewer_out.txt", Replaced(kSewerOutput, "Q_IN", "Q_UP"));
    const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
    EXPECT_NE(outcome.message.find("sewer_out.txt, line 3: The label line of the output data file has no label "
                                   "\"Q_IN\""),
              std::string::npos)
        << outcome.message;
    EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
}

// Keeps the last line longer than two characters, so a blank end line is passed over, and turns
// its commas into blanks so that stream extraction can split it. Reading ends at the first token
// that is no number. A file that is missing or empty gives an empty list, so callers check the
// size before they index.
std::vector<double> LastLineNumbers(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line, last;
    while (std::getline(in, line))
        if (line.size() > 2)
            last = line;
    for (char& c : last)
        if (c == ',')
            c = ' ';
    std::istringstream tokens(last);
    std::vector<double> values;
    for (double v; tokens >> v;)
        values.push_back(v);
    return values;
}

TEST(CoupledRunFaults, AnInputToTheStreamThatShareTheInfluentUnitsNameFeedsThatStream)
{
    // "Influent" is both the input unit and its outlet stream: the discharge goes to the stream's input.
    SampleWorks works(kPfs, WithSewerInput(kDischargeToInfluent));
    // Both records give 0.1 m3/s, so the flow at the last hour does not depend on how values
    // between two records are found.
    WriteFile(works.folder / "sewer_out.txt", kSewerOutput);
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
    // The influent stream (link 1) carries 0.1 m3/s, not the profile's flow nor nothing.
    const std::vector<double> influent = LastLineNumbers(works.folder / "00102001.fl5");
    ASSERT_GE(influent.size(), 2u);
    // The first number is the hour and the second the flow in m3/h: 0.1 m3/s times 3600 s gives
    // 360.
    EXPECT_NEAR(influent[1], 360.0, 0.01);
}

TEST(CoupledRunFaults, AStageWrittenAsADecimalExponentIsTheWholeNumberItReads)
{
    // .1e1 is 0.1 times 10, which is 1, the stage the sample has. The form of the number is thus
    // no reason to refuse it; 1e10 in the faults above is refused for its range.
    SampleWorks works(kPfs, Replaced(kData, "'COD', 'Effluent', 1", "'COD', 'Effluent', .1e1"));
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    EXPECT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
}

TEST(CoupledRunFaults, ASecondRunOfTheSameRunIsRefusedWhileTheFirstHoldsIt)
{
    SampleWorks works;
    // The lock is taken for run 2 of works 1, the run that the PFS file asks for. It is held by
    // this test process itself, and the coupled run must still be refused, as if another program
    // had it.
    RunLock first;
    std::string why;
    ASSERT_TRUE(first.Acquire(works.folder / "SAMPLE.MDB", 1, 2, why)) << why;
    const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
    EXPECT_NE(outcome.message.find("run.pfs, line 4: Run 2 cannot be prepared: run 2 of works 1 is being run by "
                                   "another program"),
              std::string::npos)
        << outcome.message;
    EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
    // Another run of the works is not held.
    RunLock other;
    // The lock belongs to one run and not to the whole database: run 3 can be locked while run 2
    // is held.
    EXPECT_TRUE(other.Acquire(works.folder / "SAMPLE.MDB", 1, 3, why)) << why;
    // The lock on run 3 is still held when the coupled run is tried again, so its completion also
    // shows that a lock on another run does not stop it.
    first.Release();
    EXPECT_EQ(works.Run(log).state, CouplingOutcome::State::Completed);
}

TEST(CoupledRunFaults, ASaveKilledAfterItsCommitIsCompletedBeforeTheStartOfTheFinishedRunIsRefused)
{
    SampleWorks works;
    std::vector<std::string> log;
    // A complete, committed save comes first; the steps below then turn its files back into the
    // state that an interrupted save leaves.
    ASSERT_EQ(works.Run(log).state, CouplingOutcome::State::Completed);
    const std::filesystem::path database = works.folder / "SAMPLE.MDB";
    // What a kill between the save's commit and its renames leaves: run 2's results files under
    // their temporary names, and the marker with the committed stamp.
    std::map<std::filesystem::path, std::filesystem::path> renames;
    // The contents of the results files by name, kept so that the test can tell that the completed
    // save gives back the same bytes and not just the same names.
    std::map<std::string, std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(works.folder.path())) {
        const std::string name = entry.path().filename().string();
        // Picks names such as 00102005.fl5: eight characters, a dot and three more, 12 in all,
        // beginning with 00102. The database and the coupling's own files do not have this form.
        if (name.size() == 12 && name[8] == '.' && name.rfind("00102", 0) == 0)
            saved[name] = ReadFile(entry.path());
    }
    ASSERT_FALSE(saved.empty());
    for (const auto& [name, bytes] : saved) {
        std::filesystem::path part = works.folder / name;
        // The += joins the suffix to the file name, giving 00102005.fl5.part; the / operator would
        // make it a file within a folder of that name.
        part += ".part";
        std::filesystem::rename(works.folder / name, part);
        renames[works.folder / name] = part;
    }
    std::string stamp;
    {
        // The block closes this connection before the marker is written and the next run opens the
        // database.
        SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
        stamp = SavedStamp(db, 1, 2);
    }
    ASSERT_FALSE(stamp.empty());
    std::string why;
    // The marker carries the stamp read from the database, so the two agree. That agreement is
    // what shows the save as committed, to be completed by the renames rather than dropped.
    ASSERT_TRUE(WriteSaveMarker(database, 1, 2, stamp, renames, why)) << why;

    // The same coupled start again: the finished run is refused, after its save is completed.
    const CouplingOutcome outcome = works.Run(log);
    // Two things are expected of this one start: it fails because the run is finished, and on its
    // way there it completes the earlier save. The marker must then be gone and the files back
    // under their own names.
    EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
    EXPECT_NE(outcome.message.find("finished"), std::string::npos) << outcome.message;
    EXPECT_FALSE(std::filesystem::exists(SaveMarkerOf(database)));
    for (const auto& [name, bytes] : saved) {
        EXPECT_TRUE(ReadFile(works.folder / name) == bytes) << name;
        EXPECT_FALSE(std::filesystem::exists(renames[works.folder / name])) << name;
    }
}

TEST(CoupledRunFaults, AUnitWithItsNumberOfStagesOutOfRangeIsRefusedWithoutAnAbort)
{
    // Values on both sides of the allowed range. 0 is the nearest one below it, since the message
    // gives the range as starting at 1.
    const std::pair<const char*, const char*> cases[] = {
        {"ActivatedSludge", "9999"}, {"ActivatedSludge", "-3"}, {"ActivatedSludge", "0"},
        {"SecondaryTank", "30000"},  {"SecondaryTank", "-1"},
    };
    for (const auto& [table, stages] : cases) {
        SCOPED_TRACE(std::string(table) + " " + stages);
        SampleWorks works;
        {
            // The update has no WHERE and so reaches all the rows of the table. The block closes
            // the connection before the run opens the database.
            SQLite::Database db((works.folder / "SAMPLE.MDB").string(), SQLite::OPEN_READWRITE);
            db.exec(std::string("UPDATE ") + table + " SET NumberOfStages = " + stages);
        }
        // Read after the update, so the comparison is with the database that holds the bad number;
        // the refusal must not correct it either.
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        std::vector<std::string> log;
        const CouplingOutcome outcome = works.Run(log);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed) << outcome.message;
        // The field and its value are looked for in the log and not in the outcome's message, so
        // the lines are joined and searched as one text. The fragment stops before the upper
        // limit, which the test leaves open.
        std::string all;
        for (const std::string& line : log)
            all += line + "\n";
        EXPECT_NE(all.find(std::string(table) + ", unit 1, field NumberOfStages: " + stages + " is outside 1 to "),
                  std::string::npos)
            << all;
        EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
    }
}

// Whichever file fills first (results files, the output data file, the database), the run says so.
bool FullDiskMessage(const std::string& message)
{
    // Either text will do, because which file reaches the limit first depends on their sizes and
    // on the order of the writes.
    return message.find("The disk is full.") != std::string::npos ||
           message.find("could not be written") != std::string::npos;
}

TEST(CoupledRunFaults, WritesThatFailEndTheRunWithItsMessageAndSaveNothing)
{
    // The output data file cannot grow past its first lines: the run ends there.
    {
        SampleWorks works;
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        std::vector<std::string> log;
        // Declared outside the block so that the outcome outlives the limit. The limit ends with
        // the block, before the checks and before the next part sets its own.
        CouplingOutcome outcome;
        {
            FileSizeLimit limit(600);
            outcome = works.Run(log);
        }
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
        EXPECT_TRUE(FullDiskMessage(outcome.message)) << outcome.message;
        EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
        EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
        // The temporary file must go as well: what was written before the limit was reached is not
        // left in the folder.
        EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt.part"));
    }
    // The results files cannot be written in full: the run ends, nothing is saved.
    {
        SampleWorks works;
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        std::vector<std::string> log;
        CouplingOutcome outcome;
        {
            // Ten times the first limit, so files that stopped the run above can now be written
            // further and the failure comes later.
            FileSizeLimit limit(6000);
            outcome = works.Run(log);
        }
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
        EXPECT_TRUE(FullDiskMessage(outcome.message)) << outcome.message;
        EXPECT_FALSE(std::filesystem::exists(works.folder / "00102005.fl5"));
        EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
        EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
    }
}

// A results file that cannot take its name (a folder stands there) leaves the run
// unsaved: the coupled run fails naming the run and the file, and nothing is called saved.
TEST(CoupledRunFaults, AResultsFileThatCannotTakeItsNameLeavesTheRunUnsaved)
{
    SampleWorks works;
    // A file cannot be renamed onto a folder, so the results cannot take this name, although the
    // run itself has nothing to stop it.
    std::filesystem::create_directory(works.folder / "00102005.fl5");
    const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
    EXPECT_NE(outcome.message.find("The coupled run 2 could not be saved"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("00102005.fl5 of this run cannot take its name: it is a folder, not a results file"),
              std::string::npos)
        << outcome.message;
    // The failure must not come with the text of success as well, which a person or a script could
    // take for a saved run.
    EXPECT_EQ(outcome.message.find("has been run and saved"), std::string::npos) << outcome.message;
    EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
    // The folder in the way is neither removed nor filled: it belongs to the user, and no results
    // file may be moved into it.
    EXPECT_TRUE(std::filesystem::is_empty(works.folder / "00102005.fl5"));
    EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
}

// The database alone cannot grow (every other file of the run is smaller than
// it): the run goes to its end and its save fails, saying why and what was kept.
TEST(CoupledRunFaults, ASaveThatCannotGrowTheDatabaseSaysWhyAndWhatWasKept)
{
    SampleWorks works;
    const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
    std::vector<std::string> log;
    CouplingOutcome outcome;
    {
        // The limit is the database's present size: its pages can be rewritten in place, but it
        // cannot grow by a single byte. Smaller files are not touched by it, so the simulation
        // finishes and the save is the first thing to fail.
        FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        outcome = works.Run(log);
    }
    EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
    EXPECT_NE(outcome.message.find("could not be saved: Run definition not saved, no changes to database: the works "
                                   "database " +
                                   (works / "SAMPLE.MDB") + " has reached the largest file size"),
              std::string::npos)
        << outcome.message;
    EXPECT_NE(outcome.message.find(NothingSavedText), std::string::npos) << outcome.message;
    // A save that fails partway has to be rolled back completely, down to the last byte, and its
    // results files removed under both names.
    EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
    EXPECT_FALSE(std::filesystem::exists(works.folder / "00102005.fl5"));
    EXPECT_FALSE(std::filesystem::exists(works.folder / "00102005.fl5.part"));
    // The output data file, complete, is no output of a saved run: it takes no name.
    EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
    EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt.part"));
}

// The program the coupling drives, stopped (SIGSTOP) when its save reaches its marker,
// before or after the commit, as a kill would meet it there.
class StoppedAtTheMarker final : public CoupledRunHost {
public:
    // Keeps a reference, so the inner session has to outlive this host. The flag chooses the call
    // to stop at: false before the commit, true after it.
    StoppedAtTheMarker(CoupledSession& inner, bool committed) : inner_(inner), committed_(committed) {}
    bool SaveRun(std::string& why) override
    {
        // The hook is set just before the save, when the session it belongs to exists. It is
        // called with false and with true, and stops the process at the call that equals the
        // chosen flag. SIGSTOP halts the whole process there, so nothing after that point of the
        // save is carried out.
        inner_.Session()->simulate().saveAtMarker = [this](bool done) {
            if (done == committed_)
                ::raise(SIGSTOP);
        };
        return inner_.SaveRun(why);
    }
    // From here on the calls go straight to the inner session, so the run behaves as it would
    // without this class and differs only in where its save stops.
    bool OpenDatabase(const std::filesystem::path& f, std::string& why) override { return inner_.OpenDatabase(f, why); }
    bool WorksExists(WorksId w) override { return inner_.WorksExists(w); }
    bool OpenWorks(WorksId w, std::string& why) override { return inner_.OpenWorks(w, why); }
    std::string WorksName() const override { return inner_.WorksName(); }
    RunRowState RunRow(RunId r) override { return inner_.RunRow(r); }
    bool DeleteRun(RunId r, std::string& why) override { return inner_.DeleteRun(r, why); }
    bool OpenRun(RunId r, std::string& why) override { return inner_.OpenRun(r, why); }
    bool ColdStart(RunId r, const std::string& n, std::string& why) override { return inner_.ColdStart(r, n, why); }
    bool RepeatRunFrom(RunId s, RunId r, const std::string& n, std::string& why) override
    {
        return inner_.RepeatRunFrom(s, r, n, why);
    }
    bool WarmStartFrom(RunId s, RunId r, const std::string& n, std::string& why) override
    {
        return inner_.WarmStartFrom(s, r, n, why);
    }
    bool WarmStartAt(RunId s, RunId r, const std::string& n, DateTimeSerial t, std::string& why) override
    {
        return inner_.WarmStartAt(s, r, n, t, why);
    }
    CurrentRun& Run() override { return inner_.Run(); }
    void SetCouplingHooks(CouplingHooks h) override { inner_.SetCouplingHooks(std::move(h)); }
    bool Go(std::string& why) override { return inner_.Go(why); }
    void CloseRun() override { inner_.CloseRun(); }
    // Passes on both names and the callback unchanged. The output data file's naming is thus tied
    // to the session's own save, which is what the kill test examines.
    bool NameWhenSaved(const std::filesystem::path& final, const std::filesystem::path& temporary,
                       std::function<void()> named) override
    {
        return inner_.NameWhenSaved(final, temporary, std::move(named));
    }
    const RqmNamedValues& Values() override { return inner_.Values(); }
    void MarkExternallySupplied(const std::vector<std::string>& names) override
    {
        inner_.MarkExternallySupplied(names);
    }
    void ShiftExternalValues() override { inner_.ShiftExternalValues(); }
    bool PersonPresent() const override { return inner_.PersonPresent(); }
    bool AskYesNo(const std::string& t, const std::string& q) override { return inner_.AskYesNo(t, q); }
    void Log(const std::string& text) override { inner_.Log(text); }
    std::vector<std::filesystem::path> RunFiles(RunId r) override { return inner_.RunFiles(r); }
    std::vector<std::filesystem::path> OutputFolders() override { return inner_.OutputFolders(); }
    std::vector<std::pair<std::filesystem::path, std::string>> ProgramFiles() override { return inner_.ProgramFiles(); }
    bool LockRun(RunId r, std::string& why) override { return inner_.LockRun(r, why); }

private:
    CoupledSession& inner_;
    bool committed_;
};

// A kill that meets the save at its marker: before the commit, the output data file
// never takes its name and the next program drops it; after the commit, the next
// program gives it its name with the run's results files.
TEST(CoupledRunFaults, AKillAtTheSavesMarkerLeavesTheOutputDataFileWithTheRunsFate)
{
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "killed after the commit" : "killed before the commit");
        SampleWorks works;
        const std::filesystem::path database = works.folder / "SAMPLE.MDB";
        const pid_t child = ::fork();
        if (child == 0) {
            // The session is made after the fork, so its database connections and locks belong to
            // the child and end with it. The parent opens the database itself only after the kill.
            CoupledSession inner(testing::ProgramFolder(), {std::getenv("VELDA_TEST_ENGINE_DIR")},
                                 [](const std::string&) {});
            StoppedAtTheMarker host(inner, committed);
            RqmCoupling coupling;
            // The run is expected to stop within this call. Exit status 4 is reached only if the
            // call returns, and the parent's check for a stopped child then fails.
            coupling.RunRqmExchange({works / "coupling.ini"}, "'" + (works / "run.pfs") + "'", host);
            ::_exit(4);
        }
        int status = 0;
        // WUNTRACED makes waitpid return when the child is stopped; without it, the parent would
        // wait for an exit that does not come.
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the save did not reach its marker: " << status;
        // This holds on both sides of the commit: the output is complete under its temporary name
        // and has not yet taken its own. SIGKILL then ends the stopped child, and the second wait
        // lets it finish before the recovery begins.
        EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
        EXPECT_TRUE(std::filesystem::exists(works.folder / "effluent.txt.part"));
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        // What the next program that takes up a run of the database does first.
        RecoverInterruptedSave(database);
        // The marker and the temporary file must be gone in both cases. What became of the
        // temporary file is told below: it was dropped if the commit had not happened, and renamed
        // if it had.
        EXPECT_FALSE(std::filesystem::exists(SaveMarkerOf(database)));
        EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt.part"));
        SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
        const int saved = db.execAndGet("SELECT COUNT(*) FROM Run WHERE WorksID = 1 AND ID = 2").getInt();
        // The three checks go together: the run's row, its output data file and its results file
        // are either all there or all absent.
        EXPECT_EQ(saved, committed ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(works.folder / "effluent.txt"), committed);
        EXPECT_EQ(std::filesystem::exists(works.folder / "00102005.fl5"), committed);
        if (committed) {
            const std::string output = ReadFile(works.folder / "effluent.txt");
            // Five header lines and seven hourly records, 0 to 6, make 12 line ends, so the file
            // that got its name is complete.
            EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 5 + 7) << output;  // the header and 0 to 6 h
        }
    }
}

// The record of the output data files beside the database, made a FIFO: read before the
// output takes its name, it held the run in its open for as long as nothing wrote into it.
TEST(CoupledRunFaults, ARecordOfOutputsThatIsAFifoHoldsNoRunInItsOpen)
{
    SampleWorks works;
    ASSERT_EQ(::mkfifo((works.folder / "SAMPLE.MDB.outputs").c_str(), 0600), 0);
    // The run goes into a child because a process blocked in an open cannot end itself; the parent
    // can watch it and kill it.
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<std::string> log;
        ::_exit(works.Run(log).state == CouplingOutcome::State::Completed ? 0 : 3);
    }
    // The limit only keeps a fault from hanging the test.
    int status = 0;
    pid_t done = 0;
    // 1200 tries with 0.1 s between them allow about two minutes. With WNOHANG, waitpid gives 0
    // while the child still runs and its process number once it has ended.
    for (int i = 0; i < 1200 && done == 0; ++i) {
        done = ::waitpid(child, &status, WNOHANG);
        if (done == 0)
            ::usleep(100000);
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    // After a kill, done is still 0, so this check reports the hang. It comes after the child is
    // killed and waited for, so no process is left behind when the assertion leaves the test.
    ASSERT_EQ(done, child) << "the run waited in the open of the FIFO";
    // The FIFO must not make the run fail either: status 0 means that it completed, 3 that it
    // ended in another state.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(std::filesystem::exists(works.folder / "effluent.txt"));
}

// A FIFO would hold the program in its open for as long as nothing writes into it.
TEST(CoupledRunFaults, TheProgramRefusesAFifoNamedAsThePfsFileAtOnceWithStatusOne)
{
    SampleWorks works;
    // The regular PFS file has to go first, so that the FIFO can take its name.
    std::filesystem::remove(works.folder / "run.pfs");
    testing::FifoGuard pipe(works.folder / "run.pfs");
    const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
    // Here a shell is in between: it removes the single quotes, so the program receives
    // FILE=coupling.ini and RUN=run.pfs. The names are relative, hence the change to the works'
    // folder first, which is also where output.txt is written.
    const std::string command = "cd '" + works.folder.path().string() + "' && '" + std::getenv("VELDA_TEST_PROGRAM") +
                                "' FILE='coupling.ini' RUN='run.pfs' > output.txt 2>&1";
    const int status = std::system(command.c_str());
    // The status from std::system is encoded as waitpid gives it, so it is taken apart with the
    // same macros. The program is the last command of the line, so the shell passes on its exit
    // status.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_NE(ReadFile(works.folder / "output.txt")
                  .find("run.pfs: The file is a FIFO (a named pipe), not a PFS project file."),
              std::string::npos)
        << ReadFile(works.folder / "output.txt");
    EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
}

TEST(CoupledRunFaults, TheProgramRefusesAnOutputFileThatIsTheDatabaseWithStatusOne)
{
    // The same refusal as in the table of faults, this time through the started program, to see
    // that the message reaches its output and that the failure becomes exit status 1.
    SampleWorks works(kPfs, Replaced(kData, "'effluent.txt'", "'SAMPLE.MDB'"));
    const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
    const std::string command = "cd '" + works.folder.path().string() + "' && '" + std::getenv("VELDA_TEST_PROGRAM") +
                                "' FILE='coupling.ini' RUN='run.pfs' > output.txt 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_NE(ReadFile(works.folder / "output.txt").find("is the works database of the run"), std::string::npos);
    EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
}

}  // namespace
}  // namespace velda::frontend
