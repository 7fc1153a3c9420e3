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
struct UnitMemoryRecord;

inline constexpr int kStreamLength = 93;    // StreamRecord: flow, temperature, pH, 90 components
inline constexpr int kComponents = 90;      // elements 4 to 93
inline constexpr int kProcessFields = 11;   // ProcessRecord
inline constexpr int kFeedFields = 3;       // FeedRecord
inline constexpr int kFeedBlock = 186;      // two StreamRecords per feed

inline constexpr int32_t kAmbientModel = 30000;
inline constexpr int32_t kUserModel = 4000;

// StreamRecord element numbers used by the driver and the flowsheet.
inline constexpr int kFlow = 1;
inline constexpr int kTemperature = 2;
inline constexpr int kPH = 3;
inline constexpr int kFirstComponent = 4;

// ProcessRecord fields.
inline constexpr int kInlet1 = 1;
inline constexpr int kOutlet1 = 4;
inline constexpr int kParameterStart = 7;
inline constexpr int kOperationStart = 8;
inline constexpr int kStateStart = 9;
inline constexpr int kOutputStart = 10;
inline constexpr int kModelCode = 11;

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

  const int32_t* integerControl = nullptr;    // the whole IntegerControl, element 1 first
  const double* realControl = nullptr;        // the whole RealControl, element 1 first

  double* previousFlows = nullptr;            // nStreams values of scratch for the recycle test
  double callStart = 0.0;                     // start and end of the current engine call,
  double callEnd = 0.0;                       // between which feeds are interpolated
  UnitMemory* memory = nullptr;               // the run's per-unit memory of the model routines

  ProcessRecord process(int32_t k) const { return ProcessRecord(processTable + kProcessFields * (k - 1)); }
  // The position in the ProcessTable of a record read from it.
  int32_t unit_number(ProcessRecord pr) const {
    return static_cast<int32_t>((pr.data() - processTable) / kProcessFields) + 1;
  }
  double* stream(int32_t s) const { return streams + kStreamLength * (s - 1); }
  OneBased<const int32_t> ic() const { return OneBased<const int32_t>(integerControl); }
  OneBased<const double> rc() const { return OneBased<const double>(realControl); }
};

} // namespace velda::engine
