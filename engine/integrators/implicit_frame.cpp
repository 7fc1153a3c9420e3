/*
 * Charges an integrator call's work to its budget: FCN and the linear algebra add to pendingWork,
 * and attempt() spends that sum together with the dense multiply-adds done since it last ran.
 * Without a budget every attempt is allowed. The rest prices factorisations and solves, moves the
 * outputs to their copy and back, and maps a result code to the status.
 */
#include "integrators/implicit_frame.h"

#include <algorithm>

#include "linalg/sparse_newton.h"

namespace velda::engine {

namespace {
constexpr int32_t kSuccess = -2;
constexpr int32_t kInputError = 3;
constexpr int32_t kNoProgress = 5;
}  // namespace

void ImplicitFrame::FCN([[maybe_unused]] int32_t NEQ, double T, const double* state,
                        double* F) const {
  pendingWork += evaluation_work(NEQ);
  system->derivatives(T, state, F);
}

bool ImplicitFrame::attempt() const {
  const int64_t multiplyAdds = factor_multiply_adds();
  const int64_t work = pendingWork + dense_factorisation_done(multiplyAdds - countedMultiplyAdds);
  countedMultiplyAdds = multiplyAdds;
  pendingWork = 0;
  return !budget || budget->spend_work(work);
}

bool ImplicitFrame::attempt(const IntegratorStatistics& st, int64_t factorisation,
                            int64_t solve) const {
  // Charges the counts that are new: with NDECOMP at 5 and 3 already counted, two factorisations.
  // The marks must start at zero together with the statistics, or the differences are wrong.
  count(int64_t{st.NDECOMP - countedDecompositions} * factorisation +
        int64_t{st.NSOLVE - countedSolves} * solve);
  countedDecompositions = st.NDECOMP;
  countedSolves = st.NSOLVE;
  return attempt();
}

int64_t iteration_factorisation_work(int64_t n, const SparseNewton* sparse, bool banded, int64_t ml,
                                     int64_t mu, bool complex) {
  const int64_t real = sparse   ? sparse_factorisation_work(sparse->factor_entries())
                       : banded ? band_factorisation_work(n, ml, mu)
                                : kEvaluationOverhead;
  // One complex multiplication takes four real ones.
  return complex ? 4 * real : real;
}

int64_t iteration_solve_work(int64_t n, const SparseNewton* sparse, bool banded, int64_t ml,
                             int64_t mu, bool complex) {
  const int64_t real = sparse   ? sparse_solve_work(sparse->factor_entries())
                       : banded ? band_solve_work(n, ml, mu)
                                : dense_solve_work(n);
  return complex ? 4 * real : real;
}

void ImplicitFrame::save_outputs() const {
  // Does nothing where the caller gave no copy.
  if (outputCopy) velda::engine::save_outputs(*system, outputCopy);
}

void ImplicitFrame::restore_outputs() const {
  if (outputCopy) velda::engine::restore_outputs(*system, outputCopy);
}

void radau_outcome(int32_t RESULTCODE, int32_t& status) {
  switch (RESULTCODE) {
  case 1:
  case 2: status = kSuccess; break;
  case -1: status = kInputError; break;
  default: status = kNoProgress; break;
  }
}

}  // namespace velda::engine
