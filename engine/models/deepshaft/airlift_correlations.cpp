/*
 * Evaluates the closed-form relations of bubbly flow in both legs, from plain numbers and with no
 * shared state. Results feed one another through the arguments: bubble size and rise velocity go
 * into the hold-up, and the hold-up into the pressure gradients and the film coefficient. DELPF
 * combines turbulence, Reynolds number and friction factor itself. Only GASVOIDD iterates.
 */
#include "models/deepshaft/airlift_correlations.h"

#include <cmath>

namespace velda::engine::deepshaft {
namespace {

// Henry constant h (10^4 atm per mole fraction) into mol/m3/Pa, multiplied in this order.
double solubility(double h) { return 1.0 / (h * 1e4 * 0.018 * 101325.0 * 0.001); }

}  // namespace

// Needs e at most 1: beyond that the fractional power of a negative base is not a number.
double swarm_factor(double e) { return std::pow(1.0 - e, 1.39) * (1.0 + 2.55 * e * e * e); }

double VISCOSITY(double T) {
  const double a = T - 8.45;
  const double c = a + std::sqrt(a * a + 8078.4);
  return 0.1 / (2.15 * c - 120.0);
}

double DENSITY(double T) {
  return 999.84 + 0.06676 * T - 0.008828 * T * T + 8.01e-5 * T * T * T - 5.1e-7 * T * T * T * T;
}

double HENRY(double T) {
  return solubility(2.5381 + 0.0734 * T + 0.0002 * T * T - 8e-6 * T * T * T + 3e-8 * T * T * T * T);
}

double HENRYN(double T) {
  return solubility(5.3118 + 0.129945 * T + 0.00065954 * T * T - 2.19508e-5 * T * T * T +
                    9.61866e-8 * T * T * T * T);
}

double HENRY1(double T) { return 0.02751 + 0.000686 * T; }

double BUBSIZE(double D0, double Ptop, double z, double g, double rho, double P0) {
  const double P = z * g * rho + Ptop;
  if (!(P0 > 0.0) || !(P > 0.0)) return 0.0;
  // The gas volume goes as 1/P and the diameter as its cube root, so eightfold pressure halves the
  // bubble.
  return D0 * std::pow(P0 / P, 1.0 / 3.0);
}

double GASVEL(double G, double Y, double R, double TK, double P, double A) {
  // G counts nitrogen only; G (Y + 1) is the total molar flow, 1.25 mol/s for G = 1 and Y = 0.25.
  return G * (Y + 1.0) * R * TK / (P * A);
}

double GASVOIDR(double UG, double UL) {
  double C0 = 2.0 - 1.263 * UL + 0.547 * UL * UL - 0.073 * UL * UL * UL;
  // The cubic gives 1.211 at UL = 1 but 1.078 at UL = 2, where the floor takes over.
  if (C0 < 1.16) C0 = 1.16;
  return UG / (C0 * (UG + UL) + 0.3);
}

double DELPG(double rho, double g, double e) { return rho * g * (1.0 - e); }

double DELPF(double mu, double rho, double DR, double DD, double g, double UL, double UG, double e,
             double k, double UB, bool riser) {
  const double u = riser ? TURBINTR(UL, UG, UB, e, DR, g) : TURBINTD(e, UB);
  const double D = riser ? DR : DD;
  const double f = FF(k / D, REYNOLD(UL, rho, D, mu));
  // Without flow the wall friction vanishes and the turbulence term keeps its limit
  // 4 rho u'^2 / D (the multiplier's form would divide 0 by 0).
  if (!(f > 0.0) || UL == 0.0) return 4.0 * rho * u * u / D;
  // Multiplied out below, the second term becomes 4 rho u^2 / D, free of f and UL.
  const double X = 1.0 / ((1.0 - e) * (1.0 - e)) + 2.0 * u * u / (f * UL * UL);
  return 2.0 * f * rho * UL * UL * X / D;
}

double TURBINTR(double UL, double UG, double UB, double e, double D, double g) {
  double B = UG - UL * e / (1.0 - e);
  if (e < 1.0) B -= e * UB * swarm_factor(e);
  // A negative B has no real-valued pow here, so it counts as no turbulence.
  return B > 0.0 ? 0.25 * std::pow(g * D * B, 1.0 / 3.0) : 0.0;
}

double TURBINTD(double e, double UB) { return e >= 1.0 ? 0.0 : 1.5 * e * UB * swarm_factor(e); }

double REYNOLD(double U, double rho, double D, double mu) { return U * rho * D / mu; }

double FF(double relativeRoughness, double Re) {
  // Written negated so that a Re that is not a number also gives 0.
  if (!(Re > 0.0)) return 0.0;
  const double l = std::log10(relativeRoughness / 3.7 + 5.74 / std::pow(Re, 0.9));
  return 0.0626 / (l * l);
}

double BUBVEL(double mu, double T, double z, double d, double Ptop, double g, double rho) {
  const double Patm = (z * rho * g + Ptop) / 101325.0;
  const double sigma = (75.83 - 0.148 * T) / 1000.0;
  const double rhoG = Patm * 353.16 / (T + 273.15);
  // d is in metres. Only the last branch, below 0.1 mm, uses viscosity and gas density.
  if (d > 0.002) return std::sqrt(2.0 * sigma / (d * rho) + g * d / 2.0);
  if (d >= 0.0001) return 273000.0 * d * d;
  return g * d * d * (rho - rhoG) / (18.0 * mu);
}

double MTC(double UB, double DL, double d, double e) {
  if (e >= 1.0) return 0.0;
  return 1.13 * std::sqrt(UB * swarm_factor(e) * DL / d);
}

double SPECAREA(double e, double d) { return 6.0 * e / d; }

double GASVOIDD(double UL, double UG, double UB, double e0) {
  constexpr int kSteps = 100, kRestarts = 20;
  double e = e0;
  int count = 0, restarts = 0, total = 0;  // steps since the last restart, restarts, all steps
  for (;;) {
    const double S = swarm_factor(e);
    // At the root, bubble rise and gas supply balance the liquid's downward carriage.
    const double F = UB * S + UG / e - UL / (1.0 - e);
    if (std::fabs(F) < 1e-4) return e;
    ++count;
    if (++total > kSteps) return e;
    const double dF = 7.65 * UB * e * e * std::pow(1.0 - e, 1.39) -
                      1.39 * UB * (1.0 + 2.55 * e * e * e) * std::pow(1.0 - e, 0.39) -
                      UG / (e * e) - UL / ((1.0 - e) * (1.0 - e));
    const double next = e - F / dF;
    // Only the first step after a start or restart is tested; later negative iterates go on.
    if (count == 1 && next < 0.0 && restarts < kRestarts) {
      ++restarts;
      count = 0;
      e = 0.01 * e;
    } else {
      e = next;
    }
    // An iterate above 1 makes the next one not a number, which ends the loop here and reaches the
    // caller.
    if (!std::isfinite(e)) return e;
  }
}

double POWER(double gamma, double n, double R, double TK, double P2, double P1) {
  // Adiabatic compression: zero when P2 equals P1, and gamma must differ from 1.
  return gamma * n * R * TK / (gamma - 1.0) * (std::pow(P2 / P1, (gamma - 1.0) / gamma) - 1.0);
}

}  // namespace velda::engine::deepshaft
