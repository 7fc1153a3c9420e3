// Stream windows that follow a run of the sample works, offscreen: the
// effluent's in-simulation graph gains a row and a point at every results
// step, and at the end of the run its running statistics are those that the
// results file gives after the run; a graph closed during the run stops.

#include "results/streams/sewer_exchange.h"
#include "results/streams/ui/sewer_exchange_commands.h"
#include "results/streams/ui/stream_run_refresh.h"
#include "run/current_run.h"
#include "shell/menus/results_registry.h"
#include "run/run_lifecycle.h"
#include "run/unattended_session.h"
#include "shell/shell_context.h"
#include "works/works_lifecycle.h"

#include <QApplication>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

using namespace velda::frontend;

class StreamRunRefreshTest : public QObject {
    Q_OBJECT
private slots:
    void graphFollowsASampleRun();
    void closedGraphStops();
    void stepsFromTheEngineThread();
    void graphSlotPlaceAndLimits();
    void sampleEffluentThroughTheSewerFiles();
};

namespace {

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// The sample works with its first run open for a day, in a folder of its own.
struct SampleRun {
    QTemporaryDir dir;
    std::unique_ptr<UnattendedSession> session;

    bool Open()
    {
        const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        if (program.empty() || !dir.isValid())
            return false;
        const std::filesystem::path user(dir.path().toStdString());
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
        session = std::make_unique<UnattendedSession>(
            user / "sample.mdb", user, program,
            std::vector<std::filesystem::path>{FromEnvironment("VELDA_TEST_ENGINE_DIR")});
        if (!session->OpenWorksById(1) || !session->simulate().OpenRunById(1, false))
            return false;
        CurrentRun& run = session->simulate().run();
        run.EndTime = run.StartTime + 1;
        run.OutputTimestep = 1;  // hourly results steps
        run.RecomputeTimesteps();
        return !run.IsFinished();
    }

    Flowstream* Stream(std::int16_t id)
    {
        Flowstreams& streams = session->simulate().streams().Streams();
        for (int i = 1; i <= streams.count(); ++i)
            if (streams[i].ID() == id)
                return &streams[i];
        return nullptr;
    }
};

double Cell(QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item != nullptr ? item->text().toDouble() : -1e30;
}

}  // namespace

void StreamRunRefreshTest::graphFollowsASampleRun()
{
    SampleRun sample;
    QVERIFY(sample.Open());
    SIMULATE& sim = sample.session->simulate();
    const std::shared_ptr<StreamRunStatistics> keeper = FollowRunInStreamWindows(sim, sample.session->shell());

    Flowstream* effluent = sample.Stream(5);
    QVERIFY(effluent != nullptr);
    effluent->Report.InSimGraph = -1;
    effluent->Report.GraphFlowScaleFactor = "/10";
    effluent->Report.GraphFormView = 4;
    // Still under the name every new stream gets, it is titled by what it joins as well.
    effluent->link.name = "stream 5";
    QMdiArea area;
    area.resize(1000, 760);
    area.show();
    StreamReportWindow* graph =
        OpenStreamGraph(area, sample.session->shell(), sim, sample.session->build().works().Name, 5, true);
    QVERIFY(graph != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    QCOMPARE(graph->windowTitle(), QString::fromStdString("stream 5 (Final settler to open end):" + sim.run().Name +
                                                          ":" + sample.session->build().works().Name));
    const QList<QAbstractSeries*> series = graph->chart()->series();
    QVERIFY(series.size() >= 2);
    QCOMPARE(series[0]->name(), QString::fromUtf8("Flow (/10m³/h)"));
    QCOMPARE(graph->timeSeries()->horizontalHeaderItem(2)->text(), QString::fromUtf8("Flow (m³/h)"));
    QCOMPARE(graph->statisticsTable()->verticalHeaderItem(5)->text(), QStringLiteral("Peak load (g/s) "));
    QCOMPARE(graph->timeSeries()->rowCount(), 0);

    // One interval: the set-up's step at 0 h; every deviation of a first step is 0.
    QCOMPARE(sim.Interval(), 0);
    QCOMPARE(graph->timeSeries()->rowCount(), 1);
    QCOMPARE(graph->timeSeries()->item(0, 1)->text(), QStringLiteral("0.00"));
    for (int k = 0; k < series.size(); ++k)
        QCOMPARE(Cell(graph->statisticsTable(), 3, k), 0.0);

    // The rest of the day: 25 steps from 0 to 24 h.
    QCOMPARE(sim.Go(), 0);
    QVERIFY(sim.run().IsFinished());
    auto* flow = qobject_cast<QLineSeries*>(series[0]);
    QVERIFY(flow);
    QCOMPARE(flow->count(), 25);
    QCOMPARE(flow->at(24).x(), 24.0);
    QCOMPARE(graph->timeSeries()->rowCount(), 25);
    const double tableFlow = Cell(graph->timeSeries(), 24, 2);
    QVERIFY(tableFlow > 0);
    QVERIFY(std::abs(flow->at(24).y() - tableFlow / 10) <= 0.01);

    // The running statistics against the statistics of the results file after the run.
    const std::filesystem::path file =
        std::filesystem::path(sample.session->shell().settings().userFolder) /
        StreamResultsFileName(sample.session->shell().state.currentWorksId, sim.run().ID, 5);
    std::vector<ProfileRecord> profile;
    QCOMPARE(ReadStreamResultsProfile(file, sample.session->shell().state.compoundsInUse, profile), 0);
    QCOMPARE(profile.size(), std::size_t{25});
    ProfileStatistics after;
    QVERIFY(ComputeProfileStatistics(profile, {}, after));
    StreamReportNames names;
    names.totals = sim.streams().Items().TotalsNames;
    names.determinands = sim.streams().Items().DeterminandNames;
    StreamReportOptions options;
    options.scaleText = "/10";
    const std::vector<StreamGraphQuantity> quantities = InSimulationQuantities(*effluent, names, options);
    QCOMPARE(static_cast<int>(quantities.size()), series.size());
    int concentrations = 0;
    for (std::size_t k = 0; k < quantities.size(); ++k) {
        const StreamQuantityRef q = quantities[k].ref;
        for (int r = Mean; r <= PeakLoad; ++r) {
            double expected = 0;
            switch (q.kind) {
            case StreamQuantityKind::Flow: expected = after.values[r].Flow; break;
            case StreamQuantityKind::Temperature: expected = after.values[r].Temperature; break;
            case StreamQuantityKind::pH: expected = after.values[r].pH; break;
            case StreamQuantityKind::Total: expected = after.totals[r].Total[q.index]; break;
            case StreamQuantityKind::Component: expected = after.values[r].Component[q.index]; break;
            default: QFAIL("the sample's effluent reports no compound or ADM value");
            }
            const bool load = r == TotalMass || r == PeakLoad;
            if (load && (q.kind == StreamQuantityKind::Flow || q.kind == StreamQuantityKind::Temperature ||
                         q.kind == StreamQuantityKind::pH)) {
                QCOMPARE(graph->statisticsTable()->item(r - 1, static_cast<int>(k))->text(), QString());
                continue;
            }
            const double shown = Cell(graph->statisticsTable(), r - 1, static_cast<int>(k));
            // Within the two or three decimals shown and the digits of the results file.
            QVERIFY2(std::abs(shown - expected) <= 0.0051 + 1e-5 * std::abs(expected),
                     qPrintable(QString("%1, row %2: %3 shown, %4 after the run")
                                    .arg(QString::fromStdString(quantities[k].gridLabel))
                                    .arg(r)
                                    .arg(shown)
                                    .arg(expected)));
            if (r == TotalMass)
                ++concentrations;
        }
    }
    QVERIFY(concentrations > 0);
    QVERIFY(after.values[TotalMass].Flow == 0);
}

void StreamRunRefreshTest::closedGraphStops()
{
    SampleRun sample;
    QVERIFY(sample.Open());
    SIMULATE& sim = sample.session->simulate();
    const std::shared_ptr<StreamRunStatistics> keeper = FollowRunInStreamWindows(sim, sample.session->shell());
    Flowstream* effluent = sample.Stream(5);
    QVERIFY(effluent != nullptr);
    effluent->Report.InSimGraph = -1;
    QMdiArea area;
    area.show();
    // Opened with the run, as an unfinished run is opened.
    OpenStreamGraphs(area, sample.session->shell(), sim, sample.session->build().works().Name);
    OpenStreamGraphs(area, sample.session->shell(), sim, sample.session->build().works().Name);  // made current again
    QCOMPARE(FollowingStreamWindows().size(), std::size_t{1});
    StreamReportWindow* graph = FollowingStreamWindows().front();
    QPointer<StreamReportWindow> guard(graph);
    QCOMPARE(sim.Interval(), 0);
    QCOMPARE(sim.Interval(), 0);
    QCOMPARE(graph->timeSeries()->rowCount(), sim.run().ResultsLinesWritten);
    area.subWindowList().front()->setGeometry(20, 30, 400, 300);
    QVERIFY(area.subWindowList().front()->close());
    QCOMPARE(effluent->Report.InSimGraph, std::int16_t{0});
    // Its place is the stream's, for the next time it opens.
    QCOMPARE(effluent->Report.GraphFormX, 20.0f);
    QCOMPARE(effluent->Report.GraphFormWidth, 400.0f);
    QCOMPARE(effluent->Report.GraphFormState, std::int16_t{0});
    QTRY_VERIFY(guard.isNull());
    QVERIFY(FollowingStreamWindows().empty());

    // Opened again at its saved place, minimised as it was saved.
    effluent->Report.GraphFormState = 1;
    StreamReportWindow* again =
        OpenStreamGraph(area, sample.session->shell(), sim, sample.session->build().works().Name, 5, false);
    QVERIFY(again != nullptr);
    QVERIFY(again->parentWidget()->isMinimized());
    again->parentWidget()->showNormal();
    QCOMPARE(again->parentWidget()->geometry().topLeft(), QPoint(20, 30));
    QPointer<StreamReportWindow> guardAgain(again);
    again->parentWidget()->close();
    QTRY_VERIFY(guardAgain.isNull());
    QCOMPARE(sim.Go(), 0);  // nothing left to refresh
    QVERIFY(sim.run().IsFinished());
    // The statistics were kept all the same, from the first step.
    QVERIFY(keeper->Of(5) != nullptr);
}

void StreamRunRefreshTest::stepsFromTheEngineThread()
{
    // On the desktop the run goes on on the engine's thread: its steps reach the window on the window's.
    SampleRun sample;
    QVERIFY(sample.Open());
    SIMULATE& sim = sample.session->simulate();
    FollowRunInStreamWindows(sim, sample.session->shell());
    sample.Stream(5)->Report.InSimGraph = -1;
    QMdiArea area;
    area.show();
    StreamReportWindow* graph =
        OpenStreamGraph(area, sample.session->shell(), sim, sample.session->build().works().Name, 5, true);
    QVERIFY(graph != nullptr);
    CurrentRun step = sim.run();
    step.ResultsLinesWritten = 1;
    // A QThread, as the desktop's engine thread is: a plain thread that reaches Qt leaves
    // Qt's adopted-thread record behind, which the leak checker reports now and then.
    std::unique_ptr<QThread> engine(QThread::create([&sim, step] { sim.resultsStepWritten(step); }));
    engine->start();
    QVERIFY(engine->wait(30000));
    QCOMPARE(graph->timeSeries()->rowCount(), 0);  // queued to the window's thread
    QTRY_COMPARE(graph->timeSeries()->rowCount(), 1);
    QCOMPARE(graph->timeSeries()->item(0, 1)->text(), QStringLiteral("0.00"));
}

void StreamRunRefreshTest::graphSlotPlaceAndLimits()
{
    SampleRun sample;
    QVERIFY(sample.Open());
    SIMULATE& sim = sample.session->simulate();
    const std::string works = sample.session->build().works().Name;
    Flowstream* effluent = sample.Stream(5);
    Flowstream* other = sample.Stream(1);
    QVERIFY(effluent != nullptr && other != nullptr);
    // Four quantities: flow, temperature, pH and total SS.
    effluent->Report = StreamReportSettings{};
    effluent->Report.InSimGraph = -1;
    effluent->Report.Flow = effluent->Report.Temperature = effluent->Report.pH = -1;
    effluent->Report.Totals[1] = -1;
    other->Report.InSimGraph = -1;
    other->Report.Flow = -1;
    // The graphs take slots of the program's one registry, after the window
    // that holds its slot 1, and give them back when they close.
    struct NoHost : GraphWindowHost {
        void CreateGraphWindow(std::int16_t) override {}
        void PrepareGraphWindow(std::int16_t, const std::string&, const std::string&, const std::string&,
                                const std::string&) override
        {
        }
        void BringToFront(std::int16_t) override {}
        void UnloadGraphWindow(std::int16_t) override {}
        void ArrangeWindow(std::int16_t) override {}
    } host;
    ResultsRegistry registry(host);
    QCOMPARE(registry.AdoptGraphWindow(), std::int16_t{1});
    SetStreamGraphSlots([&registry](QMdiSubWindow* frame, std::int16_t stream) {
        const std::int16_t slot = registry.AdoptGraphWindow();
        registry.AttachStream(slot, stream);
        QObject::connect(frame, &QObject::destroyed, [&registry, slot] { registry.GraphWindowClosed(slot); });
        return slot;
    });
    struct ForgetSlots {
        ~ForgetSlots() { SetStreamGraphSlots({}); }
    } forget;
    QMdiArea area;
    area.resize(1000, 760);
    area.show();

    // Each graph has a slot of its own, which its stream keeps; laid out
    // afresh, the place the area gave it is the stream's at once.
    StreamReportWindow* graph = OpenStreamGraph(area, sample.session->shell(), sim, works, 5, true);
    StreamReportWindow* second = OpenStreamGraph(area, sample.session->shell(), sim, works, 1, true);
    QVERIFY(graph != nullptr && second != nullptr);
    QVERIFY(StreamGraphSlot(graph) > 0);
    QCOMPARE(effluent->Report.GraphWindow, StreamGraphSlot(graph));
    QCOMPARE(other->Report.GraphWindow, StreamGraphSlot(second));
    QVERIFY(StreamGraphSlot(second) > StreamGraphSlot(graph));
    QCOMPARE(StreamGraphSlot(graph), std::int16_t{2});
    QCOMPARE(StreamGraphSlot(second), std::int16_t{3});
    QCOMPARE(registry.openCount(), 3);
    // Each slot records its stream's position in the stream list.
    for (const auto& [window, link] : {std::pair{graph, 5}, std::pair{second, 1}}) {
        const Flowstreams& streams = sim.streams().Streams();
        std::int16_t position = 0;
        for (int i = 1; i <= streams.count(); ++i)
            if (streams[i].ID() == link)
                position = static_cast<std::int16_t>(i);
        QVERIFY(position > 0);
        QCOMPARE(registry.slot(StreamGraphSlot(window))->stream, position);
    }
    QWidget* frame = graph->parentWidget();
    const auto placeOf = [](const Flowstream& s) {
        return QRect(static_cast<int>(s.Report.GraphFormX), static_cast<int>(s.Report.GraphFormY),
                     static_cast<int>(s.Report.GraphFormWidth), static_cast<int>(s.Report.GraphFormHeight));
    };
    QCOMPARE(placeOf(*effluent), frame->geometry());

    // Every layout of the shell's is kept, not only the place at closing.
    area.tileSubWindows();
    QCOMPARE(placeOf(*effluent), frame->geometry());
    QCOMPARE(placeOf(*other), second->parentWidget()->geometry());
    frame->setGeometry(15, 25, 420, 310);
    QCOMPARE(placeOf(*effluent), QRect(15, 25, 420, 310));
    frame->showMaximized();
    QCOMPARE(effluent->Report.GraphFormState, std::int16_t{2});
    QCOMPARE(placeOf(*effluent), QRect(15, 25, 420, 310));  // a maximised frame keeps the place saved
    frame->showNormal();
    QCOMPARE(effluent->Report.GraphFormState, std::int16_t{0});

    // The whole run: every row kept, and each series only reduced for drawing
    // once it is longer than the drawing limit, its last point still drawn.
    StreamStepSnapshot step;
    step.run = sim.run().ID;
    step.linkId = 5;
    step.values.Flow = 100;
    const int steps = MaxDrawnPointsPerSeries + 100;
    for (int n = 1; n <= steps; ++n) {
        step.step = n;
        step.hours = n - 1;
        QVERIFY(graph->AppendStep(step));
    }
    QCOMPARE(graph->timeSeries()->rowCount(), steps);
    QCOMPARE(graph->timeSeries()->item(1999, 1)->text(), QStringLiteral("1999.00"));
    const QList<QAbstractSeries*> series = graph->chart()->series();
    QCOMPARE(series.size(), 4);
    for (QAbstractSeries* s : series) {
        const auto* line = qobject_cast<QLineSeries*>(s);
        QVERIFY(line->count() <= MaxDrawnPointsPerSeries);
        QCOMPARE(line->points().constLast().x(), static_cast<double>(steps - 1));
    }
    QVERIFY(!graph->AppendStep(step));  // a step shown already

    // Closing lets the slot go.
    QPointer<StreamReportWindow> guard(graph);
    QVERIFY(frame->close());
    QCOMPARE(effluent->Report.GraphWindow, std::int16_t{0});
    QCOMPARE(effluent->Report.InSimGraph, std::int16_t{0});
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(other->Report.GraphWindow, StreamGraphSlot(second));
    QTRY_VERIFY(!registry.isOpen(2));
    QCOMPARE(registry.openCount(), 2);
}

void StreamRunRefreshTest::sampleEffluentThroughTheSewerFiles()
{
    // A day of the sample works: the effluent's results written as a MURVELO set and read back.
    SampleRun sample;
    QVERIFY(sample.Open());
    SIMULATE& sim = sample.session->simulate();
    QCOMPARE(sim.Go(), 0);
    ShellContext& shell = sample.session->shell();
    // With US units shown the run's file still holds SI units, and the export reads it so.
    shell.settings().americanUnits = true;
    const std::optional<SewerExportSource> exported = RunLinkExportSource(shell, sim, 5);
    QVERIFY(exported.has_value());
    const SewerExportSource& source = *exported;
    QCOMPARE(source.resultsFile, std::filesystem::path(shell.settings().userFolder) /
                                     StreamResultsFileName(shell.state.currentWorksId, sim.run().ID, 5));
    QVERIFY(!RunLinkExportSource(shell, sim, 999).has_value());  // no such link
    const std::filesystem::path folder(sample.dir.path().toStdString());
    SewerExportSettings settings;
    settings.bodFraction = 0;  // all the particulate BOD in its own file
    settings.startDate = "01/01/2026 00:00";
    QCOMPARE(ExportSewerModelFiles(source, folder / "effluent.hyq", MurveloSet, settings), 0);
    std::vector<std::string> warnings;
    SewerImportServices services;
    services.choose = [](const std::vector<std::string>& pipes, int) {
        SewerImportChoices c;
        c.pipe = pipes.front();
        c.sedimentFiles = 1;
        return std::optional<SewerImportChoices>(c);
    };
    services.warn = [&](const std::string& text, const std::string&) { warnings.push_back(text); };
    const SewerImportOutcome in = ImportSewerModelFile(folder / "effluent.hyq", MurveloSet, folder / "e.inf", services);
    QCOMPARE(in.failure, 0);
    QCOMPARE(in.records, 25);
    QVERIFY(warnings.empty());

    std::vector<ProfileRecord> profile;
    QCOMPARE(ReadStreamResultsProfile(source.resultsFile, shell.state.compoundsInUse, profile), 0);
    std::ifstream back(folder / "e.inf", std::ios::binary);
    std::string line;
    for (const ProfileRecord& r : profile) {
        QVERIFY(std::getline(back, line));
        std::vector<double> v;
        std::stringstream fields(line);
        for (std::string f; std::getline(fields, f, ',');)
            v.push_back(std::stod(f));
        QCOMPARE(v.size(), std::size_t{48});
        QCOMPARE(v[0], r.time);
        // Three decimals of m3/s and of mg/l.
        QVERIFY(std::abs(v[1] - r.values.Flow) <= 0.0005 * 3600 + 1e-3);
        QVERIFY(std::abs(v[3 + 2] - r.values.Component[2]) <= 0.0006);
        QVERIFY(std::abs(v[3 + 4] - r.values.Component[4]) <= 0.0006);
        QVERIFY(std::abs(v[3 + 6] + v[3 + 7] - r.values.Component[6] - r.values.Component[7]) <= 0.001);
        QVERIFY(std::abs(v[3 + 8] - r.values.Component[8]) <= 0.0006);
    }
}

QTEST_MAIN(StreamRunRefreshTest)
#include "stream_run_refresh_test.moc"
