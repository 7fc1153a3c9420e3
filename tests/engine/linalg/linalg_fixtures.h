#pragma once
// Matrices for the linear-algebra tests: column storage with a leading dimension and
// 1-based access, band packing, reproducible random matrices, and an independent
// complex Gaussian elimination that serves as the reference solution.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

namespace velda::engine::testing {

using cplx = std::complex<double>;

class Mat {
public:
  Mat(int rows, int cols, int ld = 0, double fill = 0.0)
      : rows_(rows),
        cols_(cols),
        ld_(ld > 0 ? ld : rows),
        v_(static_cast<std::size_t>(ld_) * cols, fill) {}

  static Mat from_rows(std::initializer_list<std::initializer_list<double>> rows, int ld = 0) {
    const int n_rows = static_cast<int>(rows.size());
    const int n_cols = static_cast<int>(rows.begin()->size());
    Mat m(n_rows, n_cols, ld);
    int i = 1;
    for (const auto& row : rows) {
      int j = 1;
      for (double x : row) m(i, j++) = x;
      ++i;
    }
    return m;
  }

  double& operator()(int i, int j) { return v_[static_cast<std::size_t>(j - 1) * ld_ + (i - 1)]; }
  double operator()(int i, int j) const {
    return v_[static_cast<std::size_t>(j - 1) * ld_ + (i - 1)];
  }
  double* data() { return v_.data(); }
  const double* data() const { return v_.data(); }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int ld() const { return ld_; }
  const std::vector<double>& values() const { return v_; }

private:
  int rows_, cols_, ld_;
  std::vector<double> v_;
};

// Uniform entries in [-1, 1], with `diag` added on the diagonal; entries outside the
// band (i - j > ml or j - i > mu) are zero.
inline Mat random_matrix(int n, unsigned seed, double diag = 0.0, int ml = -1, int mu = -1) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  if (ml < 0) ml = n;
  if (mu < 0) mu = n;
  Mat a(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      if (i - j <= ml && j - i <= mu) a(i, j) = u(gen) + (i == j ? diag : 0.0);
  return a;
}

inline std::vector<double> random_vector(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> x(n);
  for (double& e : x) e = u(gen);
  return x;
}

// Band storage of a square matrix for the band LU routines: element (i, j) in row
// i - j + ML + MU + 1 of column j; rows 1 to ML and the positions outside the matrix
// hold `junk`, which the routines must never let into the result.
inline Mat to_band(const Mat& a, int ml, int mu, int ld = 0, double junk = 0.0) {
  const int n = a.cols();
  Mat b(2 * ml + mu + 1, n, ld > 0 ? ld : 2 * ml + mu + 1, junk);
  for (int j = 1; j <= n; ++j)
    for (int i = std::max(1, j - mu); i <= std::min(n, j + ml); ++i)
      b(i - j + ml + mu + 1, j) = a(i, j);
  return b;
}

// Solves A x = b by Gaussian elimination with partial pivoting on the modulus; A is
// given by rows. An independent reference for the routines under test.
inline std::vector<cplx> reference_solve(std::vector<std::vector<cplx>> A, std::vector<cplx> b) {
  const int n = static_cast<int>(b.size());
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (std::abs(A[i][k]) > std::abs(A[p][k])) p = i;
    std::swap(A[p], A[k]);
    std::swap(b[p], b[k]);
    for (int i = k + 1; i < n; ++i) {
      const cplx m = A[i][k] / A[k][k];
      for (int j = k; j < n; ++j) A[i][j] -= m * A[k][j];
      b[i] -= m * b[k];
    }
  }
  std::vector<cplx> x(n);
  for (int i = n - 1; i >= 0; --i) {
    cplx s = b[i];
    for (int j = i + 1; j < n; ++j) s -= A[i][j] * x[j];
    x[i] = s / A[i][i];
  }
  return x;
}

inline std::vector<double> reference_solve_real(const Mat& a, const std::vector<double>& b) {
  const int n = a.cols();
  std::vector<std::vector<cplx>> A(n, std::vector<cplx>(n));
  std::vector<cplx> rhs(n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) A[i - 1][j - 1] = a(i, j);
    rhs[i - 1] = b[i - 1];
  }
  const auto x = reference_solve(A, rhs);
  std::vector<double> out(n);
  for (int i = 0; i < n; ++i) out[i] = x[i].real();
  return out;
}

inline double max_abs_diff(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d;
}

}  // namespace velda::engine::testing
