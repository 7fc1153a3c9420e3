// The energy modules packed by their modules and run through the built engine
// library: a pump on a link and an in-tank pump drawing the power their curves
// give, and steady and staged heat exchangers that conserve water and heat.

#include "frontend/run/engine_pass_fixture.h"

#include "units/energy/heat_demand.h"
#include "units/energy/heat_exchanger.h"
#include "units/energy/in_tank_pump.h"
#include "units/energy/pumps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

constexpr int L = VELDA_STREAM_RECORD_LENGTH;

// Feeds on the given streams, each with a flow and a temperature.
void Feed(PassWorld& w, const std::vector<std::tuple<int, double, double>>& feeds)
{
    w.feeds.feedCount = static_cast<std::int32_t>(feeds.size());
    w.feeds.feedTable.clear();
    w.feeds.influentData.assign(2 * feeds.size() * L, 0.0);
    for (std::size_t f = 0; f < feeds.size(); ++f) {
        const auto& [stream, flow, temperature] = feeds[f];
        w.feeds.feedTable.insert(w.feeds.feedTable.end(), {stream, static_cast<std::int32_t>(2 * f * L + 1), 2});
        for (int r = 0; r < 2; ++r) {
            double* record = w.feeds.influentData.data() + (2 * f + r) * L;
            record[VELDA_SR_FLOW - 1] = flow;
            record[VELDA_SR_TEMPERATURE - 1] = temperature;
            record[VELDA_SR_PH - 1] = 7;
            for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 13; ++e)
                record[e - 1] = 5.0 + e;
        }
    }
}

// The head a pump delivers at a flow by its packed curve and the power it
// draws lifting it: head and efficiency interpolated between the points that
// bracket the flow.
std::pair<double, double> CurveHeadAndPower(const PumpData& pump, double Q)
{
    const std::vector<double> u = PumpSlice(pump);
    int i = 0;
    while (i < 9 && u[16 + 3 * (i + 1)] < Q)
        ++i;
    auto at = [&u](int k, int v) { return u[static_cast<std::size_t>(16 + 3 * k + v)]; };
    const double share = (Q - at(i, 0)) / (at(i + 1, 0) - at(i, 0));
    const double head = at(i, 1) + share * (at(i + 1, 1) - at(i, 1));
    const double efficiency = at(i, 2) + share * (at(i + 1, 2) - at(i, 2));
    return {head, Q * head * 9.81 / 3600 / efficiency};
}

// Links: 1 feed to the pump, 2 its delivery.
TEST(EnergyRun, APumpAndAnInTankPumpDrawThePowerTheirCurvesGiveAndTheirMeanFollows)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    auto pumps = MakePumps(StandInServices());
    PumpsRecord p;
    p.ID = 1;
    p.Name = "Pump 1";
    p.Model = 1;
    p.LinkIDs = {1, 2};
    ResetPumpData(p);
    p.calibration.StaticHead = 10;
    p.calibration.SimpleHeadLoss = 5;
    pumps->Units().Append(p);
    auto inTank = MakeInTankPump(StandInServices());
    InTankPumpRecord t;
    t.ID = 1;
    t.Name = "InTankPump 1";
    t.Model = 1;
    ResetPumpData(t);
    t.tank.PumpedFlow = 40;
    t.calibration.StaticHead = 2;
    inTank->Units().Append(t);
    EXPECT_EQ(pumps->CheckConnections(), 0);
    Pumps& pump = *pumps;
    InTankPump& tankPump = *inTank;
    w.registry.Add(std::move(pumps));
    w.registry.Add(std::move(inTank));
    w.streams.AdoptLinks(Links({Link(1), Link(2)}));
    w.streams.ResetRunData();
    Feed(w, {{1, 100, 15}});
    for (int k = 0; k < 2; ++k)
        ASSERT_EQ(w.Step(), 0) << "interval " << k;

    const StreamTable& s = w.dll->Streams();
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), 100, 1e-9);
    const PumpsRecord& after = *pump.Units().Find(1);
    const auto [head, P] = CurveHeadAndPower(after, 100);
    EXPECT_NEAR(after.Results[2], P, 1e-6 * P);
    EXPECT_NEAR(after.Results[4], head, 1e-6 * head);
    EXPECT_NEAR(after.Results[0], 5, 1e-6);  // the simple head loss
    EXPECT_EQ(after.Results[6], 0.0f);       // the pump delivers the head needed
    // The 24-hour mean from 0 after half an hour.
    const double mean = P * (1 - std::exp(-0.5 / 24));
    EXPECT_NEAR(after.AvPower[1], mean, 2e-3 * mean);
    const InTankPumpRecord& own = *tankPump.Units().Find(1);
    const double P40 = CurveHeadAndPower(own, 40).second;
    EXPECT_NEAR(own.Results[2], P40, 1e-6 * P40);
}

// Links: 1 and 2 the steady exchanger's inlets, 3 and 4 its outlets; 5 and 6
// the staged exchanger's inlets, 7 and 8 its outlets.
TEST(EnergyRun, SteadyAndStagedExchangersPassWaterOnAndTheSteadyOneConservesHeat)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    auto module = MakeHeatExchanger(StandInServices());
    HeatExchangerRecord steady;
    steady.ID = 1;
    steady.Name = "HX 1";
    steady.Model = 1;
    steady.LinkIDs = {1, 2, 3, 4};
    steady.TimeSinceLastClean = 100;
    steady.Area = 10;
    module->Units().Append(steady);
    HeatExchangerRecord staged = steady;
    staged.ID = 2;
    staged.Model = 52;
    staged.NumberOfStages = 2;
    staged.LinkIDs = {5, 6, 7, 8};
    for (int stage = 1; stage <= 2; ++stage) {
        staged.ShellState.At(stage, StartSlot).Temperature = 40;
        staged.TubeState.At(stage, StartSlot).Temperature = 20;
    }
    module->Units().Append(staged);
    EXPECT_EQ(module->CheckConnections(), 0);
    HeatExchanger& hx = *module;
    w.registry.Add(std::move(module));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4), Link(5), Link(6), Link(7), Link(8)}));
    w.streams.ResetRunData();
    Feed(w, {{1, 10, 60}, {2, 20, 10}, {5, 10, 60}, {6, 20, 10}});
    for (int k = 0; k < 2; ++k)
        ASSERT_EQ(w.Step(), 0) << "interval " << k;

    const StreamTable& s = w.dll->Streams();
    for (int side : {0, 1}) {
        EXPECT_NEAR(s.Value(3 + side, VELDA_SR_FLOW), s.Value(1 + side, VELDA_SR_FLOW), 1e-9) << side;
        EXPECT_NEAR(s.Value(7 + side, VELDA_SR_FLOW), s.Value(5 + side, VELDA_SR_FLOW), 1e-9) << side;
    }
    const double hot = 10 * (60 - s.Value(3, VELDA_SR_TEMPERATURE));
    const double cold = 20 * (s.Value(4, VELDA_SR_TEMPERATURE) - 10);
    EXPECT_GT(hot, 0);
    EXPECT_NEAR(hot, cold, 1e-6 * hot);
    // The staged unit's outlets lie between its inlets, and its stages came back from the engine.
    for (int outlet : {7, 8}) {
        EXPECT_GT(s.Value(outlet, VELDA_SR_TEMPERATURE), 10);
        EXPECT_LT(s.Value(outlet, VELDA_SR_TEMPERATURE), 60);
    }
    const HeatExchangerRecord& back = *hx.Units().Find(2);
    EXPECT_NE(back.ShellState.At(2, EndSlot).Temperature, 40.0f);
    EXPECT_FLOAT_EQ(hx.Units().Find(1)->TimeSinceLastClean, 100.5f);
}

// Links: 1 and 3 hot water in, 2 and 4 out. No boiler heats the loop here: influents supply the hot water.
TEST(EnergyRun, AHeatDemandCoolsItsHotWaterByTheDemandInKilowattsAndReportsWhatItCannotTake)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    auto module = MakeHeatDemand(StandInServices());
    for (UnitId id : {1, 2}) {
        HeatDemandRecord unit;
        unit.ID = id;
        unit.Name = "HeatDemand " + std::to_string(id);
        unit.Model = 1;
        unit.LinkIDs = {static_cast<LinkId>(2 * id - 1), static_cast<LinkId>(2 * id)};
        unit.operation.rows.resize(1);
        unit.operation.rows[0].Demand = id == 1 ? 100 : 1000;  // kW; the second more than the water can give
        unit.operation.rows[0].Temperature = 40;
        module->Units().Append(unit);
    }
    EXPECT_EQ(module->CheckConnections(), 0);
    HeatDemand& demand = *module;
    w.registry.Add(std::move(module));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3), Link(4)}));
    w.streams.ResetRunData();
    Feed(w, {{1, 10, 70}, {3, 10, 70}});
    ASSERT_EQ(w.Step(), 0);

    const StreamTable& s = w.dll->Streams();
    constexpr double c = 4200;  // kJ/(m3 K), the engine's water
    for (int outlet : {2, 4}) {
        EXPECT_NEAR(s.Value(outlet, VELDA_SR_FLOW), 10, 1e-12);
        EXPECT_NEAR(s.Value(outlet, VELDA_SR_PH + 1), s.Value(outlet - 1, VELDA_SR_PH + 1), 1e-12);
    }
    // 100 kW out of 10 m3/h of water.
    EXPECT_NEAR(10 * c * (70 - s.Value(2, VELDA_SR_TEMPERATURE)), 100 * 3600, 1e-9 * 100 * 3600);
    EXPECT_NEAR(demand.Units().Find(1)->UnsatisfiedHeatDemand, 0, 1e-9);
    // 1000 kW: the water stops at 40 + 5 degC and the rest is unmet.
    EXPECT_NEAR(s.Value(4, VELDA_SR_TEMPERATURE), 45, 1e-9);
    EXPECT_NEAR(demand.Units().Find(2)->UnsatisfiedHeatDemand, 1000 - 10 * c * 25 / 3600, 1e-3);
}

}  // namespace
}  // namespace velda::frontend::testing
