#pragma once
// Two rules that every integrator applies alike, whatever its own step and error control.
//
// The error weight floor. A weight is the scale that a local error is divided by before
// it is compared with 1 (ATOL + RTOL |y|, or the method's own form of it). With a pure
// relative tolerance a state that decays towards zero has a weight of zero, or of
// subnormal noise: every error test fails, the step shrinks into subnormal numbers and a
// call runs for ever. No weight is below the smallest normal number.
//
// The work budget. A call may cost at most a budget of work: a count of what its
// evaluations and linear algebra cost by the works' size, never a clock, so that a call
// ends at the same point on every machine. One unit of work is about the arithmetic of
// one state in one pass over the states; an evaluation of n states costs a fixed
// overhead (the driver's pass over the units, the method's own bookkeeping of a stage)
// plus n plus what the works' evaluations were counted to do beyond one pass of their
// units (common/counted_work.h: the passes around a recycle, the units' inner
// iterations; the mean of the evaluations of the works so far), a dense factorisation the multiply-adds it does, each a seventh of a unit (n^3 /
// 3 of them, n^3 / 21 units, on a full matrix; a matrix of few couplings leaves most
// columns as they are, and a visit of a column counts as a few), a dense solve n^2 / 7, a
// Krylov iteration an evaluation and 4 n.
// The budget is a base count plus the span times the stiffness bound (the spectral
// radius per hour that a works is assumed to stay below, or the method's own larger
// estimate of it), in the method's units (an attempt, or a group of evaluations), each at
// what it costs on this works; and never more than one ceiling of work, whatever the
// span and the works. An explicit method needs about one step per unit of span times
// stiffness, so that an integration that gets past its budget creeps instead of
// progressing: it ends the call with no progress (status 5), at the last step it
// accepted. The ceiling bounds the processor time of a call as a limit on the steps of
// one call does, on a works of two states as on one of a thousand: a small stiff works
// may take millions of cheap evaluations in a sound call (the stiff Van der Pol
// oscillator, an hour of it with a functional iteration), a large one a fraction of
// that. A method whose attempt costs a number of evaluations that grows with the step
// or the spectral radius (the stabilised methods' stages, the fixed-step method's
// passes of many steps) spends what its attempts evaluate; step doubling spends one
// attempt for each trial of a step, as a two-stage method does; a method that solves
// spends its factorisations and solves beside its evaluations (the implicit one-step
// methods, whose own limit of 100 000 attempts allows millions of Newton iterations on a
// large works, among them: their unit is an attempt, its evaluations and factorisations).
//
// Rates that are not finite. A works whose rates come out as not a number or infinite
// at a trial state gives a method nothing to step with: its error tests fail, and a
// method that shrinks its step towards the time where the rates went bad creeps up to it
// for ever. The works' evaluation counts such evaluations (note_unusable_rates); a call
// in which more than kUnusableRateAttempts attempts met one ends as a spent budget does.
// A method that shrinks a step that overshot into values that overflow meets a few.
//
// Use, in a call from T to TOUT on n states:
//   StepBudget budget(TOUT - T, n);       // or budget(TOUT - T, n, rho) with an estimate,
//                                         // budget(TOUT - T, n, rho, 6) for six stages
//   ...
//   scale = floored_weight(ATOL + RTOL * std::fabs(y[i]));
//   ...
//   if (!budget.spend()) { /* end the call: no progress */ }   // before every attempt
// A driver that calls an integrator repeatedly to reach one stop keeps one budget across
// those calls and spends what each of them took. A budget that ends a call leaves a note
// of itself on the thread (spent_budget()), from which the driver writes the method's
// message.

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/counted_work.h"
#include "linalg/multiply_adds.h"

namespace velda::engine {

// The smallest error weight: the smallest normal double.
inline constexpr double kSmallestErrorWeight = std::numeric_limits<double>::min();

// The weight w, or the floor where w is below it or is not a number.
constexpr double floored_weight(double w) {
  return w >= kSmallestErrorWeight ? w : kSmallestErrorWeight;
}

// State i's weight w on the run's tolerances, times its factor where a unit holds some
// states finer than them (factors null: none), floored.
constexpr double factored_weight(double w, const double* factors, int32_t i) {
  return floored_weight(factors != nullptr ? factors[i] * w : w);
}

// The spectral radius (per hour) that a works is assumed to stay below: the bound that
// the stabilised methods with a fixed spectral radius step with.
inline constexpr double kStiffnessBound = 4.08e6;
// Units (attempts, or groups of evaluations) that any call may take, however short its
// span, where the ceiling allows them.
inline constexpr int64_t kBaseStepAttempts = 100000;
// The fixed cost of one evaluation of the works, in units of work: what the driver's pass
// over the units and a stage's bookkeeping cost beside the n states' own arithmetic.
inline constexpr int64_t kEvaluationOverhead = 125;
// The work that no call may pass, however long its span and whatever the works.
inline constexpr int64_t kMostWork = 700'000'000;
// The ceiling of the implicit one-step methods (RADAU5, RADAU, SDIRK4, SODEX, SEULEX):
// their units of work run at about half the processor time of the others' (a stage's
// Newton iterations reuse one factorisation and its solves), so that twice the ceiling
// bounds their calls in the time the others take to theirs, and a sound call of a large
// works at a tight tolerance (655 states at 1e-10 over an hour, about 9e8 units) is not cut.
inline constexpr int64_t kMostImplicitWork = 2 * kMostWork;
// Attempts of one call that may meet rates that are not finite.
inline constexpr int64_t kUnusableRateAttempts = 10;

// What the pieces of a call cost on a works of n states. A multiply-add of a dense
// factorisation or solve runs at about a seventh of a unit (0.8 ns against the 5.5 ns of
// a state in an evaluation of a thousand states, measured): a factorisation of n^3 / 3
// of them costs n^3 / 21, a solve of n^2 costs n^2 / 7.
inline constexpr int64_t kMultiplyAddsPerUnit = 7;
// An evaluation of n states: the fixed overhead and the states' own pass, and what the
// works' evaluations were counted to do beyond that (common/counted_work.h: the output
// passes around a recycle, the units' inner iterations), as the mean of those made so far
// on this thread's works; a system that counts nothing costs the first two alone.
inline int64_t evaluation_work(int64_t n) {
  return kEvaluationOverhead + (n > 0 ? n : 0) + counted_evaluation_price();
}
constexpr int64_t dense_factorisation_work(int64_t n) {
  return kEvaluationOverhead + (n > 0 ? n * n * n / (3 * kMultiplyAddsPerUnit) : 0);
}
constexpr int64_t dense_solve_work(int64_t n) {
  return kEvaluationOverhead + (n > 0 ? n * n / kMultiplyAddsPerUnit : 0);
}
// The multiply-adds a dense factorisation did (linalg/multiply_adds.h), beside its fixed
// cost: on a matrix of few couplings far less than dense_factorisation_work, which
// counts every entry as if the matrix were full.
constexpr int64_t dense_factorisation_done(int64_t multiplyAdds) {
  return multiplyAdds > 0 ? multiplyAdds / kMultiplyAddsPerUnit : 0;
}
// A banded factorisation of half-bandwidths ml and mu, and a solve with it.
constexpr int64_t band_factorisation_work(int64_t n, int64_t ml, int64_t mu) {
  return kEvaluationOverhead + (n > 0 ? n * (ml + 1) * (ml + mu + 1) / kMultiplyAddsPerUnit : 0);
}
constexpr int64_t band_solve_work(int64_t n, int64_t ml, int64_t mu) {
  return kEvaluationOverhead + (n > 0 ? n * (2 * ml + mu + 1) / kMultiplyAddsPerUnit : 0);
}
// A sparse factorisation and solve by the entries of its factors.
constexpr int64_t sparse_factorisation_work(int64_t factorEntries) {
  return kEvaluationOverhead + 4 * factorEntries;
}
constexpr int64_t sparse_solve_work(int64_t factorEntries) {
  return kEvaluationOverhead + 2 * factorEntries;
}
// One iteration of a Krylov method: an evaluation for the product and a few passes over
// the states.
inline int64_t krylov_iteration_work(int64_t n) { return evaluation_work(n) + 4 * (n > 0 ? n : 0); }

// Evaluations of the works on this thread whose rates were not all finite.
inline thread_local int64_t t_unusableRateEvaluations = 0;
inline void note_unusable_rates() { ++t_unusableRateEvaluations; }

// The note a budget leaves on its thread when it ends a call.
struct SpentBudget {
  bool spent = false;
  bool unusableRates = false;  // ended by rates that are not finite, not by its work
  int64_t limit = 0;           // units of work
  int64_t used = 0;
  int64_t unitWork = 0;  // what one evaluation of the works costs
};
inline thread_local SpentBudget t_spentBudget;

// What the busiest budget on this thread used since the last reset, for measurements:
// its work, its limit and the largest single spend against it (a method ends at the
// first spend that passes the limit, so used - largestSpend stays within it).
struct BudgetUse {
  int64_t used = 0;
  int64_t limit = 0;
  int64_t largestSpend = 0;
};
inline thread_local BudgetUse t_budgetUse;
inline const BudgetUse& busiest_budget() { return t_budgetUse; }
inline void reset_busiest_budget() { t_budgetUse = BudgetUse{}; }
inline const SpentBudget& spent_budget() { return t_spentBudget; }
inline void clear_spent_budget() { t_spentBudget = SpentBudget{}; }

// The work a call over `span` on n states may cost with a spectral radius `stiffness`
// (the stiffness bound where that is larger or not a number), for a method whose unit
// costs `evaluationsPerUnit` evaluations, up to the ceiling. A span that is not a finite
// number has no budget beyond the base.
inline int64_t work_budget(double span, int64_t n, double stiffness = kStiffnessBound,
                           int32_t evaluationsPerUnit = 1, int64_t ceiling = kMostWork) {
  const double rho = stiffness > kStiffnessBound ? stiffness : kStiffnessBound;
  double units = std::fabs(span) * rho;
  if (!std::isfinite(units)) units = 0.0;
  const double work = (static_cast<double>(kBaseStepAttempts) + std::ceil(units)) *
                      (evaluationsPerUnit > 1 ? evaluationsPerUnit : 1) *
                      static_cast<double>(evaluation_work(n));
  return work < static_cast<double>(ceiling) ? static_cast<int64_t>(work) : ceiling;
}

class StepBudget {
public:
  StepBudget(double span, int64_t n, double stiffness = kStiffnessBound,
             int32_t evaluationsPerUnit = 1, int64_t ceiling = kMostWork)
      : span_(span),
        n_(n),
        evaluationsPerUnit_(evaluationsPerUnit > 1 ? evaluationsPerUnit : 1),
        ceiling_(ceiling),
        stiffness_(stiffness),
        pricedAt_(evaluation_work(n)),
        limit_(work_budget(span, n, stiffness, evaluationsPerUnit, ceiling)) {}
  ~StepBudget() {
    if (used_ >= t_budgetUse.used) t_budgetUse = {used_, limit_, largestSpend_};
  }
  StepBudget(const StepBudget&) = delete;
  StepBudget& operator=(const StepBudget&) = delete;

  // Counts `units` more of the method's units; false once the work passes the budget, or
  // more attempts than kUnusableRateAttempts met rates that are not finite, and from
  // then on.
  bool spend(int64_t units = 1) { return spend_work(units * unit_work()); }
  // Counts `work` more units of work (factorisations, solves, evaluations counted apart).
  bool spend_work(int64_t work) {
    used_ += work;
    if (work > largestSpend_) largestSpend_ = work;
    if (t_unusableRateEvaluations != unusableSeen_) {
      unusableSeen_ = t_unusableRateEvaluations;
      ++unusableAttempts_;
    }
    return !check();
  }
  // Whether `work` more would stay within the budget; where it would not, the budget is
  // spent and says so, so that a method that asks before a piece of work of a known size
  // ends within its budget rather than one piece past it.
  bool holds(int64_t work) {
    reprice();
    if (used_ + work <= limit_) return true;
    used_ = used_ > limit_ ? used_ : limit_ + 1;
    return !check();
  }
  bool spent() const { return used_ > limit_ || unusableAttempts_ > kUnusableRateAttempts; }
  // A larger spectral radius that the method has come to know of widens the budget.
  void allow_stiffness(double stiffness) {
    if (stiffness > stiffness_) stiffness_ = stiffness;
    const int64_t wider = work_budget(span_, n_, stiffness, evaluationsPerUnit_, ceiling_);
    if (wider > limit_) limit_ = wider;
  }
  int64_t limit() const { return limit_; }
  int64_t used() const { return used_; }
  // What one of the method's units costs on this works.
  int64_t unit_work() const { return evaluationsPerUnit_ * evaluation_work(n_); }

private:
  // True once spent; the first time, the note on the thread.
  bool check() {
    reprice();
    if (!spent()) return false;
    if (!noted_) {
      noted_ = true;
      t_spentBudget = {true, used_ <= limit_, limit_, used_, evaluation_work(n_)};
    }
    return true;
  }
  // The budget counts the method's units at what an evaluation was counted to cost: as
  // the works' price is learnt from its evaluations, the limit of units stays and its
  // work follows the price, up to the ceiling.
  void reprice() {
    const int64_t price = evaluation_work(n_);
    if (price <= pricedAt_) return;
    pricedAt_ = price;
    const int64_t wider = work_budget(span_, n_, stiffness_, evaluationsPerUnit_, ceiling_);
    if (wider > limit_) limit_ = wider;
  }
  double span_;
  int64_t n_;
  int32_t evaluationsPerUnit_;
  int64_t ceiling_;
  double stiffness_;
  int64_t pricedAt_;
  int64_t limit_;
  int64_t used_ = 0;
  int64_t unusableSeen_ = t_unusableRateEvaluations;
  int64_t unusableAttempts_ = 0;
  int64_t largestSpend_ = 0;
  bool noted_ = false;
};

}  // namespace velda::engine
