// The airlift's property and correlation routines, from their formulas and worked values.

#include <gtest/gtest.h>

#include <cmath>

#include "models/deepshaft/airlift_correlations.h"

namespace velda::engine::deepshaft {
namespace {

TEST(AirliftCorrelations, WaterAndSolubilityAtTwentyDegrees) {
  EXPECT_NEAR(VISCOSITY(20.0), 0.001003, 2e-6);
  EXPECT_NEAR(DENSITY(20.0),
              999.84 + 0.06676 * 20 - 0.008828 * 400 + 8.01e-5 * 8000 - 5.1e-7 * 160000, 1e-9);
  // Henry constants of 4.0269e4 atm (oxygen) and about 8.0143e4 atm (nitrogen).
  EXPECT_NEAR(HENRY(20.0), 1.362e-5, 0.001e-5);
  EXPECT_NEAR(1.0 / (HENRY(20.0) * 0.018 * 101325.0 * 0.001), 4.0269e4, 1.0);
  EXPECT_NEAR(1.0 / (HENRYN(20.0) * 0.018 * 101325.0 * 0.001), 8.0143e4, 5.0);
}

TEST(AirliftCorrelations, FlotationSolubilityLine) {
  EXPECT_DOUBLE_EQ(HENRY1(0.0), 0.02751);
  EXPECT_NEAR(HENRY1(20.0), 0.04123, 1e-12);
}

TEST(AirliftCorrelations, BubbleRiseVelocityRegimes) {
  const double mu = VISCOSITY(15.0), rho = DENSITY(15.0);
  // The quadratic law holds from 0.1 mm up to 2 mm inclusive; the wave form above, Stokes below.
  EXPECT_DOUBLE_EQ(BUBVEL(mu, 15.0, 10.0, 0.002, 101325.0, 9.81, rho), 273000.0 * 0.002 * 0.002);
  EXPECT_DOUBLE_EQ(BUBVEL(mu, 15.0, 10.0, 0.0001, 101325.0, 9.81, rho), 273000.0 * 1e-8);
  const double sigma = (75.83 - 0.148 * 15.0) / 1000.0;
  EXPECT_DOUBLE_EQ(BUBVEL(mu, 15.0, 10.0, 0.003, 101325.0, 9.81, rho),
                   std::sqrt(2.0 * sigma / (0.003 * rho) + 9.81 * 0.003 / 2.0));
  const double rhoG = (10.0 * rho * 9.81 + 101325.0) / 101325.0 * 353.16 / 288.15;
  EXPECT_DOUBLE_EQ(BUBVEL(mu, 15.0, 10.0, 5e-5, 101325.0, 9.81, rho),
                   9.81 * 25e-10 * (rho - rhoG) / (18.0 * mu));
  // The jump at 2 mm is kept: just above it the bubble rises about a fifth as fast.
  EXPECT_LT(BUBVEL(mu, 15.0, 10.0, 0.0020001, 101325.0, 9.81, rho), 0.3);
}

TEST(AirliftCorrelations, GuardedCases) {
  EXPECT_EQ(FF(0.001, 0.0), 0.0);
  EXPECT_EQ(BUBSIZE(0.003, 101325.0, 10.0, 9.81, 1000.0, 0.0), 0.0);
  EXPECT_EQ(BUBSIZE(0.003, -2e5, 10.0, 9.81, 1000.0, 1e5), 0.0);
  EXPECT_DOUBLE_EQ(BUBSIZE(0.003, 101325.0, 10.0, 9.81, 1000.0, 101325.0 + 98100.0), 0.003);
  EXPECT_EQ(TURBINTD(1.0, 0.3), 0.0);
  EXPECT_EQ(MTC(0.3, 2e-9, 0.003, 1.0), 0.0);
  EXPECT_EQ(TURBINTR(1.0, 0.0, 0.3, 0.1, 1.0, 9.81), 0.0);  // no excess gas flux
  // Without liquid flow only the turbulence term of the friction remains.
  const double u = TURBINTD(0.1, 0.3);
  EXPECT_DOUBLE_EQ(DELPF(0.001, 1000.0, 1.0, 1.0, 9.81, 0.0, 0.1, 0.1, 0.001, 0.3, false),
                   4.0 * 1000.0 * u * u / 1.0);
}

TEST(AirliftCorrelations, FrictionFactorAndRiserHoldUp) {
  // Swamee-Jain with the coefficient 0.0626 and the decimal logarithm.
  const double l = std::log10(0.001 / 3.7 + 5.74 / std::pow(1e5, 0.9));
  EXPECT_DOUBLE_EQ(FF(0.001, 1e5), 0.0626 / (l * l));
  // A liquid velocity of 3.5 m/s takes the distribution parameter to its floor of 1.16.
  EXPECT_DOUBLE_EQ(GASVOIDR(0.1, 3.5), 0.1 / (1.16 * 3.6 + 0.3));
  const double C0 = 2.0 - 1.263 * 0.5 + 0.547 * 0.25 - 0.073 * 0.125;
  EXPECT_DOUBLE_EQ(GASVOIDR(0.1, 0.5), 0.1 / (C0 * 0.6 + 0.3));
}

TEST(AirliftCorrelations, DowncomerHoldUpSolvesItsBalance) {
  const double UL = 1.5, UG = 0.05, UB = 0.25;
  const double e = GASVOIDD(UL, UG, UB, 0.001);
  EXPECT_NEAR(UB * swarm_factor(e) + UG / e - UL / (1.0 - e), 0.0, 1e-4);
  EXPECT_GT(e, 0.0);
  // A start that no Newton step can use ends after a bounded number of steps.
  const double stuck = GASVOIDD(1.0, 1e-9, 5.0, 0.9);
  EXPECT_TRUE(std::isfinite(stuck) || std::isnan(stuck));
}

TEST(AirliftCorrelations, CompressionPower) {
  const double P = POWER(1.4, 1.0, 8.3144, 288.15, 2e5, 1e5);
  EXPECT_DOUBLE_EQ(P, 1.4 * 8.3144 * 288.15 / 0.4 * (std::pow(2.0, 0.4 / 1.4) - 1.0));
}

}  // namespace
}  // namespace velda::engine::deepshaft
