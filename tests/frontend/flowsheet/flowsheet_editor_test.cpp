// The flowsheet editor without a window: drawing, bending, styling and
// zooming a works through the editor, against the works layer and a real
// works database, with a canvas that only records.

#include "flowsheet/flowsheet_editor.h"

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_fixture.h"
#include "units/framework/built_modules.h"
#include "units/framework/run_services.h"
#include "units/framework/unit_registry.h"
#include "shell/program_state.h"
#include "units/user/user_stub.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

std::filesystem::path DataFolder() { return VELDA_TEST_DATA_FOLDER; }

class RecordingCanvas : public CanvasPort {
public:
    // Influent inputs are 32 pixels square, other symbols 48 by 40.
    double pictureWidth(int resource) const override { return resource < 100 || resource > 30000 ? 32 : 48; }
    double pictureHeight(int resource) const override { return resource < 100 || resource > 30000 ? 32 : 40; }
    void setDragLook(DragLook look) override { looks.push_back(look); }
    void openPopup(CanvasPopup popup) override { popups.push_back(popup); }
    std::optional<std::int32_t> chooseColour(std::int32_t) override { return colour; }
    std::optional<FontChoice> chooseFont(const std::string& title, const FontChoice&) override
    {
        fontTitles.push_back(title);
        return font;
    }
    void editLegend(LegendTexts& texts) override
    {
        texts.author = "A. Drawer";
        texts.notes = "Stage 2";
    }

    std::vector<DragLook> looks;
    std::vector<CanvasPopup> popups;
    std::optional<std::int32_t> colour;
    std::optional<FontChoice> font;
    std::vector<std::string> fontTitles;
};

class FlowsheetEditorTest : public testing::WorksFixture {
protected:
    void SetUp() override
    {
        WorksFixture::SetUp();
        SQLite::Database dialogs(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        dialogs.exec(testing::ReadFile(DataFolder() / "dialogs" / "process_types.sql"));
        build.LoadProcessTypes(dialogs);
        editor.SetCanvas(canvas);
        build.SetFlowsheetView(editor);
        ui.inputAnswers.push_back("Riverside");
        build.NewWorks();
        ASSERT_GT(build.works().ID, 0);
    }

    Flowsheet& fs() { return build.flowsheet(); }
    CanvasPoint Centre(int node) { return {fs().nodes[node].x + kNodeHalf, fs().nodes[node].y + kNodeHalf}; }
    int LiveCount(const auto& list)
    {
        int n = 0;
        for (const auto& entry : list)
            n += entry.deleted ? 0 : 1;
        return n;
    }
    // Follows a link from its first node; the nodes visited.
    std::vector<int> Chain(int firstNode)
    {
        std::vector<int> nodes{firstNode};
        for (int guard = 0; guard < 50; ++guard) {
            const std::int16_t out = fs().nodes[nodes.back()].outSegmentId;
            if (out == 0)
                break;
            int start = 0;
            int end = 0;
            fs().FindSegmentEnds(out, start, end);
            if (end == 0)
                break;
            nodes.push_back(end);
        }
        return nodes;
    }
    // A link from the outlet of `from` with its end dropped free at (x, y).
    int FreeLink(int from, float ox, float oy, float x, float y)
    {
        editor.PressOnProcess(from, PointerButton::Left, ox, oy);
        const int end = editor.draggedNode();
        editor.DragOver(DragTarget::Canvas, 0, x, y);
        editor.Drop(DragTarget::Canvas, 0, x, y);
        return end;
    }

    RecordingCanvas canvas;
    FlowsheetEditor editor{build, shell};
};

TEST_F(FlowsheetEditorTest, ALinkIsDrawnFromAnOutletThroughABendToAnInletOfItsKind)
{
    const int influent = editor.PlaceProcess(0, 100, 100, "Influent");
    const int tank = editor.PlaceProcess(500, 303, 197, "Aeration");
    EXPECT_EQ(fs().processes[tank].x, 300);  // icons snap on the grid of 10
    EXPECT_EQ(fs().processes[tank].y, 200);

    // The influent's outlet is at (32, 16) in its picture.
    editor.PressOnProcess(influent, PointerButton::Left, 32, 16);
    ASSERT_EQ(fs().links.count(), 1);
    EXPECT_EQ(fs().links[1].name, "stream 1");
    EXPECT_EQ(fs().links[1].fromProcessId, fs().processes[influent].id);
    EXPECT_EQ(fs().links[1].fromProcessOutlet, 1);
    EXPECT_EQ(editor.dragKind(), DragKind::Node);
    const int first = fs().FindNodeIndex(fs().processes[influent].outNodeId[0]);
    EXPECT_EQ(Centre(first), (CanvasPoint{130, 120}));  // (132, 116) on the node grid

    editor.DragOver(DragTarget::Canvas, 0, 198, 124);
    editor.Drop(DragTarget::Canvas, 0, 198, 124);
    const int bend = editor.draggedNode();
    EXPECT_EQ(Centre(bend), (CanvasPoint{200, 120}));
    EXPECT_EQ(fs().links[1].toProcessId, 0);

    // A plain press on the free end adds a bend and drags the new end.
    editor.PressOnNode(bend, PointerButton::Left, false);
    const int end = editor.draggedNode();
    EXPECT_NE(end, bend);
    editor.DragOver(DragTarget::Canvas, 0, 250, 180);
    editor.DragOver(DragTarget::ProcessIcon, tank, 301, 213, 1, 13);  // over inlet 1 "Feed"
    EXPECT_EQ(editor.hoveredConnector(), 1);
    EXPECT_EQ(canvas.looks.back(), DragLook::DropAllowed);
    editor.Drop(DragTarget::ProcessIcon, tank, 301, 213);

    const FlowstreamLink& link = fs().links[1];
    EXPECT_EQ(link.toProcessId, fs().processes[tank].id);
    EXPECT_EQ(link.toProcessInlet, 1);
    EXPECT_EQ(fs().processes[tank].inNodeId[0], fs().nodes[end].id);
    EXPECT_EQ(Centre(end), (CanvasPoint{300, 210}));  // (300, 213) on the node grid
    EXPECT_EQ(Chain(first), (std::vector<int>{first, bend, end}));
    EXPECT_EQ(LiveCount(fs().segments), 2);
    const LinkSegment& last = fs().segments[fs().FindSegmentIndex(fs().nodes[end].inSegmentId)];
    EXPECT_EQ((CanvasPoint{last.x1, last.y1}), (CanvasPoint{200, 120}));
    EXPECT_EQ((CanvasPoint{last.x2, last.y2}), (CanvasPoint{300, 210}));
    EXPECT_TRUE(build.works().FlowsheetChanged);
    EXPECT_TRUE(build.works().DataChanged);
    // Both ends were passed to their unit modules.
    ASSERT_GE(dispatch.linkCalls.size(), 2u);
    EXPECT_EQ(dispatch.linkCalls.front().typeCode, 0);
    EXPECT_EQ(dispatch.linkCalls.back().typeCode, 500);

    // The icon drags its link ends along; a move of one pixel is no move.
    editor.PressOnProcess(tank, PointerButton::Left, 20, 20);
    ASSERT_EQ(editor.dragKind(), DragKind::Process);
    editor.DragOver(DragTarget::Canvas, 0, 321, 221);
    EXPECT_EQ(fs().processes[tank].x, 300);
    editor.DragOver(DragTarget::Canvas, 0, 346, 237);
    editor.Drop(DragTarget::Canvas, 0, 346, 237);
    EXPECT_EQ(fs().processes[tank].x, 330);
    EXPECT_EQ(fs().processes[tank].y, 220);
    EXPECT_EQ(Centre(end), (CanvasPoint{330, 230}));  // (330, 233) snapped
    EXPECT_EQ(last.x2, 330);
}

TEST_F(FlowsheetEditorTest, AnInletTakesOnlyAFreeConnectorOfTheLinksStreamKind)
{
    const int gas = editor.PlaceProcess(60, 100, 100, "Biogas");
    const int tank = editor.PlaceProcess(500, 300, 100, "Aeration");
    const int influent = editor.PlaceProcess(0, 100, 300, "Influent");
    const int other = editor.PlaceProcess(5, 100, 400, "Trade");

    // Gas on to the liquid feed: no drop, the end stays where it was last dragged.
    editor.PressOnProcess(gas, PointerButton::Left, 32, 16);
    const int gasEnd = editor.draggedNode();
    editor.DragOver(DragTarget::Canvas, 0, 290, 110);
    editor.DragOver(DragTarget::ProcessIcon, tank, 300, 113, 0, 13);
    EXPECT_EQ(canvas.looks.back(), DragLook::NoDrop);
    editor.Drop(DragTarget::ProcessIcon, tank, 300, 113);
    EXPECT_EQ(fs().links[1].streamType, stream_kind::Gas);
    EXPECT_EQ(fs().links[1].toProcessId, 0);
    EXPECT_EQ(fs().processes[tank].inNodeId[0], 0);
    EXPECT_EQ(Centre(gasEnd), (CanvasPoint{300, 110}));

    // The feed taken by one influent refuses a second.
    editor.PressOnProcess(influent, PointerButton::Left, 32, 16);
    editor.DragOver(DragTarget::ProcessIcon, tank, 300, 113, 0, 13);
    editor.Drop(DragTarget::ProcessIcon, tank, 300, 113);
    EXPECT_EQ(fs().links[2].toProcessInlet, 1);
    editor.PressOnProcess(other, PointerButton::Left, 32, 16);
    editor.DragOver(DragTarget::ProcessIcon, tank, 300, 113, 0, 13);
    EXPECT_EQ(canvas.looks.back(), DragLook::NoDrop);
    editor.Drop(DragTarget::ProcessIcon, tank, 300, 113);
    EXPECT_EQ(fs().links[3].toProcessId, 0);

    // An inlet or a used outlet starts nothing.
    const int links = fs().links.count();
    editor.PressOnProcess(tank, PointerButton::Left, 0, 13);
    editor.PressOnProcess(influent, PointerButton::Left, 32, 16);
    EXPECT_EQ(fs().links.count(), links);
    EXPECT_EQ(editor.dragKind(), DragKind::None);

    // Deleting a link frees both connectors and tells both modules link 0.
    dispatch.linkCalls.clear();
    editor.DeleteLink(2);
    EXPECT_TRUE(fs().links[2].deleted);
    EXPECT_EQ(fs().processes[tank].inNodeId[0], 0);
    EXPECT_EQ(fs().processes[influent].outNodeId[0], 0);
    ASSERT_EQ(dispatch.linkCalls.size(), 2u);
    // Each call carries link 0 at its connector and -1 ("unchanged") elsewhere.
    for (const auto& call : dispatch.linkCalls) {
        EXPECT_EQ(std::count(call.links.begin(), call.links.end(), 0), 1) << call.module;
        EXPECT_EQ(std::count(call.links.begin(), call.links.end(), -1), static_cast<int>(call.links.size()) - 1);
    }
    // The next link takes the lowest free ID, deleted links counted.
    EXPECT_EQ(fs().NextFreeLinkId(), 4);
}

// A deleted unit lets go of the streams that enter it: the free end shows when
// its stream is selected, and is dragged to the inlet of another unit.
TEST_F(FlowsheetEditorTest, AStreamIntoADeletedUnitIsJoinedToAnotherInlet)
{
    const int influent = editor.PlaceProcess(0, 100, 100, "Influent");
    const int tank = editor.PlaceProcess(500, 303, 197, "Aeration");
    const int other = editor.PlaceProcess(500, 303, 397, "Aeration");
    editor.PressOnProcess(influent, PointerButton::Left, 32, 16);
    const int end = editor.draggedNode();
    editor.DragOver(DragTarget::ProcessIcon, tank, 301, 213, 1, 13);
    editor.Drop(DragTarget::ProcessIcon, tank, 301, 213);
    ASSERT_EQ(fs().links[1].toProcessId, fs().processes[tank].id);

    editor.SelectProcess(tank);
    editor.DeleteCommand();
    ASSERT_TRUE(fs().processes[tank].deleted);
    EXPECT_EQ(fs().links[1].toProcessId, 0);
    editor.SelectLink(1);
    bool shown = false;
    for (const NodeIcon& icon : editor.nodeIcons())
        shown = shown || (icon.node == end && icon.visible);
    EXPECT_TRUE(shown) << "the loose end shows";

    editor.PressOnNode(end, PointerButton::Left, false);
    const int dragged = editor.draggedNode();
    editor.DragOver(DragTarget::ProcessIcon, other, 301, 413, 1, 13);
    EXPECT_EQ(canvas.looks.back(), DragLook::DropAllowed);
    editor.Drop(DragTarget::ProcessIcon, other, 301, 413);
    EXPECT_EQ(fs().links[1].toProcessId, fs().processes[other].id);
    EXPECT_EQ(fs().processes[other].inNodeId[0], fs().nodes[dragged].id);
}

TEST_F(FlowsheetEditorTest, BendsAreInsertedRemovedAndStraightened)
{
    const int influent = editor.PlaceProcess(0, 100, 100, "Influent");
    const int first = fs().nodes.count() + 1;
    int end = FreeLink(influent, 32, 16, 200, 120);
    for (int i = 0; i < 5; ++i) {
        editor.PressOnNode(end, PointerButton::Left, false);
        end = editor.draggedNode();
        editor.DragOver(DragTarget::Canvas, 0, 200 + 50.0f * (i + 1), i % 2 ? 120.0f : 200.0f);
        editor.Drop(DragTarget::Canvas, 0, 200 + 50.0f * (i + 1), i % 2 ? 120.0f : 200.0f);
    }
    EXPECT_EQ(Chain(first).size(), 7u);
    EXPECT_EQ(LiveCount(fs().segments), 6);

    // Removing the first or the last node does nothing; a bend goes and its neighbours join.
    editor.RemoveBend(first);
    editor.RemoveBend(end);
    EXPECT_EQ(LiveCount(fs().nodes), 7);
    const std::vector<int> before = Chain(first);
    editor.RemoveBend(before[2]);
    const std::vector<int> after = Chain(first);
    EXPECT_EQ(after, (std::vector<int>{before[0], before[1], before[3], before[4], before[5], before[6]}));
    const LinkSegment& joined = fs().segments[fs().FindSegmentIndex(fs().nodes[before[3]].inSegmentId)];
    EXPECT_EQ((CanvasPoint{joined.x1, joined.y1}), Centre(before[1]));
    EXPECT_EQ((CanvasPoint{joined.x2, joined.y2}), Centre(before[3]));

    // A right press on a segment remembers the bend point; the bend goes there.
    // The status bar names the stream, no longer the unit the pointer passed over.
    editor.HitConnectionPoint(influent, 16, 16);
    ASSERT_NE(ui.statusTexts.back().find("Influent selected"), std::string::npos) << ui.statusTexts.back();
    const CanvasPoint a = Centre(before[0]);
    const CanvasPoint b = Centre(before[1]);
    editor.PressOnCanvas(PointerButton::Right, (a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_EQ(canvas.popups.back(), CanvasPopup::Stream);
    EXPECT_EQ(build.selection().link, 1);
    EXPECT_EQ(ui.statusTexts.back(), "stream 1 selected ");
    editor.InsertBendAtSelection();
    const std::vector<int> bent = Chain(first);
    ASSERT_EQ(bent.size(), 7u);
    EXPECT_EQ(bent[2], before[1]);
    // A stream whose name was cleared is picked to "Ready", as when nothing is named.
    const std::string name = fs().links[1].name;
    fs().links[1].name = "";
    editor.PressOnNode(before[1], PointerButton::Right, false);
    EXPECT_EQ(ui.statusTexts.back(), "Ready ");
    fs().links[1].name = name;

    // Straightened: one segment from the first node's centre to the last's.
    editor.RemoveAllBends(1);
    EXPECT_EQ(Chain(first), (std::vector<int>{first, end}));
    EXPECT_EQ(LiveCount(fs().segments), 1);
    EXPECT_EQ(LiveCount(fs().nodes), 2);
    const LinkSegment& straight = fs().segments[fs().FindSegmentIndex(fs().nodes[first].outSegmentId)];
    EXPECT_EQ((CanvasPoint{straight.x1, straight.y1}), Centre(first));
    EXPECT_EQ((CanvasPoint{straight.x2, straight.y2}), Centre(end));

    // Saved and read again, the link is the same chain.
    build.works().DataChanged = true;
    ASSERT_TRUE(build.SaveWorks());
    const Flowsheet saved = fs();
    build.OpenWorksById(build.works().ID);
    ASSERT_EQ(LiveCount(fs().nodes), 2);
    EXPECT_EQ(fs().links[1], saved.links[1]);
    EXPECT_EQ(fs().nodes[1].x, saved.nodes[first].x);
}

TEST_F(FlowsheetEditorTest, EveryChangeToTheDrawingSetsTheLayoutFlagAndACancelledColourDoesNot)
{
    const int influent = editor.PlaceProcess(0, 100, 100, "Influent");
    FreeLink(influent, 32, 16, 200, 120);
    editor.PressOnNode(editor.draggedNode(), PointerButton::Left, false);
    editor.Drop(DragTarget::Canvas, 0, 260, 180);
    editor.PressOnCanvas(PointerButton::Left, 165, 120);  // selects the link at its first segment
    ASSERT_EQ(build.selection().link, 1);
    canvas.font = FontChoice{"DejaVu Sans", 10.5, true, false};

    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"thickness", [&] { editor.SetLinkThickness(3); }},
        {"line style", [&] { editor.SetLinkLineStyle(2); }},
        {"show name",
         [&] {
             build.selection().process = influent;
             editor.ShowProcessName();
         }},
        {"label drag",
         [&] {
             editor.PressOnLabel(influent, PointerButton::Left);
             editor.DragOver(DragTarget::Canvas, 0, 90, 150);
             editor.Drop(DragTarget::Canvas, 0, 95, 155);
         }},
        {"label font", [&] { editor.ChooseLabelFont(); }},
        {"legend font", [&] { editor.ChooseLegendFont(); }},
        {"legend texts", [&] { editor.EditLegend(); }},
        {"legend shown", [&] { editor.ShowLegend(true); }},
        {"picture turned", [&] { editor.RotateProcessPicture(influent); }},
    };
    for (const Step& step : steps) {
        build.works().FlowsheetChanged = false;
        step.act();
        EXPECT_TRUE(build.works().FlowsheetChanged) << step.what;
    }
    for (const LinkSegment& s : fs().segments) {
        EXPECT_EQ(s.thickness, 3);
        EXPECT_EQ(s.lineStyle, 2);
        EXPECT_EQ(ArrowHeadOf(s), 19);
        EXPECT_EQ(editor.Look(s.lineNumber).width, 4);
    }
    const FlowsheetProcess& p = fs().processes[influent];
    EXPECT_EQ((CanvasPoint{p.labelX, p.labelY}), (CanvasPoint{95, 155}));
    EXPECT_EQ(p.labelFont, "DejaVu Sans");
    EXPECT_EQ(p.fontSize, 10);  // 10.5 rounded to even
    EXPECT_TRUE(p.fontBold);
    EXPECT_EQ(build.works().FontName, "DejaVu Sans");
    EXPECT_EQ(build.works().Author, "A. Drawer");
    EXPECT_EQ(editor.legendText(),
              build.works().LegendName + "\r\nA. Drawer        " + build.works().Date + "\r\nStage 2");
    EXPECT_EQ(canvas.fontTitles, (std::vector<std::string>{"Label font", "Legend font"}));

    // The colour dialog: Cancel changes nothing, No changes nothing, Yes colours every segment.
    build.works().FlowsheetChanged = false;
    canvas.colour.reset();
    editor.ChooseLinkColour();
    EXPECT_FALSE(build.works().FlowsheetChanged);
    canvas.colour = 0x0000FF;
    ui.answers.push_back(answer::No);
    editor.ChooseLinkColour();
    EXPECT_FALSE(build.works().FlowsheetChanged);
    for (const LinkSegment& s : fs().segments)
        EXPECT_EQ(s.colour, 0);
    ui.answers.push_back(answer::Yes);
    editor.ChooseLinkColour();
    EXPECT_TRUE(build.works().FlowsheetChanged);
    for (const LinkSegment& s : fs().segments)
        EXPECT_EQ(s.colour, 0x0000FF);
}

TEST_F(FlowsheetEditorTest, ZoomScalesTheDrawingAndItsLabelsWithoutDriftingConnectionPoints)
{
    const int tank = editor.PlaceProcess(500, 300, 200, "Aeration");
    build.selection().process = tank;
    editor.ShowProcessName();
    const FlowsheetProcess& p = fs().processes[tank];
    EXPECT_EQ((CanvasPoint{p.labelX, p.labelY}), (CanvasPoint{300, 240}));  // under the icon
    const ProcessTypeInfo& type = build.catalogue()[build.catalogue().FindProcessTypeIndex(500)];
    const ProcessPictureInfo before = type.pictures[1];
    ASSERT_EQ(before.yIn[0], 13);

    editor.ZoomMenu(10);                     // out
    EXPECT_EQ(type.pictures[1].yIn[0], 10);  // 10.4
    EXPECT_FLOAT_EQ(p.x, 240);
    EXPECT_FLOAT_EQ(p.labelY, 192);  // the label keeps its place under the icon
    EXPECT_FLOAT_EQ(static_cast<float>(editor.IconHeight(tank)), 32);
    editor.ZoomMenu(20);  // in again
    EXPECT_EQ(build.works().Zoom, 1.0f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(type.pictures[1].xIn[k], before.xIn[k]);
        EXPECT_EQ(type.pictures[1].yIn[k], before.yIn[k]);
        EXPECT_EQ(type.pictures[1].yOut[k], before.yOut[k]);
    }
    EXPECT_FLOAT_EQ(p.x, 300);
    EXPECT_FLOAT_EQ(p.labelY, 240);
    // Ten turns of the wheel each way still end where they began.
    for (int i = 0; i < 10; ++i)
        editor.ZoomMenu(10);
    for (int i = 0; i < 10; ++i)
        editor.ZoomMenu(20);
    EXPECT_EQ(type.pictures[1].yIn[1], before.yIn[1]);

    // Normal view from zoom 2 halves every stored position.
    editor.ApplyZoom(2);
    EXPECT_EQ(build.works().Zoom, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 400);
    editor.ZoomMenu(40);
    EXPECT_EQ(build.works().Zoom, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 200);

    // Best fit of one icon reaching (348, 240) in an 800 by 600 viewer: 90 % of the height.
    editor.BestFit();
    EXPECT_NEAR(build.works().Zoom, 0.9 * 600 / 240, 1e-5);
    // On an empty flowsheet best fit is normal view.
    fs().processes[tank].deleted = true;
    editor.BestFit();
    EXPECT_EQ(build.works().Zoom, 1.0f);
}

TEST_F(FlowsheetEditorTest, AWorksSavedZoomedOpensAtItsZoomWithItsCanvasAndPoints)
{
    const int tank = editor.PlaceProcess(500, 300, 200, "Aeration");
    editor.ApplyZoom(2);
    build.works().DataChanged = true;
    ASSERT_TRUE(build.SaveWorks());
    const std::int16_t id = build.works().ID;
    ASSERT_TRUE(build.CloseWorks(true));
    build.OpenWorksById(id);
    ASSERT_EQ(build.works().ID, id);
    EXPECT_EQ(build.works().Zoom, 2.0f);
    EXPECT_NEAR(editor.canvasWidth(), 2 * 50000.0 / 15, 1e-6);
    EXPECT_DOUBLE_EQ(editor.IconHeight(tank), 80);
    const ProcessTypeInfo& type = build.catalogue()[build.catalogue().FindProcessTypeIndex(500)];
    EXPECT_EQ(type.pictures[1].yIn[0], 26);
    EXPECT_FLOAT_EQ(fs().processes[tank].x, 600);
    editor.ZoomMenu(40);
    EXPECT_EQ(type.pictures[1].yIn[0], 13);
    EXPECT_FLOAT_EQ(fs().processes[tank].x, 300);
    EXPECT_NEAR(editor.canvasWidth(), 50000.0 / 15, 1e-6);
}

TEST_F(FlowsheetEditorTest, TurningAPictureCyclesOverThePicturesThatExistAndMovesTheLinkEnds)
{
    const int influent = editor.PlaceProcess(0, 100, 100, "Influent");
    const int tank = editor.PlaceProcess(500, 300, 200, "Aeration");
    ASSERT_EQ(fs().processes[influent].pictureNumber, 5);
    FreeLink(influent, 32, 16, 200, 120);
    const int first = fs().FindNodeIndex(fs().processes[influent].outNodeId[0]);

    std::vector<int> numbers;
    std::vector<int> resources;
    for (int i = 0; i < 5; ++i) {
        numbers.push_back(fs().processes[influent].pictureNumber);
        resources.push_back(editor.ResourceOf(influent));
        if (i < 4)
            editor.RotateProcessPicture(influent);
    }
    EXPECT_EQ(numbers, (std::vector<int>{5, 6, 7, 8, 5}));
    EXPECT_EQ(resources, (std::vector<int>{30002, 30003, 30004, 30005, 30002}));
    // Picture 6 has its outlet at (16, 32): the first node follows it.
    editor.RotateProcessPicture(influent);
    EXPECT_EQ(Centre(first), (CanvasPoint{120, 130}));  // (116, 132) on the grid

    // A tank has one picture of each style: turning keeps the picture drawn,
    // and the picture drawn is the one whose points are used.
    editor.RotateProcessPicture(tank);
    EXPECT_EQ(fs().processes[tank].pictureNumber, 2);
    EXPECT_EQ(editor.ResourceOf(tank), 504);
    fs().processes[tank].pictureNumber = 1;  // a classic picture stays classic
    editor.RotateProcessPicture(tank);
    EXPECT_EQ(fs().processes[tank].pictureNumber, 1);
    EXPECT_EQ(editor.ResourceOf(tank), 502);

    // Restored, the icon keeps its own picture.
    fs().processes[influent].deleted = true;
    fs().processes[influent].deleted = false;
    editor.ReloadProcessIcon(influent);
    EXPECT_EQ(fs().processes[influent].pictureNumber, 6);
    EXPECT_EQ(editor.ResourceOf(influent), 30003);
}

TEST_F(FlowsheetEditorTest, NodeIconsShowBendsAndTheFreeEndOfTheSelectedLinkOnly)
{
    const int influent = editor.PlaceProcess(0, 100, 100, "Influent");
    FreeLink(influent, 32, 16, 200, 120);
    editor.PressOnNode(editor.draggedNode(), PointerButton::Left, false);
    editor.Drop(DragTarget::Canvas, 0, 260, 180);
    editor.SelectLink(1);
    std::vector<int> shown;
    for (const NodeIcon& icon : editor.nodeIcons())
        if (icon.visible)
            shown.push_back(icon.node);
    EXPECT_EQ(shown, (std::vector<int>{2, 3}));  // the bend and the free end, never the first node
    for (int s = 1; s <= fs().segments.count(); ++s)
        EXPECT_EQ(editor.Look(s).drawnStyle, 3);  // a selected link is dotted
    editor.PressOnCanvas(PointerButton::Left, 600, 600);
    EXPECT_TRUE(editor.nodeIcons().empty());
    EXPECT_EQ(build.selection().link, 0);
    for (int s = 1; s <= fs().segments.count(); ++s)
        EXPECT_EQ(editor.Look(s).drawnStyle, 1);
}

// New processes from the palette, made by the modules that are built, with the
// option "Edit new process" off (no dialog).
TEST_F(FlowsheetEditorTest, APaletteDropMakesTheUnitThroughItsModuleCentredAndSnapped)
{
    UnitModuleRegistry registry;
    UnitServices services = testing::StandInServices();
    services.worksDatabase = [this]() -> SQLite::Database& { return db(); };
    CurrentProcess current;
    services.setCurrentProcess = [&current](std::int16_t model, std::int16_t stages) { current = {model, stages}; };
    RegisterBuiltModules(registry, services);
    UnitSwitchboard board(registry);
    editor.SetUnits(&board, &current);
    const ProcessTypeCatalogue& catalogue = build.catalogue();

    // A settling tank dropped so that its icon's left would be 123: it snaps to 120.
    const int settler = editor.AddProcessFromPalette(catalogue.FindProcessTypeIndex(700), 123 + 24, 83 + 20);
    ASSERT_EQ(settler, 1);
    const FlowsheetProcess& made = fs().processes[settler];
    EXPECT_EQ(made.x, 120.0f);
    EXPECT_EQ(made.y, 80.0f);
    EXPECT_EQ(made.id, 1);
    EXPECT_EQ(made.index, 1);
    EXPECT_FALSE(made.name.empty());
    EXPECT_EQ(made.name, registry.Find("SECONDRY")->UnitName(1));
    EXPECT_EQ(made.pictureNumber, 2);
    EXPECT_EQ(made.labelX, -1.0f);
    EXPECT_EQ(made.labelFont, "Arial");
    EXPECT_EQ(made.fontSize, 8);
    // The module's model and layers are written into the record.
    EXPECT_EQ(made.model, 2);
    EXPECT_EQ(made.numberOfStages, 8);
    EXPECT_EQ(build.selection().process, settler);
    EXPECT_TRUE(build.works().DataChanged);
    EXPECT_TRUE(build.works().FlowsheetChanged);

    EXPECT_EQ(fs().processes.count(), 1);

    // Outlets are numbered per type: the first outfall is 1 although an outlet is 1 too.
    const int outlet = editor.AddProcessFromPalette(catalogue.FindProcessTypeIndex(10800), 400, 100);
    const int outfall = editor.AddProcessFromPalette(catalogue.FindProcessTypeIndex(10900), 400, 200);
    const int second = editor.AddProcessFromPalette(catalogue.FindProcessTypeIndex(10800), 400, 300);
    EXPECT_EQ(fs().processes[outlet].index, 1);
    EXPECT_EQ(fs().processes[outfall].index, 1);
    EXPECT_EQ(fs().processes[second].index, 2);
    EXPECT_EQ(fs().processes[outfall].name, catalogue[catalogue.FindProcessTypeIndex(10900)].name + " 1");
    EXPECT_EQ(fs().processes[second].id, 4);
    EXPECT_EQ(fs().processes[outlet].model, 0);

    // The user models are built, but a site without a catalogue of its models gets no unit from a drop.
    EXPECT_TRUE(editor.TypeAvailable(catalogue.FindProcessTypeIndex(4000)));
    const int users = fs().processes.count();
    EXPECT_EQ(editor.AddProcessFromPalette(catalogue.FindProcessTypeIndex(4000), 300, 300), 0);
    EXPECT_TRUE(fs().processes[users + 1].deleted);

    // The menus of the selection: the settling tank in build view.
    editor.SelectProcess(settler);
    const ObjectMenuState menus = editor.ProcessMenus();
    EXPECT_TRUE(menus.processItem);
    EXPECT_TRUE(menus.input[1].enabled);
    EXPECT_TRUE(menus.input[2].enabled);
    EXPECT_FALSE(menus.input[5].enabled);
    // A drop on a type without module, or with no works open, changes nothing.
    editor.SetUnits(nullptr, nullptr);
    EXPECT_FALSE(editor.TypeAvailable(catalogue.FindProcessTypeIndex(700)));
    EXPECT_TRUE(editor.TypeAvailable(catalogue.FindProcessTypeIndex(11000)));
    EXPECT_FALSE(editor.TypeAvailable(0));
    EXPECT_FALSE(editor.TypeAvailable(catalogue.count() + 1));
}

// A user unit placed with a model of the site's catalogue: its ports are the
// definition's points and names, a point named "None" is not offered, and they
// follow the zoom.
TEST_F(FlowsheetEditorTest, AUserUnitsPortsComeFromItsDefinition)
{
    testing::WriteFile(userFolder / "site" / "User.dat", "NAME=Tank, CODE=100, FILE=tank.def\n");
    testing::WriteFile(userFolder / "site" / "tank.def",
                       "[CONNECTIONS]\nINLET1 X=4, Y=7, NAME=Feed\nINLET2 X=0, Y=9, NAME=None\n"
                       "OUTLET1 X=40, Y=8, NAME=Out\n\n\n\n\n");
    UnitModuleRegistry registry;
    UnitServices services = testing::StandInServices();
    services.worksDatabase = [this]() -> SQLite::Database& { return db(); };
    ProgramState state;
    state.editNewProcess = true;
    services.state = &state;
    services.showDialog = [](const std::string&, const DialogItems&, DialogValues& values, std::int16_t, std::int16_t,
                             std::int16_t, bool) -> std::int16_t {
        values.at(1) = DialogValue("TANK");
        return 1;
    };
    CurrentProcess current;
    services.setCurrentProcess = [&current](std::int16_t model, std::int16_t stages) { current = {model, stages}; };
    RegisterBuiltModules(registry, services);
    auto* users = dynamic_cast<UserStub*>(registry.Find("UserStub"));
    ASSERT_NE(users, nullptr);
    users->SetCatalogueFolder(userFolder / "site");
    UnitSwitchboard board(registry);
    editor.SetUnits(&board, &current);

    const int at = editor.AddProcessFromPalette(build.catalogue().FindProcessTypeIndex(4000), 300, 300);
    ASSERT_GT(at, 0);
    EXPECT_EQ(fs().processes[at].model, 100);
    const PortLook ports = editor.PortsOf(at);
    EXPECT_TRUE(ports.points.present[0]);
    EXPECT_EQ(ports.points.x[0], 4.0f);
    EXPECT_EQ(ports.points.y[0], 7.0f);
    EXPECT_FALSE(ports.points.present[1]);  // "None"
    EXPECT_FALSE(ports.points.present[2]);  // not in the section
    EXPECT_TRUE(ports.points.present[3]);
    EXPECT_EQ(ports.names[0], "FEED");  // unquoted: upper-cased by the reading
    EXPECT_EQ(ports.names[3], "OUT");

    users->ScaleConnectionPoints(0.5f);
    EXPECT_EQ(editor.PortsOf(at).points.x[0], 2.0f);
    EXPECT_EQ(editor.PortsOf(at).points.y[0], 4.0f);
}

}  // namespace
}  // namespace velda::frontend
