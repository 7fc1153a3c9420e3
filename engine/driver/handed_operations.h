#pragma once
// The operations a call is handed, as the methods that go on with their history from one
// call to the next compare them: a caller that changes an operation between two calls (a
// pump's next row) changes the works, and a history of the works before it no longer
// holds. The slots that units name as advanced by their caller at every call
// (ClockOperations of their descriptors) are left out of the comparison.

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"

namespace velda::engine {

class HandedOperations {
public:
  // The slots that units name as their clocks, from the process table.
  void read_clocks(const FlowsheetBlock& fb);
  // The operations of the call, as the caller hands them in.
  void take(const FlowsheetBlock& fb);
  const std::vector<double>& values() const { return values_; }
  // Whether `kept` (the values of an earlier call) are those of this call in every slot
  // but the clocks, bit for bit: a value that is not a number and stays so is the same.
  bool same_as(const std::vector<double>& kept) const;
  // The same test of `now`, the `count` operations as they stand in a call (null: none).
  bool same_but_clocks(const std::vector<double>& kept, const double* now, int32_t count) const;

private:
  std::vector<double> values_;
  std::vector<uint8_t> clock_;  // per slot: 1 where a unit names it its clock
};

}  // namespace velda::engine
