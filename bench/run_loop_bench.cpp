// The front end's own cost per interval: the largest works the built unit
// modules allow (the ambient unit and a layered final settling tank fed
// through a held feed) run for 14 days of quarter-hour intervals through the
// run loop, the engine passes and the results files, with the engine library
// loaded by name. Prints the wall time and the share of it spent outside the
// engine call K5404.

#include "frontend/run/engine_pass_fixture.h"

#include "run/run_wiring.h"
#include "shell/program_state.h"
#include "units/run_services.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace velda::frontend;
using namespace velda::frontend::testing;

namespace {

// The engine's entries with the time spent inside K5404 summed.
class TimedEngine final : public EngineEntries {
public:
    explicit TimedEngine(EngineEntries& engine) : engine_(engine) {}
    bool Bind(std::string& failure) override { return engine_.Bind(failure); }
    void K5404(double* a, double* b, std::int32_t* c, std::int32_t* d, std::int32_t* e, std::int32_t* f,
               std::int32_t* g, std::int32_t* h, std::int32_t* i, std::int32_t* j, std::int32_t* k, std::int32_t* l,
               std::int32_t* m, double* n, double* o, double* p, double* q, double* r, double* s, std::int32_t* t,
               double* u) override
    {
        const auto start = std::chrono::steady_clock::now();
        engine_.K5404(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u);
        inside += std::chrono::steady_clock::now() - start;
        ++calls;
    }
    void Order(std::int32_t* a, std::int32_t* b, std::int32_t* c, std::int32_t* d) override { engine_.Order(a, b, c, d); }

    std::chrono::steady_clock::duration inside{};
    long calls = 0;

private:
    EngineEntries& engine_;
};

}  // namespace

int main()
{
    EngineLibrary library({std::filesystem::path(VELDA_BENCH_ENGINE_DIR)});
    std::string failure;
    if (!library.Bind(failure)) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    TimedEngine engine(library);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velda_run_loop_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    PassWorld w(&engine);
    RunServices runServices;
    runServices.results.SetFolder(folder);
    ProgramState state;
    state.currentWorksId = 1;
    state.currentRunId = 1;
    UnitServices unitServices = StandInServices();
    unitServices.state = &state;
    unitServices.elapsedHours = [&] { return runServices.clock.ElapsedHours(); };
    unitServices.openResultsFile = [&](const std::string& name) { return runServices.results.Open(name); };
    unitServices.resultsFile = [&](std::int16_t n) { return runServices.results.Stream(n); };
    auto module = std::make_unique<SECONDRY>(unitServices);
    SECONDRY& settler = *module;
    w.registry.Add(std::move(module));
    SECONDRYRecord tank = Settler();
    tank.Report = -1;
    settler.Units().Append(std::move(tank));
    w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13)}));
    w.streams.ResetRunData();
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    w.feeds.influentData[VELDA_SR_FLOW - 1] = 500;
    w.feeds.influentData[VELDA_SR_TEMPERATURE - 1] = 15;
    w.feeds.influentData[VELDA_SR_PH - 1] = 7;
    w.feeds.influentData[VELDA_SR_VOL_S - 1] = 2400;
    w.feeds.influentData[VELDA_SR_NON_VOL_S - 1] = 800;
    w.feeds.influentData[VELDA_SR_SOL_O2 - 1] = 2;

    w.run.ID = 1;
    w.run.OutputTimestep = 1;
    w.run.EndTime = w.run.StartTime + 14;
    w.run.RecomputeTimesteps();
    w.NewRun();
    RunParts parts{w.run, *w.dll, w.registry, w.streams, runServices.results, runServices.clock, 1};
    MessageNumber failed = 0;
    parts.showStatus = [&](MessageNumber n, const std::string&) { failed = n; };
    RunLoop loop(w.run, RunLoopServicesOf(parts));

    const auto start = std::chrono::steady_clock::now();
    loop.Control(RunCommand::Go);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double inside = std::chrono::duration<double>(engine.inside).count();
    std::filesystem::remove_all(folder);
    if (failed != 0 || !w.run.IsFinished()) {
        std::fprintf(stderr, "the run failed with %d\n", failed);
        return 1;
    }
    std::printf("14 days, %d intervals of %.2f h, %d results steps\n", w.run.IntervalsDone, w.run.InputTimestep,
                w.run.ResultsLinesWritten);
    std::printf("wall time %.3f s; K5404 %.3f s; outside K5404 %.3f s (%.1f %%), %.1f us per interval\n", wall,
                inside, wall - inside, 100.0 * (wall - inside) / wall, 1e6 * (wall - inside) / w.run.IntervalsDone);
    return 0;
}
