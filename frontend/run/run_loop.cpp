#include "run/run_loop.h"

#include "dialogs/dialog_dates.h"
#include "run/run_table.h"
#include "units/framework/results_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace velda::frontend {

namespace {

// The interval sums are compared with this share of the output step to spare,
// so that ten steps of 0.1 h pass 1 h however the sum is rounded.
constexpr double kStepSlack = 1e-9;

// A results time this close to an interval's end falls on the end: what would be left
// between them is no interval the engine could run.
double NearEnd(double outputTimestep) { return std::max(kStepSlack * outputTimestep, EndSlackHours); }

// The hours the run has reached: a finished run has reached its end, also when it
// is opened again and counts no intervals yet.
double HoursReached(const CurrentRun& run)
{
    return run.IsFinished() ? std::max(run.ElapsedTime(), run.LengthHours()) : run.ElapsedTime();
}

}  // namespace

std::string RunStatusText(const CurrentRun& run)
{
    const double hours = HoursReached(run);
    const DateTimeSerial reached = run.StartTime + hours / 24.0;
    return run.Name + "  Start " + RunDateText(run.StartTime) + "  End " + RunDateText(run.EndTime) + "  Time " +
           RunDateText(reached) + "  (" + DoubleText(hours) + " h of " + DoubleText(run.LengthHours()) + " h)";
}

RunStatusPanelTexts RunStatusPanels(const CurrentRun& run, std::string_view dateFormat)
{
    // The time reached counts whole intervals, so that it never drifts from the steps taken.
    const DateTimeSerial reached = run.StartTime + HoursReached(run) / 24.0;
    return {run.Name + "  ", FormatDateSerial(run.StartTime, dateFormat), FormatDateSerial(run.EndTime, dateFormat),
            FormatDateSerial(reached, dateFormat)};
}

int RunProgressPercent(const CurrentRun& run)
{
    // A finished run is done to its end, also when it is opened again and counts no intervals yet.
    if (run.IsFinished())
        return 100;
    if (run.NumberOfTimesteps <= 0)
        return 0;
    const double percent = std::nearbyint(100.0 * run.IntervalsDone / run.NumberOfTimesteps);
    return static_cast<int>(std::min(100.0, percent));
}

std::string WarmStartNote(bool operationDataMovedOn)
{
    // A run reads its influent profiles from their first record at its hour 0 and keeps
    // no place in them to start from, so a warm start replays the profile from there.
    return std::string("A warm start begins at the end states of a finished run, ") +
           (operationDataMovedOn
                ? "with every unit's operation data moved back by that run's length so that they go on. "
                : "with every unit's operation data from their first row, as stored. ") +
           "Its influent profiles are read again from hour 0, not from where that run ended: to go on with "
           "the same influent, give the new run a profile that starts at that hour.";
}

std::string StoppedRunText(double reachedHours, double plannedHours)
{
    return "The run was stopped at " + DoubleText(reachedHours) + " h of " + DoubleText(plannedHours) +
           " h. It is kept as a finished run of the hours done; its results can be viewed. A new run with a warm "
           "start from it begins at its end states, but reads its influent profiles again from hour 0, not from " +
           DoubleText(reachedHours) +
           " h: it is not the run going on as if never stopped. To go on with the same influent, give the new run "
           "a profile that starts at that hour.";
}

std::string TerminalProgressLine(const CurrentRun& run, double wallSeconds)
{
    char wall[32];
    std::snprintf(wall, sizeof wall, "%.1f", wallSeconds);
    return "simulated " + DoubleText(run.ElapsedTime()) + " h of " + DoubleText(run.LengthHours()) + " h, " +
           std::to_string(run.IntervalsDone) + " of " + std::to_string(run.NumberOfTimesteps) +
           " intervals, wall time " + wall + " s";
}

RunLoop::RunLoop(CurrentRun& run, RunLoopServices services, FinishRule rule)
    : run_(run), services_(std::move(services)), rule_(rule)
{
    if (run_.IsFinished())
        state_ = RunState::Finished;
    else if (run_.IntervalsDone > 0) {
        // A run part-way through (a loop made again on the run, as a run control
        // does when it takes the run over) continues where it stands: its engine
        // arrays and files are live, and a second set-up would start it afresh
        // in the middle.
        state_ = RunState::Paused;
        setUp_ = true;
        lastStepHours_ = run_.ElapsedTime() - run_.TimeSinceReport;
    }
}

bool RunLoop::ResultsStepDue(double timeSinceReport, double outputTimestep)
{
    if (!(outputTimestep > 0))
        return true;  // no output step: every interval reports
    return timeSinceReport >= outputTimestep * (1.0 - kStepSlack);
}

double RunLoop::NextResultsTime(double hours, double timeSinceReport, double outputTimestep)
{
    const double due = hours + (outputTimestep - timeSinceReport);
    const double multiple = std::nearbyint(due / outputTimestep) * outputTimestep;
    return std::fabs(due - multiple) <= NearEnd(outputTimestep) ? multiple : due;
}

void RunLoop::Control(RunCommand command, bool noQuestion)
{
    switch (command) {
    case RunCommand::Go:
        if (state_ == RunState::Finished || state_ == RunState::Running)
            return;
        if (ChecksBeforeStart()) {
            const MessageNumber r = services_.validateForGo();
            if (r > 0)
                return;  // the check has put its message in the diagnostics list
        }
        if (services_.worksUnchanged() > 0)
            return;
        flags_.RunChanged = true;
        Go();
        return;
    case RunCommand::Step:
        if (state_ == RunState::Finished || state_ == RunState::Running)
            return;
        if (ChecksBeforeStart() && services_.validateForGo() != 0)
            return;
        if (services_.worksUnchanged() > 0)
            return;
        flags_.RunChanged = true;
        Step();
        return;
    case RunCommand::Pause:
        if (state_ == RunState::Running)
            pause_ = true;
        return;
    case RunCommand::Stop:
        if (state_ != RunState::Running && state_ != RunState::Paused)
            return;
        if (!noQuestion && !services_.confirmStop())
            return;
        stop_ = true;
        batchAbort_ = true;
        failed_ = false;  // a run halted by a failure and then stopped is a stopped run
        // A paused run has no loop to hear the flag: it ends here, cut back to the time reached.
        if (state_ == RunState::Paused) {
            MarkStopped();
            EndOfRun();
        }
        return;
    }
}

MessageNumber RunLoop::SetUp()
{
    if (const MessageNumber r = services_.buildEngineArrays(); r > 0)
        return r;
    services_.closeAllFiles();
    if (const MessageNumber r = services_.openProfiles(); r > 0)
        return r;
    if (const MessageNumber r = services_.openResultsFiles(); r > 0)
        return r;
    if (const MessageNumber r = services_.evaluateStart(); r > 0)
        return r;
    run_.TimeSinceReport = 0;
    // The first results step holds the state the run starts from, at elapsed time 0. A run
    // that cannot write it stops here: its results would start without the state they grew from.
    if (const MessageNumber r = WriteResultsStep(run_.ElapsedHours); r > 0)
        return r;
    setUp_ = true;
    return 0;
}

MessageNumber RunLoop::WriteResultsStep(double hours)
{
    if (const MessageNumber r = services_.writeResultsLines(hours); r > 0)
        return r;
    ++run_.ResultsLinesWritten;
    lastStepHours_ = hours;
    services_.resultsStepWritten(run_);
    return 0;
}

MessageNumber RunLoop::StopInsideInterval(double& lastStop)
{
    lastStop = std::numeric_limits<double>::quiet_NaN();
    const double output = run_.OutputTimestep;
    const double start = run_.ElapsedTime();
    const double end = std::isnan(run_.FixedIntervalEnd) ? start + run_.InputTimestep : run_.FixedIntervalEnd;
    const double near = NearEnd(output);
    const double reached = run_.ElapsedHours;
    const std::vector<double> bends = services_.feedBends();
    auto bend = bends.begin();
    double from = start;      // where the engine stands
    double reported = start;  // the last results time inside the interval, or its start
    double since = run_.TimeSinceReport;
    for (;;) {
        double due = std::numeric_limits<double>::infinity();
        if (output > 0)
            if (const double next = NextResultsTime(reported, since, output);
                next < end - near && next > reported + near)
                due = next;
        // A bend closer to where the engine stands, to the results time or to the end than
        // any part could run falls on it.
        while (bend != bends.end() && !(*bend > from + near))
            ++bend;
        const bool atBend = bend != bends.end() && *bend < end - near && *bend < due - near;
        if (!atBend && std::isinf(due))
            return 0;
        // The interval is integrated to the stop and goes on from there: the integrators
        // carry their history on, since nothing about the works changes.
        const double stop = atBend ? *bend : due;
        if (const MessageNumber r = services_.callEngineTo(stop); r > 0)
            return r;
        from = stop;
        if (atBend) {
            ++bend;
            continue;
        }
        // A step that an earlier try of this interval wrote before failing further on stands.
        if (due > lastStepHours_ + near) {
            // The run stands at the results time while its step is written.
            run_.ResultsStopHours = due;
            run_.ElapsedHours = due;
            const MessageNumber r = WriteResultsStep(due);
            run_.ResultsStopHours = std::numeric_limits<double>::quiet_NaN();
            run_.ElapsedHours = reached;
            if (r > 0) {
                stop_ = true;
                return r;
            }
        }
        lastStop = due;
        reported = due;
        since = 0;
    }
}

void RunLoop::Raise(MessageNumber status)
{
    services_.showStatus(status);
    failed_ = true;
    stop_ = true;
}

void RunLoop::BackToReady()
{
    services_.closeAllFiles();
    setUp_ = false;
    failed_ = false;
    stop_ = false;
    run_.ResultsLinesWritten = 0;
    run_.TimeSinceReport = 0;
    SetState(RunState::Ready);
}

void RunLoop::SetState(RunState state)
{
    state_ = state;
    services_.stateChanged(state);
}

MessageNumber RunLoop::OneInterval()
{
    // A run that ends on its end time ends there: an end that is no whole number of steps
    // from the start cuts the last interval to it, the run's own step kept for its record.
    const double step = run_.InputTimestep;
    bool cut = false;
    if (rule_ == FinishRule::ByEndHours) {
        const double left = run_.EndHours - run_.ElapsedTime();
        if (left > EndSlackHours && step > left + EndSlackHours) {
            run_.StepTo(left, run_.EndHours);
            cut = true;
        }
    }
    const auto restoreStep = [&] {
        if (!cut)
            return;
        run_.FixedIntervalEnd = std::numeric_limits<double>::quiet_NaN();
        run_.ChangeStep(step);
    };
    // A profile that can no longer be read (cut or garbled while the run reads it) stops the
    // run in every mode: a quiet run (a batch, a coupled run) went on without a word on the
    // profile's last good record and was saved as finished.
    MessageNumber r = services_.packOperationData();
    if (r == 0)
        r = services_.advanceProfiles(run_.ElapsedTime());
    if (r == 0)
        r = services_.packFeeds();
    double lastStop = std::numeric_limits<double>::quiet_NaN();
    if (r == 0)
        r = StopInsideInterval(lastStop);
    if (r == 0)
        r = services_.callEngineInterval();
    if (r > 0) {
        restoreStep();
        return r;
    }
    const bool stopped = !std::isnan(lastStop);
    const double output = run_.OutputTimestep;
    // The results time after the interval's start, or after its last results time.
    const double due = output > 0 ? NextResultsTime(stopped ? lastStop : run_.ElapsedTime(),
                                                    stopped ? 0 : run_.TimeSinceReport, output)
                                  : 0;
    const double length = run_.InputTimestep;
    run_.AdvanceInterval();
    restoreStep();
    // Summed from whole intervals since the last step, never accumulated; after a results
    // time inside the interval, the part of the interval that follows it.
    run_.TimeSinceReport = stopped ? run_.ElapsedHours - lastStop : run_.TimeSinceReport + length;
    const bool finished =
        rule_ == FinishRule::ByIntervals ? run_.IntervalsDone >= run_.NumberOfTimesteps : run_.ReachedEndHours();
    // A results time closer to the end than any interval could run falls on the end.
    const bool dueAtEnd = ResultsStepDue(run_.TimeSinceReport, output) || due <= run_.ElapsedHours + NearEnd(output);
    if (dueAtEnd || (finished && resultsAtEnd_)) {
        run_.TimeSinceReport = 0;
        if (const MessageNumber r = WriteResultsStep(run_.ElapsedHours); r > 0) {
            stop_ = true;
            return r;
        }
    }
    services_.showRunStatus(run_);
    flags_.RunChanged = true;
    if (finished)
        run_.Finished = FlagTrue;
    return 0;
}

void RunLoop::Go()
{
    stop_ = false;
    if (!setUp_) {
        if (const MessageNumber r = SetUp(); r > 0) {
            // A run whose set-up fails keeps its definition: it stays ready, not finished.
            services_.showStatus(r);
            services_.closeAllFiles();
            setUp_ = false;
            SetState(RunState::Ready);
            return;
        }
    }
    pause_ = false;
    SetState(RunState::Running);
    failed_ = false;
    while (!run_.IsFinished() && !stop_ && !pause_) {
        if (const MessageNumber r = OneInterval(); r > 0)
            Raise(r);
    }
    if (FailedBeforeAnyInterval()) {
        BackToReady();
        return;
    }
    if (failed_) {
        HaltOnFailure();
        return;
    }
    if (stop_)
        MarkStopped();
    if (!run_.IsFinished()) {
        pause_ = false;
        SetState(RunState::Paused);
        return;
    }
    EndOfRun();
}

void RunLoop::Step()
{
    if (!setUp_) {
        stop_ = false;
        if (const MessageNumber r = SetUp(); r > 0) {
            services_.showStatus(r);
            services_.closeAllFiles();
            SetState(RunState::Ready);
            return;
        }
    }
    pause_ = false;
    failed_ = false;
    if (const MessageNumber r = OneInterval(); r > 0)
        Raise(r);
    if (FailedBeforeAnyInterval()) {
        BackToReady();
        return;
    }
    if (failed_) {
        HaltOnFailure();
        return;
    }
    if (stop_)
        MarkStopped();
    if (!run_.IsFinished()) {
        SetState(RunState::Paused);
        return;
    }
    EndOfRun();
}

void RunLoop::HaltOnFailure()
{
    // An interval that failed is no end of the run: the run stays paused at the
    // time reached with its definition, unfinished, so that it is never stored
    // as a completed run of fewer hours. Stop cuts it back if the user wants it so.
    stop_ = false;
    pause_ = false;
    if (run_.Finished == FlagTrue && run_.IntervalsDone < run_.NumberOfTimesteps)
        run_.Finished = FlagFalse;
    SetState(RunState::Paused);
}

void RunLoop::MarkStopped()
{
    if (!run_.IsFinished()) {
        plannedHours_ = run_.HoursAtInterval(run_.NumberOfTimesteps);
        stoppedShort_ = run_.IntervalsDone < run_.NumberOfTimesteps;
    }
    run_.Finished = FlagTrue;
}

void RunLoop::EndOfRun()
{
    // A stopped run is stored as a shorter finished run.
    run_.NumberOfTimesteps = run_.IntervalsDone;
    run_.EndTime = run_.StartTime + run_.ElapsedTime() / 24.0;
    run_.EndHours = run_.ElapsedHours;
    services_.showRunStatus(run_);
    services_.closeAllFiles();
    if (const MessageNumber r = services_.unpackEngineState(); r > 0)
        services_.showStatus(r);
    setUp_ = false;
    SetState(RunState::Finished);
    services_.runCompleted(run_);
}

}  // namespace velda::frontend
