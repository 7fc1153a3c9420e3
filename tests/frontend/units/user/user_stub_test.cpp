// The user-model module in a works made from the shipped template: units made
// from a fixture catalogue read back row for row, their run tables, the
// pre-run check, and the engine slices the plug-in reads.

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/units/user/user_fixture.h"
#include "frontend/works/works_test_support.h"
#include "shell/program_state.h"
#include "units/user/user_stub.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace velda::frontend::testing {
namespace {

// Rows are saved, read back and counted under this pair of keys, so a helper that used another
// works or run would find none of them.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// A model of one stage whose third inlet is not offered.
const char* kPlainDefinition = "[CONNECTIONS]\nINLET1 X=1, Y=1, NAME=in\nINLET2 X=1, Y=2, NAME=in2\n"
                               "INLET3 X=0, Y=0, NAME=NONE\nOUTLET1 X=9, Y=1, NAME=out\n\n\n\n"
                               "[INITIAL CONDITIONS]\nNAME=S, DEFAULT=5\nNAME=X, DEFAULT=7\n";

// Each test gets its own works database in a temporary folder and a module that talks to the test
// instead of a user. The edit function answers its dialogs, and the numbers of the messages it
// shows are gathered in shown.
class UserStubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteSite(folder, "NAME=\"Aerobic\", CODE=101, FILE=\"models/aerobic.def\"\n"
                          "NAME=\"Plain\", CODE=102, FILE=\"models/plain.def\"\n");
        WriteFile(folder / "models/plain.def", kPlainDefinition);
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services = StandInServices(services);
        services.showMessage = [this](MessageNumber n) {
            shown.push_back(n);
            return 0;
        };
        services.showDialog = [this](const std::string&, const DialogItems&, DialogValues& values, std::int16_t,
                                     std::int16_t, std::int16_t, bool) -> std::int16_t {
            // An empty edit function stands for a cancelled dialog and gives 0. Otherwise it
            // changes the values in place and 1 confirms them.
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        module = std::make_unique<UserStub>(services);
        module->SetCatalogueFolder(folder.path());
    }

    // Makes a unit of the named model through the new-unit dialog, which opens because
    // editNewProcess is set. The model name goes into value 1. The handler holds a reference to
    // the argument, so it is cleared before returning; this also means that a later dialog counts
    // as cancelled until a test sets its own answer.
    UnitId Place(const std::string& model)
    {
        state.editNewProcess = true;
        edit = [&model](DialogValues& values) { values.at(1) = DialogValue(model); };
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(module->NewUnit(Works, id, name, 0));
        edit = nullptr;
        return id;
    }

    // Counts the rows of one run. The table name is joined into the text because SQL cannot bind a
    // name as a parameter, and the table must have both WorksID and RunID columns; the User table
    // is therefore counted by its own query.
    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT COUNT(*) FROM " + table + " WHERE WorksID = ? AND RunID = ?");
        q.bind(1, Works);
        q.bind(2, TheRun);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Writes the units first and then every run table, the counterpart of the reads in Reopen. A
    // table left out here would come back with defaults or nothing.
    void SaveAll()
    {
        module->WriteUnits(Works);
        module->WriteDistributionTables(Works, TheRun);
        module->WriteRecycleTables(Works, TheRun);
        module->WriteOperationTables(Works, TheRun);
        module->WriteInitialTables(Works, TheRun);
        module->WriteCalibSwgTables(Works, TheRun);
        module->WriteCalibUnitTables(Works, TheRun);
    }

    // The works opened again by a fresh module, in the order of the run-data reader.
    std::unique_ptr<UserStub> Reopen()
    {
        // The run data is reset twice: once before the calibration sets are read and once after.
        // The tests expect the sets to survive the second reset, while distribution, recycles,
        // operation and initial values are read after it, so that it cannot wipe them.
        auto again = std::make_unique<UserStub>(services);
        again->SetCatalogueFolder(folder.path());
        EXPECT_EQ(again->ReadUnits(Works), 0);
        EXPECT_EQ(again->ResetRunData(), 0);
        EXPECT_EQ(again->ReadCalibUnitTables(Works, TheRun), 0);
        EXPECT_EQ(again->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(again->ResetRunData(), 0);
        EXPECT_EQ(again->ReadDistributionTables(Works, TheRun), 0);
        EXPECT_EQ(again->ReadRecycleTables(Works, TheRun), 0);
        EXPECT_EQ(again->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(again->ReadInitialTables(Works, TheRun), 0);
        return again;
    }

    // Members are destroyed in reverse order, so the module goes before the services, state and
    // database it works with, and the database closes before its folder object goes.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    ProgramState state;
    UnitServices services;
    std::unique_ptr<UserStub> module;
    std::function<void(DialogValues&)> edit;
    std::vector<MessageNumber> shown;
};

TEST_F(UserStubTest, TheUnitsAndTheirRunDataReadBackAsSaved)
{
    const UnitId a = Place("Aerobic");
    const UnitId p = Place("Plain");
    user_model::UserUnit& unit = *module->Units().Find(a);
    unit.stoichiometry = {0.6f, 0.1f};
    unit.switchingParameters = {33};
    unit.kineticsCalibration = {4};
    // The indexes are stage, then state, then start or end of the run. This gives the third state,
    // XBH, of the second stage a start value of 8 and an end value of 9.
    unit.stateValues[1][2] = {8, 9};
    unit.distributionValues = {{0.4f}, {0.6f}};
    unit.recycles[1] = {1, 2, 55};
    // The staged air flow takes one column for each stage and the temperature follows. Here 4 + 6
    // makes the required total of 10 and 11 is the temperature; the next row has 5 + 5 and 13.
    unit.schedule[0].values = {4, 6, 11};
    unit.schedule[1] = {1, 3, {5, 5, 13}};
    unit.scheduleRowCount = 2;
    // A point that the model does not offer holds -1. The third inlet and second outlet are named
    // none in the definition, and a third outlet is not listed at all.
    unit.inletLink = {11, 12, -1};
    unit.outletLink = {13, -1, -1};
    SaveAll();
    // two stages, three states, start and end: 12 rows
    EXPECT_EQ(Rows("UserInitial"), 12 + 4);  // the plain unit: one stage, two states
    // The two rows are YH and fP of the Aerobic unit; the Plain definition has no stoichiometry
    // section and adds nothing.
    EXPECT_EQ(Rows("UserCalibStoic"), 2);

    const auto again = Reopen();
    ASSERT_EQ(again->Units().Count(), 2);
    const user_model::UserUnit& back = *again->Units().Find(a);
    EXPECT_EQ(back.name, "User 1");
    EXPECT_EQ(back.model, 101);
    EXPECT_EQ(back.inletLink, (std::array<std::int32_t, 3>{11, 12, -1}));
    EXPECT_EQ(back.outletLink, (std::array<std::int32_t, 3>{13, -1, -1}));
    EXPECT_EQ(back.stoichiometry, (std::vector<float>{0.6f, 0.1f}));  // kept with the run
    EXPECT_EQ(back.switchingParameters, (std::vector<float>{33}));
    EXPECT_EQ(back.kineticsCalibration, (std::vector<float>{4}));
    EXPECT_FLOAT_EQ(back.stateValues[1][2][0], 8);
    EXPECT_FLOAT_EQ(back.stateValues[1][2][1], 9);
    EXPECT_EQ(back.distributionValues, (std::vector<std::vector<float>>{{0.4f}, {0.6f}}));
    EXPECT_FLOAT_EQ(back.recycles[1].stageFlow, 55);
    EXPECT_EQ(back.scheduleRowCount, 2);
    EXPECT_FLOAT_EQ(back.schedule[1].hours, 3);
    EXPECT_EQ(back.schedule[1].values, (std::vector<float>{5, 5, 13}));
    // This link was never set by the test: the -1 comes from the Plain model, whose third inlet is
    // named NONE.
    EXPECT_EQ(again->Units().Find(p)->inletLink[2], -1);

    // recycle rows 0 and 11 are not read back
    SQLite::Statement odd(*db, "INSERT INTO UserRecycles VALUES (?, ?, ?, ?, 2, 2, 99)");
    // The statement must be reset after each run before new values can be bound. The flow of 99 is
    // a marker that no saved recycle carries, so finding it would betray a row that was read.
    for (int recycle : {0, 11}) {
        odd.bind(1, Works), odd.bind(2, TheRun), odd.bind(3, a), odd.bind(4, recycle);
        odd.exec();
        odd.reset();
    }
    const auto third = Reopen();
    for (const auto& r : third->Units().Find(a)->recycles)
        EXPECT_NE(r.stageFlow, 99);

    module->DeleteRunData(Works, TheRun);
    // Counts cannot be negative, so a sum of 0 proves that each of the four tables is empty for
    // this run.
    EXPECT_EQ(Rows("UserInitial") + Rows("UserCalibStoic") + Rows("UserOperation") + Rows("UserRecycles"), 0);
    module->DeleteWorksData(Works);
    SQLite::Statement units(*db, "SELECT COUNT(*) FROM User");
    units.executeStep();
    EXPECT_EQ(units.getColumn(0).getInt(), 0);
}

// With the end-of-run rows deleted, ReadEndState still returns 0 but shows message 12555. The
// start value of the second state, X, stays at its default of 7, which ResetRunData had put in
// place beforehand.
TEST_F(UserStubTest, AWarmStartWithoutEndStateTellsAndKeepsTheDefaults)
{
    Place("Plain");
    SaveAll();
    SQLite::Statement drop(*db, "DELETE FROM UserInitial WHERE StartEndRun = 1");
    drop.exec();
    auto again = std::make_unique<UserStub>(services);
    again->SetCatalogueFolder(folder.path());
    ASSERT_EQ(again->ReadUnits(Works), 0);
    again->ResetRunData();
    EXPECT_EQ(again->ReadEndState(Works, TheRun), 0);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{12555}));
    EXPECT_FLOAT_EQ(again->Units().Find(1)->stateValues[0][1][0], 7);
}

TEST_F(UserStubTest, ThePreRunCheck)
{
    const UnitId p = Place("Plain");
    EXPECT_EQ(module->CheckConnections(), 12553);  // offered points not connected
    // The first three places are the inlets and the last three the outlets, with -1 for a point
    // not offered.
    const std::array<LinkId, 6> links{21, 22, -1, 23, -1, -1};
    module->SetLinks(p, links);
    EXPECT_EQ(module->CheckConnections(), 0);  // inlet 3 ("NONE") stays free

    // a unit placed without a model fails, whatever is connected
    state.editNewProcess = false;
    UnitId bare = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, bare, name, 0));
    EXPECT_EQ(name, "User 2");
    // All six points get a link, so the missing model is the only thing left to report. The first
    // unit already passes, which is why the finding must name User 2.
    const std::array<LinkId, 6> all{31, 32, 33, 34, 35, 36};
    module->SetLinks(bare, all);
    EXPECT_EQ(module->CheckConnections(), 12561);
    EXPECT_EQ(module->CheckFindingPlace(12561), "User 2");
}

// A unit linked to a master edits the master's calibration sets and takes a
// copy of them; the master edits only itself, and a unit whose master has
// another model edits its own.
TEST_F(UserStubTest, ALinkedUnitEditsItsMastersSetsAndSharesThem)
{
    // The map is captured by reference, so the links filled in after the units are placed reach
    // the module already made. A unit that is not in the map gets 0, meaning no master.
    std::map<UnitId, UnitId> masters;
    services.masterOf = [&masters](ProcessTypeCode type, UnitId unit) -> UnitId {
        const auto found = masters.find(unit);
        return type == UserModelType && found != masters.end() ? found->second : UnitId{0};
    };
    std::pair<std::int16_t, std::int16_t> current{0, 0};
    services.setCurrentProcess = [&current](std::int16_t model, std::int16_t stages) { current = {model, stages}; };
    // The module is made again with the added services before any unit is placed, since units
    // belong to the module that made them.
    module = std::make_unique<UserStub>(services);
    module->SetCatalogueFolder(folder.path());
    const UnitId master = Place("Aerobic");
    const UnitId follower = Place("Aerobic");
    const UnitId other = Place("Plain");
    masters = {{follower, master}, {other, master}};
    user_model::UserUnit& m = *module->Units().Find(master);
    user_model::UserUnit& f = *module->Units().Find(follower);
    user_model::UserUnit& o = *module->Units().Find(other);
    // The value 3 differs from the definition's default of 6, which the follower still holds, so
    // the dialog's content tells whose set was opened.
    m.kineticsCalibration = {3};

    std::vector<double> shown;
    // The values are copied out before the first is overwritten, so this local list holds what the
    // dialog offered and not the answer. It hides the fixture's list of messages.
    edit = [&shown](DialogValues& values) {
        shown.clear();
        for (const DialogValue& v : values)
            shown.push_back(v.number());
        values.at(0) = DialogValue(4.5);
    };
    EXPECT_EQ(module->EditCalibSwg(follower), 1);
    EXPECT_EQ(shown, std::vector<double>{3.0});  // the master's set is shown
    EXPECT_FLOAT_EQ(m.kineticsCalibration[0], 4.5f);
    EXPECT_FLOAT_EQ(f.kineticsCalibration[0], 4.5f);

    edit = [](DialogValues& values) { values.at(1) = DialogValue(0.1); };
    EXPECT_EQ(module->EditStoic(follower), 1);
    EXPECT_FLOAT_EQ(m.stoichiometry[1], 0.1f);
    EXPECT_EQ(f.stoichiometry, m.stoichiometry);
    edit = [](DialogValues& values) { values.at(0) = DialogValue(15.0); };
    EXPECT_EQ(module->EditSwitches(follower), 1);
    EXPECT_FLOAT_EQ(m.switchingParameters[0], 15.0f);
    EXPECT_EQ(f.switchingParameters, m.switchingParameters);

    // The unit specification with its stages: both units are sized to three
    // stages, and the flowsheet's process takes them.
    edit = [](DialogValues& values) {
        values.at(0) = DialogValue(3);
        values.at(2) = DialogValue(750.0);
    };
    EXPECT_EQ(module->EditCalibUnit(follower), 1);
    // The stage count sizes the per-stage arrays, so both units must grow together: a follower
    // that took only the number would keep arrays for two stages.
    for (const user_model::UserUnit* u : {&m, &f}) {
        EXPECT_EQ(u->numberOfStages, 3);
        EXPECT_EQ(u->stateValues.size(), 3u);
        EXPECT_EQ(u->distributionValues.size(), 3u);
        EXPECT_FLOAT_EQ(u->unitSpecification[2], 750.0f);
    }
    EXPECT_EQ(current, (std::pair<std::int16_t, std::int16_t>{101, 3}));

    // A cancelled dialog copies nothing.
    f.kineticsCalibration = {1};
    // The follower holds 1 and the master 4.5, so a copy made in spite of the cancel would show.
    edit = nullptr;
    EXPECT_EQ(module->EditCalibSwg(follower), 0);
    EXPECT_FLOAT_EQ(f.kineticsCalibration[0], 1.0f);

    // The master edits itself alone.
    edit = [](DialogValues& values) { values.at(0) = DialogValue(8.0); };
    EXPECT_EQ(module->EditCalibSwg(master), 1);
    EXPECT_FLOAT_EQ(m.kineticsCalibration[0], 8.0f);
    EXPECT_FLOAT_EQ(f.kineticsCalibration[0], 1.0f);

    // A master of another model holds sets of other sizes: the unit edits its own.
    edit = [](DialogValues& values) { values.at(0) = DialogValue(2); };
    // Had the edit gone to the master, its stage count would have dropped from 3 to 2.
    EXPECT_EQ(module->EditCalibUnit(other), 1);
    EXPECT_EQ(o.numberOfStages, 2);
    EXPECT_EQ(m.numberOfStages, 3);
}

TEST_F(UserStubTest, AnEmptyCatalogueShowsItsBoxAndMakesNothing)
{
    WriteFile(folder / "User.dat", "");
    // A second module is needed because the fixture's own was pointed at the folder while the
    // catalogue still listed two models.
    auto empty = std::make_unique<UserStub>(services);
    empty->SetCatalogueFolder(folder.path());
    UnitId id = 0;
    std::string name;
    EXPECT_FALSE(empty->NewUnit(Works, id, name, 0));
    EXPECT_EQ(empty->UnitCount(), 0);
    EXPECT_EQ(id, 0);
}

TEST_F(UserStubTest, TheEngineSlicesOfAUnit)
{
    const UnitId a = Place("Aerobic");
    module->SetLinks(a, std::array<LinkId, 6>{21, 22, -1, 23, -1, -1});
    user_model::UserUnit& u = *module->Units().Find(a);
    u.schedule[0] = {0, 0, {1, 2, 3}};
    u.schedule[1] = {1, 5, {4, 5, 6}};
    u.schedule[2] = {2, 10, {7, 8, 9}};
    u.scheduleRowCount = 3;

    EngineArrays arrays;
    EnginePass pass(arrays);
    // Links 21, 22 and 23 become streams 1, 2 and 3, which makes them easy to tell from the 0 of a
    // point not offered.
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    ASSERT_EQ(module->RegisterProcesses(pass), 0);
    const ProcessRecord& record = arrays.processTable.at(0);
    EXPECT_EQ(record.field(1), 1);
    EXPECT_EQ(record.field(2), 2);
    EXPECT_EQ(record.field(3), 0);  // not offered: stream 0
    EXPECT_EQ(record.field(4), 3);
    EXPECT_EQ(record.field(11), 4000);
    // model, U = 4, K = 1, S = 2, stages, recycles, unit specification 3 and 4, K, S, W = 1
    EXPECT_EQ(arrays.parameters.values, (std::vector<double>{101, 4, 1, 2, 2, 2, 0, 500, 6, 0.67f, 0.08f, 20}));
    // state-major: S of both stages, then XS, then XBH
    EXPECT_EQ(arrays.states.values, (std::vector<double>{1, 1, 2, 2, 3, 3}));
    // One derived parameter, OUR, for each of two stages.
    EXPECT_EQ(arrays.outputs.count, 2);

    struct Case {
        double hours;
        double first;
    };
    // The row in force is the last one whose hour has been reached: 4.9 still uses the row of hour
    // 0, exactly 5 switches to the next, and 30 keeps the row of hour 10 because none follows.
    for (const Case& c : {Case{4.9, 1}, Case{5, 4}, Case{9.99, 4}, Case{10, 7}, Case{30, 7}}) {
        // Both counts go back to 0 so that each case packs from the start; otherwise the slices
        // would pile up and the count of 13 would hold only for the first case.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.elapsedHours = c.hours;
        ASSERT_EQ(module->PackOperation(pass), 0);
        // C, D x n, three operation columns, the distribution of two stages, two recycles of three
        ASSERT_EQ(arrays.operation.count, 2 + 3 + 2 + 6);
        EXPECT_EQ(arrays.operation.values[0], 3);
        EXPECT_EQ(arrays.operation.values[1], 2);
        EXPECT_EQ(arrays.operation.values[2], c.first) << c.hours;
    }
    EXPECT_EQ(arrays.processTable.at(0).field(8), 1);

    arrays.states.count = 0;
    arrays.outputs.count = 0;
    // The order is by state and then by stage: 10 and 11 are S in stages one and two, 30 and 31
    // are XBH. The results must land in the end values, index 1, and leave the start values alone.
    arrays.states.values = {10, 11, 20, 21, 30, 31};
    arrays.outputs.values = {0.5, 0.7};
    ASSERT_EQ(module->UnpackResults(pass), 0);
    EXPECT_FLOAT_EQ(u.stateValues[1][0][1], 11);
    EXPECT_FLOAT_EQ(u.stateValues[0][2][1], 30);
    EXPECT_FLOAT_EQ(u.stateValues[0][2][0], 3) << "the start of the run stays";
    EXPECT_FLOAT_EQ(u.derivedValues[1][0], 0.7f);
}

TEST_F(UserStubTest, ShiftingTheScheduleForAContinuedRun)
{
    const UnitId a = Place("Aerobic");
    user_model::UserUnit& u = *module->Units().Find(a);
    u.schedule[0] = {0, 0, {1, 2, 3}};
    u.schedule[1] = {1, 5, {4, 5, 6}};
    u.schedule[2] = {2, 10, {7, 8, 9}};
    u.scheduleRowCount = 3;
    EXPECT_EQ(module->ShiftOperationData(0), 0);
    EXPECT_EQ(u.scheduleRowCount, 3);
    // At hour 7 the row of hour 5 is in force, so it becomes the first row at hour 0 and the one
    // before it is dropped. The row of hour 10 moves to 10 - 7 = 3 and its time index falls from 2
    // to 1.
    EXPECT_EQ(module->ShiftOperationData(7), 0);
    ASSERT_EQ(u.scheduleRowCount, 2);
    EXPECT_FLOAT_EQ(u.schedule[0].hours, 0);
    EXPECT_EQ(u.schedule[0].values, (std::vector<float>{4, 5, 6}));
    EXPECT_FLOAT_EQ(u.schedule[1].hours, 3);
    EXPECT_FLOAT_EQ(u.schedule[1].timeIndex, 1);
}

}  // namespace
}  // namespace velda::frontend::testing
