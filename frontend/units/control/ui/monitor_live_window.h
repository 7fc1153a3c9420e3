#pragma once
// The live comparison window of a stream monitor during a run: a tab per chart
// that gains a point at every sample, measured against the lagged value. On
// the desktop it is a results window of the registry, laid out as the
// monitor's comparison (its File menu prints it, its view stays the chart).

#include "units/framework/results_document.h"
#include "units/control/monitor_comparison.h"

#include <cstdint>

#include <functional>
#include <memory>

class QWidget;

namespace velda::frontend {

// Opens the window over the parent without waiting; closed() is called when it
// closes. The handle adds points while the window is open and nothing after.
std::shared_ptr<LiveComparison> OpenLiveComparisonWindow(const MonitorComparison& layout, std::function<void()> closed,
                                                         QWidget* parent);

// Opens a results window for the comparison document (answers its slot, 0 for
// none; detach is told when the window closes) and draws a document again into
// the slot's window (false when it is gone).
using LiveDocumentOpener = std::function<std::int16_t(const ResultsDocument&, std::function<void()> detach)>;
using LiveDocumentRedrawer = std::function<bool(std::int16_t slot, const ResultsDocument&)>;

// The live comparison in a results window: the handle keeps the charts' points
// and draws the window again after each, on the window's thread (a point may
// come from the engine's). Null when no window opened; closed() is called
// when it closes, and points after that change nothing.
std::shared_ptr<LiveComparison> OpenLiveComparisonDocument(const MonitorComparison& layout,
                                                           std::function<void()> closed, LiveDocumentOpener open,
                                                           LiveDocumentRedrawer redraw);

}  // namespace velda::frontend
