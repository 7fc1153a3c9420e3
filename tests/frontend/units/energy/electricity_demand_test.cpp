// The electricity-demand unit: its line in force and the engine's calendar and
// tariff block, the 140-value slice with the power users by kind and ID, the
// power-user form (32 at most, none found, Cancel), the base-demand grid, a new
// unit's zero start, and its tables in a works made from the shipped template.

#include "frontend/units/energy/energy_fixture.h"

#include "dialogs/dialog_dates.h"
#include "units/framework/utility_costs.h"
#include "units/energy/blowers.h"
#include "units/energy/electricity_demand.h"
#include "units/energy/surface_aerator.h"

namespace velda::frontend::testing {
namespace {

ElectricityDemandRow BaseRow(float hours, float demand)
{
    ElectricityDemandRow row;
    row.Hours = hours;
    row.Demand = demand;
    return row;
}

TEST(ElectricityDemandRules, TheRowInForceAndTheNextGiveTheLineOrTheLastRowHoldsForAThousandHours)
{
    OperationSchedule<ElectricityDemandRow> one;
    one.rows = {BaseRow(0, 40)};
    EXPECT_EQ(ElectricityDemandLine(one, 7), (std::array<double, 4>{0, 40, 1007, 40}));
    OperationSchedule<ElectricityDemandRow> three;
    three.rows = {BaseRow(0, 10), BaseRow(100, 20), BaseRow(200, 30)};
    EXPECT_EQ(ElectricityDemandLine(three, 50), (std::array<double, 4>{0, 10, 100, 20}));
    EXPECT_EQ(ElectricityDemandLine(three, 150), (std::array<double, 4>{100, 20, 200, 30}));
    EXPECT_EQ(ElectricityDemandLine(three, 250), (std::array<double, 4>{200, 30, 1250, 30}));
}

TEST(ElectricityDemandRules, TheTariffBlockStartsFromTheRunDateAndHoldsBothLastPeakMonths)
{
    UtilityTariffs t;
    t.SummerMonthPeakEnd = 9;
    t.WinterMonthPeakEnd = 3;
    t.WinterWeekend = 0.07;
    // 12:00 on Tuesday 2 January 2001.
    const std::vector<double> v = ElectricityTariffBlock(*DateSerial(2001, 1, 2, 12), t);
    ASSERT_EQ(v.size(), 35u);  // values 106 to 140
    EXPECT_EQ((std::vector<double>(v.begin(), v.begin() + 4)), (std::vector<double>{2001, 1, 2, 2}));
    // Calendar 110-123: seasons, day, night, peak months first and last, peak hours.
    EXPECT_EQ((std::vector<double>(v.begin() + 4, v.begin() + 18)),
              (std::vector<double>{4, 11, 7, 7, 0, 0, 6, 12, 9, 3, 16, 16, 19, 19}));
    EXPECT_EQ(v[18], t.AvailabilityCharge);
    EXPECT_EQ(v[34], 0.07);
    // Sunday 7 January is weekday 7.
    EXPECT_EQ(ElectricityTariffBlock(*DateSerial(2001, 1, 7), t)[3], 7);
}

class ElectricityDemandTest : public EnergyFixture {
protected:
    ElectricityDemandTest() : pass(arrays) {}
    void SetUp() override
    {
        EnergyFixture::SetUp();
        services.utilityTariffs = [this]() -> const UtilityTariffs* { return &tariffs; };
        services.runStartTime = [] { return *DateSerial(2001, 1, 2, 12); };
        module = MakeElectricityDemand(services);
        formWindows.Attach<PowerUserForm>([this](PowerUserForm& form) {
            forms.push_back(form);
            if (formAnswers.empty()) {
                form.cancelled = true;
                return true;
            }
            std::function<void(PowerUserForm&)> edit = formAnswers.front();
            formAnswers.pop_front();
            form.cancelled = false;
            edit(form);
            return true;
        });
    }
    UnitId NewUnit()
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(module->NewUnit(Works, id, name, 0));
        return id;
    }
    static void CheckAll(PowerUserForm& form)
    {
        for (PowerUserForm::Item& item : form.items)
            item.checked = true;
    }

    UtilityTariffs tariffs;
    EngineArrays arrays;
    EnginePass pass;
    std::unique_ptr<ElectricityDemand> module;
    std::vector<PowerUserForm> forms;
    std::deque<std::function<void(PowerUserForm&)>> formAnswers;
};

TEST_F(ElectricityDemandTest, PowerUsersAreListedByKindAndIdStoredInSlotOrderAndUncheckingAllWritesNoRow)
{
    AddProcess(1, 6200, 2, "Pump 2");
    AddProcess(2, 6100, 1, "HeatDemand 1");  // no power user
    AddProcess(3, 6250, 1, "InTankPump 1");
    const UnitId id = NewUnit();
    ASSERT_EQ(id, 1);
    EXPECT_EQ(module->Units().Find(id)->Name, "Electricity demand 1");

    formAnswers.push_back(CheckAll);
    EXPECT_EQ(module->EditCalibUnit(id), FlagTrue);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].caption, "Electrical demand");
    ASSERT_EQ(forms[0].items.size(), 2u);
    EXPECT_EQ(forms[0].items[1].name, "InTankPump 1");
    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("ElectricityDemandCalibUnit"), 2);
    auto back = MakeElectricityDemand(services);
    ASSERT_EQ(back->ReadUnits(Works), 0);
    ASSERT_EQ(back->ResetRunData(), 0);
    ASSERT_EQ(back->ReadRunData(Works, TheRun), 0);
    const ElectricityDemandRecord& read = *back->Units().Find(id);
    ASSERT_EQ(read.PowerUserCount, 2);
    EXPECT_EQ(read.PowerUsers[0], (PowerUser{6200, 2}));
    EXPECT_EQ(read.PowerUsers[1], (PowerUser{6250, 1}));

    // A second form: the stored users are checked; Cancel keeps them.
    EXPECT_EQ(module->EditCalibUnit(id), 0);
    EXPECT_TRUE(forms[1].items[0].checked && forms[1].items[1].checked);
    EXPECT_EQ(module->Units().Find(id)->PowerUserCount, 2);
    // Unchecking every user empties the slots, and no row is written.
    formAnswers.push_back([](PowerUserForm& form) {
        for (PowerUserForm::Item& item : form.items)
            item.checked = false;
    });
    EXPECT_EQ(module->EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(module->Units().Find(id)->PowerUserCount, 0);
    EXPECT_EQ(module->Units().Find(id)->PowerUsers[0], PowerUser{});
    {
        SQLite::Transaction transaction(*db);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("ElectricityDemandCalibUnit"), 0);
    module->DeleteWorksData(Works);
    EXPECT_EQ(Rows("ElectricityDemandOperation"), 0);
    EXPECT_EQ(Rows("ElectricityDemand"), 0);
}

TEST_F(ElectricityDemandTest, MoreThanThirtyTwoUsersAreRefusedAndAWorksWithoutUsersShowsItsMessage)
{
    const UnitId id = NewUnit();
    EXPECT_EQ(module->EditCalibUnit(id), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{electricity_demand_message::NoPowerUsers}));
    EXPECT_TRUE(forms.empty());

    for (std::int16_t k = 1; k <= 33; ++k)
        AddProcess(k, 6200, k, "Pump " + std::to_string(k));
    messages.clear();
    formAnswers.push_back(CheckAll);
    formAnswers.push_back([](PowerUserForm& form) {
        CheckAll(form);
        form.items[0].checked = false;
    });
    EXPECT_EQ(module->EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{electricity_demand_message::TooManyPowerUsers}));
    EXPECT_EQ(forms.size(), 2u);  // shown again after the refusal
    const ElectricityDemandRecord& unit = *module->Units().Find(id);
    ASSERT_EQ(unit.PowerUserCount, 32);
    EXPECT_EQ(unit.PowerUsers[0], (PowerUser{6200, 2}));
    EXPECT_EQ(unit.PowerUsers[31], (PowerUser{6200, 33}));
}

TEST_F(ElectricityDemandTest, TheSliceNamesUsersByEngineProcessAndAGoneUserIsRefusedByTheCheckAndThePack)
{
    AddProcess(1, 6200, 1, "Pump 1");
    AddProcess(2, 6250, 4, "InTankPump 4");
    const UnitId id = NewUnit();
    ElectricityDemandRecord& unit = *module->Units().Find(id);
    unit.operation.rows = {BaseRow(0, 10), BaseRow(100, 20), BaseRow(200, 30)};
    unit.operation.rows[1].TimeIndex = 1;
    unit.operation.rows[2].TimeIndex = 2;
    unit.PowerUsers[0] = {6250, 4};
    unit.PowerUsers[1] = {6200, 1};
    unit.PowerUserCount = 2;
    EXPECT_EQ(module->CheckConnections(), 0);

    ASSERT_EQ(module->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable.back().field(process_field::ModelCode), ElectricityDemandModelCode);
    EXPECT_EQ(arrays.states.count, 2);
    EXPECT_EQ(arrays.outputs.count, 1);
    arrays.processCount = 0;
    arrays.processMap.push_back({7, 1, 6200});
    arrays.processMap.push_back({9, 4, 6250});
    pass.simulatedHours = 150;
    ASSERT_EQ(module->PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, 140);
    const std::vector<double>& v = arrays.operation.values;
    EXPECT_EQ((std::vector<double>(v.begin(), v.begin() + 8)), (std::vector<double>{100, 20, 200, 30, 32, 9, 7, -1}));
    EXPECT_EQ(v[36], -1);  // slot 32
    EXPECT_EQ(v[104], 0);  // past the slots the engine reads
    EXPECT_EQ(v[105], 2001);
    EXPECT_EQ(v[109], tariffs.SummerStart);
    EXPECT_EQ(v[123], tariffs.AvailabilityCharge);

    // The in-tank pump is deleted: the check names the electricity unit and the slot.
    flowsheet.processes.clear();
    AddProcess(1, 6200, 1, "Pump 1");
    EXPECT_EQ(module->CheckConnections(), electricity_demand_message::PowerUserMissing);
    EXPECT_EQ(module->CheckFindingPlace(electricity_demand_message::PowerUserMissing),
              "Electricity demand Electricity demand 1: power user 1 is not a unit of the works.");
    arrays.processMap.pop_back();
    arrays.operation = {};
    arrays.processCount = 0;
    EXPECT_EQ(module->PackOperation(pass), electricity_demand_message::PowerUserMissing);
}

TEST_F(ElectricityDemandTest, TheBaseDemandGridDropsTimesThatDoNotRiseAndANewUnitStartsFromZero)
{
    const UnitId id = NewUnit();
    module->Units().Find(id)->operation.rows = {BaseRow(0, 50), BaseRow(10, 60)};
    module->Units().Find(id)->PowerUsers[0] = {6200, 1};
    module->Units().Find(id)->PowerUserCount = 1;
    const UnitId fresh = NewUnit();
    const ElectricityDemandRecord& next = *module->Units().Find(fresh);
    ASSERT_EQ(next.operation.rows.size(), 1u);
    EXPECT_EQ(next.operation.rows[0].Demand, 0.0f);
    EXPECT_EQ(next.PowerUserCount, 0);

    grids.push_back({[](DialogTable& table) {
        const double times[] = {0, 50, 40, 60};
        for (std::size_t r = 0; r < 4; ++r)
            table[r] = {DialogValue(times[r]), DialogValue(10.0 * (r + 1))};
        table[4] = {DialogValue(70.0), DialogValue(std::string())};
    }});
    EXPECT_EQ(module->EditOperation(fresh), FlagTrue);
    EXPECT_EQ(rowTitles.front(), "Initial");
    EXPECT_EQ(rowTitles.size(), ElectricityDemandRows);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{electricity_demand_message::InvalidSequence}));
    const auto& rows = module->Units().Find(fresh)->operation.rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].Hours, 60.0f);
    EXPECT_EQ(rows[2].TimeIndex, 2);
    EXPECT_EQ(rows[3].Demand, 0.0f);  // an empty demand is 0
}

TEST_F(ElectricityDemandTest, AWorksMadeBeforeTheseKindsWereKeptReadsNoUnitsOfThem)
{
    for (const char* table : {"ElectricityDemand", "Blower", "SurfaceAerator"})
        db->exec(std::string("DROP TABLE \"") + table + "\"");
    EXPECT_EQ(MakeElectricityDemand(services)->ReadUnits(Works), 0);
    EXPECT_EQ(MakeBlowers(services)->ReadUnits(Works), 0);
    EXPECT_EQ(MakeSurfaceAerator(services)->ReadUnits(Works), 0);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace velda::frontend::testing
