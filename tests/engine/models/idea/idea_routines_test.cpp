// The intermittent-decant tank's routines on slices worked by hand: the layout, the cycle
// event on a table of timetables, the storm cycle's start and phases, settling at a thin
// surface layer and the outlets of a unit without a draw-off stage.

#include <gtest/gtest.h>

#include <cmath>

#include "common/segment_clock.h"
#include "idea_unit.h"
#include "models/idea/idea_cycle.h"
#include "models/idea/idea_layout.h"
#include "models/idea/idea_outlets.h"
#include "models/idea/idea_settling.h"
#include "models/idea/idea_tanks.h"

namespace {

using namespace velda::engine::idea;
using idea_test::IdeaUnit;

TEST(IdeaLayout, SlicesOfAThreeStageAsm1Unit) {
  const Model& m = *model_of(2052);
  const Sizes z{3, 1, 4};
  EXPECT_EQ(z.blocks(), 9);
  // Blocks of 27: 13 components, six values carried and eight integrals.
  EXPECT_EQ(state_length(m, z.blocks()), 245);
  EXPECT_EQ(z.block(3, 2), 7);
  EXPECT_EQ(3 + m.stride * (z.block(3, 2) - 1), 165);
  EXPECT_EQ(2 + m.stride * z.block(3, 2), 191);
  EXPECT_EQ(parameter_length(m, 3), 51);
  EXPECT_EQ(fractions_slot(m), 49);
  EXPECT_EQ(operation_length(3), 486);
  EXPECT_EQ(output_length(z.blocks()), 35);
  EXPECT_EQ(AerationSlots(2, 3, 1).method, 62);
  EXPECT_EQ(fractions_slot(*model_of(2070)), 69);
  EXPECT_EQ(fractions_slot(*model_of(2051)), 53);
  // NV = 10, TWL 4: a depth of 2 lies on a boundary, so layer 6 is the surface; 2.2 gives 5.
  EXPECT_EQ(surface_layer(10, 2.0, 4.0), 6);
  EXPECT_EQ(surface_layer(10, 2.2, 4.0), 5);
  EXPECT_EQ(surface_layer(10, 4.5, 4.0), 1);
  EXPECT_EQ(surface_layer(10, 0.0, 4.0), 11);
}

// One entry of 9 h: groups (1, 1, 2), (1, 1, 0), (1, 0, 1), (0, 0, 1); a second of 6 h:
// (2, 1, 3) and three empty groups. The day's timetable ends at 15 h.
IdeaUnit hand_timetable() {
  IdeaUnit u(2052, 2, 1, 4);
  u.U[6] = 2;
  u.set_entry(1, {1, 1, 2, 1, 1, 0, 1, 0, 1, 0, 0, 1}, 0.5, 0.1, 0, 0.5, 0.1, 1);
  u.set_entry(2, {2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.5, 0.1, 0, 0.5, 0.1, 1);
  // A depth of 2.9 of TWL 4 in 4 layers: layer 2 is the surface layer.
  u.Y[0] = VOLUME1(IdeaUnit::L, IdeaUnit::W, 1, 0.5, 2.9);
  return u;
}

// The next switch is searched in the days around the time. At 1e18 h from the day start
// the day number (4e16) is past what a double counts in ones: a loop that added 1 to it
// never ended, filling its list of times until the memory ran out. There every phase end
// of the days around lies within the time loop's rounding of the time (64 of its
// spacings, some 14,000 h), so none is a switch after it.
TEST(IdeaCycleEvent, TheNextSwitchFarFromTheDayStartEnds) {
  IdeaUnit u = hand_timetable();
  CycleMemory cycle;
  const double t = 1e18;
  cycle.nextEvent = t;
  const double next = next_switch(t, u.U.data(), cycle, 0);
  EXPECT_EQ(next, velda::engine::kNoSwitch);
}

TEST(IdeaCycleEvent, SchedulesTheNextSwitchOfATimetable) {
  struct Case {
    const char* what;
    double t, dayStart;
    double next, dayAfter;
    bool fillRun;
  } cases[] = {
      {"run start mid-phase: fill run of group 1", 0.5, 0.0, 2.0, 0.0, true},
      {"exactly at the end of the fills: the settle of group 1", 2.0, 0.0, 4.0, 0.0, false},
      {"zero settle joins group 3's fills", 4.0, 0.0, 7.0, 0.0, true},
      {"empty fills after a settle lengthen it", 7.0, 0.0, 9.0, 0.0, false},
      {"the second entry's fills", 9.0, 0.0, 12.0, 0.0, true},
      {"mid-settle of the second entry", 13.0, 0.0, 15.0, 0.0, false},
      {"past the last entry: the next day", 16.0, 0.0, 26.0, 24.0, true},
      {"two days on", 50.0, 0.0, 52.0, 48.0, false},
      // 4.1 - 0.1 rounds below 4, so the settle found ends at t itself: the search goes on
      // with group 2 and counts every duration once.
      {"an event not later than t", 4.1, 0.1, 7.1, 0.1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IdeaUnit u = hand_timetable();
    // Layered stage 2: the layers differ; the mixed stage 1 holds 7.
    for (int l = 1; l <= 4; ++l) u.y(u.block(2, l), 1) = 10.0 * l;
    u.y(1, 1) = 7.0;
    double next = 0.0, day = c.dayStart, flag = 0.0, start = 0.0;
    IDEATIME(c.t, u.P.data(), u.U.data(), u.Y.data(), next, day, 2052, flag, start);
    EXPECT_NEAR(next, c.next, 1e-12);
    EXPECT_EQ(day, c.dayAfter);
    EXPECT_EQ(flag, 0.0);
    EXPECT_EQ(u.y(1, 1), 7.0);  // mixed stages are never touched
    if (c.fillRun) {
      // The mass of the wet layers over the stage's volume, in every layer.
      const double Li = IdeaUnit::L * 0.5, e = STAGESIDES(1, 2, 2);
      const double H = IDEADEPTH(IdeaUnit::L, IdeaUnit::W, 1, 0.5, u.Y[0]);
      const double Vi = VOLUME2(IdeaUnit::L, IdeaUnit::W, 1, 0.5, H, 2, 2, 0.5);
      double M = (Vi - VOLUMEI(Li, IdeaUnit::W, e, 0.5, 4.0, 3, 4)) * 20.0;
      for (int j = 3; j <= 4; ++j) M += 10.0 * j * STAGEVOLUME(Li, IdeaUnit::W, e, 0.5, 4.0, j, 4);
      for (int l = 1; l <= 4; ++l) EXPECT_NEAR(u.y(u.block(2, l), 1), M / Vi, 1e-9);
    } else {
      EXPECT_EQ(u.y(u.block(2, 1), 1), 0.0);  // above the water: emptied
      for (int l = 2; l <= 4; ++l) EXPECT_EQ(u.y(u.block(2, l), 1), 10.0 * l);
    }
  }
}

TEST(IdeaCycleEvent, StormCycleRunsThenMixesAndResumes) {
  IdeaUnit u = hand_timetable();
  // Storm of 4.5 h: fill 2, settle 1, then 1.5 in the decant tail.
  u.set_storm({0.5, 2, 1, 0, 0, 1.5, 0, 0, 0, 0, 0, 0}, 1.0, 0.2, 0, 0, 0.1, 1);
  for (int l = 1; l <= 4; ++l) u.y(u.block(2, l), 1) = 10.0 * l;
  double next = 11.0, day = 0.0, flag = 1.0, start = 10.0;
  IDEATIME(12.0, u.P.data(), u.U.data(), u.Y.data(), next, day, 2052, flag, start);
  EXPECT_EQ(next, 14.5);
  EXPECT_EQ(flag, 1.0);
  EXPECT_EQ(u.y(u.block(2, 1), 1), 10.0);
  // Over, while the timetable (resumed at day time 3) stands in group 1's settle: the
  // layers are mixed all the same, and the flag ends at 0.
  day = 11.5;
  IDEATIME(14.5, u.P.data(), u.U.data(), u.Y.data(), next, day, 2052, flag, start);
  EXPECT_EQ(flag, 0.0);
  EXPECT_EQ(next, 15.5);
  for (int l = 2; l <= 4; ++l) EXPECT_EQ(u.y(u.block(2, l), 1), u.y(u.block(2, 1), 1));
  EXPECT_GT(u.y(u.block(2, 1), 1), 20.0);
  // A storm that ends with an empty tank clears it and still returns to the timetable.
  u.Y[0] = 0.0;
  flag = 1.0, start = 20.0, day = 11.5;
  IDEATIME(24.5, u.P.data(), u.U.data(), u.Y.data(), next, day, 2052, flag, start);
  EXPECT_EQ(flag, 0.0);
  EXPECT_GT(next, 24.5);
  EXPECT_EQ(u.y(u.block(2, 3), 1), 0.0);
}

TEST(IdeaCycleEvent, StormStartsInAFillPhaseAndResumesAtTheCycleEnd) {
  IdeaUnit u = hand_timetable();
  u.set_storm({0.5, 2, 1, 0, 0, 1.5, 0, 0, 0, 0, 0, 0}, 1.0, 0.2, 0, 0, 0.1, 1);
  const double Vswl = u.P[10];
  CycleMemory c;
  // In a settle period (t = 13: the second entry's settle) no storm starts.
  EXPECT_FALSE(start_storm(13.0, u.P.data(), u.U.data(), Vswl, c));
  EXPECT_FALSE(start_storm(10.0, u.P.data(), u.U.data(), Vswl - 1.0, c));
  // In the second entry's first fill: the day start is set so that the storm's end (14.5)
  // falls on that entry's end, 15 h into the day.
  ASSERT_TRUE(start_storm(10.0, u.P.data(), u.U.data(), Vswl, c));
  EXPECT_EQ(c.stormFlag, 1.0);
  EXPECT_EQ(c.stormStart, 10.0);
  EXPECT_EQ(c.nextEvent, 14.5);
  EXPECT_EQ(c.dayStart, 14.5 - 15.0);
  // The storm's phases, and its end by the same length the event uses.
  EXPECT_EQ(phase_at(10.5, u.U.data(), c).code, 2);
  EXPECT_EQ(phase_at(12.5, u.U.data(), c).code, 9);
  EXPECT_EQ(phase_at(14.0, u.U.data(), c).code, 10);
  const PhaseInForce after = phase_at(14.6, u.U.data(), c);
  EXPECT_FALSE(after.storm);
  EXPECT_EQ(after.code, 1);  // 15.1 h into the day: past the last entry
  EXPECT_NEAR(phase_at(13.9, u.U.data(), c).sinceDecant, 0.4, 1e-12);
  EXPECT_TRUE(ALMOSTEQUAL(3.0, 3.0 + 4e-15));
  EXPECT_FALSE(ALMOSTEQUAL(3.0, 3.0 + 1e-13));
}

TEST(IdeaSettling, ThinSurfaceLayerKeepsItsSolidsAndConservesMass) {
  // One stage of 4 layers, TWL 4: a depth just above 3 leaves layer 1 a thin slice.
  const double Ls = 20.0, W = 10.0, slope = 0.5, ends = 1.0, D = 4.0;
  const double SP[6] = {10.0, 6.0, 0.0004, 0.003, 0.0, 1e9};
  // ASM1 blocks: 13 components, six values carried and eight integrals.
  constexpr int kStride = 13 + 6 + 8;
  for (double depth : {3.0 + 1e-7, 3.5, 2.0}) {
    SCOPED_TRACE(depth);
    const double Vstage = VOLUME1(Ls, W, ends, slope, depth);
    std::vector<double> Y(4 * kStride, 0.0), DY(4 * kStride, 0.0);
    for (int l = 0; l < 4; ++l) {
      Y[kStride * l + 2] = 500.0 + 100 * l;  // X_I
      Y[kStride * l + 4] = 1000.0;           // X_BH
      Y[kStride * l + 12] = 200.0;           // X_II
      Y[kStride * l + 0] = 30.0;             // S_I never settles
    }
    IDEAIA1SETTLE(4, Vstage, Ls, W, slope, ends, depth, SP, Y.data(), DY.data(), 0.0, 1.42, 1.48,
                  D);
    const int s = surface_layer(4, depth, D);
    double mass = 0.0, moved = 0.0;
    for (int l = s; l <= 4; ++l) {
      const double v = l == s ? Vstage - VOLUMEI(Ls, W, ends, slope, D, s + 1, 4)
                              : STAGEVOLUME(Ls, W, ends, slope, D, l, 4);
      mass += v * DY[kStride * (l - 1) + 2];
      moved += std::fabs(v * DY[kStride * (l - 1) + 2]);
      EXPECT_EQ(DY[kStride * (l - 1)], 0.0);
    }
    EXPECT_NEAR(mass, 0.0, 1e-9 * (1.0 + moved));
    if (depth > 3.0 && depth < 3.001) {
      // The thin layer passes nothing: the one below gains nothing from it.
      ASSERT_EQ(s, 1);
      EXPECT_EQ(DY[2], 0.0);
    } else {
      EXPECT_GT(moved, 0.0);
    }
    for (int l = 1; l < s; ++l) EXPECT_EQ(DY[kStride * (l - 1) + 2], 0.0);
  }
}

// As the level falls to a layer boundary the surface layer's settling stops over its
// last two seconds of settling flow (from all of it at two seconds to none at one),
// continuously, where it stopped at once at one second.
TEST(IdeaSettling, ASurfaceLayerStopsSettlingOverItsLastSecondsOfFlow) {
  const double Ls = 20.0, W = 10.0, slope = 0.5, ends = 1.0, D = 4.0;
  const double SP[6] = {10.0, 6.0, 0.0004, 0.003, 0.0, 1e9};
  const auto flux = [&](double depth) {
    const double Vstage = VOLUME1(Ls, W, ends, slope, depth);
    const int stride = model_of(2052)->stride;
    std::vector<double> Y(4 * stride, 0.0), DY(4 * stride, 0.0);
    for (int l = 0; l < 4; ++l) Y[stride * l + 2] = 500.0;  // X_I
    IDEAIA1SETTLE(4, Vstage, Ls, W, slope, ends, depth, SP, Y.data(), DY.data(), 0.0, 1.42, 1.48,
                  D);
    EXPECT_EQ(surface_layer(4, depth, D), 1);
    return -DY[2] * (Vstage - VOLUMEI(Ls, W, ends, slope, D, 2, 4));  // g/h out of layer 1
  };
  const double h = 5e-7;
  const double top = flux(3.0 + 0.02);
  ASSERT_GT(top, 0.0);
  EXPECT_EQ(flux(3.0 + h), 0.0);
  double last = 0.0;
  for (double d = h; d <= 0.02; d += h) {
    const double f = flux(3.0 + d);
    EXPECT_LE(std::fabs(f - last), 2e-3 * top) << d;
    last = f;
  }
  EXPECT_NEAR(last, top, 1e-6 * top);
}

TEST(IdeaOutlets, NoDrawOffStageDrawsNothingAndWasteKeepsItsWindow) {
  IdeaUnit u(2052, 2, 1, 4);
  u.U[5] = 15.0;  // MLSSFlow, with no draw-off stage
  u.set_all({30, 5, 800, 100, 1500, 80, 1, 5, 2, 1, 5, 4, 300});
  std::vector<double> S(93 * 4, 0.0);
  S[0] = 100.0;
  const int32_t rec[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 1, 2052};
  const velda::engine::ProcessRecord pr(rec);
  CycleMemory c;
  IDEAIA1S(0.25, S.data(), pr, u.P.data(), u.U.data(), u.Y.data(), u.X.data(), 1.42, 1.48, &c);
  EXPECT_EQ(S[93 * 3], 0.0);   // draw-off
  EXPECT_EQ(S[93 * 2], 20.0);  // waste within 0 to 0.5 h
  EXPECT_EQ(S[93 * 2 + 2], 7.0);
  EXPECT_EQ(S[93 * 2 + 5], 30.0);  // S_I of the bottom layer of stage 2
  EXPECT_EQ(u.X[3], 1.0);          // phase 1
  IDEAIA1S(1.5, S.data(), pr, u.P.data(), u.U.data(), u.Y.data(), u.X.data(), 1.42, 1.48, &c);
  for (int e = 0; e < 93; ++e) EXPECT_EQ(S[93 * 2 + e], 0.0);
  EXPECT_EQ(u.X[3], 2.0);
}

// A two-stage ASM1 unit fed 100 m3/h, its outlets and rates at volume V and time t.
struct Asm1Rates {
  IdeaUnit u{2052, 2, 1, 4};
  std::vector<double> S, DY;
  CycleMemory c;
  Asm1Rates() {
    u.set_all({30, 5, 800, 100, 1500, 80, 1, 5, 2, 1, 5, 4, 300});
    const std::vector<double> k = idea_test::asm1_kinetics();
    for (size_t i = 0; i < k.size(); ++i) u.P[22 + i] = k[i];
  }
  void at(double t, double V) {
    u.Y[0] = V;
    S.assign(93 * 4, 0.0);
    S[0] = 100.0;
    S[1] = 20.0;  // the feed is 5 degrees warmer than the tank
    const int32_t rec[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 1, 2052};
    const velda::engine::ProcessRecord pr(rec);
    IDEAIA1S(t, S.data(), pr, u.P.data(), u.U.data(), u.Y.data(), u.X.data(), 1.42, 1.48, &c);
    DY.assign(u.Y.size(), 0.0);
    IDEAIA1(t, S.data(), pr, u.P.data(), u.U.data(), u.Y.data(), DY.data(), u.X.data(), 1.42, 1.48,
            &c);
  }
};

// Before its decant a full tank passes its inflow over its top water level: the volume's
// rate falls from what comes in to what leaves otherwise over the last hundredth of that
// volume, continuous with a continuous slope, never as a jump at the level.
TEST(IdeaSwitches, OverflowBeforeTheDecantComesInOverTheLastHundredthOfTheVolume) {
  Asm1Rates r;
  const double VT = r.u.P[8];
  double last = NAN, lastSlope = NAN;
  const double h = 1e-4 * VT;
  for (double V = 0.98 * VT; V <= 1.01 * VT; V += h) {
    r.at(0.25, V);
    const double Qd = r.S[93];
    if (V <= 0.99 * VT) EXPECT_EQ(Qd, 0.0) << V / VT;
    if (V >= VT) EXPECT_EQ(Qd, 100.0) << V / VT;
    EXPECT_GE(Qd, 0.0);
    EXPECT_LE(Qd, 100.0);
    if (!std::isnan(last)) {
      const double slope = (Qd - last) / h;
      EXPECT_LE(std::fabs(Qd - last), 100.0 * 1.5 / 100.0 * 1.01) << V / VT;  // 1.5 / band
      if (!std::isnan(lastSlope)) EXPECT_NEAR(slope, lastSlope, 0.01 * 100.0 / h) << V / VT;
      lastSlope = slope;
    }
    last = Qd;
  }
}

// A tank refilling from empty takes its exchange in the share of the mixed law it holds
// of 0.01 h of its inflow: its temperature's rate rises from 0 continuously and stays
// below 1.125 / 0.01 h of the feed's lead (5 degrees), where a tank mixed at once from a
// second of its inflow jumped from 0 to 3600 / h of it.
TEST(IdeaSwitches, RefillFromEmptyMixesOverTheFirstHundredthOfAnHourOfInflow) {
  Asm1Rates r;
  double last = 0.0;
  for (double V = 1e-4; V <= 2.0; V += 1e-3) {
    r.at(0.25, V);
    const double dT = r.DY[1];
    EXPECT_GE(dT, 0.0) << V;
    EXPECT_LE(dT, 1.125 / 0.01 * 5.0 * (1.0 + 1e-9)) << V;
    EXPECT_LE(std::fabs(dT - last), 1.125 / 0.01 * 5.0 * 0.01) << V;
    last = dT;
  }
  // From 0.01 h of its inflow on it is the mixed law in full.
  r.at(0.25, 2.0);
  EXPECT_NEAR(r.DY[1], 100.0 * 5.0 / 2.0, 1e-9);
}

// The draw-off's intake stands at its layer's floor: it comes in over a hundredth of the
// top water level above that floor as the level rises, none below it, all of it above.
TEST(IdeaSwitches, TheDrawOffComesInAsTheLevelRisesPastItsLayer) {
  Asm1Rates r;
  r.u.P[4] = 2.0, r.u.P[5] = 3.0;  // stage 2, layer 3 of 4: its floor 1 m above the tank's
  r.u.U[5] = 15.0;
  double last = NAN;
  for (double H = 0.9; H <= 1.1; H += 1e-4) {
    r.at(0.25, VOLUME1(IdeaUnit::L, IdeaUnit::W, IdeaUnit::shape, IdeaUnit::slope, H));
    const double Qm = r.S[93 * 3];
    if (H <= 1.0 - 1e-9) EXPECT_EQ(Qm, 0.0) << H;
    if (H >= 1.04 + 1e-9) EXPECT_EQ(Qm, 15.0) << H;
    if (!std::isnan(last)) EXPECT_LE(std::fabs(Qm - last), 15.0 * 1.5 / 0.04 * 1e-4 * 1.01) << H;
    last = Qm;
  }
}

// A filling tank's level rising past a layer boundary gives it a new surface layer, which
// its upflow crosses in no time at first: its exchange with the layer below comes in over
// its second and third seconds of upflow, continuously, where it came on at once at one.
TEST(IdeaSwitches, ANewSurfaceLayerTakesItsExchangeOverItsFirstSecondsOfUpflow) {
  Asm1Rates r;
  for (int k = 1; k <= 4; ++k) r.u.y(r.u.block(2, k), 1) = 10.0 * k;  // S_I by layer
  const int surface = 2 + r.u.stride * (r.u.block(2, 1) - 1);
  const auto rate = [&](double H) {
    r.at(3.5, VOLUME1(IdeaUnit::L, IdeaUnit::W, IdeaUnit::shape, IdeaUnit::slope, H));  // settling
    EXPECT_EQ(surface_layer(4, H, IdeaUnit::TWL), 1);
    return r.DY[surface];
  };
  const double h = 1e-7;
  const double settled = rate(3.0 + 0.01);
  double last = rate(3.0 + h), largest = 0.0, steepest = 0.0;
  for (double d = 2 * h; d <= 0.01; d += h) {
    const double v = rate(3.0 + d);
    steepest = std::max(steepest, std::fabs(v - last));
    largest = std::max(largest, std::fabs(v));
    last = v;
  }
  EXPECT_GT(largest, 0.0);
  EXPECT_LE(steepest, 1e-2 * largest);
  EXPECT_NEAR(last, settled, 1e-6 * largest);
}

}  // namespace
