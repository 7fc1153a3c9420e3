// The Radau methods at tight tolerances against exact solutions, in units of the
// tolerance asked: a state that follows a level with a narrow pulse in every hour, summed
// in its integral, over a day of quarter-hour calls, and plain growth over ten hourly
// calls. Each method's own rule hands its steps 0.1 tol^e, more than ten times the
// tolerance asked below 1e-6 on RADAU5 (215 times at 1e-10) and below 2.2e-5 on RADAU's
// seven stages. With that, RADAU5's integral ended 4.6 tolerances off at 1e-10 and 1e-11
// and its growth 1.4 and 2.1, and RADAU's integral 11.7 at 1e-10; on steps held to ten
// times the tolerance asked, both methods end every case within 0.21.
//
// And at a new run's tolerances, a state that a saturating uptake holds near 0 while its
// feed lies below the uptake's capacity and that rises while the feed exceeds it, every
// hour: the Jacobian kept from step to step and from call to call is that of another side
// of the saturation, and the simplified Newton iteration contracts slowly. Stopped on its
// first iteration by a contraction rate carried from the steps before, each step kept an
// iteration error that its error test does not see: at 1e-3 relative and 1e-2 absolute over
// two days of quarter-hour calls, the state ended 2.2 of its error weights below a tight
// run's and its integral 2.1 (1.8 and 1.9 at a ten times larger half-saturation); on rates
// measured on the step both end within 0.25.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "integrators/implicit_frame.h"
#include "integrators/kept_jacobian.h"
#include "integrators/ode_system.h"
#include "integrators/radau.h"
#include "integrators/radau5.h"

namespace velda::engine {
namespace {

// y1' = k (level - y1), y2' = y1, from y1 on the base level of 1.
class PulsesAndTheirIntegral final : public OdeSystem {
public:
  int32_t size() const override { return 2; }
  void derivatives(double t, const double* y, double* dy) override {
    const double z = (t - std::floor(t) - 0.5) / kWidth;
    dy[0] = kRate * (1.0 + std::exp(-0.5 * z * z) - y[0]);
    dy[1] = y[0];
  }
  // The integral of y1 is that of the level less y1's rise over k, which is none: y1 is
  // back on the base level by each hour's end (e^-30 of its pulse left), each pulse whole
  // within its hour.
  static double integral(double hours) { return hours * (1.0 + kWidth * std::sqrt(2.0 * M_PI)); }
  static constexpr double kRate = 60.0, kWidth = 0.02;  // per hour, hours
};

class Growth final : public OdeSystem {
public:
  int32_t size() const override { return 1; }
  void derivatives(double, const double* y, double* dy) override { dy[0] = y[0]; }
};

// y1' = k (1 + sin(2 pi t) / 2) - k y1 / (K + y1), y2' = y1 (t in hours).
class SaturatedUptake final : public OdeSystem {
public:
  explicit SaturatedUptake(double halfSaturation) : K_(halfSaturation) {}
  int32_t size() const override { return 2; }
  void derivatives(double t, const double* y, double* dy) override {
    dy[0] = kRate * (1.0 + 0.5 * std::sin(2.0 * M_PI * t)) - kRate * y[0] / (K_ + y[0]);
    dy[1] = y[0];
  }
  static constexpr double kRate = 100.0;  // g/m3/h

private:
  double K_;
};

// Integrates f from y at time 0 in `calls` calls of `callLength` on RADAU5 (21) or RADAU
// (20), each call going on with the Jacobian the last one kept where `kept` is given, as
// the calls of one run do; false at the first call that fails.
bool integrate_calls(int32_t method, OdeSystem& f, std::vector<double>& y, double callLength,
                     int calls, double rtol, double atol, KeptJacobian* kept = nullptr) {
  const int32_t n = f.size();
  std::vector<double> work;
  std::vector<int32_t> iwork;
  if (method == 21) {
    work.assign(4 * n * n + 12 * n + 20, 0.0);
    iwork.assign(3 * n + 20, 0);
  } else {
    work.assign(n * (22 * n + 24) + 20, 0.0);
    iwork.assign(5 * n + 20, 0);
  }
  const auto lw = static_cast<int32_t>(work.size());
  const auto liw = static_cast<int32_t>(iwork.size());
  double t = 0.0, h = 1e-6;
  for (int call = 1; call <= calls; ++call) {
    ImplicitFrame frame{&f, nullptr};
    if (kept) {
      kept->continues = call > 1;
      frame.kept = kept;
    }
    int32_t ml = n, mu = n, result = 0;
    const double end = callLength * call;
    if (method == 21)
      RADAU5(n, t, y.data(), end, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
             result, frame);
    else
      RADAU(n, t, y.data(), end, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
            result, frame);
    if (result != 1) {
      ADD_FAILURE() << "call " << call << " ended with " << result;
      return false;
    }
  }
  return true;
}

TEST(RadauTolerance, TightTolerancesEndWithinOneToleranceOfTheExactSolution) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<OdeSystem>()> system;
    std::vector<double> y0;
    double callLength;
    int calls;
    int32_t checked;  // the state compared
    double exact;
  };
  const Case cases[] = {
      {"pulses",
       [] { return std::make_unique<PulsesAndTheirIntegral>(); },
       {1.0, 0.0},
       0.25,
       96,
       1,
       PulsesAndTheirIntegral::integral(24.0)},
      {"growth", [] { return std::make_unique<Growth>(); }, {1.0}, 1.0, 10, 0, std::exp(10.0)},
  };
  for (const int32_t method : {21, 20}) {
    for (const Case& c : cases) {
      for (double tol : {1e-4, 1e-7, 1e-10, 1e-11}) {
        SCOPED_TRACE(testing::Message() << "method " << method << ", " << c.name << " at " << tol);
        const auto f = c.system();
        std::vector<double> y = c.y0;
        ASSERT_TRUE(integrate_calls(method, *f, y, c.callLength, c.calls, tol, tol));
        EXPECT_NEAR(y[c.checked], c.exact, tol * (1.0 + std::fabs(c.exact)));
      }
    }
  }
}

TEST(RadauTolerance, ASaturatedUptakeEndsWithinItsToleranceOfATightRun) {
  const double rtol = 1e-3, atol = 1e-2;
  for (const int32_t method : {21, 20}) {
    for (const double halfSaturation : {0.001, 0.01}) {
      SCOPED_TRACE(testing::Message() << "method " << method << ", K " << halfSaturation);
      SaturatedUptake f(halfSaturation);
      std::vector<double> tight(2, 0.0), y(2, 0.0);
      KeptJacobian kept, keptTight;
      ASSERT_TRUE(integrate_calls(method, f, tight, 0.25, 192, 1e-10, 1e-10, &keptTight));
      ASSERT_TRUE(integrate_calls(method, f, y, 0.25, 192, rtol, atol, &kept));
      for (int i = 0; i < 2; ++i)
        EXPECT_LT(std::fabs(y[i] - tight[i]) / (atol + rtol * std::fabs(tight[i])), 1.0)
            << "state " << i + 1 << ": " << y[i] << " against " << tight[i];
    }
  }
}

}  // namespace
}  // namespace velda::engine
