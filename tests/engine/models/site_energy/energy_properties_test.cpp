// The property functions and small routines of the energy units: gas enthalpy and
// humidity, the mean temperature difference, the part-load curve, the aerator law and
// the calendar.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/site_energy/activated_sludge_details.h"
#include "models/site_energy/aeration_equipment.h"
#include "models/site_energy/chp.h"
#include "models/site_energy/electricity_demand.h"
#include "models/site_energy/heat_exchangers.h"
#include "models/sludge_energy/gas_properties.h"

namespace velda::engine {
namespace {

TEST(EnergyProperties, GasEnthalpyAndHumidity) {
  EXPECT_NEAR(VENTH(100.0, kVenthWater), 188064.0, 1.0);
  EXPECT_NEAR(VENTH(100.0, kVenthNitrogen), 104230.0, 1.0);
  EXPECT_NEAR(VENTH(35.0, kVenthMethane), 76858.0, 1.0);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(VENTH(0.0, i), 0.0);
    EXPECT_LT(VENTH(-5.0, i), 0.0);
  }
  EXPECT_NEAR(HUMID(35.0, 28.84, 1.013), 0.0367, 0.00005);
  EXPECT_EQ(HUMID(0.0, 28.84, 1.013), 0.0);
  EXPECT_EQ(HUMID(-3.0, 10.0, 5.0), 0.0);
  // Above the boiling point the content is the vapour pressure over 0.1 mmHg.
  EXPECT_NEAR(HUMID(101.0, 18.0, 1.013), 7874.0, 5.0);
}

TEST(EnergyProperties, MeanTemperatureDifference) {
  EXPECT_NEAR(mean_temperature_difference(20.0, 10.0), 10.0 / std::log(2.0), 1e-12);
  EXPECT_NEAR(mean_temperature_difference(20.0, 10.0), 14.427, 0.0005);
  EXPECT_DOUBLE_EQ(mean_temperature_difference(10.0, -5.0), 7.5);
  EXPECT_DOUBLE_EQ(mean_temperature_difference(8.0, 8.0), 8.0);
}

TEST(EnergyProperties, PartLoadCurveHoldsItsLastRowAboveIt) {
  const double curve[] = {50.0, 90.0, 80.0, 100.0, 100.0, 100.0};
  EXPECT_DOUBLE_EQ(INTERPOLATE(75.0, curve, 2, 1), 0.95);
  EXPECT_DOUBLE_EQ(INTERPOLATE(120.0, curve, 2, 2), 1.0);
  EXPECT_DOUBLE_EQ(INTERPOLATE(10.0, curve, 1, 2), 0.8);
}

TEST(EnergyProperties, TheAeratorLawIsSolvedFromAPositiveStart) {
  const double c1 = 3.65, c2 = 1.17, c3 = 0.5, K = 4.0;
  const double scale = 9810.0 * 0.02051400985625363;
  for (double start : {0.0, 0.01, 1.0}) {
    const double u = EVALP(c1, c2, c3, K, start) / scale;
    ASSERT_GT(u, 0.0);
    const double law = (c1 * u * std::exp(-c2 * u) + c3 * std::sqrt(u)) * 1e-5;
    EXPECT_NEAR(law, K * 0.002091132503185895 / 3600.0, 0.005 * law) << start;
  }
}

TEST(EnergyProperties, CalendarMonthsAndRanges) {
  EXPECT_EQ(DAYSINMONTH(2024, 2), 29);
  EXPECT_EQ(DAYSINMONTH(1900, 2), 28);
  EXPECT_EQ(DAYSINMONTH(2000, 2), 29);
  EXPECT_EQ(DAYSINMONTH(2023, 4), 30);
  EXPECT_TRUE(ISINMONTH(1, 10, 4));
  EXPECT_TRUE(ISINMONTH(12, 10, 4));
  EXPECT_FALSE(ISINMONTH(4, 10, 4));
  EXPECT_TRUE(ISINHOUR(23, 23, 7));
  EXPECT_TRUE(ISINHOUR(6, 23, 7));
  EXPECT_FALSE(ISINHOUR(7, 23, 7));
}

TEST(EnergyProperties, TheCalendarCountsDaysFromItsStart) {
  std::vector<double> O(140, 0.0);
  O[105] = 2024, O[106] = 1, O[107] = 31, O[108] = 3;  // Wednesday, 31 January 2024
  ElectricityDemand e;
  e.begin_tables();
  e.add_tables(O.data());
  auto day = [&](double t) {
    const CalendarDay c = e.calendar(t);
    return std::vector<int>{c.year, c.month, c.day, c.weekday, c.hour};
  };
  EXPECT_EQ(day(24.0), (std::vector<int>{2024, 2, 1, 3, 0}));
  EXPECT_EQ(day(29.0 * 24.0 + 7.5), (std::vector<int>{2024, 2, 29, 3, 8}));
  EXPECT_EQ(day(23.5),
            (std::vector<int>{2024, 2, 1, 3, 1}));  // past hour 23: hour 1 of the next day
  EXPECT_EQ(day(366.0 * 24.0), (std::vector<int>{2025, 1, 31, 4, 0}));
  EXPECT_EQ(day(146097.0 * 24.0 + 1.0), (std::vector<int>{2424, 1, 31, 2, 1}));
  EXPECT_EQ(day(std::nan("")), (std::vector<int>{2024, 1, 31, 2, 0}));
  EXPECT_EQ(day(1e300)[3], day(1e300)[3]);  // far beyond any run: still an answer
}

TEST(EnergyProperties, BatchReactorSolidsAverageTheLayersThatHoldLiquid) {
  // Four layers of 25 m3. Code 1701: 11 components a layer (component 10 the solids) and
  // the controller's integral; code 1720: 14 (component 13 the solids), six values carried
  // and the integral.
  const struct {
    int32_t code;
    int stride, solids;
  } cases[] = {{1701, 12, 10}, {1720, 21, 13}};
  for (const auto& c : cases) {
    const int L = 4;
    std::vector<double> y(1 + L * c.stride, 0.0);
    for (int k = 1; k <= L; ++k) y[1 + (k - 1) * c.stride + c.solids] = 1000.0 * k;
    const double p[] = {double(L), 0.0, 100.0};
    y[0] = 100.0;
    EXPECT_DOUBLE_EQ(SBRMLSS(c.code, y.data(), p), 2500.0) << c.code;
    y[0] = 50.0;  // half full: the bottom two layers
    EXPECT_DOUBLE_EQ(SBRMLSS(c.code, y.data(), p), 3500.0) << c.code;
    EXPECT_EQ(SBRMLSS(501, y.data(), p), 0.0);
  }
}

}  // namespace
}  // namespace velda::engine
