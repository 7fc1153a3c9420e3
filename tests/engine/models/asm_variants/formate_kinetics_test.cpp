// The formate-carrying ASM1 kinetics: rates of a state worked by hand, the switch's
// hysteresis, the balances its matrix keeps, and the stage layout.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/asm_variants/formate_kinetics.h"

namespace velda::engine {
namespace {

// Parameters chosen so that at 15 degC every switch of the worked state is a half or a third.
std::vector<double> parameters() {
  return {6.0, 0.07, 0.8, 0.1, 0.62, 0.07, 0.1,  0.07, 0.08, 0.07, 3.0,   0.07, 20.0,
          0.2, 0.5,  1.0, 0.4, 0.03, 0.07, 0.67, 0.24, 0.8,  0.4,  0.086, 0.06, 0.08};
}

// S_I, S_S, X_I, X_S, X_BH, X_BA, S_O, S_FOR, S_NH, S_ND, A_FOR, S_P, X_NV, controller
std::vector<double> worked_state() {
  return {30.0, 20.0, 50.0, 30.0, 1000.0, 50.0, 0.2, 0.5, 1.0, 2.0, 0.999, 5.0, 40.0, 7.0};
}

TEST(FormateKinetics, RatesOfAStateWorkedByHand) {
  const auto P = parameters();
  const auto C = worked_state();
  double sw = 1.0, rho[kFormateProcesses];
  formate_rates(C.data(), 15.0, P.data(), sw, rho);
  const double expected[kFormateProcesses] = {
      6.0 * 0.5 * 0.5 * 1000.0,        // aerobic heterotroph growth
      0.0,                             // no anoxic growth
      0.8 * 0.5 * (1.0 / 3.0) * 50.0,  // nitrification
      0.62 * 1000.0,
      0.1 * 50.0,                                    // decays
      1.0 * 0.5 * 1000.0 * 0.5,                      // formate removal at (A_FOR + 0.001) = 1
      3.0 * 0.5 * (0.4 * 0.5 * 0.5 + 0.5) * 1000.0,  // hydrolysis, H = 0.5
      -0.00001 * 0.999,                              // formate below S_S + 1: the switch goes off
  };
  for (int j = 0; j < kFormateProcesses; ++j)
    EXPECT_NEAR(rho[j], expected[j], 1e-12 * (1 + std::fabs(expected[j]))) << j;
  EXPECT_EQ(sw, 0.0);

  // At 20 degC a rate is its 15 degC value times exp(5 theta); KX too.
  formate_rates(C.data(), 20.0, P.data(), sw, rho);
  EXPECT_NEAR(rho[3], 620.0 * std::exp(0.35), 1e-9);
  const double H20 = 0.03 / (0.03 + 0.03 * std::exp(0.35));
  EXPECT_NEAR(rho[6], 3.0 * std::exp(0.35) * H20 * 0.6 * 1000.0, 1e-9);

  // No oxygen: aerobic rates, formate removal and build-up stop; hydrolysis runs anoxic.
  auto anoxic = C;
  anoxic[6] = 0.0;
  anoxic[7] = 500.0;  // formate high enough to switch on
  formate_rates(anoxic.data(), 15.0, P.data(), sw, rho);
  EXPECT_EQ(rho[0], 0.0);
  EXPECT_EQ(rho[2], 0.0);
  EXPECT_EQ(rho[5], 0.0);
  EXPECT_EQ(sw, 1.0);
  EXPECT_NEAR(rho[7], -0.00001 * 0.999, 1e-18);
  EXPECT_NEAR(rho[6], 3.0 * 0.5 * 0.4 * (500.0 / 500.5) * 1000.0, 1e-9);
}

TEST(FormateKinetics, TheSwitchKeepsItsStateBetweenItsThresholds) {
  const auto P = parameters();
  auto C = worked_state();  // S_S = 20: on at 420, off at 21
  double sw = 0.0, rho[kFormateProcesses];
  const struct {
    double formate, sw;
  } walk[] = {{200.0, 0.0}, {420.0, 1.0}, {200.0, 1.0}, {21.5, 1.0}, {21.0, 0.0}, {419.0, 0.0}};
  for (const auto& w : walk) {
    C[7] = w.formate;
    formate_rates(C.data(), 15.0, P.data(), sw, rho);
    EXPECT_EQ(sw, w.sw) << w.formate;
    EXPECT_NEAR(rho[7], w.sw * 0.02 * 0.5 - 0.00001 * 0.999, 1e-15) << w.formate;
  }
}

TEST(FormateKinetics, StagesAddTheirTermsAndUptakeAndLeaveTheRestAlone) {
  const auto P = parameters();
  constexpr int N = 3, NS = 14;
  std::vector<double> Y;
  for (int k = 0; k < N; ++k) {
    auto c = worked_state();
    c[1] += 10.0 * k;  // stages differ in substrate
    Y.insert(Y.end(), c.begin(), c.end());
  }
  std::vector<double> DY(N * NS, 0.25), X(2 * N, 0.0);
  X[1] = 1.0;         // stage 2 switched on before
  Y[NS + 7] = 100.0;  // ... with formate in the dead band: it stays on
  const std::vector<double> KLA = {2.0, 0.0, 5.0}, FV(N, 1.0 / N);
  FORMATE_IAWQ1(N, Y.data(), DY.data(), 15.0, X.data(), KLA.data(), 0.0, P.data(), 1000.0,
                FV.data(), NS);
  const double Cs = std::exp(1.0 / 0.432992);
  EXPECT_NEAR(Cs, 10.0695, 1e-4);
  const double YH = 0.67, YA = 0.24, iXB = 0.086, fP = 0.08;
  EXPECT_EQ(X[0], 0.0);
  EXPECT_EQ(X[1], 1.0);
  for (int k = 0; k < N; ++k) {
    const double* C = Y.data() + NS * k;
    const double* D = DY.data() + NS * k;
    double sw = k == 1 ? 1.0 : 0.0, rho[kFormateProcesses];
    formate_rates(C, 15.0, P.data(), sw, rho);
    // Untouched positions: S_I, S_ND, S_P, X_NV and the controller's integral.
    for (int p : {0, 9, 11, 12, 13}) EXPECT_EQ(D[p], 0.25) << k << " " << p;
    EXPECT_NEAR(D[1] - 0.25, -rho[0] / YH + rho[6], 1e-9);
    EXPECT_NEAR(D[6] - 0.25,
                -rho[0] * (1 - YH) / YH - rho[2] * (4.57 - YA) / YA + KLA[k] * (Cs - C[6]), 1e-9);
    EXPECT_NEAR(D[7] - 0.25, -rho[5], 1e-12);
    EXPECT_NEAR(D[8] - 0.25, -iXB * rho[0] - (iXB + 1 / YA) * rho[2], 1e-12);
    EXPECT_NEAR(D[10] - 0.25, rho[7], 1e-15);
    EXPECT_NEAR(D[2] - 0.25, fP * (rho[3] + rho[4]), 1e-9);
    EXPECT_NEAR(X[N + k], rho[0] * (1 - YH) / YH + rho[2] * (4.57 - YA) / YA, 1e-9);
    // COD: heterotroph growth, decay and hydrolysis close (oxygen counted as negative COD);
    // only nitrification takes oxygen, and only formate removal takes formate.
    const double dCOD = (D[1] + D[2] + D[3] + D[4] + D[5] - D[6]) - 5 * 0.25 + 0.25;
    EXPECT_NEAR(dCOD, rho[2] * (1 + (4.57 - YA) / YA) - KLA[k] * (Cs - C[6]), 1e-8) << k;
  }

  // No stages: nothing is read or written.
  std::vector<double> none(NS, 0.5), noX(2, -1.0);
  FORMATE_IAWQ1(0, Y.data(), none.data(), 15.0, noX.data(), KLA.data(), 0.0, P.data(), 1.0,
                FV.data(), NS);
  for (double d : none) EXPECT_EQ(d, 0.5);
  EXPECT_EQ(noX[0], -1.0);
}

}  // namespace
}  // namespace velda::engine
