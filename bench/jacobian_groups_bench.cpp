// The benchmark plant's difference Jacobian at one point of a run, formed column by
// column and by the column groups of the works' structure (the tank's stages and the
// settler's layers as blocks of their own), and the structure itself formed from the
// tables; then works of 1, 5, 25 and 100 such lanes side by side, whose grouped
// differences need as many evaluations as one lane. Counters: the derivative evaluations
// per Jacobian and the states; the time is per Jacobian (or per structure).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "benchmark_plant.h"
#include "flowsheet/eqn.h"
#include "flowsheet/jacobian_structure.h"
#include "linalg/column_groups.h"
#include "run_block.h"

namespace {

double increment(double v) { return std::sqrt(1e-16 * std::max(1e-5, std::fabs(v))); }

void BM_PlantJacobian(benchmark::State& state) {
  const bool grouped = state.range(0) == 1;
  benchmark_plant::Plant p;
  p.ec.tEnd = p.ec.tStart + 0.5;
  p.ec.call();
  if (p.ec.status() != -2) {
    state.SkipWithError("the half hour failed");
    return;
  }
  const velda::engine::FlowsheetBlock fb = run_block(p.ec);
  const int32_t n = fb.nStates;
  const velda::engine::ColumnGroups g = velda::engine::flowsheet_column_groups(fb);
  if (grouped && g.n != n) {
    state.SkipWithError("no groups");
    return;
  }
  const double t = p.ec.tStart;
  std::vector<double> y = p.ec.states, f0(n), f1(n), saved(n), deltas(n);
  std::vector<double> J(static_cast<size_t>(n) * n);
  const auto eval = [&](const double* x, double* f) { velda::engine::EQN(t, fb, x, f); };
  eval(y.data(), f0.data());
  for (auto _ : state) {
    if (grouped) {
      velda::engine::grouped_difference_jacobian(g, y.data(), f0.data(), f1.data(), saved.data(),
                                                 deltas.data(), 0, J.data(), n, increment, eval);
    } else {
      for (int32_t j = 0; j < n; ++j) {
        const double yj = y[j], delta = increment(yj);
        y[j] = yj + delta;
        eval(y.data(), f1.data());
        for (int32_t i = 0; i < n; ++i) J[size_t(j) * n + i] = (f1[i] - f0[i]) / delta;
        y[j] = yj;
      }
    }
    benchmark::DoNotOptimize(J.data());
  }
  state.counters["evaluations"] = grouped ? g.group_count() : n;
  state.counters["states"] = n;
}
BENCHMARK(BM_PlantJacobian)->Arg(0)->Arg(1)->ArgName("grouped")->Unit(benchmark::kMicrosecond);

void BM_PlantStructure(benchmark::State& state) {
  benchmark_plant::Plant p;
  p.ec.tEnd = p.ec.tStart + 0.5;
  p.ec.call();
  const velda::engine::FlowsheetBlock fb = run_block(p.ec);
  int32_t groups = 0;
  for (auto _ : state) {
    const velda::engine::ColumnGroups g = velda::engine::flowsheet_column_groups(fb);
    groups = g.group_count();
    benchmark::DoNotOptimize(groups);
  }
  state.counters["evaluations"] = groups;
}
BENCHMARK(BM_PlantStructure)->Unit(benchmark::kMicrosecond);

// k copies of the plant's lane side by side, each with its own streams and influent.
EngineCase lanes(const EngineCase& one, int k) {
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

void BM_LanesJacobian(benchmark::State& state) {
  benchmark_plant::Plant p;
  EngineCase w = lanes(p.ec, static_cast<int>(state.range(0)));
  w.tEnd = w.tStart + 0.5;
  w.call();
  if (w.status() != -2) {
    state.SkipWithError("the half hour failed");
    return;
  }
  const velda::engine::FlowsheetBlock fb = run_block(w);
  const int32_t n = fb.nStates;
  const velda::engine::ColumnGroups g = velda::engine::flowsheet_column_groups(fb);
  if (g.n != n) {
    state.SkipWithError("no groups");
    return;
  }
  const double t = w.tStart;
  std::vector<double> y = w.states, f0(n), f1(n), saved(n), deltas(n);
  const auto eval = [&](const double* x, double* f) { velda::engine::EQN(t, fb, x, f); };
  eval(y.data(), f0.data());
  // The quotients of every reached entry, summed rather than stored (a matrix of 100 lanes
  // would not fit).
  double sum = 0.0;
  for (auto _ : state) {
    velda::engine::grouped_differences(
        g, y.data(), f1.data(), saved.data(), deltas.data(),
        [](int32_t, double v) { return increment(v); }, eval,
        [&](int32_t j, double delta, const double* f) {
          velda::engine::for_reached_rows(g, j, 0, [&](int32_t r) { sum += (f[r] - f0[r]) / delta; });
        });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["evaluations"] = g.group_count();
  state.counters["states"] = n;
}
BENCHMARK(BM_LanesJacobian)->Arg(1)->Arg(5)->Arg(25)->Arg(100)->ArgName("lanes")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
