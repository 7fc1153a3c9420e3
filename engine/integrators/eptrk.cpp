#include "integrators/eptrk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "integrators/error_norms.h"
#include "integrators/state_floor.h"
#include "integrators/step_budget.h"
#include "linalg/dense_lu.h"

namespace velda::engine {
namespace {

constexpr int32_t kLd = 8;
constexpr double kFirstStep = 1e-6;
constexpr int32_t kSweepLimit = 20;
constexpr double kSweepTolerance = 1e-8;

double& at(double* X, int32_t i, int32_t j) { return X[(i - 1) + kLd * (j - 1)]; }
double at(const double* X, int32_t i, int32_t j) { return X[(i - 1) + kLd * (j - 1)]; }

// The inverse of the S x S matrix X into Xinv, by solving against the identity.
void invert(int32_t S, const double* X, double* Xinv) {
  double lu[64];
  std::copy(X, X + 64, lu);
  int32_t ip[8] = {};
  int32_t ier = 0;
  DEC(S, kLd, lu, ip, ier);  // Vandermonde matrices on distinct nodes are regular
  for (int32_t j = 1; j <= S; ++j) {
    double col[8] = {};
    col[j - 1] = 1.0;
    SOL(S, kLd, lu, col, ip);
    for (int32_t i = 1; i <= S; ++i) at(Xinv, i, j) = col[i - 1];
  }
}

// Z = X * Y for S x S matrices.
void multiply(int32_t S, const double* X, const double* Y, double* Z) {
  for (int32_t i = 1; i <= S; ++i) {
    for (int32_t j = 1; j <= S; ++j) {
      double s = 0.0;
      for (int32_t l = 1; l <= S; ++l) s += at(X, i, l) * at(Y, l, j);
      at(Z, i, j) = s;
    }
  }
}

// w = (V^-1)^T g for the Vandermonde matrix V(i, j) = x_i^(j-1) of `count` nodes: the
// weights of the interpolatory quadrature on them when g(j) = 1/j.
void quadrature(int32_t count, const double* x, const double* g, double* w) {
  double V[64] = {}, Vinv[64] = {};
  for (int32_t i = 1; i <= count; ++i) {
    for (int32_t j = 1; j <= count; ++j) at(V, i, j) = std::pow(x[i - 1], j - 1);
  }
  invert(count, V, Vinv);
  for (int32_t j = 1; j <= count; ++j) {
    double s = 0.0;
    for (int32_t l = 1; l <= count; ++l) s += at(Vinv, l, j) * g[l - 1];
    w[j - 1] = s;
  }
}

}  // namespace

void EPTRK_COEFF(int32_t first, int32_t M, double r, EptrkCoefficients& k) {
  if (first == 1) {
    k = EptrkCoefficients{};
    k.S = M;
    k.order = M;
    if (M == 5) {
      const double c[5] = {0.08858795951270394, 0.4094668644407347, 0.787659461760847, 1.0,
                           1.0 + 0.4094668644407347};
      std::copy(c, c + 5, k.C);
    } else {
      const double c[5] = {0.05710419611451768, 0.2768430136381238, 0.5835904323689168,
                           0.8602401356562195, 1.0};
      std::copy(c, c + 5, k.C);
      k.C[5] = 1.0 + c[1];
      k.C[6] = 1.0 + c[2];
      k.C[7] = 1.0 + c[3];
    }
    const int32_t S = k.S;
    double Q[64] = {}, Rinv[64] = {};
    for (int32_t j = 1; j <= S; ++j) k.G[j - 1] = 1.0 / j;
    for (int32_t i = 1; i <= S; ++i) {
      const double ci = k.C[i - 1];
      for (int32_t j = 1; j <= S; ++j) {
        at(k.P1, i, j) = std::pow(ci, j) / j;
        at(k.R, i, j) = std::pow(ci, j - 1);
        at(Q, i, j) = std::pow(ci - 1.0, j - 1);
      }
    }
    invert(S, Q, k.Qinv);
    invert(S, k.R, Rinv);
    multiply(S, k.P1, Rinv, k.ARK);
    quadrature(S, k.C, k.G, k.B);
    k.B1[0] = k.B1[1] = 0.0;
    quadrature(S - 2, k.C + 2, k.G, k.B1 + 2);
  }
  const int32_t S = k.S;
  double P[64] = {};
  for (int32_t i = 1; i <= S; ++i) {
    for (int32_t j = 1; j <= S; ++j) at(P, i, j) = at(k.P1, i, j) * std::pow(r, j - 1);
  }
  multiply(S, P, k.Qinv, k.A);
}

void EPTRK(int32_t N, double& T, double* U, const double& TEND, const double& RTOL,
           const double& ATOL, int32_t M, int32_t NMAX, double* WORK, int64_t LWORK, int32_t& IDID,
           OdeSystem& sys, const double* weightFactors) {
  if (LWORK < 45 * static_cast<int64_t>(N)) {
    IDID = kEptrkShortWork;
    return;
  }
  if (M != 5 && M != 8) {
    IDID = kEptrkBadStages;
    return;
  }
  const int64_t n = N;
  double* FU0 = WORK + n;
  double* FUN = WORK + 2 * n;  // N x 8 x 2
  double* UN = WORK + 26 * n;  // N x 8
  double* YN = WORK + 34 * n;  // N x 8
  double* SCAL = WORK + 43 * n;
  double* UNEW = WORK + 44 * n;
  auto fun = [&](int32_t stage, int32_t slot) { return FUN + n * ((stage - 1) + 8 * (slot - 1)); };
  auto stage_of = [&](double* X, int32_t stage) { return X + n * (stage - 1); };

  EptrkCoefficients k;
  IDID = kEptrkReached;
  bool last = false;
  int32_t current = 1, previous = 2;
  EPTRK_COEFF(1, M, 1.0, k);
  for (int32_t j = 0; j < 8; ++j) k.B1[j] -= k.B[j];
  const int32_t S = k.S;
  double h = kFirstStep, hold = kFirstStep;
  int32_t attempts = 0, accepted = 0;
  StepFloor floor;
  // The stages beyond the first node 1 lie past the end of the step. None is evaluated
  // past the stop, where the feeds and events are not known yet: such a stage sees the
  // works as they are at the stop.
  auto stage_time = [&](int32_t s) { return std::min(T + k.C[s - 1] * h, TEND); };

  while (TEND > T && !last) {
    if (attempts >= NMAX) {
      IDID = kEptrkAttempts;
      return;
    }
    if (T + 1.01 * h > TEND) {
      h = TEND - T;
      last = true;
    }
    ++attempts;
    for (int64_t i = 0; i < n; ++i) {
      const double f = weightFactors ? weightFactors[i] : 1.0;
      SCAL[i] = 1.0 / floored_weight((RTOL * std::fabs(U[i]) + ATOL) * f);
    }

    if (accepted == 0) {
      // The starting iteration: collocation solved by fixed-point sweeps.
      bool restart = true;
      while (restart) {
        restart = false;
        for (int32_t s = 1; s <= S; ++s) std::copy(U, U + n, stage_of(YN, s));
        for (int32_t sweep = 1;; ++sweep) {
          for (int32_t s = 1; s <= S; ++s) {
            sys.derivatives(stage_time(s), stage_of(YN, s), fun(s, current));
          }
          for (int32_t s = 1; s <= S; ++s) {
            double* un = stage_of(UN, s);
            for (int64_t i = 0; i < n; ++i) {
              double sum = 0.0;
              for (int32_t j = 1; j <= S; ++j) sum += at(k.ARK, s, j) * fun(j, current)[i];
              un[i] = U[i] + h * sum;
            }
          }
          if (sweep == kSweepLimit) {
            h = h / 2.0;
            if (1e-10 * (TEND - T) >= h) {
              IDID = kEptrkNoStart;
              return;
            }
            last = false;
            restart = true;
            break;
          }
          double d = 0.0;
          for (int32_t s = 1; s <= S; ++s) {
            const double* yn = stage_of(YN, s);
            const double* un = stage_of(UN, s);
            for (int64_t i = 0; i < n; ++i) {
              const double e = (yn[i] - un[i]) * SCAL[i];
              d += e * e;
            }
          }
          d = std::sqrt(d / (static_cast<double>(n) * S));
          std::copy(UN, UN + 8 * n, YN);
          if (!(d > kSweepTolerance)) break;
        }
      }
    } else {
      // The predictor step.
      EPTRK_COEFF(0, M, h / hold, k);
      for (int32_t s = 1; s <= S; ++s) {
        double* un = stage_of(UN, s);
        for (int64_t i = 0; i < n; ++i) {
          double sum = 0.0;
          for (int32_t j = 1; j <= S; ++j) sum += at(k.A, s, j) * fun(j, previous)[i];
          un[i] = U[i] + h * sum;
        }
      }
      for (int32_t s = 1; s <= S; ++s) {
        sys.derivatives(stage_time(s), stage_of(UN, s), fun(s, current));
      }
    }

    double err = 0.0, largest = 0.0;
    for (int64_t i = 0; i < n; ++i) {
      double b = 0.0, e = 0.0;
      for (int32_t s = 1; s <= S; ++s) {
        b += k.B[s - 1] * fun(s, current)[i];
        e += k.B1[s - 1] * fun(s, current)[i];
      }
      UNEW[i] = U[i] + h * b;
      FU0[i] = h * e;
      err += (FU0[i] * SCAL[i]) * (FU0[i] * SCAL[i]);
      if (!(std::fabs(FU0[i] * SCAL[i]) <= largest)) largest = std::fabs(FU0[i] * SCAL[i]);
    }
    err = held_error(std::sqrt(err / static_cast<double>(n)), largest);
    if (std::isnan(err)) {
      IDID = kEptrkNotANumber;
      return;
    }
    double fac = 0.8 * std::pow(1.0 / err, 1.0 / (S - 1));
    fac = std::min(3.0, std::max(0.3, fac));
    const double hnew = h * fac;
    if (1e-14 * std::fabs(T) >= 0.1 * hnew) {
      IDID = kEptrkStepTooSmall;
      return;
    }
    // A step that overshoots a state below its floor is halved (integrators/state_floor.h).
    // The error estimate weighs two quadratures of the same stage derivatives, and the
    // stages come from the last step's by the predictor: where that carries a state past
    // the end of its uptake (a shaft's oxygen at 0), neither quadrature sees it, and steps
    // that passed took an oxygen of a new run's tolerances to -0.066 g/m3.
    const bool floorBroken =
        err < 1.0 &&
        floor.overshoots_to(&sys, N, U, UNEW, SCAL, true, [&](const double* yEnd, double* fEnd) {
          sys.derivatives(last ? TEND : T + h, yEnd, fEnd);
        });
    if (err < 1.0 && !floorBroken) {
      floor.accepted();
      ++accepted;
      hold = h;
      T = last ? TEND : T + h;  // the last step ends exactly at the stop
      std::copy(UNEW, UNEW + n, U);
      std::swap(current, previous);
      h = hnew;
      sys.accepted(T, U);
    } else {
      sys.rejected();
      last = false;
      h = floorBroken ? 0.5 * h : hnew;
    }
  }
  IDID = kEptrkReached;
}

}  // namespace velda::engine
