/*
 * Carries two Fehlberg solutions from T to TOUT: YG takes full steps under the error test, and Y
 * takes two half steps over each step that passed. GERK checks its arguments and flag, picks a
 * starting step or resumes with the one kept in WORK, and loops over attempts until the stop, a
 * failure or, in one-step mode, an accepted step. GERK_FEHL builds a step from a point and its
 * derivative, so YGP and YP must match YG and Y whenever a step begins. All but Y live in WORK
 * between calls: a caller that changes Y has to start again with flag 1.
 */
#include "integrators/gerk.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

constexpr double U = 2.2e-16;  // unit roundoff
constexpr double kRelativeFloor = 32.0 * U + 3e-11;
constexpr double U26 = 26.0 * U;
constexpr int32_t kMaxEvaluations = kGerkMostEvaluations;
constexpr int32_t kMaxCrowding = 100;
// The node 12/13 as the method has always been run here, in single precision.
constexpr double kNode3 = 0.9230769276618958;
// The errors at which the step factor 0.9 / ESTTOL^0.2 meets its limits: (0.9 / 5)^5 = 1.889568e-4
// gives a growth of 5, and 9^5 = 59049 a cut to 0.1.
constexpr double kFullGrowth = 1.889568e-4;
constexpr double kFullShrink = 59049.0;

// Integer work cells.
constexpr int kEvaluations = 1, kCrowding = 2, kStarted = 3, kSavedFlag = 4, kLastFailure = 5;

// Three of the method's maxima are formed in single precision.
double single(double x) { return static_cast<double>(static_cast<float>(x)); }

struct GerkState {
  double SCALE = 0.0, AE = 0.0, RER = 0.0, EEOET = 0.0, ESTTOL = 0.0, DT = 0.0;
  bool HFAILD = false, OUTPUT = false;
};
void F(int32_t, double t, const double* y, double* yp, OdeSystem& sys) {
  sys.derivatives(t, y, yp);
}

}  // namespace

// F5 holds the stage states until the last evaluation, and F1 gives up the first derivative for
// the last stage's state. S may be Y or F1, since the closing loop reads Y[k] before it writes
// S[k] and no longer needs F1.
void GERK_FEHL(int32_t NEQ, const double* Y, const double& T, const double& H, const double* YP,
               double* F1, double* F2, double* F3, double* F4, double* F5, double* S,
               OdeSystem& sys) {
  double ch = H / 4.0;
  for (int32_t k = 0; k < NEQ; ++k) F5[k] = Y[k] + ch * YP[k];
  F(NEQ, T + ch, F5, F1, sys);

  ch = 3.0 * H / 32.0;
  for (int32_t k = 0; k < NEQ; ++k) F5[k] = Y[k] + ch * (YP[k] + 3.0 * F1[k]);
  F(NEQ, T + 3.0 * H / 8.0, F5, F2, sys);

  // The weights add up to the stage's node, a check for any edit: 1932 + 7296 - 7200 = 2028, and
  // 2028 / 2197 = 12/13.
  ch = H / 2197.0;
  for (int32_t k = 0; k < NEQ; ++k)
    F5[k] = Y[k] + ch * (1932.0 * YP[k] + (7296.0 * F2[k] - 7200.0 * F1[k]));
  F(NEQ, T + kNode3 * H, F5, F3, sys);

  ch = H / 4104.0;
  for (int32_t k = 0; k < NEQ; ++k) {
    F5[k] = Y[k] + ch * ((8341.0 * YP[k] - 845.0 * F3[k]) + (29440.0 * F2[k] - 32832.0 * F1[k]));
  }
  F(NEQ, T + H, F5, F4, sys);

  ch = H / 20520.0;
  for (int32_t k = 0; k < NEQ; ++k) {
    F1[k] = Y[k] + ch * ((-6080.0 * YP[k] + (9295.0 * F3[k] - 5643.0 * F4[k])) +
                         (41040.0 * F1[k] - 28352.0 * F2[k]));
  }
  F(NEQ, T + H / 2.0, F1, F5, sys);

  ch = H / 7618050.0;
  for (int32_t k = 0; k < NEQ; ++k) {
    S[k] = Y[k] + ch * ((902880.0 * YP[k] + (3855735.0 * F3[k] - 1371249.0 * F4[k])) +
                        (3953664.0 * F2[k] + 277020.0 * F5[k]));
  }
}

void GERK(int32_t NEQ, double* Y, double& T, const double& TOUT, const double& RELERR,
          const double& ABSERR, int32_t& IFLAG, double* GERROR, double* WORK, int32_t* IWORK,
          OdeSystem& sys, double& HMIN, const double* factors) {
  GerkState s;  // nothing of it outlives the call
  const int32_t N = NEQ;
  const auto W = one_based(WORK);
  auto IW = one_based(IWORK);
  double* YP = W.at(1);
  double& h = W(N + 1);
  double* F1 = W.at(N + 2);
  double* F2 = W.at(2 * N + 2);
  double* F3 = W.at(3 * N + 2);
  double* F4 = W.at(4 * N + 2);
  double* F5 = W.at(5 * N + 2);
  double* YG = W.at(6 * N + 2);
  double* YGP = W.at(7 * N + 2);
  double& savedRelerr = W(8 * N + 2);
  double& savedAbserr = W(8 * N + 3);
  int32_t& nfe = IW(kEvaluations);
  int32_t& kop = IW(kCrowding);
  int32_t& init = IW(kStarted);
  int32_t& jflag = IW(kSavedFlag);
  int32_t& kflag = IW(kLastFailure);

  // Input checks.
  if (N < 1 || RELERR < 0.0 || ABSERR < 0.0) {
    IFLAG = 7;
    return;
  }
  const int32_t mflag = std::abs(IFLAG);
  if (mflag == 0 || mflag > 7) {
    IFLAG = 7;
    return;
  }

  // Continuation checks.
  bool restoreFlag = false;
  if (mflag != 1) {
    if (T == TOUT) {
      IFLAG = 7;
      return;
    }
    if (mflag == 2) {
      // init is 0 where the start call had T equal to TOUT and only evaluated derivatives; the
      // saved flag, 1 or -1, makes this call a start again.
      if (init == 0) {
        restoreFlag = true;
      } else if (kflag == 3) {
        nfe = 0;
      } else if ((kflag == 4 && ABSERR == 0.0) ||
                 (kflag == 5 && RELERR <= savedRelerr && ABSERR <= savedAbserr)) {
        IFLAG = 7;  // cannot go on until a tolerance is loosened or made positive
        return;
      }
    } else if (IFLAG == 3) {
      nfe = 0;
      restoreFlag = true;
    } else if (IFLAG == 4 && ABSERR > 0.0) {
      restoreFlag = true;
    } else {
      IFLAG = 7;
      return;
    }
  }
  if (restoreFlag) IFLAG = jflag;

  jflag = IFLAG;
  kflag = 0;
  savedRelerr = RELERR;
  savedAbserr = ABSERR;
  s.RER = single(std::max(RELERR, kRelativeFloor));
  s.DT = TOUT - T;

  bool startingStep = false;
  if (std::abs(IFLAG) == 1) {
    init = 0;
    kop = 0;
    F(N, T, Y, YP, sys);
    nfe = 1;
    if (T == TOUT) {
      IFLAG = 2;
      return;
    }
    startingStep = true;
  } else {
    startingStep = init == 0;
  }

  if (startingStep) {
    init = 1;
    // Looks for the longest step, up to the whole interval, that keeps |YP| h^5 within each
    // state's tolerance: a tolerance of 1e-5 and a slope of 1 give h = 0.1. States without a
    // tolerance have no say; if none has one, the rounding floor decides.
    h = std::fabs(s.DT);
    bool anyPositive = false;
    for (int32_t k = 0; k < N; ++k) {
      YG[k] = Y[k];
      YGP[k] = YP[k];
      const double tol = s.RER * std::fabs(Y[k]) + ABSERR;
      if (tol > 0.0) {
        anyPositive = true;
        const double ypk = std::fabs(YP[k]);
        if (ypk * std::pow(h, 5) > tol) h = std::pow(tol / ypk, 0.2);
      }
    }
    if (!anyPositive) h = 0.0;
    h = single(std::max(h, U26 * std::max(std::fabs(T), std::fabs(s.DT))));
  }

  h = std::copysign(h, s.DT);
  // Counts calls whose stop lies within half a step; the 100th ends with flag 6 before anything
  // moves. The count carries over between calls, and a call with a distant stop does not clear it.
  if (std::fabs(h) > 2.0 * std::fabs(s.DT)) {
    kop = kop + 1;
    if (kop == kMaxCrowding) {
      kop = 0;
      IFLAG = 6;
      return;
    }
  }

  if (std::fabs(s.DT) <= U26 * std::fabs(T)) {
    // Too close to the stop to step: one Euler extrapolation of both solutions.
    for (int32_t k = 0; k < N; ++k) {
      YG[k] = YG[k] + s.DT * YGP[k];
      Y[k] = Y[k] + s.DT * YP[k];
    }
    F(N, TOUT, YG, YGP, sys);
    F(N, TOUT, Y, YP, sys);
    nfe = nfe + 2;
  } else {
    // Without factors the test holds |h| ee / 752400 to RER times the state's mean size plus
    // ABSERR: sizes 1 and 3 with both tolerances 1e-3 give (1 + 3 + 2) x 1e-3 / 2 = 3e-3.
    s.SCALE = 2.0 / s.RER;
    s.AE = s.SCALE * ABSERR;
    s.OUTPUT = false;
    for (;;) {  // step loop
      s.HFAILD = false;
      HMIN = U26 * std::fabs(T);
      s.DT = TOUT - T;
      // Looks two steps ahead so that no sliver is left: with 1.5 to go and h = 1 it takes 0.75,
      // with 0.8 to go it steps onto TOUT.
      if (std::fabs(s.DT) < 2.0 * std::fabs(h)) {
        if (std::fabs(s.DT) <= std::fabs(h)) {
          s.OUTPUT = true;
          h = s.DT;
        } else {
          h = 0.5 * s.DT;
        }
      }

      for (;;) {  // attempts
        if (nfe > kMaxEvaluations) {
          IFLAG = 3;
          kflag = 3;
          return;
        }
        GERK_FEHL(N, YG, T, h, YGP, F1, F2, F3, F4, F5, F1, sys);
        nfe = nfe + 5;

        s.EEOET = 0.0;
        for (int32_t k = 0; k < N; ++k) {
          const double et = factored_weight(std::fabs(YG[k]) + std::fabs(F1[k]) + s.AE, factors, k);
          const double ee = std::fabs(-2090.0 * YGP[k] + (21970.0 * F3[k] - 15048.0 * F4[k]) +
                                      (22528.0 * F2[k] - 27360.0 * F5[k]));
          const double ratio = ee / et;
          if (std::isnan(ratio) || ratio > s.EEOET) s.EEOET = single(ratio);  // not a number sticks
        }
        s.ESTTOL = std::fabs(h) * s.EEOET * s.SCALE / 752400.0;
        if (s.ESTTOL <= 1.0) break;

        s.HFAILD = true;
        s.OUTPUT = false;
        sys.rejected();
        // An ESTTOL of 32 gives 0.9 / 2 = 0.45; one that is not a number fails both comparisons
        // and cuts the step to a tenth.
        const double factor = s.ESTTOL < kFullShrink ? 0.9 / std::pow(s.ESTTOL, 0.2) : 0.1;
        h = factor * h;
        if (!(std::fabs(h) > HMIN)) {
          IFLAG = 5;
          kflag = 5;
          return;
        }
      }

      // Accepted: the full-step solution moves on, and the states by two half steps.
      const double t0 = T;
      T = T + h;
      // F1 holds the accepted solution and has to be copied before the half steps use it as
      // scratch.
      for (int32_t k = 0; k < N; ++k) YG[k] = F1[k];
      F(N, T, YG, YGP, sys);
      nfe = nfe + 1;
      const double hh = 0.5 * h;
      GERK_FEHL(N, Y, t0, hh, YP, F1, F2, F3, F4, F5, Y, sys);
      F(N, t0 + hh, Y, YP, sys);
      GERK_FEHL(N, Y, t0 + hh, hh, YP, F1, F2, F3, F4, F5, Y, sys);
      F(N, T, Y, YP, sys);
      nfe = nfe + 12;
      sys.accepted(T, Y);

      double factor = s.ESTTOL > kFullGrowth ? 0.9 / std::pow(s.ESTTOL, 0.2) : 5.0;
      if (s.HFAILD) factor = std::min(factor, 1.0);
      h = std::copysign(std::max(factor * std::fabs(h), HMIN), h);

      if (s.OUTPUT) break;
      if (IFLAG <= 0) {  // one-step mode
        IFLAG = -2;
        // Halving the step of a fifth-order solution divides its error by 2^5 = 32, so the two
        // differ by 32e - e = 31e, with e the error of Y.
        for (int32_t k = 0; k < N; ++k) GERROR[k] = (YG[k] - Y[k]) / 31.0;
        return;
      }
    }
  }

  T = TOUT;
  IFLAG = 2;
  for (int32_t k = 0; k < N; ++k) GERROR[k] = (YG[k] - Y[k]) / 31.0;
}

}  // namespace velda::engine
