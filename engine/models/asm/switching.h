#pragma once
// The switching functions of the IWA kinetics, and a small table type for their
// stoichiometric matrices, read by component and process numbers counted from 1.

#include <cmath>

namespace velda::engine {

// Monod switch: x / (x + K) for x above 0, else 0 (a value that is not a number is not
// above 0), so that a negative concentration never drives a rate.
inline double ON(double x, double K) { return x > 0.0 ? x / (x + K) : 0.0; }
// Inhibition switch: K / (x + K) for x above 0, else 1.
inline double OFF(double x, double K) { return x > 0.0 ? K / (x + K) : 1.0; }

// Competitive substrate switch: growth on S in the presence of I, (S/K)/(S/K + 1 + I/KI)
// when both are there, the Monod switch of S without I, 0 without S.
inline double SUBSTRATESWITCH(double S, double K, double I, double KI) {
  if (!(S > 0.0)) return 0.0;
  return I > 0.0 ? (S / K) / (S / K + 1.0 + I / KI) : S / (K + S);
}

// A rate that is not a number (0/0 of a degenerate state) contributes nothing.
inline double rate_or_zero(double rho) { return rho == rho ? rho : 0.0; }

template <int Components, int Processes>
struct Stoichiometry {
  double s[Components][Processes] = {};
  double& operator()(int c, int p) { return s[c - 1][p - 1]; }
  double operator()(int c, int p) const { return s[c - 1][p - 1]; }
};

// The nitrate (g N/m3 h) that a stage's processes, at rates rho, reduce to nitrogen gas:
// what every process with a negative nitrate coefficient takes up, for kinetics whose
// organisms take their nitrogen from ammonia alone.
template <int Components, int Processes>
double nitrate_reduced(const Stoichiometry<Components, Processes>& S, int nitrate,
                       const double* rho, int processes = Processes) {
  double reduced = 0.0;
  for (int p = 1; p <= processes; ++p)
    if (S(nitrate, p) < 0.0) reduced -= S(nitrate, p) * rho[p - 1];
  return reduced;
}

// Saturation dissolved oxygen (g/m3) at T degrees Celsius, used when none is given.
inline double computed_oxygen_saturation(double T) {
  return std::exp(1.0 / (0.372017 + 0.004065 * T));
}

}  // namespace velda::engine
