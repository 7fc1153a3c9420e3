// Sequencing batch reactors through K5404: whole cycles with their balances, the same
// run on two integrators, the mended behaviour, and the start checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine_fixture.h"

namespace {

// Inlet determinands by their record positions.
enum : int {
  kFlow = 1,
  kTemp,
  kPH,
  kSolBOD = 5,
  kSolInertCOD,
  kPartBOD,
  kPartInertCOD,
  kNonVolS = 10,
  kSolNH3,
  kSolNO3,
  kSolOrgN,
  kPartOrgN,
  kSolPO4,
  kSolO2,
  kVHet = 23
};
enum Stream : int32_t { kInfluent = 1, kDecant, kWaste, kBypass };

constexpr int kLayers = 10;
constexpr double kBv = 1.42, kBb = 1.48;

std::vector<double> asm1_kinetics() {
  return {0.25, 0.069, 0.032, 0.098, 0.026, 0.069, 0.002, 0.069, 0.0033, 0.069, 0.125, 0.11, 20.0,
          0.2,  0.5,   1.0,   0.4,   0.03,  0.11,  0.67,  0.24,  0.8,    0.4,   0.086, 0.06, 0.08};
}

// One tank between a feed and three outlets that leave the works.
// An ASM1 layer: its 13 components, the six values it carries after them and the
// controller's integral.
constexpr int kAsm1Stride = 13 + 6 + 1;

struct SbrWorks {
  EngineCase ec;
  int32_t code;
  int stride;
  std::vector<double> P, U, Y;

  SbrWorks(int32_t c, int s, int kinetic) : code(c), stride(s) {
    // Layers, Area, MaxVolume, MinVolume, growth mode 0, upflow 1, settling block.
    P = {kLayers, 100.0, 1000.0, 300.0, 0.0, 1.0, 10.0, 6.0, 0.0004, 0.003, 0.002, 3000.0};
    P.resize(12 + kinetic, 0.0);
    // Cycle of 6 h: idle 0.5, anoxic fill 1, aerobic fill 1, react 1.5, settle 1, decant
    // 0.5, waste 0.5; proportional control to 2 g/m3 in the react phase.
    U.assign(28, 0.0);
    const double phases[7] = {0.5, 1.0, 1.0, 1.5, 1.0, 0.5, 0.5};
    for (int k = 0; k < 7; ++k) U[1 + k] = phases[k];
    U[8] = 3, U[9] = 10.0, U[10] = 0.0, U[11] = 5.0, U[13] = 2.0;
    U[16] = 0.0, U[17] = 4.0;                                 // anoxic and aerobic fill KLa
    U[18] = 300.0, U[19] = 0.0, U[20] = 100.0, U[21] = 20.0;  // decant and waste flows
    U[22] = kLayers;                                          // waste from the bottom layer
    U[23] = -1.0;
    Y.assign(2 + kLayers * stride, 0.0);
    Y[0] = 700.0, Y[1] = 15.0;
  }
  double& layer(int k, int c) { return Y[2 + (k - 1) * stride + c - 1]; }
  void set_all_layers(const std::vector<double>& comps) {
    for (int k = 1; k <= kLayers; ++k) {
      for (size_t c = 0; c < comps.size(); ++c) layer(k, static_cast<int>(c) + 1) = comps[c];
    }
  }
  void build(double inflow) {
    ec.add_streams(4);
    ec.add_feed(kInfluent, 1, inflow, inflow);
    ec.add_unit(code, {kInfluent}, {kDecant, kWaste, kBypass}, P, U, Y,
                std::vector<double>(6, 0.0));
    ec.default_order();
    ec.method() = 34;
    ec.rc(1) = 1e-9;
    ec.rc(2) = 1e-9;
    ec.rc(7) = kBv;
    ec.rc(8) = kBb;
  }
  void feed(int e, double v) { ec.influent[e - 1] = ec.influent[93 + e - 1] = v; }
  void temperature(double v) { feed(kTemp, v); }
  // Calls the engine from t to each of the times in turn; false at the first failure.
  bool run(double& t, const std::vector<double>& ends,
           const std::function<void(double)>& after = {}) {
    for (double e : ends) {
      ec.tStart = t;
      ec.tEnd = e;
      ec.call();
      if (std::abs(ec.status()) != 2) {
        ADD_FAILURE() << "status " << ec.status() << " at " << e;
        return false;
      }
      ec.status() = 2;
      t = e;
      if (after) after(e);
    }
    return true;
  }
  double state(int k, int c) const { return ec.states[2 + (k - 1) * stride + c - 1]; }
  double volume() const { return ec.states[0]; }
  double output(int k) const { return ec.outputs[k - 1]; }
};

SbrWorks asm1_works(double inflow = 105.0) {
  SbrWorks w(1702, kAsm1Stride, 26);
  const std::vector<double> K = asm1_kinetics();
  std::copy(K.begin(), K.end(), w.P.begin() + 12);
  // S_I S_S X_I X_S X_BH X_BA S_O S_NO S_NH S_ND X_ND S_P X_II
  w.set_all_layers({30, 5, 800, 100, 1500, 80, 1, 5, 2, 1, 5, 4, 300});
  w.build(inflow);
  w.feed(kSolInertCOD, 40.0);
  w.feed(kSolBOD, 150.0);
  w.feed(kPartInertCOD, 50.0);
  w.feed(kPartBOD, 200.0);
  w.feed(kSolNH3, 30.0);
  w.feed(kSolOrgN, 5.0);
  w.feed(kPartOrgN, 10.0);
  w.feed(kSolPO4, 8.0);
  w.feed(kNonVolS, 30.0);
  w.temperature(14.0);
  w.feed(kPH, 7.0);
  return w;
}

// The call ends of three cycles: every phase end, with the waste phase and the start of
// the next idle phase in one call, so that the cycle boundary falls inside it.
std::vector<double> three_cycles() {
  std::vector<double> ends;
  for (int c = 0; c < 3; ++c) {
    const double o = 6.0 * c;
    for (double e : {0.5, 1.5, 2.5, 4.0, 5.0, 5.5}) {
      if (c > 0 && e == 0.5) continue;  // the idle is split by the previous call
      ends.push_back(o + e);
    }
    ends.push_back(o + 6.25);
    if (c < 2) ends.push_back(o + 6.5);
  }
  return ends;
}

TEST(SbrFlowsheet, ThreeCyclesOnAsm1BalanceWaterAndInertSolubles) {
  SbrWorks w = asm1_works();
  const double V0 = w.volume();
  const double SI0 = w.state(1, 1), SP0 = w.state(1, 12);
  double t = 0.0, inSI = 0.0, inSP = 0.0, outSI = 0.0, outSP = 0.0, water = 0.0;
  bool stratified = false, bypassed = false;
  int remixes = 0;
  const bool ok = w.run(t, three_cycles(), [&](double e) {
    const double tc = std::fmod(e, 6.0);
    // The layers' solubles stay equal: feed, event and decant exchange keep them so.
    for (int k = 2; k <= kLayers; ++k) {
      ASSERT_DOUBLE_EQ(w.state(k, 1), w.state(1, 1)) << e;
      ASSERT_DOUBLE_EQ(w.state(k, 12), w.state(1, 12)) << e;
    }
    if (std::fabs(tc - 2.5) < 1e-9) {  // the fills of this cycle: 2 h at 105 m3/h
      inSI += 210.0 * 40.0, inSP += 210.0 * 8.0, water += 210.0;
      EXPECT_NEAR(w.volume(), 910.0, 1e-6 * 910.0);
    }
    if (std::fabs(tc - 4.0) < 1e-9) {  // react: the inflow passes by, nothing leaves
      for (int el = 1; el <= 93; ++el)
        ASSERT_EQ(w.ec.stream_value(kBypass, el), w.ec.stream_value(kInfluent, el));
      EXPECT_EQ(w.ec.stream_value(kBypass, kPH), 7.0);
      bypassed = true;
      EXPECT_EQ(w.ec.stream_value(kDecant, kFlow), 0.0);
    }
    if (std::fabs(tc - 5.5) < 1e-9) {  // decanted 150 m3 at the tank's concentrations
      outSI += 150.0 * w.ec.stream_value(kDecant, kSolInertCOD);
      outSP += 150.0 * w.ec.stream_value(kDecant, kSolPO4);
      EXPECT_DOUBLE_EQ(w.ec.stream_value(kDecant, kSolInertCOD), w.state(1, 1));
      EXPECT_EQ(w.ec.stream_value(kDecant, kPH), 7.0);
      stratified = stratified || w.state(kLayers, 3) > 1.5 * w.state(3, 3);
    }
    if (std::fabs(tc - 0.25) < 1e-9) {  // after the boundary: 60 m3 went at the same values
      outSI += 60.0 * w.state(1, 1), outSP += 60.0 * w.state(1, 12), water -= 210.0;
      for (int k = 2; k <= kLayers; ++k) ASSERT_DOUBLE_EQ(w.state(k, 3), w.state(1, 3)) << e;
      EXPECT_DOUBLE_EQ(w.output(4), e - 0.25 + 6.0);
      ++remixes;
    }
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(remixes, 3);
  EXPECT_TRUE(stratified);
  EXPECT_TRUE(bypassed);
  const double V = w.volume();
  EXPECT_NEAR(V, V0 + water, 1e-6 * V0);
  EXPECT_NEAR(V * w.state(1, 1), V0 * SI0 + inSI - outSI, 1e-6 * (V0 * SI0 + inSI));
  EXPECT_NEAR(V * w.state(1, 12), V0 * SP0 + inSP - outSP, 1e-6 * (V0 * SP0 + inSP));
}

TEST(SbrFlowsheet, TwoIntegratorsGiveTheSameCycles) {
  std::vector<double> finals[2];
  std::vector<double> outputs[2];
  const int32_t methods[2] = {34, 21};
  for (int i = 0; i < 2; ++i) {
    SbrWorks w = asm1_works();
    w.ec.method() = methods[i];
    w.ec.rc(1) = 1e-6;
    w.ec.rc(2) = 1e-6;
    double t = 0.0;
    // Calls of 0.75 h: phase ends fall inside the legs, cycle boundaries at call ends
    // and inside them.
    std::vector<double> ends;
    for (int k = 1; k <= 17; ++k) ends.push_back(0.75 * k);
    ASSERT_TRUE(w.run(t, ends)) << methods[i];
    finals[i] = w.ec.states;
    outputs[i] = w.ec.outputs;
  }
  for (size_t j = 0; j < finals[0].size(); ++j) {
    EXPECT_NEAR(finals[0][j], finals[1][j], 2e-4 * (1.0 + std::fabs(finals[0][j])))
        << "state " << j + 1;
  }
  EXPECT_DOUBLE_EQ(outputs[0][3], outputs[1][3]);  // the next cycle event
  EXPECT_DOUBLE_EQ(outputs[0][3], 18.0);
}

TEST(SbrFlowsheet, FeedBiomassBeyondItsParticulatesConservesCodAndNitrogen) {
  // Growth mode 0 and a fill phase: no kinetics, so the tank's particulate COD and
  // nitrogen change only by what the feed brings: its 100 of particulate BOD, which
  // holds the biomass (of the 118.4 the feed names) and no X_S beside it.
  SbrWorks w = asm1_works(50.0);
  w.feed(kPartBOD, 100.0);
  w.feed(kPartOrgN, 5.0);
  w.feed(kVHet, 80.0);  // 118.4 of biomass COD, 10.2 of its nitrogen
  const auto cod = [&](const std::vector<double>& y) {
    double s = 0.0;
    for (int k = 1; k <= kLayers; ++k) {
      const double* L = y.data() + 2 + (k - 1) * kAsm1Stride;
      s += L[3] + L[4] + L[5];
    }
    return s / kLayers * y[0];
  };
  const auto xnd = [&](const std::vector<double>& y) { return y[2 + 10] * y[0]; };
  const std::vector<double> before = w.ec.states;
  double t = 0.0;
  ASSERT_TRUE(w.run(t, {0.5, 1.5}));  // idle, then the anoxic fill: 50 m3 in
  const std::vector<double>& after = w.ec.states;
  EXPECT_NEAR(after[0], before[0] + 50.0, 1e-6);
  EXPECT_NEAR(cod(after) - cod(before), 50.0 * 100.0, 1e-5 * cod(before));
  EXPECT_NEAR(xnd(after) - xnd(before), 0.0, 1e-6 * xnd(before));
  for (int k = 1; k <= kLayers; ++k) EXPECT_GT(w.state(k, 4), 0.0);
}

std::vector<double> asm2_kinetics() {
  std::vector<double> K(78, 0.0);
  K[63] = 0.07, K[64] = 0.02, K[75] = 0.9;  // i_N,BM, i_P,BM, i_TSS,BM
  return K;
}

TEST(SbrFlowsheet, MetalDoseAloneBringsItsWaterAndMetal) {
  for (int32_t code : {1703, 1704, 1705, 1706}) {
    const int stride = code == 1706 ? 18 : 23;
    SbrWorks w(code, stride, 78);
    const std::vector<double> K = asm2_kinetics();
    std::copy(K.begin(), K.end(), w.P.begin() + 12);
    std::vector<double> comps(stride - 1, 10.0);
    comps[15] = 0.0;  // XMeOH
    w.set_all_layers(comps);
    w.U[24] = 5000.0, w.U[25] = 2.0, w.U[26] = 0.0, w.U[27] = 100.0;  // CMetal, QMetal, window
    w.build(0.0);
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {0.5, 1.5})) << code;  // idle, then 1 h of anoxic fill
    EXPECT_NEAR(w.volume(), 702.0, 1e-6) << code;
    const double metal = w.volume() * w.state(3, 16);
    EXPECT_NEAR(metal, 2.0 * 5000.0, 1e-5 * 1e4) << code;
    // The hydroxide dosed joins the suspended solids, beside the 7 000 g held before.
    EXPECT_NEAR(w.volume() * w.state(3, 15), 7000.0 + 2.0 * 5000.0, 1e-5 * 1.7e4) << code;
    EXPECT_NEAR(w.volume() * w.state(5, 7), 7000.0, 1e-5 * 7000.0) << code;  // S_I diluted only
  }
}

TEST(SbrFlowsheet, ReactControlOnItsPackedValues) {
  // Method 1 runs at MaxKLA.
  {
    SbrWorks w = asm1_works();
    w.U[8] = 1, w.U[9] = 7.5, w.U[10] = 0.0, w.U[11] = 0.0;
    w.ec.operations = w.U;
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {0.5, 1.5, 2.5, 3.0}));
    EXPECT_DOUBLE_EQ(w.output(1), 7.5);
    EXPECT_GT(w.output(2), 0.0);
  }
  // Method 2 switches on below DOOn 1 and off above DOOff 3 and holds between: with
  // MaxKLA 12 the tank's oxygen climbs past 1 while the air stays on.
  {
    SbrWorks w = asm1_works();
    w.set_all_layers({30, 5, 800, 100, 1500, 80, 0.2, 5, 2, 1, 5, 4, 300});
    w.ec.states = w.Y;
    w.U[8] = 2, w.U[9] = 12.0, w.U[10] = 0.5, w.U[11] = 0.0, w.U[13] = 1.0, w.U[14] = 3.0;
    w.U[17] = 0.0;  // no air in the fills
    w.ec.operations = w.U;
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {0.5, 1.5, 2.5}));
    ASSERT_LT(w.state(1, 7), 1.0);
    bool held = false;
    ASSERT_TRUE(w.run(t, {2.6, 2.7, 2.8, 2.9, 3.0, 3.1, 3.2, 3.3, 3.4, 3.5}, [&](double) {
      const double DO = w.state(1, 7);
      if (DO > 1.0 && DO < 3.0) held = held || w.output(1) == 12.0;
      if (DO > 3.0) {
        EXPECT_EQ(w.output(1), 0.5);
      }
    }));
    EXPECT_TRUE(held);
  }
}

TEST(SbrFlowsheet, NoSolidsAppearBelowAThinTopLayer) {
  // 500.1 m3 wets layers 5 (0.1 m3) to 10; a fast settling velocity over 100 m2 moves
  // more than 360 m3/h, so the thin layer passes nothing, and nothing is created.
  SbrWorks w = asm1_works(0.0);
  w.P[1] = 100.0, w.P[6] = 100.0, w.P[7] = 10.0, w.P[8] = 0.0001, w.P[9] = 0.1, w.P[11] = 1e9;
  w.Y[0] = 500.1;
  w.ec = EngineCase{};
  w.build(0.0);
  // Settle phase from t = 4 on: start the cycle clock so that t = 0 is in it.
  w.ec.operations[0] = -4.2;
  w.ec.outputs[3] = 100.0;  // no event in this short run
  const auto mass = [&](int c) {
    double m = 0.0;
    for (int k = 5; k <= kLayers; ++k) m += w.state(k, c) * (k == 5 ? 0.1 : 100.0);
    return m;
  };
  const double before = mass(3);
  double t = 0.0;
  ASSERT_TRUE(w.run(t, {0.1}));
  EXPECT_DOUBLE_EQ(w.state(5, 3), 800.0);
  EXPECT_GT(w.state(10, 3), 800.0);
  EXPECT_NEAR(mass(3), before, 1e-9 * before);
}

TEST(SbrFlowsheet, FirstEventAtPhaseTime) {
  SbrWorks w = asm1_works();
  w.ec.operations[0] = 1.0;  // PhaseTime
  // Stratify the layers, then the first re-mix comes at t = 1, not at the start.
  for (int k = 1; k <= kLayers; ++k) w.ec.states[2 + (k - 1) * kAsm1Stride + 2] = 100.0 * k;
  for (int k = 1; k <= kLayers; ++k)
    w.ec.states[2 + (k - 1) * kAsm1Stride + kAsm1Stride - 1] = 0.5 * k;  // DOError
  double t = 0.0;
  ASSERT_TRUE(w.run(t, {0.9}));
  EXPECT_EQ(w.state(1, 3), 100.0);
  EXPECT_DOUBLE_EQ(w.output(4), 1.0);
  ASSERT_TRUE(w.run(t, {1.2}));  // idle from 1 to 1.5: nothing moves after the re-mix
  for (int k = 1; k <= kLayers; ++k) {
    EXPECT_NE(w.state(k, 3), 100.0 * k) << k;
    EXPECT_DOUBLE_EQ(w.state(k, 3), w.state(kLayers, 3)) << k;
    EXPECT_EQ(w.state(k, kAsm1Stride), 0.5 * k) << k;
  }
  EXPECT_DOUBLE_EQ(w.output(4), 7.0);
}

std::vector<double> own_kinetics() {
  return {0.25,  0.07, 0.03, 0.1,  15,     20,  0.1,    1,   0.5,   10,
          0.66,  0.12, 0.5,  1.1,  0.0001, 0.5, 0.0001, 0.5, 0.005, 0.07,
          0.005, 0.07, 4e-6, 0.05, 0.07,   0.1, 0.1,    0.5, 0.36,  0.08};
}
// ASM2d parameters per hour at 15 degrees Celsius; the ASM2 set leaves out the nitrate
// switch of X_PAO (37) and its anoxic factor (56). No hydrolysis to inert solubles.
std::vector<double> asm2d_kinetics() {
  std::vector<double> K = {
      0.176776, 0.069314, 0.034105, 0.040047, 0.02465,  0.104982, 0.011785, 0.06934,  0.005892,
      0.06934,  0.003608, 0.109861, 0.005892, 0.069314, 0.005892, 0.069314, 0.102062, 0.040546,
      0.007216, -0.10986, 0.088388, 0.069314, 0.102062, 0.040546, 0.051031, 0.040546, 0.041666,
      0.0,      0.025,    0.0,      0.2,      0.2,      0.2,      0.5,      0.5,      0.5,
      0.5,      0.05,     0.05,     1.0,      4.0,      20.0,     4.0,      4.0,      0.01,
      0.2,      0.01,     0.01,     0.01,     0.34,     0.02,     0.01,     0.6,      0.1,
      0.8,      0.6,      0.63,     0.63,     0.24,     0.1,      0.1,      0.1,      0.0,
      0.2,      0.4,      0.07,     0.02,     0.01,     0.03,     0.02,     0.04,     0.0,
      0.01,     0.01,     0.01,     0.75,     0.75,     0.9,      3.45,     4.87};
  K[62] = 0.0;
  return K;
}
std::vector<double> asm2_kinetics_of(int32_t code) {
  std::vector<double> K = asm2d_kinetics();
  if (code == 1707) return K;
  K.erase(K.begin() + 55);
  K.erase(K.begin() + 36);
  return K;
}

std::vector<double> asm3_kinetics() {
  return {0.058925, 0.069315, 0.02465,  0.104982, 0.147314, 0.069315, 0.005893, 0.069315,
          0.002946, 0.069315, 0.005893, 0.069315, 0.002946, 0.069315, 0.003608, 0.109861,
          0.001318, 0.091629, 2,        0.2,      0.5,      0.01,     0.1,      1,
          0.5,      1,        0.5,      0.102062, 0.040547, 1,        0.63,     0.54,
          0.85,     0.8,      0.24,     0.6,      0.01,     0.03,     0.02,     0.04,
          0.07,     0.75,     0.75,     0.9,      0.2,      0.0};
}

// Every code through one whole cycle: the water balances, the inert soluble COD (which
// no process of these set-ups makes or takes) leaves by the decant and the waste at the
// tank's concentration, and the cycle event re-mixes the layers.
TEST(SbrFlowsheet, EveryCodeRunsAWholeCycle) {
  struct Code {
    int32_t code;
    int stride, kinetic, inert;  // inert: the layer position of soluble inert COD, 0 none
  } codes[] = {{1701, 12, 30, 0}, {1702, kAsm1Stride, 26, 1}, {1703, 23, 78, 7}, {1704, 23, 78, 7},
               {1705, 23, 78, 7}, {1706, 18, 78, 7},          {1707, 18, 80, 7}, {1720, 21, 46, 2}};
  for (const Code& c : codes) {
    SbrWorks w(c.code, c.stride, c.kinetic);
    std::vector<double> K = c.code == 1701   ? own_kinetics()
                            : c.code == 1702 ? asm1_kinetics()
                            : c.code == 1720 ? asm3_kinetics()
                                             : asm2_kinetics_of(c.code);
    ASSERT_EQ(static_cast<int>(K.size()), c.kinetic);
    std::copy(K.begin(), K.end(), w.P.begin() + 12);
    std::vector<double> comps(c.stride - 1, 10.0);
    if (c.code == 1701) comps[9] = 3000.0;                                       // suspended solids
    if (c.code == 1702) comps[2] = 800.0, comps[12] = 300.0;                     // X_I, X_II
    if (c.code >= 1703 && c.code <= 1707) comps[7] = 800.0, comps[14] = 1500.0;  // X_I, XTSS
    if (c.code == 1720) comps[7] = 800.0, comps[12] = 1500.0;                    // X_I, X_SS
    w.set_all_layers(comps);
    w.build(105.0);
    w.feed(kSolInertCOD, 40.0);
    w.feed(kSolBOD, 100.0);
    w.feed(kSolO2, 1.0);
    w.feed(kPH, 7.0);
    const double V0 = w.volume();
    const double M0 = c.inert ? V0 * w.state(1, c.inert) : 0.0;
    double t = 0.0, out = 0.0;
    ASSERT_TRUE(w.run(t, {0.5, 1.5, 2.5, 4.0, 5.0, 5.5}, [&](double e) {
      if (e == 2.5) {
        EXPECT_NEAR(w.volume(), 910.0, 1e-6 * 910.0) << c.code;
      }
    })) << c.code;
    EXPECT_EQ(w.ec.stream_value(kDecant, kPH), 7.0) << c.code;
    EXPECT_EQ(w.ec.stream_value(kDecant, kTemp), w.ec.states[1]) << c.code;
    if (c.inert) {
      EXPECT_DOUBLE_EQ(w.ec.stream_value(kDecant, kSolInertCOD), w.state(1, c.inert)) << c.code;
      out = 210.0 * w.ec.stream_value(kDecant, kSolInertCOD);
    }
    ASSERT_TRUE(w.run(t, {6.25})) << c.code;
    EXPECT_NEAR(w.volume(), V0, 1e-6 * V0) << c.code;
    EXPECT_DOUBLE_EQ(w.output(4), 12.0) << c.code;
    for (double y : w.ec.states) ASSERT_TRUE(std::isfinite(y)) << c.code;
    for (int k = 2; k <= kLayers; ++k) {
      for (int j = 1; j < c.stride; ++j) ASSERT_DOUBLE_EQ(w.state(k, j), w.state(1, j)) << c.code;
    }
    if (c.inert) {
      EXPECT_NEAR(w.volume() * w.state(1, c.inert), M0 + 210.0 * 40.0 - out, 1e-6 * (M0 + 8400.0))
          << c.code;
    }
  }
}

struct Refusal {
  const char* name;
  std::function<void(SbrWorks&)> spoil;                 // the unit's slices, before the build
  std::function<void(SbrWorks&)> spoilBuilt = nullptr;  // the engine's arrays, after it
};

TEST(SbrFlowsheet, StartChecksRefuseAndLeaveTheArrays) {
  const Refusal cases[] = {
      {"cycle of length 0", [](SbrWorks& w) { std::fill(w.U.begin() + 1, w.U.begin() + 8, 0.0); }},
      {"21 layers", [](SbrWorks& w) { w.P[0] = 21; }},
      {"waste layer 0", [](SbrWorks& w) { w.U[22] = 0.0; }},
      {"waste layer beyond n", [](SbrWorks& w) { w.U[22] = 11.0; }},
      {"MinVolume equal to MaxVolume", [](SbrWorks& w) { w.P[3] = w.P[2]; }},
      {"MaxVolume 0", [](SbrWorks& w) { w.P[2] = 0.0, w.P[3] = -1.0; }},
      {"timed aeration method 7", [](SbrWorks& w) { w.U[8] = 7; }},
      {"missing bypass outlet", [](SbrWorks&) {}, [](SbrWorks& w) { w.ec.processes[5] = 0; }},
      {"state slice too short", [](SbrWorks&) {}, [](SbrWorks& w) { w.ec.states.pop_back(); }},
  };
  for (const Refusal& c : cases) {
    SbrWorks w(1702, kAsm1Stride, 26);
    c.spoil(w);
    w.build(50.0);
    if (c.spoilBuilt) c.spoilBuilt(w);
    const std::vector<double> states = w.ec.states, outputs = w.ec.outputs, streams = w.ec.streams;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3) << c.name;
    EXPECT_EQ(w.ec.states, states) << c.name;
    EXPECT_EQ(w.ec.outputs, outputs) << c.name;
    EXPECT_EQ(w.ec.streams, streams) << c.name;
  }
  // Every code once with a sound set-up.
  struct Code {
    int32_t code;
    int stride, kinetic;
  } codes[] = {{1701, 12, 30}, {1702, kAsm1Stride, 26}, {1703, 23, 78}, {1704, 23, 78},
               {1705, 23, 78}, {1706, 18, 78},          {1707, 18, 80}, {1720, 21, 46}};
  for (const Code& c : codes) {
    SbrWorks w(c.code, c.stride, c.kinetic);
    if (c.code == 1720) w.P[55] = 0.9;                         // ASM3 solids per unit of biomass
    if (c.kinetic >= 78) w.P[c.code == 1707 ? 89 : 87] = 0.9;  // ASM2 family
    w.build(50.0);
    w.ec.tEnd = 2.0;
    w.ec.call();
    EXPECT_EQ(std::abs(w.ec.status()), 2) << c.code;
    EXPECT_NEAR(w.volume(), 775.0, 1e-2) << c.code;  // 1.5 h of fill at 50 m3/h
  }
}

}  // namespace
