// RADAU5 in calls that go on from the last, as the calls of a run do: the first step of
// a call starts its Newton iteration from the collocation polynomial of the last step
// carried on, as the step after it would within one call. On a solution that the
// polynomial holds exactly (a parabola, followed by a fast and a slow state), every step
// then converges on its first iteration, in one call or in a hundred; started from zero,
// the first step of each call took a second iteration (304 iterations for 205 steps in
// 100 calls). A call that follows one whose last step was cut short to land on its stop
// takes its first step within twice that step, where the polynomial still holds: started
// from zero beyond it, each call of 1 h after a first of 0.35 h took a second iteration.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "integrators/implicit_frame.h"
#include "integrators/kept_jacobian.h"
#include "integrators/ode_system.h"
#include "integrators/radau5.h"

namespace velda::engine {
namespace {

// y' = -k (y - t^2) + 2t from y = 0: y = t^2 for every k.
class TracksAParabola final : public OdeSystem {
public:
  int32_t size() const override { return 2; }
  void derivatives(double t, const double* y, double* dy) override {
    dy[0] = -1000.0 * (y[0] - t * t) + 2.0 * t;
    dy[1] = -10.0 * (y[1] - t * t) + 2.0 * t;
  }
};

struct Spent {
  int32_t accepted = 0, iterations = 0;
};

// Calls of RADAU5 to each of the stops in turn from t = 0, each going on from the last
// with what it kept.
Spent integrate_in_calls(OdeSystem& f, std::vector<double>& y, const std::vector<double>& stops) {
  const int32_t n = f.size();
  std::vector<double> work(4 * n * n + 12 * n + 20, 0.0);
  std::vector<int32_t> iwork(3 * n + 20, 0);
  const auto lw = static_cast<int32_t>(work.size());
  const auto liw = static_cast<int32_t>(iwork.size());
  const double rtol = 1e-3, atol = 1e-3;
  KeptJacobian kept;
  Spent spent;
  double t = 0.0, h = 1e-6;
  for (size_t call = 0; call < stops.size(); ++call) {
    ImplicitFrame frame{&f, nullptr};
    kept.continues = call > 0;
    frame.kept = &kept;
    int32_t ml = n, mu = n, result = 0;
    RADAU5(n, t, y.data(), stops[call], h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(),
           liw, result, frame);
    EXPECT_EQ(result, 1) << "call " << call + 1;
    spent.accepted += iwork[16];    // the call's accepted steps
    spent.iterations += iwork[19];  // and its Newton iterations
  }
  return spent;
}

// Calls over 10 h: `calls` of one length, or long and short ones in turn.
std::vector<double> even_stops(int calls) {
  std::vector<double> stops;
  for (int call = 1; call <= calls; ++call) stops.push_back(10.0 * call / calls);
  return stops;
}
// Calls of 1 h after a first of 0.35 h: steps that grow eightfold from 1e-6 h reach 0.3 h
// at 0.262 h, and the first call lands on its stop with a step of 0.05 h.
std::vector<double> stops_past_a_short_landing() {
  std::vector<double> stops = {0.35};
  while (stops.back() + 1.0 < 10.0) stops.push_back(stops.back() + 1.0);
  stops.push_back(10.0);
  return stops;
}

TEST(Radau5Calls, ACallThatGoesOnStartsItsNewtonIterationFromTheLastStepsPolynomial) {
  const struct {
    const char* calls;
    std::vector<double> stops;
  } cases[] = {{"1 call", even_stops(1)},
               {"10 calls", even_stops(10)},
               {"100 calls", even_stops(100)},
               {"calls of 1 h after one of 0.35 h", stops_past_a_short_landing()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.calls);
    TracksAParabola f;
    std::vector<double> y = {0.0, 0.0};
    const Spent spent = integrate_in_calls(f, y, c.stops);
    EXPECT_GT(spent.accepted, static_cast<int32_t>(c.stops.size()));
    EXPECT_EQ(spent.iterations, spent.accepted);
    for (const double v : y) EXPECT_NEAR(v, 100.0, 1e-9);
  }
}

}  // namespace
}  // namespace velda::engine
