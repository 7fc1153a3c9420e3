// Work areas that follow the works' structure: a method that holds its Jacobian compressed
// lays out no whole matrix for a works whose structure serves the sparse factorisation,
// so its work area grows with the lanes of the works, not with their square, and a works
// of 100 benchmark lanes starts where the whole matrices would not fit.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "benchmark_plant.h"
#include "driver/driver_state.h"
#include "lane_works.h"
#include "linalg/sparse_newton.h"
#include "velda32v5.h"

namespace {

using benchmark_plant::Plant;

struct Sized {
  int32_t status;
  double bytes;
};

// The start call of k lanes for an hour (for 100 lanes a minute only: the point is the
// size and that the method runs).
Sized start(int32_t method, int k, double hours) {
  Plant p;
  EngineCase w = lanes(p.ec, k);
  w.method() = method;
  w.tEnd = w.tStart + hours;
  w.call();
  Sized s{w.status(), 0.0};
  WorkAreaSize(&s.bytes);
  return s;
}

TEST(HeldMatrices, TheWorkAreaGrowsWithTheLanesNotTheirSquare) {
  for (const int32_t method : {8, 9, 20, 21, 27, 30, 31, 32, 33}) {
    SCOPED_TRACE(method);
    const Sized one = start(method, 1, 1.0), five = start(method, 5, 1.0);
    EXPECT_EQ(one.status, -2);
    EXPECT_EQ(five.status, -2);
    // Under the whole matrices of the 323 states with the sparse factors' fill counted (the
    // structure reaches a quarter of the matrix, its factors about two fifths; RADAU has 22
    // whole matrices, RADAU5 four, ZODE2 one, the others two), five lanes take five times as
    // much, and 100 lanes under a fiftieth of their whole matrices.
    const double n = 323.0, whole = (method == 20   ? 22.0
                                     : method == 21 ? 4.0
                                     : method == 31 ? 1.0
                                                    : 2.0) *
                                    n * n * sizeof(double);
    EXPECT_LT(one.bytes, whole);
    EXPECT_NEAR(five.bytes / one.bytes, 5.0, 0.2);
    // 100 lanes: 32 300 states, whose whole matrices would take 33 GB.
    const Sized hundred = start(method, 100, 1.0 / 60.0);
    EXPECT_EQ(hundred.status, -2);
    EXPECT_NEAR(hundred.bytes / one.bytes, 100.0, 4.0);
    EXPECT_LT(hundred.bytes, 0.02 * whole * 100.0 * 100.0);
  }
}

// The work area counts the sparse factors too: an estimate from the structure's reach of
// what KLU's L and U hold, never below what the run's factorisations really held.
TEST(HeldMatrices, TheWorkAreaCountsTheFactorsTheRunMakes) {
  for (const int32_t method : {9, 20, 21, 31}) {
    SCOPED_TRACE(method);
    velda::engine::SparseNewton::forget_largest_factor();
    Plant p;
    EngineCase w = lanes(p.ec, 1);
    w.method() = method;
    w.tEnd = w.tStart + 24.0;
    w.call();
    ASSERT_EQ(w.status(), -2);
    const velda::engine::WorkLayout& l = velda::engine::current_run()->layout;
    // One real factor in each method, and RADAU5's complex one, RADAU's three.
    EXPECT_EQ(l.complexFactorEntries, (method == 20   ? 3
                                       : method == 21 ? 1
                                                      : 0) *
                                          l.realFactorEntries);
    EXPECT_GT(velda::engine::SparseNewton::largest_factor_entries(), 323);
    EXPECT_GE(l.realFactorEntries, velda::engine::SparseNewton::largest_factor_entries());
    EXPECT_LE(l.realFactorEntries, 323 * 323);
    double bytes = 0.0;
    WorkAreaSize(&bytes);
    EXPECT_GE(bytes, 12.0 * (l.heldEntries + l.realFactorEntries) + 20.0 * l.complexFactorEntries);
  }
}

// A start call refuses a works whose work area passes the memory the run may take and says
// what it needs; the sparse one of a works whose whole matrices would not fit runs, and a
// works whose held matrices would fit but not their factors is refused.
TEST(HeldMatrices, AStartCallRefusesWhatTheMemoryCannotHoldCountingTheFactors) {
  // 20 user units of 100 states each (RADAU5): the structure reaches 5 % of the matrix;
  // as one unit of 2 000 states it reaches all of it, and the whole matrices are 128 MB.
  const auto works = [](int units) {
    EngineCase w;
    const int32_t each = 2000 / units;
    for (int u = 0; u < units; ++u)
      w.add_user_unit(1, each, {1.0}, {}, std::vector<double>(each, 1.0));
    w.method() = 21;
    w.tEnd = 0.01;
    return w;
  };
  const double limit = 50e6;
  struct Limit {
    explicit Limit(double b) { velda::engine::limit_work_memory(b); }
    ~Limit() { velda::engine::limit_work_memory(0.0); }
  };
  double sparse = 0.0, factors = 0.0;
  {
    Limit l(limit);
    EngineCase w = works(20);
    w.call();
    EXPECT_EQ(w.status(), -2);
    WorkAreaSize(&sparse);
    EXPECT_LT(sparse, limit);
    const velda::engine::WorkLayout& layout = velda::engine::current_run()->layout;
    factors = 12.0 * layout.realFactorEntries + 20.0 * layout.complexFactorEntries;
    EXPECT_GT(factors, 0.0);
    // The arrays and the held matrices alone would fit in the room the last case leaves.
    const double held =
        8.0 * layout.realCount + 4.0 * layout.integerCount + 12.0 * layout.heldEntries;
    EXPECT_LT(held, sparse - 0.5 * factors);
    EXPECT_NEAR(w.states[0], std::exp(-0.01), 1e-6);
  }
  {
    Limit l(limit);
    EngineCase w = works(1);
    const auto states = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3);
    EXPECT_EQ(w.states, states);
    double dense = 0.0;
    WorkAreaSize(&dense);
    EXPECT_GE(dense, 4.0 * 2000.0 * 2000.0 * 8.0);
  }
  {
    // Room for all but half the factors.
    Limit l(sparse - 0.5 * factors);
    EngineCase w = works(20);
    const auto states = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3);
    EXPECT_EQ(w.states, states);
    double needed = 0.0;
    WorkAreaSize(&needed);
    EXPECT_EQ(needed, sparse);
  }
}

}  // namespace
