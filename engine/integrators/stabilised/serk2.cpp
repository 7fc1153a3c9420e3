#include "integrators/stabilised/serk2.h"

#include <algorithm>
#include <cmath>

#include "integrators/error_norms.h"
#include "integrators/stabilised/stabilised_tables.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

using namespace stabilised;

constexpr int32_t kCounts = 11;
constexpr int32_t kOffset[kCounts] = {0, 10, 30, 60, 100, 150, 210, 290, 390, 540, 740};

int32_t stages(int32_t k) { return static_cast<int32_t>(kserk2_STAGES[k]); }

double rms_defect(int32_t N, double h, const double* G, const Serk2Vectors& w) {
  double sum = 0.0, largest = 0.0;
  for (int32_t i = 0; i < N; ++i) {
    // A state held finer weighs its defect by the inverse of its factor, so that the one
    // tolerance holds it to its own share.
    const double f = w.weightFactors != nullptr ? w.weightFactors[i] : 1.0;
    const double d = (w.G_OTH[i] + h * w.G_CALC[i] - G[i]) / f;
    sum += d * d;
    // Each state's own share, its defect over max(|G|, 1): a state up to 1 is held to
    // the one tolerance absolutely, a larger one relatively (held absolutely, a state of
    // thousands at 1e-8 takes steps that no budget holds).
    const double own = std::fabs(d) / std::fmax(std::fabs(G[i]), 1.0);
    if (!(own <= largest)) largest = own;
  }
  return held_error(std::sqrt(sum / N), largest);
}

}  // namespace

double serk2_stability_bound(int32_t k) {
  const double s = stages(k);
  return (s == 150.0 || s == 250.0 ? 0.74 : 0.8) * s * s;
}

int32_t serk2_stage_index(double h, double rho) {
  for (int32_t k = 0; k < kCounts; ++k) {
    if (h * rho <= serk2_stability_bound(k)) return k;
  }
  return kCounts - 1;
}

void serk2_step(int32_t N, double t, double h, int32_t k, double* G, const Serk2Vectors& w,
                bool fresh, OdeSystem& sys) {
  const int32_t m = stages(k) / 10;
  const double alpha = 1.0 / (40.0 * m * m);
  const double ah = alpha * h;
  const double* B = kserk2_B + kOffset[k];  // B(Z + (i - 1) m + j) = B[(i - 1) m + j - 1]
  double tau = t;
  std::copy(G, G + N, w.G_HELP);
  std::fill(w.SUM, w.SUM + N, 0.0);
  for (int32_t i = 1; i <= 10; ++i) {
    if (i > 1 || fresh) sys.derivatives(tau, w.G_HELP, w.G_CALC);
    tau = t + ah * (m * m * (i - 1) + 1);
    const double b1 = B[(i - 1) * m];
    for (int32_t r = 0; r < N; ++r) {
      w.G_OLD[r] = w.G_HELP[r];
      w.G_HELP[r] += ah * w.G_CALC[r];
      w.SUM[r] += b1 * w.G_HELP[r];
    }
    for (int32_t j = 2; j <= m; ++j) {
      sys.derivatives(tau, w.G_HELP, w.G_CALC);
      tau = t + ah * (j * j + m * m * (i - 1));
      const double bj = B[(i - 1) * m + j - 1];
      for (int32_t r = 0; r < N; ++r) {
        const double next = 2.0 * w.G_HELP[r] - w.G_OLD[r] + 2.0 * ah * w.G_CALC[r];
        w.G_OLD[r] = w.G_HELP[r];
        w.G_HELP[r] = next;
        w.SUM[r] += bj * next;
      }
    }
  }
  const double b0 = kserk2_B0[k];
  for (int32_t r = 0; r < N; ++r) {
    w.G_OTH[r] = G[r];
    G[r] = b0 * G[r] + w.SUM[r];
    w.SUM[r] = 0.0;
  }
  sys.derivatives(t + h, G, w.G_CALC);
}

// The evaluations that one unit of the step budget stands for.
constexpr int32_t kSerk2EvaluationsPerUnit = 4;

void SERK(int32_t N, double& T, double TEND, double& H, double* G, const Serk2Vectors& w,
          double TOL, int32_t* STATS, int32_t& IDID, OdeSystem& sys) {
  const double rho = kSerk2Rho;
  const double hmax = serk2_stability_bound(kCounts - 1) / (rho + 1.0);
  int32_t evaluations = 0, attempts = 0, accepted = 0, rejected = 0, largest = 0;
  int32_t inARow = 0, growthLimit = 11;
  double err = 0.0, prevErr = 0.0;
  double h = H > 0.0 && std::isfinite(H) ? std::min(H, hmax) : hmax;
  double prevStep = h, olderStep = h, lastRejectionEnd = T;
  double proposed = h;
  bool previousAccepted = false;
  IDID = kSerk2Reached;
  StepBudget budget(TEND - T, N, rho, kSerk2EvaluationsPerUnit);
  const auto finish = [&] {
    STATS[4] = evaluations;
    STATS[6] = accepted;
    STATS[7] = rejected;
    STATS[9] = largest;
    H = proposed;
  };
  std::copy(G, G + N, w.G_STAGES);
  if (w.save) save_outputs(sys, w.save);
  for (;;) {
    bool last = false;
    if (!(T + h < TEND)) {
      h = TEND - T;
      last = true;
    }
    // An attempt counts one for every four evaluations it makes. Counted once each, the
    // attempts of a call on a works far stiffer than the method's spectral radius took
    // close to a minute before the budget was spent; counted one for every ten stages, a
    // call that crept in 10-stage steps (11 evaluations, one unit) still made some 12
    // million evaluations, 12 to 29 s on a small works. Now such a call makes at most a
    // third of them. Steps that a tight tolerance holds small on an ordinary works, tens
    // or hundreds of thousands of 10-stage attempts in a call, stay within the budget.
    const int32_t k = serk2_stage_index(h, rho);
    const int32_t evaluating = stages(k) + (previousAccepted ? 0 : 1);
    if (!budget.spend((evaluating + kSerk2EvaluationsPerUnit - 1) / kSerk2EvaluationsPerUnit)) {
      IDID = kSerk2Budget;
      return finish();
    }
    largest = std::max(largest, stages(k));
    const double tn = T;
    serk2_step(N, tn, h, k, G, w, !previousAccepted, sys);
    evaluations += stages(k) + (previousAccepted ? 0 : 1);
    prevErr = err;
    err = rms_defect(N, h, G, w);
    const double q = TOL / err;  // infinite for a solution that does not change
    const double history = (prevStep / olderStep) * std::sqrt(prevErr / err);
    ++attempts;
    if (q > 0.5) {
      ++accepted;
      inARow = 0;
      T = last ? TEND : tn + h;
      const double taken = h;
      if (attempts <= 2) {
        prevErr = err;
        olderStep = prevStep;
        prevStep = h;
      } else {
        olderStep = prevStep;
        prevStep = h;
        double fac = 0.9 * std::sqrt(q) * (prevStep / olderStep) * std::sqrt(prevErr / err);
        if (!(fac == fac)) fac = 5.0;  // 0 / 0: two exact steps in a row
        if (T < lastRejectionEnd && growthLimit < 2) {
          fac = std::min(fac, 1.0);
          ++growthLimit;
        } else if (T < lastRejectionEnd && growthLimit < 21) {
          fac = std::min(fac, 2.0);
          ++growthLimit;
        } else {
          fac = std::min(fac, 5.0);
        }
        fac = std::max(fac, 0.1);
        h = std::min(fac * h, hmax);
      }
      proposed = last ? std::max(h, taken) : h;
      std::copy(G, G + N, w.G_STAGES);
      previousAccepted = true;
      sys.accepted(T, G);
      if (w.save) save_outputs(sys, w.save);
      if (last) return finish();
    } else {
      ++rejected;
      sys.rejected();
      growthLimit = 1;
      lastRejectionEnd = tn + h;
      T = tn;
      double fac = std::min(0.9 * std::sqrt(q) * history, 5.0);
      fac = std::min(fac, 0.9 * std::sqrt(q));
      if (!(fac == fac)) fac = 0.1;  // an error that is not a number
      fac = std::max(fac, 0.0001);
      h = std::min(fac * h, hmax);
      std::copy(w.G_STAGES, w.G_STAGES + N, G);
      if (w.save) restore_outputs(sys, w.save);
      previousAccepted = false;
      if (++inARow >= kSerk2RejectionLimit) {
        IDID = kSerk2Rejections;
        return finish();
      }
    }
    h = std::min(h, hmax);
  }
}

}  // namespace velda::engine
