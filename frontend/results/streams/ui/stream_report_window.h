#pragma once
// The results window of a stream: a chart of the reported quantities against
// elapsed time, the time-series table and the statistics table, laid out by
// the window's view (1 chart, 2 time series, 3 statistics, 4 chart and
// statistics, 5 time series and statistics).

#include "results/streams/stream_refresh.h"
#include "results/streams/stream_report.h"
#include "results/viewer/ui/results_window_menus.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QChart;
class QChartView;
class QMenuBar;
class QTableWidget;

namespace velda::frontend::ui {
class PrintJobs;
}

namespace velda::frontend {

class StreamReportWindow : public QWidget {
    Q_OBJECT
public:
    StreamReportWindow(const StreamReportContent& content, const QString& caption, int view,
                       const QString& dateFormatHeading, const QStringList& dateCells, QWidget* parent = nullptr);

    QChart* chart() const noexcept { return chart_; }
    QTableWidget* timeSeries() const noexcept { return timeSeries_; }
    QTableWidget* statisticsTable() const noexcept { return statistics_; }
    int view() const noexcept { return view_; }

    // Shows what the view shows (1 the chart, 2 the time series, 3 the statistics, 4 the
    // chart above the statistics, 5 the time series above them) and ticks it in
    // Window / View; another view leaves the window as it is.
    void arrange(int view);

    // Prints what the view shows, each on its own page: the chart, the time series and
    // the statistics as text; to the program's print jobs (none set: nothing is printed).
    // File / Print, Ctrl+P and the window's context menu all print the window itself.
    void Print();
    ui::PrintJobs* printJobs = nullptr;
    // The menus of every results window (results/viewer/ui/results_window_menus.h): the
    // File menu's other items, the Window menu (Close results by the window's slot, View
    // by the registry, which lays the window out), Tile and the Help menu go to the
    // shared menu commands; Edit copies from the window itself.
    std::function<void(int slot, int index)> fileCommand;
    std::function<void(int slot, int index)> windowCommand;
    std::function<void(int index)> tileCommand;
    std::function<void(int slot, int view)> viewCommand;
    std::function<void(int slot, int index)> helpCommand;
    // The slot of the registry of results windows that the window takes when it is adopted.
    void setSlot(int slot) noexcept { slot_ = slot; }
    int slot() const noexcept { return slot_; }
    QMenuBar* menuBar() const noexcept { return menuBar_; }
    const ui::ResultsMenuItems& menus() const noexcept { return menus_; }
    // The File menu's item of that index (nullptr for a separator or none).
    QAction* fileItem(int index) const { return menus_.file.value(index); }
    QAction* windowItem(int index) const { return menus_.window.value(index); }
    QAction* viewItem(int view) const { return menus_.view.value(view); }

    // Follows a stream of a run that goes on: each results step of that run
    // then adds a row, a point of every series and the running statistics
    // (stream_run_refresh.cpp). The quantities stand in the window's order.
    void FollowStream(RunId run, std::int16_t linkId, std::vector<StreamQuantityRef> quantities,
                      StreamReportOptions options, double startTime, std::string dateFormat);
    // Adds the step when it is of the followed stream and run and beyond the
    // rows already shown; true when added.
    bool AppendStep(const StreamStepSnapshot& step);
    std::int16_t followedLink() const noexcept;

private:
    struct Following;
    std::shared_ptr<Following> following_;

    QMenuBar* menuBar_ = nullptr;
    ui::ResultsMenuItems menus_;
    int slot_ = 0;
    QChart* chart_ = nullptr;
    QChartView* chartView_ = nullptr;
    QTableWidget* timeSeries_ = nullptr;
    QTableWidget* statistics_ = nullptr;
    int view_ = 4;
};

}  // namespace velda::frontend

class QMdiArea;

namespace velda::frontend {

class SIMULATE;
class ShellContext;

// The Results command of a link: reads the stream's results profile of the
// open run, computes its statistics, asks which quantities to show ("Select
// determinands to report", its boxes preset by the stream's kind), asks for
// the view and the flow scale ("Select report view", both starting at their
// fourth choice), telling on the status bar what it adds, and
// opens the report window of the stream's kind (liquid, rainfall or gas) in
// the area. Points beyond what a window holds are left out and said so
// (32161 for the chart, 32160 for the table). Returns the window, or null when
// a dialog was cancelled or after telling the person why none was built (the
// reader's message, then "Can't read profile - unable to generate report.").
StreamReportWindow* OpenStreamReport(QMdiArea& area, ShellContext& shell, SIMULATE& simulate,
                                     const std::string& worksName, std::int16_t linkId);

// What the program joins every new stream results window to (its print jobs and the
// shared menu commands), wherever it is opened; set once by the desktop.
std::function<void(StreamReportWindow&)>& StreamReportWindowWiring();

}  // namespace velda::frontend
