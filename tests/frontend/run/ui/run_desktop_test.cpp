// The run commands of the desktop program: the Run menu and the run toolbar
// reach the run loop, the engine runs off the window's thread, and the status
// bar shows the simulated time with the progress bar.

#include "app/desktop_shell.h"
#include "flowsheet/ui/palette_window.h"
#include "run/batch_runs.h"
#include "run/run_table.h"
#include "shell/menus/menu_tables.h"

#include <QStatusBar>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace velda::frontend;
using namespace velda::frontend::ui;

// Boxes are recorded and answered OK, so that nothing waits on a person.
class RecordingUi final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return answer::Ok;
    }
    void setStatusText(const std::string& text) override
    {
        status = text;
        QtUserInterface::setStatusText(text);
    }
    std::vector<std::string> texts;
    std::string status;
};

class RunDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void runMenuAndToolbarDriveTheRun()
    {
        QTemporaryDir root;
        const std::filesystem::path r = root.path().toStdString();
        DesktopShell shell(
            Locations{r / "velda.ini", r / "data", qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString()});
        QMenu* menu = shell.runMenu();
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), QStringLiteral("&Run"));
        QCOMPARE(shell.runItem(0)->text(), QStringLiteral("&Go"));
        QCOMPARE(shell.runItem(0)->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(shell.runItem(3)->shortcut(), QKeySequence(Qt::Key_F8));
        QVERIFY(!shell.runItem(1)->isVisible());
        for (int code : {0, 2, 3})
            QVERIFY(!shell.runItem(code)->isEnabled());  // no run open

        CurrentRun run;
        run.ID = 1;
        run.Name = "Dry weather";
        run.StartTime = 46000;
        run.InputTimestep = 0.25;
        run.OutputTimestep = 1;
        run.EndTime = run.StartTime + 40 * 0.25 / 24;
        run.RecomputeTimesteps();
        std::atomic<int> calls{0};
        std::atomic<bool> onWindowThread{false};
        QThread* windowThread = QThread::currentThread();
        RunLoopServices services;
        services.callEngineInterval = [&] {
            if (QThread::currentThread() == windowThread)
                onWindowThread = true;
            ++calls;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return MessageNumber{0};
        };
        QVERIFY(shell.runControl().SetRun(run, services));
        QVERIFY(shell.runItem(0)->isEnabled());
        QVERIFY(!shell.runItem(2)->isEnabled());

        shell.runItem(0)->trigger();  // Go from the menu presses the toolbar's Go
        QTRY_VERIFY(calls.load() >= 2);
        QVERIFY(shell.window().runButton(2)->isEnabled());
        QVERIFY(!shell.window().runButton(0)->isEnabled());
        // The pointer rests on the greyed Go: the status bar says why.
        shell.window().statusBar()->showMessage(shell.window().runButton(0)->statusTip());
        QCOMPARE(shell.window().statusBar()->currentMessage(),
                 QStringLiteral("The run is going: pause or stop it first."));
        shell.window().runButton(2)->click();  // Pause
        QTRY_VERIFY(!shell.runControl().Busy());
        QCOMPARE(shell.runControl().State(), RunState::Paused);
        // Paused, the run is not going: the bar no longer says it is.
        QCOMPARE(shell.window().statusBar()->currentMessage(), QString());
        QVERIFY(shell.runItem(0)->isEnabled());
        QVERIFY(shell.runItem(3)->isEnabled());

        shell.runItem(0)->trigger();  // resume
        QTRY_VERIFY(!shell.runControl().Busy());
        QCOMPARE(calls.load(), 40);
        QVERIFY(!onWindowThread);
        QCOMPARE(shell.window().progressValue(), 100);
        QVERIFY2(shell.window().statusPanelText().contains(QStringLiteral("Time ")),
                 qPrintable(shell.window().statusPanelText()));
        QVERIFY(shell.window().statusPanelText().contains(QStringLiteral("(10 h of 10 h)")));
        for (int code : {0, 2, 3})
            QVERIFY(!shell.runItem(code)->isEnabled());  // finished: read-only
    }

    // The sample works opened in the window, its run opened from the File menu's
    // lifecycle, run from the Run menu on the engine thread, saved and closed.
    void theSampleWorksRunsFromTheWindow()
    {
        QTemporaryDir root;
        const std::filesystem::path r = root.path().toStdString();
        const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        std::filesystem::create_directories(r / "data");
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", r / "data" / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", r / "data" / "bsm1_dry_weather.inf");
        auto ui = std::make_unique<RecordingUi>();
        RecordingUi& boxes = *ui;
        DesktopShell shell(Locations{r / "velda.ini", r / "data", program}, std::move(ui));
        ShellContext& context = shell.context();
        context.settings().userFolder = (r / "data").string();
        context.worksDatabase = WorksDatabase::OpenShared(r / "data" / "sample.mdb");
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        shell.works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell.works().build().OpenWorksById(1);
        QCOMPARE(shell.works().build().works().ID, std::int16_t{1});
        shell.runs().RefreshMenus();
        QVERIFY(shell.window().fileMenuState().enabled(file_item::OpenRun));
        QVERIFY(!shell.window().fileMenuState().enabled(file_item::SaveRun));

        SIMULATE& sim = shell.runs().simulate();
        QVERIFY(sim.OpenRunById(1, false));
        sim.run().EndTime = sim.run().StartTime + 0.5;
        sim.run().RecomputeTimesteps();
        QVERIFY(shell.runControl().HasRun());
        QVERIFY(shell.runItem(0)->isEnabled());
        QVERIFY(shell.window().fileMenuState().enabled(file_item::SaveRun));
        if (PaletteWindow* palette = shell.flowsheet().palette())
            QVERIFY(!palette->isVisible());  // no units are placed while a run is open

        shell.runItem(0)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && shell.runControl().State() == RunState::Finished, 20000);
        QCOMPARE(sim.run().IntervalsDone, 48);
        QVERIFY(shell.window().statusPanelText().contains(QStringLiteral("(12 h of 12 h)")));
        QTRY_VERIFY(!boxes.texts.empty());
        QVERIFY(shell.flowsheet().editor().runFinished);  // the flowsheet's menus are read-only now
        QVERIFY(QString::fromStdString(boxes.texts.back()).contains(QStringLiteral("read only")));

        shell.window().fileItem(file_item::SaveRun)->trigger();
        CurrentRun row;
        QVERIFY(ReadRunRow(context.worksDatabase->db(), 1, 1, row));
        QVERIFY(row.IsFinished());
        QCOMPARE(row.NumberOfTimesteps, 48);
        shell.window().fileItem(file_item::CloseRun)->trigger();
        QVERIFY(!sim.run().IsOpen());
        QVERIFY(!shell.runControl().HasRun());
        QVERIFY(!shell.window().fileMenuState().enabled(file_item::CloseRun));
    }

    // An engine failure part-way through a run started from the window halts
    // the run at the time reached and says so: the failure's message is shown,
    // never "This run has been completed", and the run stays unfinished with
    // its definition, also when it is saved. A failure of the very first
    // interval leaves the run ready with its definition.
    void anIntervalFailureIsShownAndTheRunIsNotReportedCompleted()
    {
        QTemporaryDir root;
        const std::filesystem::path r = root.path().toStdString();
        const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        std::filesystem::create_directories(r / "data");
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", r / "data" / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", r / "data" / "bsm1_dry_weather.inf");
        auto ui = std::make_unique<RecordingUi>();
        RecordingUi& boxes = *ui;
        DesktopShell shell(Locations{r / "velda.ini", r / "data", program}, std::move(ui));
        ShellContext& context = shell.context();
        context.settings().userFolder = (r / "data").string();
        context.worksDatabase = WorksDatabase::OpenShared(r / "data" / "sample.mdb");
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        shell.works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell.works().build().OpenWorksById(1);
        SIMULATE& sim = shell.runs().simulate();
        struct Case {
            int failingCall;
            RunState after;
            std::int32_t intervalsKept;
        };
        for (const Case c : {Case{7, RunState::Paused, 6}, Case{1, RunState::Ready, 0}}) {
            const int failingCall = c.failingCall;
            // The engine gives up on the chosen interval, as it does when the
            // accuracy cannot be reached at the smallest step the run allows.
            sim.adaptLoop = [failingCall](RunLoopServices& services) {
                services.callEngineInterval = [call = services.callEngineInterval, failingCall, calls = 0]() mutable {
                    return ++calls == failingCall ? EngineToleranceTooTight : call();
                };
            };
            QVERIFY(sim.OpenRunById(1, false));
            sim.run().EndTime = sim.run().StartTime + 0.5;
            sim.run().RecomputeTimesteps();
            const std::int32_t defined = sim.run().NumberOfTimesteps;
            boxes.texts.clear();
            shell.runItem(0)->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && shell.runControl().State() == c.after, 20000);
            QTRY_VERIFY(!boxes.texts.empty());
            QApplication::processEvents();
            std::string told;
            for (const std::string& t : boxes.texts)
                told += t + " | ";
            QVERIFY2(told.find("Tolerance too tight") != std::string::npos, told.c_str());
            QVERIFY2(told.find("read only") == std::string::npos, told.c_str());
            QCOMPARE(sim.run().IntervalsDone, c.intervalsKept);
            if (c.after == RunState::Paused) {
                // Halted at the time reached, unfinished, and said so with the time.
                QVERIFY(shell.runControl().HaltedByFailure());
                QVERIFY2(told.find("completed") == std::string::npos, told.c_str());
                QVERIFY2(boxes.status.find("The run failed at 1.5 h of 12 h; it is not finished.") != std::string::npos,
                         boxes.status.c_str());
                // Saved, it is stored as the unfinished run it is.
                QVERIFY(sim.SaveRun());
                QCOMPARE(sim.StoredRunFinished(1), std::optional<bool>(false));
            } else
                QVERIFY(!shell.runControl().HaltedByFailure());
            QVERIFY(!sim.run().IsFinished());
            QCOMPARE(sim.run().NumberOfTimesteps, defined);  // the definition stands
            shell.window().fileItem(file_item::CloseRun)->trigger();
        }
    }

    // Tools, Batch run, Run: the jobs of velda.bch on the engine thread, the window serving its events.
    void aBatchRunsFromTheToolsMenu()
    {
        QTemporaryDir root;
        const std::filesystem::path r = root.path().toStdString();
        const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        std::filesystem::create_directories(r / "data");
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", r / "data" / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", r / "data" / "bsm1_dry_weather.inf");
        auto ui = std::make_unique<RecordingUi>();
        RecordingUi& boxes = *ui;
        DesktopShell shell(Locations{r / "velda.ini", r / "data", program}, std::move(ui));
        ShellContext& context = shell.context();
        context.settings().userFolder = (r / "data").string();
        context.worksDatabase = WorksDatabase::OpenShared(r / "data" / "sample.mdb");
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        shell.works().build().LoadProcessTypes(context.dialogDatabase->db());
        {
            CurrentRun row;
            QVERIFY(ReadRunRow(context.worksDatabase->db(), 1, 1, row));
            row.ID = 1;
            row.EndTime = row.StartTime + 0.25;
            row.RecomputeTimesteps();
            WriteRunRow(context.worksDatabase->db(), 1, row);
        }
        QVERIFY(WriteBatchFile(r / "data" / BatchFileName, {{1, 1, -1}}));

        shell.window().toolBatchRun()->trigger();
        QVERIFY(!boxes.texts.empty());
        QCOMPARE(QString::fromStdString(boxes.texts.back()), QStringLiteral("Batch runs completed."));
        CurrentRun row;
        QVERIFY(ReadRunRow(context.worksDatabase->db(), 1, 1, row));
        QVERIFY(row.IsFinished());
        QCOMPARE(row.NumberOfTimesteps, 24);
        QCOMPARE(shell.works().build().works().ID, std::int16_t{1});  // the last job's works stays open
        QVERIFY(!shell.runs().simulate().run().IsOpen());

        // A job whose run is not there: the box says which job failed and why.
        QVERIFY(WriteBatchFile(r / "data" / BatchFileName, {{1, 99, -1}}));
        shell.window().toolBatchRun()->trigger();
        const QString failed = QString::fromStdString(boxes.texts.back());
        QVERIFY2(failed.startsWith(
                     QStringLiteral("Batch runs ended: 1 of 1 jobs did not run to their end or were not saved.")),
                 qPrintable(failed));
        QVERIFY2(failed.contains(QStringLiteral("Job 1 of 1: works 1, run 99: the run could not be opened")),
                 qPrintable(failed));

        // Run 1 is finished now: beside a failed job, it too produced nothing, and
        // the box names both.
        QVERIFY(WriteBatchFile(r / "data" / BatchFileName, {{1, 1, -1}, {1, 99, -1}}));
        shell.window().toolBatchRun()->trigger();
        const QString both = QString::fromStdString(boxes.texts.back());
        QVERIFY2(both.startsWith(QStringLiteral("Batch runs ended: 2 of 2 jobs produced nothing: ")), qPrintable(both));
        QVERIFY2(both.contains(QStringLiteral("Job 1 of 2: works 1, run 1: finished already, not run")),
                 qPrintable(both));
        QVERIFY2(both.contains(QStringLiteral("Job 2 of 2: works 1, run 99: the run could not be opened")),
                 qPrintable(both));
    }
};

QTEST_MAIN(RunDesktopTest)
#include "run_desktop_test.moc"
