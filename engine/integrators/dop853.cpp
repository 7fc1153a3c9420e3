/*
 * Integrates a system of differential equations from X to XEND with an explicit twelve-stage
 * Runge-Kutta method that sets its own step. DOP853 checks the options, divides the caller's WORK
 * into stage vectors and hands over to the loop in DP86CO, which asks dop853_hinit for a first
 * step when h is 0. An attempt builds its stages from y and k1, estimates the error, then either
 * moves x and y on or shortens h and starts again from the same point. This works because k1 holds
 * the derivative at (x, y) whenever an attempt begins.
 */
#include "integrators/dop853.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "integrators/error_norms.h"
#include "integrators/state_floor.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

// Nodes, stage matrix, eighth-order weights and error weights of Dormand-Prince 8(5,3).
constexpr double c2 = 0.526001519587677318785587544488e-01;
constexpr double c3 = 0.789002279381515978178381316732e-01;
constexpr double c4 = 0.118350341907227396726757197510e+00;
constexpr double c5 = 0.281649658092772603273242802490e+00;
constexpr double c6 = 0.333333333333333333333333333333e+00;
constexpr double c7 = 0.25e+00;
constexpr double c8 = 0.307692307692307692307692307692e+00;
constexpr double c9 = 0.651282051282051282051282051282e+00;
constexpr double c10 = 0.6e+00;
constexpr double c11 = 0.857142857142857142857142857142e+00;

constexpr double b1 = 5.42937341165687622380535766363e-2;
constexpr double b6 = 4.45031289275240888144113950566e0;
constexpr double b7 = 1.89151789931450038304281599044e0;
constexpr double b8 = -5.8012039600105847814672114227e0;
constexpr double b9 = 3.1116436695781989440891606237e-1;
constexpr double b10 = -1.52160949662516078556178806805e-1;
constexpr double b11 = 2.01365400804030348374776537501e-1;
constexpr double b12 = 4.47106157277725905176885569043e-2;

// Weights of the third-order comparison, applied to stages 1, 9 and 12. They add up to 1, so for a
// constant derivative the comparison agrees with the eighth-order result.
constexpr double bhh1 = 0.244094488188976377952755905512e+00;
constexpr double bhh2 = 0.733846688281611857341361741547e+00;
constexpr double bhh3 = 0.220588235294117647058823529412e-01;

// These weights are already a difference of two solutions and add up to 0. Stages 2 to 5 have no
// entry here or among the b weights, which frees their vectors once the later stages are built.
constexpr double er1 = 0.1312004499419488073250102996e-01;
constexpr double er6 = -0.1225156446376204440720569753e+01;
constexpr double er7 = -0.4957589496572501915214079952e+00;
constexpr double er8 = 0.1664377182454986536961530415e+01;
constexpr double er9 = -0.3503288487499736816886487290e+00;
constexpr double er10 = 0.3341791187130174790297318841e+00;
constexpr double er11 = 0.8192320648511571246570742613e-01;
constexpr double er12 = -0.2235530786388629525884427845e-01;

// Coefficients left out are zeros, and a row adds up to its node: a41 + a43 = 0.02959 + 0.08876 =
// 0.11835 = c4. No row from the sixth on uses stage 2 or 3, so k2 and k3 can take stages 11 and
// 12.
constexpr double a21 = 5.26001519587677318785587544488e-2;
constexpr double a31 = 1.97250569845378994544595329183e-2;
constexpr double a32 = 5.91751709536136983633785987549e-2;
constexpr double a41 = 2.95875854768068491816892993775e-2;
constexpr double a43 = 8.87627564304205475450678981324e-2;
constexpr double a51 = 2.41365134159266685502369798665e-1;
constexpr double a53 = -8.84549479328286085344864962717e-1;
constexpr double a54 = 9.24834003261792003115737966543e-1;
constexpr double a61 = 3.7037037037037037037037037037e-2;
constexpr double a64 = 1.70828608729473871279604482173e-1;
constexpr double a65 = 1.25467687566822425016691814123e-1;
constexpr double a71 = 3.7109375e-2;
constexpr double a74 = 1.70252211019544039314978060272e-1;
constexpr double a75 = 6.02165389804559606850219397283e-2;
constexpr double a76 = -1.7578125e-2;
constexpr double a81 = 3.70920001185047927108779319836e-2;
constexpr double a84 = 1.70383925712239993810214054705e-1;
constexpr double a85 = 1.07262030446373284651809199168e-1;
constexpr double a86 = -1.53194377486244017527936158236e-2;
constexpr double a87 = 8.27378916381402288758473766002e-3;
constexpr double a91 = 6.24110958716075717114429577812e-1;
constexpr double a94 = -3.36089262944694129406857109825e0;
constexpr double a95 = -8.68219346841726006818189891453e-1;
constexpr double a96 = 2.75920996994467083049415600797e1;
constexpr double a97 = 2.01540675504778934086186788979e1;
constexpr double a98 = -4.34898841810699588477366255144e1;
constexpr double a101 = 4.77662536438264365890433908527e-1;
constexpr double a104 = -2.48811461997166764192642586468e0;
constexpr double a105 = -5.90290826836842996371446475743e-1;
constexpr double a106 = 2.12300514481811942347288949897e1;
constexpr double a107 = 1.52792336328824235832596922938e1;
constexpr double a108 = -3.32882109689848629194453265587e1;
constexpr double a109 = -2.03312017085086261358222928593e-2;
constexpr double a111 = -9.3714243008598732571704021658e-1;
constexpr double a114 = 5.18637242884406370830023853209e0;
constexpr double a115 = 1.09143734899672957818500254654e0;
constexpr double a116 = -8.14978701074692612513997267357e0;
constexpr double a117 = -1.85200656599969598641566180701e1;
constexpr double a118 = 2.27394870993505042818970056734e1;
constexpr double a119 = 2.49360555267965238987089396762e0;
constexpr double a1110 = -3.0467644718982195003823669022e0;
constexpr double a121 = 2.27331014751653820792359768449e0;
constexpr double a124 = -1.05344954667372501984066689879e1;
constexpr double a125 = -2.00087205822486249909675718444e0;
constexpr double a126 = -1.79589318631187989172765950534e1;
constexpr double a127 = 2.79488845294199600508499808837e1;
constexpr double a128 = -2.85899827713502369474065508674e0;
constexpr double a129 = -8.87285693353062954433549289258e0;
constexpr double a1210 = 1.23605671757943030647266201528e1;
constexpr double a1211 = 6.43392746015763530355970484046e-1;

constexpr double kStiffLimit = 6.1;    // |h| lambda above which a step looks stiff
constexpr int32_t kStiffTests = 15;    // stiff tests in a row that confirm stiffness
constexpr int32_t kNonStiffTests = 6;  // non-stiff tests in a row that clear them

// The working values of one call.
struct Dop853State {
  int32_t nfcn = 0, nstep = 0, naccpt = 0, nrejct = 0;
  int32_t iasti = 0, nonsti = 0;
  double hlamb = 0.0, facold = 0.0;
  StepFloor floor;
};
void FCN(int32_t, double x, const double* y, double* f, OdeSystem& sys) {
  sys.derivatives(x, y, f);
}

double sign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

// With ITOL 0 the first entries of ATOL and RTOL serve all components, otherwise component i has
// its own pair. Callers pass the magnitude of the state as y: ATOL 1e-6, RTOL 1e-3 and y = 2 give
// 0.002001 before the floor.
double tolerance(int32_t i, const double* ATOL, const double* RTOL, int32_t ITOL, double y) {
  return floored_weight(ITOL == 0 ? ATOL[0] + RTOL[0] * y : ATOL[i] + RTOL[i] * y);
}

// Pointers into the caller's WORK, which must outlive the call. The names fit the first ten stages
// only: k2 and k3 later hold stages 11 and 12, k4 the combined slope and then the end derivative,
// k5 the new state. y1 holds the argument of the stage being evaluated.
struct Stages {
  double *k1, *k2, *k3, *k4, *k5, *k6, *k7, *k8, *k9, *k10, *y1;
};

// The step loop.
void DP86CO(int32_t n, double& x, double* y, double xend, double& hmax, double& h,
            const double* rtol, const double* atol, int32_t itol, int32_t iprint, int32_t& idid,
            int32_t nmax, double uround, int32_t nstiff, double safe, double beta, double fac1,
            double fac2, const Stages& k, OdeSystem& sys, Dop853State& s) {
  s.facold = 1e-4;
  // The exponent on the current error gives up 0.2 beta to the memory of the previous one: beta 0
  // leaves 0.125, beta 0.04 leaves 0.117.
  const double expo1 = 1.0 / 8.0 - beta * 0.2;
  // Step ratios are applied as divisors, so the bounds are inverted. The defaults 0.333 and 6 let
  // fac run from 1/6 to about 3.003.
  const double facc1 = 1.0 / fac1;
  const double facc2 = 1.0 / fac2;
  const double posneg = sign(1.0, xend - x);
  bool last = false;
  bool reject = false;
  s.hlamb = 0.0;
  s.iasti = 0;
  s.nonsti = 0;

  FCN(n, x, y, k.k1, sys);
  hmax = std::fabs(hmax);
  // k2 and k3 are only scratch here, but k1 must already hold the derivative at the start. A
  // nonzero h is used as given, sign included.
  if (h == 0.0) h = dop853_hinit(n, x, y, posneg, k.k1, k.k2, k.k3, 8, hmax, atol, rtol, itol, sys);
  s.nfcn += 2;
  // The budget counts evaluations, as the stabilised methods' does: counted in attempts
  // it would allow more of them than the method's own limit of attempts.
  StepBudget budget(xend - x, n);
  budget.spend(2);

  for (;;) {
    if (s.nstep > nmax) {
      idid = -2;  // too many steps
      return;
    }
    // Eleven evaluations an attempt and one more where it is accepted, and its stages'
    // sums of up to twelve vectors, some four evaluations' worth on a large works
    // (measured: counted as twelve, a call on 1,000 states took a third more processor
    // time a unit than the other methods').
    if (!budget.spend(16)) {
      idid = -5;  // the call's work budget spent, at the last accepted step
      return;
    }
    // Too small also where xend cannot resolve it, however close to 0 x stands.
    if (!(0.1 * std::fabs(h) > std::max(std::fabs(x), std::fabs(xend)) * uround)) {
      // With xend = 200, x between 0 and 200 and uround = 2.3e-16, h must exceed 4.6e-13. x and y
      // still stand at the last accepted step.
      idid = -3;  // the step has become too small, or is not a number
      return;
    }
    // The 1 % margin stretches a step that would leave a sliver before xend, and the same test
    // cuts one that would pass it. From 0 to 1, h = 0.995 gives 1.00495 and becomes 1, while h =
    // 0.99 gives 0.9999 and stays.
    if ((x + 1.01 * h - xend) * posneg > 0.0) {
      h = xend - x;
      last = true;
    }
    s.nstep += 1;

    for (int32_t i = 0; i < n; ++i) k.y1[i] = y[i] + h * a21 * k.k1[i];
    FCN(n, x + c2 * h, k.y1, k.k2, sys);
    for (int32_t i = 0; i < n; ++i) k.y1[i] = y[i] + h * (a31 * k.k1[i] + a32 * k.k2[i]);
    FCN(n, x + c3 * h, k.y1, k.k3, sys);
    for (int32_t i = 0; i < n; ++i) k.y1[i] = y[i] + h * (a41 * k.k1[i] + a43 * k.k3[i]);
    FCN(n, x + c4 * h, k.y1, k.k4, sys);
    for (int32_t i = 0; i < n; ++i) {
      k.y1[i] = y[i] + h * (a51 * k.k1[i] + a53 * k.k3[i] + a54 * k.k4[i]);
    }
    FCN(n, x + c5 * h, k.y1, k.k5, sys);
    for (int32_t i = 0; i < n; ++i) {
      k.y1[i] = y[i] + h * (a61 * k.k1[i] + a64 * k.k4[i] + a65 * k.k5[i]);
    }
    FCN(n, x + c6 * h, k.y1, k.k6, sys);
    for (int32_t i = 0; i < n; ++i) {
      k.y1[i] = y[i] + h * (a71 * k.k1[i] + a74 * k.k4[i] + a75 * k.k5[i] + a76 * k.k6[i]);
    }
    FCN(n, x + c7 * h, k.y1, k.k7, sys);
    for (int32_t i = 0; i < n; ++i) {
      k.y1[i] = y[i] +
                h * (a81 * k.k1[i] + a84 * k.k4[i] + a85 * k.k5[i] + a86 * k.k6[i] + a87 * k.k7[i]);
    }
    FCN(n, x + c8 * h, k.y1, k.k8, sys);
    for (int32_t i = 0; i < n; ++i) {
      k.y1[i] = y[i] + h * (a91 * k.k1[i] + a94 * k.k4[i] + a95 * k.k5[i] + a96 * k.k6[i] +
                            a97 * k.k7[i] + a98 * k.k8[i]);
    }
    FCN(n, x + c9 * h, k.y1, k.k9, sys);
    for (int32_t i = 0; i < n; ++i) {
      k.y1[i] = y[i] + h * (a101 * k.k1[i] + a104 * k.k4[i] + a105 * k.k5[i] + a106 * k.k6[i] +
                            a107 * k.k7[i] + a108 * k.k8[i] + a109 * k.k9[i]);
    }
    FCN(n, x + c10 * h, k.y1, k.k10, sys);
    for (int32_t i = 0; i < n; ++i) {
      k.y1[i] = y[i] + h * (a111 * k.k1[i] + a114 * k.k4[i] + a115 * k.k5[i] + a116 * k.k6[i] +
                            a117 * k.k7[i] + a118 * k.k8[i] + a119 * k.k9[i] + a1110 * k.k10[i]);
    }
    // Stage 11 goes into k2, last read for stage 3.
    FCN(n, x + c11 * h, k.y1, k.k2, sys);
    const double xph = x + h;
    for (int32_t i = 0; i < n; ++i) {
      k.y1[i] = y[i] + h * (a121 * k.k1[i] + a124 * k.k4[i] + a125 * k.k5[i] + a126 * k.k6[i] +
                            a127 * k.k7[i] + a128 * k.k8[i] + a129 * k.k9[i] + a1210 * k.k10[i] +
                            a1211 * k.k2[i]);
    }
    // Stage 12 replaces k3, last read for stage 5. Its argument in y1 must stay untouched from
    // here, because the stiffness test compares it with the accepted state at the same time.
    FCN(n, xph, k.y1, k.k3, sys);
    s.nfcn += 11;
    for (int32_t i = 0; i < n; ++i) {
      // k4 and k5 can be overwritten because stage 12 was the last to need them and the error sums
      // below skip them. k4 becomes the weighted slope and k5 the state at the end of the step,
      // while y is kept for a retry.
      k.k4[i] = b1 * k.k1[i] + b6 * k.k6[i] + b7 * k.k7[i] + b8 * k.k8[i] + b9 * k.k9[i] +
                b10 * k.k10[i] + b11 * k.k2[i] + b12 * k.k3[i];
      k.k5[i] = y[i] + h * k.k4[i];
    }

    // Error estimate: the fifth-order estimate, damped by the third-order one.
    // The largest state's error by the same estimate over that state alone.
    double err = 0.0;
    double err2 = 0.0;
    double largest = 0.0;
    for (int32_t i = 0; i < n; ++i) {
      const double sk =
          tolerance(i, atol, rtol, itol, std::max(std::fabs(y[i]), std::fabs(k.k5[i])));
      // The weighted slope less the third-order one. h is left out of both error sums and
      // multiplied in once at the end.
      double erri = k.k4[i] - bhh1 * k.k1[i] - bhh2 * k.k9[i] - bhh3 * k.k3[i];
      const double e3 = (erri / sk) * (erri / sk);
      err2 += e3;
      erri = er1 * k.k1[i] + er6 * k.k6[i] + er7 * k.k7[i] + er8 * k.k8[i] + er9 * k.k9[i] +
             er10 * k.k10[i] + er11 * k.k2[i] + er12 * k.k3[i];
      const double e5 = (erri / sk) * (erri / sk);
      err += e5;
      // This is the formula of the whole norm for one component: e5 = 4, e3 = 0 and |h| = 0.1 give
      // 0.1 * 4 / 2 = 0.2. Where both parts are 0 it takes e5 itself, which avoids 0 / 0.
      const double own = e5 + 0.01 * e3 > 0.0 ? std::fabs(h) * e5 / std::sqrt(e5 + 0.01 * e3) : e5;
      if (!(own <= largest)) largest = own;
    }
    double deno = err + 0.01 * err2;
    // Both sums are 0 when the estimates vanish, and dividing by 1 then gives an error of 0.
    if (deno <= 0.0) deno = 1.0;
    // Without states there is no error to control.
    err = n > 0 ? held_error(std::fabs(h) * err * std::sqrt(1.0 / (n * deno)), largest) : 0.0;

    // New step size, within the step-ratio bounds and with the stabilisation.
    const double fac11 = std::pow(err, expo1);
    // A small previous error makes fac larger, so a sudden rise in error holds the step back. With
    // beta 0 the power is 1 and the past has no effect.
    double fac = fac11 / std::pow(s.facold, beta);
    // With beta 0 and safe 0.9, err = 0.01 gives 0.562 / 0.9 = 0.625 and a step 1.6 times as long.
    // An error of 0 ends at facc2, the largest growth. The bound stands first in std::min so that
    // a fac that is not a number yields facc1.
    fac = std::max(facc2, std::min(facc1, fac / safe));
    double hnew = h / fac;

    // A step that overshoots a state below its floor is halved (integrators/state_floor.h).
    const bool floorBroken =
        err <= 1.0 &&
        s.floor.overshoots_weighed(
            &sys, n, y, k.k5,
            [&](int32_t i) { return tolerance(i, atol, rtol, itol, std::fabs(y[i])); },
            [&](const double* yEnd, double* fEnd) { FCN(n, xph, yEnd, fEnd, sys); });
    if (err <= 1.0 && !floorBroken) {
      s.floor.accepted();
      s.facold = std::max(err, 1e-4);
      s.naccpt += 1;
      sys.accepted(xph, k.k5);
      // The derivative at the new point serves the stiffness test and then becomes k1 of the next
      // step, so an attempt needs only eleven new evaluations.
      FCN(n, xph, k.k5, k.k4, sys);
      s.nfcn += 1;
      // After one stiff result the test runs on each accepted step, instead of once in nstiff,
      // until the count is cleared.
      if (s.naccpt % nstiff == 0 || s.iasti > 0) {
        double stnum = 0.0;
        double stden = 0.0;
        for (int32_t i = 0; i < n; ++i) {
          const double a = k.k4[i] - k.k3[i];
          stnum += a * a;
          const double b = k.k5[i] - k.y1[i];
          stden += b * b;
        }
        // k4 and k3 are slopes at the same time for the states k5 and y1, so the ratio estimates
        // the fastest rate of the system. A ratio of 700 with h = 0.01 gives 7, above the limit.
        // If the two states coincide, the previous value stands.
        if (stden > 0.0) s.hlamb = std::fabs(h) * std::sqrt(stnum / stden);
        if (s.hlamb > kStiffLimit) {
          s.nonsti = 0;
          s.iasti += 1;
          if (s.iasti == kStiffTests && iprint < 0) {
            idid = -4;  // stiffness confirmed; the step is not applied
            return;
          }
        } else {
          // Up to five non-stiff results in a row leave iasti as it is; the sixth clears it.
          s.nonsti += 1;
          if (s.nonsti == kNonStiffTests) s.iasti = 0;
        }
      }
      for (int32_t i = 0; i < n; ++i) {
        k.k1[i] = k.k4[i];
        y[i] = k.k5[i];
      }
      x = xph;
      if (last) {
        h = hnew;
        idid = 1;
        return;
      }
      if (std::fabs(hnew) > hmax) hnew = posneg * hmax;
      // The first step after a failure may not be longer than the one just accepted, which keeps
      // the loop from running straight back into the same failure.
      if (reject) hnew = posneg * std::min(std::fabs(hnew), std::fabs(h));
      reject = false;
    } else {
      // Also for an error that is not a number: the step shrinks by the largest factor.
      hnew = floorBroken ? 0.5 * h : h / std::min(facc1, fac11 / safe);
      reject = true;
      // Failures before the first accepted step belong to the search for a starting step and show
      // only in nstep.
      if (s.naccpt >= 1) s.nrejct += 1;
      sys.rejected();
      // The shortened step may no longer reach xend; the test at the head of the loop decides
      // again.
      last = false;
    }
    h = hnew;
  }
}

}  // namespace

// Returns a signed first step, overwriting F1 and Y1 and costing one evaluation. F0 must hold the
// derivative at (X, Y).
double dop853_hinit(int32_t N, double X, const double* Y, double POSNEG, const double* F0,
                    double* F1, double* Y1, int IORD, double HMAX, const double* ATOL,
                    const double* RTOL, int32_t ITOL, OdeSystem& sys) {
  double dnf = 0.0;
  double dny = 0.0;
  for (int32_t i = 0; i < N; ++i) {
    const double sk = tolerance(i, ATOL, RTOL, ITOL, std::fabs(Y[i]));
    dnf += (F0[i] / sk) * (F0[i] / sk);
    dny += (Y[i] / sk) * (Y[i] / sk);
  }
  // The first guess makes an Euler step change the state by about 1 % in the weighted norm: norms
  // of 100 for the state and 10 for the slope give 0.1. Where either is almost 0 the ratio says
  // nothing, and 1e-6 is used.
  double h = (dnf <= 1e-10 || dny <= 1e-10) ? 1e-6 : std::sqrt(dny / dnf) * 0.01;
  h = std::min(h, HMAX);
  h = sign(h, POSNEG);
  // One explicit Euler step and the derivative there give the second derivative.
  for (int32_t i = 0; i < N; ++i) Y1[i] = Y[i] + h * F0[i];
  FCN(N, X + h, Y1, F1, sys);
  double der2 = 0.0;
  for (int32_t i = 0; i < N; ++i) {
    const double sk = tolerance(i, ATOL, RTOL, ITOL, std::fabs(Y[i]));
    der2 += ((F1[i] - F0[i]) / sk) * ((F1[i] - F0[i]) / sk);
  }
  // h carries the direction, so der2 is negative when integrating backwards; the next line takes
  // its magnitude.
  der2 = std::sqrt(der2) / h;
  const double der12 = std::max(std::fabs(der2), std::sqrt(dnf));
  // Solves h1^IORD * der12 = 0.01: for order 8 and der12 = 1, h1 is 0.56.
  const double h1 =
      der12 <= 1e-15 ? std::max(1e-6, std::fabs(h) * 1e-3) : std::pow(0.01 / der12, 1.0 / IORD);
  // A first guess of 1e-6 can therefore grow to 1e-4 at most.
  h = std::min({100.0 * std::fabs(h), h1, HMAX});
  return sign(h, POSNEG);
}

// For most options a 0 in WORK or IWORK selects the default. A refused option ends the call with
// IDID -1 before any evaluation, leaving X, Y, the step in W(7) and the counters as they were,
// though HMAX has been set.
void DOP853(int32_t N, double& X, double* Y, const double& XEND, const double* RTOL,
            const double* ATOL, int32_t ITOL, double* WORK, int32_t LWORK, int32_t* IWORK,
            int32_t LIWORK, int32_t& IDID, OdeSystem& sys, double& HMAX) {
  Dop853State s;
  auto W = one_based(WORK);
  auto IW = one_based(IWORK);
  bool arret = false;

  const int32_t iprint = IW(3);  // a negative value lets a confirmed stiffness end the call
  int32_t nmax = IW(1) == 0 ? 100000 : IW(1);
  if (nmax <= 0) arret = true;
  const int32_t meth = IW(2) == 0 ? 1 : IW(2);
  if (meth <= 0 || meth >= 4) arret = true;
  int32_t nstiff = IW(4) == 0 ? 1000 : IW(4);
  // The accepted steps cannot reach nmax + 10, so a negative entry keeps the stiffness test from
  // ever starting.
  if (nstiff < 0) nstiff = nmax + 10;
  const int32_t nrdens = IW(5);
  if (nrdens < 0 || nrdens > N) arret = true;
  // This runs before LIWORK is checked, so the loop carries its own bound.
  if (!arret && nrdens == N) {
    for (int32_t i = 1; i <= nrdens && 20 + i <= LIWORK; ++i) IW(20 + i) = i;
  }
  const double uround = W(1) == 0.0 ? 2.3e-16 : W(1);
  if (uround <= 1e-35 || uround >= 1.0) arret = true;
  const double safe = W(2) == 0.0 ? 0.9 : W(2);
  if (safe >= 1.0 || safe <= 1e-4) arret = true;
  const double fac1 = W(3) == 0.0 ? 0.333 : W(3);
  const double fac2 = W(4) == 0.0 ? 6.0 : W(4);
  // Here 0 is a real setting, not a request for a default: it switches the stabilisation off.
  double beta = W(5);
  if (beta < 0.0) beta = 0.0;
  if (beta > 0.2) arret = true;
  // The default is the whole interval and is negative when integrating backwards; DP86CO takes its
  // magnitude.
  HMAX = W(6) == 0.0 ? XEND - X : W(6);
  double h = W(7);

  // Stage vectors from element 21, then the dense-output coefficients.
  const int64_t k1 = 21;
  // For N = 3 the stages fill elements 21 to 50 and y1 fills 51 to 53. LWORK must then be at least
  // 53, or 77 with nrdens = 3. The sums are in 64 bits so that a large N cannot wrap round and
  // pass the check.
  const int64_t y1 = k1 + 10 * int64_t{N};
  const int64_t icont = k1 + 11 * int64_t{N};
  const int64_t istore = icont + 8 * int64_t{std::max(nrdens, 0)} - 1;
  if (istore > LWORK) arret = true;
  if (20 + int64_t{std::max(nrdens, 0)} > LIWORK) arret = true;
  if (arret) {
    IDID = -1;
    return;
  }

  const Stages k{W.at(k1),         W.at(k1 + N),     W.at(k1 + 2 * N), W.at(k1 + 3 * N),
                 W.at(k1 + 4 * N), W.at(k1 + 5 * N), W.at(k1 + 6 * N), W.at(k1 + 7 * N),
                 W.at(k1 + 8 * N), W.at(k1 + 9 * N), W.at(y1)};
  DP86CO(N, X, Y, XEND, HMAX, h, RTOL, ATOL, ITOL, iprint, IDID, nmax, uround, nstiff, safe, beta,
         fac1, fac2, k, sys, s);
  // Written after failures of the loop too, so a further call with the same WORK starts from this
  // step unless the caller sets it to 0.
  W(7) = h;
  // The counters cover this call alone and replace the earlier values.
  IW(17) = s.nfcn;
  IW(18) = s.nstep;
  IW(19) = s.naccpt;
  IW(20) = s.nrejct;
}

}  // namespace velda::engine
