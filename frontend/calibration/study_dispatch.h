#pragma once
// What the studies, the parameter setter and the coupling use to read an
// output of any unit or stream and to change a parameter of any unit while a
// run is open. Each call picks the unit module by the unit's type code (a
// digester also by its model) and hands the call to that module through the
// unit-module interface, so a module registered later answers without a change
// here. Numbers are positions in the catalogue's lists: a parameter set from
// text as in the calibration list, one set as a number as in the optimisation
// list, an output as in the unit output list, a determinand as in the stream
// determinand list.
//
// Beside the dispatch stand the helpers that the calibration and optimisation
// objectives run around every simulation: applying trial values, the cost
// terms, sampling at measured times and adding up constraint violations.

#include "run/flowstream.h"
#include "shell/message_catalogue.h"
#include "units/framework/unit_ids.h"
#include "velda32v5.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace velda::frontend {
class UnitModule;
class UnitModuleRegistry;
}  // namespace velda::frontend

namespace velda::frontend::calibration {

// A further unit and stage that takes a calibration parameter's value.
struct LinkedParameterEntry {
    std::int16_t masterRow = 0;  // the parameter row it belongs to, from 1
    UnitId unit = 0;
    std::int16_t stage = 1;
    bool operator==(const LinkedParameterEntry&) const = default;
};

// Element kinds of a selection.
enum ElementKind : std::int16_t { kNoElement = 0, kStreamElement = 1, kProcessElement = 2 };

// Influent settings that a stream parameter fixes.
inline constexpr int kInfluentFlow = 1;
inline constexpr int kInfluentTemperature = 2;

struct DispatchParts {
    // The registered module of that name; none while it is not built.
    std::function<UnitModule*(std::string_view module)> moduleNamed = [](std::string_view) -> UnitModule* {
        return nullptr;
    };
    const Flowstreams* streams = nullptr;
    // The run clock and the run's input step, hours; whether the run's start has been
    // evaluated (before, at hour 0, the streams' start values are its present ones).
    std::function<double()> elapsedHours = [] { return 0.0; };
    std::function<bool()> startEvaluated = [] { return false; };
    std::function<double()> inputStep = [] { return 0.0; };
    // Fixes the flow (1) or temperature (2) of the influent whose outlet is that
    // link for the rest of the run; nothing when no influent feeds it.
    std::function<void(LinkId stream, int setting, float value)> fixInfluent = [](LinkId, int, float) {};
    std::function<bool()> usUnits = [] { return false; };
    // The two messages of the dispatch (costing of other digesters, the black
    // box's numeric setter); the studies log them while they run unattended.
    std::function<void(MessageNumber)> message = [](MessageNumber) {};
    // The cost settings file where it was looked for when it cannot be read; empty when it has been.
    std::function<std::string()> missingCostSettings = [] { return std::string(); };
    // Why a cost settings file that is there cannot be priced with (its line named); empty when it can.
    std::function<std::string()> costSettingsFault = [] { return std::string(); };
};

// The registry's module look-up.
std::function<UnitModule*(std::string_view)> ModulesNamed(const UnitModuleRegistry& registry);

// The numbers of the dispatch's own messages.
inline constexpr MessageNumber kCostingNotSupportedMessage = 13017;
inline constexpr MessageNumber kBlackBoxSetMessage = 13018;

class StudyDispatch {
public:
    explicit StudyDispatch(DispatchParts parts) : parts_(std::move(parts)) {}

    float GetUnitValue(ProcessTypeCode type, std::int16_t model, UnitId unit, std::int16_t stage,
                       std::int16_t number) const;
    void SetUnitValue(UnitId unit, std::int16_t model, std::int16_t stage, std::int16_t number, ProcessTypeCode type,
                      float value) const;
    void SetUnitValueFromText(UnitId unit, std::int16_t stage, std::int16_t number, ProcessTypeCode type,
                              const std::string& text) const;
    void SetInfluentValueFromText(LinkId stream, int setting, const std::string& text) const;
    void SetValueFromText(int kind, LinkId stream, UnitId unit, std::int16_t stage, std::int16_t number,
                          ProcessTypeCode type, const std::string& text) const;
    // Item 1 capital, 2 operating, 3 net present (whole-life) cost; the module is
    // asked for cost mode 0, 1 or 2, and any other item costs 0.
    float UnitCost(UnitId unit, std::int16_t model, std::int16_t item, ProcessTypeCode type) const;
    // Kind 0 answers -1 (nothing chosen), 1 a stream determinand, 2 a unit output, other kinds 0.
    float CurrentOutputValue(int kind, std::int16_t streamOrModel, UnitId unit, std::int16_t stage, std::int16_t number,
                             ProcessTypeCode type) const;
    // The present value of determinand 1 to 28 in display units; 0 for other numbers or streams.
    float StreamOutputValue(LinkId stream, int number) const;

    // Every trial value, as the text of its single-precision value, into its
    // unit and stage and then into each of its linked entries in list order.
    void ApplyCalibrationParameters(std::span<const OptimParameter> parameters,
                                    std::span<const LinkedParameterEntry> links, std::span<const double> x) const;
    // Decision values (parameter number above 0) as numbers; cost terms are passed over.
    void ApplyOptimisationParameters(std::span<const OptimParameter> parameters, std::span<const double> x) const;
    // x(i) of every cost term (parameter number below 0) becomes the unit's cost of that kind.
    void ComputeCostTerms(std::span<const OptimParameter> parameters, std::span<double> x) const;

    // After every interval (and once at the run's start): each point's simulated
    // value at its time, interpolated between the two interval ends around it.
    void SampleAtMeasuredTimes(std::span<CriterionPoint> points) const;
    // After every interval: each constraint adds its squared distance outside its bounds.
    void AccumulateConstraintViolations(std::span<OptConstraint> constraints) const;

    const DispatchParts& Parts() const noexcept { return parts_; }

private:
    UnitModule* ModuleFor(ProcessTypeCode type, std::int16_t model) const;
    float SampledValue(std::int16_t sourceKind, std::int16_t source, ProcessTypeCode type, UnitId unit,
                       std::int16_t stage, std::int16_t output) const;

    DispatchParts parts_;
};

}  // namespace velda::frontend::calibration
