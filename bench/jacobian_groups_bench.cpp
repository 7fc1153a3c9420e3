// The benchmark plant's difference Jacobian at one point of a run, formed column by
// column and by the column groups of the works' structure (the tank's stages and the
// settler's layers as blocks of their own), and the structure itself formed from the
// tables; then works of 1, 5, 25 and 100 such lanes side by side, whose grouped
// differences need as many evaluations as one lane. Counters: the derivative evaluations
// per Jacobian and the states; the time is per Jacobian (or per structure). Last, the band
// a reordering of the plant's states would give a banded Newton matrix.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "benchmark_plant.h"
#include "flowsheet/eqn.h"
#include "flowsheet/jacobian_structure.h"
#include "lane_works.h"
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
          velda::engine::for_reached_rows(g, j, 0,
                                          [&](int32_t r) { sum += (f[r] - f0[r]) / delta; });
        });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["evaluations"] = g.group_count();
  state.counters["states"] = n;
}
BENCHMARK(BM_LanesJacobian)
    ->Arg(1)
    ->Arg(5)
    ->Arg(25)
    ->Arg(100)
    ->ArgName("lanes")
    ->Unit(benchmark::kMillisecond);

// What a banded Newton matrix would take on the plant if its states were put in another
// order: the half-bandwidths that hold every coupling, in the works' own order and after
// reordering, (a) the blocks of the structure (what a banded method must hold, since any
// entry of its reach may turn non-zero) by reverse Cuthill-McKee from every block with
// pairwise swaps after it, (b) the states by the entries the Jacobian at this point has
// non-zero (what one Jacobian alone would need) and (c) the states by the reach, both by
// reverse Cuthill-McKee from every state.
// Counters: the half-bandwidth (the larger of lower and upper) and the banded
// elimination's cost against the full one's, 3 ML (ML + MU + 1) / n^2.
using Adjacency = std::vector<std::vector<int32_t>>;

// Reverse Cuthill-McKee from `start` over a symmetric adjacency: the node at each place.
std::vector<int32_t> reverse_cuthill_mckee(const Adjacency& adj, int32_t start) {
  const auto count = static_cast<int32_t>(adj.size());
  std::vector<int32_t> order;
  std::vector<char> seen(adj.size(), 0);
  for (int32_t s = 0; static_cast<int32_t>(order.size()) < count; ++s) {
    const int32_t root = s == 0 ? start : s - 1;
    if (seen[root]) continue;
    seen[root] = 1;
    order.push_back(root);
    for (size_t k = order.size() - 1; k < order.size(); ++k) {
      std::vector<int32_t> next;
      for (int32_t v : adj[order[k]])
        if (!seen[v]) {
          seen[v] = 1;
          next.push_back(v);
        }
      std::sort(next.begin(), next.end(),
                [&](int32_t a, int32_t b) { return adj[a].size() < adj[b].size(); });
      order.insert(order.end(), next.begin(), next.end());
    }
  }
  std::reverse(order.begin(), order.end());
  return order;
}

struct Band {
  int32_t lower = 0, upper = 0;
  int32_t half() const { return std::max(lower, upper); }
};

// The band of the blocks' reach with the blocks in `order`.
Band block_band(const velda::engine::ColumnGroups& g, const std::vector<int32_t>& order) {
  const auto blocks = static_cast<int32_t>(order.size());
  std::vector<int32_t> start(blocks), size(blocks);
  int32_t at = 0;
  for (int32_t b : order) {
    start[b] = at;
    size[b] = g.blockStart[b + 1] - g.blockStart[b];
    at += size[b];
  }
  Band band;
  for (int32_t b = 0; b < blocks; ++b)
    for (int32_t r : g.rowBlocks[b]) {
      band.lower = std::max(band.lower, start[r] + size[r] - 1 - start[b]);
      band.upper = std::max(band.upper, start[b] + size[b] - 1 - start[r]);
    }
  return band;
}

double banded_cost(const Band& b, int32_t n) {
  return 3.0 * b.lower * (b.lower + b.upper + 1.0) / (static_cast<double>(n) * n);
}

void BM_PlantBandByReordering(benchmark::State& state) {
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
  if (g.n != n) {
    state.SkipWithError("no groups");
    return;
  }
  const auto blocks = static_cast<int32_t>(g.rowBlocks.size());
  Adjacency blockAdj(blocks);
  for (int32_t b = 0; b < blocks; ++b)
    for (int32_t r : g.rowBlocks[b])
      if (r != b) {
        blockAdj[b].push_back(r);
        blockAdj[r].push_back(b);
      }
  for (auto& a : blockAdj) {
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
  }
  std::vector<int32_t> natural(blocks);
  for (int32_t b = 0; b < blocks; ++b) natural[b] = b;
  Band best = block_band(g, natural);
  const Band own = best;
  for (auto _ : state) {
    for (int32_t s = 0; s < blocks; ++s) {
      std::vector<int32_t> order = reverse_cuthill_mckee(blockAdj, s);
      Band band = block_band(g, order);
      for (bool better = true; better;) {  // pairwise swaps while one narrows the band
        better = false;
        for (int32_t i = 0; i < blocks; ++i)
          for (int32_t j = i + 1; j < blocks; ++j) {
            std::swap(order[i], order[j]);
            const Band tried = block_band(g, order);
            if (tried.half() < band.half()) {
              band = tried;
              better = true;
            } else {
              std::swap(order[i], order[j]);
            }
          }
      }
      if (band.half() < best.half()) best = band;
    }
  }
  // (b) the states by the non-zeros of the Jacobian at this point, column by column.
  const double t = p.ec.tStart;
  std::vector<double> y = p.ec.states, f0(n), f1(n);
  const auto eval = [&](const double* x, double* f) { velda::engine::EQN(t, fb, x, f); };
  eval(y.data(), f0.data());
  Adjacency stateAdj(n);
  for (int32_t j = 0; j < n; ++j) {
    const double yj = y[j];
    y[j] = yj + increment(yj);
    eval(y.data(), f1.data());
    y[j] = yj;
    for (int32_t i = 0; i < n; ++i)
      if (i != j && f1[i] != f0[i]) {
        stateAdj[i].push_back(j);
        stateAdj[j].push_back(i);
      }
  }
  // (c) the states by the reach itself, state by state (blocks interleaved where that helps).
  Adjacency reachAdj(n);
  for (int32_t j = 0; j < n; ++j)
    velda::engine::for_reached_rows(g, j, 0, [&](int32_t i) {
      if (i != j) {
        reachAdj[i].push_back(j);
        reachAdj[j].push_back(i);
      }
    });
  const auto narrowest = [&](Adjacency& adj) {
    for (auto& a : adj) {
      std::sort(a.begin(), a.end());
      a.erase(std::unique(a.begin(), a.end()), a.end());
    }
    int32_t best = n;
    for (int32_t s = 0; s < n; ++s) {
      const std::vector<int32_t> order = reverse_cuthill_mckee(adj, s);
      std::vector<int32_t> place(n);
      for (int32_t k = 0; k < n; ++k) place[order[k]] = k;
      int32_t half = 0;
      for (int32_t i = 0; i < n; ++i)
        for (int32_t j : adj[i]) half = std::max(half, std::abs(place[i] - place[j]));
      best = std::min(best, half);
    }
    return best;
  };
  const int32_t stateBest = narrowest(stateAdj);
  const int32_t reachBest = narrowest(reachAdj);
  state.counters["states"] = n;
  state.counters["blocks"] = blocks;
  state.counters["own_half"] = own.half();
  state.counters["reordered_half"] = best.half();
  state.counters["reordered_cost"] = banded_cost(best, n);
  state.counters["reach_half"] = reachBest;
  state.counters["reach_cost"] = banded_cost({reachBest, reachBest}, n);
  state.counters["nonzero_half"] = stateBest;
  state.counters["nonzero_cost"] = banded_cost({stateBest, stateBest}, n);
}
BENCHMARK(BM_PlantBandByReordering)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
