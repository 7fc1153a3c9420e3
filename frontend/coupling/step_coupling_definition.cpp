// The definition-file way of the step-wise coupling and its switches: the
// definition file names the PFS project file (and through it the database,
// works and run) and the values exchanged by label; the values then cross in
// the order of the labels, through the memory coupling of the file coupling.

#include "coupling/step_coupling.h"

#include "coupling/coupling_text.h"
#include "shell/message_catalogue.h"

#include <cmath>

namespace velda::frontend {

void StepCoupling::DropDefinition()
{
    if (definition_) {
        // Its hooks call into the coupling that goes now.
        host_.SetCouplingHooks({});
        definition_.reset();
    }
    inputLabels_.clear();
    outputLabels_.clear();
}

StepOutcome StepCoupling::Initialize(const std::filesystem::path& definitionFile, const std::string& section,
                                     std::vector<std::string>& inputLabels, std::vector<std::string>& outputLabels)
{
    inputLabels.clear();
    outputLabels.clear();
    // Reading a definition prepares its own run: one open now would be lost to the
    // handle while it stays open (and locked) in the program.
    if (StepOutcome open = RefuseWhileRunOpen(); !open)
        return open;
    DropDefinition();
    databaseOpen_ = worksOpen_ = runOpen_ = false;
    elapsed_ = 0;
    inputs_.clear();
    outputs_.clear();
    inputLabels.clear();
    outputLabels.clear();
    auto coupling = std::make_unique<RqmCoupling>();
    std::string message;
    std::vector<std::string> in, out;
    const int rc = coupling->ReadDefinitionFile(definitionFile, section, in, out, host_, message);
    if (rc == -2)
        return Fail(StepNoDefinition, "The definition file " + definitionFile.string() + " " +
                                          (message.empty() ? std::string("does not exist.") : message));
    if (rc == -3)
        return Fail(StepNoDefinition,
                    "The definition file " + definitionFile.string() + " has no section [" + UpperText(section) + "].");
    if (rc != 0) {
        // A run prepared before the linking failed is not left open; the reading logged why.
        if (host_.Run().IsOpen())
            host_.CloseRun();
        host_.SetCouplingHooks({});
        return StepOutcome{StepRunFailed, message.empty() ? "The run could not be prepared." : message};
    }
    definition_ = std::move(coupling);
    inputLabels_ = in;
    outputLabels_ = out;
    inputLabels = std::move(in);
    outputLabels = std::move(out);
    databaseOpen_ = worksOpen_ = runOpen_ = true;
    gridHours_ = host_.Run().InputTimestep;
    return {};
}

StepOutcome StepCoupling::DefinitionReady(const std::vector<double>& inputs)
{
    if (StepOutcome ready = Ready(); !ready)
        return ready;
    if (!definition_)
        return Fail(StepNoRun, "No definition file has been read.");
    if (inputs.size() != inputLabels_.size())
        return Fail(StepCountMismatch, std::to_string(inputs.size()) + " input values were given for " +
                                           std::to_string(inputLabels_.size()) + " inputs.");
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (!std::isfinite(inputs[i]))
            return Fail(StepBadValue,
                        "Input " + std::to_string(i + 1) + " (" + inputLabels_[i] + ") is no finite number.");
    // The values go to the inputs this program feeds, in their order, in single precision:
    // one that its unit or input cannot take is refused before any is set.
    const RqmNamedValues& named = host_.Values();
    std::size_t i = 0;
    for (const RecordData& item : definition_->Lists().inputs) {
        if (item.sProcess != OwnProgramId)
            continue;
        if (i >= inputs.size())
            break;
        const std::string text = SingleText(static_cast<float>(inputs[i++]));
        if (const std::string why = named.ValueRefusal(item.iType, item.iUnit, item.iStage, item.sParameter, text);
            !why.empty())
            return Fail(StepBadValue, "Input " + std::to_string(i) + " (" + inputLabels_[i - 1] +
                                          ") cannot be taken: " + why + ". Nothing was set or run.");
    }
    return {};
}

void StepCoupling::ApplyDefinitionInputs(const std::vector<double>& inputs)
{
    if (inputs.empty())
        return;
    // The values cross in single precision, as the file coupling keeps them.
    definition_->ApplyInputValues(std::vector<float>(inputs.begin(), inputs.end()));
}

std::vector<double> StepCoupling::DefinitionOutputs()
{
    // One value per label, in their order; each names a value that its unit or stream gives.
    std::vector<double> values;
    const RqmNamedValues& named = host_.Values();
    for (const RecordData& item : definition_->Lists().outputs) {
        std::int16_t stage = item.iStage;
        values.push_back(ReadExchangeNumber(named.GetControlValue(item.iType, item.iUnit, stage, item.sParameter)));
    }
    return values;
}

StepOutcome StepCoupling::InitVal(DateTimeSerial start, const std::vector<double>& inputs, std::vector<double>& outputs)
{
    outputs.clear();
    if (StepOutcome ready = DefinitionReady(inputs); !ready)
        return ready;
    if (!std::isfinite(start))
        return Fail(StepBadValue, "The start date is no finite number.");
    CurrentRun& run = host_.Run();
    // The start moves only while nothing has been run: later it would move the time already simulated.
    if (run.IntervalsDone > 0)
        return Fail(StepRunFailed, "The initial values are taken only before the first step.");
    const DateTimeSerial length = run.EndTime - run.StartTime;
    run.StartTime = start;
    run.EndTime = start + length;
    run.ElapsedHours = 0;
    elapsed_ = 0;
    ApplyDefinitionInputs(inputs);
    if (const MessageNumber status = host_.EvaluateInitialState(); status != 0)
        return Fail(status, "The initial state could not be evaluated: " + host_.StatusText(status));
    outputs = DefinitionOutputs();
    return {};
}

StepOutcome StepCoupling::TimeStep(double dtHours, const std::vector<double>& inputs, std::vector<double>& outputs)
{
    outputs.clear();
    if (StepOutcome ready = DefinitionReady(inputs); !ready)
        return ready;
    double hours = 0;
    if (StepOutcome step = StepHours(dtHours, hours); !step)
        return step;
    ApplyDefinitionInputs(inputs);
    int intervalsRun = 0;
    if (const StepOutcome span = RunSpan(dtHours, hours, intervalsRun); !span)
        return Fail(span.status, span.message);
    outputs = DefinitionOutputs();
    return {};
}

void StepCoupling::RunHidden(bool hidden)
{
    hidden_ = hidden;
    host_.SetSwitches(hidden_, debug_);
}

void StepCoupling::EnableDebug(bool debug)
{
    debug_ = debug;
    host_.SetSwitches(hidden_, debug_);
}

}  // namespace velda::frontend
