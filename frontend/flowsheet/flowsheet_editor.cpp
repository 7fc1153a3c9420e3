// FlowsheetEditor: the works layer's view, what the canvas draws, zoom, labels and the legend.

#include "flowsheet/flowsheet_editor.h"

#include "flowsheet/flowsheet_editor_support.h"
#include "dialogs/dialog_engine.h"
#include "flowsheet/unit_menu_facts.h"
#include "shell/shell_context.h"
#include "units/framework/run_services.h"
#include "units/framework/unit_registry.h"
#include "units/user/user_stub.h"
#include "works/works_lifecycle.h"
#include "works/works_text.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

using namespace flowsheet_editor_detail;

// Works on two sets of state: the drawing's records in BUILD's flowsheet lists and works row, and
// the view's own vectors, indexed by process or segment position. Calls through the FlowsheetView
// interface grow those vectors and mark entries as drawn, while queries such as HasIcon, Look and
// LabelShown combine the marks with the records' deleted flags. Zooming rewrites the stored
// coordinates themselves, so record, label place and canvas size have to be scaled together.
// Label, font and legend commands write the records, tell the canvas what to redraw and flag the
// layout as changed. The default canvas receives the calls until SetCanvas names another.
FlowsheetEditor::FlowsheetEditor(BUILD& build, ShellContext& shell)
    : build_(build), shell_(shell), canvas_(&defaultCanvas_)
{
}

const Flowsheet& FlowsheetEditor::flowsheet() const { return build_.flowsheet(); }
CurrentWorks& FlowsheetEditor::works() { return build_.works(); }
Flowsheet& FlowsheetEditor::lists() { return build_.flowsheet(); }
FlowsheetSelection& FlowsheetEditor::selection() { return build_.selection(); }

// A stored zoom of zero or below counts as 1, which lets ApplyZoom divide by the result.
float FlowsheetEditor::zoom() const { return build_.works().Zoom > 0 ? build_.works().Zoom : 1.0f; }

void FlowsheetEditor::LayoutChanged() { works().FlowsheetChanged = true; }

// With a run open and the Build option checked this is false until runFinished is set, and true
// from then on.
bool FlowsheetEditor::RunView() const { return shell_.state.currentRunId > 0 && (!buildOption || runFinished); }

bool FlowsheetEditor::FinishedRunOpen() const { return shell_.state.currentRunId > 0 && runFinished; }

// ---------------------------------------------------------------------------
// The works layer's view.

void FlowsheetEditor::setCaption(const std::string& caption) { canvas_->setCaption(caption); }

// Icon, label and segment marks are left as they stand here; unloadWindows is what empties them.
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

// The next works uses the same position numbers, so marks left in these vectors would show
// symbols, labels or lines that it has not created.
void FlowsheetEditor::unloadWindows()
{
    icons_.clear();
    looks_.clear();
    nodeIcons_.clear();
    labels_.clear();
    labelPlaces_.clear();
    frame_ = {};
    legendVisible_ = false;
    mvaFiles = false;
    drag_ = DragKind::None;
    draggedProcess_ = draggedNode_ = 0;
    // Minus one means no label, because 0 is the legend.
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

// Hides without unloading, so the drawing state stays in place.
void FlowsheetEditor::hideForHiddenRun() { canvas_->hideWindow(); }

void FlowsheetEditor::setLegendVisible(bool visible)
{
    legendVisible_ = visible;
    canvas_->legendChanged();
}

// The text passed in is dropped, since legendText() composes it from the works row when asked.
void FlowsheetEditor::setLegendText(const std::string& /*text*/) { canvas_->legendChanged(); }

void FlowsheetEditor::setGranularity(bool classicSymbols) { processGrid_ = nodeGrid_ = GridStep(classicSymbols); }

// The three vectors grow together because callers index them by process position straight
// afterwards without a bounds check.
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
    // The height is the one at the present zoom, rounded to a whole number.
    return symbolHeight(number);
}

int FlowsheetEditor::symbolHeight(int number) const { return static_cast<int>(std::lround(IconHeight(number))); }

// The zoom argument is not needed: IconWidth and IconHeight multiply by the current zoom each time
// they are asked.
void FlowsheetEditor::stretchSymbol(int number, double /*zoom*/) { canvas_->processChanged(number); }

// Keeps only the shown mark and the place. The text and style arguments are not stored, so a
// caller that changes them must write the process record itself, as ChooseLabelFont does.
void FlowsheetEditor::createLabel(int number, const std::string& /*text*/, const LabelStyle& /*style*/, float x,
                                  float y)
{
    EnsureProcess(number);
    labels_[static_cast<std::size_t>(number)] = true;
    labelPlaces_[static_cast<std::size_t>(number)] = CanvasPoint{x, y};
    canvas_->labelChanged(number);
}

// A position beyond the vector has no mark to clear, but the canvas is told all the same. The
// stored label place is left as it is.
void FlowsheetEditor::removeLabel(int number)
{
    if (number < static_cast<int>(labels_.size()))
        labels_[static_cast<std::size_t>(number)] = false;
    canvas_->labelChanged(number);
}

void FlowsheetEditor::EnsureSegment(int segment) { Grow(looks_, segment); }

// Ignores the coordinates and colour and only marks the line visible. Width and dash style keep
// their values, so they may be set before or after this call.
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

// Changes how the line is drawn at present, not the line style in the records; this is how a link
// can look dotted while selected without being restyled.
void FlowsheetEditor::setLineDashStyle(int number, int style)
{
    EnsureSegment(number);
    looks_[static_cast<std::size_t>(number)].drawnStyle = static_cast<std::int16_t>(style);
    canvas_->segmentChanged(number);
}

// Segments count from 1 and entry 0 is a placeholder, so five entries mean four lines.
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

// Needs both a created symbol and a live record, so flagging a process deleted hides its icon
// without touching the mark. The range tests come first because the vector can be shorter than the
// process list.
bool FlowsheetEditor::HasIcon(int process) const
{
    return process >= 1 && process < static_cast<int>(icons_.size()) && icons_[static_cast<std::size_t>(process)] &&
           !flowsheet().processes[process].deleted;
}

PortLook FlowsheetEditor::PortsOf(int process) const
{
    PortLook look;
    const FlowsheetProcess& p = flowsheet().processes[process];
    // A process without a catalogue type gets an empty look, with no points and no names.
    const ProcessTypeInfo* type = p.typeCode == -1 ? nullptr : TypeOf(p);
    if (type == nullptr)
        return look;
    look.points = PointsOf(p);
    // Slots 0 to 2 hold the inlets and 3 to 5 the outlets, so k = 1 fills slots 1 and 4.
    for (std::size_t k = 0; k < 3; ++k) {
        look.names[k] = Trimmed(type->nameIn[k]);
        look.names[k + 3] = Trimmed(type->nameOut[k]);
    }
    // A user model's names replace the catalogue's, so this has to follow the loop above.
    if (const UserStub* users = UserModels(p)) {
        // Ports count from 1 here: k = 2 writes slots 1 and 4, the second inlet and the second
        // outlet.
        for (int k = 1; k <= 3; ++k) {
            look.names[static_cast<std::size_t>(k - 1)] = users->InletName(k, p.index);
            look.names[static_cast<std::size_t>(k + 2)] = users->OutletName(k, p.index);
        }
    }
    return look;
}

// A picture file counts only when the canvas reports a positive width for it; otherwise the type's
// symbol gives the size. IconHeight applies the same rule to the height on its own.
double FlowsheetEditor::IconWidth(int process) const
{
    if (const std::filesystem::path file = PictureFileOf(process); !file.empty())
        if (const double width = canvas_->pictureFileWidth(file); width > 0)
            return width * zoom();
    return canvas_->pictureWidth(ResourceOf(process)) * zoom();
}

double FlowsheetEditor::IconHeight(int process) const
{
    if (const std::filesystem::path file = PictureFileOf(process); !file.empty())
        if (const double height = canvas_->pictureFileHeight(file); height > 0)
            return height * zoom();
    return canvas_->pictureHeight(ResourceOf(process)) * zoom();
}

// Out-of-range and deleted segments give the default look, which is not visible, so a caller need
// not test the number first.
SegmentLook FlowsheetEditor::Look(int segment) const
{
    if (segment < 1 || segment >= static_cast<int>(looks_.size()) || flowsheet().segments[segment].deleted)
        return SegmentLook{};
    return looks_[static_cast<std::size_t>(segment)];
}

// Answers from the view's mark, not from the record's showLabel flag; createLabel and removeLabel
// keep the mark.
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
    // Catalogue positions start at 1, so a lower index means that the type was not found.
    return index < 1 ? nullptr : &build_.catalogue()[index];
}

const UserStub* FlowsheetEditor::UserModels(const FlowsheetProcess& process) const
{
    if (process.typeCode != UserModelType || switchboard_ == nullptr)
        return nullptr;
    // The cast gives null for a null pointer as well as for a module of another type, so the one
    // test below covers both.
    const auto* users = dynamic_cast<const UserStub*>(switchboard_->registry().Find("UserStub"));
    if (users == nullptr)
        return nullptr;
    const user_model::UserUnit* unit = users->Units().Find(process.index);
    // a unit whose model the catalogue does not hold keeps the palette symbol's points
    return unit != nullptr && users->Units().Catalogue().PositionOf(unit->model) > 0 ? users : nullptr;
}

ConnectorPoints FlowsheetEditor::PointsOf(const FlowsheetProcess& process) const
{
    // A user model's connection points are those its definition file gives, not the palette symbol's.
    if (const UserStub* users = UserModels(process)) {
        if (const user_model::UserUnit* unit = users->Units().Find(process.index)) {
            ConnectorPoints points;
            for (int k = 1; k <= 3; ++k) {
                const auto i = static_cast<std::size_t>(k - 1);
                // A port is present when its link is not -1 and its name passes Available(). The
                // coordinates are filled in either way, so check present before using them.
                points.present[i] = unit->inletLink[i] != -1 &&
                                    user_model::ConnectionPoint{users->InletName(k, process.index)}.Available();
                points.x[i] = users->InletPointX(k, process.index);
                points.y[i] = users->InletPointY(k, process.index);
                points.present[i + 3] = unit->outletLink[i] != -1 &&
                                        user_model::ConnectionPoint{users->OutletName(k, process.index)}.Available();
                points.x[i + 3] = users->OutletPointX(k, process.index);
                points.y[i + 3] = users->OutletPointY(k, process.index);
            }
            return points;
        }
    }
    // Processes without a usable user model take the points of their type and picture number; an
    // unknown type offers none.
    const ProcessTypeInfo* type = TypeOf(process);
    return type == nullptr ? ConnectorPoints{} : ConnectorPointsOf(*type, process.pictureNumber);
}

// ---------------------------------------------------------------------------
// Zoom.

void FlowsheetEditor::ApplyZoom(double f)
{
    // Factor 0 asks for normal view: at zoom 1.25 it becomes 0.8, which brings the product back to
    // 1.
    if (f == 0)
        f = 1.0 / zoom();
    // Refused before anything is touched, so records, connection points and canvas never end up at
    // different scales.
    if (!ZoomAllowed(canvasWidthTwips_, f, canvas_->viewerOuterWidth()))
        return;
    const auto times = [f](float& v) { v = static_cast<float>(v * f); };
    // Starts from zoom() and not from the field, since an unset 0 would stay 0 when multiplied.
    works().Zoom = static_cast<float>(zoom() * f);
    // Steps in and out leave rounding errors, so a zoom within a millionth of 1 is made exactly 1.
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
        // The stored place is the corner of an icon that keeps its size at every zoom, so its
        // centre is what scales. At factor 2 a corner at 100 moves to 200 + kNodeHalf.
        n.x = static_cast<float>((n.x + kNodeHalf) * f - kNodeHalf);
        n.y = static_cast<float>((n.y + kNodeHalf) * f - kNodeHalf);
    }
    for (NodeIcon& icon : nodeIcons_) {
        // Node icons hold their own copy of the place, so it is taken again here, after the nodes
        // have been scaled.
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
            // A labelX of -1 marks a label that has not been placed yet; scaling it would turn the
            // marker into an ordinary coordinate.
            times(process.labelX);
            times(process.labelY);
        }
        // The label places grow on demand, so the list may end before the last process.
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
    // 0.8 and 1.25 are reciprocals, so one step out and one step in cancel out.
    case 10: ApplyZoom(0.8f); break;
    case 20: ApplyZoom(1.25); break;
    case 30: BestFit(); break;
    case 40: ApplyZoom(0); break;
    default: break;
    }
}

void FlowsheetEditor::BestFit()
{
    // The extent runs from the canvas origin to the furthest live node or drawn icon, so blank
    // space to the left and above counts as part of the drawing.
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
    // The extents are measured at the current zoom, so the factor is relative to it, as ApplyZoom
    // expects.
    const double f = BestFitFactor(right, bottom, canvas_->viewerWidth(), canvas_->viewerHeight());
    // The extents start at the origin, so the view goes there first; it stays there even when
    // ApplyZoom refuses the factor.
    canvas_->scrollToOrigin();
    ApplyZoom(f);
}

// ---------------------------------------------------------------------------
// Labels, fonts and the legend.

void FlowsheetEditor::ShowProcessName() { ShowNameOf(selection().process); }

void FlowsheetEditor::ShowNameOf(int p)
{
    // A label already shown is left alone, and the works is then not marked as changed.
    if (p < 1 || p > flowsheet().processes.count() || LabelShown(p))
        return;
    FlowsheetProcess& process = lists().processes[p];
    // The first showing puts the label at the icon's left edge, just below it: an icon at y 1000
    // that is 600 high gets its label at 1600. Later showings use the place recorded then or
    // since.
    if (process.labelX == -1) {
        process.labelX = process.x;
        process.labelY = static_cast<float>(process.y + IconHeight(p));
    }
    process.showLabel = true;
    createLabel(p, process.name, LabelStyle{process.labelFont, process.fontSize, process.fontBold, process.fontItalic},
                process.labelX, process.labelY);
    LayoutChanged();
}

// The record's label place is kept, so showing the name again brings it back to the same spot.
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
    // Set for both buttons, because ChooseLabelFont reads it to know which label the popup was
    // opened on. A right press opens the popup and returns without starting a drag.
    draggedLabel_ = label;
    if (button == PointerButton::Right) {
        canvas_->openPopup(label == 0 ? CanvasPopup::LegendFont : CanvasPopup::LabelFont);
        return;
    }
    drag_ = DragKind::Label;
}

void FlowsheetEditor::PopupClosed()
{
    // A label drag still needs the number, so it is cleared only when no such drag is under way.
    if (drag_ != DragKind::Label)
        draggedLabel_ = -1;
}

void FlowsheetEditor::ChooseLegendFont()
{
    const std::optional<FontChoice> font = canvas_->chooseFont("Legend font", legendFont());
    // No choice, or the font already in use, leaves the works unchanged.
    if (font && !(*font == legendFont())) {
        CurrentWorks& w = works();
        w.FontName = font->name;
        // Sizes are stored whole; under the default rounding mode halves go to the even number, so
        // 10.5 becomes 10 and 11.5 becomes 12.
        w.FontSize = static_cast<std::int16_t>(std::nearbyint(font->size));
        w.FontBold = font->bold;
        w.FontItalic = font->italic;
        canvas_->legendChanged();
        LayoutChanged();
    }
}

void FlowsheetEditor::ChooseLabelFont()
{
    // The dialog opens with the font last chosen for labels, not with the font of the label
    // pressed.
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
    // A pressed label changes alone. With 0 or -1 the font goes to every label shown at the
    // moment, and hidden labels keep theirs.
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
    // The date offered is today's and not the stored one, so a works dated earlier counts as
    // changed even when the other texts come back the same.
    LegendTexts texts{w.LegendName, w.Author, TodayText(shell_.state.dateFormat), w.Notes};
    canvas_->editLegend(texts);
    // The comparison must precede the assignments below, after which the texts would always be
    // equal.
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
    // Compared before the flag is overwritten, so repeating the present choice does not mark the
    // works changed. Unlike setLegendVisible, this also stores the choice in the works.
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
    // Only the view's flag is set. The works keeps its own ShowLegend choice, so a legend hidden
    // for want of text appears at a later build once a text has been filled in.
    legendVisible_ = any && w.ShowLegend;
    canvas_->legendChanged();
}

}  // namespace velda::frontend
