// The whole sweep of every built integrator over stiffness (0.5 to 1e4 per hour),
// relative tolerance (1e-2 to 1e-7), absolute tolerance (0 and 1e-9) and step limits
// (none, or a smallest step of 1e-6 h and a largest of 0.05 h), on the linear works of
// tests/engine/support/method_sweep.h: two calls of half an hour each. One benchmark per
// case, run once; its wall time is the case's. Counters: the status of the last call
// (2 or -2 success), the largest error against the exact solution relative to the start
// (after a success), the error still counted near the solution, and the step attempts of
// the busiest call against its budget. Nothing is asserted here: the test
// step_budget_sweep_test asserts the edges of the same grid.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "method_sweep.h"

namespace {

void run_case(benchmark::State& state, SweepMethod m, SweepCase c) {
  SweepOutcome o;
  for (auto _ : state) o = run_sweep_case(m, c);
  state.counters["status"] = o.status;
  state.counters["error"] = o.succeeded ? o.error : -1.0;
  state.counters["allowed"] = o.allowed;
  state.counters["attempts"] = static_cast<double>(o.largestCallAttempts);
  state.counters["budget"] = static_cast<double>(o.callBudget);
  state.counters["far"] = o.succeeded && !m.fixedStep && !(o.error <= o.allowed) ? 1 : 0;
  state.counters["over"] = o.largestCallAttempts > o.callBudget ? 1 : 0;
}

const bool kRegistered = [] {
  for (const SweepMethod& m : built_methods()) {
    for (double stiffness : {0.5, 5.0, 70.0, 1000.0, 1e4}) {
      for (double rtol : {1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7}) {
        for (double atol : {0.0, 1e-9}) {
          for (bool limits : {false, true}) {
            const SweepCase c{stiffness, rtol, atol, limits};
            benchmark::RegisterBenchmark(describe(m, c).c_str(), run_case, m, c)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
          }
        }
      }
    }
  }
  return true;
}();

} // namespace

BENCHMARK_MAIN();
