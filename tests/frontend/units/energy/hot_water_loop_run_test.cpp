// A boiler's hot water through a heat exchanger and on to a heat-demand unit,
// run through the built engine library with the boiler fired from a gas
// holder: the water is conserved through each unit, the exchanger passes the
// heat it takes from the hot side to the cold side, and the heat demand takes
// its kilowatts from what is left.

#include "frontend/run/engine_pass_fixture.h"
#include "shell/program_state.h"
#include "units/energy/heat_demand.h"
#include "units/energy/heat_exchanger.h"
#include "units/gas/gas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

constexpr int L = VELDA_STREAM_RECORD_LENGTH;
constexpr double Water = 20;  // m3/h through the boiler

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

template <class Module>
UnitId Place(Module& module, std::initializer_list<LinkId> links)
{
    UnitId id = 0;
    std::string name;
    EXPECT_TRUE(module.NewUnit(1, id, name, 0));
    module.SetLinks(id, std::vector<LinkId>(links));
    return id;
}

// Stream 1 digester gas (60 % methane by volume), streams 2 and 6 water at
// 50 and 10 degC: the boiler's return and the exchanger's cold side.
FeedArrays Feeds()
{
    FeedArrays feeds;
    feeds.feedCount = 3;
    feeds.feedTable = {1, 1, 2, 2, 2 * L + 1, 2, 6, 4 * L + 1, 2};
    feeds.influentData.assign(6 * L, 0.0);
    for (int record = 0; record < 2; ++record) {
        double* gas = feeds.influentData.data() + record * L;
        gas[0] = 120;  // kg/h
        gas[1] = 30;
        gas[2] = 1.013;
        gas[5] = 17.6 / 27.2;
        gas[6] = 9.6 / 27.2;
        for (int f : {1, 2}) {
            double* water = feeds.influentData.data() + (2 * f + record) * L;
            water[VELDA_SR_FLOW - 1] = f == 1 ? Water : 10;
            water[VELDA_SR_TEMPERATURE - 1] = f == 1 ? 50 : 10;
            water[VELDA_SR_PH - 1] = 7;
        }
    }
    return feeds;
}

TEST(HotWaterLoopRun, ABoilersWaterHeatsAnExchangerAndAHeatDemandWithTheWaterConservedThroughEach)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);

    ProgramState state;
    UnitServices services = StandInServices();
    services.state = &state;
    services.elapsedHours = [&w] { return w.run.ElapsedHours; };
    services.ambientTemperature = [] { return 15.0f; };
    services.setCurrentProcess = [](std::int16_t, std::int16_t) {};
    services.gasStreamProperty = [&w](LinkId link, int property) {
        return w.streams.GasStreamProperty(link, property);
    };
    services.gasCalorificValue = [] { return 33.46; };
    services.gasCost = [](double gas) { return gas * 0.3 / 1000; };

    auto holders = std::make_unique<GasHolder>(services);
    auto boilers = std::make_unique<Boiler>(services);
    auto exchangers = MakeHeatExchanger(services);
    auto demands = MakeHeatDemand(services);
    // Links: 1 gas in, 3 stored gas, 4 flare, 5 drain; 2 the boiler's return
    // water, 7 its hot water, 8 its flue; 6 and 9 the exchanger's cold side in
    // and out, 10 its hot side out into the heat demand, 11 the demand's return.
    const UnitId h = Place(*holders, {1, 3, 4, 5});
    const UnitId b = Place(*boilers, {2, 3, 7, 8});
    const UnitId x = Place(*exchangers, {7, 6, 10, 9});
    const UnitId d = Place(*demands, {10, 11});
    holders->Units().Find(h)->MaxVolume = 20000;
    holders->Units().Find(h)->MinVolume = 100;
    BoilerRecord& boiler = *boilers->Units().Find(b);
    boiler.operation.rows[0].WaterFlowrate = static_cast<float>(Water);
    boiler.calibration.Mode = 3;
    boiler.calibration.TemperatureRise = 20;  // 50 to 70 degC
    HeatExchangerRecord& exchanger = *exchangers->Units().Find(x);
    exchanger.Area = 10;
    HeatDemandRecord& demand = *demands->Units().Find(d);
    demand.operation.rows[0].Demand = 50;  // kW
    demand.operation.rows[0].Temperature = 20;
    const double demandKw = demand.operation.rows[0].Demand;
    const std::int16_t gas = stream_kind::Gas, liquid = stream_kind::Liquid;
    w.streams.AdoptLinks(
        Links({Link(1, gas), Link(2, liquid), Link(3, gas), Link(4, gas), Link(5, liquid), Link(6, liquid),
               Link(7, liquid), Link(8, gas), Link(9, liquid), Link(10, liquid), Link(11, liquid)}));
    w.streams.ResetRunData();
    w.feeds = Feeds();
    HeatDemand& heat = *demands;
    w.registry.Add(std::move(holders));
    w.registry.Add(std::move(boilers));
    w.registry.Add(std::move(exchangers));
    w.registry.Add(std::move(demands));

    constexpr double c = 4200;  // kJ/(m3 K), the engine's water
    for (int interval = 0; interval < 8; ++interval) {
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
        const StreamTable& s = w.dll->Streams();
        // Streams follow the links' order: link n is stream n.
        EXPECT_NEAR(s.Value(7, VELDA_SR_FLOW), Water, 1e-9);
        EXPECT_NEAR(s.Value(7, VELDA_SR_TEMPERATURE), 70, 1e-6);
        EXPECT_NEAR(s.Value(10, VELDA_SR_FLOW), s.Value(7, VELDA_SR_FLOW), 1e-9);
        EXPECT_NEAR(s.Value(9, VELDA_SR_FLOW), s.Value(6, VELDA_SR_FLOW), 1e-9);
        EXPECT_NEAR(s.Value(11, VELDA_SR_FLOW), s.Value(10, VELDA_SR_FLOW), 1e-9);
        // The exchanger's hot side gives what its cold side takes.
        const double given = Water * (70 - s.Value(10, VELDA_SR_TEMPERATURE));
        const double taken = 10 * (s.Value(9, VELDA_SR_TEMPERATURE) - 10);
        EXPECT_GT(given, 0);
        EXPECT_NEAR(given, taken, 1e-6 * given);
        // The heat demand takes its 50 kW from the water the exchanger left.
        const double drawn = Water * c * (s.Value(10, VELDA_SR_TEMPERATURE) - s.Value(11, VELDA_SR_TEMPERATURE));
        EXPECT_NEAR(drawn, demandKw * 3600, 1e-6 * demandKw * 3600);
        EXPECT_NEAR(heat.Units().Find(d)->UnsatisfiedHeatDemand, 0, 1e-6);
    }
}

}  // namespace
}  // namespace velda::frontend::testing
