/*
 * Builds a separate window from a finished comparison, with a tab page for each chart holding a
 * scatter plot over its footnote. The data is read while the window is built, so nothing here
 * refers to the comparison afterwards. Widgets belong to their Qt parents, and closing the window
 * destroys them all.
 */
#include "app/monitor_comparison_window.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace velda::frontend {

namespace {

QWidget* ChartPage(const ComparisonChart& c, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* chart = new QChart;
    auto* points = new QScatterSeries;
    points->setName(QString::fromStdString(c.tab));
    // Values are paired by index up to the shorter list: five measured and four predicted values
    // give four points.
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
    // An axis needs some width. When the maximum is not above the minimum, the top becomes the
    // minimum plus one, so 3 to 3 is shown as 3 to 4, while 0 to 50 stays as it is.
    const double top = c.axisMaximum > c.axisMinimum ? c.axisMaximum : c.axisMinimum + 1;
    x->setRange(c.axisMinimum, top);
    y->setRange(c.axisMinimum, top);
    x->setTitleText(QString::fromStdString(c.xTitle));
    y->setTitleText(QString::fromStdString(c.yTitle));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // A series can be attached only to an axis of its own chart, so this comes after both series
    // and both axes have been added.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // The view takes ownership of the chart, and the chart owns its series and axes.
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
    // The window is shown without waiting, so the caller gets its answer while the window is still
    // open.
    return 0;
}

}  // namespace velda::frontend
