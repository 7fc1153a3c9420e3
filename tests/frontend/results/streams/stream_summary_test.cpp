#include "results/streams/stream_summary.h"

#include "results/streams/link_profile.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace velda::frontend {
namespace {

ProfileRecord Record(double hours, float flow, float temperature, float solubleBod, float ammonia)
{
    ProfileRecord r;
    r.time = hours;
    r.values.Flow = flow;
    r.values.Temperature = temperature;
    r.values.Component[2] = solubleBod;
    r.values.Component[4] = 10;  // particulate BOD
    r.values.Component[8] = ammonia;
    return r;
}

Flowstream Link(std::int16_t id, std::string name, bool saved, bool deleted = false)
{
    Flowstream s;
    s.link.id = id;
    s.link.name = std::move(name);
    s.link.deleted = deleted;
    s.Report.Profile = saved ? -1 : 0;
    return s;
}

TEST(StreamSummary, AccumulatesFromTheSecondRecord)
{
    // Record 1 (the start) takes no part: flows 5, 3 and 8 after it.
    const std::vector<ProfileRecord> profile{Record(0, 100, 30, 1000, 99), Record(1, 5, 10, 20, 4),
                                             Record(2, 3, 20, 40, 2), Record(3, 8, 15, 60, 6)};
    const LinkProfileStatistics s = AccumulateProfile(profile);
    EXPECT_EQ(s.records, 3);
    EXPECT_DOUBLE_EQ(s.flowSum, 16);
    EXPECT_DOUBLE_EQ(s.leastFlow, 3);
    EXPECT_DOUBLE_EQ(s.greatestFlow, 8);
    EXPECT_DOUBLE_EQ(s.s[1], 5 * 10 + 3 * 20 + 8 * 15);
    EXPECT_DOUBLE_EQ(s.s[2], 10);
    EXPECT_DOUBLE_EQ(s.s[3], 20);
    // BOD = soluble + particulate: 30, 50, 70.
    EXPECT_DOUBLE_EQ(s.s[4], 5 * 30 + 3 * 50 + 8 * 70);
    EXPECT_DOUBLE_EQ(s.s[5], 30);
    EXPECT_DOUBLE_EQ(s.s[6], 70);
    // BOD loads Q c / 1000 in kg/h: 0.15, 0.15, 0.56.
    EXPECT_DOUBLE_EQ(s.s[25], 0.86);
    EXPECT_DOUBLE_EQ(s.s[26], 0.15);
    EXPECT_DOUBLE_EQ(s.s[27], 0.56);
    // Only record 1: zeros everywhere.
    const LinkProfileStatistics none = AccumulateProfile({Record(0, 100, 30, 1000, 99)});
    EXPECT_EQ(none.records, 0);
    EXPECT_DOUBLE_EQ(none.flowSum, 0);
    EXPECT_DOUBLE_EQ(none.s[5], 0);
}

TEST(StreamSummary, ColumnsOfTheSavedProfilesEachOverItsOwnRecords)
{
    Flowstreams streams;
    streams.append(Link(1, "Influent", true));
    streams.append(Link(2, "", true));
    streams.append(Link(3, "Not saved", false));
    streams.append(Link(4, "Missing", true));
    streams.append(Link(5, "Gone", true, true));
    streams.append(Link(6, "Effluent", true));
    std::map<std::int16_t, std::vector<ProfileRecord>> files;
    files[1] = {Record(0, 0, 0, 0, 0), Record(1, 10, 20, 90, 30), Record(2, 30, 10, 90, 10)};
    // A shorter profile: its means are over its own two records, not the first link's.
    files[2] = {Record(0, 0, 0, 0, 0), Record(1, 4, 12, 0, 0)};
    files[6] = {Record(0, 0, 0, 0, 0), Record(1, 10, 20, 0, 1), Record(2, 30, 10, 0, 1), Record(3, 0, 0, 0, 0)};
    std::vector<float> progress;
    StreamSummaryInput input;
    input.worksName = "W";
    input.runName = "R";
    input.readProfile = [&files](std::int16_t id, std::vector<ProfileRecord>& profile) {
        auto it = files.find(id);
        if (it == files.end())
            return false;
        profile = it->second;
        return true;
    };
    input.progress = [&progress](float p) { progress.push_back(p); };
    const StreamSummary summary = BuildStreamSummary(streams, input);
    EXPECT_EQ(summary.caption, "Stream summary for W, R");
    EXPECT_EQ(summary.headings, (std::vector<std::string>{"Influent", "(none)", "Effluent"}));
    ASSERT_EQ(summary.labels.size(), 49u);
    EXPECT_EQ(summary.labels[0], "Av. flow (m\u00b3/h)");
    EXPECT_EQ(summary.labels[27], "");
    EXPECT_EQ(summary.labels[28], "Av. BOD (kg/h)");
    EXPECT_EQ(summary.labels[48], "Max. PO4 (kg/h)");
    ASSERT_EQ(summary.columns.size(), 3u);
    const auto& influent = summary.columns[0];
    ASSERT_EQ(influent.size(), 49u);
    EXPECT_DOUBLE_EQ(*influent[0], 20);                           // (10 + 30) / 2
    EXPECT_DOUBLE_EQ(*influent[3], (10 * 20 + 30 * 10) / 40.0);   // flow-weighted temperature
    EXPECT_DOUBLE_EQ(*influent[6], 100);                          // BOD 90 + 10
    EXPECT_DOUBLE_EQ(*influent[15], (10 * 30 + 30 * 10) / 40.0);  // NH3
    EXPECT_FALSE(influent[27].has_value());
    EXPECT_DOUBLE_EQ(*influent[28], (1.0 + 3.0) / 2);    // BOD load, kg/h
    EXPECT_DOUBLE_EQ(*summary.columns[1][0], 4);         // its own N = 1
    EXPECT_DOUBLE_EQ(*summary.columns[2][0], 40.0 / 3);  // N = 3
    EXPECT_DOUBLE_EQ(*summary.columns[2][1], 0);         // least flow
    EXPECT_EQ(progress.size(), 6u);
    EXPECT_FLOAT_EQ(progress.back(), 50);

    // US units: the flow rows in MGD and the load rows in lb/d; the rest unchanged.
    input.usUnits = true;
    const StreamSummary us = BuildStreamSummary(streams, input);
    EXPECT_EQ(us.labels[0], "Av. flow (MGD)");
    EXPECT_EQ(us.labels[30], "Max. BOD (lb/d)");
    EXPECT_EQ(us.labels[3], "Av. Temperature (deg. C)");
    EXPECT_NEAR(*us.columns[0][0], 20 * 24 / 3785.411784, 1e-12);
    EXPECT_NEAR(*us.columns[0][28], 2 * 24 / 0.45359237, 1e-9);
    EXPECT_DOUBLE_EQ(*us.columns[0][6], 100);
}

// A run made in US units writes its stream files in MGD and deg F; the
// summary reads them back to SI once, so that its MGD rows carry the run's
// flows converted once (they were converted twice) and its deg C rows deg C.
TEST(StreamSummary, AUsRunsFilesAreReadBackToSiOnce)
{
    const std::filesystem::path folder = velda::frontend::testing::MakeTempFolder("velda_link_profile_us_");
    StreamLineSettings us;
    us.usUnits = true;
    StreamValues start, step;
    step.Flow = 378.5411f;  // m3/h: 2.4 MGD
    step.Temperature = 20;
    step.Component[2] = 90;
    step.Component[4] = 10;
    const std::string name = StreamResultsFileName(1, 1, 7);
    {
        std::ofstream out(folder / name, std::ios::binary);
        out << StreamResultsLine(0, start, stream_kind::Liquid, us)
            << StreamResultsLine(1, step, stream_kind::Liquid, us)
            << StreamResultsLine(2, step, stream_kind::Liquid, us);
    }
    LinkProfileSource source;
    source.folder = folder;
    source.works = 1;
    source.run = 1;
    source.usUnits = true;
    std::vector<ProfileRecord> profile;
    ASSERT_TRUE(ReadLinkProfile(source, 7, stream_kind::Liquid, profile));
    ASSERT_EQ(profile.size(), 3u);
    EXPECT_NEAR(profile[1].values.Flow, 378.5411, 1e-3);
    EXPECT_NEAR(profile[1].values.Temperature, 20, 1e-4);
    EXPECT_FALSE(ReadLinkProfile(source, 8, stream_kind::Liquid, profile));
    EXPECT_TRUE(profile.empty());

    Flowstreams streams;
    streams.append(Link(7, "Effluent", true));
    StreamSummaryInput input;
    input.usUnits = true;
    input.readProfile = [&source](std::int16_t id, std::vector<ProfileRecord>& p) {
        return ReadLinkProfile(source, id, stream_kind::Liquid, p);
    };
    const StreamSummary summary = BuildStreamSummary(streams, input);
    ASSERT_EQ(summary.columns.size(), 1u);
    EXPECT_NEAR(*summary.columns[0][0], 2.4, 1e-6);  // MGD
    EXPECT_NEAR(*summary.columns[0][3], 20, 1e-4);   // deg C
    // BOD load 100 mg/l x 378.5411 m3/h = 37.85 kg/h = 2002.8 lb/d.
    EXPECT_NEAR(*summary.columns[0][28], 37.85411 * 24 / 0.45359237, 1e-2);

    // Rainfall in in/h and gas in lb/h go back by their own factors.
    std::vector<ProfileRecord> other(1);
    other[0].values.Flow = 1;
    other[0].values.Temperature = 212;
    std::vector<ProfileRecord> gas = other;
    ProfileToSi(other, stream_kind::Rainfall);
    ProfileToSi(gas, stream_kind::Gas);
    EXPECT_FLOAT_EQ(other[0].values.Flow, 25.4f);
    EXPECT_FLOAT_EQ(gas[0].values.Flow, 0.4535923f);
    EXPECT_FLOAT_EQ(gas[0].values.Temperature, 100);
    std::filesystem::remove_all(folder);
}

// A gas link is summed as a gas, in rows of its own: its kg/h, its mass fractions
// weighted by them and its gases' kg/h, never as a liquid's m3/h and mg/l (a biogas's
// methane is no BOD); a gas holder's outlet shows the gas held and the holder's
// inflow less its flare; an idle outlet's mean fraction lies between its extremes.
TEST(StreamSummary, AGasLinkIsSummedAsAGas)
{
    const auto gas = [](double hours, float kgPerHour, float methane, float held, float netInflow) {
        ProfileRecord r;
        r.time = hours;
        r.values.Flow = kgPerHour;
        r.values.Temperature = 35;
        r.values.Component[3] = 1 - methane;  // CO2
        r.values.Component[4] = methane;
        r.values.Component[9] = held;
        r.values.Component[10] = netInflow;
        return r;
    };
    Flowstreams streams;
    streams.append(Link(1, "Effluent", true));
    Flowstream biogas = Link(2, "Biogas", true), idle = Link(3, "Flare", true);
    biogas.link.streamType = idle.link.streamType = stream_kind::Gas;
    streams.append(biogas);
    streams.append(idle);
    std::map<std::int16_t, std::vector<ProfileRecord>> files;
    files[1] = {Record(0, 0, 0, 0, 0), Record(1, 10, 20, 90, 30)};
    files[2] = {gas(0, 99, 0.9f, 0, 0), gas(1, 20, 0.6f, 100, 5), gas(2, 30, 0.4f, 200, -5)};
    files[3] = {gas(0, 0, 0.5f, 0, 0), gas(1, 0, 0.5f, 0, 0), gas(2, 0, 0.5f, 0, 0)};
    StreamSummaryInput input;
    input.readProfile = [&files](std::int16_t id, std::vector<ProfileRecord>& profile) {
        profile = files[id];
        return true;
    };
    const StreamSummary summary = BuildStreamSummary(streams, input);
    const auto row = [&summary](const std::string& label) {
        const auto at = std::find(summary.labels.begin(), summary.labels.end(), label);
        EXPECT_NE(at, summary.labels.end()) << label;
        return static_cast<std::size_t>(at - summary.labels.begin());
    };
    ASSERT_EQ(summary.labels.size(), static_cast<std::size_t>(StreamSummaryRows + GasSummaryRows));
    ASSERT_EQ(summary.columns.size(), 3u);
    for (const auto& column : summary.columns)
        ASSERT_EQ(column.size(), summary.labels.size());
    const auto& liquid = summary.columns[0];
    const auto& g = summary.columns[1];
    const auto& flare = summary.columns[2];
    // No gas in the liquids' rows, no liquid in the gases'.
    EXPECT_FALSE(g[row("Av. flow (m\u00b3/h)")].has_value());
    EXPECT_FALSE(g[row("Av. BOD (mg/l)")].has_value());
    EXPECT_FALSE(g[row("Av. NO3 (kg/h)")].has_value());
    EXPECT_FALSE(liquid[row("Av. gas flow (kg/h)")].has_value());
    EXPECT_DOUBLE_EQ(*liquid[row("Av. flow (m\u00b3/h)")], 10);
    EXPECT_DOUBLE_EQ(*g[row("Av. gas flow (kg/h)")], 25);
    EXPECT_DOUBLE_EQ(*g[row("Min. gas flow (kg/h)")], 20);
    EXPECT_NEAR(*g[row("Av. CH4 (kg/kg)")], (20 * 0.6 + 30 * 0.4) / 50.0, 1e-6);
    EXPECT_NEAR(*g[row("Max. CH4 (kg/kg)")], 0.6, 1e-6);
    EXPECT_NEAR(*g[row("Av. CH4 (kg/h)")], 12, 1e-5);
    EXPECT_NEAR(*g[row("Av. CO2 (kg/h)")], (8 + 18) / 2.0, 1e-5);
    EXPECT_DOUBLE_EQ(*g[row("Av. gas temperature (deg. C)")], 35);
    EXPECT_DOUBLE_EQ(*g[row("Av. gas held in the holder (kg)")], 150);
    EXPECT_DOUBLE_EQ(*g[row("Min. holder inflow less flare (kg/h)")], -5);
    // The idle outlet: no flow, no temperature, its fraction's mean its value.
    EXPECT_DOUBLE_EQ(*flare[row("Av. gas flow (kg/h)")], 0);
    EXPECT_FALSE(flare[row("Av. gas temperature (deg. C)")].has_value());
    EXPECT_NEAR(*flare[row("Av. CH4 (kg/kg)")], 0.5, 1e-6);
    EXPECT_NEAR(*flare[row("Min. CH4 (kg/kg)")], 0.5, 1e-6);
    EXPECT_FALSE(flare[row("Av. gas held in the holder (kg)")].has_value());

    // US units: the gas's kg/h in lb/h.
    input.usUnits = true;
    const StreamSummary us = BuildStreamSummary(streams, input);
    const auto at = std::find(us.labels.begin(), us.labels.end(), "Av. CH4 (lb/h)");
    ASSERT_NE(at, us.labels.end());
    EXPECT_NEAR(*us.columns[1][static_cast<std::size_t>(at - us.labels.begin())], 12 / 0.45359237, 1e-4);

    // Without a gas link the summary keeps its liquids' rows alone.
    Flowstreams liquids;
    liquids.append(Link(1, "Effluent", true));
    EXPECT_EQ(BuildStreamSummary(liquids, input).labels.size(), static_cast<std::size_t>(StreamSummaryRows));
}

TEST(StreamSummary, NoSavedProfileGivesOnlyTheLabels)
{
    Flowstreams streams;
    streams.append(Link(1, "A", false));
    StreamSummaryInput input;
    input.readProfile = [](std::int16_t, std::vector<ProfileRecord>&) { return true; };
    const StreamSummary summary = BuildStreamSummary(streams, input);
    EXPECT_TRUE(summary.columns.empty());
    EXPECT_EQ(summary.labels.size(), 49u);
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

// Four figures in plain decimals, small traces too, whatever noise a single-precision sum left.
TEST(StreamSummary, ValuesShowFourFiguresWithoutNoise)
{
    const std::pair<double, const char*> cases[] = {{299.59110260009766, "299.6"},
                                                    {0.057805510610342026, "0.05781"},
                                                    {0, "0"},
                                                    {1234.5678, "1235"},
                                                    {9999.6, "10000"},
                                                    {-12.34567, "-12.35"},
                                                    {0.5, "0.5000"},
                                                    {123456.7, "123457"},
                                                    {9.99996, "10.00"},
                                                    {2.5e-5, "0.00002500"},
                                                    {8.142e-05, "0.00008142"},
                                                    {2.552e-07, "0.0000002552"},
                                                    {-9.204e-06, "-0.000009204"},
                                                    {3e-12, "0"},
                                                    {3.2e8, "3.200e+08"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(SummaryNumberText(value), text) << value;
}

}  // namespace
}  // namespace velda::frontend
