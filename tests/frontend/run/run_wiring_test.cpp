// The run loop wired to the engine passes, the settler module and the streams
// (against the recording engine): the stream and unit results files of a run,
// their lines stamped with the times of their values.

#include "frontend/run/engine_pass_fixture.h"

#include "run/run_wiring.h"
#include "run/stream_results.h"
#include "shell/program_state.h"
#include "units/run_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

std::vector<std::string> LinesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(RunWiring, ARunWritesTheStreamAndUnitResultsFiles)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velda_run_wiring_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    PassWorld w;
    RunServices runServices;
    runServices.results.SetFolder(folder);
    ProgramState state;
    state.currentWorksId = 10;
    state.currentRunId = 3;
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

    w.run.ID = 3;
    w.run.OutputTimestep = 1;
    w.run.EndTime = w.run.StartTime + 2.0 / 24;
    w.run.RecomputeTimesteps();
    w.NewRun();

    RunParts parts{w.run, *w.dll, w.registry, w.streams, runServices.results, runServices.clock, 10};
    RunLoop loop(w.run, RunLoopServicesOf(parts));
    loop.Control(RunCommand::Go);
    ASSERT_EQ(loop.State(), RunState::Finished);
    EXPECT_EQ(w.run.IntervalsDone, 8);

    // Every live stream saves its results by default.
    std::vector<ProfileRecord> profile;
    ASSERT_EQ(ReadStreamResultsProfile(folder / "00A0300B.fl5", false, profile), 0);
    ASSERT_EQ(profile.size(), 3u);
    EXPECT_EQ(profile[0].time, 0.0);
    EXPECT_EQ(profile[1].time, 1.0);
    EXPECT_EQ(profile[2].time, 2.0);

    // The settler's file: one line per layer and step, each led by the step's hours.
    std::filesystem::path unitFile;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".SSD")
            unitFile = entry.path();
    ASSERT_FALSE(unitFile.empty());
    EXPECT_EQ(unitFile.filename().string().substr(0, 5), "00A03");
    const std::vector<std::string> lines = LinesOf(unitFile);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.size() % 3, 0u);
    EXPECT_EQ(lines.front().rfind("0, 1", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back().rfind("2, ", 0), 0u) << lines.back();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velda::frontend::testing
