/*
 * Holds the fixed contents of the menus and the run toolbar in constexpr arrays and hands each out
 * as a read-only span. The arrays live as long as the program, so the spans and their captions
 * stay valid without copying. An item's number is its index field, which need not match its
 * position in the array. The flags are starting values only. The function at the end tells which
 * Options items the flowsheet window flips itself.
 */
#include "shell/menus/menu_tables.h"

#include <array>

namespace velda::frontend {

namespace {

// The value after the caption is visible, not enabled, so the save, close, run and print items
// start hidden rather than greyed. Separator 7 is hidden along with the run items 8 to 13 that
// follow it. An array size larger than the list would still compile and add blank items with index
// 0.
constexpr std::array<MenuCommand, 20> kMainFile{{
    {1, "&New works..."},
    {2, "&Open works..."},
    {3, "&Save works", false},
    {4, "Save works &As...", false},
    {5, "&Close works", false},
    {6, "&Delete works..."},
    {7, "-", false},
    {8, "Ne&w run...", false},
    {9, "Open &run...", false},
    {10, "Sa&ve run", false},
    {11, "Save r&un As...", false},
    {12, "C&lose run", false},
    {13, "D&elete run...", false},
    {14, "-"},
    {15, "&Print", false},
    {16, "Printer se&tup..."},
    {17, "-"},
    {18, "Data&base", true, true, false, false, "mnuFileDatabase"},
    {19, "-"},
    {20, "E&xit"},
}};

constexpr std::array<MenuCommand, 4> kDatabase{{
    {1, "Co&mpact Database"},
    {2, "C&hange Database"},
    {3, "Crea&te Database"},
    // Complete, but not offered.
    {4, "&Repair Database", false},
}};

constexpr std::array<MenuCommand, 1> kMainEdit{{{edit_item::Audit, "&Audit", true, true, false, false, "mnuEdit"}}};

// The three items with index 0 can be told apart only by their names; a search by index finds just
// Audit. Audit alone starts checked.
constexpr std::array<MenuCommand, 4> kMainOptions{{
    {option_item::Audit, "&Audit", true, true, true, true, "mnuAudit"},
    {0, "&US units", true, true, true, false, "mnuUSunits"},
    {0, "&Wizard", true, true, true, false, "mnuWizard"},
    {0, "&Classic symbols", true, true, true, false, "mnuClassic"},
}};

constexpr std::array<MenuCommand, 2> kBatchRun{{
    {1, "&Edit ...", true, true, false, false, "mnuToolBatchEdit"},
    {2, "&Run", true, true, false, false, "mnuToolBatchRun"},
}};

constexpr std::array<MenuCommand, 5> kHelp{{
    {1, "&Contents"},
    {2, "&Search..."},
    {3, "&How to use Help"},
    {4, "-"},
    {5, "&About Velda..."},
}};

// Index 1 is skipped, so Pause is at position 1 but has index 2. Pause and Stop start greyed, not
// hidden.
constexpr std::array<MenuCommand, 3> kRunButtons{{
    {0, "Go", true, true},
    {2, "Pause", true, false},
    {3, "Stop", true, false},
}};

constexpr std::array<std::string_view, 3> kRunPanels{{"Start", "End", "Time"}};

// Same indices and captions as kMainFile, but with no item hidden at the start. A number changed
// in one table must change in the other.
constexpr std::array<MenuCommand, 20> kResultsFile{{
    {1, "&New works..."},
    {2, "&Open works..."},
    {3, "&Save works"},
    {4, "Save works &As..."},
    {5, "&Close works"},
    {6, "&Delete works..."},
    {7, "-"},
    {8, "Ne&w run..."},
    {9, "Open &run..."},
    {10, "Sa&ve run"},
    {11, "Save r&un As..."},
    {12, "C&lose run"},
    {13, "D&elete run..."},
    {14, "-"},
    {15, "&Print"},
    {16, "Printer se&tup..."},
    {17, "-"},
    // A submenu whose items are the main window's Database items.
    {18, "Data&base"},
    {19, "-"},
    {20, "E&xit"},
}};

// Item 5 and separator 6 are hidden as a pair; with item 5 hidden alone, separators 4 and 6 would
// stand next to each other.
constexpr std::array<MenuCommand, 9> kResultsWindow{{
    {window_item::Cascade, "&Cascade"},
    {window_item::Tile, "&Tile", true, true, false, false, "mnuWindowTile"},
    {window_item::ArrangeIcons, "&Arrange icons"},
    {4, "-"},
    {window_item::ProcessesToolbox, "&Processes toolbox", false},
    {6, "-", false},
    {window_item::View, "&View", true, true, false, false, "mnuWindowView"},
    {window_item::CloseResults, "C&lose results"},
    {window_item::CloseAllResults, "Clos&e All results"},
}};

constexpr std::array<MenuCommand, 2> kTile{{{1, "&Horizontal"}, {2, "&Vertical"}}};

// The indices equal the graph_view constants, from 1 for Graph to 5 for TimeseriesAndStatistics,
// so they must not be renumbered on their own.
constexpr std::array<MenuCommand, 5> kView{{
    {1, "&Graph", true, true, true},
    {2, "&Timeseries data", true, true, true},
    {3, "&Statistics", true, true, true},
    {4, "Graph &and statistics", true, true, true},
    {5, "Timeseries a&nd statistics", true, true, true},
}};

}  // namespace

std::span<const MenuCommand> MainFileMenu() { return kMainFile; }
std::span<const MenuCommand> DatabaseMenu() { return kDatabase; }
std::span<const MenuCommand> MainEditMenu() { return kMainEdit; }
std::span<const MenuCommand> MainOptionsMenu() { return kMainOptions; }
std::span<const MenuCommand> BatchRunMenu() { return kBatchRun; }
std::span<const MenuCommand> HelpMenu() { return kHelp; }
std::span<const MenuCommand> RunToolbarButtons() { return kRunButtons; }
std::span<const std::string_view> RunStatusPanels() { return kRunPanels; }
std::span<const MenuCommand> ResultsFileMenu() { return kResultsFile; }
std::span<const MenuCommand> ResultsWindowMenu() { return kResultsWindow; }
std::span<const MenuCommand> TileMenu() { return kTile; }
std::span<const MenuCommand> ViewMenu() { return kView; }

bool FlowsheetInvertsOptionCheck(int index)
{
    // Answers true for 1 to 3, 7, 8, 9, 60 and 70, and false for 40 and 90. Index 0, which US
    // units, Wizard and Classic symbols share, also gives false. A new index above 6 counts as an
    // option unless it is excluded here.
    return (index >= 1 && index <= 3) ||
           (index > 6 && index != option_item::Diagnostics && index != option_item::LinkProcesses);
}

}  // namespace velda::frontend
