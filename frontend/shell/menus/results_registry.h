#pragma once
// The registry of results (graph) windows: one slot per window ever opened,
// never reused; for each slot whether its window is open, which stream it shows
// and its view. Streams remember the window that shows them, its view and its
// place, so that a stream's window reopens as the person left it. The windows
// themselves live in the window layer, reached through GraphWindowHost.

#include "shell/menus/menu_ports.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velda::frontend {

// Views of a results window (its Window / View submenu).
namespace graph_view {
constexpr std::int16_t None = 0;  // not set yet by the window's owner
constexpr std::int16_t Graph = 1;
constexpr std::int16_t Timeseries = 2;
constexpr std::int16_t Statistics = 3;
constexpr std::int16_t GraphAndStatistics = 4;
constexpr std::int16_t TimeseriesAndStatistics = 5;
}  // namespace graph_view

struct WindowPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int state = 0;  // 0 normal, 1 minimised, 2 maximised
    bool operator==(const WindowPlace&) const = default;
};

struct GraphSlot {
    bool free = false;
    std::int16_t stream = 0;  // position of the stream shown, 0 for none
    std::int16_t view = graph_view::None;
};

struct StreamWindowRecord {
    std::int16_t slot = 0;  // the slot of the stream's open window, 0 for none
    std::int16_t view = graph_view::None;
    WindowPlace place;
    bool placeKnown = false;
};

class GraphWindowHost {
public:
    virtual ~GraphWindowHost() = default;
    // A new results window for the slot, its chart and grids hidden, its chart
    // primed with one series of one point at (0, 0), its results grid one cell.
    virtual void CreateGraphWindow(std::int16_t slot) = 0;
    // Caption, chart header and axis titles; the results grid 3 columns, no
    // rows, one frozen column; the statistics grid 2 by 2.
    virtual void PrepareGraphWindow(std::int16_t slot, const std::string& caption, const std::string& chartTitle,
                                    const std::string& xTitle, const std::string& yTitle) = 0;
    virtual void BringToFront(std::int16_t slot) = 0;
    // Unloads the window; its unload tells the registry (GraphWindowClosed).
    virtual void UnloadGraphWindow(std::int16_t slot) = 0;
    // Lays the window out for its view.
    virtual void ArrangeWindow(std::int16_t slot) = 0;
};

// The text that a results window's Tag holds: the slot number with a leading blank.
std::string SlotTag(std::int16_t slot);
// The slot of a Tag: the integer part of its number; 0 when it holds no positive number.
std::int16_t SlotOfTag(const std::string& tag);

// What File / Print prints for a window: the flowsheet drawing for a window that
// is no results window (slot 0 or below), else what the view shows.
struct PrintPlan {
    std::vector<PrintItem> items;
    bool busyPointer = false;
};
PrintPlan PlanWindowPrint(int slot, std::int16_t view);

class ResultsRegistry {
public:
    explicit ResultsRegistry(GraphWindowHost& host) : host_(host) {}

    // Opens a results window and answers its slot.
    std::int16_t NewGraphWindow(const std::string& caption, const std::string& chartTitle, const std::string& xTitle,
                                const std::string& yTitle);
    std::int16_t AddGraphWindow();
    // A results window that its owner made itself (a stream's report window)
    // takes the next slot too; it tells GraphWindowClosed when it goes.
    std::int16_t AdoptGraphWindow();
    // The unload of a results window: its slot becomes free and its stream forgets it.
    void GraphWindowClosed(std::int16_t slot);
    // The window of the slot shows the stream: the stream remembers the slot and
    // the slot takes the stream's remembered view.
    void AttachStream(std::int16_t slot, std::int16_t stream);
    // Whatever owns the window of the slot (a unit of any kind, a monitor, a
    // sensitivity run) is told once when the window goes, so that it stops
    // writing into it. A later owner replaces an earlier one.
    void AttachOwner(std::int16_t slot, std::function<void(std::int16_t slot)> detach);
    void SaveStreamWindowPlace(std::int16_t slot, const WindowPlace& place);
    void RedrawGraphs();
    void CloseStreamGraphs();
    void CloseAllGraphs();
    void CloseGraph(std::int16_t slot);
    void SetGraphView(std::int16_t slot, std::int16_t view);

    // What File / Print prints for the window whose Tag holds the slot.
    PrintPlan PrintPlanFor(int slot) const;

    int slotCount() const noexcept { return static_cast<int>(slots_.size()); }
    int openCount() const noexcept { return openCount_; }
    bool isOpen(std::int16_t slot) const;
    const GraphSlot* slot(std::int16_t slot) const;
    // Open slots in slot order.
    std::vector<std::int16_t> openSlots() const;
    StreamWindowRecord& streamRecord(std::int16_t stream) { return streams_[stream]; }
    const StreamWindowRecord* findStreamRecord(std::int16_t stream) const;

    // Called when "Generating new graph" is to be shown and cleared.
    std::function<void(const std::string&)> statusText;

private:
    GraphSlot* mutableSlot(std::int16_t slot);

    GraphWindowHost& host_;
    std::vector<GraphSlot> slots_;  // slot n at position n - 1
    int openCount_ = 0;
    std::map<std::int16_t, StreamWindowRecord> streams_;
    std::map<std::int16_t, std::function<void(std::int16_t)>> owners_;
};

}  // namespace velda::frontend
