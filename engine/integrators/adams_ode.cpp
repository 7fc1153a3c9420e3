#include "integrators/adams_ode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/one_based.h"
#include "integrators/state_floor.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

// Four and two times the unit rounding.
constexpr double FOURU = 4.4408e-16;
constexpr double TWOU = 2.2204e-16;
constexpr double kOnePlusFourU = 1.0000000000000004;
constexpr int32_t kMaxSteps = 5000;  // accepted steps in one call
constexpr int32_t kMaxOrder = 12;

constexpr double TWO[13] = {2.0,   4.0,   8.0,    16.0,   32.0,   64.0,  128.0,
                            256.0, 512.0, 1024.0, 2048.0, 4096.0, 8192.0};
constexpr double GSTR[13] = {0.500,   0.0833,  0.0417,  0.0264,  0.0188,  0.0143, 0.0114,
                             0.00936, 0.00789, 0.00679, 0.00592, 0.00524, 0.00468};

// Layout of the work array.
constexpr int kAlpha = 1, kBeta = 13, kSig = 25, kV = 38, kW = 50, kG = 62, kPhase = 75, kPsi = 76,
              kX = 88, kStart = 91, kYY = 101;

// Per-call values of the step loop.
struct DeState {
  double eps = 0.0, del = 0.0, tend = 0.0, releps = 0.0, abseps = 0.0;
  int32_t isn = 1, nostep = 0;
};

// Views of the work array by the element numbers of its layout.
struct AdamsWork {
  int32_t n;
  OneBased<double> alpha, beta, sig, v, w, g, psi;
  double* yy;
  double* wt;
  double* p;
  double* yp;
  double* ypout;
  double* phiData;
  double& phi(int32_t l, int32_t j) const { return phiData[(j - 1) * int64_t{n} + (l - 1)]; }
};

AdamsWork views(int32_t n, double* WORK) {
  const auto W = one_based(WORK);
  AdamsWork a{n,
              one_based(W.at(kAlpha)),
              one_based(W.at(kBeta)),
              one_based(W.at(kSig)),
              one_based(W.at(kV)),
              one_based(W.at(kW)),
              one_based(W.at(kG)),
              one_based(W.at(kPsi)),
              W.at(kYY),
              W.at(kYY + n),
              W.at(kYY + 2 * int64_t{n}),
              W.at(kYY + 3 * int64_t{n}),
              W.at(kYY + 4 * int64_t{n}),
              W.at(kYY + 5 * int64_t{n})};
  return a;
}

// (a / b)^2, with a zero numerator counting 0 even where the weight is 0.
double scaled_square(double a, double b) {
  if (a == 0.0) return 0.0;
  const double r = a / b;
  return r * r;
}

// The floor of the states that cannot go below 0 (integrators/state_floor.h), with the
// corrected end of a step and what the derivatives there write.
struct AdamsFloor {
  StepFloor floor;
  std::vector<double> end, outputs;
};

// One step from x. crash reports that the step or the tolerance was too small for the
// arithmetic, with a step or tolerance that would do in H and eps.
void STEP(double& x, OdeSystem& sys, double& h, double& eps, bool& start, double& hold, bool& crash,
          bool& phase1, bool& nornd, const AdamsWork& a, const double& HMIN, const double& HMAX,
          OdeMemory& s, AdamsFloor& f) {
  const int32_t neqn = a.n;
  int32_t& k = s.k;
  int32_t& kold = s.kold;
  int32_t& ns = s.ns;

  // Block 0: a step or a tolerance too small for the arithmetic; the first step.
  crash = true;
  if (FOURU * std::fabs(x) > std::fabs(h)) {
    h = std::max(FOURU * std::fabs(x), HMIN);
    return;
  }
  const double p5eps = 0.5 * eps;
  double round = 0.0;
  for (int32_t l = 0; l < neqn; ++l) round += scaled_square(a.yy[l], a.wt[l]);
  round = TWOU * std::sqrt(round);
  if (round >= p5eps) {
    eps = 2.0 * round * kOnePlusFourU;
    return;
  }
  crash = false;
  a.g(1) = 1.0;
  a.g(2) = 0.5;
  a.sig(1) = 1.0;
  if (start) {
    sys.derivatives(x, a.yy, a.yp);
    double sum = 0.0;
    for (int32_t l = 1; l <= neqn; ++l) {
      a.phi(l, 1) = a.yp[l - 1];
      a.phi(l, 2) = 0.0;
      sum += scaled_square(a.yp[l - 1], a.wt[l - 1]);
    }
    sum = std::sqrt(sum);
    double absh = std::fabs(h);
    if (eps < 16.0 * sum * h * h) absh = 0.25 * std::sqrt(eps / sum);
    h = std::max({absh, FOURU * std::fabs(x), HMIN});
    hold = 0.0;
    k = 1;
    kold = 0;
    start = false;
    // The start-up phase, which raises the order and doubles the step after every
    // step, is not run.
    phase1 = false;
    nornd = true;
    if (p5eps <= 100.0 * round) {
      nornd = false;
      for (int32_t l = 1; l <= neqn; ++l) a.phi(l, 15) = 0.0;
    }
  }
  int32_t ifail = 0;

  double erk = 0.0, erkm1 = 0.0, erkm2 = 0.0, absh = 0.0;
  int32_t knew = 0;
  for (;;) {
    // Block 1: the coefficients of this step, only those that change.
    const int32_t kp1 = k + 1;
    const int32_t kp2 = k + 2;
    const int32_t km1 = k - 1;
    const int32_t km2 = k - 2;
    if (h != hold) ns = 0;
    if (ns <= kold) ns = ns + 1;
    const int32_t nsp1 = ns + 1;
    if (k >= ns) {
      a.beta(ns) = 1.0;
      a.alpha(ns) = 1.0 / ns;
      double temp1 = h * ns;
      a.sig(nsp1) = 1.0;
      if (k >= nsp1) {
        for (int32_t i = nsp1; i <= k; ++i) {
          const int32_t im1 = i - 1;
          const double temp2 = a.psi(im1);
          a.psi(im1) = temp1;
          a.beta(i) = a.beta(im1) * a.psi(im1) / temp2;
          temp1 = temp2 + h;
          a.alpha(i) = h / temp1;
          a.sig(i + 1) = i * a.alpha(i) * a.sig(i);
        }
      }
      a.psi(k) = temp1;

      if (ns <= 1) {
        for (int32_t iq = 1; iq <= k; ++iq) {
          a.v(iq) = 1.0 / (iq * (iq + 1));
          a.w(iq) = a.v(iq);
        }
      } else {
        if (k > kold) {
          a.v(k) = 1.0 / (k * kp1);
          const int32_t nsm2 = ns - 2;
          for (int32_t j = 1; j <= nsm2; ++j) {
            const int32_t i = k - j;
            a.v(i) = a.v(i) - a.alpha(j + 1) * a.v(i + 1);
          }
        }
        const int32_t limit1 = kp1 - ns;
        const double temp5 = a.alpha(ns);
        for (int32_t iq = 1; iq <= limit1; ++iq) {
          a.v(iq) = a.v(iq) - temp5 * a.v(iq + 1);
          a.w(iq) = a.v(iq);
        }
        a.g(nsp1) = a.w(1);
      }
      const int32_t nsp2 = ns + 2;
      for (int32_t i = nsp2; i <= kp1; ++i) {
        const int32_t limit2 = kp2 - i;
        const double temp6 = a.alpha(i - 1);
        for (int32_t iq = 1; iq <= limit2; ++iq) a.w(iq) = a.w(iq) - temp6 * a.w(iq + 1);
        a.g(i) = a.w(1);
      }
    }

    // Block 2: predict, evaluate, estimate the errors at orders k, k - 1 and k - 2.
    for (int32_t i = nsp1; i <= k; ++i) {
      const double temp1 = a.beta(i);
      for (int32_t l = 1; l <= neqn; ++l) a.phi(l, i) = temp1 * a.phi(l, i);
    }
    for (int32_t l = 1; l <= neqn; ++l) {
      a.phi(l, kp2) = a.phi(l, kp1);
      a.phi(l, kp1) = 0.0;
      a.p[l - 1] = 0.0;
    }
    for (int32_t j = 1; j <= k; ++j) {
      const int32_t i = kp1 - j;
      const int32_t ip1 = i + 1;
      const double temp2 = a.g(i);
      for (int32_t l = 1; l <= neqn; ++l) {
        a.p[l - 1] = a.p[l - 1] + temp2 * a.phi(l, i);
        a.phi(l, i) = a.phi(l, i) + a.phi(l, ip1);
      }
    }
    if (!nornd) {
      for (int32_t l = 1; l <= neqn; ++l) {
        const double tau = h * a.p[l - 1] - a.phi(l, 15);
        a.p[l - 1] = a.yy[l - 1] + tau;
        a.phi(l, 16) = (a.p[l - 1] - a.yy[l - 1]) - tau;
      }
    } else {
      for (int32_t l = 0; l < neqn; ++l) a.p[l] = a.yy[l] + h * a.p[l];
    }
    const double xold = x;
    x = x + h;
    absh = std::fabs(h);
    sys.derivatives(x, a.p, a.yp);

    erkm2 = 0.0;
    erkm1 = 0.0;
    erk = 0.0;
    for (int32_t l = 1; l <= neqn; ++l) {
      const double wt = a.wt[l - 1];
      const double temp4 = a.yp[l - 1] - a.phi(l, 1);
      if (km2 > 0) erkm2 += scaled_square(a.phi(l, km1) + temp4, wt);
      if (km2 >= 0) erkm1 += scaled_square(a.phi(l, k) + temp4, wt);
      erk += scaled_square(temp4, wt);
    }
    if (km2 > 0) erkm2 = absh * a.sig(km1) * GSTR[km2 - 1] * std::sqrt(erkm2);
    if (km2 >= 0) erkm1 = absh * a.sig(k) * GSTR[km1 - 1] * std::sqrt(erkm1);
    const double temp5 = absh * std::sqrt(erk);
    const double err = temp5 * (a.g(k) - a.g(kp1));
    erk = temp5 * a.sig(kp1) * GSTR[k - 1];
    knew = k;
    if (km2 > 0) {
      if (std::max(erkm1, erkm2) <= erk) knew = km1;
    } else if (km2 == 0) {
      if (erkm1 <= 0.5 * erk) knew = km1;
    }

    // A step that passed its error test but corrects a state that cannot go below 0 down
    // below it by more than its error weight, where its rate there would take it back up,
    // fails as on its error test: the difference form's estimate passed steps that left a
    // deep shaft's stage below 0 by four times the absolute tolerance.
    const auto overshoots = [&] {
      if (!sys.nonnegative()) return false;
      f.end.resize(static_cast<size_t>(neqn));
      const double temp1 = h * a.g(kp1);
      for (int32_t l = 1; l <= neqn; ++l)
        f.end[static_cast<size_t>(l - 1)] =
            a.p[l - 1] + temp1 * (a.yp[l - 1] - a.phi(l, 1)) - (nornd ? 0.0 : a.phi(l, 16));
      return f.floor.overshoots_weighed(
          &sys, neqn, a.yy, f.end.data(), [&](int32_t l) { return eps * a.wt[l]; },
          [&](const double* yEnd, double* slope) {
            f.outputs.resize(static_cast<size_t>(sys.output_count()));
            sys.derivatives(x, yEnd, slope, f.outputs.data());
          });
    };
    if (err <= eps && !overshoots()) break;

    // Block 3: the step failed. Restore x, phi and psi; from the third failure on the
    // order is one, from the fourth the step is the optimal one.
    sys.rejected();
    phase1 = false;
    x = xold;
    for (int32_t i = 1; i <= k; ++i) {
      const double temp1 = 1.0 / a.beta(i);
      const int32_t ip1 = i + 1;
      for (int32_t l = 1; l <= neqn; ++l) a.phi(l, i) = temp1 * (a.phi(l, i) - a.phi(l, ip1));
    }
    for (int32_t i = 2; i <= k; ++i) a.psi(i - 1) = a.psi(i) - h;
    ifail = ifail + 1;
    double temp2 = 0.5;
    if (ifail > 3 && p5eps < 0.25 * erk) temp2 = std::sqrt(p5eps / erk);
    if (ifail >= 3) knew = 1;
    const int32_t kFailed = k;
    const double hFailed = h;
    h = std::max(temp2 * h, HMIN);
    k = knew;
    if (FOURU * std::fabs(x) > std::fabs(h)) {
      crash = true;
      h = std::max(FOURU * std::fabs(x), HMIN);
      eps = eps + eps;
      return;
    }
    // A failed first-order step at the smallest step would be repeated unchanged.
    if (kFailed == 1 && k == 1 && hFailed <= HMIN) {
      crash = true;
      h = HMIN;
      eps = eps + eps;
      return;
    }
  }

  // Block 4: the step succeeded. Correct, evaluate, update the differences, and choose
  // the order and the step length of the next step.
  const int32_t kp1 = k + 1;
  const int32_t kp2 = k + 2;
  const int32_t km1 = k - 1;
  kold = k;
  hold = h;
  const double temp1 = h * a.g(kp1);
  if (!nornd) {
    for (int32_t l = 1; l <= neqn; ++l) {
      const double rho = temp1 * (a.yp[l - 1] - a.phi(l, 1)) - a.phi(l, 16);
      a.yy[l - 1] = a.p[l - 1] + rho;
      a.phi(l, 15) = (a.yy[l - 1] - a.p[l - 1]) - rho;
    }
  } else {
    for (int32_t l = 1; l <= neqn; ++l)
      a.yy[l - 1] = a.p[l - 1] + temp1 * (a.yp[l - 1] - a.phi(l, 1));
  }
  sys.derivatives(x, a.yy, a.yp);
  sys.accepted(x, a.yy);
  f.floor.accepted();
  for (int32_t l = 1; l <= neqn; ++l) {
    a.phi(l, kp1) = a.yp[l - 1] - a.phi(l, 1);
    a.phi(l, kp2) = a.phi(l, kp1) - a.phi(l, kp2);
  }
  for (int32_t i = 1; i <= k; ++i) {
    for (int32_t l = 1; l <= neqn; ++l) a.phi(l, i) = a.phi(l, i) + a.phi(l, kp1);
  }

  if (knew == km1 || k == kMaxOrder) phase1 = false;
  if (knew == km1) {
    k = km1;
    erk = erkm1;
  } else if (kp1 <= ns) {
    double erkp1 = 0.0;
    for (int32_t l = 1; l <= neqn; ++l) erkp1 += scaled_square(a.phi(l, kp2), a.wt[l - 1]);
    erkp1 = absh * GSTR[kp1 - 1] * std::sqrt(erkp1);
    if (k == 1) {
      if (erkp1 < 0.5 * erk) {
        k = kp1;
        erk = erkp1;
      }
    } else if (erkm1 <= std::min(erk, erkp1)) {
      k = km1;
      erk = erkm1;
    } else if (erkp1 < erk && k != kMaxOrder) {
      k = kp1;
      erk = erkp1;
    }
  }

  // The step length for the new order.
  double hnew = std::min(h + h, HMAX);
  if (!(p5eps >= erk * TWO[k])) {
    hnew = h;
    if (!(p5eps >= erk)) {
      const double r = std::pow(p5eps / erk, 1.0 / (k + 1));
      hnew = absh * std::max(0.5, std::min(0.9, r));
      hnew = std::min(std::max(hnew, FOURU * std::fabs(x)), HMAX);
    }
  }
  h = hnew;
}

}  // namespace

void INTRP(double X, const double* Y, double XOUT, double* YOUT, double* YPOUT, int32_t NEQN,
           int32_t KOLD, const double* PHI, const double* PSI) {
  double g[14] = {};
  double w[14] = {};
  double rho[14] = {};
  g[1] = 1.0;
  rho[1] = 1.0;
  const double hi = XOUT - X;
  const int32_t ki = KOLD + 1;
  const int32_t kip1 = ki + 1;
  for (int32_t i = 1; i <= ki; ++i) w[i] = 1.0 / i;
  double term = 0.0;
  for (int32_t j = 2; j <= ki; ++j) {
    const double psijm1 = PSI[j - 2];
    const double gamma = (hi + term) / psijm1;
    const double eta = hi / psijm1;
    const int32_t limit1 = kip1 - j;
    for (int32_t i = 1; i <= limit1; ++i) w[i] = gamma * w[i] - eta * w[i + 1];
    g[j] = w[1];
    rho[j] = gamma * rho[j - 1];
    term = psijm1;
  }
  for (int32_t l = 0; l < NEQN; ++l) {
    YPOUT[l] = 0.0;
    YOUT[l] = 0.0;
  }
  for (int32_t j = 1; j <= ki; ++j) {
    const int32_t i = kip1 - j;
    const double* column = PHI + (i - 1) * int64_t{NEQN};
    for (int32_t l = 0; l < NEQN; ++l) {
      YOUT[l] = YOUT[l] + g[i] * column[l];
      YPOUT[l] = YPOUT[l] + rho[i] * column[l];
    }
  }
  for (int32_t l = 0; l < NEQN; ++l) YOUT[l] = Y[l] + hi * YOUT[l];
}

void ode_restart(OdeMemory& s) { s.isnold = -1; }

void ODE(double& T, const double& TOUT, OdeSystem& sys, double* Y, int32_t& IFLAG, double& RTOL,
         double& ATOL, double& H, const double& HMIN, const double& HMAX, double& HUSED,
         double* WORK, double* XS, OdeMemory& s, const double* factors) {
  DeState d;  // nothing of it outlives the call
  AdamsFloor floor;
  const int32_t neqn = sys.size();
  const auto W = one_based(WORK);
  const AdamsWork a = views(neqn, WORK);
  double& x = W(kX);

  bool start = false;
  bool phase1 = false;
  bool nornd = true;
  if (std::abs(IFLAG) != 1) {
    start = W(kStart) > 0.0;
    phase1 = W(kPhase) > 0.0;
    nornd = s.nornd != -1;
  }

  // One call of the step loop.
  auto de = [&]() {
    d.eps = std::max(RTOL, ATOL);
    d.isn = IFLAG < 0 ? -1 : 1;
    IFLAG = std::abs(IFLAG);
    d.del = TOUT - T;
    // Never past the stop, in either mode: beyond it the feeds and the events are not
    // known yet. A positive mode still carries its history into the next call.
    d.tend = TOUT;
    d.nostep = 0;
    d.releps = RTOL / d.eps;
    d.abseps = ATOL / d.eps;
    if (IFLAG == 1 || s.isnold < 0) {
      start = true;
      x = T;
      for (int32_t l = 0; l < neqn; ++l) a.yy[l] = Y[l];
      save_outputs(sys, XS);
      H = std::max(std::fabs(TOUT - x), FOURU * std::fabs(x));
      H = std::min(std::max(H, HMIN), HMAX);
    }
    auto fail = [&](int32_t status) {
      IFLAG = status;
      for (int32_t l = 0; l < neqn; ++l) Y[l] = a.yy[l];
      restore_outputs(sys, XS);
      T = x;
      s.isnold = 1;
    };
    for (;;) {
      if ((d.del > 0.0 && x > TOUT) || (d.del < 0.0 && x < TOUT)) {
        INTRP(x, a.yy, TOUT, Y, a.ypout, neqn, s.kold, a.phiData, a.psi.data());
        IFLAG = 2;
        T = TOUT;
        s.isnold = d.isn;
        return;
      }
      if (FOURU * std::fabs(x) > std::fabs(TOUT - x)) {
        H = TOUT - x;
        sys.derivatives(x, a.yy, a.yp);
        for (int32_t l = 0; l < neqn; ++l) Y[l] = a.yy[l] + H * a.yp[l];
        IFLAG = 2 * d.isn;
        T = TOUT;
        s.isnold = d.isn;
        return;
      }
      if (d.nostep > kMaxSteps) {
        fail(5);
        return;
      }
      // The smallest step bounds what the error control chooses, never a step beyond
      // the stop: a segment shorter than it (a unit's switch just ahead) is one step.
      const double hmin = std::min(HMIN, std::fabs(d.tend - x));
      H = std::min(std::fabs(H), std::fabs(d.tend - x));
      H = std::min(std::max(H, hmin), HMAX);
      for (int32_t l = 0; l < neqn; ++l) {
        a.wt[l] = factored_weight(d.releps * std::fabs(a.yy[l]) + d.abseps, factors, l);
      }
      bool crash = false;
      STEP(x, sys, H, d.eps, start, HUSED, crash, phase1, nornd, a, hmin, HMAX, s, floor);
      if (crash) {
        // The tolerances that would let the step pass, in the ratio they had.
        RTOL = d.eps * d.releps;
        ATOL = d.eps * d.abseps;
        fail(4);
        return;
      }
      d.nostep = d.nostep + 1;
    }
  };
  de();

  W(kStart) = start ? 1.0 : -1.0;
  W(kPhase) = phase1 ? 1.0 : -1.0;
  s.nornd = nornd ? 1 : -1;
}

}  // namespace velda::engine
