// Intermittent-decant tanks on the ASM2 family through K5404: two days of an ASM2D tank
// with a metal dose, its water and inert balances against a collector of everything it
// lets out; every code over a day; and the start checks of the family.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "idea_works.h"

namespace {

using namespace idea_test;

constexpr int kVFA = 4, kMeOH = 27;

// NZ stages, the first mixed, the others in two layers, on the code's kinetics. Components:
// S_O2 S_F S_A S_NH4 S_NO3 S_PO4 S_I X_I X_S X_H X_PAO X_PP X_PHA X_AUT X_TSS X_MeOH X_MeP,
// then (22-component sets) X_P, S_ND, S_NI, X_ND, X_NI.
IdeaUnit asm2_unit(int32_t code, int NZ = 2) {
  IdeaUnit u(code, NZ, 1, 2);
  const std::vector<double> K = asm2_kinetics_of(code);
  EXPECT_EQ(static_cast<int>(K.size()), u.nKin);
  std::copy(K.begin(), K.end(), u.P.begin() + 22);
  std::vector<double> c = {2, 20, 10, 20, 5, 5, 30, 800, 100, 1500, 300, 50, 20, 80, 3000, 10, 10};
  if (u.nComp == 22) c.insert(c.end(), {5, 1, 1, 5, 1});
  u.set_all(c);
  return u;
}

void asm2_feed(IdeaWorks& w) {
  w.feed(kSolInertCOD, 40.0);
  w.feed(kSolBOD, 150.0);
  w.feed(kVFA, 20.0);
  w.feed(kPartInertCOD, 50.0);
  w.feed(kPartBOD, 100.0);
  w.feed(kSolNH3, 30.0);
  w.feed(kSolPO4, 8.0);
  w.feed(kSolO2, 1.0);
  w.feed(kNonVolS, 30.0);
  w.feed(kVolS, 60.0);
}

TEST(IdeaAsm2Flowsheet, TwoDaysOfAnAsm2dTankWithAMetalDoseKeepItsWater) {
  IdeaUnit u = asm2_unit(2057);
  // 0.5 m3/h of 2000 g/m3 into stage 2 from 6 h to 18 h of each day.
  const int dose = 26 + 18 * u.entries() + 56 * u.NZ;
  u.U[dose - 1] = 2000.0, u.U[dose] = 0.5, u.U[dose + 1] = 6.0, u.U[dose + 2] = 18.0;
  u.U[dose + 3] = 2.0;
  IdeaWorks w(u);
  w.ec.rc(1) = w.ec.rc(2) = 1e-6;
  asm2_feed(w);
  const double V0 = w.ec.states[0], W0 = w.collectedWater();
  const double SI0 = w.inventory(7) + W0 * w.collected(kSolInertCOD);
  double t = 0.0, metalOut = 0.0;
  for (int k = 1; k <= 96; ++k) {
    ASSERT_TRUE(w.call_to(t, 0.5 * k));
    const double* waste = w.ec.streams.data() + 93 * (kWaste - 1);
    if (waste[0] > 0.0) metalOut = std::max(metalOut, waste[kMeOH - 1]);
  }
  const double water = 100.0 * 48.0, dosed = 0.5 * 24.0;
  const double V = w.ec.states[0], Wc = w.collectedWater();
  const double total = V0 + W0 + water + dosed;
  EXPECT_NEAR(V + Wc, total, 1e-6 * total);
  const double SI = w.inventory(7) + Wc * w.collected(kSolInertCOD);
  EXPECT_NEAR(SI, SI0 + 40.0 * water, 1e-6 * (SI0 + 40.0 * water)) << SI - SI0 - 40.0 * water;
  EXPECT_GT(metalOut, 0.0);  // the waste carries the tank's metal hydroxide
  for (double v : w.ec.states) ASSERT_TRUE(std::isfinite(v));
}

TEST(IdeaAsm2Flowsheet, EveryCodeRunsADayAndKeepsItsWaterAndInertSolubles) {
  for (int32_t code = 2053; code <= 2057; ++code) {
    SCOPED_TRACE(code);
    IdeaWorks w(asm2_unit(code, 3));
    w.ec.rc(1) = w.ec.rc(2) = 1e-6;
    asm2_feed(w);
    const double V0 = w.ec.states[0] + w.collectedWater();
    const double SI0 = w.inventory(7) + w.collectedWater() * w.collected(kSolInertCOD);
    double t = 0.0;
    for (int k = 1; k <= 24; ++k) ASSERT_TRUE(w.call_to(t, k));
    EXPECT_NEAR(w.ec.states[0] + w.collectedWater(), V0 + 2400.0, 1e-6 * V0);
    const double SI = w.inventory(7) + w.collectedWater() * w.collected(kSolInertCOD);
    EXPECT_NEAR(SI, SI0 + 40.0 * 2400.0, 1e-6 * SI);
    for (double v : w.ec.states) ASSERT_TRUE(std::isfinite(v));
    EXPECT_EQ(w.out(1), 24.0);
  }
}

TEST(IdeaAsm2Flowsheet, StartChecksRefuseAndLeaveTheArrays) {
  struct Case {
    const char* what;
    int NZ;
    void (*spoil)(IdeaUnit&);
  } cases[] = {
      {"eleven stages", 11, [](IdeaUnit&) {}},
      {"no normal cycle row", 2, [](IdeaUnit& u) { u.U[6] = 0.0; }},
      {"method 6 in a fill phase", 2, [](IdeaUnit& u) { u.aeration(5, 0, 1) = 6.0; }},
      {"a stage without volume", 2, [](IdeaUnit& u) { u.P[22 + u.nKin + 1] = 0.0; }},
      {"no viable fraction", 2, [](IdeaUnit& u) { u.P[99] = 0.0; }},
      {"TWL 0", 2, [](IdeaUnit& u) { u.P[14] = 0.0; }},
      {"mixed-liquor stage outside the tank", 2, [](IdeaUnit& u) { u.P[4] = 3.0; }},
      {"waste stage 0", 2, [](IdeaUnit& u) { u.P[3] = 0.0; }},
      {"mixed-liquor layer beyond NV", 2, [](IdeaUnit& u) { u.P[5] = 3.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IdeaUnit u = asm2_unit(2057, c.NZ);
    c.spoil(u);
    IdeaWorks w(u);
    asm2_feed(w);
    const std::vector<double> states = w.ec.states, outputs = w.ec.outputs, streams = w.ec.streams;
    w.ec.tEnd = 1.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3);
    EXPECT_EQ(w.ec.states, states);
    EXPECT_EQ(w.ec.outputs, outputs);
    EXPECT_EQ(w.ec.streams, streams);
  }
  // Ten stages is the family's table; the same tank runs.
  IdeaWorks sound(asm2_unit(2057, 10));
  asm2_feed(sound);
  sound.ec.tEnd = 1.0;
  sound.ec.call();
  EXPECT_EQ(std::abs(sound.ec.status()), 2);
}

}  // namespace
