// Warm starts take the span that follows their source, and a run's results
// files go by their full names only.

#include "run/run_lifecycle.h"
#include "run/run_starts.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace velda::frontend::testing {
namespace {

TEST(RunStarts, AWarmStartFollowsItsSource)
{
    CurrentRun source;
    source.ID = 1;
    source.Name = "Dry weather";
    source.StartTime = 46000.5;  // noon
    source.EndTime = 46001.5;    // a day later
    source.InputTimestep = 0.25;
    source.OutputTimestep = 1;
    source.RecomputeTimesteps();
    source.IntervalsDone = 96;
    source.ElapsedHours = 24;
    source.Finished = FlagTrue;

    EXPECT_EQ(WarmStartShiftHours(source), 24.0);
    const CurrentRun warm = WarmStartRun(source, 2, "Warm start from run 1");
    EXPECT_EQ(warm.ID, 2);
    EXPECT_EQ(warm.Name, "Warm start from run 1");
    EXPECT_DOUBLE_EQ(warm.StartTime, 46001.5);
    EXPECT_DOUBLE_EQ(warm.EndTime, 46002.5);
    EXPECT_EQ(warm.NumberOfTimesteps, 96);
    EXPECT_EQ(warm.IntervalsDone, 0);
    EXPECT_EQ(warm.ElapsedHours, 0);
    EXPECT_FALSE(warm.IsFinished());
    EXPECT_EQ(warm.InputTimestep, 0.25);
    const RunSpan proposed = WarmStartDialogSpan(source);
    EXPECT_DOUBLE_EQ(proposed.start, 46001.5);
    EXPECT_DOUBLE_EQ(proposed.end, 46003.5);
}

// The New run dialog's warm starts say what they take of the run they begin from: its end
// states, the operation data moved on or as stored, and the influent profiles read again
// from hour 0, so that neither passes for the stopped run going on.
TEST(RunStarts, TheWarmStartChoicesSayTheyReadTheProfilesFromHourZero)
{
    const std::vector<std::string> notes = StartOptionNotes();
    ASSERT_EQ(notes.size(), 5u);
    for (StartOption start : {StartOption::Cold, StartOption::Repeat})
        EXPECT_TRUE(notes[static_cast<std::size_t>(start)].empty());
    for (StartOption warm : {StartOption::WarmMoved, StartOption::WarmAsStored}) {
        const std::string& note = notes[static_cast<std::size_t>(warm)];
        EXPECT_NE(note.find("begins at the end states of a finished run"), std::string::npos) << note;
        EXPECT_NE(note.find("influent profiles are read again from hour 0, not from where that run ended"),
                  std::string::npos)
            << note;
    }
    EXPECT_NE(notes[static_cast<std::size_t>(StartOption::WarmMoved)].find("moved back by that run's length"),
              std::string::npos);
    EXPECT_NE(notes[static_cast<std::size_t>(StartOption::WarmAsStored)].find("from their first row, as stored"),
              std::string::npos);
}

TEST(RunStarts, ResultsFilesAreDeletedByTheirFullNames)
{
    const std::filesystem::path folder = velda::frontend::testing::MakeTempFolder("velda_run_starts_delete_");
    const char* names[] = {"00A03102.fl5", "00A03102.flw",     "00A03001.SSD",   "00A03001.MLSS",  // run 3's own
                           "00A03999.fl5", "00A03102.fl5.bak", "00A03notes.txt", "00A04102.fl5",  "00B03102.fl5"};
    for (const char* name : names)
        std::ofstream(folder / name) << "x";
    EXPECT_EQ(DeleteRunResultsFiles(folder, 10, 3, {{700, 1}}, {258}), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(std::filesystem::exists(folder / names[i])) << names[i];
    for (int i = 4; i < 9; ++i)
        EXPECT_TRUE(std::filesystem::exists(folder / names[i])) << names[i];
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velda::frontend::testing
