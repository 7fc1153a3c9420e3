// The storm tank and the sand filter with metals through K5404: the metals stored and
// released by the storm tank, its reset once emptied, the sand filter's split, and the
// set-ups their start checks refuse.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace {

constexpr int kInd1 = 48, kPartBOD = 7, kSolBOD = 5, kNonVolS = 10;

// Storm tank with metals: control stream P(1), no settling while filling below 20 %,
// sludge returned below half full, 1000 m3 full, area 200 m2.
std::vector<double> storm_parameters(double controlStream) {
  return {controlStream, 0.25, 0.6, 0.5, 0.4,    1.0,   2.0, 3.0, 0.5,
          0.5,           0.5,  0.2, 0.5, 1000.0, 200.0, 0.5, 0.0};
}

TEST(StormTankWithMetals, FullTankMixesItsMetalsAndSpillsThem) {
  // 1000 m3 full, fed 360 m3/h of Ind1 2 g/m3 over a stored 0; no control stream, so no
  // return: d(state 104)/dt = 360 (2 - 0) / 1000 = 0.72 at first, Ind1 = 2 (1 - e^-0.36 t).
  EngineCase w;
  w.add_streams(3);
  w.add_feed(1, 1, 360.0, 360.0);
  w.influent[kInd1 - 1] = w.influent[93 + kInd1 - 1] = 2.0;
  w.influent[kInd1] = w.influent[93 + kInd1] = 5.0;  // Ind2, sorbed metal: mixed as well
  std::vector<double> y(123, 0.0);
  y[0] = 1000.0, y[2] = 12.0;
  w.add_unit(104, {1}, {2, 3}, storm_parameters(0.0), {1e9, 200.0}, y, {});
  w.default_order();
  w.method() = 34;
  w.rc(1) = 1e-12, w.rc(2) = 1e-12;
  const double dt = 1e-4;
  w.tEnd = dt;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(w.states[103] / dt, 0.72, 1e-4);
  w.status() = 2;
  w.tStart = dt, w.tEnd = 1.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(w.states[103], 2.0 * (1.0 - std::exp(-0.36)), 1e-9);
  EXPECT_NEAR(w.states[104], 5.0 * (1.0 - std::exp(-0.36)), 1e-9);
  EXPECT_DOUBLE_EQ(w.states[0], 1000.0);
  // The whole inflow spills, carrying the stored metals; the control stream 0 returns nothing.
  EXPECT_EQ(w.stream_value(3, 1), 360.0);
  EXPECT_DOUBLE_EQ(w.stream_value(3, kInd1), w.states[103]);
  EXPECT_EQ(w.stream_value(2, 1), 0.0);
}

TEST(StormTankWithMetals, StormFillsAndDrainsConservingMetalsThenResets) {
  // A storm of 400 m3/h for 2 h fills a tank holding 10 m3 of the same water to 810 m3,
  // settling above 200 m3; then no flow, below the control flow of 50, lets the pump
  // return 200 m3/h until the tank is empty.
  EngineCase w;
  w.add_streams(3);
  w.add_feed(1, 1, 400.0, 400.0);
  for (int base : {0, 93}) {
    w.influent[base + kInd1 - 1] = 2.0;
    w.influent[base + kPartBOD - 1] = 100.0;
    w.influent[base + kSolBOD - 1] = 50.0;
  }
  std::vector<double> y(123, 0.0);
  y[0] = 10.0, y[3 + 5 - 1] = 50.0, y[3 + 4 - 1] = 0.6 * 100.0, y[47] = 0.4 * 100.0, y[103] = 2.0;
  w.add_unit(104, {1}, {2, 3}, storm_parameters(1.0), {50.0, 200.0}, y, {});
  w.default_order();
  w.method() = 34;
  w.rc(1) = 1e-10, w.rc(2) = 1e-10;
  w.tEnd = 2.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(w.states[0], 810.0, 1e-6);
  EXPECT_NEAR(w.states[103], 2.0, 1e-9);
  EXPECT_GT(w.states[48], 0.0) << "PartBOD settled";
  // The metal leaves with the return while the tank drains, in legs of 0.25 h; the
  // pump slows to nothing over its last 2 m3 (0.01 h of its rate), which are gone
  // within the leg that empties the tank.
  w.influent[0] = w.influent[93] = 0.0;
  double t = 2.0, returned = 0.0;
  constexpr double kEmpty = 1e-6;
  for (int k = 0; k < 20 && w.states[0] > kEmpty; ++k) {
    w.status() = 2;
    w.tStart = t, w.tEnd = t + 0.25;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    if (w.states[0] > kEmpty) {
      EXPECT_EQ(w.stream_value(2, 1), 200.0);
      EXPECT_NEAR(w.stream_value(2, kInd1), 2.0, 1e-9) << "the metal leaves mixed";
      returned += 200.0 * 0.25;
    }
    t += 0.25;
  }
  EXPECT_LE(w.states[0], kEmpty) << "emptied";
  EXPECT_GT(w.states[0], 0.0) << "the pump's last draw leaves a vanishing remainder";
  EXPECT_NEAR(returned, 800.0, 1e-9);
  // At the start of the next leg the emptied tank is cleared, all 123 states, though
  // its pump left it a remainder: nothing of the last storm is held.
  w.status() = 2;
  w.tStart = t, w.tEnd = t + 0.25;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  for (int i = 0; i < 123; ++i) EXPECT_EQ(w.states[i], 0.0) << i;
  EXPECT_EQ(w.stream_value(2, kInd1), 0.0);
  t += 0.25;
  // A refill with clean water, above the control flow: no metal it was not fed, and the
  // same states as a new tank filled from empty (its age from 0).
  for (int base : {0, 93}) {
    w.influent[base] = 100.0;
    for (int e = 2; e <= 93; ++e) w.influent[base + e - 1] = e == 3 ? 7.0 : 0.0;
  }
  EngineCase fresh;
  fresh.add_streams(3);
  fresh.add_feed(1, 1, 100.0, 100.0);
  for (int base : {0, 93})
    for (int e = 2; e <= 93; ++e) fresh.influent[base + e - 1] = w.influent[base + e - 1];
  fresh.add_unit(104, {1}, {2, 3}, storm_parameters(1.0), {50.0, 200.0},
                 std::vector<double>(123, 0.0), {});
  fresh.default_order();
  fresh.method() = 34;
  fresh.rc(1) = 1e-10, fresh.rc(2) = 1e-10;
  fresh.tStart = 0.0, fresh.tEnd = 1.0;
  fresh.call();
  ASSERT_EQ(std::abs(fresh.status()), 2);
  w.status() = 2;
  w.tStart = t, w.tEnd = t + 1.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  EXPECT_NEAR(w.states[0], 100.0, 1e-9);
  EXPECT_EQ(w.states[103], 0.0) << "no metal";
  EXPECT_GT(w.states[1], 0.0) << "the age counts from the refill";
  for (int i = 0; i < 123; ++i)
    EXPECT_NEAR(w.states[i], fresh.states[i], 1e-9 * (1.0 + std::abs(fresh.states[i]))) << i;
}

TEST(SandFilterWithMetals, SplitsParticulatesAndParticulateMetals) {
  struct Case {
    double b, r, filtrateFactor, backwashFactor;
  };
  for (const Case& c : std::vector<Case>{
           {0.1, 0.9, 0.1 / 0.9, 9.0},
           {0.0, 0.9, 1.0, 0.0},
           {0.2, 0.5, 0.625, 2.5},
           // A new unit's defaults: no backwash flow, and a captured share it never reads.
           {0.0, 10000.0, 1.0, 0.0}}) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 100.0, 100.0);
    for (int base : {0, 93}) {
      w.influent[base + 2] = 7.1;
      for (int e = 4; e <= 67; ++e) w.influent[base + e - 1] = double(e);
    }
    w.add_unit(4303, {1}, {2, 3}, {}, {c.b, c.r}, {}, {});
    w.default_order();
    w.method() = 34;
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2);
    EXPECT_DOUBLE_EQ(w.stream_value(2, 1), 100.0 * (1.0 - c.b));
    EXPECT_DOUBLE_EQ(w.stream_value(3, 1), 100.0 * c.b);
    EXPECT_EQ(w.stream_value(3, 3), 7.1);
    EXPECT_DOUBLE_EQ(w.stream_value(2, kPartBOD), c.filtrateFactor * kPartBOD) << c.b;
    EXPECT_DOUBLE_EQ(w.stream_value(3, kNonVolS), c.backwashFactor * kNonVolS) << c.b;
    EXPECT_EQ(w.stream_value(3, kSolBOD), kSolBOD) << "soluble in both";
    // Ind19 dissolved, Ind20 particulate; the particulate load is conserved.
    EXPECT_EQ(w.stream_value(3, 66), 66.0);
    EXPECT_DOUBLE_EQ(w.stream_value(2, 67), c.filtrateFactor * 67.0);
    EXPECT_NEAR(
        w.stream_value(2, 1) * w.stream_value(2, 50) + w.stream_value(3, 1) * w.stream_value(3, 50),
        100.0 * 50.0, 1e-9);
  }
}

// Primary settler with metals: two compartments of 500 m3 over 400 m2, settling
// coefficient 2 m/h at 1 kg/m3 with exponent 1, no scouring, settleable shares 0.6,
// 0.5, 0.7 and 0.4, sludge specific gravity 1.
std::vector<double> primary_parameters(double compartments = 2.0) {
  return {compartments, 400.0, 1000.0, 2.0, 1.0, 0.0, 0.6, 0.5, 0.7, 0.4, 1.0};
}

TEST(PrimarySettlerWithMetals, EachMetalLeavesInTheOverflowOrTheSludge) {
  EngineCase w;
  w.add_streams(3);
  w.add_feed(1, 1, 1000.0, 1000.0);
  for (int base : {0, 93}) {
    double* in = w.influent.data() + base;
    in[1] = 15.0, in[2] = 7.2;
    in[kSolBOD - 1] = 100.0, in[kPartBOD - 1] = 200.0, in[8] = 150.0, in[kNonVolS - 1] = 60.0;
    // Metal 1 dissolved, sorbed and its third form; metal 4 dissolved; Ind13 and Ind14.
    in[kInd1 - 1] = 0.5, in[kInd1] = 2.0, in[kInd1 + 1] = 0.3, in[kInd1 + 8] = 0.4;
    in[kInd1 + 11] = 1.0, in[kInd1 + 12] = 1.0;
  }
  std::vector<double> y(2 * 113, 0.0);
  y[112] = y[225] = 15.0;
  w.add_unit(205, {1}, {2, 3}, primary_parameters(), {0.05}, y, {});
  w.default_order();
  w.method() = 21;  // RADAU5: sorption is stiff
  w.rc(1) = 1e-11, w.rc(2) = 1e-11;
  w.tEnd = 60.0;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  const double Qo = w.stream_value(2, 1), Qs = w.stream_value(3, 1);
  ASSERT_GT(Qs, 0.0);
  EXPECT_NEAR(Qo + Qs, 1000.0, 1e-9);
  auto leaving = [&](int first, int count) {
    double load = 0.0;
    for (int e = first; e < first + count; ++e)
      load += Qo * w.stream_value(2, e) + Qs * w.stream_value(3, e);
    return load;
  };
  EXPECT_NEAR(leaving(kInd1, 3), 1000.0 * 2.8, 1e-9 * 2800.0) << "metal 1";
  EXPECT_NEAR(leaving(kInd1 + 9, 3), 1000.0 * 0.4, 1e-9 * 400.0) << "metal 4";
  EXPECT_NEAR(leaving(kInd1 + 12, 3), 1000.0 * 2.0, 1e-9 * 2000.0) << "Ind13 to Ind15";
  EXPECT_NEAR(leaving(kPartBOD, 1), 1000.0 * 200.0, 1e-9 * 200000.0);
  // Metal 4 sorbs onto the solids, and the sludge is richer in it than the overflow.
  EXPECT_GT(w.stream_value(2, kInd1 + 10), 0.01);
  EXPECT_GT(w.stream_value(3, kInd1 + 10), w.stream_value(2, kInd1 + 10));
  // Ind13 (dissolved) and Ind14 (particulate): the one passes, the other settles.
  EXPECT_NEAR(w.stream_value(2, kInd1 + 12), 1.0, 1e-9);
  EXPECT_LT(w.stream_value(2, kInd1 + 13), 1.0);
  EXPECT_GT(w.stream_value(3, kInd1 + 13), 1.0);
}

TEST(MetalsUnitsStartChecks, BadSetUpsAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    int32_t code;
    std::vector<int32_t> inlets, outlets;
    std::vector<double> p, op;
    int states;
  };
  for (const Case& c : std::vector<Case>{
           {"storm: control stream beyond the table",
            104,
            {1},
            {2, 3},
            storm_parameters(4.0),
            {1, 1},
            123},
           {"storm: negative control stream",
            104,
            {1},
            {2, 3},
            storm_parameters(-1.0),
            {1, 1},
            123},
           {"storm: 103 states", 104, {1}, {2, 3}, storm_parameters(1.0), {1, 1}, 103},
           {"storm: 16 parameters", 104, {1}, {2, 3}, std::vector<double>(16, 1.0), {1, 1}, 123},
           {"storm: no overflow", 104, {1}, {2}, storm_parameters(1.0), {1, 1}, 123},
           {"sand: no backwash outlet", 4303, {1}, {2}, {}, {0.1, 0.9}, 0},
           {"sand: backwash fraction 1", 4303, {1}, {2, 3}, {}, {1.0, 0.9}, 0},
           {"sand: negative removal", 4303, {1}, {2, 3}, {}, {0.1, -0.1}, 0},
           {"sand: one operation value", 4303, {1}, {2, 3}, {}, {0.1}, 0},
           {"primary: stages of the tank without metals",
            205,
            {1},
            {2, 3},
            primary_parameters(),
            {0.05},
            146},
           {"primary: no compartments", 205, {1}, {2, 3}, primary_parameters(0.0), {0.05}, 113},
           {"primary: no sludge outlet", 205, {1}, {2}, primary_parameters(), {0.05}, 226},
       }) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 100.0, 100.0);
    for (size_t i = 0; i < w.streams.size(); ++i) w.streams[i] = 0.5 + double(i % 7);
    w.add_unit(c.code, c.inlets, c.outlets, c.p, c.op, std::vector<double>(size_t(c.states), 1.0),
               {});
    w.default_order();
    const std::vector<double> streams = w.streams, states = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
  }
}

}  // namespace
