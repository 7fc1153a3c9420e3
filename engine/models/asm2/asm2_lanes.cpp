#include "models/asm2/asm2_lanes.h"

#include <algorithm>

#include "models/asm/aeration_control.h"
#include "models/asm/outlet_solids.h"
#include "models/asm/wastage_control.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_contents.h"
#include "models/asm2/asm2_hydraulics.h"
#include "models/asm2/asm2_kinetics.h"
#include "models/asm2/asm2_layout.h"
#include "models/asm2/asm2d_kinetics.h"
#include "models/asm_variants/asm2d_alk_kinetics.h"
#include "models/metals/metal_kinetics.h"
#include "models/metals/metal_phosphate.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using namespace asm2;

bool alkalinity_set(Asm2Model m) { return m == Asm2Model::Asm2DAlk || m == Asm2Model::Asm2WAlk; }
bool metals_set(Asm2Model m) { return m == Asm2Model::Metals; }
bool short_set(Asm2Model m) {
  return m == Asm2Model::Asm2C || m == Asm2Model::Asm2D || m == Asm2Model::Asm2W ||
         alkalinity_set(m) || metals_set(m);
}
// The 80-value block (and the 84-value one, which adds its alkalinity switches at the
// end) has two more switches ahead of the composition factors.
int factor_shift(Asm2Model m) {
  return m == Asm2Model::Asm2D || m == Asm2Model::Asm2W || alkalinity_set(m) || metals_set(m) ? 2
                                                                                              : 0;
}
// Ind1 .. Ind20 of the metals set: components 18 to 37, stream elements 48 to 67.
constexpr int kFirstIndustrialComponent = kShortComponents + 1, kFirstIndustrialElement = 48,
              kIndustrialComponents = 20;
constexpr int kAlkalinity = kAsm2dAlkalinity;  // S_ALK in the alkalinity set's stage block

using Kinetics = void (*)(int, const double*, double*, double, const double*, double*, double,
                          const double*, double, const double*, int);

Kinetics kinetics_of(Asm2Model m) {
  switch (m) {
  case Asm2Model::Asm2: return IAWQ2;
  case Asm2Model::Asm2A: return IAWQ2A;
  case Asm2Model::Asm2B: return IAWQ2B;
  case Asm2Model::Asm2C: return IAWQ2C;
  case Asm2Model::Asm2D: return IAWQ2D;
  case Asm2Model::Asm2W: return IAWQ2W;
  case Asm2Model::Asm2DAlk: return IAWQ2D_ALK;
  case Asm2Model::Asm2WAlk: return IAWQ2W_ALK;
  case Asm2Model::Metals: return MET_IAWQ2W;
  }
  return IAWQ2;
}

OneBased<double> record_of(double* S, int32_t stream) {
  return OneBased<double>(S + int64_t{kStreamLength} * (stream - 1));
}

double stage_value(const OneBased<const double> Y, int stride, int64_t i, int c) {
  return Y(LaneLayout::component(stride, i, c));
}

double stage_solids(const double* Y, int stride, int32_t stage) {
  return stage_value(one_based(Y), stride, stage, X_TSS);
}

}  // namespace

Asm2Contents asm2_contents(Asm2Model m, const double* kinetics) {
  const auto K = one_based(kinetics);
  const int f = factor_shift(m);
  Asm2Contents c;
  c.form = m == Asm2Model::Asm2    ? Asm2Contents::Form::Asm2
           : m == Asm2Model::Asm2A ? Asm2Contents::Form::Asm2A
           : m == Asm2Model::Asm2B ? Asm2Contents::Form::Asm2B
                                   : Asm2Contents::Form::Short;
  c.nB = K(64 + f), c.pB = K(65 + f), c.nSI = K(66 + f), c.nSF = K(67 + f), c.nXI = K(68 + f);
  c.nXS = K(69 + f), c.pSI = K(70 + f), c.pSF = K(71 + f), c.pXI = K(72 + f), c.pXS = K(73 + f);
  return c;
}

int asm2_stride(Asm2Model m) {
  if (metals_set(m)) return kMetalComponents + 1;
  return alkalinity_set(m) ? kAsm2dAlkComponents + 1 : short_set(m) ? kShortStride : kFullStride;
}
int asm2_kinetic_parameters(Asm2Model m) {
  return alkalinity_set(m) ? kAsm2dAlkParameters
         : factor_shift(m) ? kAsm2dParameters
                           : kAsm2Parameters;
}

void asm2_unit_rates(Asm2Model m, double t, const double* S, ProcessRecord PR, const double* P1p,
                     const double* P2p, const double* Y, double* DY, double* X, double BBM,
                     bool lane, bool twoFeed) {
  const Asm2Layout L = Asm2Layout::of(P1p, lane, kAsm2LeadingOperations, twoFeed);
  const LaneLayout& p = L.p;
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const int s = asm2_stride(m);
  const double* kinetics = P1.at(p.kinetics);
  const auto K = one_based(kinetics);
  const int shift = factor_shift(m);
  const double iNBM = K(64 + shift), iPBM = K(65 + shift), iTSSBM = K(76 + shift);
  // The lane precipitates by its own f_MeOH and f_MeP; its inlets carry the stream's measure.
  const metal_phosphate::Measure own{K(77 + shift), K(78 + shift)};
  const Asm2Contents contents = asm2_contents(m, kinetics);
  // A unit without a solids control stage has never measured its solids; the value
  // matters only under the wastage methods that it checks for a stage.
  const double measured = p.controlStage > 0 ? stage_solids(Y, s, p.controlStage) : 0.0;
  const int32_t doseStage = whole_number(P2(9));

  // A ditch is a lane with one recirculation, from its last stage back to its first.
  const double ditchFrom = p.N, ditchTo = 1.0, ditchFlow = P1(6);
  const int32_t recycles = lane ? p.m : 1;
  const double* FROM = lane ? P1.at(p.FROM) : &ditchFrom;
  const double* TO = lane ? P1.at(p.TO) : &ditchTo;
  const double* QR = lane ? P2.at(L.QR) : &ditchFlow;
  const auto hydraulics = [&](auto member) {
    member(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), p.N, Y, DY, recycles, FROM, TO, QR, p.V,
           P1.at(p.FV), P1.at(p.FF), P1.at(p.FR), p.wasteMethod, p.wasteStage, iNBM, iPBM, iTSSBM,
           P2(8), P2(7), doseStage, BBM, own, &contents);
  };
  switch (m) {
  case Asm2Model::Asm2: hydraulics(IAHYD2); break;
  case Asm2Model::Asm2A: hydraulics(IAHYD2A); break;
  case Asm2Model::Asm2B: hydraulics(IAHYD2B); break;
  case Asm2Model::Asm2DAlk:
  case Asm2Model::Asm2WAlk:
    IAHYD2D_ALK(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), p.N, Y, DY, recycles, FROM, TO, QR, p.V,
                P1.at(p.FV), P1.at(p.FF), P1.at(p.FR), p.wasteMethod, p.wasteStage, iNBM, iPBM,
                iTSSBM, P2(8), P2(7), doseStage, BBM, s, own, &contents);
    break;
  case Asm2Model::Metals:
    MET_IAHYD2C(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), p.N, Y, DY, recycles, FROM, TO, QR, p.V,
                P1.at(p.FV), P1.at(p.FF), P1.at(p.FR), p.wasteMethod, p.wasteStage, iNBM, iPBM,
                iTSSBM, P2(8), P2(7), doseStage, BBM, s, own, &contents);
    break;
  default:
    // The lane with two feeds (ASM2d only) takes its second feed too.
    if (twoFeed)
      IAHYD22(S, PR.inlet(1), PR.inlet(2), PR.inlet(3), PR.outlet(2), p.N, Y, DY, recycles, FROM,
              TO, QR, p.V, P1.at(p.FV), P1.at(p.FF), P1.at(p.FF2), P1.at(p.FR), p.wasteMethod,
              p.wasteStage, iNBM, iPBM, iTSSBM, P2(8), P2(7), doseStage, s, own, &contents);
    else
      IAHYD2C(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), p.N, Y, DY, recycles, FROM, TO, QR, p.V,
              P1.at(p.FV), P1.at(p.FF), P1.at(p.FR), p.wasteMethod, p.wasteStage, iNBM, iPBM,
              iTSSBM, P2(8), P2(7), doseStage, BBM, s, own, &contents);
    break;
  }
  DOCONT(t, X, P2.at(L.KLAMAX), P2.at(L.KLAMIN), P2.at(L.K), P2.at(L.TAU_I), P2.at(L.SP1),
         P2.at(L.SP2), P2.at(L.SP3), Y + 1, DY + 1, P2.at(L.SP1), P2.at(L.SP2), P2.at(L.K),
         P2.at(L.TAU_I), P1.at(p.TANK), P2.at(L.METH), p.N, s, S_O2, S_NO3, s);
  kinetics_of(m)(p.N, Y + 1, DY + 1, Y[0], X, X + p.N, p.saturation, kinetics, p.V, P1.at(p.FV), s);
  const int64_t k = p.wastage_integral(s);
  WASTE2(P2(3), p.wasteMethod, one_based(Y)(k), one_based(DY)(k), P2(5), P2(4), measured, P2(1),
         P2(2));
}

void asm2_unit_outputs(Asm2Model m, double t, double* S, ProcessRecord PR, const double* P1p,
                       const double* P2, const double* Yp, double BBM, bool lane, bool twoFeed) {
  const LaneLayout L = LaneLayout::of(P1p, lane, twoFeed);
  const int s = asm2_stride(m);
  const auto K = one_based(one_based(P1p).at(L.kinetics));
  const int f = factor_shift(m);
  // Composition factors of the kinetic block.
  const double vXI = K(74 + f), vXS = K(75 + f), cB = K(76 + f);
  const Asm2Contents contents = asm2_contents(m, K.at(1));
  const int nc = std::min(s - 1, kFullComponents);
  const metal_phosphate::Measure own{K(77 + f), K(78 + f)};
  const auto Y = one_based(Yp);
  const double measured = L.wasteMethod > 0 ? stage_solids(Yp, s, L.controlStage) : 0.0;
  // Under wastage method 0 no waste flow is set and none is reported: the hydraulics
  // draw none, so the treated outflow carries the whole inflow.
  // The dose water that the stages take in at the dosing stage leaves with the outflow.
  const int32_t doseStage = whole_number(one_based(P2)(9));
  const double dose = doseStage >= 1 && doseStage <= L.N ? one_based(P2)(8) : 0.0;
  const LaneWaste waste = lane_wastage_step(t, S, PR, L.wasteMethod, P2, measured,
                                            Y(L.wastage_integral(s)), twoFeed ? 3 : 2, dose);
  const auto fill = [&](int32_t outlet, double Q, int64_t i) {
    if (outlet == 0) return;  // a unit without wastage may have no waste outlet
    auto out = record_of(S, outlet);
    if (!(Q > 0.0)) {
      ZERO1(out.data());
      return;
    }
    const auto v = [&](int c) { return stage_value(Y, s, i, c); };
    const double XBM = v(X_H) + v(X_PAO) + v(X_AUT);
    const OutletSolids solids = outlet_solids(
        vXI * v(X_I) + vXS * v(X_S) + XBM / BBM + kPhaSolids * v(X_PHA) + kPolyPSolids * v(X_PP),
        v(X_TSS));
    out(kFlow) = Q;
    out(kTemperature) = Y(1);
    asm2_clear_uncarried(out.data());
    out(VELDA_SR_VFA) = v(S_A);
    out(VELDA_SR_SOL_BOD) = v(S_F);
    out(VELDA_SR_SOL_INERT_COD) = v(S_I);
    out(VELDA_SR_PART_BOD) = v(X_S) + v(X_H) + v(X_PAO) + v(X_PHA) + v(X_AUT);
    out(VELDA_SR_PART_INERT_COD) = v(X_I);
    out(VELDA_SR_VOL_S) = solids.volatileSolids;
    out(VELDA_SR_NON_VOL_S) = solids.nonVolatile;
    out(VELDA_SR_SOL_NH3) = v(S_NH4);
    out(VELDA_SR_SOL_NO3) = v(S_NO3);
    out(VELDA_SR_SOL_PO4) = v(S_PO4);
    out(VELDA_SR_SOL_O2) = v(S_O2);
    out(VELDA_SR_PHB_IN_VP_REM) = v(X_PHA);
    out(VELDA_SR_POLYP_IN_VP_REM) = v(X_PP);
    out(VELDA_SR_V_AUTO) = cB * v(X_AUT);
    out(VELDA_SR_V_HET) = cB * v(X_H);
    out(VELDA_SR_VP_REM) = cB * v(X_PAO);
    // The lane's precipitates in the stream's measure, whatever its f_MeOH and f_MeP.
    out(VELDA_SR_MEOH) = v(X_MeOH);
    out(VELDA_SR_MEP) = v(X_MeP);
    metal_phosphate::reweigh(out(VELDA_SR_MEOH), out(VELDA_SR_MEP), out(VELDA_SR_SOL_PO4),
                             out(VELDA_SR_NON_VOL_S), own, metal_phosphate::kRecordMeasure);
    // Organic nitrogen and phosphorus as the lane's inlets read them.
    double c[kFullComponents] = {};
    for (int k = 1; k <= nc; ++k) c[k - 1] = v(k);
    contents.write(c, out.data());
    if (alkalinity_set(m)) out(VELDA_SR_ALKALINITY) = v(kAlkalinity);
    if (metals_set(m))
      for (int j = 0; j < kIndustrialComponents; ++j)
        out(kFirstIndustrialElement + j) = v(kFirstIndustrialComponent + j);
  };
  fill(PR.outlet(1), waste.outflow, L.N);
  if (waste.fromStage) fill(PR.outlet(2), waste.flow, L.wasteStage);
  else fill_diverted_waste(S, PR.outlet(2), waste);
}

#define VELDA_ASM2_RATES(name, model)                                                        \
  void name(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2, \
            const double* Y, double* DY, double* X, double bodBiomass) {                     \
    asm2_unit_rates(model, t, S, PR, P1, P2, Y, DY, X, bodBiomass, true);                    \
  }
VELDA_ASM2_RATES(ASIAWQ2, Asm2Model::Asm2)
VELDA_ASM2_RATES(ASIAWQ2A, Asm2Model::Asm2A)
VELDA_ASM2_RATES(ASIAWQ2B, Asm2Model::Asm2B)
VELDA_ASM2_RATES(ASIAWQ2C, Asm2Model::Asm2C)
VELDA_ASM2_RATES(ASIAWQ2D, Asm2Model::Asm2D)
VELDA_ASM2_RATES(ASIAWQ2W, Asm2Model::Asm2W)
VELDA_ASM2_RATES(ASIAWQ2D_ALK, Asm2Model::Asm2DAlk)
VELDA_ASM2_RATES(ASIAWQ2W_ALK, Asm2Model::Asm2WAlk)
#undef VELDA_ASM2_RATES

#define VELDA_ASM2_OUTPUTS(name, model)                                                \
  void name(double t, double* S, ProcessRecord PR, const double* P1, const double* P2, \
            const double* Y, double bodBiomass, bool lane) {                           \
    asm2_unit_outputs(model, t, S, PR, P1, P2, Y, bodBiomass, lane);                   \
  }
VELDA_ASM2_OUTPUTS(ASIAWQ2S, Asm2Model::Asm2)
VELDA_ASM2_OUTPUTS(ASIAWQ2AS, Asm2Model::Asm2A)
VELDA_ASM2_OUTPUTS(ASIAWQ2BS, Asm2Model::Asm2B)
VELDA_ASM2_OUTPUTS(ASIAWQ2CS, Asm2Model::Asm2C)
VELDA_ASM2_OUTPUTS(ASIAWQ2DS, Asm2Model::Asm2D)
VELDA_ASM2_OUTPUTS(ASIAWQ2DS_ALK, Asm2Model::Asm2DAlk)
#undef VELDA_ASM2_OUTPUTS

void ASIAWQ22(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double bodBiomass) {
  asm2_unit_rates(Asm2Model::Asm2D, t, S, PR, P1, P2, Y, DY, X, bodBiomass, true, true);
}

void ASIAWQ22S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double bodBiomass) {
  asm2_unit_outputs(Asm2Model::Asm2D, t, S, PR, P1, P2, Y, bodBiomass, true, true);
}

}  // namespace velda::engine
