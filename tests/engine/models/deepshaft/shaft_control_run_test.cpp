// A controller on a deep shaft through the engine call: a PI controller
// measuring the dissolved oxygen of the shaft's last stage drives its downcomer
// air.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shaft_works.h"

namespace shaft_works {
namespace {

constexpr double kGain = 50.0, kIntegralTime = 2.0,
                 kSetPoint = 8.0;  // Nm3/h per g/m3, h

TEST(ShaftControl, APiControllerOnTheDowncomerAirHoldsTheStageOxygen) {
  ShaftOptions o;
  Works w({o});
  const Shaft& s = w.shafts[0];
  // Measured: process, stage N, code 7 (dissolved oxygen); manipulated:
  // process, code 1 (downcomer air). PI action, output 0 to 5000, direct sign;
  // no hysteresis.
  std::vector<double> p(19, 0.0);
  const double head[12] = {2, double(s.unit), double(s.N), 7, 2, double(s.unit), 0, 1,
                           2, 5000,           0,           1};
  for (int k = 0; k < 12; ++k) p[k] = head[k];
  p[14] = -1e9;
  p[15] = 1e9;
  // The integral starts where the output is the air the shaft was given (about
  // 613).
  const double I0 = w.operation(0, 4) * kIntegralTime / kGain;
  const int32_t pid =
      w.ec.add_unit(1001, {}, {}, p, {kGain, kIntegralTime, 0.0, kSetPoint, 0, 0, 0, 0}, {I0},
                    {0, -1, 0, 0, 0, 0, 0, 0});
  const int32_t integral = w.ec.processes[11 * (pid - 1) + 8];
  w.ec.status() = 1;
  ASSERT_TRUE(w.run_to(30.0));
  const double DO = w.state(0, s.N, 7);
  EXPECT_NEAR(DO, kSetPoint, 0.01);
  EXPECT_NEAR(w.stream(s.effluent, 16), DO, 1e-12);
  // The air in force is the controller's law, u = K (I / Ti + e), and less than
  // at the start: the shaft was over-aerated.
  const double I = w.ec.states[integral - 1];
  const double air = w.operation(0, 4);
  EXPECT_NEAR(air, kGain * (I / kIntegralTime + (kSetPoint - DO)), 1e-6 * air);
  EXPECT_LT(air, kGain * I0 / kIntegralTime);
  EXPECT_GT(air, 0.0);
}

// Controllers whose targets no deep-shaft routine serves make the start call
// answer 3 and leave every array as it was.
TEST(ShaftControl, TargetsNoRoutineServesAreRefusedAtTheStart) {
  struct Case {
    const char* what;
    int model;
    int stage, code;  // measured
    int outCode = 1;  // manipulated
  } cases[] = {
      {"code 14", 2710, 3, 14},
      {"a stage beyond the shaft", 2710, 14, 7},
      {"a target on an ASM3 shaft", 2730, 3, 7},
      {"the air of an ASM3 shaft", 2730, 3, 7, 2},
      {"manipulated code 3", 2703, 3, 7, 3},
  };
  for (const Case& c : cases) {
    ShaftOptions o;
    o.model = c.model;
    Works w({o});
    const Shaft& s = w.shafts[0];
    std::vector<double> p(19, 0.0);
    const double head[12] = {2,
                             double(s.unit),
                             double(c.stage),
                             double(c.code),
                             2,
                             double(s.unit),
                             0,
                             double(c.outCode),
                             2,
                             5000,
                             0,
                             1};
    for (int k = 0; k < 12; ++k) p[k] = head[k];
    p[14] = -1e9;
    p[15] = 1e9;
    w.ec.add_unit(1001, {}, {}, p, {kGain, kIntegralTime, 0.0, kSetPoint, 0, 0, 0, 0}, {0.0},
                  {0, -1, 0, 0, 0, 0, 0, 0});
    w.ec.status() = 1;
    const Works before = w;
    w.ec.tEnd = 24.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3) << c.what;
    EXPECT_EQ(w.ec.states, before.ec.states) << c.what;
    EXPECT_EQ(w.ec.operations, before.ec.operations) << c.what;
    EXPECT_EQ(w.ec.streams, before.ec.streams) << c.what;
  }
}

}  // namespace
}  // namespace shaft_works
