// The algebraic dosing units on the 64-determinand set through the engine call: the pH
// adjusters, the kill unit and the peroxone unit, against their formulas worked here.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "industrial_fixture.h"

namespace {

using namespace industrial_test;

// Signed equivalents of the five reagents (bases positive).
constexpr double kEquivalents[] = {1.0, 2.0, 1.0, -1.0, -2.0};

TEST(PhAdjusters, EveryReagentMovesPhAndAlkalinityItsWayByTheEquivalentsDosed) {
  for (int reagent = 1; reagent <= 5; ++reagent) {
    for (double dose : {0.5, 5.0}) {
      SCOPED_TRACE("reagent " + std::to_string(reagent) + " dose " + std::to_string(dose));
      EngineCase w;
      w.add_streams(2);
      add_held_feed(w, 1, 50.0, 7.0);
      w.add_unit(5201, {1}, {2}, {}, {double(reagent), 1.0, dose, 0.0, 0.0}, {}, {});
      w.call();
      ASSERT_EQ(w.status(), -2);
      const double D = dose * 0.001, eq = kEquivalents[reagent - 1] * D;
      const double alk = feed_value(w, 1, C(26));
      EXPECT_NEAR(w.stream_value(2, C(26)), alk + 1000.0 * eq, 1e-6 * std::abs(alk + 1000 * eq));
      const double h = 1e-7 + (eq < 0 ? -eq : 0.0), oh = 1e-7 + (eq > 0 ? eq : 0.0);
      EXPECT_NEAR(w.stream_value(2, 3), mixed_pH(h, oh), 1e-6 * mixed_pH(h, oh));
      if (eq > 0) EXPECT_GT(w.stream_value(2, 3), 7.0);
      else EXPECT_LT(w.stream_value(2, 3), 7.0);
      // Nothing else moves.
      for (int e : {1, 2, C(1), C(25), C(27), C(64), C(90)})
        EXPECT_EQ(w.stream_value(2, e), feed_value(w, 1, e)) << e;
    }
  }
}

TEST(PhAdjusters, NoReagentOrNoDoseLeavesTheInletAsItIs) {
  struct Case {
    const char* what;
    std::vector<double> u;
  } cases[] = {{"Chemical 6", {6.0, 1.0, 5.0, 0.0, 0.0}},
               {"Chemical 0", {0.0, 1.0, 5.0, 0.0, 0.0}},
               {"Method 2 with no reagent flow", {1.0, 2.0, 5.0, 3.0, 0.0}},
               {"zero dose", {4.0, 1.0, 0.0, 0.0, 0.0}}};
  for (const Case& c : cases) {
    EngineCase w;
    w.add_streams(2);
    add_held_feed(w, 1, 50.0, 6.5);
    w.add_unit(5201, {1}, {2}, {}, c.u, {}, {});
    w.call();
    ASSERT_EQ(w.status(), -2) << c.what;
    for (int e = 1; e <= kRecord; ++e)
      EXPECT_EQ(w.stream_value(2, e), feed_value(w, 1, e)) << c.what << " element " << e;
  }
}

TEST(PhAdjusters, MethodTwoDosesStrengthTimesFlowOverTheStreamFlow) {
  EngineCase w;
  w.add_streams(2);
  add_held_feed(w, 1, 40.0, 7.0);
  w.add_unit(5201, {1}, {2}, {}, {5.0, 2.0, 0.0, 8.0, 10.0}, {}, {});  // acid, 2 equivalents
  w.call();
  ASSERT_EQ(w.status(), -2);
  const double D = 8.0 * 10.0 / (40.0 * 1000.0);
  EXPECT_NEAR(w.stream_value(2, C(26)), feed_value(w, 1, C(26)) - 2000.0 * D, 1e-9);
  EXPECT_NEAR(w.stream_value(2, 3), mixed_pH(1e-7 + 2 * D, 1e-7), 1e-9);
}

TEST(PhAdjusters, TheSecondAdjusterMixesAndDosesEveryReagentItsStreamCarries) {
  EngineCase w;
  w.add_streams(3);
  add_held_feed(w, 1, 30.0, 7.0);
  add_held_feed(w, 2, 10.0, 7.0, 0.0);
  set_feed(w, 2, 2, 20.0);  // the dosing stream is warmer
  for (int c = 1; c <= 59; ++c) set_feed(w, 2, C(c), 0.0);
  // Reagents 1 (component 64) and 4 (component 61) only.
  for (int c = 60; c <= 64; ++c) set_feed(w, 2, C(c), 0.0);
  set_feed(w, 2, C(64), 0.8);
  set_feed(w, 2, C(61), 0.2);
  w.add_unit(5301, {1, 2}, {3}, {}, {}, {}, {});
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_DOUBLE_EQ(w.stream_value(3, 1), 40.0);
  EXPECT_DOUBLE_EQ(w.stream_value(3, 2), (30.0 * 12.0 + 10.0 * 20.0) / 40.0);
  const double D1 = 0.25 * 0.8, D4 = 0.25 * 0.2;
  // The alkalinity of the mix (the dosing stream carries none) moved by the reagents.
  EXPECT_NEAR(w.stream_value(3, C(26)), 0.75 * feed_value(w, 1, C(26)) + 1000.0 * (D1 - D4), 1e-9);
  // The base first, then the acid on the running pH.
  const double after1 = mixed_pH(1e-7, 1e-7 + D1);
  const double after4 = mixed_pH(std::pow(10.0, -after1) + D4, std::pow(10.0, after1 - 14.0));
  EXPECT_NEAR(w.stream_value(3, 3), after4, 1e-6 * after4);
  // The other components are inlet 1's, diluted by the dosing water; the reagents are
  // spent, so component 64 is the process stream's alone, diluted too.
  EXPECT_DOUBLE_EQ(w.stream_value(3, C(5)), 0.75 * feed_value(w, 1, C(5)));
  EXPECT_DOUBLE_EQ(w.stream_value(3, C(64)), 0.75 * feed_value(w, 1, C(64)));
}

TEST(PhAdjusters, ADosingStreamWithoutReagentsOnlyMixesTheTwoStreams) {
  EngineCase w;
  w.add_streams(3);
  add_held_feed(w, 1, 30.0, 6.8);
  add_held_feed(w, 2, 10.0, 9.0, 0.0);
  for (int c = 60; c <= 64; ++c) set_feed(w, 2, C(c), 0.0);
  w.add_unit(5301, {1, 2}, {3}, {}, {}, {}, {});
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_DOUBLE_EQ(w.stream_value(3, 1), 40.0);
  EXPECT_EQ(w.stream_value(3, 3), 6.8);
  // Every component leaves flow-weighted: the loads of both streams, no more, no less.
  for (int c : {5, 26, 59, 65, 90})
    EXPECT_DOUBLE_EQ(40.0 * w.stream_value(3, C(c)),
                     30.0 * feed_value(w, 1, C(c)) + 10.0 * feed_value(w, 2, C(c)))
        << c;
}

// A kill unit fed a stream with biomass, dosing an acid flow of 2 (0.002 stream flow
// units) at molarity 3.
struct KillCase {
  EngineCase w;
  double fXS = 0.3, fSI = 0.1, fXI = 0.2, N = 0.07, fFe = 0.4, flow = 2.0, M = 3.0;
  KillCase() {
    w.add_streams(2);
    add_held_feed(w, 1, 20.0, 7.0);
    w.rc(8) = 1.42;  // BODOfBiomass
    w.add_unit(5101, {1}, {2}, {0.0, fXS, fSI, fXI, N, fFe}, {flow, M}, {}, {});
  }
  double in(int c) const { return feed_value(w, 1, C(c)); }
  double out(int c) const { return w.stream_value(2, C(c)); }
};

TEST(KillUnit, KillsTheBiomassAndDissolvesByItsFormulas) {
  KillCase k;
  k.w.call();
  ASSERT_EQ(k.w.status(), -2);
  const double Q = 20.0, qa = 0.002, Qout = Q + qa;
  EXPECT_DOUBLE_EQ(k.w.stream_value(2, 1), Qout);
  EXPECT_NEAR(k.w.stream_value(2, 3), mixed_pH((Q * 1e-7 + qa * k.M) / Qout, Q * 1e-7 / Qout),
              1e-9);
  // The acid water dilutes the stream; the kill acts on the diluted stream.
  const double f = Q / Qout;
  const auto d = [&](int c) { return f * k.in(c); };
  const double B = (d(20) + d(18) + d(19)) * 1.42, BN = B * k.N;
  const double readily = 1.0 - k.fXS - k.fXI - k.fSI;
  EXPECT_NEAR(k.out(2), d(2) + readily * B, 1e-12);
  EXPECT_NEAR(k.out(3), d(3) + k.fSI * B, 1e-12);
  EXPECT_NEAR(k.out(4), std::max(d(4) + k.fXS * B - B, 0.0), 1e-12);
  EXPECT_NEAR(k.out(5), d(5) + k.fXI * B, 1e-12);
  EXPECT_NEAR(k.out(7), 0.6 * d(7), 1e-12);
  for (int c : {18, 19, 20, 21}) EXPECT_EQ(k.out(c), 0.0);
  // The biomass nitrogen leaves the particulate organic nitrogen but for its slowly
  // degradable share: the nitrogen of the four fractions is what entered.
  EXPECT_NEAR(k.out(10), d(10) + readily * BN, 1e-12);
  EXPECT_NEAR(k.out(11), d(11) - (1.0 - k.fXS) * BN, 1e-12);
  EXPECT_NEAR(k.out(39), d(39) + k.fSI * BN, 1e-12);
  EXPECT_NEAR(k.out(40), d(40) + k.fXI * BN, 1e-12);
  double nIn = 0.0, nOut = 0.0;
  for (int c : {8, 9, 10, 11, 39, 40}) nIn += Q * k.in(c), nOut += Qout * k.out(c);
  EXPECT_NEAR(nOut, nIn, 1e-12 * nIn);
  EXPECT_NEAR(k.out(24), 0.6 * d(24), 1e-12);
  EXPECT_NEAR(k.out(29), d(29) + 0.4 * d(24), 1e-12);
  EXPECT_NEAR(k.out(26), d(26) - 0.5 * qa * k.M, 1e-12);
  // What the kill does not touch leaves with the acid water, its load unchanged.
  EXPECT_DOUBLE_EQ(Qout * k.out(1), Q * k.in(1));
  EXPECT_DOUBLE_EQ(Qout * k.out(60), Q * k.in(60));
  EXPECT_EQ(k.w.stream_value(2, 2), feed_value(k.w, 1, 2));
}

TEST(KillUnit, NoAcidKeepsThePhButStillKillsAndALargeDoseStopsAlkalinityAtZero) {
  KillCase none;
  none.flow = 0.0;
  none.w.operations[0] = 0.0;
  none.w.call();
  ASSERT_EQ(none.w.status(), -2);
  EXPECT_NEAR(none.w.stream_value(2, 3), 7.0, 1e-12);
  EXPECT_EQ(none.out(26), none.in(26));
  EXPECT_EQ(none.out(20), 0.0);

  KillCase big;
  big.w.operations[0] = 1e6;
  big.w.call();
  ASSERT_EQ(big.w.status(), -2);
  EXPECT_EQ(big.out(26), 0.0);
  EXPECT_LT(big.w.stream_value(2, 3), 2.0);
}

// A peroxone unit on a feed of COD 10.1 + 10.2 + ... + 10.5 = 51.5.
struct PeroxoneCase {
  EngineCase w;
  explicit PeroxoneCase(std::vector<double> p, std::vector<double> u = {2.0, 3.0, 0.0}) {
    w.add_streams(2);
    add_held_feed(w, 1, 25.0, 7.0);
    w.add_unit(5501, {1}, {2}, p, u, {}, {});
    w.call();
  }
  double in(int c) const { return feed_value(w, 1, C(c)); }
  double out(int c) const { return w.stream_value(2, C(c)); }
};

TEST(Peroxone, SimpleOfOneOxidisesNothingAndOnlyStripsAmmonia) {
  PeroxoneCase p({2.0, 1.0, 0.0, 0.0, 0.0, 0.3});
  ASSERT_EQ(p.w.status(), -2);
  for (int c = 1; c <= 90; ++c) {
    const double expected = c == 8 ? 0.7 * p.in(8) : p.in(c);
    EXPECT_NEAR(p.out(c), expected, 1e-12 * expected) << "component " << c;
  }
}

TEST(Peroxone, TheRemovalTakesTheAcidsFirstThenAShareOfTheRest) {
  const double cod = 10.1 + 10.2 + 10.3 + 10.4 + 10.5;
  // Mode 2 target of 0.6 COD: 20.6 removed, 10.1 of it VFA.
  PeroxoneCase p({2.0, 0.6, 0.0, 0.0, 0.0, 0.0});
  ASSERT_EQ(p.w.status(), -2);
  const double R = 0.4 * cod, rest = R - 10.1, F = 1.0 - rest / (cod - 10.1);
  EXPECT_NEAR(p.out(1), 0.0, 1e-12);
  for (int c : {2, 3, 4, 5, 6, 10, 11, 27, 45, 64}) EXPECT_NEAR(p.out(c), F * p.in(c), 1e-12) << c;
  const double K = p.in(24) + p.in(25) + p.in(26);
  EXPECT_NEAR(p.out(7), F * (p.in(7) - K) + K, 1e-12);
  EXPECT_NEAR(p.out(9), p.in(9) + (1 - F) * (p.in(10) + p.in(11) + p.in(39) + p.in(40) + p.in(28)),
              1e-12);
  EXPECT_NEAR(p.out(12), p.in(12) + (1 - F) * (p.in(43) + p.in(41) + p.in(44) + p.in(42)), 1e-12);
  double codOut = 0;
  for (int c = 1; c <= 5; ++c) codOut += p.out(c);
  EXPECT_NEAR(codOut, 0.6 * cod, 1e-12);
  // Oxygen, the metal salts, alkalinity, polyphosphate, dissolved metal and the
  // components beyond the set are not oxidised.
  for (int c : {13, 16, 17, 24, 25, 26, 29, 65, 90}) EXPECT_EQ(p.out(c), p.in(c)) << c;

  // A removal below the acids takes acids only: mode 1 with a target of cod - 4.
  PeroxoneCase small({1.0, cod - 4.0, 0.0, 0.0, 0.0, 0.0});
  EXPECT_NEAR(small.out(1), small.in(1) - 4.0, 1e-12);
  for (int c : {2, 5, 11, 40}) EXPECT_NEAR(small.out(c), small.in(c), 1e-12) << c;
}

TEST(Peroxone, ALargeOzoneDoseMineralisesAllOrganicMatter) {
  PeroxoneCase p({3.0, 1.0, 0.0, 0.0, 0.0, 0.0}, {1e6, 1e6, 0.0});
  ASSERT_EQ(p.w.status(), -2);
  for (int c : {1, 2, 3, 4, 5, 10, 11, 39, 40, 41, 42, 43, 44}) EXPECT_EQ(p.out(c), 0.0) << c;
  EXPECT_NEAR(p.out(9), p.in(9) + p.in(10) + p.in(11) + p.in(39) + p.in(40) + p.in(28), 1e-12);
}

TEST(Peroxone, CodThatWasAllAcidsLeavesNothingOfTheRest) {
  // Only VFA carries COD, and mode 2 with simple 0 removes it all: no share of the rest
  // is defined, and none remains.
  EngineCase w;
  w.add_streams(2);
  add_held_feed(w, 1, 25.0, 7.0);
  for (int c = 2; c <= 5; ++c) set_feed(w, 1, C(c), 0.0);
  w.add_unit(5501, {1}, {2}, {2.0, 0.0, 0.0, 0.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {}, {});
  w.call();
  ASSERT_EQ(w.status(), -2);
  EXPECT_EQ(w.stream_value(2, C(1)), 0.0);
  EXPECT_EQ(w.stream_value(2, C(6)), 0.0);
  for (int e = 1; e <= kRecord; ++e) EXPECT_TRUE(std::isfinite(w.stream_value(2, e))) << e;
}

}  // namespace
