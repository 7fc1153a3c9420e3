#pragma once
// What the stages of one DVODE or VODPK integration share: the view of its arrays, the
// weighted norm, and the stages the step calls (the direct and the Krylov corrector) and
// the driver calls (the step). Only the integrator's own files include this.

#include <cmath>
#include <cstdint>
#include <limits>

#include "integrators/dvode.h"
#include "integrators/error_norms.h"
#include "integrators/ode_system.h"

namespace velda::engine::dvode_work {

inline double dvnorm(int32_t n, const double* v, const double* w) {
  double s = 0.0;
  for (int32_t i = 0; i < n; ++i) s += (v[i] * w[i]) * (v[i] * w[i]);
  return std::sqrt(s / static_cast<double>(n));
}

// The largest weighted component of v: the error of a step in the state that is furthest
// from its tolerance.
inline double dvmax(int32_t n, const double* v, const double* w) {
  double m = 0.0;
  for (int32_t i = 0; i < n; ++i) m = std::fmax(m, std::fabs(v[i] * w[i]));
  return m;
}

// A norm for the corrector's tests, its convergence and the step's error: the mean over the
// works (rms), held to the weights of the state furthest from its tolerance (largest) as
// error_norms.h holds a step's error, but at the smallest step, where the mean alone
// decides as the method defines its tests (a fast state after a jump of the input meets no
// more there). Functional iteration held to the mean alone stepped over a pulse into one
// state beside 99 still ones whole, and ended a settler behind storm tanks 55 tolerances
// off a tight run at 1e-7.
inline double held_norm(const DvodeMemory& m, double rms, double largest) {
  return m.at_smallest_step() ? rms : held_error(rms, largest);
}

// One functional iteration: the correction savf := rl1 (h savf - yh2), its change from
// acor measured in the weighted norm, then y := yh1 + savf and acor := savf. One pass
// over the arrays with the scalars held apart from them, where four passes re-read the
// step and the coefficient at every element (the arrays might alias them); the same
// operations in the same order, so the results are those of the four passes. The largest
// weighted change goes to `largest`.
inline double functional_iteration(int32_t n, double rl1, double h, const double* yh1,
                                   const double* yh2, const double* ewt, double* savf, double* acor,
                                   double* y, double& largest) {
  double s = 0.0, most = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double c = rl1 * (h * savf[i] - yh2[i]);
    const double d = c - acor[i];
    s += (d * ewt[i]) * (d * ewt[i]);
    most = std::fmax(most, std::fabs(d * ewt[i]));
    y[i] = yh1[i] + c;
    savf[i] = c;
    acor[i] = c;
  }
  largest = most;
  return std::sqrt(s / static_cast<double>(n));
}

// Whether functional iteration has converged: what is still to come of its change, small
// in every state (heldDel, as held_norm holds it), against the coefficient tq4. Its rate is
// that of h rl1 J, the works' own, which no earlier step measured: the first change says
// nothing of what is to come, and a rate c leaves c / (1 - c) of the last change still to
// come, many times the change near c = 1. What is left lies on the same side step after
// step, where a Newton iteration's falls either way, so the slow states of a works gather
// it: it is held to a third of what the test allows a Newton iteration. Stopped on the
// first change, or on the change itself (the rate taken as at most 1), the iteration left
// a settler's sludge behind storm tanks two days 25 tolerances off a tight run at 1e-7,
// where the method's Newton forms ended it 8 off, and a slow unit beside a chain of five
// states at 1e4 per hour 39 off its exact solution after an hour; held to the whole of the
// test, the settler ended 7 to 9 off behind a storm tank as the step sequence fell.
// Changes that grow at a rate c > 1 leave the corrector's solution within c / (c - 1) of
// the last change, as the iterates of a map of that rate stand off its fixed point: a
// state whose rate a second one reads with a gain far beyond its own (an empty tank's
// contents, diluted by what comes in as the first drops arrive) takes that gain's share
// of the first's change at the second iteration, and one rounding of a change thus grew
// beyond the bound of divergence at every step, however short, until the step fell to
// the smallest and the method stopped where its change was a billionth of the test. Near
// c = 1, either side, many times the change may still be to come, and none converges.
inline constexpr double kFunctionalShareOfTest = 1.0 / 3.0;
inline bool functional_converged(int32_t iteration, double crate, double heldDel, double tq4) {
  if (iteration == 0 || !(crate != 1.0) || !std::isfinite(crate)) return false;
  return heldDel * (crate / std::fabs(1.0 - crate)) <= kFunctionalShareOfTest * tq4;
}

// The rate that the step control lets functional iteration's next step reach: its rate
// grows with the step, and a step grown to a rate near 1 needs more iterations than a
// pass has, so that the corrector fails and the step is cut to a quarter. Grown without
// this bound, the stiff Van der Pol oscillator at the stability limit failed one step in
// three at 1e-7, and with the test above four steps in five, each failure an evaluation or
// three thrown away: an hour of it spent its call's whole budget by half way.
inline constexpr double kFunctionalRateReached = 0.9;

// How far functional iteration's next step may grow, by the rate its last step measured
// over its last two iterations (not a number where both changes were 0: no bound).
inline double functional_growth(double rate) {
  return rate > 0.0 ? kFunctionalRateReached / rate : std::numeric_limits<double>::infinity();
}

// One integration's view of its arrays.
struct Work {
  OdeSystem& f;
  DvodeMemory& m;
  double* Y;
  double* RWORK;
  int32_t* IWORK;

  double* YH() { return RWORK + (m.LYH - 1); }
  double* col(int32_t j) { return YH() + static_cast<int64_t>(j - 1) * m.NYH; }
  double* EWT() { return RWORK + (m.LEWT - 1); }
  double* SAVF() { return RWORK + (m.LSAVF - 1); }
  double* ACOR() { return RWORK + (m.LACOR - 1); }
  double* WM() { return RWORK + (m.LWM - 1); }  // WM(1) is WM()[0]
  int32_t* IWM() { return IWORK; }

  void rhs(double t, const double* y, double* dy) {
    if (m.outputScratch.empty()) {
      f.derivatives(t, y, dy);
    } else {
      f.derivatives(t, y, dy, m.outputScratch.data());
    }
  }
};

// The difference Jacobian at y over the column groups g, formed in the rows each column
// reaches into `target`'s held columns (the direct corrector's sparse matrix or the Krylov
// solves' preconditioner), each column moved by max(srur |y_j|, r0 / ewt_j) as DVODE moves
// it; f(y) is in SAVF. Counts the Jacobian and its evaluations. False where `target`
// cannot hold g's reach (dvode_newton.cpp).
bool form_held_jacobian(Work& w, SparseNewton& target, const ColumnGroups& g, double* y,
                        double* ftem, double srur);

// The corrector with direct solves: chord Newton on a full, diagonal or banded
// difference Jacobian, or functional iteration (dvode_newton.cpp).
void dvnlsd(Work& w, int32_t& nflag);
// The corrector with incomplete GMRES, or functional iteration (dvode_krylov.cpp).
void vnlsk(Work& w, int32_t& nflag);
// One step with error test, order and step selection (dvode_step.cpp).
void dvstep(Work& w);

}  // namespace velda::engine::dvode_work
