// The inputs on the run control's own records: the open run's clock and the
// link-to-stream map that packing the stream table builds.

#include "frontend/run/stream_fixture.h"
#include "influent_fakes.h"

#include "run/run_views.h"
#include "shell/velda_error.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

TEST(RunViewsTest, FeedsFindTheirStreamsThroughTheRunsMap)
{
    StreamWorld world;
    FLOWSTRM flowstreams(world.Services());
    flowstreams.AdoptLinks(Links({Link(5), Link(6, stream_kind::Liquid, true), Link(7)}));
    StreamTable table;
    ASSERT_EQ(flowstreams.PackStreams(table, false), 2);

    CurrentRun current;
    current.ID = 1;
    current.InputTimestep = 0.1;
    current.IntervalsDone = 10;
    const CurrentRunClock clock(current);
    const FlowstreamLookup lookup(flowstreams);
    EXPECT_EQ(lookup.FindStreamOfLink(5), 1);
    EXPECT_EQ(lookup.FindStreamOfLink(7), 2);
    EXPECT_FALSE(lookup.FindStreamOfLink(6)) << "a deleted link has no engine stream";
    EXPECT_EQ(lookup.StreamNameOfLink(7), "stream 7");
    EXPECT_FALSE(lookup.StreamNameOfLink(9));
    EXPECT_EQ(lookup.StreamIdAt(1), 5);
    EXPECT_EQ(lookup.StreamIdAt(3), 7);
    EXPECT_FALSE(lookup.StreamIdAt(4));
    EXPECT_FALSE(lookup.StreamIdAt(0));

    Recorder rec;
    InfluentPorts ports = MakePorts(rec, nullptr, nullptr);
    ports.run = &clock;
    ports.streams = &lookup;
    INFLUENT influent(ports);
    influent.NewUnit(InfluentSourceKind::Liquid);
    influent.NewUnit(InfluentSourceKind::Liquid);
    influent.Sources()[0].OutletLinkID = 7;
    influent.Sources()[1].OutletLinkID = 5;
    influent.Sources()[0].Units = 20;
    const FeedPacking p = influent.PackFeeds();
    EXPECT_EQ(p.feedTable, (std::vector<std::int32_t>{-2, 1, 1, 1, 187, 1}));

    // Supplied values name their stream.
    influent.MarkExternallySupplied({"STREAM 5"});
    EXPECT_EQ(influent.Sources()[1].FileNumber, SuppliedFromOutside);
    EXPECT_EQ(influent.Sources()[0].FileNumber, 0);

    influent.Sources()[1].OutletLinkID = 6;
    EXPECT_THROW(influent.PackFeeds(), VeldaError);
}

TEST(RunViewsTest, IntervalsFollowTheOpenRunsClock)
{
    TempFolder folder;
    CurrentRun current;
    current.ID = 1;
    current.InputTimestep = 0.1;
    const CurrentRunClock clock(current);
    FakeStreams streams;
    Recorder rec;
    InfluentPorts ports = MakePorts(rec, nullptr, &streams);
    ports.run = &clock;
    INFLUENT influent(ports);
    influent.NewUnit(InfluentSourceKind::Liquid);
    // Block records every 0.3 h: each must come in at the interval its time starts.
    std::vector<InfluentRecord> records;
    for (int i = 0; i <= 10; ++i)
        records.push_back(Filled(0.3 * i, static_cast<float>(i)));
    WriteFile(folder / "p.inf", ProfileText(records, 0));
    influent.Sources()[0].Filename = (folder / "p.inf").string();
    influent.Sources()[0].Model = 2;
    ASSERT_EQ(influent.OpenProfiles().number, 0);
    for (current.IntervalsDone = 0; current.IntervalsDone < 30; current.AdvanceInterval()) {
        ASSERT_EQ(influent.AdvanceProfiles().number, 0);
        EXPECT_EQ(influent.Sources()[0].StartValues.Flow, static_cast<float>(current.IntervalsDone / 3))
            << "interval from " << current.ElapsedTime() << " h";
    }
}

}  // namespace
}  // namespace velda::frontend::testing
