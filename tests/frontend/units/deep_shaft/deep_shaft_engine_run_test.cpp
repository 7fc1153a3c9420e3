// A deep shaft of model 10 (the ASM1 shaft), packed by the module and
// integrated by the engine library for an hour: the water it takes in with the
// returned sludge leaves as effluent and wastage, the engine reads the slices
// on the stages it counts, and its results come back into the unit.

#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"
#include "units/deep_shaft/deep_shaft.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace velda::frontend {
namespace {

constexpr int StreamLength = 93;
constexpr int Streams = 4;        // feed, returned sludge, effluent, wastage
constexpr double FeedFlow = 200;  // m3/h
constexpr double RasFlow = 100;   // m3/h

struct EngineRun {
    EngineArrays arrays;
    std::vector<double> streams = std::vector<double>(Streams * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1, 2, 1 + 2 * StreamLength, 1};
    std::vector<double> influent = std::vector<double>(4 * StreamLength, 0.0);
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    // The method of integration: 0 RK23, 7 RKC (a new run's), 9 DVODE, 21 RADAU5;
    // the engine's default tolerances.
    explicit EngineRun(int method = 0)
    {
        integerControl[0] = method;
        for (int record = 0; record < 4; ++record) {
            double* r = influent.data() + record * StreamLength;
            const bool ras = record >= 2;
            r[VELDA_SR_FLOW - 1] = ras ? RasFlow : FeedFlow;
            r[VELDA_SR_TEMPERATURE - 1] = 15;
            r[VELDA_SR_SOL_BOD - 1] = ras ? 5 : 150;
            r[VELDA_SR_PART_BOD - 1] = ras ? 2000 : 150;
            r[VELDA_SR_VOL_S - 1] = ras ? 4000 : 150;
            r[VELDA_SR_NON_VOL_S - 1] = ras ? 1000 : 50;
            r[VELDA_SR_SOL_NH3 - 1] = 30;
            r[VELDA_SR_SOL_INERT_COD - 1] = 30;
            r[VELDA_SR_PART_INERT_COD - 1] = ras ? 500 : 30;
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
        std::int32_t np = arrays.processCount, ns = Streams, nf = 2, ny = arrays.states.count,
                     no = arrays.outputs.count, npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              arrays.states.values.data(), arrays.outputs.values.data(), integerControl, realControl.data());
        return integerControl[1];
    }
    double Value(int stream, int element) const
    {
        return streams[static_cast<std::size_t>(StreamLength * (stream - 1) + element - 1)];
    }
};

DEEPSHAFTRecord Shaft(DEEPSHAFT& module, std::int16_t model = 10)
{
    DEEPSHAFTRecord u;
    u.ID = 1;
    u.Model = model;
    module.SetDefaults(u);
    u.ShaftDepth = 100;
    u.DowncomerDepth = 20;
    u.RiserDepth = 60;
    u.CSADowncomer = 4;
    u.CSARiser = 8;
    u.CSABase = 12;
    u.DowncomerDiameter = 2.25f;
    u.RiserDiameter = 3.2f;
    u.BaseDiameter = 3.9f;
    // The new unit's counts, 3, 7, 10 and degasser stages 2 and 3 without a
    // degasser depth.
    u.LinkIDs = {21, 22, 23, 24};
    u.operation.rows[0].DowncomerAir = 600;
    u.operation.rows[0].RiserAir = 900;
    u.operation.rows[0].WastageFlow = 5;
    for (int stage = 1; stage <= 25; ++stage) {
        DeepShaftStage& start = u.stages.At(stage, StartSlot);
        if (model == 3) {  // the own model's DO, MLSS and heterotrophs
            start.Comp[4] = 2;
            start.Comp[6] = 3000;
            start.Comp[9] = 2000;
        } else {
            start.Comp[4] = 2000;  // heterotrophs
            start.Comp[6] = 2;     // DO
        }
    }
    u.temperature[StartSlot].Temperature = 15;
    return u;
}

// Every kind of integrator: the explicit RK23, the stabilised RKC and the stiff
// DVODE and RADAU5, which difference the derivatives and so need them to depend
// on the state alone (the shaft's circulation once depended on the evaluations
// before, and RKC and DVODE failed on this shaft).
class DeepShaftMethods : public ::testing::TestWithParam<int> {};

TEST_P(DeepShaftMethods, AModel10ShaftRunsAnHourAndConservesItsWater)
{
    ProgramState state;
    state.currentWorksId = 1;
    state.currentRunId = 1;
    UnitServices services = testing::StandInServices();
    services.state = &state;
    std::ostringstream file;
    services.openResultsFile = [](const std::string&) -> std::int16_t { return 1; };
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    services.linkFlow = [](LinkId link) { return link == 21 ? FeedFlow : 0.0; };
    services.solidsRatios = [] { return std::pair<float, float>{1.42f, 1.42f}; };
    DEEPSHAFT module(services);
    module.Units().Append(Shaft(module));
    ASSERT_EQ(module.CheckConnections(), 0);

    EngineRun run(GetParam());
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    const ProcessRecord& record = run.arrays.processTable[1];
    EXPECT_EQ(record.fields[10], 2710);
    EXPECT_EQ(run.arrays.parameters.count, 10 + 18 + 26);
    EXPECT_EQ(run.arrays.states.count, 1 + 20 * 13) << "the stages the engine counts";
    EXPECT_EQ(run.arrays.outputs.count, 208 + 8 * 20);
    EXPECT_DOUBLE_EQ(run.arrays.parameters.values[10 + 0], 50);
    EXPECT_DOUBLE_EQ(run.arrays.parameters.values[10 + 3], 3) << "stages above the downcomer injection";

    double t = 0;
    for (int interval = 0; interval < 4; ++interval) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t;
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        const std::int32_t status = run.Call(t, t + 0.25);
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        run.integerControl[1] = 2;
        t += 0.25;
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        ASSERT_EQ(module.UnpackResults(pass), 0);
    }

    const double qIn = run.Value(1, VELDA_SR_FLOW), qRas = run.Value(2, VELDA_SR_FLOW),
                 qOut = run.Value(3, VELDA_SR_FLOW), qWaste = run.Value(4, VELDA_SR_FLOW);
    EXPECT_NEAR(qOut + qWaste, qIn + qRas, 1e-9 * (qIn + qRas));
    EXPECT_GT(qWaste, 0);

    const DEEPSHAFTRecord& u = module.Units().At(1);
    EXPECT_GT(u.GassedPower, 0) << "the compressors' power comes back";

    EXPECT_FLOAT_EQ(u.stages.At(1, EndSlot).KLa, 0) << "above the injection the liquid carries no gas";
    EXPECT_GT(u.stages.At(4, EndSlot).KLa, 0) << "the stage at the injection transfers oxygen";
    EXPECT_GT(u.stages.At(20, EndSlot).KLa, 0) << "so does the top of the riser";
    EXPECT_FLOAT_EQ(u.stages.At(1, StartSlot).Comp[4], 2000) << "the start of the run stays";

    // The results line: hours, stage, 12 components and 6 values.
    module.Units().At(1).Report = 1;
    module.OpenResultsFiles();
    ASSERT_EQ(module.WriteResultsLine(EndSlot), 0);
    std::istringstream lines(file.str());
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), 2 + 12 + 6 - 1) << first;
    int count = 1;
    for (std::string line; std::getline(lines, line);)
        ++count;
    EXPECT_EQ(count, 20) << "a line per stage the engine counts";
}

// The palette's shaft is on the own model: its kinetics take the run's BOD of
// the volatile solids and the engine's default tolerances.
class DeepShaftOwnModelMethods : public ::testing::TestWithParam<int> {};

TEST_P(DeepShaftOwnModelMethods, AnOwnModelShaftRunsAnHourAndConservesItsWater)
{
    ProgramState state;
    state.currentWorksId = 1;
    state.currentRunId = 1;
    UnitServices services = testing::StandInServices();
    services.state = &state;
    services.linkFlow = [](LinkId link) { return link == 21 ? FeedFlow : 0.0; };
    services.solidsRatios = [] { return std::pair<float, float>{0.5f, 0.5f}; };
    DEEPSHAFT module(services);
    module.Units().Append(Shaft(module, 3));
    ASSERT_EQ(module.CheckConnections(), 0);

    EngineRun run(GetParam());
    run.realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1] = 0.5;
    run.realControl[VELDA_RC_BOD_BIOMASS - 1] = 0.5;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(run.arrays.processTable[1].fields[10], 2703);
    EXPECT_EQ(run.arrays.states.count, 1 + 20 * 11);
    EXPECT_DOUBLE_EQ(run.arrays.states.values[1 + 3], 2) << "DO is the fourth";
    EXPECT_DOUBLE_EQ(run.arrays.states.values[1 + 9], 3000) << "MLSS the tenth";

    double t = 0;
    for (int interval = 0; interval < 4; ++interval) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t;
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        const std::int32_t status = run.Call(t, t + 0.25);
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        run.integerControl[1] = 2;
        t += 0.25;
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        ASSERT_EQ(module.UnpackResults(pass), 0);
    }
    const double qIn = run.Value(1, VELDA_SR_FLOW), qRas = run.Value(2, VELDA_SR_FLOW),
                 qOut = run.Value(3, VELDA_SR_FLOW), qWaste = run.Value(4, VELDA_SR_FLOW);
    EXPECT_NEAR(qOut + qWaste, qIn + qRas, 1e-9 * (qIn + qRas));
    const DEEPSHAFTRecord& u = module.Units().At(1);
    EXPECT_GT(u.GassedPower, 0);
    EXPECT_GT(u.stages.At(4, EndSlot).KLa, 0) << "the stage at the injection";
    EXPECT_GT(u.stages.At(4, EndSlot).RespirationRate, 0);
    // (DVODE's steps let the oxygen of the stages that use it all up dip a little
    // below 0, where the rates switch off; RK23's do not.)
    const float lowest = GetParam() == 0 ? -0.01f : -0.1f;
    for (int stage : {1, 4, 20}) {
        const float dO = u.stages.At(stage, EndSlot).Comp[4];
        EXPECT_TRUE(dO > lowest && dO < 20) << "stage " << stage << " DO " << dO;
    }
    EXPECT_LT(u.stages.At(1, EndSlot).Comp[4], u.stages.At(4, EndSlot).Comp[4])
        << "above the injection the biomass uses up what came in";
}

INSTANTIATE_TEST_SUITE_P(Integrators, DeepShaftMethods, ::testing::Values(0, 7, 9, 21));
// (RKC takes the own model's switch between oxygen and nitrate in small steps:
// DVODE stands for the methods that difference the derivatives.)
INSTANTIATE_TEST_SUITE_P(Integrators, DeepShaftOwnModelMethods, ::testing::Values(0, 9));

// The own model's kinetics divide by the run's BOD of the volatile solids: the
// pre-run check refuses an own-model shaft in a run without a positive one,
// which the engine would refuse too; the ASM1 shaft does not ask for it, and a
// shaft of no size is reported as that first.
// The run's BOD of volatile solids is set by the run's own dialog: the check before a
// run exists passes without it, and Go's check names the shaft and the value.
TEST(DeepShaftEngineRunTest, AnOwnModelShaftNeedsAPositiveBodOfVolatileSolids)
{
    float ratio = 0;
    UnitServices services = testing::StandInServices();
    services.solidsRatios = [&ratio] { return std::pair<float, float>{ratio, 0.5f}; };
    DEEPSHAFT module(services);
    module.Units().Append(Shaft(module, 3));
    const std::string name = module.Units().At(1).Name;
    for (float r : {0.0f, -0.5f, std::nanf("")}) {
        ratio = r;
        EXPECT_EQ(module.CheckConnections(), 0) << r;
        std::string place;
        EXPECT_EQ(module.SolidsRatioFinding(r, place), 12160) << r;
        EXPECT_EQ(place.rfind("Deep shaft '" + name + "'", 0), 0u) << place;
    }
    std::string place;
    EXPECT_EQ(module.SolidsRatioFinding(0.5f, place), 0);
    module.Units().At(1).Model = 10;
    EXPECT_EQ(module.SolidsRatioFinding(0.0f, place), 0);
    module.Units().At(1).Model = 3;
    module.Units().At(1).CSABase = 0;
    EXPECT_EQ(module.CheckConnections(), 12150);
    EXPECT_EQ(module.CheckFindingPlace(12150), "Deep shaft '" + name + "', field 'Base cross-section' is 0 m2.");
}

// Without air a shaft neither circulates nor takes up oxygen: Go's check names the
// first row of a live unit's operation data that gives neither downcomer nor riser
// air; either air alone is enough, and a deleted unit is passed over.
TEST(DeepShaftEngineRunTest, EveryOperationRowOfAShaftGivesItAir)
{
    DEEPSHAFT module(testing::StandInServices());
    module.Units().Append(Shaft(module, 3));
    DEEPSHAFTRecord& u = module.Units().At(1);
    std::string place;
    EXPECT_EQ(module.AirFinding(place), 0) << place;
    DeepShaftOperationRow later = u.operation.rows[0];
    later.Hours = 12;
    later.DowncomerAir = 0;
    u.operation.rows.push_back(later);
    EXPECT_EQ(module.AirFinding(place), 0) << "riser air alone";
    u.operation.rows[1].RiserAir = 0;
    EXPECT_EQ(module.AirFinding(place), 12100);
    EXPECT_EQ(place, "Deep shaft '" + u.Name +
                         "', operation data, row Change 1: Downcomer air and "
                         "Riser air are both 0.");
    u.operation.rows[1].DowncomerAir = 300;
    EXPECT_EQ(module.AirFinding(place), 0) << "downcomer air alone";
    u.operation.rows[0].DowncomerAir = u.operation.rows[0].RiserAir = 0;
    EXPECT_EQ(module.AirFinding(place), 12100);
    EXPECT_NE(place.find("row Initial"), std::string::npos) << place;
    u.Deleted = -1;
    EXPECT_EQ(module.AirFinding(place), 0);
}

}  // namespace
}  // namespace velda::frontend
