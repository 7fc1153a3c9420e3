// Cyclic activated-sludge tanks through K5404: three ASM1 cycles with their balances,
// the same run on two integrators, the metal dose's water, every code over a cycle, and
// the start checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "driver/state_tolerances.h"
#include "engine_fixture.h"

namespace {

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
  kVHet = 23,
  kXpo4 = 44
};
enum Stream : int32_t { kInfluent = 1, kDecant, kWaste, kBypass };

constexpr double kBv = 1.42, kBb = 1.48;
constexpr int kN = 4, kM = 2, kV = 5;

std::vector<double> asm1_kinetics() {
  return {0.25, 0.069, 0.032, 0.098, 0.026, 0.069, 0.002, 0.069, 0.0033, 0.069, 0.125, 0.11, 20.0,
          0.2,  0.5,   1.0,   0.4,   0.03,  0.11,  0.67,  0.24,  0.8,    0.4,   0.086, 0.06, 0.08};
}

// A tank of two mixed and two layered stages of five layers between a feed and three
// outlets that leave the works. Cycle of 4 h: inflow 0 to 0.4 at 150 with an anoxic and
// an aerobic fill, react to 2, settle from 2, decant 3 to 3.1 at 100, waste 3.1 to 3.15
// at 100 from stage 4's bottom. The tank starts above MaxVolume, so its fills overflow
// and the ASM1 decant line never stops the decant; it loses 15 m3 a cycle.
struct CassWorks {
  EngineCase ec;
  int32_t code;
  int stride, kinetic;
  std::vector<double> P, U, Y;

  CassWorks(int32_t c, int s, int k) : code(c), stride(s), kinetic(k) {
    P = {kN, kM, kV, 100.0, 1000.0, 500.0, 0.0, 0.0, 0.5, 10.0, 6.0, 0.0004, 0.003, 0.002, 3000.0};
    P.resize(15 + kinetic, 0.0);
    for (double f : {0.1, 0.15, 0.35, 0.4}) P.push_back(f);
    U.assign(28 + 9 * kN, 0.0);
    const auto u = [&](int k) -> double& { return U[k - 1]; };
    u(1) = 4.0, u(2) = 0.0, u(3) = 0.4, u(4) = 0.0, u(5) = 0.2, u(6) = 0.2, u(7) = 0.4;
    u(8) = 2.0, u(9) = 3.0, u(10) = 3.0, u(11) = 3.1, u(12) = 3.1, u(13) = 3.15;
    u(15) = 4, u(17) = 100.0, u(18) = 100.0, u(19) = -1.0;
    for (int k = 1; k <= kN; ++k) {
      u(20 + k) = 3;             // proportional control
      u(20 + kN + k) = 10.0;     // MaxKLa
      u(20 + 3 * kN + k) = 5.0;  // Gain
      u(20 + 4 * kN + k) = 1.0;  // IntegralTime
      u(20 + 5 * kN + k) = 2.0;  // set point
      u(20 + 8 * kN + k) = 4.0;  // AerobicKLa
    }
    u(21 + 9 * kN) = 50.0, u(23 + 9 * kN) = 20.0;  // InternalFlow, DecantInternalFlow
    Y.assign(2 + (kM + (kN - kM) * kV) * stride, 0.0);
    Y[0] = 1060.0, Y[1] = 15.0;
  }
  int64_t cells() const { return kM + (kN - kM) * kV; }
  static int64_t cell(int k, int L = 1) { return k <= kM ? k : kM + (k - kM - 1) * kV + L; }
  void set_all_cells(const std::vector<double>& comps) {
    for (int64_t b = 1; b <= cells(); ++b) {
      for (size_t c = 0; c < comps.size(); ++c) Y[2 + (b - 1) * stride + c] = comps[c];
    }
  }
  void build(double inflow) {
    ec.add_streams(4);
    ec.add_feed(kInfluent, 1, inflow, inflow);
    ec.add_unit(code, {kInfluent}, {kDecant, kWaste, kBypass}, P, U, Y,
                std::vector<double>(3 + 3 * kN, 0.0));
    ec.default_order();
    ec.method() = 34;
    ec.rc(1) = 1e-9;
    ec.rc(2) = 1e-9;
    ec.rc(7) = kBv;
    ec.rc(8) = kBb;
  }
  void feed(int e, double v) { ec.influent[e - 1] = ec.influent[93 + e - 1] = v; }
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
  double y(int64_t b, int c) const { return ec.states[2 + (b - 1) * stride + c - 1]; }
  double volume() const { return ec.states[0]; }
  double output(int k) const { return ec.outputs[k - 1]; }
  // The tank's content of component c: mixed stages f Vol, layers their wet volumes.
  double content(int c) const {
    const double Vol = volume(), Vl = 1000.0 / kV;
    int U = static_cast<int>(std::trunc(kV - kV * Vol / 1000.0 + 1.0));
    U = std::clamp(U, 1, kV);
    const double Vu = Vol - (kV - U) * Vl;
    double s = 0.0;
    for (int k = 1; k <= kN; ++k) {
      const double f = P[15 + kinetic + k - 1];
      if (k <= kM) {
        s += f * Vol * y(cell(k), c);
        continue;
      }
      for (int L = U; L <= kV; ++L) s += f * (L == U ? Vu : Vl) * y(cell(k, L), c);
    }
    return s;
  }
};

CassWorks asm1_works() {
  CassWorks w(2002, 20, 26);
  const std::vector<double> K = asm1_kinetics();
  std::copy(K.begin(), K.end(), w.P.begin() + 15);
  // S_I S_S X_I X_S X_BH X_BA S_O S_NO S_NH S_ND X_ND S_P X_II
  w.set_all_cells({30, 5, 800, 100, 1500, 80, 1, 5, 2, 1, 5, 4, 300});
  w.build(150.0);
  w.feed(kSolInertCOD, 40.0);
  w.feed(kSolBOD, 150.0);
  w.feed(kPartInertCOD, 50.0);
  w.feed(kPartBOD, 200.0);
  w.feed(kSolNH3, 30.0);
  w.feed(kSolOrgN, 5.0);
  w.feed(kPartOrgN, 10.0);
  w.feed(kSolPO4, 8.0);
  w.feed(kNonVolS, 30.0);
  w.feed(kTemp, 14.0);
  w.feed(kPH, 7.0);
  return w;
}

// Calls of h hours over [a, b].
void steps(std::vector<double>& ends, double a, double b, double h) {
  const int n = static_cast<int>(std::lround((b - a) / h));
  for (int i = 1; i <= n; ++i) ends.push_back(i == n ? b : a + h * i);
}

TEST(CassFlowsheet, ThreeAsm1CyclesBalanceWaterAndInertSolubles) {
  CassWorks w = asm1_works();
  const double V0 = w.volume(), SI0 = w.content(1), SP0 = w.content(12);
  // Fine calls while water leaves, so that what leaves is summed from the source cells.
  std::vector<double> ends;
  for (int c = 0; c < 3; ++c) {
    const double o = 4.0 * c;
    // A first call of a microsecond: the trapezoid then starts from the mixed states.
    ends.push_back(o + 1e-6);
    steps(ends, o + 1e-6, o + 0.4, 0.005);
    ends.push_back(o + 0.5);
    ends.push_back(o + 2.5);
    ends.push_back(o + 3.0);
    steps(ends, o + 3.0, o + 3.15, 0.005);
    ends.push_back(o + 4.0);
  }
  double t = 0.0, outSI = 0.0, outSP = 0.0, water = 0.0, inSI = 0.0, inSP = 0.0, lastT = 0.0;
  int remixes = 0;
  const int64_t top = CassWorks::cell(4, 1), bottom = CassWorks::cell(4, kV);
  std::vector<double> last = w.ec.states;
  const auto at = [&](const std::vector<double>& y, int64_t b, int c) {
    return y[2 + (b - 1) * w.stride + c - 1];
  };
  const bool ok = w.run(t, ends, [&](double e) {
    const double mid = 0.5 * (lastT + e);
    const double tc = mid - 4.0 * std::floor(mid / 4.0);
    const double h = e - lastT;
    // The overflow of the fill and the decant leave from the top layer of stage 4, the
    // waste from its bottom layer: trapezoids over the fine calls.
    const auto leave = [&](double Q, int64_t b) {
      outSI += Q * h * 0.5 * (at(last, b, 1) + w.y(b, 1));
      outSP += Q * h * 0.5 * (at(last, b, 12) + w.y(b, 12));
      water -= Q * h;
    };
    if (tc < 0.4) {
      inSI += 150.0 * h * 40.0, inSP += 150.0 * h * 8.0, water += 150.0 * h;
      leave(150.0, top);
    } else if (tc > 3.0 && tc < 3.1) {
      leave(100.0, top);
    } else if (tc > 3.1 && tc < 3.15) {
      leave(100.0, bottom);
    }
    const double te = e - 4.0 * std::floor(e / 4.0 + 1e-12);
    if (std::fabs(te - 0.5) < 1e-9) {
      // Half an hour into a cycle the main zone is as the cycle start mixed it: every
      // layer of both layered stages alike, so no leg ran past the cycle start.
      for (int k = 3; k <= 4; ++k) {
        for (int L = 2; L <= kV; ++L)
          ASSERT_DOUBLE_EQ(w.y(CassWorks::cell(k, L), 3), w.y(CassWorks::cell(k, 1), 3)) << e;
      }
      EXPECT_DOUBLE_EQ(w.output(3), e - 0.5);
      EXPECT_DOUBLE_EQ(w.output(1), e - 0.5 + 2.0);
      ++remixes;
      for (int el = 1; el <= 93; ++el)
        ASSERT_EQ(w.ec.stream_value(kBypass, el), w.ec.stream_value(kInfluent, el));
    }
    if (std::fabs(te - 3.05) < 1e-9) {
      EXPECT_EQ(w.ec.stream_value(kDecant, kFlow), 100.0);
      EXPECT_EQ(w.ec.stream_value(kDecant, kPH), 7.0);
      EXPECT_DOUBLE_EQ(w.ec.stream_value(kDecant, kSolInertCOD), w.y(top, 1));
      EXPECT_DOUBLE_EQ(w.output(1), e - 3.05 + 4.0);  // the cycle start is next
    }
    lastT = e;
    last = w.ec.states;
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(remixes, 3);
  EXPECT_NEAR(water, -45.0, 1e-9);
  EXPECT_NEAR(w.volume(), V0 + water, 1e-6 * V0);
  EXPECT_NEAR(w.content(1), SI0 + inSI - outSI, 1e-6 * (SI0 + inSI));
  EXPECT_NEAR(w.content(12), SP0 + inSP - outSP, 1e-6 * (SP0 + inSP));
  EXPECT_GT(w.y(CassWorks::cell(4, kV), 3), 1.2 * w.y(CassWorks::cell(4, 1), 3));  // settled
}

// A call that ends at a phase end leaves the outlets of the phase that ends there, the
// flows that the water of its last step went with: at 3 h the settle (no decant), at
// 3.1 h the decant (no waste), at 3.15 h the waste; then at 4.4 h the fill, whose
// overflow the full tank still takes.
TEST(CassFlowsheet, ACallEndingAtAPhaseEndLeavesTheOutletsOfThePhaseThatEnds) {
  CassWorks w = asm1_works();
  double t = 0.0;
  const struct {
    double end, decant, waste, bypass;
  } rows[] = {{2.5, 0, 0, 150},    {3.0, 0, 0, 150}, {3.1, 100, 0, 150},
              {3.15, 0, 100, 150}, {4.0, 0, 0, 150}, {4.4, 150, 0, 0}};
  for (const auto& r : rows) {
    ASSERT_TRUE(w.run(t, {r.end}));
    EXPECT_EQ(w.ec.stream_value(kDecant, kFlow), r.decant) << r.end;
    EXPECT_EQ(w.ec.stream_value(kWaste, kFlow), r.waste) << r.end;
    EXPECT_EQ(w.ec.stream_value(kBypass, kFlow), r.bypass) << r.end;
  }
}

TEST(CassFlowsheet, TwoIntegratorsGiveTheSameCycles) {
  std::vector<double> finals[2], outputs[2];
  const int32_t methods[2] = {34, 21};
  for (int i = 0; i < 2; ++i) {
    CassWorks w = asm1_works();
    w.ec.method() = methods[i];
    w.ec.rc(1) = 1e-6;
    w.ec.rc(2) = 1e-6;
    double t = 0.0;
    std::vector<double> ends;
    for (int k = 1; k <= 11; ++k) ends.push_back(0.75 * k);
    ASSERT_TRUE(w.run(t, ends)) << methods[i];
    finals[i] = w.ec.states;
    outputs[i] = w.ec.outputs;
  }
  for (size_t j = 0; j < finals[0].size(); ++j) {
    EXPECT_NEAR(finals[0][j], finals[1][j], 2e-4 * (1.0 + std::fabs(finals[0][j])))
        << "state " << j + 1;
  }
  EXPECT_DOUBLE_EQ(outputs[0][0], outputs[1][0]);
  EXPECT_DOUBLE_EQ(outputs[0][2], outputs[1][2]);
  EXPECT_DOUBLE_EQ(outputs[0][2], 8.0);
}

std::vector<double> asm2_kinetics(int n) {
  std::vector<double> K(static_cast<size_t>(n), 0.0);
  const int s = n == 80 ? 2 : 0;
  K[63 + s] = 0.07, K[64 + s] = 0.02, K[75 + s] = 0.9;  // i_N,BM, i_P,BM, i_TSS,BM
  return K;
}

TEST(CassFlowsheet, MetalDoseBringsItsWater) {
  for (int32_t code : {2003, 2004, 2005, 2006, 2007}) {
    const int stride = code >= 2006 ? 18 : 23, kinetic = code == 2007 ? 80 : 78;
    CassWorks w(code, stride, kinetic);
    const std::vector<double> K = asm2_kinetics(kinetic);
    std::copy(K.begin(), K.end(), w.P.begin() + 15);
    std::vector<double> comps(static_cast<size_t>(stride - 1), 10.0);
    comps[15] = 0.0;
    w.set_all_cells(comps);
    w.U[23 + 9 * kN] = 5000.0, w.U[24 + 9 * kN] = 2.0, w.U[25 + 9 * kN] = 0.0,
                 w.U[26 + 9 * kN] = 1.0;
    w.U[27 + 9 * kN] = 1;  // into mixed stage 1
    w.U[4] = 1.6;          // an anoxic fill past the run: no kinetics in growth mode 1
    w.build(0.0);
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {0.5, 1.5})) << code;  // the dose for the first hour
    EXPECT_NEAR(w.volume(), 1062.0, 1e-6) << code;
    EXPECT_NEAR(w.content(16), 2.0 * 5000.0, 1e-4 * 1e4) << code;
    EXPECT_NEAR(w.content(7), 1060.0 * 10.0, 1e-5 * 1e4) << code;  // S_I only diluted
  }
}

TEST(CassFlowsheet, FeedBiomassBeyondItsParticulatesConservesCodNitrogenAndPhosphorus) {
  // Growth mode 1 in the anoxic fill: no kinetics, only the feed changes the tank.
  {
    CassWorks w = asm1_works();
    w.feed(kPartBOD, 100.0);
    w.feed(kPartOrgN, 5.0);
    w.feed(kVHet, 80.0);  // 118.4 of biomass COD (of 100 that hold it), 10.2 of its nitrogen
    const auto cod = [&] { return w.content(4) + w.content(5) + w.content(6); };
    w.ec.states[0] = 800.0;  // below MaxVolume: the fill does not overflow
    const double before = cod(), xnd = w.content(11), V = w.volume();
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {0.2}));
    EXPECT_NEAR(w.volume() - V, 30.0, 1e-6);
    EXPECT_NEAR(cod() - before, 30.0 * 100.0, 1e-5 * before);
    EXPECT_NEAR(w.content(11) - xnd, 0.0, 1e-6 * xnd);
  }
  {
    CassWorks w(2005, 23, 78);
    const std::vector<double> K = asm2_kinetics(78);
    std::copy(K.begin(), K.end(), w.P.begin() + 15);
    w.set_all_cells(std::vector<double>(22, 10.0));
    w.build(150.0);
    w.feed(kPartBOD, 100.0);
    w.feed(kVHet, 90.0);  // 100 of biomass COD, 2 of its phosphorus
    w.feed(kXpo4, 0.5);
    // The ammonia and the phosphate give the biomass the nitrogen and phosphorus that its
    // organic N and P fall short of, so that the tank takes all of it as biomass.
    w.feed(kSolNH3, 10.0);
    w.feed(kSolPO4, 5.0);
    w.ec.states[0] = 800.0;
    const double p = w.content(18);
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {0.2}));
    EXPECT_NEAR(w.content(18), p, 1e-6 * p);  // the rest is 0: diluted, nothing made
  }
}

TEST(CassFlowsheet, EveryCodeRunsAWholeCycle) {
  struct Case {
    int32_t code;
    int stride, kinetic;
  };
  for (Case c : {Case{2001, 12, 30},
                 {2002, 20, 26},
                 {2003, 23, 78},
                 {2004, 23, 78},
                 {2005, 23, 78},
                 {2006, 18, 78},
                 {2007, 18, 80},
                 {2020, 21, 46}}) {
    CassWorks w(c.code, c.stride, c.kinetic);
    const std::vector<double> K1 = asm1_kinetics();
    if (c.code == 2002) std::copy(K1.begin(), K1.end(), w.P.begin() + 15);
    if (c.kinetic >= 78) {
      const std::vector<double> K = asm2_kinetics(c.kinetic);
      std::copy(K.begin(), K.end(), w.P.begin() + 15);
    }
    if (c.code == 2020) w.P[15 + 43] = 0.9;
    if (c.code == 2001) w.P[15 + 29] = 0.08;
    w.set_all_cells(std::vector<double>(static_cast<size_t>(c.stride - 1), 10.0));
    w.U[4] = 2.0;  // fills to the settle start: the kinetics are not in question here
    w.build(150.0);
    w.feed(kSolInertCOD, 10.0);
    w.feed(kSolBOD, 10.0);
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {1.0, 2.5, 3.2, 4.0, 4.5})) << c.code;
    EXPECT_NEAR(w.volume(), 1045.0, 1e-6 * 1060.0) << c.code;
    EXPECT_DOUBLE_EQ(w.output(3), 4.0) << c.code;
    EXPECT_DOUBLE_EQ(w.output(1), 6.0) << c.code;
    for (int64_t b = 1; b <= w.cells(); ++b) {
      for (int k = 1; k < c.stride; ++k)
        ASSERT_TRUE(std::isfinite(w.y(b, k))) << c.code << " " << b;
    }
  }
}

// An ASM3 tank fed 150 m3/h all cycle draws 2,000 m3/h from 3 h to 3.5 h, by its decant
// down to its minimum of 500 m3 or by its waste down to its waste volume of 500 m3: it
// reaches 500 m3 at about 3.27 h and then draws what comes in, never going below, the
// outlet carrying what the tank loses.
TEST(CassFlowsheet, ADrawFedWhileDrawingStopsAtItsFloor) {
  for (const bool decant : {true, false}) {
    CassWorks w(2020, 21, 46);
    w.P[15 + 43] = 0.9;
    w.set_all_cells(std::vector<double>(14, 10.0));
    w.U[4] = 2.0;  // fills to the settle start: the kinetics are not in question
    w.U[2] = 4.0;  // inflow all cycle
    if (decant) {
      w.U[10] = 3.5;                  // decant from 3 h to 3.5 h
      w.U[11] = 3.5, w.U[12] = 3.55;  // the waste after it
      w.U[16] = 2000.0;               // DecantFlow
    } else {
      w.P[5] = 0.0;                  // MinVolume
      w.U[9] = w.U[10] = 3.6;        // no decant
      w.U[11] = 3.0, w.U[12] = 3.5;  // waste from 3 h to 3.5 h
      w.U[15] = 500.0;               // WasteVolume
      w.U[17] = 2000.0;              // WasteFlow
    }
    w.build(150.0);
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {1.0, 2.5, 3.0})) << decant;
    std::vector<double> ends;
    steps(ends, 3.0, 3.45, 0.005);
    double lowest = w.volume(), at340 = 0.0;
    ASSERT_TRUE(w.run(t, ends, [&](double e) {
      lowest = std::min(lowest, w.volume());
      if (std::fabs(e - 3.4) < 1e-9) at340 = w.volume();
    })) << decant;
    EXPECT_GE(lowest, 500.0 - 1e-6) << decant;
    // Held within the draw's band above its floor (0.001 h of its flow), and steady there.
    EXPECT_LE(w.volume(), 500.0 + 2.0) << decant;
    EXPECT_NEAR(w.volume(), at340, 1e-2) << decant;
    EXPECT_NEAR(w.ec.stream_value(decant ? kDecant : kWaste, kFlow), 150.0, 0.1) << decant;
  }
}

// An ASM3 tank that takes no feed while it draws (its inflow window over at 0.4 h) decants
// 2,000 m3/h from 3 h to its minimum volume: the time loop stops where the volume comes to
// the floor (at 3.25 h, 500 m3 below the full tank), and from there it draws nothing, on
// every method alike. Its waste then stops on its own floor (the empty tank, at 3.75 h) the
// same way.
// A draw that fell off as a power of the room above the floor had not come down to it
// by the end: a decant of 0.02 m3/h at 3.45 h, which no two methods agreed on.
TEST(CassFlowsheet, ADrawThatNothingComesInToStopsOnItsFloor) {
  for (const int32_t method : {34, 21, 13, 9}) {
    CassWorks w(2020, 21, 46);
    w.P[15 + 43] = 0.9;
    w.set_all_cells(std::vector<double>(14, 10.0));
    w.U[4] = 2.0;                  // fills to the settle start: the kinetics are not in question
    w.U[10] = 3.5;                 // decant from 3 h to 3.5 h
    w.U[11] = 3.5, w.U[12] = 3.8;  // the waste after it
    w.U[15] = 0.0;                 // WasteVolume
    w.U[16] = 2000.0;              // DecantFlow
    w.U[17] = 2000.0;              // WasteFlow
    w.Y[0] = 1000.0;               // full
    w.build(150.0);
    w.ec.method() = method;
    w.ec.rc(1) = w.ec.rc(2) = 1e-7;
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {1.0, 2.5, 3.0})) << method;
    ASSERT_NEAR(w.volume(), 1000.0, 1e-3) << method;
    std::vector<double> ends;
    steps(ends, 3.0, 3.45, 0.05);
    double lowest = w.volume();
    ASSERT_TRUE(w.run(t, ends, [&](double) { lowest = std::min(lowest, w.volume()); })) << method;
    EXPECT_GE(lowest, 500.0 - 1e-6) << method;
    EXPECT_NEAR(w.volume(), 500.0, 1e-6) << method;
    EXPECT_EQ(w.ec.stream_value(kDecant, kFlow), 0.0) << method;
    ASSERT_TRUE(w.run(t, {3.6, 3.78})) << method;
    EXPECT_GE(w.volume(), -1e-6) << method;
    EXPECT_LE(w.volume(), 1e-6) << method;
    EXPECT_EQ(w.ec.stream_value(kWaste, kFlow), 0.0) << method;
  }
}

// A new run's empty tank (its minimum volume of 0) holds its feed's water: at the stop
// where its fill starts its cells hold what the feed carries and its temperature the
// feed's, so the first water mixes with water of its own kind. It fills on RKC at
// rtol = atol = 1e-7 with its smallest step of a millisecond (from concentrations at 0 the
// first step would have to be shorter), and its content of inert soluble COD is what came
// in from the first drop.
TEST(CassFlowsheet, AnEmptyTankHoldsItsFeedsWater) {
  CassWorks w(2020, 21, 46);
  w.P[15 + 43] = 0.9;
  w.P[5] = 0.0;                 // MinVolume
  w.U[1] = 1.0, w.U[2] = 2.0;   // inflow from 1 h to 2 h
  w.U[3] = 0.0, w.U[4] = 2.0;   // an anoxic fill: no kinetics in growth mode 1
  w.Y.assign(w.Y.size(), 0.0);  // empty, as a new run starts it
  w.build(150.0);
  w.feed(kSolInertCOD, 40.0);
  w.feed(kSolBOD, 100.0);
  w.feed(kTemp, 14.0);
  w.ec.method() = 7;
  w.ec.rc(1) = w.ec.rc(2) = 1e-7;
  w.ec.rc(4) = 1.0 / 3600.0 / 1000.0;  // the smallest step, in hours
  double t = 0.0;
  ASSERT_TRUE(w.run(t, {1.0}));
  EXPECT_EQ(w.volume(), 0.0);
  EXPECT_DOUBLE_EQ(w.ec.states[1], 14.0);
  for (int64_t b = 1; b <= w.cells(); ++b) EXPECT_DOUBLE_EQ(w.y(b, 2), 40.0) << b;
  ASSERT_TRUE(w.run(t, {1.25, 1.5}));
  EXPECT_NEAR(w.volume(), 75.0, 1e-6);
  EXPECT_NEAR(w.content(2), 40.0 * 75.0, 1e-6 * 40.0 * 75.0);
  EXPECT_NEAR(w.ec.states[1], 14.0, 1e-9);
}

// An empty tank aerated before its inflow starts holds its feed's water through that hour:
// nothing in its cells takes up air (or reacts), and no stage writes an oxygen transferred
// or a respiration rate, on every method alike. Once the inflow starts the fill aerates
// its water as before. Aerated while empty, the cells' oxygen rose towards saturation
// (6.3 g/m3 at the end of each quarter hour), and the methods saved it 14 to 470 of their
// tolerances apart.
TEST(CassFlowsheet, AnEmptyTankHoldsItsFeedsWaterUntilItsFill) {
  for (const int32_t method : {21, 9, 34}) {
    CassWorks w(2020, 21, 46);
    w.P[15 + 43] = 0.9;
    w.P[5] = 0.0;                 // MinVolume
    w.U[1] = 1.0, w.U[2] = 2.0;   // inflow from 1 h to 2 h
    w.U[3] = 0.0, w.U[4] = 0.0;   // no anoxic fill
    w.U[5] = 0.0, w.U[6] = 2.0;   // aerated from the cycle's start
    w.Y.assign(w.Y.size(), 0.0);  // empty, as a new run starts it
    w.build(150.0);
    w.feed(kSolInertCOD, 40.0);
    w.feed(kSolBOD, 100.0);
    w.feed(kTemp, 14.0);
    w.ec.method() = method;
    w.ec.rc(1) = w.ec.rc(2) = 1e-7;
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {0.25, 0.5, 0.75, 1.0}, [&](double e) {
      EXPECT_EQ(w.volume(), 0.0) << method << " at " << e;
      for (int64_t b = 1; b <= w.cells(); ++b) {
        EXPECT_EQ(w.y(b, 1), 0.0) << method << " at " << e << ", cell " << b;  // S_O
        EXPECT_DOUBLE_EQ(w.y(b, 2), 40.0) << method << " at " << e << ", cell " << b;
      }
      for (int k = 1; k <= kN; ++k) {
        EXPECT_EQ(w.output(3 + kN + k), 0.0) << method << " at " << e << ", stage " << k;
        EXPECT_EQ(w.output(3 + 2 * kN + k), 0.0) << method << " at " << e << ", stage " << k;
      }
    })) << method;
    ASSERT_TRUE(w.run(t, {1.25, 1.5})) << method;
    EXPECT_NEAR(w.volume(), 75.0, 1e-6) << method;
    EXPECT_GT(w.y(1, 1), 1.0) << method;
    EXPECT_GT(w.output(3 + kN + 1), 0.0) << method;
  }
}

// A decant that takes the surface down through the layers leaves those above it dry: each
// stop clears them, so what a layer held as its last water ran out is no state that the
// integrators have to agree on.
TEST(CassFlowsheet, TheLayersADecantLeavesDryHoldNothing) {
  CassWorks w(2020, 21, 46);
  w.P[15 + 43] = 0.9;
  w.set_all_cells(std::vector<double>(14, 10.0));
  w.U[4] = 2.0;                   // fills to the settle start
  w.U[2] = 4.0;                   // inflow all cycle
  w.U[10] = 3.5;                  // decant from 3 h to 3.5 h
  w.U[11] = 3.5, w.U[12] = 3.55;  // the waste after it
  w.U[16] = 2000.0;               // DecantFlow: down to MinVolume (500 m3) in a quarter hour
  w.build(150.0);
  double t = 0.0;
  ASSERT_TRUE(w.run(t, {1.0, 2.5, 3.0, 3.1, 3.2, 3.45}));
  ASSERT_LT(w.volume(), 600.0);  // the surface in layer 3 of 5 (200 m3 each)
  for (int k = kM + 1; k <= kN; ++k) {
    for (int L = 1; L <= kV; ++L) {
      for (int c = 1; c <= 14; ++c) {
        if (L <= 2) EXPECT_EQ(w.y(CassWorks::cell(k, L), c), 0.0) << k << " " << L << " " << c;
        else EXPECT_GT(w.y(CassWorks::cell(k, L), c), 0.0) << k << " " << L << " " << c;
      }
    }
  }
}

TEST(CassFlowsheet, OnlyTheOwnModelAeratesItsMixedStagesWhileSettling) {
  for (int32_t code : {2001, 2002}) {
    CassWorks w(code, code == 2001 ? 12 : 20, code == 2001 ? 30 : 26);
    const std::vector<double> K1 = asm1_kinetics();
    if (code == 2002) std::copy(K1.begin(), K1.end(), w.P.begin() + 15);
    w.set_all_cells(std::vector<double>(static_cast<size_t>(w.stride - 1), 10.0));
    w.U[4] = 2.0;                                       // fills to the settle start
    for (int k = 1; k <= kN; ++k) w.U[20 + k - 1] = 1;  // fixed: min(MaxKLa, Gain) = 5
    w.build(150.0);
    double t = 0.0;
    ASSERT_TRUE(w.run(t, {2.5})) << code;
    EXPECT_EQ(w.output(4), code == 2001 ? 5.0 : 0.0) << code;  // mixed stage 1
    EXPECT_EQ(w.output(5), code == 2001 ? 5.0 : 0.0) << code;
    EXPECT_EQ(w.output(6), 0.0) << code;  // layered stage 3
    EXPECT_EQ(w.output(7), 0.0) << code;
  }
}

// Every cell's components are never below 0, and not the volume and temperature ahead of
// the cells, what an ASM3 cell carries after its 14 components (below its model's contents
// where a feed's inerts bring less) nor each cell's oxygen controller integral: the methods'
// floor holds them there, so a settle that sends a thin surface layer's solids down within
// seconds leaves none of them below 0 for the decant to draw (RV had taken a cyclic tank's
// layer to -260 g/m3 at a new run's tolerances).
TEST(CassFlowsheet, EveryCellsComponentsAreNeverBelowZero) {
  for (const auto& [code, stride, kinetic, components] :
       {std::tuple{2002, 20, 26, 13}, std::tuple{2003, 23, 78, 22}, std::tuple{2020, 21, 46, 14}}) {
    SCOPED_TRACE(code);
    CassWorks w(code, stride, kinetic);
    w.build(150.0);
    velda::engine::FlowsheetBlock fb;
    fb.nProcesses = w.ec.nProcesses();
    fb.nStates = static_cast<int32_t>(w.ec.states.size());
    fb.processTable = const_cast<int32_t*>(w.ec.processes.data());
    velda::engine::StateTolerances t;
    t.read(fb);
    const uint8_t* kept = t.nonnegative();
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(w.ec.states.size(), static_cast<size_t>(2 + w.cells() * stride));
    for (size_t k = 0; k < w.ec.states.size(); ++k) {
      const bool component =
          k >= 2 && (k - 2) % static_cast<size_t>(stride) < static_cast<size_t>(components);
      EXPECT_EQ(kept[k], component ? 1 : 0) << "state " << k + 1;
    }
  }
}

TEST(CassFlowsheet, StartChecksRefuseAndLeaveTheArrays) {
  struct Case {
    const char* what;
    std::function<void(CassWorks&)> spoil;
  };
  const std::vector<Case> cases = {
      {"no cycle", [](CassWorks& w) { w.U[0] = 0.0, w.U[7] = 0.0, w.U[9] = 0.0; }},
      {"M > N", [](CassWorks& w) { w.P[1] = 5; }},
      {"21 layers", [](CassWorks& w) { w.P[2] = 21; }},
      {"waste stage 0", [](CassWorks& w) { w.U[14] = 0; }},
      {"method 7", [](CassWorks& w) { w.U[20 + 2] = 7; }},
      {"layered fractions 0", [](CassWorks& w) { w.P[15 + 26 + 2] = 0.0, w.P[15 + 26 + 3] = 0.0; }},
      {"MaxVolume 0", [](CassWorks& w) { w.P[4] = 0.0; }},
      {"MinVolume at MaxVolume", [](CassWorks& w) { w.P[5] = 1000.0; }},
      {"short state slice", [](CassWorks& w) { w.Y.pop_back(); }},
  };
  for (const Case& c : cases) {
    CassWorks w(2002, 20, 26);
    const std::vector<double> K = asm1_kinetics();
    std::copy(K.begin(), K.end(), w.P.begin() + 15);
    w.set_all_cells(std::vector<double>(13, 10.0));
    c.spoil(w);
    w.build(150.0);
    const std::vector<double> states = w.ec.states, outputs = w.ec.outputs;
    w.ec.tStart = 0.0;
    w.ec.tEnd = 1.0;
    w.ec.call();
    EXPECT_EQ(w.ec.status(), 3) << c.what;
    EXPECT_EQ(w.ec.states, states) << c.what;
    EXPECT_EQ(w.ec.outputs, outputs) << c.what;
  }
}

}  // namespace
