#pragma once
// The unit results viewer on the desktop: its dialogs through the dialog
// engine, its messages through the catalogue, its windows from the one
// registry of results windows, drawn and laid out for their view.

#include "results/viewer/unit_results_viewer.h"

#include <functional>

namespace velda::frontend {
class ShellContext;
struct CurrentRun;
}  // namespace velda::frontend

namespace velda::frontend::ui {

class ResultsWindow;

// How the viewer reaches the results windows of the desktop.
struct ViewerWindows {
    std::function<std::int16_t(const std::string& caption)> newWindow;
    std::function<ResultsWindow*(std::int16_t slot)> window;
    // Stores the view of the slot and lays its window out.
    std::function<void(std::int16_t slot, std::int16_t view)> setView;
    // Whoever writes into the window of the slot is told once when it closes.
    std::function<void(std::int16_t slot, std::function<void(std::int16_t slot)> detach)> attachOwner;
};

// A results window of its own for a document that its owner keeps and writes
// into (a stream monitor's comparison, its live window gaining points): the
// document drawn and laid out for its view, detach told once when the window
// closes. Answers the slot; 0 when no window could be opened.
std::int16_t OpenDocumentWindow(const ViewerWindows& windows, const ResultsDocument& document,
                                std::function<void()> detach);
// Draws the document again into the open window of the slot; false when that window is gone.
bool RedrawDocumentWindow(const ViewerWindows& windows, std::int16_t slot, const ResultsDocument& document);

// The viewer's ports on the desktop. viewItems is the view-choice dialog (16000,
// number 10) that start-up loaded once; empty, the viewer offers its own list.
ResultsViewerPorts DesktopViewerPorts(ShellContext& shell, const CurrentRun& run, const std::string& worksName,
                                      const ViewerWindows& windows, const DialogItems& viewItems);

}  // namespace velda::frontend::ui
