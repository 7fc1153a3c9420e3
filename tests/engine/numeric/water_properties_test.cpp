#include "numeric/water_properties.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velda::engine {
namespace {

// Relative agreement to about six significant digits.
void expect_close(double actual, double expected, double rel = 1e-5) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << "expected " << expected;
}

struct WaterRow {
  double T;
  double viscosity;       // Pa s
  double density;         // kg/m3
  double vapourPressure;  // Pa
  double surfaceTension;  // N/m
  double latentHeat;      // kJ/kg
};

TEST(WaterProperties, ReferenceTable) {
  const WaterRow rows[] = {
      {0.0, 1.77911e-3, 999.840, 610.786, 0.07583, 2501.968},
      {20.0, 1.00014e-3, 998.250, 2338.16, 0.07287, 2453.32},
      {30.0, 7.97525e-4, 995.793, 4244.35, 0.07139, 2429.35},
  };
  for (const WaterRow& r : rows) {
    SCOPED_TRACE(r.T);
    expect_close(WATER::Viscosity(r.T), r.viscosity);
    expect_close(WATER::Density(r.T), r.density);
    expect_close(WATER::VapourPressure(r.T), r.vapourPressure);
    expect_close(WATER::SurfaceTension(r.T), r.surfaceTension);
    expect_close(WATER::LatentHeat(r.T), r.latentHeat);
  }
}

// The vapour pressure must follow the steam tables over the liquid range; adding the
// tau^6 term instead of subtracting it would put it some 16 % high.
TEST(WaterProperties, VapourPressureFollowsSteamTables) {
  const struct {
    double T, p;
  } table[] = {{0.01, 611.66}, {20.0, 2339.2}, {50.0, 12352.0}, {100.0, 101325.0}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.T);
    expect_close(WATER::VapourPressure(row.T), row.p, 2e-3);
  }
}

TEST(WaterProperties, KinematicViscosityAndSaturationTemperature) {
  expect_close(WATER::KinematicViscosity(20.0), 1.00189e-6);
  expect_close(WATER::SaturationTemperature(1.0), 99.7253);
  expect_close(WATER::SaturationTemperature(2.0), 120.353);
  expect_close(WATER::SaturationTemperature(10.0), 179.893);
  expect_close(WATER::LatentHeat(100.0), 2257.24);
}

TEST(WaterProperties, GasDiffusivitiesAt20C) {
  expect_close(DIFF_O2(20.0), 2.82777e-9);
  expect_close(DIFF_N2(20.0), 2.34909e-9);
  expect_close(DIFF_NH3(20.0), 2.05148e-9);
  expect_close(DIFF_M63(20.0), 2.83607e-9);
  expect_close(DIFF_M174(20.0), 7.42603e-9);
  // The fixed-gas functions are DIFF with their own molar mass and volume.
  EXPECT_DOUBLE_EQ(DIFF_O2(15.0), DIFF(15.0, 32.0, 0.0256));
}

TEST(WaterProperties, DiffusivityScalesAsWilkeChang) {
  const double base = DIFF(15.0, 50.0, 0.05);
  expect_close(base, 2.049893e-9);
  // sqrt(M) in the numerator, V^0.6 in the denominator.
  expect_close(DIFF(15.0, 200.0, 0.05), 2.0 * base, 1e-12);
  expect_close(DIFF(15.0, 50.0, 0.1), base / std::pow(2.0, 0.6), 1e-12);
}

}  // namespace
}  // namespace velda::engine
