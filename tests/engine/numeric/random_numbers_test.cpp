#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/random_numbers.h"

namespace velda::engine {
namespace {

TEST(RandomNumbers, Ran1GivesSinglePrecisionValuesOnTheUnitInterval) {
  for (int i = 0; i < 10000; ++i) {
    const double v = RAN1();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    ASSERT_EQ(static_cast<double>(static_cast<float>(v)), v);
  }
}

TEST(RandomNumbers, ReseedingRepeatsTheSequence) {
  ReseedRandomNumbers(7);
  std::vector<double> first;
  for (int i = 0; i < 5; ++i) first.push_back(RAN1());
  ReseedRandomNumbers(7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RAN1(), first[i]);
}

TEST(RandomNumbers, GasdevReturnsBothDeviatesOfOnePolarPair) {
  // The pair that the polar method makes from the uniform sequence of seed 42.
  ReseedRandomNumbers(42);
  double u = 0.0, w = 0.0, r = 0.0;
  do {
    u = 2.0 * RAN1() - 1.0;
    w = 2.0 * RAN1() - 1.0;
    r = u * u + w * w;
  } while (r >= 1.0 || r == 0.0);
  const double fac = std::sqrt(-2.0 * std::log(r) / r);
  const double nextUniform = RAN1();

  ReseedRandomNumbers(42);
  EXPECT_DOUBLE_EQ(GASDEV(), w * fac);
  EXPECT_DOUBLE_EQ(GASDEV(), u * fac);
  // The second deviate of the pair drew nothing from the uniform sequence.
  EXPECT_EQ(RAN1(), nextUniform);
}

TEST(RandomNumbers, GasdevIsStandardNormal) {
  ReseedRandomNumbers(12345);
  constexpr int n = 200000;
  double sum = 0.0, sumSquares = 0.0;
  int beyondTwoSigma = 0;
  for (int i = 0; i < n; ++i) {
    const double g = GASDEV();
    sum += g;
    sumSquares += g * g;
    if (std::fabs(g) > 2.0) ++beyondTwoSigma;
  }
  const double mean = sum / n;
  EXPECT_NEAR(mean, 0.0, 0.01);
  EXPECT_NEAR(sumSquares / n - mean * mean, 1.0, 0.02);
  EXPECT_NEAR(static_cast<double>(beyondTwoSigma) / n, 0.0455, 0.003);
}

TEST(RandomNumbers, NormalScalesAndShiftsOneDeviate) {
  ReseedRandomNumbers(3);
  const double g1 = GASDEV();
  const double g2 = GASDEV();
  const double g3 = GASDEV();
  ReseedRandomNumbers(3);
  EXPECT_DOUBLE_EQ(NORMAL(5.0, 2.0), 5.0 + 2.0 * g1);
  // A standard deviation of 0 gives the mean exactly, and still takes its deviate.
  EXPECT_EQ(NORMAL(4.25, 0.0), 4.25);
  EXPECT_DOUBLE_EQ(NORMAL(-1.0, 0.5), -1.0 + 0.5 * g3);
  (void)g2;
}

TEST(RandomNumbers, LognormalClampsItsExponent) {
  EXPECT_DOUBLE_EQ(LOGNORMAL(100.0, 0.0), std::exp(30.0));
  EXPECT_DOUBLE_EQ(LOGNORMAL(-100.0, 0.0), std::exp(-30.0));
  EXPECT_DOUBLE_EQ(LOGNORMAL(1.5, 0.0), std::exp(1.5));
}

}  // namespace
}  // namespace velda::engine
