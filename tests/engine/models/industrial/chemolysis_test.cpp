// The chemolysis reactor through the engine call: the two algebraic models against
// their closed forms and the staged model against its steady state and balances.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "industrial_fixture.h"

namespace {

using namespace industrial_test;

// Particulate components of the 64-determinand set.
bool solid(int c) {
  return (c >= 4 && c <= 7) || c == 11 || (c >= 14 && c <= 25) || (c >= 30 && c <= 37) ||
         (c >= 40 && c <= 42);
}

struct Chemolysis {
  EngineCase w;
  Chemolysis(int code, double Q, std::vector<double> p, std::vector<double> u,
             std::vector<double> y = {}) {
    w.add_streams(2);
    add_held_feed(w, 1, Q, 7.0);
    w.rc(8) = 1.42;
    w.add_unit(code, {1}, {2}, p, u, y, {});
  }
  double in(int c) const { return feed_value(w, 1, C(c)); }
  double out(int c) const { return w.stream_value(2, C(c)); }
  double cod_out() const { return out(1) + out(2) + out(3) + out(4) + out(5); }
  double cod_in() const { return in(1) + in(2) + in(3) + in(4) + in(5); }
  // Phosphorus and metal in every form: metal phosphate holds 1 g of phosphorus and
  // 3.45 g of hydroxide per 4.87 g.
  template <class Value>
  static double phosphorus(const Value& v) {
    return v(12) + v(16) + v(17) + v(25) / 4.87 + v(41) + v(42) + v(43) + v(44);
  }
  template <class Value>
  static double metal(const Value& v) {
    return v(24) + v(29) + 3.45 / 4.87 * v(25);
  }
  double p_in() const {
    return phosphorus([this](int c) { return in(c); });
  }
  double p_out() const {
    return phosphorus([this](int c) { return out(c); });
  }
  double metal_in() const {
    return metal([this](int c) { return in(c); });
  }
  double metal_out() const {
    return metal([this](int c) { return out(c); });
  }
};

TEST(Chemolysis, SteamWithoutAcidOnlyWarmsTheFlowInModelTwo) {
  // Steam 1 into Q 10: 2.513e6 / (10 3.2e6) = 0.0785 degrees; no acid and b > 0: no
  // hydrolysis, pH and alkalinity as fed.
  Chemolysis m(5002, 10.0, {1, 20.0, 0.0, 1.0, 5.0, 100.0, 0.6}, {1.0, 0.0, 0.0, 2.0});
  m.w.call();
  ASSERT_EQ(m.w.status(), -2);
  EXPECT_NEAR(m.w.stream_value(2, 2) - 12.0, 0.0785, 5e-5);
  EXPECT_NEAR(m.w.stream_value(2, 2) - 12.0, 2.513e6 / 3.2e7, 1e-12);
  EXPECT_EQ(m.w.stream_value(2, 3), 7.0);
  for (int c = 1; c <= 90; ++c) EXPECT_EQ(m.out(c), m.in(c)) << c;
}

TEST(Chemolysis, ModelTwoHydrolysesByTheClosedFormDecay) {
  const double Q = 10.0, V = 20.0, a = 0.5, b = 1.0, k = 300.0, ER = 100.0, bio = 0.6;
  const double steam = 2.0, hcl = 0.5, conc = 0.004;
  Chemolysis m(5002, Q, {1, V, a, b, k, ER, bio}, {steam, 0.0, hcl, conc});
  m.w.call();
  ASSERT_EQ(m.w.status(), -2);
  const double c = hcl / Q, A = c * conc;
  const double T = 12.0 + steam * 2.513e6 / (Q * 3.2e6);
  const double r = k * std::exp(-ER / (T + 273.15)) * std::pow(c, b);
  const double X = m.in(6) + m.in(7), mm = a + 1.0;
  // X^m falls by m r tau: the remaining solids are the m-th root of what is left.
  const double F = std::pow(std::pow(X, mm) - mm * r * V / Q, 1.0 / mm) / X, h = 1.0 - F;
  ASSERT_GT(F, 0.1);
  ASSERT_LT(F, 0.99);
  EXPECT_NEAR(m.w.stream_value(2, 2), T, 1e-12);
  EXPECT_NEAR(m.w.stream_value(2, 3), mixed_pH(1e-7 + A / Q, 1e-7), 1e-9);
  EXPECT_NEAR(m.out(26), m.in(26) - 0.5 * A, 1e-12);
  for (int i = 1; i <= 64; ++i)
    if (solid(i)) {
      EXPECT_NEAR(m.out(i), F * m.in(i), 1e-12) << i;
    }
  EXPECT_NEAR(m.out(2), m.in(2) + h * m.in(4) + h * bio * m.in(5), 1e-12);
  EXPECT_NEAR(m.out(3), m.in(3) + h * (1 - bio) * m.in(5), 1e-12);
  EXPECT_NEAR(m.out(10), m.in(10) + h * m.in(11) + h * bio * m.in(40), 1e-12);
  EXPECT_NEAR(m.out(39), m.in(39) + h * (1 - bio) * m.in(40), 1e-12);
  EXPECT_NEAR(m.out(43), m.in(43) + h * m.in(41) + h * bio * m.in(42), 1e-12);
  EXPECT_NEAR(m.out(44), m.in(44) + h * (1 - bio) * m.in(42), 1e-12);
  EXPECT_NEAR(m.cod_out(), m.cod_in(), 1e-12 * m.cod_in());
  // The acid dissolves the polyphosphate, hydroxide and metal phosphate it hydrolyses.
  EXPECT_NEAR(m.out(12), m.in(12) + h * (m.in(16) + m.in(17) + m.in(25) / 4.87), 1e-12);
  EXPECT_NEAR(m.out(29), m.in(29) + h * (m.in(24) + 3.45 / 4.87 * m.in(25)), 1e-12);
  EXPECT_NEAR(m.p_out(), m.p_in(), 1e-12 * m.p_in());
  EXPECT_NEAR(m.metal_out(), m.metal_in(), 1e-12 * m.metal_in());
  for (int c : {45, 64, 65, 90}) EXPECT_EQ(m.out(c), m.in(c)) << c;

  // With a = 0 the decay is first order in the residence time.
  Chemolysis first(5002, Q, {1, V, 0.0, b, k / 10, ER, bio}, {steam, 0.0, hcl, conc});
  first.w.call();
  ASSERT_EQ(first.w.status(), -2);
  EXPECT_NEAR(first.out(6), (X - r / 10 * V / Q) / X * first.in(6), 1e-12);

  // A decay that would go below zero keeps every solid.
  Chemolysis over(5002, Q, {1, 1e9, a, b, k, ER, bio}, {steam, 0.0, hcl, conc});
  over.w.call();
  ASSERT_EQ(over.w.status(), -2);
  for (int i = 1; i <= 64; ++i)
    if (solid(i)) {
      EXPECT_EQ(over.out(i), over.in(i)) << i;
    }
}

// The soluble COD gains the particulate COD that is destroyed, split by fSI, so that the
// COD balances. It gained the volatile solids destroyed at the biomass's COD content (1.42
// g a g), and made or lost COD by their difference from the particulate COD they carry.
TEST(Chemolysis, ModelOneDestroysAShareAndRedistributesIt) {
  const double E = 0.3, fSI = 0.2, fXI = 0.1, fNc = 0.4;
  for (double eff : {E, 0.0}) {
    Chemolysis m(5001, 10.0, {eff, 0.0, fSI, fXI, fNc, 0.07}, {0.0, 0.0, 0.0, 0.0});
    m.w.call();
    ASSERT_EQ(m.w.status(), -2);
    const double D = m.in(4) + m.in(5), Np = m.in(11) + m.in(40), keep = 1.0 - eff;
    EXPECT_NEAR(m.out(4), (1 - fXI) * keep * m.in(4), 1e-12);
    EXPECT_NEAR(m.out(5), keep * m.in(5) + fXI * keep * m.in(4), 1e-12);
    EXPECT_NEAR(m.out(3), m.in(3) + fSI * eff * D, 1e-12);
    EXPECT_NEAR(m.out(2), m.in(2) + (1 - fSI) * eff * D, 1e-12);
    EXPECT_NEAR(m.cod_out(), m.cod_in(), 1e-12 * m.cod_in());
    for (int c : {18, 19, 20, 21}) EXPECT_EQ(m.out(c), 0.0);
    EXPECT_NEAR(m.out(11), (1 - fXI) * keep * m.in(11), 1e-12);
    EXPECT_NEAR(m.out(40), keep * m.in(40) + fXI * keep * m.in(11), 1e-12);
    const double solN = m.in(10) + (1 - fSI) * eff * Np;
    EXPECT_NEAR(m.out(8), m.in(8) + fNc * solN, 1e-12);
    EXPECT_NEAR(m.out(10), (1 - fNc) * solN, 1e-12);
    EXPECT_NEAR(m.out(39), m.in(39) + fSI * eff * Np, 1e-12);
    // The destroyed share's phosphorus splits as its nitrogen; metal and inorganic
    // phosphorus dissolve.
    const double Pp = m.in(41) + m.in(42);
    EXPECT_NEAR(m.out(43), m.in(43) + (1 - fSI) * eff * Pp, 1e-12);
    EXPECT_NEAR(m.out(44), m.in(44) + fSI * eff * Pp, 1e-12);
    EXPECT_NEAR(m.out(12), m.in(12) + eff * (m.in(16) + m.in(17) + m.in(25) / 4.87), 1e-12);
    EXPECT_NEAR(m.p_out(), m.p_in(), 1e-12 * m.p_in());
    EXPECT_NEAR(m.metal_out(), m.metal_in(), 1e-12 * m.metal_in());
    EXPECT_EQ(m.w.stream_value(2, 3), 7.0);  // a neutral flow without acid stays neutral
  }
}

// One stage of volume 20 fed 10 m3/h with steam and acid, run to its steady state.
TEST(Chemolysis, ModelThreeReachesTheSteadyStateOfItsBalances) {
  const double Q = 10.0, V = 20.0, b = 1.0, k = 60.0, ER = 1000.0, bio = 0.6;
  const double steam = 1.5, hcl = 0.5, conc = 0.002;
  std::vector<double> y(66, 0.0);
  y[0] = 12.0;
  y[1] = 7.0;
  Chemolysis m(5003, Q, {1, V, 0.0, b, k, ER, bio}, {steam, 0.0, hcl, conc}, y);
  for (int c = 1; c <= 64; ++c) m.w.states[1 + c] = m.in(c);
  m.w.rc(1) = 1e-10;
  m.w.rc(2) = 1e-10;
  m.w.tEnd = 200.0;
  m.w.call();
  ASSERT_EQ(m.w.status(), -2);

  const double c = hcl / Q, A = c * conc;
  const double T = 12.0 + steam * 2.513e6 / (Q * 3.2e6);
  const double r = k * std::exp(-ER / (T + 273.15)) * c;
  ASSERT_GT(r * V / Q, 0.1);
  EXPECT_NEAR(m.w.stream_value(2, 2), T, 1e-7);
  // The acid lowers the pH to that of the charge balance, and the outlet is the stage.
  const double pH = mixed_pH(1e-7 + A / Q, 1e-7);
  EXPECT_LT(pH, 6.0);
  EXPECT_NEAR(m.w.stream_value(2, 3), pH, 1e-6);
  EXPECT_EQ(m.w.stream_value(2, 3), m.w.states[1]);
  EXPECT_NEAR(m.out(26), m.in(26) - 0.5 * A, 1e-6);
  for (int i = 1; i <= 64; ++i)
    if (solid(i)) {
      EXPECT_NEAR(m.out(i), Q * m.in(i) / (Q + r * V), 1e-6 * m.in(i)) << i;
    }
  EXPECT_NEAR(m.cod_out(), m.cod_in(), 1e-7 * m.cod_in());
  const double nIn = m.in(10) + m.in(11) + m.in(39) + m.in(40);
  EXPECT_NEAR(m.out(10) + m.out(11) + m.out(39) + m.out(40), nIn, 1e-7 * nIn);
  EXPECT_NEAR(m.p_out(), m.p_in(), 1e-7 * m.p_in());
  EXPECT_NEAR(m.metal_out(), m.metal_in(), 1e-7 * m.metal_in());
  for (int cc : {45, 64}) EXPECT_NEAR(m.out(cc), m.in(cc), 1e-7) << cc;
  for (int cc : {65, 90}) EXPECT_EQ(m.out(cc), m.in(cc)) << cc;
}

TEST(Chemolysis, ModelThreeAtZeroInflowDosesNothing) {
  std::vector<double> y(2 * 66, 5.0);
  y[1] = 7.0;
  y[67] = 6.0;
  Chemolysis m(5003, 0.0, {2, 20.0, 0.0, -1.0, 60.0, 1000.0, 0.6}, {1.0, 0.0, 0.5, 0.002}, y);
  m.w.call();
  ASSERT_EQ(m.w.status(), -2);
  for (std::size_t j = 0; j < y.size(); ++j) EXPECT_EQ(m.w.states[j], y[j]) << j;
}

TEST(Chemolysis, StartChecksRefuseStagesWithoutRoomOrVolume) {
  struct Case {
    const char* what;
    int code;
    std::vector<double> p;
    int states;
  } cases[] = {{"no stages", 5003, {0, 20, 0, 1, 1, 1, 0.5}, 66},
               {"no volume", 5003, {1, 0, 0, 1, 1, 1, 0.5}, 66},
               {"two stages in the states of one", 5003, {2, 20, 0, 1, 1, 1, 0.5}, 66},
               {"six parameters", 5002, {1, 20, 0, 1, 1, 1}, 0}};
  for (const Case& c : cases) {
    Chemolysis m(c.code, 10.0, c.p, {0, 0, 0, 0}, std::vector<double>(c.states, 1.0));
    const std::vector<double> states = m.w.states, streams = m.w.streams;
    m.w.call();
    EXPECT_EQ(m.w.status(), 3) << c.what;
    EXPECT_EQ(m.w.states, states) << c.what;
    EXPECT_EQ(m.w.streams, streams) << c.what;
  }
}

}  // namespace
