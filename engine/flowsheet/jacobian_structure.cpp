#include "flowsheet/jacobian_structure.h"

#include <algorithm>
#include <vector>

#include "flowsheet/unit_couplings.h"

namespace velda::engine {
namespace {

constexpr int kPorts = 3;

}  // namespace

ColumnGroups flowsheet_column_structure(const FlowsheetBlock& fb) {
  const int32_t units = fb.nProcesses, n = fb.nStates;
  if (units < 1 || n < 1 || !fb.processTable) return {};
  std::vector<UnitCouplings> reads(static_cast<size_t>(units) + 1);
  for (int32_t k = 1; k <= units; ++k) {
    if (!unit_couplings(fb, fb.process(k), reads[k])) return {};
  }

  // Blocks: the units with states, by their first state; each runs to the next one's
  // start. States before the first unit's belong to no unit: a block that every block
  // reaches and that reaches every block.
  std::vector<std::pair<int32_t, int32_t>> starts;  // (first state, unit), 0-based state
  for (int32_t k = 1; k <= units; ++k) {
    const int32_t s = fb.process(k).state_start();
    if (s > n) return {};
    if (s >= 1) starts.emplace_back(s - 1, k);
  }
  std::sort(starts.begin(), starts.end());
  for (size_t i = 1; i < starts.size(); ++i) {
    if (starts[i].first == starts[i - 1].first) return {};  // two units on one slice
  }
  std::vector<int32_t> blockStart;
  std::vector<int32_t> blockOfUnit(static_cast<size_t>(units) + 1, -1);
  const bool loose = starts.empty() || starts.front().first > 0;
  if (loose) blockStart.push_back(0);
  for (const auto& [s, k] : starts) {
    blockOfUnit[k] = static_cast<int32_t>(blockStart.size());
    blockStart.push_back(s);
  }
  blockStart.push_back(n);
  const int32_t blocks = static_cast<int32_t>(blockStart.size()) - 1;

  // The units each unit's states or outlets reach directly: those fed by its outlets,
  // those that name it or one of its outlets, and those a controller sets.
  const int32_t nStreams = std::max(fb.nStreams, 0);
  std::vector<std::vector<int32_t>> fedBy(static_cast<size_t>(nStreams) + 1);
  std::vector<std::vector<int32_t>> next(static_cast<size_t>(units) + 1);
  for (int32_t k = 1; k <= units; ++k) {
    const ProcessRecord pr = fb.process(k);
    for (int j = 1; j <= kPorts; ++j) {
      const int32_t s = pr.inlet(j);
      if (s >= 1 && s <= nStreams) fedBy[s].push_back(k);
    }
    for (int32_t u : reads[k].units) next[u].push_back(k);
    for (int32_t s : reads[k].streams) fedBy[s].push_back(k);
  }
  const auto feeds = [&](int32_t k, int32_t s) {
    if (s >= 1 && s <= nStreams) next[k].insert(next[k].end(), fedBy[s].begin(), fedBy[s].end());
  };
  for (int32_t k = 1; k <= units; ++k) {
    const ProcessRecord pr = fb.process(k);
    for (int j = 1; j <= kPorts; ++j) feeds(k, pr.outlet(j));
    // What a controller sets reaches the unit it sets, and whoever reads the stream.
    next[k].insert(next[k].end(), reads[k].setsUnits.begin(), reads[k].setsUnits.end());
    for (int32_t s : reads[k].setsStreams) feeds(k, s);
  }
  // Each unit with states reaches the units downstream of it, through units with or
  // without states alike.
  std::vector<std::vector<int32_t>> rowBlocks(static_cast<size_t>(blocks));
  std::vector<char> seen(static_cast<size_t>(units) + 1);
  std::vector<int32_t> queue;
  for (const auto& [s, origin] : starts) {
    std::fill(seen.begin(), seen.end(), 0);
    queue.assign(1, origin);
    seen[origin] = 1;
    std::vector<int32_t>& reach = rowBlocks[blockOfUnit[origin]];
    for (size_t q = 0; q < queue.size(); ++q) {
      const int32_t k = queue[q];
      if (blockOfUnit[k] >= 0) reach.push_back(blockOfUnit[k]);
      for (int32_t d : next[k]) {
        if (!seen[d]) {
          seen[d] = 1;
          queue.push_back(d);
        }
      }
    }
    if (loose) reach.push_back(0);
  }
  if (loose) {
    for (int32_t b = 0; b < blocks; ++b) rowBlocks[0].push_back(b);
  }
  return group_columns(std::move(blockStart), std::move(rowBlocks));
}

HalfBandwidths flowsheet_bandwidths(const FlowsheetBlock& fb) {
  const ColumnGroups g = flowsheet_column_structure(fb);
  if (g.n > 0 && g.n == fb.nStates) return column_bandwidths(g);
  const int32_t full = std::max(fb.nStates - 1, 0);
  return {full, full};
}

ColumnGroups flowsheet_column_groups(const FlowsheetBlock& fb) {
  ColumnGroups g = flowsheet_column_structure(fb);
  return g.saves() ? g : ColumnGroups{};
}

}  // namespace velda::engine
