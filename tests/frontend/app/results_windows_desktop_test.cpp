// The desktop's results windows that other parts open: a stream monitor's
// comparison as comparison tabs in a window of the one registry, and the
// windows of a run's units and streams, which close with the run.

#include "app/desktop_shell.h"
#include "dialogs/generated_dialog.h"
#include "units/control/ui/monitor_comparison_window.h"
#include "results/streams/ui/stream_summary_window.h"
#include "shell/menus/results_registry.h"
#include "results/viewer/ui/results_window.h"
#include "shell/ui/main_window.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <fstream>
#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Stands in for the person at the screen, so no test waits for input: each request is answered at
// once, and what was asked is kept for a test to check.
class Person final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return answer::Ok;
    }
    // The view choice (title "... results") is recorded and cancelled; every other dialog is taken as shown.
    void runGeneratedDialog(GeneratedDialog& dialog) override
    {
        // Dialogs are told apart by title alone, so a title that no longer ends in " results"
        // would be answered with Ok and leave viewLists empty. The list is copied before the
        // press, while the dialog is still as it was offered.
        if (dialog.title().ends_with(" results")) {
            viewLists.push_back(dialog.control(1).list);
            dialog.press(DialogButton::Cancel);
        } else {
            dialog.press(DialogButton::Ok);
        }
    }
    std::vector<std::string> texts;
    // One entry for each view choice shown, holding the captions in the order they were offered.
    std::vector<std::vector<std::string>> viewLists;
};

// Rewrites one view caption directly in a dialog database file, through a connection of its own
// that closes on return. The update takes effect when exec finishes, so a later read of the file
// sees it. If no row matches, nothing changes and no error is raised.
void SetViewCaption(const std::filesystem::path& dialogFile, const std::string& caption)
{
    SQLite::Database db(dialogFile.string(), SQLite::OPEN_READWRITE);
    SQLite::Statement update(db, "UPDATE DialogInfoAllowableValue SET Value = ? WHERE DialogInfoID = 16000 AND "
                                 "DialogInfoMenu = 10 AND AllowableValueID = 2");
    update.bind(1, caption);
    update.exec();
}

// Builds the two-chart comparison shared by the document test and the window test. The charts
// differ in their number of predictions, 2 and 3 against 3 measured values, so a point count taken
// from the wrong chart shows up.
MonitorComparison EffluentComparison()
{
    MonitorComparison comparison;
    comparison.caption = "Effluent monitor";
    ComparisonChart cod;
    cod.tab = "COD";
    cod.xTitle = "Measured COD mg/l";
    cod.yTitle = "Predicted COD mg/l";
    cod.measured = {20, 30, 40};
    cod.predicted = {22, 28};  // a row without a prediction is left out
    cod.footnote = "r\u00b2 = 0.84";
    // Starts as a copy, so the measured values and the footnote carry over, and only what is
    // assigned below differs.
    ComparisonChart load = cod;
    load.tab = "COD load";
    load.xTitle = "Measured COD load g/h";
    load.predicted = {22, 28, 41};
    comparison.charts = {cod, load};
    return comparison;
}

}  // namespace

class ResultsWindowsDesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    // Declared after root_, so it is destroyed first when the test object goes: the shell lets go
    // of its databases before the temporary folder is removed.
    std::unique_ptr<DesktopShell> shell_;
    // Not owned: the shell holds the object. Set by open(), and valid only as long as that shell
    // lives.
    Person* person_ = nullptr;

    // Builds a new desktop on copies in a temporary folder and opens works 1 of the sample. Each
    // test that needs a shell calls this first. beforeOpening gets the path of the copied dialog
    // database, after the copy is made and before the shell opens it, which is the moment to alter
    // what start-up will read.
    void open(const std::function<void(const std::filesystem::path& dialogFile)>& beforeOpening = {})
    {
        root_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path r = root_->path().toStdString();
        // Must name the folder that holds samples and DIALOG.MDB. When the variable is unset the
        // path is empty, the sources are looked for relative to the working directory, and
        // copy_file throws if they aren't there.
        const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        std::filesystem::create_directories(r / "data");
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", r / "data" / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", r / "data" / "bsm1_dry_weather.inf");
        std::filesystem::copy_file(program / "DIALOG.MDB", r / "DIALOG.MDB");
        if (beforeOpening)
            beforeOpening(r / "DIALOG.MDB");
        auto ui = std::make_unique<Person>();
        // Taken before the move below, after which ui is empty.
        person_ = ui.get();
        shell_ = std::make_unique<DesktopShell>(Locations{r / "velda.ini", r / "data", program}, std::move(ui));
        ShellContext& context = shell_->context();
        context.settings().userFolder = (r / "data").string();
        context.worksDatabase = WorksDatabase::OpenShared(r / "data" / "sample.mdb");
        // The dialog database has to be open before the process types are loaded, because
        // LoadProcessTypes is handed its connection.
        context.dialogDatabase = DialogDatabase::Open(r / "DIALOG.MDB");
        context.dialogDatabase->OpenCursors();
        shell_->works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell_->works().build().OpenWorksById(1);
    }

private slots:
    // Checks the conversion alone, without a shell. The second argument, 3, must come back as
    // iArray.
    void theComparisonDocumentHoldsAPointChartAndTheLinePerTab()
    {
        const ResultsDocument document = MonitorComparisonDocument(EffluentComparison(), 3);
        QCOMPARE(document.caption, std::string("Effluent monitor"));
        QCOMPARE(document.tabs, (std::vector<std::string>{"COD", "COD load"}));
        QVERIFY(document.showCompare && document.viewMenuDisabled);
        QCOMPARE(document.view, std::int16_t{1});
        QCOMPARE(document.iProcess, 5600);
        QCOMPARE(document.iArray, 3);
        const Chart2D& cod = document.compareCharts[0];
        QCOMPARE(cod.seriesCount, 2);
        // Three measured values but two predictions leave two points, (20, 22) and (30, 28); the
        // measured 40 has no partner.
        QCOMPARE(cod.pointCount, 2);
        QCOMPARE(cod.styles, (std::vector<int>{series_style::Points, series_style::Line}));
        // A failed QVERIFY leaves the test here, so the two labels below are not read from a list
        // that is too short.
        QVERIFY(cod.labels.size() >= 2);
        QCOMPARE(cod.labels[0], std::string("COD"));
        QCOMPARE(cod.labels[1], std::string("45\u00b0"));
        // Points and series count from 1: X(2) is the second measured value, Y(1, 2) its
        // prediction, and Y(2, 2) the line, which equals X there.
        QCOMPARE(cod.X(2), 30.0);
        QCOMPARE(cod.Y(1, 2), 28.0);
        QCOMPARE(cod.Y(2, 2), 30.0);  // the 45 degree line through the measured values
        QCOMPARE(cod.xTitle, std::string("Measured COD mg/l"));
        QCOMPARE(cod.footer, std::string("r\u00b2 = 0.84"));
        QCOMPARE(document.compareCharts[1].pointCount, 3);
        QCOMPARE(document.compareCharts[1].xTitle, std::string("Measured COD load g/h"));
    }

    void aMonitorsComparisonOpensAsComparisonTabsOfTheRegistry()
    {
        open();
        ResultsRegistry& registry = shell_->menus().registry();
        const int before = registry.openCount();
        RunServices& run = shell_->works().modules().run();
        // The shell must have connected this hook; it is checked before it is called.
        QVERIFY(run.comparisonWindow);
        QCOMPARE(run.comparisonWindow(EffluentComparison()), MessageNumber{0});
        QCOMPARE(registry.openCount(), before + 1);
        // The window just opened is taken to be the last of the open slots.
        const std::int16_t slot = registry.openSlots().back();
        ResultsWindow* window = shell_->menus().resultsWindow(slot);
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Effluent monitor"));
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("gphCompare"));
        QVERIFY(tabs != nullptr);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("COD load"));
        QCOMPARE(registry.slot(slot)->view, std::int16_t{1});
        // Window / Close All results closes it like any other results window.
        registry.CloseAllGraphs();
        // The count must reach 0, not just the earlier number, and at once: no events are
        // processed between the call and this check.
        QCOMPARE(registry.openCount(), 0);
    }

    void theNameListAndTheProcessReportsOpenInReportWindows()
    {
        open();
        QMdiArea* area = shell_->window().mdiArea();
        // Collects the report windows among all the area's windows. subWindowList gives them in
        // order of creation by default, so back() is the newest report.
        const auto reports = [area] {
            QList<StreamSummaryWindow*> found;
            for (QMdiSubWindow* frame : area->subWindowList())
                if (auto* report = qobject_cast<StreamSummaryWindow*>(frame->widget()))
                    found.push_back(report);
            return found;
        };
        shell_->flowsheet().findChild<QAction*>(QStringLiteral("mnuStreamNames"))->trigger();
        QCOMPARE(reports().size(), 1);
        StreamSummaryWindow* names = reports().back();
        QCOMPARE(names->windowTitle(), QStringLiteral("Stream Summary Report"));
        QTableWidget* grid = names->grid();
        QCOMPARE(grid->columnCount(), 3);
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("From"));
        // The name list should have one row for each live stream, so the expected count is taken
        // from the streams themselves, which are numbered from 1.
        int live = 0;
        const Flowstreams& streams = shell_->runs().simulate().streams().Streams();
        for (int i = 1; i <= streams.count(); ++i)
            live += streams[i].Live() ? 1 : 0;
        // Without this, an empty grid would match a count of 0 and the comparison below would
        // prove nothing.
        QVERIFY(live > 0);
        QCOMPARE(grid->rowCount(), live);
        QVERIFY(!grid->horizontalHeader()->isHidden());
        QVERIFY(names->menuBar()->findChild<QMenu*>() != nullptr);  // the report window's own menus

        // Process results: the works and run names first, headings hidden; every command makes its own window.
        shell_->flowsheet().findChild<QAction*>(QStringLiteral("mnuProcessReports10"))->trigger();
        shell_->flowsheet().findChild<QAction*>(QStringLiteral("mnuProcessReports10"))->trigger();
        // The name list plus one window for each of the two triggers makes 3; a command that
        // reused its window would give 2.
        QCOMPARE(reports().size(), 3);
        StreamSummaryWindow* process = reports().back();
        QCOMPARE(process->windowTitle(), QStringLiteral("Process results"));
        QVERIFY(process->grid()->rowCount() >= 2);
        QCOMPARE(process->grid()->item(0, 0)->text(), QString::fromStdString(shell_->works().build().works().Name));
        QVERIFY(process->grid()->horizontalHeader()->isHidden());
    }

    // A report window stands wholly on the screen, its buttons in reach: in a main window
    // smaller than the report's own size, and in one that stands partly off its screen.
    void reportWindowsOpenWhollyInView()
    {
        open();
        MainWindow& main = shell_->window();
        QMdiArea* area = main.mdiArea();
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen != nullptr);
        const QRect available = screen->availableGeometry();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QRect places[] = {
            // smaller than a report's 720 x 520
            QRect(available.left() + 20, available.top() + 20, 600, 420),
            // its right half and bottom beyond the screen's edges
            QRect(available.right() - available.width() / 2, available.bottom() - available.height() / 2,
                  available.width(), available.height()),
        };
        for (const QRect& place : places) {
            main.setGeometry(place);
            // Lets the new geometry reach the MDI area before a report is placed in it.
            QCoreApplication::processEvents();
            for (const char* command : {"mnuProcessReports10", "mnuStreamNames", "mnuProcessReports20"}) {
                shell_->flowsheet().findChild<QAction*>(QString::fromLatin1(command))->trigger();
                QCoreApplication::processEvents();
                QMdiSubWindow* frame = area->activeSubWindow();
                QVERIFY(frame != nullptr);
                QVERIFY(qobject_cast<StreamSummaryWindow*>(frame->widget()) != nullptr);
                // A frame's position is relative to the viewport, so it is mapped through the
                // viewport before it is compared with the screen.
                const QRect global(area->viewport()->mapToGlobal(frame->pos()), frame->size());
                QVERIFY2(available.contains(global), command);
                // The screen check alone isn't enough: in the small main window a frame could lie
                // on the screen and still be cut off by the viewport.
                QVERIFY2(QRect(QPoint(0, 0), area->viewport()->size()).contains(frame->geometry()), command);
                const auto* report = qobject_cast<StreamSummaryWindow*>(frame->widget());
                const QRect ok(report->button(0)->mapToGlobal(QPoint(0, 0)), report->button(0)->size());
                QVERIFY2(available.contains(ok), command);
            }
            // Clears the reports before the next place. The list is a copy, so closing frames
            // doesn't disturb the loop.
            for (QMdiSubWindow* frame : area->subWindowList())
                if (qobject_cast<StreamSummaryWindow*>(frame->widget()) != nullptr)
                    frame->close();
            QCoreApplication::processEvents();
        }
    }

    // The views a unit's Results offers are those start-up read with the report dialogs.
    void theViewChoiceIsTheOneReadAtStartUp()
    {
        open([](const std::filesystem::path& dialogFile) { SetViewCaption(dialogFile, "Time series at start"); });
        QVERIFY(shell_->works().build().LoadReportDialogs());
        SetViewCaption(root_->path().toStdString() + "/DIALOG.MDB", "Changed since");
        const std::filesystem::path file = std::filesystem::path(root_->path().toStdString()) / "unit.res";
        {
            // The inner scope closes the file, so its rows are written out before the results are
            // asked for. Binary mode keeps each \r\n as it stands on every platform.
            std::ofstream out(file, std::ios::binary);
            out << "0, 2.5, 30\r\n1, 2.6, 29\r\n";
        }
        UnitResultsView view;
        view.typeCode = 200;
        view.unitName = "Tank";
        view.file = file;
        view.columnNames = {"MLSS", "Temperature"};
        // The view choice is cancelled by Person, and a cancelled choice must still return 0, not
        // an error message.
        QCOMPARE(shell_->works().modules().run().resultsWindow(view), MessageNumber{0});
        QCOMPARE(person_->viewLists.size(), 1u);
        const std::vector<std::string>& offered = person_->viewLists.front();
        QVERIFY(std::find(offered.begin(), offered.end(), "Time series at start") != offered.end());
        QVERIFY(std::find(offered.begin(), offered.end(), "Changed since") == offered.end());
    }

    // Closing the run closes every results window of it, a unit's as a stream's, and
    // clears its progress, its times and its status from the window; the runs that a
    // study opens and closes unattended close only the windows of their streams.
    void closingTheRunClosesItsResultsWindowsAndClearsItsProgress()
    {
        open();
        SIMULATE& sim = shell_->runs().simulate();
        MainWindow& window = shell_->window();
        QMdiArea* area = window.mdiArea();
        ResultsRegistry& registry = shell_->menus().registry();
        for (const bool study : {false, true}) {
            const QString what = study ? QStringLiteral("a study's run") : QStringLiteral("the person's run");
            sim.SetUnattended(study);
            QVERIFY(sim.OpenRunById(3, false));
            QVERIFY(sim.run().IsFinished());
            sim.ShowRunStatus();
            QCOMPARE(window.progressValue(), 100);
            // Kept now, because the status text is searched for this name after the run has
            // closed.
            const QString name = QString::fromStdString(sim.run().Name);
            QVERIFY(!name.isEmpty() && window.statusPanelText().startsWith(name));
            // A plain label serves as the window of stream 2. With WA_DeleteOnClose, closing the
            // frame deletes it, and the QPointer turning null is how the test sees the close.
            QPointer<QMdiSubWindow> stream = area->addSubWindow(new QLabel(QStringLiteral("stream 2")));
            stream->setAttribute(Qt::WA_DeleteOnClose);
            const std::int16_t streamSlot = shell_->menus().AdoptGraphWindow(stream, 2);
            QCOMPARE(registry.streamRecord(2).slot, streamSlot);
            const std::int16_t unitSlot = registry.NewGraphWindow("Biological reactor", "", "", "");
            QPointer<QMdiSubWindow> unit = shell_->menus().resultsFrame(unitSlot);
            QVERIFY(unit != nullptr);

            QVERIFY(sim.CloseRun(false));
            // The deletion happens through the event loop after the close, so the check is retried
            // for a while instead of being made once.
            QTRY_VERIFY2(stream.isNull(), qPrintable(what));
            QVERIFY(!registry.isOpen(streamSlot));
            QCOMPARE(registry.streamRecord(2).slot, std::int16_t{0});
            if (study) {
                // In the unattended pass the unit's window must outlive the run, so it is closed
                // here by hand.
                QVERIFY2(!unit.isNull() && registry.isOpen(unitSlot), qPrintable(what));
                registry.CloseAllGraphs();
            } else {
                QTRY_VERIFY2(unit.isNull(), qPrintable(what));
                QCOMPARE(registry.openCount(), 0);
                QCOMPARE(window.progressValue(), 0);
                QCOMPARE(window.runPanelText(0), QString());
                QCOMPARE(window.runPanelText(3), QString());
                QVERIFY2(!window.statusPanelText().contains(name), qPrintable(window.statusPanelText()));
            }
        }
        sim.SetUnattended(false);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ResultsWindowsDesktopTest)
#include "results_windows_desktop_test.moc"
