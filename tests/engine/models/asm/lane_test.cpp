// Lane hydraulics and the ASM1 and ASM3 lanes' routines on hand-made slices.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/asm/asm1_kinetics.h"
#include "models/asm/asm_lanes.h"
#include "models/asm/lane_hydraulics.h"

namespace velda::engine {
namespace {

constexpr double kBvs = 1.42, kBbm = 1.48;

// Four streams: 1 feed, 2 return sludge, 3 outflow, 4 waste.
struct Streams {
  std::vector<double> S = std::vector<double>(4 * 93, 0.0);
  double& at(int stream, int element) { return S[93 * (stream - 1) + element - 1]; }
  const double* record(int stream) const { return S.data() + 93 * (stream - 1); }
};

// A stream whose ASM1 translation is known: PartBOD holds the biomass (times B_BM) and
// 20 of slowly biodegradable substrate, PartOrgN the biomass nitrogen and 2 of X_ND.
void asm1_stream(Streams& s, int k, double Q, double T) {
  s.at(k, 1) = Q;
  s.at(k, 2) = T;
  s.at(k, 5) = 40;  // SolBOD
  s.at(k, 6) = 25;  // SolInertCOD
  s.at(k, 7) = 20 + kBbm * (10 + 3);
  s.at(k, 8) = 60;   // PartInertCOD
  s.at(k, 10) = 30;  // NonVolS
  s.at(k, 11) = 18;  // SolNH3
  s.at(k, 12) = 1;   // SolNO3
  s.at(k, 13) = 3;   // SolOrgN
  s.at(k, 14) = 2 + 0.086 * kBbm * 13;
  s.at(k, 15) = 5;    // SolPO4
  s.at(k, 16) = 0.5;  // SolO2
  s.at(k, 21) = 3;    // VAuto
  s.at(k, 23) = 10;   // VHet
}

TEST(LaneHydraulics, InflowMappingsTranslateTheStreamComponents) {
  Streams s;
  asm1_stream(s, 1, 100.0, 12.0);
  double in[13];
  asm1_inflow(s.record(1), kBbm, 0.086, in);
  const double asm1[13] = {25, 40, 60, 20, 10 * kBbm, 3 * kBbm, 0.5, 1, 18, 3, 2, 5, 30};
  for (int c = 0; c < 13; ++c) EXPECT_NEAR(in[c], asm1[c], 1e-12) << c + 1;
  // Biomass (19.24 g COD/m3 as named) that claims more than the stream's PartBOD is taken
  // as far as the PartBOD holds it, and then as far as the particulate organic nitrogen and
  // the ammonia hold its nitrogen, in its own proportions (10 to 3): no slowly biodegradable
  // substrate is left where the PartBOD holds it all, and none of the COD or nitrogen is
  // made. Taken as named, the biomass made 18.24 g COD/m3.
  struct Short {
    double partBOD, partOrgN, ammonia;
    double biomass, XS, XND;  // held biomass COD, substrate and X_ND, from the shares
  };
  for (const Short c : {Short{1.0, 0.1, 18.0, 1.0, 0.0, 0.1 - 0.086},
                        Short{1.0, 0.01, 0.02, 0.03 / 0.086, 1.0 - 0.03 / 0.086, 0.0}}) {
    SCOPED_TRACE(c.partOrgN);
    s.at(1, 7) = c.partBOD;
    s.at(1, 14) = c.partOrgN;
    s.at(1, 11) = c.ammonia;
    asm1_inflow(s.record(1), kBbm, 0.086, in);
    EXPECT_NEAR(in[4], c.biomass * 10.0 / 13.0, 1e-12);
    EXPECT_NEAR(in[5], c.biomass * 3.0 / 13.0, 1e-12);
    EXPECT_NEAR(in[3], c.XS, 1e-12);
    EXPECT_NEAR(in[10], c.XND, 1e-12);
    EXPECT_NEAR(in[3] + in[4] + in[5], c.partBOD, 1e-12);
  }

  Streams t;
  t.at(1, 5) = 40;
  t.at(1, 6) = 25;
  t.at(1, 7) = 200;
  t.at(1, 8) = 60;
  t.at(1, 9) = 150;
  t.at(1, 10) = 30;
  t.at(1, 11) = 18;
  t.at(1, 12) = 1;
  t.at(1, 15) = 5;
  t.at(1, 16) = 0.5;
  t.at(1, 17) = 7;   // PHBInVPRem
  t.at(1, 21) = 9;   // VAuto
  t.at(1, 23) = 90;  // VHet
  t.at(1, 29) = 6;   // Alkalinity
  double in3[14];
  asm3_inflow(t.record(1), 0.9, in3);
  const double asm3[14] = {0.5, 25, 40, 18, 0, 1, 6, 60, 200 - 99 / 0.9 - 7, 100, 7, 10, 180, 5};
  for (int c = 0; c < 14; ++c) EXPECT_NEAR(in3[c], asm3[c], 1e-12) << c + 1;
  // Biomass and stored products (117.0 g COD/m3 as named) beyond a PartBOD of 50 are taken
  // as far as it holds them, in their own proportions, and leave no substrate.
  t.at(1, 7) = 50;
  asm3_inflow(t.record(1), 0.9, in3);
  const double named = 99 / 0.9 + 7;
  EXPECT_NEAR(in3[8], 0.0, 1e-12);
  EXPECT_NEAR(in3[9], 50 * 100 / named, 1e-12);
  EXPECT_NEAR(in3[10], 50 * 7 / named, 1e-12);
  EXPECT_NEAR(in3[11], 50 * 10 / named, 1e-12);
}

// A lane's state slice for N stages of stride 14, component c of stage i set to f(i, c).
template <class F>
std::vector<double> lane_states(int N, int stride, double temperature, F f) {
  std::vector<double> Y(stride * N + 2, 0.0);
  Y[0] = temperature;
  for (int i = 1; i <= N; ++i)
    for (int c = 1; c < stride; ++c) Y[stride * (i - 1) + c] = f(i, c);
  return Y;
}

struct HydraulicsCase {
  int N;
  std::vector<double> FV, FF, FR, FROM, TO, QR;
  int wasteMethod, wasteStage;
  double Qw;
};

// Stage derivatives of the balance, worked out by hand per case below.
TEST(LaneHydraulics, SingleTankIsCompletelyMixedWhetherOrNotWasteIsDrawn) {
  for (const HydraulicsCase& hc : {HydraulicsCase{1, {1}, {1}, {1}, {}, {}, {}, 0, 1, 0.0},
                                   HydraulicsCase{1, {1}, {1}, {1}, {}, {}, {}, 2, 1, 30.0}}) {
    Streams s;
    asm1_stream(s, 1, 100.0, 12.0);
    asm1_stream(s, 2, 50.0, 18.0);
    s.at(4, 1) = hc.Qw;
    const auto Y = lane_states(1, 14, 15.0, [](int, int c) { return 10.0 * c; });
    std::vector<double> DY(Y.size(), -1.0);
    const double V = 500.0;
    IAHYD1(s.S.data(), 1, 2, 4, hc.N, Y.data(), DY.data(), 0, nullptr, nullptr, nullptr, V,
           hc.FV.data(), hc.FF.data(), hc.FR.data(), hc.wasteMethod, hc.wasteStage, kBbm, 0.086);
    double in1[13], in2[13];
    asm1_inflow(s.record(1), kBbm, 0.086, in1);
    asm1_inflow(s.record(2), kBbm, 0.086, in2);
    EXPECT_NEAR(DY[0], (100 * 12 + 50 * 18 - 150 * 15.0) / V, 1e-12);
    for (int c = 1; c <= 13; ++c)
      EXPECT_NEAR(DY[c], (100 * in1[c - 1] + 50 * in2[c - 1] - 150 * 10.0 * c) / V, 1e-9) << c;
    EXPECT_EQ(DY[14], -1.0);  // the aeration integral is not transported
  }
}

TEST(LaneHydraulics, StagesRecirculationAndWaste) {
  Streams s;
  asm1_stream(s, 1, 100.0, 12.0);
  asm1_stream(s, 2, 50.0, 12.0);
  s.at(4, 1) = 20.0;  // waste flow of the last output pass
  const auto Y = lane_states(3, 14, 12.0, [](int i, int c) { return 100.0 * i + c; });
  std::vector<double> DY(Y.size(), 0.0);
  const double V = 600.0;
  const std::vector<double> FV = {0.5, 0.25, 0.25}, FF = {1, 0, 0}, FR = {1, 0, 0};
  const std::vector<double> FROM = {3}, TO = {1}, QR = {200};
  IAHYD1(s.S.data(), 1, 2, 4, 3, Y.data(), DY.data(), 1, FROM.data(), TO.data(), QR.data(), V,
         FV.data(), FF.data(), FR.data(), 1, 2, kBbm, 0.086);
  double in1[13], in2[13];
  asm1_inflow(s.record(1), kBbm, 0.086, in1);
  asm1_inflow(s.record(2), kBbm, 0.086, in2);
  const auto C = [&](int i, int c) { return Y[14 * (i - 1) + c]; };
  for (int c = 1; c <= 13; ++c) {
    // Stage 1: feed, return and the recirculation from stage 3; 350 passes on.
    const double d1 = (100 * in1[c - 1] + 50 * in2[c - 1] + 200 * C(3, c) - 350 * C(1, c)) / 300.0;
    // Stage 2: 350 in, 20 wasted from it, 330 on.
    const double d2 = (350 * C(1, c) - 20 * C(2, c) - 330 * C(2, c)) / 150.0;
    // Stage 3: 330 in, 200 back to stage 1, 130 out of the lane.
    const double d3 = (330 * C(2, c) - 200 * C(3, c) - 130 * C(3, c)) / 150.0;
    EXPECT_NEAR(DY[c], d1, 1e-9) << c;
    EXPECT_NEAR(DY[14 + c], d2, 1e-9) << c;
    EXPECT_NEAR(DY[28 + c], d3, 1e-9) << c;
  }
}

// The ASM3 lane feeds no nitrogen gas: with every stage at 0 it stays 0 by transport.
TEST(LaneHydraulics, Asm3LaneFeedsNoNitrogenGas) {
  Streams s;
  asm1_stream(s, 1, 100.0, 12.0);
  asm1_stream(s, 2, 50.0, 12.0);
  const auto Y = lane_states(2, 15, 12.0, [](int, int c) { return c == 5 ? 0.0 : 1.0; });
  std::vector<double> DY(Y.size(), 0.0);
  const std::vector<double> FV = {0.5, 0.5}, FF = {0.5, 0.5}, FR = {1, 0};
  IAHYD3(s.S.data(), 1, 2, 4, 2, Y.data(), DY.data(), 0, nullptr, nullptr, nullptr, 400.0,
         FV.data(), FF.data(), FR.data(), 0, 1, kBbm, 0.9);
  EXPECT_EQ(DY[5], 0.0);
  EXPECT_EQ(DY[20], 0.0);
  EXPECT_NE(DY[4], 0.0);  // ammonium does come in
}

// ---- the lanes' routines ----

// ASM1 lane with N = 2 and one recirculation; its slices laid out as the lane reads them.
struct Asm1Lane {
  static constexpr int N = 2, m = 1;
  std::vector<double> P1, P2, Y, DY, X;
  int32_t record[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, 510};
  Streams s;

  explicit Asm1Lane(double method = 0.0) {
    P1 = {N, 1000.0, method, 2, 2, m, 8.0};
    P1.insert(P1.end(), {0.4, 0.6});  // FV
    P1.insert(P1.end(), {1.0, 0.0});  // FF
    P1.insert(P1.end(), {1.0, 0.0});  // FR
    P1.insert(P1.end(), {1.0, 2.0});  // TANK
    P1.insert(P1.end(), {2.0});       // FROM
    P1.insert(P1.end(), {1.0});       // TO
    const double kinetics[26] = {0.25,  0.07,  0.03, 0.098, 0.0125, 0.08,  0.002, 0.08, 0.0033,
                                 0.069, 0.125, 0.11, 20.0,  0.2,    0.5,   1.0,   0.4,  0.03,
                                 0.11,  0.67,  0.24, 0.8,   0.4,    0.086, 0.06,  0.08};
    P1.insert(P1.end(), kinetics, kinetics + 26);
    // gain, integral time, set point, pump flow, run time, cycle
    P2 = {0.01, 24.0, 2500.0, 30.0, 2.0, 24.0};
    P2.insert(P2.end(), {1, 1});              // METH: fixed
    P2.insert(P2.end(), {3.0, 5.0});          // K
    P2.insert(P2.end(), {1.0, 1.0});          // TAU_I
    P2.insert(P2.end(), {10.0, 10.0});        // KLAMAX
    P2.insert(P2.end(), {0.0, 0.0});          // KLAMIN
    P2.insert(P2.end(), {2, 2, 2, 2, 2, 2});  // SP1, SP2, SP3
    P2.insert(P2.end(), {120.0});             // QR
    Y = lane_states(N, 14, 14.0, [](int i, int c) { return 50.0 * i + 3.0 * c; });
    DY.assign(Y.size(), 0.0);
    X.assign(3 * N, 0.0);
    asm1_stream(s, 1, 100.0, 12.0);
    asm1_stream(s, 2, 60.0, 12.0);
    s.at(1, 3) = 7.0, s.at(2, 3) = 8.0;  // the inlets' pH
    s.at(3, 3) = 6.5;                    // pH and VFA that the outflow record held before the call
    s.at(3, 4) = 11.0;
  }
  ProcessRecord pr() const { return ProcessRecord(record); }
  void ASIAWQ1_derivatives() {
    ASIAWQ1(0.0, s.S.data(), pr(), P1.data(), P2.data(), Y.data(), DY.data(), X.data(), kBvs, kBbm);
  }
  void outputs(double t, bool isLane) {
    ASIAWQ1S(t, s.S.data(), pr(), P1.data(), P2.data(), Y.data(), kBvs, kBbm, isLane);
  }
  double stage(int i, int c) const { return Y[14 * (i - 1) + c]; }
};

// The derivative routine hands the building blocks the slices of the lane's layout:
// its sum equals the hydraulics, the aeration controller (fixed coefficients here) and
// the kinetics called on arrays set up by hand, and the wastage integral gets the
// error of the control stage's solids.
TEST(Asm1Lane, DerivativeRoutineUsesTheLaneLayout) {
  Asm1Lane lane(2.0);
  lane.P2[2] = 300.0;      // solids set point, below the control stage's solids
  lane.s.at(4, 1) = 10.0;  // waste flow of the last output pass
  lane.ASIAWQ1_derivatives();

  std::vector<double> expected(lane.Y.size(), 0.0);
  const double FV[2] = {0.4, 0.6}, FF[2] = {1, 0}, FR[2] = {1, 0}, FROM = 2, TO = 1, QR = 120;
  IAHYD1(lane.s.S.data(), 1, 2, 4, 2, lane.Y.data(), expected.data(), 1, &FROM, &TO, &QR, 1000.0,
         FV, FF, FR, 2, 2, kBbm, 0.086, lane.P1.data() + 17);
  const double KLA[2] = {3.0, 5.0};
  double X[4];
  IAWQ1(2, lane.Y.data() + 1, expected.data() + 1, 14.0, X, KLA, 8.0, lane.P1.data() + 17, 1000.0,
        FV, 14);
  for (int k = 1; k <= 2 * 14 + 1; ++k) {
    if (k == 15 || k == 29) continue;  // the aeration integrals
    EXPECT_NEAR(lane.DY[k - 1], expected[k - 1], 1e-9 * (1 + std::fabs(expected[k - 1]))) << k;
  }
  EXPECT_EQ(lane.DY[14], 0.0);
  EXPECT_EQ(lane.DY[28], 0.0);
  EXPECT_EQ(lane.X[0], 3.0);
  EXPECT_EQ(lane.X[1], 5.0);
  EXPECT_DOUBLE_EQ(lane.X[2], X[0]);
  EXPECT_DOUBLE_EQ(lane.X[5], X[3]);
  const double solids = (lane.stage(2, 3) + lane.stage(2, 4)) / kBvs +
                        (lane.stage(2, 5) + lane.stage(2, 6)) / kBbm + lane.stage(2, 13);
  EXPECT_NEAR(asm1_stage_solids(lane.Y.data(), 2, kBvs, kBbm), solids, 1e-12);
  EXPECT_NEAR(lane.DY[2 * 14 + 1], solids - 300.0, 1e-9);
}

TEST(Asm1Lane, OutletsWithoutWastage) {
  Asm1Lane lane(0.0);
  lane.s.at(4, 1) = 25.0;  // a waste flow left from before
  lane.s.at(4, 5) = 9.0;
  lane.outputs(0.0, true);
  // No waste: outlet 2 is cleared whole, outlet 1 carries both inflows.
  for (int e = 1; e <= 93; ++e) EXPECT_EQ(lane.s.at(4, e), 0.0) << e;
  EXPECT_EQ(lane.s.at(3, 1), 160.0);
  EXPECT_EQ(lane.s.at(3, 2), 14.0);
  // The lane models no pH: its inlets' pass on, weighted by their flows. It keeps no VFA
  // apart from its substrate: none leaves apart from the soluble BOD.
  EXPECT_NEAR(lane.s.at(3, 3), (100.0 * 7.0 + 60.0 * 8.0) / 160.0, 1e-12);
  EXPECT_EQ(lane.s.at(3, 4), 0.0);
  // The outflow translates back into the last stage's components.
  double in[13];
  asm1_inflow(lane.s.record(3), kBbm, 0.086, in);
  for (int c = 1; c <= 13; ++c) EXPECT_NEAR(in[c - 1], lane.stage(2, c), 1e-9) << c;
  const double VS =
      (lane.stage(2, 3) + lane.stage(2, 4)) / kBvs + (lane.stage(2, 5) + lane.stage(2, 6)) / kBbm;
  EXPECT_NEAR(lane.s.at(3, 9), VS, 1e-12);
}

TEST(Asm1Lane, WasteFlowFromTheWastageStage) {
  const struct {
    double t, pump, stale, waste;
  } cases[] = {
      {1.0, 30.0, 0.0, 30.0},    // inside the run time
      {3.0, 30.0, 0.0, 0.0},     // after it
      {1.0, 500.0, 0.0, 160.0},  // cut to the inflow
  };
  for (const auto& c : cases) {
    Asm1Lane lane(1.0);
    lane.P2[3] = c.pump;
    lane.s.at(4, 1) = c.stale;
    lane.outputs(c.t, true);
    EXPECT_EQ(lane.s.at(4, 1), c.waste) << c.t;
    EXPECT_EQ(lane.s.at(3, 1), 160.0 - c.waste);
    if (c.waste > 0.0) {
      EXPECT_NEAR(lane.s.at(4, 12), lane.stage(2, 8), 1e-12);  // nitrate of stage 2
    }
  }
}

// Under method 4 the return sludge is switched to the waste line during the run time;
// a waste flow left from an earlier pass plays no part.
TEST(Asm1Lane, ModeFourTakesTheReturnSludgeNotAStaleFlow) {
  Asm1Lane lane(4.0);
  lane.P2[2] = 0.0;  // solids far above the set point: run time at its limit
  lane.s.at(4, 1) = 140.0;
  lane.outputs(1.0, true);
  EXPECT_EQ(lane.s.at(4, 1), 60.0);
  EXPECT_EQ(lane.s.at(2, 1), 0.0);
  EXPECT_EQ(lane.s.at(3, 1), 100.0);
}

// The ditch has no recirculation lists: its kinetic parameters start at 4N + 8 whatever
// its sixth parameter holds.
TEST(Asm1Lane, DitchReadsItsKineticsAfterTheStageArrays) {
  Asm1Lane lane(0.0);
  lane.P1.erase(lane.P1.begin() + 15, lane.P1.begin() + 17);  // drop FROM and TO
  lane.P1[15 + 23] = 0.5;                                     // i_XB of the ditch
  lane.outputs(0.0, false);
  EXPECT_NEAR(lane.s.at(3, 14), 0.5 * (lane.stage(2, 5) + lane.stage(2, 6)) + lane.stage(2, 11),
              1e-12);
}

struct Asm3Lane {
  static constexpr int N = 1;
  std::vector<double> P1, P2, Y;
  int32_t record[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, 530};
  Streams s;
  Asm3Lane() {
    P1 = {N, 800.0, 0, 1, 1, 0, -1, 1.0, 1.0, 1.0, 1.0};
    const double defaults[46] = {
        0.058925, 0.069315, 0.02465,  0.104982, 0.147314, 0.069315, 0.005893, 0.069315,
        0.002946, 0.069315, 0.005893, 0.069315, 0.002946, 0.069315, 0.003608, 0.109861,
        0.001318, 0.091629, 2,        0.2,      0.5,      0.01,     0.1,      1,
        0.5,      1,        0.5,      0.102062, 0.040547, 1,        0.63,     0.54,
        0.85,     0.8,      0.24,     0.6,      0.01,     0.03,     0.02,     0.04,
        0.07,     0.75,     0.75,     0.9,      0.2,      0.0};
    P1.insert(P1.end(), defaults, defaults + 46);
    P2.assign(6 + 8 * N, 0.0);
    // S_O2 S_I S_S S_NH4 S_N2 S_NOX S_ALK X_I X_S X_H X_STO X_A X_SS S_P
    Y = {16.0, 1.5, 30, 12, 3, 15, 5, 4, 900, 150, 1600, 60, 100, 2600, 4.5, 0.0, 0.0};
    s.at(1, 1) = 100.0;
    s.at(2, 1) = 40.0;
  }
};

TEST(Asm3Lane, OutflowCarriesTheStreamDeterminandsOfTheStage) {
  Asm3Lane lane;
  ASIAWQ3S(0.0, lane.s.S.data(), ProcessRecord(lane.record), lane.P1.data(), lane.P2.data(),
           lane.Y.data(), kBvs, kBbm, true);
  const double VS = (900 + 150) / kBvs + (1600 + 100) / kBbm + 0.6 * 60;
  const struct {
    int element;
    double value;
  } expected[] = {{1, 140},
                  {2, 16},
                  {5, 12},
                  {6, 30},
                  {7, 150 + 1600 + 60 + 100},
                  {8, 900},
                  {9, VS},
                  {10, 2600 - VS},
                  {11, 3},
                  {12, 5},
                  {13, 0.03 * 12},
                  {14, 0.04 * 150 + 0.07 * 1700},
                  {15, 4.5},
                  {16, 1.5},
                  {17, 60},
                  {21, 90},
                  {23, 1440},
                  {29, 4},
                  {42, 0.3},
                  {43, 18}};
  for (const auto& e : expected) EXPECT_NEAR(lane.s.at(3, e.element), e.value, 1e-9) << e.element;
  // Fed to another ASM3 lane, the stream gives back the stage's biomass, storage,
  // substrate and solids.
  double in[14];
  asm3_inflow(lane.s.record(3), 0.9, in);
  for (int c : {9, 10, 11, 12, 13}) EXPECT_NEAR(in[c - 1], lane.Y[c], 1e-9) << c;
  EXPECT_NEAR(asm3_stage_solids(lane.Y.data(), 1), 2600.0, 0.0);
}

}  // namespace
}  // namespace velda::engine
