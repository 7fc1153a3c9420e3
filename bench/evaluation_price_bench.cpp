// What an evaluation of a works costs in processor time against the price the work budget
// counts for it (125 + n + what the works' passes and units' inner iterations were
// counted to do): the benchmark plant, deep shafts on the own BOD model and on ASM1 with
// their airlift searches, and a chain of 1,000 states, each over a few hours in hourly
// calls of RKF45, whose time is almost all evaluations. Per works: the evaluations, the
// counted price and the nanoseconds of processor time a unit of that price took (the
// budget's ceiling assumes about 5.5). The budget ends a call at the same count on every
// machine; this bench says what that count costs on this one.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "benchmark_plant.h"
#include "common/counted_work.h"
#include "engine_fixture.h"
#include "shaft_works.h"
#include "velda32v5.h"

namespace {

using velda::engine::last_counted_evaluations;

constexpr int32_t kRkf45 = 2;

struct Case {
  const char* name;
  std::function<EngineCase()> make;
  int hours;
};

EngineCase plant() {
  benchmark_plant::Plant p;
  p.set_influent(benchmark_plant::influent_record(benchmark_plant::kInflow),
                 benchmark_plant::influent_record(benchmark_plant::kInflow));
  return p.ec;
}

// The palette's shaft; `warm`: wide legs and a feed and return sludge warmer than the
// shaft, whose temperature, and with it the airlift's answer, then changes at every
// evaluation, so that the airlift searches at each.
EngineCase shaft(int model, bool warm) {
  shaft_works::ShaftOptions o;
  o.model = model;
  if (warm) o = shaft_works::wide_shaft(model);
  shaft_works::Works w({o});
  if (warm) shaft_works::widen(w);
  return w.ec;
}

EngineCase chain(int n) {
  EngineCase w;
  w.add_streams(1);
  w.add_user_unit(12, n, {2}, {}, std::vector<double>(static_cast<size_t>(n), 1.0), {}, {1});
  w.default_order();
  return w;
}

void price(benchmark::State& state, const Case& c) {
  int64_t evaluations = 0, work = 0;
  int32_t n = 0;
  for (auto _ : state) {
    EngineCase w = c.make();
    w.method() = kRkf45;
    w.rc(1) = 1e-4;
    w.rc(2) = 1e-6;
    n = static_cast<int32_t>(w.states.size());
    const double start = w.tStart;
    for (int hour = 0; hour < c.hours; ++hour) {
      w.tStart = start + hour;
      w.tEnd = w.tStart + 1.0;
      w.call();
      const auto& counted = last_counted_evaluations();
      evaluations += counted.evaluations;
      work += counted.work;
      if (w.status() != 2 && w.status() != -2) state.SkipWithError("the call failed");
    }
  }
  const double perEvaluation = evaluations > 0 ? static_cast<double>(work) / evaluations : 0.0;
  state.counters["n"] = n;
  state.counters["evaluations"] = static_cast<double>(evaluations);
  state.counters["counted"] = perEvaluation;
  state.counters["price"] = 125.0 + n + perEvaluation;
  // Processor seconds per unit of the price, as a rate the library divides out.
  state.counters["units"] =
      benchmark::Counter(static_cast<double>(evaluations) * (125.0 + n + perEvaluation),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int register_all() {
  static const Case cases[] = {
      {"plant", plant, 2},
      {"shaft-own", [] { return shaft(2703, false); }, 1},
      {"shaft-own-warm", [] { return shaft(2703, true); }, 1},
      {"shaft-asm1", [] { return shaft(2710, false); }, 1},
      {"shaft-asm1-warm", [] { return shaft(2710, true); }, 1},
      {"chain-1000", [] { return chain(1000); }, 1},
  };
  for (const Case& c : cases)
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& s) { price(s, c); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
  return 0;
}
const int kRegistered = register_all();

}  // namespace

BENCHMARK_MAIN();
