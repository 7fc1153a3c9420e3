// The sample works as the program folder ships it is whole: every influent profile
// its runs name lies beside it, and its finished run's results files are there, so
// that a copy of the folder copies with its results.

#include "missing_results.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::dbcopy {
namespace {

TEST(SampleWorks, ItsRunsProfilesAndTheFinishedRunsResultsFilesLieBesideIt)
{
    const std::filesystem::path samples = std::filesystem::path(std::getenv("VELDA_TEST_PROGRAM_FOLDER")) / "samples";
    SQLite::Database db((samples / "SAMPLE.MDB").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(AllRunsWithMissingResults(db, samples), std::vector<std::string>{});
    SQLite::Statement finished(db, "SELECT COUNT(*) FROM Run WHERE Finished <> 0");
    ASSERT_TRUE(finished.executeStep());
    EXPECT_GT(finished.getColumn(0).getInt(), 0) << "the sample holds a finished run to check";
    SQLite::Statement profiles(db, "SELECT DISTINCT Filename FROM InfluentRun WHERE Filename <> ''");
    int named = 0;
    while (profiles.executeStep()) {
        const std::string name = profiles.getColumn(0).getString();
        EXPECT_TRUE(std::filesystem::is_regular_file(samples / name)) << name;
        ++named;
    }
    EXPECT_EQ(named, 2);  // the dry weather and the constant influent
}

}  // namespace
}  // namespace velda::dbcopy
