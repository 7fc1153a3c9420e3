// The "Reporting Options" window of a stream, offscreen: what is enabled when
// it comes up and when in-simulation reporting is ticked, the window coming
// back after Determinands and Report view until Close, the selection mode
// handed on, and its two check boxes stored however it closed.

#include "results/streams/ui/reporting_options_window.h"

#include "frontend/dialogs/dialog_harness.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace velda::frontend;
using namespace velda::frontend::testing;

// Drives the window through EditStreamReporting, which hands each showing to a callback; the
// callback clicks boxes and buttons as a user would and decides how that showing ends. The stream
// record is the state carried through: its report flags set the boxes at the start and are read
// again once the call returns. Dialogs opened from the window are answered by scripts queued
// beforehand in the harness, so the queue has to match the order in which the callback opens them.
// The caption test builds the window directly and needs neither stream nor harness.
class ReportingOptionsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void enablingByKindAndTick();
    void comesBackUntilClosedAndStoresTheBoxes();
    void chineseCaptions();
};

namespace {

Flowstream Stream(std::int16_t kind)
{
    Flowstream s;
    s.link.id = 3;
    s.link.streamType = kind;
    // A stored -1 counts as ticked, so the save box comes up checked; closing writes it back as 1.
    s.Report.Profile = -1;
    return s;
}

StreamItems Items()
{
    StreamItems items;
    StreamItemSettings settings;
    // The two numbers passed in are ignored, so the same two lists come back whichever dialog is
    // asked for.
    settings.readDialogItems = [](std::int16_t, std::int16_t, DialogItems& rows) {
        rows = {
            MakeList(DialogControlType::Combobox, "Report view",
                     {"Graph", "Timeseries data", "Statistics", "Graph and statistics", "Timeseries and statistics"}),
            MakeList(DialogControlType::Combobox, "Flow (m³/h)", {"/10", "x1", "x10"})};
        velda::frontend::testing::Numbered(rows);
        return true;
    };
    InitialiseStreamItems(items, settings);
    return items;
}

}  // namespace

void ReportingOptionsWindowTest::enablingByKindAndTick()
{
    DialogHarness h;
    StreamItems items = Items();
    struct Case {
        std::int16_t kind;
        bool inSimulation;
        bool admAtStart;
    };
    // At the start ADM1 is enabled in just the first case: a liquid stream with in-simulation
    // reporting already on. Gas and rainfall come up with it disabled although the box is ticked.
    for (const Case c : {Case{stream_kind::Liquid, true, true}, Case{stream_kind::Liquid, false, false},
                         Case{stream_kind::Gas, true, false}, Case{stream_kind::Rainfall, true, false}}) {
        Flowstream stream = Stream(c.kind);
        stream.Report.InSimGraph = c.inSimulation ? -1 : 0;
        int showings = 0;
        EditStreamReporting(h.shell, stream, items, nullptr, {}, [&](ReportingOptionsWindow& w) {
            ++showings;
            QVERIFY(w.isVisible());
            QCOMPARE(w.windowTitle(), QStringLiteral("Reporting Options"));
            QVERIFY(w.saveResults()->isChecked());
            QCOMPARE(w.inSimulation()->isChecked(), c.inSimulation);
            // The simple mode is chosen even while the box is clear and the mode buttons are
            // disabled.
            QVERIFY(w.simple()->isChecked());
            QCOMPARE(w.simple()->isEnabled(), c.inSimulation);
            QCOMPARE(w.advanced()->isEnabled(), c.inSimulation);
            QCOMPARE(w.determinands()->isEnabled(), c.inSimulation);
            QCOMPARE(w.reportView()->isEnabled(), c.inSimulation);
            QCOMPARE(w.adm()->isEnabled(), c.admAtStart);
            // Ticking in-simulation reporting offers ADM1 for a stream of any kind;
            // clearing it takes all the choices away.
            if (!c.inSimulation) {
                QTest::mouseClick(w.inSimulation(), Qt::LeftButton);
                QVERIFY(w.inSimulation()->isChecked());
                QVERIFY(w.adm()->isEnabled());
                QVERIFY(w.determinands()->isEnabled());
            } else {
                // Two clicks clear the box and tick it again. For gas this is what turns ADM1 on,
                // as it was disabled when the window came up.
                w.inSimulation()->click();
                w.inSimulation()->click();
                QVERIFY(w.adm()->isEnabled());
                w.inSimulation()->click();
                QVERIFY(!w.adm()->isEnabled());
                QVERIFY(!w.reportView()->isEnabled());
                // The fourth click leaves the box ticked, so this branch also ends with 1 stored
                // in InSimGraph.
                w.inSimulation()->click();
            }
            w.closeButton()->click();
        });
        QCOMPARE(showings, 1);
        QCOMPARE(stream.Report.InSimGraph, std::int16_t{1});
        QCOMPARE(stream.Report.Profile, std::int16_t{1});
    }
}

void ReportingOptionsWindowTest::comesBackUntilClosedAndStoresTheBoxes()
{
    DialogHarness h;
    StreamItems items = Items();
    Flowstream stream = Stream(stream_kind::Liquid);
    stream.Report.InSimGraph = -1;
    stream.Report.GraphFormView = 1;
    stream.Report.GraphFlowScaleFactor = "/10";
    // The determinand list (advanced: box 3 is pH), then the report view.
    h.ui.dialogScripts.push_back([](GeneratedDialog& d) {
        d.setChecked(3, true);
        d.press(DialogButton::Ok);
    });
    h.ui.dialogScripts.push_back([](GeneratedDialog& d) {
        // Entries count from 0 and the stored view from 1: entry 2 is kept as GraphFormView 3.
        d.chooseEntry(1, 2);  // "Statistics"
        d.press(DialogButton::Ok);
    });
    int showings = 0;
    int graphs = 0;
    EditStreamReporting(
        h.shell, stream, items, nullptr, [&] { ++graphs; },
        [&](ReportingOptionsWindow& w) {
            switch (++showings) {
            case 1:
                // The mode has to be chosen before the list is opened, since box 3 stands for pH
                // in the advanced list.
                w.advanced()->click();
                w.determinands()->click();
                break;
            case 2:
                // Back after the determinands, as it was left.
                QVERIFY(w.advanced()->isChecked());
                w.reportView()->click();
                break;
            default:
                // The box came up ticked from the stored -1, so one click clears it and Profile
                // ends as 0.
                w.saveResults()->click();  // cleared
                w.reject();                // Escape is Close
                break;
            }
        });
    QCOMPARE(showings, 3);
    // Three showings but two dialogs: the last showing opens none.
    QCOMPARE(h.ui.dialogCaptions.size(), std::size_t{2});
    QVERIFY(h.ui.dialogCaptions[0].find("Select determinands to report") != std::string::npos);
    QVERIFY(h.ui.dialogCaptions[1].find("Select report view") != std::string::npos);
    QVERIFY(stream.Report.pH != 0);
    QCOMPARE(stream.Report.GraphFormView, std::int16_t{3});
    QCOMPARE(stream.Report.Profile, std::int16_t{0});
    QCOMPARE(stream.Report.InSimGraph, std::int16_t{1});
    QCOMPARE(graphs, 1);  // in-simulation reporting on: its graph is opened

    // Off: no graph; the boxes are stored even though nothing else changed.
    h.ui.dialogScripts.clear();
    EditStreamReporting(
        h.shell, stream, items, nullptr, [&] { ++graphs; },
        [](ReportingOptionsWindow& w) {
            // The box is ticked from the 1 stored by the first round, so a single click turns
            // reporting off. The graph count runs on over both rounds and must stay at 1.
            w.inSimulation()->click();
            w.closeButton()->click();
        });
    QCOMPARE(stream.Report.InSimGraph, std::int16_t{0});
    QCOMPARE(graphs, 1);
}

void ReportingOptionsWindowTest::chineseCaptions()
{
    ReportingOptionsWindow w(true, true);
    QCOMPARE(w.saveResults()->text(), QString::fromUtf8("保存结果"));
    QCOMPARE(w.reportView()->text(), QString::fromUtf8("察看报告"));
    // ADM1 keeps its Latin caption in the Chinese window; the ampersand marks D as its access key.
    QCOMPARE(w.adm()->text(), QStringLiteral("A&DM1"));
    ReportingOptionsWindow english(false, false);
    QCOMPARE(english.determinands()->text(), QStringLiteral("&Determinands"));
}

QTEST_MAIN(ReportingOptionsWindowTest)
#include "reporting_options_window_test.moc"
