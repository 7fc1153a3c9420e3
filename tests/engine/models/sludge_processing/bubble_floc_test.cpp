// The bubble and floc correlations of the flotation units, on the cases worked by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "models/sludge_processing/bubble_floc.h"
#include "numeric/water_properties.h"

namespace {

using namespace velda::engine;

TEST(BubbleFloc, IdealGasDensityOfAir) {
  EXPECT_NEAR(IDEALGASDENSITY(28.84, 273.15, 1.0), 1.2867, 5e-5);
  // 22.414 litres is the molar volume at 273.15 K and 1 atm, so the tight tolerance ties the
  // function to that reference point.
  EXPECT_NEAR(IDEALGASDENSITY(28.84, 273.15, 1.0), 28.84 / 22.414, 1e-12);
  EXPECT_GT(IDEALGASDENSITY(28.84, 273.15, 2.0), IDEALGASDENSITY(28.84, 273.15, 1.0));
  EXPECT_LT(IDEALGASDENSITY(28.84, 300.0, 1.0), IDEALGASDENSITY(28.84, 273.15, 1.0));
}

// Sizes are passed in micrometres, but the expected power laws take millimetres: 1400 enters as
// 1.4. The boundary itself belongs to the coarse law, and 1399 still uses the fine one.
TEST(BubbleFloc, FlocDensitySwitchesLawAt1400Micrometres) {
  const struct {
    double s, expected;
  } cases[] = {
      {1400.0, 1000.0 + 3.33 * std::pow(1.4, -0.216)},
      {1399.0, 1000.0 + 3.92 * std::pow(1.399, -0.698)},
      {2000.0, 1000.0 + 3.33 * std::pow(2.0, -0.216)},
      {100.0, 1000.0 + 3.92 * std::pow(0.1, -0.698)},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LAGVANKAR(1000.0, c.s), c.expected) << c.s;
}

TEST(BubbleFloc, RiseVelocityByBubbleSize) {
  const double g = 9.81, gas = 1.2, liquid = 998.0, T = 20.0;
  const double mu = WATER::Viscosity(T), sigma = WATER::SurfaceTension(T);
  // 4.9e-7 is the diameter 0.0007 m squared, and 3600 turns m/s into m/h.
  const double stokes = g * (liquid - gas) * 4.9e-7 / (18.0 * mu) * 3600.0;
  const double waveAt14 = std::sqrt(0.5 * g * 0.0014 + 2.0 * sigma / (liquid * 0.0014)) * 3600.0;
  EXPECT_NEAR(RISERATES(g, 0.0007, gas, liquid, T), stokes, 1e-12 * stokes);
  EXPECT_NEAR(RISERATES(g, 0.0014, gas, liquid, T), waveAt14, 1e-12 * waveAt14);
  // 0.00105 m lies midway between 0.0007 and 0.0014, so a linear blend weights both end velocities
  // by one half.
  EXPECT_NEAR(RISERATES(g, 0.00105, gas, liquid, T), 0.5 * (stokes + waveAt14), 1e-9 * waveAt14);
  const double small = g * (liquid - gas) * 1e-8 / (18.0 * mu) * 3600.0;
  EXPECT_NEAR(RISERATES(g, 0.0001, gas, liquid, T), small, 1e-12 * small);
}

TEST(BubbleFloc, EnrichmentFactor) {
  EXPECT_DOUBLE_EQ(NRICHMENT(0.0), 0.88904);
  // The cubic in Horner form, which gives about 0.889804 at 20.
  EXPECT_NEAR(NRICHMENT(20.0), ((8e-9 * 20 - 3e-5) * 20 + 0.000635) * 20 + 0.88904, 1e-15);
}

}  // namespace
