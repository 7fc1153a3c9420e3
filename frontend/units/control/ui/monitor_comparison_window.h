#pragma once
// The window of a stream monitor's comparison: a tab per chart, each the
// measured values against the predicted ones with the 45 degree line, both axes
// on one range, and the chart's fit statistics below it.

#include "units/framework/results_document.h"
#include "units/control/monitor_comparison.h"

class QWidget;

namespace velda::frontend {

// The owner code of a stream monitor's results window.
inline constexpr std::int32_t StreamMonitorOwner = 5600;

// The comparison as a results document of comparison tabs: one tab per chart,
// its points the measured values against the predicted ones, the 45 degree
// line through the measured values, the fit statistics in its footnote; the
// window keeps the chart view. arrayPosition is the monitor's place in its module.
ResultsDocument MonitorComparisonDocument(const MonitorComparison& comparison, std::int32_t arrayPosition = 0);

// A window of its own over the parent (it stays open until closed); 0. The
// desktop shows the comparison in a results window of the registry instead.
int ShowMonitorComparisonWindow(const MonitorComparison& comparison, QWidget* parent);

}  // namespace velda::frontend
