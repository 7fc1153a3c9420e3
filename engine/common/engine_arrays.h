#pragma once
// Layouts of the engine's records and the arrays that every call passes through the
// flowsheet: what the driver hands the integrators, and they hand the derivative
// evaluation and the output pass.

#include <cstdint>
#include <span>

#include "common/one_based.h"
#include "velda32v5.h"

namespace velda::engine {

class UnitMemory;
class EvaluationRecords;
struct UnitMemoryRecord;
class ElectricityDemand;
struct SegmentWindow;
struct PassOnPlan;

inline constexpr int kStreamLength =
    VELDA_STREAM_RECORD_LENGTH;                        // flow, temperature, pH, 90 components
inline constexpr int kComponents = kStreamLength - 3;  // elements 4 to 93
inline constexpr int kProcessFields = VELDA_PROCESS_RECORD_LENGTH;
inline constexpr int kFeedFields = VELDA_FEED_RECORD_LENGTH;
inline constexpr int kFeedBlock = VELDA_FEED_BLOCK_LENGTH;  // two StreamRecords per feed

inline constexpr int32_t kAmbientModel = VELDA_MODEL_AMBIENT;
inline constexpr int32_t kUserModel = VELDA_MODEL_USER;

// StreamRecord element numbers used everywhere; the determinands by the header's names.
inline constexpr int kFlow = VELDA_SR_FLOW;
inline constexpr int kTemperature = VELDA_SR_TEMPERATURE;
inline constexpr int kPH = VELDA_SR_PH;
inline constexpr int kFirstComponent = VELDA_SR_VFA;
// The element of component i (standard determinand i for i up to 44), counted from 1.
constexpr int component_element(int i) { return kFirstComponent + i - 1; }

// What each element of a stream record is: the flow, a property of the water (the
// temperature and the pH), a dissolved component, which moves with the water, or a
// particulate one, which the record counts with the suspended solids (VolS + NonVolS)
// and which a separator sends where it sends its solids. Elements 1 to 93.
enum class ElementClass : unsigned char { Flow, Property, Dissolved, Particulate };
namespace detail {
constexpr ElementClass element_class_of(int e) {
  if (e == kFlow) return ElementClass::Flow;
  if (e == kTemperature || e == kPH) return ElementClass::Property;
  const bool particulate = (e >= VELDA_SR_PART_BOD && e <= VELDA_SR_NON_VOL_S)    // 7 to 10
                           || e == VELDA_SR_PART_ORG_N                            // 14
                           || (e >= VELDA_SR_PHB_IN_VP_REM && e <= VELDA_SR_MEP)  // 17 to 28
                           || (e >= VELDA_SR_GLY_VIA_PAO && e <= VELDA_SR_PHNG)   // 33 to 40
                           || (e >= VELDA_SR_XNDON && e <= VELDA_SR_XNDPO4)       // 43 to 45
                           || (e >= 80 && e <= 91);  // the digestion components ADM13 to ADM24
  // The industrial compounds (48 to 67) are all dissolved.
  return particulate ? ElementClass::Particulate : ElementClass::Dissolved;
}
struct ElementClasses {
  ElementClass of[kStreamLength + 1]{};
  constexpr ElementClasses() {
    for (int e = 1; e <= kStreamLength; ++e) of[e] = element_class_of(e);
  }
};
}  // namespace detail
inline constexpr detail::ElementClasses kElementClasses{};
constexpr ElementClass element_class(int e) { return kElementClasses.of[e]; }
constexpr bool particulate_element(int e) { return element_class(e) == ElementClass::Particulate; }

// ProcessRecord fields.
inline constexpr int kInlet1 = VELDA_PR_INLET_1;
inline constexpr int kOutlet1 = VELDA_PR_OUTLET_1;
inline constexpr int kParameterStart = VELDA_PR_PARAMETER_START;
inline constexpr int kOperationStart = VELDA_PR_OPERATION_START;
inline constexpr int kStateStart = VELDA_PR_STATE_START;
inline constexpr int kOutputStart = VELDA_PR_OUTPUT_START;
inline constexpr int kModelCode = VELDA_PR_MODEL_CODE;

// One unit's record, read by field number.
class ProcessRecord {
public:
  explicit ProcessRecord(const int32_t* fields) : f_(fields) {}
  int32_t operator()(int field) const { return f_[field - 1]; }
  int32_t inlet(int j) const { return f_[kInlet1 + j - 2]; }
  int32_t outlet(int j) const { return f_[kOutlet1 + j - 2]; }
  int32_t parameter_start() const { return f_[kParameterStart - 1]; }
  int32_t operation_start() const { return f_[kOperationStart - 1]; }
  int32_t state_start() const { return f_[kStateStart - 1]; }
  int32_t output_start() const { return f_[kOutputStart - 1]; }
  int32_t model_code() const { return f_[kModelCode - 1]; }
  const int32_t* data() const { return f_; }

private:
  const int32_t* f_;
};

// Everything that the integrators receive from the driver and hand to every derivative
// evaluation and output pass unchanged. The time, the trial state and the derivative
// vector belong to the integrator and are passed beside it.
struct FlowsheetBlock {
  int32_t nProcesses = 0;
  int32_t nStreams = 0;
  int32_t nFeeds = 0;
  int32_t nStates = 0;
  int32_t nOutputs = 0;
  int32_t nParameters = 0;
  int32_t nOperations = 0;
  int32_t nInfluentData = 0;

  const int32_t* calculationOrder = nullptr;  // nProcesses unit numbers
  const int32_t* processTable = nullptr;      // nProcesses records of 11 fields
  const int32_t* feedTable = nullptr;         // nFeeds records of 3 fields
  const double* influentData = nullptr;       // nInfluentData
  double* parameters = nullptr;               // nParameters; controllers may write it
  double* operations = nullptr;               // nOperations; controllers may write it
  double* streams = nullptr;                  // nStreams records of 93 values
  double* outputs = nullptr;                  // nOutputs, or an integrator's copy of them

  const int32_t* integerControl = nullptr;  // the whole IntegerControl, element 1 first
  const double* realControl = nullptr;      // the whole RealControl, element 1 first

  double* previousFlows = nullptr;  // nStreams values of scratch for the recycle test
  double callStart = 0.0;           // start and end of the current engine call,
  double callEnd = 0.0;             // between which feeds are interpolated
  UnitMemory* memory = nullptr;     // the run's per-unit memory of the model routines
  // What each unit's last evaluation left for the time loop to read (the run's records,
  // common/evaluation_records.h); null outside a run, where EQN lends its own.
  EvaluationRecords* records = nullptr;
  ElectricityDemand* electricity = nullptr;  // the run's site electricity balance
  // The StateVector as the call received it, for start checks of values that a unit
  // keeps in its states (a digester's liquid volume); null where no call supplies one.
  const double* callStates = nullptr;
  // The time loop's segment in force, which units with a clock decide their phase by
  // (common/segment_clock.h); null or inactive outside a segment.
  const SegmentWindow* segment = nullptr;
  // What each unit passes on in the current call (flowsheet/pass_on_plan.h); null: every
  // element its descriptor names, and the recycles looked for at every output pass.
  PassOnPlan* passOnPlan = nullptr;

  ProcessRecord process(int32_t k) const {
    return ProcessRecord(processTable + kProcessFields * (k - 1));
  }
  // The position in the ProcessTable of a record read from it.
  int32_t unit_number(ProcessRecord pr) const {
    return static_cast<int32_t>((pr.data() - processTable) / kProcessFields) + 1;
  }
  double* stream(int32_t s) const { return streams + kStreamLength * (s - 1); }
  OneBased<const int32_t> ic() const { return OneBased<const int32_t>(integerControl); }
  OneBased<const double> rc() const { return OneBased<const double>(realControl); }
};

}  // namespace velda::engine
