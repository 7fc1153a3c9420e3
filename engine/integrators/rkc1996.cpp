#include "integrators/rkc1996.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "integrators/error_norms.h"
#include "integrators/leading_pair.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

constexpr double kRoundoff = 2.22e-16;
// The smallest relative tolerance taken, and the tightest a step is held to.
constexpr double kSmallestRelTol = 2.22e-15;
constexpr double kSqrtRound = 1.489966442575134e-8;
constexpr double kThird = 0.3333333333333333;
constexpr double kTwoThirds = 0.6666666666666666;
constexpr int32_t kFirstVector = 8;
constexpr int32_t kPowerIterations = 50;
constexpr int32_t kRefreshEvery = 25;
// The first iteration whose pair fit may settle the estimate: before it, the iteration may
// still be turning towards a larger eigenvalue than the pair it passes by.
constexpr int32_t kPairFrom = 10;

double nint(double x) { return std::round(x); }  // halves away from zero

double norm2(int32_t n, const double* v) {
  double s = 0.0;
  for (int32_t i = 0; i < n; ++i) s += v[i] * v[i];
  return std::sqrt(s);
}

struct Weights {
  const double* atol;
  bool perComponent;
  double rtol;
  // The factor on every state's weight, below 1 where a step is held to a tighter
  // tolerance than the one asked (see proportional_tolerance): each step is held to its
  // tolerance, and the error at the end is the sum of theirs. Both parts of the weight take
  // it, as the absolute error of a state near 0 adds up over the steps as a larger state's
  // relative error does, and the largest state's error is held by it as the mean is, so
  // that a state's accuracy does not fall with the idle states beside it. A pure absolute
  // tolerance, of no scale to hold it by, stays as it is.
  double hold;
  // Per state, the factor its weight takes (a unit's states held finer); null: none.
  const double* factors = nullptr;
  double a(int32_t i) const { return perComponent ? atol[i] : atol[0]; }
  // State i's weight on its size y.
  double of(int32_t i, double y) const {
    return factored_weight(hold * (a(i) + rtol * y), factors, i);
  }
};

// The tolerance that bounds the stage count against rounding: the relative one, or with
// a pure absolute tolerance the absolute one (0 would hold the count at 2).
double stage_tolerance(const Weights& w) { return w.rtol > 0.0 ? w.rtol : w.a(0); }

// The Chebyshev constants of a step of M stages: x0 (the damped shift) and x1.
void step_constants(int32_t M, double& x0, double& x1) {
  x0 = 1.0 + 2.0 / (13.0 * M * M);
  const double q = x0 * x0 - 1.0;
  const double r = std::sqrt(q);
  const double u = M * std::log(x0 + r);
  x1 = std::sinh(u) * q / (std::cosh(u) * M * r - x0 * std::sinh(u));
}

// Step loop; returns with STATUS set.
void RKCLOW(int32_t N, double& TNOW, const double& TSTOP, double* Y, const int32_t* OPTFLAGS,
            const Weights& w, double* WORK, double* YN, double* FN, double* VTEMP1, double* VTEMP2,
            int32_t& STATUS, OdeSystem& sys, Rkc1996Memory& m) {
  const auto W = one_based(WORK);
  const auto O = one_based(OPTFLAGS);
  const double roundoff = W(4);

  if (STATUS == kRkc1996Start) {
    m.stageLimit =
        std::max<int32_t>(2, static_cast<int32_t>(std::min(
                                 nint(std::sqrt(stage_tolerance(w) / (10.0 * roundoff))), 2.0e9)));
    m.reestimate = true;
    m.estimated = false;
    m.estCount = 0;
    std::copy(Y, Y + N, YN);
    sys.derivatives(TNOW, YN, FN);
    m.dir = TSTOP >= TNOW ? 1.0 : -1.0;
    m.hUpper = std::fabs(TSTOP - TNOW);
    W(6) = m.hUpper;
    m.hLower = 10.0 * roundoff * std::max(std::fabs(TNOW), m.hUpper);
  }

  // The budget counts evaluations: a step of s stages spends s + 1. The stage count
  // grows with the square root of the step times the spectral radius, up to a limit of
  // hundreds of thousands at loose tolerances, so that a call at a spectral radius of
  // 1e12 counted in steps (its budget widened with the radius) ran for minutes. Each
  // stage still buys at least 1/rho of time, so a works within the stiffness bound gets
  // through within the budget.
  StepBudget budget(TSTOP - TNOW, N);
  const auto creeping = [&] {  // no progress, at the last accepted step
    std::copy(YN, YN + N, Y);
    STATUS = kRkc1996StepTooSmall;
  };
  for (;;) {
    // 1. The spectral radius.
    if (m.reestimate) {
      RKCRHO(N, TNOW, YN, FN, VTEMP1, VTEMP2, WORK, m.specRad, STATUS, m.stepCount, sys);
      if (STATUS == kRkc1996NoSpectralRadius) return;
      m.estimated = true;
    }
    if (!budget.spend()) return creeping();
    // 2. The initial step.
    if (m.stepCount == 0) {
      m.absStep = m.hUpper;
      if (m.specRad * m.absStep > 1.0) m.absStep = 1.0 / m.specRad;
      m.absStep = std::max(m.absStep, m.hLower);
      for (int32_t i = 0; i < N; ++i) VTEMP1[i] = YN[i] + m.absStep * FN[i];
      sys.derivatives(TNOW + m.absStep, VTEMP1, VTEMP2);
      double s = 0.0;
      for (int32_t i = 0; i < N; ++i) {
        const double wt = w.of(i, std::fabs(YN[i]));
        const double d = (VTEMP2[i] - FN[i]) / wt;
        s += d * d;
      }
      const double e = m.absStep * std::sqrt(s / N);
      if (m.hUpper * std::sqrt(e) <= 0.1 * m.absStep) {
        m.absStep = m.hUpper;
      } else {
        m.absStep = std::max(0.1 * m.absStep / std::sqrt(e), m.hLower);
      }
    }
    // A step that is not a number gets nowhere.
    if (!std::isfinite(m.absStep)) {
      STATUS = kRkc1996StepTooSmall;
      return;
    }
    // 3. The last step of the stretch.
    bool finalStep = false;
    if (std::fabs(TSTOP - TNOW) <= 1.1 * m.absStep) {
      m.absStep = std::fabs(TSTOP - TNOW);
      finalStep = true;
    }
    // 4. The number of stages.
    const double wanted = 1.0 + std::trunc(std::sqrt(1.0 + 1.54 * m.absStep * m.specRad));
    int32_t nStage =
        wanted > m.stageLimit ? m.stageLimit : std::max<int32_t>(2, static_cast<int32_t>(wanted));
    if (wanted > m.stageLimit) {
      m.absStep = (static_cast<double>(nStage) * nStage - 1.0) / (1.54 * m.specRad);
      finalStep = false;
    }
    if (!budget.spend(nStage)) return creeping();
    // 5.-7. The step and the right-hand side at its end.
    m.stepSize = m.dir * m.absStep;
    m.hLower = 10.0 * roundoff * std::max(std::fabs(TNOW), std::fabs(TNOW + m.stepSize));
    RKC_STEP(N, TNOW, YN, FN, m.stepSize, nStage, Y, VTEMP1, VTEMP2, sys);
    sys.derivatives(TNOW + m.stepSize, Y, VTEMP1);
    ++m.stepCount;
    // 8. The error norm.
    double s = 0.0, largest = 0.0;
    for (int32_t i = 0; i < N; ++i) {
      const double wt = w.of(i, std::max(std::fabs(Y[i]), std::fabs(YN[i])));
      const double d = (0.8 * (YN[i] - Y[i]) + 0.4 * m.stepSize * (FN[i] + VTEMP1[i])) / wt;
      s += d * d;
      if (!(std::fabs(d) <= largest)) largest = std::fabs(d);
    }
    const double err = held_error(std::sqrt(s / N), largest);
    // 9. Rejection; an error that is not a number is no pass, and cuts the step tenfold.
    if (!(err <= 1.0)) {
      sys.rejected();
      m.absStep = std::isnan(err) ? 0.1 * m.absStep : 0.8 * m.absStep / std::pow(err, kThird);
      if (m.absStep < m.hLower) {
        STATUS = kRkc1996StepTooSmall;
        return;
      }
      m.reestimate = !m.estimated;
      continue;
    }
    // 10. Acceptance. The stretch ends exactly at its stop.
    ++m.acceptCount;
    TNOW = finalStep ? TSTOP : TNOW + m.stepSize;
    m.estimated = O(3) == 1;
    m.estCount = (m.estCount + 1) % kRefreshEvery;
    m.reestimate = false;
    if (O(2) == 1 || m.estCount == 0) m.reestimate = !m.estimated;
    W(1) = m.stepSize;
    W(2) = TNOW;
    for (int32_t i = 0; i < N; ++i) {
      const double fNew = VTEMP1[i];
      VTEMP1[i] = YN[i];
      VTEMP2[i] = FN[i];
      YN[i] = Y[i];
      FN[i] = fNew;
    }
    sys.accepted(TNOW, Y);
    double c = 10.0;
    if (m.acceptCount == 1) {
      const double g = std::pow(err, kThird);
      if (0.8 < c * g) c = 0.8 / g;
    } else {
      const double p = 0.8 * m.absStep * std::pow(m.prevErr, kThird);
      const double q = std::fabs(m.prevStep) * std::pow(err, kTwoThirds);
      if (p < c * q) c = p / q;
    }
    m.absStep = std::max(m.hLower, std::min(m.hUpper, std::max(0.1, c) * m.absStep));
    m.prevErr = err;
    m.prevStep = m.stepSize;
    m.stepSize = m.dir * m.absStep;
    if (finalStep) {
      STATUS = kRkc1996Reached;
      return;
    }
    if (O(1) == 0) {
      STATUS = kRkc1996OneStep;
      return;
    }
  }
}

}  // namespace

void RKC_STEP(int32_t N, double TNOW, const double* YN, const double* FN, double STEPSIZE,
              int32_t NSTAGE, double* Y, double* YJM1, double* YJM2, OdeSystem& sys) {
  const double h = STEPSIZE;
  const int32_t M = NSTAGE;
  double x0 = 0.0, x1 = 0.0;
  step_constants(M, x0, x1);
  // Stage 1.
  double bjm1 = 1.0 / ((2.0 * x0) * (2.0 * x0));
  double bjm2 = bjm1;
  std::copy(YN, YN + N, YJM2);
  const double m1 = x1 * bjm1;
  for (int32_t i = 0; i < N; ++i) YJM1[i] = YN[i] + h * m1 * FN[i];
  double thjm2 = 0.0, thjm1 = m1;
  double zjm1 = x0, zjm2 = 1.0;
  double dzjm1 = 1.0, dzjm2 = 0.0;
  double d2zjm1 = 0.0, d2zjm2 = 0.0;
  for (int32_t j = 2; j <= M; ++j) {
    const double zj = 2.0 * x0 * zjm1 - zjm2;
    const double dzj = 2.0 * x0 * dzjm1 - dzjm2 + 2.0 * zjm1;
    const double d2zj = 2.0 * x0 * d2zjm1 - d2zjm2 + 4.0 * dzjm1;
    const double bj = d2zj / (dzj * dzj);
    const double ajm1 = 1.0 - zjm1 * bjm1;
    const double mu = 2.0 * x0 * bj / bjm1;
    const double nu = -bj / bjm2;
    const double kappa = mu * x1 / x0;
    sys.derivatives(TNOW + h * thjm1, YJM1, Y);
    for (int32_t i = 0; i < N; ++i) {
      Y[i] =
          mu * YJM1[i] + nu * YJM2[i] + (1.0 - mu - nu) * YN[i] + h * kappa * (Y[i] - ajm1 * FN[i]);
    }
    const double thj = mu * thjm1 + nu * thjm2 + kappa * (1.0 - ajm1);
    if (j < M) {
      std::copy(YJM1, YJM1 + N, YJM2);
      std::copy(Y, Y + N, YJM1);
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

void RKCRHO(int32_t N, double TNOW, const double* YN, const double* FN, double* V, double* FV,
            double* WORK, double& SPECRAD, int32_t& STATUS, int32_t stepCount, OdeSystem& sys) {
  const auto W = one_based(WORK);
  const double smallRad = 1.0 / W(6);
  const double roundoff = W(4), sqrtRound = W(5);
  double* direction = W.at(static_cast<int32_t>(nint(W(7))) + 4 * N);
  if (stepCount == 0) {
    std::copy(FN, FN + N, V);
  } else {
    std::copy(direction, direction + N, V);
  }
  const double ny = norm2(N, YN), nv = norm2(N, V);
  double pertNorm = 0.0;
  if (ny != 0.0 && nv != 0.0) {
    pertNorm = ny * sqrtRound;
    for (int32_t i = 0; i < N; ++i) V[i] = YN[i] + V[i] * (pertNorm / nv);
  } else if (ny != 0.0) {
    pertNorm = ny * sqrtRound;
    for (int32_t i = 0; i < N; ++i) V[i] = YN[i] + YN[i] * sqrtRound;
  } else if (nv != 0.0) {
    pertNorm = roundoff;
    for (int32_t i = 0; i < N; ++i) V[i] = V[i] * (pertNorm / nv);
  } else {
    pertNorm = roundoff;
    for (int32_t i = 0; i < N; ++i) V[i] = pertNorm;
  }
  // The direction slice is free once copied into V: through the iteration it holds the
  // previous direction, for the fit of a leading pair.
  double growth = 0.0, pair = 0.0;
  double twoBack = 0.0, threeBack = 0.0;  // the growths two and three iterations back
  bool regular = false;                   // V is the previous direction's image, scaled
  const auto near = [&](double a, double b) {
    return std::fabs(a - b) <= 0.01 * std::max(a, smallRad);
  };
  for (int32_t k = 1; k <= kPowerIterations; ++k) {
    sys.derivatives(TNOW, V, FV);
    double d = 0.0;
    for (int32_t i = 0; i < N; ++i) d += (FV[i] - FN[i]) * (FV[i] - FN[i]);
    d = std::sqrt(d);
    const double previous = growth;
    growth = d / pertNorm;
    SPECRAD = 1.2 * growth;
    // An estimate that is not a number never settles.
    if (k >= 2 && near(growth, previous)) {
      for (int32_t i = 0; i < N; ++i) direction[i] = V[i] - YN[i];
      return;
    }
    // A direction that turns over at every iteration (a negative eigenvalue) meets a
    // curvature of the rates across the perturbation, a switch's band narrower than it
    // (a layer's solids at their settling cap), as a difference of the slopes on its two
    // sides: the growth takes the two in turn for ever, and no plane holds the iterates
    // for the pair fit below. Each side's slope is a slope of the rates there, so a cycle
    // of two growths that repeats settles on the larger.
    if (k >= kPairFrom && near(growth, twoBack) && near(previous, threeBack)) {
      SPECRAD = 1.2 * std::max(growth, previous);
      for (int32_t i = 0; i < N; ++i) direction[i] = V[i] - YN[i];
      return;
    }
    // A pair of one modulus (a cycle of two growths, or a complex pair) keeps the growth
    // from settling: the pair's modulus settles instead, and the larger of it and the last
    // two growths bounds the radius.
    const double previousPair = pair;
    pair = 0.0;
    if (regular && k >= kPairFrom) {
      LeadingPair fit;
      for (int32_t i = 0; i < N; ++i)
        fit.add(direction[i], previous * (V[i] - YN[i]), previous * (FV[i] - FN[i]));
      pair = fit.modulus();
    }
    if (pair > 0.0 && previousPair > 0.0 &&
        std::fabs(pair - previousPair) <= 0.01 * std::max(pair, smallRad)) {
      SPECRAD = 1.2 * std::max({pair, growth, previous});
      for (int32_t i = 0; i < N; ++i) direction[i] = V[i] - YN[i];
      return;
    }
    for (int32_t i = 0; i < N; ++i) direction[i] = V[i] - YN[i];
    threeBack = twoBack;
    twoBack = previous;
    regular = d != 0.0;
    if (d != 0.0) {
      for (int32_t i = 0; i < N; ++i) V[i] = YN[i] + (FV[i] - FN[i]) * (pertNorm / d);
    } else {
      const int32_t j = k % N;  // 0-based for 1 + (k mod N)
      V[j] = YN[j] - (V[j] - YN[j]);
    }
  }
  STATUS = kRkc1996NoSpectralRadius;
}

void RKCINT(const double* WORK, double TARG, double* YARG) {
  const auto W = one_based(WORK);
  const double h = W(1), t1 = W(2), t0 = t1 - h;
  const auto p = static_cast<int32_t>(nint(W(7)));
  const auto n = static_cast<int32_t>(nint(W(3)));
  const double s = (TARG - t0) / h;
  const double* y1 = W.at(p);
  const double* f1 = W.at(p + n);
  const double* y0 = W.at(p + 2 * n);
  const double* f0 = W.at(p + 3 * n);
  for (int32_t i = 0; i < n; ++i) {
    YARG[i] = (1.0 + 2.0 * s) * (s - 1.0) * (s - 1.0) * y0[i] + (3.0 - 2.0 * s) * s * s * y1[i] +
              h * s * (s - 1.0) * (s - 1.0) * f0[i] + h * (s - 1.0) * s * s * f1[i];
  }
}

double rkc1996_stability_boundary(int32_t M) {
  double x0 = 0.0, x1 = 0.0;
  step_constants(M, x0, x1);
  return (1.0 + x0) / x1;  // where x0 + x1 z reaches -1
}

void RKC1996(int32_t N, double* Y, double& TNOW, const double& TSTOP, const double& RELTOL,
             const double* ATOL, const int32_t* OPTFLAGS, double* WORK, int32_t& STATUS,
             OdeSystem& sys, Rkc1996Memory& m, const double* factors) {
  const auto W = one_based(WORK);
  const bool perComponent = OPTFLAGS[3] == 1;
  if (STATUS == kRkc1996Start) {
    // A relative tolerance of 0 with a positive absolute one is a pure absolute
    // tolerance, accepted as every method accepts it.
    const bool pureAbsolute = RELTOL == 0.0 && ATOL[0] > 0.0;
    bool valid =
        N > 0 && (pureAbsolute || (RELTOL >= kSmallestRelTol && RELTOL <= 0.1)) && ATOL[0] >= 0.0;
    if (valid && perComponent) {
      for (int32_t i = 1; i < N; ++i) valid = valid && ATOL[i] >= 0.0;
    }
    if (!valid) {
      STATUS = kRkc1996Refused;
      return;
    }
    m.stepCount = 0;
    m.acceptCount = 0;
    W(2) = TNOW;
    W(3) = N;
    W(4) = kRoundoff;
    W(5) = kSqrtRound;
    W(7) = kFirstVector;
  } else if (STATUS != kRkc1996Continue) {
    STATUS = kRkc1996Refused;
    return;
  }
  const double hold = RELTOL > 0.0 ? proportional_tolerance(RELTOL, kSmallestRelTol) / RELTOL : 1.0;
  const Weights w{ATOL, perComponent, RELTOL, hold, factors};
  double* YN = W.at(kFirstVector);
  RKCLOW(N, TNOW, TSTOP, Y, OPTFLAGS, w, WORK, YN, YN + N, YN + 2 * N, YN + 3 * N, STATUS, sys, m);
}

}  // namespace velda::engine
