// The overflow and balancing tanks in the engine arrays, their pumps, their
// results lines and warnings, and the values they answer by number and name.

#include "shell/program_state.h"
#include "units/storage/holding_tanks.h"
#include "frontend/units/framework/stand_in_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velda::frontend {
namespace {

// Checks how the tank modules turn their records into engine array entries, take results back, and
// answer reads and writes by number or name. Tank makes a record with the reset defaults, a test
// alters it, and Add hands it to one of the fixture's two modules. Packing tests call
// RegisterProcesses first and then PackAt for a chosen hour; results return through UnpackResults
// into the end slot. Both modules work on the same arrays and pass, so a test rewinds the counts
// or replaces the arrays before using them again.
HoldingTankRecord Tank(std::int16_t model, bool balance, UnitId id = 1)
{
    HoldingTankRecord u;
    u.ID = id;
    u.Name = (balance ? "Balance tank " : "CSO tank ") + std::to_string(id);
    u.Model = model;
    u.LinkIDs = {1, 2, 3};
    ResetHoldingRunData(u, balance, 12, 0);
    return u;
}

// The services hold pointers and callbacks into the fixture, so changing `us`, `hours` or `state`
// in a test affects modules that already exist. `arrays` is declared before `pass` because the
// pass is constructed from it.
class HoldingTankTest : public ::testing::Test {
protected:
    HoldingTankTest() : pass(arrays)
    {
        services = testing::StandInServices();
        services.state = &state;
        services.usUnits = &us;
        services.elapsedHours = [this] { return hours; };
        cso = MakeCSO(services);
        balance = MakeBALANCE(services);
        // Adds 100 so that a stream number can be told from the link number it came from.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    // Units are counted from 1, so the unit just appended is the one at UnitCount().
    HoldingTankRecord& Add(HoldingTank& module, HoldingTankRecord unit)
    {
        module.Units().Append(std::move(unit));
        return module.Units().At(module.UnitCount());
    }
    // Both counts go back to zero so that the flow lands at index 0 on each call; otherwise a
    // second call would append after the first and the old value would be read. The hour given
    // picks the operation row.
    double PackAt(HoldingTank& module, double at)
    {
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = at;
        EXPECT_EQ(module.PackOperation(pass), 0);
        return arrays.operation.values.at(0);
    }
    // Works on unit 1. The text is passed by reference, so a read answers through it, and the
    // returned copy is either that answer or the text as the module left it. For the pump names
    // `stage` carries the capacity.
    std::string Named(HoldingTank& module, const char* name, std::string text, std::int16_t stage = 0,
                      bool read = false)
    {
        module.SetNamedValue(1, stage, name, 0, text, read);
        return text;
    }

    ProgramState state;
    bool us = false;
    double hours = 0;
    UnitServices services;
    std::unique_ptr<HoldingTank> cso;
    std::unique_ptr<HoldingTank> balance;
    EngineArrays arrays;
    EnginePass pass;
};

TEST_F(HoldingTankTest, ModelsRegisterTheEngineOrderAndTheStatesComeBackWithTheLargestVolume)
{
    HoldingTankRecord one = Tank(1, false);
    one.states[StartSlot].TankVolume = 40;
    one.states[StartSlot].HydraulicAge = 3;
    one.states[StartSlot].D[holding::PartBOD] = 77;  // ninth in the state set, seventh in the engine
    Add(*cso, one);
    ASSERT_EQ(cso->RegisterProcesses(pass), 0);
    // Links 1, 2 and 3 appear as streams 101, 102 and 103, which shows that the mapping was
    // applied.
    EXPECT_EQ(arrays.processTable[0].fields, (std::array<std::int32_t, 11>{101, 0, 0, 102, 103, 0, 1, 0, 1, 1, 21}));
    EXPECT_EQ(arrays.states.count, 26);
    EXPECT_EQ(arrays.parameters.values[0], 2);  // a new overflow tank: mode 2, 1000 and 100 m3
    EXPECT_EQ(arrays.parameters.values[1], 1000);
    EXPECT_EQ(arrays.parameters.values[2], 100);
    EXPECT_EQ(arrays.states.values[0], 40);
    EXPECT_EQ(arrays.states.values[1], 12);
    EXPECT_EQ(arrays.states.values[2], 3);
    EXPECT_EQ(arrays.states.values[6], 77);

    // A model-3 balancing tank takes 67 state values; its results line holds 68 after the hours.
    arrays = EngineArrays{};
    HoldingTankRecord three = Tank(3, true);
    // The last of the 20 industrial values, so it must land at index 66, the end of the 67.
    three.states[StartSlot].Ind[19] = 5;
    Add(*balance, three);
    ASSERT_EQ(balance->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.states.count, 67);
    EXPECT_EQ(arrays.states.values[66], 5);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 1103);
    // Rewinds the counts so that unpacking starts at the front. Each state value is then its index
    // plus one, which makes a misplaced value show where it came from: the volume reads 1 from
    // index 0 and the age 3 from index 2.
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    for (std::size_t i = 0; i < arrays.states.values.size(); ++i)
        arrays.states.values[i] = static_cast<double>(i + 1);
    // The largest volume comes from the outputs, not the states; 432 lies outside the range 1 to
    // 67 and cannot be mistaken for a state.
    arrays.outputs.values = {432};
    ASSERT_EQ(balance->UnpackResults(pass), 0);
    const HoldingTankRecord& back = balance->Units().At(1);
    EXPECT_EQ(back.states[EndSlot].TankVolume, 1);
    EXPECT_EQ(back.states[EndSlot].HydraulicAge, 3);
    EXPECT_EQ(back.states[EndSlot].MaxVolumeToDate, 432);
    EXPECT_EQ(back.states[StartSlot].Ind[19], 5);  // the start state is never changed by a run
    const std::string line = balance->ResultsValues(balance->Units().At(1), EndSlot, 1.5);
    // The hours and 68 values make 69 fields, hence 68 commas. The 68 are the 67 states and the
    // largest volume.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 68);
    EXPECT_NE(line.find(", 432, 3\r\n"), std::string::npos) << line;

    Add(*cso, Tank(3, false, 2));
    // Assigning a new value keeps the same object, so `pass`, built on it, still refers to the
    // arrays in use.
    arrays = EngineArrays{};
    // The overflow module does not accept model 3 and returns a message number instead of 0.
    EXPECT_EQ(cso->RegisterProcesses(pass), 32071);
}

TEST_F(HoldingTankTest, TheRowInForceAndTheBalancingTankPumpsGiveThePumpedFlow)
{
    HoldingTankRecord u = Tank(1, true);
    u.operation.rows[0].PumpRate = 30;
    HoldingOperationRow later;
    later.TimeIndex = 1;
    later.Hours = 10;
    later.PumpRate = 60;
    u.operation.rows.push_back(later);
    Add(*balance, u);
    ASSERT_EQ(balance->RegisterProcesses(pass), 0);
    EXPECT_DOUBLE_EQ(PackAt(*balance, 9.99), 30);
    EXPECT_DOUBLE_EQ(PackAt(*balance, 10), 60);  // a row takes effect at exactly its hours

    HoldingTankRecord& t = balance->Units().At(1);
    // The percentage scales the row in force: half of 30 is 15.
    t.PercentFlow = 50;
    EXPECT_DOUBLE_EQ(PackAt(*balance, 0), 15);
    // Once statuses are set, the pumps replace the row's rate. Those that are on, in either letter
    // case, add up to 100 + 20, and the 50 percent still in force makes 60.
    t.PumpStatus = {"on", "OFF", "ON"};
    t.PumpCapacity = {100, 50, 20};
    EXPECT_DOUBLE_EQ(PackAt(*balance, 0), 60);
    // Statuses set with capacities 0 pump nothing.
    t.PercentFlow = 100;
    t.PumpCapacity = {0, 0, 0};
    EXPECT_DOUBLE_EQ(PackAt(*balance, 0), 0);

    // Reading the parameters changes nothing that is packed.
    t.PumpStatus = {"", "", ""};
    // A blank status reads as "ON" but must stay blank in the record. If the read stored its
    // answer, the pumps would take over with capacities of 0 and the flow below would be 0 instead
    // of 30.
    EXPECT_EQ(std::get<std::string>(balance->GetParameter(1, 0, 12)), "ON");
    EXPECT_EQ(balance->GetNamedValue(1, 1, "pump2-status"), "ON");
    EXPECT_EQ(t.PumpStatus[0], "");
    EXPECT_DOUBLE_EQ(PackAt(*balance, 0), 30);

    // The overflow tank has no pumps of its own.
    HoldingTankRecord o = Tank(1, false);
    o.operation.rows[0].PumpRate = 25;
    Add(*cso, o);
    ASSERT_EQ(cso->RegisterProcesses(pass), 0);
    EXPECT_DOUBLE_EQ(PackAt(*cso, 3), 25);
}

TEST_F(HoldingTankTest, NamedValuesDriveThePumps)
{
    HoldingTankRecord u = Tank(1, true);
    u.operation.rows[0].PumpRate = 80;
    Add(*balance, u);
    HoldingTankRecord& t = balance->Units().At(1);

    // The pump number in the name counts from 1 and the array from 0. The sign of the capacity is
    // dropped, so -40 is stored as 40.
    Named(*balance, "PUMP2-STATUS", "ON", -40);
    EXPECT_EQ(t.PumpStatus[1], "ON");
    EXPECT_EQ(t.PumpCapacity[1], 40);

    // One name sets all three pumps: each takes the status, but only the first gets the capacity
    // and the others go to 0, so the total stays 25.
    Named(*balance, "DIGESTER-FEED-PUMP", "OFF", 25);
    EXPECT_EQ(t.PumpStatus, (std::array<std::string, 3>{"OFF", "OFF", "OFF"}));
    EXPECT_EQ(t.PumpCapacity, (std::array<float, 3>{25, 0, 0}));
    EXPECT_EQ(Named(*balance, "digester-feed-pump", "x", 0, true), "OFF");

    // At 0 h the percentage stays 100, but pumps 1 and 2 run at half the first rate each.
    Named(*balance, "PERCENT-FLOW", "50");
    EXPECT_EQ(t.PercentFlow, 100);
    EXPECT_EQ(t.PumpStatus, (std::array<std::string, 3>{"ON", "ON", "OFF"}));
    EXPECT_EQ(t.PumpCapacity[0], 40);
    EXPECT_EQ(t.PumpCapacity[1], 40);
    // Past 0 h the same call stores the percentage instead of setting the pumps.
    hours = 2;
    Named(*balance, "PERCENT-FLOW", "50");
    EXPECT_EQ(t.PercentFlow, 50);
    EXPECT_EQ(balance->GetNamedValue(1, 1, "PERCENT-FLOW"), "50");

    // The pump rate reads back in the units it is set in (MGD in US units).
    us = true;
    Named(*balance, "PUMP_RATE", "1");
    // One million US gallons a day is about 3785.41 m3 a day, and dividing by 24 gives 157.7255
    // m3/h. The record stays metric; only the text is converted, in both directions.
    EXPECT_NEAR(t.operation.rows[0].PumpRate, 157.7255, 1e-3);
    EXPECT_EQ(Named(*balance, "PUMP_RATE", "", 0, true), "1");

    // The overflow tank compares names exactly and sets only the pump rate.
    us = false;
    Add(*cso, Tank(1, false));
    std::string rate = "12";
    cso->SetNamedValue(1, 1, "PUMP_RATE", 0, rate, false);
    EXPECT_EQ(cso->Units().At(1).operation.rows[0].PumpRate, 12);
    cso->Units().At(1).states[EndSlot].D[holding::VolS] = 7;
    EXPECT_EQ(cso->GetNamedValue(1, 1, "SS"), "7");
    // The text "-999" is the answer for a name that is not recognised, and here the lower case
    // alone is enough to miss.
    EXPECT_EQ(cso->GetNamedValue(1, 1, "ss"), "-999");
    balance->Units().At(1).states[EndSlot].D[holding::VolS] = 9;
    EXPECT_EQ(balance->GetNamedValue(1, 1, "ss"), "9");
}

TEST_F(HoldingTankTest, ParametersByNumberAndTheCalibrationFlag)
{
    Add(*cso, Tank(1, false));
    HoldingTankRecord& t = cso->Units().At(1);
    EXPECT_EQ(t.DefaultCalibration, FlagTrue);
    std::string text = "300";
    cso->SetParameterText(1, 0, 3, text, false);
    EXPECT_EQ(t.calibration.MaxVolume, 300);
    EXPECT_EQ(t.DefaultCalibration, FlagTrue);  // setting by text leaves the flag
    cso->SetParameter(1, 0, 9, 1);
    EXPECT_EQ(t.DefaultCalibration, FlagFalse);  // by number, whatever the number
    // Number 2 means different things on the two routes: SetParameter sets the first pump rate,
    // while SetParameterText below sets the minimum volume. Merging the two would change what
    // callers store.
    cso->SetParameter(1, 0, 2, 44);
    EXPECT_EQ(t.operation.rows[0].PumpRate, 44);
    text = "20";
    cso->SetParameterText(1, 0, 2, text, false);
    EXPECT_EQ(t.calibration.MinVolume, 20);
    t.states[EndSlot].D[holding::SolBOD] = 3;
    t.states[EndSlot].D[holding::SolInertCOD] = 4;
    t.states[EndSlot].D[holding::PartBOD] = 5;
    t.states[EndSlot].D[holding::PartInertCOD] = 6;
    // Number 10 adds all four parts, 3 + 4 + 5 + 6 = 18, and number 9 only the soluble two, 3 + 4
    // = 7. Distinct values make a wrong or missing part show in the sum.
    EXPECT_EQ(std::get<std::string>(cso->GetParameter(1, 0, 10)), "18");
    EXPECT_EQ(std::get<std::string>(cso->GetParameter(1, 0, 9)), "7");
    // The balancing tank answers this number with a pump status; the overflow tank has none and
    // gives empty text.
    EXPECT_EQ(std::get<std::string>(cso->GetParameter(1, 0, 12)), "");

    // A balancing tank that has not run answers its start volume.
    Add(*balance, Tank(1, true));
    balance->Units().At(1).states[StartSlot].TankVolume = 250;
    EXPECT_EQ(std::get<std::string>(balance->GetParameter(1, 0, 1)), "250");
}

TEST_F(HoldingTankTest, ABalancingTankPumpingWithoutAFirstRateWarns)
{
    // Mode 0 only mixes, so a rate of 0 is no cause for a warning. The second tank is in a pumping
    // mode with no rate and is the one reported; the third pumps at 5.
    HoldingTankRecord mixing = Tank(1, true, 1);
    HoldingTankRecord pumped = Tank(1, true, 2);
    pumped.calibration.Mode = 1;
    HoldingTankRecord running = Tank(1, true, 3);
    running.calibration.Mode = 2;
    running.operation.rows[0].PumpRate = 5;
    Add(*balance, mixing);
    Add(*balance, pumped);
    Add(*balance, running);
    const std::vector<std::string> lines = balance->GoWarnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Balancing tank 'Balance tank 2' does not appear to have any pumped flow.One user encountered "
                        "this problem by accidentally entering the intended flow in the 'Change at (hours)' row");
    // The very record that warned above is accepted in silence here, so the check belongs to the
    // balancing module.
    Add(*cso, pumped);
    EXPECT_TRUE(cso->GoWarnings().empty());
}

TEST_F(HoldingTankTest, NewAndPastedUnitsTakeTheirDefaults)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(cso->NewUnit(1, id, name, 0));
    const HoldingTankRecord& made = *cso->Units().Find(id);
    EXPECT_EQ(name, "CSO tank 1");
    EXPECT_EQ(made.Model, 1);
    EXPECT_EQ(made.calibration.Mode, 2);
    EXPECT_EQ(made.calibration.MaxVolume, 1000);
    EXPECT_EQ(made.calibration.MinVolume, 100);
    // Brings the count to three, so that the copy made next is the fourth.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(cso->NewUnit(1, id, name, 0));
    // A source of 1 copies that unit instead of starting from defaults, and the name then takes
    // the shorter form "CSO 4".
    ASSERT_TRUE(cso->NewUnit(1, id, name, 1));
    EXPECT_EQ(name, "CSO 4");
    // Numbering is kept per module: four overflow tanks exist, yet the first balancing tank is
    // number 1.
    ASSERT_TRUE(balance->NewUnit(1, id, name, 0));
    const HoldingTankRecord& b = *balance->Units().Find(id);
    EXPECT_EQ(name, "Balance tank 1");
    EXPECT_EQ(b.calibration.Mode, 0);
    EXPECT_EQ(b.calibration.MaxVolume, 0);
    EXPECT_EQ(b.PercentFlow, 100);
}

}  // namespace
}  // namespace velda::frontend

#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"

namespace velda::frontend {
namespace {

// A balancing-tank read of a unit that is not there: a box, or (unattended) the
// diagnostics log; the answer is empty either way.
TEST(BalanceParameterFailure, GoesThroughTheCatalogueAndIsSilentWhenUnattended)
{
    // Everything is built anew on each pass, so the box count starts from zero both times.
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
        auto module = MakeBALANCE(services);
        // The module holds no units, so 9 cannot be found.
        EXPECT_EQ(std::get<std::string>(module->GetParameter(9, 0, 1)), "");
        EXPECT_EQ(module->GetNamedValue(9, 0, "VOLUME"), "-999");
        // Two reads have failed by now but only one box is expected, so they must not both report.
        EXPECT_EQ(ui.boxes.size(), quiet ? 0u : 1u);
        if (!quiet) {
            EXPECT_NE(ui.boxes[0].text.find("Error in balance tank data routine."), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace velda::frontend
