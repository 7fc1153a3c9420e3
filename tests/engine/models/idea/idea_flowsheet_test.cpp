// Intermittent-decant tanks through K5404: two days of an ASM1 tank with a storm cycle,
// its water and inert balances against a collector of everything it lets out, the same
// storm on an explicit and an implicit method, the settle's solids reference whatever the
// method, every code over a day, and the start checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "idea_works.h"

namespace {

using namespace idea_test;

IdeaUnit asm1_unit() {
  IdeaUnit u(2052, 2, 1, 2);
  const std::vector<double> K = idea_test::asm1_kinetics();
  std::copy(K.begin(), K.end(), u.P.begin() + 22);
  u.P[4] = 2, u.P[5] = 2;  // draw-off from the bottom layer of stage 2
  u.U[5] = 5.0;
  // S_I S_S X_I X_S X_BH X_BA S_O S_NO S_NH S_ND X_ND S_P X_II
  u.set_all({30, 5, 800, 100, 1500, 80, 1, 5, 2, 1, 5, 4, 300});
  return u;
}

void asm1_feed(IdeaWorks& w) {
  w.feed(kSolInertCOD, 40.0);
  w.feed(kSolBOD, 150.0);
  w.feed(kPartInertCOD, 50.0);
  w.feed(kPartBOD, 200.0);
  w.feed(kSolNH3, 30.0);
  w.feed(kSolOrgN, 5.0);
  w.feed(kPartOrgN, 10.0);
  w.feed(kSolPO4, 8.0);
  w.feed(kNonVolS, 30.0);
}

struct StormRun {
  double stormStart = -1.0, dayStart = 0.0;
  std::vector<double> states;
};

// Two days in calls of a quarter hour; the inflow steps to 400 m3/h at 30 h, in the fill
// of the day's second cycle, and back at 36 h.
StormRun two_days(int32_t method, bool balances) {
  IdeaWorks w(asm1_unit());
  asm1_feed(w);
  w.ec.method() = method;
  StormRun r;
  const double V0 = w.ec.states[0], W0 = w.collectedWater();
  const double SI0 = w.inventory(1) + W0 * w.collected(kSolInertCOD);
  const double SP0 = w.inventory(12) + W0 * w.collected(kSolPO4);
  double t = 0.0, water = 0.0;
  for (int k = 1; k <= 192; ++k) {
    const double q = t >= 30.0 && t < 36.0 ? 400.0 : 100.0;
    w.inflow(q);
    if (!w.call_to(t, 0.25 * k)) return r;
    water += 0.25 * q;
    if (r.stormStart < 0.0 && w.out(5) == 1.0) {
      r.stormStart = w.out(8);
      // It starts at the stop that began this call, from the state accepted there.
      EXPECT_EQ(r.stormStart, t - 0.25);
      EXPECT_GE(w.ec.states[0], w.u.P[10]);
      r.dayStart = w.out(3);
    }
  }
  if (balances) {
    const double V = w.ec.states[0], Wc = w.collectedWater();
    EXPECT_NEAR(V + Wc, V0 + W0 + water, 1e-6 * (V0 + W0 + water));
    const double SI = w.inventory(1) + Wc * w.collected(kSolInertCOD);
    const double SP = w.inventory(12) + Wc * w.collected(kSolPO4);
    EXPECT_NEAR(SI, SI0 + 40.0 * water, 1e-6 * (SI0 + 40.0 * water)) << SI - SI0 - 40.0 * water;
    EXPECT_NEAR(SP, SP0 + 8.0 * water, 1e-6 * (SP0 + 8.0 * water)) << SP - SP0 - 8.0 * water;
    EXPECT_GT(Wc - W0, 0.9 * water);  // the tank decanted what came in
    EXPECT_NEAR(V, V0, 0.3 * V0);
  }
  r.states = w.ec.states;
  return r;
}

TEST(IdeaFlowsheet, TwoDaysOnAsm1BalanceAndStormAtAnAcceptedStop) {
  const StormRun explicitRun = two_days(34, true);
  ASSERT_GT(explicitRun.stormStart, 30.0);
  EXPECT_LE(explicitRun.stormStart, 33.0);
  // The storm began in the day's second cycle, which ends 12 h into the day: the
  // timetable resumes there when the storm's 4.5 h are over.
  EXPECT_NEAR(explicitRun.dayStart, explicitRun.stormStart + 4.5 - 12.0, 1e-12);
  const StormRun implicitRun = two_days(21, false);
  EXPECT_EQ(implicitRun.stormStart, explicitRun.stormStart);
  EXPECT_EQ(implicitRun.dayStart, explicitRun.dayStart);
  ASSERT_EQ(implicitRun.states.size(), explicitRun.states.size());
  for (size_t j = 0; j < explicitRun.states.size(); ++j) {
    EXPECT_NEAR(implicitRun.states[j], explicitRun.states[j],
                1e-3 * (1.0 + std::fabs(explicitRun.states[j])))
        << "state " << j + 1;
  }
}

// The settle's non-settleable floor follows the layered stages' top solids at the end of
// the last even fill phase (2 to 3 h here), as the stop there committed them from the
// accepted states: methods whose trial evaluations write a scratch copy of the outputs
// (DVODE, STINT) settle as the others do. Stage 2 alone is layered, so the reference is
// the ASM1 solids of its top layer, (X_I + X_S) / Bv + (X_BH + X_BA) / Bb + X_II.
TEST(IdeaFlowsheet, TheSettleReadsTheSolidsReferenceCommittedAtTheFillsEnd) {
  const auto settle = [](int32_t method, double& reference) {
    IdeaWorks w(asm1_unit());
    asm1_feed(w);
    w.ec.method() = method;
    w.ec.rc(1) = w.ec.rc(2) = 1e-10;
    double t = 0.0;
    for (int k = 1; k <= 12; ++k) EXPECT_TRUE(w.call_to(t, 0.25 * k));
    const int top = w.u.block(2, 1);
    reference =
        (w.y(top, 3) + w.y(top, 4)) / kBv + (w.y(top, 5) + w.y(top, 6)) / kBb + w.y(top, 13);
    for (int k = 13; k <= 20; ++k) EXPECT_TRUE(w.call_to(t, 0.25 * k));
    EXPECT_EQ(w.out(4), 9.0);  // settling
    EXPECT_NEAR(w.out(2), reference, 1e-12 * reference);
    return w.ec.states;
  };
  double atFill = 0.0, atFillDvode = 0.0;
  const std::vector<double> explicitRun = settle(34, atFill);
  for (int32_t method : {9, 30}) {
    SCOPED_TRACE(method);
    const std::vector<double> run = settle(method, atFillDvode);
    EXPECT_NEAR(atFillDvode, atFill, 1e-8 * atFill);
    for (size_t j = 0; j < run.size(); ++j)
      EXPECT_NEAR(run[j], explicitRun[j], 1e-7 * (1.0 + std::fabs(explicitRun[j])))
          << "state " << j + 1;
  }
}

TEST(IdeaFlowsheet, EveryCodeRunsADayAndKeepsItsWater) {
  for (int32_t code : {2051, 2052, 2070}) {
    SCOPED_TRACE(code);
    IdeaUnit u(code, 3, 1, 3);
    const std::vector<double> K = code == 2052   ? idea_test::asm1_kinetics()
                                  : code == 2070 ? idea_test::asm3_kinetics()
                                                 : idea_test::own_kinetics();
    std::copy(K.begin(), K.end(), u.P.begin() + 22);
    if (code == 2052) {
      u.set_all({30, 5, 800, 100, 1500, 80, 1, 5, 2, 1, 5, 4, 300});
    } else if (code == 2070) {
      u.set_all({1, 30, 5, 2, 10, 5, 5, 800, 100, 1500, 20, 80, 3000, 4});
    } else {
      u.set_all({10, 10, 10, 10, 10, 10, 10, 10, 10, 3000, 10});
    }
    u.U[2 + 0] = 50.0;
    IdeaWorks w(u);
    w.ec.rc(1) = w.ec.rc(2) = 1e-6;
    w.feed(kSolInertCOD, 40.0);
    w.feed(kSolBOD, 150.0);
    w.feed(kSolPO4, 8.0);
    w.feed(kSolNH3, 30.0);
    const double V0 = w.ec.states[0] + w.collectedWater();
    double t = 0.0;
    for (int k = 1; k <= 24; ++k) ASSERT_TRUE(w.call_to(t, k));
    EXPECT_NEAR(w.ec.states[0] + w.collectedWater(), V0 + 2400.0, 1e-6 * V0);
    for (double v : w.ec.states) ASSERT_TRUE(std::isfinite(v));
    EXPECT_EQ(w.out(1), 24.0);  // the last cycle's end, which the next call's stop takes
    EXPECT_EQ(w.out(3), 0.0);   // the day rolls there, not before
  }
}

TEST(IdeaFlowsheet, FeedBiomassBeyondItsParticulatesConservesCodAndNitrogen) {
  // No process runs (every rate constant 0), so particulate COD and nitrogen only move.
  IdeaUnit u = asm1_unit();
  for (int k : {0, 2, 4, 6, 8, 10}) u.P[22 + k] = 0.0;
  const double iXB = u.P[22 + 23];
  IdeaWorks w(u);
  // The feed names 148 of biomass COD, more than its particulate BOD holds, and gives less
  // nitrogen than that biomass carries: the tank takes what the feed holds.
  w.feed(kPartBOD, 50.0);
  w.feed(kVHet, 100.0);
  w.feed(kPartOrgN, 2.0);
  const auto cod = [&] {
    const double Wc = w.collectedWater();
    return w.inventory(3) + w.inventory(4) + w.inventory(5) + w.inventory(6) +
           Wc * (w.collected(kPartBOD) + w.collected(kPartInertCOD));
  };
  const auto nitrogen = [&] {
    return w.inventory(11) + iXB * (w.inventory(5) + w.inventory(6)) +
           w.collectedWater() * w.collected(kPartOrgN);
  };
  const double cod0 = cod(), n0 = nitrogen();
  double t = 0.0;
  for (int k = 1; k <= 24; ++k) {
    ASSERT_TRUE(w.call_to(t, 0.25 * k));
    for (int b = 1; b <= u.blocks(); ++b) {
      ASSERT_GE(w.y(b, 4), 0.0) << "X_S of block " << b;
      ASSERT_GE(w.y(b, 11), 0.0) << "X_ND of block " << b;
    }
  }
  const double water = 600.0;
  EXPECT_NEAR(cod(), cod0 + water * 50.0, 1e-6 * (cod0 + water * 50.0));
  EXPECT_NEAR(nitrogen(), n0 + water * 2.0, 1e-6 * (n0 + water * 2.0));
}

TEST(IdeaFlowsheet, StartChecksRefuseAndLeaveTheArrays) {
  struct Case {
    const char* what;
    void (*spoil)(IdeaUnit&);
  } cases[] = {
      {"no normal cycle entry", [](IdeaUnit& u) { u.U[6] = 0.0; }},
      {"21 layers", [](IdeaUnit& u) { u.P[2] = 21.0; }},
      {"MLSSLayer above NV", [](IdeaUnit& u) { u.P[5] = u.NV + 1.0; }},
      {"a negative slope", [](IdeaUnit& u) { u.P[12] = -0.1; }},
      {"method 6 in a fill phase", [](IdeaUnit& u) { u.aeration(3, 0, 1) = 6.0; }},
      {"method 7 in a fill phase", [](IdeaUnit& u) { u.aeration(8, 0, 0) = 7.0; }},
      {"BaseWidth 0", [](IdeaUnit& u) { u.P[7] = 0.0; }},
      {"only zero durations",
       [](IdeaUnit& u) {
         for (int k = 1; k <= 4; ++k)
           u.set_entry(k, std::vector<double>(12, 0.0), 0, 0, 0, 0, 0, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IdeaUnit u = asm1_unit();
    c.spoil(u);
    IdeaWorks w(u);
    asm1_feed(w);
    const std::vector<double> states = w.ec.states, outputs = w.ec.outputs, streams = w.ec.streams;
    w.ec.tEnd = 1.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3);
    EXPECT_EQ(w.ec.states, states);
    EXPECT_EQ(w.ec.outputs, outputs);
    EXPECT_EQ(w.ec.streams, streams);
  }
  IdeaWorks sound(asm1_unit());
  sound.ec.tEnd = 1.0;
  sound.ec.call();
  EXPECT_EQ(std::abs(sound.ec.status()), 2);
}

// The decant's flow at the end of each quarter hour of a day, on a method at a tolerance.
std::vector<double> decants_over_a_day(int32_t method, double tolerance) {
  IdeaWorks w(asm1_unit());
  asm1_feed(w);
  w.ec.method() = method;
  w.ec.rc(1) = w.ec.rc(2) = tolerance;
  std::vector<double> flows;
  double t = 0.0;
  for (int k = 1; k <= 96; ++k) {
    if (!w.call_to(t, 0.25 * k)) return flows;
    flows.push_back(w.ec.stream_value(kDecant, 1));
  }
  return flows;
}

// From a decant's opening the weir passes the feed over a head of centimetres: the tank's
// small excess over the weir's crest, to the power 1.5. A volume held to the run's
// relative 1e-3 could err by a tenth of that head, and the decant with it by several
// per cent: DOPRI5 read 121.3 m3/h at 18 h where a tight run reads 118.0, 28 of its
// tolerances off, and DVODE and VODPK 2 to 3. Held finer, the tank's decant follows the
// tight run's within 3 tolerances (atol + rtol |Q|) at every quarter hour of the day, on
// the multistep, the one-step and the explicit methods at 1e-3.
TEST(IdeaFlowsheet, TheDecantOverItsWeirFollowsATightRunOnEveryKindOfMethod) {
  const std::vector<double> tight = decants_over_a_day(21, 1e-10);
  ASSERT_EQ(tight.size(), 96u);
  for (const int32_t method : {2, 9, 13, 34}) {
    SCOPED_TRACE(testing::Message() << "method " << method);
    const std::vector<double> flows = decants_over_a_day(method, 1e-3);
    ASSERT_EQ(flows.size(), tight.size());
    for (size_t k = 0; k < flows.size(); ++k)
      EXPECT_LE(std::fabs(flows[k] - tight[k]), 3.0 * (1e-3 + 1e-3 * std::fabs(tight[k])))
          << "at " << 0.25 * static_cast<double>(k + 1) << " h: " << flows[k] << " against "
          << tight[k];
  }
}

}  // namespace
