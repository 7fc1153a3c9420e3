// The lanes and ditches on the engine's own kinetics and the lanes with two feeds, called
// directly: the outlet records of the output routines, the derivatives of a small state
// worked by hand from the stage balance, the oxygen clamp of the base lanes, the wastage
// controller's measured solids, the ditch's recirculation and the twin of a lane with
// two feeds.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/own_lanes/own_inflow.h"
#include "own_lane_fixture.h"

namespace velda::engine::own_test {
namespace {

using namespace own;

// A stage with the biomass of the output examples.
void example_stage(Lane& L, int i) {
  L.y(i, XVIA) = 10, L.y(i, XNVA) = 20, L.y(i, XVIH) = 1000, L.y(i, XNVH) = 500;
  L.y(i, MLSS) = 3000;
  L.y(i, BOD) = 7, L.y(i, NH3) = 2, L.y(i, NO3) = 9, L.y(i, O2) = 1.5, L.y(i, PO4) = 4;
}

Lane outlet_lane(int32_t code) {
  Lane L(code, 1);
  L.p1(2) = 1000;
  L.fv(1) = 1;
  if (L.kind.generation != 4) L.tank(1) = 1;
  L.s(1, 1) = 100;
  L.s(L.ras(), 1) = 50;
  L.BODB = 0.5;
  L.BODVS = 0.8;
  L.T = 12;
  example_stage(L, 1);
  return L;
}

// A primary tank's settled water in its first hour, filling from empty, names more biomass
// (18.81 g/m3 of heterotrophs, 27.84 g of BOD at 1.48 g a g) than its particulate BOD
// (13.21) holds. Every generation takes the biomass in as far as that BOD and its volatile
// solids (12.11) hold it, in its own proportions: the BOD it feeds, biomass and substrate,
// is the record's, its biomass no more than the record's volatile solids, none below 0.
// Taken as named, with the substrate clamped at 0, the biomass made 14.6 g/m3 of BOD.
TEST(OwnLaneInflow, BiomassThatARecordNamesBeyondItsParticulateBodIsTakenAsFarAsItHolds) {
  double r[93] = {};
  const auto set = [&r](int e, double v) { r[e - 1] = v; };
  set(VELDA_SR_FLOW, 10), set(VELDA_SR_SOL_BOD, 3.99), set(VELDA_SR_PART_BOD, 13.21);
  set(VELDA_SR_VOL_S, 12.11), set(VELDA_SR_NON_VOL_S, 4.0), set(VELDA_SR_V_HET, 18.81);
  set(VELDA_SR_SOL_NH3, 1.81), set(VELDA_SR_PART_ORG_N, 11.44), set(VELDA_SR_SOL_PO4, 0.287);
  constexpr double B = 1.48;
  for (const OwnFeed g : {OwnFeed::First, OwnFeed::Second, OwnFeed::Third, OwnFeed::ThirdB,
                          OwnFeed::Fifth, OwnFeed::Fourth}) {
    SCOPED_TRACE(static_cast<int>(g));
    double in[kMostOwnFed] = {};
    own_inflow(r, g, B, 1.0, in);
    for (double v : in) EXPECT_GE(v, 0.0);
    if (g == OwnFeed::Fourth) {
      const double biomass = in[0] + in[1] + in[2] + in[3] + in[4] + in[5];
      EXPECT_NEAR(B * biomass + in[8], 13.21, 1e-12);  // the particulate BOD beyond it
      EXPECT_NEAR(biomass + in[19], 12.11, 1e-12);     // the volatile solids beyond it
      EXPECT_NEAR(in[0], biomass, 1e-12);              // all of it heterotrophs
      continue;
    }
    const double biomass = in[5] + in[6] + in[7] + in[8];
    const bool apart = g != OwnFeed::First && g != OwnFeed::Fifth;
    const double substrate = apart ? in[10] : in[0] - 3.99;
    EXPECT_NEAR(B * biomass + substrate, 13.21, 1e-12);
    EXPECT_LE(biomass, 12.11);
    EXPECT_NEAR(in[7], biomass, 1e-12);
  }
}

TEST(OwnLaneOutlets, TheOutputExamplesOfTheGenerations) {
  const struct {
    int32_t code;
    double X11, XVIH, XNVH;
    double VolS, NonVolS, PartBOD, temperature;
  } cases[] = {
      {501, 0, 1000, 500, 1530, 1470, 765, 12},    {601, 0, 1000, 500, 1530, 1470, 765, 12},
      {502, 100, 1000, 500, 1655, 1345, 865, 12},  {503, 100, 1000, 500, 1655, 1345, 865, 16},
      {4503, 100, 1000, 500, 1655, 1345, 865, 16}, {505, 40, 600, 200, 830, 2170, 415, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Lane L = outlet_lane(c.code);
    if (L.kind.generation != 1) L.y(1, X11) = c.X11;
    L.y(1, XVIH) = c.XVIH, L.y(1, XNVH) = c.XNVH;
    if (L.kind.generation == 3) L.Y[0] = 16;  // the lane temperature
    L.s(kMixedLiquor, 6) = 33;                // a value no own model carries
    L.outlets();
    EXPECT_EQ(L.s(kMixedLiquor, 1), 150 + (L.kind.twoFeed ? 0 : 0));
    EXPECT_DOUBLE_EQ(L.s(kMixedLiquor, 9), c.VolS);
    EXPECT_DOUBLE_EQ(L.s(kMixedLiquor, 10), c.NonVolS);
    EXPECT_DOUBLE_EQ(L.s(kMixedLiquor, 7), c.PartBOD);
    EXPECT_EQ(L.s(kMixedLiquor, 2), c.temperature);
    EXPECT_EQ(L.s(kMixedLiquor, 6), 33);
    for (const auto& [element, value] :
         {std::pair{5, 7.0}, {11, 2.0}, {12, 9.0}, {15, 4.0}, {16, 1.5}, {21, 10.0}, {22, 20.0}})
      EXPECT_EQ(L.s(kMixedLiquor, element), value) << element;
    if (c.code == 505) {
      EXPECT_DOUBLE_EQ(L.s(kMixedLiquor, 19), 30);
      EXPECT_DOUBLE_EQ(L.s(kMixedLiquor, 20), 10);
    }
  }
  // Generation 5 without heterotrophs: all the stored phosphorus is non-viable.
  Lane L = outlet_lane(505);
  L.y(1, X11) = 40, L.y(1, XVIH) = 0, L.y(1, XNVH) = 0;
  L.outlets();
  EXPECT_EQ(L.s(kMixedLiquor, 19), 0);
  EXPECT_EQ(L.s(kMixedLiquor, 20), 40);
  // Variant B carries the metal hydroxide and phosphate.
  Lane B = outlet_lane(561);
  B.y(1, X12) = 12, B.y(1, X13) = 13;
  B.outlets();
  EXPECT_EQ(B.s(kMixedLiquor, 27), 12);
  EXPECT_EQ(B.s(kMixedLiquor, 28), 13);
  // In the stream's measure whatever the lane's stoichiometry: with the stream's own
  // (3.45 g of hydroxide into 4.87 g per g of P) as they are; with 2 g into 3 g, the 13 g
  // hold 13/3 g of P, which the stream carries in 4.87 g each, with 1.45 g more metal
  // each taken from the hydroxide.
  struct Stoichiometry {
    double a, b, hydroxide, metalPhosphate;
  };
  for (const Stoichiometry& c :
       {Stoichiometry{3.45, 4.87, 12.0, 13.0},
        Stoichiometry{2.0, 3.0, 12.0 - 1.45 * 13.0 / 3.0, 4.87 * 13.0 / 3.0}}) {
    B.p2(B.L.dose + 7) = c.a, B.p2(B.L.dose + 8) = c.b;
    B.outlets();
    EXPECT_NEAR(B.s(kMixedLiquor, 27), c.hydroxide, 1e-12) << c.a;
    EXPECT_NEAR(B.s(kMixedLiquor, 28), c.metalPhosphate, 1e-12) << c.a;
    EXPECT_EQ(B.s(kMixedLiquor, 15), 4) << c.a;
  }
}

TEST(OwnLaneOutlets, GenerationFourTakesItsOwnBlock) {
  Lane L(504, 1);
  L.p1(2) = 1000;
  L.fv(1) = 1;
  L.s(1, 1) = 100;
  L.s(2, 1) = 50;
  L.BODB = 0.5;
  L.T = 11;
  for (int c = 1; c <= 21; ++c) L.y(1, c) = 10 * c;
  L.outlets();
  const auto out = [&](int e) { return L.s(kMixedLiquor, e); };
  EXPECT_EQ(out(1), 150);
  EXPECT_EQ(out(2), 11);
  const double B6 = 10 + 20 + 30 + 40 + 50 + 60;
  EXPECT_EQ(out(4), 70);
  EXPECT_EQ(out(5), 80 + 70);
  EXPECT_EQ(out(7), 90 + 0.5 * B6);
  // The biomass and the volatile solids beside it (410) are more than the stage's solids
  // (210) hold: the outlet writes those solids, all of them volatile, none below 0.
  EXPECT_EQ(out(9), 210);
  EXPECT_EQ(out(10), 0);
  const int carried[][2] = {{11, 10}, {12, 11}, {13, 14}, {14, 15}, {15, 12}, {16, 13},
                            {17, 16}, {18, 18}, {19, 17}, {20, 19}, {21, 3},  {22, 4},
                            {23, 1},  {24, 2},  {25, 5},  {26, 6}};
  for (const auto& [element, state] : carried) EXPECT_EQ(out(element), 10 * state) << element;
  // Solids that hold them: the rest is non-volatile.
  L.y(1, 21) = 1000;
  L.outlets();
  EXPECT_EQ(out(9), B6 + 200);
  EXPECT_EQ(out(10), 1000 - B6 - 200);
  // The particulate organic nitrogen holds the biomass nitrogen, at the populations'
  // contents: heterotrophs PAR(55), autotrophs PAR(58), phosphorus removers PAR(56).
  L.p1(L.L.PAR + 54) = 0.08, L.p1(L.L.PAR + 57) = 0.06, L.p1(L.L.PAR + 55) = 0.07;
  L.outlets();
  EXPECT_DOUBLE_EQ(out(14), 150 + 0.08 * (10 + 20) + 0.06 * (30 + 40) + 0.07 * (50 + 60));
}

// Mixed-liquor flows: the inflow less the waste flow that the controller sets; with two
// feeds both feeds count, and lane 561 counts the water of its dose flow into its stage
// (none from a dose per volume of the water passing, a flow not above 0, nor from a dose
// into no stage). A waste flow beyond the inflow leaves the outlet cleared.
TEST(OwnLaneOutlets, MixedLiquorIsTheInflowLessTheWaste) {
  const struct {
    int32_t code;
    int method;
    bool wasteOutlet;
    double pump, expected;
    double doseStage = 0, doseFlow = 0;
  } cases[] = {{561, 0, false, 0, 153, 1, 3},
               {561, 1, true, 2, 151, 1, 3},
               {561, 1, true, 2, 148, 1, -1},
               {561, 1, true, 2, 148, 2, 3},
               {501, 0, false, 0, 150},
               {501, 1, true, 2, 148},
               {503, 1, true, 2, 148},
               {4501, 0, false, 0, 180},
               {4501, 1, true, 2, 178},
               {4503, 1, true, 2, 178},
               {4505, 1, true, 2, 178},
               {502, 1, true, 500, 0},
               // Generation 4 without wastage draws none, whatever the pump flow says.
               {504, 0, true, 25, 150},
               {504, 1, true, 25, 125}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " method " << c.method);
    Lane L = outlet_lane(c.code);
    if (L.kind.twoFeed) L.s(kSecond, 1) = 30;
    if (!c.wasteOutlet) L.fields[4] = 0;
    L.p1(3) = c.method;
    L.p1(4) = 1, L.p1(5) = 1;
    L.p2(2) = c.pump, L.p2(3) = 24, L.p2(4) = 24;
    if (L.kind.variantB)
      L.p2(L.L.dose) = c.doseStage, L.p2(L.L.dose + 1) = 40, L.p2(L.L.dose + 2) = c.doseFlow;
    L.outlets();
    EXPECT_DOUBLE_EQ(L.s(kMixedLiquor, 1), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(L.s(kMixedLiquor, 2), 0);  // cleared whole
    }
    if (c.wasteOutlet && c.expected > 0) {
      EXPECT_EQ(L.s(kWaste, 1), c.method > 0 ? c.pump : 0.0);
    }
  }
}

// One stage without biomass, unaerated, no wastage: what remains of the derivatives is
// the stage balance (c_feed 10 + c_return 5 - y 15) / 1000 and the oxygen of endogenous
// respiration, 4e-6 O2 MLSS / (O2 + 0.1).
Lane transport_lane(int32_t code) {
  Lane L(code, 1);
  L.p1(2) = 1000;
  L.fv(1) = 1, L.ff(1) = 1, L.fr(1) = 1, L.tank(1) = 1;
  if (L.kind.generation == 3) {
    L.p1(L.L.METH) = 1;  // fixed KLa, at most KLAMAX (0)
    L.Y[0] = 15;
  }
  const double stage[11] = {10, 5, 3, 2, 4, 0, 0, 0, 0, 2000, 50};
  for (int c = 1; c <= 11; ++c)
    if (c < L.L.NS) L.y(1, c) = stage[c - 1];
  struct Inlet {
    int stream;
    double flow, temperature;
    std::vector<std::pair<int, double>> values;
  };
  const Inlet inlets[] = {{1,
                           10,
                           12,
                           {{5, 100},
                            {7, 60},
                            {9, 50},
                            {10, 30},
                            {11, 20},
                            {12, 1},
                            {15, 6},
                            {16, 0.5},
                            {19, 1},
                            {20, 1}}},
                          {L.ras(),
                           5,
                           18,
                           {{5, 5},
                            {7, 3000},
                            {9, 2500},
                            {10, 1500},
                            {11, 1},
                            {12, 8},
                            {15, 3},
                            {16, 1},
                            {19, 30},
                            {20, 20},
                            {21, 100},
                            {22, 50},
                            {23, 1000},
                            {24, 400}}}};
  for (const Inlet& in : inlets) {
    L.s(in.stream, 1) = in.flow;
    L.s(in.stream, 2) = in.temperature;
    for (const auto& [e, v] : in.values) L.s(in.stream, e) = v;
  }
  return L;
}

TEST(OwnLaneRates, StageBalanceOfOneStageWorkedByHand) {
  // Non-biomass particulate BOD: feed 60 - (0.1 + 1.0) seeded = 58.9, return 3000 - 1550.
  const struct {
    int32_t code;
    std::vector<double> feed, returned;
  } cases[] = {
      {501, {158.9, 20, 1, 0.5, 6, 0.1, 0, 1, 0, 16}, {1455, 1, 8, 1, 3, 100, 50, 1000, 400, 4000}},
      {502,
       {100, 20, 1, 0.5, 6, 0.1, 0, 1, 0, 80, 58.9},
       {5, 1, 8, 1, 3, 100, 50, 1000, 400, 4000, 1450}},
      {503,
       {100, 20, 1, 0.5, 6, 0.1, 0, 1, 0, 80, 58.9},
       {5, 1, 8, 1, 3, 100, 50, 1000, 400, 4000, 1450}},
      {505,
       {158.9, 20, 1, 0.5, 6, 0.1, 0, 1, 0, 16, 2},
       {1455, 1, 8, 1, 3, 100, 50, 1000, 400, 4000, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Lane L = transport_lane(c.code);
    L.rates();
    for (std::size_t k = 0; k < c.feed.size(); ++k) {
      const int v = static_cast<int>(k) + 1;
      double expected = (c.feed[k] * 10 + c.returned[k] * 5 - L.y(1, v) * 15) / 1000;
      if (v == O2) expected -= 4e-6 * 2 * 2000 / 2.1;
      EXPECT_NEAR(L.dy(1, v), expected, 1e-12) << "value " << v;
    }
    EXPECT_EQ(L.dy(1, L.L.NS), 0.0);  // the aeration integral: no set point
    EXPECT_EQ(L.integral_rate(), 0.0);
    if (L.kind.generation == 3) {
      EXPECT_NEAR(L.DY[0], -0.015, 1e-15);
    }
    // The stages take the feed in seeded (its terms above carry 0.1 g/m3 of autotrophs and
    // 1 of heterotrophs); the feed's record, which every unit after the lane reads, and the
    // return sludge's stay as they came.
    EXPECT_EQ(L.s(1, 21), 0.0);
    EXPECT_EQ(L.s(1, 23), 0.0);
    EXPECT_EQ(L.s(1, 25), 0.0);
    EXPECT_EQ(L.s(L.ras(), 25), 0.0);
  }
  // Both inlets at the lane temperature: no temperature change.
  Lane L = transport_lane(503);
  L.s(1, 2) = 15, L.s(2, 2) = 15;
  L.rates();
  EXPECT_EQ(L.DY[0], 0.0);
}

// The twin of a lane with two feeds: with no share of feed 2 in any stage the lane is its
// single-feed twin, but in generation 3 for the lane temperature, which takes feed 2's
// whole flow.
TEST(OwnLaneRates, TwoFeedLaneWithoutFeedTwoIsItsTwin) {
  const int32_t twins[][2] = {{501, 4501}, {506, 4506}, {502, 4502}, {507, 4507},
                              {503, 4503}, {509, 4509}, {505, 4505}, {508, 4508}};
  for (const auto& [single, pair] : twins) {
    SCOPED_TRACE(pair);
    Lane A = transport_lane(single == 508 ? 505 : single);
    A.kind = *own_lane_kind(single);
    for (int i : {1}) example_stage(A, i);
    A.rates();
    Lane B = transport_lane(pair);
    example_stage(B, 1);
    B.ff2(1) = 0;
    // Feed 2 at inlet 2, the return sludge at inlet 3 with the twin's values.
    for (int e = 1; e <= kStreamLength; ++e) B.s(3, e) = A.s(2, e);
    for (int e = 1; e <= kStreamLength; ++e) B.s(2, e) = 0;
    B.s(2, 1) = 40, B.s(2, 2) = 20, B.s(2, 9) = 0.05;
    B.rates();
    for (int k = 1 + A.L.lead; k <= static_cast<int>(A.DY.size()); ++k)
      EXPECT_EQ(B.DY[k - 1], A.DY[k - 1]) << "state " << k;
    EXPECT_EQ(B.s(2, 21), 0.0);  // feed 2's record as it came
    EXPECT_EQ(B.s(2, 23), 0.0);
    if (A.L.lead == 1) {
      EXPECT_NE(B.DY[0], A.DY[0]);
    }
  }
}

// Feed 2 into stage 2 of two: its own term in every fed value there, its solids whole.
TEST(OwnLaneRates, SecondFeedEntersItsOwnStages) {
  Lane L(4501, 2);
  L.p1(2) = 1000;
  L.fv(1) = 0.5, L.fv(2) = 0.5;
  L.ff(1) = 1, L.ff2(2) = 1, L.fr(1) = 1;
  L.tank(1) = 1, L.tank(2) = 2;
  L.s(1, 1) = 10, L.s(3, 1) = 5, L.s(2, 1) = 20;
  L.s(2, 9) = 100, L.s(2, 10) = 50, L.s(2, 11) = 30;
  L.s(1, 9) = 100, L.s(1, 10) = 50;
  L.rates();
  // Stage 2: nothing in the stages (states 0), so only the inlets remain.
  EXPECT_NEAR(L.dy(2, NH3), 20 * 30 / 500.0, 1e-12);
  EXPECT_NEAR(L.dy(2, MLSS), 20 * 150 / 500.0, 1e-12);
  EXPECT_NEAR(L.dy(1, MLSS), 10 * 0.2 * 150 / 500.0, 1e-12);
  EXPECT_EQ(L.dy(1, NH3), 0.0);
}

// An unaerated stage whose oxygen has run out keeps it in the base lanes, its oxygen's
// rate coming down to none as the oxygen runs out (at a billionth of a g/m3 a millionth of
// what it is at 1 g/m3, where the cut at 0 left it whole); the variants and the ditches
// let the balances move it.
TEST(OwnLaneRates, BaseLanesHoldTheOxygenOfAnUnaeratedStage) {
  const struct {
    int32_t code;
    bool held;
  } cases[] = {{501, true},   {506, false}, {601, false}, {502, true},  {507, false},
               {503, true},   {509, false}, {505, true},  {605, false}, {4501, true},
               {4506, false}, {4503, true}, {4509, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Lane L = transport_lane(c.code);
    L.y(1, O2) = 0.0;
    L.klamax(1) = 0.0;
    if (L.kind.twoFeed) {
      for (int e = 1; e <= kStreamLength; ++e) L.s(3, e) = L.s(2, e), L.s(2, e) = 0;
    }
    L.rates();
    if (c.held) {
      EXPECT_EQ(L.dy(1, O2), 0.0);
      L.y(1, O2) = 1.0;
      L.rates();
      const double whole = L.dy(1, O2);
      L.y(1, O2) = 1e-9;
      L.rates();
      EXPECT_LE(std::fabs(L.dy(1, O2)), 1e-6 * std::fabs(whole));
    } else {
      EXPECT_GT(L.dy(1, O2), 0.0);  // the feed's oxygen arrives
    }
  }
}

// The wastage controller measures the MLSS (value 10) of its stage, with two feeds too.
TEST(OwnLaneRates, WastageControllerMeasuresTheMlssOfItsStage) {
  for (int32_t code : {501, 502, 505, 4501, 4502, 4505, 503, 4503}) {
    SCOPED_TRACE(code);
    Lane L = transport_lane(code);
    L.p1(3) = 2, L.p1(4) = 1, L.p1(5) = 1;
    L.p2(1) = 1500;  // set point
    L.p2(2) = 1e6;   // a pump flow that does not limit
    L.p2(3) = 24;
    if (L.kind.generation == 3) L.p1(9) = 1, L.p1(10) = 10;  // gain, integral time
    L.y(1, MLSS) = 2000;
    L.y(1, X11) = 50;
    L.rates();
    EXPECT_EQ(L.integral_rate(), 500.0);
  }
}

// A ditch is a lane whose one recycle returns its recirculation flow from the last stage
// to the first.
TEST(OwnLaneRates, DitchRecirculatesFromItsLastStageToItsFirst) {
  const int32_t pairs[][2] = {{601, 506}, {602, 507}, {603, 509}, {605, 508}, {604, 504}};
  for (const auto& [ditch, lane] : pairs) {
    SCOPED_TRACE(ditch);
    Lane D(ditch, 4), A(lane, 4, 1);
    for (Lane* L : {&D, &A}) {
      L->p1(2) = 2000;
      for (int i = 1; i <= 4; ++i) {
        L->fv(i) = 0.25;
        if (L->kind.generation != 4) L->tank(i) = i;
        L->y(i, 1) = 10.0 * i;
        L->y(i, 3) = 2.0 + i;
        L->y(i, 4) = 1.0 + 0.1 * i;
      }
      L->ff(1) = 1, L->fr(1) = 1;
      L->s(1, 1) = 100, L->s(1, 5) = 80, L->s(1, 9) = 20;
      L->s(2, 1) = 50, L->s(2, 9) = 3000, L->s(2, 23) = 2000;
      if (L->kind.generation == 4)
        for (int p = 1; p <= 78; ++p) L->p1(L->L.PAR + p - 1) = 0.5;
    }
    D.p1(D.kind.generation == 4 ? 6 : 8) = 700;  // the recirculation flow
    A.from(1) = 4, A.to(1) = 1, A.rflow(1) = 700;
    D.rates();
    A.rates();
    for (std::size_t k = 0; k < D.DY.size(); ++k) EXPECT_EQ(D.DY[k], A.DY[k]) << "state " << k + 1;
  }
}

}  // namespace
}  // namespace velda::engine::own_test
