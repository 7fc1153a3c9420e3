#include "models/digestion/mesophilic_digesters.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

// The bands over which what runs out comes down to none: the acids and the ammonia, whose
// charges weigh in the liquid's balance, in kg/m3; the headspace's carbon dioxide, which
// the hydrogen-using methanogens take up, in its measure of the headspace (mol/m3).
constexpr double kLiquidBand = 1e-6;
constexpr double kGasBand = 1e-4;
// The states whose charges the balance weighs: the acids (3 to 5) and the ammonia (17).
constexpr int kCharged[] = {3, 4, 5, 17};

const double* in_stream(const double* streams, int32_t s) {
  return streams + kStreamLength * (s - 1);
}
double* out_stream(double* streams, int32_t s) { return streams + kStreamLength * (s - 1); }

void mad2_rates(bool model2B, double t, double* streams, ProcessRecord pr, const double* parameters,
                const double* operation, const double* states, double* derivatives,
                double* outputs) {
  const auto P = one_based(parameters);
  const auto op = one_based(operation);
  const auto s = one_based(states);
  auto dy = one_based(derivatives);
  auto out = one_based(outputs);
  const auto E = one_based(in_stream(streams, pr.inlet(1)));
  double* outlet1 = out_stream(streams, pr.outlet(1));
  const double Qin = E(1), Qout = outlet1[0], V = P(7);

  double y[19];
  for (int i = 1; i <= 18; ++i) y[i] = s(i) >= 0.0 ? s(i) : 0.0;  // NaN counts as 0
  // The charged ones enter the balance rounded at 0 (smooth_positive), and their rates
  // below with the rounding's slope: cut at 0, what the balance took of their rates jumped.
  for (int i : kCharged) y[i] = smooth_positive(s(i), kLiquidBand);
  const double Xin = E(23) * (P(1) + P(2) + P(3) + P(4) + P(5));
  const double Pin = E(15) + E(19) + E(20), Nin = E(11) + E(13) + E(14);
  // The doubly charged cation is slot 2 in both forms; model 2B's retention-time flow
  // has slot 4 to itself.
  const double Na = op(1) / 23.0, Dc = op(2) / 40.0, An = op(3) / 35.4;

  double c[20] = {};
  c[1] = P(6) * E(9) - Xin;
  c[2] = E(5) / 1.067;
  c[3] = E(4) / 1.067;
  for (int i = 6; i <= 10; ++i) c[i] = P(i - 5) * E(23);
  c[15] = E(10);
  c[16] = Pin;
  c[17] = Nin;
  c[18] = E(12);
  c[19] = (1.0 - P(6)) * (E(9) - Xin);
  for (int i = 1; i <= 19; ++i) {
    if (i >= 11 && i <= 14) continue;
    const double yi = i == 19 ? s(19) : y[i];
    dy(i) = model2B ? Qin * (c[i] - yi) / V : (Qin * c[i] - Qout * yi) / V;
  }

  const double sum = y[11] + y[12] + y[13] + y[14];
  const double pctCO2 = sum > 0.0 ? 100.0 * y[13] / sum : 0.0;
  double x = sum > 0.0 ? y[12] / sum : 0.0;

  const bool newTime = t != out(1);

  const double Glu = y[2] / 180.0, Ac = y[3] / 60.0, Pr = y[4] / 74.0, Bu = y[5] / 88.0,
               N = y[17] / 14.0;
  const double C = N + Na + 2.0 * Dc - An;
  const double A = An + Ac + Pr + Bu - N - Na - 2.0 * Dc;
  double H, CO2aq = 0.0, HCO3 = 0.0, CO3 = 0.0;
  // How the dissolved inorganic carbon CO2 + HCO3 + CO3 changes with the dissolved
  // carbon dioxide and with A (zero where the liquid holds no carbonate).
  double dCdCO2 = 0.0, dCdA = 0.0;
  if (A >= -2.0) {
    const double b = 0.001 * C + 1.58e-5, cc = -1.58e-8 * A;
    H = std::max(3.16e-6, (std::sqrt(b * b - 4.0 * cc) - b) / 2.0);
    CO2aq = 0.267 * pctCO2;
  } else if (pctCO2 > 0.0) {
    CO2aq = 0.267 * pctCO2;
    const double a = 0.00023 / CO2aq;
    const double D = std::sqrt(1.0 - 4.0 * a * A);
    HCO3 = (D - 1.0) / (2.0 * a);
    if (!(HCO3 > 0.0)) HCO3 = CO2aq / 6.45;
    H = 4.898e-7 * CO2aq / HCO3;
    CO3 = 5.611e-11 * HCO3 / H;
    if (D > 1.0) {
      // CO3 = k HCO3^2 / CO2, with HCO3 the root above.
      constexpr double k = 5.611e-11 / 4.898e-7;
      const double dHdA = -1.0 / D, dHdCO2 = (D - 1.0) / (2.0 * 0.00023) + A / (D * CO2aq);
      const double r = HCO3 / CO2aq, onHCO3 = 1.0 + 2.0 * k * r;
      dCdCO2 = 1.0 - k * r * r + onHCO3 * dHdCO2;
      dCdA = onHCO3 * dHdA;
    }
  } else {
    const double B = (Na + 2.0 * Dc - An - Ac - Pr - Bu) * 5.702e-10 - 1.007e-14;
    const double Ed = std::max(0.0, B * B + 2.2967655999999998e-23 * A);
    H = std::max(3.16e-6, ((std::sqrt(Ed) - B) * 0.5) / (-A));
  }
  const double pH = -std::log10(H);
  const double I = MAD2_::growth_factor(pH), kd = MAD2_::decay_rate(pH);

  double fg = 1.0, fd = 1.0;
  if (model2B) {
    const double theta = s(20) - 35.0;
    fg = std::pow(1.04, theta);
    fd = std::pow(1.105, theta);
  }
  const double rhoh = 40.0 * y[1] * y[6] / (y[1] + 5000.0) * fg;
  const double Gf = 1.11 * rhoh / 180.0;
  if (!(x > 0.0)) x = 1e-12;
  const double r = 1482.0 * x;
  const double Ug = 1.5 * I * y[6] * Glu / (Glu + 0.128) * fg / (1.0 + r);
  const double Ag = 2.0 * Ug / ((1.0 + r) * (1.0 + r));
  const double Pg = 2.0 * Ug * r / (1.0 + r);
  const double Bg = Ug * r / ((1.0 + r) * (1.0 + r));
  const double mu6 = 20.0 * Ag + 10.0 * Pg + 10.0 * Bg - fd * kd * y[6];
  const double Ua = 0.16 * I * y[7] * Ac / (Ac + 2.78e-7 / H) * fg;
  const double mu7 = 2.5 * Ua - fd * kd * y[7];
  const double Up = 0.038 * I * y[9] * Pr / ((1.0 + r) * (Pr + 5e-8 / H)) * fg;
  const double mu9 = 10.0 * Up - fd * kd * y[9];
  const double Ub = 0.035 * I * y[8] * Bu / ((1.0 + r) * (Bu + 8.3e-9 / H)) * fg;
  const double mu8 = 20.0 * Ub - fd * kd * y[8];
  // The hydrogen-using methanogens take up the headspace's carbon dioxide; their uptake
  // comes down to none over its last kGasBand, where a cut at 0 made it jump.
  const double Uh = smooth_on(y[13], 0.0, kGasBand) * 2.0 * I * y[10] * x / (x + 0.00133) * fg;
  const double mu10 = 2.5 * Uh - fd * kd * y[10];

  dy(1) += -rhoh / 24.0;
  dy(2) += (Gf - Ug - 0.00639 * mu6 * fg) * 180.0 / 24.0;
  dy(3) += (Ag - Ua - 0.019 * mu7 + Up + 2.0 * Ub) * 60.0 / 24.0;
  dy(4) += (Pg - Up - 0.011 * mu9) * 74.0 / 24.0;
  dy(5) += (Bg - Ub - 0.0076 * mu8) * 88.0 / 24.0;
  dy(6) += mu6 / 24.0;
  dy(7) += mu7 / 24.0;
  dy(8) += mu8 / 24.0;
  dy(9) += mu9 / 24.0;
  dy(10) += mu10 / 24.0;

  const double toHour = V * 1000.0 / 24.0;
  const double RCH4 = (Ua + 0.25 * Uh) * toHour;
  const double RH2 = ((2.0 * Ag - Pg + 2.0 * Bg) + 3.0 * Up + 2.0 * Ub - Uh - 0.08 * mu10) * toHour;
  const double Vg = 1000.0 * P(8);
  // The carbon dioxide that the groups give off, less what goes to the liquid's
  // inorganic carbon as that changes (dC, per day like the others). dC is the rate of
  // change of C(CO2, A) along the states' own derivatives: A's from the acids and the
  // ammonia, the dissolved carbon dioxide's from the gas share, which moves with what
  // leaves for the gas,
  //   d pct / dt = 100 (RCO2 (sum - CO2g) - CO2g (RCH4 + RH2)) / (sum^2 Vg),
  // so RCO2 = toHour (R0 - dC) is solved for in closed form. It depends on the states
  // alone: never on the times at which an integrator happened to try them.
  const double R0 =
      (Ag + 2.0 * Bg) + Ua + Up - 0.0038 * mu9 - 0.0076 * mu8 - 0.25 * Uh - 0.04 * mu10;
  const auto along = [&](int i) { return smooth_positive_slope(s(i), kLiquidBand) * dy(i); };
  const double dA = along(3) / 60.0 + along(4) / 74.0 + along(5) / 88.0 - along(17) / 14.0;
  double RCO2 = toHour * (R0 - 24.0 * dCdA * dA);
  if (Vg > 0.0 && sum > 0.0 && dCdCO2 != 0.0) {
    const double k = toHour * 24.0 * dCdCO2 * 0.267 * 100.0 / (sum * sum * Vg);
    const double den = 1.0 + k * (sum - y[13]);
    if (den > 0.0) RCO2 = (RCO2 + k * y[13] * (RCH4 + RH2)) / den;
  }
  // No carbon dioxide is taken from a headspace that holds none: what the liquid would take
  // of it is given up over the headspace's last kGasBand (smooth_off), not at once at 0.
  RCO2 += smooth_off(s(13), kGasBand, kGasBand) * std::max(0.0, -RCO2);

  const double G = std::max(0.0, RCH4 + RH2 + RCO2) * 0.022414 * 308.15 / 273.15;
  if (Vg > 0.0) {
    dy(11) = (RCH4 - G * s(11)) / Vg;
    dy(12) = (RH2 - G * s(12)) / Vg;
    dy(13) = (RCO2 - G * s(13)) / Vg;
    dy(14) = -G * s(14) / Vg;
    out(2) = G * s(11) * 1.6e-5;
    out(3) = G * s(12) * 2e-6;
    out(4) = G * s(13) * 4.4e-5;
  } else {
    dy(11) = dy(12) = dy(13) = dy(14) = 0.0;
    out(2) = 1.6e-5 * RCH4;
    out(3) = 2e-6 * RH2;
    out(4) = 4.4e-5 * RCO2;
  }

  if (model2B) {
    dy(20) = Qin * (E(2) - s(20)) / V;
    const double Qw = std::max(0.0, Qin - op(4));
    dy(21) = (1.0 - s(21) * Qw * 24.0 / V) / 24.0;
  }

  if (newTime) {
    out(11) = out(1);
    out(8) = out(5), out(9) = out(6), out(10) = out(7);
    out(1) = t;
  }
  out(5) = CO2aq, out(6) = HCO3, out(7) = CO3;
  out(12) = pH;
  outlet1[2] = pH;
}

void mad2_outlet(bool model2B, double* streams, ProcessRecord pr, const double* states, double Bv,
                 double Bb) {
  const double* in = in_stream(streams, pr.inlet(1));
  double* o = out_stream(streams, pr.outlet(1));
  const auto s = one_based(states);
  auto O = one_based(o);
  if (model2B) O(3) = 7.0;
  O(1) = in[0];
  if (!(O(1) > 0.0)) {
    ZERO1(o);
    return;
  }
  const double bio = s(6) + s(7) + s(8) + s(9) + s(10);
  O(9) = s(1) + bio + s(19);
  O(10) = s(15);
  O(4) = 1.067 * s(3) + 1.514 * s(4) + 1.818 * s(5);
  O(5) = 1.067 * s(2);
  O(7) = Bv * s(1) + Bb * bio;
  O(15) = s(16);
  O(11) = s(17);
  O(12) = s(18);
  O(16) = O(21) = O(22) = O(23) = O(24) = 0.0;
  // The organic nitrogen leaves as ammonia (state 17), the polyphosphate as phosphate.
  O(13) = O(14) = O(19) = O(20) = 0.0;
  O(2) = model2B ? s(20) : 35.0;
}

}  // namespace

namespace MAD2_ {
double growth_factor(double pH) {
  if (pH <= 8.0) return std::clamp(0.1 + 0.6 * (pH - 4.5), 0.1, 1.0);
  return std::max(0.1, 1.0 - 0.6 * (pH - 8.0));
}
double decay_rate(double pH) {
  if (pH <= 8.0) return std::clamp(1.0 - 0.98 * (pH - 3.0), 0.02, 1.0);
  return std::clamp(0.02 + 0.98 * (pH - 10.0), 0.02, 1.0);
}
}  // namespace MAD2_

void MAD1(const double* streams, ProcessRecord pr, const double* parameters, const double* states,
          double* derivatives, double bodVolatileSolids) {
  const auto P = one_based(parameters);
  const auto s = one_based(states);
  auto dy = one_based(derivatives);
  const auto E = one_based(in_stream(streams, pr.inlet(1)));
  const double Qin = E(1), Qout = in_stream(streams, pr.outlet(1))[0];
  const double V = P(1), k = P(2), f = P(3);
  // The BOD goes with the volatile solids destroyed, as far as the digester holds any: a
  // feed poorer in BOD than its degradable solids stand for (a digested sludge) took the
  // BOD below 0. Its removal comes down to none with the BOD, as every carried rate does.
  const double R = V * s(2) * k, RB = bodVolatileSolids * R * smooth_on(s(1), 0.0, kCarrierBand);
  dy(1) = (Qin * (E(5) + E(7)) - Qout * s(1) - RB) / V;
  dy(2) = (Qin * f * E(9) - Qout * s(2) - R) / V;
  dy(3) = (Qin * E(10) - Qout * s(3)) / V;
  dy(4) = (Qin * (E(11) + E(13) + E(14)) - Qout * s(4)) / V;
  dy(5) = (Qin * E(12) - Qout * s(5)) / V;
  dy(6) = (Qin * (E(15) + E(19) + E(20)) - Qout * s(6)) / V;
  dy(7) = (Qin * (1.0 - f) * E(9) - Qout * s(7)) / V;
}

void MAD1S(double* streams, ProcessRecord pr, const double* states) {
  const auto s = one_based(states);
  auto O = one_based(out_stream(streams, pr.outlet(1)));
  O(1) = in_stream(streams, pr.inlet(1))[0];
  O(5) = 0.0;
  O(7) = s(1);
  O(9) = s(2) + s(7);
  O(10) = s(3);
  O(11) = s(4);
  O(12) = s(5);
  O(15) = s(6);
  // The organic nitrogen leaves as ammonia (state 4), the polyphosphate as phosphate.
  O(13) = O(14) = O(19) = O(20) = 0.0;
  O(16) = O(21) = O(22) = O(23) = O(24) = 0.0;
  O(2) = 35.0;
}

void MAD2(double t, double* streams, ProcessRecord pr, const double* parameters,
          const double* operation, const double* states, double* derivatives, double* outputs) {
  mad2_rates(false, t, streams, pr, parameters, operation, states, derivatives, outputs);
}
void MAD2B(double t, double* streams, ProcessRecord pr, const double* parameters,
           const double* operation, const double* states, double* derivatives, double* outputs) {
  mad2_rates(true, t, streams, pr, parameters, operation, states, derivatives, outputs);
}
void MAD2S(double* streams, ProcessRecord pr, const double* states, double Bv, double Bb) {
  mad2_outlet(false, streams, pr, states, Bv, Bb);
}
void MAD2BS(double* streams, ProcessRecord pr, const double* states, double Bv, double Bb) {
  mad2_outlet(true, streams, pr, states, Bv, Bb);
}

void CODLOADING(const double* streams, ProcessRecord pr, const double* parameters,
                const double* states, double* derivatives) {
  const auto P = one_based(parameters);
  const auto s = one_based(states);
  auto dy = one_based(derivatives);
  const auto E = one_based(in_stream(streams, pr.inlet(1)));
  const double theta = s(1) - 35.0;
  const double ka = P(3) * std::pow(P(9), theta), km = P(4) * std::pow(P(10), theta);
  const double ba = P(5) * std::pow(P(11), theta), bm = P(6) * std::pow(P(12), theta);
  const double Ya = P(7), Ym = P(8);
  const double rho1 = s(5) > 0.0 && s(3) > 0.0 ? P(2) * s(3) * s(5) : 0.0;
  const double rho2 = s(5) > 0.0 && s(2) > 0.0 ? ka * s(2) * s(5) : 0.0;
  const double rho3 = s(6) > 0.0 && s(4) > 0.0 ? km * s(4) * s(6) : 0.0;
  const double rho4 = ba * s(5), rho5 = bm * s(6);
  const double V = P(1);
  if (!(V > 0.0)) {
    for (int k = 1; k <= 12; ++k) dy(k) = 0.0;
    return;
  }
  const double D = E(1) / V;
  double reaction[13] = {};
  reaction[2] = rho1 - rho2 / Ya;
  reaction[3] = -rho1 + rho4 + rho5;
  reaction[4] = rho2 * (1.0 - Ya) / Ya - rho3 / Ym;
  reaction[5] = rho2 - rho4;
  reaction[6] = rho3 - rho5;
  for (int k = 1; k <= 12; ++k) dy(k) = reaction[k] - D * s(k);
  dy(1) = D * (E(2) - s(1));
  static constexpr int kFeed[13] = {0, 0, 5, 7, 4, 0, 0, 6, 8, 11, 15, 10, 9};
  for (int k : {2, 3, 4, 7, 8, 9, 10, 11, 12}) dy(k) += D * E(kFeed[k]);
  if (E(7) > 5.0) {
    const double inoculum = std::min(1.0, 1e-5 * E(7));
    dy(5) += D * inoculum;
    dy(6) += D * inoculum;
  }
}

void CODLOADINGS(double* streams, ProcessRecord pr, const double* parameters, const double* states,
                 double bodVolatileSolids, double bodBiomass) {
  const auto P = one_based(parameters);
  const auto s = one_based(states);
  const double* in = in_stream(streams, pr.inlet(1));
  double* o = out_stream(streams, pr.outlet(1));
  const double fN = std::min(1.0, P(13) / 100.0);
  if (in != o) std::copy(in, in + kStreamLength, o);
  const auto I = one_based(in);
  auto O = one_based(o);
  O(2) = s(1);
  O(9) = (s(5) + s(6)) / bodBiomass + (s(3) + s(8)) / bodVolatileSolids;
  O(10) = s(11);
  const double fVS = s(12) > 0.0 ? std::clamp(O(9) / s(12), 0.0, 1.0) : 0.0;
  O(15) = s(10);
  O(14) = fVS * I(14);
  O(44) = fVS * I(44);
  O(46) = std::max(0.0, I(44) + I(46) - O(44));
  O(4) = std::max(0.0, s(4));
  O(7) = std::max(0.0, s(3) + s(5) + s(6));
  O(5) = std::max(0.0, s(2));
  O(12) = O(13) = O(16) = O(31) = 0.0;
  O(11) = I(14) * (1.0 - fVS) + s(9) + I(13);
  const double L = fN * (O(11) + O(14));
  O(11) = std::max(0.0, O(11) - L);
}

}  // namespace velda::engine
