// The starts of a step-wise coupled run: the run made current from a stored
// run's definition and end state without a dialog, the ID it takes, and the
// engine evaluation at the start time that gives the driver its first outputs.

#include "run/run_lifecycle.h"
#include "run/run_starts.h"
#include "run/run_table.h"
#include "shell/shell_context.h"
#include "units/framework/unit_modules.h"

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
    CurrentRun row;
    RunId id = 0;
    try {
        if (!ReadRunRow(Db(), Works(), sourceId, row)) {
            CoupledWarning(heading, notFound);
            return false;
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
    run_.EndHours = WholeHoursBetween(run_.StartTime, run_.EndTime);
    streams_.InitialiseDialogs();
    modules_.run().clock.ambientTemperature = run_.AmbientTemperature;
    TakeSolidsRatios();
    if (condition >= 0 && condition <= 2) {
        const DispatchOutcome outcome =
            modules_.read().ReadRunModelData(Works(), sourceId, true, shift, condition != 2, false);
        if (!outcome.ok()) {
            // The run is not left half made: its caller sees false and no run is open.
            CoupledWarning(heading, notFound);
            CloseRun(false);
            return false;
        }
    }
    run_.ElapsedHours = 0;
    MakeCurrent();
    return true;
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
        loop_->ClearStop();
        if (step(s.buildEngineArrays()))
            step(s.openProfiles());
    }
    if (status == 0 && step(s.packOperationData())) {
        const MessageNumber advanced = s.advanceProfiles(run_.ElapsedTime());
        // A profile that cannot advance counts only where its message may be shown.
        if (loop_->Flags().ShowMessages)
            step(advanced);
        if (status == 0 && step(s.packFeeds()) && step(dll_->CallEngineForCoupling()) && step(dll_->CopyBackStreams()))
            step(dll_->UnpackEngineState());
    }
    // The driver's first outputs are then the state the run starts from, its streams' too.
    run_.StartEvaluated = status == 0 && run_.IntervalsDone == 0;
    s.closeAllFiles();
    return status;
}

}  // namespace velda::frontend
