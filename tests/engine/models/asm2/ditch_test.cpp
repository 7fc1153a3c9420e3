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
