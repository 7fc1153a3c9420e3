/*
 * Follows a stream with first-order lags that restart periodically, and estimates screenings from
 * a polynomial in the bar spacing. The monitor's rates, output and event are separate calls that
 * share its states and the period P(1), which the fit check must have accepted first. The screen
 * keeps no state.
 */
#include "models/monitors/stream_monitor.h"

#include <algorithm>
#include <cmath>

#include "common/slices.h"
#include "models/asm/slice_checks.h"
#include "models/hydraulic/stream_records.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr double kResetTolerance = 0.00001;  // hours

// Stream number 0 means not connected, which the monitor routines test for before they touch a
// record.
bool present_or_none(const FlowsheetBlock& fb, int32_t s) {
  return s == 0 || checks::stream_present(fb, s);
}

}  // namespace

void STREAMMONITOR(const double* S, ProcessRecord PR, const double* p, const double* y,
                   double* dy) {
  if (PR.inlet(1) == 0) return;
  const auto P = one_based(p), Y = one_based(y);
  const auto DY = one_based(dy);
  const auto in = stream_record(S, PR.inlet(1));
  const double tau = P(1), Q = in(kFlow);
  DY(1) = (Q - Y(1)) / tau;
  for (int i = 1; i <= kMonitoredComponents; ++i) {
    const double c = in(component_element(i));
    DY(1 + i) = (c - Y(1 + i)) / tau;
    // The product itself is lagged, as lagged flow times lagged value would differ: flows 10 and
    // 30 with values 2 and 6 average a load of 100, while their means multiply to 80.
    DY(1 + kMonitoredComponents + i) = (Q * c - Y(1 + kMonitoredComponents + i)) / tau;
  }
}

void STREAMMONITORS(ProcessRecord PR, double* S) {
  if (PR.inlet(1) == 0 || PR.outlet(1) == 0) return;
  hydraulic::copy_record(stream_record(S, PR.outlet(1)),
                         stream_record(static_cast<const double*>(S), PR.inlet(1)));
}

void stream_monitor_event(double T, const FlowsheetBlock& fb, double* states, ProcessRecord pr,
                          double&) {
  const double period = one_based(parameter_slice(fb, pr))(1);
  auto Y = one_based(state_slice(states, pr));
  // A stop that the clock's rounding leaves just short of a period boundary is on it.
  const double r = std::fabs(std::fmod(T, period));
  // With a period of 24, T = 47.999995 leaves r = 23.999995, and 24 - r is within the tolerance,
  // so it restarts just as T = 48 does.
  if (r <= kResetTolerance || period - r <= kResetTolerance) {
    for (int i = 1; i <= kMonitorStates; ++i) Y(i) = 0.0;
  }
}

bool stream_monitor_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::states_fit(fb, pr, kMonitorStates) || !checks::parameters_fit(fb, pr, 1))
    return false;
  // The rates divide by the period and the event takes a remainder by it, so zero must not pass.
  const double period = one_based(parameter_slice(fb, pr))(1);
  return std::isfinite(period) && period > 0.0 && present_or_none(fb, pr.inlet(1)) &&
         present_or_none(fb, pr.outlet(1));
}

void SCREEN(double* S, ProcessRecord PR, const double* p, double* out) {
  const auto P = one_based(p);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  // Metres become millimetres, held to 0 to 60 before the curves are evaluated.
  const double s = std::clamp(P(1) * 1000.0, 0.0, 60.0);
  const double s2 = s * s, s3 = s2 * s, s4 = s3 * s;
  const double k = std::trunc(P(4));
  // Screenings per million volumes of flow, by curve.
  double perMillion = 0.0;
  if (k == 0.0)
    perMillion = 128.748 - 7.05017 * s + 0.132816 * s2 - 0.00070171 * s3 - 2.14301e-6 * s4;
  else if (k == 1.0)
    perMillion = 297.096 - 20.1282 * s + 0.592162 * s2 - 0.00819142 * s3 + 0.0000437068 * s4;
  // A 0.01 m spacing on curve 0 gives about 70.8 per million, so an hourly flow of 1000 yields
  // about 1.7 a day. Any other curve number leaves the output value untouched.
  if (k == 0.0 || k == 1.0) *out = perMillion * in(kFlow) / 1000000.0 * 24.0;
  hydraulic::copy_record(stream_record(S, PR.outlet(1)), in);
}

bool screen_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return checks::stream_present(fb, pr.inlet(1)) && checks::stream_present(fb, pr.outlet(1)) &&
         checks::parameters_fit(fb, pr, 4) && checks::outputs_fit(fb, pr, 1);
}

}  // namespace velda::engine
