// The Krylov stage solver of the Rosenbrock W-method: one basis for the four stages of
// a step, extended chain by chain. Each stage projects its right-hand side on the basis,
// starts a new chain with the remainder, and then extends the basis with the pending
// images (the parts of J q_j not yet in the basis, oldest first) until the weighted
// defect of the Galerkin solution is small enough or the stage's dimension limit is
// reached. The Galerkin solution solves (G1 I - H) y = L on the basis, H the projection
// of J; its residual is the sum of y_j times the pending images of the open chains.

#include <algorithm>
#include <cmath>
#include <vector>

#include "integrators/rowmap.h"
#include "linalg/dense_lu.h"

namespace velda::engine {
namespace {

// The dimension limits of the stages: stage 1 stops at dimension MX - 16, stages 2, 3
// and 4 add at most 5, 1 and 5 vectors.
constexpr int32_t kStageLimit[5] = {0, -16, 5, 1, 5};
constexpr double kNoDefect = 1e100;
constexpr double kNewChainShare = 1e-8;
constexpr double kTinyImage = 1e-14;

double* column(KrylovSpace& ks, int32_t c) { return ks.Q + static_cast<int64_t>(ks.n) * c; }
double& h_at(KrylovSpace& ks, int32_t i, int32_t j) { return ks.H[(i - 1) + ks.mx * (j - 1)]; }

double dot(int32_t n, const double* a, const double* b) {
  double s = 0.0;
  for (int32_t i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}
double norm2(int32_t n, const double* a) { return std::sqrt(dot(n, a, a)); }

// Modified Gram-Schmidt of w against q_1..q_K; the coefficients into c (1-based view).
void orthogonalise(KrylovSpace& ks, double* w, double* c) {
  for (int32_t i = 1; i <= ks.K; ++i) {
    const double* q = column(ks, i - 1);
    const double ci = dot(ks.n, q, w);
    c[i - 1] = ci;
    for (int32_t r = 0; r < ks.n; ++r) w[r] -= ci * q[r];
  }
}

// The newest basis vector q_K taken out of the pending images still open.
void reorthogonalise(KrylovSpace& ks) {
  const double* q = column(ks, ks.K - 1);
  for (int32_t p = 0; p < ks.pending; ++p) {
    double* image = column(ks, ks.K + p);
    const double c = dot(ks.n, q, image);
    h_at(ks, ks.K, ks.owner[p]) = c;
    for (int32_t r = 0; r < ks.n; ++r) image[r] -= c * q[r];
  }
}

// The image of q_K, less its projection on the basis, becomes a pending image.
void extend(KrylovSpace& ks, OdeSystem& sys) {
  const int32_t j = ks.K;
  double* image = column(ks, ks.K + ks.pending);
  ROWDQ(ks, column(ks, j - 1), ks.scratch, image, sys);
  for (int32_t i = 1; i <= ks.mx; ++i) h_at(ks, i, j) = 0.0;
  orthogonalise(ks, image, &h_at(ks, 1, j));
  ks.owner[ks.pending++] = j;
}

// The oldest pending image normalised into the basis as q_(K+1); false when it is
// negligible, and its chain closes without a new vector.
bool promote(KrylovSpace& ks) {
  double* image = column(ks, ks.K);
  const double nu = norm2(ks.n, image);
  const int32_t owner = ks.owner[0];
  std::copy(ks.owner + 1, ks.owner + ks.pending, ks.owner);
  --ks.pending;
  if (!(nu > kTinyImage)) {
    // The image lies in the basis: move the later pending images down one column.
    for (int32_t p = 0; p < ks.pending; ++p) {
      std::copy(column(ks, ks.K + p + 1), column(ks, ks.K + p + 1) + ks.n, column(ks, ks.K + p));
    }
    return false;
  }
  for (int32_t r = 0; r < ks.n; ++r) image[r] /= nu;
  ++ks.K;
  h_at(ks, ks.K, owner) = nu;
  reorthogonalise(ks);
  return true;
}

// The Galerkin solution y of (G1 I - H) y = L on the basis; false when the projected
// matrix is singular.
bool galerkin(KrylovSpace& ks, const double* L, std::vector<double>& y) {
  const int32_t K = ks.K;
  std::vector<double> M(static_cast<size_t>(K) * K);
  for (int32_t j = 1; j <= K; ++j) {
    for (int32_t i = 1; i <= K; ++i) {
      M[(i - 1) + K * (j - 1)] = (i == j ? ks.G1 : 0.0) - h_at(ks, i, j);
    }
  }
  std::vector<int32_t> ip(K);
  int32_t ier = 0;
  DEC(K, K, M.data(), ip.data(), ier);
  if (ier != 0) return false;
  for (int32_t i = 0; i < K; ++i) {
    if (!(std::fabs(M[i + K * i]) >= ks.UROUND)) return false;
  }
  y.assign(L, L + K);
  SOL(K, K, M.data(), y.data(), ip.data());
  return true;
}

// The weighted root-mean-square bound of the residual, scaled to a stage increment.
double defect(KrylovSpace& ks, const std::vector<double>& y) {
  double d = 0.0;
  for (int32_t p = 0; p < ks.pending; ++p) {
    const double* image = column(ks, ks.K + p);
    double s = 0.0;
    for (int32_t r = 0; r < ks.n; ++r) s += (image[r] * ks.SCAL[r]) * (image[r] * ks.SCAL[r]);
    d += std::fabs(y[ks.owner[p] - 1]) * std::sqrt(s / ks.n);
  }
  return d / ks.G1;
}

}  // namespace

void ROWDQ(KrylovSpace& ks, const double* V, double* W, double* Z, OdeSystem& sys) {
  const double delta = 1e-7 * std::max(ks.UNRM, 1e-5);
  for (int32_t i = 0; i < ks.n; ++i) W[i] = ks.U[i] + delta * V[i];
  sys.derivatives(ks.T, W, Z);
  for (int32_t i = 0; i < ks.n; ++i) Z[i] = (Z[i] - ks.FU[i]) / delta;
  ++ks.products;
}

void STAGE(KrylovSpace& ks, double* RHS, double* L, int32_t s, double* X, int32_t& IER,
           OdeSystem& sys) {
  IER = 0;
  const int32_t n = ks.n;
  // 1. The projection on the basis.
  const double rnrm0 = norm2(n, RHS);
  // A right-hand side that is not a finite number (a rate that is not a number or is
  // infinite, a stage that overflowed) has no solution on any basis. Taken as it stood,
  // it started no chain and gave a zero increment, which passed the error test: the
  // call ended as a success with the states unmoved. It fails as a singular stage does,
  // so that the step is halved and, at the third failure in a row, the call ends.
  if (!std::isfinite(rnrm0)) {
    IER = -1;
    return;
  }
  std::fill(L, L + ks.mx, 0.0);
  if (ks.K > 0) orthogonalise(ks, RHS, L);
  // 2. The remainder starts a new chain, in front of the pending images.
  const int32_t kStart = ks.K;
  const double rnrm = norm2(n, RHS);
  bool newChain = (rnrm / (rnrm0 + 1e-12) >= kNewChainShare || s < 4) && rnrm > 0.0 &&
                  ks.K + ks.pending + 2 <= ks.mx;
  if (newChain) {
    if (ks.K > 0) ++ks.chains;
    for (int32_t p = ks.pending - 1; p >= 0; --p) {
      std::copy(column(ks, ks.K + p), column(ks, ks.K + p) + n, column(ks, ks.K + p + 1));
    }
    double* q = column(ks, ks.K);
    for (int32_t r = 0; r < n; ++r) q[r] = RHS[r] / rnrm;
    L[ks.K] = rnrm;
    ++ks.K;
    reorthogonalise(ks);
    extend(ks, sys);
  }
  // 3. Extend the basis until the defect passes or the limit of the stage is reached.
  std::vector<double> y;
  bool solved = false;
  for (;;) {
    const int32_t J = ks.K;
    double dfkt = kNoDefect;
    solved = false;
    if (J > 0 && J > kStart + ks.chains - s && J >= ks.chains) {
      if (!galerkin(ks, L, y)) {
        IER = -1;
        return;
      }
      solved = true;
      dfkt = defect(ks, y);
    }
    const bool limit =
        (s > 1 && J - kStart >= kStageLimit[s]) || (s == 1 && J >= ks.mx + kStageLimit[1]);
    if ((dfkt < ks.KTOLH && (s > 1 || J >= 4)) || limit) break;
    // Nothing left to extend with, or no room for it: the basis is what it is.
    if (ks.pending == 0 || ks.K + ks.pending + 1 > ks.mx) break;
    if (promote(ks)) extend(ks, sys);
  }
  // 5. The coordinates and the solution.
  if (ks.K == 0) {
    std::fill(X, X + n, 0.0);
    return;
  }
  if (!solved && !galerkin(ks, L, y)) {
    IER = -1;
    return;
  }
  std::fill(L, L + ks.mx, 0.0);
  std::copy(y.begin(), y.end(), L);
  std::fill(X, X + n, 0.0);
  for (int32_t j = 1; j <= ks.K; ++j) {
    const double* q = column(ks, j - 1);
    for (int32_t r = 0; r < n; ++r) X[r] += y[j - 1] * q[r];
  }
}

}  // namespace velda::engine
