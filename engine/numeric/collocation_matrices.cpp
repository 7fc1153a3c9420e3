#include "numeric/collocation_matrices.h"

#include <array>
#include <cmath>

#include "common/one_based.h"
#include "linalg/column_major.h"
#include "numeric/collocation_solvers.h"

namespace velda::engine {
namespace {

constexpr int32_t kSymmetricWork = 7;  // leading dimension of SYMCOLL1's work matrices

// Interior points of SYMCOLL1 for the geometry factors 1, 2 and 3: row n holds the n
// points of the set of n, ascending. For n of 2 to 6 they are the square roots of the
// zeros of the polynomial of degree n in u = x^2 orthogonal on [0, 1] under the weight
// u^((a-2)/2); the single points of n = 1 are used exactly as they stand.
constexpr double kSymmetricPoints[3][kMaxSymmetricRoots][kMaxSymmetricRoots] = {
    {{0.4472135855},
     {0.3399810436, 0.8611363116},
     {0.2386191861, 0.6612093865, 0.9324695142},
     {0.1834346425, 0.5255324099, 0.7966664774, 0.9602898565},
     {0.1488743390, 0.4333953941, 0.6794095683, 0.8650633667, 0.9739065285},
     {0.1252334085, 0.3678314990, 0.5873179543, 0.7699026742, 0.9041172564, 0.9815606342}},
    {{0.5773502692},
     {0.4597008434, 0.8880738340},
     {0.3357106870, 0.7071067812, 0.9419651451},
     {0.2634992300, 0.5744645143, 0.8185294874, 0.9646596062},
     {0.2165873427, 0.4803804169, 0.7071067812, 0.8770602346, 0.9762632447},
     {0.1837532119, 0.4115766111, 0.6170011402, 0.7869622564, 0.9113751660, 0.9829724091}},
    {{0.6546536707},
     {0.5384693101, 0.9061798459},
     {0.4058451514, 0.7415311856, 0.9491079123},
     {0.3242534234, 0.6133714327, 0.8360311073, 0.9681602395},
     {0.2695431560, 0.5190961292, 0.7301520056, 0.8870625998, 0.9782286581},
     {0.2304583160, 0.4484927510, 0.6423493394, 0.8015780907, 0.9175983992, 0.9841830547}},
};

// Point i of the set of n interior points for geometry g, all counted from 1.
double symmetricPoint(int g, int32_t i, int32_t n) { return kSymmetricPoints[g - 1][n - 1][i - 1]; }

// POINT(n, i): the i-th largest non-negative zero of the Legendre polynomial of degree n.
constexpr int32_t kLegendreDegrees = 5;
constexpr int32_t kLegendreZeros = 3;
constexpr double kLegendrePoints[kLegendreDegrees][kLegendreZeros] = {
    {0.0, 0.0, 0.0},
    {0.577350269189626, 0.0, 0.0},
    {0.774596669241483, 0.0, 0.0},
    {0.861136311594053, 0.339981043584856, 0.0},
    {0.906179845938664, 0.538469310105683, 0.0},
};

double POINT(int32_t n, int32_t i) { return kLegendrePoints[n - 1][i - 1]; }

// x^n for a whole number n, by repeated multiplication.
double wholePower(double x, int n) {
  double result = 1.0;
  for (int k = 0; k < (n < 0 ? -n : n); ++k) result *= x;
  return n < 0 ? 1.0 / result : result;
}

}  // namespace

void SYMCOLL1(double* a, double* b, double* q, double* x, double* w, const int32_t& NDIM,
              const int32_t& NROOT, const double& GEOM) {
  const int32_t NP = NROOT + 1;
  if (NROOT < 0 || NROOT > kMaxSymmetricRoots || NDIM < NP) return;
  const ColumnMajor<double> A(a, NDIM), B(b, NDIM), Q(q, NDIM);
  const auto X = one_based(x), W = one_based(w);

  std::array<double, kSymmetricWork * kSymmetricWork> qinv{}, cw{}, dw{};
  std::array<double, kSymmetricWork> zw{};
  const ColumnMajor<double> QINV(qinv.data(), kSymmetricWork);
  const ColumnMajor<double> C(cw.data(), kSymmetricWork), D(dw.data(), kSymmetricWork);
  const auto Z = one_based(zw.data());

  // std::round takes halves away from zero, as the choice of table wants.
  const double g = std::round(GEOM);
  if (g == 1.0 || g == 2.0 || g == 3.0) {
    for (int32_t i = 1; i <= NROOT; ++i) X(i) = symmetricPoint(static_cast<int>(g), i, NROOT);
  }
  X(NP) = 1.0;

  // The formulas take the geometry factor itself, not its rounded value.
  const double geometry = GEOM;
  for (int32_t k = 1; k <= NP; ++k) Z(k) = 1.0 / (2.0 * k + geometry - 2.0);

  for (int32_t j = 1; j <= NP; ++j) {
    Q(j, 1) = 1.0;
    for (int32_t k = 2; k <= NP; ++k) Q(j, k) = wholePower(X(j), 2 * k - 2);
    for (int32_t k = 1; k <= NP; ++k) QINV(j, k) = Q(j, k);
  }

  // Columns k of C and D: the first derivative and the operator of x^(2k-2) at the
  // points. For k = 1 both vanish: the factors are 0.
  for (int32_t k = 1; k <= NP; ++k) {
    const double c = 2.0 * k - 2.0;
    const double e = (2.0 * k - 2.0) * (2.0 * k + geometry - 4.0);
    for (int32_t j = 1; j <= NP; ++j) {
      if (k == 1) {
        C(j, k) = 0.0;
        D(j, k) = 0.0;
      } else {
        C(j, k) = wholePower(X(j), 2 * k - 3) * c;
        D(j, k) = wholePower(X(j), 2 * k - 4) * e;
      }
    }
  }

  INVR(qinv.data(), NP, kSymmetricWork);

  for (int32_t j = 1; j <= NP; ++j) {
    W(j) = 0.0;
    for (int32_t k = 1; k <= NP; ++k) {
      double sumA = 0.0, sumB = 0.0;
      for (int32_t l = 1; l <= NP; ++l) {
        sumA += C(j, l) * QINV(l, k);
        sumB += D(j, l) * QINV(l, k);
      }
      A(j, k) = sumA;
      B(j, k) = sumB;
      Q(j, k) = QINV(j, k);
      W(j) = W(j) + Z(k) * QINV(k, j);
    }
  }
}

void PLANAR(double* a, double* b, double* q, double* x, double* w, const int32_t& NDIM,
            const int32_t& NPTS) {
  if (NPTS < 1 || NPTS > kMaxPlanarPoints || NDIM < NPTS) return;
  const ColumnMajor<double> A(a, NDIM), B(b, NDIM), Q(q, NDIM);
  const auto X = one_based(x), W = one_based(w);

  std::array<double, kMaxPlanarPoints * kMaxPlanarPoints> sw{};
  std::array<double, kMaxPlanarPoints> rw{};
  const ColumnMajor<double> S(sw.data(), kMaxPlanarPoints);
  const auto R = one_based(rw.data());

  if (NPTS <= kMaxGeneratedPlanarPoints) {
    // The Gauss-Legendre points of [0, 1] from the non-negative zeros on [-1, 1], in
    // pairs about 0.5; an odd number of interior points makes 0.5 twice, and the copy
    // beyond the interior points is overwritten by the shift below.
    const int32_t ni = NPTS - 2;
    const int32_t nh = (NPTS - 1) / 2;
    std::array<double, kMaxGeneratedPlanarPoints> zuw{};
    const auto ZU = one_based(zuw.data());
    for (int32_t i = 1; i <= nh; ++i) ZU(i) = POINT(ni, i);
    for (int32_t i = 1; i <= nh; ++i) {
      X(2 * i - 1) = 0.5 * (1.0 - ZU(i));
      X(2 * i) = 0.5 * (1.0 + ZU(i));
    }
    for (int32_t i = 2; i <= ni; ++i) {
      for (int32_t k = i; k >= 2 && X(k - 1) >= X(k); --k) {
        const double t = X(k - 1);
        X(k - 1) = X(k);
        X(k) = t;
      }
    }
    for (int32_t l = ni + 1; l >= 2; --l) X(l) = X(l - 1);
    X(1) = 0.0;
    X(NPTS) = 1.0;
  }

  for (int32_t i = 1; i <= NPTS; ++i) {
    S(i, i) = 0.0;
    A(i, i) = 0.0;
    R(i) = 1.0;
    B(i, i) = 0.0;
    for (int32_t j = 1; j <= NPTS; ++j) {
      if (j == i) continue;
      S(i, j) = 1.0 / (X(i) - X(j));
      R(i) = R(i) * S(i, j);
    }
    // Summed in pairs from the outside in.
    for (int32_t j = 1; j <= NPTS + 1 - j; ++j) {
      const int32_t mirror = NPTS + 1 - j;
      if (j < mirror) {
        A(i, i) = (A(i, i) + S(i, j)) + S(i, mirror);
      } else {
        A(i, i) = A(i, i) + S(i, j);
      }
    }
  }

  for (int32_t i = 1; i <= NPTS; ++i) {
    for (int32_t j = 1; j <= NPTS; ++j) {
      if (j == i) continue;
      A(i, j) = R(j) * S(i, j) / R(i);
      B(i, j) = 2.0 * A(i, j) * (A(i, i) - S(i, j));
      B(i, i) = B(i, i) + S(i, j) * (A(i, i) - S(i, j));
    }
  }

  // l_i = R(i) times the product of (x - X(j)) over j other than i, multiplied out.
  for (int32_t i = 1; i <= NPTS; ++i) {
    Q(1, i) = R(i);
    int32_t m = 1;
    W(i) = 0.0;
    for (int32_t j = 1; j <= NPTS; ++j) {
      if (j == i) continue;
      Q(m + 1, i) = Q(m, i);
      for (int32_t k = m; k >= 2; --k) Q(k, i) = Q(k - 1, i) - X(j) * Q(k, i);
      Q(1, i) = -X(j) * Q(1, i);
      m = m + 1;
    }
    for (int32_t k = 1; k <= NPTS; ++k) W(i) = W(i) + Q(k, i) / k;
  }
}

}  // namespace velda::engine
