// The results-window registry: slots, streams and what File / Print prints.

#include "fake_graph_host.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

using testing::FakeGraphHost;

// The host and the registry point at each other. The registry takes the host by reference, so the
// host is declared first and outlives it, and the pointer back is filled in the constructor body,
// when both exist.
class ResultsRegistryTest : public ::testing::Test {
protected:
    ResultsRegistryTest() { host.registry = &registry; }
    FakeGraphHost host;
    ResultsRegistry registry{host};
};

TEST_F(ResultsRegistryTest, SlotsAreNeverReused)
{
    std::vector<std::string> status;
    registry.statusText = [&status](const std::string& s) { status.push_back(s); };
    // Slots count from 1, which leaves 0 free to mean that a window holds no slot.
    EXPECT_EQ(registry.NewGraphWindow("one", "", "X", "Y"), 1);
    EXPECT_EQ(registry.NewGraphWindow("two", "", "X", "Y"), 2);
    EXPECT_EQ(registry.NewGraphWindow("three", "", "X", "Y"), 3);
    EXPECT_EQ(status.front(), "Generating new graph");
    // The status text is emptied again once the window is made, so the last entry recorded is the
    // empty string.
    EXPECT_EQ(status.back(), "");
    EXPECT_EQ(host.raised, (std::vector<std::int16_t>{1, 2, 3}));

    registry.CloseGraph(2);
    EXPECT_EQ(registry.openCount(), 2);
    // Slot 2 is free by now, yet the next window takes 4. slotCount counts the slots handed out so
    // far (4), openCount the windows still open (3).
    EXPECT_EQ(registry.NewGraphWindow("four", "", "X", "Y"), 4);
    EXPECT_EQ(registry.slotCount(), 4);
    EXPECT_EQ(registry.openCount(), 3);

    // Creating windows arranges them too, so the list is emptied first to hold what RedrawGraphs
    // does alone. The closed slot 2 is passed over.
    host.arranged.clear();
    registry.RedrawGraphs();
    EXPECT_EQ(host.arranged, (std::vector<std::int16_t>{1, 3, 4}));
}

TEST_F(ResultsRegistryTest, AWindowClosedTwiceCountsOnce)
{
    registry.AddGraphWindow();
    registry.AddGraphWindow();
    host.reportUnloads = false;  // a host whose windows do not report their unload
    registry.CloseGraph(1);
    // With the host silent, CloseGraph has to mark the slot closed by itself. The late report for
    // slot 1 must then leave the count at 1, not take it to 0.
    registry.GraphWindowClosed(1);
    EXPECT_EQ(registry.openCount(), 1);
    EXPECT_FALSE(registry.isOpen(1));
    registry.CloseAllGraphs();
    EXPECT_EQ(registry.openCount(), 0);
    // CloseAllGraphs skips the slot that is already closed, so window 1 is unloaded once and not
    // again.
    EXPECT_EQ(host.unloaded, (std::vector<std::int16_t>{1, 2}));
}

TEST_F(ResultsRegistryTest, ClosingAWindowDetachesItsOwnerOfAnyKind)
{
    // A gas monitor's window and a unit viewer's: each owner hears of its own window only, once.
    std::vector<std::pair<std::string, std::int16_t>> told;
    const std::int16_t gas = registry.NewGraphWindow("gas monitor", "", "X", "Y");
    const std::int16_t unit = registry.NewGraphWindow("unit", "", "X", "Y");
    registry.AttachOwner(gas, [&told](std::int16_t s) { told.emplace_back("gas", s); });
    registry.AttachOwner(unit, [&told](std::int16_t s) { told.emplace_back("unit", s); });
    registry.CloseGraph(gas);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(std::string("gas"), gas));
    EXPECT_FALSE(registry.isOpen(gas));
    registry.GraphWindowClosed(gas);
    // The owner is let go with the first close, so a repeated report finds nobody to tell.
    EXPECT_EQ(told.size(), 1u);
    // A closed slot takes no owner.
    registry.AttachOwner(gas, [&told](std::int16_t s) { told.emplace_back("late", s); });
    registry.CloseAllGraphs();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], std::make_pair(std::string("unit"), unit));
}

TEST_F(ResultsRegistryTest, AdoptedWindowsTakeSlotsOfTheSameRegistry)
{
    EXPECT_EQ(registry.NewGraphWindow("unit", "", "X", "Y"), 1);
    // A stream's report window, made by its owner: the next slot, no window created for it.
    EXPECT_EQ(registry.AdoptGraphWindow(), 2);
    EXPECT_EQ(host.created, (std::vector<std::int16_t>{1}));
    EXPECT_EQ(registry.openCount(), 2);
    // The owner closes its own window and reports it. The slot stays used up, so the next window
    // gets 3, and CloseAllGraphs unloads 1 and 3 but not 2.
    registry.GraphWindowClosed(2);
    EXPECT_EQ(registry.NewGraphWindow("next", "", "X", "Y"), 3);
    registry.CloseAllGraphs();
    EXPECT_EQ(host.unloaded, (std::vector<std::int16_t>{1, 3}));
    EXPECT_EQ(registry.openCount(), 0);
}

TEST_F(ResultsRegistryTest, StreamsRememberTheirWindowViewAndPlace)
{
    const std::int16_t first = registry.AddGraphWindow();
    registry.AttachStream(first, 7);
    EXPECT_EQ(registry.streamRecord(7).slot, first);
    registry.SetGraphView(first, graph_view::Statistics);
    // Changing the view lays the window out again at once.
    EXPECT_EQ(host.arranged.back(), first);
    const WindowPlace place{10, 20, 300, 200, 0};
    registry.SaveStreamWindowPlace(first, place);

    registry.CloseGraph(first);
    // The stream's slot goes back to 0 on closing, while the view and place stay in its record for
    // the next window.
    EXPECT_EQ(registry.streamRecord(7).slot, 0);

    // The stream's next window opens in the view and place it was left in.
    const std::int16_t next = registry.AddGraphWindow();
    registry.AttachStream(next, 7);
    // The new window takes its view from the record during AttachStream, with no call of
    // SetGraphView.
    EXPECT_EQ(registry.slot(next)->view, graph_view::Statistics);
    EXPECT_EQ(registry.streamRecord(7).place, place);
    EXPECT_TRUE(registry.streamRecord(7).placeKnown);

    // A window that shows no stream stores no place.
    const std::int16_t plain = registry.AddGraphWindow();
    registry.SaveStreamWindowPlace(plain, WindowPlace{1, 1, 1, 1, 0});
    EXPECT_EQ(registry.streamRecord(7).place, place);
}

TEST_F(ResultsRegistryTest, CloseStreamGraphsLeavesOtherWindowsOpen)
{
    const std::int16_t a = registry.AddGraphWindow();
    const std::int16_t b = registry.AddGraphWindow();
    const std::int16_t c = registry.AddGraphWindow();
    registry.AttachStream(a, 1);
    registry.AttachStream(c, 2);
    registry.CloseStreamGraphs();
    EXPECT_FALSE(registry.isOpen(a));
    EXPECT_TRUE(registry.isOpen(b));
    EXPECT_FALSE(registry.isOpen(c));
    EXPECT_EQ(registry.openSlots(), std::vector<std::int16_t>{b});
}

TEST(SlotTags, AWindowIsFoundByTheIntegerPartOfItsTag)
{
    EXPECT_EQ(SlotTag(3), " 3");
    // The fraction is cut, not rounded: " 2.7" gives 2. Text without a number, an empty tag and a
    // negative one all give 0, the value for no slot.
    const std::pair<const char*, int> cases[] = {{" 3", 3},        {"12", 12}, {" 2.7", 2}, {"", 0},
                                                 {"flowsheet", 0}, {" 0", 0},  {"-4", 0}};
    for (auto [tag, slot] : cases)
        EXPECT_EQ(SlotOfTag(tag), slot) << '"' << tag << '"';
}

TEST_F(ResultsRegistryTest, WhatFilePrintPrintsForEachWindow)
{
    using enum PrintItem;
    struct Case {
        std::int16_t view;
        std::vector<PrintItem> items;
        bool busy;
    };
    // The busy pointer goes with plans made up of grids alone. A plan with a chart image in it, or
    // an empty one, leaves the pointer as it is.
    const Case cases[] = {
        {graph_view::Graph, {ChartImage}, false},
        {graph_view::Timeseries, {ResultsGrid}, true},
        {graph_view::Statistics, {StatsGrid}, true},
        {graph_view::GraphAndStatistics, {ChartImage, StatsGrid}, false},
        {graph_view::TimeseriesAndStatistics, {ResultsGrid, StatsGrid}, true},
        {graph_view::None, {}, false},
    };
    const std::int16_t slot = registry.AddGraphWindow();
    for (const Case& c : cases) {
        // One slot serves all the cases, since the plan follows the view the slot has at the time
        // of the call.
        registry.SetGraphView(slot, c.view);
        const PrintPlan plan = registry.PrintPlanFor(slot);
        EXPECT_EQ(plan.items, c.items) << "view " << c.view;
        EXPECT_EQ(plan.busyPointer, c.busy) << "view " << c.view;
    }
    // The flowsheet and the main window hold no slot: they print the drawing.
    EXPECT_EQ(registry.PrintPlanFor(0).items, std::vector<PrintItem>{Flowsheet});
    registry.CloseGraph(slot);
    // A closed slot prints nothing. It does not fall back to the flowsheet as slot 0 does.
    EXPECT_TRUE(registry.PrintPlanFor(slot).items.empty());
}

}  // namespace
}  // namespace velda::frontend
