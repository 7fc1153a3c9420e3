#pragma once
// The difference Jacobian of a works formed column by column and by the groups of its
// structure, and the checks that the two agree and that no entry of the full one lies
// outside the structure.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "common/engine_arrays.h"
#include "driver/driver_state.h"
#include "engine_fixture.h"
#include "flowsheet/eqn.h"
#include "flowsheet/jacobian_structure.h"
#include "linalg/column_groups.h"
#include "run_block.h"

namespace grouped_check {

using velda::engine::ColumnGroups;

// Every column of a group reaches rows that no other column of the group
// reaches, and every column is in exactly one group.
inline void expect_disjoint_groups(const ColumnGroups& g) {
  std::vector<int> count(static_cast<size_t>(g.n), 0);
  for (int32_t k = 0; k < g.group_count(); ++k) {
    std::vector<int> rowUse(static_cast<size_t>(g.blockStart.size()), 0);
    for (int32_t i = g.groupStart[k]; i < g.groupStart[k + 1]; ++i) {
      const int32_t j = g.columns[i];
      ++count[j];
      for (int32_t b : g.rowBlocks[g.columnBlock[j]]) EXPECT_EQ(++rowUse[b], 1) << "group " << k;
    }
  }
  for (int c : count) EXPECT_EQ(c, 1);
}

// The difference Jacobian of a works both ways at one point: column by column, and by
// the groups of a structure; the states are put back exactly.
struct JacobianPair {
  velda::engine::FlowsheetBlock fb;
  double t = 0.0;
  std::vector<double> y, f0, full;
  int32_t n = 0;

  static double increment(double v) { return std::sqrt(1e-16 * std::max(1e-5, std::fabs(v))); }
  void eval(const double* x, double* f) const { velda::engine::EQN(t, fb, x, f); }

  JacobianPair(const velda::engine::FlowsheetBlock& works, double at, std::vector<double> states)
      : fb(works), t(at), y(std::move(states)), n(works.nStates) {
    f0.resize(n);
    std::vector<double> f1(n);
    eval(y.data(), f0.data());
    full.assign(static_cast<size_t>(n) * n, 0.0);
    for (int32_t j = 0; j < n; ++j) {
      const double ysafe = y[j], delta = increment(ysafe);
      y[j] = ysafe + delta;
      eval(y.data(), f1.data());
      for (int32_t i = 0; i < n; ++i) full[size_t(j) * n + i] = (f1[i] - f0[i]) / delta;
      y[j] = ysafe;
    }
  }

  std::vector<double> grouped(const ColumnGroups& g) {
    std::vector<double> J(full.size(), -1.0), f1(n), saved(n), deltas(n);
    const std::vector<double> before = y;
    velda::engine::grouped_difference_jacobian(g, y.data(), f0.data(), f1.data(), saved.data(),
                                               deltas.data(), 0, J.data(), n, increment,
                                               [this](const double* x, double* f) { eval(x, f); });
    EXPECT_EQ(y, before);  // put back exactly
    return J;
  }

  // The first entry (row, column) where the grouped Jacobian differs from the full one by
  // more than tol times the largest entry and relTol times the entry, or (-1, -1).
  std::pair<int32_t, int32_t> first_difference(const std::vector<double>& J, double tol,
                                               double relTol) const {
    double scale = 0.0;
    for (double v : full) scale = std::max(scale, std::fabs(v));
    for (int32_t j = 0; j < n; ++j) {
      for (int32_t i = 0; i < n; ++i) {
        const double a = full[size_t(j) * n + i], b = J[size_t(j) * n + i];
        if (!(std::fabs(a - b) <= tol * scale + relTol * std::fabs(a))) return {i, j};
      }
    }
    return {-1, -1};
  }
};

// Half an hour of the works (a run, so that its previous-flow area and unit memory
// exist), then its Jacobian at the end both ways.
inline std::optional<JacobianPair> jacobians_after_half_an_hour(EngineCase& e) {
  e.tEnd = e.tStart + 0.5;
  e.call();
  EXPECT_EQ(e.status(), -2);
  if (e.status() != -2 || !velda::engine::current_run()) return std::nullopt;
  return JacobianPair(run_block(e), e.tStart, e.states);
}

// No entry of the full Jacobian lies outside the structure, whatever the groups make of
// it, and every entry of the grouped Jacobian is within rounding of the column-by-column
// one.
inline void expect_structure_holds(JacobianPair& p, const ColumnGroups& g) {
  EXPECT_EQ(g.n, p.n);
  if (g.n != p.n) return;
  expect_disjoint_groups(g);
  for (int32_t j = 0; j < p.n; ++j) {
    std::vector<char> reached(static_cast<size_t>(p.n), 0);
    velda::engine::for_reached_rows(g, j, 0, [&](int32_t r) { reached[r] = 1; });
    for (int32_t i = 0; i < p.n; ++i) {
      if (!reached[i] && p.full[size_t(j) * p.n + i] != 0.0) {
        ADD_FAILURE() << "column " << j << " reaches row " << i << " outside the structure";
        return;
      }
    }
  }
  const auto [row, column] = p.first_difference(p.grouped(g), 1e-12, 1e-9);
  EXPECT_EQ(row, -1) << "row " << row << " column " << column << ": "
                     << p.full[size_t(column) * p.n + row];
}

// The same for the structure the works' tables give.
inline ColumnGroups expect_grouped_is_full(JacobianPair& p) {
  const ColumnGroups g = velda::engine::flowsheet_column_structure(p.fb);
  expect_structure_holds(p, g);
  return g;
}

// Half an hour of the works, then the check above: the structure in g, and the Jacobians
// it was checked on to measure further (none where the run did not go).
inline std::optional<JacobianPair> checked_jacobians_after_half_an_hour(EngineCase& e,
                                                                        ColumnGroups& g) {
  std::optional<JacobianPair> p = jacobians_after_half_an_hour(e);
  g = p ? expect_grouped_is_full(*p) : ColumnGroups{};
  return p;
}

// The same where only the structure is wanted.
inline ColumnGroups expect_grouped_jacobian_is_the_full_one(EngineCase& e) {
  ColumnGroups g;
  checked_jacobians_after_half_an_hour(e, g);
  return g;
}

// The largest entry of the full Jacobian in rows from `first` on and columns before it.
inline double downstream_follows_upstream(const JacobianPair& J, int32_t first) {
  double largest = 0.0;
  for (int32_t j = 0; j < first; ++j) {
    for (int32_t i = first; i < J.n; ++i)
      largest = std::max(largest, std::fabs(J.full[size_t(j) * J.n + i]));
  }
  return largest;
}

}  // namespace grouped_check
