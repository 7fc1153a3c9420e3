// The heat-demand unit: its calendar packed in kJ/h with the next row beside the
// row in force, the calendar grid, a new unit's zero demand, the pre-run check
// over live units only, and its tables in a works made from the shipped template.

#include "frontend/units/energy/energy_fixture.h"

#include "units/energy/heat_demand.h"

namespace velda::frontend::testing {
namespace {

HeatDemandRow DemandRow(float hours, float demand, float temperature)
{
    HeatDemandRow row;
    row.Hours = hours;
    row.Demand = demand;
    row.Temperature = temperature;
    return row;
}

TEST(HeatDemandRules, TheRowInForceAndTheNextArePackedInKilojoulesPerHour)
{
    OperationSchedule<HeatDemandRow> one;
    one.rows = {DemandRow(0, 50, 40)};
    EXPECT_EQ(HeatDemandSlice(one, 7), (std::vector<double>{0, 180000, 40, 0, 0, 1000, 180000, 40, 0, 0}));

    OperationSchedule<HeatDemandRow> two;
    two.rows = {DemandRow(0, 50, 40), DemandRow(24, 10, 30)};
    EXPECT_EQ(HeatDemandSlice(two, 12), (std::vector<double>{0, 180000, 40, 0, 0, 24, 36000, 30, 0, 0}));
    EXPECT_EQ(HeatDemandSlice(two, 30), (std::vector<double>{24, 36000, 30, 0, 0, 1024, 36000, 30, 0, 0}));
}

TEST(HeatDemandRules, AnEmptyDemandStoresNoDemandAndNoTemperatureAndTimesMustRise)
{
    std::vector<DemandGridRow> grid(HeatDemandRows);
    grid[0] = {5.0f, 20.0f, 45.0f};
    grid[1] = {10.0f, std::nullopt, 45.0f};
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
    module->Units().Find(id)->operation.rows[1].TimeIndex = 1;
    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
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

}  // namespace
}  // namespace velda::frontend::testing
