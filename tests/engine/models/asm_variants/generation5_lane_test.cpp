// The generation-5 lane with anoxic growth in every stage (model code 508), called
// directly: the derivatives of a state worked by hand, the anoxic and anaerobic switches
// at their thresholds in every stage, the wastage integral, the unaerated stage whose
// oxygen has run out, and the outlet records of its output routine.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "common/engine_arrays.h"
#include "models/asm_variants/generation5_hydraulics.h"
#include "models/asm_variants/generation5_lane.h"

namespace velda::engine {
namespace {

constexpr int kStride = 12;
constexpr double kBodBiomass = 1.48;
enum Value { BOD = 1, NH3, NO3, O2, PO4, XVIA, XNVA, XVIH, XNVH, MLSS, XPO4, DOError };

// Streams 1 feed, 2 return sludge, 3 mixed liquor, 4 waste sludge.
struct Lane {
  std::vector<double> S = std::vector<double>(4 * kStreamLength, 0.0);
  int32_t fields[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, 508};
  std::vector<double> P1, P2, Y, DY, X;
  double T = 20.0;

  Lane(int N, int m)
      : P1(4 * N + 2 * m + 10, 0.0),
        P2(4 + 3 * N + m, 0.0),
        Y(12 * N + 1, 0.0),
        DY(12 * N + 1, 0.0),
        X(3 * N, 0.0) {
    P1[0] = N;
    P1[7] = m;
  }
  int N() const { return static_cast<int>(P1[0]); }
  int m() const { return static_cast<int>(P1[7]); }
  double& s(int stream, int element) { return S[kStreamLength * (stream - 1) + element - 1]; }
  double& p1(int k) { return P1[k - 1]; }
  double& p2(int k) { return P2[k - 1]; }
  double& y(int stage, int c) { return Y[kStride * (stage - 1) + c - 1]; }
  double dy(int stage, int c) const { return DY[kStride * (stage - 1) + c - 1]; }
  // Stage lists of P1 (FV, FF, FR, TANK) and P2 (SP, KLAMIN, KLAMAX), stage i.
  double& fv(int i) { return p1(8 + i); }
  double& ff(int i) { return p1(8 + N() + i); }
  double& fr(int i) { return p1(8 + 2 * N() + i); }
  double& tank(int i) { return p1(8 + 3 * N() + i); }
  double& from(int j) { return p1(8 + 4 * N() + j); }
  double& to(int j) { return p1(8 + 4 * N() + m() + j); }
  double& uptake() { return p1(9 + 4 * N() + 2 * m()); }
  double& sp(int i) { return p2(4 + i); }
  double& klamin(int i) { return p2(4 + N() + i); }
  double& klamax(int i) { return p2(4 + 2 * N() + i); }
  double& rflow(int j) { return p2(4 + 3 * N() + j); }

  void rates() {
    ASAL5A(S.data(), ProcessRecord(fields), P1.data(), P2.data(), Y.data(), DY.data(), X.data(), T,
           kBodBiomass);
  }
  void outlets(double t = 0.0) {
    ASAL5S(t, S.data(), ProcessRecord(fields), P1.data(), P2.data(), Y.data(), T, kBodBiomass);
  }
};

// Two stages, the first unaerated and anaerobic, the second aerated with more nitrate
// than oxygen; a recirculation from stage 2 to stage 1, the controlled waste from stage 2.
Lane worked_lane() {
  Lane L(2, 1);
  L.p1(2) = 1000.0;
  L.p1(3) = 2;  // controlled wastage
  L.p1(4) = 2;
  L.p1(5) = 2;
  L.p1(6) = 3;  // faster nitrification
  L.p1(7) = 9.0;
  L.fv(1) = 0.4, L.fv(2) = 0.6;
  L.ff(1) = 1, L.fr(1) = 1;
  L.tank(1) = 1, L.tank(2) = 2;
  L.from(1) = 2, L.to(1) = 1;
  L.uptake() = 3.0;
  L.p2(1) = 3000.0, L.p2(2) = 50.0, L.p2(3) = 24.0, L.p2(4) = 24.0;
  L.sp(1) = 2.0, L.sp(2) = 2.0;
  L.klamin(2) = 1.0;
  L.klamax(2) = 10.0;  // stage 1 has none: unaerated
  L.rflow(1) = 200.0;
  const double stages[2][12] = {{40, 15, 0.8, 0.05, 6, 80, 40, 1500, 700, 3200, 60, 0.3},
                                {8, 3, 40, 0.3, 4, 90, 45, 1550, 720, 3300, 65, 0.4}};
  for (int i = 1; i <= 2; ++i)
    for (int c = 1; c <= 12; ++c) L.y(i, c) = stages[i - 1][c - 1];
  L.Y[24] = 5.0;  // wastage integral
  const struct {
    int stream;
    double values[16];
  } inlets[] = {{1, {100, 120, 150, 100, 30, 30, 0.5, 7, 0.5, 0.2, 0.3, 0, 0, 5, 2, 0}},
                {2, {80, 6, 6010, 4100, 1900, 2, 8, 3, 1, 80, 40, 150, 70, 2600, 1200, 0}}};
  const int elements[16] = {1, 5, 7, 9, 10, 11, 12, 15, 16, 19, 20, 21, 22, 23, 24, 25};
  for (const auto& in : inlets)
    for (int k = 0; k < 16; ++k) L.s(in.stream, elements[k]) = in.values[k];
  L.s(4, 1) = 5.0;  // the waste flow that the output pass left
  return L;
}

// The return sludge's particulate BOD and volatile solids hold its biomass (1.48 x 4020 g
// of BOD beside 60.4 g of substrate, which stage 1 takes in at 80 / 400 of it).
// Worked by hand from the balances and the generation-5 kinetics at 20 degrees Celsius:
// transport, oxygen control (stage 2: KLa 1.3 (2 x 0.4 + 1.7) = 3.25), wastage
// integral (3300 - 3000), nitrate use in aerated stage 2, phosphorus uptake everywhere
// (stage 1 is anaerobic).
TEST(Generation5Lane, WorkedStateGivesTheHandWorkedDerivatives) {
  Lane L = worked_lane();
  const std::vector<double> P1 = L.P1;
  L.rates();
  const double expected[25] = {-90.19998023504391,
                               -7.238598226841379,
                               23.353598226841378,
                               -144.2998461035424,
                               -5.585969759002976,
                               -0.8794560709263448,
                               -1.7,
                               12.448991966765874,
                               -68.0,
                               -42.205464104160484,
                               3.860969759002977,
                               0.0,
                               -217.68114109447032,
                               -3.9341733607667333,
                               -100.45277528880442,
                               -21.968846979102107,
                               -3.2355640486164985,
                               -5.871966398902663,
                               -3.3916666666666666,
                               118.40769050943884,
                               -16.266666666666666,
                               87.20239077720282,
                               1.3355640486164986,
                               1.7,
                               300.0};
  for (int k = 0; k < 25; ++k)
    EXPECT_NEAR(L.DY[k], expected[k], 1e-12 * std::fabs(expected[k]) + 1e-12) << "state " << k + 1;
  const double outputs[4] = {0.0, 3.25, 0.0, 16.965};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(L.X[k], outputs[k], 1e-12) << "output " << k + 1;
  // The stages take in a feed without autotrophs or phosphorus-removing biomass seeded
  // (the derivatives above hold its seed), its heterotrophs as they come; the feed's
  // record and the return sludge's stay as they came.
  EXPECT_EQ(L.s(1, 21), 0.0);
  EXPECT_EQ(L.s(1, 23), 5.0);
  EXPECT_EQ(L.s(1, 25), 0.0);
  EXPECT_EQ(L.s(2, 25), 0.0);
  EXPECT_EQ(L.P1, P1);

  // A saturation asked to be computed (-1) serves the call at 9.0790 g/m3 (20 degrees
  // Celsius) and stays -1 in the parameters.
  Lane C = worked_lane();
  C.p1(7) = -1.0;
  C.rates();
  EXPECT_NEAR(C.X[3], 3.25 * (std::exp(1.0 / (0.004065 * 20.0 + 0.372017)) - 0.3) * 0.6, 1e-12);
  EXPECT_NEAR(C.X[3], 3.25 * (9.0790 - 0.3) * 0.6, 1e-3);
  EXPECT_EQ(C.p1(7), -1.0);
}

// The lane conserves phosphorus in every call: what the derivatives gain over the
// stage volumes is what the inlets bring less what the outlets carry.
TEST(Generation5Lane, PhosphorusBalanceOfOneCallCloses) {
  for (const int method : {0, 1, 2}) {
    SCOPED_TRACE(method);
    Lane L = worked_lane();
    L.p1(3) = method;
    L.p2(2) = 7.0;  // pump flow
    L.outlets();
    L.rates();
    const auto phosphorus = [&](int s) {
      return L.s(s, 1) * (L.s(s, 15) + L.s(s, 19) + L.s(s, 20));
    };
    double held = 0.0;
    for (int i = 1; i <= 2; ++i) held += 1000.0 * L.fv(i) * (L.dy(i, PO4) + L.dy(i, XPO4));
    const double in = phosphorus(1) + phosphorus(2), out = phosphorus(3) + phosphorus(4);
    EXPECT_NEAR(held, in - out, 1e-12 * in);
    EXPECT_NEAR(L.s(3, 1) + L.s(4, 1), 180.0, 1e-12);  // water
    if (method == 0) {
      EXPECT_EQ(L.s(4, 1), 0.0);  // no stale waste flow
    }
  }
}

// Three aerated stages without flow, ammonia or solids, so that nitrate moves only with
// anoxic growth and oxygen only with transfer and aerobic BOD removal.
Lane still_lane() {
  Lane L(3, 0);
  L.p1(2) = 900.0;
  L.p1(7) = 9.0;
  for (int i = 1; i <= 3; ++i) {
    L.fv(i) = 1.0 / 3.0;
    L.tank(i) = i;
    L.klamax(i) = 5.0;  // no set point: each stage at its highest KLa
    L.y(i, BOD) = 30.0;
    L.y(i, XVIH) = 1000.0;
    L.y(i, XNVH) = 400.0;
  }
  return L;
}

TEST(Generation5Lane, AeratedStagesGrowAnoxicallyFromTheTieOn) {
  // Oxygen 0.1 gives the switch 0.5, as nitrate 10 does: at the tie half the growth runs
  // on nitrate, and the share passes from 0 to 1 over 0.01 of the switches' difference
  // about it; beyond that band all of it runs on the acceptor whose switch is higher.
  const double sO = 0.1 / 0.2, tie = 9.999 / 19.999;
  const struct {
    double O2, NO3, share;  // the share on nitrate
  } cases[] = {{0.1, 10.0, 0.5}, {0.1, 9.999, 0.5 + (tie - sO) / 0.02},
               {0.1, 40.0, 1.0}, {2.0, 10.0, 0.0},
               {0.0, 0.5, 1.0},  {2.0, 0.0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "O2 " << c.O2 << ", NO3 " << c.NO3);
    Lane L = still_lane();
    // The case in every stage, each aerated.
    for (int i = 1; i <= 3; ++i) L.y(i, O2) = c.O2, L.y(i, NO3) = c.NO3;
    L.rates();
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(L.X[i - 1], 5.0);
      const double removed = -L.dy(i, BOD);
      ASSERT_GT(removed, 0.0);
      const double transfer = 5.0 * (9.0 - c.O2);
      // The substrate removed on each acceptor, by its yield (1.1 on oxygen, 0.66 on nitrate).
      const double onNitrate = c.share / 0.66 / ((1.0 - c.share) / 1.1 + c.share / 0.66) * removed;
      EXPECT_NEAR(L.dy(i, NO3), -0.3663 * onNitrate, 1e-12 * removed);
      EXPECT_NEAR(L.dy(i, O2), transfer - (removed - onNitrate), 1e-12 * transfer);
    }
  }
}

TEST(Generation5Lane, OneAnaerobicStageSwitchesPhosphorusUptakeOnInEveryStage) {
  // Stage 2 only is near anaerobic: oxygen at most 0.1 and nitrate at most 1 count.
  const struct {
    double O2, NO3;
    bool uptake;
  } cases[] = {{0.1, 1.0, true}, {0.0, 0.0, true}, {0.100001, 1.0, false}, {0.1, 1.000001, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "O2 " << c.O2 << ", NO3 " << c.NO3);
    Lane L = still_lane();
    L.uptake() = 4.0;
    for (int i : {1, 3}) L.y(i, O2) = 2.0, L.y(i, NO3) = 5.0;
    L.y(2, O2) = c.O2;
    L.y(2, NO3) = c.NO3;
    L.rates();
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(i);
      // Per cent of the heterotrophs' growth, which is all that moves them here.
      const double grown = L.dy(i, XVIH);
      EXPECT_NEAR(L.dy(i, XPO4), c.uptake ? 0.04 * grown : 0.0, 1e-12 * grown);
      EXPECT_EQ(L.dy(i, PO4), -L.dy(i, XPO4));
    }
  }
}

// Without recirculations the uptake factor follows the stage lists directly.
TEST(Generation5Lane, UptakeFactorFollowsTheStageListsWithoutRecirculation) {
  Lane L = still_lane();
  ASSERT_EQ(L.m(), 0);
  L.p1(4 * 3 + 9) = 2.5;
  L.y(1, O2) = 0.0;  // anaerobic
  L.y(3, O2) = 2.0, L.y(3, NO3) = 5.0;
  L.rates();
  ASSERT_GT(L.dy(3, XVIH), 0.0);
  EXPECT_NEAR(L.dy(3, XPO4), 0.025 * L.dy(3, XVIH), 1e-12 * L.dy(3, XVIH));
}

TEST(Generation5Lane, WastageIntegralMovesOnlyUnderControl) {
  const struct {
    int method;
    double measuredStageMLSS, integral, expected;
  } cases[] = {
      {0, 5000.0, 7.0, 0.0},           // no wastage: frozen
      {1, 5000.0, 7.0, 0.0},           // a fixed flow: frozen
      {2, 3300.0, 5.0, 300.0},         // controlled: the error, MLSS less the set point
      {2, 2900.0, 4800.0, -100.0},     // below the set point while the output is positive
      {2, 2900.0, -24.0, 0.0},         // below it with the output at 0: held
      {3, 9000.0, 24.0 * 800.0, 0.0},  // beyond the run-time limit (24 h): held
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << ", MLSS " << c.measuredStageMLSS);
    Lane L = worked_lane();
    L.p1(3) = c.method;
    L.y(2, MLSS) = c.measuredStageMLSS;
    L.Y[24] = c.integral;
    L.DY[24] = -9.0;
    L.rates();
    EXPECT_EQ(L.DY[24], c.expected);
  }
}

// A stage whose oxygen has run out and which has no aeration keeps the balances'
// oxygen derivative: nothing holds it at 0.
TEST(Generation5Lane, UnaeratedStageWithoutOxygenKeepsItsTransportTerm) {
  Lane L = worked_lane();
  L.y(1, O2) = 0.0;
  L.rates();
  EXPECT_EQ(L.X[0], 0.0);
  EXPECT_EQ(L.X[2], 0.0);
  // The transport alone, from the hydraulics on their own.
  Lane H = worked_lane();
  H.y(1, O2) = 0.0;
  ASHYD5(H.S.data(), 1, 2, 4, kStride, 2, H.Y.data(), H.DY.data(), 1, &H.from(1), &H.to(1),
         &H.rflow(1), 1000.0, &H.fv(1), &H.ff(1), &H.fr(1), 2, kBodBiomass, 2);
  EXPECT_GT(H.dy(1, O2), 0.0);
  EXPECT_NEAR(L.dy(1, O2), H.dy(1, O2), 1e-12 * H.dy(1, O2));
}

TEST(Generation5Lane, HydraulicsFeedTheFifthOfTheFeedSolidsAndBothPolyphosphates) {
  // One stage, feed and return sludge of the same flow and the same solids: the MLSS
  // gains them 0.2 to 1; the stored phosphorus gains both polyphosphate values.
  Lane L(1, 0);
  for (int s : {1, 2}) {
    L.s(s, 1) = 50.0;
    L.s(s, 9) = 300.0;
    L.s(s, 10) = 100.0;
    L.s(s, 19) = 2.0;
    L.s(s, 20) = 3.0;
  }
  const double one = 1.0;
  std::vector<double> Y(13, 0.0), DY(13, -9.0);
  ASHYD5(L.S.data(), 1, 2, 0, kStride, 1, Y.data(), DY.data(), 0, nullptr, nullptr, nullptr, 100.0,
         &one, &one, &one, 1, kBodBiomass, 0);
  EXPECT_DOUBLE_EQ(DY[MLSS - 1], (50.0 * 0.2 * 400.0 + 50.0 * 400.0) / 100.0);
  EXPECT_DOUBLE_EQ(DY[XPO4 - 1], 100.0 * 5.0 / 100.0);
  EXPECT_EQ(DY[DOError - 1], -9.0);
  EXPECT_EQ(DY[12], -9.0);
}

TEST(Generation5Lane, OutletRecordsSplitTheStoredPhosphorusByTheViableHeterotrophs) {
  const struct {
    double XVIH, XNVH, viable, nonViable;
  } cases[] = {{600, 200, 30, 10}, {0, 0, 0, 40}};
  for (const auto& c : cases) {
    Lane L(1, 0);
    L.p1(7) = 9.0;
    L.fv(1) = 1.0;
    L.s(1, 1) = 100.0;
    L.s(2, 1) = 50.0;
    L.s(3, 6) = 7.5;  // a value the model does not produce keeps what it held
    L.s(4, 1) = 3.0;  // a stale waste flow
    L.y(1, XVIA) = 10, L.y(1, XNVA) = 20, L.y(1, XVIH) = c.XVIH, L.y(1, XNVH) = c.XNVH;
    L.y(1, MLSS) = 3000, L.y(1, XPO4) = 40, L.y(1, BOD) = 5, L.y(1, NH3) = 1, L.y(1, NO3) = 8;
    L.y(1, O2) = 2, L.y(1, PO4) = 3;
    L.T = 12.0;
    L.outlets();
    const double biomass = 30.0 + c.XVIH + c.XNVH;
    EXPECT_EQ(L.s(3, 1), 150.0);  // no wastage: feed and return sludge
    EXPECT_EQ(L.s(3, 2), 12.0);   // the ambient temperature
    EXPECT_EQ(L.s(3, 5), 5.0);
    EXPECT_EQ(L.s(3, 6), 7.5);
    EXPECT_NEAR(L.s(3, 7), kBodBiomass * biomass, 1e-12 * biomass);
    EXPECT_EQ(L.s(3, 9), biomass);
    EXPECT_EQ(L.s(3, 10), 3000.0 - biomass);
    EXPECT_EQ(L.s(3, 19), c.viable);
    EXPECT_EQ(L.s(3, 20), c.nonViable);
    for (const auto& [element, c2] : {std::pair{11, NH3},
                                      {12, NO3},
                                      {15, PO4},
                                      {16, O2},
                                      {21, XVIA},
                                      {22, XNVA},
                                      {23, XVIH},
                                      {24, XNVH}})
      EXPECT_EQ(L.s(3, element), L.y(1, c2)) << element;
    // Without wastage the waste line carries nothing.
    for (int e = 1; e <= kStreamLength; ++e) EXPECT_EQ(L.s(4, e), 0.0) << e;
  }
}

TEST(Generation5Lane, FixedWastageDrawsFromTheWastageStage) {
  Lane L(2, 0);
  L.p1(3) = 1;
  L.p1(4) = 1;
  L.p1(5) = 2;
  L.p2(2) = 2.0, L.p2(3) = 24.0, L.p2(4) = 24.0;  // 2 m3/h all day
  L.s(1, 1) = 100.0;
  L.s(2, 1) = 50.0;
  L.y(1, MLSS) = 2500.0;
  L.y(2, MLSS) = 3500.0;
  L.outlets(5.0);
  EXPECT_EQ(L.s(4, 1), 2.0);
  EXPECT_EQ(L.s(4, 10), 2500.0);  // from stage 1
  EXPECT_EQ(L.s(3, 1), 148.0);
  EXPECT_EQ(L.s(3, 10), 3500.0);  // from the last stage
  // After the run time of the cycle the pump stands and the record is cleared.
  L.p2(3) = 4.0;
  L.outlets(5.0);
  EXPECT_EQ(L.s(4, 1), 0.0);
  EXPECT_EQ(L.s(4, 10), 0.0);
  EXPECT_EQ(L.s(3, 1), 150.0);
}

// Diversion (method 4): while the controller's run time lasts, the return sludge goes to
// the waste line as it arrived and the lane keeps only its feed, drawing nothing.
TEST(Generation5Lane, DiversionSendsTheReturnSludgeToTheWasteLine) {
  Lane L(2, 0);
  L.p1(2) = 1000.0;
  L.p1(3) = 4;
  L.p1(4) = 2;
  L.p1(5) = 2;
  L.fv(1) = L.fv(2) = 0.5;
  L.ff(1) = L.fr(1) = 1.0;
  L.tank(1) = 1, L.tank(2) = 2;
  L.p2(1) = 2000.0, L.p2(2) = 5.0, L.p2(3) = 12.0,
  L.p2(4) = 24.0;  // run time 0.01 (I/24 + e), at most 12 h
  L.s(1, 1) = 100.0;
  L.s(2, 1) = 50.0;
  L.s(2, 10) = 2500.0;
  L.s(2, 29) = 3.5;  // a value the lane does not model travels with the diverted sludge
  L.y(2, MLSS) = 3000.0;
  L.outlets(1.0);  // the run time is 10 h
  EXPECT_EQ(L.s(4, 1), 50.0);
  EXPECT_EQ(L.s(4, 10), 2500.0);
  EXPECT_EQ(L.s(4, 29), 3.5);
  EXPECT_EQ(L.s(2, 1), 0.0);
  EXPECT_EQ(L.s(3, 1), 100.0);
  L.rates();
  EXPECT_EQ(L.dy(2, MLSS), -100.0 * 3000.0 / 500.0);  // the feed's flow alone leaves stage 2
  // Past the run time the return sludge comes back to the lane.
  L.s(2, 1) = 50.0;
  L.outlets(11.0);
  EXPECT_EQ(L.s(4, 1), 0.0);
  EXPECT_EQ(L.s(2, 1), 50.0);
  EXPECT_EQ(L.s(3, 1), 150.0);
}

}  // namespace
}  // namespace velda::engine
