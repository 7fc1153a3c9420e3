#pragma once
// Works of k copies of the benchmark plant's lane side by side, each with its own streams,
// units and feed (the scale benches), and their influent set for one call.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine_fixture.h"

// k copies of the plant's lane side by side, each with its own streams and influent.
inline EngineCase lanes(const EngineCase& one, int k) {
  EngineCase w;
  const int32_t units = one.nProcesses(), streams = static_cast<int32_t>(one.streams.size() / 93);
  const auto slice = [&](const std::vector<double>& a, int field, int32_t unit) {
    const int32_t start = one.processes[11 * (unit - 1) + field];
    if (start < 1) return std::vector<double>{};
    int32_t end = static_cast<int32_t>(a.size()) + 1;
    for (int32_t v = 1; v <= units; ++v) {
      const int32_t other = one.processes[11 * (v - 1) + field];
      if (other > start && other < end) end = other;
    }
    return std::vector<double>(a.begin() + (start - 1), a.begin() + (end - 1));
  };
  for (int lane = 0; lane < k; ++lane) {
    const int32_t offset = streams * lane;
    w.add_streams(streams);
    std::copy(one.streams.begin(), one.streams.end(), w.streams.begin() + 93 * offset);
    for (int32_t u = 1; u <= units; ++u) {
      const int32_t* r = one.processes.data() + 11 * (u - 1);
      std::vector<int32_t> in, out;
      for (int j = 0; j < 3; ++j) in.push_back(r[j] > 0 ? r[j] + offset : 0);
      for (int j = 3; j < 6; ++j) out.push_back(r[j] > 0 ? r[j] + offset : 0);
      w.add_unit(r[10], in, out, slice(one.parameters, 6, u), slice(one.operations, 7, u),
                 slice(one.states, 8, u), slice(one.outputs, 9, u));
    }
    for (size_t f = 0; f < one.feeds.size() / 3; ++f) {
      w.add_feed(one.feeds[3 * f] + offset, one.feeds[3 * f + 2], 0.0, 0.0);
      std::copy(one.influent.begin() + 186 * f, one.influent.begin() + 186 * (f + 1),
                w.influent.end() - 186);
    }
  }
  std::copy(std::begin(one.integerControl), std::end(one.integerControl), w.integerControl);
  w.realControl = one.realControl;
  w.tStart = one.tStart;
  w.status() = -1;
  return w;
}

// Every feed of such a works: the record at the call's start and at its end.
inline void set_lane_influent(EngineCase& w, const std::array<double, 93>& atStart,
                              const std::array<double, 93>& atEnd) {
  for (size_t f = 0; f < w.feeds.size() / 3; ++f) {
    std::copy(atStart.begin(), atStart.end(), w.influent.begin() + 186 * f);
    std::copy(atEnd.begin(), atEnd.end(), w.influent.begin() + 186 * f + 93);
  }
}
