#include "flowsheet/canvas_geometry.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

TEST(CanvasGeometryTest, SnappingRoundsHalvesToTheEvenStep)
{
    struct Case {
        int step;
        float in;
        float out;
    };
    for (const Case c : {Case{10, 14, 10}, Case{10, 15, 20}, Case{10, 25, 20}, Case{10, 35, 40}, Case{10, -15, -20},
                         Case{1, 7.5f, 8}, Case{1, 6.5f, 6}, Case{1, 7, 7}}) {
        float x = c.in;
        float y = c.in;
        SnapToGrid(x, y, c.step);
        EXPECT_EQ(x, c.out) << c.step << " " << c.in;
        EXPECT_EQ(y, c.out) << c.step << " " << c.in;
    }
    EXPECT_EQ(GridStep(true), 1);
    EXPECT_EQ(GridStep(false), 10);
}

TEST(CanvasGeometryTest, PointNearSegmentHitsAndMisses)
{
    struct Case {
        float x1, y1, x2, y2, x, y;
        bool hit;
    };
    for (const Case c : {
             Case{0, 0, 100, 1, 50, 2.9f, true},  // a nearly level segment is hit anywhere in its box
             Case{0, 0, 100, 1, 50, 3.5f, false},
             Case{0, 0, 100, 100, 50, 52.9f, true},  // within 3 of the line, measured across
             Case{0, 0, 100, 100, 50, 54, false},
             Case{100, 100, 0, 0, 50, 52.9f, true},     // the same segment drawn the other way
             Case{0, 0, 100, 100, 103.5f, 100, false},  // beyond the end's box
             Case{0, 100, 100, 0, 50, 50, true},        // rising to the right
             Case{0, 100, 100, 0, 60, 60, false},
             Case{0, 0, 100, 100, 50, 50, true},
         })
        EXPECT_EQ(PointNearSegment(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.hit)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ") at " << c.x << "," << c.y;
}

TEST(CanvasGeometryTest, ArrowHeadCodesGiveStyleAndWidth)
{
    struct Case {
        int stored;
        int style;
        int thickness;
        int width;
    };
    for (const Case c : {Case{18, 2, 2, 2}, Case{3, 1, 3, 4}, Case{9, 1, 1, 1}, Case{44, 5, 4, 8}, Case{25, 3, 1, 1}}) {
        std::int16_t style = 0;
        std::int16_t thickness = 0;
        SplitArrowHead(c.stored, style, thickness);
        EXPECT_EQ(style, c.style) << c.stored;
        EXPECT_EQ(thickness, c.thickness) << c.stored;
        EXPECT_EQ(LineWidthOf(thickness), c.width) << c.stored;
    }
    LinkSegment solidThin;
    EXPECT_EQ(ArrowHeadOf(solidThin), 9);  // solid, width 1
}

TEST(CanvasGeometryTest, SankeyWidthsAndDefaultStreamNames)
{
    struct Width {
        double thickness;
        int width;
    };
    for (const Width w : {Width{0.4, 1}, Width{2.5, 2}, Width{3.5, 4}, Width{0, 0}, Width{1, 1}})
        EXPECT_EQ(SankeyLineWidth(w.thickness), w.width) << w.thickness;

    struct Name {
        std::int16_t id;
        const char* name;
    };
    for (const Name n : {Name{1, "stream 1"}, Name{5, "stream 5"}, Name{12, "stream 12"}, Name{305, "stream 305"}})
        EXPECT_EQ(DefaultStreamName(n.id), n.name);
}

TEST(CanvasGeometryTest, ConnectorsAreHitStrictlyWithinFourPixelsAndOutletOneWinsOverInletTwo)
{
    ConnectorPoints points;
    points.present = {true, true, false, true, false, false};
    points.x = {0, 10, 0, 12, 0, 0};
    points.y = {20, 30, 0, 30, 0, 0};
    EXPECT_EQ(ConnectorAt(points, 3.9f, 20), 1);
    EXPECT_EQ(ConnectorAt(points, 4, 20), 0);
    EXPECT_EQ(ConnectorAt(points, 0, 16), 0);
    EXPECT_EQ(ConnectorAt(points, 0, 16.1f), 1);
    // Inlet 2 at (10, 30) and outlet 1 at (12, 30) overlap at (11, 30): outlet 1 is searched first.
    EXPECT_EQ(ConnectorAt(points, 11, 30), 4);
    EXPECT_EQ(ConnectorAt(points, 7, 30), 2);
    points.present[0] = false;  // a connector named "none"
    EXPECT_EQ(ConnectorAt(points, 0, 20), 0);
}

TEST(CanvasGeometryTest, DeadZoneZoomLimitAndBestFit)
{
    EXPECT_TRUE(WithinDeadZone(101, 99, 100, 100));
    EXPECT_FALSE(WithinDeadZone(102, 100, 100, 100));
    EXPECT_FALSE(WithinDeadZone(100, 98, 100, 100));

    // The canvas (twips) against the viewer (pixels).
    EXPECT_TRUE(ZoomAllowed(50000, 0.8, 1000));
    EXPECT_FALSE(ZoomAllowed(1200, 0.8, 1000));

    struct Fit {
        double right, bottom, width, height, factor;
    };
    for (const Fit f : {Fit{0, 0, 1000, 600, 0},            // empty: normal view
                        Fit{300, 600, 1000, 600, 0},        // exactly the viewer's height
                        Fit{500, 300, 1000, 600, 0},        // exactly 5:3
                        Fit{1000, 1200, 1000, 600, 0.45},   // taller than the viewer and than 5:3
                        Fit{4000, 1200, 1000, 600, 0.225},  // taller than the viewer, wider than 5:3
                        Fit{200, 300, 1000, 600, 1.8},      // smaller, tall: 90 % of the height
                        Fit{400, 100, 1000, 600, 2.25}})    // smaller, wide: 90 % of the width
        EXPECT_NEAR(BestFitFactor(f.right, f.bottom, f.width, f.height), f.factor, 1e-12)
            << f.right << " x " << f.bottom;
}

TEST(CanvasGeometryTest, AGroupCollectsLinesRunningEveryWayAndOnlyFreeLiveNodes)
{
    Flowsheet f;
    FlowsheetProcess inside;
    inside.id = 1;
    inside.x = 20;
    inside.y = 20;
    inside.outNodeId[0] = 1;
    FlowsheetProcess cornerOutside = inside;
    cornerOutside.id = 2;
    cornerOutside.x = 5;  // most of it may lie inside; its corner does not
    cornerOutside.outNodeId[0] = 0;
    FlowsheetProcess gone = inside;
    gone.id = 3;
    gone.deleted = true;
    gone.outNodeId[0] = 0;
    f.processes.append(inside);
    f.processes.append(cornerOutside);
    f.processes.append(gone);
    f.nodes.append(LinkNode{1, 1, 30, 30, 0, 1});  // the first node of a link: held by process 1
    f.nodes.append(LinkNode{2, 1, 40, 40, 1, 2});  // a bend: free
    f.nodes.append(LinkNode{3, 1, 50, 50, 2, 0, true});
    // Right-down, left-up, right-up, left-down, and one reaching outside.
    for (const auto& [x1, y1, x2, y2] : {std::array<float, 4>{20, 20, 80, 80}, std::array<float, 4>{80, 80, 20, 20},
                                         std::array<float, 4>{20, 80, 80, 20}, std::array<float, 4>{80, 20, 20, 80},
                                         std::array<float, 4>{20, 20, 120, 80}}) {
        LinkSegment s;
        s.id = static_cast<std::int16_t>(f.segments.count() + 1);
        s.x1 = x1;
        s.y1 = y1;
        s.x2 = x2;
        s.y2 = y2;
        f.segments.append(s);
    }
    // Drawn from bottom-right to top-left: the same box.
    const BoxGroup group = CollectGroup(f, NormalisedBox(100, 100, 10, 10));
    EXPECT_EQ(group.processes, (std::vector<int>{1}));
    EXPECT_EQ(group.nodes, (std::vector<int>{2}));
    EXPECT_EQ(group.segments, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(NodeIsFree(f, 1));
    EXPECT_TRUE(NodeIsFree(f, 2));
}

}  // namespace
}  // namespace velda::frontend
