// Integrators called directly on plain functions through the system interface: Van der
// Pol with Dormand-Prince 5(4), Robertson's reactions with RADAU5. The same problems as
// user-model units of a works through the engine call give the same numbers to the last
// bit, and the same count of accepted steps.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "driver/driver_state.h"
#include "engine_fixture.h"
#include "integrators/dopri5.h"
#include "integrators/kept_jacobian.h"
#include "integrators/ode_system.h"
#include "integrators/radau5.h"
#include "test_user_models.h"

namespace velda::engine {
namespace {

// dY/dt = f(t, Y) from a plain function; it counts the accepted steps its hook hears of.
template <class F>
class Plain final : public OdeSystem {
public:
  Plain(int32_t n, F f) : n_(n), f_(f) {}
  int32_t size() const override { return n_; }
  void derivatives(double t, const double* y, double* dy) override { f_(t, y, dy); }
  void accepted(double, const double*, int64_t steps) override { acceptedSteps += steps; }
  int64_t acceptedSteps = 0;

private:
  int32_t n_;
  F f_;
};

// As the test user models 10 and 11 compute them.
const auto van_der_pol = [](double eps) {
  return [eps](double, const double* y, double* dy) {
    dy[0] = y[1];
    dy[1] = ((1.0 - y[0] * y[0]) * y[1] - y[0]) / eps;
  };
};
const auto robertson = [](double, const double* y, double* dy) {
  dy[0] = -0.04 * y[0] + 1.0e4 * y[1] * y[2];
  dy[2] = 3.0e7 * y[1] * y[1];
  dy[1] = -dy[0] - dy[2];
};

EngineCase user_unit_works(int32_t method, int32_t model, std::vector<double> kinetics,
                           std::vector<double> y0, double rtol, double atol) {
  test_user_log()->derivativeTimes.clear();
  EngineCase w;
  w.method() = method;
  w.add_user_unit(model, static_cast<int32_t>(y0.size()), kinetics, {}, y0);
  w.rc(1) = rtol;
  w.rc(2) = atol;
  return w;
}

TEST(OdeSystem, VanDerPolByDormandPrinceAsAPlainFunctionAndThroughTheEngineCall) {
  const double rtol = 1e-8, atol = 1e-10;
  const std::vector<double> y0 = {2.0, 0.0};

  // Directly: the work arrays that method 34 lays out, zero at the start, kept from
  // call to call.
  auto plain = Plain(2, van_der_pol(1.0));
  const int32_t n = 2, lwork = 13 * n + 20, liwork = n + 20;
  std::vector<double> work(lwork, 0.0), y = y0;
  std::vector<int32_t> iwork(liwork, 0);
  int32_t nonStiff = 0;
  double t = 0.0;

  EngineCase w = user_unit_works(34, 10, {1.0}, y0, rtol, atol);
  for (int call = 1; call <= 4; ++call) {
    const double tEnd = 0.5 * call;
    double hmax = 0.0;
    int32_t idid = 0;
    DOPRI5(n, t, y.data(), tEnd, &rtol, &atol, 0, work.data(), lwork, iwork.data(), liwork, idid,
           plain, 0.0, hmax, 0.0, nullptr, nonStiff);
    ASSERT_EQ(idid, kDopri5Reached) << "call " << call;

    w.tEnd = tEnd;
    w.call();
    ASSERT_EQ(w.status(), -2) << "call " << call;
    EXPECT_EQ(w.tStart, t);
    EXPECT_EQ(w.states, y) << "call " << call;
  }
  EXPECT_EQ(run_step_counts().accepted, plain.acceptedSteps);
  EXPECT_GT(plain.acceptedSteps, 10);
}

TEST(OdeSystem, RobertsonByRadau5AsAPlainFunctionAndThroughTheEngineCall) {
  double rtol = 1e-7, atol = 1e-12;
  const std::vector<double> y0 = {1.0, 0.0, 0.0};

  // Directly, as the driver calls method 21: a full Jacobian, the work arrays of its
  // layout, the first step the run was given and then the one each call proposes.
  auto plain = Plain(3, robertson);
  int32_t n = 3;
  const int32_t lenwork = 4 * n * n + 12 * n + 20, leniwork = 3 * n + 20;
  std::vector<double> work(lenwork, 0.0), y = y0;
  std::vector<int32_t> iwork(leniwork, 0);
  double t = 0.0, h = 1e-6;

  EngineCase w = user_unit_works(21, 11, {}, y0, rtol, atol);
  w.rc(3) = 1e-6;  // below the driver's estimate, so it is the first step
  // A call that goes on from the last on the same system starts on the Jacobian that the
  // last one kept, as the driver's calls do.
  KeptJacobian kept;
  for (int call = 1; call <= 4; ++call) {
    const double tEnd = 10.0 * call;
    ImplicitFrame frame{&plain, nullptr};
    kept.continues = call > 1;
    frame.kept = &kept;
    int32_t ml = n, mu = n, result = 0;
    RADAU5(n, t, y.data(), tEnd, h, &rtol, &atol, 0, ml, mu, work.data(), lenwork, iwork.data(),
           leniwork, result, frame);
    ASSERT_EQ(result, 1) << "call " << call;

    w.tEnd = tEnd;
    w.call();
    ASSERT_EQ(w.status(), -2) << "call " << call;
    EXPECT_EQ(w.tStart, t);
    EXPECT_EQ(w.states, y) << "call " << call;
  }
  EXPECT_EQ(run_step_counts().accepted, plain.acceptedSteps);
  // The problem's reference solution at t = 40.
  EXPECT_NEAR(y[0], 0.7158270687, 1e-6);
  EXPECT_NEAR(y[1], 9.185534764e-6, 1e-10);
  EXPECT_NEAR(y[2], 0.2841637457, 1e-6);
}

}  // namespace
}  // namespace velda::engine
