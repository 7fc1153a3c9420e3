// The simplex's trial-point helpers: the point along the line from the worst vertex
// through the centroid of the others, and its acceptance.

#include <gtest/gtest.h>

#include <vector>

#include "optim/simplex.h"

namespace {

using velda::engine::optim::AMOTRY1;
using velda::engine::optim::AMOTRY2;

// Vertices (0, 0), (2, 0), (0, 4) by rows; the worst is vertex 3.
struct Triangle {
  std::vector<double> p = {0, 0, 2, 0, 0, 4};
  std::vector<double> y = {1, 2, 9};
  std::vector<double> psum = {2, 4};
};

TEST(Amotry, TrialPointsLieOnTheLineThroughTheCentroid) {
  Triangle s;
  std::vector<double> trial(2);
  struct Case {
    double f;
    std::vector<double> expected;
  };
  // centroid of the other two: (1, 0); c + f (p3 - c)
  for (const Case& c : {Case{-1.0, {2, -4}}, Case{2.0, {-1, 8}}, Case{0.5, {0.5, 2}}}) {
    AMOTRY1(s.p.data(), s.psum.data(), trial.data(), 3, 2, 3, c.f);
    EXPECT_DOUBLE_EQ(trial[0], c.expected[0]) << c.f;
    EXPECT_DOUBLE_EQ(trial[1], c.expected[1]) << c.f;
  }
}

TEST(Amotry, OnlyAStrictlyBetterTrialReplacesTheWorst) {
  Triangle s;
  const std::vector<double> trial = {2, -4};
  AMOTRY2(s.p.data(), s.y.data(), s.psum.data(), trial.data(), 3, 2, 3, 9.0);  // equal
  EXPECT_EQ(s.p, Triangle{}.p);
  EXPECT_EQ(s.y, Triangle{}.y);
  AMOTRY2(s.p.data(), s.y.data(), s.psum.data(), trial.data(), 3, 2, 3, 5.0);
  EXPECT_EQ(s.p, (std::vector<double>{0, 0, 2, 0, 2, -4}));
  EXPECT_EQ(s.y, (std::vector<double>{1, 2, 5}));
  EXPECT_EQ(s.psum, (std::vector<double>{4, -4}));
}

}  // namespace
