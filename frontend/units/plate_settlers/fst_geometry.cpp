// The layer geometry of an FST tank, in single precision as the engine's own
// settler computes it: layer i of n spans the depths D (i - 1) / n to D i / n
// below the surface, D being the depth that the tank's shape uses.

#include "units/plate_settlers/fst.h"

#include <cmath>

namespace velda::frontend {

namespace {

// pi / 4 as the engine's annulus takes it (3.1415926535 / 4).
constexpr float Annulus = 0.785398163375f;

struct Span {
    float top;
    float bottom;
};

float ShapeDepth(const FSTRecord& u)
{
    return u.Shape == static_cast<std::int16_t>(FSTShape::Wedge) ? u.ConeDepth + u.CylinderHeight : u.GeometryDepth;
}

Span SpanOf(const FSTRecord& u, int layer)
{
    const float d = ShapeDepth(u);
    const auto n = static_cast<float>(u.NumberOfStages);
    return {d * static_cast<float>(layer - 1) / n, d * static_cast<float>(layer) / n};
}

// Below the side-water depth a Sloped tank narrows to nothing at its bottom;
// its volume there follows the engine's law for that part.
float SlopedVolumeBelow(float a, float d, float s, float top, float bottom)
{
    return a * ((d - top) * (d - top) - (d - bottom) * (d - bottom)) / (3.0f * (d - s));
}

}  // namespace

float FSTAnnularHopperIntegral(const FSTRecord& u, float x)
{
    const float h = u.ConeDepth;
    const float bo = u.BaseOuter, bi = u.BaseInner;
    const float so = (u.OuterDiam - bo) / h;
    const float si = (u.InnerDiam - bi) / h;
    return bo * bo * x + bo * so * x * x + so * so * x * x * x / 3.0f -
           (bi * bi * x + bi * si * x * x + si * si * x * x * x / 3.0f);
}

float FSTLayerArea(const FSTRecord& u, int layer)
{
    const Span span = SpanOf(u, layer);
    const auto n = static_cast<float>(u.NumberOfStages);
    switch (static_cast<FSTShape>(u.Shape)) {
    case FSTShape::Conical: return u.Area * (n - static_cast<float>(layer)) / n;
    case FSTShape::Wedge: {
        const float c = u.CylinderHeight;
        const float a0 = Annulus * (u.OuterDiam - u.InnerDiam) * (u.OuterDiam + u.InnerDiam);
        if (c >= span.bottom)
            return a0;
        // The annulus at the layer's bottom, its diameters shrinking linearly to the base.
        const float d = u.ConeDepth + c;
        const float b = (d - span.bottom) / u.ConeDepth;
        const float outer = b * (u.OuterDiam - u.BaseOuter) + u.BaseOuter;
        const float inner = b * (u.InnerDiam - u.BaseInner) + u.BaseInner;
        return Annulus * (outer - inner) * (outer + inner);
    }
    case FSTShape::Sloped:
    default: {
        const float d = u.GeometryDepth;
        if (u.SWD >= span.bottom)
            return u.Area;
        return u.Area * (d - span.bottom) / (d - u.SWD);
    }
    }
}

float FSTLayerVolume(const FSTRecord& u, int layer)
{
    const Span span = SpanOf(u, layer);
    const auto n = static_cast<float>(u.NumberOfStages);
    switch (static_cast<FSTShape>(u.Shape)) {
    case FSTShape::Conical: {
        const float a = (n - static_cast<float>(layer) + 1.0f) / n;
        const float b = (n - static_cast<float>(layer)) / n;
        return u.Area * u.GeometryDepth * (a * a - b * b) / 3.0f;
    }
    case FSTShape::Wedge: {
        const float c = u.CylinderHeight;
        const float h = u.ConeDepth;
        const float d = h + c;
        const float a0 = Annulus * (u.OuterDiam - u.InnerDiam) * (u.OuterDiam + u.InnerDiam);
        if (c >= span.bottom)
            return a0 * (span.bottom - span.top);
        const float below = FSTAnnularHopperIntegral(u, d - span.bottom);
        if (c >= span.top)
            return a0 * (c - span.top) + Annulus * (FSTAnnularHopperIntegral(u, h) - below);
        return Annulus * (FSTAnnularHopperIntegral(u, d - span.top) - below);
    }
    case FSTShape::Sloped:
    default: {
        const float a = u.Area, d = u.GeometryDepth, s = u.SWD;
        if (s >= span.bottom)
            return a * d / n;
        if (s < span.top)
            return SlopedVolumeBelow(a, d, s, span.top, span.bottom);
        // The layer that the side-water depth cuts: its full-area part above, the narrowing part below.
        return a * (s - span.top) + SlopedVolumeBelow(a, d, s, s, span.bottom);
    }
    }
}

int FSTFeedLayer(const FSTRecord& u)
{
    if (!(u.Depth > 0))
        return 1;
    const int layer = static_cast<int>(std::floor(0.5f + static_cast<float>(u.NumberOfStages) * u.FeedDepth / u.Depth));
    return layer < 1 ? 1 : layer;
}

void AlignFSTGeometry(FSTRecord& u)
{
    switch (static_cast<FSTShape>(u.Shape)) {
    case FSTShape::Sloped: u.Depth = u.GeometryDepth; break;
    case FSTShape::Conical: u.GeometryDepth = u.Depth; break;
    case FSTShape::Wedge:
        u.GeometryDepth = u.Depth;
        u.SWD = u.CylinderHeight;
        u.ConeDepth = u.Depth - u.CylinderHeight;
        break;
    }
}

}  // namespace velda::frontend
