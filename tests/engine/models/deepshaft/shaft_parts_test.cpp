// The pieces every deep shaft shares: the gas march and its oxygen balance, the ring's
// transport, the wastage pumps, and the degasser.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "models/deepshaft/airlift_correlations.h"
#include "models/deepshaft/degasser.h"
#include "models/deepshaft/shaft_frame.h"
#include "models/deepshaft/shaft_gas.h"
#include "models/deepshaft/shaft_transport.h"
#include "numeric/water_properties.h"
#include "velda32v5.h"

namespace velda::engine::deepshaft {
namespace {

constexpr double kRatio = 0.21 / 0.79;

// A five-section shaft's layout and output slice with its stage map built, every stage
// with a transfer coefficient and pressure, and its geometry.
struct GasFixture {
  ShaftLayout L;
  std::vector<double> X;
  ShaftOutputs o;
  AirliftGeometry g;
  double VT = 0.0;

  GasFixture() {
    L.M = 50;
    L.c = {.c1 = 2, .c2 = 2, .c3 = 3, .c4 = 4, .c5 = 2};
    L.h = 5.0;
    L.N = stage_count(L.c, L.h);
    L.ND = downcomer_stages(L.c, L.h);
    L.C = 13;
    X.assign(L.output_count(), 0.0);
    o = ShaftOutputs::of(X.data(), L);
    g.shaftDepth = 100.0;
    g.degasserDepth = 5.0;
    g.downcomerDepth = 40.0;
    g.csaDowncomer = 0.8;
    g.csaRiser = 0.7;
    g.degasserCSA1 = 3.0;
    g.degasserCSA2 = 2.5;
    const double H = 100.0, h = 5.0;
    const double Vdc = 0.8 * (H - h), Vr = 0.7 * (H - h), Vd1 = 3.0 * h, Vd2 = 2.5 * h;
    VT = Vdc + Vr + Vd1 + Vd2;
    DIVSTAGE(o.FV.data(), o.FL.data(), L.N, L.c, 40.0, H, h, Vdc, Vr, VT, Vd1, Vd2);
    for (int i = 1; i <= L.N; ++i) {
      o.KLAS(i) = i <= L.ungassed() ? 0.0 : 20.0 + 3.0 * i;
      o.PRS(i) = 101325.0 + 9000.0 * (i <= L.ND ? i : L.N + 1 - i);
      o.YG(i) = 0.05;  // whatever the last call left
    }
  }

  // Marches the gas through the aerated stages with dissolved oxygen SO(i); returns the
  // oxygen the liquid gains (mol/h) and checks each stage's volume is its area times length.
  double march(GasMarch& gas, double (*SO)(int)) {
    double gained = 0.0;
    for (int i = L.ungassed() + 1; i <= L.N; ++i) {
      const double A = stage_area(i, L, g);
      EXPECT_NEAR(A * o.FL(i), o.FV(i) * VT, 1e-9) << i;
      gained += gas.stage(i, SO(i), A) * A * o.FL(i) / 32.0;
    }
    return gained;
  }
};

double H15() { return HENRY(15.0); }
double Pw15() { return WATER::VapourPressure(15.0); }

TEST(ShaftGas, TheOxygenTheGasGivesUpIsTheOxygenTheLiquidTakes) {
  GasFixture f;
  int m = 0;
  MARK(m, f.L.c, f.L.N, 100.0, 80.0, 5.0);
  ASSERT_EQ(m, f.L.ND + 1);
  for (int riserStage : {m, m + 2}) {
    const double D = 6.0, R = 3.0;
    GasMarch gas(f.L, f.o, D, R, kRatio, riserStage, H15(), Pw15());
    // Some stages take oxygen up, the last ones are supersaturated and strip it.
    const double gained = f.march(gas, [](int i) { return i < 11 ? 2.0 : 60.0; });
    const double given = 3600.0 * ((D + R) * kRatio - (D + R) * gas.off_gas());
    EXPECT_NEAR(gained, given, 1e-9 * std::fabs(given)) << riserStage;
    EXPECT_NE(gained, 0.0);
  }
}

TEST(ShaftGas, TheFirstAeratedStageTakesTheSuppliedGasAtEveryCall) {
  GasFixture f;
  const int first = f.L.ungassed() + 1;
  GasMarch gas(f.L, f.o, 6.0, 0.0, 1.0, 0, H15(), Pw15());
  EXPECT_EQ(f.o.YG(first), 1.0);
  EXPECT_EQ(f.o.YG(first - 1), 0.05);  // above the injection: not the march's
}

TEST(ShaftGas, WithoutInertGasNoStageTransfersAndTheGasStaysAsItWas) {
  GasFixture f;
  GasMarch gas(f.L, f.o, 0.0, 0.0, 1e99, 0, H15(), Pw15());
  const double gained = f.march(gas, [](int) { return 5.0; });
  EXPECT_EQ(gained, 0.0);
  for (int i = f.L.ungassed() + 2; i <= f.L.N; ++i) EXPECT_EQ(f.o.YG(i), 0.05) << i;
}

TEST(ShaftGas, RiserGasAloneStartsAtItsStage) {
  GasFixture f;
  const int m = f.L.ND + 2;
  GasMarch gas(f.L, f.o, 0.0, 3.0, kRatio, m, H15(), Pw15());
  double before = 0.0;
  for (int i = f.L.ungassed() + 1; i <= f.L.N; ++i) {
    const double t = gas.stage(i, 2.0, stage_area(i, f.L, f.g));
    if (i < m) before += std::fabs(t);
    if (i == m) {
      EXPECT_DOUBLE_EQ(f.o.YG(m), kRatio);
    }
  }
  EXPECT_EQ(before, 0.0);
}

TEST(ShaftGas, StageProfilesAverageTheNodesOfEachStage) {
  GasFixture f;
  MAPS(f.o.IMAP.data(), f.L.N, f.L.c, 100.0, 40.0, 5.0, 50);
  for (int j = 1; j <= 51; ++j) {
    f.o.KLAD(j) = 0.001 * j;
    f.o.KLAR(j) = 0.002 * j;
    f.o.PD(j) = 1e5 + j;
    f.o.PR(j) = 2e5 + j;
  }
  stage_profiles(f.L, f.o);
  // IMAP 1, 2, 4, 12, 21, 31, 41, 51 | 51, 39, 27, 15, 4, 2, 1 for this shaft.
  EXPECT_EQ(f.o.KLAS(4), 0.0);                            // above the injection
  EXPECT_DOUBLE_EQ(f.o.PRS(4), 1e5 + (12 + 21) / 2.0);    // nodes 12 to 21
  EXPECT_NEAR(f.o.KLAS(5), 3600.0 * 0.001 * 26.0, 1e-9);  // nodes 21 to 31
  EXPECT_NEAR(f.o.KLAS(8), 3600.0 * 0.002 * 45.0, 1e-9);  // riser, 51 down to 39
  EXPECT_DOUBLE_EQ(f.o.PRS(13), 2e5 + 1.5);               // nodes 2 down to 1
}

TEST(ShaftTransport, AUniformRingStaysUniformWhateverLeavesIt) {
  // Everything at one composition: with or without wastage, every derivative is 0, so
  // the effluent and the wastage together carry out exactly what the inflows bring.
  const int N = 5, C = 3;
  std::vector<double> Y = {15.0}, DY(1 + N * C, 1.0), FV = {0.1, 0.2, 0.3, 0.2, 0.2};
  for (int i = 0; i < N; ++i) Y.insert(Y.end(), {4.0, 7.0, 1.5});
  const double F[3] = {4.0, 7.0, 1.5};
  const ShaftInflows in{10.0, 30.0, 15.0, 15.0, F, F, nullptr};
  ShaftStep st;
  double rec1[93] = {10.0}, rec2[93] = {30.0};
  st.in1 = rec1;
  st.in2 = rec2;
  st.circulation = 400.0;
  shaft_transport(in, return_flow(st), st.circulation, N, C, Y.data(), DY.data(), 50.0, FV.data());
  for (double d : DY) EXPECT_EQ(d, 0.0);
  // All the circulation leaves when it is only the inflow.
  st.circulation = 40.0;
  EXPECT_EQ(return_flow(st), 0.0);
  EXPECT_EQ(return_flow(st, 2.0), 0.0);
  st.circulation = 100.0;
  EXPECT_EQ(return_flow(st, 2.0), 58.0);
}

TEST(ShaftTransport, TheTemperatureFollowsTheInflowsOverTheWholeShaft) {
  const int N = 2, C = 1;
  std::vector<double> Y = {15.0, 1.0, 1.0}, DY(3, 0.0), FV = {0.5, 0.5};
  const double F[1] = {1.0};
  shaft_transport({10.0, 30.0, 20.0, 10.0, F, F, nullptr}, 0.0, 1000.0, N, C, Y.data(), DY.data(),
                  80.0, FV.data());
  EXPECT_DOUBLE_EQ(DY[0], (10.0 * 20.0 + 30.0 * 10.0 - 40.0 * 15.0) / 80.0);
}

TEST(ShaftPumps, RunForTheFirstHoursOfEveryInterval) {
  // Operations 9 to 11: flow 10 m3/h, run time 2 h, interval 24 h.
  std::vector<double> U(13, 0.0);
  U[8] = 10.0;
  U[9] = 2.0;
  U[10] = 24.0;
  struct Case {
    double t, QW;
  };
  for (const Case& c : {Case{0.0, 10.0}, Case{2.0, 10.0}, Case{2.01, 0.0}, Case{23.9, 0.0},
                        Case{24.0, 10.0}, Case{26.0, 10.0}, Case{26.5, 0.0}})
    EXPECT_EQ(wastage_flow(c.t, 100.0, U.data()), c.QW) << c.t;
  EXPECT_EQ(wastage_flow(1.0, 6.0, U.data()), 6.0);  // never more than the inflow
  U[10] = 0.0;
  EXPECT_EQ(wastage_flow(13.0, 100.0, U.data()), 10.0);  // no interval: always
}

TEST(Degasser, SaturationWithAirAtItsPressure) {
  struct Case {
    double T, Cs;
  };
  for (const Case& c : {Case{10.0, 11.23}, Case{20.0, 9.06}, Case{30.0, 7.56}})
    EXPECT_NEAR(degasser_saturation(760.0, c.T), c.Cs, 0.01) << c.T;
  const double pw = WATER::VapourPressure(20.0) * 760.0 / 101325.0;  // mmHg
  EXPECT_EQ(degasser_saturation(pw * 0.999, 20.0), 0.0);
  EXPECT_EQ(degasser_saturation(0.0, 20.0), 0.0);
}

TEST(Degasser, CapsOnlyTheExcessAndCopiesTheRest) {
  std::vector<double> S(2 * 93, 0.0);
  for (int e = 0; e < 93; ++e) S[e] = 1.0 + e;
  S[1] = 20.0;  // temperature
  const int32_t fields[11] = {1, 0, 0, 2, 0, 0, 0, 1, 0, 0, 2751};
  const ProcessRecord pr(fields);
  for (double DO : {25.0, 5.0}) {
    S[VELDA_SR_SOL_O2 - 1] = DO;
    const double U[1] = {760.0};
    DEGAS1(S.data(), pr, U);
    for (int e = 0; e < 93; ++e) {
      if (e == VELDA_SR_SOL_O2 - 1) continue;
      EXPECT_EQ(S[93 + e], S[e]) << e;
    }
    EXPECT_NEAR(S[93 + VELDA_SR_SOL_O2 - 1], DO > 9.06 ? 9.06 : DO, 0.01);
  }
  const double none[1] = {0.0};
  DEGAS1(S.data(), pr, none);
  EXPECT_EQ(S[93 + VELDA_SR_SOL_O2 - 1], 0.0);
}

}  // namespace
}  // namespace velda::engine::deepshaft
