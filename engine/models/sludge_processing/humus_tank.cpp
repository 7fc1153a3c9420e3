#include "models/sludge_processing/humus_tank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "models/asm/carried_particulates.h"
#include "models/hydraulic/stream_records.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

enum Parameter { kSludgeSolids = 1, kArea, kRate95 };
constexpr double kMilligramsPerPercent = 10000.0;
constexpr double kLowestExponent = -80.0;

constexpr int kPartBOD = 7, kInertCOD = 8, kVolatile = 9, kNonVolatile = 10, kPartOrgN = 14,
              kPartOrgP = 44;
constexpr std::array<int, 8> kPassedOn{2, 5, 6, 11, 12, 13, 15, 16};
constexpr std::array<int, 4> kBiomass{21, 22, 23, 24};
constexpr std::array<int, 5> kSettleable{21, 22, 23, 24, kNonVolatile};
// The inert COD is no settleable matter of its own: it is COD of the solids, and splits as
// they do, its organic nitrogen and phosphorus with it, so that the sludge carries it beside
// the solids it belongs to, not concentrated beyond them as it was when it settled at the
// biomass's escape while the other volatile solids stayed in the water.
constexpr std::array<int, 3> kInerts{kInertCOD, int{VELDA_SR_XNDON}, int{VELDA_SR_XNDPO4}};

// Whether the run weighs its particulates as COD: a gram of volatile solids stands for
// more than a gram of oxygen demand only as COD (1.42 g a g of biomass, 1.48 on the IAWQ
// models' streams), for less as BOD (0.5 by default). On COD the other volatile solids'
// share of it counts their inert COD, which the stream holds apart from the particulate
// BOD: taken from the particulate BOD alone, it left the film's shed biomass in the
// water, and the sludge thickened the volatile solids 277 times beside its particulate
// COD, with 0.27 to 0.66 g a g of them where the biomass holds 1.4.
bool cod_measure(double bodVolatileSolids) { return bodVolatileSolids > 1.0; }
// The particulate organic nitrogen and phosphorus are contents of the organic matter the
// particulate BOD counts, the biomass's and the substrate's, and split as it splits. Passed
// on by the solids, they left the sludge with the organic N and P of less than half the COD
// it carried (a deep shaft's sludge: 176 g/l of particulate COD in 50 g/l of solids, its
// organic N and P those of 80 g/l), so that a model downstream that holds them in fixed
// contents of its COD found them wanting and made them from nothing.
constexpr std::array<int, 2> kCarriedByBOD{kPartOrgN, kPartOrgP};

template <class T>
double biomass(OneBased<T> r) {
  double b = 0.0;
  for (int e : kBiomass) b += r(e);
  return b;
}

// What the inlet brings of element e: its biomass as far as its volatile solids hold it
// (carried_share, `held`), every other element as it came. An inlet whose named biomass is
// more than its volatile solids (a film's outlet that counts its biomass by the model's
// solids per COD and its volatile solids by the run's BOD of biomass, or a primary tank's
// settled water at its start) gave the other volatile solids, and the outlets, a negative
// rest.
double brought(OneBased<const double> I, int e, double held) {
  for (int b : kBiomass)
    if (b == e) return held * I(e);
  return I(e);
}

// The share s of the inflow that leaves as sludge: where the clarified water, at the
// overflow rate (1 - s) q of the whole inflow's rate q, carries the other volatile
// solids Vo and the escaping share E of the settleable solids Sset, and the sludge the
// rest at its set solids Csl, so that the solids balance
//   g(s) = s (Csl - SSout) - (SSin - SSout) = 0,  SSout = Vo + Sset E((1 - s) q),
// closes. g rises with s wherever the sludge is thicker than the inflow (its slope is at
// least Csl - Vo - Sset), so its root is one. It is solved by Newton's steps kept inside a
// bracket that every evaluation narrows, to the last digits the arithmetic holds: a split
// left at a loose test moved by a step each time the states brought the test to one pass
// more or less, and the methods' error tests and Newton iterations met a flow that is no
// smooth function of the states.
double sludge_share(double Csl, double SSin, double Vo, double Sset, double q, double q95) {
  struct Balance {
    double g, slope;
  };
  const auto balance = [&](double s) {
    const double r = 1.0 - s;
    const double E = humus_escape(r * q, q95);
    const double ssOut = Vo + Sset * E;
    // d E / d r = E (3 q95 / (r q)) / r, the exponent's own rise.
    const double rise = E > 0.0 ? E * 3.0 * q95 / (r * q) : 0.0;
    return Balance{s * (Csl - ssOut) - (SSin - ssOut), Csl - Vo - Sset * (E + rise)};
  };
  // All of the inflow clarified where nothing need settle (an escape of 1, or an inflow
  // whose settleable solids the clarified water already carries); all of it sludge where
  // the sludge is set no thicker than the inflow, the end the split reaches as the two
  // meet.
  const Balance none = balance(0.0);
  if (!(none.g < 0.0)) return 0.0;
  if (!(Csl > SSin)) return 1.0;
  double lo = 0.0, hi = 1.0;
  // The first guess: the balance at the escape of the whole inflow's rate.
  const double ssOne = Vo + Sset * humus_escape(q, q95);
  double s = Csl > ssOne ? (SSin - ssOne) / (Csl - ssOne) : 0.5;
  if (!(s > lo && s < hi)) s = 0.5 * (lo + hi);
  for (int pass = 1; pass <= kHumusIterations; ++pass) {
    const Balance b = balance(s);
    if (b.g == 0.0) return s;
    (b.g < 0.0 ? lo : hi) = s;
    double next = b.slope > 0.0 ? s - b.g / b.slope : lo - 1.0;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    const double last = s;
    s = next;
    if (std::abs(s - last) <= 4.0 * std::numeric_limits<double>::epsilon() * s ||
        hi - lo <= 4.0 * std::numeric_limits<double>::epsilon() * hi)
      break;
  }
  return s;
}

}  // namespace

double humus_escape(double q, double q95) {
  if (q <= 0.0) return 1.0;
  const double x = -3.0 * q95 / q;
  return x >= kLowestExponent ? std::exp(x) : 0.0;
}

void HUMUS1(double* S, ProcessRecord PR, const double* p, const double& bodVolatileSolids,
            const double& bodBiomass) {
  const auto P = one_based(p);
  const auto I = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto C = stream_record(S, PR.outlet(1));
  auto Sl = stream_record(S, PR.outlet(2));
  const double Q = I(kFlow);
  if (Q <= 0.0) {
    ZERO1(C.data());
    ZERO1(Sl.data());
    return;
  }
  const double A = P(kArea), q95 = P(kRate95);
  const double Csl = P(kSludgeSolids) * kMilligramsPerPercent;
  const double SSin = I(kVolatile) + I(kNonVolatile);
  const double held = carried_share(biomass(I), I(kVolatile));
  const double Vo = std::max(0.0, I(kVolatile) - held * biomass(I));
  // The inert COD among what the other volatile solids stand for, on COD: they carry it
  // through, at the inlet's concentration, and their particulate BOD is the rest of their
  // share.
  const double inertOfVo =
      cod_measure(bodVolatileSolids) ? std::min(I(kInertCOD), Vo * bodVolatileSolids) : 0.0;
  const double Bs = std::max(0.0, I(kPartBOD) - std::max(0.0, Vo * bodBiomass - inertOfVo));
  // The particulate BOD that the other volatile solids carry through, at their own
  // factor, but never more than the inlet brings: where the inlet's particulate BOD is
  // below their share (on a COD basis the benchmark's influent is), none of it settles
  // and it leaves as it came, rather than the clarified water taking more than came in
  // and the sludge a negative rest.
  const double Bo = std::min(std::max(0.0, Vo * bodVolatileSolids - inertOfVo), I(kPartBOD));
  for (auto out : {C, Sl}) {
    for (int e : kPassedOn) out(e) = I(e);
    out(kVolatile) = Vo;
  }

  const double Sset = held * biomass(I) + I(kNonVolatile);
  const double s = sludge_share(Csl, SSin, Vo, Sset, Q / A, q95);
  const double Qs = s * Q, Qc = Q - Qs;
  const double E = humus_escape(Qc / A, q95);
  for (int e : kSettleable) C(e) = brought(I, e, held) * E;
  C(kPartBOD) = Bo + Bs * E;
  C(kFlow) = Qc;
  Sl(kFlow) = Qs;
  // The clarified water's share of what the particulate BOD carries: that of the BOD, or
  // where the inlet brings none, that of the solids; never more than leaves the sludge a
  // rest of at least 0.
  const double SSc = biomass(C) + Vo + C(kNonVolatile);
  const double carried = I(kPartBOD) > 0.0 ? C(kPartBOD) / I(kPartBOD)
                         : SSin > 0.0      ? SSc / SSin
                                           : 1.0;
  for (int e : kCarriedByBOD) C(e) = I(e) * std::min(carried, Qc > 0.0 ? Q / Qc : 1.0);
  // The inert COD splits as the solids it belongs to: what the other volatile solids carry
  // of it as they do, at the inlet's concentration, the rest as the solids.
  const double bySolids = SSin > 0.0 ? SSc / SSin : 1.0;
  const double inertShare = I(kInertCOD) > 0.0
                                ? (inertOfVo + (I(kInertCOD) - inertOfVo) * bySolids) / I(kInertCOD)
                                : bySolids;
  // (+ 0.0 here and in the sludge: an inlet's negative zero is no load, and leaves as none.)
  for (int e : kInerts) C(e) = I(e) * std::min(inertShare, Qc > 0.0 ? Q / Qc : 1.0) + 0.0;
  if (Qc <= 0.0) ZERO1(C.data());
  if (Qs > 0.0) {
    for (int e : {kPartBOD, kInertCOD, kNonVolatile, 21, 22, 23, 24, kPartOrgN, kPartOrgP,
                  int{VELDA_SR_XNDON}, int{VELDA_SR_XNDPO4}})
      Sl(e) = (brought(I, e, held) * Q - C(e) * Qc) / Qs + 0.0;
  } else {
    ZERO1(Sl.data());
  }
  C(kVolatile) += biomass(C);
  Sl(kVolatile) += biomass(Sl);
}

}  // namespace velda::engine
