// The FST tanks in a works database made from the shipped template: what is
// saved reads back row for row with its geometry derived again, the schedule
// by its order of TimeIndex, a warm start without end rows starts the unit
// from its defaults, and a database without the tanks' table has none.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/plate_settlers/fst.h"
#include "units/secondary/settling_curves.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <memory>

namespace velda::frontend::testing {
namespace {

// Runs the FST module against a real SQLite works database in a temporary folder, with the
// program's own dialog items. The fixture replaces the user by hooks: a test puts its entries in
// edit or editGrid, and the hooks record titles, messages and the values shown. The storage tests
// change a record, write it with Save and load it into a fresh module with Reopen, so nothing can
// pass by staying in memory. Other tests change the database by SQL in between, to see what
// reading and deleting do with missing rows or tables.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

class FSTTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services = testing::StandInServices(services);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        // Items come from the built program's dialog database, so the item counts expected in the
        // tests are those of the real dialogs.
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            // Copied before the edit, so a test can see what the dialog offered and not what was
            // typed.
            shownValues = values;
            // Without an edit the dialog counts as cancelled and returns 0; with one the values
            // are changed in place and 1 accepts them.
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), title == "Initial data" ? 65u : 11u);
            gridItems = items;
            // Counted before the edit runs, so editGrid finds 1 at the first showing and 2 when a
            // refused grid is shown again.
            ++grids;
            if (!editGrid)
                return 0;
            editGrid(table);
            return 1;
        };
        // Type 500 gets the count of tanks and any other type the count of ditches, which lets a
        // test choose what kinds of aeration tank the works has.
        services.unitCount = [this](ProcessTypeCode type) { return type == 500 ? tanks : ditches; };
        services.showMessage = [this](MessageNumber number) -> int {
            messages.push_back(number);
            return 1;
        };
        services.componentName = [](int n) { return "Metal " + std::to_string(n); };
        services.resultsFilePath = [](const std::string& name) { return std::filesystem::path(name); };
        services.showResults = [this](const UnitResultsView& view) -> MessageNumber {
            resultsColumns = view.columnNames;
            return 0;
        };
        module = std::make_unique<FST>(services);
    }

    // The extra condition is pasted in after the WorksID test, so it must begin with " AND ". A
    // count gives one row even for an empty table, so the result of the step needs no check.
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Writes the tables in one transaction. If a write throws, commit is not reached and the
    // transaction's destructor rolls the rest back.
    void Save(FST& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        m.WriteInitialTables(Works, TheRun);
        m.WriteCalibSwgTables(Works, TheRun);
        m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    // Loads the saved works into a new module: tanks first, then the run's data reset, then the
    // run's tables. A warm start reads the end state in place of the initial tables, and must
    // return 0 even when the end rows are gone.
    std::unique_ptr<FST> Reopen(bool warmStart = false)
    {
        auto reopened = std::make_unique<FST>(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        return reopened;
    }

    static FSTRecord Tank(UnitId id)
    {
        FSTRecord u;
        u.ID = id;
        u.Name = "FST " + std::to_string(id);
        u.Model = 32;
        u.Area = 150;
        u.Depth = 4;
        u.GeometryDepth = 4;
        // Side-water depth 2.5 and cylinder height 1 disagree on purpose: reading back must derive
        // a cylinder of 2.5 and a cone of 4 - 2.5 = 1.5.
        u.SWD = 2.5f;
        u.CylinderHeight = 1;  // a Sloped tank keeps no cylinder of its own
        u.FeedDepth = 1.5f;
        u.NumberOfStages = 3;
        u.LinkIDs = {1, 2, 3, 4};
        return u;
    }

    // Members are destroyed in reverse order, so the module goes before the database, and the
    // database file is closed before its folder.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    ProgramState state;
    UnitServices services;
    std::unique_ptr<FST> module;
    std::vector<MessageNumber> messages;
    std::unique_ptr<DialogDatabase> dialogs;
    std::vector<std::string> titles;
    DialogValues shownValues;
    // Empty until a test sets it, which the dialog hook takes as a cancel.
    std::function<void(DialogValues&)> edit;
    int tanks = 0;
    int ditches = 0;
    int grids = 0;
    std::function<void(DialogTable&)> editGrid;
    DialogItems gridItems;
    std::vector<std::string> resultsColumns;
};

TEST_F(FSTTablesTest, TheOperationGridRefusesAPumpRunLongerThanItsIntervalKeepingTheEntries)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    editGrid = [this](DialogTable& table) {
        // The grid has 193 rows however few are used; the two that were filled must come back as a
        // schedule of two.
        ASSERT_EQ(table.size(), 193u);
        if (grids == 1) {
            table[0][3] = DialogValue(6.0);   // wastage flow
            // A run of 25 in an interval of 24 is refused with message 32633, and the grid is
            // shown again. The second pass puts in 20, which fits.
            table[0][4] = DialogValue(25.0);  // pump run time
            table[0][5] = DialogValue(24.0);  // interval
            table[1][0] = DialogValue(10.0);
            table[1][1] = DialogValue();  // an empty return flow
            table[1][4] = DialogValue(2.0);
            table[1][5] = DialogValue(12.0);
            // The text choice is stored as a number: "Dose" becomes DoseType 1, and the 15 beside
            // it goes to Dose.
            table[1][7] = DialogValue("Dose");
            table[1][8] = DialogValue(15.0);
        } else {
            EXPECT_DOUBLE_EQ(table[0][4].number(), 25) << "the entries come back as they were";
            EXPECT_DOUBLE_EQ(table[1][1].number(), 0) << "the empty cell with its default";
            EXPECT_DOUBLE_EQ(table[1][8].number(), 15);
            table[0][4] = DialogValue(20.0);
        }
    };
    EXPECT_EQ(module->EditOperation(id), FlagTrue);
    EXPECT_EQ(messages, std::vector<MessageNumber>{32633});
    EXPECT_EQ(grids, 2);
    const auto& rows = module->Units().At(1).operation.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].WastagePumpRunTime, 20);
    EXPECT_FLOAT_EQ(rows[0].WastageFlow, 6);
    EXPECT_FLOAT_EQ(rows[1].Hours, 10);
    EXPECT_FLOAT_EQ(rows[1].WastageInterval, 12);
    EXPECT_EQ(rows[1].DoseType, 1);
    EXPECT_FLOAT_EQ(rows[1].Dose, 15);
    EXPECT_EQ(titles.back(), "Operation data");
}

TEST_F(FSTTablesTest, ANewTankProposesItsAerationTankAndTheStaticDialogStoresWhatWasEntered)
{
    // The tanks' count stays 0, so the proposal has to turn to the ditches, which ASorOX 1 marks.
    ditches = 1;  // a works with an oxidation ditch and no activated-sludge tank
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "FST sedimentation tank 1");
    const FSTRecord& made = module->Units().At(1);
    EXPECT_EQ(made.Model, 31);
    EXPECT_EQ(made.NumberOfStages, 8);
    EXPECT_EQ(made.ASorOX, 1) << "the ditch";
    EXPECT_EQ(made.AerationTankID, 1);
    ASSERT_EQ(made.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(made.operation.rows[0].RASRatio, 1);
    EXPECT_FLOAT_EQ(made.operation.rows[0].RASFlow, 0);

    edit = [](DialogValues& values) {
        ASSERT_EQ(values.size(), 23u);
        EXPECT_EQ(values[1].text(), "Industrial #1");
        EXPECT_EQ(values[2].text(), "Sloped");
        EXPECT_EQ(values[20].text(), "Timed pump");
        EXPECT_DOUBLE_EQ(values[21].number(), -1) << "minus the ditch's ID";
        values[2] = DialogValue("Conical");
        values[5] = DialogValue(3.5);
        // Turning the plates on is what changes the model: the new tank was made with 31 and must
        // be 32 afterwards.
        values[6] = DialogValue("Yes");
        values[19] = DialogValue("Ratio to the feed");
        // The sign carries the kind of tank and the size its ID: -2 is stored as ASorOX 1 with
        // AerationTankID 2.
        values[21] = DialogValue(-2);
    };
    EXPECT_EQ(module->EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(titles.back(), "Edit FST sedimentation tank");
    const FSTRecord& u = module->Units().At(1);
    EXPECT_EQ(u.Shape, 2);
    EXPECT_EQ(u.Model, 32) << "plates give model 32";
    EXPECT_EQ(module->ModelName(32), "");
    EXPECT_FLOAT_EQ(u.GeometryDepth, 3.5f);
    EXPECT_EQ(u.RecycleRateOrRatio, 1);
    EXPECT_EQ(u.ASorOX, 1);
    EXPECT_EQ(u.AerationTankID, 2) << "tied to oxidation ditch 2";
    EXPECT_TRUE(state.compoundsInUse);
}

TEST_F(FSTTablesTest, SavedTanksReadBackWithTheirGeometryScheduleAndStates)
{
    module->Units().Append(Tank(1));
    module->Units().Append(Tank(2));
    // The tank marked as deleted must not be written, hence the single row in FST after the save.
    module->MarkDeleted(2, FlagTrue);
    // Defaults go in before the marked values below, so that they cannot write over them.
    ASSERT_TRUE(module->SetDefaults(module->Units().At(1)));
    FSTRecord& u = module->Units().At(1);
    u.layers.At(3, StartSlot).Comp[40] = 41;
    u.layers.At(2, EndSlot).XVIP = 22;
    u.wastage[EndSlot].IntegralWastageError = 0.5f;
    u.calibration.Coag2 = 3;
    // Sewage calibration is saved for a tank that no longer uses the default. The process
    // calibration flag is left alone, so that table gets no row.
    u.CalibSwgDefault = FlagFalse;
    FSTOperationRow row = u.operation.rows[0];
    for (const float hours : {5.0f, 9.0f}) {
        row.TimeIndex = static_cast<std::int16_t>(u.operation.rows.size());
        row.Hours = hours;
        row.DoseConc = hours;
        u.operation.rows.push_back(row);
    }
    Save(*module);
    EXPECT_EQ(Rows("FST"), 1);
    // Three layers with a start and an end row each make 6; the wastage integral is kept once per
    // set, which makes 2.
    EXPECT_EQ(Rows("FSTInitial"), 6);
    EXPECT_EQ(Rows("FSTWastage"), 2);
    EXPECT_EQ(Rows("FSTCalibSwg"), 1);
    EXPECT_EQ(Rows("FSTCalibUnit"), 0);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 750"), 1);
    // Stored TimeIndex 0, 2 and 5 read back as positions 0, 1 and 2.
    db->exec("UPDATE FSTOperation SET TimeIndex = 5 WHERE TimeIndex = 2");
    // This must come second: moving 1 to 2 first would put both rows at 2, and the other update
    // would then carry both to 5.
    db->exec("UPDATE FSTOperation SET TimeIndex = 2 WHERE TimeIndex = 1");

    std::unique_ptr<FST> reopened = Reopen();
    ASSERT_EQ(reopened->UnitCount(), 1);
    const FSTRecord& r = reopened->Units().At(1);
    EXPECT_FLOAT_EQ(r.CylinderHeight, 2.5f) << "a Sloped tank's cylinder is its side-water depth";
    EXPECT_FLOAT_EQ(r.GeometryDepth, 4);
    EXPECT_FLOAT_EQ(r.ConeDepth, 1.5f);
    ASSERT_EQ(r.operation.rows.size(), 3u);
    EXPECT_FLOAT_EQ(r.operation.rows[1].Hours, 5);
    EXPECT_FLOAT_EQ(r.operation.rows[2].DoseConc, 9);
    EXPECT_FLOAT_EQ(r.operation.rows[0].RASRatio, 1);
    EXPECT_FLOAT_EQ(r.layers.At(3, StartSlot).Comp[40], 41);
    EXPECT_FLOAT_EQ(r.layers.At(2, EndSlot).XVIP, 22);
    EXPECT_FLOAT_EQ(r.wastage[EndSlot].IntegralWastageError, 0.5f);
    EXPECT_FLOAT_EQ(r.calibration.Coag2, 3);
    EXPECT_EQ(r.CalibUnitDefault, FlagTrue);
    EXPECT_TRUE(state.compoundsInUse);

    // A warm start takes the end state; without end rows the unit starts from its defaults.
    std::unique_ptr<FST> warm = Reopen(true);
    // The 22 was saved in the end set and must now stand in the start set.
    EXPECT_FLOAT_EQ(warm->Units().At(1).layers.At(2, StartSlot).XVIP, 22);
    EXPECT_TRUE(messages.empty());
    // StartEndRun 1 marks the end rows; the start rows stay, and the warm start must not fall back
    // on them.
    db->exec("DELETE FROM FSTInitial WHERE StartEndRun = 1");
    std::unique_ptr<FST> cold = Reopen(true);
    EXPECT_EQ(messages, std::vector<MessageNumber>{32631});
    // Three rows were saved, so a single one shows that the stored schedule was replaced by the
    // default.
    EXPECT_EQ(cold->Units().At(1).operation.rows.size(), 1u) << "its schedule is the default too";
    EXPECT_FLOAT_EQ(cold->Units().At(1).layers.At(2, StartSlot).XVIP, 0);

    {
        SQLite::Transaction transaction(*db);
        module->DeleteWorksData(Works);
        transaction.commit();
    }
    for (const char* table : {"FST", "FSTOperation", "FSTInitial", "FSTWastage", "FSTCalibSwg", "FSTCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

TEST_F(FSTTablesTest, ADatabaseWithoutTheTableOpensWithNoTanks)
{
    // The tank in memory makes the count of 0 below mean something: reading has to clear the list
    // even when there is no table to read.
    module->Units().Append(Tank(1));
    db->exec("DROP TABLE FST");
    EXPECT_EQ(module->ReadUnits(Works), 0);
    EXPECT_EQ(module->UnitCount(), 0);
}

TEST_F(FSTTablesTest, TheInitialGridRefusesMoreBiomassThanVolatileSolidsAndNamesTheCompounds)
{
    module->Units().Append(Tank(1));
    ASSERT_TRUE(module->SetDefaults(module->Units().At(1)));
    editGrid = [this](DialogTable& table) {
        // One grid row per layer, so row index 1 is layer 2.
        ASSERT_EQ(table.size(), 3u);
        if (grids == 1) {
            table[1][6] = DialogValue(1000.0);  // volatile solids
            table[1][20] = DialogValue(900.0);  // viable heterotrophs
            // The sum is held against the volatile solids of the same layer: 900 + 200 = 1100 is
            // over 1000 and is refused with 32624. 800 + 200 = 1000 is equal and passes.
            table[1][22] = DialogValue(200.0);  // inert particulates: 1100 in all
        } else {
            EXPECT_DOUBLE_EQ(table[1][20].number(), 900) << "the entries come back as they were";
            table[1][20] = DialogValue(800.0);  // 1000 in all: allowed
            table[0][0] = DialogValue(18.0);
            table[2][64] = DialogValue(7.0);  // compound 41
        }
    };
    EXPECT_EQ(module->EditInitial(1), FlagTrue);
    EXPECT_EQ(messages, std::vector<MessageNumber>{32624});
    EXPECT_EQ(grids, 2);
    EXPECT_EQ(titles.back(), "Initial data");
    const FSTRecord& u = module->Units().At(1);
    EXPECT_FLOAT_EQ(u.layers.At(1, StartSlot).Temperature, 18);
    EXPECT_FLOAT_EQ(u.layers.At(2, StartSlot).VHets, 800);
    EXPECT_FLOAT_EQ(u.layers.At(2, StartSlot).XVIP, 200);
    EXPECT_FLOAT_EQ(u.layers.At(3, StartSlot).Comp[40], 7);
    ASSERT_EQ(gridItems.size(), 65u);
    EXPECT_EQ(gridItems[44].Prompt, "Compound 21 (mg/l)");
    // Of the 65 columns the last 20, at indexes 45 to 64, are named by the works, so index 64 is
    // both "Metal 20" and compound 41.
    EXPECT_EQ(gridItems[45].Prompt, "Metal 1") << "items 46 to 65 take the works' compound names";
    EXPECT_EQ(gridItems[64].Prompt, "Metal 20");

    // The results window's titles: the grid's prompts, the temperature last.
    EXPECT_EQ(module->ShowResults(1), 0);
    ASSERT_EQ(resultsColumns.size(), 65u);
    EXPECT_EQ(resultsColumns[0], "VFA (mg/l)");
    // The temperature leads the grid but ends the results, so the other titles move up by one:
    // grid index 45 is results index 44.
    EXPECT_EQ(resultsColumns[44], "Metal 1");
    EXPECT_EQ(resultsColumns[64], "Temperature (°C)");
}

TEST_F(FSTTablesTest, TheCalibrationDialogsTakeTheSettlingCurveAndTheController)
{
    module->Units().Append(Tank(1));
    ASSERT_TRUE(module->SetDefaults(module->Units().At(1)));
    // Entered velocities: taken as typed, with the coagulation values.
    edit = [](DialogValues& values) {
        ASSERT_EQ(values.size(), 11u);
        values[0] = DialogValue("Entered velocities and exponents");
        // Index 2 is the velocity and index 10 the third coagulation value. With entered
        // velocities what is typed must be what is stored.
        values[2] = DialogValue(7.5);
        values[10] = DialogValue(2.0);
    };
    EXPECT_EQ(module->EditCalibSwg(1), FlagTrue);
    EXPECT_EQ(titles.back(), "Sewage calibration data");
    // A reference into the record, so the checks after the second dialog read the new values
    // through it.
    FSTCalibration& c = module->Units().At(1).calibration;
    EXPECT_EQ(c.SSVIChoice, 1);
    EXPECT_FLOAT_EQ(c.VesilindVelocity, 7.5f);
    EXPECT_FLOAT_EQ(c.Coag3, 2);
    EXPECT_EQ(module->Units().At(1).CalibSwgDefault, FlagFalse);

    // A curve from the SSVI: the final settling tank's curve decides the four values.
    edit = [](DialogValues& values) {
        values[0] = DialogValue("From SSVI: linear velocity");
        values[1] = DialogValue(120.0);
        values[2] = DialogValue(1.0);
    };
    EXPECT_EQ(module->EditCalibSwg(1), FlagTrue);
    // The expected values come from the shared curve function, called with the same choice 2 and
    // SSVI 120 that the dialog is given. The typed velocity of 1 has no part in them.
    SettlingParameters expected{7.5f, c.MaximumVelocity, c.HinderedParam, c.DiscreteParam};
    SettlingFromSVI(2, 120, expected, {1, c.MaximumVelocity, c.HinderedParam, c.DiscreteParam});
    EXPECT_EQ(c.SSVIChoice, 2);
    EXPECT_FLOAT_EQ(c.SSVI, 120);
    EXPECT_FLOAT_EQ(c.VesilindVelocity, expected.velocity);
    EXPECT_NE(c.VesilindVelocity, 1.0f) << "not the entry";
    // The hook copied the values before the edit, so this is the choice stored by the first
    // dialog.
    EXPECT_EQ(shownValues[0].text(), "Entered velocities and exponents") << "the stored curve shown";

    edit = [](DialogValues& values) {
        ASSERT_EQ(values.size(), 2u);
        values[0] = DialogValue(0.05);
        values[1] = DialogValue(12.0);
    };
    EXPECT_EQ(module->EditCalibUnit(1), FlagTrue);
    EXPECT_EQ(titles.back(), "Process calibration data");
    EXPECT_FLOAT_EQ(module->Units().At(1).WastageCntrlPG, 0.05f);
    EXPECT_FLOAT_EQ(module->Units().At(1).WastageCntrlIT, 12);
    EXPECT_EQ(module->Units().At(1).CalibUnitDefault, FlagFalse);
}

TEST_F(FSTTablesTest, DeletesPassOverAMissingTableAndKeepEverythingOnAnotherFailure)
{
    module->Units().Append(Tank(1));
    ASSERT_TRUE(module->SetDefaults(module->Units().At(1)));
    Save(*module);
    ASSERT_EQ(Rows("FSTInitial"), 6);
    ASSERT_EQ(Rows("FSTOperation"), 1);

    // Another failure: raised, and the rows deleted before it are back.
    db->exec("CREATE TRIGGER KeepLayers BEFORE DELETE ON FSTInitial BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // No transaction is open here, so putting back the operation row is the module's own work and
    // not the test's.
    EXPECT_THROW(module->DeleteRunData(Works, TheRun), std::exception);
    EXPECT_THROW(module->DeleteWorksData(Works), std::exception);
    EXPECT_EQ(Rows("FSTOperation"), 1) << "deleted before the failure, rolled back";
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 750"), 1);
    EXPECT_EQ(Rows("FST"), 1);
    // With the trigger left in place the deletes below would fail for its reason and not show how
    // a missing table is handled.
    db->exec("DROP TRIGGER KeepLayers");

    // A works without one of the tables: the others' rows go, run by run and then whole.
    db->exec("DROP TABLE FSTWastage");
    {
        SQLite::Transaction transaction(*db);
        // Called inside a transaction of the caller, where SQLite refuses a second BEGIN, so the
        // module's protection has to work at both levels.
        module->DeleteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("FSTInitial"), 0);
    EXPECT_EQ(Rows("FSTOperation"), 0);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 750"), 0);
    EXPECT_EQ(Rows("FST"), 1) << "a run delete keeps the tanks";
    // Two tables are now missing, FSTWastage since the run delete and this one, and the rows of
    // the others must still go.
    db->exec("DROP TABLE FSTCalibUnit");
    EXPECT_NO_THROW(module->DeleteWorksData(Works)) << "outside a transaction too";
    EXPECT_EQ(Rows("FST"), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
