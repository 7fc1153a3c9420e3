// The PID controllers in a works database made from the shipped template and
// edited through the shipped dialog database: what is made, pasted, edited and
// saved reads back row for row, a warm start takes the end state, a schedule
// shifts, and deleting the works leaves no row behind.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "shell/program_state.h"
#include "units/control/pid.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

// Drives one PID module against a real SQLite works file, with lambdas in place of the screen. A
// test sets edit or editGrid, calls the module, then looks at the unit or at what the lambdas
// recorded; with no handler set, a dialog or grid answers 0 and leaves its values alone. Save
// writes the module's rows under Works and TheRun, and Reopen reads them into a second module, so
// values compared there have passed through the database and not through shared memory.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

class PidUnitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        // The dialog, grid and message handlers below are assigned to the result of
        // StandInServices. Set before this line, they could be replaced when services is
        // overwritten.
        services = testing::StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // The values are recorded before edit runs, so shownValues holds what the module offered
        // and not what the test typed.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            shownItems = items;
            shownValues = values;
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        services.showGrid = [this](const std::string& title, const DialogItems&, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            rowTitles = rows;
            if (!editGrid)
                return 0;
            editGrid(table);
            return 1;
        };
        services.showMessage = [this](MessageNumber n) {
            messages.push_back(n);
            return 1;
        };
        module = std::make_unique<PID>(services);
    }

    // The table name is joined into the text because SQL binds values, not identifiers. A count
    // without GROUP BY gives one row even for an empty table, so the result of executeStep needs
    // no test. Parameters count from 1 and columns from 0.
    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // The four writes are committed together; if one throws, the transaction's destructor rolls
    // back those before it.
    void Save(PID& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        m.WriteInitialTables(Works, TheRun);
        m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    // Reads into a new module in the order units, reset, run tables, so that the stored rows land
    // on top of the reset run data. A warm start calls ReadEndState instead of ReadInitialTables,
    // not after it.
    std::unique_ptr<PID> Reopen(bool warmStart = false)
    {
        auto reopened = std::make_unique<PID>(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        return reopened;
    }

    // A source of 0 makes a new unit, another ID pastes that unit. The check is EXPECT_TRUE
    // because the ASSERT macros return without a value and cannot stand in a function that returns
    // one.
    UnitId New(UnitId source = 0, std::string* name = nullptr)
    {
        UnitId id = 0;
        std::string made;
        EXPECT_TRUE(module->NewUnit(Works, id, made, source));
        if (name != nullptr)
            *name = made;
        return id;
    }

    // Members are destroyed in reverse order: the module goes before the services, state and
    // database it was set up with, and the database closes its file before the folder goes.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    UnitServices services;
    std::unique_ptr<PID> module;
    std::vector<std::string> titles;
    DialogItems shownItems;
    DialogValues shownValues;
    std::vector<std::string> rowTitles;
    std::vector<MessageNumber> messages;
    std::function<void(DialogValues&)> edit;
    std::function<void(DialogTable&)> editGrid;
};

// Input and output name the same process and stage and differ only in the last number, 7 against
// 3, so a mix-up of the two in a paste or a read would show.
void Connect(PIDRecord& u)
{
    u.SetInput({connection_kind::Process, 7, 3, 7});
    u.SetOutput({connection_kind::Process, 7, 3, 3});
}

TEST_F(PidUnitsTest, MadePastedEditedSavedReopenedWarmStartedAndDeletedRowForRow)
{
    state.editNewProcess = false;
    std::string name;
    const UnitId first = New(0, &name);
    EXPECT_EQ(name, "PID controller 1");
    PIDRecord& u = module->Units().At(1);
    EXPECT_EQ(u.Model, 1);
    EXPECT_EQ(module->ModelName(1), "Continuous 1");
    EXPECT_FLOAT_EQ(u.Gain, 1.3f);
    EXPECT_EQ(u.InputType, 1);
    EXPECT_EQ(u.states[StartSlot].OldTime, -1);
    EXPECT_EQ(module->CheckConnections(), 32550) << "a new controller is not connected";

    Connect(u);
    u.Action = 2;
    u.Sign = 1;
    u.MaximumOutput = 20;
    u.Input = "degc";
    u.GainFactor = 1.8f;
    // Each row is the time index and hours in the inner braces, then the setpoint: the last one is
    // index 2, at 8 h, with setpoint 1.5.
    u.operation.rows = {{{0, 0}, 2}, {{1, 4}, 3}, {{2, 8}, 1.5f}};
    u.states[StartSlot].IntegralError = 0.5f;
    // The eight values all differ, so one stored in another's column is noticed where it is read
    // back: 0.25 is the integral error, 7 the output, 2.5 OldTime2 and 3.25 LastTime. The start
    // slot's 0.5 is kept apart from 0.25 so that a warm start can be told from a cold one.
    u.states[EndSlot] = {0.25f, 7, 0.1f, 3, 0.2f, 2.5f, 6, 3.25f};
    EXPECT_EQ(module->CheckConnections(), 0);

    // A new unit may move the units in memory: what the copy is compared with is kept first.
    const ConnectionPoint input = u.InputPoint(), output = u.OutputPoint();
    const UnitId pasted = New(first, &name);
    EXPECT_EQ(name, "PID 2");
    const PIDRecord& copy = module->Units().At(2);
    EXPECT_EQ(copy.operation.rows.size(), 3u);
    EXPECT_FLOAT_EQ(copy.states[EndSlot].Output, 7);
    EXPECT_EQ(copy.OutputPoint(), output);

    // The name dialog stores the name and the model chosen from the list.
    edit = [](DialogValues& v) {
        v[0] = DialogValue("Oxygen control");
        v[1] = DialogValue("Sampled 2");
    };
    std::string edited;
    EXPECT_NE(module->EditStaticData(pasted, edited), 0);
    EXPECT_EQ(edited, "Oxygen control");
    EXPECT_EQ(module->Units().At(2).Model, 4);
    edit = nullptr;

    Save(*module);
    EXPECT_EQ(Rows("PID"), 2);
    // Two units with three schedule rows each give 6, as the paste took the schedule along. The
    // initial table below holds a start and an end state per unit, hence 4.
    EXPECT_EQ(Rows("PIDOperation"), 6);
    EXPECT_EQ(Rows("PIDInitial"), 4);
    EXPECT_EQ(Rows("PIDCalibUnit"), 2);

    auto reopened = Reopen();
    ASSERT_EQ(reopened->UnitCount(), 2);
    const PIDRecord& r = reopened->Units().At(1);
    EXPECT_EQ(r.Name, "PID controller 1");
    EXPECT_EQ(r.InputPoint(), input);
    EXPECT_EQ(r.OutputPoint(), output);
    EXPECT_EQ(r.Action, 2);
    EXPECT_EQ(r.Sign, 1);
    EXPECT_FLOAT_EQ(r.MaximumOutput, 20);
    EXPECT_EQ(r.Input, "degc");
    EXPECT_FLOAT_EQ(r.GainFactor, 1.8f);
    ASSERT_EQ(r.operation.rows.size(), 3u);
    EXPECT_FLOAT_EQ(r.operation.rows[2].Hours, 8);
    EXPECT_FLOAT_EQ(r.operation.rows[2].Setpoint, 1.5f);
    EXPECT_FLOAT_EQ(r.states[StartSlot].IntegralError, 0.5f);
    EXPECT_FLOAT_EQ(r.states[EndSlot].LastTime, 3.25f);
    EXPECT_EQ(reopened->Units().At(2).Model, 4);

    auto warm = Reopen(true);
    const PidState& start = warm->Units().At(1).states[StartSlot];
    EXPECT_FLOAT_EQ(start.IntegralError, 0.25f) << "the end state becomes the start";
    EXPECT_FLOAT_EQ(start.Output, 7);
    EXPECT_FLOAT_EQ(start.OldTime2, 2.5f);

    // The mark alone removes no rows; the next write does. The pasted unit's three schedule rows
    // go and 6 becomes 3.
    module->MarkDeleted(pasted, FlagTrue);
    Save(*module);
    EXPECT_EQ(Rows("PID"), 1) << "a deleted unit leaves the works when it is written";
    EXPECT_EQ(Rows("PIDOperation"), 3);
    module->DeleteWorksData(Works);
    for (const char* table : {"PID", "PIDOperation", "PIDInitial", "PIDCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

TEST_F(PidUnitsTest, TheGridDropsTimesThatDoNotIncreaseAndTheShiftKeepsTheRowInForce)
{
    New();
    // Only four lines are filled. 2 h follows 0 h and is kept, 1 h is less than 2 h and is
    // dropped, and 3 h follows 2 h and is kept.
    editGrid = [](DialogTable& t) {
        const float hours[] = {0, 2, 1, 3};
        for (std::size_t r = 0; r < 4; ++r) {
            t[r][0] = DialogValue(hours[r]);
            t[r][1] = DialogValue(static_cast<float>(r + 1));
        }
    };
    EXPECT_NE(module->EditOperation(1), 0);
    EXPECT_EQ(rowTitles.size(), 11u);
    EXPECT_EQ(rowTitles[1], "Change 1");
    const auto& rows = module->Units().At(1).operation.rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[1].Hours, 2);
    EXPECT_FLOAT_EQ(rows[2].Hours, 3);
    EXPECT_FLOAT_EQ(rows[2].Setpoint, 4);
    // The fourth line typed is now the third row: it keeps its own setpoint of 4 but is renumbered
    // to index 2.
    EXPECT_EQ(rows[2].TimeIndex, 2);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), 32200), 1) << "shown once";

    // A shift by 5 h drops the row of 0 h, moves the row of 4 h to 0 because it still applies, and
    // moves 8 h to 3 h.
    module->Units().At(1).operation.rows = {{{0, 0}, 1}, {{1, 4}, 2}, {{2, 8}, 3}};
    EXPECT_EQ(module->ShiftOperationData(5), 0);
    const auto& shifted = module->Units().At(1).operation.rows;
    ASSERT_EQ(shifted.size(), 2u);
    EXPECT_FLOAT_EQ(shifted[0].Hours, 0);
    EXPECT_FLOAT_EQ(shifted[0].Setpoint, 2) << "the row of 4 h was in force at 5 h";
    EXPECT_FLOAT_EQ(shifted[1].Hours, 3);
    module->Units().At(1).operation.rows = {{{0, 6}, 1}, {{1, 9}, 2}};
    EXPECT_EQ(module->ShiftOperationData(5), 32551) << "no row at or before the new start";
}

TEST_F(PidUnitsTest, ARowWithoutGainFactorReadsAsFactorOneAndLongSchedulesAsElevenRows)
{
    New();
    Save(*module);
    // A missing gain factor also makes the unit names fall back to "default", although both
    // columns hold a text here.
    db->exec("UPDATE PIDCalibUnit SET GainFactor = NULL, Input = 'm3ph', Output = 'kgph'");
    // Emptying the table first leaves the 13 rows inserted below as its only rows. Their literals
    // 3, 2 and 1 repeat Works, TheRun and the unit's ID and must change with them.
    db->exec("DELETE FROM PIDOperation");
    for (int i = 0; i < 13; ++i)
        db->exec("INSERT INTO PIDOperation VALUES (3, 2, 1, " + std::to_string(i) + ", " + std::to_string(i) + ", 1)");
    auto reopened = Reopen();
    const PIDRecord& r = reopened->Units().At(1);
    EXPECT_FLOAT_EQ(r.GainFactor, 1);
    EXPECT_EQ(r.Input, "default");
    EXPECT_EQ(r.Output, "default");
    EXPECT_EQ(r.operation.rows.size(), 11u);
}

TEST_F(PidUnitsTest, TheCalibrationDialogShowsTheGainBeforeAnyConnection)
{
    New();
    // With no edit set the dialog answers 0, yet shownValues has been filled, which is what the
    // next checks look at.
    EXPECT_EQ(module->EditCalibUnit(1), 0);
    ASSERT_EQ(shownValues.size(), 8u) << "model 1 shows items 1 to 8";
    EXPECT_EQ(titles.back(), "PID controller");
    EXPECT_EQ(shownValues[3].text(), "1.3");
    // An entered gain is stored through the gain factor.
    module->Units().At(1).GainFactor = 2;
    edit = [](DialogValues& v) {
        v[3] = DialogValue(5.0);
        v[0] = DialogValue("Proportional and integral");
    };
    EXPECT_NE(module->EditCalibUnit(1), 0);
    // The entered 5 is divided by the gain factor of 2, so 2.5 is stored; the action chosen by its
    // text is stored as number 2.
    EXPECT_FLOAT_EQ(module->Units().At(1).Gain, 2.5f);
    EXPECT_EQ(module->Units().At(1).Action, 2);
}

}  // namespace
}  // namespace velda::frontend::testing
