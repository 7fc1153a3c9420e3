// The surface aerator: the correlation's coefficients, the form's rows and
// refusals, Cancel changing nothing, the 102-value slice by kind and ID, the
// results line, and its tables (every one deleted with the run) in a works made
// from the shipped template.

#include "frontend/units/energy/energy_fixture.h"

#include "units/energy/surface_aerator.h"

#include <sstream>

namespace velda::frontend::testing {
namespace {

std::optional<AeratorRow> Tank(const std::string& name)
{
    if (name != "AS 1")
        return std::nullopt;
    return AeratorRow{500, 1, 1, 0};
}

TEST(SurfaceAeratorRules, RowsWithoutAUnitAreDroppedAnEmptyAlphaIsZeroAndTextIsRefused)
{
    AeratorForm form;
    form.correlation = "Rao: Circular tank";
    form.efficiency = "65";
    form.cells[0] = {"AS 1", "1", "0.8"};
    form.cells[1] = {"", "2", "0.7"};
    form.cells[2] = {"AS 1", "2", ""};
    AeratorFormOutcome outcome = AcceptAeratorForm(form, Tank);
    ASSERT_TRUE(outcome.refusal.empty()) << outcome.refusal;
    EXPECT_EQ(outcome.method, 3);
    ASSERT_EQ(outcome.rows.size(), 2u);
    EXPECT_EQ(outcome.rows[1].Stage, 2);
    EXPECT_EQ(outcome.rows[1].Alpha, 0);

    for (const auto& [row, column, text] :
         {std::tuple<std::size_t, std::size_t, const char*>{2, 2, "high"}, {2, 1, "two"}, {0, 0, "AS 9"}}) {
        AeratorForm bad = form;
        bad.cells[row][column] = text;
        EXPECT_FALSE(AcceptAeratorForm(bad, Tank).refusal.empty()) << text;
    }
    AeratorForm noEfficiency = form;
    noEfficiency.efficiency = "";
    EXPECT_FALSE(AcceptAeratorForm(noEfficiency, Tank).refusal.empty());
}

class SurfaceAeratorTest : public EnergyFixture {
protected:
    SurfaceAeratorTest() : pass(arrays) {}
    void SetUp() override
    {
        EnergyFixture::SetUp();
        AddProcess(1, 500, 1, "AS 1");
        module = MakeSurfaceAerator(services);
        formWindows.Attach<AeratorForm>([this](AeratorForm& form) {
            forms.push_back(form);
            form.cancelled = edits.empty();
            if (!edits.empty()) {
                edits.front()(form);
                edits.pop_front();
            }
            return true;
        });
    }

    EngineArrays arrays;
    EnginePass pass;
    std::unique_ptr<SurfaceAerator> module;
    std::vector<AeratorForm> forms;
    std::deque<std::function<void(AeratorForm&)>> edits;
};

TEST_F(SurfaceAeratorTest, TheCircularTankKeepsItsCoefficientsThroughTheRunsTablesAndCancelChangesNothing)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Surface aerator 1");
    SurfaceAeratorRecord& unit = *module->Units().Find(id);
    EXPECT_EQ((std::array<double, 2>{unit.Coefficient1, unit.Coefficient2}), (std::array<double, 2>{3.65, 1.17}));
    EXPECT_EQ(unit.Efficiency, 65);
    EXPECT_EQ(module->EditCalibUnit(id), 0);  // Cancel
    EXPECT_EQ(unit.CalibUnitDefault, FlagTrue);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].correlation, "Standard");
    EXPECT_EQ(forms[0].efficiency, "65");

    edits.push_back([](AeratorForm& form) {
        form.correlation = "Rao: Circular tank";
        form.cells[0] = {"AS 1", "2", "0.8"};
    });
    EXPECT_EQ(module->EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(unit.Method, 3);
    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    auto back = MakeSurfaceAerator(services);
    ASSERT_EQ(back->ReadUnits(Works), 0);
    ASSERT_EQ(back->ResetRunData(), 0);
    ASSERT_EQ(back->ReadRunData(Works, TheRun), 0);
    ASSERT_EQ(back->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable.back().field(process_field::ModelCode), SurfaceAeratorModelCode);
    EXPECT_EQ(arrays.outputs.count, 3);
    arrays.processCount = 0;
    arrays.processMap.push_back({5, 1, 500});
    ASSERT_EQ(back->PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, 102);
    EXPECT_EQ((std::vector<double>(arrays.operation.values.begin(), arrays.operation.values.begin() + 9)),
              (std::vector<double>{3, 1, 7.384, 0.189, 0.33, 65, 5, 2, 0.8}));

    // Back to "Standard": 3.65 and 1.17, the third coefficient as it was.
    SetCorrelation(unit, 1);
    EXPECT_EQ((std::array<double, 3>{unit.Coefficient1, unit.Coefficient2, unit.Coefficient3}),
              (std::array<double, 3>{3.65, 1.17, 0.33}));

    back->DeleteRunData(Works, TheRun);
    for (const char* table : {"SurfaceAeratorUnits", "SurfaceAeratorCalibUnit", "SurfaceAeratorInitial"})
        EXPECT_EQ(Rows(table), 0) << table;

    flowsheet.processes.clear();
    EXPECT_EQ(module->CheckConnections(), surface_aerator_message::AerationUnitMissing);
    EXPECT_EQ(
        module->CheckFindingPlace(surface_aerator_message::AerationUnitMissing),
        "Surface aerator Surface aerator 1: aerator row 1 serves a unit that is not an aeration unit of the works.");
}

TEST_F(SurfaceAeratorTest, AFollowerPacksItsMastersRowsAndAWarmStartTakesTheEndPowerOrNone)
{
    services.masterOf = [](ProcessTypeCode, UnitId unit) { return unit == 2 ? UnitId{1} : UnitId{0}; };
    module = MakeSurfaceAerator(services);
    formWindows.Attach<AeratorForm>([](AeratorForm& form) {
        form.cancelled = false;
        form.correlation = "Rao: Square tank";
        form.cells[0] = {"AS 1", "3", "0.7"};
        return true;
    });
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    // The follower's form edits the master, and the follower takes the rows.
    EXPECT_EQ(module->EditCalibUnit(2), FlagTrue);
    EXPECT_EQ(module->Units().Find(1)->NumberOfUnits, 1);
    EXPECT_EQ(module->Units().Find(2)->Aerators[0].Stage, 3);
    module->Units().Find(1)->NumberOfUnits = 0;  // the follower still runs with what the master holds now
    module->Units().Find(1)->Method = 2;
    ASSERT_EQ(module->RegisterProcesses(pass), 0);
    arrays.processCount = 0;
    ASSERT_EQ(module->PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, 2 * 102);
    EXPECT_EQ(arrays.operation.values[102], 2);
    EXPECT_EQ(arrays.operation.values[102 + 1], 0);

    module->Units().Find(1)->AvPower = {1.5f, 8.5f};
    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    auto warm = MakeSurfaceAerator(services);
    ASSERT_EQ(warm->ReadUnits(Works), 0);
    ASSERT_EQ(warm->ResetRunData(), 0);
    warm->Units().Find(2)->AvPower[0] = 4;
    {
        SQLite::Transaction transaction(*db);
        SQLite::Statement gone(*db, "DELETE FROM SurfaceAeratorInitial WHERE ID = 2");
        gone.exec();
        transaction.commit();
    }
    ASSERT_EQ(warm->ReadEndState(Works, TheRun), 0);
    EXPECT_EQ(warm->Units().Find(1)->AvPower[0], 8.5f);
    EXPECT_EQ(warm->Units().Find(2)->AvPower[0], 0.0f);
    warm->DeleteWorksData(Works);
}

TEST_F(SurfaceAeratorTest, ARefusedFormIsShownAgainAndAResultsLineHoldsFiveFields)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    edits.push_back([](AeratorForm& form) { form.cells[0] = {"AS 1", "1", "x"}; });
    edits.push_back([](AeratorForm& form) { form.cells[0] = {"AS 1", "1", "0.9"}; });
    EXPECT_EQ(module->EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{surface_aerator_message::RowRefused}));
    EXPECT_EQ(module->Units().Find(id)->Aerators[0].Alpha, 0.9);

    std::ostringstream file;
    services.openResultsFile = [](const std::string&) { return std::int16_t{1}; };
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    services.elapsedHours = [] { return 1.0; };
    state.currentWorksId = Works;
    state.currentRunId = TheRun;
    auto reporting = MakeSurfaceAerator(services);
    ASSERT_TRUE(reporting->NewUnit(Works, id, name, 0));
    reporting->Units().Find(id)->AvPower = {3, 4};
    reporting->Units().Find(id)->Results = {5, 6, 2};
    reporting->OpenResultsFiles();
    ASSERT_EQ(reporting->WriteResultsLine(EndSlot), 0);
    EXPECT_EQ(file.str(), "1, 4, 5, 6, 2\r\n");
}

}  // namespace
}  // namespace velda::frontend::testing
