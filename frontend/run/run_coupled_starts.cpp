// The starts of a step-wise coupled run: the run made current from a stored
// run's definition and end state without a dialog, the ID it takes, and the
// engine evaluation at the start time that gives the driver its first outputs.

#include "run/run_lifecycle.h"
#include "run/run_starts.h"
#include "run/run_table.h"
#include "shell/shell_context.h"
#include "units/framework/unit_modules.h"

#include <SQLiteCpp/Statement.h>

namespace velda::frontend {

namespace {

// The pointer shows busy for as long as the start takes.
class BusyPointer {
public:
    explicit BusyPointer(UserInterface& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyPointer() { ui_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    UserInterface& ui_;
};

}  // namespace

RunId SIMULATE::RunIdToUse(RunId wanted, bool keep)
{
    if (keep || !StoredRunFinished(wanted))
        return wanted;
    return NextFreeRunId(Db(), Works());
}

void SIMULATE::CoupledWarning(const std::string& heading, const std::string& text)
{
    // Nobody waits on a box while an outside program drives the run; the
    // driver also finds the text as the last failure.
    refusal_ = heading + ": " + text;
    if (shell_.state.runHidden || unattended_)
        Diagnose(heading + ": " + text);
    else
        shell_.errors.ShowWarning(heading, text);
}

bool SIMULATE::StartCoupledRun(RunId newId, RunId sourceId, std::int16_t condition, bool keep, const std::string& name)
{
    constexpr const char* heading = "Error creating warmstart run";
    constexpr const char* notFound = "Previous run data not found";
    BusyPointer busy(shell_.ui);
    if (sourceId == -1) {
        sourceId = newId;
        keep = true;
    }
    // Only the base run's start (0), its end (1) or its end with the schedules as they
    // stand (2): any other condition would start the run from whatever the units held.
    if (condition < 0 || condition > 2) {
        CoupledWarning(heading, "the start condition " + std::to_string(condition) + " is none of 0, 1 and 2");
        return false;
    }
    CurrentRun row;
    RunId id = 0;
    try {
        if (!ReadRunRow(Db(), Works(), sourceId, row)) {
            CoupledWarning(heading, notFound);
            return false;
        }
        if (condition != 0) {
            if (const std::string why = NoEndStates(sourceId, row); !why.empty()) {
                CoupledWarning(heading, why + (row.IsFinished() ? ": start from its start (condition 0)"
                                                                : ": start from its start (condition 0), or from "
                                                                  "a finished run"));
                return false;
            }
        }
        id = RunIdToUse(newId, keep);
    } catch (const std::exception& error) {
        CoupledWarning(heading, error.what());
        return false;
    }
    const RunHold hold = HoldRun(id, "started");
    if (!hold)
        return false;
    run_ = row;
    run_.ResetCounters();
    run_.Finished = FlagFalse;
    run_.ID = id;
    run_.Name = name;
    run_.RecomputeTimesteps();
    const float shift = condition == 1 ? static_cast<float>(WarmStartShiftHours(row)) : 0.0f;
    run_.EndHours = HoursBetween(run_.StartTime, run_.EndTime);
    streams_.InitialiseDialogs();
    modules_.run().clock.ambientTemperature = run_.AmbientTemperature;
    TakeSolidsRatios();
    // Condition 0 is the base run's start as it is stored, its initial states, as opening
    // that run gives them; 1 and 2 its end states as the new initial states.
    const bool fromEnd = condition != 0;
    const DispatchOutcome outcome =
        modules_.read().ReadRunModelData(Works(), sourceId, fromEnd, shift, condition == 1, false);
    if (!outcome.ok()) {
        // The run is not left half made: its caller sees false and no run is open.
        CoupledWarning(heading, notFound);
        CloseRun(false);
        return false;
    }
    if (fromEnd)
        TakeEndStatesAtLimits(sourceId);
    run_.ElapsedHours = 0;
    MakeCurrent();
    return true;
}

std::vector<std::string> SIMULATE::StartedFromDefaults() const
{
    std::vector<std::string> lines;
    if (warmSource_ == 0)
        return lines;
    for (const UnitModule* module : modules_.registry().Modules())
        for (const UnitId unit : module->UnitsWithoutEndState(Works(), warmSource_))
            lines.push_back("run " + std::to_string(warmSource_) + " holds no end state of '" + module->UnitName(unit) +
                            "', which starts from its defaults");
    return lines;
}

std::string SIMULATE::NoEndStates(RunId source, const CurrentRun& row)
{
    const std::string run = "run " + std::to_string(source);
    if (!row.IsFinished())
        return run + " has not been run to its end (it is not finished), so it has no end states to start from";
    SQLite::Statement ends(Db(), "SELECT COUNT(*) FROM FlowstreamInitial WHERE WorksID = ? AND RunID = ? AND "
                                 "StartEndRun = 1");
    ends.bind(1, Works());
    ends.bind(2, source);
    if (!ends.executeStep() || ends.getColumn(0).getInt() == 0)
        return run + " is finished but holds no end states to start from";
    return {};
}

MessageNumber SIMULATE::InitialEngineStep()
{
    if (!run_.IsOpen())
        return 0;
    if (!loop_)
        MakeCurrent();
    const RunLoopServices s = LoopServices();
    MessageNumber status = 0;
    const auto step = [&status](MessageNumber r) {
        if (status == 0 && r > 0)
            status = r;
        return status == 0;
    };
    if (run_.IntervalsDone == 0) {
        // Before the first interval the driver reads what the run's 0 h row will hold: the
        // start evaluated by the same call of no length, on the same operation and feeds.
        loop_->ClearStop();
        // The checks of the first interval come first: a start read from a profile that is
        // missing would read its flow and concentrations as 0.
        if (step(s.validateForGo()) && step(s.buildEngineArrays()) && step(s.openProfiles()))
            step(s.evaluateStart());
        s.closeAllFiles();
        return status;
    }
    if (step(s.packOperationData())) {
        const MessageNumber advanced = s.advanceProfiles(run_.ElapsedTime());
        // A profile that cannot advance counts only where its message may be shown.
        if (loop_->Flags().ShowMessages)
            step(advanced);
        if (status == 0 && step(s.packFeeds()) && step(dll_->CallEngineForCoupling()) && step(dll_->CopyBackStreams()))
            step(dll_->UnpackEngineState());
    }
    run_.StartEvaluated = false;
    s.closeAllFiles();
    return status;
}

}  // namespace velda::frontend
