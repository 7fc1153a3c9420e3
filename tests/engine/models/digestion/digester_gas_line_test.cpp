// A digester whose gas leaves by the square-root law k_P sqrt(P_gas - P_atm) at a few
// millibar of overpressure, run at loose tolerances (rtol 1e-3, atol 1e-2): the
// headspace's gases, whose absolute errors at that tolerance move the pressure by a
// quarter of a bar, are weighed finely, so that every stiff method keeps the pressure
// above the atmosphere's and gives the gas of a tight run.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "adm1_works.h"

namespace {

using namespace adm1_works;

struct GasEnding {
  bool succeeded = true;
  double gas = 0.0, pressure = 0.0, minimumPressure = 1e9;
};

GasEnding run(int code, int32_t method, double rtol, double atol, double hours) {
  EngineCase w = digester(code);
  // The square-root law: some 120 m3/h of headspace gas at 8 mbar.
  w.operations[10] = 1300.0;
  w.operations[11] = 0.0;
  w.method() = method;
  w.rc(1) = rtol;
  w.rc(2) = atol;
  GasEnding r;
  const int calls = static_cast<int>(std::lround(4.0 * hours));
  for (int call = 0; call < calls; ++call) {
    w.tStart = 0.25 * call;
    w.tEnd = w.tStart + 0.25;
    w.call();
    if (std::abs(w.status()) != 2) {
      r.succeeded = false;
      break;
    }
    w.status() = 2;
    r.pressure = w.stream_value(4, 3);
    r.minimumPressure = std::min(r.minimumPressure, r.pressure);
  }
  r.gas = w.stream_value(4, 1);
  return r;
}

TEST(DigesterGasLine, LooseTolerancesKeepTheHeadspaceAboveTheAtmosphereAndTheGasOfATightRun) {
  for (const int code : {852, 853}) {
    SCOPED_TRACE(code);
    const GasEnding tight = run(code, 21, 1e-8, 1e-10, 12.0);
    ASSERT_TRUE(tight.succeeded);
    ASSERT_GT(tight.gas, 0.0);
    for (const int32_t method : {13, 21, 9}) {
      SCOPED_TRACE(method);
      const GasEnding loose = run(code, method, 1e-3, 1e-2, 12.0);
      ASSERT_TRUE(loose.succeeded);
      EXPECT_GT(loose.minimumPressure, kPatm) << "the headspace fell to the atmosphere's";
      EXPECT_NEAR(loose.gas, tight.gas, 0.05 * tight.gas);
    }
  }
}

// The gas flow answers the headspace's small excess over the atmosphere's, a hundredth or
// so of its pressure, so that an error of one tolerance in the headspace's gases is a
// hundred in the flow. Every method with an error control that answers success ends the
// flow (by the linear law) within ten of its tolerances of a tight run, |a - b| / (atol +
// rtol |b|), at the new run's tolerances and at 1e-7: each weighs the headspace as
// finely as the digester asks, by its own error measure. A method may stop instead.
// Method 5 steps with the run's fixed step and no error control.
TEST(DigesterGasLine, EveryMethodThatSucceedsEndsOnTheGasOfATightRun) {
  auto linear = [](int32_t method, double rtol, double atol) {
    EngineCase w = digester(853);
    w.method() = method;
    w.rc(1) = rtol;
    w.rc(2) = atol;
    GasEnding r;
    for (int call = 0; call < 24 && r.succeeded; ++call) {
      w.tStart = 0.25 * call;
      w.tEnd = w.tStart + 0.25;
      w.call();
      r.succeeded = std::abs(w.status()) == 2;
      w.status() = 2;
    }
    r.gas = w.stream_value(4, 1);
    return r;
  };
  const GasEnding tight = linear(21, 1e-10, 1e-10);
  ASSERT_TRUE(tight.succeeded);
  for (const auto& [rtol, atol] : {std::pair{1e-3, 1e-2}, std::pair{1e-7, 1e-7}}) {
    for (int32_t method = 0; method <= 35; ++method) {
      if (method == 5) continue;
      SCOPED_TRACE(testing::Message() << "method " << method << " at " << rtol);
      const GasEnding r = linear(method, rtol, atol);
      if (!r.succeeded) continue;
      EXPECT_LE(std::fabs(r.gas - tight.gas) / (atol + rtol * std::fabs(tight.gas)), 10.0)
          << r.gas << " kg/h against " << tight.gas;
    }
  }
}

}  // namespace
