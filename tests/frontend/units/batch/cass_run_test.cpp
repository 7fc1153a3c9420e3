// A cyclic activated-sludge tank packed by its module and run through the built
// engine library, as a run's intervals call it.

#include "frontend/run/engine_pass_fixture.h"

#include "units/batch/batch.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

// A tank of 3000 m3 on 600 m2 on its dialogs' defaults (one mixed stage and two of
// eight layers; a 7 h cycle taking its inflow from 1 h to 2 h, decant and waste flows
// 0), empty at the start, on 768.6 m3/h. It takes a cycle's 768.6 m3 four times, is
// full at 22.9 h and overflows while it takes the inflow after; it bypasses the inflow
// for the rest of every cycle. At every results row the water balances over the
// quarter-hour the row closes, in = decant or overflow + waste + bypass + the rise of
// the stored volume, but for the quarter-hour in which the tank comes to its maximum,
// and the volume never passes the maximum by more than a microsecond of the flow.
class CassOnItsDefaults : public ::testing::TestWithParam<int> {};

TEST_P(CassOnItsDefaults, BalancesItsWaterAtEveryResultsRowAndStaysWithinItsMaximum)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    w.run.IntegrationMethod = static_cast<std::int16_t>(GetParam());
    w.run.RelativeTolerance = 1e-3f;
    w.run.AbsoluteTolerance = 1e-2f;
    auto tanks = std::make_unique<CASS>(StandInServices());
    CASSRecord u;
    u.ID = 1;
    u.Name = "CASS 1";
    u.Model = 1;
    u.NumberOfStages = 3;
    u.NumberOfMStages = 1;
    u.NumberOfVStages = 8;
    u.Waste = 3;
    u.MaxVolume = 3000;
    u.Area = 600;
    u.LinkIDs = {1, 2, 3, 4};
    tanks->SetDefaults(u);
    tanks->Units().Append(u);
    ASSERT_EQ(tanks->CheckConnections(), 0);
    CASS& tank = *tanks;
    w.registry.Add(std::move(tanks));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4)}));
    w.streams.ResetRunData();
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        record[VELDA_SR_FLOW - 1] = 768.6;
        record[VELDA_SR_TEMPERATURE - 1] = 14;
        record[VELDA_SR_PH - 1] = 7;
        record[VELDA_SR_SOL_BOD - 1] = 150;
        record[VELDA_SR_PART_BOD - 1] = 200;
        record[VELDA_SR_VOL_S - 1] = 150;
        record[VELDA_SR_NON_VOL_S - 1] = 30;
        record[VELDA_SR_SOL_NH3 - 1] = 30;
        record[VELDA_SR_SOL_O2 - 1] = 2;
    }
    const StreamTable& s = w.dll->Streams();
    const double dt = 0.25, maxVolume = 3000, near = 768.6 * 1e-5;
    double before = tank.Units().At(1).volume[StartSlot].Volume;
    ASSERT_EQ(before, 0);
    int balanced = 0;
    for (int k = 1; k <= 192; ++k) {
        const double hours = dt * k;
        SCOPED_TRACE(std::to_string(hours) + " h");
        ASSERT_EQ(w.Step(), 0) << w.dll->StatusDetail();
        const double V = tank.Units().At(1).volume[EndSlot].Volume;
        ASSERT_LE(V, maxVolume + near);
        const double in = s.Value(1, VELDA_SR_FLOW);
        const double out = s.Value(2, VELDA_SR_FLOW) + s.Value(3, VELDA_SR_FLOW) + s.Value(4, VELDA_SR_FLOW);
        const bool comesToItsMaximum = before < maxVolume - 1 && V > maxVolume - 1;
        if (!comesToItsMaximum) {
            // The tank's volume is stored in single precision.
            EXPECT_NEAR(in * dt, out * dt + (V - before), 1e-3)
                << "in " << in << ", out " << out << ", volume " << before << " to " << V;
            ++balanced;
        }
        before = V;
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_EQ(balanced, 191);
    EXPECT_NEAR(before, maxVolume, near);
}

INSTANTIATE_TEST_SUITE_P(Methods, CassOnItsDefaults, ::testing::Values(7, 9, 21),
                         [](const ::testing::TestParamInfo<int>& i) { return "Method" + std::to_string(i.param); });

}  // namespace
}  // namespace velda::frontend::testing
