// Intermittent-decant tanks as a user draws them (three stages, the first mixed, the
// others in eight layers, 3000 m3 at the top water level), each code on its kinetics, fed
// the benchmark's constant influent and run at a new run's tolerances through K5404: an
// aerated fill of 16 h, an unaerated one of 2 h that takes the oxygen to 0, then a settle
// that grows and a decant. No state of the tank goes below 0 by more than the run's
// absolute tolerance at any quarter-hour stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "idea_works.h"

namespace {

using namespace idea_test;

std::vector<double> kinetics_of(int32_t code) {
  if (code == 2051) return own_kinetics();
  if (code == 2052) return asm1_kinetics();
  if (code == 2070) return asm3_kinetics();
  return asm2_kinetics_of(code);
}

// A start of 3000 g/m3 of solids with a little biomass, no oxygen.
std::vector<double> start_of(const IdeaUnit& u) {
  switch (u.code) {
  case 2051: return {0, 0, 0, 0, 0, 5, 5, 50, 50, 3000, 0};
  case 2052: return {0, 0, 0, 0, 50, 5, 0, 0, 0, 0, 0, 0, 3000};
  case 2070: return {0, 0, 0, 0, 0, 0, 5, 0, 0, 50, 0, 5, 3000, 0};
  default: {
    std::vector<double> c(static_cast<size_t>(u.nComp), 0.0);
    c[9] = 50, c[10] = 1, c[11] = 0.1, c[12] = 0.1, c[13] = 0.5, c[14] = 3000;
    return c;
  }
  }
}

IdeaUnit drawn_tank(int32_t code) {
  IdeaUnit u(code, 3, 1, 8);
  const std::vector<double> K = kinetics_of(code);
  std::copy(K.begin(), K.end(), u.P.begin() + 22);
  // 30 m by 20 m with vertical walls, 5 m at the top water level and 3 m at the bottom;
  // waste from stage 3, the draw-off from the bottom layer of stage 2.
  u.P[4] = 2.0, u.P[5] = 8.0;
  u.P[6] = 30.0, u.P[7] = 20.0, u.P[8] = 3000.0, u.P[9] = 1800.0, u.P[10] = 2700.0;
  u.P[11] = 10.0, u.P[12] = 0.0, u.P[13] = 0.0, u.P[14] = 5.0, u.P[15] = 3.0;
  const double settling[6] = {9.15, 8.0, 0.00058, 0.029, 0.001, 350.0};
  std::copy(settling, settling + 6, u.P.begin() + 16);
  std::fill(u.U.begin(), u.U.end(), 0.0);
  u.U[1] = -1.0;
  u.U[6] = 1;
  u.set_storm({0, 0.1, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.5, 1.0 / 60, 0.1, 0.2, 0.0, 2);
  u.set_entry(1, {16, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3.0, 1.0 / 60, 1.0, 2.0, 0.0, 2);
  // A fixed KLa of 1.3 /h in the odd fill phases, none in the even ones.
  for (int f = 1; f <= 8; ++f) {
    for (int i = 0; i < 3; ++i) {
      const double v[7] = {1, f % 2 ? 10.0 : 0.0, 2, 2, 3, 1.3, 0.5};
      for (int k = 0; k < 7; ++k) u.aeration(f, k, i) = v[k];
    }
  }
  u.Y[0] = 1800.0;
  u.set_all(start_of(u));
  return u;
}

// The lowest value any block of the tank holds at the stops over `hours`, and where; and
// the lowest oxygen any of its flowing outlets carries there.
struct Lowest {
  double value = 0.0, time = 0.0;
  int block = 0, component = 0;
  double outletOxygen = 0.0, outletTime = 0.0;
};

// At a new run's tolerances (relative 1e-3, absolute 1e-2) unless others are given.
Lowest run_drawn_tank(int32_t code, int32_t method, double hours, double rtol = 1e-3,
                      double atol = 1e-2) {
  IdeaWorks w(drawn_tank(code), 768.583);
  const std::pair<int, double> feed[] = {{2, 15},     {3, 7},        {5, 69.5},    {6, 30},
                                         {7, 230.49}, {8, 51.2},     {9, 211.268}, {11, 31.56},
                                         {13, 6.95},  {14, 12.8436}, {15, 5},      {23, 21.1275},
                                         {29, 7},     {43, 3.072},   {44, 2},      {46, 1}};
  for (auto [e, v] : feed) w.feed(e, v);
  // A new run's step limits.
  w.ec.method() = method;
  w.ec.rc(1) = rtol, w.ec.rc(2) = atol;
  w.ec.rc(4) = 2.777778e-7, w.ec.rc(5) = 0.25;
  w.ec.rc(7) = w.ec.rc(8) = 1.48;
  Lowest low;
  double t = 0.0;
  for (int k = 1; k <= static_cast<int>(4 * hours); ++k) {
    if (!w.call_to(t, 0.25 * k)) return low;
    for (int b = 1; b <= w.u.blocks(); ++b) {
      for (int c = 1; c <= w.u.nComp; ++c) {
        if (w.y(b, c) < low.value) low = {w.y(b, c), t, b, c, low.outletOxygen, low.outletTime};
      }
    }
    for (const int32_t s : {kDecant, kWaste, kDrawOff}) {
      const double o = w.ec.stream_value(s, kSolO2);
      if (o < low.outletOxygen) low.outletOxygen = o, low.outletTime = t;
    }
  }
  return low;
}

TEST(IdeaTolerances, NoBlockGoesBelowZeroBeyondTheRunsTolerance) {
  // On the Krylov method every code but ASM3 took a block's oxygen 0.022 to 0.059 below 0
  // as the unaerated fill ran it out; RADAU5 took ASM3's solids in a layer to -1.4 as it
  // decanted.
  const std::pair<int32_t, int32_t> cases[] = {{2051, 13}, {2052, 13}, {2070, 13},
                                               {2053, 13}, {2054, 13}, {2055, 13},
                                               {2056, 13}, {2057, 13}, {2070, 21}};
  for (auto [code, method] : cases) {
    SCOPED_TRACE(testing::Message() << "code " << code << ", method " << method);
    const Lowest low = run_drawn_tank(code, method, 20.0);
    EXPECT_GE(low.value, -1e-2) << "block " << low.block << " component " << low.component << " at "
                                << low.time << " h";
  }
}

// An unaerated fill runs the oxygen out of every block, and the settle and the decant
// after it draw from blocks that no air reaches: the outlets carry no oxygen below 0. DVODE
// at 1e-3 left the own model's and ASM1's and ASM2's blocks at -0.003 to -0.007 g/m3 and
// the decant drew them; RADAU at 1e-7, -8e-6.
TEST(IdeaTolerances, NoOutletCarriesOxygenBelowZeroAfterAnUnaeratedFill) {
  struct Case {
    int32_t code, method;
    double tolerance;
  };
  for (const Case c : {Case{2051, 9, 1e-3}, Case{2052, 9, 1e-3}, Case{2053, 9, 1e-3},
                       Case{2051, 20, 1e-7}, Case{2052, 20, 1e-7}}) {
    SCOPED_TRACE(testing::Message()
                 << "code " << c.code << ", method " << c.method << " at " << c.tolerance);
    const Lowest low = run_drawn_tank(c.code, c.method, 20.0, c.tolerance, c.tolerance);
    EXPECT_GE(low.outletOxygen, 0.0) << "at " << low.outletTime << " h";
  }
}

}  // namespace
