#include "works/flowsheet_lists.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

FlowsheetProcess Process(std::int16_t id, std::int16_t type, std::int16_t index, bool deleted = false)
{
    FlowsheetProcess p;
    p.id = id;
    p.typeCode = type;
    p.index = index;
    p.deleted = deleted;
    return p;
}

TEST(FlowsheetListsTest, NextFreeIdsCountDeletedEntriesAsUsed)
{
    Flowsheet f;
    EXPECT_EQ(f.NextFreeProcessId(), 1);
    f.processes.append(Process(1, 500, 1));
    f.processes.append(Process(2, 500, 2));
    f.processes.append(Process(4, 700, 1, true));
    EXPECT_EQ(f.NextFreeProcessId(), 3);
    f.processes.append(Process(3, 700, 2));
    EXPECT_EQ(f.NextFreeProcessId(), 5);

    // Unit indexes are counted per type code, even for two codes of one module.
    f.processes.append(Process(5, 2800, 1));
    EXPECT_EQ(f.NextFreeUnitIndex(500), 3);
    EXPECT_EQ(f.NextFreeUnitIndex(700), 3);
    EXPECT_EQ(f.NextFreeUnitIndex(2800), 2);
    EXPECT_EQ(f.NextFreeUnitIndex(2900), 1);

    f.nodes.append(LinkNode{2, 1, 0, 0, 0, 0, true});
    EXPECT_EQ(f.NextFreeNodeId(), 1);
    f.nodes.append(LinkNode{1, 1, 0, 0, 0, 0, false});
    EXPECT_EQ(f.NextFreeNodeId(), 3);
    EXPECT_EQ(f.NextFreeLinkId(), 1);
    EXPECT_EQ(f.NextFreeSegmentId(), 1);
}

TEST(FlowsheetListsTest, LookUpsOfMissingIdsAnswerTheBlankEntry)
{
    Flowsheet f;
    EXPECT_EQ(f.FindProcessIndex(7), 0);
    EXPECT_EQ(f.FindLinkIndex(7), 0);
    EXPECT_EQ(f.FindNodeIndex(7), 0);
    EXPECT_EQ(f.FindSegmentIndex(7), 0);

    f.processes.append(Process(4, 500, 1));
    f.processes.append(Process(9, 500, 2, true));
    f.nodes.append(LinkNode{5, 1, 0, 0, 0, 1, false});
    f.nodes.append(LinkNode{6, 1, 0, 0, 1, 0, false});
    f.nodes.append(LinkNode{8, 1, 0, 0, 0, 0, false});
    EXPECT_EQ(f.FindProcessIndex(9), 2);  // deleted entries are found too
    EXPECT_EQ(f.FindProcessIndex(5), 0);
    EXPECT_EQ(f.FindNodeIndex(6), 2);
    // A miss is a miss, never the last record.
    EXPECT_EQ(f.FindNodeIndex(7), 0);
    f.links.append(FlowstreamLink{3, "stream  3"});
    f.segments.append(LinkSegment{4, 3});
    EXPECT_EQ(f.FindLinkIndex(3), 1);
    EXPECT_EQ(f.FindLinkIndex(2), 0);
    EXPECT_EQ(f.FindSegmentIndex(4), 1);
    EXPECT_EQ(f.FindSegmentIndex(5), 0);
    // Position 0 is a blank entry that can always be indexed.
    EXPECT_EQ(f.processes[f.FindProcessIndex(5)].typeCode, 0);
}

TEST(FlowsheetListsTest, SegmentEndsComeFromTheNodesAndKeepTheirValuesWhenUnmatched)
{
    Flowsheet f;
    f.nodes.append(LinkNode{1, 1, 0, 0, 0, 1, false});
    f.nodes.append(LinkNode{2, 1, 0, 0, 1, 2, false});
    f.nodes.append(LinkNode{3, 1, 0, 0, 2, 0, false});
    int start = -5;
    int end = -5;
    f.FindSegmentEnds(2, start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 3);
    start = end = -5;
    f.FindSegmentEnds(9, start, end);
    EXPECT_EQ(start, -5);
    EXPECT_EQ(end, -5);

    // A deleted node keeps its segment IDs but takes part in nothing: the
    // live node after it is the end found, and a deleted start is no start.
    f.nodes.append(LinkNode{4, 1, 0, 0, 2, 0, false});
    f.nodes[3].deleted = true;
    f.nodes[1].deleted = true;
    start = end = -5;
    f.FindSegmentEnds(2, start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
    start = end = -5;
    f.FindSegmentEnds(1, start, end);
    EXPECT_EQ(start, -5);
    EXPECT_EQ(end, 2);
}

TEST(FlowsheetListsTest, ArrowHeadHoldsLineStyleAndThickness)
{
    struct Case {
        int arrowHead;
        int style;
        int thickness;
        int width;
    };
    for (const Case c : {Case{26, 3, 2, 2}, Case{1, 1, 1, 1}, Case{9, 1, 1, 1}, Case{44, 5, 4, 8}, Case{19, 2, 3, 4}}) {
        std::int16_t style = 0;
        std::int16_t thickness = 0;
        SplitArrowHead(c.arrowHead, style, thickness);
        EXPECT_EQ(style, c.style) << c.arrowHead;
        EXPECT_EQ(thickness, c.thickness) << c.arrowHead;
        EXPECT_EQ(LineWidthOf(thickness), c.width) << c.arrowHead;
    }
    LinkSegment s;
    s.lineStyle = 3;
    s.thickness = 2;
    EXPECT_EQ(ArrowHeadOf(s), 26);
}

// A stream still under the name every new one gets is shown with what it joins;
// any other name, or a default one that joins nothing live, stands alone.
TEST(FlowsheetListsTest, AStreamUnderItsDefaultNameIsShownByWhatItJoins)
{
    Flowsheet f;
    FlowsheetProcess crude = Process(1, 300, 1), lane = Process(2, 500, 1), gone = Process(3, 500, 2, true);
    crude.name = "Crude";
    lane.name = "Lane 1";
    gone.name = "Old lane";
    f.processes.append(crude);
    f.processes.append(lane);
    f.processes.append(gone);
    struct Case {
        std::int16_t id;
        const char* name;
        std::int16_t from, to;
        const char* shown;
    } cases[] = {
        {13, "stream 13", 1, 2, "stream 13 (Crude to Lane 1)"},
        {13, " stream 13 ", 1, 2, "stream 13 (Crude to Lane 1)"},
        {4, "stream 4", 2, 0, "stream 4 (Lane 1 to open end)"},
        {4, "stream 4", 0, 1, "stream 4 (open end to Crude)"},
        {4, "stream 4", 3, 2, "stream 4 (open end to Lane 1)"},  // a deleted process is no end
        {4, "stream 4", 0, 3, "stream 4"},                       // it joins nothing live
        {4, "stream 5", 1, 2, "stream 5"},                       // another's number: the user's name
        {4, "stream 4a", 1, 2, "stream 4a"},
        {4, "Stream 4", 1, 2, "Stream 4"},
        {4, "Settled sewage", 1, 2, "Settled sewage"},
        {4, "", 1, 2, ""},
    };
    for (const Case& c : cases) {
        FlowstreamLink link;
        link.id = c.id;
        link.name = c.name;
        link.fromProcessId = c.from;
        link.toProcessId = c.to;
        EXPECT_EQ(StreamChoiceText(f, link), c.shown) << c.name << " " << c.from << "-" << c.to;
    }
}

}  // namespace
}  // namespace velda::frontend
