// The elementwise loops in lanes against the plain loops they stand for: the
// same bits for every length (the lanes and the remainder), with zeros of both
// signs, infinities, numbers that are not numbers and the smallest doubles
// among the values.

#include "linalg/elementwise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace velda::engine {
namespace {

std::vector<double> values(int64_t n, unsigned seed) {
  const double specials[] = {0.0,
                             -0.0,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min(),
                             1e308,
                             -1e-300};
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-3.0, 3.0);
  std::vector<double> v(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) v[i] = i % 5 == 4 ? specials[(i / 5 + seed) % 7] : u(gen);
  return v;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  // An empty vector's data() may be null, which memcmp must not be given.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

TEST(Elementwise, LanesGiveThePlainLoopsBits) {
  for (const int64_t n : {0, 1, 2, 3, 8, 35, 323}) {
    const std::vector<double> a = values(n, 1), c0 = values(n, 2);
    for (const double e : {0.7, -0.0, 1e300}) {
      std::vector<double> c = c0, want = c0;
      elementwise::add_scaled(c.data(), e, a.data(), n);
      for (int64_t i = 0; i < n; ++i) want[i] += e * a[i];
      EXPECT_TRUE(same_bits(c, want)) << "add_scaled " << n << " " << e;
      c = c0;
      want = c0;
      elementwise::scale(c.data(), e, n);
      for (int64_t i = 0; i < n; ++i) want[i] *= e;
      EXPECT_TRUE(same_bits(c, want)) << "scale " << n << " " << e;
    }
    // The history's columns one after another: each element takes the next
    // column's element as it was before this pass (stride 1 too, where the next
    // is its neighbour).
    for (const int64_t stride : {int64_t{1}, int64_t{2}, n}) {
      if (stride < 1) continue;
      for (const bool subtract : {false, true}) {
        const int64_t count = 2 * n;
        const std::vector<double> y0 = values(count + stride, 3);
        std::vector<double> y = y0, want = y0;
        elementwise::add_next(y.data(), count, stride, subtract);
        for (int64_t k = 0; k < count; ++k) {
          if (subtract) want[k] -= want[k + stride];
          else want[k] += want[k + stride];
        }
        EXPECT_TRUE(same_bits(y, want)) << "add_next " << n << " " << stride << " " << subtract;
      }
    }
  }
}

TEST(Elementwise, TheLargestProductSkipsWhatIsNotANumber) {
  const std::vector<double> v = {1.0, -4.0, std::nan(""), 2.0, -0.5};
  const std::vector<double> w = {3.0, 1.0, 1.0, 0.5, -8.0};
  for (int64_t n = 0; n <= 5; ++n) {
    double want = 0.0;
    for (int64_t i = 0; i < n; ++i) {
      const double p = std::fabs(v[i] * w[i]);
      if (p > want) want = p;
    }
    EXPECT_EQ(elementwise::largest_product(v.data(), w.data(), n), want) << n;
  }
  EXPECT_EQ(elementwise::largest_product(v.data(), w.data(), 5), 4.0);
}

}  // namespace
}  // namespace velda::engine
