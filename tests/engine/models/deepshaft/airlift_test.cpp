// The airlift search: its start values, its bounds, its profiles and its power.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "models/deepshaft/airlift.h"
#include "models/deepshaft/airlift_correlations.h"
#include "models/deepshaft/airlift_memo.h"
#include "numeric/water_properties.h"

namespace velda::engine::deepshaft {
namespace {

constexpr int M = 50;

AirliftGeometry shaft(double degasserDepth = 5.0) {
  AirliftGeometry g;
  g.shaftDepth = 100.0;
  g.downcomerDepth = 40.0;
  g.riserDepth = 80.0;
  g.degasserDepth = degasserDepth;
  g.downcomerDiameter = g.riserDiameter = g.baseDiameter = 1.0;
  g.degasserDiameter1 = g.degasserDiameter2 = 2.0;
  g.csaDowncomer = g.csaRiser = g.csaBase = M_PI / 4.0;
  g.degasserCSA1 = g.degasserCSA2 = M_PI;
  return g;
}

AirliftSupply air(double downcomer = 6.0, double riser = 3.0) {
  AirliftSupply s;
  s.gasO2Ratio = 0.21 / 0.79;
  s.bubbleDiameter = 3.0;
  s.downcomerInertGas = downcomer;
  s.riserInertGas = riser;
  s.temperature = 15.0;
  s.topPressure = 101325.0;
  s.wallRoughness = 0.001;
  s.o2Diffusivity = 2e-9;
  s.intervals = M;
  return s;
}

struct Profiles {
  std::vector<double> KLAR = std::vector<double>(M + 1, -7.0), KLAD = KLAR, PR = KLAR, PD = KLAR;
  AirliftProfiles view() { return {KLAR.data(), KLAD.data(), PR.data(), PD.data()}; }
};

TEST(Airlift, CirculatesAndMeetsTheTopPressure) {
  Profiles p;
  double VL = 4.0, power = 0.0, perVolume = 0.0;
  const AirliftResult r = ALRSUB(VL, air(), shaft(), p.view(), power, perVolume);
  ASSERT_EQ(r.outcome, AirliftOutcome::kConverged);
  EXPECT_GT(VL, 0.01);
  EXPECT_LT(VL, 4.0 * 1.582 * 1.582);
  EXPECT_DOUBLE_EQ(p.PD[0], 101325.0);
  // The riser top is within the velocity tolerance of the top pressure; pressure grows
  // with depth in both legs.
  EXPECT_NEAR(p.PR[0], 101325.0, 0.05 * 101325.0);
  EXPECT_GT(p.PD[M], 101325.0 + 0.8 * 1000.0 * 9.81 * 100.0);
  EXPECT_GT(p.PR[M], p.PR[M / 2]);
  // Transfer below the injection, none written above it.
  EXPECT_EQ(p.KLAD[10], -7.0);
  EXPECT_GT(p.KLAD[30], 0.0);
  EXPECT_GT(p.KLAR[30], 0.0);
  const double TK = 288.15, rho = DENSITY(15.0);
  const double expected = (POWER(1.4, 6.0, 8.3144, TK, 101325.0 + rho * 40.0 * 9.81, 101325.0) +
                           POWER(1.4, 3.0, 8.3144, TK, 101325.0 + rho * 80.0 * 9.81, 101325.0)) /
                          1000.0;
  EXPECT_DOUBLE_EQ(power, expected);
  // The top riser segment lies in the degasser section.
  EXPECT_DOUBLE_EQ(perVolume, power / ((M_PI / 4.0 + M_PI) * 100.0));
}

TEST(Airlift, NoAirLeavesTheProfilesAlone) {
  Profiles p;
  double VL = 4.0, power = -1.0, perVolume = -1.0;
  const AirliftResult r = ALRSUB(VL, air(5e-9, 9e-9), shaft(), p.view(), power, perVolume);
  EXPECT_EQ(r.outcome, AirliftOutcome::kNoAir);
  EXPECT_EQ(VL, 0.0);
  for (int i = 0; i <= M; ++i) {
    EXPECT_EQ(p.PD[i], -7.0);
    EXPECT_EQ(p.KLAR[i], -7.0);
  }
  EXPECT_GT(power, 0.0);
  EXPECT_LT(power, 1e-6);
  EXPECT_TRUE(std::isfinite(perVolume));
}

// The palette's legs (4 m2 down, 8 m2 up, 12 m2 at the base, no degasser) on 200 and
// 400 Nm3/h of air at 20 and 60 m: the circulation cannot carry the downcomer's bubbles
// down and the search stalls, yet the compressors deliver both supplies, and the power
// is theirs, as it is on a circulation that converges.
TEST(Airlift, AStalledCirculationStillWritesTheCompressionPower) {
  AirliftGeometry g = shaft(0.0);
  g.downcomerDepth = 20.0;
  g.riserDepth = 60.0;
  g.csaDowncomer = 4.0;
  g.csaRiser = 8.0;
  g.csaBase = 12.0;
  g.downcomerDiameter = 2.25;
  g.riserDiameter = 3.2;
  g.baseDiameter = 3.9;
  const double perNm3h = 0.79 / 22.414 / 3.6;  // mol/s of nitrogen per Nm3/h of air
  AirliftSupply s = air(200.0 * perNm3h, 400.0 * perNm3h);
  s.o2Diffusivity = DIFF_O2(15.0) / 3600.0;  // as the shafts hand it on
  const double rho = DENSITY(15.0);
  const double expected =
      (POWER(1.4, s.downcomerInertGas, 8.3144, 288.15, 101325.0 + rho * 20.0 * 9.81, 101325.0) +
       POWER(1.4, s.riserInertGas, 8.3144, 288.15, 101325.0 + rho * 60.0 * 9.81, 101325.0)) /
      1000.0;
  Profiles p, q;
  double VL = 4.0, power = -1.0, perVolume = -1.0;
  ASSERT_EQ(ALRSUB(VL, s, g, p.view(), power, perVolume).outcome, AirliftOutcome::kStalled);
  EXPECT_EQ(VL, 0.0);
  EXPECT_DOUBLE_EQ(power, expected);
  EXPECT_DOUBLE_EQ(perVolume, expected / (12.0 * 100.0));
  double VLs = 1.0, settledPower = -1.0, settledPerVolume = -1.0;
  ASSERT_EQ(settled_airlift(VLs, s, g, q.view(), settledPower, settledPerVolume).outcome,
            AirliftOutcome::kStalled);
  EXPECT_DOUBLE_EQ(settledPower, expected);
  EXPECT_DOUBLE_EQ(settledPerVolume, perVolume);
}

TEST(Airlift, StartValuesFarOffAreBracketedByTheSearchRules) {
  Profiles p;
  double power = 0.0, perVolume = 0.0;
  std::vector<double> trace;
  double VL = 20.0;
  ALRSUB(VL, air(), shaft(), p.view(), power, perVolume, &trace);
  ASSERT_GE(trace.size(), 3u);
  // Far too fast: each pass takes 0.632 of the last towards the lower bound 0.
  EXPECT_DOUBLE_EQ(trace[1], 0.632 * 20.0);
  EXPECT_DOUBLE_EQ(trace[2], 0.632 * trace[1]);

  trace.clear();
  VL = 0.6;
  ALRSUB(VL, air(), shaft(), p.view(), power, perVolume, &trace);
  ASSERT_GE(trace.size(), 3u);
  // Far too slow: growth by 1.582 per pass until bracketed.
  EXPECT_DOUBLE_EQ(trace[1], 1.582 * 0.6);
  EXPECT_DOUBLE_EQ(trace[2], 1.582 * trace[1]);
  double VL4 = 4.0;
  ALRSUB(VL4, air(), shaft(), p.view(), power, perVolume);
  EXPECT_NEAR(VL, VL4, 0.05 * VL4);
}

TEST(Airlift, WithoutDegasserDepthAllNodesUseTheMainSections) {
  Profiles p, q;
  double VL = 4.0, VLq = 4.0, power = 0.0, perVolume = 0.0;
  ALRSUB(VL, air(), shaft(0.0), p.view(), power, perVolume);
  AirliftGeometry g = shaft(1e-10);
  g.degasserCSA1 = g.degasserCSA2 = 0.0;  // never used
  ALRSUB(VLq, air(), g, q.view(), power, perVolume);
  EXPECT_EQ(VL, VLq);
  EXPECT_EQ(p.PR, q.PR);
  EXPECT_DOUBLE_EQ(perVolume, power / (2.0 * M_PI / 4.0 * 100.0));
}

TEST(Airlift, PressuresThatAreNotNumbersEndTheSearch) {
  Profiles p;
  double VL = 4.0, power = 0.0, perVolume = 0.0;
  AirliftSupply s = air();
  s.wallRoughness = std::numeric_limits<double>::quiet_NaN();
  const AirliftResult r = ALRSUB(VL, s, shaft(), p.view(), power, perVolume);
  EXPECT_LE(r.passes, kMaxAirliftPasses);
  EXPECT_EQ(r.outcome, AirliftOutcome::kNotANumber);
}

TEST(Airlift, TheSearchEndsWithinItsPassLimit) {
  // A top pressure of no physical meaning: whatever the search does, it ends.
  Profiles p;
  double VL = 4.0, power = 0.0, perVolume = 0.0;
  AirliftSupply s = air();
  s.topPressure = 1e305;
  const AirliftResult r = ALRSUB(VL, s, shaft(), p.view(), power, perVolume);
  EXPECT_LE(r.passes, kMaxAirliftPasses);
}

TEST(Airlift, ARememberedSolutionIsWhatTheSettledSearchWouldGive) {
  std::vector<double> memo;
  const AirliftSupply cases[] = {air(), air(5e-9, 9e-9), air(6.0, 0.0)};
  for (const AirliftSupply& s : cases) {
    // Solve into one buffer, then ask again with a buffer of other contents: the replay
    // writes exactly what a fresh search writes and leaves the rest.
    Profiles a, b;
    double VL = 4.0, power = 1.5, perVolume = 0.0;
    remembered_airlift(memo, VL, s, shaft(), a.view(), power, perVolume);
    for (int i = 0; i <= M; ++i) b.KLAD[i] = b.PD[i] = b.PR[i] = b.KLAR[i] = 100.0 + i;
    Profiles fresh = b;
    // The answer is the start's no longer: another start is the same question.
    double VL1 = 2.5, VL2 = 4.0, p1 = 1.5, p2 = 1.5, v1 = 0.0, v2 = 0.0;
    const AirliftResult r1 = remembered_airlift(memo, VL1, s, shaft(), b.view(), p1, v1);
    const AirliftResult r2 = settled_airlift(VL2, s, shaft(), fresh.view(), p2, v2);
    EXPECT_EQ(VL1, VL2);
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(v1, v2);
    EXPECT_EQ(r1.outcome, r2.outcome);
    EXPECT_EQ(r1.passes, r2.passes);
    EXPECT_EQ(b.KLAR, fresh.KLAR);
    EXPECT_EQ(b.KLAD, fresh.KLAD);
    EXPECT_EQ(b.PR, fresh.PR);
    EXPECT_EQ(b.PD, fresh.PD);
  }
  // Another temperature is another question.
  Profiles c;
  AirliftSupply warmer = air();
  warmer.temperature = 16.0;
  double VL = 3.0, power = 0.0, perVolume = 0.0;
  const AirliftResult r = remembered_airlift(memo, VL, warmer, shaft(), c.view(), power, perVolume);
  EXPECT_GT(r.passes, 0);
}

// The search's answer depends on where it starts (it stops where the velocity changes
// by less than 1 %, the top pressure met or not), which an integrator that
// differentiates the derivatives or compares two evaluations at one state cannot live
// with. The settled answer is the same whatever the last one was, bit for bit, lies
// within the search's tolerance of the search from the fixed start, meets the top
// pressure, and moves smoothly with the temperature.
TEST(Airlift, TheSettledAnswerIsTheSameWhateverCameBefore) {
  for (const AirliftSupply& s : {air(), air(6.0, 6.0), air(9.0, 2.0)}) {
    Profiles first;
    double VL0 = 0.0, power0 = 0.0, perVolume0 = 0.0;
    const AirliftResult r0 = settled_airlift(VL0, s, shaft(), first.view(), power0, perVolume0);
    ASSERT_EQ(r0.outcome, AirliftOutcome::kConverged);
    EXPECT_NEAR(first.PR[0], s.topPressure, 1e-6 * s.topPressure);
    double V4 = kAirliftStart;
    Profiles q;
    ALRSUB(V4, s, shaft(), q.view(), power0, perVolume0);
    EXPECT_NEAR(V4, VL0, 0.02 * VL0);
    std::vector<double> searched;
    for (double last : {0.6, 1.3, 2.0, 20.0, VL0 * 1.004}) {
      Profiles p;
      double VL = last, power = 0.0, perVolume = 0.0;
      const AirliftResult r = settled_airlift(VL, s, shaft(), p.view(), power, perVolume);
      EXPECT_EQ(r.outcome, AirliftOutcome::kConverged) << last;
      EXPECT_EQ(VL, VL0) << last;
      EXPECT_EQ(p.PR, first.PR) << last;
      EXPECT_EQ(p.KLAR, first.KLAR) << last;
      EXPECT_EQ(power, power0);
      EXPECT_EQ(perVolume, perVolume0);
      double V = last;
      ALRSUB(V, s, shaft(), q.view(), power, perVolume);
      searched.push_back(V);
    }
    // (The search alone ends at different velocities from different starts.)
    EXPECT_NE(*std::min_element(searched.begin(), searched.end()),
              *std::max_element(searched.begin(), searched.end()));
    // A Jacobian's perturbation of the temperature perturbs the velocity as little.
    AirliftSupply nudged = s;
    nudged.temperature += 1e-6;
    Profiles p;
    double VL = VL0, power = 0.0, perVolume = 0.0;
    settled_airlift(VL, nudged, shaft(), p.view(), power, perVolume);
    EXPECT_LT(std::fabs(VL - VL0), 1e-6 * VL0);
  }
}

TEST(Airlift, RiserAirAtTheBaseJoinsTheDowncomerGas) {
  Profiles base, none;
  double VL = 4.0, VL0 = 4.0, power = 0.0, perVolume = 0.0;
  AirliftGeometry g = shaft();
  g.riserDepth = 99.5;  // within half a segment of the base
  ALRSUB(VL, air(), g, base.view(), power, perVolume);
  ALRSUB(VL0, air(6.0, 0.0), g, none.view(), power, perVolume);
  // More gas in the riser lifts the liquid faster.
  EXPECT_GT(VL, VL0);
  EXPECT_NEAR(base.PR[0], 101325.0, 0.05 * 101325.0);
}

}  // namespace
}  // namespace velda::engine::deepshaft
