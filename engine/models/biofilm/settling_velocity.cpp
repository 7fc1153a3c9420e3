/*
 * Finds the settling velocity of a single particle by iterating on its drag, and slows a given
 * velocity as the solids fraction rises. TERMV starts from STOKES and repeats GENVEL in m/s, then
 * returns m/h.
 */
#include "models/biofilm/settling_velocity.h"

#include <algorithm>
#include <cmath>

namespace velda::engine {

double STOKES(double d, double rhoParticle, double rhoWater, double mu) {
  return (rhoParticle - rhoWater) * 0.545 * d * d / mu;  // 0.545 = g / 18
}

double REYNOLDS(double d, double v, double rho, double mu) { return d * v * rho / mu; }

double GENVEL(double d, double rhoParticle, double rhoWater, double mu, double v) {
  const double Re = REYNOLDS(d, v, rhoWater, mu);
  const double CD = 24.0 / Re + 3.0 / std::sqrt(Re) + 0.34;
  return std::sqrt(13.08 * d * (rhoParticle - rhoWater) / (rhoWater * CD));  // 13.08 = 4 g / 3
}

double TERMV(double d, double rhoParticle, double rhoWater, double mu) {
  double v = STOKES(d, rhoParticle, rhoWater, mu), vNew = v;
  // Drag depends on the velocity sought, so each pass feeds back the last result, until it moves
  // by at most 1e-8 m/s or 50 passes are done.
  for (int count = 0; count < 50; ++count) {
    vNew = GENVEL(d, rhoParticle, rhoWater, mu, v);
    const double change = vNew - v;
    v = vNew;
    if (std::abs(change) <= 1e-8) break;
  }
  return vNew * 3600.0;
}

double SETVEL(double phi, double phi0, double k, double n, double vf, double mu, double mu20) {
  const double a = mu20 / mu;
  if (phi0 > phi) return vf * a;
  const double q = 1.0 - k * (phi - phi0);
  // A negative q has no real power for a fractional n, so the floor is returned. With k = 2 and
  // phi 0.1 above phi0, q is 0.8.
  if (q < 0.0) return 0.001;
  return std::max(vf * a * std::pow(q, n), 0.001);
}

}  // namespace velda::engine
