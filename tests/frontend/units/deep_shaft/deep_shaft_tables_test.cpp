// The deep shafts in a works database made from the shipped template and edited
// through the shipped dialog database: a new unit, its grid and its values, and
// what is saved reads back row for row.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/deep_shaft/deep_shaft.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

// Save and Reopen use this pair of ids for each table they write or read. Rows filters on the
// works alone, so its counts take in the rows of every run stored for these works.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Each test gets a works database of its own and a module whose services call back into the
// fixture. A test plays the user by setting edit or editGrid before the call that opens the
// dialog, and messageAnswer before the call that raises a message; titles, messages and gridItems
// record what was shown.
class DeepShaftTablesTest : public ::testing::Test {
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
        services.ambientTemperature = [] { return 14.5f; };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Without an edit function the dialog answers 0 and leaves the values alone; with one it
        // changes them in place and answers 1. The title is recorded first, so an empty titles
        // list proves that no dialog opened.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        // This follows the same pattern as showDialog, but also keeps the column items, so that a
        // test can check their prompts after the grid has closed.
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            gridItems = items;
            if (!editGrid)
                return 0;
            editGrid(table);
            return 1;
        };
        services.showMessage = [this](MessageNumber n) {
            messages.push_back(n);
            return messageAnswer;
        };
        // The module is built last, when each service is in place. Tests that need other services
        // change them and then build another module.
        module = std::make_unique<DEEPSHAFT>(services);
    }

    int Rows(const std::string& table)
    {
        // SQLite binds values but not table names, so the name is joined into the text and quoted.
        // A count gives exactly one row even for an empty table, which is why the result of the
        // step is not looked at.
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // The units and their four groups of run tables go in as one transaction. If a write throws
    // before the commit, the transaction's destructor rolls everything back and the database keeps
    // its earlier rows.
    void Save(DEEPSHAFT& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteOperationTables(Works, TheRun);
        m.WriteInitialTables(Works, TheRun);
        m.WriteCalibSwgTables(Works, TheRun);
        m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    // A second module reads the same database, so what a test compares comes from the tables and
    // not from the memory of the module that saved it. The units are read first, because the run
    // tables fill records that must already exist. The checks are EXPECT, since ASSERT cannot be
    // used in a function that returns a value.
    std::unique_ptr<DEEPSHAFT> Reopen(bool warmStart = false)
    {
        auto reopened = std::make_unique<DEEPSHAFT>(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        // A warm start reads the end state in place of the initial tables, so the values of the
        // end slot arrive in the start slot.
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        return reopened;
    }

    // Members are destroyed in reverse order: the module goes before the state, dialogs and
    // database that its services reach through this fixture, and the database closes before the
    // folder holding its file goes.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    // The services hold a pointer to this flag, so a test can switch units in mid-run without
    // building the module again.
    bool us = false;
    UnitServices services;
    std::unique_ptr<DEEPSHAFT> module;
    std::vector<std::string> titles;
    std::vector<MessageNumber> messages;
    // An answer of 1 accepts what the message offers, such as another go at the dialog; tests set
    // 0 or 2 to turn it down.
    int messageAnswer = 1;
    std::function<void(DialogValues&)> edit;
    std::function<void(DialogTable&)> editGrid;
    DialogItems gridItems;
};

TEST_F(DeepShaftTablesTest, ANewUnitIsATowerReactorOnTheOwnModelWithItsStageCounts)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Tower Reactor 1");
    const DEEPSHAFTRecord& made = module->Units().At(1);
    EXPECT_EQ(made.Model, 3);
    EXPECT_EQ(module->ModelName(3), "Zem BOD");
    // The counts add up to 3 + 7 + 10 + 2 + 3 = 25 stages. The engine leaves out the last two
    // counts while the degasser has no depth, which gives 3 + 7 + 10 = 20.
    EXPECT_EQ((std::array<int, 5>{made.StagesAboveDowncomer, made.StagesBelowDowncomer, made.RiserStages,
                                  made.DegasserStages1, made.DegasserStages2}),
              (std::array<int, 5>{3, 7, 10, 2, 3}));
    EXPECT_EQ(made.NumberOfStages, 25);
    EXPECT_EQ(EngineStageCount(made), 20) << "without a degasser depth the engine counts no degasser stage";
    ASSERT_EQ(made.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(made.operation.rows[0].WastagePumpsRunTime, 24);
    EXPECT_FLOAT_EQ(made.stages.At(25, StartSlot).Comp[6], 3000) << "MLSS";
    // The start temperature comes from the ambient temperature service, which the fixture fixes at
    // 14.5.
    EXPECT_FLOAT_EQ(made.temperature[StartSlot].Temperature, 14.5f);
    EXPECT_FLOAT_EQ(made.process.BubbleDiameter, 2.5f);
    EXPECT_EQ(module->CheckConnections(), 12150) << "no dimensions yet";

    // The static data: the model by its label, the dimensions, the stage counts.
    edit = [](DialogValues& v) {
        // The size is asserted before any indexing. A failed ASSERT leaves only this lambda, so
        // the dialog would still be answered 1, with its values unedited.
        ASSERT_EQ(v.size(), 21u);
        EXPECT_EQ(v[1].text(), "Zem BOD");
        v[1] = DialogValue("IAWQ #1");
        v[2] = DialogValue(100.0);
    };
    EXPECT_EQ(module->EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(module->Units().At(1).Model, 10);
    EXPECT_FLOAT_EQ(module->Units().At(1).ShaftDepth, 100);
}

TEST_F(DeepShaftTablesTest, TooManyStagesIn12163AndTheNewDialogAgainOrNoUnit)
{
    // With this flag set, NewUnit shows the static data dialog before it accepts the unit, and
    // edit below is called on each showing.
    state.editNewProcess = true;
    int shown = 0;
    edit = [&shown](DialogValues& v) {
        ASSERT_EQ(v.size(), 21u);
        ++shown;
        // The first showing holds the default of 3. The second holds the refused entry of 4, which
        // shows that the dialog is not filled from the defaults again.
        EXPECT_DOUBLE_EQ(v[16].number(), shown == 1 ? 3 : 4) << "the entries come back as they were";
        v[16] = DialogValue(4.0);  // 4 + 7 + 10 + 2 + 3 = 26
        // On the second showing the last count drops from 3 to 2, so 4 + 7 + 10 + 2 + 2 = 25
        // passes. Without this the sum would stay at 26 and be refused again.
        if (shown == 2)
            v[20] = DialogValue(2.0);  // 25
    };
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(messages, std::vector<MessageNumber>{12163});
    EXPECT_EQ(module->Units().At(1).StagesAboveDowncomer, 4);
    EXPECT_EQ(module->Units().At(1).NumberOfStages, 25);

    // Any answer but OK: no unit, and no message of its own.
    shown = 0;
    // The list is emptied so that the comparison below proves exactly one message for this
    // attempt. The entry of 9 gives 9 + 7 + 10 + 2 + 3 = 31 stages, and the one unit counted at
    // the end is the one made above.
    messages.clear();
    messageAnswer = 2;
    edit = [](DialogValues& v) { v[16] = DialogValue(9.0); };
    EXPECT_FALSE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(messages, std::vector<MessageNumber>{12163});
    EXPECT_EQ(module->UnitCount(), 1);
}

TEST_F(DeepShaftTablesTest, TheKineticDialogsOfEachModel)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, -1));
    // The own model's fifth parameter is a temperature, shown in F with US units.
    us = true;
    DEEPSHAFTRecord& u = module->Units().At(1);
    // The record stays in Celsius and only the dialog converts: 20 is shown as 20 x 1.8 + 32 = 68,
    // and the 50 typed in is stored as (50 - 32) / 1.8 = 10.
    u.KineticParameters[4] = 20;
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 30u);
        EXPECT_NEAR(v[4].number(), 68, 1e-4);
        v[4] = DialogValue(50.0);
        v[0] = DialogValue(0.25);
    };
    EXPECT_EQ(module->EditCalibSwg(id), FlagTrue);
    EXPECT_EQ(titles.back(), "Sewage calibration data");
    EXPECT_NEAR(module->Units().At(1).KineticParameters[4], 10, 1e-4);
    EXPECT_FLOAT_EQ(module->Units().At(1).KineticParameters[0], 0.25f);
    // An accepted edit clears the default flag. The flag matters when saving, because calibration
    // data still at their defaults get no row.
    EXPECT_EQ(module->Units().At(1).CalibSwgDefault, FlagFalse);
    us = false;
    // Model 3 has no switches or stoichiometry: no dialog.
    titles.clear();
    // The edit function from above is still set, so a dialog opened here would be answered and
    // leave its title; only the emptied list shows that none came up.
    EXPECT_EQ(module->EditSwitches(id), 0);
    EXPECT_EQ(module->EditStoic(id), 0);
    EXPECT_TRUE(titles.empty());

    // Model 24: switches 31 to 52, stoichiometry 53 to 80.
    module->Units().At(1).Model = 24;
    // The defaults go in after the model is changed and before the marker values, which they would
    // otherwise overwrite. The array counts from 0, so index 30 is parameter 31 and index 52 is
    // parameter 53.
    module->SetDefaults(module->Units().At(1));
    module->Units().At(1).KineticParameters[30] = 0.5f;
    module->Units().At(1).KineticParameters[52] = 0.7f;
    std::vector<std::size_t> sizes;
    std::vector<double> firsts;
    // One function serves both dialogs. It notes the size and first value of each and changes the
    // last value, so both ends of each range are checked: 31 to 52 is 22 values ending at index
    // 51, and 53 to 80 is 28 ending at index 79.
    edit = [&](DialogValues& v) {
        sizes.push_back(v.size());
        firsts.push_back(v[0].number());
        v.back() = DialogValue(9.0);
    };
    EXPECT_EQ(module->EditSwitches(id), FlagTrue);
    EXPECT_EQ(module->EditStoic(id), FlagTrue);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{22, 28}));
    EXPECT_NEAR(firsts[0], 0.5, 1e-6);
    EXPECT_NEAR(firsts[1], 0.7, 1e-6);
    EXPECT_FLOAT_EQ(module->Units().At(1).KineticParameters[51], 9);
    EXPECT_FLOAT_EQ(module->Units().At(1).KineticParameters[79], 9);
    EXPECT_TRUE(module->Offers(UnitRole::EditSwitches));
    EXPECT_TRUE(module->Offers(UnitRole::CostParameters));
}

// "Initial data": a row per stage, the model's components and then the start
// temperature (the ASM2 list's item 23 after the 17 of models 23 and 24); the
// first row's temperature is stored; the own model's MLSS must hold its solids.
TEST_F(DeepShaftTablesTest, TheInitialGridEndsWithTheStartTemperature)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, -1));
    DEEPSHAFTRecord& unit = *module->Units().Find(id);
    EXPECT_FLOAT_EQ(unit.temperature[StartSlot].Temperature, 14.5f);
    // Each pair is a model and its number of grid columns, the temperature included: model 3 has
    // 11 components and so 12 columns, model 10 has 13 and so 14.
    const std::pair<std::int16_t, std::size_t> columns[] = {{3, 12}, {10, 14}, {20, 23}, {24, 18}, {30, 15}};
    for (const auto& [model, count] : columns) {
        unit.Model = model;
        // This also puts the temperature back to the ambient 14.5. Without it the 11 stored by the
        // pass before would still stand, and the check on the second row would fail from the
        // second model on.
        module->SetDefaults(unit);
        std::size_t rows = 0;
        editGrid = [&](DialogTable& table) {
            rows = table.size();
            ASSERT_EQ(table[0].size(), count);
            EXPECT_DOUBLE_EQ(table[1].back().number(), 14.5);
            // The first two rows get different temperatures, so that finding 11 afterwards proves
            // that the first row is the one stored and the 99 of the second is ignored.
            table[0].back() = DialogValue(11.0);
            table[1].back() = DialogValue(99.0);
        };
        EXPECT_EQ(module->EditInitial(id), FlagTrue) << model;
        EXPECT_EQ(titles.back(), "Initial data");
        EXPECT_EQ(rows, 20u) << "the stages the engine counts";
        ASSERT_EQ(gridItems.size(), count);
        EXPECT_EQ(gridItems.back().Prompt, "Temperature (°C)") << model;
        EXPECT_FLOAT_EQ(unit.temperature[StartSlot].Temperature, 11) << model;
    }
    // Model 3: viable and non-viable biomass above the MLSS of a stage is refused
    // (12149); answered other than 1 nothing is stored.
    unit.Model = 3;
    module->SetDefaults(unit);
    // Row 2 of the table is stage 3, and column 7 is Comp[7]. The 5000 is above the default MLSS
    // of 3000, and the default of 1 must still be there after the refusal.
    editGrid = [](DialogTable& table) { table[2][7] = DialogValue(5000.0); };
    messageAnswer = 0;
    EXPECT_EQ(module->EditInitial(id), 0);
    EXPECT_EQ(messages.back(), 12149);
    EXPECT_FLOAT_EQ(unit.stages.At(3, StartSlot).Comp[7], 1);

    // With the run's 0.5 BOD per g of volatile solids, 1500 mg/l of particulate BOD
    // stands for 3000 mg/l of them: beside 101 of biomass they are more than the default
    // MLSS of 3000, which would start the stage with negative non-volatile solids; 1400
    // fit.
    services.solidsRatios = [] { return std::make_pair(0.5f, 0.5f); };
    // This module is built after the ratios are set. The unit's id is read back from the new
    // module and not taken from the old one.
    DEEPSHAFT run(services);
    run.Units().Append(unit);
    const UnitId runId = run.Units().At(1).ID;
    // The message answer is still 0, so the refused value returns 0 and is not stored. The second
    // value makes 1400 / 0.5 = 2800 mg/l of volatile solids, 2901 with the biomass, which is under
    // 3000 and goes in without a message.
    for (const auto& [bod, stored] : {std::pair{1500.0, false}, {1400.0, true}}) {
        messages.clear();
        editGrid = [bod](DialogTable& table) { table[2][1] = DialogValue(bod); };
        EXPECT_EQ(run.EditInitial(runId), stored ? FlagTrue : 0) << bod;
        EXPECT_EQ(messages.empty(), stored) << bod;
    }
    EXPECT_FLOAT_EQ(run.Units().At(1).stages.At(3, StartSlot).Comp[1], 1400);
}

TEST_F(DeepShaftTablesTest, TheOperationGridDropsTimesThatDoNotIncrease)
{
    // The row at 3 h is dropped because it does not come after 5 h. The row at 8 h is then
    // compared with 5 h, the last one kept, and takes index 2, so the indices have no gap. The
    // empty cells of the last row reach as far as the downcomer air in column 4.
    DeepShaftGridOutcome out = AcceptDeepShaftGrid({{0.0f, 1.0f}, {5.0f}, {3.0f}, {8.0f, {}, {}, {}, 40.0f}});
    ASSERT_EQ(out.rows.size(), 3u);
    EXPECT_TRUE(out.invalidSequence);
    EXPECT_FLOAT_EQ(out.rows[1].Hours, 5);
    EXPECT_FLOAT_EQ(out.rows[2].Hours, 8);
    EXPECT_EQ(out.rows[2].TimeIndex, 2);
    EXPECT_FLOAT_EQ(out.rows[2].WastagePumpsRunTime, 24) << "an empty run time is a day";
    EXPECT_FLOAT_EQ(out.rows[2].DowncomerAir, 40);
    // A first row at 7 h is the row at the start.
    EXPECT_FLOAT_EQ(AcceptDeepShaftGrid({{7.0f}}).rows[0].Hours, 0);
}

TEST_F(DeepShaftTablesTest, AUnitSavedAndReopenedReadsBackRowForRow)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    DEEPSHAFTRecord& u = module->Units().At(1);
    u.Model = 10;
    // The defaults are set before the test's own values, since a later call would wipe out the run
    // data entered below.
    module->SetDefaults(u);
    u.ShaftDepth = 100;
    u.DegasserDepth = 4;
    u.LinkIDs = {1, 2, 3, 4};
    u.operation.rows.push_back(u.operation.rows[0]);
    u.operation.rows[1].TimeIndex = 1;
    u.operation.rows[1].Hours = 10;
    u.operation.rows[1].DowncomerAir = 500;
    // Stage 25 and component 12 are the last of each for model 10, so a loop that stops one short
    // in writing or reading would lose this value.
    u.stages.At(25, StartSlot).Comp[12] = 77;
    u.stages.At(3, EndSlot).Comp[0] = 12;
    u.temperature[EndSlot].Temperature = 18;
    u.KineticParameters[25] = 0.5f;
    u.CalibSwgDefault = FlagFalse;
    Save(*module);
    // Each of the 25 stages has a row for the start slot and one for the end slot, which makes 50;
    // the temperature has one row per slot. The sewage calibration has its row because its default
    // flag was cleared.
    EXPECT_EQ(Rows("DeepShaftInitial"), 50);
    EXPECT_EQ(Rows("DeepShaftTemperature"), 2);
    EXPECT_EQ(Rows("DeepShaftCalibSwg"), 1);
    EXPECT_EQ(Rows("DeepShaftCalibUnit"), 0) << "defaults are not stored";

    auto back = Reopen();
    const DEEPSHAFTRecord& r = back->Units().At(1);
    EXPECT_EQ(r.Model, 10);
    EXPECT_EQ(r.NumberOfStages, 25);
    EXPECT_FLOAT_EQ(r.DegasserDepth, 4);
    EXPECT_EQ(r.LinkIDs, u.LinkIDs);
    ASSERT_EQ(r.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(r.operation.rows[1].DowncomerAir, 500);
    EXPECT_FLOAT_EQ(r.stages.At(25, StartSlot).Comp[12], 77);
    EXPECT_FLOAT_EQ(r.stages.At(3, EndSlot).Comp[0], 12);
    EXPECT_FLOAT_EQ(r.temperature[EndSlot].Temperature, 18);
    EXPECT_FLOAT_EQ(r.KineticParameters[25], 0.5f);
    EXPECT_EQ(r.CalibSwgDefault, FlagFalse);

    // A warm start takes the end state as the start.
    auto warm = Reopen(true);
    EXPECT_FLOAT_EQ(warm->Units().At(1).stages.At(3, StartSlot).Comp[0], 12);
    EXPECT_FLOAT_EQ(warm->Units().At(1).temperature[StartSlot].Temperature, 18);

    // Without its wastage link the shaft is refused before a run.
    DEEPSHAFTRecord& w = warm->Units().At(1);
    // The dimensions are filled in first and the check passes with them, so the 12151 that follows
    // can come only from the link taken away.
    w.DowncomerDepth = w.RiserDepth = 50;
    w.CSARiser = w.CSADowncomer = w.CSABase = 5;
    w.RiserDiameter = w.DowncomerDiameter = w.BaseDiameter = 2;
    EXPECT_EQ(warm->CheckConnections(), 0);
    w.LinkIDs[deep_shaft_link::Wastage] = NoLink;
    EXPECT_EQ(warm->CheckConnections(), 12151);

    // Deleting the works leaves no row.
    warm->DeleteWorksData(Works);
    // Rows counts by works, so a zero means that no run of these works has left anything behind in
    // the table.
    for (const char* table : {"DeepShaft", "DeepShaftOperation", "DeepShaftInitial", "DeepShaftTemperature",
                              "DeepShaftCalibSwg", "DeepShaftCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

TEST_F(DeepShaftTablesTest, ParametersAndNamedValues)
{
    DEEPSHAFTRecord u;
    u.ID = 1;
    u.Model = 10;
    module->SetDefaults(u);
    u.stages.At(2, EndSlot).Comp[0] = 30;  // soluble inert COD
    u.stages.At(2, EndSlot).Comp[1] = 70;  // readily biodegradable COD
    u.operation.rows.push_back(u.operation.rows[0]);
    u.operation.rows[1].TimeIndex = 1;
    u.operation.rows[1].Hours = 10;
    module->Units().Append(u);
    // Values by stage are read from the end slot: number 1 is Comp[1], here 70. The dissolved COD
    // is the sum 30 + 70 = 100, and a name that gives no value answers -999.
    EXPECT_EQ(std::get<std::string>(module->GetParameter(1, 2, 1)), "70");
    EXPECT_EQ(module->GetNamedValue(1, 2, "DISSOLVED_COD"), "100");
    EXPECT_EQ(module->GetNamedValue(1, 2, "VSS"), "-999");

    // The schedule's air by name goes to the row in force, an unknown name
    // changes nothing.
    std::string text = "250";
    module->SetNamedValue(1, 0, "DOWN_GAS", 0, text, false);
    EXPECT_FLOAT_EQ(module->Units().At(1).operation.rows[0].DowncomerAir, 250) << "the run clock stands at 0 h";
    module->SetNamedValue(1, 0, "NO_SUCH", 0, text, false);
    text = "3";
    // Parameter numbers count from 1, so number 7 lands in KineticParameters[6]. Setting it by
    // text clears the default flag, as an edit in the dialog does.
    module->SetParameterText(1, 0, 7, text, false);
    EXPECT_FLOAT_EQ(module->Units().At(1).KineticParameters[6], 3);
    EXPECT_EQ(module->Units().At(1).CalibSwgDefault, FlagFalse);

    // The optimiser's numbers: depth and the first row's air.
    us = true;
    // With US units the number is taken as cubic feet a second: 2 x 0.0283168 m3 x 3600 s = 203.88
    // m3/h.
    module->SetParameter(1, 0, 8, 2.0f);
    EXPECT_NEAR(module->Units().At(1).operation.rows[0].DowncomerAir, 203.88, 0.01) << "2 cubic feet a second";
}

// Registration and packing without the engine: the slices' sizes, the row in
// force, and a rebuild during the run that keeps what the engine left in the
// outputs.
TEST(DeepShaftPassesTest, TheRowInForceAndARebuildThatKeepsTheEnginesOutputs)
{
    DEEPSHAFT module(StandInServices());
    DEEPSHAFTRecord u;
    u.ID = 1;
    u.Model = 3;
    module.SetDefaults(u);
    u.LinkIDs = {21, 22, 23, 24};
    u.DegasserDepth = 5;  // the degasser stages count: 25 stages
    // Each added row has its own hour as its riser air, so the packed value tells which row was
    // chosen. The index is the number of rows before the push, which gives 1 and 2.
    for (float hours : {10.0f, 20.0f}) {
        DeepShaftOperationRow row = u.operation.rows[0];
        row.TimeIndex = static_cast<std::int16_t>(u.operation.rows.size());
        row.Hours = hours;
        row.RiserAir = hours;
        u.operation.rows.push_back(row);
    }
    module.Units().Append(u);

    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // The sizes follow from 25 stages: 1 + 25 x 11 = 276 states, and 208 + 8 x 25 = 408 outputs.
    EXPECT_EQ(arrays.states.count, 1 + 25 * 11);
    EXPECT_EQ(arrays.parameters.count, 48);
    EXPECT_EQ(arrays.outputs.count, 408);
    // A row is in force from its own hour on: at 15 h and at exactly 10 h it is the row of 10 h,
    // at 5 h still the first row, whose riser air is 0. The counts are zeroed on each pass, so the
    // 13 is the size of one packing.
    for (const auto& c : {std::pair{15.0, 10.0}, {10.0, 10.0}, {5.0, 0.0}}) {
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = c.first;
        ASSERT_EQ(module.PackOperation(pass), 0);
        ASSERT_EQ(arrays.operation.count, 13);
        EXPECT_DOUBLE_EQ(arrays.operation.values[4], c.second) << "at " << c.first << " h";
    }

    // The engine marks its stage map and fills its profiles; a rebuild in the run
    // keeps them.
    arrays.outputs.values[0] = 1;
    arrays.outputs.values[300] = 42;
    // Only the counts go back to zero; the values stay in the arrays. What tells a rebuild from a
    // new run is the elapsed hours and the state set: 6 h with the end slot keeps the outputs, 0 h
    // with the start slot clears them.
    arrays.processCount = arrays.parameters.count = arrays.states.count = arrays.outputs.count = 0;
    pass.elapsedHours = 6;
    pass.stateSet = EndSlot;
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_DOUBLE_EQ(arrays.outputs.values[0], 1);
    EXPECT_DOUBLE_EQ(arrays.outputs.values[300], 42);
    // A new run starts afresh.
    arrays.processCount = arrays.parameters.count = arrays.states.count = arrays.outputs.count = 0;
    pass.elapsedHours = 0;
    pass.stateSet = StartSlot;
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_DOUBLE_EQ(arrays.outputs.values[0], 0);
}

// A new model in "Edit Tower Reactor" gives every run datum the new model's
// defaults at once; the same model keeps them.
TEST_F(DeepShaftTablesTest, AModelChangeInTheNameDialogResetsTheRunData)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    {
        DEEPSHAFTRecord& u = module->Units().At(1);
        // Each kind of run data gets a value that is not a default: the schedule, a start
        // concentration, a kinetic parameter, a process value and the flag. The checks further
        // down can then tell kept data from reset data.
        u.operation.rows.push_back(u.operation.rows[0]);
        u.operation.rows[1].TimeIndex = 1;
        u.operation.rows[1].Hours = 6;
        u.stages.At(2, StartSlot).Comp[0] = 123;
        u.KineticParameters[0] = 9;
        u.process.BubbleDiameter = 4;
        u.CalibSwgDefault = FlagFalse;
    }
    // Only the name and a stage count: the run data stay.
    edit = [](DialogValues& v) {
        v[0] = DialogValue("Shaft A");
        v[16] = DialogValue(2.0);
    };
    EXPECT_EQ(module->EditStaticData(id, name), FlagTrue);
    {
        const DEEPSHAFTRecord& u = module->Units().At(1);
        EXPECT_EQ(u.Name, "Shaft A");
        EXPECT_EQ(u.StagesAboveDowncomer, 2);
        EXPECT_EQ(u.operation.rows.size(), 2u);
        EXPECT_FLOAT_EQ(u.stages.At(2, StartSlot).Comp[0], 123);
        EXPECT_FLOAT_EQ(u.KineticParameters[0], 9);
    }
    // The own model to IAWQ #1 with a stage count changed in the same dialog.
    edit = [](DialogValues& v) {
        v[1] = DialogValue("IAWQ #1");
        v[18] = DialogValue(8.0);
    };
    EXPECT_EQ(module->EditStaticData(id, name), FlagTrue);
    const DEEPSHAFTRecord& u = module->Units().At(1);
    // A blank record given model 10's defaults serves as the expected result, so the test does not
    // have to list the parameters.
    DEEPSHAFTRecord fresh;
    fresh.Model = 10;
    module->SetDefaults(fresh);
    EXPECT_EQ(u.Model, 10);
    EXPECT_EQ(u.RiserStages, 8) << "the counts of the dialog are stored after the reset";
    EXPECT_EQ(u.StagesAboveDowncomer, 2);
    EXPECT_EQ(u.NumberOfStages, 2 + 7 + 8 + 2 + 3);
    ASSERT_EQ(u.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(u.stages.At(2, StartSlot).Comp[0], 0);
    EXPECT_FLOAT_EQ(u.stages.At(2, StartSlot).Comp[4], 50) << "model 10's default";
    EXPECT_EQ(u.KineticParameters, fresh.KineticParameters);
    EXPECT_FLOAT_EQ(u.process.BubbleDiameter, 2.5f);
    EXPECT_EQ(u.CalibSwgDefault, FlagTrue);
}

// The process report by section code, and the results window's captions.
TEST_F(DeepShaftTablesTest, ReportSectionsByCodeAndTheResultsCaptions)
{
    std::vector<ReportSection> sections;
    std::vector<UnitResultsView> views;
    services.printSection = [&](const ReportSection& s) { sections.push_back(s); };
    services.resultsFilePath = [](const std::string& n) { return std::filesystem::path("results") / n; };
    services.showResults = [&](const UnitResultsView& view) {
        views.push_back(view);
        return MessageNumber{0};
    };
    // The module from SetUp is replaced so that this one is built with the printing and results
    // services set above.
    module = std::make_unique<DEEPSHAFT>(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, -1));
    DEEPSHAFTRecord& u = module->Units().At(1);
    u.Model = 10;
    module->SetDefaults(u);
    u.ShaftDepth = 100;
    u.operation.rows.push_back(u.operation.rows[0]);
    u.operation.rows[1].TimeIndex = 1;
    u.operation.rows[1].Hours = 12;
    u.operation.rows[1].RiserAir = 250;
    // The default is noted before it is changed, so the last section can be checked for both the
    // value used and the default beside it.
    const float defaultFirst = u.KineticParameters[0];
    u.KineticParameters[0] = defaultFirst + 1;

    module->PrintReport(10);
    ASSERT_EQ(sections.size(), 5u);
    EXPECT_EQ(sections[0].title, u.Name);
    for (std::size_t k = 1; k < sections.size(); ++k)
        EXPECT_TRUE(sections[k].title.empty()) << k;
    // Static data: the 21 values, the model by its name.
    ASSERT_EQ(sections[0].values.size(), 21u);
    EXPECT_EQ(sections[0].values[1].text(), "IAWQ #1");
    EXPECT_DOUBLE_EQ(sections[0].values[2].number(), 100);
    // Operation: 8 columns, an entry per row the grid holds.
    EXPECT_EQ(sections[1].kind, ReportSection::Kind::Table);
    ASSERT_EQ(sections[1].table.size(), 8u);
    EXPECT_EQ(sections[1].columnTitles.size(), 11u);
    // The table is indexed by column and then by row: column 0 is the hours and column 5 the riser
    // air, both read here for the second row.
    EXPECT_DOUBLE_EQ(sections[1].table[0][1].number(), 12);
    EXPECT_DOUBLE_EQ(sections[1].table[5][1].number(), 250);
    // Kinetics of model 10 (26, its sewage calibration only), the four process values.
    EXPECT_EQ(sections[2].values.size(), 26u);
    EXPECT_EQ(sections[2].items.size(), 26u);
    EXPECT_EQ(sections[3].values.size(), 4u);
    // Beside the defaults: the kinetic and process values together.
    EXPECT_EQ(sections[4].kind, ReportSection::Kind::NonDefault);
    // The 26 kinetic and 4 process values make 30, and all are listed, not just the changed ones:
    // the last, which was left alone, equals its default.
    ASSERT_EQ(sections[4].values.size(), 30u);
    ASSERT_EQ(sections[4].defaults.size(), 30u);
    EXPECT_EQ(sections[4].columnTitles, (std::vector<std::string>{"Value used", "Default"}));
    EXPECT_NEAR(sections[4].values[0].number(), defaultFirst + 1, 1e-5);
    EXPECT_NEAR(sections[4].defaults[0].number(), defaultFirst, 1e-5);
    EXPECT_EQ(sections[4].values[29], sections[4].defaults[29]);

    sections.clear();
    module->PrintReport(40);
    EXPECT_TRUE(sections.empty());
    module->PrintReport(70);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].kind, ReportSection::Kind::Table);
    // The list is not emptied after code 70, so the results section comes second and is read at
    // index 1.
    module->PrintReport(90);
    ASSERT_EQ(sections.size(), 2u);
    const ReportSection& results = sections[1];
    EXPECT_EQ(results.kind, ReportSection::Kind::TimeSeries);
    // Twelve component columns come first, so the six stage values start at index 12 with KLa.
    // Captions and formats share the same index: 15 is the F/M ratio in both lists.
    ASSERT_EQ(results.columnTitles.size(), 12u + 6u);
    EXPECT_EQ(results.columnTitles[12], "KLa (1/h)");
    EXPECT_EQ(results.columnTitles[15], "F/M ratio");
    EXPECT_EQ(results.formats[15], "0.000");
    EXPECT_EQ(results.formats[14], "0.0");
    EXPECT_EQ(results.file.filename().string(), DEEPSHAFT::ResultFileName(0, 0, id));

    // The own model's window has its own seventeen captions.
    u.Model = 3;
    module->SetDefaults(u);
    EXPECT_EQ(module->ShowResults(id), 0);
    ASSERT_EQ(views.size(), 1u);
    // The 11 components of the own model and the 6 stage values make 17, so KLa stands at index 11
    // here.
    ASSERT_EQ(views[0].columnNames.size(), 17u);
    EXPECT_EQ(views[0].columnNames[0], "BOD (mg/l)");
    EXPECT_EQ(views[0].columnNames[10], "Non-viable heterotrophs (mg/l)");
    EXPECT_EQ(views[0].columnNames[11], "KLa (/h)");
    EXPECT_EQ(views[0].columnNames[16], "Gassed power (kW)");
    EXPECT_EQ(views[0].formats[14], "0.000");

    // With US units the oxygen, temperature and power captions change.
    std::vector<std::string> captions, formats;
    DeepShaftResultsColumns(3, {}, true, captions, formats);
    EXPECT_EQ(captions[12], "Oxygen dissolved (lb/h)");
    EXPECT_EQ(captions[15], "Temperature (°F)");
    EXPECT_EQ(captions[16], "Gassed power (hp)");
}

TEST_F(DeepShaftTablesTest, AStoredScheduleLongerThanAUnitHoldsIsRefused)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, -1));
    // Saving writes the unit's single default row at index 0. The loop below adds indices 1 to 11,
    // which makes 12 stored rows, one more than a unit holds.
    Save(*module);
    {
        SQLite::Statement add(*db, "INSERT INTO DeepShaftOperation (WorksID, RunID, "
                                   "DeepShaftID, TimeIndex, Hours) VALUES (?, ?, ?, ?, ?)");
        for (int row = 1; row < 12; ++row) {
            add.bind(1, Works);
            add.bind(2, TheRun);
            add.bind(3, id);
            add.bind(4, row);
            add.bind(5, 3.0 * row);
            add.exec();
            // The reset lets the same prepared statement run again; all five bindings are then
            // overwritten on the next pass.
            add.reset();
        }
    }
    // Reopen is not used because it expects the operation tables to read without an error.
    auto back = std::make_unique<DEEPSHAFT>(services);
    ASSERT_EQ(back->ReadUnits(Works), 0);
    ASSERT_EQ(back->ResetRunData(), 0);
    EXPECT_EQ(back->ReadOperationTables(Works, TheRun), 12167);
    // The refusal still leaves the first 11 rows in the record. The last of them is index 10 at 3
    // x 10 = 30 h, and the row at 33 h is left out.
    EXPECT_EQ(back->Units().At(1).operation.rows.size(), 11u);
    EXPECT_FLOAT_EQ(back->Units().At(1).operation.rows[10].Hours, 30);
}

}  // namespace
}  // namespace velda::frontend::testing
