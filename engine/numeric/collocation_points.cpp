#include "numeric/collocation_points.h"

#include <cmath>

#include "common/one_based.h"

namespace velda::engine {
namespace {

constexpr double kNewtonTolerance = 1.0e-9;
constexpr double kNextZeroOffset = 0.0001;
// Newton's iteration with suppression of the zeros found converges in a few dozen steps
// for any weight that has a zero set in [0, 1]; this bound ends it for weights that do
// not, keeping the last iterate.
constexpr int kMaxNewtonSteps = 1000;

int32_t pointCount(int32_t NROOT, int32_t NLEFT, int32_t NRIGHT) { return NROOT + NLEFT + NRIGHT; }

bool fits(int32_t NDIM, int32_t NROOT, int32_t NLEFT, int32_t NRIGHT) {
  const int32_t NT = pointCount(NROOT, NLEFT, NRIGHT);
  return NROOT >= 0 && NLEFT >= 0 && NRIGHT >= 0 && NT <= NDIM;
}

}  // namespace

void JACOBI(const int32_t& NDIM, const int32_t& NROOT, const int32_t& NLEFT, const int32_t& NRIGHT,
            const double& ALPHA, const double& BETA, double* dif1, double* dif2, double* dif3,
            double* root) {
  if (!fits(NDIM, NROOT, NLEFT, NRIGHT)) return;
  const auto DIF1 = one_based(dif1), DIF2 = one_based(dif2), DIF3 = one_based(dif3);
  const auto ROOT = one_based(root);
  const int32_t NT = pointCount(NROOT, NLEFT, NRIGHT);

  // Recurrence coefficients g(i) and h(i), held in DIF1 and DIF2 during the search.
  const auto g = DIF1, h = DIF2;
  const double s = ALPHA + BETA;
  const double d = BETA - ALPHA;
  const double q = ALPHA * BETA;
  if (NROOT >= 1) {
    g(1) = 0.5 * (d / (s + 2.0) + 1.0);
    h(1) = 0.0;
  }
  for (int32_t i = 2; i <= NROOT; ++i) {
    const double m = i - 1;
    const double z = s + 2.0 * m;
    g(i) = 0.5 * (s * d / z / (z + 2.0) + 1.0);
    if (i == 2) {
      h(i) = (s + q + m) / z / z / (z + 1.0);
    } else {
      const double u = z * z;
      const double y = m * (s + m) * (q + m * (s + m));
      h(i) = y / u / (u - 1.0);
    }
  }

  // Newton's method on P[NROOT], each new zero suppressing those already found.
  double x = 0.0;
  for (int32_t i = 1; i <= NROOT; ++i) {
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
      double p = 1.0, pPrev = 0.0;    // P[k-1], P[k-2]
      double dp = 0.0, dpPrev = 0.0;  // their derivatives
      for (int32_t k = 1; k <= NROOT; ++k) {
        const double pk = (g(k) - x) * p - h(k) * pPrev;
        const double dpk = (g(k) - x) * dp - h(k) * dpPrev - p;
        pPrev = p;
        p = pk;
        dpPrev = dp;
        dp = dpk;
      }
      double z = p / dp;
      double c = 1.0;
      for (int32_t j = 1; j < i; ++j) c = c - z / (x - ROOT(j));
      z = z / c;
      x = x - z;
      if (!(std::fabs(z) > kNewtonTolerance))
        break;  // a correction that is not a number ends it too
    }
    ROOT(i) = x;
    x = x + kNextZeroOffset;
  }

  if (NLEFT > 0) {
    for (int32_t i = NROOT; i >= 1; --i) ROOT(i + 1) = ROOT(i);
    ROOT(1) = 0.0;
  }
  if (NRIGHT == 1) ROOT(NT) = 1.0;

  // p', p'', p''' of the node polynomial, built up one factor at a time.
  for (int32_t i = 1; i <= NT; ++i) {
    const double xi = ROOT(i);
    double d1 = 1.0, d2 = 0.0, d3 = 0.0;
    for (int32_t j = 1; j <= NT; ++j) {
      if (j == i) continue;
      const double y = xi - ROOT(j);
      d3 = y * d3 + 3.0 * d2;
      d2 = y * d2 + 2.0 * d1;
      d1 = y * d1;
    }
    DIF1(i) = d1;
    DIF2(i) = d2;
    DIF3(i) = d3;
  }
}

void DFOPR(const int32_t& NDIM, const int32_t& NROOT, const int32_t& NLEFT, const int32_t& NRIGHT,
           const int32_t& IROW, const int32_t& KIND, const double* dif1, const double* dif2,
           const double* dif3, const double* root, double* vect) {
  if (!fits(NDIM, NROOT, NLEFT, NRIGHT)) return;
  const int32_t NT = pointCount(NROOT, NLEFT, NRIGHT);
  const auto DIF1 = one_based(dif1), DIF2 = one_based(dif2), DIF3 = one_based(dif3);
  const auto ROOT = one_based(root);
  const auto VECT = one_based(vect);

  if (KIND >= kQuadratureWeights) {
    double sum = 0.0;
    for (int32_t j = 1; j <= NT; ++j) {
      const double x = ROOT(j);
      double a = x * (1.0 - x);
      if (NLEFT == 0) a = a / (x * x);
      if (NRIGHT == 0) a = a / ((1.0 - x) * (1.0 - x));
      VECT(j) = a / (DIF1(j) * DIF1(j));
      sum += VECT(j);
    }
    for (int32_t j = 1; j <= NT; ++j) VECT(j) = VECT(j) / sum;
    return;
  }

  if (IROW < 1 || IROW > NT) return;  // no such row
  const int32_t i = IROW;
  for (int32_t j = 1; j <= NT; ++j) {
    if (j == i) {
      VECT(i) = KIND == kFirstDerivative ? (DIF2(i) / DIF1(i)) * 0.5 : DIF3(i) / DIF1(i) / 3.0;
    } else {
      const double y = ROOT(i) - ROOT(j);
      VECT(j) = DIF1(i) / DIF1(j) / y;
      if (KIND == kSecondDerivative) VECT(j) = VECT(j) * (DIF2(i) / DIF1(i) - 2.0 / y);
    }
  }
}

void LAGRANGE(const int32_t& NDIM, const int32_t& NPTS, const double& XP, const double* root,
              const double* dif1, double* xintp) {
  if (NPTS < 0 || NPTS > NDIM) return;
  const auto ROOT = one_based(root), DIF1 = one_based(dif1);
  const auto XINTP = one_based(xintp);

  double pi = 1.0;
  for (int32_t j = 1; j <= NPTS; ++j) {
    const double y = XP - ROOT(j);
    XINTP(j) = y == 0.0 ? 1.0 : 0.0;
    pi = pi * y;
  }
  if (pi == 0.0) return;  // XP is one of the points
  for (int32_t j = 1; j <= NPTS; ++j) XINTP(j) = pi / DIF1(j) / (XP - ROOT(j));
}

}  // namespace velda::engine
