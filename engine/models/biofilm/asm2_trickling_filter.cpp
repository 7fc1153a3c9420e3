#include "models/biofilm/asm2_trickling_filter.h"

#include <algorithm>
#include <cmath>

#include "models/asm/carried_particulates.h"
#include "models/asm/given_organics.h"
#include "models/asm/outlet_solids.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_contents.h"
#include "models/asm2/asm2_hydraulics.h"
#include "models/biofilm/asm2_film.h"
#include "models/biofilm/trickling_frame.h"
#include "models/metals/metal_phosphate.h"

namespace velda::engine {
namespace {

// The seven solutes take the ASM1 filters' diffusivities by number.
constexpr FrameLayout kAsm2Frame{.solutes = kAsm2Solutes,
                                 .diffusivity = {8, 8, 11, 10, 9, 13, 12},
                                 .multiplierShift = 6,
                                 .oxygen = 3,
                                 .saturation = 20,
                                 .detachment = 21};

// Kinetic position k lies at P1(4 + k).
struct Contents {
  double iTSSXI, iTSSXS, iTSSBM;
  explicit Contents(OneBased<const double> P1)
      : iTSSXI(P1(80)), iTSSXS(P1(81)), iTSSBM(P1(82)), precipitation{P1(83), P1(84)} {}
  // f_MeOH and f_MeP: g of hydroxide bound into g of metal phosphate per g of phosphorus.
  metal_phosphate::Measure precipitation;
};

// The filter's bulk carries its organic N and P as an ASM2d lane's stages do.
Asm2Contents filter_contents(OneBased<const double> P1) {
  return asm2_contents(Asm2Model::Asm2D, P1.at(5));
}

// The volatile solids of 17 bulk values: what its COD fractions, biomass and storage
// products stand for, the biomass at the run's BOD of biomass. The outlet writes them so,
// and the rest of the suspended solids state as non-volatile.
double asm2_filter_volatile(const double* C, double iTSSXI, double iTSSXS, double bodBiomass) {
  return 3.23 * C[11] + 0.6 * C[12] + (C[9] + C[10] + C[13]) / bodBiomass + iTSSXS * C[8] +
         iTSSXI * C[7];
}

// The share of the named biomass and storage products that the inlet's particulate BOD
// holds (carried_share).
double asm2_filter_share(const double* inlet, const Contents& n) {
  auto in = [&](int element) { return inlet[element - 1]; };
  const double named = in(VELDA_SR_V_HET) / n.iTSSBM + in(VELDA_SR_VP_REM) / n.iTSSBM +
                       in(VELDA_SR_V_AUTO) / n.iTSSBM + in(VELDA_SR_PHB_IN_VP_REM);
  return carried_share(named, in(VELDA_SR_PART_BOD));
}

// The 17 values that the inlet brings into stage 1 with the share `held` of its named
// biomass and storage products taken; the biomass as COD by iTSS,BM, which
// the outlet multiplies again; the precipitates in the filter's own stoichiometry.
// The biomass and the storage products are the part of the particulate BOD that the
// record names, as far as it holds them (carried_share), the rest its substrate. The
// suspended solids are the record's non-volatile solids beside the volatile solids that
// the mapped fractions stand for: a feed whose particulates come in other proportions
// than the filter's contents give (a primary tank's settled water carries its inert COD
// on fewer solids) re-weighs its volatile solids by the filter's measure, and its
// non-volatile solids pass as they came, where the sum of the record's solids wrote
// them back below 0.
void asm2_filter_inlet(const double* inlet, const Contents& n, double bodBiomass, double held,
                       double* C) {
  auto in = [&](int element) { return inlet[element - 1]; };
  const double XH = in(VELDA_SR_V_HET) / n.iTSSBM, XPAO = in(VELDA_SR_VP_REM) / n.iTSSBM;
  const double XAUT = in(VELDA_SR_V_AUTO) / n.iTSSBM, XPHA = in(VELDA_SR_PHB_IN_VP_REM);
  const double partBOD = in(VELDA_SR_PART_BOD), named = XH + XPAO + XAUT + XPHA;
  C[0] = in(VELDA_SR_SOL_O2), C[1] = in(VELDA_SR_SOL_BOD), C[2] = in(VELDA_SR_VFA);
  C[3] = in(VELDA_SR_SOL_NH3), C[4] = in(VELDA_SR_SOL_NO3), C[5] = in(VELDA_SR_SOL_PO4);
  C[6] = in(VELDA_SR_SOL_INERT_COD), C[7] = in(VELDA_SR_PART_INERT_COD);
  C[8] = std::max(0.0, partBOD - held * named);
  C[9] = held * XH, C[10] = held * XPAO, C[11] = in(VELDA_SR_POLYP_IN_VP_REM);
  C[12] = held * XPHA, C[13] = held * XAUT;
  C[14] = in(VELDA_SR_NON_VOL_S) + asm2_filter_volatile(C, n.iTSSXI, n.iTSSXS, bodBiomass);
  C[15] = in(VELDA_SR_MEOH), C[16] = in(VELDA_SR_MEP);
  metal_phosphate::reweigh(C[15], C[16], C[5], C[14], metal_phosphate::kRecordMeasure,
                           n.precipitation);
}

}  // namespace

void asm2_filter_settled_inlet(const double* inlet, const double* P1v, double bodBiomass,
                               double* Cin) {
  const auto P1 = one_based(P1v);
  const Contents n(P1);
  // The inlet's given organic N and P that the ASM2d contents of the bulk do not carry go
  // to ammonia and phosphate, what they carry beyond the inlet's comes from there, so the
  // outlet, which writes them by those contents, gives back what came in; its biomass is
  // taken only as far as its N and P hold it at those contents, beside those pools.
  const Asm2Contents contents = filter_contents(P1);
  settle_carried_biomass(
      inlet, asm2_filter_share(inlet, n), asm2::S_NH4, asm2::S_PO4, Cin,
      [&](double held, double* c) { asm2_filter_inlet(inlet, n, bodBiomass, held, c); },
      [&](const double* c, double* written) { asm2_written(inlet, contents, c, false, written); });
}

void BFILIA2EG1(const double* S, ProcessRecord pr, const double* P1v, const double* P2v,
                const double* Y, double* DY, double, double bodBiomass) {
  const auto P1 = one_based(P1v), P2 = one_based(P2v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  const TricklingFrame f = trickling_frame(inlet, P1, P2, kAsm2Frame);
  const int NL = f.NL, NC = kAsm2FilmComponents, block = asm2_filter_block(NL);
  const double* PK = P1.at(5);
  const Contents n(P1);
  const double FXS = n.iTSSXS, FBM = n.iTSSBM, FXI = n.iTSSXI, kA = P2(23);
  FilmGrid grid(NL);
  Asm2FilmRates r;
  double Cin[asm2::kFullComponents] = {};
  asm2_filter_settled_inlet(inlet, P1v, bodBiomass, Cin);
  for (int j = 0; j < f.NS; ++j) {
    const double* Yb = Y + j * block;
    double* DYb = DY + j * block;
    const double LF = Yb[NC * NL] * 1e-6;
    double B[kAsm2Solutes] = {}, CSTAR[kAsm2Solutes] = {};
    IA2KINEG(PK, Yb, f.T, f.DENS, NL, r, false, f.KLC.data(), f.D.data(), LF, B, CSTAR);
    const double growth = grid.integrate_growth(r.MU, LF);
    const double UDET = detachment_velocity(LF, growth, f.kd1, f.kd2);
    const double* C = Yb + NC * NL + 1;
    // The bulk's suspended solids in the film's units (XS left out).
    double XT = std::max(0.0, CODTOSOLIDSASM2(C[7], 8, FXS, FBM, FXI));
    for (int c = 10; c <= 17; ++c) XT += std::max(0.0, CODTOSOLIDSASM2(C[c - 1], c, FXS, FBM, FXI));
    const double UATT = XT * kA / f.DENS;
    const double DLF = UATT + (grid.U[NL - 1] - UDET);
    DYb[NC * NL] = DLF * 1e6;
    IA2FILMEG1(Yb, DYb, NL, LF, DLF, UDET, UATT, r, grid, f.KLC.data(), FXS, FBM, FXI, B, CSTAR);

    double* dC = DYb + NC * NL + 1;
    const double* feed = j == 0 ? Cin : Y + (j - 1) * block + NC * NL + 1;
    for (int c = 0; c < kAsm2FilterBulk; ++c) dC[c] = (feed[c] - C[c]) * f.DIL;
    // Film and liquid exchange one amount across the film's surface.
    for (int c = 0; c < kAsm2Solutes; ++c)
      dC[c] -= asm2_surface_flux(c + 1, Yb, B, CSTAR, f.KLC.data(), grid.U[NL - 1]) / f.hL;
    dC[0] += (f.Cs - C[0]) * f.KLO / f.hL;
    const double* outer = Yb + (NL - 1) * NC;
    double attached[kAsm2FilmComponents] = {};
    attached_solids_asm2(C, UATT, FXS, FBM, FXI, attached);
    for (int c = 8; c <= 17; ++c)
      dC[c - 1] +=
          SOLIDSTOCODASM2(outer[c - 1] * UDET - attached[c - 8], c, FXS, FBM, FXI) * f.DENS / f.hL;
  }
}

void BFILIA2S(double* S, ProcessRecord pr, const double* P1v, const double* Y, double,
              double bodBiomass) {
  const auto P1 = one_based(P1v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  double* out = S + kStreamLength * (pr.outlet(1) - 1);
  const int NS = stage_count(P1), NL = layer_count(P1);
  const double* B = Y + (NS - 1) * asm2_filter_block(NL) + kAsm2FilmComponents * NL + 1;
  if (!(inlet[kFlow - 1] > 0.0)) {
    for (int e = 0; e < kStreamLength; ++e) out[e] = 0.0;
    return;
  }
  const Contents n(P1);
  // What the filter does not model passes from the inlet.
  for (int e = 0; e < kStreamLength; ++e) out[e] = inlet[e];
  auto set = [&](int element, double v) { out[element - 1] = v; };
  auto b = [&](int c) { return B[c - 1]; };
  set(VELDA_SR_SOL_O2, b(1)), set(VELDA_SR_SOL_BOD, b(2)), set(VELDA_SR_VFA, b(3));
  set(VELDA_SR_SOL_NH3, b(4)), set(VELDA_SR_SOL_NO3, b(5)), set(VELDA_SR_SOL_PO4, b(6));
  set(VELDA_SR_SOL_INERT_COD, b(7)), set(VELDA_SR_PART_INERT_COD, b(8));
  set(VELDA_SR_V_HET, n.iTSSBM * b(10)), set(VELDA_SR_VP_REM, n.iTSSBM * b(11));
  set(VELDA_SR_POLYP_IN_VP_REM, b(12)), set(VELDA_SR_PHB_IN_VP_REM, b(13));
  set(VELDA_SR_V_AUTO, n.iTSSBM * b(14));
  // The filter's precipitates in the stream's measure, whatever its stoichiometry.
  const auto held = metal_phosphate::between_measures(b(16), b(17), n.precipitation,
                                                      metal_phosphate::kRecordMeasure);
  set(VELDA_SR_MEOH, held.hydroxide), set(VELDA_SR_MEP, held.metalPhosphate);
  set(VELDA_SR_SOL_PO4, b(6) + held.phosphate);
  set(VELDA_SR_PART_BOD, b(9) + b(10) + b(11) + b(13) + b(14));
  const OutletSolids solids =
      outlet_solids(asm2_filter_volatile(B, n.iTSSXI, n.iTSSXS, bodBiomass), b(15));
  set(VELDA_SR_VOL_S, solids.volatileSolids);
  set(VELDA_SR_NON_VOL_S, solids.nonVolatile + held.solids);
  // Organic nitrogen and phosphorus by the contents of the COD fractions and biomass.
  filter_contents(P1).write(B, out);
}

}  // namespace velda::engine
