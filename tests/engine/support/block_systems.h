#pragma once
// Four blocks of two states whose derivatives reach only their own block, stiff and
// nonlinear within it: with the blocks' column groups a difference Jacobian takes two
// evaluations instead of eight. The system counts its evaluations and the Jacobians
// formed, and hands the integrator the groups or none.

#include <cstdint>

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
