#pragma once
// The studies' run port on the program's run control: the open run of
// SIMULATE, stepped one interval at a time, reopened from its saved state
// before an evaluation, and run unattended while a study lasts, so that no
// message of run control waits on a box between the repeated runs. The
// engine's minimisers and criteria are bound by name from the engine library.

#include "calibration/study_dispatch.h"
#include "calibration/study_ports.h"

#include <functional>
#include <string>

namespace velda::frontend {
class SIMULATE;
class UnitModuleRegistry;
class EngineLibrary;
}  // namespace velda::frontend

namespace velda::frontend::calibration {

class SimulateStudyRun final : public StudyRun {
public:
    SimulateStudyRun(SIMULATE& simulate, UnitModuleRegistry& registry, std::function<RunId()> nextFreeRunId,
                     std::function<bool(const std::string&)> runNameTaken);
    ~SimulateStudyRun() override;
    SimulateStudyRun(const SimulateStudyRun&) = delete;
    SimulateStudyRun& operator=(const SimulateStudyRun&) = delete;

    RunId CurrentRunId() const override;
    bool SaveRun() override;
    bool ReopenRun(RunId id) override;
    void CloseRun(bool ask) override;
    MessageNumber CheckBeforeStudy() override;
    bool StepInterval() override;
    bool Finished() const override;
    double ElapsedHours() const override;
    double LengthHours() const override;
    double InputStep() const override;
    bool ResultsStepWritten() const override { return resultsStep_; }
    void ObserveResultsSteps(std::function<void(double hours)> observer) override
    {
        stepObserver_ = std::move(observer);
    }
    DateTimeSerial StartTime() const override;
    void SetRunMessagesEnabled(bool enabled) override;
    RunId NextFreeRunId() override { return nextFreeRunId_(); }
    bool StartRepeatRun(RunId source, RunId id, const std::string& name) override;
    RunId SaveRunCopy(const std::string& name) override;
    std::string CurrentRunName() const override;
    bool RunNameTaken(const std::string& name) const override { return runNameTaken_(name); }

private:
    SIMULATE& simulate_;
    UnitModuleRegistry& registry_;
    std::function<RunId()> nextFreeRunId_;
    std::function<bool(const std::string&)> runNameTaken_;
    std::function<void(const CurrentRun&)> previousHook_;
    bool wasUnattended_ = false;
    bool quiet_ = false;
    bool resultsStep_ = false;
    std::function<void(double hours)> stepObserver_;
    DateTimeSerial lastStart_ = 0;
};

// The dispatch's parts for the open works and run: the registry's modules, the
// run's streams and clock, the influents, and the program's unit system.
DispatchParts DispatchPartsFor(SIMULATE& simulate, const UnitModuleRegistry& registry, const bool& usUnits,
                               std::function<void(MessageNumber)> message);

// Simplex, Praxis, Criteria and OptCriteria from the engine library; an
// incomplete set, with the reason, when one is missing.
OptimiserEntries BindOptimisers(EngineLibrary& library, std::string& failure);

}  // namespace velda::frontend::calibration
