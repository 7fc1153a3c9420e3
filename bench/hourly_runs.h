#pragma once
// A works simulated for 14 days in hourly engine calls with one integration method,
// as the whole-works benchmarks run it. Per run: the time, and as counters the
// derivative evaluations, the steps and the trials thrown away (for integrators that
// count them).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "driver/driver_state.h"
#include "test_user_models.h"

namespace hourly_runs {

struct Method {
  int32_t code;
  const char* name;
  double fixedStep;  // for a fixed-step method: stable for the fastest mode; else 0
};

inline const Method kMethods[] = {
    {0, "RK23", 0},     {1, "BUTCHER", 0},       {2, "RKF45", 0},
    {3, "RKG", 0},      {4, "ODE", 0},           {5, "RKGFS", 0.002},
    {6, "RKCK", 0},     {7, "RKC", 0},           {8, "MEBDF", 0},
    {9, "DVODE", 0},    {10, "DVODE banded", 0}, {11, "DVODE functional", 0},
    {12, "VODPK", 0},   {13, "VODPK Krylov", 0}, {14, "RV", 0},
    {15, "ROCK2", 0},   {16, "ROCK4", 0},        {17, "RKM", 0},
    {18, "RKC1996", 0}, {19, "SERK", 0},         {21, "RADAU5", 0},
    {23, "BRKF45", 0},  {24, "GERK", 0},         {25, "M3RK", 0},
    {28, "EPTRK", 0},   {29, "DUMKA3", 0},       {30, "STINT", 0},
    {31, "ZODE2", 0},   {34, "DOPRI5", 0},       {35, "DOP853", 0},
};

inline constexpr int kDays = 14;
// A method that is far too slow for the works is stopped after this much wall time;
// its label says how far it got.
inline constexpr double kBudgetSeconds = 60.0;

// make() gives a fresh works whose engine case is `ec`; set_hour(works, t) sets the
// influent of the hour that starts at t.
template <class MakeWorks, class SetHour>
void simulate(benchmark::State& state, const Method& m, MakeWorks make, SetHour set_hour) {
  const auto probe_works = [&] {
    auto w = make();
    w.ec.method() = m.code;
    if (m.fixedStep > 0) w.ec.rc(5) = m.fixedStep;
    w.ec.add_user_unit(2, 1, {}, {0.0}, {0.0});  // counts the derivative evaluations
    return w;
  };
  {
    auto probe = probe_works();
    probe.ec.tEnd = probe.ec.tStart;
    probe.ec.call();
    if (probe.ec.method() == -1) {
      state.SkipWithError("not built");
      return;
    }
  }
  double steps = 0, rejected = 0, evaluations = 0;
  bool failed = false;
  int hoursDone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = probe_works();
    test_user_log()->derivativeTimes.clear();
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    for (hoursDone = 0; hoursDone < 24 * kDays && !failed; ++hoursDone) {
      const double t = w.ec.tStart;
      set_hour(w, t);
      w.ec.tEnd = t + 1.0;
      w.ec.call();
      if (w.ec.status() != -2 && w.ec.status() != 2) failed = true;
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
          kBudgetSeconds) {
        ++hoursDone;
        break;
      }
    }
    state.PauseTiming();
    // The counts of the run just made, which its start call began from zero.
    const velda::engine::StepCounts counts = velda::engine::run_step_counts();
    steps += static_cast<double>(counts.accepted);
    rejected += static_cast<double>(counts.rejected);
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
    state.SetLabel("stopped after " + std::to_string(hoursDone) + " of " +
                   std::to_string(24 * kDays) + " hours");
  }
}

// Registers one run per method under the prefix.
template <class Run>
void register_methods(const std::string& prefix, Run run) {
  for (const Method& m : kMethods) {
    benchmark::RegisterBenchmark((prefix + m.name).c_str(),
                                 [&m, run](benchmark::State& s) { run(s, m); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
}

}  // namespace hourly_runs
