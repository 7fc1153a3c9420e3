// What a client hands in through the step-wise coupling's C library lands
// where its item says, and a call that is refused leaves the run where it was:
// a small client against a copy of the sample works and the built engine. The
// sample's reactor runs its five stages at fixed KLa 0, 0, 10, 10 and 3.5 per
// hour.

#include "velda_coupling_api.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

struct ClientInputsTest : ::testing::Test {
    ClientInputsTest()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                   folder / "bsm1_dry_weather.inf");
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    }
    ~ClientInputsTest() override { velda_close(handle); }

    // The sample's run 1 open.
    void OpenRun()
    {
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(velda_set_database(handle, (folder / "SAMPLE.MDB").c_str()), VELDA_OK)
            << velda_last_message(handle);
        ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
    }
    // The reactor's maximum KLa of stages 1 and 5 as they are now; the inputs
    // are the two stages' afterwards, and there are no outputs.
    std::pair<double, double> StageOneAndFiveKLa()
    {
        const velda_exchange_item both[] = {{"Biological reactor", "KLA_MAX", 1, 0},
                                            {"Biological reactor", "KLA_MAX", 5, 0}};
        EXPECT_EQ(velda_set_inputs(handle, both, 2), VELDA_OK) << velda_last_message(handle);
        EXPECT_EQ(velda_set_outputs(handle, nullptr, 0), VELDA_OK) << velda_last_message(handle);
        double kla[2] = {-1, -1};
        EXPECT_EQ(velda_get_initial_values(handle, kla, 2, nullptr, 0), VELDA_OK) << velda_last_message(handle);
        return {kla[0], kla[1]};
    }
    double Elapsed()
    {
        double hours = -1;
        EXPECT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
        return hours;
    }

    testing::TempFolder folder;
    velda_coupling* handle = nullptr;
};

TEST_F(ClientInputsTest, TheNumberFormSetsAnInputAtTheStageItsItemNames)
{
    OpenRun();
    const velda_exchange_item stageFive[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
    ASSERT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK) << velda_last_message(handle);
    const double kla[1] = {6.25};
    ASSERT_EQ(velda_step(handle, 0.25, kla, 1, nullptr, 0), VELDA_OK) << velda_last_message(handle);
    // Stage 5 takes the value; the anoxic stage 1 keeps its KLa of 0.
    EXPECT_EQ(StageOneAndFiveKLa(), std::make_pair(0.0, 6.25));

    // The text form lands at the same stage.
    ASSERT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK);
    const char* text[] = {"4.5"};
    ASSERT_EQ(velda_step_text(handle, 0.25, text, 1, nullptr, 0, 0), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(StageOneAndFiveKLa(), std::make_pair(0.0, 4.5));
}

TEST_F(ClientInputsTest, BuffersTooSmallForTheTextsAreRefusedBeforeTheStep)
{
    OpenRun();
    const velda_exchange_item stageFive[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
    const velda_exchange_item ammonia[] = {{"Effluent", "AMMONIA", 1, 0}};
    ASSERT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK);
    ASSERT_EQ(velda_set_outputs(handle, ammonia, 1), VELDA_OK) << velda_last_message(handle);
    const char* text[] = {"6.25"};
    char small[4] = "abc";
    char* cut[] = {small};
    EXPECT_EQ(velda_step_text(handle, 0.25, text, 1, cut, 1, sizeof small), VELDA_BUFFER_TOO_SMALL);
    EXPECT_NE(std::string(velda_last_message(handle)).find("not advanced"), std::string::npos)
        << velda_last_message(handle);
    // Nothing was set or run, and nothing written back.
    EXPECT_EQ(Elapsed(), 0);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(StageOneAndFiveKLa(), std::make_pair(0.0, 3.5));

    // The same call with buffers that hold the texts steps once.
    ASSERT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK);
    ASSERT_EQ(velda_set_outputs(handle, ammonia, 1), VELDA_OK);
    char whole[VELDA_OUTPUT_TEXT_SIZE];
    char* texts[] = {whole};
    ASSERT_EQ(velda_step_text(handle, 0.25, text, 1, texts, 1, sizeof whole), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(Elapsed(), 0.25);
    EXPECT_GT(std::strtod(whole, nullptr), 0);
    EXPECT_EQ(StageOneAndFiveKLa().second, 6.25);
}

}  // namespace
}  // namespace velda::frontend
