#pragma once
// The cleaning clock of an exchanger that fouls from its last cleaning and is cleaned at
// fixed intervals. The last cleaning is a function of the time alone, given the cleaning a
// unit's output holds (its anchor): every whole interval after the anchor that the time has
// passed. The anchor itself moves on only at the time loop's stops, which the clock places
// at the cleanings, so that no evaluation leaves behind a cleaning the next one reads (a
// trial step past a cleaning, later rejected, "cleaned" the exchanger in its past).

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/segment_clock.h"

namespace velda::engine {

// Two times of the clock within the rounding of their sums of each other are one time.
inline double clock_rounding(double t) {
  return 64.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(t));
}

// The whole intervals after `anchor` that end before t, checked against the sum that gives
// each cleaning's time, so that rounding never puts the count one off the time it names (at
// most two corrections each way: an interval below the rounding of t gets no more, rather
// than a loop without end).
inline double cleanings_before(double t, double anchor, double interval) {
  double n = std::ceil((t - anchor) / interval) - 1.0;
  for (int k = 0; k < 2 && n > 0.0 && anchor + n * interval >= t; ++k) n -= 1.0;
  for (int k = 0; k < 2 && anchor + (n + 1.0) * interval < t; ++k) n += 1.0;
  return std::max(0.0, n);
}

// The last cleaning at t: a cleaning falls due once a whole interval has passed since the
// one before (at the interval's end itself the exchanger is still fouled). No interval: the
// anchor.
inline double last_cleaning(double t, double anchor, double interval) {
  if (!(interval > 0.0) || !(t - anchor > interval)) return anchor;
  return anchor + cleanings_before(t, anchor, interval) * interval;
}

// The anchor in force just after a stop T: a cleaning due at T (within its rounding) has
// happened.
inline double cleaning_after_stop(double T, double anchor, double interval) {
  return last_cleaning(T + clock_rounding(T), anchor, interval);
}

// The next cleaning after T (kNoSwitch where no interval is set): the time loop's stop.
inline double next_cleaning(double T, double anchor, double interval) {
  if (!(interval > 0.0)) return kNoSwitch;
  const double tc = last_cleaning(T, anchor, interval);
  const double at[] = {tc + interval, tc + 2.0 * interval};
  return first_after(T, at);
}

// A coefficient decaying from clean towards fouled at `rate` per hour since the last
// cleaning at t; clean throughout where no interval is set.
inline double fouled_value(double t, double clean, double fouled, double rate, double anchor,
                           double interval) {
  if (!(interval > 0.0)) return clean;
  return fouled + (clean - fouled) * std::exp(-rate * (t - last_cleaning(t, anchor, interval)));
}

}  // namespace velda::engine
