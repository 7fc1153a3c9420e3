#pragma once
// Run control on the desktop. The run loop runs on one engine thread that
// lives as long as the program, so that every engine call of every run (and
// the release call before the next run) comes from the same thread, and the
// window stays responsive while an interval is integrated. Go and Step are
// handed to that thread; Pause and Stop set the loop's flags from the window's
// thread and take effect at the next interval end; while Stop's question is
// open the run holds there. Everything the loop shows
// (status bar, progress, messages, button states) is posted back to the
// window's thread. An interval that takes far longer than those before it is
// named in the status bar with the time reached, so that a stuck run can be
// stopped.

#include "run/run_loop.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace velda::frontend::ui {

struct RunDisplay {
    std::function<void(const QString&)> status = [](const QString&) {};
    std::function<void(int)> progress = [](int) {};
    // The run toolbar's Start, End and Time panels, from a copy of the run.
    std::function<void(const CurrentRun&)> panels = [](const CurrentRun&) {};
    std::function<void(RunState)> commandsFor = [](RunState) {};
    // "Do you really want to stop the simulation?": true for Yes.
    std::function<bool()> confirmStop = [] { return true; };
};

class RunController {
public:
    explicit RunController(RunDisplay display);
    ~RunController();
    RunController(const RunController&) = delete;
    RunController& operator=(const RunController&) = delete;

    // Makes a run current with its services; the display hooks are added here.
    // Refused (false) while a Go or Step of the current run is under way.
    bool SetRun(CurrentRun& run, RunLoopServices services, FinishRule rule = FinishRule::ByIntervals);
    void ClearRun();
    // Ends the engine thread: a run under way pauses at the end of its interval first.
    // Called before the run and the works it integrates go (the program closing with a
    // run going), so that no interval reads them once freed; the controller runs no
    // further command.
    void EndEngineThread();
    bool HasRun() const { return loop_ != nullptr; }

    // The commands of the run toolbar and the Run menu (from the window's thread).
    void Command(RunCommand command);
    RunState State() const { return loop_ ? loop_->State() : RunState::Finished; }
    bool Busy() const { return busy_.load(); }
    bool HaltedByFailure() const { return loop_ && loop_->HaltedByFailure(); }
    bool EndedByStop() const { return loop_ && loop_->EndedByStop(); }
    double PlannedHours() const { return loop_ ? loop_->PlannedHours() : 0.0; }
    QThread* EngineThread() { return &thread_; }
    // Runs the work on the engine thread and returns when it is done (the batch
    // runner's Go, which must reach the engine from the thread of every other run),
    // serving the window's events while it waits. Refused (false) while a Go or
    // Step is under way.
    bool RunOnEngineThread(const std::function<void()>& work);
    // Runs the work on the window's thread, waiting for it when called from another
    // thread (messages and diagnostics of the run).
    void OnWindowThread(const std::function<void()>& work);

    // How long an interval may take, against the mean of those before it, before
    // the status bar says so; and the least time that counts as long.
    void SetSlowIntervalRule(double factor, std::chrono::milliseconds least);

private:
    void OnEngineThread(std::function<void()> work);
    void Post(std::function<void()> work);
    void CheckSlowInterval();

    RunDisplay display_;
    QThread thread_;
    QObject* worker_ = nullptr;  // lives on the engine thread
    QObject gui_;                // lives on the window's thread
    QTimer watchdog_;
    std::unique_ptr<RunLoop> loop_;
    std::atomic<bool> busy_{false};
    std::atomic<bool> goAsked_{false};  // the command under way is a Go (not a Step)

    // Interval timing, written by the engine thread.
    std::mutex timing_;
    std::chrono::steady_clock::time_point intervalStart_{};
    double meanSeconds_ = 0;
    int timedIntervals_ = 0;
    double reachedHours_ = 0;
    bool slowShown_ = false;
    double slowFactor_ = 10;
    std::chrono::milliseconds slowLeast_{5000};
};

}  // namespace velda::frontend::ui
