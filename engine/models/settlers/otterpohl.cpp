/*
 * Models a mixed tank and divides its content over two outlets. The entry points pick model 1 or 2
 * and pass on to one routine for the state derivatives and one for the outlet records. Nothing
 * settles in the states: they follow the inlet by mixing alone, and the removal efficiency enters
 * when the outlets are written. State 65 has a different meaning in each model, so derivatives and
 * outputs must come from the same model.
 */
#include "models/settlers/otterpohl.h"

#include <algorithm>
#include <cmath>

#include "models/settlers/particulate_flags.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using In = OneBased<const double>;

// Determinand k of the 64 (stream value k + 3) is particulate: the standard flags, the
// industrial compounds soluble.
bool particulate64(int k) { return k <= kStandardDeterminands && particulate(k); }

double particulate_share(In in) {
  const double XP = in(7) + in(8);
  return XP > 0.0 ? XP / (XP + in(5) + in(6)) : 0.0;
}

void rates(int model, ProcessRecord PR, const double* S, const double* Pp, const double* Yp,
           double* DYp) {
  const In in(S + int64_t{kStreamLength} * (PR.inlet(1) - 1));
  const In Y(Yp);
  const auto DY = one_based(DYp);
  const double Q = in(kFlow), V = Pp[0];
  for (int k = 1; k <= kOtterpohlDeterminands; ++k) DY(k) = Q * (in(k + 3) - Y(k)) / V;
  // Time runs in hours. Model 1 pulls the state towards 24 Q with a time constant of 1/8 h; model
  // 2 ages the water by 1 per hour less washout, so V = 200 and Q = 100 settle at 2 h.
  DY(65) = model == 1 ? 8.0 * (24.0 * Q - Y(65)) : 1.0 - Q * Y(65) / V;
  DY(66) = Q * (in(kTemperature)-Y(66)) / V;
}

void outputs(int model, ProcessRecord PR, double* S, const double* Pp, const double* Up,
             const double* Yp) {
  const In in(S + int64_t{kStreamLength} * (PR.inlet(1) - 1));
  const In Y(Yp), U(Up);
  auto effluent = OneBased<double>(S + int64_t{kStreamLength} * (PR.outlet(1) - 1));
  auto sludge = OneBased<double>(S + int64_t{kStreamLength} * (PR.outlet(2) - 1));
  const double Qin = in(kFlow);
  const double fX = particulate_share(in);
  double minutes;
  if (model == 1) {
    const float V = static_cast<float>(Pp[0]), lagged = static_cast<float>(Y(65));
    // The 0.001 keeps the divisor off zero while the lagged inflow is 0; V = 100 and 2400 a day
    // give 60 minutes.
    minutes = 24.0 * 60.0 * V / (lagged + 0.001);
  } else {
    minutes = 60.0 * Y(65);
  }
  const double eta = otterpohl_efficiency(in.data(), minutes, U(1));
  // A sludge share outside [0, 1] would send more than the inflow to one outlet.
  const double share = model == 1 ? (U(2) >= 0.0 ? std::min(U(2), 1.0) : 0.0) : 0.01;
  const double Qs = share * Qin, Qe = (1.0 - share) * Qin;

  double pass[kOtterpohlDeterminands + 1];
  for (int k = 1; k <= kOtterpohlDeterminands; ++k) {
    double A = 1.0;
    // With eta 0.5 and fX 0.6 these two pass 0.3, the other particulates 0.5.
    if (model == 2 && (k == 4 || k == 5)) A = (1.0 - eta) * fX;
    else if (particulate64(k)) A = 1.0 - eta;
    pass[k] = A;
  }
  // Each outlet without flow carries nothing; the sludge takes what the effluent does
  // not, so that the loads of every determinand add up to the inflow's.
  if (Qe > 0.0) {
    effluent(kFlow) = Qe;
    effluent(kTemperature) = Y(66);
    for (int k = 1; k <= kOtterpohlDeterminands; ++k) effluent(k + 3) = pass[k] * Y(k);
  } else {
    ZERO1(effluent.data());
  }
  if (Qs > 0.0) {
    sludge(kFlow) = Qs;
    sludge(kTemperature) = Y(66);
    for (int k = 1; k <= kOtterpohlDeterminands; ++k) {
      const double A = Qe > 0.0 ? pass[k] : 1.0;
      // This is the balance (Qin - Qe A) Y / Qs. With A = 0.4, Qin = 100 and Qs = 1 the factor is
      // 60.4, and the effluent's 99 x 0.4 = 39.6 makes up the 100.
      sludge(k + 3) = ((1.0 - A) * Qin / Qs + A) * Y(k);
    }
  } else {
    ZERO1(sludge.data());
  }
}

}  // namespace

double otterpohl_efficiency(const double* inlet, double minutes, double multiplier) {
  const In in(inlet);
  const double fX = particulate_share(in);
  double eta = multiplier * (2.88 * fX - 0.118) * (1.45 + 6.15 * std::log(minutes)) * 0.01;
  // Restates the removal of total COD as removal of its particulate part: fX 0.75 and 60 minutes
  // give 0.544, then 0.725.
  if (fX > 0.0) eta /= fX;
  // A negative time, or a multiplier of 0 at time 0, gives NaN, which the clamp would let through.
  if (std::isnan(eta)) return 0.0;
  return std::clamp(eta, 0.0, 1.0);
}

void OTTERPOHLPC1(ProcessRecord PR, const double* S, const double* P, const double* Y, double* DY) {
  rates(1, PR, S, P, Y, DY);
}
void OTTERPOHLPC2(ProcessRecord PR, const double* S, const double* P, const double* Y, double* DY) {
  rates(2, PR, S, P, Y, DY);
}
void OTTERPOHLPC1S(ProcessRecord PR, double* S, const double* P, const double* U, const double* Y) {
  outputs(1, PR, S, P, U, Y);
}
void OTTERPOHLPC2S(ProcessRecord PR, double* S, const double* P, const double* U, const double* Y) {
  outputs(2, PR, S, P, U, Y);
}

}  // namespace velda::engine
