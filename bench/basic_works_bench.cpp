// The basic works (primary tank, a three-stage ASM1 or ASM2d lane with oxygen control and a
// nitrate recycle, the layered final settler with return and MLSS-controlled wastage)
// simulated for 14 days in hourly engine calls, under constant influent and under a
// diurnal influent, with the default integrator and every explicit method that is
// built. Per run: the time, and as counters the derivative evaluations, the steps and
// the trials thrown away (for integrators that count them). The works is stiff: the
// oxygen of the unaerated stage reacts within seconds.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>

#include "basic_works.h"
#include "hourly_runs.h"

namespace {

using namespace basic_works;

// Flow and concentrations follow one daily wave, low at night and high in the day.
std::array<double, 93> diurnal(const Options& o, double t) {
  auto r = influent_record(o);
  const double f = 1.0 + 0.3 * std::sin(2.0 * std::numbers::pi * (t - 9.0) / 24.0);
  r[0] *= f;
  for (int e = 4; e <= 93; ++e) r[e - 1] *= f;
  return r;
}

void simulate(benchmark::State& state, const hourly_runs::Method& m, bool daily,
              Model model = Model::Asm1) {
  Options o;
  o.model = model;
  o.wastageMethod = 2;
  o.wastageFlow = 30.0;
  o.mlssSetPoint = 2500.0;
  hourly_runs::simulate(
      state, m, [&] { return Works(o); },
      [&](Works& w, double t) {
        if (daily) w.set_influent(diurnal(o, t), diurnal(o, t + 1.0));
      });
}

int register_all() {
  for (bool daily : {false, true}) {
    hourly_runs::register_methods(
        daily ? "diurnal/" : "constant/",
        [daily](benchmark::State& s, const hourly_runs::Method& m) { simulate(s, m, daily); });
  }
  // The same works on the ASM2d lane (model code 524), MLSS set point by its X_TSS.
  for (bool daily : {false, true}) {
    hourly_runs::register_methods(daily ? "asm2d/diurnal/" : "asm2d/constant/",
                                  [daily](benchmark::State& s, const hourly_runs::Method& m) {
                                    simulate(s, m, daily, Model::Asm2d);
                                  });
  }
  return 0;
}
const int kRegistered = register_all();

}  // namespace

BENCHMARK_MAIN();
