// What the window's run says when a results file cannot be written: the file and
// why, in one box, as the run without a window says it, never a disk called full
// that is not.

#include "frontend/shell/file_size_limit.h"
#include "frontend/shell/temp_folder.h"
#include "dialogs/scripted_user_interface.h"
#include "run/unattended_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velda::frontend::testing {
namespace {

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

TEST(RunMessages, AResultsFileAtTheFileSizeLimitIsNamedWithTheLimitNotAsAFullDisk)
{
    const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
    ASSERT_FALSE(program.empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
    TempFolder folder;
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", folder / "sample.mdb");
    std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", folder / "bsm1_dry_weather.inf");
    ScriptedUserInterface person;
    UnattendedSession session(folder / "sample.mdb", folder.path(), program, {FromEnvironment("VELDA_TEST_ENGINE_DIR")},
                              nullptr, &person);
    ASSERT_TRUE(session.OpenWorksById(1));
    SIMULATE& sim = session.simulate();
    ASSERT_TRUE(sim.OpenRunById(1, false));
    // A day of quarter-hour results lines: some 70 kB in each stream's file.
    sim.run().EndTime = sim.run().StartTime + 1;
    sim.run().OutputTimestep = 0.25;
    sim.run().RecomputeTimesteps();
    person.boxes.clear();
    {
        FileSizeLimit limit(16384);
        sim.Go();
    }
    EXPECT_FALSE(sim.run().IsFinished());
    ASSERT_EQ(person.boxes.size(), 1u);
    const MessageBoxRequest& box = person.boxes.front();
    EXPECT_EQ(box.text.rfind("DRIVE ERROR\n\nA results file", 0), 0u) << box.text;
    EXPECT_EQ(box.text.find("disk is full"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("A results file of the run could not be written, so the run has stopped."),
              std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find(" of this run could not be written: it has reached the file-size limit of this process "
                            "(ulimit -f: 16384 bytes)."),
              std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("The results file 00101"), std::string::npos) << box.text;
    ASSERT_TRUE(sim.CloseRun(false));
}

}  // namespace
}  // namespace velda::frontend::testing
