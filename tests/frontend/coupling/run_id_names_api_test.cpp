// Every run an outside program makes, whatever its ID, leaves every results
// file under a name of its own: the step-wise coupling's definition-file way
// and the linkable component each make runs 1, 255, 256, 4096 and 32767 of the
// sample works (from run 1, or run 1 itself), step them and save them. The
// sample's reactor and settler are both unit 1; its six streams are links 1 to 6.

#include "velda_coupling_api.h"
#include "velda_openmi_api.h"

#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace velda::frontend {
namespace {

// Drives the two C interfaces through the same five run IDs and compares the files left on disk
// with names worked out by hand. Each pass starts from a fresh RunFolder, makes and steps the run,
// closes the handle, and then looks at the Run table and the folder. The comparison is between
// whole sets, so a missing file, a misnamed one and a stray one all fail. The program folder and
// the engine's folder come from environment variables, which must be set.
std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

// One input, the flow of Influent, and one output, the ammonia of Effluent, which is why the value
// arrays below have a length of 1. The PFS name here must match the file that the test places
// beside it.
const char* const kDefinition = R"([Plant]
   PFS = 'VELDA', 'run.pfs'
   [INPUT_LABEL]
      LABEL = 'Q_IN'
      [DISCHARGE_VELDA]
         STREAM = 'Influent'
      EndSect
   EndSect
   [EXTRACTION_LABEL]
      LABEL = 'NH_EFF'
      [CONCENTRATION_VELDA]
         CONCENTRATION = 'NH3', 'Effluent', 1
      EndSect
   EndSect
EndSect
)";

// The base run is run 1, also when run 1 itself is being made. The hour from 00:00 to 01:00 at
// intervals of 0.5 h matches the two steps the test takes.
std::string Pfs(int run)
{
    return "[VELDA_SIMULATION_BLOCK]\n  DATABASE_NAME = 'SAMPLE.MDB'\n  WORK_ID = 1\n  RUN_ID = " +
           std::to_string(run) +
           "\n  OLD_RUN = 1\n  START_CODE = 0\n  CLOSE_ACTION = -1\n  RUN_ACTION = -1\n"
           "  START_DATE = # 2026-01-01 00:00 #\n  END_DATE = # 2026-01-01 01:00 #\n"
           "  INPUT_INTERVAL = 0.5\n  OUTPUT_INTERVAL = 0.5\nEndSect\n";
}

// The stem is 001 for the works followed by the run in hexadecimal: 255 is FF and still fits two
// digits, 256 becomes 0100 and 32767 becomes 7FFF. Cut to two digits, 256 and 4096 would both end
// in 00 and share their files.
struct RunNames {
    int run;
    const char* stem;  // works 1 and the run's code
};

// Runs to 255 keep the names stored results carry; later runs take four digits.
const RunNames kRuns[] = {{1, "00101"}, {255, "001FF"}, {256, "0010100"}, {4096, "0011000"}, {32767, "0017FFF"}};

// Gives nine names: three for unit 1 and one for each of the six links. For run 256 the first
// link's file is 0010100001.fl5. The fixed "00" before the link number holds only for single-digit
// links.
std::set<std::string> ExpectedFiles(const std::string& stem)
{
    std::set<std::string> names{stem + "001.ASA", stem + "001.MLSS", stem + "001.SSD"};
    for (int link = 1; link <= 6; ++link)
        names.insert(stem + "00" + std::to_string(link) + ".fl5");
    return names;
}

struct RunFolder {
    testing::TempFolder folder;
    // Must stay declared after folder, since members are initialised in that order and this path
    // is built from it.
    std::filesystem::path database = folder / "SAMPLE.MDB";

    RunFolder()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", database);
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                   folder / "bsm1_dry_weather.inf");
    }
    void Place(const std::string& name, const std::string& text) { testing::WriteFile(folder / name, text); }
    // The files the run left: every one but the database's own and those placed.
    std::set<std::string> RunFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            // Matching SAMPLE.MDB as a prefix also leaves out the side files SQLite may put next
            // to a database, such as its journal. Another file placed by a test has to be added
            // here, or it would count as a result.
            if (name.rfind("SAMPLE.MDB", 0) != 0 && name != "bsm1_dry_weather.inf" && name != "definition.txt" &&
                name != "run.pfs")
                names.insert(name);
        }
        return names;
    }
    // Opens the database afresh and read-only, so it sees what was committed to disk and not what
    // a handle still holds.
    bool Saved(int run) const
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT COUNT(*) FROM Run WHERE WorksID = 1 AND ID = ?");
        q.bind(1, run);
        return q.executeStep() && q.getColumn(0).getInt() == 1;
    }
};

// Comparing names alone would accept a file that was created but never filled.
void ExpectEveryFileNonEmpty(const RunFolder& f, const std::set<std::string>& names)
{
    for (const std::string& name : names)
        EXPECT_GT(std::filesystem::file_size(f.folder / name), 0u) << name;
}

TEST(RunIdNames, TheStepCouplingSavesEveryResultsFileOfEveryRunUnderItsOwnName)
{
    for (const RunNames& r : kRuns) {
        SCOPED_TRACE("run " + std::to_string(r.run));
        // A new folder for each run keeps one run's files from being taken for another's.
        RunFolder f;
        f.Place("definition.txt", kDefinition);
        f.Place("run.pfs", Pfs(r.run));
        velda_coupling* handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
        ASSERT_NE(handle, nullptr);
        int32_t inputs = 0, outputs = 0;
        ASSERT_EQ(velda_initialize(handle, (f.folder / "definition.txt").c_str(), "Plant", &inputs, &outputs), VELDA_OK)
            << velda_last_message(handle);
        const double inflow[1] = {0.2};
        double out[1] = {0};
        // 46023 is the day number of 2026-01-01, the start date written in the PFS file.
        ASSERT_EQ(velda_init_val(handle, 46023, inflow, 1, out, 1), VELDA_OK) << velda_last_message(handle);
        for (int step = 0; step < 2; ++step)
            ASSERT_EQ(velda_time_step(handle, 0.5, inflow, 1, out, 1), VELDA_OK) << velda_last_message(handle);
        // The run is closed before the handle, and both before the checks, which expect the saved
        // run and its files on disk.
        ASSERT_EQ(velda_close_run(handle, 0), VELDA_OK) << velda_last_message(handle);
        velda_close(handle);
        EXPECT_TRUE(f.Saved(r.run));
        const std::set<std::string> expected = ExpectedFiles(r.stem);
        EXPECT_EQ(f.RunFiles(), expected);
        ExpectEveryFileNonEmpty(f, expected);
    }
}

TEST(RunIdNames, TheLinkableComponentSavesEveryResultsFileOfEveryRunUnderItsOwnName)
{
    for (const RunNames& r : kRuns) {
        SCOPED_TRACE("run " + std::to_string(r.run));
        RunFolder f;
        velda_omi* handle = velda_omi_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
        ASSERT_NE(handle, nullptr);
        // Run 1 is made from itself; every other run from run 1, keeping its ID.
        ASSERT_EQ(velda_omi_initialize(handle, f.database.c_str(), 1, r.run, r.run == 1 ? -1 : 1, 0, 1, "By ID"),
                  VELDA_OK)
            << velda_omi_last_message(handle);
        char id[64];
        // The ID is written into the caller's buffer, whose size goes with it; the expected text
        // has underscores where a title would have spaces.
        ASSERT_EQ(velda_omi_model_id(handle, id, sizeof id), VELDA_OK);
        EXPECT_EQ(std::string(id), "Works_1:_Run_" + std::to_string(r.run));
        // A single step is enough here, as the check is on the files' names and on their not being
        // empty. Finish, dispose and close follow in that order before the folder is read.
        ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << velda_omi_last_message(handle);
        ASSERT_EQ(velda_omi_finish(handle), VELDA_OK) << velda_omi_last_message(handle);
        ASSERT_EQ(velda_omi_dispose(handle), VELDA_OK);
        velda_omi_close(handle);
        EXPECT_TRUE(f.Saved(r.run));
        const std::set<std::string> expected = ExpectedFiles(r.stem);
        EXPECT_EQ(f.RunFiles(), expected);
        ExpectEveryFileNonEmpty(f, expected);
    }
}

}  // namespace
}  // namespace velda::frontend
