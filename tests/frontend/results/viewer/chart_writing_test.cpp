#include "units/framework/chart_writing.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

using namespace message_numbers;

// A chart of two series of five points, series 2 drawn as points.
Chart2D TwoSeriesChart()
{
    Chart2D chart;
    EXPECT_EQ(BGRAPH::SetSeries(chart, 1.0, {0, 1, 2, 3, 4, 5}, {0, 10, 20, 30, 40, 50}, "a", true), 0);
    EXPECT_EQ(BGRAPH::SetSeries(chart, 2.0, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, "b", false), 0);
    return chart;
}

TEST(ChartWriting, SetSeriesRefusesUnequalLengthsAndAppendsPastTheCount)
{
    Chart2D chart = TwoSeriesChart();
    ASSERT_EQ(chart.seriesCount, 2);
    EXPECT_EQ(chart.styles[1], series_style::Points);
    const Chart2D before = chart;
    EXPECT_EQ(BGRAPH::SetSeries(chart, 1.0, {0, 1, 2}, {0, 1}, "x", true), GraphLengthsDiffer);
    EXPECT_EQ(chart.seriesCount, before.seriesCount);
    EXPECT_EQ(chart.y, before.y);
    EXPECT_EQ(chart.labels, before.labels);

    // Series 5 of a chart of 2 is series 3, styled by the flag.
    EXPECT_EQ(BGRAPH::SetSeries(chart, 5.0, {0, 1, 2}, {0, 7, 8}, "c", false), 0);
    EXPECT_EQ(chart.seriesCount, 3);
    EXPECT_EQ(chart.styles[2], series_style::Points);
    EXPECT_EQ(chart.labels[2], "c");
    EXPECT_DOUBLE_EQ(chart.Y(3, 2), 8);
    // A shorter series leaves the shared point count as it was; X stays series 1's.
    EXPECT_EQ(chart.pointCount, 5);
    EXPECT_DOUBLE_EQ(chart.X(5), 5);
    // An existing series keeps its style whatever the flag.
    EXPECT_EQ(BGRAPH::SetSeries(chart, 2.0, {0, 1}, {0, 9}, "b2", true), 0);
    EXPECT_EQ(chart.styles[1], series_style::Points);
    EXPECT_DOUBLE_EQ(chart.Y(2, 1), 9);
    // Without a number a series is appended in the default style.
    EXPECT_EQ(BGRAPH::SetSeries(chart, std::nullopt, {0, 1}, {0, 4}, "d", false), 0);
    EXPECT_EQ(chart.seriesCount, 4);
    EXPECT_EQ(chart.styles[3], series_style::Line);
}

TEST(ChartWriting, SetPointIgnoresMissingSeriesAndGrowsThePointCount)
{
    Chart2D chart = TwoSeriesChart();
    const Chart2D before = chart;
    EXPECT_EQ(BGRAPH::SetPoint(chart, 1, 3, 1, 99), 0);
    EXPECT_EQ(chart.seriesCount, 2);
    EXPECT_EQ(chart.y, before.y);
    EXPECT_EQ(BGRAPH::SetPoint(chart, 10, 2, 10, 3.5f), 0);
    EXPECT_EQ(chart.pointCount, 10);
    EXPECT_DOUBLE_EQ(chart.Y(2, 10), 3.5);
    EXPECT_DOUBLE_EQ(chart.X(10), 0);  // X belongs to series 1
    EXPECT_EQ(BGRAPH::SetPoint(chart, 10, 1, 10, 1), 0);
    EXPECT_DOUBLE_EQ(chart.X(10), 10);
    // A hidden chart stays batched; a visible one draws.
    EXPECT_TRUE(chart.batched);
    chart.visible = true;
    EXPECT_EQ(BGRAPH::SetPoint(chart, 3, 1, 3, 1), 0);
    EXPECT_FALSE(chart.batched);
    // Beyond 6000 values (series times points) the chart refuses, and keeps what it had.
    EXPECT_EQ(BGRAPH::SetPoint(chart, 3001, 1, 1, 1), GraphNoMorePoints);
    EXPECT_EQ(chart.pointCount, 10);
    EXPECT_EQ(BGRAPH::SetPoint(chart, 3000, 1, 1, 1), 0);
}

TEST(ChartWriting, ThreeDValuesStayWithinTheStages)
{
    ResultsDocument window;
    BGRAPH::Add3DTabs(window, 2, {"", "MLSS", "DO"});
    ASSERT_EQ(window.charts3d.size(), 2u);
    EXPECT_EQ(window.tabs[1], "DO");
    Chart3D& chart = window.charts3d[0];
    EXPECT_EQ(chart.rows, 2);
    EXPECT_EQ(chart.stageLabels, (std::vector<std::string>{"Stage 1", "Stage 2"}));
    EXPECT_EQ(chart.xTitle, "Stage");
    EXPECT_EQ(chart.yTitle, "Elapsed time");
    const auto before = chart.values;
    EXPECT_EQ(BGRAPH::Set3DValue(chart, 4, 3, 0, 9), 0);
    EXPECT_EQ(chart.values, before);
    EXPECT_EQ(BGRAPH::Set3DValue(chart, 4, 2, 0, 9), 0);
    EXPECT_EQ(chart.columns, 4);
    EXPECT_DOUBLE_EQ(chart.value(2, 4), 9);
}

// The 3D chart's time axis stands in hours: every column at the time it was reported.
TEST(ChartWriting, A3DChartKeepsTheHoursOfItsColumns)
{
    Chart3D chart;
    BGRAPH::Init3DChart(chart, 2, "MLSS");
    for (int column = 1; column <= 4; ++column)
        for (std::int16_t stage = 1; stage <= 2; ++stage)
            ASSERT_EQ(BGRAPH::Set3DValue(chart, column, stage, 0.25f * column + 48, 100.0f * stage), 0);
    EXPECT_EQ(chart.columns, 4);
    for (int column = 1; column <= 4; ++column)
        EXPECT_DOUBLE_EQ(chart.hours(column), 0.25 * column + 48);
    // A chart begun again forgets the hours of the last.
    BGRAPH::Init3DChart(chart, 2, "MLSS");
    EXPECT_TRUE(chart.times.empty());
    EXPECT_DOUBLE_EQ(chart.hours(3), 3);
}

// A stream monitor's window: a tab per determinand of measured (points)
// against predicted, then the 45 degree line as a second, line series.
TEST(ChartWriting, CompareTabsGiveAPointChartPerNameAndKeepTheChartView)
{
    ResultsDocument window;
    window.view = 4;
    BGRAPH::AddCompareTabs(window, {"", "COD", "SS"}, {"", "Measured COD (mg/l)", "Measured SS (mg/l)"},
                           {"", "Predicted COD (mg/l)", "Predicted SS (mg/l)"});
    ASSERT_EQ(window.compareCharts.size(), 2u);
    EXPECT_EQ(window.tabs, (std::vector<std::string>{"COD", "SS"}));
    EXPECT_TRUE(window.showCompare);
    EXPECT_TRUE(window.viewMenuDisabled);
    EXPECT_EQ(window.view, 1);
    Chart2D& ss = window.compareCharts[1];
    EXPECT_EQ(ss.seriesCount, 1);
    EXPECT_EQ(ss.labels, (std::vector<std::string>{"SS"}));
    EXPECT_EQ(ss.styles, (std::vector<int>{series_style::Points}));
    EXPECT_EQ(ss.xTitle, "Measured SS (mg/l)");
    EXPECT_EQ(ss.yTitle, "Predicted SS (mg/l)");
    ASSERT_EQ(BGRAPH::SetSeries(ss, 1.0, {0, 10, 20}, {0, 12, 18}, "SS", false), 0);
    ASSERT_EQ(BGRAPH::SetSeries(ss, 2.0, {0, 0, 20}, {0, 0, 20}, "45\u00b0", true), 0);
    EXPECT_EQ(ss.seriesCount, 2);
    EXPECT_EQ(ss.styles, (std::vector<int>{series_style::Points, series_style::Line}));
    EXPECT_DOUBLE_EQ(ss.Y(1, 2), 18);
    // Made afresh when called again.
    BGRAPH::AddCompareTabs(window, {"", "NH3"}, {}, {});
    ASSERT_EQ(window.compareCharts.size(), 1u);
    EXPECT_EQ(window.compareCharts[0].seriesCount, 1);
    EXPECT_EQ(window.compareCharts[0].xTitle, "");
}

TEST(ChartWriting, ColumnHeadingsPlaceTheNamesAfterTheTimeColumns)
{
    ResultsGrid plain;
    BGRAPH::WriteColumnHeadings(plain, {"", "Flow", "COD"}, false, false, false, "dd/mm/yyyy hh:nn");
    EXPECT_EQ(plain.cell(0, 0), "Flow");
    EXPECT_EQ(plain.frozenColumns, 0);
    ResultsGrid timed;
    BGRAPH::WriteColumnHeadings(timed, {"", "Flow", "COD"}, false, true, true, "dd/mm/yyyy hh:nn");
    EXPECT_EQ(timed.cell(0, 0), "Date and time (dd/mm/yyyy hh:nn)");
    EXPECT_EQ(timed.cell(0, 1), "Elapsed time (h)");
    EXPECT_EQ(timed.cell(0, 2), "Flow");
    EXPECT_EQ(timed.cell(0, 3), "COD");
    EXPECT_EQ(timed.frozenColumns, 2);
    EXPECT_EQ(timed.columnWidths[0], 2000);
    EXPECT_EQ(timed.rowHeights[0], 500);
    ResultsGrid stats;
    BGRAPH::WriteColumnHeadings(stats, {"", "Flow"}, true, true, true, "x");
    EXPECT_EQ(stats.cell(0, 1), "Flow");
    EXPECT_EQ(stats.columnWidths[0], 2515);

    // A column of values: heading, width 1000, the values formatted; a cell past the grid's limit is refused.
    ResultsGrid grid;
    EXPECT_EQ(BGRAPH::WriteSingleColumn(grid, 2, {0, 1.5f, 2.25f}, "Hours", "0.00"), 0);
    EXPECT_EQ(grid.cell(2, 2), "2.25");
    EXPECT_EQ(grid.columnWidths[2], 1000);
    EXPECT_EQ(BGRAPH::WriteSingleColumn(grid, 400, {0, 1}, "x", "0"), GridNoMoreColumns);
}

}  // namespace
}  // namespace velda::frontend
