// The report content of rainfall and gas streams, the selection positions of
// each kind from its report flags, and the limits of a report window.

#include "results/streams/stream_report.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velda::frontend {
namespace {

// 24 hourly points at 360 (the flow of the kind) carrying 10 of component 1
// to 8 and a UCWI of 0.5 in component 1 for rainfall.
std::vector<ProfileRecord> Hourly(int n, float flow, float value)
{
    std::vector<ProfileRecord> profile(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        ProfileRecord& r = profile[static_cast<std::size_t>(i)];
        r.time = i + 1;
        r.values.Flow = flow;
        r.values.Temperature = 12;
        r.values.pH = 7;
        for (int k = 1; k <= 8; ++k)
            r.values.Component[k] = value;
    }
    return profile;
}

std::vector<std::int16_t> All(std::size_t n) { return std::vector<std::int16_t>(n, -1); }

TEST(RainfallStreamReport, QuantitiesHeadingsAndNoLoads)
{
    const auto profile = Hourly(24, 12, 0.5f);
    ProfileStatistics s;
    ASSERT_TRUE(ComputeProfileStatistics(profile, {}, s));
    StreamReportOptions o;
    o.scaleText = "x10";
    const StreamReportContent r = RainfallStreamReport(profile, s, All(4), o);
    ASSERT_EQ(r.quantities.size(), 4u);
    EXPECT_EQ(r.quantities[0].heading, "Rainfall (mm/h)");
    EXPECT_EQ(r.quantities[0].seriesLabel, "Rainfall (x10mm/h)");
    EXPECT_DOUBLE_EQ(r.quantities[0].series[0], 120);
    EXPECT_EQ(r.quantities[0].cells[0], "12.00");
    EXPECT_EQ(r.quantities[1].heading, "Temperature (°C)");
    EXPECT_EQ(r.quantities[2].heading, "pH");
    EXPECT_EQ(r.quantities[3].heading, "UCWI");
    EXPECT_EQ(r.quantities[3].statistics[Mean - 1], "0.50");
    EXPECT_EQ(r.quantities[3].statistics[TotalMass - 1], "");  // rows 5 and 6 stay empty
    EXPECT_EQ(r.quantities[3].statistics[PeakLoad - 1], "");
    EXPECT_EQ(r.statisticsLabels.size(), 6u);

    o.usUnits = true;
    o.scaleText = "x1";
    const StreamReportContent us = RainfallStreamReport(profile, s, {-1, 0, 0, 0}, o);
    ASSERT_EQ(us.quantities.size(), 1u);
    EXPECT_EQ(us.quantities[0].heading, "Rainfall (in/h)");
    EXPECT_EQ(us.quantities[0].seriesLabel, "Rainfall (in/h)");
    EXPECT_EQ(us.quantities[0].cells[0], "0.472");  // 12 mm/h
}

TEST(GasStreamReport, MassFractionsWithLoadsAndSevenStatisticsRows)
{
    // 360 kg/h of gas with 0.25 of each fraction: 0.25 x 360 / 3600 = 0.025 and
    // 24 h of it 24 x 0.025 x 3.6 = 2.16, by the load formulas of every component.
    const auto profile = Hourly(24, 360, 0.25f);
    ProfileStatistics s;
    ASSERT_TRUE(ComputeProfileStatistics(profile, {}, s));
    const std::vector<std::string> names{
        "Gas flow (kg/h)", "Temperature (°C)",        "Nitrogen mass fn", "Oxygen mass fn", "Carbon dioxide mass fn",
        "Methane mass fn", "Sulphur dioxide mass fn", "Water mass fn",    "Ash mass fn",    "Hydrogen mass fn"};
    StreamReportOptions o;
    o.scaleText = "/10";
    const StreamReportContent r = GasStreamReport(profile, s, All(10), names, o);
    ASSERT_EQ(r.quantities.size(), 10u);
    EXPECT_EQ(r.quantities[0].heading, "Flow (kg/h)");
    EXPECT_EQ(r.quantities[0].seriesLabel, "Flow (/10kg/h)");
    EXPECT_DOUBLE_EQ(r.quantities[0].series[0], 36);
    EXPECT_EQ(r.quantities[1].heading, "Temperature (°C)");
    EXPECT_EQ(r.quantities[2].heading, "Nitrogen mass fn (kg/kg)");
    EXPECT_EQ(r.quantities[9].heading, "Hydrogen mass fn (kg/kg)");
    EXPECT_EQ(r.statisticsLabels.size(), 7u);
    EXPECT_EQ(r.statisticsLabels[6], "");
    EXPECT_EQ(r.quantities[5].statistics.size(), 7u);
    EXPECT_EQ(r.quantities[5].statistics[PeakLoad - 1], "0.025");
    EXPECT_EQ(r.quantities[5].statistics[TotalMass - 1], "2.160");
    EXPECT_EQ(r.quantities[0].statistics[TotalMass - 1], "");
    for (const StreamReportQuantity& q : r.quantities)
        EXPECT_EQ(q.heading.find("pH"), std::string::npos);  // no pH for gas

    o.usUnits = true;
    const StreamReportContent us = GasStreamReport(profile, s, {-1}, names, o);
    ASSERT_EQ(us.quantities.size(), 1u);
    EXPECT_EQ(us.quantities[0].heading, "Flow (lb/h)");
    EXPECT_EQ(us.quantities[0].cells[0], "793.66");  // 360 kg/h, in the number format of both unit systems
    EXPECT_EQ(us.statisticsLabels[TotalMass - 1], "Total mass (lb) ");
}

TEST(StreamReportSelection, PositionsByKindOfStream)
{
    StreamReportSettings f;
    f.Flow = -1;
    f.pH = -1;
    f.Component[1] = -1;
    f.Component[8] = -1;
    f.Totals[4] = -1;
    f.ADM[1] = -1;
    EXPECT_EQ(ReportSelectionOf(f, stream_kind::Rainfall, false), (std::vector<std::int16_t>{-1, 0, -1, -1}));
    const auto gas = ReportSelectionOf(f, stream_kind::Gas, false);
    EXPECT_EQ(gas, (std::vector<std::int16_t>{-1, 0, -1, 0, 0, 0, 0, 0, 0, -1}));
    const auto liquid = ReportSelectionOf(f, stream_kind::Liquid, false);
    ASSERT_EQ(liquid.size(), 81u);
    EXPECT_EQ(liquid[6], -1);   // total ammonia, position 7
    EXPECT_EQ(liquid[11], -1);  // component 1, position 12
    EXPECT_EQ(liquid[55], -1);  // ADM 1 at 56 without compounds
    const auto withCompounds = ReportSelectionOf(f, stream_kind::Liquid, true);
    ASSERT_EQ(withCompounds.size(), 101u);
    EXPECT_EQ(withCompounds[55], 0);  // compound 1 at 56
    EXPECT_EQ(withCompounds[75], -1);
}

TEST(StreamReportLimits, TheWholeRunIsShownAndALongSeriesOnlyReducedForDrawing)
{
    // 14 days at a quarter of an hour is 1345 rows: with eight quantities every
    // point is drawn, and every row stays in the table.
    struct Case {
        int points;
        int series;
        bool reduced;
    };
    for (const Case& c : {Case{1345, 8, false}, Case{4000, 3, false}, Case{9000, 2, true}}) {
        auto profile = Hourly(c.points, 100, 1);
        // One peak in the middle of the run, which the drawing must keep.
        profile[static_cast<std::size_t>(c.points / 2 + 1)].values.Flow = 900;
        ProfileStatistics s;
        ASSERT_TRUE(ComputeProfileStatistics(profile, {}, s));
        std::vector<std::int16_t> selection(81, 0);
        for (int q = 0; q < c.series; ++q)
            selection[static_cast<std::size_t>(q == 0 ? 0 : 10 + q)] = -1;  // flow, then components
        StreamReportContent r = LiquidStreamReport(profile, s, selection, {}, {});
        ASSERT_EQ(r.quantities.size(), static_cast<std::size_t>(c.series));
        const ReportLimits limits = ApplyReportLimits(r);
        EXPECT_EQ(limits.chartReduced, c.reduced) << c.points << " x " << c.series;
        EXPECT_EQ(r.hourCells.size(), static_cast<std::size_t>(c.points));
        EXPECT_EQ(r.hours.size(), static_cast<std::size_t>(c.points));
        for (const StreamReportQuantity& q : r.quantities) {
            EXPECT_EQ(q.cells.size(), static_cast<std::size_t>(c.points));
            const std::vector<double>& hours = q.seriesHours.empty() ? r.hours : q.seriesHours;
            ASSERT_EQ(hours.size(), q.series.size());
            EXPECT_LE(q.series.size(), static_cast<std::size_t>(MaxDrawnPointsPerSeries + 2));
            // From the run's first hour to its last, in time order.
            EXPECT_DOUBLE_EQ(hours.front(), 1.0);
            EXPECT_DOUBLE_EQ(hours.back(), c.points);
            EXPECT_TRUE(std::is_sorted(hours.begin(), hours.end()));
        }
        const std::vector<double>& flow = r.quantities[0].series;
        EXPECT_DOUBLE_EQ(*std::max_element(flow.begin(), flow.end()), 900) << c.points;
    }
}

}  // namespace
}  // namespace velda::frontend
