// The gas mixture functions on the cases worked by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "models/sludge_energy/gas_enthalpy.h"
#include "models/sludge_processing/gas_mixture.h"

namespace {

using namespace velda::engine;

// Amounts run N2, O2, CO2, SO2, H2O, CH4; kNone stands for an empty mixture.
const GasAmounts kNitrogen = {1, 0, 0, 0, 0, 0}, kAir = {0.79, 0.21, 0, 0, 0, 0}, kNone = {};

TEST(GasMixture, Density) {
  // An ideal gas fills 22.414 m3 per kmol at 0 degrees C and pressure 1, so air weighs about 1.287
  // kg/m3.
  EXPECT_NEAR(GASDENS(0.0, 1.0, 28.84), 28.84 / 22.414, 1e-12);
  // 273.15 degrees C is twice the absolute temperature of 0 degrees C, which halves the density.
  EXPECT_NEAR(GASDENS(273.15, 1.0, 28.84), 0.5 * 28.84 / 22.414, 1e-12);
  EXPECT_NEAR(GASDENS(0.0, 2.0, 28.84), 2.0 * 28.84 / 22.414, 1e-12);
  EXPECT_EQ(GASDENS(20.0, 1.0, 0.0), 0.0);
  EXPECT_NEAR(GASMW(kAir), 28.84, 1e-12);
}

TEST(GasMixture, HeatCapacity) {
  const double T = 273.15;
  EXPECT_NEAR(GASCP(0.0, kNitrogen),
              (31.14 - 0.01356 * T + 2.679e-5 * T * T - 1.168e-8 * T * T * T) * 0.001 / 28.0,
              1e-15);
  // In MJ/(kg K): the polynomial gives about 29.2 J/(mol K), and 29.2 * 0.001 / 28 is 1.04e-3.
  EXPECT_NEAR(GASCP(0.0, kNitrogen), 1.04e-3, 1e-5);
  // Amounts summing to 1 and to 2 must agree: only the proportions count.
  EXPECT_DOUBLE_EQ(GASCP(300.0, {0.4, 0.2, 0.2, 0.0, 0.2, 0.0}),
                   GASCP(300.0, {0.8, 0.4, 0.4, 0.0, 0.4, 0.0}));
  EXPECT_EQ(GASCP(100.0, kNone), 0.0);
  // The heat capacity is the slope of the enthalpy.
  const double h = 1e-3;
  EXPECT_NEAR(GASCP(400.0, kAir),
              (GASENTHALPY(400.0 + h, kAir) - GASENTHALPY(400.0 - h, kAir)) / (2 * h), 1e-9);
}

TEST(GasMixture, ViscosityAndThermalConductivity) {
  // In millipoise, so 0.175 is 1.75e-5 Pa s.
  EXPECT_NEAR(GASVISC(20.0, 1.0, kNitrogen), 0.175, 0.003);
  EXPECT_NEAR(GASVISC(20.0, 1.0, kAir), 0.181, 0.003);
  EXPECT_EQ(GASVISC(20.0, 1.0, kAir), GASVISC(20.0, 7.0, kAir));
  EXPECT_NEAR(GASVISC(300.0, 1.0, {0.4, 0.2, 0.2, 0.0, 0.2, 0.0}),
              GASVISC(300.0, 1.0, {0.8, 0.4, 0.4, 0.0, 0.4, 0.0}), 1e-15);
  // With no gas the result is exactly zero, not a division by a zero total.
  EXPECT_EQ(GASVISC(20.0, 1.0, kNone), 0.0);
  const double eta = GASVISC(20.0, 1.0, kAir);
  EXPECT_NEAR(GASTHERMALCOND(20.0, 1.0, kAir), eta * (10.4 / 28.84 + GASCP(20.0, kAir)), 1e-15);
  EXPECT_EQ(GASTHERMALCOND(20.0, 1.0, kNone), 0.0);
}

}  // namespace
