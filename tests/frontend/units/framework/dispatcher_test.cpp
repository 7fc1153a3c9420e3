// The read, reset, write and delete dispatchers with two test modules against
// a real SQLite file: what is saved reads back, a failure anywhere leaves the
// database as it was and no module half-loaded, and a warm start begins from
// the source run's end state.

#include "frontend/shell/temp_folder.h"
#include "frontend/units/framework/test_modules.h"

#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/velda_error.h"
#include "units/framework/unit_dispatchers.h"
#include "units/framework/unit_modules.h"
#include "units/framework/unit_registry.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Snapshot and the row-count loops walk this list, so a table added to the test schema has to be
// named here too, or a leftover row in it would go unnoticed.
const std::vector<std::string> AllTables = {
    "ProcessReport",        "TestSettler",       "TestSettlerOperation", "TestSettlerInitial", "TestSettlerCalibSwg",
    "TestSettlerCalibUnit", "TestDitch",         "TestDitchOperation",   "TestDitchInitial",   "TestDitchDistribution",
    "TestDitchCalibSwg",    "TestDitchCalibUnit"};

// A settling-tank module whose roles raise instead of answering a number.
class RaisingSettler final : public TestSettler {
public:
    using TestSettler::TestSettler;
    // Both flags start off, so the module behaves as a plain TestSettler until a test sets one;
    // works data can be loaded first and the failure placed in one later role.
    bool raiseOnCalibration = false;
    bool raiseOnReset = false;

    // The throw comes before the base call, so with the flag set no calibration row reaches memory
    // from this role.
    MessageNumber ReadCalibSwgTables(WorksId works, RunId run) override
    {
        if (raiseOnCalibration)
            throw VeldaError(3021, "No current record.");
        return TestSettler::ReadCalibSwgTables(works, run);
    }
    MessageNumber ResetRunData() override
    {
        if (raiseOnReset)
            throw VeldaError(6, "Overflow");
        return TestSettler::ResetRunData();
    }
};

// Fixture that gives each test its own folder, database file, scripted user interface and set of
// modules. Tests save through `write`, call StartProgram to lose what is in memory, and load
// through `read`, so that values checked afterwards can only have come from the file.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { OpenDatabase("works.mdb"); }

    // A new database file with the test modules' tables, and a fresh program on it.
    void OpenDatabase(const std::string& name)
    {
        // Assigning to `db` closes the previous connection, which lets a test call OpenDatabase
        // again with another name to go on in a new file.
        db = std::make_unique<SQLite::Database>((folder / name).string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->exec(TestModuleSchema);
        state.processResults = 1;
        // The lambda looks up `db` at each call instead of holding one connection, so it leads to
        // the current database even after OpenDatabase has replaced it.
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.errors = &errors;
        services.ui = &ui;
        services.state = &state;
        // Comes last because the modules and dispatchers are constructed from `services`, which
        // must be filled in by then.
        StartProgram();
    }

    // A fresh set of modules, as after a start of the program.
    void StartProgram()
    {
        // Replacing the registry destroys the old modules with their units. The raw pointers and
        // both dispatchers belong to the old set until the lines below renew them.
        registry = std::make_unique<UnitModuleRegistry>();
        auto newSettler = std::make_unique<TestSettler>(services);
        auto newDitch = std::make_unique<TestDitch>(services);
        // The raw pointers are taken before std::move empties the unique_ptrs. The modules
        // themselves stay where they are, so the pointers hold for as long as this registry does.
        settler = newSettler.get();
        ditch = newDitch.get();
        // The tanks are added first, yet the tests below expect the ditch to be read and written
        // first: the order of dispatch does not follow the order of adding.
        registry->Add(std::move(newSettler));
        registry->Add(std::move(newDitch));
        read = std::make_unique<READ>(*registry, services);
        write = std::make_unique<WRITE>(*registry, services);
    }

    // Works 1 in memory: two live settling tanks and a deleted one, one ditch of
    // three stages, with run data that differ from the defaults.
    void BuildWorks()
    {
        // IDs match positions here, so At(1) is the unit with ID 1. The values derive from the ID
        // to tell the units apart: unit 1 gets area 501 and links 11 and 21.
        for (UnitId id : {1, 2, 3}) {
            SettlerRecord unit;
            unit.ID = id;
            unit.Name = "Settler " + std::to_string(id);
            unit.Model = 10;
            unit.Area = 500.0f + id;
            unit.LinkIDs = {static_cast<LinkId>(10 + id), static_cast<LinkId>(20 + id)};
            settler->Units().Append(unit);
        }
        // The deleted tank stays in the array at position 3; the tests rely on it to show that a
        // save skips such units.
        settler->Units().MarkDeleted(3, FlagTrue);
        DitchRecord tank;
        tank.ID = 1;
        tank.Name = "Ditch";
        tank.Volume = 1000;
        tank.NumberOfStages = 3;
        tank.LinkIDs = {1, 2, 5, 6};
        ditch->Units().Append(tank);
        // The resets must follow the appends, as they give the units present their default run
        // data. The lines below then change rows[0], which exists only after the reset.
        ASSERT_EQ(settler->ResetRunData(), 0);
        ASSERT_EQ(ditch->ResetRunData(), 0);

        SettlerRecord& first = settler->Units().At(1);
        first.operation.rows[0].RASFlow = 120;
        SettlerOperationRow later;
        later.TimeIndex = 1;
        later.Hours = 5;
        later.RASFlow = 150;
        first.operation.rows.push_back(later);
        // Start and end slots get different figures (3000 and 12 against 3500 and 13), so a test
        // can tell which of the two a read has taken.
        first.state[StartSlot] = {3000, 12};
        first.state[EndSlot] = {3500, 13};
        first.calibration.Settle = 7.5f;
        // Clearing the flag marks this calibration set as changed, which is what gets it a row in
        // the save. CalibUnitDefault is left alone, so that the opposite case is covered by the
        // same unit.
        first.CalibSwgDefault = FlagFalse;
        settler->Units().At(2).Report = 0;

        DitchRecord& d = ditch->Units().At(1);
        d.operation.rows[0].Aeration = 4;
        DitchOperationRow second;
        second.TimeIndex = 1;
        second.Hours = 10;
        second.Aeration = 6;
        d.operation.rows.push_back(second);
        // Every stage and slot gets its own pair: stage 2 starts at 12 and 2 and ends at 22 and 4.
        // A mix-up of stages or slots on reading therefore shows.
        for (int stage = 1; stage <= 3; ++stage) {
            d.states.At(stage, StartSlot) = {10.0f + stage, static_cast<float>(stage)};
            d.states.At(stage, EndSlot) = {20.0f + stage, 2.0f * stage};
        }
        // `stages` counts from 0 whereas states.At counts from 1, so stages[2] and stage 3 are the
        // same stage. The fractions add up to 1.
        d.stages[0].VolumeFraction = 0.2f;
        d.stages[1].VolumeFraction = 0.3f;
        d.stages[2].VolumeFraction = 0.5f;
        d.Yield = 0.7f;
        d.CalibSwgDefault = FlagFalse;
        d.Decay = 0.1f;
        d.CalibUnitDefault = FlagFalse;
    }

    // Works 1 and its run 1, saved.
    void SaveWorksAndRun()
    {
        // The units stay in memory after the save, so a test can change them through `settler` and
        // `ditch` and save again.
        BuildWorks();
        ASSERT_TRUE(write->WriteWorksModelData(1).ok());
        ASSERT_TRUE(write->WriteRunModelData(1, 1).ok());
    }

    // Opens works 1 and run 1 in a fresh program.
    void OpenWorksAndRun()
    {
        // Dropping the modules first makes sure that nothing from BuildWorks survives in memory.
        // The works must then be read before the run, since it brings the units that the run data
        // belong to.
        StartProgram();
        ASSERT_TRUE(read->ReadWorksModelData(1).ok());
        ASSERT_TRUE(read->ReadRunModelData(1, 1, false, 0, false, false).ok());
    }

    int Rows(const std::string& table, const std::string& where = "1 = 1")
    {
        // The table name and condition are pasted into the text because SQL parameters can stand
        // for values only, not for identifiers. The default condition counts the whole table.
        SQLite::Statement count(*db, "SELECT COUNT(*) FROM \"" + table + "\" WHERE " + where);
        // One step is enough, as COUNT(*) without grouping gives exactly one row, also for an
        // empty table.
        count.executeStep();
        return count.getColumn(0).getInt();
    }

    // Every row of every table, in stored order: equal snapshots mean an unchanged database.
    std::string Snapshot()
    {
        std::string all;
        for (const std::string& table : AllTables) {
            // SQLite promises no row order without ORDER BY, and two snapshots of the same content
            // could then differ.
            SQLite::Statement rows(*db, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
            all += table + ":";
            while (rows.executeStep()) {
                for (int i = 0; i < rows.getColumnCount(); ++i)
                    all += rows.getColumn(i).getString() + ",";
                all += ";";
            }
            all += "\n";
        }
        return all;
    }

    // Members are destroyed in reverse order, so the folder, declared first, goes last, when `db`
    // has already closed its file in it.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    ProgramState state;
    // Declared after `state` because it is constructed from it; `errors` in turn needs `ui` and
    // `diagnostics` to exist. Reordering these members would hand out references to objects not
    // yet constructed.
    Diagnostics diagnostics{state};
    ScriptedUserInterface ui;
    bError errors{ui, diagnostics};
    UnitServices services;
    std::unique_ptr<UnitModuleRegistry> registry;
    std::unique_ptr<READ> read;
    std::unique_ptr<WRITE> write;
    // Not owned: both point into the registry made by StartProgram. Tests that build a registry of
    // their own must reach its modules by Find or a pointer of their own.
    TestSettler* settler = nullptr;
    TestDitch* ditch = nullptr;
};

TEST_F(DispatcherTest, SavedWorksAndRunReadBackAsTheyWere)
{
    SaveWorksAndRun();

    // The deleted unit reaches no table; a calibration set still at its defaults has no row.
    EXPECT_EQ(Rows("TestSettler", "WorksID = 1"), 2);
    // Two live tanks with a start and an end row each make 4.
    EXPECT_EQ(Rows("TestSettlerInitial", "RunID = 1"), 4);
    // Only tank 1 had its CalibSwgDefault cleared, hence one row, while no tank changed the other
    // calibration set.
    EXPECT_EQ(Rows("TestSettlerCalibSwg", "RunID = 1"), 1);
    EXPECT_EQ(Rows("TestSettlerCalibUnit", "RunID = 1"), 0);
    // Three stages with a start and an end row each make 6; the distribution below has one row per
    // stage.
    EXPECT_EQ(Rows("TestDitchInitial", "RunID = 1"), 6);
    EXPECT_EQ(Rows("TestDitchDistribution", "RunID = 1"), 3);
    // Tank 2 has Report 0 and still gets its row here, so the setting can be read back further
    // down.
    EXPECT_EQ(Rows("ProcessReport", "ProcessID = 9700 AND InstanceID IN (1, 2)"), 2);
    EXPECT_EQ(Rows("ProcessReport", "ProcessID = 9600 AND InstanceID = 1"), 1);

    StartProgram();
    ASSERT_TRUE(read->ReadWorksModelData(1).ok());
    ASSERT_EQ(settler->UnitCount(), 2);
    const SettlerRecord& opened = settler->Units().At(1);
    EXPECT_EQ(opened.Name, "Settler 1");
    EXPECT_FLOAT_EQ(opened.Area, 501);
    EXPECT_EQ(opened.LinkIDs, (std::array<LinkId, 2>{11, 21}));
    ASSERT_EQ(opened.operation.rows.size(), 1u) << "the works alone gives the units their default run data";
    EXPECT_FLOAT_EQ(opened.operation.rows[0].RASFlow, TestSettler::DefaultRASFlow);

    ASSERT_TRUE(read->ReadRunModelData(1, 1, false, 0, false, false).ok());
    const SettlerRecord& s = settler->Units().At(1);
    ASSERT_EQ(s.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(s.operation.rows[1].Hours, 5);
    EXPECT_FLOAT_EQ(s.operation.rows[1].RASFlow, 150);
    EXPECT_FLOAT_EQ(s.state[StartSlot].MLSS, 3000);
    EXPECT_FLOAT_EQ(s.state[EndSlot].Temperature, 13);
    EXPECT_EQ(s.CalibSwgDefault, FlagFalse);
    EXPECT_FLOAT_EQ(s.calibration.Settle, 7.5f);
    // With no row stored for this set, the read leaves the flag on and the value at its default.
    EXPECT_EQ(s.CalibUnitDefault, FlagTrue);
    EXPECT_FLOAT_EQ(s.Gain, TestSettler::DefaultGain);
    EXPECT_EQ(settler->Units().At(2).Report, 0);
    EXPECT_EQ(s.Report, 1);

    const DitchRecord& d = ditch->Units().At(1);
    EXPECT_EQ(d.NumberOfStages, 3);
    EXPECT_EQ(d.LinkIDs, (std::array<LinkId, 4>{1, 2, 5, 6}));
    // Stage 2 starts with 10 + 2 = 12, and stage 3 ends with 2 * 3 = 6.
    EXPECT_FLOAT_EQ(d.states.At(2, StartSlot).NH3, 12);
    EXPECT_FLOAT_EQ(d.states.At(3, EndSlot).NO3, 6);
    EXPECT_FLOAT_EQ(d.stages[2].VolumeFraction, 0.5f);
    EXPECT_FLOAT_EQ(d.Yield, 0.7f);
    EXPECT_FLOAT_EQ(d.Decay, 0.1f);
}

TEST_F(DispatcherTest, AWorksWithoutUnitsOfAKindEmptiesThatModule)
{
    SaveWorksAndRun();
    // Works 2 gets a ditch but no settling tank. Its ID is 4 so that ID and position differ: the
    // unit is found at position 1 below.
    db->exec("INSERT INTO TestDitch (WorksID, ID, Name, NumberOfStages) VALUES (2, 4, 'Other ditch', 2)");
    // Works 1 is loaded first so that the tanks have two units to lose when works 2 is opened.
    OpenWorksAndRun();
    ASSERT_EQ(settler->UnitCount(), 2);

    ASSERT_TRUE(read->ReadWorksModelData(2).ok());
    EXPECT_EQ(settler->UnitCount(), 0);
    ASSERT_EQ(ditch->UnitCount(), 1);
    EXPECT_EQ(ditch->Units().At(1).ID, 4);
}

TEST_F(DispatcherTest, AFailedWorksReadLeavesNoModuleLoaded)
{
    // The two cases fail at different depths: without TestDitch nothing has been read yet, while
    // without TestSettler the ditch is already loaded and has to be emptied again.
    struct Case {
        const char* missingTable;
        MessageNumber number;
        const char* module;
    };
    // The ditch is read before the settling tanks.
    for (const Case& c : {Case{"TestDitch", 32660, "OXIDITCH"}, Case{"TestSettler", 32640, "SECONDRY"}}) {
        SCOPED_TRACE(c.missingTable);
        // Each case drops a table, so each one starts in a database file of its own, named after
        // that table.
        OpenDatabase(std::string(c.missingTable) + ".mdb");
        SaveWorksAndRun();
        OpenWorksAndRun();
        db->exec(std::string("DROP TABLE ") + c.missingTable);

        const DispatchOutcome result = read->ReadWorksModelData(1);
        EXPECT_EQ(result.number, c.number);
        EXPECT_EQ(result.module, c.module);
        EXPECT_EQ(settler->UnitCount(), 0);
        EXPECT_EQ(ditch->UnitCount(), 0);
    }
}

TEST_F(DispatcherTest, AModuleThatAllowsItReadsNoUnitsFromADatabaseWithoutItsTable)
{
    SaveWorksAndRun();
    db->exec("DROP TABLE TestSettler");
    // Replacing the registry leaves `settler` and `ditch` pointing at destroyed modules, so this
    // test goes through Find. The `true` lets the tanks' table be missing; the failing case above
    // uses the same module without it.
    registry = std::make_unique<UnitModuleRegistry>();
    registry->Add(std::make_unique<TestSettler>(services, "SECONDRY", true));
    registry->Add(std::make_unique<TestDitch>(services));
    read = std::make_unique<READ>(*registry, services);

    ASSERT_TRUE(read->ReadWorksModelData(1).ok());
    EXPECT_EQ(registry->Find("SECONDRY")->UnitCount(), 0);
    EXPECT_EQ(registry->Find("OXIDITCH")->UnitCount(), 1);
}

TEST_F(DispatcherTest, ANewRunGivesEveryUnitItsDefaults)
{
    SaveWorksAndRun();
    OpenWorksAndRun();

    // Run 1 is in memory with changed values at this point, so the defaults checked below show
    // that the reset overwrote them and cut the schedule to one row.
    ASSERT_TRUE(read->giInitialiseRunData(1, 1).ok());
    const SettlerRecord& s = settler->Units().At(1);
    ASSERT_EQ(s.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(s.operation.rows[0].RASFlow, TestSettler::DefaultRASFlow);
    EXPECT_FLOAT_EQ(s.state[StartSlot].MLSS, 0);
    EXPECT_EQ(s.CalibSwgDefault, FlagTrue);
    EXPECT_FLOAT_EQ(s.calibration.Settle, TestSettler::DefaultSettle);
    const DitchRecord& d = ditch->Units().At(1);
    EXPECT_FLOAT_EQ(d.states.At(2, StartSlot).NH3, TestDitch::DefaultNH3);
    EXPECT_FLOAT_EQ(d.Yield, TestDitch::DefaultYield);
    EXPECT_EQ(d.NumberOfStages, 3) << "the definitions stay";
}

TEST_F(DispatcherTest, AFailingDeleterLeavesEveryRowOfTheRun)
{
    SaveWorksAndRun();
    // The settling tanks' calibration rows cannot be deleted; by then the
    // ditch's run rows and the tanks' other run rows have gone.
    db->exec("CREATE TRIGGER keep BEFORE DELETE ON TestSettlerCalibSwg BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const std::string before = Snapshot();

    // The caller owns this transaction. The dispatcher has to undo its own deletes without ending
    // it, or the COMMIT below would throw for want of an open transaction. RAISE(ABORT) takes back
    // only the failing statement, so the earlier deletes are not undone by the trigger.
    db->exec("BEGIN");
    const DispatchOutcome result = write->DeleteRunModelData(1, 1);
    db->exec("COMMIT");

    EXPECT_EQ(result.number, 32635);
    EXPECT_EQ(result.line, 310);
    EXPECT_EQ(result.module, "SECONDRY");
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks how the message begins and
    // leaves the rest open.
    EXPECT_EQ(ui.boxes[0].text.rfind("Error in deleting a run at line 310\r\nAdditional information is \r\n", 0), 0u)
        << ui.boxes[0].text;
    EXPECT_NE(ui.boxes[0].text.find("  Error description locked"), std::string::npos) << ui.boxes[0].text;
}

TEST_F(DispatcherTest, DeletingARunRemovesThatRunsRowsOnly)
{
    SaveWorksAndRun();
    // Run 2 is saved from the same units in memory, so its row counts equal those of run 1.
    ASSERT_TRUE(write->WriteRunModelData(1, 2).ok());

    ASSERT_TRUE(write->DeleteRunModelData(1, 1).ok());
    for (const std::string& table : AllTables) {
        // The two master tables hold the definitions of the works, which belong to no single run
        // and must outlive the deletion.
        const bool master = table == "TestSettler" || table == "TestDitch";
        if (!master) {
            EXPECT_EQ(Rows(table, "RunID = 1"), 0) << table;
        }
    }
    EXPECT_EQ(Rows("TestSettlerInitial", "RunID = 2"), 4);
    // Two tanks and one ditch give 3 rows for the run.
    EXPECT_EQ(Rows("ProcessReport", "RunID = 2"), 3);
    EXPECT_EQ(Rows("TestSettler"), 2);
    EXPECT_EQ(Rows("TestDitch"), 1);
}

TEST_F(DispatcherTest, AFailingWriterInTheMiddleOfASaveRollsEveryTableBack)
{
    SaveWorksAndRun();
    const std::string before = Snapshot();
    // New values for the ditch, which is written before the settling tanks.
    ditch->Units().At(1).Yield = 0.9f;
    // Dropping the second schedule row makes a half-done save visible in the number of rows as
    // well as in the changed yield.
    ditch->Units().At(1).operation.rows.resize(1);
    db->exec("CREATE TRIGGER refuse BEFORE INSERT ON TestSettlerCalibSwg BEGIN SELECT RAISE(ABORT, 'full'); END");

    // As with the deletion, the save must roll back inside the caller's transaction and leave it
    // open for the COMMIT.
    db->exec("BEGIN");
    const DispatchOutcome result = write->WriteRunModelData(1, 1);
    db->exec("COMMIT");

    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.module, "SECONDRY");
    EXPECT_EQ(result.role, "WriteCalibSwgTables");
    EXPECT_EQ(Snapshot(), before);

    // The works' definitions likewise: the settling tanks' code of the write table.
    db->exec("CREATE TRIGGER refuse2 BEFORE INSERT ON TestSettler BEGIN SELECT RAISE(ABORT, 'full'); END");
    ditch->Units().At(1).Name = "Renamed";
    // No transaction is open around this call, so the save is tried both inside one and on its
    // own. `before` still serves, because the failed run save changed nothing.
    const DispatchOutcome works = write->WriteWorksModelData(1);
    EXPECT_EQ(works.number, 32639);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(DispatcherTest, SavingAfterDeletingUnitsDropsTheirRowsOfThatRunOnly)
{
    SaveWorksAndRun();
    ASSERT_TRUE(write->WriteRunModelData(1, 2).ok());
    // The units are marked and not removed, so UnitArray keeps them. Run 2, saved just before,
    // holds their rows for the comparison at the end.
    settler->MarkDeleted(1, FlagTrue);
    settler->MarkDeleted(2, FlagTrue);

    // The module still has units in its array, so its writers run and store none.
    ASSERT_TRUE(write->WriteWorksModelData(1).ok());
    ASSERT_TRUE(write->WriteRunModelData(1, 1).ok());
    EXPECT_EQ(Rows("TestSettler", "WorksID = 1"), 0);
    EXPECT_EQ(Rows("TestSettlerInitial", "RunID = 1"), 0);
    EXPECT_EQ(Rows("ProcessReport", "RunID = 1 AND ProcessID = 9700"), 0);
    // The start and the end row of tank 1 in run 2.
    EXPECT_EQ(Rows("TestSettlerInitial", "RunID = 2 AND TestSettlerID = 1"), 2) << "other runs keep their rows";
    EXPECT_EQ(Rows("TestDitch", "WorksID = 1"), 1);
}

TEST_F(DispatcherTest, AWarmStartBeginsFromTheSourceRunsEndState)
{
    SaveWorksAndRun();
    StartProgram();
    ASSERT_TRUE(read->ReadWorksModelData(1).ok());

    const float offset = 6;
    // Read as a warm start with the schedules moved by the offset; ReadEndStateModelData then
    // reads the end states again on their own, with the same offset.
    ASSERT_TRUE(read->ReadRunModelData(1, 1, true, offset, true, false).ok());
    ASSERT_TRUE(read->ReadEndStateModelData(1, 1, offset).ok());

    const SettlerRecord& s = settler->Units().At(1);
    EXPECT_FLOAT_EQ(s.state[StartSlot].MLSS, 3500);
    EXPECT_FLOAT_EQ(s.state[StartSlot].Temperature, 13);
    const DitchRecord& d = ditch->Units().At(1);
    for (int stage = 1; stage <= 3; ++stage) {
        // Stage 2, for example, must start with 22 and 4, the end values of the source run, and
        // not with its start values 12 and 2.
        EXPECT_FLOAT_EQ(d.states.At(stage, StartSlot).NH3, 20.0f + stage) << stage;
        EXPECT_FLOAT_EQ(d.states.At(stage, StartSlot).NO3, 2.0f * stage) << stage;
    }
    // Schedules at 0 and 5 hours and at 0 and 10 hours, moved back by 6 hours.
    ASSERT_EQ(s.operation.rows.size(), 1u);
    // At 6 hours the row of hour 5 is in force, so it becomes the row at 0 with its flow of 150,
    // and the row before it goes.
    EXPECT_FLOAT_EQ(s.operation.rows[0].Hours, 0);
    EXPECT_FLOAT_EQ(s.operation.rows[0].RASFlow, 150);
    // Here the row at 0 stays and the one at 10 moves to 4. Two rows also show that the schedule
    // moved once only: a second shift by 6 would leave a single row.
    ASSERT_EQ(d.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(d.operation.rows[1].Hours, 4);
    EXPECT_EQ(d.operation.rows[1].TimeIndex, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DispatcherTest, AUnitWithoutEndStateStartsFromDefaultsAfterAMessage)
{
    SaveWorksAndRun();
    // Removes the end state of tank 1 alone; its start row stays, and tank 2 keeps both.
    db->exec("DELETE FROM TestSettlerInitial WHERE TestSettlerID = 1 AND StartEndRun = 1");
    StartProgram();
    ASSERT_TRUE(read->ReadWorksModelData(1).ok());

    ASSERT_TRUE(read->ReadRunModelData(1, 1, true, 0, false, false).ok());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("Warm start secondary tank data missing"), std::string::npos);
    const SettlerRecord& s = settler->Units().At(1);
    // The source run's start value of 3000 is still stored, but it is no substitute for the
    // missing end state: the unit gets defaults.
    EXPECT_FLOAT_EQ(s.state[StartSlot].MLSS, 0);
    EXPECT_FLOAT_EQ(s.state[StartSlot].Temperature, TestSettler::DefaultTemperature);
    // BuildWorks leaves the state of tank 2 at its defaults, so its stored end state holds this
    // same temperature.
    EXPECT_FLOAT_EQ(settler->Units().At(2).state[StartSlot].Temperature, TestSettler::DefaultTemperature)
        << "the other unit read its own end state";

    // The warm start reads the end states once more on their own: the same state, and no second message.
    settler->Units().At(1).state[StartSlot].MLSS = 1234;  // not a value of the source run
    // The value 1234 set above would be overwritten if this read put defaults in again, so it
    // shows that the unit is passed over.
    ASSERT_TRUE(read->ReadEndStateModelData(1, 1, 0).ok());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_FLOAT_EQ(settler->Units().At(1).state[StartSlot].MLSS, 1234) << "the unit told of is left as it is";
    EXPECT_FLOAT_EQ(settler->Units().At(1).state[StartSlot].Temperature, TestSettler::DefaultTemperature);
    // A new read of the run data starts afresh and tells of it again.
    ASSERT_TRUE(read->ReadRunModelData(1, 1, true, 0, false, false).ok());
    EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST_F(DispatcherTest, AnEndStateFailureIsReportedAndLeavesNoUnitWithThatRunsData)
{
    SaveWorksAndRun();
    OpenWorksAndRun();
    // The run was loaded in full before, so both modules hold stored values that the failure below
    // must clear.
    db->exec("DROP TABLE TestDitchInitial");

    // The settling tanks come after the ditch and would read their end state.
    const DispatchOutcome result = read->ReadEndStateModelData(1, 1, 0);
    EXPECT_EQ(result.number, 32657);
    EXPECT_EQ(result.module, "OXIDITCH");
    // The tanks had 3000 here from the run read. They are reset too, although the failure lay in
    // the ditch, so no module is left with part of a run.
    EXPECT_FLOAT_EQ(settler->Units().At(1).state[StartSlot].MLSS, 0);
    EXPECT_EQ(settler->Units().At(1).CalibSwgDefault, FlagTrue);
    EXPECT_FLOAT_EQ(ditch->Units().At(1).Yield, TestDitch::DefaultYield);
}

TEST_F(DispatcherTest, AShiftBeforeTheFirstScheduledRowStopsTheRunRead)
{
    SaveWorksAndRun();
    // Moves the ditch's rows from 0 and 10 hours to 2 and 12, so a shift by 1 hour finds no row at
    // or before the offset.
    db->exec("UPDATE TestDitchOperation SET Hours = Hours + 2");
    StartProgram();
    ASSERT_TRUE(read->ReadWorksModelData(1).ok());

    const DispatchOutcome result = read->ReadRunModelData(1, 1, true, 1, true, false);
    EXPECT_EQ(result.number, 32650);
    EXPECT_EQ(result.module, "OXIDITCH");
    EXPECT_EQ(result.role, "ShiftOperationData");
    EXPECT_EQ(settler->Units().At(1).CalibSwgDefault, FlagTrue) << "the later module was not read";
    EXPECT_EQ(ditch->Units().At(1).operation.rows.size(), 1u) << "the ditch is back at its defaults";
}

TEST_F(DispatcherTest, ARoleThatRaisesIsAFailureAndEndsTheReading)
{
    SaveWorksAndRun();
    registry = std::make_unique<UnitModuleRegistry>();
    auto raising = std::make_unique<RaisingSettler>(services);
    // Taken before the module is moved into the registry, since the flags are set only after the
    // works has been read.
    RaisingSettler* tanks = raising.get();
    registry->Add(std::move(raising));
    registry->Add(std::make_unique<TestDitch>(services));
    read = std::make_unique<READ>(*registry, services);
    ASSERT_TRUE(read->ReadWorksModelData(1).ok());

    tanks->raiseOnCalibration = true;
    const DispatchOutcome run = read->ReadRunModelData(1, 1, false, 0, false, false);
    // The number carried by the VeldaError becomes the number of the outcome; the exception does
    // not reach the caller.
    EXPECT_EQ(run.number, 3021);
    EXPECT_EQ(run.module, "SECONDRY");
    EXPECT_EQ(run.role, "ReadCalibSwgTables");
    EXPECT_EQ(tanks->Units().At(1).operation.rows.size(), 1u) << "what was read before is back at its defaults";
    // The ditch had been read before the tanks raised, so it too must be back at its defaults. The
    // cast holds because the module added under this name is a TestDitch.
    EXPECT_FLOAT_EQ(static_cast<TestDitch*>(registry->Find("OXIDITCH"))->Units().At(1).Yield, TestDitch::DefaultYield);

    // A reset that raises stops the new run's reset; in debug mode it is also shown with its line.
    tanks->raiseOnReset = true;
    state.debugMode = true;
    const DispatchOutcome reset = read->giInitialiseRunData(1, 1);
    EXPECT_EQ(reset.number, 6);
    EXPECT_EQ(reset.line, 290);
    // The one box belongs to the reset; the failed run read, made before debugMode was set, showed
    // none.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "In Read.giInitialiseRunData\r\nError: 6\r\nOverflow\r\nLine 290");
}

TEST_F(DispatcherTest, NothingIsWrittenWhileRunsAreNotToBeStored)
{
    SaveWorksAndRun();
    // Set only after the first save, which has to store its rows. The write below still answers
    // ok: not storing is no failure.
    registry->worksWide.noSave = [] { return true; };
    ASSERT_TRUE(write->WriteRunModelData(1, 3).ok());
    for (const std::string& table : AllTables) {
        if (table != "TestSettler" && table != "TestDitch") {
            EXPECT_EQ(Rows(table, "RunID = 3"), 0) << table;
        }
    }
}

TEST_F(DispatcherTest, DeletingAWorksRemovesEveryRowEvenOfModulesWithoutUnitsInMemory)
{
    SaveWorksAndRun();
    // Rows of works 2, in a master table and in the shared report table, to show that the deletion
    // keeps to the works asked for.
    db->exec("INSERT INTO TestDitch (WorksID, ID, Name) VALUES (2, 1, 'Kept')");
    db->exec("INSERT INTO ProcessReport VALUES (2, 1, 9600, 1, -1)");
    // The works is deliberately not read afterwards, so the modules hold no units when the
    // deletion runs.
    StartProgram();

    ASSERT_TRUE(write->DeleteWorksModelData(1).ok());
    for (const std::string& table : AllTables)
        EXPECT_EQ(Rows(table, "WorksID = 1"), 0) << table;
    EXPECT_EQ(Rows("TestDitch", "WorksID = 2"), 1);
    EXPECT_EQ(Rows("ProcessReport", "WorksID = 2"), 1);
}

TEST_F(DispatcherTest, RegistryRefusesModulesThatTheOrdersCannotCall)
{
    // Three grounds for refusal: a name the dispatch orders do not know, a name already
    // registered, and a name whose roles the module does not provide.
    EXPECT_THROW(registry->Add(std::make_unique<TestSettler>(services, "NOSUCH")), std::invalid_argument);
    EXPECT_THROW(registry->Add(std::make_unique<TestSettler>(services)), std::invalid_argument) << "twice";
    // The activated-sludge tank's rows call distribution and recycle readers the test tank lacks.
    EXPECT_THROW(registry->Add(std::make_unique<TestSettler>(services, "ACTSLDGE")), std::invalid_argument);
    // The refused modules have displaced nothing: the ditch from StartProgram is still the one
    // found.
    EXPECT_EQ(registry->FindByTypeCode(TestDitchType), ditch);
    EXPECT_EQ(registry->FindByTypeCode(1234), nullptr);
}

TEST_F(DispatcherTest, TheWorksLayerReachesTheModulesThroughItsInterface)
{
    // The services lead nowhere: the database that the works layer hands in serves each request.
    UnitServices nowhere;
    // UnitModules calls this with its own registry and services, which lets the test put its two
    // modules in place.
    auto withTestModules = [](UnitModuleRegistry& r, const UnitServices& s) {
        r.Add(std::make_unique<TestSettler>(s));
        r.Add(std::make_unique<TestDitch>(s));
    };
    UnitModules modules(nowhere, withTestModules);
    auto* moduleSettler = static_cast<TestSettler*>(modules.registry().Find("SECONDRY"));
    SettlerRecord unit;
    unit.ID = 1;
    unit.LinkIDs = {3, 4};
    moduleSettler->Units().Append(unit);
    ASSERT_EQ(modules.InitialiseRunData(), 0);

    // The -1 leaves the first link at 3, and the 9 replaces the 4 of the second.
    const std::vector<std::int16_t> outletOnly = {-1, 9};
    modules.SetLinks(700, "SECONDRY", 1, outletOnly);
    EXPECT_EQ(moduleSettler->Units().At(1).LinkIDs, (std::array<LinkId, 2>{3, 9}));
    EXPECT_EQ(modules.UnitCount(TestSettlerType), 1);
    EXPECT_EQ(modules.UnitCount(4711), 0);

    // The works layer holds the transaction here, so the write must join it and leave it open for
    // the COMMIT.
    db->exec("BEGIN IMMEDIATE");
    ASSERT_EQ(modules.WriteWorksModelData(*db, 1), 0);
    db->exec("COMMIT");
    EXPECT_EQ(Rows("TestSettler", "WorksID = 1 AND OutletLinkID = 9"), 1);

    // A second set of modules with nothing in memory, so its unit count can come only from the
    // database.
    UnitModules reopened(nowhere, withTestModules);
    ASSERT_EQ(reopened.ReadWorksModelData(*db, 1), 0);
    EXPECT_EQ(reopened.UnitCount(TestSettlerType), 1);
    reopened.ClearUnits(TestSettlerType);
    EXPECT_EQ(reopened.UnitCount(TestSettlerType), 0);
    // Read once more so that ClearAllUnits has a unit to remove.
    EXPECT_EQ(reopened.ReadWorksModelData(*db, 1), 0);
    reopened.ClearAllUnits();
    EXPECT_EQ(reopened.UnitCount(TestSettlerType), 0);

    // The units have just been cleared from memory, so the rows are deleted by works and not by
    // what the modules hold.
    ASSERT_EQ(reopened.DeleteWorksModelData(*db, 1), 0);
    EXPECT_EQ(Rows("TestSettler"), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
