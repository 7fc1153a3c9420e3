// The influent side of a 14-day run: a profile of 10,000 records (every two
// minutes or so, a full set of determinands) opened, stepped through every
// 0.25 h interval and packed into the feed arrays; beside it the whole-file
// read of the same profile that the grid editor makes. To be set against the
// engine's share of a run of the same length (basic_works_bench).

#include "influent/influent.h"
#include "influent/profile_files.h"
#include "influent/profile_format.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using namespace velda::frontend;

// At least 2, since the record times divide by Records - 1. 10,000 records over 336 h lie 336 /
// 9999 = 0.0336 h apart, about 2 minutes.
constexpr int Records = 10000;
constexpr double RunHours = 14 * 24;

// A run clock moved by hand: the benchmark writes done, and elapsed time follows from it, so no
// engine has to run.
struct Clock : InfluentRunClock {
  double step = 0.25;
  std::int32_t done = 0;
  double InputTimestep() const override { return step; }
  std::int32_t NumberOfTimesteps() const override {
    // 336 / 0.25 = 1344 intervals; the cast drops the remainder of a step that does not divide the
    // run evenly.
    return static_cast<std::int32_t>(RunHours / step);
  }
  std::int32_t IntervalsDone() const override { return done; }
  double ElapsedHours() const override { return done * step; }
  bool Finished() const override { return false; }
};

// Each link number serves as its own stream index, so link 1 resolves to stream 1 without a
// flowsheet behind it.
struct Streams : InfluentStreams {
  std::optional<std::int32_t> FindStreamOfLink(std::int16_t link) const override { return link; }
  std::optional<std::string> StreamNameOfLink(std::int16_t) const override { return std::nullopt; }
  std::optional<std::int16_t> StreamIdAt(std::int32_t) const override { return std::nullopt; }
};

// The first call writes the file and later calls return the same path. The process id in the name
// keeps benchmark processes running at once apart. The output stream closes when the lambda
// returns, so the records are on disk before a caller opens the file.
const std::filesystem::path& ProfileFile() {
  static const std::filesystem::path file = [] {
    auto path = std::filesystem::temp_directory_path() /
                ("influent_bench_" + std::to_string(::getpid()) + ".inf");
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < Records; ++i) {
      InfluentRecord r;
      // Runs from 0 to exactly 336 h, past the start of the last interval at 335.75 h.
      r.Time = RunHours * i / (Records - 1);
      // A daily sine: at 6 h it is 1 and the flow 1400, at 18 h it is -1 and the flow 600.
      const double day = std::sin(2 * M_PI * r.Time / 24);
      r.Flow = static_cast<float>(1000 + 400 * day);
      r.Temperature = 15;
      r.pH = 7.2f;
      for (int n = 1; n <= StandardCount; ++n)
        r.Standard(n) = static_cast<float>(n * (1 + 0.3 * day));
      out << FormatProfileLine(r, 0) << "\r\n";
    }
    return path;
  }();
  return file;
}

// The ports keep plain pointers to the clock and streams, so both must outlive whatever holds the
// ports. The callbacks answer at once, so no dialog can hold up a timing.
InfluentPorts Ports(Clock& clock, Streams& streams) {
  InfluentPorts ports;
  ports.showMessage = [](MessageNumber, const std::string&) { return 0; };
  ports.writeDiagnostics = [](const std::string&) {};
  ports.locateInputFile = [](const std::filesystem::path& p) { return p; };
  ports.setCompoundsInUse = [] {};
  ports.editNewProcess = [] { return false; };
  ports.run = &clock;
  ports.streams = &streams;
  return ports;
}

// One run: open, then every interval advanced and packed.
void BM_FourteenDayRunOfOneProfile(benchmark::State& state) {
  Clock clock;
  Streams streams;
  INFLUENT influent(Ports(clock, streams));
  influent.NewUnit(InfluentSourceKind::Liquid);
  influent.Sources()[0].OutletLinkID = 1;
  influent.Sources()[0].Filename = ProfileFile().string();
  influent.Sources()[0].Model = static_cast<std::int32_t>(state.range(0));
  const std::int32_t intervals = clock.NumberOfTimesteps();
  for (auto _ : state) {
    // Back to hour 0 before opening, as the previous iteration left the clock at its last
    // interval.
    clock.done = 0;
    if (influent.OpenProfiles().number != 0) state.SkipWithError("the profile did not open");
    double sum = 0;
    for (std::int32_t k = 0; k < intervals; ++k) {
      // Set before the advance, so that the clock reads k * 0.25 h during interval k.
      clock.done = k;
      if (influent.AdvanceProfiles().number != 0) {
        state.SkipWithError("the profile ended early");
        break;
      }
      const FeedPacking p = influent.PackFeeds();
      // One packed value per interval feeds a sum that is kept alive below, so the compiler cannot
      // drop the packing as unused.
      sum += p.influentData[93];
    }
    benchmark::DoNotOptimize(sum);
    influent.CloseProfiles();
  }
  state.counters["intervals"] = intervals;
  // Intervals times iterations over the measured time, inverted: seconds per interval. A run of
  // 2.688 ms gives 2e-6.
  state.counters["per_interval_us"] = benchmark::Counter(
      static_cast<double>(intervals),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FourteenDayRunOfOneProfile)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("model")
    ->Unit(benchmark::kMillisecond);

// The whole file into memory, as the grid editor reads it.
void BM_ReadWholeProfile(benchmark::State& state) {
  Clock clock;
  Streams streams;
  const InfluentPorts ports = Ports(clock, streams);
  // Outside the loop, so the count is still there for the counter afterwards.
  std::vector<InfluentRecord> records;
  for (auto _ : state) {
    if (!ReadInfluentProfile(ports, ProfileFile(), records, 0))
      state.SkipWithError("the profile did not read");
    benchmark::DoNotOptimize(records.data());
  }
  state.counters["records"] = static_cast<double>(records.size());
}
BENCHMARK(BM_ReadWholeProfile)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out rather than generated by the library's macro, because the temporary profile must be
// removed after the last benchmark has read it.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove(ProfileFile());
  return 0;
}
