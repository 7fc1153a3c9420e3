#pragma once
// DUMKA3: a third-order stabilised explicit Runge-Kutta method. A step applies one of
// the published stability polynomials (degree 3 to 576) as a sequence of three-stage
// blocks, chosen from 1.2 h rho; the last block carries an embedded error estimate and
// a predictive controller of exponent 1/3 picks the next step. rho comes from a power
// iteration on finite differences of the right-hand side. Polynomial 14 (degree 324) is
// inconsistent as published and is never chosen: the next degree up serves.
//
// Vectors of N: Y (the caller's states), Z = f(T, Y), Z1 (inner stage, error vector,
// power-iteration scratch), Y_EN and Z_EN (the step's start), V (the power direction).
// `save` holds the outputs of the last accepted point: trial evaluations that do not
// end at an accepted point are undone with it.

#include <cstdint>
#include <random>

#include "integrators/ode_system.h"

namespace velda::engine {

struct Dumka3Vectors {
  double *Z, *Z1, *Y_EN, *Z_EN, *V;
  double* save = nullptr;
  // Per state, the factor its error weight takes (a unit's states held finer); null: 1
  // for every state.
  const double* weightFactors = nullptr;
};

// What DUMKA3 keeps from call to call of a run: the last spectral-radius estimate and
// the generator of the power iteration's random restarts, seeded by the start call.
struct Dumka3Memory {
  double rhoStored = 0.0;
  std::mt19937_64 random{kDumka3Seed};
  static constexpr uint64_t kDumka3Seed = 20260527;
};

// The polynomial (1-based, 1 to 16, never 14) for z = 2 h / h_euler = 1.2 h rho: the
// smallest whose interval covers z, one lower when that one, scaled by degree, still
// does.
int32_t dumka3_polynomial(double z);

// The polynomial and step for a proposed step h with h_euler = 2 / (1.2 rho): the step
// held to the polynomial's interval, h_euler STAB_REG(j) / 2.
struct Dumka3Choice {
  int32_t j;
  double h;
};
Dumka3Choice dumka3_choice(double h, double hEuler);

// One step of polynomial j from (T, Y) with Z = f(T, Y): T and Y advanced, Z = f there,
// Z1 the embedded difference; returns d1, the weight of Z in the error vector Z1 - d1 Z.
double dumka3_step(int32_t N, double& T, double h, int32_t j, double* Y, const Dumka3Vectors& w,
                   OdeSystem& sys);

// IDID: 0 TEND reached; 3 nothing integrated (a step below 1e-14, T not before TEND, or
// tolerances at or below the method's floors: ATOL <= 1e-14, RTOL <= 1e-13); 4 a
// rejected step that fell below hmin; 5 a derivative, step or spectral radius that is not
// a number; 6 the call's step budget (integrators/step_budget.h) spent. On every failure
// T and Y are the last accepted point.
constexpr int32_t kDumka3Reached = 0, kDumka3NotIntegrated = 3, kDumka3StepTooSmall = 4,
                  kDumka3NotANumber = 5, kDumka3Budget = 6;

void DUMKA3(int32_t N, double& T, double TEND, double& H, double* Y, const Dumka3Vectors& w,
            double ATOL, double RTOL, int32_t* IWORK, int32_t& IDID, double hmin, Dumka3Memory& mem,
            OdeSystem& sys);

}  // namespace velda::engine
