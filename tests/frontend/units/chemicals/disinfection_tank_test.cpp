// The disinfection tank: a new unit and its copy, the defaults a new model's
// family brings, the engine slices of the staged and the steady models, the
// pre-run check, the grids, the results lines, the values by number, and its
// tables in a works made from the shipped template.

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_test_support.h"

#include "shell/program_state.h"
#include "units/chemicals/disinfection_tank.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

std::function<std::int32_t(LinkId, MessageNumber&)> Streams()
{
    return [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link + 100);
    };
}

// The items of the static dialog with the six model names, and of the grids.
UnitServices WithDialogs(UnitServices services = StandInServices())
{
    services.readDialogItems = [](std::int16_t owner, std::int16_t number, DialogItems& items) {
        if (owner != DisinfectionTankType)
            return false;
        items = DialogItems(number == 20 ? 47 : number == 30 ? 8 : 4);
        if (number == 0) {
            const char* names[] = {"First order",      "Second order", "First order, 44",
                                   "Second order, 44", "Steady 1",     "Steady 2"};
            for (int i = 1; i <= 6; ++i)
                items[1].AllowableValues[static_cast<std::size_t>(i)] = DialogValue(std::string(names[i - 1]));
            items[1].NumberOfAllowableValues = 6;
        }
        return true;
    };
    return services;
}

DISINFECRecord& Made(DISINFEC& module, std::int16_t model, std::int16_t stages)
{
    UnitId id = 0;
    std::string name;
    EXPECT_TRUE(module.NewUnit(Works, id, name, 0));
    DISINFECRecord& u = *module.Units().Find(id);
    u.Model = model;
    u.NumberOfStages = stages;
    u.Volume = 300;
    u.LinkIDs = {1, 2};
    u.calibration = DisinfectionDefaults(model);
    return u;
}

TEST(DisinfectionTank, TheFirstUnitHasTheFirstOrderDefaultsAndItsCopyStartsUnconnected)
{
    DISINFEC module(StandInServices());
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Disinfection tank 1");
    const std::vector<LinkId> links = {5, 6};
    module.SetLinks(id, links);
    {
        const DISINFECRecord& u = *module.Units().Find(id);
        EXPECT_EQ(u.Model, 1);
        EXPECT_EQ(u.NumberOfStages, 8);
        EXPECT_EQ(u.Volume, 0.0f);
        ASSERT_EQ(u.operation.rows.size(), 1u);
        EXPECT_EQ(u.operation.rows[0].Flow, 0.0f);
        EXPECT_EQ(u.operation.rows[0].Conc, 0.0f);
        EXPECT_EQ(u.calibration.DisinA, 1.206E+23f);
        EXPECT_EQ(u.calibration.DisinE, 10271.8f);
        EXPECT_EQ(u.calibration.N, 3.28f);
        EXPECT_EQ(u.CalibrationDefault, FlagTrue);
    }
    UnitId copy = 0;
    ASSERT_TRUE(module.NewUnit(Works, copy, name, id));
    EXPECT_EQ(name, "Disinfection 2");
    const DISINFECRecord& c = *module.Units().Find(copy);
    EXPECT_EQ(c.NumberOfStages, 8);
    EXPECT_EQ(c.calibration.DisinA, 1.206E+23f);
    EXPECT_EQ(c.LinkIDs, (std::array<LinkId, 2>{0, 0}));
}

TEST(DisinfectionTank, ANewModelFamilyResetsTheRunDataAndANewVolumeKeepsThem)
{
    UnitServices services = WithDialogs();
    std::string model = "First order";
    float volume = 0;
    services.showDialog = [&](const std::string&, const DialogItems&, DialogValues& values, std::int16_t, std::int16_t,
                              std::int16_t, bool) -> std::int16_t {
        values[1] = DialogValue(model);
        values[3] = DialogValue(volume);
        return 1;
    };
    DISINFEC module(services);
    DISINFECRecord& made = Made(module, 1, 3);
    const UnitId id = made.ID;
    auto edited = [&module, id] { return *module.Units().Find(id); };
    auto tune = [&module, id] {
        DISINFECRecord& u = *module.Units().Find(id);
        u.operation.rows[0].Flow = 2;
        u.stages.At(1, StartSlot).Disinfectant = 3;
        u.calibration.N = 9;
        u.CalibrationDefault = FlagFalse;
    };
    tune();
    std::string name;
    volume = 500;
    ASSERT_EQ(module.EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(edited().Volume, 500.0f);
    EXPECT_EQ(edited().operation.rows[0].Flow, 2.0f);
    EXPECT_EQ(edited().calibration.N, 9.0f);

    model = "Second order";
    ASSERT_EQ(module.EditStaticData(id, name), FlagTrue);
    const DISINFECRecord u = edited();
    EXPECT_EQ(u.Model, 2);
    EXPECT_EQ(u.calibration.DisinA, 7.53E+27f);
    EXPECT_EQ(u.calibration.DisinE, 13500.0f);
    EXPECT_EQ(u.calibration.N, 3.1f);
    EXPECT_EQ(u.CalibrationDefault, FlagTrue);
    EXPECT_EQ(u.operation.rows[0].Flow, 0.0f);
    EXPECT_EQ(u.stages.At(1, StartSlot).Disinfectant, 0.0f);
}

TEST(DisinfectionTank, EachModelRegistersItsCodeStatesAndTenParameters)
{
    const struct {
        std::int16_t model, stages;
        std::int32_t code;
        std::int32_t states;
    } cases[] = {{1, 3, 1501, 78}, {2, 2, 1502, 54}, {3, 1, 1503, 47},
                 {4, 2, 1504, 96}, {5, 4, 1505, 0},  {6, 4, 1506, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        DISINFEC module(StandInServices());
        DISINFECRecord& u = Made(module, c.model, c.stages);
        u.operation.rows[0].Flow = 1.5f;
        u.operation.rows[0].Conc = 4;
        u.stages.At(c.stages, StartSlot).Coliforms = 100;
        EXPECT_EQ(module.CheckConnections(), 0);
        EngineArrays arrays;
        EnginePass pass(arrays);
        pass.streamOfLink = Streams();
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), c.code);
        EXPECT_EQ(arrays.states.count, c.states);
        EXPECT_EQ(arrays.outputs.count, 2);
        ASSERT_EQ(arrays.parameters.values.size(), 10u);
        const DisinfectionCalibration k = DisinfectionDefaults(c.model);
        EXPECT_EQ(arrays.parameters.values[0], c.stages);
        EXPECT_EQ(arrays.parameters.values[1], 300);
        EXPECT_EQ(arrays.parameters.values[2], static_cast<double>(k.DisinA) * 3600);
        EXPECT_EQ(arrays.parameters.values[6], static_cast<double>(k.N));
        if (c.states > 0) {
            // Stage by stage: the components, the disinfectant, the temperature, the coliforms (and the age).
            const int per = c.states / c.stages;
            const int coliforms = DisinfectionComponents(c.model) + 2;
            EXPECT_EQ(arrays.states.values[static_cast<std::size_t>((c.stages - 1) * per + coliforms)], 100);
        }
        arrays.processCount = 0;
        ASSERT_EQ(module.PackOperation(pass), 0);
        // The steady models read the disinfectant in contact first.
        EXPECT_EQ(arrays.operation.values,
                  IsSteadyContact(c.model) ? (std::vector<double>{4, 1.5}) : (std::vector<double>{1.5, 4}));
    }
}

TEST(DisinfectionTank, TheRowInForceChangesAtItsTimeAndAModelWithoutRoutineIsRefused)
{
    DISINFEC module(StandInServices());
    DISINFECRecord& u = Made(module, 1, 2);
    u.operation.rows[0].Flow = 1;
    DisinfectionOperationRow later;
    later.TimeIndex = 1;
    later.Hours = 10;
    later.Flow = 2;
    u.operation.rows.push_back(later);
    for (const auto& [hours, flow] : std::vector<std::pair<double, double>>{{9.99, 1}, {10, 2}}) {
        EngineArrays arrays;
        EnginePass pass(arrays);
        pass.streamOfLink = Streams();
        pass.simulatedHours = hours;
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        arrays.processCount = 0;
        ASSERT_EQ(module.PackOperation(pass), 0);
        EXPECT_EQ(arrays.operation.values[0], flow) << hours;
    }
    // A run that holds no rows packs the reset row.
    module.Units().At(1).operation.rows.clear();
    {
        EngineArrays arrays;
        EnginePass pass(arrays);
        pass.streamOfLink = Streams();
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        arrays.processCount = 0;
        ASSERT_EQ(module.PackOperation(pass), 0);
        EXPECT_EQ(arrays.operation.values, (std::vector<double>{0, 0}));
    }
    module.Units().At(1).Model = 7;
    EXPECT_EQ(module.CheckConnections(), disinfection_message::UnknownModel);
    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = Streams();
    EXPECT_EQ(module.RegisterProcesses(pass), disinfection_message::UnknownModel);
}

TEST(DisinfectionTank, TheCheckReportsTheLastFailingUnit)
{
    DISINFEC module(StandInServices());
    DISINFECRecord& first = Made(module, 1, 2);
    first.Volume = 0;
    first.LinkIDs = {0, 0};
    EXPECT_EQ(module.CheckConnections(), disinfection_message::VolumeNotPositive);
    DISINFECRecord& second = Made(module, 1, 2);
    second.LinkIDs = {1, 0};
    EXPECT_EQ(module.CheckConnections(), disinfection_message::StreamMissing);
    module.Units().At(2).Deleted = FlagTrue;
    EXPECT_EQ(module.CheckConnections(), disinfection_message::VolumeNotPositive);
    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = Streams();
    module.Units().At(1).Deleted = FlagTrue;
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processCount, 0);
}

TEST(DisinfectionTank, TheGridsDropTimesOutOfOrderAndRefuseMoreBiomassThanVolatileSolids)
{
    UnitServices services = WithDialogs();
    std::vector<MessageNumber> shown;
    services.showMessage = [&shown](MessageNumber n) {
        shown.push_back(n);
        return 1;
    };
    int grids = 0;
    bool initial = false;
    services.showGrid = [&](const std::string&, const DialogItems&, std::vector<std::string>&, DialogTable& table,
                            std::int16_t help, bool) -> std::int16_t {
        ++grids;
        if (help == 1510) {
            const double times[] = {0, 2, 1, 5};
            for (std::size_t r = 0; r < 4; ++r) {
                table[r][0] = DialogValue(times[r]);
                table[r][1] = r == 1 ? DialogValue(std::string()) : DialogValue(1.0 + r);
            }
            return 1;
        }
        initial = true;
        // Stage 1: 10 of biomass in 5 of volatile solids, then (shown again) in 50.
        table[0][static_cast<std::size_t>(2 + 6)] = DialogValue(grids == 1 ? 5.0 : 50.0);
        table[0][static_cast<std::size_t>(2 + 20)] = DialogValue(10.0);
        return grids <= 2 ? 1 : 0;
    };
    DISINFEC module(services);
    DISINFECRecord& u = Made(module, 1, 2);
    const UnitId id = u.ID;
    ASSERT_EQ(module.EditOperation(id), FlagTrue);
    const auto& rows = module.Units().Find(id)->operation.rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].Hours, 2.0f);
    EXPECT_EQ(rows[1].Flow, 0.0f);  // blank
    EXPECT_EQ(rows[2].Hours, 5.0f);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{32200}));

    shown.clear();
    grids = 0;
    ASSERT_EQ(module.EditInitial(id), FlagTrue);
    EXPECT_TRUE(initial);
    EXPECT_EQ(grids, 2);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{disinfection_message::BalanceInvalid}));
    EXPECT_EQ(module.Units().Find(id)->stages.At(1, StartSlot).Comp[19], 10.0f);
}

TEST(DisinfectionTank, ResultsLinesOfAStagedAndASteadyTankAndTheValuesByNumber)
{
    UnitServices services = StandInServices();
    std::ostringstream staged, steady;
    services.elapsedHours = [] { return 1.5; };
    services.resultsFile = [&](std::int16_t n) -> std::ostream* { return n == 1 ? &staged : &steady; };
    DISINFEC module(services);
    DISINFECRecord& two = Made(module, 2, 2);
    two.ResultsFileNumber = 1;
    two.stages.At(2, EndSlot).Coliforms = 42;
    DISINFECRecord& five = Made(module, 5, 1);
    five.ResultsFileNumber = 2;
    five.LogKill = -1.25f;
    ASSERT_EQ(module.WriteResultsLine(EndSlot), 0);
    std::istringstream lines(staged.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        const auto items = std::count(line.begin(), line.end(), ',') + 1;
        EXPECT_EQ(items, 2 + 27) << line;  // hours, stage, then 27 values
        EXPECT_EQ(line.rfind("1.5, " + std::to_string(count) + ", ", 0), 0u) << line;
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(steady.str(), "1.5, -1.25\r\n");

    const UnitId id = module.Units().At(1).ID;
    for (UnitRole role :
         {UnitRole::GetParameter, UnitRole::SetParameter, UnitRole::SetParameterText, UnitRole::CostParameters})
        EXPECT_TRUE(module.Offers(role));
    EXPECT_FALSE(module.Offers(UnitRole::GetNamedValue));
    EXPECT_EQ(std::get<float>(module.GetParameter(id, 2, 2)), 42.0f);
    EXPECT_EQ(std::get<float>(module.GetParameter(id, 2, 3)), 0.0f);
    std::string text = "2.5";
    module.SetParameterText(id, 1, 1, text, false);
    EXPECT_EQ(module.Units().At(1).operation.rows[0].Flow, 2.5f);
    module.SetParameter(id, 1, 1, 750);
    EXPECT_EQ(module.Units().At(1).Volume, 750.0f);
    module.SetParameter(id, 1, 3, 6);
    EXPECT_EQ(module.Units().At(1).operation.rows[0].Conc, 6.0f);
}

// The steady models open their results file like the staged ones, show one
// column "Log kill" without a stage field, and have an initial grid of three columns.
TEST(DisinfectionTank, TheSteadyModelsWriteAndShowTheirLogKill)
{
    ProgramState state;
    state.currentWorksId = 1;
    state.currentRunId = 2;
    UnitServices services = WithDialogs();
    services.state = &state;
    std::vector<std::string> opened;
    services.openResultsFile = [&opened](const std::string& name) {
        opened.push_back(name);
        return static_cast<std::int16_t>(opened.size());
    };
    services.resultsFilePath = [](const std::string& name) { return std::filesystem::path(name); };
    std::vector<UnitResultsView> views;
    services.showResults = [&views](const UnitResultsView& view) {
        views.push_back(view);
        return MessageNumber{0};
    };
    std::size_t columns = 0;
    services.showGrid = [&columns](const std::string&, const DialogItems& items, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
        columns = items.size();
        table[0][2] = DialogValue(1.0);  // no components to check
        return 1;
    };
    DISINFEC module(services);
    // Each unit's ID is taken before the next is made: making one moves the others.
    DISINFECRecord& staged = Made(module, 1, 2);
    staged.Report = FlagTrue;
    const UnitId stagedId = staged.ID;
    DISINFECRecord& steady = Made(module, 6, 1);
    steady.Report = FlagTrue;
    const UnitId steadyId = steady.ID;
    module.OpenResultsFiles();
    EXPECT_EQ(opened, (std::vector<std::string>{"00102001.DIS", "00102002.DIS"}));
    ASSERT_EQ(module.ShowResults(stagedId), 0);
    ASSERT_EQ(module.ShowResults(steadyId), 0);
    ASSERT_EQ(views.size(), 2u);
    ASSERT_EQ(views[0].columnNames.size(), 27u);
    EXPECT_EQ(views[0].columnNames[0], "VFA (mg/l as BOD)");
    EXPECT_EQ(views[0].columnNames[26], "Hydraulic age (h)");
    EXPECT_EQ(views[0].formats.back(), "0.00");
    EXPECT_FALSE(views[0].noStageColumn);
    EXPECT_EQ(views[1].columnNames, (std::vector<std::string>{"Log kill"}));
    EXPECT_TRUE(views[1].noStageColumn);
    ASSERT_EQ(module.EditInitial(steadyId), FlagTrue);
    EXPECT_EQ(columns, 3u);
    EXPECT_EQ(module.Units().Find(steadyId)->stages.At(1, StartSlot).HydraulicAge, 1.0f);
}

class DisinfectionTankTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services = StandInServices(services);
    }
    int Count(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM " + table);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    UnitServices services;
};

TEST_F(DisinfectionTankTables, ARunReadsBackItsScheduleStagesAndReportingAndDefaultsWriteNoCalibration)
{
    DISINFEC module(services);
    DISINFECRecord& u = Made(module, 2, 3);
    u.Report = FlagTrue;
    u.operation.rows[0].Conc = 7;
    u.stages.At(3, StartSlot).Comp[43] = 4;
    u.stages.At(3, EndSlot).HydraulicAge = 2.5f;
    DISINFECRecord& gone = Made(module, 1, 2);
    gone.Deleted = FlagTrue;
    {
        SQLite::Transaction transaction(*db);
        module.WriteUnits(Works);
        module.WriteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Count("DisinfectionTank"), 1);
    EXPECT_EQ(Count("DisinfectionTankInitial"), 6);
    EXPECT_EQ(Count("DisinfectionTankCalibSwg"), 0);
    EXPECT_EQ(Count("ProcessReport WHERE ProcessID = 1500"), 1);

    DISINFEC reopened(services);
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    ASSERT_EQ(reopened.ReadRunData(Works, TheRun), 0);
    const DISINFECRecord& back = reopened.Units().At(1);
    EXPECT_EQ(back.Model, 2);
    EXPECT_EQ(back.NumberOfStages, 3);
    EXPECT_EQ(back.Volume, 300.0f);
    EXPECT_EQ(back.Report, FlagTrue);
    EXPECT_EQ(back.operation.rows[0].Conc, 7.0f);
    EXPECT_EQ(back.stages.At(3, StartSlot).Comp[43], 4.0f);
    EXPECT_EQ(back.stages.At(3, EndSlot).HydraulicAge, 2.5f);
    EXPECT_EQ(back.CalibrationDefault, FlagTrue);
    EXPECT_EQ(back.calibration.DisinA, 7.53E+27f);

    reopened.DeleteWorksData(Works);
    for (const char* table : {"DisinfectionTank", "DisinfectionTankOperation", "DisinfectionTankInitial",
                              "ProcessReport WHERE ProcessID = 1500"})
        EXPECT_EQ(Count(table), 0) << table;
}

// A later start moves the schedule: rows at 0, 10 and 20 h shifted by 12 h leave 0 and 8 h.
// A warm start from a run without a unit's end rows tells of it once and starts that unit
// from its defaults, while the other takes its end state.
TEST_F(DisinfectionTankTables, ShiftedSchedulesAndAWarmStartWithoutEndRows)
{
    std::vector<MessageNumber> shown;
    services.showMessage = [&shown](MessageNumber n) {
        shown.push_back(n);
        return 1;
    };
    DISINFEC module(services);
    DISINFECRecord& u = Made(module, 1, 2);
    for (float hours : {10.0f, 20.0f}) {
        DisinfectionOperationRow row;
        row.TimeIndex = static_cast<std::int16_t>(u.operation.rows.size());
        row.Hours = hours;
        row.Flow = hours;
        u.operation.rows.push_back(row);
    }
    u.stages.At(2, EndSlot).Coliforms = 12;
    ASSERT_EQ(module.ShiftOperationData(12), 0);
    const auto& rows = module.Units().At(1).operation.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Hours, 0.0f);
    EXPECT_EQ(rows[0].Flow, 10.0f);
    EXPECT_EQ(rows[1].Hours, 8.0f);
    {
        SQLite::Transaction transaction(*db);
        module.WriteUnits(Works);
        module.WriteRunData(Works, TheRun);
        transaction.commit();
    }
    // A second tank that the earlier run did not hold.
    DISINFECRecord& added = Made(module, 1, 2);
    added.stages.At(1, StartSlot).Disinfectant = 3;
    ASSERT_EQ(module.ReadEndState(Works, TheRun), 0);
    EXPECT_EQ(module.Units().At(1).stages.At(2, StartSlot).Coliforms, 12.0f);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{disinfection_message::WarmStartMissing}));
    EXPECT_EQ(module.Units().At(2).stages.At(1, StartSlot).Disinfectant, 0.0f);
}

TEST_F(DisinfectionTankTables, MoreScheduleRowsThanTheUnitHoldsAreRefusedWithTheReadMessage)
{
    // A works older than the tables opens with no tanks.
    {
        SQLite::Database old(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        UnitServices oldServices = services;
        oldServices.worksDatabase = [&old]() -> SQLite::Database& { return old; };
        DISINFEC none(oldServices);
        EXPECT_EQ(none.ReadUnits(Works), 0);
        EXPECT_EQ(none.UnitCount(), 0);
    }
    DISINFEC module(services);
    Made(module, 1, 2);
    {
        SQLite::Transaction transaction(*db);
        module.WriteUnits(Works);
        SQLite::Statement insert(*db, "INSERT INTO DisinfectionTankOperation (WorksID, RunID, DisinfectionTankID, "
                                      "TimeIndex, Hours, Flow, Conc) VALUES (?, ?, 1, ?, ?, 1, 1)");
        for (int row = 0; row < 12; ++row) {
            insert.bind(1, Works);
            insert.bind(2, TheRun);
            insert.bind(3, row);
            insert.bind(4, row * 2.0);
            insert.exec();
            insert.reset();
        }
        transaction.commit();
    }
    DISINFEC reopened(services);
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    EXPECT_EQ(reopened.ReadOperationTables(Works, TheRun), 10997);
}

}  // namespace
}  // namespace velda::frontend::testing
