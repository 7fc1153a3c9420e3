#pragma once
// The live comparison window of a stream monitor during a run: a tab per chart
// that gains a point at every sample, measured against the lagged value.

#include "units/control/monitor_comparison.h"

#include <functional>
#include <memory>

class QWidget;

namespace velda::frontend {

// Opens the window over the parent without waiting; closed() is called when it
// closes. The handle adds points while the window is open and nothing after.
std::shared_ptr<LiveComparison> OpenLiveComparisonWindow(const MonitorComparison& layout, std::function<void()> closed,
                                                         QWidget* parent);

}  // namespace velda::frontend
