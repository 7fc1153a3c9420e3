#include "flowsheet/jacobian_structure.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "flowsheet/unit_couplings.h"
#include "flowsheet/unit_inner_structure.h"

namespace velda::engine {
namespace {

constexpr int kPorts = 3;
constexpr double kMostStructureBits = 8.0 * 64 * 1024 * 1024;  // 64 MB of block sets

// A set of blocks of the works.
class BlockSet {
public:
  explicit BlockSet(int32_t blocks = 0) : words_((static_cast<size_t>(blocks) + 63) / 64, 0) {}
  void set(int32_t b) { words_[static_cast<size_t>(b) >> 6] |= uint64_t{1} << (b & 63); }
  bool test(int32_t b) const { return (words_[static_cast<size_t>(b) >> 6] >> (b & 63)) & 1U; }
  // Adds the other set; true where this one grew.
  bool add(const BlockSet& o) {
    bool grew = false;
    for (size_t i = 0; i < words_.size(); ++i) {
      const uint64_t v = words_[i] | o.words_[i];
      grew = grew || v != words_[i];
      words_[i] = v;
    }
    return grew;
  }

private:
  std::vector<uint64_t> words_;
};

// A unit as the structure sees it: its blocks (the first one's number and how many),
// and its inner structure where it has one.
struct UnitBlocks {
  int32_t first = -1, count = 0;
  bool inner = false;
  UnitStructure s;
};

bool inner_structure_fits(const UnitStructure& s, int32_t length) {
  const int32_t blocks = s.block_count();
  if (blocks < 1 || static_cast<int32_t>(s.blockStart.size()) != blocks + 1) return false;
  if (s.blockStart.front() != 0 || s.blockStart.back() != length) return false;
  for (int32_t b = 0; b < blocks; ++b) {
    if (s.blockStart[b + 1] <= s.blockStart[b]) return false;
  }
  const auto in_range = [&](const PartDependence& d) {
    return std::all_of(d.own.begin(), d.own.end(), [&](int32_t b) { return b >= 0 && b < blocks; });
  };
  for (int j = 0; j < kPorts; ++j) {
    if (!in_range(s.outletFlow[j]) || !in_range(s.outletValues[j])) return false;
  }
  return std::all_of(s.rows.begin(), s.rows.end(), in_range);
}

}  // namespace

ColumnGroups flowsheet_column_structure(const FlowsheetBlock& fb) {
  const int32_t units = fb.nProcesses, n = fb.nStates;
  if (units < 1 || n < 1 || !fb.processTable) return {};
  std::vector<UnitCouplings> reads(static_cast<size_t>(units) + 1);
  for (int32_t k = 1; k <= units; ++k) {
    if (!unit_couplings(fb, fb.process(k), reads[k])) return {};
  }
  // A unit that a controller sets may have its parameters moved under the run: it is
  // never given an inner structure read from them.
  std::vector<char> set(static_cast<size_t>(units) + 1, 0);
  for (int32_t k = 1; k <= units; ++k) {
    for (int32_t u : reads[k].setsUnits) set[u] = 1;
  }

  // Blocks: the units with states, by their first state, each unit's states running to
  // the next one's start, in one block or in the blocks of its inner structure. States
  // before the first unit's belong to no unit: a block that every block reaches and that
  // reaches every block.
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
  std::vector<UnitBlocks> at(static_cast<size_t>(units) + 1);
  const bool loose = starts.empty() || starts.front().first > 0;
  const auto lay_out = [&](bool inner) {
    blockStart.clear();
    if (loose) blockStart.push_back(0);
    for (size_t i = 0; i < starts.size(); ++i) {
      const auto [s, k] = starts[i];
      const int32_t end = i + 1 < starts.size() ? starts[i + 1].first : n;
      UnitBlocks& u = at[k];
      u.first = static_cast<int32_t>(blockStart.size());
      u.inner = inner && !set[k] && unit_inner_structure(fb, fb.process(k), u.s) &&
                inner_structure_fits(u.s, end - s);
      if (u.inner) {
        u.count = u.s.block_count();
        for (int32_t b = 0; b < u.count; ++b) blockStart.push_back(s + u.s.blockStart[b]);
      } else {
        u.count = 1;
        blockStart.push_back(s);
      }
    }
    blockStart.push_back(n);
  };
  // The sets below take a bit per block for every stream (two), unit (two) and block: a
  // works too large for them is laid out by units alone, and beyond that left full.
  const auto bits = [&] {
    const double b = static_cast<double>(blockStart.size());
    return b * (2.0 * std::max(fb.nStreams, 0) + 2.0 * units + b);
  };
  lay_out(true);
  if (bits() > kMostStructureBits) lay_out(false);
  if (bits() > kMostStructureBits) return {};
  const int32_t blocks = static_cast<int32_t>(blockStart.size()) - 1;

  // What each stream's flow and its other values depend on, and each unit's whole reach
  // (all that any of its derivatives or outlets depends on, and its own blocks), to the
  // point where nothing grows: a unit without an inner structure passes all it reads to
  // all its outlets, one with an inner structure passes what its parts name.
  const int32_t nStreams = std::max(fb.nStreams, 0);
  const auto stream_ok = [&](int32_t s) { return s >= 1 && s <= nStreams; };
  std::vector<BlockSet> flowOf(static_cast<size_t>(nStreams) + 1, BlockSet(blocks));
  std::vector<BlockSet> valuesOf = flowOf;
  std::vector<BlockSet> reach(static_cast<size_t>(units) + 1, BlockSet(blocks));
  std::vector<BlockSet> own(static_cast<size_t>(units) + 1, BlockSet(blocks));
  std::vector<std::vector<int32_t>> setBy(static_cast<size_t>(units) + 1);
  for (int32_t k = 1; k <= units; ++k) {
    for (int32_t b = 0; b < at[k].count; ++b) own[k].set(at[k].first + b);
    reach[k].add(own[k]);
    for (int32_t u : reads[k].setsUnits) setBy[u].push_back(k);
  }
  // A unit that writes the flow of one of its inlets sets it under the unit that feeds that
  // stream, which may read its own outlet's flow back (a settler's effluent flow): the
  // writer reaches the feeding unit as a controller reaches what it sets.
  for (int32_t k = 1; k <= units; ++k) {
    const ProcessRecord pr = fb.process(k);
    const int j = unit_written_inlet(fb, pr);
    if (j < 1 || pr.inlet(j) < 1) continue;
    for (int32_t u = 1; u <= units; ++u) {
      if (u == k) continue;
      for (int o = 1; o <= kPorts; ++o) {
        if (fb.process(u).outlet(o) == pr.inlet(j)) setBy[u].push_back(k);
      }
    }
  }
  // What the unit reads from outside of its inlets: the units and streams it names (the
  // states alone of a unit an inner structure names; all a named unit reaches otherwise,
  // everything for a named unit without states), and all that its controllers reach.
  const auto named = [&](int32_t k) {
    BlockSet r(blocks);
    for (int32_t u : reads[k].units) {
      if (!at[k].inner) {
        r.add(reach[u]);
      } else if (at[u].count > 0) {
        r.add(own[u]);
      } else {
        for (int32_t b = 0; b < blocks; ++b) r.set(b);
      }
    }
    for (int32_t s : reads[k].streams) {
      r.add(flowOf[s]);
      r.add(valuesOf[s]);
    }
    return r;
  };
  const auto outside = [&](int32_t k) {
    BlockSet r(blocks);
    for (int32_t c : setBy[k]) r.add(reach[c]);
    return r;
  };
  const auto depends = [&](int32_t k, const PartDependence& d, const BlockSet& byName,
                           const BlockSet& fromOutside) {
    BlockSet r = fromOutside;
    for (int32_t b : d.own) r.set(at[k].first + b);
    const ProcessRecord pr = fb.process(k);
    for (int j = 1; j <= kPorts; ++j) {
      const int32_t s = pr.inlet(j);
      if (!stream_ok(s)) continue;
      if (d.inletFlows) r.add(flowOf[s]);
      if (d.inletValues) r.add(valuesOf[s]);
    }
    if (d.named) r.add(byName);
    return r;
  };
  // A unit without an inner structure: all it reads, and its own states.
  const PartDependence readsAll{{}, true, true, true};
  const auto whole_unit = [&](int32_t k, const BlockSet& byName, const BlockSet& fromOutside) {
    BlockSet r = depends(k, readsAll, byName, fromOutside);
    r.add(own[k]);
    return r;
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (int32_t k = 1; k <= units; ++k) {
      const ProcessRecord pr = fb.process(k);
      const BlockSet byName = named(k), fromOutside = outside(k);
      const UnitBlocks& u = at[k];
      if (u.inner) {
        for (const PartDependence& d : u.s.rows)
          grew = reach[k].add(depends(k, d, byName, fromOutside)) || grew;
      }
      const BlockSet all = u.inner ? BlockSet(blocks) : whole_unit(k, byName, fromOutside);
      grew = reach[k].add(all) || grew;
      for (int j = 0; j < kPorts; ++j) {
        BlockSet flow = all, values = all;
        if (u.inner) {
          flow = depends(k, u.s.outletFlow[j], byName, fromOutside);
          values = depends(k, u.s.outletValues[j], byName, fromOutside);
          values.add(flow);
          grew = reach[k].add(values) || grew;
        }
        const int32_t s = pr.outlet(j + 1);
        if (stream_ok(s)) {
          grew = flowOf[s].add(flow) || grew;
          grew = valuesOf[s].add(values) || grew;
        }
      }
      // What a controller sets reaches whoever reads the stream, and so does the flow
      // a unit writes into one of its inlets.
      for (int32_t s : reads[k].setsStreams) {
        grew = flowOf[s].add(reach[k]) || grew;
        grew = valuesOf[s].add(reach[k]) || grew;
      }
      if (const int j = unit_written_inlet(fb, pr); j > 0 && stream_ok(pr.inlet(j))) {
        grew = flowOf[pr.inlet(j)].add(reach[k]) || grew;
        grew = valuesOf[pr.inlet(j)].add(reach[k]) || grew;
      }
    }
  }

  // The rows: each block's derivatives depend on the blocks its part names, or on all
  // that its unit reaches; the loose states on everything, and everything on them.
  std::vector<BlockSet> rowDepends(static_cast<size_t>(blocks), BlockSet(blocks));
  for (int32_t k = 1; k <= units; ++k) {
    if (at[k].count == 0) continue;
    if (at[k].inner) {
      const BlockSet byName = named(k), fromOutside = outside(k);
      for (int32_t b = 0; b < at[k].count; ++b)
        rowDepends[at[k].first + b] = depends(k, at[k].s.rows[b], byName, fromOutside);
    } else {
      rowDepends[at[k].first] = reach[k];
    }
  }
  std::vector<std::vector<int32_t>> rowBlocks(static_cast<size_t>(blocks));
  for (int32_t r = 0; r < blocks; ++r) {
    if (loose) rowDepends[r].set(0);
    for (int32_t c = 0; c < blocks; ++c) {
      if ((loose && r == 0) || rowDepends[r].test(c)) rowBlocks[c].push_back(r);
    }
  }
  return group_columns(std::move(blockStart), std::move(rowBlocks));
}

HalfBandwidths flowsheet_bandwidths(const ColumnGroups& structure, int32_t n) {
  if (structure.n > 0 && structure.n == n) return column_bandwidths(structure);
  const int32_t full = std::max(n - 1, 0);
  return {full, full};
}

HalfBandwidths flowsheet_bandwidths(const FlowsheetBlock& fb) {
  return flowsheet_bandwidths(flowsheet_column_structure(fb), fb.nStates);
}

ColumnGroups saving_column_groups(const ColumnGroups& structure) {
  return structure.saves() ? structure : ColumnGroups{};
}

ColumnGroups flowsheet_column_groups(const FlowsheetBlock& fb) {
  return saving_column_groups(flowsheet_column_structure(fb));
}

}  // namespace velda::engine
