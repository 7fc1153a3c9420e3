// A parameter setter run through the front end's engine passes and the built
// engine library: its rows at 0 and 5 h change a final settling tank's
// Vesilind velocity, each new row reaches the tank through its set-by-text role
// and a rebuild of the arrays during the run, and the engine's parameters carry
// the new value from the interval at 5 h on, its sizes unchanged. A setter also
// leaves every unit after it reading its own results: a lane and a PID give the
// same values, results lines and end states with a setter in the works as without.

#include "frontend/run/engine_pass_fixture.h"

#include "shell/program_state.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/control/param_setter.h"
#include "units/control/pid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

constexpr ProcessTypeCode SettlerType = 700;
constexpr std::int16_t VesilindNumber = 6;  // the tank's set-by-text number of the Vesilind velocity
constexpr std::size_t VesilindSlot = 5;     // its place among the tank's engine parameters
constexpr std::int32_t SettlerModelCode = 711;

// A held feed of mixed liquor into the tank.
FeedArrays MixedLiquor()
{
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        record[VELDA_SR_FLOW - 1] = 500;
        record[VELDA_SR_TEMPERATURE - 1] = 15;
        record[VELDA_SR_PH - 1] = 7;
        record[VELDA_SR_VOL_S - 1] = 2400;
        record[VELDA_SR_NON_VOL_S - 1] = 800;
        record[VELDA_SR_SOL_O2 - 1] = 2;
    }
    return feeds;
}

TEST(SetterEngineRunTest, ARowAtFiveHoursReachesTheTanksEngineParameterThroughTheRebuild)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    SECONDRY& settler = w.AddSettler();
    w.feeds = MixedLiquor();

    // The setter hands its values to the tank's set-by-text role, as the modules route it.
    UnitServices services = StandInServices();
    std::vector<std::string> handed;
    services.setUnitValueText = [&w, &handed](ProcessTypeCode type, UnitId unit, std::int16_t stage,
                                              std::int16_t number, std::string& text) {
        handed.push_back(text);
        UnitModule* module = w.registry.FindByTypeCode(type);
        ASSERT_NE(module, nullptr);
        module->SetParameterText(unit, stage, number, text, false);
    };
    auto owned = std::make_unique<ParamSetter>(services);
    ParamSetter& setters = *owned;
    ParamSetterRecord s;
    s.ID = 1;
    s.Name = "Settling trial";
    s.Model = 1;
    s.targets.slot[0] = {SettlerType, 4, 1, VesilindNumber, "Final tank"};
    SetterRow first, later;
    first.Value[0] = 6.0f;
    later.Hours = 5;
    later.TimeIndex = 1;
    later.Value[0] = 4.5f;
    s.operation.rows = {first, later};
    setters.Units().Append(s);
    w.registry.Add(std::move(owned));
    ASSERT_TRUE(setters.CheckFindings().empty());

    std::size_t slot = 0;
    std::int32_t processes = 0, parameters = 0, states = 0;
    for (int k = 0; k < 28; ++k) {
        const double at = 0.25 * k;
        ASSERT_EQ(w.Step(), 0) << "interval " << k << ": " << w.dll->StatusDetail();
        const EngineArrays& arrays = w.dll->Arrays();
        if (k == 0) {
            for (std::int32_t p = 1; p <= arrays.processCount; ++p) {
                const ProcessRecord& record = arrays.processTable[static_cast<std::size_t>(p - 1)];
                if (record.field(process_field::ModelCode) == SettlerModelCode)
                    slot = static_cast<std::size_t>(record.field(process_field::Parameters) - 1) + VesilindSlot - 1;
            }
            ASSERT_GT(slot, 0u) << "the tank is among the engine's processes";
            processes = arrays.processCount;
            parameters = arrays.parameters.count;
            states = arrays.states.count;
        }
        // The interval that starts at 5 h is the first that runs on the new value.
        const double expected = at < 5 ? 6.0 : 4.5;
        EXPECT_DOUBLE_EQ(arrays.parameters.values[slot], expected) << "interval from " << at << " h";
        EXPECT_EQ(arrays.processCount, processes);
        EXPECT_EQ(arrays.parameters.count, parameters) << "a rebuild keeps every size";
        EXPECT_EQ(arrays.states.count, states);
    }
    EXPECT_FLOAT_EQ(settler.Units().At(1).calibration.VesilindVelocity, 4.5f);
    // The first row goes out at the first interval (twice, with the build of
    // the run's arrays), the second once, at 5 h, and nothing in between.
    ASSERT_GE(handed.size(), 2u);
    EXPECT_EQ(handed.back(), "4.5");
    EXPECT_EQ(std::count(handed.begin(), handed.end(), "4.5"), 1);
    EXPECT_EQ(std::count(handed.begin(), handed.end(), "6"), static_cast<std::ptrdiff_t>(handed.size() - 1));
    EXPECT_GT(w.dll->Streams().Value(2, VELDA_SR_FLOW), 0) << "the tank ran on";
}

// A lane of three stages fed with settled sewage, its last stage aerated at a fixed
// KLa of 2 /h, and a proportional-integral controller on that stage's oxygen whose set point
// no lane reaches, so that its output stands at its upper limit of 0.5 and drives the
// first stage's KLa; with a setter of one row that changes nothing when asked.
struct LaneAndController {
    float pidOutput = 0, lastKLa = 0, lastDemand = 0, firstKLa = 0;
    std::string laneLines, pidLines;
};

LaneAndController RunLaneAndController(EngineLibrary& library, bool withSetter)
{
    constexpr std::int16_t LaneProcess = 7;
    constexpr std::int16_t Dissolved = 7;   // the lane's outputs: dissolved oxygen
    constexpr std::int16_t HighestKLa = 3;  // its manipulated variables: a stage's highest KLa
    PassWorld w(&library);
    Flowsheet works;
    FlowsheetProcess lane;
    lane.id = LaneProcess;
    lane.typeCode = AerationTankType;
    lane.model = 10;
    lane.numberOfStages = 3;
    lane.index = 1;
    lane.name = "Lane";
    works.processes.append(lane);
    ProgramState state;
    state.currentWorksId = 1;
    state.currentRunId = 1;
    std::map<std::int16_t, std::ostringstream> files;
    UnitServices services = StandInServices();
    services.flowsheet = [&works]() -> const Flowsheet& { return works; };
    services.state = &state;
    services.elapsedHours = [&w] { return w.run.ElapsedHours; };
    services.openResultsFile = [&files](const std::string&) {
        const auto number = static_cast<std::int16_t>(files.size() + 1);
        files[number];
        return number;
    };
    services.resultsFile = [&files](std::int16_t number) -> std::ostream* {
        const auto file = files.find(number);
        return file != files.end() ? &file->second : nullptr;
    };

    if (withSetter) {
        auto setters = std::make_unique<ParamSetter>(services);
        ParamSetterRecord s;
        s.ID = 1;
        s.Name = "Idle setter";
        s.Model = 1;
        s.operation.rows = {SetterRow{}};
        setters->Units().Append(s);
        w.registry.Add(std::move(setters));
    }
    auto lanes = std::make_unique<ACTSLDGE>(services);
    ACTSLDGERecord tank;
    tank.ID = 1;
    tank.Name = "Lane";
    tank.Model = 10;
    tank.NumberOfStages = 3;
    tank.Volume = 3000;
    tank.LinkIDs = {21, 22, 23, 24};
    lanes->Units().Append(tank);
    EXPECT_EQ(lanes->ResetRunData(), 0);
    ACTSLDGERecord& t = lanes->Units().At(1);
    t.Temperature[StartSlot] = 14;
    t.Report = 1;
    for (std::size_t stage : {0u, 2u}) {
        t.Stages[stage].Controller = 1;
        t.Stages[stage].MinimumKLaOfStage = 0;
    }
    t.Stages[0].MaximumKLaOfStage = 1;
    t.Stages[2].MaximumKLaOfStage = 2;
    ACTSLDGE& laneModule = *lanes;
    w.registry.Add(std::move(lanes));

    auto controllers = std::make_unique<PID>(services);
    PIDRecord pid;
    pid.ID = 1;
    pid.Name = "Oxygen";
    pid.Model = 1;
    controllers->Units().Append(pid);
    EXPECT_EQ(controllers->ResetRunData(), 0);
    PIDRecord& c = controllers->Units().At(1);
    c.Report = 1;
    c.SetInput({connection_kind::Process, LaneProcess, 3, Dissolved});
    c.SetOutput({connection_kind::Process, LaneProcess, 1, HighestKLa});
    c.Action = 2;
    c.Gain = 4;
    c.IntegralTime = 0.5f;
    c.MinimumOutput = 0;
    c.MaximumOutput = 0.5f;
    c.operation.rows[0].Setpoint = 20;  // mg/l, above saturation
    EXPECT_EQ(controllers->CheckConnections(), 0);
    PID& pidModule = *controllers;
    w.registry.Add(std::move(controllers));

    w.streams.AdoptLinks(Links({Link(21), Link(22), Link(23), Link(24)}));
    w.streams.ResetRunData();
    w.feeds = MixedLiquor();
    w.feeds.influentData[VELDA_SR_FLOW - 1] = w.feeds.influentData[VELDA_SR_FLOW - 1 + VELDA_STREAM_RECORD_LENGTH] =
        100;
    laneModule.OpenResultsFiles();
    pidModule.OpenResultsFiles();
    for (int k = 0; k < 16; ++k) {
        const MessageNumber status = w.Step();
        EXPECT_EQ(status, 0) << "interval " << k << ": " << w.dll->StatusDetail();
        if (status != 0)
            break;
        EXPECT_EQ(laneModule.WriteResultsLine(EndSlot), 0);
        EXPECT_EQ(pidModule.WriteResultsLine(EndSlot), 0);
    }
    LaneAndController seen;
    const ACTSLDGERecord& ran = laneModule.Units().At(1);
    seen.pidOutput = pidModule.Units().At(1).states[EndSlot].Output;
    seen.firstKLa = ran.StageState.At(1, EndSlot).KLa;
    seen.lastKLa = ran.StageState.At(3, EndSlot).KLa;
    seen.lastDemand = ran.StageState.At(3, EndSlot).OxygenDemand;
    seen.laneLines = files[ran.ResultsFileNumber].str();
    seen.pidLines = files[pidModule.Units().At(1).ResultsFileNumber].str();
    return seen;
}

TEST(SetterEngineRunTest, ALaneAndAControllerAfterASetterReadTheirOwnResults)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    const LaneAndController alone = RunLaneAndController(library, false);
    const LaneAndController besideSetter = RunLaneAndController(library, true);
    for (const LaneAndController* run : {&alone, &besideSetter}) {
        SCOPED_TRACE(run == &alone ? "without a setter" : "with a setter");
        // Below its set point the controller stands at its upper limit, and the
        // stage it drives runs at that KLa; the last stage runs at its own fixed KLa.
        EXPECT_FLOAT_EQ(run->pidOutput, 0.5f);
        EXPECT_FLOAT_EQ(run->firstKLa, 0.5f);
        EXPECT_FLOAT_EQ(run->lastKLa, 2.0f);
        EXPECT_GT(run->lastDemand, 0) << "the stage's sludge takes up oxygen";
        EXPECT_NE(run->laneLines, "");
        EXPECT_NE(run->pidLines, "");
    }
    EXPECT_EQ(besideSetter.lastDemand, alone.lastDemand);
    EXPECT_EQ(besideSetter.laneLines, alone.laneLines) << "the lane's results file, byte for byte";
    EXPECT_EQ(besideSetter.pidLines, alone.pidLines) << "the controller's results file, byte for byte";
}

}  // namespace
}  // namespace velda::frontend::testing
