#include "models/monitors/stream_monitor.h"

#include <cmath>

#include "common/slices.h"
#include "models/asm/slice_checks.h"

namespace velda::engine {
namespace {

constexpr double kResetTolerance = 0.00001;  // hours

} // namespace

void stream_monitor_event(double T, const FlowsheetBlock& fb, double* states, ProcessRecord pr, double&) {
  const auto P = one_based(parameter_slice(fb, pr));
  auto Y = one_based(state_slice(states, pr));
  if (std::fmod(T, P(1)) <= kResetTolerance) {
    for (int i = 1; i <= kMonitorStates; ++i) Y(i) = 0.0;
  }
}

bool stream_monitor_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return checks::states_fit(fb, pr, kMonitorStates) && checks::parameters_fit(fb, pr, 1);
}

} // namespace velda::engine
