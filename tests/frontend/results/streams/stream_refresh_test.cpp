// The rows that a results step adds to a stream window during a run, and the
// series of a stream's in-simulation graph.

#include "results/streams/stream_refresh.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

using Kind = StreamQuantityKind;

Flowstream Stream(std::int16_t kind)
{
    Flowstream s;
    s.link.id = 5;
    s.link.streamType = kind;
    return s;
}

CurrentRun RunOf(double input, double output)
{
    CurrentRun run;
    run.ID = 3;
    run.InputTimestep = input;
    run.OutputTimestep = output;
    return run;
}

// Steps a stream through the values given, one results step each, an hour apart, from
// 1 h on (or from the initial values at 0 h).
StreamStepSnapshot Steps(Flowstream stream, const std::vector<StreamValues>& values, bool fromZero = false)
{
    CurrentRun run = RunOf(0.25, 1);
    Flowstreams streams;
    streams.append(stream);
    StreamRunStatistics keeper;
    StreamStepSnapshot last;
    for (std::size_t i = 0; i < values.size(); ++i) {
        streams[1].Values[CurrentValues] = values[i];
        run.ResultsLinesWritten = static_cast<int>(i) + 1;
        run.ElapsedHours = static_cast<double>(i) + (fromZero ? 0.0 : 1.0);
        const std::vector<StreamStepSnapshot> copies = keeper.OnResultsStep(run, streams, false);
        EXPECT_EQ(copies.size(), 1u);
        last = copies.at(0);
    }
    return last;
}

StreamValues Values(float flow, float temperature, float component1)
{
    StreamValues v;
    v.Flow = flow;
    v.Temperature = temperature;
    v.pH = 7;
    v.Component[1] = component1;
    return v;
}

TEST(StreamRefresh, FirstStepThenConstantValues)
{
    const std::vector<StreamQuantityRef> q = {{Kind::Flow, 0}, {Kind::Component, 1}};
    StreamReportOptions options;
    // The first step: every statistic is the value, the deviation 0, the mass one step's worth.
    const StreamStepRow first = FormatStreamStep(Steps(Stream(0), {Values(100, 12, 100)}), q, options);
    EXPECT_EQ(first.cells[0].statistics[StandardDeviation - 1], "0.00");
    EXPECT_EQ(first.cells[1].statistics[StandardDeviation - 1], "0.00");
    EXPECT_EQ(first.cells[1].statistics[PeakLoad - 1], "2.778");    // 100 mg/l at 100 m3/h
    EXPECT_EQ(first.cells[1].statistics[TotalMass - 1], "10.000");  // over the hour of a step
    EXPECT_EQ(first.cells[0].statistics[TotalMass - 1], "");        // no mass of a flow
    // From the second step a constant flow is "not valid", a constant concentration 0.
    const StreamStepRow second =
        FormatStreamStep(Steps(Stream(0), {Values(100, 12, 100), Values(100, 12, 100)}), q, options);
    EXPECT_EQ(second.cells[0].statistics[StandardDeviation - 1], "not valid");
    EXPECT_EQ(second.cells[1].statistics[StandardDeviation - 1], "0.00");
    EXPECT_EQ(second.cells[1].statistics[TotalMass - 1], "20.000");
    EXPECT_EQ(second.hourCell, "2.00");
}

// The initial values at 0 h precede any interval: they count in no statistic, so the
// step after them is the first (as the statistics of the results file count it).
TEST(StreamRefresh, TheInitialValuesAtZeroHoursAreNotCounted)
{
    const std::vector<StreamQuantityRef> q = {{Kind::Flow, 0}, {Kind::Component, 1}};
    StreamReportOptions options;
    const StreamStepRow initial = FormatStreamStep(Steps(Stream(0), {Values(0, 12, 0)}, true), q, options);
    EXPECT_EQ(initial.hourCell, "0.00");
    EXPECT_EQ(initial.cells[1].statistics[TotalMass - 1], "0.000");
    const StreamStepRow first =
        FormatStreamStep(Steps(Stream(0), {Values(0, 12, 0), Values(100, 12, 100)}, true), q, options);
    EXPECT_EQ(first.cells[0].statistics[Mean - 1], "100.00");
    EXPECT_EQ(first.cells[0].statistics[Minimum - 1], "100.00");
    EXPECT_EQ(first.cells[1].statistics[TotalMass - 1], "10.000");
    const StreamStepRow second = FormatStreamStep(
        Steps(Stream(0), {Values(0, 12, 0), Values(100, 12, 100), Values(100, 12, 100)}, true), q, options);
    EXPECT_EQ(second.cells[0].statistics[StandardDeviation - 1], "not valid");
    EXPECT_EQ(second.cells[1].statistics[TotalMass - 1], "20.000");
}

TEST(StreamRefresh, ScaledFlowAndUsUnits)
{
    struct Case {
        std::int16_t kind;
        bool us;
        std::string scale;
        std::vector<StreamValues> values;
        StreamQuantityRef quantity;
        double chart;
        std::string text;
        std::string deviation;
    };
    const Case cases[] = {
        // "x10": 50 m3/h plotted as 500, tabled as 50.
        {stream_kind::Liquid, false, "x10", {Values(50, 12, 0)}, {Kind::Flow, 0}, 500, "50.00", "0.00"},
        {stream_kind::Rainfall, true, "x1", {Values(25.4f, 12, 0)}, {Kind::Flow, 0}, 1, "1.000", "0.000"},
        {stream_kind::Gas, true, "x1", {Values(45.35923f, 12, 0)}, {Kind::Flow, 0}, 100, "100.000", "0.000"},
        // 1 °C of spread is 1.8 °F, no offset.
        {stream_kind::Liquid,
         true,
         "x1",
         {Values(1, 9, 0), Values(2, 11, 0)},
         {Kind::Temperature, 0},
         51.8,
         "51.80",
         "2.55"},
    };
    for (const Case& c : cases) {
        StreamReportOptions options;
        options.usUnits = c.us;
        options.scaleText = c.scale;
        const StreamStepRow row = FormatStreamStep(Steps(Stream(c.kind), c.values), {c.quantity}, options);
        ASSERT_EQ(row.cells.size(), 1u);
        EXPECT_NEAR(row.cells[0].chartValue, c.chart, 1e-3) << c.text;
        EXPECT_EQ(row.cells[0].text, c.text);
        EXPECT_EQ(row.cells[0].statistics[StandardDeviation - 1], c.deviation) << c.text;
    }
}

TEST(StreamRefresh, GraphSeriesFromTheFlags)
{
    StreamReportNames names;
    names.totals = {"Total SS",      "Total BOD",       "Total COD", "Total ammonia",
                    "Total nitrate", "Total phosphate", "Total P",   "Total N"};
    StreamReportOptions options;
    // Only ammonia, nitrate and phosphate: shown as totals only, so nothing.
    Flowstream only = Stream(stream_kind::Liquid);
    only.Report.Component[8] = only.Report.Component[9] = only.Report.Component[12] = -1;
    EXPECT_TRUE(InSimulationQuantities(only, names, options).empty());

    // The default liquid flags: flow, total SS, BOD, ammonia, nitrate.
    Flowstream liquid = Stream(stream_kind::Liquid);
    liquid.Report.Flow = -1;
    for (int t : {1, 2, 4, 5})
        liquid.Report.Totals[t] = -1;
    liquid.Report.Component[8] = -1;
    options.scaleText = "x10";
    std::vector<StreamGraphQuantity> series = InSimulationQuantities(liquid, names, options);
    ASSERT_EQ(series.size(), 5u);
    EXPECT_EQ(series[0].chartLabel, "Flow (x10m³/h)");
    EXPECT_EQ(series[0].gridLabel, "Flow (m³/h)");
    EXPECT_EQ(series[3].gridLabel, "Total ammonia (mg/l)");
    EXPECT_EQ(series[3].ref, (StreamQuantityRef{Kind::Total, 4}));

    // Flow off: temperature is the first series.
    liquid.Report.Flow = 0;
    liquid.Report.Temperature = -1;
    series = InSimulationQuantities(liquid, names, options);
    EXPECT_EQ(series[0].gridLabel, "Sewage temperature (°C)");

    // A gas stream: no totals; its hydrogen mass fraction like the other seven.
    Flowstream gas = Stream(stream_kind::Gas);
    gas.Report.Flow = -1;
    for (int t = 1; t <= TotalsCount; ++t)
        gas.Report.Totals[t] = -1;
    gas.Report.Component[8] = -1;
    gas.Report.Component[20] = -1;
    options.scaleText = "x1";
    options.usUnits = true;
    series = InSimulationQuantities(gas, names, options);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].chartLabel, "Flow (lb/h)");
    EXPECT_EQ(series[1].gridLabel, "Hydrogen mass fn");
}

TEST(StreamRefresh, StepSpacing)
{
    // The first step stands for the spacing of the steps: the output step, whether or not
    // the input step divides it (the run stops at a results time inside an interval).
    EXPECT_DOUBLE_EQ(FirstStepHours(RunOf(0.25, 1)), 1.0);
    EXPECT_DOUBLE_EQ(FirstStepHours(RunOf(0.4, 1)), 1.0);
    EXPECT_DOUBLE_EQ(FirstStepHours(RunOf(0.5, 0.25)), 0.25);
    EXPECT_DOUBLE_EQ(FirstStepHours(RunOf(0.5, 0)), 0.5);
}

}  // namespace
}  // namespace velda::frontend
