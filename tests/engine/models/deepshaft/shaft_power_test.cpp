// A deep shaft's gassed power: the work of compressing its two air supplies from the top
// pressure to the pressure at each injection depth, the same whatever the circulation
// does and whichever method integrates the works.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shaft_works.h"
#include "velda32v5.h"

namespace shaft_works {
namespace {

// The power of an isentropic compression (gamma 1.4) of n mol/s of gas at T degrees
// Celsius from the top pressure P1 to P2 (W).
double compression(double n, double T, double P2, double P1) {
  const double gamma = 1.4;
  return gamma / (gamma - 1.0) * n * 8.3144 * (T + 273.15) *
         (std::pow(P2 / P1, (gamma - 1.0) / gamma) - 1.0);
}

// Water's density (kg/m3) at T degrees Celsius.
double density(double T) {
  return 999.84 + 0.06676 * T - 0.008828 * T * T + 8.01e-5 * T * T * T - 5.1e-7 * T * T * T * T;
}

// The power (kW) of the two supplies (Nm3/h of air with an oxygen mole fraction x) into a
// shaft whose top is at 1 atm, injected at the two depths (m), the liquid at T.
double gassed_power(double downcomerAir, double riserAir, double x, double downcomerDepth,
                    double riserDepth, double T) {
  const double top = 101325.0, rho = density(T);
  const double inert = (1.0 - x) / 22.414 / 3.6;  // mol/s of the gas that is not oxygen per Nm3/h
  return (compression(inert * downcomerAir, T, top + rho * 9.81 * downcomerDepth, top) +
          compression(inert * riserAir, T, top + rho * 9.81 * riserDepth, top)) /
         1000.0;
}

struct PowerCase {
  int model, method;
};

class ShaftPower : public ::testing::TestWithParam<PowerCase> {};

// The palette's shaft with its humus tank's sludge returned, on little downcomer air
// (200 Nm3/h at 20 m) beside 400 Nm3/h of riser air at 60 m: the circulation is too
// slow to carry the downcomer's bubbles down and the airlift stalls, but the compressors
// still deliver both supplies. Two hours at a new run's tolerances, in the run's
// quarter-hour calls.
TEST_P(ShaftPower, IsTheCompressionOfBothSuppliesOnEveryMethod) {
  const PowerCase c = GetParam();
  ShaftOptions o = wide_shaft(c.model);
  ReturnWorks r = shaft_with_humus_return(o);
  Works& w = r.w;
  widen(w);
  w.operation(0, 4) = 200.0;
  w.operation(0, 5) = 400.0;
  w.ec.method() = c.method;
  w.ec.rc(1) = 1e-3;
  w.ec.rc(2) = 0.0;
  w.ec.rc(4) = 2.777778e-7;
  w.ec.rc(5) = 0.25;
  w.ec.status() = 1;
  for (double t = 0.25; t <= 2.0 + 1e-9; t += 0.25) {
    ASSERT_TRUE(w.run_to(t, 0.25)) << "status " << w.ec.status() << " at " << t;
    const double T = w.ec.states[w.shafts[0].st - 1];
    EXPECT_NEAR(w.output(0, 2), gassed_power(200.0, 400.0, 0.21, 20.0, 60.0, T), 1e-9)
        << "at " << t << " h";
  }
}

std::string name(const ::testing::TestParamInfo<PowerCase>& info) {
  return "model" + std::to_string(info.param.model) + "_method" + std::to_string(info.param.method);
}

// RADAU5 (21), ROCK2 (15) and RKC (7) on IAWQ #1 and IAWQ #3.
INSTANTIATE_TEST_SUITE_P(DeepShafts, ShaftPower,
                         ::testing::Values(PowerCase{2710, 21}, PowerCase{2710, 15},
                                           PowerCase{2710, 7}, PowerCase{2730, 21},
                                           PowerCase{2730, 15}, PowerCase{2730, 7}),
                         name);

}  // namespace
}  // namespace shaft_works
