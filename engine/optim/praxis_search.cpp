// The principal-axis minimiser's line search and quadratic step, each a small state
// machine that stops at every point whose value it needs and resumes with that value.

#include <cmath>
#include <utility>

#include "optim/praxis_study.h"

namespace velda::engine::optim {
namespace {

double norm(const double* x, int32_t n) {
  double s = 0.0;
  for (int32_t i = 0; i < n; ++i) s += x[i] * x[i];
  return std::sqrt(s);
}

}  // namespace

void FLIN(PraxisStudy& s, int32_t j, double l, PraxisCall& call) {
  const auto X = one_based(call.x);
  const auto T = one_based(call.t);
  if (j >= 1) {
    const auto V = s.V();
    for (int32_t i = 1; i <= s.n; ++i) T(i) = X(i) + l * V(i, j);
  } else {
    // Along the space curve through Q0, X and Q1.
    const double qa = l * (l - s.qd1) / (s.qd0 * (s.qd0 + s.qd1));
    // The three weights add up to 1 and pick out the known points: l = 0 gives X, l = qd1 gives Q1
    // and l = -qd0 gives Q0. Both distances must be nonzero, which QUAD checks before it starts a
    // search here.
    const double qb = (l + s.qd0) * (s.qd1 - l) / (s.qd0 * s.qd1);
    const double qc = l * (l + s.qd0) / (s.qd1 * (s.qd0 + s.qd1));
    const auto Q0 = s.Q0();
    const auto Q1 = s.Q1();
    for (int32_t i = 1; i <= s.n; ++i) T(i) = qa * Q0(i) + qb * X(i) + qc * Q1(i);
  }
  ++*call.count;
}

void begin_search(PraxisStudy& s, int32_t j, int32_t nits, double d2, double x1, double f1,
                  bool fk) {
  LineSearch& b = s.search;
  // Clearing the whole record also sets flag to 0, so the next BMIN call starts afresh instead of
  // resuming.
  b = LineSearch{};
  b.j = j;
  b.nits = nits;
  b.d2 = d2;
  b.x1 = x1;
  b.f1 = f1;
  b.fk = fk;
}

bool BMIN(PraxisStudy& s, PraxisCall& call) {
  LineSearch& b = s.search;
  const PraxisConstants& c = s.c;
  double d1 = 0.0;  // first difference at the start of the search
  switch (b.flag) {
  case 100:
    b.f1 = call.value;
    if (b.f1 <= b.fm) {
      b.xm = b.x1;
      b.fm = b.f1;
    }
    goto curvature;
  case 200:
    b.f2 = call.value;
    if (b.f2 <= b.fm) {
      b.xm = b.x2;
      b.fm = b.f2;
    }
    // Fits f0 + d1 x + d2 x^2, so d2 is half the second derivative. With f0 = 0, f1 = 3 at x1 = 1
    // and f2 = 1 at x2 = -1, d2 = 2; predict then finds d1 = 1 and x2 = -0.25.
    b.d2 = (b.x2 * (b.f1 - b.f0) - b.x1 * (b.f2 - b.f0)) / (b.x1 * b.x2 * (b.x1 - b.x2));
    goto predict;
  case 300: b.f2 = call.value; goto judge;
  default: break;
  }

  // A new search: the fallback, and the first step from the curvature estimate.
  b.sf1 = b.f1;
  b.sx1 = b.x1;
  b.k = 0;
  b.xm = 0.0;
  b.fm = b.f0 = s.fx;
  b.z = b.d2 < c.eps;
  {
    double len = norm(call.x, s.n);
    const double curvature = b.z ? s.dmin : b.d2;
    b.t2 = c.m4 * std::sqrt(std::fabs(s.fx) / curvature + len * s.ldt) + c.m2 * s.ldt;
    len = c.m4 * len + s.t;
    if (b.z && b.t2 > len) b.t2 = len;
    if (b.t2 < c.small) b.t2 = c.small;
    // This cap comes last, so it wins over the floor above.
    if (b.t2 > 0.01 * s.h) b.t2 = 0.01 * s.h;
  }
  if (b.fk && b.f1 <= b.fm) {
    b.xm = b.x1;
    b.fm = b.f1;
  }
  // Without a usable first value, the step becomes t2 with the sign of x1 kept.
  if (!b.fk || std::fabs(b.x1) < b.t2) {
    b.x1 = b.x1 >= 0.0 ? b.t2 : -b.t2;
    FLIN(s, b.j, b.x1, call);
    b.flag = 100;
    return false;
  }

curvature:
  // Estimate the second difference afresh from a second point.
  if (b.z) {
    // Looks on the other side if the first point was no better, otherwise twice as far on.
    b.x2 = b.f1 >= b.f0 ? -b.x1 : 2.0 * b.x1;
    FLIN(s, b.j, b.x2, call);
    b.flag = 200;
    return false;
  }

predict:
  d1 = (b.f1 - b.f0) / b.x1 - b.x1 * b.d2;
  b.z = true;  // a retry always estimates the curvature again
  // Without clear positive curvature the parabola has no usable minimum, so the step is the full h
  // downhill.
  if (b.d2 <= c.small) b.x2 = d1 >= 0.0 ? -s.h : s.h;
  else b.x2 = -0.5 * d1 / b.d2;
  if (std::fabs(b.x2) > s.h) b.x2 = b.x2 > 0.0 ? s.h : -s.h;

ask:
  FLIN(s, b.j, b.x2, call);
  b.flag = 300;
  return false;

judge:
  if (b.k < b.nits && b.f2 > b.f0) {
    ++b.k;
    // Both points on one side and both uphill discredit the fit; as z is now true, this requests a
    // new second point.
    if (b.f0 < b.f1 && b.x1 * b.x2 > 0.0) goto curvature;
    b.x2 *= 0.5;
    goto ask;
  }
  ++s.nl;
  if (b.f2 <= b.fm) b.fm = b.f2;
  else b.x2 = b.xm;
  // The refit divides by these differences, so it is skipped when x2 is near 0 or x1.
  if (std::fabs(b.x2 * (b.x2 - b.x1)) > c.small)
    b.d2 = (b.x2 * (b.f1 - b.f0) - b.x1 * (b.fm - b.f0)) / (b.x1 * b.x2 * (b.x1 - b.x2));
  else if (b.k > 0) b.d2 = 0.0;
  if (b.d2 <= c.small) b.d2 = c.small;
  b.x1 = b.x2;
  s.fx = b.fm;
  if (b.fm > b.sf1) {
    s.fx = b.sf1;
    b.x1 = b.sx1;
  }
  // On the curve X stays put, and QUAD moves it from the resulting x1.
  if (b.j >= 1) {
    const auto X = one_based(call.x);
    const auto V = s.V();
    for (int32_t i = 1; i <= s.n; ++i) X(i) += b.x1 * V(i, b.j);
  }
  b.flag = 0;
  return true;
}

bool QUAD(PraxisStudy& s, PraxisCall& call) {
  const auto X = one_based(call.x);
  const auto Q0 = s.Q0();
  const auto Q1 = s.Q1();
  double qa = 0.0;
  double qb = 0.0;
  double qc = 1.0;
  // A resumed call must skip the exchange below, which would otherwise swap X and Q1 back.
  if (s.quadFlag == 100) goto resume;

  std::swap(s.fx, s.qf1);
  s.qd1 = 0.0;
  for (int32_t i = 1; i <= s.n; ++i) {
    const double old = X(i);
    X(i) = Q1(i);
    Q1(i) = old;
    s.qd1 += (old - X(i)) * (old - X(i));
  }
  s.qd1 = std::sqrt(s.qd1);
  if (s.qd0 > 0.0 && s.qd1 > 0.0 && s.nl >= 3 * int64_t{s.n} * s.n) {
    // The point before the step now lies at distance qd1 with known value qf1, so it needs no new
    // evaluation.
    begin_search(s, 0, 2, 0.0, s.qd1, s.qf1, true);
  resume:
    if (!BMIN(s, call)) {
      s.quadFlag = 100;
      return false;
    }
    const double l = s.search.x1;
    qa = l * (l - s.qd1) / (s.qd0 * (s.qd0 + s.qd1));
    qb = (l + s.qd0) * (s.qd1 - l) / (s.qd0 * s.qd1);
    qc = l * (l + s.qd0) / (s.qd1 * (s.qd0 + s.qd1));
  } else {
    // With weights 0, 0, 1 the loop below puts the original point back into X, so its value
    // returns too.
    s.fx = s.qf1;
  }
  s.qd0 = s.qd1;
  for (int32_t i = 1; i <= s.n; ++i) {
    const double old = Q0(i);
    Q0(i) = X(i);
    X(i) = qa * old + qb * X(i) + qc * Q1(i);
  }
  s.quadFlag = 0;
  return true;
}

}  // namespace velda::engine::optim
