// The benchmark plant built from its units through the front end's modules: a
// five-stage aeration tank on the benchmark model (two anoxic stages, three
// aerated) with its nitrate recycle, and the ten-layer benchmark settler with
// its return and waste sludge. The modules pack the engine arrays, the engine
// integrates them interval by interval, the modules take the results back, and
// the plant reaches the steady state of the engine's own benchmark plant.

#include "units/activated_sludge/activated_sludge.h"
#include "units/secondary/final_settlers.h"
#include "frontend/units/framework/stand_in_services.h"

#include "benchmark_plant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velda::frontend {
namespace {

namespace bp = benchmark_plant;

// The engine's stream of a link: links are numbered as the plant's streams.
constexpr LinkId Influent = bp::kInfluent, Return = bp::kReturn, MixedLiquor = bp::kMixedLiquor,
                 TankWaste = bp::kTankWaste, Effluent = bp::kEffluent, Waste = bp::kWaste;

void BuildTank(ACTSLDGE& module)
{
    ACTSLDGERecord tank;
    tank.ID = 1;
    tank.Model = 11;
    tank.NumberOfStages = bp::kStages;
    double volume = 0;
    for (double v : bp::kStageVolumes)
        volume += v;
    tank.Volume = static_cast<float>(volume);
    tank.LinkIDs = {Influent, Return, MixedLiquor, TankWaste};
    tank.WastageMethod = 0;  // the tank wastes nothing: the settler does
    tank.WastageTank = bp::kStages;
    tank.MLSSControlTank = 0;
    tank.CalculateSaturationDO = FlagFalse;
    tank.SaturationDO = 8;
    tank.Gain = 0;
    tank.IntegralTime = 0;
    const double kla[bp::kStages] = {0, 0, 10, 10, 3.5};
    for (int i = 0; i < bp::kStages; ++i) {
        StageData& s = tank.Stages[static_cast<std::size_t>(i)];
        s.FractionalVolumeOfStage = static_cast<float>(bp::kStageVolumes[i] / volume);
        s.FractionOfFeedToStage = s.FractionOfRASToStage = i == 0 ? 1.0f : 0.0f;
        s.DOControlStage = static_cast<std::int16_t>(i + 1);
        s.Controller = 1;  // a fixed KLa
        s.MaximumKLaOfStage = static_cast<float>(kla[i]);
    }
    tank.NumberOfMLSSRecycles = 1;
    tank.MLSSRecycles[0] = {bp::kStages, 1, static_cast<float>(3 * bp::kInflow)};
    AerationOperationRow row;  // no wastage control: every value 0
    tank.Operation.ResetTo(row);
    // The benchmark's kinetics at 15 degrees C, per hour, without temperature dependence.
    const double d = 1.0 / 24.0;
    const double kinetics[] = {4.0 * d, 0,       0.5 * d, 0,    0.3 * d, 0,        0.05 * d, 0,   0.05 * d,
                               0,       3.0 * d, 0,       10.0, 0.2,     0.5,      1.0,      0.4, 0.1,
                               0,       bp::kYH, bp::kYA, 0.8,  0.8,     bp::kIXB, bp::kIXP, 0.08};
    for (std::size_t k = 0; k < std::size(kinetics); ++k)
        tank.KineticParameters[k] = static_cast<float>(kinetics[k]);
    // A crude start: the same liquor in every stage.
    tank.Temperature[StartSlot] = 15;
    const float liquor[] = {30, 5, 1500, 100, 2000, 100, 1.0f, 5, 5, 1, 5, 0, 0};
    for (int stage = 1; stage <= bp::kStages; ++stage)
        for (std::size_t c = 0; c < std::size(liquor); ++c)
            tank.StageState.At(stage, StartSlot).Comp[c] = liquor[c];
    module.Units().Append(tank);
}

void BuildSettler(SECONDRY& module)
{
    SECONDRYRecord settler;
    settler.ID = 1;
    settler.Model = 12;  // the benchmark's layered settler
    settler.Area = 1500;
    settler.Depth = 4;
    settler.FeedDepth = 2;  // fed at layer 5 of 10
    settler.NumberOfStages = bp::kLayers;
    settler.LinkIDs = {MixedLiquor, Effluent, Return, Waste};
    settler.ASorOX = 0;
    settler.AerationTankID = 1;
    settler.AerationStage = 0;
    settler.WastageMethod = 1;  // a fixed waste flow
    settler.WastageCntrlPG = 0;
    settler.WastageCntrlIT = 0;
    SettlingCalibration& c = settler.calibration;
    c.SSVIChoice = 1;
    c.VesilindVelocity = 474.0f / 24;
    c.HinderedParam = 0.000576f;
    c.DiscreteParam = 0.00286f;
    c.MaximumVelocity = 250.0f / 24;
    c.NSettlFraction = 0.00228f;
    c.FlocOnset = 3000;
    SecondaryTankOperationRow row;
    row.RASFlow = static_cast<float>(bp::kInflow);  // return sludge equal to the influent
    row.WastageFlow = static_cast<float>(bp::kWasteFlow);
    row.WastagePumpRunTime = 24;
    row.WastageInterval = 24;
    settler.operation.ResetTo(row);
    module.Units().Append(settler);
}

TEST(BenchmarkWorksTest, TheFrontEndBuiltPlantReachesTheEngineBenchmarksSteadyState)
{
    constexpr double End = 24.0 * 150, Interval = 24.0 * 10;
    bp::Plant reference;
    ASSERT_TRUE(reference.run_to(End, Interval));

    ACTSLDGE tanks(testing::StandInServices());
    SECONDRY settlers(testing::StandInServices());
    BuildTank(tanks);
    BuildSettler(settlers);
    ASSERT_EQ(tanks.CheckConnections(), 0);

    // Pass 1: the tank before the settler, whose slice names the tank's process.
    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    ASSERT_EQ(tanks.RegisterProcesses(pass), 0);
    ASSERT_EQ(settlers.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 2);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 511);
    EXPECT_EQ(arrays.processTable[1].field(process_field::ModelCode), 712);
    EXPECT_EQ(arrays.states.count, static_cast<std::int32_t>(reference.ec.states.size()));

    EngineCase run;
    run.parameters.assign(arrays.parameters.values.begin(), arrays.parameters.values.begin() + arrays.parameters.count);
    run.states.assign(arrays.states.values.begin(), arrays.states.values.begin() + arrays.states.count);
    run.outputs.assign(arrays.outputs.values.begin(), arrays.outputs.values.begin() + arrays.outputs.count);
    run.add_streams(6);
    run.add_feed(bp::kInfluent, 1, bp::kInflow, bp::kInflow);
    const auto record = bp::influent_record();
    std::copy(record.begin(), record.end(), run.influent.begin());
    std::copy(record.begin(), record.end(), run.influent.begin() + 93);
    run.integerControl[4] = 1;
    run.integerControl[5] = 10;
    run.rc(1) = 1e-6;
    run.rc(2) = 1e-6;
    run.rc(7) = bp::kCodPerSolids;
    run.rc(8) = bp::kCodPerSolids;
    run.rc(10) = 1e-9;

    // Pass 2 before every call, pass 3 after it.
    auto pack = [&](double hours) {
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(tanks.PackOperation(pass), 0);
        ASSERT_EQ(settlers.PackOperation(pass), 0);
        run.operations.assign(arrays.operation.values.begin(),
                              arrays.operation.values.begin() + arrays.operation.count);
        run.processes.clear();
        for (const ProcessRecord& record : arrays.processTable)
            run.processes.insert(run.processes.end(), record.fields.begin(), record.fields.end());
    };
    auto unpack = [&] {
        std::copy(run.states.begin(), run.states.end(), arrays.states.values.begin());
        std::copy(run.outputs.begin(), run.outputs.end(), arrays.outputs.values.begin());
        arrays.states.count = arrays.outputs.count = 0;
        ASSERT_EQ(tanks.UnpackResults(pass), 0);
        ASSERT_EQ(settlers.UnpackResults(pass), 0);
    };

    // The settler starts from the tank's liquor, thickened towards the bottom, as
    // the engine's plant does: the streams of a call of no length first.
    pack(0);
    ASSERT_EQ(run.operations.size(), 6u + 8 * bp::kStages + 1 + 10);
    EXPECT_FLOAT_EQ(run.operations[6 + 8 * bp::kStages], 3 * bp::kInflow) << "the nitrate recycle";
    EXPECT_FLOAT_EQ(run.operations[6 + 8 * bp::kStages + 1], -bp::kInflow) << "the settler's return as a flow";
    run.tEnd = run.tStart;
    run.call();
    const double solids[bp::kLayers] = {10, 15, 25, 50, 300, 1500, 3000, 4500, 6000, 7000};
    const double ml = run.stream_value(bp::kMixedLiquor, 9) + run.stream_value(bp::kMixedLiquor, 10);
    const bool particulate[24] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::int32_t settlerStates = arrays.processTable[1].field(process_field::States);
    for (int i = 1; i <= bp::kLayers; ++i) {
        double* layer = run.states.data() + settlerStates - 1 + bp::kLayerValues * (i - 1);
        for (int j = 1; j <= 23; ++j) {
            const double value = run.stream_value(bp::kMixedLiquor, j + 3);
            layer[j - 1] = particulate[j - 1] && ml > 0 ? value * solids[i - 1] / ml : value;
        }
        layer[23] = 0.0;
        layer[24] = 15.0;
    }
    run.status() = -1;
    // The slices are the engine plant's, in single precision; the settler also
    // reserves the outputs the engine plant leaves out.
    ASSERT_EQ(run.parameters.size(), reference.ec.parameters.size());
    for (std::size_t i = 0; i < run.parameters.size(); ++i)
        EXPECT_NEAR(run.parameters[i], reference.ec.parameters[i], 1e-7 * std::fabs(reference.ec.parameters[i]))
            << "parameter " << i + 1;

    while (run.tStart < End - 1e-9) {
        pack(run.tStart);
        run.tEnd = std::min(run.tStart + Interval, End);
        run.call();
        ASSERT_EQ(std::abs(run.status()), 2) << "at " << run.tStart << " h";
        unpack();
    }

    ASSERT_EQ(run.states.size(), reference.ec.states.size());
    for (std::size_t i = 0; i < run.states.size(); ++i)
        EXPECT_NEAR(run.states[i], reference.ec.states[i], 1e-6 * std::fabs(reference.ec.states[i]) + 1e-6)
            << "state " << i + 1;
    for (int s = 1; s <= 6; ++s)
        for (int e = 1; e <= 26; ++e)
            EXPECT_NEAR(run.stream_value(s, e), reference.stream(s, e), 1e-6 * std::fabs(reference.stream(s, e)) + 1e-6)
                << "stream " << s << " element " << e;
    // The tank's records hold the steady state after pass 3.
    const auto& stage5 = tanks.Units().At(1).StageState.At(5, EndSlot);
    EXPECT_FLOAT_EQ(stage5.Comp[4], static_cast<float>(reference.stage(5, 5))) << "heterotrophs of stage 5";
    EXPECT_FLOAT_EQ(stage5.KLa, 3.5f);
}

}  // namespace
}  // namespace velda::frontend
