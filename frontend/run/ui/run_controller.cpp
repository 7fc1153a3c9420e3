#include "run/ui/run_controller.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <utility>

namespace velda::frontend::ui {

RunController::RunController(RunDisplay display) : display_(std::move(display))
{
    thread_.setObjectName(QStringLiteral("engine"));
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
    watchdog_.setInterval(500);
    QObject::connect(&watchdog_, &QTimer::timeout, &gui_, [this] { CheckSlowInterval(); });
}

RunController::~RunController() { EndEngineThread(); }

void RunController::EndEngineThread()
{
    if (!thread_.isRunning())
        return;
    if (loop_)
        loop_->Control(RunCommand::Pause);
    thread_.quit();
    thread_.wait();
}

void RunController::SetSlowIntervalRule(double factor, std::chrono::milliseconds least)
{
    slowFactor_ = factor;
    slowLeast_ = least;
}

void RunController::OnEngineThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(worker_, std::move(work), Qt::QueuedConnection);
}

bool RunController::RunOnEngineThread(const std::function<void()>& work)
{
    if (!thread_.isRunning() || busy_.exchange(true))
        return false;
    // The window's thread keeps serving its events meanwhile: the work may hand
    // messages to it (OnWindowThread), and the window stays responsive.
    QEventLoop waiting;
    QMetaObject::invokeMethod(
        worker_,
        [this, &work, &waiting] {
            work();
            QMetaObject::invokeMethod(
                &gui_, [&waiting] { waiting.quit(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    waiting.exec();
    busy_ = false;
    return true;
}

void RunController::OnWindowThread(const std::function<void()>& work)
{
    if (QThread::currentThread() == gui_.thread())
        work();
    else
        QMetaObject::invokeMethod(
            &gui_, [&work] { work(); }, Qt::BlockingQueuedConnection);
}

void RunController::Post(std::function<void()> work)
{
    QMetaObject::invokeMethod(&gui_, std::move(work), Qt::QueuedConnection);
}

bool RunController::SetRun(CurrentRun& run, RunLoopServices services, FinishRule rule)
{
    if (busy_)
        return false;
    const auto timeInterval = [this](const CurrentRun& r) {
        std::lock_guard lock(timing_);
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - intervalStart_).count();
        if (intervalStart_.time_since_epoch().count() != 0) {
            meanSeconds_ = (meanSeconds_ * timedIntervals_ + seconds) / (timedIntervals_ + 1);
            ++timedIntervals_;
        }
        intervalStart_ = now;
        reachedHours_ = r.ElapsedTime();
        slowShown_ = false;
    };
    auto shownStatus = services.showRunStatus;
    services.showRunStatus = [this, shownStatus, timeInterval](const CurrentRun& r) {
        shownStatus(r);
        timeInterval(r);
        const QString text = QString::fromStdString(RunStatusText(r));
        const int percent = RunProgressPercent(r);
        Post([this, text, percent, shown = r] {
            display_.status(text);
            display_.progress(percent);
            display_.panels(shown);
        });
    };
    auto changed = services.stateChanged;
    services.stateChanged = [this, changed](RunState state) {
        changed(state);
        Post([this, state] { display_.commandsFor(state); });
    };
    auto shown = services.showStatus;
    services.showStatus = [this, shown](MessageNumber number) {
        {
            // The interval has ended with what is shown: the time the box stays
            // open is no engine's, and no slow interval is reported over it.
            std::lock_guard lock(timing_);
            intervalStart_ = {};
        }
        // Shown on the window's thread while the engine thread waits, as the loop would.
        QMetaObject::invokeMethod(
            &gui_, [shown, number] { shown(number); },
            QThread::currentThread() == gui_.thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    };
    // A Go the pre-run checks refuse leaves the window as it was: the tool bar goes to
    // its running state, and the interval's clock starts, only once they have passed.
    // Until then the time is the person's, reading what the checks show.
    auto validate = services.validateForGo;
    services.validateForGo = [this, validate] {
        const MessageNumber r = validate();
        if (r > 0)
            return r;
        {
            std::lock_guard lock(timing_);
            intervalStart_ = std::chrono::steady_clock::now();
            slowShown_ = false;
        }
        if (goAsked_)
            Post([this] { display_.commandsFor(RunState::Running); });
        return r;
    };
    services.confirmStop = [] { return true; };  // asked on the window's thread before the flag is set
    {
        // A new run is timed afresh from its own clock: the last run's reached
        // time and pace say nothing about this one's first interval.
        std::lock_guard lock(timing_);
        intervalStart_ = {};
        meanSeconds_ = 0;
        timedIntervals_ = 0;
        reachedHours_ = run.ElapsedTime();
        slowShown_ = false;
    }
    loop_ = std::make_unique<RunLoop>(run, std::move(services), rule);
    display_.status(QString::fromStdString(RunStatusText(run)));
    display_.progress(RunProgressPercent(run));
    display_.panels(run);
    display_.commandsFor(loop_->State());
    return true;
}

void RunController::ClearRun()
{
    if (!busy_)
        loop_.reset();
}

void RunController::Command(RunCommand command)
{
    if (!loop_ || !thread_.isRunning())
        return;
    switch (command) {
    case RunCommand::Go:
    case RunCommand::Step: {
        if (busy_.exchange(true))
            return;  // one Go or Step at a time
        // A run not yet set up is checked first (its clock and running state wait for
        // the checks); a run that goes on from where it stood runs at once.
        const bool checked = loop_->ChecksBeforeStart();
        goAsked_ = command == RunCommand::Go;
        {
            std::lock_guard lock(timing_);
            intervalStart_ = checked ? std::chrono::steady_clock::time_point{} : std::chrono::steady_clock::now();
            slowShown_ = false;
        }
        if (command == RunCommand::Go && !checked)
            display_.commandsFor(RunState::Running);
        watchdog_.start();
        RunLoop* loop = loop_.get();
        OnEngineThread([this, loop, command] {
            loop->Control(command);
            Post([this] {
                busy_ = false;
                watchdog_.stop();
                if (loop_)
                    display_.commandsFor(loop_->State());
            });
        });
        return;
    }
    case RunCommand::Pause: loop_->Control(RunCommand::Pause); return;
    case RunCommand::Stop: {
        const RunState state = loop_->State();
        if (state != RunState::Running && state != RunState::Paused)
            return;
        // The run holds while the question is open: a running loop pauses at
        // the end of the interval it is in, and Yes stops it there.
        const bool running = busy_;
        if (running)
            loop_->Control(RunCommand::Pause);
        const bool yes = display_.confirmStop();
        while (busy_)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!loop_ || loop_->State() != RunState::Paused)
            return;
        if (!yes) {
            if (running)
                Command(RunCommand::Go);  // No: the run goes on from where it held
            return;
        }
        // A paused run ends on the engine thread, where its files and arrays live.
        busy_ = true;
        RunLoop* loop = loop_.get();
        OnEngineThread([this, loop] {
            loop->Control(RunCommand::Stop, true);
            Post([this] {
                busy_ = false;
                if (loop_)
                    display_.commandsFor(loop_->State());
            });
        });
        return;
    }
    }
}

void RunController::CheckSlowInterval()
{
    std::lock_guard lock(timing_);
    if (!busy_ || slowShown_ || intervalStart_.time_since_epoch().count() == 0)
        return;
    const auto taken = std::chrono::steady_clock::now() - intervalStart_;
    const double seconds = std::chrono::duration<double>(taken).count();
    if (taken < slowLeast_ || (timedIntervals_ > 0 && seconds < slowFactor_ * meanSeconds_))
        return;
    slowShown_ = true;
    // The first interval of a Go has none before it to be compared with.
    if (timedIntervals_ == 0)
        display_.status(QStringLiteral("The interval from %1 h has taken more than %2 s so far; "
                                       "the run may be stopped and another method chosen.")
                            .arg(reachedHours_)
                            .arg(static_cast<int>(seconds)));
    else
        display_.status(QStringLiteral("The interval from %1 h is taking far longer than those before it; "
                                       "the run may be stopped and another method chosen.")
                            .arg(reachedHours_));
}

}  // namespace velda::frontend::ui
