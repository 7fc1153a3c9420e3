// Sensitivity series over the stand-in run: how many runs a series makes, the
// points of a time series and of a phase plot, the statistics and the files.

#include "calibration/sensitivity_study.h"
#include "calibration/study_messages.h"
#include "units/framework/results_lines.h"
#include "frontend/shell/temp_folder.h"
#include "study_fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace velda::frontend::calibration {
namespace {

using testing::DecayModule;
using testing::FakeRun;
using testing::ScriptedUi;

TEST(SensitivitySeries, ValuesInSinglePrecision)
{
    EXPECT_EQ(SeriesValues(0, 1, 0.5f), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(SeriesValues(2, 2, 1).size(), 1u);
    EXPECT_TRUE(SeriesValues(3, 1, 1).empty());
    EXPECT_EQ(SeriesValues(3, 1, -1), (std::vector<float>{3, 2, 1}));
    // Ten steps of 0.1 reach 1: eleven values, each counted from the start, so that the
    // runs are named by the values entered (0.8, not 0.8000001), the stop included.
    const std::vector<float> tenths = SeriesValues(0, 1, 0.1f);
    ASSERT_EQ(tenths.size(), 11u);
    EXPECT_EQ(tenths.back(), 1.0f);
    EXPECT_EQ(SingleText(tenths[8]), "0.8");
    const std::vector<float> fromTenth = SeriesValues(0.1f, 1, 0.1f);
    ASSERT_EQ(fromTenth.size(), 10u);
    for (std::size_t k = 0; k < fromTenth.size(); ++k)
        EXPECT_EQ(SingleText(fromTenth[k]), k + 1 == 10 ? "1" : "0." + std::to_string(k + 1)) << k;
    // A span that is not a whole number of steps stops below the stop, as does a step that
    // overshoots it by more than a thousandth of a step.
    EXPECT_EQ(SeriesValues(0, 1, 0.4f), (std::vector<float>{0, 0.4f, 0.8f}));
    EXPECT_EQ(SeriesValues(1, 0, -0.25f), (std::vector<float>{1, 0.75f, 0.5f, 0.25f, 0}));
    // A step of 0 runs the start value once.
    EXPECT_EQ(SeriesValues(4, 9, 0), (std::vector<float>{4}));
    EXPECT_EQ(SensitivityFileBase("Tank: Out/put <2>*?\\"), "Tank- Output 2");
}

TEST(SensitivitySeries, ASecondParameterChosenAloneRunsAsTheOnlyOne)
{
    SensitivitySelection none, a, b;
    a.kind = kProcessElement, a.label = "A";
    b.kind = kStreamElement, b.label = "B";
    EXPECT_TRUE(ChosenParameters(none, none).empty());
    ASSERT_EQ(ChosenParameters(none, b).size(), 1u);
    EXPECT_EQ(ChosenParameters(none, b)[0].label, "B");
    ASSERT_EQ(ChosenParameters(a, b).size(), 2u);
    EXPECT_EQ(ChosenParameters(a, b)[1].label, "B");
}

TEST(SensitivityTable, StatisticsRunFromTheirPreviousValues)
{
    SensitivityTable t;
    t.Tabulate(3, 1, 1, "A", 1);
    EXPECT_EQ(t.Statistics()[0].deviation, 0);
    t.Tabulate(7, 2, 1, "A", 2);
    const ColumnStatistics& s = t.Statistics()[0];
    EXPECT_DOUBLE_EQ(s.mean, 5);
    EXPECT_DOUBLE_EQ(s.minimum, 3);
    EXPECT_DOUBLE_EQ(s.maximum, 7);
    EXPECT_NEAR(s.deviation, 4 / std::sqrt(2.0), 1e-12);
    t.Tabulate(5, 3, 1, "A", 3);
    EXPECT_NEAR(t.Statistics()[0].deviation, 2, 1e-12);
}

struct Sensitivity {
    double clock = 0;
    DecayModule module{clock};
    FakeRun run{module, clock};
    ScriptedUi ui;
    velda::frontend::testing::TempFolder folder;

    StudyDispatch Dispatch()
    {
        DispatchParts parts;
        parts.moduleNamed = [this](std::string_view name) -> UnitModule* {
            return name == "ACTSLDGE" ? &module : nullptr;
        };
        parts.elapsedHours = [this] { return run.clock; };
        return StudyDispatch(std::move(parts));
    }

    SensitivityInput Input(float start, float step, float stop)
    {
        SensitivityInput input;
        SensitivitySelection rate;
        rate.kind = kProcessElement, rate.typeCode = 500, rate.unitId = 1, rate.number = 9;
        rate.start = start, rate.step = step, rate.stop = stop;
        rate.label = "Tank", rate.parameterText = "Rate";
        SensitivitySelection out;
        out.kind = kProcessElement, out.typeCode = 500, out.unitId = 1, out.number = 4, out.model = 10;
        out.label = "Unit: Out";
        input.parameters = {rate};
        input.outputs = {out};
        input.userFolder = folder.path();
        return input;
    }

    SensitivityResult Run(const SensitivityInput& input)
    {
        const StudyDispatch dispatch = Dispatch();
        return RunSensitivityAnalysis(input, dispatch, run, ui);
    }
};

TEST(SensitivityStudy, OneRunPerValueEachSavedUnderItsName)
{
    Sensitivity s;
    s.run.step = 0.25;  // four intervals to every results step of 1 h
    const SensitivityResult result = s.Run(s.Input(0, 0.5f, 1));
    EXPECT_EQ(result.runs, 3);
    EXPECT_EQ(s.run.repeats, (std::vector<std::string>{"1>2 Sens: P = 0", "1>3 Sens: P = 0.5", "1>4 Sens: P = 1"}));
    EXPECT_EQ(s.run.saves, 3);
    ASSERT_EQ(result.tables.size(), 1u);
    const SensitivityTable& t = result.tables[0];
    EXPECT_EQ(t.footer, "Unit: Out\r\nvarying P = Tank: Rate");
    ASSERT_EQ(t.series.size(), 3u);
    EXPECT_EQ(t.series[1].label, "P = 0.5");
    // The start's step and 1, 2, 3 and 4 h, each with the value at its own time.
    ASSERT_EQ(t.series[1].points.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(t.series[1].points[k].first, static_cast<double>(k));
        EXPECT_NEAR(t.series[1].points[k].second, 10 * std::exp(-0.5 * static_cast<double>(k)), 1e-5);
        EXPECT_DOUBLE_EQ(t.Hours(static_cast<int>(k) + 1), static_cast<double>(k));
    }
    EXPECT_EQ(t.Titles()[2], "Sens: P = 1");
    EXPECT_EQ(s.ui.asked.back(), study_message::SensitivityCompleted);
    EXPECT_TRUE(std::filesystem::exists(s.folder.path() / "Unit- Out.txt"));
    std::ifstream csv(s.folder.path() / "Unit- Out.csv");
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header, "Series,x,y\r");
    // The run the study was started from is open again, with its own values.
    EXPECT_EQ(s.run.CurrentRunId(), 1);
    EXPECT_EQ(s.module.rate, 0.3);
}

// The graph windows are given every table whole before the completion message
// stands over them, and the chart knows whether its points are against time.
TEST(SensitivityStudy, TheTablesAreCompleteBeforeTheCompletionMessage)
{
    for (const DisplayMode mode : {DisplayMode::TimeSeries, DisplayMode::PhasePlot}) {
        Sensitivity s;
        SensitivityInput input = s.Input(0, 0.5f, 1);
        input.mode = mode;
        std::vector<std::size_t> shown;  // the points of every series, and the messages asked until then
        input.tablesComplete = [&](const std::vector<SensitivityTable>& tables) {
            ASSERT_EQ(tables.size(), 1u);
            for (const ChartSeries& series : tables[0].series)
                shown.push_back(series.points.size());
            shown.push_back(s.ui.asked.size());
            EXPECT_EQ(tables[0].timeSeries, mode == DisplayMode::TimeSeries);
        };
        s.Run(input);
        EXPECT_EQ(shown, mode == DisplayMode::TimeSeries ? (std::vector<std::size_t>{5, 5, 5, 0})
                                                         : (std::vector<std::size_t>{3, 0}));
        EXPECT_EQ(s.ui.asked, (std::vector<MessageNumber>{study_message::SensitivityCompleted}));
    }
}

TEST(SensitivityStudy, FilesThatCannotBeWrittenAreSaidInsteadOfCompleted)
{
    // The grid, the chart's numbers and its image, each in turn the one that fails.
    for (int failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(failing);
        Sensitivity s;
        SensitivityInput input = s.Input(0, 1, 1);
        if (failing < 2)
            std::filesystem::create_directory(s.folder.path() / (failing == 0 ? "Unit- Out.txt" : "Unit- Out.csv"));
        if (failing == 2)
            input.writeChartImage = [](const SensitivityTable&, const std::filesystem::path&) { return false; };
        const SensitivityResult result = s.Run(input);
        ASSERT_FALSE(s.ui.asked.empty());
        EXPECT_EQ(s.ui.asked.back(), 57);
        EXPECT_NE(s.ui.asked.back(), study_message::SensitivityCompleted);
        EXPECT_FALSE(result.unwritten.empty());
        EXPECT_TRUE(result.files.empty());
        for (const auto& entry : std::filesystem::directory_iterator(s.folder.path()))
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
}

TEST(SensitivityStudy, EmptySeriesStillCompletesAndWritesItsFiles)
{
    Sensitivity s;
    const SensitivityResult result = s.Run(s.Input(2, 1, 1));
    EXPECT_EQ(result.runs, 0);
    EXPECT_EQ(s.ui.asked, (std::vector<MessageNumber>{study_message::SensitivityCompleted}));
    std::ifstream grid(s.folder.path() / "Unit- Out.txt");
    std::string line, rest;
    std::getline(grid, line);
    EXPECT_EQ(line, "Date\tElapsed time\r");
    EXPECT_FALSE(std::getline(grid, rest));
    Sensitivity once;
    EXPECT_EQ(once.Run(once.Input(1, 0.5f, 1)).runs, 1);
}

TEST(SensitivityStudy, PhasePlotAndTwoParameters)
{
    Sensitivity s;
    SensitivityInput input = s.Input(0.5f, 0.5f, 1);
    input.mode = DisplayMode::PhasePlot;
    SensitivityResult result = s.Run(input);
    ASSERT_EQ(result.tables[0].series.size(), 1u);
    const auto& points = result.tables[0].series[0].points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[1].first, 1);
    EXPECT_NEAR(points[1].second, 10 * std::exp(-4.0), 1e-5);
    const double y1 = points[0].second, y2 = points[1].second;
    EXPECT_NEAR(result.tables[0].Statistics()[0].deviation, std::abs(y1 - y2) / std::sqrt(2.0), 1e-5);
    // Its table's rows are runs, each named by the parameter value it used.
    EXPECT_EQ(result.tables[0].parameterTitle, "Tank");
    EXPECT_EQ(result.tables[0].ParameterValue(1), 0.5);
    EXPECT_EQ(result.tables[0].ParameterValue(2), 1.0);
    const std::string grid = result.tables[0].GridText(0.0, "dd/mm/yyyy");
    const std::string header = grid.substr(0, grid.find("\r\n"));
    EXPECT_EQ(header, "Date\tElapsed time\tTank\tEnd of run");
    EXPECT_NE(grid.find("\t0.5\t"), std::string::npos) << grid;

    // Two parameters: the second (a mirror unit's rate) in the outer series.
    Sensitivity two;
    input = two.Input(0.5f, 0.5f, 1);
    SensitivitySelection second = input.parameters[0];
    second.unitId = 2, second.start = 3, second.step = 1, second.stop = 4, second.label = "Mirror";
    input.parameters.push_back(second);
    result = two.Run(input);
    EXPECT_EQ(result.runs, 4);
    EXPECT_EQ(two.run.repeats.back(), "1>5 Sens: P1 = 1 P2 = 4");
    EXPECT_EQ(result.tables[0].footer, "Unit: Out\r\nvarying P1 = Tank: Rate\r\n    and P2 = Mirror: Rate");
    EXPECT_EQ(two.module.texts.back(), "2:4");  // the last run's mirror rate
    EXPECT_EQ(two.module.other, 0);             // and the person's run as it was
}

TEST(SensitivityStudy, AStopOfTheChecksEndsSilently)
{
    Sensitivity s;
    s.run.check = -1;
    const SensitivityResult result = s.Run(s.Input(0, 1, 1));
    EXPECT_FALSE(result.started);
    EXPECT_TRUE(s.ui.asked.empty());
    EXPECT_EQ(s.run.CurrentRunId(), 1);  // open again after the save question closed it
    s.run.check = 10012;
    s.Run(s.Input(0, 1, 1));
    EXPECT_EQ(s.ui.asked, (std::vector<MessageNumber>{10012}));
    EXPECT_EQ(s.run.CurrentRunId(), 1);
}

}  // namespace
}  // namespace velda::frontend::calibration
