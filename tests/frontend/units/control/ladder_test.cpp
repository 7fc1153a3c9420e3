// The ladder-logic controllers: stored and read back in a works from the shipped
// template, the eleven rungs packed whatever is in use, time inputs without a
// connection, the rung grid's key cell, thresholds in US units, and the rungs'
// outputs by name.

#include "frontend/works/works_test_support.h"

#include "shell/program_state.h"
#include "units/control/controller_connection.h"
#include "units/control/ladder.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <memory>

namespace velda::frontend::testing {
namespace {

// Works and run have different numbers, so exchanged keys would not find the stored rows.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

class LadderTest : public ::testing::Test {
protected:
    // The services set before StandInServices are handed to it; the dialog and the grid are
    // assigned after it, so they replace whatever it supplied.
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        // The module gets the address of the flag, so a test can switch to US units after the
        // module is built.
        services.usUnits = &us;
        services = StandInServices(services);
        services.readDialogItems = [](std::int16_t, std::int16_t, DialogItems& items) {
            items.assign(11, DialogItem{});
            return true;
        };
        services.showGrid = [this](const std::string&, const DialogItems& items, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            shownItems = items;
            rowTitles = rows;
            // The copy is taken before editGrid runs: a test finds here what the module offered,
            // while the edits go back to the module through the reference.
            shown = table;
            if (editGrid)
                editGrid(table);
            return 1;
        };
        module = std::make_unique<LADDER>(services);
        state.editNewProcess = false;
        UnitId id = 0;
        std::string name;
        ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
        EXPECT_EQ(name, "PLC 1");
    }
    LADDERRecord& Unit() { return module->Units().At(1); }

    // Members are destroyed in reverse order: the module goes before the services and state it
    // uses, and the database closes before its folder goes.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    ProgramState state;
    bool us = false;
    UnitServices services;
    std::unique_ptr<LADDER> module;
    DialogItems shownItems;
    std::vector<std::string> rowTitles;
    DialogTable shown;
    std::function<void(DialogTable&)> editGrid;
};

TEST_F(LadderTest, UnusedRungsPackAsZerosAndTimeInputsNeedNoConnection)
{
    LADDERRecord& u = Unit();
    EXPECT_EQ(module->CheckConnections(), 10050) << "no output";
    u.InType[0] = connection_kind::Time;
    u.InType[1] = connection_kind::ModTime;
    // Left-over values on a time input. They must neither fail the connection check nor reach the
    // packed record.
    u.InUnit[1] = 99;
    u.InStage[1] = 4;
    u.InDet[1] = 6;
    u.OutputType = connection_kind::Stream;
    u.OutputLoc = 21;
    u.OutputDet = 1;
    EXPECT_EQ(module->CheckConnections(), 0);

    EngineArrays arrays;
    EnginePass pass(arrays);
    // Maps link 21 to engine stream 1, so the packed output location shows that the link number
    // was translated.
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    ASSERT_EQ(module->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 1051);
    EXPECT_EQ(arrays.outputs.values[2], 0.25) << "the output interval";
    // Registering has moved the count on; packing has to begin again at the first process.
    arrays.processCount = 0;
    ASSERT_EQ(module->PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, LadderOperationValues);
    const std::vector<double>& v = arrays.operation.values;
    // Each input packs four values: type, location, stage and determinand. The second input
    // therefore starts at 4, and the rungs start at 24.
    EXPECT_EQ(v[4], 4) << "Mod time";
    EXPECT_EQ(v[5], 0);
    EXPECT_EQ(v[6], 0);
    EXPECT_EQ(v[7], 0) << "a time input packs location, stage and determinand 0";
    EXPECT_EQ(v[21], 1) << "the output's engine stream";
    // The unit has no rungs at all, yet the record keeps its full length.
    for (int k = 24; k < LadderOperationValues; ++k)
        ASSERT_EQ(v[static_cast<std::size_t>(k)], 0) << "rung value " << k;
}

TEST_F(LadderTest, TheGridKeepsRowsByTheirKeyCellAndShowsUsThresholdsInFahrenheit)
{
    LADDERRecord& u = Unit();
    // Only the second input is in use, so its lower threshold, column 2, is the key cell that
    // decides whether a row is a rung.
    u.InType[1] = connection_kind::Process;
    u.Input[1] = "degc";
    us = true;
    editGrid = [](DialogTable& t) {
        t[0][2] = DialogValue(50.0);  // 10 degC
        t[0][3] = DialogValue(68.0);  // 20 degC
        t[0][10] = DialogValue(3.0);
        t[1][10] = DialogValue(4.0);  // no key cell: not a rung
        // The third grid row becomes the second rung with index 1, since the row without a key
        // closes up. 68 and 86 degrees F are 20 and 30 degC.
        t[2][2] = DialogValue(68.0);
        t[2][3] = DialogValue(86.0);
    };
    EXPECT_NE(module->EditOperation(1), 0);
    EXPECT_FALSE(shownItems[0].ItemEnabled) << "input 1 is not used";
    EXPECT_TRUE(shownItems[2].ItemEnabled);
    EXPECT_EQ(rowTitles[10], "Setting 11");
    ASSERT_EQ(u.rungs.rows.size(), 2u);
    EXPECT_NEAR(u.rungs.rows[0].Greater[1], 10, 1e-4);
    EXPECT_NEAR(u.rungs.rows[0].Lesser[1], 20, 1e-4);
    EXPECT_EQ(u.rungs.rows[1].TimeIndex, 1);
    EXPECT_FLOAT_EQ(u.rungs.rows[1].Output, 0) << "an empty cell of a rung is 0";

    // Emptying a rung's key cell removes it; the rest move up.
    editGrid = [](DialogTable& t) { t[0][2] = DialogValue(); };
    EXPECT_NE(module->EditOperation(1), 0);
    // The table as it was offered, before this edit: the stored 10 degC is 10 x 1.8 + 32 = 50.
    EXPECT_NEAR(shown[0][2].number(), 50, 1e-3) << "shown again in degrees F";
    ASSERT_EQ(u.rungs.rows.size(), 1u);
    // This was the second rung, whose lower threshold was entered as 68 degrees F; it now has
    // index 0.
    EXPECT_NEAR(u.rungs.rows[0].Greater[1], 20, 1e-4);
    EXPECT_EQ(u.rungs.rows[0].TimeIndex, 0);
}

TEST_F(LadderTest, StoredAndReadBackAndTheRungsOutputsByName)
{
    LADDERRecord& u = Unit();
    u.InType[0] = connection_kind::Stream;
    u.InUnit[0] = 11;
    u.InDet[0] = 1;
    u.Input[0] = "m3ph";
    u.OutputType = connection_kind::Process;
    u.OutputLoc = 4;
    u.OutputDet = 1;
    std::string text = "7.5";
    // The second argument picks the rung and the name plays no part. Setting rung 4 of an empty
    // ladder also makes rungs 1 to 3.
    module->SetNamedValue(1, 4, "anything", 0, text, false);
    ASSERT_EQ(u.rungs.rows.size(), 4u);
    EXPECT_EQ(module->GetNamedValue(1, 4, "x"), "7.5");
    // With the last argument true the call reads: the empty text comes back filled with the
    // output.
    module->SetNamedValue(1, 4, "anything", 0, text = "", true);
    EXPECT_EQ(text, "7.5");
    {
        SQLite::Transaction t(*db);
        module->WriteUnits(Works);
        module->WriteOperationTables(Works, TheRun);
        module->WriteCalibUnitTables(Works, TheRun);
        t.commit();
    }
    // A NULL input unit must read back as "default".
    db->exec("UPDATE PLCCalibUnit SET Input2 = NULL");
    // A second module on the same database, so what it holds can only come from the tables. The
    // units are read first, as the other tables fill in records that must exist.
    LADDER reopened(services);
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    ASSERT_EQ(reopened.ReadOperationTables(Works, TheRun), 0);
    ASSERT_EQ(reopened.ReadCalibUnitTables(Works, TheRun), 0);
    const LADDERRecord& r = reopened.Units().At(1);
    EXPECT_EQ(r.Name, "PLC 1");
    EXPECT_EQ(r.InUnit[0], 11);
    EXPECT_EQ(r.Input[0], "m3ph");
    EXPECT_EQ(r.Input[1], "default");
    EXPECT_EQ(r.OutputLoc, 4);
    ASSERT_EQ(r.rungs.rows.size(), 4u);
    EXPECT_FLOAT_EQ(r.rungs.rows[3].Output, 7.5f);
    EXPECT_EQ(reopened.ShiftOperationData(5), 0);
    EXPECT_EQ(reopened.Units().At(1).rungs.rows.size(), 4u) << "rungs are not a schedule";
}

}  // namespace
}  // namespace velda::frontend::testing
