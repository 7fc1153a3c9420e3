/*
 * Keeps track of the results windows: opening one appends a slot, and closing one marks the slot
 * free without removing it, so slot numbers stay valid and are not reused. Commands go to the
 * windows through the host, and a window's unload comes back through GraphWindowClosed, which also
 * updates the stream's record and tells the owner. Stream records outlive their windows and carry
 * the view and place over to the next one. The free functions turn window tags into slots and
 * views into print plans.
 */
#include "shell/menus/results_registry.h"

#include <cmath>
#include <cstdlib>

namespace velda::frontend {

std::string SlotTag(std::int16_t slot) { return " " + std::to_string(slot); }

// strtod skips the leading blank that SlotTag writes and ignores text after the number, so " 12"
// gives 12 and " 3.7" gives 3.
std::int16_t SlotOfTag(const std::string& tag)
{
    const char* text = tag.c_str();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Written as !(value >= 1) so that NaN is refused too. The upper limit keeps the cast within
    // int16_t.
    if (end == text || !(value >= 1) || value > 32767)
        return 0;
    return static_cast<std::int16_t>(std::trunc(value));
}

PrintPlan PlanWindowPrint(int slot, std::int16_t view)
{
    if (slot <= 0)
        return {{PrintItem::Flowsheet}, false};
    // The pointer is busy for just the views that print grids without a chart. A view not set yet,
    // or an unknown one, gives an empty plan.
    switch (view) {
    case graph_view::Graph: return {{PrintItem::ChartImage}, false};
    case graph_view::GraphAndStatistics: return {{PrintItem::ChartImage, PrintItem::StatsGrid}, false};
    case graph_view::Timeseries: return {{PrintItem::ResultsGrid}, true};
    case graph_view::Statistics: return {{PrintItem::StatsGrid}, true};
    case graph_view::TimeseriesAndStatistics: return {{PrintItem::ResultsGrid, PrintItem::StatsGrid}, true};
    default: return {};
    }
}

// The pointer goes into slots_ and is invalid once another window is added, so it must not be
// kept.
GraphSlot* ResultsRegistry::mutableSlot(std::int16_t slot)
{
    if (slot < 1 || slot > slotCount())
        return nullptr;
    return &slots_[static_cast<std::size_t>(slot - 1)];
}

const GraphSlot* ResultsRegistry::slot(std::int16_t slot) const
{
    if (slot < 1 || slot > slotCount())
        return nullptr;
    return &slots_[static_cast<std::size_t>(slot - 1)];
}

bool ResultsRegistry::isOpen(std::int16_t number) const
{
    const GraphSlot* s = slot(number);
    return s != nullptr && !s->free;
}

std::vector<std::int16_t> ResultsRegistry::openSlots() const
{
    std::vector<std::int16_t> open;
    for (int i = 1; i <= slotCount(); ++i)
        if (isOpen(static_cast<std::int16_t>(i)))
            open.push_back(static_cast<std::int16_t>(i));
    return open;
}

// Unlike streamRecord, this does not create a record for a stream that has none.
const StreamWindowRecord* ResultsRegistry::findStreamRecord(std::int16_t stream) const
{
    auto it = streams_.find(stream);
    return it == streams_.end() ? nullptr : &it->second;
}

std::int16_t ResultsRegistry::AddGraphWindow()
{
    // The slot is added and counted before the host is called, so a host that asks the registry
    // while creating the window finds it open.
    slots_.push_back(GraphSlot{false, 0, graph_view::None});
    const auto number = static_cast<std::int16_t>(slots_.size());
    ++openCount_;
    host_.CreateGraphWindow(number);
    return number;
}

// Same bookkeeping as AddGraphWindow, but without the host call, since the window exists already.
std::int16_t ResultsRegistry::AdoptGraphWindow()
{
    slots_.push_back(GraphSlot{false, 0, graph_view::None});
    ++openCount_;
    return static_cast<std::int16_t>(slots_.size());
}

std::int16_t ResultsRegistry::NewGraphWindow(const std::string& caption, const std::string& chartTitle,
                                             const std::string& xTitle, const std::string& yTitle)
{
    if (statusText)
        statusText("Generating new graph");
    const std::int16_t number = AddGraphWindow();
    host_.PrepareGraphWindow(number, caption, chartTitle, xTitle, yTitle);
    host_.BringToFront(number);
    if (statusText)
        statusText("");
    return number;
}

void ResultsRegistry::GraphWindowClosed(std::int16_t number)
{
    GraphSlot* s = mutableSlot(number);
    // A window is closed once; a second report of it changes nothing.
    if (s == nullptr || s->free)
        return;
    s->free = true;
    if (s->stream > 0) {
        StreamWindowRecord& record = streams_[s->stream];
        // The stream may have moved to a newer window. If it was attached to slot 2 and then to
        // slot 5, closing slot 2 must leave the record at 5.
        if (record.slot == number)
            record.slot = 0;
    }
    --openCount_;
    // The owner is told after the slot is free, so that it cannot write into it again.
    if (auto owner = owners_.extract(number); !owner.empty() && owner.mapped())
        owner.mapped()(number);
}

void ResultsRegistry::AttachOwner(std::int16_t number, std::function<void(std::int16_t)> detach)
{
    if (!isOpen(number))
        return;
    owners_[number] = std::move(detach);
}

void ResultsRegistry::AttachStream(std::int16_t number, std::int16_t stream)
{
    GraphSlot* s = mutableSlot(number);
    if (s == nullptr || s->free || stream <= 0)
        return;
    s->stream = stream;
    StreamWindowRecord& record = streams_[stream];
    record.slot = number;
    // Only a remembered view from 1 to 5 is taken over; otherwise the slot keeps the view it has.
    if (record.view >= graph_view::Graph && record.view <= graph_view::TimeseriesAndStatistics)
        s->view = record.view;
}

void ResultsRegistry::SaveStreamWindowPlace(std::int16_t number, const WindowPlace& place)
{
    // A closed slot is accepted too: GraphWindowClosed leaves its stream number set, so the place
    // can be saved before or after the close is reported.
    const GraphSlot* s = slot(number);
    if (s == nullptr || s->stream <= 0)
        return;
    StreamWindowRecord& record = streams_[s->stream];
    record.place = place;
    record.placeKnown = true;
}

void ResultsRegistry::RedrawGraphs()
{
    for (std::int16_t number : openSlots())
        host_.ArrangeWindow(number);
}

void ResultsRegistry::CloseGraph(std::int16_t number)
{
    if (!isOpen(number))
        return;
    host_.UnloadGraphWindow(number);
    // The window's unload normally reports itself; a host that did not is covered.
    GraphWindowClosed(number);
}

void ResultsRegistry::CloseStreamGraphs()
{
    // openSlots returns a copy, so closing windows does not disturb the loop. A window that has
    // closed in the meantime still has its slot, and CloseGraph ignores it.
    for (std::int16_t number : openSlots())
        if (slot(number)->stream > 0)
            CloseGraph(number);
}

void ResultsRegistry::CloseAllGraphs()
{
    for (std::int16_t number : openSlots())
        CloseGraph(number);
}

void ResultsRegistry::SetGraphView(std::int16_t number, std::int16_t view)
{
    GraphSlot* s = mutableSlot(number);
    if (s == nullptr || s->free)
        return;
    // The view is stored before ArrangeWindow, which lays the window out by it. The stream's
    // record gets it as well, so the stream's next window starts with the same view.
    s->view = view;
    if (s->stream > 0)
        streams_[s->stream].view = view;
    host_.ArrangeWindow(number);
}

PrintPlan ResultsRegistry::PrintPlanFor(int number) const
{
    // Numbers of 0 or below mean the flowsheet; a closed or unknown slot gives an empty plan
    // instead.
    if (number <= 0)
        return PlanWindowPrint(number, graph_view::None);
    const GraphSlot* s = slot(static_cast<std::int16_t>(number));
    if (s == nullptr || s->free)
        return {};
    return PlanWindowPrint(number, s->view);
}

}  // namespace velda::frontend
