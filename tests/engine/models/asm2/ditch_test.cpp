// The oxidation ditches on every IWA model through the engine call: a day of a ditch
// fed with settled sewage and return sludge, its three stages aerated under
// proportional-integral oxygen control, the sludge wasted at a fixed flow; and what a
// start call refuses of a ditch.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "ditch_works.h"
#include "engine_fixture.h"

namespace {

using namespace ditch_works;

TEST(OxidationDitches, EachModelRunsADayWithTheOxygenHeldByItsController) {
  for (const DitchModel& m : ditch_models()) {
    SCOPED_TRACE(m.code);
    Ditch d(m);
    d.ec.tEnd = 24.0;
    d.ec.call();
    ASSERT_EQ(d.ec.status(), -2);
    for (double y : d.ec.states) ASSERT_TRUE(std::isfinite(y));
    for (int i = 1; i <= kStages; ++i) {
      EXPECT_NEAR(d.stage(i, d.oxygen), kSetPoint, 0.02) << i;
      EXPECT_GE(d.kla(i), 0.0) << i;
      EXPECT_LT(d.kla(i), 30.0) << i;
    }
    EXPECT_GT(d.kla(1), 1.0);  // the fed stage needs air
    // The waste at its fixed flow, the outflow the rest of the inflow.
    EXPECT_DOUBLE_EQ(d.ec.stream_value(kWaste, 1), 5.0);
    EXPECT_DOUBLE_EQ(d.ec.stream_value(kOutflow, 1), 795.0);
    EXPECT_DOUBLE_EQ(d.ec.stream_value(kWaste, 2), d.ec.states[d.states - 1]);
  }
}

// A PID acting on stage 2's KLa, to its DO, where the stage's own law is a fixed KLa
// far too low for the set point: the stage works with the controller's KLa, which holds
// its DO at the set point, and every stage reports the KLa it works with, its oxygen
// dissolved KLa (Cs - DO) V at the one saturation of the ditch. Ditches and the lanes
// on their slices (no recirculation), on each model a controller can act on.
TEST(OxidationDitches, APidOnAStagesKlaSetsTheKlaTheStageWorksWith) {
  const struct {
    int32_t ditch, lane;
  } kinds[] = {{610, 0}, {610, 510}, {620, 0}, {620, 520}, {630, 530}};
  constexpr int s = 2, N = kStages;
  const double FV[N] = {0.3, 0.35, 0.35};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.lane != 0 ? k.lane : k.ditch);
    DitchModel m;
    for (const DitchModel& c : ditch_models())
      if (c.code == k.ditch) m = c;
    Ditch d(m);
    if (k.lane != 0) {
      d.ec.processes[10] = k.lane;
      d.parameter(6) = 0.0;  // no recycles
    }
    double* U = d.ec.operations.data() + d.op - 1;
    U[m.leadingOperations + s - 1] = 1.0;       // stage 2's law: a fixed KLa ...
    U[m.leadingOperations + N + s - 1] = 0.05;  // ... of 0.05 /h
    const std::vector<double> P = {2,   1, s, 7, 2,    1,   s, 2, 2, 30.0,
                                   0.0, 1, 0, 0, -1e9, 1e9, 0, 0, 0};
    d.ec.add_unit(1001, {}, {}, P, {5.0, 0.05, 0.0, kSetPoint, 0, 0, 0, 0}, {0.0},
                  {0, -1, 0, 0, 0, 0, 0, 0});
    d.ec.tEnd = 24.0;
    d.ec.call();
    ASSERT_EQ(d.ec.status(), -2);
    EXPECT_NEAR(d.stage(s, d.oxygen), kSetPoint, 0.02);
    EXPECT_GT(d.kla(s), 0.1) << "the controller's KLa, not the stage's own";
    const double output =
        d.ec.outputs[static_cast<std::size_t>(d.ec.processes[11 + 9] - 1)];  // the PID's X(1)
    EXPECT_NEAR(d.kla(s), output, 1e-3 * d.kla(s))
        << "the stage works with the controller's output";
    double saturation[N];
    for (int i = 1; i <= N; ++i) {
      const double V = kVolume * FV[i - 1];
      ASSERT_GT(d.kla(i), 0.0) << i;
      saturation[i - 1] =
          d.ec.outputs[d.outputs - 1 + N + i - 1] * 1000.0 / (d.kla(i) * V) + d.stage(i, d.oxygen);
    }
    for (int i = 2; i <= N; ++i)
      EXPECT_NEAR(saturation[i - 1], saturation[0], 1e-3 * saturation[0]) << i;
  }
}

TEST(OxidationDitches, StartChecksRefuseBadSlices) {
  struct Refusal {
    const char* what;
    void (*spoil)(Ditch&);
  };
  const Refusal refusals[] = {
      {"no stages", [](Ditch& d) { d.parameter(1) = 0.0; }},
      {"more stages than the slices hold", [](Ditch& d) { d.parameter(1) = 4.0; }},
      {"volume not a number", [](Ditch& d) { d.parameter(2) = std::nan(""); }},
      {"negative circulation", [](Ditch& d) { d.parameter(6) = -100.0; }},
      {"circulation not a number", [](Ditch& d) { d.parameter(6) = std::nan(""); }},
      {"stage volume fraction negative", [](Ditch& d) { d.parameter(8 + 2) = -0.35; }},
      {"negative return sludge fraction", [](Ditch& d) { d.parameter(8 + 2 * kStages) = -1.0; }},
      {"aeration control stage beyond the ditch",
       [](Ditch& d) { d.parameter(8 + 3 * kStages) = 4.0; }},
      {"wastage from no stage", [](Ditch& d) { d.parameter(4) = 0.0; }},
      {"wastage without a solids control stage", [](Ditch& d) { d.parameter(5) = 0.0; }},
      {"no waste outlet under wastage", [](Ditch& d) { d.ec.processes[4] = 0; }},
      {"no feed", [](Ditch& d) { d.ec.processes[0] = 9; }},
  };
  for (const DitchModel& m : ditch_models()) {
    for (const Refusal& r : refusals) {
      Ditch d(m);
      r.spoil(d);
      const std::vector<double> states = d.ec.states;
      d.ec.tEnd = 1.0;
      d.ec.call();
      EXPECT_EQ(d.ec.status(), 3) << m.code << ": " << r.what;
      EXPECT_EQ(d.ec.states, states) << m.code << ": " << r.what;
    }
  }
}

}  // namespace
