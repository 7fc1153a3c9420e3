#include "integrators/seulex.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/one_based.h"
#include "integrators/error_norms.h"
#include "integrators/kept_jacobian.h"
#include "integrators/step_budget.h"
#include "integrators/tolerance_pair.h"
#include "linalg/bandshape.h"
#include "linalg/column_groups.h"
#include "linalg/column_major.h"
#include "linalg/extrapolation_solves.h"
#include "linalg/held_jacobian.h"
#include "linalg/iteration_matrix.h"

namespace velda::engine {

namespace {

enum IworkSlot {
  kHessenberg = 1,
  kMaxSteps = 2,
  kColumns = 3,
  kSequence = 4,
  kDenseMode = 5,
  kDenseCount = 6,
  kTrivial = 9,
  kBlock = 10,
  kFirstStatistic = 14
};

struct Settings {
  int32_t MAXSTEPS = 100000, KMAX = 12, SEQUENCE = 2;
  int32_t NTRIV = 0, MBLOCK = 0, NREST = 0, LINCASE = 1, LDFJAC = 0, LDITER = 0;
  bool AUTONOMOUS = false;
  // The Jacobian held compressed by the works' structure: WORK has no whole matrices.
  bool HELD = false;
  double UROUND = 1e-16, THRJAC = 1e-4, HFACMIN = 0.1, HFACMAX = 4.0, ORDERDOWN = 0.7,
         ORDERUP = 0.9, SAFETY1 = 0.6, SAFETY2 = 0.93, COSTJAC = 5.0, COSTDEC = 1.0,
         COSTSUBSTEP = 2.0;
};

struct Blocks {
  double *YH, *DY, *YHH, *DYH, *DEL, *WH, *SCAL, *HH, *W, *A, *FJAC, *E1, *FMAS, *T;
  int32_t *IP, *NJ, *IPHES;
};

class Core {
public:
  Core(int32_t n, double& X, double* Y, double XEND, double HMAX, double& H, const double* RTOL,
       const double* ATOL, int32_t TOLKIND, Settings& s, const Blocks& b, IntegratorStatistics& st,
       const ImplicitFrame& frame, KeptJacobian& kept)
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
        E1S_(kept.sparse[0]),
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
  double& T(int32_t level, int32_t i) const { return b_.T[(level - 1) + (i - 1) * s_.KMAX]; }
  void jacobian();
  void solve(double* v) const {
    SLVSEU(n_, b_.FJAC, s_.LDFJAC, BANDSHAPE().MLBAND, BANDSHAPE().MUBAND, b_.FMAS, 1, 0, 0,
           s_.NTRIV, s_.MBLOCK, s_.NREST, HJI_, b_.E1, s_.LDITER, b_.IP, b_.IPHES, v, s_.LINCASE,
           E1S_.active() ? &E1S_ : nullptr);
  }
  // Column J of the extrapolation table (SEUL); false: abandoned, H halved.
  bool column(int32_t J);
  bool abandon() {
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
  Settings& s_;
  const Blocks& b_;
  IntegratorStatistics& st_;
  const ImplicitFrame& frame_;

  double HLIMIT_ = 0.0, HJI_ = 0.0, CONTRACTION_ = 0.0, ERRNRM_ = 0.0, ERRPREV_ = 0.0;
  std::vector<double> firstIncrement_;
  bool FRESHJAC_ = false, REJECTED_ = false, HESSFRESH_ = true;
  // The call's first attempt on the Jacobian the last call kept (kept_jacobian.h).
  FirstOnKept FIRST_;
  bool HAVEJAC_ = false;  // FJAC holds a Jacobian of this integration
  // What the run keeps from call to call, and in it the iteration matrix factorised
  // sparse, while FJAC is a Jacobian by the works' groups, and the works as one block,
  // for a held Jacobian.
  KeptJacobian& KEPT_;
  SparseNewton& E1S_;
  // The step limit counts steps, whatever their columns cost: the work budget bounds them.
  bool budget_holds() const {
    const SparseNewton* sparse = E1S_.active() ? &E1S_ : nullptr;
    return frame_.attempt(st_, iteration_factorisation_work(s_.NREST, sparse, false, 0, 0, false),
                          iteration_solve_work(s_.NREST, sparse, false, 0, 0, false));
  }
  std::vector<double> jacSaved_, jacDeltas_;  // scratch of the grouped Jacobian
  std::optional<ColumnGroups>& WHOLE_;
};

void Core::jacobian() {
  ++st_.NJACOB;
  HAVEJAC_ = true;
  if (!s_.AUTONOMOUS) F(X_, Y_, b_.DY);
  frame_.save_outputs();
  const ColumnGroups* groups = frame_.system ? frame_.system->column_groups() : nullptr;
  if (s_.HELD) {
    jacSaved_.resize(static_cast<size_t>(n_));
    jacDeltas_.resize(static_cast<size_t>(n_));
    // A pattern that could not be taken leaves the object inactive: the column fails.
    if (!held_difference_jacobian(
            E1S_, held_groups(groups, n_, WHOLE_), Y_, b_.DY, b_.YH, jacSaved_.data(),
            jacDeltas_.data(),
            [&](double y) { return std::sqrt(s_.UROUND * std::max(1.0e-5, std::fabs(y))); },
            [&](const double* y, double* f) { F(X_, y, f); }))
      E1S_.prepare(nullptr, n_);
    frame_.restore_outputs();
    FRESHJAC_ = true;
    HESSFRESH_ = true;
    return;
  }
  if (groups && groups->n == n_) {
    // Columns that reach disjoint rows of the works are perturbed together.
    jacSaved_.resize(static_cast<size_t>(n_));
    jacDeltas_.resize(static_cast<size_t>(n_));
    grouped_difference_jacobian(
        *groups, Y_, b_.DY, b_.YH, jacSaved_.data(), jacDeltas_.data(), s_.NTRIV, b_.FJAC,
        s_.LDFJAC, [&](double y) { return std::sqrt(s_.UROUND * std::max(1.0e-5, std::fabs(y))); },
        [&](const double* y, double* f) { F(X_, y, f); });
  } else {
    const ColumnMajor<double> FJAC(b_.FJAC, s_.LDFJAC);
    for (int32_t i = 1; i <= n_; ++i) {
      const double ysafe = Y_[i - 1];
      const double delta = std::sqrt(s_.UROUND * std::max(1.0e-5, std::fabs(ysafe)));
      Y_[i - 1] = ysafe + delta;
      F(X_, Y_, b_.YH);
      for (int32_t j = s_.NTRIV + 1; j <= n_; ++j)
        FJAC(j - s_.NTRIV, i) = (b_.YH[j - 1] - b_.DY[j - 1]) / delta;
      Y_[i - 1] = ysafe;
    }
  }
  // Only a Jacobian by the groups is zero outside their pattern; the full case alone.
  E1S_.prepare(groups && groups->n == n_ && structure_case(s_.LINCASE) == 1 ? groups : nullptr, n_);
  frame_.restore_outputs();
  FRESHJAC_ = true;
  HESSFRESH_ = true;
}

bool Core::column(int32_t J) {
  const OneBased<int32_t> NJ(b_.NJ);
  const OneBased<double> HH(b_.HH), W(b_.W), A(b_.A);
  double *YH = b_.YHH, *DYH = b_.DYH, *DEL = b_.DEL, *WH = b_.WH, *DY = b_.DY;
  const int32_t n = n_;
  const int32_t M = NJ(J);
  const double hj = H_ / M;
  HJI_ = 1.0 / hj;
  int32_t IFAIL = 0;
  if (s_.HELD && !E1S_.active()) return abandon();  // no whole matrix to fall back on
  DECOMR(n, b_.FJAC, s_.LDFJAC, b_.FMAS, 1, 0, 0, s_.NTRIV, s_.MBLOCK, s_.NREST, HJI_, b_.E1,
         s_.LDITER, b_.IP, IFAIL, s_.LINCASE, HESSFRESH_, b_.IPHES,
         E1S_.active() ? &E1S_ : nullptr);
  if (IFAIL != 0) return abandon();
  ++st_.NDECOMP;
  if (!s_.AUTONOMOUS) {
    F(M == 1 && std::fabs(H_) >= std::fabs(XEND_ - X_) ? XEND_ : X_ + hj, Y_, DY);
    ++st_.NRHS;
  }
  std::copy(Y_, Y_ + n, YH);
  std::copy(DY, DY + n, DEL);
  solve(DEL);
  ++st_.NSOLVE;
  for (int32_t mm = 1; mm <= M - 1; ++mm) {
    for (int32_t i = 0; i < n; ++i) YH[i] += DEL[i];
    // The last sub-step ends at the step's end itself, never a rounding beyond XEND.
    const double tEnd = std::fabs(H_) >= std::fabs(XEND_ - X_) ? XEND_ : X_ + H_;
    const double t = s_.AUTONOMOUS ? X_ + mm * hj : (mm + 1 == M ? tEnd : X_ + (mm + 1) * hj);
    F(t, YH, DYH);
    ++st_.NRHS;
    if (mm == 1 && J <= 2) {
      // Does the linearised iteration contract? A second increment from the state after
      // the first sub-step, measured against the first state by state, each weighed by its
      // scale (|DEL2| / max(SCAL, |DEL1|)), the worst deciding. Taken over the norms of the
      // two, one state whose first increment is large beside a fine scale (a tank's volume
      // held to a hundredth of the run's tolerance as it fills at a steady rate, its second
      // increment 0) set a first norm that no other state's second increment came near.
      firstIncrement_.assign(DEL, DEL + n);
      if (!s_.AUTONOMOUS) {
        F(X_ + hj, YH, WH);
        ++st_.NRHS;
        for (int32_t i = 0; i < n; ++i) DEL[i] = WH[i] - HJI_ * DEL[i];
      } else {
        for (int32_t i = 0; i < n; ++i) DEL[i] = DYH[i] - HJI_ * DEL[i];
      }
      solve(DEL);
      ++st_.NSOLVE;
      CONTRACTION_ = 0.0;
      for (int32_t i = 0; i < n; ++i) {
        const double q = std::fabs(DEL[i]) /
                         std::max(b_.SCAL[i], std::fabs(firstIncrement_[static_cast<size_t>(i)]));
        if (!(q <= CONTRACTION_)) CONTRACTION_ = q;  // a value that is not a number stays
      }
      if (!(CONTRACTION_ <= 1.0)) return abandon();  // also when not a number
    }
    solve(DYH);
    ++st_.NSOLVE;
    std::copy(DYH, DYH + n, DEL);
  }
  for (int32_t i = 1; i <= n; ++i) T(J, i) = YH[i - 1] + DEL[i - 1];
  if (J == 1) return true;

  for (int32_t l = J; l >= 2; --l) {
    const double q = static_cast<double>(NJ(J)) / NJ(l - 1) - 1.0;
    for (int32_t i = 1; i <= n; ++i) T(l - 1, i) = T(l, i) + (T(l, i) - T(l - 1, i)) / q;
  }
  double sum = 0.0, largest = 0.0;
  for (int32_t i = 1; i <= n; ++i) {
    double term = std::fabs(T(1, i) - T(2, i)) / b_.SCAL[i - 1];
    if (!(term <= 1.0e15)) term = 1.0e15;  // capped; infinite or not a number too
    sum += term * term;
    largest = std::max(largest, term);
  }
  if (sum >= 1.0e30) return abandon();
  // The mean over the states, held where one state's error is beyond its share.
  ERRNRM_ = held_error(std::sqrt(sum / n), largest);
  if (J > 2 && ERRNRM_ >= ERRPREV_) return abandon();
  ERRPREV_ = std::max(4.0 * ERRNRM_, 1.0);
  const double e = 1.0 / J;
  const double fmin = std::pow(s_.HFACMIN, e);
  const double fac =
      std::min(s_.HFACMAX / fmin, std::max(fmin, std::pow(ERRNRM_ / s_.SAFETY1, e) / s_.SAFETY2));
  HH(J) = std::min(std::fabs(H_) / fac, HLIMIT_);
  W(J) = A(J) / HH(J);
  return true;
}

int32_t Core::run() {
  const OneBased<int32_t> NJ(b_.NJ);
  const OneBased<double> HH(b_.HH), W(b_.W), A(b_.A);
  const int32_t kmax = s_.KMAX;
  seulex_sequence(s_.SEQUENCE, kmax, b_.NJ);
  A(1) = s_.COSTJAC + NJ(1) * s_.COSTSUBSTEP + s_.COSTDEC;
  for (int32_t j = 2; j <= kmax; ++j) A(j) = A(j - 1) + (NJ(j) - 1) * s_.COSTSUBSTEP + s_.COSTDEC;
  const double DIRECTION = XEND_ - X_ >= 0.0 ? 1.0 : -1.0;
  int32_t k = std::max(
      2, std::min(kmax - 2, static_cast<int32_t>(-std::log10(RTOL_[0] + ATOL_[0]) * 0.6 + 1.5)));
  HLIMIT_ = std::min(std::fabs(HMAX_), std::fabs(XEND_ - X_));
  // The step handed back when the segment is found at its end: the caller's proposal
  // until an attempt of this call has carried a step of its own.
  double carried = H_;
  H_ = DIRECTION * std::min(std::max(std::fabs(H_), 1.0e-6), HLIMIT_);
  CONTRACTION_ = 2.0 * std::fabs(s_.THRJAC);
  // The full form alone is kept from call to call (the banded, Hessenberg and
  // second-order forms rework their matrices).
  const bool keepable = s_.LINCASE == 1 && s_.NTRIV == 0;
  if (keepable && KEPT_.usable() >= 1 && (!s_.HELD || E1S_.active()) && KEPT_.rate <= s_.THRJAC) {
    CONTRACTION_ = KEPT_.rate;
    HAVEJAC_ = true;
    FIRST_.start();
  }
  KEPT_.drop();        // a call that fails leaves nothing to go on with
  int32_t redone = 0;  // attempts taken again on a fresh Jacobian (at most one)
  ERRNRM_ = 0.0;
  W(1) = 1.0e30;
  scales();
  if (s_.NTRIV > 0) s_.LINCASE += 10;
  fill_bandshape(s_.NREST, s_.NREST, 0, 0);
  bool LASTFLAG = false;
  int32_t kc = 0;

  enum class Go { Attempt, Regular, Window, Accept, Reject };
  Go go = Go::Attempt;
  bool lands = false;  // the attempt's step was set to end exactly at XEND
  // The first attempt on a kept Jacobian where it failed or was rejected: again from the
  // call's start on a fresh one, as a call that kept nothing, the starting sequence once
  // more.
  const auto retake = [&] {
    redone = st_.NSTEPS;
    H_ = carried;
    LASTFLAG = REJECTED_ = false;
    CONTRACTION_ = 2.0 * std::fabs(s_.THRJAC);
    return Go::Attempt;
  };
  for (;;) {
    switch (go) {
    case Go::Attempt: {
      if (REJECTED_) CONTRACTION_ = 2.0 * std::fabs(s_.THRJAC);
      if (0.1 * std::fabs(XEND_ - X_) <= s_.UROUND * std::fabs(X_)) {
        X_ = XEND_;
        H_ = carried;
        // The step after would go on with this Jacobian (its own keep test): so may the
        // next call.
        if (keepable && HAVEJAC_ && CONTRACTION_ <= s_.THRJAC) {
          KEPT_.holds = 1;
          KEPT_.rate = CONTRACTION_;
        }
        return 1;
      }
      carried = H_;
      H_ = DIRECTION * std::min({std::fabs(H_), std::fabs(XEND_ - X_), HLIMIT_});
      lands = false;
      if (DIRECTION * (X_ + 1.01 * H_ - XEND_) > 0.0) {
        H_ = XEND_ - X_;
        LASTFLAG = true;
        lands = true;
      }
      // Halved steps that no longer move the time: no progress is possible.
      // Measured against the larger of the time and the segment's end, so that steps
      // halved near t = 0 do not creep down through the subnormal numbers.
      if (!lands && 0.1 * std::fabs(H_) <= s_.UROUND * std::max(std::fabs(X_), std::fabs(XEND_)))
        return -3;
      if (H_ == 0.0) return -3;
      if (s_.AUTONOMOUS) {
        F(X_, Y_, b_.DY);
        ++st_.NRHS;
      }
      // A held Jacobian lives with the call: the first step of a call forms one.
      if ((CONTRACTION_ > s_.THRJAC || (s_.HELD && !E1S_.active())) && !FRESHJAC_) jacobian();
      if (st_.NSTEPS == redone || LASTFLAG) {
        // The starting sequence: columns 1 to k, accepted at the first that converges.
        // It counts against the step limit too, so that repeated failures end.
        if (st_.NSTEPS >= s_.MAXSTEPS) return -2;
        if (!budget_holds()) return kImplicitBudgetSpent;
        ++st_.NSTEPS;
        bool done = false, abandoned = false;
        for (int32_t j = 1; j <= k; ++j) {
          kc = j;
          if (!column(j)) {
            abandoned = true;
            break;
          }
          if (j >= 2 && ERRNRM_ <= 1.0) {
            done = true;
            break;
          }
        }
        if (abandoned && FIRST_.retakes()) {
          go = retake();
          break;
        }
        // Where the window follows, the attempt is still the first on a kept Jacobian.
        if (done) FIRST_.stands();
        go = abandoned ? Go::Attempt : done ? Go::Accept : Go::Window;
      } else {
        go = Go::Regular;
      }
      break;
    }
    case Go::Regular: {
      if (st_.NSTEPS >= s_.MAXSTEPS) return -2;
      if (!budget_holds()) return kImplicitBudgetSpent;
      ++st_.NSTEPS;
      kc = k - 1;
      bool abandoned = false;
      for (int32_t j = 1; j <= k - 1; ++j)
        if (!column(j)) {
          abandoned = true;
          break;
        }
      if (abandoned) {
        go = Go::Attempt;
        break;
      }
      if (!(k == 2 || REJECTED_)) {
        if (ERRNRM_ <= 1.0) {
          go = Go::Accept;
          break;
        }
        if (ERRNRM_ > 4.0 * NJ(k) * NJ(k + 1)) {
          go = Go::Reject;
          break;
        }
      }
      if (!column(k)) {
        go = Go::Attempt;
        break;
      }
      kc = k;
      go = ERRNRM_ <= 1.0 ? Go::Accept : Go::Window;
      break;
    }
    case Go::Window: {
      go = Go::Reject;
      if (ERRNRM_ <= 2.0 * NJ(k + 1)) {
        kc = k + 1;
        if (!column(k + 1)) go = Go::Attempt;
        else if (ERRNRM_ <= 1.0) go = Go::Accept;
      }
      if (go != Go::Accept && FIRST_.retakes()) {
        go = retake();
        break;
      }
      FIRST_.stands();
      break;
    }
    case Go::Reject: {
      k = std::min({k, kc, kmax - 1});
      if (k > 2 && W(k - 1) < s_.ORDERDOWN * W(k)) --k;
      ++st_.NREJECT;
      H_ = DIRECTION * HH(k);
      LASTFLAG = false;
      lands = false;
      // A column of lower order may propose more than is left of the segment; the retry
      // never evaluates the works beyond its end.
      if (std::fabs(H_) >= std::fabs(XEND_ - X_)) {
        H_ = XEND_ - X_;
        lands = true;
      }
      REJECTED_ = true;
      go = FRESHJAC_ ? Go::Regular : Go::Attempt;
      break;
    }
    case Go::Accept: {
      X_ = lands ? XEND_ : X_ + H_;
      for (int32_t i = 1; i <= n_; ++i) Y_[i - 1] = T(1, i);
      scales();
      ++st_.NACCEPT;
      FRESHJAC_ = false;
      frame_.system->accepted(X_, Y_);
      int32_t kopt = 0;
      if (kc == 2) {
        kopt = REJECTED_ ? 2 : std::min(3, kmax - 1);
      } else if (kc <= k) {
        kopt = kc;
        if (W(kc - 1) < s_.ORDERDOWN * W(kc)) kopt = kc - 1;
        if (W(kc) < s_.ORDERUP * W(kc - 1)) kopt = std::min(kc + 1, kmax - 1);
      } else {
        kopt = kc - 1;
        if (kc > 3 && W(kc - 2) < s_.ORDERDOWN * W(kc - 1)) kopt = kc - 2;
        if (W(kc) < s_.ORDERUP * W(kopt)) kopt = std::min(kc, kmax - 1);
      }
      if (!REJECTED_) {
        double h = 0.0;
        if (kopt <= kc) h = HH(kopt);
        else if (kc < k && W(kc) < s_.ORDERUP * W(kc - 1)) h = HH(kc) * A(kopt + 1) / A(kc);
        else h = HH(kc) * A(kopt) / A(kc);
        k = kopt;
        H_ = DIRECTION * std::fabs(h);
      } else {
        k = std::min(kopt, kc);
        H_ = DIRECTION * std::min(std::fabs(H_), std::fabs(HH(k)));
        REJECTED_ = false;
      }
      go = Go::Attempt;
      break;
    }
    }
  }
}

}  // namespace

void seulex_sequence(int32_t sequence, int32_t kmax, int32_t* NJ_) {
  const OneBased<int32_t> NJ(NJ_);
  for (int32_t j = 1; j <= kmax; ++j) {
    switch (sequence) {
    case 1: NJ(j) = j <= 3 ? j : 2 * NJ(j - 2); break;
    case 3: NJ(j) = j; break;
    case 4: NJ(j) = j + 1; break;
    default: NJ(j) = j <= 2 ? j + 1 : 2 * NJ(j - 2); break;
    }
  }
}

void SEULEX(int32_t N, int32_t IFCN, double& X, double* Y, double XEND, double& H,
            const double* RTOL, const double* ATOL, int32_t TOLKIND, int32_t& MLFJAC,
            int32_t& MUFJAC, double* WORK_, int32_t LWORK, int32_t* IWORK_, int32_t LIWORK,
            int32_t& RESULTCODE, ImplicitFrame& frame) {
  if (N < 0 || LWORK < 20 || LIWORK < 20) {
    frame.maxStep = XEND - X;
    RESULTCODE = -1;
    return;
  }
  const OneBased<double> WORK(WORK_);
  const OneBased<int32_t> IWORK(IWORK_);
  Settings s;
  bool ARRET = false;
  s.MAXSTEPS = IWORK(kMaxSteps) == 0 ? 100000 : IWORK(kMaxSteps);
  if (s.MAXSTEPS <= 0) ARRET = true;
  s.KMAX = IWORK(kColumns) == 0 ? 12 : IWORK(kColumns);
  // Beyond 30 columns the sequences no longer fit the integer counts of sub-steps.
  if (s.KMAX <= 2 || s.KMAX > 30) ARRET = true;
  s.SEQUENCE = IWORK(kSequence) == 0 ? 2 : IWORK(kSequence);
  if (s.SEQUENCE < 1 || s.SEQUENCE > 4) ARRET = true;
  if (IWORK(kDenseMode) < 0 || IWORK(kDenseMode) > 1) ARRET = true;
  const int32_t r = IWORK(kDenseCount);
  if (r < 0 || r > N) ARRET = true;
  s.NTRIV = IWORK(kTrivial);
  s.MBLOCK = IWORK(kBlock);
  s.NREST = N - s.NTRIV;
  if (s.NTRIV == 0) s.MBLOCK = N;
  if (s.MBLOCK == 0) s.MBLOCK = s.NTRIV;
  if (s.NTRIV < 0 || s.MBLOCK < 0 || int64_t{s.NTRIV} + s.MBLOCK > N) ARRET = true;
  const auto option = [&](int slot, double fallback) {
    return WORK(slot) == 0.0 ? fallback : WORK(slot);
  };
  s.UROUND = option(1, 1e-16);
  if (!(s.UROUND > 0.0 && s.UROUND < 1.0)) ARRET = true;
  const double HMAX = option(2, XEND - X);
  frame.maxStep = HMAX;
  // The Jacobian is formed afresh above a contraction of the relative tolerance (at most
  // 1e-4); a pure absolute tolerance stands in for it as the relative one of a state of
  // magnitude 1 (tolerance_pair.h), so that the Jacobian is not formed at every step.
  s.THRJAC = option(3, std::min(tolerance_scale(RTOL[0], ATOL[0]), 1e-4));
  s.HFACMIN = option(4, 0.1);
  s.HFACMAX = option(5, 4.0);
  s.ORDERDOWN = option(6, 0.7);
  s.ORDERUP = option(7, 0.9);
  s.SAFETY1 = option(8, 0.6);
  s.SAFETY2 = option(9, 0.93);
  s.COSTSUBSTEP = option(10, 1.0) + option(13, 1.0);
  s.COSTJAC = option(11, 5.0);
  s.COSTDEC = option(12, 1.0);
  const int32_t nTol = TOLKIND == 0 ? 1 : N;
  for (int32_t i = 0; i < nTol; ++i)
    if (!tolerance_pair_usable(RTOL[i], ATOL[i], s.UROUND)) ARRET = true;
  s.AUTONOMOUS = IFCN == 0;
  // Full storage only: the banded Jacobian is not provided.
  if (MLFJAC < s.NREST) ARRET = true;
  MLFJAC = MUFJAC = s.NREST;
  s.LDFJAC = s.LDITER = std::max(s.NREST, 1);
  s.LINCASE = N > 2 && IWORK(kHessenberg) != 0 && s.NTRIV == 0 ? 7 : 1;

  const int64_t n = N, kmax = s.KMAX, nr = s.NREST, ld = s.LDFJAC;
  const int64_t iHH = 21 + 8 * n, iW = iHH + kmax, iA = iW + kmax, iFJAC = iA + kmax;
  // A caller that laid WORK out without whole matrices: the Jacobian is held compressed,
  // and neither it nor the iteration matrix lies in WORK.
  s.HELD = frame.holdMatrices && s.LINCASE == 1 && s.NTRIV == 0;
  const int64_t iE1 = iFJAC + (s.HELD ? 0 : ld * n), iT = iE1 + (s.HELD ? 0 : ld * nr);
  const int64_t lastWork = iT + kmax * n - 1 + kmax + (kmax + 2) * r + r * kmax * (kmax + 1) / 2;
  const int64_t lastIwork = 20 + r + n + kmax + nr;
  if (lastWork > LWORK || lastIwork > LIWORK) ARRET = true;
  if (ARRET) {
    RESULTCODE = -1;
    return;
  }
  // Nothing to integrate: no equations, or a segment of no length.
  if (N == 0 || XEND == X) {
    X = XEND;
    RESULTCODE = 1;
    return;
  }
  const Blocks b{.YH = WORK.at(21),
                 .DY = WORK.at(21 + n),
                 .YHH = WORK.at(21 + 3 * n),
                 .DYH = WORK.at(21 + 4 * n),
                 .DEL = WORK.at(21 + 5 * n),
                 .WH = WORK.at(21 + 6 * n),
                 .SCAL = WORK.at(21 + 7 * n),
                 .HH = WORK.at(iHH),
                 .W = WORK.at(iW),
                 .A = WORK.at(iA),
                 .FJAC = WORK.at(iFJAC),
                 .E1 = WORK.at(iE1),
                 .FMAS = WORK.at(iT),
                 .T = WORK.at(iT),
                 .IP = IWORK.at(21 + r),
                 .NJ = IWORK.at(21 + r + n),
                 .IPHES = IWORK.at(21 + r + n + kmax)};
  IntegratorStatistics stats;
  KeptJacobian own;  // a caller that keeps nothing: the call's own, fresh
  Core core(N, X, Y, XEND, HMAX, H, RTOL, ATOL, TOLKIND, s, b, stats, frame,
            frame.kept ? *frame.kept : own);
  RESULTCODE = core.run();
  const int32_t counters[7] = {stats.NRHS,    stats.NJACOB,  stats.NSTEPS, stats.NACCEPT,
                               stats.NREJECT, stats.NDECOMP, stats.NSOLVE};
  for (int kk = 0; kk < 7; ++kk) IWORK(kFirstStatistic + kk) = counters[kk];
  frame.system->rejected(stats.NSTEPS - stats.NACCEPT);
  frame.system->jacobians(stats.NJACOB);
}

}  // namespace velda::engine
