/*
 * Holds the arguments of a Simplex or Praxis study between calls, since the routines take them by
 * pointer and hand back a state code and a point to evaluate. A run starts with state 0, and its
 * loop stores the function's value before the next call. The study's own storage lives in the
 * engine, so a run ends with release(). Two test functions with known minima serve as objectives.
 */
#pragma once
// A study driven as the front end's drivers drive it: call, evaluate the point asked
// for, call again, until a verdict; every request is recorded.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "velda32v5.h"

namespace optim_test {

using Function = std::function<double(const std::vector<double>&)>;

struct Request {
  int32_t state;
  int32_t count;
  std::vector<double> point;
  // Points are compared exactly, without a tolerance, so two equal request lists mean that a study
  // was repeated to the last bit.
  bool operator==(const Request&) const = default;
};

inline std::vector<OptimParameter> bounds(const std::vector<std::pair<double, double>>& b) {
  std::vector<OptimParameter> p(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    // Fields other than the two bounds keep their defaults; a test that needs a costWeight sets it
    // afterwards.
    p[i] = OptimParameter{};
    p[i].lower = b[i].first;
    p[i].upper = b[i].second;
  }
  return p;
}

struct SimplexRun {
  SimplexRun(int32_t n_, double tolerance_, int32_t limit_, std::vector<OptimParameter> tparam_,
             std::vector<double> start)
      : n(n_),
        tolerance(tolerance_),
        limit(limit_),
        tparam(std::move(tparam_)),
        ptemp(std::move(start)) {}
  int32_t n;
  double tolerance;
  int32_t limit;
  std::vector<OptimParameter> tparam;
  std::vector<double> ptemp;
  int32_t count = 0;
  int32_t state = 0;
  double value = VELDA_OPTIM_POOR_VALUE;
  double bestValue = VELDA_OPTIM_POOR_VALUE;  // kept by the caller, as the drivers do
  std::vector<double> bestPoint;
  std::vector<Request> requests;

  void call() {
    Simplex(&n, &tolerance, &count, &limit, &state, ptemp.data(), &value, tparam.data());
  }
  // Runs until a verdict (state below 11); returns it.
  int32_t run(const Function& f, size_t maxCalls = 1000000) {
    call();
    // At the cap the loop ends with state still a request code, so a test expecting a verdict
    // fails instead of hanging.
    while (state >= VELDA_OPTIM_FIRST_REQUEST && maxCalls-- > 0) {
      requests.push_back({state, count, ptemp});
      value = f(ptemp);
      // The strict comparison keeps the first of equal values and passes over NaN; bestPoint stays
      // empty if nothing beats the starting value.
      if (value < bestValue) {
        bestValue = value;
        bestPoint = ptemp;
      }
      call();
    }
    return state;
  }
  void release() {
    state = VELDA_OPTIM_RELEASE;
    call();
  }
};

struct PraxisRun {
  PraxisRun(int32_t n_, double tolerance_, double stepBound_, int32_t limit_,
            std::vector<OptimParameter> tparam_, std::vector<double> x_, std::vector<double> t_)
      : n(n_),
        tolerance(tolerance_),
        stepBound(stepBound_),
        limit(limit_),
        tparam(std::move(tparam_)),
        x(std::move(x_)),
        t(std::move(t_)) {}
  int32_t n;
  // Praxis rewrites this and stepBound once it has the first value: -1e-5 and 1e-4 become about
  // 1e-5 and 1e-3.
  double tolerance;
  double stepBound;
  int32_t limit;
  std::vector<OptimParameter> tparam;
  // The best point so far, belonging to fmin, whereas t is the point to evaluate next; so run()
  // need not track the best itself.
  std::vector<double> x;
  std::vector<double> t;
  double fmin = VELDA_OPTIM_POOR_VALUE;
  int32_t count = 0;
  int32_t state = 0;
  double value = VELDA_OPTIM_POOR_VALUE;
  std::vector<Request> requests;

  void call() {
    Praxis(&n, &tolerance, &stepBound, x.data(), &fmin, &count, &limit, &state, t.data(), &value,
           tparam.data());
  }
  int32_t run(const Function& f, size_t maxCalls = 1000000) {
    call();
    while (state >= VELDA_OPTIM_FIRST_REQUEST && maxCalls-- > 0) {
      requests.push_back({state, count, t});
      value = f(t);
      call();
    }
    return state;
  }
  void release() {
    state = VELDA_OPTIM_RELEASE;
    call();
  }
};

// The minimum is 0 at (1, 2); the usual start (4, 0.5) gives 9 + 22.5 = 31.5.
inline double quadratic(const std::vector<double>& x) {
  return (x[0] - 1.0) * (x[0] - 1.0) + 10.0 * (x[1] - 2.0) * (x[1] - 2.0);
}

inline double rosenbrock(const std::vector<double>& x) {
  const double a = x[1] - x[0] * x[0];
  return 100.0 * a * a + (1.0 - x[0]) * (1.0 - x[0]);
}

}  // namespace optim_test
