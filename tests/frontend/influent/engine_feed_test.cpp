// Profiles through the engine: the feeds that PackFeeds makes set the engine's
// streams at the end of each interval as the profiles say, under either model,
// and the compounds' switch passes.

#include "influent_fakes.h"

#include "engine_fixture.h"
#include "works/industry.h"
#include "influent/pattern_profile.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

// Takes a linear and a held input through the same eight quarter-hour intervals, with a deleted
// input between them. The flows 10, 20 and 40 stand at 0, 1 and 2 h. The interval from 1 to 1.25 h
// therefore gives 25 when interpolated to its end and 20 when held at its start.
TEST(EngineFeedTest, SteppedProfilesReachTheEngineStreams)
{
    TempFolder folder;
    Recorder rec;
    FakeRun run;
    FakeStreams streams;
    streams.streamOfLink = {{11, 1}, {12, 2}, {13, 3}};
    INFLUENT influent(MakePorts(rec, &run, &streams));
    for (int i = 0; i < 3; ++i)
        influent.NewUnit(InfluentSourceKind::Liquid);
    const std::vector<InfluentRecord> abc = {Filled(0, 10), Filled(1, 20), Filled(2, 40)};
    WriteFile(folder / "a.AOX", ProfileText(abc, 10));
    WriteFile(folder / "c.inf", ProfileText(abc, 0));
    auto& s = influent.Sources();
    s[0].OutletLinkID = 11;
    s[0].Filename = (folder / "a.AOX").string();
    s[0].Units = 10;
    s[1].OutletLinkID = 12;
    // Deletion only marks the input, so the third one is still s[2] below. The deleted one has a
    // link but no file, and OpenProfiles must still return 0.
    influent.MarkDeleted(2, true);
    s[2].OutletLinkID = 13;
    s[2].Filename = (folder / "c.inf").string();
    s[2].Model = 2;
    ASSERT_EQ(influent.OpenProfiles().number, 0);

    const float linear[] = {12.5, 15, 17.5, 20, 25, 30, 35, 40};
    const float held[] = {10, 10, 10, 10, 20, 20, 20, 20};
    for (int k = 0; k < 8; ++k) {
        // The count of finished intervals has to be set first: AdvanceProfiles goes by it, and
        // PackFeeds then packs the values AdvanceProfiles left in the inputs.
        run.done = k;
        ASSERT_EQ(influent.AdvanceProfiles().number, 0);
        const FeedPacking p = influent.PackFeeds();
        EngineCase w;
        w.tStart = 0.25 * k;
        w.tEnd = 0.25 * (k + 1);
        // Three streams, because the feed table names stream 3 even though nothing feeds stream 2.
        w.add_streams(3);
        w.feeds = p.feedTable;
        w.influent = p.influentData;
        w.call();
        ASSERT_EQ(w.status(), -2) << "interval " << k;
        EXPECT_NEAR(w.stream_value(1, 1), linear[k], 1e-5) << "interpolated to the interval's end";
        // Flow, temperature and pH take elements 1 to 3 and the 44 standard columns 4 to 47, so
        // element 48 is the first compound.
        EXPECT_NEAR(w.stream_value(1, 48), Filled(0, linear[k]).ind[0], 1e-4) << "the compounds too";
        EXPECT_NEAR(w.stream_value(3, 1), held[k], 1e-5) << "held over the interval";
        EXPECT_EQ(w.stream_value(3, 48), 0.0);
    }
}

TEST(EngineFeedTest, CompoundPropertiesPassTheEngineCall)
{
    Industry::Names names;
    // Packing has to work from memory alone: the database callback throws if it is ever called.
    Industry industry(
        names, [] {}, []() -> SQLite::Database& { throw std::logic_error("no database"); });
    IndustrialComponent c;
    c.MW = 74;
    industry.SetProperties(3, c);
    EngineCase w;
    w.add_streams(1);
    industry.PackControlVector(w.realControl);
    // Element 11 tells the engine that properties are set. The MW block follows it, so component 3
    // lies at 11 + 3 = 14.
    EXPECT_EQ(w.rc(11), 1.0);
    EXPECT_EQ(w.rc(14), 74.0);
    w.call();
    EXPECT_EQ(w.status(), -2);
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// A profile generated from a diurnal pattern at the run's own input step: with
// linear interpolation the engine's stream carries the profile's values at the
// end of every interval, which is a record time.
TEST(EngineFeedTest, AGeneratedDiurnalProfileFeedsTheEngineRecordForRecord)
{
    TempFolder folder;
    Recorder rec;
    FakeRun run;
    run.step = 0.5;
    FakeStreams streams;
    streams.streamOfLink = {{11, 1}};
    InfluentPorts ports = MakePorts(rec, &run, &streams);
    ports.worksDatabase = []() -> SQLite::Database& { throw std::logic_error("no database"); };
    PATTERN pattern(ports);
    pattern.SetDefaultPattern(2, 0);
    // The factors climb from 0.6 in hour 0 to 1.29 in hour 23, so that values taken from the wrong
    // hour differ.
    for (std::size_t h = 0; h < 24; ++h)
        pattern.Current().Hourly[h].fill(0.6f + 0.03f * static_cast<float>(h));
    std::filesystem::path file = folder / "diurnal";
    ASSERT_EQ(GenerateProfileFromPattern(ports, pattern.Current(), 6, run.step, file, 0), 0);
    std::vector<InfluentRecord> records;
    ASSERT_TRUE(ReadInfluentProfile(ports, file, records, 0));
    // 6 h in steps of 0.5 h make 12 intervals and 13 records, both ends included. The loop below
    // indexes up to record 12, hence the ASSERT.
    ASSERT_EQ(records.size(), 13u);

    INFLUENT influent(ports);
    influent.NewUnit(InfluentSourceKind::Liquid);
    influent.Sources()[0].OutletLinkID = 11;
    influent.Sources()[0].Filename = file.string();
    ASSERT_EQ(influent.OpenProfiles().number, 0);
    for (int k = 0; k < 12; ++k) {
        run.done = k;
        ASSERT_EQ(influent.AdvanceProfiles().number, 0);
        const FeedPacking p = influent.PackFeeds();
        EngineCase w;
        w.tStart = run.step * k;
        w.tEnd = run.step * (k + 1);
        w.add_streams(1);
        w.feeds = p.feedTable;
        w.influent = p.influentData;
        w.call();
        ASSERT_EQ(w.status(), -2) << "interval " << k;
        // Interval k ends on record k + 1: the first runs from 0 to 0.5 h and ends on record 1.
        // Record 0 is only a starting point and is not compared.
        const InfluentRecord& r = records[static_cast<std::size_t>(k + 1)];
        EXPECT_NEAR(w.stream_value(1, 1), r.Flow, 1e-4) << "flow at " << r.Time << " h";
        EXPECT_NEAR(w.stream_value(1, 5), r.Standard(2), 1e-3) << "soluble BOD at " << r.Time << " h";
    }
}

}  // namespace
}  // namespace velda::frontend::testing
