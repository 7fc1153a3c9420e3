/*
 * Turns one stream of the flowsheet into the text and the choice lists that the stream dialogs
 * show. Each end is resolved from the link's process ID to a list position, then through the type
 * catalogue to port names. List positions and port numbers count from 1, dialog entries from 0
 * with -1 for none, so the code shifts by one wherever the two meet. The flowsheet is only read.
 */
#include "flowsheet/stream_dialogs.h"

#include <algorithm>
#include <cctype>

namespace velda::frontend {

namespace {

std::string Lower(std::string text)
{
    // The character goes in as unsigned because tolower is undefined for negative values, which
    // accented letters can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const ProcessTypeInfo* TypeOf(const ProcessTypeCatalogue& catalogue, const FlowsheetProcess& p)
{
    const int index = catalogue.FindProcessTypeIndex(p.typeCode);
    // Catalogue positions start at 1, so a lower index means the type code was not found; callers
    // must test for null.
    return index < 1 ? nullptr : &catalogue[index];
}

std::string PortName(const ProcessTypeCatalogue& catalogue, const FlowsheetProcess& p, int k, bool outlet)
{
    const ProcessTypeInfo* type = TypeOf(catalogue, p);
    if (type == nullptr || k < 1 || k > 3)
        return {};
    return (outlet ? type->nameOut : type->nameIn)[static_cast<std::size_t>(k - 1)];
}

// The ports of the process at list position `position` (from 1), with the
// entry of the stream's own port when it uses one of them.
void FillPorts(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int l, int position, bool outlet,
               std::vector<std::string>& names, int& selected)
{
    // Cleared before the checks, so an end without a process or a known type leaves an empty list
    // and no selection.
    names.clear();
    selected = -1;
    if (position < 1 || position > flowsheet.processes.count())
        return;
    const FlowsheetProcess& p = flowsheet.processes[position];
    const ProcessTypeInfo* type = TypeOf(catalogue, p);
    if (type == nullptr)
        return;
    const FlowstreamLink& link = flowsheet.links[l];
    // Ports the type lacks are skipped, so an entry is not the port number minus one: with outlets
    // 1 and 3, a link from outlet 3 selects entry 1.
    for (int k = 1; k <= 3; ++k) {
        if (outlet ? !type->HasOutlet(k) : !type->HasInlet(k))
            continue;
        names.push_back((outlet ? type->nameOut : type->nameIn)[static_cast<std::size_t>(k - 1)]);
        const bool ours = outlet ? link.fromProcessId == p.id && link.fromProcessOutlet == k
                                 : link.toProcessId == p.id && link.toProcessInlet == k;
        if (ours)
            selected = static_cast<int>(names.size()) - 1;
    }
}

}  // namespace

std::string LinkConnectionText(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int l)
{
    if (l < 1 || l > flowsheet.links.count())
        return {};
    const FlowstreamLink& link = flowsheet.links[l];
    std::string text;
    if (const int from = flowsheet.FindProcessIndex(link.fromProcessId); from != 0) {
        const FlowsheetProcess& p = flowsheet.processes[from];
        text = "From " + Lower(p.name) + " " + PortName(catalogue, p, link.fromProcessOutlet, true);
    }
    if (link.toProcessId > 0)
        if (const int to = flowsheet.FindProcessIndex(link.toProcessId); to != 0) {
            const FlowsheetProcess& p = flowsheet.processes[to];
            text += "\nto " + Lower(p.name) + " " + PortName(catalogue, p, link.toProcessInlet, false);
        }
    return text;
}

LinksDialogView LinksDialogFor(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int l)
{
    LinksDialogView view;
    if (l < 1 || l > flowsheet.links.count())
        return view;
    const FlowstreamLink& link = flowsheet.links[l];
    view.caption = "Link " + std::to_string(link.id);
    view.name = link.name;
    for (int p = 1; p <= flowsheet.processes.count(); ++p) {
        const FlowsheetProcess& process = flowsheet.processes[p];
        view.processes.push_back(process.name);
        // A process equals a link end by ID, not by position; an end that matches nothing keeps
        // its -1.
        if (process.id == link.fromProcessId)
            view.fromProcess = p - 1;
        else if (link.toProcessId != 0 && process.id == link.toProcessId)
            view.toProcess = p - 1;
    }
    // An end still at -1 becomes position 0 here, which FillPorts answers with an empty list.
    FillPorts(flowsheet, catalogue, l, view.fromProcess + 1, true, view.outlets, view.outlet);
    FillPorts(flowsheet, catalogue, l, view.toProcess + 1, false, view.inlets, view.inlet);
    return view;
}

void ChooseFromProcess(LinksDialogView& view, const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int l,
                       int entry)
{
    view.fromProcess = entry;
    // The stream's own outlet is selected again only if the chosen process is the one it really
    // leaves; otherwise none is.
    FillPorts(flowsheet, catalogue, l, entry + 1, true, view.outlets, view.outlet);
}

void ChooseToProcess(LinksDialogView& view, const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int l,
                     int entry)
{
    view.toProcess = entry;
    FillPorts(flowsheet, catalogue, l, entry + 1, false, view.inlets, view.inlet);
}

}  // namespace velda::frontend
