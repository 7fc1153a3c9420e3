#include "models/biofilm/simple_trickling_filter.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "models/biofilm/trickling_frame.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

constexpr double kDiffusivity = 1e-09;                     // BOD and ammonia in the film, m2/s
constexpr double kOxygenDiffusivity = 2e-09;               // oxygen, m2/s
constexpr double kInverseRootScO2 = 0.044721359549995794;  // 500^-0.5
constexpr double kNitrateElectrons = 4.57;                 // g O2 per g N ammonia to nitrate

struct DeepFilm {
  double kH, kA, KS, KOH, KNH, KOA, aS, aN;
  double rH(double S, double O) const { return kH * O * S / ((O + KOH) * (KS + S)); }
  double rA(double N, double O) const { return kA * O * N / ((O + KOA) * (N + KNH)); }
};

struct FilmMeans {
  double S, N, O;
};

// The gradients of BOD and ammonia at the surface of the deep film (g/m3 per m), and the
// mean concentrations between the surface and the film's depth that they rest on.
FilmMeans surface_gradients(const DeepFilm& f, double S, double O, double N, double& GS,
                            double& GN) {
  const double E = O - f.aS * S - f.aN * N;
  double Ss, Ns, Os;
  if (E >= 0.0) {
    Ss = 0.0, Ns = 0.0, Os = E;
  } else {
    Os = 0.0;
    if (f.aS * S <= O) Ss = 0.0, Ns = -E / f.aN;
    else Ss = S - O / f.aS, Ns = N;
    const double Sm = (S + Ss) / 2, Nm = (N + Ns) / 2, Om = O / 2;
    const double rH = f.rH(Sm, Om), rA = f.rA(Nm, Om);
    const double den = rH * f.aS + rA * f.aN;
    Ss = den > 0.0 ? (S * rA * f.aN - N * rH * f.aN - E * rH) / den : 0.0;
    Ns = (-E - f.aS * Ss) / f.aN;
    if (Ns >= 0.0 && Ss < 0.0) {
      Ss = 0.0, Ns = -E / f.aN;
    } else if (Ns < 0.0 && Ss >= 0.0) {
      Ns = 0.0, Ss = -E / f.aS;
    } else if (Ns < 0.0 && Ss < 0.0) {
      Ss = 0.0, Ns = 0.0;
    }
  }
  const double Sm = (S + Ss) / 2, Nm = (N + Ns) / 2, Om = (O + Os) / 2;
  const double oh = Om + f.KOH, oa = Om + f.KOA, sk = Sm + f.KS, nk = Nm + f.KNH;
  const double J11 = f.kH * (f.aS * f.KOH * Sm / (oh * oh * sk) + f.KS * Om / (oh * sk * sk));
  const double J12 = f.kH * f.aN * f.KOH * Sm / (oh * oh * sk);
  const double c1 = f.rH(Sm, Om) - Sm * J11 - Nm * J12;
  const double J21 = f.kA * f.aS * f.KOA * Nm / (oa * oa * nk);
  const double J22 = f.kA * (f.aN * f.KOA * Nm / (oa * oa * nk) + f.KNH * Om / (oa * nk * nk));
  const double c2 = f.rA(Nm, Om) - Sm * J21 - Nm * J22;
  const double tr = J11 + J22, disc = tr * tr + 4.0 * (J21 * J12 - J22 * J11);
  double l1 = tr / 2, l2 = tr / 2;
  if (disc >= 0.0) l1 = (tr - std::sqrt(disc)) / 2, l2 = (tr + std::sqrt(disc)) / 2;
  double m1, m2, w1, w2, len1 = 0.0, len2 = 0.0;
  const bool apart = std::abs(l1 - l2) <= 0.01 || J12 <= 0.0;
  if (apart) {
    l1 = l2 = (l1 + l2) / 2;
    m1 = c1, m2 = c2, w1 = S, w2 = N;
  } else {
    len1 = std::sqrt((l1 - J11) * (l1 - J11) + J12 * J12);
    len2 = std::sqrt((l2 - J11) * (l2 - J11) + J12 * J12);
    const double den = (l2 - l1) * J12;
    m1 = (c1 * (l2 - J11) - c2 * J12) * len1 / den;
    m2 = (c2 * J12 + c1 * (J11 - l1)) * len2 / den;
    w1 = (S * (l2 - J11) - N * J12) * len1 / den;
    w2 = (N * J12 + S * (J11 - l1)) * len2 / den;
  }
  const double g1 = l1 > 0.0 ? -std::sqrt(l1) * (w1 + m1 / l1) : 0.0;
  const double g2 = l2 > 0.0 ? -std::sqrt(l2) * (w2 + m2 / l2) : 0.0;
  if (std::abs(l1 - l2) > 0.01) {
    GS = (g2 / len2 + g1 / len1) * J12;
    GN = g2 * (l2 - J11) / len2 + g1 * (l1 - J11) / len1;
  } else {
    GS = g1, GN = g2;
  }
  return {Sm, Nm, Om};
}

// The feed's particulate matter at its own measure. The media hold the volatile solids
// whose COD is biodegradable (the feed's share of PartBOD in its particulate COD) and
// degrade them to soluble BOD at the feed's COD per volatile solid; the inert share passes
// with the water. A feed whose particulates carry no BOD, or whose BOD has no solids to
// ride on, passes them whole.
struct FeedParticulates {
  double heldVS = 0.0, bodPerVS = 0.0, passingVS = 0.0, passingBOD = 0.0;
};

FeedParticulates feed_particulates(const double* in) {
  const double vs = std::max(in[VELDA_SR_VOL_S - 1], 0.0);
  const double bod = std::max(in[VELDA_SR_PART_BOD - 1], 0.0);
  const double inert = std::max(in[VELDA_SR_PART_INERT_COD - 1], 0.0);
  FeedParticulates f;
  if (vs > 0.0 && bod > 0.0) {
    f.heldVS = vs * bod / (bod + inert);
    f.bodPerVS = (bod + inert) / vs;
    f.passingVS = vs - f.heldVS;
  } else {
    f.passingVS = vs, f.passingBOD = bod;
  }
  return f;
}

}  // namespace

double still_liquid_transfer(double mediaSize) { return 4e-09 / mediaSize * 3600.0; }

void BFIL1(const double* S, ProcessRecord pr, const double* P1v, const double* Y, double* DY,
           const double* X, double bodBiomass, double ambientTemperature) {
  const auto P = one_based(P1v);
  const double* in = S + kStreamLength * (pr.inlet(1) - 1);
  const auto inlet = [&](int e) { return in[e - 1]; };
  const int NS = static_cast<int>(P(1));
  const double depth = P(2), area = P(3), dm = P(4), at = P(5), aw = P(6);
  const double Ta = ambientTemperature;
  const double Cs = P(7) > 0.0 ? P(7) : oxygen_saturation(Ta);
  double Q = inlet(kFlow), q = Q / area, KLO;
  if (Q <= 0.0) {
    KLO = still_liquid_transfer(dm);
    Q = q = 0.0;
  } else {
    KLO = P(29) * 0.0051 * 0.02224594055797965 * std::pow(q / (aw * 0.0036), 0.66) *
          kInverseRootScO2 * std::pow(dm * at, 0.4) * 3600.0;
  }
  const double muH = P(8) * std::exp((Ta - P(10)) * P(9));
  const double muA = P(11) * std::exp((Ta - P(10)) * P(12));
  const double KS = P(14), KOH = P(15), KNH = P(16), KOA = P(17);
  const double YH = P(21), YA = P(22), KAD = P(23), fVH = P(24), fVA = P(25), hL = P(26);
  const double hAD = P(27), kDS = P(28);
  const double DIL = NS * q / (depth * aw * hL), DILF = NS * q / (depth * aw * (KAD + hL));
  const double aS = P(18) * kDiffusivity / kOxygenDiffusivity;
  const double aN = P(20) * kDiffusivity / kOxygenDiffusivity;
  const FeedParticulates particulates = feed_particulates(in);
  // The suspended biomass that leaves the film grows from what the film took and did not
  // oxidise: the BOD less its oxygen, and the electrons ammonia gives up to nitrate less
  // the oxygen nitrification used. Its yields never make it more than that.
  const double hetSurplus = std::max(0.0, 1.0 - P(18));
  const double autoSurplus = std::max(0.0, kNitrateElectrons * P(19) - P(20));
  for (int j = 0; j < NS; ++j) {
    const double* y = Y + kSimpleFilterStage * j;
    double* dy = DY + kSimpleFilterStage * j;
    const double s = y[0], o = y[1], XF = y[2], N = y[5];
    const DeepFilm film{muH * X[2 * j] / (YH * 3600.0 * kDiffusivity),
                        muA * X[2 * j + 1] / (YA * 3600.0 * kDiffusivity),
                        KS,
                        KOH,
                        KNH,
                        KOA,
                        aS,
                        aN};
    double GS, GN;
    const FilmMeans mean = surface_gradients(film, s, o, N, GS, GN);
    const double GO = aN * GN + aS * GS;
    const double FS = GS * 3600.0 * kDiffusivity / hL, FO = GO * 3600.0 * kOxygenDiffusivity / hL;
    const double FN = GN * 3600.0 * kDiffusivity / hL, FNO3 = -P(19) * FN;
    const double H = XF * KAD > 0.0 ? std::pow(XF * KAD, hAD) : 0.0;
    const double Sm = mean.S, Om = mean.O, Nm = mean.N;
    const double gH = std::min(1.0, Om * Sm / ((Om + KOH) * (Sm + KS) * fVH));
    const double gA = std::min(1.0, Om * Nm / ((Om + KOA) * (Nm + KNH) * fVA));
    double feed[kSimpleFilterStage];
    if (j == 0) {
      feed[0] = inlet(VELDA_SR_SOL_BOD), feed[1] = inlet(VELDA_SR_SOL_O2);
      feed[2] = particulates.heldVS, feed[3] = 0.0, feed[4] = inlet(VELDA_SR_NON_VOL_S);
      feed[5] = inlet(VELDA_SR_SOL_NH3), feed[6] = inlet(VELDA_SR_SOL_NO3);
    } else {
      for (int k = 0; k < kSimpleFilterStage; ++k) feed[k] = y[k - kSimpleFilterStage];
    }
    for (int k = 0; k < kSimpleFilterStage; ++k) dy[k] = (feed[k] - y[k]) * (k == 2 ? DILF : DIL);
    dy[0] += H * particulates.bodPerVS * kDS / hL + FS;
    dy[1] += (Cs - o) * KLO / hL + FO;
    dy[2] -= H * kDS / (KAD + hL);
    const double hetGrowth = std::min(-gH * FO * YH * bodBiomass, -FS * hetSurplus);
    const double autoGrowth = std::min(-gA * FN * YA * bodBiomass, -FN * autoSurplus);
    if (bodBiomass > 0.0)
      dy[3] += (std::max(hetGrowth, 0.0) + std::max(autoGrowth, 0.0)) / bodBiomass;
    dy[5] += FN;
    dy[6] += FNO3;
  }
}

void BFIL1S(double* S, ProcessRecord pr, const double* P1, const double* Y, double,
            double bodBiomass) {
  const double* in = S + kStreamLength * (pr.inlet(1) - 1);
  double* out = S + kStreamLength * (pr.outlet(1) - 1);
  if (!(in[kFlow - 1] > 0.0)) {
    ZERO1(out);
    return;
  }
  const int NS = static_cast<int>(P1[0]);
  const double* y = Y + kSimpleFilterStage * (NS - 1);
  // What the filter does not model passes from the inlet, rather than keeping whatever the
  // outlet record held from an earlier pass.
  for (int e = 0; e < kStreamLength; ++e) out[e] = in[e];
  const FeedParticulates particulates = feed_particulates(in);
  auto set = [&](int element, double v) { out[element - 1] = v; };
  set(VELDA_SR_SOL_BOD, y[0]);
  set(VELDA_SR_SOL_O2, y[1]);
  set(VELDA_SR_PART_BOD,
      bodBiomass * y[3] + particulates.bodPerVS * y[2] + particulates.passingBOD);
  set(VELDA_SR_VOL_S, y[3] + y[2] + particulates.passingVS);
  set(VELDA_SR_NON_VOL_S, y[4]);
  set(VELDA_SR_SOL_NH3, y[5]);
  set(VELDA_SR_SOL_NO3, y[6]);
  // The feed's organisms are part of the solids the media hold and leave with them, in
  // the share the feed gave them, which goes with the solids held as its content with its
  // carrier (carried_rate); a feed that holds none of those solids passes them whole, and
  // between the two the share passes from the one to the other over the carrier's band:
  // set to 1 at once where the feed's held solids reached 0, it jumped there from the
  // stage's share of them. The biomass the film sheds leaves as non-viable heterotrophs.
  const double whole = 1.0 - smooth_on(particulates.heldVS, 0.0, kCarrierBand);
  const double held = carried_rate(1.0, y[2], particulates.heldVS) + whole;
  for (int e : {VELDA_SR_V_AUTO, VELDA_SR_NV_AUTO, VELDA_SR_V_HET, VELDA_SR_NV_HET, VELDA_SR_VP_REM,
                VELDA_SR_NVP_REM})
    out[e - 1] = in[e - 1] * held;
  out[VELDA_SR_NV_HET - 1] += y[3];
}

}  // namespace velda::engine
