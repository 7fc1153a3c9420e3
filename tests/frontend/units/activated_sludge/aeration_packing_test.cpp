// The engine slices of the activated-sludge units for every model family: the
// sizes of the worked examples, the places of the values the engine reads by
// position, the recycles read back after an interval, the row in force, and
// the results files and lines of the three modules.

#include "units/activated_sludge/activated_sludge.h"
#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace velda::frontend {
namespace {

using testing::StandInServices;

// One module with its own engine arrays and a pass that refers to them, so arrays must be declared
// before pass. Tests call Add for each unit, then Register, then Pack, and read single values
// through the process records. No ambient process is registered here, so the first unit that is
// not deleted is process 1.
template <class Module>
struct Packed {
    explicit Packed(UnitServices services = StandInServices()) : module(services) {}

    Module module;
    EngineArrays arrays;
    EnginePass pass{arrays};

    // Appends a unit with equal stages and a single operation row, and returns the module's own
    // record so a test can change it before Register.
    auto& Add(std::int16_t model, int stages, int recycles = 0)
    {
        // The record type is taken from the module itself. The At(1) inside decltype is never
        // evaluated, so this also works while there are no units.
        typename std::remove_reference_t<decltype(module.Units().At(1))> unit;
        unit.ID = static_cast<UnitId>(module.Units().Count() + 1);
        unit.Model = model;
        unit.NumberOfStages = static_cast<std::int16_t>(stages);
        unit.Volume = 1000;
        // Each link number tells its unit and place: unit 1 has 11, 12, 13 and so on, unit 2
        // starts at 21.
        for (std::size_t i = 0; i < unit.LinkIDs.size(); ++i)
            unit.LinkIDs[i] = static_cast<LinkId>(10 * unit.ID + i + 1);
        module.Units().Append(unit);
        auto& u = module.Units().At(module.Units().Count());
        // The stages are filled in after Append, on the stored record, so the tests start from
        // plain stage values plus what is set here.
        u.Stages.fill(StageData{});
        for (int i = 0; i < stages; ++i) {
            u.Stages[static_cast<std::size_t>(i)].FractionalVolumeOfStage = 1.0f / static_cast<float>(stages);
            u.Stages[static_cast<std::size_t>(i)].DOControlStage = static_cast<std::int16_t>(i + 1);
        }
        u.NumberOfMLSSRecycles = static_cast<std::int16_t>(recycles);
        // Each recycle runs from the last stage to the first, with a flow of 100 times its number,
        // so a swapped pair would show.
        for (int k = 1; k <= recycles; ++k)
            u.MLSSRecycles[static_cast<std::size_t>(k - 1)] = {static_cast<std::int16_t>(stages),
                                                               static_cast<std::int16_t>(1), 100.0f * k};
        // The dosing stage, CMetal and QMetal differ from one another, so each can be recognised
        // at its place in the operation slice.
        AerationOperationRow row;
        row.MLSSSetPoint = 2500;
        row.WastagePumpsRunTime = 12;
        row.WastageInterval = 24;
        row.Stage = 2;
        row.CMetal = 7;
        row.QMetal = 0.5f;
        u.Operation.ResetTo(row);
        return u;
    }

    // The stream number is the link number itself, which lets a test find a unit's links directly
    // in the inlet fields.
    MessageNumber Register()
    {
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link);
        };
        return module.RegisterProcesses(pass);
    }
    // Empties the process table and operation values before packing the row in force at the given
    // hour. The parameters and states from Register stay, so Register has to come first.
    void Pack(double hours)
    {
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(module.PackOperation(pass), 0);
    }
    const ProcessRecord& Record(int process) const
    {
        return arrays.processTable[static_cast<std::size_t>(process - 1)];
    }
    // Value k (from 1) of a process's slice of an array.
    double Parameter(int process, int k) const
    {
        return arrays.parameters
            .values[static_cast<std::size_t>(Record(process).field(process_field::Parameters) + k - 2)];
    }
    double Operation(int process, int k) const
    {
        return arrays.operation
            .values[static_cast<std::size_t>(Record(process).field(process_field::Operation) + k - 2)];
    }
    double State(int process, int k) const
    {
        return arrays.states.values[static_cast<std::size_t>(Record(process).field(process_field::States) + k - 2)];
    }
};

// The sizes expected when the unit is alone in the arrays, so that the array totals are also the
// lengths of its slices.
struct SliceCase {
    const char* what;
    char module;  // 'T' tank, '2' two-feed tank, 'D' ditch
    std::int16_t model;
    int stages, recycles;
    int states, outputs, parameters, operation;
    std::int32_t modelCode;
};

template <class Module>
void CheckSizes(const SliceCase& c)
{
    Packed<Module> p;
    p.Add(c.model, c.stages, c.recycles);
    ASSERT_EQ(p.Register(), 0);
    p.Pack(0);
    EXPECT_EQ(p.arrays.states.count, c.states);
    EXPECT_EQ(p.arrays.outputs.count, c.outputs);
    EXPECT_EQ(p.arrays.parameters.count, c.parameters);
    EXPECT_EQ(p.arrays.operation.count, c.operation);
    EXPECT_EQ(p.Record(1).field(process_field::ModelCode), c.modelCode);
}

TEST(AerationPackingTest, SliceSizesOfEveryFamily)
{
    // For the first row the states are 2 + 3 * 23 = 71, the parameters 7 + 4 * 3 + 2 * 2 + 78 =
    // 101 and the operation values 9 + 8 * 3 + 2 = 35. The two rows of model 1 show what recycles
    // cost: two more of them add four parameters and two operation values.
    const SliceCase cases[] = {
        {"IWA model 20, 3 stages, 2 recycles", 'T', 20, 3, 2, 71, 9, 101, 35, 520},
        {"ASAL1, 3 stages, 2 recycles", 'T', 1, 3, 2, 34, 9, 26, 15, 501},
        {"ASAL1 without recycles", 'T', 1, 3, 0, 34, 9, 22, 13, 501},
        {"ASAL2: XBOD per stage", 'T', 2, 2, 1, 25, 6, 20, 11, 502},
        {"ASAL3, one stage: temperature, twelve, integral", 'T', 3, 1, 0, 14, 3, 47, 11, 503},
        {"ASAL3B: two more states, eleven more operation values", 'T', 61, 2, 1, 2 + 2 * 14, 6, 56, 15 + 14 + 1, 561},
        {"benchmark tank, 4 stages: six outputs", 'T', 11, 4, 0, 58, 24, 49, 38, 511},
        {"ASM1 variant", 'T', 13, 2, 0, 36, 6, 46, 22, 513},
        {"IAWQ #2C", 'T', 23, 2, 0, 38, 6, 93, 25, 523},
        {"IAWQ #2D", 'T', 24, 2, 0, 38, 6, 95, 25, 524},
        {"ASM 2d with alkalinity", 'T', 27, 1, 0, 21, 3, 95, 17, 527},
        {"metal adsorption", 'T', 28, 1, 1, 40, 3, 93, 18, 528},
        {"ASM3", 'T', 30, 2, 0, 32, 6, 61, 22, 530},
        {"AOX", 'T', 40, 1, 0, 29, 3, 37, 14, 540},
        {"industrial", 'T', 41, 2, 0, 2 + 2 * 39, 6, 4 * 2 + 140, 11 + 16, 541},
        // The lanes with two feeds: the second feed's split is one stage list more.
        {"two-feed model 9", '2', 9, 2, 1, 26, 6, 58, 4 + 14 + 1, 4509},
        {"two-feed model 1", '2', 1, 3, 2, 34, 9, 29, 15, 4501},
        {"two-feed IAWQ #1", '2', 10, 2, 0, 30, 6, 43, 22, 4510},
        {"two-feed IAWQ #2", '2', 20, 2, 0, 48, 6, 95, 25, 4520},
        {"two-feed IAWQ #2D", '2', 24, 2, 0, 38, 6, 97, 25, 4524},
        {"ditch model 1, 3 stages", 'D', 1, 3, 0, 34, 9, 22, 13, 601},
        {"ditch model 3, 2 stages", 'D', 3, 2, 0, 26, 6, 54, 18, 603},
        {"ditch model 20, 2 stages", 'D', 20, 2, 0, 48, 6, 93, 25, 620},
        {"ditch model 24", 'D', 24, 2, 0, 38, 6, 95, 25, 624},
        {"ditch model 30, 2 stages", 'D', 30, 2, 0, 32, 6, 61, 22, 630},
    };
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The letter picks the module type at run time, since the template argument must be known
        // when compiling; any letter but T and 2 is taken as a ditch.
        if (c.module == 'T')
            CheckSizes<ACTSLDGE>(c);
        else if (c.module == '2')
            CheckSizes<ACTSLDGE2>(c);
        else
            CheckSizes<OXIDITCH>(c);
    }
}

TEST(AerationPackingTest, TheIwaTankPutsItsCountsAndFlowsWhereTheLaneReadsThem)
{
    Packed<ACTSLDGE> p;
    auto& tank = p.Add(20, 3, 2);
    // A stored value and the wish to compute it are both set, so the -1 expected below shows that
    // the flag wins over the 9.
    tank.SaturationDO = 9;
    tank.CalculateSaturationDO = FlagTrue;
    // Index 77 is parameter 78, the last of the block: 7 leading values, 12 by stage and 4 by
    // recycle come before it, which gives place 101.
    tank.KineticParameters[77] = 0.25f;
    ASSERT_EQ(p.Register(), 0);
    EXPECT_EQ(p.Parameter(1, 6), 2) << "the recycle count";
    EXPECT_EQ(p.Parameter(1, 7), -1) << "the saturation DO computed";
    EXPECT_EQ(p.Parameter(1, 8 + 12), 3) << "recycle 1 from stage 3";
    // The recycles are packed as two lists, not in pairs: the stages left are at 20 and 21, the
    // stages entered from 22.
    EXPECT_EQ(p.Parameter(1, 8 + 14), 1) << "recycle 1 to stage 1";
    EXPECT_FLOAT_EQ(p.Parameter(1, 101), 0.25) << "kinetic parameter 78 last";
    p.Pack(0);
    EXPECT_EQ(p.Operation(1, 7), 7) << "CMetal";
    EXPECT_EQ(p.Operation(1, 8), 0.5) << "QMetal";
    EXPECT_EQ(p.Operation(1, 9), 2) << "the dosing stage";
    // The flows follow nine leading values and eight lists of three stages, so they stand at 34
    // and 35.
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ(p.Operation(1, 33 + k), 100.0 * k) << "recycle flow " << k;

    tank.CalculateSaturationDO = FlagFalse;
    // RegisterProcesses adds to what the arrays hold, so they are emptied for a second run. The
    // assignment keeps the same object, and the pass still refers to it.
    p.arrays = EngineArrays{};
    ASSERT_EQ(p.Register(), 0);
    EXPECT_EQ(p.Parameter(1, 7), 9);
}

// Two units of different generations share the arrays, so process 2 is read through its own slice
// starts while the positions within each slice differ.
TEST(AerationPackingTest, TheOwnAndThirdGenerationLayouts)
{
    Packed<ACTSLDGE> p;
    auto& own = p.Add(5, 2, 1);
    own.NitrificationRate = 3;
    own.PercPInBiomass = 2.5f;
    own.Stages[0].DOSetPoint = 1.5f;
    own.Stages[1].MaximumKLaOfStage = 8;
    own.StageState.At(2, StartSlot).XPO4 = 4;
    own.StageState.At(1, StartSlot).O2 = 2;
    auto& third = p.Add(3, 2, 1);
    third.Gain = 0.4f;
    third.IntegralTime = 6;
    third.Stages[0].Controller = 2;
    third.Stages[0].DOon = 1;
    third.Stages[0].DOoff = 3;
    third.Stages[1].Controller = 1;
    third.Stages[1].KLA1 = 5;
    third.Temperature[StartSlot] = 13;
    third.StageState.At(1, StartSlot).Comp[1] = 77;  // particulate BOD travels eleventh
    ASSERT_EQ(p.Register(), 0);
    // Own model 5: the nitrification rate at 6, the recycle count at 8, P in biomass then 0 last.
    EXPECT_EQ(p.Parameter(1, 6), 3);
    EXPECT_EQ(p.Parameter(1, 8), 1);
    // Eight leading values, eight by stage and two by recycle make 18, so the phosphorus value is
    // the nineteenth and the zero the twentieth.
    EXPECT_FLOAT_EQ(p.Parameter(1, 4 * 2 + 2 + 9), 2.5);
    EXPECT_EQ(p.Parameter(1, 4 * 2 + 2 + 10), 0);
    EXPECT_EQ(p.State(1, 4), 2) << "no temperature: DO is the fourth value";
    EXPECT_EQ(p.State(1, 12 + 11), 4) << "XPO4 of stage 2 before its DO integral";
    // The third generation: 6 unused, the unit's gain and integral time at 9 and 10.
    EXPECT_EQ(p.Parameter(2, 6), 0);
    EXPECT_FLOAT_EQ(p.Parameter(2, 9), 0.4);
    EXPECT_EQ(p.Parameter(2, 10), 6);
    // Ten leading values, eight by stage, two by recycle and four for the gains and integral times
    // make 24, so the control laws start at 25.
    EXPECT_EQ(p.Parameter(2, 10 + 4 * 2 + 2 + 2 * 2 + 1), 2) << "stage 1's law after the gains and integral times";
    EXPECT_EQ(p.State(2, 1), 13);
    // Place 1 holds the temperature, so the eleventh value of stage 1 is at 12.
    EXPECT_EQ(p.State(2, 1 + 11), 77);
    p.Pack(0);
    EXPECT_EQ(p.Operation(1, 5), 1.5) << "DO set points after the four wastage values";
    // Each list has one value per stage: with two stages the set points are at 5 and 6, the
    // highest KLa at 7 and 8, and the recycle flow at 11 after a third list.
    EXPECT_EQ(p.Operation(1, 4 + 2 * 2 + 2), 8) << "the highest KLa of stage 2";
    EXPECT_EQ(p.Operation(1, 4 + 3 * 2 + 1), 100) << "the recycle flow";
    // What a place means depends on the stage's control law: the same list takes DOon for stage 1
    // under law 2 and a zero for stage 2 under law 1.
    EXPECT_EQ(p.Operation(2, 5), 1) << "law 2's first value DOon";
    EXPECT_EQ(p.Operation(2, 6), 0) << "law 1 has no first value";
    EXPECT_EQ(p.Operation(2, 4 + 3 * 2 + 2), 5) << "KLA1 of stage 2";
    // The seventh list starts at 4 + 6 * 2 + 1 = 17, twelve places after the first value of the
    // same stage.
    EXPECT_EQ(p.Operation(2, 4 + 6 * 2 + 1), 3) << "law 2's second value DOoff";
}

TEST(AerationPackingTest, TheDitchLayouts)
{
    Packed<OXIDITCH> p;
    auto& d20 = p.Add(20, 2);
    d20.RecirculationFlow = 5000;
    d20.Stages[0].Controller = 6;
    d20.Stages[0].MaximumKLaOfStage = 9;
    d20.Stages[0].KLA1 = 6;
    d20.Stages[1].Controller = 3;
    d20.Stages[1].Gain = 1.3f;
    d20.Stages[1].IntegralTime = 0.5f;
    // The deleted unit stands between the other two, so the third unit has to become process 2.
    auto& deleted = p.Add(10, 2);
    deleted.Deleted = FlagTrue;
    auto& d3 = p.Add(3, 2);
    d3.RecirculationFlow = 700;
    ASSERT_EQ(p.Register(), 0);
    EXPECT_EQ(p.arrays.processCount, 2) << "the deleted ditch takes no process record";
    EXPECT_EQ(p.Parameter(1, 6), 5000) << "the recirculation flow where a tank has its recycles";
    // The model 3 slice has two more leading values, so the same flow moves from place 6 to place
    // 8.
    EXPECT_EQ(p.Parameter(2, 8), 700);
    p.Pack(0);
    // The first slice takes 9 + 8 * 2 = 25 values, which puts the second one's start at 26.
    EXPECT_EQ(p.Record(2).field(process_field::Operation), 1 + 25) << "the second slice right after the first";
    EXPECT_EQ(p.Operation(1, 9), 2) << "the dosing stage of the row";
    EXPECT_EQ(p.Operation(1, 10), 6);
    EXPECT_EQ(p.Operation(1, 11), 3) << "the controllers of the two stages";
    // Places 12 and 13 belong to one list, yet stage 1 sends its highest KLa there and stage 2 its
    // gain, because their laws differ. The same holds for 14 and 15.
    EXPECT_EQ(p.Operation(1, 12), 9) << "law 6: the highest KLa";
    EXPECT_FLOAT_EQ(p.Operation(1, 13), 1.3) << "law 3: the stage's gain";
    EXPECT_EQ(p.Operation(1, 14), 6) << "law 6: KLA1";
    EXPECT_FLOAT_EQ(p.Operation(1, 15), 0.5) << "law 3: the integral time";
}

TEST(AerationPackingTest, TheIndustrialTankSendsThreeComponentsTwice)
{
    Packed<ACTSLDGE> p;
    auto& tank = p.Add(41, 1);
    // Each component is given its own number as its value, so a state read back tells which
    // component was sent.
    for (std::size_t c = 0; c < 39; ++c)
        tank.StageState.At(1, StartSlot).Comp[c] = static_cast<float>(c + 1);
    tank.Operation.rows[0].DoseType = 2;
    tank.Operation.rows[0].Dose = 40;
    ASSERT_EQ(p.Register(), 0);
    // Components 32 to 34 are sent first at 22 to 24, which pushes component 22 to place 25, and
    // once more at 35 to 37. The extra 1 in the index skips the temperature.
    for (int k : {22, 23, 24})
        EXPECT_EQ(p.State(1, 1 + k), 32 + k - 22);
    EXPECT_EQ(p.State(1, 1 + 25), 22);
    for (int k : {35, 36, 37})
        EXPECT_EQ(p.State(1, 1 + k), 32 + k - 35);
    p.Pack(0);
    EXPECT_EQ(p.Operation(1, 7), 2) << "the dosing stage first";
    EXPECT_EQ(p.Operation(1, 8), 2) << "the dose type";
    EXPECT_EQ(p.Operation(1, 9), 40);
    EXPECT_EQ(p.Operation(1, 11), 7) << "CMetal last";
}

TEST(AerationPackingTest, TheTwoFeedTankRegistersUnderItsOwnTypeWithBothFeeds)
{
    Packed<ACTSLDGE2> p;
    p.Add(9, 2);
    p.Add(11, 1);  // not a two-feed model
    // Registration reports the unit whose model the two-feed module does not take, but the unit
    // registered before it stays in the table, as the checks below show.
    EXPECT_EQ(p.Register(), 32096);
    ASSERT_GE(p.arrays.processCount, 1);
    EXPECT_EQ(p.Record(1).field(process_field::ModelCode), 4509) << "the lane with two feeds";
    ASSERT_FALSE(p.arrays.processMap.empty());
    EXPECT_EQ(p.arrays.processMap.front().typeCode, 4500);
    // Add gave unit 1 the links 11, 12, 13 and Register uses them as stream numbers, so the second
    // and third inlets read 12 and 13.
    EXPECT_EQ(p.Record(1).field(process_field::FirstInlet + 1), 12) << "the second feed on inlet 2";
    EXPECT_EQ(p.Record(1).field(process_field::FirstInlet + 2), 13) << "the returned sludge on inlet 3";
}

// The two-feed tank on model 24 (its ASM2d lane): the second feed's split after the
// first's, and the two kinetic parameters its table does not store (the metal
// precipitation's stoichiometry) packed as the model's defaults.
TEST(AerationPackingTest, TheTwoFeedTankOnModel24PacksItsWholeKineticBlock)
{
    Packed<ACTSLDGE2> p;
    auto& unit = p.Add(24, 2);
    unit.Stages[0].FractionOfFeedToStage = 0.75f;
    unit.Stages[1].FractionOfFeedToStage = 0.25f;
    ASSERT_EQ(p.Register(), 0);
    EXPECT_EQ(p.Record(1).field(process_field::ModelCode), 4524);
    // The number of parameters before the kinetic block: 7 leading values, five lists of two
    // stages and one more value, 18 in all. Kinetic parameter 79 is then at 97, the full slice
    // length.
    const int N = 2, kinetics = 7 + 5 * N + 1;  // no recycles
    EXPECT_FLOAT_EQ(p.Parameter(1, 8 + N), 0.75) << "feed 1's split";
    // One set of stage fractions is stored and read back from both splits, so each feed is shared
    // over the stages alike.
    EXPECT_FLOAT_EQ(p.Parameter(1, 8 + 2 * N), 0.75) << "feed 2's split follows it";
    EXPECT_FLOAT_EQ(p.Parameter(1, 8 + 2 * N + 1), 0.25);
    EXPECT_FLOAT_EQ(p.Parameter(1, kinetics + 78), 3.45f);
    EXPECT_FLOAT_EQ(p.Parameter(1, kinetics + 79), 4.87f);
}

TEST(AerationPackingTest, UnpackingTakesStatesOutputsAndTheTanksRecycles)
{
    Packed<ACTSLDGE> p;
    p.Add(10, 2, 1);
    // A deleted unit between two live ones must take no part of the slices, or the third unit
    // would read the wrong values.
    auto& deleted = p.Add(10, 2, 1);
    deleted.Deleted = FlagTrue;
    p.Add(11, 2, 2);
    ASSERT_EQ(p.Register(), 0);
    p.Pack(0);
    const int states = p.arrays.states.count, outputs = p.arrays.outputs.count;
    EXPECT_EQ(outputs, 6 + 12) << "the benchmark tank's six output blocks";
    // Every state is set to its own place in the array. Each tank has 2 + 14 * 2 = 30 states, so
    // the third unit's temperature must come back as 31.
    for (int i = 0; i < states; ++i)
        p.arrays.states.values[static_cast<std::size_t>(i)] = i + 1;
    // Outputs are numbered from 1001 to tell them from states. The first tank has three per stage,
    // so its stage 2 starts at 1004.
    for (int i = 0; i < outputs; ++i)
        p.arrays.outputs.values[static_cast<std::size_t>(i)] = 1000 + i + 1;
    // The engine's copy of the third unit's second recycle.
    const int q = p.Record(2).field(process_field::Parameters) - 1 + 7 + 4 * 2;
    // Stage numbers come back as whole numbers with halves going to the even one, so 1.5 gives 2.
    p.arrays.parameters.values[static_cast<std::size_t>(q + 2 - 1)] = 1.5;  // from stage, ties to even
    // The recycle flows lie after 6 leading values and eight lists of two stages, so this is the
    // second flow.
    p.arrays.operation
        .values[static_cast<std::size_t>(p.Record(2).field(process_field::Operation) - 1 + 6 + 16 + 2 - 1)] = 55;
    // Unpacking starts at the counts and moves them on, so afterwards they must be back at the
    // full lengths.
    p.arrays.states.count = p.arrays.outputs.count = 0;
    ASSERT_EQ(p.module.UnpackResults(p.pass), 0);
    EXPECT_EQ(p.arrays.states.count, states);
    EXPECT_EQ(p.arrays.outputs.count, outputs);
    const auto& first = p.module.Units().At(1);
    EXPECT_EQ(first.Temperature[EndSlot], 1);
    EXPECT_EQ(first.StageState.At(1, EndSlot).Comp[0], 2);
    // The wastage integral is the last of the first tank's 30 states.
    EXPECT_EQ(first.IntegralWastageError[EndSlot], 30);
    EXPECT_EQ(first.StageState.At(2, EndSlot).OxygenDemand, 1004);
    EXPECT_EQ(p.module.Units().At(2).Temperature[EndSlot], 0) << "the deleted tank is untouched";
    const auto& third = p.module.Units().At(3);
    EXPECT_EQ(third.Temperature[EndSlot], 31);
    // The first tank's six outputs come before the twelve of this one, six for each stage, so its
    // last is 1006 + 12.
    EXPECT_EQ(third.StageState.At(2, EndSlot).AuxiliaryOutputs[3], 1006 + 12) << "the last of twelve outputs";
    EXPECT_EQ(third.MLSSRecycles[1].FromStage, 2);
    EXPECT_EQ(third.MLSSRecycles[1].StageFlow, 55);
}

// The cases give the factors: one blower running 1.0, two 1.5, none 0, with upper and lower case
// counted alike. When the program is not a server the factor is 1 even with all blowers stopped.
TEST(AerationPackingTest, AsAnAutomationServerTheFirstTanksBlowersScaleTheHighestKLa)
{
    ProgramState state;
    UnitServices services = StandInServices();
    services.state = &state;
    const struct {
        bool server;
        std::array<const char*, 3> blowers;
        double factor;
    } cases[] = {
        {true, {"RUNNING", "", "FAULT"}, 1.0},
        {true, {"running", "RUNNING", ""}, 1.5},
        {true, {"STOPPED", "STOPPED", "STOPPED"}, 0.0},
        {false, {"STOPPED", "STOPPED", "STOPPED"}, 1.0},
    };
    for (const auto& c : cases) {
        // The services hold a pointer to state, so changing it here reaches both modules built
        // below.
        state.automationServer = c.server;
        Packed<ACTSLDGE> tanks(services);
        auto& first = tanks.Add(10, 1);
        first.Stages[0].Controller = 1;
        first.Stages[0].MaximumKLaOfStage = 8;
        for (std::size_t b = 0; b < 3; ++b)
            first.BlowerStatus[b] = c.blowers[b];
        ASSERT_EQ(tanks.Register(), 0);
        tanks.Pack(0);
        // With one stage each list is a single value, and under law 1 the highest KLa is at both 8
        // and 10. From 8, the factors give 8, 12, 0 and 8.
        EXPECT_EQ(tanks.Operation(1, 8), 8 * c.factor) << c.blowers[0] << " " << c.blowers[2];
        EXPECT_EQ(tanks.Operation(1, 10), 8 * c.factor);

        Packed<ACTSLDGE2> twoFeed(services);
        auto& other = twoFeed.Add(10, 1);
        other.Stages[0].Controller = 1;
        other.Stages[0].MaximumKLaOfStage = 8;
        // The same blower states as the tank above, so the different result comes from the module
        // alone.
        other.BlowerStatus = first.BlowerStatus;
        ASSERT_EQ(twoFeed.Register(), 0);
        twoFeed.Pack(0);
        EXPECT_EQ(twoFeed.Operation(1, 8), 8) << "the two-feed tank never applies the factor";
    }
}

}  // namespace
}  // namespace velda::frontend
