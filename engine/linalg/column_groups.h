#pragma once
// Column grouping for difference Jacobians. The states fall into blocks (a unit's states)
// and the columns of a block may reach only the rows of some blocks. Columns whose rows
// are disjoint are perturbed together in one evaluation: blocks are coloured greedily
// (largest first) so that no two blocks of one colour reach a common row block, and the
// k-th columns of the blocks of one colour make one group. A works of independent lanes
// then needs as many evaluations as its largest lane has states, not all of them.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velda::engine {

struct ColumnGroups {
  int32_t n = 0;                                // columns (and rows)
  std::vector<int32_t> blockStart;              // blocks + 1 entries, 0-based, the last n
  std::vector<std::vector<int32_t>> rowBlocks;  // per block: the row blocks it reaches, ascending
  std::vector<int32_t> columnBlock;             // per column: its block
  std::vector<int32_t> groupStart;              // groups + 1 entries into `columns`
  std::vector<int32_t> columns;                 // the 0-based columns of each group in turn

  int32_t group_count() const {
    return groupStart.empty() ? 0 : static_cast<int32_t>(groupStart.size()) - 1;
  }
  // Fewer evaluations than columns: worth using.
  bool saves() const { return n > 0 && group_count() < n; }
};

// Half-bandwidths of a matrix: nothing below its lower-th subdiagonal or above its upper-th
// superdiagonal.
struct HalfBandwidths {
  int32_t lower = 0, upper = 0;
};

// Those of the block pattern: the farthest row below and above a column that the column's
// block reaches (0 and 0 for no columns).
HalfBandwidths column_bandwidths(const ColumnGroups& g);

// The groups of a block pattern: blockStart as above, rowBlocks[b] the row blocks that
// the columns of block b may reach (every block reaches at least itself; an entry outside
// the blocks is ignored).
ColumnGroups group_columns(std::vector<int32_t> blockStart,
                           std::vector<std::vector<int32_t>> rowBlocks);

// The difference quotients by groups, for integrators that form their columns in their
// own way: for each group the columns of the group are moved together (column j by
// increment(j, y[j])), evaluate(y, f1) gives f at the moved point, and then, with y[j]
// put back exactly, column(j, delta_j, f1) takes column j from f1 in the rows its block
// reaches (for_reached_rows names them), the other rows of the column being 0. `saved`
// and `deltas` are scratch of n each.
template <class Increment, class Evaluate, class Column>
void grouped_differences(const ColumnGroups& g, double* y, double* f1, double* saved,
                         double* deltas, Increment increment, Evaluate evaluate, Column column) {
  for (int32_t k = 0; k < g.group_count(); ++k) {
    const int32_t* first = g.columns.data() + g.groupStart[k];
    const int32_t* last = g.columns.data() + g.groupStart[k + 1];
    for (const int32_t* c = first; c != last; ++c) {
      saved[*c] = y[*c];
      deltas[*c] = increment(*c, saved[*c]);
      y[*c] = saved[*c] + deltas[*c];
    }
    evaluate(y, f1);
    for (const int32_t* c = first; c != last; ++c) {
      y[*c] = saved[*c];
      column(*c, deltas[*c], static_cast<const double*>(f1));
    }
  }
}

// The rows from firstRow on that column j reaches, in ascending order: fn(r) for each.
template <class Fn>
void for_reached_rows(const ColumnGroups& g, int32_t j, int32_t firstRow, Fn fn) {
  for (int32_t b : g.rowBlocks[g.columnBlock[j]]) {
    for (int32_t r = std::max(g.blockStart[b], firstRow); r < g.blockStart[b + 1]; ++r) fn(r);
  }
}

// The difference Jacobian by groups: column j (moved by increment(y[j])) of FJAC
// (column-major, leading dimension ld, its row 0 being row `firstRow` of f) takes
// (f1 - f0) / delta_j in the rows its block reaches and 0 elsewhere. y is put back
// exactly; `saved` and `deltas` are scratch of n each. With zeroOutside false the rows a
// column does not reach are left as they were (for a matrix only read where it reaches).
template <class Increment, class Evaluate>
void grouped_difference_jacobian(const ColumnGroups& g, double* y, const double* f0, double* f1,
                                 double* saved, double* deltas, int32_t firstRow, double* FJAC,
                                 int64_t ld, Increment increment, Evaluate evaluate,
                                 bool zeroOutside = true) {
  const int32_t n = g.n;
  grouped_differences(
      g, y, f1, saved, deltas, [&](int32_t, double yj) { return increment(yj); }, evaluate,
      [&](int32_t j, double delta, const double* f) {
        double* column = FJAC + ld * j;
        if (zeroOutside)
          for (int32_t r = firstRow; r < n; ++r) column[r - firstRow] = 0.0;
        for_reached_rows(g, j, firstRow,
                         [&](int32_t r) { column[r - firstRow] = (f[r] - f0[r]) / delta; });
      });
}

}  // namespace velda::engine
