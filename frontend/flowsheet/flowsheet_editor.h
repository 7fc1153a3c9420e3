#pragma once
// The flowsheet editor without its window: the state that the flowsheet
// window keeps (grids, zoom, drags, node icons, the looks of the segment
// lines, name labels and the legend) and every rule of drawing a works on the
// canvas: process icons placed, dragged, turned and connected at their
// connection points; links as chains of nodes and segments, drawn from an
// outlet, bent, straightened and deleted; line styles, thickness and colour;
// labels, fonts and the legend; zoom and best fit. The drawing is the works'
// records (BUILD's flowsheet lists and works row); the editor changes them and
// tells the canvas (CanvasPort) what to redraw. It is also the works layer's
// FlowsheetView, so that reading a works draws through it.

#include "flowsheet/canvas_geometry.h"
#include "flowsheet/canvas_port.h"
#include "flowsheet/flowsheet_reports.h"
#include "flowsheet/linked_processes.h"
#include "flowsheet/menu_state.h"
#include "flowsheet/process_names.h"
#include "flowsheet/undelete_list.h"
#include "flowsheet/unit_switchboard.h"
#include "works/current_works.h"
#include "works/flowsheet_view.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

class BUILD;
class ShellContext;
struct CurrentProcess;
struct RunServices;
class UserStub;

// How a segment's line is drawn at present: a selected link is drawn dotted
// until it is deselected or restyled.
struct SegmentLook {
    bool visible = false;
    std::int16_t drawnStyle = 1;
    int width = 1;
};

// The ports of a process icon as drawn: where each connector lies on the icon and its name.
struct PortLook {
    ConnectorPoints points;
    std::array<std::string, 6> names;  // inlets 1-3, outlets 1-3
};

// A loaded node icon: where it was placed when loaded (icons do not follow
// their nodes while they are dragged) and whether it is shown.
struct NodeIcon {
    int node = 0;
    float x = 0;
    float y = 0;
    bool visible = false;
};

struct SelectionFrame {
    bool visible = false;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

enum class PointerButton { Left, Right, Other };
// What lies under the pointer during a drag.
enum class DragTarget { Canvas, ProcessIcon, NodeIcon, Elsewhere };
enum class DragKind { None, Process, Node, Label };

// A press on the empty canvas draws a band, which leaves a box whose group the
// next press on the empty canvas moves.
enum class BoxState { Idle, Band, Box, Moving };

// The Edit menu's entries Cut, Copy, Paste, Delete and Undelete.
struct EditItemState {
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool remove = false;
    bool undelete = false;
    bool operator==(const EditItemState&) const = default;
};

class FlowsheetEditor final : public FlowsheetView {
public:
    FlowsheetEditor(BUILD& build, ShellContext& shell);
    FlowsheetEditor(const FlowsheetEditor&) = delete;
    FlowsheetEditor& operator=(const FlowsheetEditor&) = delete;

    void SetCanvas(CanvasPort& canvas) { canvas_ = &canvas; }
    // The unit modules behind the flowsheet, and where a module leaves the model
    // and stages of the unit it made or edited; none: only outlets can be made.
    void SetUnits(const UnitSwitchboard* switchboard, CurrentProcess* current)
    {
        switchboard_ = switchboard;
        current_ = current;
    }
    const UnitSwitchboard* switchboard() const noexcept { return switchboard_; }
    // The run services whose process report the reporting modules write into
    // and whose master look-up the linked processes fill; none: neither.
    void SetRunServices(RunServices* run) { run_ = run; }
    // What a unit's module says of it for the menus; unset: what the switchboard's
    // modules answer (unit_menu_facts.h), or nothing known without them.
    std::function<UnitMenuFacts(const FlowsheetProcess&)> menuFacts;
    BUILD& build() noexcept { return build_; }
    const Flowsheet& flowsheet() const;

    // FlowsheetView: the works reader and the works commands draw through these.
    void setCaption(const std::string& caption) override;
    void showWindows() override;
    void unloadWindows() override;
    void hideForHiddenRun() override;
    bool legendVisible() const override { return legendVisible_; }
    void setLegendVisible(bool visible) override;
    void setLegendText(const std::string& text) override;
    void enableOpenRun(bool enabled) override { canvas_->enableFileItem(9, enabled); }
    void enableDeleteRun(bool enabled) override { canvas_->enableFileItem(13, enabled); }
    void enableMvaFiles(bool enabled) override { mvaFiles = enabled; }
    void setGranularity(bool classicSymbols) override;
    int createSymbol(int number, int resource, PictureFormat format, float x, float y) override;
    int symbolHeight(int number) const override;
    void stretchSymbol(int number, double zoom) override;
    void createLabel(int number, const std::string& text, const LabelStyle& style, float x, float y) override;
    void removeLabel(int number) override;
    void createLine(int number, float x1, float y1, float x2, float y2, std::int32_t colour) override;
    void setLineWidth(int number, int width) override;
    void setLineDashStyle(int number, int style) override;
    int lineCount() const override;
    void scaleDrawingArea(double factor) override;

    // What the canvas draws.
    float zoom() const;
    int processGrid() const noexcept { return processGrid_; }
    int nodeGrid() const noexcept { return nodeGrid_; }
    double canvasWidth() const noexcept { return canvasWidthTwips_ / kTwipsPerPixel; }
    double canvasHeight() const noexcept { return canvasHeightTwips_ / kTwipsPerPixel; }
    bool canvasTinted() const noexcept { return canvasTinted_; }
    // Whether the pointer picked the selected stream after any process: the Delete key
    // then deletes the stream, not the process selected before it.
    bool StreamPickedLast() const;
    // The resource drawn for a process: its type code and the offset of its own picture number.
    int ResourceOf(int process) const;
    bool HasIcon(int process) const;
    double IconWidth(int process) const;
    double IconHeight(int process) const;
    // The picture file a process shows in place of its type's symbol (a user
    // model's icon); empty when it shows the symbol.
    std::filesystem::path PictureFileOf(int process) const;
    SegmentLook Look(int segment) const;
    PortLook PortsOf(int process) const;
    const std::vector<NodeIcon>& nodeIcons() const noexcept { return nodeIcons_; }
    const SelectionFrame& frame() const noexcept { return frame_; }
    bool LabelShown(int process) const;
    CanvasPoint LabelPlace(int process) const;
    std::string legendText() const;
    FontChoice legendFont() const;
    DragKind dragKind() const noexcept { return drag_; }
    int draggedNode() const noexcept { return draggedNode_; }
    int draggedLabel() const noexcept { return draggedLabel_; }
    int hoveredConnector() const noexcept { return hoveredConnector_; }
    std::int32_t defaultColour() const noexcept { return defaultColour_; }
    std::int16_t defaultThickness() const noexcept { return defaultThickness_; }
    // The Options item "&Build": checked, the canvas is in build view during a run.
    bool buildOption = false;
    // Run view: a run is open and the Build option is off, or the run has finished
    // (nothing edits the works of a finished run, whatever the option).
    bool RunView() const;
    // The open run has been simulated to its end; its data are read-only.
    bool runFinished = false;
    // A finished run is open: no command may change its works.
    bool FinishedRunOpen() const;
    // Edit / "&MVA files": set as a works is opened (it has a stream monitor), cleared as it closes.
    bool mvaFiles = false;
    // A left press on a stream while a run is open shows its results once the run has them
    // (the stream menu's Results); given the link ID.
    std::function<void(std::int16_t linkId)> linkResultsRequested;
    // The run-data-changed flag of the open run.
    bool runDataChanged = false;
    // The open run's name for the reports; unset: none.
    std::function<std::string()> currentRunName;

    // Window and zoom.
    void ApplyZoom(double factor);
    // The Zoom menu: 10 out, 20 in, 30 best fit, 40 normal view.
    void ZoomMenu(int index);
    void BestFit();

    // Process icons.
    void SelectProcess(int process);
    void HitConnectionPoint(int process, float x, float y);
    void PressOnProcess(int process, PointerButton button, float x, float y);
    void DragProcessTo(int process, float x, float y);
    void MoveLinkEnds(int process, float left, float top);
    void RotateProcessPicture(int process);
    void ReloadProcessIcon(int process);
    // Appends a live process of the type at (x, y) with its first picture and
    // the next free ID and unit index, and draws it; its position.
    int PlaceProcess(std::int16_t typeCode, float x, float y, const std::string& name);

    // A type of the catalogue (position from 1) can be made from the palette.
    bool TypeAvailable(int cataloguePosition) const;
    // A process of the catalogue entry, centred on the drop point and made by
    // its unit module (or named, for an outlet); its position, or 0 when it
    // could not be made (it then stays at the end of the list, deleted).
    int AddProcessFromPalette(int cataloguePosition, float x, float y);
    // Removes a process from the drawing, keeping its entry flagged deleted:
    // the links from its outlets go with their nodes and segments, the links
    // into its inlets keep a free end (the inlets no longer claim their nodes),
    // and its unit is marked deleted. What went is recorded in the record given.
    void DeleteProcess(int process, DeletedProcess* record = nullptr);
    // Brings it back, unconnected and with its name hidden; below 1 nothing.
    void UndeleteProcess(int process);
    // Brings a process back with what its Delete removed: its label, the links
    // that left it (attached again where their far ends are still free, else
    // with a free end) and the links that arrived, where their ends are still free.
    void UndeleteProcess(const DeletedProcess& deleted);

    // The selection box and the group it holds.
    BoxState boxState() const noexcept { return boxState_; }
    const BoxGroup& group() const noexcept { return group_; }
    // A pointer move over the canvas with no drag under way, and a release.
    void PointerMove(float x, float y);
    void Release(float x, float y);

    // Delete, undelete, cut, copy and paste. Delete and Cut act on the group of
    // a selection box when one exists, else on the selected process; Copy
    // remembers them, and Paste makes copies of their units with the links
    // that run between them, the copies' top-left at the canvas's corner.
    EditItemState EditItems() const;
    // A works with saved runs is asked about first: a delete alters the works, and
    // every run made on it is then of another works (Cancel deletes nothing).
    bool DeleteAllowedWithRuns();
    void DeleteCommand();
    void UndeleteCommand();
    void CutCommand();
    void CopyCommand();
    // The positions of the processes made.
    std::vector<int> PasteCommand();
    const std::vector<int>& copied() const noexcept { return copied_; }
    const UndeleteList& undeleteList() const noexcept { return undelete_; }
    // A fresh, empty undelete list: a works created, opened or closed has
    // other positions. A save keeps it, as the positions stay valid until the
    // works is read again.
    void ForgetDeletions() { undelete_.Clear(); }

    // Drawing order of the icons: in front of all others, or behind them.
    void BringToFront(int process);
    void SendToBack(int process);
    double Depth(int process) const;

    // The effluent menu's commands on the selected outlet (1 name, 3 reporting
    // options, 4 results, 6 front, 7 back, 8 rotate, 10 delete, 12 show name, 13 hide name).
    void EffluentCommand(int index);
    // The stream's new name from "Edit link"; the works has changed when it differs.
    void RenameLink(int link, const std::string& name);

    // Linked processes.
    LinkedList& linkedList() noexcept { return linked_; }
    // A new, empty list (a works created or opened).
    void NewLinkedList();
    const LinkedList& linkedList() const noexcept { return linked_; }
    // The "Linked units" dialog's OK: the positions whose link was refused (a cycle).
    std::vector<int> ApplyLinks(int chosen, const std::vector<LinkChoice>& candidates);

    // The Tools menu's reports: Process reports 10 to 90 and 110, the stream name list.
    ReportTable ProcessReportTable(int index);
    ReportTable StreamNamesTable() const;
    // Convert: the selected unit's results file as a file the user names.
    void ConvertSelectedResults();

    // The menus of the selection, and their commands on the selected process.
    FlowsheetViewMode View() const { return RunView() ? FlowsheetViewMode::Run : FlowsheetViewMode::Build; }
    ObjectMenuState ProcessMenus() const;
    StreamMenuState StreamMenus() const;
    // Input item 1 to 10, and the Reporting options (2), Results (3) and MLSS recycle results (4) entries.
    void InputDataCommand(int item);
    void ProcessReportCommand(int index);
    // Edit / "Edit process names": renames the live processes in one grid, each
    // unit as its name dialog would (its record and its label), and marks the
    // works changed when any name changed. Read-only in a finished run.
    void EditProcessNamesCommand();
    // The grid editor of the process names; none: the program's grid editor.
    ProcessNamesGrid processNamesGrid;

    // Links, nodes and segments.
    int NewLinkFromOutlet(int process, int outlet);
    int NewNode(float x, float y, std::int16_t linkId);
    int NewSegmentFromNode(int node, float x, float y);
    void ShowNodeIcon(int node, bool visible);
    void MoveNode(int node, float x, float y);
    void MoveSegmentEnds(int node, float x, float y);
    void SelectLink(std::int16_t linkId);
    // A press that picks a stream says so in the status bar, in place of the
    // unit the pointer passed over before: "<stream> selected", "Ready" for a stream without a name.
    void SayLinkPicked(std::int16_t linkId);
    void PressOnNode(int node, PointerButton button, bool modifier);
    void PressOnCanvas(PointerButton button, float x, float y);
    void InsertBend(int segment);
    void RemoveBend(int node);
    void RemoveAllBends(int link);
    void DeleteLink(int link);
    // The Stream menu on the selected link: thickness entry 1-4, line style 1-5, colour.
    void SetLinkThickness(int entry);
    void SetLinkLineStyle(int style);
    void ChooseLinkColour();
    // Options / Links style.
    void ChooseDefaultColour();
    void SetDefaultThickness(int entry);
    void SetLineThickness(double thickness, std::int32_t linkId);
    // A Sankey view belongs to the run it was drawn from: when that run closes or
    // the drawing goes back to build view, every live link is drawn again at its
    // own thickness, the ones the view hid too, and the view's key goes.
    void ClearSankey();
    bool SankeyShown() const noexcept { return sankeyShown_; }
    // The stream commands on the selection.
    void InsertBendAtSelection();
    void RemoveSelectedBend();
    void RemoveAllBendsOfSelection();
    void DeleteSelectedLink();

    // Drags: a move of the pointer over a target, and the drop that ends the drag.
    // (x, y) is the canvas position; (ox, oy) the offset within an icon.
    void DragOver(DragTarget target, int position, float x, float y, float ox = 0, float oy = 0);
    void Drop(DragTarget target, int position, float x, float y);

    // Labels, fonts and the legend. Label 0 is the legend, n the name of process n.
    void ShowProcessName();
    void HideProcessName();
    void PressOnLabel(int label, PointerButton button);
    void PopupClosed();
    void ChooseLegendFont();
    void ChooseLabelFont();
    void EditLegend();
    void ShowLegend(bool visible);
    // The legend when the window is made: hidden when all four texts are empty.
    void BuildLegend();

private:
    void ShowPressedLinkResults(std::int16_t linkId);
    CurrentWorks& works();
    Flowsheet& lists();
    FlowsheetSelection& selection();
    const ProcessTypeInfo* TypeOf(const FlowsheetProcess& process) const;
    ConnectorPoints PointsOf(const FlowsheetProcess& process) const;
    // The user-model module when the process is a user unit whose model the catalogue holds.
    const UserStub* UserModels(const FlowsheetProcess& process) const;
    // After a user unit's model changed: the drawn links at points the new
    // model no longer offers are let go, the others follow the new points.
    void FollowUserModelChange(int process);
    void LayoutChanged();
    void EnsureSegment(int segment);
    void EnsureProcess(int process);
    void FrameProcess(int process);
    void UnloadNodeIcons();
    void EndDrag();
    void StartNodeDrag(int node);
    int LastNodeOfLink(const FlowstreamLink& link) const;
    // What a process's Delete removes with a link that leaves it, and the label shown again.
    DeletedLink RecordOutgoing(int link, std::int16_t outlet, std::int16_t outNodeId) const;
    void ShowNameOf(int process);

    bool NameOutlet(const ProcessTypeInfo& type, std::string& name);
    void ForgetBox();
    void MoveGroupTo(float x, float y);
    void MoveNodeSnapped(int node, float x, float y);
    void DeleteWithRecord(int process);
    int PasteProcess(int copied, float x, float y);
    // A link between two copied processes as it was when they were copied or cut.
    struct CopiedLink {
        int from = 0;  // positions of the copied processes
        int to = 0;
        FlowstreamLink link;
        std::vector<LinkNode> nodes;  // first to last
        std::vector<LinkSegment> segments;
    };
    void CopyLinksBetweenCopied();
    void PasteLink(const CopiedLink& copied, const std::vector<std::pair<int, int>>& copies, float dx, float dy);
    void PublishLinks();

    BUILD& build_;
    ShellContext& shell_;
    const UnitSwitchboard* switchboard_ = nullptr;
    CurrentProcess* current_ = nullptr;
    CanvasPort defaultCanvas_;
    CanvasPort* canvas_;

    int processGrid_ = 10;
    int nodeGrid_ = 10;
    double canvasWidthTwips_ = kCanvasBaseWidthTwips;
    double canvasHeightTwips_ = kCanvasBaseHeightTwips;
    bool canvasTinted_ = false;
    bool streamPicked_ = false;
    std::vector<bool> icons_;
    std::vector<SegmentLook> looks_;
    bool sankeyShown_ = false;  // some link is drawn at a Sankey view's width
    std::vector<NodeIcon> nodeIcons_;
    std::vector<bool> labels_;
    std::vector<CanvasPoint> labelPlaces_;
    SelectionFrame frame_;
    bool legendVisible_ = false;

    DragKind drag_ = DragKind::None;
    int draggedProcess_ = 0;
    float grabX_ = 0;
    float grabY_ = 0;
    int draggedNode_ = 0;
    int draggedLabel_ = -1;
    int hoveredConnector_ = 0;
    float connectorX_ = 0;
    float connectorY_ = 0;
    float bendX_ = 0;
    float bendY_ = 0;

    std::int32_t defaultColour_ = 0;
    std::int16_t defaultThickness_ = 1;
    FontChoice lastLabelFont_;

    RunServices* run_ = nullptr;
    BoxState boxState_ = BoxState::Idle;
    float anchorX_ = 0;
    float anchorY_ = 0;
    BoxGroup group_;
    // Where the group move started, and the group's places then.
    float moveStartX_ = 0;
    float moveStartY_ = 0;
    SelectionFrame moveFrame_;
    std::vector<CanvasPoint> iconStarts_;
    std::vector<CanvasPoint> nodeStarts_;
    UndeleteList undelete_;
    // Where the last press on the empty canvas was: a paste lands there.
    std::optional<CanvasPoint> lastPress_;
    std::vector<int> copied_;
    std::vector<CopiedLink> copiedLinks_;
    std::vector<double> depths_;
    double front_ = 0;
    double back_ = 0;
    LinkedList linked_;
};

}  // namespace velda::frontend
