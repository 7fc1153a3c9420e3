// The front end's own cost per interval: the sample works (the benchmark
// plant, five-stage activated-sludge tank and ten-layer final settler, fed with
// the benchmark's 14-day dry-weather influent twice) run from its database for
// its 28 days of quarter-hour intervals through the run lifecycle, the run loop, the
// engine passes, the influent profile and the results files, with the engine
// library loaded by name. Prints the wall time and the share of it spent
// outside the engine call K5404.

#include "run/unattended_session.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace velda::frontend;

namespace {

// The engine's entries with the time spent inside K5404 summed.
class TimedEngine final : public EngineEntries {
public:
  explicit TimedEngine(EngineEntries& engine) : engine_(engine) {}
  bool Bind(std::string& failure) override { return engine_.Bind(failure); }
  void K5404(double* a, double* b, std::int32_t* c, std::int32_t* d, std::int32_t* e,
             std::int32_t* f, std::int32_t* g, std::int32_t* h, std::int32_t* i, std::int32_t* j,
             std::int32_t* k, std::int32_t* l, std::int32_t* m, double* n, double* o, double* p,
             double* q, double* r, double* s, std::int32_t* t, double* u) override {
    const auto start = std::chrono::steady_clock::now();
    engine_.K5404(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u);
    inside += std::chrono::steady_clock::now() - start;
    ++calls;
  }
  void Order(std::int32_t* a, std::int32_t* b, std::int32_t* c, std::int32_t* d) override {
    engine_.Order(a, b, c, d);
  }

  std::chrono::steady_clock::duration inside{};
  long calls = 0;

private:
  EngineEntries& engine_;
};

}  // namespace

int main() {
  EngineLibrary library({std::filesystem::path(VELDA_BENCH_ENGINE_DIR)});
  std::string failure;
  if (!library.Bind(failure)) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  TimedEngine engine(library);
  const std::filesystem::path program(VELDA_BENCH_PROGRAM_FOLDER);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("velda_run_loop_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", folder / "sample.mdb");
  std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf",
                             folder / "bsm1_dry_weather.inf");

  double wall = 0;
  int intervals = 0, steps = 0;
  double step = 0;
  bool finished = false;
  MessageNumber failed = 0;
  {
    UnattendedSession session(folder / "sample.mdb", folder, program, {}, &engine);
    if (!session.OpenWorksById(1) || !session.simulate().OpenRunById(1, false)) {
      std::fprintf(stderr, "the sample works cannot be opened\n");
      return 1;
    }
    SIMULATE& sim = session.simulate();
    const auto start = std::chrono::steady_clock::now();
    failed = sim.Go();
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    finished = sim.run().IsFinished();
    intervals = sim.run().IntervalsDone;
    steps = sim.run().ResultsLinesWritten;
    step = sim.run().InputTimestep;
  }
  std::filesystem::remove_all(folder);
  if (failed != 0 || !finished) {
    std::fprintf(stderr, "the run failed with %d\n", failed);
    return 1;
  }
  const double inside = std::chrono::duration<double>(engine.inside).count();
  std::printf("sample works, %g days: %d intervals of %.2f h, %d results steps, %ld engine calls\n",
              intervals * step / 24, intervals, step, steps, engine.calls);
  std::printf(
      "wall time %.3f s; K5404 %.3f s; outside K5404 %.3f s (%.1f %%), %.1f us per interval\n",
      wall, inside, wall - inside, 100.0 * (wall - inside) / wall,
      1e6 * (wall - inside) / intervals);
  return 0;
}
