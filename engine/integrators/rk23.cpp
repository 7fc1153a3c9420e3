#include "integrators/rk23.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

constexpr double kSafety = 0.9;
constexpr double kShrinkExponent = -0.5;
constexpr double kGrowExponent = -1.0 / 3.0;
constexpr double kMinShrink = 0.1;
constexpr double kMaxGrow = 4.0;

void copy(double* to, const double* from, int32_t count) {
  for (int32_t i = 0; i < count; ++i) to[i] = from[i];
}

// max |e_i| / (f_i (ATOL + RTOL |y_i|)), f_i the factor of a state that its unit holds
// finer than the run's tolerances (1 without factors). A component with no error counts
// 0 even where its scale is 0; a non-finite ratio makes the whole ratio non-finite, so
// the trial fails.
double error_ratio(int32_t n, const double* e, const double* y, double RTOL, double ATOL,
                   const double* factors) {
  double err = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    if (e[i] == 0.0) continue;
    const double ratio =
        std::fabs(e[i]) / factored_weight(ATOL + RTOL * std::fabs(y[i]), factors, i);
    if (!(ratio <= err)) {
      err = ratio;
      if (std::isnan(err)) break;  // stays not a number whatever the later components give
    }
  }
  return err;
}

}  // namespace

// Kutta's third-order step, its error estimated by the second-order trapezoidal state
// YS + H (K1 + K4) / 2, K4 the derivative at the new state, which the next step starts
// from (a step costs three evaluations). A third stage taken from the second-stage
// derivative alone and the state kept as YS + H (K1 + K2 + K3) / 3 made a step of second
// order, like its estimate: every step kept an error of the estimate's size, and a run at
// tight tolerances gathered them (25 tolerances over half a unit of time on dY/dt = Y^2,
// 23.5 over a day of a batch tank's cycles). Through K4 the estimate sees a switch that
// the step's end has passed, and on a linear rate it is the size the step had before,
// H^3 / 12 of the third derivative.
void RK23STEP(const double& T, const double& H, OdeSystem& sys, const Rk23Vectors& w, double* Y) {
  const int32_t n = sys.size();
  for (int32_t i = 0; i < n; ++i) Y[i] = w.YS[i] + (H / 2.0) * w.K1[i];
  sys.derivatives(T + H / 2.0, Y, w.K2);
  for (int32_t i = 0; i < n; ++i) Y[i] = w.YS[i] + H * (2.0 * w.K2[i] - w.K1[i]);
  sys.derivatives(T + H, Y, w.K3);
  // The third-order state, and the part of the estimate the first three stages make.
  for (int32_t i = 0; i < n; ++i) {
    Y[i] = w.YS[i] + H * (w.K1[i] / 6.0 + 2.0 * w.K2[i] / 3.0 + w.K3[i] / 6.0);
    w.K2[i] = H * (-w.K1[i] / 3.0 + 2.0 * w.K2[i] / 3.0 + w.K3[i] / 6.0);
  }
  sys.derivatives(T + H, Y, w.K3);
  for (int32_t i = 0; i < n; ++i) w.K2[i] -= (H / 2.0) * w.K3[i];
}

void HERMITE(int32_t n, double TOUT, double TOLD, double HUSED, const double* K1, const double* K2,
             double* Y, const double* YS, const double* K3) {
  const double s = (TOUT - TOLD) / HUSED;
  const double h00 = (s - 1.0) * (s - 1.0) * (2.0 * s + 1.0);
  const double h01 = s * s * (3.0 - 2.0 * s);
  const double h10 = HUSED * s * (s - 1.0) * (s - 1.0);
  const double h11 = HUSED * s * s * (s - 1.0);
  for (int32_t i = 0; i < n; ++i) Y[i] = h00 * K3[i] + h01 * YS[i] + h10 * K2[i] + h11 * K1[i];
}

void rk23_prepare_start(double T, OdeSystem& sys, const double* Y, const double* dY,
                        const Rk23Vectors& w, Rk23Memory& s) {
  const int32_t n = sys.size();
  copy(w.K1, dY, n);
  copy(w.K2, dY, n);
  copy(w.K3, Y, n);
  copy(w.YS, Y, n);
  save_outputs(sys, w.XS);
  s.TOLD = T;
  s.TPAST = std::numeric_limits<double>::quiet_NaN();
}

void RK23(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
          const double& RTOL, const double& ATOL, double& H, const double& HMIN, const double& HMAX,
          double& HUSED, const Rk23Vectors& w, Rk23Memory& s, const double* factors) {
  const int32_t n = sys.size();

  if (IFLAG > 0) restore_outputs(sys, w.XS);  // undo the last call's final output pass
  if (IFLAG > 0 && !std::isnan(s.TPAST)) T = s.TPAST;
  s.TPAST = std::numeric_limits<double>::quiet_NaN();
  if (IFLAG < 0) {
    save_outputs(sys, w.XS);
    copy(w.YS, Y, n);
  }
  s.HSAVE = H;
  const bool exactStop = IFLAG < 0;
  IFLAG = exactStop ? -2 : 2;
  if (exactStop && T + H > TOUT) H = TOUT - T;
  StepBudget budget(TOUT - T, n, kStiffnessBound, 3);  // three stages an attempt

  while (T < TOUT) {
    bool atMinimum = false;
    bool rejected = false;
    for (;;) {
      if (!budget.spend()) {  // creeping: end at the last accepted step
        copy(Y, w.YS, n);
        restore_outputs(sys, w.XS);
        IFLAG = 5;
        return;
      }
      RK23STEP(T, H, sys, w, Y);
      s.ERR = error_ratio(n, w.K2, Y, RTOL, ATOL, factors);
      if (s.ERR < 1.0) {
        // A retry at the minimum that passes is an accepted step like any other: the
        // call goes on to the stop.
        atMinimum = false;
        break;
      }
      if (atMinimum) {  // the trial at HMIN failed too: take it and report
        IFLAG = 4;
        break;
      }
      // The smallest step bounds what the error control chooses, never a step beyond an
      // exact stop: a segment shorter than it (a unit's switch just ahead) is one step.
      const double hmin = exactStop ? std::min(HMIN, TOUT - T) : HMIN;
      const double factor = std::max(kMinShrink, kSafety * std::pow(s.ERR, kShrinkExponent));
      H = std::max(hmin, H * factor);
      if (H == hmin) atMinimum = true;
      rejected = true;
      sys.rejected();
      restore_outputs(sys, w.XS);
      if (T + H == T) {
        IFLAG = 5;
        return;
      }
    }

    if (T + H == T) {
      IFLAG = 5;
      return;
    }
    s.TOLD = T;
    // A step shortened to reach TOUT lands on it exactly, whatever the rounding of T + H.
    T = (exactStop && H == TOUT - T) ? TOUT : T + H;
    HUSED = H;
    for (int32_t i = 0; i < n; ++i) {
      const double atEnd = w.K3[i];
      w.K3[i] = w.YS[i];
      w.YS[i] = Y[i];
      w.K2[i] = w.K1[i];
      w.K1[i] = atEnd;
    }
    // The trial's last stage is the derivative at the new state, with the outputs it
    // wrote; a step that landed on the stop, a rounding away from the trial's end, is
    // evaluated there again.
    if (T != s.TOLD + HUSED) sys.derivatives(T, Y, w.K1);
    save_outputs(sys, w.XS);
    sys.accepted(T, Y);

    if (!rejected) H = s.HSAVE;
    if (!rejected && !atMinimum && s.HSAVE == HUSED) {
      const double factor =
          s.ERR == 0.0 ? kMaxGrow : std::min(kMaxGrow, kSafety * std::pow(s.ERR, kGrowExponent));
      H = H * factor;
    }
    // A growth factor below 1 (an error ratio close to 1) never takes the step below HMIN.
    H = std::max(HMIN, std::min(H, HMAX));
    s.HSAVE = H;
    if (exactStop) H = std::min(H, TOUT - T);
    if (atMinimum) return;
  }

  H = s.HSAVE;
  if (!exactStop && T != TOUT) {
    HERMITE(n, TOUT, s.TOLD, HUSED, w.K1, w.K2, Y, w.YS, w.K3);
    sys.output_pass(TOUT, Y);
    // The states handed back are those of the stop, and so is the time.
    s.TPAST = T;
    T = TOUT;
  }
}

}  // namespace velda::engine
