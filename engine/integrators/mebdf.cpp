#include "integrators/mebdf.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "integrators/step_budget.h"
#include "linalg/dense_lu.h"

namespace velda::engine {
namespace {

// The decimal constants of the coefficient tables, as the formulae were first tabulated
// (some cut rather than rounded in the last digit).
constexpr double kEL[8][8] = {
    {},
    {1.0},
    {0.66666666666667, 0.33333333333333},
    {0.54545454545455, 0.45454545454545, 0.18181818181818},
    {0.48, 0.52, 0.28, 0.12},
    {0.43795620437956, 0.562043795620436, 0.343065693430656, 0.197080291970802, 0.0875912408759123},
    {0.40816326530612, 0.591836734693874, 0.387755102040813, 0.251700680272107, 0.149659863945577,
     0.0680272108843534},
    {0.385674931129476, 0.614325068870521, 0.421487603305783, 0.29292929292929, 0.196510560146923,
     0.119375573921028, 0.055096418732782},
};
// ELST(1), then ELST(3) ... ELST(q+2).
constexpr double kELST[8][9] = {
    {},
    {1.5, -0.5},
    {0.95652173913043, 0.21739130434782, -0.17391304347826},
    {0.76142131979695, 0.32994923857868, 0.086294416243654, -0.091370558375634},
    {0.65733706517393, 0.40023990403838, 0.15793682526989, 0.044382247101159, -0.057576969212315},
    {0.59119243917152, 0.44902473356122, 0.2137542730746, 0.0904216100274815, 0.026409276761177,
     -0.040217172732757},
    {0.54475876041119, 0.48525549636077, 0.25789750131312, 0.131337385258, 0.057677396763462,
     0.017258197643881, -0.030014256771967},
    {0.50999746293734, 0.51345839935281, 0.29364346131937, 0.16664672120553, 0.088013735242353,
     0.039571794884069, 0.012039080338722, -0.023455862290154},
};
constexpr double PERTST[8][3] = {
    {1.0, 2.0, 4.5},      {2.0, 4.5, 7.333},    {4.5, 7.333, 10.42},   {7.333, 10.42, 13.7},
    {10.42, 13.7, 17.15}, {13.7, 17.15, 20.74}, {17.15, 20.74, 24.46}, {20.74, 24.46, 1.0},
};

// 1 / (c (D/B)^e + d): the step ratio an error factor allows. A sum of squares that is
// not a number allows half the step, never a ratio that is not a number.
double allowed_ratio(double D, double B, double e, double c, double d) {
  const double r = 1.0 / (c * std::pow(D / B, e) + d);
  return std::isnan(r) ? 0.5 : r;
}
// The error factor itself, 1e20 standing for "not formed".
double error_factor(double D, double B, double e, double c, double d) {
  return c * std::pow(D / B, e) + d;
}

// The step loop's and driver's view of one integration.
class Mebdf {
public:
  Mebdf(OdeSystem& f, MebdfMemory& m, int32_t n, double* work, int32_t* ipiv, double span)
      : f_(f), m_(m), n_(n), work_(work), ipiv_(ipiv), budget_(span) {}

  void STIFF(double EPS, int32_t MF, double TEND, bool stopAtTend);
  void OVDRIV(double& T0, double& H0, double* Y0, double TOUT, double TEND, double EPS, int32_t MF,
              int32_t& IDID);

private:
  enum class Next { kStepStart, kMatrix, kReturn };

  double* Y(int32_t j) { return work_ + m_.LY + static_cast<int64_t>(j - 1) * n_; }
  double* YHOLD(int32_t j) { return work_ + m_.LYHOLD + static_cast<int64_t>(j - 1) * n_; }
  double* YNHOLD(int32_t j) { return work_ + m_.LYNHLD + static_cast<int64_t>(j - 1) * n_; }
  double* YMAX() { return work_ + m_.LYMAX; }
  double* ERROR() { return work_ + m_.LERROR; }
  double* SAVE1() { return work_ + m_.LSAVE1; }
  double* SAVE2() { return work_ + m_.LSAVE2; }
  double* ARH() { return work_ + m_.LARH; }
  double* PW() { return work_ + m_.LPW; }
  double* PWCOPY() { return work_ + m_.LPWCPY; }

  void rhs(double t, const double* y, double* dy) {
    ++m_.NFE;
    if (m_.outputScratch.empty()) {
      f_.derivatives(t, y, dy);
    } else {
      f_.derivatives(t, y, dy, m_.outputScratch.data());
    }
  }
  double sum_squares(const double* v) {
    const double* ymax = YMAX();
    double s = 0.0;
    for (int32_t i = 0; i < n_; ++i) s += (v[i] / ymax[i]) * (v[i] / ymax[i]);
    return s;
  }
  void hold_history() { std::copy(Y(1), Y(1) + int64_t{m_.L} * n_, YHOLD(1)); }
  void restore_history() { std::copy(YHOLD(1), YHOLD(1) + int64_t{m_.L} * n_, Y(1)); }
  void new_order(double EPS) {
    COSET(m_.NQ, m_.EL, m_.ELST, m_.TQ, m_.MAXORD);
    m_.LMAX = m_.MAXORD + 1;
    m_.RC = m_.RC * m_.EL[0] / m_.OLDLO;
    m_.OLDLO = m_.EL[0];
    ERRORS(n_, m_.TQ, EPS, m_.EDN, m_.E, m_.EUP, m_.BND);
  }
  // ARH = EL(2) Y(:,1) + sum over J = 2 .. q of EL(J+1) Y(:,J).
  void known_part() {
    const auto EL = one_based(m_.EL);
    double* arh = ARH();
    for (int32_t i = 0; i < n_; ++i) arh[i] = EL(2) * Y(1)[i];
    for (int32_t j = 2; j <= m_.NQ; ++j) {
      const double* c = Y(j);
      for (int32_t i = 0; i < n_; ++i) arh[i] += EL(j + 1) * c[i];
    }
  }
  void PRDICT() {
    double* y1 = Y(1);
    for (int32_t j = 2; j <= m_.L; ++j) {
      const double* c = Y(j);
      for (int32_t i = 0; i < n_; ++i) y1[i] += c[i];
    }
    m_.T += m_.H;
    rhs(m_.T, y1, SAVE2());
  }
  void PSET(double scale, int32_t& IER);
  bool ITRAT2(double HEL1, double& CRATE, double& TCRAT, int32_t& M, int32_t startMode);
  void rescale(bool lowerBound);
  Next rescale_and_hold(bool lowerBound);
  Next reject(double factor, bool consultHchose);
  Next error_test_failure(double D1, double EPS);
  void decision(double EPS);

  OdeSystem& f_;
  MebdfMemory& m_;
  int32_t n_;
  double* work_;
  int32_t* ipiv_;
  StepBudget budget_;  // of the driver's call, across the step loop's calls
};

void Mebdf::PSET(double scale, int32_t& IER) {
  double* y1 = Y(1);
  const double* ymax = YMAX();
  const double* save2 = SAVE2();
  double* wrk = ERROR();
  double* pw = PW();
  double* pwcopy = PWCOPY();
  double fnorm = 0.0;
  for (int32_t i = 0; i < n_; ++i) fnorm += save2[i] * save2[i];
  const double R0 = std::fabs(m_.H) * std::sqrt(fnorm) * 1000.0 * m_.UROUND;
  for (int32_t j = 0; j < n_; ++j) {
    const double yj = y1[j];
    double R = m_.EPSJAC * ymax[j];
    if (R0 > R) R = R0;  // an increment floor that is not a number is ignored
    y1[j] = yj + R;
    const double d = scale / R;
    rhs(m_.T, y1, wrk);
    for (int32_t i = 0; i < n_; ++i) {
      const double delta = wrk[i] - save2[i];
      pwcopy[i + int64_t{j} * n_] = delta / R;
      pw[i + int64_t{j} * n_] = delta * d;
    }
    y1[j] = yj;
  }
  ++m_.NJE;
  f_.jacobians(1);
  for (int32_t j = 0; j < n_; ++j) pw[j + int64_t{j} * n_] += 1.0;
  DEC(n_, n_, pw, ipiv_, IER);
}

bool Mebdf::ITRAT2(double HEL1, double& CRATE, double& TCRAT, int32_t& M, int32_t startMode) {
  double* save1 = SAVE1();
  double* save2 = SAVE2();
  double* err = ERROR();
  const double* arh = ARH();
  const double* y1 = Y(1);
  const double* ymax = YMAX();
  // A correction: the residual solved with the factors, accumulated into the iterate.
  const auto correct = [&]() {
    for (int32_t i = 0; i < n_; ++i) save1[i] = arh[i] + HEL1 * save2[i] - save1[i];
    SOL(n_, n_, PW(), save1, ipiv_);
    double D = 0.0;
    for (int32_t i = 0; i < n_; ++i) {
      D += (save1[i] / ymax[i]) * (save1[i] / ymax[i]);
      err[i] += save1[i];
      save1[i] = y1[i] + err[i];
    }
    return D;
  };
  double Dprev = 0.0;
  if (startMode != 1) {
    Dprev = correct();
    TCRAT += CRATE;
    M = 1;
    rhs(m_.T, save1, save2);
  }
  for (;;) {
    const double D = correct();
    if (M != 0 && Dprev != 0.0) {
      const double ratio = D / Dprev;
      CRATE = (ratio > 0.9 * CRATE) ? ratio : 0.9 * CRATE;
    }
    TCRAT += CRATE;
    if (D * std::min(1.0, 2.0 * CRATE) < m_.BND) return true;
    if (M != 0 && D > Dprev) return false;
    Dprev = D;
    if (M == 3) return false;
    ++M;
    rhs(m_.T, save1, save2);
  }
}

// The rescale's bounds, RSCALE and the bookkeeping that follows every change of step.
void Mebdf::rescale(bool lowerBound) {
  const double ah = std::fabs(m_.H);
  if (lowerBound) {
    const double lo = m_.HMIN / ah;
    if (!(m_.RH >= lo)) m_.RH = lo;  // a ratio that is not a number takes the bound
  }
  const double hi = std::min(m_.HMAX / ah, m_.RMAX);
  if (!(m_.RH <= hi)) m_.RH = hi;
  RSCALE(n_, m_.L, m_.RH, Y(1));
  m_.RMAX = 10.0;
  m_.IEMB = 1;
  m_.H *= m_.RH;
  m_.RC *= m_.RH;
  m_.IDOUB = m_.L + 1;
}

Mebdf::Next Mebdf::rescale_and_hold(bool lowerBound) {
  rescale(lowerBound);
  if (m_.MQ1TMP > 5) {
    m_.RC = 0.0;
    m_.JNEW = true;
  }
  hold_history();
  return Next::kStepStart;
}

Mebdf::Next Mebdf::reject(double factor, bool consultHchose) {
  f_.rejected(1);
  m_.T = m_.TOLD;
  m_.RMAX = 2.0;
  restore_history();
  bool failed = false;
  if (std::fabs(m_.H) <= 1.00001 * m_.HMIN) {
    m_.IFLAG = m_.NSTEP == 0 ? -1 : -3;
    m_.HOLD = m_.H;
    failed = true;
  }
  m_.RH = factor;
  bool capped = false;
  if (consultHchose) HCHOSE(m_.RH, m_.H, capped, m_);
  if (failed) return Next::kReturn;
  return rescale_and_hold(true);
}

Mebdf::Next Mebdf::error_test_failure(double D1, double EPS) {
  f_.rejected(1);
  m_.KFAIL -= 1;
  m_.T = m_.TOLD;
  m_.HOLD = m_.H;
  restore_history();
  m_.RMAX = 2.0;
  if (std::fabs(m_.H) <= 1.00001 * m_.HMIN) {
    m_.IFLAG = -1;
    return Next::kReturn;
  }
  bool capped = false;
  if (m_.KFAIL == -1 || m_.KFAIL == -2) {
    const double k = -m_.KFAIL;
    m_.RH = allowed_ratio(D1, m_.E, 0.5 / m_.L, 1.5, 1.6e-6) / k;
    HCHOSE(m_.RH, m_.H, capped, m_);
    return rescale_and_hold(true);
  }
  if (m_.KFAIL == -7) {
    m_.IFLAG = -2;
    return Next::kReturn;
  }
  // Third to sixth failure: start again at order 1 from the held solution.
  m_.IEMB = 1;
  m_.RH = std::max(m_.HMIN / std::fabs(m_.H), 0.1);
  HCHOSE(m_.RH, m_.H, capped, m_);
  m_.H *= m_.RH;
  rhs(m_.TOLD, YHOLD(1), SAVE1());
  std::copy(YHOLD(1), YHOLD(1) + n_, Y(1));
  for (int32_t i = 0; i < n_; ++i) Y(2)[i] = m_.H * SAVE1()[i];
  std::copy(Y(2), Y(2) + n_, YHOLD(2));
  m_.IWEVAL = m_.MTYP;
  m_.JNEW = true;
  m_.IDOUB = 10;
  if (m_.NQ != 1) {
    m_.NQ = 1;
    m_.L = 2;
    new_order(EPS);
  }
  return Next::kStepStart;
}

// After an accepted step whose countdown has run out: the order and step for the next.
void Mebdf::decision(double EPS) {
  m_.SAMPLE = false;
  if (++m_.NDEC == 4) {
    m_.SAMPLE = true;
    m_.NDEC = 0;
  }
  const int32_t L = m_.L, q = m_.NQ;
  double pUp = 1e20, pDown = 1e20;
  if (L < m_.LMAX) {
    double D = 0.0;
    const double* ymax = YMAX();
    for (int32_t i = 0; i < n_; ++i) {
      const double v = (Y(L + 1)[i] - Y(12)[i]) / ymax[i];
      D += v * v;
    }
    pUp = error_factor(D, m_.EUP, 0.5 / (L + 1), 1.7, 1.8e-6);
  }
  const double pSame = error_factor(sum_squares(Y(L + 1)), m_.E, 0.5 / L, 1.5, 1.6e-6);
  if (q > 1) pDown = error_factor(sum_squares(Y(L)), m_.EDN, 0.5 / q, 1.6, 1.7e-6);
  int32_t newq = q;
  double ratio;
  if (pUp < pSame) {
    if (pDown <= pUp) {
      newq = q - 1;
      ratio = 1.0 / pDown;
    } else {
      newq = q + 1;
      ratio = 1.0 / pUp;
    }
  } else if (pDown < pSame) {
    newq = q - 1;
    ratio = 1.0 / pDown;
  } else {
    ratio = 1.0 / pSame;
  }
  // A factor that is not a number asks for nothing.
  const bool noChange = std::isnan(ratio) || (ratio > 1.0 && ratio < 1.1);
  if (!noChange) {
    m_.RH = std::min(ratio, m_.RMAX);
    bool capped = false;
    HCHOSE(m_.RH, m_.H, capped, m_);
    if (!(m_.JSINUP <= 20 && m_.RH < 1.1)) {
      if (newq != q) {
        if (newq > q) {
          for (int32_t i = 0; i < n_; ++i) Y(L + 1)[i] = Y(L)[i] - YHOLD(L)[i];
        }
        m_.NQ = newq;
        m_.L = newq + 1;
        new_order(EPS);
      }
      rescale(true);
      if (m_.MQ1TMP > 5) m_.RC = 0.0;
      return;
    }
  }
  m_.IDOUB = 10;
}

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
    const bool firstStageOnly = stopAtTend && (m_.TOLD + 2.0 * m_.H - TEND) * m_.H > 0.0;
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
      if (m_.M2 >= 2 && m_.CRATE2 < 0.35) {
        double D2 = 0.0;
        for (int32_t i = 0; i < n_; ++i) {
          double v = SAVE1()[i];
          for (int32_t j = 2; j <= q; ++j) v -= Y(j)[i];
          const double w = (v - YNHOLD(1)[i] - Y(L)[i]) / YMAX()[i];
          D2 += w * w;
        }
        double r2 = allowed_ratio(D2, 0.7 * m_.E, 0.5 / L, 1.5, 1.6e-6);
        bool capped = false;
        HCHOSE(r2, m_.H, capped, m_);
        if (r2 < 0.9) {
          next = reject(r2, false);
          continue;
        }
      }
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
        SOL(n_, n_, PW(), SAVE1(), ipiv_);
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

void Mebdf::OVDRIV(double& T0, double& H0, double* Y0, double TOUT, double TEND, double EPS,
                   int32_t MF, int32_t& IDID) {
  const double U = m_.UROUND;
  const auto interpolate_and_return = [&]() {
    INTERP(n_, m_.KFLAG, m_.H, m_.T, Y(1), TOUT, Y0);
    T0 = TOUT;
    H0 = m_.H;
    IDID = m_.IFLAG;
  };
  // Task 2: a step that would pass TOUT is shortened to end just short of it, or the call
  // returns with the value there when only rounding is left.
  const auto shorten_or_return = [&]() {
    if ((m_.T + m_.H - TOUT) * m_.H > 0.0) {
      if ((m_.T - TOUT) * m_.H >= 0.0 || std::fabs(m_.T - TOUT) <= 100.0 * U * m_.HMAX) {
        interpolate_and_return();
        return true;
      }
      m_.H = (TOUT - m_.T) * (1.0 - 4.0 * U);
      m_.KFLAG = -1;
    }
    return false;
  };
  const bool stopAtTend = IDID == 2 || IDID == 1;
  switch (IDID) {
  case 0:
    T0 = m_.T;
    m_.HMAX = 10.0 * std::fabs(TEND - m_.T);
    if ((m_.T - TEND) * m_.H >= 0.0) {
      interpolate_and_return();
      return;
    }
    break;
  case 2:
    T0 = m_.T;
    m_.HMAX = 10.0 * std::fabs(TEND - m_.T);
    if (shorten_or_return()) return;
    break;
  case -1:
    T0 = m_.T;
    if ((m_.T - TOUT) * m_.H >= 0.0) {
      INTERP(n_, m_.KFLAG, m_.H, m_.T, Y(1), TOUT, Y0);
      H0 = m_.H;
      T0 = TOUT;
      IDID = -5;
      return;
    }
    m_.KFLAG = -1;
    break;
  case 3:
    T0 = m_.T;
    if ((m_.T - TOUT) * m_.H >= 0.0) {
      interpolate_and_return();
      return;
    }
    break;
  default: {
    if (IDID != 1) IDID = -4;
    if (!(EPS > 0.0) || n_ < 1 || !((T0 - TOUT) * H0 < 0.0) || (MF != 21 && MF != 22)) IDID = -4;
    if (IDID != 1) return;
    double* ymax = YMAX();
    for (int32_t i = 0; i < n_; ++i) {
      ymax[i] = std::max(std::fabs(Y0[i]), 1.0);
      Y(1)[i] = Y0[i];
    }
    m_.T = T0;
    m_.H = H0;
    m_.HMIN = std::fabs(H0);
    m_.HMAX = 10.0 * std::fabs(T0 - TEND);
    m_.KFLAG = 0;
    m_.retries = 0;
    break;
  }
  }

  for (;;) {
    if (!budget_.spend()) {  // creeping: no progress, at the last accepted step
      m_.IFLAG = kMebdfStepBudget;
      break;
    }
    STIFF(EPS, MF, TEND, stopAtTend);
    if (m_.IFLAG == -2) break;
    if (m_.IFLAG == -1 || m_.IFLAG == -3) {
      if (m_.retries == 10) break;
      m_.retries += 1;
      m_.HMIN *= 0.1;
      m_.H *= 0.1;
      m_.KFLAG = -1;
      if (m_.NSTEP == 0) {
        m_.CRATE1 = m_.CRATE2 = 1.0;
        m_.TCRAT1 = m_.TCRAT2 = 0.0;
        m_.JNEW = true;
        m_.NSTEP = 0;
        m_.NFE = 1;
        m_.NJE = 0;
      }
      continue;
    }
    // The accuracy test: a tolerance the unit roundoff cannot meet ends the call.
    double* ymax = YMAX();
    double S = 0.0;
    for (int32_t i = 0; i < n_; ++i) {
      const double a = std::fabs(Y(1)[i]);
      if (a > ymax[i]) ymax[i] = a;
      S += (a / ymax[i]) * (a / ymax[i]);
    }
    S *= (U / EPS) * (U / EPS);
    if (S > static_cast<float>(n_)) {
      m_.IFLAG = -2;
      break;
    }
    if (IDID == 1 || IDID == 3) break;
    if (std::fabs(m_.T - TOUT) <= std::fabs(15.0 * U * TOUT)) {
      std::copy(Y(1), Y(1) + n_, Y0);
      T0 = TOUT;
      H0 = m_.H;
      IDID = m_.IFLAG;
      return;
    }
    if (IDID == 2) {
      if (shorten_or_return()) return;
      continue;
    }
    if ((m_.T - TOUT) * m_.H >= 0.0) {
      interpolate_and_return();
      return;
    }
  }
  // After a failure, or after the one step of tasks 1 and 3.
  if (std::fabs(m_.T - TOUT) <= 1000.0 * U) {
    INTERP(n_, m_.KFLAG, m_.H, m_.T, Y(1), TOUT, Y0);
    T0 = TOUT;
    IDID = m_.IFLAG;
  } else {
    std::copy(Y(1), Y(1) + n_, Y0);
    T0 = m_.T;
  }
  H0 = m_.H;
  if (m_.IFLAG != 0) IDID = m_.IFLAG;
}

}  // namespace

void COSET(int32_t NQ, double* EL, double* ELST, double* TQ, int32_t& MAXORD) {
  MAXORD = 7;
  const auto el = one_based(EL);
  const auto elst = one_based(ELST);
  const auto tq = one_based(TQ);
  const int32_t q = (NQ >= 2 && NQ <= 7) ? NQ : 1;
  el(1) = kEL[q][0];
  for (int32_t j = 3; j <= q + 1; ++j) el(j) = kEL[q][j - 2];
  elst(1) = kELST[q][0];
  for (int32_t j = 3; j <= q + 2; ++j) elst(j) = kELST[q][j - 2];
  // The error constants come from the row of the order asked for, whatever it is.
  const int32_t row = std::clamp(NQ, 1, 8) - 1;
  for (int32_t i = 1; i <= 3; ++i) tq(i) = PERTST[row][i - 1];
  tq(4) = 0.5 * tq(2) / NQ;
}

void ERRORS(int32_t N, const double* TQ, double EPS, double& EDN, double& E, double& EUP,
            double& BND) {
  const double P = static_cast<double>(static_cast<float>(N)) * EPS * EPS;
  EDN = TQ[0] * TQ[0] * P;
  E = TQ[1] * TQ[1] * P;
  EUP = TQ[2] * TQ[2] * P;
  BND = 0.3 * TQ[3] * TQ[3] * P;
}

void HCHOSE(double& RH, double H, bool& CAPPED, MebdfMemory& m) {
  double(&ratio)[14] = m.HSTPSZ[0];
  double(&step)[14] = m.HSTPSZ[1];
  if (H != step[0]) {
    for (int32_t k = 11; k >= 1; --k) {
      ratio[k] = ratio[k - 1];
      step[k] = step[k - 1];
    }
    ratio[1] = H / step[0];
    step[0] = H;
  }
  CAPPED = false;
  if (!(RH > 1.0) && ratio[1] > 1.0 && RH * H > step[1]) {
    RH = step[1] / H;
    CAPPED = true;
  }
  ratio[0] = RH;
}

void RSCALE(int32_t N, int32_t L, double RH, double* Y) {
  if (L <= 1) return;
  // DI(m+1, n+1) = sum over q = 0..m of (-1)^q C(m,q) C(n - 1 - q r, n), C(x, n) the
  // generalised binomial coefficient: the n-th old difference's share of the m-th new one.
  double DI[9][9] = {};
  const auto binom_real = [](double x, int32_t k) {
    double c = 1.0;
    for (int32_t i = 0; i < k; ++i) c *= (x - i) / (i + 1);
    return c;
  };
  for (int32_t n = 1; n <= L - 1; ++n) {
    for (int32_t mm = 1; mm <= n; ++mm) {
      double s = 0.0;
      double cm = 1.0;  // C(m, q)
      for (int32_t q = 0; q <= mm; ++q) {
        s += ((q % 2 == 0) ? 1.0 : -1.0) * cm * binom_real(n - 1 - q * RH, n);
        cm = cm * (mm - q) / (q + 1);
      }
      DI[mm + 1][n + 1] = s;
    }
  }
  for (int32_t i = 0; i < N; ++i) {
    for (int32_t j = 2; j <= L; ++j) {
      double s = 0.0;
      for (int32_t k = j; k <= L; ++k) s += DI[j][k] * Y[i + int64_t{k - 1} * N];
      Y[i + int64_t{j - 1} * N] = s;
    }
  }
}

void INTERP(int32_t N, int32_t JSTART, double H, double T, const double* Y, double TOUT,
            double* Y0) {
  const double s = (TOUT - T) / H;
  const int32_t L = JSTART + 2;
  for (int32_t i = 0; i < N; ++i) Y0[i] = Y[i];
  double c = 1.0;
  for (int32_t j = 2; j <= L; ++j) {
    c = c * (static_cast<float>(j - 2) + s) / static_cast<float>(j - 1);
    for (int32_t i = 0; i < N; ++i) Y0[i] += c * Y[i + int64_t{j - 1} * N];
  }
}

void DRIVER(OdeSystem& F, int32_t N, double& T0, double& H0, double* Y0, double TOUT, double TEND,
            double EPS, int32_t MF, int32_t& IDID, int32_t LWORK, double* WORK, int32_t LIWORK,
            int32_t* IWORK, int32_t* MBND, MebdfMemory& m) {
  if (IDID == 1) {
    m.UROUND = 1e-14;
    m.EPSJAC = std::sqrt(m.UROUND);
    if (N <= 0) {
      IDID = -4;
    } else {
      if (MF < 23) MBND[3] = N;
      const int64_t n = N, m4 = MBND[3];
      m.LY = 0;
      m.LYHOLD = 12 * n;
      m.LYNHLD = 24 * n;
      m.LYMAX = 26 * n;
      m.LERROR = 27 * n;
      m.LSAVE1 = 28 * n;
      m.LSAVE2 = 29 * n;
      m.LARH = 30 * n;
      m.LPW = 31 * n;
      m.LPWCPY = 31 * n + n * m4;
      if (LWORK < 31 * n + 2 * n * m4) IDID = -10;
      if (LIWORK < N) IDID = -11;
      m.outputScratch.assign(static_cast<size_t>(std::max(F.output_count(), 0)), 0.0);
    }
    if (IDID < 0) return;
  }
  Mebdf p(F, m, N, WORK, IWORK, TOUT - T0);
  for (;;) {
    p.OVDRIV(T0, H0, Y0, TOUT, TEND, EPS, MF, IDID);
    if (TOUT > T0 && IDID > 0) {
      IDID = 2;
      continue;
    }
    return;
  }
}

}  // namespace velda::engine
