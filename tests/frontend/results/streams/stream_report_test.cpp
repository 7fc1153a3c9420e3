/*
 * Exercises LiquidStreamReport on small profiles built in memory, checking headings, labels, table
 * cells, statistics and the plotted series as exact text or numbers. In each test
 * ComputeProfileStatistics fills the statistics first, and the report then takes them with the
 * same profile, a selection of positions, the names and the options. The profile and the
 * statistics stay in SI, so the US cases differ only in the report options. The compounds setting
 * goes to both calls, because it decides which quantities are summed and what position 56 means.
 */
#include "results/streams/stream_report.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

// Flow is constant, so its mean equals each cell, while temperature varies to give a spread.
// Component, Ind and ADM carry the different values 3, 5 and 7, so a cell's text shows which array
// it was read from.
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

// Turns positions counted from 1 into flags, -1 for selected and 0 for not. The 101 entries span
// the layout with compounds, and the same vector also serves reports without them. Positions must
// lie between 1 and 101, as the index is p - 1.
std::vector<std::int16_t> Select(std::initializer_list<int> positions)
{
    std::vector<std::int16_t> selection(101, 0);
    for (int p : positions)
        selection[static_cast<std::size_t>(p - 1)] = -1;
    return selection;
}

// A scale of one, in either letter case, disappears from the label. Text that is not a scale, such
// as "odd", stays in the label but leaves the plotted values unscaled.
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
        {"/10", false, "Flow (/10m³/h)", "Flow (m³/h)", 120},
        {"x1", false, "Flow (m³/h)", "Flow (m³/h)", 1200},
        {"X1", false, "Flow (m³/h)", "Flow (m³/h)", 1200},
        {"odd", false, "Flow (oddm³/h)", "Flow (m³/h)", 1200},
        // 1200 m3/h is 7.608 MGD: the chart takes the converted flow times its scale.
        {"x10", true, "Flow (x10MGD)", "Flow (MGD)", 76.0816},
    };
    for (const Case& c : cases) {
        StreamReportOptions o;
        o.scaleText = c.scale;
        o.usUnits = c.us;
        const StreamReportContent r = LiquidStreamReport(profile, s, Select({1}), {}, o);
        // Stops the test on a wrong count, because the checks below index the first quantity.
        ASSERT_EQ(r.quantities.size(), 1u) << c.scale;
        EXPECT_EQ(r.quantities[0].seriesLabel, c.label);
        EXPECT_EQ(r.quantities[0].heading, c.heading);
        EXPECT_NEAR(r.quantities[0].series[0], c.plotted, 1e-3) << c.scale;
        EXPECT_EQ(r.quantities[0].cells[0], c.us ? "7.608" : "1200.00");  // the table is not scaled
        // Statistics rows are numbered from 1 but their cells from 0, hence the - 1.
        EXPECT_EQ(r.quantities[0].statistics[Mean - 1], c.us ? "7.608" : "1200.00");
        EXPECT_EQ(r.quantities[0].statistics[TotalMass - 1], "");
        // The trailing space of the SI label is part of the expected text.
        EXPECT_EQ(r.statisticsLabels[PeakLoad - 1], c.us ? "Peak load (lb/h)" : "Peak load (g/s) ");
    }
}

TEST(LiquidStreamReport, QuantitiesInPositionOrder)
{
    const auto profile = TwoPoints();
    ProfileStatistics s;
    StreamReportNames names;
    names.determinands.assign(44, "D");
    // Names count from 0 and components from 1, so entry 7 names Component[8], which sits at
    // position 11 + 8 = 19.
    names.determinands[7] = "Ammonia";
    names.adm = {"Ssu"};
    names.compounds = {"Phenol"};

    // Temperature, total ammonia, ammonia, and position 56.
    const auto selection = Select({2, 7, 19, 56});
    ASSERT_TRUE(ComputeProfileStatistics(profile, {false, false}, s));
    StreamReportContent r = LiquidStreamReport(profile, s, selection, names, {});
    ASSERT_EQ(r.quantities.size(), 4u);
    EXPECT_EQ(r.quantities[0].heading, "Temperature (°C)");
    // Temperatures 10 and 12 have mean 11 and squares summing to 2; divided by n - 1 = 1, the
    // deviation is 1.41.
    EXPECT_EQ(r.quantities[0].statistics[StandardDeviation - 1], "1.41");
    // No totals names were given, so the heading falls back to the total's number; position 7 is
    // total 4.
    EXPECT_EQ(r.quantities[1].heading, "Total 4 (mg/l)");
    EXPECT_EQ(r.quantities[2].heading, "Ammonia (mg/l)");
    // 3 mg/l at 1200 m3/h: 1 g/s over two quarter hours, 1.8 kg.
    EXPECT_EQ(r.quantities[2].statistics[PeakLoad - 1], "1.000");
    EXPECT_EQ(r.quantities[2].statistics[TotalMass - 1], "1.800");
    EXPECT_EQ(r.quantities[3].heading, "Ssu (mg/l COD)");  // compounds not in use: ADM(1)
    EXPECT_EQ(r.hourCells[0], "0.25");

    // The statistics are made again with compounds included, to match the option set below.
    ASSERT_TRUE(ComputeProfileStatistics(profile, {true, false}, s));
    StreamReportOptions withCompounds;
    withCompounds.compoundsInUse = true;
    r = LiquidStreamReport(profile, s, selection, names, withCompounds);
    ASSERT_EQ(r.quantities.size(), 4u);
    EXPECT_EQ(r.quantities[3].heading, "Phenol (mg/l)");
    // 5.00 comes from Ind[1]; reading ADM[1] would show 7.00.
    EXPECT_EQ(r.quantities[3].cells[1], "5.00");
}

// A results file holds SI values whatever the units shown. 1,000 m3/h at 12 °C
// carrying 240 mg/l of suspended solids for 48 hours: 6.340 MGD at 53.6 °F, and
// 240 g/m3 x 1,000 m3/h x 48 h = 11,520 kg, which is 25,397.257 lb, at a peak of
// 66.667 g/s, 529.109 lb/h. The masses are the kilograms converted, not a mass
// made again from the converted flow.
TEST(LiquidStreamReport, UsUnitsConvertEveryFigureFromTheSiFile)
{
    std::vector<ProfileRecord> profile(49);
    for (int i = 0; i <= 48; ++i) {
        ProfileRecord& r = profile[static_cast<std::size_t>(i)];
        r.time = i;
        r.values.Flow = 1000;
        // The record at 0 h is left out of the statistics, leaving 24 values of 13 and 24 of 11.
        // Their mean is exactly 12 and their deviation sqrt(48 / 47) = 1.01, or 1.82 in °F.
        r.values.Temperature = i % 2 == 0 ? 11 : 13;
        r.values.Component[6] = 180;  // volatile and non-volatile solids: total SS 240
        r.values.Component[7] = 60;
    }
    ProfileStatistics s;
    ASSERT_TRUE(ComputeProfileStatistics(profile, {}, s));
    StreamReportNames names;
    names.totals = {"Total SS"};
    // Position 4 is the first total, named by the single entry in totals.
    const auto selection = Select({1, 2, 4});
    struct Case {
        bool us;
        const char* flowCell;
        const char* temperatureMean;
        const char* temperatureDeviation;
        const char* mass;
        const char* peak;
        const char* massLabel;
    } cases[] = {
        {false, "1000.00", "12.00", "1.01", "11520.000", "66.667", "Total mass (kg) "},
        {true, "6.340", "53.60", "1.82", "25397.256", "529.109", "Total mass (lb) "},
    };
    for (const Case& c : cases) {
        StreamReportOptions o;
        o.usUnits = c.us;
        const StreamReportContent r = LiquidStreamReport(profile, s, selection, names, o);
        ASSERT_EQ(r.quantities.size(), 3u);
        const StreamReportQuantity& flow = r.quantities[0];
        EXPECT_EQ(flow.heading, c.us ? "Flow (MGD)" : "Flow (m³/h)");
        EXPECT_EQ(flow.cells[48], c.flowCell) << c.us;
        EXPECT_EQ(flow.statistics[Mean - 1], c.flowCell);
        EXPECT_EQ(flow.statistics[Maximum - 1], c.flowCell);
        const StreamReportQuantity& temperature = r.quantities[1];
        // The row at 0 h still appears in the table: 11 x 9/5 + 32 = 51.80.
        EXPECT_EQ(temperature.cells[0], c.us ? "51.80" : "11.00");
        EXPECT_EQ(temperature.statistics[Mean - 1], c.temperatureMean);
        // A spread of temperatures is 9/5 of the spread in °C, without the 32.
        EXPECT_EQ(temperature.statistics[StandardDeviation - 1], c.temperatureDeviation);
        const StreamReportQuantity& solids = r.quantities[2];
        EXPECT_EQ(solids.heading, "Total SS (mg/l)");
        EXPECT_EQ(solids.cells[0], "240.00");  // concentrations keep their mg/l
        EXPECT_EQ(solids.statistics[TotalMass - 1], c.mass) << c.us;
        EXPECT_EQ(solids.statistics[PeakLoad - 1], c.peak) << c.us;
        EXPECT_EQ(r.statisticsLabels[TotalMass - 1], c.massLabel);
    }
}

TEST(LiquidStreamReport, OneRecordShowsTheColumnsWithoutStatistics)
{
    auto profile = TwoPoints();
    profile.pop_back();
    ProfileStatistics s;
    // Statistics need at least two records, yet the report is still built from the one that
    // remains.
    EXPECT_FALSE(ComputeProfileStatistics(profile, {}, s));
    const StreamReportContent r = LiquidStreamReport(profile, s, Select({1, 19}), {}, {});
    ASSERT_EQ(r.quantities.size(), 2u);
    EXPECT_EQ(r.quantities[1].cells[0], "3.00");
    // The statistics cell exists but is blank, so a missing mean cannot be taken for zero.
    EXPECT_EQ(r.quantities[1].statistics[Mean - 1], "");
}

}  // namespace
}  // namespace velda::frontend
