// The primary tanks in a works database made from the shipped template and
// edited through the shipped dialog database: what is made, edited and saved
// reads back row for row, a copy keeps what it copied, and deleting a run or
// the works leaves no row behind.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "shell/program_state.h"
#include "run/run_lifecycle.h"
#include "units/framework/unit_registry.h"
#include "units/primary/primary.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

// Each test gets a new works database in a temporary folder and a PRIMARY module whose services
// are wired to it, to the dialog database and to scripted dialogs. A test edits units through
// those dialogs or directly in the unit records, writes them with Save, and then checks both the
// raw rows by SQL and a second module filled by Reopen. All of this shares one database
// connection, so committed rows are what passes from one module to the next. The later tests cover
// schedule shifts, linked calibration, dialog descriptions, results titles and the works'
// determinand basis.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// GoogleTest constructs this fixture anew for each test, so units, titles and callbacks never
// carry over. Members are destroyed in reverse order of declaration: the module goes before the
// services, state and databases it works with, and the folder goes last, after the connection to
// the file in it is closed. Keep that order when adding members.
class PrimaryTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        // The hooks capture this and the pointers refer to fixture members, so a test can change
        // state or us after the module has been built and the next call sees it.
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        // StandInServices receives the hooks set so far and its result replaces the whole struct.
        // The hooks assigned below must stay below it, or its result could overwrite them.
        services = testing::StandInServices(services);
        services.ambientTemperature = [] { return 14.5f; };
        services.componentName = [](int n) { return "Solvent " + std::to_string(n); };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Plays the user at a value dialog: it records the title and items, then returns 0 for a
        // cancel if no edit callback is set, or lets the callback change the values in place and
        // returns 1. The title is recorded even on a cancel, so titles counts dialogs shown, not
        // dialogs accepted.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            // Values are matched to items by position, so each dialog must pass exactly one value
            // for each item.
            EXPECT_EQ(items.size(), values.size());
            shownItems = items;
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        // The grid counterpart of the hook above: editGrid changes the table in place, and without
        // it the grid counts as cancelled. Row titles are copied first so that a test can check
        // them after the call.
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
        // Built last, when the hooks are complete. A test that needs different hooks copies
        // services, changes the copy and builds its own PRIMARY from that.
        module = std::make_unique<PRIMARY>(services);
    }

    // Counts the rows of the works over all its runs. The extra condition is appended straight
    // after the WorksID test, so it has to begin with " AND ". The table name is joined into the
    // text because SQL cannot bind an identifier.
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Writes the units and then the four groups of run tables in a single transaction. If a write
    // throws, the commit is not reached and the transaction's destructor rolls everything back, so
    // no half-saved works is left for later checks.
    void Save(PRIMARY& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        m.WriteInitialTables(Works, TheRun);
        m.WriteCalibSwgTables(Works, TheRun);
        m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    // Reads the works into a new module, so whatever a test finds there came from the database and
    // not from memory. The units are read first because the run tables are then read for those
    // units. The flag chooses whether the starting state comes from the end rows or from the
    // initial rows.
    std::unique_ptr<PRIMARY> Reopen(bool warmStart = false)
    {
        auto reopened = std::make_unique<PRIMARY>(services);
        // These are EXPECT checks because the ASSERT macros return without a value and so cannot
        // be used in a function that returns one.
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        return reopened;
    }

    // Makes a unit and returns the ID the module gave it, dropping the name. Passing the ID of an
    // existing unit as source makes a copy of that unit.
    UnitId New(PRIMARY& m, UnitId source = -1)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(m.NewUnit(Works, id, name, source));
        return id;
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    // Read through services.usUnits: when true, dialog values are taken as US units and converted
    // on entry, while the records stay metric.
    bool us = false;
    UnitServices services;
    std::unique_ptr<PRIMARY> module;
    std::vector<std::string> titles;
    DialogItems shownItems;
    std::vector<std::string> rowTitles;
    // Both callbacks stay in force until a test assigns another, so one left over from an earlier
    // step also answers the next dialog.
    std::function<void(DialogValues&)> edit;
    std::function<void(DialogTable&)> editGrid;
};

// Follows units from creation through the static data dialog and the operation grid to the stored
// rows. The steps build on each other: the second unit made here is the one edited, copied into
// another module, saved and read back.
TEST_F(PrimaryTablesTest, ANewUnitTakesTheDefaultsAndItsDialogStoresWhatWasEntered)
{
    UnitId id = 0;
    std::string name;
    // No dialog is shown here, as editNewProcess is not yet set; the list of titles checked
    // further down has no entry for this unit.
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Primary tank 1");
    // At counts positions from 1 and is not a lookup by ID; Find is the one that takes an ID.
    const PRIMARYRecord& made = module->Units().At(1);
    EXPECT_EQ(made.Model, 1);
    EXPECT_EQ(module->ModelName(1), "BOD") << "the model of the label the New dialog proposes";
    EXPECT_EQ(made.NumberOfStages, 2);
    EXPECT_FLOAT_EQ(made.Volume, 0);
    ASSERT_EQ(made.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(made.operation.rows[0].SludgePercTS, 5);
    // The unit has two stages, yet stage 10 is filled too, so raising the stage count later finds
    // usable defaults.
    EXPECT_FLOAT_EQ(made.stages.At(10, EndSlot).Temperature, 14.5f) << "the run's ambient temperature";
    EXPECT_FLOAT_EQ(made.sewage.SettlFractParticBOD, 0.6f);
    EXPECT_FLOAT_EQ(made.sewage.MetalsData[4], 3.45f);
    EXPECT_EQ(made.CalibSwgDefault, FlagTrue);
    EXPECT_EQ(made.Report, 1);
    EXPECT_FALSE(state.codModelsInUse);
    EXPECT_EQ(module->CheckConnections(), 32728) << "reported until volume and area are entered";

    // The New dialog, cancelled and then filled in; the seventh label is a one-stage model.
    state.editNewProcess = true;
    // The edit callback is still empty, so the dialog returns 0; NewUnit then fails and the unit
    // count stays at 1.
    EXPECT_FALSE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(module->UnitCount(), 1);
    us = true;
    edit = [](DialogValues& v) {
        EXPECT_EQ(v[1].text(), "BOD");
        v[0] = DialogValue("Settler east");
        v[1] = DialogValue("Otterpohl clarifier 2");
        // 264.172 US gallons are 1 cubic metre and 10.7639 square feet are 1 square metre, so both
        // fields should be stored as 1 after conversion.
        v[2] = DialogValue(4);
        v[3] = DialogValue(264.172);
        v[4] = DialogValue(10.7639);
    };
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Settler east");
    PRIMARYRecord& east = module->Units().At(2);
    EXPECT_EQ(east.Model, 11);
    EXPECT_EQ(east.NumberOfStages, 1) << "whatever stage count the dialog held";
    EXPECT_NEAR(east.Volume, 1, 1e-4) << "US gallons";
    EXPECT_NEAR(east.Area, 1, 1e-4) << "square feet";
    // The defaults follow the model chosen in the dialog: 0.7 and 0.65 here, against 5 and 0.6 for
    // the BOD model above.
    EXPECT_FLOAT_EQ(east.operation.rows[0].SludgePercTS, 0.7f);
    EXPECT_FLOAT_EQ(east.sewage.SettlFractParticBOD, 0.65f);
    EXPECT_TRUE(state.codModelsInUse);
    EXPECT_DOUBLE_EQ(shownItems[2].UpperLimit, 10);

    // The static data again: the eighth label is model 6, which leaves the basis alone.
    us = false;
    edit = [](DialogValues& v) {
        EXPECT_EQ(v[1].text(), "Otterpohl clarifier 2");
        v[1] = DialogValue("Settleable fractions, chemical dosing");
        v[2] = DialogValue(3);
    };
    EXPECT_EQ(module->EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(east.Model, 6);
    // Model 6 is not a one-stage model, so the 3 entered is kept, whereas the 4 entered for model
    // 11 became 1.
    EXPECT_EQ(east.NumberOfStages, 3);
    EXPECT_TRUE(state.codModelsInUse);
    EXPECT_EQ(titles, (std::vector<std::string>{"New Primary Tank", "New Primary Tank", "Edit primary tank"}));

    // The operation grid: times that do not increase are dropped with a notice, a blank sludge cell is 5.
    int notices = 0;
    UnitServices counting = services;
    // The grid has one initial row and ten changes. Traced through: the initial time 7 is stored
    // as 0, 10 is kept, 5 is dropped because it does not exceed 10, and 20 is kept with its blank
    // sludge cell read as 5. Three rows remain, numbered 0 to 2.
    editGrid = [](DialogTable& t) {
        ASSERT_EQ(t.size(), 11u);
        ASSERT_EQ(t[0].size(), 3u) << "model 6 has a dose column";
        t[0] = {DialogValue(7.0), DialogValue(4.0), DialogValue(1.0)};
        t[1] = {DialogValue(10.0), DialogValue(6.0), DialogValue(2.0)};
        t[2] = {DialogValue(5.0), DialogValue(6.0), DialogValue(2.0)};
        t[3] = {DialogValue(20.0), DialogValue(), DialogValue(3.0)};
    };
    counting.showMessage = [&notices](MessageNumber n) {
        EXPECT_EQ(n, 32200);
        ++notices;
        return 1;
    };
    // A second module carries the counting message hook. It gets a copy of the record, which sits
    // at position 1 there but keeps its ID, so the edit is addressed by id and the result is read
    // by position.
    PRIMARY grids(counting);
    grids.Units().Append(east);
    EXPECT_EQ(grids.EditOperation(id), FlagTrue);
    EXPECT_EQ(notices, 1);
    const auto& rows = grids.Units().At(1).operation.rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[0].Hours, 0);
    EXPECT_FLOAT_EQ(rows[1].Hours, 10);
    EXPECT_FLOAT_EQ(rows[2].Hours, 20);
    EXPECT_FLOAT_EQ(rows[2].SludgePercTS, 5);
    EXPECT_EQ(rows[2].TimeIndex, 2);
    EXPECT_EQ(rowTitles[0], "Initial");
    EXPECT_EQ(rowTitles[10], "Change 10");

    // Saved as entered, and read back so.
    grids.Units().At(1).LinkIDs = {5, 6, 7};
    Save(grids);
    SQLite::Statement row(*db, "SELECT Name, Model, Volume, Area, NumberOfStages, SludgeLinkID FROM PrimaryTank "
                               "WHERE WorksID = ? AND ID = ?");
    row.bind(1, Works);
    row.bind(2, id);
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getString(), "Settler east");
    EXPECT_EQ(row.getColumn(1).getInt(), 6);
    EXPECT_NEAR(row.getColumn(2).getDouble(), 1, 1e-4);
    EXPECT_NEAR(row.getColumn(3).getDouble(), 1, 1e-4);
    EXPECT_EQ(row.getColumn(4).getInt(), 3);
    EXPECT_EQ(row.getColumn(5).getInt(), 7);
    // One row for each value: start and end slot, times three stages, times 73 values for model 6.
    // This model writes nothing to PrimaryTankInitial.
    EXPECT_EQ(Rows("PrimaryTankInitialV3"), 2 * 3 * 73);
    EXPECT_EQ(Rows("PrimaryTankInitial"), 0);
    SQLite::Statement schedule(*db, "SELECT TimeIndex, Hours, SludgePercTS, Dose FROM PrimaryTankOperation WHERE "
                                    "WorksID = ? ORDER BY TimeIndex");
    schedule.bind(1, Works);
    // Columns are time index, hours, sludge percentage and dose. The dropped 5-hour row must leave
    // no gap in the index.
    const double expected[3][4] = {{0, 0, 4, 1}, {1, 10, 6, 2}, {2, 20, 5, 3}};
    for (const auto& e : expected) {
        ASSERT_TRUE(schedule.executeStep());
        for (int c = 0; c < 4; ++c)
            EXPECT_DOUBLE_EQ(schedule.getColumn(c).getDouble(), e[c]) << "column " << c;
    }
    EXPECT_FALSE(schedule.executeStep());
    std::unique_ptr<PRIMARY> reopened = Reopen();
    ASSERT_EQ(reopened->UnitCount(), 1);
    EXPECT_EQ(reopened->Units().At(1).operation.rows.size(), 3u);
    EXPECT_FLOAT_EQ(reopened->Units().At(1).operation.rows[2].Dose, 3);
}

// Saves one unit of model 1 and one of model 5, whose states go to different tables, with a
// deleted unit between them. The same rows then serve for reopening, copying, a warm start and the
// two kinds of deletion, so the order of the blocks matters.
TEST_F(PrimaryTablesTest, SavedWorksReopensRowForRowAndCopiesAndDeletesClean)
{
    const UnitId one = New(*module);
    const UnitId two = New(*module);
    const UnitId three = New(*module);
    PRIMARYRecord& a = module->Units().At(1);
    a.Name = "Bank A";
    a.Volume = 1500;
    a.Area = 500;
    a.NumberOfStages = 3;
    a.LinkIDs = {1, 2, 3};
    a.stages.At(3, StartSlot).SettlVS = 140;
    a.stages.At(2, EndSlot).SolCOD = 31;
    // The unit already has its default row at index 0, so this one is index 1, at 12 hours with 6
    // percent sludge and no dose.
    a.operation.rows.push_back({{1, 12}, 6, 0});
    a.sewage.SettlingK = 6.5f;
    // A calibration row is written only when this flag is cleared; while it is set, the changed
    // SettlingK would not be stored.
    a.CalibSwgDefault = FlagFalse;
    PRIMARYRecord& c = module->Units().At(3);
    c.Model = 5;
    c.NumberOfStages = 2;
    c.stages.At(2, EndSlot).V(112) = 7;
    c.stages.At(1, StartSlot).Temperature = 11;
    module->MarkDeleted(two, FlagTrue);
    Save(*module);

    EXPECT_EQ(Rows("PrimaryTank"), 2) << "the deleted unit is not stored";
    // Model 1 has one row for each stage and slot: three stages times start and end.
    EXPECT_EQ(Rows("PrimaryTankInitial"), 3 * 2);
    // Model 5 has one row for each value: two slots, two stages and 113 values.
    EXPECT_EQ(Rows("PrimaryTankInitialV3"), 2 * 2 * 113);
    EXPECT_EQ(Rows("PrimaryTankOperation"), 2 + 1);
    EXPECT_EQ(Rows("PrimaryTankCalibSwg"), 1) << "only the calibration that is no longer the default";
    EXPECT_EQ(Rows("PrimaryTankCalibUnit"), 0);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 200"), 2);
    SQLite::Statement row(*db, "SELECT Name, Model, Volume, Area, NumberOfStages, InletLinkID, OutletLinkID, "
                               "SludgeLinkID FROM PrimaryTank WHERE WorksID = ? AND ID = ?");
    row.bind(1, Works);
    row.bind(2, one);
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getString(), "Bank A");
    EXPECT_EQ(row.getColumn(1).getInt(), 1);
    EXPECT_DOUBLE_EQ(row.getColumn(2).getDouble(), 1500);
    EXPECT_DOUBLE_EQ(row.getColumn(3).getDouble(), 500);
    EXPECT_EQ(row.getColumn(4).getInt(), 3);
    EXPECT_EQ(row.getColumn(5).getInt(), 1);
    EXPECT_EQ(row.getColumn(6).getInt(), 2);
    EXPECT_EQ(row.getColumn(7).getInt(), 3);
    SQLite::Statement last(*db, "SELECT Value FROM PrimaryTankInitialV3 WHERE WorksID = ? AND PrimaryTankID = ? AND "
                                "StartEndRun = 1 AND Stage = 2 AND j = 112");
    last.bind(1, Works);
    last.bind(2, three);
    ASSERT_TRUE(last.executeStep());
    EXPECT_DOUBLE_EQ(last.getColumn(0).getDouble(), 7);

    std::unique_ptr<PRIMARY> reopened = Reopen();
    ASSERT_EQ(reopened->UnitCount(), 2);
    const PRIMARYRecord& ra = reopened->Units().At(1);
    EXPECT_EQ(ra.Name, "Bank A");
    EXPECT_EQ(ra.LinkIDs, (std::array<LinkId, 3>{1, 2, 3}));
    EXPECT_FLOAT_EQ(ra.stages.At(3, StartSlot).SettlVS, 140);
    EXPECT_FLOAT_EQ(ra.stages.At(2, EndSlot).SolCOD, 31);
    ASSERT_EQ(ra.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(ra.operation.rows[1].Hours, 12);
    EXPECT_FLOAT_EQ(ra.sewage.SettlingK, 6.5f);
    EXPECT_EQ(ra.CalibSwgDefault, FlagFalse);
    EXPECT_EQ(ra.CalibUnitDefault, FlagTrue) << "no row: the defaults";
    // Unit three is now at position 2, because the deleted unit was never stored; its ID is
    // unchanged.
    const PRIMARYRecord& rc = reopened->Units().At(2);
    EXPECT_EQ(rc.Model, 5);
    EXPECT_FLOAT_EQ(rc.stages.At(2, EndSlot).V(112), 7);
    EXPECT_FLOAT_EQ(rc.stages.At(1, StartSlot).Temperature, 11);
    EXPECT_EQ(reopened->Units().FreeUnitID(), two) << "the ID of the unit deleted before saving is free again";

    // A copy keeps its source's schedule, states and calibration.
    const UnitId copy = New(*reopened, one);
    const PRIMARYRecord* copied = reopened->Units().Find(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Name, "Primary " + std::to_string(copy));
    EXPECT_EQ(copied->operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(copied->stages.At(3, StartSlot).SettlVS, 140);
    EXPECT_FLOAT_EQ(copied->sewage.SettlingK, 6.5f);

    // A warm start takes the end states as the start; a model 2 unit without end rows starts its state
    // from the defaults and keeps the schedule read before.
    {
        SQLite::Transaction transaction(*db);
        // This removes the end rows of unit one, whose model uses this table. Unit three keeps its
        // end rows in PrimaryTankInitialV3, which is why exactly one warning is expected below.
        db->exec("DELETE FROM PrimaryTankInitial WHERE StartEndRun = 1");
        transaction.commit();
    }
    int warned = 0;
    UnitServices warning = services;
    warning.showMessage = [&warned](MessageNumber n) {
        EXPECT_EQ(n, 32732);
        ++warned;
        return 1;
    };
    PRIMARY warm(warning);
    ASSERT_EQ(warm.ReadUnits(Works), 0);
    ASSERT_EQ(warm.ResetRunData(), 0);
    ASSERT_EQ(warm.ReadOperationTables(Works, TheRun), 0);
    // Missing end rows are reported through showMessage, but the read still returns 0, so the warm
    // start goes on.
    ASSERT_EQ(warm.ReadEndState(Works, TheRun), 0);
    EXPECT_EQ(warned, 1) << "only the unit whose model keeps named stages";
    EXPECT_EQ(warm.Units().At(1).operation.rows.size(), 2u) << "the schedule read before the end states stays";
    // The 7 was saved in the end slot and now appears in the start slot.
    EXPECT_FLOAT_EQ(warm.Units().At(2).stages.At(2, StartSlot).V(112), 7);

    {
        SQLite::Transaction transaction(*db);
        // Only the run's tables are emptied. The units stay, and the count is still 2 because the
        // copy made above exists only in memory so far.
        reopened->DeleteRunData(Works, TheRun);
        transaction.commit();
    }
    for (const char* table : {"PrimaryTankOperation", "PrimaryTankInitial", "PrimaryTankInitialV3",
                              "PrimaryTankCalibSwg", "PrimaryTankCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 200"), 0);
    EXPECT_EQ(Rows("PrimaryTank"), 2);
    // Fills the run tables again, as the deletion above emptied them; otherwise the checks after
    // DeleteWorksData would pass with nothing to delete.
    Save(*reopened);
    {
        SQLite::Transaction transaction(*db);
        reopened->DeleteWorksData(Works);
        transaction.commit();
    }
    for (const char* table :
         {"PrimaryTank", "PrimaryTankOperation", "PrimaryTankInitial", "PrimaryTankInitialV3", "PrimaryTankCalibSwg"})
        EXPECT_EQ(Rows(table), 0) << table;
}

// Covers stored rows that differ from what Save writes, and then moving a schedule to a later
// start, both when it is in order and when it is not.
TEST_F(PrimaryTablesTest, OldRowsAndShiftedSchedules)
{
    const UnitId id = New(*module);
    module->Units().At(1).Model = 2;
    Save(*module);
    // Rows stored before the COD columns: the three COD values read as 0; stages outside the unit are ignored.
    {
        SQLite::Transaction transaction(*db);
        // A NULL in SettlXCOD marks the row as an old one. The 9 in SolCOD is therefore ignored
        // and read as 0, while SolBOD keeps its 4.
        db->exec("UPDATE PrimaryTankInitial SET SettlXCOD = NULL, SolCOD = 9, SolBOD = 4 WHERE Stage = 1");
        // The literals 3, 2 and 1 are Works, TheRun and the ID of the tank just made, so this SQL
        // must change along with the constants.
        db->exec("INSERT INTO PrimaryTankInitial (WorksID, RunID, PrimaryTankID, Stage, StartEndRun, SolBOD) "
                 "VALUES (3, 2, 1, 11, 0, 99)");
        db->exec("INSERT INTO PrimaryTankOperation VALUES (3, 2, 1, 1, 10, 6, 0)");
        db->exec("INSERT INTO PrimaryTankOperation VALUES (3, 2, 1, 2, 20, 7, 0)");
        transaction.commit();
    }
    std::unique_ptr<PRIMARY> reopened = Reopen();
    const PRIMARYRecord& u = reopened->Units().At(1);
    EXPECT_FLOAT_EQ(u.stages.At(1, StartSlot).SolBOD, 4);
    EXPECT_FLOAT_EQ(u.stages.At(1, StartSlot).SolCOD, 0);

    // Rows at 0, 10 and 20 hours moved by 12: the former 10-hour row at 0 and the last at 8.
    ASSERT_EQ(reopened->ShiftOperationData(12), 0);
    ASSERT_EQ(u.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(u.operation.rows[0].Hours, 0);
    EXPECT_FLOAT_EQ(u.operation.rows[0].SludgePercTS, 6);
    EXPECT_FLOAT_EQ(u.operation.rows[1].Hours, 8);
    EXPECT_EQ(u.operation.rows[1].TimeIndex, 1);

    // A schedule stored out of order is not shifted into one: refused, nothing moves.
    PRIMARY disordered(services);
    // Two units are used to show that a refusal leaves every unit as it was, not just the one
    // where the disorder was found. The times run 0, 10, 5.
    for (UnitId unit : {1, 2}) {
        PRIMARYRecord r;
        r.ID = unit;
        r.operation.rows = {{{0, 0}, 5, 0}, {{1, 10}, 6, 0}, {{2, 5}, 7, 0}};
        disordered.Units().Append(r);
    }
    EXPECT_EQ(disordered.ShiftOperationData(2), 32731);
    for (int position : {1, 2})
        EXPECT_FLOAT_EQ(disordered.Units().At(position).operation.rows[1].Hours, 10) << position;
    EXPECT_EQ(disordered.ShiftOperationData(-1), 32731) << "no row at or before the start";
    (void)id;
}

// Unit 2 is linked to unit 1, so opening its calibration works on unit 1's model and the entered
// value reaches both records.
TEST_F(PrimaryTablesTest, CalibrationDialogsOfALinkedUnitEditItsMaster)
{
    UnitServices hooks = services;
    // Returns the master's ID, or 0 for a unit that has none.
    hooks.masterOf = [](ProcessTypeCode, UnitId unit) { return unit == 2 ? UnitId{1} : UnitId{0}; };
    PRIMARY linked(hooks);
    New(linked);
    New(linked);
    linked.Units().At(1).Model = 6;
    std::size_t shown = 0;
    edit = [&shown](DialogValues& v) {
        shown = v.size();
        // The size check lets the same callback serve the one-item dialog of the one-stage model
        // below. Item 4 is SettlingK.
        if (v.size() >= 5)
            v[4] = DialogValue(8.5);
    };
    EXPECT_EQ(linked.EditCalibSwg(2), FlagTrue);
    EXPECT_EQ(shown, 14u) << "the master's model decides the items";
    for (int position : {1, 2})
        EXPECT_FLOAT_EQ(linked.Units().At(position).sewage.SettlingK, 8.5f) << position;
    EXPECT_EQ(linked.Units().At(1).CalibSwgDefault, FlagFalse);

    linked.Units().At(1).Model = 11;
    EXPECT_EQ(linked.EditCalibSwg(1), FlagTrue);
    EXPECT_EQ(shown, 1u);
    // Cleared first, so that a calibration dialog shown by mistake would leave a count other than
    // 0.
    shown = 0;
    EXPECT_EQ(linked.EditCalibUnit(1), 0) << "no process calibration for a one-stage tank";
    EXPECT_EQ(shown, 0u);

    // The initial grid of a one-stage tank: one row, the works' names of the industrial components.
    editGrid = [](DialogTable& t) {
        ASSERT_EQ(t.size(), 1u);
        ASSERT_EQ(t[0].size(), 65u);
        // Column 64 is the last of the 65 and holds the temperature. With US units on, 68 °F is
        // stored as (68 - 32) / 1.8 = 20 °C.
        t[0][64] = DialogValue(68.0);
    };
    us = true;
    EXPECT_EQ(linked.EditInitial(1), FlagTrue);
    EXPECT_EQ(rowTitles, (std::vector<std::string>{"Stage1"}));
    EXPECT_EQ(shownItems[44].Prompt, "Solvent 1");
    EXPECT_EQ(shownItems[64].Prompt, "Temperature (°C)") << "the stand-in reads the SI descriptions only";
    EXPECT_NEAR(linked.Units().At(1).stages.At(1, StartSlot).Temperature, 20, 1e-4);
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// The module finds dialog items by position, so a description with an item added or removed would
// put values in the wrong fields. This test pins the item counts and the order of the model list.
TEST_F(PrimaryTablesTest, ShippedDescriptionsHoldWhatTheModuleReadsByPosition)
{
    // Owner and number together select a description; items is how many entries it must hold.
    struct Description {
        std::int16_t owner;
        std::int16_t number;
        std::size_t items;
    };
    // Grids: one column per stage value shown (the temperature last) or schedule value.
    const Description descriptions[] = {{200, 0, 5},   {200, 10, 3}, {200, 20, 19}, {200, 30, 14},
                                        {200, 40, 2},  {200, 50, 3}, {203, 20, 73}, {204, 20, 93},
                                        {210, 20, 65}, {210, 30, 1}, {210, 10, 2}};
    for (const Description& d : descriptions) {
        DialogItems items;
        ASSERT_TRUE(ReadDialogItems(*dialogs, d.owner, d.number, items)) << d.owner << "/" << d.number;
        EXPECT_EQ(items.size(), d.items) << d.owner << "/" << d.number;
    }
    DialogItems items;
    ASSERT_TRUE(ReadDialogItems(*dialogs, 200, 0, items));
    ASSERT_EQ(items[1].NumberOfAllowableValues, 8);
    // The model number for each label in list order, which is not numeric order: label 6 is model
    // 10, label 7 is model 11 and label 8 is model 6. AllowableValues is read from index 1 for
    // these labels.
    const std::int16_t models[] = {1, 2, 3, 4, 5, 10, 11, 6};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(PrimaryModelAt(k), models[k - 1]);
        // The reverse lookup must agree, for example model 6 back to position 8.
        EXPECT_EQ(PrimaryListPosition(models[k - 1]), k);
        EXPECT_EQ(module->ModelName(models[k - 1]), items[1].AllowableValues[static_cast<std::size_t>(k)].text()) << k;
    }
    EXPECT_EQ(module->ModelName(10), items[1].AllowableValues[6].text());
    // A model number that is not in the list gives an empty name and no error.
    EXPECT_EQ(module->ModelName(7), "");
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// Captures the view that ShowResults hands over, without reading a results file, and checks its
// titles for four models with different column layouts.
TEST_F(PrimaryTablesTest, TheResultsWindowIsHandedTheTitlesOfTheTanksModel)
{
    // ShowResults is given only the unit's ID; the works and run in the expected file name come
    // from the program state.
    state.currentWorksId = Works;
    state.currentRunId = TheRun;
    std::vector<UnitResultsView> views;
    UnitServices hooks = services;
    hooks.resultsFilePath = [](const std::string& name) { return std::filesystem::path("/results") / name; };
    hooks.showResults = [&views](const UnitResultsView& view) {
        views.push_back(view);
        return MessageNumber{0};
    };
    PRIMARY shown(hooks);
    const UnitId id = New(shown);
    PRIMARYRecord& u = shown.Units().At(1);

    const struct {
        std::int16_t model;
        std::size_t titles;
        std::size_t component;  // the position (from 1) of the first component's title, 0 for none
    } cases[] = {{2, 19, 0}, {3, 73, 0}, {5, 93, 73}, {10, 65, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Only the model changes between passes, so any difference in the view comes from it. The
        // record's two stages are reported as 1 for the one-stage model 10.
        u.Model = c.model;
        ASSERT_EQ(shown.ShowResults(id), 0);
        const UnitResultsView& view = views.back();
        EXPECT_EQ(view.typeCode, 200);
        EXPECT_EQ(view.file, std::filesystem::path("/results") / PRIMARY::ResultFileName(Works, TheRun, id));
        ASSERT_EQ(view.columnNames.size(), c.titles);
        EXPECT_EQ(view.formats, std::vector<std::string>(c.titles, "0.0"));
        EXPECT_EQ(view.columnNames.back(), "Temperature (°C)");
        if (c.component > 0) {
            // The twenty component titles are consecutive. For model 5 the first is at position
            // 73, so they fill indexes 72 to 91 and the temperature follows at 92, the last of 93.
            EXPECT_EQ(view.columnNames[c.component - 1], "Solvent 1");
            EXPECT_EQ(view.columnNames[c.component + 18], "Solvent 20");
        }
        EXPECT_EQ(view.stages, IsOneStagePrimary(c.model) ? 1 : 2);
    }
    EXPECT_EQ(views.front().columnNames.front(), "Soluble BOD (mg/l)");
}

// The works' determinand basis is its units', not the last one's made or read: a tank
// on a COD-based model among tanks on the BOD model makes the works COD-based however
// they were made, saved and read back, and a new run takes the COD basis's BOD factors;
// with that tank deleted the works is BOD-based.
TEST_F(PrimaryTablesTest, TheWorksDeterminandBasisIsItsUnitsWhateverOrderTheyCameIn)
{
    const UnitId first = New(*module);
    const UnitId second = New(*module);
    // The ID serves as a position here, which works because the IDs in a new module run in step
    // with the positions and nothing has been deleted.
    module->Units().At(second).Model = 2;  // a COD-based model
    New(*module);                          // the BOD model, made last
    EXPECT_EQ(module->CodBasis(), std::optional<bool>(true));
    Save(*module);

    UnitModuleRegistry registry;
    // The registry takes ownership of the reopened module; Find below returns a plain pointer that
    // is valid only as long as the registry is.
    registry.Add(Reopen());  // read in their order, the BOD tank last
    EXPECT_TRUE(WorksCodBasis(registry));
    CurrentRun run;
    ApplyColdStartDefaults(run, WorksCodBasis(registry));
    EXPECT_EQ(run.BODOfVolatileSolids, 1.48f);
    EXPECT_EQ(run.BODOfBiomass, 1.48f);

    UnitModule* reopened = registry.Find("PRIMARY");
    ASSERT_NE(reopened, nullptr);
    // A unit marked as deleted no longer counts towards the basis, with no save needed. The two
    // BOD tanks remain, so the answer turns to false at once.
    reopened->MarkDeleted(second, FlagTrue);
    EXPECT_FALSE(WorksCodBasis(registry));
    EXPECT_EQ(reopened->CodBasis(), std::optional<bool>(false));
    reopened->MarkDeleted(first, FlagTrue);
    EXPECT_EQ(reopened->CodBasis(), std::optional<bool>(false)) << "the third tank still decides";
}

}  // namespace
}  // namespace velda::frontend::testing
