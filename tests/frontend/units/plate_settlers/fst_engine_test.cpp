// The FST tank in the engine arrays: its layer geometry, its slices, the
// operation row in force, its pre-run check and warnings, and the values it
// answers and takes by number and name.

#include "shell/program_state.h"
#include "units/plate_settlers/fst.h"
#include "frontend/units/framework/stand_in_services.h"
#include "works/works_results_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

// Checks an FST tank's path through the engine arrays against numbers worked out beforehand.
// KnownTank fills a record whose values tell where they came from, the geometry tests call the
// free functions on it, and the fixture sets up arrays in which another process already holds the
// first place. Registering packs parameters and states behind that process, PackOperation adds the
// row in force, and UnpackResults brings the states back. These calls work from running counts, so
// the tests rewind the counts before a repeat. The last tests work on the records themselves:
// checks, warnings, setters and results lines.
FSTRecord KnownTank(std::int16_t layers = 8, UnitId id = 5)
{
    FSTRecord u;
    u.ID = id;
    u.Name = "FST A";
    u.Model = 32;
    u.IncludeLamella = FlagTrue;
    u.Shape = 1;
    u.Area = 200;
    u.Depth = 4;
    u.GeometryDepth = 4;
    u.SWD = 4;
    u.FeedDepth = 2;
    u.NumberOfStages = layers;
    u.LinkIDs = {11, 12, 13, 14};
    FSTOperationRow first;
    first.RASFlow = 100;
    // Flow and ratio are both filled in, so the packed value shows which one RecycleRateOrRatio
    // picked: -100 for the flow, 1.5 for the ratio.
    first.RASRatio = 1.5f;
    first.WastageFlow = 8;
    first.WastagePumpRunTime = 2;
    first.WastageInterval = 24;
    first.MLSSSetpoint = 3000;
    first.DoseType = 2;
    first.Dose = 7;
    first.DoseFlow = 0.5f;
    first.DoseConc = 40;
    u.operation.ResetTo(first);
    for (float hours : {10.0f, 20.0f}) {
        FSTOperationRow later = first;
        // The index is the row count before the push, so the rows at 10 h and 20 h get 1 and 2
        // behind the first row.
        later.TimeIndex = static_cast<std::int16_t>(u.operation.rows.size());
        later.Hours = hours;
        // The wastage flow equals the row's hours, so a packed flow of 10 can have come from the
        // 10 h row alone.
        later.WastageFlow = hours;
        u.operation.rows.push_back(later);
    }
    // Layers count from 1. A value is 100 times its layer plus its place in the layer's slice of
    // the states: 264 would be layer 2, place 64. A slice packed in the wrong order shows at once.
    for (int k = 1; k <= layers; ++k) {
        SettlerLayerState& s = u.layers.At(k, StartSlot);
        s.SolVFA = static_cast<float>(100 * k + 1);
        s.Comp[40] = static_cast<float>(100 * k + 64);
        s.NonSettlSolids = static_cast<float>(100 * k + 65);
        s.Temperature = static_cast<float>(100 * k + 66);
        s.XPO4 = -1;
        s.MLSS = -1;
    }
    u.wastage[StartSlot].IntegralWastageError = 0.75f;
    return u;
}

TEST(FSTGeometryTest, LayerAreasAndVolumesFollowTheShape)
{
    // Four layers over a depth of 4 m are 1 m thick each, so a layer's volume has the same number
    // as its mean area.
    FSTRecord u = KnownTank(4);
    // A Sloped tank whose side-water depth is its depth is a cylinder.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(FSTLayerArea(u, i), 200);
        EXPECT_FLOAT_EQ(FSTLayerVolume(u, i), 200 * 4 / 4.0f);
    }
    // Conical: the areas fall linearly to 0, the volumes add up to a third of the cylinder's.
    u.Shape = 2;
    // The area is the one at the layer's bottom: layer 1 ends with 3 of the 4 m left, which gives
    // 0.75 * 200 = 150, and layer 4 ends in the point.
    const float areas[] = {0.75f, 0.5f, 0.25f, 0};
    float total = 0;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(FSTLayerArea(u, i), areas[i - 1] * 200) << "layer " << i;
        total += FSTLayerVolume(u, i);
    }
    EXPECT_NEAR(total, 200 * 4 / 3.0, 1e-3);

    // Sloped with a side-water depth of 1.5 m: the layer that it cuts has a
    // full-area part above it and the narrowing part below, each positive.
    u.Shape = 1;
    // This leaves 4 - 1.5 = 2.5 m for the narrowing part, the divisor in the expectations below.
    u.SWD = 1.5f;
    EXPECT_FLOAT_EQ(FSTLayerArea(u, 1), 200);
    EXPECT_FLOAT_EQ(FSTLayerArea(u, 2), 200 * (4 - 2) / 2.5f);
    EXPECT_FLOAT_EQ(FSTLayerVolume(u, 1), 200);
    // Layer 2 runs from 1 m to 2 m deep. Its upper 0.5 m has the full area and gives 100; the
    // rest, from 2.5 m down to 2 m above the point, gives 200 * 2.25 / 7.5 = 60, so 160 in all.
    EXPECT_FLOAT_EQ(FSTLayerVolume(u, 2), 200 * 0.5f + 200 * (2.5f * 2.5f - 2 * 2) / (3 * 2.5f));
    EXPECT_FLOAT_EQ(FSTLayerVolume(u, 3), 200 * (2 * 2 - 1 * 1) / (3 * 2.5f));
    for (int i = 1; i <= 4; ++i)
        EXPECT_GT(FSTLayerVolume(u, i), 0) << "layer " << i;

    // Wedge: an annulus 10 m to 20 m across, 2 m of cylinder over a 2 m cone to 4 m and 12 m.
    FSTRecord w = KnownTank(4);
    w.Shape = 3;
    w.InnerDiam = 10;
    w.OuterDiam = 20;
    w.BaseInner = 4;
    w.BaseOuter = 12;
    w.CylinderHeight = 2;
    w.ConeDepth = 2;
    // The annulus as a difference of squares: (20 - 10) * (20 + 10) = 10 * 30, times about pi/4.
    const float a0 = 0.785398163375f * 10 * 30;
    EXPECT_FLOAT_EQ(FSTLayerArea(w, 1), a0);
    EXPECT_FLOAT_EQ(FSTLayerVolume(w, 2), a0);
    // Layer 3's bottom is 1 m above the base: diameters 16 and 7.
    EXPECT_FLOAT_EQ(FSTLayerArea(w, 3), 0.785398163375f * 9 * 23);
    EXPECT_FLOAT_EQ(FSTLayerArea(w, 4), 0.785398163375f * 8 * 16) << "the base";
    // The cone's two layers hold the frustum annulus: the integral over its 2 m.
    const float cone = FSTLayerVolume(w, 3) + FSTLayerVolume(w, 4);
    // The two layers are added first because the integral with a height of 2 covers the whole cone
    // and not one layer of it.
    EXPECT_NEAR(cone, 0.785398163375 * FSTAnnularHopperIntegral(w, 2), 1e-2);
    EXPECT_GT(FSTLayerVolume(w, 4), 0);
    // The annulus narrows towards the base, from 10 * 30 at the top of the cone to 8 * 16 at the
    // bottom, so the lower layer must hold less.
    EXPECT_LT(FSTLayerVolume(w, 4), FSTLayerVolume(w, 3));
}

TEST(FSTGeometryTest, TheFeedLayerIsTheNearestAndNeverZero)
{
    // Eight layers over 4 m are 0.5 m each. A feed at 1.3 m is 2.6 layers down and goes to layer
    // 3, one at 1.2 m is 2.4 down and goes to 2. At 0.01 m rounding gives 0, which is raised to 1
    // because layers count from 1.
    FSTRecord u = KnownTank(8);
    const struct {
        float feed;
        int layer;
    } cases[] = {{4, 8}, {0.01f, 1}, {2, 4}, {1.3f, 3}, {1.2f, 2}};
    for (const auto& c : cases) {
        u.FeedDepth = c.feed;
        EXPECT_EQ(FSTFeedLayer(u), c.layer) << c.feed;
    }
}

// Holds arrays that one foreign process has already begun, so the tank's own data never starts at
// the first parameter or state. An offset left out by the module then shows as a wrong value.
class FSTEngineTest : public ::testing::Test {
protected:
    FSTEngineTest() : pass(arrays)
    {
        // Process 1 is taken, so the tank under test registers as process 2, at index 1 of the
        // table.
        arrays.processCount = 1;
        arrays.processTable.resize(1);
        arrays.processMap.push_back({1, 3, 500});  // activated-sludge tank 3 is process 1
        arrays.processMap.push_back({1, 2, 600});  // oxidation ditch 2 too
        // One parameter and one state belong to process 1; the tank's begin at element 2.
        arrays.parameters.Append(std::vector<double>{1.0});
        arrays.states.Append(std::vector<double>{1.0});
        // The stream number differs from the link number, so a link ID written to the process
        // table without this lookup would be seen: link 11 must arrive as 111.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }
    // Packs the operation row for a given time from the same starting counts on each call. A
    // failed ASSERT leaves just this helper, and the calling test runs on.
    void PackAt(double hours)
    {
        arrays.processCount = 1;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(module.PackOperation(pass), 0);
    }
    // Takes the engine's element numbers, which count from 1. The at() call throws for an element
    // that was not packed, where an index operator would read past the end.
    double Parameter(int e) const { return arrays.parameters.values.at(static_cast<std::size_t>(e - 1)); }
    double State(int e) const { return arrays.states.values.at(static_cast<std::size_t>(e - 1)); }
    double Operation(int e) const { return arrays.operation.values.at(static_cast<std::size_t>(e - 1)); }

    // The arrays must be declared before the pass: members are built in the order of declaration,
    // and the pass is constructed from them.
    EngineArrays arrays;
    EnginePass pass;
    FST module{testing::StandInServices()};
};

TEST_F(FSTEngineTest, AnEightLayerTankPacksItsSlicesAndTheRowInForce)
{
    module.Units().Append(KnownTank(8));
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 2);
    // The four links 11 to 14 appear as streams 111 to 114 in the first, fourth, fifth and sixth
    // fields.
    EXPECT_EQ(arrays.processTable[1].fields, (std::array<std::int32_t, 11>{111, 0, 0, 112, 113, 114, 2, 0, 2, 1, 732}));
    // 66 states for each of 8 layers and one wastage integral: 8 * 66 + 1 = 529. The 1 taken off
    // is the state of process 1.
    EXPECT_EQ(arrays.states.count - 1, 529);
    // Three values per layer and 24 for the tank: 3 * 8 + 24 = 48.
    EXPECT_EQ(arrays.parameters.count - 1, 48);
    EXPECT_EQ(arrays.outputs.count, 2);
    EXPECT_DOUBLE_EQ(arrays.outputs.values[1], 0.25);
    // Layer 1: SolVFA first, Comp41 64th, the non-settleable solids and the temperature; then layer 2.
    EXPECT_DOUBLE_EQ(State(2), 101);
    EXPECT_DOUBLE_EQ(State(2 + 63), 164);
    EXPECT_DOUBLE_EQ(State(2 + 64), 165);
    EXPECT_DOUBLE_EQ(State(2 + 65), 166);
    EXPECT_DOUBLE_EQ(State(2 + 66), 201);
    EXPECT_DOUBLE_EQ(State(1 + 529), 0.75) << "the wastage integral last";

    const int n = 8;
    // Counts positions within the tank's own parameters by stepping over the one that belongs to
    // process 1.
    auto p = [this](int position) { return Parameter(1 + position); };
    EXPECT_DOUBLE_EQ(p(1), 200);
    EXPECT_DOUBLE_EQ(p(2), 800);
    EXPECT_DOUBLE_EQ(p(3), 8);
    EXPECT_DOUBLE_EQ(p(4), 4) << "the feed layer";
    EXPECT_DOUBLE_EQ(p(5), 9.15f);
    EXPECT_DOUBLE_EQ(p(11), 1);
    EXPECT_DOUBLE_EQ(p(12), 0) << "wastage method 1 names no aeration tank";
    EXPECT_DOUBLE_EQ(p(14), 0.01f);
    // From here the layers' values lie in blocks of n: areas at 19 to 26, volumes at 27 to 34,
    // plates at 35 to 42. The positions after them therefore move with the number of layers.
    EXPECT_DOUBLE_EQ(p(19), 200) << "layer 1's area";
    EXPECT_DOUBLE_EQ(p(18 + n + 1), 100) << "layer 1's volume";
    EXPECT_DOUBLE_EQ(p(18 + 2 * n + 4), 60) << "plates down to layer 4";
    EXPECT_DOUBLE_EQ(p(18 + 2 * n + 5), 0);
    EXPECT_DOUBLE_EQ(p(19 + 3 * n), 0.05f);
    EXPECT_DOUBLE_EQ(p(22 + 3 * n), 4);
    EXPECT_DOUBLE_EQ(p(23 + 3 * n), 4);

    // The return sludge as a flow packs negative, as a ratio as it stands; the row in force by time.
    const struct {
        double hours;
        double wastage;
        double rowHours;
    } times[] = {{0, 8, 0}, {15, 10, 10}, {20, 20, 20}};
    // A row holds from its own time until the next one's: 15 h still uses the 10 h row, and
    // exactly 20 h already uses the 20 h row.
    for (const auto& t : times) {
        PackAt(t.hours);
        ASSERT_EQ(arrays.operation.count, 12);
        EXPECT_DOUBLE_EQ(Operation(1), -100);
        EXPECT_DOUBLE_EQ(Operation(2), t.wastage) << t.hours << " h";
        EXPECT_DOUBLE_EQ(Operation(6), t.rowHours) << "the row's own time";
        EXPECT_DOUBLE_EQ(Operation(7), 2);
        EXPECT_DOUBLE_EQ(Operation(10), 40);
    }
    module.Units().At(1).RecycleRateOrRatio = 1;
    PackAt(0);
    EXPECT_DOUBLE_EQ(Operation(1), 1.5f);

    // Unpacking fills the current set; a rebuild packs it in place and keeps the first output.
    for (std::size_t e = 1; e < arrays.states.values.size(); ++e)
        arrays.states.values[e] = static_cast<double>(e) + 0.5;
    arrays.outputs.values[0] = 77;
    // Rewinds to where the tank's part begins. The values stay in place, and unpacking moves the
    // count on by the 529 states it reads.
    arrays.states.count = 1;
    arrays.outputs.count = 0;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    EXPECT_EQ(arrays.states.count, 1 + 529);
    EXPECT_FLOAT_EQ(module.Units().At(1).layers.At(1, EndSlot).SolVFA, 1.5f);
    EXPECT_FLOAT_EQ(module.Units().At(1).wastage[EndSlot].IntegralWastageError, 529.5f);
    // The start set keeps its 101, so unpacking did not write over the state the run began from.
    EXPECT_FLOAT_EQ(module.Units().At(1).layers.At(1, StartSlot).SolVFA, 101);
    arrays.processCount = 1;
    arrays.parameters.count = 1;
    arrays.states.count = 1;
    arrays.outputs.count = 0;
    // Packs from the set that was just unpacked, so element 2 must come back as 1.5 and not as the
    // start set's 101.
    pass.stateSet = EndSlot;
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // Had the rebuild appended instead of writing in place, the size would have grown beyond 530.
    EXPECT_EQ(arrays.states.values.size(), 1u + 529u);
    EXPECT_DOUBLE_EQ(State(2), 1.5);
    EXPECT_DOUBLE_EQ(arrays.outputs.values[0], 77);
}

TEST_F(FSTEngineTest, TheWastageControlNamesItsAerationTankAndAnUnknownModelStops)
{
    FSTRecord u = KnownTank(3);
    u.WastageMethod = 2;
    u.AerationTankID = 3;
    module.Units().Append(u);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_DOUBLE_EQ(Parameter(1 + 12), 1) << "the activated-sludge tank's process";
    EXPECT_EQ(arrays.parameters.count - 1, 3 * 3 + 24);

    // ASorOX moves the lookup from type 500 to type 600 in the process map. The ID counts within
    // that type: 2 is registered there, 4 is not.
    module.Units().At(1).ASorOX = 1;
    module.Units().At(1).AerationTankID = 4;
    // The counts go back to process 1's share before each new attempt, so what an earlier call
    // packed does not shift the next.
    arrays.processCount = 1;
    arrays.parameters.count = 1;
    arrays.states.count = 1;
    EXPECT_EQ(module.RegisterProcesses(pass), 32081) << "no oxidation ditch 4 registered";
    module.Units().At(1).AerationTankID = 2;
    arrays.processCount = 1;
    arrays.parameters.count = 1;
    arrays.states.count = 1;
    EXPECT_EQ(module.RegisterProcesses(pass), 0);
    module.Units().At(1).Model = 30;
    arrays.processCount = 1;
    arrays.parameters.count = 1;
    arrays.states.count = 1;
    EXPECT_EQ(module.RegisterProcesses(pass), 32094);
    EXPECT_EQ(module.UnpackResults(pass), 32094);
}

TEST_F(FSTEngineTest, TheCheckGivesEachUnitsLastFailingCheckAndWarnsOfMissingSludgeFlows)
{
    struct Case {
        std::function<void(FSTRecord&)> change;
        MessageNumber code;
    };
    // Checks run in a fixed order and the last one to fail gives the code: with both area and feed
    // depth at 0 the answer is 32626 for the feed, not 32628 for the area.
    const std::vector<Case> cases = {
        {[](FSTRecord&) {}, 0},
        {[](FSTRecord& u) { u.Area = 0; }, 32628},
        {[](FSTRecord& u) { u.LinkIDs[fst_link::Waste] = 0; }, 32629},
        {[](FSTRecord& u) { u.SWD = 5; }, 32627},
        {[](FSTRecord& u) { u.Area = 0, u.FeedDepth = 0; }, 32626},
        {[](FSTRecord& u) { u.FeedDepth = 4.5f; }, 32626},
        // The feed depth is within a tank's depth: a tank of negative depth is told by that.
        {[](FSTRecord& u) { u.Depth = -4; }, 32627},
        {[](FSTRecord& u) { u.Shape = 3, u.Area = 0, u.InnerDiam = 0; }, 32628},
    };
    for (const Case& c : cases) {
        module.ClearUnits();
        FSTRecord u = KnownTank(4);
        c.change(u);
        module.Units().Append(u);
        EXPECT_EQ(module.CheckConnections(), c.code) << "case " << c.code;
    }
    module.ClearUnits();
    FSTRecord dry = KnownTank(4);
    // The first row alone is set to 0. The later rows still have wastage flows of 10 and 20 and a
    // return flow of 100, and both warnings are expected all the same.
    dry.operation.rows[0].WastageFlow = 0;
    dry.operation.rows[0].RASFlow = 0;
    module.Units().Append(dry);
    const std::vector<std::string> warnings = module.WarnNoSludgeFlows();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Secondary settling tank 'FST A' does not appear to have any wastage flow.");
    EXPECT_EQ(warnings[1], "Secondary settling tank 'FST A' does not appear to have any return sludge flow.");
}

TEST_F(FSTEngineTest, ValuesByNumberAndNameAndTheSettersReachTheRecord)
{
    bool us = false;
    UnitServices hooks = testing::StandInServices();
    hooks.usUnits = &us;
    // Makes tank 5 the master of tank 6; a 0 means that a unit has no master.
    hooks.masterOf = [](ProcessTypeCode type, UnitId unit) { return type == 750 && unit == 6 ? UnitId{5} : UnitId{0}; };
    FST linked(hooks);
    linked.Units().Append(KnownTank(3, 5));
    linked.Units().Append(KnownTank(3, 6));
    SettlerLayerState& s = linked.Units().At(1).layers.At(2, EndSlot);
    // Total COD is the sum of four parts, 4 + 30 + 6 + 20 = 60, and SS is 2000 + 500.
    s.SolBOD = 4;
    s.SolCOD = 30;
    s.XBOD = 6;
    s.XCOD = 20;
    s.VolSol = 2000;
    s.NonVolSol = 500;
    s.SolNH3 = 1;
    s.SolOrgN = 2;
    s.PartOrgN = 3;
    EXPECT_EQ(linked.GetNamedValue(5, 2, "cod"), "60") << "the layer's total COD, any case";
    EXPECT_EQ(linked.GetNamedValue(5, 2, "SS"), "2500");
    EXPECT_EQ(std::get<std::string>(linked.GetParameter(5, 2, 9)), "6");
    EXPECT_EQ(linked.GetNamedValue(5, 2, "DO"), "-999");

    // The optimiser's depth is the geometry's too, and survives a save's alignment.
    linked.SetParameter(5, 1, 2, 5);
    FSTRecord& u = linked.Units().At(1);
    EXPECT_FLOAT_EQ(u.Depth, 5);
    EXPECT_FLOAT_EQ(u.GeometryDepth, 5);
    EXPECT_EQ(u.CalibSwgDefault, FlagFalse);
    AlignFSTGeometry(u);
    EXPECT_FLOAT_EQ(u.Depth, 5);
    linked.SetParameter(5, 1, 3, 9);
    EXPECT_FLOAT_EQ(u.FeedDepth, 5) << "limited to the depth";
    linked.SetParameter(5, 1, 6, 12);
    EXPECT_FLOAT_EQ(u.operation.rows[0].WastageFlow, 12);
    EXPECT_FLOAT_EQ(u.operation.rows[1].WastageFlow, 10) << "only the first row";

    std::string text = "7.5";
    // The text setter has numbers of its own: 6 is the settling velocity here, while 6 in
    // SetParameter above was the wastage flow.
    linked.SetParameterText(6, 1, 6, text, false);
    EXPECT_FLOAT_EQ(linked.Units().At(2).calibration.VesilindVelocity, 7.5f);
    EXPECT_FLOAT_EQ(linked.Units().At(1).calibration.VesilindVelocity, 7.5f) << "the master too";
    text = "0.4";
    linked.SetNamedValue(5, 1, "ras_ratio", 0, text, false);
    EXPECT_FLOAT_EQ(u.operation.rows[0].RASRatio, 0.4f);
    text = "36";
    linked.SetNamedValue(5, 1, "WASTE_CYCLE", 0, text, false);
    EXPECT_FLOAT_EQ(u.operation.rows[0].WastageInterval, 36);
}

TEST(FSTResultsFilesTest, AUnitOfThreeLayersWritesThreeLinesOf67Fields)
{
    ProgramState state;
    state.currentWorksId = 3;
    state.currentRunId = 2;
    bool us = false;
    UnitServices services;
    services.state = &state;
    services.usUnits = &us;
    std::map<std::string, std::int16_t> opened;
    // A std::map keeps its elements where they are when others are added, so the stream pointers
    // handed out below stay valid.
    std::map<std::int16_t, std::ostringstream> files;
    UnitServices hooks = testing::StandInServices(services);
    hooks.elapsedHours = [] { return 2.0; };
    hooks.openResultsFile = [&](const std::string& name) {
        const auto number = static_cast<std::int16_t>(opened.size() + 1);
        opened[name] = number;
        // Indexing creates the empty stream, which the at() in resultsFile relies on.
        files[number];
        return number;
    };
    hooks.resultsFile = [&](std::int16_t number) -> std::ostream* { return &files.at(number); };
    FST module(hooks);
    FSTRecord u = KnownTank(3, 4);
    u.Report = 1;
    u.layers.At(3, EndSlot).Temperature = 20;
    u.layers.At(3, EndSlot).PolyP1 = 9;
    module.Units().Append(u);
    FSTRecord quiet = KnownTank(3, 7);
    quiet.Report = 0;
    module.Units().Append(quiet);
    module.OpenResultsFiles();
    ASSERT_EQ(opened.size(), 1u);
    // The name is made of works 3 as 003, run 2 as 02 and unit 4 as 004. The tank with Report 0
    // opens no file.
    ASSERT_EQ(opened.count("00302004.FST"), 1u);
    ASSERT_EQ(module.WriteResultsLine(1), 0);
    const std::string text = files.begin()->second.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    // 67 fields have 66 commas between them: the time, the layer and 65 values.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 3 * 66) << text;
    // Layer 3's line shows 0 where the start set holds 301, so the end set is what gets written.
    EXPECT_NE(text.find("\r\n2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, "), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(", 20\r\n")) << text;
}

}  // namespace
}  // namespace velda::frontend
