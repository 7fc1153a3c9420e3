#include "models/settlers/own_kinetics.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "models/asm/second_transfer.h"

namespace velda::engine {
namespace {

double saturation(double Cs, double T) {
  return Cs > 0.0 ? Cs : std::exp(1.0 / (0.372017 + 0.004065 * T));
}

double switch_of(double x, double K) { return x > 0.0 ? x / (x + K) : 0.0; }

double autotroph_rate(double T, int32_t nitrificationClass) {
  double mu = 0.015 * std::exp(0.0729 * (T - 15.0));
  if (nitrificationClass == 1) mu *= 0.8;
  else if (nitrificationClass == 3) mu *= 1.2;
  return mu;
}

// The share of the heterotrophs' growth that runs on nitrate where they may grow on it.
// They grow on the electron acceptor whose switch is the higher; within a narrow band
// about the point where the two switches are equal the share passes linearly from
// oxygen to nitrate. A hard switch there is a discontinuity that the stage's oxygen
// meets from both sides (growth on oxygen uses it up, growth on nitrate lets the
// aeration restore it), so the states slide along it and no integrator with error
// control gets past it; the band makes that point a smooth steady state, and outside it
// the growth is all on one acceptor as before.
constexpr double kShareBand = 0.01;
// The growth runs at the higher switch; neither part is more than its own acceptor's
// switch alone allows, the rest on the other. Inside the band the linear share would
// otherwise keep growth on oxygen at no oxygen, or on nitrate at no nitrate where both
// switches are small (a trace of oxygen in an unaerated stage), and drive that acceptor
// below 0 with nothing to stop it; elsewhere it leaves the share as it was.
double anoxic_share(double sO, double sN) {
  const double share = std::clamp(0.5 + (sN - sO) / (2.0 * kShareBand), 0.0, 1.0);
  const double m = std::max(sO, sN);
  if (!(m > 0.0)) return share;
  return std::min(m - std::min((1.0 - share) * m, sO), sN) / m;
}

// The solids that hydrolysis takes with the particulate BOD it turns soluble: hyd / BV,
// but never more than the solids' own share of it, hyd X / XS. A feed whose particulate
// BOD stands for more volatile solids than it brings (XS / BV above X) would otherwise
// drive the solids through zero at a rate that does not fall with them, and leave them
// sliding along the ratio's switch at X = 0 (the ratio is 0 there), which no integrator
// with relative error control gets past. Where XS / BV <= X nothing changes.
double hydrolysed_solids(double hyd, double BV, double X, double XS) {
  return hyd > 0.0 && XS / BV > X ? hyd * X / XS : hyd / BV;
}

// The growth common to the first, second and fifth models in one stage; returns
// whether the stage is anoxic and the heterotrophs' growth rate.
struct Growth {
  bool anoxic;
  double rH;
  double transfer;  // the oxygen both aeration systems bring in
};
Growth simple_growth(OneBased<const double> y, OneBased<double> d, double ae, double T, int32_t cls,
                     double Cs, bool anoxicAllowed, double denitrification,
                     const SecondTransfer& second, int64_t stage) {
  const double S = y(1), NH = y(2), NO = y(3), O = y(4);
  const double XA = y(6), XAn = y(7), XH = y(8), XHn = y(9), X = y(10);
  const double muH = 0.3 * std::exp(0.069 * (T - 15.0)), muA = autotroph_rate(T, cls);
  const double sO = switch_of(O, 0.1);
  const double sN = switch_of(NO, 10.0);
  const double share = anoxicAllowed ? anoxic_share(sO, sN) : 0.0;
  const bool anoxic = share >= 0.5;
  const double rH = std::max(0.0, muH * (anoxicAllowed ? std::max(sO, sN) : sO) * S / (S + 20.0));
  const double rA = O > 0.0 ? std::max(0.0, muA * (O / (O + 1.0)) * NH / (NH + 0.5)) : 0.0;
  // The growth on oxygen and on nitrate, each with its own yield.
  const double grown = (XH + 0.1 * XHn) * rH;
  const double onOxygen = grown * (1.0 - share) / 1.1, onNitrate = grown * share / 0.66;
  const double uS = onOxygen + onNitrate;
  const double uN = (XA + 0.5 * XAn) * rA / 0.05;
  d(1) -= uS;
  d(2) -= uN;
  d(3) += uN - denitrification * onNitrate;
  d(8) += XH * rH;
  d(9) -= 0.005 * XHn;
  d(6) += XA * rA;
  d(7) -= 0.005 * XAn;
  d(10) += XH * rH + XA * rA;
  const double our = onOxygen + (O > 0.0 ? 4e-6 * O * X / (O + 0.1) : 0.0) + 4.3415 * uN;
  const double transfer = second.gain(stage, ae, Cs, O);
  d(4) += transfer - our;
  return {anoxic, rH, transfer};
}

// Dissolved sulphide (value 5) oxidised by the heterotrophs on oxygen and, more slowly, on
// nitrate where oxygen is short, and stripped by the aeration. The oxygen it takes is not
// part of the stage's uptake rate.
void sulphide(OneBased<const double> y, OneBased<double> d, double ae, double O, double NO,
              double XH, double XHn) {
  const double H2S = y(5);
  const double oxygen = O <= 0.0 ? 0.0 : O > 1.0 ? 1.0 : O;
  const double nitrate = (NO <= 0.0 ? 0.0 : NO > 10.0 ? 1.0 : NO / 10.0) * (1.0 - oxygen);
  const double onOxygen = 0.05 * (XH + XHn), onNitrate = 0.25 * onOxygen;
  const double RS = 0.42 * H2S * oxygen * onOxygen;
  const double RD = 0.42 * H2S * nitrate * onNitrate;
  d(5) -= RS + RD;
  d(5) -= ae * 1.08 * H2S;
  d(4) -= 2.0 * RS;
  d(3) -= 2.0 * RD / 2.86;
}

// The oxygen transferred into a stage (kg/h); without a second system the ordinary
// transfer as it always was computed.
double transferred(const SecondTransfer& second, double fraction, double V, double Cs, double O,
                   double ae, double transfer) {
  return second.KLA2 ? transfer * V * fraction * 0.001 : fraction * V * (Cs - O) * ae * 0.001;
}

}  // namespace

void own_growth1(const double* Y, double* DY, double* aeration, double T, int32_t cls, double Cs,
                 int32_t anoxicSwitch, double V, const double* fractions, int32_t n, int32_t stride,
                 const SecondTransfer& second) {
  const double cs = saturation(Cs, T);
  for (int32_t i = 0; i < n; ++i) {
    const OneBased<const double> y(Y + int64_t{stride} * i);
    const double ae = aeration[i];
    const Growth g = simple_growth(y, OneBased<double>(DY + int64_t{stride} * i), ae, T, cls, cs,
                                   ae <= 0.0 || anoxicSwitch == 1, 0.3663, second, i);
    aeration[n + i] = transferred(second, fractions[i], V, cs, y(4), ae, g.transfer);
  }
}

void own_growth2(const double* Y, double* DY, double* aeration, double BV, double T, int32_t cls,
                 double Cs, int32_t anoxicSwitch, double kh1, double kh2, double V,
                 const double* fractions, int32_t n, int32_t stride, const SecondTransfer& second) {
  const double cs = saturation(Cs, T);
  for (int32_t i = 0; i < n; ++i) {
    const OneBased<const double> y(Y + int64_t{stride} * i);
    const OneBased<double> d(DY + int64_t{stride} * i);
    const double ae = aeration[i];
    const Growth g =
        simple_growth(y, d, ae, T, cls, cs, ae <= 0.0 || anoxicSwitch != 0, 0.3663, second, i);
    // Hydrolysis of the particulate BOD by the viable heterotrophs; none without
    // particulate BOD or solids, so that a half-saturation of 0 never divides 0 by 0.
    const double r = y(11) > 0.0 && y(10) > 0.0 ? y(11) / y(10) : 0.0;
    const double h = r > 0.0 ? y(8) * r * kh1 / (r + kh2) : 0.0;
    d(1) += h;
    d(10) -= hydrolysed_solids(h, BV, y(10), y(11));
    d(11) -= h;
    aeration[n + i] = transferred(second, fractions[i], V, cs, y(4), ae, g.transfer);
  }
}

void own_growth3(const double* Y, double* DY, double* aeration, double BV, double T, double Cs,
                 int32_t anoxicSwitch, double V, const double* fractions, int32_t n,
                 const double* KPp, int32_t stride, double SF, double NF,
                 const SecondTransfer& second) {
  const OneBased<const double> KP(KPp);
  const double cs = saturation(Cs, T);
  const double dT = T - KP(5);
  const double muH = KP(1) * std::exp(KP(2) * dT), muA = KP(3) * std::exp(KP(4) * dT);
  const double bH = KP(19) * std::exp(KP(20) * dT), bA = KP(21) * std::exp(KP(22) * dT);
  const double kh = KP(24) * std::exp(KP(25) * dT);
  for (int32_t i = 0; i < n; ++i) {
    const OneBased<const double> y(Y + int64_t{stride} * i);
    const OneBased<double> d(DY + int64_t{stride} * i);
    const double ae = aeration[i];
    const double S = y(1), NH = y(2), NO = y(3), O = y(4);
    const double XA = y(6), XAn = y(7), XH = y(8), XHn = y(9), X = y(10), XS = y(11);
    const double fO = switch_of(O, KP(7));
    const double fN = switch_of(NO, KP(10));
    const bool allowed = ae <= 0.0 || anoxicSwitch != 0;
    const double share = allowed ? anoxic_share(fO, fN) : 0.0;
    const double rH = muH * (allowed ? std::max(fO, fN) : fO) * S / (S + KP(6));
    const double rA = O > 0.0 && NH > 0.0 ? muA * (O / (O + KP(8))) * NH / (NH + KP(9)) : 0.0;
    const double s = SF >= 0.0 ? SF : S, nh = SF >= 0.0 ? NF : NH;
    const double g1 = s / (s + KP(6)), g2 = nh / (nh + KP(9));
    const double h1 = viable_share(g1 / KP(15), KP(16));
    const double h2 = viable_share(g2 / KP(17), KP(18));
    const double dH = (1.0 - h1) * rH, dA = (1.0 - h2) * rA;
    // The growth on oxygen and on nitrate, each with its own yield.
    const double grown = (XH + KP(27) * XHn) * rH;
    const double onOxygen = grown * (1.0 - share) / KP(11), onNitrate = grown * share / KP(13);
    const double uS = onOxygen + onNitrate;
    const double uN = (XA + KP(28) * XAn) * rA / KP(12);
    d(1) -= uS;
    d(8) += XH * (rH - dH);
    d(9) += XH * dH - XHn * bH;
    d(2) -= uN;
    // Growth goes on where the ammonia has run out, taking up only what is there.
    d(2) -= uptake_share(NH, KP(9)) * KP(30) * (XA * rA + XH * rH);
    d(6) += XA * (rA - dA);
    d(7) += XA * dA - XAn * bA;
    d(10) += XH * rH + XA * rA;
    const double rho = XS > 0.0 && X > 0.0 ? XS / X : 0.0;
    const double hyd = rho > 0.0 ? XH * kh * rho / (rho + KP(26)) : 0.0;
    d(1) += hyd;
    d(10) -= hydrolysed_solids(hyd, BV, X, XS);
    d(11) -= hyd;
    d(3) += uN - KP(29) * onNitrate;
    const double our = KP(14) * onOxygen + (O > 0.0 ? KP(23) * O * X / (O + KP(7)) : 0.0) +
                       4.57 * (1.0 - KP(12)) * uN;
    const double transfer = second.gain(i, ae, cs, O);
    d(4) += transfer - our;
    aeration[n + i] = second.KLA2 ? transfer * V * fractions[i] * 0.001
                                  : fractions[i] * V * ae * (cs - O) * 0.001;
    aeration[2 * n + i] = our;
    if (anoxicSwitch == kSulphideMode) sulphide(y, d, ae, O, NO, XH, XHn);
  }
}

void own_growth5(const double* Y, double* DY, double* aeration, double T, int32_t cls, double Cs,
                 int32_t anoxicSwitch, double V, const double* fractions, int32_t n, double PU,
                 int32_t stride, const SecondTransfer& second) {
  const double cs = saturation(Cs, T);
  bool anaerobic = false;
  for (int32_t i = 0; i < n && !anaerobic; ++i) {
    anaerobic = Y[int64_t{stride} * i + 3] <= 0.1 && Y[int64_t{stride} * i + 2] <= 1.0;
  }
  for (int32_t i = 0; i < n; ++i) {
    const OneBased<const double> y(Y + int64_t{stride} * i);
    const OneBased<double> d(DY + int64_t{stride} * i);
    const double ae = aeration[i];
    const bool allowed = (anoxicSwitch == 0 && ae <= 0.0) || anoxicSwitch == 1;
    const Growth g = simple_growth(y, d, ae, T, cls, cs, allowed, 0.3663, second, i);
    if (anaerobic) {
      const double uptake = 0.01 * PU * y(8) * g.rH;
      d(11) += uptake;
      d(5) -= uptake;
    }
    aeration[n + i] = transferred(second, fractions[i], V, cs, y(4), ae, g.transfer);
  }
}

void GROWTH1(const double* Y, double* DY, double* aeration, double T, int32_t cls, double Cs,
             int32_t anoxicSwitch, double V, const double* fractions, int32_t n) {
  own_growth1(Y, DY, aeration, T, cls, Cs, anoxicSwitch, V, fractions, n, 11, SecondTransfer{});
}

void GROWTH2(const double* Y, double* DY, double* aeration, double BV, double T, int32_t cls,
             double Cs, int32_t anoxicSwitch, double kh1, double kh2, double V,
             const double* fractions, int32_t n) {
  own_growth2(Y, DY, aeration, BV, T, cls, Cs, anoxicSwitch, kh1, kh2, V, fractions, n, 12,
              SecondTransfer{});
}

void GROWTH3(const double* Y, double* DY, double* aeration, double BV, double T, double Cs,
             int32_t anoxicSwitch, double V, const double* fractions, int32_t n, const double* KP,
             int32_t stride, double SF, double NF) {
  own_growth3(Y, DY, aeration, BV, T, Cs, anoxicSwitch, V, fractions, n, KP, stride, SF, NF,
              SecondTransfer{});
}

void GROWTH5(const double* Y, double* DY, double* aeration, double T, int32_t cls, double Cs,
             int32_t anoxicSwitch, double V, const double* fractions, int32_t n, double PU) {
  own_growth5(Y, DY, aeration, T, cls, Cs, anoxicSwitch, V, fractions, n, PU, 12, SecondTransfer{});
}

}  // namespace velda::engine
