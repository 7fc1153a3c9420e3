#pragma once
// The works as an OpenMI linkable component: a composition opens a works and
// a run made from a base run, fetches the exchange items it offers, and then
// advances the run one interval at a time, setting influent values before an
// interval and reading stream and unit values after it. Values cross in SI
// units, times as modified Julian dates. No call ever waits on a question:
// each answers its own outcome (0, or a status with its message), and every
// failure also goes to the host's log.

#include "coupling/openmi/openmi_items.h"
#include "coupling/rqm_coupling.h"
#include "coupling/step_coupling.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend::openmi {

// What the component needs of the program besides the coupled-run host.
struct LintaroParts {
    // The open works' process and stream lists; none while no works is open.
    std::function<const PositionList<FlowsheetProcess>*()> processes = [] {
        return static_cast<const PositionList<FlowsheetProcess>*>(nullptr);
    };
    std::function<const Flowstreams*()> streams = [] { return static_cast<const Flowstreams*>(nullptr); };
    // A unit's output by number (the studies' unit-value dispatch), front-end units.
    std::function<float(ProcessTypeCode, std::int16_t model, UnitId unit, std::int16_t stage, std::int16_t number)>
        unitValue = [](ProcessTypeCode, std::int16_t, UnitId, std::int16_t, std::int16_t) { return 0.0f; };
    // Whether the run carries alkalinity to the stream at this position, and to the values
    // of the unit of this flowsheet process ID: where it does not, their 0 is no value.
    std::function<bool(int position)> streamCarriesAlkalinity = [](int) { return true; };
    std::function<bool(std::int16_t processId)> unitCarriesAlkalinity = [](std::int16_t) { return true; };
    // A value for the influent that the process at this position names, front-end units; why
    // the influent cannot take it (nothing is then set), "" when it does.
    std::function<std::string(int position, const std::string& quantity, double value)> setInfluentValue =
        [](int, const std::string&, double) { return std::string(); };
    std::function<void(const FractionConstants&)> setFractions = [](const FractionConstants&) {};
    // The run made from the base run (Initialize's arguments); false with the reason.
    std::function<bool(RunId run, RunId baseRun, std::int16_t condition, bool reuse, const std::string& name,
                       std::string& why)>
        createRun = [](RunId, RunId, std::int16_t, bool, const std::string&, std::string& why) {
            why = "no run can be made here";
            return false;
        };
    // Stops the open run where it stands and completes it; false with the reason.
    std::function<bool(std::string& why)> completeRun = [](std::string&) { return true; };
    std::function<void()> closeWorks = [] {};
};

// The difference between a modified Julian date and the front end's date.
inline constexpr double kJulianOffset = 15018;

class Lintaro {
public:
    Lintaro(CoupledRunHost& host, LintaroParts parts) : host_(host), parts_(std::move(parts)) {}

    StepOutcome Initialize(const std::filesystem::path& database, WorksId works, RunId run, RunId baseRun,
                           std::int16_t startCondition, bool reuse, const std::string& runName);
    StepOutcome GetTimeHorizon(ITimeSpan& span);
    StepOutcome GetInputExchangeItemCount(std::int32_t& count);
    StepOutcome GetInputExchangeItem(std::int32_t index, InputExchangeItem& item);
    StepOutcome GetOutputExchangeItemCount(std::int32_t& count);
    StepOutcome GetOutputExchangeItem(std::int32_t index, OutputExchangeItem& item);
    StepOutcome GetModelID(std::string& id);
    StepOutcome GetModelDescription(std::string& description);
    static std::string GetComponentID() { return "Zem_VELDA"; }
    static std::string GetComponentDescription() { return "Dynamic sewage treatment modelling system"; }
    // One interval of the run's input step.
    StepOutcome PerformTimeStep();
    // Values(0) for the first fetched input item of that quantity and element (ignoring case).
    StepOutcome SetValues(const std::string& quantity, const std::string& element, const IValueSet& values);
    // The current value of the first fetched output item of that quantity and
    // element; the empty set when there is none.
    StepOutcome GetValues(const std::string& quantity, const std::string& element, IValueSet& values);
    StepOutcome GetInputTime(double& time);
    StepOutcome GetCurrentTime(double& time);
    StepOutcome GetEarliestNeededTime(double& time) { return GetCurrentTime(time); }
    // Refused, with the first constant out of its range, unless every one is a fraction from 0 to 1.
    StepOutcome SetConstants(const FractionConstants& constants);
    static double GetMissingValue() { return kMissingValue; }
    // The run stopped where it stands, completed and saved. Before its first interval there is
    // nothing to complete: refused, and nothing is saved.
    StepOutcome Finish();
    // The run closed (unsaved changes are not saved: Finish saves) and the works closed.
    StepOutcome Dispose();

    const std::vector<RecordData>& InputRecords() const noexcept { return inputs_; }
    const std::vector<RecordData>& OutputRecords() const noexcept { return outputs_; }

private:
    StepOutcome Fail(int status, const std::string& message);
    StepOutcome Ready();
    // The run's start plus these hours, to the nearest second, as a modified Julian date.
    double TimeAfter(double hours);
    double ReadValue(RecordData& record);

    CoupledRunHost& host_;
    LintaroParts parts_;
    std::filesystem::path database_;
    bool open_ = false;
    WorksId works_ = 0;
    std::int32_t inputCount_ = -1;
    std::int32_t outputCount_ = -1;
    bool inputTimeAsked_ = false;
    // Set by a finish that saved: the run is complete, and no interval follows.
    bool finished_ = false;
    std::vector<RecordData> inputs_;
    std::vector<RecordData> outputs_;
    FractionConstants constants_;
};

}  // namespace velda::frontend::openmi
