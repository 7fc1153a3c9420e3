// The wastage controller of the IWA lanes and the settlers.

#include <gtest/gtest.h>

#include <vector>

#include "models/asm/wastage_control.h"

namespace velda::engine {
namespace {

TEST(WastageIntegral, StopsWhereTheOutputIsHeld) {
  // set point 3000, gain 0.01, integral time 24 h; L3 (run time) 2, L2 (flow) 5.
  const struct {
    int mode;
    double I, measured, TI, dI;
  } cases[] = {
      {0, 0.0, 3500.0, 24.0, 0.0},       // no wastage
      {1, 0.0, 3500.0, 24.0, 0.0},       // fixed flow: nothing to integrate
      {2, 0.0, 3100.0, 0.0, 0.0},        // no integral time
      {2, 0.0, 3100.0, 24.0, 100.0},     // u = 1 below the flow limit
      {2, 0.0, 3600.0, 24.0, 0.0},       // u = 6 above the flow limit 5, error positive
      {2, -2400.0, 2900.0, 24.0, 0.0},   // u below 0, error negative
      {2, -2400.0, 3050.0, 24.0, 50.0},  // u below 0 but the error brings it back
      {3, 0.0, 3300.0, 24.0, 0.0},       // u = 3 above the run-time limit 2
      {3, 0.0, 3150.0, 24.0, 150.0},
      {7, 0.0, 3300.0, 24.0, 0.0},  // an unknown mode is limited as modes 3 and 4
  };
  for (const auto& c : cases) {
    double dI = -1.0;
    WASTE2(3000.0, c.mode, c.I, dI, 2.0, 5.0, c.measured, 0.01, c.TI);
    EXPECT_DOUBLE_EQ(dI, c.dI) << c.mode << " " << c.I << " " << c.measured;
  }
}

// Streams 1 (waste) and 2 (the second stream) of 93 values each.
struct Streams {
  std::vector<double> S = std::vector<double>(2 * 93, 0.0);
  double& waste() { return S[0]; }
  double& second() { return S[93]; }
};

TEST(WastageFlows, CyclesAndModes) {
  // set point 3000, gain 0.01, TI 24, cycle origin t0.
  const struct {
    int mode;
    double t, TON, period, QW, measured, I, t0, waste;
  } cases[] = {
      {1, 1.0, 2.0, 24.0, 4.0, 0.0, 0.0, 0.0, 4.0},
      {1, 2.0, 2.0, 24.0, 4.0, 0.0, 0.0, 0.0, 4.0},  // on at the instant the on-time ends
      {1, 2.5, 2.0, 24.0, 4.0, 0.0, 0.0, 0.0, 0.0},
      {1, 25.0, 2.0, 24.0, 4.0, 0.0, 0.0, 0.0, 4.0},
      {1, 49.0, 2.0, 24.0, 4.0, 0.0, 0.0, 48.0, 4.0},  // cycles counted from the origin
      {1, 47.0, 2.0, 24.0, 4.0, 0.0, 0.0, 48.0, 4.0},  // before it the phase is negative
      {1, 13.0, 2.0, 0.0, 4.0, 0.0, 0.0, 0.0, 4.0},    // no cycle: on all the time
      {2, 1.0, 2.0, 24.0, 4.0, 3000.0, 2400.0, 0.0, 1.0},
      {2, 1.0, 2.0, 24.0, 0.5, 3000.0, 2400.0, 0.0, 0.5},
      {2, 1.0, 2.0, 24.0, 4.0, 2000.0, 0.0, 0.0, 0.0},
      {2, 3.0, 2.0, 24.0, 4.0, 3000.0, 2400.0, 0.0, 0.0},
      {3, 1.5, 2.0, 24.0, 4.0, 3150.0, 0.0, 0.0, 4.0},  // run time 1.5
      {3, 1.6, 2.0, 24.0, 4.0, 3150.0, 0.0, 0.0, 0.0},
      {3, 0.5, 2.0, 24.0, 4.0, 9000.0, 0.0, 0.0, 4.0},  // run time held at the limit 2
      {3, 2.1, 2.0, 24.0, 4.0, 9000.0, 0.0, 0.0, 0.0},
      {3, 0.0, 2.0, 24.0, 4.0, 3000.0, 0.0, 0.0, 4.0},  // run time 0: on at its instant only
      {3, 0.1, 2.0, 24.0, 4.0, 3000.0, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    Streams s;
    s.waste() = -5.0;
    s.second() = 7.0;
    WASTE2S(c.t, s.S.data(), 1, 2, 3000.0, c.mode, c.TON, c.period, c.QW, c.measured, c.I, 0.01,
            24.0, c.t0);
    EXPECT_DOUBLE_EQ(s.waste(), c.waste) << c.mode << " t=" << c.t;
    EXPECT_EQ(s.second(), 7.0);
  }
}

TEST(WastageFlows, ModeFourSwitchesTheWholeSecondStream) {
  const struct {
    double t, waste, second, wasteAfter, secondAfter;
  } cases[] = {
      {0.5, 1.0, 6.0, 6.0, 0.0},  // pump on: the larger flow to the waste line
      {0.5, 6.0, 6.0, 6.0, 0.0},
      {1.5, 1.0, 6.0, 0.0, 6.0},  // off: back to the second stream
      {1.5, 0.0, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    Streams s;
    s.waste() = c.waste;
    s.second() = c.second;
    // run time 0.01 (3100 - 3000) = 1 h in every 24 h
    WASTE2S(c.t, s.S.data(), 1, 2, 3000.0, 4, 2.0, 24.0, 4.0, 3100.0, 0.0, 0.01, 24.0, 0.0);
    EXPECT_EQ(s.waste(), c.wasteAfter) << c.t;
    EXPECT_EQ(s.second(), c.secondAfter) << c.t;
  }
  // Modes 0 and beyond 4 write nothing.
  for (int mode : {0, 5}) {
    Streams s;
    s.waste() = 3.0;
    WASTE2S(0.0, s.S.data(), 1, 2, 3000.0, mode, 2.0, 24.0, 4.0, 3100.0, 0.0, 0.01, 24.0, 0.0);
    EXPECT_EQ(s.waste(), 3.0);
  }
}

}  // namespace
}  // namespace velda::engine
