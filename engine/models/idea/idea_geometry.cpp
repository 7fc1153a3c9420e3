/*
 * Solves a sloped tank's depth, layer and decant-weir relations from one cubic volume formula.
 * VOLUME1 is that formula, IDEADEPTH inverts it, and the stage and layer functions evaluate it at
 * chosen lengths, end slopes and heights. QATV first turns the held volume into a depth, then
 * compares it with the moving weir crest. Nothing is kept between calls.
 */
#include "models/idea/idea_geometry.h"

#include <algorithm>
#include <cmath>

#include "velda32v5.h"

namespace velda::engine::idea {

double VOLUME1(double L, double W, double shape, double s, double h) {
  return (2.0 / 3.0) * shape * s * s * h * h * h + s * h * h * (W * shape / 2.0 + L) + L * W * h;
}

// Answers -1 where no finite depth results, so callers must test the sign before using it as a
// height.
double IDEADEPTH(double L, double W, double shape, double s, double V) {
  if (s == 0.0) {
    const double h = V / (L * W);
    return std::isfinite(h) ? h : -1.0;
  }
  if (std::isnan(V)) return -1.0;
  if (V <= 0.0) return 0.0;
  // Newton from the floor: for a real tank f is increasing and convex, so the steps rise
  // monotonically to the root. A bound and a finiteness test keep a degenerate or inverted
  // tank from looping for ever.
  double h = 0.0;
  for (int step = 0; step < kDepthStepLimit; ++step) {
    const double f = VOLUME1(L, W, shape, s, h) - V;
    const double df = 2.0 * shape * s * s * h * h + 2.0 * s * h * (W * shape / 2.0 + L) + L * W;
    const double next = h - f / df;
    if (!std::isfinite(next)) return -1.0;
    // The tolerance is relative to the new depth, so a negative iterate can never pass and be
    // returned.
    if (std::fabs(next - h) <= 0.0001 * next) return next;
    h = next;
  }
  return -1.0;
}

// The one-stage test must come first, or a shape of 2 would lose an end. With three stages, shape
// 2 gives 1, 0, 1 and shape 1 gives 1, 0, 0.
double STAGESIDES(double shape, int32_t i, int32_t n) {
  if (n == 1) return shape;
  if (i == 1 && shape > 0.0) return 1.0;
  if (i == n && shape > 1.0) return 1.0;
  return 0.0;
}

double VOLUME2(double L, double W, double shape, double s, double h, int32_t i, int32_t n,
               double F) {
  return VOLUME1(F * L, W, STAGESIDES(shape, i, n), s, h);
}

namespace {
double layer_top(double D, int32_t l, int32_t n) {
  return D * (static_cast<double>(n - l + 1) / static_cast<double>(n));
}
// Equals layer_top of layer l + 1, so neighbouring layers meet exactly: with D = 4 and n = 4,
// layer 1 spans 3 to 4.
double layer_bottom(double D, int32_t l, int32_t n) {
  return D * (static_cast<double>(n - l) / static_cast<double>(n));
}
}  // namespace

double STAGEVOLUME(double L, double W, double shape, double s, double D, int32_t l, int32_t n) {
  return VOLUME1(L, W, shape, s, layer_top(D, l, n)) -
         VOLUME1(L, W, shape, s, layer_bottom(D, l, n));
}

double VOLUMEI(double L, double W, double shape, double s, double D, int32_t l, int32_t n) {
  if (l > n) return 0.0;
  const double h = layer_top(D, l, n);
  if (s <= 0.0) return L * W * h;
  return VOLUME1(L, W, shape, s, h);
}

double AREA(double L, double W, double shape, double s, double hCap, double D, int32_t l,
            int32_t n) {
  if (s == 0.0) return L * W;
  const double top = std::min(layer_top(D, l, n), hCap);
  const double bottom = layer_bottom(D, l, n);
  const double aTop = (L + top * shape * s) * (W + 2.0 * top * s);
  const double aBottom = (L + bottom * shape * s) * (W + 2.0 * bottom * s);
  // Frustum mean of the two plan areas: 4 and 9 give (4 + 9 + 6) / 3 = 6.33.
  return (aTop + aBottom + std::sqrt(aTop * aBottom)) / 3.0;
}

double QATV(double BWL, double TWL, double shape, double s, double L, double W, double decant,
            double wait, double V, double weirLength, double tw) {
  const double H = IDEADEPTH(L, W, shape, s, V);
  // Written as a negation so that NaN is turned away along with 0 and the -1 of an unsolved depth.
  if (!(H > 0.0)) return 0.0;
  const double range = TWL - BWL;
  // A decant with no travel time drops the crest to BWL at once.
  double drop = range;
  if (decant - wait > 0.0) {
    // The crest falls linearly: a range of 1.5 over 2 - 0.5 hours has dropped 1.0 at tw = 1.
    const double travelled = range / (decant - wait) * tw;
    if (std::isfinite(travelled)) drop = std::min(range, travelled);
  }
  const double P = TWL - drop;
  const double head = H - P;
  if (!(head > 0.0)) return 0.0;
  // A crest at the floor has no finite coefficient: take the cap at once.
  double cd = 1.0;
  // The last term grows as the head vanishes, so the cap holds cd at 1 there; head 0.1 over P = 2
  // gives 0.619.
  if (P != 0.0) cd = std::min(1.0, 0.605 + 0.08 * head / P + 1.0 / (1000.0 * head));
  const double q = 10630.6726033692 * weirLength * cd * std::pow(head, 1.5);
  return std::isfinite(q) ? q : 0.0;
}

}  // namespace velda::engine::idea

// Every pointer is read unconditionally, so each must be valid.
extern "C" VELDA_API double VOLUME1(double* L, double* W, double* shape, double* s, double* h) {
  return velda::engine::idea::VOLUME1(*L, *W, *shape, *s, *h);
}

extern "C" VELDA_API double IDEADEPTH(double* L, double* W, double* shape, double* s, double* V) {
  return velda::engine::idea::IDEADEPTH(*L, *W, *shape, *s, *V);
}
