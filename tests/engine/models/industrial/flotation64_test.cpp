// The flotation tank on the 64-determinand set (code 262) through the engine call: the
// loads of every component from the feed to the effluent and the float, no removal
// without recycle, the whole feed as float at a desludge rate of 100 %, and the set-ups
// its start check refuses.

#include <gtest/gtest.h>

#include <vector>

#include "industrial_fixture.h"

namespace {

using namespace industrial_test;

constexpr int kN = 3;
constexpr double kQ = 20.0;

// Three stages of a 50 m3, 3 m deep tank, started at the feed's concentrations.
struct Tank {
  EngineCase w;
  Tank(double desludge, double recycle, double pH = 7.3) {
    w.add_streams(3);
    add_held_feed(w, 1, kQ, pH);
    std::vector<double> y(1 + 64 * kN, 0.0);
    y[0] = 12.0;
    for (int s = 0; s < kN; ++s)
      for (int c = 1; c <= 64; ++c) y[1 + 64 * s + c - 1] = feed_value(w, 1, C(c));
    w.add_unit(262, {1}, {2, 3}, {kN, 50.0, 3.0}, {5.0, 80.0, 50.0, 100.0, 50.0, desludge, recycle},
               y, {});
    w.rc(1) = 1e-10;
    w.rc(2) = 1e-10;
  }
  double load(int c) const {
    return w.stream_value(2, 1) * w.stream_value(2, C(c)) +
           w.stream_value(3, 1) * w.stream_value(3, C(c));
  }
};

TEST(Flotation64, FloatsTheParticulatesAndKeepsEveryLoad) {
  Tank t(5.0, 20.0);
  // 500 h in calls of 25 h, as a run makes them: one call may not take more than the
  // step budget's ceiling of attempts, whatever its span.
  for (int call = 1; call <= 20; ++call) {
    t.w.tEnd = 25.0 * call;
    t.w.call();
    ASSERT_EQ(t.w.status(), -2) << "call " << call;
  }
  EXPECT_DOUBLE_EQ(t.w.stream_value(3, 1), 0.05 * kQ);
  EXPECT_DOUBLE_EQ(t.w.stream_value(2, 1), 0.95 * kQ);
  for (int c = 1; c <= 64; ++c) {
    const double in = kQ * feed_value(t.w, 1, C(c));
    EXPECT_NEAR(t.load(c), in, 1e-7 * in) << c;
  }
  // The float is thicker in particulates than the effluent, not in solubles.
  EXPECT_GT(t.w.stream_value(3, C(6)), 5.0 * t.w.stream_value(2, C(6)));
  EXPECT_NEAR(t.w.stream_value(3, C(8)), t.w.stream_value(2, C(8)), 1e-7);
  EXPECT_NEAR(t.w.stream_value(3, C(50)), t.w.stream_value(2, C(50)), 1e-7);  // a compound
  // The digestion components, which it does not treat, pass on with both outlets.
  for (int c : {65, 90})
    EXPECT_NEAR(t.load(c), kQ * feed_value(t.w, 1, C(c)), 1e-9 * kQ * feed_value(t.w, 1, C(c)))
        << c;
  EXPECT_EQ(t.w.stream_value(2, 3), 7.3);
  EXPECT_EQ(t.w.stream_value(3, 3), 7.3);
}

TEST(Flotation64, WithoutRecycleNothingFloatsAndAtFullDesludgeNothingIsClarified) {
  Tank none(10.0, 0.0, 0.0);  // a feed without pH leaves at 7
  none.w.call();
  ASSERT_EQ(none.w.status(), -2);
  for (int c = 1; c <= 64; ++c) {
    EXPECT_NEAR(none.w.stream_value(3, C(c)), feed_value(none.w, 1, C(c)), 1e-9) << c;
    EXPECT_NEAR(none.w.stream_value(2, C(c)), feed_value(none.w, 1, C(c)), 1e-9) << c;
  }
  EXPECT_EQ(none.w.stream_value(2, 3), 7.0);

  Tank all(100.0, 20.0);
  all.w.call();
  ASSERT_EQ(all.w.status(), -2);
  EXPECT_EQ(all.w.stream_value(3, 1), kQ);
  for (int e = 1; e <= kRecord; ++e) EXPECT_EQ(all.w.stream_value(2, e), 0.0) << e;
}

TEST(Flotation64, StartCheckRefusesWhatItCannotIndex) {
  for (int spoil = 0; spoil < 4; ++spoil) {
    Tank t(5.0, 20.0);
    if (spoil == 0) t.w.parameters[0] = 0;  // no stages
    if (spoil == 1) t.w.parameters[1] = 0;  // no volume
    if (spoil == 2) t.w.states.pop_back();  // a stage short
    if (spoil == 3) t.w.processes[4] = 0;   // no float outlet
    const std::vector<double> states = t.w.states, streams = t.w.streams;
    t.w.call();
    EXPECT_EQ(t.w.status(), 3) << spoil;
    EXPECT_EQ(t.w.states, states) << spoil;
    EXPECT_EQ(t.w.streams, streams) << spoil;
  }
}

}  // namespace
