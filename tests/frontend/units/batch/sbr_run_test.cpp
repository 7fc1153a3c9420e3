// A sequencing batch reactor packed by its module and run through the built engine
// library, as a run's intervals call it.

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

// A tank of 1200 to 2000 m3 on its dialogs' defaults (a 15 h cycle: 1 h idle, 2 h of
// filling, then react, settle, decant and waste; decant and waste flows 0) on 1000 m3/h.
// It takes the inflow from 1 h, is full at 1.8 h and bypasses all after; it never
// decants. At every results row the water balances over the quarter-hour the row closes,
// in = decant + waste + bypass + the rise of the stored volume, but for the quarter-hour
// in which the tank comes to its maximum, and the volume never passes the maximum.
class SbrNeverDecanting : public ::testing::TestWithParam<int> {};

TEST_P(SbrNeverDecanting, BalancesItsWaterAtEveryResultsRowAndStaysWithinItsMaximum)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    w.run.IntegrationMethod = static_cast<std::int16_t>(GetParam());
    w.run.RelativeTolerance = 1e-7f;
    w.run.AbsoluteTolerance = 1e-7f;
    auto sbrs = std::make_unique<SBR>(StandInServices());
    SBRRecord u;
    u.ID = 1;
    u.Name = "SBR 1";
    u.Model = 1;
    u.NumberOfStages = 4;
    u.Waste = 4;
    u.MaxVolume = 2000;
    u.MinVolume = 1200;
    u.Area = 500;
    u.LinkIDs = {1, 2, 3, 4};
    sbrs->SetDefaults(u);
    sbrs->Units().Append(u);
    ASSERT_EQ(sbrs->CheckConnections(), 0);
    SBR& tank = *sbrs;
    w.registry.Add(std::move(sbrs));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4)}));
    w.streams.ResetRunData();
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        record[VELDA_SR_FLOW - 1] = 1000;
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
    const double dt = 0.25, maxVolume = 2000, near = 1e-3;
    double before = tank.Units().At(1).volume[StartSlot].Volume;
    ASSERT_EQ(before, 1200);
    int balanced = 0;
    for (int k = 1; k <= 120; ++k) {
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
        if (hours >= 2)
            EXPECT_NEAR(s.Value(4, VELDA_SR_FLOW), in, 1e-4 * in);  // full: the bypass takes it all
        before = V;
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_EQ(balanced, 119);
}

INSTANTIATE_TEST_SUITE_P(StiffMethods, SbrNeverDecanting, ::testing::Values(9, 13, 21),
                         [](const ::testing::TestParamInfo<int>& i) { return "Method" + std::to_string(i.param); });

}  // namespace
}  // namespace velda::frontend::testing
