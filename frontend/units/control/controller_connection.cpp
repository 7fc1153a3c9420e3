#include "units/control/controller_connection.h"

#include "units/framework/parameter_catalogue.h"
#include "units/routing/black_box.h"

#include <algorithm>
#include <numeric>

namespace velda::frontend {

namespace {

bool Among(std::int16_t code, std::initializer_list<std::int16_t> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The inputs of the works (influents, rainfall, gas): a driven stream must leave one.
bool IsWorksInput(std::int16_t code) { return Among(code, {0, 5, 10, 15, 60}); }

// The names sorted as the form's sorted lists show them, each with its ID.
void SortNames(ConnectionSide& side)
{
    std::vector<std::size_t> order(side.names.entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&side](std::size_t a, std::size_t b) { return side.names.entries[a] < side.names.entries[b]; });
    std::vector<std::string> names;
    std::vector<std::int16_t> ids;
    for (std::size_t i : order) {
        names.push_back(side.names.entries[i]);
        ids.push_back(side.ids[i]);
    }
    side.names.entries = std::move(names);
    side.ids = std::move(ids);
}

// The stored number's entry when it lies in the list, else the first (none for an empty list).
int StoredOrFirst(std::int16_t number, std::size_t count)
{
    if (count == 0)
        return -1;
    return number >= 1 && static_cast<std::size_t>(number) <= count ? number - 1 : 0;
}

}  // namespace

bool MeasurableProcessType(std::int16_t code, FormKind kind)
{
    if (kind == FormKind::Ladder && code == 4300)
        return false;
    return !Among(code,
                  {0,    5,    10,    15,    60,    400,   860,   870,   1200,  1800,  2300,  2400,  2750,  3050, 3500,
                   4800, 4900, 10000, 10100, 10200, 10300, 10400, 10425, 10500, 10600, 10700, 10800, 10900, 11000});
}

bool DrivableProcessType(std::int16_t code, FormKind kind)
{
    // The ladder drives a black box and type 4300 too, but no instrument sensor.
    if (kind == FormKind::Ladder)
        return !Among(code, {0,     5,     10,    15,    60,    200,   300,   400,   800,   850,  860,  870,
                             880,   890,   910,   1050,  1800,  1900,  2100,  2200,  2750,  3000, 3100, 3200,
                             4800,  4900,  5400,  5800,  5900,  6000,  6100,  6200,  6250,  6300, 6400, 6500,
                             10200, 10300, 10400, 10425, 10500, 10700, 10800, 10900, 11000, 11100});
    return !Among(code, {0,    5,     10,    15,    60,    200,   300,   400,   800,   850,   860,  870,
                         880,  890,   910,   1050,  1200,  1800,  2100,  2200,  2750,  3000,  3100, 3200,
                         4300, 4800,  4900,  5400,  5800,  5900,  6000,  6100,  6200,  6250,  6300, 6400,
                         6500, 10200, 10300, 10400, 10425, 10500, 10700, 10800, 10900, 11000, 11100});
}

std::int16_t ProcessOfUnit(const Flowsheet& flowsheet, std::int16_t typeCode, std::int16_t unitId)
{
    for (const FlowsheetProcess& p : flowsheet.processes)
        if (!p.deleted && p.typeCode == typeCode && p.index == unitId)
            return p.id;
    return 0;
}

ControllerConnectionForm::ControllerConnectionForm(const Flowsheet& flowsheet, ControllerConnection record,
                                                   bool usUnits, bool readOnly, std::string caption, int helpContext,
                                                   FormKind kind, std::int16_t ownProcess)
    : flowsheet_(flowsheet),
      record_(record),
      kind_(kind),
      usUnits_(usUnits),
      readOnly_(readOnly),
      own_(ownProcess),
      caption_(std::move(caption)),
      help_(helpContext)
{
    if (kind_ == FormKind::Ladder)
        ChooseInputSlot(0);
    else
        ChooseInputKind(record_.inputs[0].type == connection_kind::Process ? connection_kind::Process
                                                                           : connection_kind::Stream);
    ChooseOutputKind(record_.output.type == connection_kind::Process ? connection_kind::Process
                                                                     : connection_kind::Stream);
}

const FlowsheetProcess* ControllerConnectionForm::ProcessWithId(std::int16_t id) const
{
    for (const FlowsheetProcess& p : flowsheet_.processes)
        if (p.id == id && !p.deleted)
            return &p;
    return nullptr;
}

const FlowstreamLink* ControllerConnectionForm::LinkWithId(std::int16_t id) const
{
    for (const FlowstreamLink& l : flowsheet_.links)
        if (l.id == id && !l.deleted)
            return &l;
    return nullptr;
}

void ControllerConnectionForm::SelectId(ConnectionSide& side, std::int16_t id)
{
    side.names.selected = side.names.entries.empty() ? -1 : 0;
    for (std::size_t i = 0; i < side.ids.size(); ++i)
        if (side.ids[i] == id) {
            side.names.selected = static_cast<int>(i);
            break;
        }
}

bool ControllerConnectionForm::StreamInputsOffered() const
{
    if (kind_ == FormKind::Pid)
        return true;
    for (const FlowstreamLink& l : flowsheet_.links)
        if (!l.deleted)
            return true;
    return false;
}

void ControllerConnectionForm::ChooseInputSlot(int input)
{
    if (kind_ != FormKind::Ladder || input < 0 || input >= static_cast<int>(record_.inputs.size()))
        return;
    current_ = input;
    ChooseInputKind(In().type);
}

void ControllerConnectionForm::ChooseInputKind(std::int16_t kind)
{
    ConnectionPoint& in = In();
    if (kind_ == FormKind::Ladder &&
        (kind == connection_kind::None || kind == connection_kind::Time || kind == connection_kind::ModTime)) {
        // Not used: empty lists; the times keep what the input held and show it disabled.
        if (kind == connection_kind::None)
            input_ = ConnectionSide{};
        input_.kind = kind;
        input_.names.enabled = input_.stages.enabled = input_.quantities.enabled = false;
        in.type = kind;
        return;
    }
    input_ = ConnectionSide{};
    input_.kind = kind == connection_kind::Process ? connection_kind::Process : connection_kind::Stream;
    in.type = input_.kind;
    if (input_.kind == connection_kind::Stream) {
        input_.stages.enabled = false;
        for (const FlowstreamLink& l : flowsheet_.links)
            if (!l.deleted) {
                if (in.location == 0)
                    in.location = l.id;
                input_.names.entries.push_back(StreamChoiceText(flowsheet_, l));
                input_.ids.push_back(l.id);
            }
    } else {
        for (const FlowsheetProcess& p : flowsheet_.processes)
            if (!p.deleted && p.id != own_ && MeasurableProcessType(p.typeCode, kind_)) {
                input_.names.entries.push_back(p.name);
                input_.ids.push_back(p.id);
            }
    }
    SortNames(input_);
    SelectId(input_, in.location);
    if (input_.names.selected >= 0)
        ChooseInputName(input_.names.selected);
}

void ControllerConnectionForm::ChooseInputName(int entry)
{
    if (entry < 0 || static_cast<std::size_t>(entry) >= input_.ids.size())
        return;
    input_.names.selected = entry;
    // The first entry of that name holds the ID, as the name is what was chosen.
    const std::string& name = input_.names.entries[static_cast<std::size_t>(entry)];
    for (std::size_t i = 0; i < input_.ids.size(); ++i)
        if (input_.names.entries[i] == name) {
            In().location = input_.ids[i];
            break;
        }
    FillInputQuantities();
}

void ControllerConnectionForm::FillInputQuantities()
{
    ConnectionPoint& in = In();
    input_.quantities.entries.clear();
    if (input_.kind == connection_kind::Stream) {
        const FlowstreamLink* link = LinkWithId(in.location);
        for (const auto& d : calibration::StreamDeterminandList(link != nullptr ? link->streamType : 0, usUnits_))
            input_.quantities.entries.push_back(d.name);
    } else {
        const FlowsheetProcess* p = ProcessWithId(in.location);
        if (p == nullptr)
            return;
        input_.stages.entries.clear();
        if (p->numberOfStages < 2) {
            input_.stages.entries = {"1"};
            input_.stages.enabled = false;
            input_.stages.selected = 0;
            in.stage = 1;
        } else {
            input_.stages.enabled = true;
            for (int s = 1; s <= p->numberOfStages; ++s)
                input_.stages.entries.push_back(std::to_string(s));
            if (in.stage < 1 || in.stage > p->numberOfStages)
                in.stage = 1;
            input_.stages.selected = in.stage - 1;
        }
        for (const auto& o : calibration::UnitOutputList(p->typeCode, p->model))
            input_.quantities.entries.push_back(o.name);
    }
    input_.quantities.selected = StoredOrFirst(in.number, input_.quantities.entries.size());
    if (input_.quantities.selected >= 0)
        in.number = static_cast<std::int16_t>(input_.quantities.selected + 1);
}

void ControllerConnectionForm::ChooseInputStage(int entry)
{
    if (entry >= 0 && static_cast<std::size_t>(entry) < input_.stages.entries.size()) {
        input_.stages.selected = entry;
        In().stage = static_cast<std::int16_t>(entry + 1);
    }
}

void ControllerConnectionForm::ChooseInputQuantity(int entry)
{
    if (entry >= 0 && static_cast<std::size_t>(entry) < input_.quantities.entries.size()) {
        input_.quantities.selected = entry;
        In().number = static_cast<std::int16_t>(entry + 1);
    }
}

void ControllerConnectionForm::ChooseOutputKind(std::int16_t kind)
{
    ConnectionPoint& out = record_.output;
    output_ = ConnectionSide{};
    output_.kind = kind == connection_kind::Process ? connection_kind::Process : connection_kind::Stream;
    out.type = output_.kind;
    if (output_.kind == connection_kind::Stream) {
        output_.stages.enabled = false;
        for (const FlowstreamLink& l : flowsheet_.links) {
            const FlowsheetProcess* source = l.deleted ? nullptr : ProcessWithId(l.fromProcessId);
            if (source != nullptr && IsWorksInput(source->typeCode)) {
                output_.names.entries.push_back(StreamChoiceText(flowsheet_, l));
                output_.ids.push_back(l.id);
            }
        }
    } else {
        for (const FlowsheetProcess& p : flowsheet_.processes)
            if (!p.deleted && p.id != own_ && DrivableProcessType(p.typeCode, kind_)) {
                output_.names.entries.push_back(p.name);
                output_.ids.push_back(p.id);
            }
    }
    SortNames(output_);
    SelectId(output_, out.location);
    if (output_.names.selected >= 0)
        ChooseOutputName(output_.names.selected);
}

void ControllerConnectionForm::ChooseOutputName(int entry)
{
    if (entry < 0 || static_cast<std::size_t>(entry) >= output_.ids.size())
        return;
    output_.names.selected = entry;
    record_.output.location = output_.ids[static_cast<std::size_t>(entry)];
    FillOutputQuantities();
}

void ControllerConnectionForm::FillOutputQuantities()
{
    ConnectionPoint& out = record_.output;
    output_.quantities.entries.clear();
    output_.quantities.selected = -1;
    if (output_.kind == connection_kind::Stream) {
        const FlowstreamLink* link = LinkWithId(out.location);
        const bool liquid = link != nullptr && link->streamType == stream_kind::Liquid;
        if (kind_ == FormKind::Ladder) {
            // The ladder drives a stream's flow only: its one entry is chosen.
            output_.quantities.entries = {liquid ? "Flow" : "Rainfall"};
            output_.quantities.selected = 0;
        } else {
            if (liquid)
                output_.quantities.entries = {"Flow", "Temperature"};
            else
                output_.quantities.entries = {"Rainfall"};
            // A variable not yet chosen stays unchosen; one beyond the list becomes the first.
            if (out.number >= 1)
                output_.quantities.selected = StoredOrFirst(out.number, output_.quantities.entries.size());
        }
    } else {
        const FlowsheetProcess* p = ProcessWithId(out.location);
        if (p == nullptr)
            return;
        output_.stages.entries.clear();
        if (p->typeCode == BlackBoxType) {
            // A black box's "stages" are its effluent determinands.
            output_.stages.enabled = true;
            for (int d = 1; d <= BLACKBOX::OutputCount(); ++d)
                output_.stages.entries.push_back(BLACKBOX::OutputName(d));
            if (out.stage < 1 || out.stage > BLACKBOX::OutputCount())
                out.stage = 1;
            output_.stages.selected = out.stage - 1;
        } else if (p->typeCode == 500 || p->typeCode == 600 || p->typeCode == 1500) {
            output_.stages.enabled = true;
            for (int s = 1; s <= p->numberOfStages; ++s)
                output_.stages.entries.push_back(std::to_string(s));
            if (out.stage < 1 || out.stage > p->numberOfStages)
                out.stage = 1;
            output_.stages.selected = out.stage - 1;
        } else {
            output_.stages.enabled = false;
        }
        output_.quantities.entries = calibration::ControlVariableList(p->typeCode, p->model);
        output_.quantities.selected = StoredOrFirst(out.number, output_.quantities.entries.size());
    }
    if (output_.quantities.selected >= 0)
        out.number = static_cast<std::int16_t>(output_.quantities.selected + 1);
}

void ControllerConnectionForm::ChooseOutputStage(int entry)
{
    if (entry >= 0 && static_cast<std::size_t>(entry) < output_.stages.entries.size()) {
        output_.stages.selected = entry;
        record_.output.stage = static_cast<std::int16_t>(entry + 1);
    }
}

void ControllerConnectionForm::ChooseOutputQuantity(int entry)
{
    if (entry >= 0 && static_cast<std::size_t>(entry) < output_.quantities.entries.size()) {
        output_.quantities.selected = entry;
        record_.output.number = static_cast<std::int16_t>(entry + 1);
    }
}

}  // namespace velda::frontend
