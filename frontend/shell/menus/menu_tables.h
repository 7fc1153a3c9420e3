#pragma once
// The command tables of the program's menus and run toolbar: every item by the
// index that the shared dispatchers key on, with its caption and how it starts.
// The windows build their menus from these tables; the enabling rules act on
// the same indices (file_menu_state.h).

#include <span>
#include <string_view>

namespace velda::frontend {

struct MenuCommand {
    int index = 0;
    std::string_view caption;  // "-" is a separator
    bool visible = true;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    std::string_view name = {};  // the item's own name where it has one (mnuAudit, ...)

    bool separator() const noexcept { return caption == "-"; }
};

namespace file_item {
constexpr int NewWorks = 1;
constexpr int OpenWorks = 2;
constexpr int SaveWorks = 3;
constexpr int SaveWorksAs = 4;
constexpr int CloseWorks = 5;
constexpr int DeleteWorks = 6;
constexpr int NewRun = 8;
constexpr int OpenRun = 9;
constexpr int SaveRun = 10;
constexpr int SaveRunAs = 11;
constexpr int CloseRun = 12;
constexpr int DeleteRun = 13;
constexpr int Print = 15;
constexpr int PrinterSetup = 16;
constexpr int Database = 18;
constexpr int Exit = 20;
constexpr int Count = 20;
}  // namespace file_item

namespace database_item {
constexpr int Compact = 1;
constexpr int Change = 2;
constexpr int Create = 3;
constexpr int Repair = 4;
}  // namespace database_item

namespace window_item {
constexpr int Cascade = 1;
constexpr int Tile = 2;
constexpr int ArrangeIcons = 3;
constexpr int ProcessesToolbox = 5;
constexpr int View = 7;
constexpr int CloseResults = 8;
constexpr int CloseAllResults = 9;
}  // namespace window_item

namespace option_item {
constexpr int EditNewProcess = 1;
constexpr int PopupTips = 2;
constexpr int ProcessResults = 3;
constexpr int Audit = 7;
constexpr int Legend = 8;
constexpr int ShowNames = 9;
constexpr int Diagnostics = 40;
constexpr int EnableMaths = 60;
constexpr int EnableDefaultStart = 70;
constexpr int LinkProcesses = 90;
}  // namespace option_item

namespace edit_item {
constexpr int Notes = 6;
constexpr int Run = 8;
constexpr int Audit = 17;
constexpr int Legend = 18;
constexpr int MathsOptions = 19;
constexpr int ComponentNames = 100;
constexpr int ComponentProperties = 200;
constexpr int Influents = 300;
constexpr int MvaFiles = 350;
constexpr int ProcessNames = 500;
}  // namespace edit_item

// The main window.
std::span<const MenuCommand> MainFileMenu();     // items 1 to 20
std::span<const MenuCommand> DatabaseMenu();     // items 1 to 4 of Data&base
std::span<const MenuCommand> MainEditMenu();     // "&Audit", dispatched as Edit item 17
std::span<const MenuCommand> MainOptionsMenu();  // mnuAudit, mnuUSunits, mnuWizard, mnuClassic
std::span<const MenuCommand> BatchRunMenu();     // mnuToolBatchEdit, mnuToolBatchRun
std::span<const MenuCommand> HelpMenu();         // items 1 to 5
// The run toolbar's buttons gp3Run 0 (Go), 2 (Pause) and 3 (Stop).
std::span<const MenuCommand> RunToolbarButtons();
// The run toolbar's status panels "Start", "End" and "Time".
std::span<const std::string_view> RunStatusPanels();

// The results (graph) windows.
// Every other window's File menu: the main window's items in its words, Database
// a submenu that the shell fills with the main window's Database items.
std::span<const MenuCommand> ResultsFileMenu();    // items 1 to 20
std::span<const MenuCommand> ResultsWindowMenu();  // items 1 to 9
std::span<const MenuCommand> TileMenu();           // 1 "&Horizontal", 2 "&Vertical"
std::span<const MenuCommand> ViewMenu();           // views 1 to 5

// The flowsheet window inverts the check mark of these Options items itself
// before it forwards them; Diagnostics and Link processes are commands, not options.
bool FlowsheetInvertsOptionCheck(int index);

}  // namespace velda::frontend
