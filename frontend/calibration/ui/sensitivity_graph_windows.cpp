/*
 * Turns a sensitivity table into two text grids and a line chart, puts them into a results window,
 * and keeps one such window for each output of a running study. Show draws under a time limit and
 * Finish without one; both go through draw to PresentSensitivityTable, which rebuilds grids and
 * chart from the table on every call. The output's number is the key to its slot, its timer and
 * its closed flag, so Show and Finish have to number the outputs alike. Once an output is marked
 * closed, nothing here opens a window for it again.
 */
#include "calibration/ui/sensitivity_graph_windows.h"

#include "dialogs/dialog_dates.h"
#include "results/viewer/ui/results_document_view.h"
#include "shell/menus/results_registry.h"
#include "results/viewer/ui/results_window.h"
#include "units/framework/results_lines.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace velda::frontend::calibration {

namespace {

constexpr int kTwipsPerCharacter = 120;
constexpr qint64 kRedrawMilliseconds = 400;
constexpr int kImageWidth = 800, kImageHeight = 500;

// Allows 12 units a character plus 25 spare characters: "Elapsed time", 12 characters long, gives
// 37 * 120 / 10 = 444. The size counts bytes, so a title with non-ASCII letters comes out a little
// wider.
int Width(const std::string& title) { return static_cast<int>(title.size() + 25) * kTwipsPerCharacter / 10; }

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The step of a time axis of so many hours: one that hours and days divide into,
// giving at most six steps over the span.
double HourStep(double span)
{
    // The steps rise, so the first that fits is the finest: 24 hours would need 8 steps of 3, so
    // they get steps of 6, which makes 4. The 1e-9 lets a span of exactly six steps pass despite
    // rounding.
    for (const double step : {0.1, 0.25, 0.5, 1.0, 2.0, 3.0, 6.0, 12.0, 24.0, 48.0, 72.0, 168.0, 336.0, 672.0})
        if (span / step <= 6 + 1e-9)
            return step;
    // Past 4032 hours (6 * 672) the step is a multiple of 30 days: 5000 hours give ceil(5000 /
    // 4320) = 2, a step of 1440 hours.
    return 720.0 * std::ceil(span / (6 * 720.0));
}

// A time axis from 0 to the last hour, rounded up to a step.
void SetHourAxis(QValueAxis& axis, double last)
{
    // A last hour of 0, as from an empty table, counts as 0.1, so the range cannot shrink to
    // nothing. A last hour of 100 gets step 24 and an axis up to 24 * ceil(4.17) = 120.
    const double step = HourStep(std::max(last, 0.1));
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0);
    axis.setTickInterval(step);
    axis.setLabelFormat(QStringLiteral("%g"));
    // Without the 1e-9, a last hour that sits on a step but divides to a hair above a whole number
    // would add an empty step to the axis.
    axis.setRange(0, step * std::ceil(std::max(last, 0.1) / step - 1e-9));
}

}  // namespace

QChart* SensitivityChart(const SensitivityTable& table)
{
    auto* chart = new QChart;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // The zero bounds are placeholders that the first point overwrites; otherwise data between 50
    // and 60 would get an axis reaching down to 0. With no points they stay 0, and the widening
    // below makes the y range -1 to 1.
    bool any = false;
    for (const ChartSeries& source : table.series) {
        auto* series = new QLineSeries;
        series->setName(Text(source.label));
        QList<QPointF> points;
        for (const auto& [x, y] : source.points) {
            points.append(QPointF(x, y));
            if (!any) {
                x0 = x1 = x;
                y0 = y1 = y;
                any = true;
            }
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        series->replace(points);
        chart->addSeries(series);
    }
    auto* xAxis = new QValueAxis(chart);
    auto* yAxis = new QValueAxis(chart);
    yAxis->setTitleText(Text(table.yTitle));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    // A series can be attached only to an axis the chart already holds, and only once it is in the
    // chart itself, so this loop comes after addSeries and addAxis.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    // A single point or a flat series still gets a readable range.
    if (y0 == y1) {
        y0 -= 1;
        y1 += 1;
    }
    if (table.timeSeries) {
        // Hours from the run's start, on round steps.
        SetHourAxis(*xAxis, x1);
    } else {
        if (x0 == x1) {
            x0 -= 1;
            x1 += 1;
        }
        xAxis->setRange(x0, x1);
        xAxis->applyNiceNumbers();
    }
    yAxis->setRange(y0, y1);
    yAxis->applyNiceNumbers();
    QString footer = Text(table.footer);
    footer.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    chart->setTitle(footer);
    // The chart has no parent yet: the caller must hand it to a view or delete it.
    return chart;
}

// The view is never shown: grab renders it off screen at the size given to resize. It owns the
// chart, which goes with it when the function returns.
bool WriteSensitivityChartImage(const SensitivityTable& table, const QString& file)
{
    // The chart the graph window shows, drawn at a fixed size.
    QChartView view(SensitivityChart(table));
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(kImageWidth, kImageHeight);
    return view.grab().toImage().save(file, "PNG");
}

ResultsGrid SensitivityResultsGrid(const SensitivityTable& table, DateTimeSerial start, const std::string& dateFormat)
{
    ResultsGrid grid;
    const auto& titles = table.Titles();
    // A phase plot's rows are runs: the column after the elapsed time names each run's value.
    const std::int32_t first = table.parameterTitle.empty() ? 2 : 3;
    grid.resize(table.Rows() + 1, static_cast<std::int32_t>(titles.size()) + first);
    grid.setCellText(0, 0, "Date");
    grid.setCellText(0, 1, "Elapsed time");
    grid.columnWidths[0] = grid.columnWidths[1] = Width("Elapsed time");
    if (first == 3) {
        grid.setCellText(0, 2, table.parameterTitle);
        grid.columnWidths[2] = Width(table.parameterTitle);
    }
    for (std::size_t c = 0; c < titles.size(); ++c) {
        grid.setCellText(0, static_cast<std::int32_t>(c) + first, titles[c]);
        grid.columnWidths[static_cast<std::int32_t>(c) + first] = Width(titles[c]);
    }
    for (int p = 1; p <= table.Rows(); ++p) {
        const double hours = table.Hours(p);
        // Date serials count days, so whole minutes are divided by 1440, and the floor drops the
        // seconds. At 1.51 hours the date moves on by 90 minutes (0.0625 day), while the elapsed
        // column shows 1.51.
        grid.setCellText(p, 0, FormatDateSerial(start + std::floor(hours * 60) / 1440.0, dateFormat));
        char elapsed[32];
        std::snprintf(elapsed, sizeof elapsed, "%.2f", hours);
        grid.setCellText(p, 1, elapsed);
        if (first == 3)
            if (const auto v = table.ParameterValue(p))
                grid.setCellText(p, 2, SingleText(static_cast<float>(*v)));
        // Table columns count from 1: column 1 goes to grid column 2, or to 3 when the parameter
        // column is there. A point without a value leaves its cell blank, not 0.
        for (int c = 1; c <= static_cast<int>(titles.size()); ++c)
            if (const auto v = table.Value(p, c))
                grid.setCellText(p, c + first - 1, DoubleText(*v));
    }
    grid.frozenColumns = 1;
    return grid;
}

ResultsGrid SensitivityStatisticsGrid(const SensitivityTable& table)
{
    ResultsGrid grid;
    const auto& titles = table.Titles();
    grid.resize(5, static_cast<std::int32_t>(titles.size()) + 1);
    const char* rows[] = {"Mean", "Minimum", "Maximum", "Standard deviation"};
    for (int r = 0; r < 4; ++r)
        grid.setCellText(r + 1, 0, rows[r]);
    grid.columnWidths[0] = Width("Standard deviation");
    for (std::size_t c = 0; c < titles.size(); ++c) {
        const auto column = static_cast<std::int32_t>(c) + 1;
        grid.setCellText(0, column, titles[c]);
        grid.columnWidths[column] = Width(titles[c]);
        // The statistics run parallel to the titles. A column without values keeps its title above
        // four blank cells.
        const ColumnStatistics& s = table.Statistics()[c];
        if (s.count == 0)
            continue;
        grid.setCellText(1, column, DoubleText(s.mean));
        grid.setCellText(2, column, DoubleText(s.minimum));
        grid.setCellText(3, column, DoubleText(s.maximum));
        grid.setCellText(4, column, s.deviationValid ? DoubleText(s.deviation) : "not valid");
    }
    return grid;
}

void PresentSensitivityTable(ui::ResultsWindow& window, const SensitivityTable& table, DateTimeSerial start,
                             const std::string& dateFormat)
{
    // The grids and an empty chart view as every results window draws them, then the study's own series.
    ResultsDocument document;
    document.caption = "Sensitivity analysis";
    document.results = SensitivityResultsGrid(table, start, dateFormat);
    document.stats = SensitivityStatisticsGrid(table);
    PresentResultsDocument(window, document);
    if (auto* view = window.chart()->findChild<QChartView*>(QStringLiteral("gphResultsView"))) {
        // setChart hands the old chart back to the caller, so it is deleted here, once the view
        // has let go of it.
        QChart* old = view->chart();
        view->setChart(SensitivityChart(table));
        delete old;
    }
}

SensitivityGraphWindows::SensitivityGraphWindows(ui::ViewerWindows windows, DateTimeSerial start,
                                                 std::string dateFormat)
    : windows_(std::move(windows)),
      start_(start),
      dateFormat_(std::move(dateFormat)),
      closed_(std::make_shared<std::map<std::size_t, bool>>())
{
}

void SensitivityGraphWindows::Show(std::size_t output, const SensitivityTable& table)
{
    // An output's first call finds no timer and goes on to draw. A table that comes too soon is
    // dropped, not queued; the next call brings the newer state.
    const auto timer = drawn_.find(output);
    if (timer != drawn_.end() && timer->second.isValid() && timer->second.elapsed() < kRedrawMilliseconds)
        return;
    draw(output, table);
    // The clock starts after the drawing, so one that takes 300 ms is still followed by a full 400
    // ms before this output is drawn again.
    drawn_[output].start();
}

void SensitivityGraphWindows::Finish(const std::vector<SensitivityTable>& tables)
{
    // Goes past the timer, so points that Show dropped still reach the window.
    for (std::size_t k = 0; k < tables.size(); ++k)
        draw(k, tables[k]);
}

void SensitivityGraphWindows::draw(std::size_t output, const SensitivityTable& table)
{
    if ((*closed_)[output] || !windows_.newWindow || !windows_.window)
        return;
    auto found = slots_.find(output);
    if (found == slots_.end()) {
        const std::int16_t slot = windows_.newWindow("Sensitivity analysis");
        // Getting no slot counts as closed, so later points do not ask for a window again and
        // again.
        if (slot <= 0) {
            (*closed_)[output] = true;
            return;
        }
        found = slots_.emplace(output, slot).first;
        // The handler holds its own share of the map and not this object, so a window closed after
        // this object is gone still writes to a live map.
        if (windows_.attachOwner)
            windows_.attachOwner(slot, [closed = closed_, output](std::int16_t) { (*closed)[output] = true; });
        if (ui::ResultsWindow* window = windows_.window(slot))
            window->prepare(QStringLiteral("Sensitivity analysis"), QString(), QString(), Text(table.yTitle));
    }
    ui::ResultsWindow* window = windows_.window(found->second);
    if (window == nullptr) {
        (*closed_)[output] = true;
        return;
    }
    PresentSensitivityTable(*window, table, start_, dateFormat_);
    if (windows_.setView)
        windows_.setView(found->second, graph_view::Graph);
    else
        window->arrange(graph_view::Graph);
}

std::int16_t SensitivityGraphWindows::Slot(std::size_t output) const
{
    // find is used because [] would add entries to the shared map on a mere query. slots_ keeps
    // its entry after a window closes, so the flag has to be checked as well.
    const auto found = slots_.find(output);
    const auto closed = closed_->find(output);
    if (found == slots_.end() || (closed != closed_->end() && closed->second))
        return 0;
    return found->second;
}

}  // namespace velda::frontend::calibration
