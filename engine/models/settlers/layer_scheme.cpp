/*
 * Supplies the steps that layered settlers share: a settling velocity, water transport, settling
 * between layers, scaling, and the split of the feed into return, waste and effluent. A derivative
 * pass runs layer_transport first, since it assigns DY, then layer_settling, which adds to it, and
 * scale_layers last, which turns mass flows into concentration rates. LayerScheme tells these
 * steps how many values a layer has, which of them settle and which is oxygen.
 */
#include "models/settlers/layer_scheme.h"

#include <algorithm>
#include <cmath>

#include "models/asm/wastage_control.h"
#include "models/settlers/own_wastage.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

// e^-20 is about 2e-9, so the step to 0 at the cut is tiny beside v0.
constexpr double kExponentCut = 20.0;

// Streams count from 1, so a missing outlet, numbered 0, would point before S and must be ruled
// out by the caller.
double& flow_of(double* S, int32_t stream) {
  return S[int64_t{kStreamLength} * (stream - 1) + kFlow - 1];
}

}  // namespace

void clear_record(double* record) { ZERO1(record); }

// Solids below 0 count as 0, which gives no velocity. With v0 = 10, rh = 0.0004, rp = 0.004 and X
// = 1000 it is 10 * (0.670 - 0.018) = 6.52, before the cap.
double double_exponential_velocity(double Xi, double v0, double rh, double rp, double vmax) {
  const double X = std::max(0.0, Xi);
  const double a = rh * X, b = rp * X;
  const double ea = a < kExponentCut ? std::exp(-a) : 0.0;
  const double eb = b < kExponentCut ? std::exp(-b) : 0.0;
  double v = v0 * (ea - eb);
  v = std::min(v, vmax);
  return std::max(v, 0.0);
}

// Finds the solids at which the uncapped law crosses vmax, where the capped velocity has a kink.
// Returns how many were found and writes only that many entries of `at`, the rising side first.
// The negated comparisons also turn NaN away.
int velocity_cap_corners(double v0, double rh, double rp, double vmax, double at[2]) {
  if (!(v0 > 0.0) || !(rh > 0.0) || !(rp > rh) || !(vmax > 0.0)) return 0;
  const auto over = [=](double X) { return v0 * (std::exp(-rh * X) - std::exp(-rp * X)) - vmax; };
  // The law's peak, between its rise from 0 and its fall towards 0.
  const double peak = std::log(rp / rh) / (rp - rh);
  // With v0 = 10, rh = 0.0004 and rp = 0.004 the peak lies near X = 640 at about 6.97, so a cap of
  // 5 is crossed twice and a cap of 7 not at all.
  if (!(over(peak) > 0.0)) return 0;
  // Where `over` changes sign between a and b, each side of the peak being monotone:
  // halved until the two ends are neighbours.
  const auto root = [&over](double a, double b) {
    const bool rising = over(a) < 0.0;
    // Both calls pass the end below the cap as `a`, so b may be the smaller number. The loop ends
    // when no double lies between the ends; the count is only a bound.
    for (int k = 0; k < 2000; ++k) {
      const double mid = 0.5 * (a + b);
      if (mid == a || mid == b) break;
      ((over(mid) < 0.0) == rising ? a : b) = mid;
    }
    return 0.5 * (a + b);
  };
  at[0] = root(0.0, peak);
  // The fall: beyond the cut of the exponential the law is 0, below vmax.
  const double cut = kExponentCut / rh;
  // The cut lies beyond the peak, as rh * peak = ln(r) / (r - 1) is below 1 for r = rp / rh above
  // 1. If the law has not dropped below vmax by then, the fall has no crossing to search for.
  if (!(over(cut) < 0.0)) return 1;
  at[1] = root(cut, peak);
  return 2;
}

// With F within 1 to N no layer reads past the ends: layer 1 looks down only above the feed, layer
// N up only below it. Oxygen below the feed layer keeps its value.
void layer_transport(const LayerScheme& s, int32_t N, int32_t F, double Qin, double Qe,
                     const double* feed, const double* Y, double* DY) {
  const double Qu = Qin - Qe;
  for (int64_t i = 1; i <= N; ++i) {
    double* d = DY + int64_t{s.stride} * (i - 1);
    for (int c = 1; c <= s.stride; ++c) {
      const double y = layer_value(s, Y, i, c);
      if (i < F) d[c - 1] = Qe * (layer_value(s, Y, i + 1, c) - y);
      else if (i > F) d[c - 1] = c == s.oxygen ? 0.0 : Qu * (layer_value(s, Y, i - 1, c) - y);
      else d[c - 1] = Qin * (feed[c - 1] - y);
    }
  }
}

void layer_settling(const LayerScheme& s, int32_t N, const double* P, const double* Y, double* DY) {
  double solids[kMaxLayers];
  for (int64_t i = 1; i <= N; ++i) solids[i - 1] = layer_solids(s, Y, i);
  layer_settling(s, N, P, solids, Y, DY);
}

void layer_settling(const LayerScheme& s, int32_t N, const double* Pp, const double* solids,
                    const double* Y, double* DY) {
  layer_settling(s, N, Pp, solids, nullptr, nullptr, Y, DY);
}

// Null `areas` means the one area P(1) at every boundary, null `factors` no change of velocity. N
// must not exceed kMaxLayers.
void layer_settling(const LayerScheme& s, int32_t N, const double* Pp, const double* solids,
                    const double* areas, const double* factors, const double* Y, double* DY) {
  const auto P = one_based(Pp);
  const double Xt = P(10);
  double VS[kMaxLayers];
  for (int64_t i = 1; i <= N; ++i) {
    VS[i - 1] = double_exponential_velocity(solids[i - 1], P(5), P(6), P(7), P(8));
    // Applied after the cap, so a factor above 1 can lift the velocity over P(8).
    if (factors) VS[i - 1] *= factors[i - 1];
  }
  for (int64_t i = 1; i < N; ++i) {
    const double A = areas ? areas[i - 1] : P(1);
    const double X = solids[i - 1], Xbelow = solids[i];
    const double G = limited_settling_rate(A, X, VS[i - 1], Xbelow, VS[i], Xt);
    double* up = DY + int64_t{s.stride} * (i - 1);
    double* down = up + s.stride;
    for (int c = 1; c <= s.stride; ++c) {
      if (!s.settles[c]) continue;
      // The same amount leaves the upper layer and enters the lower, so settling moves solids
      // without creating or losing them.
      const double m = G * layer_value(s, Y, i, c);
      up[c - 1] -= m;
      down[c - 1] += m;
    }
  }
}

// One factor serves layers of equal volume, N / V: 10 layers in 2000 give 0.005. Anything stored
// behind the layers, such as a wastage integral, stays as it is.
void scale_layers(const LayerScheme& s, int32_t N, double factor, double* DY) {
  const int64_t n = int64_t{s.stride} * N;
  for (int64_t k = 0; k < n; ++k) DY[k] *= factor;
}

void settler_flows(double t, double* S, ProcessRecord PR, const double* Up, int32_t method,
                   Wastage controller, double MLSS, double I, double KP, double TI, double t0) {
  const auto U = one_based(Up);
  const int32_t out1 = PR.outlet(1), out2 = PR.outlet(2), out3 = PR.outlet(3);
  const double Qin = flow_of(S, PR.inlet(1));
  const double R = U(1);
  double Qr = R >= 0.0 ? R * Qin / (R + 1.0) : -R;
  if (!(Qr > 0.0)) Qr = 0.0;  // a ratio of -1 or below, or nothing to return
  // Keeps a fixed return from exceeding the feed, which would make the effluent negative. For a
  // feed of 1000, R = 1 returns 500 and R = -300 returns 300.
  Qr = std::min(Qr, Qin);
  flow_of(S, out2) = Qr;
  flow_of(S, out1) = Qin - Qr;
  if (out3 > 0) flow_of(S, out3) = 0.0;
  if (method <= 0) return;
  // A negative limit would draw a negative waste flow and make the effluent more than
  // the feed.
  const double Qlim = std::max(0.0, std::min(U(2), Qin - Qr));
  if (controller == Wastage::PI)
    WASTE2S(t, S, out3, out2, U(5), method, U(3), U(4), Qlim, MLSS, I, KP, TI, t0);
  else WASTE1S(t, S, out3, out2, U(5), method, U(3), U(4), Qlim, MLSS, I, t0);
  // Taken again from both sludge flows, so that the three outlets add up to the feed after the
  // wastage step.
  flow_of(S, out1) = Qin - flow_of(S, out2) - flow_of(S, out3);
}

}  // namespace velda::engine
