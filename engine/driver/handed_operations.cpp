/*
 * Builds a mask of clock slots from the process table, copies a call's operations, and compares an
 * earlier copy with that one or with a live array. Both comparisons end in same_but_clocks, so
 * read_clocks must run first, or a moved clock counts as a change.
 */
#include "driver/handed_operations.h"

#include <algorithm>
#include <cstring>

#include "common/model_descriptor.h"
#include "driver/unit_slices.h"

namespace velda::engine {

void HandedOperations::read_clocks(const FlowsheetBlock& fb) {
  clock_.clear();
  const int32_t n = fb.operations ? std::max(fb.nOperations, 0) : 0;
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(k);
    const ModelDescriptor* d = model_descriptor(pr.model_code());
    const int32_t start = pr.operation_start();
    if (!d || !d->clock.any() || start < 1 || start > n) continue;
    const int32_t end = slice_end(fb, start, n, &ProcessRecord::operation_start);
    // Clock positions count from 1 within the unit's slice: start 11 with first 2 and last 3 marks
    // slots 12 and 13, cut off at the slice's end.
    const int32_t last = std::min(start + d->clock.last - 1, end);
    if (clock_.empty()) clock_.assign(static_cast<size_t>(n), 0);
    for (int32_t i = start + d->clock.first - 1; i <= last; ++i)
      clock_[static_cast<size_t>(i - 1)] = 1;
  }
}

void HandedOperations::take(const FlowsheetBlock& fb) {
  if (fb.operations) values_.assign(fb.operations, fb.operations + std::max(fb.nOperations, 0));
  else values_.clear();
}

bool HandedOperations::same_as(const std::vector<double>& kept) const {
  return same_but_clocks(kept, values_.data(), static_cast<int32_t>(values_.size()));
}

bool HandedOperations::same_but_clocks(const std::vector<double>& kept, const double* now,
                                       int32_t count) const {
  const size_t n = now ? static_cast<size_t>(std::max(count, 0)) : 0;
  if (kept.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    // The mask stays empty when no unit has a clock, hence the size test.
    if (i < clock_.size() && clock_[i]) continue;
    // Bitwise, 0.0 and -0.0 differ.
    if (std::memcmp(&kept[i], &now[i], sizeof(double)) != 0) return false;
  }
  return true;
}

}  // namespace velda::engine
