// The fuzzy-logic editor's model: which rows are stored and where, the rule
// columns that follow the stored inputs, a click that copies the row above, the
// lists a choice brings, and a controller loaded and stored unchanged.

#include "units/control/fuzzy_editor.h"
#include "works/flowsheet_lists.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

// Plays the user on a FuzzyEditor: each test builds one over the fixture's flowsheet, edits its
// grids by row and column or loads a record into them, and reads the result from Rows or from a
// record given to Store. Choose takes a list position counted from 0, while the stored codes count
// from 1, so choice 3 is stored as DetCode 4. These column numbers hold for the Inputs grid; the
// Outputs grid has no type column. Store merges into the record it is given, so what that record
// held before matters to the checks.
constexpr int TypeColumn = 0, NameColumn = 1, StageColumn = 2, DetColumn = 3, MinColumn = 4;

class FuzzyEditorTest : public ::testing::Test {
protected:
    // Each list gets one item to offer and one to leave out: the gas link is expected missing from
    // Streams, and the process with typeCode 0 from EligibleUnits. The lane's three stages are
    // what the stage list is checked against.
    void SetUp() override
    {
        FlowstreamLink effluent;
        effluent.id = 7;
        effluent.name = "Final effluent";
        flowsheet.links.append(effluent);
        FlowstreamLink gas;
        gas.id = 8;
        gas.name = "Off-gas";
        gas.streamType = stream_kind::Gas;
        flowsheet.links.append(gas);
        FlowsheetProcess lane;
        lane.id = 12;
        lane.typeCode = 500;
        lane.model = 1;
        lane.numberOfStages = 3;
        lane.name = "Aeration lane";
        flowsheet.processes.append(lane);
        FlowsheetProcess inlet;
        inlet.id = 13;
        inlet.typeCode = 0;
        inlet.name = "Crude sewage";
        flowsheet.processes.append(inlet);
    }

    // An input on the lane's stage 2, an output on its air, and one rule.
    static FuzzyLogicRecord Controller()
    {
        FuzzyLogicRecord u;
        // The maximum stands before the minimum in these braces: 4 and 0.5 here, 300 and 10 in the
        // output below. They follow UnitID 12, Stage 2 and the determinand's code.
        u.Inputs[0] = {"Aeration lane", "", fuzzy_kind::Process, 12, 2, 1, 4, 0.5f, {}, {}};
        u.Inputs[0].UpperDomainBound = {1, 1.5f, 2, 3, 0};
        u.Inputs[0].LowerDomainBound = {0, 0.75f, 1.25f, 2.5f, 3.5f};
        u.Outputs[0] = {"Aeration lane", "KLa", fuzzy_kind::Process, 12, 2, 2, 300, 10, {-20, -5, 0, 5, 20}};
        u.NumberOfOutputs = 1;
        // Set 2 is S and OutValue 4 is SI. OutputIndex counts from 1, so 1 means Outputs[0].
        u.Rules[0].InputValue[0] = 2;
        u.Rules[0].OutputIndex = 1;
        u.Rules[0].OutValue = 4;
        u.NumberOfRules = 1;
        // The three settings differ from a new unit's 0.25, 1 and 2, so one that Load passed over
        // would show.
        u.SamplingInterval = 0.5f;
        u.DomainMethod = 2;
        u.OutputRule = 1;
        return u;
    }

    Flowsheet flowsheet;
};

TEST_F(FuzzyEditorTest, TheListsFollowTheChoicesAndAStreamNameChangesNothingElse)
{
    // The second argument marks a finished run; false lets the edits through.
    FuzzyEditor editor(flowsheet, false);
    EXPECT_EQ(editor.EligibleUnits(), std::vector<std::string>({"Aeration lane"})) << "no influent";
    EXPECT_EQ(editor.Streams(), std::vector<std::string>({"Final effluent"})) << "no gas stream";
    // Position 1 in the type list is a process and 0 a stream. Choosing the type also puts the
    // first eligible name in the row and brings its stage and determinand lists.
    editor.Choose(FuzzyGrid::Inputs, 0, TypeColumn, 1);
    // Each row reference is read before the next edit, so no check relies on a reference staying
    // valid across Choose.
    const FuzzyGridRow& process = editor.Rows(FuzzyGrid::Inputs)[0];
    EXPECT_EQ(process[NameColumn].text, "Aeration lane");
    EXPECT_EQ(process[StageColumn].list, std::vector<std::string>({"1", "2", "3"}));
    ASSERT_FALSE(process[DetColumn].list.empty());
    EXPECT_EQ(process[DetColumn].Choice(), 0);
    editor.Choose(FuzzyGrid::Inputs, 1, TypeColumn, 0);
    const FuzzyGridRow& stream = editor.Rows(FuzzyGrid::Inputs)[1];
    EXPECT_EQ(stream[NameColumn].text, "Final effluent");
    EXPECT_EQ(stream[StageColumn].list, std::vector<std::string>({"1"}));
    EXPECT_EQ(stream[DetColumn].list, FuzzyStreamDeterminands());
    // The type last chosen in another row was "Process": a stream row's name
    // still changes nothing else.
    editor.Choose(FuzzyGrid::Inputs, 2, TypeColumn, 1);
    editor.Choose(FuzzyGrid::Inputs, 1, DetColumn, 3);
    // Choosing the same name again must leave the ammonia picked just above and the single stage
    // as they are.
    editor.Choose(FuzzyGrid::Inputs, 1, NameColumn, 0);
    EXPECT_EQ(editor.Rows(FuzzyGrid::Inputs)[1][DetColumn].text, "Ammonia (mg/l)");
    EXPECT_EQ(editor.Rows(FuzzyGrid::Inputs)[1][StageColumn].list, std::vector<std::string>({"1"}));
    editor.Choose(FuzzyGrid::Outputs, 0, 0, 0);
    const FuzzyGridRow& output = editor.Rows(FuzzyGrid::Outputs)[0];
    // Guards the index below. KLa at position 1 agrees with the code 2 it has in Controller.
    ASSERT_GE(output[2].list.size(), 2u);
    EXPECT_EQ(output[2].list[1], "KLa");
}

// Two rows are filled but only the second has a type, so it lands in Inputs[0]: a row's position
// in the grid is not its slot in the record.
TEST_F(FuzzyEditorTest, ARowWithoutATypeIsNotStoredAndALaterRowMovesUp)
{
    FuzzyEditor editor(flowsheet, false);
    editor.SetText(FuzzyGrid::Inputs, 0, MinColumn, "3");  // numbers but no type
    editor.Choose(FuzzyGrid::Inputs, 1, TypeColumn, 0);
    editor.Choose(FuzzyGrid::Inputs, 1, DetColumn, 3);
    editor.SetText(FuzzyGrid::Inputs, 1, MinColumn, "0.5");
    editor.SetText(FuzzyGrid::Inputs, 1, MinColumn + 1, "not a number");
    FuzzyLogicRecord u;
    // A leftover in a slot that the single typed row does not reach. Store must blank its type,
    // name and unit, yet leave its MaxVal of 9.
    u.Inputs[1] = {"Old", "Old", fuzzy_kind::Process, 3, 2, 2, 9, 1, {}, {}};
    editor.Store(u);
    EXPECT_EQ(u.Inputs[0].Type, fuzzy_kind::Stream);
    EXPECT_EQ(u.Inputs[0].Name, "Final effluent");
    // No edit above gave an ID; it comes from the flowsheet, looked up by the row's name.
    EXPECT_EQ(u.Inputs[0].UnitID, 7);
    EXPECT_EQ(u.Inputs[0].Stage, 1);
    EXPECT_EQ(u.Inputs[0].DetCode, 4);
    EXPECT_EQ(u.Inputs[0].DetName, "Ammonia (mg/l)");
    EXPECT_FLOAT_EQ(u.Inputs[0].MinVal, 0.5f);
    EXPECT_FLOAT_EQ(u.Inputs[0].MaxVal, 0) << "a cell that holds no number stores 0";
    EXPECT_EQ(u.Inputs[1].Type, fuzzy_kind::None);
    EXPECT_EQ(u.Inputs[1].Name, "");
    EXPECT_EQ(u.Inputs[1].UnitID, 0);
    EXPECT_FLOAT_EQ(u.Inputs[1].MaxVal, 9) << "an emptied slot keeps its numbers";
    EXPECT_FLOAT_EQ(u.SamplingInterval, 0.25f) << "an empty interval keeps the unit's";
}

TEST_F(FuzzyEditorTest, RuleColumnsFollowTheInputRowsWithATypeAndAnEmptyCellIsStoredAsIgnored)
{
    FuzzyLogicRecord u = Controller();
    // A typed input whose name was emptied, before a named one: the rule's set
    // for the named input stays at its position.
    u.Inputs[1] = u.Inputs[0];
    // A type alone makes an input count as in use, so this nameless one still gets the column
    // Input #1 and the lane's set 5 stays under Input #2. Were it skipped, the 5 would slide to
    // another input.
    u.Inputs[0] = {"", "", fuzzy_kind::Stream, 0, 1, 0, 0, 0, {}, {}};
    u.Rules[0].InputValue = {};
    u.Rules[0].InputValue[1] = 5;
    u.Rules[0].InputValue[7] = 3;  // beyond the grid's columns
    FuzzyEditor editor(flowsheet, false);
    editor.Load(u);
    EXPECT_EQ(editor.RuleInputTitles(), std::vector<std::string>({"Input #1", "Input #2"}));
    const FuzzyGridRow& rule = editor.Rows(FuzzyGrid::Rules)[0];
    // Output and change come first, then one column for each typed input: 2 + 2 = 4. The check
    // also guards the four indexes below.
    ASSERT_EQ(rule.size(), 4u);
    EXPECT_EQ(rule[0].text, "Output #1");
    EXPECT_EQ(rule[1].text, "SI");
    EXPECT_EQ(rule[2].text, "") << "set 0 is shown as no choice";
    EXPECT_EQ(rule[3].text, "VL");
    // A second rule with its change and output but no input set.
    editor.Choose(FuzzyGrid::Rules, 1, 0, 0);
    // Choice 0 in the change column is LD, stored as OutValue 1. Output and change are enough for
    // the row to count as a rule, though its input cells stay empty.
    editor.Choose(FuzzyGrid::Rules, 1, 1, 0);
    // Inputs added while the editor is open get no column yet.
    editor.Choose(FuzzyGrid::Inputs, 2, TypeColumn, 0);
    EXPECT_EQ(editor.Rows(FuzzyGrid::Rules)[0].size(), 4u);
    editor.Store(u);
    EXPECT_EQ(u.NumberOfRules, 2);
    EXPECT_EQ(u.Rules[0].InputValue[0], 6) << "an empty cell is stored as I";
    EXPECT_EQ(u.Rules[0].InputValue[1], 5);
    EXPECT_EQ(u.Rules[0].InputValue[7], 3) << "positions beyond the columns keep their sets";
    EXPECT_EQ(u.Rules[1].OutValue, 1);
    EXPECT_EQ(u.Rules[1].InputValue[1], 6);
    EXPECT_EQ(u.Rules[2].OutputIndex, 0);
    EXPECT_EQ(u.Inputs[2].Type, fuzzy_kind::Stream);
    // The columns are worked out on Load, so a fresh editor over the stored record shows Inputs[2]
    // as a third one.
    FuzzyEditor reopened(flowsheet, false);
    reopened.Load(u);
    EXPECT_EQ(reopened.RuleInputTitles().size(), 3u) << "the input added gets its column when opened again";
}

TEST_F(FuzzyEditorTest, ClickingAnEmptyRowBelowAFilledOneMakesItACopy)
{
    FuzzyEditor editor(flowsheet, false);
    editor.Choose(FuzzyGrid::Outputs, 0, 0, 0);
    editor.SetText(FuzzyGrid::Outputs, 0, 3, "10");
    editor.Click(FuzzyGrid::Outputs, 1);
    EXPECT_EQ(editor.Rows(FuzzyGrid::Outputs)[1], editor.Rows(FuzzyGrid::Outputs)[0]);
    // A different number in the copy makes a second copying visible, as that would bring back the
    // 10.
    editor.SetText(FuzzyGrid::Outputs, 1, 3, "20");
    editor.Click(FuzzyGrid::Outputs, 1);
    EXPECT_EQ(editor.Rows(FuzzyGrid::Outputs)[1][3].text, "20") << "a filled row is not copied over";
    editor.Click(FuzzyGrid::Outputs, 3);
    EXPECT_EQ(editor.Rows(FuzzyGrid::Outputs)[3][0].text, "") << "the row above is empty";
    // The two numbers are the first and last row, both included: 0 to 1 empties two rows, so Store
    // then counts no output.
    editor.ClearRows(FuzzyGrid::Outputs, 0, 1);
    EXPECT_EQ(editor.Rows(FuzzyGrid::Outputs)[1][0].text, "");
    FuzzyLogicRecord u;
    editor.Store(u);
    EXPECT_EQ(u.NumberOfOutputs, 0);
}

TEST_F(FuzzyEditorTest, AControllerIsLoadedAndStoredUnchangedAndAFinishedRunCannotBeEdited)
{
    const FuzzyLogicRecord original = Controller();
    // True marks the run as finished: the three edits below must have no effect, although Load
    // before them and Store after them still work.
    FuzzyEditor editor(flowsheet, true);
    editor.Load(original);
    EXPECT_EQ(editor.samplingInterval, "0.5");
    // The record counts these choices from 1 and the editor from 0: DomainMethod 2 shows as 1 and
    // OutputRule 1 as 0. Store has to add the 1 back.
    EXPECT_EQ(editor.domainMethod, 1);
    EXPECT_EQ(editor.outputRule, 0);
    editor.Choose(FuzzyGrid::Inputs, 0, TypeColumn, 0);
    editor.SetText(FuzzyGrid::Outputs, 0, 3, "99");
    editor.ClearRows(FuzzyGrid::Rules, 0, 0);
    FuzzyLogicRecord stored = original;
    // Wiping the ID shows that Store looks the unit up by its name and does not just leave the
    // record's ID in place.
    stored.Inputs[0].UnitID = 0;
    editor.Store(stored);
    EXPECT_EQ(stored.Inputs[0].Type, fuzzy_kind::Process);
    EXPECT_EQ(stored.Inputs[0].UnitID, 12) << "found again by name";
    EXPECT_EQ(stored.Inputs[0].Stage, 2);
    EXPECT_EQ(stored.Inputs[0].DetCode, 1);
    // These are bounds between neighbouring sets. The first set's lower and the last set's upper
    // end are not compared; the engine block takes those from MinVal and MaxVal.
    EXPECT_FLOAT_EQ(stored.Inputs[0].UpperDomainBound[0], 1);
    EXPECT_FLOAT_EQ(stored.Inputs[0].LowerDomainBound[1], 0.75f);
    EXPECT_FLOAT_EQ(stored.Inputs[0].UpperDomainBound[3], 3);
    EXPECT_FLOAT_EQ(stored.Inputs[0].LowerDomainBound[4], 3.5f);
    EXPECT_EQ(stored.Outputs[0].DetName, "KLa");
    EXPECT_FLOAT_EQ(stored.Outputs[0].MinVal, 10);
    EXPECT_FLOAT_EQ(stored.Outputs[0].Change[0], -20);
    EXPECT_FLOAT_EQ(stored.Outputs[0].Change[4], 20);
    EXPECT_EQ(stored.Rules[0].InputValue[0], 2);
    EXPECT_EQ(stored.Rules[0].OutValue, 4);
    EXPECT_EQ(stored.NumberOfRules, 1);
    EXPECT_FLOAT_EQ(stored.SamplingInterval, 0.5f);
    EXPECT_EQ(stored.DomainMethod, 2);
    EXPECT_EQ(stored.OutputRule, 1);
}

}  // namespace
}  // namespace velda::frontend
