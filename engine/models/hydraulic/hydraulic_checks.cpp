#include "models/hydraulic/hydraulic_checks.h"

#include <cmath>
#include <cstdint>

#include "common/slices.h"
#include "models/hydraulic/balancing_tanks.h"

namespace velda::engine {
namespace {

// A slice of `length` values from `start` lies inside an array of `size`.
bool slice_fits(int64_t start, int64_t length, int64_t size) {
  return start >= 1 && start + length - 1 <= size;
}

bool stream_present(const FlowsheetBlock& fb, int32_t s) { return s >= 1 && s <= fb.nStreams; }

bool parameters_fit(const FlowsheetBlock& fb, ProcessRecord pr, int64_t length) {
  return slice_fits(pr.parameter_start(), length, fb.nParameters);
}
bool operations_fit(const FlowsheetBlock& fb, ProcessRecord pr, int64_t length) {
  return slice_fits(pr.operation_start(), length, fb.nOperations);
}
bool states_fit(const FlowsheetBlock& fb, ProcessRecord pr, int64_t length) {
  return slice_fits(pr.state_start(), length, fb.nStates);
}
bool outputs_fit(const FlowsheetBlock& fb, ProcessRecord pr, int64_t length) {
  return slice_fits(pr.output_start(), length, fb.nOutputs);
}

// Values of slices that have been found to hold them.
double parameter(const FlowsheetBlock& fb, ProcessRecord pr, int k) {
  return one_based(parameter_slice(fb, pr))(k);
}
double operation(const FlowsheetBlock& fb, ProcessRecord pr, int k) {
  return one_based(operation_slice(fb, pr))(k);
}

// Inlet 1 and outlets 1 and 2, which the two-way splitters write without a test.
bool two_way(const FlowsheetBlock& fb, ProcessRecord pr) {
  return stream_present(fb, pr.inlet(1)) && stream_present(fb, pr.outlet(1)) &&
         stream_present(fb, pr.outlet(2));
}

// The fraction splitters read the fraction of every outlet that is connected.
bool fractions_fit(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!stream_present(fb, pr.inlet(1))) return false;
  for (int j = 1; j <= 3; ++j) {
    if (pr.outlet(j) != 0 && !operations_fit(fb, pr, j)) return false;
  }
  return true;
}

// The timetable of the divider by time: U(1) rows of four values after it.
bool timetable_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!stream_present(fb, pr.inlet(1)) || !operations_fit(fb, pr, 1)) return false;
  const double rows = std::trunc(operation(fb, pr, 1));
  if (!(rows >= 1.0)) return false;
  return static_cast<double>(pr.operation_start()) + 4.0 * rows <=
         static_cast<double>(fb.nOperations);
}

// The divider by a reference stream reads the flow of stream P(1).
bool reference_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!two_way(fb, pr) || !parameters_fit(fb, pr, 1) || !operations_fit(fb, pr, 1)) return false;
  const double R = std::trunc(parameter(fb, pr, 1));
  return R >= 1.0 && R <= static_cast<double>(fb.nStreams);
}

}  // namespace

bool splitter_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  switch (pr.model_code()) {
  case 10001:
  case 10101: return fractions_fit(fb, pr);
  case 10201: return stream_present(fb, pr.inlet(1)) && operations_fit(fb, pr, 9);
  case 10301:
  case 10601: return two_way(fb, pr) && operations_fit(fb, pr, 1);
  case 10701: return two_way(fb, pr) && parameters_fit(fb, pr, 45);
  case 10801: return timetable_fits(fb, pr);
  case 10901: return reference_fits(fb, pr);
  default: return true;
  }
}

bool mixer_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!stream_present(fb, pr.outlet(1))) return false;
  switch (pr.model_code()) {
  case 10426:
  case 10427:  // the modifiers take both inlets
    return stream_present(fb, pr.inlet(1)) && stream_present(fb, pr.inlet(2));
  default: return true;
  }
}

bool balancing_tank_fits(const FlowsheetBlock& fb, ProcessRecord pr, int n) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1))) return false;
  if (!parameters_fit(fb, pr, 3) || !operations_fit(fb, pr, 1) || !outputs_fit(fb, pr, 1) ||
      !states_fit(fb, pr, kBalanceLeadingStates + n))
    return false;
  // Mode 2 writes the overflow.
  if (std::trunc(parameter(fb, pr, 1)) == 2.0 && !stream_present(fb, pr.outlet(2))) return false;
  return true;
}

bool wet_well_fits(const FlowsheetBlock& fb, ProcessRecord pr, int n) {
  return stream_present(fb, pr.inlet(1)) && stream_present(fb, pr.outlet(1)) &&
         operations_fit(fb, pr, 6) && outputs_fit(fb, pr, 4) && states_fit(fb, pr, n + 2);
}

bool pipeline_fits(const FlowsheetBlock& fb, ProcessRecord pr, int n) {
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !parameters_fit(fb, pr, 2))
    return false;
  const double N = std::trunc(parameter(fb, pr, 1));
  if (!(N >= 1.0) || pr.state_start() < 1) return false;
  return static_cast<double>(pr.state_start()) + N * (1 + n) - 1.0 <=
         static_cast<double>(fb.nStates);
}

}  // namespace velda::engine
