#pragma once
// The comparison of a stream monitor with its measurements: one chart per
// selected determinand (and one for its load from COD on), each the measured
// values against the values the run predicted at the same times, both axes on
// one range, with r², RMS error and the t test in its footnote. A model
// without widgets: the comparison window shows the charts as they stand.

#include "units/control/monitor_measured_data.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {

struct ComparisonChart {
    std::string tab;             // the determinand's name, or its load's
    std::string xTitle, yTitle;  // "Measured COD mg/l", "Predicted COD mg/l"
    std::vector<float> measured, predicted;
    double axisMinimum = 0, axisMaximum = 0;  // of both axes: the 45 degree line runs across them
    std::string footnote;
};

struct MonitorComparison {
    std::string caption;  // the monitor's name
    std::vector<ComparisonChart> charts;
    std::int32_t arrayPosition = 0;  // the monitor's place in its module, from 1; 0 when not known
};

// One line of a monitor's results file: the time, then the block (flow in m3/h).
struct MonitorResultsLine {
    double hours = 0;
    MonitorBlock block;
};

// The lines of a results file; a flow written in MGD (US units) is brought back
// to m3/h, so that it is compared with the measured flow in one unit. Reading
// stops at the first line that is not a full line.
std::vector<MonitorResultsLine> ReadMonitorResults(const std::filesystem::path& file, bool flowInMgd);

// The predicted value of determinand n at each measured row: the value of the
// results line at the same time; 0 for a row whose time no line has.
std::vector<float> PredictedAtMeasuredTimes(const std::vector<MeasuredRow>& rows,
                                            const std::vector<MonitorResultsLine>& lines, int n, bool load);

// The charts of the determinands whose display flag (1 to 14) is set, in increasing order.
MonitorComparison CompareMonitor(const StreamMonitorRecord& monitor, const MeasuredData& data,
                                 const std::vector<MonitorResultsLine>& lines);

// The live comparison of a run: the charts' tabs and titles as CompareMonitor
// lays them out, without points; empty when no determinand is chosen.
MonitorComparison LiveComparisonLayout(const StreamMonitorRecord& monitor);

// A window that gains a point of each chart at every sample of a run.
class LiveComparison {
public:
    virtual ~LiveComparison() = default;
    // The point numbered from 1 of a chart (from 0).
    virtual void AddPoint(std::size_t chart, int point, double measured, double predicted) = 0;
};

struct LivePoint {
    std::size_t chart = 0;
    double measured = 0, predicted = 0;
    bool operator==(const LivePoint&) const = default;
};

// The points of a sample: measured row `row` (from 1) against the monitor's
// lagged values (its second block); none once the row lies past the measured rows.
std::vector<LivePoint> LivePoints(const StreamMonitorRecord& monitor, const MeasuredData& data, int row);

}  // namespace velda::frontend
