// The fuzzy-logic controllers in a works made from the shipped template and
// dialog database: what is made, pasted and saved reads back row for row, rule
// rows read into a unit set its rule count, deleting a run or a works takes its
// rows, the pre-run check refuses an input whose target is gone, and the engine
// passes reserve, pack and read back the controller's values.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/control/fuzzy_editor.h"
#include "units/control/fuzzy_logic_unit.h"
#include "works/flowsheet_lists.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace velda::frontend::testing {
namespace {

// Runs a FuzzyLogic module against a SQLite works database in a temporary folder, with lambdas in
// place of the dialogs, messages, editor and results file. The tests make units with New, fill
// them with Define or with raw rows, and follow them through saving and reading back, the editor,
// the connection check or the engine passes. The lambdas record what the module asks for and are
// steered through fixture fields such as accept and hours. Order matters: definitions are read
// before run data, and in the engine passes registering comes first, then packing, then unpacking.
constexpr WorksId Works = 4;
// The raw INSERT statements further down spell the works and the run out as 4 and 3, so a change
// to either constant needs the same change there.
constexpr RunId TheRun = 3;

// The service lambdas capture this and read the fields when they are called, so a test can rename
// a link, set hours or switch accept after the module has been made.
class FuzzyLogicUnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        // Replaces the struct as a whole, so the callbacks below are assigned after it; set
        // earlier, they would depend on what this call keeps.
        services = testing::StandInServices(services);
        services.flowsheet = [this]() -> const Flowsheet& { return flowsheet; };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Notes the title and the values it is shown and answers 0 without changing any of them,
        // so a test can look at the dialog's contents afterwards.
        services.showDialog = [this](const std::string& title, const DialogItems&, DialogValues& values, std::int16_t,
                                     std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            shown = values;
            return 0;
        };
        services.showMessage = [this](MessageNumber n) {
            messages.push_back(n);
            return 1;
        };
        services.elapsedHours = [this] { return hours; };
        services.resultsFile = [this](std::int16_t) -> std::ostream* { return &results; };
        services.resultsFilePath = [this](const std::string& name) { return folder.path() / name; };
        services.showResults = [this](const UnitResultsView& view) {
            viewed = view;
            return MessageNumber{0};
        };
        // Plays the user: notes the rule columns, types 2 as the interval, then leaves by OK or
        // Cancel as accept says. The typed 2 tells the two endings apart, since only OK may carry
        // it into the unit.
        services.fuzzyEditor = [this](FuzzyEditor& editor) {
            editorTitles = editor.RuleInputTitles();
            editor.samplingInterval = "2";
            editor.Close(!accept);
            return accept;
        };
        // Made only now because it is built from services, which has to be complete by then.
        module = std::make_unique<FuzzyLogic>(services);

        FlowstreamLink link;
        link.id = 7;
        link.name = "Final effluent";
        flowsheet.links.append(link);
        FlowsheetProcess tank;
        // ID 12 is the one Define's records point to. The index 1 and typeCode 500 below agree
        // with the process map entry that the engine passes test sets up for this lane.
        tank.id = 12;
        tank.index = 1;
        tank.typeCode = 500;
        tank.name = "Aeration lane";
        flowsheet.processes.append(tank);
    }

    // Counts a table's rows for the works over all its runs. The table name is joined into the SQL
    // because a bound parameter can stand for a value but not for a table.
    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // A source of 0 makes a new unit; the ID of an existing one pastes a copy of it. EXPECT is
    // used because gtest's fatal ASSERT macros return without a value, which a function returning
    // an ID does not allow.
    UnitId New(UnitId source = 0, std::string* name = nullptr)
    {
        UnitId id = 0;
        std::string made;
        EXPECT_TRUE(module->NewUnit(Works, id, made, source));
        if (name != nullptr)
            *name = made;
        return id;
    }

    // Two inputs (the effluent's ammonia, the lane's oxygen in stage 2), one
    // output (the lane's air), two rules.
    static void Define(FuzzyLogicRecord& u)
    {
        u.Inputs[0] = {"Final effluent", "Ammonia (mg/l)", fuzzy_kind::Stream, 7, 1, 4, 10, 0, {}, {}};
        u.Inputs[0].UpperDomainBound = {1, 2, 4, 6, 0};
        u.Inputs[0].LowerDomainBound = {0, 0.5f, 1.5f, 3.5f, 5};
        u.Inputs[1] = {"Aeration lane", "DO", fuzzy_kind::Process, 12, 2, 3, 4, 0.5f, {}, {}};
        u.Outputs[0] = {"Aeration lane", "Air", fuzzy_kind::Process, 12, 2, 1, 5000, 100, {-50, -10, 0, 10, 50}};
        u.NumberOfOutputs = 1;
        u.Rules[0].InputValue[0] = 5;
        // 6 means the input is ignored. That is still a stored choice and takes a row in
        // FuzzyRules, which an input left at 0 does not.
        u.Rules[0].InputValue[1] = 6;
        // The braces hold the input sets, OutputIndex and OutValue. The right side is built in
        // full before it is assigned, so the sets given just above are carried over.
        u.Rules[0] = {u.Rules[0].InputValue, 1, 5};
        u.Rules[1].InputValue[0] = 1;
        u.Rules[1].OutputIndex = 1;
        u.Rules[1].OutValue = 1;
        u.NumberOfRules = 2;
        // None of these three is what a new unit starts with, so reading them back shows that they
        // were really stored.
        u.SamplingInterval = 0.5f;
        u.DomainMethod = 2;
        u.OutputRule = 1;
    }

    // Definitions and run data go into one transaction: if either write throws, the transaction is
    // rolled back as it leaves scope and no half-saved works stays behind.
    void Save()
    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }

    // Members are destroyed in reverse order, so the database is closed before its folder goes,
    // and the module goes before the services, dialogs and database it works with.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    Flowsheet flowsheet;
    double hours = 0;
    std::ostringstream results;
    UnitServices services;
    std::unique_ptr<FuzzyLogic> module;
    std::vector<std::string> titles;
    DialogValues shown;
    std::vector<MessageNumber> messages;
    UnitResultsView viewed;
    bool accept = false;
    std::vector<std::string> editorTitles;
};

TEST_F(FuzzyLogicUnitTest, MadePastedSavedReopenedAndDeletedRowForRow)
{
    state.editNewProcess = false;
    std::string name;
    const UnitId first = New(0, &name);
    EXPECT_EQ(name, "Fuzzy Logic 1");
    EXPECT_TRUE(titles.empty()) << "no dialog with the edit option off";
    {
        const FuzzyLogicRecord& u = module->Units().At(1);
        EXPECT_EQ(u.Model, 1);
        EXPECT_EQ(module->ModelName(1), "Standard");
        EXPECT_FLOAT_EQ(u.SamplingInterval, 0.25f);
        EXPECT_EQ(u.DomainMethod, 1);
        EXPECT_EQ(u.OutputRule, 2);
        EXPECT_EQ(u.Report, 1);
    }
    Define(module->Units().At(1));
    const UnitId copy = New(first, &name);
    EXPECT_EQ(name, "FuzzyLogic 2") << "a paste is named without the blank inside";
    {
        const FuzzyLogicRecord& c = module->Units().At(2);
        EXPECT_EQ(c.Inputs[1].Name, "Aeration lane");
        EXPECT_FLOAT_EQ(c.Outputs[0].Change[4], 50);
        EXPECT_EQ(c.NumberOfRules, 2);
        EXPECT_FLOAT_EQ(c.SamplingInterval, 0.5f);
    }
    const UnitId gone = New();
    module->MarkDeleted(gone, FlagTrue);
    Save();
    EXPECT_EQ(Rows("FuzzyLogic"), 2) << "the deleted unit is not stored";
    EXPECT_EQ(Rows("FuzzyLogicCalibUnit"), 2);
    // Each of the two stored units has two inputs and one output, hence 4 and 2 rows. The rules
    // take one row for each input they test: 2 x (2 + 1) = 6.
    EXPECT_EQ(Rows("FuzzyInputs"), 4);
    EXPECT_EQ(Rows("FuzzyOutputs"), 2);
    EXPECT_EQ(Rows("FuzzyRules"), 6) << "rule 1 tests two inputs, rule 2 one";
    EXPECT_EQ(Rows("ProcessReport"), 2);

    // Reopened: the definitions, then the run over the reset settings.
    module->ClearUnits();
    ASSERT_EQ(module->ReadUnits(Works), 0);
    ASSERT_EQ(module->UnitCount(), 2);
    // The run's rows are laid over the settings the units already have, and a unit without a
    // settings row keeps its own, so the settings are reset before the run is read.
    ASSERT_EQ(module->ResetRunData(), 0);
    ASSERT_EQ(module->ReadRunData(Works, TheRun), 0);
    // Looked up by its ID, so the checks do not depend on the order in which the units were read.
    const FuzzyLogicRecord& u = module->Units().At(module->Units().UnitIndex(copy));
    EXPECT_EQ(u.Name, "FuzzyLogic 2");
    EXPECT_FLOAT_EQ(u.SamplingInterval, 0.5f);
    EXPECT_EQ(u.DomainMethod, 2);
    EXPECT_EQ(u.OutputRule, 1);
    EXPECT_EQ(u.Inputs[0].Name, "Final effluent");
    EXPECT_EQ(u.Inputs[0].DetName, "Ammonia (mg/l)");
    EXPECT_EQ(u.Inputs[0].Type, fuzzy_kind::Stream);
    EXPECT_EQ(u.Inputs[0].UnitID, 7);
    EXPECT_EQ(u.Inputs[0].DetCode, 4);
    EXPECT_FLOAT_EQ(u.Inputs[0].MaxVal, 10);
    EXPECT_FLOAT_EQ(u.Inputs[0].UpperDomainBound[3], 6);
    EXPECT_FLOAT_EQ(u.Inputs[0].LowerDomainBound[4], 5);
    EXPECT_EQ(u.Inputs[1].Stage, 2);
    EXPECT_FLOAT_EQ(u.Inputs[1].MinVal, 0.5f);
    EXPECT_EQ(u.Inputs[2].Type, fuzzy_kind::None);
    EXPECT_EQ(u.Outputs[0].DetName, "Air");
    EXPECT_FLOAT_EQ(u.Outputs[0].Change[0], -50);
    EXPECT_EQ(u.NumberOfOutputs, 1);
    EXPECT_EQ(u.NumberOfRules, 2);
    EXPECT_EQ(u.Rules[0].InputValue[0], 5);
    EXPECT_EQ(u.Rules[0].InputValue[1], 6);
    EXPECT_EQ(u.Rules[0].OutValue, 5);
    // An input the rule does not test comes back as 0, not as the 6 that stands for ignored.
    EXPECT_EQ(u.Rules[1].InputValue[1], 0);
    EXPECT_EQ(u.Rules[1].OutputIndex, 1);

    // The Edit dialog shows the name and the model's caption.
    module->EditStaticData(copy, name);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(titles.back(), "Edit Fuzzy Logic");
    EXPECT_EQ(shown[0].text(), "FuzzyLogic 2");
    EXPECT_EQ(shown[1].text(), "Standard");

    {
        SQLite::Transaction transaction(*db);
        module->DeleteRunData(Works, TheRun);
        transaction.commit();
    }
    for (const char* table : {"FuzzyLogicCalibUnit", "FuzzyInputs", "FuzzyOutputs", "FuzzyRules", "ProcessReport"})
        EXPECT_EQ(Rows(table), 0) << table;
    EXPECT_EQ(Rows("FuzzyLogic"), 2) << "a run's deletion keeps the definitions";
    // The run's rows have just been deleted, so they are written again to give DeleteWorksData
    // something to remove from the run tables as well.
    Save();
    {
        SQLite::Transaction transaction(*db);
        module->DeleteWorksData(Works);
        transaction.commit();
    }
    for (const char* table :
         {"FuzzyLogic", "FuzzyLogicCalibUnit", "FuzzyInputs", "FuzzyOutputs", "FuzzyRules", "ProcessReport"})
        EXPECT_EQ(Rows(table), 0) << table;
}

TEST_F(FuzzyLogicUnitTest, RowsForRulesOneTwoAndFiveGiveFiveRulesWithThreeAndFourEmpty)
{
    state.editNewProcess = false;
    // The units get the IDs 1 and 2: the rule, input and output rows below belong to unit 1, the
    // one settings row to unit 2.
    New();
    New();
    const auto add = [this](const std::string& sql) { db->exec(sql); };
    // After works, run and unit come the rule number, input slot 1, set 2, output 1 and the
    // change. The change equals the rule number, so rule 5 must come back with OutValue 5.
    for (int rule : {1, 2, 5})
        add("INSERT INTO FuzzyRules VALUES (4, 3, 1, " + std::to_string(rule) + ", 1, 2, 1, " + std::to_string(rule) +
            ")");
    add("INSERT INTO FuzzyRules VALUES (4, 3, 1, 101, 1, 2, 1, 1)");  // outside
                                                                      // the rules:
                                                                      // ignored
    add("INSERT INTO FuzzyInputs (WorksID, RunID, ID, \"Index\", Type, Name) "
        "VALUES (4, 3, 1, 21, 1, 'x')");
    add("INSERT INTO FuzzyOutputs (WorksID, RunID, ID, \"Index\", Type, Name) "
        "VALUES (4, 3, 1, 2, 2, 'Aeration lane')");
    add("INSERT INTO FuzzyLogicCalibUnit VALUES (4, 3, 2, 1.5, 2, 1)");
    // Set by hand to show what reading leaves alone and what it works out again: the interval
    // stays 0.75, while the output count of 4 becomes 1.
    module->Units().At(1).SamplingInterval = 0.75f;
    module->Units().At(1).NumberOfOutputs = 4;
    ASSERT_EQ(module->ReadRunData(Works, TheRun), 0);
    const FuzzyLogicRecord& u = module->Units().At(1);
    // The count is the highest rule number read, not the number of rows: three rows give 5, with
    // rules 3 and 4 inside the count as empty ones.
    EXPECT_EQ(u.NumberOfRules, 5);
    for (int r : {2, 3})
        EXPECT_EQ(u.Rules[static_cast<std::size_t>(r)].OutputIndex, 0) << "rule " << r + 1 << " stays empty";
    EXPECT_EQ(u.Rules[4].OutValue, 5);
    EXPECT_EQ(u.Rules[4].InputValue[0], 2);
    EXPECT_EQ(u.Inputs[0].Type, fuzzy_kind::None) << "slot 21 is no slot";
    EXPECT_EQ(u.Outputs[1].Name, "Aeration lane");
    // Outputs are not counted like rules: a single row in slot 2 gives 1, not 2.
    EXPECT_EQ(u.NumberOfOutputs, 1) << "outputs are counted from the rows read";
    EXPECT_FLOAT_EQ(u.SamplingInterval, 0.75f) << "no settings row: the settings stay";
    EXPECT_FLOAT_EQ(module->Units().At(2).SamplingInterval, 1.5f);
    EXPECT_EQ(module->Units().At(2).DomainMethod, 2);
}

TEST_F(FuzzyLogicUnitTest, TheEditorOpensOnTheUnitAndOnlyOkStoresIt)
{
    state.editNewProcess = false;
    New();
    Define(module->Units().At(1));
    EXPECT_TRUE(module->Offers(UnitRole::EditOperation));
    // accept is still false, so the editor ends in Cancel and the result is 0, although an
    // interval of 2 was typed into it.
    EXPECT_EQ(module->EditOperation(1), 0);
    EXPECT_EQ(editorTitles, std::vector<std::string>({"Input #1", "Input #2"}));
    EXPECT_FLOAT_EQ(module->Units().At(1).SamplingInterval, 0.5f) << "Cancel keeps the unit";
    accept = true;
    EXPECT_NE(module->EditOperation(1), 0);
    EXPECT_FLOAT_EQ(module->Units().At(1).SamplingInterval, 2);
    EXPECT_EQ(module->Units().At(1).Rules[0].InputValue[0], 5) << "the rules come back as they were";
    EXPECT_EQ(module->EditOperation(9), 0) << "no unit of that ID";
}

TEST_F(FuzzyLogicUnitTest, TheCheckRefusesAnInputOrOutputWithoutDeterminandOrTarget)
{
    state.editNewProcess = false;
    New();
    Define(module->Units().At(1));
    EXPECT_EQ(module->CheckConnections(), 0);
    // The stream was renamed: the input no longer names a stream.
    flowsheet.links[1].name = "Effluent";
    // The record still holds UnitID 7, so looking at the ID alone would find nothing amiss. The
    // target is sought by name in the flowsheet as it stands now.
    EXPECT_EQ(module->CheckConnections(), 12196);
    EXPECT_EQ(module->ControllerChecks(), 12196) << "the controller check before Go stops the run";
    flowsheet.links[1].name = "final EFFLUENT";
    EXPECT_EQ(module->CheckConnections(), 0) << "names match in any case";
    // The output's target is still found here; a missing determinand alone brings the same message
    // number.
    module->Units().At(1).Outputs[0].DetCode = 0;
    EXPECT_EQ(module->CheckConnections(), 12196);
    // The missing determinand is left in place, so the 0 that follows can come only from the unit
    // being marked deleted.
    module->MarkDeleted(1, FlagTrue);
    EXPECT_EQ(module->CheckConnections(), 0) << "a deleted unit is not checked";
}

TEST_F(FuzzyLogicUnitTest, ThePassesReserveTheWholeBlockAndWriteTheChosenSetsAsLabels)
{
    state.editNewProcess = false;
    New();
    New();
    Define(module->Units().At(1));
    Define(module->Units().At(2));
    module->Units().At(2).Inputs[0].UnitID = 8;  // a link with no stream in the run
    EngineArrays arrays;
    // In the engine, process 3 stands for unit 1 of type 500, which is the lane. Packing has to
    // turn the flowsheet's process ID 12 into this 3.
    ProcessMapEntry lane;
    lane.process = 3;
    lane.unitId = 1;
    lane.typeCode = 500;
    arrays.processMap.push_back(lane);
    {
        EnginePass pass(arrays);
        ASSERT_EQ(module->RegisterProcesses(pass), 0);
    }
    ASSERT_EQ(arrays.processCount, 2);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 6501);
    // Positions in the process table count from 1, so the second controller's outputs begin one
    // past the FuzzyEngineOutputs values of the first.
    EXPECT_EQ(arrays.processTable[1].field(process_field::Outputs), 1 + FuzzyEngineOutputs);
    ASSERT_EQ(arrays.outputs.values.size(), 2u * FuzzyEngineOutputs);
    EXPECT_DOUBLE_EQ(arrays.outputs.values[0], 0);

    // Packing goes through the same controllers again, so the counters return to 0 while the
    // tables filled by registering stay.
    arrays.processCount = 0;
    arrays.operation.count = 0;
    EnginePass pass(arrays);
    // Only link 7 has a stream, number 5. For another link the status is set and 0 returned, which
    // is what the second controller's link 8 runs into.
    pass.streamOfLink = [](LinkId link, MessageNumber& status) -> std::int32_t {
        if (link == 7)
            return 5;
        status = 1;
        return 0;
    };
    ASSERT_EQ(module->PackOperation(pass), 0);
    const std::int32_t second = arrays.processTable[1].field(process_field::Operation);
    EXPECT_EQ(arrays.processTable[0].field(process_field::Operation), 1);
    EXPECT_EQ(second, 1 + FuzzyOperationValues) << "each controller's block is reserved in full";
    const std::vector<double>& u = arrays.operation.values;
    EXPECT_DOUBLE_EQ(u[2], 1) << "value 9: the stream of the first input";
    // Six header values come first and an input's target is its third value, hence 6 + 2. An input
    // takes 16 values, so the next target is at 6 + 16 + 2.
    EXPECT_DOUBLE_EQ(u[6 + 2], 5);
    EXPECT_DOUBLE_EQ(u[6 + 16 + 2], 3) << "the lane's engine process";
    // The Operation field is a position counted from 1, so 1 is taken off to index the vector.
    EXPECT_DOUBLE_EQ(u[static_cast<std::size_t>(second - 1) + 6 + 2], 0) << "a stream not found packs 0";
    EXPECT_EQ(messages, std::vector<MessageNumber>({12201})) << "told of through the catalogue, once";

    // The engine chose no set for the first controller's output and N for the
    // second's.
    arrays.outputs.values[static_cast<std::size_t>(1)] = 0.2;
    // A controller's outputs open with the engine's clock, so its first set lies one further on:
    // index 1 for the first controller, FuzzyEngineOutputs + 1 for the second. The 0.2 above
    // rounds to 0 and reads as NF.
    arrays.outputs.values[static_cast<std::size_t>(FuzzyEngineOutputs + 1)] = 3;
    // Unpacking counts through the outputs from the start, so the counter left by registering is
    // put back to 0.
    arrays.outputs.count = 0;
    {
        EnginePass unpack(arrays);
        ASSERT_EQ(module->UnpackResults(unpack), 0);
    }
    // The file numbers differ, but the fixture's resultsFile returns one stream for both, so the
    // two lines follow each other in unit order.
    module->Units().At(1).ResultsFileNumber = 1;
    module->Units().At(2).ResultsFileNumber = 2;
    hours = 2.5;
    ASSERT_EQ(module->WriteResultsLine(0), 0);
    EXPECT_EQ(results.str(), "2.5, NF\r\n2.5, N\r\n");

    ASSERT_EQ(module->ShowResults(1), 0);
    // The view has a column for each output in use, here one, although the unit has two inputs.
    EXPECT_EQ(viewed.columnNames, std::vector<std::string>({"Output #1"}));
    EXPECT_EQ(viewed.formats, std::vector<std::string>({"$"}));
    EXPECT_EQ(viewed.typeCode, FuzzyLogicType);
    EXPECT_TRUE(viewed.noStageColumn) << "its lines are the hours and the labels";
}

}  // namespace
}  // namespace velda::frontend::testing
