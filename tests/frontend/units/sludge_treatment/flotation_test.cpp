// The dissolved-air flotation tank: the slices of its two models in the orders
// of the engine's two routines, the pre-run check of a tank made without its
// dialog, the stage values by number and name, the rates a coupled simulator
// sets, and a run's tables read back.

#include "frontend/units/sludge_treatment/sludge_tables_fixture.h"

#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "units/sludge_treatment/flotation.h"

namespace velda::frontend::testing {
namespace {

// Returns each link's own number as its stream, with status 0. The tests can then recognise a link
// in the process record by its number, for instance link 13 at the second outlet. The caller's
// arrays receive the slices and must outlive the pass.
EnginePass PassOn(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    return pass;
}

// Routes the module's messages into ui.boxes, where a test can count and read them. errors is
// built from ui and diagnostics and so is declared after them.
class FlotationTest : public SludgeTablesTest {
protected:
    void SetUp() override
    {
        SludgeTablesTest::SetUp();
        services.errors = &errors;
    }
    Diagnostics diagnostics{state};
    ScriptedUserInterface ui;
    bError errors{ui, diagnostics};
};

TEST_F(FlotationTest, EachModelPacksItsSlicesInTheOrderOfItsEngineRoutine)
{
    // The two models differ in more than their component count. Model 1 packs depth before volume
    // and model 2 volume before depth, while the fourth and fifth operation values, 90 and 50,
    // change places. Unequal numbers are used so that a swap shows.
    const struct {
        std::int16_t model;
        std::int32_t code;
        int components;
        std::vector<double> parameters;  // stages, then depth and volume in the routine's order
        std::vector<double> operation;
    } cases[] = {
        {1, 261, 44, {3, 2.5, 120}, {10, 90, 2500, 90, 50, 5, 10}},
        {2, 262, 64, {3, 120, 2.5}, {10, 90, 2500, 50, 90, 5, 10}},
    };
    for (const auto& c : cases) {
        DAF module(services);
        New(module);
        DAFRecord& u = module.Units().At(1);
        u.Model = c.model;
        u.NumberOfStages = 3;
        u.Volume = 120;
        u.Depth = 2.5f;
        u.LinkIDs = {11, 12, 13};
        u.temperature[StartSlot].Temperature = 14;
        u.stages.At(2, StartSlot).Comp[0] = 7;
        ASSERT_EQ(module.CheckConnections(), 0);
        EngineArrays arrays;
        EnginePass pass = PassOn(arrays);
        ASSERT_EQ(module.RegisterProcesses(pass), 0) << c.model;
        EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), c.code);
        // One temperature for the whole tank and then the components stage by stage: 1 + 44 x 3 =
        // 133 for model 1, 1 + 64 x 3 = 193 for model 2.
        ASSERT_EQ(arrays.states.count, 1 + c.components * 3) << c.model;
        EXPECT_EQ(arrays.states.values[0], 14) << "the tank temperature first";
        // Index 0 is the temperature and stage 1 fills the next 44 or 64 places, so stage 2 begins
        // at index 45 or 65.
        EXPECT_EQ(arrays.states.values[1 + static_cast<std::size_t>(c.components)], 7) << "stage 2's first component";
        EXPECT_EQ(std::vector<double>(arrays.parameters.values.begin(), arrays.parameters.values.begin() + 3),
                  c.parameters);
        EXPECT_EQ(arrays.processTable[0].field(process_field::FirstOutlet + 1), 13) << "the float";
        // Registering has counted this tank already. The count goes back to zero so that packing
        // starts again at the first process.
        arrays.processCount = 0;
        ASSERT_EQ(module.PackOperation(pass), 0);
        EXPECT_EQ(std::vector<double>(arrays.operation.values.begin(), arrays.operation.values.begin() + 7),
                  c.operation)
            << c.model;
    }
}

TEST_F(FlotationTest, ATankMadeWithoutItsDialogFailsOnItsDepthThenItsVolumeThenItsLinks)
{
    DAF module(services);
    std::string name;
    New(module, -1, &name);
    EXPECT_EQ(name, "DAF tank 1");
    DAFRecord& u = module.Units().At(1);
    EXPECT_EQ(u.NumberOfStages, 2);
    // The check stops at the first fault it meets. A new tank has no depth, no volume and no
    // links, and each correction below uncovers the next fault, which fixes the order of the
    // tests.
    EXPECT_EQ(module.CheckConnections(), daf_message::NoDepth);
    const MessageEntry* text = MessageCatalogue::Standard().Find(daf_message::NoDepth);
    // Must be an ASSERT, because the pointer is dereferenced on the next line.
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("depth"), std::string::npos) << "the message names what it tests";
    u.Depth = 2;
    EXPECT_EQ(module.CheckConnections(), daf_message::NoVolume);
    u.Volume = 50;
    EXPECT_EQ(module.CheckConnections(), daf_message::Unconnected);
    u.LinkIDs = {1, 2, 3};
    EXPECT_EQ(module.CheckConnections(), 0);
}

TEST_F(FlotationTest, StageValuesByNumberAndNameAndTheRatesACoupledSimulatorSets)
{
    DAF module(services);
    const UnitId id = New(module);
    DAFRecord& u = module.Units().At(1);
    // The values go into the end slot, since that is the state the calls below answer from.
    DAFStage& second = u.stages.At(2, EndSlot);
    second.Comp[5] = 600;  // volatile solids
    second.Comp[6] = 150;  // non-volatile solids
    second.Comp[1] = 20;   // soluble BOD
    second.Comp[3] = 30;   // particulate BOD
    // Number 3 is the suspended solids, 600 + 150 = 750, the same sum that the name SS gives. BOD
    // likewise adds its soluble and particulate parts, 20 + 30 = 50.
    EXPECT_EQ(module.GetParameter(id, 2, 3), ParameterValue(std::string("750")));
    EXPECT_EQ(module.GetNamedValue(id, 2, "SS"), "750");
    EXPECT_EQ(module.GetNamedValue(id, 2, "BOD"), "50");
    // A name the module does not know gives the text -999 rather than an error, so a caller has to
    // test for it.
    EXPECT_EQ(module.GetNamedValue(id, 2, "DO"), "-999");
    EXPECT_EQ(module.GetNamedValue(id, 2, "bod"), "-999") << "names are compared as they stand";

    // The rates set the desludge and recycle rates of the row in force, not the calibration.
    DAFRow later;
    later.TimeIndex = 1;
    later.Hours = 12;
    u.operation.rows.push_back(later);
    double hours = 2;
    // The lambda holds hours by reference, so assigning to hours later in the test moves the clock
    // that the module sees.
    services.elapsedHours = [&hours] { return hours; };
    DAF coupled(services);
    New(coupled);
    DAFRecord& c = coupled.Units().At(1);
    c.operation.rows.push_back(later);
    // Kept from before the rates are set, to show afterwards that neither calibration value moved.
    const float floc = c.FlocSize, pressure = c.process.Pressure;
    std::string text = "7.5";
    // At 2 h the first row is in force and takes the desludge rate. At 13 h the second row, which
    // starts at 12 h, takes the recycle rate.
    coupled.SetNamedValue(1, 1, "DESLUDGE_FLOW", 0, text, false);
    hours = 13;
    text = "25";
    coupled.SetNamedValue(1, 1, "RECYCLE_FLOW", 0, text, false);
    EXPECT_FLOAT_EQ(c.operation.rows[0].DesludgeRate, 7.5f);
    // The first row keeps its default of 10, since the recycle rate was set after that row had
    // been superseded.
    EXPECT_FLOAT_EQ(c.operation.rows[0].RecycleRate, 10);
    EXPECT_FLOAT_EQ(c.operation.rows[1].RecycleRate, 25) << "the row in force at 13 h";
    EXPECT_FLOAT_EQ(c.FlocSize, floc);
    EXPECT_FLOAT_EQ(c.process.Pressure, pressure);
    EXPECT_EQ(c.CalibUnitDefault, FlagFalse);

    // SetParameterText: 1 the floc size, 2 the pressure; both blocks become the unit's own.
    text = "80";
    coupled.SetParameterText(1, 1, 1, text, false);
    text = "6";
    coupled.SetParameterText(1, 1, 2, text, false);
    EXPECT_FLOAT_EQ(c.FlocSize, 80);
    EXPECT_FLOAT_EQ(c.process.Pressure, 6);
    EXPECT_EQ(c.CalibSwgDefault, FlagFalse);
}

TEST_F(FlotationTest, ARunStoresBothStatesItsTemperatureAndItsCalibrationAndReadsThemBack)
{
    // Has to be in place before the unit is made, because New takes the tank's starting
    // temperature from it.
    services.ambientTemperature = [] { return 12.0f; };
    services.componentName = [](int n) { return "Compound " + std::to_string(n); };
    DAF module(services);
    New(module);
    DAFRecord& u = module.Units().At(1);
    EXPECT_FLOAT_EQ(u.temperature[StartSlot].Temperature, 12) << "the run's ambient temperature";
    u.Model = 2;
    u.NumberOfStages = 3;
    u.Volume = 40;
    u.Depth = 2;
    u.LinkIDs = {1, 2, 3};
    // The last of the 64 components, which model 1 does not have. It shows that the full width is
    // edited, stored and read back.
    u.stages.At(3, StartSlot).Comp[63] = 9;
    u.stages.At(3, EndSlot).Comp[5] = 400;
    u.temperature[EndSlot].Temperature = 16;
    u.FlocSize = 70;
    // FlocSize was written straight into the record, so the flag has to be cleared by hand. With
    // the flag still set the save would write no DAFCalibSwg row and the 70 would be lost.
    u.CalibSwgDefault = FlagFalse;
    // The grid: the 64 components under the works' names, then the tank temperature on every row;
    // the first row's temperature is taken.
    editGrid = [](DialogTable& t) {
        ASSERT_EQ(t.size(), 3u);
        ASSERT_EQ(t[0].size(), 65u);
        // The temperature column repeats the tank's single value on every row. The edit below
        // changes row 0 and leaves 12 in the others, so the 15 read afterwards can have come from
        // the first row alone.
        EXPECT_DOUBLE_EQ(t[2][64].number(), 12);
        EXPECT_DOUBLE_EQ(t[2][63].number(), 9);
        t[0][64] = DialogValue(15.0);
    };
    EXPECT_EQ(module.EditInitial(1), FlagTrue);
    ASSERT_EQ(shownItems.size(), 65u);
    // Index 44 is the 45th component, the first to carry a name from services.componentName. With
    // model 1 the same index holds the temperature, as the second edit shows.
    EXPECT_EQ(shownItems[44].Prompt, "Compound 1");
    EXPECT_EQ(rowTitles, (std::vector<std::string>{"Stage1", "Stage2", "Stage3"}));
    EXPECT_FLOAT_EQ(u.temperature[StartSlot].Temperature, 15);
    // Switching to model 1 narrows the grid to 44 components. Accepting it must leave the rest of
    // the record alone: the 9 in Comp[63] is still expected after the run is reopened.
    u.Model = 1;
    editGrid = [](DialogTable& t) { ASSERT_EQ(t[0].size(), 45u) << "44 components and the temperature"; };
    EXPECT_EQ(module.EditInitial(1), FlagTrue);
    EXPECT_EQ(shownItems[44].Prompt, "Temperature (°C)");
    u.Model = 2;
    SaveRun(module);
    // 3 stages, each with a start and an end row, make 6. The temperature belongs to the whole
    // tank and so has one row for each of the two states.
    EXPECT_EQ(Rows("DAFInitial"), 6);
    EXPECT_EQ(Rows("DAFTemperature"), 2);
    EXPECT_EQ(Rows("DAFCalibSwg"), 1);
    EXPECT_EQ(Rows("DAFCalibUnit"), 0) << "defaults write no row";
    EXPECT_EQ(Rows("DAFOperation"), 1);
    auto back = ReopenRun<DAF>();
    const DAFRecord& r = back->Units().At(1);
    EXPECT_EQ(r.Model, 2);
    EXPECT_EQ(r.NumberOfStages, 3);
    EXPECT_FLOAT_EQ(r.Volume, 40);
    EXPECT_FLOAT_EQ(r.stages.At(3, StartSlot).Comp[63], 9);
    EXPECT_FLOAT_EQ(r.stages.At(3, EndSlot).Comp[5], 400);
    EXPECT_FLOAT_EQ(r.temperature[EndSlot].Temperature, 16);
    EXPECT_FLOAT_EQ(r.temperature[StartSlot].Temperature, 15);
    EXPECT_FLOAT_EQ(r.FlocSize, 70);
    // No row was stored for this block, so it reads back as default, whereas the floc size above
    // comes from its own stored row.
    EXPECT_EQ(r.CalibUnitDefault, FlagTrue);
    ASSERT_EQ(r.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(r.operation.rows[0].DesludgeRate, 5);
    EXPECT_FLOAT_EQ(r.operation.rows[0].RecycleRate, 10);
}

// A warm start finds a tank's stages and its temperature reached. Without either it
// tells of it once, though run control reads the end states twice, and the tank
// starts afresh: the schedule read before goes back to its default row, while the
// calibration read after the first end-state read stays.
TEST_F(FlotationTest, AWarmStartWithoutEndRowsStartsTheTankAfreshAndTellsOfItOnce)
{
    for (const std::string missing : {"", "DAFInitial", "DAFTemperature"}) {
        DAF module(services);
        New(module);
        DAFRecord& u = module.Units().At(1);
        u.NumberOfStages = 2;
        u.Volume = 50;
        u.Depth = 2;
        u.LinkIDs = {1, 2, 3};
        DAFRow row;
        row.TimeIndex = 1;
        row.Hours = 5;
        row.DesludgeRate = 7;
        u.operation.rows.push_back(row);
        u.FlocSize = 80;
        u.CalibSwgDefault = FlagFalse;
        // The 3 and the 18 are written to the end slots. Finding them in the start slots later
        // proves that the warm start carried the end state over.
        for (int stage = 1; stage <= 2; ++stage)
            u.stages.At(stage, EndSlot).Comp[0] = 3;
        u.temperature[EndSlot].Temperature = 18;
        SaveRun(module);
        // Deletes just the end rows (StartEndRun = 1) of one table. The start rows stay, so the
        // warm start must not be satisfied with those.
        if (!missing.empty())
            db->exec("DELETE FROM " + missing + " WHERE StartEndRun = 1");

        // Empties the list so that the count below covers the warm start and nothing before it.
        ui.boxes.clear();
        DAF warm(services);
        ASSERT_EQ(warm.ReadUnits(Works), 0);
        ASSERT_EQ(warm.ResetRunData(), 0);
        // The schedule is read before the end state, so a missing end state can still undo it and
        // bring back the default row.
        ASSERT_EQ(warm.ReadOperationTables(Works, TheRun), 0);
        ASSERT_EQ(warm.ReadEndState(Works, TheRun), 0);
        ASSERT_EQ(warm.ReadCalibSwgTables(Works, TheRun), 0);
        ASSERT_EQ(warm.ReadCalibUnitTables(Works, TheRun), 0);
        // The second read comes after the calibration. It must neither repeat the message nor
        // reset the unit again, or the floc size of 80 just read would be lost.
        ASSERT_EQ(warm.ReadEndState(Works, TheRun), 0);
        const DAFRecord& w = warm.Units().At(1);
        const bool found = missing.empty();
        ASSERT_EQ(ui.boxes.size(), found ? 0u : 1u) << missing;
        if (!found) {
            EXPECT_NE(ui.boxes[0].text.find("Warm start DAF tank data missing"), std::string::npos);
        }
        EXPECT_EQ(w.operation.rows.size(), found ? 2u : 1u) << missing;
        EXPECT_FLOAT_EQ(w.operation.rows.back().DesludgeRate, found ? 7 : 5);
        // Either table missing gives up the whole end state: with just the temperature rows
        // deleted, the stage values are 0 as well, although their own rows are still stored.
        EXPECT_FLOAT_EQ(w.stages.At(2, StartSlot).Comp[0], found ? 3 : 0) << missing;
        EXPECT_FLOAT_EQ(w.temperature[StartSlot].Temperature, found ? 18 : 0) << missing;
        EXPECT_FLOAT_EQ(w.FlocSize, 80) << missing;
    }
}

}  // namespace
}  // namespace velda::frontend::testing
