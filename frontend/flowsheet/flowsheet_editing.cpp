// The flowsheet editor's editing commands: the selection box and its group
// move, delete and undelete, cut, copy and paste, the drawing order, the
// outlet and stream commands, linked processes and the Tools menu's reports.

#include "flowsheet/flowsheet_editor.h"

#include "dialogs/dialog_engine.h"
#include "shell/shell_context.h"
#include "units/framework/run_services.h"
#include "works/works_lifecycle.h"
#include "works/works_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace velda::frontend {

namespace {

// Types whose pasted unit is a new default one rather than a copy.
bool PastedAsNew(std::int16_t typeCode)
{
    // For these codes PasteProcess hands NewUnit a source index of 0; for other types it hands
    // over the index of the copied unit.
    switch (typeCode) {
    case 10400:
    case 10450:
    case 10500:
    case 10550:
    case 10425:
    case 10600:
    case 10650: return true;
    default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The selection box.

void FlowsheetEditor::ForgetBox()
{
    // A move in progress is left alone. The frame and the group are not touched here, so callers
    // that want the frame gone hide it themselves.
    if (boxState_ == BoxState::Box || boxState_ == BoxState::Band)
        boxState_ = BoxState::Idle;
}

void FlowsheetEditor::PointerMove(float x, float y)
{
    shell_.utils.SetStatusText("");
    switch (boxState_) {
    case BoxState::Band: {
        // The band may be pulled in any direction from its anchor. From (100, 80) to (60, 120) the
        // frame is at (60, 80), 40 wide and 40 high; a band without extent is still drawn 1 by 1.
        frame_ = SelectionFrame{true, std::min(anchorX_, x), std::min(anchorY_, y),
                                std::max(std::fabs(x - anchorX_), 1.0f), std::max(std::fabs(y - anchorY_), 1.0f)};
        canvas_->selectionFrameChanged();
        return;
    }
    case BoxState::Moving: MoveGroupTo(x, y); return;
    case BoxState::Idle:
    case BoxState::Box: return;
    }
}

void FlowsheetEditor::MoveGroupTo(float x, float y)
{
    // Every place is the place at the start of the move plus the whole
    // displacement, so that nodes snapped on their grid follow even a slow
    // pointer and icons keep their offsets exactly.
    const float dx = x - moveStartX_;
    const float dy = y - moveStartY_;
    // Starts again from the frame saved at the start of the move, since dx and dy are the whole
    // displacement; adding them to the current frame would count earlier moves twice.
    frame_ = moveFrame_;
    frame_.left += dx;
    frame_.top += dy;
    canvas_->selectionFrameChanged();
    Flowsheet& fs = lists();
    // iconStarts_ runs parallel to group_.processes, and nodeStarts_ to group_.nodes. Deleted
    // entries are skipped by continuing, not by removing them, so that the indexes keep matching.
    for (std::size_t i = 0; i < group_.processes.size(); ++i) {
        const int p = group_.processes[i];
        if (fs.processes[p].deleted)
            continue;
        // The position is written before the redraw and before MoveLinkEnds, which is given the
        // new place.
        fs.processes[p].x = iconStarts_[i].x + dx;
        fs.processes[p].y = iconStarts_[i].y + dy;
        canvas_->processChanged(p);
        MoveLinkEnds(p, fs.processes[p].x, fs.processes[p].y);
    }
    for (std::size_t i = 0; i < group_.nodes.size(); ++i)
        if (!fs.nodes[group_.nodes[i]].deleted)
            MoveNodeSnapped(group_.nodes[i], nodeStarts_[i].x + dx, nodeStarts_[i].y + dy);
}

void FlowsheetEditor::MoveNodeSnapped(int node, float x, float y)
{
    // The node's icon, if shown, stays where it was loaded.
    MoveNode(node, x, y);
}

void FlowsheetEditor::Release(float x, float y)
{
    switch (boxState_) {
    case BoxState::Moving:
        // The group is placed once more at the point of release, which need not be the point of
        // the last pointer move.
        MoveGroupTo(x, y);
        boxState_ = BoxState::Idle;
        // A group let go where it was taken has not moved.
        if (x != moveStartX_ || y != moveStartY_)
            LayoutChanged();
        break;
    case BoxState::Band: {
        // The corners are ordered here because CollectGroup expects left <= right and top <=
        // bottom. It gets the true box, while the frame is widened to at least 1 for drawing.
        const Box box = NormalisedBox(anchorX_, anchorY_, x, y);
        boxState_ = BoxState::Box;
        frame_ = SelectionFrame{true, box.left, box.top, std::max(box.right - box.left, 1.0f),
                                std::max(box.bottom - box.top, 1.0f)};
        canvas_->selectionFrameChanged();
        group_ = CollectGroup(flowsheet(), box);
        break;
    }
    case BoxState::Idle:
    case BoxState::Box: break;
    }
    canvas_->selectionChanged();
}

// ---------------------------------------------------------------------------
// Delete and undelete.

EditItemState FlowsheetEditor::EditItems() const
{
    const Flowsheet& fs = flowsheet();
    const int p = build_.selection().process;
    const bool selected = p >= 1 && p <= fs.processes.count() && !fs.processes[p].deleted;
    // A box that caught only nodes or segments counts as empty here, because delete, cut and copy
    // work on processes.
    const bool box = boxState_ == BoxState::Box && !group_.processes.empty();
    EditItemState s;
    // Delete is offered exactly when it would delete something: the box's
    // group while a box exists, else the selected process.
    s.remove = !RunView() && (boxState_ == BoxState::Box ? box : selected);
    s.cut = s.remove;
    // Copying changes nothing in the works, so it stays available in the run view and with a
    // finished run open.
    s.copy = box || selected;
    s.paste = !copied_.empty() && build_.works().ID > 0;
    s.undelete = undelete_.Count() > 0;
    // A finished run's works is the one its results were made on: nothing comes
    // back, goes or is pasted into it while the run is open.
    if (FinishedRunOpen())
        s.remove = s.cut = s.paste = s.undelete = false;
    return s;
}

void FlowsheetEditor::DeleteWithRecord(int p)
{
    Flowsheet& fs = lists();
    if (p < 1 || p > fs.processes.count() || fs.processes[p].deleted)
        return;
    // Deleting a process that was copied (not cut) leaves nothing to paste.
    if (std::find(copied_.begin(), copied_.end(), p) != copied_.end() &&
        std::none_of(copied_.begin(), copied_.end(), [&fs](int c) { return fs.processes[c].deleted; })) {
        // Example: with live processes 2 and 5 copied, deleting 5 empties the whole clipboard.
        // After a cut the copied entries are themselves deleted, so the test above finds one and
        // the clipboard is kept.
        copied_.clear();
        copiedLinks_.clear();
    }
    // DeleteProcess fills the record while it takes the process out, and the undelete list takes
    // ownership of it.
    DeletedProcess record;
    DeleteProcess(p, &record);
    undelete_.Push(std::move(record));
}

bool FlowsheetEditor::DeleteAllowedWithRuns()
{
    const CurrentWorks& w = works();
    // Once the works is altered its runs are already of another works: nothing more to say.
    if (w.RunCount <= 0 || w.DataChanged || w.IsNew)
        return true;
    // An open run that has not finished is saved with the works under its new name.
    const bool runOpen = shell_.state.currentRunId > 0 && !runFinished;
    MessageBoxRequest box;
    box.caption = "Altered works";
    box.text = "DELETE UNITS\r\n\r\nThe works has " + std::to_string(w.RunCount) +
               (w.RunCount == 1 ? " saved run" : " saved runs") +
               ", made with the units it has now. Deleting a unit alters the works: its saved runs can no longer "
               "be opened on it, and the works must be saved under a new name before a run is made on it. ";
    box.text += runOpen ? "The open run's data for the other units go with it when the works is saved under a new "
                          "name; the other saved runs stay with the works as it was."
                        : "To keep a run's data for the other units, open that run before you delete; the saved "
                          "runs stay with the works as it was.";
    box.text += "\r\n\r\nDelete the unit?";
    box.icon = box_style::Exclamation;
    box.buttons = box_style::OkCancel;
    // Cancel is the preset button, so confirming the message without reading it keeps the unit.
    box.secondButtonDefault = true;
    shell_.ui.beep();
    return shell_.ui.messageBox(box) == answer::Ok;
}

void FlowsheetEditor::DeleteCommand()
{
    if (FinishedRunOpen())
        return;
    // Works out first whether there is a target, so that the question about saved runs is not
    // asked for nothing.
    const bool something = boxState_ == BoxState::Box ? !group_.processes.empty() : selection().process > 0;
    if (something && !DeleteAllowedWithRuns())
        return;
    if (boxState_ == BoxState::Box && !group_.processes.empty()) {
        // The loop runs over a copy, so it does not depend on group_ staying unchanged while
        // processes are deleted.
        const std::vector<int> group = group_.processes;
        for (int p : group)
            DeleteWithRecord(p);
        ForgetBox();
        frame_.visible = false;
        canvas_->selectionFrameChanged();
    } else {
        DeleteWithRecord(selection().process);
    }
    // The status bar no longer names what was selected: it is gone.
    shell_.utils.SetStatusText("Ready");
    canvas_->selectionChanged();
}

void FlowsheetEditor::UndeleteCommand()
{
    if (FinishedRunOpen())
        return;
    // One record holds one process, so a group deleted or cut together comes back one process per
    // command.
    if (const std::optional<DeletedProcess> deleted = undelete_.Pop())
        UndeleteProcess(*deleted);
    canvas_->selectionChanged();
}

// Must run while the link is still live: nodes and segments already marked deleted are left out of
// the record, and undeleting would then not bring them back.
DeletedLink FlowsheetEditor::RecordOutgoing(int l, std::int16_t outlet, std::int16_t outNodeId) const
{
    const Flowsheet& fs = flowsheet();
    const FlowstreamLink& link = fs.links[l];
    DeletedLink d;
    d.link = l;
    d.outlet = outlet;
    d.outNodeId = outNodeId;
    d.toProcessId = link.toProcessId;
    d.toInlet = link.toProcessInlet;
    // The node at the far end is read from the receiving process, where inlet 2 is entry 1 of the
    // array. An index of 0 means that the ID was not found.
    if (link.toProcessId != 0 && link.toProcessInlet >= 1 && link.toProcessInlet <= 3)
        if (const int to = fs.FindProcessIndex(link.toProcessId); to != 0)
            d.toNodeId = fs.processes[to].inNodeId[static_cast<std::size_t>(link.toProcessInlet - 1)];
    // Only what is live now goes with the link; bends removed before stay removed.
    for (int n = 1; n <= fs.nodes.count(); ++n)
        if (!fs.nodes[n].deleted && fs.nodes[n].linkId == link.id)
            d.nodes.push_back(n);
    for (int s = 1; s <= fs.segments.count(); ++s)
        if (!fs.segments[s].deleted && fs.segments[s].linkId == link.id)
            d.segments.push_back(s);
    return d;
}

// Brings a process back with its links. The process itself comes first, then the outgoing links
// that were deleted with it, then the incoming links that were merely detached. Whatever was taken
// or changed since the deletion is left as it is now.
void FlowsheetEditor::UndeleteProcess(const DeletedProcess& deleted)
{
    Flowsheet& fs = lists();
    const int p = deleted.position;
    // A record can be out of date; if the process is already live again there is nothing to do.
    if (p < 1 || p > fs.processes.count() || !fs.processes[p].deleted)
        return;
    UndeleteProcess(p);
    const std::int16_t id = fs.processes[p].id;
    for (const DeletedLink& d : deleted.outgoing) {
        if (d.link < 1 || d.link > fs.links.count() || !fs.links[d.link].deleted || d.outlet < 1 || d.outlet > 3)
            continue;
        std::int16_t& outNode = fs.processes[p].outNodeId[static_cast<std::size_t>(d.outlet - 1)];
        // Another link has taken this outlet in the meantime, so the recorded link stays deleted
        // rather than displacing it.
        if (outNode != 0)
            continue;
        FlowstreamLink& link = fs.links[d.link];
        // The recorded nodes and segments are revived along with the link, so bends the user had
        // removed earlier do not reappear.
        link.deleted = false;
        for (int n : d.nodes)
            fs.nodes[n].deleted = false;
        for (int s : d.segments) {
            fs.segments[s].deleted = false;
            canvas_->segmentChanged(s);
        }
        // The outlet gets its node back and the link is bound to it. Connectors are numbered 1 to
        // 3 for inlets and 4 to 6 for outlets, so outlet 2 is bound as connector 5.
        outNode = d.outNodeId;
        build_.BindLinkToProcess(link.id, id, d.outlet + 3);
        // The far end goes back to its inlet while that inlet is still free;
        // else the link keeps a free end there.
        const int to = d.toProcessId != 0 ? fs.FindProcessIndex(d.toProcessId) : 0;
        // The inlet is free when its process is live, no node is held there and no other live link
        // names it as its destination. Both the node and the links are checked, since either may
        // claim the inlet.
        const bool free = to != 0 && !fs.processes[to].deleted && d.toInlet >= 1 && d.toInlet <= 3 &&
                          fs.processes[to].inNodeId[static_cast<std::size_t>(d.toInlet - 1)] == 0 &&
                          std::none_of(fs.links.begin(), fs.links.end(), [&d, &link](const FlowstreamLink& other) {
                              return &other != &link && !other.deleted && other.toProcessId == d.toProcessId &&
                                     other.toProcessInlet == d.toInlet;
                          });
        // The link's destination and the inlet's node are set together; each refers to the same
        // connection from its own side.
        if (free) {
            link.toProcessId = d.toProcessId;
            link.toProcessInlet = d.toInlet;
            fs.processes[to].inNodeId[static_cast<std::size_t>(d.toInlet - 1)] = d.toNodeId;
            build_.BindLinkToProcess(link.id, d.toProcessId, d.toInlet);
        } else {
            // Both fields are cleared, since the link still carries the destination it had when it
            // was deleted.
            link.toProcessId = 0;
            link.toProcessInlet = 0;
        }
    }
    // The links that arrived come back to their inlets where their ends are still free.
    for (const DetachedInlet& d : deleted.incoming) {
        if (d.link < 1 || d.link > fs.links.count() || d.inlet < 1 || d.inlet > 3)
            continue;
        FlowstreamLink& link = fs.links[d.link];
        std::int16_t& inNode = fs.processes[p].inNodeId[static_cast<std::size_t>(d.inlet - 1)];
        const int node = fs.FindNodeIndex(d.nodeId);
        // The link is attached again only if it is live, still has an open end, the inlet is
        // empty, and the recorded node is live and still the link's last. A link that was since
        // extended or led elsewhere is left where it is.
        if (link.deleted || link.toProcessId != 0 || inNode != 0 || node == 0 || fs.nodes[node].deleted ||
            LastNodeOfLink(link) != node)
            continue;
        link.toProcessId = id;
        link.toProcessInlet = d.inlet;
        inNode = d.nodeId;
        build_.BindLinkToProcess(link.id, id, d.inlet);
    }
    // The label is shown again only if it was visible when the process was deleted.
    if (deleted.labelShown)
        ShowNameOf(p);
    canvas_->nodeIconsChanged();
}

// Revives the process alone, without links; the overload taking a record calls this first and then
// reconnects.
void FlowsheetEditor::UndeleteProcess(int process)
{
    Flowsheet& fs = lists();
    if (process < 1 || process > fs.processes.count() || !fs.processes[process].deleted)
        return;
    fs.processes[process].deleted = false;
    ReloadProcessIcon(process);
    SelectProcess(0);
    // A mark of 0 makes the unit live again in its module; PasteProcess uses -1 for deleted.
    // Entries without a unit index have nothing to mark.
    if (switchboard_ != nullptr && fs.processes[process].index > 0)
        switchboard_->MarkDeleted(fs.processes[process], 0);
    LayoutChanged();
    works().DataChanged = true;
}

// ---------------------------------------------------------------------------
// Cut, copy and paste.

void FlowsheetEditor::CopyCommand()
{
    // The clipboard keeps positions of processes, not copies of them, so a paste reads each
    // process as it is at that time. Links are different: their nodes and segments are copied now.
    const Flowsheet& fs = flowsheet();
    copied_.clear();
    copiedLinks_.clear();
    if (boxState_ == BoxState::Box && !group_.processes.empty()) {
        for (int p : group_.processes)
            if (!fs.processes[p].deleted)
                copied_.push_back(p);
    } else if (const int p = build_.selection().process;
               p >= 1 && p <= fs.processes.count() && !fs.processes[p].deleted) {
        copied_.push_back(p);
    }
    // Needs copied_ complete, because a link is taken only if both of its ends are in it.
    CopyLinksBetweenCopied();
    canvas_->selectionChanged();
}

void FlowsheetEditor::CutCommand()
{
    if (!EditItems().cut || !DeleteAllowedWithRuns())
        return;
    // Copying comes before deleting: CopyCommand skips deleted processes, and deleted links would
    // not be collected either.
    CopyCommand();
    const std::vector<int> cut = copied_;
    const bool box = boxState_ == BoxState::Box;
    // Does not go through DeleteWithRecord, which would find the first process copied but nothing
    // deleted yet and would empty the clipboard just filled.
    for (int p : cut) {
        DeletedProcess record;
        DeleteProcess(p, &record);
        undelete_.Push(std::move(record));
    }
    // The box is dropped last, using the state read before the deletions; a cut of a single
    // selected process leaves the frame untouched.
    if (box) {
        ForgetBox();
        frame_.visible = false;
        canvas_->selectionFrameChanged();
    }
    canvas_->selectionChanged();
}

std::vector<int> FlowsheetEditor::PasteCommand()
{
    // Holds the list positions of the new processes, and is returned empty when nothing could be
    // pasted.
    std::vector<int> made;
    if (copied_.empty() || works().ID <= 0 || FinishedRunOpen())
        return made;
    const Flowsheet& fs = flowsheet();
    // The copies keep their places relative to each other, their top-left where the
    // canvas was last pressed (the popup's Paste), else at the middle of the view.
    const CanvasPoint anchor = lastPress_ ? *lastPress_ : canvas_->viewCentre();
    // Finds the top-left of the copied processes. For icons at (100, 50) and (160, 90) with the
    // anchor at (300, 200), the copies land at (300, 200) and (360, 240).
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    for (int c : copied_) {
        left = std::min(left, fs.processes[c].x);
        top = std::min(top, fs.processes[c].y);
    }
    // Pairs the old position with the new one, so that PasteLink can find the copies of both ends.
    // All processes are therefore pasted before the first link.
    std::vector<std::pair<int, int>> copies;  // (copied position, new position)
    shell_.ui.setBusy(true);
    for (int c : copied_) {
        const int at = PasteProcess(c, anchor.x + fs.processes[c].x - left, anchor.y + fs.processes[c].y - top);
        // A process that could not be made gives 0 and gets no pair; PasteLink then leaves out the
        // links that touched it.
        if (at != 0) {
            copies.emplace_back(c, at);
            made.push_back(at);
        }
    }
    // The links that ran between two copied processes are copied with them.
    for (const CopiedLink& link : copiedLinks_)
        PasteLink(link, copies, anchor.x - left, anchor.y - top);
    shell_.ui.setBusy(false);
    // With several copies, the last one made ends up selected.
    if (!made.empty())
        SelectProcess(made.back());
    return made;
}

// Returns the position of the new process, or 0 when its type is not in the catalogue or no unit
// could be made for it. The entry is appended first and deleted again if the unit is refused.
int FlowsheetEditor::PasteProcess(int c, float x, float y)
{
    Flowsheet& fs = lists();
    // Taken by value, so that the source stays readable whatever the append below does to the
    // list.
    const FlowsheetProcess source = fs.processes[c];
    const int typeIndex = build_.catalogue().FindProcessTypeIndex(source.typeCode);
    if (typeIndex < 1)
        return 0;
    const ProcessTypeInfo& type = build_.catalogue()[typeIndex];
    FlowsheetProcess p;
    p.id = fs.NextFreeProcessId();
    p.typeCode = source.typeCode;
    p.pictureNumber = source.pictureNumber;
    p.x = x;
    p.y = y;
    const int at = fs.processes.append(std::move(p));
    EnsureProcess(at);
    icons_[static_cast<std::size_t>(at)] = true;
    canvas_->processChanged(at);
    SelectProcess(at);

    UnitId unit = 0;
    std::string name;
    bool accepted = false;
    // An outlet gets its number and name from the flowsheet alone, for instance the type's name
    // followed by 3. Other types need a unit from the switchboard, and without one the paste is
    // refused.
    const bool outlet = ObjectKindOf(source.typeCode) == ObjectKind::Effluent;
    if (outlet) {
        unit = fs.NextFreeUnitIndex(source.typeCode);
        name = type.name + " " + std::to_string(unit);
        accepted = true;
    } else if (switchboard_ != nullptr) {
        // Cleared so that the model and stages read after NewUnit belong to this unit and not to
        // one handled earlier.
        if (current_ != nullptr)
            *current_ = CurrentProcess{};
        const UnitId from = PastedAsNew(source.typeCode) ? UnitId{0} : UnitId{source.index};
        // A cut unit is copied from its data, which its module keeps while it is deleted.
        const bool cut = source.deleted && from > 0;
        // The deleted mark is lifted just for the copying and set again afterwards, whether or not
        // NewUnit succeeded. The cut unit must end up deleted as before.
        if (cut)
            switchboard_->MarkDeleted(source, 0);
        accepted = switchboard_->NewUnit(source.typeCode, works().ID, unit, name, from);
        if (cut)
            switchboard_->MarkDeleted(source, -1);
    }
    if (!accepted) {
        // Takes back the entry appended above. No record is kept, so the undelete list does not
        // offer this failed paste.
        DeleteProcess(at);
        return 0;
    }
    // The entry is looked up again by position after the unit has been made, and receives the
    // index and name chosen for it.
    FlowsheetProcess& made = fs.processes[at];
    made.index = unit;
    made.name = name;
    made.labelFont = "Arial";
    made.fontSize = 8;
    made.fontBold = made.fontItalic = false;
    made.model = source.model;
    made.numberOfStages = source.numberOfStages;
    // The source's model and stages are the fallback; values filled in while the unit was made
    // take their place. One nonzero value is enough for both to be taken over.
    if (!outlet && current_ != nullptr && (current_->model != 0 || current_->stages != 0)) {
        made.model = current_->model;
        made.numberOfStages = current_->stages;
    }
    canvas_->processChanged(at);
    LayoutChanged();
    works().DataChanged = true;
    return at;
}

// Rebuilds the list of links that run from one copied process to another, each with its nodes and
// segments in order from outlet to inlet. Links with only one end in the copied set are left out.
void FlowsheetEditor::CopyLinksBetweenCopied()
{
    const Flowsheet& fs = flowsheet();
    copiedLinks_.clear();
    // Gives the position of the copied process with this ID, or 0. An ID of 0 means a free end and
    // never matches.
    const auto copiedAt = [this, &fs](std::int16_t processId) {
        for (int c : copied_)
            if (processId != 0 && fs.processes[c].id == processId)
                return c;
        return 0;
    };
    for (int l = 1; l <= fs.links.count(); ++l) {
        const FlowstreamLink& link = fs.links[l];
        CopiedLink copied{copiedAt(link.fromProcessId), copiedAt(link.toProcessId), link, {}, {}};
        if (link.deleted || copied.from == 0 || copied.to == 0 || link.fromProcessOutlet < 1 ||
            link.fromProcessOutlet > 3 || link.toProcessInlet < 1 || link.toProcessInlet > 3)
            continue;
        // The chain from the outlet's node to the inlet's.
        int node =
            fs.FindNodeIndex(fs.processes[copied.from].outNodeId[static_cast<std::size_t>(link.fromProcessOutlet - 1)]);
        if (node == 0)
            continue;
        // The outlet's node is stored first and each step adds one segment and one node, so there
        // is always one node more than there are segments. PasteLink relies on this.
        copied.nodes.push_back(fs.nodes[node]);
        // The counter bounds the walk, which would not end if the segments formed a ring.
        for (int guard = 0; guard <= fs.segments.count(); ++guard) {
            const std::int16_t out = fs.nodes[node].outSegmentId;
            if (out == 0)
                break;
            int start = 0;
            int end = 0;
            fs.FindSegmentEnds(out, start, end);
            const int s = fs.FindSegmentIndex(out);
            // The walk stops at a segment that cannot be found or has no end node; the check after
            // the loop then decides whether the inlet was reached.
            if (end == 0 || s == 0)
                break;
            copied.segments.push_back(fs.segments[s]);
            copied.nodes.push_back(fs.nodes[end]);
            node = end;
        }
        if (copied.segments.empty() ||
            fs.processes[copied.to].inNodeId[static_cast<std::size_t>(link.toProcessInlet - 1)] != fs.nodes[node].id)
            continue;  // a chain that does not reach the inlet is not copied
        // The link record, nodes and segments are held by value, so a later cut or edit does not
        // alter what will be pasted.
        copiedLinks_.push_back(std::move(copied));
    }
}

// Makes a new link between two pasted processes along the same route, shifted by (dx, dy). The
// shift is the one the processes got, so the ends stay on their connectors.
void FlowsheetEditor::PasteLink(const CopiedLink& original, const std::vector<std::pair<int, int>>& copies, float dx,
                                float dy)
{
    Flowsheet& fs = lists();
    const auto copyOf = [&copies](int position) {
        for (const auto& [from, to] : copies)
            if (from == position)
                return to;
        return 0;
    };
    const int from = copyOf(original.from);
    const int to = copyOf(original.to);
    // One end was not pasted, so there is nothing to connect the link to.
    if (from == 0 || to == 0)
        return;
    const std::int16_t outlet = original.link.fromProcessOutlet;
    const std::int16_t inlet = original.link.toProcessInlet;
    // The copy has its own ID and a default name made from it; the stream type is the only
    // property taken from the original link record.
    FlowstreamLink link;
    link.id = fs.NextFreeLinkId();
    link.name = DefaultStreamName(link.id);
    link.fromProcessId = fs.processes[from].id;
    link.fromProcessOutlet = outlet;
    link.toProcessId = fs.processes[to].id;
    link.toProcessInlet = inlet;
    link.streamType = original.link.streamType;
    const std::int16_t linkId = link.id;
    fs.links.append(std::move(link));
    std::vector<int> nodes;
    // Nodes are made before segments, and their new positions are kept in chain order for the
    // joining below.
    for (const LinkNode& n : original.nodes) {
        LinkNode node;
        node.id = fs.NextFreeNodeId();
        node.linkId = linkId;
        node.x = n.x + dx;
        node.y = n.y + dy;
        nodes.push_back(fs.nodes.append(node));
    }
    // Segment i joins nodes i and i + 1: two segments and three nodes give the joins 0 to 1 and 1
    // to 2.
    for (std::size_t i = 0; i < original.segments.size(); ++i) {
        LinkSegment segment = original.segments[i];
        // The new ID is fetched after the previous segment was appended, so that one is already
        // counted as taken.
        segment.id = fs.NextFreeSegmentId();
        segment.linkId = linkId;
        segment.deleted = false;
        segment.x1 += dx;
        segment.y1 += dy;
        segment.x2 += dx;
        segment.y2 += dy;
        const int s = fs.segments.append(segment);
        // The line number is the segment's position in the list, known only after the append.
        fs.segments[s].lineNumber = s;
        fs.nodes[nodes[i]].outSegmentId = fs.segments[s].id;
        fs.nodes[nodes[i + 1]].inSegmentId = fs.segments[s].id;
        // Comes before looks_ is written at this position, and the look is set before the canvas
        // is told to draw the segment.
        EnsureSegment(s);
        looks_[static_cast<std::size_t>(s)] =
            SegmentLook{true, fs.segments[s].lineStyle, LineWidthOf(fs.segments[s].thickness)};
        canvas_->segmentChanged(s);
    }
    // The first node belongs to the outlet and the last to the inlet. Both processes must hold
    // these IDs, or NodeIsFree would report the ends as free nodes.
    fs.processes[from].outNodeId[static_cast<std::size_t>(outlet - 1)] = fs.nodes[nodes.front()].id;
    fs.processes[to].inNodeId[static_cast<std::size_t>(inlet - 1)] = fs.nodes[nodes.back()].id;
    // Outlets follow the three inlets in the connector numbering, hence the 3 added here and not
    // on the next line.
    build_.BindLinkToProcess(linkId, fs.processes[from].id, outlet + 3);
    build_.BindLinkToProcess(linkId, fs.processes[to].id, inlet);
    LayoutChanged();
    works().DataChanged = true;
}

// ---------------------------------------------------------------------------
// Drawing order.

double FlowsheetEditor::Depth(int process) const
{
    // A stored 0 means that no depth was ever set, as does a position beyond the end of the
    // vector. Process 3 then lies at -0.0003, just below process 2 at -0.0002.
    if (process >= 0 && process < static_cast<int>(depths_.size()) && depths_[static_cast<std::size_t>(process)] != 0)
        return depths_[static_cast<std::size_t>(process)];
    // Icons read earlier lie above those read later.
    return -process * 1e-4;
}

// Default depths lie below zero, so the first icon brought forward gets 0.001, the next 0.002, and
// so on; the latest is on top.
void FlowsheetEditor::BringToFront(int process)
{
    if (process < 1 || process > flowsheet().processes.count())
        return;
    // Growing the vector fills the new places with 0, which leaves those processes at their
    // default depth.
    if (depths_.size() <= static_cast<std::size_t>(process))
        depths_.resize(static_cast<std::size_t>(process) + 1, 0.0);
    front_ = std::max(front_, 0.0) + 1e-3;
    depths_[static_cast<std::size_t>(process)] = front_;
    canvas_->processChanged(process);
}

void FlowsheetEditor::SendToBack(int process)
{
    if (process < 1 || process > flowsheet().processes.count())
        return;
    if (depths_.size() <= static_cast<std::size_t>(process))
        depths_.resize(static_cast<std::size_t>(process) + 1, 0.0);
    // Starts from the lowest default depth if that is lower than the last one used. With 20
    // processes the first call gives -0.002 - 0.001 = -0.003, below process 20 at -0.002.
    back_ = std::min(back_, -flowsheet().processes.count() * 1e-4) - 1e-3;
    depths_[static_cast<std::size_t>(process)] = back_;
    canvas_->processChanged(process);
}

// ---------------------------------------------------------------------------
// Outlets and streams.

void FlowsheetEditor::EffluentCommand(int index)
{
    Flowsheet& fs = lists();
    const int p = selection().process;
    if (p < 1 || p > fs.processes.count() || fs.processes[p].deleted)
        return;
    // The index is the number of the menu entry; numbers without a case do nothing.
    switch (index) {
    case 1: {
        FlowsheetProcess& outlet = fs.processes[p];
        const int type = build_.catalogue().FindProcessTypeIndex(outlet.typeCode);
        if (shell_.dialogs == nullptr || build_.nameDialogItems().empty() || type < 1)
            return;
        // The dialog writes the entered text back into this list, which starts with the current
        // name.
        DialogValues values{DialogValue(outlet.name)};
        const bool readOnly = shell_.state.currentRunId > 0 && runFinished;
        const std::int16_t answer = shell_.dialogs->ShowGeneratedDialog(
            "Edit " + build_.catalogue()[type].name, build_.nameDialogItems(), values, 0, 0, 10800, false, readOnly);
        // Leaving by an answer of 0 or with the name unchanged must not mark the works as altered.
        if (answer == 0 || values.empty() || values[0].text() == outlet.name)
            return;
        // A new name is a change of the works, to be saved like any other.
        outlet.name = values[0].text();
        works().DataChanged = true;
        canvas_->processChanged(p);
        if (LabelShown(p))
            canvas_->labelChanged(p);
        canvas_->selectionChanged();
        return;
    }
    case 6: BringToFront(p); return;
    case 7: SendToBack(p); return;
    case 8: RotateProcessPicture(p); return;
    case 10:
        if (!FinishedRunOpen())
            DeleteProcess(p);
        return;
    case 12: ShowProcessName(); return;
    case 13: HideProcessName(); return;
    default: return;
    }
}

void FlowsheetEditor::RenameLink(int l, const std::string& name)
{
    Flowsheet& fs = lists();
    // Giving a link the name it already has returns early, so the works is not marked as altered
    // for nothing.
    if (l < 1 || l > fs.links.count() || fs.links[l].deleted || fs.links[l].name == name)
        return;
    fs.links[l].name = name;
    works().DataChanged = true;
}

// ---------------------------------------------------------------------------
// Linked processes.

void FlowsheetEditor::NewLinkedList()
{
    linked_.NewList();
    PublishLinks();
}

std::vector<int> FlowsheetEditor::ApplyLinks(int chosen, const std::vector<LinkChoice>& candidates)
{
    // The choices that could not be applied are handed back to the caller; the list is published
    // in either case, as the others may have taken effect.
    std::vector<int> refused = ApplyLinkChoices(linked_, flowsheet(), chosen, candidates);
    PublishLinks();
    return refused;
}

void FlowsheetEditor::PublishLinks()
{
    // Without a run there is nowhere to publish to; the links stay in linked_ until a later call
    // finds one.
    if (run_ != nullptr)
        linked_.Publish(flowsheet(), run_->masters);
}

// ---------------------------------------------------------------------------
// Reports.

ReportTable FlowsheetEditor::ProcessReportTable(int index)
{
    // The registry may be null, since the editor can work without a switchboard.
    const UnitModuleRegistry* registry = switchboard_ != nullptr ? &switchboard_->registry() : nullptr;
    // Index 110 describes the flowsheet itself and needs no run; other numbers are passed on as
    // the kind of result report.
    if (index == 110)
        return NamesAndModels(flowsheet(), build_.catalogue(), registry);
    ProcessReport none;
    // Without a run the report gets neither a registry nor results, but an empty report, and still
    // carries the name of the works and today's date.
    return ProcessResults(run_ != nullptr ? registry : nullptr, run_ != nullptr ? run_->report : none,
                          ReportKind(index), works().Name, currentRunName ? currentRunName() : std::string(),
                          TodayText(shell_.state.dateFormat));
}

ReportTable FlowsheetEditor::StreamNamesTable() const { return StreamNameList(flowsheet(), build_.catalogue()); }

void FlowsheetEditor::ConvertSelectedResults()
{
    const Flowsheet& fs = flowsheet();
    const int p = selection().process;
    // Exactly one live process must be selected, because its index and type code tell the
    // conversion which unit's results to write.
    if (p < 1 || p > fs.processes.count() || fs.processes[p].deleted)
        return;
    ConvertResultsToCsv(shell_, works().ID, shell_.state.currentRunId, fs.processes[p].index, fs.processes[p].typeCode);
}

}  // namespace velda::frontend
