// Nelder-Mead downhill simplex by reverse communication: each call does the work up to
// the next point whose value it needs, places that point in the caller's vector and
// returns a request code, or returns a verdict.

#include "optim/simplex.h"

#include <cmath>
#include <memory>
#include <vector>

#include "optim/study_storage.h"
#include "velda32v5.h"

namespace velda::engine::optim {

void AMOTRY1(const double* p, const double* psum, double* ptry, int32_t nVertices, int32_t n,
             int32_t worst, double f) {
  (void)nVertices;
  const double f1 = (1.0 - f) / n;
  const double f2 = f1 - f;
  const double* pw = p + static_cast<std::ptrdiff_t>(worst - 1) * n;
  for (int32_t j = 0; j < n; ++j) ptry[j] = psum[j] * f1 - pw[j] * f2;
}

void AMOTRY2(double* p, double* y, double* psum, const double* ptry, int32_t nVertices, int32_t n,
             int32_t worst, double ytry) {
  (void)nVertices;
  if (!(y[worst - 1] > ytry)) return;
  y[worst - 1] = ytry;
  double* pw = p + static_cast<std::ptrdiff_t>(worst - 1) * n;
  for (int32_t j = 0; j < n; ++j) {
    psum[j] = psum[j] - pw[j] + ptry[j];
    pw[j] = ptry[j];
  }
}

namespace {

enum SimplexCode : int32_t {
  kInitialVertex = 60,
  kReflected = 100,
  kExpanded = 200,
  kContracted = 300,
  kShrunk = 410
};

struct SimplexStudy {
  int32_t n = 0;
  int32_t nVertices = 0;
  std::vector<double> y;     // value at each vertex
  std::vector<double> psum;  // column sums of p
  std::vector<double> p;     // vertices, one per row
  int32_t vertex = 0;        // the vertex being built or moved
  int32_t best = 1;
  int32_t worst = 1;
  int32_t secondWorst = 1;
  double savedWorst = 0.0;  // the worst value before a contraction
  double spread = 0.0;      // relative spread of the last ranking
  double scale = 0.0;       // the largest misfit of the first simplex: the study's own measure

  double& P(int32_t i, int32_t j) { return p[static_cast<std::size_t>(i - 1) * n + (j - 1)]; }
  double& Y(int32_t i) { return y[i - 1]; }
};

// The one study of the process; the caller's state code is all it keeps of it.
std::unique_ptr<SimplexStudy> g_study;

bool start(int32_t n, int32_t& state) {
  g_study.reset();
  if (n < 1) {  // no parameters: nothing to minimise, nothing held
    state = VELDA_OPTIM_NO_STORAGE;
    return false;
  }
  std::unique_ptr<SimplexStudy> study;
  try {
    study = std::make_unique<SimplexStudy>();
  } catch (const std::bad_alloc&) {
    state = VELDA_OPTIM_NO_STORAGE;
    return false;
  }
  const int64_t vertices = int64_t{n} + 1;
  if (!obtain(study->y, vertices) || !obtain(study->psum, n) || !obtain(study->p, vertices * n)) {
    state = VELDA_OPTIM_NO_STORAGE;  // what was obtained goes with the object
    return false;
  }
  study->n = n;
  study->nVertices = n + 1;
  g_study = std::move(study);
  return true;
}

void column_sums(SimplexStudy& s) {
  for (int32_t j = 1; j <= s.n; ++j) {
    double sum = 0.0;
    for (int32_t i = 1; i <= s.nVertices; ++i) sum += s.P(i, j);
    s.psum[j - 1] = sum;
  }
}

// Whether every vertex lies within the tolerance of the best one, coordinate by
// coordinate, relative to the best vertex's value of that coordinate. Near 0 the
// measure is the tolerance times the bounds' range instead, so that a minimum at 0 can
// still be reached.
bool vertices_converged(SimplexStudy& s, double tolerance, const OptimParameter* tparam) {
  for (int32_t j = 1; j <= s.n; ++j) {
    const double best = s.P(s.best, j);
    const double range = std::fabs(tparam[j - 1].upper - tparam[j - 1].lower);
    const double allowed = tolerance * std::fmax(std::fabs(best), tolerance * range);
    for (int32_t i = 1; i <= s.nVertices; ++i)
      if (!(std::fabs(s.P(i, j) - best) <= allowed)) return false;
  }
  return true;
}

// Ranking, the convergence test and the limit test; a new iteration begins with its
// reflected point.
void rank_and_test(SimplexStudy& s, double tolerance, int32_t& count, int32_t limit, int32_t& state,
                   double* ptemp, const OptimParameter* tparam) {
  s.best = 1;
  if (s.Y(1) > s.Y(2)) {
    s.worst = 1;
    s.secondWorst = 2;
  } else {
    s.worst = 2;
    s.secondWorst = 1;
  }
  for (int32_t i = 1; i <= s.nVertices; ++i) {
    if (s.Y(i) <= s.Y(s.best)) s.best = i;
    if (s.Y(i) > s.Y(s.worst)) {
      s.secondWorst = s.worst;
      s.worst = i;
    } else if (s.Y(i) > s.Y(s.secondWorst) && i != s.worst) {
      s.secondWorst = i;
    }
  }
  // With every value tied the loop leaves the best and the worst on one vertex; the
  // reflection must move a vertex other than the one it keeps.
  if (s.best == s.worst) s.best = s.secondWorst;
  const double hi = s.Y(s.worst);
  const double lo = s.Y(s.best);
  const double denominator = std::fabs(hi) + std::fabs(lo);
  s.spread = denominator > 0.0 ? 2.0 * std::fabs(hi - lo) / denominator : 0.0;
  // The values' spread alone is no test of convergence: a term that does not depend on
  // the parameters (a fixed cost) shrinks it at will, and vertices that tie on either
  // side of a minimum read no spread at all. The vertices must have drawn together.
  // Near an exact fit every value is close to 0 and their relative spread stays near 2
  // however close the vertices are (or at 2 against a best of exactly 0): there the values
  // have settled once they lie within the tolerance of the misfit the study started from,
  // and the vertices decide.
  const bool valuesSettled =
      tolerance > s.spread || lo == 0.0 || std::fabs(hi - lo) <= tolerance * s.scale;
  if (valuesSettled && vertices_converged(s, tolerance, tparam)) {
    state = VELDA_OPTIM_CONVERGED;
    return;
  }
  if (count < limit) {
    AMOTRY1(s.p.data(), s.psum.data(), ptemp, s.nVertices, s.n, s.worst, -1.0);
    ++count;
    state = kReflected;
    return;
  }
  state = VELDA_OPTIM_LIMIT;
}

// The next vertex after s.vertex (the best excepted) moves halfway towards the best;
// false when the shrink is complete.
bool shrink_next(SimplexStudy& s, int32_t& count, int32_t& state, double* ptemp) {
  do ++s.vertex;
  while (s.vertex == s.best);
  if (s.vertex > s.nVertices) {
    column_sums(s);
    return false;
  }
  for (int32_t j = 1; j <= s.n; ++j) {
    const double mid = 0.5 * (s.P(s.vertex, j) + s.P(s.best, j));
    ptemp[j - 1] = mid;
    s.P(s.vertex, j) = mid;
  }
  ++count;
  state = kShrunk;
  return true;
}

}  // namespace

}  // namespace velda::engine::optim

using namespace velda::engine::optim;

extern "C" VELDA_API void Simplex(const int32_t* n, const double* tolerance, int32_t* count,
                                  const int32_t* limit, int32_t* state, double* ptemp,
                                  const double* value, const OptimParameter* tparam) {
  int32_t& code = *state;
  if (code == VELDA_OPTIM_RELEASE) {
    g_study.reset();
    return;
  }
  const bool continuing = code == kInitialVertex || code == kReflected || code == kExpanded ||
                          code == kContracted || code == kShrunk || code == VELDA_OPTIM_LIMIT;
  // A continuing code with no study held (none started, or its start failed) starts one.
  if (!continuing || !g_study) {
    if (!start(*n, code)) return;
    SimplexStudy& s = *g_study;
    for (int32_t j = 1; j <= s.n; ++j) s.P(1, j) = ptemp[j - 1];
    s.vertex = 1;
    *count = 1;
    code = kInitialVertex;
    return;
  }

  SimplexStudy& s = *g_study;
  const double f = *value;
  switch (code) {
  case kInitialVertex:
    s.Y(s.vertex) = f;
    if (s.vertex < s.nVertices) {
      const int32_t i = ++s.vertex;
      for (int32_t j = 1; j <= s.n; ++j) ptemp[j - 1] = s.P(1, j);
      const OptimParameter& bound = tparam[i - 2];
      ptemp[i - 2] = bound.lower + 0.5 * (bound.upper - bound.lower);
      for (int32_t j = 1; j <= s.n; ++j) s.P(i, j) = ptemp[j - 1];
      ++*count;
      return;
    }
    s.scale = 0.0;
    for (int32_t i = 1; i <= s.nVertices; ++i)
      if (std::isfinite(s.Y(i))) s.scale = std::fmax(s.scale, std::fabs(s.Y(i)));
    column_sums(s);
    break;
  case kReflected: {
    const double worstBefore = s.Y(s.worst);
    AMOTRY2(s.p.data(), s.y.data(), s.psum.data(), ptemp, s.nVertices, s.n, s.worst, f);
    // Only a reflection that was taken is expanded: on a level stretch (every value
    // the reflected one) expanding would ask the same ranks again for ever, while the
    // contraction and the shrink draw the vertices together.
    if (f <= s.Y(s.best) && f < worstBefore) {
      AMOTRY1(s.p.data(), s.psum.data(), ptemp, s.nVertices, s.n, s.worst, 2.0);
      ++*count;
      code = kExpanded;
      return;
    }
    if (f < s.Y(s.secondWorst)) break;
    s.savedWorst = s.Y(s.worst);
    AMOTRY1(s.p.data(), s.psum.data(), ptemp, s.nVertices, s.n, s.worst, 0.5);
    ++*count;
    code = kContracted;
    return;
  }
  case kExpanded:
    AMOTRY2(s.p.data(), s.y.data(), s.psum.data(), ptemp, s.nVertices, s.n, s.worst, f);
    break;
  case kContracted:
    AMOTRY2(s.p.data(), s.y.data(), s.psum.data(), ptemp, s.nVertices, s.n, s.worst, f);
    if (s.savedWorst > f) break;
    s.vertex = 0;
    if (shrink_next(s, *count, code, ptemp)) return;
    break;
  case kShrunk:
    s.Y(s.vertex) = f;
    if (shrink_next(s, *count, code, ptemp)) return;
    break;
  case VELDA_OPTIM_LIMIT:
    *count = 0;
    column_sums(s);
    break;
  }
  rank_and_test(s, *tolerance, *count, *limit, code, ptemp, tparam);
}
