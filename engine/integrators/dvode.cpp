/*
 * Integrates a system of ordinary differential equations from T toward TOUT for two entry points
 * that differ only in one flag handed to a common driver. A call with ISTATE 1 or 3 checks the
 * settings, lays out the real work array, evaluates the right-hand side and picks a first step; a
 * call with ISTATE 2 resumes from what the previous call left. The driver then repeats dvstep
 * until the stopping rule of ITASK holds, and copies or interpolates the solution into Y.
 * DvodeMemory and the two work arrays carry the run between calls, so the caller must pass the
 * same ones unchanged and begin with ISTATE 1.
 */
#include "integrators/dvode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "integrators/dvode_work.h"
#include "integrators/step_budget.h"
#include "linalg/elementwise.h"
#include "linalg/linpack.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velda::engine {
namespace {

using namespace dvode_work;

// The highest order for each method code, indexed by the code itself, 1 or 2; the check on meth in
// drive keeps the index in range.
constexpr int32_t MORD[3] = {0, 12, 5};

// The unit roundoff, found as the smallest power of two that still changes 1.
double d1mach() {
  // Volatile forces every sum to be stored as a double, so extra register precision cannot prolong
  // the loop. The loop ends one halving too late, hence the doubling on return: with IEEE doubles
  // it stops at u = 2^-53 and gives 2^-52, about 2.2e-16.
  volatile double u = 1.0, c = 2.0;
  while (c != 1.0) {
    u = u / 2.0;
    c = 1.0 + u;
  }
  return 2.0 * u;
}

// The weights r |y| + a, not yet inverted, never below the floor of every weight.
void dewset(int32_t n, int32_t itol, const double* rtol, const double* atol, const double* y,
            double* ewt) {
  for (int32_t i = 0; i < n; ++i) {
    // ITOL tells which tolerances are arrays: 1 neither, 2 ATOL, 3 RTOL, 4 both. A single value is
    // read from element 0.
    const double r = (itol == 3 || itol == 4) ? rtol[i] : rtol[0];
    const double a = (itol == 2 || itol == 4) ? atol[i] : atol[0];
    ewt[i] = floored_weight(r * std::fabs(y[i]) + a);
  }
}

// The inverted weights 1 / (r |y| + a) of every step, in one pass: the operations of
// dewset and of the inversion after it, two elements at a time where the processor has
// the lanes (the same roundings, so the same weights).
void inverse_weights(int32_t n, int32_t itol, const double* rtol, const double* atol,
                     const double* y, double* ewt) {
  const bool rEach = itol == 3 || itol == 4, aEach = itol == 2 || itol == 4;
  int32_t i = 0;
#if defined(__SSE2__)
  // The constant -0.0 has only its sign bit set, so and-not with it clears the sign and yields the
  // absolute value.
  const __m128d sign = _mm_set1_pd(-0.0), one = _mm_set1_pd(1.0);
  const __m128d floor = _mm_set1_pd(kSmallestErrorWeight);
  const __m128d r0 = _mm_set1_pd(rtol[0]), a0 = _mm_set1_pd(atol[0]);
  for (; i + 2 <= n; i += 2) {
    const __m128d r = rEach ? _mm_loadu_pd(rtol + i) : r0;
    const __m128d a = aEach ? _mm_loadu_pd(atol + i) : a0;
    const __m128d w = _mm_add_pd(_mm_mul_pd(r, _mm_andnot_pd(sign, _mm_loadu_pd(y + i))), a);
    // floored_weight: the weight where it is at least the floor, else (or not a number)
    // the floor.
    const __m128d at = _mm_cmpge_pd(w, floor);
    const __m128d f = _mm_or_pd(_mm_and_pd(at, w), _mm_andnot_pd(at, floor));
    _mm_storeu_pd(ewt + i, _mm_div_pd(one, f));
  }
#endif
  // Takes the odd last element after the paired loop, or all elements where SSE2 is absent; i
  // carries on from where that loop stopped.
  for (; i < n; ++i) {
    const double r = rEach ? rtol[i] : rtol[0];
    const double a = aEach ? atol[i] : atol[0];
    ewt[i] = 1.0 / floored_weight(r * std::fabs(y[i]) + a);
  }
}

// The first step size: where the second-order Taylor term is about one in the norm.
void dvhin(Work& w, int32_t n, double t0, const double* y0, const double* ydot, double tout,
           double uround, const double* ewt, int32_t itol, const double* atol, double* y,
           double* temp, double& h0, int32_t& niter, int32_t& ier) {
  niter = 0;
  const double tdist = std::fabs(tout - t0);
  const double tround = uround * std::max(std::fabs(t0), std::fabs(tout));
  // The interval is too short to be told from rounding of t. The output is not touched yet, and
  // the driver turns this code into an illegal-input result.
  if (tdist < 2.0 * tround) {
    ier = -1;
    return;
  }
  // The step is sought between 100 roundoffs of t and a tenth of the interval. The upper bound
  // shrinks further in the loop below.
  const double hlb = 100.0 * tround;
  double hub = 0.1 * tdist;
  for (int32_t i = 0; i < n; ++i) {
    const double atoli = (itol == 2 || itol == 4) ? atol[i] : atol[0];
    const double delyi = 0.1 * std::fabs(y0[i]) + atoli;
    const double afi = std::fabs(ydot[i]);
    // No component may change by more than a tenth of itself plus its absolute tolerance in one
    // Euler step. With y0 = 1, atol = 0, ydot = 10 and an interval of 1, hub falls from 0.1 to 0.1
    // / 10 = 0.01. The division is sound because the test can hold only for a nonzero afi.
    if (afi * hub > delyi) hub = delyi / afi;
  }
  double hg = std::sqrt(hlb * hub);
  double h = hg;
  if (hub < hlb) {
    h0 = (tout - t0) >= 0 ? std::fabs(hg) : -std::fabs(hg);
    ier = 0;
    return;
  }
  for (;;) {
    const double t1 = t0 + hg;
    for (int32_t i = 0; i < n; ++i) y[i] = y0[i] + hg * ydot[i];
    w.rhs(t1, y, temp);
    // The difference of the derivatives over the Euler probe, divided by its length, estimates the
    // second derivative.
    for (int32_t i = 0; i < n; ++i) temp[i] = (temp[i] - ydot[i]) / hg;
    const double yddnrm = dvnorm(n, temp, ewt);
    // Solves h * h * yddnrm / 2 = 1 when that h lies below hub: a norm of 200 gives 0.1. Otherwise
    // the curvature sets no limit, and the guess moves to the geometric mean of itself and hub.
    double hnew = (yddnrm * hub * hub > 2.0) ? std::sqrt(2.0 / yddnrm) : std::sqrt(hg * hub);
    ++niter;
    // Bounds the cost at four evaluations, whether or not the guesses have settled.
    if (niter >= 4) {
      h = hnew;
      break;
    }
    const double hrat = hnew / hg;
    if (hrat > 0.5 && hrat < 2.0) {
      h = hnew;
      break;
    }
    // A guess that more than doubles after the first round suggests that the difference quotient
    // is lost in cancellation, so the previous guess is kept.
    if (niter >= 2 && hnew > 2.0 * hg) {
      h = hg;
      break;
    }
    hg = hnew;
  }
  // Half of the estimate is taken as a margin, then held within the two bounds; the sign comes
  // last, from the direction of TOUT.
  h = 0.5 * h;
  if (h < hlb) h = hlb;
  if (h > hub) h = hub;
  h0 = (tout - t0) >= 0 ? std::fabs(h) : -std::fabs(h);
  ier = 0;
}

// The driver of both packages; `vodpk` selects the Krylov package's flags, layout and
// corrector.
void drive(OdeSystem& F, int32_t NEQ, double* Y, double& T, double TOUT, int32_t ITOL,
           const double* RTOL, const double* ATOL, int32_t ITASK, int32_t& ISTATE, int32_t IOPT,
           double* RWORK, int32_t LRW, int32_t* IWORK, int32_t LIW, int32_t& MF, bool vodpk,
           DvodeMemory& m) {
  // Both accessors count from 1, so the indices below are the positions in RWORK and IWORK as the
  // caller's documentation numbers them.
  auto R = [&](int32_t i) -> double& { return RWORK[i - 1]; };
  auto I = [&](int32_t i) -> int32_t& { return IWORK[i - 1]; };
  Work w{F, m, Y, RWORK, IWORK};
  const auto illegal = [&] { ISTATE = -3; };

  enum class Exit { kLastStep, kSuccess, kError } exit = Exit::kSuccess;
  // Where the step loop begins: the step-limit test with new weights, or the first step.
  bool firstStep = false;

  // A negative code from an earlier failure is returned as it is; the caller must set ISTATE again
  // before any work is done.
  if (ISTATE < 0) return;
  if (ISTATE == 0 || ISTATE > 3) return illegal();
  if (ITASK < 1 || ITASK > 5) return illegal();
  if (ISTATE == 1) {
    // INIT becomes 1 only after a successful step, so a call with ISTATE 2 or 3 is refused until
    // the run has made one.
    m.INIT = 0;
    if (TOUT == T) return;
  } else if (m.INIT != 1) {
    return illegal();
  }

  // The settings are gathered in local variables, so a refusal before they are stored leaves the
  // previous layout and options in m as they were.
  if (ISTATE != 2) {
    // Input checking.
    if (NEQ <= 0) return illegal();
    // The history array keeps the column length of the first call, so a restart may lower the
    // number of equations but not raise it.
    if (ISTATE == 3 && NEQ > m.N) return illegal();
    if (ITOL < 1 || ITOL > 4) return illegal();
    if (IOPT < 0 || IOPT > 1) return illegal();
    // MF packs three choices: -22 gives jsv = -1 (no saved Jacobian), method 2 and iteration code
    // 2. The Krylov entry keeps the sign, so a negative MF fails the test on meth.
    const int32_t jsv = MF > 0 ? 1 : -1;
    const int32_t mfa = vodpk ? MF : std::abs(MF);
    const int32_t meth = mfa / 10;
    const int32_t miter = mfa - 10 * meth;
    if (meth < 1 || meth > 2) return illegal();
    if (vodpk) {
      // Iteration code 9 and the preconditioned kinds need a preconditioner, which the
      // engine does not supply.
      if (miter != 0 && miter != 1) return illegal();
      if (miter == 1 && (I(1) != 0 || I(2) != 0 || I(3) != 0 || I(4) != 0)) return illegal();
    } else {
      if (miter < 0 || miter > 5) return illegal();
      // No Jacobian routine of the caller exists: codes 1 and 4 would have none to call.
      if (miter == 1 || miter == 4) return illegal();
    }
    int32_t ml = 0, mu = 0;
    if (!vodpk && miter >= 4) {
      ml = I(1);
      mu = I(2);
      if (ml < 0 || ml >= NEQ || mu < 0 || mu >= NEQ) return illegal();
    }
    int32_t maxord = MORD[meth], mxstep = 500, mxhnil = 10;
    double h0 = 0.0, hmax = 0.0, hmxi = 0.0, hmin = 0.0;
    if (IOPT == 1) {
      maxord = I(5);
      if (maxord < 0) return illegal();
      // Zero asks for the highest order: 100 stands above both limits and is cut to that of the
      // method on the next line.
      if (maxord == 0) maxord = 100;
      maxord = std::min(maxord, MORD[meth]);
      mxstep = I(6);
      if (mxstep < 0) return illegal();
      if (mxstep == 0) mxstep = 500;
      mxhnil = I(7);
      if (mxhnil < 0) return illegal();
      if (mxhnil == 0) mxhnil = 10;
      // A first step is read only on a first call and must point toward TOUT. A restart leaves h0
      // at 0, so dvhin chooses again.
      if (ISTATE == 1) {
        h0 = R(5);
        if ((TOUT - T) * h0 < 0.0) return illegal();
      }
      hmax = R(6);
      if (hmax < 0.0) return illegal();
      // The inverse is kept so that 0 can mean no limit: the later product with the step size is
      // then 0 and never exceeds 1.
      hmxi = hmax > 0.0 ? 1.0 / hmax : 0.0;
      hmin = R(7);
      if (hmin < 0.0) return illegal();
    }
    int32_t maxl = std::min(NEQ, 5), kmp = maxl;
    double delt = 0.05;
    if (vodpk && IOPT == 1) {
      if (I(8) < 0 || I(9) < 0 || R(8) < 0.0) return illegal();
      maxl = I(8) == 0 ? 5 : I(8);
      maxl = std::min(maxl, NEQ);
      kmp = (I(9) == 0 || I(9) > maxl) ? maxl : I(9);
      delt = R(8) == 0.0 ? 0.05 : R(8);
    }
    // Work layout.
    const int64_t n = NEQ;
    const int64_t nyh = ISTATE == 1 ? n : m.NYH;
    const int64_t lyh = 21;
    // The segments follow one another from RWORK(21), with 64-bit sums so that large systems
    // cannot overflow before the length test. For a first call with N = 3, maximum order 5 and a
    // dense Jacobian with saved copy kept in RWORK: lwm = 21 + 6 * 3 = 39, lenwm = 2 + 2 * 9 = 20,
    // lewt = 59, lsavf = 62, lacor = 65 and lenrw = 67.
    const int64_t lwm = lyh + (maxord + 1) * nyh;
    const int64_t s = jsv == 1 ? 1 : 0;
    int64_t lenwm = 0, locjs = 0;
    const bool held = miter == 2 && !vodpk && m.holdMatrices;
    if (held) {
      lenwm = 2;  // the Jacobian and its saved copy are held compressed, outside RWORK
    } else if (miter == 2) {
      lenwm = 2 + (1 + s) * n * n;
      locjs = n * n + 3;
    } else if (miter == 3) {
      lenwm = 2 + n;
    } else if (miter == 5) {
      const int64_t mband = ml + mu + 1;
      // The factored band needs ml extra rows for the fill-in of row exchanges; the saved copy
      // needs only mband.
      const int64_t lenp = (mband + ml) * n;
      lenwm = 2 + lenp + s * mband * n;
      locjs = lenp + 3;
    }
    if (vodpk) {
      lenwm = miter == 0 ? 0 : (maxl + 2 + std::min(1, maxl - kmp)) * n + (maxl + 3) * maxl + 1;
      locjs = 0;
    }
    const int64_t lewt = lwm + lenwm;
    const int64_t lsavf = lewt + n;
    const int64_t lvsav = (vodpk && miter > 0) ? lsavf + n : lsavf;
    const int64_t lacor = lvsav + n;
    const int64_t lenrw = lacor + n - 1;
    const int64_t leniw = (vodpk || miter == 0 || miter == 3) ? 30 : 30 + n;
    // The required lengths are reported before they are tested, so a caller refused for too little
    // storage can read them and allocate again.
    if (LIW >= 18) {
      I(17) = static_cast<int32_t>(std::min<int64_t>(lenrw, INT32_MAX));
      I(18) = static_cast<int32_t>(leniw);
    }
    if (lenrw > LRW || leniw > LIW) return illegal();
    for (int64_t i = 0; i < n; ++i) {
      const double rtoli = (ITOL == 3 || ITOL == 4) ? RTOL[i] : RTOL[0];
      const double atoli = (ITOL == 2 || ITOL == 4) ? ATOL[i] : ATOL[0];
      if (rtoli < 0.0 || atoli < 0.0) return illegal();
    }
    // Accepted: store.
    m.N = NEQ;
    m.JSV = jsv;
    MF = mfa;
    m.krylov = vodpk;
    m.MAXL = maxl;
    m.KMP = kmp;
    m.DELT = delt;
    m.SQRTN = std::sqrt(static_cast<double>(NEQ));
    m.RSQRTN = 1.0 / m.SQRTN;
    m.LVSAV = static_cast<int32_t>(lvsav);
    m.METH = meth;
    m.MITER = miter;
    m.MAXORD = maxord;
    m.MXSTEP = mxstep;
    m.MXHNIL = mxhnil;
    m.H0 = h0;
    m.HMAX = hmax;
    m.HMXI = hmxi;
    m.HMIN = hmin;
    m.NYH = static_cast<int32_t>(nyh);
    m.LYH = static_cast<int32_t>(lyh);
    m.LWM = static_cast<int32_t>(lwm);
    m.LEWT = static_cast<int32_t>(lewt);
    m.LSAVF = static_cast<int32_t>(lsavf);
    m.LACOR = static_cast<int32_t>(lacor);
    m.LOCJS = static_cast<int32_t>(locjs);
    m.heldJacobian = held;
    m.outputScratch.assign(static_cast<size_t>(std::max(F.output_count(), 0)), 0.0);

    // First-call set-up; a state-3 call restarts from the current T and Y too.
    m.UROUND = d1mach();
    m.TN = T;
    if (ITASK == 4 || ITASK == 5) {
      // TCRIT must not lie before TOUT in the direction of integration, and a given first step is
      // cut to end on it: T = 0, TCRIT = 2 and H0 = 3 give H0 = 2.
      m.TCRIT = R(1);
      if ((m.TCRIT - TOUT) * (TOUT - T) < 0.0) return illegal();
      if (m.H0 != 0.0 && (T + m.H0 - m.TCRIT) * m.H0 > 0.0) m.H0 = m.TCRIT - T;
    }
    m.JSTART = 0;
    if (m.MITER > 0 && !vodpk) w.WM()[0] = std::sqrt(m.UROUND);
    m.NLI = m.NPS = m.NCFL = 0;
    m.CCMXJ = 0.2;
    m.MSBJ = 50;
    m.NHNIL = 0;
    m.NST = m.NJE = m.NNI = m.NCFN = m.NETF = m.NLU = m.NSLJ = 0;
    m.NSLAST = 0;
    m.HU = 0.0;
    m.NQU = 0;
    m.KUTH = 0;
    m.NEWQ = m.NEWH = 0;
    m.ETA = 1.0;
    m.HNEW = 0.0;
    m.IHIT = false;
    w.rhs(T, Y, w.col(2));
    m.NFE = 1;
    std::copy(Y, Y + n, w.col(1));
    m.NQ = 1;
    m.H = 1.0;
    double* ewt = w.EWT();
    dewset(m.N, ITOL, RTOL, ATOL, w.col(1), ewt);
    for (int64_t i = 0; i < n; ++i) ewt[i] = 1.0 / ewt[i];
    if (m.H0 == 0.0) {
      int32_t niter = 0, ier = 0;
      // Y is scratch for the probes here; the starting values are already in column 1, from which
      // the solution is later restored or interpolated.
      dvhin(w, m.N, T, w.col(1), w.col(2), TOUT, m.UROUND, ewt, ITOL, ATOL, Y, w.ACOR(), m.H0,
            niter, ier);
      m.NFE += niter;
      if (ier != 0) return illegal();
    }
    // Scales the first step down to the maximum and keeps its sign: H0 = -0.5 with a maximum of
    // 0.1 gives rh = 5 and H0 = -0.1.
    const double rh = std::fabs(m.H0) * m.HMXI;
    if (rh > 1.0) m.H0 /= rh;
    m.H = m.H0;
    double* c2 = w.col(2);
    // Column 2 of the history holds the derivative times the step size, so it is scaled once the
    // final H0 is known.
    for (int64_t i = 0; i < n; ++i) c2[i] *= m.H0;
    firstStep = true;
  } else {
    // Continuation.
    m.NSLAST = m.NST;
    m.KUTH = 0;
    const auto interpolate_out = [&]() -> bool {
      int32_t iflag = 0;
      DVINDY(TOUT, 0, w.YH(), m.NYH, Y, iflag, m);
      if (iflag != 0) return false;
      T = TOUT;
      return true;
    };
    bool done = false;
    switch (ITASK) {
    case 1:
      // Steps may run past TOUT, so the answer can already lie within the last one and needs only
      // interpolation. Multiplying by H makes the same test serve both directions.
      if ((m.TN - TOUT) * m.H >= 0.0) {
        if (!interpolate_out()) return illegal();
        done = true;
      }
      break;
    case 2: break;
    case 3: {
      // The start of the last step, moved back by a small rounding margin. With TN = 5 and HU = 1
      // going forward, a TOUT below about 4 is refused because that step does not cover it.
      const double tp = m.TN - m.HU * (1.0 + 100.0 * m.UROUND);
      if ((tp - TOUT) * m.H > 0.0) return illegal();
      if ((m.TN - TOUT) * m.H >= 0.0) {
        exit = Exit::kLastStep;
        done = true;
      }
      break;
    }
    case 4:
    case 5:
      // TCRIT is read afresh from RWORK(1), so the caller must keep it there on every call with
      // these tasks.
      m.TCRIT = R(1);
      if ((m.TN - m.TCRIT) * m.H > 0.0) return illegal();
      if (ITASK == 4) {
        if ((m.TCRIT - TOUT) * m.H < 0.0) return illegal();
        if ((m.TN - TOUT) * m.H >= 0.0) {
          if (!interpolate_out()) return illegal();
          done = true;
          break;
        }
      }
      {
        const double hmx = std::fabs(m.TN) + std::fabs(m.H);
        m.IHIT = std::fabs(m.TN - m.TCRIT) <= 100.0 * m.UROUND * hmx;
        if (m.IHIT) {
          exit = Exit::kLastStep;
          done = true;
          break;
        }
        // If the planned step would pass TCRIT, it is shortened to stop there, less four roundoffs
        // so that rounding cannot carry it across. KUTH marks that H was changed here.
        const double tnext = m.TN + m.HNEW * (1.0 + 4.0 * m.UROUND);
        if ((tnext - m.TCRIT) * m.H > 0.0) {
          m.H = (m.TCRIT - m.TN) * (1.0 - 4.0 * m.UROUND);
          m.KUTH = 1;
        }
      }
      break;
    }
    if (done) goto exits;
  }

  // The step loop.
  for (;;) {
    // The first step already has its weights from the set-up, so it skips both the limit and the
    // new weights.
    if (!firstStep) {
      if (m.NST - m.NSLAST >= m.MXSTEP) {
        ISTATE = -1;
        exit = Exit::kError;
        break;
      }
      inverse_weights(m.N, ITOL, RTOL, ATOL, w.col(1), w.EWT());
    }
    firstStep = false;
    // The weighted norm of y is asked only whether it passes 1 / UROUND; its largest
    // weighted element far below that answers no without the sum.
    if (!(m.UROUND * elementwise::largest_product(w.col(1), w.EWT(), m.N) <= 0.25) &&
        (m.TOLSF = m.UROUND * dvnorm(m.N, w.col(1), w.EWT())) > 1.0) {
      // The tolerances ask for more than the roundoff allows. RWORK(14) receives twice the excess,
      // as a factor by which the caller can enlarge them.
      m.TOLSF *= 2.0;
      R(14) = m.TOLSF;
      if (m.NST == 0) {
        ISTATE = vodpk ? -3 : -4;
        return;
      }
      ISTATE = -2;
      exit = Exit::kError;
      break;
    }
    // A step too small to change TN is only counted; it does not stop the run.
    if (m.TN + m.H == m.TN) ++m.NHNIL;
    dvstep(w);
    if (m.KFLAG < 0) {
      ISTATE = m.KFLAG == -1 ? -4 : m.KFLAG == -2 ? -5 : -7;
      if (m.KFLAG == -1 || m.KFLAG == -2) {
        double big = 0.0;
        int32_t imx = 1;
        const double* acor = w.ACOR();
        const double* ewt = w.EWT();
        for (int32_t i = 0; i < m.N; ++i) {
          const double size = std::fabs(acor[i] * ewt[i]);
          if (big < size) {
            big = size;
            imx = i + 1;
          }
        }
        // Points, counting from 1, to the component with the largest weighted correction, the
        // likeliest cause of the failure.
        I(16) = imx;
      }
      exit = Exit::kError;
      break;
    }
    m.INIT = 1;
    m.KUTH = 0;
    bool leave = false;
    switch (ITASK) {
    case 1:
      if ((m.TN - TOUT) * m.H >= 0.0) {
        int32_t iflag = 0;
        DVINDY(TOUT, 0, w.YH(), m.NYH, Y, iflag, m);
        T = TOUT;
        exit = Exit::kSuccess;
        leave = true;
      }
      break;
    case 2:
      exit = Exit::kLastStep;
      leave = true;
      break;
    case 3:
      if ((m.TN - TOUT) * m.H >= 0.0) {
        exit = Exit::kLastStep;
        leave = true;
      }
      break;
    case 4:
      if ((m.TN - TOUT) * m.H >= 0.0) {
        int32_t iflag = 0;
        DVINDY(TOUT, 0, w.YH(), m.NYH, Y, iflag, m);
        T = TOUT;
        exit = Exit::kSuccess;
        leave = true;
        break;
      }
      // Short of TOUT, task 4 shares the TCRIT tests of task 5, which also returns after each
      // single step.
      [[fallthrough]];
    case 5: {
      const double hmx = std::fabs(m.TN) + std::fabs(m.H);
      m.IHIT = std::fabs(m.TN - m.TCRIT) <= 100.0 * m.UROUND * hmx;
      if (ITASK == 5 || m.IHIT) {
        exit = Exit::kLastStep;
        leave = true;
        break;
      }
      const double tnext = m.TN + m.HNEW * (1.0 + 4.0 * m.UROUND);
      if ((tnext - m.TCRIT) * m.H > 0.0) {
        m.H = (m.TCRIT - m.TN) * (1.0 - 4.0 * m.UROUND);
        m.KUTH = 1;
      }
      break;
    }
    }
    if (leave) break;
  }

exits:
  const auto statistics = [&] {
    R(11) = m.HU;
    R(13) = m.TN;
    I(11) = m.NST;
    I(12) = m.NFE;
    I(13) = m.NJE;
    I(14) = m.NQU;
    if (!vodpk) I(19) = m.NLU;
    I(20) = m.NNI;
    I(21) = m.NCFN;
    I(22) = m.NETF;
    // These counters lie beyond the part of IWORK used by the other entry, so they are written
    // only for the Krylov package and when the array reaches them.
    if (vodpk && LIW >= 25) {
      I(23) = m.NLI;
      I(24) = m.NPS;
      I(25) = m.NCFL;
    }
  };
  if (exit == Exit::kError) {
    // On failure the caller gets the solution at the last point reached, TN, rather than at TOUT.
    std::copy(w.col(1), w.col(1) + m.N, Y);
    T = m.TN;
    statistics();
    R(12) = m.H;
    I(15) = m.NQ;
    return;
  }
  if (exit == Exit::kLastStep) {
    std::copy(w.col(1), w.col(1) + m.N, Y);
    T = m.TN;
    // TN is only within rounding of TCRIT, so the exact value is returned.
    if ((ITASK == 4 || ITASK == 5) && m.IHIT) T = m.TCRIT;
  }
  ISTATE = 2;
  statistics();
  // After success the step and order planned next are reported; the error exit reports the current
  // ones instead.
  R(12) = m.HNEW;
  I(15) = m.NEWQ;
}

}  // namespace

// Of the codes |MF| it accepts 10, 12, 13, 15, 20, 22, 23 and 25, the ones that need no Jacobian
// routine from the caller.
void DVODE(OdeSystem& F, int32_t NEQ, double* Y, double& T, double TOUT, int32_t ITOL,
           const double* RTOL, const double* ATOL, int32_t ITASK, int32_t& ISTATE, int32_t IOPT,
           double* RWORK, int32_t LRW, int32_t* IWORK, int32_t LIW, int32_t& MF, DvodeMemory& m) {
  drive(F, NEQ, Y, T, TOUT, ITOL, RTOL, ATOL, ITASK, ISTATE, IOPT, RWORK, LRW, IWORK, LIW, MF,
        false, m);
}

// Accepts MF 10, 11, 20 and 21 only, and code 11 or 21 further requires IWORK(1) to IWORK(4) to be
// 0.
void VODPK(OdeSystem& F, int32_t NEQ, double* Y, double& T, double TOUT, int32_t ITOL,
           const double* RTOL, const double* ATOL, int32_t ITASK, int32_t& ISTATE, int32_t IOPT,
           double* RWORK, int32_t LRW, int32_t* IWORK, int32_t LIW, int32_t MF, DvodeMemory& m) {
  drive(F, NEQ, Y, T, TOUT, ITOL, RTOL, ATOL, ITASK, ISTATE, IOPT, RWORK, LRW, IWORK, LIW, MF, true,
        m);
}

}  // namespace velda::engine
