#pragma once
// What the stages of one MEBDF integration share: the view of its work array and the
// step loop's and driver's routines, which live in the files of their stage (the driver
// in mebdf.cpp, the step loop in mebdf_step.cpp, order and step control in
// mebdf_control.cpp, the iteration matrix and the stage iteration in mebdf_solve.cpp).
// Only the integrator's own files include this.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "integrators/mebdf.h"
#include "integrators/ode_system.h"
#include "integrators/step_budget.h"

namespace velda::engine::mebdf_work {

// 1 / (c (D/B)^e + d): the step ratio an error factor allows. A sum of squares that is
// not a number allows half the step, never a ratio that is not a number.
inline double allowed_ratio(double D, double B, double e, double c, double d) {
  const double r = 1.0 / (c * std::pow(D / B, e) + d);
  return std::isnan(r) ? 0.5 : r;
}
// The error factor itself, 1e20 standing for "not formed".
inline double error_factor(double D, double B, double e, double c, double d) {
  return c * std::pow(D / B, e) + d;
}

// The step loop's and driver's view of one integration.
class Mebdf {
public:
  Mebdf(OdeSystem& f, MebdfMemory& m, int32_t n, double* work, int32_t* ipiv, double span)
      : f_(f), m_(m), n_(n), work_(work), ipiv_(ipiv), budget_(span, n) {}

  void STIFF(double EPS, int32_t MF, double TEND, bool stopAtTend);
  void OVDRIV(double& T0, double& H0, double* Y0, double TOUT, double TEND, double EPS, int32_t MF,
              int32_t& IDID);

private:
  enum class Next { kStepStart, kMatrix, kReturn };

  double* Y(int32_t j) { return work_ + m_.LY + static_cast<int64_t>(j - 1) * n_; }
  double* YHOLD(int32_t j) { return work_ + m_.LYHOLD + static_cast<int64_t>(j - 1) * n_; }
  double* YNHOLD(int32_t j) { return work_ + m_.LYNHLD + static_cast<int64_t>(j - 1) * n_; }
  double* YMAX() { return work_ + m_.LYMAX; }
  double* ERROR() { return work_ + m_.LERROR; }
  double* SAVE1() { return work_ + m_.LSAVE1; }
  double* SAVE2() { return work_ + m_.LSAVE2; }
  double* ARH() { return work_ + m_.LARH; }
  double* PW() { return work_ + m_.LPW; }
  double* PWCOPY() { return work_ + m_.LPWCPY; }

  void rhs(double t, const double* y, double* dy) {
    ++m_.NFE;
    if (m_.outputScratch.empty()) {
      f_.derivatives(t, y, dy);
    } else {
      f_.derivatives(t, y, dy, m_.outputScratch.data());
    }
  }
  // The factor of component i's scale (1 without factors).
  double factor(int32_t i) const { return m_.weightFactors ? m_.weightFactors[i] : 1.0; }
  double sum_squares(const double* v) {
    const double* ymax = YMAX();
    double s = 0.0;
    for (int32_t i = 0; i < n_; ++i) s += (v[i] / ymax[i]) * (v[i] / ymax[i]);
    return s;
  }
  void hold_history() { std::copy(Y(1), Y(1) + int64_t{m_.L} * n_, YHOLD(1)); }
  void restore_history() { std::copy(YHOLD(1), YHOLD(1) + int64_t{m_.L} * n_, Y(1)); }
  void new_order(double EPS) {
    COSET(m_.NQ, m_.EL, m_.ELST, m_.TQ, m_.MAXORD);
    m_.LMAX = m_.MAXORD + 1;
    m_.RC = m_.RC * m_.EL[0] / m_.OLDLO;
    m_.OLDLO = m_.EL[0];
    ERRORS(n_, m_.TQ, EPS, m_.EDN, m_.E, m_.EUP, m_.BND);
  }
  // ARH = EL(2) Y(:,1) + sum over J = 2 .. q of EL(J+1) Y(:,J).
  void known_part() {
    const auto EL = one_based(m_.EL);
    double* arh = ARH();
    for (int32_t i = 0; i < n_; ++i) arh[i] = EL(2) * Y(1)[i];
    for (int32_t j = 2; j <= m_.NQ; ++j) {
      const double* c = Y(j);
      for (int32_t i = 0; i < n_; ++i) arh[i] += EL(j + 1) * c[i];
    }
  }
  void PRDICT() {
    double* y1 = Y(1);
    for (int32_t j = 2; j <= m_.L; ++j) {
      const double* c = Y(j);
      for (int32_t i = 0; i < n_; ++i) y1[i] += c[i];
    }
    m_.T += m_.H;
    rhs(m_.T, y1, SAVE2());
  }
  void PSET(double scale, int32_t& IER);
  // b := PW^-1 b with the factors PSET left (dense or sparse).
  void solve_pw(double* b);
  bool ITRAT2(double HEL1, double& CRATE, double& TCRAT, int32_t& M, int32_t startMode);
  void rescale(bool lowerBound);
  Next rescale_and_hold(bool lowerBound);
  Next reject(double factor, bool consultHchose);
  Next error_test_failure(double D1, double EPS);
  void decision(double EPS);

  OdeSystem& f_;
  MebdfMemory& m_;
  int32_t n_;
  double* work_;
  int32_t* ipiv_;
  StepBudget budget_;  // of the driver's call, across the step loop's calls
};

}  // namespace velda::engine::mebdf_work
