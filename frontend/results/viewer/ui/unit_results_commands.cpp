/*
 * Joins the results viewer to the desktop shell: dialogs, messages, status text and windows are
 * handed over as callbacks, the run's figures as copied values. OpenDocumentWindow takes a slot,
 * attaches the owner's detach and then draws through RedrawDocumentWindow, which an owner can call
 * again whenever its document has changed. The slot number is what ties these calls to one window.
 */
#include "results/viewer/ui/unit_results_commands.h"

#include "dialogs/dialog_engine.h"
#include "results/viewer/ui/results_document_view.h"
#include "run/current_run.h"
#include "results/viewer/ui/results_window.h"
#include "shell/shell_context.h"

namespace velda::frontend::ui {

ResultsViewerPorts DesktopViewerPorts(ShellContext& shell, const CurrentRun& run, const std::string& worksName,
                                      const ViewerWindows& windows, const DialogItems& viewItems)
{
    ResultsViewerPorts ports;
    // The callbacks hold the shell by reference, so it must outlive the ports; the run is read
    // once here, and later changes to it are not seen.
    ports.showDialog = [&shell](const std::string& title, const DialogItems& items, DialogValues& values) {
        // Without a dialog engine the answer is 0, which the viewer takes as cancelled.
        if (shell.dialogs == nullptr)
            return std::int16_t{0};
        return shell.dialogs->ShowGeneratedDialog(title, items, values, 10, 1, 0, false, false);
    };
    ports.viewItems = viewItems;
    ports.showMessage = [&shell](MessageNumber number) { shell.errors.ShowErrorMessage(number, false, false); };
    ports.showMessageWhere = [&shell](MessageNumber number, const std::string& where) {
        MessageContext context;
        context.where = where;
        shell.errors.ShowErrorMessage(number, false, false, context);
    };
    ports.statusText = [&shell](const std::string& text) { shell.utils.SetStatusText(text); };
    ports.newWindow = windows.newWindow;
    ports.present = [windows](std::int16_t slot, const ResultsDocument& document) {
        if (ResultsWindow* window = windows.window ? windows.window(slot) : nullptr)
            PresentResultsDocument(*window, document);
        if (windows.setView)
            windows.setView(slot, document.view);
    };
    ports.runName = run.Name;
    ports.worksName = worksName;
    ports.runStart = run.StartTime;
    ports.numberOfTimesteps = run.NumberOfTimesteps;
    ports.inputTimestep = run.InputTimestep;
    ports.outputTimestep = run.OutputTimestep;
    ports.dateFormat = shell.state.dateFormat;
    return ports;
}

std::int16_t OpenDocumentWindow(const ViewerWindows& windows, const ResultsDocument& document,
                                std::function<void()> detach)
{
    const std::int16_t slot = windows.newWindow ? windows.newWindow(document.caption) : std::int16_t{0};
    if (slot <= 0)
        return 0;
    // Attached before the first drawing; the owner's callback needs no slot, so the wrapper drops
    // it.
    if (windows.attachOwner && detach)
        windows.attachOwner(slot, [detach = std::move(detach)](std::int16_t) { detach(); });
    if (!RedrawDocumentWindow(windows, slot, document))
        return 0;
    return slot;
}

bool RedrawDocumentWindow(const ViewerWindows& windows, std::int16_t slot, const ResultsDocument& document)
{
    ResultsWindow* window = windows.window ? windows.window(slot) : nullptr;
    if (window == nullptr)
        return false;
    PresentResultsDocument(*window, document);
    // A comparison window stays in the chart view.
    const std::int16_t view = document.view >= 1 && document.view <= 5 ? document.view : std::int16_t{1};
    // setView both stores the view and lays the window out; only without it is the window arranged
    // directly. A view of 0 or 7 has become 1 by now.
    if (windows.setView)
        windows.setView(slot, view);
    else
        window->arrange(view);
    return true;
}

}  // namespace velda::frontend::ui
