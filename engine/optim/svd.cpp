#include "optim/svd.h"

#include <cmath>

#include "common/one_based.h"
#include "linalg/column_major.h"

namespace velda::engine::optim {
namespace {

// sqrt(a^2 + b^2) without overflow or underflow; 0 when both are 0.
double length(double a, double b) {
  const double fa = std::fabs(a);
  const double fb = std::fabs(b);
  if (fa == 0.0 && fb == 0.0) return 0.0;
  if (fa >= fb) {
    const double r = fb / fa;
    return fa * std::sqrt(1.0 + r * r);
  }
  const double r = fa / fb;
  return fb * std::sqrt(1.0 + r * r);
}

// Householder reduction to upper bidiagonal form: the diagonal into q, the
// superdiagonal into e (e(1) = 0); returns the largest |q(i)| + |e(i)|.
double bidiagonalise(int32_t n, double tol, ColumnMajor<double> A, OneBased<double> Q,
                     OneBased<double> E) {
  double g = 0.0;
  double x = 0.0;
  for (int32_t i = 1; i <= n; ++i) {
    E(i) = g;
    const int32_t l = i + 1;
    double s = 0.0;
    for (int32_t j = i; j <= n; ++j) s += A(j, i) * A(j, i);
    g = 0.0;
    if (s >= tol) {
      const double f = A(i, i);
      g = f < 0.0 ? std::sqrt(s) : -std::sqrt(s);
      const double h = f * g - s;
      A(i, i) = f - g;
      for (int32_t j = l; j <= n; ++j) {
        double sum = 0.0;
        for (int32_t k = i; k <= n; ++k) sum += A(k, i) * A(k, j);
        const double factor = sum / h;
        for (int32_t k = i; k <= n; ++k) A(k, j) += factor * A(k, i);
      }
    }
    Q(i) = g;
    s = 0.0;
    if (i < n)
      for (int32_t j = l; j <= n; ++j) s += A(i, j) * A(i, j);
    g = 0.0;
    if (i < n && s >= tol) {
      const double f = A(i, i + 1);
      g = f < 0.0 ? std::sqrt(s) : -std::sqrt(s);
      const double h = f * g - s;
      A(i, i + 1) = f - g;
      for (int32_t j = l; j <= n; ++j) E(j) = A(i, j) / h;
      for (int32_t j = l; j <= n; ++j) {
        double sum = 0.0;
        for (int32_t k = l; k <= n; ++k) sum += A(j, k) * A(i, k);
        for (int32_t k = l; k <= n; ++k) A(j, k) += sum * E(k);
      }
    }
    const double y = std::fabs(Q(i)) + std::fabs(E(i));
    if (y > x) x = y;
  }
  return x;
}

// Builds the right-hand transformations of the reduction into A.
void accumulate_right(int32_t n, ColumnMajor<double> A, OneBased<double> E) {
  A(n, n) = 1.0;
  double g = E(n);
  int32_t l = n;
  for (int32_t i = n - 1; i >= 1; --i) {
    if (g != 0.0) {
      const double h = A(i, i + 1) * g;
      for (int32_t j = l; j <= n; ++j) A(j, i) = A(i, j) / h;
      for (int32_t j = l; j <= n; ++j) {
        double s = 0.0;
        for (int32_t k = l; k <= n; ++k) s += A(i, k) * A(k, j);
        for (int32_t k = l; k <= n; ++k) A(k, j) += s * A(k, i);
      }
    }
    for (int32_t j = l; j <= n; ++j) {
      A(i, j) = 0.0;
      A(j, i) = 0.0;
    }
    A(i, i) = 1.0;
    g = E(i);
    l = i;
  }
}

// Cosine and sine of the rotation that takes (f, h) to (length, 0); the identity for a
// zero vector.
void rotation(double f, double h, double z, double& c, double& s) {
  if (z == 0.0) {
    c = 1.0;
    s = 0.0;
  } else {
    c = f / z;
    s = h / z;
  }
}

// Implicitly shifted QR iteration on the bidiagonal form, rotating the columns of A.
void diagonalise(int32_t n, double eps, double x, ColumnMajor<double> A, OneBased<double> Q,
                 OneBased<double> E) {
  const double threshold = eps * x;
  constexpr int32_t kSweepLimit = 30;
  for (int32_t k = n; k >= 1; --k) {
    int32_t sweeps = 0;
    for (;;) {
      // Split point: the first l from k down whose superdiagonal is negligible, or whose
      // diagonal element above is (then its superdiagonal is cancelled from the left).
      // Past the sweep limit the superdiagonal is dropped and Q(k) taken as it stands,
      // which also ends the iteration when the threshold is not a number.
      int32_t l = k;
      if (++sweeps > kSweepLimit) E(k) = 0.0;
      for (; sweeps <= kSweepLimit; --l) {
        if (l == 1 || std::fabs(E(l)) <= threshold) break;
        if (std::fabs(Q(l - 1)) <= threshold) {
          double c = 0.0;
          double s = 1.0;
          for (int32_t i = l; i <= k; ++i) {
            const double f = s * E(i);
            E(i) = c * E(i);
            if (std::fabs(f) <= threshold) break;
            const double g = Q(i);
            const double h = length(f, g);
            Q(i) = h;
            if (h == 0.0) {
              c = 1.0;
              s = 0.0;
            } else {
              c = g / h;
              s = -f / h;
            }
          }
          break;
        }
      }
      const double z = Q(k);
      if (l == k) {
        if (z < 0.0) {
          Q(k) = -z;
          for (int32_t j = 1; j <= n; ++j) A(j, k) = -A(j, k);
        }
        break;
      }
      // Shift from the bottom 2 x 2 minor.
      double xl = Q(l);
      double y = Q(k - 1);
      double g = E(k - 1);
      double h = E(k);
      double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
      g = length(f, 1.0);
      f = ((xl - z) * (xl + z) + h * (y / (f < 0.0 ? f - g : f + g) - h)) / xl;
      double c = 1.0;
      double s = 1.0;
      for (int32_t i = l + 1; i <= k; ++i) {
        g = E(i);
        y = Q(i);
        h = s * g;
        g = g * c;
        double zz = length(f, h);
        E(i - 1) = zz;
        rotation(f, h, zz, c, s);
        f = xl * c + g * s;
        g = -xl * s + g * c;
        h = y * s;
        y = y * c;
        for (int32_t j = 1; j <= n; ++j) {
          const double a = A(j, i - 1);
          const double b = A(j, i);
          A(j, i - 1) = a * c + b * s;
          A(j, i) = -a * s + b * c;
        }
        zz = length(f, h);
        Q(i - 1) = zz;
        rotation(f, h, zz, c, s);
        f = c * g + s * y;
        xl = -s * g + c * y;
      }
      E(l) = 0.0;
      E(k) = f;
      Q(k) = xl;
    }
  }
}

}  // namespace

void MINFIT(int32_t n, double eps, double tol, double* ab, double* q, double* e) {
  if (n < 1) return;
  const auto A = column_major(ab, n);
  if (n == 1) {
    q[0] = A(1, 1);
    A(1, 1) = 1.0;
    return;
  }
  const auto Q = one_based(q);
  const auto E = one_based(e);
  const double x = bidiagonalise(n, tol, A, Q, E);
  accumulate_right(n, A, E);
  diagonalise(n, eps, x, A, Q, E);
}

void SORT(double* d, double* v, int32_t n) {
  const auto D = one_based(d);
  const auto V = column_major(v, n);
  for (int32_t i = 1; i < n; ++i) {
    int32_t k = i;
    double p = D(i);
    for (int32_t j = i + 1; j <= n; ++j)
      if (D(j) > p) {
        k = j;
        p = D(j);
      }
    if (k == i) continue;
    D(k) = D(i);
    D(i) = p;
    for (int32_t j = 1; j <= n; ++j) {
      const double t = V(j, i);
      V(j, i) = V(j, k);
      V(j, k) = t;
    }
  }
}

}  // namespace velda::engine::optim
