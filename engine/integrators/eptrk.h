#pragma once
// An explicit two-step Runge-Kutta integrator of 5 or 8 stages that do not depend on one
// another within a step: their values are predicted by integrating the polynomial
// through the previous step's stage derivatives, so a step costs exactly S evaluations.
// The method underneath is collocation on the nodes of a Radau IIA formula (four nodes
// for S = 5, five for S = 8, the last stages repeating nodes one step on); the first
// step of every call is taken with that method, solved by fixed-point sweeps. The
// right-hand side is never evaluated past TEND: a stage whose node lies beyond it is
// evaluated at TEND.

#include <cstdint>

#include "integrators/ode_system.h"

namespace velda::engine {

// Matrices with leading dimension 8, column after column: X(i, j) = X[i - 1 + 8 (j - 1)].
struct EptrkCoefficients {
  int32_t S = 0;
  int32_t order = 0;
  double C[8] = {};
  double G[8] = {};
  double P1[64] = {};
  double R[64] = {};
  double Qinv[64] = {};
  double ARK[64] = {};  // the collocation matrix
  double B[8] = {};     // the quadrature weights on all S nodes
  double B1[8] = {};    // quadrature on the nodes 3 to S (entries 1 and 2 zero)
  double A[64] = {};    // the predictor matrix for the step ratio r
};

// first = 1: S and the order from M, the nodes, G, P1, R, the inverse of Q, ARK, B and
// B1; every call: A for the ratio r of the new step to the previous one.
void EPTRK_COEFF(int32_t first, int32_t M, double r, EptrkCoefficients& k);

// IDID: 0 TEND reached; 1 WORK shorter than 45 N; 2 a proposed step too small for T;
// 3 an error norm that is not a number; 4 NMAX attempts in this call; 5 the starting
// iteration did not converge before h fell to 1e-10 of what was left; 6 M neither 5
// nor 8. Every call starts afresh at h = 1e-6.
// weightFactors (null: none) multiply the error weights RTOL |U(i)| + ATOL of the
// components whose errors count more finely than the tolerances say.
void EPTRK(int32_t N, double& T, double* U, const double& TEND, const double& RTOL,
           const double& ATOL, int32_t M, int32_t NMAX, double* WORK, int64_t LWORK, int32_t& IDID,
           OdeSystem& sys, const double* weightFactors = nullptr);

constexpr int32_t kEptrkReached = 0, kEptrkShortWork = 1, kEptrkStepTooSmall = 2,
                  kEptrkNotANumber = 3, kEptrkAttempts = 4, kEptrkNoStart = 5, kEptrkBadStages = 6;

}  // namespace velda::engine
