// MEBDF's step loop: the three implicit stages of a step, the error test, and the
// bookkeeping of an accepted or rejected step.

#include "integrators/mebdf_work.h"

namespace velda::engine::mebdf_work {

void Mebdf::STIFF(double EPS, int32_t MF, double TEND, bool stopAtTend) {
  const auto EL = one_based(m_.EL);
  const auto ELST = one_based(m_.ELST);
  m_.TOLD = m_.T;
  m_.IFLAG = 0;
  Next next = Next::kStepStart;
  double HEL1 = 0.0;

  if (m_.KFLAG == 0) {
    // The start.
    rhs(m_.T, Y(1), SAVE1());
    for (int32_t i = 0; i < n_; ++i) Y(2)[i] = m_.H * SAVE1()[i];
    m_.MTYP = MF - 20;
    m_.UPBND = MF > 22 ? 0.1 : 0.2;
    m_.NQ = 1;
    m_.L = 2;
    m_.IDOUB = 3;
    m_.KFAIL = 0;
    m_.RMAX = 10000.0;
    m_.RC = 0.0;
    m_.CRATE1 = m_.CRATE2 = 1.0;
    m_.TCRAT1 = m_.TCRAT2 = 0.0;
    m_.MQ1TMP = 0;
    for (int32_t i = 0; i < 12; ++i) {
      m_.HSTPSZ[0][i] = 1.0;
      m_.HSTPSZ[1][i] = EPS / 10.0;
    }
    m_.HOLD = m_.H;
    m_.MFOLD = MF;
    m_.NSTEP = 0;
    m_.JNEW = true;
    m_.SAMPLE = false;
    m_.NDEC = 0;
    new_order(EPS);
    m_.IWEVAL = m_.MTYP;
    m_.EPSOLD = EPS;
    known_part();
    hold_history();
    HEL1 = m_.H * EL(1);
    PRDICT();
    next = Next::kMatrix;
  } else if (m_.KFLAG < 0) {
    // The redo, with a changed step, tolerance or method flag.
    restore_history();
    if (MF != m_.MFOLD) {
      m_.MTYP = MF - 10 * (MF / 10);
      m_.MFOLD = MF;
      m_.IWEVAL = m_.MTYP;
    }
    if (EPS != m_.EPSOLD) {
      ERRORS(n_, m_.TQ, EPS, m_.EDN, m_.E, m_.EUP, m_.BND);
      m_.EPSOLD = EPS;
    }
    if (m_.H != m_.HOLD) {
      m_.RH = m_.H / m_.HOLD;
      m_.H = m_.HOLD;
      next = rescale_and_hold(false);
    }
  }

  for (;;) {
    if (next == Next::kReturn) return;
    if (next == Next::kStepStart) {
      if (std::fabs(m_.RC - 1.0) > m_.UPBND) m_.IWEVAL = m_.MTYP;
      HEL1 = m_.H * EL(1);
      known_part();
      if (m_.IEMB == 1) {
        PRDICT();
      } else {
        std::copy(Y(10), Y(10) + n_, SAVE2());
        std::copy(Y(11), Y(11) + n_, Y(1));
        m_.T += m_.H;
      }
    }
    next = Next::kStepStart;
    // The iteration matrix, when asked for.
    if (m_.IWEVAL > 0) {
      m_.IWEVAL = 0;
      m_.RC = 1.0;
      m_.TCRAT1 = m_.TCRAT2 = 0.0;
      if (m_.JNEW) m_.JSINUP = -1;
      m_.JNEW = false;
      m_.MQ1TMP = 0;
      int32_t IER = 0;
      PSET(-HEL1, IER);
      if (IER != 0) {
        next = reject(0.5, false);
        continue;
      }
    }
    // Stage 1: the BDF of order q at t + h.
    std::copy(Y(1), Y(1) + n_, SAVE1());
    std::fill(ERROR(), ERROR() + n_, 0.0);
    m_.M1 = 0;
    const int32_t startMode = m_.SAMPLE ? 0 : 1;
    m_.MT1 = m_.SAMPLE ? 3 : 2;
    if (!ITRAT2(HEL1, m_.CRATE1, m_.TCRAT1, m_.M1, startMode)) {
      if (m_.IWEVAL == -1) {
        // A matrix of an earlier step: a new one, and the same step again.
        m_.IWEVAL = m_.MTYP;
        m_.JNEW = true;
        rhs(m_.T, Y(1), SAVE2());
        next = Next::kMatrix;
        continue;
      }
      next = reject(0.5, true);
      continue;
    }
    m_.IWEVAL = -1;
    m_.HUSED = m_.H;
    m_.NQUSED = m_.NQ;
    const int32_t L = m_.L, q = m_.NQ;
    for (int32_t i = 0; i < n_; ++i) {
      SAVE2()[i] = (SAVE1()[i] - ARH()[i]) / HEL1;
      Y(1)[i] = SAVE1()[i];
    }
    for (int32_t j = 2; j <= L; ++j) {
      for (int32_t i = 0; i < n_; ++i) Y(j)[i] = Y(j - 1)[i] - YHOLD(j - 1)[i];
    }
    double D1 = 0.0;
    for (int32_t i = 0; i < n_; ++i) {
      const double v = (Y(L)[i] - YHOLD(L)[i]) / YMAX()[i];
      D1 += v * v;
    }
    if (!(D1 <= m_.E)) {
      next = error_test_failure(D1, EPS);
      continue;
    }
    std::copy(Y(1), Y(1) + n_, YNHOLD(1));
    std::copy(SAVE2(), SAVE2() + n_, YNHOLD(2));
    if (m_.M1 + m_.M2 >= m_.MT1) {
      m_.M2 = 0;
      double r1 = allowed_ratio(D1, 0.7 * m_.E, 0.5 / L, 1.5, 1.6e-6);
      bool capped = false;
      HCHOSE(r1, m_.H, capped, m_);
      const double threshold = 1.0 - 0.05 * (5 + m_.MT1 - m_.M1);
      if (r1 < threshold) {
        next = reject(r1, false);
        continue;
      }
    }
    // A step whose second stage would reach past the stop ends with its first stage.
    bool firstStageOnly = stopAtTend && (m_.TOLD + 2.0 * m_.H - TEND) * m_.H > 0.0;
    if (!firstStageOnly) {
      // Stage 2: the same BDF one step further.
      m_.KFAIL = 0;
      known_part();
      PRDICT();
      std::copy(Y(1), Y(1) + n_, SAVE1());
      std::fill(ERROR(), ERROR() + n_, 0.0);
      m_.M2 = 0;
      if (!ITRAT2(HEL1, m_.CRATE2, m_.TCRAT2, m_.M2, 1)) {
        next = reject(0.5, true);
        continue;
      }
      for (int32_t i = 0; i < n_; ++i) {
        Y(10)[i] = (SAVE1()[i] - ARH()[i]) / HEL1;
        Y(11)[i] = SAVE1()[i];
      }
      // The second stage's error: its solution against the prediction from the history
      // the first stage updated.
      double D2 = 0.0;
      for (int32_t i = 0; i < n_; ++i) {
        double v = SAVE1()[i];
        for (int32_t j = 2; j <= q; ++j) v -= Y(j)[i];
        const double w = (v - YNHOLD(1)[i] - Y(L)[i]) / YMAX()[i];
        D2 += w * w;
      }
      if (m_.M2 >= 2 && m_.CRATE2 < 0.35) {
        double r2 = allowed_ratio(D2, 0.7 * m_.E, 0.5 / L, 1.5, 1.6e-6);
        bool capped = false;
        HCHOSE(r2, m_.H, capped, m_);
        if (r2 < 0.9) {
          next = reject(r2, false);
          continue;
        }
      }
      // The extended corrector takes its derivative at t + 2h, a step beyond the step's
      // end: a second stage that samples a switch the first stage never reached (a storm
      // tank's inflow falling through its band just past t + h) can converge at once to a
      // solution far off its prediction, which the corrector would carry back into t + h.
      // A second stage whose error fails the first stage's bound is no base for it: the
      // step ends with its first stage, which passed, as a step before a stop does, and
      // the next step's first stage meets the switch under its own error test.
      firstStageOnly = !(D2 <= m_.E);
    }
    if (firstStageOnly) {
      std::copy(YNHOLD(1), YNHOLD(1) + n_, Y(1));
      m_.T = m_.TOLD + m_.H;
    } else {
      // Stage 3: the extended corrector of order q + 1 at t + h.
      m_.T = m_.TOLD + m_.H;
      for (int32_t i = 0; i < n_; ++i) {
        double a = m_.H * ((ELST(1) - EL(1)) * YNHOLD(2)[i] + ELST(q + 2) * Y(10)[i]);
        for (int32_t j = 1; j <= q; ++j) a += ELST(j + 1) * YHOLD(j)[i];
        ARH()[i] = a;
      }
      std::copy(YNHOLD(2), YNHOLD(2) + n_, SAVE2());
      std::copy(YNHOLD(1), YNHOLD(1) + n_, Y(1));
      bool converged = false;
      for (int32_t k = 0; k <= 4; ++k) {
        for (int32_t i = 0; i < n_; ++i) SAVE1()[i] = ARH()[i] + HEL1 * SAVE2()[i] - Y(1)[i];
        solve_pw(SAVE1());
        const double D3 = sum_squares(SAVE1());
        for (int32_t i = 0; i < n_; ++i) Y(1)[i] += SAVE1()[i];
        if (std::min(1.0, 2.0 * m_.CRATE1) * D3 <= m_.BND) {
          converged = true;
          break;
        }
        if (k == 4) break;
        rhs(m_.T, Y(1), SAVE2());
      }
      if (!converged) {
        next = reject(0.5, false);
        continue;
      }
    }
    // The accepted step.
    for (int32_t j = 2; j <= L + 1; ++j) {
      for (int32_t i = 0; i < n_; ++i) Y(j)[i] = Y(j - 1)[i] - YHOLD(j - 1)[i];
    }
    if (m_.IDOUB == 2 && L < m_.LMAX) std::copy(Y(L + 1), Y(L + 1) + n_, Y(12));
    m_.IDOUB -= 1;
    if (firstStageOnly) {
      // No second-stage solution to predict from, and the decision waits for a full step.
      m_.IEMB = 1;
      if (m_.IDOUB < 1) m_.IDOUB = 1;
    } else if (m_.H * ((TEND - m_.TOLD) - m_.H) >= 0.0) {
      m_.IEMB = 0;
      if (m_.IDOUB == 0) decision(EPS);
    }
    hold_history();
    m_.NSTEP += 1;
    m_.JSINUP += 1;
    m_.MQ1TMP += 1;
    m_.KFLAG = m_.NQUSED;
    m_.T = m_.TOLD + m_.HUSED;
    m_.HOLD = m_.H;
    m_.KFAIL = 0;
    m_.JNEW = false;
    f_.accepted(m_.T, Y(1), 1);
    return;
  }
}

}  // namespace velda::engine::mebdf_work
