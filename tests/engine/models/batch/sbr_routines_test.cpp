// The batch reactor's routines on states worked by hand: layer mixing, outlets,
// settling, the cycle event and the react-phase controller.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "models/batch/sbr_checks.h"
#include "models/batch/sbr_layout.h"
#include "models/batch/sbr_mixing.h"
#include "models/batch/sbr_outlets.h"
#include "models/batch/sbr_settling.h"
#include "models/batch/sbr_tanks.h"

namespace {

using namespace velda::engine;

constexpr int kN = 10;
constexpr double kMax = 1000.0;

struct Streams {
  std::vector<double> S;
  explicit Streams(int n) : S(93 * n, 0.0) {}
  double& operator()(int s, int e) { return S[93 * (s - 1) + e - 1]; }
  const double* record(int s) const { return S.data() + 93 * (s - 1); }
};

// Streams: 1 inlet, 2 decant, 3 waste, 4 bypass.
std::vector<int32_t> sbr_record(int32_t code) { return {1, 0, 0, 2, 3, 4, 1, 1, 1, 1, code}; }

// Layers of `stride` values whose component c of layer k is base(c) + k * slope(c).
std::vector<double> graded_layers(int n, int stride, int C) {
  std::vector<double> Y(static_cast<size_t>(n * stride), 0.0);
  for (int k = 1; k <= n; ++k) {
    for (int c = 1; c <= C; ++c) Y[(k - 1) * stride + c - 1] = 10.0 * c + k * k * 0.5 * c;
    Y[(k - 1) * stride + stride - 1] = 100.0 + k;  // DOError
  }
  return Y;
}

struct MixCase {
  const char* name;
  double V, Qin, Qbypass, Qd, Qw;
  int M;
};

// IA1MIX on N = 10 layers of a 1000 m3 tank, upflow ratio 1.5.
class MixTable : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixTable, TransportTermsAsTheLayersGive) {
  const MixCase& k = GetParam();
  const int stride = 14, C = 13;
  const std::vector<double> Y = graded_layers(kN, stride, C);
  std::vector<double> DY(Y.size(), 0.0);
  Streams S(4);
  S(1, 1) = k.Qin, S(4, 1) = k.Qbypass, S(2, 1) = k.Qd, S(3, 1) = k.Qw;
  S(1, 2) = 20.0;
  double DV = 0.0, DT = 0.0;
  const double upflow = 1.5, cap = kMax / kN;
  IA1MIX(kN, k.V, DV, 15.0, DT, Y.data(), DY.data(), S.record(1), S.record(2), S.record(3),
         S.record(4), 1.48, kMax, k.M, upflow, 0.086);
  const double Qf = k.Qin - k.Qbypass;
  EXPECT_DOUBLE_EQ(DV, Qf - k.Qd - k.Qw);
  const auto y = [&](int j, int c) { return Y[(j - 1) * stride + c - 1]; };
  const auto dy = [&](int j, int c) { return DY[(j - 1) * stride + c - 1]; };
  const int jtop = sbr::Layers(kN, k.V, kMax).top;
  for (int c = 1; c <= C; ++c) {
    double exchangeSum = 0.0;
    for (int j = 1; j <= kN; ++j) {
      double expected = 0.0;
      // The inlet carries no determinands: a fill dilutes every layer by layer 1's values,
      // and stops the transport terms.
      if (Qf > 0.0 && Qf <= 3600.0 * k.V) expected = -Qf / k.V * y(1, c);
      if (Qf <= 0.0 && k.V > 0.0) {
        const double E = k.Qd * upflow / cap, Ew = k.Qw / cap;
        if (j > jtop) {
          if (j < kN) expected += E * (y(j + 1, c) - y(j, c));
          if (j > jtop + 1) expected += E * (y(j - 1, c) - y(j, c));
          exchangeSum += expected;
          if (j <= k.M) expected += Ew * (y(j - 1, c) - y(j, c));
        }
      }
      EXPECT_NEAR(dy(j, c), expected, 1e-12 * (1.0 + std::fabs(expected)))
          << k.name << " layer " << j;
    }
    EXPECT_NEAR(exchangeSum, 0.0, 1e-9) << k.name;
  }
  for (int j = 1; j <= kN; ++j) EXPECT_EQ(dy(j, stride), 0.0) << "DOError of layer " << j;
  if (Qf > 0.0 && k.V == 0.0) {
    EXPECT_EQ(DT, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sbr, MixTable,
    ::testing::Values(MixCase{"decant, jtop 6", 500.0, 0.0, 0.0, 40.0, 0.0, 10},
                      MixCase{"waste M 8, jtop 6", 500.0, 0.0, 0.0, 0.0, 30.0, 8},
                      MixCase{"waste M 5 below jtop", 500.0, 0.0, 0.0, 0.0, 30.0, 5},
                      MixCase{"decant and waste", 500.0, 5.0, 5.0, 40.0, 30.0, 8},
                      MixCase{"inflow into V 0", 0.0, 50.0, 0.0, 0.0, 0.0, 8},
                      MixCase{"inflow beyond 3600 V", 0.002, 10.0, 0.0, 0.0, 0.0, 8},
                      MixCase{"fed while wasting", 500.0, 10.0, 0.0, 0.0, 30.0, 8},
                      MixCase{"nothing flows", 500.0, 30.0, 30.0, 0.0, 0.0, 8}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SbrMixing, FillOnEqualLayersKeepsThemEqual) {
  const int stride = 14;
  std::vector<double> Y(kN * stride, 0.0);
  for (int k = 0; k < kN; ++k) {
    for (int c = 1; c <= 13; ++c) Y[k * stride + c - 1] = 3.0 * c;
  }
  std::vector<double> DY(Y.size(), 0.0);
  Streams S(4);
  S(1, 1) = 60.0, S(1, 2) = 18.0;
  S(1, 6) = 40.0;   // SolInertCOD -> S_I
  S(1, 15) = 7.0;   // SolPO4 -> soluble phosphate
  S(1, 7) = 100.0;  // PartBOD
  S(1, 23) = 20.0;  // VHet
  S(1, 11) = 30.0;  // SolNH3, whose nitrogen the biomass takes
  S(3, 1) = 5.0;    // a waste flow while fed shows in dV/dt alone
  double DV = 0.0, DT = 0.0;
  IA1MIX(kN, 300.0, DV, 12.0, DT, Y.data(), DY.data(), S.record(1), S.record(2), S.record(3),
         S.record(4), 1.5, kMax, 8, 1.0, 0.086);
  const double D = 60.0 / 300.0;
  EXPECT_DOUBLE_EQ(DV, 55.0);
  EXPECT_DOUBLE_EQ(DT, D * (18.0 - 12.0));
  EXPECT_DOUBLE_EQ(DY[0], D * (40.0 - 3.0));
  EXPECT_DOUBLE_EQ(DY[11], D * (7.0 - 36.0));
  EXPECT_DOUBLE_EQ(DY[3], D * (100.0 - 1.5 * 20.0 - 12.0));
  for (int k = 1; k < kN; ++k) {
    for (int c = 0; c < stride; ++c) EXPECT_EQ(DY[k * stride + c], DY[c]) << "layer " << k + 1;
  }
}

TEST(SbrMixing, Asm2FillAndDecantAtOnceAddBothTerms) {
  const int stride = 23, C = 22;
  const std::vector<double> Y = graded_layers(kN, stride, C);
  std::vector<double> DY(Y.size(), 0.0);
  Streams S(4);
  S(1, 1) = 20.0, S(2, 1) = 40.0;
  S(1, 16) = 4.0;  // SolO2 -> S_O2
  double DV = 0.0, DT = 0.0;
  IA2AMIX(kN, 500.0, DV, 15.0, DT, Y.data(), DY.data(), S.record(1), S.record(2), S.record(3),
          S.record(4), kMax, 8, 1.0, 0.07, 0.02, 0.9, 0.0, 0.0, 1.48);
  EXPECT_DOUBLE_EQ(DV, -20.0);
  const double D = 20.0 / 500.0, E = 40.0 / 100.0;
  const auto y = [&](int j, int c) { return Y[(j - 1) * stride + c - 1]; };
  // S_O2 of layers 6 (top, fill only), 7 (fill and exchange with 8), 10 (with 9).
  EXPECT_NEAR(DY[5 * stride], D * (4.0 - y(1, 1)), 1e-12);
  EXPECT_NEAR(DY[6 * stride], D * (4.0 - y(1, 1)) + E * (y(8, 1) - y(7, 1)), 1e-12);
  EXPECT_NEAR(DY[9 * stride], D * (4.0 - y(1, 1)) + E * (y(9, 1) - y(10, 1)), 1e-12);
}

TEST(SbrMixing, FeedBiomassBeyondItsParticulatesIsWhatTheyHold) {
  // 1.5 x 80 = 120 of biomass COD against 100 of particulate BOD: the biomass is the
  // particulate BOD's 100, whose 0.086 x 100 of nitrogen the 5 of particulate organic
  // nitrogen (and no ammonia) cannot hold either: the biomass is what those 5 hold, the
  // rest of the particulate BOD X_S, and the feed's COD and nitrogen come in whole.
  const int stride = 14;
  std::vector<double> Y(stride, 0.0), DY(stride, 0.0);
  Streams S(4);
  S(1, 1) = 10.0, S(1, 7) = 100.0, S(1, 14) = 5.0, S(1, 23) = 80.0;
  double DV = 0.0, DT = 0.0;
  IA1MIX(1, 100.0, DV, 12.0, DT, Y.data(), DY.data(), S.record(1), S.record(2), S.record(3),
         S.record(4), 1.5, kMax, 1, 1.0, 0.086);
  const double biomass = 5.0 / 0.086;
  EXPECT_NEAR(DY[4], 0.1 * biomass, 1e-12);            // XBH
  EXPECT_NEAR(DY[3], 0.1 * (100.0 - biomass), 1e-12);  // XS
  EXPECT_NEAR(DY[10], 0.0, 1e-12);                     // XND
  // With ammonia beside it the biomass is the particulate BOD's, its nitrogen the 5 and
  // 3.6 of the ammonia, which the tank's settlement takes (batch_settle_feed).
  S(1, 11) = 30.0;
  std::fill(DY.begin(), DY.end(), 0.0);
  IA1MIX(1, 100.0, DV, 12.0, DT, Y.data(), DY.data(), S.record(1), S.record(2), S.record(3),
         S.record(4), 1.5, kMax, 1, 1.0, 0.086);
  EXPECT_NEAR(DY[4], 0.1 * 100.0, 1e-12);
  EXPECT_EQ(DY[3], 0.0);
  EXPECT_EQ(DY[10], 0.0);
}

TEST(SbrMixing, MetalDoseAloneDilutesAndJoinsTheVolume) {
  for (int stride : {23, 18}) {
    std::vector<double> Y(kN * stride, 0.0);
    for (int k = 0; k < kN; ++k) {
      for (int c = 1; c < stride; ++c) Y[k * stride + c - 1] = 2.0 * c;
    }
    std::vector<double> DY(Y.size(), 0.0);
    Streams S(4);
    double DV = 0.0, DT = 0.0;
    const auto routine = stride == 23 ? IA2AMIX : IA2CMIX;
    routine(kN, 400.0, DV, 12.0, DT, Y.data(), DY.data(), S.record(1), S.record(2), S.record(3),
            S.record(4), kMax, 8, 1.0, 0.07, 0.02, 0.9, 4.0, 500.0, 1.48,
            metal_phosphate::kRecordMeasure, nullptr);
    EXPECT_DOUBLE_EQ(DV, 4.0) << stride;
    const double Dm = 4.0 / 400.0;
    for (int k = 0; k < kN; ++k) {
      EXPECT_DOUBLE_EQ(DY[k * stride + 15], Dm * (500.0 - 32.0)) << stride;
      EXPECT_DOUBLE_EQ(DY[k * stride + 0], -Dm * 2.0) << stride;
    }
  }
}

// ---------------------------------------------------------------------------------
// Outlets

struct Tank {
  int32_t code;
  std::vector<double> P, U, Y;
  Streams S{4};
  Tank(int32_t c, int stride, int n = kN)
      : code(c), P(12 + 80, 0.0), U(28, 0.0), Y(2 + n * stride, 0.0) {
    P[0] = n, P[1] = 100.0, P[2] = kMax, P[3] = 200.0;
    P[87] = P[89] = 0.9;  // biomass solids factors
    // Idle 1, fills 1 + 1, react 1, settle 1, decant 1, waste 1: L = 7.
    for (int k = 1; k <= 7; ++k) U[k] = 1.0;
    U[18] = 30.0, U[19] = 3.0, U[20] = 20.0, U[21] = 5.0, U[22] = 8.0;
    for (int k = 1; k <= n; ++k) {
      for (int c = 1; c < stride; ++c) Y[2 + (k - 1) * stride + c - 1] = 100.0 * k + c;
    }
    Y[1] = 17.0;
    for (int e = 1; e <= 93; ++e) S(1, e) = e;
  }
  void outlets(double t, double V) {
    Y[0] = V;
    const std::vector<int32_t> pr = sbr_record(code);
    const ProcessRecord r(pr.data());
    const double* u = U.data() + 1;
    switch (code) {
    case 1701: SBRZEM3S(t, S.S.data(), r, P.data(), u, Y.data(), 1.42, 1.48, U[0]); break;
    case 1702: SBRIA1S(t, S.S.data(), r, P.data(), u, Y.data(), 1.42, 1.48, U[0]); break;
    case 1703: SBRIA2S(t, S.S.data(), r, P.data(), u, Y.data(), U[0], 1.48); break;
    case 1705: SBRIA2BS(t, S.S.data(), r, P.data(), u, Y.data(), U[0], 1.48); break;
    case 1706: SBRIA2CS(t, S.S.data(), r, P.data(), u, Y.data(), U[0], 1.48); break;
    case 1707: SBRIA2DS(t, S.S.data(), r, P.data(), u, Y.data(), U[0], 1.48); break;
    case 1720: SBRIA3S(t, S.S.data(), r, P.data(), u, Y.data(), 1.42, 1.48, U[0]); break;
    default: SBRIA2AS(t, S.S.data(), r, P.data(), u, Y.data(), U[0], 1.48); break;
    }
  }
  bool all_zero(int s) {
    for (int e = 1; e <= 93; ++e) {
      if (S(s, e) != 0.0) return false;
    }
    return true;
  }
  bool bypass_is_inlet() {
    for (int e = 1; e <= 93; ++e) {
      if (S(4, e) != S(1, e)) return false;
    }
    return true;
  }
};

// A filling tank takes what it has room for: all of the inflow (1 m3/h) while it lacks
// more than the inflow of its last 0.01 h, none when full, in between the room over
// 0.01 h, the rest bypassed at the inlet's composition.
TEST(SbrOutlets, FillAtAndAboveMaxVolume) {
  for (int32_t code : {1701, 1702, 1704}) {
    Tank a(code, sbr::model_of(code)->stride);
    a.outlets(1.5, kMax);  // anoxic fill
    EXPECT_TRUE(a.bypass_is_inlet()) << code;
    a.outlets(2.5, kMax + 1.0);
    EXPECT_TRUE(a.bypass_is_inlet()) << code;
    a.outlets(2.5, kMax - 1.0);
    EXPECT_TRUE(a.all_zero(4)) << code;
    EXPECT_TRUE(a.all_zero(2) && a.all_zero(3)) << code;
    a.outlets(2.5, kMax - 0.004);  // takes 0.4 m3/h
    EXPECT_NEAR(a.S(4, 1), 0.6, 1e-9) << code;
    for (int e = 2; e <= 93; ++e) EXPECT_EQ(a.S(4, e), a.S(1, e)) << code << " element " << e;
  }
}

TEST(SbrOutlets, DecantAndWasteDrawTheirLayers) {
  Tank a(1702, sbr::model_of(1702)->stride);
  a.outlets(5.5, 550.0);  // decant phase; surface layer trunc(10 - 5.5 + 1) = 5
  EXPECT_DOUBLE_EQ(a.S(2, 1), 30.0);
  EXPECT_DOUBLE_EQ(a.S(3, 1), 3.0);
  EXPECT_DOUBLE_EQ(a.S(2, 2), 17.0);
  EXPECT_DOUBLE_EQ(a.S(2, 3), 7.0);    // a flowing outlet carries pH 7
  EXPECT_DOUBLE_EQ(a.S(2, 6), 501.0);  // S_I of layer 5
  EXPECT_DOUBLE_EQ(a.S(3, 6), 801.0);  // S_I of waste layer 8
  EXPECT_DOUBLE_EQ(a.S(3, 15), 812.0);
  EXPECT_EQ(a.S(2, 4), 0.0);  // not carried by the model
  EXPECT_TRUE(a.bypass_is_inlet());

  a.outlets(6.5, 150.0);  // waste phase below MinVolume; surface layer 9 below waste layer 8
  EXPECT_TRUE(a.all_zero(2));
  EXPECT_TRUE(a.all_zero(3));

  a.P[3] = 300.0;
  a.outlets(6.5, 250.0);  // below MinVolume, surface layer 8: decant zero, waste goes on
  EXPECT_TRUE(a.all_zero(2));
  EXPECT_DOUBLE_EQ(a.S(3, 1), 5.0);
  EXPECT_DOUBLE_EQ(a.S(3, 6), 801.0);

  a.outlets(5.5, kMax + 50.0);  // above MaxVolume: from layer 1
  EXPECT_DOUBLE_EQ(a.S(2, 6), 101.0);

  a.P[3] = 0.0;
  a.outlets(5.5, 0.0);  // empty tank with MinVolume 0 decants nothing
  EXPECT_TRUE(a.all_zero(2));
  EXPECT_TRUE(a.all_zero(3));
}

TEST(SbrOutlets, PhaseWindowsOfTheCycleClock) {
  Tank a(1702, sbr::model_of(1702)->stride);
  a.U[0] = 10.0;          // PhaseTime
  a.outlets(9.5, 500.0);  // t - PhaseTime = -0.5, +L: 6.5, the waste phase
  EXPECT_DOUBLE_EQ(a.S(3, 1), 5.0);
  a.outlets(10.0 - 7.5, 500.0);  // more than one cycle early: idle
  EXPECT_TRUE(a.all_zero(2) && a.bypass_is_inlet());
  a.outlets(10.0 + 7.0 * 3 + 5.0, 500.0);  // tc = C5 exactly: decant
  EXPECT_DOUBLE_EQ(a.S(2, 1), 30.0);
}

// The suspended solids component of a layer of a model that keeps its solids whole (0:
// ASM1, which keeps its non-volatile solids).
int whole_solids(int32_t code) {
  if (code == 1701) return 10;
  if (code == 1720) return 13;
  return code == 1702 ? 0 : 15;
}

TEST(SbrOutlets, EachModelMapsItsLayer) {
  // Decant phase, V = 550: the surface layer is 5, whose component c is 500 + c, but for
  // its suspended solids, 5000 where the model keeps them whole; the parameters P(k) are
  // k / 100 from the kinetic block on.
  const double Bv = 1.42, Bb = 1.48, solids = 5000.0;
  struct Case {
    int32_t code;
    int stride, element;
    double expected;
  };
  const auto c = [](int j) { return 500.0 + j; };
  const auto P = [](int k) { return k / 100.0; };
  const double volS1703 =
      P(86) * c(8) + P(87) * c(9) + (c(14) + c(10) + c(11)) / Bb + 0.6 * c(13) + 3.23 * c(12);
  const double volS1720 = (c(8) + c(9)) / Bv + (c(10) + c(12)) / Bb + 0.6 * c(11);
  const double volS1701 = c(6) + c(7) + c(8) + c(9) + c(11) / Bv;
  const Case cases[] = {
      {1701, 12, 9, volS1701},
      {1701, 12, 10, solids - volS1701},
      {1701, 12, 14, P(42) * volS1701},
      {1701, 12, 7, Bb * (c(6) + c(7) + c(8) + c(9)) + c(11)},
      // ASM2 as the lanes write it: biomass and PHA biodegradable, the biomass
      // phosphorus particulate organic, no phosphorus in the COD fractions.
      {1703, 23, 7, c(9) + c(10) + c(11) + c(13) + c(14)},
      {1703, 23, 8, c(8)},
      {1703, 23, 9, volS1703},
      {1703, 23, 10, solids - volS1703},
      {1703, 23, 15, c(6)},
      {1703, 23, 27, c(16)},
      {1703, 23, 28, c(17)},
      {1707, 18, 27, c(16)},
      {1707, 18, 28, c(17)},
      {1703, 23, 44, P(77) * (c(14) + c(10) + c(11)) + c(18)},
      {1703, 23, 46, 0.0},
      {1703, 23, 25, P(88) * c(11)},
      {1703, 23, 14, P(76) * (c(10) + c(11) + c(14)) + c(21)},
      {1702, 20, 14, c(11) + P(36) * (c(5) + c(6))},
      // The soluble substrate's phosphorus soluble, X_S's particulate.
      {1704, 23, 44, P(77) * (c(10) + c(11) + c(14)) + P(85) * c(9)},
      {1704, 23, 46, P(83) * c(2)},
      {1704, 23, 9,
       P(86) * c(8) + P(87) * c(9) + (c(10) + c(11) + c(14)) / Bb + 0.6 * c(13) + 3.23 * c(12)},
      {1705, 23, 44, P(77) * (c(10) + c(11) + c(14)) + c(18)},
      {1705, 23, 14, P(76) * (c(10) + c(11) + c(14)) + c(21)},
      {1706, 18, 13, P(79) * c(2)},
      {1706, 18, 42, P(78) * c(7)},
      {1707, 18, 13, P(81) * c(2)},
      {1707, 18, 23, P(90) * c(10)},
      {1707, 18, 14, P(83) * c(9) + P(78) * (c(10) + c(11) + c(14))},
      {1707, 18, 44, P(87) * c(9) + P(79) * (c(10) + c(11) + c(14))},
      {1707, 18, 46, P(85) * c(2)},
      {1720, 21, 9, volS1720},
      {1720, 21, 10, solids - volS1720},
      {1720, 21, 14, P(52) * c(9) + P(53) * (c(10) + c(12))},
      {1720, 21, 29, c(7)},
      // ASM3's layers carry, after their 14 components, what the feed's inerts brought of
      // nitrogen beyond i_N,SI and i_N,XI of their COD, and the feed's organic phosphorus.
      {1720, 21, 42, P(49) * c(2) + c(15)},
      {1720, 21, 43, P(51) * c(8) + c(16)},
      {1720, 21, 44, c(17)},
      {1720, 21, 45, c(18)},
      {1720, 21, 46, c(19)},
      {1720, 21, 47, c(20)},
  };
  for (const Case& k : cases) {
    Tank a(k.code, k.stride);
    for (int i = 13; i <= 92; ++i) a.P[i - 1] = P(i);
    // The ASM2 family precipitating at the stream's own 3.45 and 4.87 (f_MeOH, f_MeP)
    // writes its precipitates as it holds them.
    const int shift = k.code == 1707 ? 2 : 0;
    if (k.code >= 1703 && k.code <= 1707) a.P[89 + shift - 1] = 3.45, a.P[90 + shift - 1] = 4.87;
    if (whole_solids(k.code) > 0) a.Y[2 + 4 * k.stride + whole_solids(k.code) - 1] = solids;
    a.outlets(5.5, 550.0);
    EXPECT_NEAR(a.S(2, k.element), k.expected, 1e-9 * std::fabs(k.expected))
        << k.code << " value " << k.element;
  }
}

// A layer whose suspended solids are fewer than its fractions stand for as volatile (the
// layers here: 510 to 515 of solids beside some 2,000 to 3,900 of volatile fractions)
// writes its solids as it holds them, all of them volatile and none non-volatile, not the
// non-volatile solids below 0 that the difference gives.
TEST(SbrOutlets, ALayerWhoseSolidsFallShortOfItsFractionsWritesThemAllVolatile) {
  const struct {
    int32_t code;
    int stride;
  } rows[] = {{1701, 12}, {1703, 23}, {1705, 23}, {1707, 18}, {1720, 21}};
  for (const auto& r : rows) {
    Tank a(r.code, r.stride);
    for (int i = 13; i <= 92; ++i) a.P[i - 1] = i / 100.0;
    const int shift = r.code == 1707 ? 2 : 0;
    if (r.code != 1701 && r.code != 1720) a.P[89 + shift - 1] = 3.45, a.P[90 + shift - 1] = 4.87;
    a.outlets(5.5, 550.0);
    EXPECT_DOUBLE_EQ(a.S(2, 9), 500.0 + whole_solids(r.code)) << r.code;
    EXPECT_EQ(a.S(2, 10), 0.0) << r.code;
  }
}

// A tank that binds 2 g of hydroxide into 3 g of metal phosphate per g of phosphorus
// writes its precipitates in the stream's 3.45 into 4.87: the metal phosphate keeps its
// phosphorus (517 / 3 g P/m3) and takes the 1.45 g per g P more metal from the hydroxide;
// where the hydroxide holds too little, the phosphorus it cannot bind is dissolved.
TEST(SbrOutlets, PrecipitatesLeaveInTheStreamsMeasure) {
  const auto c = [](int j) { return 500.0 + j; };
  for (int32_t code : {1703, 1707}) {
    const int stride = code == 1707 ? 18 : 23, shift = code == 1707 ? 2 : 0;
    Tank a(code, stride);
    a.P[89 + shift - 1] = 2.0, a.P[90 + shift - 1] = 3.0;
    a.outlets(5.5, 550.0);
    const double P = c(17) / 3.0;
    EXPECT_NEAR(a.S(2, 28), 4.87 * P, 1e-9) << code;
    EXPECT_NEAR(a.S(2, 27), c(16) - 1.45 * P, 1e-9) << code;
    EXPECT_NEAR(a.S(2, 15), c(6), 1e-9) << code;
    // f_MeP 1: 517 g P/m3 want some 750 g of metal beyond the 1034 held; 516 are there.
    a.P[90 + shift - 1] = 1.0;
    a.outlets(5.5, 550.0);
    const double bound = (c(16) + 2.0 * c(17)) / 3.45;  // the phosphorus the metal holds
    EXPECT_NEAR(a.S(2, 27), 0.0, 1e-9) << code;
    EXPECT_NEAR(a.S(2, 28), 4.87 * bound, 1e-9) << code;
    EXPECT_NEAR(a.S(2, 15), c(6) + c(17) - bound, 1e-9) << code;
  }
}

// The particulate organic nitrogen of a stream holds the biomass nitrogen: a tank that
// keeps XND apart takes it out at its inlet and puts it back at its outlets, so a layer
// filled from a stream gives that stream's value back.
TEST(SbrOutlets, ParticulateOrganicNitrogenComesBackAsItCame) {
  const struct {
    int32_t code;
    sbr::Kinetics kinetics;
    int nitrogen, phosphorus, solids;  // parameter positions of the biomass contents
  } rows[] = {{1702, sbr::Kinetics::Asm1, 36, 0, 0},
              {1703, sbr::Kinetics::Asm2, 76, 77, 88},
              {1704, sbr::Kinetics::Asm2A, 76, 77, 88},
              {1705, sbr::Kinetics::Asm2B, 76, 77, 88}};
  for (const auto& r : rows) {
    std::vector<double> P1(100, 0.0);
    for (int i = 13; i <= 100; ++i) P1[i - 1] = 0.5 + i / 1000.0;
    P1[r.nitrogen - 1] = 0.086;
    std::vector<double> inlet(93, 0.0);
    inlet[6] = 300.0;                                      // PartBOD
    inlet[13] = 40.0;                                      // PartOrgN, with the biomass nitrogen
    inlet[20] = 30.0, inlet[22] = 90.0, inlet[24] = 10.0;  // VAuto, VHet, VPRem
    const double n = P1[r.nitrogen - 1], p = r.phosphorus ? P1[r.phosphorus - 1] : 0.0,
                 f = r.solids ? P1[r.solids - 1] : 1.0;
    double F[kFeedLength] = {};
    batch_feed(r.kinetics, inlet.data(), 1.42, n, p, f, F);
    std::vector<double> out(93, 0.0);
    batch_outlet_values(r.code, F + 1, out.data(), P1.data(), 1.2, 1.42);
    EXPECT_NEAR(out[13], 40.0, 1e-12) << r.code;
  }
}

// A primary tank's settled water in its first quarter hour, filling from empty: its own
// particulate BOD and volatile solids still coming up, while its biomass (18.8 g/m3 of
// heterotrophs) and inert COD come at its settled split: the biomass is more than either.
// Taken into a tank and written back, it keeps its COD, nitrogen and phosphorus (the own
// model: its BOD) and its non-volatile solids, and no value comes back below 0. The tanks took the biomass as named,
// with no substrate beside it, and wrote the non-volatile solids as the water's solids
// less those volatile ones: they made COD and wrote them below 0.
TEST(SbrOutlets, APrimaryTanksFirstWaterComesBackAsItCame) {
  std::vector<double> in(93, 0.0);
  const auto set = [&](int e, double v) { in[e - 1] = v; };
  set(1, 768.6), set(2, 15.0), set(3, 7.0), set(5, 3.99), set(6, 30.0), set(7, 13.21);
  set(8, 45.59), set(9, 12.11), set(11, 1.81), set(13, 6.95), set(14, 11.44), set(15, 0.287);
  set(23, 18.81), set(29, 7.0), set(44, 1.781), set(46, 1.0);
  const auto sum = [](const double* r, std::initializer_list<int> elements) {
    double t = 0.0;
    for (int e : elements) t += r[e - 1];
    return t;
  };
  const auto nitrogen = [&](const double* r) { return sum(r, {11, 12, 13, 14, 31, 42, 43}); };
  const auto phosphorus = [&](const double* r) {
    return sum(r, {15, 19, 20, 44, 45, 46, 47}) + r[28 - 1] / 4.87;
  };
  const double Bv = 1.42, Bb = 1.48;
  const struct {
    int32_t code;
    sbr::Kinetics kinetics;
    int nitrogen, phosphorus, solids;  // parameter positions of the biomass contents
  } rows[] = {{1701, sbr::Kinetics::Own3, 0, 0, 0},     {1702, sbr::Kinetics::Asm1, 36, 0, 0},
              {1703, sbr::Kinetics::Asm2, 76, 77, 88},  {1704, sbr::Kinetics::Asm2A, 76, 77, 88},
              {1705, sbr::Kinetics::Asm2B, 76, 77, 88}, {1706, sbr::Kinetics::Asm2C, 76, 77, 88},
              {1707, sbr::Kinetics::Asm2D, 78, 79, 90}, {1720, sbr::Kinetics::Asm3, 0, 0, 56}};
  for (const auto& r : rows) {
    // Contents of 0.01 g of N or P per g of COD, less than the water's organic N and P,
    // which the tanks' settlement then takes to their ammonia and phosphate; the biomass's
    // own; solids of 0.75 per g of X_I and X_S; the precipitation at the stream's measure;
    // ASM1's inert particulates with i_XP of their COD, as the tank writes them.
    std::vector<double> P1(100, 0.0);
    for (int i = 13; i <= 100; ++i) P1[i - 1] = 0.01;
    if (r.nitrogen) P1[r.nitrogen - 1] = 0.07;
    if (r.phosphorus) P1[r.phosphorus - 1] = 0.02;
    if (r.solids) P1[r.solids - 1] = 0.9;
    const int shift = r.kinetics == sbr::Kinetics::Asm2D ? 2 : 0;
    P1[86 + shift - 1] = P1[87 + shift - 1] = 0.75;
    P1[89 + shift - 1] = 3.45, P1[90 + shift - 1] = 4.87;
    if (r.kinetics == sbr::Kinetics::Asm1) P1[37 - 1] = 0.06;
    std::vector<double> feed = in;
    if (r.kinetics == sbr::Kinetics::Asm1) feed[43 - 1] = P1[37 - 1] * feed[8 - 1];
    const double n = r.nitrogen ? P1[r.nitrogen - 1] : 0.0,
                 p = r.phosphorus ? P1[r.phosphorus - 1] : 0.0,
                 f = r.solids ? P1[r.solids - 1] : 1.0;
    const FeedMap map{r.kinetics, P1.data(), Bv, Bb};
    double F[kFeedLength] = {};
    batch_feed(r.kinetics, feed.data(), Bb, n, p, f, F, metal_phosphate::kRecordMeasure, &map);
    std::vector<double> out(93, 0.0);
    batch_outlet_values(r.code, F + 1, out.data(), P1.data(), Bv, Bb);
    const double* a = out.data();
    const double* b = feed.data();
    SCOPED_TRACE(r.code);
    // The own model counts BOD, and writes its organic nitrogen by its solids.
    if (r.kinetics == sbr::Kinetics::Own3) {
      EXPECT_NEAR(sum(a, {5, 7}), sum(b, {5, 7}), 1e-9);
    } else {
      EXPECT_NEAR(sum(a, {4, 5, 6, 7, 8}), sum(b, {4, 5, 6, 7, 8}), 1e-9);
      EXPECT_NEAR(nitrogen(a), nitrogen(b), 1e-9);
      EXPECT_NEAR(phosphorus(a), phosphorus(b), 1e-9);
    }
    EXPECT_NEAR(a[10 - 1], b[10 - 1], 1e-9);
    for (int e = 4; e <= 47; ++e) EXPECT_GE(a[e - 1], -1e-12) << "element " << e;
  }
}

// ---------------------------------------------------------------------------------
// Settling

std::vector<double> settling_block(double V0, double Vmax, double b1, double b2, double nonSett,
                                   double hindered) {
  return {V0, Vmax, b1, b2, nonSett, hindered};
}

TEST(SbrSettling, TwoWettedLayersBelowHinderedMoveWhatTheTopLoses) {
  // ASM3 (solids c13) in 10 layers; V = 150 wets layers 9 (50 m3) and 10. The sequencing
  // tank's layers carry six values after the 14 components (stride 21), of which the
  // inerts' nitrogen beyond their content and the organic phosphorus (16 to 18) settle
  // with the solids, the soluble ones (15, 19, 20) not.
  const struct {
    int stride;
    std::set<int> particulates;
    bool carries;
  } cases[] = {{15, {8, 9, 10, 11, 12, 13}, false}, {21, {8, 9, 10, 11, 12, 13, 16, 17, 18}, true}};
  for (const auto& k : cases) {
    const int stride = k.stride;
    std::vector<double> Y(kN * stride, 0.0), DY(Y.size(), 0.0);
    auto layer = [&](int j, int c) -> double& { return Y[(j - 1) * stride + c - 1]; };
    for (int c = 1; c < stride; ++c) layer(9, c) = 10.0 * c, layer(10, c) = 12.0 * c;
    layer(9, 13) = 300.0, layer(10, 13) = 500.0;
    const auto SP = settling_block(10.0, 8.0, 0.0005, 0.01, 0.0, 1e6);
    batch_settle(sbr::Kinetics::Asm3, kN, 150.0, kMax, 20.0, SP.data(), Y.data(), DY.data(), 0.0,
                 1.42, 1.48, nullptr, 0, -1, 0.0, k.carries);
    const double vs = std::min(10.0 * (std::exp(-0.0005 * 300.0) - std::exp(-0.01 * 300.0)), 8.0);
    for (int c = 1; c < stride; ++c) {
      const bool particulate = k.particulates.count(c) > 0;
      const double top = DY[8 * stride + c - 1], bottom = DY[9 * stride + c - 1];
      EXPECT_NEAR(top, particulate ? -20.0 * vs * layer(9, c) / 50.0 : 0.0, 1e-9)
          << stride << " " << c;
      EXPECT_NEAR(top * 50.0 + bottom * 100.0, 0.0, 1e-9) << stride << " " << c;
    }
  }
}

TEST(SbrSettling, GuardsOfTheVelocity) {
  const int stride = 14;  // ASM1, solids (c3 + c4)/Bv + c13 + (c5 + c6)/Bb; Bv = Bb = 1
  std::vector<double> Y(kN * stride, 0.0);
  auto layer = [&](int k, int c) -> double& { return Y[(k - 1) * stride + c - 1]; };
  for (int k = 1; k <= kN; ++k) layer(k, 13) = 400.0, layer(k, 3) = 50.0;  // X = 450
  struct Case {
    const char* name;
    double b1, nonSett, Xref;
    bool moves;
  } cases[] = {{"above Xmin", 0.001, 0.5, 800.0, true},
               {"at Xmin", 0.001, 0.5, 900.0, false},
               {"b1 Xs of 20 or more", 20.0 / 450.0, 0.0, 0.0, false}};
  for (const Case& c : cases) {
    std::vector<double> DY(Y.size(), 0.0);
    const auto SP = settling_block(10.0, 8.0, c.b1, 0.01, c.nonSett, 1e6);
    IA1SETTLE(kN, kMax, kMax, 20.0, SP.data(), Y.data(), DY.data(), c.Xref, 1.0, 1.0);
    const double moved = std::fabs(DY[3 - 1]);
    EXPECT_EQ(moved > 0.0, c.moves) << c.name;
  }
}

TEST(SbrSettling, ThinTopLayerPassesNothingDown) {
  // V = 500.1 wets layers 5 (0.1 m3) to 10; 3600 x 0.1 = 360 m3/h against Area v = 1000.
  const int stride = 23;
  std::vector<double> Y(kN * stride, 0.0), DY(Y.size(), 0.0);
  for (int k = 5; k <= kN; ++k) {
    for (int c = 1; c <= 22; ++c) Y[(k - 1) * stride + c - 1] = 5.0 * c;
    Y[(k - 1) * stride + 14] = 100.0;  // XTSS, light: Xs 100 below Hindered
  }
  const auto SP = settling_block(100.0, 10.0, 0.0001, 0.1, 0.0, 1e6);  // velocity at the cap
  IA2SETTLE(kN, 500.1, kMax, 100.0, SP.data(), Y.data(), DY.data(), 0.0);
  for (int c = 1; c <= 22; ++c) {
    EXPECT_EQ(DY[4 * stride + c - 1], 0.0) << "top layer, component " << c;
    double mass = 0.0;
    for (int k = 5; k <= kN; ++k) mass += DY[(k - 1) * stride + c - 1] * (k == 5 ? 0.1 : 100.0);
    EXPECT_NEAR(mass, 0.0, 1e-9) << "component " << c;
  }
  // Below the thin layer the settling goes on, and it moves the particulates of the
  // ASM2 family (8 to 18, 21, 22) and no soluble component.
  for (int c = 1; c <= 22; ++c) {
    const bool particulate = (c >= 8 && c <= 18) || c == 21 || c == 22;
    EXPECT_EQ(DY[5 * stride + c - 1] != 0.0, particulate) << "component " << c;
  }
}

TEST(SbrSettling, NegativeSolidsSettleAtExcessTenOnTheShortSet) {
  const int stride = 18;
  std::vector<double> Y(kN * stride, 0.0), DY(Y.size(), 0.0);
  for (int k = 9; k <= kN; ++k) Y[(k - 1) * stride + 8] = 40.0;  // XS
  Y[8 * stride + 14] = -5.0;                                     // XTSS of layer 9
  const auto SP = settling_block(10.0, 8.0, 0.001, 0.01, 0.0, 1e6);
  IA2CSETTLE(kN, 200.0, kMax, 20.0, SP.data(), Y.data(), DY.data(), 0.0);
  const double vs = 10.0 * (std::exp(-0.01) - std::exp(-0.1));
  EXPECT_NEAR(DY[8 * stride + 8], -20.0 * vs * 40.0 / 100.0, 1e-12);
}

// ---------------------------------------------------------------------------------
// Cycle event

TEST(SbrCycleEvent, RemixAndScheduling) {
  // ASM1: 13 components, six values carried and the controller's integral.
  const int stride = 20, n = 4;
  std::vector<double> P(38, 0.0), U(28, 0.0);
  P[0] = n, P[2] = 400.0;
  for (int k = 1; k <= 7; ++k) U[k] = 0.5;  // L = 3.5
  std::vector<double> Y(2 + n * stride, 0.0);
  Y[0] = 400.0, Y[1] = 14.0;
  for (int k = 1; k <= n; ++k) {
    for (int c = 1; c <= 13; ++c) Y[2 + (k - 1) * stride + c - 1] = k * c;
    Y[2 + k * stride - 1] = 7.0 * k;  // DOError
  }
  double next = 0.0;
  SBRTIME(0.0, P.data(), U.data(), Y.data(), next, 1702);
  EXPECT_DOUBLE_EQ(next, 3.5);
  for (int k = 1; k <= n; ++k) {
    for (int c = 1; c <= 13; ++c) EXPECT_DOUBLE_EQ(Y[2 + (k - 1) * stride + c - 1], 2.5 * c);
    EXPECT_EQ(Y[2 + k * stride - 1], 7.0 * k);
  }
  // Half full: layers 3 and 4 wetted, the mean written to all four.
  Y[0] = 200.0;
  Y[2 + 2 * stride] = 1.0, Y[2 + 3 * stride] = 5.0;
  SBRTIME(3.5, P.data(), U.data(), Y.data(), next, 1702);
  EXPECT_DOUBLE_EQ(next, 7.0);
  for (int k = 1; k <= n; ++k) EXPECT_DOUBLE_EQ(Y[2 + (k - 1) * stride], 3.0);

  // PhaseTime > 0: the first event only schedules PhaseTime.
  U[0] = 2.0;
  next = 0.0;
  Y[2] = 100.0;
  SBRTIME(0.0, P.data(), U.data(), Y.data(), next, 1702);
  EXPECT_DOUBLE_EQ(next, 2.0);
  EXPECT_EQ(Y[2], 100.0);

  // n = 1 keeps its components; an empty tank is emptied.
  std::vector<double> P1 = P;
  P1[0] = 1;
  std::vector<double> Y1 = {300.0, 12.0, 1,  2,  3,  4,  5,  6,  7,  8,  9,
                            10,    11,   12, 13, 14, 15, 16, 17, 18, 19, 0.5};
  const std::vector<double> before = Y1;
  SBRTIME(0.0, P1.data(), U.data(), Y1.data(), next, 1702);
  for (size_t i = 0; i < Y1.size(); ++i) EXPECT_NEAR(Y1[i], before[i], 1e-12);
  Y1[0] = 0.0;
  SBRTIME(0.0, P1.data(), U.data(), Y1.data(), next, 1702);
  for (double y : Y1) EXPECT_EQ(y, 0.0);
}

// ---------------------------------------------------------------------------------
// React-phase control

struct ReactTank {
  std::vector<double> P = std::vector<double>(38, 0.0), U = std::vector<double>(28, 0.0);
  // One ASM1 layer: 13 components, six values carried and the controller's integral.
  std::vector<double> Y = std::vector<double>(2 + 20, 0.0), DY = std::vector<double>(2 + 20, 0.0);
  std::vector<double> O = std::vector<double>(6, 0.0);
  Streams S{4};
  ReactTank() {
    P[0] = 1, P[2] = 100.0, P[3] = 10.0;
    U[4] = 5.0;  // react from t = 0 to 5; L = 5
    Y[0] = 80.0, Y[1] = 20.0;
  }
  double react(double DO, UnitMemoryRecord* memory) {
    Y[2 + 6] = DO;
    const std::vector<int32_t> pr = sbr_record(1702);
    SBRIA1(1.0, S.S.data(), ProcessRecord(pr.data()), P.data(), U.data() + 1, Y.data(), DY.data(),
           O.data(), 1.42, 1.48, U[0], memory);
    return O[0];
  }
};

TEST(SbrReactControl, EachMethodGetsItsPackedValues) {
  ReactTank a;
  // Method 1: MaxKLA alone is packed for it.
  a.U[8] = 1, a.U[9] = 6.0;
  EXPECT_DOUBLE_EQ(a.react(1.0, nullptr), 6.0);
  // Method 2: on below DOOn 1, off above DOOff 3, held between.
  UnitMemoryRecord memory;
  a.U[8] = 2, a.U[9] = 8.0, a.U[10] = 0.5, a.U[13] = 1.0, a.U[14] = 3.0;
  EXPECT_DOUBLE_EQ(a.react(0.5, &memory), 8.0);
  EXPECT_DOUBLE_EQ(a.react(2.0, &memory), 8.0);
  EXPECT_DOUBLE_EQ(a.react(3.5, &memory), 0.5);
  EXPECT_DOUBLE_EQ(a.react(2.0, &memory), 0.5);
  // Method 5 on the nitrate: NO3On 2 and NO3Off 4.
  a.U[8] = 5, a.U[11] = 2.0, a.U[12] = 4.0;
  a.Y[2 + 7] = 1.0;
  EXPECT_DOUBLE_EQ(a.react(2.0, &memory), 8.0);
  a.Y[2 + 7] = 5.0;
  EXPECT_DOUBLE_EQ(a.react(2.0, &memory), 0.5);
  // The layer's suspended solids of the react phase are remembered for the settling.
  EXPECT_DOUBLE_EQ(memory.batchTopSolids, a.O[4]);
}

TEST(SbrTank, IdleWritesNothing) {
  ReactTank a;
  a.U[1] = 2.0;  // idle first
  a.S(1, 1) = 50.0;
  a.O = {1, 2, 3, 4, 5, 6};
  a.DY.assign(a.DY.size(), 9.0);
  a.react(1.0, nullptr);
  for (double d : a.DY) EXPECT_EQ(d, 0.0);
  EXPECT_EQ(a.O, (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

// Each phase aerates at its own KLa: the anoxic fill at AnoxicKLa, the aerobic fill at
// AerobicKLa, the react phase at its controller's (method 1: MaxKLA), the settle, decant
// and waste phases not at all. The oxygen dissolved is 0.001 KLa (Cs - DO1) V, and a
// fill without kinetics gives layer 1 the aeration term alone. Phases of 1 h from
// PhaseTime 0.5: the cycle is 7 h long, so 8.7 h is 1.2 h into the second cycle.
TEST(SbrTank, EachPhaseAeratesAtItsOwnKLa) {
  struct Case {
    const char* phase;
    double t, kla;
    bool fill = false;
  };
  const Case cases[] = {{"anoxic fill", 2.0, 2.0, true},
                        {"aerobic fill", 3.0, 7.0, true},
                        {"react", 4.0, 5.0},
                        {"settle", 5.0, 0.0},
                        {"decant", 6.0, 0.0},
                        {"waste", 7.0, 0.0},
                        {"waste, before PhaseTime", 0.2, 0.0},
                        {"anoxic fill, second cycle", 8.7, 2.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    ReactTank a;
    a.P[1] = 20.0;  // the area the settling phases read
    a.U[0] = 0.5;
    for (int phase = 1; phase <= 7; ++phase) a.U[phase] = 1.0;
    a.U[8] = 1, a.U[9] = 5.0;      // react: method 1 at MaxKLA
    a.U[16] = 2.0, a.U[17] = 7.0;  // AnoxicKLa, AerobicKLa
    a.U[23] = 9.0;                 // saturation DO
    a.Y[2 + 6] = 3.0;
    const std::vector<int32_t> pr = sbr_record(1702);
    SBRIA1(c.t, a.S.S.data(), ProcessRecord(pr.data()), a.P.data(), a.U.data() + 1, a.Y.data(),
           a.DY.data(), a.O.data(), 1.42, 1.48, a.U[0]);
    EXPECT_DOUBLE_EQ(a.O[0], c.kla);
    EXPECT_NEAR(a.O[1], 0.001 * c.kla * (9.0 - 3.0) * 80.0, 1e-12);
    if (c.fill) {
      EXPECT_NEAR(a.DY[2 + 6], c.kla * (9.0 - 3.0), 1e-12);
    }
  }
}

// ---------------------------------------------------------------------------------
// Start checks: each refusal names its reason.

TEST(SbrStartCheck, EachRefusalSaysWhy) {
  struct Case {
    const char* reason;
    void (*spoil)(std::vector<double>& P, std::vector<double>& U, std::vector<int32_t>& pr);
  } cases[] = {
      {nullptr, [](auto&, auto&, auto&) {}},
      {"cycle of length 0",
       [](auto&, auto& U, auto&) { std::fill(U.begin() + 1, U.begin() + 8, 0.0); }},
      {"layer count outside 1 to 20", [](auto& P, auto&, auto&) { P[0] = 21; }},
      {"waste layer outside 1 to n", [](auto&, auto& U, auto&) { U[22] = 0; }},
      {"MinVolume not below MaxVolume", [](auto& P, auto&, auto&) { P[3] = P[2]; }},
      {"MaxVolume not above 0", [](auto& P, auto&, auto&) { P[2] = 0.0; }},
      {"oxygen control method without values", [](auto&, auto& U, auto&) { U[8] = 7; }},
      {"no bypass outlet", [](auto&, auto&, auto& pr) { pr[5] = 0; }},
      {"no inlet stream", [](auto&, auto&, auto& pr) { pr[0] = 5; }},
  };
  for (const Case& c : cases) {
    std::vector<double> P(38, 0.0), U(28, 0.0), Y(2 + 10 * 20, 0.0), O(6, 0.0), S(4 * 93, 0.0);
    P[0] = 10, P[2] = 1000.0, P[3] = 100.0;
    U[1] = 1.0, U[22] = 10, U[8] = 3;
    std::vector<int32_t> pr = sbr_record(1702);
    c.spoil(P, U, pr);
    FlowsheetBlock fb;
    fb.nProcesses = 1, fb.nStreams = 4;
    fb.nParameters = static_cast<int32_t>(P.size()),
    fb.nOperations = static_cast<int32_t>(U.size());
    fb.nStates = static_cast<int32_t>(Y.size()), fb.nOutputs = static_cast<int32_t>(O.size());
    fb.processTable = pr.data(), fb.parameters = P.data(), fb.operations = U.data();
    fb.outputs = O.data(), fb.streams = S.data();
    const char* reason = sbr_refusal(fb, ProcessRecord(pr.data()));
    if (c.reason == nullptr) {
      EXPECT_EQ(reason, nullptr) << reason;
    } else {
      ASSERT_NE(reason, nullptr) << c.reason;
      EXPECT_STREQ(reason, c.reason);
    }
  }
}

}  // namespace
