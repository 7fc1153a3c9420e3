// The report window of a liquid stream from a stream results file, offscreen:
// the series the selection asks for, the scaled flow's label, the tables, and
// a picture of the window with something drawn in it.

#include "results/streams/ui/stream_report_window.h"
#include "run/current_run.h"
#include "run/run_lifecycle.h"
#include "run/unattended_session.h"
#include "shell/shell_context.h"
#include "works/works_lifecycle.h"

#include <QApplication>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QMdiArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <fstream>

using namespace velda::frontend;

class StreamReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void liquidReportFromAResultsFile();
    void scaleTexts();
    void effluentOfASampleRun();
};

namespace {

// Counts the pixels of a picture saved as PNG that differ from its corner.
int InkedPixels(const QImage& picture, const QString& png)
{
    if (!picture.save(png)) return -1;
    QImage saved(png);
    if (saved.isNull()) return -1;
    int inked = 0;
    const QRgb background = saved.pixel(0, 0);
    for (int y = 0; y < saved.height(); y += 2)
        for (int x = 0; x < saved.width(); x += 2)
            if (saved.pixel(x, y) != background) ++inked;
    return inked;
}

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

void StreamReportWindowTest::effluentOfASampleRun()
{
    // A day of the sample works, finished, then the effluent's Results command.
    const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
    QVERIFY(!program.empty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path user(dir.path().toStdString());
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
    std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
    UnattendedSession session(user / "sample.mdb", user, program, {FromEnvironment("VELDA_TEST_ENGINE_DIR")});
    QVERIFY(session.OpenWorksById(1));
    SIMULATE& sim = session.simulate();
    QVERIFY(sim.OpenRunById(1, false));
    sim.run().EndTime = sim.run().StartTime + 1;
    sim.run().RecomputeTimesteps();
    QCOMPARE(sim.Go(), 0);
    QVERIFY(sim.run().IsFinished());

    // The effluent (link 5) plotted at a tenth of its flow.
    Flowstreams& streams = sim.streams().Streams();
    Flowstream* effluent = nullptr;
    for (int i = 1; i <= streams.count(); ++i)
        if (streams[i].ID() == 5) effluent = &streams[i];
    QVERIFY(effluent != nullptr);
    effluent->Report.GraphFlowScaleFactor = "/10";
    effluent->Report.GraphFormView = 4;
    const StreamReportSettings& flags = effluent->Report;
    int expected = (flags.Flow != 0) + (flags.Temperature != 0) + (flags.pH != 0);
    for (int t = 1; t <= TotalsCount; ++t) expected += flags.Totals[t] != 0;
    for (int k = 1; k <= DeterminandCount; ++k) expected += flags.Component[k] != 0;
    for (int j = 1; j <= AdmCount; ++j) expected += flags.ADM[j] != 0;
    QVERIFY(flags.Flow != 0);

    QMdiArea area;
    area.resize(1000, 760);
    area.show();
    StreamReportWindow* window = OpenStreamReport(area, session.shell(), sim, session.build().works().Name, 5);
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QList<QAbstractSeries*> series = window->chart()->series();
    QCOMPARE(series.size(), expected);
    QCOMPARE(series[0]->name(), QString::fromUtf8("Flow (/10m³/h)"));
    auto* flow = qobject_cast<QLineSeries*>(series[0]);
    QVERIFY(flow);
    QCOMPARE(flow->count(), 25);  // 0 to 24 h
    QCOMPARE(flow->at(24).x(), 24.0);
    const double tableFlow = window->timeSeries()->item(24, 2)->text().toDouble();
    QVERIFY(tableFlow > 0);
    QVERIFY(std::abs(flow->at(24).y() - tableFlow / 10) <= 0.01);
    QCOMPARE(window->timeSeries()->horizontalHeaderItem(2)->text(), QString::fromUtf8("Flow (m³/h)"));
    QVERIFY(window->windowTitle().endsWith(QString::fromStdString(":" + session.build().works().Name)));
    // The concentrations carry a mass and a peak load.
    QVERIFY(!window->statisticsTable()->item(4, 1)->text().isEmpty());

    const int inked = InkedPixels(window->grab().toImage(), dir.filePath("effluent_report.png"));
    QVERIFY2(inked > 500, qPrintable(QString("only %1 pixels drawn").arg(inked)));
}

void StreamReportWindowTest::scaleTexts()
{
    QCOMPARE(FlowScaleFactor("/1000"), 0.001);
    QCOMPARE(FlowScaleFactor("/10"), 0.1);
    QCOMPARE(FlowScaleFactor("X100"), 100.0);
    QCOMPARE(FlowScaleFactor("x1"), 1.0);
    QCOMPARE(FlowScaleFactor("half"), 1.0);
}

void StreamReportWindowTest::liquidReportFromAResultsFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / StreamResultsFileName(1, 1, 5);
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i <= 24; ++i) {
            StreamValues v;
            v.Flow = 1200 + 100 * (i % 5);
            v.Temperature = 15;
            v.pH = 7;
            v.Component[8] = 2.0f + 0.1f * static_cast<float>(i);  // ammonia
            v.Component[9] = 8;                                      // nitrate
            out << StreamResultsLine(i, v, 0, {});
        }
    }
    std::vector<ProfileRecord> profile;
    QCOMPARE(ReadStreamResultsProfile(file, false, profile), 0);
    QCOMPARE(profile.size(), std::size_t{25});
    ProfileStatistics statistics;
    QVERIFY(ComputeProfileStatistics(profile, {}, statistics));

    // Flow, total ammonia (position 7) and nitrate (position 12 + 8).
    std::vector<std::int16_t> selection(81, 0);
    selection[0] = -1;
    selection[6] = -1;
    selection[19] = -1;
    StreamReportNames names;
    names.totals = {"Total SS", "Total BOD", "Total COD", "Total ammonia", "Total nitrate", "Total phosphate",
                    "Total P", "Total N"};
    StreamReportOptions options;
    options.scaleText = "/10";
    const StreamReportContent content = LiquidStreamReport(profile, statistics, selection, names, options);
    QStringList dates;
    for (std::size_t i = 0; i < profile.size(); ++i) dates << QString::number(i);
    StreamReportWindow window(content, "Effluent:Run:Works", 4, "Date and time (dd/mm/yyyy hh:nn)", dates);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QList<QAbstractSeries*> series = window.chart()->series();
    QCOMPARE(series.size(), 3);
    QCOMPARE(series[0]->name(), QString::fromUtf8("Flow (/10m³/h)"));
    QCOMPARE(series[1]->name(), QStringLiteral("Total ammonia (mg/l)"));
    auto* flow = qobject_cast<QLineSeries*>(series[0]);
    QVERIFY(flow);
    QCOMPARE(flow->count(), 25);
    QCOMPARE(flow->at(0).y(), 120.0);  // 1200 m3/h plotted at a tenth
    QCOMPARE(window.timeSeries()->item(0, 2)->text(), QStringLiteral("1200.00"));
    QCOMPARE(window.timeSeries()->horizontalHeaderItem(2)->text(), QString::fromUtf8("Flow (m³/h)"));
    QCOMPARE(window.statisticsTable()->verticalHeaderItem(4)->text(), QStringLiteral("Total mass (kg) "));
    QCOMPARE(window.statisticsTable()->item(1, 0)->text(), QStringLiteral("1200.00"));  // minimum flow, unscaled
    QCOMPARE(window.statisticsTable()->item(4, 0)->text(), QString());                 // no mass of a flow
    QVERIFY(window.timeSeries()->isHidden());  // view 4: chart and statistics

    const int inked = InkedPixels(window.grab().toImage(), dir.filePath("stream_report.png"));
    QVERIFY2(inked > 500, qPrintable(QString("only %1 pixels drawn").arg(inked)));
}

QTEST_MAIN(StreamReportWindowTest)
#include "stream_report_window_test.moc"
