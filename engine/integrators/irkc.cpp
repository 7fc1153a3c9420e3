/*
 * Integrates with a Runge-Kutta-Chebyshev method, whose stages grow in number with the step and
 * the spectral radius of the right-hand side. SET1 makes a record and SET2 revises one for another
 * stop. IRKC then works on a copy of it: RHO estimates the radius, RK_STEP takes the stages,
 * ERR_EST measures the error, and an accepted step leaves the two end points and their derivatives
 * for IRKC_VAL to interpolate. The implicit part is zero here, so the block solves work on
 * identity matrices. The memory carries step, radius and error history from call to call and must
 * stay with its record.
 */
#include "integrators/irkc.h"

#include <algorithm>
#include <cmath>

#include "integrators/error_norms.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

constexpr double kUround = kIrkcUnitRoundoff;
constexpr int32_t kPowerIterations = 50;
constexpr int32_t kNewtonIterations = 10;
constexpr int32_t kRefreshEvery = 25;

double nint(double x) { return std::round(x); }

double enorm(const double* v, int32_t n) { return ENORM(v, n); }
double rmsnorm(const double* v, int32_t n) { return RMSNORM(v, n); }

// The right-hand side of the explicit part, counted.
void F_E(OdeSystem& sys, double t, const double* y, double* dy, int32_t& count) {
  sys.derivatives(t, y, dy);
  ++count;
}

// The implicit part of a stage, block by block: with F_I zero the stage matrix is the
// identity and the simplified Newton iteration takes YS to RHS.
void STAGE(int32_t N, int32_t NPDES, const double* RHS, double* YS, bool& STEPFAIL, int32_t& code,
           double RE, double AE) {
  std::vector<double> A(static_cast<size_t>(NPDES) * NPDES, 0.0), r(NPDES), w(NPDES), q(NPDES);
  std::vector<int32_t> pivots(NPDES);
  for (int32_t first = 0; first < N; first += NPDES) {
    double* v = YS + first;
    std::fill(A.begin(), A.end(), 0.0);
    for (int32_t l = 0; l < NPDES; ++l) A[l + NPDES * l] = 1.0;  // I - HMU1 J_I, J_I = 0
    int32_t ier = 0;
    FACTOR(A.data(), NPDES, NPDES, ier, pivots.data());
    if (ier > 0) {
      code = kIrkcSingularStage;
      return;
    }
    // With the identity matrix the first pass moves v onto RHS and the second finds nothing left
    // to correct: v = 1 and RHS = 3 give d = 2, then 0. A stage that does not settle sets
    // STEPFAIL, which rejects the attempt, while a positive code ends the integration.
    bool converged = false;
    for (int32_t k = 1; k <= kNewtonIterations && !converged; ++k) {
      // The residual HMU1 F_I + RHS - v, F_I zero.
      for (int32_t l = 0; l < NPDES; ++l) r[l] = RHS[first + l] - v[l];
      const std::vector<double> d = SOLVE(A.data(), NPDES, NPDES, pivots.data(), r.data());
      for (int32_t l = 0; l < NPDES; ++l) {
        w[l] = std::fabs(v[l]);
        v[l] += d[l];
        w[l] = std::max(w[l], std::fabs(v[l]));
        q[l] = d[l] / floored_weight(w[l] * RE + AE);
      }
      // A measure that is not a number has not converged.
      converged = rmsnorm(q.data(), NPDES) <= 0.5;
    }
    if (!converged) {
      STEPFAIL = true;
      return;
    }
  }
}

// The spectral radius by a nonlinear power method around (t, Y); FY = F_E(t, Y).
void RHO(int32_t N, double t, const double* Y, double* FY, double* Z, double* FZ, IrkcMemory& m,
         IrkcRecord& r, bool& FAILED, OdeSystem& sys) {
  const double smallRad = 1.0 / r.HUPPER;
  FAILED = false;
  F_E(sys, t, Y, FY, r.RHOCOUNT);
  double* powervec = m.POWERVEC.data();
  if (r.STEPCOUNT == 0) {
    std::copy(FY, FY + N, Z);
  } else {
    std::copy(powervec, powervec + N, Z);
  }
  const double ny = enorm(Y, N), nv = enorm(Z, N);
  double pertnorm = 0.0;
  if (ny != 0.0 && nv != 0.0) {
    // Puts Z at the distance ||Y|| SQRTROUND from Y: large enough for the difference of two
    // derivatives to rise above rounding, small enough for F to act much like its linearisation.
    pertnorm = ny * m.SQRTROUND;
    for (int32_t i = 0; i < N; ++i) Z[i] = Y[i] + (pertnorm / nv) * Z[i];
  } else if (ny != 0.0) {
    pertnorm = ny * m.SQRTROUND;
    for (int32_t i = 0; i < N; ++i) Z[i] = (1.0 + m.SQRTROUND) * Y[i];
  } else if (nv != 0.0) {
    pertnorm = kUround;
    for (int32_t i = 0; i < N; ++i) Z[i] = (kUround / nv) * Z[i];
  } else {
    pertnorm = kUround;
    for (int32_t i = 0; i < N; ++i) Z[i] = kUround;
  }
  double growth = 0.0, beforePrevious = 0.0;
  for (int32_t k = 1; k <= kPowerIterations; ++k) {
    F_E(sys, t, Z, FZ, r.RHOCOUNT);
    double d = 0.0;
    for (int32_t i = 0; i < N; ++i) d += (FZ[i] - FY[i]) * (FZ[i] - FY[i]);
    d = std::sqrt(d);
    const double previous = growth;
    // The stretch of the perturbation by F estimates the size of the largest eigenvalue; the
    // margin of 1.2 turns a growth of 100 into a radius of 120. Two growths in a row within 1% end
    // the search, with 1 / HUPPER as the floor for small radii.
    growth = d / pertnorm;
    m.SPECRAD = 1.2 * growth;
    if (k >= 2 && std::fabs(growth - previous) <= 0.01 * std::max(growth, smallRad)) {
      for (int32_t i = 0; i < N; ++i) powervec[i] = Z[i] - Y[i];
      return;
    }
    // Two leading eigenvalues of one size (opposite signs) hold the iteration in a cycle
    // of two growths that never meet: the larger of them bounds the radius (the plant
    // bench at 13.8 days alternated between 440.65 and 47.39 for all 50 iterations).
    if (k >= 4 && std::fabs(growth - beforePrevious) <= 0.01 * std::max(growth, smallRad)) {
      m.SPECRAD = 1.2 * std::max(growth, previous);
      for (int32_t i = 0; i < N; ++i) powervec[i] = Z[i] - Y[i];
      return;
    }
    beforePrevious = previous;
    if (d != 0.0) {
      for (int32_t i = 0; i < N; ++i) Z[i] = Y[i] + (pertnorm / d) * (FZ[i] - FY[i]);
    } else {
      // Equal derivatives give no new direction, so one component, chosen by the pass number, is
      // mirrored about Y and the iteration goes on.
      const int32_t j = k % N;
      Z[j] = Y[j] - (Z[j] - Y[j]);
    }
  }
  FAILED = true;
}

}  // namespace

double ENORM(const double* v, int32_t n) {
  double s = 0.0;
  for (int32_t i = 0; i < n; ++i) s += v[i] * v[i];
  return std::sqrt(s);
}

double RMSNORM(const double* v, int32_t n) { return n > 0 ? ENORM(v, n) / std::sqrt(n) : 0.0; }

// Gaussian elimination with partial pivoting, indices from 1, column after column in storage. The
// negated multipliers stay below the diagonal, and the last pivot cell holds the sign of the
// interchanges: for rows (0, 1) and (2, 3) PIVOTS becomes 2, -1. IER is the column of the first
// pivot that is zero or not a number, or -1 for bad dimensions.
void FACTOR(double* A, int32_t lda, int32_t n, int32_t& IER, int32_t* PIVOTS) {
  if (n < 1 || lda < n) {
    IER = -1;
    return;
  }
  auto a = [&](int32_t i, int32_t j) -> double& { return A[(i - 1) + lda * (j - 1)]; };
  IER = 0;
  PIVOTS[n - 1] = 1;
  if (n == 1) {
    if (!(std::fabs(a(1, 1)) > 0.0)) IER = 1;
    return;
  }
  for (int32_t k = 1; k <= n - 1; ++k) {
    int32_t m = k;
    for (int32_t i = k + 1; i <= n; ++i) {
      if (std::fabs(a(i, k)) > std::fabs(a(m, k))) m = i;  // not a number: passed over
    }
    if (!(std::fabs(a(m, k)) > 0.0)) {
      IER = k;
      return;
    }
    PIVOTS[k - 1] = m;
    if (m != k) {
      for (int32_t j = k; j <= n; ++j) std::swap(a(k, j), a(m, j));
      PIVOTS[n - 1] = -PIVOTS[n - 1];
    }
    for (int32_t i = k + 1; i <= n; ++i) {
      const double t = a(i, k) / a(k, k);
      a(i, k) = -t;
      if (t != 0.0) {
        for (int32_t j = k + 1; j <= n; ++j) a(i, j) -= t * a(k, j);
      }
    }
  }
  if (!(std::fabs(a(n, n)) > 0.0)) IER = n;
}

std::vector<double> SOLVE(const double* A, int32_t lda, int32_t n, const int32_t* PIVOTS,
                          const double* b) {
  auto a = [&](int32_t i, int32_t j) { return A[(i - 1) + lda * (j - 1)]; };
  std::vector<double> x(b, b + n);
  auto X = [&](int32_t i) -> double& { return x[i - 1]; };
  if (n == 1) {
    X(1) /= a(1, 1);
    return x;
  }
  for (int32_t k = 1; k <= n - 1; ++k) {
    // Interchanges and eliminations must alternate as in FACTOR, which leaves the multipliers of
    // earlier columns unswapped; doing all the swaps first would pair them with the wrong rows.
    const int32_t m = PIVOTS[k - 1];
    std::swap(X(m), X(k));
    for (int32_t i = k + 1; i <= n; ++i) X(i) += X(k) * a(i, k);
  }
  X(n) /= a(n, n);
  for (int32_t k = n - 1; k >= 1; --k) {
    double s = X(k);
    for (int32_t j = k + 1; j <= n; ++j) s -= a(k, j) * X(j);
    X(k) = s / a(k, k);
  }
  return x;
}

namespace {

void apply(IrkcRecord& r, const IrkcSettings& s) {
  if (s.RE) r.RE = *s.RE;
  if (s.AE) r.AE = *s.AE;
  if (s.ONESTEP) r.ONESTEP = *s.ONESTEP;
  if (s.CONSTSPEC) r.CONSTSPEC = *s.CONSTSPEC;
  if (s.STOPONERROR) r.STOPONERROR = *s.STOPONERROR;
  if (s.HUPPER) r.HUPPER = *s.HUPPER;
  if (s.HSTART) r.HSTART = std::fabs(*s.HSTART);
}

}  // namespace

IrkcRecord SET1(double t0, const double* y0, int32_t n, double tEnd, const IrkcSettings& settings) {
  IrkcRecord r;
  r.N = n;
  r.TNOW = t0;
  r.TSTOP = tEnd;
  r.HUPPER = std::fabs(tEnd - t0);
  r.Y.assign(y0, y0 + n);
  r.YLAST.assign(n, 0.0);
  r.YP.assign(n, 0.0);
  r.YPLAST.assign(n, 0.0);
  if (settings.NPDES) r.NPDES = *settings.NPDES;
  apply(r, settings);
  return r;
}

IrkcRecord SET2(IrkcRecord& r, double tEnd, const IrkcSettings& settings) {
  const auto refused = [&](int32_t code) {
    IrkcRecord copy = r;
    copy.ERRCODE = code;
    return copy;
  };
  if (settings.NPDES && *settings.NPDES != r.NPDES) return refused(kIrkcNpdesChanged);
  if (tEnd != r.TSTOP) {
    const double turn = tEnd - r.TSTOP;
    // The new stop is compared with the old one, not with TNOW: after a step of +0.1, moving the
    // stop from 10 to 8 is refused even where TNOW is 5.
    if (r.LASTSTEP * (turn > 0.0 ? 1.0 : -1.0) < 0.0) return refused(kIrkcDirectionChanged);
    r.TSTOP = tEnd;
  }
  IrkcRecord copy = r;
  apply(copy, settings);
  copy.FINISHED = false;
  return copy;
}

void RK_STEP(int32_t N, int32_t NPDES, double t, const double* YN, double h, int32_t M, double* YJ,
             double* YJM1, double* YJM2, bool& STEPFAIL, int32_t& code, double RE, double AE,
             IrkcMemory& m, IrkcRecord& r, OdeSystem& sys) {
  // x0 lies just beyond 1 to damp the stability polynomial (1.03846 at M = 2). x1 is T'(x0) /
  // T''(x0) for the Chebyshev polynomial T of degree M, written with hyperbolic functions because
  // x0 > 1.
  const double x0 = 1.0 + 2.0 / (13.0 * M * M);
  const double q = x0 * x0 - 1.0;
  const double rq = std::sqrt(q);
  const double u = M * std::log(x0 + rq);
  const double x1 = q * std::sinh(u) / (M * rq * std::cosh(u) - x0 * std::sinh(u));
  double bjm1 = 1.0 / x0;                         // the first stage's weight
  double bjm2 = 1.0 / ((2.0 * x0) * (2.0 * x0));  // b0
  STEPFAIL = false;
  std::vector<double> fne0(N), fnjm1(N), rhs(N);
  F_E(sys, t, YN, fne0.data(), r.FECOUNT);
  std::copy(YN, YN + N, YJM2);
  // Stage 1.
  const double m1 = x1 * bjm1;
  m.HMU1 = h * m1;
  for (int32_t i = 0; i < N; ++i) rhs[i] = YN[i] + m.HMU1 * fne0[i];
  std::copy(YN, YN + N, YJM1);
  STAGE(N, NPDES, rhs.data(), YJM1, STEPFAIL, code, RE, AE);
  if (STEPFAIL || code > 0) return;
  double thjm2 = 0.0, thjm1 = m1;
  double zjm1 = x0, zjm2 = 1.0, dzjm1 = 1.0, dzjm2 = 0.0, d2zjm1 = 0.0, d2zjm2 = 0.0;
  for (int32_t j = 2; j <= M; ++j) {
    // zj, dzj and d2zj are the Chebyshev polynomial of degree j at x0 and its first two
    // derivatives. With M = 2, x1 equals x0 and mu = 0.5, nu = -1, kappa = 0.5, gamma = 0, so the
    // step is YN + h/2 (f0 + f1), with f1 taken at YN + h f0.
    const double zj = 2.0 * x0 * zjm1 - zjm2;
    const double dzj = 2.0 * x0 * dzjm1 - dzjm2 + 2.0 * zjm1;
    const double d2zj = 2.0 * x0 * d2zjm1 - d2zjm2 + 4.0 * dzjm1;
    const double bj = d2zj / (dzj * dzj);
    const double ajm1 = 1.0 - zjm1 * bjm1;
    const double mu = 2.0 * x0 * bj / bjm1;
    const double nu = -bj / bjm2;
    const double kappa = mu * x1 / x0;
    const double gamma = -ajm1 * kappa;
    F_E(sys, t + h * thjm1, YJM1, fnjm1.data(), r.FECOUNT);
    // The implicit part's terms (F_I at the start and at the stage before) are zero.
    for (int32_t i = 0; i < N; ++i) {
      rhs[i] = (1.0 - mu - nu) * YN[i] + mu * YJM1[i] + nu * YJM2[i] + h * kappa * fnjm1[i] +
               h * gamma * fne0[i];
    }
    std::copy(YJM1, YJM1 + N, YJ);
    const double thj = mu * thjm1 + nu * thjm2 + kappa * (1.0 - ajm1);
    STAGE(N, NPDES, rhs.data(), YJ, STEPFAIL, code, RE, AE);
    if (STEPFAIL || code > 0) return;
    // After the last stage nothing shifts and YJ holds the result. M has to be at least 2, or YJ
    // is never written.
    if (j < M) {
      std::copy(YJM1, YJM1 + N, YJM2);
      std::copy(YJ, YJ + N, YJM1);
      thjm2 = thjm1;
      thjm1 = thj;
      bjm2 = bjm1;
      bjm1 = bj;
      zjm2 = zjm1;
      zjm1 = zj;
      dzjm2 = dzjm1;
      dzjm1 = dzj;
      d2zjm2 = d2zjm1;
      d2zjm1 = d2zj;
    }
  }
}

void ERR_EST(int32_t N, int32_t NPDES, double h, const double* Y, const double* YP,
             const double* YNEW, double* YLAST, double RE, double AE, double& errnorm,
             int32_t& code, const double* weightFactors) {
  errnorm = 0.0;
  double largest = 0.0;
  std::vector<double> A(static_cast<size_t>(NPDES) * NPDES), e(NPDES);
  std::vector<int32_t> pivots(NPDES);
  for (int32_t first = 0; first < N; first += NPDES) {
    // YLAST holds the derivative at the new point here, YP that at the old one: h = 0.1 with
    // slopes of 2.4 and 2 gives 0.5 x 0.1 x 0.4 = 0.02.
    for (int32_t l = 0; l < NPDES; ++l) e[l] = 0.5 * h * (YLAST[first + l] - YP[first + l]);
    std::fill(A.begin(), A.end(), 0.0);
    for (int32_t l = 0; l < NPDES; ++l) A[l + NPDES * l] = 1.0;  // I - h J_I
    int32_t ier = 0;
    FACTOR(A.data(), NPDES, NPDES, ier, pivots.data());
    if (ier > 0) {
      code = kIrkcSingularFilter;
      return;
    }
    const std::vector<double> f = SOLVE(A.data(), NPDES, NPDES, pivots.data(), e.data());
    for (int32_t l = 0; l < NPDES; ++l) {
      const int32_t i = first + l;
      const double scale = weightFactors ? weightFactors[i] : 1.0;
      const double w =
          f[l] / floored_weight((RE * std::max(std::fabs(Y[i]), std::fabs(YNEW[i])) + AE) * scale);
      errnorm += w * w;
      if (!(std::fabs(w) <= largest)) largest = std::fabs(w);
    }
  }
  // One state of 100 with w = 6 and the rest at 0 has a mean of 0.6, but 6 / 2 = 3 fails the step.
  errnorm = held_error(std::sqrt(errnorm / N), largest);
}

std::vector<double> IRKC_VAL(const IrkcRecord& r, double t) {
  // Cubic Hermite interpolation over the last accepted step, with s from 0 at its start to 1 at
  // TNOW: s = 0.5 gives (YLAST + Y) / 2 + h (YPLAST - YP) / 8. It needs an accepted step, since h
  // divides, and a t outside that step extrapolates.
  const double h = r.LASTSTEP, t0 = r.TNOW - h, s = (t - t0) / h;
  std::vector<double> y(r.N);
  for (int32_t i = 0; i < r.N; ++i) {
    y[i] = (1.0 + 2.0 * s) * (s - 1.0) * (s - 1.0) * r.YLAST[i] + (3.0 - 2.0 * s) * s * s * r.Y[i] +
           h * s * (s - 1.0) * (s - 1.0) * r.YPLAST[i] + h * (s - 1.0) * s * s * r.YP[i];
  }
  return y;
}

void IRKC(IrkcRecord& r, IrkcMemory& m, OdeSystem& sys) {
  // A finished record, one whose integration failed after it began, or one that SET2
  // refused, cannot go on.
  if (r.FINISHED || (r.FECOUNT > 0 && r.ERRCODE > 0) || r.ERRCODE >= kIrkcNpdesChanged) {
    r.ERRCODE = kIrkcFinishedOrFailed;
    return;
  }
  const int32_t N = r.N;
  if (N <= 0 || r.NPDES <= 0 || N % r.NPDES != 0) {
    r.ERRCODE = kIrkcBlocks;
    return;
  }
  const double RE = r.RE, AE = r.AE;
  // ynew holds the solution at TNOW and c.Y takes an attempt's result, so a rejected attempt
  // starts again from ynew.
  std::vector<double> ynew = r.Y;
  // The counters go back into the record only after an accepted step.
  IrkcRecord c = r;
  m.DIR = r.TSTOP - r.TNOW >= 0.0 ? 1.0 : -1.0;
  auto fail = [&](int32_t code) {
    r.ERRCODE = code;
    if (code == kIrkcAccuracy || code == kIrkcSingularStage || code == kIrkcSingularFilter) {
      r.Y = c.Y;  // the values of the failed attempt
    }
  };
  if (c.FECOUNT == 0) {
    if (RE > 0.1 || RE < 10.0 * kUround) return fail(kIrkcRelativeTolerance);
    if (!(AE > 0.0)) return fail(kIrkcAbsoluteTolerance);
    m.POWERVEC.assign(N, 0.0);
    m.SQRTROUND = std::sqrt(kUround);
    // Rounding errors grow with about the square of the number of stages, so the tolerance bounds
    // that number: an RE of 1e4 times 10 kUround allows 100. The cap of 2.0e9 keeps the cast
    // within int32_t.
    m.STAGELIMIT = std::max<int32_t>(
        2, static_cast<int32_t>(std::min(nint(std::sqrt(RE / (10.0 * kUround))), 2.0e9)));
    m.ESTIMATED = false;
    m.ESTCOUNT = 0;
    m.REESTIMATE = true;
    F_E(sys, c.TNOW, ynew.data(), c.YP.data(), c.FECOUNT);
    m.HLOWER = 10.0 * kUround * std::max(std::fabs(c.TNOW), std::fabs(c.TSTOP));
  }
  bool finalStep = false;
  for (;;) {
    if (m.REESTIMATE) {
      bool failed = false;
      // c.YLAST and c.YPLAST serve as scratch here and in RK_STEP; r keeps its own until the call
      // succeeds.
      RHO(N, c.TNOW, ynew.data(), c.YP.data(), c.YLAST.data(), c.YPLAST.data(), m, c, failed, sys);
      if (failed) return fail(kIrkcSpectralRadius);
      m.ESTIMATED = true;
    }
    if (c.STEPCOUNT == 0) {
      // HSTART, or 1 / rho, is a trial length and not yet the first step: the change of the
      // derivative over an Euler step of that length sets it.
      if (c.HSTART > 0.0) {
        m.ABSSTEP = std::min(c.HSTART, c.HUPPER);
      } else {
        m.ABSSTEP = c.HUPPER;
        const double rho = m.SPECRAD > 0.0 ? m.SPECRAD : 0.0;
        if (rho * m.ABSSTEP > 1.0) m.ABSSTEP = 1.0 / rho;
      }
      m.ABSSTEP = std::max(m.ABSSTEP, m.HLOWER);
      for (int32_t i = 0; i < N; ++i) c.YLAST[i] = ynew[i] + m.ABSSTEP * c.YP[i];
      F_E(sys, c.TNOW + m.ABSSTEP, c.YLAST.data(), c.YPLAST.data(), c.FECOUNT);
      std::vector<double> w(N);
      for (int32_t i = 0; i < N; ++i) {
        const double scale = c.weightFactors ? c.weightFactors[i] : 1.0;
        w[i] = (c.YPLAST[i] - c.YP[i]) / floored_weight((std::fabs(ynew[i]) * RE + AE) * scale);
      }
      const double e = m.ABSSTEP * std::sqrt(rmsnorm(w.data(), N) / N);
      if (0.1 * m.ABSSTEP < c.HUPPER * std::sqrt(e)) {
        m.ABSSTEP = std::max(0.1 * m.ABSSTEP / std::sqrt(e), m.HLOWER);
      } else {
        m.ABSSTEP = c.HUPPER;
      }
    }
    // A step that is not a number gets nowhere.
    if (!std::isfinite(m.ABSSTEP)) return fail(kIrkcAccuracy);
    finalStep = false;
    // Stretches the step by up to a tenth to reach the stop, so that no sliver is left: 1.05 to go
    // at a step of 1 becomes one step.
    if (std::fabs(c.TSTOP - c.TNOW) <= 1.1 * m.ABSSTEP) {
      m.ABSSTEP = std::fabs(c.TSTOP - c.TNOW);
      finalStep = true;
    }
    // Stability asks for stages in proportion to sqrt(h rho): h rho = 100 gives 1 +
    // trunc(sqrt(155)) = 13. Beyond the limit the step shrinks to what the allowed stages carry,
    // at 20 stages (400 - 1) / 1.54 = 259 over the radius, and no longer reaches the stop.
    const double wanted = 1.0 + std::trunc(std::sqrt(1.0 + 1.54 * m.ABSSTEP * m.SPECRAD));
    if (wanted > m.STAGELIMIT) {
      m.NSTAGE = m.STAGELIMIT;
      m.ABSSTEP = (static_cast<double>(m.NSTAGE) * m.NSTAGE - 1.0) / (1.54 * m.SPECRAD);
      finalStep = false;
    } else {
      m.NSTAGE = std::max<int32_t>(2, static_cast<int32_t>(wanted));
    }
    c.MAXSTAGEUSED = std::max(c.MAXSTAGEUSED, m.NSTAGE);
    m.STEPSIZE = m.DIR * m.ABSSTEP;
    m.HLOWER = 10.0 * kUround * std::max(std::fabs(c.TNOW), std::fabs(c.TNOW + m.STEPSIZE));
    bool stepFail = false;
    int32_t code = 0;
    RK_STEP(N, c.NPDES, c.TNOW, ynew.data(), m.STEPSIZE, m.NSTAGE, c.Y.data(), c.YLAST.data(),
            c.YPLAST.data(), stepFail, code, RE, AE, m, c, sys);
    if (code > 0) return fail(code);
    if (stepFail) {
      m.ERRNORM = 10.0;
    } else {
      F_E(sys, c.TNOW + m.STEPSIZE, c.Y.data(), c.YLAST.data(), c.FECOUNT);
      ERR_EST(N, c.NPDES, m.STEPSIZE, ynew.data(), c.YP.data(), c.Y.data(), c.YLAST.data(), RE, AE,
              m.ERRNORM, code, c.weightFactors);
      if (code > 0) return fail(code);
    }
    ++c.STEPCOUNT;
    // An error that is not a number is no pass.
    if (!(m.ERRNORM <= 1.0)) {
      ++c.REJECTCOUNT;
      sys.rejected();
      // An error of 4 cuts the step to 0.8 / 2 = 0.4 of its length; without a usable error it is
      // halved.
      m.ABSSTEP = stepFail || std::isnan(m.ERRNORM) ? 0.5 * m.ABSSTEP
                                                    : 0.8 * m.ABSSTEP / std::sqrt(m.ERRNORM);
      if (m.ABSSTEP < m.HLOWER) return fail(kIrkcAccuracy);
      // A rejection asks for a new radius unless the present one was estimated at this point or is
      // declared constant.
      m.REESTIMATE = !m.ESTIMATED;
      continue;
    }
    ++c.ACCEPTCOUNT;
    // The step that reaches the stop ends exactly on it.
    c.TNOW = finalStep ? c.TSTOP : c.TNOW + m.STEPSIZE;
    m.ESTIMATED = c.CONSTSPEC;
    m.ESTCOUNT = (m.ESTCOUNT + 1) % kRefreshEvery;
    m.REESTIMATE = m.ESTCOUNT == 0 && !m.ESTIMATED;
    c.LASTSTEP = m.STEPSIZE;
    for (int32_t i = 0; i < N; ++i) {
      const double fNew = c.YLAST[i];
      c.YLAST[i] = ynew[i];
      ynew[i] = c.Y[i];
      c.YPLAST[i] = c.YP[i];
      c.YP[i] = fNew;
    }
    sys.accepted(c.TNOW, c.Y.data());
    double f = 10.0;
    if (c.ACCEPTCOUNT == 1) {
      const double g = std::sqrt(m.ERRNORM);
      if (f * g > 0.8) f = 0.8 / g;
    } else {
      // From the second accepted step on, the factor also follows the error's trend: equal steps
      // with errors of 0.25 and then 0.5 give 0.8 x 0.5 / 0.5 = 0.8, although the step passed.
      // Comparing products keeps an error of zero from dividing.
      const double p = 0.8 * m.ABSSTEP * std::sqrt(m.PREVERR);
      const double q = std::fabs(m.PREVSTEP) * m.ERRNORM;
      if (f * q > p) f = p / q;
    }
    m.ABSSTEP = std::max(m.HLOWER, std::min(c.HUPPER, std::max(0.1, f) * m.ABSSTEP));
    m.PREVERR = m.ERRNORM;
    m.PREVSTEP = m.STEPSIZE;
    m.STEPSIZE = m.DIR * m.ABSSTEP;
    if (c.ONESTEP || finalStep) break;
  }
  c.FINISHED = finalStep;
  if (c.FINISHED) m.POWERVEC.clear();
  r = std::move(c);
}

}  // namespace velda::engine
