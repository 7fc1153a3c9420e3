// Brent's principal-axis minimiser by reverse communication: the main cycle as a state
// machine over the caller's state code. Every place that needs a function value returns
// its own code; the call that brings the value resumes at that place.

#include <cmath>
#include <memory>

#include "optim/praxis_study.h"
#include "optim/study_storage.h"
#include "optim/svd.h"
#include "velda32v5.h"

namespace velda::engine::optim {
namespace {

enum PraxisCode : int32_t {
  kStartingPoint = 100,
  kFirstDirection = 200,
  kRandomStep = 300,
  kSweep = 400,
  kConjugateSweep = 500,
  kNewDirection = 600,
  kQuadratic = 700,
  kStopCheck = 800
};

// The seed of every study's random steps.
constexpr std::uint32_t kRandomSeed = 5489u;

// The one study of the process; the caller's state code is all it keeps of it.
std::unique_ptr<PraxisStudy> g_study;

bool start(int32_t n, int32_t& state) {
  g_study.reset();
  if (n < 1) {  // no parameters: nothing to minimise, nothing held
    state = VELDA_OPTIM_NO_STORAGE;
    return false;
  }
  std::unique_ptr<PraxisStudy> study;
  try {
    study = std::make_unique<PraxisStudy>();
  } catch (const std::bad_alloc&) {
    state = VELDA_OPTIM_NO_STORAGE;
    return false;
  }
  if (!obtain(study->work, int64_t{n} * (int64_t{n} + 6))) {
    state = VELDA_OPTIM_NO_STORAGE;
    return false;
  }
  study->n = n;
  study->random.seed(kRandomSeed);
  study->c.m2 = std::sqrt(study->c.eps);
  study->c.m4 = std::sqrt(study->c.m2);
  g_study = std::move(study);
  return true;
}

double norm(const double* x, int32_t n) {
  double s = 0.0;
  for (int32_t i = 0; i < n; ++i) s += x[i] * x[i];
  return std::sqrt(s);
}

// The starting point's value has come in: the tolerances, the first directions and the
// quadratic step's base points.
void initialise(PraxisStudy& s, double& tolerance, double& stepBound, const double* x,
                const OptimParameter* tparam, double value) {
  const int32_t n = s.n;
  s.fx = s.qf1 = value;
  s.t = std::fabs(tolerance) + s.c.small;
  tolerance = s.t;
  s.t2 = s.t;
  s.dmin = s.c.small;
  if (100.0 * s.t > stepBound) stepBound = 100.0 * s.t;
  s.h = stepBound;
  s.ldt = s.h;
  const auto V = s.V();
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= n; ++j) V(i, j) = 0.0;
    V(i, i) = std::fmin(tparam[i - 1].upper, 1.0);
  }
  s.D()(1) = 0.0;
  s.qd0 = 0.0;
  for (int32_t i = 1; i <= n; ++i) {
    s.Q0()(i) = x[i - 1];
    s.Q1()(i) = x[i - 1];
  }
}

// The step of length lds has been taken: true when the steps have stayed within the
// tolerance more often in a row than the no-progress limit allows.
bool no_progress(PraxisStudy& s, double lds, const double* x) {
  s.ldt = PraxisConstants::kStepLengthFactor * s.ldt;
  if (s.ldt < lds) s.ldt = lds;
  s.t2 = s.c.m2 * norm(x, s.n) + s.t;
  if (s.ldt > 0.5 * s.t2) s.kt = 0;
  else ++s.kt;
  return s.kt > PraxisConstants::kNoProgressLimit;
}

// The steps have stayed within the tolerance, but a line search that finds nothing
// better (at a kink of an absolute-deviation fit, say) takes no step either, far from
// the minimum. Before a stop is reported, the best point is probed a tolerance either
// side along every parameter: places the next probe in t and returns true, or false
// when every probe has been asked for.
bool next_probe(PraxisStudy& s, PraxisCall& call) {
  const int32_t n = s.n;
  if (s.probe >= 2 * n) return false;
  const int32_t i = s.probe / 2;
  const double step = (s.probe % 2 == 0 ? -1.0 : 1.0) * s.t2;
  for (int32_t j = 0; j < n; ++j) call.t[j] = call.x[j];
  call.t[i] += step;
  ++s.probe;
  ++*call.count;
  return true;
}

// After the quadratic step: the principal axes of the curvature estimates become the
// new directions.
void new_directions(PraxisStudy& s) {
  const int32_t n = s.n;
  const auto D = s.D();
  const auto V = s.V();
  const PraxisConstants& c = s.c;
  s.dn = 0.0;
  for (int32_t i = 1; i <= n; ++i) {
    D(i) = 1.0 / std::sqrt(D(i));
    if (D(i) > s.dn) s.dn = D(i);
  }
  for (int32_t j = 1; j <= n; ++j) {
    const double scale = D(j) / s.dn;
    for (int32_t i = 1; i <= n; ++i) V(i, j) *= scale;
  }
  for (int32_t i = 2; i <= n; ++i)
    for (int32_t j = 1; j < i; ++j) {
      const double t = V(i, j);
      V(i, j) = V(j, i);
      V(j, i) = t;
    }
  MINFIT(n, c.eps, c.vsmall, s.v(), s.work.data(), s.e());
  for (int32_t i = 1; i <= n; ++i) {
    const double d = s.dn * D(i);
    if (d > c.large) D(i) = c.vsmall;
    else if (d >= c.small) D(i) = 1.0 / (d * d);
    else D(i) = c.vlarge;
  }
  SORT(s.work.data(), s.v(), n);
  s.dmin = D(n) > c.small ? D(n) : c.small;
  s.illc = c.m2 * D(1) > s.dmin;
}

// The main cycle from the place the state code names; returns with a request code or a
// verdict in state.
void PRAXIS1(PraxisStudy& s, double& tolerance, double& stepBound, double& fmin,
             const int32_t limit, int32_t& state, const OptimParameter* tparam, PraxisCall& call) {
  const int32_t n = s.n;
  const auto D = s.D();
  const auto Y = s.Y();
  const auto Z = s.Z();
  const auto V = s.V();
  const auto X = one_based(call.x);
  const PraxisConstants& c = s.c;

  switch (state) {
  case kStartingPoint: initialise(s, tolerance, stepBound, call.x, tparam, call.value); goto head;
  case kFirstDirection: goto first_direction;
  case kRandomStep:
    s.fx = call.value;
    ++*call.count;
    goto sweep;
  case kSweep: goto sweep_search;
  case kConjugateSweep: goto conjugate_search;
  case kNewDirection: goto new_direction_search;
  case kQuadratic: goto quadratic;
  case kStopCheck:
    if (call.value < s.fx) {
      // Better within a tolerance of the stop: the search goes on from there, with its
      // steps and curvatures estimated afresh.
      for (int32_t i = 1; i <= n; ++i) {
        X(i) = call.t[i - 1];
        D(i) = 0.0;
      }
      s.fx = call.value;
      s.kt = 0;
      s.illc = false;
      s.ldt = s.h;
      goto head;
    }
    goto check_stop;
  case VELDA_OPTIM_LIMIT: *call.count = 0; goto head;
  default: return;
  }

head:
  if (*call.count > limit) {
    state = VELDA_OPTIM_LIMIT;
    return;
  }
  s.sf = D(1);
  D(1) = 0.0;
  begin_search(s, 1, 2, D(1), 0.0, s.fx, false);
first_direction:
  if (!BMIN(s, call)) {
    state = kFirstDirection;
    return;
  }
  D(1) = s.search.d2;
  if (s.search.x1 <= 0.0)
    for (int32_t i = 1; i <= n; ++i) V(i, 1) = -V(i, 1);
  if (!(s.sf > 0.9 * D(1) && 0.9 * s.sf < D(1)))
    for (int32_t i = 2; i <= n; ++i) D(i) = 0.0;
  // With one parameter there is no inner step to test for progress: the search along
  // the only direction is the step, so its length is tested, and a study stops at its
  // tolerance as it does with more parameters.
  if (n == 1 && no_progress(s, std::fabs(s.search.x1), call.x)) goto begin_check;

  for (s.k = 2; s.k <= n; ++s.k) {
    for (int32_t i = 1; i <= n; ++i) Y(i) = X(i);
    s.sf = s.fx;
    if (s.kt > 0) s.illc = true;
  restart_inner:
    s.kl = s.k;
    s.df = 0.0;
    if (s.illc) {
      // A random step, to get off resolution valleys.
      for (int32_t i = 1; i <= n; ++i) {
        const double r = s.ran();
        const double step = (0.1 * s.ldt + s.t2 * std::pow(10.0, s.kt)) * (r - 0.5);
        Z(i) = step;
        for (int32_t j = 1; j <= n; ++j) X(j) += step * V(j, i);
      }
      for (int32_t i = 1; i <= n; ++i) call.t[i - 1] = X(i);
      state = kRandomStep;
      return;
    }
  sweep:
    for (s.k2 = 1; s.k2 <= n; ++s.k2) {
      s.before = s.fx;
      begin_search(s, s.k2, 2, D(s.k2), 0.0, s.fx, false);
    sweep_search:
      if (!BMIN(s, call)) {
        state = kSweep;
        return;
      }
      D(s.k2) = s.search.d2;
      const double improvement =
          s.illc ? D(s.k2) * (s.search.x1 + Z(s.k2)) * (s.search.x1 + Z(s.k2)) : s.before - s.fx;
      if (improvement > s.df) {
        s.df = improvement;
        s.kl = s.k2;
      }
    }
    if (!s.illc && s.df < std::fabs(100.0 * c.eps * s.fx)) {
      s.illc = true;
      goto restart_inner;
    }
    for (s.k2 = 1; s.k2 < s.k; ++s.k2) {
      begin_search(s, s.k2, 2, D(s.k2), 0.0, s.fx, false);
    conjugate_search:
      if (!BMIN(s, call)) {
        state = kConjugateSweep;
        return;
      }
      D(s.k2) = s.search.d2;
    }
    s.f1 = s.fx;
    s.fx = s.sf;
    s.lds = 0.0;
    for (int32_t i = 1; i <= n; ++i) {
      const double reached = X(i);
      X(i) = Y(i);
      Y(i) = reached - Y(i);
      s.lds += Y(i) * Y(i);
    }
    s.lds = std::sqrt(s.lds);
    if (s.lds > c.small) {
      // The step of this inner iteration replaces the direction of largest improvement.
      for (int32_t i = s.kl - 1; i >= s.k; --i) {
        for (int32_t j = 1; j <= n; ++j) V(j, i + 1) = V(j, i);
        D(i + 1) = D(i);
      }
      D(s.k) = 0.0;
      for (int32_t i = 1; i <= n; ++i) V(i, s.k) = Y(i) / s.lds;
      begin_search(s, s.k, 4, D(s.k), s.lds, s.f1, true);
    new_direction_search:
      if (!BMIN(s, call)) {
        state = kNewDirection;
        return;
      }
      D(s.k) = s.search.d2;
      s.lds = s.search.x1;
      if (s.lds <= 0.0) {
        s.lds = -s.lds;
        for (int32_t i = 1; i <= n; ++i) V(i, s.k) = -V(i, s.k);
      }
    }
    if (no_progress(s, s.lds, call.x)) goto begin_check;
  }

quadratic:
  if (!QUAD(s, call)) {
    state = kQuadratic;
    return;
  }
  new_directions(s);
  goto head;

begin_check:
  s.probe = 0;
check_stop:
  if (next_probe(s, call)) {
    state = kStopCheck;
    return;
  }
  fmin = s.fx;
  state = VELDA_OPTIM_CONVERGED;
}

}  // namespace
}  // namespace velda::engine::optim

using namespace velda::engine::optim;

extern "C" VELDA_API void Praxis(const int32_t* n, double* tolerance, double* stepBound, double* x,
                                 double* fmin, int32_t* count, const int32_t* limit, int32_t* state,
                                 double* t, const double* value, const OptimParameter* tparam) {
  int32_t& code = *state;
  if (code == VELDA_OPTIM_RELEASE) {
    g_study.reset();
    return;
  }
  const bool continuing = code == kStartingPoint || code == kFirstDirection ||
                          code == kRandomStep || code == kSweep || code == kConjugateSweep ||
                          code == kNewDirection || code == kQuadratic || code == kStopCheck ||
                          code == VELDA_OPTIM_LIMIT;
  // Any other code, or a continuing one with no study held, starts a study: the count
  // at 1 and a request for the starting point, which x and t hold.
  if (!continuing || !g_study) {
    if (!start(*n, code)) return;
    *count = 1;
    code = kStartingPoint;
    return;
  }
  PraxisCall call{x, t, count, *value};
  PRAXIS1(*g_study, *tolerance, *stepBound, *fmin, *limit, code, tparam, call);
}
