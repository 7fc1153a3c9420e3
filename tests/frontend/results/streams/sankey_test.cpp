#include "results/streams/sankey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace velda::frontend {
namespace {

ProfileRecord Record(float flow, float ammonia, float temperature = 12)
{
    ProfileRecord r;
    r.values.Flow = flow;
    r.values.Component[8] = ammonia;
    r.values.Temperature = temperature;
    return r;
}

class SankeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (std::int16_t id = 1; id <= 4; ++id) {
            Flowstream s;
            s.link.id = id;
            streams.append(s);
        }
        ports.readProfile = [this](std::int16_t id, std::vector<ProfileRecord>& profile) {
            auto it = files.find(id);
            if (it == files.end())
                return false;
            profile = it->second;
            return true;
        };
        ports.setLineThickness = [this](double t, std::int32_t id) { drawn[id] = t; };
    }
    Flowstreams streams;
    std::map<std::int16_t, std::vector<ProfileRecord>> files;
    std::map<std::int32_t, double> drawn;
    SankeyPorts ports;
};

TEST_F(SankeyTest, LinearWidthsAreInProportionToTheGreatest)
{
    files[1] = {Record(10, 1), Record(10, 1)};  // record 1 counts: F = 20
    files[2] = {Record(5, 1), Record(5, 1)};    // F = 10
    files[3] = {Record(0.1f, 1), Record(0.1f, 1)};
    // Link 4 has no profile: hidden.
    DrawSankey(streams, sankey_item::Flow, true, true, ports);
    EXPECT_DOUBLE_EQ(drawn[1], 25);
    EXPECT_DOUBLE_EQ(drawn[2], 12.5);
    EXPECT_NEAR(drawn[3], 0.25, 1e-6);
    EXPECT_DOUBLE_EQ(drawn[4], 0);
}

TEST_F(SankeyTest, LogarithmicWidthsOfOneAndESquared)
{
    files[1] = {Record(1, 0)};
    files[2] = {Record(static_cast<float>(std::exp(2.0)), 0)};
    DrawSankey(streams, sankey_item::Flow, false, true, ports);
    EXPECT_NEAR(drawn[1], 25.0 / 3, 1e-6);  // 8.33
    EXPECT_NEAR(drawn[2], 25, 1e-6);
}

// A digester's outlet, which only the digestion components describe, is drawn at the
// COD and solids they carry, beside a stream of the standard determinands.
TEST_F(SankeyTest, ADigestersOutletIsDrawnAtItsWidth)
{
    ProfileRecord digested = Record(10, 0);
    digested.values.ADM[24] = 2.0f;  // X_I, kg COD/m3
    digested.values.ADM[12] = 0.5f;  // S_I
    ProfileRecord plain = Record(10, 0);
    plain.values.Component[5] = 5000;  // PartInertCOD
    plain.values.Component[6] = 3000;  // VolS
    files[1] = {digested, digested};
    files[2] = {plain, plain};
    DrawSankey(streams, sankey_item::COD, true, true, ports);
    EXPECT_DOUBLE_EQ(drawn[2], 25);
    EXPECT_NEAR(drawn[1], 25 * 2500.0 / 5000.0, 1e-6);
    DrawSankey(streams, sankey_item::TSS, true, true, ports);
    EXPECT_NEAR(drawn[1], 25 * 0.75 * 2000.0 / 3000.0, 1e-6);
}

TEST_F(SankeyTest, ConcentrationLoadResetAndDeletedLinks)
{
    files[1] = {Record(10, 2), Record(30, 4)};  // V = 20 + 120 = 140, F = 40
    files[2] = {Record(10, 7)};                 // V = 70, F = 10
    std::vector<double> w = SankeyWidths(streams, sankey_item::NH3, true, true, ports);
    EXPECT_DOUBLE_EQ(w[1], 25 * 3.5 / 7);  // flow-weighted 3.5 against 7
    EXPECT_DOUBLE_EQ(w[2], 25);
    w = SankeyWidths(streams, sankey_item::NH3, true, false, ports);
    EXPECT_DOUBLE_EQ(w[1], 25);  // the load 140 against 70
    EXPECT_DOUBLE_EQ(w[2], 12.5);
    // Temperature as a load: a sum of Q x T.
    double v = 0, f = 0;
    ProfileTotals(v, f, files[1], sankey_item::Temperature);
    EXPECT_DOUBLE_EQ(v, 40 * 12);
    EXPECT_DOUBLE_EQ(f, 40);

    // A link whose flows sum to 0 is hidden; a deleted link is never redrawn.
    files[3] = {Record(0, 5)};
    streams[4].link.deleted = true;
    files[4] = {Record(100, 1)};
    DrawSankey(streams, sankey_item::Flow, true, true, ports);
    EXPECT_DOUBLE_EQ(drawn[3], 0);
    EXPECT_EQ(drawn.count(4), 0u);
    // Reset gives every live link width 1, whatever the scaling, and shows it again.
    drawn.clear();
    DrawSankey(streams, sankey_item::Reset, false, false, ports);
    EXPECT_EQ(drawn, (std::map<std::int32_t, double>{{1, 1.0}, {2, 1.0}, {3, 1.0}}));
    // No link with a value: no line changes.
    drawn.clear();
    files.clear();
    DrawSankey(streams, sankey_item::Flow, true, true, ports);
    EXPECT_TRUE(drawn.empty());
}

// The key's means and the widths leave out the 0 h record, as the stream summary's
// statistics do: its values precede every interval of the run.
TEST_F(SankeyTest, TheKeyAndTheWidthsTakeTheRunsRecordsAsTheStatisticsDo)
{
    const auto at = [](double time, float flow, float ammonia) {
        ProfileRecord r = Record(flow, ammonia);
        r.time = time;
        return r;
    };
    files[1] = {at(0, 100, 50), at(1, 10, 1), at(2, 10, 1)};  // over the run: 10 m3/h
    files[2] = {at(0, 0, 0), at(1, 5, 2), at(2, 5, 2)};
    SankeyScale scale;
    std::vector<double> w = SankeyWidths(streams, sankey_item::Flow, true, true, ports, &scale);
    EXPECT_DOUBLE_EQ(scale.greatest, 10);
    EXPECT_DOUBLE_EQ(scale.least, 5);
    EXPECT_DOUBLE_EQ(w[2], 12.5);
    EXPECT_EQ(SankeyKeyOf(scale).rows[0].second, "10 m\u00b3/h");
    w = SankeyWidths(streams, sankey_item::NH3, true, true, ports, &scale);
    EXPECT_DOUBLE_EQ(scale.greatest, 2);  // stream 2's 2 mg/l against stream 1's 1
    EXPECT_DOUBLE_EQ(w[1], 12.5);
}

// With US units on, the key reads the same widths in US units: the flow in million US
// gallons a day (10 m3/h is 10 x 24 / 3785.411 = 0.0634 MGD), a load in pounds an hour
// (35 g/h is 35 / 453.5923 = 0.0772 lb/h), a flow-weighted temperature in degrees F (15 degC is 59 degF);
// a concentration stays in mg/l, and the widths drawn do not change.
TEST_F(SankeyTest, TheKeyReadsItsWidthsInUsUnitsWhenTheyAreOn)
{
    struct Case {
        int code;
        bool concentration;
        const char* si;
        const char* us;
    };
    const Case cases[] = {{sankey_item::Flow, true, "10 m\u00b3/h", "0.0634 MGD"},
                          {sankey_item::NH3, false, "35 g/h", "0.0772 lb/h"},
                          {sankey_item::NH3, true, "3.5 mg/l", "3.5 mg/l"},
                          {sankey_item::Temperature, true, "15 \u00b0C", "59 \u00b0F"}};
    files[1] = {Record(10, 2, 15), Record(10, 5, 15)};  // 10 m3/h, 3.5 mg/l, (20 + 50) / 2 g/h, 15 degC
    files[2] = {Record(5, 1, 10), Record(5, 1, 10)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.si);
        std::map<std::int32_t, double> siWidths;
        for (const bool us : {false, true}) {
            SankeyKey shown;
            ports.showKey = [&shown](const SankeyKey& key) { shown = key; };
            drawn.clear();
            DrawSankey(streams, c.code, true, c.concentration, ports, us);
            ASSERT_FALSE(shown.rows.empty());
            EXPECT_DOUBLE_EQ(shown.rows[0].first, 25);
            EXPECT_EQ(shown.rows[0].second, us ? c.us : c.si);
            if (us)
                EXPECT_EQ(drawn, siWidths);
            else
                siWidths = drawn;
        }
    }
}

// The key reads a width as a value: linear widths in proportion to the
// greatest link's mean, logarithmic ones by the same law as the widths (values
// 1 and e^2 drawn 8.33 and 25 pixels wide, e at the width between them).
TEST_F(SankeyTest, TheKeyReadsWidthsAsTheValuesTheyStandFor)
{
    files[1] = {Record(10, 1), Record(10, 1)};  // mean 10 m3/h
    files[2] = {Record(5, 1), Record(5, 1)};
    SankeyKey shown;
    ports.showKey = [&shown](const SankeyKey& key) { shown = key; };
    DrawSankey(streams, sankey_item::Flow, true, true, ports);
    EXPECT_EQ(shown.title, "Flow, linear, mean over the run");
    ASSERT_EQ(shown.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(shown.rows[0].first, 25);
    EXPECT_EQ(shown.rows[0].second, "10 m\u00b3/h");
    EXPECT_DOUBLE_EQ(shown.rows[1].first, 12.5);
    EXPECT_EQ(shown.rows[1].second, "5 m\u00b3/h");
    EXPECT_EQ(shown.rows[2].second, "1 m\u00b3/h");

    SankeyScale scale;
    files[1] = {Record(1, 0)};
    files[2] = {Record(static_cast<float>(std::exp(2.0)), 0)};
    SankeyWidths(streams, sankey_item::Flow, false, true, ports, &scale);
    EXPECT_NEAR(scale.greatest, std::exp(2.0), 1e-5);
    EXPECT_NEAR(scale.least, 1, 1e-6);
    const SankeyKey log = SankeyKeyOf(scale);
    EXPECT_EQ(log.title, "Flow, logarithmic, mean over the run");
    ASSERT_EQ(log.rows.size(), 3u);
    EXPECT_EQ(log.rows[0].second, "7.39 m\u00b3/h");
    EXPECT_NEAR(log.rows[1].first, (25 + 25.0 / 3) / 2, 1e-6);
    EXPECT_EQ(log.rows[1].second, "2.72 m\u00b3/h");
    EXPECT_NEAR(log.rows[2].first, 25.0 / 3, 1e-6);
    EXPECT_EQ(log.rows[2].second, "1 m\u00b3/h");

    // Concentrations are flow-weighted, loads means of Q x C in g/h; a temperature
    // load only compares the links; Reset has no key.
    files[1] = {Record(10, 2), Record(30, 4)};  // 3.5 mg/l; load 140 / 2 records = 70 g/h
    files[2] = {Record(10, 7)};
    SankeyWidths(streams, sankey_item::NH3, true, true, ports, &scale);
    EXPECT_EQ(SankeyKeyOf(scale).title, "NH3 concentration, linear, flow-weighted mean");
    EXPECT_EQ(SankeyKeyOf(scale).rows[0].second, "7 mg/l");
    SankeyWidths(streams, sankey_item::NH3, true, false, ports, &scale);
    EXPECT_EQ(SankeyKeyOf(scale).rows[0].second, "70 g/h");
    SankeyWidths(streams, sankey_item::Temperature, true, false, ports, &scale);
    EXPECT_EQ(SankeyKeyOf(scale).rows[1].second, "50 % of the greatest");
    shown = SankeyKey{"old", {{1, "x"}}};
    DrawSankey(streams, sankey_item::Reset, true, true, ports);
    EXPECT_TRUE(shown.title.empty());
    EXPECT_TRUE(shown.rows.empty());
}

// A drawing of nothing says so, with how many links had results to read: none (no
// results file found), or some that carry none of the quantity; a drawing that draws,
// and Reset, say nothing.
TEST_F(SankeyTest, NothingToDrawIsSaid)
{
    struct Told {
        std::string quantity;
        int linksRead = -1;
    };
    std::vector<Told> told;
    ports.nothingDrawn = [&told](const std::string& quantity, int linksRead) { told.push_back({quantity, linksRead}); };
    DrawSankey(streams, sankey_item::Flow, true, true, ports);
    files[1] = {Record(0, 1), Record(0, 1)};  // no flow: no load either
    files[2] = {Record(0, 0), Record(0, 0)};
    DrawSankey(streams, sankey_item::NH3, true, false, ports);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].quantity, "Flow");
    EXPECT_EQ(told[0].linksRead, 0);
    EXPECT_EQ(told[1].quantity, "NH3");
    EXPECT_EQ(told[1].linksRead, 2);
    EXPECT_TRUE(drawn.empty()) << "nothing drawn, no line changed";
    files[1] = {Record(10, 1), Record(10, 1)};
    DrawSankey(streams, sankey_item::Flow, true, true, ports);
    DrawSankey(streams, sankey_item::Reset, true, true, ports);
    EXPECT_EQ(told.size(), 2u);
}

}  // namespace
}  // namespace velda::frontend
