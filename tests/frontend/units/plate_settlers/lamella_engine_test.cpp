// The lamella settler in the engine arrays: the plate-enlarged area of model 1,
// the slices of models 1 to 5, its pre-run check, its results lines and the
// values it answers by number and name.

#include "shell/program_state.h"
#include "units/plate_settlers/lamella.h"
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

// A unit of two stages with plates; stage k holds 1000 k + j in value j and 20 + k as its temperature.
LamellaRecord KnownSettler(std::int16_t model = 1, UnitId id = 7)
{
    LamellaRecord u;
    u.ID = id;
    u.Name = "Lamella A";
    u.Model = model;
    u.NumberOfStages = 2;
    u.Volume = 1200;
    u.Area = 10;
    u.Length = 2.13f;
    u.PlateArea = 1;
    u.PlateLength = 1;
    u.PlateSubmergence = 1;
    u.PlateSpacing = 0.05f;
    u.PlateAngle = 60;
    u.LinkIDs = {21, 22, 23};
    LamellaOperationRow first;
    first.SludgePercTS = 4;
    u.operation.ResetTo(first);
    LamellaOperationRow later;
    // The second row takes over at exactly 10 h, with 6 % instead of 4 %. The packing test reads
    // on both sides of that hour to see which row is in force.
    later.TimeIndex = 1;
    later.Hours = 10;
    later.SludgePercTS = 6;
    u.operation.rows.push_back(later);
    // These three values differ from what the other calibration fields hold, so a swapped
    // parameter shows up. K, h, the two remaining settleable shares and the sludge gravity are
    // left unset, and the packing test expects their defaults.
    u.sewage.SettlFractParticBOD = 0.61f;
    u.sewage.SettlFractXON = 0.72f;
    u.process.ScouringParameter = 0.1f;
    for (int k = 1; k <= 2; ++k) {
        PrimaryStageState& s = u.stages.At(k, StartSlot);
        // The stage number sits in the thousands and the value number below it, so a state read
        // from the arrays tells where it came from: 2001 is value 1 of stage 2. Whole numbers this
        // small are exact in single precision, which lets the tests compare them exactly.
        for (int j = 1; j <= 112; ++j)
            s.V(j) = static_cast<float>(1000 * k + j);
        s.Temperature = static_cast<float>(20 + k);
    }
    return u;
}

// Pins the plate count as well as the geometry. For 2.13 m at 60 degrees, 21 plates of area 1 and
// length 1 each add tan 60, so 10 + 21 * 1.7320508 = 46.37307. The count is cut down to a whole
// number: rounding the 2.0 m case up to 20 plates would give 44.64 instead of 42.91.
TEST(LamellaAreaTest, Model1AreaCountsTheWholePlatesThatFitTheStack)
{
    struct Case {
        float length;
        float angle;
        float plateLength;
        float area;
    };
    const Case cases[] = {
        {2.13f, 60, 1, 46.37307f},            // 21 plates (21.3) of tan 60 each
        {2.0f, 60, 1, 10 + 19 * 1.7320508f},  // 19.9999997 in single-precision inputs: 19 plates
        {2.13f, 90, 1, 10},                   // upright plates add nothing
        {2.13f, 60, 2, 10 + 21 * 1.7320508f / 2},
        {0.04f, 60, 1, 10},  // no whole plate fits
    };
    for (const Case& c : cases) {
        LamellaRecord u = KnownSettler();
        u.Length = c.length;
        u.PlateAngle = c.angle;
        u.PlateLength = c.plateLength;
        // One plate more or less moves the area by at least 0.86 in the cases with plates, so this
        // tolerance absorbs single-precision rounding but no miscount.
        EXPECT_NEAR(LamellaEffectiveArea(u), c.area, 2e-5) << c.length << " m at " << c.angle << " degrees";
    }
}

// Holds one set of engine arrays in which the ambient unit already owns process 1, parameter 1 and
// state 1. The module's own slices therefore start at element 2, and a module that ignored what
// was packed before it would fail on the offsets.
class LamellaEngineTest : public ::testing::Test {
protected:
    LamellaEngineTest() : pass(arrays)
    {
        // The ambient unit is process 1, with a parameter and a state of its own.
        arrays.processCount = 1;
        arrays.processTable.resize(1);
        arrays.parameters.Append(std::vector<double>{1.0});
        arrays.states.Append(std::vector<double>{1.0});
        // Streams are link numbers plus 100, so links 21, 22 and 23 appear as 121, 122 and 123 and
        // an untranslated link cannot pass for a stream.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    void Add(LamellaRecord unit) { module.Units().Append(std::move(unit)); }
    // Rewinds the counts to just after the ambient unit but leaves the vectors at their full size.
    // Values of an earlier registration stay in place, which is what the rebuild check at the end
    // of the packing test depends on.
    void Restart()
    {
        arrays.processCount = 1;
        arrays.parameters.count = 1;
        arrays.states.count = 1;
        arrays.operation.count = 0;
    }
    // Repeats what happens before each engine interval: processes are counted again from the
    // ambient unit and the operation values are packed from the first element. Call it after
    // RegisterProcesses, which makes the process rows. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void PackAt(double hours)
    {
        arrays.processCount = 1;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(module.PackOperation(pass), 0);
    }
    // Elements count from 1, as in the engine. The bounds check is against the vector's size, not
    // its count, so after Restart an old value can still be read.
    double Parameter(int e) const { return arrays.parameters.values.at(static_cast<std::size_t>(e - 1)); }
    double State(int e) const { return arrays.states.values.at(static_cast<std::size_t>(e - 1)); }
    double Operation(int e) const { return arrays.operation.values.at(static_cast<std::size_t>(e - 1)); }

    // Declared ahead of pass because members are constructed in declaration order and pass is
    // built on these arrays.
    EngineArrays arrays;
    EnginePass pass;
    Lamella module{testing::StandInServices()};
};

// Follows two live units with a deleted one between them through registration, operation packing,
// unpacking and a rebuild. The later steps use the arrays and end values left by the earlier ones,
// so their order matters.
TEST_F(LamellaEngineTest, TwoUnitsPackTheirSlicesInArrayOrderAndADeletedOneNothing)
{
    LamellaRecord first = KnownSettler(1, 7);
    first.NumberOfStages = 3;
    Add(first);
    Add(KnownSettler(2, 8));
    // The deleted unit keeps its place in the unit array, so unit 9 is still At(3) below although
    // it becomes process 3, right behind unit 7.
    module.MarkDeleted(8, FlagTrue);
    Add(KnownSettler(4, 9));
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 3);
    // Three stages of 12 values for model 1 and two stages of 93 for model 4; the ambient unit's
    // single state is taken off the count.
    EXPECT_EQ(arrays.states.count - 1, 36 + 186);
    EXPECT_EQ(arrays.parameters.count - 1, 22);
    // Inlet, effluent and sludge streams; parameters and states from element 2; no outputs; code 201.
    EXPECT_EQ(arrays.processTable[1].fields, (std::array<std::int32_t, 11>{121, 0, 0, 122, 123, 0, 2, 0, 2, 0, 201}));
    // The second slices begin where the first end: parameters at 2 + 11 = 13, states at 2 + 36 =
    // 38.
    EXPECT_EQ(arrays.processTable[2].fields, (std::array<std::int32_t, 11>{121, 0, 0, 122, 123, 0, 13, 0, 38, 0, 204}));
    EXPECT_EQ(arrays.processMap.back().unitId, 9);
    EXPECT_EQ(arrays.processMap.back().typeCode, 250);

    // N, area (plate-enlarged for model 1), volume, K, h, scouring, settleable shares, sludge gravity.
    const double model1[] = {3, 46.37307, 1200, 7.2f, 1.3f, 0.1f, 0.61f, 0.75f, 0.75f, 0, 1.05f};
    const double model4[] = {2, 10, 1200, 7.2f, 1.3f, 0.1f, 0.61f, 0.75f, 0.75f, 0.72f, 1.05f};
    for (int i = 0; i < 11; ++i) {
        // The area comes out of a tangent and is written here as a rounded decimal, so model 1
        // needs a tolerance. Model 4's values are plain single-precision numbers widened to double
        // and must match exactly.
        EXPECT_NEAR(Parameter(2 + i), model1[i], 1e-5) << "model 1 parameter " << i + 1;
        EXPECT_DOUBLE_EQ(Parameter(13 + i), model4[i]) << "model 4 parameter " << i + 1;
    }
    // Model 1's block is SolBOD, SettlPartBOD, ... the temperature 12th; model 4's Values 1 to 92 and the temperature.
    EXPECT_DOUBLE_EQ(State(2 + 11), 21);
    // Unit 9's first stage fills elements 38 to 130, its 92 values followed by the temperature, so
    // value 1 of stage 2 stands at 38 + 93 = 131.
    EXPECT_DOUBLE_EQ(State(38), 1001);
    EXPECT_DOUBLE_EQ(State(38 + 91), 1092);
    EXPECT_DOUBLE_EQ(State(38 + 92), 21);
    EXPECT_DOUBLE_EQ(State(38 + 93), 2001);

    // The sludge's solids of the row in force, as a fraction.
    const struct {
        double hours;
        double fraction;
    } times[] = {{0, 0.04}, {9.99, 0.04}, {10, 0.06}, {50, 0.06}};
    for (const auto& t : times) {
        PackAt(t.hours);
        ASSERT_EQ(arrays.operation.count, 2);
        EXPECT_EQ(arrays.processTable[2].field(process_field::Operation), 2);
        EXPECT_DOUBLE_EQ(Operation(1), t.fraction) << "at " << t.hours << " h";
        EXPECT_DOUBLE_EQ(Operation(2), t.fraction) << "at " << t.hours << " h";
    }

    // Unpacking changes only the end set.
    for (std::size_t e = 1; e < arrays.states.values.size(); ++e)
        arrays.states.values[e] = static_cast<double>(e) + 0.5;
    // Unpacking walks the states from the current count, so it is set back to the ambient unit's
    // one state first. It then advances by the module's 222.
    arrays.states.count = 1;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    EXPECT_EQ(arrays.states.count, 1 + 222);
    // Vector index e is element e + 1 and was given e + 0.5. Unit 7 starts at element 2 and reads
    // 1.5; unit 9 starts at element 38 and reads 37.5.
    EXPECT_FLOAT_EQ(module.Units().At(1).stages.At(1, EndSlot).SolBOD, 1.5f);
    EXPECT_FLOAT_EQ(module.Units().At(3).stages.At(1, EndSlot).V(1), 37.5f);
    EXPECT_FLOAT_EQ(module.Units().At(3).stages.At(1, StartSlot).V(1), 1001);

    // A rebuild during the run (elapsed time above 0) writes in place and appends nothing.
    Restart();
    // With the end set selected, the rebuild must pack the 37.5 just unpacked and not the 1001
    // that the start set still holds.
    pass.stateSet = EndSlot;
    pass.simulatedHours = 5;
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.states.values.size(), 1u + 222u);
    EXPECT_EQ(arrays.parameters.values.size(), 1u + 22u);
    EXPECT_DOUBLE_EQ(State(38), 37.5);
}

TEST_F(LamellaEngineTest, EveryModelPacksItsBlockAndOnlyModel1SeesThePlates)
{
    struct Case {
        std::int16_t model;
        int block;
    };
    // Block is the number of states per stage, temperature included; the units have two stages,
    // hence the factor 2 below.
    for (const Case c : {Case{1, 12}, Case{2, 19}, Case{3, 73}, Case{4, 93}, Case{5, 113}}) {
        SCOPED_TRACE(c.model);
        module.ClearUnits();
        Add(KnownSettler(c.model));
        Restart();
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        EXPECT_EQ(arrays.states.count - 1, 2 * c.block);
        EXPECT_EQ(arrays.parameters.count - 1, 11);
        EXPECT_EQ(arrays.processTable[1].field(process_field::ModelCode), 200 + c.model);
        // Parameters start at element 2, so element 3 is the unit's second parameter, the area,
        // and element 11 its tenth. Every unit here has the same plates and the same XON share of
        // 0.72, yet model 1 alone gets the enlarged area and it alone gets 0 for the share.
        EXPECT_NEAR(Parameter(3), c.model == 1 ? 46.37307 : 10.0, 1e-5) << "the area";
        EXPECT_DOUBLE_EQ(Parameter(11), c.model == 1 ? 0.0 : static_cast<double>(0.72f)) << "the XON share";
    }
    // Model 2's slice order: SolBOD, SolCOD, SettlPartBOD, ...
    module.ClearUnits();
    LamellaRecord named = KnownSettler(2);
    named.stages.At(1, StartSlot).SolCOD = 33;
    named.stages.At(1, StartSlot).SolOrganicN = 44;
    Add(named);
    Restart();
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_DOUBLE_EQ(State(3), 33);
    // Element 2 is the first value of the slice, so this is the 18th of 19, the last before the
    // temperature.
    EXPECT_DOUBLE_EQ(State(2 + 17), 44);
    // A model outside 1 to 5 stops registration and unpacking.
    module.Units().At(1).Model = 6;
    Restart();
    EXPECT_EQ(module.RegisterProcesses(pass), 32053);
    EXPECT_EQ(module.UnpackResults(pass), 32053);
}

// Some cases carry two faults to fix the order of the checks: a zero plate angle is reported
// before a missing sludge link, and a zero area before a zero volume.
TEST_F(LamellaEngineTest, ConnectionCheckNamesThePlatesBeforeTheAreaVolumeAndStreams)
{
    struct Case {
        float plateAngle;
        float plateLength;
        float area;
        float volume;
        LinkId sludge;
        MessageNumber code;
        const char* field;  // after the unit's name; "" for a stream, which the flowsheet places
    };
    const Case cases[] = {
        {60, 1, 10, 1200, 23, 0, ""},
        {0, 1, 10, 1200, 0, 12446, "field 'Plate angle' is 0."},
        {60, 0, 10, 1200, 23, 12446, "field 'Plate length' is 0."},
        {60, 1, 0, 0, 23, 12438, "field 'Surface area' is 0 m2."},
        {60, 1, 10, -1, 23, 12439, "field 'Volume' is -1 m³."},
        {60, 1, 10, 1200, 0, 12440, ""},
    };
    for (const Case& c : cases) {
        module.ClearUnits();
        // Model 2 does not use the plates for its area, but a zero plate angle or length is still
        // reported for it.
        LamellaRecord u = KnownSettler(2);
        u.PlateAngle = c.plateAngle;
        u.PlateLength = c.plateLength;
        u.Area = c.area;
        u.Volume = c.volume;
        u.LinkIDs[lamella_link::Sludge] = c.sludge;
        Add(u);
        EXPECT_EQ(module.CheckConnections(), c.code) << "case with code " << c.code;
        const std::string field = c.field;
        EXPECT_EQ(module.CheckFindingPlace(c.code),
                  field.empty() ? std::string() : "Lamella settler 'Lamella A', " + field);
    }
    // The last unit at fault decides; a deleted one is passed over.
    module.ClearUnits();
    LamellaRecord bad = KnownSettler(1, 1);
    bad.Volume = 0;
    Add(bad);
    // A sound unit after the faulty one must not clear the code already found. The deleted unit's
    // zero area would give 12438 if it were looked at.
    Add(KnownSettler(1, 2));
    LamellaRecord deleted = KnownSettler(1, 3);
    deleted.Area = 0;
    Add(deleted);
    module.MarkDeleted(3, FlagTrue);
    EXPECT_EQ(module.CheckConnections(), 12439);
}

TEST_F(LamellaEngineTest, QuantitiesByNumberAndNamedValuesFollowTheModel)
{
    Add(KnownSettler(1));
    // Named values and numbered quantities are read from the end set, so the figures go there; the
    // start set keeps KnownSettler's numbers.
    PrimaryStageState& s = module.Units().At(1).stages.At(2, EndSlot);
    s.SolBOD = 10;
    s.SolCOD = 20;
    s.SettlPartBOD = 30;
    s.NonsettlPartBOD = 40;
    s.SettlXCOD = 7;
    s.NonSettlXCOD = 3;
    s.SettlVS = 100;
    s.NonsettlVS = 50;
    s.SettlNVS = 25;
    s.NonsettlNVS = 5;
    s.SolNH3 = 3;
    s.SolNO3 = 9;
    s.SolOrganicN = 2;
    s.SettlXON = 1.5f;
    s.NonsettlXON = 0.5f;
    // 100 + 50 + 25 + 5. The COD below is 10 + 20 + 30 + 40 + 7 + 3 = 110, and its dissolved part
    // 10 + 20 = 30.
    EXPECT_EQ(module.GetNamedValue(7, 2, "SS"), "180") << "the four solids";
    EXPECT_EQ(module.GetNamedValue(7, 2, "COD"), "110") << "the particulate inert COD included";
    EXPECT_EQ(module.GetNamedValue(7, 2, "DISSOLVED_COD"), "30");
    EXPECT_EQ(module.GetNamedValue(7, 2, "NITRATE"), "9");
    // 3 + 2 + 1.5 + 0.5 = 7; counting the nitrate would give 16.
    EXPECT_EQ(std::get<std::string>(module.GetParameter(7, 2, 9)), "7") << "Kjeldahl nitrogen holds no nitrate";
    // Names are matched with their case, so "ss" is unknown although "SS" is answered. An unknown
    // name gives "-999", while an unknown number or stage gives an empty text.
    for (const char* name : {"ss", "VSS", "DO", "Ammonia", "BIOMASS", "MLSS"})
        EXPECT_EQ(module.GetNamedValue(7, 2, name), "-999") << name;
    EXPECT_EQ(std::get<std::string>(module.GetParameter(7, 2, 10)), "");
    EXPECT_EQ(std::get<std::string>(module.GetParameter(7, 11, 1)), "") << "no stage 11";

    // Models 3 to 5 sum their values; the Kjeldahl nitrogen leaves value 9, the nitrate, out.
    module.Units().At(1).Model = 4;
    for (int j = 1; j <= 112; ++j)
        s.V(j) = static_cast<float>(j);
    // Value j holds j, so each expected sum spells out the value numbers it is made of: here 6 + 7
    // + 47 + 48 = 108.
    EXPECT_EQ(module.GetNamedValue(7, 2, "SS"), std::to_string(6 + 7 + 47 + 48));
    EXPECT_EQ(module.GetNamedValue(7, 2, "COD"), std::to_string(1 + 2 + 3 + 4 + 5 + 45 + 46));
    EXPECT_EQ(module.GetNamedValue(7, 2, "NITRATE"), "9");
    EXPECT_EQ(std::get<std::string>(module.GetParameter(7, 2, 9)), std::to_string(8 + 10 + 49 + 39 + 40 + 70));
    module.Units().At(1).Model = 6;
    EXPECT_EQ(module.GetNamedValue(7, 2, "SS"), "-999") << "a model outside the list";
}

TEST_F(LamellaEngineTest, SettersChangeDesignAndCalibrationAndReachTheMaster)
{
    bool us = true;
    UnitServices hooks = testing::StandInServices();
    hooks.usUnits = &us;
    // Unit 8 follows unit 7; the id 0 stands for no master.
    hooks.masterOf = [](ProcessTypeCode type, UnitId unit) { return type == 250 && unit == 8 ? UnitId{7} : UnitId{0}; };
    Lamella linked(hooks);
    linked.Units().Append(KnownSettler(1, 7));
    LamellaRecord follower = KnownSettler(1, 8);
    follower.sewage.SettlingK = 5;
    linked.Units().Append(follower);

    // The arguments are unit, stage, number and value. With US units on, input is converted before
    // it is stored in metric: 1000 gallons become 3.785 m3. The angle further down is stored as
    // given.
    linked.SetParameter(7, 1, 2, 1000);
    EXPECT_NEAR(linked.Units().At(1).Volume, 3.785411, 1e-5) << "US gallons";
    linked.SetParameter(7, 1, 1, 100);
    EXPECT_NEAR(linked.Units().At(1).Area, 9.290304, 1e-5) << "square feet";
    linked.SetParameter(7, 1, 4, 10);
    EXPECT_NEAR(linked.Units().At(1).PlateSubmergence, 3.048, 1e-5) << "feet";
    linked.SetParameter(7, 1, 5, 55);
    EXPECT_FLOAT_EQ(linked.Units().At(1).PlateAngle, 55);
    const LamellaRecord before = linked.Units().At(1);
    linked.SetParameter(7, 1, 6, 1);
    EXPECT_FLOAT_EQ(linked.Units().At(1).PlateLength, before.PlateLength) << "number 6 changes nothing";
    EXPECT_EQ(linked.Units().At(1).CalibSwgDefault, FlagTrue) << "the design changes no calibration";

    std::string text = "6.5";
    // The text setter has its own numbering: number 5 is the settling K here, but the plate angle
    // in SetParameter above.
    linked.SetParameterText(8, 1, 5, text, false);
    EXPECT_FLOAT_EQ(linked.Units().At(2).sewage.SettlingK, 6.5f);
    EXPECT_FLOAT_EQ(linked.Units().At(1).sewage.SettlingK, 6.5f) << "the follower's value reaches its master";
    EXPECT_EQ(linked.Units().At(2).CalibSwgDefault, FlagFalse);
    EXPECT_EQ(linked.Units().At(2).CalibUnitDefault, FlagFalse);

    // Registration gives a follower its master's calibration.
    linked.Units().At(1).sewage.SettlingK = 6.0f;
    ASSERT_EQ(linked.RegisterProcesses(pass), 0);
    EXPECT_FLOAT_EQ(linked.Units().At(2).sewage.SettlingK, 6.0f);
    // Element 16: one ambient parameter, the 11 of unit 7, then the fourth of unit 8. It shows
    // that the master's 6.0 replaced the follower's 6.5 before packing.
    EXPECT_DOUBLE_EQ(Parameter(1 + 11 + 4), 6.0) << "the follower's parameter 4";
}

TEST(LamellaResultsFilesTest, ReportingUnitsWriteOneLinePerStageOfTheirModelsValues)
{
    ProgramState state;
    state.currentWorksId = 3;
    state.currentRunId = 2;
    bool us = false;
    UnitServices services;
    services.state = &state;
    services.usUnits = &us;
    std::map<std::string, std::int16_t> opened;
    std::map<std::int16_t, std::ostringstream> files;
    UnitServices hooks = testing::StandInServices(services);
    hooks.elapsedHours = [] { return 1.5; };
    hooks.openResultsFile = [&](const std::string& name) {
        // Taken before the name is inserted, so files are numbered from 1.
        const auto number = static_cast<std::int16_t>(opened.size() + 1);
        opened[name] = number;
        // Creates the empty stream, so that the at() in resultsFile finds it. Map entries stay
        // where they are when others are added, so a stream pointer handed out earlier remains
        // valid.
        files[number];
        return number;
    };
    hooks.resultsFile = [&](std::int16_t number) -> std::ostream* { return &files.at(number); };
    Lamella module(hooks);

    for (UnitId id : {4, 5, 6, 9}) {
        LamellaRecord u = KnownSettler(2, id);
        u.Report = 1;
        // KnownSettler fills only the start set of stages 1 and 2. The end set of stage 3 stays at
        // zero apart from the values given below, as the expected line requires.
        u.NumberOfStages = 3;
        module.Units().Append(u);
    }
    module.Units().At(2).Report = 0;
    module.MarkDeleted(6, FlagTrue);
    module.Units().At(4).Model = 5;
    PrimaryStageState& s = module.Units().At(1).stages.At(3, EndSlot);
    s.SolBOD = 12;
    s.SolCOD = 3;
    s.NonsettlXON = 0.25f;
    s.Temperature = 20;

    module.OpenResultsFiles();
    // Only units 4 and 9 get a file: unit 5 does not report and unit 6 is deleted.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(ResultFileCode(250), "LAM");
    // The name is made of works 3 as 003, run 2 as 02 and unit 4 as 004, with the module's code as
    // extension.
    ASSERT_EQ(opened.count("00302004.LAM"), 1u);
    ASSERT_EQ(module.WriteResultsLine(1), 0);
    const std::string text = files.at(opened.at("00302004.LAM")).str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    // Each line holds the hours, the stage and 19 values, so 21 fields and 20 commas.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 3 * (2 + 19 - 1)) << text;
    // The leading line break shows that stage 3 starts a line of its own. The order is not that of
    // the engine slice: the 18th value here is NonsettlXON, where model 2's states hold
    // SolOrganicN.
    EXPECT_NE(text.find("\r\n1.5, 3, 12, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.25, 20\r\n"),
              std::string::npos)
        << text;

    // Model 5 writes its first 92 values and the temperature.
    const std::string five = files.at(opened.at("00302009.LAM")).str();
    EXPECT_EQ(std::count(five.begin(), five.end(), '\n'), 3) << five;
    EXPECT_EQ(std::count(five.begin(), five.end(), ','), 3 * (2 + 93 - 1)) << five;

    // The services keep a pointer to this flag, so the module built earlier sees the change at
    // once: 20 * 9 / 5 + 32 = 68.
    us = true;
    EXPECT_TRUE(module.ResultsLineText(module.Units().At(1), 3, EndSlot, 1).ends_with(", 68\r\n"))
        << "the temperature in degrees Fahrenheit";
}

}  // namespace
}  // namespace velda::frontend

#include "units/framework/built_modules.h"
#include "units/framework/unit_registry.h"

namespace velda::frontend {
namespace {

// Looks the module up by the type code 250, the same code that registration writes into the
// process map, and checks the roles it offers without running them.
TEST(LamellaRegistryTest, TheModuleAnswersItsTypeWithEveryRoleOfItsMenus)
{
    UnitModuleRegistry registry;
    RegisterBuiltModules(registry, testing::StandInServices());
    UnitModule* lamella = registry.FindByTypeCode(250);
    ASSERT_NE(lamella, nullptr);
    EXPECT_EQ(lamella->ModuleName(), "Lamella");
    for (UnitRole role :
         {UnitRole::NewUnit, UnitRole::EditStaticData, UnitRole::ShowConnections, UnitRole::EditOperation,
          UnitRole::EditInitial, UnitRole::EditCalibSwg, UnitRole::EditCalibUnit, UnitRole::EditReporting,
          UnitRole::ShowResults, UnitRole::GetParameter, UnitRole::SetParameter, UnitRole::SetParameterText,
          UnitRole::GetNamedValue, UnitRole::CostParameters, UnitRole::CheckConnections})
        EXPECT_TRUE(lamella->Offers(role)) << RoleName(role);
    EXPECT_FALSE(lamella->Offers(UnitRole::SetNamedValue)) << "no named value is set";
}

}  // namespace
}  // namespace velda::frontend
