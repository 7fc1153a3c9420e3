// The streams as the engine sees them: the stream table packed from known
// records, the map through which units find their streams, and the copy-back
// of known engine values with the running mean flow and the phosphate clamps.

#include "frontend/run/stream_fixture.h"

#include "run/stream_packing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace velda::frontend::testing {
namespace {

// A stream whose value v of the engine record would be base + v.
Flowstream Known(std::int16_t id, double base, bool deleted = false, int set = InitialValues)
{
    Flowstream stream;
    stream.link = Link(id, stream_kind::Liquid, deleted);
    StreamValues& v = stream.Values[static_cast<std::size_t>(set)];
    v.Flow = static_cast<float>(base + 1);
    v.Temperature = static_cast<float>(base + 2);
    v.pH = static_cast<float>(base + 3);
    for (int k = 1; k <= DeterminandCount; ++k)
        v.Component[k] = static_cast<float>(base + 3 + k);
    for (int j = 1; j <= CompoundCount; ++j)
        v.Ind[j] = static_cast<float>(base + 47 + j);
    for (int j = 1; j <= AdmCount; ++j)
        v.ADM[j] = static_cast<float>(base + 67 + j);
    return stream;
}

Flowstreams ThreeStreamsOneDeleted(int set = InitialValues)
{
    Flowstreams streams;
    streams.append(Known(4, 100, false, set));
    streams.append(Known(6, 200, true, set));
    streams.append(Known(8, 300, false, set));
    return streams;
}

TEST(StreamPacking, LiveStreamsTakeConsecutiveRecordsAndTheDeletedKeepsNoEntry)
{
    Flowstreams streams = ThreeStreamsOneDeleted();
    StreamTable table;
    LinkStreamMap map;
    EXPECT_EQ(PackStreams(streams, InitialValues, true, false, table, map), 2);

    // Sized to every record; filled for the live ones.
    ASSERT_EQ(table.RecordCount(), 3);
    ASSERT_EQ(table.values().size(), 3u * VELDA_STREAM_RECORD_LENGTH);
    for (int v = 1; v <= stream_value::Length; ++v) {
        EXPECT_EQ(table.Value(1, v), 100 + v) << "value " << v;
        EXPECT_EQ(table.Value(2, v), 300 + v) << "value " << v;
        EXPECT_EQ(table.Value(3, v), 0) << "value " << v;
    }
    ASSERT_EQ(map.Count(), 3);
    EXPECT_EQ(map.Entry(1), (LinkStreamEntry{1, 4}));
    EXPECT_EQ(map.Entry(2), (LinkStreamEntry{NoStream, NoStream}));
    EXPECT_EQ(map.Entry(3), (LinkStreamEntry{2, 8}));

    std::int32_t stream = 0;
    EXPECT_EQ(map.FindStreamOfLink(8, stream), 0);
    EXPECT_EQ(stream, 2);
    // Neither the deleted link, nor one the works lacks, nor the "no entry" value.
    for (LinkId link : {LinkId{6}, LinkId{99}, LinkId{-1}}) {
        stream = 17;
        EXPECT_EQ(map.FindStreamOfLink(link, stream), StreamNotFound) << link;
        EXPECT_EQ(stream, 17);
    }
}

TEST(StreamPacking, CompoundsStayAsTheyAreWhileNotInUse)
{
    Flowstreams streams = ThreeStreamsOneDeleted();
    StreamTable table;
    table.Resize(3);
    table.Value(1, stream_value::FirstCompound) = -5;
    LinkStreamMap map;
    PackStreams(streams, InitialValues, false, false, table, map);
    EXPECT_EQ(table.Value(1, stream_value::FirstCompound), -5);
    EXPECT_EQ(table.Value(1, stream_value::FirstCompound - 1), 100 + 47);
    EXPECT_EQ(table.Value(1, stream_value::FirstAdm), 100 + 68);
}

TEST(StreamPacking, RebuildRefillsFromTheCurrentValuesAndKeepsTheMap)
{
    Flowstreams streams = ThreeStreamsOneDeleted();
    StreamTable table;
    LinkStreamMap map;
    PackStreams(streams, InitialValues, true, false, table, map);
    const LinkStreamMap before = map;

    streams[3].Values[CurrentValues].Flow = 42;
    // The link is deleted during the run: the rebuild neither renumbers nor resizes.
    streams[1].link.deleted = true;
    EXPECT_EQ(PackStreams(streams, CurrentValues, true, true, table, map), 1);
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.Value(1, stream_value::Flow), 42);
    EXPECT_EQ(map.Entry(1), before.Entry(1));
    EXPECT_EQ(map.Entry(3), before.Entry(3));
}

TEST(StreamPacking, WorksWithoutLinksLeavesTheTableAlone)
{
    Flowstreams none;
    StreamTable table;
    table.Resize(2);
    LinkStreamMap map;
    EXPECT_EQ(PackStreams(none, InitialValues, true, false, table, map), 0);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(map.Count(), 0);
    std::int32_t stream = 0;
    EXPECT_EQ(map.FindStreamOfLink(1, stream), StreamNotFound);
}

TEST(StreamCopyBack, EngineValuesReturnWithTheMeanFlowAndTheClamps)
{
    Flowstreams streams = ThreeStreamsOneDeleted();
    StreamTable table;
    table.Resize(3);
    for (int n = 1; n <= 2; ++n)
        for (int v = 1; v <= stream_value::Length; ++v)
            table.Value(n, v) = -(n * 1000.0 + v);  // every value negative
    const StreamValues deletedBefore = streams[2].Values[CurrentValues];

    CopyStreamResults(table, true, streams);
    const StreamValues& first = streams[1].Values[CurrentValues];
    EXPECT_EQ(first.Flow, -1001);
    EXPECT_EQ(first.Temperature, -1002);
    EXPECT_EQ(first.pH, -1003);
    for (int k = 1; k <= DeterminandCount; ++k) {
        const float expected = (k == 12 || k == 43) ? 0.0f : static_cast<float>(-(1000 + 3 + k));
        EXPECT_EQ(first.Component[k], expected) << "component " << k;
    }
    EXPECT_EQ(first.Ind[1], -1048);
    EXPECT_EQ(first.Ind[20], -1067);
    EXPECT_EQ(first.ADM[1], -1068);
    EXPECT_EQ(first.ADM[26], -1093);
    // The second live stream takes the second record; the deleted one nothing.
    EXPECT_EQ(streams[3].Values[CurrentValues].Flow, -2001);
    EXPECT_EQ(streams[2].Values[CurrentValues], deletedBefore);
    // The initial values stay as they were.
    EXPECT_EQ(streams[1].Values[InitialValues].Flow, 101);
}

TEST(StreamCopyBack, MeanFlowIsTheMeanOverEveryInterval)
{
    Flowstreams streams;
    streams.append(Known(4, 0));
    StreamTable table;
    table.Resize(1);
    const double flows[] = {120, 80, 130, 0.1};
    const double means[] = {120, 100, 110, 82.525};
    for (int i = 0; i < 4; ++i) {
        table.Value(1, stream_value::Flow) = flows[i];
        table.Value(1, stream_value::FirstComponent + 11) = 2.5;  // soluble phosphate above 0 is kept
        CopyStreamResults(table, false, streams);
        const StreamValues& v = streams[1].Values[CurrentValues];
        EXPECT_EQ(v.MeanFlowCount, i + 1);
        EXPECT_NEAR(v.MeanFlow, means[i], 1e-6) << "interval " << i + 1;
        EXPECT_EQ(v.Component[determinand::SolPO4], 2.5f);
    }
    // Compounds are not copied back while not in use.
    EXPECT_EQ(streams[1].Values[CurrentValues].Ind[1], 0);
}

TEST(StreamLookUps, LinkFlowOfAnUnknownLinkIsRefused)
{
    Flowstreams streams = ThreeStreamsOneDeleted();
    streams[3].Values[CurrentValues].Flow = 55;
    float flow = -3;
    EXPECT_EQ(GetLinkFlow(streams, 8, InitialValues, flow), 0);
    EXPECT_EQ(flow, 301);
    EXPECT_EQ(GetLinkFlow(streams, 8, CurrentValues, flow), 0);
    EXPECT_EQ(flow, 55);
    for (LinkId link : {LinkId{6}, LinkId{99}}) {
        flow = -3;
        EXPECT_EQ(GetLinkFlow(streams, link, CurrentValues, flow), StreamNotFound) << link;
        EXPECT_EQ(flow, -3);
    }
    Flowstreams none;
    EXPECT_EQ(GetLinkFlow(none, 8, CurrentValues, flow), StreamNotFound);
}

// What a unit reads of its link is laid out as the engine's record: element v at index v - 1.
TEST(StreamLookUps, ALinksStreamRecordIsTheEnginesRecord)
{
    const Flowstreams streams = ThreeStreamsOneDeleted(CurrentValues);
    const std::vector<double> record = LinkStreamRecord(streams, 8, CurrentValues);
    ASSERT_EQ(record.size(), static_cast<std::size_t>(stream_value::Length));
    for (int v = 1; v <= stream_value::Length; ++v)
        EXPECT_EQ(record[static_cast<std::size_t>(v - 1)], 300 + v) << "value " << v;
    EXPECT_EQ(LinkStreamRecord(streams, 8, InitialValues)[0], 0) << "the other value set";
    for (LinkId link : {LinkId{6}, LinkId{99}})
        EXPECT_TRUE(LinkStreamRecord(streams, link, CurrentValues).empty()) << link;
}

TEST(StreamLookUps, GasStreamProperties)
{
    // Mass fractions: nitrogen, oxygen, carbon dioxide, methane, sulphur
    // dioxide, water, ash, hydrogen. Kilomoles per kilogram take each gas by its
    // own molar mass (N2 28); the calorific value is 50000 x methane x flow /
    // (22.414 x kilomoles), methane's heat over the normal molar volume.
    struct Case {
        const char* gas;
        float flow;
        std::array<float, 8> fractions;
        double methaneMoleFraction;
        double calorificValue;
    };
    const Case cases[] = {
        {"pure methane", 10, {0, 0, 0, 1, 0, 0, 0, 0}, 1.0, 356919.78},
        // 0.5/16 over 0.5/28 + 0.5/16 is 7/11; nitrogen counted as N (14) would give 7/15.
        {"half nitrogen, half methane", 20, {0.5f, 0, 0, 0.5f, 0, 0, 0, 0}, 7.0 / 11.0, 454261.54},
        {"biogas of methane and carbon dioxide", 5, {0, 0, 0.4f, 0.6f, 0, 0, 0, 0}, 0.80487805, 143638.45},
        // Oxygen gives no heat: the value is the methane's alone.
        {"air", 50, {0.767f, 0.233f, 0, 0, 0, 0, 0, 0}, 0, 0},
        // Ash is not a gas: it adds no moles.
        {"methane with ash", 10, {0, 0, 0, 0.5f, 0, 0, 0.5f, 0}, 1.0, 50000 * 0.5 * 10 / (22.414 * 0.5 / 16)},
        {"methane and hydrogen",
         8,
         {0, 0, 0, 0.8f, 0, 0, 0, 0.2f},
         0.05 / (0.05 + 0.1),
         50000 * 0.8 * 8 / (22.414 * 0.15)},
    };
    for (const Case& c : cases) {
        Flowstreams streams;
        Flowstream gas;
        gas.link = Link(3, stream_kind::Gas);
        StreamValues& v = gas.Values[CurrentValues];
        v.Flow = c.flow;
        for (int k = 1; k <= 8; ++k)
            v.Component[k] = c.fractions[static_cast<std::size_t>(k - 1)];
        streams.append(gas);
        EXPECT_EQ(GasStreamProperty(streams, 3, 1), c.flow) << c.gas;
        EXPECT_NEAR(GasStreamProperty(streams, 3, 2), c.methaneMoleFraction, 1e-6) << c.gas;
        EXPECT_NEAR(GasStreamProperty(streams, 3, 3), c.calorificValue, 0.05) << c.gas;
    }

    Flowstreams streams;
    Flowstream gas;
    gas.link = Link(3, stream_kind::Gas);
    gas.Values[CurrentValues].Flow = 50;
    gas.Values[CurrentValues].Component[4] = 1;
    streams.append(gas);
    Flowstream deleted;
    deleted.link = Link(5, stream_kind::Gas, true);
    streams.append(deleted);
    EXPECT_EQ(GasStreamProperty(streams, 3, 4), -1);
    EXPECT_EQ(GasStreamProperty(streams, 3, 0), -1);
    EXPECT_EQ(GasStreamProperty(streams, 5, 1), -1);   // deleted
    EXPECT_EQ(GasStreamProperty(streams, 99, 1), -1);  // no such link
    // No gas flow: no heat.
    streams[1].Values[CurrentValues].Flow = 0;
    EXPECT_EQ(GasStreamProperty(streams, 3, 3), 0);
}

TEST(StreamPacking, ModuleKeepsTheMapForTheUnits)
{
    StreamWorld world;
    world.compoundsInUse = true;
    FLOWSTRM module(world.Services());
    module.AdoptLinks(Links({Link(4), Link(6, stream_kind::Liquid, true), Link(8)}));
    module.ResetRunData();
    StreamTable table;
    EXPECT_EQ(module.PackStreams(table, false), 2);
    EXPECT_EQ(table.Value(2, stream_value::Temperature), 12.5);
    EXPECT_EQ(table.Value(2, stream_value::pH), 7);
    std::int32_t stream = 0;
    EXPECT_EQ(module.FindStreamOfLink(8, stream), 0);
    EXPECT_EQ(stream, 2);
    EXPECT_EQ(module.FindStreamOfLink(6, stream), StreamNotFound);

    table.Value(2, stream_value::Flow) = 75;
    module.CopyStreamResults(table);
    float flow = 0;
    EXPECT_EQ(module.GetLinkFlow(8, CurrentValues, flow), 0);
    EXPECT_EQ(flow, 75);
    EXPECT_EQ(module.Streams()[3].Values[CurrentValues].MeanFlow, 75);
}

}  // namespace
}  // namespace velda::frontend::testing
