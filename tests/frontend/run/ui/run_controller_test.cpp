// Run control on the desktop: the loop on the engine thread, every engine call
// of every run on that one thread and never the window's, the status bar and
// progress following the run, Pause and Stop heard at the next interval end.

#include "run/ui/run_controller.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

CurrentRun RunOf(int intervals)
{
    CurrentRun run;
    run.ID = 1;
    run.Name = "Dry weather";
    run.StartTime = 46000;
    run.InputTimestep = 0.25;
    run.OutputTimestep = 1;
    run.EndTime = run.StartTime + intervals * 0.25 / 24;
    run.RecomputeTimesteps();
    return run;
}

struct EngineThreads {
    std::mutex mutex;
    std::set<QThread*> threads;
    std::atomic<int> calls{0};
    std::atomic<int> sleepMs{0};
};

RunLoopServices Recording(EngineThreads& engine)
{
    RunLoopServices s;
    s.buildEngineArrays = [&engine] {
        std::lock_guard lock(engine.mutex);
        engine.threads.insert(QThread::currentThread());
        return MessageNumber{0};
    };
    s.callEngineInterval = [&engine] {
        {
            std::lock_guard lock(engine.mutex);
            engine.threads.insert(QThread::currentThread());
        }
        ++engine.calls;
        if (engine.sleepMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(engine.sleepMs.load()));
        return MessageNumber{0};
    };
    return s;
}

// Holds the engine's thread until the window has seen what the test waits for;
// a minute at most, so that a fault shows as a failure rather than a hang.
void WaitFor(const std::atomic<bool>& seen)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!seen && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

class RunControllerTest : public QObject {
    Q_OBJECT
private slots:
    void goRunsOffTheWindowThreadAndTheStatusFollows()
    {
        QString status;
        int progress = -1;
        RunState shown = RunState::Ready;
        RunDisplay display;
        display.status = [&](const QString& t) { status = t; };
        display.progress = [&](int p) { progress = p; };
        display.commandsFor = [&](RunState s) { shown = s; };
        RunController controller(display);
        EngineThreads engine;

        CurrentRun first = RunOf(8);
        QVERIFY(controller.SetRun(first, Recording(engine)));
        controller.Command(RunCommand::Go);
        QTRY_VERIFY(!controller.Busy());
        QCOMPARE(engine.calls.load(), 8);
        QCOMPARE(controller.State(), RunState::Finished);
        QCOMPARE(shown, RunState::Finished);
        QCOMPARE(progress, 100);
        QVERIFY2(status.contains(QStringLiteral("(2 h of 2 h)")), qPrintable(status));
        QVERIFY(status.startsWith(QStringLiteral("Dry weather  Start ")));

        // A second run: its calls come from the same engine thread.
        CurrentRun second = RunOf(4);
        QVERIFY(controller.SetRun(second, Recording(engine)));
        controller.Command(RunCommand::Step);
        QTRY_VERIFY(!controller.Busy());
        QCOMPARE(controller.State(), RunState::Paused);
        QCOMPARE(progress, 25);
        controller.Command(RunCommand::Go);
        QTRY_VERIFY(!controller.Busy());
        QCOMPARE(engine.calls.load(), 12);
        QCOMPARE(engine.threads.size(), std::size_t{1});
        QVERIFY(*engine.threads.begin() == controller.EngineThread());
        QVERIFY(*engine.threads.begin() != QThread::currentThread());
    }

    // While Stop's question is open the run holds at the end of the interval it was
    // asked in: No lets it go on from there, Yes ends it there.
    void theRunHoldsWhileStopsQuestionIsOpen()
    {
        EngineThreads engine;
        engine.sleepMs = 20;
        int askedAt = -1, heldAt = -1;
        bool answer = false;
        RunDisplay display;
        display.confirmStop = [&] {
            askedAt = engine.calls.load();
            QTest::qWait(200);  // the person reads the question; ten intervals' time
            heldAt = engine.calls.load();
            return answer;
        };
        RunController controller(display);
        CurrentRun run = RunOf(400);
        QVERIFY(controller.SetRun(run, Recording(engine)));
        controller.Command(RunCommand::Go);
        QTRY_VERIFY(engine.calls.load() >= 2);
        controller.Command(RunCommand::Stop);  // No
        QVERIFY(heldAt - askedAt <= 1);
        QTRY_VERIFY(engine.calls.load() > heldAt + 1);  // going on
        QVERIFY(controller.Busy());

        answer = true;
        controller.Command(RunCommand::Stop);  // Yes
        QVERIFY(heldAt - askedAt <= 1);
        QTRY_VERIFY(!controller.Busy());
        QCOMPARE(controller.State(), RunState::Finished);
        QCOMPARE(run.IntervalsDone, heldAt);
        QCOMPARE(run.NumberOfTimesteps, heldAt);
        QCOMPARE(engine.calls.load(), heldAt);
    }

    // The program closing with a run going ends the engine thread first: once that has
    // returned no interval is under way and none starts, so that the run and the works
    // it integrates can go. The run holds at the end of the interval it was in.
    void endingTheEngineThreadLeavesNoIntervalUnderWay()
    {
        EngineThreads engine;
        engine.sleepMs = 20;
        std::atomic<bool> inInterval{false};
        RunController controller(RunDisplay{});
        CurrentRun run = RunOf(400);
        RunLoopServices s = Recording(engine);
        s.callEngineInterval = [&engine, &inInterval, call = s.callEngineInterval] {
            inInterval = true;
            const MessageNumber r = call();
            inInterval = false;
            return r;
        };
        QVERIFY(controller.SetRun(run, s));
        controller.Command(RunCommand::Go);
        QTRY_VERIFY(engine.calls.load() >= 2);
        controller.EndEngineThread();
        QVERIFY(!inInterval);
        const int ended = engine.calls.load();
        QCOMPARE(run.IntervalsDone, ended);
        QVERIFY(ended < 400);
        QTest::qWait(100);
        QCOMPARE(engine.calls.load(), ended);
        controller.Command(RunCommand::Go);  // heard by no thread
        QTest::qWait(100);
        QCOMPARE(engine.calls.load(), ended);
    }

    void pauseAndStopAreHeardWhileTheWindowStaysResponsive()
    {
        bool asked = false;
        RunDisplay display;
        display.confirmStop = [&] {
            asked = true;
            return true;
        };
        RunController controller(display);
        EngineThreads engine;
        engine.sleepMs = 20;
        CurrentRun run = RunOf(400);
        QVERIFY(controller.SetRun(run, Recording(engine)));
        controller.Command(RunCommand::Go);
        QTRY_VERIFY(engine.calls.load() >= 2);  // the window's event loop turns while the engine works
        QVERIFY(controller.Busy());
        controller.Command(RunCommand::Go);  // refused while running
        controller.Command(RunCommand::Pause);
        QTRY_VERIFY(!controller.Busy());
        QCOMPARE(controller.State(), RunState::Paused);
        const int paused = engine.calls.load();
        QVERIFY(paused < 400);
        QCOMPARE(run.IntervalsDone, paused);

        controller.Command(RunCommand::Go);
        QTRY_VERIFY(engine.calls.load() > paused + 1);
        controller.Command(RunCommand::Stop);
        QVERIFY(asked);
        QTRY_VERIFY(!controller.Busy());
        QCOMPARE(controller.State(), RunState::Finished);
        QVERIFY(run.NumberOfTimesteps < 400);
        QCOMPARE(run.NumberOfTimesteps, run.IntervalsDone);
    }

    void aLongIntervalIsNamedInTheStatusBar()
    {
        // The slow interval lasts until the status bar has named it, however long a
        // loaded machine takes to get there (a minute at most, so that a fault
        // cannot hang the test).
        QString status;
        QString named;
        std::atomic<bool> seen{false};
        RunDisplay display;
        display.status = [&](const QString& t) {
            status = t;
            if (named.isEmpty() && t.contains(QStringLiteral("taking far longer")))
                named = t, seen = true;
        };
        RunController controller(display);
        controller.SetSlowIntervalRule(10, std::chrono::milliseconds(300));
        EngineThreads engine;
        CurrentRun run = RunOf(3);
        RunLoopServices s = Recording(engine);
        s.callEngineInterval = [&engine, &seen] {
            if (++engine.calls == 3)
                WaitFor(seen);
            return MessageNumber{0};
        };
        QVERIFY(controller.SetRun(run, s));
        controller.Command(RunCommand::Go);
        QTRY_VERIFY_WITH_TIMEOUT(seen.load(), 60000);
        QVERIFY2(named.contains(QStringLiteral("from 0.5 h")), qPrintable(named));
        QTRY_VERIFY_WITH_TIMEOUT(!controller.Busy(), 60000);
    }

    void aNewRunsSlowFirstIntervalIsNamedByItsOwnTime()
    {
        // The first run reaches 0.75 h at a quick pace; the next run's first interval
        // is slow and must be named from 0 h, its own start, not the last run's time.
        QString status;
        QString named;
        std::atomic<bool> seen{false};
        RunDisplay display;
        display.status = [&](const QString& t) {
            status = t;
            if (named.isEmpty() && t.contains(QStringLiteral("has taken more than")))
                named = t, seen = true;
        };
        RunController controller(display);
        controller.SetSlowIntervalRule(10, std::chrono::milliseconds(300));
        EngineThreads engine;
        CurrentRun first = RunOf(3);
        QVERIFY(controller.SetRun(first, Recording(engine)));
        controller.Command(RunCommand::Go);
        QTRY_VERIFY(!controller.Busy());
        QCOMPARE(controller.State(), RunState::Finished);
        controller.ClearRun();

        std::atomic<int> calls{0};
        CurrentRun second = RunOf(3);
        RunLoopServices s = Recording(engine);
        s.callEngineInterval = [&calls, &seen] {
            if (++calls == 1)
                WaitFor(seen);
            return MessageNumber{0};
        };
        QVERIFY(controller.SetRun(second, s));
        controller.Command(RunCommand::Go);
        // No interval comes before the first: it is named by the time it has taken.
        QTRY_VERIFY_WITH_TIMEOUT(seen.load(), 60000);
        QVERIFY2(named.contains(QStringLiteral("The interval from 0 h has taken more than")), qPrintable(named));
        QVERIFY2(!named.contains(QStringLiteral("those before it")), qPrintable(named));
        QTRY_VERIFY_WITH_TIMEOUT(!controller.Busy(), 60000);
    }

    // A Go that the pre-run checks refuse runs nothing: while their message is open, and
    // after it, the tool bar and the status bar stand as they stood before the Go. The
    // message stays open well past the slow rule's least time, as a person reading it would.
    // A Step refused so is the same; a Go the checks let through shows the running state.
    void aGoTheChecksRefuseLeavesTheToolBarAndStatusAsTheyWere()
    {
        for (const RunCommand command : {RunCommand::Go, RunCommand::Step}) {
            QStringList statuses;
            QList<RunState> shownStates;
            RunDisplay display;
            display.status = [&](const QString& t) { statuses << t; };
            display.commandsFor = [&](RunState s) { shownStates << s; };
            RunController controller(display);
            controller.SetSlowIntervalRule(10, std::chrono::milliseconds(300));
            EngineThreads engine;
            CurrentRun run = RunOf(3);
            RunLoopServices s = Recording(engine);
            QList<RunState> shownBehindTheBox;
            s.validateForGo = [&] {
                controller.OnWindowThread([&] {
                    QTest::qWait(1500);  // the refusal's box is open; the window's loop turns
                    shownBehindTheBox = shownStates;
                });
                return MessageNumber{32085};
            };
            QVERIFY(controller.SetRun(run, s));
            const QStringList before = statuses;
            const QList<RunState> shownBefore = shownStates;
            QCOMPARE(shownBefore.last(), RunState::Ready);
            controller.Command(command);
            QTRY_VERIFY_WITH_TIMEOUT(!controller.Busy(), 60000);
            QCOMPARE(shownBehindTheBox, shownBefore);
            for (const RunState state : shownStates)
                QVERIFY(state != RunState::Running);
            QCOMPARE(shownStates.last(), RunState::Ready);
            QCOMPARE(statuses, before);
            QCOMPARE(engine.calls.load(), 0);
            QCOMPARE(controller.State(), RunState::Ready);
        }

        // Let through, the same Go shows its running state and runs to the end.
        QList<RunState> shownStates;
        RunDisplay display;
        display.commandsFor = [&](RunState s) { shownStates << s; };
        RunController controller(display);
        EngineThreads engine;
        CurrentRun run = RunOf(3);
        QVERIFY(controller.SetRun(run, Recording(engine)));
        controller.Command(RunCommand::Go);
        QTRY_VERIFY(!controller.Busy());
        QVERIFY(shownStates.contains(RunState::Running));
        QCOMPARE(shownStates.last(), RunState::Finished);
        QCOMPARE(engine.calls.load(), 3);
    }

    void aFailureShownAtTheFirstIntervalIsNoSlowInterval()
    {
        // The first interval fails and its message stays open well past the
        // slow rule's least time: what is open is the message, not a slow engine.
        QStringList statuses;
        RunDisplay display;
        display.status = [&](const QString& t) { statuses << t; };
        RunController controller(display);
        controller.SetSlowIntervalRule(10, std::chrono::milliseconds(300));
        EngineThreads engine;
        CurrentRun run = RunOf(3);
        RunLoopServices s = Recording(engine);
        s.callEngineInterval = [] { return MessageNumber{32085}; };
        bool shown = false;
        s.showStatus = [&shown](MessageNumber) {
            shown = true;
            QTest::qWait(1500);  // the box's own loop turns while it is open
        };
        QVERIFY(controller.SetRun(run, s));
        controller.Command(RunCommand::Go);
        QTRY_VERIFY_WITH_TIMEOUT(shown && !controller.Busy(), 60000);
        QTest::qWait(400);
        for (const QString& status : statuses)
            QVERIFY2(!status.contains(QStringLiteral("taking")) && !status.contains(QStringLiteral("has taken")),
                     qPrintable(status));
    }
};

QTEST_GUILESS_MAIN(RunControllerTest)
#include "run_controller_test.moc"
