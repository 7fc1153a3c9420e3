// RADAU5 renews its Jacobian as readily as the Jacobian's cost allows: copies of the
// Robertson problem, each on a clock of its own, integrated to t = 40 at 1e-3, as one
// system that gives no structure, so that a Jacobian costs an evaluation per state. Alone
// (3 states, a Jacobian cheaper than a step's Newton iterations) the method renews it after
// every step whose iteration contracted by less than a thousandth: 17 times in 20 steps.
// Fourteen copies (42 states) make it costlier than a step's iterations can be at their
// most, and it renews it only after one that contracted by less than a tenth; at a
// thousandth, as for the single copy, it renewed it 20 times in 22 steps. Both end on the
// problem's reference solution.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "integrators/implicit_frame.h"
#include "integrators/ode_system.h"
#include "integrators/radau5.h"

namespace velda::engine {
namespace {

class Robertsons final : public OdeSystem {
public:
  explicit Robertsons(int32_t copies) : copies_(copies) {}
  int32_t size() const override { return 3 * copies_; }
  void derivatives(double, const double* y, double* dy) override {
    for (int32_t c = 0; c < copies_; ++c) {
      const double* u = y + 3 * c;
      double* du = dy + 3 * c;
      const double clock = 1.0 + 0.1 * c;  // the first copy on the problem's own
      du[0] = clock * (-0.04 * u[0] + 1e4 * u[1] * u[2]);
      du[2] = clock * 3e7 * u[1] * u[1];
      du[1] = -du[0] - du[2];
    }
  }

private:
  int32_t copies_;
};

TEST(Radau5CostlyJacobian, AJacobianDearerThanAStepsIterationsIsRenewedOnlyOnSlowContraction) {
  struct Case {
    int32_t copies;
    double mostRenewedShare, leastRenewedShare;  // of the accepted steps
  } const cases[] = {{1, 1.0, 0.7}, {14, 0.6, 0.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.copies << " copies");
    Robertsons f(k.copies);
    int32_t n = f.size();
    std::vector<double> y(static_cast<size_t>(n), 0.0);
    for (int32_t c = 0; c < k.copies; ++c) y[static_cast<size_t>(3 * c)] = 1.0;
    std::vector<double> work(static_cast<size_t>(4 * n * n + 12 * n + 20), 0.0);
    std::vector<int32_t> iwork(static_cast<size_t>(3 * n + 20), 0);
    double t = 0.0, h = 1e-6, rtol = 1e-3, atol = 1e-6;
    ImplicitFrame frame{&f, nullptr};
    int32_t ml = n, mu = n, result = 0;
    RADAU5(n, t, y.data(), 40.0, h, &rtol, &atol, 0, ml, mu, work.data(),
           static_cast<int32_t>(work.size()), iwork.data(), static_cast<int32_t>(iwork.size()),
           result, frame);
    ASSERT_EQ(result, 1);
    const double jacobians = iwork[14], accepted = iwork[16];
    EXPECT_LE(jacobians, k.mostRenewedShare * accepted);
    EXPECT_GE(jacobians, k.leastRenewedShare * accepted);
    // The problem's reference solution at t = 40.
    EXPECT_NEAR(y[0], 0.7158270687, 1e-4);
    EXPECT_NEAR(y[2], 0.2841637457, 1e-4);
  }
}

}  // namespace
}  // namespace velda::engine
