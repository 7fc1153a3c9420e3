#pragma once
// The in-run graph of a gas monitor without a window: which of the monitor's six
// values it plots (display flag position k - 1 is value k, in the dialog, the
// labels and the plotting alike), their series labels, and the points added
// after every interval. The window shows it as a results document.

#include "units/framework/results_document.h"
#include "units/gas/gas.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

inline constexpr int GasMonitorValues = 6;

// Value k (1 to 6) of a state: the lagged flow, methane and energy, then the outlet link's three.
float GasMonitorValue(const GasMonitorState& state, int value);
// The label of value k's series.
std::string GasMonitorSeriesLabel(int value);
// Whether value k (1 to 6) is flagged for the graph.
bool GasMonitorFlagged(const std::array<std::int16_t, GasMonitorRecord::Flags>& display, int value);

struct GasMonitorSeries {
    int value = 0;
    std::string label;
    std::vector<std::pair<double, double>> points;  // (hours, value)
};

class GasMonitorGraph {
public:
    GasMonitorGraph(std::string caption, const std::array<std::int16_t, GasMonitorRecord::Flags>& display);

    const std::string& Caption() const noexcept { return caption_; }
    const std::vector<GasMonitorSeries>& Series() const noexcept { return series_; }
    // Adds a point of every flagged value; false when nothing is flagged.
    bool AddPoints(double hours, const GasMonitorState& state);
    // The graph as the results window draws a document: one series a flagged value.
    ResultsDocument Document(std::int32_t arrayPosition) const;

private:
    std::string caption_;
    std::vector<GasMonitorSeries> series_;
};

}  // namespace velda::frontend
