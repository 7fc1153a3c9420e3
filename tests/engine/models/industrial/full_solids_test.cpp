// The particulate flags of the 64-determinand set: the standard determinands as the
// settlers flag them, every industrial compound dissolved unless a caller declares it.

#include <gtest/gtest.h>

#include <cmath>

#include "models/industrial/full_solids.h"

namespace {

using velda::engine::full_solid;

TEST(FullSolids, FlagsTheParticulateDeterminandsAndNoCompound) {
  int particulate = 0;
  for (int c = 1; c <= velda::engine::kFullDeterminands; ++c) particulate += full_solid(c) ? 1 : 0;
  EXPECT_EQ(particulate, 28);
  for (int c : {4, 5, 6, 7, 11, 14, 24, 25, 30, 37, 40, 41, 42}) EXPECT_TRUE(full_solid(c)) << c;
  for (int c : {1, 2, 3, 8, 9, 10, 12, 13, 26, 29, 38, 39, 43, 44})
    EXPECT_FALSE(full_solid(c)) << c;
  for (int c = 45; c <= 64; ++c) EXPECT_FALSE(full_solid(c)) << c;
}

// A caller declares compounds particulate: each value truncated toward zero, only a 1
// particulate; the standard determinands never change.
TEST(FullSolids, ACallerDeclaresCompoundsParticulateByTruncation) {
  double v[20] = {1.0, 0.9, 2.0, 1.5, -1.0, 0.0, 1.999, std::nan(""), 1e300, -0.5};
  for (int i = 10; i < 20; ++i) v[i] = 1.0;
  velda::engine::init_full_solids(v);
  const bool expected[10] = {true, false, false, true, false, false, true, false, false, false};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(full_solid(45 + i), expected[i]) << "compound " << i + 1;
  for (int c = 55; c <= 64; ++c) EXPECT_TRUE(full_solid(c)) << c;
  int standard = 0;
  for (int c = 1; c <= 44; ++c) standard += full_solid(c) ? 1 : 0;
  EXPECT_EQ(standard, 28);
  EXPECT_FALSE(full_solid(65));
  const double none[20] = {};
  velda::engine::init_full_solids(none);
  for (int c = 45; c <= 64; ++c) EXPECT_FALSE(full_solid(c)) << c;
}

}  // namespace
