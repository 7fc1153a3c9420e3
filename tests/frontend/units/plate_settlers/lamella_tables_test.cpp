// The lamella settlers in a works database made from the shipped template and
// edited through the shipped dialog database: what is made, edited and saved
// reads back row for row, a warm start takes the end state, the dialogs check
// the plates against the volume, and deleting a run or the works leaves no
// row behind.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "shell/program_state.h"
#include "units/plate_settlers/lamella.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

// Drives the Lamella module against a SQLite works database and the dialog database, with lambdas
// in SetUp standing in for the user and the program around it. The showDialog and showGrid hooks
// record what the module offers and then hand the values to edit or editGrid, through which a test
// types its answers. What the tests save goes to db, and Reopen reads it into a second module, so
// the values compared there have passed through rows. The module under test and the reopened ones
// share the same services, and with them the program state, the unit flag and the list of
// messages.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

class LamellaTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // OPEN_READWRITE without OPEN_CREATE makes a missing file an error here instead of an
        // empty database that would fail later, table by table.
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services = testing::StandInServices(services);
        services.ambientTemperature = [] { return 14.5f; };
        services.componentName = [](int n) { return "Solvent " + std::to_string(n); };
        services.showMessage = [this](MessageNumber number) -> int {
            messages.push_back(number);
            return 1;
        };
        // Items come from the real dialog database, so the item counts, prompts and limits the
        // tests check are those of the stored dialogs.
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // The values are copied before edit runs, so shownValues holds what the module offered and
        // not what the test typed. Items and values are paired by index, hence the size check.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            shownItems = items;
            shownValues = values;
            // With no edit set the dialog answers 0, as if cancelled, which lets a test look at
            // the offered values without changing the unit.
            if (!edit)
                return 0;
            return edit(values);
        };
        // The grid works like the dialog, except that editGrid has no answer of its own: once it
        // is set, the grid is accepted with 1.
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            shownItems = items;
            rowTitles = rows;
            if (!editGrid)
                return 0;
            editGrid(table);
            return 1;
        };
        // Built last, so that every hook is in place in the services it is handed.
        module = std::make_unique<Lamella>(services);
    }

    // Counts a table's rows for the test works. The extra condition is appended as it stands after
    // the WorksID test, so it must begin with " AND ". A count(*) query yields one row even for an
    // empty table, so a single step is enough.
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Writes the units and all their run tables as one transaction. If a write throws, commit is
    // not reached and the transaction's destructor rolls everything back.
    void Save(Lamella& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        m.WriteInitialTables(Works, TheRun);
        m.WriteCalibSwgTables(Works, TheRun);
        m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    // Loads a fresh module from the database in the order units, reset, then run tables. A warm
    // start differs in one step: ReadEndState takes the place of ReadInitialTables. Each step is
    // expected to return 0, even where a message is shown on the way.
    std::unique_ptr<Lamella> Reopen(bool warmStart = false)
    {
        auto reopened = std::make_unique<Lamella>(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        return reopened;
    }

    // A source of 0 gives a unit with the default values, the ID of an existing unit gives a copy
    // of it. EXPECT is used since gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    UnitId New(Lamella& m, UnitId source = -1)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(m.NewUnit(Works, id, name, source));
        return id;
    }

    // Members are destroyed in reverse order, so the module goes first, then the database
    // connection, and the folder that holds the file last.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    // The services hold a pointer to this flag, so a test switches the units of later dialogs by
    // assigning it.
    bool us = false;
    UnitServices services;
    std::unique_ptr<Lamella> module;
    std::vector<std::string> titles;
    DialogItems shownItems;
    std::vector<std::string> rowTitles;
    std::function<std::int16_t(DialogValues&)> edit;
    DialogValues shownValues;
    std::vector<MessageNumber> messages;
    std::function<void(DialogTable&)> editGrid;
};

TEST_F(LamellaTablesTest, ANewUnitTakesTheDefaultsAndACopyKeepsWhatItCopied)
{
    const UnitId id = New(*module, 0);
    const LamellaRecord& made = module->Units().At(1);
    EXPECT_EQ(made.Name, "Lamella settler " + std::to_string(id));
    EXPECT_EQ(made.Model, 1);
    EXPECT_EQ(module->ModelName(1), "BOD");
    EXPECT_EQ(module->ModelName(4), "Settleable fractions, industrial components");
    EXPECT_EQ(made.NumberOfStages, 2);
    EXPECT_FLOAT_EQ(made.PlateSpacing, 0);
    ASSERT_EQ(made.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(made.operation.rows[0].SludgePercTS, 0.5f);
    // Stage 10 lies beyond the two stages in use, so this also shows that the defaults fill the
    // stages that a larger stage count would bring in.
    EXPECT_FLOAT_EQ(made.stages.At(10, EndSlot).Temperature, 14.5f) << "the run's ambient temperature";
    EXPECT_FLOAT_EQ(made.sewage.Settlingh, 1.3f);
    EXPECT_FLOAT_EQ(made.process.SludgeSpGravity, 1.05f);
    EXPECT_EQ(made.CalibSwgDefault, FlagTrue);
    EXPECT_FALSE(state.codModelsInUse);
    EXPECT_EQ(module->CheckConnections(), 12446) << "the plates are reported first";

    // One value each from the volume, the plates and the sewage calibration, so that a copy which
    // misses one of these parts is noticed.
    module->Units().At(1).Volume = 300;
    module->Units().At(1).PlateAngle = 55;
    module->Units().At(1).sewage.SettlingK = 6;
    const UnitId copy = New(*module, id);
    const LamellaRecord& copied = module->Units().At(2);
    // A copy is named "Lamella N", while a unit made from the defaults is named "Lamella settler
    // N".
    EXPECT_EQ(copied.Name, "Lamella " + std::to_string(copy));
    EXPECT_FLOAT_EQ(copied.Volume, 300);
    EXPECT_FLOAT_EQ(copied.PlateAngle, 55);
    EXPECT_FLOAT_EQ(copied.sewage.SettlingK, 6);
}

TEST_F(LamellaTablesTest, TheStaticDialogRefusesAVolumeThatCannotHoldThePlatesAndConvertsUsUnits)
{
    const UnitId id = New(*module, 0);
    int shows = 0;
    // Runs at each showing of the dialog, so the count in shows tells the first answer from the
    // second. With an area of 5 and a submergence of 3 the plates take 5 x 3 = 15: the first
    // volume of 10 is refused, and 15, exactly enough, is accepted.
    edit = [&shows](DialogValues& values) -> std::int16_t {
        ++shows;
        EXPECT_EQ(values.size(), 11u);
        values[1] = DialogValue(std::string("COD"));
        values[3] = DialogValue(shows == 1 ? 10.0 : 15.0);  // volume
        values[4] = DialogValue(5.0);                       // area
        values[8] = DialogValue(3.0);                       // submergence
        return 1;
    };
    std::string name;
    EXPECT_EQ(module->EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(shows, 2) << "shown again after the message";
    EXPECT_EQ(messages, std::vector<MessageNumber>{12439});
    const LamellaRecord& u = module->Units().At(1);
    EXPECT_FLOAT_EQ(u.Volume, 15);
    EXPECT_FLOAT_EQ(u.PlateSubmergence, 3);
    EXPECT_EQ(u.Model, 2);
    EXPECT_TRUE(state.codModelsInUse) << "a COD model sets the works' basis";
    EXPECT_FLOAT_EQ(shownItems[2].UpperLimit, 10);

    // The stack must be longer than one plate spacing.
    messages.clear();
    shows = 0;
    // The first length of 0.01 is below the spacing of 0.05 and is refused, the second of 1.0
    // passes. Volume, area and submergence keep the values accepted above, so the volume check
    // stays satisfied.
    edit = [&shows](DialogValues& values) -> std::int16_t {
        ++shows;
        values[5] = DialogValue(shows == 1 ? 0.01 : 1.0);  // length
        values[9] = DialogValue(0.05);                     // spacing
        // A third showing is cancelled, so a module that went on refusing would fail the test and
        // not loop without end.
        return shows <= 2 ? 1 : 0;
    };
    EXPECT_EQ(module->EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(messages, std::vector<MessageNumber>{12439});
    EXPECT_FLOAT_EQ(module->Units().At(1).Length, 1);

    // In US units the plate spacing is shown in inches, the volume in gallons.
    module->Units().At(1).PlateSpacing = 0.0508f;
    module->Units().At(1).Volume = 3.785411f;
    us = true;
    // The record stays metric and only the offered values are converted: 0.0508 m is 2 inches,
    // 3.785411 m3 is 1000 US gallons. With no edit the call returns 0 and shownValues keeps the
    // converted numbers.
    edit = {};
    EXPECT_EQ(module->EditStaticData(id, name), 0);
    ASSERT_EQ(shownValues.size(), 11u);
    EXPECT_NEAR(shownValues[9].number(), 2, 1e-4);
    EXPECT_NEAR(shownValues[3].number(), 1000, 1e-2);
}

TEST_F(LamellaTablesTest, SavedWorksReopensRowForRowAndDeletesClean)
{
    const UnitId model4 = New(*module, 0);
    const UnitId model2 = New(*module, 0);
    const UnitId deleted = New(*module, 0);
    // The references are taken after the last New, so no further unit is added between taking and
    // using them.
    LamellaRecord& four = module->Units().At(1);
    four.Model = 4;
    four.NumberOfStages = 3;
    four.Volume = 800;
    four.PlateSpacing = 0.04f;
    four.LinkIDs = {1, 2, 3};
    // Values differ by stage and by slot (1, 2, 3 at the start; 10, 20, 30 at the end), so rows
    // read back into the wrong stage or slot would show.
    for (int k = 1; k <= 3; ++k) {
        four.stages.At(k, StartSlot).V(80) = static_cast<float>(k);
        four.stages.At(k, EndSlot).V(92) = static_cast<float>(10 * k);
    }
    LamellaRecord& two = module->Units().At(2);
    two.Model = 2;
    two.NumberOfStages = 3;
    two.stages.At(3, StartSlot).SettlXCOD = 4.5f;
    two.stages.At(2, EndSlot).SolCOD = 40;
    two.sewage.SettlFractVS = 0.6f;
    // A calibration row is written only for a unit whose default flag is off. The unit calibration
    // flags stay on, so that table is expected to stay empty.
    two.CalibSwgDefault = FlagFalse;
    LamellaOperationRow later;
    later.TimeIndex = 1;
    later.Hours = 6;
    later.SludgePercTS = 3;
    two.operation.rows.push_back(later);
    module->MarkDeleted(deleted, FlagTrue);
    Save(*module);

    EXPECT_EQ(Rows("LamellaTank"), 2);
    // Model 4 stores one row per value: 3 stages x 2 slots x 93 values = 558. Model 2 stores one
    // row per stage and slot in the other table, 3 x 2 = 6.
    EXPECT_EQ(Rows("LamellaTankInitialV3", " AND LamellaTankID = " + std::to_string(model4)), 558);
    EXPECT_EQ(Rows("LamellaTankInitial", " AND LamellaTankID = " + std::to_string(model2)), 6);
    EXPECT_EQ(Rows("LamellaTankInitial", " AND LamellaTankID = " + std::to_string(model4)), 0);
    // One default row for the first unit and two for the second. The unit marked deleted before
    // the save adds nothing to any of these counts.
    EXPECT_EQ(Rows("LamellaTankOperation"), 3);
    EXPECT_EQ(Rows("LamellaTankCalibSwg"), 1) << "only the edited calibration";
    EXPECT_EQ(Rows("LamellaTankCalibUnit"), 0);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 250"), 2);

    std::unique_ptr<Lamella> reopened = Reopen();
    ASSERT_EQ(reopened->UnitCount(), 2);
    const LamellaRecord& r4 = reopened->Units().At(1);
    EXPECT_EQ(r4.Model, 4);
    EXPECT_FLOAT_EQ(r4.Volume, 800);
    EXPECT_FLOAT_EQ(r4.PlateSpacing, 0.04f);
    EXPECT_EQ(r4.LinkIDs, (std::array<LinkId, 3>{1, 2, 3}));
    EXPECT_FLOAT_EQ(r4.stages.At(3, StartSlot).V(80), 3);
    EXPECT_FLOAT_EQ(r4.stages.At(2, EndSlot).V(92), 20);
    const LamellaRecord& r2 = reopened->Units().At(2);
    EXPECT_FLOAT_EQ(r2.stages.At(3, StartSlot).SettlXCOD, 4.5f);
    ASSERT_EQ(r2.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(r2.operation.rows[1].SludgePercTS, 3);
    EXPECT_FLOAT_EQ(r2.sewage.SettlFractVS, 0.6f);
    EXPECT_EQ(r2.CalibSwgDefault, FlagFalse);
    EXPECT_EQ(r2.CalibUnitDefault, FlagTrue);
    EXPECT_TRUE(state.codModelsInUse);

    // A warm start takes the end state as the new start.
    std::unique_ptr<Lamella> warm = Reopen(true);
    // Stage 2 ended with 10 x 2 = 20 in value 92. Its start slot was not given that value, so 20
    // can only come from the end rows.
    EXPECT_FLOAT_EQ(warm->Units().At(1).stages.At(2, StartSlot).V(92), 20);
    EXPECT_FLOAT_EQ(warm->Units().At(2).stages.At(2, StartSlot).SolCOD, 40);
    EXPECT_TRUE(messages.empty());

    {
        SQLite::Transaction transaction(*db);
        module->DeleteRunData(Works, TheRun);
        transaction.commit();
    }
    // Deleting the run empties the run tables and the report rows but leaves the two units, which
    // belong to the works and go with DeleteWorksData below.
    for (const char* table : {"LamellaTankOperation", "LamellaTankInitial", "LamellaTankInitialV3",
                              "LamellaTankCalibSwg", "LamellaTankCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 250"), 0);
    EXPECT_EQ(Rows("LamellaTank"), 2);
    {
        SQLite::Transaction transaction(*db);
        module->DeleteWorksData(Works);
        transaction.commit();
    }
    EXPECT_EQ(Rows("LamellaTank"), 0);
}

TEST_F(LamellaTablesTest, AWarmStartWithoutEndRowsOfANamedModelStartsFromTheDefaults)
{
    const UnitId id = New(*module, 0);
    // A start value unlike the default of 0: if the warm start fell back on the saved start rows
    // instead of the defaults, 30 would come back.
    module->Units().At(1).stages.At(1, StartSlot).SolBOD = 30;
    Save(*module);
    // StartEndRun = 1 marks the end rows, so the start rows stay in the table and the warm start
    // finds no end state for the unit.
    SQLite::Statement drop(*db, "DELETE FROM LamellaTankInitial WHERE StartEndRun = 1");
    drop.exec();
    std::unique_ptr<Lamella> warm = Reopen(true);
    EXPECT_EQ(messages, std::vector<MessageNumber>{12442});
    EXPECT_FLOAT_EQ(warm->Units().At(1).stages.At(1, StartSlot).SolBOD, 0);
    EXPECT_EQ(warm->Units().At(1).ID, id);
}

TEST_F(LamellaTablesTest, TheOperationGridDropsTimesThatDoNotRiseAndFillsAnEmptySludgeCell)
{
    const UnitId id = New(*module, 0);
    // Of the times 0, 5, 3 and 8 the 3 is dropped, as it does not rise above 5, while 8 is kept.
    // The ASSERTs leave only this lambda on failure, not the test.
    editGrid = [](DialogTable& table) {
        ASSERT_EQ(table.size(), 11u);
        ASSERT_EQ(table[0].size(), 2u);
        const double times[] = {0, 5, 3, 8};
        for (std::size_t r = 0; r < 4; ++r) {
            table[r][0] = DialogValue(times[r]);
            table[r][1] = DialogValue(1.0 + static_cast<double>(r));
        }
        table[3][1] = DialogValue();
        table[4][0] = DialogValue(0.0);  // a later row at 0 h is no row
        table[4][1] = DialogValue(9.0);
    };
    EXPECT_EQ(module->EditOperation(id), FlagTrue);
    EXPECT_EQ(rowTitles.front(), "Initial");
    EXPECT_EQ(rowTitles.back(), "Change 10");
    EXPECT_EQ(messages, std::vector<MessageNumber>{32200});
    const auto& rows = module->Units().At(1).operation.rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[1].Hours, 5);
    EXPECT_FLOAT_EQ(rows[2].Hours, 8);
    // The rows above hold 1, 2 and 3, so the 5 is a fill value and not carried down from a
    // neighbour.
    EXPECT_FLOAT_EQ(rows[2].SludgePercTS, 5) << "an empty cell";
    // Kept rows are renumbered without a gap: this one stood at index 3 of the grid.
    EXPECT_EQ(rows[2].TimeIndex, 2);
}

TEST_F(LamellaTablesTest, TheInitialGridOfModel4NamesTheWorksComponents)
{
    const UnitId id = New(*module, 0);
    module->Units().At(1).Model = 4;
    EXPECT_EQ(module->EditInitial(id), 0);
    ASSERT_EQ(shownItems.size(), 93u);
    // Items 72 to 91 take their prompts from componentName, item 71 + n showing component n, for
    // 20 components.
    EXPECT_EQ(shownItems[72].Prompt, "Solvent 1");
    EXPECT_EQ(shownItems[91].Prompt, "Solvent 20");
    EXPECT_EQ(titles.back(), "Edit lamella settler initial data");
    module->Units().At(1).Model = 2;
    EXPECT_EQ(module->EditInitial(id), 0);
    EXPECT_EQ(shownItems.size(), 19u);
    // The two grids have different titles: this one writes "Lamella" with a capital, that of model
    // 4 does not.
    EXPECT_EQ(titles.back(), "Edit Lamella settler initial data");
}

}  // namespace
}  // namespace velda::frontend::testing
