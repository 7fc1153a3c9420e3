// Every model code that the engine accepts, each in its smallest works on a constant
// feed until it settles: water, COD, nitrogen, phosphorus, solids and every component
// that its unit does not transform leave as they come, less what its own processes take
// up or give off, within 1e-6 of the largest load. A code whose process cannot be
// balanced from its streams says why in its row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "common/model_descriptor.h"
#include "conservation_table.h"

namespace conservation_table {
namespace {

constexpr double kTolerance = 1e-6;

std::vector<Row> all_rows() {
  std::vector<Row> rows;
  for (auto part : {flow_through_rows, settler_rows, chemical_rows, digestion_rows, lane_rows,
                    own_lane_rows, shaft_rows, ditch_rows, film_rows, batch_rows, reason_rows,
                    storage_rows, energy_rows, industrial_rows, drying_rows, chemolysis_rows,
                    halogen_rows, chemical_settler_rows, thermophilic_rows}) {
    auto more = part();
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

const std::vector<Row>& table() {
  static const std::vector<Row> rows = all_rows();
  return rows;
}

// This program runs each row's works; its twin (labelled long) the further works of the
// rows that have them.
#ifdef CONSERVATION_FURTHER_WORKS
constexpr bool kFurther = true;
#else
constexpr bool kFurther = false;
#endif

std::vector<Row> balanced_rows() {
  std::vector<Row> rows;
  for (const Row& r : table())
    if (r.build && (!kFurther || !r.more.empty())) rows.push_back(r);
  return rows;
}

class Conservation : public ::testing::TestWithParam<Row> {};

// A batch unit over its whole cycles (balance_over_cycles).
void balance_cycles(const Row& row, Works& works) {
  std::string failure;
  const auto accounts = balance_over_cycles(works, failure);
  ASSERT_TRUE(failure.empty()) << row.code << ": " << failure;
  for (std::size_t k = 0; k < works.checks.size(); ++k) {
    const conservation::Account& a = accounts[k];
    EXPECT_LE(std::fabs(a.relative_imbalance()), kTolerance)
        << row.code << " " << works.checks[k].quantity.name << ": in " << a.in << ", out " << a.out
        << ", taken " << a.taken << ", held " << a.held;
  }
}

TEST_P(Conservation, WhatEntersLeavesOrIsTakenByTheProcess) {
  const Row& row = GetParam();
  std::vector<std::function<Works()>> builds = kFurther ? row.more : std::vector{row.build};
  if (!kFurther) builds.insert(builds.end(), row.also.begin(), row.also.end());
  for (std::size_t b = 0; b < builds.size(); ++b) {
    SCOPED_TRACE(kFurther ? "its further works " + std::to_string(b + 1)
                 : b == 0 ? std::string("its works")
                          : "its works beside " + std::to_string(b));
    Works works = builds[b]();
    if (works.cycles.count > 0) {
      balance_cycles(row, works);
      continue;
    }
    const auto s = conservation::run_to_steady_state(works.w, works.interval, works.tMax);
    ASSERT_TRUE(s.ok) << row.code << ": status " << works.w.status() << " at " << works.w.tStart;
    if (works.steady) {
      ASSERT_TRUE(s.steady) << row.code << ": still changing by " << s.lastChange << " at "
                            << works.w.tStart;
    }
    for (const Check& c : works.checks) {
      const auto a = conservation::account(works.w, works.boundary, c.quantity, c.taken, c.held);
      EXPECT_LE(std::fabs(a.relative_imbalance()), kTolerance)
          << row.code << " " << c.quantity.name << ": in " << a.in << ", out " << a.out
          << ", taken " << a.taken << ", held " << a.held;
    }
  }
}

std::string row_name(const ::testing::TestParamInfo<Row>& info) {
  return "code" + std::to_string(info.param.code) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Table, Conservation, ::testing::ValuesIn(balanced_rows()), row_name);

#ifndef CONSERVATION_FURTHER_WORKS
// The table answers for every code with a start check, once; a code without works says
// why, and every row names its works and terms.
TEST(ConservationTable, EveryAcceptedCodeHasItsRow) {
  std::map<int32_t, int> rows;
  for (const Row& r : table()) {
    ++rows[r.code];
    EXPECT_FALSE(r.works.empty()) << r.code;
    EXPECT_FALSE(r.terms.empty()) << r.code;
    EXPECT_TRUE(r.build || !r.reason.empty()) << r.code << ": neither works nor a reason";
  }
  for (const auto& d : velda::engine::model_registry().entries()) {
    if (!d.fits) continue;
    EXPECT_EQ(rows.count(d.code), 1u) << "code " << d.code << " has no row";
  }
  for (const auto& [code, count] : rows) {
    const auto* d = velda::engine::model_descriptor(code);
    EXPECT_TRUE(d && d->fits) << "row for code " << code << ", which the engine refuses";
  }
}

#endif

}  // namespace
}  // namespace conservation_table
