// Clearing, copying, scaling and mixing stream records: the run lengths, the exact
// copy at factor 1, the target that is its own source, and the mixer's use of them.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using Record = std::array<double, 93>;

// A record whose element k (1-based) is k + 0.1 k^2: no two alike, none a round number.
Record numbered() {
  Record r{};
  for (int k = 1; k <= 93; ++k) r[k - 1] = k + 0.1 * k * k;
  return r;
}

TEST(StreamArithmetic, ZeroOneClearsTheWholeRecordPhIncluded) {
  Record r = numbered();
  ZERO1(r.data());
  for (int k = 1; k <= 93; ++k) EXPECT_EQ(r[k - 1], 0.0) << k;

  // ZERO2 clears the 90 components from where it is pointed and nothing before.
  Record s = numbered();
  ZERO2(s.data() + 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(s[k - 1], numbered()[k - 1]) << k;
  for (int k = 4; k <= 93; ++k) EXPECT_EQ(s[k - 1], 0.0) << k;
}

// Each routine started at element 4 of a record touches elements 4 to 3 + n and
// leaves every other element as it was.
TEST(StreamArithmetic, EachRoutineRunsOverItsOwnLength) {
  using Scale = void (*)(double*, const double*, const double&);
  struct Case {
    const char* name;
    Scale f;
    int n;
    bool adds;
  };
  const Case cases[] = {
      {"MULTIPLY1", MULTIPLY1, kAllComponents, false},
      {"MULTIPLY2", MULTIPLY2, kAllComponents, true},
      {"MULTIPLY1A", MULTIPLY1A, kStandardComponents, false},
      {"MULTIPLY2A", MULTIPLY2A, kStandardComponents, true},
      {"MULTIPLY1B", MULTIPLY1B, kBasicComponents, false},
      {"MULTIPLY2B", MULTIPLY2B, kBasicComponents, true},
  };
  EXPECT_EQ(kAllComponents, 90);
  EXPECT_EQ(kStandardComponents, 44);
  EXPECT_EQ(kBasicComponents, 23);
  const Record source = numbered();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record target;
    target.fill(-2.0);
    c.f(target.data() + 3, source.data() + 3, 0.5);
    for (int k = 1; k <= 93; ++k) {
      const bool inRun = k >= 4 && k <= 3 + c.n;
      const double expected = !inRun ? -2.0 : (c.adds ? -2.0 : 0.0) + 0.5 * source[k - 1];
      EXPECT_EQ(target[k - 1], expected) << k;
    }
  }
  // The products have no factor: a fraction of 1 copies, one of 0 clears.
  Record first = numbered(), second{}, product;
  product.fill(-2.0);
  for (int i = 0; i < 90; ++i) second[3 + i] = i % 3 == 0 ? 1.0 : i % 3 == 1 ? 0.0 : 0.25;
  MULTIPLY3(product.data() + 3, first.data() + 3, second.data() + 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(product[k - 1], -2.0);
  for (int k = 4; k <= 93; ++k) {
    const int i = k - 4;
    EXPECT_EQ(product[k - 1], i % 3 == 0   ? first[k - 1]
                              : i % 3 == 1 ? 0.0
                                           : 0.25 * first[k - 1])
        << k;
  }
}

// At factor 1 a copy is bit for bit; at factor 0 a copy is zero except where the
// source is not finite; a target that is its own source is scaled or doubled in place.
TEST(StreamArithmetic, FactorOneZeroAndTheTargetAsItsOwnSource) {
  Record source = numbered();
  source[10] = 1.0 / 3.0;
  source[11] = std::numeric_limits<double>::quiet_NaN();
  source[12] = std::numeric_limits<double>::infinity();
  source[13] = -0.0;
  Record copy{};
  MULTIPLY1(copy.data(), source.data(), 1.0);
  EXPECT_EQ(std::memcmp(copy.data(), source.data(), 90 * sizeof(double)), 0);

  Record zero;
  zero.fill(5.0);
  MULTIPLY1(zero.data(), source.data(), 0.0);
  for (int i = 0; i < 90; ++i) {
    if (i == 11 || i == 12) EXPECT_TRUE(std::isnan(zero[i])) << i;
    else EXPECT_EQ(zero[i], 0.0) << i;
  }

  Record twice = numbered();
  MULTIPLY2(twice.data(), twice.data(), 1.0);
  for (int i = 0; i < 90; ++i) EXPECT_EQ(twice[i], 2.0 * numbered()[i]) << i;
  Record half = numbered();
  MULTIPLY1A(half.data(), half.data(), 0.5);
  for (int i = 0; i < 44; ++i) EXPECT_EQ(half[i], 0.5 * numbered()[i]) << i;
  Record squared = numbered();
  MULTIPLY3(squared.data(), squared.data(), squared.data());
  for (int i = 0; i < 90; ++i) EXPECT_EQ(squared[i], numbered()[i] * numbered()[i]) << i;
}

// A mixer: clear the outlet, add each inlet weighted by its flow, divide by the total
// flow. Two inlets of 30 and 10 m3/h at 100 and 20 g/m3 mix to 80 g/m3.
TEST(StreamArithmetic, AMixerWeighsEachInletByItsFlow) {
  Record a{}, b{}, out = numbered();
  a[0] = 30.0, b[0] = 10.0;
  for (int k = 4; k <= 93; ++k) a[k - 1] = 100.0, b[k - 1] = 20.0;
  ZERO1(out.data());
  for (const Record* in : {&a, &b}) {
    MULTIPLY2(out.data() + 3, in->data() + 3, (*in)[0]);
    out[0] += (*in)[0];
  }
  const double inverse = 1.0 / out[0];
  MULTIPLY1(out.data() + 3, out.data() + 3, inverse);
  EXPECT_EQ(out[0], 40.0);
  for (int k = 4; k <= 93; ++k) EXPECT_DOUBLE_EQ(out[k - 1], 80.0) << k;
}

}  // namespace
}  // namespace velda::engine
