#include "units/control/ui/monitor_live_window.h"

#include "units/control/ui/monitor_comparison_window.h"

#include <QChart>
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QChartView>
#include <QPointer>
#include <QScatterSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <mutex>
#include <vector>

namespace velda::frontend {

namespace {

struct LiveChart {
    QPointer<QScatterSeries> points;
    QPointer<QValueAxis> x, y;
    double low = 0, high = 0;
    bool empty = true;
};

class LiveWindow final : public LiveComparison {
public:
    explicit LiveWindow(QWidget* window) : window_(window) {}

    std::vector<LiveChart> charts;

    void AddPoint(std::size_t chart, int, double measured, double predicted) override
    {
        if (!window_ || chart >= charts.size() || !charts[chart].points)
            return;
        LiveChart& c = charts[chart];
        c.points->append(measured, predicted);
        // Both axes keep one range, so that the diagonal stays the line of perfect fit.
        const double low = std::min(measured, predicted), high = std::max(measured, predicted);
        c.low = c.empty ? low : std::min(c.low, low);
        c.high = c.empty ? high : std::max(c.high, high);
        c.empty = false;
        const double top = c.high > c.low ? c.high : c.low + 1;
        c.x->setRange(c.low, top);
        c.y->setRange(c.low, top);
    }

private:
    QPointer<QWidget> window_;
};

// The points of a live comparison kept for its results window.
class LiveDocument final : public LiveComparison, public std::enable_shared_from_this<LiveDocument> {
public:
    LiveDocument(MonitorComparison layout, LiveDocumentRedrawer redraw)
        : comparison_(std::move(layout)), redraw_(std::move(redraw))
    {
    }

    void Opened(std::int16_t slot)
    {
        std::lock_guard lock(mutex_);
        slot_ = slot;
    }
    void Gone()
    {
        std::lock_guard lock(mutex_);
        gone_ = true;
    }

    void AddPoint(std::size_t chart, int, double measured, double predicted) override
    {
        {
            std::lock_guard lock(mutex_);
            if (gone_ || slot_ <= 0 || chart >= comparison_.charts.size())
                return;
            ComparisonChart& c = comparison_.charts[chart];
            c.measured.push_back(static_cast<float>(measured));
            c.predicted.push_back(static_cast<float>(predicted));
        }
        // The window is drawn on its own thread; a handle dropped meanwhile draws nothing.
        const auto draw = [self = weak_from_this()] {
            if (const auto live = self.lock())
                live->Draw();
        };
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr || QThread::currentThread() == app->thread())
            draw();
        else
            QMetaObject::invokeMethod(app, draw, Qt::QueuedConnection);
    }

private:
    void Draw()
    {
        MonitorComparison shown;
        std::int16_t slot = 0;
        {
            std::lock_guard lock(mutex_);
            if (gone_)
                return;
            shown = comparison_;
            slot = slot_;
        }
        if (!redraw_ || !redraw_(slot, MonitorComparisonDocument(shown, shown.arrayPosition)))
            Gone();
    }

    std::mutex mutex_;
    MonitorComparison comparison_;
    LiveDocumentRedrawer redraw_;
    std::int16_t slot_ = 0;
    bool gone_ = false;
};

}  // namespace

std::shared_ptr<LiveComparison> OpenLiveComparisonDocument(const MonitorComparison& layout,
                                                           std::function<void()> closed, LiveDocumentOpener open,
                                                           LiveDocumentRedrawer redraw)
{
    if (!open)
        return nullptr;
    auto live = std::make_shared<LiveDocument>(layout, std::move(redraw));
    const std::int16_t slot = open(MonitorComparisonDocument(layout, layout.arrayPosition),
                                   [weak = std::weak_ptr<LiveDocument>(live), closed = std::move(closed)] {
                                       if (const auto l = weak.lock())
                                           l->Gone();
                                       if (closed)
                                           closed();
                                   });
    if (slot <= 0)
        return nullptr;
    live->Opened(slot);
    return live;
}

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
    QObject::connect(window, &QObject::destroyed, [closed] {
        if (closed)
            closed();
    });
    window->resize(720, 560);
    window->show();
    return live;
}

}  // namespace velda::frontend
