#include "results/streams/ui/stream_report_window.h"

#include "results/streams/stream_dialogs.h"
#include "results/streams/ui/stream_chart_axes.h"
#include "shell/menus/ui/window_printing.h"
#include "shell/ui/print_jobs.h"
#include "run/run_lifecycle.h"
#include "shell/shell_context.h"
#include "shell/ui/window_helpers.h"

#include <QChart>
#include <QDateTime>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QChartView>
#include <QHeaderView>
#include <QLineSeries>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace velda::frontend {
namespace {

QTableWidgetItem* Cell(const std::string& text) { return new QTableWidgetItem(QString::fromStdString(text)); }

}  // namespace

StreamReportWindow::StreamReportWindow(const StreamReportContent& content, const QString& caption, int view,
                                       const QString& dateFormatHeading, const QStringList& dateCells, QWidget* parent)
    : QWidget(parent), view_(view >= 1 && view <= 5 ? view : 4)
{
    setWindowTitle(caption);

    chart_ = new QChart();
    auto* axisX = new QValueAxis();
    axisX->setTitleText(QStringLiteral("Elapsed time (hours)"));
    chart_->addAxis(axisX, Qt::AlignBottom);
    double xMin = 0, xMax = 1;
    bool first = true;
    int position = 0;
    for (const StreamReportQuantity& q : content.quantities) {
        auto* series = new QLineSeries();
        series->setName(QString::fromStdString(q.seriesLabel));
        series->setColor(SeriesColour(position++));
        // A series reduced for drawing carries its own hours; a whole one takes the content's.
        const std::vector<double>& hours = q.seriesHours.empty() ? content.hours : q.seriesHours;
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(std::min(q.series.size(), hours.size())));
        for (std::size_t i = 0; i < q.series.size() && i < hours.size(); ++i) {
            if (std::isnan(q.series[i]))
                continue;  // a value the stream has not (the temperature of no water)
            points.append(QPointF(hours[i], q.series[i]));
            if (first) {
                xMin = xMax = hours[i];
                first = false;
            }
            xMin = std::min(xMin, hours[i]);
            xMax = std::max(xMax, hours[i]);
        }
        series->replace(points);
        chart_->addSeries(series);
        AttachToUnitAxis(*chart_, *series);
    }
    if (chart_->axes(Qt::Vertical).isEmpty())
        chart_->addAxis(new QValueAxis(), Qt::AlignLeft);
    if (xMax <= xMin)
        xMax = xMin + 1;
    axisX->setRange(xMin, xMax);
    RoundTicks(*axisX);
    FitVerticalAxes(*chart_);
    chartView_ = new QChartView(chart_);
    chartView_->setRenderHint(QPainter::Antialiasing);

    // The time-series table: date and time, elapsed hours, then one column per quantity.
    const int n = static_cast<int>(content.hourCells.size());
    timeSeries_ = new QTableWidget(n, 2 + static_cast<int>(content.quantities.size()));
    QStringList headings{dateFormatHeading, QStringLiteral("Elapsed time (h)")};
    for (const StreamReportQuantity& q : content.quantities)
        headings << QString::fromStdString(q.heading);
    timeSeries_->setHorizontalHeaderLabels(headings);
    for (int i = 0; i < n; ++i) {
        if (i < dateCells.size())
            timeSeries_->setItem(i, 0, new QTableWidgetItem(dateCells[i]));
        timeSeries_->setItem(i, 1, Cell(content.hourCells[static_cast<std::size_t>(i)]));
        for (std::size_t k = 0; k < content.quantities.size(); ++k)
            timeSeries_->setItem(i, 2 + static_cast<int>(k),
                                 Cell(content.quantities[k].cells[static_cast<std::size_t>(i)]));
    }
    timeSeries_->verticalHeader()->hide();

    // The statistics table: six (a gas stream's seven) labelled rows, one column per quantity.
    const int statisticsRows = static_cast<int>(content.statisticsLabels.size());
    statistics_ = new QTableWidget(statisticsRows, static_cast<int>(content.quantities.size()));
    QStringList statHeadings, rowLabels;
    for (const StreamReportQuantity& q : content.quantities)
        statHeadings << QString::fromStdString(q.heading);
    for (const std::string& label : content.statisticsLabels)
        rowLabels << QString::fromStdString(label);
    statistics_->setHorizontalHeaderLabels(statHeadings);
    statistics_->setVerticalHeaderLabels(rowLabels);
    for (std::size_t k = 0; k < content.quantities.size(); ++k)
        for (int r = 0; r < statisticsRows && r < static_cast<int>(content.quantities[k].statistics.size()); ++r)
            statistics_->setItem(r, static_cast<int>(k),
                                 Cell(content.quantities[k].statistics[static_cast<std::size_t>(r)]));

    // A column is as wide as its heading, which would otherwise be cut at both ends.
    for (QTableWidget* table : {timeSeries_, statistics_}) {
        const QFontMetrics metrics(table->horizontalHeader()->font());
        for (int c = 0; c < table->columnCount(); ++c)
            if (const QTableWidgetItem* heading = table->horizontalHeaderItem(c))
                table->setColumnWidth(c,
                                      std::max(table->columnWidth(c), metrics.horizontalAdvance(heading->text()) + 16));
    }

    menuBar_ = new QMenuBar(this);
    ui::ResultsMenuPorts menus;
    menus.file = [this](int index) {
        if (fileCommand)
            fileCommand(slot_, index);
    };
    menus.print = [this] { Print(); };
    menus.copy = [this] { ui::CopyResults(*this, *timeSeries_, *statistics_, chartView_); };
    menus.selectAll = [this] { ui::SelectAllResults(*this, *timeSeries_, *statistics_); };
    menus.window = [this](int index) {
        if (windowCommand)
            windowCommand(slot_, index);
    };
    menus.tile = [this](int index) {
        if (tileCommand)
            tileCommand(index);
    };
    // The registry remembers the view for the stream and lays the window out; a window
    // it has not adopted lays itself out.
    menus.view = [this](int view) {
        if (viewCommand && slot_ > 0)
            viewCommand(slot_, view);
        else
            arrange(view);
    };
    menus.help = [this](int index) {
        if (helpCommand)
            helpCommand(slot_, index);
    };
    menus_ = ui::BuildResultsWindowMenus(*this, *menuBar_, menus);
    // A click on the chart makes it what Copy copies, as a grid's click makes the grid.
    chartView_->setFocusPolicy(Qt::ClickFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->addWidget(chartView_, 3);
    layout->addWidget(timeSeries_, 3);
    layout->addWidget(statistics_, 1);
    arrange(view_);
    resize(800, 600);
}

namespace {

// The statistics as printed: their row labels (mean, minimum ...) as the first column,
// which the table shows as its vertical header and a grid's print would leave out.
std::unique_ptr<QStandardItemModel> WithRowLabels(const QTableWidget& table)
{
    auto model = std::make_unique<QStandardItemModel>(table.rowCount(), table.columnCount() + 1);
    model->setHorizontalHeaderItem(0, new QStandardItem(QString()));
    for (int c = 0; c < table.columnCount(); ++c)
        if (const QTableWidgetItem* heading = table.horizontalHeaderItem(c))
            model->setHorizontalHeaderItem(c + 1, new QStandardItem(heading->text()));
    for (int r = 0; r < table.rowCount(); ++r) {
        const QTableWidgetItem* label = table.verticalHeaderItem(r);
        model->setItem(r, 0, new QStandardItem(label != nullptr ? label->text().trimmed() : QString()));
        for (int c = 0; c < table.columnCount(); ++c)
            if (const QTableWidgetItem* cell = table.item(r, c))
                model->setItem(r, c + 1, new QStandardItem(cell->text()));
    }
    return model;
}

}  // namespace

void StreamReportWindow::arrange(int view)
{
    if (view < 1 || view > 5)
        return;
    view_ = view;
    chartView_->setVisible(view_ == 1 || view_ == 4);
    timeSeries_->setVisible(view_ == 2 || view_ == 5);
    statistics_->setVisible(view_ >= 3);
    if (QAction* item = menus_.view.value(view_))
        item->setChecked(true);
}

void StreamReportWindow::Print()
{
    if (printJobs == nullptr)
        return;
    const bool chart = view_ == 1 || view_ == 4, series = view_ == 2 || view_ == 5, statistics = view_ >= 3;
    printJobs->Print(QStringLiteral("Print ") + windowTitle(), [this, chart, series, statistics](QPrinter& printer) {
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        bool first = true;
        const auto page = [&first, &printer] {
            if (!first)
                printer.newPage();
            first = false;
        };
        if (chart) {
            page();
            // Drawn afresh at the page's proportions, not captured from the screen: the
            // window may be hidden behind others or minimised.
            const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
            const QSize size(1100,
                             std::max(300, static_cast<int>(1100 * area.height() / std::max(1.0, area.width()) / 2)));
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            const QRectF shown = chart_->geometry();
            chart_->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
            {
                QPainter imagePainter(&image);
                imagePainter.setRenderHint(QPainter::Antialiasing);
                chartView_->scene()->render(&imagePainter, QRectF(QPointF(0, 0), QSizeF(size)), chart_->geometry());
            }
            chart_->setGeometry(shown);
            const double scale = area.width() / size.width();
            painter.drawImage(QRectF(0, 0, size.width() * scale, size.height() * scale), image);
        }
        // The pages are numbered through the whole print, the chart's page among them.
        int number = chart ? 2 : 1;
        if (series) {
            page();
            number = ui::PrintGrid(painter, printer, *timeSeries_->model(), windowTitle(), true, number);
        }
        if (statistics) {
            page();
            ui::PrintGrid(painter, printer, *WithRowLabels(*statistics_), windowTitle(), true, number);
        }
        return painter.end();
    });
}

std::function<void(StreamReportWindow&)>& StreamReportWindowWiring()
{
    static std::function<void(StreamReportWindow&)> wiring;
    return wiring;
}

namespace {

// The message that a profile too short for statistics gives.
constexpr MessageNumber ResultsError = 30002;

// Date values count days from 30 December 1899.
QString DateText(double serial, double hours, const std::string& format)
{
    const double minutes = std::nearbyint(hours * 60);  // halves to even in the default rounding mode
    const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    const qint64 startMinutes = static_cast<qint64>(std::llround(serial * 1440.0));
    const QDateTime at = origin.addSecs((startMinutes + static_cast<qint64>(minutes)) * 60);
    QString f = QString::fromStdString(format);
    f.replace(QStringLiteral("nn"), QStringLiteral("mm"), Qt::CaseSensitive);
    // The format's month "mm" sits in the date part; its minutes "nn" in the time part.
    const int space = f.indexOf(' ');
    QString date = space < 0 ? f : f.left(space);
    date.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    const QString time = space < 0 ? QString() : f.mid(space);
    return at.toString(date + time);
}

}  // namespace

StreamReportWindow* OpenStreamReport(QMdiArea& area, ShellContext& shell, SIMULATE& simulate,
                                     const std::string& worksName, std::int16_t linkId)
{
    const CurrentRun& run = simulate.run();
    Flowstreams& streams = simulate.streams().Streams();
    Flowstream* stream = nullptr;
    for (int i = 1; i <= streams.count(); ++i)
        if (streams[i].Live() && streams[i].ID() == linkId)
            stream = &streams[i];
    if (stream == nullptr || !run.IsOpen())
        return nullptr;
    const std::int16_t kind = stream->Kind();
    const bool compounds = shell.state.compoundsInUse;
    const std::filesystem::path file = std::filesystem::path(shell.settings().userFolder) /
                                       StreamResultsFileName(shell.state.currentWorksId, run.ID, linkId);
    std::vector<ProfileRecord> profile;
    const MessageNumber read = ReadStreamResultsProfile(file, compounds, profile);
    if (read != 0) {
        // An empty file says nothing of its own; any other failure is shown first.
        std::error_code ec;
        const bool empty = std::filesystem::exists(file, ec) && std::filesystem::file_size(file, ec) == 0;
        if (!empty) {
            // The file is named with its folder: a results file is looked for in the user folder.
            MessageContext context;
            const std::string where = "File: " + file.string();
            context.where = where;
            shell.errors.ShowErrorMessage(read, false, false, context);
        }
        shell.errors.ShowWarning("Results", "Can't read profile - unable to generate report.");
        return nullptr;
    }
    ProfileStatistics statistics;
    const bool usUnits = shell.settings().americanUnits;
    const bool computed = ComputeProfileStatistics(profile, {compounds, false, kind}, statistics);

    // Which quantities to show, from the boxes the command presets. Their
    // captions are made afresh: the units may have been switched since the run
    // was opened, and the picker names the unit the report will show.
    simulate.streams().InitialiseDialogs();
    StreamItems& items = simulate.streams().Items();
    const std::optional<std::vector<std::int16_t>> selected = SelectReportQuantities(shell, items, kind);
    if (!selected)
        return nullptr;
    const std::vector<std::int16_t>& selection = *selected;

    // The view and the flow scale of this report, both offered at their fourth
    // choice; the stream's own report view (its Reporting options) is left as it is.
    shell.utils.SetStatusText("Select initial view for report graph/tables");
    ReportViewChoice start;
    if (const DialogItems& viewItems = ReportViewItemsFor(items, kind);
        viewItems.size() >= 2 && viewItems[1].NumberOfAllowableValues >= 4)
        start.scale = viewItems[1].AllowableValues[4].text();
    const std::optional<ReportViewChoice> choice = SelectReportView(shell, items, kind, start);
    if (!choice) {
        shell.utils.SetStatusText("Ready");
        return nullptr;
    }

    StreamReportOptions options;
    options.usUnits = usUnits;
    options.compoundsInUse = compounds;
    options.numberFormat = shell.settings().floatFormat.empty() ? "0.00" : shell.settings().floatFormat;
    options.scaleText = choice->scale;
    options.status = [&shell](const std::string& text) { shell.utils.SetStatusText(text); };
    shell.utils.SetStatusText("Creating empty report...");
    StreamReportContent content;
    if (kind == stream_kind::Rainfall) {
        content = RainfallStreamReport(profile, statistics, selection, options);
    } else if (kind == stream_kind::Gas) {
        content = GasStreamReport(profile, statistics, selection, items.GasValueNames, options);
    } else {
        StreamReportNames names;
        names.determinands = items.DeterminandNames;
        names.totals = items.TotalsNames;
        names.adm = items.ADMNames;
        for (const std::string& name : shell.state.compoundNames)
            names.compounds.push_back(name);
        content = LiquidStreamReport(profile, statistics, selection, names, options);
    }
    const ReportLimits limits = ApplyReportLimits(content);

    QStringList dates;
    for (std::size_t i = 0; i < profile.size() && i < content.hourCells.size(); ++i)
        dates << DateText(run.StartTime, profile[i].time, shell.state.dateFormat);
    const std::string streamName = StreamChoiceText(simulate.flowsheet(), stream->link);
    const std::string caption = kind == stream_kind::Gas ? worksName + " - " + run.Name + " - " + streamName
                                                         : streamName + ":" + run.Name + ":" + worksName;
    auto* window =
        new StreamReportWindow(content, QString::fromStdString(caption), choice->view,
                               QString::fromStdString("Date and time (" + shell.state.dateFormat + ")"), dates);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (StreamReportWindowWiring())
        StreamReportWindowWiring()(*window);
    (void)limits;  // the whole run is shown: a long series is only reduced for drawing
    ui::ShowResultsSubWindow(area, *window);
    if (!computed)
        shell.errors.ShowErrorMessage(ResultsError);
    shell.utils.SetStatusText("Ready");
    return window;
}

}  // namespace velda::frontend

namespace velda::frontend {

QString StreamPointDateText(double startTime, double hours, const std::string& dateFormat)
{
    return DateText(startTime, hours, dateFormat);
}

}  // namespace velda::frontend
