#pragma once
// A difference Jacobian held in the compressed columns of a SparseNewton, for a method
// whose caller laid out no whole matrix: the same quotients as grouped_difference_jacobian
// writes into a whole matrix, in the rows each column reaches only.

#include <cstdint>
#include <optional>

#include "linalg/column_groups.h"
#include "linalg/sparse_newton.h"

namespace velda::engine {

// The groups a held Jacobian is formed by: the system's where they are of order n, else
// the whole matrix as one block (kept in `whole`; every column then costs an evaluation).
inline const ColumnGroups& held_groups(const ColumnGroups* g, int32_t n,
                                       std::optional<ColumnGroups>& whole) {
  if (g && g->n == n) return *g;
  if (!whole || whole->n != n) whole = group_columns({0, n}, {{0}});
  return *whole;
}

// Column j (moved by increment(y[j])) takes (f1 - f0) / delta_j in the rows it reaches,
// written into s's held values; s then factorises from them. False where s could not take
// the groups' pattern (no factorisation may follow). `saved` and `deltas`: scratch of n.
template <class Increment, class Evaluate>
bool held_difference_jacobian(SparseNewton& s, const ColumnGroups& g, double* y, const double* f0,
                              double* f1, double* saved, double* deltas, Increment increment,
                              Evaluate evaluate) {
  if (!s.prepare_held(&g, g.n)) return false;
  s.read_held(s.held());
  grouped_differences(
      g, y, f1, saved, deltas, [&](int32_t, double yj) { return increment(yj); }, evaluate,
      [&](int32_t j, double delta, const double* f) { s.hold_column(g, j, delta, f, f0); });
  s.finish_held();
  return true;
}

}  // namespace velda::engine
