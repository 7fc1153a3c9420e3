#pragma once
// The run loop: Go, Step, Pause and Stop turn the open run into a sequence of
// engine calls. Each interval packs the operation data (pass 2), advances the
// influents, packs the feeds, has the engine integrate the interval (with
// pass 3) and, when a whole output step has passed since the last results
// step, writes one results step stamped with the time of the values it holds.
// A results time that falls inside an interval (an output step that is no
// multiple of the input step) is a stop of the interval: the engine integrates
// to it, its step is written there, and the engine goes on to the interval's
// end on the same packed inputs, so every results time gets its one step. A
// time inside an interval where an influent's profile bends (a record between
// the interval's ends) is a stop too, where nothing is written: the engine, which
// draws a straight line between the feeds it is handed, then follows the profile.
//
// The loop holds no engine or file itself: everything it calls is a service,
// so that the desktop, the batch runner and the tests drive the same logic.
// Go runs intervals until the run is finished, paused or stopped; Pause and
// Stop only set flags, heard between two intervals, so they may be called from
// another thread than the one that runs Go (the engine's thread: every call of
// a run must come from one thread).

#include "run/current_run.h"
#include "shell/message_catalogue.h"

#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace velda::frontend {

enum class RunCommand { Go = 0, Step = 1, Pause = 2, Stop = 3 };

// Where the open run stands, as the commands see it.
enum class RunState { Ready, Running, Paused, Finished };

// What the loop calls. Every status is 0 or a MessageNumber. The neutral
// defaults let a caller give only what it has.
struct RunLoopServices {
    // Whether the run may be integrated on the works as it stands: a nonzero status
    // (said) refuses Go and Step, at the run's start as on resuming it, after the
    // pre-run checks and before anything is integrated.
    std::function<MessageNumber()> worksUnchanged = [] { return MessageNumber{0}; };
    // The pre-run checks of every module in order; a nonzero status has been
    // put in the diagnostics list and Go does nothing more.
    std::function<MessageNumber()> validateForGo = [] { return MessageNumber{0}; };
    // First-interval set-up.
    std::function<MessageNumber()> buildEngineArrays = [] { return MessageNumber{0}; };
    std::function<void()> closeAllFiles = [] {};
    std::function<MessageNumber()> openProfiles = [] { return MessageNumber{0}; };
    std::function<MessageNumber()> openResultsFiles = [] { return MessageNumber{0}; };
    // The state the run starts from made the current one, for the results step at
    // hour 0: the streams and unit outputs as the units give them at that time.
    std::function<MessageNumber()> evaluateStart = [] { return MessageNumber{0}; };
    // One results step of every module and stream, stamped with the hours given.
    std::function<MessageNumber(double hours)> writeResultsLines = [](double) { return MessageNumber{0}; };
    // After a results step has been written and counted: the stream windows
    // that follow the run take the step's values from here.
    std::function<void(const CurrentRun&)> resultsStepWritten = [](const CurrentRun&) {};
    // One interval, from the run's ElapsedTime().
    std::function<MessageNumber()> packOperationData = [] { return MessageNumber{0}; };
    std::function<MessageNumber(double hours)> advanceProfiles = [](double) { return MessageNumber{0}; };
    std::function<MessageNumber()> packFeeds = [] { return MessageNumber{0}; };
    std::function<MessageNumber()> callEngineInterval = [] { return MessageNumber{0}; };
    // A results time or a feed's bend inside the interval: the engine integrates the interval from where it
    // stands up to the hours given, short of its end, on the operation and feeds packed for
    // the whole interval (pass 3 after it); callEngineInterval then goes on to the end.
    std::function<MessageNumber(double hours)> callEngineTo = [](double) { return MessageNumber{0}; };
    // The times inside the interval about to be integrated (after packFeeds) where a feed's
    // profile bends, in order: the engine is taken to each through callEngineTo.
    std::function<std::vector<double>()> feedBends = [] { return std::vector<double>{}; };
    // End of run: the final states into the unit records.
    std::function<MessageNumber()> unpackEngineState = [] { return MessageNumber{0}; };
    // A nonzero status, to show (or, unattended, to log).
    std::function<void(MessageNumber)> showStatus = [](MessageNumber) {};
    // "Do you really want to stop the simulation?": true for Yes.
    std::function<bool()> confirmStop = [] { return true; };
    // After every interval and at the end: the simulated time against the end.
    std::function<void(const CurrentRun&)> showRunStatus = [](const CurrentRun&) {};
    std::function<void(RunState)> stateChanged = [](RunState) {};
    // The run has been completed (finished, or stopped and cut back).
    std::function<void(const CurrentRun&)> runCompleted = [](const CurrentRun&) {};
};

// How the run's length is judged: interactively by its number of intervals,
// in the batch and coupled modes by its end hours.
enum class FinishRule { ByIntervals, ByEndHours };

// The run status bar: the name, start, end and simulated time reached, and the
// progress in whole per cent of the intervals.
std::string RunStatusText(const CurrentRun& run);
int RunProgressPercent(const CurrentRun& run);
// The run toolbar's panels: the name followed by two blanks, then the start, the
// end and the time reached, each in the date-and-time format given.
struct RunStatusPanelTexts {
    std::string name, start, end, time;
};
RunStatusPanelTexts RunStatusPanels(const CurrentRun& run, std::string_view dateFormat);
// What the window says of a run stopped short of its end at the hours it reached: it
// is kept as a finished run of those hours, and a warm start from it begins at its end
// states with its influent profiles read again from hour 0.
std::string StoppedRunText(double reachedHours, double plannedHours);
// What a warm start takes from the finished run it begins from, by how it treats the
// operation data (moved on, or as stored): the New run dialog shows it on the choice.
std::string WarmStartNote(bool operationDataMovedOn);
// The progress line a batch or command-line run prints to the terminal:
// "simulated 12.5 h of 48 h, 50 of 192 intervals, wall time 3.2 s".
std::string TerminalProgressLine(const CurrentRun& run, double wallSeconds);

class RunLoop {
public:
    RunLoop(CurrentRun& run, RunLoopServices services, FinishRule rule = FinishRule::ByIntervals);

    // The command entry of the tool bar, the Run menu, the batch runner and the
    // drivers. Go and Step run on the caller's thread until they return; Pause
    // and Stop may come from any thread. noQuestion skips Stop's question.
    void Control(RunCommand command, bool noQuestion = false);

    RunState State() const noexcept { return state_.load(); }
    // True when the next Go or Step asks the pre-run checks first: a run not yet set up
    // at its start. Asked while no Go or Step is under way.
    bool ChecksBeforeStart() const noexcept { return run_.ElapsedHours == 0 && !setUp_; }
    // A results step also at the run's end where that falls between two of them (a
    // coupled program's steps of their own length); off unless set.
    void WriteResultsAtEnd(bool write) noexcept { resultsAtEnd_ = write; }
    RunControlFlags& Flags() noexcept { return flags_; }
    bool StopRequested() const noexcept { return stop_.load(); }
    // A driver that starts the run again from its first interval starts with no stop pending.
    void ClearStop() noexcept { stop_ = false; }
    bool PauseRequested() const noexcept { return pause_.load(); }
    bool BatchAbort() const noexcept { return batchAbort_.load(); }
    // The run's record as it was when the run was made current, for the
    // status of a run that has not yet been set up.
    const CurrentRun& Run() const noexcept { return run_; }

    // True when a results step is due after an interval: a whole output step
    // (within rounding of the interval sum) has passed since the last one.
    static bool ResultsStepDue(double timeSinceReport, double outputTimestep);
    // The results time that follows `hours`, which lies `timeSinceReport` after the last
    // results step: one output step after that step, on the multiple of the output step
    // where it lies within rounding of one.
    static double NextResultsTime(double hours, double timeSinceReport, double outputTimestep);

    // True once an interval's failure has halted the run part-way: it is paused at
    // the time reached, unfinished, with its definition (the failure's message says
    // why). Go tries the failed interval again; Stop keeps it as a shorter run.
    bool HaltedByFailure() const { return failed_ && state_ == RunState::Paused; }
    // True once a confirmed Stop has ended the run short of its end: it is kept
    // as a shorter finished run, which a warm start goes on from. The hours the
    // run was to last, as they stood before it was cut back.
    bool EndedByStop() const { return stoppedShort_ && !failed_ && state_ == RunState::Finished; }
    double PlannedHours() const noexcept { return plannedHours_; }

private:
    void Go();
    void Step();
    MessageNumber SetUp();
    MessageNumber OneInterval();
    // The results times inside the interval about to be integrated, each integrated to and
    // written, and its feeds' bends, each integrated to; `lastStop` gets the last results
    // time, NaN when none falls inside.
    MessageNumber StopInsideInterval(double& lastStop);
    // One results step of the run as it stands, counted and heard.
    MessageNumber WriteResultsStep(double hours);
    void EndOfRun();
    void MarkStopped();
    void SetState(RunState state);
    // A nonzero status is shown and ends the run at the next test.
    void Raise(MessageNumber status);
    // After a failure before any interval was done: nothing to keep, so the run goes back
    // to ready with its definition rather than being stored as a finished run of no intervals.
    bool FailedBeforeAnyInterval() const { return failed_ && run_.IntervalsDone == 0; }
    void BackToReady();
    void HaltOnFailure();

    CurrentRun& run_;
    RunLoopServices services_;
    FinishRule rule_;
    RunControlFlags flags_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> pause_{false};
    std::atomic<bool> batchAbort_{false};
    std::atomic<RunState> state_{RunState::Ready};
    bool setUp_ = false;
    std::atomic<bool> failed_{false};
    bool stoppedShort_ = false;
    bool resultsAtEnd_ = false;
    double plannedHours_ = 0;
    // The time of the last results step written: an interval made again after a failure
    // part-way writes no second step at a results time it had written.
    double lastStepHours_ = -std::numeric_limits<double>::infinity();
};

}  // namespace velda::frontend
