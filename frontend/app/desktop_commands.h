#pragma once
// The table of every command of the main window and the flowsheet window (their
// menus and the run toolbar): what each reaches, when it is offered, or why it
// is not offered in this build. The windows take the reasons of the commands
// that are not built from here, as tooltip and status text; a test walks the
// real windows and holds them to the table.

#include <QString>

#include <functional>
#include <span>
#include <string_view>

class QAction;
class QWidget;

namespace velda::frontend::ui {

class FlowsheetWindow;
class MainWindow;

enum class CommandReach {
    Menu,      // a menu or submenu: its entries
    Dialog,    // a modal dialog or a box that asks
    Window,    // a window (document window, report, palette, help page)
    State,     // a change of what the program holds or shows (a check mark, a selection, a zoom)
    Run,       // the run control: the engine runs, pauses or stops
    Hidden,    // never shown
    NotBuilt,  // shown disabled, with the reason as tooltip and status text
    Disabled,  // built, but never offered by the window's menu rules; the reason as for NotBuilt
};

struct DesktopCommand {
    std::string_view window;  // "Main" or "Flowsheet"
    // The menu titles and the item's caption, without the accelerator marks,
    // joined by " / "; the run toolbar's buttons are "Run toolbar / Go" and so on.
    std::string_view path;
    CommandReach reach;
    // What the command reaches, or, for a command not built, why it is disabled.
    std::string_view what;
    // When the command is offered (empty: whenever its window is shown).
    std::string_view when = {};
};

std::span<const DesktopCommand> DesktopCommands();
const DesktopCommand* FindDesktopCommand(std::string_view window, const QString& path);

// Each command of a window's menus with its path; a submenu's own item is given
// before its entries. Separators are left out.
void ForEachMenuCommand(QWidget* menuOwner, const std::function<void(const QString& path, QAction* item)>& visit);

// The commands not built are shown disabled with their reason. The flowsheet
// window's menu rules re-enable items as the selection changes; they are
// applied again after each change.
void ApplyNotBuiltReasons(MainWindow& window);
void ApplyNotBuiltReasons(FlowsheetWindow& window);
void ShowNotBuilt(QAction* item, std::string_view reason);

}  // namespace velda::frontend::ui
