#include "integrators/stabilised/dumka3.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "integrators/error_norms.h"
#include "integrators/stabilised/stabilised_tables.h"
#include "integrators/stabilised/vector_norms.h"
#include "integrators/state_floor.h"
#include "integrators/step_budget.h"
#include "integrators/tolerance_pair.h"

namespace velda::engine {
namespace {

using namespace stabilised;

constexpr double kU = 1.0e-14;
constexpr int32_t kPolynomials = 16;
constexpr int32_t kInconsistent = 14;

int32_t degree(int32_t j) { return static_cast<int32_t>(kdumka3_N_DEG[j - 1]); }
double interval(int32_t j) { return kdumka3_STAB_REG[j - 1]; }
double coef(int32_t row, int32_t k) { return kdumka3_COEF[(row - 1) * kDumka3CoefColumns + k - 1]; }
int32_t& iw(int32_t* IWORK, int k) { return IWORK[k - 1]; }

// The power iteration around (T, Y) with Z = f(T, Y); V keeps the last difference.
double eigenvalue(int32_t N, double T, const double* Y, const Dumka3Vectors& w, int32_t* IWORK,
                  Dumka3Memory& mem, OdeSystem& sys) {
  constexpr int kMoreIterations = 30;
  constexpr double kRelative = 0.01, kDelta = 1.0e-10;
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  double rhoNew = mem.rhoStored;
  double vn = norm2(N, w.V);
  int iteration = 0;
  do {
    if (vn < kU) {
      for (int32_t i = 0; i < N; ++i) {
        double r = 0.0;
        while (r == 0.0) r = uniform(mem.random);  // in (0, 1)
        w.V[i] = r;
      }
      vn = norm2(N, w.V);
    }
    for (int32_t i = 0; i < N; ++i) w.V[i] = Y[i] + (kDelta / vn) * w.V[i];
    sys.derivatives(T, w.V, w.Z1);
    ++iw(IWORK, 9);
    ++iw(IWORK, 5);
    for (int32_t i = 0; i < N; ++i) w.V[i] = w.Z1[i] - w.Z[i];
    vn = norm2(N, w.V);
    mem.rhoStored = rhoNew;
    rhoNew = vn / kDelta;
    ++iteration;
    if (!std::isfinite(rhoNew)) break;
  } while (kRelative * std::fabs(rhoNew) < std::fabs(rhoNew - mem.rhoStored) &&
           iteration <= kMoreIterations);
  mem.rhoStored = rhoNew;
  return rhoNew;
}

}  // namespace

int32_t dumka3_polynomial(double z) {
  int32_t j = 1;
  while ((z > interval(j) || j == kInconsistent) && j < kPolynomials) ++j;
  if (j > 1 && j - 1 != kInconsistent && z < degree(j) * interval(j - 1) / degree(j - 1)) --j;
  return j;
}

Dumka3Choice dumka3_choice(double h, double hEuler) {
  const int32_t j = dumka3_polynomial(2.0 * h / hEuler);
  return {j, std::min(h, hEuler * interval(j) * 0.5)};
}

double dumka3_step(int32_t N, double& T, double h, int32_t j, double* Y, const Dumka3Vectors& w,
                   OdeSystem& sys) {
  int32_t stage = 0;
  double d1 = 0.0;
  const auto first = static_cast<int32_t>(kdumka3_INDEX_FIRST[j - 1]);
  const auto lastRow = static_cast<int32_t>(kdumka3_INDEX_LAST[j - 1]);
  for (int32_t i = first; i <= lastRow; ++i) {
    const double a1 = h * coef(i, 1), a2 = h * coef(i, 2), a3 = h * coef(i, 3);
    const double a4 = h * coef(i, 4), a5 = h * coef(i, 5), a6 = h * coef(i, 6);
    stage += 3;
    const bool last = stage == degree(j);
    const double tau1 = a1, tau2 = a2 + a3, tau3 = a4 + a5 + a6;
    for (int32_t m = 0; m < N; ++m) Y[m] += a1 * w.Z[m];
    sys.derivatives(T + tau1, Y, w.Z1);
    double d2 = 0.0;
    if (last) {
      d1 = tau2 / 2.0;
      d2 = (tau3 - tau1) / 2.0;
      for (int32_t m = 0; m < N; ++m) {
        Y[m] += (a2 - a1) * w.Z[m] + a3 * w.Z1[m];
        w.Z1[m] = d1 * w.Z1[m] - d2 * w.Z[m];
      }
    } else {
      for (int32_t m = 0; m < N; ++m) Y[m] += a3 * w.Z1[m];
    }
    sys.derivatives(T + tau2, Y, w.Z);
    if (last) {
      for (int32_t m = 0; m < N; ++m) w.Z1[m] += d2 * w.Z[m];
    }
    for (int32_t m = 0; m < N; ++m) Y[m] += a6 * w.Z[m];
    T += tau3;
    sys.derivatives(T, Y, w.Z);
  }
  return d1;
}

// The evaluations that one unit of the step budget stands for.
constexpr int32_t kDumka3EvaluationsPerUnit = 4;

void DUMKA3(int32_t N, double& T, double TEND, double& H, double* Y, const Dumka3Vectors& w,
            double ATOL, double RTOL, int32_t* IWORK, int32_t& IDID, double hmin, Dumka3Memory& mem,
            OdeSystem& sys) {
  // A relative tolerance of 0 is a pure absolute tolerance, an absolute tolerance of 0 a
  // pure relative one (its weights are held above the weight floor), accepted as every
  // method accepts them. The tolerance that the error is measured by must be above
  // rounding: a relative one above 0 beyond 10 rounding units, a pure absolute one by the
  // rule of every method (tolerance_pair.h).
  const bool tolerances =
      RTOL >= 0.0 && ATOL >= 0.0 && (RTOL == 0.0 ? pure_absolute_usable(ATOL) : RTOL > 10.0 * kU);
  if (!(H >= kU) || !(T < TEND) || !tolerances) {
    IDID = kDumka3NotIntegrated;
    return;
  }
  IDID = kDumka3Reached;
  StepBudget budget(TEND - T, N, kStiffnessBound, kDumka3EvaluationsPerUnit);
  for (int k = 5; k <= 12; ++k) iw(IWORK, k) = 0;
  bool rejection = false;
  double errPrev = 0.0, hPrev = 0.0, hNew = H, rho = 0.0, hEuler = 0.0;
  StepFloor floor;
  const auto fail = [&](int32_t code, double tEn) {
    if (w.save) restore_outputs(sys, w.save);
    T = tEn;
    IDID = code;
  };

  sys.derivatives(T, Y, w.Z);
  ++iw(IWORK, 5);
  if (w.save) save_outputs(sys, w.save);
  if (!all_finite(N, w.Z)) return fail(kDumka3NotANumber, T);
  sys.derivatives(T, w.Z, w.V);
  ++iw(IWORK, 9);
  ++iw(IWORK, 5);

  for (;;) {
    const int32_t n = ++iw(IWORK, 6);
    if (!budget.spend()) return fail(kDumka3Budget, T);
    if (n == 1 || n % 20 == 0 || rejection) {
      rho = std::fabs(eigenvalue(N, T, Y, w, IWORK, mem, sys));
      if (w.save) restore_outputs(sys, w.save);
      if (!std::isfinite(rho)) return fail(kDumka3NotANumber, T);
      if (rho < kU) rho = kU;
      budget.allow_stiffness(rho);
      hEuler = 2.0 / (1.2 * rho);
      const auto r = static_cast<int32_t>(std::min(rho, 2147483647.0));
      if (r > iw(IWORK, 11)) iw(IWORK, 11) = r;
      if (r < iw(IWORK, 12) || n == 1) iw(IWORK, 12) = r;
    }
    rejection = false;
    double h = hNew;
    if (!std::isfinite(h)) return fail(kDumka3NotANumber, T);
    bool clipped = false;
    if (TEND - T <= h) {
      h = TEND - T;
      clipped = true;
    }
    const Dumka3Choice choice = dumka3_choice(h, hEuler);
    const int32_t j = choice.j;
    // A step of high degree spends what it evaluates beyond the attempt counted above,
    // one unit for every four evaluations as SERK2 counts them: counted once a step, a
    // call of an hour at a radius of 1e9 made 300,000 steps of up to 324 stages (17 s).
    if (!budget.spend(degree(j) / kDumka3EvaluationsPerUnit)) return fail(kDumka3Budget, T);
    iw(IWORK, 10) = std::max(iw(IWORK, 10), degree(j));
    if (choice.h != h) {
      h = choice.h;
      clipped = false;
    }

    // The step: N_DEG(j) / 3 blocks of three stages.
    std::copy(Y, Y + N, w.Y_EN);
    std::copy(w.Z, w.Z + N, w.Z_EN);
    const double tEn = T;
    const double d1 = dumka3_step(N, T, h, j, Y, w, sys);
    if (clipped) T = TEND;  // the blocks' times add up to h, to rounding
    iw(IWORK, 5) += degree(j);

    // Step-size control.
    double sum = 0.0, largest = 0.0;
    for (int32_t m = 0; m < N; ++m) {
      const double e =
          (w.Z1[m] - d1 * w.Z[m]) /
          factored_weight(ATOL + std::max(std::fabs(Y[m]), std::fabs(w.Y_EN[m])) * RTOL,
                          w.weightFactors, m);
      sum += e * e;
      if (!(std::fabs(e) <= largest)) largest = std::fabs(e);
    }
    double err = held_error(std::sqrt(sum / N), largest);
    if (err == 0.0) err = 1.0e-14;
    double frac = std::pow(1.0 / err, 1.0 / 3.0);
    // A step that overshoots a state below its floor is halved (integrators/state_floor.h),
    // its radius estimated again: a radius short of a stiffness that a phase brings (a
    // thin layer settling out within seconds) gives a step whose polynomial is unstable
    // there, and the estimate, weighed by the overshot value itself, passed it.
    const bool floorBroken =
        err <= 1.0 && floor.overshoots_within(&sys, N, w.Y_EN, Y, ATOL, RTOL, w.weightFactors,
                                              [&](const double* yEnd, double* fEnd) {
                                                sys.derivatives(T, yEnd, fEnd);
                                              });
    if (err <= 1.0 && !floorBroken) {
      floor.accepted();
      if (errPrev > 0.0 && hPrev > 0.0) {
        frac = std::min(frac, (h / hPrev) * std::pow(errPrev, 1.0 / 3.0) * frac * frac);
      }
      frac = std::min(2.0, std::max(0.1, 0.8 * frac));
      hPrev = h;
      hNew = frac * h;
      errPrev = err;
      if (!all_finite(N, Y)) {
        std::copy(w.Y_EN, w.Y_EN + N, Y);
        return fail(kDumka3NotANumber, tEn);
      }
      ++iw(IWORK, 7);
      sys.accepted(T, Y);
      if (w.save) save_outputs(sys, w.save);
      if (T >= TEND) {
        H = hNew;
        return;
      }
      continue;
    }
    // Rejected (also an error that is not a number): back to the step's start.
    rejection = true;
    frac = 0.8 * std::min(1.0, std::max(0.1, 0.8 * frac));
    hNew = floorBroken ? 0.5 * h : n == 1 ? 0.1 * h : frac * h;
    std::copy(w.Y_EN, w.Y_EN + N, Y);
    std::copy(w.Z_EN, w.Z_EN + N, w.Z);
    T = tEn;
    ++iw(IWORK, 8);
    sys.rejected();
    if (w.save) restore_outputs(sys, w.save);
    if (hNew < hmin && hNew < TEND - T) return fail(kDumka3StepTooSmall, T);
  }
}

}  // namespace velda::engine
