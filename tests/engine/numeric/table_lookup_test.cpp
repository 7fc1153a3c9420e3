#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "numeric/table_lookup.h"

namespace velda::engine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(LinearInterpolation, InterpolatesInsideAndHoldsTheEnds) {
  const std::vector<double> xt{1.0, 2.0, 4.0}, yt{10.0, 20.0, 0.0};
  struct Case {
    double x, expected;
  };
  for (const Case c : {Case{-5.0, 10.0}, Case{1.0, 10.0}, Case{1.5, 15.0}, Case{2.0, 20.0},
                       Case{3.0, 10.0}, Case{4.0, 0.0}, Case{9.0, 0.0}}) {
    EXPECT_DOUBLE_EQ(FUNC::LinearInterpolation(c.x, 3, xt.data(), yt.data()), c.expected) << c.x;
  }
}

TEST(LinearInterpolation, DegenerateTablesAndQueries) {
  const std::vector<double> xt{1.0, 2.0}, yt{10.0, 20.0};
  EXPECT_EQ(FUNC::LinearInterpolation(1.5, 1, xt.data(), yt.data()), 10.0);
  EXPECT_EQ(FUNC::LinearInterpolation(1.5, 0, nullptr, nullptr), 0.0);
  // A query that is not a number stays inside the table and gives no number.
  EXPECT_TRUE(std::isnan(FUNC::LinearInterpolation(kNaN, 2, xt.data(), yt.data())));
}

TEST(Func3, ExtrapolatesAlongTheLineThroughTheEndPoints) {
  const std::vector<double> xt{0.0, 1.0, 2.0}, yt{0.0, 10.0, 0.0};
  struct Case {
    double x, expected;
  };
  for (const Case c : {Case{3.0, 0.0}, Case{-1.0, 0.0}, Case{0.5, 5.0}, Case{1.0, 10.0},
                       Case{1.5, 5.0}, Case{2.0, 0.0}}) {
    EXPECT_DOUBLE_EQ(FUNC3(c.x, 3, xt.data(), yt.data()), c.expected) << c.x;
  }
  const std::vector<double> rising{1.0, 3.0, 9.0};
  EXPECT_DOUBLE_EQ(FUNC3(3.0, 3, xt.data(), rising.data()), 13.0);  // 1 + 4 per unit
  EXPECT_DOUBLE_EQ(FUNC3(-1.0, 3, xt.data(), rising.data()), -3.0);
  EXPECT_EQ(FUNC3(7.0, 1, xt.data(), rising.data()), 1.0);
  EXPECT_EQ(FUNC3(7.0, 0, nullptr, nullptr), 0.0);
}

// A table of points in blocks of equal x, as the bilinear look-up reads it.
struct Grid {
  std::vector<double> x, y, z;
  int32_t n = 0, ny = 0;
};

Grid grid(const std::vector<double>& xs, const std::vector<double>& ys,
          double (*f)(double, double)) {
  Grid g;
  for (double xv : xs)
    for (double yv : ys) {
      g.x.push_back(xv);
      g.y.push_back(yv);
      g.z.push_back(f(xv, yv));
    }
  g.n = static_cast<int32_t>(g.x.size());
  g.ny = static_cast<int32_t>(ys.size());
  return g;
}

double bilinear(const Grid& g, double xq, double yq) {
  return FUNC::BilinearInterpolation(xq, yq, g.n, g.ny, g.x.data(), g.z.data(), g.y.data());
}

TEST(BilinearInterpolation, TwoByTwoGrid) {
  // Corner values 0 at (0, 0), 1 at (0, 1), 2 at (1, 0), 3 at (1, 1).
  const Grid g = grid({0.0, 1.0}, {0.0, 1.0}, [](double x, double y) { return 2.0 * x + y; });
  EXPECT_DOUBLE_EQ(bilinear(g, 0.5, 0.5), 1.5);
  struct Case {
    double x, y, expected;
  };
  for (const Case c :
       {Case{0.0, 0.0, 0.0}, Case{-1.0, -1.0, 0.0}, Case{0.0, 1.0, 1.0}, Case{-1.0, 5.0, 1.0},
        Case{1.0, 0.0, 2.0}, Case{4.0, -2.0, 2.0}, Case{1.0, 1.0, 3.0}, Case{2.0, 2.0, 3.0}}) {
    EXPECT_DOUBLE_EQ(bilinear(g, c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
}

TEST(BilinearInterpolation, ReproducesABilinearFunctionAndHoldsTheEdges) {
  const auto f = [](double x, double y) { return 1.0 + 2.0 * x - 3.0 * y + 0.5 * x * y; };
  const Grid g = grid({0.0, 1.0, 3.0}, {0.0, 2.0, 3.0, 5.0}, f);
  struct Case {
    double x, y, expected;
  };
  const Case cases[] = {
      {0.5, 1.0, f(0.5, 1.0)},   // inside, first cell
      {2.0, 4.0, f(2.0, 4.0)},   // inside, last cell
      {1.0, 2.5, f(1.0, 2.5)},   // on a block
      {2.5, 3.0, f(2.5, 3.0)},   // on a y line
      {2.5, 5.0, f(2.5, 5.0)},   // at the top y
      {-1.0, 2.5, f(0.0, 2.5)},  // before the first block: within it in y
      {7.0, 1.0, f(3.0, 1.0)},   // beyond the last block
      {2.0, -4.0, f(2.0, 0.0)},  // below the lowest y: along the bottom edge in x
      {2.0, 9.0, f(2.0, 5.0)},   // above the highest y: along the top edge
  };
  for (const Case& c : cases)
    EXPECT_NEAR(bilinear(g, c.x, c.y), c.expected, 1e-12) << c.x << ", " << c.y;
}

TEST(BilinearInterpolation, MalformedTablesAndQueriesStayInBounds) {
  const Grid g = grid({0.0, 1.0, 3.0}, {0.0, 2.0, 3.0}, [](double x, double y) { return x + y; });
  EXPECT_EQ(FUNC::BilinearInterpolation(0.5, 0.5, 0, 3, g.x.data(), g.z.data(), g.y.data()), 0.0);
  EXPECT_EQ(FUNC::BilinearInterpolation(0.5, 0.5, 9, 0, g.x.data(), g.z.data(), g.y.data()), 0.0);
  EXPECT_EQ(FUNC::BilinearInterpolation(0.5, 0.5, 8, 3, g.x.data(), g.z.data(), g.y.data()), 0.0);
  // Queries that are not numbers: no number comes back, and nothing outside is read.
  EXPECT_TRUE(std::isnan(bilinear(g, kNaN, kNaN)));
  EXPECT_TRUE(std::isnan(bilinear(g, 0.5, kNaN)));
  EXPECT_TRUE(std::isnan(bilinear(g, -1.0, kNaN)));
  const Grid one = grid({2.0}, {0.0, 1.0}, [](double x, double y) { return x + y; });
  EXPECT_DOUBLE_EQ(bilinear(one, 5.0, 0.5), 2.5);
  EXPECT_TRUE(std::isnan(bilinear(one, kNaN, 0.5)));
}

}  // namespace
}  // namespace velda::engine
