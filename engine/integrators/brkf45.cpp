#include "integrators/brkf45.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/one_based.h"
#include "integrators/state_floor.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

constexpr double U = 2.2e-16;
constexpr double kRelativeFloor = 2.0 * U + 1e-13;  // 1.0044e-13
constexpr double U26 = 26.0 * U;
constexpr int32_t kMaxEvaluations = kBrkf45MostEvaluations;
// The largest half-step times the block's stiffness at its end: past 1.5 the block's answer
// to a decay at a constant rate decays less the faster the rate, and past 2 its error
// estimate falls below half the error it makes, further still where the rate grows within
// the block (a tank's contents drawn out as it empties).
constexpr double kMostStiffStep = 2.0;

// Integer state.
constexpr int kCounter = 1, kLastFlag = 2, kOutcome = 3;

// Second half of a block: the arguments of k8 (at T + 3h/2) and k9 (at T + 2h), the
// block-end solution and its error, over k1 to k9.
constexpr double B8[7] = {-0.7857744300402325, 2.6955744300402324, -0.38786882055384325,
                          -3.2346372923408615, 1.4174017523468931, -0.739340252773601,
                          2.5346446133214124};
constexpr double B9[8] = {2.7767880489694714,  -4.619246861924686,  -5.405566292386786,
                          19.513815260318076,  -6.2782557545327755, 7.533639213896285,
                          -13.924686192451409, 2.4035125781290354};
constexpr double W2[9] = {0.14367283950617285,
                          0.0,
                          0.2101877676146682,
                          0.6031400259909032,
                          0.02,
                          0.4,
                          -0.26666666666666666,
                          0.7364609053497942,
                          0.15320512820512822};
constexpr double E2[9] = {0.022490537549467,
                          0.0,
                          -0.18660147916167,
                          0.22462034965085,
                          -0.038462277720213,
                          0.18,
                          -0.23333333333333334,
                          0.036286203014893,
                          -0.005};

struct Brkf45State {
  double Q = 0.0, A = 0.0, PHI = 0.0, D = 1.0, E = 0.0;
  double rho = 0.0;  // the stiffness at the end of the block last tested
  bool landing = false, rejected = false;
};
void FCN(double t, const double* y, double* dy, OdeSystem& sys) { sys.derivatives(t, y, dy); }

double sign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

}  // namespace

void BRKF45_EXTRA(int32_t N, const double* W, const double* WP, double tInt, double h,
                  const double* Y1, const double* Y2, const double* F1, const double* F2,
                  double TOUT, double* YEX, double* YPEX) {
  // In s = theta - 1 the nodes are -1, 0 and 1; the slopes in s are h times the time
  // derivatives. The even and odd parts of the polynomial separate.
  const double s = (TOUT - tInt) / h + 1.0;
  for (int32_t i = 0; i < N; ++i) {
    const double g0 = h * F2[i], g1 = h * F1[i], g2 = h * WP[i];
    const double c0 = Y1[i];
    const double c1 = g1;
    const double even = 0.5 * (W[i] + Y2[i]) - c0;  // c2 + c4
    const double evenSlope = 0.25 * (g2 - g0);      // c2 + 2 c4
    const double c4 = evenSlope - even;
    const double c2 = even - c4;
    const double odd = 0.5 * (W[i] - Y2[i]) - c1;  // c3 + c5
    const double oddSlope = 0.5 * (g2 + g0) - c1;  // 3 c3 + 5 c5
    const double c5 = 0.5 * (oddSlope - 3.0 * odd);
    const double c3 = odd - c5;
    YEX[i] = c0 + s * (c1 + s * (c2 + s * (c3 + s * (c4 + s * c5))));
    YPEX[i] = (c1 + s * (2.0 * c2 + s * (3.0 * c3 + s * (4.0 * c4 + s * 5.0 * c5)))) / h;
  }
}

void BRKF45(int32_t N, double* Y, double& T, const double& TOUT, const double& TSTOP, double* YP,
            double& RTOL, const double& ATOL, int32_t& IFLAG, double* WORK, int32_t* ISTATE,
            OdeSystem& sys, double& HMIN, const double* weightFactors) {
  const auto factor = [weightFactors](int32_t i) { return weightFactors ? weightFactors[i] : 1.0; };
  Brkf45State st;  // nothing of it outlives the call
  StepFloor floor;
  std::vector<double> scratch, arg9, endSlope;
  const auto WK = one_based(WORK);
  auto IS = one_based(ISTATE);
  double* W = WK.at(1);
  double* WP = WK.at(N + 1);
  double& tInt = WK(2 * N + 1);
  double& hLast = WK(2 * N + 2);
  double& h = WK(2 * N + 3);
  double* Y1 = WK.at(2 * N + 4);
  double* Y2 = WK.at(3 * N + 4);
  double* F1 = WK.at(4 * N + 4);
  double* F2 = WK.at(5 * N + 4);
  double* F3 = WK.at(6 * N + 4);
  double* F4 = WK.at(7 * N + 4);
  double* F7 = WK.at(8 * N + 4);
  double& savedRtol = WK(9 * N + 4);
  double& savedAtol = WK(9 * N + 5);
  double& tBefore = WK(9 * N + 6);
  int32_t& counter = IS(kCounter);
  int32_t& lastFlag = IS(kLastFlag);
  int32_t& outcome = IS(kOutcome);

  // Entry checks.
  if (N < 1 || RTOL < 0.0 || ATOL < 0.0 || TSTOP == T) {
    IFLAG = 7;
    return;
  }
  if (IFLAG == 2) {
    switch (outcome) {
    case 3:
      IFLAG = lastFlag;  // a call after a refused start runs as a start
      break;
    case 4: counter = 0; break;
    case 5:
      if (ATOL == 0.0) {
        IFLAG = 7;
        return;
      }
      break;
    case 6:
      if (RTOL <= savedRtol && ATOL <= savedAtol) {
        IFLAG = 7;
        return;
      }
      break;
    default: break;
    }
  }
  lastFlag = IFLAG;
  outcome = 0;
  savedRtol = RTOL;
  savedAtol = ATOL;
  if (RTOL < kRelativeFloor) {
    RTOL = kRelativeFloor;
    IFLAG = 3;
    outcome = 3;
    return;
  }

  if (IFLAG == 1) {
    tInt = T;
    FCN(T, Y, YP, sys);
    counter = 1;
    for (int32_t i = 0; i < N; ++i) {
      W[i] = Y[i];
      WP[i] = YP[i];
    }
    double D = TOUT - T;
    if (D == 0.0) D = TSTOP - T;
    h = std::fabs(D);
    bool anyPositive = false;
    for (int32_t i = 0; i < N; ++i) {
      const double tau = RTOL * std::fabs(Y[i]) + ATOL;
      if (tau > 0.0) {
        anyPositive = true;
        const double yp = std::fabs(YP[i]);
        if (yp * std::pow(h, 5) > tau) h = std::pow(tau / yp, 0.2);
      }
    }
    if (!anyPositive) h = 0.0;
    h = sign(std::max(h, U26 * std::max(std::fabs(T), std::fabs(D))), D);
    lastFlag = 2;
  }

  st.Q = 2.0 / RTOL;
  st.A = st.Q * ATOL;
  st.PHI = 0.85;
  const double largest = std::max(RTOL, ATOL);
  if (largest >= 1e-5) st.PHI = 0.8;
  if (largest <= 1e-9) st.PHI = 0.9;
  T = tInt;
  st.D = TSTOP - tInt >= 0.0 ? 1.0 : -1.0;
  st.landing = false;

  if (st.D * (TOUT - T) <= 0.0) {  // the output time is not ahead
    if (T == TOUT) {
      for (int32_t i = 0; i < N; ++i) {
        Y[i] = W[i];
        YP[i] = WP[i];
      }
    } else {
      BRKF45_EXTRA(N, W, WP, tInt, hLast, Y1, Y2, F1, F2, TOUT, Y, YP);
      T = TOUT;
    }
    IFLAG = 2;
    return;
  }

  auto failure_exit = [&](int32_t flag) {
    IFLAG = flag;
    outcome = flag;
    for (int32_t i = 0; i < N; ++i) {
      Y[i] = W[i];
      YP[i] = WP[i];
    }
    T = tInt;
  };

  for (;;) {  // block head
    if (std::fabs(TSTOP - T) <= U26 * std::fabs(T)) {
      // Too close to step: finish with one Euler step.
      const bool toStop = st.D * (TSTOP - TOUT) <= 0.0;
      const double target = toStop ? TSTOP : TOUT;
      if (toStop) tInt = target;
      for (int32_t i = 0; i < N; ++i) Y[i] = W[i] + (target - T) * WP[i];
      T = target;
      FCN(T, Y, YP, sys);
      counter = counter + 1;
      if (toStop) {
        for (int32_t i = 0; i < N; ++i) {
          W[i] = Y[i];
          WP[i] = YP[i];
        }
      }
      IFLAG = 2;
      return;
    }
    HMIN = U26 * std::fabs(T);
    st.rejected = false;
    if (std::fabs((TSTOP - T) / 2.0) <= std::fabs(h)) {
      st.landing = true;
      h = (TSTOP - T) / 2.0;
    }

    for (;;) {  // block, repeated until accepted
      if (counter > kMaxEvaluations) {
        failure_exit(4);
        return;
      }
      // First half: one Fehlberg step from (T, W) with k1 = WP; k5 is held in Y and k6 in YP.
      const double* k1 = WP;
      for (int32_t i = 0; i < N; ++i) Y1[i] = W[i] + h * (k1[i] / 4.0);
      FCN(T + h / 4.0, Y1, F2, sys);
      for (int32_t i = 0; i < N; ++i) Y1[i] = W[i] + h * (3.0 / 32.0 * k1[i] + 9.0 / 32.0 * F2[i]);
      FCN(T + 3.0 * h / 8.0, Y1, F3, sys);
      for (int32_t i = 0; i < N; ++i) {
        Y1[i] = W[i] +
                h * (1932.0 / 2197.0 * k1[i] - 7200.0 / 2197.0 * F2[i] + 7296.0 / 2197.0 * F3[i]);
      }
      FCN(T + 12.0 * h / 13.0, Y1, F4, sys);
      for (int32_t i = 0; i < N; ++i) {
        Y1[i] = W[i] + h * (439.0 / 216.0 * k1[i] - 8.0 * F2[i] + 3680.0 / 513.0 * F3[i] -
                            845.0 / 4104.0 * F4[i]);
      }
      FCN(T + h, Y1, Y, sys);
      for (int32_t i = 0; i < N; ++i) {
        Y1[i] = W[i] + h * (-8.0 / 27.0 * k1[i] + 2.0 * F2[i] - 3544.0 / 2565.0 * F3[i] +
                            1859.0 / 4104.0 * F4[i] - 11.0 / 40.0 * Y[i]);
      }
      FCN(T + h / 2.0, Y1, YP, sys);
      counter = counter + 5;
      double E = 0.0;
      for (int32_t i = 0; i < N; ++i) {
        const double y1 =
            W[i] + h * (16.0 / 135.0 * k1[i] + 6656.0 / 12825.0 * F3[i] +
                        28561.0 / 56430.0 * F4[i] - 9.0 / 50.0 * Y[i] + 2.0 / 55.0 * YP[i]);
        const double e =
            std::fabs(h * (1.0 / 360.0 * k1[i] - 128.0 / 4275.0 * F3[i] - 2197.0 / 75240.0 * F4[i] +
                           1.0 / 50.0 * Y[i] + 2.0 / 55.0 * YP[i]));
        Y1[i] = y1;
        const double ratio =
            e / floored_weight((st.A + std::fabs(y1) + std::fabs(W[i])) * factor(i));
        if (std::isnan(ratio) || ratio > E) E = ratio;  // not a number sticks
      }
      E = st.Q * E;

      if (E <= 1.0) {
        // Second half: k7 at the midpoint, then k8 and k9 from arguments built in Y2.
        FCN(T + h, Y1, F1, sys);
        const double* k[9] = {k1, F2, F3, F4, Y, YP, F1, F7, F2};
        for (int32_t i = 0; i < N; ++i) {
          double sum = 0.0;
          for (int j = 0; j < 7; ++j) sum += B8[j] * k[j][i];
          Y2[i] = W[i] + h * sum;
        }
        FCN(T + 3.0 * h / 2.0, Y2, F7, sys);
        for (int32_t i = 0; i < N; ++i) {
          double sum = 0.0;
          for (int j = 0; j < 8; ++j) sum += B9[j] * k[j][i];
          Y2[i] = W[i] + h * sum;
        }
        FCN(T + 2.0 * h, Y2, F2, sys);  // k9 replaces k2, whose weights below are 0
        counter = counter + 3;
        arg9.assign(Y2, Y2 + N);
        E = 0.0;
        for (int32_t i = 0; i < N; ++i) {
          double sumW = 0.0, sumE = 0.0;
          for (int j = 0; j < 9; ++j) {
            if (j == 1) continue;
            sumW += W2[j] * k[j][i];
            sumE += E2[j] * k[j][i];
          }
          Y2[i] = W[i] + h * sumW;
          const double e = std::fabs(h * sumE);
          const double ratio =
              e / floored_weight((st.A + std::fabs(Y1[i]) + std::fabs(Y2[i])) * factor(i));
          if (std::isnan(ratio) || ratio > E) E = ratio;  // not a number sticks
        }
        E = st.Q * E;
        // A block that passes its error tests is held to the stiffness at its end, from
        // the last stage and the rate at the block's end, both at its end time, weighed
        // as the errors are (the rate into outputs of its own): a storm tank drawn from
        // 17 m3 to 3 m3 in one block of 0.07 h left the sludge its pump takes up 35 % too
        // high, both halves within their tests.
        if (E <= 1.0) {
          endSlope.resize(static_cast<size_t>(N));
          scratch.resize(static_cast<size_t>(std::max(sys.output_count(), 0)));
          sys.derivatives(T + 2.0 * h, Y2, endSlope.data(), scratch.data());
          counter = counter + 1;
          double slopes = 0.0, states = 0.0;
          for (int32_t i = 0; i < N; ++i) {
            const double w = floored_weight((st.A + std::fabs(Y2[i])) * factor(i));
            slopes += ((endSlope[i] - F2[i]) / w) * ((endSlope[i] - F2[i]) / w);
            states += ((Y2[i] - arg9[i]) / w) * ((Y2[i] - arg9[i]) / w);
          }
          st.rho = states > 0.0 ? std::sqrt(slopes / states) : 0.0;
          const double stiff = std::fabs(h) * st.rho / kMostStiffStep;
          if (stiff > 1.0) E = std::pow(stiff, 5.0);  // shortened as an error test would
        }
      }
      st.E = E;
      // A block that passes its error tests but overshoots a state that cannot go below 0
      // at its midpoint or its end is taken again at half its length
      // (integrators/state_floor.h): a shaft's stage had been left at -0.04 g/m3 at a new
      // run's tolerances.
      const auto slope_at = [&](double t) {
        return [&, t](const double* yEnd, double* slope) {
          scratch.resize(static_cast<size_t>(std::max(sys.output_count(), 0)));
          sys.derivatives(t, yEnd, slope, scratch.data());
        };
      };
      const bool overshot =
          E <= 1.0 &&
          (floor.overshoots_within(&sys, N, W, Y1, ATOL, RTOL, weightFactors, slope_at(T + h)) ||
           floor.overshoots_within(&sys, N, W, Y2, ATOL, RTOL, weightFactors,
                                   slope_at(T + 2.0 * h)));
      if (E <= 1.0 && !overshot) break;

      // Rejected in one of the halves.
      sys.rejected();
      st.rejected = true;
      st.landing = false;
      const double factor = overshot ? 0.5 : E < 100000.0 ? st.PHI / std::pow(E, 0.2) : 0.1;
      h = factor * h;
      if (std::fabs(h) < HMIN) {
        failure_exit(6);
        return;
      }
    }

    // Accepted.
    T = st.landing ? TSTOP : T + 2.0 * h;
    tBefore = tInt;
    tInt = T;
    hLast = h;
    const bool reached = st.D * (T - TOUT) >= 0.0;
    for (int32_t i = 0; i < N; ++i) {
      const double y2 = Y2[i];
      if (reached) {
        Y2[i] = W[i];
        F2[i] = WP[i];
      }
      W[i] = y2;
    }
    FCN(T, W, WP, sys);
    counter = counter + 1;
    sys.accepted(T, W);
    floor.accepted();
    double factor = st.E > 1e-5 ? st.PHI / std::pow(st.E, 0.2) : 10.0;
    if (st.rejected) factor = std::min(factor, 1.0);
    double grown = std::fabs(h) * factor;
    if (st.rho > 0.0) grown = std::min(grown, std::max(std::fabs(h), kMostStiffStep / st.rho));
    h = sign(std::max(grown, HMIN), h);

    if (reached) {
      if (T == TOUT) {
        // At the block's end the interpolant is the block-end solution itself.
        for (int32_t i = 0; i < N; ++i) {
          Y[i] = W[i];
          YP[i] = WP[i];
        }
      } else {
        BRKF45_EXTRA(N, W, WP, tInt, hLast, Y1, Y2, F1, F2, TOUT, Y, YP);
      }
      T = TOUT;
      IFLAG = 2;
      return;
    }
    if (st.landing) {
      for (int32_t i = 0; i < N; ++i) {
        Y[i] = W[i];
        YP[i] = WP[i];
      }
      st.landing = false;
      IFLAG = 2;
      return;
    }
  }
}

}  // namespace velda::engine
