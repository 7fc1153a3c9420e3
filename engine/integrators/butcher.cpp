#include "integrators/butcher.h"

#include <algorithm>
#include <cmath>

#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

struct ButcherState {
  double HSAVE = 0.0;  // the step value before any cut to the stop or the maximum
  double ERR = 0.0;    // error measure of the last attempt
};

void copy(double* to, const double* from, int32_t count) {
  for (int32_t i = 0; i < count; ++i) to[i] = from[i];
}

// The largest |Y - YOLD| / (f (ATOL + RTOL |Y|)), f the factor of a state its unit holds
// finer (1 without factors), scanning until the first component that fails. A component
// with no difference counts 0 even where its scale is 0; a ratio that is not a number
// fails the attempt.
double error_measure(int32_t n, const double* Y, const double* YOLD, double RTOL, double ATOL,
                     const double* factors) {
  double err = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double d = std::fabs(Y[i] - YOLD[i]);
    if (d == 0.0) continue;
    const double ratio = d / factored_weight(ATOL + RTOL * std::fabs(Y[i]), factors, i);
    if (!(ratio <= err)) err = ratio;
    if (!(err <= 1.0)) break;
  }
  return err;
}

}  // namespace

void BSTEP(const double& T, const double& H, OdeSystem& sys, const ButcherVectors& w, double* Y) {
  const int32_t n = sys.size();
  const double h = H;
  const double H2 = 2.0 * h;  // Butcher's step
  const double* y0 = w.YOLD;

  // Butcher's stages 1 to 4 over 2h, which are also the comparison scheme's first half.
  for (int32_t i = 0; i < n; ++i) Y[i] = y0[i] + (h / 2.0) * w.D1[i];
  sys.derivatives(T + h / 2.0, Y, w.D2);
  for (int32_t i = 0; i < n; ++i) Y[i] = y0[i] + (h / 4.0) * (w.D1[i] + w.D2[i]);
  sys.derivatives(T + h / 2.0, Y, w.D3);
  for (int32_t i = 0; i < n; ++i) Y[i] = y0[i] + h * (2.0 * w.D3[i] - w.D2[i]);
  save_outputs(sys, w.XS2);
  sys.derivatives(T + h, Y, w.D4);

  // Stages 5 and 6.
  for (int32_t i = 0; i < n; ++i) Y[i] = y0[i] + H2 * (3.0 / 16.0 * w.D1[i] + 9.0 / 16.0 * w.D4[i]);
  sys.derivatives(T + 3.0 * h / 2.0, Y, w.D5);
  for (int32_t i = 0; i < n; ++i) {
    Y[i] = y0[i] + H2 * (-3.0 / 7.0 * w.D1[i] + 2.0 / 7.0 * w.D2[i] + 12.0 / 7.0 * w.D3[i] -
                         12.0 / 7.0 * w.D4[i] + 8.0 / 7.0 * w.D5[i]);
  }
  sys.derivatives(T + H2, Y, w.D2);

  // The fifth-order result into D5, the comparison scheme's first half into YOLD.
  for (int32_t i = 0; i < n; ++i) {
    const double fifth = y0[i] + (H2 / 90.0) * (7.0 * w.D1[i] + 32.0 * w.D3[i] + 12.0 * w.D4[i] +
                                                32.0 * w.D5[i] + 7.0 * w.D2[i]);
    const double y1 = y0[i] + (h / 6.0) * (w.D1[i] + 4.0 * w.D3[i] + w.D4[i]);
    w.D5[i] = fifth;
    w.YOLD[i] = y1;
  }

  // The comparison scheme's second half from (T + h, y1), its outputs into XS2.
  const double* y1 = w.YOLD;
  sys.derivatives(T + h, y1, w.D2, w.XS2);  // j1
  for (int32_t i = 0; i < n; ++i) Y[i] = y1[i] + (h / 2.0) * w.D2[i];
  sys.derivatives(T + 3.0 * h / 2.0, Y, w.D3, w.XS2);  // j2
  for (int32_t i = 0; i < n; ++i) Y[i] = y1[i] + (h / 4.0) * (w.D2[i] + w.D3[i]);
  sys.derivatives(T + 3.0 * h / 2.0, Y, w.D4, w.XS2);  // j3
  for (int32_t i = 0; i < n; ++i) Y[i] = y1[i] + h * (2.0 * w.D4[i] - w.D3[i]);
  sys.derivatives(T + H2, Y, w.D3, w.XS2);  // j4
  for (int32_t i = 0; i < n; ++i) {
    w.YOLD[i] = y1[i] + (h / 6.0) * (w.D2[i] + 4.0 * w.D4[i] + w.D3[i]);
    Y[i] = w.D5[i];
  }
}

void BUTCHER(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG,
             const double& RTOL, const double& ATOL, double& H, const double& HMIN,
             const double& HMAX, double& HUSED, const ButcherVectors& w, const double* factors) {
  ButcherState s;  // nothing of it outlives the call
  const int32_t n = sys.size();

  s.HSAVE = H;
  IFLAG = IFLAG < 0 ? -2 : 2;
  if (T + 2.0 * H > TOUT) H = (TOUT - T) / 2.0;
  StepBudget budget(TOUT - T, n, kStiffnessBound, 9);  // an attempt evaluates up to 9 times

  while (T < TOUT) {
    copy(w.YOLD, Y, n);
    copy(w.YSAVE, Y, n);
    save_outputs(sys, w.XS);
    bool atMinimum = false;
    bool reduced = false;
    for (;;) {
      if (!budget.spend()) {  // creeping: no progress, at the last accepted step
        copy(Y, w.YSAVE, n);
        restore_outputs(sys, w.XS);
        IFLAG = 5;
        return;
      }
      BSTEP(T, H, sys, w, Y);
      s.ERR = error_measure(n, Y, w.YOLD, RTOL, ATOL, factors);
      if (s.ERR < 1.0) {
        atMinimum = false;
        break;
      }
      if (atMinimum) break;  // the attempt at the minimum failed too: take it and report
      const double rejected = H;
      H = std::max(H / 2.0, HMIN);
      if (H == HMIN) atMinimum = true;
      reduced = true;
      sys.rejected();
      // Raising a step cut to land on the stop up to the minimum would carry it past
      // the stop: the step that lands is then the smallest there is, and when it is the
      // one that just failed, it is taken as a step at the minimum.
      if (T + 2.0 * H > TOUT) {
        H = std::min(rejected, (TOUT - T) / 2.0);
        atMinimum = true;
        if (H == rejected) break;
      }
      restore_outputs(sys, w.XS);
      copy(w.YOLD, w.YSAVE, n);
      if (T + 2.0 * H == T) {
        IFLAG = 5;
        return;
      }
    }

    if (atMinimum) IFLAG = 4;
    if (T + 2.0 * H == T) {
      IFLAG = 5;
      return;
    }
    // A step cut to land on the stop ends on it exactly, whatever the rounding of T + 2H
    // (among subnormal times half an odd gap rounds up, and T + 2H lands a unit past it).
    T = (2.0 * H == TOUT - T || T + 2.0 * H > TOUT) ? TOUT : T + 2.0 * H;
    sys.derivatives(T, Y, w.D1);
    sys.accepted(T, Y);

    HUSED = H;
    if (!reduced) H = s.HSAVE;
    if (!atMinimum && !reduced && s.HSAVE == HUSED) {
      if (s.ERR <= 0.0) {
        H *= 4.0;
      } else if (s.ERR < 0.1) {
        H *= 2.0;
      }
    }
    s.HSAVE = H;
    H = std::min({H, HMAX, (TOUT - T) / 2.0});
    if (atMinimum) return;
  }
  H = s.HSAVE;
}

}  // namespace velda::engine
