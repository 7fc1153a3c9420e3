#include "integrators/stabilised/rock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "integrators/error_norms.h"
#include "integrators/stabilised/stabilised_tables.h"
#include "integrators/stabilised/vector_norms.h"
#include "integrators/state_floor.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

using namespace stabilised;

constexpr double kU = 1.0e-16;  // the precision constant of both methods
constexpr double kSqrtU = 1.0e-8;

// The nearest integer, halves away from zero, held to the range of IWORK.
int32_t nint(double x) {
  const double r = std::round(x);
  if (!(r < 2147483647.0)) return std::numeric_limits<int32_t>::max();
  if (!(r > -2147483647.0)) return -std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

// The slices of WORK.
struct Slices {
  double *YN, *G, *FNT, *J1, *J2, *J3, *J4, *DIR;
};
Slices slices(int order, int32_t N, double* W) {
  if (order == 2) return {W, W + N, nullptr, W + 2 * N, W + 3 * N, nullptr, nullptr, W + 4 * N};
  return {W, W + N, W + 2 * N, W + 3 * N, W + 4 * N, W + 5 * N, W + 6 * N, W + 7 * N};
}

int32_t& iw(int32_t* IWORK, int k) { return IWORK[k - 1]; }

// The nonlinear power iteration around (T, y) with g = f(T, y): rho, 1.2 times the
// settled difference quotient. Z and its image take the recurrence slices; the
// direction of the last iterate is kept in DIR for the next estimate. False when it did
// not settle within the method's iterations (or met a value that is not a number).
bool spectral_radius(int order, int32_t N, double T, const double* y, const double* g, double* Z,
                     double* image, double* DIR, bool firstStep, int32_t* IWORK, double& rho,
                     OdeSystem& sys) {
  const int iterations = order == 2 ? 200 : 50;
  if (firstStep) {
    std::copy(g, g + N, image);
    sys.derivatives(T, image, Z);
    ++iw(IWORK, 9);
  } else {
    std::copy(DIR, DIR + N, Z);
  }
  const double ynor = norm2(N, y), znor = norm2(N, Z);
  double delta = kU;
  if (ynor != 0.0 && znor != 0.0) {
    delta = kSqrtU * ynor;
    for (int32_t i = 0; i < N; ++i) Z[i] = y[i] + (delta / znor) * Z[i];
  } else if (ynor != 0.0) {
    delta = kSqrtU * ynor;
    for (int32_t i = 0; i < N; ++i) Z[i] = y[i] + kSqrtU * y[i];
  } else if (znor != 0.0) {
    for (int32_t i = 0; i < N; ++i) Z[i] = (kU / znor) * Z[i];
  } else {
    std::fill(Z, Z + N, kU);
  }
  rho = 0.0;
  for (int m = 1; m <= iterations; ++m) {
    sys.derivatives(T, Z, image);
    ++iw(IWORK, 9);
    double dz = 0.0;
    for (int32_t i = 0; i < N; ++i) dz += (image[i] - g[i]) * (image[i] - g[i]);
    dz = std::sqrt(dz);
    const double previous = rho;
    if (delta > 0.0) rho = 1.2 * dz / delta;
    if (!std::isfinite(rho)) break;  // no later iterate gets anywhere from here
    if (m >= 2 && std::fabs(rho - previous) <= 0.05 * std::fabs(rho)) {
      for (int32_t i = 0; i < N; ++i) DIR[i] = Z[i] - y[i];
      return true;
    }
    if (dz != 0.0) {
      for (int32_t i = 0; i < N; ++i) Z[i] = y[i] + (delta / dz) * (image[i] - g[i]);
    } else {
      const int32_t k = m % N;
      if (Z[k] != y[k]) Z[k] = y[k] - (Z[k] - y[k]);
    }
  }
  for (int32_t i = 0; i < N; ++i) DIR[i] = Z[i] - y[i];
  return false;
}

// The recurrence of s stages from (tn, yn) with gn = f(tn, yn), on the coefficient block
// starting at r (1-based): the s-th stage into Y, its time returned.
double recurrence(int32_t N, double h, double tn, const double* yn, const double* gn, int32_t s,
                  int32_t r, const double* RECF, double* Y, double* J1, double* J2,
                  OdeSystem& sys) {
  const auto R = [RECF](int32_t k) { return RECF[k - 1]; };
  const double tau = h * R(r);
  for (int32_t i = 0; i < N; ++i) {
    J2[i] = yn[i];
    J1[i] = yn[i] + tau * gn[i];
  }
  double c = tn + tau, c1 = tn + tau, c2 = tn;
  if (s < 2) std::copy(J1, J1 + N, Y);
  for (int32_t k = 2; k <= s; ++k) {
    const double a = h * R(r + 2 * k - 3);
    const double b = -R(r + 2 * k - 2);
    const double d = 1.0 - b;
    sys.derivatives(c, J1, Y);
    const double cNew = a + d * c1 + b * c2;
    for (int32_t i = 0; i < N; ++i) Y[i] = a * Y[i] + d * J1[i] + b * J2[i];
    if (k < s) {
      std::copy(J1, J1 + N, J2);
      std::copy(Y, Y + N, J1);
    }
    c2 = c1;
    c1 = cNew;
    c = cNew;
  }
  return c;
}

// ROCK2's two finishing stages and error estimate; components whose error or weight is
// not a number are left out of the norm.
double rock2_finish(int32_t N, double h, double c, const Slices& w, const RockDegree& deg,
                    double* Y, double ATOL, double RTOL, OdeSystem& sys, const double* f) {
  const double tau1 = h * krock2_FP1[deg.index - 1];
  const double tau2 = h * krock2_FP2[deg.index - 1];
  sys.derivatives(c, Y, w.J2);  // g1
  for (int32_t i = 0; i < N; ++i) w.J1[i] = Y[i] + tau1 * w.J2[i];
  c += tau1;
  sys.derivatives(c, w.J1, Y);  // g2
  double sum = 0.0, largest = 0.0;
  for (int32_t i = 0; i < N; ++i) {
    const double e = tau2 * (Y[i] - w.J2[i]);
    Y[i] = w.J1[i] + tau1 * Y[i] + e;
    const double weight = RTOL * std::max(std::fabs(Y[i]), std::fabs(w.YN[i]));
    if (std::isnan(e) || std::isnan(weight)) continue;
    const double q = e / floored_weight((ATOL + weight) * (f ? f[i] : 1.0));
    sum += q * q;
    if (!(std::fabs(q) <= largest)) largest = std::fabs(q);
  }
  return held_error(std::sqrt(sum / N), largest);
}

// ROCK4's four finishing stages, the derivative at the new point (into FNT, it opens the
// next step) and the embedded error estimate.
double rock4_finish(int32_t N, double h, double tn, double c, const Slices& w,
                    const RockDegree& deg, double* Y, double ATOL, double RTOL, OdeSystem& sys,
                    const double* f) {
  const int32_t i0 = deg.index - 1;
  const auto A = [i0](int j) { return krock4_FPA[i0 * kRock4FpaColumns + j - 1]; };
  const auto B = [i0](int j) { return krock4_FPB[i0 * kRock4FpbColumns + j - 1]; };
  const auto E = [i0](int j) { return krock4_FPBE[i0 * kRock4FpbeColumns + j - 1]; };
  double* k1 = w.J1;
  double* k2 = w.J2;
  double* k3 = w.J3;
  double* k4 = w.J4;
  sys.derivatives(c, Y, k1);
  const double a = h * A(1);
  for (int32_t i = 0; i < N; ++i) w.J3[i] = Y[i] + a * k1[i];
  sys.derivatives(c + a, w.J3, k2);
  const double a21 = h * A(2), a22 = h * A(3);
  for (int32_t i = 0; i < N; ++i) w.J4[i] = Y[i] + a21 * k1[i] + a22 * k2[i];
  sys.derivatives(c + a21 + a22, w.J4, k3);
  const double a31 = h * A(4), a32 = h * A(5), a33 = h * A(6);
  for (int32_t i = 0; i < N; ++i) w.FNT[i] = Y[i] + a31 * k1[i] + a32 * k2[i] + a33 * k3[i];
  sys.derivatives(c + a31 + a32 + a33, w.FNT, k4);
  const double b1 = h * B(1), b2 = h * B(2), b3 = h * B(3), b4 = h * B(4);
  for (int32_t i = 0; i < N; ++i) Y[i] += b1 * k1[i] + b2 * k2[i] + b3 * k3[i] + b4 * k4[i];
  const double e1 = h * E(1) - b1, e2 = h * E(2) - b2, e3 = h * E(3) - b3, e4 = h * E(4) - b4;
  const double e5 = h * E(5);
  sys.derivatives(tn + h, Y, w.FNT);  // k5
  double sum = 0.0, largest = 0.0;
  for (int32_t i = 0; i < N; ++i) {
    const double e = e1 * k1[i] + e2 * k2[i] + e3 * k3[i] + e4 * k4[i] + e5 * w.FNT[i];
    const double q = e / floored_weight((ATOL + RTOL * std::fabs(Y[i])) * (f ? f[i] : 1.0));
    sum += q * q;
    if (!(std::fabs(q) <= largest)) largest = std::fabs(q);
  }
  return held_error(std::sqrt(sum / N), largest);
}

void rock_core(int order, int32_t N, double& T, double TEND, double& H, double* Y, double ATOL,
               double RTOL, double* WORK, int32_t* IWORK, int32_t& IDID, const RockCall& call,
               OdeSystem& sys) {
  const Slices w = slices(order, N, WORK);
  const int rhoPeriod = order == 2 ? 25 : 10;
  for (int k = 5; k <= 12; ++k) iw(IWORK, k) = 0;
  double facmax = 5.0, err = 0.0, hNew = H, tRej = 0.0, rho = 0.0, rejectedStep = 0.0;
  int32_t nRej = 0, nRho = 0;
  bool last = false, rejected = false, forced = false;
  IDID = kRockReached;
  StepBudget budget(TEND - T, N);
  StepFloor floor;
  // A failure ends the call at the last accepted point, with the outputs of the step's
  // start.
  const auto fail = [&](int32_t code) {
    std::copy(w.YN, w.YN + N, Y);
    if (call.save) restore_outputs(sys, call.save);
    IDID = code;
  };

  for (;;) {
    // Start of a step.
    std::copy(Y, Y + N, w.YN);
    if (order == 2 || iw(IWORK, 6) == 0) {
      sys.derivatives(T, w.YN, w.G);
    } else {
      std::copy(w.FNT, w.FNT + N, w.G);
    }
    ++iw(IWORK, 5);
    if (call.save) save_outputs(sys, call.save);
    if (!all_finite(N, w.G)) return fail(kRockNotANumber);

    for (;;) {
      // Start of an attempt. An attempt counts against the budget as the evaluations it
      // makes: its stages, and the power iteration's when it estimates rho. A step of
      // up to 152 stages counted as one attempt let a call at a spectral radius far
      // above the stage cap run for hours before its budget was spent.
      if (budget.spent()) return fail(kRockBudget);
      if (std::fabs(TEND - T) <= 1.01 * H) {
        H = std::fabs(TEND - T);
        last = true;
      }
      if (call.save) restore_outputs(sys, call.save);
      if (!std::isfinite(H)) return fail(kRockNotANumber);
      if (H < 10.0 * kU) {
        if (order == 4) return fail(kRockStepTooSmall);
        H = std::max(1.0 / 36000.0, 10.0 * spacing(T));
        forced = true;
      }
      if (nRho == 0) {
        const int32_t estimatesBefore = iw(IWORK, 9);
        const bool settled = spectral_radius(order, N, T, w.YN, w.G, w.J1, w.J2, w.DIR,
                                             iw(IWORK, 6) == 0, IWORK, rho, sys);
        if (!settled) {
          if (order == 2) rho = iw(IWORK, 11);
          else IDID = kRockRhoUnsettled;
        }
        if (!std::isfinite(rho)) rho = iw(IWORK, 11);
        iw(IWORK, 11) = std::max(iw(IWORK, 11), nint(rho));
        if (iw(IWORK, 6) == 0) iw(IWORK, 12) = iw(IWORK, 11);
        iw(IWORK, 12) = std::min(iw(IWORK, 12), nint(rho));
        if (!budget.spend(std::max(0, iw(IWORK, 9) - estimatesBefore))) return fail(kRockBudget);
      }
      const RockStages st = rock_stages(order, H, rho, T);
      // A rejected attempt that the stage cap gives back a step no shorter than the one
      // just rejected would be retried unchanged for ever: the stable step at the cap
      // (for ROCK2 at least a second) does not meet the tolerance, and no shorter step
      // is allowed at this spectral radius.
      if (rejected && st.capped && !(st.H < rejectedStep)) return fail(kRockAccuracy);
      H = st.H;
      if (st.capped) last = false;
      const int32_t finishing = order == 2 ? 2 : 4;
      const RockDegree deg = rock_degree(order, std::max(st.s, finishing + 1) - finishing);
      const int32_t s = deg.degree;
      iw(IWORK, 10) = std::max(iw(IWORK, 10), s + finishing);
      if (!budget.spend(s + finishing)) return fail(kRockBudget);

      err = rock_step(order, N, T, H, deg, WORK, Y, ATOL, RTOL, sys, call.weightFactors);
      ++iw(IWORK, 6);
      iw(IWORK, 5) += s + (order == 2 ? 1 : 4);

      double fac = forced ? 1.0 : std::pow(1.0 / err, order == 2 ? 0.5 : 0.25);
      if (rejected) facmax = 1.0;
      fac = std::min(facmax, std::max(0.1, 0.8 * fac));
      hNew = fac * H;
      // A step that overshoots a state below its floor is halved, as a rejected one, which
      // estimates the spectral radius again (integrators/state_floor.h): a radius short of
      // a stiffness that a phase brings (a thin layer settling out within seconds) leaves
      // the step's stages unstable there, and the estimate, weighed by the overshot value,
      // passed it.
      const double tEnd = last ? TEND : T + H;
      const bool floorBroken =
          err < 1.0 && !forced &&
          floor.overshoots_within(
              &sys, N, w.YN, Y, ATOL, RTOL, call.weightFactors,
              [&](const double* yEnd, double* fEnd) { sys.derivatives(tEnd, yEnd, fEnd); });

      if ((err < 1.0 || forced) && !floorBroken) {
        // A step at the floor that does not meet the tolerance is no success.
        if (!(err < 1.0)) return fail(kRockAccuracy);
        if (!all_finite(N, Y)) return fail(kRockNotANumber);
        forced = false;
        floor.accepted();
        ++iw(IWORK, 7);
        facmax = 2.0;
        T = last ? TEND : T + H;
        if (rejected) {
          hNew = std::min(hNew, H);
          if (TEND < T) hNew = std::max(hNew, H);
          rejected = false;
          nRej = 0;
        }
        H = hNew;
        nRho = (nRho + 2) % rhoPeriod;
        sys.accepted(T, Y);
        if (last) return;
        break;  // the next step
      }
      // Rejected: the same start, a smaller step.
      ++iw(IWORK, 8);
      sys.rejected();
      rejected = true;
      rejectedStep = H;
      last = false;
      H = floorBroken ? 0.5 * H : 0.8 * hNew;
      if (T == tRej) {
        ++nRej;
        if (nRej == 10) {
          if (order == 2) {
            H = std::min(1.0e-5, call.hmin);
            nRej = 0;
          } else {
            H = 1.0e-5;
          }
        }
      }
      tRej = T;
      nRho = nRho == 0 ? 1 : 0;
    }
  }
}

// The entry rules of both methods: a first step of a tenth of a segment shorter than
// it, at least ten spacings of T (ROCK2) or 10 u (ROCK4), and usable tolerances. A
// relative tolerance alone stays what it is, its error weights floored; only a call
// with neither tolerance usable gets the published replacement, 0.001 absolute.
void rock_entry(int order, double& T, double TEND, double& H, double& ATOL, double& RTOL) {
  if (std::fabs(TEND - T) < H) H = 0.1 * (TEND - T);
  if (order == 2) {
    if (H < 10.0 * spacing(T)) H = 10.0 * spacing(T);
  } else if (H < 10.0 * kU) {
    H = 10.0 * kU;
  }
  const double smallest = order == 2 ? 10.0 * kU : 100.0 * kU;
  const bool relative = RTOL > smallest;
  if (!(ATOL > 0.0) && !relative) {
    ATOL = 0.001;
    RTOL = 100.0 * kU;
    return;
  }
  if (!(ATOL > 0.0)) ATOL = 0.0;
  if (!relative) RTOL = 100.0 * kU;
}

}  // namespace

double spacing(double T) {
  const double a = std::fabs(T);
  if (!(a >= std::ldexp(1.0, -970))) return std::ldexp(1.0, -1022);
  return std::ldexp(1.0, std::ilogb(a) - 52);
}

double rock_step(int order, int32_t N, double T, double h, const RockDegree& deg, double* WORK,
                 double* Y, double ATOL, double RTOL, OdeSystem& sys, const double* weightFactors) {
  const Slices w = slices(order, N, WORK);
  const double* RECF = order == 2 ? krock2_RECF : krock4_RECF;
  const double c = recurrence(N, h, T, w.YN, w.G, deg.degree, deg.block, RECF, Y, w.J1, w.J2, sys);
  return order == 2 ? rock2_finish(N, h, c, w, deg, Y, ATOL, RTOL, sys, weightFactors)
                    : rock4_finish(N, h, T, c, w, deg, Y, ATOL, RTOL, sys, weightFactors);
}

RockDegree rock_degree(int order, int32_t s) {
  const double* MS = order == 2 ? krock2_MS : krock4_MS;
  const int32_t n = order == 2 ? 46 : 50;
  int32_t block = 1;
  for (int32_t i = 1; i <= n; ++i) {
    const auto m = static_cast<int32_t>(MS[i - 1]);
    if (m >= s || i == n) return {m, i, block};
    block += 2 * m - 1;
  }
  return {1, 1, 1};
}

RockStages rock_stages(int order, double H, double rho, double T) {
  // The stage count as a real first: a product too large for an integer is capped.
  const auto count = [](double x) { return static_cast<int32_t>(x < 1e9 ? x : 1e9); };
  if (order == 2) {
    const int32_t s = count(std::sqrt((1.5 + H * rho) / 0.811) + 1.0);
    if (s > 40) return {40, std::max({1036.88 / rho, spacing(T), 1.0 / 3600.0}), true};
    return {s, H, false};
  }
  const int32_t s = count(std::sqrt((3.0 + H * rho) / 0.353) + 1.0);
  if (s > 152) return {152, 6522.1696 / rho, true};
  return {s, H, false};
}

void ROCK2(int32_t N, double& T, double TEND, double& H, double* Y, double ATOL, double RTOL,
           double* WORK, int32_t* IWORK, int32_t& IDID, const RockCall& call, OdeSystem& sys) {
  rock_entry(2, T, TEND, H, ATOL, RTOL);
  rock_core(2, N, T, TEND, H, Y, ATOL, RTOL, WORK, IWORK, IDID, call, sys);
}

void ROCK4(int32_t N, double& T, double TEND, double& H, double* Y, double ATOL, double RTOL,
           double* WORK, int32_t* IWORK, int32_t& IDID, const RockCall& call, OdeSystem& sys) {
  rock_entry(4, T, TEND, H, ATOL, RTOL);
  rock_core(4, N, T, TEND, H, Y, ATOL, RTOL, WORK, IWORK, IDID, call, sys);
}

}  // namespace velda::engine
