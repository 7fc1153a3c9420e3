// Tanks that keep no state for the pH, filled and then drawn down by their return with
// nothing coming in, into a mixer beside another stream: what they return is the water
// they took in, at its pH, and the mixer weighs that pH as it weighs any other.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "evaluation_call.h"

namespace {

// [H+] of a mix of flows Q1 at pH1 and Q2 at pH2, from [H+] - Kw/[H+] = the flow-weighted
// mean of [H+] less that of [OH-], Kw = 1e-14.
double mixed_ph(double Q1, double pH1, double Q2, double pH2) {
  const double Q = Q1 + Q2;
  const double D = (Q1 * (std::pow(10.0, -pH1) - std::pow(10.0, pH1 - 14.0)) +
                    Q2 * (std::pow(10.0, -pH2) - std::pow(10.0, pH2 - 14.0))) /
                   Q;
  return -std::log10((D + std::sqrt(D * D + 4e-14)) / 2.0);
}

// Streams: 6 a sewer (a feed at pH 6, 350 m3/h for the first half hour, then 300), whose
// weir passes 300 on to stream 7 and spills the rest to stream 1, the tank's inflow (50
// m3/h, then none: a record cleared to 0); 2 the tank's return, 3 its overflow, 4 another
// feed of 300 m3/h at pH 8 (the storage tanks' control stream), 5 the mix of 2 and 4. Each
// tank starts with 200 m3 at 15 degC and returns 100 m3/h: the storm tank's pump, the
// balancing tank's and the wet well's (whose only outlet is stream 2), and the off-line
// tank's return, which lifts stream 4 to 400 m3/h.
// After the second half hour the tank still holds 125 m3, the water it took in and
// held, at pH 6.
TEST(HeldWater, ATankDrawnDownWithNothingComingInReturnsItsWaterAtThePhItTookIn) {
  struct Case {
    int32_t code;
    std::vector<double> P, O, y, outputs;
    std::vector<int32_t> outlets;
  };
  std::vector<double> storage(18, 0.0);
  storage[0] = 4.0, storage[11] = 0.2, storage[12] = 0.5, storage[13] = 500.0, storage[14] = 10.0;
  std::vector<double> tank(17, 0.0);
  tank[11] = 200.0, tank[15] = 15.0, tank[0] = 40.0;
  std::vector<double> balancing(26, 0.0);
  balancing[0] = 200.0, balancing[1] = 15.0, balancing[3] = 40.0;
  std::vector<double> well(25, 0.0);
  well[0] = 40.0, well[23] = 200.0, well[24] = 15.0;
  const std::vector<Case> cases{
      {41, storage, {400.0, 0.0}, tank, {}, {2, 3}},
      {101, storage, {400.0, 100.0}, tank, {}, {2, 3}},
      {1101, {1.0, 500.0, 0.0}, {100.0}, balancing, {0.0}, {2, 3}},
      {1301, {}, {50.0, 100.0, 20.0, 1e9, 0.0, 1e9}, well, {-1.5, -1.0, -1.5, -1.0}, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EngineCase w;
    w.add_streams(7);
    w.add_feed(6, 2, 350.0, 350.0);
    w.influent[2] = 6.0;
    w.add_feed(4, 2, 300.0, 300.0);
    w.influent[186 + 2] = 8.0;
    w.add_unit(10601, {6}, {7, 1}, {}, {300.0}, {}, {});
    w.add_unit(c.code, {1}, c.outlets, c.P, c.O, c.y, c.outputs);
    w.add_unit(10401, {2, 4}, {5}, {}, {}, {}, {});
    w.default_order();
    w.rc(1) = w.rc(2) = 1e-9;
    for (const double Q : {350.0, 300.0}) {
      w.influent[0] = w.influent[93] = Q;
      w.tEnd = w.tStart + 0.5;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2);
      w.status() = 2;
      w.tStart = w.tEnd;
    }
    ASSERT_EQ(w.stream_value(1, 1), 0.0);
    const double Qr = w.stream_value(2, 1);
    ASSERT_NEAR(Qr, 100.0, 1e-6);
    EXPECT_NEAR(w.stream_value(2, 3), 6.0, 1e-12);
    EXPECT_NEAR(w.stream_value(5, 3), mixed_ph(Qr, 6.0, 300.0, 8.0), 1e-9);
    EXPECT_NEAR(w.stream_value(5, 3), 7.71133, 1e-5);  // 1:3 of pH 6 and 8
  }
}

// A tank all but drawn empty, below the billionth of its size from which a tank with
// nothing flowing in counts as mixed, with its pump still drawing its last drop: that drop
// is its water, at the temperature it holds (15 degC), not blended towards the dry
// inflow's 0.
TEST(HeldWater, ATanksLastDropLeavesAtTheTemperatureItHolds) {
  EngineCase w;
  w.add_streams(3);
  w.add_feed(1, 2, 0.0, 0.0);
  std::vector<double> y(26, 0.0);
  y[0] = 5e-8, y[1] = 15.0, y[3] = 40.0;
  w.add_unit(1101, {1}, {2, 3}, {1.0, 500.0, 0.0}, {100.0}, y, {0.0});
  w.default_order();
  EvaluationCall e(w);
  e.evaluate(y);
  ASSERT_GT(e.streams[93], 0.0);
  EXPECT_EQ(e.streams[93 + 1], 15.0);
}

}  // namespace
