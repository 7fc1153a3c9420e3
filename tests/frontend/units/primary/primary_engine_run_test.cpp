// A primary tank of model 3, packed by the module into the engine arrays and
// integrated by the engine library: at steady state the tank returns every
// cubic metre and every gram of solids it takes in, the overflow carries less
// solids than the feed, and the states come back into the unit's current set.

#include "units/primary/primary.h"
#include "frontend/units/framework/stand_in_services.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velda::frontend {
namespace {

// Packs primary tanks into the engine arrays, integrates them with K5404 in twenty calls of 12
// hours and checks the flow and solids balances on the resulting streams. EngineRun owns the
// memory the engine works on, and EnginePass ties the module to the same arrays, so whatever the
// module packs is what Call hands over. Registration is done once; each interval then resets the
// counts, packs the operation, calls the engine and unpacks the states. The counts serve as write
// positions, so the ambient unit has to come before the tank in every pass.
constexpr int StreamLength = 93;
constexpr double FeedFlow = 100;  // m3/h

struct EngineRun {
    EngineArrays arrays;
    // The streams lie end to end, 93 elements each: the feed, the overflow and the sludge.
    std::vector<double> streams = std::vector<double>(3 * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};  // stream 1, data from element 1, interpolated
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    // Element 1 carries the run's status both ways: -1 before the first call, the engine's answer
    // after a call, and 2 put back by the test before the next one.
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    EngineRun()
    {
        // Both records get the same values, so interpolating between them gives a constant feed,
        // without which no steady state could be reached. The VELDA_SR numbers count from 1, hence
        // the - 1. The solids come to 200 + 60 = 260 per m3.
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
        // The engine takes the process table as one flat array, the fields of process 1 followed
        // by those of process 2, and so on.
        std::vector<std::int32_t> table;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        // The sizes are taken from the counts and not from the vectors' lengths. The states count
        // is set to 0 before each unpacking, so it is right for the next call only because
        // UnpackResults has raised it again.
        std::int32_t np = arrays.processCount, ns = 3, nf = 1, ny = arrays.states.count, no = 0,
                     npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        // The number of outputs is 0, so a single double serves merely as an address to pass.
        double outputs = 0;
        // Every argument goes by address, and streams, states and the status are updated in place.
        // The times are this function's own copies, so the caller's clock cannot be moved.
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              arrays.states.values.data(), &outputs, integerControl, realControl.data());
        return integerControl[1];
    }
    double Value(int stream, int element) const
    {
        // Streams and elements count from 1: element 1 of stream 2 is at 93 x 1 + 1 - 1 = 93.
        return streams[static_cast<std::size_t>(StreamLength * (stream - 1) + element - 1)];
    }
};

TEST(PrimaryEngineRunTest, AModel3TankRunsToASteadyStateThatBalancesItsSolids)
{
    PRIMARY module(testing::StandInServices());
    PRIMARYRecord tank;
    tank.ID = 1;
    tank.Model = 3;
    tank.NumberOfStages = 2;
    tank.Volume = 1200;
    tank.Area = 400;
    tank.LinkIDs = {21, 22, 23};
    tank.operation.ResetTo(PrimaryOperationRow{});  // 5 % solids in the sludge
    for (int stage = 1; stage <= 2; ++stage)
        tank.stages.At(stage, StartSlot).Temperature = 14;
    module.Units().Append(tank);
    ASSERT_EQ(module.CheckConnections(), 0);

    EngineRun run;
    EnginePass pass(run.arrays);
    // Links 21, 22 and 23 become streams 1, 2 and 3, in the order inlet, overflow, sludge.
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    // The ambient unit takes process 1, as run control registers it before every module.
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(module.RegisterProcesses(pass), 0);

    double t = 0;
    // The tank holds 1200 m3 at 100 m3/h, about 12 hours of feed, so 20 intervals replace its
    // contents some twenty times, enough to settle to a steady state.
    for (int interval = 0; interval < 20; ++interval) {
        // Packing starts again from the first process and operation element. Parameters are left
        // alone, as they were packed once at registration.
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t;
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        const std::int32_t status = run.Call(t, t + 12);
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        run.integerControl[1] = 2;  // the next call continues the run
        t += 12;
        run.arrays.states.count = 0;  // the ambient unit has no states
        ASSERT_EQ(module.UnpackResults(pass), 0);
    }

    const double qIn = run.Value(1, VELDA_SR_FLOW), qOver = run.Value(2, VELDA_SR_FLOW),
                 qSludge = run.Value(3, VELDA_SR_FLOW);
    EXPECT_NEAR(qOver + qSludge, qIn, 1e-9 * qIn);
    // Without this guard a tank that drew off no sludge could pass the flow balance above.
    ASSERT_GT(qSludge, 0);
    auto solids = [&run](int stream) {
        return run.Value(stream, VELDA_SR_VOL_S) + run.Value(stream, VELDA_SR_NON_VOL_S);
    };
    // Flow times concentration, 100 x 260 = 26000 g/h. The balance below has a wider tolerance
    // than the flows, since the steady state is approached by integration and not solved for.
    const double in = qIn * solids(1);
    EXPECT_NEAR(qOver * solids(2) + qSludge * solids(3), in, 1e-6 * in) << "the solids balance at steady state";
    EXPECT_LT(solids(2), 0.8 * solids(1)) << "the tank settles solids";
    // Five percent solids at a specific gravity of 1.05 is 0.05 x 1.05e6 = 52500 g/m3. At most
    // 26000 / 52500, about 0.5 m3/h, can therefore leave as sludge.
    EXPECT_NEAR(solids(3), 0.05 * 1.05e6, 0.05 * 1.05e6 * 1e-6) << "the sludge at its solids content";

    // The unit's current state is the engine's: the overflow is stage 2's settleable and non-settleable parts.
    const PrimaryStageState& last = module.Units().At(1).stages.At(2, EndSlot);
    EXPECT_NEAR(last.V(6) + last.V(47), run.Value(2, VELDA_SR_VOL_S), 1e-3);
    EXPECT_NEAR(last.V(2), 120, 1e-3) << "soluble BOD passes unchanged";
    EXPECT_FLOAT_EQ(module.Units().At(1).stages.At(2, StartSlot).V(6), 0) << "the start of the run stays";
}

// The other models the module packs, run the same way: whatever their stage layouts,
// the engine's routines read what the module packed, and the solids balance.
TEST(PrimaryEngineRunTest, EveryOtherModelRunsToASteadyStateThatBalancesItsSolids)
{
    for (std::int16_t model : {1, 2, 6, 10, 11}) {
        SCOPED_TRACE(model);
        PRIMARY module(testing::StandInServices());
        PRIMARYRecord tank;
        tank.ID = 1;
        tank.Model = model;
        // The one-stage models are given a single stage, and the temperature loop below follows
        // the same count.
        tank.NumberOfStages = IsOneStagePrimary(model) ? 1 : 2;
        tank.Volume = 1200;
        tank.Area = 400;
        tank.LinkIDs = {21, 22, 23};
        tank.operation.ResetTo(PrimaryOperationRow{});
        for (int stage = 1; stage <= tank.NumberOfStages; ++stage)
            tank.stages.At(stage, StartSlot).Temperature = 14;
        module.Units().Append(tank);
        ASSERT_EQ(module.CheckConnections(), 0);

        // A fresh run for each model, so that counts, states and the status of -1 do not carry
        // over from the model before.
        EngineRun run;
        EnginePass pass(run.arrays);
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link - 20);
        };
        const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
        RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        // Index 1 is process 2, the tank, as the ambient unit came first. Its last field is the
        // model code, 206 for model 6.
        EXPECT_EQ(run.arrays.processTable[1].fields[10], 200 + model);

        double t = 0;
        for (int interval = 0; interval < 20; ++interval) {
            run.arrays.processCount = 0;
            run.arrays.operation.count = 0;
            pass.simulatedHours = t;
            PackUnitOperation(pass, {});
            ASSERT_EQ(module.PackOperation(pass), 0);
            const std::int32_t status = run.Call(t, t + 12);
            ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
            run.integerControl[1] = 2;
            t += 12;
            run.arrays.states.count = 0;
            ASSERT_EQ(module.UnpackResults(pass), 0);
        }
        const double qIn = run.Value(1, VELDA_SR_FLOW), qOver = run.Value(2, VELDA_SR_FLOW),
                     qSludge = run.Value(3, VELDA_SR_FLOW);
        EXPECT_NEAR(qOver + qSludge, qIn, 1e-9 * qIn);
        ASSERT_GT(qSludge, 0);
        auto solids = [&run](int stream) {
            return run.Value(stream, VELDA_SR_VOL_S) + run.Value(stream, VELDA_SR_NON_VOL_S);
        };
        const double in = qIn * solids(1);
        EXPECT_NEAR(qOver * solids(2) + qSludge * solids(3), in, 1e-6 * in);
        EXPECT_LT(solids(2), solids(1)) << "the tank settles solids";
    }
}

}  // namespace
}  // namespace velda::frontend
