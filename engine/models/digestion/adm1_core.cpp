#include "models/digestion/adm1_core.h"

#include <algorithm>
#include <cmath>

#include "common/smooth_switch.h"

namespace velda::engine::adm1 {

double FNT(const double* C, double T) {
  return std::max(0.0, C[0] * std::exp(C[1] * (T - 30.0)) - C[2] * std::exp(C[3] * (T - 30.0)));
}

double INHIB1(double S, double K) { return S > 0.0 ? K / (K + S) : 1.0; }
double INHIB2(double pH, double UL, double LL) {
  return (1.0 + 2.0 * std::pow(10.0, 0.5 * (LL - UL))) /
         (1.0 + std::pow(10.0, pH - UL) + std::pow(10.0, LL - pH));
}
double INHIB3(double pH, double UL, double LL) {
  if (pH > UL) return 1.0;
  const double z = (pH - UL) / (UL - LL);
  return std::exp(-3.0 * z * z);
}
double INHIB4(double S, double K) { return S > 0.0 ? S / (S + K) : 0.0; }
double INHIB5(double S, double K) { return INHIB4(S, K); }
double HILLINHIB(double SH, double pHa, double pHb) {
  const double K = std::pow(10.0, -(pHa + pHb) / 2.0);
  const double n = std::abs(3.0 / (pHa - pHb));
  const double Kn = std::pow(K, n);
  return Kn / (std::pow(SH, n) + Kn);
}

double water_vapour_pressure(double T) {
  return std::exp(16.16629 - 3736.276 / (T + 273.15 - 49.577)) / 100.0;
}

void prepare_equilibria(Prepared& c, double T) {
  c.T = T;
  c.TK = T + 273.15;
  c.phi = (kInvTref - 1.0 / c.TK) / kRvh;
  c.Kw = 1e-14 * std::exp(55900.0 * c.phi);
  c.Ka_co2 = 4.46683592150963e-7 * std::exp(7646.0 * c.phi);
  c.Ka_IN = 5.62341325190349e-10 * std::exp(51965.0 * c.phi);
  c.KH_h2 = 0.00078 * std::exp(-4180.0 * c.phi);
  c.KH_ch4 = 0.0014 * std::exp(-14240.0 * c.phi);
  c.KH_co2 = 0.035 * std::exp(-19410.0 * c.phi);
  c.p_h2o = water_vapour_pressure(T);
}

void prepare(Prepared& c, OneBased<const double> P, OneBased<const double> operation, double T) {
  prepare_equilibria(c, T);
  c.kdis = FNT(P.at(k_dis), T);
  c.khyd_ch = FNT(P.at(k_hyd_ch), T);
  c.khyd_pr = FNT(P.at(k_hyd_pr), T);
  c.khyd_li = FNT(P.at(k_hyd_li), T);
  c.km_su = FNT(P.at(km_su), T);
  c.km_aa = FNT(P.at(km_aa), T);
  c.km_fa = FNT(P.at(km_fa), T);
  c.km_c4 = FNT(P.at(km_c4), T);
  c.km_pro = FNT(P.at(km_pro), T);
  c.km_ac = FNT(P.at(km_ac), T);
  c.km_h2 = FNT(P.at(km_h2), T);
  for (int g = 0; g < 7; ++g)
    c.kdec[g] = P(kdec_su + 2 * g) * std::exp(P(kdec_su + 2 * g + 1) * (T - 20.0));
  const double kLa = operation(9) * std::pow(operation(10), T - 20.0);
  c.kLa_co2 = kLa;
  const bool equal = operation(22) == 1.0;
  c.kLa_h2 = equal ? kLa : kKlaRatioH2 * kLa;
  c.kLa_ch4 = equal ? kLa : kKlaRatioCh4 * kLa;

  auto& s = c.s;
  s[1] = P(fsI_xc) * P(C_sI) + P(fch_xc) * P(C_ch) + P(fpr_xc) * P(C_pr) + P(fli_xc) * P(C_li) +
         P(fxI_xc) * P(C_xI) - P(C_xc);
  s[2] = P(C_su) - P(C_ch);
  s[3] = P(C_aa) - P(C_pr);
  s[4] = (1.0 - P(ffa_li)) * P(C_su) + P(ffa_li) * P(C_fa) - P(C_li);
  s[5] = (1.0 - P(Y_su)) * (P(fbu_su) * P(C_bu) + P(fpro_su) * P(C_pro) + P(fac_su) * P(C_ac)) -
         P(C_su) + P(Y_su) * P(C_bac);
  s[6] = (1.0 - P(Y_aa)) * (P(fva_aa) * P(C_va) + P(fbu_aa) * P(C_bu) + P(fpro_aa) * P(C_pro) +
                            P(fac_aa) * P(C_ac)) -
         P(C_aa) + P(Y_aa) * P(C_bac);
  s[7] = (1.0 - P(Y_fa)) * 0.7 * P(C_ac) - P(C_fa) + P(Y_fa) * P(C_bac);
  s[8] = (1.0 - P(Y_c4)) * 0.54 * P(C_pro) + (1.0 - P(Y_c4)) * 0.31 * P(C_ac) - P(C_va) +
         P(Y_c4) * P(C_bac);
  s[9] = (1.0 - P(Y_c4)) * 0.8 * P(C_ac) - P(C_bu) + P(Y_c4) * P(C_bac);
  s[10] = (1.0 - P(Y_pro)) * 0.57 * P(C_ac) - P(C_pro) + P(Y_pro) * P(C_bac);
  s[11] = (1.0 - P(Y_ac)) * P(C_ch4) - P(C_ac) + P(Y_ac) * P(C_bac);
  s[12] = (1.0 - P(Y_h2)) * P(C_ch4) + P(Y_h2) * P(C_bac);
  s[13] = P(C_xc) - P(C_bac);
}

void prepare_gas(Prepared& c, OneBased<const double> operation, const double* gas, bool clampGas) {
  auto v = [&](int k) { return clampGas ? std::max(0.0, gas[k]) : gas[k]; };
  c.p_h2 = v(0) * kR * c.TK / 16.0;
  c.p_ch4 = v(1) * kR * c.TK / 64.0;
  c.p_co2 = v(2) * kR * c.TK;
  c.Pgas = c.p_h2 + c.p_ch4 + c.p_co2 + c.p_h2o;
  const double over = c.Pgas - operation(8), kP = operation(11);
  // The outflow starts as the headspace rises above the atmosphere's pressure: the
  // square root's slope, infinite at P = Patm, held the headspace's gases in a mode of
  // unbounded stiffness there, so that a method at loose tolerances swung the pressure
  // across it and lost the gas. Both laws come in over kGasOutflowBand.
  c.qgas = operation(12) == 1.0 ? kP * smooth_positive(over, kGasOutflowBand)
                                : kP * smooth_sqrt_positive(over, kGasOutflowBand);
}

double closed_form_SH(OneBased<const double> W, double Kw) {
  const double phi = W(Scat) + (W(SIN) - W(Snh3)) - W(Shco3) - W(Sac_ion) / 64.0 -
                     W(Spro_ion) / 112.0 - W(Sbu_ion) / 160.0 - W(Sva_ion) / 208.0 - W(San);
  return (std::sqrt(phi * phi + 4.0 * Kw) - phi) / 2.0;
}

namespace {

// Hill form of a pH factor; a limit pair with UL <= LL switches it off.
double pH_factor(double SH, double UL, double LL) {
  if (UL <= LL) return 1.0;
  const double K = std::pow(10.0, -(UL + LL) / 2.0);
  const double n = 3.0 / (UL - LL);
  const double Kn = std::pow(K, n);
  return Kn / (std::pow(SH, n) + Kn);
}

}  // namespace

Rates rates(const Prepared& c, OneBased<const double> P, OneBased<const double> W, double SH) {
  Rates k;
  k.pH = -std::log10(SH);
  const double IpH_aa = pH_factor(SH, P(pHUL_aa), P(pHLL_aa));
  const double IpH_ac = pH_factor(SH, P(pHUL_ac), P(pHLL_ac));
  const double IpH_h2 = pH_factor(SH, P(pHUL_h2), P(pHLL_h2));
  const double IIN = W(SIN) > 0.0 ? 1.0 / (1.0 + P(KS_IN) / W(SIN)) : 0.0;
  const double Ih2_fa = 1.0 / (1.0 + W(Sh2) / P(KIh2_fa));
  const double Ih2_c4 = 1.0 / (1.0 + W(Sh2) / P(KIh2_c4));
  const double Ih2_pro = 1.0 / (1.0 + W(Sh2) / P(KIh2_pro));
  const double Inh3 = 1.0 / (1.0 + W(Snh3) / P(KI_nh3));
  const double I5 = IpH_aa * IIN, I7 = I5 * Ih2_fa, I8 = I5 * Ih2_c4, I10 = I5 * Ih2_pro;
  const double I11 = IpH_ac * IIN * Inh3, I12 = IpH_h2 * IIN;

  auto& rho = k.rho;
  rho[1] = c.kdis * W(Xxc);
  rho[2] = c.khyd_ch * W(Xch);
  rho[3] = c.khyd_pr * W(Xpr);
  rho[4] = c.khyd_li * W(Xli);
  rho[5] = c.km_su * W(Ssu) / (P(KS_su) + W(Ssu)) * W(Xsu) * I5;
  rho[6] = c.km_aa * W(Saa) / (P(KS_aa) + W(Saa)) * W(Xaa) * I5;
  rho[7] = c.km_fa * W(Sfa) / (P(KS_fa) + W(Sfa)) * W(Xfa) * I7;
  const double c4 = W(Sbu) + W(Sva) + kCompetitionGuard;
  rho[8] = c.km_c4 * W(Sva) / (P(KS_c4) + W(Sva)) * W(Xc4) * W(Sva) / c4 * I8;
  rho[9] = c.km_c4 * W(Sbu) / (P(KS_c4) + W(Sbu)) * W(Xc4) * W(Sbu) / c4 * I8;
  rho[10] = c.km_pro * W(Spro) / (P(KS_pro) + W(Spro)) * W(Xpro) * I10;
  rho[11] = c.km_ac * W(Sac) / (P(KS_ac) + W(Sac)) * W(Xac) * I11;
  rho[12] = c.km_h2 * W(Sh2) / (P(KS_h2) + W(Sh2)) * W(Xh2) * I12;
  for (int g = 0; g < 7; ++g) rho[13 + g] = c.kdec[g] * W(Xsu + g);

  k.A4 = P(kAB_va) * (W(Sva_ion) * (c.Ka_va + SH) - c.Ka_va * W(Sva));
  k.A5 = P(kAB_bu) * (W(Sbu_ion) * (c.Ka_bu + SH) - c.Ka_bu * W(Sbu));
  k.A6 = P(kAB_pro) * (W(Spro_ion) * (c.Ka_pro + SH) - c.Ka_pro * W(Spro));
  k.A7 = P(kAB_ac) * (W(Sac_ion) * (c.Ka_ac + SH) - c.Ka_ac * W(Sac));
  k.A10 = P(kAB_co2) * (W(Shco3) * (c.Ka_co2 + SH) - c.Ka_co2 * W(SIC));
  k.A11 = P(kAB_IN) * (W(Snh3) * (c.Ka_IN + SH) - c.Ka_IN * W(SIN));

  k.T8 = c.kLa_h2 * (W(Sh2) - 16.0 * c.KH_h2 * c.p_h2);
  k.T9 = c.kLa_ch4 * (W(Sch4) - 64.0 * c.KH_ch4 * c.p_ch4);
  k.T10 = c.kLa_co2 * ((W(SIC) - W(Shco3)) - c.KH_co2 * c.p_co2);

  double dec = 0.0;
  for (int j = 13; j <= 19; ++j) dec += rho[j];
  const double ysu = 1.0 - P(Y_su), yaa = 1.0 - P(Y_aa), yfa = 1.0 - P(Y_fa), yc4 = 1.0 - P(Y_c4),
               ypro = 1.0 - P(Y_pro);
  auto& r = k.r;
  r[Ssu] = rho[2] + (1.0 - P(ffa_li)) * rho[4] - rho[5];
  r[Saa] = rho[3] - rho[6];
  r[Sfa] = P(ffa_li) * rho[4] - rho[7];
  r[Sva] = yaa * P(fva_aa) * rho[6] - rho[8];
  r[Sbu] = ysu * P(fbu_su) * rho[5] + yaa * P(fbu_aa) * rho[6] - rho[9];
  r[Spro] = ysu * P(fpro_su) * rho[5] + yaa * P(fpro_aa) * rho[6] + yc4 * 0.54 * rho[8] - rho[10];
  r[Sac] = ysu * P(fac_su) * rho[5] + yaa * P(fac_aa) * rho[6] + yfa * 0.7 * rho[7] +
           yc4 * 0.31 * rho[8] + yc4 * 0.8 * rho[9] + ypro * 0.57 * rho[10] - rho[11];
  r[Sh2] = ysu * P(fh2_su) * rho[5] + yaa * P(fh2_aa) * rho[6] + yfa * 0.3 * rho[7] +
           yc4 * 0.15 * rho[8] + yc4 * 0.2 * rho[9] + ypro * 0.43 * rho[10] - rho[12] - k.T8;
  r[Sch4] = (1.0 - P(Y_ac)) * rho[11] + (1.0 - P(Y_h2)) * rho[12] - k.T9;
  double carbon = c.s[13] * dec;
  for (int j = 1; j <= 12; ++j) carbon += c.s[j] * rho[j];
  r[SIC] = -carbon - k.T10;
  const double Nbac = P(N_bac);
  r[SIN] = (P(N_xc) - P(fxI_xc) * P(N_I) - P(fsI_xc) * P(N_I) - P(fpr_xc) * P(N_aa)) * rho[1] -
           P(Y_su) * Nbac * rho[5] + (P(N_aa) - P(Y_aa) * Nbac) * rho[6] - P(Y_fa) * Nbac * rho[7] -
           P(Y_c4) * Nbac * (rho[8] + rho[9]) - P(Y_pro) * Nbac * rho[10] -
           P(Y_ac) * Nbac * rho[11] - P(Y_h2) * Nbac * rho[12] + (Nbac - P(N_xc)) * dec;
  r[SI] = P(fsI_xc) * rho[1];
  r[Xxc] = -rho[1] + dec;
  r[Xch] = P(fch_xc) * rho[1] - rho[2];
  r[Xpr] = P(fpr_xc) * rho[1] - rho[3];
  r[Xli] = P(fli_xc) * rho[1] - rho[4];
  r[Xsu] = P(Y_su) * rho[5] - rho[13];
  r[Xaa] = P(Y_aa) * rho[6] - rho[14];
  r[Xfa] = P(Y_fa) * rho[7] - rho[15];
  r[Xc4] = P(Y_c4) * (rho[8] + rho[9]) - rho[16];
  r[Xpro] = P(Y_pro) * rho[10] - rho[17];
  r[Xac] = P(Y_ac) * rho[11] - rho[18];
  r[Xh2] = P(Y_h2) * rho[12] - rho[19];
  r[XI] = P(fxI_xc) * rho[1];
  return k;
}

Feed feed_of(const double* inlet) {
  Feed f;
  f.Q = inlet[0];
  f.components = inlet + (kFirstElement - 1);
  f.phosphorus = {inlet[14], inlet[45], inlet[46], inlet[43], inlet[44]};
  return f;
}

void derivatives(const Form& form, const Rates& k, const Prepared& c, OneBased<const double> Y,
                 OneBased<const double> W, const Feed& feed, double V, double Vgas,
                 OneBased<double> dY, ReleaseMeasures* measures) {
  const double D = feed.Q / V;
  for (int j = 1; j <= 24; ++j) dY(j) = D * (feed.components[j - 1] - Y(j)) + k.r[j];
  dY(Scat) = D * (feed.components[Scat - 1] - Y(Scat));
  dY(San) = D * (feed.components[San - 1] - Y(San));
  if (!form.hydrogenState) dY(Sh2) = 0.0;
  if (form.ionStates) {
    dY(Sva_ion) = -k.A4, dY(Sbu_ion) = -k.A5, dY(Spro_ion) = -k.A6, dY(Sac_ion) = -k.A7;
    dY(Shco3) = -k.A10, dY(Snh3) = -k.A11;
  } else {
    for (int j = Sva_ion; j <= Snh3; ++j) dY(j) = 0.0;
  }
  dY(Gh2) = k.T8 * V / Vgas - W(Gh2) * c.qgas / Vgas;
  dY(Gch4) = k.T9 * V / Vgas - W(Gch4) * c.qgas / Vgas;
  dY(Gco2) = k.T10 * V / Vgas - W(Gco2) * c.qgas / Vgas;

  // Phosphorus follows its organic carriers, in proportion to its own unclamped states and
  // weighted by the carriers of the working block, which are never below 0. Weighted by
  // the unclamped carriers, an iterate holding one a little below 0 while the others
  // vanish made the weights, and with them the release, grow without bound (particulate
  // organic phosphorus of -13.6 g/m3 from a start with next to no carriers); weighted so,
  // each carrier's loss is at most its hydrolysis constant times itself, the release at
  // most the fastest constant times P_xorg, which therefore stays at or above 0. The
  // weights fade out over the last thousandth of a g COD/m3 of carriers instead of
  // stopping at 0. Each release is its phosphorus times the carriers' net rate relative
  // to them (per hour), taken where the carriers are lost (the particulate) or made (the
  // soluble); that rate crosses 0 as the digester's feed and biomass shift, so its
  // positive part is rounded over a thousandth per hour (smooth_positive): a release that
  // came on with a jump in its slope left the steps across it an error in the phosphate
  // alone, which the error norms over the whole works took as a fraction of a weight. The
  // carriers fade out through the shared law of a content that goes with its carrier
  // (carried_rate), over its band in the digester's kg COD/m3.
  constexpr double kCarrierBandInKg = kCarrierBand / 1000.0;
  const double sumX = W(Xch) + W(Xpr) + W(Xli);
  const double lossX =
      sumX > 0.0 ? -(W(Xch) * k.r[Xch] + W(Xpr) * k.r[Xpr] + W(Xli) * k.r[Xli]) / (sumX * sumX)
                 : 0.0;
  double wx = 0.0;
  if (sumX > 0.0 && Y(Pxorg) > 0.0)
    wx = -carried_rate(sumX * smooth_positive(lossX, kReleaseRateBand), Y(Pxorg), sumX,
                       kCarrierBandInKg);
  const double sumS = W(Saa) + W(Sfa);
  const double makingS = sumS > 0.0 ? (W(Saa) * k.r[Saa] + W(Sfa) * k.r[Sfa]) / (sumS * sumS) : 0.0;
  double ws = 0.0;
  if (sumS > 0.0 && Y(Psorg) > 0.0)
    ws = carried_rate(sumS * smooth_positive(makingS, kReleaseRateBand), Y(Psorg), sumS,
                      kCarrierBandInKg);
  if (measures) *measures = {.soluble = makingS, .particulate = lossX};
  const double reaction[5] = {ws, -ws - wx, 0.0, wx, 0.0};
  for (int j = 0; j < 5; ++j) dY(PPO4 + j) = D * (feed.phosphorus[j] - Y(PPO4 + j)) + reaction[j];
}

}  // namespace velda::engine::adm1
