#include "calibration/simulate_study_run.h"

#include "influent/influent.h"
#include "run/engine_library.h"
#include "run/run_lifecycle.h"
#include "units/routing/routing_modules.h"
#include "units/framework/cost_model.h"
#include "units/framework/unit_registry.h"

namespace velda::frontend::calibration {

SimulateStudyRun::SimulateStudyRun(SIMULATE& simulate, UnitModuleRegistry& registry,
                                   std::function<RunId()> nextFreeRunId,
                                   std::function<bool(const std::string&)> runNameTaken)
    : simulate_(simulate),
      registry_(registry),
      nextFreeRunId_(std::move(nextFreeRunId)),
      runNameTaken_(std::move(runNameTaken)),
      previousHook_(simulate.resultsStepWritten),
      wasUnattended_(simulate.Unattended())
{
    simulate_.resultsStepWritten = [this](const CurrentRun& run) {
        resultsStep_ = true;
        previousHook_(run);
        if (stepObserver_)
            stepObserver_(run.ElapsedTime());
    };
    lastStart_ = simulate_.run().StartTime;
}

SimulateStudyRun::~SimulateStudyRun()
{
    simulate_.resultsStepWritten = previousHook_;
    simulate_.SetUnattended(wasUnattended_);
}

RunId SimulateStudyRun::CurrentRunId() const { return simulate_.run().ID; }

bool SimulateStudyRun::SaveRun() { return simulate_.run().IsOpen() && simulate_.SaveRun(); }

bool SimulateStudyRun::ReopenRun(RunId id)
{
    const bool opened = simulate_.OpenRunById(id, false);
    if (opened)
        lastStart_ = simulate_.run().StartTime;
    return opened;
}

void SimulateStudyRun::CloseRun(bool ask)
{
    if (simulate_.run().IsOpen())
        lastStart_ = simulate_.run().StartTime;
    simulate_.CloseRun(ask);
}

MessageNumber SimulateStudyRun::CheckBeforeStudy()
{
    if (const MessageNumber profiles = simulate_.influents().CheckProfileFiles(); profiles > 0)
        return profiles;
    if (auto* overflow = dynamic_cast<OVERFLOW*>(registry_.Find("OVERFLOW")))
        if (overflow->WarnAllFlowSpilling() > 0)
            return -1;
    return 0;
}

bool SimulateStudyRun::StepInterval()
{
    if (!simulate_.run().IsOpen())
        return false;
    resultsStep_ = false;
    const std::int32_t before = simulate_.run().IntervalsDone;
    const MessageNumber status = simulate_.Interval();
    return status == 0 && simulate_.run().IsOpen() && simulate_.run().IntervalsDone > before;
}

bool SimulateStudyRun::Finished() const { return !simulate_.run().IsOpen() || simulate_.run().IsFinished(); }

double SimulateStudyRun::ElapsedHours() const { return simulate_.run().ElapsedTime(); }

double SimulateStudyRun::LengthHours() const { return simulate_.run().LengthHours(); }

double SimulateStudyRun::InputStep() const { return simulate_.run().InputTimestep; }

DateTimeSerial SimulateStudyRun::StartTime() const
{
    return simulate_.run().IsOpen() ? simulate_.run().StartTime : lastStart_;
}

void SimulateStudyRun::SetRunMessagesEnabled(bool enabled)
{
    // While a study lasts its runs go unattended: run control's messages are logged.
    quiet_ = !enabled;
    simulate_.SetUnattended(quiet_ || wasUnattended_);
}

bool SimulateStudyRun::StartRepeatRun(RunId source, RunId id, const std::string& name)
{
    if (!simulate_.RepeatRunFrom(source, id, name))
        return false;
    simulate_.SetRunChanged(true);
    lastStart_ = simulate_.run().StartTime;
    return true;
}

RunId SimulateStudyRun::SaveRunCopy(const std::string& name)
{
    if (!simulate_.run().IsOpen() || !simulate_.SaveRunAs(name))
        return 0;
    lastStart_ = simulate_.run().StartTime;
    return simulate_.run().ID;
}

std::string SimulateStudyRun::CurrentRunName() const
{
    return simulate_.run().IsOpen() ? simulate_.run().Name : std::string();
}

DispatchParts DispatchPartsFor(SIMULATE& simulate, const UnitModuleRegistry& registry, const bool& usUnits,
                               std::function<void(MessageNumber)> message)
{
    DispatchParts parts;
    parts.moduleNamed = ModulesNamed(registry);
    parts.streams = &simulate.streams().Streams();
    parts.elapsedHours = [&simulate] { return simulate.run().ElapsedTime(); };
    parts.startEvaluated = [&simulate] { return simulate.run().StartEvaluated; };
    parts.inputStep = [&simulate] { return simulate.run().InputTimestep; };
    parts.fixInfluent = [&simulate](LinkId link, int setting, float value) {
        if (setting == kInfluentFlow)
            simulate.influents().FixFlow(link, value);
        else if (setting == kInfluentTemperature)
            simulate.influents().FixTemperature(link, value);
    };
    parts.usUnits = [&usUnits] { return usUnits; };
    parts.message = std::move(message);
    parts.missingCostSettings = [] { return Costing().MissingSettingsFile().string(); };
    parts.costSettingsFault = [] { return Costing().SettingsFault(); };
    return parts;
}

OptimiserEntries BindOptimisers(EngineLibrary& library, std::string& failure)
{
    OptimiserEntries entries;
    entries.simplex = reinterpret_cast<decltype(entries.simplex)>(library.Export("Simplex", failure));
    entries.praxis = reinterpret_cast<decltype(entries.praxis)>(library.Export("Praxis", failure));
    entries.criteria = reinterpret_cast<decltype(entries.criteria)>(library.Export("Criteria", failure));
    entries.optCriteria = reinterpret_cast<decltype(entries.optCriteria)>(library.Export("OptCriteria", failure));
    return entries;
}

}  // namespace velda::frontend::calibration
