#pragma once
// SIMULATE: the run lifecycle of the open works. It makes a run current (a new
// run by a cold, repeat or warm start, or a stored run opened by ID or from
// the pick list), saves it (under its own ID or a new one), deletes runs and
// closes the open run; and it owns what a run needs beside the works: the
// stream records, the influent inputs, the ambient table, the industrial
// components, the engine library and the engine passes, with the run loop on
// the open run.
//
// Everything here is window-free. People are reached through the shell's
// UserInterface only: on the desktop the Qt one, in batch and coupled runs a
// silent one. Unattended (SetUnattended), no command ever waits on a question:
// dialogs are not shown, their defaults are taken, and closing a changed run
// saves it.
//
// The calls an outside driver needs, in order:
//   OpenWorksById (through BUILD), OpenRunById / ColdStartDefaults /
//   RepeatRunFrom / WarmStartFrom, then Loop().Control(Go or Step) (or
//   Interval()), SaveRun, CloseRun.
// Every engine call of every run must come from one thread (EngineLibrary).

#include "works/industry.h"
#include "influent/influent.h"
#include "run/run_views.h"
#include "run/ambient_conditions.h"
#include "units/framework/utility_costs.h"
#include "run/current_run.h"
#include "run/engine_library.h"
#include "run/engine_passes.h"
#include "run/stream_module.h"
#include "run/run_checks.h"
#include "units/framework/run_lock.h"
#include "run/run_loop.h"
#include "run/stream_results.h"
#include "works/run_session.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

class BUILD;
struct Flowsheet;
class ShellContext;
class UnitModules;

// A results file of the run could not be written (its file and why with it): the run stops.
inline constexpr MessageNumber ResultsNotWritten = 32744;

// The kinds of start that the New run dialog offers, in its order.
enum class StartOption { Cold = 1, Repeat = 2, WarmMoved = 3, WarmAsStored = 4 };

// Which start options a works offers: only a cold start without runs; with
// runs a repeat always, a cold start when the default-run setting allows it,
// and both warm starts once a run has finished.
std::vector<StartOption> OfferedStartOptions(int runCount, int finishedRunCount, bool defaultRunWanted);
// Why each start that is not offered is not (by StartOption, 1 to 4; empty where
// nothing bars it), shown on the New run dialog's greyed choices.
std::vector<std::string> NotOfferedStartReasons(int runCount, int finishedRunCount);
// What each start takes from the run it begins from, where that needs saying (by
// StartOption; the two warm starts), shown on the New run dialog's offered choices.
std::vector<std::string> StartOptionNotes();

// The defaults of a cold start (without dialog, as batch and coupled runs take
// them): the steps, temperature, factors and solver settings; the times are
// left as they are.
void ApplyColdStartDefaults(CurrentRun& run, bool codBasis);

// The lifecycle's messages.
// The warm start's dialog, which the generated dialog shows under its Swedish and Chinese
// titles and whose factor prompts are Swedish in that language.
inline constexpr const char* kWarmStartTitle = "New run (warm start)";

namespace run_message {
inline constexpr MessageNumber DeleteRun = 32173;  // "Do you really want to delete the selected run?"
inline constexpr MessageNumber CantDeleteOpenRun = 32174;
inline constexpr MessageNumber RunCompleted = 32177;
inline constexpr MessageNumber AlteredWorks = 32178;
inline constexpr MessageNumber SaveAlteredWorks = 32179;
inline constexpr MessageNumber SaveNewWorks = 32180;
inline constexpr MessageNumber UnableToDeleteRun = 32185;
inline constexpr MessageNumber ErrorDeletingRunTable = 32186;
// Go or Step on a run whose works has been edited since the run was made.
inline constexpr MessageNumber WorksEditedInRun = 32736;
}  // namespace run_message

class SIMULATE final : public RunSession {
public:
    // The works layer and the unit modules are the program's; the engine
    // library is looked for in the folders given, unless other entries are
    // given to call instead (a bench timing the engine).
    SIMULATE(ShellContext& shell, BUILD& build, UnitModules& modules, std::vector<std::filesystem::path> engineFolders,
             EngineEntries* engine = nullptr);
    ~SIMULATE() override;
    SIMULATE(const SIMULATE&) = delete;
    SIMULATE& operator=(const SIMULATE&) = delete;

    CurrentRun& run() noexcept { return run_; }
    const CurrentRun& run() const noexcept { return run_; }
    FLOWSTRM& streams() noexcept { return streams_; }
    INFLUENT& influents() noexcept { return *influents_; }
    Industry& industry() noexcept { return industry_; }
    AmbientConditions& ambient() noexcept { return ambient_; }
    // The program's one tariff object.
    UtilityCosts& tariffs() noexcept { return tariffs_; }
    DLL& dll() noexcept { return *dll_; }
    // The open works' flowsheet: what the run's streams join.
    const Flowsheet& flowsheet() const;
    EngineLibrary& engine() noexcept { return engine_; }

    // Batch and coupled runs: no dialog, no question, messages to the diagnostics list.
    void SetUnattended(bool unattended);
    bool Unattended() const noexcept { return unattended_; }
    bool RunChanged() const noexcept { return runChanged_; }
    void SetRunChanged(bool changed) noexcept { runChanged_ = changed; }

    // Starts without a dialog; each leaves the run open and ready, unsaved.
    // The units' defaults take the temperature given (the cold-start dialog's), else the default run's.
    bool ColdStartDefaults(RunId id, const std::string& name, std::optional<float> ambient = std::nullopt);
    bool RepeatRunFrom(RunId source, RunId id, const std::string& name, bool suppressGraphs = true);
    // The run that follows the source: its end states, its schedules moved on,
    // the span after the source's, of the same length.
    // A source that holds no end states (one not run to its end) is refused, saying so.
    bool WarmStartFrom(RunId source, RunId id, const std::string& name);
    // The units the last warm start found no end state of in its source, each started from
    // its defaults after its module's message: a line each ("run 2 holds no end state of
    // 'Digester 1', which starts from its defaults"), none when it found every one.
    std::vector<std::string> StartedFromDefaults() const;

    // A step-wise coupled run: the definition of the source's Run row (-1: the
    // new run's own, which then keeps its ID) under the ID RunIdToUse gives and
    // the name given, with the source's end state by the start condition (0 as
    // stored, 1 with the schedules moved back by the source's length, 2 without
    // moving them, others none read). False, with no run open, when the source
    // or its data cannot be read; running hidden the warning goes to the
    // diagnostics list.
    bool StartCoupledRun(RunId newId, RunId sourceId, std::int16_t condition, bool keep, const std::string& name);
    // The wanted ID when kept or not yet stored, else the first free one.
    RunId RunIdToUse(RunId wanted, bool keep);
    // The engine evaluated at the open run's start time without advancing it:
    // the initial outputs for a coupled driver. Rebuilds the engine arrays while
    // no interval is done; opens and writes no results file and moves no counter,
    // so the first Step still runs the whole first-interval set-up. 0 or the
    // first failing status; every file is closed again in any case.
    MessageNumber InitialEngineStep();

    // Starts with their dialogs (the shell's UserInterface).
    bool NewColdStartRun(RunId id, const std::string& name);
    bool NewRepeatRun(RunId id, const std::string& name);
    bool NewWarmStartRun(RunId id, const std::string& name, bool moveOperationData);

    // The Edit menu's Run and Maths options: the open run's definition and solver
    // settings (read-only once it is finished); true when something was stored.
    bool EditRunDefinition();
    bool EditSolverSettings();
    // The run status bar and progress bar refreshed from the open run.
    void ShowRunStatus();

    // The File menu's run commands.
    void NewRun();
    void OpenRun();
    void DeleteRun();
    bool SaveRun();
    // Called by a save once its marker is written, before its commit (false)
    // and after it, before the results files take their names (true): a test
    // stops a save there to see what a kill at that moment leaves.
    std::function<void(bool committed)> saveAtMarker;
    // Why the last save failed, in words; empty after a save that committed.
    const std::string& SaveFailure() const noexcept { return saveFailure_; }
    // Asks a name (the input box); false when none was given.
    bool SaveRunAsAsking();
    // Saves the open run under the next free ID with the name given.
    bool SaveRunAs(const std::string& name);

    // A stored run made current from its initial state (an opened run always
    // starts again); with reopen a finished run is opened unfinished. False
    // when there is no such row or its data cannot be read.
    bool OpenRunById(RunId id, bool reopen);
    // Takes the lock on a run of the open works (held until the run is closed):
    // false with the reason when another program or session runs it.
    bool LockRun(RunId id, std::string& why);
    // Whether the open works stores a run of that ID: none when it has none, else whether it is finished.
    std::optional<bool> StoredRunFinished(RunId id);
    // The message of the open run's last failure, "" when it has none; a results file
    // that could not be written is named with why.
    std::string LastFailureText() const;
    // "the results file 00102005.fl5 of this run could not be written: it has reached the
    // file-size limit of this process (ulimit -f: 4096 bytes)"; "" when every file took its lines.
    std::string ResultsWriteFailure() const;
    // The last status's message with what came with it (where and when a failed interval
    // stopped, and what may serve); "" when the last status is 0.
    std::string LastStatusText() const;
    // "The run failed at 39.25 h of 48 h; it is not finished.": a run that an
    // interval's failure halted part-way.
    std::string FailureHaltText() const;
    // What the open run's end has to say of how its units fared (a batch reactor
    // that bypassed most of its inflow), one line each; the run's end also puts
    // them in the diagnostics. Read once the run has ended.
    std::vector<std::string> EndOfRunNotes() const;
    bool DeleteRunById(WorksId works, RunId run);

    // RunSession. ask: questions allowed (a changed run is offered for saving;
    // unattended it is saved); false when the run stays open.
    bool CloseRun(bool ask) override;
    void SaveRunAs() override { SaveRunAsAsking(); }
    bool RunFinished() const override { return run_.IsFinished(); }

    // The run loop on the open run; none while no run is open.
    RunLoop* Loop() noexcept { return loop_.get(); }
    // The services of the open run's loop, for a run control that keeps its own
    // loop (the desktop's, on its engine thread).
    RunLoopServices LoopServices();
    // One interval of the open run (a Step that leaves it paused); 0 or the
    // status that stopped it.
    MessageNumber Interval();
    // Go to the end (or the stop or pause); the status of the last failure, else 0.
    MessageNumber Go();
    MessageNumber LastStatus() const noexcept { return lastStatus_; }

    // What the desktop adds: the run menus, the run made current or closed,
    // the unit palette.
    std::function<void(bool runOpen)> setRunMenus = [](bool) {};
    std::function<void()> runMadeCurrent = [] {};
    std::function<void()> runClosed = [] {};
    // The open run has ended (finished, or stopped and cut back); called on the
    // thread that ran it.
    std::function<void()> runEnded = [] {};
    // After every results step of the open run, on the thread that runs it.
    std::function<void(const CurrentRun&)> resultsStepWritten = [](const CurrentRun&) {};
    // What a coupling adds to every loop made of the open run (its exchange of
    // values before each packing and after each results step); none by default.
    std::function<void(RunLoopServices&)> adaptLoop;
    // The checks before Go that a caller may stand in for; the overflows' spill
    // question, the controllers' checks and the warnings are the lifecycle's own.
    GoCheckServices goChecks;
    // Where messages and diagnostics of a run are shown: the desktop hands them to
    // the window's thread when the run is on the engine's.
    std::function<void(const std::function<void()>&)> onWindowThread = [](const std::function<void()>& f) { f(); };
    // The desktop's run status bar and progress bar.
    std::function<void(const CurrentRun&)> runStatusShown = [](const CurrentRun&) {};
    // Status and its detail, shown (or logged, unattended).
    std::function<void(MessageNumber, const std::string&)> showStatus;

private:
    SQLite::Database& Db();
    WorksId Works() const;
    void MakeCurrent();
    void TakeSolidsRatios();
    bool ReadSourceRow(RunId source, CurrentRun& row, const std::string& heading);
    // The checks of Go that stop the run before anything else is asked: 0, or the number,
    // with where its finding lies in place when the message names it.
    MessageNumber RunStartChecks(std::string& place);
    // A start's warning: a box, or the diagnostics list while running hidden or unattended.
    void CoupledWarning(const std::string& heading, const std::string& text);
    // Why a coupled start cannot take the base run's end states ("" when it can):
    // the run is not finished, or holds none.
    std::string NoEndStates(RunId source, const CurrentRun& row);
    bool ReadRunData(RunId source, bool warm, float shift, bool moveSchedules, bool suppressGraphs);
    // A run started from another's end states: a state that ended beyond its unit's limit by
    // no more than the run's tolerance allows there (a tank a little over full, where it
    // spills) starts at the limit, each said in the diagnostics.
    void TakeEndStatesAtLimits(RunId source);
    bool ShowRunDialog(const std::string& title, bool lockStart);
    // The run definition items on the open run; on an answer of 1 the run takes them.
    std::int16_t RunItemsDialog(const std::string& title, bool readOnly);
    int Ask(MessageNumber number);
    // A finding's message with the line that says where it lies.
    int AskAt(MessageNumber number, const std::string& where, const std::string& kind = {});
    void Status(const std::string& text);
    // The detail is logged unattended; shown says it also belongs in the box (where a finding lies).
    // The kind label picks a unit kind's own text of a number several kinds share.
    void ReportStatus(MessageNumber number, const std::string& detail, bool shown = false,
                      const std::string& kind = {});
    void Diagnose(const std::string& text);
    // A start saves the works' edits first (asking); false when the start is refused.
    bool WorksStoredForRun();
    // A run is saved only against the works it was computed on: false (and said) after edits.
    bool WorksUnchangedSinceStart();
    // Go and Step on a run whose works has been edited since it was made: the works
    // is saved first (under a new name, with the run, when it has runs), or the run
    // refused (the number; shown where nothing was asked) before anything is
    // integrated, so that no run is made that Save would then refuse.
    MessageNumber WorksEditedRefusal();
    bool AskSaveEditedWorks(const char* text);
    // The checks before a run is made current: the first finding stops.
    PreRunCheckServices OpenChecks();
    // The lock of the run a start or save is about to make (held until the run
    // is closed); refused, and said, while another program or session holds it.
    // doing: "opened", "started", "saved". Clears the last failure.
    RunHold HoldRun(RunId id, const std::string& doing);
    // A run another program or session holds is not deleted under it: false, and said.
    bool FreeToDelete(WorksId works, RunId id);

    ShellContext& shell_;
    BUILD& build_;
    UnitModules& modules_;
    CurrentRun run_;
    FLOWSTRM streams_;
    INFLUENT* influents_ = nullptr;  // owned by the modules' registry
    AmbientConditions ambient_;
    UtilityCosts tariffs_;
    Industry industry_;
    CurrentRunClock clock_;
    FlowstreamLookup lookup_;
    EngineLibrary engine_;
    std::unique_ptr<DLL> dll_;
    std::unique_ptr<RunLoop> loop_;
    RunLock runLock_;
    RunId warmSource_ = 0;     // the source of the last warm start, 0 for none
    RunId endStatesFrom_ = 0;  // the run whose end states the run in hand starts from, 0 for none
    std::string refusal_;      // why the last start or save was refused its run's lock
    std::string saveFailure_;
    bool unattended_ = false;
    bool runChanged_ = false;
    bool startLocked_ = false;  // the run definition's start item, as the last start dialog left it
    MessageNumber lastStatus_ = 0;
    std::string lastDetail_;  // what came with the last status
    std::string lastKind_;    // the last status's variant: a failed integration's cause
};

}  // namespace velda::frontend
