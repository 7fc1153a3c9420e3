/*
 * Turns a block pattern into groups of columns that one evaluation can serve, and measures the
 * band the pattern fits in. The row lists are cleaned first, then blocks are coloured against the
 * row blocks each colour has already marked, and last each colour is unrolled into groups by
 * column offset. The bandwidth pass uses the cleaned lists as indices without a check.
 */
#include "linalg/column_groups.h"

#include <numeric>

namespace velda::engine {

ColumnGroups group_columns(std::vector<int32_t> blockStart,
                           std::vector<std::vector<int32_t>> rowBlocks) {
  ColumnGroups g;
  const int32_t blocks = static_cast<int32_t>(blockStart.size()) - 1;
  if (blocks < 1) return g;
  g.n = blockStart.back();
  g.blockStart = std::move(blockStart);
  g.rowBlocks = std::move(rowBlocks);
  g.rowBlocks.resize(static_cast<size_t>(blocks));
  const auto size = [&](int32_t b) { return g.blockStart[b + 1] - g.blockStart[b]; };
  for (int32_t b = 0; b < blocks; ++b) {
    std::vector<int32_t>& r = g.rowBlocks[b];
    // Goes in before the sort, so a list that the resize left empty still reaches its own rows; a
    // second b is dropped by unique.
    r.push_back(b);
    std::erase_if(r, [&](int32_t x) { return x < 0 || x >= blocks; });
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
  }
  g.columnBlock.assign(static_cast<size_t>(g.n), 0);
  for (int32_t b = 0; b < blocks; ++b) {
    for (int32_t j = g.blockStart[b]; j < g.blockStart[b + 1]; ++j) g.columnBlock[j] = b;
  }

  // Greedy colouring, largest blocks first (ties by position, so the result is fixed).
  std::vector<int32_t> order(static_cast<size_t>(blocks));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int32_t a, int32_t b) { return size(a) > size(b); });
  std::vector<std::vector<char>> used;        // per colour: the row blocks its blocks reach
  std::vector<std::vector<int32_t>> members;  // per colour: its blocks, in colouring order
  for (int32_t b : order) {
    // A block without columns must not mark rows, which could keep other blocks out of a colour.
    if (size(b) == 0) continue;
    size_t c = 0;
    for (; c < used.size(); ++c) {
      bool clash = false;
      for (int32_t r : g.rowBlocks[b]) clash = clash || used[c][r];
      if (!clash) break;
    }
    if (c == used.size()) {
      used.emplace_back(static_cast<size_t>(blocks), 0);
      members.emplace_back();
    }
    for (int32_t r : g.rowBlocks[b]) used[c][r] = 1;
    members[c].push_back(b);
  }
  g.groupStart.push_back(0);
  for (const std::vector<int32_t>& m : members) {
    const int32_t depth = size(m.front());  // the largest block of the colour comes first
    for (int32_t k = 0; k < depth; ++k) {
      // Shorter blocks drop out as k grows: blocks {0, 1, 2} and {3} in one colour give groups {0,
      // 3}, {1}, {2} and groupStart 0, 2, 3, 4.
      for (int32_t b : m) {
        if (k < size(b)) g.columns.push_back(g.blockStart[b] + k);
      }
      g.groupStart.push_back(static_cast<int32_t>(g.columns.size()));
    }
  }
  return g;
}

HalfBandwidths column_bandwidths(const ColumnGroups& g) {
  HalfBandwidths band;
  const int32_t blocks = static_cast<int32_t>(g.blockStart.size()) - 1;
  for (int32_t b = 0; b < blocks && b < static_cast<int32_t>(g.rowBlocks.size()); ++b) {
    for (int32_t r : g.rowBlocks[b]) {
      // Last row of r against first column of b: columns {0, 1} reaching rows {2, 3, 4} give lower
      // 4, while upper would be -1 and loses to the maximum.
      band.lower = std::max(band.lower, g.blockStart[r + 1] - 1 - g.blockStart[b]);
      band.upper = std::max(band.upper, g.blockStart[b + 1] - 1 - g.blockStart[r]);
    }
  }
  return band;
}

}  // namespace velda::engine
