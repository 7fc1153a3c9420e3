#pragma once
// The segment of the time loop that the integrator is on, as the units with a clock of
// their own read it. Every phase end of such a unit is a stop of the time loop, so one
// phase holds from a segment's start to its stop; an evaluation at either end, where a
// unit's own rule would already take the neighbouring phase, still belongs to the
// segment. The unit decides its phase at a time moved just inside the segment: no step
// of an integrator ever sees a derivative from both sides of a switch.

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/engine_arrays.h"

namespace velda::engine {

struct SegmentWindow {
  bool active = false;
  double start = 0.0, stop = 0.0;
};

// The time at which a unit with a clock decides its phase for an evaluation at t: t moved
// inside the segment in force by a margin far above the rounding of the units' clocks and
// far below any time that the works resolve (about 1e-9 h); t itself outside a segment
// (a start call's evaluation, the output pass that ends a call, a routine on its own).
inline double segment_time(const FlowsheetBlock& fb, double t) {
  const SegmentWindow* s = fb.segment;
  if (!s || !s->active || !(s->stop > s->start)) return t;
  const double scale = std::max({1.0, std::fabs(s->start), std::fabs(s->stop)});
  const double margin = std::min(64.0 * std::numeric_limits<double>::epsilon() * scale + 1e-9,
                                 0.5 * (s->stop - s->start));
  if (!(t >= s->start - margin && t <= s->stop + margin)) return t;
  return std::clamp(t, s->start + margin, s->stop - margin);
}

// The time at which a unit with a clock decides its outlets for an evaluation at t. The
// output pass that ends a call comes at the stop of the segment just integrated: where
// that stop is a phase end, the results row it writes shows the flows that held over the
// segment, which the water it closes went with, not those of the phase that starts there
// (a row at the start of a fill showing the bypass shut and the tank not yet risen).
// Every other evaluation decides as the segment in force says.
inline double closing_time(const FlowsheetBlock& fb, double t) {
  const SegmentWindow* s = fb.segment;
  if (!s || s->active || !(s->stop > s->start)) return segment_time(fb, t);
  const double scale = std::max({1.0, std::fabs(s->start), std::fabs(s->stop)});
  const double margin = std::min(64.0 * std::numeric_limits<double>::epsilon() * scale + 1e-9,
                                 0.5 * (s->stop - s->start));
  return std::fabs(t - s->stop) <= margin ? s->stop - margin : t;
}

// A unit without a switch ahead.
inline constexpr double kNoSwitch = std::numeric_limits<double>::infinity();

// The earliest of the times `at` that lie after T by more than the rounding of a clock
// (a switch that the rounding puts just after a stop is that stop): the next switch of a
// clock whose candidates are listed (kNoSwitch when none does).
template <class Times>
double first_after(double T, const Times& at) {
  const double after =
      T + 64.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(T));
  double next = kNoSwitch;
  for (double x : at) {
    if (x > after && x < next) next = x;
  }
  return next;
}

}  // namespace velda::engine
