/*
 * Solves the linear systems of one implicit stage in place: a real one, a complex one held as
 * separate real and imaginary vectors, or both in one call. The three public routines pack their
 * arguments into a StageSystem and a StageVectors and run one template, whose flags compile in the
 * real part, the complex part or both. The template subtracts the shifted mass product from the
 * right-hand side, transforms or folds it where the matrix structure asks for that, calls the
 * solver for the stored factors, and then undoes the transformation or recovers the folded
 * components. The matrix must have been factorised beforehand with the same structure case, shifts
 * and pivots, because only finished factors are read here. The solution replaces the right-hand
 * side in the Z vectors, while the F vectors are only read.
 */
#include "linalg/stage_solves.h"

#include <algorithm>
#include <utility>

#include "common/one_based.h"
#include "linalg/banded_lu.h"
#include "linalg/bandshape.h"
#include "linalg/column_major.h"
#include "linalg/dense_lu.h"
#include "linalg/hessenberg.h"
#include "linalg/iteration_matrix.h"

namespace velda::engine {

namespace {

// Everything a stage solve reads, whichever of the three routines was called.
struct StageSystem {
  int32_t N;
  ColumnMajor<const double> FJAC;
  int32_t MLFJAC, MUFJAC;
  ColumnMajor<const double> FMAS;
  // The first NLEAD components are the trivial ones, which couple only to the component NSTRIDE
  // further on; NRED is the order of the system left after them. These three are read only in the
  // cases above 10.
  int32_t MLFMAS, MUFMAS, NLEAD, NSTRIDE, NRED;
  double GAMMA, ALPHA, BETA;
  const double* E1;
  const double* E2R;
  const double* E2I;
  // One leading dimension serves E1, E2R and E2I alike.
  int32_t LDEMAT;
  const int32_t* IPE1;
  const int32_t* IPE2;
  // Read only in case 7, as the row interchanges of the Hessenberg reduction.
  OneBased<const int32_t> IPHES;
  int32_t MATCASE;
  SparseNewton* E1S = nullptr;  // sparse factors of case 1, where active
  SparseNewton* E2S = nullptr;
};

// Z holds the right-hand side on entry and the solution on return. A routine that solves only one
// of the systems leaves the other system's vectors as constructed; the template copies those but
// never indexes them, since the code that would is compiled out.
struct StageVectors {
  OneBased<double> Z1, Z2, Z3;
  OneBased<const double> F1, F2, F3;
};

// One implementation for the three routines: REAL works on (Z1, F1) with GAMMA, COMPLEX
// on (Z2 + i*Z3, F2 + i*F3) with ALPHA + i*BETA. Every step that serves both makes one
// pass over the matrix elements and applies each to all the vectors in the same step.
template <bool REAL, bool COMPLEX>
void stage_solve(const StageSystem& s, const StageVectors& v) {
  const int32_t c = structure_case(s.MATCASE);
  // A case that is not provided leaves all the vectors as they were.
  if (!structure_case_provided(c)) return;
  const BandShape& b = BANDSHAPE();
  const OneBased<double> Z1 = v.Z1, Z2 = v.Z2, Z3 = v.Z3;
  const OneBased<const double> F1 = v.F1, F2 = v.F2, F3 = v.F3;
  const double GAMMA = s.GAMMA;
  const double ALPHA = s.ALPHA;
  const double BETA = s.BETA;
  const int32_t N = s.N;
  const int32_t NLEAD = s.NLEAD;
  const int32_t NSTRIDE = s.NSTRIDE;
  const int32_t NRED = s.NRED;

  // Right-hand-side forms: z - shift * M * f, row by row.
  const auto identity_form = [&](int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) {
      if constexpr (REAL) Z1(i) = Z1(i) - F1(i) * GAMMA;
      if constexpr (COMPLEX) {
        // The product (ALPHA + i*BETA) * (F2 + i*F3) is subtracted in real arithmetic. With ALPHA
        // = 2, BETA = 1, F2 = 3, F3 = 4 the product is 2 + 11i: s2 = -3 and s3 = -4 add -6 + 4 =
        // -2 to Z2 and -8 - 3 = -11 to Z3.
        const double s2 = -F2(i);
        const double s3 = -F3(i);
        Z2(i) = s2 * ALPHA + Z2(i) - s3 * BETA;
        Z3(i) = s3 * ALPHA + Z3(i) + s2 * BETA;
      }
    }
  };
  // Mass form of order n on the rows after offset o; banded or full storage of FMAS.
  const auto mass_form = [&](int32_t n, int32_t o, bool banded) {
    for (int32_t i = 1; i <= n; ++i) {
      double s1 = 0.0;
      double s2 = 0.0;
      double s3 = 0.0;
      // The band is clipped to the matrix: with n = 5, MLFMAS = 1 and MUFMAS = 2, row 1 takes
      // columns 1 to 3 and row 5 takes columns 4 and 5.
      const int32_t first = banded ? std::max(1, i - s.MLFMAS) : 1;
      const int32_t last = banded ? std::min(n, i + s.MUFMAS) : n;
      for (int32_t j = first; j <= last; ++j) {
        // In banded storage the diagonal lies in row IMDIAG, and the element one column to its
        // right in row IMDIAG - 1. The indices of FMAS count from 1 within the block, so only the
        // vectors are shifted by o.
        const double m = banded ? s.FMAS(i - j + b.IMDIAG, j) : s.FMAS(i, j);
        if constexpr (REAL) s1 = s1 - m * F1(o + j);
        if constexpr (COMPLEX) {
          s2 = s2 - m * F2(o + j);
          s3 = s3 - m * F3(o + j);
        }
      }
      if constexpr (REAL) Z1(o + i) = s1 * GAMMA + Z1(o + i);
      if constexpr (COMPLEX) {
        Z2(o + i) = s2 * ALPHA + Z2(o + i) - s3 * BETA;
        Z3(o + i) = s3 * ALPHA + Z3(o + i) + s2 * BETA;
      }
    }
  };

  // This has to come before any change of basis or folding: F is never transformed, so its product
  // must be subtracted while Z is still in the original components.
  switch (c) {
  case 1:
  case 2:
  case 7:
  case 11:
  case 12: identity_form(1, N); break;
  case 3:
  case 4: mass_form(N, 0, true); break;
  case 5: mass_form(N, 0, false); break;
  case 13:
  case 14:
    // The mass matrix covers only the last NRED rows; the trivial rows before them have the
    // identity as their mass.
    identity_form(1, NLEAD);
    mass_form(NRED, NLEAD, true);
    break;
  case 15:
    identity_form(1, NLEAD);
    mass_form(NRED, NLEAD, false);
    break;
  }

  const bool reduced = c > 10;
  // The squared modulus of the complex shift, for the fold and the unfold.
  const double D = ALPHA * ALPHA + BETA * BETA;

  if (c == 7) {
    // Into the basis of the Hessenberg reduction: z := G*z.
    for (int32_t m = 2; m <= N - 1; ++m) {
      // The interchange for step m must precede its elimination, because the multipliers belong to
      // the rows in their interchanged order.
      const int32_t k = s.IPHES(m);
      if (k != m) {
        if constexpr (REAL) std::swap(Z1(m), Z1(k));
        if constexpr (COMPLEX) {
          std::swap(Z2(m), Z2(k));
          std::swap(Z3(m), Z3(k));
        }
      }
      for (int32_t i = m + 1; i <= N; ++i) {
        // The multipliers of step m are kept in column m - 1 of FJAC, below the subdiagonal, so
        // FJAC must still hold the reduced matrix here and not a fresh Jacobian.
        const double y = s.FJAC(i, m - 1);
        if constexpr (REAL) Z1(i) = Z1(i) - y * Z1(m);
        if constexpr (COMPLEX) {
          Z2(i) = Z2(i) - y * Z2(m);
          Z3(i) = Z3(i) - y * Z3(m);
        }
      }
    }
  } else if (reduced) {
    // Fold the trivial components into the right-hand side of the reduced system: for
    // each column c of a chain, FJAC(., c) times the sum of z(c + t*NSTRIDE) divided by
    // the (t + 1)-th power of the shift.
    const bool banded = c == 12 || c == 14;
    // NLEAD must be a multiple of NSTRIDE, or the components left over would not be folded. With
    // NLEAD = 4 and NSTRIDE = 2, K is 2 and the chain of j = 1 is columns 3 and 1.
    const int32_t K = NLEAD / NSTRIDE;
    for (int32_t j = 1; j <= NSTRIDE; ++j) {
      double r = 0.0;
      double s2 = 0.0;
      double s3 = 0.0;
      // The band is laid out afresh in each group of NSTRIDE columns, so its limits follow j and
      // not col.
      const int32_t first = banded ? std::max(1, j - s.MUFJAC) : 1;
      const int32_t last = banded ? std::min(NRED, j + s.MLFJAC) : NRED;
      for (int32_t k = K - 1; k >= 0; --k) {
        const int32_t col = j + k * NSTRIDE;
        // Running k downwards builds the sum by Horner's rule. In the chain of columns 3 and 1, r
        // is first Z1(3) / GAMMA and then (Z1(1) + Z1(3) / GAMMA) / GAMMA; each value is used with
        // its own column before the next replaces it.
        if constexpr (REAL) r = (Z1(col) + r) / GAMMA;
        if constexpr (COMPLEX) {
          // Division by ALPHA + i*BETA, done as multiplication by the conjugate over D; p and q
          // already carry the division by D.
          const double p = (Z2(col) + s2) / D;
          const double q = (Z3(col) + s3) / D;
          s2 = p * ALPHA + q * BETA;
          s3 = q * ALPHA - p * BETA;
        }
        for (int32_t i = first; i <= last; ++i) {
          const double F = banded ? s.FJAC(i - j + s.MUFJAC + 1, col) : s.FJAC(i, col);
          if constexpr (REAL) Z1(NLEAD + i) = F * r + Z1(NLEAD + i);
          if constexpr (COMPLEX) {
            Z2(NLEAD + i) = F * s2 + Z2(NLEAD + i);
            Z3(NLEAD + i) = F * s3 + Z3(NLEAD + i);
          }
        }
      }
    }
  }

  // The solves, real before complex, on the whole vectors or on their reduced part.
  const int32_t n = reduced ? NRED : N;
  const int32_t o = reduced ? NLEAD : 0;
  // Taking 10 off maps a reduced case to the solver of its plain counterpart: 12 and 14 go to the
  // banded one, while 11, 13 and 15 join 1, 3 and 5 in the dense default.
  switch (reduced ? c - 10 : c) {
  case 2:
  case 4:
    if constexpr (REAL) SOLB(n, s.LDEMAT, s.E1, b.MLBAND, b.MUBAND, Z1.at(o + 1), s.IPE1);
    if constexpr (COMPLEX)
      SOLBC(n, s.LDEMAT, s.E2R, s.E2I, b.MLBAND, b.MUBAND, Z2.at(o + 1), Z3.at(o + 1), s.IPE2);
    break;
  case 7:
    if constexpr (REAL) SOLH(N, s.LDEMAT, s.E1, 1, Z1.data(), s.IPE1);
    if constexpr (COMPLEX) SOLHC(N, s.LDEMAT, s.E2R, s.E2I, 1, Z2.data(), Z3.data(), s.IPE2);
    break;
  default:
    if constexpr (REAL) {
      // An active sparse object takes the place of E1 and IPE1, which are then not read. It must
      // hold factors from a successful factorisation, since solve does not test for them.
      if (c == 1 && s.E1S && s.E1S->active()) s.E1S->solve(Z1.at(1));
      else SOL(n, s.LDEMAT, s.E1, Z1.at(o + 1), s.IPE1);
    }
    if constexpr (COMPLEX) {
      if (c == 1 && s.E2S && s.E2S->active()) s.E2S->solve_complex(Z2.at(1), Z3.at(1));
      else SOLC(n, s.LDEMAT, s.E2R, s.E2I, Z2.at(o + 1), Z3.at(o + 1), s.IPE2);
    }
    break;
  }

  if (c == 7) {
    // Back out of the Hessenberg basis: x := inverse(G)*x.
    for (int32_t m = N - 1; m >= 2; --m) {
      // The exact reverse of the way in: m descends, the multipliers are added back first, and the
      // interchange comes last.
      for (int32_t i = m + 1; i <= N; ++i) {
        const double y = s.FJAC(i, m - 1);
        if constexpr (REAL) Z1(i) = Z1(i) + y * Z1(m);
        if constexpr (COMPLEX) {
          Z2(i) = Z2(i) + y * Z2(m);
          Z3(i) = Z3(i) + y * Z3(m);
        }
      }
      const int32_t k = s.IPHES(m);
      if (k != m) {
        if constexpr (REAL) std::swap(Z1(m), Z1(k));
        if constexpr (COMPLEX) {
          std::swap(Z2(m), Z2(k));
          std::swap(Z3(m), Z3(k));
        }
      }
    }
  } else if (reduced) {
    // The trivial components from the solution, last first: element i + NSTRIDE is
    // already a solution value when element i is computed.
    for (int32_t i = NLEAD; i >= 1; --i) {
      // Each trivial row reads GAMMA * x(i) - x(i + NSTRIDE) = z(i). With NLEAD = 4 and NSTRIDE =
      // 2, elements 4 and 3 take the solved values 6 and 5 of the reduced part, then 2 and 1 take
      // 4 and 3.
      if constexpr (REAL) Z1(i) = (Z1(i) + Z1(i + NSTRIDE)) / GAMMA;
      if constexpr (COMPLEX) {
        // Both sums are taken before either part is stored, as each result needs both.
        const double p = Z2(i) + Z2(i + NSTRIDE);
        const double q = Z3(i) + Z3(i + NSTRIDE);
        Z3(i) = (q * ALPHA - p * BETA) / D;
        Z2(i) = (p * ALPHA + q * BETA) / D;
      }
    }
  }
}

}  // namespace

// Solves the real system alone. ALPHA, BETA and the complex factors are filled with zeros and
// nulls, which the real instance does not use.
void SLVRAR(int32_t N, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD,
            int32_t NSTRIDE, int32_t NRED, double GAMMA, const double* E1, int32_t LDEMAT,
            double* Z1, const double* F1, const int32_t* IPE1, const int32_t* IPHES,
            [[maybe_unused]] int32_t& IER, int32_t MATCASE, SparseNewton* E1S) {
  const StageSystem s{.N = N,
                      .FJAC = {FJAC, LDFJAC},
                      .MLFJAC = MLFJAC,
                      .MUFJAC = MUFJAC,
                      .FMAS = {FMAS, LDFMAS},
                      .MLFMAS = MLFMAS,
                      .MUFMAS = MUFMAS,
                      .NLEAD = NLEAD,
                      .NSTRIDE = NSTRIDE,
                      .NRED = NRED,
                      .GAMMA = GAMMA,
                      .ALPHA = 0.0,
                      .BETA = 0.0,
                      .E1 = E1,
                      .E2R = nullptr,
                      .E2I = nullptr,
                      .LDEMAT = LDEMAT,
                      .IPE1 = IPE1,
                      .IPE2 = nullptr,
                      .IPHES = OneBased<const int32_t>(IPHES),
                      .MATCASE = MATCASE,
                      .E1S = E1S};
  StageVectors v;
  v.Z1 = OneBased<double>(Z1);
  v.F1 = OneBased<const double>(F1);
  stage_solve<true, false>(s, v);
}

// Solves the complex system alone, with Z2 as the real part and Z3 as the imaginary part. GAMMA is
// set to zero, but the divisions by it are compiled out of this instance.
void SLVRAI(int32_t N, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD,
            int32_t NSTRIDE, int32_t NRED, double ALPHA, double BETA, const double* E2R,
            const double* E2I, int32_t LDEMAT, double* Z2, double* Z3, const double* F2,
            const double* F3, [[maybe_unused]] double* WORKV, const int32_t* IPE2,
            const int32_t* IPHES, [[maybe_unused]] int32_t& IER, int32_t MATCASE,
            SparseNewton* E2S) {
  const StageSystem s{.N = N,
                      .FJAC = {FJAC, LDFJAC},
                      .MLFJAC = MLFJAC,
                      .MUFJAC = MUFJAC,
                      .FMAS = {FMAS, LDFMAS},
                      .MLFMAS = MLFMAS,
                      .MUFMAS = MUFMAS,
                      .NLEAD = NLEAD,
                      .NSTRIDE = NSTRIDE,
                      .NRED = NRED,
                      .GAMMA = 0.0,
                      .ALPHA = ALPHA,
                      .BETA = BETA,
                      .E1 = nullptr,
                      .E2R = E2R,
                      .E2I = E2I,
                      .LDEMAT = LDEMAT,
                      .IPE1 = nullptr,
                      .IPE2 = IPE2,
                      .IPHES = OneBased<const int32_t>(IPHES),
                      .MATCASE = MATCASE,
                      .E2S = E2S};
  StageVectors v;
  v.Z2 = OneBased<double>(Z2);
  v.Z3 = OneBased<double>(Z3);
  v.F2 = OneBased<const double>(F2);
  v.F3 = OneBased<const double>(F3);
  stage_solve<false, true>(s, v);
}

// Solves both systems in one pass over the mass and Jacobian elements. They share no values, so
// neither result depends on the other.
void SLVRAD(int32_t N, const double* FJAC, int32_t LDFJAC, int32_t MLFJAC, int32_t MUFJAC,
            const double* FMAS, int32_t LDFMAS, int32_t MLFMAS, int32_t MUFMAS, int32_t NLEAD,
            int32_t NSTRIDE, int32_t NRED, double GAMMA, double ALPHA, double BETA,
            const double* E1, const double* E2R, const double* E2I, int32_t LDEMAT, double* Z1,
            double* Z2, double* Z3, const double* F1, const double* F2, const double* F3,
            [[maybe_unused]] double* WORKV, const int32_t* IPE1, const int32_t* IPE2,
            const int32_t* IPHES, [[maybe_unused]] int32_t& IER, int32_t MATCASE, SparseNewton* E1S,
            SparseNewton* E2S) {
  const StageSystem s{.N = N,
                      .FJAC = {FJAC, LDFJAC},
                      .MLFJAC = MLFJAC,
                      .MUFJAC = MUFJAC,
                      .FMAS = {FMAS, LDFMAS},
                      .MLFMAS = MLFMAS,
                      .MUFMAS = MUFMAS,
                      .NLEAD = NLEAD,
                      .NSTRIDE = NSTRIDE,
                      .NRED = NRED,
                      .GAMMA = GAMMA,
                      .ALPHA = ALPHA,
                      .BETA = BETA,
                      .E1 = E1,
                      .E2R = E2R,
                      .E2I = E2I,
                      .LDEMAT = LDEMAT,
                      .IPE1 = IPE1,
                      .IPE2 = IPE2,
                      .IPHES = OneBased<const int32_t>(IPHES),
                      .MATCASE = MATCASE,
                      .E1S = E1S,
                      .E2S = E2S};
  StageVectors v;
  v.Z1 = OneBased<double>(Z1);
  v.Z2 = OneBased<double>(Z2);
  v.Z3 = OneBased<double>(Z3);
  v.F1 = OneBased<const double>(F1);
  v.F2 = OneBased<const double>(F2);
  v.F3 = OneBased<const double>(F3);
  stage_solve<true, true>(s, v);
}

}  // namespace velda::engine
