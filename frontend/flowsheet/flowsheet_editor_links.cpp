// FlowsheetEditor: links, nodes and segments, and the drags.

#include "flowsheet/flowsheet_editor.h"

#include "flowsheet/flowsheet_editor_support.h"
#include "dialogs/dialog_engine.h"
#include "flowsheet/unit_menu_facts.h"
#include "shell/shell_context.h"
#include "units/framework/run_services.h"
#include "works/works_lifecycle.h"
#include "works/works_text.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

using namespace flowsheet_editor_detail;

// ---------------------------------------------------------------------------
// Links, nodes and segments.

int FlowsheetEditor::NewLinkFromOutlet(int process, int outlet)
{
    // Outlets count from 1, so outlet 2 reads typeOut[1]. If the process has no known type,
    // streamType keeps its default. Only the link record and its binding are made here: nodes and
    // segments come from NewNode and NewSegmentFromNode. The return value is the position in the
    // link list, not the link id.
    Flowsheet& fs = lists();
    const FlowsheetProcess& p = fs.processes[process];
    FlowstreamLink link;
    link.id = fs.NextFreeLinkId();
    link.name = DefaultStreamName(link.id);
    link.fromProcessId = p.id;
    link.fromProcessOutlet = static_cast<std::int16_t>(outlet);
    if (const ProcessTypeInfo* type = TypeOf(p))
        link.streamType = type->typeOut[static_cast<std::size_t>(outlet - 1)];
    // The ids are copied first because std::move gives the link away to the list, and the local
    // must not be read after that.
    const std::int16_t linkId = link.id;
    const std::int16_t processId = p.id;
    const int position = fs.links.append(std::move(link));
    selection().link = position;
    canvas_->selectionChanged();
    // Inlets and outlets of a process share one slot numbering: inlets use 1 to 3 as they are,
    // outlets are shifted by 3. Outlet 2 therefore binds to slot 5. DeleteLink clears the same
    // slot by binding id 0 to it.
    build_.BindLinkToProcess(linkId, processId, outlet + 3);
    LayoutChanged();
    works().DataChanged = true;
    return position;
}

// Takes the centre of the node and stores its top left corner, kNodeHalf less on both axes. Code
// that needs the centre again, such as a segment end, adds kNodeHalf back. The grid applies to the
// centre, so it must be snapped before the subtraction.
int FlowsheetEditor::NewNode(float x, float y, std::int16_t linkId)
{
    Flowsheet& fs = lists();
    LinkNode node;
    node.id = fs.NextFreeNodeId();
    SnapToGrid(x, y, nodeGrid_);
    node.x = x - kNodeHalf;
    node.y = y - kNodeHalf;
    node.linkId = linkId;
    return fs.nodes.append(node);
}

// Extends a link by one step: adds a node at (x, y) and a segment that runs from node a to it,
// both carrying the link id of a. Returns the position of the new node, not of the segment. The
// new node has no outgoing segment yet, which is what makes it the free end of the link.
int FlowsheetEditor::NewSegmentFromNode(int a, float x, float y)
{
    Flowsheet& fs = lists();
    const int n = NewNode(x, y, fs.nodes[a].linkId);
    LinkSegment segment;
    segment.id = fs.NextFreeSegmentId();
    segment.linkId = fs.nodes[a].linkId;
    segment.colour = defaultColour_;
    segment.lineStyle = 1;
    segment.thickness = 1;
    // The ends are read back from the stored nodes rather than taken from x and y, since NewNode
    // may have snapped the point to the grid.
    segment.x1 = fs.nodes[a].x + kNodeHalf;
    segment.y1 = fs.nodes[a].y + kNodeHalf;
    segment.x2 = fs.nodes[n].x + kNodeHalf;
    segment.y2 = fs.nodes[n].y + kNodeHalf;
    const std::int16_t id = segment.id;
    const int s = fs.segments.append(segment);
    fs.segments[s].lineNumber = s;
    // Nodes refer to segments by id, while the lists are indexed by position. The previous
    // outSegmentId of a is overwritten, so a caller that splits an existing segment has to hang
    // the old one on the new node, as InsertBend does.
    fs.nodes[a].outSegmentId = id;
    fs.nodes[n].inSegmentId = id;
    EnsureSegment(s);
    // The segment starts out in the selected look, because the link being extended is the one
    // picked. The stored lineStyle stays 1 and comes back when SelectLink picks something else.
    looks_[static_cast<std::size_t>(s)] = SegmentLook{true, kSelectedLineStyle, 1};
    canvas_->segmentChanged(s);
    LayoutChanged();
    return n;
}

void FlowsheetEditor::ShowNodeIcon(int node, bool visible)
{
    const LinkNode& n = flowsheet().nodes[node];
    nodeIcons_.push_back(NodeIcon{node, n.x, n.y, visible});
    canvas_->nodeIconsChanged();
}

void FlowsheetEditor::MoveNode(int node, float x, float y)
{
    // x and y are the wanted centre. After snapping, the result is compared with the stored corner
    // before it is overwritten, so a drag within one grid cell does not mark the layout as
    // changed.
    SnapToGrid(x, y, nodeGrid_);
    LinkNode& n = lists().nodes[node];
    if (n.x != x - kNodeHalf || n.y != y - kNodeHalf)
        LayoutChanged();
    n.x = x - kNodeHalf;
    n.y = y - kNodeHalf;
    MoveSegmentEnds(node, x, y);
}

// Pulls the attached segments to a node centre without moving the node or snapping. A node is the
// second end (x2, y2) of its incoming segment and the first end (x1, y1) of its outgoing one.
// RemoveAllBends calls this directly to keep the last node exactly in place.
void FlowsheetEditor::MoveSegmentEnds(int node, float x, float y)
{
    Flowsheet& fs = lists();
    const LinkNode& n = fs.nodes[node];
    // Only an end that moves changes the drawing: a node dropped where it was (a click
    // on it, a drag back to its place) leaves nothing to save.
    bool moved = false;
    const auto place = [&moved, x, y](float& ex, float& ey) {
        moved = moved || ex != x || ey != y;
        ex = x;
        ey = y;
    };
    // Id 0 means that no segment is attached on that side, as at the start or the free end of a
    // link. Position 0 from the lookup means that the id was not found; list positions start at 1.
    if (n.inSegmentId != 0)
        if (const int s = fs.FindSegmentIndex(n.inSegmentId); s != 0) {
            place(fs.segments[s].x2, fs.segments[s].y2);
            canvas_->segmentChanged(s);
        }
    if (n.outSegmentId != 0)
        if (const int s = fs.FindSegmentIndex(n.outSegmentId); s != 0) {
            place(fs.segments[s].x1, fs.segments[s].y1);
            canvas_->segmentChanged(s);
        }
    if (moved)
        LayoutChanged();
}

void FlowsheetEditor::UnloadNodeIcons()
{
    nodeIcons_.clear();
    canvas_->nodeIconsChanged();
}

// Takes a link id but stores a list position in the selection. Id 0, or an id that is not found,
// clears the selection. Segments of other links are handled too, so the link picked before gets
// its own style back.
void FlowsheetEditor::SelectLink(std::int16_t linkId)
{
    Flowsheet& fs = lists();
    const int link = linkId == 0 ? 0 : fs.FindLinkIndex(linkId);
    selection().link = link;
    for (int s = 1; s <= fs.segments.count(); ++s) {
        if (fs.segments[s].deleted)
            continue;
        EnsureSegment(s);
        SegmentLook& look = looks_[static_cast<std::size_t>(s)];
        const bool ofLink = link != 0 && fs.segments[s].linkId == linkId;
        // Only the drawn style changes. The stored lineStyle is left alone, which is what allows
        // the look to be undone on the next selection.
        look.drawnStyle = ofLink ? kSelectedLineStyle : fs.segments[s].lineStyle;
        canvas_->segmentChanged(s);
    }
    nodeIcons_.clear();
    if (link != 0) {
        // Icons mark the nodes that can be gripped. The start node has no incoming segment and
        // gets none; bends get one; the last node gets one only while the link has no target
        // process. A link of start, one bend and end shows two icons when its end is free and one
        // when it is connected.
        const bool connected = fs.links[link].toProcessId != 0;
        for (int n = 1; n <= fs.nodes.count(); ++n) {
            const LinkNode& node = fs.nodes[n];
            if (node.deleted || node.linkId != linkId || node.inSegmentId == 0)
                continue;
            if (node.outSegmentId != 0 || !connected)
                nodeIcons_.push_back(NodeIcon{n, node.x, node.y, true});
        }
    }
    canvas_->nodeIconsChanged();
    canvas_->selectionChanged();
}

void FlowsheetEditor::SayLinkPicked(std::int16_t linkId)
{
    const Flowsheet& fs = flowsheet();
    const int link = linkId == 0 ? 0 : fs.FindLinkIndex(linkId);
    const std::string name = link != 0 ? Trimmed(fs.links[link].name) : std::string();
    // A link without a name, or no link at all, puts the status text back to "Ready".
    shell_.utils.SetStatusText(name.empty() ? "Ready" : name + " selected");
}

void FlowsheetEditor::StartNodeDrag(int node)
{
    draggedNode_ = node;
    drag_ = DragKind::Node;
    // The icon of the node is hidden while it is dragged.
    for (NodeIcon& icon : nodeIcons_)
        if (icon.node == node)
            icon.visible = false;
    canvas_->setDragLook(DragLook::Template);
    canvas_->nodeIconsChanged();
}

void FlowsheetEditor::PressOnNode(int node, PointerButton button, bool modifier)
{
    selection().node = node;
    SayLinkPicked(flowsheet().nodes[node].linkId);
    // In the run view the layout is not edited: a left press asks for the results of the link and
    // another button opens the popup. Outside it, another button opens the popup as well, and only
    // a left press goes on to the drags below.
    if (RunView() || button != PointerButton::Left) {
        if (button != PointerButton::Left)
            canvas_->openPopup(CanvasPopup::Stream);
        else
            ShowPressedLinkResults(flowsheet().nodes[node].linkId);
        return;
    }
    const LinkNode& n = flowsheet().nodes[node];
    // A node with an outgoing segment is a start or a bend and is dragged itself. With the
    // modifier the free end is dragged too, instead of growing a new segment.
    if (modifier || n.outSegmentId != 0) {
        StartNodeDrag(node);
        return;
    }
    // A plain press on the free end extends the link by one bend.
    const int end = NewSegmentFromNode(node, n.x + kNodeHalf, n.y + kNodeHalf);
    // The new segment has almost no length at first; dragging its end node stretches it. The icon
    // has to be added before StartNodeDrag, which hides the icons of the dragged node that are
    // already in the list.
    ShowNodeIcon(end, true);
    StartNodeDrag(end);
}

void FlowsheetEditor::ShowPressedLinkResults(std::int16_t linkId)
{
    // Before the run has results there is nothing to show: the press only selects.
    if (runFinished && linkResultsRequested && linkId != 0)
        linkResultsRequested(linkId);
}

void FlowsheetEditor::PressOnCanvas(PointerButton button, float x, float y)
{
    lastPress_ = CanvasPoint{x, y};
    const Flowsheet& fs = flowsheet();
    // The segment with the lowest position wins where several lie under the point, because the
    // loop returns on its first hit.
    for (int s = 1; s <= fs.segments.count(); ++s) {
        const LinkSegment& segment = fs.segments[s];
        if (segment.deleted || !PointNearSegment(x, y, segment.x1, segment.y1, segment.x2, segment.y2))
            continue;
        // SelectLink sets only the link part of the selection, so the segment is stored here.
        // InsertBendAtSelection and ChooseLinkColour read it later.
        selection().segment = s;
        SelectLink(segment.linkId);
        SayLinkPicked(segment.linkId);
        streamPicked_ = true;
        // With a run open a press leads to results or the popup, and no bend point is recorded.
        if (shell_.state.currentRunId > 0) {
            if (button != PointerButton::Left)
                canvas_->openPopup(CanvasPopup::Stream);
            else
                ShowPressedLinkResults(segment.linkId);
            return;
        }
        // The press point is kept because the popup command comes later without coordinates;
        // InsertBend places the new node there.
        if (button == PointerButton::Right) {
            bendX_ = x;
            bendY_ = y;
            canvas_->openPopup(CanvasPopup::Stream);
        }
        return;
    }
    // The empty canvas: a left press draws a band; with a box, any press moves its group.
    SelectLink(0);
    // SelectLink(0) leaves these two fields as they were. Without the reset, a bend command could
    // still act on the node or segment picked before.
    selection().node = 0;
    selection().segment = 0;
    switch (boxState_) {
    case BoxState::Idle:
        if (button == PointerButton::Left) {
            boxState_ = BoxState::Band;
            anchorX_ = x;
            anchorY_ = y;
            frame_ = SelectionFrame{true, x, y, 1, 1};
            canvas_->selectionFrameChanged();
        } else {
            SelectProcess(0);
        }
        return;
    // The places of the frame and of the group members are recorded at the moment of the press.
    // Process places are taken as stored, node places as centres, in the same order as
    // group_.processes and group_.nodes. The lists are cleared first so that entries of an earlier
    // move do not shift that order.
    case BoxState::Box:
        boxState_ = BoxState::Moving;
        moveStartX_ = x;
        moveStartY_ = y;
        moveFrame_ = frame_;
        iconStarts_.clear();
        for (int p : group_.processes)
            iconStarts_.push_back({fs.processes[p].x, fs.processes[p].y});
        nodeStarts_.clear();
        for (int n : group_.nodes)
            nodeStarts_.push_back({fs.nodes[n].x + kNodeHalf, fs.nodes[n].y + kNodeHalf});
        return;
    // A press while a band or a move is already under way leaves its anchor and recorded places
    // untouched.
    case BoxState::Band:
    case BoxState::Moving: return;
    }
}

// Splits segment s at the remembered press point. A new segment runs from the old start to the new
// node, and s keeps its id but now begins at that node. With a start at (10, 10), an end at (100,
// 10) and a bend at (50, 40) on the grid, the new segment is (10, 10) to (50, 40) and s becomes
// (50, 40) to (100, 10).
void FlowsheetEditor::InsertBend(int s)
{
    Flowsheet& fs = lists();
    // Position 0 stands for no selection, so the command does nothing when no segment was picked.
    if (s < 1 || s > fs.segments.count() || fs.segments[s].deleted)
        return;
    int start = 0;
    int end = 0;
    fs.FindSegmentEnds(fs.segments[s].id, start, end);
    if (start == 0)
        return;
    const int n = NewSegmentFromNode(start, bendX_, bendY_);
    fs.segments[s].x1 = fs.nodes[n].x + kNodeHalf;
    fs.segments[s].y1 = fs.nodes[n].y + kNodeHalf;
    // Closes the chain. NewSegmentFromNode has already pointed the start node at the new segment,
    // and the end node still has s as its incoming segment, so this is the one reference left to
    // set.
    fs.nodes[n].outSegmentId = fs.segments[s].id;
    canvas_->segmentChanged(s);
    // Selecting the link again rebuilds the icon list, which gives the new bend its icon and
    // redraws both parts as selected.
    SelectLink(selection().link != 0 ? fs.links[selection().link].id : fs.segments[s].linkId);
    LayoutChanged();
}

// Joins the two segments at bend a into one. The incoming segment e survives and is stretched to
// the far end b of the outgoing segment d, which is marked deleted together with the node.
void FlowsheetEditor::RemoveBend(int a)
{
    Flowsheet& fs = lists();
    if (a < 1 || a > fs.nodes.count())
        return;
    LinkNode& node = fs.nodes[a];
    // Only a true bend has segments on both sides. The start and the last node of a link are
    // refused, as removing them would cut it off from its ends.
    if (node.deleted || node.inSegmentId == 0 || node.outSegmentId == 0)
        return;
    // Both lookups are checked before anything is marked, so an unresolved id leaves the link as
    // it was.
    const int d = fs.FindSegmentIndex(node.outSegmentId);
    const int e = fs.FindSegmentIndex(node.inSegmentId);
    if (d == 0 || e == 0)
        return;
    node.deleted = true;
    std::erase_if(nodeIcons_, [a](const NodeIcon& icon) { return icon.node == a; });
    fs.segments[d].deleted = true;
    int start = 0;
    int b = 0;
    fs.FindSegmentEnds(fs.segments[d].id, start, b);
    canvas_->segmentChanged(d);
    canvas_->nodeIconsChanged();
    if (b == 0)
        return;
    // Node b has to know its new incoming segment before MoveNode runs. The move passes the centre
    // b already has; its purpose is to pull the second end of e over to b.
    fs.nodes[b].inSegmentId = fs.segments[e].id;
    MoveNode(b, fs.nodes[b].x + kNodeHalf, fs.nodes[b].y + kNodeHalf);
    LayoutChanged();
}

// Returns a node position, or 0 when none is found. For a connected link the node recorded at the
// inlet of the target process is used; otherwise, or if that slot is empty, it is the first live
// node of the link without an outgoing segment.
int FlowsheetEditor::LastNodeOfLink(const FlowstreamLink& link) const
{
    const Flowsheet& fs = flowsheet();
    if (link.toProcessId != 0) {
        const FlowsheetProcess& to = fs.processes[fs.FindProcessIndex(link.toProcessId)];
        if (link.toProcessInlet >= 1 && link.toProcessInlet <= 3)
            if (const std::int16_t id = to.inNodeId[static_cast<std::size_t>(link.toProcessInlet - 1)]; id != 0)
                return fs.FindNodeIndex(id);
    }
    for (int n = 1; n <= fs.nodes.count(); ++n)
        if (!fs.nodes[n].deleted && fs.nodes[n].linkId == link.id && fs.nodes[n].outSegmentId == 0)
            return n;
    return 0;
}

// Reduces a link to one straight segment between its first node c and its last node d. With c, two
// bends and d there are three segments: the one leaving c is kept and stretched to d, the other
// two and both bends are marked deleted.
void FlowsheetEditor::RemoveAllBends(int l)
{
    Flowsheet& fs = lists();
    if (l < 1 || l > fs.links.count() || fs.links[l].deleted)
        return;
    const FlowstreamLink& link = fs.links[l];
    int c = 0;
    if (link.fromProcessId != 0 && link.fromProcessOutlet >= 1 && link.fromProcessOutlet <= 3) {
        const FlowsheetProcess& from = fs.processes[fs.FindProcessIndex(link.fromProcessId)];
        if (const std::int16_t id = from.outNodeId[static_cast<std::size_t>(link.fromProcessOutlet - 1)]; id != 0)
            c = fs.FindNodeIndex(id);
    }
    const int d = LastNodeOfLink(link);
    // A link with a missing end, or whose first node is also its last, has nothing to straighten.
    if (c == 0 || d == 0 || c == d)
        return;
    for (int n = 1; n <= fs.nodes.count(); ++n)
        if (n != c && n != d && fs.nodes[n].linkId == link.id && !fs.nodes[n].deleted)
            fs.nodes[n].deleted = true;
    std::erase_if(nodeIcons_, [d](const NodeIcon& icon) { return icon.node != d; });
    const std::int16_t kept = fs.nodes[c].outSegmentId;
    for (int s = 1; s <= fs.segments.count(); ++s) {
        LinkSegment& segment = fs.segments[s];
        if (segment.linkId != link.id || segment.deleted)
            continue;
        if (segment.id != kept) {
            segment.deleted = true;
            canvas_->segmentChanged(s);
        }
    }
    // The kept segment still ends at the first bend until it is attached to d and pulled there.
    // MoveSegmentEnds is used instead of MoveNode so that d is not snapped to the grid and stays
    // on its connector.
    fs.nodes[d].inSegmentId = kept;
    MoveSegmentEnds(d, fs.nodes[d].x + kNodeHalf, fs.nodes[d].y + kNodeHalf);
    canvas_->nodeIconsChanged();
    LayoutChanged();
}

// Entries are marked deleted and stay in their lists, so positions held elsewhere do not shift and
// loops have to skip marked entries. The processes at both ends are released as well: their node
// slot becomes 0, which lets the inlet accept another link.
void FlowsheetEditor::DeleteLink(int l)
{
    Flowsheet& fs = lists();
    if (l < 1 || l > fs.links.count() || fs.links[l].deleted)
        return;
    FlowstreamLink& link = fs.links[l];
    link.deleted = true;
    if (link.fromProcessId != 0 && link.fromProcessOutlet >= 1 && link.fromProcessOutlet <= 3) {
        if (const int p = fs.FindProcessIndex(link.fromProcessId); p != 0)
            fs.processes[p].outNodeId[static_cast<std::size_t>(link.fromProcessOutlet - 1)] = 0;
        // Binding link id 0 frees the slot. The outlet carries the same shift by 3 as in
        // NewLinkFromOutlet, while the inlet further down is passed unshifted.
        build_.BindLinkToProcess(0, link.fromProcessId, link.fromProcessOutlet + 3);
    }
    if (link.toProcessId != 0 && link.toProcessInlet >= 1 && link.toProcessInlet <= 3) {
        if (const int p = fs.FindProcessIndex(link.toProcessId); p != 0)
            fs.processes[p].inNodeId[static_cast<std::size_t>(link.toProcessInlet - 1)] = 0;
        build_.BindLinkToProcess(0, link.toProcessId, link.toProcessInlet);
    }
    for (LinkNode& n : fs.nodes)
        if (n.linkId == link.id)
            n.deleted = true;
    for (int s = 1; s <= fs.segments.count(); ++s)
        if (fs.segments[s].linkId == link.id) {
            fs.segments[s].deleted = true;
            // The canvas must be told here, segment by segment: SelectLink below skips deleted
            // segments and would not report them.
            canvas_->segmentChanged(s);
        }
    SelectLink(0);
    LayoutChanged();
    works().DataChanged = true;
}

// The entry from 1 to 4 is stored as a code in every live segment of the selected link, and
// LineWidthOf turns it into the width drawn. Keeping the code is what lets ClearSankey work out
// the normal width again.
void FlowsheetEditor::SetLinkThickness(int entry)
{
    Flowsheet& fs = lists();
    if (selection().link == 0 || entry < 1 || entry > 4)
        return;
    const std::int16_t linkId = fs.links[selection().link].id;
    for (int s = 1; s <= fs.segments.count(); ++s)
        if (!fs.segments[s].deleted && fs.segments[s].linkId == linkId) {
            fs.segments[s].thickness = static_cast<std::int16_t>(entry);
            setLineWidth(s, LineWidthOf(fs.segments[s].thickness));
        }
    LayoutChanged();
}

void FlowsheetEditor::SetLinkLineStyle(int style)
{
    Flowsheet& fs = lists();
    if (selection().link == 0 || style < 1 || style > 5)
        return;
    const std::int16_t linkId = fs.links[selection().link].id;
    for (int s = 1; s <= fs.segments.count(); ++s)
        if (!fs.segments[s].deleted && fs.segments[s].linkId == linkId) {
            fs.segments[s].lineStyle = static_cast<std::int16_t>(style);
            setLineDashStyle(s, style);
        }
    LayoutChanged();
}

void FlowsheetEditor::ChooseLinkColour()
{
    Flowsheet& fs = lists();
    const int selected = selection().segment;
    if (selection().link == 0 || selected < 1 || selected > fs.segments.count())
        return;
    // The chooser opens with the colour of the picked segment, so a segment has to be selected as
    // well as a link. The colour then goes to all live segments of the link.
    const std::optional<std::int32_t> colour = canvas_->chooseColour(fs.segments[selected].colour);
    if (!colour)
        return;  // cancelled: nothing changed
    // Any answer other than Yes drops the chosen colour before a segment has been touched.
    if (shell_.errors.ShowErrorMessage(32170) != answer::Yes)
        return;
    const std::int16_t linkId = fs.links[selection().link].id;
    for (int s = 1; s <= fs.segments.count(); ++s)
        if (!fs.segments[s].deleted && fs.segments[s].linkId == linkId) {
            fs.segments[s].colour = *colour;
            canvas_->segmentChanged(s);
        }
    LayoutChanged();
}

void FlowsheetEditor::ChooseDefaultColour()
{
    // Affects segments created from now on, through NewSegmentFromNode; existing ones keep their
    // colour.
    if (const std::optional<std::int32_t> colour = canvas_->chooseColour(defaultColour_))
        defaultColour_ = *colour;
}

void FlowsheetEditor::SetDefaultThickness(int entry)
{
    if (entry >= 1 && entry <= 4)
        defaultThickness_ = static_cast<std::int16_t>(entry);
}

// Shows a value as line width on the live segments of one link. Only the looks are changed, not
// the stored thickness, and the layout is not marked as changed, so ClearSankey can undo it all.
void FlowsheetEditor::SetLineThickness(double thickness, std::int32_t linkId)
{
    Flowsheet& fs = lists();
    for (int s = 1; s <= fs.segments.count(); ++s) {
        if (fs.segments[s].deleted || fs.segments[s].linkId != linkId)
            continue;
        EnsureSegment(s);
        SegmentLook& look = looks_[static_cast<std::size_t>(s)];
        const int width = SankeyLineWidth(thickness);
        // A width of 0 hides the segment instead of drawing it, and the look keeps its last width.
        look.visible = width > 0;
        if (width > 0)
            look.width = width;
        canvas_->segmentChanged(s);
        // Set only once a segment was really altered, so ClearSankey has nothing to do when no
        // segment matched the link id.
        sankeyShown_ = true;
    }
}

void FlowsheetEditor::ClearSankey()
{
    if (!sankeyShown_)
        return;
    sankeyShown_ = false;
    Flowsheet& fs = lists();
    for (int s = 1; s <= fs.segments.count(); ++s) {
        if (fs.segments[s].deleted)
            continue;
        EnsureSegment(s);
        SegmentLook& look = looks_[static_cast<std::size_t>(s)];
        // Segments hidden for a zero width become visible again here, and the width is computed
        // afresh from the stored thickness code.
        look.visible = true;
        look.width = LineWidthOf(fs.segments[s].thickness);
        canvas_->segmentChanged(s);
    }
    canvas_->sankeyCleared();
}

void FlowsheetEditor::InsertBendAtSelection() { InsertBend(selection().segment); }

void FlowsheetEditor::RemoveSelectedBend()
{
    RemoveBend(selection().node);
    // The position is dropped even if RemoveBend refused the node, so a second command does not
    // aim at a deleted bend.
    selection().node = 0;
}

void FlowsheetEditor::RemoveAllBendsOfSelection() { RemoveAllBends(selection().link); }

void FlowsheetEditor::DeleteSelectedLink()
{
    if (!FinishedRunOpen())
        DeleteLink(selection().link);
}

bool FlowsheetEditor::StreamPickedLast() const
{
    const int link = build_.selection().link;
    // The selection is checked again because the link may have been deleted since it was picked;
    // the flag alone does not tell.
    return streamPicked_ && link >= 1 && link <= flowsheet().links.count() && !flowsheet().links[link].deleted;
}

// ---------------------------------------------------------------------------
// Drags.

void FlowsheetEditor::DragOver(DragTarget target, int position, float x, float y, float ox, float oy)
{
    if (target == DragTarget::Canvas && !canvasTinted_) {
        canvasTinted_ = true;
        canvas_->canvasChanged();
    }
    switch (drag_) {
    case DragKind::None: return;
    case DragKind::Process:
        if (target != DragTarget::Elsewhere)
            DragProcessTo(draggedProcess_, x, y);
        return;
    case DragKind::Label:
        if (target != DragTarget::Canvas)
            return;
        // Positive values are process positions, 0 is the legend and -1 means that no label is
        // dragged. A process label is written both to the process and to labelPlaces_, so the
        // stored and the drawn place agree.
        if (draggedLabel_ > 0) {
            FlowsheetProcess& p = lists().processes[draggedLabel_];
            p.labelX = x;
            p.labelY = y;
            EnsureProcess(draggedLabel_);
            labelPlaces_[static_cast<std::size_t>(draggedLabel_)] = CanvasPoint{x, y};
            canvas_->labelChanged(draggedLabel_);
            LayoutChanged();
        } else if (draggedLabel_ == 0) {
            canvas_->legendChanged();
        }
        return;
    case DragKind::Node: break;
    }
    if (target == DragTarget::Elsewhere)
        return;
    // The node and its segments follow the pointer during the drag, so the layout is already up to
    // date when the drop arrives.
    MoveNode(draggedNode_, x, y);
    if (target == DragTarget::Canvas) {
        canvas_->setDragLook(DragLook::Template);
        return;
    }
    if (target != DragTarget::ProcessIcon)
        return;
    // Updates hoveredConnector_, which Drop reads to learn the inlet under the pointer. ox and oy
    // serve only this hit test, while x and y place the node.
    HitConnectionPoint(position, ox, oy);
    if (hoveredConnector_ >= 1 && hoveredConnector_ <= 3) {
        const FlowsheetProcess& p = flowsheet().processes[position];
        const ProcessTypeInfo* type = TypeOf(p);
        const int link = selection().link;
        // An inlet accepts the link when it is free and its stream type equals that of the link.
        // This sets only the pointer look; Drop tests again before it connects.
        const bool allowed =
            type != nullptr && link != 0 && p.inNodeId[static_cast<std::size_t>(hoveredConnector_ - 1)] == 0 &&
            flowsheet().links[link].streamType == type->typeIn[static_cast<std::size_t>(hoveredConnector_ - 1)];
        canvas_->setDragLook(allowed ? DragLook::DropAllowed : DragLook::NoDrop);
    } else {
        canvas_->setDragLook(DragLook::Template);
    }
}

void FlowsheetEditor::Drop(DragTarget target, int position, float x, float y)
{
    const DragKind kind = drag_;
    // Runs the move once more with the final point, so the label lands where it was dropped and
    // not at the last reported position.
    if (kind == DragKind::Label && target == DragTarget::Canvas)
        DragOver(target, position, x, y);
    if (kind == DragKind::Node) {
        Flowsheet& fs = lists();
        const int node = draggedNode_;
        if (target == DragTarget::Canvas) {
            ShowNodeIcon(node, true);
            MoveNode(node, x, y);
        } else if (target == DragTarget::ProcessIcon) {
            // The inlet comes from the last DragOver, as Drop itself gets no offset within the
            // icon. A value outside 1 to 3 means no inlet, and the node is then simply moved.
            const int i = hoveredConnector_;
            FlowsheetProcess& p = fs.processes[position];
            const ProcessTypeInfo* type = TypeOf(p);
            const int link = fs.FindLinkIndex(fs.nodes[node].linkId);
            // Only the last node of a link connects; a bend dropped on an inlet stays where it is.
            const bool lastNode = fs.nodes[node].outSegmentId == 0;
            if (i < 1 || i > 3) {
                MoveNode(node, x, y);
            } else if (type != nullptr && link != 0 && lastNode && p.inNodeId[static_cast<std::size_t>(i - 1)] == 0 &&
                       fs.links[link].toProcessId == 0 &&
                       fs.links[link].streamType == type->typeIn[static_cast<std::size_t>(i - 1)]) {
                // The connection is recorded in three places that must agree: the target in the
                // link, the binding of the process slot, and the node id in inNodeId. DeleteLink
                // undoes all of them, and LastNodeOfLink relies on the node id.
                fs.links[link].toProcessId = p.id;
                fs.links[link].toProcessInlet = static_cast<std::int16_t>(i);
                build_.BindLinkToProcess(fs.links[link].id, p.id, i);
                p.inNodeId[static_cast<std::size_t>(i - 1)] = fs.nodes[node].id;
                const ConnectorPoints points = PointsOf(p);
                // Brings the end of the link to the connector point, given as the place of the
                // process plus the offset of that inlet. MoveNode also draws the incoming segment
                // there.
                MoveNode(node, p.x + points.x[static_cast<std::size_t>(i - 1)],
                         p.y + points.y[static_cast<std::size_t>(i - 1)]);
                works().DataChanged = true;
                // A connected end shows no icon.
                std::erase_if(nodeIcons_, [node](const NodeIcon& icon) { return icon.node == node; });
                canvas_->nodeIconsChanged();
            }
        }
    }
    // Reached for every target, so a drop outside the canvas or on a refused inlet ends the drag
    // too, with the node left where DragOver last put it.
    EndDrag();
}

void FlowsheetEditor::EndDrag()
{
    drag_ = DragKind::None;
    // The idle value is -1 because 0 already stands for the legend.
    draggedLabel_ = -1;
    canvas_->setDragLook(DragLook::Template);
}

}  // namespace velda::frontend
