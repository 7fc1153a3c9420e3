#pragma once
// The switches a unit names to the time loop, one after another, and their comparison with
// the times expected.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"

// The unit's switches one after another from T, up to `until` (40 at the most): none, and
// a failure, where its model names none.
inline std::vector<double> named_switches(const velda::engine::FlowsheetBlock& fb,
                                          velda::engine::ProcessRecord pr, double T, double until) {
  const auto* d = velda::engine::model_descriptor(pr.model_code());
  EXPECT_TRUE(d && d->nextSwitch) << pr.model_code();
  std::vector<double> out;
  if (!d || !d->nextSwitch) return out;
  while (out.size() < 40) {
    T = d->nextSwitch(T, fb, nullptr, pr);
    if (!(T <= until)) break;
    out.push_back(T);
  }
  return out;
}

inline void expect_times(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
}
