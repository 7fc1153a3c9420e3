// The run loop wired to the engine passes, the settler module and the streams
// (against the recording engine): the stream and unit results files of a run,
// their lines stamped with the times of their values.

#include "frontend/run/engine_pass_fixture.h"
#include "frontend/units/stand_in_module.h"

#include "run/run_wiring.h"
#include "run/stream_results.h"
#include "shell/program_state.h"
#include "units/framework/run_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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

// A works of the ambient unit and a reporting settler, with every stream
// saved, run through the run loop into a results folder of its own.
struct WiredWorld {
    explicit WiredWorld(const std::string& tag, EngineEntries* engine = nullptr)
        : folder(std::filesystem::temp_directory_path() / ("velda_run_wiring_" + tag + std::to_string(::getpid()))),
          w(engine)
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        runServices.results.SetFolder(folder);
        state.currentWorksId = 10;
        state.currentRunId = 3;
        UnitServices unitServices = StandInServices();
        unitServices.state = &state;
        unitServices.elapsedHours = [this] { return runServices.clock.ElapsedHours(); };
        unitServices.openResultsFile = [this](const std::string& name) { return runServices.results.Open(name); };
        unitServices.resultsFile = [this](std::int16_t n) { return runServices.results.Stream(n); };
        auto module = std::make_unique<SECONDRY>(unitServices);
        settler = module.get();
        w.registry.Add(std::move(module));
        SECONDRYRecord tank = Settler();
        tank.Report = -1;
        settler->Units().Append(std::move(tank));
        w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13)}));
        w.streams.ResetRunData();
    }
    ~WiredWorld() { std::filesystem::remove_all(folder); }

    RunState Run(double hours, double outputStep = 1)
    {
        w.run.ID = 3;
        w.run.OutputTimestep = outputStep;
        w.run.EndTime = w.run.StartTime + hours / 24;
        w.run.RecomputeTimesteps();
        w.NewRun();
        RunParts parts{w.run, *w.dll, w.registry, w.streams, runServices.results, runServices.clock, 10};
        parts.showStatus = [this](MessageNumber n, const std::string& detail) {
            shown.push_back(n);
            details.push_back(detail);
        };
        RunLoop loop(w.run, RunLoopServicesOf(parts));
        loop.Control(RunCommand::Go);
        return loop.State();
    }

    // The settler's results file of the run, unsaved yet: under its temporary name.
    std::filesystem::path UnitFile() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".part" && entry.path().stem().extension() == ".SSD")
                return entry.path();
        return {};
    }

    std::filesystem::path folder;
    PassWorld w;
    RunServices runServices;
    ProgramState state;
    SECONDRY* settler = nullptr;
    std::vector<MessageNumber> shown;
    std::vector<std::string> details;
};

TEST(RunWiring, ARunWritesTheStreamAndUnitResultsFiles)
{
    WiredWorld world("recorded");
    ASSERT_EQ(world.Run(2), RunState::Finished);
    EXPECT_EQ(world.w.run.IntervalsDone, 8);

    // Every live stream saves its results by default.
    std::vector<ProfileRecord> profile;
    ASSERT_EQ(ReadStreamResultsProfile(world.folder / "00A0300B.fl5", false, profile), 0);
    ASSERT_EQ(profile.size(), 3u);
    EXPECT_EQ(profile[0].time, 0.0);
    EXPECT_EQ(profile[1].time, 1.0);
    EXPECT_EQ(profile[2].time, 2.0);

    // The settler's file: one line per layer and step, each led by the step's hours.
    const std::filesystem::path unitFile = world.UnitFile();
    ASSERT_FALSE(unitFile.empty());
    EXPECT_EQ(unitFile.filename().string().substr(0, 5), "00A03");
    EXPECT_FALSE(std::filesystem::exists(unitFile.parent_path() / unitFile.stem()));
    const std::vector<std::string> lines = LinesOf(unitFile);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.size() % 3, 0u);
    EXPECT_EQ(lines.front().rfind("0, 1", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back().rfind("2, ", 0), 0u) << lines.back();
}

// Results times inside the run's quarter-hour intervals (every 0.4 h): the stream and the
// unit lines of each are stamped with it, the units' clock reading it while they are
// written, and the engine is taken to it and on within the interval.
TEST(RunWiring, AResultsTimeInsideAnIntervalStampsEveryFileWithIt)
{
    WiredWorld world("stopped");
    ASSERT_EQ(world.Run(2, 0.4), RunState::Finished);
    EXPECT_EQ(world.w.run.IntervalsDone, 8);
    std::vector<std::pair<double, double>> spans;
    for (const RecordingEngine::Call& call : world.w.recorder.calls)
        if (call.end > call.start)
            spans.emplace_back(call.start, call.end);
    // The intervals that the 0.4, 0.8, 1.2 and 1.6 h stops cut are integrated in two parts.
    ASSERT_EQ(spans.size(), 12u);
    EXPECT_EQ(spans[1], std::pair(0.25, 0.4));
    EXPECT_EQ(spans[2], std::pair(0.4, 0.5));
    std::vector<ProfileRecord> profile;
    ASSERT_EQ(ReadStreamResultsProfile(world.folder / "00A0300B.fl5", false, profile), 0);
    std::vector<double> times;
    for (const ProfileRecord& r : profile)
        times.push_back(r.time);
    EXPECT_EQ(times, (std::vector<double>{0, 0.4, 0.8, 1.2, 1.6, 2}));
    std::vector<std::string> leads;
    for (const std::string& line : LinesOf(world.UnitFile()))
        if (line.find(", ") != std::string::npos && line.compare(line.find(", "), 5, ", 1, ") == 0)
            leads.push_back(line.substr(0, line.find(',')));  // the first layer's line of each step
    EXPECT_EQ(leads, (std::vector<std::string>{"0", "0.4", "0.8", "1.2", "1.6", "2"}));
}

// A day of the settler fed through a held feed, integrated by the built engine
// library through the run loop: 96 calls, 25 results steps, end states moved.
TEST(RunWiring, ADayThroughTheBuiltEngine)
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    EngineLibrary library({folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()});
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    WiredWorld world("engine", &library);
    world.w.feeds.feedCount = 1;
    world.w.feeds.feedTable = {1, 1, 2};
    world.w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    world.w.feeds.influentData[VELDA_SR_FLOW - 1] = 500;
    world.w.feeds.influentData[VELDA_SR_TEMPERATURE - 1] = 15;
    world.w.feeds.influentData[VELDA_SR_PH - 1] = 7;
    world.w.feeds.influentData[VELDA_SR_VOL_S - 1] = 2400;
    world.w.feeds.influentData[VELDA_SR_NON_VOL_S - 1] = 800;
    world.w.feeds.influentData[VELDA_SR_SOL_O2 - 1] = 2;

    ASSERT_EQ(world.Run(24), RunState::Finished) << (world.details.empty() ? "" : world.details.front());
    EXPECT_TRUE(world.shown.empty());
    EXPECT_EQ(world.w.run.IntervalsDone, 96);
    EXPECT_TRUE(world.w.run.IsFinished());
    EXPECT_EQ(world.w.run.NumberOfTimesteps, 96);

    std::vector<ProfileRecord> inlet;
    ASSERT_EQ(ReadStreamResultsProfile(world.folder / "00A0300B.fl5", false, inlet), 0);
    ASSERT_EQ(inlet.size(), 25u);
    EXPECT_EQ(inlet.back().time, 24.0);
    EXPECT_FLOAT_EQ(inlet.back().values.Flow, 500.0f);
    EXPECT_EQ(LinesOf(world.UnitFile()).size() % 25, 0u);

    const SECONDRYRecord& unit = world.settler->Units().At(1);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(std::isfinite(unit.layers.At(k, EndSlot).VolSol));
    EXPECT_NE(unit.layers.At(3, EndSlot).VolSol, unit.layers.At(3, StartSlot).VolSol);
}

// The checks of every module in their order: at open the first finding stops,
// before Go every finding is listed and only the profile files (at the start)
// and the controllers stop the run.
TEST(RunChecks, ModesOfThePreRunChecks)
{
    PassWorld w;
    SECONDRYRecord tank = Settler();
    tank.Area = 0;
    w.AddSettler(tank);
    std::vector<MessageNumber> listed;
    PreRunCheckServices checks;
    checks.influentConnections = [] { return MessageNumber{32288}; };
    checks.toDiagnostics = [&](MessageNumber n, const std::string&, std::string_view) { listed.push_back(n); };

    EXPECT_EQ(PreRunChecks(CheckMode::AtOpen, w.registry, checks),
              32628);  // the settler is asked long before the influents
    EXPECT_TRUE(listed.empty());
    PreRunChecks(CheckMode::BeforeGo, w.registry, checks);
    EXPECT_EQ(listed, (std::vector<MessageNumber>{32628, 32288}));

    GoCheckServices go;
    go.connections = checks;
    std::vector<MessageNumber> shown;
    int warned = 0;
    go.influentProfileFiles = [] { return MessageNumber{32291}; };
    go.showMessage = [&](MessageNumber n) { shown.push_back(n); };
    go.warnings = [&] { ++warned; };
    listed.clear();
    EXPECT_EQ(ValidateForGo(w.run, w.registry, go), 32291);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{32291}));
    EXPECT_EQ(listed.size(), 2u);
    w.run.ElapsedHours = 1;  // resumed: the profile files are not looked at again
    EXPECT_EQ(ValidateForGo(w.run, w.registry, go), 0);
    EXPECT_EQ(warned, 1);
    go.spillWarnings = [] { return MessageNumber{1}; };  // answered Yes: no start and no further message
    EXPECT_EQ(ValidateForGo(w.run, w.registry, go), 1);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(ConnectionCheckOrder().size(), 84u);
    EXPECT_EQ(ConnectionCheckOrder()[78], "influents");
    EXPECT_EQ(ConnectionCheckOrder()[4], "VESKSED") << "the partner tank right after the final settling tank";
}

// A stand-in controller module: its check answers what it is told, its warnings are its name.
class StandInController final : public StandInModule {
public:
    StandInController(std::string name, MessageNumber answer)
        : StandInModule(name, 1000), name_(std::move(name)), answer_(answer)
    {
    }
    bool Offers(UnitRole role) const override { return role != UnitRole::CheckConnections; }
    MessageNumber ControllerChecks() override
    {
        ++asked;
        return answer_;
    }
    std::vector<std::string> GoWarnings() const override { return {name_ + " warns"}; }
    int asked = 0;

private:
    std::string name_;
    MessageNumber answer_;
};

// The last step before Go asks every registered module in its place: the first
// controller finding stops, else every module's warnings are listed in order.
TEST(RunChecks, ControllerChecksAndWarningsOfTheRegisteredModules)
{
    PassWorld w;
    SECONDRYRecord tank = Settler();
    tank.operation.rows.front().RASFlow = 0;  // no return sludge and no wastage
    w.AddSettler(tank);
    auto ladder = std::make_unique<StandInController>("LADDER", 32900);
    StandInController& ladderModule = *ladder;
    auto fuzzy = std::make_unique<StandInController>("FuzzyLogic", 0);
    StandInController& fuzzyModule = *fuzzy;
    auto balance = std::make_unique<StandInController>("BALANCE", 0);
    w.registry.Add(std::move(fuzzy));
    w.registry.Add(std::move(ladder));
    w.registry.Add(std::move(balance));
    EXPECT_EQ(ControllerChecks(w.registry), 32900);
    EXPECT_EQ(ladderModule.asked, 1);
    EXPECT_EQ(fuzzyModule.asked, 0);  // the ladder is asked before the fuzzy controller, and stops

    std::vector<std::string> lines;
    GoWarnings(w.registry, [&](const std::string& line) { lines.push_back(line); });
    // Only the balancing tank, the parameter setter and the settlers warn; the controllers are not asked.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "BALANCE warns", "Secondary settling tank 'Final tank' does not appear to have any wastage flow.",
                  "Secondary settling tank 'Final tank' does not appear to have any return sludge flow."}));
}

}  // namespace
}  // namespace velda::frontend::testing
