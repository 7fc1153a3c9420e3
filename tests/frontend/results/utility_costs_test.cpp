// The utility tariffs of a run: the gas seasons, the run's row of
// "Electricity Costs" in a works made from the shipped template, and the
// tariff window's grid.

#include "frontend/shell/temp_folder.h"
#include "frontend/works/works_test_support.h"

#include "units/framework/utility_costs.h"
#include "units/framework/unit_registry.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <memory>

namespace velda::frontend::testing {
namespace {

SQLite::Database& NoDatabase() { throw std::logic_error("no database"); }

TEST(UtilityCosts, GasIsPricedAtTheRateOfTheSimulatedSeason)
{
    UtilityCosts tariffs(NoDatabase);
    tariffs.fields.GasWinter = 6;
    tariffs.fields.GasSummer = 9;
    for (int month = 1; month <= 12; ++month) {
        const bool summer = month >= 4 && month <= 10;
        EXPECT_EQ(tariffs.IsSummer(month), summer) << month;
        EXPECT_DOUBLE_EQ(tariffs.GasCostInMonth(2000, month), summer ? 18 : 12) << month;
    }
    tariffs.simulatedMonth = [] { return 5; };
    EXPECT_DOUBLE_EQ(tariffs.GasCost(2000), 18);

    tariffs.fields.WinterStart = 2;
    tariffs.fields.SummerStart = 8;
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(tariffs.IsSummer(month), month == 1 || month >= 8) << month;
    tariffs.fields.SummerStart = 2;
    for (int month = 1; month <= 12; ++month)
        EXPECT_FALSE(tariffs.IsSummer(month)) << "equal starts: every month is winter";
}

// Every field away from its default.
UtilityTariffs Edited()
{
    UtilityTariffs t;
    t.AvailabilityCharge = 2.5;
    t.ContractedPower = 450;
    t.ExcessCapacityCharge = 3.25;
    t.WinterStart = 10;
    t.SummerStart = 5;
    t.NightStartWinter = 1;
    t.DayStartWinter = 8;
    t.NightStartSummer = 2;
    t.DayStartSummer = 6;
    t.WinterMonthPeakStart = 11;
    t.SummerMonthPeakStart = 7;
    t.WinterMonthPeakEnd = 2;
    t.SummerMonthPeakEnd = 8;
    t.WinterPeakEnd = 20;
    t.SummerPeakEnd = 18;
    t.WinterPeakStart = 15;
    t.SummerPeakStart = 14;
    t.WinterNight = 0.051;
    t.SummerNight = 0.041;
    t.WinterWeekend = 0.052;
    t.SummerWeekend = 0.042;
    t.WinterPeak = 0.061;
    t.SummerPeak = 0.043;
    t.WinterOther = 0.056;
    t.SummerOther = 0.044;
    t.FossilFuelLevyWinter = 0.001;
    t.FossilFuelLevySummer = 0.002;
    t.ClimateChangeLevyWinter = 0.005;
    t.ClimateChangeLevySummer = 0.006;
    t.FeedInTariffWinter = 0.11;
    t.FeedInTariffSummer = 0.12;
    t.CurrencyUnit = "EUR";
    t.GasWinter = 6.5;
    t.GasSummer = 5.5;
    t.CV = 38.1;
    return t;
}

class TariffTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        tariffs.readFailed = [this](MessageNumber n, const std::string&) { failures.push_back(n); };
    }
    int Rows(const std::string& where)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"Electricity Costs\" WHERE " + where);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    UtilityCosts tariffs{[this]() -> SQLite::Database& { return *db; }};
    std::vector<MessageNumber> failures;
};

TEST_F(TariffTablesTest, ARunsTariffsAreWrittenReadBackAndDeletedWithItsRun)
{
    UnitModuleRegistry registry;
    AttachTariffs(registry, tariffs);
    tariffs.fields = Edited();
    registry.worksWide.writeTariffs(2, 1);
    registry.worksWide.writeTariffs(2, 1);
    EXPECT_EQ(Rows("WorksID = 2 AND RunID = 1"), 1) << "the run's row is replaced";
    registry.worksWide.writeTariffs(2, 3);

    UtilityCosts reopened([this]() -> SQLite::Database& { return *db; });
    UnitModuleRegistry other;
    AttachTariffs(other, reopened);
    other.worksWide.readTariffs(2, 1);
    EXPECT_EQ(reopened.fields, Edited()) << "every field, the months of the peak included";

    // A run without a row starts from the defaults, not from the run read before.
    other.worksWide.readTariffs(2, 7);
    EXPECT_EQ(reopened.fields, UtilityTariffs{});

    other.worksWide.deleteTariffsRunData(2, 1);
    EXPECT_EQ(Rows("WorksID = 2"), 1);
    other.worksWide.deleteTariffsWorksData(2);
    EXPECT_EQ(Rows("1 = 1"), 0);
    EXPECT_TRUE(failures.empty());
}

TEST_F(TariffTablesTest, AFailedWriteLeavesTheStoredRowAndSaysSo)
{
    tariffs.fields = Edited();
    tariffs.WriteData(1, 1);
    db->exec("CREATE TRIGGER refuse BEFORE INSERT ON \"Electricity Costs\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    tariffs.fields = UtilityTariffs{};
    EXPECT_THROW(tariffs.WriteData(1, 1), std::exception);
    db->exec("DROP TRIGGER refuse");
    tariffs.ReadData(1, 1);
    EXPECT_EQ(tariffs.fields, Edited()) << "the row stored before the failed write";
}

TEST_F(TariffTablesTest, AWorksMadeBeforeTheTableGetsItAtTheFirstWrite)
{
    db->exec("DROP TABLE \"Electricity Costs\"");
    tariffs.fields = Edited();
    tariffs.ReadData(1, 1);
    EXPECT_EQ(tariffs.fields, UtilityTariffs{}) << "no table: nothing stored, the defaults";
    EXPECT_NO_THROW(tariffs.DeleteRunData(1, 1));
    tariffs.fields = Edited();
    tariffs.WriteData(1, 1);
    tariffs.fields = UtilityTariffs{};
    tariffs.ReadData(1, 1);
    EXPECT_EQ(tariffs.fields, Edited());

    // A table without the months of the peak: read as the defaults, added at the next write.
    db->exec("ALTER TABLE \"Electricity Costs\" RENAME TO old");
    db->exec("CREATE TABLE \"Electricity Costs\" AS SELECT WorksID, RunID, CurrencyUnit, WinterStart, SummerStart, "
             "NightStartWinter, NightStartSummer, DayStartWinter, DayStartSummer, WinterPeakStart, SummerPeakStart, "
             "WinterPeakEnd, SummerPeakEnd, ContractedPower, AvailabilityCharge, ExcessCapacityCharge, WinterNight, "
             "SummerNight, WinterPeak, SummerPeak, WinterOther, SummerOther, WinterWeekend, SummerWeekend, "
             "FossilFuelLevyWinter, FossilFuelLevySummer, ClimateChangeLevyWinter, ClimateChangeLevySummer, "
             "FeedInTariffWinter, FeedInTariffSummer, GasWinter, GasSummer, CV FROM old");
    tariffs.ReadData(1, 1);
    UtilityTariffs expected = Edited();
    expected.WinterMonthPeakStart = 12;
    expected.SummerMonthPeakStart = 6;
    expected.WinterMonthPeakEnd = 3;
    expected.SummerMonthPeakEnd = 9;
    EXPECT_EQ(tariffs.fields, expected);
    tariffs.fields = Edited();
    tariffs.WriteData(1, 1);
    tariffs.ReadData(1, 1);
    EXPECT_EQ(tariffs.fields, Edited());
    EXPECT_TRUE(failures.empty());
}

TEST_F(TariffTablesTest, AFailedReadSaysSoAndStartsFromTheDefaults)
{
    tariffs.fields = Edited();
    db->exec("DROP TABLE \"Electricity Costs\"");
    db->exec("CREATE TABLE \"Electricity Costs\" (WorksID INTEGER, RunID INTEGER)");
    tariffs.ReadData(1, 1);
    EXPECT_EQ(failures, std::vector<MessageNumber>{TariffsNotRead});
    EXPECT_EQ(tariffs.fields, UtilityTariffs{});
}

TEST(TariffWindow, OkReadsEveryCellBackAndRefusesAValueThatIsNoNumber)
{
    UtilityCosts tariffs(NoDatabase);
    TariffGrid grid = tariffs.EditGrid();
    EXPECT_EQ(grid[12].label, "Peak charge (CU/kWh)");
    EXPECT_EQ(grid[12].winter, "0.06");
    EXPECT_EQ(grid[1].summer, "4");
    EXPECT_FALSE(grid[8].twoValues);
    grid[12].winter = "0.07";
    grid[12].summer = "0.05";
    grid[13].winter = "0.09";
    grid[13].summer = "0.08";
    grid[0].winter = "USD";
    grid[4].summer = "5";
    EXPECT_FALSE(tariffs.AcceptEdit(grid).has_value());
    EXPECT_EQ(tariffs.fields.WinterPeak, 0.07);
    EXPECT_EQ(tariffs.fields.SummerPeak, 0.05);
    EXPECT_EQ(tariffs.fields.WinterWeekend, 0.09);
    EXPECT_EQ(tariffs.fields.SummerWeekend, 0.08);
    EXPECT_EQ(tariffs.fields.CurrencyUnit, "USD");
    EXPECT_EQ(tariffs.fields.SummerMonthPeakStart, 5);

    const UtilityTariffs before = tariffs.fields;
    grid = tariffs.EditGrid();
    grid[18].summer = "cheap";
    grid[19].winter = "40";
    const std::optional<TariffCell> refused = tariffs.AcceptEdit(grid);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->row, 19);
    EXPECT_EQ(refused->column, 3);
    EXPECT_EQ(tariffs.fields, before) << "every field keeps its number";

    // The window: a refused cell is named and the window shown again; Cancel changes nothing.
    std::vector<std::string> said;
    int shown = 0;
    EXPECT_FALSE(tariffs.Edit(
        [&shown](TariffGrid& g) {
            g[2].winter = "x";
            return ++shown == 1;
        },
        [&said](MessageNumber n, const std::string& where) {
            EXPECT_EQ(n, TariffValueNotNumber);
            said.push_back(where);
        }));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(said, std::vector<std::string>{"Night start (Winter)"});
    EXPECT_EQ(tariffs.fields, before);
}

}  // namespace
}  // namespace velda::frontend::testing
