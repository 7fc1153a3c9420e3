// The humus tanks in a works database made from the shipped template and
// edited through the shipped dialog database: what is made, edited and saved
// reads back row for row, a run without calibration rows keeps the defaults
// and writes none, a linked copy takes its master's values, and deleting a run
// or the works leaves no row behind.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "units/framework/cost_model.h"
#include "units/framework/cost_routines.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/secondary/humus.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Joins a humus module to a real works file and the shipped dialog descriptions, with the user
// replaced by `edit`. While `edit` is empty a dialog counts as cancelled; once set, it changes the
// values and the dialog counts as accepted.
class HumusTablesTest : public ::testing::Test {
protected:
    // The database, state and unit hooks are set before StandInServices receives the set, and the
    // dialog hooks are put in afterwards so that they replace whatever it supplied. The module is
    // built last, from the finished set.
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        // Units and program state are passed by address, so a test can switch to US units or turn
        // on the New dialog after the module exists.
        services.usUnits = &us;
        services = testing::StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            // Copied before `edit` runs, so shownValues holds what the module offered and not what
            // was entered.
            shownItems = items;
            shownValues = values;
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        module = std::make_unique<HUMUS>(services);
    }

    // The table name is joined into the text because SQL cannot bind an identifier; the works
    // number is bound. Unless `where` narrows it, the count covers every run of the works.
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Units and run data go into one transaction, so the file gets both or neither: if a write
    // throws, the Transaction destructor rolls back.
    void Save(HUMUS& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteRunData(Works, TheRun);
        transaction.commit();
    }

    // Reads the works into a new module, so what a test then sees came from the file. Units come
    // first because run data belongs to them. The reset comes before ReadRunData so that a unit
    // without a calibration row ends up with the defaults.
    std::unique_ptr<HUMUS> Reopen(const UnitServices& with)
    {
        auto reopened = std::make_unique<HUMUS>(with);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadRunData(Works, TheRun), 0);
        return reopened;
    }

    // A positive `source` is the unit to copy, as in New(*again, 2); with -1 the tests get a fresh
    // unit. EXPECT is used because the ASSERT macros do not compile in a function that returns a
    // value.
    UnitId New(HUMUS& m, UnitId source = -1)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(m.NewUnit(Works, id, name, source));
        return id;
    }

    // Members are destroyed in reverse order: the module goes before the services and databases it
    // uses, and the works file is closed before its folder object goes.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    UnitServices services;
    std::unique_ptr<HUMUS> module;
    // Grows with each dialog shown, so tests look at back() for the latest.
    std::vector<std::string> titles;
    DialogItems shownItems;
    DialogValues shownValues;
    std::function<void(DialogValues&)> edit;
};

// The steps build on each other in one module: unit 1 starts without an area, unit 2 is added
// through the dialog, and CheckConnections is asked again after each repair until both units pass.
TEST_F(HumusTablesTest, ANewUnitHasNoAreaUntilEditedAndItsDialogsStoreWhatWasEntered)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Humus tank 1");
    const HUMUSRecord& made = module->Units().At(1);
    EXPECT_EQ(made.Model, 1);
    EXPECT_FLOAT_EQ(made.Area, 0);
    EXPECT_FLOAT_EQ(made.calibration.PercTSInSludge, 5);
    EXPECT_FLOAT_EQ(made.calibration.Flow95PercentRemoval, 0.72f);
    EXPECT_EQ(made.CalibSwgDefault, FlagTrue);
    EXPECT_EQ(module->CheckConnections(), 32691) << "the area is tested before the missing streams";
    module->SetLinks(1, std::vector<LinkId>{4, 5, 6});
    EXPECT_EQ(module->CheckConnections(), 32691);

    // The New dialog, cancelled and then filled in, in US units.
    state.editNewProcess = true;
    // `edit` is still empty, so the dialog is cancelled: NewUnit returns false and adds nothing.
    EXPECT_FALSE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(module->UnitCount(), 1);
    ASSERT_EQ(titles.back(), "New humus tank");
    us = true;
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 2u);
        v[0] = DialogValue("Humus east");
        // 107.639 square feet divided by 10.7639 is 10 square metres.
        v[1] = DialogValue(107.639);
    };
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Humus east");
    EXPECT_NEAR(module->Units().At(2).Area, 10, 1e-4) << "square feet to square metres";
    EXPECT_EQ(module->CheckConnections(), 32692) << "the last failing unit: the new one has no streams";
    module->SetLinks(2, std::vector<LinkId>{7, 8, 9});
    EXPECT_EQ(module->CheckConnections(), 32691) << "unit 1 still has no area";

    // The static dialog; the calibration dialog in ft/h.
    edit = [](DialogValues& v) { v[1] = DialogValue(215.278); };
    // Just the second value was changed, so the name stays; 215.278 / 10.7639 gives 20 square
    // metres.
    EXPECT_EQ(module->EditStaticData(1, name), FlagTrue);
    EXPECT_EQ(titles.back(), "Edit humus tank");
    EXPECT_NEAR(module->Units().At(1).Area, 20, 1e-3);
    EXPECT_EQ(module->CheckConnections(), 0);
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 2u);
        // The percentage has no unit to convert and is stored as entered, even with US units on.
        v[0] = DialogValue(6.0);
        v[1] = DialogValue(3.28084);
    };
    EXPECT_EQ(module->EditCalibSwg(1), FlagTrue);
    EXPECT_EQ(titles.back(), "Sewage calibration data");
    EXPECT_FLOAT_EQ(module->Units().At(1).calibration.PercTSInSludge, 6);
    EXPECT_NEAR(module->Units().At(1).calibration.Flow95PercentRemoval, 1, 1e-4) << "ft/h to m/h";
    // Accepting the dialog clears the default flag, and that flag decides whether a calibration
    // row is saved for the unit.
    EXPECT_EQ(module->Units().At(1).CalibSwgDefault, FlagFalse);

    // Connections are shown, none editable.
    edit = {};
    module->ShowConnections(2);
    ASSERT_EQ(shownItems.size(), 3u);
    for (const DialogItem& item : shownItems)
        EXPECT_FALSE(item.ItemEnabled);
    EXPECT_EQ(shownValues[2].number(), 9);
}

// Takes one works through save, reopen, change, save and reopen, then deletes the run and finally
// the works. Each reopen uses a new module, so values cannot survive in memory alone.
TEST_F(HumusTablesTest, SavedWorksReopensRowForRowAndDeletesClean)
{
    New(*module);
    New(*module);
    New(*module);
    // Positions count from 1, and areas and links differ by unit so that swapped rows would show:
    // unit 2 gets area 200 and links 20, 21 and 22.
    for (int position = 1; position <= 3; ++position) {
        HUMUSRecord& unit = module->Units().At(position);
        unit.Area = 100.0f * static_cast<float>(position);
        unit.LinkIDs = {LinkId(10 * position), LinkId(10 * position + 1), LinkId(10 * position + 2)};
    }
    // Marking sets a flag and the unit is left out when units are written, so two of the three
    // reach the table.
    module->MarkDeleted(3, FlagTrue);
    Save(*module);
    EXPECT_EQ(Rows("HumusTank"), 2) << "the deleted unit is not stored";
    EXPECT_EQ(Rows("HumusTankCalibSwg"), 0) << "no unit left its defaults";

    auto reopened = Reopen(services);
    ASSERT_EQ(reopened->UnitCount(), 2);
    const HUMUSRecord& second = reopened->Units().At(2);
    EXPECT_EQ(second.ID, 2);
    EXPECT_FLOAT_EQ(second.Area, 200);
    EXPECT_EQ(second.LinkIDs, (std::array<LinkId, 3>{20, 21, 22}));
    EXPECT_FLOAT_EQ(second.calibration.PercTSInSludge, 5);
    EXPECT_FLOAT_EQ(second.calibration.Flow95PercentRemoval, 0.72f);
    EXPECT_EQ(second.CalibSwgDefault, FlagTrue);

    // A calibration set by text (whatever the number) makes that unit's row appear; the
    // single setter changes the area only.
    std::string text = "1.5";
    // The last argument chooses the direction: false stores the text in the unit, true fills the
    // text from it.
    reopened->SetParameterText(2, 0, 7, text, false);
    reopened->SetParameter(1, 0, 9, 55);
    EXPECT_FLOAT_EQ(reopened->Units().At(1).Area, 55);
    EXPECT_FLOAT_EQ(reopened->Units().At(1).calibration.Flow95PercentRemoval, 0.72f);
    EXPECT_EQ(reopened->Units().At(1).CalibSwgDefault, FlagTrue);
    // Emptied first, so the 1.5 read back can only have come from the unit.
    text.clear();
    reopened->SetParameterText(2, 0, 3, text, true);
    EXPECT_EQ(text, "1.5");
    Save(*reopened);
    // The row is unit 2's. Unit 1 had just its area changed, so it keeps its default flag and gets
    // no calibration row.
    EXPECT_EQ(Rows("HumusTankCalibSwg"), 1);

    auto again = Reopen(services);
    EXPECT_FLOAT_EQ(again->Units().At(2).calibration.Flow95PercentRemoval, 1.5f);
    EXPECT_EQ(again->Units().At(2).CalibSwgDefault, FlagFalse);
    EXPECT_FLOAT_EQ(again->Units().At(1).Area, 55);
    EXPECT_EQ(again->Units().At(1).CalibSwgDefault, FlagTrue);

    // A copy keeps what it copied under its own ID.
    const UnitId copy = New(*again, 2);
    EXPECT_EQ(copy, 3);
    EXPECT_EQ(again->Units().At(3).Name, "Humus tank 3");
    EXPECT_FLOAT_EQ(again->Units().At(3).Area, 200);

    // Deleting a run removes its calibration and leaves the units, which belong to the works. The
    // copy was not saved, so the unit table still has two rows.
    again->DeleteRunData(Works, TheRun);
    EXPECT_EQ(Rows("HumusTankCalibSwg"), 0);
    EXPECT_EQ(Rows("HumusTank"), 2);
    again->DeleteWorksData(Works);
    EXPECT_EQ(Rows("HumusTank"), 0);
}

// Unit 2 is linked to unit 1, so a change made through either has to end up in unit 1, and unit 2
// takes its values from there. The steps check this for the dialog, for text and for registration.
TEST_F(HumusTablesTest, ALinkedCopySharesItsMastersCalibration)
{
    UnitServices hooks = services;
    // Answers 1 for humus tank 2 and 0, meaning no master, for the rest.
    hooks.masterOf = [](ProcessTypeCode type, UnitId unit) {
        return type == HumusTankType && unit == 2 ? UnitId{1} : UnitId{0};
    };
    HUMUS linked(hooks);
    New(linked);
    New(linked);
    // The two calibrations differ in both values, so the dialog shows plainly whose it was given:
    // 7 is the master's and 4 the copy's.
    linked.Units().At(1).calibration = {7, 2};
    linked.Units().At(2).calibration = {4, 0.5f};

    // Editing the copy's calibration edits the master's, and the copy then takes it.
    edit = [](DialogValues& v) {
        EXPECT_FLOAT_EQ(static_cast<float>(v[0].number()), 7) << "the master's values are shown";
        v[1] = DialogValue(2.5);
    };
    EXPECT_EQ(linked.EditCalibSwg(2), FlagTrue);
    for (int position : {1, 2}) {
        EXPECT_FLOAT_EQ(linked.Units().At(position).calibration.PercTSInSludge, 7) << position;
        EXPECT_FLOAT_EQ(linked.Units().At(position).calibration.Flow95PercentRemoval, 2.5f) << position;
    }
    EXPECT_EQ(linked.Units().At(1).CalibSwgDefault, FlagFalse);

    // A set by text on the copy reaches the master.
    std::string text = "3";
    // Addressed to unit 2, but the value is stored in unit 1, its master.
    linked.SetParameterText(2, 0, 1, text, false);
    EXPECT_FLOAT_EQ(linked.Units().At(1).calibration.Flow95PercentRemoval, 3);

    // Registration gives the copy its master's values, whatever its own were.
    linked.Units().At(2).calibration = {9, 9};
    for (int position : {1, 2}) {
        HUMUSRecord& unit = linked.Units().At(position);
        // Both tanks need an area and a full set of links, or registration could fail for a reason
        // that has nothing to do with the calibration. Links are 3, 4, 5 and 6, 7, 8.
        unit.Area = 50;
        unit.LinkIDs = {LinkId(3 * position), LinkId(3 * position + 1), LinkId(3 * position + 2)};
    }
    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    ASSERT_EQ(linked.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.parameters.count, 6);
    // Three parameters per tank, so the copy's begin at index 3: the master's 7 %, the copy's own
    // area of 50, and the master's 3. The 9s set above must not appear.
    EXPECT_EQ((std::vector<double>(arrays.parameters.values.begin() + 3, arrays.parameters.values.begin() + 6)),
              (std::vector<double>{7, 50, 3}));
    // Registration also writes the master's values into the copy's record, not just into the
    // engine arrays.
    EXPECT_FLOAT_EQ(linked.Units().At(2).calibration.PercTSInSludge, 7);

    // The cost is the humus tank's routine on the unit's area.
    TempFolder costs;
    std::string rows;
    // Eight rows with equal figures, so the result does not depend on which row the humus routine
    // reads.
    for (int r = 1; r <= 8; ++r)
        rows += std::to_string(r) + " 1 5000 30 1 0 0\n";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the costing reads it.
    std::ofstream(costs.path() / "costs.dat") << rows;
    // Costing() is shared between tests. It forgets earlier figures before the folder changes, and
    // forgets these again once both costs are taken.
    Costing().Forget();
    Costing().SetProgramFolder(costs.path());
    float cost = 0;
    float expected = 0;
    linked.CostParameters(2, 0, cost);
    HumusTankCost(0, expected, 50);
    Costing().Forget();
    // Guards the comparison below, which would also hold if both costs had stayed at 0.
    EXPECT_GT(cost, 5000);
    EXPECT_FLOAT_EQ(cost, expected);
}

// The module and the tests address dialog values by position, v[0] or v[1], so an item added to or
// taken from a shipped description would shift the values behind it.
TEST_F(HumusTablesTest, ShippedDescriptionsHoldWhatTheModuleReadsByPosition)
{
    // The tuples hold plain int, so owner and number are cast to the 16-bit types that
    // ReadDialogItems takes.
    for (const auto& [owner, number, count] : {std::tuple{400, 0, 2}, std::tuple{400, 30, 2}, std::tuple{400, 50, 3}}) {
        DialogItems items;
        ASSERT_TRUE(
            ReadDialogItems(*dialogs, static_cast<std::int16_t>(owner), static_cast<std::int16_t>(number), items))
            << number;
        EXPECT_EQ(items.size(), static_cast<std::size_t>(count)) << number;
    }
}

}  // namespace
}  // namespace velda::frontend::testing
