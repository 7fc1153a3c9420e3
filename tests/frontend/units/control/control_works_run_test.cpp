// The control units of a small works run together through the front end's
// engine passes and the built engine library, as the run loop drives them:
// an activated-sludge lane feeding a final settler, a stream monitor on the
// settler's effluent, an instrument sensor (second order) on the lane's last
// stage's dissolved oxygen, and a fuzzy-logic controller on that oxygen that
// moves the stage's aeration at every sample. Input steps of 0.25 h,
// results every hour: the monitor samples at every whole day of run time,
// passes its inlet on and lags it, and its comparison with a measured-data file
// written from the run's own results shows its fit statistics.

#include "frontend/run/engine_pass_fixture.h"
#include "frontend/shell/temp_folder.h"

#include "shell/program_state.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/control/fuzzy_logic_unit.h"
#include "units/control/monitor_comparison.h"
#include "units/control/probe.h"
#include "units/control/stream_monitor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

constexpr std::int16_t LaneProcess = 7;  // the lane's flowsheet process ID
constexpr std::int16_t Dissolved = 7;    // the lane's outputs: dissolved oxygen
constexpr std::int16_t HighestKLa = 3;   // the lane's manipulated variables: a stage's highest KLa
constexpr double FeedFlow = 100;         // m3/h
constexpr int IntervalsPerResult = 4;    // results every hour
constexpr int Days = 3;

// Links: the feed 1 into the lane, its mixed liquor 11 to the settler, the
// settler's effluent 12 through the monitor to 14, its returned sludge 13 to
// the lane, the lane's wastage 15.
constexpr LinkId FeedLink = 1, MixedLiquor = 11, Effluent = 12, ReturnedSludge = 13, Monitored = 14, Wastage = 15;

FeedArrays SettledSewage()
{
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        record[VELDA_SR_FLOW - 1] = FeedFlow;
        record[VELDA_SR_TEMPERATURE - 1] = 14;
        record[VELDA_SR_PH - 1] = 7;
        record[VELDA_SR_SOL_BOD - 1] = 120;
        record[VELDA_SR_PART_BOD - 1] = 150;
        record[VELDA_SR_VOL_S - 1] = 200;
        record[VELDA_SR_NON_VOL_S - 1] = 60;
        record[VELDA_SR_SOL_NH3 - 1] = 30;
    }
    return feeds;
}

std::int32_t StreamOf(PassWorld& w, LinkId link)
{
    std::int32_t stream = 0;
    EXPECT_EQ(w.streams.FindStreamOfLink(link, stream), 0);
    return stream;
}

TEST(ControlWorksRunTest, AMonitorSensorAndFuzzyControllerRunTogetherThroughTheEngine)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    TempFolder folder;

    PassWorld w(&library);
    w.run.RecycleCalculation = 1;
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
    double hours = 0;
    std::ofstream results;
    UnitServices services = StandInServices();
    services.flowsheet = [&works]() -> const Flowsheet& { return works; };
    services.state = &state;
    services.elapsedHours = [&hours] { return hours; };
    services.resultsFilePath = [&folder](const std::string& name) { return folder.path() / name; };
    services.resultsFile = [&results](std::int16_t) -> std::ostream* { return &results; };

    // The lane: its last stage runs at its highest KLa, which the fuzzy controller moves.
    auto tanks = std::make_unique<ACTSLDGE>(services);
    ACTSLDGERecord tank;
    tank.ID = 1;
    tank.Name = "Lane";
    tank.Model = 10;
    tank.NumberOfStages = 3;
    tank.Volume = 3000;
    tank.LinkIDs = {FeedLink, ReturnedSludge, MixedLiquor, Wastage};
    tanks->Units().Append(tank);
    ASSERT_EQ(tanks->ResetRunData(), 0);
    tanks->Units().At(1).Temperature[StartSlot] = 14;
    StageData& last = tanks->Units().At(1).Stages[2];
    last.Controller = 1;
    last.MaximumKLaOfStage = 1;
    last.MinimumKLaOfStage = 0;
    ACTSLDGE& lanes = *tanks;

    SECONDRYRecord settlerUnit = Settler();
    settlerUnit.LinkIDs = {MixedLiquor, Effluent, ReturnedSludge, 0};
    auto settlers = std::make_unique<SECONDRY>(StandInServices());
    settlers->Units().Append(std::move(settlerUnit));

    auto monitorModule = std::make_unique<StreamMonitor>(services);
    StreamMonitorRecord m;
    m.ID = 1;
    m.Name = "Final effluent";
    m.Model = 1;
    m.LinkIDs = {Effluent, Monitored};
    monitorModule->Units().Append(m);
    ASSERT_EQ(monitorModule->ResetRunData(), 0);
    ASSERT_EQ(monitorModule->CheckConnections(), 0);
    StreamMonitor& monitors = *monitorModule;
    StreamMonitorRecord& monitor = monitors.Units().At(1);
    ASSERT_DOUBLE_EQ(monitor.AveragingTime, 24);
    monitor.ResultsFileNumber = 1;
    for (int n : {1, 2, 3})
        monitor.Display[static_cast<std::size_t>(n)] = FlagTrue;  // flow, COD, ammonia

    auto sensorModule = std::make_unique<PROBE>(services);
    PROBERecord sensor;
    sensor.ID = 1;
    sensor.Model = 2;
    sensorModule->Units().Append(sensor);
    ASSERT_EQ(sensorModule->ResetRunData(), 0);
    PROBE& sensors = *sensorModule;
    sensors.Units().At(1).SetInput({connection_kind::Process, LaneProcess, 3, Dissolved});
    ProbeOperationRow& reading = sensors.Units().At(1).operation.rows[0];
    reading.Gain = 1;
    reading.TimeConstant = 0.25f;
    reading.DampingFactor = 1;

    // Rectangular sets of the oxygen: below 0.5, to 1.5, to 2.5, to 3.5, above.
    // No rule for 1.5 to 2.5 mg/l: there the aeration stays as it is; above
    // 3.5 mg/l a large decrease of 2.
    auto fuzzyModule = std::make_unique<FuzzyLogic>(services);
    FuzzyLogicRecord c;
    c.ID = 1;
    c.Name = "Oxygen rule";
    c.Model = 1;
    c.Inputs[0] = {"Lane", "Dissolved oxygen", fuzzy_kind::Process, LaneProcess, 3, Dissolved, 20, 0, {}, {}};
    c.Inputs[0].LowerDomainBound = {0, 0.5f, 1.5f, 2.5f, 3.5f};
    c.Inputs[0].UpperDomainBound = {0.5f, 1.5f, 2.5f, 3.5f, 20};
    c.Outputs[0] = {"Lane", "Highest KLa",          fuzzy_kind::Process, LaneProcess, 3, HighestKLa, 40,
                    0,      {-2, -0.5f, 0, 0.5f, 2}};
    const std::int16_t fired[][2] = {{1, 5}, {2, 4}, {4, 2}, {5, 1}};  // input set, output set
    for (int r = 0; r < 4; ++r) {
        c.Rules[static_cast<std::size_t>(r)].InputValue[0] = fired[r][0];
        c.Rules[static_cast<std::size_t>(r)].OutputIndex = 1;
        c.Rules[static_cast<std::size_t>(r)].OutValue = fired[r][1];
    }
    c.NumberOfRules = 4;
    c.NumberOfOutputs = 1;
    c.SamplingInterval = 1;
    c.DomainMethod = 2;
    c.OutputRule = 2;
    fuzzyModule->Units().Append(c);
    ASSERT_EQ(fuzzyModule->CheckConnections(), 0);
    FuzzyLogic& fuzzy = *fuzzyModule;

    w.registry.Add(std::move(tanks));
    w.registry.Add(std::move(settlers));
    w.registry.Add(std::move(monitorModule));
    w.registry.Add(std::move(sensorModule));
    w.registry.Add(std::move(fuzzyModule));
    w.streams.AdoptLinks(Links(
        {Link(FeedLink), Link(MixedLiquor), Link(Effluent), Link(ReturnedSludge), Link(Monitored), Link(Wastage)}));
    w.streams.ResetRunData();
    w.feeds = SettledSewage();

    const std::filesystem::path resultsFile = folder.path() / StreamMonitor::ResultFileName(1, 1, 1);
    results.open(resultsFile);
    ASSERT_TRUE(results.is_open());
    std::vector<double> samples;
    const auto unpacked = [&] {
        if (monitors.Units().At(1).Due == FlagTrue)
            samples.push_back(hours);
    };
    // The run's set-up, as the run loop makes it: the arrays, the start states
    // read back, and the results step at hour 0.
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0) << w.dll->StatusDetail();
    ASSERT_EQ(w.dll->UnpackEngineState(), 0);
    unpacked();
    ASSERT_EQ(monitors.WriteResultsLine(StartSlot), 0);

    const std::int32_t in = StreamOf(w, Effluent), out = StreamOf(w, Monitored);
    double worstWater = 0;
    std::vector<float> kla;          // the last stage's KLa over each interval
    std::vector<std::int16_t> sets;  // the controller's set after each interval
    for (int k = 0; k < Days * 24 * IntervalsPerResult; ++k) {
        ASSERT_EQ(w.dll->PackOperationData(), 0) << "interval " << k << ": " << w.dll->StatusDetail();
        ASSERT_EQ(w.dll->PackFeeds(), 0);
        ASSERT_EQ(w.dll->CallEngineInterval(), 0) << "interval " << k << ": " << w.dll->StatusDetail();
        w.run.AdvanceInterval();
        hours = w.run.ElapsedHours;
        unpacked();
        const StreamTable& s = w.dll->Streams();
        worstWater = std::max(worstWater, std::fabs(s.Value(out, VELDA_SR_FLOW) - s.Value(in, VELDA_SR_FLOW)) /
                                              s.Value(in, VELDA_SR_FLOW));
        if ((k + 1) % IntervalsPerResult == 0) {
            ASSERT_EQ(monitors.WriteResultsLine(EndSlot), 0);
        }
        kla.push_back(lanes.Units().At(1).StageState.At(3, EndSlot).KLa);
        sets.push_back(fuzzy.Units().At(1).Results[0]);
    }
    results.close();

    // Samples at the set-up and at every whole day, whatever the steps.
    EXPECT_EQ(samples, (std::vector<double>{0, 24, 48, 72}));
    EXPECT_LT(worstWater, 1e-9) << "the monitor's outlet carries its inlet's flow";
    const std::vector<MonitorResultsLine> lines = ReadMonitorResults(resultsFile, false);
    ASSERT_EQ(lines.size(), 4u) << "a line at each output time at which a sample fell due";
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NEAR(lines[i].hours, 24.0 * static_cast<double>(i), 1e-9);

    // The engine restarts the lag at every whole day: a sample holds one time
    // constant of a steady stream, its flow 1 - 1/e of the effluent's.
    const double effluent = w.dll->Streams().Value(in, VELDA_SR_FLOW);
    ASSERT_GT(effluent, 0.5 * FeedFlow);
    const double reached = 1.0 - std::exp(-1.0);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_NEAR(lines[i].block.Flow, reached * effluent, 1e-4 * effluent) << "day " << i;

    // The lane's states: the temperature, then fourteen per stage with the oxygen seventh.
    const EngineArrays& arrays = w.dll->Arrays();
    std::int32_t process = 0;
    for (const ProcessMapEntry& e : arrays.processMap)
        if (e.typeCode == AerationTankType && e.unitId == 1)
            process = e.process;
    ASSERT_GT(process, 0);
    const std::int32_t y = arrays.processTable[static_cast<std::size_t>(process - 1)].field(process_field::States);
    const double oxygen = arrays.states.values[static_cast<std::size_t>(y - 1 + 1 + 14 * 2 + 7 - 1)];
    // The sensor follows the last stage's oxygen.
    EXPECT_NEAR(sensors.Units().At(1).states[EndSlot].Output, oxygen, 0.05 * oxygen);
    // The young sludge leaves the stage over-aerated (above 3.5 mg/l): at every
    // hourly sample the controller fires a large decrease, and the interval after
    // it runs at the stage's KLa less 2, held at the lower limit 0; the lane's own
    // schedule packs its KLa of 1 again at the next input step.
    ASSERT_GT(oxygen, 3.5);
    ASSERT_EQ(kla.size(), static_cast<std::size_t>(Days * 24 * IntervalsPerResult));
    for (std::size_t k = kla.size() - 24 * IntervalsPerResult; k < kla.size(); ++k) {
        const bool afterSample = k % IntervalsPerResult == 0;
        EXPECT_NEAR(kla[k], afterSample ? 0.0 : 1.0, 1e-6) << "interval from " << 0.25 * static_cast<double>(k) << " h";
        EXPECT_EQ(sets[k], 1) << "LD";
    }

    // A measured-data file written from the run's own results: the flow and
    // COD as predicted, the ammonia 1 mg/l above.
    const std::filesystem::path measuredFile = folder.path() / "effluent.mva";
    {
        std::ofstream measured(measuredFile);
        measured << "28/12/2026\nFlow, COD, NH4-N\nM3/H, MG/L, MG/L\n0, 0, 0\n";
        char row[200];
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::snprintf(row, sizeof row, "%.9g, %.9g, %.9g, %.9g\n", lines[i].hours,
                          double(DeterminandValue(lines[i].block, 1, false)),
                          double(DeterminandValue(lines[i].block, 2, false)),
                          double(DeterminandValue(lines[i].block, 3, false)) + 1.0);
            measured << row;
        }
    }
    const MeasuredDataReading read = ReadMeasuredDataFile(measuredFile);
    ASSERT_FALSE(read.failure) << *read.failure;
    ASSERT_EQ(read.data.rows.size(), 3u);
    const MonitorComparison comparison = monitors.Comparison(1, read.data, false);
    EXPECT_EQ(comparison.caption, "Final effluent");
    ASSERT_EQ(comparison.charts.size(), 5u) << "the flow, COD and its load, ammonia and its load";
    EXPECT_EQ(comparison.charts[1].tab, "COD");
    EXPECT_EQ(comparison.charts[1].footnote, "r² = 1   r² (adj) = 1   RMS error = 0   RMS error (adj) = 0  t = 0  "
                                             "Measured & modelled are similar");
    const std::string& ammonia = comparison.charts[3].footnote;
    EXPECT_NE(ammonia.find("RMS error = 1   "), std::string::npos) << ammonia;
    EXPECT_NE(ammonia.find("  t = "), std::string::npos) << ammonia;
    EXPECT_NE(ammonia.find("r² = "), std::string::npos) << ammonia;
}

}  // namespace
}  // namespace velda::frontend::testing
