/*
 * Adds to the layer derivatives the rate at which solids sink from each wetted layer into the
 * next. One kernel, settle, does this for every kinetic model, reading the layer layout and the
 * solids measure from a Member constant; the named routines and batch_settle only choose that
 * constant and the options. The kernel also answers two questions about coming switches:
 * batch_top_cut runs it without derivatives, and batch_hindered_switch runs it into a scratch
 * array. The decisions the latter makes at a stop go back in as `decided`, which fixes each
 * boundary's rule until the next stop. Nothing is remembered here between calls: Y is only read,
 * and DY is added to, never cleared.
 */
#include "models/batch/sbr_settling.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "common/segment_clock.h"
#include "common/smooth_switch.h"
#include "models/batch/batch_carried.h"
#include "models/batch/sbr_layout.h"

namespace velda::engine {
namespace {

// What the kernel needs to know of one kinetic model. Component numbers count from 1 within a
// layer, and `stride` is the distance between the same component of neighbouring layers, so a
// wrong stride reads every layer but the first out of place.
struct Member {
  int stride;
  // The list does not own its numbers: their array lives as long as the constant that is
  // brace-initialized with them. Filling this member through a constructor argument instead would
  // leave it dangling.
  std::initializer_list<int> particulates;
  // The solids measure X of a layer (its components from 1).
  double (*solids)(OneBased<const double> c, double Bv, double Bb);
  bool negativeRule;  // a layer with negative solids settles at the excess 10
};

// With DYp null the call only writes `cut`, which must then be given; otherwise `cut` is not read.
// Returning early leaves DYp and `cut` as they were, so callers set both beforehand.
void settle(const Member& m, int N, double V, double maxVolume, double area, const double* SPp,
            const double* Yp, double* DYp, double Xref, double Bv, double Bb, double* cut = nullptr,
            const signed char* decided = nullptr, int top = 0, int topPasses = -1,
            double draw = 0.0) {
  sbr::Layers layers(N, V, maxVolume);
  layers.hold(top);
  if (!layers.wetted() || N > sbr::kMaxLayers) return;
  const auto SP = one_based(SPp);
  const double V0 = SP(1), Vmax = SP(2), b1 = SP(3), b2 = SP(4), hindered = SP(6);
  const double Xmin = SP(5) * Xref;
  const auto layer = [&](int j) {
    return OneBased<const double>(Yp + int64_t{m.stride} * (j - 1));
  };
  // Indexed by layer from 1, with fixed room, hence the return above for more than kMaxLayers
  // layers. All velocities are needed before the boundary loop, since a boundary reads the layer
  // below as well.
  double xs[sbr::kMaxLayers + 2] = {}, vs[sbr::kMaxLayers + 2] = {};
  for (int j = layers.top; j <= N; ++j) {
    const double X = m.solids(layer(j), Bv, Bb);
    xs[j] = std::max(X - Xmin, 0.0);
    // Only the velocity takes the substitute 10; xs stays 0, so boundary_velocity returns this
    // layer's velocity without limiting it by the layer below.
    const double forVelocity = m.negativeRule && X < 0.0 ? 10.0 : xs[j];
    vs[j] = settling_velocity(V0, Vmax, b1, b2, forVelocity);
  }
  // One flux per boundary, taken from the layer above and given to the layer below. A
  // top layer thinner than one second of its settling flow, or of the decant's draw from
  // it, passes nothing down.
  for (int j = layers.top; j < N; ++j) {
    const double Qs = area * boundary_velocity(hindered, vs[j], xs[j], vs[j + 1], xs[j + 1],
                                               decided ? decided[j - 1] : -1);
    const double Vj = layers.volume(j);
    // Flows are per hour, so dividing by 3600 gives one second's volume: Qs = 36 with a draw of
    // 180 gives 0.05 m3. Without settling the draw does not count and the limit is 0.
    const double thinnest = Qs > 0.0 ? std::max(Qs, draw) / 3600.0 : 0.0;
    if (DYp == nullptr) {
      // Asked for the top layer's volume at which it stops passing solids down.
      *cut = thinnest;
      return;
    }
    // Applies to the surface layer alone, the one that can be nearly empty. The loss below is
    // divided by Vj and would grow without bound as Vj nears 0, so even a decided topPasses of 1
    // still needs a positive volume.
    if (j == layers.top && (topPasses < 0 ? !(Vj > thinnest) : topPasses == 0 || !(Vj > 0.0)))
      continue;
    const auto above = layer(j);
    const OneBased<double> dAbove(DYp + int64_t{m.stride} * (j - 1));
    const OneBased<double> dBelow(DYp + int64_t{m.stride} * j);
    // Mass is conserved although the two volumes differ: with Qs = 10, a concentration of 2000, Vj
    // = 50 and a capacity of 100, the flux of 20000 takes 400 per hour from the upper layer and
    // gives 200 to the lower.
    for (int c : m.particulates) {
      const double flux = Qs * above(c);
      dAbove(c) -= flux / Vj;
      dBelow(c) += flux / layers.capacity;
    }
  }
}

double own_solids(OneBased<const double> c, double, double) { return c(10); }
// Components 3 to 6 are turned into solids by the two ratios, so neither may be 0 here. With c(3)
// + c(4) = 1500, c(5) + c(6) = 900, both ratios 1.5 and c(13) = 200, X is 1000 + 200 + 600 = 1800.
// Each measure in this group is linear in the components, which batch_hindered_switch relies on.
double asm1_solids(OneBased<const double> c, double Bv, double Bb) {
  return (c(3) + c(4)) / Bv + c(13) + (c(5) + c(6)) / Bb;
}
double asm2_solids(OneBased<const double> c, double, double) { return c(15); }
double asm3_solids(OneBased<const double> c, double, double) { return c(13); }

const Member kOwn{12, {6, 7, 8, 9, 10, 11}, own_solids, false};
const Member kAsm1{14, {3, 4, 5, 6, 11, 13}, asm1_solids, false};
const Member kAsm2{23, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22}, asm2_solids, false};
const Member kAsm2C{18, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, asm2_solids, true};
const Member kAsm3{15, {8, 9, 10, 11, 12, 13}, asm3_solids, false};
// The sequencing tank's layers on ASM1 and ASM3 carry, after their components, what the
// feed's inerts bring beyond the model's contents and its organic phosphorus, whose
// particulate values settle with the solids (batch_carried.h).
constexpr sbr::Model kSequencingAsm1 = *sbr::model_of(1702), kSequencingAsm3 = *sbr::model_of(1720);
// Added to a carried value's own number, this gives its component number within the layer.
constexpr int kAsm1CarriedAfter = kSequencingAsm1.components,
              kAsm3CarriedAfter = kSequencingAsm3.components;
const Member kAsm1Carrying{kSequencingAsm1.stride,
                           {3, 4, 5, 6, 11, 13, kAsm1CarriedAfter + batch_carried::kParticulates[0],
                            kAsm1CarriedAfter + batch_carried::kParticulates[1],
                            kAsm1CarriedAfter + batch_carried::kParticulates[2]},
                           asm1_solids,
                           false};
const Member kAsm3Carrying{
    kSequencingAsm3.stride,
    {8, 9, 10, 11, 12, 13, kAsm3CarriedAfter + batch_carried::kParticulates[0],
     kAsm3CarriedAfter + batch_carried::kParticulates[1],
     kAsm3CarriedAfter + batch_carried::kParticulates[2]},
    asm3_solids,
    false};

// `carries` matters for ASM1 and ASM3 only and must match how the tank's layers are laid out,
// since it selects the stride too.
const Member& member_of(sbr::Kinetics k, bool carries = false) {
  if (carries && k == sbr::Kinetics::Asm1) return kAsm1Carrying;
  if (carries && k == sbr::Kinetics::Asm3) return kAsm3Carrying;
  switch (k) {
  case sbr::Kinetics::Own3: return kOwn;
  case sbr::Kinetics::Asm1: return kAsm1;
  case sbr::Kinetics::Asm3: return kAsm3;
  case sbr::Kinetics::Asm2C:
  case sbr::Kinetics::Asm2D: return kAsm2C;
  default: return kAsm2;
  }
}

}  // namespace

namespace {
// The share of Vmax over which the velocity bends onto its cap.
constexpr double kVelocityCapBand = 0.01;
double exponential_term(double b, double Xs) { return b * Xs < 20.0 ? std::exp(-b * Xs) : 0.0; }
}  // namespace

// At zero excess the two terms cancel. With b1 = 0.0005, b2 = 0.005 and an excess of 1000, e is
// 0.607 - 0.007 = 0.600. The outer max holds the velocity at 0 where b1 exceeds b2 and e turns
// negative.
double settling_velocity(double V0, double Vmax, double b1, double b2, double excess) {
  const double e = exponential_term(b1, excess) - exponential_term(b2, excess);
  // A layer's solids pass through the cap as they settle out: a hard min there is a kink in
  // the flux that an extrapolating method's estimate misses when a step spans it (its
  // columns assume a smooth solution), so the cap is rounded over a hundredth of Vmax.
  return std::max(0.0, smooth_cap(V0 * e, Vmax, kVelocityCapBand * Vmax));
}

double boundary_velocity(double hindered, double vs, double xs, double vsBelow, double xsBelow,
                         int decided) {
  if (decided < 0 ? hindered > xsBelow : decided == 0) return vs;
  // Compares the excess-solids fluxes and converts the smaller back to a velocity: 4 x 1000 above
  // against 1 x 3000 below gives 3000 / 1000 = 3 instead of 4. The test on xs keeps the division
  // from zero.
  if (xs > 0.0) return std::min(vs * xs, vsBelow * xsBelow) / xs;
  return vs;
}

void ZEM3SETTLE(int N, double V, double maxVolume, double area, const double* SP, const double* Y,
                double* DY, double Xref) {
  settle(kOwn, N, V, maxVolume, area, SP, Y, DY, Xref, 0.0, 0.0);
}
void IA1SETTLE(int N, double V, double maxVolume, double area, const double* SP, const double* Y,
               double* DY, double Xref, double BODOfVolatileSolids, double BODOfBiomass) {
  settle(kAsm1, N, V, maxVolume, area, SP, Y, DY, Xref, BODOfVolatileSolids, BODOfBiomass);
}
void IA2SETTLE(int N, double V, double maxVolume, double area, const double* SP, const double* Y,
               double* DY, double Xref) {
  settle(kAsm2, N, V, maxVolume, area, SP, Y, DY, Xref, 0.0, 0.0);
}
void IA2CSETTLE(int N, double V, double maxVolume, double area, const double* SP, const double* Y,
                double* DY, double Xref) {
  settle(kAsm2C, N, V, maxVolume, area, SP, Y, DY, Xref, 0.0, 0.0);
}
void IA3SETTLE(int N, double V, double maxVolume, double area, const double* SP, const double* Y,
               double* DY, double Xref, double, double) {
  settle(kAsm3, N, V, maxVolume, area, SP, Y, DY, Xref, 0.0, 0.0);
}

void batch_settle(sbr::Kinetics k, int N, double V, double maxVolume, double area, const double* SP,
                  const double* Y, double* DY, double Xref, double Bv, double Bb,
                  const signed char* decided, int top, int topPasses, double draw, bool carries) {
  // The named routines have no arguments for these options, so any one of them goes straight to
  // the kernel.
  if (decided || top > 0 || topPasses >= 0 || draw > 0.0 || carries) {
    settle(member_of(k, carries), N, V, maxVolume, area, SP, Y, DY, Xref, Bv, Bb, nullptr, decided,
           top, topPasses, draw);
    return;
  }
  switch (k) {
  case sbr::Kinetics::Own3: ZEM3SETTLE(N, V, maxVolume, area, SP, Y, DY, Xref); break;
  case sbr::Kinetics::Asm1: IA1SETTLE(N, V, maxVolume, area, SP, Y, DY, Xref, Bv, Bb); break;
  case sbr::Kinetics::Asm3: IA3SETTLE(N, V, maxVolume, area, SP, Y, DY, Xref, Bv, Bb); break;
  case sbr::Kinetics::Asm2C:
  case sbr::Kinetics::Asm2D: IA2CSETTLE(N, V, maxVolume, area, SP, Y, DY, Xref); break;
  default: IA2SETTLE(N, V, maxVolume, area, SP, Y, DY, Xref); break;
  }
}

double next_layer_boundary(int N, double V, double maxVolume, double rate, double near) {
  double to = std::numeric_limits<double>::quiet_NaN();
  // A NaN rate passes the first test, because NaN != 0 is true, and needs its own.
  if (!(rate != 0.0) || std::isnan(rate) || !std::isfinite(V) || N < 1) return to;
  const double capacity = maxVolume / N;
  for (int k = 0; k < N; ++k) {
    const double b = k * capacity;
    // The negated comparisons accept the first candidate while `to` is still NaN. With four layers
    // of 100 and V = 250, a falling surface gives 200 and a rising one 300; from 350 upwards the
    // result stays NaN, as the full volume is no boundary.
    if (rate < 0.0 ? b < V - near && !(b <= to) : b > V + near && !(b >= to)) to = b;
  }
  return to;
}

int surface_layer(int N, double V, double maxVolume, double rate, double near) {
  const double capacity = maxVolume / N;
  const double k = std::round(V / capacity);
  const bool onBoundary = k >= 0.0 && k < N && std::fabs(V - k * capacity) <= near;
  // Twice `near` puts V clearly on one side, whatever rounding left it at. With four layers of 100
  // and V = 200, filling gives layer 2 and emptying layer 3, counted from the top.
  if (onBoundary && (rate > 0.0 || rate < 0.0)) V = k * capacity + std::copysign(2.0 * near, rate);
  return sbr::Layers(N, V, maxVolume).top;
}

double batch_top_cut(sbr::Kinetics k, int N, double V, double maxVolume, double area,
                     const double* SP, const double* Y, double Xref, double Bv, double Bb, int top,
                     double draw, bool carries) {
  double cut = std::numeric_limits<double>::quiet_NaN();
  // Only the ASM1 measure of solids reads the two ratios.
  settle(member_of(k, carries), N, V, maxVolume, area, SP, Y, nullptr, Xref, Bv, Bb, &cut, nullptr,
         top, -1, draw);
  return cut;
}

namespace {
// A layer within `near` of the threshold is at it.
int decide_hindered(double hindered, double xsBelow, double near) {
  return xsBelow + near >= hindered ? 1 : 0;
}
}  // namespace

double batch_hindered_switch(sbr::Kinetics k, int N, double V, double maxVolume, double area,
                             const double* SPp, const double* Y, double Xref, double Bv, double Bb,
                             signed char* decided, double* excessNow, const double* previous,
                             double since, bool carries) {
  const Member& m = member_of(k, carries);
  const auto SP = one_based(SPp);
  const double hindered = SP(6), Xmin = SP(5) * Xref;
  const double near = 1e-9 * std::max(1.0, std::fabs(hindered)),
               aim = 1e-4 * std::max(1.0, std::fabs(hindered));
  const auto layer = [&](int j) { return OneBased<const double>(Y + int64_t{m.stride} * (j - 1)); };
  const auto excess = [&](int j) { return std::max(m.solids(layer(j), Bv, Bb) - Xmin, 0.0); };
  // Both output arrays are filled before the early return, so they hold N - 1 entries even when no
  // layer is wetted, and `decided` is ready for the settle call below.
  for (int j = 1; j < N; ++j)
    decided[j - 1] = static_cast<signed char>(decide_hindered(hindered, excess(j + 1), near));
  for (int j = 1; j < N; ++j) excessNow[j - 1] = excess(j + 1);
  const sbr::Layers layers(N, V, maxVolume);
  if (!layers.wetted() || N < 2 || N > sbr::kMaxLayers) return kNoSwitch;
  // The settling alone moves the layers' solids; how fast each lower layer nears the
  // threshold from its side.
  std::vector<double> D(static_cast<size_t>(m.stride) * N, 0.0);
  settle(m, N, V, maxVolume, area, SPp, Y, D.data(), Xref, Bv, Bb, nullptr, decided);
  double span = kNoSwitch;
  for (int j = std::max(layers.top, 1); j < N; ++j) {
    // Since the solids measure is linear, applying it to the derivatives of layer j + 1 gives the
    // rate of that layer's solids.
    const double settling =
        m.solids(OneBased<const double>(D.data() + int64_t{m.stride} * j), Bv, Bb);
    // With a threshold of 3000, `aim` is 0.3; an excess that rose from 2890 to 2900 in 0.1 h moves
    // at 100 per hour and has 100.3 to go, so the stop falls about 1.003 h ahead.
    span = std::min(span, hindered_crossing(decided[j - 1] != 0, excess(j + 1),
                                            previous ? previous[j - 1] : std::nan(""), since,
                                            settling, hindered, aim));
  }
  return span;
}

}  // namespace velda::engine
