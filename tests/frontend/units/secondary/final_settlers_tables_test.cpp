// The final settling tanks in a works database made from the shipped
// template: what is saved reads back, every model's layer states included,
// and deleting a run or the works leaves no row behind.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_choices.h"
#include "dialogs/dialog_reader.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/secondary/final_settlers.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace velda::frontend::testing {
namespace {

// The inserts spelled out in StoredRowsOfOlderFormsReadWithTheirDefaults repeat these numbers as
// the literals 3 and 2, so the constants and that SQL have to change together.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Tables whose rows belong to a run. The delete checks loop over this list, so a table missing
// from it could keep rows unnoticed. SecondaryTank is checked apart because its rows outlive the
// deletion of a run.
const char* const RunTables[] = {"SecondaryTankOperation", "SecondaryTankWastage", "SecondaryTankInitial",
                                 "SecondaryTankCalibSwg", "SecondaryTankCalibUnit"};

// Gives each test its own database file and program state. Save and Reopen make the round trip:
// one module writes, a second one that has seen nothing but the database reads, so a value that
// survives must have been stored.
class SecondaryTablesTest : public ::testing::Test {
protected:
    // The order matters: the database is opened first, then the hooks that lead to it are set,
    // then StandInServices takes those hooks in, and last the module is built from the result. A
    // module built earlier would lack the hooks.
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        // Looks up db at each call through the fixture, so the hook stays bound to whatever
        // database the fixture holds at that time.
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services = testing::StandInServices(services);
        module = std::make_unique<SECONDRY>(services);
    }

    // Counts the rows of the works over all its runs. A table name cannot be a bound parameter,
    // hence the concatenation. The extra condition is pasted behind the WorksID test, so it must
    // begin with " AND".
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        // An aggregate without GROUP BY yields exactly one row, even for an empty table, so the
        // result of the step needs no check.
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Saves the works and its run as the dispatchers do, each writer in one transaction.
    void Save(SECONDRY& m)
    {
        // The destructor rolls back unless commit was reached. When a writer throws, the rows of
        // the writers before it vanish too, which
        // ADuplicateKeyFailsTheSaveAndLeavesTheWorksAsItWas relies on.
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        m.WriteInitialTables(Works, TheRun);
        m.WriteCalibSwgTables(Works, TheRun);
        m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    // Opens the works and its run in a fresh module, in the order of the run-data reader.
    std::unique_ptr<SECONDRY> Reopen(bool warmStart = false)
    {
        // The new module shares the fixture's database and ProgramState, so flags that reading
        // sets show up in state. The checks are EXPECT and not ASSERT because a fatal assertion
        // can only stand in a function returning void.
        auto reopened = std::make_unique<SECONDRY>(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        // A warm start reads the stored end state in place of the initial tables; what was saved
        // in EndSlot then arrives in StartSlot.
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        return reopened;
    }

    // Members are destroyed in reverse order: the module goes first, then the database closes its
    // file, and the folder holding that file goes last. Keep folder declared ahead of db.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    ProgramState state;
    UnitServices services;
    std::unique_ptr<SECONDRY> module;
};

// The last argument of NewUnit picks the way a unit is made: -1 takes the proposals without a
// dialog, 1 here copies unit 1, and 0 in the dialog tests below asks the user.
TEST_F(SecondaryTablesTest, NewUnitTakesTheProposedValuesAndPasteCopiesEverythingButTheLinks)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, -1));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(name, "Secondary sedimentation tank 1");
    const SECONDRYRecord& unit = module->Units().At(1);
    EXPECT_EQ(unit.Model, 2);
    EXPECT_EQ(unit.NumberOfStages, 8);
    EXPECT_EQ(unit.RecycleRateOrRatio, 0);
    EXPECT_EQ(unit.WastageMethod, 1);
    EXPECT_EQ(unit.AerationTankID, 1);
    EXPECT_EQ(unit.ASorOX, 0);
    ASSERT_EQ(unit.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(unit.operation.rows[0].RASRatio, 1.0f);
    EXPECT_EQ(unit.CalibSwgDefault, FlagTrue);
    EXPECT_EQ(unit.Report, 1);

    // Links and an end-of-run layer value that differ from a new unit's, so that the copy shows
    // which of the two was carried over.
    module->Units().At(1).LinkIDs = {4, 5, 6, 7};
    module->Units().At(1).layers.At(2, EndSlot).MLSS = 4200;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 1));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(name, "Secondary 2");
    const SECONDRYRecord& copy = module->Units().At(2);
    EXPECT_EQ(copy.LinkIDs, (std::array<LinkId, 4>{})) << "a pasted unit starts unconnected";
    EXPECT_FLOAT_EQ(copy.layers.At(2, EndSlot).MLSS, 4200);

    // With no unit of type 500 and one of type 600, the proposal has to switch to ASorOX 1 and
    // point at unit 1 of that kind.
    UnitServices ditchesOnly = testing::StandInServices(services);
    ditchesOnly.unitCount = [](ProcessTypeCode type) { return type == 600 ? 1 : 0; };
    SECONDRY inDitchWorks(ditchesOnly);
    ASSERT_TRUE(inDitchWorks.NewUnit(Works, id, name, -1));
    EXPECT_EQ(inDitchWorks.Units().At(1).ASorOX, 1);
    EXPECT_EQ(inDitchWorks.Units().At(1).AerationTankID, 1);
}

// The settler's model decides the works' determinand basis: the BOD models clear it, the
// ASM, AOX and metals models set it, and the generic, version 3 and COST 682 settlers leave it.
TEST_F(SecondaryTablesTest, ModelChoiceSetsOrClearsTheCodBasis)
{
    // One model code and the basis it demands; an empty cod means the model has no say and the
    // flag keeps its value.
    struct Case {
        std::int16_t model;
        std::optional<bool> cod;
    };
    for (const Case c : {Case{2, false}, Case{3, false}, Case{6, false}, Case{13, false}, Case{16, false},
                         Case{17, true}, Case{18, true}, Case{20, true}, Case{30, true}, Case{31, true},
                         Case{10, std::nullopt}, Case{11, std::nullopt}, Case{12, std::nullopt}}) {
        EXPECT_EQ(SecondaryModelCodBasis(c.model), c.cod) << c.model;
        // Both starting values are needed to tell "leaves it" from "sets it". Model 10 must give
        // false from false and true from true, while model 2 gives false from both and model 17
        // true from both.
        for (const bool before : {false, true}) {
            ProgramState s;
            s.codModelsInUse = before;
            SECONDRYRecord unit;
            unit.Model = c.model;
            SECONDRY::TakeBasis(unit, &s);
            EXPECT_EQ(s.codModelsInUse, c.cod.value_or(before)) << c.model;
        }
    }

    // A new unit proposes model 2 and so clears the basis; reading an ASM1 settler sets it again.
    state.codModelsInUse = true;
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, -1));
    EXPECT_FALSE(state.codModelsInUse);
    // Assigning the field directly does not go through TakeBasis, so the flag is still false here.
    // The true expected below has to come from reading the stored model 17.
    module->Units().At(1).Model = 17;
    Save(*module);
    auto reopened = Reopen();
    EXPECT_TRUE(state.codModelsInUse);
}

// Fills two units with values that differ by unit, layer and slot, saves them, and follows the
// rows through a reopening, a warm start, the deletion of the run and the deletion of the works.
TEST_F(SecondaryTablesTest, SavedWorksReopensWithEveryRowAndDeletesClean)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, -1));
    ASSERT_TRUE(module->NewUnit(Works, id, name, -1));
    ASSERT_TRUE(module->NewUnit(Works, id, name, -1));
    // The unit stays in the array but is marked, so the save has to skip it: two rows are written
    // from three units.
    module->MarkDeleted(3, FlagTrue);

    SECONDRYRecord& u = module->Units().At(1);
    u.Model = 31;  // the model that carries all 41 compounds
    u.NumberOfStages = 3;
    u.Area = 450;
    u.Depth = 3.5f;
    u.FeedDepth = 1.2f;
    u.AerationTankID = 2;
    u.AerationStage = 4;
    u.WastageMethod = 3;
    u.LinkIDs = {11, 12, 13, 14};
    u.operation.rows[0].RASFlow = 300;
    // Copies the first schedule row, so the second differs only in its hour and waste flow, and
    // both must come back in this order.
    SecondaryTankOperationRow later = u.operation.rows[0];
    later.Hours = 24;
    later.WastageFlow = 15;
    u.operation.rows.push_back(later);
    u.wastage[StartSlot].IntegralWastageError = 0.5f;
    u.wastage[EndSlot].IntegralWastageError = 1.5f;
    for (int layer = 1; layer <= 3; ++layer) {
        // Each value depends on the layer, and start and end slots get different fields, so
        // swapped layers or slots would show when read back. Layers count from 1, while Comp
        // counts from 0.
        u.layers.At(layer, StartSlot).MLSS = 1000.0f * layer;
        u.layers.At(layer, StartSlot).SolCOD = 40.0f + layer;
        u.layers.At(layer, EndSlot).Comp[40] = 7.0f * layer;  // Comp41
        u.layers.At(layer, EndSlot).Comp[21] = 2.0f * layer;  // Comp22
        u.layers.At(layer, EndSlot).Temperature = 14;
    }
    u.calibration.SSVIChoice = 3;
    u.calibration.SSVI = 120;
    u.calibration.FlocOnset = 410;
    // The flag decides whether the settling set gets a row at all. Without this line the three
    // calibration values set above would not be stored and the defaults would be read back.
    u.CalibSwgDefault = FlagFalse;
    // Set while CalibUnitDefault is still true, so no row is written for it: 0.02 is lost on
    // purpose, and the reopened unit is expected to show the default 0.01.
    u.WastageCntrlPG = 0.02f;
    u.Report = 0;
    // The opposite case to unit 1: with the flag cleared, the 12 assigned next is stored and read
    // back.
    module->Units().At(2).CalibUnitDefault = FlagFalse;
    module->Units().At(2).WastageCntrlIT = 12;

    Save(*module);
    EXPECT_EQ(Rows("SecondaryTank"), 2) << "the deleted unit is not stored";
    // Two schedule rows of unit 1 and the single proposed row of unit 2.
    EXPECT_EQ(Rows("SecondaryTankOperation"), 3);
    // A start and an end row for each of the two stored units.
    EXPECT_EQ(Rows("SecondaryTankWastage"), 4);
    // One row per layer and slot: unit 1 has 3 layers, unit 2 the proposed 8, giving 6 + 16 = 22.
    EXPECT_EQ(Rows("SecondaryTankInitial"), 2 * 3 + 2 * 8);
    EXPECT_EQ(Rows("SecondaryTankCalibSwg"), 1) << "only the unit whose settling set was edited";
    EXPECT_EQ(Rows("SecondaryTankCalibUnit"), 1);
    // Both units have a reporting row, including unit 1 whose Report is 0; the flag is stored as a
    // value and not as the absence of a row.
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 700"), 2);

    std::unique_ptr<SECONDRY> reopened = Reopen();
    ASSERT_EQ(reopened->UnitCount(), 2);
    const SECONDRYRecord& r = reopened->Units().At(1);
    EXPECT_EQ(r.Model, 31);
    EXPECT_EQ(r.NumberOfStages, 3);
    EXPECT_FLOAT_EQ(r.Depth, 3.5f);
    EXPECT_EQ(r.AerationTankID, 2);
    EXPECT_EQ(r.AerationStage, 4);
    EXPECT_EQ(r.LinkIDs, (std::array<LinkId, 4>{11, 12, 13, 14}));
    ASSERT_EQ(r.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(r.operation.rows[1].Hours, 24);
    EXPECT_FLOAT_EQ(r.operation.rows[1].WastageFlow, 15);
    EXPECT_FLOAT_EQ(r.wastage[EndSlot].IntegralWastageError, 1.5f);
    for (int layer = 1; layer <= 3; ++layer) {
        EXPECT_FLOAT_EQ(r.layers.At(layer, StartSlot).MLSS, 1000.0f * layer);
        EXPECT_FLOAT_EQ(r.layers.At(layer, StartSlot).SolCOD, 40.0f + layer);
        EXPECT_FLOAT_EQ(r.layers.At(layer, EndSlot).Comp[21], 2.0f * layer);
        EXPECT_FLOAT_EQ(r.layers.At(layer, EndSlot).Comp[40], 7.0f * layer) << "Comp41 survives the save";
    }
    EXPECT_EQ(r.CalibSwgDefault, FlagFalse);
    EXPECT_EQ(r.calibration.SSVIChoice, 3);
    EXPECT_FLOAT_EQ(r.calibration.SSVI, 120);
    EXPECT_FLOAT_EQ(r.calibration.FlocOnset, 410);
    EXPECT_EQ(r.CalibUnitDefault, FlagTrue) << "no calibration row of unit 1: its defaults";
    EXPECT_FLOAT_EQ(r.WastageCntrlPG, 0.01f);
    EXPECT_EQ(r.Report, 0);
    EXPECT_TRUE(state.compoundsInUse) << "a model-31 unit marks the works as using the compounds";
    EXPECT_EQ(reopened->Units().At(2).CalibSwgDefault, FlagTrue);
    EXPECT_FLOAT_EQ(reopened->Units().At(2).WastageCntrlIT, 12);

    // A warm start from this run begins where it ended.
    std::unique_ptr<SECONDRY> warm = Reopen(true);
    // 1.5 was saved in the end slot and 0.5 in the start slot, so this tells a warm start from an
    // ordinary read. Likewise Comp41 of layer 2 ended at 7 * 2 = 14.
    EXPECT_FLOAT_EQ(warm->Units().At(1).wastage[StartSlot].IntegralWastageError, 1.5f);
    EXPECT_FLOAT_EQ(warm->Units().At(1).layers.At(2, StartSlot).Comp[40], 14);

    {
        SQLite::Transaction transaction(*db);
        reopened->DeleteRunData(Works, TheRun);
        transaction.commit();
    }
    for (const char* table : RunTables)
        EXPECT_EQ(Rows(table), 0) << table;
    // The reporting rows go with the run, whereas the two units themselves, checked next, belong
    // to the works and stay.
    EXPECT_EQ(Rows("ProcessReport"), 0);
    EXPECT_EQ(Rows("SecondaryTank"), 2);

    // Puts the run rows back first. Otherwise the run tables would already be empty and the checks
    // after DeleteWorksData would prove nothing about them.
    Save(*reopened);
    {
        SQLite::Transaction transaction(*db);
        reopened->DeleteWorksData(Works);
        transaction.commit();
    }
    EXPECT_EQ(Rows("SecondaryTank"), 0);
    for (const char* table : RunTables)
        EXPECT_EQ(Rows(table), 0) << table;
    EXPECT_EQ(Rows("ProcessReport"), 0);
}

// Inserts sparse rows by hand, which the module's own writers would not produce, to pin down what
// the readers fill in, ignore or clear.
TEST_F(SecondaryTablesTest, StoredRowsOfOlderFormsReadWithTheirDefaults)
{
    db->exec("INSERT INTO SecondaryTank (WorksID, ID, Name, Model, NumberOfStages) VALUES (3, 1, 'Old', 30, 2)");
    // A settling curve stored as 0 is the first curve, and its SSVI is not taken.
    db->exec("INSERT INTO SecondaryTankCalibSwg (WorksID, RunID, SecondaryTankID, SSVIChoice, SSVI, FlocOnset) "
             "VALUES (3, 2, 1, 0, 250, 300)");
    // Layers 0 and 11 do not exist; a model-30 row without Comp22 clears Comp22 to Comp34.
    db->exec("INSERT INTO SecondaryTankInitial (WorksID, RunID, SecondaryTankID, Stage, StartEndRun, MLSS, Comp1) "
             "VALUES (3, 2, 1, 0, 0, 111, 1), (3, 2, 1, 11, 0, 222, 1), (3, 2, 1, 1, 0, 3000, 5)");

    // The steps of Reopen are written out here because a leftover value must be planted between
    // ResetRunData and ReadInitialTables.
    auto reopened = std::make_unique<SECONDRY>(services);
    ASSERT_EQ(reopened->ReadUnits(Works), 0);
    ASSERT_EQ(reopened->ResetRunData(), 0);
    reopened->Units().At(1).layers.At(1, StartSlot).Comp[25] = 9;  // Comp26, left from before
    ASSERT_EQ(reopened->ReadInitialTables(Works, TheRun), 0);
    ASSERT_EQ(reopened->ReadCalibSwgTables(Works, TheRun), 0);
    const SECONDRYRecord& r = reopened->Units().At(1);
    // Choice 0 becomes 1 and the stored SSVI of 250 gives way to 100, yet FlocOnset is still taken
    // as 300: only the SSVI of such a row is dropped, not the row.
    EXPECT_EQ(r.calibration.SSVIChoice, 1);
    EXPECT_FLOAT_EQ(r.calibration.SSVI, 100);
    EXPECT_FLOAT_EQ(r.calibration.FlocOnset, 300);
    EXPECT_FLOAT_EQ(r.layers.At(1, StartSlot).MLSS, 3000);
    EXPECT_FLOAT_EQ(r.layers.At(1, StartSlot).Comp[0], 5);
    // The planted 9 lies in the range Comp22 to Comp34 and must be wiped by the reader, not merely
    // left alone because the row has no value for it.
    EXPECT_FLOAT_EQ(r.layers.At(1, StartSlot).Comp[25], 0);
    // Layer 2 has no stored row and stays 0, which also shows that the 111 and 222 of the invalid
    // layers did not land there.
    EXPECT_FLOAT_EQ(r.layers.At(2, StartSlot).MLSS, 0);

    // Schedules at 0, 6 and 30 h shifted by 12 h keep the rows at 0 and 18 h.
    SECONDRYRecord& shifted = reopened->Units().At(1);
    // The shift takes 12 from each hour: 30 becomes 18, and the rows at 0 and 6, both before the
    // new origin, leave a single row at 0.
    shifted.operation.rows.resize(3);
    shifted.operation.rows[1].Hours = 6;
    shifted.operation.rows[2].Hours = 30;
    ASSERT_EQ(reopened->ShiftOperationData(12), 0);
    ASSERT_EQ(shifted.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(shifted.operation.rows[0].Hours, 0);
    EXPECT_FLOAT_EQ(shifted.operation.rows[1].Hours, 18);
    shifted.operation.rows[0].Hours = 5;
    // With the first row moved to 5 h, no row covers hour 2, and the shift answers with a nonzero
    // message number instead of 0.
    EXPECT_EQ(reopened->ShiftOperationData(2), 32630);
}

TEST_F(SecondaryTablesTest, UnitMadeAndEditedThroughItsDialogIsStoredAsEntered)
{
    auto dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
    dialogs->OpenCursors();
    std::vector<std::string> titles;
    // Plays the user. The dialog hook holds it by reference, so assigning a new function changes
    // what the next dialog does; while it is empty the hook returns 0, which counts as Cancel.
    std::function<void(DialogValues&)> edit;
    UnitServices hooks = testing::StandInServices(services);
    hooks.unitCount = [](ProcessTypeCode type) { return type == 500 ? 2 : 0; };
    hooks.readDialogItems = [&](std::int16_t owner, std::int16_t number, DialogItems& items) {
        return ReadDialogItems(*dialogs, owner, number, items);
    };
    hooks.showDialog = [&](const std::string& title, const DialogItems& items, DialogValues& values, std::int16_t,
                           std::int16_t, std::int16_t, bool) -> std::int16_t {
        titles.push_back(title);
        EXPECT_EQ(items.size(), values.size());
        EXPECT_DOUBLE_EQ(items[2].UpperLimit, 10) << "at most ten layers";
        if (!edit)
            return 0;
        edit(values);
        return 1;
    };
    state.editNewProcess = true;
    SECONDRY made(hooks);

    UnitId id = 0;
    std::string name;
    EXPECT_FALSE(made.NewUnit(Works, id, name, 0)) << "cancelled";
    EXPECT_EQ(made.UnitCount(), 0);

    // The checks first confirm what a new unit proposes, then the entries replace it. Values are
    // addressed by position, so these indexes follow the order of the dialog's items.
    edit = [](DialogValues& v) {
        EXPECT_EQ(v[1].text(), "SSED1");
        EXPECT_EQ(v[6].text(), "Flow");
        v[0] = DialogValue("Final tank A");
        // Typed in lower case on purpose: the second dialog must show "ASAL2", and the database
        // must hold model 14.
        v[1] = DialogValue("asal2");
        v[2] = DialogValue(5);
        v[3] = DialogValue(420.0);
        v[4] = DialogValue(3.5);
        v[5] = DialogValue(1.2);
        v[6] = DialogValue("Ratio to feed flow");
        v[8] = DialogValue(2);
        // A fractional stage; the column is expected to hold the whole number 3.
        v[9] = DialogValue(3.4);
    };
    ASSERT_TRUE(made.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Final tank A");
    edit = [](DialogValues& v) {
        EXPECT_EQ(v[1].text(), "ASAL2");
        EXPECT_EQ(v[6].text(), "Ratio to feed flow");
        // Choices are entered as their display text and stored as a code, here 2, just as "Ratio
        // to feed flow" is stored as 1.
        v[7] = DialogValue("MLSS control, method 2");
        v[4] = DialogValue(4.0);
    };
    EXPECT_EQ(made.EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(titles, (std::vector<std::string>{"New secondary sedimentation tank", "New secondary sedimentation tank",
                                                "Edit secondary sedimentation tank"}));
    made.Units().At(1).LinkIDs = {1, 2, 3, 4};
    Save(made);

    SQLite::Statement row(*db, "SELECT Name, Model, NumberOfStages, Area, Depth, FeedDepth, RecycleRateOrRatio, "
                               "WastageMethod, AerationTankID, ASorOX, AerationStage FROM SecondaryTank WHERE "
                               "WorksID = ? AND ID = ?");
    row.bind(1, Works);
    row.bind(2, id);
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getString(), "Final tank A");
    EXPECT_EQ(row.getColumn(1).getInt(), 14);
    EXPECT_EQ(row.getColumn(2).getInt(), 5);
    EXPECT_FLOAT_EQ(static_cast<float>(row.getColumn(3).getDouble()), 420);
    EXPECT_FLOAT_EQ(static_cast<float>(row.getColumn(4).getDouble()), 4);
    EXPECT_FLOAT_EQ(static_cast<float>(row.getColumn(5).getDouble()), 1.2f);
    EXPECT_EQ(row.getColumn(6).getInt(), 1);
    EXPECT_EQ(row.getColumn(7).getInt(), 2);
    EXPECT_EQ(row.getColumn(8).getInt(), 2);
    EXPECT_EQ(row.getColumn(9).getInt(), 0);
    EXPECT_EQ(row.getColumn(10).getInt(), 3);
    EXPECT_EQ(Rows("SecondaryTankInitial"), 2 * 5);

    std::unique_ptr<SECONDRY> reopened = Reopen();
    ASSERT_EQ(reopened->UnitCount(), 1);
    EXPECT_EQ(reopened->Units().At(1).Name, "Final tank A");
    {
        SQLite::Transaction transaction(*db);
        reopened->DeleteWorksData(Works);
        transaction.commit();
    }
    EXPECT_EQ(Rows("SecondaryTank"), 0);
    EXPECT_EQ(Rows("SecondaryTankInitial"), 0);
}

// Item 9 of this dialog, v[8], packs kind and number into one integer: a plain positive number is
// a tank, a negative one a ditch, and kDeepShaftChoice plus n is shaft n. The test goes through
// both non-tank forms.
TEST_F(SecondaryTablesTest, ADeepShaftChosenInTheDialogIsStoredAsOneAndShownAgain)
{
    auto dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
    dialogs->OpenCursors();
    std::function<void(const DialogItems&, DialogValues&)> edit;
    UnitServices hooks = testing::StandInServices(services);
    // A works of deep shafts only: no tank or ditch to propose.
    hooks.unitCount = [](ProcessTypeCode type) { return type == 2700 ? 3 : 0; };
    hooks.readDialogItems = [&](std::int16_t owner, std::int16_t number, DialogItems& items) {
        return ReadDialogItems(*dialogs, owner, number, items);
    };
    hooks.showDialog = [&](const std::string&, const DialogItems& items, DialogValues& values, std::int16_t,
                           std::int16_t, std::int16_t, bool) -> std::int16_t {
        edit(items, values);
        return 1;
    };
    state.editNewProcess = true;
    SECONDRY made(hooks);
    UnitId id = 0;
    std::string name;
    edit = [](const DialogItems& items, DialogValues& v) {
        EXPECT_DOUBLE_EQ(items[9].UpperLimit, 12) << "a tank's stages";
        v[8] = DialogValue(static_cast<int>(kDeepShaftChoice) + 3);  // shaft 3
        // Above the 12 shown for a tank but within the 25 of a shaft, so the entry must be judged
        // by the kind just chosen and not by the limit the dialog opened with.
        v[9] = DialogValue(17);
    };
    ASSERT_TRUE(made.NewUnit(Works, id, name, 0));
    EXPECT_EQ(made.Units().At(1).ASorOX, SECONDRYRecord::DeepShaft);
    EXPECT_EQ(made.Units().At(1).AerationTankID, 3);
    EXPECT_EQ(made.Units().At(1).AerationStage, 17);
    made.Units().At(1).LinkIDs = {1, 2, 3, 4};
    Save(made);

    // Built from hooks and not through Reopen, whose module would use the fixture's services
    // without this dialog.
    SECONDRY reopened(hooks);
    reopened.ReadUnits(Works);
    ASSERT_EQ(reopened.UnitCount(), 1);
    // The shaft stays chosen (the proposal of a works without tanks leaves it), with its 25 stages.
    edit = [](const DialogItems& items, DialogValues& v) {
        EXPECT_EQ(v[8], DialogValue(static_cast<int>(kDeepShaftChoice) + 3));
        EXPECT_DOUBLE_EQ(items[9].UpperLimit, 25);
        // Decodes to ASorOX 1 and unit 2, so changing the kind must replace both the flag and the
        // number of the stored shaft.
        v[8] = DialogValue(-2);  // a ditch after all
    };
    EXPECT_EQ(reopened.EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(reopened.Units().At(1).ASorOX, 1);
    EXPECT_EQ(reopened.Units().At(1).AerationTankID, 2);
}

TEST_F(SecondaryTablesTest, CalibrationOfALinkedUnitReportingAndConnectionDialogs)
{
    auto dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
    dialogs->OpenCursors();
    UnitServices hooks = testing::StandInServices(services);
    // Makes unit 2 a follower of unit 1; -1 says that a unit has no master.
    hooks.masterOf = [](ProcessTypeCode, UnitId unit) { return unit == 2 ? UnitId{1} : UnitId{-1}; };
    hooks.readDialogItems = [&](std::int16_t owner, std::int16_t number, DialogItems& items) {
        return ReadDialogItems(*dialogs, owner, number, items);
    };
    std::size_t shownItems = 0;
    bool kh1Enabled = false;
    hooks.showDialog = [&](const std::string&, const DialogItems& items, DialogValues& values, std::int16_t,
                           std::int16_t, std::int16_t, bool) -> std::int16_t {
        shownItems = values.size();
        // Item 10 exists only in the longer form of the dialog, so the size is tested before
        // indexing.
        kh1Enabled = items.size() >= 10 && items[10 - 1].ItemEnabled;
        EXPECT_EQ(values[0].text(), items[0].AllowableValues[1].text()) << "curve 1 is shown";
        // The list is indexed by curve number, so entry 2 is expected back as SSVIChoice 2.
        values[0] = DialogValue(items[0].AllowableValues[2].text());  // the linear SSVI curve
        values[1] = DialogValue(100.0);
        if (values.size() == 12)
            values[11] = DialogValue(150.0);
        return 1;
    };
    SECONDRY linked(hooks);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(linked.NewUnit(Works, id, name, -1));
    ASSERT_TRUE(linked.NewUnit(Works, id, name, -1));
    // Unit 2 keeps the proposed model 2, so the 12 items shown when it is edited can only follow
    // from the master's model 14.
    linked.Units().At(1).Model = 14;

    EXPECT_EQ(linked.EditCalibSwg(2), FlagTrue);
    EXPECT_EQ(shownItems, 12u) << "the master's model decides the items";
    EXPECT_TRUE(kh1Enabled);
    // Editing the follower must leave the same curve, derived parameters and limited P in both
    // units; the 150 entered for P ends as 100.
    for (int position : {1, 2}) {
        const SettlingCalibration& c = linked.Units().At(position).calibration;
        EXPECT_EQ(c.SSVIChoice, 2);
        EXPECT_NEAR(c.VesilindVelocity, 5.42, 1e-5);
        EXPECT_NEAR(c.DiscreteParam, 0.01955, 1e-7);
        EXPECT_FLOAT_EQ(c.P, 100) << "P is kept within 0 to 100";
    }
    EXPECT_EQ(linked.Units().At(1).CalibSwgDefault, FlagFalse);

    linked.Units().At(1).Model = 2;
    // Back to curve 1, which the dialog hook expects to find on opening; the edit above left curve
    // 2.
    linked.Units().At(1).calibration = SettlingCalibration{};
    EXPECT_EQ(linked.EditCalibSwg(1), FlagTrue);
    EXPECT_EQ(shownItems, 8u);

    // The reporting dialog stores the flag; the connections dialog shows the links and stores nothing.
    hooks.showDialog = [&](const std::string& title, const DialogItems& items, DialogValues& values, std::int16_t,
                           std::int16_t, std::int16_t, bool) -> std::int16_t {
        shownItems = values.size();
        if (title == "Connections") {
            EXPECT_FALSE(items[0].ItemEnabled);
            EXPECT_DOUBLE_EQ(values[2].number(), 13);
            // An edit that must have no effect: the last check of this test still finds 13 in the
            // third link although the dialog is accepted.
            values[2] = DialogValue(99);
        } else {
            values[0] = DialogValue(0);
        }
        return 1;
    };
    SECONDRY reporting(hooks);
    ASSERT_TRUE(reporting.NewUnit(Works, id, name, -1));
    reporting.Units().At(1).LinkIDs = {11, 12, 13, 14};
    EXPECT_EQ(reporting.EditReporting(1), FlagTrue);
    EXPECT_EQ(reporting.Units().At(1).Report, 0);
    reporting.ShowConnections(1);
    EXPECT_EQ(shownItems, 4u);
    EXPECT_EQ(reporting.Units().At(1).LinkIDs[2], 13);
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// Saves a sound works first, then forces a key conflict, and checks that the second save leaves
// the rows of the first untouched.
TEST_F(SecondaryTablesTest, ADuplicateKeyFailsTheSaveAndLeavesTheWorksAsItWas)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, -1));
    Save(*module);
    ASSERT_EQ(Rows("SecondaryTank"), 1);

    // Two units that bear one ID (a damaged array) cannot both be stored.
    module->Units().Append(module->Units().At(1));
    // The different name makes it possible to see which of the two units the surviving row came
    // from.
    module->Units().At(2).Name = "Twin";
    // The exception leaves Save before its commit, so the transaction's destructor undoes whatever
    // was already deleted or inserted.
    EXPECT_THROW(Save(*module), SQLite::Exception);
    EXPECT_EQ(Rows("SecondaryTank"), 1);
    SQLite::Statement q(*db, "SELECT Name FROM SecondaryTank WHERE WorksID = ?");
    q.bind(1, Works);
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getString(), "Secondary sedimentation tank 1");
    EXPECT_EQ(Rows("SecondaryTankInitial"), 2 * 8) << "the run rows of the failed save are rolled back too";
}

}  // namespace
}  // namespace velda::frontend::testing
