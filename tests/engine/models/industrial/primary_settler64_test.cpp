// The primary settling tank on the 64-determinand set through the engine call: a tank
// started at the steady state worked by hand stays there, and its outlets follow.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "industrial_fixture.h"

namespace {

using namespace industrial_test;

constexpr int kStage = 93, kN = 2;
constexpr double kQ = 10.0;

// Particulate standard determinands, and their settleable shares for the parameters
// below (7: 0.6 PartBOD/PartInertCOD, 8: 0.7 volatile, 9: 0.8 NonVolS, 10: 0.5 N and P).
bool solid(int c) {
  return (c >= 4 && c <= 7) || c == 11 || (c >= 14 && c <= 25) || (c >= 30 && c <= 37) ||
         (c >= 40 && c <= 42);
}
double share(int c) {
  if (c == 4 || c == 5) return 0.6;
  if (c == 7) return 0.8;
  if (c == 11 || (c >= 40 && c <= 42)) return 0.5;
  return 0.7;
}

// Two stages of area 50 and volume 100 each; a settling exponent of 0 makes every
// stage with solids settle at r = 50 0.05 (1 - scouring).
struct Tank {
  EngineCase w;
  double r, Qe = kQ;
  Tank(double scouring, double dryFraction, bool solids = true) {
    w.add_streams(3);
    add_held_feed(w, 1, kQ, 7.0);
    if (!solids) set_feed(w, 1, C(6), 0.0), set_feed(w, 1, C(7), 0.0);
    r = 50.0 * 0.05 * (1.0 - scouring);
    if (!solids) r = 0.0;
    // The overflow's water passes the compartments, and the sludge that their settling
    // draws sets the overflow in turn: the fixed point of the two.
    const double sludgeSolids = dryFraction * 1e6 - in(6) - in(7);
    if (sludgeSolids > 0.0)
      for (int k = 0; k < 100; ++k) Qe = kQ - (settled(6) + settled(7)) / sludgeSolids;
    // The steady state: a settleable part falls by Qe / (Qe + r) in each stage.
    std::vector<double> y(kN * kStage, 0.0);
    for (int s = 1; s <= kN; ++s) {
      double* stage = y.data() + kStage * (s - 1);
      int next = 45;
      for (int c = 1; c <= 44; ++c) {
        if (solid(c)) {
          stage[c - 1] = share(c) * in(c)*std::pow(Qe / (Qe + r), s);
          stage[next++ - 1] = (1.0 - share(c)) * in(c);
        } else {
          stage[c - 1] = in(c);
        }
      }
      for (int k = 1; k <= 20; ++k) stage[72 + k - 1] = in(44 + k);
      stage[92] = 12.0;
    }
    w.add_unit(204, {1}, {2, 3}, {kN, 100.0, 200.0, 0.05, 0.0, scouring, 0.6, 0.7, 0.8, 0.5, 1.0},
               {dryFraction}, y, {});
    w.rc(1) = 1e-10;
    w.rc(2) = 1e-10;
  }
  double in(int c) const { return feed_value(w, 1, C(c)); }
  double effluent(int c) const { return w.stream_value(2, C(c)); }
  double sludge(int c) const { return w.stream_value(3, C(c)); }
  // The settled load of determinand c over both stages.
  double settled(int c) const {
    const double rho = Qe / (Qe + r);
    return r * share(c) * in(c) * (rho + rho * rho);
  }
};

TEST(PrimarySettler64, HoldsItsSteadyStateAndDrawsTheSettledLoadAsSludge) {
  Tank t(0.0, 0.02);
  const std::vector<double> start = t.w.states;
  t.w.tEnd = 5.0;
  t.w.call();
  ASSERT_EQ(t.w.status(), -2);
  for (std::size_t j = 0; j < start.size(); ++j)
    EXPECT_NEAR(t.w.states[j], start[j], 1e-9 * std::abs(start[j]) + 1e-12) << j;

  const double Qs = (t.settled(6) + t.settled(7)) / (0.02 * 1.0 * 1e6 - t.in(6) - t.in(7));
  EXPECT_NEAR(t.w.stream_value(3, 1), Qs, 1e-9 * Qs);
  EXPECT_NEAR(t.w.stream_value(2, 1), kQ - Qs, 1e-9);
  EXPECT_NEAR(t.w.stream_value(2, 1), t.Qe, 1e-9);
  const double rho2 = std::pow(t.Qe / (t.Qe + t.r), 2);
  for (int c = 1; c <= 44; ++c) {
    if (solid(c)) {
      EXPECT_NEAR(t.sludge(c), t.in(c) + t.settled(c) / Qs, 1e-7 * t.sludge(c)) << c;
      EXPECT_NEAR(t.effluent(c), (share(c) * rho2 + 1.0 - share(c)) * t.in(c), 1e-9) << c;
    } else {
      EXPECT_NEAR(t.effluent(c), t.in(c), 1e-9) << c;
      EXPECT_EQ(t.sludge(c), t.in(c)) << c;
    }
  }
  // Every determinand and industrial compound leaves as it came, in the effluent at the
  // last stage's concentration and in the sludge at the feed's with what settled.
  for (int c = 1; c <= 64; ++c) {
    const double load =
        t.w.stream_value(2, 1) * t.effluent(c) + t.w.stream_value(3, 1) * t.sludge(c);
    EXPECT_NEAR(load, kQ * t.in(c), 1e-9 * kQ * t.in(c)) << c;
  }
  EXPECT_EQ(t.w.stream_value(2, 2), 12.0);
  EXPECT_EQ(t.w.stream_value(2, 3), 7.0);
}

TEST(PrimarySettler64, FullScouringOrAFeedWithoutSolidsDrawsNoSludge) {
  for (bool solids : {true, false}) {
    for (double dry : {0.02, 0.0}) {
      Tank t(solids ? 1.0 : 0.0, dry, solids);
      t.w.call();
      ASSERT_EQ(t.w.status(), -2);
      for (int e = 1; e <= kRecord; ++e) EXPECT_EQ(t.w.stream_value(3, e), 0.0) << e;
      EXPECT_DOUBLE_EQ(t.w.stream_value(2, 1), kQ);
      for (int c = 1; c <= 64; ++c) EXPECT_NEAR(t.effluent(c), t.in(c), 1e-9) << c;
    }
  }
}

TEST(PrimarySettler64, SludgeThinnerThanTheFeedTakesTheWholeFeed) {
  Tank t(0.0, 1e-6);  // 1 g/m3 of sludge solids
  t.w.call();
  ASSERT_EQ(t.w.status(), -2);
  EXPECT_EQ(t.w.stream_value(3, 1), kQ);
  for (int e = 1; e <= kRecord; ++e) EXPECT_EQ(t.w.stream_value(2, e), 0.0) << e;
}

TEST(PrimarySettler64, StartCheckRefusesAStateSliceOfModelThree) {
  Tank t(0.0, 0.02);
  t.w.states.resize(kN * 73);
  // The record still points at the same start; the slice is too short for 93 a stage.
  const std::vector<double> states = t.w.states;
  t.w.call();
  EXPECT_EQ(t.w.status(), 3);
  EXPECT_EQ(t.w.states, states);
}

}  // namespace
