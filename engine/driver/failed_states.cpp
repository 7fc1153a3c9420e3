#include "driver/failed_states.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "velda32v5.h"

namespace velda::engine {

std::vector<std::pair<int32_t, double>>& failed_states() {
  thread_local std::vector<std::pair<int32_t, double>> list;
  return list;
}

std::vector<std::pair<int32_t, double>> weigh_failed_states(double T, EngineCall& call, double rtol,
                                                            double atol) {
  const FlowsheetBlock& fb = call.fb;
  std::vector<std::pair<int32_t, double>> weights;
  if (fb.nStates <= 0 || !call.system) return weights;
  // Each state belongs to the unit with the greatest state start at or before it.
  std::vector<std::pair<int32_t, int32_t>> starts;  // (first state, unit)
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const int32_t s = fb.process(k).state_start();
    if (s >= 1 && s <= fb.nStates) starts.emplace_back(s, k);
  }
  if (starts.empty()) return weights;
  std::sort(starts.begin(), starts.end());
  const size_t n = static_cast<size_t>(fb.nStates);
  std::vector<double> y(call.stateVector, call.stateVector + n), dy(n, 0.0);
  // A trial evaluation: the outputs go to a copy, so the caller's are as the call left them.
  std::vector<double> outputs(static_cast<size_t>(std::max(fb.nOutputs, 1)), 0.0);
  call.system->derivatives(T, y.data(), dy.data(), outputs.data());
  // A tolerance of 0 on both sides would weigh every moving state infinitely.
  const double floor = std::numeric_limits<double>::min();
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  for (size_t a = 0; a < starts.size(); ++a) {
    const int32_t first = starts[a].first;
    const int32_t last = a + 1 < starts.size() ? starts[a + 1].first - 1 : fb.nStates;
    double w = -1.0;
    for (int32_t i = first; i <= last; ++i) {
      const double yi = y[static_cast<size_t>(i - 1)], di = dy[static_cast<size_t>(i - 1)];
      const double wi = std::isfinite(yi) && std::isfinite(di)
                            ? std::fabs(di) / std::max(rtol * std::fabs(yi) + atol, floor)
                            : kInfinite;
      w = std::max(w, wi);
    }
    if (w >= 0.0) weights.emplace_back(starts[a].second, w);
  }
  std::stable_sort(weights.begin(), weights.end(),
                   [](const auto& l, const auto& r) { return l.second > r.second; });
  return weights;
}

}  // namespace velda::engine

extern "C" VELDA_API void FailedStates(int32_t* count, int32_t* units, double* weights) {
  if (!count) return;
  const auto& list = velda::engine::failed_states();
  const int32_t room = *count;
  int32_t written = 0;
  for (const auto& [unit, weight] : list) {
    if (written >= room || !units || !weights) break;
    units[written] = unit;
    weights[written] = weight;
    ++written;
  }
  *count = written;
}
