// The instrument sensors in a works made from the shipped template and dialog
// database: what is made, pasted, edited and saved reads back row for row; the
// operation grid keeps rows in order of time; a schedule shifts; the row in
// force is packed at every interval; "clean" puts every sensor back on its first
// row; a sampled sensor writes two values per results line. Stream monitors are
// made, checked, saved and read back in the same works.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/program_state.h"
#include "shell/message_catalogue.h"
#include "shell/message_kinds.h"
#include "shell/works_database.h"
#include "units/control/ladder.h"
#include "units/control/param_setter.h"
#include "units/control/pid.h"
#include "units/control/probe.h"
#include "units/control/stream_monitor.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace velda::frontend::testing {
namespace {

// Runs the sensor module, and in some tests stream monitors, over a works file, with lambdas
// answering for dialogs, grids, the clock and the results file. A test shapes a unit directly or
// through edit and editGrid, calls one module method, and checks the unit, the rows in the
// database, the engine arrays or the captured text. A read-back uses a second module on the same
// database. Where a test adds handlers to services, it does so before making the module that is to
// use them, since the fixture's own module is made in SetUp.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        // What the test answers for itself is assigned after this line, because the assignment
        // overwrites services as a whole.
        services = testing::StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Without an edit the dialog answers 0 and the values stay as offered. With one it answers
        // 1, which the module takes as accepted.
        services.showDialog = [this](const std::string& title, const DialogItems&, DialogValues& values, std::int16_t,
                                     std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            gridColumns = items.size();
            if (!editGrid)
                return 0;
            editGrid(table);
            return 1;
        };
        services.showMessage = [this](MessageNumber n) {
            messages.push_back(n);
            return 1;
        };
        // The clock reads the member on each call, so a test moves time on by assigning hours,
        // with no need to make the module again.
        services.elapsedHours = [this] { return hours; };
        // The file number is ignored: lines of different sensors end up in one stream, in the
        // order they are written.
        services.resultsFile = [this](std::int16_t) -> std::ostream* { return &results; };
        module = std::make_unique<PROBE>(services);
    }

    // Counts by works only, across its runs and units, so a result of 0 after a deletion means
    // that no run of the works has kept a row. The name is joined in because SQL cannot bind an
    // identifier.
    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Fails the test without ending it, since a function that returns a value cannot use the
    // ASSERT macros. The ID is returned even then, and is 0 if NewUnit left it untouched.
    UnitId New(UnitId source = 0, std::string* name = nullptr)
    {
        UnitId id = 0;
        std::string made;
        EXPECT_TRUE(module->NewUnit(Works, id, made, source));
        if (name != nullptr)
            *name = made;
        return id;
    }

    // The folder comes first so that it is destroyed last, after the database has closed its file
    // there. The module comes after the services and state it was set up with and is destroyed
    // before them.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    double hours = 0;
    std::ostringstream results;
    UnitServices services;
    std::unique_ptr<PROBE> module;
    std::vector<std::string> titles;
    std::size_t gridColumns = 0;
    std::vector<MessageNumber> messages;
    std::function<void(DialogValues&)> edit;
    std::function<void(DialogTable&)> editGrid;
};

TEST_F(ProbeTest, MadePastedSavedReopenedAndDeletedRowForRow)
{
    state.editNewProcess = false;
    std::string name;
    const UnitId first = New(0, &name);
    EXPECT_EQ(name, "Instrument sensor 1");
    PROBERecord& u = module->Units().At(1);
    EXPECT_EQ(u.Model, 1);
    EXPECT_EQ(module->ModelName(1), "First order");
    ASSERT_EQ(u.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(u.operation.rows[0].Hours, 0);
    EXPECT_FLOAT_EQ(u.operation.rows[0].Gain, 1.0f);
    EXPECT_FLOAT_EQ(u.operation.rows[0].TimeConstant, 0.25f);
    EXPECT_EQ(u.InputType, 1);

    u.SetInput({connection_kind::Process, 7, 3, 7});
    u.Units = "mgpl";
    u.Model = 3;
    u.operation.rows[0].AbsStdDev = 0.2f;
    // Start and end hold different readings, output first and IntOutput second, so the read-back
    // can tell which slot a value came from.
    u.states[StartSlot] = {1.5f, 1.25f};
    u.states[EndSlot] = {2.5f, 2.25f};
    // New units may move the units in memory: what the copy is compared with is kept first.
    const ConnectionPoint input = u.InputPoint();
    // Three more sensors take the IDs 2 to 4. The paste of sensor 3 then becomes 5 and the paste
    // of the first becomes 6.
    for (int i = 0; i < 3; ++i)
        New();
    std::string pasted;
    New(3, &pasted);
    EXPECT_EQ(pasted, "Probe 5") << "a paste takes the first free ID";
    const UnitId copy = New(first, &name);
    EXPECT_EQ(module->Units().At(copy).InputPoint(), input);

    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteOperationTables(Works, TheRun);
        module->WriteInitialTables(Works, TheRun);
        module->WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("Probe"), 6);
    // Six sensors with a start and an end state each make 12 rows.
    EXPECT_EQ(Rows("ProbeInitial"), 12);
    PROBE reopened(services);
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    ASSERT_EQ(reopened.ReadOperationTables(Works, TheRun), 0);
    ASSERT_EQ(reopened.ReadCalibUnitTables(Works, TheRun), 0);
    // ReadInitialTables is left out: the warm start alone must fill the start slot, with the saved
    // end reading of 2.5 and not the saved start of 1.5.
    ASSERT_EQ(reopened.ReadEndState(Works, TheRun), 0);
    const PROBERecord& r = reopened.Units().At(1);
    EXPECT_EQ(r.Model, 3);
    EXPECT_EQ(r.InputPoint(), input);
    EXPECT_EQ(r.Units, "mgpl");
    EXPECT_FLOAT_EQ(r.operation.rows[0].AbsStdDev, 0.2f);
    EXPECT_FLOAT_EQ(r.states[StartSlot].Output, 2.5f) << "a warm start takes the end reading";
    EXPECT_FLOAT_EQ(r.states[StartSlot].IntOutput, 2.25f);

    {
        SQLite::Transaction transaction(*db);
        module->DeleteWorksData(Works);
        transaction.commit();
    }
    for (const char* table : {"Probe", "ProbeOperation", "ProbeInitial", "ProbeCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

TEST_F(ProbeTest, TheGridKeepsRowsInOrderOfTimeAndTheScheduleShifts)
{
    state.editNewProcess = false;
    const UnitId id = New();
    // The times 0, 2, 1 and 5 h carry the gains 1 to 4. The 1 h line does not follow 2 h and is
    // dropped, so the third row kept is the fourth line typed, with gain 4.
    editGrid = [](DialogTable& t) {
        const float times[] = {0, 2, 1, 5};
        for (int r = 0; r < 4; ++r) {
            t[r][0] = DialogValue(times[r]);
            t[r][1] = DialogValue(1.0f + r);
            t[r][2] = DialogValue(0.5f);
        }
    };
    EXPECT_NE(module->EditOperation(id), 0);
    EXPECT_EQ(gridColumns, 3u) << "a first-order sensor shows time, gain and time constant";
    // The whole list is compared, so the message must come exactly once and no other may come with
    // it.
    EXPECT_EQ(messages, std::vector<MessageNumber>{32200});
    const auto& rows = module->Units().At(1).operation.rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[1].Hours, 2);
    EXPECT_FLOAT_EQ(rows[2].Hours, 5);
    EXPECT_FLOAT_EQ(rows[2].Gain, 4) << "the row at 1 h is dropped";

    // The process report's schedule: the grid's columns as lines, one column per row kept.
    std::vector<ReportSection> printed;
    services.printSection = [&printed](const ReportSection& s) { printed.push_back(s); };
    // The fixture's module was made before printSection was set, so a second one is made for the
    // report and given a copy of the units.
    PROBE reported(services);
    reported.Units() = module->Units();
    // Asks for the schedule section alone; the call with 10 further down prints three sections.
    reported.PrintReport(30);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].title, module->Units().At(1).Name);
    EXPECT_EQ(printed[0].kind, ReportSection::Kind::Table);
    EXPECT_EQ(printed[0].items.size(), 3u);
    ASSERT_EQ(printed[0].table.size(), 3u);
    EXPECT_EQ(printed[0].columnTitles.size(), 3u);
    // The printed table is turned round against the grid: the first index is the quantity and the
    // second the row. [0][2] is the time of the third row, 5 h, [1][2] its gain of 4, and [2][0]
    // the time constant of the first row.
    EXPECT_DOUBLE_EQ(printed[0].table[0][2].number(), 5);
    EXPECT_DOUBLE_EQ(printed[0].table[1][2].number(), 4);
    EXPECT_DOUBLE_EQ(printed[0].table[2][0].number(), 0.5);
    printed.clear();
    reported.PrintReport(10);
    EXPECT_EQ(printed.size(), 3u) << "the whole report holds the definitions, the schedule and the initial state";

    auto& schedule = module->Units().At(1).operation.rows;
    // At 15 h the row of 10 h is the one that applies, so it becomes the row at 0. The row of 20 h
    // moves to 20 - 15 = 5 h and the first row is dropped. The reference still sees the schedule
    // because the shift changes the unit's own rows.
    schedule = {{{0, 0}}, {{1, 10}}, {{2, 20}}};
    ASSERT_EQ(module->ShiftOperationData(15), 0);
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_FLOAT_EQ(schedule[0].Hours, 0);
    EXPECT_FLOAT_EQ(schedule[1].Hours, 5);
}

TEST_F(ProbeTest, PacksTheRowInForceAndCleaningPutsEverySensorOnItsFirstRow)
{
    state.editNewProcess = false;
    New();
    New();
    for (PROBERecord& u : module->Units()) {
        u.InputType = connection_kind::None;  // observes nothing: packs an engine index of 0
        // After the index and hours come the gain and the time constant. The gains 1, 2 and 3
        // differ so that the packed value shows which row was taken.
        u.operation.rows = {{{0, 0}, 1, 1}, {{1, 10}, 2, 2}, {{2, 20}, 3, 3}};
    }
    EngineArrays arrays;
    EnginePass pass(arrays);
    // Registration comes first and fixes the sizes. The two sensors are alike, so the totals of 8,
    // 14 and 2 are 4 parameters, 7 outputs and 1 state for each.
    ASSERT_EQ(module->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.parameters.count, 8);
    EXPECT_EQ(arrays.outputs.count, 14);
    EXPECT_EQ(arrays.states.count, 2);
    // The times lie around the change at 10 h: 9.99 h still has the first row, 10 h exactly has
    // the second, and 25 h, past the last change, stays on the third.
    for (const auto& [t, gain] : std::vector<std::pair<double, double>>{{9.99, 1}, {10, 2}, {25, 3}}) {
        // The process and operation counts start again from 0 for each interval, so that every
        // pass packs from the front and value 0 is the first sensor's gain. The parameter count
        // from the registration is left as it is.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = t;
        ASSERT_EQ(module->PackOperation(pass), 0);
        EXPECT_EQ(arrays.operation.count, 12);
        EXPECT_DOUBLE_EQ(arrays.operation.values[0], gain) << "at " << t << " h";
        EXPECT_DOUBLE_EQ(arrays.parameters.values[1], 0);
    }

    // The command goes through the call that sets a named value, and its last argument tells a
    // read request from a write. Sensor 1 is named and sensor 2 is checked, to show that the
    // effect reaches beyond the sensor named. It takes both a time after 0 and a write.
    std::string clean = "clean";
    hours = 0;
    module->SetNamedValue(1, 1, "any", 0, clean, false);
    EXPECT_EQ(module->Units().At(2).operation.rows.size(), 3u) << "before the first interval nothing changes";
    hours = 5;
    module->SetNamedValue(1, 1, "any", 0, clean, true);
    EXPECT_EQ(module->Units().At(2).operation.rows.size(), 3u) << "a read request changes nothing";
    module->SetNamedValue(1, 1, "any", 0, clean, false);
    EXPECT_EQ(module->Units().At(2).operation.rows.size(), 1u) << "every sensor, not only the named one";
    // No sensor has the ID 99; the answer is a text of -999 and not an error.
    EXPECT_EQ(module->GetNamedValue(99, 1, "x"), "-999");
}

TEST_F(ProbeTest, ASampledSensorWritesItsReadingAndTheSampledValue)
{
    state.editNewProcess = false;
    New();
    New();
    // Sensor 1 becomes the sampled model while sensor 2 stays first order. With the same end state
    // in both, the line lengths differ only through the model.
    module->Units().At(1).Model = 4;
    for (PROBERecord& u : module->Units()) {
        u.ResultsFileNumber = 1;
        u.states[EndSlot] = {2.5f, 3.5f};
    }
    hours = 6;
    ASSERT_EQ(module->WriteResultsLine(EndSlot), 0);
    // The exact text fixes the format: hours first, a comma and a blank between values, and a
    // carriage return before each line feed.
    EXPECT_EQ(results.str(), "6, 2.5, 3.5\r\n6, 2.5\r\n");
}

TEST_F(ProbeTest, StreamMonitorsAreMadeCheckedSavedAndReadBack)
{
    state.editNewProcess = false;
    StreamMonitor monitors(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(monitors.NewUnit(Works, id, name, 0));
    // The made name has two blanks before its number and the pasted name further down has one;
    // both are compared exactly.
    EXPECT_EQ(name, "Monitor  1");
    StreamMonitorRecord& m = monitors.Units().At(1);
    EXPECT_DOUBLE_EQ(m.AveragingTime, 24);
    EXPECT_EQ(m.FileName, "Please enter a filename");
    // The first link is the inlet and the second the outlet, with 0 for none.
    m.LinkIDs = {21, 0};
    EXPECT_EQ(monitors.CheckConnections(), 10069) << "a monitor with only an inlet";
    m.LinkIDs = {21, 23};
    EXPECT_EQ(monitors.CheckConnections(), 0);
    m.AveragingTime = 12;
    m.FileName = "/data/effluent.mva";
    // Flags 0 and 3 are set with 1 left clear between them, so flags read back one place off would
    // be noticed.
    m.Display[0] = FlagTrue;
    m.Display[3] = FlagTrue;
    m.states[StartSlot].Flow = 50;
    // An index this high is lost if the write or the read stops short of it.
    m.states[EndSlot].Values[127] = 7.5f;
    // The last argument pastes monitor 1. The monitor is fully set up before this, so the copy and
    // the saved rows both carry the new file name.
    ASSERT_TRUE(monitors.NewUnit(Works, id, name, 1));
    EXPECT_EQ(name, "Monitor 2");
    EXPECT_EQ(monitors.Units().At(2).FileName, "/data/effluent.mva") << "a paste keeps the file";

    {
        SQLite::Transaction transaction(*db);
        monitors.WriteUnits(Works);
        monitors.WriteInitialTables(Works, TheRun);
        monitors.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("StreamMonitor"), 2);
    EXPECT_EQ(Rows("StreamMonitorReport"), 2 * 15);
    EXPECT_EQ(Rows("StreamMonitorInitial"), 2 * 258);
    StreamMonitor reopened(services);
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    ASSERT_EQ(reopened.ReadCalibUnitTables(Works, TheRun), 0);
    ASSERT_EQ(reopened.ReadInitialTables(Works, TheRun), 0);
    const StreamMonitorRecord& r = reopened.Units().At(1);
    EXPECT_EQ(r.LinkIDs, (std::array<LinkId, 2>{21, 23}));
    EXPECT_DOUBLE_EQ(r.AveragingTime, 12);
    EXPECT_EQ(r.FileName, "/data/effluent.mva");
    EXPECT_EQ(r.Display[0], FlagTrue);
    EXPECT_EQ(r.Display[3], FlagTrue);
    EXPECT_EQ(r.Display[1], FlagFalse);
    EXPECT_FLOAT_EQ(r.states[StartSlot].Flow, 50);
    EXPECT_FLOAT_EQ(r.states[EndSlot].Values[127], 7.5f);

    {
        SQLite::Transaction transaction(*db);
        // Removes the run's data and not the works. The tables checked below are the run's three;
        // the monitor's own table is not among them.
        monitors.DeleteRunData(Works, TheRun);
        transaction.commit();
    }
    for (const char* table : {"StreamMonitorReport", "StreamMonitorInitial", "StreamMonitorCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

// The monitor borrows the pipeline's numbers, the setter the ladder's and the
// sensor the PID's unknown-model number: each failure must show its own unit's text.
TEST_F(ProbeTest, EachControlUnitsFailureShowsItsOwnTextOfTheNumbersItShares)
{
    const MessageCatalogue& catalogue = MessageCatalogue::Standard();
    // Composes one number for a given kind of unit, with the rest of the context left at its
    // defaults, so a difference between two texts can only come from the kind.
    auto text = [&](MessageNumber n, std::string_view kind) {
        MessageContext context;
        context.kind = kind;
        return ComposeMessage(catalogue, n, context).text;
    };
    StreamMonitor monitors(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(monitors.NewUnit(Works, id, name, 0));
    monitors.Units().At(1).LinkIDs = {21, 0};
    ASSERT_EQ(monitors.CheckConnections(), 10069);
    EXPECT_EQ(text(10069, monitors.MessageKind()), "Missing stream monitor inlet or outlet stream");
    EXPECT_EQ(text(10069, unit_kind::Pipeline), "Missing pipeline stream");
    EXPECT_EQ(text(10069, {}), "Missing pipeline stream") << "a caller naming no kind keeps the pipeline's";

    PROBE sensors(services);
    PID pids(services);
    ParamSetter setters(services);
    LADDER ladders(services);
    const struct {
        const UnitModule* module;
        MessageNumber number;
        const char* expected;
    } cases[] = {
        {&monitors, 10080, "Unable to read stream monitor data"},
        {&monitors, 10074, "Unable to create stream monitor"},
        {&setters, 10060, "Unable to read parameter setter data"},
        {&ladders, 10060, "Unable to read logic controller data"},
        {&sensors, 32078, "Unable to identify instrument sensor model"},
        {&pids, 32078, "Unable to identify PID model"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module->MessageKind()) + " " + std::to_string(c.number));
        EXPECT_EQ(text(c.number, c.module->MessageKind()), c.expected);
    }
}

TEST_F(ProbeTest, InUsUnitsAFlowTargetReadsInMgdAndStoresCubicMetresPerHour)
{
    Flowsheet works;
    FlowstreamLink link;
    link.id = 21;
    link.name = "Feed";
    works.links.append(link);
    services.flowsheet = [&works]() -> const Flowsheet& { return works; };
    bool shownHidesOutput = false;
    // Answers for the connection form: it notes whether an output is offered, picks the first
    // input quantity and accepts. That choice is what gives the sensor the unit m3ph checked after
    // ShowConnections.
    services.connectionForm = [&shownHidesOutput](ControllerConnectionForm& form) {
        shownHidesOutput = !form.ShowsOutput();
        form.ChooseInputQuantity(0);
        return true;
    };
    us = true;
    PROBE sensors(services);
    state.editNewProcess = false;
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(sensors.NewUnit(Works, id, name, 0));
    sensors.Units().At(1).SetInput({connection_kind::Stream, 21, 1, 1});
    sensors.ShowConnections(id);
    EXPECT_TRUE(shownHidesOutput) << "a sensor drives nothing";
    EXPECT_EQ(sensors.Units().At(1).Units, "m3ph");
    edit = [](DialogValues& v) { v[0] = DialogValue(1.0); };
    EXPECT_NE(sensors.EditInitial(id), 0);
    // 1 million US gallons a day is about 3785.41 m3 a day, and divided by 24 h about 157.725
    // m3/h. The stored value is a float, so it is compared within a tolerance.
    EXPECT_NEAR(sensors.Units().At(1).states[StartSlot].Output, 157.725458f, 1e-3);
}

TEST_F(ProbeTest, TheMonitorsConnectionsAreShownOnlyAndASensorsResultsShowItsColumns)
{
    state.editNewProcess = false;
    StreamMonitor monitors(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(monitors.NewUnit(Works, id, name, 0));
    monitors.Units().At(1).LinkIDs = {21, 23};
    DialogValues shown;
    // Keeps what was offered, then overwrites both values with 99 and accepts, so unchanged links
    // afterwards show that the dialog's answer is not taken over.
    edit = [&shown](DialogValues& values) {
        shown = values;
        values.assign(values.size(), DialogValue(99.0));
    };
    monitors.ShowConnections(1);
    ASSERT_EQ(titles.back(), "Connections");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].number(), 21);
    EXPECT_EQ(shown[1].number(), 23);
    EXPECT_EQ(monitors.Units().At(1).LinkIDs, (std::array<LinkId, 2>{21, 23})) << "nothing is stored";

    std::vector<UnitResultsView> views;
    services.resultsFilePath = [this](const std::string& file) { return folder.path() / file; };
    services.showResults = [&views](const UnitResultsView& view) {
        views.push_back(view);
        return MessageNumber{0};
    };
    // Made again so that the module gets the two results handlers set just above.
    module = std::make_unique<PROBE>(services);
    const UnitId sensor = New();
    module->Units().At(1).Model = 4;
    EXPECT_EQ(module->ShowResults(sensor), 0);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].typeCode, 1900);
    // The second column belongs to model 4, the one that writes two values on a results line.
    EXPECT_EQ(views[0].columnNames, (std::vector<std::string>{"Output", "True value"}));
    EXPECT_TRUE(views[0].noStageColumn) << "its lines are the hours and the values";
    EXPECT_EQ(views[0].file.filename(), PROBE::ResultFileName(state.currentWorksId, state.currentRunId, sensor));
}

}  // namespace
}  // namespace velda::frontend::testing
