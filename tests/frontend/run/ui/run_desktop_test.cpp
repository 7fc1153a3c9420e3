// The run commands of the desktop program: the Run menu and the run toolbar
// reach the run loop, the engine runs off the window's thread, and the status
// bar shows the simulated time with the progress bar.

#include "app/desktop_shell.h"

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

class RunDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void runMenuAndToolbarDriveTheRun()
    {
        QTemporaryDir root;
        const std::filesystem::path r = root.path().toStdString();
        DesktopShell shell(Locations{r / "velda.ini", r / "data", qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString()});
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
        shell.window().runButton(2)->click();  // Pause
        QTRY_VERIFY(!shell.runControl().Busy());
        QCOMPARE(shell.runControl().State(), RunState::Paused);
        QVERIFY(shell.runItem(0)->isEnabled());
        QVERIFY(shell.runItem(3)->isEnabled());

        shell.runItem(0)->trigger();  // resume
        QTRY_VERIFY(!shell.runControl().Busy());
        QCOMPARE(calls.load(), 40);
        QVERIFY(!onWindowThread);
        QCOMPARE(shell.window().progressValue(), 100);
        QVERIFY2(shell.window().statusPanelText().contains(QStringLiteral("Time ")), qPrintable(shell.window().statusPanelText()));
        QVERIFY(shell.window().statusPanelText().contains(QStringLiteral("(10 h of 10 h)")));
        for (int code : {0, 2, 3})
            QVERIFY(!shell.runItem(code)->isEnabled());  // finished: read-only
    }
};

QTEST_MAIN(RunDesktopTest)
#include "run_desktop_test.moc"
