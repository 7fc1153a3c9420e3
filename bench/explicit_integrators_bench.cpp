// Every explicit integrator that the engine offers, on a non-stiff and a stiff-ish
// flowsheet of decaying user-model units, one simulated day in hourly engine calls.
// Per method: the time of a day, and as counters the steps taken, the trials thrown
// away, the derivative evaluations, the Jacobians (implicit methods) and the largest
// error against the exact solution (relative to each state's start). Methods that are not built are skipped; steps are
// shown only by integrators that count them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "driver/driver_state.h"
#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

struct Method {
  int32_t code;
  const char* name;
  bool fixedStep;
};

// The explicit and stabilised explicit methods by code.
const Method
    kMethods[] =
        {
            {0, "RK23", false},     {1, "BUTCHER", false}, {2, "RKF45", false},
            {3, "RKG", false},      {4, "ODE", false},     {5, "RKGFS", true},
            {6, "RKCK", false},     {7, "RKC", false},     {14, "RV", false},
            {15, "ROCK2", false},   {16, "ROCK4", false},  {17, "RKM", false},
            {18, "RKC1996", false}, {19, "SERK", false},   {23, "BRKF45", false},
            {24, "GERK", false},    {25, "M3RK", false},   {28, "EPTRK", false},
            {29, "DUMKA3", false},  {34, "DOPRI5", false}, {35, "DOP853", false},
            {21, "RADAU5", false},  // implicit: beside the explicit methods, with its Jacobians
            {26, "ROWMAP", false},  // Rosenbrock-type with Krylov stage solves
};

struct Flowsheet {
  const char* name;
  std::vector<double> rates;  // one unit of five decaying states per rate, per hour
  double fixedStep;           // the step of a fixed-step method: stable for the fastest rate
};

const Flowsheet kFlowsheets[] = {
    {"nonstiff", {0.1, 0.2, 0.35, 0.5, 0.7, 0.9, 1.2, 1.5, 1.8, 2.0}, 0.05},
    {"stiffish", {0.1, 0.2, 0.35, 0.5, 0.7, 0.9, 1.2, 1.5, 200.0, 500.0}, 0.004},
};

constexpr int kStatesPerUnit = 5;
constexpr int kHours = 24;

EngineCase works(const Method& m, const Flowsheet& f) {
  EngineCase w;
  w.method() = m.code;
  for (double k : f.rates) {
    std::vector<double> y0;
    for (int i = 1; i <= kStatesPerUnit; ++i) y0.push_back(i);
    w.add_user_unit(1, kStatesPerUnit, {k}, {}, y0);
  }
  w.rc(1) = 1e-5;
  w.rc(2) = 1e-8;
  if (m.fixedStep) w.rc(5) = f.fixedStep;
  return w;
}

double largest_error(const EngineCase& w, const Flowsheet& f, double t) {
  double worst = 0.0;
  for (std::size_t u = 0; u < f.rates.size(); ++u) {
    for (int i = 0; i < kStatesPerUnit; ++i) {
      const double y0 = i + 1;
      const double exact = y0 * std::exp(-f.rates[u] * t);
      worst = std::max(worst, std::fabs(w.states[u * kStatesPerUnit + i] - exact) / y0);
    }
  }
  return worst;
}

void simulate_day(benchmark::State& state, const Method& m, const Flowsheet& f) {
  {
    EngineCase probe = works(m, f);
    probe.call();
    if (probe.method() == -1) {
      state.SkipWithError("not built");
      return;
    }
  }
  double steps = 0, rejected = 0, evaluations = 0, error = 0, jacobians = 0;
  bool failed = false;
  for (auto _ : state) {
    state.PauseTiming();
    EngineCase w = works(m, f);
    test_user_log()->derivativeTimes.clear();
    state.ResumeTiming();
    for (int hour = 0; hour < kHours; ++hour) {
      w.tEnd = w.tStart + 1.0;
      w.call();
      if (w.status() != -2 && w.status() != 2) failed = true;
    }
    state.PauseTiming();
    // The counts of the run just made, which its start call began from zero.
    const velda::engine::StepCounts counts = velda::engine::run_step_counts();
    steps += static_cast<double>(counts.accepted);
    rejected += static_cast<double>(counts.rejected);
    jacobians += static_cast<double>(counts.jacobians);
    // The log holds one entry per unit and evaluation.
    evaluations += static_cast<double>(test_user_log()->derivativeTimes.size()) / f.rates.size();
    error = std::max(error, largest_error(w, f, w.tStart));
    state.ResumeTiming();
  }
  const auto perDay = benchmark::Counter::kAvgIterations;
  if (steps > 0) {
    state.counters["steps"] = benchmark::Counter(steps, perDay);
    state.counters["rejected"] = benchmark::Counter(rejected, perDay);
  }
  state.counters["evaluations"] = benchmark::Counter(evaluations, perDay);
  if (jacobians > 0) state.counters["jacobians"] = benchmark::Counter(jacobians, perDay);
  state.counters["error"] = error;
  if (failed) state.SetLabel("a call failed");
}

int register_all() {
  for (const Flowsheet& f : kFlowsheets) {
    for (const Method& m : kMethods) {
      benchmark::RegisterBenchmark((std::string(f.name) + "/" + m.name).c_str(),
                                   [&m, &f](benchmark::State& s) { simulate_day(s, m, f); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}
const int kRegistered = register_all();

}  // namespace

BENCHMARK_MAIN();
