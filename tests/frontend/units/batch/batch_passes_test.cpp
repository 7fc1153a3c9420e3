// The batch reactors' slices as their modules pack them, the pre-run check and
// the results lines: sizes and positions from the engine's layouts, the units
// refused before a run, and a line per layer or zone.

#include "frontend/units/framework/stand_in_services.h"
#include "units/batch/batch.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velda::frontend {
namespace {

UnitServices Services(std::ostringstream* results = nullptr)
{
    UnitServices services = testing::StandInServices();
    services.tankVolume = [](double l, double w, double shape, double s, double h) {
        return VOLUME1(&l, &w, &shape, &s, &h);
    };
    services.tankDepth = [](double l, double w, double shape, double s, double v) {
        return IDEADEPTH(&l, &w, &shape, &s, &v);
    };
    services.showMessage = [](MessageNumber) { return 1; };
    services.openResultsFile = [](const std::string&) { return std::int16_t{1}; };
    services.resultsFile = [results](std::int16_t) -> std::ostream* { return results; };
    return services;
}

struct Passes {
    EngineArrays arrays;
    EnginePass pass{arrays};
    Passes()
    {
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link);
        };
    }
};

template <class Record>
void Connect(Record& u)
{
    u.ID = 1;
    u.LinkIDs = {1, 2, 3, 4};
}

// An SBR of `layers` layers on `model`, 700 m3 at 14 degrees with a controller's integral
// of 0.25, the start state's value c of a layer 100 times the layer plus c (from 1).
void AppendNumberedSbr(SBR& module, std::int16_t model, std::int16_t layers)
{
    SBRRecord u;
    u.Model = model;
    u.NumberOfStages = layers;
    u.Waste = layers;
    module.SetDefaults(u);
    Connect(u);
    u.volume[StartSlot] = {700, 14, 0.25f};
    for (int layer = 1; layer <= layers; ++layer)
        for (int c = 0; c < 23; ++c)
            u.layers.At(layer, StartSlot).Comp[static_cast<std::size_t>(c)] = static_cast<float>(100 * layer + c + 1);
    module.Units().Append(u);
}

TEST(BatchPassesTest, AnSbrOfThreeLayersOnAsm1AppendsItsStatesWithTheControllerErrorOnTheFirstLayer)
{
    SBR module(Services());
    AppendNumberedSbr(module, 2, 3);
    Passes p;
    ASSERT_EQ(module.RegisterProcesses(p.pass), 0);
    const std::vector<double>& y = p.arrays.states.values;
    // Each layer its 13 components, the six values it carries after them and the
    // controller's integral.
    ASSERT_EQ(p.arrays.states.count, 2 + 3 * 20);
    EXPECT_EQ(y[0], 700);
    EXPECT_EQ(y[1], 14);
    EXPECT_EQ(y[2], 101);    // layer 1, component 1
    EXPECT_EQ(y[14], 113);   // component 13
    EXPECT_EQ(y[15], 114);   // the first value carried
    EXPECT_EQ(y[21], 0.25);  // value 22: the controller's integral
    EXPECT_EQ(y[22], 201);
    EXPECT_EQ(y[41], 0);  // value 42: the engine's own, 0 on a first build
    EXPECT_EQ(p.arrays.parameters.count, 38);
    EXPECT_EQ(p.arrays.outputs.count, 6);
    EXPECT_EQ(p.arrays.processTable[0].field(process_field::ModelCode), 1702);

    // A rebuild during the run packs the current state and keeps what only the
    // engine writes.
    p.arrays.states.values[41] = 5;
    p.arrays.outputs.values[3] = 12.5;
    module.Units().At(1).volume[EndSlot].Volume = 800;
    p.arrays = EngineArrays{std::move(p.arrays)};
    p.arrays.processCount = p.arrays.states.count = p.arrays.parameters.count = p.arrays.outputs.count = 0;
    p.pass.stateSet = EndSlot;
    ASSERT_EQ(module.RegisterProcesses(p.pass), 0);
    EXPECT_EQ(p.arrays.states.values[0], 800);
    EXPECT_EQ(p.arrays.states.values[41], 5);
    EXPECT_EQ(p.arrays.outputs.values[3], 12.5);
}

// An SBR on ASM3 packs after each layer's 14 components the six values its layers carry
// for the engine (kept in the layer's components 15 to 20), then the controller's
// integral, and reads them back with the end state, so that a stored state carries them on.
TEST(BatchPassesTest, AnSbrOnAsm3PacksWhatItsLayersCarryAndReadsItBack)
{
    SBR module(Services());
    AppendNumberedSbr(module, 20, 2);
    Passes p;
    ASSERT_EQ(module.RegisterProcesses(p.pass), 0);
    const std::vector<double>& y = p.arrays.states.values;
    ASSERT_EQ(p.arrays.states.count, 2 + 2 * 21);
    EXPECT_EQ(y[2 + 13], 114);   // component 14
    EXPECT_EQ(y[2 + 14], 115);   // the first value carried
    EXPECT_EQ(y[2 + 19], 120);   // the last
    EXPECT_EQ(y[2 + 20], 0.25);  // the controller's integral
    EXPECT_EQ(y[2 + 21], 201);   // layer 2
    EXPECT_EQ(p.arrays.processTable[0].field(process_field::ModelCode), 1720);

    p.arrays.states.values[2 + 21 + 17] = 7.5;  // layer 2's fourth value carried
    ASSERT_EQ(module.UnpackResults(p.pass), 0);
    const BatchLayer& back = module.Units().At(1).layers.At(2, EndSlot);
    EXPECT_EQ(back.Comp[14], 215);
    EXPECT_EQ(back.Comp[17], 7.5);
    EXPECT_EQ(back.Comp[19], 220);
}

// The cyclic and intermittent-decant tanks on ASM3 pack after each zone's 14 components the
// six values it carries for the engine (kept in the zone's components 15 to 20), then the
// controllers' integrals (one, and one per fill phase), and read them back with the end
// state, so that a stored state carries them on.
TEST(BatchPassesTest, TanksOnAsm3PackWhatTheirZonesCarryAndReadItBack)
{
    // One mixed stage and one layered stage of two layers: three zones of `width` values,
    // the start state's value c of a zone 100 times the zone plus c (from 1).
    const auto check = [](auto& module, auto u, int width) {
        SCOPED_TRACE(width);
        u.Model = 20;
        u.NumberOfStages = 2;
        u.NumberOfMStages = 1;
        u.NumberOfVStages = 2;
        module.SetDefaults(u);
        Connect(u);
        for (int zone = 1; zone <= 3; ++zone) {
            BatchLayer& z = u.zones.At(zone, StartSlot);
            for (int c = 0; c < 23; ++c)
                z.Comp[static_cast<std::size_t>(c)] = static_cast<float>(100 * zone + c + 1);
            z.DOError[0] = 0.25f;
        }
        module.Units().Append(u);
        Passes p;
        ASSERT_EQ(module.RegisterProcesses(p.pass), 0);
        const std::vector<double>& y = p.arrays.states.values;
        ASSERT_EQ(p.arrays.states.count, 2 + 3 * width);
        EXPECT_EQ(y[2 + 13], 114);                               // component 14
        EXPECT_EQ(y[2 + 14], 115);                               // the first value carried
        EXPECT_EQ(y[2 + 19], 120);                               // the last
        EXPECT_EQ(y[2 + 20], 0.25);                              // the first controller's integral
        EXPECT_EQ(y[static_cast<std::size_t>(2 + width)], 201);  // zone 2

        // Zone 3, the layered stage's bottom layer, holds liquid at any volume.
        p.arrays.states.values[static_cast<std::size_t>(2 + 2 * width + 17)] = 7.5;  // its fourth carried
        ASSERT_EQ(module.UnpackResults(p.pass), 0);
        const BatchLayer& back = module.Units().At(1).zones.At(3, EndSlot);
        EXPECT_EQ(back.Comp[14], 315);
        EXPECT_EQ(back.Comp[17], 7.5);
        EXPECT_EQ(back.Comp[19], 320);
    };
    CASS cass(Services());
    check(cass, CASSRecord{}, 14 + 6 + 1);
    IDEA idea(Services());
    IDEARecord d;
    d.BaseLength = 20;
    d.BaseWidth = 10;
    d.TWL = 4;
    d.BWL = 2;
    d.SWL = 3;
    check(idea, d, 14 + 6 + 8);
}

TEST(BatchPassesTest, SlicesFollowTheModelsKineticBlocks)
{
    SBR sbr(Services());
    SBRRecord u;
    u.Model = 7;
    u.NumberOfStages = 2;
    u.Waste = 2;
    sbr.SetDefaults(u);
    Connect(u);
    u.sewage.Kinetics[0] = 0.125f;
    u.sewage.Kinetics[79] = 0.75f;
    sbr.Units().Append(u);
    Passes p;
    ASSERT_EQ(sbr.RegisterProcesses(p.pass), 0);
    ASSERT_EQ(p.arrays.parameters.count, 92);
    EXPECT_EQ(p.arrays.parameters.values[12], 0.125);
    EXPECT_EQ(p.arrays.parameters.values[91], 0.75);

    IDEA idea(Services());
    IDEARecord d;
    d.Model = 20;
    d.NumberOfStages = 4;
    d.NumberOfMStages = 1;
    d.NumberOfVStages = 5;
    d.BaseLength = 20;
    d.BaseWidth = 10;
    d.TWL = 4;
    d.BWL = 2;
    d.SWL = 3;
    idea.SetDefaults(d);
    Connect(d);
    for (int stage = 0; stage < 4; ++stage)
        d.distribution[static_cast<std::size_t>(stage)].VolumeFraction = 0.1f * static_cast<float>(stage + 1);
    idea.Units().Append(d);
    Passes q;
    ASSERT_EQ(idea.RegisterProcesses(q.pass), 0);
    // 16 zones of 14 components, six values carried and eight integrals.
    EXPECT_EQ(q.arrays.states.count, 2 + 16 * 28);
    ASSERT_EQ(q.arrays.parameters.count, 72);
    EXPECT_EQ(q.arrays.outputs.count, 56);
    EXPECT_FLOAT_EQ(static_cast<float>(q.arrays.parameters.values[68]), 0.1f);
    EXPECT_FLOAT_EQ(static_cast<float>(q.arrays.parameters.values[71]), 0.4f);
    // A sloping wall of 0: the volume at the top level is the floor times the
    // level.
    EXPECT_FLOAT_EQ(static_cast<float>(q.arrays.parameters.values[8]), 20 * 10 * 4);
    EXPECT_EQ(q.arrays.processTable[0].field(process_field::ModelCode), 2070);
}

TEST(BatchPassesTest, AnIdeaOfThreeStagesReservesRoomForEveryCycleAndPacksTheCyclesInUse)
{
    IDEA module(Services());
    IDEARecord u;
    u.Model = 1;
    u.NumberOfStages = 3;
    u.NumberOfMStages = 1;
    u.NumberOfVStages = 4;
    u.BaseLength = 20;
    u.BaseWidth = 10;
    u.TWL = 4;
    module.SetDefaults(u);
    Connect(u);
    u.cycles[2] = u.cycles[1];
    u.cycles[2].Settle2 = 0.1f;
    u.cycles[0].CalculateSaturationDO = 1;
    u.distribution[0].Controller[2] = 0;
    u.operation.rows[0].Stage = 2;
    module.Units().Append(u);
    Passes p;
    ASSERT_EQ(module.RegisterProcesses(p.pass), 0);
    p.arrays.processCount = 0;
    PackUnitOperation(p.pass, {});
    p.arrays.processCount = 0;
    p.arrays.operation.count = 0;
    ASSERT_EQ(module.PackOperation(p.pass), 0);
    const std::vector<double>& v = p.arrays.operation.values;
    ASSERT_EQ(p.arrays.operation.count, 486);
    EXPECT_EQ(v[1], -1);  // the wet cycle's computed saturation
    EXPECT_EQ(v[6], 2);   // two cycles in use
    EXPECT_EQ(v[7], 0);   // the wet cycle first
    EXPECT_EQ(v[8], 0.1);
    EXPECT_EQ(v[7 + 18], 16);       // cycle 1's first fill phase
    EXPECT_EQ(v[7 + 36 + 5], 0.1);  // cycle 2's Settle2, as its decimal text says
    EXPECT_EQ(v[61], 1);            // set 1: the controller of stage 1
    // Set 3: controller 0 in stage 1 leaves its switching levels at 0.
    const int set3 = 61 + 2 * 21;
    EXPECT_EQ(v[static_cast<std::size_t>(set3)], 0);
    EXPECT_EQ(v[static_cast<std::size_t>(set3 + 9)], 0);
    EXPECT_EQ(v[static_cast<std::size_t>(set3 + 10)], 2);  // stage 2's set point
    EXPECT_EQ(v[233], 2);                                  // the dose stage, value 234
    EXPECT_EQ(v[234], 0);
}

// A stepped (method 6) stage packs MaxKLa, KLA1, KLA2, MinKLa and DOOn1 to
// DOOn3 into the per-stage blocks 1 to 7. The engine's controller reads them as
// KLa bounds and levels: oxygen up to DOOn1 block 1 (MaxKLa), up to DOOn2
// block 3 (KLA2), up to DOOn3 block 4 (MinKLa), above it block 2 (KLA1).
TEST(BatchPassesTest, ASteppedCassStagePacksItsLevelsWhereTheEngineReadsThem)
{
    CASS module(Services());
    CASSRecord u;
    u.Model = 1;
    u.NumberOfStages = 2;
    u.NumberOfMStages = 1;
    u.NumberOfVStages = 2;
    module.SetDefaults(u);
    Connect(u);
    CassDistributionRow& d = u.distribution[1];
    d.Controller = 6;
    d.MaxKLa = 10;
    d.KLA1 = 7;
    d.KLA2 = 5;
    d.MinKLa = 2;
    d.DOOn1 = 0.5f;
    d.DOOn2 = 1;
    d.DOOn3 = 2;
    d.AerobicKLa = 6;
    module.Units().Append(u);
    Passes p;
    ASSERT_EQ(module.RegisterProcesses(p.pass), 0);
    p.arrays.processCount = 0;
    p.arrays.operation.count = 0;
    ASSERT_EQ(module.PackOperation(p.pass), 0);
    const std::vector<double>& v = p.arrays.operation.values;
    ASSERT_EQ(p.arrays.operation.count, 28 + 9 * 2);
    // Value 21 + b * N + k - 1 of stage k = 2, from 0.
    auto block = [&v](int b) { return v[static_cast<std::size_t>(20 + b * 2 + 1)]; };
    const std::vector<double> packed = {block(0), block(1), block(2), block(3), block(4),
                                        block(5), block(6), block(7), block(8)};
    EXPECT_EQ(packed, (std::vector<double>{6, 10, 7, 5, 2, 0.5, 1, 2, 6}));
}

TEST(BatchPassesTest, ThePreRunCheckRefusesWhatTheTankModelsCannotRun)
{
    auto sbr = [](auto change) {
        SBR module(Services());
        SBRRecord u;
        u.Model = 1;
        u.NumberOfStages = 4;
        u.Waste = 4;
        u.Area = 10;
        u.MaxVolume = 100;
        u.MinVolume = 20;
        module.SetDefaults(u);
        Connect(u);
        change(u);
        module.Units().Append(u);
        return module.CheckConnections();
    };
    EXPECT_EQ(sbr([](SBRRecord&) {}), 0);
    EXPECT_EQ(sbr([](SBRRecord& u) { u.MaxVolume = 0; }), 11065);
    EXPECT_EQ(sbr([](SBRRecord& u) { u.Area = 0; }), 11068);
    EXPECT_EQ(sbr([](SBRRecord& u) { u.LinkIDs[3] = 0; }), 11069);
    EXPECT_EQ(sbr([](SBRRecord& u) { u.NumberOfStages = 0; }), 11067);
    EXPECT_EQ(sbr([](SBRRecord& u) { u.Waste = 5; }), 11067);
    EXPECT_EQ(sbr([](SBRRecord& u) {
                  u.process.Idle = u.process.AnoxicFill = u.process.AerobicFill = u.process.React = 0;
                  u.process.Settle = u.process.Decant = u.process.WasteTime = 0;
              }),
              11066);
    EXPECT_EQ(sbr([](SBRRecord& u) { u.process.DOControl = 7; }), 11073);

    CASS cass(Services());
    for (int i = 0; i < 2; ++i) {
        CASSRecord u;
        u.ID = static_cast<UnitId>(i + 1);
        u.NumberOfStages = 3;
        u.NumberOfMStages = 1;
        u.NumberOfVStages = 8;
        u.Waste = 3;
        u.Area = i == 0 ? 0 : 10;
        u.MaxVolume = 100;
        cass.SetDefaults(u);
        u.LinkIDs = {1, 2, 3, static_cast<LinkId>(i == 0 ? 4 : 0)};
        cass.Units().Append(u);
    }
    EXPECT_EQ(cass.CheckConnections(), 12029) << "the last failing unit's number";
    cass.Units().At(2).LinkIDs[3] = 4;
    cass.Units().At(2).Waste = 4;
    cass.Units().At(2).MaxVolume = 0;
    EXPECT_EQ(cass.CheckConnections(), 12021);
    cass.Units().At(2).Waste = 3;
    cass.Units().At(2).MaxVolume = 100;
    cass.Units().At(1).Area = 10;
    cass.Units().At(2).process.CycleTime = 0;
    cass.Units().At(2).process.SettleStart = 0;
    EXPECT_EQ(cass.CheckConnections(), 12026);
    cass.Units().At(2).process.CycleTime = 7;
    cass.Units().At(2).distribution[1].Controller = 7;
    EXPECT_EQ(cass.CheckConnections(), 12027);

    IDEA idea(Services());
    IDEARecord d;
    d.NumberOfStages = 3;
    d.NumberOfMStages = 1;
    d.NumberOfVStages = 8;
    d.BaseLength = 20;
    d.BaseWidth = 10;
    d.TWL = 4;
    d.BWL = 2;
    d.SWL = 4;
    d.WeirLength = 5;
    idea.SetDefaults(d);
    Connect(d);
    idea.Units().Append(d);
    EXPECT_EQ(idea.CheckConnections(), 0) << "a storm level at the top level passes";
    idea.Units().At(1).SWL = 2;
    EXPECT_EQ(idea.CheckConnections(), 12515);
    idea.Units().At(1).SWL = 3;
    idea.Units().At(1).distribution[2].Controller[5] = 6;
    EXPECT_EQ(idea.CheckConnections(), 12511);
}

// A tank drawn to empty comes back from the engine with its volume a rounding either side
// of 0: the layers above the surface are emptied, and the bottom layer of each layered
// stage, which holds the surface, keeps the water the engine left in it (the feed's).
TEST(BatchPassesTest, ACassDrawnToEmptyKeepsWhatItsBottomLayersHold)
{
    for (double empty : {-1.6e-13, 0.0, 6.1e-13}) {
        CASS module(Services());
        CASSRecord u;
        u.Model = 1;
        u.NumberOfStages = 3;
        u.NumberOfMStages = 1;
        u.NumberOfVStages = 8;
        u.MaxVolume = 3000;
        u.Area = 600;
        module.SetDefaults(u);
        Connect(u);
        for (int zone = 1; zone <= 17; ++zone)
            u.zones.At(zone, StartSlot).Comp.fill(5);
        module.Units().Append(u);
        Passes p;
        ASSERT_EQ(module.RegisterProcesses(p.pass), 0);
        p.arrays.states.values[0] = empty;
        ASSERT_EQ(module.UnpackResults(p.pass), 0);
        const CASSRecord& back = module.Units().At(1);
        EXPECT_EQ(back.zones.At(1, EndSlot).Comp[0], 5) << empty << ": the mixed stage";
        for (int bottom : {9, 17}) {
            EXPECT_EQ(back.zones.At(bottom, EndSlot).Comp[0], 5) << empty << ": zone " << bottom;
            EXPECT_EQ(back.zones.At(bottom - 1, EndSlot).Comp[0], 0) << empty << ": zone " << bottom - 1;
        }
    }
}

TEST(BatchPassesTest, ACassWritesALinePerZoneWithItsStagesResults)
{
    std::ostringstream file;
    bool us = false;
    UnitServices services = Services(&file);
    services.usUnits = &us;
    CASS module(services);
    CASSRecord u;
    u.Model = 1;
    u.NumberOfStages = 3;
    u.NumberOfMStages = 1;
    u.NumberOfVStages = 8;
    module.SetDefaults(u);
    Connect(u);
    u.Report = 1;
    u.ResultsFileNumber = 1;
    u.KLa = {1, 2, 3};
    u.SludgeBlanketHeight = 1;
    u.zones.At(10, EndSlot).Comp[9] = 4321;
    module.Units().Append(u);
    ASSERT_EQ(module.WriteResultsLine(EndSlot), 0);
    std::vector<std::string> lines;
    std::istringstream in(file.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 17u);
    auto item = [](const std::string& line, int n) {
        std::istringstream items(line);
        std::string text;
        for (int i = 0; i <= n; ++i)
            std::getline(items, text, ',');
        return std::stod(text);
    };
    EXPECT_EQ(item(lines[0], 1), 1);
    EXPECT_EQ(item(lines[0], 15), 1) << "zone 1 carries stage 1's KLa";
    EXPECT_EQ(item(lines[1], 15), 2);
    EXPECT_EQ(item(lines[9], 15), 3) << "zone 10 is stage 3's first layer";
    EXPECT_EQ(item(lines[16], 15), 3);
    EXPECT_EQ(item(lines[9], 8), 4321) << "the seventh value is the MLSS";

    us = true;
    file.str("");
    ASSERT_EQ(module.WriteResultsLine(EndSlot), 0);
    std::getline(std::istringstream(file.str()) >> std::ws, lines[0]);
    EXPECT_NEAR(item(lines[0], 18), 3.2808, 1e-4);
    EXPECT_EQ(module.ResultsHeadings(module.Units().At(1)).back(), "Height of sludge blanket (ft)");
    EXPECT_EQ(module.ResultsHeadings(module.Units().At(1)).size(), 17u);
}

}  // namespace
}  // namespace velda::frontend
