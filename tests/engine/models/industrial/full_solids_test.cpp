// The particulate flags of the 64-determinand set: the standard determinands as the
// settlers flag them, every industrial compound dissolved.

#include <gtest/gtest.h>

#include "models/industrial/full_solids.h"

namespace {

using velda::engine::full_solid;

TEST(FullSolids, FlagsTheParticulateDeterminandsAndNoCompound) {
  int particulate = 0;
  for (int c = 1; c <= velda::engine::kFullDeterminands; ++c) particulate += full_solid(c) ? 1 : 0;
  EXPECT_EQ(particulate, 28);
  for (int c : {4, 5, 6, 7, 11, 14, 24, 25, 30, 37, 40, 41, 42}) EXPECT_TRUE(full_solid(c)) << c;
  for (int c : {1, 2, 3, 8, 9, 10, 12, 13, 26, 29, 38, 39, 43, 44}) EXPECT_FALSE(full_solid(c)) << c;
  for (int c = 45; c <= 64; ++c) EXPECT_FALSE(full_solid(c)) << c;
}

}  // namespace
