// Deep shafts under every kind of integrator a run offers: the explicit RK23, the
// stabilised RKC (a new run's default) and DVODE all take the works through a day at a
// new run's tolerances and agree with a tightly solved RADAU5 run. The stiff and
// stabilised methods differentiate the derivatives and estimate their errors, so the
// derivatives must be a function of the state alone, whatever was evaluated before.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "shaft_works.h"
#include "velda32v5.h"

namespace shaft_works {
namespace {

// A new run's integration settings: relative tolerance 0.001, no absolute tolerance,
// steps from one millisecond of an hour to a quarter hour.
void run_defaults(Works& w, int method) {
  w.ec.method() = method;
  w.ec.rc(1) = 1e-3;
  w.ec.rc(2) = 0.0;
  w.ec.rc(4) = 2.777778e-7;
  w.ec.rc(5) = 0.25;
}

struct MethodCase {
  int model, method;
};

class ShaftIntegrators : public ::testing::TestWithParam<MethodCase> {};

TEST_P(ShaftIntegrators, ADayAtANewRunsTolerancesAgreesWithATightRun) {
  const MethodCase c = GetParam();
  const ShaftOptions o = wide_shaft(c.model);
  Works reference({o});
  widen(reference);
  reference.ec.status() = 1;
  ASSERT_TRUE(reference.run_to(24.0));

  Works w({o});
  widen(w);
  run_defaults(w, c.method);
  w.ec.status() = 1;
  // In hourly calls, as a run's input step makes them: the shaft's airlift searches at
  // every evaluation, and a day in one call of the explicit methods costs more than the
  // work budget of a call (about 1.5e9 units on RK23, 7 s of processor time).
  ASSERT_TRUE(w.run_to(24.0, 1.0)) << "status " << w.ec.status();
  const Shaft& s = w.shafts[0];
  for (int i = 1; i <= s.N; ++i) {
    for (int k = 1; k <= s.C; ++k) {
      const double a = w.state(0, i, k), b = reference.state(0, i, k);
      EXPECT_NEAR(a, b, 0.02 * std::max(std::fabs(b), 1.0)) << "stage " << i << " component " << k;
    }
  }
  // The power follows the shaft's temperature (as T + 273.15 K), which a run at 1e-3 of
  // a 20 degC feed holds within a few hundredths of a degree of the tight run's.
  EXPECT_NEAR(w.output(0, 2), reference.output(0, 2), 1e-4 * reference.output(0, 2));
}

std::string name(const ::testing::TestParamInfo<MethodCase>& info) {
  return "model" + std::to_string(info.param.model) + "_method" + std::to_string(info.param.method);
}

INSTANTIATE_TEST_SUITE_P(DeepShafts, ShaftIntegrators,
                         ::testing::Values(MethodCase{2710, 0}, MethodCase{2710, 7},
                                           MethodCase{2710, 9}, MethodCase{2703, 0},
                                           MethodCase{2703, 7}, MethodCase{2703, 9}),
                         name);

}  // namespace
}  // namespace shaft_works
