#pragma once
// The results of one unit read back from its results file, shown as a table:
// the hours and the stage (layer) of each line, then the unit's columns.

#include "units/unit_services.h"

class QWidget;

namespace velda::frontend::ui {

// 0, or FileNotFound when the unit has written no results file yet.
MessageNumber ShowUnitResultsWindow(const UnitResultsView& view, QWidget* parent);

}  // namespace velda::frontend::ui
