#include "results/viewer/ui/results_document_view.h"

#include "results/viewer/ui/stage_surface_chart.h"

#include "shell/menus/menu_tables.h"
#include "results/viewer/ui/results_window.h"

#include <QAction>

#include <algorithm>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLayout>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace velda::frontend::ui {

namespace {

constexpr int TwipsPerPixel = 15;

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void AddAxes(QChart* chart, const QString& xTitle, const QString& yTitle)
{
    auto* x = new QValueAxis(chart);
    auto* y = new QValueAxis(chart);
    x->setTitleText(xTitle);
    y->setTitleText(yTitle);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // The axes cover every series' points; an empty chart or a flat series still gets a readable range.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
        for (const QPointF& p : static_cast<QXYSeries*>(series)->points()) {
            if (!any) {
                x0 = x1 = p.x();
                y0 = y1 = p.y();
                any = true;
            }
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
    }
    if (x0 == x1) {
        x0 -= 1;
        x1 += 1;
    }
    if (y0 == y1) {
        y0 -= 1;
        y1 += 1;
    }
    x->setRange(x0, x1);
    y->setRange(y0, y1);
    y->applyNiceNumbers();
}

QChart* Chart2DOf(const Chart2D& source)
{
    // The window's own header above the chart shows the chart's title.
    auto* chart = new QChart;
    for (int s = 1; s <= source.seriesCount; ++s) {
        const int style = static_cast<std::size_t>(s) <= source.styles.size()
                              ? source.styles[static_cast<std::size_t>(s - 1)]
                              : series_style::Line;
        QXYSeries* series = style == series_style::Points ? static_cast<QXYSeries*>(new QScatterSeries)
                                                          : static_cast<QXYSeries*>(new QLineSeries);
        if (static_cast<std::size_t>(s) <= source.labels.size())
            series->setName(Text(source.labels[static_cast<std::size_t>(s - 1)]));
        QList<QPointF> points;
        for (int i = 1; i <= source.pointCount; ++i)
            points.append(QPointF(source.X(i), source.Y(s, i)));
        series->replace(points);
        chart->addSeries(series);
    }
    AddAxes(chart, Text(source.xTitle), Text(source.yTitle));
    if (source.footerShown)
        chart->setTitle(Text(source.footer));
    return chart;
}

// Below the header, taking the room the header leaves.
void InsertChart(QWidget* area, QWidget* chart)
{
    if (auto* layout = qobject_cast<QVBoxLayout*>(area->layout()))
        layout->insertWidget(1, chart, 1);
    else
        area->layout()->addWidget(chart);
}

}  // namespace

void FillResultsTable(QTableWidget& table, const ResultsGrid& grid)
{
    table.setUpdatesEnabled(false);
    table.clear();
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int rows = std::max(grid.rowCount() - 1, 0);
    const int columns = grid.columnCount();
    table.setRowCount(rows);
    table.setColumnCount(columns);
    table.verticalHeader()->hide();
    for (int c = 0; c < columns; ++c) {
        table.setHorizontalHeaderItem(c, new QTableWidgetItem(Text(grid.cell(0, c))));
        auto width = grid.columnWidths.find(c);
        // Never narrower than the heading needs.
        if (width != grid.columnWidths.end())
            table.setColumnWidth(c,
                                 std::max(width->second / TwipsPerPixel, table.horizontalHeader()->sectionSizeHint(c)));
    }
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::string text = grid.cell(r, c);
            if (!text.empty())
                table.setItem(r - 1, c, new QTableWidgetItem(Text(text)));
        }
    auto height = grid.rowHeights.find(0);
    if (height != grid.rowHeights.end())
        table.horizontalHeader()->setMinimumHeight(height->second / TwipsPerPixel);
    table.setUpdatesEnabled(true);
}

void PresentResultsDocument(ResultsWindow& window, const ResultsDocument& document)
{
    FillResultsTable(*window.resultsGrid(), document.results);
    FillResultsTable(*window.statsGrid(), document.stats);
    QWidget* area = window.chart();
    // The window's chart area takes the chart (or the 3D tabs) in place of what it held.
    // (Out of sight and nameless at once: they go when the event loop next runs.)
    for (QObject* child : area->children())
        if (qobject_cast<QChartView*>(child) != nullptr || qobject_cast<QTabWidget*>(child) != nullptr) {
            auto* old = static_cast<QWidget*>(child);
            old->hide();
            old->setObjectName(QString());
            old->setParent(nullptr);
            old->deleteLater();
        }
    if (document.show3D) {
        auto* tabs = new QTabWidget(area);
        tabs->setObjectName(QStringLiteral("gph3dResults"));
        for (std::size_t i = 0; i < document.charts3d.size(); ++i)
            tabs->addTab(MakeStageChart(document.charts3d[i]),
                         i < document.tabs.size() ? Text(document.tabs[i]) : QString());
        InsertChart(area, tabs);
    } else if (document.showCompare) {
        // Measured against predicted values: one chart of points (and its 45 degree line) per tab.
        auto* tabs = new QTabWidget(area);
        tabs->setObjectName(QStringLiteral("gphCompare"));
        for (std::size_t i = 0; i < document.compareCharts.size(); ++i) {
            auto* view = new QChartView(Chart2DOf(document.compareCharts[i]));
            view->setRenderHint(QPainter::Antialiasing);
            tabs->addTab(view, i < document.tabs.size() ? Text(document.tabs[i]) : QString());
        }
        InsertChart(area, tabs);
    } else {
        auto* view = new QChartView(Chart2DOf(document.chart), area);
        view->setObjectName(QStringLiteral("gphResultsView"));
        view->setRenderHint(QPainter::Antialiasing);
        InsertChart(area, view);
    }
    for (int i = 1; i <= 5; ++i)
        if (QAction* item = window.viewItem(i))
            item->setEnabled(document.disabledViews.count(i) == 0);
    // A comparison window stays in the chart view.
    if (QAction* view = window.windowItem(window_item::View))
        view->setEnabled(!document.viewMenuDisabled);
}

}  // namespace velda::frontend::ui
