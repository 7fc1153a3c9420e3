/*
 * Pairs a monitor's measured values with those a run predicted and builds charts from the pairs.
 * For a finished run, the results lines are read, matched to the measured rows by time, and turned
 * into charts with an axis range and statistics. During a run, an empty layout comes first and
 * points are then made one measured row at a time. Both routes walk the determinands in the same
 * order, flow alone and then each concentration followed by its load, so a chart's index means the
 * same in both.
 */
#include "units/control/monitor_comparison.h"

#include "shell/file_door.h"
#include "shell/menus/series_comparison.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace velda::frontend {

namespace {

constexpr double SameTime = 1e-6;  // h: the results file writes the run clock in double precision

// A value rounded to the decimals, written without trailing zeros.
std::string Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double r = std::round(value * scale) / scale;
    if (r == 0)
        r = 0;  // no "-0"
    std::ostringstream out;
    out.precision(decimals);
    out << std::fixed << r;
    std::string text = out.str();
    // Zeros are trimmed only when there is a decimal point, so "100" written with no decimals
    // keeps its zeros. With one decimal, "12.0" is cut to "12." and then to "12".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// A chart's tab and axis titles, without points.
ComparisonChart Titled(int n, bool load)
{
    ComparisonChart c;
    const std::string name = DeterminandName(n, load);
    // 1 mg/l is 1 g/m³, so a concentration times a flow in m³/h gives a load in g/h.
    const std::string unit = n == 1 ? " m³/h" : load ? " g/h" : " mg/l";
    c.tab = name;
    c.xTitle = "Measured " + name + unit;
    c.yTitle = "Predicted " + name + unit;
    return c;
}

// Both series must have the same length: predicted is searched for its range whenever measured
// holds values. With no measured values the axes stay at 0 and the statistics take their
// empty-input results.
ComparisonChart Chart(int n, bool load, const std::vector<float>& measured, const std::vector<float>& predicted,
                      float tolerance)
{
    ComparisonChart c = Titled(n, load);
    c.measured = measured;
    c.predicted = predicted;
    if (!measured.empty()) {
        const auto [mLow, mHigh] = std::minmax_element(measured.begin(), measured.end());
        const auto [pLow, pHigh] = std::minmax_element(predicted.begin(), predicted.end());
        // Measured values from 10 to 40 and predicted ones from 5 to 30 give 5 to 40 for both
        // axes.
        c.axisMinimum = std::min(*mLow, *pLow);
        c.axisMaximum = std::max(*mHigh, *pHigh);
    }
    c.footnote = "r² = " + Rounded(RSquared(measured, predicted, tolerance, false), 3) +
                 "   r² (adj) = " + Rounded(RSquared(measured, predicted, tolerance, true), 3);
    if (!load)
        c.footnote += "   RMS error = " + Rounded(RmsError(measured, predicted, tolerance, false), 1) +
                      "   RMS error (adj) = " + Rounded(RmsError(measured, predicted, tolerance, true), 1) +
                      CompareSeries(measured, predicted);
    return c;
}

}  // namespace

std::vector<MonitorResultsLine> ReadMonitorResults(const std::filesystem::path& file, bool flowInMgd)
{
    std::vector<MonitorResultsLine> lines;
    RegularFileStream in(file, "a results file");
    std::string text;
    while (std::getline(in, text)) {
        // With the commas turned into spaces, >> can split the line on white space alone.
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream fields(text);
        MonitorResultsLine line;
        if (!(fields >> line.hours >> line.block.Flow))
            break;
        bool full = true;
        for (float& v : line.block.Values)
            full = full && static_cast<bool>(fields >> v);
        // A line that is cut short is dropped as well as ending the loop, so each returned block
        // has all its values from the file.
        if (!full)
            break;
        if (flowInMgd)
            line.block.Flow = static_cast<float>(line.block.Flow * MonitorCubicMetresPerHourPerMgd);
        lines.push_back(line);
    }
    return lines;
}

// Walks both lists once with a single row cursor, so both must be in ascending time order. Lines
// between two measured times are passed over. With rows at 1, 2 and 5 h, a line at 3 h moves the
// cursor to the row at 5 h, and the rows passed on the way keep their 0.
std::vector<float> PredictedAtMeasuredTimes(const std::vector<MeasuredRow>& rows,
                                            const std::vector<MonitorResultsLine>& lines, int n, bool load)
{
    std::vector<float> predicted(rows.size(), 0.0f);
    std::size_t row = 0;
    for (const MonitorResultsLine& line : lines) {
        if (row >= rows.size())
            break;
        if (line.hours > rows[row].hours + SameTime) {
            // On to the first row at or after the line's time (or the last row).
            while (row + 1 < rows.size() && rows[row].hours + SameTime < line.hours)
                ++row;
        }
        if (std::fabs(line.hours - rows[row].hours) <= SameTime) {
            predicted[row] = DeterminandValue(line.block, n, load);
            ++row;
        }
    }
    return predicted;
}

MonitorComparison CompareMonitor(const StreamMonitorRecord& monitor, const MeasuredData& data,
                                 const std::vector<MonitorResultsLine>& lines)
{
    MonitorComparison comparison;
    comparison.caption = monitor.Name;
    for (int n = 1; n <= MonitorDeterminands; ++n) {
        // Display is indexed by n itself, because its element 0 is the live window's flag; values
        // and tolerance start at determinand 1 and so use n - 1.
        if (monitor.Display[static_cast<std::size_t>(n)] == 0)
            continue;
        std::vector<float> measured;
        for (const MeasuredRow& r : data.rows)
            measured.push_back(r.values[static_cast<std::size_t>(n - 1)]);
        const float tolerance = data.tolerance[static_cast<std::size_t>(n - 1)];
        comparison.charts.push_back(
            Chart(n, false, measured, PredictedAtMeasuredTimes(data.rows, lines, n, false), tolerance));
        if (n == 1)
            continue;
        // Overwrites the concentrations in place, so their own chart has to be built before this
        // loop. 200 mg/l at 50 m³/h becomes 10000 g/h.
        for (std::size_t i = 0; i < measured.size(); ++i)
            measured[i] *= data.rows[i].values[0];  // the load of the measured concentration at the measured flow
        comparison.charts.push_back(
            Chart(n, true, measured, PredictedAtMeasuredTimes(data.rows, lines, n, true), tolerance));
    }
    return comparison;
}

MonitorComparison LiveComparisonLayout(const StreamMonitorRecord& monitor)
{
    MonitorComparison layout;
    layout.caption = monitor.Name;
    for (int n = 1; n <= MonitorDeterminands; ++n) {
        if (monitor.Display[static_cast<std::size_t>(n)] == 0)
            continue;
        // The concentration must come before the load, since LivePoints numbers its points in that
        // order.
        for (bool load : {false, true}) {
            if (load && n == 1)
                continue;
            layout.charts.push_back(Titled(n, load));
        }
    }
    return layout;
}

std::vector<LivePoint> LivePoints(const StreamMonitorRecord& monitor, const MeasuredData& data, int row)
{
    std::vector<LivePoint> points;
    // Past the last measured row the result is empty, and AddLivePoint then leaves its row counter
    // where it is.
    if (row < 1 || static_cast<std::size_t>(row) > data.rows.size())
        return points;
    const MeasuredRow& measured = data.rows[static_cast<std::size_t>(row - 1)];
    const MonitorBlock& block = monitor.states[EndSlot];
    std::size_t chart = 0;
    for (int n = 1; n <= MonitorDeterminands; ++n) {
        if (monitor.Display[static_cast<std::size_t>(n)] == 0)
            continue;
        const double x = measured.values[static_cast<std::size_t>(n - 1)];
        // The counter moves once per chart of the layout: with flow and COD chosen, flow is 0, COD
        // is 1 and the COD load is 2.
        points.push_back({chart++, x, DeterminandValue(block, n, false)});
        if (n == 1)
            continue;
        points.push_back({chart++, x * measured.values[0], DeterminandValue(block, n, true)});
    }
    return points;
}

}  // namespace velda::frontend
