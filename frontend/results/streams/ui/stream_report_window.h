#pragma once
// The results window of a stream: a chart of the reported quantities against
// elapsed time, the time-series table and the statistics table, laid out by
// the window's view (1 chart, 2 time series, 3 statistics, 4 chart and
// statistics, 5 time series and statistics).

#include "results/streams/stream_report.h"

#include <QWidget>

class QChart;
class QChartView;
class QTableWidget;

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

private:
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
// open run, computes its statistics, asks for the view and the flow scale
// ("Select report view", starting at the stream's own and stored with it) and
// opens the report window of the stream's kind (liquid, rainfall or gas) in
// the area. Points beyond what a window holds are left out and said so
// (32161 for the chart, 32160 for the table). Returns the window, or null when
// the view was cancelled or after telling the person why none was built.
StreamReportWindow* OpenStreamReport(QMdiArea& area, ShellContext& shell, SIMULATE& simulate,
                                     const std::string& worksName, std::int16_t linkId);

}  // namespace velda::frontend
