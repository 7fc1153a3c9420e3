// VODPK's corrector: a matrix-free Newton iteration whose linear systems are solved by
// scaled incomplete GMRES, left-preconditioned by the works' own iteration matrix where
// the system gives its column groups, or functional iteration.

#include "integrators/dvode_work.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "linalg/column_groups.h"
#include "linalg/held_jacobian.h"

namespace velda::engine::dvode_work {
namespace {

// The left preconditioner's solve P x = b in place, where there is one.
void psol(DvodeMemory& m, double* b) {
  if (!m.preconditioned) return;
  m.preconditioner.solve(b);
  ++m.NPS;
}

// One product z = W P^-1 (I - hr J) (v / W) by a difference quotient at the iterate y (P
// the identity where the solve is not preconditioned or `precondition` is false).
//
// The increment moves no state by more than one of its error weights. Along v / W at unit
// length (the weights W are the error weights over sqrt(n)) the states' mean moves by one
// weight, but a Krylov vector gathered on a few states among many idle ones moves each of
// them by up to sqrt(n) weights (20 beside 400 states): far enough on a rate that bends
// within a few weights (a half-saturation, a switch's band, a second-order reaction) that
// the quotient is not the Jacobian's product, and the iteration converges on a step's
// equations it does not solve. An oxidation ditch's oxygen ended two days 3 absolute
// tolerances off a tight run so, each step's equations left 5 to 20 times the iteration's
// tolerance unsolved in its settler's layers.
void vatv(Work& w, double* y, const double* savf, const double* v, const double* wght, double* ftem,
          double* z, double* vtem, double hr, bool precondition = true) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N;
  double largest = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    vtem[i] = v[i] / wght[i];
    largest = std::fmax(largest, std::fabs(v[i]));
  }
  const double sigma = m.wideProducts ? 1.0 : 1.0 / std::fmax(1.0, largest * m.SQRTN);
  std::copy(y, y + n, z);
  for (int32_t i = 0; i < n; ++i) y[i] = z[i] + sigma * vtem[i];
  w.rhs(m.TN, y, ftem);
  ++m.NFE;
  std::copy(z, z + n, y);
  const double hs = hr / sigma;
  if (!precondition || !m.preconditioned) {
    for (int32_t i = 0; i < n; ++i) z[i] = (vtem[i] - hs * (ftem[i] - savf[i])) * wght[i];
    return;
  }
  for (int32_t i = 0; i < n; ++i) z[i] = vtem[i] - hs * (ftem[i] - savf[i]);
  psol(m, z);
  for (int32_t i = 0; i < n; ++i) z[i] *= wght[i];
}

double nrm2(int32_t n, const double* x) {
  double s = 0.0;
  for (int32_t i = 0; i < n; ++i) s += x[i] * x[i];
  return std::sqrt(s);
}

// Modified Gram-Schmidt against the window's previous vectors, with one correction.
void orthog(double* vnew, const double* V, double* HES, int32_t n, int32_t ll, int32_t ldhes,
            int32_t kmp, double& snormw) {
  auto hes = [&](int32_t i, int32_t j) -> double& {
    return HES[(i - 1) + static_cast<int64_t>(j - 1) * ldhes];
  };
  auto vcol = [&](int32_t i) { return V + static_cast<int64_t>(i - 1) * n; };
  // Each sum runs over the elements in order, as a pass of its own would, but the sums
  // and updates that read the same elements share one pass: the norm of vnew with its
  // first product, each vector's update of vnew with the next vector's product, and the
  // last update with the new norm. Every value is the one of the separate passes.
  const int32_t i0 = std::max(1, ll - kmp + 1);
  double vnrm = 0.0;
  if (i0 > ll) {
    vnrm = nrm2(n, vnew);
    snormw = vnrm;
  } else {
    double sq = 0.0, d = 0.0;
    const double* v0 = vcol(i0);
    for (int32_t k = 0; k < n; ++k) {
      sq += vnew[k] * vnew[k];
      d += v0[k] * vnew[k];
    }
    vnrm = std::sqrt(sq);
    for (int32_t i = i0; i <= ll; ++i) {
      const double* vi = vcol(i);
      hes(i, ll) = d;
      double next = 0.0;
      if (i < ll) {
        const double* vn = vcol(i + 1);
        for (int32_t k = 0; k < n; ++k) {
          vnew[k] -= d * vi[k];
          next += vn[k] * vnew[k];
        }
      } else {
        for (int32_t k = 0; k < n; ++k) {
          vnew[k] -= d * vi[k];
          next += vnew[k] * vnew[k];
        }
        snormw = std::sqrt(next);
      }
      d = next;
    }
  }
  if (vnrm + 0.001 * snormw != vnrm) return;
  double sumdsq = 0.0;
  for (int32_t i = i0; i <= ll; ++i) {
    const double* vi = vcol(i);
    double d = 0.0;
    for (int32_t k = 0; k < n; ++k) d += vi[k] * vnew[k];
    const double tem = -d;
    if (hes(i, ll) + 0.001 * tem == hes(i, ll)) continue;
    hes(i, ll) -= tem;
    for (int32_t k = 0; k < n; ++k) vnew[k] += tem * vi[k];
    sumdsq += tem * tem;
  }
  if (sumdsq == 0.0) return;
  snormw = std::sqrt(std::max(0.0, snormw * snormw - sumdsq));
}

void rotation(double t1, double t2, double& c, double& s) {
  if (t2 == 0.0) {
    c = 1.0;
    s = 0.0;
  } else if (std::fabs(t2) >= std::fabs(t1)) {
    const double t = t1 / t2;
    s = -1.0 / std::sqrt(1.0 + t * t);
    c = -s * t;
  } else {
    const double t = t2 / t1;
    c = 1.0 / std::sqrt(1.0 + t * t);
    s = -c * t;
  }
}

// QR of the Hessenberg matrix by Givens rotations, fresh (job < 2) or by its column n.
void sheqr(double* HES, int32_t ldhes, int32_t n, double* Q, int32_t& info, int32_t job) {
  auto hes = [&](int32_t i, int32_t j) -> double& {
    return HES[(i - 1) + static_cast<int64_t>(j - 1) * ldhes];
  };
  const auto apply = [&](int32_t k) {
    for (int32_t j = 1; j <= k - 1; ++j) {
      const double t1 = hes(j, k), t2 = hes(j + 1, k);
      const double c = Q[2 * j - 2], s = Q[2 * j - 1];
      hes(j, k) = c * t1 - s * t2;
      hes(j + 1, k) = s * t1 + c * t2;
    }
    double c = 0, s = 0;
    const double t1 = hes(k, k), t2 = hes(k + 1, k);
    rotation(t1, t2, c, s);
    Q[2 * k - 2] = c;
    Q[2 * k - 1] = s;
    hes(k, k) = c * t1 - s * t2;
    return hes(k, k) == 0.0;
  };
  info = 0;
  if (job < 2) {
    for (int32_t k = 1; k <= n; ++k)
      if (apply(k)) info = k;
    return;
  }
  if (apply(n)) info = n;
}

void shels(const double* HES, int32_t ldhes, int32_t n, const double* Q, double* b) {
  auto hes = [&](int32_t i, int32_t j) {
    return HES[(i - 1) + static_cast<int64_t>(j - 1) * ldhes];
  };
  for (int32_t k = 1; k <= n; ++k) {
    const double c = Q[2 * k - 2], s = Q[2 * k - 1];
    const double t1 = b[k - 1], t2 = b[k];
    b[k - 1] = c * t1 - s * t2;
    b[k] = s * t1 + c * t2;
  }
  for (int32_t k = n; k >= 1; --k) {
    b[k - 1] /= hes(k, k);
    const double t = -b[k - 1];
    for (int32_t i = 1; i <= k - 1; ++i) b[i - 1] += t * hes(i, k);
  }
}

// The largest weighted share of one state in the residual of a cycle's least-squares
// answer after `ll` vectors: the residual is V(ll+1) times g G1' ... Gll' e(ll+1), g the
// signed residual norm and Gj the Givens rotations, whatever the orthogonalisation's
// window (the Arnoldi relation holds with the Hessenberg matrix formed). Vector ll + 1 is
// not yet scaled to unit length (its length is the Hessenberg matrix's last entry);
// `work` holds the ll + 1 coefficients.
double largest_share(const double* V, const double* HES, const double* Q, int32_t n, int32_t ll,
                     int32_t ldhes, double g, double* work, double* r) {
  std::fill(work, work + ll + 1, 0.0);
  work[ll] = g;
  for (int32_t j = ll; j >= 1; --j) {
    const double c = Q[2 * j - 2], s = Q[2 * j - 1];
    const double a = work[j - 1], b = work[j];
    work[j - 1] = c * a + s * b;
    work[j] = -s * a + c * b;
  }
  // A cycle that has spanned the solution (the last vector of length 0) leaves it nothing.
  const double length = HES[ll + static_cast<int64_t>(ll - 1) * ldhes];
  work[ll] = length != 0.0 ? work[ll] / length : 0.0;
  std::fill(r, r + n, 0.0);
  for (int32_t i = 0; i <= ll; ++i) {
    const double* vi = V + static_cast<int64_t>(i) * n;
    for (int32_t k = 0; k < n; ++k) r[k] += work[i] * vi[k];
  }
  double worst = 0.0;
  for (int32_t k = 0; k < n; ++k) worst = std::max(worst, std::fabs(r[k]));
  return worst;
}

// Incomplete GMRES on (I - hr J) x = b, unpreconditioned; the result flag 0 converged,
// 1 only to the looser test, 2 not converged or singular. A cycle has converged where
// the weighted residual's mean is within `delta` and no state's share is above `share`;
// `rhoOut` is the weighted norm of the residual the cycle leaves.
int32_t vspig(Work& w, double* y, const double* savf, double* B, const double* wght, double delta,
              double share, double hr, double* x, double* V, double* HES, double* Q,
              int32_t& npsl_iters, double* wk, double* DL, double& rhoOut) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N, maxl = m.MAXL, kmp = m.KMP, ldhes = maxl + 1;
  auto vcol = [&](int32_t i) { return V + static_cast<int64_t>(i - 1) * n; };
  npsl_iters = 0;
  double* v1 = vcol(1);
  double sq = 0.0, largest = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    v1[i] = B[i] * wght[i];
    sq += v1[i] * v1[i];
    largest = std::max(largest, std::fabs(v1[i]));
  }
  const double bnrm0 = std::sqrt(sq);
  double bnrm = bnrm0;
  rhoOut = bnrm0;
  if (bnrm0 <= delta && largest <= share) {
    if (m.MNEWT > 0) {
      std::fill(x, x + n, 0.0);
    } else {
      std::copy(B, B + n, x);
    }
    return 0;
  }
  if (m.preconditioned) {
    // The system solved is P^-1 A x = P^-1 b. P stands for A, so the residual it leaves is
    // the error of the correction itself, held to the tolerances a correction is held to
    // (a direct solve's is none), its mean and each state's share alike.
    psol(m, B);
    sq = 0.0;
    for (int32_t i = 0; i < n; ++i) {
      v1[i] = B[i] * wght[i];
      sq += v1[i] * v1[i];
    }
    bnrm = std::sqrt(sq);
    if (!(bnrm > 0.0) || !std::isfinite(bnrm)) return 2;
  }
  for (int32_t i = 0; i < n; ++i) v1[i] /= bnrm;
  std::fill(HES, HES + static_cast<int64_t>(ldhes) * maxl, 0.0);
  double prod = 1.0, rho = bnrm, snormw = 0.0;
  int32_t iflag = 0, ll = 0;
  bool converged = false;
  for (ll = 1; ll <= maxl; ++ll) {
    npsl_iters = ll;
    vatv(w, y, savf, vcol(ll), wght, x, vcol(ll + 1), wk, hr);
    orthog(vcol(ll + 1), V, HES, n, ll, ldhes, kmp, snormw);
    HES[ll + static_cast<int64_t>(ll - 1) * ldhes] = snormw;
    int32_t info = 0;
    sheqr(HES, ldhes, ll, Q, info, ll);
    if (info == ll) return 2;
    prod *= Q[2 * ll - 1];
    rho = std::fabs(prod * bnrm);
    if (ll > kmp && kmp < maxl) {
      if (ll == kmp + 1) {
        std::copy(v1, v1 + n, DL);
        for (int32_t i = 1; i <= kmp; ++i) {
          const double c = Q[2 * i - 2], s = Q[2 * i - 1];
          const double* vi1 = vcol(i + 1);
          for (int32_t k = 0; k < n; ++k) DL[k] = s * DL[k] + c * vi1[k];
        }
      }
      const double s = Q[2 * ll - 1], c = Q[2 * ll - 2] / snormw;
      const double* vl1 = vcol(ll + 1);
      double dl = 0.0;
      for (int32_t k = 0; k < n; ++k) {
        DL[k] = s * DL[k] + c * vl1[k];
        dl += DL[k] * DL[k];
      }
      rho *= std::sqrt(dl);
    }
    rhoOut = rho;
    // Only a mean within the tolerance can have every share within it: the residual is
    // formed (from the vectors at hand, no evaluation) only then.
    if (rho <= delta && largest_share(V, HES, Q, n, ll, ldhes, prod * bnrm, B, x) <= share) {
      converged = true;
      break;
    }
    if (ll == maxl) break;
    double* vl1 = vcol(ll + 1);
    for (int32_t k = 0; k < n; ++k) vl1[k] /= snormw;
  }
  if (!converged) {
    ll = maxl;
    if (rho <= 1.0 || (rho <= bnrm && m.MNEWT == 0)) {
      iflag = 1;
    } else {
      return 2;
    }
  }
  std::fill(B, B + ll + 1, 0.0);
  B[0] = bnrm;
  shels(HES, ldhes, ll, Q, B);
  std::fill(x, x + n, 0.0);
  for (int32_t i = 1; i <= ll; ++i) {
    const double* vi = vcol(i);
    for (int32_t k = 0; k < n; ++k) x[k] += B[i - 1] * vi[k];
  }
  for (int32_t k = 0; k < n; ++k) x[k] /= wght[k];
  return iflag;
}

// Restarts of a GMRES cycle that ended above the linear tolerance before the solve is
// given up (a failed iteration, answered with a shorter step). A chain of coupled states
// takes about one Krylov vector a state; five cycles of the window reach chains of some
// 25 states at steps far beyond their rates, and a longer chain converges at a shorter
// step rather than spend more products on each solve.
constexpr int32_t kRestarts = 5;

// At the smallest step a failed solve ends the call: no shorter step is left to answer it.
// There the restarts go on past kRestarts while the residual's mean is above the tolerance
// and each restart brings it down by a twentieth at least, up to this many. The window's
// few vectors gain on a chain of coupled states some tenth of the residual a restart (20
// states at 278 times their rate ended five restarts 13 % above the tolerance, and the
// call with status 5); where the restarts stall the solve has failed as before.
constexpr int32_t kSmallestStepRestarts = 40;
constexpr double kSteadyCut = 0.95;

// The linear solve of one Newton iteration: 0 solved, 1 not.
//
// A GMRES cycle of a few vectors that ends above the linear tolerance may still have
// reduced the residual, and taking its result as the Newton correction (as a looser test
// would) leaves out whatever the few vectors did not reach: beside a stiff coupled block,
// whose residual the first Krylov vectors are spent on, a slower unit's share is never
// corrected, the correction is small, the iteration is judged converged on it, and the
// error estimate (from the corrections) cannot see the miss; the slow unit then drifts
// off its solution call after call with every step accepted. Such a cycle is restarted
// instead, from the residual its result leaves (one product more), until the residual is
// within the tolerance; where kRestarts restarts do not get there the solve has failed,
// and the corrector answers it as a failed iteration (a shorter step).
int32_t vsolpk(Work& w, double* y, const double* savf, double* x) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N, maxl = m.MAXL;
  const double hr = m.H * m.RL1;
  const double delta = m.DELT * m.TQ[4];
  // The linear tolerance bounds the residual each state keeps, not only the states'
  // mean: a solve whose residual is small on the whole may leave it all in one slow mode
  // (a loop's inventory of a slowly made pool, which the few Krylov vectors spent on the
  // stiff blocks do not reach), and what a step's solve leaves there is a part of the
  // step's answer that the error estimate (made of the corrections) never sees, so it
  // adds up step after step. Each state's weighted share is held to what the mean may be
  // (the weights below are scaled by 1 / sqrt(n)).
  const double share = delta * m.RSQRTN;
  double* wm = w.WM();
  double* V = wm;
  double* B = wm + static_cast<int64_t>(n) * maxl;
  double* HES = B + n + 1;
  double* Q = HES + static_cast<int64_t>(maxl + 1) * maxl;
  double* wk = Q + 2 * maxl;
  double* DL = wk + n;
  std::copy(x, x + n, B);
  // The system's right-hand side, for the residual of a restart (a cycle overwrites B).
  std::vector<double> rhs(x, x + n);
  double* ewt = w.EWT();
  for (int32_t i = 0; i < n; ++i) ewt[i] *= m.RSQRTN;
  const double* wght = ewt;
  int32_t iters = 0;
  double rho = 0.0;
  int32_t flag = vspig(w, y, savf, B, ewt, delta, share, hr, x, V, HES, Q, iters, wk, DL, rho);
  m.NLI += iters;
  if (flag == 1) {
    // The sum of the cycles' results; each later cycle solves for what the residual
    // of the sum still asks.
    std::vector<double> sum(x, x + n);
    const int32_t newton = m.MNEWT;
    m.MNEWT = std::max(1, newton);  // a cycle below the tolerance adds nothing more
    const bool smallest = m.at_smallest_step();
    double before = rho;
    for (int32_t restart = 1; flag == 1; ++restart) {
      const bool steady =
          smallest && restart <= kSmallestStepRestarts && rho > delta && rho < kSteadyCut * before;
      if (restart > kRestarts && !steady) break;
      before = rho;
      // The residual rhs - A sum, A sum by one difference quotient along sum's direction
      // at unit weighted norm (the cycles' own increment).
      double s2 = 0.0;
      for (int32_t i = 0; i < n; ++i) s2 += (sum[i] * wght[i]) * (sum[i] * wght[i]);
      const double s = std::sqrt(s2);
      if (!(s > 0.0) || !std::isfinite(s)) break;
      for (int32_t i = 0; i < n; ++i) B[i] = sum[i] * wght[i] / s;
      double* v1 = V;  // the first column is free between cycles
      std::copy(B, B + n, v1);
      vatv(w, y, savf, v1, wght, x, B, wk, hr, false);
      for (int32_t i = 0; i < n; ++i) B[i] = rhs[i] - s * B[i] / wght[i];
      int32_t more = 0;
      flag = vspig(w, y, savf, B, ewt, delta, share, hr, x, V, HES, Q, more, wk, DL, rho);
      m.NLI += more + 1;
      if (flag >= 2) break;
      for (int32_t i = 0; i < n; ++i) sum[i] += x[i];
    }
    // Restarts that brought the mean within the tolerance but not every share answer
    // the iteration as the mean alone would: a shorter step would spend more than the
    // share asks.
    if (flag == 1 && rho <= delta) flag = 0;
    m.MNEWT = newton;
    if (flag == 0) std::copy(sum.begin(), sum.end(), x);
  }
  for (int32_t i = 0; i < n; ++i) ewt[i] *= m.SQRTN;
  if (flag != 0) ++m.NCFL;
  return flag == 0 ? 0 : 1;
}

// The preconditioner's set-up: P = I - h rl1 J factorised sparse, J by difference quotients
// over the system's column groups (the whole matrix where it gives none of its order; each
// column moved as the direct corrector moves it) and held in the rows each column reaches.
// As the direct corrector keeps its saved Jacobian, J is formed afresh only at a start,
// every 50 steps, and after a failed pass (the held one is factorised again with the new
// h rl1 otherwise). False where P does not factorise: the solves then go unpreconditioned.
bool precondition(Work& w, double* y, double* ftem) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N;
  m.preconditioned = false;
  // A small works gains little from it, and its memory stays one that a call made again
  // after a failed one can continue from (sparse factors are not copied). A works whose
  // plain solves converge gains nothing either: forming and applying the matrix costs more
  // than the Krylov vectors it saves (on the benchmark plant at 1e-7, 2.3 times the run's
  // processor time), so the solves stay plain until one fails.
  if (n < SparseNewton::kSmallest || !m.preconditionWanted) return false;
  const ColumnGroups* groups = &held_groups(w.f.column_groups(), n, m.wholeGroups);
  const bool evaluate = m.NST == 0 || m.NST > m.NSLJ + m.MSBJ || (m.ICF == 1 && m.DRC < m.CCMXJ) ||
                        m.ICF == 2 || !m.preconditioner.holds(*groups);
  if (evaluate) {
    if (!form_held_jacobian(w, m.preconditioner, *groups, y, ftem, std::sqrt(m.UROUND)))
      return false;
  } else {
    m.JCUR = 0;
  }
  ++m.NLU;
  m.preconditioned = m.preconditioner.factor(nullptr, n, -m.H * m.RL1, 1.0) == 0;
  return m.preconditioned;
}

}  // namespace

// The corrector. A film's layers or a works' stiff blocks spread the iteration matrix's
// spectrum over many decades, which a few Krylov vectors of the plain matrix cannot span at
// any step beyond the fastest rate: every solve then fails and the steps stay at that rate
// (hundreds of thousands of evaluations over a day). The solves are therefore
// preconditioned by the iteration matrix itself, formed as the direct corrector forms it
// and refreshed by its rules: at a start, after an error-test failure, when h rl1 has moved
// by more than 30 % or 20 steps have passed since, and once more when a pass fails on one
// whose Jacobian is not current. GMRES then corrects only what the matrix has moved since.
void vnlsk(Work& w, int32_t& nflag) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N;
  double* y = w.Y;
  double* savf = w.SAVF();
  double* acor = w.ACOR();
  double* ewt = w.EWT();
  double* vsav = w.RWORK + (m.LVSAV - 1);
  const double* yh1 = w.col(1);
  const double* yh2 = w.col(2);
  const bool newton = m.MITER != 0;
  if (m.JSTART == 0) m.NSLP = 0;
  if (nflag == 0) m.ICF = 0;
  m.wideProducts = false;
  if (newton) {
    if (nflag == -2 || m.JSTART == 0 || m.JSTART == -1 || !m.preconditioned) m.IPUP = m.MITER;
    m.DRC = std::fabs(m.RC - 1.0);
    if (m.DRC > 0.3 || m.NST >= m.NSLP + 20) m.IPUP = m.MITER;
  } else {
    m.IPUP = 0;
    m.CRATE = 1.0;
  }
  for (;;) {  // one pass
    int32_t mIter = 0;
    double delp = 0.0, del = 0.0, heldDel = 0.0, acnrm = 0.0;
    const double hr = m.H * m.RL1;
    m.MNEWT = 0;
    std::copy(yh1, yh1 + n, y);
    w.rhs(m.TN, y, savf);
    ++m.NFE;
    if (m.IPUP > 0) {
      precondition(w, y, acor);
      m.IPUP = 0;
      m.RC = 1.0;
      m.DRC = 0.0;
      m.CRATE = 1.0;
      m.NSLP = m.NST;
    }
    std::fill(acor, acor + n, 0.0);
    for (;;) {
      if (m.MITER == 0) {
        double largest = 0.0;
        del = functional_iteration(n, m.RL1, m.H, yh1, yh2, ewt, savf, acor, y, largest);
        heldDel = held_norm(m, del, largest);
      } else {
        for (int32_t i = 0; i < n; ++i) vsav[i] = hr * savf[i] - (m.RL1 * yh2[i] + acor[i]);
        const int32_t ier = vsolpk(w, y, savf, vsav);
        ++m.NNI;
        if (ier > 0) {
          // A plain solve that fails is a spectrum that a few Krylov vectors cannot span:
          // the solves are preconditioned from the next set-up on.
          if (!m.preconditioned && n >= SparseNewton::kSmallest) m.preconditionWanted = true;
          break;
        }
        // The correction's norm, the new acor and y, and acor's norm (the step's if this
        // iteration converges), in one pass: each sum in the elements' order, as dvnorm's.
        double sDel = 0.0, sAcor = 0.0;
        for (int32_t i = 0; i < n; ++i) {
          const double c = vsav[i] * ewt[i];
          sDel += c * c;
          const double a = acor[i] + vsav[i];
          acor[i] = a;
          y[i] = yh1[i] + a;
          const double e = a * ewt[i];
          sAcor += e * e;
        }
        del = std::sqrt(sDel / static_cast<double>(n));
        heldDel = del;
        acnrm = std::sqrt(sAcor / static_cast<double>(n));
      }
      if (mIter != 0) {
        m.CRATE = std::max(0.3 * m.CRATE, del / delp);
        m.functionalRate = del / delp;
      }
      // As in dvnlsd: functional iteration converged in every state on a rate measured at
      // this step, Newton in the mean.
      const bool converged = m.MITER == 0 ? functional_converged(mIter, m.CRATE, heldDel, m.TQ[4])
                                          : heldDel * std::min(1.0, m.CRATE) / m.TQ[4] <= 1.0;
      if (converged) {
        nflag = 0;
        m.JCUR = 0;
        m.ICF = 0;
        // As DVODE's step (dvnlsd), the step is accepted where no state's error is beyond
        // twice its weight as well as by the mean over the works (held_norm): the mean
        // alone let a few states carry several weights a step unseen, and at the new
        // run's tolerances an own lane's non-viable heterotrophs ended two days at 0.147
        // g/m3 against a tight run's 0.093.
        const double rms = mIter == 0 ? del : m.MITER == 0 ? dvnorm(n, acor, ewt) : acnrm;
        m.ACNRM = held_norm(m, rms, dvmax(n, acor, ewt));
        return;
      }
      ++mIter;
      if (mIter == 3 || (mIter >= 2 && del > 2.0 * delp)) break;
      m.MNEWT = mIter;
      delp = del;
      w.rhs(m.TN, y, savf);
      ++m.NFE;
    }
    // A failed pass on products that move each state by one weight is tried once more on
    // products that move the states' mean by one: a rate that switches within a weight of
    // the iterate (a tank's overflow from empty) has no tangent that the iteration
    // converges on, and the wider quotient is the secant across it.
    if (newton && !m.wideProducts) {
      m.wideProducts = true;
      continue;
    }
    // A failed pass on a preconditioner that is not current is tried once more on a fresh
    // one; otherwise the step is retried shorter.
    if (!newton || m.JCUR == 1 || !m.preconditioned) break;
    m.ICF = 1;
    m.IPUP = m.MITER;
  }
  m.ICF = 2;
  nflag = -1;
}

}  // namespace velda::engine::dvode_work
