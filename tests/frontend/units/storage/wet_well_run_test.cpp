// A wet well packed by its module and run through the built engine library:
// it fills until pump 1 starts, pumps down to the stop volume and fills again;
// the pump statuses of its end state follow, and over every interval the water
// in equals the water pumped plus the change in the stored volume.

#include "frontend/run/engine_pass_fixture.h"

#include "units/storage/wet_wells.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

TEST(WetWellRun, TheWellFillsPumpsDownAndItsPumpStatusesFollow)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    w.run.RelativeTolerance = 1e-7f;
    w.run.AbsoluteTolerance = 1e-7f;
    w.run.MinStepLength = 1e-12f;
    auto module = MakeWETWELL(StandInServices());
    WETWELLRecord u;
    u.ID = 1;
    u.Name = "Wet well 1";
    u.Model = 1;
    u.LinkIDs = {1, 2};
    module->SetDefaults(u);
    // Pump 1: 300 m3/h from 100 m3 down to 20 m3; pump 2 is never needed.
    u.operation.rows[0] = {{0, 0}, 300, 100, 20, 0, 1000, 500};
    u.states[StartSlot].Volume = 40;
    module->Units().Append(u);
    WETWELL& well = *module;
    w.registry.Add(std::move(module));
    w.streams.AdoptLinks(Links({Link(1), Link(2)}));
    w.streams.ResetRunData();

    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        record[VELDA_SR_FLOW - 1] = 100;
        record[VELDA_SR_TEMPERATURE - 1] = 14;
        record[VELDA_SR_PH - 1] = 7.2;
        for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 44; ++e)
            record[e - 1] = 10.0 + e;
    }
    const StreamTable& s = w.dll->Streams();
    auto stored = [&well] { return static_cast<double>(well.Units().At(1).states[EndSlot].Volume); };
    std::vector<std::int16_t> statuses;
    double before = 40;
    double pumpedWhileRunning = 0;
    int balanced = 0;
    std::int16_t was = 0;
    for (int k = 0; k < 12; ++k) {
        ASSERT_EQ(w.Step(), 0) << "interval " << k;
        const WetWellState& end = well.Units().At(1).states[EndSlot];
        statuses.push_back(end.StatusPump1);
        // Over an interval in which pump 1 kept its state, water in = water pumped + the change
        // stored; the pump comes on over the 0.8 m3 above its start volume (a hundredth of the
        // 80 m3 between its volumes) before the stop that finds it running, so an interval
        // that ends inside that band has pumped up to that much.
        if (k > 0 && end.StatusPump1 == was) {
            const double pumped = end.StatusPump1 != 0 ? 300.0 : 0.0;
            EXPECT_NEAR(100 * 0.25, pumped * 0.25 + (stored() - before), 0.8) << k;
            ++balanced;
        }
        was = end.StatusPump1;
        EXPECT_EQ(end.StatusPump2, 0);
        if (end.StatusPump1 != 0)
            pumpedWhileRunning = std::max(pumpedWhileRunning, s.Value(2, VELDA_SR_FLOW));
        EXPECT_GE(stored(), 19.0) << k;
        EXPECT_LE(stored(), 101.0) << k;
        before = stored();
    }
    EXPECT_GE(balanced, 4);
    // Filling from 40 m3 at 100 m3/h, pump 1 starts after about 0.6 h, drains at 200 m3/h to 20 m3, and stops.
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), FlagTrue), statuses.end());
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), std::int16_t{0}), statuses.end());
    EXPECT_NEAR(pumpedWhileRunning, 300, 1e-6);
}

}  // namespace
}  // namespace velda::frontend::testing
