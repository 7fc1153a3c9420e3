// An overflow tank and a balancing tank packed by their modules and run
// through the built engine library: the overflow tank fills, spills what its
// pump cannot take once full and draws down when the feed falls; the
// balancing tank downstream only mixes. Over every interval the water into
// the overflow tank equals the water out plus the change in its stored volume.

#include "frontend/run/engine_pass_fixture.h"

#include "units/storage/holding_tanks.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

// Links: 1 feed, 2 pumped, 3 overflow, 4 the balancing tank's outflow, 5 its (unused) overflow.
TEST(HoldingRun, AnOverflowTankFillsSpillsAndDrawsDownAndTheBalancingTankPassesItsInflow)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    w.run.RelativeTolerance = 1e-6f;
    w.run.AbsoluteTolerance = 1e-6f;
    w.run.MinStepLength = 1e-12f;
    auto cso = MakeCSO(StandInServices());
    HoldingTankRecord t;
    t.ID = 1;
    t.Name = "CSO tank 1";
    t.Model = 1;
    t.LinkIDs = {1, 2, 3};
    ResetHoldingRunData(t, false, 12, 0);
    t.calibration = {2, 500, 100};
    t.operation.rows[0].PumpRate = 300;
    t.states[StartSlot].TankVolume = 200;
    cso->Units().Append(t);
    EXPECT_EQ(cso->CheckConnections(), 0);
    HoldingTank& tank = *cso;
    auto bal = MakeBALANCE(StandInServices());
    HoldingTankRecord b;
    b.ID = 1;
    b.Name = "Balance tank 1";
    b.Model = 2;
    b.LinkIDs = {2, 4, 5};
    ResetHoldingRunData(b, true, 12, 0);
    b.calibration = {0, 50, 0};
    b.states[StartSlot].TankVolume = 50;
    bal->Units().Append(b);
    HoldingTank& mixer = *bal;
    w.registry.Add(std::move(bal));
    w.registry.Add(std::move(cso));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4), Link(5)}));
    w.streams.ResetRunData();

    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    auto feed = [&w](double flow) {
        w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
        for (int r = 0; r < 2; ++r) {
            double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
            record[VELDA_SR_FLOW - 1] = flow;
            record[VELDA_SR_TEMPERATURE - 1] = 14;
            record[VELDA_SR_PH - 1] = 7.2;
            for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 44; ++e)
                record[e - 1] = 10.0 + e;
        }
    };
    const StreamTable& s = w.dll->Streams();
    auto q = [&s](int stream) { return s.Value(stream, VELDA_SR_FLOW); };
    auto stored = [&tank] { return static_cast<double>(tank.Units().At(1).states[EndSlot].TankVolume); };

    const double dt = 0.25;
    double before = 200;
    // The spill comes in over the last hundredth of Vmax (5 m3) and meets the excess with a
    // slope of 0, so a tank that has just filled spills a little less than the excess and
    // holds a little less than Vmax: within a thousandth of the flow, a fifth of a m3.
    auto interval = [&](double flow, double pumped, double spilled, const char* phase, bool held = true) {
        SCOPED_TRACE(phase);
        feed(flow);
        ASSERT_EQ(w.Step(), 0);
        const double tol = spilled > 0.0 ? 1e-3 : 1e-6;
        EXPECT_NEAR(q(2), pumped, 1e-6 * flow);
        EXPECT_NEAR(q(3), spilled, tol * flow);
        EXPECT_NEAR(q(4), q(2), 1e-6 * flow);  // mixing only: the balancing tank passes its inflow
        if (held) {
            EXPECT_NEAR(flow * dt, (pumped + spilled) * dt + (stored() - before), tol * flow * dt);
        }
        before = stored();
    };
    // 800 m3/h in, 300 pumped: the tank gains 500 m3/h and is full after 0.6 h.
    interval(800, 300, 0, "filling");
    EXPECT_NEAR(stored(), 325, 1e-3);
    interval(800, 300, 0, "filling");
    interval(800, 300, 500, "filled and spilling", false);
    EXPECT_NEAR(stored(), 500, 0.2);
    EXPECT_LE(stored(), 500);
    interval(800, 300, 500, "spilling");
    // The feed falls: the tank draws down at 200 m3/h.
    interval(100, 300, 0, "drawing down", false);
    interval(100, 300, 0, "drawing down");
    EXPECT_NEAR(stored(), 400, 0.2);
    EXPECT_NEAR(tank.Units().At(1).states[EndSlot].MaxVolumeToDate, 500, 0.2);
    EXPECT_NEAR(mixer.Units().At(1).states[EndSlot].TankVolume, 50, 1e-6);
}

}  // namespace
}  // namespace velda::frontend::testing
