// The aerated filters in a works database made from the shipped template and
// edited through the shipped dialog database: an upflow and a downflow filter
// made from their palette entries, saved and reopened row for row; the
// air flow set by name on the schedule row in force; the start-state grids.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/framework/cost_model.h"
#include "units/framework/cost_routines.h"
#include "units/biofilm/aerated_filter.h"
#include "units/biofilm/biofilm_models.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include "initial_form_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

// Runs AeratedFilter against a SQLite works file, with scripted answers in place of a user at the
// dialogs. A test queues its answers in edits or startForm.edits and then calls the module; the
// fixture's service callbacks take them off the queue and change the values shown, and the module
// carries the result into the records of Units(). Saves write those records inside one
// transaction, and the round trip reads them back through a second module, units first. The
// fixture and the master test set their callbacks before they build the module that uses them.
constexpr WorksId Works = 4;
constexpr RunId TheRun = 3;

// Gives each test its own works file, module and answer queues, so nothing one test saves or
// queues reaches the next.
class AeratedFilterTest : public ::testing::Test {
protected:
    // StandInServices takes the services set so far and returns the set to use, so the callbacks
    // assigned after it replace whatever it supplied. The module comes last, when the services are
    // complete.
    void SetUp() override
    {
        // Opened without the create flag, so a missing works file throws here instead of giving an
        // empty database.
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services = testing::StandInServices(services);
        services.ambientTemperature = [] { return 13.5f; };
        services.elapsedHours = [this] { return hours; };
        // Notes the request before deciding its answer, so a refused set stands in read as well;
        // the failure test counts on that when it compares three requests.
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            read.emplace_back(owner, number);
            // Fails once: clearing failingSet before returning lets the next request for the same
            // set reach the dialog database.
            if (failingSet == std::make_pair(owner, number)) {
                failingSet = {};
                return false;
            }
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Answers 1 after applying the next queued edit, and 0 with the values untouched when the
        // queue is empty, as a cancelled dialog does.
        services.showDialog = [this](const std::string&, const DialogItems& items, DialogValues& values, std::int16_t,
                                     std::int16_t, std::int16_t, bool) -> std::int16_t {
            EXPECT_EQ(items.size(), values.size());
            if (edits.empty())
                return 0;
            // Copied before the erase, which destroys the function held in the queue.
            auto edit = edits.front();
            edits.erase(edits.begin());
            edit(values);
            return 1;
        };
        services.showGrid = [this](const std::string&, const DialogItems&, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            rowTitles.push_back(rows);
            if (grids.empty())
                return 0;
            auto edit = grids.front();
            grids.erase(grids.begin());
            edit(table);
            return 1;
        };
        // Goes to the fixture's own driver, so a test can read startForm.tabs and
        // startForm.rowTitles after the editor returns.
        services.biofilmInitialForm = [this](BiofilmInitialForm& shown) { return startForm(shown); };
        services.errors = &errors;
        module = std::make_unique<AeratedFilter>(services);
    }

    // Counts one works' rows. Table and condition are joined into the text because a bound
    // parameter cannot stand for either, so a condition has to begin with " AND ", as in " AND
    // BAFID = 2".
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        // count(*) gives one row even when nothing matches, so there is a value to read and it is
        // then 0.
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Members are destroyed in reverse order: the module before the services and error objects,
    // the database before the folder its file lies in.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    // Read through the elapsedHours callback at the moment of asking, so a test may move the clock
    // after the module is built.
    double hours = 0;
    UnitServices services;
    ScriptedUserInterface ui;
    Diagnostics diagnostics{state};
    bError errors{ui, diagnostics};
    std::unique_ptr<AeratedFilter> module;
    std::vector<std::function<void(DialogValues&)>> edits;
    std::vector<std::function<void(DialogTable&)>> grids;
    testing::InitialFormDriver startForm;
    std::vector<std::vector<std::string>> rowTitles;
    std::vector<std::pair<std::int16_t, std::int16_t>> read;
    std::pair<std::int16_t, std::int16_t> failingSet;  // read once as a failure
};

// The first filter made loads the eight dialog sets in order, once; a load that
// fails at the third set loads them all again from the first next time.
TEST_F(AeratedFilterTest, TheDialogSetsLoadInOrderOnceAndAgainAfterAFailure)
{
    const std::vector<std::pair<std::int16_t, std::int16_t>> sets = {{2800, 0},  {2800, 10}, {2800, 40}, {2800, 50},
                                                                     {2801, 20}, {2810, 20}, {2801, 30}, {2810, 30}};
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnitOfVariant(Works, id, name, 0, 0));
    // Checked before the copy, since begin() + 8 has to lie within the vector. Reads after the
    // eighth are allowed.
    ASSERT_GE(read.size(), 8u);
    EXPECT_EQ(std::vector(read.begin(), read.begin() + 8), sets);
    read.clear();
    ASSERT_TRUE(module->NewUnitOfVariant(Works, id, name, 1, 0));
    EXPECT_TRUE(std::find(read.begin(), read.end(), sets[0]) == read.end()) << "loaded once";

    AeratedFilter other(services);
    read.clear();
    failingSet = sets[2];
    // The filter is made although its third set, 2800 and 40, is refused.
    ASSERT_TRUE(other.NewUnitOfVariant(Works, id, name, 0, 0));
    ASSERT_GE(read.size(), 3u);
    EXPECT_EQ(std::vector(read.begin(), read.begin() + 3), std::vector(sets.begin(), sets.begin() + 3));
    read.clear();
    ASSERT_TRUE(other.NewUnitOfVariant(Works, id, name, 0, 0));
    ASSERT_GE(read.size(), 8u);
    EXPECT_EQ(std::vector(read.begin(), read.begin() + 8), sets) << "all again from the first";
}

// A save of the run that fails part-way (a table refusing its rows) passes the
// failure on, and the transaction it runs in leaves the stored run as it was.
TEST_F(AeratedFilterTest, ASaveThatFailsPartWayLeavesTheStoredRunAsItWas)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnitOfVariant(Works, id, name, 0, 0));
    // An exception from a Write call skips the commit, and the Transaction's destructor then rolls
    // back what was written since it began.
    auto save = [this] {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteOperationTables(Works, TheRun);
        module->WriteInitialTables(Works, TheRun);
        module->WriteCalibSwgTables(Works, TheRun);
        module->WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    };
    save();
    const int operationRows = Rows("BAFTankOperation");
    ASSERT_EQ(operationRows, 1);
    BiofilmRecord& unit = *module->Units().Find(id);
    // A second schedule row, so that a write left standing would show as two rows where the first
    // save stored one.
    unit.operation.rows.push_back(unit.operation.rows.front());
    unit.operation.rows[1].Hours = 6;
    // The first save, with the default flag, left BAFTankCalibUnit empty; clearing the flag makes
    // the next save insert there and meet the trigger.
    unit.CalibUnitDefault = FlagFalse;
    // ABORT undoes the failing statement but leaves the transaction open, so it is the Transaction
    // object that takes back the earlier tables' rows.
    db->exec("CREATE TRIGGER refuse BEFORE INSERT ON BAFTankCalibUnit BEGIN SELECT RAISE(ABORT, 'full'); END");
    EXPECT_THROW(save(), SQLite::Exception);
    EXPECT_EQ(Rows("BAFTankOperation"), operationRows) << "the schedule written before the failure is rolled back";
    EXPECT_EQ(Rows("BAFTankCalibUnit"), 0);
    EXPECT_EQ(Rows("BAFTank"), 1);
}

TEST_F(AeratedFilterTest, BothFlowsFromThePaletteSaveAndReadBackRowForRow)
{
    // With this flag on, making a filter opens its dialog, which takes the edit queued below. It
    // is off again for the second filter, which keeps its defaults.
    state.editNewProcess = true;
    // 2 stages below, 3 packed and 1 above: 6 stages.
    edits = {[](DialogValues& v) {
        ASSERT_EQ(v.size(), 10u);
        v[0] = DialogValue("Filter one");
        v[1] = DialogValue("IAWQ #1");
        // This 30 and the 3.0 after it return in the cost check as a packed volume of 30 * 3 = 90.
        v[2] = DialogValue(30.0);
        v[3] = DialogValue(3.0);
        v[4] = DialogValue(0.5);
        v[5] = DialogValue(0.5);
        v[6] = DialogValue(2);
        v[7] = DialogValue(3);
        v[8] = DialogValue(1);
        v[9] = DialogValue(4);
    }};
    UnitId down = 0;
    std::string name;
    // Variant 1 makes a downflow filter and variant 0 an upflow one, as the Upflow flags read back
    // show.
    ASSERT_TRUE(module->NewUnitOfVariant(Works, down, name, 1, 0));
    EXPECT_TRUE(state.codModelsInUse) << "the model chosen sets the works' flags";
    state.editNewProcess = false;
    UnitId up = 0;
    ASSERT_TRUE(module->NewUnitOfVariant(Works, up, name, 0, 0));
    {
        BiofilmRecord& d = *module->Units().Find(down);
        // The model chosen by name is 10, so 10 + 50 = 60.
        EXPECT_EQ(d.Model, 60) << "a downflow filter stores its model plus 50";
        EXPECT_EQ(BiofilmFlowsheetType(BiofilmKind::Baf, d), 2900);
        EXPECT_EQ(d.NumberOfStages, 6);
        // One marker in each slot, at stage 5, the last packed one (2 + 3), and at stage 6 above
        // it, so the read back proves that stage, slot and index are all kept.
        d.stages.At(5, EndSlot).L(4, 13) = 0.75f;
        d.stages.At(6, StartSlot).C(2) = 8.5f;
        d.operation.rows = {BiofilmOperationRow{{0, 0.0f}, 150, 0.21f, 0, 0, 0, 0},
                            BiofilmOperationRow{{1, 12.0f}, 90, 0.21f, 0, 0, 0, 0}};
        d.LinkIDs = {5, 6};
    }
    EXPECT_EQ(module->Units().Find(up)->Model, 1);

    // "GAS_FLOW" sets the air flow of the row in force at the run's time, not a calibration value.
    hours = 14;
    const float swg1 = module->Units().Find(down)->Swg(1);
    std::string text = "120";
    module->SetNamedValue(down, 1, "GAS_FLOW", 0.0f, text, false);
    EXPECT_FLOAT_EQ(module->Units().Find(down)->operation.rows[1].AirFlow, 120);
    EXPECT_FLOAT_EQ(module->Units().Find(down)->operation.rows[0].AirFlow, 150);
    EXPECT_FLOAT_EQ(module->Units().Find(down)->Swg(1), swg1);

    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteOperationTables(Works, TheRun);
        module->WriteInitialTables(Works, TheRun);
        module->WriteCalibSwgTables(Works, TheRun);
        module->WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("BAFTank"), 2);
    // Two slots of 6 stages, 12 rows.
    EXPECT_EQ(Rows("BAFTankInitial", " AND BAFID = " + std::to_string(down)), 2 * 6);
    EXPECT_EQ(Rows("BAFTankOperation", " AND BAFID = " + std::to_string(down)), 2);

    // A module with no units of its own, so the values checked below come from the database. The
    // calibration tables are written above but not read back here.
    AeratedFilter back(services);
    ASSERT_EQ(back.ReadUnits(Works), 0);
    ASSERT_EQ(back.ResetRunData(), 0);
    ASSERT_EQ(back.ReadOperationTables(Works, TheRun), 0);
    ASSERT_EQ(back.ReadInitialTables(Works, TheRun), 0);
    const BiofilmRecord& d = *back.Units().Find(down);
    EXPECT_EQ(d.Name, "Filter one");
    EXPECT_EQ(d.Model, 60);
    EXPECT_EQ(d.Upflow, FlagFalse);
    EXPECT_EQ(d.StagesBelow, 2);
    EXPECT_EQ(d.PackedStages, 3);
    EXPECT_EQ(d.StagesAbove, 1);
    EXPECT_FLOAT_EQ(d.stages.At(5, EndSlot).L(4, 13), 0.75f);
    EXPECT_FLOAT_EQ(d.stages.At(6, StartSlot).C(2), 8.5f);
    ASSERT_EQ(d.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(d.operation.rows[1].AirFlow, 120);
    EXPECT_EQ(back.Units().Find(up)->Upflow, FlagTrue);

    // The cost sizes: the packed volume and the first row's air flow, as the cost routine takes them.
    TempFolder costs;
    // The rows differ in their number alone, so the price does not depend on which of them the
    // cost routine picks.
    std::string rows;
    for (int r = 1; r <= CostTableRows; ++r)
        rows += std::to_string(r) + " 1 5000 30 1 0 0\n";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the costing reads it.
    std::ofstream(costs.path() / "costs.dat") << rows;
    // Costing() is shared between tests: it is cleared before it is pointed at this folder, and
    // again once both costs are taken.
    Costing().Forget();
    Costing().SetProgramFolder(costs.path());
    float cost = -1, expected = -1;
    back.CostParameters(down, 0, cost);
    // The air flow is the 150 of the first row, not the 120 in force at 14 h.
    BAFCost(0, expected, 30.0f * 3.0f, 150.0f);
    Costing().Forget();
    EXPECT_GT(cost, 0);
    EXPECT_FLOAT_EQ(cost, expected);
}

// The start states: packed stages only have a film ("None" elsewhere); the film
// grid holds their layers, titled by their stage numbers.
TEST_F(AeratedFilterTest, TheStartGridsOfferAFilmOnThePackedStagesOnly)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnitOfVariant(Works, id, name, 0, 0));
    BiofilmRecord& u = *module->Units().Find(id);
    // Set past the dialog, so the total has to be kept in step by hand: 2 + 3 + 1 = 6.
    u.StagesBelow = 2;
    u.PackedStages = 3;
    u.StagesAbove = 1;
    u.BiofilmLayers = 2;
    u.NumberOfStages = 6;
    // The bulk grid has a row a stage: rows 0 and 5 lie outside the packing, and row 2 is stage 3,
    // the first packed one.
    startForm.edits = {[](DialogTable& t) {
                           ASSERT_EQ(t.size(), 6u);
                           ASSERT_EQ(t[0].size(), 14u) << "12 components, the film and the temperature";
                           EXPECT_EQ(t[0][12].text(), "None");
                           EXPECT_EQ(t[5][12].text(), "None");
                           EXPECT_TRUE(t[2][12].isNumber());
                           EXPECT_EQ(t[1][13].text(), "") << "the temperature on the first row only";
                           t[0][13] = DialogValue(18.0);
                           // Row 3 is stage 4, where the film value is looked for after the edit.
                           t[3][12] = DialogValue(90.0);
                       },
                       [](DialogTable& t) { ASSERT_EQ(t.size(), 3u * 2u); }};
    EXPECT_EQ(module->EditInitial(id), FlagTrue);
    // 4 tabs: the bulk liquid and the packed stages 3, 4 and 5.
    EXPECT_EQ(startForm.tabs.back(),
              (std::vector<std::string>{"Bulk liquid", "Biofilm: stage 3", "Biofilm: stage 4", "Biofilm: stage 5"}));
    // The titles run on over both grids: 0 to 5 are the bulk stages, so 6 is the first film row.
    EXPECT_EQ(startForm.rowTitles.back().at(6), "Biofilm: stage 3, Layer 1");
    EXPECT_EQ(startForm.rowTitles.back().back(), "Biofilm: stage 5, Layer 2");
    EXPECT_FLOAT_EQ(u.BulkTemperature[StartSlot], 18);
    EXPECT_FLOAT_EQ(u.stages.At(4, StartSlot).Biofilm, 90);
}

// A downflow filter linked to a master (both standing as 2900 on the flowsheet)
// takes its master's calibration at registration, as an upflow one does.
TEST_F(AeratedFilterTest, ADownflowFilterTakesItsMastersCalibration)
{
    UnitId master = 0, follower = 0;
    // Captures by reference, as both ids are still 0 here. It answers for the downflow type alone,
    // so a lookup under another type would find no master.
    services.masterOf = [&](ProcessTypeCode type, UnitId unit) -> UnitId {
        return type == DownflowBafType && unit == follower ? master : 0;
    };
    // Built again because masterOf was set after SetUp made the first module.
    module = std::make_unique<AeratedFilter>(services);
    std::string name;
    ASSERT_TRUE(module->NewUnitOfVariant(Works, master, name, 1, 0));
    ASSERT_TRUE(module->NewUnitOfVariant(Works, follower, name, 1, 0));
    module->Units().Find(master)->Swg(5) = 0.625f;
    module->Units().Find(master)->Unit(3) = 250;
    // Compares addresses: the master's own record is handed back, not a copy of it.
    EXPECT_EQ(&module->CalibratedUnit(*module->Units().Find(follower)), module->Units().Find(master));
    for (UnitId id : {master, follower})
        module->Units().Find(id)->LinkIDs = {21, 22};
    EngineArrays arrays;
    EnginePass pass(arrays);
    // Maps links 21 and 22 to streams 1 and 2, with status 0 for success.
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    ASSERT_EQ(module->RegisterProcesses(pass), 0);
    EXPECT_FLOAT_EQ(module->Units().Find(follower)->Swg(5), 0.625f);
    EXPECT_FLOAT_EQ(module->Units().Find(follower)->Unit(3), 250);
    // The master and its follower each have an entry.
    EXPECT_EQ(arrays.processTable.size(), 2u);
}

}  // namespace
}  // namespace velda::frontend::testing
