#pragma once
// Test systems in every structure case of the iteration-matrix routines: a Jacobian and
// a mass matrix in the storage that the case prescribes, and the equivalent full system
// of order N from which a reference solution is computed.

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "linalg/bandshape.h"
#include "linalg/iteration_matrix.h"
#include "linalg_fixtures.h"

namespace velda::engine::testing {

struct Structure {
  int MATCASE;
  int N;
  int NLEAD = 0;         // trivial leading equations (cases 11-15)
  int NSTRIDE = 0;       // their stride (cases 11-15)
  int ml = 0, mu = 0;    // Jacobian bandwidths (cases 2, 4, 12, 14)
  int mlm = 0, mum = 0;  // mass bandwidths (cases 3, 4, 13, 14)
};

// Never to be read: a NaN in every storage position that stands for no element.
inline constexpr double kUnread = std::numeric_limits<double>::quiet_NaN();

struct StructuredSystem {
  Structure s;
  int base = 1;  // the plain case behind the code
  bool reduced = false;
  int NRED = 0, NLEAD = 0, NSTRIDE = 0;
  bool banded_jac = false;
  int mass = 0;                           // 0 identity, 1 banded, 2 full
  std::vector<std::vector<double>> J, M;  // the equivalent full system, by rows
  Mat FJAC{1, 1}, FMAS{1, 1};
  int LDEMAT = 0;
  int MLFMAS = 0, MUFMAS = 0;
};

inline StructuredSystem build_system(const Structure& s, unsigned seed) {
  StructuredSystem S;
  S.s = s;
  const int c = structure_case(s.MATCASE);
  S.reduced = c > 10;
  S.base = S.reduced ? c - 10 : c;
  const int N = s.N;
  S.NLEAD = S.reduced ? s.NLEAD : 0;
  S.NSTRIDE = S.reduced ? s.NSTRIDE : N;
  S.NRED = N - S.NLEAD;
  S.banded_jac = S.base == 2 || S.base == 4;
  S.mass = (S.base == 3 || S.base == 4) ? 1 : (S.base == 5 ? 2 : 0);
  const int NRED = S.NRED, NLEAD = S.NLEAD, NSTRIDE = S.NSTRIDE;

  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-0.5, 0.5);

  // Rows of the non-trivial equations, as a full NRED x N array; in the banded cases
  // the dependence of row i on a column is zero outside the band of the reduced column
  // that the column belongs to.
  const auto home = [&](int col) { return col > NLEAD ? col - NLEAD : (col - 1) % NSTRIDE + 1; };
  std::vector<std::vector<double>> Jr(NRED, std::vector<double>(N, 0.0));
  for (int i = 1; i <= NRED; ++i)
    for (int col = 1; col <= N; ++col) {
      const int j = home(col);
      if (!S.banded_jac || (i - j <= s.ml && j - i <= s.mu)) Jr[i - 1][col - 1] = u(gen);
    }
  std::vector<std::vector<double>> Mr(NRED, std::vector<double>(NRED, 0.0));
  for (int i = 1; i <= NRED; ++i)
    for (int j = 1; j <= NRED; ++j) {
      if (S.mass == 0) Mr[i - 1][j - 1] = i == j ? 1.0 : 0.0;
      if (S.mass == 2 || (S.mass == 1 && i - j <= s.mlm && j - i <= s.mum))
        Mr[i - 1][j - 1] = (i == j ? 1.0 : 0.0) + 0.3 * u(gen);
    }

  S.J.assign(N, std::vector<double>(N, 0.0));
  S.M.assign(N, std::vector<double>(N, 0.0));
  for (int i = 1; i <= NLEAD; ++i) {
    S.J[i - 1][i + NSTRIDE - 1] = 1.0;
    S.M[i - 1][i - 1] = 1.0;
  }
  for (int r = 1; r <= NRED; ++r) {
    S.J[NLEAD + r - 1] = Jr[r - 1];
    for (int j = 1; j <= NRED; ++j) S.M[NLEAD + r - 1][NLEAD + j - 1] = Mr[r - 1][j - 1];
  }

  // Storage of the case, with unread positions poisoned.
  if (S.banded_jac) {
    S.FJAC = Mat(s.ml + s.mu + 1, N, 0, kUnread);
    for (int col = 1; col <= N; ++col) {
      const int j = home(col);
      for (int i = std::max(1, j - s.mu); i <= std::min(NRED, j + s.ml); ++i)
        S.FJAC(i - j + s.mu + 1, col) = Jr[i - 1][col - 1];
    }
  } else {
    S.FJAC = Mat(NRED, N, NRED + 2, kUnread);
    for (int i = 1; i <= NRED; ++i)
      for (int col = 1; col <= N; ++col) S.FJAC(i, col) = Jr[i - 1][col - 1];
  }
  if (S.mass == 1) {
    S.MLFMAS = s.mlm;
    S.MUFMAS = s.mum;
    S.FMAS = Mat(s.mlm + s.mum + 1, NRED, 0, kUnread);
    for (int j = 1; j <= NRED; ++j)
      for (int i = std::max(1, j - s.mum); i <= std::min(NRED, j + s.mlm); ++i)
        S.FMAS(i - j + s.mum + 1, j) = Mr[i - 1][j - 1];
  } else if (S.mass == 2) {
    S.MLFMAS = S.MUFMAS = NRED;
    S.FMAS = Mat(NRED, NRED, NRED + 1, kUnread);
    for (int i = 1; i <= NRED; ++i)
      for (int j = 1; j <= NRED; ++j) S.FMAS(i, j) = Mr[i - 1][j - 1];
  }
  S.LDEMAT = S.banded_jac ? 2 * s.ml + s.mu + 1 : NRED + 1;
  const int mljac = S.banded_jac ? s.ml : N;
  const int mujac = S.banded_jac ? s.mu : N;
  fill_bandshape(mljac, mujac, S.MLFMAS, S.MUFMAS);
  return S;
}

// The reference solution of (shift*M - J) x = z - shift*M*f on the full system.
inline std::vector<cplx> reference_stage(const StructuredSystem& S, cplx shift,
                                         const std::vector<cplx>& z, const std::vector<cplx>& f) {
  const int N = S.s.N;
  std::vector<std::vector<cplx>> A(N, std::vector<cplx>(N));
  std::vector<cplx> rhs(N);
  for (int i = 0; i < N; ++i) {
    cplx mf = 0.0;
    for (int j = 0; j < N; ++j) {
      A[i][j] = shift * S.M[i][j] - S.J[i][j];
      mf += S.M[i][j] * f[j];
    }
    rhs[i] = z[i] - shift * mf;
  }
  return reference_solve(A, rhs);
}

}  // namespace velda::engine::testing
