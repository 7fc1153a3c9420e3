// The option checks of the drivers of methods 20, 27, 32 and 33, called directly on a
// plain function: every invalid setting or short work array is refused before anything
// is integrated, the maximal step is reported also then, and the settings at their
// limits are accepted; SDIRK4 refuses a segment of no length.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "block_systems.h"
#include "integrators/radau.h"
#include "integrators/radau5.h"
#include "integrators/sdirk4.h"
#include "integrators/seulex.h"
#include "integrators/sodex.h"
#include "linalg/sparse_newton.h"

namespace velda::engine {
namespace {

class Decay : public OdeSystem {
public:
  int32_t size() const override { return 2; }
  void derivatives(double, const double* y, double* dy) override {
    dy[0] = -y[0];
    dy[1] = -1000.0 * y[1];
  }
};

constexpr int32_t kN = 2;

// One call of a driver from t = 4 to 10 with the work lengths of the engine's layout.
struct Call {
  int32_t method;
  std::vector<double> work;
  std::vector<int32_t> iwork;
  double rtol = 1e-6, atol = 1e-8;
  double t = 4.0, h = 0.0;
  std::vector<double> y{1.0, 1.0};
  double maxStep = -1.0;

  explicit Call(int32_t m) : method(m) {
    const int n = kN;
    switch (m) {
    case 20:
      work.assign(n * (22 * n + 24) + 20, 0.0);
      iwork.assign(5 * n + 20, 0);
      break;
    case 27:
      work.assign(2 * n * n + 12 * n + 7, 0.0);
      iwork.assign(2 * n + 4, 0);
      break;
    case 32:
      work.assign(2 * n * n + 15 * n + 31, 0.0);
      iwork.assign(2 * n + 10, 0);
      break;
    default:
      work.assign(2 * n * n + 112 * n + 68, 0.0);
      iwork.assign(3 * n + 32, 0);
      break;
    }
  }
  int32_t run() {
    Decay system;
    ImplicitFrame frame{&system, nullptr};
    int32_t ml = kN, mu = kN, result = 0;
    const auto lw = static_cast<int32_t>(work.size());
    const auto liw = static_cast<int32_t>(iwork.size());
    switch (method) {
    case 20:
      RADAU(kN, t, y.data(), 10.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
            result, frame);
      break;
    case 27: {
      Sdirk4Memory memory;
      SDIRK4(kN, t, y.data(), 10.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
             result, memory, frame);
      break;
    }
    case 32:
      SODEX(kN, 1, t, y.data(), 10.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(),
            liw, result, frame);
      break;
    default:
      SEULEX(kN, 1, t, y.data(), 10.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(),
             liw, result, frame);
      break;
    }
    maxStep = frame.maxStep;
    if (method != 33 || iwork[8] == 0) {
      EXPECT_EQ(ml, kN);  // the full Jacobian of all equations
    }
    return result;
  }
};

struct Case {
  const char* what;
  int32_t method;
  std::function<void(Call&)> edit;
  int32_t result;
};

TEST(ImplicitDrivers, OptionChecks) {
  const auto iw = [](int slot, int32_t v) { return [=](Call& c) { c.iwork[slot - 1] = v; }; };
  const auto w = [](int slot, double v) { return [=](Call& c) { c.work[slot - 1] = v; }; };
  const Case cases[] = {
      {"defaults", 20, [](Call&) {}, 1},
      {"defaults", 27, [](Call&) {}, 1},
      {"defaults", 32, [](Call&) {}, 1},
      {"defaults", 33, [](Call&) {}, 1},
      {"a pure relative tolerance", 20, [](Call& c) { c.atol = 0.0; }, 1},
      {"a pure absolute tolerance", 20, [](Call& c) { c.rtol = 0.0; }, 1},
      {"both tolerances 0", 20, [](Call& c) { c.rtol = c.atol = 0.0; }, -1},
      {"absolute tolerance below 0", 20, [](Call& c) { c.atol = -1e-8; }, -1},
      {"a pure absolute one at 10 rounding units", 20,
       [](Call& c) {
         c.rtol = 0.0;
         c.atol = 1e-15;
       },
       -1},
      {"a pure relative tolerance", 27, [](Call& c) { c.atol = 0.0; }, 1},
      {"a pure absolute tolerance", 27, [](Call& c) { c.rtol = 0.0; }, 1},
      {"both tolerances 0", 27, [](Call& c) { c.rtol = c.atol = 0.0; }, -1},
      {"a pure relative tolerance", 32, [](Call& c) { c.atol = 0.0; }, 1},
      {"a pure absolute tolerance", 32, [](Call& c) { c.rtol = 0.0; }, 1},
      {"both tolerances 0", 32, [](Call& c) { c.rtol = c.atol = 0.0; }, -1},
      {"a pure relative tolerance", 33, [](Call& c) { c.atol = 0.0; }, 1},
      {"a pure absolute tolerance", 33, [](Call& c) { c.rtol = 0.0; }, 1},
      {"both tolerances 0", 33, [](Call& c) { c.rtol = c.atol = 0.0; }, -1},
      {"relative tolerance 10 rounding units", 27, [](Call& c) { c.rtol = 1e-15; }, -1},
      {"relative tolerance 2e-15", 33, [](Call& c) { c.rtol = 2e-15; }, 1},
      {"Newton iterations 51", 20, iw(3, 51), -1},
      {"Newton iterations 50", 20, iw(3, 50), 1},
      {"first stage count 4", 20, iw(13, 4), -1},
      {"first stage count 5", 20, iw(13, 5), 1},
      {"safety 0.001", 20, w(2, 0.001), -1},
      {"rounding unit 1e-19", 20, w(1, 1e-19), -1},
      {"coefficient set 3", 27, iw(4, 3), -1},
      {"coefficient set 1", 27, iw(4, 1), 1},
      {"rounding unit 1e-19", 27, w(1, 1e-19), -1},
      {"safety 0.001", 27, w(2, 0.001), -1},
      {"negative reuse rate", 27, w(3, -1.0), 1},
      {"work one short", 27, [](Call& c) { c.work.pop_back(); }, -1},
      {"integer work one short", 27, [](Call& c) { c.iwork.pop_back(); }, -1},
      {"rows 2", 32, iw(3, 2), -1},
      {"rows 7 in the engine's work", 32, iw(3, 7), -1},
      {"sequence 2", 32, iw(4, 2), -1},
      {"rounding unit 1e-18", 32, w(1, 1e-18), 1},
      {"work one short", 32, [](Call& c) { c.work.pop_back(); }, -1},
      {"columns 2", 33, iw(3, 2), -1},
      {"columns 3", 33, iw(3, 3), 1},
      {"sequence 5", 33, iw(4, 5), -1},
      {"sequence 4", 33, iw(4, 4), 1},
      {"block too long", 33,
       [](Call& c) {
         c.iwork[8] = 1;
         c.iwork[9] = 2;
       },
       -1},
      {"rounding unit below 0", 33, w(1, -1e-16), -1},
      {"negative reuse rate", 33, w(3, -1.0), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.method << ": " << c.what);
    Call call(c.method);
    c.edit(call);
    EXPECT_EQ(call.run(), c.result);
    EXPECT_EQ(call.maxStep, 6.0);  // the segment's length, refused or not
    if (c.result == -1) {
      EXPECT_EQ(call.t, 4.0);
      EXPECT_EQ(call.y, (std::vector<double>{1.0, 1.0}));
      EXPECT_EQ(call.h, 0.0);
    } else {
      EXPECT_EQ(call.t, 10.0);
      EXPECT_NEAR(call.y[0], std::exp(-6.0), 1e-5);
      EXPECT_GT(call.h, 0.0);
    }
  }
}

// A call of SDIRK4 whose end is its start has no step to take (its largest step is 0):
// it fails with -1, evaluating nothing, its time, states and step proposal as they were,
// and its maximal step reported as 0. With no equations a call of any other length
// succeeds at once.
TEST(ImplicitDrivers, Sdirk4RefusesASegmentOfNoLength) {
  struct Counted : OdeSystem {
    int32_t size() const override { return 1; }
    void derivatives(double, const double* y, double* dy) override {
      ++evaluations;
      dy[0] = -y[0];
    }
    int evaluations = 0;
  };
  for (const int32_t n : {1, 0}) {
    for (const double end : {4.0, 5.0}) {
      SCOPED_TRACE(::testing::Message() << n << " equations to " << end);
      Counted system;
      ImplicitFrame frame{&system, nullptr};
      Sdirk4Memory memory;
      std::vector<double> work(2 + 12 + 7, 0.0);
      std::vector<int32_t> iwork(2 + 4, 0);
      double t = 4.0, h = 0.25, y = 1.0, rtol = 1e-6, atol = 1e-8;
      int32_t ml = n, mu = n, result = 0;
      SDIRK4(n, t, &y, end, h, &rtol, &atol, 0, ml, mu, work.data(),
             static_cast<int32_t>(work.size()), iwork.data(), static_cast<int32_t>(iwork.size()),
             result, memory, frame);
      EXPECT_EQ(frame.maxStep, end - 4.0);
      if (end == 4.0) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(system.evaluations, 0);
        EXPECT_EQ(h, 0.25);
        EXPECT_EQ(y, 1.0);
      } else {
        EXPECT_EQ(result, 1);
        if (n == 1) EXPECT_NEAR(y, std::exp(-1.0), 1e-5);
      }
      EXPECT_EQ(t, end);
    }
  }
}

// A chain of 72 states integrated to t = 2 by one of the one-step implicit methods, with
// or without the blocks' groups; `held`: the caller lays WORK out without whole matrices
// (only the vectors), so the method holds its Jacobian compressed.
struct ChainRun {
  std::vector<double> y;
  int32_t result;
  int64_t sparse;              // sparse factorisations made
  std::vector<int32_t> iwork;  // the statistics at its end
};

int64_t whole_matrices(int32_t method, int64_t n) {
  switch (method) {
  case 20: return 22 * n * n;
  case 21: return 4 * n * n;
  default: return 2 * n * n;
  }
}

ChainRun run_chain(int32_t method, bool grouped, bool held = false) {
  const int32_t n = 3 * BlockChain::kBlocks;
  BlockChain system(grouped);
  ImplicitFrame frame{&system, nullptr};
  frame.holdMatrices = held;
  std::vector<double> y = BlockChain::start(), work;
  std::vector<int32_t> iwork;
  switch (method) {
  case 20:
    work.assign(n * (22 * n + 24) + 20, 0.0);
    iwork.assign(5 * n + 20, 0);
    break;
  case 21:
    work.assign(4 * n * n + 12 * n + 20, 0.0);
    iwork.assign(3 * n + 20, 0);
    break;
  case 27:
    work.assign(2 * n * n + 12 * n + 7, 0.0);
    iwork.assign(2 * n + 4, 0);
    break;
  case 32:
    work.assign(2 * n * n + 15 * n + 31, 0.0);
    iwork.assign(2 * n + 10, 0);
    break;
  default:
    work.assign(2 * n * n + 112 * n + 68, 0.0);
    iwork.assign(3 * n + 32, 0);
    break;
  }
  if (held) work.resize(work.size() - static_cast<size_t>(whole_matrices(method, n)));
  double rtol = 1e-7, atol = 1e-9, t = 0.0, h = 0.0;
  int32_t ml = n, mu = n, result = 0;
  const auto lw = static_cast<int32_t>(work.size());
  const auto liw = static_cast<int32_t>(iwork.size());
  const int64_t before = SparseNewton::factorisations();
  switch (method) {
  case 20:
    RADAU(n, t, y.data(), 2.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
          result, frame);
    break;
  case 21:
    RADAU5(n, t, y.data(), 2.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
           result, frame);
    break;
  case 27: {
    Sdirk4Memory memory;
    SDIRK4(n, t, y.data(), 2.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
           result, memory, frame);
    break;
  }
  case 32:
    SODEX(n, 1, t, y.data(), 2.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
          result, frame);
    break;
  default:
    SEULEX(n, 1, t, y.data(), 2.0, h, &rtol, &atol, 0, ml, mu, work.data(), lw, iwork.data(), liw,
           result, frame);
    break;
  }
  EXPECT_EQ(t, 2.0);
  return ChainRun{y, result, SparseNewton::factorisations() - before, iwork};
}

// With the blocks' groups the iteration matrices are factorised sparse (RADAU5's and
// RADAU's complex ones too), and the result agrees with the dense factorisation's within
// the tolerance; without the groups nothing is factorised sparse.
TEST(ImplicitDrivers, TheIterationMatricesOfAChainOfBlocksAreFactorisedSparse) {
  for (const int32_t method : {20, 21, 27, 32, 33}) {
    SCOPED_TRACE(method);
    const ChainRun dense = run_chain(method, false), sparse = run_chain(method, true);
    EXPECT_EQ(dense.result, 1);
    EXPECT_EQ(sparse.result, 1);
    EXPECT_EQ(dense.sparse, 0);
    EXPECT_GT(sparse.sparse, 0);
    EXPECT_LT(largest_relative_difference(dense.y, sparse.y), 1e-5);
  }
}

// A method that holds its Jacobian compressed needs no room for whole matrices and
// integrates exactly as the sparse factorisation of a whole Jacobian does (the same
// quotients, the same factors); without groups it holds the whole matrix as one block and
// still agrees with the dense factorisation.
TEST(ImplicitDrivers, AJacobianHeldByTheStructureIntegratesAsAWholeOneDoes) {
  for (const int32_t method : {20, 21, 27, 32, 33}) {
    SCOPED_TRACE(method);
    const ChainRun whole = run_chain(method, true), held = run_chain(method, true, true);
    EXPECT_EQ(held.result, 1);
    EXPECT_EQ(held.y, whole.y);
    EXPECT_EQ(held.iwork, whole.iwork);
    EXPECT_EQ(held.sparse, whole.sparse);
    const ChainRun dense = run_chain(method, false), oneBlock = run_chain(method, false, true);
    EXPECT_EQ(oneBlock.result, 1);
    EXPECT_GT(oneBlock.sparse, 0);
    EXPECT_LT(largest_relative_difference(dense.y, oneBlock.y), 1e-5);
  }
}

}  // namespace
}  // namespace velda::engine
