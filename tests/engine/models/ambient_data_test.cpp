#include "models/sludge_energy/ambient_data.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace velda::engine {
namespace {

struct AmbientRow {
  double hours, minTemp, maxTemp, rhAM, rhPM, groundMin, groundMax;
};

// The ambient unit's parameters as the front end packs them: N, the two day numbers,
// then the seven columns one after the other.
std::vector<double> pack(double startDay, double yearStartDay,
                         const std::vector<AmbientRow>& rows) {
  std::vector<double> p{static_cast<double>(rows.size()), startDay, yearStartDay};
  for (double AmbientRow::*column :
       {&AmbientRow::hours, &AmbientRow::minTemp, &AmbientRow::maxTemp, &AmbientRow::rhAM,
        &AmbientRow::rhPM, &AmbientRow::groundMin, &AmbientRow::groundMax}) {
    for (const AmbientRow& r : rows) p.push_back(r.*column);
  }
  return p;
}

void load(const std::vector<double>& p) { INITIALISEAMBIENTDATA(nullptr, p.data()); }

class AmbientData : public ::testing::Test {
protected:
  void TearDown() override { CLOSEAMBIENTDATA(); }
};

// Rows at 11:00 of three days, so that at a row's hour the daily cycle stands at the
// high value and the interpolated high can be read off directly.
const std::vector<AmbientRow> kThreeRows = {
    {491.0, 0.0, 10.0, 70.0, 50.0, 4.0, 6.0},
    {3995.0, 14.0, 30.0, 60.0, 40.0, 12.0, 16.0},
    {8003.0, 6.0, 20.0, 80.0, 65.0, 8.0, 10.0},
};

TEST_F(AmbientData, OneRowHoldsAllYearAndOnlyTheDailyCycleVaries) {
  load(pack(0.0, 0.0, {{100.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0}}));
  struct {
    double hourOfDay, air, humidity, ground;
  } cycle[] = {
      {5.0, 10.0, 70.0, 10.0},   // mean, rising
      {11.0, 15.0, 80.0, 12.0},  // high: the afternoon humidity
      {17.0, 10.0, 70.0, 10.0},  // mean, falling
      {23.0, 5.0, 60.0, 8.0},    // low: the morning humidity
  };
  for (double day : {0.0, 4.0, 100.0, 300.0, 400.0}) {
    for (const auto& c : cycle) {
      const double t = 24.0 * day + c.hourOfDay;
      SCOPED_TRACE(t);
      EXPECT_NEAR(AIRTEMP(t), c.air, 1e-9);
      EXPECT_NEAR(RELHUMIDITY(t), c.humidity, 1e-9);
      EXPECT_NEAR(GROUNDTEMP(t), c.ground, 1e-9);
    }
  }
}

TEST_F(AmbientData, RunStartingAtSixReachesTheHighFiveHoursLater) {
  // 06:00 on a realistic day number; the year began ten days earlier.
  load(pack(45302.25, 45292.0, {{100.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0}}));
  EXPECT_NEAR(AIRTEMP(5.0), 15.0, 1e-6);   // 11:00
  EXPECT_NEAR(AIRTEMP(17.0), 5.0, 1e-6);   // 23:00
  EXPECT_NEAR(AIRTEMP(11.0), 10.0, 1e-3);  // 17:00, the mean
  EXPECT_NEAR(RELHUMIDITY(29.0), 80.0, 1e-6);
}

TEST_F(AmbientData, InterpolatesBetweenRowsAndAcrossTheYearEnd) {
  load(pack(0.0, 0.0, kThreeRows));
  // Straight lines from each row to the next, the last row running on to the first
  // row of the next year at 491 + 8760 = 9251 hours.
  auto high = [](double h) {
    if (h <= 491.0) h += 8760.0;
    if (h <= 3995.0) return 10.0 + (h - 491.0) / 3504.0 * 20.0;
    if (h <= 8003.0) return 30.0 + (h - 3995.0) / 4008.0 * -10.0;
    return 20.0 + (h - 8003.0) / 1248.0 * -10.0;
  };
  // Every hour here is 11:00 of its day.
  for (double h : {491.0, 3995.0, 8003.0, 2003.0, 6011.0, 8507.0, 8747.0, 11.0, 107.0, 467.0}) {
    SCOPED_TRACE(h);
    EXPECT_NEAR(AIRTEMP(h), high(h), 1e-9);
  }
  // Rows give exactly their own values.
  EXPECT_NEAR(AIRTEMP(3995.0), 30.0, 1e-12);
  EXPECT_NEAR(RELHUMIDITY(3995.0), 40.0, 1e-12);
  EXPECT_NEAR(GROUNDTEMP(3995.0), 16.0, 1e-12);
  // Lows at 23:00 between rows 1 and 2.
  const double f = (2015.0 - 491.0) / 3504.0;
  EXPECT_NEAR(AIRTEMP(2015.0), 0.0 + f * 14.0, 1e-9);
  EXPECT_NEAR(RELHUMIDITY(2015.0), 70.0 + f * -10.0, 1e-9);
  EXPECT_NEAR(GROUNDTEMP(2015.0), 4.0 + f * 8.0, 1e-9);
}

TEST_F(AmbientData, RunLongerThanAYearWrapsAtTheYearLength) {
  load(pack(0.0, 0.0, kThreeRows));
  for (double t : {107.0, 2003.0, 5000.0, 8507.0}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(AIRTEMP(t + 8760.0), AIRTEMP(t), 1e-9);
    EXPECT_NEAR(GROUNDTEMP(t + 2.0 * 8760.0), GROUNDTEMP(t), 1e-9);
  }
}

TEST_F(AmbientData, HourOfYearCountsFromTheRunsStartDay) {
  // The run starts at 00:00 ten days into the year: t = 0 is hour 240 of the year.
  load(pack(45302.0, 45292.0, kThreeRows));
  EXPECT_NEAR(AIRTEMP(3995.0 - 240.0), 30.0, 1e-6);
  EXPECT_NEAR(AIRTEMP(2003.0 - 240.0), 10.0 + 1512.0 / 3504.0 * 20.0, 1e-6);
}

TEST_F(AmbientData, ReloadReplacesTheTablesWhateverTheirSize) {
  const auto oneRow = pack(0.0, 0.0, {{100.0, -2.0, 2.0, 90.0, 95.0, 1.0, 3.0}});
  load(pack(0.0, 0.0, kThreeRows));
  load(oneRow);
  for (double t : {11.0, 2003.0, 3995.0, 8507.0}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(AIRTEMP(t), 2.0, 1e-9);
    EXPECT_NEAR(RELHUMIDITY(t), 95.0, 1e-9);
    EXPECT_NEAR(GROUNDTEMP(t), 3.0, 1e-9);
  }
  CLOSEAMBIENTDATA();
  load(oneRow);
  load(pack(0.0, 0.0, kThreeRows));
  EXPECT_NEAR(AIRTEMP(3995.0), 30.0, 1e-12);
  EXPECT_NEAR(AIRTEMP(8507.0), 20.0 - 504.0 / 1248.0 * 10.0, 1e-9);
}

TEST_F(AmbientData, QueriesWithoutTablesAnswerZero) {
  EXPECT_EQ(AIRTEMP(11.0), 0.0);
  load(pack(0.0, 0.0, kThreeRows));
  ASSERT_NE(AIRTEMP(11.0), 0.0);
  CLOSEAMBIENTDATA();
  CLOSEAMBIENTDATA();  // harmless when nothing is loaded
  EXPECT_EQ(AIRTEMP(11.0), 0.0);
  EXPECT_EQ(RELHUMIDITY(11.0), 0.0);
  EXPECT_EQ(GROUNDTEMP(11.0), 0.0);
}

TEST_F(AmbientData, TablesBelongToTheLoadingThread) {
  load(pack(0.0, 0.0, kThreeRows));
  double elsewhere = -1.0;
  std::thread([&] { elsewhere = AIRTEMP(3995.0); }).join();
  EXPECT_EQ(elsewhere, 0.0);
  EXPECT_NEAR(AIRTEMP(3995.0), 30.0, 1e-12);
}

}  // namespace
}  // namespace velda::engine
