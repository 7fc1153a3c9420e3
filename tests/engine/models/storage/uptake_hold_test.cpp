// The tolerances a storm tank's bands hand its states: the return takes its sludge masses
// up at Qr M / Vu, the volume Vu falling to the pump's last draw as the tank empties, so
// an error in a mass reaches the return's concentrations with a gain of about 1 / Vu. The
// masses are held as finely as the volume across the take-up, to the run's tolerance of
// the last draw's share of the volume's reach.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "driver/state_tolerances.h"
#include "models/storage/storm_tanks.h"

namespace {

using namespace velda::engine;

TEST(StormTankUptake, TheSludgeMassesAreHeldAsFinelyAsTheVolumeAcrossTheTakeUp) {
  // Vmax 1000 m3, mixed from half of it, drawn from a fifth, a pump of 500 m3/h: its last
  // draw (0.01 h of it) is 5 m3, and the volume's bands reach up to Vmax plus its spill
  // band, 1010 m3.
  std::vector<double> p(18, 0.0);
  p[11] = 0.5;
  p[12] = 0.2;
  p[13] = 1000.0;
  const double draw = 500.0, held = draw * 0.01 / (1000.0 * 1.01);
  struct Case {
    int model, states, volume;
    std::vector<int> masses;  // from 1, within the tank
  };
  std::vector<int> masses3;
  for (int k = 1; k <= 28; ++k) masses3.push_back(47 + 2 * k);
  const Case cases[] = {{1, 17, 12, {13, 14, 15}},
                        {2, 26, 19, {20, 21, 22, 23, 24}},
                        {3, 103, 1, masses3},
                        {4, 123, 1, masses3}};
  // The masses are held never finer than a relative 1e-8 (a hundredth of a run's 1e-6)
  // while the tank lies at or below its draw level of 200 m3, where the return takes them
  // up, and never finer than 1e-6 above it (not at all at a run's 1e-6).
  struct Level {
    double volume, rtol, atol, masses;
  };
  const Level levels[] = {{2.0, 1e-3, 1e-2, held},   {2.0, 1e-6, 1e-6, 1e-2},
                          {150.0, 1e-3, 1e-2, held}, {200.0, 1e-3, 1e-2, held},
                          {300.0, 1e-3, 1e-2, held}, {300.0, 1e-4, 1e-4, 1e-2},
                          {300.0, 1e-6, 1e-6, 1.0}};
  const int32_t first = 5;  // the tank's first state in the StateVector
  for (const Case& c : cases)
    for (const Level& l : levels) {
      SCOPED_TRACE(testing::Message()
                   << "model " << c.model << ", " << l.volume << " m3 at " << l.rtol);
      std::vector<StateBand> bands;
      storm_tank_bands(c.model, p.data(), first, bands, 100.0, draw);
      const int32_t n = first - 1 + c.states;
      std::vector<double> y(static_cast<size_t>(n), 1.0);
      y[static_cast<size_t>(first - 1 + c.volume - 1)] = l.volume;
      StateTolerances t;
      t.hold_to_bands(bands, FlowsheetBlock{}, y.data(), n);
      const double* f = t.factors(l.rtol, l.atol);
      ASSERT_NE(f, nullptr);
      std::vector<double> expected(static_cast<size_t>(n), 1.0);
      expected[static_cast<size_t>(first - 1 + c.volume - 1)] = held;
      for (int m : c.masses) expected[static_cast<size_t>(first - 1 + m - 1)] = l.masses;
      for (int32_t i = 0; i < n; ++i)
        EXPECT_DOUBLE_EQ(f[i], expected[static_cast<size_t>(i)]) << "state " << i + 1;
    }
}

// Full, the tank spills along smooth_on over its last hundredth (990 to 1000 m3), whose slope in the middle
// of the band is 1.5 times its mean (6 t (1 - t) at t = 1/2 against 1): while the volume lies
// in that band it is held finer than the band's share of its reach by that gain and by the
// two weights a step's error may take in one state; outside it, to the finest of its bands'
// shares (the last draw's, 5 of 1010 m3).
TEST(StormTankSpill, TheVolumeIsHeldToTheSpillsSteepestSlopeWhileItLiesInItsBand) {
  std::vector<double> p(18, 0.0);
  p[11] = 0.5;
  p[12] = 0.2;
  p[13] = 1000.0;
  const double lastDraw = 5.0 / 1010.0, spilling = 10.0 / 1010.0 / (1.5 * 2.0);
  const std::pair<double, double> levels[] = {{300.0, lastDraw},  {989.0, lastDraw},
                                              {990.0, spilling},  {995.0, spilling},
                                              {1000.0, spilling}, {1005.0, lastDraw}};
  const int32_t first = 5, volume = first - 1 + 12, n = first - 1 + 17;
  for (const auto& [level, held] : levels) {
    SCOPED_TRACE(level);
    std::vector<StateBand> bands;
    storm_tank_bands(1, p.data(), first, bands, 100.0, 500.0);
    std::vector<double> y(static_cast<size_t>(n), 1.0);
    y[static_cast<size_t>(volume - 1)] = level;
    StateTolerances t;
    t.hold_to_bands(bands, FlowsheetBlock{}, y.data(), n);
    const double* f = t.factors(1e-3, 1e-2);
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f[volume - 1], held);
  }
}

}  // namespace
