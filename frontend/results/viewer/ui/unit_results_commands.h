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
};

ResultsViewerPorts DesktopViewerPorts(ShellContext& shell, const CurrentRun& run, const std::string& worksName,
                                      const ViewerWindows& windows);

}  // namespace velda::frontend::ui
