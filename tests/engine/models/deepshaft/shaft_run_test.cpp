// Deep shafts through the engine call: steady states, balances, pumps, repeatability and
// the start checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "shaft_works.h"
#include "velda32v5.h"

namespace shaft_works {
namespace {

// Relative difference, against a floor for values near 0.
double rel(double a, double b) {
  return std::fabs(a - b) / std::max({std::fabs(a), std::fabs(b), 1e-9});
}

// Load of element e into and out of shaft k of the works (g/h).
double load_in(const Works& w, int k, int e) {
  const Shaft& s = w.shafts[k];
  return w.stream(s.feed, 1) * w.stream(s.feed, e) + w.stream(s.ret, 1) * w.stream(s.ret, e);
}
double load_out(const Works& w, int k, int e) {
  const Shaft& s = w.shafts[k];
  return w.stream(s.effluent, 1) * w.stream(s.effluent, e) +
         w.stream(s.waste, 1) * w.stream(s.waste, e);
}

Works steady(const ShaftOptions& o, double days = 4.0) {
  Works w({o});
  w.ec.status() = 1;
  EXPECT_TRUE(w.run_to(24.0 * days));
  return w;
}

class ShaftModels : public ::testing::TestWithParam<int> {};

TEST_P(ShaftModels, RunsToASteadyStateThatBalances) {
  ShaftOptions o;
  o.model = GetParam();
  Works w = steady(o);
  const Shaft& s = w.shafts[0];
  const std::vector<double> before(w.ec.states);
  ASSERT_TRUE(w.run_to(24.0 * 5));
  // (What washes out of the shaft, such as the ASM2 family's PAO, counts as gone below
  // 1e-4 g/m3.)
  for (size_t k = 0; k < before.size(); ++k)
    EXPECT_LT(std::fabs(w.ec.states[k] - before[k]), 1e-5 * std::max(std::fabs(before[k]), 10.0))
        << k;
  // Water exactly; the continuous wastage is a copy of the effluent.
  EXPECT_EQ(w.stream(s.effluent, 1) + w.stream(s.waste, 1), o.feedFlow + o.returnFlow);
  EXPECT_EQ(w.stream(s.waste, 1), o.wastageFlow);
  EXPECT_EQ(w.stream(s.waste, 11), w.stream(s.effluent, 11));
  // What no process changes: phosphate in both models; soluble inert COD and inorganic
  // solids on ASM1; and what the models do not carry, passed on from the inlets, the pH
  // (3) with them. ASM1 and ASM3 take the fermentation products (4) in with their readily
  // biodegradable substrate, so that none leave apart from it; the own model passes them on.
  const bool asm2 = o.model >= 2720 && o.model <= 2724;
  std::vector<int> kept = {3, 30};
  if (!asm2) kept.insert(kept.end(), {15, 44});  // the ASM2 family carries these
  if (o.model == 2703) kept.push_back(4);
  if (o.model == 2710 || o.model == 2730) {
    EXPECT_EQ(w.stream(s.effluent, 4), 0.0);
    EXPECT_EQ(w.stream(s.waste, 4), 0.0);
  }
  if (o.model != 2730) kept.push_back(29);  // ASM3 carries the alkalinity
  if (o.model == 2710) kept.insert(kept.end(), {6, 10});
  for (int e : kept) EXPECT_LT(rel(load_out(w, 0, e), load_in(w, 0, e)), 1e-6) << "element " << e;
  // Every deep shaft reports its compressor power.
  EXPECT_GT(w.output(0, 2), 0.0);
  EXPECT_GT(w.stream(s.effluent, 16), 0.0);
  // ASM3 hands its storage product on where its hydraulics read it.
  if (o.model == 2730) {
    EXPECT_EQ(w.stream(s.effluent, 17), w.state(0, s.N, 11));
    EXPECT_GT(w.stream(s.effluent, 17), 0.0);
  }
}

TEST_P(ShaftModels, TimedPumpsWasteOnlyInsideTheirRunTime) {
  ShaftOptions o;
  o.model = GetParam();
  o.interval = 24.0;
  o.runTime = 2.0;
  Works w({o});
  w.ec.status() = 1;
  const Shaft& s = w.shafts[0];
  for (int hour = 1; hour <= 27; ++hour) {
    ASSERT_TRUE(w.run_to(hour));
    const bool running = hour <= 2 || (hour >= 24 && hour <= 26);
    if (running) {
      EXPECT_EQ(w.stream(s.waste, 1), o.wastageFlow) << hour;
      EXPECT_EQ(w.stream(s.effluent, 1), o.feedFlow + o.returnFlow - o.wastageFlow);
      EXPECT_EQ(w.stream(s.waste, 2), w.stream(s.effluent, 2));
    } else {
      for (int e = 1; e <= 93; ++e) EXPECT_EQ(w.stream(s.waste, e), 0.0) << hour << " " << e;
      EXPECT_EQ(w.stream(s.effluent, 1), o.feedFlow + o.returnFlow);
    }
  }
}

TEST_P(ShaftModels, TwoShaftsOfOneModelKeepTheirOwnCirculation) {
  ShaftOptions a, b;
  a.model = b.model = GetParam();
  b.riserAir = 1.5;  // a slower circulation
  b.feedScale = 0.5;
  Works both({a, b});
  both.ec.status() = 1;
  ASSERT_TRUE(both.run_to(24.0));
  Works alone = steady(a, 1.0), other = steady(b, 1.0);
  const Shaft& s = both.shafts[1];
  for (int e : {1, 5, 11, 12, 16}) {
    EXPECT_LT(
        rel(both.stream(both.shafts[0].effluent, e), alone.stream(alone.shafts[0].effluent, e)),
        1e-4)
        << e;
    EXPECT_LT(rel(both.stream(s.effluent, e), other.stream(other.shafts[0].effluent, e)), 1e-4)
        << e;
    EXPECT_EQ(both.output(1, 2), other.output(0, 2));
  }
}

TEST_P(ShaftModels, TheSameRunRepeatedGivesTheSameNumbers) {
  ShaftOptions o;
  o.model = GetParam();
  const Works first = steady(o, 1.0);
  const Works second = steady(o, 1.0);
  EXPECT_EQ(first.ec.states, second.ec.states);
  EXPECT_EQ(first.ec.outputs, second.ec.outputs);
  EXPECT_EQ(first.ec.streams, second.ec.streams);
}

TEST_P(ShaftModels, AChangedOxygenFractionReachesTheFirstAeratedStageAtOnce) {
  ShaftOptions o;
  o.model = GetParam();
  Works w = steady(o, 1.0);
  const Shaft& s = w.shafts[0];
  const int first = o.c1 + 2 + 1;  // below the downcomer injection
  const double yg = 5 * s.N + 3 + first - 1;
  EXPECT_DOUBLE_EQ(w.output(0, yg), 0.21 / 0.79);
  w.operation(0, 6) = 0.5;
  ASSERT_TRUE(w.run_to(25.0));
  EXPECT_DOUBLE_EQ(w.output(0, yg), 1.0);
  EXPECT_EQ(w.output(0, yg - 1), 0.0);  // above the injection the stages carry no gas
}

TEST_P(ShaftModels, DegasserCountsWithoutADegasserDepthChangeNothing) {
  ShaftOptions with, without;
  with.model = without.model = GetParam();
  with.degasserDepth = without.degasserDepth = 0.0;
  without.c1 = without.c5 = 0;
  const Works a = steady(with, 1.0), b = steady(without, 1.0);
  EXPECT_EQ(a.ec.states, b.ec.states);
  EXPECT_EQ(a.ec.outputs, b.ec.outputs);
  EXPECT_EQ(a.ec.streams, b.ec.streams);
}

TEST_P(ShaftModels, PureOxygenGivesNoTransferAndNoCirculation) {
  ShaftOptions o;
  o.model = GetParam();
  o.o2Fraction = 1.0;
  Works w = steady(o, 1.0);
  const Shaft& s = w.shafts[0];
  for (int i = 1; i <= s.N; ++i)
    EXPECT_TRUE(std::isfinite(w.state(0, i, o.model == 2710 ? 7 : o.model == 2703 ? 4 : 1)));
  EXPECT_EQ(w.output(0, 2), 0.0);
}

TEST_P(ShaftModels, ProfilesThatAreNotNumbersEndTheCallWithNoProgress) {
  // Bubbles of no physical size: the hold-up iteration gives no number, and the call
  // ends with status 5 rather than a run on such profiles.
  ShaftOptions o;
  o.model = GetParam();
  Works w({o});
  w.operation(0, 3) = 1e300;
  w.ec.status() = 1;
  w.ec.tEnd = 1.0;
  w.ec.call();
  EXPECT_EQ(w.ec.status(), 5);
  EXPECT_TRUE(std::isnan(w.output(0, 2)));  // the shaft's own report of it
}

INSTANTIATE_TEST_SUITE_P(DeepShafts, ShaftModels,
                         ::testing::Values(2710, 2703, 2730, 2720, 2721, 2722, 2723, 2724));

TEST(Degasser, FollowsTheShaftAndCapsItsOxygen) {
  ShaftOptions o;
  Works w({o}, true);
  w.ec.status() = 1;
  ASSERT_TRUE(w.run_to(24.0));
  const int32_t in = w.shafts[0].effluent;
  ASSERT_GT(w.stream(in, 16), 11.0);  // supersaturated from depth
  for (int e = 1; e <= 93; ++e) {
    if (e != 16) {
      EXPECT_EQ(w.stream(w.degassed, e), w.stream(in, e)) << e;
    }
  }
  EXPECT_NEAR(w.stream(w.degassed, 16), 10.1, 0.1);  // saturation with air at 15 degrees
}

// Start checks: each case makes the start call answer 3 and leaves every array alone.
struct Refused {
  const char* what;
  void (*change)(ShaftOptions&, Works&);
};

TEST(ShaftStartChecks, RefuseBadSetUpsAndLeaveTheArraysAlone) {
  const Refused cases[] = {
      {"26 stages", [](ShaftOptions& o, Works&) { o.c3 = 16; }},
      {"M of 51", [](ShaftOptions&, Works& w) { w.ec.parameters[w.shafts[0].par - 1] = 51; }},
      {"zero riser diameter",
       [](ShaftOptions&, Works& w) { w.ec.parameters[w.shafts[0].par - 1 + 17] = 0.0; }},
      {"injection below the shaft", [](ShaftOptions&, Works& w) { w.operation(0, 2) = 100.5; }},
      {"downcomer injection above the degasser",
       [](ShaftOptions&, Works& w) { w.operation(0, 1) = 4.0; }},
      {"oxygen fraction above 1", [](ShaftOptions&, Works& w) { w.operation(0, 6) = 1.2; }},
      {"slice sized for uncounted degasser stages",
       [](ShaftOptions& o, Works&) {
         o.degasserDepth = 0.0;
         o.sizeForAllCounts = true;
       }},
      {"no wastage outlet", [](ShaftOptions&, Works& w) { w.ec.processes[4] = 0; }},
      {"bubble diameter not a number",
       [](ShaftOptions&, Works& w) {
         w.operation(0, 3) = std::numeric_limits<double>::quiet_NaN();
       }},
  };
  for (int model : {2710, 2703, 2730, 2720, 2721, 2722, 2723, 2724}) {
    for (const Refused& c : cases) {
      ShaftOptions o;
      o.model = model;
      Works probe({o});
      c.change(o, probe);
      Works w({o});
      c.change(o, w);
      w.ec.status() = 1;
      const Works before = w;
      w.ec.tEnd = 24.0;
      w.ec.call();
      EXPECT_EQ(w.ec.status(), 3) << model << ": " << c.what;
      EXPECT_EQ(w.ec.states, before.ec.states) << c.what;
      EXPECT_EQ(w.ec.outputs, before.ec.outputs) << c.what;
      EXPECT_EQ(w.ec.streams, before.ec.streams) << c.what;
      EXPECT_EQ(w.ec.parameters, before.ec.parameters) << c.what;
    }
  }
}

// The own model divides its particulate BOD by the run's BOD of the volatile solids: a
// run without a positive one is refused before anything runs, where it gave effluent
// solids that were not numbers.
TEST(ShaftStartChecks, TheOwnModelNeedsAPositiveBodOfVolatileSolids) {
  for (double ratio : {0.0, -1.42, std::numeric_limits<double>::quiet_NaN()}) {
    ShaftOptions o;
    o.model = 2703;
    Works w({o});
    w.ec.rc(7) = ratio;
    w.ec.status() = 1;
    const Works before = w;
    w.ec.tEnd = 24.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3) << ratio;
    EXPECT_EQ(w.ec.states, before.ec.states) << ratio;
    EXPECT_EQ(w.ec.outputs, before.ec.outputs) << ratio;
  }
  // The same works with a ratio runs.
  ShaftOptions o;
  o.model = 2703;
  Works w({o});
  w.ec.status() = 1;
  EXPECT_TRUE(w.run_to(1.0));
  EXPECT_TRUE(std::isfinite(w.stream(w.shafts[0].effluent, VELDA_SR_VOL_S)));
}

// The ASM2 family with a metal dose: the dose's water leaves with the effluent; with the
// precipitation stopped the metal hydroxide and phosphate fed and dosed leave load for
// load; the elements 2720 carries reach its outlets.
class Asm2Shafts : public ::testing::TestWithParam<int> {};

TEST_P(Asm2Shafts, AMetalDoseBalances) {
  ShaftOptions o;
  o.model = GetParam();
  o.metalDose = 200.0;
  o.metalFlow = 0.5;
  o.precipitation = false;
  Works w = steady(o, 4.0);
  const Shaft& s = w.shafts[0];
  const std::vector<double> before(w.ec.states);
  ASSERT_TRUE(w.run_to(24.0 * 5));
  for (size_t k = 0; k < before.size(); ++k)
    EXPECT_LT(std::fabs(w.ec.states[k] - before[k]), 1e-4 * std::max(std::fabs(before[k]), 10.0))
        << k;
  EXPECT_EQ(w.stream(s.effluent, 1) + w.stream(s.waste, 1),
            o.feedFlow + o.returnFlow + o.metalFlow);
  EXPECT_EQ(w.stream(s.waste, 1), o.wastageFlow);
  EXPECT_LT(rel(load_out(w, 0, 27), load_in(w, 0, 27) + o.metalDose * o.metalFlow), 1e-6);
  EXPECT_LT(rel(load_out(w, 0, 28), load_in(w, 0, 28)), 1e-6);
  EXPECT_GT(w.output(0, 2), 0.0);  // the compressor power
  // Organic nitrogen and phosphorus leave the 22-component shafts.
  if (s.C == 22) {
    for (int e : {42, 43, 44}) EXPECT_GT(w.stream(s.effluent, e), 0.0) << e;
    // ASM2's own COD fractions carry no phosphorus (X_P,org holds it); its variants' do.
    for (int e : {45, 46}) {
      if (o.model == 2720) EXPECT_EQ(w.stream(s.effluent, e), 0.0) << e;
      else EXPECT_GT(w.stream(s.effluent, e), 0.0) << e;
    }
    // Every member draws from the last stage, from which the ring's outflow leaves.
    EXPECT_EQ(w.stream(s.effluent, 42), w.state(0, s.N, 20));
    EXPECT_EQ(w.stream(s.effluent, 27), w.state(0, s.N, 16));
  }
}

INSTANTIATE_TEST_SUITE_P(DeepShafts, Asm2Shafts, ::testing::Values(2720, 2721, 2722, 2723, 2724));

// What one model's layout refuses: the 17-component shafts packed with 18 values per
// stage, and the solids per COD of biomass that the inflow conversions divide by.
TEST(ShaftStartChecks, EachModelsLayoutAndDivisorsAreChecked) {
  struct Case {
    const char* what;
    int model;
    int extraPerStage;
    int zeroEntry;  // a parameter entry set to 0, or none
  } cases[] = {
      {"2723 with 18 values per stage", 2723, 1, 0},
      {"2724 with 18 values per stage", 2724, 1, 0},
      {"2720 with 23 values per stage", 2720, 1, 0},
      {"2720 without solids per biomass", 2720, 0, 94},
      {"2723 without solids per biomass", 2723, 0, 94},
      {"2724 without solids per biomass", 2724, 0, 96},
      {"2730 without solids per biomass", 2730, 0, 62},
  };
  for (const Case& c : cases) {
    ShaftOptions o;
    o.model = c.model;
    o.extraPerStage = c.extraPerStage;
    Works w({o});
    if (c.zeroEntry > 0) w.ec.parameters[w.shafts[0].par - 1 + c.zeroEntry - 1] = 0.0;
    w.ec.status() = 1;
    const Works before = w;
    w.ec.tEnd = 24.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3) << c.what;
    EXPECT_EQ(w.ec.states, before.ec.states) << c.what;
    EXPECT_EQ(w.ec.outputs, before.ec.outputs) << c.what;
    EXPECT_EQ(w.ec.streams, before.ec.streams) << c.what;
  }
  // Neither a stage above the injection nor a degasser: the members draw from the last
  // stage, which such a shaft has, variant A as the others.
  for (int model : {2720, 2721}) {
    ShaftOptions o;
    o.model = model;
    o.c2 = 0;
    o.degasserDepth = 0.0;
    o.c1 = o.c5 = 0;
    Works w({o});
    w.ec.status() = 1;
    w.ec.tEnd = 1.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), -2) << model;
  }
}

// The ASM2 family's and ASM3's shafts on feeds whose fractions stand for more volatile
// solids than their records' solids: the outlets write the solids the shaft holds, never
// non-volatile ones below 0.
TEST(ShaftRun, OutletsWriteNoNegativeSolidsOnFeedsWhoseFractionsOutweighTheirSolids) {
  for (int model : {2720, 2724, 2730}) {
    SCOPED_TRACE(model);
    ShaftOptions o;
    o.model = model;
    Works w({o});
    // The feeds' solids a tenth of what they brought, all of them volatile.
    for (std::size_t k = 0; k < w.ec.influent.size(); k += 93) {
      w.ec.influent[k + VELDA_SR_VOL_S - 1] *= 0.1;
      w.ec.influent[k + VELDA_SR_NON_VOL_S - 1] = 0.0;
    }
    const Shaft& u = w.shafts[0];
    double least = 0.0;
    for (double t = 1.0; t <= 6.0; t += 1.0) {
      ASSERT_TRUE(w.run_to(t)) << w.ec.status();
      for (int32_t s : {u.effluent, u.waste}) {
        least = std::min(least, w.stream(s, VELDA_SR_NON_VOL_S));
        EXPECT_GE(w.stream(s, VELDA_SR_VOL_S), 0.0) << t;
      }
    }
    EXPECT_GE(least, 0.0);
  }
}

}  // namespace
}  // namespace shaft_works
