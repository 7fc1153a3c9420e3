// DVODE's corrector with direct solves: the iteration matrix P = I - h rl1 J from a
// difference Jacobian (full, diagonal or banded), its factors and solves, and the chord
// Newton or functional iteration on it.

#include "integrators/dvode_work.h"

#include <algorithm>
#include <cmath>

#include "linalg/column_groups.h"
#include "linalg/held_jacobian.h"
#include "linalg/linpack.h"

namespace velda::engine::dvode_work {

bool form_held_jacobian(Work& w, SparseNewton& target, const ColumnGroups& g, double* y,
                        double* ftem, double srur) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N;
  double* ewt = w.EWT();
  double* savf = w.SAVF();
  ++m.NJE;
  m.NSLJ = m.NST;
  m.JCUR = 1;
  const double fac = dvnorm(n, savf, ewt);
  double r0 = 1000.0 * std::fabs(m.H) * m.UROUND * static_cast<double>(static_cast<float>(n)) * fac;
  if (r0 == 0.0) r0 = 1.0;
  if (!target.prepare_held(&g, n)) return false;
  double* held = target.held();
  target.read_held(held);
  m.groupScratch.resize(2 * static_cast<size_t>(n));
  grouped_differences(
      g, y, ftem, m.groupScratch.data(), m.groupScratch.data() + n,
      [&](int32_t j, double yj) { return std::max(srur * std::fabs(yj), r0 / ewt[j]); },
      [&](const double* yg, double* f) { w.rhs(m.TN, yg, f); },
      [&](int32_t j, double r, const double* f) {
        const double fac2 = 1.0 / r;
        int64_t k = target.reach_start(j);
        for_reached_rows(g, j, 0, [&](int32_t i) { held[k++] = (f[i] - savf[i]) * fac2; });
      });
  m.NFE += g.group_count();
  w.f.jacobians(1);
  return true;
}

namespace {

// What the convergence test counts, in units of the corrector's last change, as the
// change still to come. A chord iteration contracting at a rate c has c / (1 - c) of its
// last change still to come, where the method counts c: near c = 1 that is many times
// the change. A rate of 1 or more (none measured since the matrix was formed, or none
// contracting) counts the change as it is, as the method does (functional iteration has
// its own test, functional_converged).
double still_to_come(double crate) {
  if (!(crate < 1.0)) return std::min(1.0, crate);
  return crate / (1.0 - crate);
}

// The full Jacobian held compressed by the works' structure: formed as the loop of dvjac
// forms it, in the rows each column reaches, and kept as the saved Jacobian too (the
// factorisation leaves it as it is). A saved one serves only on the pattern it was formed
// on; P = I - h rl1 J is factorised sparse from it.
void held_jacobian(Work& w, double* y, double* ftem, bool evaluate, int32_t& ierpj) {
  DvodeMemory& m = w.m;
  const int32_t n = m.N;
  const ColumnGroups& g = held_groups(w.f.column_groups(), n, m.wholeGroups);
  if (!m.sparse.holds(g)) evaluate = true;
  if (evaluate) {
    if (!form_held_jacobian(w, m.sparse, g, y, ftem, w.WM()[0])) {
      ierpj = 1;
      return;
    }
  } else {
    m.JCUR = 0;
  }
  ++m.NLU;
  if (m.sparse.factor(nullptr, n, -m.H * m.RL1, 1.0) != 0) ierpj = 1;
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
    evaluate =
        m.NST == 0 || m.NST > m.NSLJ + m.MSBJ || (m.ICF == 1 && m.DRC < m.CCMXJ) || m.ICF == 2;
  }
  (void)jok;
  if (m.MITER == 2 && m.heldJacobian) {
    held_jacobian(w, y, ftem, evaluate, ierpj);
    return;
  }
  if (m.MITER == 2) {
    const int64_t lenp = static_cast<int64_t>(n) * n;
    if (evaluate) {
      ++m.NJE;
      m.NSLJ = m.NST;
      m.JCUR = 1;
      const double fac = dvnorm(n, savf, ewt);
      double r0 =
          1000.0 * std::fabs(m.H) * m.UROUND * static_cast<double>(static_cast<float>(n)) * fac;
      if (r0 == 0.0) r0 = 1.0;
      const double srur = wm[0];
      const ColumnGroups* groups = w.f.column_groups();
      m.jacobianGroups = groups && groups->n == n ? groups : nullptr;
      if (m.jacobianGroups) {
        // Columns that reach disjoint rows are moved together, each by its own increment,
        // and each takes the quotients of the rows it reaches as the loop below would.
        m.groupScratch.resize(2 * static_cast<size_t>(n));
        grouped_differences(
            *groups, y, ftem, m.groupScratch.data(), m.groupScratch.data() + n,
            [&](int32_t j, double yj) { return std::max(srur * std::fabs(yj), r0 / ewt[j]); },
            [&](const double* yg, double* f) { w.rhs(m.TN, yg, f); },
            [&](int32_t j, double r, const double* f) {
              const double fac2 = 1.0 / r;
              double* colj = wm + 2 + static_cast<int64_t>(j) * n;
              std::fill(colj, colj + n, 0.0);
              for_reached_rows(*groups, j, 0,
                               [&](int32_t i) { colj[i] = (f[i] - savf[i]) * fac2; });
            });
        m.NFE += groups->group_count();
      } else {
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
      }
      w.f.jacobians(1);
      if (m.JSV == 1) std::copy(wm + 2, wm + 2 + lenp, wm + (m.LOCJS - 1));
    } else {
      m.JCUR = 0;
      // A sparse factorisation leaves the Jacobian in WM as it was: no copy to make.
      if (!m.jacobianHeld) std::copy(wm + (m.LOCJS - 1), wm + (m.LOCJS - 1) + lenp, wm + 2);
    }
    // P from a Jacobian by the works' groups is factorised on its pattern; J stays in WM.
    const ColumnGroups* groups = w.f.column_groups();
    if (m.sparse.prepare(m.jacobianGroups == groups ? groups : nullptr, n)) {
      m.jacobianHeld = true;
      ++m.NLU;
      if (m.sparse.factor(wm + 2, n, -hrl1, 1.0) != 0) ierpj = 1;
      return;
    }
    m.jacobianHeld = false;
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
    double r0 =
        1000.0 * std::fabs(m.H) * m.UROUND * static_cast<double>(static_cast<float>(n)) * fac;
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
  if (m.sparse.active()) {
    m.sparse.solve(x);
    return;
  }
  DGESL(wm + 2, n, n, iwm + 30, x, 0);
}

}  // namespace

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
    double delp = 0.0, del = 0.0, heldDel = 0.0;
    std::copy(yh1, yh1 + n, y);
    w.rhs(m.TN, y, savf);
    ++m.NFE;
    // Whether the chord runs on a matrix formed at an earlier step, whose rate was
    // measured there.
    const bool carried = m.MITER != 0 && m.IPUP == 0;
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
        double largest = 0.0;
        del = functional_iteration(n, m.RL1, m.H, yh1, yh2, ewt, savf, acor, y, largest);
        heldDel = held_norm(m, del, largest);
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
        heldDel = held_norm(m, del, dvmax(n, y, ewt));
        for (int32_t i = 0; i < n; ++i) acor[i] += y[i];
        for (int32_t i = 0; i < n; ++i) y[i] = yh1[i] + acor[i];
      }
      if (mIter != 0) {
        m.CRATE = std::max(0.3 * m.CRATE, del / delp);
        m.functionalRate = del / delp;
      }
      // The corrector has converged where what is still to come of its change is small
      // in every state, not only in the mean (held_norm), on a rate measured at this
      // step: on a matrix carried from an earlier step the chord makes a second
      // iteration before it may stop, for the rate measured there says nothing of how
      // the matrix fits where the step now is. A Jacobian formed on the steep part of a
      // storm tank's spill band and kept as the tank came to its maximum, where the
      // spill's slope falls to none, left steps stopped after one iteration on a rate of
      // 0.1 from inside the band (the tank still filling at 1075 m3/h in the step's
      // history where the works drained it at 14), and others at a rate of 0.85 counted
      // as 0.85 where 5.7 times the change was still to come: at 1e-3 the tank rose 30
      // to 44 m3 past its maximum of 1500. Stopped on the mean, a carried rate and the
      // rate alone, DVODE ended Robertson's reactions 13.6 weights off at 1e-6, and a
      // settler's sludge behind storm tanks 16 tolerances off a tight run at 1e-7.
      const bool converged = m.MITER == 0 ? functional_converged(mIter, m.CRATE, heldDel, m.TQ[4])
                                          : heldDel * still_to_come(m.CRATE) / m.TQ[4] <= 1.0 &&
                                                !(carried && mIter == 0);
      if (converged) {
        nflag = 0;
        m.JCUR = 0;
        m.ICF = 0;
        // The step is accepted where no state's error is beyond twice its weight, beside
        // the root mean square over the works (held_norm), whichever the corrector: on a
        // works of many states that mean let one group of states carry several weights a
        // step unseen (a digester's phosphate as its release started, 3.2 weights in a
        // step taken as 0.5 over 43 states, which the run carried as 21 tolerances to its
        // end; functional iteration stepped over a pulse into one state beside 99 still
        // ones whole).
        const double rms = (mIter == 0) ? del : dvnorm(n, acor, ewt);
        m.ACNRM = held_norm(m, rms, dvmax(n, acor, ewt));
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

}  // namespace velda::engine::dvode_work
