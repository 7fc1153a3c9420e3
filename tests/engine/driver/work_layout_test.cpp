#include <gtest/gtest.h>

#include "driver/work_layout.h"

namespace {

using velda::engine::work_layout;

TEST(WorkLayout, DefaultMethodSegments) {
  const auto w = work_layout(0, 10, 4, 6);
  EXPECT_EQ(w.realCount, 50);
  EXPECT_EQ(w.integerCount, 1);
  ASSERT_EQ(w.nSegments, 4);
  EXPECT_EQ(w.segmentStart[0], 1);
  EXPECT_EQ(w.segmentStart[1], 11);
  EXPECT_EQ(w.segmentStart[2], 21);
  EXPECT_EQ(w.segmentStart[3], 31);
  EXPECT_EQ(w.outputCopy, 41);
  EXPECT_EQ(w.previousFlows, 45);
}

// DVODE's real part 10 (2 10 + 9) + 22 = 312 (the iteration matrix and the saved
// Jacobian), its integer part 40, the output copy and the previous flows.
TEST(WorkLayout, MultistepRealPartThenIntegerPart) {
  const auto w = work_layout(9, 10, 4, 6);
  EXPECT_EQ(w.realCount, 362);
  EXPECT_EQ(w.integerPartStart, 313);
  EXPECT_EQ(w.outputCopy, 353);
  // The banded method without a band of the works: the whole matrix, laid out as the
  // full method's part.
  EXPECT_EQ(work_layout(10, 200, 0, 0).segmentLength[0], 200 * 409 + 22);
  EXPECT_EQ(work_layout(10, 200, 0, 0).band.lower, 199);
}

// The banded method's real part holds its factors (2 ML + MU + 1 rows) and the saved band
// (ML + MU + 1 rows) of the half-bandwidths it is given, held below the number of states.
// A band whose factorisation would cost more than the whole matrix's takes the full
// method's part instead.
TEST(WorkLayout, TheBandedRealPartFollowsItsHalfBandwidths) {
  const velda::engine::HalfBandwidths band{7, 3}, ninety{90, 90};
  const auto w = work_layout(10, 100, 0, 0, &band);
  EXPECT_EQ(w.segmentLength[0], (21 + 6 + 11) * 100 + 22);
  EXPECT_EQ(w.band.lower, 7);
  EXPECT_EQ(w.band.upper, 3);
  EXPECT_EQ(work_layout(10, 1000, 0, 0, &ninety).segmentLength[0], 461 * 1000 + 22);
  const velda::engine::HalfBandwidths wide{500, 500};
  const auto held = work_layout(10, 10, 0, 0, &wide);
  EXPECT_EQ(held.band.lower, 9);
  EXPECT_EQ(held.segmentLength[0], 10 * 29 + 22);
  EXPECT_EQ(work_layout(10, 10, 0, 0, &band).segmentLength[0], 10 * 29 + 22);  // 7, 3 of 10
}

struct CountCase {
  int32_t method;
  int64_t n, m, s;
  int64_t real, integer;
};

TEST(WorkLayout, ElementCounts) {
  const CountCase cases[] = {
      {1, 3, 2, 5, 7 * 3 + 2 * 2 + 5, 1},
      {4, 3, 2, 5, 21 * 3 + 2 + 5 + 100, 1},
      {5, 3, 2, 5, 2 * 3 + 5, 1},
      {8, 3, 2, 5, 2 * 9 + 32 * 3 + 2 + 5, 1},
      {15, 3, 2, 5, 5 * 3 + 2 + 5 + 12, 1},
      {20, 3, 2, 5, 22 * 9 + 24 * 3 + 2 + 5 + 20, 5 * 3 + 20},
      {21, 3, 2, 5, 4 * 9 + 12 * 3 + 2 + 5 + 20, 3 * 3 + 20},
      {26, 1, 2, 5, 5271 + 2 + 5, 1000},
      {30, 3, 2, 5, 2 * 9 + 18 * 3 + 2 + 5, 3},
      {33, 3, 2, 5, 2 * 9 + 112 * 3 + 2 + 5 + 68, 3 * 3 + 32},
      {34, 3, 2, 5, 13 * 3 + 2 + 5 + 20, 3 + 20},
      {35, 2, 1, 50, 19 * 2 + 1 + 50 + 20, 2 + 20},  // the flows still inside the array
      {99, 10, 4, 6, 16, 1},                         // no integrator: the minimum n + s
      {-3, 0, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    const auto w = work_layout(c.method, c.n, c.m, c.s);
    EXPECT_EQ(w.realCount, c.real) << "method " << c.method;
    EXPECT_EQ(w.integerCount, c.integer) << "method " << c.method;
    EXPECT_LE(w.previousFlows + c.s - 1, w.realCount) << "method " << c.method;
  }
}

// Where the works' structure serves the sparse factorisation (its reach given), a method
// that holds its matrices compressed lays out none of its whole matrices and counts the
// held ones by the reach; without a reach, and for the methods that hold nothing, the
// layout is the whole one.
TEST(WorkLayout, AMethodThatHoldsItsMatricesLaysOutNoneWhereTheStructureServes) {
  const int64_t n = 100, reach = 1500;
  struct Case {
    int32_t method;
    int64_t whole, vectors, held;  // whole matrices, the rest of segment 1, held matrices
  };
  for (const Case c :
       {Case{21, 4, 12 * n + 20, 4}, Case{20, 22, 24 * n + 20, 8}, Case{27, 2, 12 * n + 7, 2},
        Case{32, 2, 15 * n + 31, 2}, Case{33, 2, 112 * n + 68, 2}, Case{9, 2, 9 * n + 22, 1},
        Case{8, 2, 31 * n, 1}, Case{31, 1, 14 * n + 22, 1}}) {
    SCOPED_TRACE(c.method);
    const auto whole = work_layout(c.method, n, 3, 5);
    const auto held = work_layout(c.method, n, 3, 5, nullptr, reach);
    EXPECT_EQ(whole.segmentLength[0], c.whole * n * n + c.vectors);
    EXPECT_EQ(whole.heldEntries, 0);
    EXPECT_EQ(held.segmentLength[0], c.vectors);
    EXPECT_EQ(held.heldEntries, c.held * reach);
    EXPECT_EQ(held.realCount, whole.realCount - c.whole * n * n);
  }
  // STINT's RW and RJ: no room, one held Jacobian.
  const auto stint = work_layout(30, n, 3, 5, nullptr, reach);
  EXPECT_EQ(stint.segmentLength[1], 0);
  EXPECT_EQ(stint.segmentLength[2], 0);
  EXPECT_EQ(stint.heldEntries, reach);
  // The banded method and the explicit ones hold nothing.
  EXPECT_EQ(work_layout(10, n, 3, 5, nullptr, reach).heldEntries, 0);
  EXPECT_EQ(work_layout(34, n, 3, 5, nullptr, reach).realCount, work_layout(34, n, 3, 5).realCount);
}

TEST(WorkLayout, SettingsPartTakesTheLastTwelveReals) {
  const auto w = work_layout(16, 4, 3, 2);
  EXPECT_EQ(w.integerPartStart + 12 - 1, w.realCount);
}

}  // namespace
