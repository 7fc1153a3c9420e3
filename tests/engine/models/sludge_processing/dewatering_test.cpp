// Sludge dewatering through K5404: the split conserves every determinand, industrial
// compounds and digestion components included; the chemicals; the bounds on recovery
// and cake solids.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "processing_fixture.h"

namespace {

using processing_testing::load;
using processing_testing::steady_feed;

constexpr int kVS = 9, kNVS = 10;

struct Dewater {
  EngineCase w;
  explicit Dewater(std::vector<double> u, double Q = 10.0) {
    w.add_streams(3);
    steady_feed(w, 1, Q, 20.0, {});
    // Every component (industrial compounds and digestion components too) carries a
    // value of its own.
    for (int e = 4; e <= 93; ++e) {
      w.influent[e - 1] = w.influent[93 + e - 1] = 1.0 + e;
    }
    w.influent[kVS - 1] = w.influent[93 + kVS - 1] = 20000.0;
    w.influent[kNVS - 1] = w.influent[93 + kNVS - 1] = 10000.0;
    w.add_unit(1601, {1}, {2, 3}, {}, u, {}, std::vector<double>(5, 0.0));
    w.default_order();
    w.method() = 34;
    w.call();
    EXPECT_EQ(std::abs(w.status()), 2);
  }
};

TEST(Dewatering, CakeAndFiltrateConserveEveryDeterminand) {
  for (double recovery : {95.0, 100.0, 0.0, 150.0, -20.0}) {
    Dewater d({22.0, recovery, 0, 0, 0, 0, 0});
    const EngineCase& w = d.w;
    const double Q = w.stream_value(1, 1);
    EXPECT_NEAR(w.stream_value(2, 1) + w.stream_value(3, 1), Q, 1e-12 * Q);
    for (int e = 4; e <= 93; ++e) {
      const double in = Q * w.stream_value(1, e);
      EXPECT_NEAR(load(w, 2, e) + load(w, 3, e), in, 1e-9 * in) << recovery << " element " << e;
      EXPECT_GE(w.stream_value(2, e), 0.0);
      EXPECT_GE(w.stream_value(3, e), 0.0);
    }
    // Recovery held to 0 to 100 %: at 100 % and beyond the filtrate has no solids.
    const double held = std::clamp(recovery, 0.0, 100.0) * 0.01;
    EXPECT_NEAR(load(w, 2, kVS), held * Q * 20000.0, 1e-9 * Q * 20000.0) << recovery;
    if (held > 0.0) {
      EXPECT_NEAR(w.stream_value(2, kVS) + w.stream_value(2, kNVS), 220000.0, 1e-6) << recovery;
    }
  }
}

TEST(Dewatering, ChemicalsJoinTheCakeAsNonVolatileSolids) {
  const std::vector<double> doses = {5.0, 10.0, 20.0, 3.0, 4.0};
  Dewater d({25.0, 90.0, doses[0], doses[1], doses[2], doses[3], doses[4]});
  const EngineCase& w = d.w;
  const double Q = 10.0, Mt = Q * 30000.0 * 1e-6;
  double Mc = 0.0;
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(w.outputs[k], Mt * doses[k], 1e-12) << k;
    Mc += Mt * doses[k];
  }
  const double cakeSolids = 0.9 * Q * 30000.0 + Mc * 1000.0;
  EXPECT_NEAR(w.stream_value(2, 1), cakeSolids / 25e4, 1e-12);
  EXPECT_NEAR(load(w, 2, kNVS) + load(w, 3, kNVS), Q * 10000.0 + Mc * 1000.0, 1e-9 * Q * 10000.0);
  EXPECT_NEAR(load(w, 2, kVS) + load(w, 3, kVS), Q * 20000.0, 1e-9 * Q * 20000.0);
}

TEST(Dewatering, WholeFeedToOneOutletKeepsTheChemicalUse) {
  const struct {
    const char* what;
    double solids;
    int full, empty;
  } cases[] = {
      {"cake thinner than the feed", 1.0, 2, 3},
      {"no cake dry solids", 0.0, 3, 2},
      {"negative cake dry solids", -4.0, 3, 2},
  };
  for (const auto& c : cases) {
    Dewater d({c.solids, 90.0, 2.0, 0, 0, 0, 0});
    const EngineCase& w = d.w;
    for (int e = 1; e <= 93; ++e) {
      EXPECT_EQ(w.stream_value(c.full, e), w.stream_value(1, e)) << c.what << " " << e;
      EXPECT_EQ(w.stream_value(c.empty, e), 0.0) << c.what << " " << e;
    }
    EXPECT_NEAR(w.outputs[0], 10.0 * 30000.0 * 1e-6 * 2.0, 1e-12) << c.what;
  }
}

// A digester's sludge carries its organic solids as digestion components, not as
// volatile solids: they are dewatered as the volatile solids the converter back would
// write for them, their COD over the run's COD of a gram of volatile solids. A stream
// that carries the same sludge in both sets (a converter's) counts it once.
TEST(Dewatering, ADigestersSludgeSplitsByTheSolidsOfItsDigestionComponents) {
  constexpr double Q = 10.0, codPerVs = 1.48, nonVolatile = 1000.0, perComponent = 2.0;
  constexpr double digestedVs = 12 * perComponent * 1000.0 / codPerVs;  // components 13 to 24
  const struct {
    const char* what;
    double volatileSolids, digestion;
  } cases[] = {
      {"a digester's sludge", 0.0, perComponent},
      {"a converter's output", digestedVs, perComponent},
      {"an activated sludge", 20000.0, 0.0},
  };
  for (const auto& c : cases) {
    EngineCase w;
    w.add_streams(3);
    steady_feed(w, 1, Q, 20.0, {{kVS, c.volatileSolids}, {kNVS, nonVolatile}, {11, 30.0}});
    for (int j = 13; j <= 24; ++j)
      w.influent[67 + j - 1] = w.influent[93 + 67 + j - 1] = c.digestion;
    w.add_unit(1601, {1}, {2, 3}, {}, {20.0, 90.0, 0, 0, 0, 0, 0}, {}, std::vector<double>(5, 0.0));
    w.default_order();
    w.rc(7) = codPerVs;
    w.method() = 34;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << c.what;
    const double solids =
        std::max(c.volatileSolids, 12 * c.digestion * 1000.0 / codPerVs) + nonVolatile;
    const double cake = 0.9 * Q * solids / (20.0 * 1e4);
    EXPECT_NEAR(w.stream_value(2, 1), cake, 1e-12 * Q) << c.what;
    EXPECT_NEAR(w.stream_value(3, 1), Q - cake, 1e-12 * Q) << c.what;
    for (int e = 4; e <= 93; ++e) {
      const double in = Q * w.stream_value(1, e);
      EXPECT_NEAR(load(w, 2, e) + load(w, 3, e), in, 1e-9 * std::max(in, 1.0))
          << c.what << " " << e;
      EXPECT_GE(w.stream_value(2, e), 0.0) << c.what << " " << e;
      EXPECT_GE(w.stream_value(3, e), 0.0) << c.what << " " << e;
    }
    // The cake takes 90 % of the digested solids, the filtrate the rest.
    EXPECT_NEAR(load(w, 2, 67 + 13), 0.9 * Q * c.digestion, 1e-9 * Q) << c.what;
  }
}

}  // namespace
