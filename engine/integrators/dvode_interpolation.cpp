// The interpolating polynomial of the Nordsieck history: its derivatives anywhere within
// the last step.

#include "integrators/dvode.h"

#include <cmath>

namespace velda::engine {

// Evaluates by Horner's rule in s, from the highest-order column down; on a nonzero IFLAG, DKY is
// left untouched.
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
  // The product is positive only where T lies beyond the same side of both ends, so the test holds
  // for either direction of integration.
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
  // Factor from differentiating s^NQ K times: with NQ = 3 and K = 2, product(2, 3) = 6, as (s^3)''
  // = 6s.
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
    // The sum so far is a derivative in s; each derivative in T brings a factor 1/H.
    const double r = std::pow(m.H, -K);
    for (int32_t i = 0; i < m.N; ++i) DKY[i] *= r;
  }
}

}  // namespace velda::engine
