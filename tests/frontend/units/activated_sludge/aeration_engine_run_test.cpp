// An aeration tank on the ASM1 lane, packed by the module into the engine
// arrays and integrated by the engine library: the slices have the lane's
// lengths, the recycle flows sit after the aeration blocks, the run succeeds
// and balances its water, and the states come back into the current set.

#include "units/activated_sludge/activated_sludge.h"
#include "units/secondary/final_settlers.h"
#include "frontend/units/framework/stand_in_services.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velda::frontend {
namespace {

// Length of one stream record in the flat arrays. Records lie end to end, so stream 3 begins at
// index 2 * 93 = 186.
constexpr int StreamLength = 93;
// feed, returned sludge, mixed liquor, wastage, a second feed, the settler's effluent and waste
constexpr int Streams = 7;
constexpr double FeedFlow = 100;  // m3/h

// Everything one engine call needs, kept alive over all intervals of a run. The modules fill the
// arrays, Call hands them over with the streams and control vectors, and the next call continues
// from the states, streams and controls the last one left. A new EngineRun therefore means a new
// simulation, not a new interval.
struct EngineRun {
    EngineArrays arrays;
    // All streams start at zero, so one that neither a feed nor a process writes to keeps zero
    // flow. The water balances below rely on this for streams 2 and 5.
    std::vector<double> streams = std::vector<double>(Streams * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};  // stream 1, data from element 1, interpolated
    // Two records per feed, filled alike by the constructor, so interpolating between them gives a
    // constant feed.
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    std::int32_t feedCount = 1;
    // Element 1 works both ways: the caller sets it before a call and Call returns what the engine
    // left in it.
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

    // Integrates from t0 to t1 hours and returns the engine's status. PackOperation must have
    // rebuilt the process table and operation values for this interval first, because the record
    // count and the slice positions are read from the arrays as they stand.
    std::int32_t Call(double t0, double t1)
    {
        // The engine takes the process table as one flat list, record after record, with the
        // fields of each in their stored order.
        std::vector<std::int32_t> table;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        // The order list is simply 1, 2, ... up to the process count, so the processes are listed
        // as they were registered.
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        // The counts go into locals because the engine routine takes scalars by address. The
        // influent length covers all feeds: 186 values for one feed, 372 after AddSecondFeed.
        std::int32_t np = arrays.processCount, ns = Streams, nf = feedCount, ny = arrays.states.count, no = 0,
                     npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        std::vector<double> outputs(static_cast<std::size_t>(std::max(arrays.outputs.count, 1)), 0.0);
        no = arrays.outputs.count;
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              arrays.states.values.data(), arrays.outputs.values.data(), integerControl, realControl.data());
        return integerControl[1];
    }
    // A second feed on stream 5 at the given flow and the first feed's make-up.
    void AddSecondFeed(double flow)
    {
        // The data position counts from 1 and must be taken before the influent grows: with 186
        // values stored, the second feed starts at element 187.
        feeds.insert(feeds.end(), {5, static_cast<std::int32_t>(influent.size() + 1), 1});
        // Copied to a separate block first, since a vector may not be given a range of its own
        // elements to insert.
        std::vector<double> block(influent.begin(), influent.begin() + 2 * StreamLength);
        // The flow is changed in both records, at 0 and 93, so interpolation still gives a
        // constant value.
        block[0] = block[StreamLength] = flow;
        influent.insert(influent.end(), block.begin(), block.end());
        ++feedCount;
    }
    // Stream and element both count from 1, as in the engine: Value(3, 1) reads index 93 * 2 + 0 =
    // 186.
    double Value(int stream, int element) const
    {
        return streams[static_cast<std::size_t>(StreamLength * (stream - 1) + element - 1)];
    }
};

// Checks the packing by position first, then runs 48 hours in eight steps. The slice lengths are
// written as sums of their parts, so a failure shows which part of the layout moved.
TEST(AerationEngineRunTest, AnAsm1TankPacksTheLaneSlicesAndRuns)
{
    ACTSLDGE module(testing::StandInServices());
    ACTSLDGERecord tank;
    tank.ID = 1;
    tank.Model = 10;
    tank.NumberOfStages = 3;
    tank.Volume = 3000;
    tank.LinkIDs = {21, 22, 23, 24};  // feed, returned sludge, mixed liquor, wastage
    module.Units().Append(tank);
    ASSERT_EQ(module.ResetRunData(), 0);
    // From here the edits go to the record held by the module; the local tank was only the
    // template for Append.
    ACTSLDGERecord& t = module.Units().At(1);
    t.NumberOfMLSSRecycles = 2;
    // The three values are the stage the recycle leaves, the stage it enters and its flow. The two
    // stage numbers go into the parameters, while the flow goes into the operation slice.
    t.MLSSRecycles[0] = {3, 1, 200};
    t.MLSSRecycles[1] = {2, 1, 50};
    // Starting at the feed's own temperature is what lets the last check expect 14 within half a
    // degree.
    t.Temperature[StartSlot] = 14;
    ASSERT_EQ(module.CheckConnections(), 0);

    EngineRun run;
    EnginePass pass(run.arrays);
    // Links 21 to 24 become streams 1 to 4, the places that the feeds table and the balance checks
    // count on.
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    // The ambient process is registered first and becomes process 1, so the tank is process 2, at
    // index 1 of the table. It also takes parameters, hence the count noted before the tank
    // registers.
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    const std::int32_t parametersBefore = run.arrays.parameters.count;
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // For three stages and two recycles this is 7 + 12 + 4 + 26 = 49: leading values, four lists
    // by stage, two lists by recycle and the kinetic block.
    EXPECT_EQ(run.arrays.parameters.count - parametersBefore, 7 + 4 * 3 + 2 * 2 + 26);
    // Fourteen states for each stage plus two for the whole tank, 44 here.
    EXPECT_EQ(run.arrays.states.count, 14 * 3 + 2);
    EXPECT_EQ(run.arrays.outputs.count, 3 * 3);
    const ProcessRecord& record = run.arrays.processTable[1];
    EXPECT_EQ(record.field(process_field::ModelCode), 510);
    // Slice positions count from 1, so after taking one off, p[0] is the tank's first parameter
    // and p[5] its sixth.
    const double* p = run.arrays.parameters.values.data() + record.field(process_field::Parameters) - 1;
    EXPECT_EQ(p[5], 2) << "the recycle count at 6";
    EXPECT_EQ(p[6], -1) << "the saturation DO computed";
    EXPECT_EQ(p[7 + 4 * 3], 3) << "the first recycle from stage 3";

    double t0 = 0;
    for (int interval = 0; interval < 8; ++interval) {
        // Process records and operation values are packed afresh for each interval, so their
        // counts go back to zero. Parameters and states were laid out once by RegisterProcesses
        // and must keep their places.
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t0;
        // Repacks the ambient process with an empty operation slice. It has to come before the
        // tank, or the tank would become process 1 and no longer match its registration.
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        ASSERT_EQ(run.arrays.operation.count, 6 + 8 * 3 + 2);
        const double* op =
            run.arrays.operation.values.data() + run.arrays.processTable[1].field(process_field::Operation) - 1;
        EXPECT_EQ(op[30], 200) << "recycle flow 1 after the eight blocks";
        EXPECT_EQ(op[31], 50);
        const std::int32_t status = run.Call(t0, t0 + 6);
        // The sign of the status is ignored; only its size has to match success.
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        // Replaces the status just returned with the value the next call starts from; only the
        // first call goes in with -1.
        run.integerControl[1] = 2;
        t0 += 6;
        // UnpackResults uses these counts as its reading position and moves them forward as it
        // goes, so they must start at zero or the wrong values would be read.
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        ASSERT_EQ(module.UnpackResults(pass), 0);
    }
    // Feed plus returned sludge must equal mixed liquor plus wastage, to a relative 1e-9.
    const double qIn = run.Value(1, VELDA_SR_FLOW) + run.Value(2, VELDA_SR_FLOW);
    EXPECT_NEAR(run.Value(3, VELDA_SR_FLOW) + run.Value(4, VELDA_SR_FLOW), qIn, 1e-9 * qIn);
    const auto& last = module.Units().At(1).StageState.At(3, EndSlot);
    EXPECT_TRUE(std::isfinite(last.Comp[0]));
    EXPECT_GT(last.KLa, 0) << "the outputs come back too";
    EXPECT_NEAR(module.Units().At(1).Temperature[EndSlot], 14, 0.5);
}

// The generation-5 tank with anoxic growth in every stage (model 8) packs the slices
// that its engine routine reads: the phosphorus uptake after the recycle lists, the
// recycle flow after the three per-stage blocks, twelve states a stage.
TEST(AerationEngineRunTest, AGeneration5TankPacksTheLaneSlicesAndRuns)
{
    ACTSLDGE module(testing::StandInServices());
    ACTSLDGERecord tank;
    tank.ID = 1;
    tank.Model = 8;
    tank.NumberOfStages = 3;
    tank.Volume = 3000;
    tank.LinkIDs = {21, 22, 23, 24};
    module.Units().Append(tank);
    ASSERT_EQ(module.ResetRunData(), 0);
    ACTSLDGERecord& t = module.Units().At(1);
    t.NumberOfMLSSRecycles = 1;
    t.MLSSRecycles[0] = {3, 1, 200};
    ASSERT_EQ(module.CheckConnections(), 0);

    EngineRun run;
    // EngineRun starts these two ratios at zero, and this run sets them before the first call.
    run.realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1] = 1.42;
    run.realControl[VELDA_RC_BOD_BIOMASS - 1] = 1.48;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    const std::int32_t parametersBefore = run.arrays.parameters.count;
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(run.arrays.parameters.count - parametersBefore, 8 + 4 * 3 + 2 * 1 + 2);
    // One value for the whole unit follows the stages: 12 * 3 + 1 = 37. Unlike the ASM1 slice,
    // this one has no temperature in front.
    EXPECT_EQ(run.arrays.states.count, VELDA_OWN5_LANE_STAGE_VALUES * 3 + 1);
    const ProcessRecord& record = run.arrays.processTable[1];
    EXPECT_EQ(record.field(process_field::ModelCode), 508);
    const double* p = run.arrays.parameters.values.data() + record.field(process_field::Parameters) - 1;
    // The leading block is one longer than on the ASM1 lane, so the recycle lists start at p[20]
    // and the uptake follows at p[22].
    EXPECT_EQ(p[7], 1) << "the recycle count at 8";
    EXPECT_EQ(p[8 + 4 * 3], 3) << "the recycle from stage 3";
    EXPECT_EQ(p[8 + 4 * 3 + 2], 3) << "the phosphorus uptake (per cent) after the recycle lists";

    double t0 = 0;
    for (int interval = 0; interval < 8; ++interval) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t0;
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        // Four leading values, three lists of three stages and one recycle flow make 14, which
        // puts the flow at op[13].
        ASSERT_EQ(run.arrays.operation.count, 4 + 3 * 3 + 1);
        const double* op =
            run.arrays.operation.values.data() + run.arrays.processTable[1].field(process_field::Operation) - 1;
        EXPECT_EQ(op[13], 200) << "the recycle flow after the three blocks";
        const std::int32_t status = run.Call(t0, t0 + 6);
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        run.integerControl[1] = 2;
        t0 += 6;
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        ASSERT_EQ(module.UnpackResults(pass), 0);
    }
    EXPECT_NEAR(run.Value(3, VELDA_SR_FLOW), FeedFlow, 1e-9 * FeedFlow) << "no wastage: the feed leaves whole";
    const auto& last = module.Units().At(1).StageState.At(3, EndSlot);
    // Little biomass uses little oxygen: above its set point the stage runs at its
    // lowest KLa, read from the second per-stage block.
    EXPECT_GT(last.O2, 2);
    EXPECT_EQ(last.KLa, 2);
    EXPECT_GT(last.OxygenDemand, 0) << "the oxygen transferred comes back too";
}

// A unit of each module, packed by its module and integrated by the engine: an aeration
// tank on the third generation (503), an oxidation ditch on the first (601), two-feed
// tanks on the ASM1 lane (4510) and on the first generation (4501), whose second feed
// now reaches the lane and leaves with the mixed liquor. Eight intervals of 6 h; the
// water balances and the states come back finite.
// The settler's association: 0 a tank, 1 a ditch, 2 a two-feed tank.
std::int16_t kind_code(std::int32_t code) { return code >= 4500 ? 2 : code >= 600 ? 1 : 0; }

// The final settling tank under a unit: the benchmark's layered settler (model 12),
// fed with the unit's mixed liquor (link 23), returning its sludge to the unit (22),
// clarified effluent on 26 and a fixed waste flow on 27.
void BuildSettler(SECONDRY& module, std::int16_t asOrOx)
{
    SECONDRYRecord settler;
    settler.ID = 1;
    settler.Model = 12;
    settler.Area = 300;
    settler.Depth = 4;
    settler.FeedDepth = 2;
    settler.NumberOfStages = 10;
    // The order gives each link its role: inlet 23, effluent 26, return 22, waste 27. By the link
    // rule of the pass these are streams 3, 6, 2 and 7.
    settler.LinkIDs = {23, 26, 22, 27};
    settler.ASorOX = asOrOx;
    settler.AerationTankID = 1;
    settler.AerationStage = 0;
    settler.WastageMethod = 1;
    SecondaryTankOperationRow row;
    // The return flow is fixed, so the run can expect exactly 50 on stream 2 whatever the feed is.
    row.RASFlow = 50;
    row.WastageFlow = 2;
    row.WastagePumpRunTime = 24;
    row.WastageInterval = 24;
    settler.operation.ResetTo(row);
    module.Units().Append(settler);
}

// Runs one unit of the given module for 48 hours and checks its model code, water balance and
// states. The links must be in that module's own order and fit its LinkIDs; a second feed of 0
// means none. It returns void because the ASSERT macros need that: a failed one ends this run
// only, and the calling test goes on to its next case.
template <class Module, class Record>
void RunPacked(std::int16_t model, std::vector<LinkId> links, std::int32_t code, double secondFeed,
               bool withSettler = false)
{
    Module module(testing::StandInServices());
    Record unit;
    unit.ID = 1;
    unit.Model = model;
    unit.NumberOfStages = 3;
    unit.Volume = 3000;
    for (std::size_t k = 0; k < links.size(); ++k)
        unit.LinkIDs[k] = links[k];
    module.Units().Append(unit);
    ASSERT_EQ(module.ResetRunData(), 0);
    Record& u = module.Units().At(1);
    u.Temperature[StartSlot] = 14;
    ASSERT_EQ(module.CheckConnections(), 0);

    EngineRun run;
    run.realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1] = 1.42;
    run.realControl[VELDA_RC_BOD_BIOMASS - 1] = 1.48;
    if (secondFeed > 0)
        run.AddSecondFeed(secondFeed);
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // Stays empty and is left out of the pass unless a settler is asked for.
    SECONDRY settlers(testing::StandInServices());
    if (withSettler) {
        // Registered after the unit, so the unit remains process 2 and the settler comes next.
        // Packing and unpacking below keep the same order, because both walk the shared arrays
        // from the front.
        BuildSettler(settlers, kind_code(code));
        ASSERT_EQ(settlers.RegisterProcesses(pass), 0);
    }
    const ProcessRecord& record = run.arrays.processTable[1];
    EXPECT_EQ(record.field(process_field::ModelCode), code);
    double t0 = 0;
    for (int interval = 0; interval < 8; ++interval) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t0;
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        if (withSettler) {
            ASSERT_EQ(settlers.PackOperation(pass), 0);
        }
        const std::int32_t status = run.Call(t0, t0 + 6);
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        run.integerControl[1] = 2;
        t0 += 6;
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        ASSERT_EQ(module.UnpackResults(pass), 0);
        // Continues from the counts the unit's unpacking has just reached, so it must come second.
        if (withSettler) {
            ASSERT_EQ(settlers.UnpackResults(pass), 0);
        }
    }
    // Stream 5 carries the second feed and adds zero when there is none, so one sum serves every
    // kind of unit.
    const double qIn = run.Value(1, VELDA_SR_FLOW) + run.Value(2, VELDA_SR_FLOW) + run.Value(5, VELDA_SR_FLOW);
    EXPECT_NEAR(run.Value(3, VELDA_SR_FLOW) + run.Value(4, VELDA_SR_FLOW), qIn, 1e-9 * qIn);
    if (withSettler) {
        // The works: what the feeds bring leaves as effluent and waste sludge.
        const double works = run.Value(4, VELDA_SR_FLOW) + run.Value(6, VELDA_SR_FLOW) + run.Value(7, VELDA_SR_FLOW);
        // The return sludge only circulates between settler and unit and is left out. With feeds
        // of 100 and 40, the three outlets must total 140.
        EXPECT_NEAR(works, FeedFlow + secondFeed, 1e-6 * works);
        EXPECT_NEAR(run.Value(2, VELDA_SR_FLOW), 50, 1e-9) << "the settler's return sludge";
        // The returned sludge must hold more solids than the mixed liquor fed to the settler;
        // equal values would mean no settling took place.
        EXPECT_GT(run.Value(2, VELDA_SR_VOL_S) + run.Value(2, VELDA_SR_NON_VOL_S),
                  run.Value(3, VELDA_SR_VOL_S) + run.Value(3, VELDA_SR_NON_VOL_S));
    } else {
        // With no settler nothing fills stream 2, so the inflow is exactly the feeds.
        EXPECT_NEAR(qIn, FeedFlow + secondFeed, 1e-9);
    }
    // Goes over the whole state array, so the settler's layers are covered along with the unit's
    // stages.
    for (double y : run.arrays.states.values)
        EXPECT_TRUE(std::isfinite(y));
}

// Each case has its own block so that its trace ends with it and a failure names only the case
// that was running.
TEST(AerationEngineRunTest, EveryModuleRunsItsUnitsOnTheEngine)
{
    {
        SCOPED_TRACE("tank on model 3");
        RunPacked<ACTSLDGE, ACTSLDGERecord>(3, {21, 22, 23, 24}, 503, 0);
    }
    {
        SCOPED_TRACE("ditch on model 1");
        RunPacked<OXIDITCH, OXIDITCHRecord>(1, {21, 22, 23, 24}, 601, 0);
    }
    {
        SCOPED_TRACE("two-feed tank on model 10");
        // The two-feed record has its second feed in second place, so link 25 sits there and
        // becomes stream 5, the one AddSecondFeed fills. The other links move down one place.
        RunPacked<ACTSLDGE2, ACTSLDGE2Record>(10, {21, 25, 22, 23, 24}, 4510, 40);
    }
    {
        SCOPED_TRACE("two-feed tank on model 1");
        RunPacked<ACTSLDGE2, ACTSLDGE2Record>(1, {21, 25, 22, 23, 24}, 4501, 40);
    }
    {
        SCOPED_TRACE("tank on model 3 with its settler");
        RunPacked<ACTSLDGE, ACTSLDGERecord>(3, {21, 22, 23, 24}, 503, 0, true);
    }
    {
        SCOPED_TRACE("ditch on model 1 with its settler");
        RunPacked<OXIDITCH, OXIDITCHRecord>(1, {21, 22, 23, 24}, 601, 0, true);
    }
    {
        SCOPED_TRACE("two-feed tank on model 10 with its settler");
        RunPacked<ACTSLDGE2, ACTSLDGE2Record>(10, {21, 25, 22, 23, 24}, 4510, 40, true);
    }
    {
        SCOPED_TRACE("two-feed tank without its second feed");
        // Link 0 marks the second feed as not connected. Its place must still be filled, or the
        // returned sludge would be taken for a feed.
        RunPacked<ACTSLDGE2, ACTSLDGE2Record>(3, {21, 0, 22, 23, 24}, 4503, 0);
    }
}

}  // namespace
}  // namespace velda::frontend
