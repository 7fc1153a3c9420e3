// The heat-demand unit: its calendar packed in kJ/h with the next row beside the
// row in force, the calendar grid, a new unit's zero demand, the pre-run check
// over live units only, and its tables in a works made from the shipped template.

#include "frontend/units/energy/energy_fixture.h"

#include "units/energy/electricity_demand.h"
#include "units/energy/heat_demand.h"

namespace velda::frontend::testing {
namespace {

// TimeIndex is not set here, so a test that depends on the order of the stored rows has to number
// them itself.
HeatDemandRow DemandRow(float hours, float demand, float temperature)
{
    HeatDemandRow row;
    row.Hours = hours;
    row.Demand = demand;
    row.Temperature = temperature;
    return row;
}

// Each slice is two blocks of five values: hour, demand in kJ/h, temperature and two zeros, first
// for the row in force and then for the row after it. Demands are entered in kW, so 50 becomes 50
// * 3600 = 180000.
TEST(HeatDemandRules, TheRowInForceAndTheNextArePackedInKilojoulesPerHour)
{
    OperationSchedule<HeatDemandRow> one;
    one.rows = {DemandRow(0, 50, 40)};
    // With a single row there is no next one, so the row in force is repeated 1000 h after its own
    // hour: 0 + 1000.
    EXPECT_EQ(HeatDemandSlice(one, 7), (std::vector<double>{0, 180000, 40, 0, 0, 1000, 180000, 40, 0, 0}));

    OperationSchedule<HeatDemandRow> two;
    two.rows = {DemandRow(0, 50, 40), DemandRow(24, 10, 30)};
    EXPECT_EQ(HeatDemandSlice(two, 12), (std::vector<double>{0, 180000, 40, 0, 0, 24, 36000, 30, 0, 0}));
    // Hour 30 is past the last row at 24, so that row is in force and its repeat stands at 24 +
    // 1000 = 1024.
    EXPECT_EQ(HeatDemandSlice(two, 30), (std::vector<double>{24, 36000, 30, 0, 0, 1024, 36000, 30, 0, 0}));
}

TEST(HeatDemandRules, AnEmptyDemandStoresNoDemandAndNoTemperatureAndTimesMustRise)
{
    // The rows not filled in below stay empty and add nothing to the outcome.
    std::vector<DemandGridRow> grid(HeatDemandRows);
    // The first row's 5 h is stored as hour 0, so the calendar has a row in force from the start.
    grid[0] = {5.0f, 20.0f, 45.0f};
    grid[1] = {10.0f, std::nullopt, 45.0f};
    // A second row at 10 h does not rise above the one before it, so it is left out and the
    // sequence is reported as invalid. The row after it has no time and is left out too.
    grid[2] = {10.0f, 30.0f, 45.0f};
    grid[3] = {std::nullopt, 30.0f, 45.0f};
    grid[4] = {20.0f, 40.0f, std::nullopt};
    const HeatDemandGridOutcome outcome = AcceptHeatDemandGrid(grid);
    EXPECT_TRUE(outcome.invalidSequence);
    ASSERT_EQ(outcome.rows.size(), 3u);
    EXPECT_EQ(outcome.rows[0].Hours, 0.0f);
    EXPECT_EQ(outcome.rows[0].Demand, 20.0f);
    EXPECT_EQ(outcome.rows[1].Hours, 10.0f);
    EXPECT_EQ(outcome.rows[1].Demand, 0.0f);
    EXPECT_EQ(outcome.rows[1].Temperature, 0.0f);
    EXPECT_EQ(outcome.rows[2].Hours, 20.0f);
    // TimeIndex counts the rows kept, not the grid's lines: the fifth line is the third row kept
    // and gets index 2.
    EXPECT_EQ(outcome.rows[2].TimeIndex, 2);
}

class HeatDemandTest : public EnergyFixture {};

TEST_F(HeatDemandTest, ANewUnitStartsFromNoDemandAndOnlyLiveUnitsAreChecked)
{
    HeatDemand module(services);
    UnitId first = 0, second = 0, copy = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, first, name, 0));
    EXPECT_EQ(name, "HeatDemand 1");
    module.Units().Find(first)->operation.rows = {DemandRow(0, 50, 40), DemandRow(24, 10, 30)};
    // The last argument names the unit to copy, and 0 asks for a fresh one. The copy takes over
    // both calendar rows but none of the links.
    ASSERT_TRUE(module.NewUnit(Works, copy, name, first));
    EXPECT_EQ(name, "Heat Demand 2");
    EXPECT_EQ(module.Units().Find(copy)->operation.rows.size(), 2u);
    ASSERT_TRUE(module.NewUnit(Works, second, name, 0));
    const HeatDemandRecord& fresh = *module.Units().Find(second);
    ASSERT_EQ(fresh.operation.rows.size(), 1u);
    EXPECT_EQ(fresh.operation.rows[0].Demand, 0.0f);
    EXPECT_EQ(fresh.operation.rows[0].Temperature, 0.0f);

    for (UnitId id : {first, second})
        module.SetLinks(id, std::vector<LinkId>{1, 2});
    EXPECT_EQ(module.CheckConnections(), heat_demand_message::LinkMissing);  // the copy starts unconnected
    // Marking the copy deleted takes the one unconnected unit out of the check, which then answers
    // 0 although the copy still has no links.
    module.MarkDeleted(copy, FlagTrue);
    EXPECT_EQ(module.CheckConnections(), 0);
}

TEST_F(HeatDemandTest, TheCalendarReadsBackInIndexOrderAndDeletesRemoveIt)
{
    auto module = MakeHeatDemand(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    module->Units().Find(id)->operation.rows = {DemandRow(0, 50, 40), DemandRow(24, 10, 30)};
    // The second row needs its own index because the calendar is read back in index order.
    module->Units().Find(id)->operation.rows[1].TimeIndex = 1;
    {
        // Both writes share one transaction, which rolls back on leaving the block unless it has
        // been committed.
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    // A second module on the same database starts without the first one's units, so what it holds
    // below came from the tables. Units are read before run data, since the calendar rows belong
    // to units already known.
    auto back = MakeHeatDemand(services);
    ASSERT_EQ(back->ReadUnits(Works), 0);
    ASSERT_EQ(back->ResetRunData(), 0);
    ASSERT_EQ(back->ReadRunData(Works, TheRun), 0);
    const auto& rows = back->Units().Find(id)->operation.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Hours, 24.0f);
    EXPECT_EQ(rows[1].Demand, 10.0f);
    back->DeleteWorksData(Works);
    EXPECT_EQ(Rows("HeatDemandOperation"), 0);
    EXPECT_EQ(Rows("HeatDemand"), 0);
}

TEST_F(HeatDemandTest, InUsUnitsTheCalendarShowsDegreesFahrenheitAndKeepsDegreesCelsius)
{
    bool us = true;
    // The services keep a pointer to this local flag, so it has to outlive the module's calls.
    services.usUnits = &us;
    HeatDemand module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    module.Units().Find(id)->operation.rows = {DemandRow(0, 50, 60)};
    // The queued edit fills the second and third lines and leaves the first as shown. 176 °F is
    // (176 - 32) / 1.8 = 80 °C; 20 °F would be about -6.7 °C and is stored as 0.
    grids.push_back({[](DialogTable& t) {
        t[1] = {DialogValue(12.0), DialogValue(20.0), DialogValue(176.0)};
        t[2] = {DialogValue(24.0), DialogValue(30.0), DialogValue(20.0)};  // below freezing: 0 degrees C
    }});
    EXPECT_EQ(module.EditOperation(id), FlagTrue);
    ASSERT_EQ(shownTables.size(), 1u);
    // The stored 60 °C is shown as 60 * 1.8 + 32 = 140 °F.
    EXPECT_NEAR(shownTables[0][0][2].number(), 140, 1e-4);
    const auto& rows = module.Units().Find(id)->operation.rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(rows[0].Temperature, 60, 1e-4);
    EXPECT_NEAR(rows[1].Temperature, 80, 1e-4);
    EXPECT_EQ(rows[2].Temperature, 0.0f);
    EXPECT_NEAR(HeatDemandSlice(module.Units().Find(id)->operation, 12)[2], 80, 1e-4);  // the engine's degrees C

    // The US dialogs title the column in degrees F.
    auto usDialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOGUS.MDB");
    usDialogs->OpenCursors();
    DialogItems items;
    ASSERT_TRUE(ReadDialogItems(*usDialogs, HeatDemandType, 10, items));
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[2].Prompt, "Lowest return temperature less 5 degrees (°F)");
    // 32 °F is 0 °C, the same floor that the entry of 20 °F was raised to.
    EXPECT_EQ(items[2].LowerLimit, 32);
}

// The demand calendars are a site's own, not the run's: a run that starts later keeps them
// as entered, and the shift answers no fault.
TEST_F(HeatDemandTest, ARunStartingLaterKeepsBothDemandCalendarsAsEntered)
{
    auto heat = MakeHeatDemand(services);
    auto electricity = MakeElectricityDemand(services);
    UnitId h = 0, e = 0;
    std::string name;
    ASSERT_TRUE(heat->NewUnit(Works, h, name, 0));
    ASSERT_TRUE(electricity->NewUnit(Works, e, name, 0));
    heat->Units().Find(h)->operation.rows = {DemandRow(0, 50, 40), DemandRow(24, 10, 30)};
    ElectricityDemandRow power;
    power.Demand = 70;
    ElectricityDemandRow later = power;
    later.Hours = 12;
    electricity->Units().Find(e)->operation.rows = {power, later};
    // 6 h falls before the second row of both calendars (24 h and 12 h) and 30 h after it, so a
    // shift that moved rows or dropped passed ones would show in the hours checked below.
    for (const float offset : {6.0f, 30.0f}) {
        EXPECT_EQ(heat->ShiftOperationData(offset), 0) << offset;
        EXPECT_EQ(electricity->ShiftOperationData(offset), 0) << offset;
    }
    const auto& heatRows = heat->Units().Find(h)->operation.rows;
    ASSERT_EQ(heatRows.size(), 2u);
    EXPECT_EQ(heatRows[1].Hours, 24.0f);
    const auto& powerRows = electricity->Units().Find(e)->operation.rows;
    ASSERT_EQ(powerRows.size(), 2u);
    EXPECT_EQ(powerRows[1].Hours, 12.0f);
}

}  // namespace
}  // namespace velda::frontend::testing
