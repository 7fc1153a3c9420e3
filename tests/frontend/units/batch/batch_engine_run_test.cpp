// The batch reactors packed by their modules into the engine arrays and run by
// the engine library for two days: every half hour the water that came in is
// the water that left plus what the tank gained, the states come back into the
// units' current sets, and the results lines follow the layers and zones.

#include "frontend/units/framework/stand_in_services.h"
#include "units/batch/batch.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace velda::frontend {
namespace {

constexpr int StreamLength = 93;
constexpr int Streams = 4;        // feed, decant, waste, bypass (IDEA: mixed liquor)
constexpr double FeedFlow = 100;  // m3/h

struct EngineRun {
    EngineArrays arrays;
    std::vector<double> streams = std::vector<double>(Streams * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    std::int32_t integerControl[6] = {34, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    EngineRun()
    {
        realControl[0] = 1e-7;
        realControl[1] = 1e-7;
        realControl[6] = 1.42;  // BOD of volatile solids
        realControl[7] = 1.48;  // BOD of biomass
        for (int record = 0; record < 2; ++record) {
            double* r = influent.data() + record * StreamLength;
            r[VELDA_SR_FLOW - 1] = FeedFlow;
            r[VELDA_SR_TEMPERATURE - 1] = 14;
            r[VELDA_SR_PH - 1] = 7;
            r[VELDA_SR_SOL_BOD - 1] = 150;
            r[VELDA_SR_PART_BOD - 1] = 200;
            r[VELDA_SR_SOL_INERT_COD - 1] = 40;
            r[VELDA_SR_PART_INERT_COD - 1] = 50;
            r[VELDA_SR_VOL_S - 1] = 150;
            r[VELDA_SR_NON_VOL_S - 1] = 30;
            r[VELDA_SR_SOL_NH3 - 1] = 30;
            r[VELDA_SR_SOL_ORG_N - 1] = 5;
            r[VELDA_SR_PART_ORG_N - 1] = 10;
            r[VELDA_SR_SOL_PO4 - 1] = 8;
        }
    }

    std::int32_t Call(double t0, double t1)
    {
        std::vector<std::int32_t> table;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        std::int32_t np = arrays.processCount, ns = Streams, nf = 1, ny = arrays.states.count,
                     no = arrays.outputs.count, npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              arrays.states.values.data(), arrays.outputs.values.data(), integerControl, realControl.data());
        return integerControl[1];
    }
    double Flow(int stream) const { return streams[static_cast<std::size_t>(StreamLength * (stream - 1))]; }
};

UnitServices Services(std::ostringstream* results = nullptr, double* hours = nullptr)
{
    UnitServices services = testing::StandInServices();
    services.tankVolume = [](double l, double w, double shape, double s, double h) {
        return VOLUME1(&l, &w, &shape, &s, &h);
    };
    services.tankDepth = [](double l, double w, double shape, double s, double v) {
        return IDEADEPTH(&l, &w, &shape, &s, &v);
    };
    services.solidsRatios = [] { return std::make_pair(1.42f, 1.48f); };
    services.showMessage = [](MessageNumber) { return 1; };
    services.openResultsFile = [](const std::string&) { return std::int16_t{1}; };
    services.resultsFile = [results](std::int16_t) -> std::ostream* { return results; };
    if (hours != nullptr)
        services.elapsedHours = [hours] { return *hours; };
    return services;
}

// Runs the module's one unit for two days in calls of a quarter of an hour: the
// tank's phases change on the half hours, so the flows at the end of a call in
// the middle of a half hour are its flows all through it, and the water
// balances over every half hour.
template <class Module>
void RunTwoDays(Module& module, double& volumeChange, double& worstImbalance)
{
    EngineRun run;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // The engine's volume, the unit's first state, in double precision.
    const double v0 = run.arrays.states.values.at(0);
    double t = 0, net = 0, volume = v0;
    worstImbalance = 0;
    for (int call = 0; call < 192; ++call) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t;
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        ASSERT_EQ(std::abs(run.Call(t, t + 0.25)), VELDA_STATUS_SUCCESS) << "call " << call;
        run.integerControl[1] = 2;
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        ASSERT_EQ(module.UnpackResults(pass), 0);
        t += 0.25;
        const double reached = run.arrays.states.values.at(0);
        EXPECT_FLOAT_EQ(module.Units().At(1).volume[EndSlot].Volume, static_cast<float>(reached));
        if (call % 2 == 0) {
            net = run.Flow(1) - run.Flow(2) - run.Flow(3) - run.Flow(4);
            continue;
        }
        worstImbalance = std::max(worstImbalance, std::abs(reached - (volume + 0.5 * net)) / v0);
        volume = reached;
    }
    volumeChange = volume - v0;
}

SBRRecord Tank(SBR& module, std::int16_t model)
{
    SBRRecord u;
    u.ID = 1;
    u.Model = model;
    u.NumberOfStages = 8;
    u.Waste = 8;
    u.Area = 100;
    u.MaxVolume = 1000;
    u.MinVolume = 300;
    module.SetDefaults(u);
    u.LinkIDs = {21, 22, 23, 24};
    for (BatchVolume& v : u.volume)
        v.Volume = 600;
    // A cycle of 15 h fills 200 m3 in its two fill hours and gives them back:
    // 150 m3 in the decant hour, 50 m3 in the waste hour.
    u.operation.rows[0].DecantFlow1 = 150;
    u.operation.rows[0].WasteFlow2 = 50;
    return u;
}

TEST(BatchEngineRunTest, AnSbrRunsTwoDaysOnEachModelFamilyAndConservesWater)
{
    for (std::int16_t model : {1, 2, 3, 7, 20}) {
        SCOPED_TRACE(model);
        SBR module(Services());
        const SBRRecord tank = Tank(module, model);
        module.Units().Append(tank);
        ASSERT_EQ(module.CheckConnections(), 0);
        double change = 0, worst = 0;
        RunTwoDays(module, change, worst);
        EXPECT_LT(worst, 1e-6);
        // Three whole cycles give back what they take; the fourth has filled for
        // its two hours.
        EXPECT_NEAR(change, 200, 1e-6 * 600);
        const SBRRecord& u = module.Units().At(1);
        EXPECT_GT(u.SludgeBlanketHeight, 0);
        EXPECT_LE(u.SludgeBlanketHeight, u.volume[EndSlot].Volume / u.Area + 1e-6);
        EXPECT_EQ(u.layers.At(8, StartSlot).Comp, tank.layers.At(8, StartSlot).Comp) << "the start of the run stays";
        EXPECT_NE(u.layers.At(8, EndSlot).Comp, tank.layers.At(8, EndSlot).Comp) << "the engine's state came back";
    }
}

CASSRecord Basin(CASS& module, std::int16_t model)
{
    CASSRecord u;
    u.ID = 1;
    u.Model = model;
    u.NumberOfStages = 3;
    u.NumberOfMStages = 1;
    u.NumberOfVStages = 8;
    u.Waste = 3;
    u.Area = 100;
    u.MaxVolume = 1000;
    u.MinVolume = 300;
    module.SetDefaults(u);
    u.LinkIDs = {21, 22, 23, 24};
    // A cycle of 7 h: an hour's inflow of 100 m3, three hours' wasting of 15 m3
    // and half an hour's decant of 85 m3, between 640 and 740 m3, so that the
    // surface never crosses a layer's boundary (at 625 and 750 m3).
    for (BatchVolume& v : u.volume)
        v.Volume = 640;
    u.operation.rows[0].DecantFlow = 170;
    u.operation.rows[0].WasteFlow = 5;
    return u;
}

TEST(BatchEngineRunTest, ACassRunsTwoDaysAndConservesWater)
{
    for (std::int16_t model : {1, 2, 6, 20}) {
        SCOPED_TRACE(model);
        CASS module(Services());
        const CASSRecord basin = Basin(module, model);
        module.Units().Append(basin);
        ASSERT_EQ(module.CheckConnections(), 0);
        double change = 0, worst = 0;
        RunTwoDays(module, change, worst);
        // On the own model the decant runs its whole window; the IAWQ models stop
        // it at the blanket, so their flows change within a half hour.
        if (model == 1) {
            EXPECT_LT(worst, 1e-6);
            // Six whole cycles give back what they take; at 6 h into the seventh
            // it holds its inflow less two hours' waste.
            EXPECT_NEAR(change, 90, 1e-6 * 640);
        }
        const CASSRecord& u = module.Units().At(1);
        EXPECT_GT(u.SludgeBlanketHeight, 0);
        EXPECT_LE(u.SludgeBlanketHeight, u.volume[EndSlot].Volume / u.Area + 1e-6);
        EXPECT_NE(u.zones.At(17, EndSlot).Comp, basin.zones.At(17, EndSlot).Comp) << "the engine's state came back";
        EXPECT_EQ(u.zones.At(17, StartSlot).Comp, basin.zones.At(17, StartSlot).Comp);
    }
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

IDEARecord DecantTank(IDEA& module, std::int16_t model)
{
    IDEARecord u;
    u.ID = 1;
    u.Model = model;
    u.NumberOfStages = 3;
    u.NumberOfMStages = 1;
    u.NumberOfVStages = 8;
    u.Waste = 3;
    u.MLSS = 2;
    u.MLSSLayer = 8;
    u.BaseLength = 20;
    u.BaseWidth = 10;
    u.SidewallShape = 1;
    u.SidewallSlope = 0.5f;
    u.TWL = 5;
    u.BWL = 3;
    u.SWL = 4;
    u.WeirLength = 10;
    module.SetDefaults(u);
    u.LinkIDs = {21, 22, 23, 24};
    u.operation.rows[0].WasteFlow = 2;
    return u;
}

TEST(BatchEngineRunTest, AnIdeaTankRunsTwoDaysWithinItsLevels)
{
    for (std::int16_t model : {1, 2, 20}) {
        SCOPED_TRACE(model);
        IDEA module(Services());
        const IDEARecord tank = DecantTank(module, model);
        module.Units().Append(tank);
        ASSERT_EQ(module.CheckConnections(), 0);
        double change = 0, worst = 0;
        RunTwoDays(module, change, worst);
        const IDEARecord& u = module.Units().At(1);
        EXPECT_NEAR(u.VolumeAtBWL, tank.volume[StartSlot].Volume, 1e-3) << "registration computed the levels' volumes";
        EXPECT_GT(u.VolumeAtTWL, u.VolumeAtSWL);
        const float level = u.WaterLevel;
        EXPECT_GT(level, 0);
        EXPECT_LE(level, u.TWL * 1.01f);
        double l = u.BaseLength, w = u.BaseWidth, shape = u.SidewallShape, s = u.SidewallSlope, h = level;
        EXPECT_NEAR(VOLUME1(&l, &w, &shape, &s, &h), u.volume[EndSlot].Volume, 1e-3 * u.volume[EndSlot].Volume);
        EXPECT_LE(u.SludgeBlanketHeight, level);
        EXPECT_NE(u.zones.At(17, EndSlot).Comp, tank.zones.At(17, EndSlot).Comp) << "the engine's state came back";
    }
}

}  // namespace
}  // namespace velda::frontend
