#pragma once
// The cycle of a timed wastage pump: due for the first `on` hours of every `period`
// hours counted from `origin`. The wastage routines decide the pump from the phase here,
// and the time loop stops at the times here, so that no step of any method sees the
// pump's flow from both sides of its start or its stop: a scheduled start or stop is a
// known time that the integration starts afresh from, never a jump inside a step that
// the methods' error tests must find (at a new run's tolerances most did not, and a
// sludge line whose wastage ran a few hours a day stopped on 28 of the 36 methods).

#include <cmath>
#include <cstdint>

#include "common/segment_clock.h"

namespace velda::engine {

struct PumpCycle {
  double on = 0.0;      // hours the pump is due from the start of each cycle
  double period = 0.0;  // the cycle's length; not above 0: no cycle, the pump always due
  double origin = 0.0;  // the time the cycles count from
};

// Hours into the cycle at t: the time since the origin less its whole cycles (towards
// 0, so that before the origin the phase lies in (-period, 0], where every mode is due);
// -1 without a cycle, where every mode is due at all times.
inline double cycle_phase(const PumpCycle& c, double t) {
  if (!(c.period > 0.0)) return -1.0;
  const double since = t - c.origin;
  return since - c.period * std::trunc(since / c.period);
}

// The next time after T at which a pump on the cycle is started or stopped at a time the
// cycle alone gives (kNoSwitch for none): the cycles' starts, and the ends of the on-time
// under the modes whose on-time is fixed (1: a fixed flow, 2: a controlled flow). Under
// the modes whose on-time a controller sets (3 and 4) only the starts are known times.
// An on-time of none or of the whole cycle never stops the pump.
inline double next_pump_switch(double T, int32_t mode, const PumpCycle& c) {
  if (mode < 1 || mode > 4 || !(c.period > 0.0) || !std::isfinite(c.period) ||
      !std::isfinite(c.on) || !std::isfinite(c.origin))
    return kNoSwitch;
  const bool fixedOn = mode <= 2;
  if (fixedOn && !(c.on > 0.0 && c.on < c.period)) return kNoSwitch;
  // The cycle in force at T (the first one before the origin, where the pump is due
  // until the first on-time ends), and the switches of it and the next.
  const double cycles = T > c.origin ? std::floor((T - c.origin) / c.period) : 0.0;
  const double start = c.origin + cycles * c.period;
  const double next = start + c.period;
  if (!fixedOn) {
    const double at[] = {start, next, next + c.period};
    return first_after(T, at);
  }
  const double at[] = {start + c.on, next, next + c.on, next + c.period};
  return first_after(T, at);
}

}  // namespace velda::engine
