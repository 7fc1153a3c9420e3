// STINT (method 30): one cycle of its first call is backward Euler, its refusals, and
// Robertson's reactions through the engine call, driven cycle by cycle to every stop,
// continued across calls and restarted after a change.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine_fixture.h"
#include "integrators/stint.h"
#include "test_user_models.h"

namespace {

namespace ve = velda::engine;

class Plain : public ve::OdeSystem {
public:
  using Rhs = std::function<void(double, const double*, double*)>;
  Plain(int32_t n, Rhs f) : n_(n), f_(std::move(f)) {}
  int32_t size() const override { return n_; }
  void derivatives(double t, const double* y, double* dy) override {
    ++evaluations;
    f_(t, y, dy);
  }
  int evaluations = 0;

private:
  int32_t n_;
  Rhs f_;
};

struct Direct {
  int32_t n;
  std::vector<double> DY, SAVE, YMAX, RW, RJ;
  std::vector<int32_t> IP;
  double t = 0, h = 0, hreq = 0.1, eps = 1e-6, hmin = 1e-6, hmax = 1.0;
  int32_t flag = 0, next = 0, start = 0, maxord = 7;
  ve::StintMemory m;
  explicit Direct(std::vector<double> y0)
      : n(static_cast<int32_t>(y0.size())), DY(4 * n), SAVE(13 * n), YMAX(n, 1.0), RW(n * n),
        RJ(n * n), IP(n) {
    m.Y.assign(32 * n, 0.0);
    for (int32_t i = 0; i < n; ++i) m.Y[i] = y0[i];
  }
  void call(Plain& f) {
    ve::STINT(f, n, t, DY.data(), SAVE.data(), h, hreq, eps, YMAX.data(), flag, next, start,
              maxord, RW.data(), RJ.data(), IP.data(), hmin, hmax, m);
  }
};

TEST(StintCycle, TheFirstCycleIsBackwardEuler) {
  Plain f(1, [](double, const double* y, double* dy) { dy[0] = -2.0 * y[0]; });
  // A loose tolerance, so that the error test lets the three steps of 0.01 pass; the
  // linear corrector is solved exactly by its first correction.
  Direct d({1.0});
  d.hreq = 0.01;
  d.eps = 0.5;
  d.call(f);
  ASSERT_EQ(d.flag, 3);
  EXPECT_EQ(d.start, 1);
  EXPECT_EQ(d.h, 0.01);
  EXPECT_DOUBLE_EQ(d.t, 0.03);
  EXPECT_NEAR(d.m.Y[0], 1.0 / std::pow(1.02, 3), 1e-7);
  EXPECT_GE(d.hreq, d.h);  // never a smaller step recommended
}

TEST(StintCycle, ARequestedStepOfZeroStartsAtTheSmallestStep) {
  Plain f(1, [](double, const double* y, double* dy) { dy[0] = -y[0]; });
  Direct d({1.0});
  d.hreq = 0.0;
  d.hmin = 1e-3;
  d.call(f);
  ASSERT_EQ(d.flag, 3);
  EXPECT_EQ(d.h, 1e-3);
  EXPECT_DOUBLE_EQ(d.t, 3e-3);
}

TEST(StintCycle, RefusalsLeaveTheTimeAndStateAlone) {
  Plain f(1, [](double, const double* y, double* dy) { dy[0] = -y[0]; });
  {
    Direct d({2.0});
    d.eps = 0.0;
    d.call(f);
    EXPECT_EQ(d.flag, -5);
    EXPECT_EQ(d.t, 0.0);
    EXPECT_EQ(d.m.Y[0], 2.0);
  }
  {
    Direct d({2.0});
    d.maxord = 8;
    d.call(f);
    EXPECT_EQ(d.flag, -7);
    EXPECT_EQ(d.t, 0.0);
    EXPECT_EQ(d.m.Y[0], 2.0);
  }
}

TEST(StintCycle, CyclesKeepAndRaiseTheirStepAndOrder) {
  Plain f(2, [](double, const double* y, double* dy) {
    dy[0] = -y[0];
    dy[1] = -1000.0 * (y[1] - std::cos(y[0]));
  });
  Direct d({1.0, 0.0});
  d.hreq = 1e-4;
  d.eps = 1e-5;
  int maxOrder = 1;
  for (int k = 0; k < 400 && d.t < 5.0; ++k) {
    d.call(f);
    ASSERT_GT(d.flag, 0) << "cycle " << k;
    maxOrder = std::max(maxOrder, d.start);
  }
  EXPECT_GE(d.t, 5.0);
  EXPECT_GT(maxOrder, 1);
  EXPECT_NEAR(d.m.Y[0], std::exp(-d.t), 1e-3);
}

TEST(StintCycle, ARateThatBecomesNotANumberFailsAtTheStartOfTheCall) {
  Plain f(1, [](double t, const double* y, double* dy) {
    dy[0] = t > 0.5 ? std::numeric_limits<double>::quiet_NaN() : -y[0];
  });
  Direct d({1.0});
  d.hreq = 0.01;
  d.eps = 1e-4;
  for (int k = 0; k < 10000 && d.flag >= 0; ++k) {
    const double t0 = d.t;
    d.call(f);
    if (d.flag < 0) {
      // Put back to where the call began: a time with its own state.
      EXPECT_EQ(d.t, t0);
    }
  }
  EXPECT_LT(d.flag, 0);
  EXPECT_LE(d.t, 0.5);
  EXPECT_TRUE(std::isfinite(d.m.Y[0]));
  EXPECT_NEAR(d.m.Y[0], std::exp(-d.t), 1e-3);
}

// --- Through the engine call ---

double latest_evaluation() {
  double t = -1e300;
  for (double v : test_user_log()->derivativeTimes) t = std::max(t, v);
  return t;
}

EngineCase stint_works(double rtol) {
  EngineCase w;
  w.method() = 30;
  w.rc(1) = rtol;
  w.rc(2) = 1e-12;
  test_user_log()->derivativeTimes.clear();
  return w;
}

TEST(StintEngine, RobertsonReachesItsPublishedValuesInOneCallOrMany) {
  const double ref[3] = {0.7158270687193890, 9.185534764557e-6, 0.2841637457458};
  for (const int calls : {1, 40}) {
    SCOPED_TRACE(::testing::Message() << calls << " calls");
    EngineCase w = stint_works(1e-8);
    w.rc(4) = 1e-12;
    w.add_user_unit(11, 3, {0.0}, {}, {1.0, 0.0, 0.0});
    for (int k = 1; k <= calls; ++k) {
      w.tEnd = 40.0 * k / calls;
      w.call();
      ASSERT_EQ(w.status(), -2) << "call " << k;
      ASSERT_EQ(w.tStart, w.tEnd);
      ASSERT_LE(latest_evaluation(), w.tEnd) << "call " << k;
    }
    EXPECT_NEAR(w.states[0], ref[0], 1e-5);
    EXPECT_NEAR(w.states[1], ref[1], 1e-3 * ref[1]);
    EXPECT_NEAR(w.states[2], ref[2], 1e-5);
  }
}

TEST(StintEngine, AStateChangedBetweenCallsIsWhereTheNextStepStarts) {
  EngineCase w = stint_works(1e-9);
  w.add_user_unit(1, 2, {1.0}, {}, {1.0, 2.0});
  w.call();
  ASSERT_EQ(w.status(), -2);
  w.states = {5.0, 0.5};
  w.tEnd = 2.0;
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_NEAR(w.states[0], 5.0 * std::exp(-1.0), 1e-5);
  EXPECT_NEAR(w.states[1], 0.5 * std::exp(-1.0), 1e-6);
}

TEST(StintEngine, NoToleranceIsRefused) {
  EngineCase w = stint_works(0.0);
  w.rc(2) = 1e-6;
  w.add_user_unit(1, 1, {1.0}, {}, {1.0});
  w.call();
  EXPECT_EQ(w.status(), 3);
  EXPECT_EQ(w.tStart, 0.0);
  EXPECT_EQ(w.states[0], 1.0);
}

}  // namespace
