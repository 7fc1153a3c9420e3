// How the stiff methods grow with the size of the works: 1, 5, 25 and 100 copies of the
// benchmark plant's lane side by side (323 states each), one day of diurnal influent in
// hourly engine calls through the engine, per method. Counters: the states, the steps,
// the sparse factorisations of the Newton matrices and, from the second size on, the
// growth exponent of the time against one lane (log(t_k / t_1) / log k), and how far the
// lanes end from where one lane alone does (from one lane). A size whose
// whole matrices would pass kLargestWorkArea is skipped (a method that holds its matrices
// compressed by the works' structure has none), as is the rest of a method that went over
// kBudgetSeconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "benchmark_plant.h"
#include "driver/driver_state.h"
#include "lane_works.h"
#include "linalg/sparse_newton.h"

namespace {

using namespace benchmark_plant;

constexpr int kHours = 24;
constexpr double kLargestWorkArea = 2.5e9;  // bytes
constexpr double kBudgetSeconds = 60.0;

std::array<double, 93> diurnal(double t) {
  const double f = 1.0 + 0.3 * std::sin(2.0 * std::numbers::pi * (t - 9.0) / 24.0);
  auto r = influent_record(kInflow * f);
  for (int e = 4; e <= 93; ++e) r[e - 1] *= f;
  return r;
}

struct Method {
  int32_t code;
  const char* name;
  double squares;  // whole n x n matrices in its work area on the lanes
};
const Method kMethods[] = {{9, "DVODE", 0},        {8, "MEBDF", 0},   {21, "RADAU5", 0},
                           {20, "RADAU", 0},       {27, "SDIRK4", 0}, {32, "SODEX", 0},
                           {33, "SEULEX", 0},      {30, "STINT", 0},  {31, "ZODE2", 0},
                           {13, "VODPK Krylov", 0}};

std::map<int32_t, double> gOneLane;                     // seconds of one lane, per method
std::map<int32_t, bool> gOverBudget;                    // a size of the method took too long
std::map<int32_t, std::vector<double>> gOneLaneStates;  // one lane's end states, per method

void run(benchmark::State& state, const Method& m, int k) {
  const double n = 323.0 * k;
  if (m.squares * n * n * 8.0 > kLargestWorkArea) {
    state.SkipWithError("work area beyond the bench's limit");
    return;
  }
  if (gOverBudget[m.code]) {
    state.SkipWithError("a smaller size went over the time budget");
    return;
  }
  double seconds = 0.0;
  int64_t sparse = 0, steps = 0;
  bool ok = true;
  for (auto _ : state) {
    Plant p;
    EngineCase w = lanes(p.ec, k);
    w.method() = m.code;
    const auto t0 = std::chrono::steady_clock::now();
    const int64_t before = velda::engine::SparseNewton::factorisations();
    for (int h = 0; h < kHours && ok; ++h) {
      set_lane_influent(w, diurnal(h), diurnal(h + 1.0));
      w.tEnd = h + 1.0;
      w.call();
      ok = w.status() == -2 || w.status() == 2;
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() >
          kBudgetSeconds) {
        gOverBudget[m.code] = true;
        break;
      }
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    sparse = velda::engine::SparseNewton::factorisations() - before;
    steps = static_cast<int64_t>(velda::engine::run_step_counts().accepted);
    if (k == 1) gOneLaneStates[m.code] = w.states;
    // The lanes are copies: each should end where the one lane alone does, within the
    // tolerances (the largest relative difference of any lane's state).
    const auto& one = gOneLaneStates[m.code];
    if (k > 1 && ok && !one.empty() && w.states.size() == one.size() * k) {
      double worst = 0.0;
      for (size_t i = 0; i < w.states.size(); ++i) {
        const double r = one[i % one.size()];
        worst = std::max(worst, std::fabs(w.states[i] - r) / (std::fabs(r) + 1e-3));
      }
      state.counters["from one lane"] = worst;
    }
  }
  state.counters["states"] = n;
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["sparse"] = static_cast<double>(sparse);
  if (k == 1) gOneLane[m.code] = seconds;
  if (k > 1 && gOneLane.count(m.code) && gOneLane[m.code] > 0.0)
    state.counters["exponent"] = std::log(seconds / gOneLane[m.code]) / std::log(double(k));
  if (!ok) state.SetLabel("a call failed");
  if (gOverBudget[m.code]) state.SetLabel("over the time budget");
}

int register_all() {
  for (const Method& m : kMethods) {
    for (const int k : {1, 5, 25, 100}) {
      benchmark::RegisterBenchmark(
          (std::string("lanes/") + m.name + "/" + std::to_string(k)).c_str(),
          [&m, k](benchmark::State& s) { run(s, m, k); })
          ->Unit(benchmark::kSecond)
          ->Iterations(1);
    }
  }
  return 0;
}
const int kRegistered = register_all();

}  // namespace

BENCHMARK_MAIN();
