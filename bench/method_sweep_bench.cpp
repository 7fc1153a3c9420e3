// The whole sweep of every built integrator over stiffness (0.5 to 1e4 per hour),
// relative tolerance (1e-2 to 1e-7), absolute tolerance (0 and 1e-9) and step limits
// (none, or a smallest step of 1e-6 h and a largest of 0.05 h), on the linear works of
// tests/engine/support/method_sweep.h: two calls of half an hour each. One benchmark per
// case, run once; its wall time is the case's. Counters: the status of the last call
// (2 or -2 success), the largest error against the exact solution relative to the start
// (after a success), the error still counted near the solution, the step attempts of the
// busiest call and the work its budget counted against its limit (units of work,
// integrators/step_budget.h). The test step_budget_sweep_test asserts the edges of the
// same grid.
//
// Then the hostile sweep ("hostile/..."): every method from 0 to 35 at rates up to 1e12
// per hour and with controls the engine must refuse (stops before starts, negative
// tolerances, controls that are not finite, a smallest step above the largest), and with
// a rate that no method can use (not a number, +infinity, -infinity, from the start and
// from the middle of the run's second call), in calls of 0.05 h, 0.25 h (a run's default
// input step), an hour and a day (the sample's settling-in run calls the engine for a day
// at a time); the work budget's ceiling bounds the longer calls as it does the short ones.
// Works of realistic size ("hostile-large/..."): a chain of 400 or 1,000 states at 1e9 per
// hour beside the slow unit, rtol 1e-3, atol 1e-9, in calls of 0.25 h and a day, where
// the same ceiling holds a call to fewer evaluations of its larger works. Sound calls that
// must complete ("complete/..."): the stiff Van der Pol oscillator in calls of an hour on
// the functional and the preconditioned multistep methods (11 and 12), a success within
// 100 times its tolerance of the reference. These cases are checked: a call that takes
// more than kLongestCall seconds of processor time (its wall time is shown beside it), a
// case that answers falsely (a success far from the exact solution, anything but 3 for
// refused controls, anything but 4 or 5 for the call that meets an unusable rate, a
// status that is no outcome), a call that went on past its budget, or a sound call that
// did not complete, is reported and makes the program end with status 1. The tests
// (scripts/run-tests.sh) run all of them, in eight processes at once, by filters on the
// names, for example:
//   method_sweep_bench --benchmark_filter='^hostile/.*span=0[.]25/'
//   method_sweep_bench --benchmark_filter='^hostile/(ROCK4|RKGFS|SERK|RKM|RK23|DUMKA3) .*span=24/'
//   method_sweep_bench --benchmark_filter='^hostile-large/.* chain=1000 '

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "method_sweep.h"

namespace {

// Seconds of processor time that no call may take. A call that meets the ceiling of its
// budget ends after 4 to 12 s on the machines the tests run on (a unit of work costs more
// processor time beside a loaded machine's other work: 5.5 to 15 ns); what the check is
// for is a call that does not spend from its budget, which runs on without end. At 10 s
// calls at the ceiling failed it on a loaded machine; 30 s keeps them apart from that.
constexpr double kLongestCall = 30.0;
int g_faults = 0;

void run_case(benchmark::State& state, SweepMethod m, SweepCase c) {
  SweepOutcome o;
  for (auto _ : state) o = run_sweep_case(m, c);
  state.counters["status"] = o.status;
  state.counters["error"] = o.succeeded ? o.error : -1.0;
  state.counters["allowed"] = o.allowed;
  state.counters["attempts"] = static_cast<double>(o.largestCallAttempts);
  state.counters["work"] = static_cast<double>(o.callWork);
  state.counters["budget"] = static_cast<double>(o.callBudget);
  state.counters["far"] = o.succeeded && !m.fixedStep && !(o.error <= o.allowed) ? 1 : 0;
  state.counters["over"] = o.callWork - o.lastSpend > o.callBudget ? 1 : 0;
}

// A sound call that must complete: a success near the reference, within the
// processor time of any call.
void run_must_complete(benchmark::State& state, SweepMethod m, double callSpan) {
  SweepOutcome o;
  int64_t evaluations = 0;
  for (auto _ : state) o = run_van_der_pol(m, callSpan, &evaluations);
  state.counters["status"] = o.status;
  state.counters["error"] = o.succeeded ? o.error : -1.0;
  state.counters["evaluations"] = static_cast<double>(evaluations);
  state.counters["longest_call_cpu_s"] = o.longestCallCpu;
  std::string fault;
  if (o.falseAnswer) {
    fault = o.succeeded ? "a success " + std::to_string(o.error) + " from the reference"
                        : "no success: status " + std::to_string(o.status);
  }
  if (o.longestCallCpu > kLongestCall) {
    if (!fault.empty()) fault += "; ";
    fault += "a call of " + std::to_string(o.longestCallCpu) + " s of processor time";
  }
  if (!fault.empty()) {
    ++g_faults;
    if (!o.messages.empty()) fault += "; the engine said:" + o.messages;
    state.SkipWithError(fault.c_str());
  }
}

// A hostile case: the same counters, and the checks.
void run_hostile(benchmark::State& state, SweepMethod m, SweepCase c) {
  SweepOutcome o;
  for (auto _ : state) o = run_sweep_case(m, c);
  state.counters["status"] = o.status;
  state.counters["longest_call_s"] = o.longestCall;
  state.counters["longest_call_cpu_s"] = o.longestCallCpu;
  state.counters["attempts"] = static_cast<double>(o.largestCallAttempts);
  state.counters["work"] = static_cast<double>(o.callWork);
  state.counters["budget"] = static_cast<double>(o.callBudget);
  std::string fault;
  if (o.falseAnswer) fault = "a false answer, status " + std::to_string(o.status);
  if (o.longestCallCpu > kLongestCall) {
    if (!fault.empty()) fault += "; ";
    fault += "a call of " + std::to_string(o.longestCallCpu) + " s of processor time";
  }
  if (o.callWork - o.lastSpend > o.callBudget) {
    if (!fault.empty()) fault += "; ";
    fault += "past its step budget";
  }
  if (!fault.empty()) {
    ++g_faults;
    state.SkipWithError(fault.c_str());
  }
}

std::string span_text(double span) {
  char text[32];
  std::snprintf(text, sizeof text, "span=%g", span);
  return text;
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
  for (double span : {0.05, 0.25, 1.0, 24.0}) {
    for (const SweepMethod& m : built_methods()) {
      for (double stiffness : {1e6, 1e9, 1e12}) {
        for (double rtol : {1e-3, 1e-7}) {
          for (bool limits : {false, true}) {
            SweepCase c{stiffness, rtol, 0.0, limits, span};
            // The smallest step of the limits far below the default, so that nothing
            // but the method's own rules and the budget end a call that cannot finish.
            c.minStep = 1e-12;
            const std::string name = "hostile/" + describe(m, c) + " " + span_text(span);
            benchmark::RegisterBenchmark(name.c_str(), run_hostile, m, c)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
          }
        }
      }
      // Works of realistic size: a chain of 400 or 1,000 states at the hostile
      // stiffness beside the slow unit, in the calls of a run's input step and
      // of a day.
      for (int32_t states : {400, 1000}) {
        if (span != 0.25 && span != 24.0) continue;
        SweepCase c{1e9, 1e-3, 1e-9, false, span};
        c.chainStates = states;
        c.calls = 1;
        char text[48];
        std::snprintf(text, sizeof text, " chain=%d ", static_cast<int>(states));
        const std::string name = "hostile-large/" + describe(m, c) + text + span_text(span);
        benchmark::RegisterBenchmark(name.c_str(), run_hostile, m, c)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
      }
      std::vector<HostileControls> cases = refused_controls(span);
      for (HostileControls& h : unusable_rates(span)) cases.push_back(std::move(h));
      for (const HostileControls& h : cases) {
        const std::string name = "hostile/" + m.name + " " + h.name + " " + span_text(span);
        benchmark::RegisterBenchmark(name.c_str(), run_hostile, m, h.c)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  // The stiff Van der Pol oscillator in calls of an hour on the functional and
  // the preconditioned multistep methods: sound calls of a small works, which
  // the budget must let complete.
  for (const SweepMethod& m : built_methods()) {
    if (m.code != 11 && m.code != 12) continue;
    const std::string name = "complete/" + m.name + " Van der Pol span=1";
    benchmark::RegisterBenchmark(name.c_str(), run_must_complete, m, 1.0)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_faults > 0) {
    std::fprintf(stderr, "method_sweep_bench: %d case(s) failed their checks\n", g_faults);
    return 1;
  }
  return 0;
}
