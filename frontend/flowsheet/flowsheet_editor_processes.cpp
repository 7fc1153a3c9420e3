// FlowsheetEditor: selecting, placing, adding and deleting processes; the object menus.

#include "flowsheet/flowsheet_editor.h"

#include "flowsheet/flowsheet_editor_support.h"
#include "dialogs/dialog_engine.h"
#include "dialogs/grid_engine.h"
#include "flowsheet/unit_menu_facts.h"
#include "shell/message_catalogue.h"
#include "shell/shell_context.h"
#include "units/framework/run_services.h"
#include "works/works_lifecycle.h"
#include "works/works_text.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

using namespace flowsheet_editor_detail;

// ---------------------------------------------------------------------------
// Process icons.

void FlowsheetEditor::FrameProcess(int process)
{
    // The frame stands one unit outside the icon on each side: an icon at x 100 and 40 wide gets a
    // frame starting at 99 with width 42, so it ends at 141. It reads the stored position, so a
    // caller that moves a process must store x and y first.
    const FlowsheetProcess& p = flowsheet().processes[process];
    frame_ = SelectionFrame{true, p.x - 1, p.y - 1, static_cast<float>(IconWidth(process) + 2),
                            static_cast<float>(IconHeight(process) + 2)};
    canvas_->selectionFrameChanged();
}

// Zero means no process: it clears the selection and hides the frame but leaves a selection box
// alone. The selection is stored before the canvas is told, so that whatever the canvas reads back
// is already the new choice.
void FlowsheetEditor::SelectProcess(int process)
{
    // A process chosen by itself ends a selection box: Delete then acts on it alone.
    if (process > 0)
        ForgetBox();
    streamPicked_ = false;
    selection().process = process;
    if (process > 0 && HasIcon(process)) {
        FrameProcess(process);
    } else {
        // A position whose icon is not loaded can be selected too; it just gets no frame.
        frame_.visible = false;
        canvas_->selectionFrameChanged();
    }
    canvas_->selectionChanged();
}

// Leaves its answer in hoveredConnector_, which PressOnProcess reads straight afterwards: 0 for
// the body of the icon, 1 to 3 for an inlet, 4 to 6 for an outlet. x and y are measured from the
// icon's corner, as the connector points are.
void FlowsheetEditor::HitConnectionPoint(int process, float x, float y)
{
    // Cleared before the early return, so a process without a known type cannot keep the connector
    // found on an earlier press.
    hoveredConnector_ = 0;
    const FlowsheetProcess& p = flowsheet().processes[process];
    const ProcessTypeInfo* type = p.typeCode == -1 ? nullptr : TypeOf(p);
    if (type == nullptr)
        return;
    std::string text = Trimmed(p.name);
    const ConnectorPoints points = PointsOf(p);
    hoveredConnector_ = ConnectorAt(points, x, y);
    if (hoveredConnector_ != 0) {
        // Inlets and outlets share the three name slots: connector 5 gives k = 4 % 3 = 1, the
        // second outlet, while its point is entry 4 of the six.
        const int k = (hoveredConnector_ - 1) % 3;
        const bool outlet = hoveredConnector_ > 3;
        text =
            Trimmed(outlet ? type->nameOut[static_cast<std::size_t>(k)] : type->nameIn[static_cast<std::size_t>(k)]) +
            " - " + text;
        if (outlet) {
            connectorX_ = p.x + points.x[static_cast<std::size_t>(hoveredConnector_ - 1)];
            connectorY_ = p.y + points.y[static_cast<std::size_t>(hoveredConnector_ - 1)];
        }
    }
    canvas_->setCrosshair(hoveredConnector_ != 0);
    shell_.utils.SetStatusText(Trimmed(text) + " selected");
}

// Selects the unit, then lets the button and the spot decide: the right button opens a menu, an
// inlet does nothing more, a free outlet starts a new link, and the rest of the icon starts a drag
// of the unit. Links and drags are begun in edit view with the left button.
void FlowsheetEditor::PressOnProcess(int process, PointerButton button, float x, float y)
{
    // A unit pressed after a stream is the one thing selected: the stream goes
    // back to its own line and its bends lose their handles.
    if (selection().link != 0)
        SelectLink(0);
    SelectProcess(process);
    const FlowsheetProcess& p = flowsheet().processes[process];
    const std::int16_t type = p.typeCode;
    // The type code picks the menu, and types not named here keep the general process menu. The
    // run view test comes after that choice because it replaces three of the results and leaves
    // the effluent and process menus as they are.
    if (button == PointerButton::Right) {
        CanvasPopup popup = CanvasPopup::Process;
        if (type == 0 || type == 5 || type == 15)
            popup = CanvasPopup::Influent;
        else if (type == 10)
            popup = CanvasPopup::Rainfall;
        else if (type == 60)
            popup = CanvasPopup::Gas;
        else if (type == 10800 || type == 10900 || type == 11000)
            popup = CanvasPopup::Effluent;
        // In run view the inputs offer only their input data.
        if (RunView() &&
            (popup == CanvasPopup::Influent || popup == CanvasPopup::Rainfall || popup == CanvasPopup::Gas))
            popup = CanvasPopup::InputData;
        canvas_->openPopup(popup);
        return;
    }
    if (RunView() || button != PointerButton::Left)
        return;  // the results of a finished run are the process menu's command

    HitConnectionPoint(process, x, y);
    const int connector = hoveredConnector_;
    if (connector >= 1 && connector <= 3)
        return;
    if (connector >= 4) {
        // k counts outlets from 1 while the arrays count from 0: connector 5 gives k = 2, whose
        // node is outNodeId[1] and whose point is entry 4.
        const int k = connector - 3;
        if (p.outNodeId[static_cast<std::size_t>(k - 1)] != 0)
            return;  // an outlet carries one link
        if (selection().link != 0)
            SelectLink(0);
        // The order matters: the first node needs the id of the link, the outlet needs the id of
        // that node, and the segment starts from the node. The segment's far end begins at the
        // same spot and is handed to the drag, so the user pulls the link out of the outlet.
        const int link = NewLinkFromOutlet(process, k);
        const ConnectorPoints points = PointsOf(p);
        const float cx = p.x + points.x[static_cast<std::size_t>(connector - 1)];
        const float cy = p.y + points.y[static_cast<std::size_t>(connector - 1)];
        const int first = NewNode(cx, cy, lists().links[link].id);
        lists().processes[process].outNodeId[static_cast<std::size_t>(k - 1)] = lists().nodes[first].id;
        const int end = NewSegmentFromNode(first, cx, cy);
        ShowNodeIcon(end, false);
        StartNodeDrag(end);
        return;
    }
    // Remembers where inside the icon it was grabbed. DragProcessTo subtracts this from the
    // pointer, so the icon does not jump to put its corner under the pointer.
    draggedProcess_ = process;
    grabX_ = x;
    grabY_ = y;
    drag_ = DragKind::Process;
}

void FlowsheetEditor::DragProcessTo(int process, float x, float y)
{
    // Here x and y are canvas positions, unlike those of the press: with the icon grabbed 12 from
    // its left edge and the pointer at 212, left becomes 200 before snapping.
    FlowsheetProcess& p = lists().processes[process];
    float left = x - grabX_;
    float top = y - grabY_;
    // The dead zone is tested on the unsnapped position. A move too small to count leaves the
    // layout unmarked.
    if (WithinDeadZone(left, top, p.x, p.y))
        return;
    SnapToGrid(left, top, processGrid_);
    p.x = left;
    p.y = top;
    FrameProcess(process);
    canvas_->processChanged(process);
    MoveLinkEnds(process, left, top);
    LayoutChanged();
}

// Carries the link nodes along to the connector points of a process whose corner is at left, top.
// Dragging, turning the picture and a change of user model all end here, since each can shift the
// points under links that are already attached.
void FlowsheetEditor::MoveLinkEnds(int process, float left, float top)
{
    const FlowsheetProcess& p = flowsheet().processes[process];
    const ConnectorPoints points = PointsOf(p);
    // Each pass handles one inlet and the outlet with the same number: k = 1 gives connectors 1
    // and 4, counted from 0, the second inlet and the second outlet. A zero node id is a point
    // with no link.
    for (int k = 0; k < 3; ++k)
        for (int connector : {k, k + 3}) {
            const std::int16_t nodeId =
                connector < 3 ? p.inNodeId[static_cast<std::size_t>(k)] : p.outNodeId[static_cast<std::size_t>(k)];
            if (nodeId == 0)
                continue;
            const int node = flowsheet().FindNodeIndex(nodeId);
            // Index 0 means that no node has this id; there is nothing to move.
            if (node == 0)
                continue;
            // These two fields are shared with HitConnectionPoint, so after this call they hold
            // the last end moved and not the outlet last pressed.
            connectorX_ = left + points.x[static_cast<std::size_t>(connector)];
            connectorY_ = top + points.y[static_cast<std::size_t>(connector)];
            MoveNode(node, connectorX_, connectorY_);
        }
}

void FlowsheetEditor::RotateProcessPicture(int process)
{
    FlowsheetProcess& p = lists().processes[process];
    const ProcessTypeInfo* type = TypeOf(p);
    if (type == nullptr)
        return;
    // The number is changed before anything is redrawn, because the frame and the connector points
    // are worked out from the stored record.
    p.pictureNumber = TurnedPictureNumber(p.typeCode, p.pictureNumber, type->pictureCount);
    canvas_->processChanged(process);
    if (selection().process == process)
        FrameProcess(process);
    // The corner stays where it was, but the points differ from picture to picture, so attached
    // links must be brought to their new places.
    MoveLinkEnds(process, p.x, p.y);
    LayoutChanged();
}

void FlowsheetEditor::ReloadProcessIcon(int process)
{
    // Drawn from the stored picture number, whose connection points are used.
    EnsureProcess(process);
    // EnsureProcess has to run first, as this entry is then written without a check on the size of
    // icons_.
    icons_[static_cast<std::size_t>(process)] = true;
    canvas_->processChanged(process);
    SelectProcess(process);
}

// Adds a process without asking the user anything and returns its position in the list. Here x and
// y are the icon's corner, whereas AddProcessFromPalette takes them as its centre.
int FlowsheetEditor::PlaceProcess(std::int16_t typeCode, float x, float y, const std::string& name)
{
    Flowsheet& fs = lists();
    FlowsheetProcess p;
    // The id and the unit index are both chosen before the record joins the list, so the search
    // for a free number does not meet the record itself.
    p.id = fs.NextFreeProcessId();
    p.typeCode = typeCode;
    p.model = 1;
    p.numberOfStages = 1;
    p.pictureNumber = FirstPictureNumber(typeCode, shell_.settings().classic);
    p.index = fs.NextFreeUnitIndex(typeCode);
    p.name = name;
    SnapToGrid(x, y, processGrid_);
    p.x = x;
    p.y = y;
    p.labelFont = "Arial";
    p.fontSize = 8;
    const int position = fs.processes.append(std::move(p));
    EnsureProcess(position);
    icons_[static_cast<std::size_t>(position)] = true;
    canvas_->processChanged(position);
    works().DataChanged = true;
    LayoutChanged();
    return position;
}

// ---------------------------------------------------------------------------
// New processes from the palette.

bool FlowsheetEditor::TypeAvailable(int position) const
{
    const ProcessTypeCatalogue& catalogue = build_.catalogue();
    if (position < 1 || position > catalogue.count() || !catalogue[position].available)
        return false;
    const std::int16_t code = catalogue[position].typeCode;
    // An effluent needs no module, so it is offered even when there is no switchboard. For other
    // types a true answer also means that switchboard_ is set, and AddProcessFromPalette relies on
    // that.
    if (ObjectKindOf(code) == ObjectKind::Effluent)
        return true;
    return switchboard_ != nullptr && switchboard_->Available(code);
}

// Lets the user change the name proposed for a new outlet. False means the dialog was cancelled;
// when the setting is off, or there is no dialog to show, the proposed name stands and the answer
// is true.
bool FlowsheetEditor::NameOutlet(const ProcessTypeInfo& type, std::string& name)
{
    if (!shell_.state.editNewProcess || shell_.dialogs == nullptr || build_.nameDialogItems().empty())
        return true;
    DialogValues values{DialogValue(name)};
    const bool readOnly = shell_.state.currentRunId > 0 && runFinished;
    const std::int16_t answer = shell_.dialogs->ShowGeneratedDialog("New " + type.name, build_.nameDialogItems(),
                                                                    values, 0, 0, 10800, false, readOnly);
    if (answer == 0)
        return false;
    if (!values.empty())
        name = values[0].text();
    return true;
}

// Puts the icon on the canvas first and asks for the unit's data afterwards, so the user sees what
// is being described. Returns the position in the list, or 0 when nothing was added or the user
// backed out.
int FlowsheetEditor::AddProcessFromPalette(int position, float x, float y)
{
    if (!TypeAvailable(position) || works().ID <= 0 || FinishedRunOpen())
        return 0;
    const ProcessTypeInfo& type = build_.catalogue()[position];
    Flowsheet& fs = lists();
    FlowsheetProcess p;
    p.id = fs.NextFreeProcessId();
    p.typeCode = type.typeCode;
    // The picture drawn and the connection points are both those of this number.
    p.pictureNumber = FirstPictureNumber(type.typeCode, shell_.settings().classic);
    const int resource = PictureResource(type.typeCode, PictureOffsetOf(type.typeCode, p.pictureNumber));
    // The picture is centred on the drop point at the current zoom: 40 wide at zoom 2 and dropped
    // at x 200, its left edge is at 200 - 40 * 2 / 2 = 160, which is then snapped to the grid.
    float left = static_cast<float>(x - canvas_->pictureWidth(resource) * zoom() / 2);
    float top = static_cast<float>(y - canvas_->pictureHeight(resource) * zoom() / 2);
    SnapToGrid(left, top, processGrid_);
    p.x = left;
    p.y = top;
    const int at = fs.processes.append(std::move(p));
    EnsureProcess(at);
    icons_[static_cast<std::size_t>(at)] = true;
    canvas_->processChanged(at);
    SelectProcess(at);

    UnitId unit = 0;
    std::string name;
    bool accepted = false;
    const bool outlet = ObjectKindOf(type.typeCode) == ObjectKind::Effluent;
    if (outlet) {
        unit = fs.NextFreeUnitIndex(type.typeCode);
        name = type.name + " " + std::to_string(unit);
        accepted = NameOutlet(type, name);
    } else {
        // Emptied before the module runs, so that the model and stages read from it below cannot
        // be those of a unit handled earlier.
        if (current_ != nullptr)
            *current_ = CurrentProcess{};
        accepted = switchboard_->NewUnit(type.typeCode, works().ID, unit, name, 0);
    }
    if (!accepted) {
        // The record is already in the list and drawn, so a refusal takes the normal way out: it
        // is flagged as deleted, and the positions of other processes do not shift.
        DeleteProcess(at);
        return 0;
    }
    // Looked up by position once the module has returned, since p was moved into the list and no
    // longer holds the process.
    FlowsheetProcess& made = fs.processes[at];
    made.index = unit;
    made.name = name;
    made.labelFont = "Arial";
    made.fontSize = 8;
    made.fontBold = made.fontItalic = false;
    // A module whose units have models or stages has left them for its new unit.
    if (!outlet && current_ != nullptr) {
        made.model = current_->model;
        made.numberOfStages = current_->stages;
    }
    canvas_->processChanged(at);
    canvas_->selectionChanged();
    LayoutChanged();
    works().DataChanged = true;
    return at;
}

// Flags the process as deleted and keeps its entry, so list positions held elsewhere stay valid.
// Links leaving it are deleted with it, while links arriving stay and lose their target. A record,
// when given, collects what was undone before it is overwritten.
void FlowsheetEditor::DeleteProcess(int process, DeletedProcess* record)
{
    Flowsheet& fs = lists();
    if (process < 1 || process > fs.processes.count() || fs.processes[process].deleted)
        return;
    if (record != nullptr) {
        record->position = process;
        record->labelShown = LabelShown(process);
    }
    if (process < static_cast<int>(icons_.size()))
        icons_[static_cast<std::size_t>(process)] = false;
    canvas_->processRemoved(process);
    if (fs.processes[process].showLabel || LabelShown(process)) {
        removeLabel(process);
        fs.processes[process].showLabel = false;
    }
    fs.processes[process].deleted = true;
    const std::int16_t id = fs.processes[process].id;
    // The links leaving it go with their nodes and segments.
    for (int k = 0; k < 3; ++k) {
        const std::int16_t nodeId = fs.processes[process].outNodeId[static_cast<std::size_t>(k)];
        if (nodeId <= 0)
            continue;
        if (const int node = fs.FindNodeIndex(nodeId); node != 0)
            if (const int link = fs.FindLinkIndex(fs.nodes[node].linkId); link != 0 && !fs.links[link].deleted) {
                // Recorded before DeleteLink, while the link still has its nodes and segments to
                // describe.
                if (record != nullptr)
                    record->outgoing.push_back(RecordOutgoing(link, static_cast<std::int16_t>(k + 1), nodeId));
                DeleteLink(link);
            }
        fs.processes[process].outNodeId[static_cast<std::size_t>(k)] = 0;
    }
    // The links arriving keep a free end; the inlets let go of their nodes, so
    // that those ends count as free and a restored process claims none of them.
    for (int k = 1; k <= 3; ++k) {
        // A reference into the stored record: setting it to 0 at the end of the pass clears the
        // inlet itself, so the record has to copy the value before then.
        std::int16_t& nodeId = fs.processes[process].inNodeId[static_cast<std::size_t>(k - 1)];
        if (nodeId <= 0)
            continue;
        // The links are searched by target id and inlet number, not through the node, and the
        // search goes on after a match, so more than one link claiming the inlet would be
        // detached.
        for (int l = 1; l <= fs.links.count(); ++l) {
            FlowstreamLink& link = fs.links[l];
            if (!link.deleted && link.toProcessId == id && link.toProcessInlet == k) {
                if (record != nullptr)
                    record->incoming.push_back(DetachedInlet{static_cast<std::int16_t>(k), l, nodeId});
                link.toProcessId = 0;
                link.toProcessInlet = 0;
            }
        }
        build_.BindLinkToProcess(0, id, k);
        nodeId = 0;
    }
    SelectProcess(0);
    // An index of 0 means no unit was made for the icon, so there is none for its module to mark.
    if (switchboard_ != nullptr && fs.processes[process].index > 0)
        switchboard_->MarkDeleted(fs.processes[process], -1);
    LayoutChanged();
    works().DataChanged = true;
}

// ---------------------------------------------------------------------------
// The object menus and the commands on the selected process.

ObjectMenuState FlowsheetEditor::ProcessMenus() const
{
    // With nothing valid selected, chosen and facts keep their defaults and each role is answered
    // with false, so the menu state is still worked out by the same call.
    const Flowsheet& fs = flowsheet();
    const int p = build_.selection().process;
    MenuSelection chosen;
    UnitMenuFacts facts;
    RoleAnswers answers = [](UnitRole) { return false; };
    if (p >= 1 && p <= fs.processes.count() && !fs.processes[p].deleted) {
        const FlowsheetProcess& process = fs.processes[p];
        chosen = MenuSelection{true, process.typeCode, process.model};
        // A menuFacts callback, when set, takes precedence over the facts read from the registry.
        if (menuFacts)
            facts = menuFacts(process);
        else if (switchboard_ != nullptr)
            facts = MenuFactsOf(switchboard_->registry(), process);
        // The type code and model are copied into the callback, so it does not depend on the
        // process record after this block ends.
        if (switchboard_ != nullptr)
            answers = [this, code = process.typeCode, model = process.model](UnitRole role) {
                return switchboard_->Answers(code, model, role);
            };
    }
    const bool finished = shell_.state.currentRunId > 0 && runFinished;
    return ProcessMenuStateFor(chosen, View(), finished, facts, answers, UpperCase(shell_.settings().language));
}

StreamMenuState FlowsheetEditor::StreamMenus() const
{
    return StreamMenuStateFor(build_.selection().link != 0, View(), shell_.state.currentRunId > 0 && runFinished);
}

void FlowsheetEditor::InputDataCommand(int item)
{
    const int p = selection().process;
    if (switchboard_ == nullptr || p < 1 || p > flowsheet().processes.count())
        return;
    FlowsheetProcess& process = lists().processes[p];
    // The module edits a copy of the name. It reaches the process only when item 1 was accepted,
    // so a cancelled dialog or another item leaves the name as it was.
    std::string name = process.name;
    const UnitSwitchboard::Outcome outcome = switchboard_->InputData(process, item, name);
    if (!outcome.called || outcome.result == 0)
        return;
    // Item 1 changes the unit and so marks the works as changed; items from 3 upwards mark the run
    // data instead, and item 2 marks neither.
    if (item == 1) {
        works().DataChanged = true;
        process.name = name;
        if (current_ != nullptr && current_->model != 0) {
            process.model = current_->model;
            process.numberOfStages = current_->stages;
        }
        // Comes after the new model is stored, because the links kept are moved to the connector
        // points of the record as it now stands.
        FollowUserModelChange(p);
        canvas_->processChanged(p);
        canvas_->selectionChanged();
        // The status bar named the unit when it was selected: it names it as it is called now.
        shell_.utils.SetStatusText(Trimmed(process.name) + " selected");
    } else if (item >= 3) {
        runDataChanged = true;
    }
}

void FlowsheetEditor::EditProcessNamesCommand()
{
    if (works().ID <= 0)
        return;
    // A processNamesGrid callback replaces the real grid when one is set. Without it and without a
    // grid engine the answer is Cancelled.
    ProcessNamesGrid grid = processNamesGrid;
    if (!grid)
        grid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& columns,
                      DialogTable& table, bool readOnly) -> std::int16_t {
            if (shell_.grids == nullptr)
                return dialog_result::Cancelled;
            return shell_.grids->ShowGridEditor(title, items, columns, table, 0, 0, false, readOnly, false);
        };
    const bool finished = shell_.state.currentRunId > 0 && runFinished;
    const std::vector<ProcessRename> renamed = EditProcessNames(flowsheet().processes, grid, finished);
    for (const ProcessRename& r : renamed) {
        FlowsheetProcess& process = lists().processes[r.position];
        // The module is told first, so the process it receives still carries the old name beside
        // the new one.
        if (switchboard_ != nullptr)
            switchboard_->RenameUnit(process, r.name);
        process.name = r.name;
        if (canvas_ != nullptr)
            canvas_->processChanged(r.position);
    }
    if (!renamed.empty())
        works().DataChanged = true;
}

void FlowsheetEditor::ProcessReportCommand(int index)
{
    const int p = selection().process;
    if (switchboard_ == nullptr || p < 1 || p > flowsheet().processes.count())
        return;
    const FlowsheetProcess& process = flowsheet().processes[p];
    UnitSwitchboard::Outcome outcome;
    // Other item numbers return before anything is reported, so outcome is filled in whenever the
    // code below runs.
    switch (index) {
    case 2: outcome = switchboard_->ReportingOptions(process); break;
    case 3: outcome = switchboard_->Results(process); break;
    case 4: outcome = switchboard_->RecycleResults(process); break;
    default: return;
    }
    // Accepted reporting options change the run data; showing results changes nothing. A message
    // is shown for any of the three, even if the call gave no result.
    if (index == 2 && outcome.called && outcome.result != 0)
        runDataChanged = true;
    if (outcome.message != 0)
        shell_.errors.ShowErrorMessage(outcome.message);
}

}  // namespace velda::frontend
