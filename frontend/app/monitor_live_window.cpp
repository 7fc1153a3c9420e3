/*
 * Opens a window with an empty scatter chart per tab and returns a handle through which a run adds
 * points. Qt owns the window, and the caller shares the handle; neither keeps the other alive. The
 * handle therefore holds guarded pointers and checks them before drawing.
 */
#include "app/monitor_live_window.h"

#include <QChart>
#include <QChartView>
#include <QPointer>
#include <QScatterSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <vector>

namespace velda::frontend {

namespace {

// The guarded pointers turn null when the window takes its charts down. The values low and high
// mean nothing while empty is true.
struct LiveChart {
    QPointer<QScatterSeries> points;
    QPointer<QValueAxis> x, y;
    double low = 0, high = 0;
    bool empty = true;
};

class LiveWindow final : public LiveComparison {
public:
    explicit LiveWindow(QWidget* window) : window_(window) {}

    // The index is the tab's position, and AddPoint uses the same number to choose a chart.
    std::vector<LiveChart> charts;

    void AddPoint(std::size_t chart, int, double measured, double predicted) override
    {
        // A closed window, an index beyond the charts or a chart already gone makes the call do
        // nothing, so a run can go on sending samples after the user closes the window.
        if (!window_ || chart >= charts.size() || !charts[chart].points)
            return;
        LiveChart& c = charts[chart];
        c.points->append(measured, predicted);
        // Both axes keep one range, so that the diagonal stays the line of perfect fit.
        const double low = std::min(measured, predicted), high = std::max(measured, predicted);
        // The first point sets the range outright, or the initial zeros would pull it down to 0. A
        // first point of 12 and 15 gives 12 to 15, and a following 10 and 14 widens it to 10 to
        // 15; the range does not shrink.
        c.low = c.empty ? low : std::min(c.low, low);
        c.high = c.empty ? high : std::max(c.high, high);
        c.empty = false;
        // A first point with equal values, such as 7 and 7, would give an axis of no width, so it
        // is shown as 7 to 8.
        const double top = c.high > c.low ? c.high : c.low + 1;
        c.x->setRange(c.low, top);
        c.y->setRange(c.low, top);
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

std::shared_ptr<LiveComparison> OpenLiveComparisonWindow(const MonitorComparison& layout, std::function<void()> closed,
                                                         QWidget* parent)
{
    auto* window = new QWidget(parent, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName("MonitorLiveComparison");
    window->setWindowTitle(QString::fromStdString(layout.caption));
    auto live = std::make_shared<LiveWindow>(window);
    auto* box = new QVBoxLayout(window);
    auto* tabs = new QTabWidget(window);
    for (const ComparisonChart& c : layout.charts) {
        auto* chart = new QChart;
        auto* points = new QScatterSeries;
        points->setName(QString::fromStdString(c.tab));
        chart->addSeries(points);
        auto* x = new QValueAxis;
        auto* y = new QValueAxis;
        x->setTitleText(QString::fromStdString(c.xTitle));
        y->setTitleText(QString::fromStdString(c.yTitle));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        points->attachAxis(x);
        points->attachAxis(y);
        auto* view = new QChartView(chart, tabs);
        tabs->addTab(view, QString::fromStdString(c.tab));
        live->charts.push_back({points, x, y});
    }
    box->addWidget(tabs);
    // This hangs on the window's destruction and not on its close event, so the caller is also
    // told when the parent takes the window down. The function is copied, and may be empty.
    QObject::connect(window, &QObject::destroyed, [closed] {
        if (closed)
            closed();
    });
    window->resize(720, 560);
    window->show();
    return live;
}

}  // namespace velda::frontend
