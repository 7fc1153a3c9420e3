// Lamella settlers packed by the module into the engine arrays and integrated
// by the engine library: at steady state a unit returns every cubic metre and
// every gram of solids it takes in, draws its sludge at the solids content of
// the schedule's row in force, and its plates settle more than the plan area
// alone.

#include "units/activated_sludge/activated_sludge.h"
#include "units/plate_settlers/lamella.h"
#include "frontend/units/framework/stand_in_services.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velda::frontend {
namespace {

constexpr int StreamLength = 93;
constexpr double FeedFlow = 100;  // m3/h

struct EngineRun {
    EngineArrays arrays;
    std::int32_t streamCount = 3;
    std::vector<double> streams = std::vector<double>(3 * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};  // stream 1, data from element 1, interpolated
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    EngineRun()
    {
        for (int record = 0; record < 2; ++record) {
            double* r = influent.data() + record * StreamLength;
            r[VELDA_SR_FLOW - 1] = FeedFlow;
            r[VELDA_SR_TEMPERATURE - 1] = 14;
            r[VELDA_SR_SOL_BOD - 1] = 120;
            r[VELDA_SR_PART_BOD - 1] = 150;
            r[VELDA_SR_VOL_S - 1] = 200;
            r[VELDA_SR_NON_VOL_S - 1] = 60;
            r[VELDA_SR_SOL_NH3 - 1] = 30;
            r[VELDA_SR_PART_ORG_N - 1] = 10;
        }
    }

    // One engine call from t0 to t1 on the arrays as packed.
    std::int32_t Call(double t0, double t1)
    {
        std::vector<std::int32_t> table;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        std::int32_t np = arrays.processCount, ns = streamCount, nf = 1, ny = arrays.states.count,
                     no = arrays.outputs.count, npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        // The settler has no outputs; a unit after it may.
        double none = 0;
        double* outputs = no > 0 ? arrays.outputs.values.data() : &none;
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              arrays.states.values.data(), outputs, integerControl, realControl.data());
        return integerControl[1];
    }
    double Value(int stream, int element) const
    {
        return streams[static_cast<std::size_t>(StreamLength * (stream - 1) + element - 1)];
    }
};

struct Outcome {
    std::int32_t status = 0;
    double qIn = 0, qOver = 0, qSludge = 0;
    double solidsIn = 0, solidsOver = 0, solidsSludge = 0;
};

LamellaRecord Settler(std::int16_t model, float plateAngle)
{
    LamellaRecord u;
    u.ID = 1;
    u.Name = "Lamella 1";
    u.Model = model;
    u.NumberOfStages = 3;
    u.Volume = 300;
    u.Area = 40;
    u.Length = 6;
    u.PlateArea = 2;
    u.PlateLength = 2;
    u.PlateSubmergence = 1.5f;
    u.PlateSpacing = 0.08f;
    u.PlateAngle = plateAngle;
    u.LinkIDs = {21, 22, 23};
    LamellaOperationRow first;
    first.SludgePercTS = 4;
    u.operation.ResetTo(first);
    LamellaOperationRow later;
    later.TimeIndex = 1;
    later.Hours = 120;
    later.SludgePercTS = 5;
    u.operation.rows.push_back(later);
    for (int stage = 1; stage <= u.NumberOfStages; ++stage)
        u.stages.At(stage, StartSlot).Temperature = 14;
    return u;
}

// Twenty intervals of 12 hours; the schedule's second row takes effect at 120 h.
Outcome RunToSteadyState(LamellaRecord settler, int intervals = 20)
{
    Lamella module(testing::StandInServices());
    module.Units().Append(std::move(settler));
    Outcome outcome;
    if (module.CheckConnections() != 0)
        return outcome;
    EngineRun run;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    // The ambient unit takes process 1, as run control registers it before every module.
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    if (module.RegisterProcesses(pass) != 0)
        return outcome;
    double t = 0;
    for (int interval = 0; interval < intervals; ++interval) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t;
        PackUnitOperation(pass, {});
        EXPECT_EQ(module.PackOperation(pass), 0);
        outcome.status = std::abs(run.Call(t, t + 12));
        if (outcome.status != VELDA_STATUS_SUCCESS)
            return outcome;
        run.integerControl[1] = 2;  // the next call continues the run
        t += 12;
        run.arrays.states.count = 0;  // the ambient unit has no states
        EXPECT_EQ(module.UnpackResults(pass), 0);
    }
    auto solids = [&run](int stream) {
        return run.Value(stream, VELDA_SR_VOL_S) + run.Value(stream, VELDA_SR_NON_VOL_S);
    };
    outcome.qIn = run.Value(1, VELDA_SR_FLOW);
    outcome.qOver = run.Value(2, VELDA_SR_FLOW);
    outcome.qSludge = run.Value(3, VELDA_SR_FLOW);
    outcome.solidsIn = solids(1);
    outcome.solidsOver = solids(2);
    outcome.solidsSludge = solids(3);
    return outcome;
}

// Model 4 (engine code 204) is not among them: at steady state its sludge carries about
// 1.5e-4 more solids than the feed brings, whoever packs it.
TEST(LamellaEngineRunTest, TheBuiltModelsConserveWaterAndSolidsAndDrawTheScheduledSludge)
{
    for (std::int16_t model : {1, 2, 3, 5}) {
        SCOPED_TRACE(model);
        const Outcome o = RunToSteadyState(Settler(model, 60));
        ASSERT_EQ(o.status, VELDA_STATUS_SUCCESS);
        EXPECT_NEAR(o.qOver + o.qSludge, o.qIn, 1e-9 * o.qIn) << "water";
        ASSERT_GT(o.qSludge, 0);
        const double in = o.qIn * o.solidsIn;
        EXPECT_NEAR(o.qOver * o.solidsOver + o.qSludge * o.solidsSludge, in, 1e-6 * in) << "solids";
        EXPECT_LT(o.solidsOver, o.solidsIn) << "the settler settles solids";
        EXPECT_NEAR(o.solidsSludge, 0.05 * 1.05e6, 0.05 * 1.05e6 * 1e-6) << "the sludge of the row in force from 120 h";
    }
}

TEST(LamellaEngineRunTest, Model1PlatesSettleMoreThanThePlanAreaAlone)
{
    const Outcome plates = RunToSteadyState(Settler(1, 60));
    const Outcome upright = RunToSteadyState(Settler(1, 90));  // upright plates add no area
    ASSERT_EQ(plates.status, VELDA_STATUS_SUCCESS);
    ASSERT_EQ(upright.status, VELDA_STATUS_SUCCESS);
    EXPECT_LT(plates.solidsOver, upright.solidsOver);
}

// Ahead of an activated-sludge tank (model 3, three stages) that its overflow
// feeds: links 21 feed, 22 settled sewage, 23 sludge, 24 the tank's return
// sludge (none here), 25 mixed liquor, 26 the tank's wastage.
TEST(LamellaEngineRunTest, AheadOfAnAerationTankModel1ConservesWaterAndSolids)
{
    Lamella settlers(testing::StandInServices());
    settlers.Units().Append(Settler(1, 60));
    ASSERT_EQ(settlers.CheckConnections(), 0);
    ACTSLDGE aeration(testing::StandInServices());
    ACTSLDGERecord basin;
    basin.ID = 1;
    basin.Model = 3;
    basin.NumberOfStages = 3;
    basin.Volume = 3000;
    basin.LinkIDs = {22, 24, 25, 26};
    aeration.Units().Append(basin);
    ASSERT_EQ(aeration.ResetRunData(), 0);
    aeration.Units().At(1).Temperature[StartSlot] = 14;
    ASSERT_EQ(aeration.CheckConnections(), 0);

    EngineRun run;
    run.streamCount = 6;
    run.streams.assign(6 * StreamLength, 0.0);
    run.realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1] = 1.42;
    run.realControl[VELDA_RC_BOD_BIOMASS - 1] = 1.48;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(settlers.RegisterProcesses(pass), 0);
    ASSERT_EQ(aeration.RegisterProcesses(pass), 0);
    double t = 0;
    for (int interval = 0; interval < 20; ++interval) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t;
        PackUnitOperation(pass, {});
        ASSERT_EQ(settlers.PackOperation(pass), 0);
        ASSERT_EQ(aeration.PackOperation(pass), 0);
        ASSERT_EQ(std::abs(run.Call(t, t + 12)), VELDA_STATUS_SUCCESS) << "interval " << interval;
        run.integerControl[1] = 2;
        t += 12;
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        ASSERT_EQ(settlers.UnpackResults(pass), 0);
        ASSERT_EQ(aeration.UnpackResults(pass), 0);
    }
    auto solids = [&run](int stream) {
        return run.Value(stream, VELDA_SR_VOL_S) + run.Value(stream, VELDA_SR_NON_VOL_S);
    };
    const double qIn = run.Value(1, VELDA_SR_FLOW), qOver = run.Value(2, VELDA_SR_FLOW),
                 qSludge = run.Value(3, VELDA_SR_FLOW);
    ASSERT_GT(qSludge, 0);
    EXPECT_NEAR(qOver + qSludge, qIn, 1e-9 * qIn) << "water over the settler";
    const double in = qIn * solids(1);
    EXPECT_NEAR(qOver * solids(2) + qSludge * solids(3), in, 1e-6 * in) << "solids over the settler";
    EXPECT_LT(solids(2), solids(1));
    const double tankOut = run.Value(5, VELDA_SR_FLOW) + run.Value(6, VELDA_SR_FLOW);
    EXPECT_NEAR(tankOut, qOver, 1e-9 * qOver) << "the aeration tank takes the settled sewage";
    for (double y : run.arrays.states.values)
        EXPECT_TRUE(std::isfinite(y));
}

}  // namespace
}  // namespace velda::frontend
