#pragma once
// What the implicit and linearly implicit integrators (methods 20, 21, 27, 32 and 33)
// share as the engine calls them: the system that every derivative evaluation goes to,
// the right-hand side in the four-argument form that their cores and error estimates
// call, the counters of one integrator call, and how the outcome of a Radau integrator
// becomes the status word.

#include <cstdint>

#include "integrators/ode_system.h"
#include "integrators/step_budget.h"

namespace velda::engine {

struct KeptJacobian;
class SparseNewton;

// RESULTCODE of an implicit one-step method whose call spent its work budget: the call
// ends before its next attempt, at the last step it accepted.
inline constexpr int32_t kImplicitBudgetSpent = -5;

// The counters of one integrator call, zeroed at its start.
struct IntegratorStatistics {
  int32_t NRHS = 0;     // right-hand-side evaluations (difference Jacobians not counted)
  int32_t NJACOB = 0;   // Jacobian evaluations
  int32_t NSTEPS = 0;   // step attempts
  int32_t NACCEPT = 0;  // accepted steps
  int32_t NREJECT = 0;  // rejected steps
  int32_t NDECOMP = 0;  // factorisations
  int32_t NSOLVE = 0;   // linear solves (Newton iterations)
};

// A non-owning reference to FCN(NEQ, T, state, F): F := dY/dt at (T, state). The
// object referred to must outlive every call through the reference.
class RightHandSide {
public:
  template <class F>
  explicit RightHandSide(F& f)
      : object_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* o, int32_t n, double t, const double* y, double* dy) {
          (*static_cast<F*>(o))(n, t, y, dy);
        }) {}

  void operator()(int32_t NEQ, double T, const double* state, double* F) const {
    call_(object_, NEQ, T, state, F);
  }

private:
  void* object_;
  void (*call_)(void*, int32_t, double, const double*, double*);
};

// The pass-through block of one integrator call.
struct ImplicitFrame {
  // The system integrated: for the works, the flowsheet's derivative evaluation with
  // the caller's OutputArray and the previous-flow area of the method's work array.
  OdeSystem* system = nullptr;
  // The method's output copy (scratch vector A), system->output_count() elements.
  double* outputCopy = nullptr;
  // The largest step that the last call integrated with. It is the frame's own cell:
  // the run's maximum step in RealControl and in the driver's copy of it is never
  // replaced by it, so one segment's length never limits the next.
  double maxStep = 0.0;
  // The caller laid the work array out without whole matrices: a method that can hold
  // its full Jacobian compressed by the system's structure does so (and needs no room
  // for them); one that cannot reads the work array as it always does.
  bool holdMatrices = false;
  // The run's kept Jacobian (kept_jacobian.h), null where the caller keeps nothing from
  // one call to the next: the method then starts every call on a fresh Jacobian.
  KeptJacobian* kept = nullptr;
  // The call's work budget (step_budget.h), null where the caller sets none. Every
  // evaluation through FCN and every factorisation and solve the method counts is work
  // against it; the method asks attempt() before each of its attempts, so that a call
  // whose own step limit would allow millions of Newton iterations on a large works ends
  // within the bound every other method keeps.
  StepBudget* budget = nullptr;
  mutable int64_t pendingWork = 0;  // counted since the last attempt
  // The dense factorisations' multiply-adds on this thread (linalg/multiply_adds.h) as
  // they stood at the last attempt; the caller sets it with the budget.
  mutable int64_t countedMultiplyAdds = 0;

  // One evaluation of the derivatives at (T, state); NEQ is system->size().
  void FCN(int32_t NEQ, double T, const double* state, double* F) const;
  // Work of the method's linear algebra (the costs below), charged at the next attempt.
  void count(int64_t work) const { pendingWork += work; }
  // Spends what the call did since the last attempt; false once the budget is spent.
  bool attempt() const;
  // The same, for a method whose linear algebra is counted by its statistics: the
  // factorisations and solves since the last attempt, each at the cost given.
  bool attempt(const IntegratorStatistics& st, int64_t factorisation, int64_t solve) const;
  mutable int32_t countedDecompositions = 0, countedSolves = 0;

  // The OutputArray into the output copy and back. The copy is taken after each
  // evaluation at an accepted point and put back after the difference quotients of a
  // Jacobian, so that the outputs of a state perturbed in one component are never what
  // the units see next or what a call that ends there leaves behind.
  void save_outputs() const;
  void restore_outputs() const;
};

// What a factorisation of one iteration matrix of order n, and a solve with it, cost:
// by the entries of its factors where it is held sparse, by its band where banded
// (half-bandwidths ml and mu), else as a dense matrix; a complex matrix four times a
// real one of the same shape. A dense factorisation costs its fixed part here: its
// multiply-adds are counted as it does them, and attempt() charges them.
int64_t iteration_factorisation_work(int64_t n, const SparseNewton* sparse, bool banded, int64_t ml,
                                     int64_t mu, bool complex);
int64_t iteration_solve_work(int64_t n, const SparseNewton* sparse, bool banded, int64_t ml,
                             int64_t mu, bool complex);

// RESULTCODE of RADAU and RADAU5 into the status word: 1 or 2 (end reached) give -2;
// -1 (invalid input, nothing integrated) gives 3; -2 (step limit), -3 (step too small),
// -4 (iteration matrix singular too often), -5 (work budget spent) and anything else
// give 5, so that no failed
// call is taken for a success or leaves a start status behind.
void radau_outcome(int32_t RESULTCODE, int32_t& status);

}  // namespace velda::engine
