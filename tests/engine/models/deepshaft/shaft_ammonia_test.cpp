// A deep shaft on IAWQ #1 that starts as a new unit does, its stages holding biomass and
// nothing else: the heterotrophs grow on the feed's substrate as it reaches each stage
// before its ammonia has, and the nitrogen their cells need comes from ammonia only while
// there is any. No stage's ammonia goes below 0, on a tight run or at a new run's
// tolerances.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shaft_works.h"
#include "velda32v5.h"

namespace shaft_works {
namespace {

constexpr int kAmmonia = 9;  // S_NH among the stage's components

struct FloorCase {
  int method;
  double tolerance;
};

class Asm1ShaftAmmonia : public ::testing::TestWithParam<FloorCase> {};

TEST_P(Asm1ShaftAmmonia, StaysAtOrAboveZeroAsTheFeedReachesAShaftStartedWithoutAny) {
  const FloorCase c = GetParam();
  // The palette's shaft with its humus tank's sludge returned and the air of a works as
  // drawn (200 and 400 Nm3/h): the circulation stalls and the feed works its way
  // through the stages at its own flow.
  ReturnWorks r = shaft_with_humus_return(wide_shaft(2710));
  Works& w = r.w;
  widen(w);
  w.operation(0, 4) = 200.0;
  w.operation(0, 5) = 400.0;
  const Shaft& s = w.shafts[0];
  for (int i = 1; i <= s.N; ++i) {
    for (int k = 1; k <= s.C; ++k) {
      const double held = k == 5 ? 50.0 : k == 6 ? 1.0 : 0.0;  // X_B,H and X_B,A
      w.ec.states[s.st - 1 + 1 + (i - 1) * s.C + k - 1] = held;
    }
  }
  w.ec.method() = c.method;
  w.ec.rc(1) = c.tolerance;
  w.ec.rc(2) = c.tolerance;
  w.ec.status() = 1;
  double least = 0.0;
  int stage = 0;
  for (double t = 0.25; t <= 1.0 + 1e-9; t += 0.25) {
    ASSERT_TRUE(w.run_to(t, 0.25)) << "status " << w.ec.status() << " at " << t;
    for (int i = 1; i <= s.N; ++i) {
      if (w.state(0, i, kAmmonia) < least) {
        least = w.state(0, i, kAmmonia);
        stage = i;
      }
    }
  }
  EXPECT_GE(least, 0.0) << "stage " << stage;
}

std::string name(const ::testing::TestParamInfo<FloorCase>& info) {
  const bool tight = info.param.tolerance < 1e-6;
  return "method" + std::to_string(info.param.method) + (tight ? "_tight" : "_newRun");
}

// RADAU5 tight, and RADAU5, DVODE and RKC at a new run's relative tolerance.
INSTANTIATE_TEST_SUITE_P(DeepShafts, Asm1ShaftAmmonia,
                         ::testing::Values(FloorCase{21, 1e-10}, FloorCase{21, 1e-3},
                                           FloorCase{9, 1e-3}, FloorCase{7, 1e-3}),
                         name);

}  // namespace
}  // namespace shaft_works
