#include "units/framework/chart_writing.h"

#include "dialogs/dialog_dates.h"
#include "shell/number_text.h"

#include <cmath>

namespace velda::frontend::BGRAPH {

namespace {

using namespace message_numbers;

constexpr int StatisticsLabelWidth = 2500 + 15;  // plus one screen pixel in twips

int UpperBound(std::size_t size) { return size == 0 ? 0 : static_cast<int>(size) - 1; }

bool Fits(long series, long points) { return series * points <= Chart2D::Capacity; }

void GrowTo(Chart2D& chart, int series, int points)
{
    chart.seriesCount = series;
    chart.pointCount = points;
    chart.y.resize(static_cast<std::size_t>(series));
    chart.styles.resize(static_cast<std::size_t>(series), series_style::Line);
    chart.x.resize(static_cast<std::size_t>(points), 0.0);
    for (auto& values : chart.y)
        values.resize(static_cast<std::size_t>(points), 0.0);
}

}  // namespace

std::int16_t WriteSingleColumn(ResultsGrid& grid, std::int16_t column, const std::vector<float>& values,
                               const std::string& heading, const std::string& format)
{
    if (const std::int16_t failed = UTILS::SetGridCell(grid, heading, 0, column))
        return failed;
    grid.columnWidths[column] = 1000;
    for (int i = 1; i <= UpperBound(values.size()); ++i)
        if (const std::int16_t failed =
                UTILS::SetGridCell(grid, FormatNumber(values[static_cast<std::size_t>(i)], format), i, column))
            return failed;
    return 0;
}

std::int16_t WriteDoubleColumn(ResultsGrid& grid, std::int16_t column, const std::vector<double>& values,
                               const std::string& heading, const std::string& format, bool dates)
{
    if (const std::int16_t failed = UTILS::SetGridCell(grid, heading, 0, column))
        return failed;
    grid.columnWidths[column] = 1000;
    for (int i = 1; i <= UpperBound(values.size()); ++i) {
        const double v = values[static_cast<std::size_t>(i)];
        if (const std::int16_t failed =
                UTILS::SetGridCell(grid, dates ? FormatDateSerial(v, format) : FormatNumber(v, format), i, column))
            return failed;
    }
    return 0;
}

void WriteColumnHeadings(ResultsGrid& grid, const std::vector<std::string>& names, bool statistics, bool dateColumn,
                         bool elapsedColumn, const std::string& dateFormat)
{
    const int n = UpperBound(names.size());
    int first = 0;
    if (statistics) {
        grid.columnWidths[0] = StatisticsLabelWidth;
        first = 1;
    } else {
        if (dateColumn) {
            UTILS::SetGridCell(grid, "Date and time (" + dateFormat + ")", 0, 0);
            grid.columnWidths[0] = 2000;
            first = 1;
        }
        if (elapsedColumn) {
            UTILS::SetGridCell(grid, "Elapsed time (h)", 0, static_cast<std::int16_t>(first));
            grid.columnWidths[first] = 1000;
            ++first;
        }
    }
    // The last column in use is n + first - 1; the grid counts column 0 too.
    grid.resize(grid.rowCount() < 1 ? 1 : grid.rowCount(), std::max(n + first, 1));
    grid.frozenColumns = first;
    for (int i = 1; i <= n; ++i) {
        UTILS::SetGridCell(grid, names[static_cast<std::size_t>(i)], 0, static_cast<std::int16_t>(first + i - 1));
        grid.columnWidths[first + i - 1] = 1000;
    }
    grid.rowHeights[0] = 500;
}

std::int16_t SetSeries(Chart2D& chart, std::optional<double> series, const std::vector<float>& x,
                       const std::vector<float>& y, const std::string& label, bool line)
{
    if (x.size() != y.size())
        return GraphLengthsDiffer;
    const int m = UpperBound(y.size());
    int a = 0;
    bool appended = false;
    if (!series) {
        a = chart.seriesCount + 1;
        appended = true;
    } else {
        a = static_cast<int>(std::trunc(*series));
        if (a < 1)
            return GraphNoMorePoints;  // the chart refuses series 0 and below
        if (a > chart.seriesCount) {
            a = chart.seriesCount + 1;
            appended = true;
        }
    }
    const int points = std::max(chart.pointCount, m);
    const int count = std::max(chart.seriesCount, a);
    if (!Fits(count, points))
        return GraphNoMorePoints;
    chart.batched = true;
    GrowTo(chart, count, points);
    if (appended && series)
        chart.styles[static_cast<std::size_t>(a - 1)] = line ? series_style::Line : series_style::Points;
    for (int i = 1; i <= m; ++i) {
        if (a == 1)
            chart.x[static_cast<std::size_t>(i - 1)] = x[static_cast<std::size_t>(i)];
        chart.y[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(i - 1)] = y[static_cast<std::size_t>(i)];
    }
    chart.labels.emplace_back();
    if (chart.labels.size() < static_cast<std::size_t>(a))
        chart.labels.resize(static_cast<std::size_t>(a));
    chart.labels[static_cast<std::size_t>(a - 1)] = label;
    chart.batched = false;
    return 0;
}

std::int16_t SetPoint(Chart2D& chart, std::int32_t point, std::int16_t series, float x, float y)
{
    chart.batched = true;
    if (series >= 1 && chart.seriesCount >= series) {
        if (point < 1)
            return GraphNoMorePoints;
        const int points = std::max(chart.pointCount, static_cast<int>(point));
        if (!Fits(chart.seriesCount, points))
            return GraphNoMorePoints;
        GrowTo(chart, chart.seriesCount, points);
        if (series == 1)
            chart.x[static_cast<std::size_t>(point - 1)] = x;
        chart.y[static_cast<std::size_t>(series - 1)][static_cast<std::size_t>(point - 1)] = y;
    }
    if (chart.visible)
        chart.batched = false;
    return 0;
}

void SetSeriesLabels(Chart2D& chart, const std::vector<std::string>& names)
{
    const int n = UpperBound(names.size());
    // Fewer series than before keep only their own values.
    chart.y.resize(static_cast<std::size_t>(n));
    GrowTo(chart, n, chart.pointCount);
    for (int i = 1; i <= n; ++i) {
        chart.labels.emplace_back();
        if (chart.labels.size() < static_cast<std::size_t>(i))
            chart.labels.resize(static_cast<std::size_t>(i));
        chart.labels[static_cast<std::size_t>(i - 1)] = names[static_cast<std::size_t>(i)];
        chart.styles[static_cast<std::size_t>(i - 1)] = series_style::Line;
    }
}

void SetFooter(Chart2D& chart, const std::string& text)
{
    chart.footer = text;
    chart.footerShown = true;
}

void InitCompareChart(Chart2D& chart, const std::string& name, const std::string& xTitle, const std::string& yTitle)
{
    GrowTo(chart, 1, chart.pointCount);
    chart.labels.emplace_back();
    chart.labels[0] = name;
    chart.styles[0] = series_style::Points;
    chart.xTitle = xTitle;
    chart.yTitle = yTitle;
}

void AddCompareTabs(ResultsDocument& window, const std::vector<std::string>& names,
                    const std::vector<std::string>& xTitles, const std::vector<std::string>& yTitles)
{
    const int n = UpperBound(names.size());
    const auto title = [](const std::vector<std::string>& titles, int i) {
        return static_cast<std::size_t>(i) < titles.size() ? titles[static_cast<std::size_t>(i)] : std::string();
    };
    window.tabs.clear();
    window.compareCharts.assign(static_cast<std::size_t>(n), Chart2D{});
    for (int i = 1; i <= n; ++i) {
        window.tabs.push_back(names[static_cast<std::size_t>(i)]);
        InitCompareChart(window.compareCharts[static_cast<std::size_t>(i - 1)], names[static_cast<std::size_t>(i)],
                         title(xTitles, i), title(yTitles, i));
    }
    window.showCompare = true;
    window.viewMenuDisabled = true;
    window.view = 1;
}

void Init3DChart(Chart3D& chart, std::int16_t stages, const std::string& title)
{
    chart.title = title;
    chart.yTitle = "Elapsed time";
    chart.xTitle = "Stage";
    chart.rows = std::max<int>(stages, 0);
    chart.columns = 1;
    chart.values.assign(static_cast<std::size_t>(chart.rows), std::vector<double>(1, 0.0));
    chart.times.clear();
    chart.batched = true;
    chart.stageLabels.clear();
    for (int i = 1; i <= chart.rows; ++i)
        chart.stageLabels.push_back("Stage " + std::to_string(i));
}

void Add3DTabs(ResultsDocument& window, std::int16_t stages, const std::vector<std::string>& names)
{
    const int n = UpperBound(names.size());
    window.tabs.clear();
    window.charts3d.clear();
    for (int i = 1; i <= n; ++i) {
        window.tabs.push_back(names[static_cast<std::size_t>(i)]);
        window.charts3d.emplace_back();
        Init3DChart(window.charts3d.back(), stages, names[static_cast<std::size_t>(i)]);
    }
}

std::int16_t Set3DValue(Chart3D& chart, std::int32_t column, std::int16_t row, float time, float value)
{
    if (row < 1 || row > chart.rows)
        return 0;
    if (column < 1)
        return GraphNoMorePoints;
    if (chart.columns < column) {
        chart.columns = column;
        for (auto& cells : chart.values)
            cells.resize(static_cast<std::size_t>(column), 0.0);
    }
    // The time axis counts hours, not columns: each column keeps its reported time.
    if (chart.times.size() < static_cast<std::size_t>(column)) {
        const std::size_t known = chart.times.size();
        chart.times.resize(static_cast<std::size_t>(column));
        for (std::size_t k = known; k + 1 < chart.times.size(); ++k)
            chart.times[k] = k > 0 ? chart.times[k - 1] : 0.0;
    }
    chart.times[static_cast<std::size_t>(column - 1)] = time;
    chart.values[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = value;
    return 0;
}

}  // namespace velda::frontend::BGRAPH
