// The multistep package carried across calls while the caller's input jumps between them:
// a works of 72 tanks fed in parallel from one influent, each at its own dilution rate
// (1 to 10^4 an hour, so stiff), whose influent concentration alternates between two
// values call after call. Every prediction after a jump is off by about the step times the
// jump of the derivative, whatever the order its history holds, and only a restart of that
// history from the derivative itself removes the error; the calls must reach their stops,
// with or without a smallest step, on the states' exact values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "integrators/dvode.h"
#include "linalg/column_groups.h"
#include "linalg/sparse_newton.h"

namespace {

using velda::engine::ColumnGroups;
using velda::engine::DvodeMemory;

class ParallelTanks : public velda::engine::OdeSystem {
public:
  static constexpr int32_t kTanks = 72;  // enough for the sparse preconditioner

  ParallelTanks() : rate_(kTanks) {
    std::vector<int32_t> starts;
    std::vector<std::vector<int32_t>> reach(kTanks);
    for (int32_t i = 0; i <= kTanks; ++i) starts.push_back(i);
    for (int32_t i = 0; i < kTanks; ++i) {
      reach[i] = {i};
      rate_[i] = std::pow(10.0, 4.0 * i / (kTanks - 1));
    }
    groups_ = velda::engine::group_columns(std::move(starts), std::move(reach));
  }

  int32_t size() const override { return kTanks; }
  void derivatives(double, const double* y, double* dy) override {
    for (int32_t i = 0; i < kTanks; ++i) dy[i] = rate_[i] * (influent - y[i]);
  }
  const ColumnGroups* column_groups() const override { return &groups_; }

  // Tank i after dt at a constant influent, from y.
  double exact(int32_t i, double y, double dt) const {
    return influent + (y - influent) * std::exp(-rate_[i] * dt);
  }

  double influent = 1.0;

private:
  std::vector<double> rate_;
  ColumnGroups groups_;
};

struct JumpCase {
  const char* name;
  bool krylov;  // VODPK's GMRES (method 13), or DVODE's full Newton matrix (method 9)
  double hmin;  // the smallest step, in hours, once the integration is under way
};

// Eight quarter-hour calls from empty tanks, the influent 1 and 3 by turns.
void run_across_jumps(const JumpCase& c) {
  constexpr int32_t n = ParallelTanks::kTanks;
  constexpr double kInterval = 0.25;  // hours
  ParallelTanks f;
  DvodeMemory m;
  std::vector<double> y(n, 0.0), exact(n, 0.0), rwork(2 * n * n + 40 * n + 100, 0.0);
  std::vector<int32_t> iwork(40 + n, 0);
  double t = 0.0, rtol = 1e-7, atol = 1e-7;
  int32_t state = 1, mf = c.krylov ? 21 : 22;
  bool preconditioned = false;
  for (int32_t k = 1; k <= 8; ++k) {
    const double tout = kInterval * k;
    f.influent = k % 2 == 1 ? 1.0 : 3.0;
    rwork[0] = tout;  // the critical time, as the engine sets it: no evaluation past the stop
    if (c.krylov) {
      velda::engine::VODPK(f, n, y.data(), t, tout, 1, &rtol, &atol, 4, state, 0, rwork.data(),
                           static_cast<int32_t>(rwork.size()), iwork.data(),
                           static_cast<int32_t>(iwork.size()), mf, m);
    } else {
      velda::engine::DVODE(f, n, y.data(), t, tout, 1, &rtol, &atol, 4, state, 0, rwork.data(),
                           static_cast<int32_t>(rwork.size()), iwork.data(),
                           static_cast<int32_t>(iwork.size()), mf, m);
    }
    ASSERT_EQ(state, 2) << "call " << k << " ended at t = " << t << " h";
    ASSERT_EQ(t, tout);
    // The smallest step bounds the steps once under way, as the engine's driver holds it.
    if (k == 1) m.HMIN = c.hmin;
    preconditioned = preconditioned || m.preconditioned;
    for (int32_t i = 0; i < n; ++i) {
      exact[i] = f.exact(i, exact[i], kInterval);
      EXPECT_NEAR(y[i], exact[i], 1e-5 * exact[i]) << "tank " << i << ", call " << k;
    }
  }
  // The Krylov solves were those of the preconditioned method.
  EXPECT_EQ(preconditioned, c.krylov);
}

TEST(DvodeInputJump, CallsAcrossJumpsOfTheInfluentReachTheirStopsOnTheExactValues) {
  const JumpCase cases[] = {
      {"method 13", true, 0.0},
      {"method 13, a smallest step of 1e-7 h", true, 1e-7},
      {"method 9", false, 0.0},
      {"method 9, a smallest step of 1e-7 h", false, 1e-7},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    run_across_jumps(c);
  }
}

}  // namespace
