// One DVODE step and its control: prediction by the Pascal triangle, the corrector, the
// error test, and the choice of the next order and step with the coefficients that follow
// from them.

#include "integrators/dvode_work.h"

#include <algorithm>
#include <cmath>

#include "integrators/state_floor.h"
#include "linalg/elementwise.h"

namespace velda::engine::dvode_work {
namespace {

// The history times the Pascal triangle (prediction), or its inverse (retraction): for
// j = 1 to NQ, each column from NQ - j to NQ - 1 takes the next column's values in.
// Each row of the history is its own sum, so the rows are taken a block at a time,
// every step of the triangle on one block before the next: the same operations on each
// element in the same order, on a block that stays in the cache between them.
void pascal(Work& w, bool forward) {
  DvodeMemory& m = w.m;
  double* yh = w.YH();
  const int64_t nyh = m.NYH;
  const int32_t nq = m.NQ;
  constexpr int64_t kBlock = 256;
  for (int64_t i0 = 0; i0 < nyh; i0 += kBlock) {
    const int64_t i1 = std::min(nyh, i0 + kBlock);
    for (int32_t j = 1; j <= nq; ++j) {
      for (int32_t c = nq - j; c < nq; ++c)
        elementwise::add_next(yh + c * nyh + i0, i1 - i0, nyh, !forward);
    }
  }
}

double ratio(double bias, double est, double p) {
  return 1.0 / (std::pow(bias * est, 1.0 / p) + 1e-6);
}

}  // namespace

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
  bool restarted = false;  // this step has restarted its history from the derivative
  int floorCuts = 0;       // times this step was cut for a state it left below 0
  const uint8_t* nonnegative = w.f.nonnegative();
  if (nonnegative) {
    m.floorStart.resize(static_cast<size_t>(n));
    std::copy(w.col(1), w.col(1) + n, m.floorStart.data());
  }
  // Whether the corrected y overshoots a state below its floor (integrators/state_floor.h):
  // the derivatives at its end go to SAVF, which nothing reads again before the next
  // corrector fills it.
  const auto overshoots_floor = [&] {
    if (floorCuts >= kMaxFloorCuts || !(std::fabs(m.H) > m.HMIN * 1.00001) ||
        !below_floor(nonnegative, n, m.floorStart.data(), y, ewt, true))
      return false;
    w.rhs(m.TN, y, savf);
    ++m.NFE;
    return below_floor(nonnegative, n, m.floorStart.data(), y, ewt, true, savf);
  };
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
        elementwise::scale(w.col(j), r, n);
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
      if (m.at_smallest_step() || m.NCF == 10) {
        m.KFLAG = -2;
        m.JSTART = 1;
        return;
      }
      m.ETA = std::max(0.25, m.HMIN / std::fabs(m.H));
      m.NFLAG = -1;
      continue;
    }
    const double dsm = m.ACNRM / m.TQ[2];
    if (dsm <= 1.0 && overshoots_floor()) {
      // Taken again at a quarter of the step, as after a corrector that failed: its
      // iteration matrix is formed again for the shorter step, from the same Jacobian.
      // A fresh Jacobian would hold the same uptake and cost far more on the Krylov
      // solves, which form their preconditioner from it.
      ++floorCuts;
      m.ETAMAX = 1.0;
      m.TN = m.TOLD;
      pascal(w, false);
      w.f.rejected(1);
      m.ETA = std::max(0.25, m.HMIN / std::fabs(m.H));
      m.NFLAG = -1;
      continue;
    }
    if (dsm <= 1.0) {
      // Accepted.
      m.KFLAG = 0;
      ++m.NST;
      m.HU = m.H;
      m.NQU = m.NQ;
      for (int32_t i = m.NQ; i >= 1; --i) m.TAU[i + 1] = m.TAU[i];
      m.TAU[1] = m.H;
      for (int32_t j = 1; j <= m.L; ++j) elementwise::add_scaled(w.col(j), m.EL[j], acor, n);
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
        if (m.MITER == 0) m.ETA = std::min(m.ETA, functional_growth(m.functionalRate));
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
      elementwise::scale(acor, 1.0 / m.TQ[2], n);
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
    // Where the step can be cut no further (at the smallest step, or at the seventh failure)
    // the attempt is given up, unless its history has not yet been set aside: a derivative
    // that jumped since the history was formed (a caller's input changed between calls)
    // leaves an error of about h times the jump in every prediction, whatever the order,
    // and the ladder of cuts and order drops below may run out before it reaches the
    // restart from the derivative itself, the only one of its remedies that removes that
    // error. The restart is then made at once, from the start of the step, at order 1.
    const bool atSmallest = m.at_smallest_step();
    if (atSmallest || m.KFLAG <= -7) {
      if (restarted) {
        m.KFLAG = -1;
        m.JSTART = 1;
        return;
      }
      m.NQ = 1;
      m.L = 2;
      m.NQNYH = m.NYH;
      std::copy(w.col(1), w.col(1) + n, y);
    }
    m.ETAMAX = 1.0;
    if (m.KFLAG > -3 && !atSmallest) {
      // Before any step is taken the step may be a guess from outside, thousands of
      // times too long for a fast block under a small absolute tolerance: the cut
      // follows the error estimate much further than the usual tenth, or seven
      // failures could not take the guess back.
      m.ETA = ratio(6.0, dsm, m.L);
      m.ETA = std::max({m.ETA, m.HMIN / std::fabs(m.H), m.NST == 0 ? 1e-5 : 0.1});
      if (m.KFLAG <= -2 && m.ETA > 0.2) m.ETA = 0.2;
      continue;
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
    restarted = true;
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

}  // namespace velda::engine::dvode_work

namespace velda::engine {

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

}  // namespace velda::engine
