#include "flowsheet/flowsheet_editor.h"

#include "dialogs/dialog_engine.h"
#include "flowsheet/unit_menu_facts.h"
#include "shell/shell_context.h"
#include "units/framework/run_services.h"
#include "works/works_lifecycle.h"
#include "works/works_text.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace {

constexpr std::int16_t kSelectedLineStyle = 3;  // a selected link is drawn dotted

template <typename T>
void Grow(std::vector<T>& v, int position)
{
    if (position >= static_cast<int>(v.size()))
        v.resize(static_cast<std::size_t>(position) + 1);
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

FlowsheetEditor::FlowsheetEditor(BUILD& build, ShellContext& shell)
    : build_(build), shell_(shell), canvas_(&defaultCanvas_)
{
}

const Flowsheet& FlowsheetEditor::flowsheet() const { return build_.flowsheet(); }
CurrentWorks& FlowsheetEditor::works() { return build_.works(); }
Flowsheet& FlowsheetEditor::lists() { return build_.flowsheet(); }
FlowsheetSelection& FlowsheetEditor::selection() { return build_.selection(); }

float FlowsheetEditor::zoom() const { return build_.works().Zoom > 0 ? build_.works().Zoom : 1.0f; }

void FlowsheetEditor::LayoutChanged() { works().FlowsheetChanged = true; }

bool FlowsheetEditor::RunView() const { return shell_.state.currentRunId > 0 && !buildOption; }

// ---------------------------------------------------------------------------
// The works layer's view.

void FlowsheetEditor::setCaption(const std::string& caption) { canvas_->setCaption(caption); }

void FlowsheetEditor::showWindows()
{
    // A works created or opened starts with no linked processes and nothing to undelete or paste.
    ForgetDeletions();
    copied_.clear();
    copiedLinks_.clear();
    linked_.NewList();
    PublishLinks();
    BuildLegend();
    canvas_->redrawAll();
    canvas_->showWindow();
}

void FlowsheetEditor::unloadWindows()
{
    icons_.clear();
    looks_.clear();
    nodeIcons_.clear();
    labels_.clear();
    labelPlaces_.clear();
    frame_ = {};
    legendVisible_ = false;
    drag_ = DragKind::None;
    draggedProcess_ = draggedNode_ = 0;
    draggedLabel_ = -1;
    hoveredConnector_ = 0;
    canvasWidthTwips_ = kCanvasBaseWidthTwips;
    canvasHeightTwips_ = kCanvasBaseHeightTwips;
    canvasTinted_ = false;
    defaultColour_ = 0;
    defaultThickness_ = 1;
    ForgetBox();
    ForgetDeletions();
    copied_.clear();
    copiedLinks_.clear();
    depths_.clear();
    front_ = back_ = 0;
    linked_ = LinkedList{};
    PublishLinks();
    canvas_->unloadWindow();
}

void FlowsheetEditor::hideForHiddenRun() { canvas_->hideWindow(); }

void FlowsheetEditor::setLegendVisible(bool visible)
{
    legendVisible_ = visible;
    canvas_->legendChanged();
}

void FlowsheetEditor::setLegendText(const std::string& /*text*/) { canvas_->legendChanged(); }

void FlowsheetEditor::setGranularity(bool classicSymbols) { processGrid_ = nodeGrid_ = GridStep(classicSymbols); }

void FlowsheetEditor::EnsureProcess(int process)
{
    Grow(icons_, process);
    Grow(labels_, process);
    Grow(labelPlaces_, process);
}

int FlowsheetEditor::createSymbol(int number, int /*resource*/, PictureFormat /*format*/, float /*x*/, float /*y*/)
{
    // The picture drawn is always the one of the process's own picture number,
    // the same picture whose connection points are used.
    EnsureProcess(number);
    icons_[static_cast<std::size_t>(number)] = true;
    canvas_->processChanged(number);
    return symbolHeight(number);
}

int FlowsheetEditor::symbolHeight(int number) const { return static_cast<int>(std::lround(IconHeight(number))); }

void FlowsheetEditor::stretchSymbol(int number, double /*zoom*/) { canvas_->processChanged(number); }

void FlowsheetEditor::createLabel(int number, const std::string& /*text*/, const LabelStyle& /*style*/, float x,
                                  float y)
{
    EnsureProcess(number);
    labels_[static_cast<std::size_t>(number)] = true;
    labelPlaces_[static_cast<std::size_t>(number)] = CanvasPoint{x, y};
    canvas_->labelChanged(number);
}

void FlowsheetEditor::removeLabel(int number)
{
    if (number < static_cast<int>(labels_.size()))
        labels_[static_cast<std::size_t>(number)] = false;
    canvas_->labelChanged(number);
}

void FlowsheetEditor::EnsureSegment(int segment) { Grow(looks_, segment); }

void FlowsheetEditor::createLine(int number, float, float, float, float, std::int32_t)
{
    EnsureSegment(number);
    SegmentLook& look = looks_[static_cast<std::size_t>(number)];
    look.visible = true;
    canvas_->segmentChanged(number);
}

void FlowsheetEditor::setLineWidth(int number, int width)
{
    EnsureSegment(number);
    looks_[static_cast<std::size_t>(number)].width = width;
    canvas_->segmentChanged(number);
}

void FlowsheetEditor::setLineDashStyle(int number, int style)
{
    EnsureSegment(number);
    looks_[static_cast<std::size_t>(number)].drawnStyle = static_cast<std::int16_t>(style);
    canvas_->segmentChanged(number);
}

int FlowsheetEditor::lineCount() const { return static_cast<int>(looks_.size()) - 1; }

void FlowsheetEditor::scaleDrawingArea(double /*factor*/)
{
    // The works reader scales from the zoom of the works read before; this
    // window's canvas was made anew for this works, at its base size.
    canvasWidthTwips_ = kCanvasBaseWidthTwips * zoom();
    canvasHeightTwips_ = kCanvasBaseHeightTwips * zoom();
    canvas_->canvasChanged();
}

// ---------------------------------------------------------------------------
// What the canvas draws.

int FlowsheetEditor::ResourceOf(int process) const
{
    const FlowsheetProcess& p = flowsheet().processes[process];
    return PictureResource(p.typeCode, PictureOffsetOf(p.typeCode, p.pictureNumber));
}

bool FlowsheetEditor::HasIcon(int process) const
{
    return process >= 1 && process < static_cast<int>(icons_.size()) && icons_[static_cast<std::size_t>(process)] &&
           !flowsheet().processes[process].deleted;
}

PortLook FlowsheetEditor::PortsOf(int process) const
{
    PortLook look;
    const FlowsheetProcess& p = flowsheet().processes[process];
    const ProcessTypeInfo* type = p.typeCode == -1 ? nullptr : TypeOf(p);
    if (type == nullptr)
        return look;
    look.points = PointsOf(p);
    for (std::size_t k = 0; k < 3; ++k) {
        look.names[k] = Trimmed(type->nameIn[k]);
        look.names[k + 3] = Trimmed(type->nameOut[k]);
    }
    return look;
}

double FlowsheetEditor::IconWidth(int process) const { return canvas_->pictureWidth(ResourceOf(process)) * zoom(); }

double FlowsheetEditor::IconHeight(int process) const { return canvas_->pictureHeight(ResourceOf(process)) * zoom(); }

SegmentLook FlowsheetEditor::Look(int segment) const
{
    if (segment < 1 || segment >= static_cast<int>(looks_.size()) || flowsheet().segments[segment].deleted)
        return SegmentLook{};
    return looks_[static_cast<std::size_t>(segment)];
}

bool FlowsheetEditor::LabelShown(int process) const
{
    return process >= 1 && process < static_cast<int>(labels_.size()) && labels_[static_cast<std::size_t>(process)] &&
           !flowsheet().processes[process].deleted;
}

CanvasPoint FlowsheetEditor::LabelPlace(int process) const
{
    return process < static_cast<int>(labelPlaces_.size()) ? labelPlaces_[static_cast<std::size_t>(process)]
                                                           : CanvasPoint{};
}

std::string FlowsheetEditor::legendText() const { return build_.works().LegendText(); }

FontChoice FlowsheetEditor::legendFont() const
{
    const CurrentWorks& w = build_.works();
    return FontChoice{w.FontName, static_cast<double>(w.FontSize), w.FontBold, w.FontItalic};
}

const ProcessTypeInfo* FlowsheetEditor::TypeOf(const FlowsheetProcess& process) const
{
    const int index = build_.catalogue().FindProcessTypeIndex(process.typeCode);
    return index < 1 ? nullptr : &build_.catalogue()[index];
}

ConnectorPoints FlowsheetEditor::PointsOf(const FlowsheetProcess& process) const
{
    const ProcessTypeInfo* type = TypeOf(process);
    return type == nullptr ? ConnectorPoints{} : ConnectorPointsOf(*type, process.pictureNumber);
}

// ---------------------------------------------------------------------------
// Zoom.

void FlowsheetEditor::ApplyZoom(double f)
{
    if (f == 0)
        f = 1.0 / zoom();
    if (!ZoomAllowed(canvasWidthTwips_, f, canvas_->viewerOuterWidth()))
        return;
    const auto times = [f](float& v) { v = static_cast<float>(v * f); };
    works().Zoom = static_cast<float>(zoom() * f);
    if (std::fabs(works().Zoom - 1.0f) < 1e-6f)
        works().Zoom = 1.0f;
    Flowsheet& fs = lists();
    for (LinkSegment& s : fs.segments) {
        times(s.x1);
        times(s.y1);
        times(s.x2);
        times(s.y2);
    }
    // Deleted entries move too, so that one restored later sits in its place.
    for (LinkNode& n : fs.nodes) {
        n.x = static_cast<float>((n.x + kNodeHalf) * f - kNodeHalf);
        n.y = static_cast<float>((n.y + kNodeHalf) * f - kNodeHalf);
    }
    for (NodeIcon& icon : nodeIcons_) {
        icon.x = fs.nodes[icon.node].x;
        icon.y = fs.nodes[icon.node].y;
    }
    if (frame_.visible) {
        times(frame_.left);
        times(frame_.top);
        times(frame_.width);
        times(frame_.height);
    }
    for (int p = 1; p <= fs.processes.count(); ++p) {
        FlowsheetProcess& process = fs.processes[p];
        times(process.x);
        times(process.y);
        // Labels keep their places beside their icons.
        if (process.labelX != -1) {
            times(process.labelX);
            times(process.labelY);
        }
        if (p < static_cast<int>(labelPlaces_.size())) {
            times(labelPlaces_[static_cast<std::size_t>(p)].x);
            times(labelPlaces_[static_cast<std::size_t>(p)].y);
        }
    }
    build_.ScaleConnectionPoints(f);
    canvasWidthTwips_ *= f;
    canvasHeightTwips_ *= f;
    canvas_->redrawAll();
}

void FlowsheetEditor::ZoomMenu(int index)
{
    switch (index) {
    case 10: ApplyZoom(0.8f); break;
    case 20: ApplyZoom(1.25); break;
    case 30: BestFit(); break;
    case 40: ApplyZoom(0); break;
    default: break;
    }
}

void FlowsheetEditor::BestFit()
{
    double right = 0;
    double bottom = 0;
    const Flowsheet& fs = flowsheet();
    for (const LinkNode& n : fs.nodes)
        if (!n.deleted) {
            right = std::max(right, static_cast<double>(n.x));
            bottom = std::max(bottom, static_cast<double>(n.y));
        }
    for (int p = 1; p <= fs.processes.count(); ++p)
        if (HasIcon(p)) {
            right = std::max(right, fs.processes[p].x + IconWidth(p));
            bottom = std::max(bottom, fs.processes[p].y + IconHeight(p));
        }
    const double f = BestFitFactor(right, bottom, canvas_->viewerWidth(), canvas_->viewerHeight());
    canvas_->scrollToOrigin();
    ApplyZoom(f);
}

// ---------------------------------------------------------------------------
// Process icons.

void FlowsheetEditor::FrameProcess(int process)
{
    const FlowsheetProcess& p = flowsheet().processes[process];
    frame_ = SelectionFrame{true, p.x - 1, p.y - 1, static_cast<float>(IconWidth(process) + 2),
                            static_cast<float>(IconHeight(process) + 2)};
    canvas_->selectionFrameChanged();
}

void FlowsheetEditor::SelectProcess(int process)
{
    // A process chosen by itself ends a selection box: Delete then acts on it alone.
    if (process > 0)
        ForgetBox();
    selection().process = process;
    if (process > 0 && HasIcon(process)) {
        FrameProcess(process);
    } else {
        frame_.visible = false;
        canvas_->selectionFrameChanged();
    }
    canvas_->selectionChanged();
}

void FlowsheetEditor::HitConnectionPoint(int process, float x, float y)
{
    hoveredConnector_ = 0;
    const FlowsheetProcess& p = flowsheet().processes[process];
    const ProcessTypeInfo* type = p.typeCode == -1 ? nullptr : TypeOf(p);
    if (type == nullptr)
        return;
    std::string text = Trimmed(p.name);
    const ConnectorPoints points = PointsOf(p);
    hoveredConnector_ = ConnectorAt(points, x, y);
    if (hoveredConnector_ != 0) {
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

void FlowsheetEditor::PressOnProcess(int process, PointerButton button, float x, float y)
{
    SelectProcess(process);
    const FlowsheetProcess& p = flowsheet().processes[process];
    const std::int16_t type = p.typeCode;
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
        const int k = connector - 3;
        if (p.outNodeId[static_cast<std::size_t>(k - 1)] != 0)
            return;  // an outlet carries one link
        if (selection().link != 0)
            SelectLink(0);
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
    draggedProcess_ = process;
    grabX_ = x;
    grabY_ = y;
    drag_ = DragKind::Process;
}

void FlowsheetEditor::DragProcessTo(int process, float x, float y)
{
    FlowsheetProcess& p = lists().processes[process];
    float left = x - grabX_;
    float top = y - grabY_;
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

void FlowsheetEditor::MoveLinkEnds(int process, float left, float top)
{
    const FlowsheetProcess& p = flowsheet().processes[process];
    const ConnectorPoints points = PointsOf(p);
    for (int k = 0; k < 3; ++k)
        for (int connector : {k, k + 3}) {
            const std::int16_t nodeId =
                connector < 3 ? p.inNodeId[static_cast<std::size_t>(k)] : p.outNodeId[static_cast<std::size_t>(k)];
            if (nodeId == 0)
                continue;
            const int node = flowsheet().FindNodeIndex(nodeId);
            if (node == 0)
                continue;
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
    p.pictureNumber = TurnedPictureNumber(p.typeCode, p.pictureNumber, type->pictureCount);
    canvas_->processChanged(process);
    if (selection().process == process)
        FrameProcess(process);
    MoveLinkEnds(process, p.x, p.y);
    LayoutChanged();
}

void FlowsheetEditor::ReloadProcessIcon(int process)
{
    // Drawn from the stored picture number, whose connection points are used.
    EnsureProcess(process);
    icons_[static_cast<std::size_t>(process)] = true;
    canvas_->processChanged(process);
    SelectProcess(process);
}

int FlowsheetEditor::PlaceProcess(std::int16_t typeCode, float x, float y, const std::string& name)
{
    Flowsheet& fs = lists();
    FlowsheetProcess p;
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
    if (ObjectKindOf(code) == ObjectKind::Effluent)
        return true;
    return switchboard_ != nullptr && switchboard_->Available(code);
}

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

int FlowsheetEditor::AddProcessFromPalette(int position, float x, float y)
{
    if (!TypeAvailable(position) || works().ID <= 0)
        return 0;
    const ProcessTypeInfo& type = build_.catalogue()[position];
    Flowsheet& fs = lists();
    FlowsheetProcess p;
    p.id = fs.NextFreeProcessId();
    p.typeCode = type.typeCode;
    // The picture drawn and the connection points are both those of this number.
    p.pictureNumber = FirstPictureNumber(type.typeCode, shell_.settings().classic);
    const int resource = PictureResource(type.typeCode, PictureOffsetOf(type.typeCode, p.pictureNumber));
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
        if (current_ != nullptr)
            *current_ = CurrentProcess{};
        accepted = switchboard_->NewUnit(type.typeCode, works().ID, unit, name, 0);
    }
    if (!accepted) {
        DeleteProcess(at);
        return 0;
    }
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

void FlowsheetEditor::DeleteProcess(int process)
{
    Flowsheet& fs = lists();
    if (process < 1 || process > fs.processes.count() || fs.processes[process].deleted)
        return;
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
            if (const int link = fs.FindLinkIndex(fs.nodes[node].linkId); link != 0)
                DeleteLink(link);
        fs.processes[process].outNodeId[static_cast<std::size_t>(k)] = 0;
    }
    // The links arriving keep a free end; the inlets let go of their nodes, so
    // that those ends count as free and a restored process claims none of them.
    for (int k = 1; k <= 3; ++k) {
        std::int16_t& nodeId = fs.processes[process].inNodeId[static_cast<std::size_t>(k - 1)];
        if (nodeId <= 0)
            continue;
        for (FlowstreamLink& link : fs.links)
            if (!link.deleted && link.toProcessId == id && link.toProcessInlet == k) {
                link.toProcessId = 0;
                link.toProcessInlet = 0;
            }
        build_.BindLinkToProcess(0, id, k);
        nodeId = 0;
    }
    SelectProcess(0);
    if (switchboard_ != nullptr && fs.processes[process].index > 0)
        switchboard_->MarkDeleted(fs.processes[process], -1);
    LayoutChanged();
    works().DataChanged = true;
}

// ---------------------------------------------------------------------------
// The object menus and the commands on the selected process.

ObjectMenuState FlowsheetEditor::ProcessMenus() const
{
    const Flowsheet& fs = flowsheet();
    const int p = build_.selection().process;
    MenuSelection chosen;
    UnitMenuFacts facts;
    RoleAnswers answers = [](UnitRole) { return false; };
    if (p >= 1 && p <= fs.processes.count() && !fs.processes[p].deleted) {
        const FlowsheetProcess& process = fs.processes[p];
        chosen = MenuSelection{true, process.typeCode, process.model};
        if (menuFacts)
            facts = menuFacts(process);
        else if (switchboard_ != nullptr)
            facts = MenuFactsOf(switchboard_->registry(), process);
        if (switchboard_ != nullptr)
            answers = [this, code = process.typeCode, model = process.model](UnitRole role) {
                return switchboard_->Answers(code, model, role);
            };
    }
    const bool finished = shell_.state.currentRunId > 0 && runFinished;
    return ProcessMenuStateFor(chosen, View(), finished, facts, answers, chinese);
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
    std::string name = process.name;
    const UnitSwitchboard::Outcome outcome = switchboard_->InputData(process, item, name);
    if (!outcome.called || outcome.result == 0)
        return;
    if (item == 1) {
        works().DataChanged = true;
        process.name = name;
        if (current_ != nullptr && current_->model != 0) {
            process.model = current_->model;
            process.numberOfStages = current_->stages;
        }
        canvas_->processChanged(p);
        canvas_->selectionChanged();
    } else if (item >= 3) {
        runDataChanged = true;
    }
}

void FlowsheetEditor::ProcessReportCommand(int index)
{
    const int p = selection().process;
    if (switchboard_ == nullptr || p < 1 || p > flowsheet().processes.count())
        return;
    const FlowsheetProcess& process = flowsheet().processes[p];
    UnitSwitchboard::Outcome outcome;
    switch (index) {
    case 2: outcome = switchboard_->ReportingOptions(process); break;
    case 3: outcome = switchboard_->Results(process); break;
    case 4: outcome = switchboard_->RecycleResults(process); break;
    default: return;
    }
    if (index == 2 && outcome.called && outcome.result != 0)
        runDataChanged = true;
    if (outcome.message != 0)
        shell_.errors.ShowErrorMessage(outcome.message);
}

// ---------------------------------------------------------------------------
// Links, nodes and segments.

int FlowsheetEditor::NewLinkFromOutlet(int process, int outlet)
{
    Flowsheet& fs = lists();
    const FlowsheetProcess& p = fs.processes[process];
    FlowstreamLink link;
    link.id = fs.NextFreeLinkId();
    link.name = DefaultStreamName(link.id);
    link.fromProcessId = p.id;
    link.fromProcessOutlet = static_cast<std::int16_t>(outlet);
    if (const ProcessTypeInfo* type = TypeOf(p))
        link.streamType = type->typeOut[static_cast<std::size_t>(outlet - 1)];
    const std::int16_t linkId = link.id;
    const std::int16_t processId = p.id;
    const int position = fs.links.append(std::move(link));
    selection().link = position;
    canvas_->selectionChanged();
    build_.BindLinkToProcess(linkId, processId, outlet + 3);
    LayoutChanged();
    works().DataChanged = true;
    return position;
}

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
    segment.x1 = fs.nodes[a].x + kNodeHalf;
    segment.y1 = fs.nodes[a].y + kNodeHalf;
    segment.x2 = fs.nodes[n].x + kNodeHalf;
    segment.y2 = fs.nodes[n].y + kNodeHalf;
    const std::int16_t id = segment.id;
    const int s = fs.segments.append(segment);
    fs.segments[s].lineNumber = s;
    fs.nodes[a].outSegmentId = id;
    fs.nodes[n].inSegmentId = id;
    EnsureSegment(s);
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
    SnapToGrid(x, y, nodeGrid_);
    LinkNode& n = lists().nodes[node];
    n.x = x - kNodeHalf;
    n.y = y - kNodeHalf;
    MoveSegmentEnds(node, x, y);
}

void FlowsheetEditor::MoveSegmentEnds(int node, float x, float y)
{
    Flowsheet& fs = lists();
    const LinkNode& n = fs.nodes[node];
    if (n.inSegmentId != 0)
        if (const int s = fs.FindSegmentIndex(n.inSegmentId); s != 0) {
            fs.segments[s].x2 = x;
            fs.segments[s].y2 = y;
            canvas_->segmentChanged(s);
        }
    if (n.outSegmentId != 0)
        if (const int s = fs.FindSegmentIndex(n.outSegmentId); s != 0) {
            fs.segments[s].x1 = x;
            fs.segments[s].y1 = y;
            canvas_->segmentChanged(s);
        }
    LayoutChanged();
}

void FlowsheetEditor::UnloadNodeIcons()
{
    nodeIcons_.clear();
    canvas_->nodeIconsChanged();
}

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
        look.drawnStyle = ofLink ? kSelectedLineStyle : fs.segments[s].lineStyle;
        canvas_->segmentChanged(s);
    }
    nodeIcons_.clear();
    if (link != 0) {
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
    if (RunView() || button != PointerButton::Left) {
        if (button != PointerButton::Left)
            canvas_->openPopup(CanvasPopup::Stream);
        return;
    }
    const LinkNode& n = flowsheet().nodes[node];
    if (modifier || n.outSegmentId != 0) {
        StartNodeDrag(node);
        return;
    }
    // A plain press on the free end extends the link by one bend.
    const int end = NewSegmentFromNode(node, n.x + kNodeHalf, n.y + kNodeHalf);
    ShowNodeIcon(end, true);
    StartNodeDrag(end);
}

void FlowsheetEditor::PressOnCanvas(PointerButton button, float x, float y)
{
    lastPress_ = CanvasPoint{x, y};
    const Flowsheet& fs = flowsheet();
    for (int s = 1; s <= fs.segments.count(); ++s) {
        const LinkSegment& segment = fs.segments[s];
        if (segment.deleted || !PointNearSegment(x, y, segment.x1, segment.y1, segment.x2, segment.y2))
            continue;
        selection().segment = s;
        SelectLink(segment.linkId);
        if (shell_.state.currentRunId > 0) {
            if (button != PointerButton::Left)
                canvas_->openPopup(CanvasPopup::Stream);
            return;
        }
        if (button == PointerButton::Right) {
            bendX_ = x;
            bendY_ = y;
            canvas_->openPopup(CanvasPopup::Stream);
        }
        return;
    }
    // The empty canvas: a left press draws a band; with a box, any press moves its group.
    SelectLink(0);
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
    case BoxState::Band:
    case BoxState::Moving: return;
    }
}

void FlowsheetEditor::InsertBend(int s)
{
    Flowsheet& fs = lists();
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
    fs.nodes[n].outSegmentId = fs.segments[s].id;
    canvas_->segmentChanged(s);
    SelectLink(selection().link != 0 ? fs.links[selection().link].id : fs.segments[s].linkId);
    LayoutChanged();
}

void FlowsheetEditor::RemoveBend(int a)
{
    Flowsheet& fs = lists();
    if (a < 1 || a > fs.nodes.count())
        return;
    LinkNode& node = fs.nodes[a];
    if (node.deleted || node.inSegmentId == 0 || node.outSegmentId == 0)
        return;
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
    fs.nodes[b].inSegmentId = fs.segments[e].id;
    MoveNode(b, fs.nodes[b].x + kNodeHalf, fs.nodes[b].y + kNodeHalf);
    LayoutChanged();
}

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
    fs.nodes[d].inSegmentId = kept;
    MoveSegmentEnds(d, fs.nodes[d].x + kNodeHalf, fs.nodes[d].y + kNodeHalf);
    canvas_->nodeIconsChanged();
    LayoutChanged();
}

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
            canvas_->segmentChanged(s);
        }
    SelectLink(0);
    LayoutChanged();
    works().DataChanged = true;
}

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
    const std::optional<std::int32_t> colour = canvas_->chooseColour(fs.segments[selected].colour);
    if (!colour)
        return;  // cancelled: nothing changed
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
    if (const std::optional<std::int32_t> colour = canvas_->chooseColour(defaultColour_))
        defaultColour_ = *colour;
}

void FlowsheetEditor::SetDefaultThickness(int entry)
{
    if (entry >= 1 && entry <= 4)
        defaultThickness_ = static_cast<std::int16_t>(entry);
}

void FlowsheetEditor::SetLineThickness(double thickness, std::int32_t linkId)
{
    Flowsheet& fs = lists();
    for (int s = 1; s <= fs.segments.count(); ++s) {
        if (fs.segments[s].deleted || fs.segments[s].linkId != linkId)
            continue;
        EnsureSegment(s);
        SegmentLook& look = looks_[static_cast<std::size_t>(s)];
        const int width = SankeyLineWidth(thickness);
        look.visible = width > 0;
        if (width > 0)
            look.width = width;
        canvas_->segmentChanged(s);
    }
}

void FlowsheetEditor::InsertBendAtSelection() { InsertBend(selection().segment); }

void FlowsheetEditor::RemoveSelectedBend()
{
    RemoveBend(selection().node);
    selection().node = 0;
}

void FlowsheetEditor::RemoveAllBendsOfSelection() { RemoveAllBends(selection().link); }

void FlowsheetEditor::DeleteSelectedLink() { DeleteLink(selection().link); }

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
    MoveNode(draggedNode_, x, y);
    if (target == DragTarget::Canvas) {
        canvas_->setDragLook(DragLook::Template);
        return;
    }
    if (target != DragTarget::ProcessIcon)
        return;
    HitConnectionPoint(position, ox, oy);
    if (hoveredConnector_ >= 1 && hoveredConnector_ <= 3) {
        const FlowsheetProcess& p = flowsheet().processes[position];
        const ProcessTypeInfo* type = TypeOf(p);
        const int link = selection().link;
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
    if (kind == DragKind::Label && target == DragTarget::Canvas)
        DragOver(target, position, x, y);
    if (kind == DragKind::Node) {
        Flowsheet& fs = lists();
        const int node = draggedNode_;
        if (target == DragTarget::Canvas) {
            ShowNodeIcon(node, true);
            MoveNode(node, x, y);
        } else if (target == DragTarget::ProcessIcon) {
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
                fs.links[link].toProcessId = p.id;
                fs.links[link].toProcessInlet = static_cast<std::int16_t>(i);
                build_.BindLinkToProcess(fs.links[link].id, p.id, i);
                p.inNodeId[static_cast<std::size_t>(i - 1)] = fs.nodes[node].id;
                const ConnectorPoints points = PointsOf(p);
                MoveNode(node, p.x + points.x[static_cast<std::size_t>(i - 1)],
                         p.y + points.y[static_cast<std::size_t>(i - 1)]);
                works().DataChanged = true;
                // A connected end shows no icon.
                std::erase_if(nodeIcons_, [node](const NodeIcon& icon) { return icon.node == node; });
                canvas_->nodeIconsChanged();
            }
        }
    }
    EndDrag();
}

void FlowsheetEditor::EndDrag()
{
    drag_ = DragKind::None;
    draggedLabel_ = -1;
    canvas_->setDragLook(DragLook::Template);
}

// ---------------------------------------------------------------------------
// Labels, fonts and the legend.

void FlowsheetEditor::ShowProcessName()
{
    const int p = selection().process;
    if (p < 1 || p > flowsheet().processes.count() || LabelShown(p))
        return;
    FlowsheetProcess& process = lists().processes[p];
    if (process.labelX == -1) {
        process.labelX = process.x;
        process.labelY = static_cast<float>(process.y + IconHeight(p));
    }
    process.showLabel = true;
    createLabel(p, process.name, LabelStyle{process.labelFont, process.fontSize, process.fontBold, process.fontItalic},
                process.labelX, process.labelY);
    LayoutChanged();
}

void FlowsheetEditor::HideProcessName()
{
    const int p = selection().process;
    if (p < 1 || p > flowsheet().processes.count())
        return;
    removeLabel(p);
    lists().processes[p].showLabel = false;
    LayoutChanged();
}

void FlowsheetEditor::PressOnLabel(int label, PointerButton button)
{
    draggedLabel_ = label;
    if (button == PointerButton::Right) {
        canvas_->openPopup(label == 0 ? CanvasPopup::LegendFont : CanvasPopup::LabelFont);
        return;
    }
    drag_ = DragKind::Label;
}

void FlowsheetEditor::PopupClosed()
{
    if (drag_ != DragKind::Label)
        draggedLabel_ = -1;
}

void FlowsheetEditor::ChooseLegendFont()
{
    const std::optional<FontChoice> font = canvas_->chooseFont("Legend font", legendFont());
    if (font && !(*font == legendFont())) {
        CurrentWorks& w = works();
        w.FontName = font->name;
        w.FontSize = static_cast<std::int16_t>(std::nearbyint(font->size));
        w.FontBold = font->bold;
        w.FontItalic = font->italic;
        canvas_->legendChanged();
        LayoutChanged();
    }
}

void FlowsheetEditor::ChooseLabelFont()
{
    const std::optional<FontChoice> font = canvas_->chooseFont("Label font", lastLabelFont_);
    if (!font)
        return;
    lastLabelFont_ = *font;
    const auto apply = [this, &font](int p) {
        FlowsheetProcess& process = lists().processes[p];
        process.labelFont = font->name;
        process.fontSize = static_cast<std::int16_t>(std::nearbyint(font->size));
        process.fontBold = font->bold;
        process.fontItalic = font->italic;
        canvas_->labelChanged(p);
    };
    if (draggedLabel_ > 0) {
        apply(draggedLabel_);
    } else {
        for (int p = 1; p <= flowsheet().processes.count(); ++p)
            if (LabelShown(p))
                apply(p);
    }
    LayoutChanged();
}

void FlowsheetEditor::EditLegend()
{
    CurrentWorks& w = works();
    LegendTexts texts{w.LegendName, w.Author, TodayText(shell_.state.dateFormat), w.Notes};
    canvas_->editLegend(texts);
    if (texts.name != w.LegendName || texts.author != w.Author || texts.date != w.Date || texts.notes != w.Notes)
        LayoutChanged();
    w.LegendName = texts.name;
    w.Author = texts.author;
    w.Date = texts.date;
    w.Notes = texts.notes;
    canvas_->legendChanged();
}

void FlowsheetEditor::ShowLegend(bool visible)
{
    if (works().ShowLegend != visible)
        LayoutChanged();
    works().ShowLegend = visible;
    legendVisible_ = visible;
    canvas_->legendChanged();
}

void FlowsheetEditor::BuildLegend()
{
    const CurrentWorks& w = build_.works();
    const bool any = !w.LegendName.empty() || !w.Author.empty() || !w.Date.empty() || !w.Notes.empty();
    legendVisible_ = any && w.ShowLegend;
    canvas_->legendChanged();
}

}  // namespace velda::frontend
