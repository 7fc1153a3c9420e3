#include "integrators/radau_core.h"

namespace velda::engine::radau_detail {

// The held Jacobian, which the real and every complex iteration matrix are factorised
// from; false where no pattern could be taken (the factorisation then fails).
bool Core::held_jacobian() {
  const ColumnGroups& g =
      held_groups(frame_.system ? frame_.system->column_groups() : nullptr, n_, WHOLE_);
  jacSaved_.resize(static_cast<size_t>(n_));
  jacDeltas_.resize(static_cast<size_t>(n_));
  bool held = held_difference_jacobian(
      E1S_, g, Y_, a_.Y0, a_.CONT, jacSaved_.data(), jacDeltas_.data(),
      [&](double y) { return std::sqrt(s_.UNITROUND * std::max(1.0e-5, std::fabs(y))); },
      [&](const double* y, double* f) { F(TNOW_, y, f); });
  for (int k = 1; k <= 3 && held; ++k) {
    held = E2S_[k].prepare_held(&g, n_, false);
    E2S_[k].read_held(E1S_);
  }
  if (!held) {
    E1S_.prepare(nullptr, n_);
    for (int k = 1; k <= 3; ++k) E2S_[k].prepare(nullptr, n_);
  }
  return held;
}

void Core::jacobian() {
  ++st_.NJACOB;
  if (s_.HELD) {
    held_jacobian();
    frame_.restore_outputs();
    FRESHJAC_ = true;
    HESSFRESH_ = true;
    return;
  }
  const ColumnGroups* groups = frame_.system ? frame_.system->column_groups() : nullptr;
  // Only a Jacobian by the groups is zero outside their pattern; the full case alone. Its
  // iteration matrices are then factorised on the pattern, which reads nothing outside it:
  // those rows are not written (a dense factorisation follows a Jacobian written whole).
  const ColumnGroups* pattern =
      groups && groups->n == n_ && structure_case(s_.LINCASE) == 1 ? groups : nullptr;
  bool sparse = E1S_.prepare(pattern, n_);
  for (int k = 1; k <= 3; ++k) sparse = E2S_[k].prepare(pattern, n_) && sparse;
  if (!sparse) {
    E1S_.prepare(nullptr, n_);
    for (int k = 1; k <= 3; ++k) E2S_[k].prepare(nullptr, n_);
  }
  if (groups && groups->n == n_) {
    // Columns that reach disjoint rows of the works are perturbed together.
    jacSaved_.resize(static_cast<size_t>(n_));
    jacDeltas_.resize(static_cast<size_t>(n_));
    grouped_difference_jacobian(
        *groups, Y_, a_.Y0, a_.CONT, jacSaved_.data(), jacDeltas_.data(), s_.NTRIV, a_.FJAC,
        s_.LDFJAC,
        [&](double y) { return std::sqrt(s_.UNITROUND * std::max(1.0e-5, std::fabs(y))); },
        [&](const double* y, double* f) { F(TNOW_, y, f); }, !sparse);
  } else {
    const ColumnMajor<double> FJAC(a_.FJAC, s_.LDFJAC);
    for (int32_t i = 1; i <= n_; ++i) {
      const double ysafe = Y_[i - 1];
      const double delta = std::sqrt(s_.UNITROUND * std::max(1.0e-5, std::fabs(ysafe)));
      Y_[i - 1] = ysafe + delta;
      F(TNOW_, Y_, a_.CONT);
      for (int32_t j = s_.NTRIV + 1; j <= n_; ++j)
        FJAC(j - s_.NTRIV, i) = (a_.CONT[j - 1] - a_.Y0[j - 1]) / delta;
      Y_[i - 1] = ysafe;
    }
  }
  frame_.restore_outputs();
  FRESHJAC_ = true;
  HESSFRESH_ = true;
}

void Core::decide_stages() {
  int32_t next = NSTAGE_;
  ++NSINCE_;
  const double HRATIO = H_ / HPREV_;
  RATESMOOTH_ = std::min(10.0, std::max(RATE_, 0.5 * RATESMOOTH_));
  if (NEWTITER_ > 1 && RATESMOOTH_ <= s_.UPTHETA && s_.UPRATIOMIN < HRATIO &&
      HRATIO < s_.UPRATIOMAX)
    next = std::min(s_.MAXSTAGES, NSTAGE_ + 2);
  if (RATESMOOTH_ >= s_.DOWNTHETA || NEWTFAIL_ || NEWTSLOW_)
    next = std::max(s_.MINSTAGES, NSTAGE_ - 2);
  if (NSINCE_ <= 10) next = std::min(NSTAGE_, next);
  STAGECHG_ = next != NSTAGE_;
  NEWTFAIL_ = NEWTSLOW_ = false;
  if (STAGECHG_) {
    NSTAGE_ = next;
    NSINCE_ = 1;
    coefficients();
    scales();
  }
}

bool Core::factorise() {
  IFAILED_ = false;
  if (VARORDER_) decide_stages();
  const RadauStageSet& c = *set_;
  SHIFTR_ = c.U1 / H_;
  int32_t IFAIL = 0;
  if (s_.HELD && !E1S_.active()) {  // no whole matrix to fall back on
    IFAILED_ = true;
    return false;
  }
  DECOMR(n_, a_.FJAC, s_.LDFJAC, a_.FMAS, 1, 0, 0, s_.NTRIV, s_.MBLOCK, s_.NREST, SHIFTR_, a_.E1,
         s_.LDITER, a_.IPE1, IFAIL, s_.LINCASE, HESSFRESH_, a_.IPHES, e1s());
  if (IFAIL != 0) {
    IFAILED_ = true;
    return false;
  }
  for (int k = 1; k <= (NSTAGE_ - 1) / 2; ++k) {
    ALPHN_[k] = c.ALPH[k] / H_;
    BETAN_[k] = c.BETA[k] / H_;
    DECOMC(n_, a_.FJAC, s_.LDFJAC, a_.FMAS, 1, 0, 0, s_.NTRIV, s_.MBLOCK, s_.NREST, ALPHN_[k],
           BETAN_[k], E2R(k), E2I(k), s_.LDITER, IP2(k), IFAIL, s_.LINCASE, e2s(k));
    if (IFAIL != 0) {
      IFAILED_ = true;
      return false;
    }
  }
  ++st_.NDECOMP;
  return true;
}

// A singular matrix, a Newton iteration that diverged or ran out of iterations: the step
// is halved, until the matrix has been singular too often.
Core::Go Core::failure(bool singular, int32_t& result) {
  NEWTFAIL_ = true;
  result = 0;
  if (singular && ++NSINGULAR_ >= kSingularLimit) {
    result = -4;
    return Go::Jacobian;
  }
  H_ *= 0.5;
  REJECTED_ = true;
  LASTSTEP_ = false;
  return FRESHJAC_ ? Go::Factorise : Go::Jacobian;
}

}  // namespace velda::engine::radau_detail
