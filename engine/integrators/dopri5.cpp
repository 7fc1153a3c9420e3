#include "integrators/dopri5.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "integrators/error_norms.h"
#include "integrators/state_floor.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

struct Dopri5Coefficients {
  double C2, C3, C4, C5;
  double A21, A31, A32, A41, A42, A43, A51, A52, A53, A54;
  double A61, A62, A63, A64, A65, A71, A73, A74, A75, A76;
  double E1, E3, E4, E5, E6, E7;
  double D1, D3, D4, D5, D6, D7;
};

struct Dopri5State {
  Dopri5Coefficients k{};
  double FACOLD = 0.0;  // previous error ratio
  double HLAMB = 0.0;   // stiffness quotient
  int32_t IASTI = 0;    // stiff count
  int32_t NONSTI = 0;   // non-stiff count, taken from the run and handed back to it
  bool LAST = false;
  bool REJECT = false;
  int32_t NFCN = 0, NSTEP = 0, NACCPT = 0, NREJCT = 0;
  StepFloor floor;
};

// Settings and their defaults.
constexpr double kDefaultRounding = 2.3e-16;
constexpr double kDefaultSafety = 0.9;
constexpr double kDefaultFac1 = 0.2;
constexpr double kDefaultFac2 = 10.0;
constexpr double kDefaultBeta = 0.04;
constexpr double kLargestBeta = 0.2;
constexpr int32_t kDefaultMaxAttempts = 100000;
constexpr int32_t kDefaultStiffSwitch = 6;
constexpr int32_t kDefaultStiffInterval = 1000;
constexpr double kStiffQuotient = 3.25;
constexpr int32_t kStiffCountToStop = 15;
constexpr int32_t kNonStiffCountToReset = 6;
constexpr int kOrder = 5;
// Layout: the settings take WORK(1) to WORK(20) and IWORK(1) to IWORK(20).
constexpr int32_t kSettingsLength = 20;

void CDOPRI(Dopri5Coefficients& c) {
  c.C2 = 0.2;
  c.C3 = 0.3;
  c.C4 = 0.8;
  c.C5 = 8.0 / 9.0;
  c.A21 = 0.2;
  c.A31 = 3.0 / 40.0;
  c.A32 = 9.0 / 40.0;
  c.A41 = 44.0 / 45.0;
  c.A42 = -56.0 / 15.0;
  c.A43 = 32.0 / 9.0;
  c.A51 = 19372.0 / 6561.0;
  c.A52 = -25360.0 / 2187.0;
  c.A53 = 64448.0 / 6561.0;
  c.A54 = -212.0 / 729.0;
  c.A61 = 9017.0 / 3168.0;
  c.A62 = -355.0 / 33.0;
  c.A63 = 46732.0 / 5247.0;
  c.A64 = 49.0 / 176.0;
  c.A65 = -5103.0 / 18656.0;
  c.A71 = 35.0 / 384.0;
  c.A73 = 500.0 / 1113.0;
  c.A74 = 125.0 / 192.0;
  c.A75 = -2187.0 / 6784.0;
  c.A76 = 11.0 / 84.0;
  c.E1 = 71.0 / 57600.0;
  c.E3 = -71.0 / 16695.0;
  c.E4 = 71.0 / 1920.0;
  c.E5 = -17253.0 / 339200.0;
  c.E6 = 22.0 / 525.0;
  c.E7 = -1.0 / 40.0;
  c.D1 = -12715105075.0 / 11282082432.0;
  c.D3 = 87487479700.0 / 32700410799.0;
  c.D4 = -10690763975.0 / 1880347072.0;
  c.D5 = 701980252875.0 / 199316789632.0;
  c.D6 = -1453857185.0 / 822651844.0;
  c.D7 = 69997945.0 / 29380423.0;
}

// DOPRI5.FCN: the system's right-hand side.
void FCN(OdeSystem& sys, double x, const double* y, double* f) { sys.derivatives(x, y, f); }

// A component with no error and no scale (an absolute tolerance of 0 on a state that
// is 0) counts 0, not 0/0; any other quotient is taken as it comes.
double scaled(double value, double scale) {
  return value == 0.0 ? 0.0 : value / floored_weight(scale);
}

double tolerance(const double* T, int32_t ITOL, int32_t i) { return ITOL == 0 ? T[0] : T[i]; }

// DOPRI5.HINIT: a first step from the derivative F0 at (X, Y) and one Euler step.
double HINIT(int32_t N, OdeSystem& sys, double X, const double* Y, double POSNEG, const double* F0,
             double* F1, double* Y1, int IORD, double HMAX, const double* ATOL, const double* RTOL,
             int32_t ITOL) {
  double DNF = 0.0, DNY = 0.0;
  for (int32_t i = 0; i < N; ++i) {
    const double SK = tolerance(ATOL, ITOL, i) + tolerance(RTOL, ITOL, i) * std::fabs(Y[i]);
    const double f = scaled(F0[i], SK), y = scaled(Y[i], SK);
    DNF += f * f;
    DNY += y * y;
  }
  double H = (DNF <= 1.0e-10 || DNY <= 1.0e-10) ? 1.0e-6 : std::sqrt(DNY / DNF) * 0.01;
  H = std::min(H, HMAX);
  H = std::copysign(H, POSNEG);
  for (int32_t i = 0; i < N; ++i) Y1[i] = Y[i] + H * F0[i];
  FCN(sys, X + H, Y1, F1);
  double DER2 = 0.0;
  for (int32_t i = 0; i < N; ++i) {
    const double SK = tolerance(ATOL, ITOL, i) + tolerance(RTOL, ITOL, i) * std::fabs(Y[i]);
    const double d = scaled(F1[i] - F0[i], SK);
    DER2 += d * d;
  }
  DER2 = std::sqrt(DER2) / H;
  const double DER12 = std::max(std::fabs(DER2), std::sqrt(DNF));
  const double H1 = DER12 <= 1.0e-15 ? std::max(1.0e-6, std::fabs(H) * 1.0e-3)
                                     : std::pow(0.01 / DER12, 1.0 / IORD);
  // The first argument decides ties and values that are not numbers: a largest step of
  // 0 gives 0.
  H = std::min({100.0 * std::fabs(H), H1, HMAX});
  return std::copysign(H, POSNEG);
}

struct Settings {
  int32_t NMAX, METH, IPRINT, NSTIFF, NRDENS;
  double UROUND, SAFE, FAC1, FAC2, BETA;
};

// Vectors in WORK from element 21: Y1, K1, ..., K6, YSTI.
struct Stages {
  double *Y1, *K1, *K2, *K3, *K4, *K5, *K6, *YSTI;
};

// DOPRI5.DOPCOR: the stepping loop.
int32_t DOPCOR(int32_t N, double& X, double* Y, double XEND, double& HMAX, double& H,
               const double* RTOL, const double* ATOL, int32_t ITOL, const Settings& st,
               const Stages& v, OdeSystem& sys, Dopri5State& s) {
  const Dopri5Coefficients& c = s.k;
  if (st.METH == 1) CDOPRI(s.k);
  s.FACOLD = 1.0e-4;
  const double EXPO1 = 0.2 - st.BETA * 0.75;
  const double FACC1 = 1.0 / st.FAC1;
  const double FACC2 = 1.0 / st.FAC2;
  const double POSNEG = XEND - X >= 0.0 ? 1.0 : -1.0;
  s.LAST = false;
  s.HLAMB = 0.0;
  s.IASTI = 0;
  FCN(sys, X, Y, v.K1);
  HMAX = std::fabs(HMAX);
  if (H == 0.0) H = HINIT(N, sys, X, Y, POSNEG, v.K1, v.K2, v.K3, kOrder, HMAX, ATOL, RTOL, ITOL);
  s.NFCN += 2;
  s.REJECT = false;
  // The budget counts evaluations, as the stabilised methods' does: counted in attempts
  // it would allow more of them than the method's own limit, which would always end a
  // call that creeps first, at 100,000 attempts of six evaluations each.
  StepBudget budget(XEND - X, N);
  budget.spend(2);

  for (;;) {
    if (s.NSTEP > st.NMAX) return kDopri5TooManyAttempts;
    if (!budget.spend(6)) return kDopri5BudgetSpent;  // at the last accepted step
    // A step that is not a number (a first step from rates that are not numbers) is
    // never a usable one either; nor, near X = 0, one that XEND cannot resolve.
    if (!(0.1 * std::fabs(H) > std::max(std::fabs(X), std::fabs(XEND)) * st.UROUND))
      return kDopri5StepTooSmall;
    if ((X + 1.01 * H - XEND) * POSNEG > 0.0) {
      H = XEND - X;
      s.LAST = true;
    }
    ++s.NSTEP;

    for (int32_t i = 0; i < N; ++i) v.Y1[i] = Y[i] + H * c.A21 * v.K1[i];
    FCN(sys, X + c.C2 * H, v.Y1, v.K2);
    for (int32_t i = 0; i < N; ++i) v.Y1[i] = Y[i] + H * (c.A31 * v.K1[i] + c.A32 * v.K2[i]);
    FCN(sys, X + c.C3 * H, v.Y1, v.K3);
    for (int32_t i = 0; i < N; ++i) {
      v.Y1[i] = Y[i] + H * (c.A41 * v.K1[i] + c.A42 * v.K2[i] + c.A43 * v.K3[i]);
    }
    FCN(sys, X + c.C4 * H, v.Y1, v.K4);
    for (int32_t i = 0; i < N; ++i) {
      v.Y1[i] = Y[i] + H * (c.A51 * v.K1[i] + c.A52 * v.K2[i] + c.A53 * v.K3[i] + c.A54 * v.K4[i]);
    }
    FCN(sys, X + c.C5 * H, v.Y1, v.K5);
    for (int32_t i = 0; i < N; ++i) {
      v.YSTI[i] = Y[i] + H * (c.A61 * v.K1[i] + c.A62 * v.K2[i] + c.A63 * v.K3[i] +
                              c.A64 * v.K4[i] + c.A65 * v.K5[i]);
    }
    const double XPH = X + H;
    FCN(sys, XPH, v.YSTI, v.K6);
    for (int32_t i = 0; i < N; ++i) {
      v.Y1[i] = Y[i] + H * (c.A71 * v.K1[i] + c.A73 * v.K3[i] + c.A74 * v.K4[i] + c.A75 * v.K5[i] +
                            c.A76 * v.K6[i]);
    }
    FCN(sys, XPH, v.Y1, v.K2);  // k7, the next step's k1
    s.NFCN += 6;

    double ERR = 0.0, LARGEST = 0.0;
    for (int32_t i = 0; i < N; ++i) {
      const double e = H * (c.E1 * v.K1[i] + c.E3 * v.K3[i] + c.E4 * v.K4[i] + c.E5 * v.K5[i] +
                            c.E6 * v.K6[i] + c.E7 * v.K2[i]);
      const double SK = tolerance(ATOL, ITOL, i) +
                        tolerance(RTOL, ITOL, i) * std::max(std::fabs(Y[i]), std::fabs(v.Y1[i]));
      const double r = scaled(e, SK);
      ERR += r * r;
      if (!(std::fabs(r) <= LARGEST)) LARGEST = std::fabs(r);
    }
    ERR = N > 0 ? held_error(std::sqrt(ERR / N), LARGEST) : 0.0;

    const double FAC11 = std::pow(ERR, EXPO1);
    // A ratio that is not a number takes the largest reduction.
    double FAC = FAC11 / std::pow(s.FACOLD, st.BETA) / st.SAFE;
    FAC = FAC < FACC1 ? FAC : FACC1;
    FAC = std::max(FACC2, FAC);
    double HNEW = H / FAC;

    // A step that overshoots a state below its floor is halved (integrators/state_floor.h);
    // the derivatives at its end are its last stage's.
    const bool floorBroken =
        ERR <= 1.0 && s.floor.overshoots_weighed(
                          &sys, N, Y, v.Y1,
                          [&](int32_t i) {
                            return floored_weight(tolerance(ATOL, ITOL, i) +
                                                  tolerance(RTOL, ITOL, i) * std::fabs(Y[i]));
                          },
                          [&](const double*, double* fEnd) { std::copy(v.K2, v.K2 + N, fEnd); });
    if (ERR <= 1.0 && !floorBroken) {
      s.floor.accepted();
      s.FACOLD = std::max(ERR, 1.0e-4);
      ++s.NACCPT;
      sys.accepted(XPH, v.Y1);
      if (s.NACCPT % st.NSTIFF == 0 || s.IASTI > 0) {
        double STNUM = 0.0, STDEN = 0.0;
        for (int32_t i = 0; i < N; ++i) {
          STNUM += (v.K2[i] - v.K6[i]) * (v.K2[i] - v.K6[i]);
          STDEN += (v.Y1[i] - v.YSTI[i]) * (v.Y1[i] - v.YSTI[i]);
        }
        if (STDEN > 0.0) s.HLAMB = H * std::sqrt(STNUM / STDEN);
        if (s.HLAMB > kStiffQuotient) {
          s.NONSTI = 0;
          ++s.IASTI;
          if (s.IASTI == kStiffCountToStop && st.IPRINT < 0) return kDopri5Stiff;
        } else {
          ++s.NONSTI;
          if (s.NONSTI == kNonStiffCountToReset) s.IASTI = 0;
        }
      }
      for (int32_t i = 0; i < N; ++i) {
        v.K1[i] = v.K2[i];
        Y[i] = v.Y1[i];
      }
      // The last step lands on XEND, whatever the rounding of X + H.
      X = s.LAST ? XEND : XPH;
      if (s.LAST) {
        H = HNEW;
        return kDopri5Reached;
      }
      if (std::fabs(HNEW) > HMAX) HNEW = POSNEG * HMAX;
      if (s.REJECT) HNEW = POSNEG * std::min(std::fabs(HNEW), std::fabs(H));
      s.REJECT = false;
    } else {
      const double q = FAC11 / st.SAFE;
      HNEW = floorBroken ? 0.5 * H : H / (q < FACC1 ? q : FACC1);
      s.REJECT = true;
      if (s.NACCPT >= 1) ++s.NREJCT;
      sys.rejected();
      s.LAST = false;
    }
    H = HNEW;
  }
}

}  // namespace

void DOPRI5(const int32_t& N, double& X, double* Y, const double& XEND, const double* RTOL,
            const double* ATOL, const int32_t& ITOL, double* WORK, const int32_t& LWORK,
            int32_t* IWORK, const int32_t& LIWORK, int32_t& IDID, OdeSystem& sys,
            const double& /*HMIN*/, double& HMAX, const double& /*H*/, double* /*outputCopy*/,
            int32_t& NONSTI) {
  Dopri5State s;
  s.NONSTI = NONSTI;
  const auto W = one_based(WORK);
  const auto IW = one_based(IWORK);
  s.NFCN = s.NSTEP = s.NACCPT = s.NREJCT = 0;
  bool ARRET = false;

  Settings st{};
  st.IPRINT = IW(3) == 0 ? kDefaultStiffSwitch : IW(3);
  st.NMAX = IW(1) == 0 ? kDefaultMaxAttempts : IW(1);
  if (st.NMAX <= 0) ARRET = true;
  st.METH = IW(2) == 0 ? 1 : IW(2);
  // Only the first coefficient set exists; the others would integrate with no coefficients.
  if (st.METH != 1) ARRET = true;
  st.NSTIFF = IW(4) == 0 ? kDefaultStiffInterval : IW(4);
  if (st.NSTIFF < 0) st.NSTIFF = st.NMAX + 10;
  st.NRDENS = IW(5);
  if (st.NRDENS < 0 || st.NRDENS > N) ARRET = true;
  if (!ARRET && st.NRDENS == N) {
    for (int32_t i = 1; i <= N; ++i) IW(kSettingsLength + i) = i;
  }
  st.UROUND = W(1) == 0.0 ? kDefaultRounding : W(1);
  if (st.UROUND <= 1.0e-35 || st.UROUND >= 1.0) ARRET = true;
  st.SAFE = W(2) == 0.0 ? kDefaultSafety : W(2);
  if (st.SAFE >= 1.0 || st.SAFE <= 1.0e-4) ARRET = true;
  st.FAC1 = W(3) == 0.0 ? kDefaultFac1 : W(3);
  st.FAC2 = W(4) == 0.0 ? kDefaultFac2 : W(4);
  if (W(5) == 0.0) {
    st.BETA = kDefaultBeta;
  } else {
    st.BETA = W(5) < 0.0 ? 0.0 : W(5);
    if (st.BETA > kLargestBeta) ARRET = true;
  }
  HMAX = W(6) == 0.0 ? XEND - X : W(6);
  double h = W(7);

  // Y1, K1 to K6 and YSTI from WORK(21), then 5 NRDENS dense-output coefficients.
  const int64_t realNeeded = kSettingsLength + 8 * int64_t{N} + 5 * int64_t{st.NRDENS};
  if (realNeeded > LWORK) ARRET = true;
  if (kSettingsLength + int64_t{st.NRDENS} > LIWORK) ARRET = true;
  if (ARRET) {
    IDID = kDopri5InputError;
    return;
  }

  const Stages v{W.at(21),         W.at(21 + N),     W.at(21 + 2 * N), W.at(21 + 3 * N),
                 W.at(21 + 4 * N), W.at(21 + 5 * N), W.at(21 + 6 * N), W.at(21 + 7 * N)};
  IDID = DOPCOR(N, X, Y, XEND, HMAX, h, RTOL, ATOL, ITOL, st, v, sys, s);
  NONSTI = s.NONSTI;
  W(7) = h;
  IW(17) = s.NFCN;
  IW(18) = s.NSTEP;
  IW(19) = s.NACCPT;
  IW(20) = s.NREJCT;
}

}  // namespace velda::engine
