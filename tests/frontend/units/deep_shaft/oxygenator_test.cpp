// The oxygenator in a works database made from the shipped template and edited
// through the shipped dialog database: new units and copies, the grid and the
// initial-state dialog, what is saved reads back row for row, the values by
// number, the slices in the engine's layout, and both models run through the
// engine library.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/deep_shaft/oxygenator.h"
#include "velda32v5.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

namespace velda::frontend::testing {
namespace {

constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// The handlers capture this fixture by pointer, so a test steers a dialog or grid by setting edit
// or editGrid just before the call, and reads what happened from titles, messages and current
// afterwards.
class OxygenatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services = testing::StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // With no edit set the dialog answers 0, which the module takes as cancelled. Otherwise
        // edit changes the values in place and 1 accepts them. Items and values run in parallel,
        // so their sizes must agree.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        // The four items are the columns of an operation row: hours, KLa, pressure and YO2. Here
        // the table is indexed by row first, unlike the table of a printed report section, which
        // is indexed by quantity first.
        services.showGrid = [this](const std::string&, const DialogItems& items, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            EXPECT_EQ(items.size(), 4u);
            if (!editGrid)
                return 0;
            editGrid(table);
            return 1;
        };
        services.showMessage = [this](MessageNumber n) {
            messages.push_back(n);
            return 1;
        };
        services.setCurrentProcess = [this](std::int16_t model, std::int16_t stages) { current = {model, stages}; };
        // The module is built after the handlers are in place. A test that adds services of its
        // own builds a new module afterwards, as the report test does.
        module = std::make_unique<Oxygenator>(services);
    }

    // Counts the rows of the works over all its runs, so a 0 after a delete means no run of this
    // works has rows left there. The table name is joined into the text because SQL parameters
    // cannot stand for identifiers.
    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // The three writes share one transaction: if one of them throws, the transaction object is
    // destroyed without its commit and rolls all of them back.
    void Save(Oxygenator& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteInitialTables(Works, TheRun);
        m.WriteOperationTables(Works, TheRun);
        transaction.commit();
    }

    UnitId Make()
    {
        UnitId id = 0;
        std::string name;
        // EXPECT is used because a fatal ASSERT returns without a value and so compiles only in
        // functions returning void. The tests count on a unit at position 1 with one operation
        // row.
        EXPECT_TRUE(module->NewUnit(Works, id, name, -1));
        return id;
    }

    // Members are destroyed in reverse order, so the module goes before the services and databases
    // it works with, and the database is closed before the folder object that holds its file.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    // The services hold a pointer to this flag, so a test can switch units between two calls
    // without building a new module.
    bool us = false;
    UnitServices services;
    std::unique_ptr<Oxygenator> module;
    std::vector<std::string> titles;
    std::vector<MessageNumber> messages;
    std::function<void(DialogValues&)> edit;
    std::function<void(DialogTable&)> editGrid;
    // Starts at a pair no test expects, so a missing call to setCurrentProcess shows up as a
    // failed comparison.
    std::pair<std::int16_t, std::int16_t> current{-1, -1};
};

TEST_F(OxygenatorTest, ANewUnitAndACopyAndTheStaticData)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Oxygenator  1") << "a blank for the sign before the number";
    EXPECT_TRUE(titles.empty()) << "no dialog without 'Edit new process'";
    EXPECT_EQ(current, (std::pair<std::int16_t, std::int16_t>{1, 1}));
    OxygenatorRecord& u = module->Units().At(1);
    EXPECT_EQ(u.Model, 1);
    EXPECT_EQ(module->ModelName(1), "Steady state");
    EXPECT_EQ(module->ModelName(2), "Dynamic");
    EXPECT_EQ(module->ModelName(3), "");
    EXPECT_FLOAT_EQ(u.Volume, 0);
    ASSERT_EQ(u.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(u.operation.rows[0].KLa, 10);
    EXPECT_FLOAT_EQ(u.operation.rows[0].Pressure, 1);
    EXPECT_FLOAT_EQ(u.operation.rows[0].YO2, 5);
    EXPECT_EQ(u.Report, 1) << "the 'Process results' option";
    // The new unit has neither a volume nor links here, and the answer is the volume's number. The
    // message for the links, 12499, comes once the volume is set.
    EXPECT_EQ(module->CheckConnections(), 12495) << "no volume yet";

    // The static data: the model by its name, the volume in US gallons.
    us = true;
    // An ASSERT that fails in this lambda leaves only the lambda, not the test. The dialog is then
    // still accepted with its values unchanged, and the checks after the call fail as well.
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[1].text(), "Steady state");
        v[1] = DialogValue("Dynamic");
        // The record holds cubic metres: 26417.2 US gallons / 264.172 gallons per cubic metre =
        // 100.
        v[2] = DialogValue(26417.2);
    };
    EXPECT_EQ(module->EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(titles.back(), "Edit oxygenator");
    EXPECT_EQ(module->Units().At(1).Model, 2);
    EXPECT_NEAR(module->Units().At(1).Volume, 100, 1e-3);
    EXPECT_EQ(current.first, 2);
    us = false;
    EXPECT_EQ(module->CheckConnections(), 12499) << "no links yet";

    // 7 differs from the default of 10, so the check on the copy can tell a copied schedule from a
    // newly made one.
    module->Units().At(1).operation.rows[0].KLa = 7;
    UnitId copy = 0;
    ASSERT_TRUE(module->NewUnit(Works, copy, name, 1));
    EXPECT_EQ(name, "Oxygenator 2");
    const OxygenatorRecord& c = module->Units().At(2);
    EXPECT_EQ(c.Model, 2);
    EXPECT_NEAR(c.Volume, 100, 1e-3);
    EXPECT_FLOAT_EQ(c.operation.rows[0].KLa, 7) << "the copy keeps the schedule";

    // Of two faulty units the later decides.
    module->Units().At(1).LinkIDs = {1, 2};
    module->Units().At(2).Volume = 0;
    EXPECT_EQ(module->CheckConnections(), 12495);
    // A volume alone is not enough for unit 2; with its links set as well no unit is at fault, and
    // the check answers 0.
    module->Units().At(2).Volume = 5;
    module->Units().At(2).LinkIDs = {3, 4};
    EXPECT_EQ(module->CheckConnections(), 0);
}

TEST_F(OxygenatorTest, TheOperationGrid)
{
    const UnitId id = Make();
    auto cell = [](double v) { return DialogValue(v); };
    // A first row at 7 h is the row at the start.
    editGrid = [&](DialogTable& t) { t[0] = {cell(7), cell(12), cell(1.5), cell(4)}; };
    EXPECT_EQ(module->EditOperation(id), FlagTrue);
    // This reference is used again after the second EditOperation, which changes the same record
    // in place. Adding a unit in between could leave it dangling.
    const OxygenatorRecord& u = module->Units().At(1);
    ASSERT_EQ(u.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(u.operation.rows[0].Hours, 0);
    EXPECT_FLOAT_EQ(u.operation.rows[0].KLa, 12);
    // Moving the first row from 7 h to 0 h gives no message, unlike dropping a row that is out of
    // order.
    EXPECT_TRUE(messages.empty());

    // Times 0, 5, 3, 8: the 3 h row is dropped with 32200; an empty KLa is 0;
    // a later row at 0 h is dropped without a word.
    editGrid = [&](DialogTable& t) {
        t[0] = {cell(0), cell(10), cell(1), cell(5)};
        t[1] = {cell(5), DialogValue(std::string()), cell(1), cell(5)};
        t[2] = {cell(3), cell(30), cell(1), cell(5)};
        t[3] = {cell(8), cell(40), cell(2), cell(5)};
        t[4] = {cell(0), cell(50), cell(2), cell(5)};
    };
    EXPECT_EQ(module->EditOperation(id), FlagTrue);
    // Comparing the whole vector also fixes the number of messages: two rows are dropped, but
    // 32200 comes once.
    EXPECT_EQ(messages, std::vector<MessageNumber>{32200});
    ASSERT_EQ(u.operation.rows.size(), 3u);
    EXPECT_FLOAT_EQ(u.operation.rows[1].Hours, 5);
    EXPECT_FLOAT_EQ(u.operation.rows[1].KLa, 0);
    EXPECT_FLOAT_EQ(u.operation.rows[2].Hours, 8);
    // TimeIndex counts the rows that were kept, from 0. The 8 h row was row 3 of the grid and
    // becomes 2 once the 3 h row is gone.
    EXPECT_EQ(u.operation.rows[2].TimeIndex, 2);
    EXPECT_FLOAT_EQ(u.operation.rows[2].Pressure, 2);
}

TEST_F(OxygenatorTest, SolidsAboveTheSuspendedSolidsGive12494AndTheDialogAgain)
{
    const UnitId id = Make();
    us = true;
    int shown = 0;
    edit = [&](DialogValues& v) {
        // Values 0 to 43 are the components by their index in Comp, and value 44 is the
        // temperature.
        ASSERT_EQ(v.size(), 45u);
        ++shown;
        // The first pass enters 60 + 50 = 110 against 100 in value 5 and is refused. The second
        // lowers value 43 to 40, and 60 + 40 = 100 is accepted, so equality is allowed.
        if (shown == 1) {
            EXPECT_DOUBLE_EQ(v[44].number(), 32) << "0 C shown in F";
            v[5] = DialogValue(100.0);
            v[37] = DialogValue(60.0);
            v[43] = DialogValue(50.0);
            v[44] = DialogValue(68.0);
        } else {
            EXPECT_DOUBLE_EQ(v[37].number(), 60) << "the entries as they were";
            v[43] = DialogValue(40.0);
        }
    };
    EXPECT_EQ(module->EditInitial(id), FlagTrue);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(messages, std::vector<MessageNumber>{12494});
    const OxygenatorState& s = module->Units().At(1).state[StartSlot];
    // The concentrations are stored as typed although US units are on; the temperature is
    // converted: (68 - 32) * 5 / 9 = 20.
    EXPECT_FLOAT_EQ(s.Comp[5], 100);
    EXPECT_FLOAT_EQ(s.Comp[43], 40);
    EXPECT_NEAR(s.Temperature, 20, 1e-5);
    // A cancelled dialog stores nothing.
    edit = {};
    EXPECT_EQ(module->EditInitial(id), 0);
}

TEST_F(OxygenatorTest, AUnitSavedAndReopenedReadsBackRowForRow)
{
    const UnitId id = Make();
    OxygenatorRecord& u = module->Units().At(1);
    u.Model = 2;
    u.Volume = 80;
    u.LinkIDs = {5, 6};
    // The second row copies the first and then gets its own index and hour. Both are set by hand
    // because no grid edit numbers the rows here.
    u.operation.rows.push_back(u.operation.rows[0]);
    u.operation.rows[1].TimeIndex = 1;
    u.operation.rows[1].Hours = 6;
    u.operation.rows[1].YO2 = 4.5f;
    u.state[StartSlot].Comp[43] = 3;
    // The end state gets values the start state does not have, so the warm start further down
    // shows which slot it read.
    u.state[EndSlot].Comp[0] = 11;
    u.state[EndSlot].Temperature = 17;
    u.Report = 0;
    Make();  // deleted: not saved
    module->MarkDeleted(2, FlagTrue);
    Save(*module);
    EXPECT_EQ(Rows("Oxygenator"), 1);
    EXPECT_EQ(Rows("OxygenatorOperation"), 2);
    // One row holds the start state and one the end state of the single unit saved.
    EXPECT_EQ(Rows("OxygenatorInitial"), 2);

    auto back = std::make_unique<Oxygenator>(services);
    // The order matters: the units are read first, since the run data belong to them, then the run
    // data are reset, and only then read from the tables. An answer of 0 means no error.
    ASSERT_EQ(back->ReadUnits(Works), 0);
    ASSERT_EQ(back->ResetRunData(), 0);
    ASSERT_EQ(back->ReadRunData(Works, TheRun), 0);
    const OxygenatorRecord& r = back->Units().At(1);
    EXPECT_EQ(r.ID, id);
    EXPECT_EQ(r.Model, 2);
    EXPECT_FLOAT_EQ(r.Volume, 80);
    EXPECT_EQ(r.LinkIDs, (decltype(r.LinkIDs){5, 6}));
    ASSERT_EQ(r.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(r.operation.rows[1].YO2, 4.5f);
    EXPECT_FLOAT_EQ(r.state[StartSlot].Comp[43], 3);
    EXPECT_FLOAT_EQ(r.state[EndSlot].Temperature, 17);
    EXPECT_EQ(r.Report, 0);

    // A warm start takes the end state as the start.
    auto warm = std::make_unique<Oxygenator>(services);
    ASSERT_EQ(warm->ReadUnits(Works), 0);
    ASSERT_EQ(warm->ResetRunData(), 0);
    // ReadEndState takes the place of ReadRunData here. The 11 and 17 were saved in the end slot
    // and arrive in the start slot.
    ASSERT_EQ(warm->ReadEndState(Works, TheRun), 0);
    EXPECT_FLOAT_EQ(warm->Units().At(1).state[StartSlot].Comp[0], 11);
    EXPECT_FLOAT_EQ(warm->Units().At(1).state[StartSlot].Temperature, 17);

    // Rows shifted by 3 h: the 6 h row comes to 3 h.
    ASSERT_EQ(back->ShiftOperationData(3), 0);
    ASSERT_EQ(back->Units().At(1).operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(back->Units().At(1).operation.rows[1].Hours, 3);

    // More rows than a unit holds are refused with the read message, never kept.
    {
        // The block ends the life of the prepared statement before the reads and deletes that
        // follow.
        SQLite::Statement add(*db, "INSERT INTO OxygenatorOperation (WorksID, RunID, "
                                   "OxygenatorID, TimeIndex, Hours, KLa, Pressure, "
                                   "YO2) VALUES (?, ?, ?, ?, ?, 10, 1, 5)");
        // Adds ten rows, TimeIndex 2 to 11 at 20 h to 110 h, to the two already saved, which makes
        // twelve. The 3 h shift changed the module's rows, not those in the table.
        for (int row = 2; row < 12; ++row) {
            add.bind(1, Works);
            add.bind(2, TheRun);
            add.bind(3, id);
            add.bind(4, row);
            add.bind(5, 10.0 * row);
            add.exec();
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // the next round depends on this line.
            add.reset();
        }
    }
    EXPECT_EQ(Rows("OxygenatorOperation"), 12);
    EXPECT_EQ(back->ReadOperationTables(Works, TheRun), 12505);
    // A unit holds at most 11 rows: of the 12 in the table 11 are kept, and the call reports the
    // rest by its answer.
    EXPECT_EQ(back->Units().At(1).operation.rows.size(), 11u);

    // Run data and units are deleted by separate calls: the first empties the operation and
    // initial tables, the second removes the unit's own row.
    back->DeleteRunData(Works, TheRun);
    EXPECT_EQ(Rows("OxygenatorOperation"), 0);
    EXPECT_EQ(Rows("OxygenatorInitial"), 0);
    back->DeleteWorksData(Works);
    EXPECT_EQ(Rows("Oxygenator"), 0);
}

TEST_F(OxygenatorTest, TheTwoSettersNumberTheirValuesDifferently)
{
    const UnitId id = Make();
    std::string text = "25";
    // As text, 1 is KLa and 2 is pressure, while 3 leaves YO2 at its default of 5. As a number, 1
    // is the volume, and KLa, pressure and YO2 follow as 2, 3 and 4, so the same quantity is one
    // higher there.
    module->SetParameterText(id, 0, 1, text, false);
    EXPECT_FLOAT_EQ(module->Units().At(1).operation.rows[0].KLa, 25);
    EXPECT_FLOAT_EQ(module->Units().At(1).Volume, 0) << "text 1 is not the volume";
    text = "2";
    module->SetParameterText(id, 0, 2, text, false);
    EXPECT_FLOAT_EQ(module->Units().At(1).operation.rows[0].Pressure, 2);
    text = "9";
    module->SetParameterText(id, 0, 3, text, false);
    EXPECT_FLOAT_EQ(module->Units().At(1).operation.rows[0].YO2, 5);

    us = true;
    // 264.172 gallons are 1 cubic metre; the conversion follows the same units flag as the
    // dialogs.
    module->SetParameter(id, 0, 1, 264.172f);
    EXPECT_NEAR(module->Units().At(1).Volume, 1, 1e-4) << "US gallons";
    us = false;
    module->SetParameter(id, 0, 2, 3);
    module->SetParameter(id, 0, 3, 4);
    module->SetParameter(id, 0, 4, 6);
    const OxygenatorOperationRow& row = module->Units().At(1).operation.rows[0];
    EXPECT_FLOAT_EQ(row.KLa, 3);
    EXPECT_FLOAT_EQ(row.Pressure, 4);
    EXPECT_FLOAT_EQ(row.YO2, 6);
}

// The report sections by code: 10 the static data and then the operation, 20,
// 30, 70 the start state with its temperature shown, 90 the results file.
TEST_F(OxygenatorTest, ReportSectionsByCode)
{
    std::vector<ReportSection> sections;
    services.printSection = [&](const ReportSection& s) { sections.push_back(s); };
    services.resultsFilePath = [](const std::string& n) { return std::filesystem::path("results") / n; };
    module = std::make_unique<Oxygenator>(services);
    const UnitId id = Make();
    OxygenatorRecord& u = module->Units().At(1);
    u.Model = 2;
    u.Volume = 40;
    u.operation.rows.push_back(u.operation.rows[0]);
    u.operation.rows[1].TimeIndex = 1;
    u.operation.rows[1].Hours = 4;
    u.operation.rows[1].KLa = 12;
    u.state[StartSlot].Comp[3] = 7;
    u.state[StartSlot].Temperature = 20;

    module->PrintReport(10);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].title, u.Name);
    EXPECT_TRUE(sections[1].title.empty());
    ASSERT_EQ(sections[0].values.size(), 3u);
    EXPECT_EQ(sections[0].values[1].text(), "Dynamic");
    EXPECT_DOUBLE_EQ(sections[0].values[2].number(), 40);
    const ReportSection& op = sections[1];
    EXPECT_EQ(op.kind, ReportSection::Kind::Table);
    // The table has one entry per quantity and in it one per time, so [0][1] is the hour of the
    // second row and [1][1] its KLa. The eleven columns match the most rows a unit holds, and
    // those past the unit's two rows stay empty.
    ASSERT_EQ(op.table.size(), 4u);
    EXPECT_EQ(op.columnTitles.size(), 11u);
    EXPECT_DOUBLE_EQ(op.table[0][1].number(), 4);
    EXPECT_DOUBLE_EQ(op.table[1][1].number(), 12);
    EXPECT_TRUE(op.table[1][2].text().empty());

    // The handler keeps appending, so the list is emptied before counting what the next codes
    // print.
    sections.clear();
    for (std::int16_t code : {40, 50, 60, 80})
        module->PrintReport(code);
    EXPECT_TRUE(sections.empty());
    module->PrintReport(20);
    module->PrintReport(30);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].values.size(), 3u);
    EXPECT_EQ(sections[1].kind, ReportSection::Kind::Table);

    sections.clear();
    us = true;
    module->PrintReport(70);
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].values.size(), 45u);
    EXPECT_DOUBLE_EQ(sections[0].values[3].number(), 7);
    EXPECT_NEAR(sections[0].values[44].number(), 68, 1e-4) << "20 C in F";
    us = false;

    module->PrintReport(90);
    // The list was not cleared after code 70, so the results section is the second one.
    ASSERT_EQ(sections.size(), 2u);
    const ReportSection& results = sections[1];
    EXPECT_EQ(results.kind, ReportSection::Kind::TimeSeries);
    EXPECT_EQ(results.stages, 1);
    EXPECT_EQ(results.columnTitles.size(), 45u);
    EXPECT_EQ(results.formats, std::vector<std::string>(45, "0.0"));
    // Only the file name is compared, because the folder in front of it comes from the
    // resultsFilePath service set above.
    EXPECT_EQ(results.file.filename().string(), Oxygenator::ResultFileName(0, 0, id));
}

}  // namespace
}  // namespace velda::frontend::testing
