// The flowsheet editor's editing commands without a window: the selection box
// and group move, delete and undelete, cut, copy and paste with links, linked
// processes, the outlet and stream commands and the Tools menu's reports, on a
// small works made through the built unit modules against a real works database.

#include "flowsheet_editing_fixture.h"

namespace velda::frontend {
namespace {

using namespace editing_test;

// The press on the empty canvas as a state machine: each step, the state it
// leaves, whether Edit / Delete is enabled and which process is selected.
TEST_F(FlowsheetEditingTest, TheSelectionBoxMovesThroughItsStatesAsTheTableSays)
{
    SmallWorks();
    const float tx = fs().processes[tank].x;
    const float ty = fs().processes[tank].y;
    enum class Act { Left, Right, Move, Release, ClickTank };
    struct Step {
        Act act;
        float x, y;
        BoxState state;
        bool remove;
        int selected;
    };
    const Step steps[] = {
        {Act::Right, 700, 700, BoxState::Idle, false, 0},        // idle: a right press clears the selection
        {Act::ClickTank, 0, 0, BoxState::Idle, true, 1},         // a process selected: Delete acts on it
        {Act::Left, 800, 800, BoxState::Band, true, 1},          // idle, left press: a band at the pointer
        {Act::Move, 805, 812, BoxState::Band, true, 1},          // the band follows the pointer
        {Act::Release, 805, 812, BoxState::Box, false, 1},       // a box holding nothing: Delete disabled
        {Act::Left, 10, 10, BoxState::Moving, true, 1},          // any press: the (empty) group moves
        {Act::Release, 15, 15, BoxState::Idle, true, 1},         // the move ends; Delete acts on the tank
        {Act::Left, 100, 100, BoxState::Band, true, 1},          // the next press starts a band
        {Act::Release, tx + 1, ty + 1, BoxState::Box, true, 1},  // it holds the tank's corner: Delete enabled
        {Act::Right, 900, 900, BoxState::Moving, true, 1},       // a right press moves the box's group too
        {Act::Release, 900, 900, BoxState::Idle, true, 1},       //
        {Act::Left, 60, 60, BoxState::Band, true, 1},            //
        {Act::Release, 61, 61, BoxState::Box, false, 1},         // a band that collects none disables Delete
        {Act::ClickTank, 0, 0, BoxState::Idle, true, 1},         // choosing a process ends the box
    };
    int row = 0;
    for (const Step& step : steps) {
        switch (step.act) {
        case Act::Left: editor.PressOnCanvas(PointerButton::Left, step.x, step.y); break;
        case Act::Right: editor.PressOnCanvas(PointerButton::Right, step.x, step.y); break;
        case Act::Move: editor.PointerMove(step.x, step.y); break;
        case Act::Release: editor.Release(step.x, step.y); break;
        case Act::ClickTank:
            editor.PressOnProcess(tank, PointerButton::Left, 24, 20);
            editor.Drop(DragTarget::ProcessIcon, tank, tx + 24, ty + 20);
            break;
        }
        EXPECT_EQ(editor.boxState(), step.state) << "step " << row;
        EXPECT_EQ(editor.EditItems().remove, step.remove) << "step " << row;
        EXPECT_EQ(build.selection().process, step.selected) << "step " << row;
        ++row;
    }
    // The band's frame is the rectangle between anchor and pointer, at least 1 by 1.
    editor.PressOnProcess(tank, PointerButton::Left, 24, 20);
    editor.Drop(DragTarget::ProcessIcon, tank, tx + 24, ty + 20);
    editor.PressOnCanvas(PointerButton::Left, 300, 300);
    editor.PointerMove(200, 300);
    EXPECT_EQ(editor.frame().left, 200);
    EXPECT_EQ(editor.frame().top, 300);
    EXPECT_EQ(editor.frame().width, 100);
    EXPECT_EQ(editor.frame().height, 1);
    // The group move of an empty box left the drawing as it was.
    EXPECT_EQ(Joined(Records(fs())), kSmallWorks);
    EXPECT_EQ(fs().processes[tank].x, tx);
}

TEST_F(FlowsheetEditingTest, ABoxCollectsByTopLeftCornersAndItsGroupMovesWithTheLinkEnds)
{
    SmallWorks();
    const FlowsheetProcess t = fs().processes[tank];
    const FlowsheetProcess s = fs().processes[settler];
    // Drawn from bottom-right to top-left, around the tank's corner and the
    // settler's, but not the outlet's; the tank's icon reaches out of it.
    editor.PressOnCanvas(PointerButton::Left, s.x + 5, s.y + 150);
    editor.PointerMove(t.x - 5, t.y - 5);
    editor.Release(t.x - 5, t.y - 5);
    ASSERT_EQ(editor.boxState(), BoxState::Box);
    EXPECT_EQ(editor.group().processes, (std::vector<int>{tank, settler}));
    // The bends of the feed and return links and the waste's free end are free
    // nodes; the links' first nodes and connected ends are not, however they lie.
    EXPECT_EQ(editor.group().nodes, (std::vector<int>{2, 7, 10}));
    // Drawn the other way, the same group (a press and release in place first ends the box).
    editor.PressOnCanvas(PointerButton::Left, 0, 0);
    editor.Release(0, 0);
    ASSERT_EQ(editor.boxState(), BoxState::Idle);
    editor.PressOnCanvas(PointerButton::Left, t.x - 5, t.y - 5);
    editor.Release(s.x + 5, s.y + 150);
    EXPECT_EQ(editor.group().processes, (std::vector<int>{tank, settler}));
    EXPECT_EQ(editor.group().nodes, (std::vector<int>{2, 7, 10}));

    // The move: in steps of 3 pixels, 37 to the right and 22 down. Icons keep
    // their offsets, unsnapped; the bends follow on their grid of 10.
    const float bendX = fs().nodes[2].x;
    const float bendY = fs().nodes[2].y;
    const float x0 = 1000;
    const float y0 = 900;
    editor.PressOnCanvas(PointerButton::Left, x0, y0);
    ASSERT_EQ(editor.boxState(), BoxState::Moving);
    for (int k = 1; k <= 12; ++k)
        editor.PointerMove(x0 + 3 * k, y0 + 2 * k);
    editor.PointerMove(x0 + 37, y0 + 22);
    editor.Release(x0 + 37, y0 + 22);
    EXPECT_EQ(editor.boxState(), BoxState::Idle);
    EXPECT_FLOAT_EQ(fs().processes[tank].x, t.x + 37);
    EXPECT_FLOAT_EQ(fs().processes[tank].y, t.y + 22);
    EXPECT_FLOAT_EQ(fs().processes[settler].x, s.x + 37);
    EXPECT_FLOAT_EQ(fs().processes[outlet].x, fs().processes[outlet].x);
    // A slow pointer does not leave the bends behind: 37 and 22 snap to 40 and 20.
    EXPECT_FLOAT_EQ(fs().nodes[2].x, bendX + 40);
    EXPECT_FLOAT_EQ(fs().nodes[2].y, bendY + 20);
    // The first node of the feed follows the tank's outlet onto the node grid.
    const ConnectorPoints points = Points(tank);
    float cx = fs().processes[tank].x + points.x[3];
    float cy = fs().processes[tank].y + points.y[3];
    SnapToGrid(cx, cy, 10);
    EXPECT_FLOAT_EQ(fs().nodes[1].x + kNodeHalf, cx);
    EXPECT_FLOAT_EQ(fs().nodes[1].y + kNodeHalf, cy);
    // The segments end on their nodes; the outlet's link followed the settler at one end only.
    const LinkSegment& first = fs().segments[1];
    EXPECT_FLOAT_EQ(first.x1, cx);
    EXPECT_FLOAT_EQ(first.x2, fs().nodes[2].x + kNodeHalf);
    EXPECT_TRUE(build.works().FlowsheetChanged);
    EXPECT_FALSE(build.works().DataChanged);
    EXPECT_EQ(Joined(Records(fs())), kSmallWorks);
}

// Delete of a process with two links leaving it and one arriving, and its undelete.
TEST_F(FlowsheetEditingTest, DeleteCutsTheLinksAndFreesTheInletsUndeleteBringsThemBackWithTheLabel)
{
    SmallWorks();
    const std::string settlerName = fs().processes[settler].name;
    ASSERT_EQ(ReportedNames(), (std::vector<std::string>{fs().processes[tank].name, fs().processes[settler].name,
                                                         fs().processes[settler2].name}));
    const std::size_t calls = dispatch.linkCalls.size();
    editor.SelectProcess(settler);
    editor.ShowProcessName();
    const std::string drawn = Joined(Records(fs()));
    editor.DeleteCommand();
    EXPECT_EQ(ui.statusTexts.back(), "Ready ");  // the deleted unit is no longer named as selected
    EXPECT_EQ(Joined(Records(fs())), "P1 id 1 type 500 unit 1 in 0,0,0 out 1,9,0\n"
                                     "P2 id 2 type 700 unit 1 in 0,0,0 out 0,0,0 deleted\n"
                                     "P3 id 3 type 10800 unit 1 in 0,0,0 out 0,0,0\n"
                                     "P4 id 4 type 700 unit 2 in 0,0,0 out 0,0,0\n"
                                     "L1 id 1 from 1/1 to 0/0\n"
                                     "L2 id 2 from 2/1 to 3/1 deleted\n"
                                     "L3 id 3 from 2/2 to 1/2 deleted\n"
                                     "L4 id 4 from 1/2 to 0/0\n"
                                     "N1 id 1 link 1 segs 0,1\n"
                                     "N2 id 2 link 1 segs 1,2\n"
                                     "N3 id 3 link 1 segs 2,0\n"
                                     "N4 id 4 link 2 segs 0,3 deleted\n"
                                     "N5 id 5 link 2 segs 3,0 deleted\n"
                                     "N6 id 6 link 3 segs 0,4 deleted\n"
                                     "N7 id 7 link 3 segs 4,5 deleted\n"
                                     "N8 id 8 link 3 segs 5,0 deleted\n"
                                     "N9 id 9 link 4 segs 0,6\n"
                                     "N10 id 10 link 4 segs 6,0\n"
                                     "S1 id 1 link 1\n"
                                     "S2 id 2 link 1\n"
                                     "S3 id 3 link 2 deleted\n"
                                     "S4 id 4 link 3 deleted\n"
                                     "S5 id 5 link 3 deleted\n"
                                     "S6 id 6 link 4\n");
    // The free end of the feed counts as free, and a new band collects it.
    EXPECT_TRUE(NodeIsFree(fs(), 3));
    EXPECT_FALSE(fs().processes[settler].showLabel);
    EXPECT_FALSE(editor.HasIcon(settler));
    EXPECT_EQ(build.selection().process, 0);
    EXPECT_TRUE(build.works().DataChanged);
    EXPECT_TRUE(build.works().FlowsheetChanged);
    // The settler's module let go of its links and marked its unit deleted.
    EXPECT_GT(dispatch.linkCalls.size(), calls);
    EXPECT_EQ(ReportedNames(), (std::vector<std::string>{fs().processes[tank].name, fs().processes[settler2].name}));
    EXPECT_TRUE(editor.EditItems().undelete);

    const std::size_t deleteCalls = dispatch.linkCalls.size();
    editor.UndeleteCommand();
    // Everything Delete removed is back: the unit, its two links with their
    // nodes and segments, the feed at its inlet, and its name.
    EXPECT_EQ(Joined(Records(fs())), drawn);
    EXPECT_TRUE(editor.HasIcon(settler));
    EXPECT_TRUE(editor.LabelShown(settler));
    EXPECT_TRUE(fs().processes[settler].showLabel);
    EXPECT_FALSE(NodeIsFree(fs(), 3));
    EXPECT_EQ(build.selection().process, 0);
    EXPECT_EQ(ReportedNames(),
              (std::vector<std::string>{fs().processes[tank].name, settlerName, fs().processes[settler2].name}));
    EXPECT_FALSE(editor.EditItems().undelete);
    // The settler's module took its feed and its two outlets' links again.
    std::set<int> settlerLinks;
    for (std::size_t c = deleteCalls; c < dispatch.linkCalls.size(); ++c)
        if (dispatch.linkCalls[c].typeCode == 700 && dispatch.linkCalls[c].unitId == fs().processes[settler].index)
            for (int id : dispatch.linkCalls[c].links)
                if (id > 0)  // -1 leaves a connection as it is
                    settlerLinks.insert(id);
    EXPECT_EQ(settlerLinks, (std::set<int>{fs().links[feed].id, 2, 3}));
}

// A works with saved runs asks before a delete or a cut alters it, saying what becomes of
// its runs: Cancel leaves works and flowsheet as they were, OK deletes; once the works is
// altered, further deletes ask nothing.
TEST_F(FlowsheetEditingTest, DeleteInAWorksWithRunsAsksFirstAndCancelKeepsEverything)
{
    SmallWorks();
    build.works().IsNew = false;
    build.works().RunCount = 2;
    const std::string before = Joined(Records(fs()));
    const std::size_t boxes = ui.boxes.size();
    editor.SelectProcess(settler);
    ui.answers.push_back(answer::Cancel);
    editor.DeleteCommand();
    ASSERT_EQ(ui.boxes.size(), boxes + 1);
    const MessageBoxRequest& asked = ui.boxes.back();
    EXPECT_EQ(asked.buttons, box_style::OkCancel);
    EXPECT_TRUE(asked.secondButtonDefault);  // Enter deletes nothing
    EXPECT_NE(asked.text.find("The works has 2 saved runs"), std::string::npos) << asked.text;
    EXPECT_NE(asked.text.find("saved under a new name"), std::string::npos) << asked.text;
    EXPECT_NE(asked.text.find("open that run before you delete"), std::string::npos) << asked.text;
    EXPECT_EQ(Joined(Records(fs())), before);
    EXPECT_FALSE(build.works().DataChanged);
    EXPECT_FALSE(fs().processes[settler].deleted);

    ui.answers.push_back(answer::Cancel);
    editor.SelectProcess(settler);
    editor.CutCommand();
    EXPECT_EQ(ui.boxes.size(), boxes + 2);
    EXPECT_FALSE(fs().processes[settler].deleted);

    ui.answers.push_back(answer::Ok);
    editor.SelectProcess(settler);
    editor.DeleteCommand();
    EXPECT_TRUE(fs().processes[settler].deleted);
    EXPECT_TRUE(build.works().DataChanged);
    editor.SelectProcess(settler2);
    editor.DeleteCommand();
    EXPECT_EQ(ui.boxes.size(), boxes + 3);
    EXPECT_TRUE(fs().processes[settler2].deleted);
}

// A bend taken and let go where it was changes nothing to save; moved, it does.
TEST_F(FlowsheetEditingTest, ABendDroppedWhereItWasLeavesTheFlowsheetUnchanged)
{
    SmallWorks();
    int bend = 0;
    for (int k = 1; k <= fs().nodes.count(); ++k)
        if (fs().nodes[k].linkId == fs().links[feed].id && fs().nodes[k].inSegmentId != 0 &&
            fs().nodes[k].outSegmentId != 0)
            bend = k;
    ASSERT_GT(bend, 0);
    const float x = fs().nodes[bend].x + kNodeHalf, y = fs().nodes[bend].y + kNodeHalf;
    editor.SelectLink(fs().links[feed].id);
    editor.PressOnNode(bend, PointerButton::Left, true);
    editor.DragOver(DragTarget::Canvas, 0, x, y);
    editor.Drop(DragTarget::Canvas, 0, x, y);
    EXPECT_FALSE(build.works().FlowsheetChanged);
    EXPECT_FALSE(build.works().DataChanged);

    editor.PressOnNode(bend, PointerButton::Left, true);
    editor.DragOver(DragTarget::Canvas, 0, x + 40, y + 40);
    editor.Drop(DragTarget::Canvas, 0, x + 40, y + 40);
    EXPECT_TRUE(build.works().FlowsheetChanged);
    EXPECT_NE(fs().nodes[bend].x + kNodeHalf, x);
}

// A works without runs deletes without a question.
TEST_F(FlowsheetEditingTest, DeleteInAWorksWithoutRunsAsksNothing)
{
    SmallWorks();
    build.works().IsNew = false;
    const std::size_t boxes = ui.boxes.size();
    editor.SelectProcess(settler);
    editor.DeleteCommand();
    EXPECT_EQ(ui.boxes.size(), boxes);
    EXPECT_TRUE(fs().processes[settler].deleted);
}

// A link's far end taken by another unit while the unit was deleted stays where it is.
TEST_F(FlowsheetEditingTest, UndeleteLeavesTheLinksWhoseEndsWereTakenMeanwhile)
{
    SmallWorks();
    editor.SelectProcess(settler);
    editor.DeleteCommand();
    // The feed's free end dropped on the other settler's inlet.
    editor.SelectLink(fs().links[feed].id);
    editor.PressOnNode(3, PointerButton::Left, true);
    const ConnectorPoints in = Points(settler2);
    const float x = fs().processes[settler2].x + in.x[0];
    const float y = fs().processes[settler2].y + in.y[0];
    editor.DragOver(DragTarget::ProcessIcon, settler2, x, y, in.x[0], in.y[0]);
    editor.Drop(DragTarget::ProcessIcon, settler2, x, y);
    ASSERT_EQ(fs().links[feed].toProcessId, fs().processes[settler2].id);

    editor.UndeleteCommand();
    EXPECT_FALSE(fs().processes[settler].deleted);
    EXPECT_EQ(fs().links[feed].toProcessId, fs().processes[settler2].id) << "the feed stays where it was dropped";
    EXPECT_EQ(fs().processes[settler].inNodeId[0], 0);
    EXPECT_EQ(fs().processes[settler2].inNodeId[0], 3);
    // The settler's own links are back, attached where their ends were free.
    const std::vector<std::string> after = Records(fs());
    EXPECT_EQ(after[1], "P2 id 2 type 700 unit 1 in 0,0,0 out 4,6,0");
    EXPECT_EQ(after[5], "L2 id 2 from 2/1 to 3/1");
    EXPECT_EQ(after[6], "L3 id 3 from 2/2 to 1/2");
}

TEST_F(FlowsheetEditingTest, ABoxOfThreeIsDeletedAndUndeletedOneByOneInReverseOrder)
{
    SmallWorks();
    editor.PressOnCanvas(PointerButton::Left, 0, 0);
    editor.Release(fs().processes[outlet].x + 1, fs().processes[outlet].y + 1);
    ASSERT_EQ(editor.group().processes, (std::vector<int>{tank, settler, outlet}));
    editor.DeleteCommand();
    for (int p : {tank, settler, outlet})
        EXPECT_TRUE(fs().processes[p].deleted);
    EXPECT_FALSE(fs().processes[settler2].deleted);
    EXPECT_EQ(editor.undeleteList().Count(), 3);
    // Every link touched a deleted process's outlet: all are gone.
    for (const FlowstreamLink& link : fs().links)
        EXPECT_TRUE(link.deleted);
    std::vector<int> back;
    std::vector<bool> enabled;
    for (int k = 0; k < 3; ++k) {
        editor.UndeleteCommand();
        for (int p : {outlet, settler, tank})
            if (!fs().processes[p].deleted && std::find(back.begin(), back.end(), p) == back.end())
                back.push_back(p);
        enabled.push_back(editor.EditItems().undelete);
    }
    EXPECT_EQ(back, (std::vector<int>{outlet, settler, tank}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false}));
    // A fourth Undelete finds nothing and changes nothing.
    const std::string before = Joined(Records(fs()));
    editor.UndeleteCommand();
    EXPECT_EQ(Joined(Records(fs())), before);
}

TEST_F(FlowsheetEditingTest, TheUndeleteListLastsUntilTheWorksIsReadAgain)
{
    SmallWorks();
    editor.SelectProcess(settler2);
    editor.DeleteCommand();
    ASSERT_TRUE(editor.EditItems().undelete);
    // A save keeps it: the deleted unit was left out of the database, and
    // brought back it makes the works changed, to be saved again.
    ASSERT_TRUE(build.SaveWorks());
    EXPECT_FALSE(build.works().DataChanged);
    EXPECT_TRUE(editor.EditItems().undelete);
    editor.UndeleteCommand();
    EXPECT_FALSE(fs().processes[settler2].deleted);
    EXPECT_TRUE(build.works().DataChanged);
    EXPECT_EQ(ReportedNames(), (std::vector<std::string>{fs().processes[tank].name, fs().processes[settler].name,
                                                         fs().processes[settler2].name}));
    // Closing and opening the works: nothing is offered back.
    editor.SelectProcess(settler2);
    editor.DeleteCommand();
    ASSERT_TRUE(build.SaveWorks());
    const std::int16_t id = build.works().ID;
    ASSERT_TRUE(build.CloseWorks(true));
    EXPECT_FALSE(editor.EditItems().undelete);
    build.OpenWorksById(id);
    ASSERT_EQ(build.works().ID, id);
    EXPECT_FALSE(editor.EditItems().undelete);
    EXPECT_EQ(fs().processes.count(), 3);
}

TEST_F(FlowsheetEditingTest, CopyAndPasteOfTwoUnitsCopiesTheirDataAndTheLinksBetweenThem)
{
    SmallWorks();
    editor.PressOnCanvas(PointerButton::Left, 0, 0);
    editor.Release(fs().processes[settler].x + 1, fs().processes[settler].y + 1);
    ASSERT_EQ(editor.group().processes, (std::vector<int>{tank, settler}));
    ASSERT_TRUE(editor.EditItems().copy);
    EXPECT_FALSE(editor.EditItems().paste);
    editor.CopyCommand();
    EXPECT_TRUE(editor.EditItems().paste);
    const std::size_t calls = dispatch.linkCalls.size();
    const std::vector<int> made = editor.PasteCommand();
    ASSERT_EQ(made, (std::vector<int>{5, 6}));
    EXPECT_EQ(Joined(Records(fs())), "P1 id 1 type 500 unit 1 in 0,8,0 out 1,9,0\n"
                                     "P2 id 2 type 700 unit 1 in 3,0,0 out 4,6,0\n"
                                     "P3 id 3 type 10800 unit 1 in 5,0,0 out 0,0,0\n"
                                     "P4 id 4 type 700 unit 2 in 0,0,0 out 0,0,0\n"
                                     "P5 id 5 type 500 unit 2 in 0,16,0 out 11,0,0\n"
                                     "P6 id 6 type 700 unit 3 in 13,0,0 out 0,14,0\n"
                                     "L1 id 1 from 1/1 to 2/1\n"
                                     "L2 id 2 from 2/1 to 3/1\n"
                                     "L3 id 3 from 2/2 to 1/2\n"
                                     "L4 id 4 from 1/2 to 0/0\n"
                                     "L5 id 5 from 5/1 to 6/1\n"
                                     "L6 id 6 from 6/2 to 5/2\n"
                                     "N1 id 1 link 1 segs 0,1\n"
                                     "N2 id 2 link 1 segs 1,2\n"
                                     "N3 id 3 link 1 segs 2,0\n"
                                     "N4 id 4 link 2 segs 0,3\n"
                                     "N5 id 5 link 2 segs 3,0\n"
                                     "N6 id 6 link 3 segs 0,4\n"
                                     "N7 id 7 link 3 segs 4,5\n"
                                     "N8 id 8 link 3 segs 5,0\n"
                                     "N9 id 9 link 4 segs 0,6\n"
                                     "N10 id 10 link 4 segs 6,0\n"
                                     "N11 id 11 link 5 segs 0,7\n"
                                     "N12 id 12 link 5 segs 7,8\n"
                                     "N13 id 13 link 5 segs 8,0\n"
                                     "N14 id 14 link 6 segs 0,9\n"
                                     "N15 id 15 link 6 segs 9,10\n"
                                     "N16 id 16 link 6 segs 10,0\n"
                                     "S1 id 1 link 1\n"
                                     "S2 id 2 link 1\n"
                                     "S3 id 3 link 2\n"
                                     "S4 id 4 link 3\n"
                                     "S5 id 5 link 3\n"
                                     "S6 id 6 link 4\n"
                                     "S7 id 7 link 5\n"
                                     "S8 id 8 link 5\n"
                                     "S9 id 9 link 6\n"
                                     "S10 id 10 link 6\n");
    // The copies keep their places relative to each other, the group's top-left at the canvas's corner.
    const float dx = fs().processes[tank].x;
    const float dy = fs().processes[tank].y;
    EXPECT_EQ(fs().processes[5].x, 0);
    EXPECT_EQ(fs().processes[5].y, 0);
    EXPECT_EQ(fs().processes[6].x, fs().processes[settler].x - dx);
    EXPECT_FLOAT_EQ(fs().nodes[12].x, fs().nodes[2].x - dx);
    EXPECT_FLOAT_EQ(fs().segments[8].y2, fs().segments[2].y2 - dy);
    EXPECT_EQ(fs().links[5].name, "stream 5");
    // The units are their modules' copies, named by the modules, with the originals' models.
    EXPECT_EQ(fs().processes[6].name, registry.Find("SECONDRY")->UnitName(3));
    EXPECT_EQ(fs().processes[6].model, fs().processes[settler].model);
    EXPECT_EQ(fs().processes[6].numberOfStages, fs().processes[settler].numberOfStages);
    EXPECT_EQ(fs().processes[5].name, registry.Find("ACTSLDGE")->UnitName(2));
    EXPECT_EQ(fs().processes[5].labelX, -1);
    EXPECT_EQ(build.selection().process, 6);
    // Both ends of both links were passed to the modules.
    EXPECT_EQ(dispatch.linkCalls.size(), calls + 4);
    EXPECT_TRUE(build.works().DataChanged);
    // Paste again: another pair.
    EXPECT_EQ(editor.PasteCommand(), (std::vector<int>{7, 8}));
}

TEST_F(FlowsheetEditingTest, PasteMakesDefaultMixersAndOutletsOfTheirOwnAndDeletingTheCopiedLeavesNothingToPaste)
{
    SmallWorks();
    const int mixer = Drop(10400, 700, 400);
    ASSERT_GT(mixer, 0);
    editor.SelectProcess(mixer);
    editor.CopyCommand();
    const std::vector<int> pasted = editor.PasteCommand();
    ASSERT_EQ(pasted.size(), 1u);
    // A new default mixer, not a copy of the first.
    EXPECT_EQ(fs().processes[pasted[0]].name, registry.Find("FLOWMIX2")->UnitName(fs().processes[pasted[0]].index));
    EXPECT_NE(fs().processes[pasted[0]].index, fs().processes[mixer].index);

    editor.SelectProcess(outlet);
    editor.CopyCommand();
    const std::vector<int> outlets = editor.PasteCommand();
    ASSERT_EQ(outlets.size(), 1u);
    EXPECT_EQ(fs().processes[outlets[0]].index, 2);
    EXPECT_EQ(fs().processes[outlets[0]].name, "Outlet 2");

    // Deleting the copied outlet disables Paste; copying another enables it.
    editor.SelectProcess(outlet);
    editor.DeleteCommand();
    EXPECT_FALSE(editor.EditItems().paste);
    EXPECT_TRUE(editor.PasteCommand().empty());
    editor.SelectProcess(settler2);
    editor.CopyCommand();
    EXPECT_TRUE(editor.EditItems().paste);
}

TEST_F(FlowsheetEditingTest, CutDeletesWithUndeleteAndPasteStillCopiesTheCutUnit)
{
    SmallWorks();
    editor.SelectProcess(settler2);
    editor.CutCommand();
    EXPECT_TRUE(fs().processes[settler2].deleted);
    EXPECT_TRUE(editor.EditItems().undelete);
    EXPECT_TRUE(editor.EditItems().paste);
    const std::vector<int> made = editor.PasteCommand();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(fs().processes[made[0]].deleted);
    EXPECT_EQ(fs().processes[made[0]].typeCode, 700);
    // The cut unit stays deleted in its module; its copy is live.
    EXPECT_EQ(ReportedNames(), (std::vector<std::string>{fs().processes[tank].name, fs().processes[settler].name,
                                                         fs().processes[made[0]].name}));
    editor.UndeleteCommand();
    EXPECT_FALSE(fs().processes[settler2].deleted);

    // A box of the tank and the settler cut: their links go, and the pasted
    // pair has the two links that ran between them, as they were drawn.
    const LinkSegment bend = fs().segments[1];
    editor.PressOnCanvas(PointerButton::Left, 50, 50);  // the copy lies at the corner
    editor.Release(fs().processes[settler].x + 1, fs().processes[settler].y + 1);
    ASSERT_EQ(editor.group().processes, (std::vector<int>{tank, settler}));
    editor.CutCommand();
    EXPECT_TRUE(fs().links[feed].deleted);
    EXPECT_TRUE(fs().links[returned].deleted);
    const std::vector<int> pair = editor.PasteCommand();
    ASSERT_EQ(pair.size(), 2u);
    int between = 0;
    for (const FlowstreamLink& link : fs().links)
        if (!link.deleted && link.fromProcessId == fs().processes[pair[0]].id &&
            link.toProcessId == fs().processes[pair[1]].id) {
            ++between;
            EXPECT_EQ(link.fromProcessOutlet, 1);
            EXPECT_EQ(link.toProcessInlet, 1);
        }
    EXPECT_EQ(between, 1);
    EXPECT_EQ(fs().links[fs().links.count()].fromProcessId, fs().processes[pair[1]].id);  // the return sludge
    const LinkSegment& pasted = fs().segments[fs().FindSegmentIndex(
        fs().nodes[fs().FindNodeIndex(fs().processes[pair[0]].outNodeId[0])].outSegmentId)];
    EXPECT_FLOAT_EQ(pasted.x2 - pasted.x1, bend.x2 - bend.x1);
    // The pasted link keeps its place beside its copied unit.
    EXPECT_FLOAT_EQ(pasted.x1 - fs().processes[pair[0]].x, bend.x1 - fs().processes[tank].x);
}

}  // namespace
}  // namespace velda::frontend
