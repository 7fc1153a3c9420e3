// MEBDF's linear algebra: the iteration matrix I - h EL(1) J from a difference Jacobian
// with its factors, and the iteration of one implicit stage on it.

#include "integrators/mebdf_work.h"

#include "linalg/column_groups.h"
#include "linalg/dense_lu.h"
#include "linalg/held_jacobian.h"

namespace velda::engine::mebdf_work {

void Mebdf::PSET(double scale, int32_t& IER) {
  double* y1 = Y(1);
  const double* ymax = YMAX();
  const double* save2 = SAVE2();
  double* wrk = ERROR();
  double* pw = PW();
  double* pwcopy = PWCOPY();
  double fnorm = 0.0;
  for (int32_t i = 0; i < n_; ++i) fnorm += save2[i] * save2[i];
  const double R0 = std::fabs(m_.H) * std::sqrt(fnorm) * 1000.0 * m_.UROUND;
  const auto increment = [&](int32_t j) {
    double R = m_.EPSJAC * ymax[j] / factor(j);
    if (R0 > R) R = R0;  // an increment floor that is not a number is ignored
    return R;
  };
  const ColumnGroups* groups = f_.column_groups();
  if (m_.heldMatrix) {
    // I - h EL(1) J held compressed: the quotients the loops below form, in the rows each
    // column reaches (the Jacobian's copy has nowhere to go and is never read).
    const ColumnGroups& g = held_groups(groups, n_, m_.wholeGroups);
    ++m_.NJE;
    f_.jacobians(1);
    if (!m_.sparse.prepare_held(&g, n_)) {
      IER = 1;
      return;
    }
    m_.sparse.read_held(m_.sparse.held());
    m_.groupScratch.resize(2 * static_cast<size_t>(n_));
    grouped_differences(
        g, y1, wrk, m_.groupScratch.data(), m_.groupScratch.data() + n_,
        [&](int32_t j, double) { return increment(j); },
        [&](const double* y, double* f) { rhs(m_.T, y, f); },
        [&](int32_t j, double R, const double* f) {
          const double d = scale / R;
          m_.sparse.hold_scaled_column(g, j, d, f, save2);
        });
    m_.sparse.finish_held();
    IER = m_.sparse.factor(nullptr, n_, 1.0, 1.0);
    return;
  }
  const bool grouped = groups && groups->n == n_;
  // A matrix by the works' groups is zero outside their pattern and is factorised on it:
  // only the rows each column reaches are written then (the sparse factorisation reads
  // nothing else, and a dense one always follows a matrix written whole).
  const bool sparse = m_.sparse.prepare(grouped ? groups : nullptr, n_);
  if (grouped) {
    // Columns that reach disjoint rows are moved together, each by its own increment,
    // and each takes the quotients of the rows it reaches as the loop below would.
    m_.groupScratch.resize(2 * static_cast<size_t>(n_));
    grouped_differences(
        *groups, y1, wrk, m_.groupScratch.data(), m_.groupScratch.data() + n_,
        [&](int32_t j, double) { return increment(j); },
        [&](const double* y, double* f) { rhs(m_.T, y, f); },
        [&](int32_t j, double R, const double* f) {
          const double d = scale / R;
          double* copy = pwcopy + int64_t{j} * n_;
          double* column = pw + int64_t{j} * n_;
          if (!sparse) {
            std::fill(copy, copy + n_, 0.0);
            std::fill(column, column + n_, 0.0);
          }
          for_reached_rows(*groups, j, 0, [&](int32_t i) {
            const double delta = f[i] - save2[i];
            copy[i] = delta / R;
            column[i] = delta * d;
          });
        });
  } else {
    for (int32_t j = 0; j < n_; ++j) {
      const double yj = y1[j];
      const double R = increment(j);
      y1[j] = yj + R;
      const double d = scale / R;
      rhs(m_.T, y1, wrk);
      for (int32_t i = 0; i < n_; ++i) {
        const double delta = wrk[i] - save2[i];
        pwcopy[i + int64_t{j} * n_] = delta / R;
        pw[i + int64_t{j} * n_] = delta * d;
      }
      y1[j] = yj;
    }
  }
  ++m_.NJE;
  f_.jacobians(1);
  for (int32_t j = 0; j < n_; ++j) pw[j + int64_t{j} * n_] += 1.0;
  if (sparse) {
    IER = m_.sparse.factor(pw, n_, 1.0, 0.0);
    return;
  }
  DEC(n_, n_, pw, ipiv_, IER);
}

void Mebdf::solve_pw(double* b) {
  if (m_.sparse.active()) m_.sparse.solve(b);
  else SOL(n_, n_, PW(), b, ipiv_);
}

bool Mebdf::ITRAT2(double HEL1, double& CRATE, double& TCRAT, int32_t& M, int32_t startMode) {
  double* save1 = SAVE1();
  double* save2 = SAVE2();
  double* err = ERROR();
  const double* arh = ARH();
  const double* y1 = Y(1);
  const double* ymax = YMAX();
  // A correction: the residual solved with the factors, accumulated into the iterate.
  const auto correct = [&]() {
    for (int32_t i = 0; i < n_; ++i) save1[i] = arh[i] + HEL1 * save2[i] - save1[i];
    solve_pw(save1);
    double D = 0.0;
    for (int32_t i = 0; i < n_; ++i) {
      D += (save1[i] / ymax[i]) * (save1[i] / ymax[i]);
      err[i] += save1[i];
      save1[i] = y1[i] + err[i];
    }
    return D;
  };
  double Dprev = 0.0;
  if (startMode != 1) {
    Dprev = correct();
    TCRAT += CRATE;
    M = 1;
    rhs(m_.T, save1, save2);
  }
  for (;;) {
    const double D = correct();
    if (M != 0 && Dprev != 0.0) {
      const double ratio = D / Dprev;
      CRATE = (ratio > 0.9 * CRATE) ? ratio : 0.9 * CRATE;
    }
    TCRAT += CRATE;
    if (D * std::min(1.0, 2.0 * CRATE) < m_.BND) return true;
    if (M != 0 && D > Dprev) return false;
    Dprev = D;
    if (M == 3) return false;
    ++M;
    rhs(m_.T, save1, save2);
  }
}

}  // namespace velda::engine::mebdf_work
