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
#include "lane_works.h"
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
