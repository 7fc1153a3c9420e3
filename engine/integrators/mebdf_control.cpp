// MEBDF's order and step control: the coefficients and test bounds of each order, the
// step-size history, the rescaling of the history, and the choices after a rejected or an
// accepted step.

#include "integrators/mebdf_work.h"

namespace velda::engine::mebdf_work {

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

}  // namespace velda::engine::mebdf_work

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

}  // namespace velda::engine
