#pragma once
// The window of a stream monitor's comparison: a tab per chart, each the
// measured values against the predicted ones with the 45 degree line, both axes
// on one range, and the chart's fit statistics below it.

#include "units/control/monitor_comparison.h"

class QWidget;

namespace velda::frontend {

// Opens the window over the parent (it stays open until closed); 0.
int ShowMonitorComparisonWindow(const MonitorComparison& comparison, QWidget* parent);

}  // namespace velda::frontend
