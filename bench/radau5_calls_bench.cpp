// RADAU5 over the quarter-hour calls of two days on systems whose Jacobian costs an
// evaluation per state (they give no structure): copies of the stiff Van der Pol oscillator
// (mu 1000, its period brought to 12 h), each on a clock of its own, 1 copy (2 states), 10
// (20) and 30 (60). Each call goes on from the last with the Jacobian, factors and
// collocation polynomial it kept, as the calls of a run do. Counters per run of two days:
// the Jacobians, the evaluations (the steps' and the Jacobians'), and the accepted and
// rejected steps; the time is per run. A second system holds a fast state to a relative
// tolerance of 1e-10 beside a slow one at the run's 1e-3, as a digester holds its
// charge-balance ions: each quarter-hour call moves the fast state by hundreds of millions
// of its error weights, which a first step started from zero has to cover in its Newton
// iteration.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "integrators/implicit_frame.h"
#include "integrators/kept_jacobian.h"
#include "integrators/ode_system.h"
#include "integrators/radau5.h"

namespace {

using namespace velda::engine;

class Oscillators final : public OdeSystem {
public:
  explicit Oscillators(int32_t copies) : copies_(copies) {}
  int32_t size() const override { return 2 * copies_; }
  void derivatives(double, const double* y, double* dy) override {
    for (int32_t c = 0; c < copies_; ++c) {
      const double clock = 1614.0 / 12.0 * (1.0 + 0.05 * c);  // per hour
      const double u = y[2 * c], v = y[2 * c + 1];
      dy[2 * c] = clock * v;
      dy[2 * c + 1] = clock * (1000.0 * (1.0 - u * u) * v - u);
    }
  }

private:
  int32_t copies_;
};

// The counts of one run of two days in quarter-hour calls, each going on from the last.
struct CallCounts {
  int64_t jacobians = 0, evaluations = 0, iterations = 0, accepted = 0, rejected = 0;
};

// Two days of calls on `f` from `y`, with the tolerances given (itol 0: one pair for every
// state; 1: a pair per state); false where a call failed.
bool two_days_of_calls(OdeSystem& f, std::vector<double>& y, const double* rtol, const double* atol,
                       int32_t itol, CallCounts& counts) {
  const int32_t n = f.size();
  std::vector<double> work(static_cast<size_t>(4 * n * n + 12 * n + 20), 0.0);
  std::vector<int32_t> iwork(static_cast<size_t>(3 * n + 20), 0);
  KeptJacobian kept;
  double t = 0.0, h = 1e-6;
  counts = {};
  for (int call = 1; call <= 192; ++call) {
    ImplicitFrame frame{&f, nullptr};
    kept.continues = call > 1;
    frame.kept = &kept;
    int32_t ml = n, mu = n, result = 0;
    RADAU5(n, t, y.data(), 0.25 * call, h, rtol, atol, itol, ml, mu, work.data(),
           static_cast<int32_t>(work.size()), iwork.data(), static_cast<int32_t>(iwork.size()),
           result, frame);
    if (result != 1) return false;
    counts.jacobians += iwork[14];
    counts.evaluations += iwork[13] + int64_t{iwork[14]} * n;
    counts.iterations += iwork[19];
    counts.accepted += iwork[16];
    counts.rejected += iwork[15] - iwork[16];
  }
  return true;
}

void BM_Radau5QuarterHourCalls(benchmark::State& state) {
  const auto copies = static_cast<int32_t>(state.range(0));
  CallCounts counts;
  for (auto _ : state) {
    Oscillators f(copies);
    std::vector<double> y(static_cast<size_t>(f.size()), 0.0);
    for (int32_t c = 0; c < copies; ++c) y[static_cast<size_t>(2 * c)] = 2.0;
    const double rtol = 1e-3, atol = 1e-3;
    if (!two_days_of_calls(f, y, &rtol, &atol, 0, counts)) {
      state.SkipWithError("a call failed");
      return;
    }
    benchmark::DoNotOptimize(y.data());
  }
  state.counters["jacobians"] = static_cast<double>(counts.jacobians);
  state.counters["evaluations"] = static_cast<double>(counts.evaluations);
  state.counters["accepted"] = static_cast<double>(counts.accepted);
  state.counters["rejected"] = static_cast<double>(counts.rejected);
}
BENCHMARK(BM_Radau5QuarterHourCalls)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// A slow state on a daily cycle and a fast one that follows it at 1e7 per hour, its
// relaxation steepening sharply as it falls behind (as a pH does off its balance).
class FinelyHeldFollower final : public OdeSystem {
public:
  int32_t size() const override { return 2; }
  void derivatives(double t, const double* y, double* dy) override {
    dy[0] = 0.5 * std::cos(2.0 * 3.141592653589793 * t / 24.0);
    dy[1] = -1.0e5 * std::sinh(100.0 * (y[1] - 0.3 * y[0]));
  }
};

void BM_Radau5FinelyHeldStateCalls(benchmark::State& state) {
  CallCounts counts;
  for (auto _ : state) {
    FinelyHeldFollower f;
    std::vector<double> y = {1.0, 0.3};
    const double rtol[2] = {1e-3, 1e-10}, atol[2] = {1e-3, 1e-10};
    if (!two_days_of_calls(f, y, rtol, atol, 1, counts)) {
      state.SkipWithError("a call failed");
      return;
    }
    benchmark::DoNotOptimize(y.data());
  }
  state.counters["jacobians"] = static_cast<double>(counts.jacobians);
  state.counters["iterations"] = static_cast<double>(counts.iterations);
  state.counters["accepted"] = static_cast<double>(counts.accepted);
  state.counters["rejected"] = static_cast<double>(counts.rejected);
}
BENCHMARK(BM_Radau5FinelyHeldStateCalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
