// Geometry of an intermittent-decant tank: a rectangular floor whose two long walls, and
// none, one or both end walls (the shape), slope outwards at s metres per metre of height,
// and the flow over the decanter's lowering weir. Pure functions of their arguments.
#pragma once

#include <cstdint>

namespace velda::engine::idea {

// Newton steps that IDEADEPTH allows itself before it gives up and answers -1.
inline constexpr int kDepthStepLimit = 100;

// Volume of the tank filled to depth h: the integral of (L + shape·s·z)(W + 2·s·z).
double VOLUME1(double L, double W, double shape, double s, double h);
// Depth at which the tank holds V; -1 for a tank it cannot solve within kDepthStepLimit
// steps (no floor with a slope, a negative slope that does not converge, a step that is not
// a number).
double IDEADEPTH(double L, double W, double shape, double s, double V);
// Sloping-end count of stage i of n: the first stage takes a sloping end when shape > 0, the
// last when shape > 1; a one-stage tank takes the shape itself.
double STAGESIDES(double shape, int32_t i, int32_t n);
// Volume of stage i of n (floor length F·L) filled to depth h.
double VOLUME2(double L, double W, double shape, double s, double h, int32_t i, int32_t n,
               double F);
// Volume of layer l of n for a reference depth D (layer 1 at the top).
double STAGEVOLUME(double L, double W, double shape, double s, double D, int32_t l, int32_t n);
// Volume from the floor to the top of layer l; 0 past the last layer, a box when s <= 0.
double VOLUMEI(double L, double W, double shape, double s, double D, int32_t l, int32_t n);
// Mean plan area of layer l, its top capped at height hCap.
double AREA(double L, double W, double shape, double s, double hCap, double D, int32_t l,
            int32_t n);
// Flow (m3/h) over the decanter weir, lowered from TWL to BWL over decant − wait hours, tw
// hours after the decant began, for a tank holding V.
double QATV(double BWL, double TWL, double shape, double s, double L, double W, double decant,
            double wait, double V, double weirLength, double tw);

}  // namespace velda::engine::idea
