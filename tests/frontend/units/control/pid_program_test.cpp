// The PID controller inside the program, on the offscreen platform: placed with
// the edit option off it is "PID controller 1", and its connection form opens
// as a window on the flowsheet's links and processes (neither of its lists
// offers the controller itself, and a stream still called "stream N" is offered
// with what it joins); Cancel keeps the unit as it was and OK takes what was chosen. The parameter setter's target
// window passes a chosen process on to its model, a monitor's comparison window shows a tab per chart with its
// footnote, and the fuzzy-logic editor's window shows its grids and hands a choice and the settings to its model. A
// ladder's form on a black box shows the box's 44 determinands in its output stage list. A stream monitor's live graph
// is a results window of the registry that gains its points and is forgotten when it closes.

#include "units/control/ui/connection_form_window.h"
#include "app/desktop_shell.h"
#include "calibration/ui/setter_target_window.h"
#include "units/control/ui/fuzzy_editor_window.h"
#include "units/control/ui/monitor_comparison_window.h"
#include "units/control/ui/monitor_live_window.h"
#include "shell/menus/menu_tables.h"
#include "shell/menus/results_registry.h"
#include "results/viewer/ui/results_window.h"
#include "units/control/monitor_comparison.h"
#include "units/control/pid.h"
#include "units/control/stream_monitor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <vector>

#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Every window tested with this runs its own event loop, so the call that opens it does not return
// until it closes. The action therefore has to be queued before that call: a timer looks every 10
// ms for a modal window, from inside the window's own loop, and hands the first one it meets to
// the action. One call serves one window.
void WhenModal(std::function<void(QWidget*)> action)
{
    // Without a parent, the timer owns itself: it has to outlive this function and is freed once
    // it has handled a window.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // With no modal window yet the timer simply keeps running, so the action may be queued
        // well before the window appears.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        // This window is closed without using up the action, which goes to the modal window found
        // on a later tick.
        if (modal->objectName() == "frmEditAudit") {
            modal->close();
            return;
        }
        // Stopped before the action runs: a click inside the action can process events, and
        // another tick would then run the action a second time on the same window.
        timer->stop();
        timer->deleteLater();
        // The action may close and destroy the window. The guarded pointer turns null in that
        // case, where the plain one would dangle.
        QPointer<QWidget> window(modal);
        action(modal);
        // A failed QVERIFY in the action returns from the action alone and leaves the dialog open.
        // Rejecting it ends its event loop, so the test goes on to report the failure and does not
        // hang.
        if (window && window->isVisible())
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
    });
    timer->start(10);
}

// Taken from the environment of the test run; the path is empty when the variable is not set.
std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

}  // namespace

// QtTest runs each private slot as a test of its own. The slots share no fields: each builds its
// own flowsheet, records or shell, so one can be run alone or moved without touching the others.
class PidProgramTest : public QObject {
    Q_OBJECT

private slots:
    // Opens the form twice on the same controller: the first round looks at the lists and cancels,
    // the second chooses a process and a stage and accepts.
    void theConnectionFormOpensOnTheFlowsheet()
    {
        // Declared before the shell, so it is destroyed after it and the folder still exists while
        // the shell shuts down.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path folder = root.path().toStdString();
        // Settings and data go below the temporary folder, so a run starts without those of an
        // earlier one. The program folder alone comes from outside.
        const Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
        // Start may stop at a modal window of its own. WhenModal would go on waiting for a
        // different window to act on, so a plain repeating timer closes this one however often it
        // comes, and is stopped as soon as Start returns.
        QTimer audit;
        QObject::connect(&audit, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == "frmEditAudit")
                modal->close();
        });
        audit.start(10);
        DesktopShell shell(where);
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        audit.stop();
        shell.context().state.editNewProcess = false;
        // The cast gives null both when nothing is registered under the name and when the entry is
        // of another type, so one check covers both.
        auto* pids = dynamic_cast<PID*>(shell.works().modules().registry().Find("PID"));
        QVERIFY(pids != nullptr);
        QVERIFY(shell.works().modules().registry().Find("ParamSetter") != nullptr);

        // A reference to the shell's own flowsheet: what is appended here is what the connection
        // form later lists.
        Flowsheet& works = shell.works().build().flowsheet();
        FlowsheetProcess influent;
        influent.id = 1;
        influent.name = "Crude";
        works.processes.append(influent);
        FlowsheetProcess lane;
        lane.id = 2;
        lane.typeCode = 500;
        lane.model = 10;
        lane.numberOfStages = 3;
        lane.name = "Lane 1";
        works.processes.append(lane);
        // Joined at one end only and given a name of its own, so the form is expected to list it
        // as plain "Feed".
        FlowstreamLink feed;
        feed.id = 11;
        feed.name = "Feed";
        feed.fromProcessId = 1;
        works.links.append(feed);
        // Its name is "stream" followed by its own id, 13, the case in which the form adds the
        // names of the processes at both ends.
        FlowstreamLink unnamed;
        unnamed.id = 13;
        unnamed.name = "stream 13";
        unnamed.fromProcessId = 1;
        unnamed.toProcessId = 2;
        works.links.append(unnamed);

        UnitId id = 0;
        std::string name;
        QVERIFY(pids->NewUnit(1, id, name, 0));
        QCOMPARE(QString::fromStdString(name), QStringLiteral("PID controller 1"));
        // A copy rather than the pointer, so the values from before the form can still be compared
        // afterwards.
        const PIDRecord before = *pids->Units().Find(id);
        // The controller stands on the flowsheet beside a chemical phosphorus removal tank.
        FlowsheetProcess self;
        // The index carries the unit's id, which ties this flowsheet entry to the controller just
        // made; its own id, 3, is a separate number.
        self.id = 3;
        self.typeCode = PidType;
        self.index = static_cast<std::int16_t>(id);
        self.name = name;
        works.processes.append(self);
        FlowsheetProcess dosing;
        dosing.id = 4;
        dosing.typeCode = 2300;
        dosing.name = "Dosing";
        works.processes.append(dosing);

        // The checks below run only if a window opens. This flag makes the test fail if
        // ShowConnections returns without showing one. Capturing it by reference is sound because
        // the action runs inside that call, while the local still exists.
        bool shown = false;
        WhenModal([&](QWidget* dialog) {
            shown = dialog->objectName() == "ConnectionForm";
            QCOMPARE(dialog->windowTitle(), QStringLiteral("PID Controller"));
            auto* names = dialog->findChild<QComboBox*>("InputName");
            QVERIFY(names != nullptr);
            QCOMPARE(names->currentText(), QStringLiteral("Feed"));
            // A stream still under the name every new one gets is told apart by what it joins.
            QVERIFY2(names->findText(QStringLiteral("stream 13 (Crude to Lane 1)")) >= 0,
                     qPrintable(names->itemText(1)));
            // The radio buttons are found by position: 1 is the process choice of the input and 3
            // that of the output. Adding or reordering buttons in the form shifts these numbers.
            auto* process = dialog->findChildren<QRadioButton*>().at(1);
            process->click();
            // Four processes stand on the flowsheet, yet the list holds this one alone, so "Crude"
            // is left out as well.
            QCOMPARE(names->currentText(), QStringLiteral("Lane 1"));
            // The controller measures neither itself nor a tank that has no output to measure.
            QCOMPARE(names->count(), 1);
            dialog->findChildren<QRadioButton*>().at(3)->click();
            auto* driven = dialog->findChild<QComboBox*>("OutputName");
            QVERIFY(driven != nullptr);
            // findText gives -1 for a missing entry. "Dosing" is found here although the input
            // list left it out: what can be driven and what can be measured are separate choices.
            QVERIFY2(driven->findText("PID controller 1") < 0, "a controller does not drive itself");
            QVERIFY(driven->findText("Dosing") >= 0);
            qobject_cast<QDialog*>(dialog)->reject();
        });
        pids->ShowConnections(id);
        QVERIFY(shown);
        QCOMPARE(pids->Units().Find(id)->InputType, before.InputType);

        WhenModal([&](QWidget* dialog) {
            auto* process = dialog->findChildren<QRadioButton*>().at(1);
            process->click();
            auto* stage = dialog->findChild<QComboBox*>("InputStage");
            QVERIFY(stage != nullptr && stage->isEnabled());
            // setCurrentIndex does not send activated, which Qt keeps for a choice made by the
            // user, so the signal is sent by hand as well.
            stage->setCurrentIndex(2);
            emit stage->activated(2);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        pids->ShowConnections(id);
        // Looked up afresh after the form has closed, so the check reads the stored unit. Stages
        // count from 1 there: list index 2 is kept as stage 3.
        const PIDRecord* after = pids->Units().Find(id);
        QCOMPARE(after->InputType, std::int16_t{2});
        QCOMPARE(after->InputLocation, std::int16_t{2});
        QCOMPARE(after->InputStage, std::int16_t{3});
    }

    // The setter's window is modal and needs a queued action. The comparison window is not: its
    // call returns at once and the window is looked up afterwards.
    void theSetterAndComparisonWindowsShowTheirModels()
    {
        Flowsheet works;
        FlowsheetProcess tank;
        tank.id = 2;
        tank.typeCode = 500;
        // Deliberately different from the id, 2, so that the 4 expected in InUnit shows the index
        // is what gets stored.
        tank.index = 4;
        tank.model = 10;
        tank.numberOfStages = 3;
        tank.name = "Lane 1";
        works.processes.append(tank);
        SetterTargetForm form(works, SetterTargets{}, false, false);
        WhenModal([](QWidget* dialog) {
            auto* grid = dialog->findChild<QTableWidget*>();
            QVERIFY(grid != nullptr);
            QCOMPARE(grid->rowCount(), 10);
            auto* process = qobject_cast<QComboBox*>(grid->cellWidget(3, 0));
            QVERIFY(process != nullptr);
            QCOMPARE(process->count(), 2);  // empty, then the tank
            // The empty entry takes list index 0, so list index 1 is process 0 in the form's row.
            process->setCurrentIndex(1);
            emit process->activated(1);
            // Fetched after the process is chosen, since the stages offered depend on it: three
            // for this tank.
            auto* stage = qobject_cast<QComboBox*>(grid->cellWidget(3, 1));
            QCOMPARE(stage->count(), 3);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(ShowSetterTargetWindow(form, nullptr));
        QCOMPARE(form.Row(3).process, 0);
        QCOMPARE(form.Result(SetterTargets{}).slot[3].InUnit, std::int16_t{4});

        MonitorComparison comparison;
        comparison.caption = "Effluent";
        ComparisonChart cod;
        cod.tab = "COD";
        cod.measured = {20, 30};
        cod.predicted = {22, 28};
        cod.axisMinimum = 20;
        cod.axisMaximum = 30;
        cod.footnote = "r² = 0.84";
        // A copy that differs in its tab name alone, so both charts carry the same footnote and it
        // does not matter which label the search below finds.
        ComparisonChart load = cod;
        load.tab = "COD load";
        comparison.charts = {cod, load};
        QCOMPARE(ShowMonitorComparisonWindow(comparison, nullptr), 0);
        QWidget* window = nullptr;
        // The call above gives back only a number, so the window is found by object name among the
        // top-level widgets; the visibility test skips any that is merely hidden.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "MonitorComparison" && top->isVisible())
                window = top;
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QString("Effluent"));
        QCOMPARE(window->findChild<QTabWidget*>()->count(), 2);
        QCOMPARE(window->findChild<QLabel*>("Footnote")->text(), QString::fromUtf8("r² = 0.84"));
        window->close();
    }

    // The form starts from a record already connected to the box, so the stage list must be filled
    // and positioned on opening, before anything is clicked.
    void theLadderFormShowsABlackBoxsDeterminandsAsItsOutputStages()
    {
        Flowsheet works;
        FlowsheetProcess box;
        box.id = 4;
        box.typeCode = 1200;
        box.model = 1;
        box.name = "Box";
        works.processes.append(box);
        ControllerConnection record;
        record.output = {connection_kind::Process, 4, 8, 2};
        ControllerConnectionForm form(works, record, false, false, "Ladder Controller", 5250, FormKind::Ladder);
        WhenModal([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Ladder Controller"));
            auto* stages = dialog->findChild<QComboBox*>("OutputStage");
            QVERIFY(stages != nullptr);
            QCOMPARE(stages->count(), 44);
            QVERIFY(stages->isEnabled());
            QCOMPARE(stages->itemText(0), QString("BOD of volatile fatty acids (mg/l)"));
            QCOMPARE(stages->currentText(), QString("Ammonia (mg/l)"));
            // The last of the 44 entries, counted from 0 in the list and stored as stage 44.
            stages->setCurrentIndex(43);
            emit stages->activated(43);
            // Help opens the form's own topic and leaves the form open.
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
            QVERIFY(dialog->isVisible());
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        std::vector<int> topics;
        // The callback stands in for the help system and notes each topic asked for. The single
        // 5250 expected below is the number given to the form's constructor, so neither opening
        // the form nor OK may ask for help.
        QVERIFY(ShowConnectionFormWindow(form, nullptr, [&topics](int topic) { topics.push_back(topic); }));
        QCOMPARE(form.Record().output.stage, std::int16_t{44});
        QCOMPARE(topics, std::vector<int>{5250});
    }

    // A record is loaded into the editor, changed through the window and written back by Store;
    // the checks read the record, not the widgets.
    void theFuzzyEditorWindowShowsItsGridsAndTakesTheSettings()
    {
        Flowsheet works;
        FlowsheetProcess tank;
        tank.id = 2;
        tank.typeCode = 500;
        tank.model = 1;
        tank.numberOfStages = 3;
        tank.name = "Lane 1";
        works.processes.append(tank);
        FuzzyLogicRecord unit;
        unit.Inputs[0] = {"Lane 1", "", fuzzy_kind::Process, 2, 2, 1, 4, 0, {}, {}};
        unit.Outputs[0] = {"Lane 1", "", fuzzy_kind::Process, 2, 1, 2, 300, 10, {}};
        // Output numbers in a rule count from 1, so this points at Outputs[0]. The OutValue of 2
        // is what the rules grid shows as "SD".
        unit.Rules[0].OutputIndex = 1;
        unit.Rules[0].OutValue = 2;
        FuzzyEditor editor(works, false);
        editor.Load(unit);
        WhenModal([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Fuzzy Logic Editor"));
            QCOMPARE(dialog->findChild<QTabWidget*>("tsMenu")->count(), 4);
            auto* inputs = dialog->findChild<QTableWidget*>("sprdIn");
            QCOMPARE(inputs->columnCount(), 14);
            QCOMPARE(inputs->rowCount(), 20);
            auto* stage = qobject_cast<QComboBox*>(inputs->cellWidget(0, 2));
            QVERIFY(stage != nullptr);
            QCOMPARE(stage->count(), 3);
            QCOMPARE(stage->currentText(), QString("2"));
            // The second row becomes a stream row.
            auto* type = qobject_cast<QComboBox*>(inputs->cellWidget(1, 0));
            type->setCurrentIndex(0);
            emit type->activated(0);
            QCOMPARE(qobject_cast<QComboBox*>(inputs->cellWidget(1, 3))->count(), 9);
            // Two columns stand before those of the inputs. The row just turned into a stream row
            // adds none yet, so the one loaded input makes three.
            auto* rules = dialog->findChild<QTableWidget*>("sprdRules");
            QCOMPARE(rules->columnCount(), 3);
            QCOMPARE(rules->horizontalHeaderItem(2)->text(), QString("Input #1"));
            QCOMPARE(qobject_cast<QComboBox*>(rules->cellWidget(0, 1))->currentText(), QString("SD"));
            dialog->findChild<QLineEdit*>("txtSamplingInterval")->setText("0.75");
            // List index 0 is stored as output rule 1.
            dialog->findChild<QComboBox*>("cboOutputRule")->setCurrentIndex(0);
            dialog->findChild<QPushButton*>("cmdOK")->click();
        });
        QVERIFY(ShowFuzzyEditorWindow(editor, nullptr));
        QVERIFY(!editor.Cancelled());
        editor.Store(unit);
        QCOMPARE(unit.SamplingInterval, 0.75f);
        QCOMPARE(unit.OutputRule, std::int16_t{1});
        QCOMPARE(unit.Inputs[1].Type, fuzzy_kind::Stream);
        QCOMPARE(unit.NumberOfRules, std::int16_t{1});

        // The same editor is opened again after an accepted run, so Cancelled has to change from
        // false to true and not keep the earlier answer.
        WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("cmdCancel")->click(); });
        QVERIFY(!ShowFuzzyEditorWindow(editor, nullptr));
        QVERIFY(editor.Cancelled());
    }

    // Checks the live graph at three levels: opened by the monitor, opened through the run
    // services with a handle to feed, and as bare documents with callbacks in place of a window.
    void aMonitorsLiveGraphIsAResultsWindowThatGainsItsPoints()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path folder = root.path().toStdString();
        const Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
        QTimer audit;
        QObject::connect(&audit, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == "frmEditAudit")
                modal->close();
        });
        audit.start(10);
        DesktopShell shell(where);
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        audit.stop();
        ResultsRegistry& registry = shell.menus().registry();
        auto* monitors = dynamic_cast<StreamMonitor*>(shell.works().modules().registry().Find("StreamMonitor"));
        QVERIFY(monitors != nullptr);

        // The live graph chosen with COD opens a window of the registry, laid out as the comparison.
        StreamMonitorRecord m;
        m.ID = 1;
        m.Name = "Effluent";
        m.Display[0] = FlagTrue;
        m.Display[2] = FlagTrue;
        monitors->Units().Append(m);
        // Counted first, so windows that are already open do not upset the check.
        const int before = registry.openCount();
        monitors->OpenComparisonWindow(monitors->Units().At(1));
        QVERIFY(monitors->HasLiveGraph(1));
        QCOMPARE(registry.openCount(), before + 1);
        // The slot opened last is taken to be at the end of the list.
        const std::int16_t slot = registry.openSlots().back();
        ResultsWindow* window = shell.menus().resultsWindow(slot);
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Effluent"));
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("gphCompare"));
        QVERIFY(tabs != nullptr);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("COD load"));
        QVERIFY2(window->menuTitle(QStringLiteral("File")) != nullptr, "printed from its File menu");
        QVERIFY(window->windowItem(window_item::View) != nullptr);
        QVERIFY2(!window->windowItem(window_item::View)->isEnabled(), "the view stays the chart");
        QCOMPARE(registry.slot(slot)->view, std::int16_t{1});
        // Closing it makes the monitor forget its live graph.
        registry.CloseAllGraphs();
        QTRY_VERIFY(!monitors->HasLiveGraph(1));

        // The handle keeps the points and draws the window again after each.
        RunServices& run = shell.works().modules().run();
        MonitorComparison layout = LiveComparisonLayout(m);
        // Comes back as iArray in the drawn document, checked further down.
        layout.arrayPosition = 1;
        bool closed = false;
        std::shared_ptr<LiveComparison> live = run.liveComparison(layout, [&closed] { closed = true; });
        QVERIFY(live != nullptr);
        const std::int16_t liveSlot = registry.openSlots().back();
        // The chart counts from 0 and the point from 1; the measured and predicted values follow
        // as x and y.
        live->AddPoint(0, 1, 40, 36);
        live->AddPoint(0, 2, 30, 33);
        live->AddPoint(7, 1, 1, 1);  // no such chart: nothing
        ResultsWindow* liveWindow = shell.menus().resultsWindow(liveSlot);
        QVERIFY(liveWindow != nullptr);
        QCOMPARE(liveWindow->findChild<QTabWidget*>(QStringLiteral("gphCompare"))->count(), 2);
        registry.CloseAllGraphs();
        // QTRY_VERIFY keeps the event loop running for up to five seconds, so the closing may be
        // reported by a later event and not during the call itself.
        QTRY_VERIFY(closed);
        live->AddPoint(0, 3, 20, 21);  // after the window has gone: nothing, and no failure

        // The document the handle draws: the points so far against the 45 degree line.
        std::vector<ResultsDocument> drawn;
        // Filled by the opening callback. The test calls it where a real window would report that
        // it has closed.
        std::function<void()> detach;
        bool told = false;
        std::shared_ptr<LiveComparison> kept = OpenLiveComparisonDocument(
            layout, [&told] { told = true; },
            [&](const ResultsDocument& document, std::function<void()> d) {
                // Each document is copied, so the list keeps a snapshot of every drawing in order.
                drawn.push_back(document);
                detach = std::move(d);
                return std::int16_t{4};
            },
            [&](std::int16_t s, const ResultsDocument& document) {
                // 4 is the slot number the opening callback gave out; a redraw sent to any other
                // slot is refused and not counted.
                if (s != 4)
                    return false;
                drawn.push_back(document);
                return true;
            });
        QVERIFY(kept != nullptr);
        QCOMPARE(drawn.size(), std::size_t{1});
        QCOMPARE(drawn[0].iProcess, 5600);
        QCOMPARE(drawn[0].iArray, 1);
        kept->AddPoint(0, 1, 40, 36);
        kept->AddPoint(1, 1, 4000, 3600);
        // One drawing on opening and one for each point: 1 + 2 = 3. The last one holds a single
        // point in chart 0 because the second point went to chart 1.
        QCOMPARE(drawn.size(), std::size_t{3});
        QCOMPARE(drawn[2].compareCharts[0].pointCount, 1);
        QCOMPARE(drawn[2].compareCharts[0].X(1), 40.0);
        QCOMPARE(drawn[2].compareCharts[0].Y(1, 1), 36.0);
        QCOMPARE(drawn[2].compareCharts[1].Y(1, 1), 3600.0);
        detach();
        QVERIFY(told);
        kept->AddPoint(0, 2, 30, 33);
        QCOMPARE(drawn.size(), std::size_t{3});  // nothing is drawn once the window has closed
        // With no callback to open a window there is nothing to feed, so no handle is given.
        QVERIFY(OpenLiveComparisonDocument(layout, {}, {}, {}) == nullptr);
    }
};

// Supplies main with a QApplication, which the widgets need. The include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PidProgramTest)
#include "pid_program_test.moc"
