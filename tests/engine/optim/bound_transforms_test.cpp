// The bound transforms: the arctangent into a parameter's interval and the tangent back.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "optim_drive.h"

namespace {

using optim_test::bounds;

TEST(ConvertBound, ZeroGoesToTheMidpointAndLargeInputsToTheBounds) {
  const auto p = bounds({{2.0, 6.0}, {-1.0, 1.0}, {2.0, 6.0}, {2.0, 6.0}});
  // At 1e15 the arctangent is within about 1e-15 of its limit, so entries 2 and 3 must land within
  // 1e-9 of 6 and 2.
  const std::vector<double> in = {0.0, 0.0, 1e15, -1e15};
  std::vector<double> out(4);
  int32_t n = 4;
  ConvertBound(in.data(), out.data(), p.data(), &n);
  EXPECT_DOUBLE_EQ(out[0], 4.0);
  EXPECT_DOUBLE_EQ(out[1], 0.0);
  EXPECT_NEAR(out[2], 6.0, 1e-9);
  EXPECT_LT(out[2], 6.0 + 1e-9);
  EXPECT_NEAR(out[3], 2.0, 1e-9);
}

TEST(ConvertBound, TheTangentUndoesTheArctangentOnlyFromALowerBoundOfZero) {
  const std::vector<double> xs = {-3.0, -0.5, 0.0, 0.7, 12.0};
  const int32_t n = static_cast<int32_t>(xs.size());
  const auto fromZero = bounds(std::vector<std::pair<double, double>>(xs.size(), {0.0, 8.0}));
  std::vector<double> v = xs;
  ConvertBound(v.data(), v.data(), fromZero.data(), &n);  // in place
  ConvertBound2(v.data(), v.data(), fromZero.data(), &n);
  // The allowed error grows with the input, from 1e-12 at 0 to 1.3e-11 at 12: the arctangent
  // flattens far from 0, so rounding in the bounded value is magnified on the way back.
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(v[i], xs[i], 1e-12 * (1 + std::fabs(xs[i])));

  // 0 goes forward to 5, the midpoint of 1 to 9, and must come back more than 0.1 away from 0;
  // index 2 is checked because xs[2] is that 0.
  const auto fromOne = bounds(std::vector<std::pair<double, double>>(xs.size(), {1.0, 9.0}));
  v = xs;
  ConvertBound(v.data(), v.data(), fromOne.data(), &n);
  ConvertBound2(v.data(), v.data(), fromOne.data(), &n);
  EXPECT_GT(std::fabs(v[2] - xs[2]), 0.1);

  // From a lower bound of 0: r/2 gives 0, values near the ends large ones.
  const auto p = bounds({{0.0, 8.0}, {0.0, 8.0}, {0.0, 8.0}});
  // The outer inputs stop 1e-9 short of the ends because the tangent has its poles there; the
  // nearer end decides the sign.
  const std::vector<double> in = {4.0, 1e-9, 8.0 - 1e-9};
  std::vector<double> out(3);
  int32_t three = 3;
  ConvertBound2(in.data(), out.data(), p.data(), &three);
  EXPECT_NEAR(out[0], 0.0, 1e-9);
  EXPECT_LT(out[1], -1e8);
  EXPECT_GT(out[2], 1e8);
}

TEST(ConvertBound, EqualBoundsGiveTheBoundAndZero) {
  const auto p = bounds({{3.0, 3.0}, {0.0, 0.0}});
  const std::vector<double> in = {1.5, -7.0};
  // The -1 is no valid result here, so an entry left unwritten shows. With a range of 0 the second
  // transform must still give a plain 0, not a NaN or an infinity.
  std::vector<double> out(2, -1.0);
  int32_t n = 2;
  ConvertBound(in.data(), out.data(), p.data(), &n);
  EXPECT_EQ(out, (std::vector<double>{3.0, 0.0}));
  out.assign(2, -1.0);
  ConvertBound2(in.data(), out.data(), p.data(), &n);
  EXPECT_EQ(out, (std::vector<double>{0.0, 0.0}));
}

TEST(ConvertBound, NoParametersChangeNothing) {
  const auto p = bounds({{0.0, 1.0}});
  std::vector<double> in = {0.3}, out = {9.0};
  // With a count of 0 or below nothing is written, so the 9 must survive both calls.
  for (int32_t n : {0, -2}) {
    ConvertBound(in.data(), out.data(), p.data(), &n);
    ConvertBound2(in.data(), out.data(), p.data(), &n);
    EXPECT_EQ(out[0], 9.0);
  }
}

}  // namespace
