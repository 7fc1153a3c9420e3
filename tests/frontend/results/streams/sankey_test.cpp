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

}  // namespace
}  // namespace velda::frontend
