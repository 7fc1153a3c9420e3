// The control family's windows: the controllers' connection form, the fuzzy
// editor, the stream monitors' comparison and live graphs (as results windows
// of the registry when the desktop has attached one), and Edit / MVA files.

#include "units/control/monitor_locations.h"
#include "units/control/ui/connection_form_window.h"
#include "units/control/ui/fuzzy_editor_window.h"
#include "units/control/ui/monitor_comparison_window.h"
#include "units/control/ui/monitor_live_window.h"
#include "units/control/ui/mva_locations_window.h"
#include "units/framework/form_windows.h"
#include "units/framework/run_services.h"
#include "units/framework/ui/family_windows.h"

#include <memory>

namespace velda::frontend::family_control {

void AttachWindows(const FamilyWindowSlots& slots)
{
    QWidget* parent = slots.parent;
    // One window for the session, made at the first showing.
    auto locations = std::make_shared<std::unique_ptr<MeasuredDataLocationsWindow>>();
    slots.forms.Attach<MeasuredDataLocationsRequest>([parent, locations](MeasuredDataLocationsRequest& request) {
        if (!*locations) {
            *locations = MeasuredDataLocationsWindow::Open(request.registry, parent);
            if (!*locations)
                return false;
            (*locations)->Model().edited = request.edited;
        }
        (*locations)->Show();
        return true;
    });
    if (slots.run == nullptr)
        return;
    RunServices& run = *slots.run;
    run.connectionForm = [parent, help = slots.help](ControllerConnectionForm& form) {
        return ShowConnectionFormWindow(form, parent, help);
    };
    // A stream monitor's comparison opens as comparison tabs in a results window of the registry.
    run.comparisonWindow = [&run, parent](const MonitorComparison& comparison) -> MessageNumber {
        if (!run.documentWindow)
            return ShowMonitorComparisonWindow(comparison, parent);
        run.documentWindow(MonitorComparisonDocument(comparison, comparison.arrayPosition), {});
        return 0;
    };
    // A monitor's live graph is a results window of the registry too, drawn again at every point.
    run.liveComparison = [&run, parent](const MonitorComparison& layout, std::function<void()> closed) {
        if (!run.documentWindow || !run.redrawDocumentWindow)
            return OpenLiveComparisonWindow(layout, std::move(closed), parent);
        return OpenLiveComparisonDocument(layout, std::move(closed), run.documentWindow, run.redrawDocumentWindow);
    };
    run.fuzzyEditor = [parent](FuzzyEditor& editor) { return ShowFuzzyEditorWindow(editor, parent); };
}

}  // namespace velda::frontend::family_control
