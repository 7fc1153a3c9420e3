// Two trains from one influent, integrated by the engine library itself: a
// pure-oxygen tank (VITOX, model 10) and an activated-sludge tank of identical
// data, both unit 1, each with a reactive settler of its own that draws its
// kinetics from the tank it is tied to. The trains give the same effluent and
// results lines, each conserves its water, and each settler finds its own tank
// in the process map.

#include "frontend/units/framework/stand_in_services.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/activated_sludge/pure_oxygen.h"
#include "units/secondary/final_settlers.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace velda::frontend {
namespace {

constexpr int StreamLength = 93;
// Per train: feed, returned sludge, mixed liquor, tank wastage, effluent,
// settler waste.
constexpr int TrainStreams = 6;
constexpr int Streams = 2 * TrainStreams;
constexpr double FeedFlow = 100;  // m3/h, into each train

struct TwoTrains {
    EngineArrays arrays;
    std::vector<double> streams = std::vector<double>(Streams * StreamLength, 0.0);
    // Both feeds take their data from the one influent, from element 1,
    // interpolated.
    std::vector<std::int32_t> feeds = {1, 1, 1, 1 + TrainStreams, 1, 1};
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    TwoTrains()
    {
        for (int record = 0; record < 2; ++record) {
            double* r = influent.data() + record * StreamLength;
            r[VELDA_SR_FLOW - 1] = FeedFlow;
            r[VELDA_SR_TEMPERATURE - 1] = 14;
            r[VELDA_SR_SOL_BOD - 1] = 120;
            r[VELDA_SR_PART_BOD - 1] = 150;
            r[VELDA_SR_SOL_INERT_COD - 1] = 30;
            r[VELDA_SR_PART_INERT_COD - 1] = 40;
            r[VELDA_SR_VOL_S - 1] = 200;
            r[VELDA_SR_NON_VOL_S - 1] = 60;
            r[VELDA_SR_SOL_NH3 - 1] = 30;
            r[VELDA_SR_PART_ORG_N - 1] = 10;
        }
        realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1] = 1.42;
        realControl[VELDA_RC_BOD_BIOMASS - 1] = 1.48;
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
        std::int32_t np = arrays.processCount, ns = Streams, nf = static_cast<std::int32_t>(feeds.size() / 3),
                     ny = arrays.states.count, no = arrays.outputs.count, npar = arrays.parameters.count,
                     nop = arrays.operation.count, ninf = static_cast<std::int32_t>(influent.size());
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

// The same tank data in either record: model 10, three stages, one recycle.
template <class Record>
void FillTank(Record& u)
{
    u.Model = 10;
    u.NumberOfStages = 3;
    u.Volume = 3000;
    u.NumberOfMLSSRecycles = 1;
    u.MLSSRecycles[0] = {3, 1, 150};
    u.Temperature[StartSlot] = 14;
    u.Stages[0].FractionalVolumeOfStage = 0.2f;
    u.Stages[1].FractionalVolumeOfStage = 0.3f;
    u.Stages[2].FractionalVolumeOfStage = 0.5f;
}

// A reactive ASM1 settler (model 17) under tank 1 of the given association, on
// the train whose links follow `before` (feed before + 1 to settler waste
// before + 6).
SECONDRYRecord Settler(UnitId id, std::int16_t asOrOx, LinkId before)
{
    SECONDRYRecord s;
    s.ID = id;
    s.Model = 17;
    s.Area = 300;
    s.Depth = 4;
    s.FeedDepth = 2;
    s.NumberOfStages = 10;
    // mixed liquor in, effluent, returned sludge, waste
    s.LinkIDs = {static_cast<LinkId>(before + 3), static_cast<LinkId>(before + 5), static_cast<LinkId>(before + 2),
                 static_cast<LinkId>(before + 6)};
    s.ASorOX = asOrOx;
    s.AerationTankID = 1;
    s.AerationStage = 3;  // the tank's last stage
    s.WastageMethod = 1;
    SecondaryTankOperationRow row;
    row.RASFlow = 60;
    row.WastageFlow = 2;
    row.WastagePumpRunTime = 24;
    row.WastageInterval = 24;
    s.operation.ResetTo(row);
    return s;
}

const std::vector<double> Ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};

EnginePass PassOn(TwoTrains& run)
{
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, Ambient, {}, {});
    return pass;
}

// Parameter 12 of a reactive settler: the engine process of its aeration tank.
double UpstreamOf(const TwoTrains& run, int process)
{
    const ProcessRecord& r = run.arrays.processTable[static_cast<std::size_t>(process - 1)];
    return run.arrays.parameters.values[static_cast<std::size_t>(r.field(process_field::Parameters) - 1 + 11)];
}

// Both tanks are unit 1 and both settlers name tank 1: each settler finds the
// tank of its own association, the pure-oxygen tank under its own type code.
TEST(PureOxygenEngineRunTest, EachSettlerFindsItsOwnTankOfTheSameID)
{
    VITOX oxygen(testing::StandInServices());
    ACTSLDGE tanks(testing::StandInServices());
    SECONDRY settlers(testing::StandInServices());
    VITOXRecord v;
    v.ID = 1;
    v.LinkIDs = {21, 22, 23, 24};
    FillTank(v);
    oxygen.Units().Append(v);
    ACTSLDGERecord a;
    a.ID = 1;
    a.LinkIDs = {27, 28, 29, 30};
    FillTank(a);
    tanks.Units().Append(a);
    ASSERT_EQ(oxygen.ResetRunData(), 0);
    ASSERT_EQ(tanks.ResetRunData(), 0);
    FillTank(oxygen.Units().At(1));
    FillTank(tanks.Units().At(1));
    // The activated-sludge tank registers first, so a look-up under its code
    // would find it.
    settlers.Units().Append(Settler(1, 0, 26));
    settlers.Units().Append(Settler(2, 3, 20));
    TwoTrains run;
    EnginePass pass = PassOn(run);
    ASSERT_EQ(tanks.RegisterProcesses(pass), 0);
    ASSERT_EQ(oxygen.RegisterProcesses(pass), 0);
    ASSERT_EQ(settlers.RegisterProcesses(pass), 0);
    ASSERT_EQ(run.arrays.processCount, 5);
    EXPECT_EQ(run.arrays.processTable[2].field(process_field::ModelCode), 510) << "an ordinary ASM1 lane";
    EXPECT_EQ(run.arrays.processMap[2].typeCode, PureOxygenTankType) << "entered under its own code";
    EXPECT_EQ(run.arrays.processMap[2].unitId, 1);
    EXPECT_EQ(UpstreamOf(run, 4), 2) << "the first settler draws from the activated-sludge tank";
    EXPECT_EQ(UpstreamOf(run, 5), 3) << "the second from the pure-oxygen tank of the same ID";
    // Both trains in one engine call: the same data gives the same effluent.
    run.arrays.processCount = 0;
    run.arrays.operation.count = 0;
    PackUnitOperation(pass, {});
    ASSERT_EQ(tanks.PackOperation(pass), 0);
    ASSERT_EQ(oxygen.PackOperation(pass), 0);
    ASSERT_EQ(settlers.PackOperation(pass), 0);
    ASSERT_EQ(std::abs(run.Call(0, 6)), VELDA_STATUS_SUCCESS);
    for (int e = 1; e <= StreamLength; ++e)
        EXPECT_NEAR(run.Value(5, e), run.Value(5 + TrainStreams, e), 1e-9 * (1 + std::abs(run.Value(5, e))))
            << "effluent element " << e;
    EXPECT_GT(run.Value(5, VELDA_SR_FLOW), 0);
}

struct TrainResult {
    std::vector<double> effluent;
    std::vector<std::vector<float>> comps;  // per stage, Comp1 to Comp13 at the end
    std::vector<float> kla, demand;
    std::vector<std::string> lines;  // the stage lines of the results file
};

// One train on its own run: a tank of the module (unit 1) and its reactive
// settler, eight intervals of 6 h; the water balances over the tank and over
// the train.
template <class Module, class Record>
TrainResult RunTrain(std::int16_t asOrOx, std::int32_t code)
{
    TrainResult result;
    std::ostringstream file;
    UnitServices services = testing::StandInServices();
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    services.linkValues = [](LinkId) { return std::vector<double>(); };
    Module module(services);
    SECONDRY settlers(testing::StandInServices());
    Record unit;
    unit.ID = 1;
    unit.LinkIDs = {21, 22, 23, 24};
    FillTank(unit);  // the model and stages that the defaults fill
    module.Units().Append(unit);
    EXPECT_EQ(module.ResetRunData(), 0);
    FillTank(module.Units().At(1));
    EXPECT_EQ(module.CheckConnections(), 0);
    settlers.Units().Append(Settler(1, asOrOx, 20));
    TwoTrains run;
    run.feeds.resize(3);
    EnginePass pass = PassOn(run);
    EXPECT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(settlers.RegisterProcesses(pass), 0);
    EXPECT_EQ(run.arrays.processTable[1].field(process_field::ModelCode), code);
    EXPECT_EQ(UpstreamOf(run, 3), 2) << "the settler draws from the tank";
    module.Units().At(1).ResultsFileNumber = 1;
    double t0 = 0;
    for (int interval = 0; interval < 8; ++interval) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t0;
        PackUnitOperation(pass, {});
        EXPECT_EQ(module.PackOperation(pass), 0);
        EXPECT_EQ(settlers.PackOperation(pass), 0);
        const std::int32_t status = run.Call(t0, t0 + 6);
        EXPECT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        if (std::abs(status) != VELDA_STATUS_SUCCESS)
            return result;
        run.integerControl[1] = 2;
        t0 += 6;
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        EXPECT_EQ(module.UnpackResults(pass), 0);
        EXPECT_EQ(settlers.UnpackResults(pass), 0);
    }
    EXPECT_EQ(module.WriteResultsLine(1), 0);
    const double out = run.Value(4, VELDA_SR_FLOW) + run.Value(5, VELDA_SR_FLOW) + run.Value(6, VELDA_SR_FLOW);
    EXPECT_NEAR(out, FeedFlow, 1e-9 * FeedFlow) << "the train's water";
    const double tankIn = run.Value(1, VELDA_SR_FLOW) + run.Value(2, VELDA_SR_FLOW);
    EXPECT_NEAR(run.Value(3, VELDA_SR_FLOW) + run.Value(4, VELDA_SR_FLOW), tankIn, 1e-9 * tankIn) << "the tank's";
    for (int e = 1; e <= StreamLength; ++e)
        result.effluent.push_back(run.Value(5, e));
    const Record& u = module.Units().At(1);
    for (int stage = 1; stage <= 3; ++stage) {
        const auto& b = u.StageState.At(stage, EndSlot);
        result.comps.emplace_back(b.Comp.begin(), b.Comp.begin() + 13);
        result.kla.push_back(b.KLa);
        result.demand.push_back(b.OxygenDemand);
    }
    std::istringstream lines(file.str());
    for (std::string line; std::getline(lines, line);)
        result.lines.push_back(line);
    return result;
}

TEST(PureOxygenEngineRunTest, APureOxygenTrainRunsAsItsActivatedSludgeTwin)
{
    const TrainResult oxygen = RunTrain<VITOX, VITOXRecord>(3, 510);
    const TrainResult tank = RunTrain<ACTSLDGE, ACTSLDGERecord>(0, 510);
    ASSERT_EQ(oxygen.effluent.size(), static_cast<std::size_t>(StreamLength));
    ASSERT_EQ(tank.effluent.size(), static_cast<std::size_t>(StreamLength));
    EXPECT_GT(oxygen.effluent[VELDA_SR_FLOW - 1], 0);
    for (std::size_t e = 0; e < oxygen.effluent.size(); ++e)
        EXPECT_NEAR(oxygen.effluent[e], tank.effluent[e], 1e-9 * std::max(1.0, std::abs(tank.effluent[e])))
            << "effluent element " << e + 1;
    for (std::size_t s = 0; s < 3; ++s) {
        for (std::size_t c = 0; c < 13; ++c)
            EXPECT_NEAR(oxygen.comps[s][c], tank.comps[s][c], 1e-9 * std::max(1.0f, std::abs(tank.comps[s][c])))
                << "stage " << s + 1 << " Comp" << c + 1;
        EXPECT_EQ(oxygen.kla[s], tank.kla[s]);
        EXPECT_EQ(oxygen.demand[s], tank.demand[s]);
    }
    EXPECT_GT(oxygen.comps[2][4], 0) << "heterotrophs grew";
    // The results lines: the same values up to the tank's own F/M ratio, which
    // the activated-sludge tank weights by stage volume and the pure-oxygen tank
    // does not.
    ASSERT_EQ(oxygen.lines.size(), 3u);
    ASSERT_EQ(tank.lines.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s) {
        const std::string& o = oxygen.lines[s];
        const std::string& t = tank.lines[s];
        const std::size_t cut = 2 + 13 + 3;  // hours, stage, Comp1 to 13, KLa, demand, respiration
        auto head = [cut](const std::string& line) {
            std::size_t at = 0;
            for (std::size_t k = 0; k < cut && at != std::string::npos; ++k)
                at = line.find(',', at + 1);
            return line.substr(0, at);
        };
        EXPECT_EQ(head(o), head(t)) << "stage " << s + 1;
    }
}

// The own-model lanes run a pure-oxygen tank too (VITOX2, model 1); a slice
// that the lane's start check refuses (a wastage stage beyond the stages, as a
// database may hold) makes the start call answer status 3, which the run
// reports.
TEST(PureOxygenEngineRunTest, AnOwnModelRunsAndASliceTheLaneRefusesGivesStatus3)
{
    for (std::int16_t wastageTank : {2, 5}) {
        SCOPED_TRACE(wastageTank);
        VITOX2 oxygen(testing::StandInServices());
        VITOXRecord v;
        v.ID = 1;
        v.Model = 1;
        v.NumberOfStages = 2;
        v.Volume = 1000;
        v.LinkIDs = {21, 22, 23, 24};
        oxygen.Units().Append(v);
        ASSERT_EQ(oxygen.ResetRunData(), 0);
        oxygen.Units().At(1).WastageMethod = 1;  // wasting: the wastage stage is read
        oxygen.Units().At(1).WastageTank = wastageTank;
        TwoTrains run;
        run.feeds.resize(3);
        EnginePass pass = PassOn(run);
        ASSERT_EQ(oxygen.RegisterProcesses(pass), 0);
        EXPECT_EQ(run.arrays.processTable[1].field(process_field::ModelCode), 501);
        EXPECT_EQ(run.arrays.processMap[1].typeCode, PureOxygenTank2Type);
        pass.simulatedHours = 0;
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        PackUnitOperation(pass, {});
        ASSERT_EQ(oxygen.PackOperation(pass), 0);
        EXPECT_EQ(std::abs(run.Call(0, 6)), wastageTank <= 2 ? VELDA_STATUS_SUCCESS : 3);
    }
}

}  // namespace
}  // namespace velda::frontend
