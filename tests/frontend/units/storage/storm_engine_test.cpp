// The storm tank in the engine arrays, its pre-run check, its results lines
// and the values it answers by number and name.

#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/storage/storm.h"
#include "frontend/units/framework/stand_in_services.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

// Drives the storm tank module and its blind variant without running the engine: records are
// appended to a module, the module writes the engine arrays through a pass, and single array
// positions are compared with hand-counted ones. Registration has to come first, because it fills
// the process table that the operation packing and the unpacking go through again from the front,
// after the tests set the counts back to zero. Registration packs the start slot of a record's
// states; the end slot receives the results and answers the named values. Positions count from 1
// in the fixture's helpers and in the process table, but from 0 where a test indexes the value
// vectors directly.
STORMRecord Tank(std::int16_t model, UnitId id = 1)
{
    STORMRecord u;
    u.ID = id;
    u.Name = "Storm tank " + std::to_string(id);
    u.Model = model;
    u.Volume = 500;
    u.Area = 200;
    u.LinkIDs = {1, 2, 3, 4};
    ResetStormRunData(u, 12, 0);
    return u;
}

// The services and the pass point into the fixture's own members, so a test can change us or
// refill the arrays and the module sees it at its next call.
class StormEngineTest : public ::testing::Test {
protected:
    // The pass is built on arrays, so arrays must stay declared before pass: members are
    // constructed in order of declaration.
    StormEngineTest() : pass(arrays)
    {
        services = testing::StandInServices();
        services.state = &state;
        services.usUnits = &us;
        module = std::make_unique<STORM>(services);
        // Stream numbers are the link number plus 100, so a link written into the arrays without
        // this lookup shows up as a wrong value. Link 99 stands for one that has no stream and
        // answers 32082, which lets a test follow the error out of the module.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = link == 99 ? MessageNumber{32082} : MessageNumber{0};
            return static_cast<std::int32_t>(link + 100);
        };
    }

    // Units are numbered from 1, so the count after the append is also the number of the new unit.
    STORMRecord& Add(STORMRecord unit)
    {
        module->Units().Append(std::move(unit));
        return module->Units().At(module->UnitCount());
    }
    // Packs the operation values in force at the given hour. Both counts go back to zero first, so
    // that the packing starts again at the first process and the first operation value; otherwise
    // a second call in the same test would write behind the first one's values. The tanks must
    // already be registered.
    void PackAt(double hours)
    {
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(module->PackOperation(pass), 0);
    }
    // The helpers take positions counted from 1, as the process table does, and at() throws on a
    // position that was not packed.
    double Parameter(int e) const { return arrays.parameters.values.at(static_cast<std::size_t>(e - 1)); }
    double State(int e) const { return arrays.states.values.at(static_cast<std::size_t>(e - 1)); }
    double Operation(int e) const { return arrays.operation.values.at(static_cast<std::size_t>(e - 1)); }

    ProgramState state;
    bool us = false;
    UnitServices services;
    std::unique_ptr<STORM> module;
    EngineArrays arrays;
    EnginePass pass;
};

// Operation value 1 is the control flow below which the pump returns, value 2 the pump rate. The
// time picks the row, then the pump status may override one of the two values.
TEST_F(StormEngineTest, TheRowInForceAndThePumpStatusGiveTheOperationValues)
{
    STORMRecord& u = Add(Tank(1));
    u.operation.rows[0].PumpRate = 30;
    u.operation.rows[0].ControlFlowForReturns = 100;
    StormOperationRow later;
    later.TimeIndex = 1;
    // The second row takes over at 5 h, so 4.99 h still gives 100 and 30 while 6 h gives 150 and
    // 40.
    later.Hours = 5;
    later.PumpRate = 40;
    later.ControlFlowForReturns = 150;
    u.operation.rows.push_back(later);
    ASSERT_EQ(module->RegisterProcesses(pass), 0);

    // Off and fault keep the row's control flow and set the pump rate to 0. On keeps the rate and
    // raises the control flow to the largest float, so that no flow in the control link can hold
    // the pump back. An empty status acts as automatic, and the case of the letters does not
    // matter.
    const struct {
        const char* status;
        double hours;
        double control;
        double pump;
    } cases[] = {
        {"", 0, 100, 30},
        {"", 4.99, 100, 30},
        {"off", 6, 150, 0},
        {"Fault", 6, 150, 0},
        // "ON" runs the pump at the row's rate whatever the control-link flow.
        {"on", 6, std::numeric_limits<float>::max(), 40},
        {"AUTO", 6, 150, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " at " + std::to_string(c.hours));
        module->Units().At(1).PumpStatus = c.status;
        PackAt(c.hours);
        // Two values for the one tank, whichever case ran before, because PackAt starts the count
        // again.
        ASSERT_EQ(arrays.operation.count, 2);
        EXPECT_EQ(arrays.processTable[0].field(process_field::Operation), 1);
        EXPECT_DOUBLE_EQ(Operation(1), c.control);
        EXPECT_DOUBLE_EQ(Operation(2), c.pump);
    }
    EXPECT_EQ(module->Units().At(1).operation.rows[1].PumpRate, 40.0f);  // the rows stay as stored
}

// Three tanks of different models are registered together, so each one's offsets depend on the
// sizes of those before it: states start at 1, 18 and 44, parameters at 1, 19 and 37.
TEST_F(StormEngineTest, EachModelRegistersTheEngineLayout)
{
    STORMRecord one = Tank(1, 1);
    // Set to a nonzero value so that the zero expected at parameter 16 must come from the packing
    // of model 1 and not from the record.
    one.sewage.SettlFractXON = 0.5f;
    // The two sludge masses differ because the arrays hold them in the other order: NVS 8 at
    // position 14, then VS 7 at 15.
    one.states[StartSlot].SldgVS = 7;
    one.states[StartSlot].SldgNVS = 8;
    one.states[StartSlot].VolumeInTank = 33;
    STORMRecord two = Tank(2, 2);
    two.states[StartSlot].SolCOD = 41;
    two.states[StartSlot].VolumeInTank = 44;
    STORMRecord three = Tank(3, 3);
    for (int j = 1; j <= 100; ++j)
        three.states[StartSlot].V(j) = static_cast<float>(1000 + j);
    three.states[StartSlot].VolumeInTank = 55;
    three.states[StartSlot].HydraulicAge = 3;
    Add(one);
    Add(two);
    Add(three);
    ASSERT_EQ(module->RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 3);
    // Inlet; return and overflow; parameters, (operation later), states; model codes 101 to 103.
    EXPECT_EQ(arrays.processTable[0].fields, (std::array<std::int32_t, 11>{101, 0, 0, 102, 103, 0, 1, 0, 1, 0, 101}));
    EXPECT_EQ(arrays.processTable[1].fields, (std::array<std::int32_t, 11>{101, 0, 0, 102, 103, 0, 19, 0, 18, 0, 102}));
    EXPECT_EQ(arrays.processTable[2].field(process_field::ModelCode), 103);
    // 146 states in all: 17 for model 1, 26 for model 2 and 103 for model 3, which are its 100
    // values after volume, age and temperature.
    EXPECT_EQ(arrays.states.count, 17 + 26 + 103);
    // Every model takes 18 parameters, so model 1 fills the last three with zeros instead of
    // leaving them out.
    EXPECT_EQ(arrays.parameters.count, 3 * 18);

    // Model 1: the control stream first, the XON class 0; volume 12th, sludge masses BOD, NVS, VS.
    EXPECT_DOUBLE_EQ(Parameter(1), 104);
    EXPECT_DOUBLE_EQ(Parameter(3), 0.6f);
    EXPECT_DOUBLE_EQ(Parameter(14), 500);
    EXPECT_DOUBLE_EQ(Parameter(15), 200);
    for (int p = 16; p <= 18; ++p)
        EXPECT_DOUBLE_EQ(Parameter(p), 0) << p;
    EXPECT_DOUBLE_EQ(State(12), 33);
    EXPECT_DOUBLE_EQ(State(14), 8);
    EXPECT_DOUBLE_EQ(State(15), 7);
    EXPECT_DOUBLE_EQ(State(16), 12);  // the ambient temperature of the reset
    // Model 2: soluble COD second, volume 19th, the XON class packed.
    EXPECT_DOUBLE_EQ(State(17 + 2), 41);
    EXPECT_DOUBLE_EQ(State(17 + 19), 44);
    EXPECT_DOUBLE_EQ(Parameter(18 + 16), 0.75f);
    EXPECT_DOUBLE_EQ(Parameter(18 + 17), 2);
    EXPECT_DOUBLE_EQ(Parameter(18 + 18), 0.2f);
    // Model 3: volume, age, temperature, then the values.
    EXPECT_DOUBLE_EQ(State(43 + 1), 55);
    EXPECT_DOUBLE_EQ(State(43 + 2), 3);
    EXPECT_DOUBLE_EQ(State(43 + 4), 1001);
    EXPECT_DOUBLE_EQ(State(43 + 103), 1100);

    // The engine's states come back into set 1.
    arrays.states.count = 0;
    for (std::size_t i = 0; i < arrays.states.values.size(); ++i)
        arrays.states.values[i] = static_cast<double>(i + 1);
    ASSERT_EQ(module->UnpackResults(pass), 0);
    EXPECT_EQ(module->Units().At(2).states[EndSlot].SolCOD, 19.0f);
    EXPECT_EQ(module->Units().At(3).states[EndSlot].V(100), 146.0f);
}

TEST_F(StormEngineTest, AnUnknownModelOrAMissingControlStreamStopsRegistration)
{
    Add(Tank(0));
    EXPECT_EQ(module->RegisterProcesses(pass), 32099);
    module->Units().At(1).Model = 1;
    module->Units().At(1).LinkIDs[storm_link::Control] = 99;
    // Clears whatever the failed registration left behind. The pass still refers to the same
    // object, so it needs no rebuilding.
    arrays = EngineArrays{};
    EXPECT_EQ(module->RegisterProcesses(pass), 32082);
}

TEST_F(StormEngineTest, TheCheckLooksAtAreaVolumeAndLinksAndTheLastFailingUnitDecides)
{
    const struct {
        float area, volume;
        LinkId overflow;
        // The checks run in the order area, volume, links: with both area and volume at 0 the
        // area's number comes back. A link of 0 means not connected.
        MessageNumber expected;
    } cases[] = {{0, 0, 3, 32748}, {200, 0, 3, 32749}, {200, 500, 0, 32750}, {200, 500, 3, 0}};
    for (const auto& c : cases) {
        module->Units().Clear();
        STORMRecord u = Tank(1);
        u.Area = c.area;
        u.Volume = c.volume;
        u.LinkIDs[storm_link::Overflow] = c.overflow;
        Add(u);
        EXPECT_EQ(module->CheckConnections(), c.expected);
    }
    // Two tanks, one without an overflow link, in either order.
    for (int order = 0; order < 2; ++order) {
        module->Units().Clear();
        STORMRecord complete = Tank(1, 1);
        STORMRecord open = Tank(1, 2);
        open.LinkIDs[storm_link::Overflow] = 0;
        Add(order == 0 ? open : complete);
        Add(order == 0 ? complete : open);
        EXPECT_EQ(module->CheckConnections(), 32750) << order;
    }
}

TEST_F(StormEngineTest, TheCheckNamesTheTankAndTheFieldItFails)
{
    const struct {
        float area, volume;
        LinkId control;
        MessageNumber expected;
        // The text follows the tank's name and starts with its closing quote, giving for the first
        // case: Storm tank 'Storm tank 1', field 'Area' is 0 m2.
        const char* place;  // "" where the flowsheet names a port instead
    } cases[] = {{0, 2000, 3, 32748, "', field 'Area' is 0 m2."},
                 {500, 0, 3, 32749, "', field 'Volume' is 0 m3."},
                 {500, 2000, 0, 32750, "', field 'Control link' is not set"}};
    for (const auto& c : cases) {
        module->Units().Clear();
        STORMRecord u = Tank(1);
        u.Area = c.area;
        u.Volume = c.volume;
        u.LinkIDs[storm_link::Control] = c.control;
        const std::string name = Add(u).Name;
        ASSERT_EQ(module->CheckConnections(), c.expected);
        // rfind with position 0 matches only at the start, so the finding may go on after the
        // expected text.
        EXPECT_EQ(module->CheckFindingPlace(c.expected).rfind("Storm tank '" + name + c.place, 0), 0u)
            << module->CheckFindingPlace(c.expected);
    }
    // A port without its stream is the flowsheet's to name.
    module->Units().Clear();
    // A missing overflow gives the same number 32750 as a missing control link, but an empty
    // place. Only the control link is named as a field.
    STORMRecord u = Tank(1);
    u.LinkIDs[storm_link::Overflow] = 0;
    Add(u);
    ASSERT_EQ(module->CheckConnections(), 32750);
    EXPECT_EQ(module->CheckFindingPlace(32750), "");
}

TEST_F(StormEngineTest, ParametersAndNamedValues)
{
    STORMRecord& u = Add(Tank(1));
    u.states[EndSlot].VolumeInTank = 500;
    u.states[EndSlot].SolBOD = 20;
    u.states[EndSlot].SettlPartBOD = 5;
    u.states[EndSlot].NonsettlPartBOD = 3;
    for (bool inUs : {false, true}) {
        us = inUs;
        // 2.5 equals 500 m3 over 200 m2, and the answer is the same in both unit systems.
        EXPECT_EQ(std::get<std::string>(module->GetParameter(1, 0, 9)), "2.5") << inUs;
    }
    // The loop leaves us set to true, and the values below are expected in metric units.
    us = false;
    EXPECT_EQ(module->GetNamedValue(1, 0, "Volume"), "500");
    // The sum of the soluble, settleable and nonsettleable BOD: 20 + 5 + 3 = 28. Names are matched
    // whatever their case.
    EXPECT_EQ(module->GetNamedValue(1, 0, "bod"), "28");
    // A name without a value for this tank answers -999, while an unknown parameter number answers
    // an empty text.
    EXPECT_EQ(module->GetNamedValue(1, 0, "TEMPERATURE"), "-999");
    EXPECT_EQ(module->GetNamedValue(1, 0, "Pump-Status"), "AUTO");
    // A BOD model holds no COD.
    EXPECT_EQ(module->GetNamedValue(1, 0, "COD"), "-999");
    EXPECT_EQ(module->GetNamedValue(1, 0, "DISSOLVED_COD"), "-999");
    EXPECT_EQ(std::get<std::string>(module->GetParameter(1, 0, 99)), "");

    // A COD model answers its total and soluble COD.
    STORMRecord& c = Add(Tank(2, 2));
    StormState& s = c.states[EndSlot];
    s.SolBOD = 10;
    s.SolCOD = 20;
    s.VFA = 5;
    s.SettlPartBOD = 40;
    s.NonsettlPartBOD = 30;
    s.SettlXCOD = 8;
    s.NonSettlXCOD = 7;
    // The total adds all seven parts, 10 + 20 + 5 + 40 + 30 + 8 + 7 = 120; the dissolved part
    // takes the first three only, 35.
    EXPECT_EQ(module->GetNamedValue(2, 0, "cod"), "120");
    EXPECT_EQ(module->GetNamedValue(2, 0, "DISSOLVED_COD"), "35");

    // PUMP_RATE sets the pump rate; RETURN_RATE and RETURN-FLOW the control stream's flow below
    // which the pump returns; each marks the calibration set.
    const STORMRecord& set = module->Units().At(1);
    const struct {
        const char* name;
        const char* text;
        float pump, control;
    } names[] = {{"PUMP_RATE", "50", 50, 0}, {"RETURN_RATE", "70", 50, 70}, {"return-flow", "90", 50, 90}};
    // The pump rate stays at 50 while the control flow goes from 0 to 70 and then 90, so each name
    // changes its own field and leaves the other alone. Hyphen and underscore are both accepted.
    std::string text;
    for (const auto& n : names) {
        text = n.text;
        module->SetNamedValue(1, 0, n.name, 0, text, false);
        EXPECT_EQ(set.operation.rows[0].PumpRate, n.pump) << n.name;
        EXPECT_EQ(set.operation.rows[0].ControlFlowForReturns, n.control) << n.name;
    }
    EXPECT_EQ(set.CalibSwgDefault, FlagFalse);
    EXPECT_EQ(set.CalibUnitDefault, FlagFalse);
    text = "OFF";
    module->SetNamedValue(1, 0, "PUMP-STATUS", 0, text, false);
    EXPECT_EQ(module->GetNamedValue(1, 0, "PUMP-STATUS"), "OFF");
    // A settling velocity in feet per hour in US units.
    us = true;
    text = "10";
    // 10 ft/h times 0.3048 is 3.048 m/h: the record stays metric and the conversion happens on the
    // way in.
    module->SetParameterText(1, 0, 7, text, false);
    EXPECT_NEAR(module->Units().At(1).sewage.SettlingVelocityBOD, 3.048, 1e-5);
    // The optimiser's volume in US gallons.
    module->SetParameter(1, 0, 1, 1000);
    EXPECT_NEAR(module->Units().At(1).Volume, 3.785411, 1e-5);
}

// ResultsValues works on the record it is given, so the units here need not be appended to the
// module.
TEST_F(StormEngineTest, ResultsLinesHoldTheHoursAndTheModelsValues)
{
    STORMRecord u = Tank(3);
    u.states[EndSlot].VolumeInTank = 120;
    u.states[EndSlot].HydraulicAge = 2.5f;
    u.states[EndSlot].V(1) = 9;
    const std::string line = module->ResultsValues(u, EndSlot, 1.25);
    std::vector<std::string> items;
    // The line end is cut off first, or it would stay attached to the last item.
    std::stringstream in(line.substr(0, line.size() - 2));
    for (std::string item; std::getline(in, item, ',');)
        items.push_back(item);
    // The hours, then the 103 states of model 3: volume, age, temperature and 100 values. Items
    // after the first keep the blank that follows the comma.
    ASSERT_EQ(items.size(), 104u);
    EXPECT_EQ(items[0], "1.25");
    EXPECT_EQ(items[1], " 120");
    EXPECT_EQ(items[2], " 2.5");  // the hydraulic age second after the volume
    EXPECT_EQ(items[3], " 12");
    EXPECT_EQ(items[4], " 9");
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");

    STORMRecord one = Tank(1);
    const std::string short_ = module->ResultsValues(one, EndSlot, 0);
    // The hours come first without a comma, so 26 commas mean 26 values after them, as many as
    // there are headings. Model 1 gets all 26 columns although it registers only 17 states.
    EXPECT_EQ(std::count(short_.begin(), short_.end(), ','), 26);
    EXPECT_EQ(module->ResultsHeadings(one).size(), 26u);
    EXPECT_EQ(module->ResultsHeadings(one)[1], "Soluble COD (mg/l)");
    EXPECT_EQ(module->ResultFileName(2, 3, 4).substr(module->ResultFileName(2, 3, 4).size() - 4), ".STM");
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

// The blind tank takes the same record, state and parameter layout as the storm tank but numbers
// its models from 150, so model 2 becomes 152 where the storm tank gives 102.
TEST(BlindStormTank, PacksTheStormDeclarationsOfItsThreeModelsWithoutAPumpStatus)
{
    bool us = false;
    ProgramState state;
    UnitServices services = testing::StandInServices();
    services.state = &state;
    services.usUnits = &us;
    auto blind = MakeBLIND(services);
    EXPECT_EQ(blind->TypeCode(), 150);
    EXPECT_EQ(blind->ModuleName(), "BLIND");
    STORMRecord u = Tank(2);
    u.states[StartSlot].SolCOD = 61;
    // Registration packs the start slot and the named value further down answers from the end
    // slot, so both are filled.
    u.states[EndSlot].SolCOD = 61;
    u.operation.rows[0].PumpRate = 50;
    u.operation.rows[0].ControlFlowForReturns = 200;
    u.PumpStatus = "OFF";  // never set for a blind tank; packed as if absent
    blind->Units().Append(u);
    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    ASSERT_EQ(blind->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 152);
    EXPECT_EQ(arrays.states.count, 26);
    EXPECT_EQ(arrays.states.values[1], 61);
    EXPECT_EQ(arrays.parameters.values[15], 0.75f);
    // The operation packing goes through the process table again from its first row. The operation
    // count needs no reset here, as nothing has been packed into it yet.
    arrays.processCount = 0;
    ASSERT_EQ(blind->PackOperation(pass), 0);
    EXPECT_EQ(arrays.operation.values[0], 200);
    // The rate of 50 is packed although the status is off; a storm tank would pack 0 here.
    EXPECT_EQ(arrays.operation.values[1], 50);

    // Its soluble COD column is titled as such; depth and pump status are not among its values.
    EXPECT_EQ(blind->ResultsHeadings(u)[1], "Soluble COD (mg/l)");
    EXPECT_EQ(blind->ResultsHeadings(u)[10], "Settl part inert COD (mg/l)");
    EXPECT_EQ(blind->GetNamedValue(1, 0, "DEPTH"), "-999");
    EXPECT_EQ(blind->GetNamedValue(1, 0, "PUMP-STATUS"), "-999");
    EXPECT_EQ(blind->GetNamedValue(1, 0, "DISSOLVED_COD"), "61");
    // As the storm tank's: RETURN_RATE is the control flow, PUMP_RATE the pump's rate.
    std::string text = "30";
    blind->SetNamedValue(1, 0, "RETURN_RATE", 0, text, false);
    text = "40";
    blind->SetNamedValue(1, 0, "PUMP_RATE", 0, text, false);
    EXPECT_EQ(blind->Units().At(1).operation.rows[0].ControlFlowForReturns, 30.0f);
    EXPECT_EQ(blind->Units().At(1).operation.rows[0].PumpRate, 40.0f);
    EXPECT_EQ(blind->ResultFileName(1, 1, 1).substr(blind->ResultFileName(1, 1, 1).size() - 4), ".BST");

    // A fourth model is none of the blind tank's.
    blind->Units().At(1).Model = 4;
    // Model 4 is one the storm tank does register, as code 104, so the blind tank has its own
    // limit on the model number.
    arrays = EngineArrays{};
    EXPECT_EQ(blind->RegisterProcesses(pass), 32099);
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

// A named value of a unit that no unit holds: a box when someone is there, the
// diagnostics log when the run is unattended; the answer is empty either way.
TEST(StormNamedValueFailure, GoesThroughTheCatalogueAndIsSilentWhenUnattended)
{
    // The services hold pointers to these locals, so they are declared before the module and
    // outlive it.
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        ProgramState state;
        ScriptedUserInterface ui;
        Diagnostics diagnostics{state};
        bError errors{ui, diagnostics};
        UnitServices services = testing::StandInServices();
        services.state = &state;
        services.errors = &errors;
        services.ui = &ui;
        services.quiet = [quiet] { return quiet; };
        STORM module(services);
        // No unit was appended, so number 9 does not exist. The answer is empty, unlike the -999
        // that an existing unit gives for a name it has no value for.
        EXPECT_EQ(module.GetNamedValue(9, 0, "VOLUME"), "");
        EXPECT_EQ(ui.boxes.size(), quiet ? 0u : 1u);
        if (!quiet) {
            EXPECT_NE(ui.boxes[0].text.find("Error in the storm tank"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace velda::frontend
