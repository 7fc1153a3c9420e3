#include "units/control/ui/monitor_comparison_window.h"

#include "units/framework/chart_writing.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace velda::frontend {

namespace {

QWidget* ChartPage(const ComparisonChart& c, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* chart = new QChart;
    auto* points = new QScatterSeries;
    points->setName(QString::fromStdString(c.tab));
    for (std::size_t i = 0; i < c.measured.size() && i < c.predicted.size(); ++i)
        points->append(c.measured[i], c.predicted[i]);
    auto* line = new QLineSeries;
    line->setName(QString::fromUtf8("45°"));
    line->append(c.axisMinimum, c.axisMinimum);
    line->append(c.axisMaximum, c.axisMaximum);
    chart->addSeries(line);
    chart->addSeries(points);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    const double top = c.axisMaximum > c.axisMinimum ? c.axisMaximum : c.axisMinimum + 1;
    x->setRange(c.axisMinimum, top);
    y->setRange(c.axisMinimum, top);
    x->setTitleText(QString::fromStdString(c.xTitle));
    y->setTitleText(QString::fromStdString(c.yTitle));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    auto* view = new QChartView(chart, page);
    view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view);
    auto* footnote = new QLabel(QString::fromStdString(c.footnote), page);
    footnote->setObjectName("Footnote");
    footnote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(footnote);
    return page;
}

}  // namespace

ResultsDocument MonitorComparisonDocument(const MonitorComparison& comparison, std::int32_t arrayPosition)
{
    ResultsDocument document;
    document.caption = comparison.caption;
    std::vector<std::string> names{""}, xTitles{""}, yTitles{""};
    for (const ComparisonChart& c : comparison.charts) {
        names.push_back(c.tab);
        xTitles.push_back(c.xTitle);
        yTitles.push_back(c.yTitle);
    }
    BGRAPH::AddCompareTabs(document, names, xTitles, yTitles);
    for (std::size_t i = 0; i < comparison.charts.size(); ++i) {
        const ComparisonChart& c = comparison.charts[i];
        Chart2D& chart = document.compareCharts[i];
        // The chart writers take lists from 1; the predicted values are those at the measured rows.
        const std::size_t n = std::min(c.measured.size(), c.predicted.size());
        std::vector<float> measured{0}, predicted{0};
        measured.insert(measured.end(), c.measured.begin(), c.measured.begin() + static_cast<std::ptrdiff_t>(n));
        predicted.insert(predicted.end(), c.predicted.begin(), c.predicted.begin() + static_cast<std::ptrdiff_t>(n));
        BGRAPH::SetSeries(chart, 1.0, measured, predicted, c.tab, false);
        BGRAPH::SetSeries(chart, 2.0, measured, measured, "45\u00b0", true);
        BGRAPH::SetFootnote(chart, c.footnote);
    }
    document.iProcess = StreamMonitorOwner;
    document.iArray = arrayPosition;
    return document;
}

int ShowMonitorComparisonWindow(const MonitorComparison& comparison, QWidget* parent)
{
    auto* window = new QWidget(parent, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName("MonitorComparison");
    window->setWindowTitle(QString::fromStdString(comparison.caption));
    auto* layout = new QVBoxLayout(window);
    auto* tabs = new QTabWidget(window);
    for (const ComparisonChart& chart : comparison.charts)
        tabs->addTab(ChartPage(chart, tabs), QString::fromStdString(chart.tab));
    layout->addWidget(tabs);
    window->resize(720, 560);
    window->show();
    return 0;
}

}  // namespace velda::frontend
