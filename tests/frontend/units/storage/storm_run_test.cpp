// A storm tank packed by the module and run through the built engine library:
// a storm event fills it, it spills, and once the flow falls it pumps back;
// its return and overflow rejoin at a mixer. Over every interval the water
// into the tank equals the water out plus the change in its stored volume.

#include "frontend/run/engine_pass_fixture.h"

#include "units/routing/pipeline.h"
#include "units/routing/routing_modules.h"
#include "units/storage/detention_tanks.h"
#include "units/storage/storm.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

// Links: 1 feed into the tank (also its control link), 2 return, 3 overflow, 4 the mixed outlet.
TEST(StormRun, AStormFillsTheTankItSpillsAndPumpsBackAndOnRunsThePump)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    w.run.RelativeTolerance = 1e-6f;
    w.run.AbsoluteTolerance = 1e-6f;
    w.run.MinStepLength = 1e-12f;
    auto storm = std::make_unique<STORM>(StandInServices());
    STORMRecord t;
    t.ID = 1;
    t.Name = "Storm tank 1";
    t.Model = 1;
    t.Volume = 500;
    t.Area = 200;
    t.LinkIDs = {1, 2, 3, 1};
    ResetStormRunData(t, 12, 0);
    // The pump returns 600 m3/h while the feed is below 200 m3/h.
    t.operation.rows[0].PumpRate = 600;
    t.operation.rows[0].ControlFlowForReturns = 200;
    storm->Units().Append(t);
    EXPECT_EQ(storm->CheckConnections(), 0);
    STORM& tank = *storm;
    auto mixer = MakeFLOWMIX2(StandInServices());
    FLOWMIX2Record m;
    m.ID = 1;
    m.Name = "Mixer";
    m.Model = 1;
    m.LinkIDs = {2, 3, 4};
    mixer->Units().Append(m);
    // A pipeline carries the mixed flow on to link 5.
    auto pipe = std::make_unique<PIPELINE>(StandInServices());
    PIPELINERecord p;
    p.ID = 1;
    p.Name = "Pipe line 1";
    p.Model = 2;
    p.NumberOfStages = 3;
    p.Volume = 60;
    p.LinkIDs = {4, 5};
    pipe->SetDefaults(p);
    pipe->Units().Append(p);
    EXPECT_EQ(pipe->CheckConnections(), 0);
    w.registry.Add(std::move(storm));
    w.registry.Add(std::move(mixer));
    w.registry.Add(std::move(pipe));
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
    auto stored = [&tank] { return static_cast<double>(tank.Units().At(1).states[EndSlot].VolumeInTank); };

    const double dt = 0.25;
    double before = 0;
    // An interval whose flows hold throughout: in = out + change in store.
    // A tank that comes to be full within the interval comes up to Vmax on the flat end of
    // its spill's cubic, so its spill lags what arrives by a share (spillShare) that falls
    // from 1e-3 at the interval's end to 1e-4 two intervals on, and only then holds.
    auto interval = [&](double flow, double returned, double spilled, const char* phase, bool held = true,
                        double spillShare = 1e-5) {
        SCOPED_TRACE(phase);
        feed(flow);
        ASSERT_EQ(w.Step(), 0);
        EXPECT_NEAR(q(2), returned, 1e-6 * flow);
        EXPECT_LE(q(3), spilled + 1e-6 * flow);
        EXPECT_NEAR(q(3), spilled, (held ? 1e-6 : spillShare) * flow);
        EXPECT_NEAR(q(4), q(2) + q(3), 1e-6 * flow);
        EXPECT_NEAR(q(5), q(4), 1e-6 * flow);  // the pipeline stores no water
        if (held) {
            EXPECT_NEAR(flow * dt, (returned + spilled) * dt + (stored() - before), 1e-6 * flow * dt);
        }
        before = stored();
    };
    // The storm fills the tank in 0.625 h, then spills all that arrives.
    interval(800, 0, 0, "filling");
    interval(800, 0, 0, "filling");
    EXPECT_NEAR(stored(), 400, 4e-4);
    interval(800, 0, 800, "filled and spilling", false, 1e-3);
    EXPECT_LE(stored(), 500);
    EXPECT_NEAR(stored(), 500, 0.1);
    interval(800, 0, 800, "spilling", false, 1e-4);
    interval(1000, 0, 1000, "spilling", false, 1e-4);
    // Half an hour on it holds all but a few hundredths of a m3 of its Vmax, no more.
    const double full = stored();
    EXPECT_LE(full, 500);
    EXPECT_NEAR(full, 500, 0.02);
    // The flow falls below the control flow: the tank pumps back.
    // An interval that starts on a switch (full, pump on) holds to the integration tolerance only.
    interval(100, 600, 0, "emptying from full", false);
    interval(100, 600, 0, "emptying");
    interval(100, 600, 0, "emptying");
    EXPECT_NEAR(stored(), full - 375, 2e-3);
    // "ON" returns at the pump rate although the control link runs above the control flow.
    tank.Units().At(1).PumpStatus = "ON";
    interval(1000, 600, 0, "pump on", false);
    EXPECT_NEAR(stored(), full - 275, 2e-3);
    tank.Units().At(1).PumpStatus = "";
    interval(1000, 0, 0, "automatic again", false);
    EXPECT_NEAR(stored(), full - 25, 2e-3);
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// The storm tank with the industrial compounds (model 4, 123 states and 17 parameters) runs
// through the engine's code 104 and fills from its feed.
TEST(StormRun, AModel4TankRunsThroughTheEngineAndFills)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    auto storm = std::make_unique<STORM>(StandInServices());
    STORMRecord t;
    t.ID = 1;
    t.Name = "Storm tank 1";
    t.Model = 4;
    t.Volume = 500;
    t.Area = 200;
    t.LinkIDs = {1, 2, 3, 1};
    ResetStormRunData(t, 12, 0);
    storm->Units().Append(t);
    STORM& tank = *storm;
    w.registry.Add(std::move(storm));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3)}));
    w.streams.ResetRunData();
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        record[VELDA_SR_FLOW - 1] = 100;
        record[VELDA_SR_TEMPERATURE - 1] = 14;
    }
    ASSERT_EQ(w.Step(), 0);
    EXPECT_EQ(w.dll->Arrays().states.count, 123);
    const EngineArrays& a = w.dll->Arrays();
    EXPECT_EQ(a.processTable[1].field(process_field::ModelCode), 104);
    EXPECT_EQ(a.parameters.count - a.processTable[1].field(process_field::Parameters) + 1, 17);
    EXPECT_NEAR(tank.Units().At(1).states[EndSlot].VolumeInTank, 25, 1e-3);
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// An in-line tank passes up to its maximum rate forward; what it stores it empties
// over its emptying time, which reaches the engine as its second output.
TEST(StormRun, AnInlineTankStoresAboveItsRateAndEmptiesOverItsEmptyingTime)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    w.run.RelativeTolerance = 1e-6f;
    w.run.AbsoluteTolerance = 1e-6f;
    w.run.MinStepLength = 1e-12f;
    auto tanks = MakeINLINE(StandInServices());
    STORMRecord t;
    t.ID = 1;
    t.Name = "Inline tank 1";
    t.Model = 1;
    t.Volume = 500;
    t.Area = 200;
    t.LinkIDs = {1, 2, 3, 0};
    ResetStormRunData(t, 12, 0);
    t.process.Spare = 2;  // hours
    t.operation.rows[0].PumpRate = 250;
    tanks->Units().Append(t);
    EXPECT_EQ(tanks->CheckConnections(), 0);
    DetentionTank& tank = *tanks;
    w.registry.Add(std::move(tanks));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3)}));
    w.streams.ResetRunData();
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    auto feed = [&w](double flow) {
        w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
        for (int r = 0; r < 2; ++r) {
            double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
            record[VELDA_SR_FLOW - 1] = flow;
            record[VELDA_SR_TEMPERATURE - 1] = 14;
        }
    };
    const StreamTable& s = w.dll->Streams();
    auto stored = [&tank] { return static_cast<double>(tank.Units().At(1).states[EndSlot].VolumeInTank); };
    feed(400);
    ASSERT_EQ(w.Step(), 0);
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), 250, 1e-3);
    EXPECT_NEAR(stored(), 0.25 * 150, 1e-3);
    EXPECT_EQ(w.dll->Arrays().outputs.values.back(), 2);
    // The flow falls: the tank passes the inflow and a store of 37.5 m3 over 2 hours.
    feed(100);
    ASSERT_EQ(w.Step(), 0);
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), 100 + 37.5 / 2, 1e-3);
    EXPECT_NEAR(stored(), 37.5 - 0.25 * 37.5 / 2, 1e-3);
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// A storm tank of 500 m3 on 100 m2 on 100 m3/h, its pump off for 10 h and drawing 300 m3/h
// after while the inflow (its control stream) runs below 200 m3/h: it fills to 500 m3 and
// spills, and from 10 h its pump empties it by 12.5 h, taking up its settled sludge below
// the draw level; from then on it passes its inflow. Models 1 to 3 on the stiff methods 9,
// 13 and 21 at 1e-7.
struct PumpedEmpty {
    int model, method;
};
class StormTankPumpedEmpty : public ::testing::TestWithParam<PumpedEmpty> {};

TEST_P(StormTankPumpedEmpty, RunsToItsEndWritesNothingBelowZeroAndPassesItsInflowOnceEmpty)
{
    const PumpedEmpty c = GetParam();
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    w.run.IntegrationMethod = static_cast<std::int16_t>(c.method);
    w.run.RelativeTolerance = 1e-7f;
    w.run.AbsoluteTolerance = 1e-7f;
    auto storm = std::make_unique<STORM>(StandInServices());
    STORMRecord t;
    t.ID = 1;
    t.Name = "Storm tank";
    t.Model = static_cast<std::int16_t>(c.model);
    t.Volume = 500;
    t.Area = 100;
    t.LinkIDs = {1, 2, 3, 1};
    ResetStormRunData(t, 12, 0);
    t.operation.rows[0].ControlFlowForReturns = 200;
    StormOperationRow pumping = t.operation.rows[0];
    pumping.TimeIndex = 1;
    pumping.Hours = 10;
    pumping.PumpRate = 300;
    t.operation.rows.push_back(pumping);
    storm->Units().Append(t);
    ASSERT_EQ(storm->CheckConnections(), 0);
    STORM& tank = *storm;
    w.registry.Add(std::move(storm));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3)}));
    w.streams.ResetRunData();

    // The inflow: every element the tank's models read, and the inert COD, the organic
    // nitrogen, the volatile acids and the alkalinity that model 1 has no state for.
    std::vector<double> inflow(VELDA_STREAM_RECORD_LENGTH, 0.0);
    const std::pair<int, double> composition[] = {
        {VELDA_SR_FLOW, 100},    {VELDA_SR_TEMPERATURE, 14},   {VELDA_SR_PH, 7},         {VELDA_SR_VFA, 8},
        {VELDA_SR_SOL_BOD, 120}, {VELDA_SR_SOL_INERT_COD, 30}, {VELDA_SR_PART_BOD, 150}, {VELDA_SR_PART_INERT_COD, 40},
        {VELDA_SR_VOL_S, 180},   {VELDA_SR_NON_VOL_S, 60},     {VELDA_SR_SOL_NH3, 25},   {VELDA_SR_SOL_NO3, 1},
        {VELDA_SR_SOL_ORG_N, 5}, {VELDA_SR_PART_ORG_N, 10},    {VELDA_SR_SOL_PO4, 6},    {VELDA_SR_SOL_O2, 2},
        {VELDA_SR_ALKALINITY, 5}};
    for (const auto& [element, value] : composition)
        inflow[static_cast<std::size_t>(element - 1)] = value;
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.clear();
    for (int r = 0; r < 2; ++r)
        w.feeds.influentData.insert(w.feeds.influentData.end(), inflow.begin(), inflow.end());

    const StreamTable& s = w.dll->Streams();
    auto held = [&tank] { return static_cast<double>(tank.Units().At(1).states[EndSlot].VolumeInTank); };
    // What passes the tank as the water does: the solubles that model 1 does not keep,
    // both models' solubles at the inflow's steady composition, and the alkalinity. The
    // first 0.01 h of inflow into the empty tank mixes in from its cleared contents as they
    // come to follow the inflow: its 1 m3 leaves the contents 7e-4 short of the inflow.
    const int asWater[] = {VELDA_SR_VFA,     VELDA_SR_SOL_INERT_COD, VELDA_SR_SOL_ORG_N,
                           VELDA_SR_SOL_NH3, VELDA_SR_SOL_PO4,       VELDA_SR_ALKALINITY};
    bool spilled = false, pumped = false, emptied = false;
    for (int k = 1; k <= 104; ++k) {
        const double hours = 0.25 * k;
        SCOPED_TRACE(std::to_string(hours) + " h");
        ASSERT_EQ(w.Step(), 0) << w.dll->StatusDetail();
        for (int link : {2, 3}) {
            const double q = s.Value(link, VELDA_SR_FLOW);
            ASSERT_GE(q, 0.0);
            for (int e = VELDA_SR_PH; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
                ASSERT_GE(s.Value(link, e), 0.0) << "link " << link << " element " << e;
            if (!(q > 0))
                continue;
            EXPECT_DOUBLE_EQ(s.Value(link, VELDA_SR_PH), 7) << "link " << link;
            for (int e : asWater)
                EXPECT_NEAR(s.Value(link, e), inflow[static_cast<std::size_t>(e - 1)],
                            1e-3 * inflow[static_cast<std::size_t>(e - 1)])
                    << "link " << link << " element " << e;
            // Held water keeps the inert particulate COD and the organic nitrogen: they
            // leave with it, settled or not, never at nothing.
            for (int e : {VELDA_SR_PART_INERT_COD, VELDA_SR_PART_ORG_N})
                EXPECT_GT(s.Value(link, e), 0.1 * inflow[static_cast<std::size_t>(e - 1)])
                    << "link " << link << " element " << e;
        }
        if (c.model == 1)
            for (float sludge : {tank.Units().At(1).states[EndSlot].SldgPartBOD,
                                 tank.Units().At(1).states[EndSlot].SldgVS, tank.Units().At(1).states[EndSlot].SldgNVS})
                EXPECT_GE(sludge, 0.0f);
        spilled = spilled || s.Value(3, VELDA_SR_FLOW) > 99;
        pumped = pumped || s.Value(2, VELDA_SR_FLOW) > 299;
        // 500 m3 at 200 m3/h net from 10 h: empty by 12.5 h, the last of its sludge
        // taken up with the last of its water; from 13 h the tank passes its inflow
        // whole, as it came.
        if (hours >= 13) {
            emptied = true;
            EXPECT_LT(held(), 1e-3);
            // Its remainder within the run's absolute tolerance (1e-7 m3) of nothing, drawn
            // at 0.01 h: the return within 1e-5 m3/h of the inflow.
            EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), 100, 1e-5);
            EXPECT_EQ(s.Value(3, VELDA_SR_FLOW), 0.0);
            for (int e = VELDA_SR_PH; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
                EXPECT_NEAR(s.Value(2, e), inflow[static_cast<std::size_t>(e - 1)],
                            1e-6 * (1 + inflow[static_cast<std::size_t>(e - 1)]))
                    << "element " << e;
        }
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_TRUE(spilled && pumped && emptied);
}

INSTANTIATE_TEST_SUITE_P(ModelsAndStiffMethods, StormTankPumpedEmpty,
                         ::testing::Values(PumpedEmpty{1, 9}, PumpedEmpty{1, 13}, PumpedEmpty{1, 21}, PumpedEmpty{2, 9},
                                           PumpedEmpty{2, 13}, PumpedEmpty{2, 21}, PumpedEmpty{3, 9},
                                           PumpedEmpty{3, 13}, PumpedEmpty{3, 21}),
                         [](const ::testing::TestParamInfo<PumpedEmpty>& i) {
                             return "Model" + std::to_string(i.param.model) + "Method" + std::to_string(i.param.method);
                         });

}  // namespace
}  // namespace velda::frontend::testing
