// The oxygenator's slices in the engine's layout and both models run through
// the engine library: the water passes on, the steady vessel's outlet oxygen
// follows its balance and the dynamic vessel settles on the same value.

#include "units/deep_shaft/oxygenator.h"

#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace velda::frontend {
namespace {

constexpr int L = 93;
constexpr std::size_t OxygenComp = VELDA_SR_SOL_O2 - VELDA_SR_VFA;  // Comp(1) is the first component
constexpr double Flow = 1000, Volume = 100, InletOxygen = 2;

OxygenatorRecord Vessel(Oxygenator& module, UnitId id, std::int16_t model)
{
    OxygenatorRecord u;
    u.ID = id;
    u.Model = model;
    module.SetDefaults(u);
    u.Volume = static_cast<float>(Volume);
    u.LinkIDs = {21, 22};
    return u;
}

EnginePass Pass(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    return pass;
}

TEST(OxygenatorPassesTest, TheSlicesInTheEnginesLayoutAndTheRowInForce)
{
    Oxygenator module(testing::StandInServices());
    module.Units().Append(Vessel(module, 1, 1));
    OxygenatorRecord a = Vessel(module, 2, 2), b = Vessel(module, 3, 2);
    a.state[StartSlot].Temperature = 12;
    a.state[StartSlot].Comp[0] = 7;
    a.state[StartSlot].Comp[43] = 9;
    b.state[StartSlot].Temperature = 13;
    module.Units().Append(a);
    module.Units().Append(b);
    OxygenatorRecord& steady = module.Units().At(1);
    OxygenatorOperationRow later = steady.operation.rows[0];
    later.TimeIndex = 1;
    later.Hours = 4;
    later.KLa = 20;
    steady.operation.rows.push_back(later);

    EngineArrays arrays;
    EnginePass pass = Pass(arrays);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 3);
    EXPECT_EQ(arrays.processTable[0].fields[10], 3051);
    EXPECT_EQ(arrays.processTable[1].fields[10], 3052);
    EXPECT_EQ(arrays.processTable[0].fields[0], 1);
    EXPECT_EQ(arrays.processTable[0].fields[3], 2);
    EXPECT_EQ(arrays.processTable[1].fields[8], 1) << "the steady vessel keeps no state";
    EXPECT_EQ(arrays.processTable[2].fields[8], 46);
    ASSERT_EQ(arrays.states.count, 90);
    EXPECT_DOUBLE_EQ(arrays.states.values[0], 12) << "the temperature first";
    EXPECT_DOUBLE_EQ(arrays.states.values[1], 7);
    EXPECT_DOUBLE_EQ(arrays.states.values[44], 9);
    EXPECT_DOUBLE_EQ(arrays.states.values[45], 13);
    EXPECT_EQ(arrays.parameters.count, 0);

    // At exactly 4 h the later row is in force, before it row 0.
    for (const auto& c : {std::pair{3.999, 10.0}, {4.0, 20.0}}) {
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = c.first;
        ASSERT_EQ(module.PackOperation(pass), 0);
        ASSERT_EQ(arrays.operation.count, 12);
        EXPECT_DOUBLE_EQ(arrays.operation.values[0], Volume);
        EXPECT_DOUBLE_EQ(arrays.operation.values[1], c.second) << c.first << " h";
        EXPECT_DOUBLE_EQ(arrays.operation.values[2], 1);
        EXPECT_DOUBLE_EQ(arrays.operation.values[3], 5);
    }

    // Unpacking reads the two dynamic vessels' states back in the same order.
    for (std::size_t i = 0; i < 90; ++i)
        arrays.states.values[i] = static_cast<double>(i);
    arrays.states.count = 0;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    EXPECT_FLOAT_EQ(module.Units().At(2).state[EndSlot].Temperature, 0);
    EXPECT_FLOAT_EQ(module.Units().At(2).state[EndSlot].Comp[0], 1);
    EXPECT_FLOAT_EQ(module.Units().At(3).state[EndSlot].Temperature, 45);
    EXPECT_FLOAT_EQ(module.Units().At(3).state[EndSlot].Comp[43], 89);
    EXPECT_FLOAT_EQ(module.Units().At(2).state[StartSlot].Temperature, 12) << "the start of the run stays";
}

// One vessel of the model from the feed (stream 1) to its outflow (stream 2),
// run for two hours in quarter-hour intervals.
struct VesselRun {
    explicit VesselRun(std::int16_t model) : module(Services())
    {
        module.Units().Append(Vessel(module, 1, model));
        module.Units().At(1).Report = 1;
    }

    UnitServices Services()
    {
        UnitServices services = testing::StandInServices();
        services.state = &state;
        services.openResultsFile = [](const std::string&) -> std::int16_t { return 1; };
        services.resultsFile = [this](std::int16_t) -> std::ostream* { return &file; };
        return services;
    }

    void Run()
    {
        EnginePass pass = Pass(arrays);
        const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
        RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        std::vector<double> influent(2 * L, 0.0);
        for (int r = 0; r < 2; ++r) {
            influent[r * L + VELDA_SR_FLOW - 1] = Flow;
            influent[r * L + VELDA_SR_TEMPERATURE - 1] = 20;
            influent[r * L + VELDA_SR_SOL_O2 - 1] = InletOxygen;
            influent[r * L + VELDA_SR_SOL_BOD - 1] = 40;
        }
        std::vector<std::int32_t> feeds = {1, 1, 1};
        std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
        std::vector<double> realControl(211, 0.0);
        double outputs = 0;
        for (int interval = 0; interval < 8; ++interval) {
            arrays.processCount = 0;
            arrays.operation.count = 0;
            pass.simulatedHours = 0.25 * interval;
            PackUnitOperation(pass, {});
            ASSERT_EQ(module.PackOperation(pass), 0);
            // The table as packed: the operation slices' places are set by packing.
            std::vector<std::int32_t> table, order;
            for (std::int32_t p = 1; p <= arrays.processCount; ++p) {
                for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                    table.push_back(field);
                order.push_back(p);
            }
            double t0 = 0.25 * interval, t1 = t0 + 0.25;
            std::int32_t np = arrays.processCount, ns = 2, nf = 1, ny = arrays.states.count, no = 0,
                         npar = arrays.parameters.count, nop = arrays.operation.count,
                         ninf = static_cast<std::int32_t>(influent.size());
            std::vector<double> parameters = arrays.parameters.values;
            double noStates = 0;
            K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
                  influent.data(), parameters.data(), arrays.operation.values.data(), streams.data(),
                  ny > 0 ? arrays.states.values.data() : &noStates, &outputs, integerControl, realControl.data());
            ASSERT_EQ(std::abs(integerControl[1]), VELDA_STATUS_SUCCESS) << "interval " << interval;
            integerControl[1] = 2;
            arrays.states.count = 0;
            ASSERT_EQ(module.UnpackResults(pass), 0);
        }
    }

    double Value(int stream, int element) const
    {
        return streams[static_cast<std::size_t>(L * (stream - 1) + element - 1)];
    }

    ProgramState state;
    std::ostringstream file;
    Oxygenator module;
    EngineArrays arrays;
    std::vector<double> streams = std::vector<double>(2 * L, 0.0);
};

TEST(OxygenatorEngineRunTest, TheSteadyBalanceAndTheDynamicVesselSettlingOnIt)
{
    VesselRun steady(1);
    steady.Run();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_NEAR(steady.Value(2, VELDA_SR_FLOW), Flow, Flow * 1e-9) << "the water passes on";
    // KLa V = Q: the outlet is halfway between the inlet and the saturation of
    // the gas, five times that of air (about 9.1 g/m3 at 20 C).
    const double o2 = steady.Value(2, VELDA_SR_SOL_O2);
    const double saturation = 2 * o2 - InletOxygen;
    EXPECT_GT(saturation / 5, 8.9);
    EXPECT_LT(saturation / 5, 9.3);
    EXPECT_DOUBLE_EQ(steady.Value(2, VELDA_SR_SOL_BOD), 40);

    VesselRun dynamic(2);
    dynamic.Run();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(dynamic.arrays.processTable[1].fields[10], 3052);
    EXPECT_NEAR(dynamic.Value(2, VELDA_SR_FLOW), Flow, Flow * 1e-9);
    // Twenty residence times: the vessel has settled on the steady balance, to
    // within the integrator's default tolerances.
    const OxygenatorState& end = dynamic.module.Units().At(1).state[EndSlot];
    EXPECT_NEAR(end.Comp[OxygenComp], o2, 5e-3 * o2);
    EXPECT_NEAR(end.Temperature, 20, 0.05);
    EXPECT_NEAR(end.Comp[VELDA_SR_SOL_BOD - VELDA_SR_VFA], 40, 0.1);
    EXPECT_NEAR(dynamic.Value(2, VELDA_SR_SOL_O2), o2, 5e-3 * o2);
    EXPECT_GT(end.Comp[OxygenComp], 20) << "well above the inlet's oxygen";

    // The results line: the hours, the stage, 44 components and the temperature.
    dynamic.module.OpenResultsFiles();
    ASSERT_EQ(dynamic.module.WriteResultsLine(EndSlot), 0);
    const std::string line = dynamic.file.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 2 + 44 + 1 - 1) << line;
    EXPECT_EQ(Oxygenator::ResultFileName(1, 1, 1).substr(Oxygenator::ResultFileName(1, 1, 1).size() - 4), ".OXY");
}

}  // namespace
}  // namespace velda::frontend
