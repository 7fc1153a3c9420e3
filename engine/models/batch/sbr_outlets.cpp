#include "models/batch/sbr_outlets.h"

#include <algorithm>
#include <cmath>

#include "models/asm/given_organics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/outlet_solids.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_contents.h"
#include "models/batch/batch_carried.h"
#include "models/batch/batch_record.h"
#include "models/batch/sbr_layout.h"
#include "models/metals/metal_phosphate.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using Layer = OneBased<const double>;
using Out = OneBased<double>;
using Par = OneBased<const double>;

static_assert(sbr::model_of(1720)->carried == batch_carried::kCount);

// The time (h) over which a filling tank's intake falls to 0 as it comes to its maximum.
constexpr double kLastFillHours = 0.01;

struct Factors {
  Par P;
  int shift;  // ASM2D keeps its composition factors two places further on
  double operator()(int k) const { return P(k + shift); }
};

// One member's mapping from the drawn layer to the outlet's determinands.
template <class Map>
void outlets(double t, double* S, ProcessRecord pr, const double* P1p, const double* Up,
             const double* Yp, const sbr::Model& model, Map map) {
  const auto P1 = one_based(P1p);
  // The routine receives the operations from their second value; the block's own
  // numbering reads from the first.
  const auto U = one_based(Up - 1);
  const auto Y = one_based(Yp);
  const sbr::Cycle cycle(t, U);
  const auto record = [&](int32_t s) { return Out(S + int64_t{kStreamLength} * (s - 1)); };
  const Out decant = record(pr.outlet(1)), waste = record(pr.outlet(2)),
            bypass = record(pr.outlet(3));
  ZERO1(decant.data());
  ZERO1(waste.data());
  const auto inlet = OneBased<const double>(S + int64_t{kStreamLength} * (pr.inlet(1) - 1));
  for (int e = 1; e <= kStreamLength; ++e) bypass(e) = inlet(e);

  const double tc = cycle.tc;
  const double V = Y(1), maxVolume = P1(sbr::kMaxVolume);
  if (tc < cycle.C1) return;
  if (tc < cycle.C3) {
    // The fill takes what the tank has room for and bypasses the rest, at the inlet's
    // composition: over the last few minutes before the tank is full what it takes
    // falls to 0 in proportion to the room left, so the volume comes to its maximum
    // and stays there. Shutting the inflow off at the maximum instead would switch it
    // within an integrator's step, which then carries the volume past the maximum.
    const double Qin = std::max(0.0, inlet(kFlow));
    const double room = maxVolume - V;
    const double taken = std::clamp(room / kLastFillHours, 0.0, Qin);
    bypass(kFlow) = Qin - taken;
    if (!(bypass(kFlow) > 0.0)) ZERO1(bypass.data());
    return;
  }
  if (tc < cycle.C5) return;
  const bool decantPhase = tc < cycle.C6;
  decant(kFlow) = U(decantPhase ? sbr::kDecantFlow1 : sbr::kDecantFlow2);
  waste(kFlow) = U(decantPhase ? sbr::kWasteFlow1 : sbr::kWasteFlow2);

  const int n = whole_number(P1(sbr::kLayers));
  const int W = whole_number(U(sbr::kWasteLayer));
  const int top = sbr::Layers(n, V, maxVolume).top;
  // An empty tank has no surface layer: it decants nothing. Otherwise the decant comes
  // down to MinVolume by its draw (`sbr::decant_draw`), never below it.
  decant(kFlow) = top > n ? 0.0 : sbr::decant_draw(V, P1(sbr::kMinVolume), decant(kFlow));
  if (top > W) waste(kFlow) = 0.0;
  const auto fill = [&](Out o, int k) {
    if (!(o(kFlow) > 0.0)) return;
    o(kTemperature) = Y(2);
    o(kPH) = 7.0;
    map(Layer(Yp + 2 + int64_t{model.stride} * (k - 1)), o, P1);
  };
  fill(decant, top);
  fill(waste, W);
}

using namespace batch_record;

// The part every member of the ASM2 family shares.
void asm2_variant_common(Layer c, Out o, Factors P, double Bb) {
  o(kVFA) = c(3);
  o(kSolBOD) = c(2);
  o(kSolInertCOD) = c(7);
  o(kPartBOD) = c(9) + c(10) + c(11) + c(13) + c(14);
  o(kPartInertCOD) = c(8);
  const OutletSolids solids = outlet_solids(
      P(86) * c(8) + P(87) * c(9) + (c(10) + c(11) + c(14)) / Bb + 0.6 * c(13) + 3.23 * c(12),
      c(15));
  o(kVolS) = solids.volatileSolids;
  o(kNonVolS) = solids.nonVolatile;
  o(kSolNH3) = c(4);
  o(kSolNO3) = c(5);
  o(kSolPO4) = c(6);
  o(kSolO2) = c(1);
  o(kPHBInVPRem) = c(13);
  o(kPolyPInVPRem) = c(12);
  o(kVAuto) = P(88) * c(14);
  o(kVHet) = P(88) * c(10);
  o(kVPRem) = P(88) * c(11);
  // The tank's precipitates in the stream's measure, whatever its f_MeOH and f_MeP
  // (kinetic values 77 and 78).
  o(kMeOH) = c(16);
  o(kMeP) = c(17);
  metal_phosphate::reweigh(o(kMeOH), o(kMeP), o(kSolPO4), o(kNonVolS), {P(89), P(90)},
                           metal_phosphate::kRecordMeasure);
}

// The member of the ASM2 family behind an SBR code.
Asm2Model asm2_member(int32_t code) {
  switch (code) {
  case 1703: return Asm2Model::Asm2;
  case 1704: return Asm2Model::Asm2A;
  case 1705: return Asm2Model::Asm2B;
  case 1706: return Asm2Model::Asm2C;
  default: return Asm2Model::Asm2D;
  }
}

// A layer of the ASM2 family: its organic nitrogen and phosphorus as the lanes of the same
// member write them, from components of its own (ASM2, A and B: the biomass nitrogen that
// the feed took out of the particulate organic nitrogen back beside X_N,org) or by the
// contents of the COD fractions and biomass (C and D).
void asm2_family_map(Layer c, Out o, Par p, double Bb, int32_t code) {
  asm2_variant_common(c, o, Factors{p, code == 1707 ? 2 : 0}, Bb);
  double components[asm2::kFullComponents] = {};
  for (int k = 1; k <= sbr::model_of(code)->components; ++k) components[k - 1] = c(k);
  asm2_contents(asm2_member(code), p.at(sbr::kKinetic)).write(components, o.data());
}

void own3_map(Layer c, Out o, Par P, double Bv, double Bb) {
  o(kSolBOD) = c(1);
  o(kPartBOD) = Bb * (c(6) + c(7) + c(8) + c(9)) + c(11);
  const OutletSolids solids = outlet_solids(c(6) + c(7) + c(8) + c(9) + c(11) / Bv, c(10));
  o(kVolS) = solids.volatileSolids;
  o(kNonVolS) = solids.nonVolatile;
  o(kSolNH3) = c(2);
  o(kSolNO3) = c(3);
  o(kPartOrgN) = P(42) * o(kVolS);
  o(kSolPO4) = c(5);
  o(kSolO2) = c(4);
  o(kVAuto) = c(6);
  o(kNVAuto) = c(7);
  o(kVHet) = c(8);
  o(kNVHet) = c(9);
}

void asm1_map(Layer c, Out o, Par P, double Bv, double Bb) {
  o(kSolBOD) = c(2);
  o(kSolInertCOD) = c(1);
  o(kPartBOD) = c(4) + c(5) + c(6);
  o(kPartInertCOD) = c(3);
  o(kVolS) = (c(3) + c(4)) / Bv + (c(5) + c(6)) / Bb;
  o(kNonVolS) = c(13);
  o(kSolNH3) = c(9);
  o(kSolNO3) = c(8);
  o(kSolOrgN) = c(10);
  // The layers hold XND apart; the stream's particulate organic nitrogen holds the
  // biomass nitrogen too (iXB, kinetic value 24), as the feed took it out.
  o(kPartOrgN) = c(11) + P(36) * (c(5) + c(6));
  // The nitrogen that decay binds in its inert products (X_I) stays with them (iXP,
  // kinetic value 25).
  o(kXndon) = P(37) * c(3);
  o(kSolPO4) = c(12);
  o(kSolO2) = c(7);
  o(kVAuto) = c(6) / Bb;
  o(kVHet) = c(5) / Bb;
}

void asm3_map(Layer c, Out o, Par P, double Bv, double Bb) {
  o(kSolBOD) = c(3);
  o(kSolInertCOD) = c(2);
  o(kPartBOD) = c(9) + c(10) + c(11) + c(12);
  o(kPartInertCOD) = c(8);
  const OutletSolids solids =
      outlet_solids((c(8) + c(9)) / Bv + (c(10) + c(12)) / Bb + 0.6 * c(11), c(13));
  o(kVolS) = solids.volatileSolids;
  o(kNonVolS) = solids.nonVolatile;
  o(kSolNH3) = c(4);
  o(kSolNO3) = c(6);
  o(kSolOrgN) = P(50) * c(3);
  o(kPartOrgN) = P(52) * c(9) + P(53) * (c(10) + c(12));
  o(kSolPO4) = c(14);
  o(kSolO2) = c(1);
  o(kPHBInVPRem) = c(11);
  o(kVAuto) = P(56) * c(12);
  o(kVHet) = P(56) * c(10);
  o(kAlkalinity) = c(7);
  o(kSndon) = P(49) * c(2);
  o(kXndon) = P(51) * c(8);
}

void sbr_outlets(int32_t code, double t, double* S, ProcessRecord pr, const double* P1,
                 const double* U, const double* Y, double Bv, double Bb) {
  const sbr::Model& m = *sbr::model_of(code);
  outlets(t, S, pr, P1, U, Y, m, [&](Layer c, Out o, Par P) {
    batch_outlet_values(code, c.data(), o.data(), P.data(), Bv, Bb, m.carried > 0);
  });
}

}  // namespace

void batch_outlet_values(int32_t code, const double* layer, double* record, const double* P1,
                         double Bv, double Bb, bool carries) {
  const Layer c(layer);
  const Out o(record);
  const Par P(P1);
  switch (code) {
  case 1701: own3_map(c, o, P, Bv, Bb); break;
  case 1702: asm1_map(c, o, P, Bv, Bb); break;
  case 1703:
  case 1704:
  case 1705:
  case 1706:
  case 1707: asm2_family_map(c, o, P, Bb, code); break;
  case 1720: asm3_map(c, o, P, Bv, Bb); break;
  default: break;
  }
  const sbr::Model* m = sbr::model_of(code);
  if (carries && m && m->carried > 0)
    batch_carried::write(batch_inert_contents(m->kinetics, P1), layer + m->components, record);
}

InertContents batch_inert_contents(sbr::Kinetics k, const double* P1) {
  const double* K = P1 + sbr::kKinetic - 1;
  switch (k) {
  case sbr::Kinetics::Asm1: return asm1_inert_contents(K);
  case sbr::Kinetics::Asm3: return asm3_inert_contents(K);
  default: return {};
  }
}

namespace {

int32_t code_of(sbr::Kinetics k) {
  for (const sbr::Model& m : sbr::kModels)
    if (m.kinetics == k) return m.code;
  return 0;
}

// What the outlets of kinetics k write of the feed out[1..C] over a cleared record.
void feed_written(sbr::Kinetics k, const double* out, const double* P1, double Bv, double Bb,
                  double* written) {
  std::fill(written, written + kStreamLength, 0.0);
  batch_outlet_values(code_of(k), out + 1, written, P1, Bv, Bb);
}

// A model that keeps its suspended solids whole writes as volatile what its fractions
// stand for and the rest as non-volatile: the feed's solids are its non-volatile solids
// beside those volatile ones, so that those pass as they came. A feed whose particulates
// come in other proportions than the model's fractions give (a primary tank's settled
// water carries its inert COD on fewer solids) wrote them back below 0 from the sum of
// its own.
void reweigh_feed_solids(sbr::Kinetics k, const double* inlet, const double* written, double* out) {
  const int whole = k == sbr::Kinetics::Own3   ? 10
                    : k == sbr::Kinetics::Asm3 ? 13
                    : k == sbr::Kinetics::Asm1 ? 0
                                               : 15;
  const double reweighed = written[VELDA_SR_VOL_S - 1] - inlet[VELDA_SR_VOL_S - 1];
  // A caller that gives no BOD measure leaves the solids as the record sums them.
  if (whole > 0 && std::isfinite(reweighed)) out[whole] += reweighed;
}

// The 1-based components of the ammonia and the phosphate of the ASM2 family and ASM3.
int feed_ammonia(sbr::Kinetics k) { return k == sbr::Kinetics::Asm1 ? 9 : 4; }
int feed_phosphate(sbr::Kinetics k) {
  return k == sbr::Kinetics::Asm1 ? 12 : k == sbr::Kinetics::Asm3 ? 14 : 6;
}

}  // namespace

void batch_settle_feed(sbr::Kinetics k, const double* inlet, const double* P1, double* out,
                       double Bv, double Bb, bool carries) {
  double written[kStreamLength];
  feed_written(k, out, P1, Bv, Bb, written);
  reweigh_feed_solids(k, inlet, written, out);
  if (k == sbr::Kinetics::Own3) return;
  // What the tank carries leaves as it came. One that holds no state for what a feed's
  // inerts carry beyond its model's content writes their organic N and P at that content,
  // the rest settling on its ammonia and phosphate with every other difference. Taken as
  // its X_I implies it, whatever the feed gave, a feed's inert nitrogen was lost or made.
  if (carries) batch_carried::as_fed(inlet, written);
  settle_given_organics(inlet, written, out[feed_ammonia(k)], out[feed_phosphate(k)]);
}

void batch_settle_carried_feed(sbr::Kinetics k, const double* inlet, const double* P1, double share,
                               const std::function<void(double share, double* out)>& convert,
                               double* out, double Bv, double Bb, bool carries) {
  if (k == sbr::Kinetics::Own3 || k == sbr::Kinetics::Asm1) {
    convert(share, out);
    batch_settle_feed(k, inlet, P1, out, Bv, Bb, carries);
    return;
  }
  settle_carried_biomass(
      inlet, share, feed_ammonia(k), feed_phosphate(k), out + 1,
      [&](double held, double* c) { convert(held, c - 1); },
      [&](const double* c, double* written) {
        feed_written(k, c - 1, P1, Bv, Bb, written);
        // What the tank carries leaves as it came.
        if (carries) batch_carried::as_fed(inlet, written);
      });
  // The settlement moves the ammonia and the phosphate alone, of which the volatile solids
  // written take nothing.
  double written[kStreamLength];
  feed_written(k, out, P1, Bv, Bb, written);
  reweigh_feed_solids(k, inlet, written, out);
}

void SBRZEM3S(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
              const double* Y, double Bv, double Bb, double) {
  sbr_outlets(1701, t, S, pr, P1, U, Y, Bv, Bb);
}
void SBRIA1S(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double Bv, double Bb, double) {
  sbr_outlets(1702, t, S, pr, P1, U, Y, Bv, Bb);
}
void SBRIA2S(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double, double Bb) {
  sbr_outlets(1703, t, S, pr, P1, U, Y, 0.0, Bb);
}
void SBRIA2AS(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
              const double* Y, double, double Bb) {
  sbr_outlets(1704, t, S, pr, P1, U, Y, 0.0, Bb);
}
void SBRIA2BS(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
              const double* Y, double, double Bb) {
  sbr_outlets(1705, t, S, pr, P1, U, Y, 0.0, Bb);
}
void SBRIA2CS(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
              const double* Y, double, double Bb) {
  sbr_outlets(1706, t, S, pr, P1, U, Y, 0.0, Bb);
}
void SBRIA2DS(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
              const double* Y, double, double Bb) {
  sbr_outlets(1707, t, S, pr, P1, U, Y, 0.0, Bb);
}
void SBRIA3S(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double Bv, double Bb, double) {
  sbr_outlets(1720, t, S, pr, P1, U, Y, Bv, Bb);
}

}  // namespace velda::engine
