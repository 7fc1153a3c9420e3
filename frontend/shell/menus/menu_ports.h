#pragma once
// What the shared menu commands call in other subsystems: the works layer
// (BUILD), the run control (SIMULATE), the flowsheet editor, the editors of
// influents, components, monitors and process names, and the windows of the
// program. Each port does nothing until its subsystem plugs in its own.

#include <cstdint>
#include <span>

namespace velda::frontend {

class WorksCommands {
public:
    virtual ~WorksCommands() = default;
    virtual void NewWorks() {}
    virtual void OpenWorks() {}
    // False when the works was not saved.
    virtual bool SaveWorks() { return true; }
    virtual bool SaveWorksAs() { return true; }
    // Asks about unsaved changes unless told to discard them; false when the person cancelled.
    virtual bool CloseWorks(bool /*discard*/) { return true; }
    virtual void DeleteWorks() {}
    // The open works has runs (its run count is above 0).
    virtual bool WorksHasRuns() const { return false; }
    // The model data of the open works have changed since it was saved.
    virtual bool DataChanged() const { return false; }
    virtual void EditWorksNotes() {}
    virtual void ShowProcessNames() {}
    virtual void HideProcessNames() {}
};

class RunCommands {
public:
    virtual ~RunCommands() = default;
    virtual void NewRun() {}
    virtual void OpenRun() {}
    virtual void SaveRun() {}
    virtual void SaveRunAs() {}
    // Asks about unsaved changes.
    virtual void CloseRun() {}
    virtual void DeleteRun() {}
    virtual void EditRunDefinition() {}
    virtual void EditMathsOptions() {}
};

class FlowsheetCommands {
public:
    virtual ~FlowsheetCommands() = default;
    // Replaces the list of linked processes with a new, empty one.
    virtual void NewLinkedList() {}
    // The modal "Flowsheet Annotation" window that edits the works' legend fields.
    virtual void EditLegend() {}
    // The legend label gets its text and font from the works, its visibility,
    // and the works' ShowLegend the same; after Edit / Legend it is also placed
    // at the bottom right of the visible drawing and the Legend option checked.
    virtual void ShowLegend(bool /*visible*/, bool /*placeAtBottomRight*/) {}
    // The unit palette brought to the front, the focus to the flowsheet.
    virtual void ShowProcessesToolbox() {}
    // The modal "Linked units" window.
    virtual void EditLinkedProcesses() {}
};

class EditorCommands {
public:
    virtual ~EditorCommands() = default;
    virtual void EditComponentNames() {}
    virtual void EditComponentProperties() {}
    virtual void ShowInfluentList() {}
    virtual void ShowMVALocations() {}
    virtual void EditProcessNames() {}
};

// What the print plan of a window asks the window layer to print: the
// flowsheet, the chart a results window shows (the chart alone, not the
// window's frame and menus), or one of its grids as text.
enum class PrintItem { Flowsheet, ChartImage, ResultsGrid, StatsGrid };

class MenuWindows {
public:
    virtual ~MenuWindows() = default;
    virtual void Cascade() {}
    virtual void ArrangeIcons() {}
    virtual void Tile(bool /*horizontal*/) {}
    // Prints the items, in order, of the window of the slot (0 for the flowsheet).
    virtual void Print(int /*slot*/, std::span<const PrintItem> /*items*/) {}
    // The printer dialog; the printer takes the orientation chosen in it.
    virtual void PrinterSetup() {}
    virtual void ShowDiagnostics() {}
    // The splash as the About box, centred in the main window.
    virtual void ShowAbout() {}
    // The orderly exit of the program.
    virtual void ExitProgram() {}
};

}  // namespace velda::frontend
