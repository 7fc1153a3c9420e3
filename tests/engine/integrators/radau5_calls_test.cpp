// RADAU5 in calls that go on from the last, as the calls of a run do: the first step of
// a call starts its Newton iteration from the collocation polynomial of the last step
// carried on, as the step after it would within one call. On a solution that the
// polynomial holds exactly (a parabola, followed by a fast and a slow state), every step
// then converges on its first iteration, in one call or in a hundred; started from zero,
// the first step of each call took a second iteration (304 iterations for 205 steps in
// 100 calls).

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

// `calls` calls of RADAU5 over 10 h, each going on from the last with what it kept.
Spent integrate_in_calls(OdeSystem& f, std::vector<double>& y, int calls) {
  const int32_t n = f.size();
  std::vector<double> work(4 * n * n + 12 * n + 20, 0.0);
  std::vector<int32_t> iwork(3 * n + 20, 0);
  const auto lw = static_cast<int32_t>(work.size());
  const auto liw = static_cast<int32_t>(iwork.size());
  const double rtol = 1e-3, atol = 1e-3, span = 10.0;
  KeptJacobian kept;
  Spent spent;
  double t = 0.0, h = 1e-6;
  for (int call = 1; call <= calls; ++call) {
    ImplicitFrame frame{&f, nullptr};
    kept.continues = call > 1;
    frame.kept = &kept;
    int32_t ml = n, mu = n, result = 0;
    RADAU5(n, t, y.data(), span * call / calls, h, &rtol, &atol, 0, ml, mu, work.data(), lw,
           iwork.data(), liw, result, frame);
    EXPECT_EQ(result, 1) << "call " << call;
    spent.accepted += iwork[16];    // the call's accepted steps
    spent.iterations += iwork[19];  // and its Newton iterations
  }
  return spent;
}

TEST(Radau5Calls, ACallThatGoesOnStartsItsNewtonIterationFromTheLastStepsPolynomial) {
  for (const int calls : {1, 10, 100}) {
    SCOPED_TRACE(testing::Message() << calls << " calls");
    TracksAParabola f;
    std::vector<double> y = {0.0, 0.0};
    const Spent spent = integrate_in_calls(f, y, calls);
    EXPECT_GT(spent.accepted, calls);
    EXPECT_EQ(spent.iterations, spent.accepted);
    for (const double v : y) EXPECT_NEAR(v, 100.0, 1e-9);
  }
}

}  // namespace
}  // namespace velda::engine
