/*
 * Computes the biological and chemical reaction terms of an activated sludge model with two-step
 * nitrification, iron precipitation and industrial compounds. A stoichiometric matrix built from
 * the parameters is multiplied by the process rates of each stage, and the products are added to
 * the derivatives. Degradation and stripping of the industrial compounds, and the gas exchange,
 * are then added directly, outside the matrix. Process numbers tie the parts together: a column of
 * the matrix, a rate and the inhibition list must all use the same number for the same process.
 */
#include "models/industrial/industrial_kinetics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "models/aox/aox_properties.h"
#include "models/asm/asm3_kinetics.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

using enum industrial_state::State;

// g COD per g N reduced to nitrogen gas from nitrite and from nitrate; g O2 per g N
// oxidised from ammonia to nitrite and from nitrite to nitrate; solids per COD stored.
constexpr double kNitriteCod = 1.71, kNitrateCod = 2.86;
// The nitrifiers' oxygen demand is this value less the yield, divided by the yield, because the
// COD built into biomass is not oxidised.
constexpr double kAmmoniaOxygen = 3.43, kNitriteOxygen = 1.14;
constexpr double kStoredSolids = 0.6;
// Iron: solids of the hydroxide and of the phosphate, and phosphorus of the phosphate, per g Fe.
constexpr double kHydroxideSolids = 107.0 / 56.0, kPhosphateSolids = 151.0 / 56.0;
constexpr double kPhosphatePhosphorus = 31.0 / 56.0;
// Volatile fatty acids' diffusivity in water, m2/s.
constexpr double kVfaDiffusivity = 5.69e-10;
// Amounts at or below this count as absent where a rate would otherwise divide by a vanishing sum.
constexpr double kThreshold = 1e-10;
constexpr int kCompoundBlock = 78;  // KI, a, b, c of compound n from 78 + 4 (n - 1)
// Process numbers of storage (2 to 4), heterotrophic growth (5 to 7) and growth of the two
// nitrifiers (14 and 18). Decay and hydrolysis are not inhibited.
constexpr int kInhibited[] = {2, 3, 4, 5, 6, 7, 14, 18};

// Parameters come in pairs, the rate at 15 °C and then its temperature coefficient. A coefficient
// of 0.07 at 25 °C multiplies the rate by exp(0.7), about 2.01.
double at_temperature(const OneBased<const double>& P, int k, double T) {
  return P(k) * std::exp(P(k + 1) * (T - 15.0));
}

// Field 0 is KI and fields 1 to 3 are a, b and c, so field 1 of compound 2 is parameter 83. n must
// be at least 1: 0 would land on parameters 74 to 77, which serve other processes.
double compound_value(const OneBased<const double>& P, int n, int field) {
  return P(kCompoundBlock + 4 * (n - 1) + field);
}

// Death or endogenous respiration of a biomass, aerobic and on either acceptor.
void death_columns(IndustrialMatrix& S, int biomass, int aerobic, double fXI, double iNBM,
                   double iNXI, double iSSBM, double iSSXI) {
  // The three columns share the biomass lost, the inert matter left, the nitrogen released beyond
  // what the inert part keeps, and the change in solids. They differ only in the electron acceptor
  // set below.
  for (int k = 0; k < 3; ++k) {
    const int j = aerobic + k;
    S(biomass, j) = -1.0;
    S(XI, j) = fXI;
    S(SNH, j) = iNBM - fXI * iNXI;
    S(XSS, j) = fXI * iSSXI - iSSBM;
  }
  // The COD that does not become inert is oxidised. With fXI = 0.2, 0.8 g of COD takes 0.8 g of
  // oxygen, 0.8 / 1.71 = 0.47 g of nitrite nitrogen or 0.8 / 2.86 = 0.28 g of nitrate nitrogen.
  S(SO, aerobic) = -(1.0 - fXI);
  S(SNO2, aerobic + 1) = -(1.0 - fXI) / kNitriteCod;
  S(SN2, aerobic + 1) = (1.0 - fXI) / kNitriteCod;
  S(SNO3, aerobic + 2) = -(1.0 - fXI) / kNitrateCod;
  S(SN2, aerobic + 2) = (1.0 - fXI) / kNitrateCod;
}

}  // namespace

// Saturation on S1 while S2 competes for the same place. With both at their constants each gets
// 1/3, and the two calls with swapped arguments together stay below 1, so nitrite and nitrate
// cannot double the anoxic rate. An S1 that is not positive gives 0, and a negative S2 does not
// compete.
double COMPETE(double S1, double K1, double S2, double K2) {
  if (!(S1 > 0.0)) return 0.0;
  const double second = S2 > 0.0 ? S2 / K2 : 0.0;
  return (S1 / K1) / (1.0 + S1 / K1 + second);
}

// Falls linearly with chloride, to 0.942 at 20000, and is held at 0 from about 345000 on so that
// no rate changes sign.
double CL_ON(double chloride) { return std::max(0.0, 1.0 - 2.9e-6 * chloride); }

// S equal to KI halves the rate. A KI of 0 or less switches the inhibition off.
double INHIB(double S, double KI) { return KI > 0.0 ? KI / (S + KI) : 1.0; }

// Translates a state position into the compound number that indexes the parameter block and the
// AOX property table. 0 means that the position has no compound, and must not be passed on as an
// index.
int MAP_CHEM(int position) {
  switch (position) {
  case SCl: return 4;
  case kCompound3: return 3;
  case kDegradableAox: return 1;
  case kInertAox: return 2;
  default: return position >= kFirstDegraded && position <= kLastDegraded ? position - 22 : 0;
  }
}

// The polynomial in the absolute temperature gives the natural logarithm of the saturation in
// mg/l, and the chloride term lowers it. At 20 °C without chloride the result is about 9.09 mg/l.
double DISS_O2(double T, double chloride) {
  const double TK = T + 273.15;
  const double TK2 = TK * TK, TK3 = TK2 * TK, TK4 = TK3 * TK;
  const double chl = 0.001 * chloride;
  const double lnC = -139.34411 + 1.575701e5 / TK - 6.642308e7 / TK2 + 1.2438e10 / TK3 -
                     8.621949e11 / TK4 - chl * (0.031929 - 19.428 / TK + 3867.3 / TK2);
  return std::exp(lnC);
}

// Rows are states and columns are processes. Only the entries that matter are assigned, so the
// rest must start at zero. The alkalinity row is derived from the ammonia, nitrite and nitrate
// rows and therefore has to be filled after them.
IndustrialMatrix industrial_stoichiometry(const double* Pp) {
  const auto P = one_based(Pp);
  const double YH = P(50), YHN = P(51), YSTO = P(52), YSTON = P(53), YA1 = P(54), YA2 = P(55);
  const double iNSI = P(57), iNSS = P(58), iNXI = P(59), iNXS = P(60), iNBM = P(61);
  const double iSSXI = P(62), iSSXS = P(63), iSSBM = P(64), fXI = P(65), fSI = P(66);
  IndustrialMatrix S;
  // 1 hydrolysis
  S(XS, 1) = -1.0;
  S(SI, 1) = fSI;
  S(SS, 1) = 1.0 - fSI;
  // Ammonia closes the nitrogen balance: what the particulate substrate held, less what the
  // soluble inert and degradable products keep.
  S(SNH, 1) = iNXS - fSI * iNSI - (1.0 - fSI) * iNSS;
  S(XSS, 1) = -iSSXS;
  // 2 to 4 storage: aerobic, on nitrite, on nitrate
  for (int j = 2; j <= 4; ++j) {
    // Y is the share of the substrate's COD that is stored; the remainder is oxidised, with a
    // separate yield for the two anoxic processes.
    const double Y = j == 2 ? YSTO : YSTON;
    S(SS, j) = -1.0;
    S(SNH, j) = iNSS;
    S(XSTO, j) = Y;
    S(XSS, j) = kStoredSolids * Y;
  }
  S(SO, 2) = -(1.0 - YSTO);
  S(SNO2, 3) = -(1.0 - YSTON) / kNitriteCod;
  S(SN2, 3) = (1.0 - YSTON) / kNitriteCod;
  S(SNO3, 4) = -(1.0 - YSTON) / kNitrateCod;
  S(SN2, 4) = (1.0 - YSTON) / kNitrateCod;
  // 5 to 7 growth of the heterotrophs on the stored polymer
  for (int j = 5; j <= 7; ++j) {
    // One unit of biomass consumes 1 / Y of stored polymer. With YH = 0.63 that is 1.587, of which
    // 0.587 is respired with oxygen.
    const double Y = j == 5 ? YH : YHN;
    S(XH, j) = 1.0;
    S(XSTO, j) = -1.0 / Y;
    S(SNH, j) = -iNBM;
    S(XSS, j) = iSSBM - kStoredSolids / Y;
  }
  // 1 - 1 / Y is negative for a yield below 1, so this consumes the acceptor, and the leading
  // minus in the SN2 entries makes nitrogen gas a product.
  S(SO, 5) = 1.0 - 1.0 / YH;
  S(SNO2, 6) = (1.0 - 1.0 / YHN) / kNitriteCod;
  S(SN2, 6) = -(1.0 - 1.0 / YHN) / kNitriteCod;
  S(SNO3, 7) = (1.0 - 1.0 / YHN) / kNitrateCod;
  S(SN2, 7) = -(1.0 - 1.0 / YHN) / kNitrateCod;
  // 8 to 10 endogenous respiration of the heterotrophs
  death_columns(S, XH, 8, fXI, iNBM, iNXI, iSSBM, iSSXI);
  // 11 to 13 respiration of the stored polymer
  for (int j = 11; j <= 13; ++j) {
    S(XSTO, j) = -1.0;
    S(XSS, j) = -kStoredSolids;
  }
  S(SO, 11) = -1.0;
  S(SNO2, 12) = -1.0 / kNitriteCod;
  S(SN2, 12) = 1.0 / kNitriteCod;
  S(SNO3, 13) = -1.0 / kNitrateCod;
  S(SN2, 13) = 1.0 / kNitrateCod;
  // 14 ammonia oxidisers grow, 15 to 17 die
  S(XA1, 14) = 1.0;
  // With YA1 = 0.24 this is -(3.43 - 0.24) / 0.24 = -13.3 g of oxygen per g of biomass.
  S(SO, 14) = -(kAmmoniaOxygen - YA1) / YA1;
  S(SNH, 14) = -(1.0 / YA1 + iNBM);
  S(SNO2, 14) = 1.0 / YA1;
  S(XSS, 14) = iSSBM;
  death_columns(S, XA1, 15, fXI, iNBM, iNXI, iSSBM, iSSXI);
  // 18 nitrite oxidisers grow, 19 to 21 die
  S(XA2, 18) = 1.0;
  S(SO, 18) = -(kNitriteOxygen - YA2) / YA2;
  S(SNH, 18) = -iNBM;
  S(SNO2, 18) = -1.0 / YA2;
  S(SNO3, 18) = 1.0 / YA2;
  S(XSS, 18) = iSSBM;
  death_columns(S, XA2, 19, fXI, iNBM, iNXI, iSSBM, iSSXI);
  // 22, 23 dissolution and 24, 25 precipitation of the hydroxide and the phosphate
  S(XFeOH, 22) = -1.0;
  S(SFe, 22) = 1.0;
  S(XSS, 22) = -kHydroxideSolids;
  S(XFeP, 23) = -1.0;
  S(SFe, 23) = 1.0;
  S(SPO4, 23) = kPhosphatePhosphorus;
  S(XSS, 23) = -kPhosphateSolids;
  S(SFe, 24) = -1.0;
  S(XFeOH, 24) = 1.0;
  S(XSS, 24) = kHydroxideSolids;
  S(SFe, 25) = -1.0;
  S(SPO4, 25) = -kPhosphatePhosphorus;
  S(XFeP, 25) = 1.0;
  S(XSS, 25) = kPhosphateSolids;
  // 33 to 35 the fatty acids taken up by the three storage processes
  for (int j = 33; j <= 35; ++j) S(SVFA, j) = -1.0;
  // One mole of alkalinity per 14 g of ammonia nitrogen formed, less one per 14 g of
  // nitrite or nitrate nitrogen formed.
  for (int j = 1; j <= kIndustrialProcesses; ++j)
    S(SALK, j) = S(SNH, j) / 14.0 - S(SNO2, j) / 14.0 - S(SNO3, j) / 14.0;
  return S;
}

// Fills the rates of one stage from its concentrations. The order matters: the inhibition is
// applied before the fatty acids are split off, so processes 33 to 35 inherit it from processes 2
// to 4.
void industrial_rates(const double* Cp, double T, const double* Pp,
                      double rho[kIndustrialProcesses]) {
  const auto C = one_based(Cp);
  const auto P = one_based(Pp);
  auto r = [rho](int j) -> double& { return rho[j - 1]; };
  const double muH = at_temperature(P, 1, T), muA1 = at_temperature(P, 3, T);
  const double muA2 = at_temperature(P, 5, T), kSTO = at_temperature(P, 7, T);
  const double bHO = at_temperature(P, 9, T), bHN = at_temperature(P, 11, T);
  const double bSO = at_temperature(P, 13, T), bSN = at_temperature(P, 15, T);
  const double bA1O = at_temperature(P, 17, T), bA1N = at_temperature(P, 19, T);
  const double bA2O = at_temperature(P, 21, T), bA2N = at_temperature(P, 23, T);
  const double kH = at_temperature(P, 47, T);
  const double kdFeOH = at_temperature(P, 67, T), kdFeP = at_temperature(P, 69, T);
  const double kpFeOH = at_temperature(P, 71, T), kpFeP = at_temperature(P, 73, T);
  const double KS = P(25), KO = P(26), KNO2 = P(27), KNO3 = P(28), KNH = P(29);
  const double KNHA1 = P(30), KINO2A1 = P(31), KINHA1 = P(32);
  const double KNO2A2 = P(33), KINO2A2 = P(34), KINHA2 = P(35);
  const double KALK = P(36), KSTO = P(37), KOA1 = P(38), KOA2 = P(39);
  const double KNO2A1d = P(40), KNO3A1d = P(41), KNO2A2d = P(42), KNO3A2d = P(43);
  const double KNHA2 = P(44), KALKA1 = P(45), KALKA2 = P(46), KX = P(49), eta = P(56);

  const double so = C(SO), snh = C(SNH), sno2 = C(SNO2), sno3 = C(SNO3), alk = C(SALK);
  const double xs = C(XS), xh = C(XH), xsto = C(XSTO), xa1 = C(XA1), xa2 = C(XA2);
  const double substrate = C(SS) + C(SVFA);
  const double fCl = CL_ON(C(SCl));
  const double nitrite = COMPETE(sno2, KNO2, sno3, KNO3), nitrate = COMPETE(sno3, KNO3, sno2, KNO2);

  // Processes 26 to 32 get no rate below, and the matrix product reads every entry, so all are
  // cleared first.
  for (int j = 1; j <= kIndustrialProcesses; ++j) r(j) = 0.0;
  // The half-saturation scales with the biomass, so substrate and constant can vanish together;
  // the threshold avoids evaluating that case.
  r(1) = xs > kThreshold ? kH * ON(xs, KX * xh) * xh * fCl : 0.0;
  const double storage = kSTO * ON(substrate, KS) * xh * fCl;
  r(2) = storage * ON(so, KO);
  r(3) = storage * eta * OFF(so, KO) * nitrite;
  r(4) = storage * eta * OFF(so, KO) * nitrate;
  const double growth = muH * ON(snh, KNH) * ON(alk, KALK) * ON(xsto, KSTO * xh) * xh * fCl;
  r(5) = xsto > kThreshold ? growth * ON(so, KO) : 0.0;
  r(6) = growth * eta * OFF(so, KO) * nitrite;
  r(7) = xsto > kThreshold ? growth * eta * OFF(so, KO) * nitrate : 0.0;
  r(8) = bHO * ON(so, KO) * xh;
  r(9) = bHN * OFF(so, KO) * nitrite * xh;
  r(10) = bHN * OFF(so, KO) * nitrate * xh;
  r(11) = bSO * ON(so, KO) * xsto;
  r(12) = bSN * OFF(so, KO) * nitrite * xsto;
  r(13) = bSN * OFF(so, KO) * nitrate * xsto;
  // Nitrite raises the apparent half-saturation, doubling it at sno2 = KINO2A1, while the squared
  // term makes the rate fall again at high ammonia.
  r(14) = muA1 * ON(so, KOA1) * ON(alk, KALKA1) * snh /
          (KNHA1 * (1.0 + sno2 / KINO2A1) + snh + snh * snh / KINHA1) * xa1 * fCl;
  r(15) = bA1O * ON(so, KOA1) * xa1;
  r(16) = bA1N * OFF(so, KOA1) * COMPETE(sno2, KNO2A1d, sno3, KNO3A1d) * xa1;
  r(17) = bA1N * OFF(so, KOA1) * COMPETE(sno3, KNO3A1d, sno2, KNO2A1d) * xa1;
  // Mirrors process 14 with nitrite as the substrate and ammonia as the inhibitor. The last factor
  // limits growth when ammonia, the nitrogen source of the biomass, runs out.
  r(18) = muA2 * ON(so, KOA2) * ON(alk, KALKA2) * sno2 /
          (KNO2A2 * (1.0 + snh / KINHA2) + sno2 + sno2 * sno2 / KINO2A2) * xa2 * fCl *
          ON(snh, KNHA2);
  r(19) = bA2O * ON(so, KOA2) * xa2;
  r(20) = bA2N * OFF(so, KOA2) * COMPETE(sno2, KNO2A2d, sno3, KNO3A2d) * xa2;
  r(21) = bA2N * OFF(so, KOA2) * COMPETE(sno3, KNO3A2d, sno2, KNO2A2d) * xa2;

  // Every industrial compound present inhibits storage and growth.
  double inhibition = 1.0;
  // The factors multiply, so two compounds each at their KI leave a quarter of the rate. Negative
  // concentrations count as absent.
  const auto inhibit_by = [&](int c) {
    const double s = std::max(C(c), 0.0);
    if (s > 0.0) inhibition *= INHIB(s, compound_value(P, MAP_CHEM(c), 0));
  };
  for (int c = kFirstDegraded; c <= kLastDegraded; ++c) inhibit_by(c);
  inhibit_by(kCompound3);
  for (int j : kInhibited) r(j) *= inhibition;

  r(22) = kdFeOH * C(XFeOH);
  r(23) = kdFeP * C(XFeP);
  r(24) = kpFeOH * C(SFe);
  r(25) = kpFeP * C(SFe) * C(SPO4);

  // The fatty acids' share of each storage process: 33 of 2, 34 of 3, 35 of 4.
  const double svfa = C(SVFA);
  // The split preserves the total: at a rate of 8 with 10 of 40 substrate as fatty acids, 2 goes
  // to the acids and 6 stays. If the sum vanishes while acids remain, which takes a negative SS,
  // they take the whole rate; with neither present both rates become 0.
  for (int i = 2; i <= 4; ++i) {
    double& acids = r(31 + i);
    if (substrate > kThreshold) {
      acids = r(i) * svfa / substrate;
      r(i) *= (substrate - svfa) / substrate;
    } else if (svfa > kThreshold) {
      acids = r(i);
      r(i) = 0.0;
    } else {
      acids = 0.0;
      r(i) = 0.0;
    }
  }
}

// Adds to DY instead of overwriting it, so the caller must have put the other terms there first.
// The stages lie stride values apart; X receives the oxygen transferred in 1 to N and the uptake
// in N + 1 to 2 N.
void KESTRA_IAWQ3(int N, const double* Y, double* DY, double T, double* Xp, const double* KLAp,
                  double DOSAT, const double* Pp, double V, const double* FVp, int stride) {
  const auto P = one_based(Pp);
  const auto X = one_based(Xp);
  const auto KLA = one_based(KLAp);
  const auto FV = one_based(FVp);
  const double N2sat = SATURATIONN2(T), E = ENHANCEMENTN2(T);
  const double kAOX = at_temperature(P, 76, T);
  const double fNH3 = P(75);
  // The volatile species transfer at oxygen's kla times the square root of their diffusivity ratio
  // to oxygen. The ratios are taken at 15 °C whatever T is.
  const double D15 = DIFF_O2(15.0);
  const double vfaFactor = std::sqrt(kVfaDiffusivity / D15);
  const double ammoniaFactor = std::sqrt(DIFF_NH3(15.0) / D15);
  // Depends on the parameters alone, so one matrix serves all stages.
  const IndustrialMatrix S = industrial_stoichiometry(Pp);

  for (int s = 1; s <= N; ++s) {
    const double* block = Y + int64_t{stride} * (s - 1);
    const auto C = one_based(block);
    const auto D = one_based(DY + int64_t{stride} * (s - 1));
    const double kla = KLA(s);
    double rho[kIndustrialProcesses];
    industrial_rates(block, T, Pp, rho);
    double uptake = 0.0;
    for (int p = 1; p <= kIndustrialStates; ++p) {
      double d = 0.0;
      for (int j = 1; j <= kIndustrialProcesses; ++j)
        if (S(p, j) != 0.0) d += S(p, j) * rho[j - 1];
      D(p) += d;
    }
    // Oxygen coefficients of consuming processes are negative, so the uptake comes out positive.
    // It covers the reactions only, not the aeration.
    for (int j = 1; j <= kIndustrialProcesses; ++j) uptake -= S(SO, j) * rho[j - 1];

    D(kDegradableAox) -= kAOX * C(kDegradableAox);
    // The individual compounds are degraded and stripped only while the degradable pool is
    // positive.
    if (C(kDegradableAox) > 0.0) {
      for (int c = kFirstDegraded; c <= kLastDegraded; ++c) {
        const double conc = std::max(C(c), 0.0);
        const int n = MAP_CHEM(c);
        // The specific rate is a quadratic in the concentration, held at 0 so that it never forms
        // compound: a = 1, b = -0.5 and c = 0 at a concentration of 4 would give -1.
        const double rate = std::max(compound_value(P, n, 1) + compound_value(P, n, 2) * conc +
                                         compound_value(P, n, 3) * conc * conc,
                                     0.0);
        D(c) -= rate * C(XH) * conc;
      }
      // Both diffusivities in m2/s: the compound transfers at the ratio of the square
      // roots of its diffusivity and oxygen's.
      for (int n = 1; n <= kAoxCompounds; ++n)
        set_aox_transfer_coefficient(n, kla * std::sqrt(aox_compound(n).D / D15));
      // Needs the transfer coefficients set just above, since kla differs between stages. The
      // stripped sum is taken from the degradable pool too, which keeps the pool in step with its
      // compounds.
      double stripped = 0.0;
      for (int c = kFirstDegraded; c <= kLastDegraded; ++c) {
        const double amount = std::max(aox_compound(MAP_CHEM(c)).KL * C(c), 0.0);
        D(c) -= amount;
        stripped += amount;
      }
      D(kDegradableAox) -= stripped;
    }
    // The floor at 0 keeps a slightly negative concentration from turning stripping into a source.
    D(SVFA2) -= std::max(kla * vfaFactor * C(SVFA2), 0.0);
    D(SVFA) -= std::max(kla * vfaFactor * C(SVFA), 0.0);
    D(SNH) -= std::max(fNH3 * kla * ammoniaFactor * C(SNH), 0.0);

    // Each stage's own chloride sets its saturation when none is given.
    const double saturation = DOSAT > 0.0 ? DOSAT : DISS_O2(T, C(SCl));
    X(N + s) = uptake;
    D(SO) += kla * (saturation - C(SO));
    D(SN2) += kla * (N2sat - C(SN2)) * E;
    // Transfer over the stage's share of the volume: kla = 5, a deficit of 7, V = 1000 and a share
    // of 0.25 give 8.75. Above saturation it is negative.
    X(s) = kla * (saturation - C(SO)) * V * FV(s) * 0.001;
  }
}

}  // namespace velda::engine
