#pragma once
// MENUS: the menu commands that several windows share. The main, flowsheet,
// results and stream-report windows forward the index of the item used to one
// dispatcher per menu, so that each command behaves the same from every window.
// The window argument is the slot in the calling window's Tag (0 or below for
// the main and flowsheet windows).

#include "shell/menus/menu_ports.h"
#include "shell/menus/results_registry.h"

namespace velda::frontend {

class ShellContext;

struct MenuPorts {
    WorksCommands* works = nullptr;
    RunCommands* runs = nullptr;
    FlowsheetCommands* flowsheet = nullptr;
    EditorCommands* editors = nullptr;
    MenuWindows* windows = nullptr;
};

class MENUS {
public:
    // Ports left empty do nothing until a subsystem plugs in its own.
    MENUS(ShellContext& shell, ResultsRegistry& registry, const MenuPorts& ports = {});
    MENUS(const MENUS&) = delete;
    MENUS& operator=(const MENUS&) = delete;

    void setWorksCommands(WorksCommands& works) { works_ = &works; }
    void setRunCommands(RunCommands& runs) { runs_ = &runs; }
    void setFlowsheetCommands(FlowsheetCommands& flowsheet) { flowsheet_ = &flowsheet; }
    void setEditorCommands(EditorCommands& editors) { editors_ = &editors; }
    void setMenuWindows(MenuWindows& windows) { windows_ = &windows; }

    // A failure of a command is shown by its number and ends the command.
    void FileMenuDispatch(int window, int index);
    // The main window sends 17; the flowsheet its Edit items 5 and above.
    void EditMenuDispatch(int index);
    // The caller has already inverted the item's check mark and passes the new state.
    void OptionsMenuDispatch(int index, bool checked);
    void WindowMenuDispatch(int window, int index);
    void TileWindows(int index);
    void HelpMenuDispatch(int window, int index);
    // File / Print of any window.
    void PrintWindow(int window);
    // A choice of the View submenu of a results window.
    void SetGraphView(int window, std::int16_t view);

    bool MathsEnabled() const noexcept { return mathsEnabled_; }
    bool DefaultStartEnabled() const noexcept { return defaultStartEnabled_; }

private:
    void RunFileCommand(int window, int index);

    ShellContext& shell_;
    ResultsRegistry& registry_;

    WorksCommands noWorks_;
    RunCommands noRuns_;
    FlowsheetCommands noFlowsheet_;
    EditorCommands noEditors_;
    MenuWindows noWindows_;
    WorksCommands* works_;
    RunCommands* runs_;
    FlowsheetCommands* flowsheet_;
    EditorCommands* editors_;
    MenuWindows* windows_;

    bool mathsEnabled_ = false;
    bool defaultStartEnabled_ = false;
};

// The legend label's text: name, CR LF, author, eight blanks, date, CR LF, notes.
std::string LegendText(const std::string& name, const std::string& author, const std::string& date,
                       const std::string& notes);

}  // namespace velda::frontend
