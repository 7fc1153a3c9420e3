#include "integrators/rkgfs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/run_diagnostics.h"
#include "integrators/rkc1996.h"
#include "integrators/rkgstep.h"
#include "integrators/step_budget.h"
#include "integrators/usable_states.h"

namespace velda::engine {

namespace {

// The largest h rho on the negative real axis for which a fourth-order four-stage
// Runge-Kutta step (Gill's among them) does not amplify: |R(z)| <= 1 on [-2.785, 0].
constexpr double kGillStabilityBound = 2.785;

// The spectral radius of the works' Jacobian at (t, y), by the power iteration on
// differences of the right-hand side that the Chebyshev method steps with; the
// iteration's own safety factor is taken off, so that the figure is the estimate itself.
//
// The iteration starts from the derivatives and a fixed vector of every component beside
// them, at the derivatives' size. From the derivatives alone it is blind where the works
// starts at rest: they vanish, the iteration falls back on the states, and states whose
// fast components stand at zero lie in the slow modes, where every image stays: the
// estimate settles on the slowest rate. The fixed vector, of no pattern a works' modes
// follow, reaches every mode.
double spectral_radius(double t, const double* y, int32_t n, double hUpper, OdeSystem& sys) {
  constexpr int32_t kFirstVector = 8;  // the iteration keeps its direction after 4 n
  std::vector<double> work(static_cast<size_t>(kFirstVector - 1 + 5 * n), 0.0);
  work[3] = 2.220446049250313e-16;  // the unit roundoff and its square root
  work[4] = std::sqrt(work[3]);
  work[5] = hUpper;
  work[6] = kFirstVector;
  std::vector<double> f(static_cast<size_t>(n)), v(f.size()), fv(f.size());
  sys.derivatives(t, y, f.data());
  double fNorm = 0.0;
  for (const double x : f) fNorm += x * x;
  fNorm = std::sqrt(fNorm);
  // Signs alternating and sizes of no simple ratio, scaled to the derivatives (to 1 where
  // they vanish); the iteration rescales its direction to its own perturbation.
  double* direction = work.data() + (kFirstVector - 1) + 4 * n;
  double pNorm = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double p = (i % 2 == 0 ? 1.0 : -1.0) * (1.0 + 0.37 * static_cast<double>(i % 5));
    direction[i] = p;
    pNorm += p * p;
  }
  const double scale = (std::isfinite(fNorm) && fNorm > 0.0 ? fNorm : 1.0) / std::sqrt(pNorm);
  for (int32_t i = 0; i < n; ++i)
    direction[i] = (std::isfinite(fNorm) ? f[static_cast<size_t>(i)] : 0.0) + scale * direction[i];
  double radius = 0.0;
  int32_t status = 0;
  // A step count above 0: the iteration starts from the direction given.
  RKCRHO(n, t, y, f.data(), v.data(), fv.data(), work.data(), radius, status, 1, sys);
  return radius / 1.2;
}

}  // namespace

void RKGFS(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG, double& H,
           const double& HMAX, const RkgfsVectors& w) {
  H = HMAX;
  // A fixed step has nothing that notices a step beyond the method's stability: every
  // step multiplies the fast modes by the same factor, and the states grow by orders of
  // magnitude while each step still ends on time. The step is held against the works'
  // spectral radius where the call starts, and a call whose step lies outside the
  // stability interval is not made.
  if (TOUT > T && sys.size() > 0) {
    const double step = std::min(HMAX, TOUT - T);
    const double rho = spectral_radius(T, Y, sys.size(), step, sys);
    if (std::isfinite(rho) && step * rho > kGillStabilityBound) {
      char text[480];
      std::snprintf(
          text, sizeof text,
          "RKGFS cannot step the works from t = %.6g h: its fixed step of %.3g h times "
          "the spectral radius of the works' rates, about %.3g per hour, is %.3g, outside "
          "the method's stability interval (%.3g), so its states would grow without "
          "bound. A largest step of at most %.3g h, or a stiff method (9, 13, 21 or 33, "
          "for instance), serves.",
          T, step, rho, step * rho, kGillStabilityBound, kGillStabilityBound / rho);
      add_diagnostic(text);
      note_stop_cause(VELDA_STOP_STABILITY);
      IFLAG = 5;
      return;
    }
  }
  double TT = T;                                                // the running time of the step loop
  StepBudget budget(TOUT - T, sys.size(), kStiffnessBound, 4);  // four stages a step
  while (TT < TOUT) {
    if (!budget.spend()) {  // a step so short that the call would creep: no progress
      T = TT;
      IFLAG = 5;
      return;
    }
    const bool last = TT + H > TOUT;
    if (last) H = TOUT - TT;
    if (TT + H == TT) {  // a step this short would repeat for ever
      T = TT;
      IFLAG = 5;
      return;
    }
    RKGSTEP(TT, sys, Y, w.DY, w.WORK, H);
    TT = last ? TOUT : TT + H;
    if (!states_usable(Y, sys.size())) {
      // A step beyond the method's stability: the call ends at it, with the states that
      // step left, as a step at the smallest length that misses the accuracy does.
      sys.rejected();
      note_stop_cause(VELDA_STOP_NOT_FINITE);
      T = TT;
      IFLAG = 4;
      return;
    }
    sys.accepted(TT, Y);
  }
  T = TOUT;
  IFLAG = -2;
}

}  // namespace velda::engine
