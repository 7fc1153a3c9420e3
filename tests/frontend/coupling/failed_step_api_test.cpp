// A step of the step-wise coupling that fails is no part of the run, and a
// change of a unit's value between steps is a new start for the integrator: a
// small client against a copy of the sample works (run 1, VODPK Krylov) and the
// built engine.

#include "velda_coupling_api.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

// Stage 5's maximum KLa handed in, stage 1's ammonia and the effluent's ammonia
// back.
struct FailedStepTest : ::testing::Test {
    ~FailedStepTest() override { velda_close(handle); }

    // The sample's run 1 opened afresh from a new copy of its database.
    void OpenRun()
    {
        velda_close(handle);
        std::filesystem::remove(folder / "SAMPLE.MDB");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        if (!std::filesystem::exists(folder / "bsm1_dry_weather.inf"))
            std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                       folder / "bsm1_dry_weather.inf");
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(velda_set_database(handle, (folder / "SAMPLE.MDB").c_str()), VELDA_OK) << Message();
        ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << Message();
        ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << Message();
        const velda_exchange_item inputs[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
        const velda_exchange_item outputs[] = {{"Biological reactor", "AMMONIA", 1, 0}, {"Effluent", "NH3", 1, 0}};
        ASSERT_EQ(velda_set_inputs(handle, inputs, 1), VELDA_OK) << Message();
        ASSERT_EQ(velda_set_outputs(handle, outputs, 2), VELDA_OK) << Message();
    }
    // One quarter hour at the KLa given; the outputs afterwards.
    int32_t Step(double kla, std::vector<double>& out)
    {
        out.assign(2, -1);
        return velda_step(handle, 0.25, &kla, 1, out.data(), 2);
    }
    std::vector<double> Step(double kla)
    {
        std::vector<double> out;
        EXPECT_EQ(Step(kla, out), VELDA_OK) << "KLa " << kla << ": " << Message();
        return out;
    }
    double Elapsed()
    {
        double hours = -1;
        EXPECT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
        return hours;
    }
    double StageFiveKLa()
    {
        const velda_exchange_item stageFive[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
        const velda_exchange_item outputs[] = {{"Biological reactor", "AMMONIA", 1, 0}, {"Effluent", "NH3", 1, 0}};
        EXPECT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK) << Message();
        double kla = -1;
        EXPECT_EQ(velda_get_initial_values(handle, &kla, 1, nullptr, 0), VELDA_OK) << Message();
        EXPECT_EQ(velda_set_outputs(handle, outputs, 2), VELDA_OK) << Message();
        return kla;
    }
    std::string Message() const { return handle != nullptr ? velda_last_message(handle) : "no coupling"; }

    testing::TempFolder folder;
    velda_coupling* handle = nullptr;
};

// The sample's aerated stage switched off for a quarter hour and back on: the
// step that switches it on goes through the first time, as it does when sent
// again.
TEST_F(FailedStepTest, AKLaSwitchedOffAndBackOnGoesThroughTheFirstTime)
{
    OpenRun();
    for (int step = 0; step < 4; ++step)
        Step(3.5);
    for (int transient = 0; transient < 3; ++transient) {
        SCOPED_TRACE(transient);
        Step(0);
        std::vector<double> out;
        ASSERT_EQ(Step(3.5, out), VELDA_OK) << Message();
        EXPECT_GT(out[0], 0);
        Step(3.5);
    }
    EXPECT_EQ(Elapsed(), 1 + 3 * 0.75);
}

// A step that the engine cannot run leaves the run as it was: its clock, its states,
// the engine's own run and the units' values it handed in. The next step is the clean
// run's. The step hands in the largest influent discharge a run takes, whose rates no
// method integrates, with a return flow and a KLa of the units' range.
TEST_F(FailedStepTest, AFailedStepLeavesTheRunAsItWasAndTheNextStepIsTheCleanRunsStep)
{
    constexpr int kSteps = 6, kFailing = 3;
    const velda_exchange_item inputs[] = {
        {"Biological reactor", "KLA_MAX", 5, 0}, {"Final settler", "RAS_FLOW", 1, 0}, {"Influent", "DISCHARGE", 1, 1}};
    double returnFlow = -1;
    auto open = [&] {
        OpenRun();
        ASSERT_EQ(velda_set_inputs(handle, inputs, 3), VELDA_OK) << Message();
        double now[3] = {};
        double outputs[2] = {};
        ASSERT_EQ(velda_get_initial_values(handle, now, 3, outputs, 2), VELDA_OK) << Message();
        returnFlow = now[1];
        ASSERT_GT(returnFlow, 0);
    };
    auto step = [&](const std::vector<double>& values, std::vector<double>& out) {
        out.assign(2, -1);
        return velda_step(handle, 0.25, values.data(), 3, out.data(), 2);
    };
    open();
    std::vector<std::vector<double>> clean(kSteps);
    const std::vector<double> values = {3.5, returnFlow, 0.21};
    for (int k = 0; k < kSteps; ++k)
        ASSERT_EQ(step(values, clean[static_cast<std::size_t>(k)]), VELDA_OK) << k << ": " << Message();

    open();
    std::vector<double> out;
    for (int k = 0; k < kFailing; ++k)
        ASSERT_EQ(step(values, out), VELDA_OK) << k << ": " << Message();
    ASSERT_EQ(step({1000, 1e6, FLT_MAX / 3600}, out), VELDA_RUN_FAILED) << Message();
    const std::string message = Message();
    EXPECT_EQ(Elapsed(), 0.25 * kFailing);
    double now[3] = {};
    double outputs[2] = {};
    ASSERT_EQ(velda_get_initial_values(handle, now, 3, outputs, 2), VELDA_OK) << Message();
    EXPECT_EQ(now[0], 3.5) << "the KLa the failed step handed in is put back";
    EXPECT_EQ(now[1], returnFlow) << "and so is the return flow";
    // The message names the unit, the time the engine reached and what may serve.
    for (const char* said :
         {"HMIN too small for DLL", "The step failed at unit 'Biological reactor'", "The engine stopped at ",
          "The run stays at 0.75 h, as it was before that interval.", "What may serve: "})
        EXPECT_NE(message.find(said), std::string::npos) << said << " in " << message;

    for (int k = kFailing; k < kSteps; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(step(values, out), VELDA_OK) << Message();
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], clean[static_cast<std::size_t>(k)][i], 1e-9) << "output " << i;
    }
}

}  // namespace
}  // namespace velda::frontend
