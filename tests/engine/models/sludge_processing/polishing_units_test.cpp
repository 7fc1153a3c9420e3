// The stateless polishing units and the sand filters through K5404: the degritter, the
// kill-only disinfection units, the humus tank and both sand-filter models.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "processing_fixture.h"

namespace {

using processing_testing::load;
using processing_testing::steady_feed;

constexpr int kVS = 9, kNVS = 10, kPartBOD = 7;

// One call over an hour of a works whose feed is stream 1; true when it succeeded.
bool run_once(EngineCase& w) {
  w.default_order();
  w.method() = 34;
  w.call();
  return std::abs(w.status()) == 2;
}

TEST(Degritter, RemovesGritUpToTheInletsNonVolatileSolids) {
  const struct {
    double Q, nvs, grit, outNvs, produced;
  } cases[] = {
      {200.0, 30.0, 10.0, 20.0, 200.0 * 10.0 * 0.001},
      {200.0, 30.0, 50.0, 0.0, 200.0 * 30.0 * 0.001},  // G above the inlet's NVS: all of it
      {200.0, 30.0, 0.0, 30.0, 0.0},
      {0.0, 30.0, 10.0, 20.0, 0.0},
  };
  for (const auto& c : cases) {
    EngineCase w;
    w.add_streams(2);
    steady_feed(w, 1, c.Q, 15.0, {{kNVS, c.nvs}, {kVS, 70.0}, {80, 3.0}});
    w.add_unit(4801, {1}, {2}, {}, {c.grit}, {}, {0.0});
    ASSERT_TRUE(run_once(w));
    EXPECT_DOUBLE_EQ(w.stream_value(2, kNVS), c.outNvs) << c.grit;
    EXPECT_NEAR(w.outputs[0], c.produced, 1e-12) << c.grit;
    for (int e = 1; e <= 93; ++e)
      if (e != kNVS) {
        EXPECT_EQ(w.stream_value(2, e), w.stream_value(1, e)) << e;
      }
  }
}

// The contact tanks' parameter slice: stages, volume, k0 (per hour), E, a, b, n, ...
std::vector<double> kill_parameters(double V, double k0, double E, double a, double b, double n) {
  return {1.0, V, k0, E, a, b, n, 0.0, 0.0, 0.0};
}

TEST(KillUnits, ReportTheKillOfTheirContactTime) {
  const double Q = 100.0, T = 15.0, V = 50.0, t = V / Q;
  const double k0 = 2.0e4, E = 2500.0, n = 1.2, C = 1.5;
  const double k = k0 * std::exp(-E / (T + 273.15));
  const double a = 0.8, b = 0.02, m = a + b * T;
  const double firstOrder = std::log10(100.0 * std::exp(-std::pow(C, n) * k * t));
  const double retarded = std::log10(100.0 * std::pow(1.0 + t * std::pow(C, n) * m, -k / m));
  // Ultraviolet: A = 10^-1.5, SS = 12 + 8, UVT = 70 - 1.5 SS = 40, dose = t 3600 I.
  const std::vector<double> uv = {-1.5, 0.5, -1.2, -0.8, 3.0, 70.0, 1.5};
  const double dose = t * 3600.0 * 3.0;
  const double uvCount =
      std::pow(10.0, -1.5) * std::pow(20.0, 0.5) * std::pow(40.0, -1.2) * std::pow(dose, -0.8);
  const struct {
    const char* what;
    int32_t code;
    double Q;
    std::vector<double> p, u;
    double expected;
  } cases[] = {
      {"first order", 1505, Q, kill_parameters(V, k0, E, a, b, n), {C, 0.0}, firstOrder},
      {"first order, no disinfectant",
       1505,
       Q,
       kill_parameters(V, k0, E, a, b, n),
       {0.0, 0.0},
       2.0},
      {"first order, no inflow", 1505, 0.0, kill_parameters(V, k0, E, a, b, n), {C, 0.0}, 6.0},
      {"retarded", 1506, Q, kill_parameters(V, k0, E, a, b, n), {C, 0.0}, retarded},
      {"retarded, no disinfectant", 1506, Q, kill_parameters(V, k0, E, a, b, n), {0.0, 0.0}, 2.0},
      {"retarded, no inflow", 1506, 0.0, kill_parameters(V, k0, E, a, b, n), {C, 0.0}, 6.0},
      {"retarded without retardation",
       1506,
       Q,
       kill_parameters(V, k0, E, 0.0, 0.0, n),
       {C, 0.0},
       firstOrder},
      {"ultraviolet", 4701, Q, {V}, uv, uvCount},
      {"ultraviolet, transmittance 0",
       4701,
       Q,
       {V},
       {-1.5, 0.5, -1.2, -0.8, 3.0, 20.0, 1.5},
       1.0e30},
      {"ultraviolet, no dose", 4701, Q, {V}, {-1.5, 0.5, -1.2, -0.8, 0.0, 70.0, 1.5}, 1.0e30},
      {"ultraviolet, no inflow", 4701, 0.0, {V}, uv, 0.0},
      {"chlorine", 4201, Q, {V}, {2.0, 0.05}, 100.0 * (1.0 - std::exp(-0.05 * 2.0 * t * 60.0))},
      {"chlorine, no dose", 4201, Q, {V}, {0.0, 0.05}, 0.0},
  };
  for (const auto& c : cases) {
    EngineCase w;
    w.add_streams(2);
    steady_feed(w, 1, c.Q, T, {{kVS, 12.0}, {kNVS, 8.0}, {5, 20.0}, {90, 4.0}});
    w.add_unit(c.code, {1}, {2}, c.p, c.u, {}, {-9.0, -9.0});
    ASSERT_TRUE(run_once(w)) << c.what;
    EXPECT_NEAR(w.outputs[0], c.expected, 1e-12 * std::abs(c.expected)) << c.what;
    EXPECT_EQ(w.outputs[1], -9.0) << c.what;
    for (int e = 1; e <= 93; ++e)
      EXPECT_EQ(w.stream_value(2, e), w.stream_value(1, e)) << c.what << " " << e;
  }
}

TEST(KillUnits, UltravioletClearWaterAndCompleteKill) {
  EngineCase w;
  w.add_streams(4);
  steady_feed(w, 1, 100.0, 15.0, {});  // no solids
  w.add_unit(4701, {1}, {2}, {50.0}, {-1.5, 0.5, -1.2, -0.8, 1e-9, 70.0, 1.5}, {}, {-1.0});
  // A kill whose surviving percentage underflows still reports a finite logarithm.
  w.add_unit(1505, {1}, {3}, kill_parameters(5000.0, 1e9, 0.0, 0.0, 0.0, 1.0), {100.0, 0.0}, {},
             {0.0});
  ASSERT_TRUE(run_once(w));
  EXPECT_EQ(w.outputs[0], 0.0);
  EXPECT_TRUE(std::isfinite(w.outputs[1]));
  EXPECT_LT(w.outputs[1], -300.0);
}

// Humus tank: P(1) sludge solids (%), P(2) area, P(3) q95; BOD of VS and of biomass
// are RealControl 7 and 8.
struct Humus {
  EngineCase w;
  Humus(double Q, std::vector<double> p, std::initializer_list<std::pair<int, double>> feed,
        double bodVS = 0.6, double bodBiomass = 0.4) {
    w.add_streams(3);
    steady_feed(w, 1, Q, 14.0, feed);
    w.add_unit(401, {1}, {2, 3}, p, {}, {}, {});
    w.rc(7) = bodVS;
    w.rc(8) = bodBiomass;
  }
};

TEST(HumusTank, AtTheOverflowRateOf95PercentRemovalEMinus3Escapes) {
  // A sludge so thick that the clarified flow is the whole inflow to 1e-12: q = Q / A.
  const double Q = 120.0, A = 60.0;
  Humus h(Q, {1e10, A, Q / A}, {{21, 50.0}, {kVS, 80.0}, {kNVS, 40.0}, {kPartBOD, 30.0}});
  ASSERT_TRUE(run_once(h.w));
  EXPECT_NEAR(h.w.stream_value(2, 21), 50.0 * std::exp(-3.0), 1e-9);
  EXPECT_NEAR(h.w.stream_value(2, kNVS), 40.0 * std::exp(-3.0), 1e-9);
  // Other volatile solids Vo = 80 - 50 leave clarified, with their BOD and the biomass.
  const double Vo = 30.0;
  EXPECT_NEAR(h.w.stream_value(2, kVS), Vo + 50.0 * std::exp(-3.0), 1e-9);
  EXPECT_NEAR(h.w.stream_value(2, kPartBOD),
              Vo * 0.6 + std::max(0.0, 30.0 - Vo * 0.4) * std::exp(-3.0), 1e-9);
}

TEST(HumusTank, SplitConservesTheSettledLoads) {
  const std::initializer_list<std::pair<int, double>> feed = {
      {21, 40.0}, {22, 10.0}, {23, 30.0}, {24, 5.0},  {kVS, 120.0}, {kNVS, 60.0}, {kPartBOD, 90.0},
      {8, 25.0},  {14, 6.0},  {5, 15.0},  {11, 20.0}, {16, 7.0},    {44, 2.0},    {3, 7.2}};
  const struct {
    const char* what;
    std::vector<double> p;
  } cases[] = {
      {"thick sludge", {3.0, 200.0, 0.8}},
      // Sludge thinner than the inflow: all of the flow leaves as sludge.
      {"sludge thinner than the inflow", {0.01, 1e6, 0.8}},
      {"overflow far above q95", {3.0, 0.01, 0.8}},
  };
  for (const auto& c : cases) {
    const double Q = 150.0;
    // One BOD per unit of volatile solids at the inlet's split and the clarified
    // rebuild, so that element 7 balances also when no sludge leaves.
    Humus h(Q, c.p, feed, 0.5, 0.5);
    ASSERT_TRUE(run_once(h.w)) << c.what;
    const EngineCase& w = h.w;
    EXPECT_NEAR(w.stream_value(2, 1) + w.stream_value(3, 1), Q, 1e-9 * Q) << c.what;
    for (int e : {kPartBOD, 8, kVS, kNVS, 14, 21, 22, 23, 24, 44}) {
      const double in = Q * w.stream_value(1, e);
      EXPECT_NEAR(load(w, 2, e) + load(w, 3, e), in, 1e-9 * in) << c.what << " element " << e;
    }
    // The pH too, which the tank's split does not write.
    for (int e : {3, 5, 11, 16}) {
      for (int s : {2, 3})
        if (w.stream_value(s, 1) > 0.0) {
          EXPECT_EQ(w.stream_value(s, e), w.stream_value(1, e)) << c.what;
        }
    }
  }
}

// The benchmark's influent on a COD basis (1.48 for volatile solids and for biomass): the
// 1.48 x 190.1 g/m3 of its volatile solids other than biomass stand for its inert COD, 51.2
// g/m3, and 230.2 of its particulate BOD, which they carry through at the inlet's
// concentration; only the 0.28 g/m3 of particulate BOD beyond them settles. The clarified
// water carries no more particulate BOD than came in, not the 281 g/m3 of the volatile
// solids' factor, and the sludge no negative rest (-103,825 g/m3). Taken from the
// particulate BOD alone, the inert COD's share had kept all of it in the water.
TEST(HumusTank, ParticulateBODBelowItsVolatileSolidsShareLeavesNoNegativeRest) {
  const double Q = 768.583313;
  Humus h(Q, {3.0, 300.0, 1.0},
          {{5, 69.5},
           {6, 30.0},
           {kPartBOD, 230.49},
           {8, 51.2},
           {kVS, 211.268},
           {14, 12.8436},
           {23, 21.1275}},
          1.48, 1.48);
  ASSERT_TRUE(run_once(h.w));
  const EngineCase& w = h.w;
  ASSERT_GT(w.stream_value(3, 1), 0.0) << "a sludge flow leaves";
  const double carried = (211.268 - 21.1275) * 1.48 - 51.2;
  EXPECT_GE(w.stream_value(2, kPartBOD), carried - 1e-9);
  EXPECT_LE(w.stream_value(2, kPartBOD), 230.49 + 1e-9);
  EXPECT_GE(w.stream_value(3, kPartBOD), 230.49);
  for (int s : {2, 3}) EXPECT_NEAR(w.stream_value(s, 8), 51.2, 1e-9) << "outlet " << s - 1;
  for (int e : {kPartBOD, 8}) {
    const double in = load(w, 1, e);
    EXPECT_NEAR(load(w, 2, e) + load(w, 3, e), in, 1e-9 * in) << "element " << e;
  }
}

// A primary tank's settled water at its start names more biomass than it has volatile
// solids (at 0 h none of either beside 21.1 g/m3 of heterotrophs, at 0.25 h 18.8 beside
// 12.1): the tank takes the biomass as far as those solids hold it, and writes no value
// below 0, where the other volatile solids came to the negative rest of -21.1 and -6.7 and
// both outlets wrote them so; its volatile solids, particulate BOD and non-volatile solids
// leave as they came.
TEST(HumusTank, BiomassBeyondItsVolatileSolidsLeavesNothingBelowZero) {
  const auto check = [](const char* when, std::initializer_list<std::pair<int, double>> feed) {
    Humus h(768.6, {3.0, 300.0, 1.0}, feed, 1.48, 1.48);
    ASSERT_TRUE(run_once(h.w)) << when;
    const EngineCase& w = h.w;
    for (int s : {2, 3})
      for (int e = 1; e <= 93; ++e)
        EXPECT_GE(w.stream_value(s, e), 0.0) << when << ", outlet " << s - 1 << " element " << e;
    for (int e : {kPartBOD, kVS, kNVS, 14, 44}) {
      const double in = load(w, 1, e);
      EXPECT_NEAR(load(w, 2, e) + load(w, 3, e), in, 1e-9 * in + 1e-9) << when << " element " << e;
    }
  };
  check("0 h", {{8, 51.2}, {14, 12.84}, {23, 21.13}, {44, 1.73}});
  check("0.25 h",
        {{5, 3.99}, {kPartBOD, 13.21}, {8, 45.59}, {kVS, 12.11}, {14, 11.44}, {23, 18.81}});
}

// The organic nitrogen and phosphorus of the particulates are contents of the organic matter
// the particulate BOD counts: both outlets carry them in the inlet's proportion to it. Fed a
// deep shaft's effluent (on ASM2d), whose biomass and its BOD the tank settles while the
// other volatile solids stay in the water, a split by the solids left the sludge the
// organic N and P of less than half its particulate BOD, and the shaft it was returned to
// made them.
TEST(HumusTank, BothOutletsCarryTheOrganicNitrogenAndPhosphorusOfTheirParticulateBOD) {
  const struct {
    const char* what;
    double bodVS, bodBiomass;
  } cases[] = {
      {"BOD of the run's own measures", 0.6, 0.4},
      {"COD for BOD", 1.48, 1.48},
  };
  for (const auto& c : cases) {
    Humus h(768.96, {3.0, 300.0, 1.0},
            {{5, 44.7},
             {6, 30.0},
             {kPartBOD, 398.13},
             {8, 56.29},
             {kVS, 245.26},
             {11, 39.33},
             {13, 1.34},
             {14, 18.95},
             {15, 4.25},
             {23, 90.78},
             {43, 1.69},
             {44, 4.99},
             {45, 0.56}},
            c.bodVS, c.bodBiomass);
    ASSERT_TRUE(run_once(h.w)) << c.what;
    const EngineCase& w = h.w;
    ASSERT_GT(w.stream_value(3, 1), 0.0) << c.what << ": a sludge flow leaves";
    ASSERT_GT(w.stream_value(3, kPartBOD), 2.0 * w.stream_value(2, kPartBOD))
        << c.what << ": BOD settles";
    for (int e : {14, 44}) {
      const double perBOD = w.stream_value(1, e) / w.stream_value(1, kPartBOD);
      for (int s : {2, 3})
        EXPECT_NEAR(w.stream_value(s, e), perBOD * w.stream_value(s, kPartBOD),
                    1e-9 * w.stream_value(s, e))
            << c.what << ", outlet " << s - 1 << " element " << e;
      const double in = load(w, 1, e);
      EXPECT_NEAR(load(w, 2, e) + load(w, 3, e), in, 1e-9 * in) << c.what << " element " << e;
    }
  }
}

// The split closes the tank's own balance to the arithmetic's last digits: the sludge
// leaves at its set solids and the clarified water with the escape of its own overflow
// rate, exp(-3 q95 A / Qc), so that the outlets are a smooth function of the inflow. Where
// a split ended once a pass moved the overflow rate by less than a thousandth, a sludge
// of 400 g/m3 left at 400.0153 and the clarified water took the escape of the pass before.
TEST(HumusTank, TheSludgeLeavesAtItsSetSolidsAndTheWaterAtTheEscapeOfItsOwnRate) {
  const std::initializer_list<std::pair<int, double>> feed = {
      {21, 40.0}, {22, 10.0}, {23, 30.0}, {24, 5.0}, {kVS, 120.0}, {kNVS, 60.0}, {kPartBOD, 90.0}};
  const double Q = 150.0;
  const struct {
    double solids, area, q95;
  } cases[] = {{3.0, 200.0, 0.8}, {0.04, 150.0, 0.8}, {0.025, 150.0, 0.8}, {0.0185, 100.0, 0.8}};
  for (const auto& c : cases) {
    Humus h(Q, {c.solids, c.area, c.q95}, feed, 0.5, 0.5);
    ASSERT_TRUE(run_once(h.w)) << c.solids;
    const EngineCase& w = h.w;
    const double Qc = w.stream_value(2, 1);
    ASSERT_GT(w.stream_value(3, 1), 0.0) << c.solids;
    const double Csl = c.solids * 1e4;
    EXPECT_NEAR(w.stream_value(3, kVS) + w.stream_value(3, kNVS), Csl, 1e-12 * Csl) << c.solids;
    const double E = std::exp(-3.0 * c.q95 * c.area / Qc);
    EXPECT_NEAR(w.stream_value(2, kNVS), 60.0 * E, 1e-12 * 60.0 * E) << c.solids;
  }
  // A sludge set no thicker than the inflow's 180 g/m3 of solids takes all of the flow, the
  // end the split nears as the sludge thins towards the inflow; a split swinging between
  // all and nothing left it all clarified at the inflow's solids.
  for (double solids : {0.018 * (1.0 + 1e-9), 0.018, 0.01}) {
    Humus h(Q, {solids, 150.0, 0.8}, feed, 0.5, 0.5);
    ASSERT_TRUE(run_once(h.w)) << solids;
    EXPECT_NEAR(h.w.stream_value(3, 1), Q, 1e-6 * Q) << solids;
    EXPECT_NEAR(h.w.stream_value(2, 1), 0.0, 1e-6 * Q) << solids;
  }
}

TEST(HumusTank, NoInflowClearsBothOutlets) {
  Humus h(0.0, {3.0, 200.0, 0.8}, {{kVS, 100.0}});
  h.w.streams[93 + 4] = h.w.streams[186 + 4] = 99.0;
  ASSERT_TRUE(run_once(h.w));
  for (int e = 1; e <= 93; ++e) {
    EXPECT_EQ(h.w.stream_value(2, e), 0.0);
    EXPECT_EQ(h.w.stream_value(3, e), 0.0);
  }
}

TEST(SandFilter1, SplitsFlowAndParticulateLoad) {
  const struct { double f, R; } cases[] = {{0.2, 0.9}, {0.0, 0.5}, {0.3, 0.3}, {1.0, 0.6}};
  for (const auto& c : cases) {
    const double Q = 80.0;
    EngineCase w;
    w.add_streams(3);
    steady_feed(w, 1, Q, 11.0,
                {{kPartBOD, 40.0}, {kVS, 60.0}, {5, 12.0}, {33, 4.0}, {70, 9.0}, {85, 3.0}});
    // Stale values on the outlets beyond the standard determinands are replaced.
    for (int s : {2, 3}) w.streams[93 * (s - 1) + 70 - 1] = -5.0;
    w.add_unit(4301, {1}, {2, 3}, {1.0, 1.0, 1.0}, {c.f, c.R, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {});
    ASSERT_TRUE(run_once(w));
    EXPECT_NEAR(w.stream_value(3, 1), c.f * Q, 1e-12);
    EXPECT_NEAR(w.stream_value(2, 1), (1.0 - c.f) * Q, 1e-12);
    for (int e : {kPartBOD, kVS, 33, 5}) {
      const double in = Q * w.stream_value(1, e);
      EXPECT_NEAR(load(w, 2, e) + load(w, 3, e), in, 1e-12 * in) << c.f << " " << e;
    }
    const double R = c.f >= 1.0 ? 1.0 : c.f > 0.0 ? c.R : 0.0;  // all the flow carries all the load
    EXPECT_NEAR(load(w, 3, kVS), R * Q * 60.0, 1e-12 * Q * 60.0) << c.f;
    // Beyond the standard determinands: the dissolved ones at the feed's concentration in
    // every outlet with water, the particulate digestion components (80 to 91) split as
    // the solids are.
    for (int e = 48; e <= 93; ++e) {
      const double in = Q * w.stream_value(1, e);
      if (e >= 80 && e <= 91) {
        EXPECT_NEAR(load(w, 3, e), R * in, 1e-12 * (1.0 + in)) << c.f << " " << e;
        EXPECT_NEAR(load(w, 2, e) + load(w, 3, e), in, 1e-12 * (1.0 + in)) << c.f << " " << e;
        continue;
      }
      for (int s : {2, 3})
        EXPECT_EQ(w.stream_value(s, e), w.stream_value(s, 1) > 0.0 ? w.stream_value(1, e) : 0.0)
            << c.f << " " << e;
    }
  }
}

// Model 2: Best, Worst, Foul, CycleTime, Flow, Time, Phase.
struct Sand2 {
  EngineCase w;
  Sand2(std::vector<double> u, double T0, std::vector<double> y = std::vector<double>(44, 0.0)) {
    w.add_streams(4);
    steady_feed(w, 1, 50.0, 13.0, {{kPartBOD, 30.0}, {kVS, 40.0}, {5, 10.0}, {70, 2.0}});
    u.resize(11, 0.0);
    w.add_unit(4302, {1}, {2, 3, 4}, {1.0, 1.0, 1.0}, u, y, {T0});
    w.rc(1) = 1e-12;
    w.rc(2) = 1e-12;
    w.rc(9) = 18.0;  // ambient temperature
    w.default_order();
    w.method() = 34;
  }
  void call(double t0, double t1) {
    w.tStart = t0;
    w.tEnd = t1;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    w.status() = 2;
  }
};

TEST(SandFilter2, EfficiencyAtTheCycleStartIsTheLargerOfBestAndWorst) {
  for (auto [best, worst] : {std::pair{0.9, 0.5}, std::pair{0.4, 0.6}}) {
    Sand2 s({best, worst, 0.3, 24.0, 100.0, 1.0, 0.0}, 0.0);
    s.call(0.0, 0.0);
    EXPECT_NEAR(s.w.stream_value(2, kVS), (1.0 - std::max(best, worst)) * 40.0, 1e-12);
    EXPECT_EQ(s.w.stream_value(2, 5), 10.0);
    EXPECT_EQ(s.w.stream_value(2, 70), 2.0);
  }
}

TEST(SandFilter2, OneCycleBalancesFeedAgainstFiltrateBackwashAndBed) {
  const double best = 0.9, foul = 0.2, CT = 6.0, Qb = 40.0, tb = 0.5, Q = 50.0, cVS = 40.0;
  const double Tf = CT - tb;
  Sand2 s({best, 0.0, foul, CT, Qb, tb, 0.0}, 0.0);
  // Filtration, and the first instant of the backwash (its concentration is fixed there).
  const double eps = 1e-9;
  s.call(0.0, Tf + eps);
  const double retained = Q * cVS * best / foul * (1.0 - std::exp(-foul * Tf));
  const double filtrate = Q * cVS * Tf - retained;  // the integral of (1 - e) Q c
  EXPECT_NEAR(s.w.states[kVS - 4], retained, 1e-7 * retained);
  EXPECT_EQ(s.w.states[5 - 4], 0.0) << "solubles are not retained";
  EXPECT_EQ(s.w.stream_value(2, 1), 0.0) << "the filtrate stops";
  EXPECT_EQ(s.w.stream_value(4, kVS), cVS) << "the inflow bypasses";
  EXPECT_EQ(s.w.stream_value(3, 3), 7.0);
  EXPECT_EQ(s.w.stream_value(3, 2), 18.0);
  const double washConc = s.w.stream_value(3, kVS);
  s.call(Tf + eps, CT);
  const double backwash = Qb * washConc * tb;
  EXPECT_NEAR(s.w.stream_value(3, kVS), washConc, 0.0) << "held for the whole backwash";
  // The bed empties as the backwash carries its load out.
  EXPECT_NEAR(s.w.states[kVS - 4], 0.0, 1e-7 * retained);
  EXPECT_NEAR(filtrate + backwash + s.w.states[kVS - 4], Q * cVS * Tf, 1e-7 * Q * cVS * Tf);
  // The next cycle starts with a clean bed.
  s.call(CT, CT + 0.1);
  EXPECT_EQ(s.w.outputs[0], CT);
  EXPECT_GT(s.w.stream_value(2, 1), 0.0);
}

TEST(SandFilter2, BackwashCarriesTheBedAsItStoodAtTheSwitch) {
  // One call across the switch: the integrator's steps end at it, and the backwash
  // takes the bed the driver accepted there, never a trial state of a step beyond it.
  const double best = 0.9, foul = 0.2, CT = 6.0, Qb = 40.0, tb = 0.5, Q = 50.0, cVS = 40.0;
  const double Tf = CT - tb;
  Sand2 s({best, 0.0, foul, CT, Qb, tb, 0.0}, 0.0);
  s.call(0.0, CT);
  const double retained = Q * cVS * best / foul * (1.0 - std::exp(-foul * Tf));
  EXPECT_NEAR(s.w.stream_value(3, kVS), retained / (tb * Qb), 1e-7 * retained / (tb * Qb));
  EXPECT_NEAR(s.w.states[kVS - 4], 0.0, 1e-7 * retained) << "the bed empties, never below 0";
}

TEST(SandFilter2, ClockMovesByEveryWholeCycleThatHasPassed) {
  const double CT = 4.0;
  Sand2 s({0.9, 0.2, 0.1, CT, 30.0, 0.5, 0.25}, 0.0);
  s.call(10.5 * CT, 10.6 * CT);
  // 10.5 cycles and the phase: the cycle that holds t started at 10 CT + phase.
  EXPECT_EQ(s.w.outputs[0], 10.0 * CT);
  EXPECT_GT(s.w.stream_value(2, 1), 0.0) << "filtering early in its cycle";
}

}  // namespace
