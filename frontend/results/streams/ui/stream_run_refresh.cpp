/*
 * Keeps stream graphs up to date while a simulation runs. When the run writes a results step, the
 * callback that FollowRunInStreamWindows sets asks which links are followed, takes snapshots of
 * their streams and passes them to the application's thread, where DeliverStreamSteps hands each
 * to the windows of its link and AppendStep adds a row, points and statistics. OpenStreamGraph
 * builds such a window empty, has it follow the stream and ties its frame's place and closing back
 * to the stream's report settings. The set of followed links is shared between threads and needs
 * its lock; the list of windows has none and belongs to the window's thread.
 */
#include "results/streams/ui/stream_run_refresh.h"

#include "results/streams/ui/stream_chart_axes.h"

#include "run/run_lifecycle.h"
#include "shell/shell_context.h"
#include "shell/ui/window_helpers.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>
#include <mutex>
#include <set>

namespace velda::frontend {

// Held by shared pointer because the handler of the window's destruction needs the link after the
// window's own members are gone.
struct StreamReportWindow::Following {
    RunId run = 0;
    std::int16_t linkId = 0;
    std::vector<StreamQuantityRef> quantities;
    StreamReportOptions options;
    double startTime = 0;
    std::string dateFormat;
    // Also the number of the last step taken, as steps count from 1: the next one accepted must be
    // higher.
    int rows = 0;  // the steps shown
    bool anyPoint = false;
    double yMin = 0, yMax = 1, xMin = 0, xMax = 1;
};

namespace {

// The windows that follow a stream. The links are also asked from the run's
// thread (which streams to copy), hence under a lock of their own.
struct Followers {
    // Guards the links, and the change of a window's linkId that goes with them. The windows below
    // are used without it.
    std::mutex lock;
    // A multiset, since two windows may follow the same link: with 5 held twice, closing one
    // window leaves the other 5 and its steps still come.
    std::multiset<std::int16_t> links;
    // A destroyed window turns its pointer null; FollowingStreamWindows then drops the entry.
    std::vector<QPointer<StreamReportWindow>> windows;
};

Followers& TheFollowers()
{
    static Followers followers;
    return followers;
}

// Calls back when the watched window is closed by the person.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QObject* parent, std::function<void()> closed) : QObject(parent), closed_(std::move(closed)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && closed_) {
            // Runs before the window itself handles the event, so the frame still has its place to
            // save. Cleared afterwards, so a second close event does nothing.
            closed_();
            closed_ = nullptr;
        }
        // The base filter lets the event through: the watcher observes the close and does not stop
        // it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> closed_;
};

// The in-simulation graphs opened, with the run and link each follows, and
// the slot of each among the graph windows: numbered from 1 in the order
// opened, never reused, recording the stream's index and its view.
struct OpenGraph {
    QPointer<StreamReportWindow> window;
    RunId run = 0;
    std::int16_t link = 0;
    std::int16_t slot = 0;
    int stream = 0;
    std::int16_t view = 0;
};

// The function that hands out slots from outside; empty until SetStreamGraphSlots gives one, and
// OpenStreamGraph then uses NextGraphSlot.
std::function<std::int16_t(QMdiSubWindow*, std::int16_t)>& SlotTaker()
{
    static std::function<std::int16_t(QMdiSubWindow*, std::int16_t)> taker;
    return taker;
}

std::int16_t NextGraphSlot()
{
    static std::int16_t last = 0;
    // Stops at the largest 16-bit value instead of overflowing into negative slots; 0 is left to
    // mean no window.
    if (last < 32767)
        ++last;
    return last;
}

std::vector<OpenGraph>& OpenGraphs()
{
    static std::vector<OpenGraph> graphs;
    return graphs;
}

bool GraphOpen(RunId run, std::int16_t link)
{
    std::vector<OpenGraph>& graphs = OpenGraphs();
    // Windows closed since the last call are dropped first, so a graph that was closed does not
    // count as open and can be opened again.
    graphs.erase(std::remove_if(graphs.begin(), graphs.end(), [](const OpenGraph& g) { return g.window.isNull(); }),
                 graphs.end());
    return std::any_of(graphs.begin(), graphs.end(),
                       [&](const OpenGraph& g) { return g.run == run && g.link == link; });
}

// Streams are numbered from 1. The first live one with that link is taken, null when there is
// none. The window's callbacks look the stream up by link each time they run, rather than keep a
// pointer to it.
Flowstream* StreamOfLink(SIMULATE& simulate, std::int16_t linkId)
{
    Flowstreams& streams = simulate.streams().Streams();
    for (int i = 1; i <= streams.count(); ++i)
        if (streams[i].Live() && streams[i].ID() == linkId)
            return &streams[i];
    return nullptr;
}

// The frame's place and state into the stream of that link, while the run
// the window follows is the open one: a minimised or maximised frame keeps the
// place it was saved with.
void SaveGraphPlace(SIMULATE& simulate, RunId run, std::int16_t linkId, const QWidget& frame)
{
    // A link number means a stream within one run, so a window left from another run must not
    // write its place into the stream that has the same number now.
    if (!simulate.run().IsOpen() || simulate.run().ID != run)
        return;
    Flowstream* s = StreamOfLink(simulate, linkId);
    if (s == nullptr)
        return;
    const QRect place = frame.geometry();
    if (!frame.isMinimized() && !frame.isMaximized() && place.isValid()) {
        s->Report.GraphFormX = static_cast<float>(place.x());
        s->Report.GraphFormY = static_cast<float>(place.y());
        s->Report.GraphFormWidth = static_cast<float>(place.width());
        s->Report.GraphFormHeight = static_cast<float>(place.height());
    }
    // The same codes that OpenStreamGraph reads back: 1 minimised, 2 maximised, 0 normal.
    // Minimised is tested first and wins when a frame is both.
    s->Report.GraphFormState = frame.isMinimized() ? 1 : frame.isMaximized() ? 2 : 0;
}

// Calls back whenever the watched frame is moved, sized or minimised,
// maximised or restored: by the shell's layouts (tile, cascade, arrange) as
// by the person.
class PlaceWatcher : public QObject {
public:
    PlaceWatcher(QObject* parent, std::function<void()> moved) : QObject(parent), moved_(std::move(moved)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::WindowStateChange)
            moved_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> moved_;
};

// The options are taken once, when the graph opens: a window goes on with its copy when the
// settings change later, until FollowStream is called again. An empty number format or flow scale
// gets a default.
StreamReportOptions OptionsOf(ShellContext& shell, const Flowstream& stream)
{
    StreamReportOptions options;
    options.usUnits = shell.settings().americanUnits;
    options.compoundsInUse = shell.state.compoundsInUse;
    options.numberFormat = shell.settings().floatFormat.empty() ? "0.00" : shell.settings().floatFormat;
    options.scaleText = stream.Report.GraphFlowScaleFactor.empty() ? "x1" : stream.Report.GraphFlowScaleFactor;
    return options;
}

}  // namespace

void StreamReportWindow::FollowStream(RunId run, std::int16_t linkId, std::vector<StreamQuantityRef> quantities,
                                      StreamReportOptions options, double startTime, std::string dateFormat)
{
    // A window may be told to follow another stream. It is listed and connected for its
    // destruction the first time alone; later calls swap the link and start the ranges anew.
    const bool registered = following_ != nullptr;
    if (!registered)
        following_ = std::make_shared<Following>();
    Following& f = *following_;
    Followers& followers = TheFollowers();
    {
        std::lock_guard guard(followers.lock);
        // Erases by iterator, which takes out one entry; erasing by value would also drop the link
        // for other windows that follow it. This must come before linkId is overwritten, as the
        // old link is the key.
        if (const auto it = followers.links.find(f.linkId); registered && it != followers.links.end())
            followers.links.erase(it);
        followers.links.insert(linkId);
        f.linkId = linkId;
    }
    f.run = run;
    f.quantities = std::move(quantities);
    f.options = std::move(options);
    f.startTime = startTime;
    f.dateFormat = std::move(dateFormat);
    f.rows = timeSeries_->rowCount();
    // The ranges go on from the points the window was built with.
    f.anyPoint = false;
    for (QAbstractSeries* s : chart_->series())
        if (auto* line = qobject_cast<QLineSeries*>(s))
            for (const QPointF& p : line->points()) {
                // The first point sets both ends, so the default 0 to 1 does not stretch the
                // range: points at 10 and 12 hours give 10 to 12, not 0 to 12.
                if (!f.anyPoint) {
                    f.xMin = f.xMax = p.x();
                    f.yMin = f.yMax = p.y();
                    f.anyPoint = true;
                }
                f.xMin = std::min(f.xMin, p.x());
                f.xMax = std::max(f.xMax, p.x());
                f.yMin = std::min(f.yMin, p.y());
                f.yMax = std::max(f.yMax, p.y());
            }
    if (registered)
        return;
    followers.windows.push_back(this);
    // The window's link is let go with the window; the windows list forgets it by itself.
    connect(this, &QObject::destroyed, [held = following_] {
        // The signal comes from QObject's destructor, when following_ is already destroyed; the
        // captured copy keeps the link readable. It is read now, not at connection, so a window
        // that changed streams lets go of its present link.
        Followers& all = TheFollowers();
        std::lock_guard guard(all.lock);
        const auto it = all.links.find(held->linkId);
        if (it != all.links.end())
            all.links.erase(it);
    });
}

std::int16_t StreamReportWindow::followedLink() const noexcept { return following_ ? following_->linkId : 0; }

bool StreamReportWindow::AppendStep(const StreamStepSnapshot& step)
{
    Following* f = following_.get();
    // Refuses a step of another run or link and one already shown. With 3 rows, step 3 is refused;
    // step 5 is taken and sets rows to 5, after which a late step 4 is refused too.
    if (f == nullptr || step.run != f->run || step.linkId != f->linkId || step.step <= f->rows)
        return false;
    const StreamStepRow row = FormatStreamStep(step, f->quantities, f->options);

    // The window repaints once for the whole step.
    chartView_->setUpdatesEnabled(false);
    // Steps count from 1 and rows from 0, so step 5 fills row 4. If step 4 did not come, its row
    // stays blank.
    const int r = step.step - 1;
    const QList<QAbstractSeries*> series = chart_->series();
    // The window follows the whole run: every row is kept, and a series is only reduced for drawing.
    {
        if (timeSeries_->rowCount() < step.step)
            timeSeries_->setRowCount(step.step);
        timeSeries_->setItem(r, 0, new QTableWidgetItem(StreamPointDateText(f->startTime, step.hours, f->dateFormat)));
        timeSeries_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.hourCell)));
    }
    // Position ties everything together: cell k belongs to series k, statistics column k and table
    // column k + 2, after the date and the hours. The quantities given to FollowStream must
    // therefore stand in the order the window was built with.
    for (std::size_t k = 0; k < row.cells.size(); ++k) {
        const StreamStepCell& cell = row.cells[k];
        const int column = static_cast<int>(k);
        if (column + 2 < timeSeries_->columnCount())
            timeSeries_->setItem(r, column + 2, new QTableWidgetItem(QString::fromStdString(cell.text)));
        if (column < series.size())
            if (auto* line = qobject_cast<QLineSeries*>(series[column])) {
                AppendFollowedPoint(*line, step.hours, cell.chartValue, MaxDrawnPointsPerSeries);
                if (!f->anyPoint) {
                    f->xMin = f->xMax = step.hours;
                    f->anyPoint = true;
                }
                f->xMin = std::min(f->xMin, step.hours);
                f->xMax = std::max(f->xMax, step.hours);
            }
        if (column < statistics_->columnCount())
            for (int s = 0; s < StatisticsRecordCount; ++s)
                statistics_->setItem(
                    s, column,
                    new QTableWidgetItem(QString::fromStdString(cell.statistics[static_cast<std::size_t>(s)])));
    }
    if (auto* x = qobject_cast<QValueAxis*>(chart_->axes(Qt::Horizontal).value(0))) {
        // A single point has no width, so one hour is added: a first step at 0 hours shows 0 to 1.
        // The vertical axes are not set here, as AppendFollowedPoint widens them point by point.
        x->setRange(f->xMin, f->xMax > f->xMin ? f->xMax : f->xMin + 1);
        RoundTicks(*x);
    }
    f->rows = step.step;
    chartView_->setUpdatesEnabled(true);
    return true;
}

// Takes no lock, so it is to be called on the window's thread. The plain pointers it returns are
// for use at once and not for keeping, since a window deletes itself when closed.
std::vector<StreamReportWindow*> FollowingStreamWindows()
{
    std::vector<StreamReportWindow*> open;
    std::vector<QPointer<StreamReportWindow>>& windows = TheFollowers().windows;
    windows.erase(std::remove_if(windows.begin(), windows.end(), [](const auto& w) { return w.isNull(); }),
                  windows.end());
    for (const QPointer<StreamReportWindow>& w : windows)
        open.push_back(w.data());
    return open;
}

// The steps of a link must come in rising order, because AppendStep refuses one that is not beyond
// the last shown.
void DeliverStreamSteps(const std::vector<StreamStepSnapshot>& steps)
{
    const std::vector<StreamReportWindow*> windows = FollowingStreamWindows();
    for (const StreamStepSnapshot& step : steps)
        for (StreamReportWindow* window : windows)
            if (window->followedLink() == step.linkId)
                window->AppendStep(step);
}

// Returns null when the link has no live stream, no run is open or the stream has no quantities to
// show. The simulation is captured by reference in the window's callbacks, so it must outlive the
// window. With newLayout the saved place is ignored and replaced by the one the area gives.
StreamReportWindow* OpenStreamGraph(QMdiArea& area, ShellContext& shell, SIMULATE& simulate,
                                    const std::string& worksName, std::int16_t linkId, bool newLayout)
{
    const CurrentRun& run = simulate.run();
    Flowstream* stream = StreamOfLink(simulate, linkId);
    if (stream == nullptr || !run.IsOpen())
        return nullptr;
    const StreamReportOptions options = OptionsOf(shell, *stream);
    StreamReportNames names;
    const StreamItems& items = simulate.streams().Items();
    names.determinands = items.DeterminandNames;
    names.totals = items.TotalsNames;
    names.adm = items.ADMNames;
    const std::vector<StreamGraphQuantity> quantities = InSimulationQuantities(*stream, names, options);
    if (quantities.empty())
        return nullptr;

    // No hours and no values: the window starts with zero rows, so FollowStream counts 0 and step
    // 1 is the first accepted. Columns and refs are filled in one loop to keep the same order.
    StreamReportContent content;
    content.statisticsLabels = StreamStatisticsLabels(options.usUnits);
    std::vector<StreamQuantityRef> refs;
    for (const StreamGraphQuantity& q : quantities) {
        StreamReportQuantity column;
        column.heading = q.gridLabel;
        column.seriesLabel = q.chartLabel;
        column.statistics.assign(StatisticsRecordCount, "");
        content.quantities.push_back(std::move(column));
        refs.push_back(q.ref);
    }
    const std::string& dateFormat = shell.state.dateFormat;
    const QString caption =
        QString::fromStdString(StreamChoiceText(simulate.flowsheet(), stream->link) + ":" + run.Name + ":" + worksName);
    auto* window = new StreamReportWindow(content, caption, stream->Report.GraphFormView,
                                          QString::fromStdString("Date and time (" + dateFormat + ")"), {});
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (StreamReportWindowWiring())
        StreamReportWindowWiring()(*window);
    window->FollowStream(run.ID, linkId, std::move(refs), options, run.StartTime, dateFormat);
    // The window's slot among the graph windows, kept by the stream while the window is open.
    QMdiSubWindow* frame = area.addSubWindow(window);
    int streamIndex = 0;
    for (int i = 1; i <= simulate.streams().Streams().count(); ++i)
        if (&simulate.streams().Streams()[i] == stream)
            streamIndex = i;
    const std::int16_t slot =
        SlotTaker() ? SlotTaker()(frame, static_cast<std::int16_t>(streamIndex)) : NextGraphSlot();
    OpenGraphs().push_back({window, run.ID, linkId, slot, streamIndex, stream->Report.GraphFormView});
    stream->Report.GraphWindow = slot;
    const RunId runId = run.ID;
    // Closing the graph ends the stream's in-simulation reporting; the stream keeps its place.
    window->installEventFilter(new CloseWatcher(window, [&simulate, linkId, window, runId, slot] {
        if (const QWidget* frame = window->parentWidget())
            SaveGraphPlace(simulate, runId, linkId, *frame);
        // The stream may have gone, or another run may be current, by the time the window closes;
        // then nothing is written.
        Flowstream* s = simulate.run().ID == runId ? StreamOfLink(simulate, linkId) : nullptr;
        if (s == nullptr)
            return;
        s->Report.InSimGraph = 0;
        // A later graph of the same stream may have put its own slot here: if slot 3 closes while
        // the stream records 4, the 4 stays.
        if (s->Report.GraphWindow == slot)
            s->Report.GraphWindow = 0;
    }));
    const StreamReportSettings& place = stream->Report;
    // A width or height of 0 means no place was saved, and the frame keeps the one the area gave.
    if (!newLayout && place.GraphFormWidth > 0 && place.GraphFormHeight > 0)
        frame->setGeometry(static_cast<int>(place.GraphFormX), static_cast<int>(place.GraphFormY),
                           static_cast<int>(place.GraphFormWidth), static_cast<int>(place.GraphFormHeight));
    // The saved state: 1 minimised, 2 maximised, else normal.
    if (!newLayout && place.GraphFormState == 1)
        frame->showMinimized();
    else if (!newLayout && place.GraphFormState == 2)
        frame->showMaximized();
    else {
        frame->show();
        ui::KeepInView(area, *frame);
    }
    // Laid out afresh, the place the area gave it is the stream's from now on;
    // and every later layout of the frame is kept too.
    if (newLayout)
        SaveGraphPlace(simulate, runId, linkId, *frame);
    // Installed after the frame is placed and shown, so that restoring the saved place is not
    // itself recorded as a move by the person. The frame owns the watcher, which therefore does
    // not outlive the frame it reads.
    frame->installEventFilter(new PlaceWatcher(
        frame, [&simulate, linkId, runId, frame] { SaveGraphPlace(simulate, runId, linkId, *frame); }));
    return window;
}

// Applies to graphs opened from now on; those already open keep their slots. An empty function
// brings back the count of NextGraphSlot.
void SetStreamGraphSlots(std::function<std::int16_t(QMdiSubWindow* frame, std::int16_t stream)> takeSlot)
{
    SlotTaker() = std::move(takeSlot);
}

std::int16_t StreamGraphSlot(const StreamReportWindow* window)
{
    for (const OpenGraph& g : OpenGraphs())
        if (g.window == window)
            return g.slot;
    return 0;
}

// Opens graphs for a run that is open and not finished, for each live stream marked for
// in-simulation reporting, at their saved places.
void OpenStreamGraphs(QMdiArea& area, ShellContext& shell, SIMULATE& simulate, const std::string& worksName)
{
    if (!simulate.run().IsOpen() || simulate.run().IsFinished())
        return;
    std::vector<std::int16_t> links;
    const Flowstreams& streams = simulate.streams().Streams();
    for (int i = 1; i <= streams.count(); ++i)
        if (streams[i].Live() && streams[i].Report.InSimGraph != 0)
            links.push_back(streams[i].ID());
    // A run made current again (its dialog's values taken) keeps the graphs it has.
    for (std::int16_t link : links)
        if (!GraphOpen(simulate.run().ID, link))
            OpenStreamGraph(area, shell, simulate, worksName, link, false);
}

std::shared_ptr<StreamRunStatistics> FollowRunInStreamWindows(SIMULATE& simulate, ShellContext& shell)
{
    auto keeper = std::make_shared<StreamRunStatistics>();
    // Called from the run's thread, hence the lock. It does not capture the keeper, which would
    // then hold itself and never be freed.
    keeper->followed = [](std::int16_t link) {
        Followers& followers = TheFollowers();
        std::lock_guard guard(followers.lock);
        return followers.links.count(link) > 0;
    };
    // The callback shares ownership of the keeper, so the statistics live on if the caller drops
    // the returned pointer. The simulation and the shell are held by reference and must outlive
    // it.
    simulate.resultsStepWritten = [keeper, &simulate, &shell](const CurrentRun& run) {
        std::vector<StreamStepSnapshot> steps =
            keeper->OnResultsStep(run, simulate.streams().Streams(), shell.state.compoundsInUse);
        // With no followed stream nothing is queued, so a run without graphs puts no work on the
        // window's thread.
        if (steps.empty())
            return;
        // Straight in on the window's thread, queued to it from the engine's.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [steps = std::move(steps)] { DeliverStreamSteps(steps); },
            Qt::AutoConnection);
    };
    return keeper;
}

}  // namespace velda::frontend
