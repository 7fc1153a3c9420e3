// The blower: the diffuser form's rows and refusals, a new unit's empty block,
// the 450-value slice with the rows' units by kind and ID, a gone unit refused
// by the check and the pack, its results line, and its tables (every one of them
// deleted with the run) in a works made from the shipped template.

#include "frontend/units/energy/energy_fixture.h"

#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "units/energy/blowers.h"

#include <cmath>
#include <sstream>

namespace velda::frontend::testing {
namespace {

std::optional<DiffuserRow> Aeration(const std::string& name)
{
    if (name != "AS 1")
        return std::nullopt;
    DiffuserRow row;
    row.UnitType = 500;
    row.UnitID = 1;
    return row;
}

DiffuserForm FormWithRows()
{
    DiffuserForm form;
    form.efficiency = "70";
    form.cells[0] = {"AS 1", "1", "Khudenko", "4", "20", "0.5", "1", "0", "0.6", "", "", "", ""};
    form.cells[1] = {"", "2", "Empirical", "4", "20", "0.5", "0", "0", "0.6", "", "", "", ""};  // dropped
    form.cells[2] = {"AS 1", "2", "Empirical", "4.5", "25", "0.4", "0", "1", "0.7", "", "", "", ""};
    form.cells[3] = {"AS 1", "3", "Own coefficients", "4", "20", "0.5", "0", "0", "0.6", "0.1", "x", "", "0.2"};
    return form;
}

TEST(BlowerRules, RowsWithoutAUnitAreDroppedAndEachCorrelationSetsItsCoefficients)
{
    std::array<DiffuserRow, DiffuserRows> before{};
    before[0].a0 = 9;  // Khudenko keeps what the entry held
    const DiffuserFormOutcome outcome = AcceptDiffuserForm(FormWithRows(), Aeration, before);
    ASSERT_TRUE(outcome.refusal.empty()) << outcome.refusal;
    EXPECT_EQ(outcome.efficiency, 70);
    ASSERT_EQ(outcome.rows.size(), 3u);
    EXPECT_EQ(outcome.rows[0].a0, 9);
    EXPECT_EQ(outcome.rows[0].UseAlphaCorrelation, FlagTrue);
    const DiffuserRow& empirical = outcome.rows[1];  // moved up from row 3
    EXPECT_EQ(empirical.Stage, 2);
    EXPECT_EQ(empirical.Method, 2);
    EXPECT_EQ(empirical.Depth, 4.5);
    EXPECT_EQ(empirical.UseLongitudinalVariation, FlagTrue);
    EXPECT_DOUBLE_EQ(empirical.a0, std::pow(10 * 0.1069, 0.82));
    EXPECT_DOUBLE_EQ(empirical.a2, std::pow(10 * 0.0018, 0.82));
    EXPECT_EQ((std::array<double, 4>{outcome.rows[2].a0, outcome.rows[2].a1, outcome.rows[2].a2, outcome.rows[2].a3}),
              (std::array<double, 4>{0.1, 0.86, 0.62, 0.2}));
}

TEST(BlowerRules, AnEmptyOrTextValueOrAnUnknownUnitRefusesTheRowItsIn)
{
    const struct {
        std::size_t row, column;
        const char* text;
        int refused;
    } cases[] = {{2, 1, "", 3},         // no stage
                 {2, 3, "deep", 3},     // submergence not a number
                 {0, 2, "Bubbles", 1},  // no correlation of the list
                 {3, 8, "", 4},         // no alpha
                 {0, 0, "AS 9", 1}};    // no such aeration unit
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DiffuserForm form = FormWithRows();
        form.cells[c.row][c.column] = c.text;
        const DiffuserFormOutcome outcome = AcceptDiffuserForm(form, Aeration, {});
        EXPECT_EQ(outcome.refusedRow, c.refused);
        EXPECT_TRUE(outcome.rows.empty());
    }
    DiffuserForm noEfficiency = FormWithRows();
    noEfficiency.efficiency = "";
    EXPECT_FALSE(AcceptDiffuserForm(noEfficiency, Aeration, {}).refusal.empty());
}

class BlowersTest : public EnergyFixture {
protected:
    BlowersTest() : pass(arrays) {}
    void SetUp() override
    {
        EnergyFixture::SetUp();
        AddProcess(1, 500, 1, "AS 1");
        module = MakeBlowers(services);
        formWindows.Attach<DiffuserForm>([this](DiffuserForm& form) {
            forms.push_back(form);
            form.cancelled = edits.empty();
            if (!edits.empty()) {
                edits.front()(form);
                edits.pop_front();
            }
            return true;
        });
    }
    UnitId NewUnit()
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(module->NewUnit(Works, id, name, 0));
        return id;
    }

    EngineArrays arrays;
    EnginePass pass;
    std::unique_ptr<Blowers> module;
    std::vector<DiffuserForm> forms;
    std::deque<std::function<void(DiffuserForm&)>> edits;
};

TEST_F(BlowersTest, ANewBlowerHasNoRowsAndStillPacksItsBlock)
{
    const UnitId id = NewUnit();
    const BlowersRecord& unit = *module->Units().Find(id);
    EXPECT_EQ(unit.Name, "FBDA 1");
    EXPECT_EQ(unit.DiffuserCount, 0);
    EXPECT_EQ(unit.Efficiency, 65);
    EXPECT_EQ(unit.AvPower[0], 0.0f);
    EXPECT_EQ(module->CheckConnections(), 0);
    ASSERT_EQ(module->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable.back().field(process_field::ModelCode), BlowerModelCode);
    EXPECT_EQ(arrays.states.count, 1);
    EXPECT_EQ(arrays.outputs.count, 6);
    arrays.processCount = 0;
    ASSERT_EQ(module->PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, 450);
    EXPECT_EQ(arrays.operation.values[0], 0);
    EXPECT_EQ(arrays.operation.values[1], 65);
}

TEST_F(BlowersTest, RowsPackTheirUnitsEngineProcessReadBackInOrderAndAGoneUnitIsRefused)
{
    const UnitId id = NewUnit();
    // Cancel changes nothing.
    EXPECT_EQ(module->EditCalibUnit(id), 0);
    EXPECT_EQ(module->Units().Find(id)->CalibUnitDefault, FlagTrue);
    edits.push_back([](DiffuserForm& form) {
        DiffuserForm rows = FormWithRows();
        form.efficiency = rows.efficiency;
        form.cells = rows.cells;
        form.cells[0][3] = "";  // refused: no submergence in row 1; the form is shown again
    });
    edits.push_back([](DiffuserForm& form) {
        DiffuserForm rows = FormWithRows();
        form.efficiency = rows.efficiency;
        form.cells = rows.cells;
    });
    EXPECT_EQ(module->EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{blower_message::RowRefused}));
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[1].units.names, (std::vector<std::string>{"AS 1"}));
    BlowersRecord& unit = *module->Units().Find(id);
    ASSERT_EQ(unit.DiffuserCount, 3);
    EXPECT_EQ(unit.CalibUnitDefault, FlagFalse);
    unit.CurvePointCount = 1;
    unit.CurvePoints[0] = {50, 60, 70};

    ASSERT_EQ(module->RegisterProcesses(pass), 0);
    arrays.processCount = 0;
    arrays.processMap.push_back({4, 1, 500});
    ASSERT_EQ(module->PackOperation(pass), 0);
    const std::vector<double>& v = arrays.operation.values;
    EXPECT_EQ((std::vector<double>(v.begin(), v.begin() + 11)),
              (std::vector<double>{3, 70, 4, 1, 1, 4, 20, 0.5, 1, 0, 0.6}));
    EXPECT_EQ(v[2 + 14 * 2 + 1], 3);  // the third row's stage

    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("BlowerDiffuserModel"), 3);
    auto back = MakeBlowers(services);
    ASSERT_EQ(back->ReadUnits(Works), 0);
    ASSERT_EQ(back->ResetRunData(), 0);
    ASSERT_EQ(back->ReadRunData(Works, TheRun), 0);
    const BlowersRecord& read = *back->Units().Find(id);
    ASSERT_EQ(read.DiffuserCount, 3);
    EXPECT_EQ(read.Efficiency, 70);
    EXPECT_EQ(read.Diffusers[1].Method, 2);
    EXPECT_EQ(read.Diffusers[2].Stage, 3);
    EXPECT_EQ(read.Diffusers[2].UnitType, 500);
    EXPECT_EQ(read.CurvePointCount, 1);

    // Every table of the run goes with it.
    back->DeleteRunData(Works, TheRun);
    for (const char* table : {"BlowerDiffuserModel", "BlowerOperation", "BlowerCalibUnit", "BlowerInitial"})
        EXPECT_EQ(Rows(table), 0) << table;

    // The tank is deleted: the check names the blower and its row, the pack stops.
    flowsheet.processes.clear();
    EXPECT_EQ(module->CheckConnections(), blower_message::AerationUnitMissing);
    EXPECT_EQ(module->CheckFindingPlace(blower_message::AerationUnitMissing),
              "Blower FBDA 1: diffuser row 1 serves a unit that is not an aeration unit of the works.");
    arrays.processMap.clear();
    arrays.processCount = 0;
    EXPECT_EQ(module->PackOperation(pass), blower_message::AerationUnitMissing);
}

TEST_F(BlowersTest, TheFormListsLiveAerationUnitsWithTheirStagesAndARefusedRowIsToldByRowAndCell)
{
    FlowsheetProcess ditch;
    ditch.id = 2, ditch.typeCode = 600, ditch.index = 3, ditch.numberOfStages = 4, ditch.name = "Ditch 3";
    flowsheet.processes.append(ditch);
    FlowsheetProcess gone = ditch;
    gone.id = 3, gone.index = 4, gone.name = "Ditch 4", gone.deleted = true;
    flowsheet.processes.append(gone);
    AddProcess(4, 6200, 1, "Pump 1");
    Diagnostics diagnostics{state};
    ScriptedUserInterface ui;
    bError errors{ui, diagnostics};
    services.errors = &errors;
    module = MakeBlowers(services);
    std::vector<DiffuserForm> shown;
    int calls = 0;
    formWindows.Attach<DiffuserForm>([&](DiffuserForm& form) {
        shown.push_back(form);
        form.cancelled = ++calls > 1;  // the refused form is shown again, then cancelled
        form.efficiency = "70";
        form.cells[0] = {"Ditch 3", "4", "Khudenko", "4", "20", "0.5", "", "", "", "", "", "", ""};
        return true;
    });
    const UnitId id = NewUnit();
    EXPECT_EQ(module->EditCalibUnit(id), 0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].units.names, (std::vector<std::string>{"AS 1", "Ditch 3"}));
    EXPECT_EQ(shown[0].units.stages, (std::vector<int>{1, 4}));
    EXPECT_EQ(StageEntries(shown[0].units, "Ditch 3"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(StageEntries(shown[0].units, "Ditch 4").empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("A diffuser row lacks a value"), std::string::npos) << ui.boxes[0].text;
    EXPECT_NE(ui.boxes[0].text.find("No alpha factor specified in row 1"), std::string::npos) << ui.boxes[0].text;
    EXPECT_EQ(module->Units().Find(id)->DiffuserCount, 0);
}

TEST_F(BlowersTest, AResultsLineHoldsTheHoursAndSevenValues)
{
    std::ostringstream file;
    services.openResultsFile = [](const std::string&) { return std::int16_t{1}; };
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    services.elapsedHours = [] { return 2.5; };
    state.currentWorksId = Works;
    state.currentRunId = TheRun;
    module = MakeBlowers(services);
    const UnitId id = NewUnit();
    BlowersRecord& unit = *module->Units().Find(id);
    unit.AvPower = {1, 2};
    unit.Results = {10, 11, 9, 5, 6, 4};
    module->OpenResultsFiles();
    ASSERT_EQ(module->WriteResultsLine(EndSlot), 0);
    EXPECT_EQ(file.str(), "2.5, 2, 10, 11, 9, 5, 6, 4\r\n");
}

}  // namespace
}  // namespace velda::frontend::testing
