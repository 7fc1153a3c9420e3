#include "models/digestion/converters.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "models/digestion/adm1_core.h"

namespace velda::engine {
namespace {

using namespace adm1;

constexpr double kLog10e = 0.434294481903252;
constexpr double kOxygenOfNitrate = 2.857142857142857;

double pos(double v) { return std::max(0.0, v); }

// Charge factors of both converters at T and pH.
struct ChargeFactors {
  double va, bu, pro, ac, co2, IN, pKw;
  static constexpr double NH = 1.0 / 14000.0, alk = -0.001, NO = -1.0 / 14000.0;
  ChargeFactors(double T, double pH) {
    const double phi = (kInvTref - 1.0 / (T + 273.15)) / kRvh;
    pKw = 14.0 - 55900.0 * phi * kLog10e;
    const double pKco2 = 6.35 - 7646.0 * phi * kLog10e;
    const double pKIN = 9.25 - 51965.0 * phi * kLog10e;
    va = -1.0 / (1.0 + std::pow(10.0, 4.86 - pH)) / 208.0;
    bu = -1.0 / (1.0 + std::pow(10.0, 4.82 - pH)) / 160.0;
    pro = -1.0 / (1.0 + std::pow(10.0, 4.88 - pH)) / 112.0;
    ac = -1.0 / (1.0 + std::pow(10.0, 4.76 - pH)) / 64.0;
    co2 = -1.0 / (1.0 + std::pow(10.0, pKco2 - pH));
    IN = std::pow(10.0, pKIN - pH) / (1.0 + std::pow(10.0, pKIN - pH));
  }
};

void copy_record(const double* in, double* out) {
  if (in != out) std::copy(in, in + kStreamLength, out);
}

}  // namespace

namespace ASM1_TO_ADM1_ {

void CONVERT_ASM1_TO_ADM1(const AsmVector& in, double* adm, const double* operation, double T,
                          double pH) {
  const auto op = one_based(operation);
  // Slot 5, the soluble inerts' nitrogen content on the activated-sludge side, is not read:
  // the stream carries that nitrogen itself (element 42).
  const double fNaa = op(1), fNxc = op(2), fNxI = op(4), fNsIadm = op(6), frLiXs = op(7),
               frLiBac = op(8), frXsAdm = op(9), fDegAdm = op(10);
  std::fill(adm, adm + adm1::kComponents, 0.0);
  const ChargeFactors a(T, pH);
  AsmVector v = in;

  // Oxygen and nitrate take their COD from the substrates, then from the biomass; the
  // biomass spent gives its nitrogen to the soluble organic nitrogen.
  double demand = v.SO + kOxygenOfNitrate * v.SNO;
  const double B0 = v.XBH + v.XBA;
  for (double* source : {&v.SS, &v.XS, &v.XBH, &v.XBA, &v.VFA}) {
    const double before = *source;
    *source = pos(before - demand);
    demand = pos(demand - before);
  }
  if (B0 > 0.0) {
    const double released = v.XNB * (1.0 - (v.XBH + v.XBA) / B0);
    v.SND += released;
    v.XNB -= released;
  }

  // Amino acids as far as the arriving soluble organic nitrogen allows; the nitrogen
  // of the biomass spent on the demand stays in the pool.
  double aminoAcids;
  const double a_ = in.SND / fNaa;
  if (a_ < v.SS) {
    aminoAcids = a_;
    v.SS -= a_;
  } else {
    aminoAcids = v.SS;
    v.SS = 0.0;
  }
  v.SND -= fNaa * aminoAcids;

  // Slowly degradable matter into proteins, lipids and carbohydrates.
  double XprS, XliS, XchS;
  const double p = v.XND / fNaa;
  if (p < v.XS) {
    XprS = p;
    XliS = (v.XS - p) * frLiXs;
    XchS = (v.XS - p) * (1.0 - frLiXs);
    v.XND = 0.0;
  } else {
    XprS = v.XS;
    XliS = XchS = 0.0;
    v.XND -= fNaa * v.XS;
  }
  v.XS = 0.0;

  // Biomass, with the nitrogen it brings: its inert part takes what it holds as an inert
  // first (what that part lacks it seeks with the other inerts below), the degradable
  // part makes proteins of the rest.
  const double B = v.XBH + v.XBA;
  const double Bin = (1.0 - frXsAdm) * B;
  const double BinN = std::min(v.XNB, fNxI * Bin);
  const double NB = v.XNB - BinN;
  double XprB, XliB = 0.0, XchB = 0.0;
  if (B - Bin < NB / fNaa) {
    XprB = B - Bin;
    v.XND += NB - fNaa * XprB;
  } else {
    const double r = B - Bin - NB / fNaa;
    double extra, rest;
    if (v.XND / fNaa <= r) {
      extra = v.XND / fNaa;
      rest = r - extra;
      v.XND = 0.0;
    } else {
      extra = r;
      rest = 0.0;
      v.XND -= fNaa * r;
    }
    XprB = NB / fNaa + extra;
    XliB = rest * frLiBac;
    XchB = rest * (1.0 - frLiBac);
  }
  v.XBH = v.XBA = 0.0;

  // Particulate inerts, and the degradable part of them as composites. The inerts bring
  // the nitrogen the stream gives them, the degradable part its share of it; the
  // biomass's inert part joins them.
  double XIout = v.XI * (1.0 - fDegAdm) + Bin;
  double inertN = v.XNI + BinN;
  double composites = 0.0, XliI = 0.0, XchI = 0.0;
  if (fDegAdm > 0.0) {
    double n = v.XI * fDegAdm;
    const double own = fDegAdm * v.XNI;  // the degradable part's own nitrogen
    inertN -= own;
    composites = std::min(n, own / fNxc);
    v.SNH += pos(own - fNxc * composites);  // more than the composites hold
    n = pos(n - own / fNxc);
    for (double* Z : {&v.XND, &v.SND, &v.SNH}) {
      const double before = *Z;
      composites += std::min(n, before / fNxc);
      *Z = pos(before - fNxc * n);
      n = pos(n - before / fNxc);
    }
    XliI = XchI = 0.5 * n;
  }
  // What stays inert holds f_N,xI per unit of COD on the digester side: the nitrogen it
  // brings beyond that is ammonia, and what it lacks it takes from the organic nitrogen
  // and the ammonia in turn. Inert COD that finds no nitrogen at all has none, and goes
  // half to lipids and half to carbohydrates as the degradable part's does.
  const double need = fNxI * XIout;
  if (inertN >= need) {
    v.SNH += inertN - need;
  } else {
    double lack = need - inertN;
    for (double* Z : {&v.XND, &v.SND, &v.SNH}) {
      const double taken = std::min(lack, *Z);
      *Z -= taken;
      lack -= taken;
    }
    if (lack > 0.0) {
      const double bare = lack / fNxI;
      XIout -= bare;
      XliI += 0.5 * bare;
      XchI += 0.5 * bare;
    }
  }

  // Soluble inerts: they bring the nitrogen the stream gives them, and hold f_N,sI,adm per
  // unit of COD on the digester side.
  double SIout;
  if (v.SNI >= fNsIadm * v.SI) {
    SIout = v.SI;
    v.SND += v.SNI - fNsIadm * v.SI;
  } else {
    SIout = v.SNI / fNsIadm;
    double R = v.SI - SIout;
    for (double* Z : {&v.SND, &v.XND, &v.SNH}) {
      if (R <= 0.0) break;
      if (*Z >= fNsIadm * R) {
        SIout += R;
        *Z -= fNsIadm * R;
        R = 0.0;
      } else {
        SIout += *Z / fNsIadm;
        R -= *Z / fNsIadm;
        *Z = 0.0;
      }
    }
    v.SS += R;
  }

  auto A = one_based(adm);
  A(Ssu) = v.SS / 1000.0;
  A(Saa) = aminoAcids / 1000.0;
  A(SI) = SIout / 1000.0;
  A(SIN) = (v.XND + v.SND + v.SNH) / 14000.0;
  A(Xxc) = composites / 1000.0;
  A(Xch) = (XchI + XchB + XchS) / 1000.0;
  A(Xpr) = (XprB + XprS) / 1000.0;
  A(Xli) = (XliI + XliB + XliS) / 1000.0;
  A(XI) = XIout / 1000.0;
  // The feed's volatile acids arrive as acetate. Their anions are part of the feed's
  // alkalinity (the converter back counts them there), so the inorganic carbon is what the
  // alkalinity holds beyond them, and the charge balance carries them.
  A(Sac) = v.VFA / 1000.0;
  // A feed whose alkalinity cannot carry its ammonium and acid anions (a stream that writes
  // none) brings no inorganic carbon: the charge it leaves is the ions' below.
  A(SIC) = pos((ChargeFactors::alk * in.SALK + ChargeFactors::NH * in.SNH +
                ChargeFactors::NO * in.SNO - a.IN * A(SIN) - a.ac * A(Sac)) /
               a.co2);
  const double phi = std::pow(10.0, pH - a.pKw) + a.co2 * A(SIC) + a.ac * A(Sac) + a.IN * A(SIN) -
                     std::pow(10.0, -pH);
  if (phi > 0.0) {
    A(Scat) = phi;
    A(San) = 0.0;
  } else {
    A(Scat) = 0.0;
    A(San) = -phi;
  }
}

}  // namespace ASM1_TO_ADM1_

void ASM1_TO_ADM1(const double* inlet, double* outlet, const double* operation, double bodBiomass) {
  const auto S = one_based(inlet);
  const auto op = one_based(operation);
  ASM1_TO_ADM1_::AsmVector v;
  const double biomass = S(21) + S(23);
  v.SI = S(6);
  v.SS = S(5);
  v.VFA = pos(S(4));
  v.XI = S(8);
  // The biomass, as volatile solids of BODOfBiomass COD each, takes its COD out of the
  // particulate BOD. A family that weighs its biomass by another measure may give more
  // than that BOD carries: the biomass then holds all of it, and no slowly degradable
  // matter is left below 0.
  const double read = bodBiomass * biomass;
  const double carried = std::clamp(read, 0.0, pos(S(7)));
  const double share = read > 0.0 ? carried / read : 0.0;
  v.XS = S(7) - carried;
  v.XBH = share * bodBiomass * S(23);
  v.XBA = share * bodBiomass * S(21);
  v.SO = S(16);
  v.SNO = S(12);
  v.SNH = S(11);
  v.SND = S(13);
  // The particulate organic nitrogen holds the biomass's (f_N,bac of its COD) as far as it
  // goes: a family whose biomass holds less leaves the biomass less, never X_ND below 0.
  v.XNB = std::clamp(op(3) * carried, 0.0, pos(S(14)));
  v.XND = S(14) - v.XNB;
  v.SALK = S(29);
  v.SNI = S(42);
  v.XNI = S(43);
  const double T = S(2), pH = S(3);
  double adm[adm1::kComponents];
  ASM1_TO_ADM1_::CONVERT_ASM1_TO_ADM1(v, adm, operation, T, pH);
  copy_record(inlet, outlet);
  std::copy(adm, adm + adm1::kComponents, outlet + (kFirstElement - 1));
}

void ADM1_TO_ASM1(const double* inlet, double* outlet, const double* operation,
                  double bodVolatileSolids, double bodBiomass) {
  const auto op = one_based(operation);
  const double fNaa = op(1), fNxc = op(2), fNbac = op(3), fNxI = op(4), fNsI = op(5),
               fNsIadm = op(6), frXsAs = op(7), fDegAs = op(8);
  double C[adm1::kComponents];
  std::copy(inlet + (kFirstElement - 1), inlet + (kFirstElement - 1) + adm1::kComponents, C);
  const auto A = one_based<const double>(C);
  const ChargeFactors a(inlet[1], inlet[2]);
  double SIN_ = A(SIN);
  double SNHextra = 0.0;  // nitrogen (g N/m3) that no organic pool keeps

  // Biomass into slowly degradable matter and inerts.
  double B = 0.0;
  for (int j = Xsu; j <= Xh2; ++j) B += C[j - 1];
  B *= 1000.0;
  double Bin = (1.0 - frXsAs) * B;
  const double NB = pos(fNbac * B - fNxI * Bin);
  Bin = std::min(Bin, fNbac * B / fNxI);
  double XSb, XSbN;  // COD and nitrogen of the slowly degradable part
  if (B - Bin < NB / fNxc) {
    XSb = B - Bin;
    XSbN = fNxc * XSb;
    SNHextra += pos(fNbac * B - fNxI * Bin - XSbN);
  } else {
    XSb = NB / fNxc;
    XSbN = NB;
    // The rest takes its nitrogen from the ammonia while there is any; what finds none
    // stays slowly degradable matter without organic nitrogen.
    const double r = B - Bin - XSb;
    const double covered = std::min(r, 14000.0 * SIN_ / fNxc);
    SIN_ = pos(SIN_ - fNxc * covered / 14000.0);
    XSb += r;
    XSbN += fNxc * covered;
    SNHextra += pos(fNbac * B - fNxI * Bin - NB);
  }
  double inerts = Bin;
  double slow = XSb + 1000.0 * (A(Xli) + A(Xpr) + A(Xch) + A(Xxc));

  // Degradable inerts.
  double XIr = 1000.0 * A(XI) * (1.0 - fDegAs);
  double XSi = 0.0, XSiN = 0.0;
  if (fDegAs > 0.0) {
    const double d = 1000.0 * A(XI) * fDegAs;
    if (fNxc <= fNxI) {
      XSi = d;
      XSiN = fNxc * d;
      SNHextra += (fNxI - fNxc) * d;
    } else {
      XSi = fNxI * d / fNxc;
      XSiN = fNxI * d;
      // The rest has given its nitrogen to that part: it takes ammonia while there is
      // any and is otherwise slowly degradable matter without organic nitrogen (as an
      // inert it would need nitrogen that it no longer has).
      const double dr = d - XSi;
      const double covered = std::min(dr, 14000.0 * SIN_ / fNxc);
      XSiN += fNxc * covered;
      SIN_ = pos(SIN_ - fNxc * covered / 14000.0);
      XSi += dr;
    }
  }
  inerts += XIr;
  slow += XSi;

  // Soluble inerts (kg COD/m3).
  double SIas, SS_extra = 0.0;
  if (fNsI <= fNsIadm) {
    SIas = A(SI);
    SNHextra += 1000.0 * (fNsIadm - fNsI) * A(SI);
  } else {
    SIas = fNsIadm * A(SI) / fNsI;
    const double R = A(SI) - SIas;
    const double covered = std::min(R, 14.0 * SIN_ / fNsI);
    SIas += covered;
    SIN_ = pos(SIN_ - fNsI * covered / 14.0);
    SS_extra = R - covered;  // no nitrogen for it: readily degradable, not inert
  }

  const double XND = 1000.0 * fNaa * A(Xpr) + 1000.0 * fNxc * A(Xxc) + XSiN + XSbN;
  const double SND = 1000.0 * fNaa * A(Saa);
  const double SS =
      1000.0 * (A(Ssu) + A(Saa) + A(Sfa) + A(Sva) + A(Sbu) + A(Spro) + A(Sac) + SS_extra);
  const double SNH = 14000.0 * SIN_ + SNHextra;
  const double SALK = (a.IN * A(SIN) + a.co2 * A(SIC) + a.ac * A(Sac) + a.pro * A(Spro) +
                       a.bu * A(Sbu) + a.va * A(Sva) - ChargeFactors::NH * SNH) /
                      ChargeFactors::alk;

  copy_record(inlet, outlet);
  auto O = one_based(outlet);
  O(4) = 0.0;  // the digester side's volatile acids are in the soluble BOD
  O(5) = SS;
  O(6) = 1000.0 * SIas;
  O(7) = slow;
  O(8) = inerts;
  O(9) = (inerts + slow) / bodVolatileSolids;
  O(11) = SNH;
  O(12) = 0.0;
  O(13) = SND;
  O(14) = XND;
  O(16) = 0.0;
  O(21) = 0.0;
  O(23) = 0.0;
  O(29) = SALK;
  // The inerts carry their nitrogen as the stream's own: f_N,xI of X_I, f_N,sI of S_I.
  O(42) = fNsI * O(6);
  O(43) = fNxI * inerts;
  (void)bodBiomass;  // the outlet carries no biomass: (X_BH + X_BA) / BODOfBiomass is 0
}

void FOODCONVERTER(ProcessRecord pr, double* streams, const double* operation) {
  const double* in = streams + kStreamLength * (pr.inlet(1) - 1);
  double* out = streams + kStreamLength * (pr.outlet(1) - 1);
  const auto op = one_based(operation);
  double w[6];
  std::copy(in + (kFirstElement - 1), in + (kFirstElement - 1) + 6, w);
  copy_record(in, out);
  double base[9] = {};
  for (int k = 1; k <= 9; ++k)
    for (int c = 1; c <= 6; ++c) base[k - 1] += w[c - 1] * op(9 * (c - 1) + k);
  double result[10] = {};
  for (int m = 1; m <= 10; ++m)
    for (int k = 1; k <= 9; ++k) result[m - 1] += base[k - 1] * op(54 + 10 * (k - 1) + m);
  static constexpr int kTarget[10] = {Ssu, Sac, XI, Xch, Xpr, Xli, Scat, SIN, SIC, San};
  std::fill(out + (kFirstElement - 1), out + (kFirstElement - 1) + adm1::kComponents, 0.0);
  // A matrix may ask more of a component than the food gives it: the default one takes
  // nitrogen for the inerts from the ammonia, and a food waste with little ammonia went
  // below none of inorganic nitrogen (-0.00094 kmol/m3 on 0.01 g/l of ammonia beside 150 of
  // particulate COD). No component leaves below 0: what is asked beyond what there is, is
  // not taken. The band, a billionth of a kmol or kg a m3, lies far below any feed.
  constexpr double kNone = 1e-9;
  for (int m = 0; m < 10; ++m)
    out[kFirstElement - 2 + kTarget[m]] = smooth_positive(result[m], kNone);
}

}  // namespace velda::engine
