#include "integrators/dvode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "integrators/step_budget.h"
#include "linalg/linpack.h"

namespace velda::engine {
namespace {

constexpr int32_t MORD[3] = {0, 12, 5};

double dvnorm(int32_t n, const double* v, const double* w) {
  double s = 0.0;
  for (int32_t i = 0; i < n; ++i) s += (v[i] * w[i]) * (v[i] * w[i]);
  return std::sqrt(s / static_cast<double>(n));
}

// The unit roundoff, found as the smallest power of two that still changes 1.
double d1mach() {
  volatile double u = 1.0, c = 2.0;
  while (c != 1.0) {
    u = u / 2.0;
    c = 1.0 + u;
  }
  return 2.0 * u;
}

// The weights r |y| + a, not yet inverted, never below the floor of every weight.
void dewset(int32_t n, int32_t itol, const double* rtol, const double* atol, const double* y,
            double* ewt) {
  for (int32_t i = 0; i < n; ++i) {
    const double r = (itol == 3 || itol == 4) ? rtol[i] : rtol[0];
    const double a = (itol == 2 || itol == 4) ? atol[i] : atol[0];
    ewt[i] = floored_weight(r * std::fabs(y[i]) + a);
  }
}

// One integration's view of its arrays.
struct Work {
  OdeSystem& f;
  DvodeMemory& m;
  double* Y;
  double* RWORK;
  int32_t* IWORK;

  double* YH() { return RWORK + (m.LYH - 1); }
  double* col(int32_t j) { return YH() + static_cast<int64_t>(j - 1) * m.NYH; }
  double* EWT() { return RWORK + (m.LEWT - 1); }
  double* SAVF() { return RWORK + (m.LSAVF - 1); }
  double* ACOR() { return RWORK + (m.LACOR - 1); }
  double* WM() { return RWORK + (m.LWM - 1); }  // WM(1) is WM()[0]
  int32_t* IWM() { return IWORK; }

  void rhs(double t, const double* y, double* dy) {
    if (m.outputScratch.empty()) {
      f.derivatives(t, y, dy);
    } else {
      f.derivatives(t, y, dy, m.outputScratch.data());
    }
  }
};

// The first step size: where the second-order Taylor term is about one in the norm.
void dvhin(Work& w, int32_t n, double t0, const double* y0, const double* ydot, double tout,
           double uround, const double* ewt, int32_t itol, const double* atol, double* y,
           double* temp, double& h0, int32_t& niter, int32_t& ier) {
  niter = 0;
  const double tdist = std::fabs(tout - t0);
  const double tround = uround * std::max(std::fabs(t0), std::fabs(tout));
  if (tdist < 2.0 * tround) {
    ier = -1;
    return;
  }
  const double hlb = 100.0 * tround;
  double hub = 0.1 * tdist;
  for (int32_t i = 0; i < n; ++i) {
    const double atoli = (itol == 2 || itol == 4) ? atol[i] : atol[0];
    const double delyi = 0.1 * std::fabs(y0[i]) + atoli;
    const double afi = std::fabs(ydot[i]);
    if (afi * hub > delyi) hub = delyi / afi;
  }
  double hg = std::sqrt(hlb * hub);
  double h = hg;
  if (hub < hlb) {
    h0 = (tout - t0) >= 0 ? std::fabs(hg) : -std::fabs(hg);
    ier = 0;
    return;
  }
  for (;;) {
    const double t1 = t0 + hg;
    for (int32_t i = 0; i < n; ++i) y[i] = y0[i] + hg * ydot[i];
    w.rhs(t1, y, temp);
    for (int32_t i = 0; i < n; ++i) temp[i] = (temp[i] - ydot[i]) / hg;
    const double yddnrm = dvnorm(n, temp, ewt);
    double hnew = (yddnrm * hub * hub > 2.0) ? std::sqrt(2.0 / yddnrm) : std::sqrt(hg * hub);
    ++niter;
    if (niter >= 4) {
      h = hnew;
      break;
    }
    const double hrat = hnew / hg;
    if (hrat > 0.5 && hrat < 2.0) {
      h = hnew;
      break;
    }
    if (niter >= 2 && hnew > 2.0 * hg) {
      h = hg;
      break;
    }
    hg = hnew;
  }
  h = 0.5 * h;
  if (h < hlb) h = hlb;
  if (h > hub) h = hub;
  h0 = (tout - t0) >= 0 ? std::fabs(h) : -std::fabs(h);
  ier = 0;
}

// P = I - h rl1 J by difference quotients (full, diagonal or banded) and its factors.
void dvjac(Work& w, double* y, double* ftem, int32_t& ierpj) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N;
  double* wm = w.WM();
  double* ewt = w.EWT();
  double* savf = w.SAVF();
  int32_t* iwm = w.IWM();
  ierpj = 0;
  const double hrl1 = m.H * m.RL1;
  bool jok = m.JSV != 1;
  bool evaluate = true;
  if (m.JSV == 1) {
    evaluate = m.NST == 0 || m.NST > m.NSLJ + m.MSBJ || (m.ICF == 1 && m.DRC < m.CCMXJ) ||
               m.ICF == 2;
  }
  (void)jok;
  if (m.MITER == 2) {
    const int64_t lenp = static_cast<int64_t>(n) * n;
    if (evaluate) {
      ++m.NJE;
      m.NSLJ = m.NST;
      m.JCUR = 1;
      const double fac = dvnorm(n, savf, ewt);
      double r0 = 1000.0 * std::fabs(m.H) * m.UROUND * static_cast<double>(static_cast<float>(n)) * fac;
      if (r0 == 0.0) r0 = 1.0;
      const double srur = wm[0];
      for (int32_t j = 0; j < n; ++j) {
        const double yj = y[j];
        const double r = std::max(srur * std::fabs(yj), r0 / ewt[j]);
        y[j] += r;
        const double fac2 = 1.0 / r;
        w.rhs(m.TN, y, ftem);
        double* colj = wm + 2 + static_cast<int64_t>(j) * n;
        for (int32_t i = 0; i < n; ++i) colj[i] = (ftem[i] - savf[i]) * fac2;
        y[j] = yj;
      }
      m.NFE += n;
      w.f.jacobians(1);
      if (m.JSV == 1) std::copy(wm + 2, wm + 2 + lenp, wm + (m.LOCJS - 1));
    } else {
      m.JCUR = 0;
      std::copy(wm + (m.LOCJS - 1), wm + (m.LOCJS - 1) + lenp, wm + 2);
    }
    for (int64_t k = 0; k < lenp; ++k) wm[2 + k] *= -hrl1;
    for (int32_t i = 0; i < n; ++i) wm[2 + static_cast<int64_t>(i) * (n + 1)] += 1.0;
    ++m.NLU;
    int32_t ier = 0;
    DGEFA(wm + 2, n, n, iwm + 30, ier);
    if (ier != 0) ierpj = 1;
    return;
  }
  if (m.MITER == 3) {
    ++m.NJE;
    m.JCUR = 1;
    wm[1] = hrl1;
    const double r = m.RL1 * 0.1;
    double* yh1 = w.col(1);
    double* yh2 = w.col(2);
    (void)yh1;
    for (int32_t i = 0; i < n; ++i) y[i] += r * (m.H * savf[i] - yh2[i]);
    w.rhs(m.TN, y, wm + 2);
    ++m.NFE;
    for (int32_t i = 0; i < n; ++i) {
      const double r0 = m.H * savf[i] - yh2[i];
      const double di = 0.1 * r0 - m.H * (wm[i + 2] - savf[i]);
      wm[i + 2] = 1.0;
      if (std::fabs(r0) < m.UROUND / ewt[i]) continue;
      if (di == 0.0) {
        ierpj = 1;
        return;
      }
      wm[i + 2] = 0.1 * r0 / di;
    }
    return;
  }
  // Banded.
  const int32_t ml = iwm[0], mu = iwm[1];
  const int32_t mband = ml + mu + 1;
  const int32_t meband = mband + ml;
  const int64_t lenp = static_cast<int64_t>(meband) * n;
  if (evaluate) {
    ++m.NJE;
    m.NSLJ = m.NST;
    m.JCUR = 1;
    std::fill(wm + 2, wm + 2 + lenp, 0.0);
    const double srur = wm[0];
    const double fac = dvnorm(n, savf, ewt);
    double r0 = 1000.0 * std::fabs(m.H) * m.UROUND * static_cast<double>(static_cast<float>(n)) * fac;
    if (r0 == 0.0) r0 = 1.0;
    const int32_t groups = std::min(mband, n);
    const double* yh1 = w.col(1);
    for (int32_t j = 1; j <= groups; ++j) {
      for (int32_t i = j; i <= n; i += mband) {
        const double yi = y[i - 1];
        const double r = std::max(srur * std::fabs(yi), r0 / ewt[i - 1]);
        y[i - 1] += r;
      }
      w.rhs(m.TN, y, ftem);
      for (int32_t jj = j; jj <= n; jj += mband) {
        y[jj - 1] = yh1[jj - 1];
        const double yjj = y[jj - 1];
        const double r = std::max(srur * std::fabs(yjj), r0 / ewt[jj - 1]);
        const double fac2 = 1.0 / r;
        const int32_t i1 = std::max(jj - mu, 1);
        const int32_t i2 = std::min(jj + ml, n);
        const int64_t ii = static_cast<int64_t>(jj) * (meband - 1) - ml + 2;  // 1-based in WM
        for (int32_t i = i1; i <= i2; ++i) wm[ii + i - 1] = (ftem[i - 1] - savf[i - 1]) * fac2;
      }
    }
    m.NFE += groups;
    w.f.jacobians(1);
    if (m.JSV == 1) {
      for (int32_t j = 0; j < n; ++j)
        std::copy(wm + ml + 2 + static_cast<int64_t>(j) * meband,
                  wm + ml + 2 + static_cast<int64_t>(j) * meband + mband,
                  wm + (m.LOCJS - 1) + static_cast<int64_t>(j) * mband);
    }
  } else {
    m.JCUR = 0;
    for (int32_t j = 0; j < n; ++j)
      std::copy(wm + (m.LOCJS - 1) + static_cast<int64_t>(j) * mband,
                wm + (m.LOCJS - 1) + static_cast<int64_t>(j) * mband + mband,
                wm + ml + 2 + static_cast<int64_t>(j) * meband);
  }
  for (int64_t k = 0; k < lenp; ++k) wm[2 + k] *= -hrl1;
  // The diagonal of column j lies in band row ML + MU + 1.
  for (int32_t j = 0; j < n; ++j) wm[2 + ml + mu + static_cast<int64_t>(j) * meband] += 1.0;
  ++m.NLU;
  int32_t ier = 0;
  DGBFA(wm + 2, meband, n, ml, mu, iwm + 30, ier);
  if (ier != 0) ierpj = 1;
}

void dvsol(Work& w, double* x, int32_t& iersl) {
  DvodeMemory& m = w.m;
  double* wm = w.WM();
  int32_t* iwm = w.IWM();
  iersl = 0;
  const int32_t n = m.N;
  if (m.MITER == 3) {
    const double phrl1 = wm[1];
    const double hrl1 = m.H * m.RL1;
    wm[1] = hrl1;
    if (hrl1 != phrl1) {
      const double r = hrl1 / phrl1;
      for (int32_t i = 0; i < n; ++i) {
        const double di = 1.0 - r * (1.0 - 1.0 / wm[i + 2]);
        if (di == 0.0) {
          iersl = 1;
          return;
        }
        wm[i + 2] = 1.0 / di;
      }
    }
    for (int32_t i = 0; i < n; ++i) x[i] *= wm[i + 2];
    return;
  }
  if (m.MITER == 4 || m.MITER == 5) {
    const int32_t ml = iwm[0], mu = iwm[1];
    DGBSL(wm + 2, 2 * ml + mu + 1, n, ml, mu, iwm + 30, x, 0);
    return;
  }
  DGESL(wm + 2, n, n, iwm + 30, x, 0);
}

// The corrector: chord Newton or functional iteration, at most three iterations a pass.
void dvnlsd(Work& w, int32_t& nflag) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N;
  double* y = w.Y;
  double* savf = w.SAVF();
  double* acor = w.ACOR();
  double* ewt = w.EWT();
  const double* yh1 = w.col(1);
  const double* yh2 = w.col(2);
  if (m.JSTART == 0) m.NSLP = 0;
  if (nflag == 0) m.ICF = 0;
  if (nflag == -2) m.IPUP = m.MITER;
  if (m.JSTART == 0 || m.JSTART == -1) m.IPUP = m.MITER;
  if (m.MITER == 0) {
    m.CRATE = 1.0;
  } else {
    m.DRC = std::fabs(m.RC - 1.0);
    if (m.DRC > 0.3 || m.NST >= m.NSLP + 20) m.IPUP = m.MITER;
  }
  for (;;) {  // one pass
    int32_t mIter = 0;
    double delp = 0.0, del = 0.0;
    std::copy(yh1, yh1 + n, y);
    w.rhs(m.TN, y, savf);
    ++m.NFE;
    if (m.IPUP > 0) {
      int32_t ierpj = 0;
      dvjac(w, y, acor, ierpj);
      m.IPUP = 0;
      m.RC = 1.0;
      m.DRC = 0.0;
      m.CRATE = 1.0;
      m.NSLP = m.NST;
      if (ierpj != 0) {
        nflag = -1;
        m.ICF = 2;
        m.IPUP = m.MITER;
        return;
      }
    }
    std::fill(acor, acor + n, 0.0);
    bool failed = false;
    for (;;) {  // iterations
      if (m.MITER == 0) {
        for (int32_t i = 0; i < n; ++i) savf[i] = m.RL1 * (m.H * savf[i] - yh2[i]);
        for (int32_t i = 0; i < n; ++i) y[i] = savf[i] - acor[i];
        del = dvnorm(n, y, ewt);
        for (int32_t i = 0; i < n; ++i) y[i] = yh1[i] + savf[i];
        std::copy(savf, savf + n, acor);
      } else {
        for (int32_t i = 0; i < n; ++i) y[i] = (m.RL1 * m.H) * savf[i] - (m.RL1 * yh2[i] + acor[i]);
        int32_t iersl = 0;
        dvsol(w, y, iersl);
        ++m.NNI;
        if (iersl != 0) {
          failed = true;
          break;
        }
        if (m.METH == 2 && m.RC != 1.0) {
          const double cscale = 2.0 / (1.0 + m.RC);
          for (int32_t i = 0; i < n; ++i) y[i] *= cscale;
        }
        del = dvnorm(n, y, ewt);
        for (int32_t i = 0; i < n; ++i) acor[i] += y[i];
        for (int32_t i = 0; i < n; ++i) y[i] = yh1[i] + acor[i];
      }
      if (mIter != 0) m.CRATE = std::max(0.3 * m.CRATE, del / delp);
      const double dcon = del * std::min(1.0, m.CRATE) / m.TQ[4];
      if (dcon <= 1.0) {
        nflag = 0;
        m.JCUR = 0;
        m.ICF = 0;
        m.ACNRM = (mIter == 0) ? del : dvnorm(n, acor, ewt);
        return;
      }
      ++mIter;
      if (mIter == 3 || (mIter >= 2 && del > 2.0 * delp)) {
        failed = true;
        break;
      }
      delp = del;
      w.rhs(m.TN, y, savf);
      ++m.NFE;
    }
    (void)failed;
    if (m.MITER == 0 || m.JCUR == 1) {
      nflag = -1;
      m.ICF = 2;
      m.IPUP = m.MITER;
      return;
    }
    m.ICF = 1;
    m.IPUP = m.MITER;
  }
}

// --- The Krylov corrector ---

// One product z = W (I - hr J) (v / W) by a difference quotient at the iterate y.
void vatv(Work& w, double* y, const double* savf, const double* v, const double* wght,
          double* ftem, double* z, double* vtem, double hr) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N;
  for (int32_t i = 0; i < n; ++i) vtem[i] = v[i] / wght[i];
  std::copy(y, y + n, z);
  for (int32_t i = 0; i < n; ++i) y[i] = z[i] + vtem[i];
  w.rhs(m.TN, y, ftem);
  ++m.NFE;
  std::copy(z, z + n, y);
  for (int32_t i = 0; i < n; ++i) z[i] = (vtem[i] - hr * (ftem[i] - savf[i])) * wght[i];
}

double nrm2(int32_t n, const double* x) {
  double s = 0.0;
  for (int32_t i = 0; i < n; ++i) s += x[i] * x[i];
  return std::sqrt(s);
}

// Modified Gram-Schmidt against the window's previous vectors, with one correction.
void orthog(double* vnew, const double* V, double* HES, int32_t n, int32_t ll, int32_t ldhes,
            int32_t kmp, double& snormw) {
  auto hes = [&](int32_t i, int32_t j) -> double& { return HES[(i - 1) + static_cast<int64_t>(j - 1) * ldhes]; };
  auto vcol = [&](int32_t i) { return V + static_cast<int64_t>(i - 1) * n; };
  const double vnrm = nrm2(n, vnew);
  const int32_t i0 = std::max(1, ll - kmp + 1);
  for (int32_t i = i0; i <= ll; ++i) {
    const double* vi = vcol(i);
    double d = 0.0;
    for (int32_t k = 0; k < n; ++k) d += vi[k] * vnew[k];
    hes(i, ll) = d;
    for (int32_t k = 0; k < n; ++k) vnew[k] -= d * vi[k];
  }
  snormw = nrm2(n, vnew);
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
  auto hes = [&](int32_t i, int32_t j) -> double& { return HES[(i - 1) + static_cast<int64_t>(j - 1) * ldhes]; };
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
  auto hes = [&](int32_t i, int32_t j) { return HES[(i - 1) + static_cast<int64_t>(j - 1) * ldhes]; };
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

// Incomplete GMRES on (I - hr J) x = b, unpreconditioned; the result flag 0 converged,
// 1 only to the looser test, 2 not converged or singular.
int32_t vspig(Work& w, double* y, const double* savf, double* B, const double* wght, double delta,
              double hr, double* x, double* V, double* HES, double* Q, int32_t& npsl_iters,
              double* wk, double* DL) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N, maxl = m.MAXL, kmp = m.KMP, ldhes = maxl + 1;
  auto vcol = [&](int32_t i) { return V + static_cast<int64_t>(i - 1) * n; };
  npsl_iters = 0;
  double* v1 = vcol(1);
  for (int32_t i = 0; i < n; ++i) v1[i] = B[i] * wght[i];
  const double bnrm0 = nrm2(n, v1);
  const double bnrm = bnrm0;
  if (bnrm0 <= delta) {
    if (m.MNEWT > 0) {
      std::fill(x, x + n, 0.0);
    } else {
      std::copy(B, B + n, x);
    }
    return 0;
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
      for (int32_t k = 0; k < n; ++k) DL[k] = s * DL[k] + c * vl1[k];
      rho *= nrm2(n, DL);
    }
    if (rho <= delta) {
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

// The linear solve of one Newton iteration: 0 solved, 1 not.
int32_t vsolpk(Work& w, double* y, const double* savf, double* x) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N, maxl = m.MAXL;
  const double hr = m.H * m.RL1;
  const double delta = m.DELT * m.TQ[4];
  double* wm = w.WM();
  double* V = wm;
  double* B = wm + static_cast<int64_t>(n) * maxl;
  double* HES = B + n + 1;
  double* Q = HES + static_cast<int64_t>(maxl + 1) * maxl;
  double* wk = Q + 2 * maxl;
  double* DL = wk + n;
  std::copy(x, x + n, B);
  double* ewt = w.EWT();
  for (int32_t i = 0; i < n; ++i) ewt[i] *= m.RSQRTN;
  int32_t iters = 0;
  const int32_t flag = vspig(w, y, savf, B, ewt, delta, hr, x, V, HES, Q, iters, wk, DL);
  m.NLI += iters;
  for (int32_t i = 0; i < n; ++i) ewt[i] *= m.SQRTN;
  if (flag != 0) ++m.NCFL;
  return flag >= 2 ? 1 : 0;
}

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
  if (m.JSTART == 0) m.NSLP = 0;
  if (nflag == 0) m.ICF = 0;
  // Without a preconditioner there is nothing to set up.
  m.IPUP = 0;
  m.CRATE = 1.0;
  int32_t mIter = 0;
  double delp = 0.0, del = 0.0;
  const double hr = m.H * m.RL1;
  m.MNEWT = 0;
  std::copy(yh1, yh1 + n, y);
  w.rhs(m.TN, y, savf);
  ++m.NFE;
  std::fill(acor, acor + n, 0.0);
  for (;;) {
    if (m.MITER == 0) {
      for (int32_t i = 0; i < n; ++i) savf[i] = m.RL1 * (m.H * savf[i] - yh2[i]);
      for (int32_t i = 0; i < n; ++i) y[i] = savf[i] - acor[i];
      del = dvnorm(n, y, ewt);
      for (int32_t i = 0; i < n; ++i) y[i] = yh1[i] + savf[i];
      std::copy(savf, savf + n, acor);
    } else {
      for (int32_t i = 0; i < n; ++i) vsav[i] = hr * savf[i] - (m.RL1 * yh2[i] + acor[i]);
      const int32_t ier = vsolpk(w, y, savf, vsav);
      ++m.NNI;
      if (ier > 0) break;
      del = dvnorm(n, vsav, ewt);
      for (int32_t i = 0; i < n; ++i) acor[i] += vsav[i];
      for (int32_t i = 0; i < n; ++i) y[i] = yh1[i] + acor[i];
    }
    if (mIter != 0) m.CRATE = std::max(0.3 * m.CRATE, del / delp);
    if (del * std::min(1.0, m.CRATE) / m.TQ[4] <= 1.0) {
      nflag = 0;
      m.JCUR = 0;
      m.ICF = 0;
      m.ACNRM = (mIter == 0) ? del : dvnorm(n, acor, ewt);
      return;
    }
    ++mIter;
    if (mIter == 3 || (mIter >= 2 && del > 2.0 * delp)) break;
    m.MNEWT = mIter;
    delp = del;
    w.rhs(m.TN, y, savf);
    ++m.NFE;
  }
  m.ICF = 2;
  nflag = -1;
}

// The history times the Pascal triangle (prediction), or its inverse (retraction).
void pascal(Work& w, bool forward) {
  DvodeMemory& m = w.m;
  double* yh1 = w.YH();
  const int64_t nyh = m.NYH;
  const int64_t e = static_cast<int64_t>(m.NQ) * nyh;
  int64_t s = e + 1;
  for (int32_t j = 1; j <= m.NQ; ++j) {
    s -= nyh;
    for (int64_t k = s; k <= e; ++k) {
      if (forward) {
        yh1[k - 1] += yh1[k - 1 + nyh];
      } else {
        yh1[k - 1] -= yh1[k - 1 + nyh];
      }
    }
  }
}

double ratio(double bias, double est, double p) { return 1.0 / (std::pow(bias * est, 1.0 / p) + 1e-6); }

void dvstep(Work& w) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N;
  double* y = w.Y;
  double* savf = w.SAVF();
  double* acor = w.ACOR();
  double* ewt = w.EWT();
  double* yh = w.YH();
  m.KFLAG = 0;
  m.TOLD = m.TN;
  m.NCF = 0;
  m.JCUR = 0;
  m.NFLAG = 0;
  enum { kRescale, kPredict } next = kPredict;
  if (m.JSTART > 0) {
    if (m.KUTH == 1) {
      m.ETA = std::min(m.ETA, m.H / m.HSCAL);
      m.NEWH = 1;
    }
    if (m.NEWH == 0) {
      next = kPredict;
    } else {
      if (m.NEWQ < m.NQ) {
        DVJUST(yh, m.NYH, -1, m);
        m.NQ = m.NEWQ;
        m.L = m.NQ + 1;
        m.NQWAIT = m.L;
      } else if (m.NEWQ > m.NQ) {
        DVJUST(yh, m.NYH, 1, m);
        m.NQ = m.NEWQ;
        m.L = m.NQ + 1;
        m.NQWAIT = m.L;
      }
      next = kRescale;
    }
  } else {
    m.LMAX = m.MAXORD + 1;
    m.NQ = 1;
    m.L = 2;
    m.NQNYH = m.NQ * m.NYH;
    m.TAU[1] = m.H;
    m.PRL1 = 1.0;
    m.RC = 0.0;
    m.ETAMAX = 1e4;
    m.NQWAIT = 2;
    m.HSCAL = m.H;
  }
  for (;;) {
    if (next == kRescale) {
      double r = 1.0;
      for (int32_t j = 2; j <= m.L; ++j) {
        r *= m.ETA;
        double* c = w.col(j);
        for (int32_t i = 0; i < n; ++i) c[i] *= r;
      }
      m.H = m.HSCAL * m.ETA;
      m.HSCAL = m.H;
      m.RC *= m.ETA;
      m.NQNYH = m.NQ * m.NYH;
    }
    next = kRescale;
    // Prediction.
    m.TN += m.H;
    pascal(w, true);
    DVSET(m);
    m.RL1 = 1.0 / m.EL[2];
    m.RC = m.RC * (m.RL1 / m.PRL1);
    m.PRL1 = m.RL1;
    if (m.krylov) {
      vnlsk(w, m.NFLAG);
    } else {
      dvnlsd(w, m.NFLAG);
    }
    if (m.NFLAG != 0) {
      ++m.NCF;
      ++m.NCFN;
      m.ETAMAX = 1.0;
      m.TN = m.TOLD;
      pascal(w, false);
      w.f.rejected(1);
      if (m.NFLAG < -1) {
        m.KFLAG = m.NFLAG == -2 ? -3 : -4;
        m.JSTART = 1;
        return;
      }
      if (std::fabs(m.H) <= m.HMIN * 1.00001 || m.NCF == 10) {
        m.KFLAG = -2;
        m.JSTART = 1;
        return;
      }
      m.ETA = std::max(0.25, m.HMIN / std::fabs(m.H));
      m.NFLAG = -1;
      continue;
    }
    const double dsm = m.ACNRM / m.TQ[2];
    if (dsm <= 1.0) {
      // Accepted.
      m.KFLAG = 0;
      ++m.NST;
      m.HU = m.H;
      m.NQU = m.NQ;
      for (int32_t i = m.NQ; i >= 1; --i) m.TAU[i + 1] = m.TAU[i];
      m.TAU[1] = m.H;
      for (int32_t j = 1; j <= m.L; ++j) {
        double* c = w.col(j);
        const double e = m.EL[j];
        for (int32_t i = 0; i < n; ++i) c[i] += e * acor[i];
      }
      --m.NQWAIT;
      if (m.L != m.LMAX && m.NQWAIT == 1) {
        std::copy(acor, acor + n, w.col(m.LMAX));
        m.CONP = m.TQ[5];
      }
      w.f.accepted(m.TN, w.col(1), 1);
      if (m.ETAMAX == 1.0) {
        if (m.NQWAIT < 2) m.NQWAIT = 2;
        m.NEWQ = m.NQ;
        m.NEWH = 0;
        m.ETA = 1.0;
        m.HNEW = m.H;
      } else {
        const double flotl = m.L;
        m.ETAQ = ratio(6.0, dsm, flotl);
        if (m.NQWAIT != 0) {
          m.ETA = m.ETAQ;
          m.NEWQ = m.NQ;
        } else {
          m.NQWAIT = 2;
          m.ETAQM1 = 0.0;
          if (m.NQ != 1) {
            const double ddn = dvnorm(n, w.col(m.L), ewt) / m.TQ[1];
            m.ETAQM1 = ratio(6.0, ddn, flotl - 1.0);
          }
          double etaqp1 = 0.0;
          if (m.L != m.LMAX) {
            const double cnquot = (m.TQ[5] / m.CONP) * std::pow(m.H / m.TAU[2], m.L);
            const double* last = w.col(m.LMAX);
            for (int32_t i = 0; i < n; ++i) savf[i] = acor[i] - cnquot * last[i];
            const double dup = dvnorm(n, savf, ewt) / m.TQ[3];
            etaqp1 = ratio(10.0, dup, flotl + 1.0);
          }
          int choice = 0;  // -1 lower, 0 keep, +1 higher
          if (m.ETAQ >= etaqp1) {
            choice = m.ETAQ < m.ETAQM1 ? -1 : 0;
          } else {
            choice = etaqp1 > m.ETAQM1 ? 1 : -1;
          }
          if (choice == -1) {
            m.ETA = m.ETAQM1;
            m.NEWQ = m.NQ - 1;
          } else if (choice == 0) {
            m.ETA = m.ETAQ;
            m.NEWQ = m.NQ;
          } else {
            m.ETA = etaqp1;
            m.NEWQ = m.NQ + 1;
            std::copy(acor, acor + n, w.col(m.LMAX));
          }
        }
        if (m.ETA < 1.5) {
          m.NEWQ = m.NQ;
          m.NEWH = 0;
          m.ETA = 1.0;
          m.HNEW = m.H;
        } else {
          m.ETA = std::min(m.ETA, m.ETAMAX);
          m.ETA = m.ETA / std::max(1.0, std::fabs(m.H) * m.HMXI * m.ETA);
          m.NEWH = 1;
          m.HNEW = m.H * m.ETA;
        }
      }
      m.ETAMAX = 10.0;
      const double r = 1.0 / m.TQ[2];
      for (int32_t i = 0; i < n; ++i) acor[i] *= r;
      m.JSTART = 1;
      return;
    }
    // Error-test failure.
    --m.KFLAG;
    ++m.NETF;
    m.NFLAG = -2;
    m.TN = m.TOLD;
    pascal(w, false);
    w.f.rejected(1);
    if (std::fabs(m.H) <= m.HMIN * 1.00001) {
      m.KFLAG = -1;
      m.JSTART = 1;
      return;
    }
    m.ETAMAX = 1.0;
    if (m.KFLAG > -3) {
      m.ETA = ratio(6.0, dsm, m.L);
      m.ETA = std::max({m.ETA, m.HMIN / std::fabs(m.H), 0.1});
      if (m.KFLAG <= -2 && m.ETA > 0.2) m.ETA = 0.2;
      continue;
    }
    if (m.KFLAG == -7) {
      m.KFLAG = -1;
      m.JSTART = 1;
      return;
    }
    if (m.NQ > 1) {
      m.ETA = std::max(0.1, m.HMIN / std::fabs(m.H));
      DVJUST(yh, m.NYH, -1, m);
      m.L = m.NQ;
      --m.NQ;
      m.NQWAIT = m.L;
      continue;
    }
    // The order-1 restart from the derivative at the start of the step.
    m.ETA = std::max(0.1, m.HMIN / std::fabs(m.H));
    m.H *= m.ETA;
    m.HSCAL = m.H;
    m.TAU[1] = m.H;
    w.rhs(m.TN, y, savf);
    ++m.NFE;
    double* c2 = w.col(2);
    for (int32_t i = 0; i < n; ++i) c2[i] = m.H * savf[i];
    m.NQWAIT = 10;
    next = kPredict;
  }
}

}  // namespace

void DVSET(DvodeMemory& m) {
  const int32_t nq = m.NQ, l = m.L;
  double* EL = m.EL;
  double* TQ = m.TQ;
  const double* TAU = m.TAU;
  const double h = m.H;
  if (m.METH == 2) {
    for (int32_t i = 3; i <= l; ++i) EL[i] = 0.0;
    EL[1] = 1.0;
    EL[2] = 1.0;
    double alph0 = -1.0, ahatn0 = -1.0, hsum = h, rxi = 1.0, rxis = 1.0;
    if (nq != 1) {
      for (int32_t j = 1; j <= nq - 2; ++j) {
        hsum += TAU[j];
        rxi = h / hsum;
        alph0 -= 1.0 / (j + 1);
        for (int32_t i = j + 2; i >= 2; --i) EL[i] += EL[i - 1] * rxi;
      }
      alph0 -= 1.0 / nq;
      rxis = -EL[2] - alph0;
      hsum += TAU[nq - 1];
      rxi = h / hsum;
      ahatn0 = -EL[2] - rxi;
      for (int32_t i = nq + 1; i >= 2; --i) EL[i] += EL[i - 1] * rxis;
    }
    const double t1 = 1.0 - ahatn0 + alph0;
    const double t2 = 1.0 + nq * t1;
    TQ[2] = std::fabs(alph0 * t2 / t1);
    TQ[5] = std::fabs(t2 / (EL[l] * rxi / rxis));
    if (m.NQWAIT == 1) {
      const double cnqm1 = rxis / EL[l];
      const double t3 = alph0 + 1.0 / nq;
      const double t4 = ahatn0 + rxi;
      double elp = t3 / (1.0 - t4 + t3);
      TQ[1] = std::fabs(elp / cnqm1);
      hsum += TAU[nq];
      rxi = h / hsum;
      const double t5 = alph0 - 1.0 / (nq + 1);
      const double t6 = ahatn0 - rxi;
      elp = t2 / (1.0 - t6 + t5);
      TQ[3] = std::fabs(elp * rxi * (l + 1) * t5);
    }
    TQ[4] = 0.1 * TQ[2];
    return;
  }
  // Adams-Moulton.
  if (nq == 1) {
    EL[1] = 1.0;
    EL[2] = 1.0;
    TQ[1] = 1.0;
    TQ[2] = 2.0;
    TQ[3] = 12.0;
    TQ[5] = 1.0;
    TQ[4] = 0.1 * TQ[2];
    return;
  }
  double em[14] = {};
  double hsum = h;
  em[1] = 1.0;
  for (int32_t j = 1; j <= nq - 1; ++j) {
    if (j == nq - 1 && m.NQWAIT == 1) {
      double s = 1.0, csum = 0.0;
      for (int32_t i = 1; i <= nq - 1; ++i) {
        csum += s * em[i] / (i + 1);
        s = -s;
      }
      TQ[1] = em[nq - 1] / (nq * csum);
    }
    const double rxi = h / hsum;
    for (int32_t i = j + 1; i >= 2; --i) em[i] += em[i - 1] * rxi;
    hsum += TAU[j];
  }
  double s = 1.0, em0 = 0.0, csum = 0.0;
  for (int32_t i = 1; i <= nq; ++i) {
    em0 += s * em[i] / i;
    csum += s * em[i] / (i + 1);
    s = -s;
  }
  s = 1.0 / em0;
  EL[1] = 1.0;
  for (int32_t i = 1; i <= nq; ++i) EL[i + 1] = s * em[i] / i;
  const double xi = hsum / h;
  TQ[2] = xi * em0 / csum;
  TQ[5] = xi / EL[l];
  if (m.NQWAIT == 1) {
    const double rxi = 1.0 / xi;
    for (int32_t i = l; i >= 2; --i) em[i] += em[i - 1] * rxi;
    s = 1.0;
    csum = 0.0;
    for (int32_t i = 1; i <= l; ++i) {
      csum += s * em[i] / (i + 1);
      s = -s;
    }
    TQ[3] = l * em0 / csum;
  }
  TQ[4] = 0.1 * TQ[2];
}

void DVJUST(double* YH, int32_t LDYH, int32_t IORD, DvodeMemory& m) {
  const int32_t nq = m.NQ, l = m.L, n = m.N;
  double* EL = m.EL;
  auto col = [&](int32_t j) { return YH + static_cast<int64_t>(j - 1) * LDYH; };
  if (nq == 2 && IORD != 1) return;
  if (m.METH != 2) {
    if (IORD == 1) {
      std::fill(col(l + 1), col(l + 1) + n, 0.0);
      return;
    }
    for (int32_t j = 1; j <= m.LMAX; ++j) EL[j] = 0.0;
    EL[2] = 1.0;
    double hsum = 0.0;
    for (int32_t j = 1; j <= nq - 2; ++j) {
      hsum += m.TAU[j];
      const double xi = hsum / m.HSCAL;
      for (int32_t i = j + 2; i >= 2; --i) EL[i] = EL[i] * xi + EL[i - 1];
    }
    for (int32_t j = 2; j <= nq - 1; ++j) EL[j + 1] = nq * EL[j] / j;
    for (int32_t j = 3; j <= nq; ++j) {
      double* c = col(j);
      const double* cl = col(l);
      for (int32_t i = 0; i < n; ++i) c[i] -= cl[i] * EL[j];
    }
    return;
  }
  if (IORD != 1) {
    for (int32_t j = 1; j <= m.LMAX; ++j) EL[j] = 0.0;
    EL[3] = 1.0;
    double hsum = 0.0;
    for (int32_t j = 1; j <= nq - 2; ++j) {
      hsum += m.TAU[j];
      const double xi = hsum / m.HSCAL;
      for (int32_t i = j + 3; i >= 3; --i) EL[i] = EL[i] * xi + EL[i - 1];
    }
    for (int32_t j = 3; j <= nq; ++j) {
      double* c = col(j);
      const double* cl = col(l);
      for (int32_t i = 0; i < n; ++i) c[i] -= cl[i] * EL[j];
    }
    return;
  }
  for (int32_t j = 1; j <= m.LMAX; ++j) EL[j] = 0.0;
  EL[3] = 1.0;
  double alph0 = -1.0, alph1 = 1.0, prod = 1.0, xiold = 1.0, hsum = m.HSCAL;
  if (nq != 1) {
    for (int32_t j = 1; j <= nq - 1; ++j) {
      hsum += m.TAU[j + 1];
      const double xi = hsum / m.HSCAL;
      prod *= xi;
      alph0 -= 1.0 / (j + 1);
      alph1 += 1.0 / xi;
      for (int32_t i = j + 3; i >= 3; --i) EL[i] = EL[i] * xiold + EL[i - 1];
      xiold = xi;
    }
  }
  const double t1 = (-alph0 - alph1) / prod;
  double* cl1 = col(l + 1);
  const double* cmax = col(m.LMAX);
  for (int32_t i = 0; i < n; ++i) cl1[i] = t1 * cmax[i];
  for (int32_t j = 3; j <= nq + 1; ++j) {
    double* c = col(j);
    for (int32_t i = 0; i < n; ++i) c[i] += EL[j] * cl1[i];
  }
}

void DVINDY(double T, int32_t K, const double* YH, int32_t LDYH, double* DKY, int32_t& IFLAG,
            const DvodeMemory& m) {
  IFLAG = 0;
  if (K < 0 || K > m.NQ) {
    IFLAG = -1;
    return;
  }
  const double tfuzz = 100.0 * m.UROUND * (m.TN + m.HU);
  const double tp = m.TN - m.HU - tfuzz;
  const double tn1 = m.TN + tfuzz;
  if ((T - tp) * (T - tn1) > 0.0) {
    IFLAG = -2;
    return;
  }
  const double s = (T - m.TN) / m.H;
  const int32_t l = m.NQ + 1;
  auto col = [&](int32_t j) { return YH + static_cast<int64_t>(j - 1) * LDYH; };
  auto product = [](int32_t from, int32_t to) {
    double c = 1.0;
    for (int32_t j = from; j <= to; ++j) c *= static_cast<float>(j);
    return c;
  };
  double c = K == 0 ? 1.0 : product(l - K, m.NQ);
  const double* cl = col(l);
  for (int32_t i = 0; i < m.N; ++i) DKY[i] = c * cl[i];
  if (K != m.NQ) {
    for (int32_t j = m.NQ - 1; j >= K; --j) {
      c = K == 0 ? 1.0 : product(j + 1 - K, j);
      const double* cj = col(j + 1);
      for (int32_t i = 0; i < m.N; ++i) DKY[i] = c * cj[i] + s * DKY[i];
    }
  }
  if (K > 0) {
    const double r = std::pow(m.H, -K);
    for (int32_t i = 0; i < m.N; ++i) DKY[i] *= r;
  }
}

namespace {

// The driver of both packages; `vodpk` selects the Krylov package's flags, layout and
// corrector.
void drive(OdeSystem& F, int32_t NEQ, double* Y, double& T, double TOUT, int32_t ITOL,
           const double* RTOL, const double* ATOL, int32_t ITASK, int32_t& ISTATE, int32_t IOPT,
           double* RWORK, int32_t LRW, int32_t* IWORK, int32_t LIW, int32_t& MF, bool vodpk,
           DvodeMemory& m) {
  auto R = [&](int32_t i) -> double& { return RWORK[i - 1]; };
  auto I = [&](int32_t i) -> int32_t& { return IWORK[i - 1]; };
  Work w{F, m, Y, RWORK, IWORK};
  const auto illegal = [&] { ISTATE = -3; };

  enum class Exit { kLastStep, kSuccess, kError } exit = Exit::kSuccess;
  // Where the step loop begins: the step-limit test with new weights, or the first step.
  bool firstStep = false;

  if (ISTATE < 0) return;
  if (ISTATE == 0 || ISTATE > 3) return illegal();
  if (ITASK < 1 || ITASK > 5) return illegal();
  if (ISTATE == 1) {
    m.INIT = 0;
    if (TOUT == T) return;
  } else if (m.INIT != 1) {
    return illegal();
  }

  if (ISTATE != 2) {
    // Input checking.
    if (NEQ <= 0) return illegal();
    if (ISTATE == 3 && NEQ > m.N) return illegal();
    if (ITOL < 1 || ITOL > 4) return illegal();
    if (IOPT < 0 || IOPT > 1) return illegal();
    const int32_t jsv = MF > 0 ? 1 : -1;
    const int32_t mfa = vodpk ? MF : std::abs(MF);
    const int32_t meth = mfa / 10;
    const int32_t miter = mfa - 10 * meth;
    if (meth < 1 || meth > 2) return illegal();
    if (vodpk) {
      // Iteration code 9 and the preconditioned kinds need a preconditioner, which the
      // engine does not supply.
      if (miter != 0 && miter != 1) return illegal();
      if (miter == 1 && (I(1) != 0 || I(2) != 0 || I(3) != 0 || I(4) != 0)) return illegal();
    } else {
      if (miter < 0 || miter > 5) return illegal();
      // No Jacobian routine of the caller exists: codes 1 and 4 would have none to call.
      if (miter == 1 || miter == 4) return illegal();
    }
    int32_t ml = 0, mu = 0;
    if (!vodpk && miter >= 4) {
      ml = I(1);
      mu = I(2);
      if (ml < 0 || ml >= NEQ || mu < 0 || mu >= NEQ) return illegal();
    }
    int32_t maxord = MORD[meth], mxstep = 500, mxhnil = 10;
    double h0 = 0.0, hmax = 0.0, hmxi = 0.0, hmin = 0.0;
    if (IOPT == 1) {
      maxord = I(5);
      if (maxord < 0) return illegal();
      if (maxord == 0) maxord = 100;
      maxord = std::min(maxord, MORD[meth]);
      mxstep = I(6);
      if (mxstep < 0) return illegal();
      if (mxstep == 0) mxstep = 500;
      mxhnil = I(7);
      if (mxhnil < 0) return illegal();
      if (mxhnil == 0) mxhnil = 10;
      if (ISTATE == 1) {
        h0 = R(5);
        if ((TOUT - T) * h0 < 0.0) return illegal();
      }
      hmax = R(6);
      if (hmax < 0.0) return illegal();
      hmxi = hmax > 0.0 ? 1.0 / hmax : 0.0;
      hmin = R(7);
      if (hmin < 0.0) return illegal();
    }
    int32_t maxl = std::min(NEQ, 5), kmp = maxl;
    double delt = 0.05;
    if (vodpk && IOPT == 1) {
      if (I(8) < 0 || I(9) < 0 || R(8) < 0.0) return illegal();
      maxl = I(8) == 0 ? 5 : I(8);
      maxl = std::min(maxl, NEQ);
      kmp = (I(9) == 0 || I(9) > maxl) ? maxl : I(9);
      delt = R(8) == 0.0 ? 0.05 : R(8);
    }
    // Work layout.
    const int64_t n = NEQ;
    const int64_t nyh = ISTATE == 1 ? n : m.NYH;
    const int64_t lyh = 21;
    const int64_t lwm = lyh + (maxord + 1) * nyh;
    const int64_t s = jsv == 1 ? 1 : 0;
    int64_t lenwm = 0, locjs = 0;
    if (miter == 2) {
      lenwm = 2 + (1 + s) * n * n;
      locjs = n * n + 3;
    } else if (miter == 3) {
      lenwm = 2 + n;
    } else if (miter == 5) {
      const int64_t mband = ml + mu + 1;
      const int64_t lenp = (mband + ml) * n;
      lenwm = 2 + lenp + s * mband * n;
      locjs = lenp + 3;
    }
    if (vodpk) {
      lenwm = miter == 0 ? 0 : (maxl + 2 + std::min(1, maxl - kmp)) * n + (maxl + 3) * maxl + 1;
      locjs = 0;
    }
    const int64_t lewt = lwm + lenwm;
    const int64_t lsavf = lewt + n;
    const int64_t lvsav = (vodpk && miter > 0) ? lsavf + n : lsavf;
    const int64_t lacor = lvsav + n;
    const int64_t lenrw = lacor + n - 1;
    const int64_t leniw = (vodpk || miter == 0 || miter == 3) ? 30 : 30 + n;
    if (LIW >= 18) {
      I(17) = static_cast<int32_t>(std::min<int64_t>(lenrw, INT32_MAX));
      I(18) = static_cast<int32_t>(leniw);
    }
    if (lenrw > LRW || leniw > LIW) return illegal();
    for (int64_t i = 0; i < n; ++i) {
      const double rtoli = (ITOL == 3 || ITOL == 4) ? RTOL[i] : RTOL[0];
      const double atoli = (ITOL == 2 || ITOL == 4) ? ATOL[i] : ATOL[0];
      if (rtoli < 0.0 || atoli < 0.0) return illegal();
    }
    // Accepted: store.
    m.N = NEQ;
    m.JSV = jsv;
    MF = mfa;
    m.krylov = vodpk;
    m.MAXL = maxl;
    m.KMP = kmp;
    m.DELT = delt;
    m.SQRTN = std::sqrt(static_cast<double>(NEQ));
    m.RSQRTN = 1.0 / m.SQRTN;
    m.LVSAV = static_cast<int32_t>(lvsav);
    m.METH = meth;
    m.MITER = miter;
    m.MAXORD = maxord;
    m.MXSTEP = mxstep;
    m.MXHNIL = mxhnil;
    m.H0 = h0;
    m.HMAX = hmax;
    m.HMXI = hmxi;
    m.HMIN = hmin;
    m.NYH = static_cast<int32_t>(nyh);
    m.LYH = static_cast<int32_t>(lyh);
    m.LWM = static_cast<int32_t>(lwm);
    m.LEWT = static_cast<int32_t>(lewt);
    m.LSAVF = static_cast<int32_t>(lsavf);
    m.LACOR = static_cast<int32_t>(lacor);
    m.LOCJS = static_cast<int32_t>(locjs);
    m.outputScratch.assign(static_cast<size_t>(std::max(F.output_count(), 0)), 0.0);

    // First-call set-up; a state-3 call restarts from the current T and Y too.
    m.UROUND = d1mach();
    m.TN = T;
    if (ITASK == 4 || ITASK == 5) {
      m.TCRIT = R(1);
      if ((m.TCRIT - TOUT) * (TOUT - T) < 0.0) return illegal();
      if (m.H0 != 0.0 && (T + m.H0 - m.TCRIT) * m.H0 > 0.0) m.H0 = m.TCRIT - T;
    }
    m.JSTART = 0;
    if (m.MITER > 0 && !vodpk) w.WM()[0] = std::sqrt(m.UROUND);
    m.NLI = m.NPS = m.NCFL = 0;
    m.CCMXJ = 0.2;
    m.MSBJ = 50;
    m.NHNIL = 0;
    m.NST = m.NJE = m.NNI = m.NCFN = m.NETF = m.NLU = m.NSLJ = 0;
    m.NSLAST = 0;
    m.HU = 0.0;
    m.NQU = 0;
    m.KUTH = 0;
    m.NEWQ = m.NEWH = 0;
    m.ETA = 1.0;
    m.HNEW = 0.0;
    m.IHIT = false;
    w.rhs(T, Y, w.col(2));
    m.NFE = 1;
    std::copy(Y, Y + n, w.col(1));
    m.NQ = 1;
    m.H = 1.0;
    double* ewt = w.EWT();
    dewset(m.N, ITOL, RTOL, ATOL, w.col(1), ewt);
    for (int64_t i = 0; i < n; ++i) ewt[i] = 1.0 / ewt[i];
    if (m.H0 == 0.0) {
      int32_t niter = 0, ier = 0;
      dvhin(w, m.N, T, w.col(1), w.col(2), TOUT, m.UROUND, ewt, ITOL, ATOL, Y, w.ACOR(), m.H0,
            niter, ier);
      m.NFE += niter;
      if (ier != 0) return illegal();
    }
    const double rh = std::fabs(m.H0) * m.HMXI;
    if (rh > 1.0) m.H0 /= rh;
    m.H = m.H0;
    double* c2 = w.col(2);
    for (int64_t i = 0; i < n; ++i) c2[i] *= m.H0;
    firstStep = true;
  } else {
    // Continuation.
    m.NSLAST = m.NST;
    m.KUTH = 0;
    const auto interpolate_out = [&]() -> bool {
      int32_t iflag = 0;
      DVINDY(TOUT, 0, w.YH(), m.NYH, Y, iflag, m);
      if (iflag != 0) return false;
      T = TOUT;
      return true;
    };
    bool done = false;
    switch (ITASK) {
      case 1:
        if ((m.TN - TOUT) * m.H >= 0.0) {
          if (!interpolate_out()) return illegal();
          done = true;
        }
        break;
      case 2:
        break;
      case 3: {
        const double tp = m.TN - m.HU * (1.0 + 100.0 * m.UROUND);
        if ((tp - TOUT) * m.H > 0.0) return illegal();
        if ((m.TN - TOUT) * m.H >= 0.0) {
          exit = Exit::kLastStep;
          done = true;
        }
        break;
      }
      case 4:
      case 5:
        m.TCRIT = R(1);
        if ((m.TN - m.TCRIT) * m.H > 0.0) return illegal();
        if (ITASK == 4) {
          if ((m.TCRIT - TOUT) * m.H < 0.0) return illegal();
          if ((m.TN - TOUT) * m.H >= 0.0) {
            if (!interpolate_out()) return illegal();
            done = true;
            break;
          }
        }
        {
          const double hmx = std::fabs(m.TN) + std::fabs(m.H);
          m.IHIT = std::fabs(m.TN - m.TCRIT) <= 100.0 * m.UROUND * hmx;
          if (m.IHIT) {
            exit = Exit::kLastStep;
            done = true;
            break;
          }
          const double tnext = m.TN + m.HNEW * (1.0 + 4.0 * m.UROUND);
          if ((tnext - m.TCRIT) * m.H > 0.0) {
            m.H = (m.TCRIT - m.TN) * (1.0 - 4.0 * m.UROUND);
            m.KUTH = 1;
          }
        }
        break;
    }
    if (done) goto exits;
  }

  // The step loop.
  for (;;) {
    if (!firstStep) {
      if (m.NST - m.NSLAST >= m.MXSTEP) {
        ISTATE = -1;
        exit = Exit::kError;
        break;
      }
      double* ewt = w.EWT();
      dewset(m.N, ITOL, RTOL, ATOL, w.col(1), ewt);
      for (int32_t i = 0; i < m.N; ++i) ewt[i] = 1.0 / ewt[i];
    }
    firstStep = false;
    m.TOLSF = m.UROUND * dvnorm(m.N, w.col(1), w.EWT());
    if (m.TOLSF > 1.0) {
      m.TOLSF *= 2.0;
      R(14) = m.TOLSF;
      if (m.NST == 0) {
        ISTATE = vodpk ? -3 : -4;
        return;
      }
      ISTATE = -2;
      exit = Exit::kError;
      break;
    }
    if (m.TN + m.H == m.TN) ++m.NHNIL;
    dvstep(w);
    if (m.KFLAG < 0) {
      ISTATE = m.KFLAG == -1 ? -4 : m.KFLAG == -2 ? -5 : -7;
      if (m.KFLAG == -1 || m.KFLAG == -2) {
        double big = 0.0;
        int32_t imx = 1;
        const double* acor = w.ACOR();
        const double* ewt = w.EWT();
        for (int32_t i = 0; i < m.N; ++i) {
          const double size = std::fabs(acor[i] * ewt[i]);
          if (big < size) {
            big = size;
            imx = i + 1;
          }
        }
        I(16) = imx;
      }
      exit = Exit::kError;
      break;
    }
    m.INIT = 1;
    m.KUTH = 0;
    bool leave = false;
    switch (ITASK) {
      case 1:
        if ((m.TN - TOUT) * m.H >= 0.0) {
          int32_t iflag = 0;
          DVINDY(TOUT, 0, w.YH(), m.NYH, Y, iflag, m);
          T = TOUT;
          exit = Exit::kSuccess;
          leave = true;
        }
        break;
      case 2:
        exit = Exit::kLastStep;
        leave = true;
        break;
      case 3:
        if ((m.TN - TOUT) * m.H >= 0.0) {
          exit = Exit::kLastStep;
          leave = true;
        }
        break;
      case 4:
        if ((m.TN - TOUT) * m.H >= 0.0) {
          int32_t iflag = 0;
          DVINDY(TOUT, 0, w.YH(), m.NYH, Y, iflag, m);
          T = TOUT;
          exit = Exit::kSuccess;
          leave = true;
          break;
        }
        [[fallthrough]];
      case 5: {
        const double hmx = std::fabs(m.TN) + std::fabs(m.H);
        m.IHIT = std::fabs(m.TN - m.TCRIT) <= 100.0 * m.UROUND * hmx;
        if (ITASK == 5 || m.IHIT) {
          exit = Exit::kLastStep;
          leave = true;
          break;
        }
        const double tnext = m.TN + m.HNEW * (1.0 + 4.0 * m.UROUND);
        if ((tnext - m.TCRIT) * m.H > 0.0) {
          m.H = (m.TCRIT - m.TN) * (1.0 - 4.0 * m.UROUND);
          m.KUTH = 1;
        }
        break;
      }
    }
    if (leave) break;
  }

exits:
  const auto statistics = [&] {
    R(11) = m.HU;
    R(13) = m.TN;
    I(11) = m.NST;
    I(12) = m.NFE;
    I(13) = m.NJE;
    I(14) = m.NQU;
    if (!vodpk) I(19) = m.NLU;
    I(20) = m.NNI;
    I(21) = m.NCFN;
    I(22) = m.NETF;
    if (vodpk && LIW >= 25) {
      I(23) = m.NLI;
      I(24) = m.NPS;
      I(25) = m.NCFL;
    }
  };
  if (exit == Exit::kError) {
    std::copy(w.col(1), w.col(1) + m.N, Y);
    T = m.TN;
    statistics();
    R(12) = m.H;
    I(15) = m.NQ;
    return;
  }
  if (exit == Exit::kLastStep) {
    std::copy(w.col(1), w.col(1) + m.N, Y);
    T = m.TN;
    if ((ITASK == 4 || ITASK == 5) && m.IHIT) T = m.TCRIT;
  }
  ISTATE = 2;
  statistics();
  R(12) = m.HNEW;
  I(15) = m.NEWQ;
}

}  // namespace

void DVODE(OdeSystem& F, int32_t NEQ, double* Y, double& T, double TOUT, int32_t ITOL,
           const double* RTOL, const double* ATOL, int32_t ITASK, int32_t& ISTATE, int32_t IOPT,
           double* RWORK, int32_t LRW, int32_t* IWORK, int32_t LIW, int32_t& MF, DvodeMemory& m) {
  drive(F, NEQ, Y, T, TOUT, ITOL, RTOL, ATOL, ITASK, ISTATE, IOPT, RWORK, LRW, IWORK, LIW, MF,
        false, m);
}

void VODPK(OdeSystem& F, int32_t NEQ, double* Y, double& T, double TOUT, int32_t ITOL,
           const double* RTOL, const double* ATOL, int32_t ITASK, int32_t& ISTATE, int32_t IOPT,
           double* RWORK, int32_t LRW, int32_t* IWORK, int32_t LIW, int32_t MF, DvodeMemory& m) {
  drive(F, NEQ, Y, T, TOUT, ITOL, RTOL, ATOL, ITASK, ISTATE, IOPT, RWORK, LRW, IWORK, LIW, MF,
        true, m);
}

} // namespace velda::engine
