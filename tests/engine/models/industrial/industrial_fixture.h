#pragma once
// Small works for the industrial units: a held feed whose records the test fills, and
// the charge balance worked independently of the engine as the oracle of the pH.

#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace industrial_test {

constexpr int kRecord = 93;
// The element of component c in a StreamRecord.
constexpr int C(int c) { return 3 + c; }

// A feed held for the whole call: flow Q, temperature 12, the given pH and components
// c = 1 to 90 at base + c / 10 (so that every one differs), the same at both ends.
inline void add_held_feed(EngineCase& w, int stream, double Q, double pH, double base = 10.0) {
  const auto start = w.influent.size();
  w.add_feed(stream, 2, Q, Q);
  for (int at : {0, 93}) {
    w.influent[start + at + 1] = 12.0;
    w.influent[start + at + 2] = pH;
    for (int c = 1; c <= 90; ++c) w.influent[start + at + C(c) - 1] = base + c / 10.0;
  }
}
// Sets element e of a held feed at both ends.
inline void set_feed(EngineCase& w, int feed, int e, double v) {
  w.influent[186 * (feed - 1) + e - 1] = v;
  w.influent[186 * (feed - 1) + 93 + e - 1] = v;
}
inline double feed_value(const EngineCase& w, int feed, int e) {
  return w.influent[186 * (feed - 1) + e - 1];
}

// The pH of water that holds h mol/l hydrogen and w mol/l hydroxide ions before they
// react to Kw = 1e-14: the positive root of x^2 - (h - w) x - Kw = 0, in the form
// free of cancellation.
inline double mixed_pH(double h, double w) {
  const long double d = static_cast<long double>(h) - w, Kw = 1e-14L;
  const long double root = std::sqrt(d * d + 4.0L * Kw);
  const long double x = d >= 0 ? (d + root) / 2.0L : 2.0L * Kw / (root - d);
  return static_cast<double>(-std::log10(x));
}

}  // namespace industrial_test
