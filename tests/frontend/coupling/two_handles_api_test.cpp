// Two clients in one process, each with its own handle on its own copy of the
// sample works: a run's numbers must not depend on what the other handle's run
// did between its steps. Nothing the engine or the front end keeps for a run
// may be shared between the two.

#include "velda_coupling_api.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

constexpr int kSteps = 12;  // three hours in quarter hours
constexpr double kStepHours = 0.25;
const velda_exchange_item kInputs[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
const velda_exchange_item kOutputs[] = {
    {"Effluent", "COD", 1, 0}, {"Effluent", "NH3", 1, 0}, {"Mixed liquor", "NH3", 1, 0}, {"Effluent", "FLOW", 1, 0}};
constexpr int kOutputCount = static_cast<int>(sizeof kOutputs / sizeof kOutputs[0]);

// One client's run of the sample: its own folder with its own database.
struct Client {
    testing::TempFolder folder;
    velda_coupling* handle = nullptr;
    std::vector<std::vector<double>> rows;  // the outputs after each step

    Client()
    {
        for (const char* file : {"SAMPLE.MDB", "bsm1_dry_weather.inf"})
            std::filesystem::copy_file(ProgramFolder() / "samples" / file, folder / file);
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    }
    ~Client()
    {
        if (handle != nullptr)
            velda_close_run(handle, -100);
        velda_close(handle);
    }
    void Open()
    {
        ASSERT_NE(handle, nullptr);
        const std::filesystem::path database = folder / "SAMPLE.MDB";
        ASSERT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_inputs(handle, kInputs, 1), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_outputs(handle, kOutputs, kOutputCount), VELDA_OK) << velda_last_message(handle);
    }
    // The first step hands in the run's own KLa, so that the two runs' states
    // differ; the later ones leave it (-999), so that the engine goes on with the
    // integration it holds, which is where another run's would show.
    void Step(int k, double kla0)
    {
        const double kla[1] = {k == 0 ? kla0 : -999};
        std::vector<double> out(kOutputCount);
        ASSERT_EQ(velda_step(handle, kStepHours, kla, 1, out.data(), kOutputCount), VELDA_OK)
            << velda_last_message(handle);
        rows.push_back(out);
    }
};

TEST(TwoHandlesApiTest, InterleavedRunsGiveTheNumbersEachGivesAlone)
{
    // The two runs alone, one after the other, in this process.
    Client aloneSame, aloneOther;
    ASSERT_NO_FATAL_FAILURE(aloneSame.Open());
    for (int k = 0; k < kSteps; ++k)
        ASSERT_NO_FATAL_FAILURE(aloneSame.Step(k, 120));
    ASSERT_NO_FATAL_FAILURE(aloneOther.Open());
    for (int k = 0; k < kSteps; ++k)
        ASSERT_NO_FATAL_FAILURE(aloneOther.Step(k, 160));

    // The same two runs with their steps taken turn about.
    Client first, second;
    ASSERT_NO_FATAL_FAILURE(first.Open());
    ASSERT_NO_FATAL_FAILURE(second.Open());
    for (int k = 0; k < kSteps; ++k) {
        ASSERT_NO_FATAL_FAILURE(first.Step(k, 120));
        ASSERT_NO_FATAL_FAILURE(second.Step(k, 160));
    }
    for (int k = 0; k < kSteps; ++k)
        for (int i = 0; i < kOutputCount; ++i) {
            // Bit for bit: the same run gives the same numbers.
            EXPECT_EQ(first.rows[k][i], aloneSame.rows[k][i]) << "step " << k + 1 << ", output " << i;
            EXPECT_EQ(second.rows[k][i], aloneOther.rows[k][i]) << "step " << k + 1 << ", output " << i;
        }
    // The runs were told apart: the other KLa moved the mixed liquor's ammonia.
    EXPECT_NE(aloneSame.rows.back()[2], aloneOther.rows.back()[2]);
}

}  // namespace
}  // namespace velda::frontend
