#pragma once
// The window "Measurement Value File Locations": the stream monitors and their
// measured-data files, each file cell green when the file exists, red when it
// is missing and yellow when empty. Typing in a file cell or double-clicking
// it to browse changes the monitor's file at once. The window is modeless and
// refilled each time it is shown.

#include "units/control/monitor_locations.h"

#include <memory>

class QWidget;

namespace velda::frontend {

class UnitModuleRegistry;

class MeasuredDataLocationsWindow {
public:
    MeasuredDataLocationsWindow(StreamMonitor& monitors, QWidget* parent);
    // The window on the registry's stream monitors; none when the program has no monitor module.
    static std::unique_ptr<MeasuredDataLocationsWindow> Open(UnitModuleRegistry& registry, QWidget* parent);
    ~MeasuredDataLocationsWindow();
    void Show();
    MeasuredDataLocations& Model() noexcept { return model_; }

private:
    struct Widgets;
    MeasuredDataLocations model_;
    std::unique_ptr<Widgets> widgets_;
};

}  // namespace velda::frontend
