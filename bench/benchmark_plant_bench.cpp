// The benchmark plant (five-stage tank with nitrate recycle and fixed aeration, ten-
// layer settler with return sludge and fixed wastage) simulated for 14 days of a
// diurnal influent in hourly engine calls, with every integrator that is built.
// Per run: the time, and as counters the derivative evaluations, the steps and the
// trials thrown away (for integrators that count them).

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>

#include "benchmark_plant.h"
#include "integrators/step_counts.h"
#include "test_user_models.h"

namespace {

using namespace benchmark_plant;

struct Method {
  int32_t code;
  const char* name;
  double fixedStep;  // for a fixed-step method: stable for the fastest mode; else 0
};

const Method kMethods[] = {
    {0, "RK23", 0},     {1, "BUTCHER", 0}, {2, "RKF45", 0},   {3, "RKG", 0},    {4, "ODE", 0},
    {5, "RKGFS", 0.002}, {6, "RKCK", 0},   {7, "RKC", 0},     {14, "RV", 0},    {15, "ROCK2", 0},
    {16, "ROCK4", 0},   {17, "RKM", 0},    {18, "RKC1996", 0}, {19, "SERK", 0}, {21, "RADAU5", 0}, {23, "BRKF45", 0},
    {24, "GERK", 0},    {25, "M3RK", 0},   {28, "EPTRK", 0},  {29, "DUMKA3", 0}, {34, "DOPRI5", 0},
    {35, "DOP853", 0},
};

constexpr int kDays = 14;
// A method that is far too slow for the works is stopped after this much wall time;
// its label says how far it got.
constexpr double kBudgetSeconds = 60.0;

// Flow and concentrations follow one daily wave, low at night and high in the day.
std::array<double, 93> diurnal(double t) {
  const double f = 1.0 + 0.3 * std::sin(2.0 * std::numbers::pi * (t - 9.0) / 24.0);
  auto r = influent_record(kInflow * f);
  for (int e = 4; e <= 93; ++e) r[e - 1] *= f;
  return r;
}

void simulate(benchmark::State& state, const Method& m) {
  const auto probe_works = [&] {
    Plant w;
    w.ec.method() = m.code;
    if (m.fixedStep > 0) w.ec.rc(5) = m.fixedStep;
    w.ec.add_user_unit(2, 1, {}, {0.0}, {0.0});  // counts the derivative evaluations
    return w;
  };
  {
    Plant probe = probe_works();
    probe.ec.tEnd = probe.ec.tStart;
    probe.ec.call();
    if (probe.ec.method() == -1) {
      state.SkipWithError("not built");
      return;
    }
  }
  velda::engine::StepCounts& counts = velda::engine::step_counts();
  double steps = 0, rejected = 0, evaluations = 0;
  bool failed = false;
  int hoursDone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Plant w = probe_works();
    test_user_log()->derivativeTimes.clear();
    const velda::engine::StepCounts before = counts;
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    for (hoursDone = 0; hoursDone < 24 * kDays && !failed; ++hoursDone) {
      const double t = w.ec.tStart;
      w.set_influent(diurnal(t), diurnal(t + 1.0));
      w.ec.tEnd = t + 1.0;
      w.ec.call();
      if (w.ec.status() != -2 && w.ec.status() != 2) failed = true;
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kBudgetSeconds) {
        ++hoursDone;
        break;
      }
    }
    state.PauseTiming();
    steps += static_cast<double>(counts.accepted - before.accepted);
    rejected += static_cast<double>(counts.rejected - before.rejected);
    evaluations += static_cast<double>(test_user_log()->derivativeTimes.size());
    state.ResumeTiming();
  }
  const auto perRun = benchmark::Counter::kAvgIterations;
  state.counters["evaluations"] = benchmark::Counter(evaluations, perRun);
  if (steps > 0) {
    state.counters["steps"] = benchmark::Counter(steps, perRun);
    state.counters["rejected"] = benchmark::Counter(rejected, perRun);
  }
  if (failed) {
    state.SetLabel("a call failed at hour " + std::to_string(hoursDone));
  } else if (hoursDone < 24 * kDays) {
    state.SetLabel("stopped after " + std::to_string(hoursDone) + " of " + std::to_string(24 * kDays) + " hours");
  }
}

int register_all() {
  for (const Method& m : kMethods) {
    benchmark::RegisterBenchmark((std::string("diurnal/") + m.name).c_str(),
                                 [&m](benchmark::State& s) { simulate(s, m); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  return 0;
}
const int kRegistered = register_all();

} // namespace

BENCHMARK_MAIN();
