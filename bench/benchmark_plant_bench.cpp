// The benchmark plant (five-stage tank with nitrate recycle and fixed aeration, ten-
// layer settler with return sludge and fixed wastage) simulated for 14 days of a
// diurnal influent in hourly engine calls, with every integrator that is built.
// Per run: the time, and as counters the derivative evaluations, the steps and the
// trials thrown away (for integrators that count them).

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>

#include "benchmark_plant.h"
#include "hourly_runs.h"

namespace {

using namespace benchmark_plant;

// Flow and concentrations follow one daily wave, low at night and high in the day.
std::array<double, 93> diurnal(double t) {
  const double f = 1.0 + 0.3 * std::sin(2.0 * std::numbers::pi * (t - 9.0) / 24.0);
  auto r = influent_record(kInflow * f);
  for (int e = 4; e <= 93; ++e) r[e - 1] *= f;
  return r;
}

int register_all() {
  hourly_runs::register_methods("diurnal/", [](benchmark::State& s, const hourly_runs::Method& m) {
    hourly_runs::simulate(
        s, m, [] { return Plant(); },
        [](Plant& w, double t) { w.set_influent(diurnal(t), diurnal(t + 1.0)); });
  });
  return 0;
}
const int kRegistered = register_all();

}  // namespace

BENCHMARK_MAIN();
