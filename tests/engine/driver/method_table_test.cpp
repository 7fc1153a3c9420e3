#include <gtest/gtest.h>

#include <map>
#include <string>

#include "driver/method_rows.h"
#include "driver/methods.h"

namespace {

using namespace velda::engine;

// Every method value from 0 to 35 has exactly one row among the families, and the table
// the driver reads hands back that row for its value and nothing outside the range.
TEST(MethodTable, EveryMethodValueHasOneRowInOneFamily) {
  std::map<int32_t, int> rows;
  for (auto family : {explicit_method_rows(), implicit_method_rows(), multistep_method_rows(),
                      stabilised_method_rows()}) {
    for (const MethodDescriptor& row : family) {
      ++rows[row.code];
      EXPECT_EQ(find_method(row.code), &row) << row.code;
      EXPECT_NE(row.layout, nullptr) << row.code;
      EXPECT_NE(row.segment, nullptr) << row.code;
      EXPECT_NE(row.outcome, nullptr) << row.code;
    }
  }
  ASSERT_EQ(rows.size(), 36u);
  for (int32_t code = 0; code <= 35; ++code) EXPECT_EQ(rows[code], 1) << code;
  EXPECT_EQ(find_method(-1), nullptr);
  EXPECT_EQ(find_method(36), nullptr);
  EXPECT_FALSE(integrator_available(36));
}

TEST(MethodTable, RowsKeepTheirNamesAndSkipRules) {
  struct Case {
    int32_t code;
    const char* name;
    SkipStatus skip;
    bool firstStepIsInterval;
  };
  const Case cases[] = {{0, "RK23", SkipStatus::kKeepSign, false},
                        {3, "RKG", SkipStatus::kMinusTwo, true},
                        {8, "DRIVER", SkipStatus::kKeepSign, false},
                        {10, "DVODE banded", SkipStatus::kMinusTwo, false},
                        {15, "ROCK2", SkipStatus::kKeepSign, false},
                        {21, "RADAU5", SkipStatus::kMinusTwo, false},
                        {33, "SEULEX", SkipStatus::kKeepSign, false},
                        {35, "DOP853", SkipStatus::kMinusTwo, false}};
  for (const Case& c : cases) {
    const MethodDescriptor* row = find_method(c.code);
    ASSERT_NE(row, nullptr) << c.code;
    EXPECT_EQ(std::string(row->name), c.name);
    EXPECT_EQ(row->skip, c.skip) << c.code;
    EXPECT_EQ(row->firstStepIsInterval, c.firstStepIsInterval) << c.code;
  }
}

// The stiff methods a spent budget's message points to: four of them, and never the
// method that spent it (DVODE's users were told to take "9, 13, 21 or 33").
TEST(MethodTable, TheStiffMethodsAdvisedLeaveOutTheMethodInUse) {
  const std::map<int32_t, std::string> advised = {{9, "13, 21, 33 or 20"}, {13, "9, 21, 33 or 20"},
                                                  {21, "9, 13, 33 or 20"}, {33, "9, 13, 21 or 20"},
                                                  {20, "9, 13, 21 or 33"}, {0, "9, 13, 21 or 33"}};
  for (const auto& [code, list] : advised) EXPECT_EQ(other_stiff_methods(code), list) << code;
}

}  // namespace
