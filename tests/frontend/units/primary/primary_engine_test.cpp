// The primary tank in the engine arrays, its pre-run check, its results lines
// and the values it answers by number and name.

#include "shell/program_state.h"
#include "units/primary/primary.h"
#include "frontend/units/framework/stand_in_services.h"
#include "works/works_results_files.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

// A model 3 tank of two stages; stage k holds 1000 k + j in value j, 20 + k as its temperature.
PRIMARYRecord KnownTank(std::int16_t model = 3)
{
    PRIMARYRecord u;
    u.ID = 7;
    u.Name = "Primary A";
    u.Model = model;
    u.NumberOfStages = 2;
    u.Volume = 1200;
    u.Area = 400;
    u.LinkIDs = {21, 22, 23};
    // Three operation rows result: 4 % from 0 h, 5 % from 10 h and 10 % from 20 h, all with a dose
    // of 12.
    PrimaryOperationRow first;
    first.SludgePercTS = 4;
    first.Dose = 12;
    u.operation.ResetTo(first);
    for (float hours : {10.0f, 20.0f}) {
        PrimaryOperationRow later = first;
        // Taken before the row is added, so the size is the new row's own index: 1, then 2.
        later.TimeIndex = static_cast<std::int16_t>(u.operation.rows.size());
        later.Hours = hours;
        later.SludgePercTS = hours / 2;
        u.operation.rows.push_back(later);
    }
    // These three values differ from each other and from the other parameters, so a parameter
    // packed in the wrong place is noticed.
    u.sewage.SettlFractParticBOD = 0.61f;
    u.sewage.SettlFractXON = 0.72f;
    u.process.ScouringParameter = 0.1f;
    for (int k = 1; k <= 2; ++k) {
        PrimaryStageState& s = u.stages.At(k, StartSlot);
        // The largest value is 2112, which a float holds exactly, so the tests can compare the
        // packed doubles without a tolerance.
        for (int j = 1; j <= 112; ++j)
            s.V(j) = static_cast<float>(1000 * k + j);
        s.Temperature = static_cast<float>(20 + k);
    }
    return u;
}

class PrimaryEngineTest : public ::testing::Test {
protected:
    PrimaryEngineTest() : pass(arrays)
    {
        // The ambient unit is process 1, with a parameter and a state of its own.
        arrays.processCount = 1;
        arrays.processTable.resize(1);
        // The ambient unit's single parameter and state push the tank's own elements to start at
        // 2, so a module that ignored the offset would fail.
        arrays.parameters.Append(std::vector<double>{1.0});
        arrays.states.Append(std::vector<double>{1.0});
        // Link 21 becomes stream 121, so a link ID packed without being translated is told from a
        // stream number.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    // Returns the stored record and not the argument, so a change made through the reference
    // reaches the unit the module works with.
    PRIMARYRecord& Add(PRIMARYRecord unit)
    {
        module.Units().Append(std::move(unit));
        return module.Units().At(module.UnitCount());
    }
    // Goes back to the ambient unit alone by setting the counts only. The old values stay in the
    // vectors, and the next registration writes over them.
    void Restart()
    {
        arrays.processCount = 1;
        arrays.parameters.count = 1;
        arrays.states.count = 1;
        arrays.operation.count = 0;
    }
    // Packs the operation for one moment of the run. Parameters and states keep their counts,
    // since they belong to registration and not to the interval.
    void PackAt(double hours)
    {
        arrays.processCount = 1;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(module.PackOperation(pass), 0);
    }
    // Elements count from 1 as in the engine, and at() throws on an element that was not packed.
    double Parameter(int e) const { return arrays.parameters.values.at(static_cast<std::size_t>(e - 1)); }
    double State(int e) const { return arrays.states.values.at(static_cast<std::size_t>(e - 1)); }
    double Operation(int e) const { return arrays.operation.values.at(static_cast<std::size_t>(e - 1)); }

    // Declared before pass, which is constructed from it.
    EngineArrays arrays;
    EnginePass pass;
    PRIMARY module{testing::StandInServices()};
};

TEST_F(PrimaryEngineTest, Model3PacksTheEngineLayoutOfItsRecordParametersStatesAndOperation)
{
    Add(KnownTank());
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 2);
    // Inlet, overflow and sludge streams; parameters from element 2, states from 2, no outputs; model code 203.
    EXPECT_EQ(arrays.processTable[1].fields, (std::array<std::int32_t, 11>{121, 0, 0, 122, 123, 0, 2, 0, 2, 0, 203}));
    EXPECT_EQ(arrays.processMap.back().unitId, 7);
    EXPECT_EQ(arrays.processMap.back().typeCode, 200);

    struct Element {
        int number;
        double value;
    };
    // N, area, volume, K, h, scouring, settleable shares of particulate BOD, VS, NVS and XON, sludge gravity.
    const Element parameters[] = {{2, 2},     {3, 400},   {4, 1200},   {5, 7.2f},   {6, 1.3f},  {7, 0.1f},
                                  {8, 0.61f}, {9, 0.75f}, {10, 0.75f}, {11, 0.72f}, {12, 1.05f}};
    // One parameter of the ambient unit and eleven of the tank. Those KnownTank does not set, such
    // as 7.2 and 1.3, are the record's defaults.
    ASSERT_EQ(arrays.parameters.count, 1 + 11);
    for (const Element& e : parameters)
        EXPECT_DOUBLE_EQ(Parameter(e.number), e.value) << "parameter element " << e.number;

    // Stage 1's 73 values (72 values and the temperature), then stage 2's.
    ASSERT_EQ(arrays.states.count, 1 + 2 * 73);
    // Value j of stage 1 is at element 1 + j and its temperature at 74. Stage 2 follows at 74 + j,
    // so value 72 is at 146 and the temperature at 147.
    const Element states[] = {{2, 1001}, {3, 1002}, {73, 1072}, {74, 21}, {75, 2001}, {146, 2072}, {147, 22}};
    for (const Element& e : states)
        EXPECT_DOUBLE_EQ(State(e.number), e.value) << "state element " << e.number;

    // The sludge's solids of the row in force, as a fraction.
    const struct {
        double hours;
        double fraction;
    } times[] = {{0, 0.04}, {9.99, 0.04}, {10, 0.05}, {35, 0.10}};
    // A row takes effect at exactly its own hour: at 9.99 h the 4 % still hold, at 10 h the 5 %.
    // After the last change at 20 h its 10 % stay in force, as at 35 h.
    for (const auto& t : times) {
        PackAt(t.hours);
        // The ambient unit packs no operation here, so the tank's slice begins at element 1.
        EXPECT_EQ(arrays.processTable[1].field(process_field::Operation), 1);
        ASSERT_EQ(arrays.operation.count, 1);
        EXPECT_DOUBLE_EQ(Operation(1), t.fraction) << "at " << t.hours << " h";
    }

    // After an interval the engine's states become the current set; the start stays.
    for (int e = 2; e <= 147; ++e)
        arrays.states.values[static_cast<std::size_t>(e - 1)] = e + 0.5;
    // Unpacking reads from the element after the count, so it is set back to the ambient unit's
    // one state. The module moves it on by its 146 states, to 147.
    arrays.states.count = 1;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    EXPECT_EQ(arrays.states.count, 147);
    const PRIMARYRecord& u = module.Units().At(1);
    EXPECT_FLOAT_EQ(u.stages.At(1, EndSlot).V(1), 2.5f);
    EXPECT_FLOAT_EQ(u.stages.At(1, EndSlot).Temperature, 74.5f);
    EXPECT_FLOAT_EQ(u.stages.At(2, EndSlot).V(72), 146.5f);
    EXPECT_FLOAT_EQ(u.stages.At(2, EndSlot).Temperature, 147.5f);
    EXPECT_FLOAT_EQ(u.stages.At(1, StartSlot).V(1), 1001);

    // A rebuild during the run packs the current states in place.
    Restart();
    // The state set decides which slot registration packs: here the current states, where the
    // first registration took the start.
    pass.stateSet = EndSlot;
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // The length stays 147, as the second registration overwrites the old states and does not
    // append to them.
    EXPECT_EQ(arrays.states.values.size(), 147u);
    EXPECT_DOUBLE_EQ(State(2), 2.5);
}

TEST_F(PrimaryEngineTest, SliceSizesFollowTheModel)
{
    struct Case {
        std::int16_t model;
        int states;
        int parameters;
        std::vector<double> operation;
    };
    // The state sizes are two stages times the values per stage, temperature included, except for
    // models 10 and 11, which pack 66 whatever the record's stage count of 2 says. These two also
    // take the settleable share of particulate BOD, 0.61, with the operation and not as a
    // parameter.
    const std::vector<Case> cases = {
        {1, 2 * 12, 11, {0.04}},
        {2, 2 * 19, 11, {0.04}},
        {4, 2 * 93, 11, {0.04}},
        {5, 2 * 113, 11, {0.04}},
        {6, 2 * 73, 11, {0.04, 12, 0.041666f, 0, 0.025f, 0, 3.45f, 4.87f, 0.048f, -0.048f, 0}},
        {10, 66, 1, {0.61f, 0.04}},
        {11, 66, 1, {0.61f, 0.04}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        module.ClearUnits();
        PRIMARYRecord u = KnownTank(c.model);
        // Unlike KnownTank's 0.72, so the parameter check below sees a value set for this test.
        u.sewage.SettlFractXON = 0.5f;
        Add(u);
        Restart();
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        // The ambient unit's one state is taken off before comparing, and likewise its one
        // parameter.
        EXPECT_EQ(arrays.states.count - 1, c.states);
        EXPECT_EQ(arrays.parameters.count - 1, c.parameters);
        EXPECT_EQ(arrays.processTable[1].field(process_field::ModelCode), 200 + c.model);
        if (c.parameters == 1)
            EXPECT_DOUBLE_EQ(Parameter(2), 1200) << "the one-stage models take their volume only";
        else
            EXPECT_DOUBLE_EQ(Parameter(11), c.model == 1 ? 0 : 0.5) << "model 1 packs no XON share";
        // At 0 h the first row is in force, which gives the 0.04 in every case and the dose of 12
        // in model 6.
        PackAt(0);
        ASSERT_EQ(arrays.operation.count, static_cast<std::int32_t>(c.operation.size()));
        for (std::size_t i = 0; i < c.operation.size(); ++i)
            EXPECT_DOUBLE_EQ(Operation(static_cast<int>(i) + 1), c.operation[i]) << "operation " << i + 1;
    }
    // Model 1's slice order: SolBOD, SettlPartBOD, NonsettlPartBOD, SolNH3, ...
    module.ClearUnits();
    PRIMARYRecord named = KnownTank(1);
    named.stages.At(1, StartSlot).SettlPartBOD = 33;
    named.stages.At(1, StartSlot).SolNH3 = 44;
    named.stages.At(1, StartSlot).Temperature = 15;
    Add(named);
    Restart();
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // The tank's slice starts at element 2 with SolBOD, so the second value is at 3 and the fourth
    // at 5. The temperature closes the stage's 12 values at element 13.
    EXPECT_DOUBLE_EQ(State(3), 33);
    EXPECT_DOUBLE_EQ(State(5), 44);
    EXPECT_DOUBLE_EQ(State(13), 15);

    // A deleted unit takes no part; a model outside the list stops registration.
    module.MarkDeleted(7, FlagTrue);
    Restart();
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processCount, 1);
    EXPECT_EQ(module.CheckConnections(), 0);
    // The unit has to be active again, or registration would pass it over and not reach its model.
    module.MarkDeleted(7, FlagFalse);
    module.Units().At(1).Model = 8;
    Restart();
    EXPECT_EQ(module.RegisterProcesses(pass), 32100);
    // Unpacking answers an unlisted model with the same code as registration.
    EXPECT_EQ(module.UnpackResults(pass), 32100);
}

TEST_F(PrimaryEngineTest, ConnectionCheckReportsTheLastFaultAndNamesItsField)
{
    struct Case {
        std::int16_t model;
        float volume;
        float area;
        LinkId sludge;
        MessageNumber code;
        const char* field;  // the line's end after the unit's name; "" for a stream, which the flowsheet places
    };
    // The inlet and overflow links stay valid throughout, so each case varies only volume, area
    // and the sludge link. When several faults meet, a later check replaces the code of an earlier
    // one. Model 11 is accepted with an area of 0, in keeping with its packing the volume only.
    const Case cases[] = {
        {3, 1200, 400, 23, 0, ""},
        {3, 0, 400, 23, 32729, "field 'Volume' is 0 m³."},
        {3, 1200, 400, 0, 32730, ""},
        {3, 1200, 0, 23, 32728, "field 'Surface area' is 0 m2."},
        {3, 0, -2.5f, 0, 32728, "field 'Surface area' is -2.5 m2."} /* the area is checked last */,
        {11, 1200, 0, 23, 0, ""},
        {11, 1200, 0, 0, 32730, ""},
    };
    for (const Case& c : cases) {
        module.ClearUnits();
        PRIMARYRecord u = KnownTank(c.model);
        u.Volume = c.volume;
        u.Area = c.area;
        u.LinkIDs[primary_link::Sludge] = c.sludge;
        const PRIMARYRecord& added = Add(u);
        EXPECT_EQ(module.CheckConnections(), c.code) << "case with code " << c.code;
        const std::string field = c.field;
        // The place is asked for right after the check, while the unit still holds the fault. A
        // code of 0 and the stream code give an empty text.
        EXPECT_EQ(module.CheckFindingPlace(c.code),
                  field.empty() ? std::string() : "Primary settling tank '" + added.Name + "', " + field)
            << "case with code " << c.code;
    }
}

TEST_F(PrimaryEngineTest, QuantitiesByNumberAndNamedValuesAreThoseOfTheTanksModel)
{
    PRIMARYRecord& u = Add(KnownTank(1));
    // The values asked for are those of the current set, so the test fills the end slot of stage
    // 2.
    PrimaryStageState& s = u.stages.At(2, EndSlot);
    s.SolBOD = 10;
    s.SolCOD = 20;
    s.SettlPartBOD = 30;
    s.NonsettlPartBOD = 40;
    s.SettlVS = 100;
    s.NonsettlVS = 50;
    s.SettlNVS = 25;
    s.NonsettlNVS = 5;
    s.SolNH3 = 3;
    s.SolOrganicN = 2;
    s.SettlXON = 1.5f;
    s.NonsettlXON = 0.5f;
    s.SolO2 = 2;
    // Model 1's COD is the sum 10 + 20 + 30 + 40 = 100, soluble BOD included. The solids are 100 +
    // 50 + 25 + 5 = 180 and the BOD is 10 + 30 + 40 = 80.
    EXPECT_EQ(module.GetNamedValue(7, 2, "COD"), "100");
    EXPECT_EQ(module.GetNamedValue(7, 2, "SS"), "180");
    EXPECT_EQ(module.GetNamedValue(7, 2, "BOD"), "80");
    // Quantity 9 adds the nitrogen values, 3 + 2 + 1.5 + 0.5 = 7. The dissolved oxygen of 2 is not
    // part of it.
    EXPECT_EQ(std::get<std::string>(module.GetParameter(7, 2, 9)), "7");
    // Names that the tank does not answer, and names in another case, have no value.
    for (const char* name : {"ss", "Ammonia", "DO", "VSS", "BIOMASS", "SUSPENDED_BOD", "MLSS"})
        EXPECT_EQ(module.GetNamedValue(7, 2, name), "-999") << name;
    EXPECT_EQ(module.GetNamedValue(8, 2, "SS"), "-999") << "no such unit";
    EXPECT_EQ(std::get<std::string>(module.GetParameter(7, 2, 10)), "");

    // Models 3 to 6 add the non-settleable parts; 10 and 11 have none.
    u.Model = 3;
    // With value j equal to j, the terms in each expected sum are the numbers of the values the
    // model adds, and a wrong term changes the total.
    for (int j = 1; j <= 72; ++j)
        s.V(j) = static_cast<float>(j);
    EXPECT_EQ(module.GetNamedValue(7, 2, "BOD"), std::to_string(1 + 2 + 4 + 45));
    EXPECT_EQ(module.GetNamedValue(7, 2, "SS"), std::to_string(6 + 7 + 47 + 48));
    EXPECT_EQ(std::get<std::string>(module.GetParameter(7, 2, 9)), std::to_string(8 + 9 + 10 + 49 + 39 + 40 + 70));
    u.Model = 10;
    const std::string ten = module.GetNamedValue(7, 2, "COD");
    EXPECT_EQ(ten, std::to_string(1 + 2 + 3 + 4 + 5));
    u.Model = 11;
    EXPECT_EQ(module.GetNamedValue(7, 2, "COD"), ten);
    // Two answers are kept apart: "0" for a known name the model has no quantity for, "-999" for a
    // name or unit that is not found.
    u.Model = 9;
    EXPECT_EQ(module.GetNamedValue(7, 2, "COD"), "0") << "a model without the quantity answers 0";
}

TEST_F(PrimaryEngineTest, SettersChangeDesignAndCalibrationAndReachTheMaster)
{
    bool us = true;
    UnitServices hooks = testing::StandInServices();
    hooks.usUnits = &us;
    // Unit 8 follows unit 7, and 0 means that a unit has no master.
    hooks.masterOf = [](ProcessTypeCode type, UnitId unit) { return type == 200 && unit == 8 ? UnitId{7} : UnitId{0}; };
    PRIMARY linked(hooks);
    linked.Units().Append(KnownTank());
    PRIMARYRecord follower = KnownTank();
    follower.ID = 8;
    // Differs from the master's 7.2, so the two units agree later only if the setter has reached
    // both.
    follower.sewage.SettlingK = 5;
    linked.Units().Append(follower);

    // Values are given in the user's units and stored metric: 1000 gallons become 3.785411 m3, and
    // 100 square feet 9.290304 m2.
    linked.SetParameter(7, 1, 1, 1000);
    EXPECT_NEAR(linked.Units().At(1).Volume, 3.785411, 1e-5) << "US gallons";
    linked.SetParameter(7, 1, 2, 100);
    EXPECT_NEAR(linked.Units().At(1).Area, 9.290304, 1e-5) << "square feet";
    EXPECT_EQ(linked.Units().At(1).CalibSwgDefault, FlagTrue) << "the design changes no calibration";

    std::string text = "6.5";
    // The last argument gives the direction: false stores the text in the unit, true writes the
    // unit's value into the text. Storing a calibration value also turns off both default flags of
    // the unit.
    linked.SetParameterText(8, 1, 5, text, false);
    EXPECT_FLOAT_EQ(linked.Units().At(2).sewage.SettlingK, 6.5f);
    EXPECT_FLOAT_EQ(linked.Units().At(1).sewage.SettlingK, 6.5f) << "the follower's value reaches its master";
    EXPECT_EQ(linked.Units().At(2).CalibSwgDefault, FlagFalse);
    EXPECT_EQ(linked.Units().At(2).CalibUnitDefault, FlagFalse);
    text = "0.3";
    linked.SetParameterText(7, 1, 7, text, false);
    EXPECT_FLOAT_EQ(linked.Units().At(1).process.ScouringParameter, 0.3f);
    // Emptied first, so that the "0.3" read back must come from the module.
    text.clear();
    linked.SetParameterText(7, 1, 7, text, true);
    EXPECT_EQ(text, "0.3");

    // Registration gives the follower its master's calibration.
    linked.Units().At(1).sewage.SettlFractVS = 0.5f;
    ASSERT_EQ(linked.RegisterProcesses(pass), 0);
    EXPECT_FLOAT_EQ(linked.Units().At(2).sewage.SettlFractVS, 0.5f);
    // One ambient parameter, the master's eleven, then the eighth of the follower: element 20.
    EXPECT_DOUBLE_EQ(Parameter(1 + 11 + 8), 0.5f) << "the follower's parameter 8";
}

TEST(PrimaryResultsFilesTest, ReportingUnitsWriteOneLinePerStage)
{
    ProgramState state;
    state.currentWorksId = 3;
    state.currentRunId = 2;
    bool us = false;
    UnitServices services;
    services.state = &state;
    services.usUnits = &us;
    // Keeps each opened name with its file number, so the test can find a stream by the name the
    // module chose.
    std::map<std::string, std::int16_t> opened;
    std::map<std::int16_t, std::ostringstream> files;
    UnitServices hooks = testing::StandInServices(services);
    hooks.elapsedHours = [] { return 1.5; };
    // Numbers run from 1, as the size is read before the name is entered. Touching files[number]
    // creates the empty stream that resultsFile later looks up.
    hooks.openResultsFile = [&](const std::string& name) {
        const auto number = static_cast<std::int16_t>(opened.size() + 1);
        opened[name] = number;
        files[number];
        return number;
    };
    hooks.resultsFile = [&](std::int16_t number) -> std::ostream* { return &files.at(number); };
    PRIMARY module(hooks);

    // Of the four units, 5 has its report switched off and 6 is deleted below, which leaves 4 and
    // 9 to open a file.
    for (UnitId id : {4, 5, 6, 9}) {
        PRIMARYRecord u = KnownTank(2);
        u.ID = id;
        u.Report = 1;
        u.NumberOfStages = 3;
        module.Units().Append(u);
    }
    module.Units().At(2).Report = 0;
    module.MarkDeleted(6, FlagTrue);
    module.Units().At(4).Model = 10;
    PrimaryStageState& s = module.Units().At(1).stages.At(3, EndSlot);
    s.SolBOD = 12;
    s.SolCOD = 3;
    s.NonsettlXON = 0.25f;
    s.Temperature = 20;

    module.OpenResultsFiles();
    ASSERT_EQ(opened.size(), 2u);
    // The name is built from works 3, run 2 and the unit as 003, 02 and 004, with the type's code
    // as the extension.
    EXPECT_EQ(opened.count("00302004." + ResultFileCode(200)), 1u);
    EXPECT_EQ(ResultFileCode(200), "PSD");
    ASSERT_EQ(module.WriteResultsLine(1), 0);
    const std::string text = files.at(opened.at("00302004.PSD")).str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    // The line is hours, stage and the 19 values of model 2. Searching with the line break in
    // front makes sure that it starts with the hours and follows another line.
    EXPECT_NE(text.find("\r\n1.5, 3, 12, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.25, 20\r\n"),
              std::string::npos)
        << text;

    // A one-stage tank writes one line: hours, 1 and 65 values (its 65th state is not written).
    const std::string one = files.at(opened.at("00302009.PSD")).str();
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 1) << one;
    // Hours, stage and 65 values are 67 fields, separated by 66 commas.
    EXPECT_EQ(std::count(one.begin(), one.end(), ','), 2 + 65 - 1) << one;

    us = true;
    // The module reads the unit flag when it makes the line, so the same 20 degrees Celsius now
    // come out as 20 x 1.8 + 32 = 68.
    EXPECT_TRUE(module.ResultsLineText(module.Units().At(1), 3, EndSlot, 1).ends_with(", 68\r\n"))
        << "the temperature in degrees Fahrenheit";
}

}  // namespace
}  // namespace velda::frontend

#include "units/framework/built_modules.h"
#include "units/framework/unit_registry.h"

namespace velda::frontend {
namespace {

TEST(PrimaryRegistryTest, TheModuleStandsInTheFixedOrderBeforeTheFinalSettlingTank)
{
    UnitModuleRegistry registry;
    RegisterBuiltModules(registry, testing::StandInServices());
    ASSERT_NE(registry.FindByTypeCode(200), nullptr);
    EXPECT_EQ(registry.FindByTypeCode(200)->ModuleName(), "PRIMARY");
    const std::vector<UnitModule*> modules = registry.Modules();
    // The primary tank after the sewer storage modules and before the activated-sludge
    // modules, the final settling tank after those.
    const auto at = [&modules](std::string_view name) {
        // A name that is not registered gives modules.size(), which is above every real index. A
        // comparison therefore also proves that its left-hand module is present.
        for (std::size_t i = 0; i < modules.size(); ++i)
            if (modules[i]->ModuleName() == name)
                return i;
        return modules.size();
    };
    ASSERT_GE(modules.size(), 5u);
    // An ASSERT, as the index is used below to fetch the module.
    ASSERT_LT(at("PRIMARY"), modules.size());
    EXPECT_LT(at("STORM"), at("PRIMARY"));
    EXPECT_LT(at("PRIMARY"), at("ACTSLDGE"));
    UnitModule* primary = modules[at("PRIMARY")];
    EXPECT_LT(at("ACTSLDGE"), at("SECONDRY"));
    EXPECT_LT(at("OXIDITCH"), at("SECONDRY"));
    // SECONDRY stands on the right in the comparisons above, where a missing module would pass
    // unnoticed, so its presence is checked separately.
    EXPECT_LT(at("SECONDRY"), modules.size());
    // The registry tells by role what a module can be asked to do. The tank offers these, while
    // editing a distribution is not among its roles.
    for (UnitRole role :
         {UnitRole::EditCalibSwg, UnitRole::EditCalibUnit, UnitRole::EditInitial, UnitRole::EditOperation,
          UnitRole::ShowResults, UnitRole::GetNamedValue, UnitRole::SetParameterText, UnitRole::CheckConnections})
        EXPECT_TRUE(primary->Offers(role)) << RoleName(role);
    EXPECT_FALSE(primary->Offers(UnitRole::EditDistribution));
}

}  // namespace
}  // namespace velda::frontend
