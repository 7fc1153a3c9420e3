#include "driver/input_check.h"

#include <cmath>
#include <string>

#include "common/model_descriptor.h"
#include "common/run_diagnostics.h"

namespace velda::engine {
namespace {

constexpr int32_t kFeedInterpolated = 1;
constexpr int32_t kFeedHeld = 2;
constexpr int kAmbientTables = 7;

// An array of length len is passed with at least one element.
bool start_in(int64_t start, int64_t len) {
  return start >= 0 && start <= std::max<int64_t>(len, 1);
}
bool stream_in(int64_t s, int64_t nStreams) { return s >= 0 && s <= nStreams; }

// What the unit's routines index, by its model code's start check. A code without a
// descriptor, or without a start check, is refused: nothing runs that nobody checked.
bool unit_slices_fit(const FlowsheetBlock& fb, ProcessRecord pr) {
  const ModelDescriptor* d = model_descriptor(pr.model_code());
  return d && d->fits && d->fits(fb, pr);
}

bool ambient_tables_fit(const FlowsheetBlock& fb) {
  // The ambient tables are read from element 1 of the ParameterArray.
  if (fb.nParameters < 1) return false;
  const double rows = std::trunc(fb.parameters[0]);
  if (!(rows >= 1.0)) return false;
  return kAmbientTables * rows + 3.0 <= static_cast<double>(fb.nParameters);
}

// A refused call says what it refused, so the caller can tell the person more than
// the status word's "input error".
bool refused(const std::string& why) {
  add_diagnostic("Refused: " + why);
  return false;
}

std::string unit_text(int32_t k) { return "unit " + std::to_string(k) + " of the ProcessTable"; }

}  // namespace

bool arrays_consistent(const FlowsheetBlock& fb, bool startCall) {
  if (fb.nProcesses < 0 || fb.nStreams < 0 || fb.nFeeds < 0 || fb.nStates < 0 || fb.nOutputs < 0 ||
      fb.nParameters < 0 || fb.nOperations < 0 || fb.nInfluentData < 0)
    return refused("an array length is negative");
  if (!fb.calculationOrder || !fb.processTable || !fb.feedTable || !fb.influentData ||
      !fb.parameters || !fb.operations || !fb.streams || !fb.outputs || !fb.integerControl ||
      !fb.realControl)
    return refused("an array is missing (a null pointer)");

  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(k);
    for (int j = 1; j <= 3; ++j) {
      if (!stream_in(pr.inlet(j), fb.nStreams) || !stream_in(pr.outlet(j), fb.nStreams))
        return refused(unit_text(k) + " names a stream outside 0 to " +
                       std::to_string(fb.nStreams));
    }
    if (!start_in(pr.parameter_start(), fb.nParameters) ||
        !start_in(pr.operation_start(), fb.nOperations) ||
        !start_in(pr.state_start(), fb.nStates) || !start_in(pr.output_start(), fb.nOutputs))
      return refused(unit_text(k) + " starts a slice outside its array");
    if (!model_descriptor(pr.model_code()))
      return refused(unit_text(k) + " has the model code " + std::to_string(pr.model_code()) +
                     ", which is no model of the engine");
    if (!unit_slices_fit(fb, pr))
      return refused(unit_text(k) + " (model code " + std::to_string(pr.model_code()) +
                     ") does not fit its slices, or its settings index outside them");
    const int32_t unit = fb.calculationOrder[k - 1];
    if (unit < 1 || unit > fb.nProcesses)
      return refused("entry " + std::to_string(k) + " of the CalculationOrder is " +
                     std::to_string(unit) + ", outside 1 to " + std::to_string(fb.nProcesses));
  }

  for (int32_t i = 1; i <= fb.nFeeds; ++i) {
    const auto F = one_based(fb.feedTable + int64_t{kFeedFields} * (i - 1));
    int64_t need = 0;
    if (F(3) == kFeedInterpolated) need = kFeedBlock;
    else if (F(3) == kFeedHeld) need = kStreamLength;
    else continue;  // a feed of any other kind sets nothing and is not read
    const int64_t stream = F(1) < 0 ? -int64_t{F(1)} : int64_t{F(1)};
    if (stream < 1 || stream > fb.nStreams)
      return refused("feed " + std::to_string(i) + " names a stream outside 1 to " +
                     std::to_string(fb.nStreams));
    if (F(2) < 1 || int64_t{F(2)} + need - 1 > fb.nInfluentData)
      return refused("feed " + std::to_string(i) + " reads past the InfluentData array");
  }

  if (startCall && fb.nProcesses >= 1 && fb.process(1).model_code() == kAmbientModel &&
      !ambient_tables_fit(fb))
    return refused("the ambient unit's tables reach past the ParameterArray");
  return true;
}

}  // namespace velda::engine
