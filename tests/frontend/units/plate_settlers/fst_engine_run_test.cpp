// An FST tank with plates (model 32) packed by the module into the engine
// arrays and integrated by the engine library: at steady state it returns
// every cubic metre and every gram of solids it takes in, and it draws the
// return and waste sludge flows of its schedule, fed directly or by an
// activated-sludge tank whose sludge it returns.

#include "units/activated_sludge/activated_sludge.h"
#include "units/plate_settlers/fst.h"
#include "frontend/units/framework/stand_in_services.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velda::frontend {
namespace {

// The number of values in one stream record. The element constants count from 1, hence the - 1
// wherever they index an array.
constexpr int StreamLength = 93;
constexpr double FeedFlow = 100;  // m3/h

// Owns every array an engine call reads or writes. States, streams and control arrays carry the
// run from one call to the next, so one object serves one run and cannot be shared by two.
struct EngineRun {
    std::int32_t streamCount = 4;
    EngineArrays arrays;
    std::vector<double> streams;
    std::vector<std::int32_t> feeds = {1, 1, 1};  // stream 1, data from element 1, interpolated
    // Both records get the same values, so interpolating between them gives a constant feed,
    // without which no steady state could be reached.
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    // The second element works both ways: it enters the first call as -1 and comes back holding
    // the status, which Call returns.
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    explicit EngineRun(std::int32_t count = 4)
        : streamCount(count), streams(static_cast<std::size_t>(count * StreamLength), 0.0)
    {
        for (int record = 0; record < 2; ++record) {
            double* r = influent.data() + record * StreamLength;
            r[VELDA_SR_FLOW - 1] = FeedFlow;
            r[VELDA_SR_TEMPERATURE - 1] = 14;
            r[VELDA_SR_SOL_BOD - 1] = 120;
            r[VELDA_SR_PART_BOD - 1] = 150;
            r[VELDA_SR_VOL_S - 1] = 2000;
            r[VELDA_SR_NON_VOL_S - 1] = 500;
            r[VELDA_SR_SOL_NH3 - 1] = 30;
            r[VELDA_SR_PART_ORG_N - 1] = 10;
        }
    }

    // One engine call from t0 to t1 on the arrays as packed.
    std::int32_t Call(double t0, double t1)
    {
        // The engine takes the process table as one flat array, so the fields of each process are
        // laid end to end in the order of registration.
        std::vector<std::int32_t> table;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        // Process numbers count from 1, and the units are solved in the order they were
        // registered.
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        // The call takes its counts by address, so they need variables of their own. The state and
        // output counts are read from the arrays, which must therefore stand at their full number
        // before each call.
        std::int32_t np = arrays.processCount, ns = streamCount, nf = 1, ny = arrays.states.count,
                     no = arrays.outputs.count, npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              arrays.states.values.data(), arrays.outputs.values.data(), integerControl, realControl.data());
        return integerControl[1];
    }
    // Streams and elements both count from 1: the first element of stream 2 is at 93 x 1 + 0 = 93.
    double Value(int stream, int element) const
    {
        return streams[static_cast<std::size_t>(StreamLength * (stream - 1) + element - 1)];
    }
};

TEST(FSTEngineRunTest, APlateTankConservesWaterAndSolidsAndDrawsItsScheduledSludge)
{
    FST module(testing::StandInServices());
    FSTRecord tank;
    tank.ID = 1;
    tank.Name = "FST 1";
    tank.Model = 32;
    tank.IncludeLamella = FlagTrue;
    tank.Area = 200;
    tank.Depth = 4;
    tank.GeometryDepth = 4;
    tank.SWD = 4;
    tank.FeedDepth = 2;
    tank.NumberOfStages = 8;
    tank.WastageMethod = 1;  // the timed waste pump: without a cycle it runs all the time
    // The links are the feed, overflow, return sludge and waste sludge, which the pass turns into
    // streams 1 to 4 by taking off 20.
    tank.LinkIDs = {21, 22, 23, 24};
    FSTOperationRow first;
    first.RASFlow = 50;
    first.WastageFlow = 5;
    first.WastagePumpRunTime = 1;
    first.WastageInterval = 0;
    tank.operation.ResetTo(first);
    // Layers count from 1. They start at the feed's 14 degrees, so the run does not begin with a
    // temperature difference.
    for (int layer = 1; layer <= tank.NumberOfStages; ++layer)
        tank.layers.At(layer, StartSlot).Temperature = 14;
    module.Units().Append(tank);
    ASSERT_EQ(module.CheckConnections(), 0);

    EngineRun run;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    // The ambient unit takes process 1, as run control registers it before every module.
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    // Registered first, so that the tank becomes the second process, index 1 of the table.
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(run.arrays.processTable[1].fields[10], 732);

    double t = 0;
    // 30 intervals of 12 h make 15 days, which lets the tank settle to its steady state before the
    // balance is taken.
    for (int interval = 0; interval < 30; ++interval) {
        // The counts act as cursors: set to 0, they make the pass write over the same records and
        // operation values again. Without that each interval would append another set.
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t;
        // The ambient unit has no operation values, but its turn must still be taken, or the tank
        // would write into the ambient unit's record.
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        const std::int32_t status = run.Call(t, t + 12);
        // Only the size of the status is compared; its sign is left aside.
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        run.integerControl[1] = 2;  // the next call continues the run
        t += 12;
        // Unpacking reads from the front again and moves the counts on as it goes, which brings
        // them back to the full numbers the next call hands to the engine.
        run.arrays.states.count = 0;  // the ambient unit has no states
        run.arrays.outputs.count = 0;
        ASSERT_EQ(module.UnpackResults(pass), 0);
    }

    const double qIn = run.Value(1, VELDA_SR_FLOW), qOver = run.Value(2, VELDA_SR_FLOW),
                 qReturn = run.Value(3, VELDA_SR_FLOW), qWaste = run.Value(4, VELDA_SR_FLOW);
    EXPECT_NEAR(qReturn, 50, 1e-9);
    EXPECT_NEAR(qWaste, 5, 1e-9);
    // With 50 returned and 5 wasted out of 100 m3/h, the overflow has to be 45.
    EXPECT_NEAR(qOver + qReturn + qWaste, qIn, 1e-9 * qIn);
    auto solids = [&run](int stream) {
        return run.Value(stream, VELDA_SR_VOL_S) + run.Value(stream, VELDA_SR_NON_VOL_S);
    };
    // The load is 100 m3/h x (2000 + 500) = 250000. Solids close only as far as the tank has
    // reached its steady state, so their tolerance is wider than the one for water.
    const double in = qIn * solids(1);
    EXPECT_NEAR(qOver * solids(2) + qReturn * solids(3) + qWaste * solids(4), in, 1e-6 * in)
        << "solids at steady state";
    EXPECT_LT(solids(2), 0.1 * solids(1)) << "the tank clarifies";
    EXPECT_GT(solids(3), solids(1)) << "and thickens";
}

// Under an activated-sludge tank (model 3, three stages) whose mixed liquor it
// settles and to which it returns its sludge: links 21 feed, 22 return sludge,
// 23 mixed liquor, 24 the tank's own wastage, 26 the overflow, 27 waste sludge.
TEST(FSTEngineRunTest, UnderAnAerationTankTheWorksBalancesWaterAndTheTankItsSolids)
{
    ACTSLDGE aeration(testing::StandInServices());
    ACTSLDGERecord basin;
    basin.ID = 1;
    basin.Model = 3;
    basin.NumberOfStages = 3;
    basin.Volume = 3000;
    basin.LinkIDs = {21, 22, 23, 24};
    aeration.Units().Append(basin);
    // The reset comes before the start temperature is set, so that it cannot replace the 14
    // degrees.
    ASSERT_EQ(aeration.ResetRunData(), 0);
    aeration.Units().At(1).Temperature[StartSlot] = 14;
    ASSERT_EQ(aeration.CheckConnections(), 0);

    FST settlers(testing::StandInServices());
    FSTRecord tank;
    tank.ID = 1;
    tank.Name = "FST 1";
    tank.Model = 32;
    tank.IncludeLamella = FlagTrue;
    tank.Area = 500;
    tank.Depth = 4;
    tank.GeometryDepth = 4;
    tank.SWD = 4;
    tank.FeedDepth = 2;
    tank.NumberOfStages = 8;
    // These three lines tie the settler to the tank with ID 1 at its stage 3, the last of the
    // three stages given above.
    tank.ASorOX = 0;
    tank.AerationTankID = 1;
    tank.AerationStage = 3;
    tank.WastageMethod = 1;
    // Link 23, the basin's mixed liquor, is the settler's feed, and link 22, the settler's return
    // sludge, is an inlet of the basin. The two shared links close the loop.
    tank.LinkIDs = {23, 26, 22, 27};
    FSTOperationRow first;
    first.RASFlow = 100;
    first.WastageFlow = 30;
    first.WastagePumpRunTime = 1;
    first.WastageInterval = 0;
    tank.operation.ResetTo(first);
    for (int layer = 1; layer <= tank.NumberOfStages; ++layer)
        tank.layers.At(layer, StartSlot).Temperature = 14;
    settlers.Units().Append(tank);
    ASSERT_EQ(settlers.CheckConnections(), 0);

    // Links 21 to 27 become streams 1 to 7. No unit uses link 25, but its stream still needs a
    // place in the array.
    EngineRun run(7);
    // Replaces the solids of 2500 the constructor put in both records by 260, since the basin
    // builds up its own through the returned sludge.
    for (int record = 0; record < 2; ++record) {
        double* r = run.influent.data() + record * StreamLength;
        r[VELDA_SR_VOL_S - 1] = 200;
        r[VELDA_SR_NON_VOL_S - 1] = 60;
    }
    // The real control values start as zeros, so the two ratios have to be given before the first
    // call of this run.
    run.realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1] = 1.42;
    run.realControl[VELDA_RC_BOD_BIOMASS - 1] = 1.48;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(aeration.RegisterProcesses(pass), 0);
    // Registration order fixes the table: ambient unit, basin, settler. Packing and unpacking find
    // their places by position, so both must keep this order.
    ASSERT_EQ(settlers.RegisterProcesses(pass), 0);
    ASSERT_EQ(run.arrays.processTable[2].fields[10], 732);

    double t = 0;
    for (int interval = 0; interval < 60; ++interval) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t;
        PackUnitOperation(pass, {});
        ASSERT_EQ(aeration.PackOperation(pass), 0);
        ASSERT_EQ(settlers.PackOperation(pass), 0);
        const std::int32_t status = run.Call(t, t + 24);
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        run.integerControl[1] = 2;
        t += 24;
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        // The basin's states stand before the settler's in the shared array, so it has to be
        // unpacked first for the settler to read its own.
        ASSERT_EQ(aeration.UnpackResults(pass), 0);
        ASSERT_EQ(settlers.UnpackResults(pass), 0);
    }

    // Stream numbers are the links less 20: mixed liquor 3, overflow 6, return sludge 2 and waste
    // sludge 7.
    const double qFeed = run.Value(3, VELDA_SR_FLOW), qOver = run.Value(6, VELDA_SR_FLOW),
                 qReturn = run.Value(2, VELDA_SR_FLOW), qWaste = run.Value(7, VELDA_SR_FLOW);
    EXPECT_NEAR(qReturn, 100, 1e-9) << "the schedule's return sludge reaches the aeration tank";
    EXPECT_NEAR(qWaste, 30, 1e-9);
    EXPECT_NEAR(qOver + qReturn + qWaste, qFeed, 1e-9 * qFeed);
    // What leaves the works is the basin's own wastage, the overflow and the waste sludge. The
    // return sludge is left out because it only circulates between the two tanks.
    const double works = run.Value(4, VELDA_SR_FLOW) + qOver + qWaste;
    EXPECT_NEAR(works, FeedFlow, 1e-6 * FeedFlow) << "the works returns its feed";
    auto solids = [&run](int stream) {
        return run.Value(stream, VELDA_SR_VOL_S) + run.Value(stream, VELDA_SR_NON_VOL_S);
    };
    const double in = qFeed * solids(3);
    // The tank's inventory follows the aeration tank's over the sludge age: 60 days bring
    // the coupled works to its steady state.
    EXPECT_NEAR(qOver * solids(6) + qReturn * solids(2) + qWaste * solids(7), in, 1e-6 * in) << "solids over the tank";
    EXPECT_LT(solids(6), 0.1 * solids(3)) << "the tank clarifies the mixed liquor";
    EXPECT_GT(solids(2), solids(3)) << "and returns it thickened";
    // Comparisons on a few streams could miss a state that has run away, so every state value is
    // checked for NaN and infinity.
    for (double y : run.arrays.states.values)
        EXPECT_TRUE(std::isfinite(y));
}

}  // namespace
}  // namespace velda::frontend
