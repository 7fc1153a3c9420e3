#pragma once
// The schedules of the films on a clock: in every period from t = 0 a film is in one state
// for the first part of the period and in the other for the rest (a trickling filter,
// aerated filter or fluidised bed wetted and then dry, exchanging nothing with the liquid;
// a contactor exchanging and then holding its film's solutes). Each change is a stop of the
// time loop (the unit's clock), and the rates decide the state at the time the segment in
// force gives them (segment_clock.h): no step of an integrator sees the film exchange at
// some of its stages and not at others.

#include <algorithm>
#include <array>
#include <cmath>

#include "common/segment_clock.h"
#include "common/slices.h"

namespace velda::engine {

// Past the first `first` hours of the period in force (a period of 0 or less: never).
inline bool past_first_part(double t, double period, double first) {
  return period > 0.0 && std::fmod(t, period) > first;
}

// The next change of such a schedule after T (kNoSwitch where it never changes: a period of
// 0 or less, a first part outside the period).
inline double next_schedule_change(double T, double period, double first) {
  if (!(period > 0.0) || !(first >= 0.0) || !(first < period)) return kNoSwitch;
  const double start = std::max(0.0, std::floor(T / period) * period);
  const std::array<double, 3> at{start + first, start + period, start + period + first};
  return first_after(T, at);
}

// The unit's clock: its period and the length of the first part in parameter slots
// periodSlot and firstSlot of its slice, counted from 1.
template <int periodSlot, int firstSlot>
double schedule_switch(double T, const FlowsheetBlock& fb, const double*, ProcessRecord pr) {
  const double* p = parameter_slice(fb, pr);
  return next_schedule_change(T, p[periodSlot - 1], p[firstSlot - 1]);
}

}  // namespace velda::engine
