#pragma once
// Four blocks of two states whose derivatives reach only their own block, stiff and
// nonlinear within it: with the blocks' column groups a difference Jacobian takes two
// evaluations instead of eight. The system counts its evaluations and the Jacobians
// formed, and hands the integrator the groups or none.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "integrators/ode_system.h"
#include "linalg/column_groups.h"

class FourBlocks : public velda::engine::OdeSystem {
public:
  explicit FourBlocks(bool grouped) : grouped_(grouped) {}

  static velda::engine::ColumnGroups groups() {
    return velda::engine::group_columns({0, 2, 4, 6, 8}, {{0}, {1}, {2}, {3}});
  }

  int32_t size() const override { return 8; }
  void derivatives(double, const double* y, double* dy) override {
    ++evaluations;
    for (int b = 0; b < 4; ++b) {
      const double k = 100.0 * (b + 1);
      const double* u = y + 2 * b;
      dy[2 * b] = -k * u[0] + u[1] * u[1];
      dy[2 * b + 1] = u[0] - 2.0 * k * u[1] + 0.1 * u[0] * u[1];
    }
  }
  void jacobians(int64_t count) override { formed += count; }
  const velda::engine::ColumnGroups* column_groups() const override {
    return grouped_ ? &groups_ : nullptr;
  }

  int evaluations = 0;
  int64_t formed = 0;

private:
  bool grouped_;
  velda::engine::ColumnGroups groups_ = groups();
};

// A chain of 24 blocks of three states (72, enough for the sparse factorisation), each a
// stiff nonlinear reaction fed by the block before it, the last feeding the first (a
// recycle): the Newton matrices are factorised sparse where the integrator is handed the
// blocks' groups, dense where not, and both integrations agree within their tolerance.
class BlockChain : public velda::engine::OdeSystem {
public:
  static constexpr int kBlocks = 24;
  explicit BlockChain(bool grouped) : grouped_(grouped) {}

  static velda::engine::ColumnGroups groups() {
    std::vector<int32_t> starts;
    std::vector<std::vector<int32_t>> reach(kBlocks);
    for (int32_t b = 0; b <= kBlocks; ++b) starts.push_back(3 * b);
    for (int32_t b = 0; b < kBlocks; ++b)
      reach[b] = b + 1 < kBlocks ? std::vector<int32_t>{b, b + 1} : std::vector<int32_t>{0, b};
    return velda::engine::group_columns(std::move(starts), std::move(reach));
  }
  static std::vector<double> start() {
    std::vector<double> y(3 * kBlocks);
    for (int b = 0; b < kBlocks; ++b) {
      y[3 * b] = 1.0 + 0.01 * b;
      y[3 * b + 1] = 0.0;
      y[3 * b + 2] = 0.5;
    }
    return y;
  }

  int32_t size() const override { return 3 * kBlocks; }
  void derivatives(double, const double* y, double* dy) override {
    ++evaluations;
    for (int b = 0; b < kBlocks; ++b) {
      const double* u = y + 3 * b;
      const double* up = y + 3 * ((b + kBlocks - 1) % kBlocks);  // the block feeding it
      const double k = 40.0 + 10.0 * (b % 5);
      const double r = k * u[0] * u[2] / (0.5 + u[0]);  // a saturating, stiff rate
      dy[3 * b] = 2.0 * (up[0] - u[0]) - r;
      dy[3 * b + 1] = 2.0 * (up[1] - u[1]) + r - 1.0e3 * u[1] * u[1];
      dy[3 * b + 2] = 2.0 * (up[2] - u[2]) - 0.1 * r + 0.05;
    }
  }
  void jacobians(int64_t count) override { formed += count; }
  const velda::engine::ColumnGroups* column_groups() const override {
    return grouped_ ? &groups_ : nullptr;
  }

  int evaluations = 0;
  int64_t formed = 0;

private:
  bool grouped_;
  velda::engine::ColumnGroups groups_ = groups();
};

// Two integrations of one system agree within what their tolerances allow: every state
// within `tol` of the other, relative to its size or, near zero, absolutely.
inline double largest_relative_difference(const std::vector<double>& a,
                                          const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const double scale = std::max(1e-3, std::max(std::fabs(a[i]), std::fabs(b[i])));
    d = std::max(d, std::fabs(a[i] - b[i]) / scale);
  }
  return a.size() == b.size() ? d : 1e300;
}
