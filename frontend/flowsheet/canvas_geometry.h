#pragma once
// The geometry of the flowsheet canvas, free of any window: the snapping grid,
// zoom and best fit, the connector under the pointer, the dead zone of a drag,
// the hit test of a link segment, line widths, default stream names and the
// collection of a group inside a box. Every position is in canvas pixels at
// the works' current zoom.

#include "works/flowsheet_lists.h"
#include "works/process_types.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

// The canvas of a new flowsheet window: 50000 by 30000 twips, 3333 by 2000
// pixels at 15 twips a pixel; its proportion (5:3) is the reference of best fit.
constexpr double kTwipsPerPixel = 15.0;
constexpr double kCanvasBaseWidthTwips = 50000.0;
constexpr double kCanvasBaseHeightTwips = 30000.0;
// A node icon is 5 by 5 pixels; a node's stored X, Y is its icon's top-left.
constexpr float kNodeIconSize = 5.0f;
constexpr float kNodeHalf = kNodeIconSize / 2;
// How near (pixels) a press must be to a segment, and to a connector point.
constexpr float kSegmentTolerance = 3.0f;
constexpr float kConnectorReach = 4.0f;

// The grid step of process icons and of link nodes: 1 with classic symbols, else 10.
int GridStep(bool classicSymbols);
// Each coordinate becomes step × (coordinate / step rounded, halves to even);
// a step below 1 leaves both unchanged.
void SnapToGrid(float& x, float& y, int step);

// The segment from (x1, y1) to (x2, y2) is near (x, y) within tolerance t.
bool PointNearSegment(float x, float y, float x1, float y1, float x2, float y2, float t = kSegmentTolerance);

// The connector whose point lies within 4 pixels (strictly) of the offset
// (x, y) inside the icon: 1-3 inlet, 4-6 outlet, 0 none. Searched inlet 1,
// outlet 1, inlet 2, ..., and the first hit wins. Connectors named "none" are
// skipped. `points` holds each connector's offset in the picture drawn.
struct ConnectorPoints {
    std::array<bool, 6> present{};
    std::array<float, 6> x{};
    std::array<float, 6> y{};
};
ConnectorPoints ConnectorPointsOf(const ProcessTypeInfo& type, int pictureNumber);
int ConnectorAt(const ConnectorPoints& points, float x, float y);

// A drag of an icon whose top-left would move by one pixel or less is ignored.
bool WithinDeadZone(float newLeft, float newTop, float left, float top);

// Zooming out stops where the canvas would become no wider (twips) than the
// viewer's outer width (pixels), the one limit on zoom.
bool ZoomAllowed(double canvasWidthTwips, double factor, double viewerOuterWidthPixels);

// The factor that fits a drawing reaching (right, bottom) from the canvas
// origin into a viewer of that inner size (pixels): 90 % of the height for a
// drawing taller than 5:3, of the width for a wider one; 0 (normal view) when
// the drawing is empty or exactly as tall as the viewer or exactly 5:3.
double BestFitFactor(double right, double bottom, double viewerWidth, double viewerHeight);

// The width drawn for a link at a thickness of the Sankey view: 0 hides it,
// any other thickness is drawn at least 1 wide, rounded with halves to even.
int SankeyLineWidth(double thickness);

// "stream " followed by the ID: link 5 is "stream 5".
std::string DefaultStreamName(std::int16_t linkId);

// The top-left of the legend pinned to the bottom-right corner of the visible
// part of the canvas.
struct CanvasPoint {
    float x = 0;
    float y = 0;
    bool operator==(const CanvasPoint&) const = default;
};
CanvasPoint LegendCorner(float visibleRight, float visibleBottom, float legendWidth, float legendHeight);

// What a finished selection box holds: the process icons whose top-left lies
// in it, the free nodes whose stored position lies in it, and the segments
// that lie wholly in it, whichever way they run. Deleted entries take part in
// nothing. `iconTopLefts` is indexed by process position (entry 0 unused).
struct BoxGroup {
    std::vector<int> processes;
    std::vector<int> nodes;
    std::vector<int> segments;
};
struct Box {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};
// Orders the corners so that left <= right and top <= bottom.
Box NormalisedBox(float x1, float y1, float x2, float y2);
// A node is free when no process, live or deleted, holds its ID at a connector.
bool NodeIsFree(const Flowsheet& flowsheet, std::int16_t nodeId);
BoxGroup CollectGroup(const Flowsheet& flowsheet, const Box& box);

}  // namespace velda::frontend
