#include "models/own_lanes/growth4.h"

#include <cmath>

#include "common/one_based.h"
#include "common/smooth_switch.h"

namespace velda::engine {
namespace {

// Monod's switch on, and off, of a concentration c at its half-saturation constant K, taken
// on c's positive part, rounded over kUptakeBand of K (smooth_positive). Taken on c itself
// the switch on went below 0 for c below 0 and past 1 below -K, so that a stage whose
// aeration could not meet its uptake took its oxygen on down, to -116 g/m3 at a new run's
// tolerances; a process now stops as what it takes up runs out.
double positive(double c, double K) { return smooth_positive(c, kUptakeBand * K); }
double M(double c, double K) {
  const double p = positive(c, K);
  return p / (p + K);
}
double C(double c, double K) { return K / (positive(c, K) + K); }
// A share over no amount (no biomass, no particulate BOD) is none.
double ratio(double a, double b) { return b > 0.0 ? a / b : 0.0; }

// Each rate of a group by its square over the group's sum; a group of no rate stays 0.
template <int n>
double weigh(double (&r)[n]) {
  double sum = 0.0;
  for (double v : r) sum += v;
  double weighted = 0.0;
  for (double& v : r) {
    v = sum != 0.0 ? v * v / sum : 0.0;
    weighted += v;
  }
  return weighted;
}

}  // namespace

void GROWTH4(const double* PARp, const double* Yp, double* DYp, double* X, double T, double BODVS,
             double BODB, int32_t N, double VOL, const double* VOLFN) {
  const auto P = one_based(PARp);
  const double Cs = P(1) > 0.0 ? P(1) : std::exp(1.0 / (0.004065 * T + 0.372017));
  const auto rate = [&](int a) { return P(a) * std::exp(-P(a + 1) * (T - P(7))); };
  const double MUH = rate(8), MUA = rate(10), MUP = rate(12), MUQ = rate(77);
  const double BH = rate(14), BA = rate(16), BP = rate(18);
  const double DH = rate(20), DA = rate(22), DP = rate(24);
  const double KH = rate(26), KM = rate(28), KR = rate(30), KS = rate(32), KF = rate(34);

  for (int32_t i = 0; i < N; ++i) {
    const auto y = one_based(Yp + int64_t{22} * i);
    const auto d = one_based(DYp + int64_t{22} * i);
    const double VHet = y(1), NVHet = y(2), VAuto = y(3), NVAuto = y(4), VPRem = y(5),
                 NVPRem = y(6);
    const double VFA = y(7), SolBOD = y(8), PartBOD = y(9), NH3 = y(10), NO3 = y(11), PO4 = y(12);
    const double O2 = y(13), SolOrgN = y(14), PartOrgN = y(15);
    const double PHBV = y(16), PolyPV = y(17), PHBN = y(18), PolyPN = y(19);
    const double KLa = X[i];

    // Switches.
    const double fA = M(NH3, P(2)), fB = M(NO3, P(3)) * C(NH3, P(2));
    const double fP = M(PO4, P(6)), gP = C(PO4, P(6));
    const double fZ = C(NO3, P(3)) * C(O2, P(4));
    const double fE = std::fmax(M(O2, P(4)), M(NO3, P(3)));

    // Heterotrophs.
    const double uS = MUH * M(SolBOD, P(36)), aS = uS * M(O2, P(37)),
                 nS = uS * P(38) * M(NO3, P(39));
    const double uV = MUH * M(VFA, P(41)), aV = uV * M(O2, P(37)), nV = uV * P(38) * M(NO3, P(39));
    double H[8] = {VHet * fP * fA * aS, VHet * fP * fB * aS, VHet * fA * nS,
                   VHet * fP * fB * nS, VHet * fP * fA * aV, VHet * fP * fB * aV,
                   VHet * fP * fA * nV, VHet * fP * fB * nV};
    const double sumH = weigh(H);
    double E12[2] = {NVHet * P(40) * aS, NVHet * P(40) * nS};
    weigh(E12);
    const double E3 = NVHet * P(40) * aV, E4 = NVHet * P(40) * nV;

    // Autotrophs.
    const double a = MUA * M(NH3, P(42)) * M(O2, P(43));
    const double AG = a * VAuto, AN = a * NVAuto * P(44);

    // Phosphorus removers on their PHB.
    const double rV = ratio(PHBV, VPRem), rN = ratio(PHBN, NVPRem);
    const double g1 = fP * MUP * M(rV, P(45)), g2 = gP * MUQ * M(rV, P(46));
    const double oP = M(O2, P(49)), nP = P(47) * M(NO3, P(48));
    double G[8] = {VPRem * fA * g1 * oP, VPRem * fB * g1 * oP, VPRem * fA * g2 * oP,
                   VPRem * fB * g2 * oP, VPRem * fA * g1 * nP, VPRem * fB * g1 * nP,
                   VPRem * fA * g2 * nP, VPRem * fB * g2 * nP};
    const double sumG = weigh(G);
    const double c1 = fP * NVPRem * MUP * P(50) * M(rN, P(45));
    const double c2 = gP * NVPRem * MUQ * P(50) * M(rN, P(46));
    double Q[4] = {c1 * M(O2, P(49)), c1 * M(NO3, P(48)), c2 * M(O2, P(49)), c2 * M(NO3, P(48))};
    const double sumQ = weigh(Q);

    // Other processes.
    const double LH = BH * VHet, LA = BA * VAuto, LP = BP * VPRem;
    const double DHn = DH * NVHet, DAn = DA * NVAuto, DPn = DP * NVPRem;
    const double HY = fE * VHet * KH * ratio(PartBOD, PartBOD + P(51) * VHet);
    const double HN = carried_rate(HY, PartOrgN, PartBOD);
    const double AM = fE * VHet * KM * SolOrgN;
    const double FE = fZ * VHet * KF * SolBOD;
    const double storage = M(PolyPV, P(5)) * VPRem;
    const double RL = fZ * storage * KR, ST = storage * KS * M(VFA, P(52));
    const double TP = BP * PolyPV, TH = BP * PHBV, RP = DP * PolyPN, RB = DP * PHBN;

    const double YH = P(53), YA = P(54), YP = P(64);
    d(1) += sumH - LH;
    d(2) += LH - DHn;
    d(3) += AG - LA;
    d(4) += LA - DAn;
    d(5) += sumG - LP;
    d(6) += LP - DPn;
    d(7) += RB + FE - ST - (E3 + E4) / YH - (H[4] + H[5] + H[6] + H[7]) / YH;
    d(8) += HY - FE - (H[0] + H[1] + H[2] + H[3]) / YH - (E12[0] + E12[1]) / YH;
    d(9) += BODB * (DHn + DAn + DPn) - HY;
    // The autotrophs oxidise (AN + AG) / YA of ammonia to nitrate, the non-viable ones'
    // activity included, and their growth takes its nitrogen content P(58) from ammonia:
    // what their decay gives back.
    d(10) += AM - (AN + AG) / YA - P(58) * AG - P(55) * (H[0] + H[2] + H[4] + H[6]) -
             P(56) * (G[0] + G[2] + G[4] + G[6]);
    d(11) += (AN + AG) / YA - P(55) * (H[1] + H[3] + H[5] + H[7]) -
             P(56) * (G[1] + G[3] + G[5] + G[7]) - (H[2] + H[3] + H[6] + H[7]) / P(57) -
             (G[4] + G[5] + G[6] + G[7]) / P(59);
    d(12) += P(72) * FE + RL + RP + DHn * (P(60) - P(69) * P(68)) + DAn * (P(65) - P(67) * P(66)) +
             DPn * (P(61) - P(71) * P(70)) - P(60) * sumH - (G[0] + G[1]) * (P(61) + P(62) / YP) -
             (G[4] + G[5]) * (P(61) + P(63) / YP) - P(65) * AG;
    d(13) += KLa * (Cs - O2) - P(73) * (H[0] + H[1] + H[4] + H[5]) / YH - (E12[0] + E12[1]) / YH -
             4.57 * (1.0 - YA) * (AN + AG) / YA - P(73) * (G[0] + G[1] + G[2] + G[3]) / YP;
    d(14) += DHn * (P(55) - P(69) * P(74)) + DAn * (P(58) - P(67) * P(75)) +
             DPn * (P(56) - P(71) * P(76)) + HN - AM;
    d(15) += DHn * P(69) * P(74) + DAn * P(67) * P(75) + DPn * P(71) * P(76) - HN;
    d(16) += ST - sumG / YP - TH;
    // The anaerobic release RL comes out of the viable removers' polyphosphate.
    d(17) += (G[0] + G[1]) * P(62) / YP + (G[4] + G[5]) * P(63) / YP -
             P(61) * (G[2] + G[3] + G[6] + G[7]) - P(72) * FE - TP - RL;
    d(18) += TH - sumQ / YP - RB;
    d(19) += TP - RP;
    d(20) += -HY / BODVS;
    d(21) += sumH + AG + sumG - HY / BODVS - DHn * (1.0 - P(69)) - DAn * (1.0 - P(67)) -
             DPn * (1.0 - P(71));
    X[N + i] = KLa * (Cs - O2) * VOL * VOLFN[i] * 0.001;
  }
}

}  // namespace velda::engine
