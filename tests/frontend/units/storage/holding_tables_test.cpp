// The overflow and balancing tanks in a works database made from the shipped
// template and edited through the shipped dialog database: what is made,
// edited and saved reads back row for row, a warm start takes the end state,
// a shift keeps the rows in force, and deleting the works leaves no row.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/storage/holding_tanks.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

// Runs both tank modules against a temporary works database while callbacks play the user at the
// dialogs and grids. SetUp builds the services that each module is created from, and a test sets
// `edit` or `editGrid` between calls to decide what the next dialog returns. Save writes a
// module's tables in one transaction and Reopen loads them into a second module, so matching
// values have made the trip through the tables and do not come from a shared record in memory.
// Reads and writes are keyed by Works and, for run data, TheRun.
constexpr WorksId Works = 3;
// Differs from Works, so a statement that used one number for the other would look up different
// rows.
constexpr RunId TheRun = 2;

class HoldingTablesTest : public ::testing::Test {
protected:
    // The order of the assignments matters: the database, state and units go into StandInServices,
    // and what is assigned after that call replaces whatever the returned bundle held for the same
    // member.
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services = testing::StandInServices(services);
        services.errors = &errors;
        services.ui = &ui;
        services.ambientTemperature = [] { return 14.5f; };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Plays the user. With no `edit` set it returns 0, a cancelled dialog, and leaves the
        // values as offered. Otherwise `edit` changes them in place and 1 reports that they were
        // accepted.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            shown = values;
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        // Works as showDialog does, but edits the grid's table through `editGrid`. Titles of
        // dialogs and grids share one list in the order shown.
        services.showGrid = [this](const std::string& title, const DialogItems&, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            if (!editGrid)
                return 0;
            editGrid(table);
            return 1;
        };
    }

    // Counts the rows of all runs of the works. The table name is joined into the text because SQL
    // cannot bind an identifier as a parameter. A count yields one row even for an empty table, so
    // the result of the step needs no check.
    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // If a write throws, the transaction is destroyed without its commit and rolls back, so no
    // half-saved works remains.
    void Save(HoldingTank& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        m.WriteInitialTables(Works, TheRun);
        m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    // The reset comes before the table reads, so stored rows replace the defaults and a table
    // without a row leaves them standing. The checks are EXPECT because ASSERT needs a function
    // returning void; a failed read is recorded and the caller carries on.
    std::unique_ptr<HoldingTank> Reopen(bool balance, bool warmStart = false)
    {
        auto reopened = balance ? MakeBALANCE(services) : MakeCSO(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        return reopened;
    }

    UnitId New(HoldingTank& m, UnitId source = 0)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(m.NewUnit(Works, id, name, source));
        return id;
    }

    // Declared before the database, so it is destroyed after it and the connection closes while
    // the folder still exists.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    ScriptedUserInterface ui;
    Diagnostics diagnostics{state};
    // Takes `ui` and `diagnostics`, so it must stay declared after both.
    bError errors{ui, diagnostics};
    bool us = false;
    UnitServices services;
    std::vector<std::string> titles;
    DialogValues shown;
    std::function<void(DialogValues&)> edit;
    std::function<void(DialogTable&)> editGrid;
};

TEST_F(HoldingTablesTest, TheDialogsStoreWhatWasEnteredAndTheBalancingTankRefusesAMinimumAboveTheMaximum)
{
    auto cso = MakeCSO(services);
    // With this flag set, creating a unit opens a dialog, which is what runs the callback and
    // records the title checked below.
    state.editNewProcess = true;
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[1].text(), "Version 2");
        v[1] = DialogValue(std::string("Version 3"));
    };
    const UnitId id = New(*cso);
    EXPECT_EQ(titles.back(), "New CSO Tank");
    // The dialog text runs one ahead of the stored number: "Version 3" becomes model 2.
    EXPECT_EQ(cso->Units().Find(id)->Model, 2);
    // Opening the calibration sets mode 2 even when cancelled, and keeps the defaults flag.
    edit = nullptr;
    // Set to 0 first, so that the 2 found afterwards must come from opening the dialog.
    cso->Units().Find(id)->calibration.Mode = 0;
    EXPECT_EQ(cso->EditCalibUnit(id), 0);
    EXPECT_EQ(cso->Units().Find(id)->calibration.Mode, 2);
    EXPECT_EQ(cso->Units().Find(id)->DefaultCalibration, FlagTrue);
    // Model 2 shows 47 initial values.
    editGrid = [](DialogTable& t) {
        ASSERT_EQ(t[0].size(), 47u);
        t[0][46] = DialogValue(8.0);
    };
    EXPECT_EQ(cso->EditInitial(id), FlagTrue);
    EXPECT_EQ(cso->Units().Find(id)->states[StartSlot].Comp[20], 8);

    auto balance = MakeBALANCE(services);
    state.editNewProcess = false;
    const UnitId b = New(*balance);
    int shows = 0;
    // The first pass asks for overflow with a maximum of 100 and a minimum of 200, which brings up
    // the message box and shows the dialog again. The second enters the same volumes as "pumped"
    // and is accepted, so the comparison does not apply to that mode. Without the counter the
    // refused answer would be repeated.
    edit = [&shows](DialogValues& v) {
        ASSERT_EQ(v.size(), 3u);
        v[0] = DialogValue(std::string(shows++ == 0 ? "Pumped with overflow" : "pumped"));
        v[1] = DialogValue(100.0);
        v[2] = DialogValue(200.0);
    };
    EXPECT_EQ(balance->EditCalibUnit(b), FlagTrue);
    EXPECT_EQ(shows, 2);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.find("Minimum volume should not exceed maximum volume!") != std::string::npos, true);
    const HoldingTankRecord& t = *balance->Units().Find(b);
    EXPECT_EQ(t.calibration.Mode, 1);
    EXPECT_EQ(t.calibration.MaxVolume, 100);
    EXPECT_EQ(t.calibration.MinVolume, 200);
    EXPECT_EQ(t.DefaultCalibration, FlagFalse);
}

TEST_F(HoldingTablesTest, SavedRunsReadBackWarmStartAndShiftAndDeletingTheWorksLeavesNone)
{
    auto cso = MakeCSO(services);
    const UnitId id = New(*cso);
    cso->SetLinks(id, std::vector<LinkId>{1, 2, 3});
    HoldingTankRecord& a = *cso->Units().Find(id);
    a.calibration.MaxVolume = 700;
    // Needed for the calibration row counted below, since a tank still on its defaults stores
    // none.
    a.DefaultCalibration = FlagFalse;
    a.states[StartSlot].D[holding::SolNH3] = 17;
    a.states[EndSlot].TankVolume = 321;
    a.states[EndSlot].Comp[3] = 4;
    // The reset has already made row 0, so these become rows 1 and 2 with rates 50 and 120.
    for (float hours : {5.0f, 12.0f}) {
        HoldingOperationRow row;
        row.TimeIndex = static_cast<std::int16_t>(a.operation.rows.size());
        row.Hours = hours;
        row.PumpRate = hours * 10;
        a.operation.rows.push_back(row);
    }
    Save(*cso);
    EXPECT_EQ(Rows("CSOTank"), 1);
    EXPECT_EQ(Rows("CSOTankOperation"), 3);
    // One row for the start state and one for the end state: WriteInitialTables stores both slots.
    EXPECT_EQ(Rows("CSOTankInitial"), 2);
    EXPECT_EQ(Rows("CSOTankCalibUnit"), 1);

    auto back = Reopen(false);
    ASSERT_EQ(back->UnitCount(), 1);
    const HoldingTankRecord& r = back->Units().At(1);
    EXPECT_EQ(r.LinkIDs, (std::array<LinkId, 3>{1, 2, 3}));
    EXPECT_EQ(r.calibration.MaxVolume, 700);
    EXPECT_EQ(r.calibration.Mode, 2);
    EXPECT_EQ(r.states[StartSlot].D[holding::SolNH3], 17);
    EXPECT_EQ(r.states[EndSlot].Comp[3], 4);
    ASSERT_EQ(r.operation.rows.size(), 3u);

    // A warm start takes the end state; shifting by 6 h keeps 0 h (the 5-hour rate) and 6 h.
    auto warm = Reopen(false, true);
    EXPECT_EQ(warm->Units().At(1).states[StartSlot].TankVolume, 321);
    EXPECT_EQ(warm->ShiftOperationData(6), 0);
    const auto& rows = warm->Units().At(1).operation.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Hours, 0);
    EXPECT_EQ(rows[0].PumpRate, 50);
    EXPECT_EQ(rows[1].Hours, 6);
    // Rows are numbered afresh after a shift: the 12-hour row had index 2 and is now second.
    EXPECT_EQ(rows[1].TimeIndex, 1);

    // A balancing tank of model 3 keeps its industrial compounds and marks them in use.
    auto balance = MakeBALANCE(services);
    const UnitId b = New(*balance);
    balance->Units().Find(b)->Model = 3;
    balance->Units().Find(b)->states[EndSlot].Ind[19] = 6;
    Save(*balance);
    // Cleared so that only the reading of a model 3 tank can set it again.
    state.compoundsInUse = false;
    auto balanceBack = Reopen(true);
    EXPECT_TRUE(state.compoundsInUse);
    EXPECT_EQ(balanceBack->Units().At(1).states[EndSlot].Ind[19], 6);
    EXPECT_EQ(Rows("BalanceTankCalibUnit"), 0);  // the defaults are not stored

    back->DeleteWorksData(Works);
    balanceBack->DeleteWorksData(Works);
    for (const char* table :
         {"CSOTank", "CSOTankOperation", "CSOTankInitial", "CSOTankCalibUnit", "BalanceTank", "BalanceTankInitial"})
        EXPECT_EQ(Rows(table), 0) << table;
}

}  // namespace
}  // namespace velda::frontend::testing
