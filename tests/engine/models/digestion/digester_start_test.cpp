// The all-ODE digester started from the published steady-state values as they are
// printed: rounded to four digits, their charge balance gives a pH of about 3.4, so the
// ion states relax within a fraction of a second (steps far below the default smallest
// step of a millisecond) before the works moves on at its own pace. Every implicit and
// multistep method gets through that start at the default smallest step, given as zero
// or as the value the front end writes, and they agree on where the hour ends, on its pH
// at every tolerance tried.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "adm1_works.h"

namespace {

using namespace adm1_works;

struct Hour {
  int32_t status = 0;
  double reached = 0.0;
  std::vector<double> states;
  double pH = 0.0;
};

// One hour in quarter-hour calls; rtol = atol = tol, or the works' own (1e-10, 1e-12)
// for a tol of 0.
Hour hour(int32_t method, double tol, double smallestStep) {
  EngineCase w = digester(851);
  w.method() = method;
  if (tol > 0.0) w.rc(1) = w.rc(2) = tol;
  w.rc(4) = smallestStep;
  Hour r;
  for (int call = 0; call < 4; ++call) {
    w.tStart = 0.25 * call;
    w.tEnd = w.tStart + 0.25;
    w.call();
    r.status = w.status();
    if (std::abs(r.status) != 2) break;
    w.status() = 2;
  }
  r.reached = w.tStart;
  r.states = w.states;
  r.pH = -std::log10(w.outputs[0]);
  return r;
}

TEST(DigesterStart, EveryStiffMethodGetsThroughTheLayerOfAPublishedStart) {
  // The reference: the extrapolation method at a tight tolerance.
  const Hour ref = hour(33, 1e-10, 0.0);
  ASSERT_EQ(std::abs(ref.status), 2);
  EXPECT_GT(ref.pH, 7.0);
  EXPECT_LT(ref.pH, 7.6);
  struct Case {
    int32_t method;
    double tol;
  };
  // 8 MEBDF, 9 and 10 DVODE, 13 VODPK with GMRES, 20 RADAU, 21 RADAU5, 27 SDIRK4, 30
  // STINT, 31 ZODE2, 32 SODEX, 33 SEULEX; 0 is the works' own tolerances.
  const Case cases[] = {{8, 1e-4},  {8, 1e-8},  {9, 0.0},   {9, 1e-4},  {9, 1e-8},  {10, 1e-4},
                        {13, 0.0},  {13, 1e-4}, {13, 1e-6}, {13, 1e-8}, {20, 1e-4}, {20, 1e-8},
                        {21, 0.0},  {21, 1e-4}, {21, 1e-8}, {27, 1e-6}, {30, 0.0},  {30, 1e-8},
                        {31, 1e-6}, {32, 1e-6}, {33, 1e-4}, {33, 1e-6}};
  // The default smallest step given as zero, and as the single-precision value the front
  // end stores.
  for (const double smallest : {0.0, double(2.777778E-07f)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "method " << c.method << ", tol " << c.tol << ", smallest step " << smallest);
      const Hour r = hour(c.method, c.tol, smallest);
      ASSERT_EQ(std::abs(r.status), 2) << "stopped at " << r.reached;
      EXPECT_EQ(r.reached, 1.0);
      // The ion states that carry the pH are held to the works' own tight tolerances
      // whatever the run's, so even a loose run ends on the pH of the reference.
      EXPECT_NEAR(r.pH, ref.pH, 1e-3);
      // Every state within the tolerance's reach of the reference (the works' own
      // tolerances and 1e-8 alike within 1e-5, 1e-4 within 1e-2).
      const double bound = std::max(100.0 * c.tol, 1e-5);
      for (size_t i = 0; i < r.states.size(); ++i)
        EXPECT_NEAR(r.states[i], ref.states[i], bound * (std::fabs(ref.states[i]) + 1e-3)) << i + 1;
    }
  }
}

}  // namespace
