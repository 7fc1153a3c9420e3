// Contactors packed by the module into the engine arrays and integrated by the
// engine library for a day: every model of both kinds passes its feed through
// unchanged in flow, removes soluble substrate, and its states come back into
// the unit's current set while the start of the run stays.

#include "units/biofilm/aerated_filter.h"
#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/contactor.h"
#include "units/biofilm/fluid_bed.h"
#include "units/biofilm/trickling_filter.h"
#include "frontend/units/framework/stand_in_services.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

// Runs biofilm units through the engine library and checks what comes back. EngineRun owns the
// arrays the engine works on; a test builds a module with one unit on links 21 and 22, registers
// it after the ambient unit, then repeats pack, integrate and unpack in two-hour intervals over
// those same arrays. The engine's states therefore carry from one interval to the next, and the
// tests compare stream 1, the feed, with stream 2, the outflow. One further test stays clear of
// the engine and checks that CheckConnections refuses an unusable trickling filter.
constexpr int StreamLength = 93;
constexpr double FeedFlow = 20;  // m3/h

// The arrays and control values of one simulation. They keep their contents between calls of the
// engine, so a test takes a new EngineRun for each model it runs.
struct EngineRun {
    EngineArrays arrays;
    // Two stream records of 93 values laid end to end: stream 1 fills positions 0 to 92 and stream
    // 2 positions 93 to 185.
    std::vector<double> streams = std::vector<double>(2 * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    // Position 1 goes both ways: it holds -1 for the first call and 2 for later ones, and the
    // engine leaves its status there.
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    EngineRun()
    {
        integerControl[0] = 21;  // RADAU5: the film's diffusion is stiff
        realControl[0] = realControl[1] = 1e-5;
        realControl[3] = 1e-12;
        realControl[6] = 1.2f;   // BOD of volatile solids
        realControl[7] = 1.42f;  // BOD of biomass
        // Both influent records hold the same values, so the feed stays constant. The VELDA_SR_
        // numbers count from 1, hence the -1 in each index.
        for (int record = 0; record < 2; ++record) {
            double* r = influent.data() + record * StreamLength;
            r[VELDA_SR_FLOW - 1] = FeedFlow;
            r[VELDA_SR_TEMPERATURE - 1] = 14;
            r[VELDA_SR_SOL_BOD - 1] = 120;
            r[VELDA_SR_SOL_INERT_COD - 1] = 30;
            r[VELDA_SR_PART_BOD - 1] = 60;
            r[VELDA_SR_VOL_S - 1] = 80;
            r[VELDA_SR_NON_VOL_S - 1] = 20;
            r[VELDA_SR_SOL_NH3 - 1] = 30;
            r[VELDA_SR_SOL_O2 - 1] = 2;
            r[VELDA_SR_SOL_PO4 - 1] = 5;
        }
    }

    // Integrates from t0 to t1. The process table is flattened into one run of integers, process
    // by process, and the processes are listed in the order 1 to processCount. The states in
    // arrays are updated in place, which is what lets the next interval go on from this one.
    std::int32_t Call(double t0, double t1)
    {
        std::vector<std::int32_t> table;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        // The engine takes its arguments by address, so the counts need variables of their own.
        // They are read before the padding below, which leaves a count of 0 at 0.
        std::int32_t np = arrays.processCount, ns = 2, nf = 1, ny = arrays.states.count, no = arrays.outputs.count,
                     npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        // An empty vector's data() may be null, so one unused element gives the engine a real
        // address to receive.
        if (arrays.outputs.values.empty())
            arrays.outputs.values.push_back(0);
        if (arrays.operation.values.empty())  // the simple filter reads no operation values
            arrays.operation.values.push_back(0);
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              arrays.states.values.data(), arrays.outputs.values.data(), integerControl, realControl.data());
        // The engine has by now overwritten the value the call went in with, so this is its status
        // for the interval.
        return integerControl[1];
    }
    // Stream and element both count from 1: Value(2, 1) reads position 93 * 1 + 1 - 1 = 93, the
    // first value of the second record.
    double Value(int stream, int element) const
    {
        return streams[static_cast<std::size_t>(StreamLength * (stream - 1) + element - 1)];
    }

    // The ambient unit, then the module's units, registered on links 21 and 22 as streams 1 and 2.
    template <class Module>
    ::testing::AssertionResult Register(Module& module, EnginePass& pass)
    {
        // Link 21 becomes stream 1 and link 22 stream 2, which is why the units in these tests are
        // linked to {21, 22}.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link - 20);
        };
        const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
        // The ambient unit has to be registered first. It takes processTable[0], and the tests
        // look for the module's unit in processTable[1].
        RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
        if (const MessageNumber r = module.RegisterProcesses(pass); r != 0)
            return ::testing::AssertionFailure() << "registration gave " << r;
        return ::testing::AssertionSuccess();
    }

    // Two-hour intervals as a run makes them: pack, integrate, read back.
    template <class Module>
    ::testing::AssertionResult RunIntervals(Module& module, EnginePass& pass, int intervals)
    {
        // Each interval packs the operation values, integrates two hours and unpacks the results.
        // A failing step ends the run with its number and the interval counted from 0, so twelve
        // intervals cover 24 hours.
        double t = 0;
        for (int interval = 0; interval < intervals; ++interval) {
            // Packing starts again from the beginning of the table and the operation values.
            // Without these resets the entries of a new interval would follow those of the last
            // one.
            arrays.processCount = 0;
            arrays.operation.count = 0;
            pass.simulatedHours = t;
            // The ambient unit is packed before the module's units, in the same order as they were
            // registered.
            PackUnitOperation(pass, {});
            if (const MessageNumber r = module.PackOperation(pass); r != 0)
                return ::testing::AssertionFailure() << "packing gave " << r << " in interval " << interval;
            const std::int32_t status = Call(t, t + 2);
            // The status is accepted with either sign, as long as its size is that of success.
            if (std::abs(status) != VELDA_STATUS_SUCCESS)
                return ::testing::AssertionFailure() << "status " << status << " in interval " << interval;
            // Replaces the status that the engine left here, so that the next call continues the
            // run instead of starting it as -1 did.
            integerControl[1] = 2;
            t += 2;
            // The counts go back to 0 so that unpacking walks the states and outputs from the
            // start, in the order in which registration laid them out.
            arrays.states.count = 0;
            arrays.outputs.count = 0;
            if (const MessageNumber r = module.UnpackResults(pass); r != 0)
                return ::testing::AssertionFailure() << "unpacking gave " << r << " in interval " << interval;
        }
        return ::testing::AssertionSuccess();
    }
};

// A unit of 2 stages with 2 sectors each, so 4 compartments. The proposal comes first and the
// test's own values overwrite it; the defaults follow once the model and the dimensions are set,
// and the oxygen comes last so that the defaults do not replace it.
BiofilmRecord ContactorOf(BiofilmKind kind, std::int16_t model)
{
    BiofilmRecord unit;
    unit.ID = 1;
    ProposeBiofilmUnit(kind, unit);
    unit.Model = model;
    unit.NumberOfStages = 2;
    unit.SectorsPerDisc = 2;
    unit.BiofilmLayers = 3;
    unit.Diameter = 3;
    unit.Area = 7;  // one face of a disc, m2
    unit.TroughVolume = 20;
    unit.TroughArea = 15;
    unit.DiscsPerStage = 100;
    unit.LinkIDs = {21, 22};
    SetBiofilmDefaults(kind, unit, 14, 1);
    for (int k = 1; k <= BiofilmMaxStages; ++k) {
        BiofilmStageState& s = unit.stages.At(k, StartSlot);
        // The position of oxygen depends on the kinetics: component 3 for models 10 and 11,
        // component 4 for the others used here.
        s.C(model == 10 || model == 11 ? 3 : 4) = 2;  // dissolved oxygen
    }
    return unit;
}

TEST(ContactorEngineRun, BothKindsOnBothKineticsRunADayAndPassTheirFlow)
{
    // RBC model 1 once spent over a minute on its first two hours: its film's oxygen uptake
    // jumped at zero oxygen in the layers that had run anoxic.
    const std::pair<BiofilmKind, std::int16_t> cases[] = {{BiofilmKind::Rbc, 1}, {BiofilmKind::Rbc, 10},
                                                          {BiofilmKind::Rbc, 3}, {BiofilmKind::Rbc, 11},
                                                          {BiofilmKind::Sbc, 1}, {BiofilmKind::Sbc, 10}};
    for (const auto& [kind, model] : cases) {
        SCOPED_TRACE(::testing::Message() << (kind == BiofilmKind::Rbc ? "RBC" : "SBC") << " model " << model);
        Contactor module(testing::StandInServices(), kind);
        module.Units().Append(ContactorOf(kind, model));
        ASSERT_EQ(module.CheckConnections(), 0);

        // A new run for each case, so that no states, counts or control values are left over from
        // the model before.
        EngineRun run;
        EnginePass pass(run.arrays);
        ASSERT_TRUE(run.Register(module, pass));
        // Index 1 is the contactor, since the ambient unit holds index 0.
        EXPECT_EQ(run.arrays.processTable[1].fields[10], Contactor::ModelCode(kind, model));

        ASSERT_TRUE(run.RunIntervals(module, pass, 12));
        const double qIn = run.Value(1, VELDA_SR_FLOW), qOut = run.Value(2, VELDA_SR_FLOW);
        // The tolerance is relative: at a feed of 20 m3/h the outflow may differ by 2e-8.
        EXPECT_NEAR(qOut, qIn, 1e-9 * qIn);
        EXPECT_LT(run.Value(2, VELDA_SR_SOL_BOD), run.Value(1, VELDA_SR_SOL_BOD)) << "the film takes up substrate";
        const BiofilmRecord& unit = module.Units().At(1);
        // Compartment 4 is stage 2, sector 2, the last one. A film there shows that unpacking
        // reached the end of the unit's states.
        EXPECT_GT(unit.stages.At(4, EndSlot).Biofilm, 0);
        EXPECT_NE(unit.stages.At(4, EndSlot).Comp, unit.stages.At(4, StartSlot).Comp)
            << "the last compartment's current state is the engine's";
        EXPECT_FLOAT_EQ(unit.stages.At(1, StartSlot).Temperature, 14) << "the start of the run stays";
    }
}

// A fluidised bed on each kinetics, run a day the same way: the bed's outputs come back too.
TEST(FluidBedEngineRun, BothKineticsRunADayAndPassTheirFlow)
{
    for (std::int16_t model : {1, 10}) {
        SCOPED_TRACE(model);
        FluidisedBed module(testing::StandInServices());
        BiofilmRecord unit;
        unit.ID = 1;
        ProposeBiofilmUnit(BiofilmKind::FluidBed, unit);
        unit.Model = model;
        unit.NumberOfStages = 1;
        unit.BiofilmLayers = 3;
        unit.Area = 4;
        unit.PackedDepth = 1;
        unit.DepthAbove = 4;
        unit.Diameter = 2.25f;
        unit.LinkIDs = {21, 22};
        SetBiofilmDefaults(BiofilmKind::FluidBed, unit, 14, 1);
        // The bed has a single stage, so oxygen is set in stage 1 alone, at the position its
        // kinetics use.
        unit.stages.At(1, StartSlot).C(model == 10 ? 3 : 4) = 2;
        module.Units().Append(unit);
        ASSERT_EQ(module.CheckConnections(), 0);

        EngineRun run;
        EnginePass pass(run.arrays);
        ASSERT_TRUE(run.Register(module, pass));
        ASSERT_TRUE(run.RunIntervals(module, pass, 12));
        const double qIn = run.Value(1, VELDA_SR_FLOW), qOut = run.Value(2, VELDA_SR_FLOW);
        EXPECT_NEAR(qOut, qIn, 1e-9 * qIn);
        EXPECT_LT(run.Value(2, VELDA_SR_SOL_BOD), run.Value(1, VELDA_SR_SOL_BOD));
        // BedDepth is read from the module's own record, so this checks that UnpackResults stored
        // the engine's output there.
        EXPECT_GT(module.Units().At(1).BedDepth, 0) << "the bed's expanded depth comes back";
    }
}

// Trickling filters on every model, run a day the same way: water passes, the
// film (or the simple filter's populations) takes up substrate, and the results
// block is written from the engine's states.
TEST(TricklingFilterEngineRun, EveryModelRunsADayAndPassesItsFlow)
{
    for (std::int16_t model : {1, 2, 3, 4, 5, 20}) {
        SCOPED_TRACE(model);
        TricklingFilter module(testing::StandInServices());
        TricklingFilterRecord unit;
        unit.ID = 1;
        ProposeTricklingFilter(unit);
        unit.Model = model;
        unit.NumberOfStages = 3;
        unit.NumberOfLayers = 3;
        unit.Depth = 2;
        unit.Area = 200;
        unit.LinkIDs = {21, 22};
        SetTricklingFilterDefaults(unit, 1);
        for (int k = 1; k <= BiofilmMaxStages; ++k) {
            BiofilterStageState& s = unit.stages.At(k, StartSlot);
            // Dissolved oxygen: the simple filter's named state, the own kinetics' 4, ASM1's 3, ASM2's 1.
            const int oxygen = model == 2 || model == 4 ? 4 : model == 3 || model == 5 ? 3 : 1;
            // Model 1 keeps its oxygen in the named member O2, while the other models address it
            // by component number.
            if (model == 1) {
                s.O2 = 2;
            } else {
                s.C(oxygen) = 2;
            }
        }
        module.Units().Append(unit);
        ASSERT_EQ(module.CheckConnections(), 0);

        EngineRun run;
        EnginePass pass(run.arrays);
        ASSERT_TRUE(run.Register(module, pass));
        // The engine's code for a trickling filter is 300 plus the model, so model 20 is expected
        // as 320.
        EXPECT_EQ(run.arrays.processTable[1].fields[10], 300 + model);
        ASSERT_TRUE(run.RunIntervals(module, pass, 12));
        const double qIn = run.Value(1, VELDA_SR_FLOW), qOut = run.Value(2, VELDA_SR_FLOW);
        EXPECT_NEAR(qOut, qIn, 1e-9 * qIn);
        EXPECT_LT(run.Value(2, VELDA_SR_SOL_BOD), run.Value(1, VELDA_SR_SOL_BOD)) << "the filter takes up substrate";
        const TricklingFilterRecord& back = module.Units().At(1);
        const std::string block = TricklingFilter::ResultsBlock(back, EndSlot, 24);
        const std::size_t lines = static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
        // With 3 stages of 3 layers, model 1 gives 3 lines and the other models 3 * (1 + 3) = 12.
        EXPECT_EQ(lines, model == 1 ? 3u : 3u * 4u) << "per stage its bulk line, then its layers";
        if (model != 1) {
            EXPECT_GT(back.stages.At(3, EndSlot).Biofilm, 0);
        }
    }
}

// A trickling filter that a run cannot take is refused before it, and the line
// under the message names the unit, the field and its value.
TEST(TricklingFilterEngineRun, ANonPositiveDepthOrAreaIsNamedWithItsValue)
{
    // One filter with the message number CheckConnections must return and the text that must go
    // with it. Number 0 stands for a filter that passes.
    struct Case {
        float depth, area;
        MessageNumber number;
        std::string place;
    };
    const Case cases[] = {
        {0, 100, 32709, "Trickling filter 'Filter', field 'Depth' is 0 m."},
        {0, 0, 32709, "Trickling filter 'Filter', field 'Depth' is 0 m."},  // the depth is checked first
        {2, 0, 32708, "Trickling filter 'Filter', field 'Area' is 0 m²."},
        {2, -5, 32708, "Trickling filter 'Filter', field 'Area' is -5 m²."},
        {2, 100, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + " " + std::to_string(c.area));
        TricklingFilter module(testing::StandInServices());
        TricklingFilterRecord unit;
        unit.ID = 1;
        unit.Name = "Filter";
        ProposeTricklingFilter(unit);
        // Depth and area are set after the proposal, which could otherwise overwrite the values
        // under test.
        unit.Depth = c.depth;
        unit.Area = c.area;
        unit.LinkIDs = {21, 22};
        module.Units().Append(unit);
        EXPECT_EQ(module.CheckConnections(), c.number);
        // The passing case has no number of its own to ask about, so it asks for 32708 and must
        // get an empty text.
        EXPECT_EQ(module.CheckFindingPlace(c.number == 0 ? 32708 : c.number), c.place);
    }
}

// Aerated filters, upflow and downflow on both kinetics, run half a day: water
// passes, the film takes up substrate, and only the packed stages hold a film.
TEST(AeratedFilterEngineRun, BothFlowsOnBothKineticsRunHalfADayAndPassTheirFlow)
{
    for (std::int16_t model : {1, 10, 51, 61}) {
        SCOPED_TRACE(model);
        AeratedFilter module(testing::StandInServices());
        BiofilmRecord unit;
        unit.ID = 1;
        // The flow direction is set before the unit is proposed, and it follows from the model:
        // those below DownflowOffset run upflow.
        unit.Upflow = model < DownflowOffset ? FlagTrue : FlagFalse;
        ProposeBiofilmUnit(BiofilmKind::Baf, unit);
        unit.Model = model;
        unit.StagesBelow = 1;
        unit.PackedStages = 2;
        unit.StagesAbove = 1;
        // The stage count is the sum of the three parts: 1 below, 2 packed and 1 above.
        unit.NumberOfStages = 4;
        unit.BiofilmLayers = 2;
        unit.Area = 20;
        unit.PackedDepth = 3;
        unit.DepthAbove = 0.5f;
        unit.DepthBelow = 0.5f;
        unit.LinkIDs = {21, 22};
        SetBiofilmDefaults(BiofilmKind::Baf, unit, 14, 1);
        // The schedule needs a row that carries the air flow, so one is added before the unit goes
        // into the module.
        BiofilmOperationRow air;
        air.AirFlow = 200;
        unit.operation.rows.push_back(air);
        const bool asm1 = model == 10 || model == 61;
        for (int k = 1; k <= BiofilmMaxStages; ++k)
            unit.stages.At(k, StartSlot).C(asm1 ? 3 : 4) = 2;  // dissolved oxygen
        module.Units().Append(unit);
        ASSERT_EQ(module.CheckConnections(), 0);

        EngineRun run;
        EnginePass pass(run.arrays);
        ASSERT_TRUE(run.Register(module, pass));
        EXPECT_EQ(run.arrays.processTable[1].fields[10], AeratedFilter::ModelCode(model));
        // One state stands apart from the stages. Each of the 2 packed stages has its components
        // in 2 layers, its bulk components and one more; the 2 unpacked stages have bulk
        // components alone. For ASM1 that is 1 + 2 * (26 + 13 + 1) + 2 * 13 = 107, for the own
        // kinetics 1 + 2 * (18 + 12 + 1) + 2 * 12 = 87.
        EXPECT_EQ(run.arrays.states.count, 1 + 2 * ((asm1 ? 13 : 9) * 2 + (asm1 ? 13 : 12) + 1) + 2 * (asm1 ? 13 : 12));
        // Six intervals of two hours make the half day.
        ASSERT_TRUE(run.RunIntervals(module, pass, 6));
        const double qIn = run.Value(1, VELDA_SR_FLOW), qOut = run.Value(2, VELDA_SR_FLOW);
        EXPECT_NEAR(qOut, qIn, 1e-9 * qIn);
        EXPECT_LT(run.Value(2, VELDA_SR_SOL_BOD), run.Value(1, VELDA_SR_SOL_BOD)) << "the film takes up substrate";
        const std::string block = AeratedFilter::ResultsBlock(module.Units().At(1), EndSlot, 24, false);
        // Four stage lines and 2 layers for each of the 2 packed stages make 8 lines.
        EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 4 + 2 * 2) << "layer lines for the packed stages only";
    }
}

}  // namespace
}  // namespace velda::frontend
