#include "models/metals/carbonate_system.h"

#include <cmath>
#include <limits>

#include "common/one_based.h"
#include "common/smooth_switch.h"

namespace velda::engine {
namespace carbonate {
namespace {

// The Debye-Hueckel constants A and B at 0, 5, ..., 100 degC.
constexpr double kDebyeHuckelA[21] = {0.4918, 0.4952, 0.4989, 0.5028, 0.5070, 0.5115, 0.5161,
                                      0.5211, 0.5262, 0.5317, 0.5373, 0.5432, 0.5494, 0.5558,
                                      0.5625, 0.5695, 0.5767, 0.5842, 0.5920, 0.6001, 0.6086};
constexpr double kDebyeHuckelB[21] = {0.3248, 0.3256, 0.3264, 0.3273, 0.3282, 0.3291, 0.3301,
                                      0.3312, 0.3323, 0.3334, 0.3346, 0.3358, 0.3371, 0.3384,
                                      0.3397, 0.3411, 0.3426, 0.3440, 0.3456, 0.3471, 0.3488};

constexpr int kPasses = 50;
constexpr double kTolerance = 1e-4;
// The Newton steps that finish the bisection's bracket, and the roundings of the hydrogen
// ion within which they end.
constexpr int kPolishPasses = 60;
constexpr double kRoundings = 4.0 * std::numeric_limits<double>::epsilon();

// The ionic strength (mol/l) below which its root is rounded to 0 with a finite slope: far
// below any water's (a g/m3 of dissolved solids gives 2.5e-5), so the activities of a real
// water are untouched. A feed that carries no dissolved solids leaves a tank's state of
// them at roundings either side of 0, whose root was not a number, and its pH with it.
constexpr double kIonicStrengthBand = 1e-9;

int sign_of(double x) { return x >= 0.0 ? 1 : -1; }

}  // namespace

DebyeHuckel debye_huckel(double T) {
  // The nearest 5 degC step; beyond either end (or for no number) the end entry.
  const double w = std::trunc(T / 5.0 + 1.5);
  int i = 1;
  if (w >= 21.0) i = 21;
  else if (w >= 1.0) i = static_cast<int>(w);
  return {kDebyeHuckelA[i - 1], kDebyeHuckelB[i - 1]};
}

Constants conditional_constants(double T, double I) {
  const DebyeHuckel dh = debye_huckel(T);
  const double TK = T + 273.15, s = smooth_sqrt_positive(I, kIonicStrengthBand);
  Constants k;
  k.f1 = std::pow(10.0, -dh.A * s / (1.0 + 6.0 * dh.B * s));
  k.f2 = std::pow(k.f1, 4);
  const double lgT = std::log10(TK);
  const double K1 = std::pow(10.0, 118.52 - 5965.1 / TK - 42.379 * lgT);
  const double K2 = std::pow(10.0, 89.211 - 5081.1 / TK - 33.341 * lgT);
  const double Kw = std::pow(10.0, 6.0846 - 4471.33 / TK - 0.017053 * TK);
  k.K1 = K1 / (k.f1 * k.f1);
  k.K2 = K2 / k.f2;
  k.Kw = Kw / (k.f1 * k.f1);
  return k;
}

double balancing_hydrogen(const Constants& k, double A, double CT, double lo) {
  const double K12 = k.K1 * k.K2;
  const double c3 = k.K1 + A, c2 = K12 + k.K1 * A - k.Kw - k.K1 * CT;
  const double c1 = K12 * (A - 2.0 * CT) - k.K1 * k.Kw, c0 = -K12 * k.Kw;
  // Scaled so that the signs of the small values near the root are not lost.
  auto f = [&](double h) { return 1e10 * ((((h + c3) * h + c2) * h + c1) * h + c0); };
  auto slope = [&](double h) { return 1e10 * (((4.0 * h + 3.0 * c3) * h + 2.0 * c2) * h + c1); };
  double hi = 1.0, H = std::sqrt(lo * hi);
  for (int pass = 1; pass <= kPasses; ++pass) {
    const double m = std::sqrt(lo * hi);
    if (sign_of(f(hi)) * sign_of(f(m)) >= 0) hi = m;
    else lo = m;
    H = std::sqrt(lo * hi);
    if (std::fabs(m - H) < kTolerance * H) break;
  }
  // A root outside the range: the bisection has closed on its bound.
  if (sign_of(f(lo)) == sign_of(f(hi))) return H;
  // Newton's steps from there, kept inside the bracket, take the hydrogen ion to the root
  // to the last digits the arithmetic holds. Left at the bisection's 1e-4, it moved by a
  // step of that size each time the states brought the test one pass more or less: a pH,
  // and the precipitation and dosing it sets, that is no smooth function of the states, so
  // that the methods' error tests and Newton iterations met steps where there are none.
  for (int pass = 1; pass <= kPolishPasses; ++pass) {
    const double r = f(H);
    if (r == 0.0) return H;
    (sign_of(r) == sign_of(f(hi)) ? hi : lo) = H;
    const double d = slope(H);
    double next = d != 0.0 ? H - r / d : 0.0;
    if (!(next > lo && next < hi)) next = std::sqrt(lo * hi);
    const double last = H;
    H = next;
    if (std::fabs(H - last) <= kRoundings * H || hi - lo <= kRoundings * hi) break;
  }
  return H;
}

Species species_at(const Constants& k, double H, double A) {
  Species s;
  s.carbonate = (H + A - k.Kw / H) / (H / k.K2 + 2.0);
  s.bicarbonate = s.carbonate * H / k.K2;
  s.hydroxide = k.Kw / H;
  s.carbonicAcid = s.bicarbonate * H / k.K1;
  return s;
}

}  // namespace carbonate

namespace {

// Ionic strength (mol/l) of a water from its total dissolved solids (g/m3).
double ionic_strength(double TDS) { return TDS * 0.001 / 40.0; }

}  // namespace

void PHCALC(const double& T, const double& Alk, const double& TDS, const double& CT, double& pH) {
  const carbonate::Constants k = carbonate::conditional_constants(T, ionic_strength(TDS));
  const double H = carbonate::balancing_hydrogen(k, Alk * 0.001, CT * 0.001);
  pH = -std::log10(k.f1 * H);
}

void CTCALC(const double& T, const double& Alk, const double& TDS, double& CT, const double& pH) {
  const carbonate::Constants k = carbonate::conditional_constants(T, ionic_strength(TDS));
  const double H = std::pow(10.0, -pH) / k.f1;
  const carbonate::Species s = carbonate::species_at(k, H, Alk * 0.001);
  CT = s.carbonate > 0.0 ? s.total() * 1000.0 : 0.0;
}

void SICALC1(const double& T, const double& A, double* speciesOut, const double& I, int mode,
             double& CT, double& pH, double& alkCaCO3) {
  alkCaCO3 = A * 50004.4;
  const carbonate::Constants k = carbonate::conditional_constants(T, I);
  double H = 0.0;
  if (mode % 2 != 0) {
    // The lower bound as the dosing step has always held it, in single precision.
    H = carbonate::balancing_hydrogen(k, A, CT, static_cast<double>(1e-14f));
    pH = -std::log10(k.f1 * H);
  } else {
    H = std::pow(10.0, -pH) / k.f1;
  }
  const carbonate::Species s = carbonate::species_at(k, H, A);
  const auto out = one_based(speciesOut);
  out(2) = s.carbonicAcid;
  out(3) = s.hydroxide;
  out(4) = s.bicarbonate;
  out(5) = s.carbonate;
  CT = s.total();
}

}  // namespace velda::engine
