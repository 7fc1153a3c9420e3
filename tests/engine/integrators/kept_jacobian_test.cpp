// The one-step implicit methods (20, 21, 27, 32, 33) through the engine call: the
// Jacobian a call leaves serves the next only where that one goes on from it, and never
// past a change of the states, the parameters or the rates themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "driver/driver_state.h"
#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

struct Method {
  int32_t code;
  const char* name;
};
const Method kMethods[] = {
    {20, "RADAU"}, {21, "RADAU5"}, {27, "SDIRK4"}, {32, "SODEX"}, {33, "SEULEX"}};

class KeptJacobian : public ::testing::TestWithParam<Method> {
protected:
  EngineCase works() const {
    test_user_log()->derivativeTimes.clear();  // the test models' library answers the units
    EngineCase w;
    w.method() = GetParam().code;
    w.rc(1) = 1e-8;
    w.rc(2) = 1e-10;
    return w;
  }
  static int64_t jacobians() { return velda::engine::current_run()->counts.jacobians; }
  static void call_to(EngineCase& w, double tEnd) {
    w.tEnd = tEnd;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << "to " << tEnd;
  }
};

std::string method_name(const ::testing::TestParamInfo<Method>& info) { return info.param.name; }

// On a linear decay the Jacobian never needs renewing: a call that goes on where the last
// ended forms none of its own. States changed between calls, or a parameter, start the
// call on a fresh one, and each call's result is that of the problem it integrates.
TEST_P(KeptJacobian, ServesOnlyACallThatGoesOnFromTheLastOne) {
  EngineCase w = works();
  w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
  call_to(w, 1.0);
  const int64_t first = jacobians();
  EXPECT_GT(first, 0);
  call_to(w, 2.0);
  EXPECT_EQ(jacobians(), first) << "a call that goes on keeps the Jacobian";
  EXPECT_NEAR(w.states[0], std::exp(-2.0), 1e-7);
  EXPECT_NEAR(w.states[1], 2.0 * std::exp(-2.0), 1e-7);

  w.states = {5.0, 0.5};  // changed between calls
  call_to(w, 3.0);
  const int64_t afterStates = jacobians();
  EXPECT_GE(afterStates, first + 1) << "changed states";
  EXPECT_NEAR(w.states[0], 5.0 * std::exp(-1.0), 1e-6);
  EXPECT_NEAR(w.states[1], 0.5 * std::exp(-1.0), 1e-7);

  const std::vector<double> atThree = w.states;
  call_to(w, 3.5);  // goes on again
  EXPECT_EQ(jacobians(), afterStates);
  const std::vector<double> atThreeAndAHalf = w.states;
  w.parameters.back() = 3.0;  // the decay rate, changed between calls
  call_to(w, 4.0);
  EXPECT_GE(jacobians(), afterStates + 1) << "a changed parameter";
  EXPECT_NEAR(w.states[0], atThreeAndAHalf[0] * std::exp(-1.5), 1e-6);
  EXPECT_NEAR(atThreeAndAHalf[0], atThree[0] * std::exp(-0.5), 1e-6);
}

// The rate doubles at t = 1, where one call ends and the next starts, with nothing the
// caller changed: the kept Jacobian no longer fits, the first step finds its iteration
// contracting too slowly, is followed by a fresh Jacobian where it converges and passes
// and taken again on one where it does not, and the result is the switched problem's to
// the tolerance.
TEST_P(KeptJacobian, ARateThatSwitchesWhereACallStartsGetsAFreshJacobian) {
  EngineCase w = works();
  w.add_user_unit(17, 2, {1.0, 2.0, 1.0}, {}, {1.0, 2.0});
  call_to(w, 0.5);
  call_to(w, 1.0);
  const int64_t before = jacobians();
  EXPECT_GT(before, 0);
  call_to(w, 1.5);
  EXPECT_GE(jacobians(), before + 1);
  const double exact = std::exp(-1.0 - 2.0 * 0.5);
  EXPECT_NEAR(w.states[0], exact, 1e-6);
  EXPECT_NEAR(w.states[1], 2.0 * exact, 2e-6);
  call_to(w, 2.0);
  EXPECT_NEAR(w.states[0], std::exp(-3.0), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(OneStepMethods, KeptJacobian, ::testing::ValuesIn(kMethods), method_name);

}  // namespace
