// Molar mass and enthalpy of gas mixtures against values worked from the heat-capacity
// polynomials.

#include <gtest/gtest.h>

#include "models/sludge_energy/gas_enthalpy.h"

namespace {

using namespace velda::engine;

TEST(GasEnthalpy, MolarMass) {
  EXPECT_DOUBLE_EQ(GASMW(1, 0, 0, 0, 0, 0), 28.0);
  EXPECT_DOUBLE_EQ(GASMW(0.79, 0.21, 0, 0, 0, 0), 28.84);
  // The fixed order N2, O2, CO2, SO2, H2O, CH4.
  EXPECT_DOUBLE_EQ(GASMW(0, 0, 1, 2, 3, 4), 44.0 + 128.0 + 54.0 + 64.0);
}

TEST(GasEnthalpy, IntegratesTheHeatCapacityFromZeroCelsius) {
  struct Case {
    const char* gas;
    double T;
    double x[6];
    double h;  // MJ/kg
  };
  const Case cases[] = {
      {"nitrogen", 100.0, {1, 0, 0, 0, 0, 0}, 0.1041943},
      {"air", 1000.0, {0.79, 0.21, 0, 0, 0, 0}, 1.0962811},
      {"methane, last in the order", 100.0, {0, 0, 0, 0, 0, 1}, 0.2310171},
      {"air doubled", 1000.0, {1.58, 0.42, 0, 0, 0, 0}, 1.0962811},
      {"no gas", 100.0, {0, 0, 0, 0, 0, 0}, 0.0},
  };
  for (const Case& c : cases) {
    const auto& x = c.x;
    EXPECT_NEAR(GASENTHALPY(c.T, x[0], x[1], x[2], x[3], x[4], x[5]), c.h, 1e-7) << c.gas;
  }
  for (int i = 0; i < 6; ++i) {
    double x[6] = {0, 0, 0, 0, 0, 0};
    x[i] = 1.0;
    EXPECT_NEAR(GASENTHALPY(0.0, x[0], x[1], x[2], x[3], x[4], x[5]), 0.0, 1e-15)
        << "component " << i + 1;
    EXPECT_GT(GASENTHALPY(-20.0, x[0], x[1], x[2], x[3], x[4], x[5]), -0.1);
    EXPECT_LT(GASENTHALPY(-20.0, x[0], x[1], x[2], x[3], x[4], x[5]), 0.0);
  }
}

}  // namespace
