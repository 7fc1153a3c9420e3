// The report window of a liquid stream from a stream results file, offscreen:
// the series the selection asks for, the scaled flow's label, the tables, and
// a picture of the window with something drawn in it.

#include "results/streams/ui/stream_report_window.h"
#include "shell/ui/print_jobs.h"
#include "results/streams/stream_statistics.h"
#include "shell/unit_conversions.h"
#include "shell/works_database.h"
#include "dialogs/scripted_user_interface.h"
#include "run/current_run.h"
#include "run/run_lifecycle.h"
#include "run/unattended_session.h"
#include "shell/shell_context.h"
#include "works/works_lifecycle.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QMdiArea>
#include <QTableWidget>
#include <QValueAxis>
#include <QTemporaryDir>
#include <QSet>
#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <map>
#include <fstream>
#include <sstream>
#include <vector>

using namespace velda::frontend;

class StreamReportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void liquidReportFromAResultsFile();
    void noTemperatureWithoutFlowAndRoundTicks();
    void scaleTexts();
    void effluentOfASampleRun();
    void effluentInUsUnits();
    void rainfallGasCancelAndLimits();
    void everyColumnIsPrintedWhole();
};

namespace {

// Counts the pixels of a picture saved as PNG that differ from its corner.
int InkedPixels(const QImage& picture, const QString& png)
{
    if (!picture.save(png))
        return -1;
    QImage saved(png);
    if (saved.isNull())
        return -1;
    int inked = 0;
    const QRgb background = saved.pixel(0, 0);
    for (int y = 0; y < saved.height(); y += 2)
        for (int x = 0; x < saved.width(); x += 2)
            if (saved.pixel(x, y) != background)
                ++inked;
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
    // A person who answers OK: the report asks for its view and scale first.
    ScriptedUserInterface person;
    UnattendedSession session(user / "sample.mdb", user, program, {FromEnvironment("VELDA_TEST_ENGINE_DIR")}, nullptr,
                              &person);
    QVERIFY(session.OpenWorksById(1));
    // The dialog rows are read as the desktop reads them, so that the view is asked.
    session.shell().dialogDatabase->OpenCursors();
    SIMULATE& sim = session.simulate();
    QVERIFY(sim.OpenRunById(1, false));
    sim.run().EndTime = sim.run().StartTime + 1;
    sim.run().OutputTimestep = 1;  // hourly results steps
    sim.run().RecomputeTimesteps();
    QCOMPARE(sim.Go(), 0);
    QVERIFY(sim.run().IsFinished());

    // The effluent (link 5) plotted at a tenth of its flow.
    Flowstreams& streams = sim.streams().Streams();
    Flowstream* effluent = nullptr;
    for (int i = 1; i <= streams.count(); ++i)
        if (streams[i].ID() == 5)
            effluent = &streams[i];
    QVERIFY(effluent != nullptr);
    effluent->Report.GraphFlowScaleFactor = "x1000";  // the stream's own scale does not decide either
    effluent->Report.GraphFormView = 1;
    // The stream's own flags do not decide: the Results command presets its boxes.
    effluent->Report.Temperature = -1;
    effluent->Report.Totals[2] = 0;
    person.statusTexts.clear();

    QMdiArea area;
    area.resize(1000, 760);
    area.show();
    // The quantities as preset; then the view, offered at graph and statistics and
    // x1, with the flow scaled to a tenth.
    person.dialogScripts.push_back([](GeneratedDialog& d) { d.press(DialogButton::Ok); });
    person.dialogScripts.push_back([](GeneratedDialog& d) {
        QCOMPARE(d.control(1).text, std::string("Graph and statistics"));
        QCOMPARE(d.control(2).text, std::string("x1"));
        d.chooseEntry(2, 2);  // "/10"
        d.press(DialogButton::Ok);
    });
    StreamReportWindow* window = OpenStreamReport(area, session.shell(), sim, session.build().works().Name, 5);
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Asked which quantities, then the view.
    QCOMPARE(person.dialogCaptions.size(), std::size_t{2});
    QVERIFY(
        QString::fromStdString(person.dialogCaptions[0]).startsWith(QStringLiteral("Select determinands to report")));
    QVERIFY(QString::fromStdString(person.dialogCaptions[1]).startsWith(QStringLiteral("Select report view")));
    QCOMPARE(window->view(), 4);
    QCOMPARE(effluent->Report.GraphFlowScaleFactor, std::string("x1000"));
    const QList<QAbstractSeries*> series = window->chart()->series();
    // Flow, total SS, total BOD, total ammonia and total nitrate.
    QCOMPARE(series.size(), 5);
    QCOMPARE(series[0]->name(), QString::fromUtf8("Flow (/10m³/h)"));
    const StreamItems& items = sim.streams().Items();
    for (int k = 1; k <= 4; ++k) {
        const int total = k == 1 ? 1 : k == 2 ? 2 : k + 1;
        QCOMPARE(series[k]->name(),
                 QString::fromStdString(items.TotalsNames[static_cast<std::size_t>(total - 1)] + " (mg/l)"));
    }
    // Each quantity is announced as it is added, after the empty report, before "Ready".
    std::vector<std::string> told;
    for (const std::string& text : person.statusTexts)
        if (text.rfind("Adding ", 0) == 0 || text.rfind("Creating", 0) == 0 || text.rfind("Ready", 0) == 0)
            told.push_back(text);
    const std::vector<std::string> expectedTexts{"Creating empty report... ",
                                                 "Adding flow data to report... ",
                                                 "Adding " + items.TotalsNames[0] + " data to report... ",
                                                 "Adding " + items.TotalsNames[1] + " data to report... ",
                                                 "Adding " + items.TotalsNames[3] + " data to report... ",
                                                 "Adding " + items.TotalsNames[4] + " data to report... ",
                                                 "Ready "};
    QCOMPARE(told, expectedTexts);
    auto* flow = qobject_cast<QLineSeries*>(series[0]);
    QVERIFY(flow);
    QCOMPARE(flow->count(), 25);  // 0 to 24 h
    QCOMPARE(flow->at(24).x(), 24.0);
    const double tableFlow = window->timeSeries()->item(24, 2)->text().toDouble();
    QVERIFY(tableFlow > 0);
    QVERIFY(std::abs(flow->at(24).y() - tableFlow / 10) <= 0.01);
    QCOMPARE(window->timeSeries()->horizontalHeaderItem(2)->text(), QString::fromUtf8("Flow (m³/h)"));
    QVERIFY(window->windowTitle().endsWith(QString::fromStdString(":" + session.build().works().Name)));
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("Effluent:")));
    // The concentrations carry a mass and a peak load.
    QVERIFY(!window->statisticsTable()->item(4, 1)->text().isEmpty());

    const int inked = InkedPixels(window->grab().toImage(), dir.filePath("effluent_report.png"));
    QVERIFY2(inked > 500, qPrintable(QString("only %1 pixels drawn").arg(inked)));

    // The effluent's results file: after the stored start values, its particulate inert
    // organic nitrogen is the benchmark's 0.06 of its particulate inert COD at every step,
    // so that its total nitrogen is the benchmark's (ammonia, nitrate, soluble and
    // particulate organic nitrogen and 0.06 X_I), about 15 mg/l.
    std::filesystem::path results;
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(user)) {
        names += entry.path().filename().string() + " ";
        if (entry.path().filename().string().find("005.fl5") != std::string::npos)
            results = entry.path();
    }
    QVERIFY2(!results.empty(), qPrintable(QString::fromStdString(names)));
    std::ifstream file(results);
    QVERIFY(file.good());
    std::string line;
    int steps = 0;
    double sumTN = 0;
    while (std::getline(file, line)) {
        std::vector<double> f{0.0};  // f[k]: field k, from 1
        std::stringstream fields(line);
        for (std::string v; std::getline(fields, v, ',');)
            f.push_back(std::stod(v));
        QVERIFY(f.size() >= 49);
        if (f[1] <= 0)
            continue;  // the start values
        const auto determinand = [&f](int c) { return f[static_cast<std::size_t>(4 + c)]; };
        QVERIFY2(std::abs(determinand(40) - 0.06 * determinand(5)) <= 1e-5 * (1 + determinand(5)),
                 qPrintable(QString("at %1 h: %2 beside X_I %3").arg(f[1]).arg(determinand(40)).arg(determinand(5))));
        StreamValues v{};
        for (int c = 1; c <= DeterminandCount; ++c)
            v.Component[c] = static_cast<float>(determinand(c));
        const double benchmarkTN =
            determinand(8) + determinand(9) + determinand(10) + determinand(11) + 0.06 * determinand(5);
        QVERIFY(std::abs(StreamTotal(v, 8) - benchmarkTN) <= 1e-4 * benchmarkTN);
        sumTN += StreamTotal(v, 8);
        ++steps;
    }
    QCOMPARE(steps, 24);
    QVERIFY2(sumTN / steps > 12 && sumTN / steps < 20, qPrintable(QString("mean TN %1").arg(sumTN / steps)));
}

void StreamReportWindowTest::effluentInUsUnits()
{
    // A day of the sample works run, then US units switched on and the effluent
    // reported: the run's results file holds SI values, and every figure the
    // report shows under a US label is that SI figure converted, the masses the
    // kilograms in pounds.
    const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
    QVERIFY(!program.empty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path user(dir.path().toStdString());
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
    std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
    ScriptedUserInterface person;
    UnattendedSession session(user / "sample.mdb", user, program, {FromEnvironment("VELDA_TEST_ENGINE_DIR")}, nullptr,
                              &person);
    session.shell().dialogDatabase->OpenCursors();
    QVERIFY(session.OpenWorksById(1));
    SIMULATE& sim = session.simulate();
    QVERIFY(sim.OpenRunById(1, false));
    sim.run().EndTime = sim.run().StartTime + 1;
    sim.run().OutputTimestep = 1;
    sim.run().RecomputeTimesteps();
    QCOMPARE(sim.Go(), 0);
    // US units on, with their dialogs, as the Options menu switches them.
    session.shell().settings().americanUnits = true;
    session.shell().dialogDatabase = DialogDatabase::Open(program / "DIALOGUS.MDB");
    session.shell().dialogDatabase->OpenCursors();

    // The SI figures, from the effluent's results file.
    std::vector<ProfileRecord> profile;
    QCOMPARE(
        ReadStreamResultsProfile(user / StreamResultsFileName(session.shell().state.currentWorksId, sim.run().ID, 5),
                                 session.shell().state.compoundsInUse, profile),
        MessageNumber{0});
    QCOMPARE(profile.size(), std::size_t{25});
    ProfileStatistics si;
    QVERIFY(ComputeProfileStatistics(profile, {session.shell().state.compoundsInUse, false}, si));
    const bool usOn = true;
    const Conversions convert(usOn);
    // Some 750 m3/h, under 5 MGD: a figure left in SI cannot pass for the converted one.
    QVERIFY(profile[24].values.Flow > 100);

    QMdiArea area;
    area.resize(1000, 760);
    area.show();
    std::string flowBox;
    person.dialogScripts.push_back([&flowBox](GeneratedDialog& d) {
        flowBox = d.control(1).caption;
        d.press(DialogButton::Ok);
    });
    person.dialogScripts.push_back([](GeneratedDialog& d) {
        d.chooseEntry(2, 3);  // "x1"
        d.press(DialogButton::Ok);
    });
    StreamReportWindow* window = OpenStreamReport(area, session.shell(), sim, session.build().works().Name, 5);
    QVERIFY(window != nullptr);
    // The picker names the unit the report shows.
    QVERIFY2(QString::fromStdString(flowBox).startsWith(QStringLiteral("Flow (MGD)")), flowBox.c_str());
    QCOMPARE(window->timeSeries()->horizontalHeaderItem(2)->text(), QStringLiteral("Flow (MGD)"));
    // The flow at 24 h and its mean, in MGD.
    QCOMPARE(window->timeSeries()->item(24, 2)->text().toStdString(),
             FormatNumber(convert.CubicMetresPerHourToMillionGallonsPerDay(profile[24].values.Flow), "0.000"));
    QCOMPARE(window->statisticsTable()->item(Mean - 1, 0)->text().toStdString(),
             FormatNumber(convert.CubicMetresPerHourToMillionGallonsPerDay(si.values[Mean].Flow), "0.000"));
    auto* flow = qobject_cast<QLineSeries*>(window->chart()->series()[0]);
    QVERIFY(flow != nullptr);
    QVERIFY(std::abs(flow->at(24).y() - convert.CubicMetresPerHourToMillionGallonsPerDay(profile[24].values.Flow)) <=
            1e-4);
    // The total suspended solids' mass over the day and its peak load.
    QCOMPARE(window->statisticsTable()->verticalHeaderItem(TotalMass - 1)->text(), QStringLiteral("Total mass (lb) "));
    QCOMPARE(window->statisticsTable()->item(TotalMass - 1, 1)->text().toStdString(),
             FormatNumber(convert.KilogramsToPounds(si.totals[TotalMass].Total[1]), "0.000"));
    QCOMPARE(window->statisticsTable()->item(PeakLoad - 1, 1)->text().toStdString(),
             FormatNumber(convert.GramsPerSecondToPoundsPerHour(si.totals[PeakLoad].Total[1]), "0.000"));
    // Concentrations keep their mg/l.
    QCOMPARE(window->timeSeries()->item(24, 3)->text().toStdString(),
             FormatNumber(si.pointTotals[24].Total[1], session.shell().settings().floatFormat.empty()
                                                           ? "0.00"
                                                           : session.shell().settings().floatFormat));
}

void StreamReportWindowTest::rainfallGasCancelAndLimits()
{
    // The sample works' effluent (link 5) made in turn a gas, a rainfall and a
    // long liquid stream, with a results file of its kind written for it.
    const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
    QVERIFY(!program.empty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path user(dir.path().toStdString());
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
    ScriptedUserInterface person;
    UnattendedSession session(user / "sample.mdb", user, program, {FromEnvironment("VELDA_TEST_ENGINE_DIR")}, nullptr,
                              &person);
    QVERIFY(session.OpenWorksById(1));
    // The dialog rows are read as the desktop reads them, so that the view is asked.
    session.shell().dialogDatabase->OpenCursors();
    SIMULATE& sim = session.simulate();
    QVERIFY(sim.OpenRunById(1, false));
    Flowstream* stream = nullptr;
    for (int i = 1; i <= sim.streams().Streams().count(); ++i)
        if (sim.streams().Streams()[i].ID() == 5)
            stream = &sim.streams().Streams()[i];
    QVERIFY(stream != nullptr);
    const std::filesystem::path file =
        user / StreamResultsFileName(session.shell().state.currentWorksId, sim.run().ID, 5);
    auto writeFile = [&](int lines) {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < lines; ++i) {
            StreamValues v;
            v.Flow = 40 + static_cast<float>(i % 3);
            v.Temperature = 30;
            v.pH = 7;
            v.Component[1] = 0.5f;
            v.Component[4] = 0.6f;
            out << StreamResultsLine(i, v, stream->Kind(), {});
        }
    };
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    const std::string works = session.build().works().Name;

    // Gas: the chosen view (time series) and scale. A stream still under the name
    // every new one gets is titled by what it joins as well.
    stream->link.streamType = stream_kind::Gas;
    stream->link.name = "stream 5";
    stream->Report = StreamReportSettings{};
    stream->Report.Flow = -1;
    stream->Report.Component[4] = -1;
    writeFile(5);
    // The gas boxes start at gas flow, nitrogen and oxygen; methane (6) instead of the two fractions.
    person.dialogScripts.push_back([](GeneratedDialog& d) {
        d.setChecked(3, false);
        d.setChecked(4, false);
        d.setChecked(6, true);
        d.press(DialogButton::Ok);
    });
    person.dialogScripts.push_back([](GeneratedDialog& d) {
        d.chooseEntry(1, 1);  // "Timeseries data"
        d.chooseEntry(2, 3);  // "x1"
        d.press(DialogButton::Ok);
    });
    StreamReportWindow* gas = OpenStreamReport(area, session.shell(), sim, works, 5);
    QVERIFY(gas != nullptr);
    QCOMPARE(gas->windowTitle(),
             QString::fromStdString(works + " - " + sim.run().Name + " - stream 5 (Final settler to open end)"));
    QCOMPARE(gas->view(), 2);
    QVERIFY(!gas->timeSeries()->isHidden());
    QVERIFY(gas->statisticsTable()->isHidden());
    // The report's choice is its own: the stream's report view is left as it was.
    QCOMPARE(stream->Report.GraphFormView, StreamReportSettings{}.GraphFormView);
    QCOMPARE(stream->Report.GraphFlowScaleFactor, StreamReportSettings{}.GraphFlowScaleFactor);
    QCOMPARE(gas->chart()->series().size(), 2);
    QCOMPARE(gas->chart()->series()[0]->name(), QStringLiteral("Flow (kg/h)"));
    QCOMPARE(gas->chart()->series()[1]->name(), QStringLiteral("Methane mass fn (kg/kg)"));
    QCOMPARE(gas->statisticsTable()->rowCount(), 7);
    QCOMPARE(gas->timeSeries()->item(0, 3)->text(), QStringLiteral("0.60"));
    // Its methane as a gas's: 0.6 of 41, 42, 40 and 41 kg/h over the four hours after
    // the start is 98.4 kg, and 0.6 of 42 kg/h at its most is 7 g/s.
    QCOMPARE(gas->statisticsTable()->item(TotalMass - 1, 1)->text(), QStringLiteral("98.400"));
    QCOMPARE(gas->statisticsTable()->item(PeakLoad - 1, 1)->text(), QStringLiteral("7.000"));

    // Rainfall, its view kept and its scale chosen at x10.
    stream->link.streamType = stream_kind::Rainfall;
    stream->Report.Component[1] = -1;
    writeFile(5);
    person.dialogScripts.push_back([](GeneratedDialog& d) { d.press(DialogButton::Ok); });
    person.dialogScripts.push_back([](GeneratedDialog& d) {
        d.chooseEntry(2, 4);  // "x10"
        d.press(DialogButton::Ok);
    });
    StreamReportWindow* rain = OpenStreamReport(area, session.shell(), sim, works, 5);
    QVERIFY(rain != nullptr);
    QCOMPARE(rain->chart()->series().size(), 2);
    QCOMPARE(rain->chart()->series()[0]->name(), QStringLiteral("Rainfall (x10mm/h)"));
    QCOMPARE(rain->chart()->series()[1]->name(), QStringLiteral("UCWI"));
    auto* rainfall = qobject_cast<QLineSeries*>(rain->chart()->series()[0]);
    QVERIFY(rainfall);
    QCOMPARE(rainfall->at(0).y(), 400.0);
    QVERIFY(person.boxes.empty());

    // Cancelling the determinands or the view builds nothing.
    const int windows = static_cast<int>(area.subWindowList().size());
    person.dialogScripts.push_back([](GeneratedDialog& d) { d.press(DialogButton::Cancel); });
    QVERIFY(OpenStreamReport(area, session.shell(), sim, works, 5) == nullptr);
    person.dialogScripts.push_back([](GeneratedDialog& d) { d.press(DialogButton::Ok); });
    person.dialogScripts.push_back([](GeneratedDialog& d) { d.press(DialogButton::Cancel); });
    QVERIFY(OpenStreamReport(area, session.shell(), sim, works, 5) == nullptr);
    QCOMPARE(static_cast<int>(area.subWindowList().size()), windows);
    QVERIFY(person.dialogScripts.empty());

    // A liquid stream of 2100 points and four series: the whole run is shown,
    // every row in the table and every point in the chart, and nothing is said.
    stream->link.streamType = stream_kind::Liquid;
    stream->Report = StreamReportSettings{};
    stream->Report.Flow = stream->Report.Temperature = stream->Report.pH = -1;
    stream->Report.Totals[1] = -1;
    stream->Report.GraphFormView = 5;
    writeFile(2100);
    person.dialogScripts.push_back([](GeneratedDialog& d) {
        d.setChecked(2, true);
        d.setChecked(3, true);
        for (int position : {5, 7, 8})
            d.setChecked(position, false);
        d.press(DialogButton::Ok);
    });
    const std::size_t boxes = person.boxes.size();
    StreamReportWindow* full = OpenStreamReport(area, session.shell(), sim, works, 5);
    QVERIFY(full != nullptr);
    QCOMPARE(full->timeSeries()->rowCount(), 2100);
    for (QAbstractSeries* s : full->chart()->series())
        QCOMPARE(qobject_cast<QLineSeries*>(s)->count(), 2100);
    QCOMPARE(person.boxes.size(), boxes);
    // One vertical axis per unit of measure, and a colour per series.
    QSet<QString> units, colours;
    for (QAbstractSeries* s : full->chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(s);
        colours.insert(line->color().name());
        for (QAbstractAxis* axis : line->attachedAxes())
            if (axis->orientation() == Qt::Vertical)
                units.insert(axis->titleText());
    }
    QCOMPARE(colours.size(), 4);
    QCOMPARE(full->chart()->axes(Qt::Vertical).size(), units.size());
    QVERIFY(units.size() >= 3);  // the flow, the temperature and the concentrations apart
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
            v.Component[9] = 8;                                    // nitrate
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
    names.totals = {"Total SS",      "Total BOD",       "Total COD", "Total ammonia",
                    "Total nitrate", "Total phosphate", "Total P",   "Total N"};
    StreamReportOptions options;
    options.scaleText = "/10";
    const StreamReportContent content = LiquidStreamReport(profile, statistics, selection, names, options);
    QStringList dates;
    for (std::size_t i = 0; i < profile.size(); ++i)
        dates << QString::number(i);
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
    QCOMPARE(window.statisticsTable()->item(4, 0)->text(), QString());                  // no mass of a flow
    QVERIFY(window.timeSeries()->isHidden());                                           // view 4: chart and statistics

    const int inked = InkedPixels(window.grab().toImage(), dir.filePath("stream_report.png"));
    QVERIFY2(inked > 500, qPrintable(QString("only %1 pixels drawn").arg(inked)));

    // File / Print, like every results window's, and Ctrl+P and the context menu with it:
    // to a PDF file, the chart drawn on its first page and the statistics as text on the next.
    QAction* print = window.fileItem(15);
    QVERIFY(print != nullptr);
    QVERIFY(print->isEnabled());
    QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
    QVERIFY(window.actions().contains(print));
    QCOMPARE(window.contextMenuPolicy(), Qt::ActionsContextMenu);
    QPrinter printer;
    ui::PrintJobs jobs(printer, nullptr);
    const QString pdf = dir.filePath(QStringLiteral("stream.pdf"));
    jobs.chooseTarget = [](const QString&, bool) { return ui::PrintTarget::PdfFile; };
    jobs.chooseFile = [pdf](const QString&) { return pdf; };
    QStringList told;
    jobs.tell = [&told](const QString&, const QString& text) { told << text; };
    window.printJobs = &jobs;
    print->trigger();
    QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
    QVERIFY(QFileInfo::exists(pdf));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QVERIFY2(!pdftotext.isEmpty() && !pdftoppm.isEmpty(), "poppler-utils (scripts/install-deps.sh) reads the PDF back");
    QProcess reader;
    reader.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                             QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QCOMPARE(text.count(QLatin1Char('\f')), 2);  // the chart's page and the statistics'
    QVERIFY2(text.contains(QStringLiteral("Total mass (kg)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("1200.00")), qPrintable(text));
    QProcess pages;
    pages.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                           dir.filePath(QStringLiteral("page"))});
    QVERIFY(pages.waitForFinished(30000));
    QDir folder(dir.path());
    const QStringList shot = folder.entryList({QStringLiteral("page*.png")});
    QCOMPARE(shot.size(), 1);
    const QImage first(folder.filePath(shot.front()));
    const int drawn = InkedPixels(first, dir.filePath("page_copy.png"));
    QVERIFY2(drawn > 300, qPrintable(QString("the chart's page holds %1 drawn pixels").arg(drawn)));
}

// A stream that carries nothing for its first hours has no temperature then (no
// 0 degrees in its table or on its line), and the chart's axes tick at round
// numbers: 0, 200 ... 1200 m3/h and 0, 5 ... 20 h, not 0, 347.8, 695.5 for a
// top of 1391.
void StreamReportWindowTest::noTemperatureWithoutFlowAndRoundTicks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / StreamResultsFileName(1, 1, 4);
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i <= 24; ++i) {
            StreamValues v;
            v.Flow = i < 6 ? 0 : 1325;
            v.Temperature = i < 6 ? 0 : 15;
            v.pH = 7;
            out << StreamResultsLine(i, v, 0, {});
        }
    }
    std::vector<ProfileRecord> profile;
    QCOMPARE(ReadStreamResultsProfile(file, false, profile), 0);
    ProfileStatistics statistics;
    QVERIFY(ComputeProfileStatistics(profile, {}, statistics));
    std::vector<std::int16_t> selection(81, 0);
    selection[0] = -1;  // flow
    selection[1] = -1;  // temperature
    const StreamReportContent content = LiquidStreamReport(profile, statistics, selection, {}, {});
    StreamReportWindow window(content, "Tank waste:Run:Works", 3, "Date and time (dd/mm/yyyy hh:nn)", {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.timeSeries()->horizontalHeaderItem(3)->text(), QString::fromUtf8("Temperature (°C)"));
    for (int r = 0; r < 6; ++r) {
        const QTableWidgetItem* cell = window.timeSeries()->item(r, 3);
        QVERIFY2(cell == nullptr || cell->text().isEmpty(), qPrintable(QString::number(r)));
    }
    QCOMPARE(window.timeSeries()->item(10, 3)->text(), QStringLiteral("15.00"));
    auto* temperature = qobject_cast<QLineSeries*>(window.chart()->series().at(1));
    QVERIFY(temperature != nullptr);
    QCOMPARE(temperature->count(), 19);
    QCOMPARE(temperature->at(0), QPointF(6, 15));

    const auto round = [](double step) {
        const double scaled = step / std::pow(10.0, std::floor(std::log10(step)));
        return std::abs(scaled - 1) < 1e-9 || std::abs(scaled - 2) < 1e-9 || std::abs(scaled - 5) < 1e-9;
    };
    std::map<QString, double> steps;
    for (QAbstractAxis* a : window.chart()->axes()) {
        auto* axis = qobject_cast<QValueAxis*>(a);
        QVERIFY(axis != nullptr);
        QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(axis->tickAnchor(), 0.0);
        QVERIFY2(round(axis->tickInterval()), qPrintable(axis->titleText() + QString::number(axis->tickInterval())));
        steps[axis->titleText()] = axis->tickInterval();
    }
    QCOMPARE(steps[QStringLiteral("Elapsed time (hours)")], 5.0);
    QCOMPARE(steps[QString::fromUtf8("m³/h")], 200.0);
    InkedPixels(window.grab().toImage(), dir.filePath("round_ticks.png"));
}

namespace {

// The words of a PDF as pdftotext reads them; empty when it could not be read.
QStringList PdfWords(const QString& pdf, QString* text)
{
    QProcess reader;
    reader.start(
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
        {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(30000))
        return {};
    *text = QString::fromUtf8(reader.readAllStandardOutput());
    return text->split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Each cell's text, as often as the grid holds it.
std::map<QString, int> CellCounts(const QTableWidget& grid)
{
    std::map<QString, int> counts;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            if (const QTableWidgetItem* cell = grid.item(r, c); cell != nullptr && !cell->text().isEmpty())
                for (const QString& word : cell->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    ++counts[word];
    return counts;
}

}  // namespace

// A printed report keeps every column the window shows: the seven statistics of
// the chart and statistics and the eight time-series columns of ten days of
// hourly results, each heading and each figure whole and as often as the window
// shows it, the columns beyond the page's width on further pages.
void StreamReportWindowTest::everyColumnIsPrintedWhole()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "poppler-utils (scripts/install-deps.sh) reads the PDF back");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / StreamResultsFileName(1, 1, 5);
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i <= 240; ++i) {
            StreamValues v;
            v.Flow = 400 + 7.3f * static_cast<float>(i % 97);
            v.Temperature = 14 + 0.01f * static_cast<float>(i);
            v.pH = 7.1f;
            for (int c = 1; c <= 12; ++c)
                v.Component[c] = static_cast<float>(c) * (1 + 0.0137f * static_cast<float>((i * c) % 53));
            out << StreamResultsLine(i, v, 0, {});
        }
    }
    std::vector<ProfileRecord> profile;
    QCOMPARE(ReadStreamResultsProfile(file, false, profile), 0);
    QCOMPARE(profile.size(), std::size_t{241});
    ProfileStatistics statistics;
    QVERIFY(ComputeProfileStatistics(profile, {}, statistics));
    StreamReportNames names;
    names.totals = {"Total SS",      "Total BOD",       "Total COD", "Total ammonia",
                    "Total nitrate", "Total phosphate", "Total P",   "Total N"};
    QPrinter printer;
    ui::PrintJobs jobs(printer, nullptr);
    jobs.chooseTarget = [](const QString&, bool) { return ui::PrintTarget::PdfFile; };
    QStringList told;
    jobs.tell = [&told](const QString&, const QString& text) { told << text; };

    struct Case {
        const char* what;
        std::vector<int> positions;  // flow, temperature, pH, then the totals from 4 to 11
        int view;
    };
    const std::vector<Case> cases = {
        {"seven quantities, graph and statistics", {1, 4, 5, 6, 7, 8, 11}, 4},
        {"eight quantities, time series and statistics", {1, 2, 4, 5, 6, 7, 8, 11}, 5},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> selection(81, 0);
        for (int position : c.positions)
            selection[static_cast<std::size_t>(position - 1)] = -1;
        const StreamReportContent content = LiquidStreamReport(profile, statistics, selection, names, {});
        QStringList dates;
        for (std::size_t i = 0; i < profile.size(); ++i)
            dates << QStringLiteral("%1/01/2026-%2:00").arg(1 + i / 24).arg(i % 24);
        StreamReportWindow window(content, "Effluent:Run:Works", c.view, "Date and time (dd/mm/yyyy hh:nn)", dates);
        window.printJobs = &jobs;
        const QString pdf = dir.filePath(QStringLiteral("view%1.pdf").arg(c.view));
        jobs.chooseFile = [pdf](const QString&) { return pdf; };
        window.fileItem(15)->trigger();
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
        QString text;
        const QStringList words = PdfWords(pdf, &text);
        QVERIFY2(!words.isEmpty(), c.what);
        std::map<QString, int> printed;
        for (const QString& word : words)
            ++printed[word];
        std::vector<const QTableWidget*> grids{window.statisticsTable()};
        if (c.view == 5)
            grids.push_back(window.timeSeries());
        for (const QTableWidget* grid : grids) {
            QCOMPARE(grid->columnCount(), static_cast<int>(c.positions.size()) + (grid == grids.front() ? 0 : 2));
            for (int k = 0; k < grid->columnCount(); ++k) {
                const QString heading = grid->horizontalHeaderItem(k)->text();
                QVERIFY2(text.contains(heading), qPrintable(QString("%1: no heading %2").arg(c.what, heading)));
            }
        }
        std::map<QString, int> shown;
        for (const QTableWidget* grid : grids)
            for (const auto& [word, n] : CellCounts(*grid))
                shown[word] += n;
        for (const auto& [word, n] : shown)
            QVERIFY2(
                printed[word] >= n,
                qPrintable(QString("%1: %2 shown %3 times, printed %4").arg(c.what, word).arg(n).arg(printed[word])));
        // The pages are numbered through the whole print, the chart's page among them.
        const int sheets = static_cast<int>(text.count(QLatin1Char('\f')));
        QVERIFY2(sheets >= 2, c.what);
        for (int n = c.view == 4 ? 2 : 1; n <= sheets; ++n)
            QVERIFY2(text.count(QStringLiteral("-Page %1 -").arg(n)) == 1,
                     qPrintable(QString("%1: page %2 numbered %3 times")
                                    .arg(c.what)
                                    .arg(n)
                                    .arg(text.count(QStringLiteral("-Page %1 -").arg(n)))));
        QCOMPARE(text.count(QStringLiteral("-Page %1 -").arg(sheets + 1)), 0);
    }
}

QTEST_MAIN(StreamReportWindowTest)
#include "stream_report_window_test.moc"
