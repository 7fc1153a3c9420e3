/*
 * Does the arithmetic of the canvas on plain coordinates, catalogue entries and the works' lists,
 * and keeps no state between calls. ConnectorPointsOf lays a picture's six connectors into the
 * array that ConnectorAt then searches, so both depend on the same slot order. A selection runs in
 * two steps: NormalisedBox orders the dragged corners, and CollectGroup compares against them,
 * asking NodeIsFree about the nodes. CollectGroup finds nothing in a box whose corners are out of
 * order, so the ordering must come first.
 */
#include "flowsheet/canvas_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velda::frontend {

int GridStep(bool classicSymbols) { return classicSymbols ? 1 : 10; }

// With step 10, 25 gives 2.5, rounds to 2 and becomes 20, while 35 gives 3.5, rounds to 4 and
// becomes 40.
void SnapToGrid(float& x, float& y, int step)
{
    if (step < 1)
        return;
    // nearbyint rounds halves to the even neighbour in the default mode.
    x = static_cast<float>(step * std::nearbyint(static_cast<double>(x) / step));
    y = static_cast<float>(step * std::nearbyint(static_cast<double>(y) / step));
}

bool PointNearSegment(float x, float y, float x1, float y1, float x2, float y2, float t)
{
    // The box around the segment starts as a square of t around the first end and grows only
    // towards a second end lying beyond it. With x1 = 10, x2 = 8 and t = 3 the left edge stays at
    // 7.
    float left = x1 - t;
    float right = x1 + t;
    if (x2 < x1 - t)
        left = x2 - t;
    if (x2 > x1 + t)
        right = x2 + t;
    float top = y1 - t;
    float bottom = y1 + t;
    if (y2 < y1 - t)
        top = y2 - t;
    if (y2 > y1 + t)
        bottom = y2 + t;
    if (!(x > left && x < right && y > top && y < bottom))
        return false;
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // For a nearly upright or level segment the box is close enough to be the answer. With a
    // positive t this also keeps dx and dy from being zero in the divisions below.
    if (std::fabs(dx) < t || std::fabs(dy) < t)
        return true;
    const float ly = y1 + (x - x1) * dy / dx;
    if (ly - t < y && y < ly + t)
        return true;
    // A steep segment needs the sideways measure too. From (0, 0) to (10, 100), the point (7, 50)
    // is 20 away from the line in y but only 2 in x, so it counts as near.
    const float lx = x1 + (y - y1) * dx / dy;
    return lx - t <= x && x <= lx + t;
}

ConnectorPoints ConnectorPointsOf(const ProcessTypeInfo& type, int pictureNumber)
{
    // Slots 0 to 2 are inlets 1 to 3 and slots 3 to 5 are outlets 1 to 3.
    ConnectorPoints points;
    if (pictureNumber < 1 || pictureNumber > type.pictureCount)
        return points;  // a picture the catalogue does not hold has no connectors
    const ProcessPictureInfo& picture = type.pictures[static_cast<std::size_t>(pictureNumber - 1)];
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        points.present[i] = type.HasInlet(k + 1);
        points.x[i] = picture.xIn[i];
        points.y[i] = picture.yIn[i];
        points.present[i + 3] = type.HasOutlet(k + 1);
        points.x[i + 3] = picture.xOut[i];
        points.y[i + 3] = picture.yOut[i];
    }
    return points;
}

int ConnectorAt(const ConnectorPoints& points, float x, float y)
{
    // The order matters where reaches overlap: inlet k is tried just before outlet k, and the slot
    // plus one is returned.
    for (int k = 0; k < 3; ++k)
        for (int connector : {k, k + 3}) {
            const auto i = static_cast<std::size_t>(connector);
            if (!points.present[i])
                continue;
            const float cx = points.x[i];
            const float cy = points.y[i];
            if (cx - kConnectorReach < x && x < cx + kConnectorReach && cy - kConnectorReach < y &&
                y < cy + kConnectorReach)
                return connector + 1;
        }
    return 0;
}

bool WithinDeadZone(float newLeft, float newTop, float left, float top)
{
    return newLeft >= left - 1 && newLeft <= left + 1 && newTop >= top - 1 && newTop <= top + 1;
}

bool ZoomAllowed(double canvasWidthTwips, double factor, double viewerOuterWidthPixels)
{
    return canvasWidthTwips * factor > viewerOuterWidthPixels;
}

double BestFitFactor(double right, double bottom, double viewerWidth, double viewerHeight)
{
    // In twips, as the viewer measures itself; the ratio is the canvas's own.
    const double c = bottom * kTwipsPerPixel;
    const double d = right * kTwipsPerPixel;
    const double h = viewerHeight * kTwipsPerPixel;
    const double w = viewerWidth * kTwipsPerPixel;
    // c × 5/3, formed so that a drawing of exactly 5:3 compares equal.
    const double cr = c * kCanvasBaseWidthTwips / kCanvasBaseHeightTwips;
    // The factor stays 0 unless a case below matches. A drawing of 1000 by 1200 pixels in a viewer
    // of 800 by 600 is taller than 5:3 and gives 0.9 × 600 / 1200 = 0.45.
    double f = 0;
    if (c > h && cr > d)
        f = 0.9 * h / c;
    if (c > h && d > cr)
        f = 0.9 * w / d;
    if (h > c && d < cr)
        f = 0.9 * h / c;
    if (h > c && d > cr)
        f = 0.9 * w / d;
    return f;
}

int SankeyLineWidth(double thickness)
{
    // Zero is tested before the minimum of 1 is applied, or a hidden link would be drawn. 0.3
    // becomes 1 and 2.5 becomes 2.
    if (thickness == 0)
        return 0;
    return static_cast<int>(std::nearbyint(std::max(thickness, 1.0)));
}

std::string DefaultStreamName(std::int16_t linkId)
{
    // One blank between the word and the number: the old two (a sign's place) read as a typing slip.
    return "stream " + std::to_string(linkId);
}

CanvasPoint LegendCorner(float visibleRight, float visibleBottom, float legendWidth, float legendHeight)
{
    return CanvasPoint{visibleRight - legendWidth, visibleBottom - legendHeight};
}

Box NormalisedBox(float x1, float y1, float x2, float y2)
{
    return Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool NodeIsFree(const Flowsheet& flowsheet, std::int16_t nodeId)
{
    for (const FlowsheetProcess& p : flowsheet.processes)
        for (int k = 0; k < 3; ++k)
            if (p.inNodeId[static_cast<std::size_t>(k)] == nodeId || p.outNodeId[static_cast<std::size_t>(k)] == nodeId)
                return false;
    return true;
}

BoxGroup CollectGroup(const Flowsheet& flowsheet, const Box& box)
{
    const auto inside = [&box](float x, float y) {
        return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
    };
    // The group holds list positions counted from 1, not IDs, and the edges of the box count as
    // inside.
    BoxGroup group;
    for (int p = 1; p <= flowsheet.processes.count(); ++p) {
        const FlowsheetProcess& process = flowsheet.processes[p];
        if (!process.deleted && inside(process.x, process.y))
            group.processes.push_back(p);
    }
    for (int n = 1; n <= flowsheet.nodes.count(); ++n) {
        const LinkNode& node = flowsheet.nodes[n];
        if (!node.deleted && NodeIsFree(flowsheet, node.id) && inside(node.x, node.y))
            group.nodes.push_back(n);
    }
    // Both ends inside, whichever way the segment runs.
    for (int s = 1; s <= flowsheet.segments.count(); ++s) {
        const LinkSegment& segment = flowsheet.segments[s];
        if (!segment.deleted && inside(segment.x1, segment.y1) && inside(segment.x2, segment.y2))
            group.segments.push_back(s);
    }
    return group;
}

}  // namespace velda::frontend
