#include "integrators/sodex.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/one_based.h"
#include "integrators/error_norms.h"
#include "integrators/kept_jacobian.h"
#include "integrators/state_floor.h"
#include "integrators/step_budget.h"
#include "integrators/tolerance_pair.h"
#include "linalg/column_groups.h"
#include "linalg/column_major.h"
#include "linalg/dense_lu.h"
#include "linalg/held_jacobian.h"
#include "linalg/hessenberg.h"
#include "linalg/sparse_newton.h"

namespace velda::engine {

namespace {

enum IworkSlot { kHessenberg = 1, kMaxSteps = 2, kRows = 3, kSequence = 4 };

struct Settings {
  bool HESSFORM = false, AUTONOMOUS = false;
  // The Jacobian held compressed by the works' structure: WORK has no whole matrices.
  bool HELD = false;
  int32_t MAXSTEPS = 100000, KM = 6;
  double UROUND = 1e-16, THRJAC = 1e-3, FACMIN = 0.1, FACMAX = 4.0, ORDERDOWN = 0.9, ORDERUP = 0.9,
         SAFETY1 = 0.8, SAFETY2 = 0.93, COSTJAC = 5.0, COSTDEC = 1.0, COSTSUBSTEP = 2.0;
};

struct Blocks {
  double *YH, *DY, *FX, *YHS, *DYH, *DEL, *SCAL, *HH, *W, *A, *FJAC, *E, *T;
  int32_t *IP, *NJ, *IPHES;
};

class Core {
public:
  Core(int32_t n, double& X, double* Y, double XEND, double HMAX, double& H, const double* RTOL,
       const double* ATOL, int32_t TOLKIND, const Settings& s, const Blocks& b,
       IntegratorStatistics& st, const ImplicitFrame& frame, KeptJacobian& kept)
      : n_(n),
        X_(X),
        Y_(Y),
        XEND_(XEND),
        HMAX_(HMAX),
        H_(H),
        RTOL_(RTOL),
        ATOL_(ATOL),
        TOLKIND_(TOLKIND),
        s_(s),
        b_(b),
        st_(st),
        frame_(frame),
        KEPT_(kept),
        ES_(kept.sparse[0]),
        WHOLE_(kept.whole) {}

  int32_t run();

private:
  void F(double t, const double* y, double* f) const { frame_.FCN(n_, t, y, f); }
  void scales() {
    for (int32_t i = 0; i < n_; ++i) {
      const double a = TOLKIND_ == 0 ? ATOL_[0] : ATOL_[i];
      const double r = TOLKIND_ == 0 ? RTOL_[0] : RTOL_[i];
      b_.SCAL[i] = floored_weight(a + r * std::fabs(Y_[i]));
    }
  }
  double& T(int32_t level, int32_t i) const { return b_.T[(level - 1) + (i - 1) * s_.KM]; }
  void solve(double* v) const {
    if (ES_.active()) {
      ES_.solve(v);
      return;
    }
    if (!s_.HESSFORM) {
      SOL(n_, n_, b_.E, v, b_.IP);
      return;
    }
    hessenberg_forward(n_, 1, n_, b_.FJAC, b_.IPHES, v);
    SOLH(n_, n_, b_.E, 1, v, b_.IP);
    hessenberg_backward(n_, 1, n_, b_.FJAC, b_.IPHES, v);
  }
  // Row J of the tableau (SIMEX); false: the row failed and H was halved.
  bool row(int32_t J);
  bool fail() {
    H_ *= 0.5;
    REJECTED_ = true;
    return false;
  }

  const int32_t n_;
  double& X_;
  double* Y_;
  const double XEND_, HMAX_;
  double& H_;
  const double *RTOL_, *ATOL_;
  const int32_t TOLKIND_;
  const Settings& s_;
  const Blocks& b_;
  IntegratorStatistics& st_;
  const ImplicitFrame& frame_;

  double HLIMIT_ = 0.0, Q_ = 0.0, ERR_ = 0.0, ERRBOUND_ = 0.0;
  bool REJECTED_ = false;
  StepFloor floor_;
  // The call's first attempt on the Jacobian the last call kept (kept_jacobian.h).
  FirstOnKept FIRST_;
  std::vector<double> jacSaved_, jacDeltas_;  // scratch of the grouped Jacobian
  // What the run keeps from call to call, and in it the iteration matrix factorised
  // sparse, while FJAC is a Jacobian by the works' groups, and the works as one block,
  // for a held Jacobian.
  KeptJacobian& KEPT_;
  SparseNewton& ES_;
  // The step limit counts steps, whatever their rows cost: the work budget bounds them.
  bool budget_holds() const {
    const SparseNewton* sparse = ES_.active() ? &ES_ : nullptr;
    return frame_.attempt(st_, iteration_factorisation_work(n_, sparse, false, 0, 0, false),
                          iteration_solve_work(n_, sparse, false, 0, 0, false));
  }
  std::optional<ColumnGroups>& WHOLE_;
};

bool Core::row(int32_t J) {
  const OneBased<int32_t> NJ(b_.NJ);
  const OneBased<double> HH(b_.HH), W(b_.W), A(b_.A);
  const int32_t n = n_;
  const int32_t M = NJ(J);
  const double hs = H_ / M;
  const double rs = 1.0 / hs;
  int32_t ier = 0;
  if (ES_.active()) {
    ier = ES_.factor(b_.FJAC, n, -1.0, rs);
  } else if (s_.HELD) {
    return fail();  // no whole matrix to fall back on
  } else {
    const ColumnMajor<double> FJAC(b_.FJAC, n), E(b_.E, n);
    for (int32_t l = 1; l <= n; ++l) {
      const int32_t last = s_.HESSFORM ? std::min(n, l + 1) : n;
      for (int32_t i = 1; i <= n; ++i) E(i, l) = i <= last ? -FJAC(i, l) : 0.0;
      E(l, l) += rs;
    }
    if (s_.HESSFORM) DECH(n, n, b_.E, 1, b_.IP, ier);
    else DEC(n, n, b_.E, b_.IP, ier);
  }
  if (ier != 0) return fail();
  ++st_.NDECOMP;
  double *YH = b_.YHS, *DYH = b_.DYH, *DEL = b_.DEL;
  std::copy(Y_, Y_ + n, YH);
  for (int32_t i = 0; i < n; ++i) DEL[i] = b_.DY[i] + (s_.AUTONOMOUS ? 0.0 : hs * b_.FX[i]);
  solve(DEL);
  ++st_.NSOLVE;
  for (int32_t mm = 1; mm <= M; ++mm) {
    for (int32_t i = 0; i < n; ++i) YH[i] += DEL[i];
    // The last sub-step ends at the step's end itself, never a rounding beyond XEND.
    const double tEnd = std::fabs(H_) >= std::fabs(XEND_ - X_) ? XEND_ : X_ + H_;
    F(mm == M ? tEnd : X_ + mm * hs, YH, DYH);
    ++st_.NRHS;
    if (mm == M) break;
    for (int32_t i = 0; i < n; ++i) DYH[i] = 2.0 * (DYH[i] - rs * DEL[i]);
    solve(DYH);
    ++st_.NSOLVE;
    if (mm == 1 && J <= 2) {
      // The stability check: the second increment against the first, state by state, each
      // weighed by its scale (0.5 |DYH| / max(SCAL, |DEL|)), the worst deciding. Taken over
      // the norms of the two, one state whose first increment is large beside a fine scale
      // (a tank's volume held to a hundredth of the run's tolerance as it fills at a steady
      // rate, its second increment 0) set a first norm that no other state's second
      // increment could come near, and a row that had lost the others' stability passed.
      Q_ = 0.0;
      for (int32_t i = 0; i < n; ++i) {
        const double q = 0.5 * std::fabs(DYH[i]) / std::max(b_.SCAL[i], std::fabs(DEL[i]));
        if (!(q <= Q_)) Q_ = q;  // a value that is not a number stays
      }
      if (!(Q_ <= 1.0)) return fail();  // also when not a number
    }
    for (int32_t i = 0; i < n; ++i) DEL[i] += DYH[i];
  }
  // The smoothing step.
  for (int32_t i = 0; i < n; ++i) DYH[i] -= rs * DEL[i];
  solve(DYH);
  ++st_.NSOLVE;
  for (int32_t i = 1; i <= n; ++i) T(J, i) = YH[i - 1] + DYH[i - 1];
  if (J == 1) return true;

  for (int32_t l = J; l >= 2; --l) {
    const double r = static_cast<double>(NJ(J)) / NJ(l - 1);
    const double f = r * r - 1.0;
    for (int32_t i = 1; i <= n; ++i) T(l - 1, i) = T(l, i) + (T(l, i) - T(l - 1, i)) / f;
  }
  double sum = 0.0, largest = 0.0;
  for (int32_t i = 1; i <= n; ++i) {
    double term = std::fabs(T(1, i) - T(2, i)) / b_.SCAL[i - 1];
    if (!(term <= 1.0e10)) term = 1.0e10;  // capped; infinite or not a number too
    sum += term * term;
    largest = std::max(largest, term);
  }
  if (sum >= 1.0e20) return fail();
  // The mean over the states, held where one state's error is beyond its share.
  ERR_ = held_error(std::sqrt(sum / n), largest);
  if (J > 2 && ERR_ >= ERRBOUND_) return fail();
  ERRBOUND_ = std::max(4.0 * ERR_, 1.0);
  const double p = 1.0 / (2 * J - 2);
  const double fmin = std::pow(s_.FACMIN, p);
  const double g =
      std::min(s_.FACMAX / fmin, std::max(fmin, std::pow(ERR_ / s_.SAFETY1, p) / s_.SAFETY2));
  HH(J) = std::min(std::fabs(H_) / g, HLIMIT_);
  W(J) = A(J) / HH(J);
  return true;
}

int32_t Core::run() {
  const OneBased<int32_t> NJ(b_.NJ);
  const OneBased<double> HH(b_.HH), W(b_.W), A(b_.A);
  const int32_t km = s_.KM;
  const int32_t n = n_;
  sodex_sequence(km, b_.NJ);
  A(1) = s_.COSTJAC + (NJ(1) + 1) * s_.COSTSUBSTEP + s_.COSTDEC;
  for (int32_t i = 2; i <= km; ++i) A(i) = A(i - 1) + NJ(i) * s_.COSTSUBSTEP + s_.COSTDEC;
  const double DIRECTION = std::copysign(1.0, XEND_ - X_);
  int32_t k = std::max(
      2, std::min(km - 1, static_cast<int32_t>(1.5 - 0.6 * std::log10(RTOL_[0] + ATOL_[0]))));
  HLIMIT_ = std::min(std::fabs(HMAX_), std::fabs(XEND_ - X_));
  // Handed back when the segment is found at its end: the caller's proposal until an
  // attempt of this call has made one of its own.
  double hprop = H_;
  H_ = DIRECTION * std::min(std::max(std::fabs(H_), 1.0e-6), HLIMIT_);
  Q_ = 2.0 * std::fabs(s_.THRJAC);
  // The Hessenberg form reworks its Jacobian: only the full one is kept call to call.
  const bool keepable = !s_.HESSFORM;
  bool haveJacobian = false;  // FJAC holds a Jacobian of this integration
  if (keepable && KEPT_.usable() >= 1 && (!s_.HELD || ES_.active()) && KEPT_.rate <= s_.THRJAC) {
    Q_ = KEPT_.rate;
    haveJacobian = true;
    FIRST_.start();
  }
  KEPT_.drop();        // a call that fails leaves nothing to go on with
  int32_t redone = 0;  // attempts taken again on a fresh Jacobian (at most one)
  ERR_ = 0.0;
  W(1) = 1.0e30;
  scales();
  bool fresh = false, last = false, lands = false;
  int32_t kconv = 0;
  std::vector<double> floorEnd;  // the end of a step, for the floor

  enum class Go { Start, Basic, Accept, Reject };
  Go go = Go::Start;
  for (;;) {
    switch (go) {
    case Go::Start: {
      if (REJECTED_) Q_ = 2.0 * std::fabs(s_.THRJAC);
      if (0.1 * std::fabs(XEND_ - X_) <= std::fabs(X_) * s_.UROUND) {
        X_ = XEND_;
        H_ = hprop;
        // The step after would go on with this Jacobian (its own keep test): so may the
        // next call.
        if (keepable && haveJacobian && Q_ <= s_.THRJAC) {
          KEPT_.holds = 1;
          KEPT_.rate = Q_;
        }
        return 1;
      }
      hprop = H_;
      H_ = DIRECTION * std::min({std::fabs(H_), std::fabs(XEND_ - X_), HLIMIT_});
      lands = false;
      if ((X_ + 1.01 * H_ - XEND_) * DIRECTION > 0.0) {
        H_ = XEND_ - X_;
        last = true;
        lands = true;
      }
      // Halved steps that no longer move the time: no progress is possible.
      // Measured against the larger of the time and the segment's end, so that steps
      // halved near t = 0 do not creep down through the subnormal numbers.
      if (!lands && 0.1 * std::fabs(H_) <= s_.UROUND * std::max(std::fabs(X_), std::fabs(XEND_)))
        return -3;
      if (H_ == 0.0) return -3;
      F(X_, Y_, b_.DY);
      ++st_.NRHS;
      frame_.save_outputs();
      // A held Jacobian lives with the call: the first step of a call forms one.
      if ((Q_ > s_.THRJAC || (s_.HELD && !ES_.active())) && !fresh) {
        ++st_.NJACOB;
        haveJacobian = true;
        const ColumnGroups* groups = frame_.system ? frame_.system->column_groups() : nullptr;
        if (s_.HELD) {
          jacSaved_.resize(static_cast<size_t>(n));
          jacDeltas_.resize(static_cast<size_t>(n));
          if (!held_difference_jacobian(
                  ES_, held_groups(groups, n, WHOLE_), Y_, b_.DY, b_.YH, jacSaved_.data(),
                  jacDeltas_.data(),
                  [&](double y) { return std::sqrt(s_.UROUND * std::max(1.0e-5, std::fabs(y))); },
                  [&](const double* y, double* f) { F(X_, y, f); }))
            ES_.prepare(nullptr, n);
        } else if (groups && groups->n == n) {
          // Columns that reach disjoint rows of the works are perturbed together.
          jacSaved_.resize(static_cast<size_t>(n));
          jacDeltas_.resize(static_cast<size_t>(n));
          grouped_difference_jacobian(
              *groups, Y_, b_.DY, b_.YH, jacSaved_.data(), jacDeltas_.data(), 0, b_.FJAC, n,
              [&](double y) { return std::sqrt(s_.UROUND * std::max(1.0e-5, std::fabs(y))); },
              [&](const double* y, double* f) { F(X_, y, f); });
        } else {
          const ColumnMajor<double> FJAC(b_.FJAC, n);
          for (int32_t i = 1; i <= n; ++i) {
            const double y = Y_[i - 1];
            const double delta = std::sqrt(s_.UROUND * std::max(1.0e-5, std::fabs(y)));
            Y_[i - 1] = y + delta;
            F(X_, Y_, b_.YH);
            for (int32_t j = 1; j <= n; ++j) FJAC(j, i) = (b_.YH[j - 1] - b_.DY[j - 1]) / delta;
            Y_[i - 1] = y;
          }
        }
        frame_.restore_outputs();
        fresh = true;
        if (s_.HESSFORM) ELMHES(n, n, 1, n, b_.FJAC, b_.IPHES);
        // Only a Jacobian by the groups is zero outside their pattern; the full form alone.
        if (!s_.HELD) ES_.prepare(groups && groups->n == n && !s_.HESSFORM ? groups : nullptr, n);
      }
      if (!s_.AUTONOMOUS && !REJECTED_) {
        // The time derivative by a forward difference; at the segment's end the
        // difference is taken backwards, so that the works are never evaluated beyond it.
        double delta = std::sqrt(s_.UROUND * std::max(1.0e-5, std::fabs(X_)));
        if (DIRECTION * (X_ + DIRECTION * delta - XEND_) > 0.0) delta = -delta;
        F(X_ + DIRECTION * delta, Y_, b_.YH);
        for (int32_t j = 0; j < n; ++j) b_.FX[j] = (b_.YH[j] - b_.DY[j]) / (DIRECTION * delta);
        frame_.restore_outputs();
      }
      if (st_.NSTEPS == redone || last) {
        // The starting and the last step: rows 1 to k, accepted at the first that
        // converges. It counts against the step limit too, so that repeated failures end.
        if (st_.NSTEPS >= s_.MAXSTEPS) return -2;
        if (!budget_holds()) return kImplicitBudgetSpent;
        ++st_.NSTEPS;
        go = Go::Reject;
        bool failed = false;
        for (int32_t j = 1; j <= k; ++j) {
          kconv = j;
          if (!row(j)) {
            failed = true;
            break;
          }
          if (j > 1 && ERR_ <= 1.0) {
            go = Go::Accept;
            break;
          }
        }
        // Row k did not converge: row k + 1 when it still can.
        if (!failed && go != Go::Accept && !(ERR_ > (NJ(k + 1) / 2.0) * (NJ(k + 1) / 2.0))) {
          kconv = k + 1;
          if (!row(k + 1)) failed = true;
          else if (ERR_ <= 1.0) go = Go::Accept;
        }
        if ((failed || go == Go::Reject) && FIRST_.retakes()) {
          // The first attempt on a kept Jacobian, again from the call's start on a fresh
          // one, as a call that kept nothing: the starting step once more.
          redone = st_.NSTEPS;
          H_ = hprop;
          last = lands = REJECTED_ = false;
          Q_ = 2.0 * std::fabs(s_.THRJAC);
          go = Go::Start;
          break;
        }
        FIRST_.stands();
        if (failed) go = Go::Start;
      } else {
        go = Go::Basic;
      }
      break;
    }
    case Go::Basic: {
      if (st_.NSTEPS >= s_.MAXSTEPS) return -2;
      if (!budget_holds()) return kImplicitBudgetSpent;
      ++st_.NSTEPS;
      kconv = k - 1;
      bool failed = false;
      for (int32_t j = 1; j <= kconv && !failed; ++j) failed = !row(j);
      if (failed) {
        go = Go::Start;
        break;
      }
      if (k != 2 && !REJECTED_) {
        if (ERR_ <= 1.0) {
          go = Go::Accept;
          break;
        }
        const double bound = NJ(k + 1) * NJ(k) / 4.0;
        if (ERR_ > bound * bound) {
          go = Go::Reject;
          break;
        }
      }
      if (!row(k)) {
        go = Go::Start;
        break;
      }
      kconv = k;
      if (ERR_ <= 1.0) {
        go = Go::Accept;
        break;
      }
      if (ERR_ > (NJ(k + 1) / 2.0) * (NJ(k + 1) / 2.0)) {
        go = Go::Reject;
        break;
      }
      kconv = k + 1;
      if (!row(k + 1)) {
        go = Go::Start;
        break;
      }
      go = ERR_ > 1.0 ? Go::Reject : Go::Accept;
      break;
    }
    case Go::Accept: {
      // A step that overshoots a state below its floor is halved, its row taken again
      // from the start (integrators/state_floor.h).
      if (floorEnd.size() < static_cast<size_t>(n)) floorEnd.resize(static_cast<size_t>(n));
      for (int32_t i = 1; i <= n; ++i) floorEnd[static_cast<size_t>(i - 1)] = T(1, i);
      const double tEnd = lands ? XEND_ : X_ + H_;
      if (floor_.overshoots_to(frame_.system, n, Y_, floorEnd.data(), b_.SCAL, false,
                               [&](const double* yEnd, double* fEnd) {
                                 F(tEnd, yEnd, fEnd);
                                 ++st_.NRHS;
                               })) {
        ++st_.NREJECT;
        H_ *= 0.5;
        last = false;
        lands = false;
        REJECTED_ = true;
        go = fresh ? Go::Basic : Go::Start;
        break;
      }
      floor_.accepted();
      X_ = lands ? XEND_ : X_ + H_;
      for (int32_t i = 1; i <= n; ++i) Y_[i - 1] = T(1, i);
      scales();
      ++st_.NACCEPT;
      fresh = false;
      frame_.system->accepted(X_, Y_);
      int32_t knew = 0;
      if (kconv == 2) {
        knew = REJECTED_ ? 2 : 3;
      } else if (kconv <= k) {
        knew = kconv;
        if (W(kconv) * s_.ORDERDOWN > W(kconv - 1)) knew = kconv - 1;
        if (W(kconv - 1) * s_.ORDERUP > W(kconv)) knew = std::min(kconv + 1, km - 1);
      } else {
        knew = kconv - 1;
        if (kconv > 3 && W(kconv - 1) * s_.ORDERDOWN > W(kconv - 2)) knew = kconv - 2;
        if (W(knew) * s_.ORDERUP > W(kconv)) knew = std::min(kconv, km - 1);
      }
      knew = std::min(knew, km - 1);
      if (REJECTED_) {
        k = std::min(knew, kconv);
        H_ = DIRECTION * std::min(std::fabs(H_), std::fabs(HH(k)));
        REJECTED_ = false;
      } else {
        double h = 0.0;
        if (knew <= kconv) h = HH(knew);
        else if (kconv < k && W(kconv - 1) * s_.ORDERUP > W(kconv))
          h = HH(kconv) * A(knew + 1) / A(kconv);
        else h = HH(kconv) * A(knew) / A(kconv);
        k = knew;
        H_ = DIRECTION * std::fabs(h);
      }
      go = Go::Start;
      break;
    }
    case Go::Reject: {
      k = std::min(k, kconv);
      if (k > 2 && W(k) * s_.ORDERDOWN > W(k - 1)) --k;
      ++st_.NREJECT;
      H_ = DIRECTION * HH(k);
      last = false;
      lands = false;
      // A row of lower order may propose more than is left of the segment.
      if (std::fabs(H_) >= std::fabs(XEND_ - X_)) {
        H_ = XEND_ - X_;
        lands = true;
      }
      REJECTED_ = true;
      go = fresh ? Go::Basic : Go::Start;
      break;
    }
    }
  }
}

}  // namespace

void sodex_sequence(int32_t km, int32_t* NJ_) {
  const OneBased<int32_t> NJ(NJ_);
  constexpr int32_t kFirst[7] = {2, 6, 10, 14, 22, 34, 50};
  for (int32_t i = 1; i <= km; ++i) NJ(i) = i <= 7 ? kFirst[i - 1] : 2 * NJ(i - 2) + NJ(1);
}

void SODEX(int32_t N, int32_t IFCN, double& X, double* Y, double XEND, double& H,
           const double* RTOL, const double* ATOL, int32_t TOLKIND, int32_t& MLFJAC,
           int32_t& MUFJAC, double* WORK_, int32_t LWORK, int32_t* IWORK_, int32_t LIWORK,
           int32_t& RESULTCODE, ImplicitFrame& frame) {
  (void)MUFJAC;
  if (N < 0 || LWORK < 13 || LIWORK < 4) {
    frame.maxStep = XEND - X;
    RESULTCODE = -1;
    return;
  }
  const OneBased<double> WORK(WORK_);
  const OneBased<int32_t> IWORK(IWORK_);
  Settings s;
  bool ARRET = false;
  s.HESSFORM = IWORK(kHessenberg) != 0 && N > 2;
  s.MAXSTEPS = IWORK(kMaxSteps) == 0 ? 100000 : IWORK(kMaxSteps);
  if (s.MAXSTEPS <= 0) ARRET = true;
  s.KM = IWORK(kRows) == 0 ? 6 : IWORK(kRows);
  // Beyond 30 rows the sequence no longer fits the integer counts of sub-steps.
  if (s.KM <= 2 || s.KM > 30) ARRET = true;
  const int32_t sequence = IWORK(kSequence) == 0 ? 1 : IWORK(kSequence);
  if (sequence != 1) ARRET = true;
  const auto option = [&](int slot, double fallback) {
    return WORK(slot) == 0.0 ? fallback : WORK(slot);
  };
  s.UROUND = option(1, 1e-16);
  if (!(s.UROUND > 1e-19 && s.UROUND < 1.0)) ARRET = true;
  const double HMAX = option(2, XEND - X);
  frame.maxStep = HMAX;
  // The Jacobian is formed afresh above a contraction of the relative tolerance; a pure
  // absolute tolerance stands in for it as the relative one of a state of magnitude 1
  // (tolerance_pair.h), so that the Jacobian is not formed at every step.
  s.THRJAC = option(3, tolerance_scale(RTOL[0], ATOL[0]));
  s.FACMIN = option(4, 0.1);
  s.FACMAX = option(5, 4.0);
  s.ORDERDOWN = option(6, 0.9);
  s.ORDERUP = option(7, 0.9);
  s.SAFETY1 = option(8, 0.8);
  s.SAFETY2 = option(9, 0.93);
  s.COSTSUBSTEP = option(10, 1.0) + option(13, 1.0);
  s.COSTJAC = option(11, 5.0);
  s.COSTDEC = option(12, 1.0);
  const int32_t nTol = TOLKIND == 0 ? 1 : N;
  for (int32_t i = 0; i < nTol; ++i)
    if (!tolerance_pair_usable(RTOL[i], ATOL[i], s.UROUND)) ARRET = true;
  s.AUTONOMOUS = IFCN == 0;
  const int64_t n = N, km = s.KM;
  const int64_t iHH = 14 + 9 * n, iW = iHH + km, iA = iW + km, iFJAC = iA + km;
  // A caller that laid WORK out without whole matrices: the Jacobian is held compressed,
  // and neither it nor the iteration matrix lies in WORK.
  s.HELD = frame.holdMatrices && !s.HESSFORM;
  const int64_t whole = s.HELD ? 0 : n * n;
  const int64_t iE = iFJAC + whole, iT = iE + whole;
  const int64_t lastWork = 13 + 9 * n + 3 * km + 2 * whole + km * n;
  const int64_t lastIwork = 4 + 2 * n + km;
  if (lastWork > LWORK || lastIwork > LIWORK) ARRET = true;
  if (ARRET) {
    RESULTCODE = -1;
    return;
  }
  MLFJAC = N;
  // Nothing to integrate: no equations, or a segment of no length.
  if (N == 0 || XEND == X) {
    X = XEND;
    RESULTCODE = 1;
    return;
  }
  const Blocks b{.YH = WORK.at(14),
                 .DY = WORK.at(14 + n),
                 .FX = WORK.at(14 + 2 * n),
                 .YHS = WORK.at(14 + 3 * n),
                 .DYH = WORK.at(14 + 4 * n),
                 .DEL = WORK.at(14 + 5 * n),
                 .SCAL = WORK.at(14 + 8 * n),
                 .HH = WORK.at(iHH),
                 .W = WORK.at(iW),
                 .A = WORK.at(iA),
                 .FJAC = WORK.at(iFJAC),
                 .E = WORK.at(iE),
                 .T = WORK.at(iT),
                 .IP = IWORK.at(5),
                 .NJ = IWORK.at(5 + n),
                 .IPHES = IWORK.at(5 + n + km)};
  IntegratorStatistics stats;
  KeptJacobian own;  // a caller that keeps nothing: the call's own, fresh
  Core core(N, X, Y, XEND, HMAX, H, RTOL, ATOL, TOLKIND, s, b, stats, frame,
            frame.kept ? *frame.kept : own);
  RESULTCODE = core.run();
  frame.system->rejected(stats.NSTEPS - stats.NACCEPT);
  frame.system->jacobians(stats.NJACOB);
}

}  // namespace velda::engine
