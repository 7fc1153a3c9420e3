// The ASM2d-type kinetics with alkalinity: the alkalinity column against the charges of
// what each process converts, the alkalinity switches, and the stage loop.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/engine_arrays.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_lanes.h"
#include "models/asm2/asm2d_kinetics.h"
#include "models/asm_variants/asm2d_alk_kinetics.h"

namespace velda::engine {
namespace {

using namespace asm2;
constexpr int S_ALK = kAsm2dAlkalinity;

// 84 values: the ASM2d rate pairs, every half-saturation 1 but K_MAX 2, the yields,
// fractions and contents, then the four alkalinity half-saturations (1).
std::vector<double> block() {
  std::vector<double> P = {0.32,  0.07, 0.16,  0.04, 0.08,  0.1,  0.01, 0.07, 0.02, 0.07,
                           0.005, 0.11, 0.004, 0.07, 0.003, 0.07, 0.2,  0.04, 1.0,  -0.1,
                           0.08,  0.07, 0.12,  0.04, 0.064, 0.04, 0.05, 0.0,  0.03, 0.0};
  for (int k = 31; k <= 52; ++k) P.push_back(k == 50 ? 2.0 : 1.0);
  const std::vector<double> rest = {0.6,  0.4,   0.8,   0.5,  0.625, 0.625, 0.24, 0.1,  0.12, 0.08,
                                    0.05, 0.2,   0.4,   0.07, 0.02,  0.01,  0.03, 0.03, 0.04, 0.005,
                                    0.01, 0.015, 0.012, 0.75, 0.8,   0.9,   3.45, 4.87};
  P.insert(P.end(), rest.begin(), rest.end());
  P.insert(P.end(), {1.0, 1.0, 1.0, 1.0});
  return P;
}

std::vector<double> stage(double alkalinity) {
  return {1, 1, 1, 1, 1, 1, 30, 500, 100, 100, 100, 100, 100, 100, 2000, 10, 10, alkalinity, -4.0};
}

TEST(Asm2dAlkKinetics, AlkalinityFollowsTheChargesOfEveryProcess) {
  const auto P = block();
  const Asm2dAlkMatrix S = asm2d_alk_stoichiometry(P.data());
  const Asm2dMatrix base = asm2d_stoichiometry(P.data());
  for (int j = 1; j <= kAsm2dAlkProcesses; ++j)
    for (int c = 1; c <= kAsm2dComponents; ++c) EXPECT_EQ(S(c, j), base(c, j)) << c << " " << j;
  // Charges per unit: ammonium +1/14 and nitrate -1/14 (g N), phosphate -1.5/31 and
  // poly-phosphate -1/31 (g P), acetate -1/64 (g COD). The column is their sum; where a
  // process moves poly-phosphate (10, 11, 12, 16) or PHA to acetate (17), the model uses
  // the rounded 0.016 for 0.5/31 and 1/64.
  for (int j = 1; j <= kAsm2dAlkProcesses; ++j) {
    const double charge = S(S_NH4, j) / 14.0 - S(S_NO3, j) / 14.0 - 1.5 * S(S_PO4, j) / 31.0 -
                          S(X_PP, j) / 31.0 - S(S_A, j) / 64.0;
    const bool rounded = j == 10 || j == 11 || j == 12 || j == 16 || j == 17;
    EXPECT_NEAR(S(S_ALK, j), charge, rounded ? 4e-4 : 1e-15) << "process " << j;
  }
  // Worked values: nitrification with Y_A 0.24, i_N,BM 0.07, i_P,BM 0.02.
  EXPECT_NEAR(S(S_ALK, 18), (-0.07 - 2.0 / 0.24) / 14.0 + 1.5 * 0.02 / 31.0, 1e-15);
  EXPECT_NEAR(S(S_ALK, 18), -0.599270, 1e-6);
  EXPECT_EQ(S(S_ALK, 11), 0.016);
  EXPECT_EQ(S(S_ALK, 16), -0.016);
  EXPECT_EQ(S(S_ALK, 17), -0.016);
  EXPECT_NEAR(S(S_ALK, 10), 0.015625 - 0.016 * 0.4, 1e-15);
  EXPECT_NEAR(S(S_ALK, 12), 0.2 / 2.86 / 14.0 + 0.016, 1e-15);  // Y_PHA 0.2
  // Anaerobic hydrolysis converts alkalinity as aerobic hydrolysis does.
  EXPECT_EQ(S(S_ALK, 3), S(S_ALK, 1));
  for (int c : {S_NH4, S_PO4}) EXPECT_EQ(S(c, 3), S(c, 1));
}

TEST(Asm2dAlkKinetics, AlkalinityLimitsGrowthStorageNitrificationAndRedissolution) {
  const auto P = block();
  for (const bool competing : {false, true}) {
    SCOPED_TRACE(competing);
    auto C = stage(1.0);  // each alkalinity switch 1/2
    double plain[kAsm2dProcesses], rho[kAsm2dAlkProcesses];
    asm2d_rates(C.data(), 15.0, P.data(), competing, plain);
    asm2d_alk_rates(C.data(), 15.0, P.data(), competing, rho);
    for (int j = 1; j <= kAsm2dAlkProcesses; ++j) {
      const bool limited = (j >= 4 && j <= 8) || (j >= 10 && j <= 14) || j == 18 || j == 21;
      EXPECT_NEAR(rho[j - 1], limited ? 0.5 * plain[j - 1] : plain[j - 1], 1e-15) << j;
      EXPECT_GT(plain[j - 1], 0.0) << j;
    }
    // No alkalinity left: those stop; lysis, hydrolysis and precipitation go on.
    for (double none : {0.0, -2.0, std::nan("")}) {
      C = stage(none);
      asm2d_alk_rates(C.data(), 15.0, P.data(), competing, rho);
      for (int j = 1; j <= kAsm2dAlkProcesses; ++j) {
        const bool limited = (j >= 4 && j <= 8) || (j >= 10 && j <= 14) || j == 18 || j == 21;
        if (limited) EXPECT_EQ(rho[j - 1], 0.0) << j;
        else EXPECT_EQ(rho[j - 1], plain[j - 1]) << j;
      }
    }
  }
  // Without acetate the competing form gives growth on S_F its plain Monod factor, the
  // ASM2d form no S_F/(S_F + S_A) factor.
  auto C = stage(1.0);
  C[S_A - 1] = 0.0;
  double d[kAsm2dAlkProcesses], w[kAsm2dAlkProcesses];
  asm2d_alk_rates(C.data(), 15.0, P.data(), false, d);
  asm2d_alk_rates(C.data(), 15.0, P.data(), true, w);
  EXPECT_EQ(d[4], 0.0);
  EXPECT_NEAR(d[3], 0.32 * 0.5 * 0.5 * 0.5 * 0.5 * 100.0 * 0.5, 1e-12);
  EXPECT_NEAR(w[3], d[3], 1e-15);
}

TEST(Asm2dAlkKinetics, StagesAddTheirTermsAndLeaveTheIntegralAlone) {
  const auto P = block();
  constexpr int N = 2, NS = 19;
  std::vector<double> Y = stage(3.0);
  auto second = stage(0.5);
  second[S_O2 - 1] = 4.0;
  Y.insert(Y.end(), second.begin(), second.end());
  const std::vector<double> KLA = {2.0, 0.0}, FV = {0.4, 0.6};
  for (const auto routine : {IAWQ2D_ALK, IAWQ2W_ALK}) {
    std::vector<double> DY(N * NS, 0.5), X(2 * N, -1.0);
    routine(N, Y.data(), DY.data(), 20.0, KLA.data(), X.data(), 0.0, P.data(), 1000.0, FV.data(),
            NS);
    const double Cs = std::exp(1.0 / (0.004065 * 20.0 + 0.372017));
    EXPECT_NEAR(Cs, 9.07898, 1e-5);
    const Asm2dAlkMatrix S = asm2d_alk_stoichiometry(P.data());
    for (int k = 0; k < N; ++k) {
      const double* C = Y.data() + NS * k;
      const double* D = DY.data() + NS * k;
      double rho[kAsm2dAlkProcesses];
      asm2d_alk_rates(C, 20.0, P.data(), routine == IAWQ2W_ALK, rho);
      double alk = 0.0, uptake = 0.0;
      for (int j = 1; j <= kAsm2dAlkProcesses; ++j) {
        alk += S(S_ALK, j) * rho[j - 1];
        uptake -= S(S_O2, j) * rho[j - 1];
      }
      EXPECT_NEAR(D[S_ALK - 1] - 0.5, alk, 1e-13) << k;
      EXPECT_EQ(D[NS - 1], 0.5) << k;  // the aeration integral
      EXPECT_NEAR(X[N + k], uptake, 1e-13);
      EXPECT_NEAR(X[k], KLA[k] * (Cs - C[0]) * 1000.0 * FV[k] * 0.001, 1e-12);
      EXPECT_NEAR(D[0] - 0.5, -uptake + KLA[k] * (Cs - C[0]), 1e-12);
    }
  }
  // A set saturation holds at every temperature; no stages touch nothing.
  std::vector<double> DY(N * NS, 0.0), X(2 * N, 0.0);
  IAWQ2D_ALK(1, Y.data(), DY.data(), 30.0, KLA.data(), X.data(), 8.0, P.data(), 1000.0, FV.data(),
             NS);
  std::vector<double> DZ(N * NS, 0.0), Z(2 * N, 0.0);
  IAWQ2D_ALK(1, Y.data(), DZ.data(), 30.0, KLA.data(), Z.data(), -1.0, P.data(), 1000.0, FV.data(),
             NS);
  EXPECT_NEAR(X[0], 2.0 * (8.0 - 1.0) * 0.4, 1e-12);
  EXPECT_NEAR(Z[0], 2.0 * (std::exp(1.0 / (0.004065 * 30.0 + 0.372017)) - 1.0) * 0.4, 1e-12);
  std::vector<double> none(NS, 0.25), noX(2, -3.0);
  IAWQ2W_ALK(0, Y.data(), none.data(), 20.0, KLA.data(), noX.data(), 0.0, P.data(), 1000.0,
             FV.data(), NS);
  for (double v : none) EXPECT_EQ(v, 0.25);
  EXPECT_EQ(noX[0], -3.0);
}

// The lane on these kinetics: what alkalinity the inlets bring, less what leaves the last
// stage, plus what the processes form, is what the stages gain; recirculation moves it
// only between stages. And the outlet carries the last stage's alkalinity.
TEST(Asm2dAlkLane, AlkalinityBalancesOverTheLaneAndLeavesInTheOutlet) {
  constexpr int N = 2, NS = 19;
  const double V = 1000.0, FV[N] = {0.4, 0.6};
  std::vector<double> P1 = {N, V, 0, 1, 0, 1, -1, FV[0], FV[1], 1, 0, 1, 0, 1, 2, 2, 1};
  const auto K = block();
  P1.insert(P1.end(), K.begin(), K.end());
  std::vector<double> P2(9, 0.0);
  // METH, K, TAU_I, KLAMAX, KLAMIN, SP1, SP2, SP3 (2 each), then the recirculation flow.
  P2.insert(P2.end(), {1, 1, 3, 3, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 150});
  std::vector<double> Y = {14.0};
  for (int i = 0; i < N; ++i) {
    auto c = stage(2.0 + i);
    c[S_O2 - 1] = 0.5 + i;
    c[S_NH4 - 1] = 8.0 - 3 * i;
    Y.insert(Y.end(), c.begin(), c.end());
  }
  Y.push_back(0.0);
  std::vector<double> streams(4 * kStreamLength, 0.0);
  const auto at = [&](int s, int e) -> double& { return streams[kStreamLength * (s - 1) + e - 1]; };
  at(1, 1) = 100.0, at(1, 2) = 14.0, at(1, VELDA_SR_ALKALINITY) = 6.0,
        at(1, VELDA_SR_SOL_NH3) = 30.0;
  at(2, 1) = 80.0, at(2, 2) = 14.0, at(2, VELDA_SR_ALKALINITY) = 2.5,
        at(2, VELDA_SR_VOL_S) = 6000.0;
  const int32_t record[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, 526};
  const velda::engine::ProcessRecord PR(record);
  for (const bool competing : {false, true}) {
    SCOPED_TRACE(competing);
    std::vector<double> DY(Y.size(), 0.0), X(3 * N, 0.0);
    (competing ? ASIAWQ2W_ALK : ASIAWQ2D_ALK)(0.0, streams.data(), PR, P1.data(), P2.data(),
                                              Y.data(), DY.data(), X.data(), 1.48);
    const Asm2dAlkMatrix S = asm2d_alk_stoichiometry(K.data());
    double gained = 0.0, formed = 0.0;
    for (int i = 0; i < N; ++i) {
      const double* C = Y.data() + 1 + NS * i;
      gained += V * FV[i] * DY[1 + NS * i + S_ALK - 1];
      double rho[kAsm2dAlkProcesses];
      asm2d_alk_rates(C, Y[0], K.data(), competing, rho);
      for (int j = 1; j <= kAsm2dAlkProcesses; ++j) formed += V * FV[i] * S(S_ALK, j) * rho[j - 1];
    }
    const double lastStage = Y[1 + NS * (N - 1) + S_ALK - 1];
    const double expected = 100.0 * 6.0 + 80.0 * 2.5 - 180.0 * lastStage + formed;
    EXPECT_NEAR(gained, expected, 1e-9 * (100.0 * 6.0 + 80.0 * 2.5));
    EXPECT_EQ(X[0], 3.0);  // fixed KLa of method 1
  }
  ASIAWQ2DS_ALK(0.0, streams.data(), PR, P1.data(), P2.data(), Y.data(), 1.48, true);
  EXPECT_EQ(at(3, 1), 180.0);
  EXPECT_EQ(at(3, VELDA_SR_ALKALINITY), Y[1 + NS * (N - 1) + S_ALK - 1]);
  EXPECT_EQ(at(4, 1), 0.0);  // no wastage: the waste line is cleared
}

// The same lane drawing its waste sludge: under a fixed waste flow from stage 1 the
// waste line carries that stage's alkalinity, and under diversion (method 4) the return
// sludge's alkalinity passes the lane by on the waste line; either way what the inlets
// bring plus what the processes form is what the stages gain and the outlets carry.
TEST(Asm2dAlkLane, AlkalinityBalancesWithTheWasteLine) {
  constexpr int N = 2, NS = 19;
  const double V = 1000.0, FV[N] = {0.4, 0.6};
  const auto K = block();
  std::vector<double> Y = {14.0};
  for (int i = 0; i < N; ++i) {
    auto c = stage(2.0 + i);
    c[S_O2 - 1] = 0.5 + i;
    c[S_NH4 - 1] = 8.0 - 3 * i;
    Y.insert(Y.end(), c.begin(), c.end());
  }
  Y.push_back(0.0);
  const int32_t record[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, 526};
  const velda::engine::ProcessRecord PR(record);
  const Asm2dAlkMatrix S = asm2d_alk_stoichiometry(K.data());
  for (const int method : {1, 4}) {
    SCOPED_TRACE(method);
    // Wastage from stage 1, measured there; a pump of 6 m3/h running the whole day.
    std::vector<double> P1 = {N, V, double(method), 1, 1, 1, -1, FV[0], FV[1], 1, 0, 1, 0, 1, 2,
                              2, 1};
    P1.insert(P1.end(), K.begin(), K.end());
    std::vector<double> P2 = {0.01, 0, 1000, 6, 24, 24, 0, 0, 0};
    P2.insert(P2.end(), {1, 1, 3, 3, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 150});
    std::vector<double> streams(4 * kStreamLength, 0.0);
    const auto at = [&](int s, int e) -> double& {
      return streams[kStreamLength * (s - 1) + e - 1];
    };
    at(1, 1) = 100.0, at(1, 2) = 14.0, at(1, VELDA_SR_ALKALINITY) = 6.0,
          at(1, VELDA_SR_SOL_NH3) = 30.0;
    at(2, 1) = 80.0, at(2, 2) = 14.0, at(2, VELDA_SR_ALKALINITY) = 2.5,
          at(2, VELDA_SR_VOL_S) = 6000.0;
    const double in = 100.0 * 6.0 + 80.0 * 2.5;
    ASIAWQ2DS_ALK(0.0, streams.data(), PR, P1.data(), P2.data(), Y.data(), 1.48, true);
    std::vector<double> DY(Y.size(), 0.0), X(3 * N, 0.0);
    ASIAWQ2D_ALK(0.0, streams.data(), PR, P1.data(), P2.data(), Y.data(), DY.data(), X.data(),
                 1.48);
    double gained = 0.0, formed = 0.0;
    for (int i = 0; i < N; ++i) {
      gained += V * FV[i] * DY[1 + NS * i + S_ALK - 1];
      double rho[kAsm2dAlkProcesses];
      asm2d_alk_rates(Y.data() + 1 + NS * i, Y[0], K.data(), false, rho);
      for (int j = 1; j <= kAsm2dAlkProcesses; ++j) formed += V * FV[i] * S(S_ALK, j) * rho[j - 1];
    }
    const auto carried = [&](int s) { return at(s, 1) * at(s, VELDA_SR_ALKALINITY); };
    ASSERT_GT(at(4, 1), 0.0);
    // What the streams hold after the output pass: the lane's inlets as they now stand.
    const double arriving = carried(1) + carried(2);
    EXPECT_NEAR(gained, arriving + formed - carried(3) - (method == 4 ? 0.0 : carried(4)),
                1e-9 * in);
    EXPECT_NEAR(arriving + (method == 4 ? carried(4) : 0.0), in, 1e-12 * in);
    if (method == 1) {
      EXPECT_EQ(at(4, 1), 6.0);
      EXPECT_EQ(at(4, VELDA_SR_ALKALINITY), Y[1 + S_ALK - 1]);
      EXPECT_EQ(at(3, 1), 174.0);
    } else {
      EXPECT_EQ(at(4, 1), 80.0);
      EXPECT_EQ(at(4, VELDA_SR_ALKALINITY), 2.5);
      EXPECT_EQ(at(3, 1), 100.0);
    }
  }
}

}  // namespace
}  // namespace velda::engine
