/*
 * Turns a menu item's index into a call on the part of the program that does the work: works,
 * runs, flowsheet, editors or windows, each reached through a port pointer. Graph windows and
 * print plans come from the results registry, while some option switches are kept in the shell's
 * state or in this class. File commands run inside a handler that shows their failures; the other
 * dispatchers let an exception pass to their caller.
 */
#include "shell/menus/menu_dispatch.h"

#include "shell/menus/menu_tables.h"
#include "shell/shell_context.h"
#include "shell/velda_error.h"

#include <SQLiteCpp/Exception.h>

namespace velda::frontend {

// A port left null is pointed at this object's own do-nothing member, so the dispatchers can call
// through the pointers without testing them. It also means that a copied object would point into
// the one it was copied from, hence the deleted copy operations.
MENUS::MENUS(ShellContext& shell, ResultsRegistry& registry, const MenuPorts& ports)
    : shell_(shell),
      registry_(registry),
      works_(ports.works != nullptr ? ports.works : &noWorks_),
      runs_(ports.runs != nullptr ? ports.runs : &noRuns_),
      flowsheet_(ports.flowsheet != nullptr ? ports.flowsheet : &noFlowsheet_),
      editors_(ports.editors != nullptr ? ports.editors : &noEditors_),
      windows_(ports.windows != nullptr ? ports.windows : &noWindows_)
{
}

// The handlers go from specific to general; with std::exception first, a VeldaError would lose its
// own number. There is no separate case for file system errors here, so a filesystem_error that
// reaches this point is shown as 51.
void MENUS::FileMenuDispatch(int window, int index)
{
    try {
        RunFileCommand(window, index);
    } catch (const VeldaError& e) {
        PendingError pending{e.number(), e.source(), e.description(), e.line()};
        MessageContext context;
        context.pending = &pending;
        shell_.errors.ShowErrorMessage(e.number(), false, false, context);
    } catch (const SQLite::Exception& e) {
        PendingError pending{error_numbers::DatabaseOperation, "SQLite", e.what(), 0};
        MessageContext context;
        context.pending = &pending;
        shell_.errors.ShowErrorMessage(pending.number, false, false, context);
    } catch (const std::exception& e) {
        PendingError pending{51, "velda", e.what(), 0};
        MessageContext context;
        context.pending = &pending;
        shell_.errors.ShowErrorMessage(pending.number, false, false, context);
    }
}

void MENUS::RunFileCommand(int window, int index)
{
    switch (index) {
    case file_item::NewWorks:
        works_->NewWorks();
        // Follows the works command, so it is not reached when that one throws.
        flowsheet_->NewLinkedList();
        break;
    case file_item::OpenWorks:
        works_->OpenWorks();
        flowsheet_->NewLinkedList();
        break;
    case file_item::SaveWorks:
        // A works with runs is not saved over once its model data changed;
        // any answer but OK leaves it open with its edits, as closing does.
        if (works_->WorksHasRuns() && works_->DataChanged()) {
            // The branch is taken only when both conditions hold: a works without runs, or one
            // with runs but unchanged data, is saved directly under its own name. OK leads to
            // SaveWorksAs, so the saved runs keep the data they were made with.
            if (shell_.errors.ShowErrorMessage(32179) == answer::Ok)
                works_->SaveWorksAs();
        } else {
            works_->SaveWorks();
        }
        break;
    case file_item::SaveWorksAs: works_->SaveWorksAs(); break;
    case file_item::CloseWorks: works_->CloseWorks(false); break;
    case file_item::DeleteWorks: works_->DeleteWorks(); break;
    case file_item::NewRun: runs_->NewRun(); break;
    case file_item::OpenRun:
        // With no saved runs there is nothing to choose from, and the command ends without a
        // message.
        if (works_->WorksHasRuns())
            runs_->OpenRun();
        break;
    case file_item::SaveRun: runs_->SaveRun(); break;
    case file_item::SaveRunAs: runs_->SaveRunAs(); break;
    case file_item::CloseRun: runs_->CloseRun(); break;
    case file_item::DeleteRun: runs_->DeleteRun(); break;
    case file_item::Print: PrintWindow(window); break;
    case file_item::PrinterSetup: windows_->PrinterSetup(); break;
    case file_item::Exit: windows_->ExitProgram(); break;
    // Indexes without a case, such as the Database item that only opens its submenu, do nothing.
    default: break;
    }
}

void MENUS::EditMenuDispatch(int index)
{
    switch (index) {
    case edit_item::Notes: works_->EditWorksNotes(); break;
    case edit_item::Run: runs_->EditRunDefinition(); break;
    case edit_item::Audit: shell_.services.auditSession(1); break;
    case edit_item::Legend:
        flowsheet_->EditLegend();
        flowsheet_->ShowLegend(true, true);
        break;
    case edit_item::MathsOptions: runs_->EditMathsOptions(); break;
    case edit_item::ComponentNames: editors_->EditComponentNames(); break;
    case edit_item::ComponentProperties: editors_->EditComponentProperties(); break;
    case edit_item::Influents: editors_->ShowInfluentList(); break;
    case edit_item::MvaFiles: editors_->ShowMVALocations(); break;
    case edit_item::ProcessNames: editors_->EditProcessNames(); break;
    default: break;
    }
}

// Stores or applies the new check state exactly as passed; nothing is inverted here, so a caller
// that passes the old state would set the opposite of what the menu shows.
void MENUS::OptionsMenuDispatch(int index, bool checked)
{
    ProgramState& state = shell_.state;
    switch (index) {
    case option_item::EditNewProcess: state.editNewProcess = checked; break;
    case option_item::PopupTips: state.popupTips = checked; break;
    // This option is kept as a number, so the check mark is turned into 1 or 0.
    case option_item::ProcessResults: state.processResults = checked ? 1 : 0; break;
    case option_item::Audit:
        state.auditEnabled = checked;
        shell_.services.auditSession(0);  // stored at once, for the next start
        break;
    case option_item::Legend: flowsheet_->ShowLegend(checked, false); break;
    case option_item::ShowNames:
        if (checked)
            works_->ShowProcessNames();
        else
            works_->HideProcessNames();
        break;
    case option_item::Diagnostics:
        // The window is opened only if the log has entries; an empty log gets a plain message
        // instead.
        if (!shell_.diagnostics.log().empty()) {
            windows_->ShowDiagnostics();
        } else {
            MessageBoxRequest request;
            request.text = "No problems detected.";
            shell_.ui.messageBox(request);
        }
        break;
    case option_item::EnableMaths: mathsEnabled_ = checked; break;
    case option_item::EnableDefaultStart:
        // Kept here for DefaultStartEnabled and handed to the ini as well, whereas the maths
        // switch above is only held in this object.
        defaultStartEnabled_ = checked;
        shell_.ini.SetDefaultRun(checked);
        break;
    case option_item::LinkProcesses: flowsheet_->EditLinkedProcesses(); break;
    default: break;
    }
}

void MENUS::WindowMenuDispatch(int window, int index)
{
    switch (index) {
    case window_item::Cascade: windows_->Cascade(); break;
    case window_item::ArrangeIcons: windows_->ArrangeIcons(); break;
    case window_item::ProcessesToolbox: flowsheet_->ShowProcessesToolbox(); break;
    case window_item::CloseResults:
        // Slots of 0 or below belong to the main and flowsheet windows, which have no graph to
        // close.
        if (window > 0)
            registry_.CloseGraph(static_cast<std::int16_t>(window));
        break;
    case window_item::CloseAllResults: registry_.CloseAllGraphs(); break;
    default: break;
    }
}

// An index other than 1 or 2 leaves the windows as they are.
void MENUS::TileWindows(int index)
{
    if (index == 1)
        windows_->Tile(true);
    else if (index == 2)
        windows_->Tile(false);
}

void MENUS::HelpMenuDispatch(int /*window*/, int index)
{
    switch (index) {
    case 1: shell_.utils.ShowHelp(help_topic::Contents); break;
    case 2: shell_.utils.ShowHelp(help_topic::Search); break;
    case 3: shell_.utils.ShowHelp(help_topic::HowToUseHelp); break;
    // There is no case 4, so that index falls through to the default and does nothing.
    case 5: windows_->ShowAbout(); break;
    default: break;
    }
}

// Asks the registry what the window has to print and hands the list to the window port. An empty
// plan returns before the busy pointer is touched.
void MENUS::PrintWindow(int window)
{
    const PrintPlan plan = registry_.PrintPlanFor(window);
    if (plan.items.empty())
        return;
    if (plan.busyPointer)
        shell_.ui.setBusy(true);
    try {
        windows_->Print(window, plan.items);
    } catch (...) {
        // Without this the pointer would stay busy after a failed print. The exception then goes
        // on to the caller, which for File / Print is FileMenuDispatch with its error message.
        if (plan.busyPointer)
            shell_.ui.setBusy(false);
        throw;
    }
    if (plan.busyPointer)
        shell_.ui.setBusy(false);
}

void MENUS::SetGraphView(int window, std::int16_t view)
{
    // As with closing results, only slots above 0 stand for a results window; other values are
    // ignored.
    if (window > 0)
        registry_.SetGraphView(static_cast<std::int16_t>(window), view);
}

std::string LegendText(const std::string& name, const std::string& author, const std::string& date,
                       const std::string& notes)
{
    // The separators are written whether or not the parts are empty: four empty strings still give
    // 12 characters, two line ends of two characters each and the eight blanks.
    return name + "\r\n" + author + "        " + date + "\r\n" + notes;
}

}  // namespace velda::frontend
