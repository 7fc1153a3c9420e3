// The ambient table of a run: its defaults and engine block, its rows in a
// works made from the shipped template, and the window's grid.

#include "frontend/shell/temp_folder.h"
#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_dates.h"
#include "run/ambient_conditions.h"
#include "run/ambient_wiring.h"
#include "units/framework/unit_registry.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <memory>

namespace velda::frontend::testing {
namespace {

TEST(AmbientConditions, TheDefaultYearPacksAsTheEngineReadsIt)
{
    AmbientConditions ambient([]() -> SQLite::Database& { throw std::logic_error("no database"); });
    EXPECT_EQ(ambient.Count(), 0);

    // 12:00 on 2 January 2001, and 1 January of that year, as day numbers.
    const std::vector<double> block = ambient.EngineBlock(DateSerial(2001, 1, 2, 12).value());
    ASSERT_EQ(block.size(), 3u);
    EXPECT_EQ(block[0], 0);

    EngineArrays arrays;
    EnginePass pass(arrays);
    ambient.RegisterProcesses(pass, DateSerial(2001, 1, 2, 12).value());
    EXPECT_EQ(ambient.Count(), 12) << "nothing loaded: the defaults first";
    ASSERT_EQ(arrays.parameters.count, 87);
    const std::vector<double>& p = arrays.parameters.values;
    EXPECT_EQ(p[0], 12);
    EXPECT_EQ(p[1], 36893.5);
    EXPECT_EQ(p[2], 36892);
    // Column by column: hours, then min and max air, RH AM and PM, min and max ground.
    EXPECT_EQ(p[3], 372);
    EXPECT_EQ(p[3 + 11], 8388);
    EXPECT_EQ(p[3 + 12], 2);         // MinTemp of record 1
    EXPECT_EQ(p[3 + 24 + 6], 22);    // MaxTemp of record 7
    EXPECT_EQ(p[3 + 36 + 11], 81);   // RelHumidAM of record 12
    EXPECT_EQ(p[3 + 48 + 1], 40);    // RelHumidPM of record 2
    EXPECT_EQ(p[3 + 60 + 4], 12.1);  // GroundTempMin of record 5
    EXPECT_EQ(p[3 + 72 + 7], 16.8);  // GroundTempMax of record 8
    EXPECT_EQ(arrays.processTable[0].fields, (std::array<std::int32_t, 11>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 30000}));
    EXPECT_TRUE(arrays.processMap.empty());

    arrays.processCount = 0;
    EnginePass operation(arrays);
    ambient.PackOperation(operation);
    EXPECT_EQ(arrays.processCount, 1);
    EXPECT_EQ(arrays.processTable[0].field(process_field::Operation), 1);
    EXPECT_EQ(arrays.operation.count, 0);
}

class AmbientTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
    }
    void Insert(int works, int run, int id, double hours)
    {
        SQLite::Statement q(*db, "INSERT INTO \"Ambient Data\" VALUES (?, ?, ?, ?, 1, 2, 3, 4, 5, 6)");
        q.bind(1, works);
        q.bind(2, run);
        q.bind(3, id);
        q.bind(4, hours);
        q.exec();
    }
    int Rows(int works)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"Ambient Data\" WHERE \"WorksID\" = ?");
        q.bind(1, works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    AmbientConditions ambient{[this]() -> SQLite::Database& { return *db; }};
};

TEST_F(AmbientTablesTest, RowsAreReadInIdOrderAndARunWithoutRowsGetsTheDefaults)
{
    Insert(2, 1, 3, 300);
    Insert(2, 1, 1, 100);
    Insert(2, 1, 2, 200);
    Insert(2, 2, 1, 999);
    ambient.ReadRunData(2, 1);
    ASSERT_EQ(ambient.Count(), 3);
    EXPECT_EQ(ambient.Records()[0].ElapsedHours, 100);
    EXPECT_EQ(ambient.Records()[1].ElapsedHours, 200);
    EXPECT_EQ(ambient.Records()[2].ElapsedHours, 300);
    EXPECT_EQ(ambient.Records()[2].GroundTempMax, 6);

    ambient.ReadRunData(2, 5);
    EXPECT_EQ(ambient.Count(), 12);
    EXPECT_EQ(ambient.Records()[0].ElapsedHours, 372);

    // A database failure also gives the defaults.
    ambient.ReadRunData(2, 1);
    db->exec("DROP TABLE \"Ambient Data\"");
    ambient.ReadRunData(2, 1);
    EXPECT_EQ(ambient.Count(), 12);
}

TEST_F(AmbientTablesTest, WritingReplacesTheRunsRowsAndTheDispatchersReachThem)
{
    Insert(2, 1, 1, 100);
    Insert(2, 1, 2, 200);
    UnitModuleRegistry registry;
    AttachAmbient(registry, ambient);
    ambient.SetRecords({{10, 1, 2, 3, 4, 5, 6}});
    registry.worksWide.writeAmbientRunData(2, 1);
    EXPECT_EQ(Rows(2), 1);
    ambient.SetDefaults();
    registry.worksWide.readAmbientRunData(2, 1);
    ASSERT_EQ(ambient.Count(), 1);
    EXPECT_EQ(ambient.Records()[0], (AmbientRecord{10, 1, 2, 3, 4, 5, 6}));

    Insert(2, 4, 1, 1);
    registry.worksWide.deleteAmbientRunData(2, 1);
    EXPECT_EQ(Rows(2), 1);
    registry.worksWide.deleteAmbientWorksData(2);
    EXPECT_EQ(Rows(2), 0);
}

TEST(AmbientWindow, OkTakesTheRowsInUseAndRefusesAValueThatIsNoNumber)
{
    AmbientConditions ambient([]() -> SQLite::Database& { throw std::logic_error("no database"); });
    AmbientGrid grid = ambient.EditGrid();
    ASSERT_EQ(grid.size(), 12u);
    EXPECT_EQ(grid[4][5], "12.1");
    EXPECT_EQ(grid[0][0], "372");

    // Clearing the last two rows leaves N two smaller.
    grid[10].fill("");
    grid[11].fill("  ");
    EXPECT_EQ(ambient.AcceptEdit(grid), 0);
    EXPECT_EQ(ambient.Count(), 10);

    // More rows than the lists held: they grow to hold them all.
    grid.resize(15);
    grid[14] = {"8700", "1", "2", "3", "4", "5", "6"};
    for (std::size_t i = 10; i < 14; ++i)
        grid[i] = {"8000", "0", "0", "0", "0", "0", "0"};
    EXPECT_EQ(ambient.AcceptEdit(grid), 0);
    ASSERT_EQ(ambient.Count(), 15);
    EXPECT_EQ(ambient.Records()[14], (AmbientRecord{8700, 1, 2, 3, 4, 5, 6}));

    // A cell that is not a number, or empty within the rows in use, refuses the grid and changes nothing.
    const std::vector<AmbientRecord> kept = ambient.Records();
    for (const char* bad : {"warm", "", "1e999", "3,5"}) {
        SCOPED_TRACE(bad);
        AmbientGrid edited = grid;
        edited[3][2] = bad;
        EXPECT_EQ(ambient.AcceptEdit(edited), AmbientValueNotNumber);
        EXPECT_EQ(ambient.Records(), kept);
    }

    // The command: a refused grid shows its message and the window again; Cancel keeps the records.
    int shown = 0;
    std::vector<MessageNumber> messages;
    auto window = [&](AmbientGrid& g) {
        ++shown;
        if (shown == 1)
            g[0][1] = "cold";
        if (shown == 2)
            g[0][1] = "-3";
        return shown <= 2;
    };
    EXPECT_TRUE(ambient.Edit(window, [&](MessageNumber n) { messages.push_back(n); }));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(messages, std::vector<MessageNumber>{AmbientValueNotNumber});
    EXPECT_EQ(ambient.Records()[0].MinTemp, -3);
    const std::vector<AmbientRecord> before = ambient.Records();
    EXPECT_FALSE(ambient.Edit(
        [](AmbientGrid& g) {
            g[0][0] = "1";
            return false;
        },
        [](MessageNumber) {}));
    EXPECT_EQ(ambient.Records(), before);
}

}  // namespace
}  // namespace velda::frontend::testing
