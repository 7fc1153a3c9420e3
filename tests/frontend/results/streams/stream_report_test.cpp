#include "results/streams/stream_report.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

std::vector<ProfileRecord> TwoPoints()
{
    std::vector<ProfileRecord> profile(2);
    for (int i = 0; i < 2; ++i) {
        profile[i].time = 0.25 * (i + 1);
        profile[i].values.Flow = 1200;
        profile[i].values.Temperature = 10 + 2 * i;
        profile[i].values.Component[8] = 3;
        profile[i].values.Ind[1] = 5;
        profile[i].values.ADM[1] = 7;
    }
    return profile;
}

std::vector<std::int16_t> Select(std::initializer_list<int> positions)
{
    std::vector<std::int16_t> selection(101, 0);
    for (int p : positions)
        selection[static_cast<std::size_t>(p - 1)] = -1;
    return selection;
}

TEST(LiquidStreamReport, FlowLabelsByScaleText)
{
    const auto profile = TwoPoints();
    ProfileStatistics s;
    ASSERT_TRUE(ComputeProfileStatistics(profile, {}, s));
    struct Case {
        const char* scale;
        bool us;
        const char* label;
        const char* heading;
        double plotted;
    } cases[] = {
        {"/10", false, "Flow (/10m³/h)", "Flow (m³/h)", 120}, {"x1", false, "Flow (m³/h)", "Flow (m³/h)", 1200},
        {"X1", false, "Flow (m³/h)", "Flow (m³/h)", 1200},    {"odd", false, "Flow (oddm³/h)", "Flow (m³/h)", 1200},
        {"x10", true, "Flow (x10MGD)", "Flow (MGD)", 12000},
    };
    for (const Case& c : cases) {
        StreamReportOptions o;
        o.scaleText = c.scale;
        o.usUnits = c.us;
        const StreamReportContent r = LiquidStreamReport(profile, s, Select({1}), {}, o);
        ASSERT_EQ(r.quantities.size(), 1u) << c.scale;
        EXPECT_EQ(r.quantities[0].seriesLabel, c.label);
        EXPECT_EQ(r.quantities[0].heading, c.heading);
        EXPECT_DOUBLE_EQ(r.quantities[0].series[0], c.plotted) << c.scale;
        EXPECT_EQ(r.quantities[0].cells[0], c.us ? "1200.000" : "1200.00");  // the table keeps the flow
        EXPECT_EQ(r.quantities[0].statistics[Mean - 1], c.us ? "1200.000" : "1200.00");
        EXPECT_EQ(r.quantities[0].statistics[TotalMass - 1], "");
        EXPECT_EQ(r.statisticsLabels[PeakLoad - 1], c.us ? "Peak load (lb/h)" : "Peak load (g/s) ");
    }
}

TEST(LiquidStreamReport, QuantitiesInPositionOrder)
{
    const auto profile = TwoPoints();
    ProfileStatistics s;
    StreamReportNames names;
    names.determinands.assign(44, "D");
    names.determinands[7] = "Ammonia";
    names.adm = {"Ssu"};
    names.compounds = {"Phenol"};

    // Temperature, total ammonia, ammonia, and position 56.
    const auto selection = Select({2, 7, 19, 56});
    ASSERT_TRUE(ComputeProfileStatistics(profile, {false, false}, s));
    StreamReportContent r = LiquidStreamReport(profile, s, selection, names, {});
    ASSERT_EQ(r.quantities.size(), 4u);
    EXPECT_EQ(r.quantities[0].heading, "Temperature (°C)");
    EXPECT_EQ(r.quantities[0].statistics[StandardDeviation - 1], "1.41");
    EXPECT_EQ(r.quantities[1].heading, "Total 4 (mg/l)");
    EXPECT_EQ(r.quantities[2].heading, "Ammonia (mg/l)");
    // 3 mg/l at 1200 m3/h: 1 g/s over two quarter hours, 1.8 kg.
    EXPECT_EQ(r.quantities[2].statistics[PeakLoad - 1], "1.000");
    EXPECT_EQ(r.quantities[2].statistics[TotalMass - 1], "1.800");
    EXPECT_EQ(r.quantities[3].heading, "Ssu (mg/l COD)");  // compounds not in use: ADM(1)
    EXPECT_EQ(r.hourCells[0], "0.25");

    ASSERT_TRUE(ComputeProfileStatistics(profile, {true, false}, s));
    StreamReportOptions withCompounds;
    withCompounds.compoundsInUse = true;
    r = LiquidStreamReport(profile, s, selection, names, withCompounds);
    ASSERT_EQ(r.quantities.size(), 4u);
    EXPECT_EQ(r.quantities[3].heading, "Phenol (mg/l)");
    EXPECT_EQ(r.quantities[3].cells[1], "5.00");
}

TEST(LiquidStreamReport, OneRecordShowsTheColumnsWithoutStatistics)
{
    auto profile = TwoPoints();
    profile.pop_back();
    ProfileStatistics s;
    EXPECT_FALSE(ComputeProfileStatistics(profile, {}, s));
    const StreamReportContent r = LiquidStreamReport(profile, s, Select({1, 19}), {}, {});
    ASSERT_EQ(r.quantities.size(), 2u);
    EXPECT_EQ(r.quantities[1].cells[0], "3.00");
    EXPECT_EQ(r.quantities[1].statistics[Mean - 1], "");
}

}  // namespace
}  // namespace velda::frontend
