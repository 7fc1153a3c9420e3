#include "results/viewer/results_window_layout.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

// Twips: a pixel of 15, the extra 200 of a statistics grid of six rows or more.
constexpr int Px = 15;

TEST(ResultsWindowLayout, StatisticsHeightTakesTheExtraFromTheSixthRow)
{
    // Heading 500 and five rows of 240: 15 + 515 + 5 x 255.
    const std::vector<int> five{500, 240, 240, 240, 240, 240};
    EXPECT_EQ(StatisticsHeight(five, Px, 200), 15 + 515 + 5 * 255);
    std::vector<int> six = five;
    six.push_back(240);
    EXPECT_EQ(StatisticsHeight(six, Px, 200), 15 + 515 + 6 * 255 + 200);
}

TEST(ResultsWindowLayout, ViewsShowTheirControlsWithTheirIcons)
{
    struct Case {
        int view;
        bool chart, results, statistics;
        GraphIcon icon;
    };
    for (const Case c : {Case{1, true, false, false, GraphIcon::Chart}, Case{2, false, true, false, GraphIcon::Grid},
                         Case{3, false, false, true, GraphIcon::Grid}, Case{4, true, false, true, GraphIcon::Chart},
                         Case{5, false, true, true, GraphIcon::Grid}}) {
        GraphLayoutInput in;
        in.view = c.view;
        in.innerHeight = 6000;
        in.outerHeight = 6500;
        in.statisticsHeight = 2000;
        in.upperRoom = 1500;
        const GraphLayoutPlan plan = PlanGraphLayout(in);
        SCOPED_TRACE(c.view);
        EXPECT_TRUE(plan.arranged);
        EXPECT_EQ(plan.growTo, 0);
        EXPECT_EQ(plan.chart, c.chart);
        EXPECT_EQ(plan.results, c.results);
        EXPECT_EQ(plan.statistics, c.statistics);
        EXPECT_EQ(plan.icon, c.icon);
        if (c.view >= 4) {
            EXPECT_EQ(plan.statisticsHeight, 2000);
        }
        EXPECT_EQ(plan.chartHeight + plan.resultsHeight + plan.statisticsHeight, 6000);
        // A minimised window only gets its icon.
        in.minimised = true;
        const GraphLayoutPlan icon = PlanGraphLayout(in);
        EXPECT_FALSE(icon.arranged);
        EXPECT_EQ(icon.icon, c.icon);
    }
    GraphLayoutInput other;
    other.view = 6;
    EXPECT_FALSE(PlanGraphLayout(other).arranged);
}

TEST(ResultsWindowLayout, TheChartKeepsHalfTheRoomOverALongStatisticsGrid)
{
    struct Case {
        int inner, statistics, chart;
    };
    // Room 6000: short statistics leave the chart the rest, long ones half.
    for (const Case c : {Case{6000, 2000, 4000}, Case{6000, 3000, 3000}, Case{6000, 5500, 3000}, Case{6001, 5500, 3001},
                         Case{600, 5500, 300}}) {
        for (bool maximised : {false, true}) {
            GraphLayoutInput in;
            in.view = 4;
            in.maximised = maximised;
            in.innerHeight = c.inner;
            in.outerHeight = c.inner + 500;
            in.greatestOuterHeight = c.inner + 500;  // the area allows no growth
            in.statisticsHeight = c.statistics;
            in.upperRoom = 1500;
            const GraphLayoutPlan plan = PlanGraphLayout(in);
            SCOPED_TRACE(testing::Message() << c.inner << " " << c.statistics << " " << maximised);
            EXPECT_EQ(plan.growTo, 0);
            EXPECT_EQ(plan.chartHeight, c.chart);
            EXPECT_EQ(plan.statisticsHeight, c.inner - c.chart);
        }
    }
}

TEST(ResultsWindowLayout, ALowWindowGrowsAndAMaximisedOneSharesItsRoom)
{
    GraphLayoutInput in;
    in.innerHeight = 1000;
    in.outerHeight = 1500;
    in.statisticsHeight = 2000;
    in.upperRoom = 1500;
    // View 3: grows to outer - inner + S.
    in.view = 3;
    GraphLayoutPlan plan = PlanGraphLayout(in);
    EXPECT_EQ(plan.growTo, 2500);
    EXPECT_EQ(plan.statisticsHeight, 2000);
    // Views 4 and 5: room for the statistics and the upper control, the chart
    // of view 4 as much as the statistics at least.
    for (int view : {4, 5}) {
        in.view = view;
        plan = PlanGraphLayout(in);
        SCOPED_TRACE(view);
        EXPECT_EQ(plan.growTo, 500 + (view == 4 ? 4000 : 3500));
        EXPECT_EQ(plan.statisticsHeight, 2000);
        EXPECT_EQ(plan.chartHeight + plan.resultsHeight, view == 4 ? 2000 : 1500);
    }
    // Maximised (or held by the area's height): no growth, never a negative
    // height; the two grids of view 5 have half each.
    in.maximised = true;
    for (int view : {3, 4, 5}) {
        in.view = view;
        plan = PlanGraphLayout(in);
        SCOPED_TRACE(view);
        EXPECT_EQ(plan.growTo, 0);
        EXPECT_GE(plan.chartHeight, 0);
        EXPECT_GE(plan.resultsHeight, 0);
        EXPECT_GE(plan.statisticsHeight, 0);
        EXPECT_EQ(plan.chartHeight + plan.resultsHeight + plan.statisticsHeight, 1000);
    }
    EXPECT_EQ(plan.resultsHeight, 500);
    in.maximised = false;
    in.greatestOuterHeight = 2000;
    in.view = 4;
    plan = PlanGraphLayout(in);
    EXPECT_EQ(plan.growTo, 2000);
    EXPECT_EQ(plan.chartHeight, 750);
    EXPECT_EQ(plan.statisticsHeight, 750);
}

}  // namespace
}  // namespace velda::frontend
