// Each digester form fed a thickened activated sludge through the converter into digestion
// components, from near the benchmark's steady state, at a new run's tolerances (rtol
// 1e-3, atol 1e-2) and tightly. The dissolved hydrogen stands near 1e-7 kg COD/m3 where
// the run's absolute tolerance is 1e-2: while its error went unweighed, 851 and 852 took
// it below 0 (852 on RADAU5 to -5.5e-4 kg COD/m3) and ended it 3.7 and -1700 times the
// tight run's, and the propionate whose uptake it inhibits 2.5 and 2.8 % off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "digester_runs.h"

namespace {

using namespace adm1_works;

// The sludge (g/m3; the biomass as volatile solids, its nitrogen in the particulate
// organic nitrogen) on stream 1, 861 onto stream 3, the digester of form `code` on
// stream 3 with its outlets 2 (sludge) and 4 (gas).
EngineCase fed_sludge(int code) {
  EngineCase w;
  w.add_streams(4);
  w.add_feed(1, 1, 7.4, 7.4);
  for (int half : {0, 93}) {
    double* S = &w.influent[half];
    const std::vector<std::pair<int, double>> sludge = {
        {2, 15.0},    {3, 7.0},     {5, 300.0},  {6, 100.0}, {7, 25000.0}, {8, 12000.0},
        {9, 25000.0}, {10, 6000.0}, {11, 100.0}, {13, 50.0}, {14, 1500.0}, {15, 30.0},
        {23, 8000.0}, {29, 7.0},    {44, 300.0}, {46, 10.0}};
    for (auto [e, v] : sludge) S[e - 1] = v;
  }
  w.add_unit(861, {1}, {3}, {}, {0.098, 0.0376, 0.08, 0.06, 0.0, 0.06, 0.7, 0.4, 0.68, 0.0}, {},
             {});
  const int outputs = code == 851 ? 10 : code == 852 ? 16 : 17;
  w.add_unit(code, {3}, {2, 0, 4}, parameters(), operations(), states(),
             std::vector<double>(outputs, 0.0));
  w.default_order();
  w.rc(7) = w.rc(8) = 1.48;
  return w;
}

struct Ran {
  bool ok = false;
  std::string lowest;  // the first digestion component below 0, where and when
  std::vector<double> components;
};

// Two days of a run's results steps.
Ran run(int code, int32_t method, double rtol, double atol) {
  EngineCase w = fed_sludge(code);
  w.method() = method;
  w.rc(1) = rtol;
  w.rc(2) = atol;
  Ran r;
  const int32_t status = quarter_hours(w, 48.0, [&r](const EngineCase& at) {
    for (int j = 1; j <= 26 && r.lowest.empty(); ++j) {
      const double state = at.states[2 + j - 1], out = at.stream_value(2, 67 + j);
      if (std::min(state, out) < 0.0) {
        std::ostringstream said;
        said << "component " << j << " " << std::min(state, out) << " at " << at.tEnd << " h";
        r.lowest = said.str();
      }
    }
  });
  r.ok = std::abs(status) == 2;
  for (int j = 1; j <= 26; ++j) r.components.push_back(w.stream_value(2, 67 + j));
  return r;
}

TEST(DigesterSludge, EveryFormKeepsItsComponentsAtOrAbove0AndEndsNearATightRun) {
  for (int code : {851, 852, 853}) {
    const Ran tight = run(code, 21, 1e-9, 1e-9);
    ASSERT_TRUE(tight.ok) << code;
    ASSERT_TRUE(tight.lowest.empty()) << code << ": " << tight.lowest;
    for (int32_t method : {13, 21}) {
      SCOPED_TRACE(testing::Message() << code << " on method " << method);
      const Ran r = run(code, method, 1e-3, 1e-2);
      ASSERT_TRUE(r.ok);
      EXPECT_TRUE(r.lowest.empty()) << r.lowest;
      // Every component that the tight run holds above 1e-8 (the dissolved hydrogen among
      // them), within 1 %.
      for (int j = 1; j <= 26; ++j) {
        if (!(tight.components[j - 1] > 1e-8)) continue;
        EXPECT_NEAR(r.components[j - 1] / tight.components[j - 1], 1.0, 0.01) << "component " << j;
      }
    }
  }
}

}  // namespace
