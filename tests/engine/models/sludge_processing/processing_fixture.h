#pragma once
// Helpers for the sludge-processing and polishing tests: a feed with a steady
// composition, and the load of one element of a stream.

#include "engine_fixture.h"

namespace processing_testing {

// A feed on stream s with the same flow, temperature and element values at both ends.
inline void steady_feed(EngineCase& w, int32_t s, double flow, double temperature,
                        std::initializer_list<std::pair<int, double>> elements) {
  w.add_feed(s, 1, flow, flow);
  const size_t base = w.influent.size() - 186;
  w.influent[base + 1] = w.influent[base + 94] = temperature;
  for (auto [e, v] : elements) w.influent[base + e - 1] = w.influent[base + 93 + e - 1] = v;
}

inline double load(const EngineCase& w, int32_t s, int e) {
  return w.stream_value(s, 1) * w.stream_value(s, e);
}

}  // namespace processing_testing
