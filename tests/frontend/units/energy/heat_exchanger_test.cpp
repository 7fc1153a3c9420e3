// The heat exchanger: the palette entry and kind give the model, the steady
// and staged packing in the engine's layout, the time since the last cleaning
// after an interval, the initial-data grid's check, its results and its tables.

#include "frontend/units/energy/energy_fixture.h"

#include "units/energy/heat_exchanger.h"

namespace velda::frontend::testing {
namespace {

// Holds the engine arrays and the pass that works on them, so a test can call the module's packing
// directly and read the result from the arrays.
class HeatExchangerTest : public EnergyFixture {
protected:
    HeatExchangerTest() : pass(arrays)
    {
        // Stream numbers are the link numbers plus 100, so a link packed without being translated
        // shows up at once: link 2 has to appear as 102.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    // Makes a connected exchanger of the wanted kind through the new-unit dialog. The answer has
    // to be queued before the unit is made, because the dialog is answered during that call. Links
    // 1 and 2 are the inlets, 3 and 4 the outlets.
    UnitId NewExchanger(HeatExchanger& module, std::int16_t variant, const char* kind)
    {
        state.editNewProcess = true;
        answers.push_back({[kind](DialogValues& v) { v[1] = DialogValue(std::string(kind)); }});
        UnitId id = 0;
        std::string name;
        // An EXPECT and not an ASSERT, since ASSERT macros return without a value and do not
        // compile in a function that returns an id.
        EXPECT_TRUE(module.NewUnitOfVariant(Works, id, name, variant, 0));
        module.SetLinks(id, std::vector<LinkId>{1, 2, 3, 4});
        return id;
    }

    // Declared before the pass, which is constructed from it; members are built in the order of
    // declaration.
    EngineArrays arrays;
    EnginePass pass;
};

// The palette variant and the kind chosen in the dialog together fix the model: variant + 1 for
// steady state and variant + 51 for dynamic. Variant 1 with "Dynamic" thus gives model 52 and
// engine code 2104.
TEST_F(HeatExchangerTest, ThePaletteEntryAndTheKindGiveTheModelAndTheEngineRoutine)
{
    HeatExchanger module(services);
    struct Case {
        std::int16_t variant;
        const char* kind;
        std::int16_t model;
        std::int32_t code;
    };
    for (const Case& k : {Case{1, "Dynamic", 52, 2104}, Case{0, "Steady-state", 1, 2101}, Case{0, "Dynamic", 51, 2103},
                          Case{1, "Steady-state", 2, 2102}}) {
        SCOPED_TRACE(k.code);
        const UnitId id = NewExchanger(module, k.variant, k.kind);
        const HeatExchangerRecord& unit = *module.Units().Find(id);
        EXPECT_EQ(unit.Model, k.model);
        EXPECT_EQ(ExchangerModelCode(unit.Model), k.code);
        EXPECT_EQ(unit.NumberOfStages, 8);
        EXPECT_EQ(unit.Name, "Heat exchanger  " + std::to_string(id));
    }
    // 2200 is the type's own code, apart from the four engine codes above.
    EXPECT_TRUE(module.AnswersTypeCode(2200));
    EXPECT_EQ(module.ModelName(52), "Dynamic");
    EXPECT_EQ(module.ModelName(2), "Steady-state");
    // The stage item goes no higher than 20.
    ASSERT_GE(shownItems.size(), 3u);
    EXPECT_EQ(shownItems[2].UpperLimit, 20);
}

TEST_F(HeatExchangerTest, ASteadyUnitPacksSixValuesAndNoStatesAndAStagedOneTheEnginesBlocks)
{
    // The steady unit is made first and so packed first. It adds no states, which puts the staged
    // unit's states at the start of the state array, while in the operation array the staged unit
    // follows the steady one's six values.
    HeatExchanger module(services);
    const UnitId steady = NewExchanger(module, 0, "Steady-state");
    const UnitId staged = NewExchanger(module, 1, "Dynamic");
    HeatExchangerRecord& s = *module.Units().Find(steady);
    s.TimeSinceLastClean = 100;
    HeatExchangerRecord& d = *module.Units().Find(staged);
    d.NumberOfStages = 3;
    d.ShellVolume = 30;
    d.TubeVolume = 12;
    // Stages count from 1 and components from 0. Component 43 is the last of the 44 packed for
    // each side, so setting it checks the end of the block.
    d.ShellState.At(2, StartSlot).Temperature = 55;
    d.ShellState.At(2, StartSlot).Comp[5] = 7;
    d.TubeState.At(2, StartSlot).Temperature = 11;
    d.TubeState.At(2, StartSlot).Comp[43] = 4;

    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 2);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 2101);
    EXPECT_EQ(arrays.processTable[0].field(process_field::States), 0);
    EXPECT_EQ(arrays.processTable[1].field(process_field::ModelCode), 2104);
    EXPECT_EQ(arrays.processTable[1].field(process_field::FirstInlet + 1), 102);
    EXPECT_EQ(arrays.processTable[1].field(process_field::FirstOutlet + 1), 104);
    // Each stage takes 90 states, 45 for the shell and 45 for the tube, so three stages take 270.
    EXPECT_EQ(arrays.states.count, 3 * 90);
    // One stage count per unit: the steady unit keeps the default 8 and the staged one has 3.
    EXPECT_EQ(arrays.parameters.values, (std::vector<double>{8, 3}));
    EXPECT_EQ(arrays.outputs.values[0], -100);  // the last cleaning 100 h before the start
    // Stage 2: the shell's temperature and 44 determinands, then the tube's.
    const std::vector<double>& y = arrays.states.values;
    // Stage 2 starts at (2 - 1) * 90. Within a side the temperature comes first, so component 5 is
    // at offset 6, and the tube's values start 45 further on.
    EXPECT_EQ(y[90 + 0], 55);
    EXPECT_EQ(y[90 + 6], 7);
    EXPECT_EQ(y[90 + 45], 11);
    EXPECT_EQ(y[90 + 45 + 44], 4);

    // The count goes back to 0 so that packing the operation data goes through the same process
    // entries again from the first.
    arrays.processCount = 0;
    ASSERT_EQ(module.PackOperation(pass), 0);
    EXPECT_EQ(arrays.operation.count, 6 + 7);
    EXPECT_EQ(std::vector<double>(arrays.operation.values.begin(), arrays.operation.values.begin() + 6),
              (std::vector<double>{1000, 200, 0, 0, 86400, 100}));
    EXPECT_EQ(std::vector<double>(arrays.operation.values.begin() + 6, arrays.operation.values.begin() + 13),
              (std::vector<double>{1000, 30, 12, 200, 0, 0, 86400}));
    // Positions in the operation array count from 1: six values of the steady unit come before, so
    // the staged unit's begin at 7.
    EXPECT_EQ(arrays.processTable[1].field(process_field::Operation), 7);

    // After an interval to 0.25 h the time since the last cleaning includes it.
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    arrays.states.values[90 + 45] = 12.5;
    pass.stateHours = 0.25;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    // The output holds the hour of the last cleaning, -100, so at 0.25 h the time since then is
    // 0.25 + 100 = 100.25, which a float holds exactly.
    EXPECT_DOUBLE_EQ(module.Units().Find(steady)->TimeSinceLastClean, 100.25f);
    // Results go to the end slot. The tube temperature is the 12.5 put into the states above, and
    // the shell's component 5 comes back as the 7 that was packed.
    EXPECT_EQ(module.Units().Find(staged)->TubeState.At(2, EndSlot).Temperature, 12.5f);
    EXPECT_EQ(module.Units().Find(staged)->ShellState.At(2, EndSlot).Comp[5], 7.0f);
}

TEST_F(HeatExchangerTest, MoreBiomassThanVolatileSolidsInATubeStageIsRefusedAndTheGridShownAgain)
{
    HeatExchanger module(services);
    const UnitId id = NewExchanger(module, 1, "Dynamic");
    module.Units().Find(id)->NumberOfStages = 2;
    grids.push_back({[](DialogTable& t) {
        t[1][6] = DialogValue(100.0);  // VolS of tube stage 2 (column 1 is the temperature)
        t[1][18] = DialogValue(60.0);  // VAuto
        t[1][20] = DialogValue(50.0);  // VHet
        t[2][0] = DialogValue(40.0);   // shell stage 1 temperature
    }});
    // The grid shown again is left without changes and cancelled, which ends the edit with 0.
    grids.push_back({{}, 0});
    EXPECT_EQ(module.EditInitial(id), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{hx_message::TooMuchBiomass}));
    ASSERT_EQ(shownTables.size(), 2u);
    EXPECT_EQ(shownTables[1][1][18].number(), 60.0);  // as entered
    EXPECT_EQ(rowTitles, (std::vector<std::string>{"Tube Stage1", "Tube Stage2", "Shell Stage1", "Shell Stage2"}));
    // The refused grid also held a valid 40 for this temperature. It is not stored either: a grid
    // is taken as a whole or not at all.
    EXPECT_EQ(module.Units().Find(id)->ShellState.At(1, StartSlot).Temperature, 15.0f);

    // The same temperature without the biomass entries is accepted, so the refusal came from the
    // biomass alone.
    grids.push_back({[](DialogTable& t) { t[2][0] = DialogValue(40.0); }});
    EXPECT_EQ(module.EditInitial(id), FlagTrue);
    EXPECT_EQ(module.Units().Find(id)->ShellState.At(1, StartSlot).Temperature, 40.0f);
}

TEST_F(HeatExchangerTest, EachResultsColumnIsTitledWithItsOwnQuantity)
{
    HeatExchanger module(services);
    const UnitId id = NewExchanger(module, 1, "Dynamic");
    HeatExchangerRecord& unit = *module.Units().Find(id);
    unit.NumberOfStages = 2;
    unit.TubeState.At(1, EndSlot).Comp[0] = 3;
    unit.TubeState.At(1, EndSlot).Temperature = 21;
    const std::vector<std::string> titles = module.ResultsTitles();
    // 90 components and the temperature. The hour and the stage that open each results line have
    // no title here.
    ASSERT_EQ(titles.size(), 91u);
    EXPECT_EQ(titles[0], "BOD of VFA (mg/l)");
    EXPECT_EQ(titles[5], "Volatile solids (mg/l)");
    EXPECT_EQ(titles[89], "Digestion component 26 (mg/l)");
    EXPECT_EQ(titles[90], "Temperature (°C)");
    const std::string lines = module.ResultsLines(unit, EndSlot, 6);
    // One line for each stage of each side: two tube and two shell stages.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4);
    const std::string first = lines.substr(0, lines.find("\r\n"));
    // 93 fields have 92 commas between them.
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), 92);  // hours, stage, 90 components, temperature
    EXPECT_EQ(first.substr(0, 8), "6, 1, 3,");
    EXPECT_EQ(first.substr(first.size() - 4), ", 21");
}

TEST_F(HeatExchangerTest, StatesCalibrationAndReportingReadBackAndDeletesRemoveEveryTable)
{
    auto module = MakeHeatExchanger(services);
    const UnitId id = NewExchanger(*module, 1, "Dynamic");
    HeatExchangerRecord& unit = *module->Units().Find(id);
    unit.NumberOfStages = 2;
    // Component 89 is the last one, so reading it back shows that the whole row of components is
    // stored.
    unit.TubeState.At(2, EndSlot).Comp[89] = 9;
    unit.ShellState.At(1, StartSlot).Temperature = 33;
    unit.kFoul = 0.01f;
    unit.TimeSinceLastClean = 12;
    unit.Report = 1;
    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    // Two stages, each with a start and an end slot, make four rows for each side.
    EXPECT_EQ(Rows("HXTubeInitial"), 4);
    EXPECT_EQ(Rows("HXShellInitial"), 4);
    EXPECT_EQ(Rows("HXCalibUnit"), 1);

    auto back = MakeHeatExchanger(services);
    ASSERT_EQ(back->ReadUnits(Works), 0);
    ASSERT_EQ(back->ResetRunData(), 0);
    ASSERT_EQ(back->ReadRunData(Works, TheRun), 0);
    const HeatExchangerRecord& read = *back->Units().Find(id);
    EXPECT_EQ(read.Model, 52);
    EXPECT_EQ(read.NumberOfStages, 2);
    EXPECT_EQ(read.LinkIDs, (std::array<LinkId, 4>{1, 2, 3, 4}));
    EXPECT_EQ(read.TubeState.At(2, EndSlot).Comp[89], 9.0f);
    EXPECT_EQ(read.ShellState.At(1, StartSlot).Temperature, 33.0f);
    EXPECT_EQ(read.kFoul, 0.01f);
    EXPECT_EQ(read.TimeSinceLastClean, 12.0f);
    EXPECT_EQ(read.Report, 1);

    back->DeleteWorksData(Works);
    for (const char* table : {"HX", "HXTubeInitial", "HXShellInitial", "HXCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

// Columns dropped from the calibration table and start rows deleted for one unit must not stop the
// other values from being read.
TEST_F(HeatExchangerTest, AnOlderWorksWithoutFoulingColumnsAndAUnitWithoutStartRowsStillReadTheRest)
{
    auto module = MakeHeatExchanger(services);
    const UnitId first = NewExchanger(*module, 1, "Dynamic");
    const UnitId second = NewExchanger(*module, 1, "Dynamic");
    for (const UnitId id : {first, second}) {
        HeatExchangerRecord& unit = *module->Units().Find(id);
        unit.NumberOfStages = 2;
        // Values made from the id tell the units apart on reading: unit 2 has 22 degrees and an
        // area of 200.
        unit.TubeState.At(1, StartSlot).Temperature = static_cast<float>(20 + id);
        unit.Area = static_cast<float>(100 * id);
        unit.kFoul = 0.02f;
    }
    {
        SQLite::Transaction transaction(*db);
        // The columns go before the units are written, so writing has to cope with the narrower
        // table as well as reading.
        for (const char* column : {"Umin", "kFoul", "CleaningCycleTime", "TimeSinceLastClean"})
            db->exec(std::string("ALTER TABLE HXCalibUnit DROP COLUMN ") + column);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        SQLite::Statement gone(*db, "DELETE FROM HXTubeInitial WHERE HXID = ?");
        gone.bind(1, first);
        gone.exec();
        transaction.commit();
    }
    EXPECT_EQ(Rows("HXCalibUnit"), 2);
    // Clears earlier messages, so that the count below covers the reading alone.
    messages.clear();
    auto back = MakeHeatExchanger(services);
    ASSERT_EQ(back->ReadUnits(Works), 0);
    ASSERT_EQ(back->ResetRunData(), 0);
    ASSERT_EQ(back->ReadRunData(Works, TheRun), 0);
    // One message for the unit, although both of its tube stages have lost their rows.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), hx_message::StartStateMissing), 1);
    const HeatExchangerRecord& a = *back->Units().Find(first);
    const HeatExchangerRecord& b = *back->Units().Find(second);
    EXPECT_EQ(a.TubeState.At(1, StartSlot).Temperature, 15.0f);  // the default start
    EXPECT_EQ(b.TubeState.At(1, StartSlot).Temperature, 22.0f);
    EXPECT_EQ(b.Area, 200.0f);
    EXPECT_EQ(b.kFoul, 0.0f);  // no column: the default
    back->DeleteWorksData(Works);
}

TEST_F(HeatExchangerTest, InUsUnitsTheCalibrationShowsSquareFeetGallonsAndBtuCoefficientsAndTakesThemBack)
{
    bool us = true;
    services.usUnits = &us;
    HeatExchanger module(services);
    const UnitId id = NewExchanger(module, 1, "Dynamic");
    HeatExchangerRecord& unit = *module.Units().Find(id);
    unit.Area = 10;
    unit.U = 1000;
    unit.Umin = 500;
    unit.ShellVolume = 2;
    // Making the unit opened a dialog of its own; clearing its record leaves the calibration
    // dialog as the first entry.
    shownValues.clear();
    // The answers repeat the two coefficients in US units, so converting them back has to give the
    // 1000 and 500 set above.
    answers.push_back({[](DialogValues& v) {
        v[1] = DialogValue(176.11018);  // BTU/(h ft2 degF)
        v[2] = DialogValue(88.05509);
    }});
    EXPECT_NE(module.EditCalibUnit(id), 0);
    ASSERT_EQ(shownValues.size(), 1u);
    const DialogValues& shown = shownValues[0];
    EXPECT_NEAR(shown[0].number(), 107.639, 1e-3);    // ft2
    EXPECT_NEAR(shown[1].number(), 176.11018, 1e-3);  // 1000 W/(m2 K)
    EXPECT_NEAR(shown[2].number(), 88.05509, 1e-3);
    // 2 m3 at about 264.172 US gallons each.
    EXPECT_NEAR(shown[6].number(), 528.344, 1e-2);  // US gal
    EXPECT_NEAR(unit.U, 1000, 1e-3);
    EXPECT_NEAR(unit.Umin, 500, 1e-3);
    // The area was not answered but still went to square feet and back, and it must not drift when
    // the dialog is accepted unchanged.
    EXPECT_NEAR(unit.Area, 10, 1e-4);
}

}  // namespace
}  // namespace velda::frontend::testing
