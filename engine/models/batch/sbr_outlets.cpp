#include "models/batch/sbr_outlets.h"

#include <algorithm>

#include "models/batch/batch_record.h"
#include "models/batch/sbr_layout.h"
#include "models/metals/metal_phosphate.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using Layer = OneBased<const double>;
using Out = OneBased<double>;
using Par = OneBased<const double>;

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

// The part the ASM2 variants A to D share.
void asm2_variant_common(Layer c, Out o, Factors P, double Bb) {
  o(kVFA) = c(3);
  o(kSolBOD) = c(2);
  o(kSolInertCOD) = c(7);
  o(kPartBOD) = c(9) + c(10) + c(11) + c(13) + c(14);
  o(kPartInertCOD) = c(8);
  o(kVolS) =
      P(86) * c(8) + P(87) * c(9) + (c(10) + c(11) + c(14)) / Bb + 0.6 * c(13) + 3.23 * c(12);
  o(kNonVolS) = c(15) - o(kVolS);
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
  o(kXndpo4) = P(84) * c(8);
  // The phosphorus of the soluble substrate is soluble, that of X_S particulate.
  o(kSorgpo4) = P(83) * c(2);
  o(kSorgndpo4) = P(82) * c(7);
}

void asm2ab_map(Layer c, Out o, Par p, double Bb, int32_t code) {
  const Factors P{p, 0};
  asm2_variant_common(c, o, P, Bb);
  o(kSolOrgN) = c(19);
  o(kPartOrgN) = P(76) * (c(10) + c(11) + c(14)) + c(21);
  o(kSndon) = c(20);
  o(kXndon) = c(22);
  const double biomassP = P(77) * (c(10) + c(11) + c(14));
  o(kXpo4) = code == 1704 ? biomassP + P(85) * c(9) : biomassP + c(18);
}

void asm2cd_map(Layer c, Out o, Par p, double Bb, int32_t code) {
  const Factors P{p, code == 1707 ? 2 : 0};
  asm2_variant_common(c, o, P, Bb);
  o(kSolOrgN) = P(79) * c(2);
  o(kPartOrgN) = P(81) * c(9) + P(76) * (c(10) + c(11) + c(14));
  o(kSndon) = P(78) * c(7);
  o(kXndon) = P(80) * c(8);
  o(kXpo4) = P(85) * c(9) + P(77) * (c(10) + c(11) + c(14));
}

void own3_map(Layer c, Out o, Par P, double Bv, double Bb) {
  o(kSolBOD) = c(1);
  o(kPartBOD) = Bb * (c(6) + c(7) + c(8) + c(9)) + c(11);
  o(kVolS) = c(6) + c(7) + c(8) + c(9) + c(11) / Bv;
  o(kNonVolS) = std::max(0.0, c(10) - o(kVolS));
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
  o(kVolS) = (c(8) + c(9)) / Bv + (c(10) + c(12)) / Bb + 0.6 * c(11);
  o(kNonVolS) = c(13) - o(kVolS);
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

// ASM2 itself, as the activated-sludge lanes write it: the biomass and the stored PHA are
// particulate biodegradable COD, the biomass phosphorus particulate organic phosphorus,
// and the COD fractions carry no phosphorus of their own.
void asm2_map(Layer c, Out o, Par p, double Bb) {
  const Factors P{p, 0};
  asm2_variant_common(c, o, P, Bb);
  o(kSolOrgN) = c(19);
  // The biomass nitrogen that the feed took out of the particulate organic nitrogen.
  o(kPartOrgN) = P(76) * (c(10) + c(11) + c(14)) + c(21);
  o(kSndon) = c(20);
  o(kXndon) = c(22);
  o(kXpo4) = P(77) * (c(10) + c(11) + c(14)) + c(18);
  o(kXndpo4) = o(kSorgpo4) = o(kSorgndpo4) = 0.0;
}

void sbr_outlets(int32_t code, double t, double* S, ProcessRecord pr, const double* P1,
                 const double* U, const double* Y, double Bv, double Bb) {
  outlets(t, S, pr, P1, U, Y, *sbr::model_of(code), [&](Layer c, Out o, Par P) {
    batch_outlet_values(code, c.data(), o.data(), P.data(), Bv, Bb);
  });
}

}  // namespace

void batch_outlet_values(int32_t code, const double* layer, double* record, const double* P1,
                         double Bv, double Bb) {
  const Layer c(layer);
  const Out o(record);
  const Par P(P1);
  switch (code) {
  case 1701: own3_map(c, o, P, Bv, Bb); break;
  case 1702: asm1_map(c, o, P, Bv, Bb); break;
  case 1703: asm2_map(c, o, P, Bb); break;
  case 1704:
  case 1705: asm2ab_map(c, o, P, Bb, code); break;
  case 1706:
  case 1707: asm2cd_map(c, o, P, Bb, code); break;
  case 1720: asm3_map(c, o, P, Bv, Bb); break;
  default: break;
  }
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
