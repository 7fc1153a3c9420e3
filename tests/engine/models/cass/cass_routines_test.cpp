// The cyclic tank's routines on small states worked by hand: the layout, the zone
// exchange, the cycle events, the outlets, the ASM2 family's windows of the cycle, and
// the ASM3 tank's solids average and its metal-dose slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "models/cass/cass_events.h"
#include "models/cass/cass_exchange.h"
#include "models/cass/cass_layout.h"
#include "models/cass/cass_outlets.h"
#include "models/cass/cass_tanks.h"

namespace {

using namespace velda::engine;

struct Streams {
  std::vector<double> S;
  explicit Streams(int n) : S(93 * n, 0.0) {}
  double& operator()(int s, int e) { return S[93 * (s - 1) + e - 1]; }
  const double* record(int s) const { return S.data() + 93 * (s - 1); }
};

// Streams: 1 inlet, 2 decant, 3 waste, 4 bypass.
std::vector<int32_t> cass_record(int32_t code) { return {1, 0, 0, 2, 3, 4, 1, 1, 1, 1, code}; }

TEST(CassLayout, SlicesFollowTheModelAndTheShape) {
  const cass::Model& d = *cass::model_of(2007);
  EXPECT_EQ(cass::fraction_slot(d), 96);
  EXPECT_EQ(cass::parameter_length(d, 3), 98);
  EXPECT_EQ(cass::state_length(d, 3, 1, 4), 164);
  const cass::Model& a = *cass::model_of(2003);
  EXPECT_EQ(cass::parameter_length(a, 3), 96);
  EXPECT_EQ(cass::operation_length(3), 55);
  EXPECT_EQ(cass::state_length(a, 3, 1, 4), 209);
  EXPECT_EQ(cass::output_length(3), 12);
  // Layer 1 of stage 2 starts at state 26, layer 4 of stage 3 at 187.
  EXPECT_EQ(2 + (cass::cell(1, 4, 2, 1) - 1) * 23 + 1, 26);
  EXPECT_EQ(2 + (cass::cell(1, 4, 3, 4) - 1) * 23 + 1, 187);
  EXPECT_EQ(cass::cell_count(3, 3, 4), 3);  // M = N: N blocks, no layers
  EXPECT_EQ(cass::cell(0, 4, 1, 1), 1);     // M = 0: from the top layer of stage 1
  EXPECT_EQ(cass::model_of(2001)->stride, 12);
  EXPECT_EQ(cass::fraction_slot(*cass::model_of(2020)), 62);
  EXPECT_EQ(cass::fraction_slot(*cass::model_of(2002)), 42);
}

TEST(CassLayout, SurfaceLayerStaysInTheStage) {
  EXPECT_EQ(cass::Layers(10, 500.0, 1000.0).U, 6);
  EXPECT_DOUBLE_EQ(cass::Layers(10, 500.0, 1000.0).Vu, 100.0);
  EXPECT_EQ(cass::Layers(4, 1200.0, 1000.0).U, 1);
  EXPECT_DOUBLE_EQ(cass::Layers(4, 1200.0, 1000.0).Vu, 450.0);
  // Far below any working level the formula gives V + 1; the layer is the bottom one.
  EXPECT_EQ(cass::Layers(4, 0.0, 1000.0).U, 4);
  EXPECT_EQ(cass::Layers(4, 1e-300, 1000.0).U, 4);
  // On a boundary the surface is the full layer below it.
  EXPECT_EQ(cass::Layers(4, 500.0, 1000.0).U, 3);
  EXPECT_DOUBLE_EQ(cass::Layers(4, 500.0, 1000.0).Vu, 250.0);
  EXPECT_EQ(cass::Layers(4, 600.0, 1000.0).U, 2);
  EXPECT_EQ(cass::Layers(4, 2000.0, 1000.0).U, 1);
}

// An ASM1 cell: its 13 components, the six values it carries after them and the oxygen
// controller's integral.
constexpr int kAsm1Held = 13 + 6, kAsm1Stride = kAsm1Held + 1;

// A tank of N stages, M mixed, V layers, on the ASM2 family (stride 23) or ASM1
// (kAsm1Stride), C values of each cell graded.
struct Tank {
  int N, M, V, C, stride;
  std::vector<double> FV, Y, DY;
  double DVol = 0.0, DT = 0.0;
  Streams S{4};
  Tank(int n, int m, int v, int c, int s, std::vector<double> fv)
      : N(n), M(m), V(v), C(c), stride(s), FV(std::move(fv)) {
    const int64_t L = cass::cell_count(N, M, V);
    Y.assign(static_cast<size_t>(L * stride), 0.0);
    DY.assign(Y.size(), 0.0);
    for (int64_t b = 1; b <= L; ++b) {
      for (int c2 = 1; c2 <= C; ++c2) y(b, c2) = 10.0 * c2 + 3.0 * static_cast<double>(b);
      y(b, stride) = 7.0;
    }
  }
  double& y(int64_t b, int c) { return Y[(b - 1) * stride + c - 1]; }
  double& dy(int64_t b, int c) { return DY[(b - 1) * stride + c - 1]; }
  ZoneExchange zone(double Vol, double R, double maxVolume, double ur, int w) {
    DY.assign(Y.size(), 0.0);
    DVol = DT = 0.0;
    return ZoneExchange{N,           M,  V,         S.record(1), S.record(2), S.record(3),
                        S.record(4), R,  maxVolume, FV.data(),   Vol,         DVol,
                        15.0,        DT, Y.data(),  DY.data(),   ur,          w};
  }
};

TEST(CassExchange, CasesOfTheFlows) {
  // Volume 0: only the volume changes.
  {
    Tank t(3, 1, 4, kAsm1Held, kAsm1Stride, {0.2, 0.3, 0.5});
    t.S(1, 1) = 100.0, t.S(2, 1) = 10.0, t.S(3, 1) = 5.0, t.S(4, 1) = 20.0;
    HMIXIA1(t.zone(0.0, 50.0, 1000.0, 1.0, 2), 1.48, 0.086);
    EXPECT_DOUBLE_EQ(t.DVol, 65.0);
    EXPECT_EQ(t.DT, 0.0);
    for (double d : t.DY) EXPECT_EQ(d, 0.0);
    VMIXIA1(t.zone(-1.0, 50.0, 1000.0, 1.0, 2), 1.48, 0.086);
    EXPECT_DOUBLE_EQ(t.DVol, 65.0);
    for (double d : t.DY) EXPECT_EQ(d, 0.0);
  }
  // The whole inflow bypassed: no temperature change, the inflow cell gets the recycle.
  {
    Tank t(3, 1, 4, kAsm1Held, kAsm1Stride, {0.2, 0.3, 0.5});
    t.S(1, 1) = 100.0, t.S(1, 2) = 25.0, t.S(4, 1) = 100.0;
    HMIXIA1(t.zone(800.0, 40.0, 1000.0, 1.0, 3), 1.48, 0.086);
    EXPECT_EQ(t.DT, 0.0);
    const int64_t last = cass::cell_count(3, 1, 4);
    for (int c = 1; c <= 13; ++c)
      EXPECT_NEAR(t.dy(1, c), 40.0 / (0.2 * 800.0) * (t.y(last, c) - t.y(1, c)), 1e-12) << c;
  }
  // N = M = 1: the recycle comes back to where it left.
  {
    Tank t(1, 1, 0, kAsm1Held, kAsm1Stride, {1.0});
    HMIXIA1(t.zone(800.0, 40.0, 1000.0, 1.0, 1), 1.48, 0.086);
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(t.dy(1, c), 0.0);
  }
  // Waste from stage 2 of three: stage 3's inflow is stage 2's less Q2 and its rise.
  {
    Tank t(3, 3, 0, kAsm1Held, kAsm1Stride, {0.2, 0.3, 0.5});
    t.S(1, 1) = 100.0, t.S(2, 1) = 10.0, t.S(3, 1) = 30.0;
    HMIXIA1(t.zone(800.0, 40.0, 1000.0, 1.0, 2), 1.48, 0.086);
    const double DV = 60.0, into2 = 100.0 - 0.2 * DV;
    const double into3 = into2 - 0.3 * DV - 30.0;
    EXPECT_NEAR(t.dy(2, 1), (into2 + 40.0) / (0.3 * 800.0) * (t.y(1, 1) - t.y(2, 1)), 1e-12);
    EXPECT_NEAR(t.dy(3, 1), (into3 + 40.0) / (0.5 * 800.0) * (t.y(2, 1) - t.y(3, 1)), 1e-12);
  }
  // At most one full layer of water: each layered stage is fed in its bottom layer only.
  {
    Tank t(3, 1, 4, kAsm1Held, kAsm1Stride, {0.2, 0.3, 0.5});
    t.S(1, 1) = 60.0, t.S(2, 1) = 20.0;
    VMIXIA1(t.zone(200.0, 10.0, 1000.0, 1.0, 3), 1.48, 0.086);
    for (int k = 2; k <= 3; ++k) {
      for (int L = 1; L <= 3; ++L) {
        for (int c = 1; c <= 13; ++c) EXPECT_EQ(t.dy(cass::cell(1, 4, k, L), c), 0.0) << k << L;
      }
      EXPECT_NE(t.dy(cass::cell(1, 4, k, 4), 1), 0.0);
    }
  }
}

// A tank its decant drew to empty and its feed fills again mixes without a jump: its
// cells' rates rise smoothly from 0 when empty to the mixed law's from 0.01 h of its
// through-flow on (1 m3 of 100 m3/h), both passes, where it came to be mixed at once
// from one second of it (0.028 m3), its first cell's rate jumping from 0 to over 100,000.
TEST(CassExchange, ATankRefilledFromEmptyMixesWithoutAJump) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    double last = 0.0, largest = 0.0;
    for (int k = 0; k <= 2000; ++k) {
      Tank t(3, 1, 4, kAsm1Held, kAsm1Stride, {0.2, 0.3, 0.5});
      t.S(1, 1) = 100.0;
      for (int e = 4; e <= 47; ++e) t.S(1, e) = 50.0;
      const double Vol = 0.001 * k;
      if (vertical) VMIXIA1(t.zone(Vol, 0.0, 1000.0, 1.0, 3), 1.48, 0.086);
      else HMIXIA1(t.zone(Vol, 0.0, 1000.0, 1.0, 3), 1.48, 0.086);
      EXPECT_DOUBLE_EQ(t.DVol, 100.0) << Vol;
      const double rate = t.dy(1, 1);
      if (k > 0) largest = std::max(largest, std::fabs(rate - last));
      last = rate;
      if (k == 0) EXPECT_EQ(rate, 0.0) << "empty: nothing mixes";
    }
    // The first cell (a fifth of the volume) at 1.125 / 0.01 h, 5 x 112.5 its difference
    // from the feed at most, rises over 1 m3 in steps of 0.001 m3.
    EXPECT_LT(largest, 5000.0);
  }
}

// What every cell's content changes by, volumes times derivatives plus the volume
// change, is what the streams bring and take: the exchange creates nothing.
double content_rate(Tank& t, double Vol, double maxVolume, int c, int held = 0) {
  const cass::Layers g(t.V, Vol, maxVolume, held);
  double s = 0.0;
  for (int k = 1; k <= t.N; ++k) {
    if (k <= t.M) {
      s += t.FV[k - 1] * (Vol * t.dy(k, c) + t.DVol * t.y(k, c));
      continue;
    }
    // Only the surface layer's volume moves.
    for (int L = g.U; L <= t.V; ++L) {
      const int64_t b = cass::cell(t.M, t.V, k, L);
      const double vol = L == g.U ? g.Vu : g.Vl;
      s += t.FV[k - 1] * (vol * t.dy(b, c) + (L == g.U ? t.DVol * t.y(b, c) : 0.0));
    }
  }
  return s;
}

TEST(CassExchange, VerticalPassConservesWhatTheStreamsCarry) {
  // At 600.01 m3 every layered stage's surface layer holds 0.01 m3 of the tank's layers,
  // less than a second of its up-flow, and takes none: the tank falls at a decant of 90
  // m3/h and rises at one of 20.
  for (double Vol : {730.0, 600.01}) {
    for (double decant : {90.0, 20.0}) {
      for (int w : {1, 3, 4}) {
        Tank t(4, 1, 5, 22, 23, {0.1, 0.2, 0.3, 0.4});
        t.S(1, 1) = 120.0, t.S(1, 6) = 40.0;  // inlet with S_I
        t.S(2, 1) = decant, t.S(3, 1) = 15.0, t.S(4, 1) = 30.0;
        MetalDose none;
        VMIXIA2A(t.zone(Vol, 25.0, 1000.0, 0.5, w), 0.9, 0.07, 0.02, none);
        const cass::Layers g(5, Vol, 1000.0);
        const int64_t decantCell = cass::cell(1, 5, 4, g.U);
        const int64_t wasteCell = w > 1 ? cass::cell(1, 5, w, 5) : 1;
        const double in = 90.0 * 40.0;  // 120 in, 30 bypassed
        const double out = decant * t.y(decantCell, 7) + 15.0 * t.y(wasteCell, 7);
        EXPECT_NEAR(content_rate(t, Vol, 1000.0, 7), in - out, 1e-9 * in)
            << Vol << " " << decant << " " << w;
      }
    }
  }
}

TEST(CassExchange, BothPassesConserveWithoutMixedStages) {
  // M = 0: the feed enters stage 1's surface layer (vertical) or its top layer (horizontal).
  for (bool vertical : {true, false}) {
    for (int w : {1, 2}) {
      Tank t(2, 0, 4, kAsm1Held, kAsm1Stride, {0.45, 0.55});
      if (!vertical) {
        // Layers alike, as the cycle start leaves them for the horizontal pass.
        for (int64_t b = 1; b <= 8; ++b) {
          for (int c = 1; c <= 13; ++c) t.y(b, c) = t.y(b <= 4 ? 1 : 5, c);
        }
      }
      t.S(1, 1) = 80.0, t.S(1, 6) = 40.0;
      t.S(2, 1) = 60.0, t.S(3, 1) = 10.0;
      const double Vol = 830.0;
      const ZoneExchange z = t.zone(Vol, 15.0, 1000.0, 0.5, w);
      vertical ? VMIXIA1(z, 1.48, 0.086) : HMIXIA1(z, 1.48, 0.086);
      const cass::Layers g(4, Vol, 1000.0);
      const int64_t decantCell = cass::cell(0, 4, 2, vertical ? g.U : 1);
      const int64_t wasteCell = cass::cell(0, 4, w, 4);
      const double in = 80.0 * 40.0;
      const double out = 60.0 * t.y(decantCell, 1) + 10.0 * t.y(wasteCell, 1);
      double rate = 0.0;
      if (vertical) {
        rate = content_rate(t, Vol, 1000.0, 1);
      } else {
        for (int k = 1; k <= 2; ++k) {
          const int64_t top = cass::cell(0, 4, k, 1);
          rate += t.FV[k - 1] * (Vol * t.dy(top, 1) + t.DVol * t.y(top, 1));
        }
      }
      EXPECT_NEAR(rate, in - out, 1e-9 * in) << vertical << " " << w;
    }
  }
  // A segment that holds the surface in layer 1 starts (rising, at a decant of 60 m3/h) or
  // ends (falling, at 75) with the volume a rounding below the boundary at 750 m3: the feed
  // enters layer 2, the emptied layer trades only its own volume change.
  for (double decant : {60.0, 75.0}) {
    Tank t(2, 0, 4, kAsm1Held, kAsm1Stride, {0.45, 0.55});
    t.S(1, 1) = 80.0, t.S(1, 6) = 40.0;
    t.S(2, 1) = decant, t.S(3, 1) = 10.0;
    const double Vol = 750.0 - 1e-9;
    ZoneExchange z = t.zone(Vol, 15.0, 1000.0, 0.5, 2);
    z.surface = 1;
    VMIXIA1(z, 1.48, 0.086);
    const int64_t decantCell = cass::cell(0, 4, 2, 1), wasteCell = cass::cell(0, 4, 2, 4);
    const double in = 80.0 * 40.0;
    const double out = decant * t.y(decantCell, 1) + 10.0 * t.y(wasteCell, 1);
    EXPECT_NEAR(content_rate(t, Vol, 1000.0, 1, 1), in - out, 1e-9 * in) << decant;
  }
}

TEST(CassExchange, MetalDoseBringsItsWaterWhereverItIsApplied) {
  // Horizontal, into a layered stage: the volume gains the dose, every later stage its flow.
  {
    Tank t(3, 1, 4, 22, 23, {0.2, 0.3, 0.5});
    t.S(1, 1) = 50.0;
    HMIXIA2(t.zone(800.0, 0.0, 1000.0, 1.0, 3), 0.9, 0.07, 0.02, {2.0, 5000.0, 2});
    EXPECT_DOUBLE_EQ(t.DVol, 52.0);
    const int64_t top = cass::cell(1, 4, 2, 1);
    const double m = 2.0 / (0.3 * 800.0);
    const double a = (50.0 - 0.2 * 52.0) / (0.3 * 800.0);
    EXPECT_NEAR(t.dy(top, 16), a * (t.y(1, 16) - t.y(top, 16)) + m * (5000.0 - t.y(top, 16)), 1e-9);
    for (int L = 2; L <= 4; ++L) EXPECT_EQ(t.dy(top + L - 1, 16), t.dy(top, 16));
  }
  // Vertical, into a layered stage: the surface layer over its own volume.
  {
    Tank t(3, 1, 4, 22, 23, {0.2, 0.3, 0.5});
    const double Vol = 700.0;  // U = 2, Vu = 200
    VMIXIA2A(t.zone(Vol, 0.0, 1000.0, 0.0, 3), 0.9, 0.07, 0.02, {2.0, 5000.0, 2});
    EXPECT_DOUBLE_EQ(t.DVol, 2.0);
    const int64_t U = cass::cell(1, 4, 2, 2);
    const double m = 2.0 / (0.3 * 200.0);
    const double u = 0.3 * 2.0 / (0.3 * 250.0) * 250.0 / 200.0;  // the stage's rise upward
    EXPECT_NEAR(t.dy(U, 7), u * (t.y(U + 1, 7) - t.y(U, 7)) - m * t.y(U, 7), 1e-9);
    EXPECT_NEAR(t.dy(U, 15), u * (t.y(U + 1, 15) - t.y(U, 15)) + m * (5000.0 - t.y(U, 15)), 1e-9);
  }
  // A waste stage of 0 beside a mixed stage never leaves the through-flow, so the last
  // stage's up-flow is 100 - 0.5 x 10 - 40 plus the exchange of 95: 150 m3/h, more than a
  // second of its surface layer's 0.5 x 0.07 m3. That layer takes no dose, and no dose water.
  {
    Tank t(3, 1, 4, 22, 23, {0.2, 0.3, 0.5});
    t.S(1, 1) = 100.0, t.S(2, 1) = 50.0, t.S(3, 1) = 40.0;
    VMIXIA2A(t.zone(500.07, 0.0, 1000.0, 1.0, 0), 0.9, 0.07, 0.02, {2.0, 5000.0, 3});
    EXPECT_DOUBLE_EQ(t.DVol, 10.0);
  }
  // Water only in the bottom layer of the dosed stage: no dose, and no dose water.
  {
    Tank t(3, 1, 4, 22, 23, {0.2, 0.3, 0.5});
    VMIXIA2A(t.zone(200.0, 0.0, 1000.0, 0.0, 3), 0.9, 0.07, 0.02, {2.0, 5000.0, 2});
    EXPECT_DOUBLE_EQ(t.DVol, 0.0);
  }
}

TEST(CassExchange, FeedBiomassBeyondItsParticulatesLeavesNoNegativeRest) {
  Tank t(1, 1, 0, kAsm1Held, kAsm1Stride, {1.0});
  for (int c = 1; c <= 13; ++c) t.y(1, c) = 0.0;
  t.S(1, 1) = 100.0, t.S(1, 7) = 50.0, t.S(1, 14) = 2.0, t.S(1, 23) = 80.0;  // VHet 80
  HMIXIA1(t.zone(1000.0, 0.0, 1000.0, 1.0, 1), 1.48, 0.086);
  // Of the 118.4 of biomass COD that the feed names, its 50 of particulate BOD hold 50 and
  // its 2 of particulate organic nitrogen (and no ammonia) the 2 / 0.086 that it carries:
  // the rest of the particulate BOD is X_S, and X_ND none.
  EXPECT_NEAR(t.dy(1, 5), 0.1 * 2.0 / 0.086, 1e-12);
  EXPECT_NEAR(t.dy(1, 4), 0.1 * (50.0 - 2.0 / 0.086), 1e-12);
  EXPECT_NEAR(t.dy(1, 11), 0.0, 1e-12);
  Tank b(1, 1, 0, 22, 23, {1.0});
  for (int c = 1; c <= 22; ++c) b.y(1, c) = 0.0;
  b.S(1, 1) = 100.0, b.S(1, 7) = 110.0, b.S(1, 23) = 90.0;
  b.S(1, 44) = 1.0;  // xpo4 1 < 0.02 * 100
  HMIXIA2B(b.zone(1000.0, 0.0, 1000.0, 1.0, 1), 0.9, 0.07, 0.02, {});
  EXPECT_EQ(b.dy(1, 18), 0.0);
  b.S(1, 44) = 5.0;
  HMIXIA2B(b.zone(1000.0, 0.0, 1000.0, 1.0, 1), 0.9, 0.07, 0.02, {});
  EXPECT_NEAR(b.dy(1, 18), 0.1 * 3.0, 1e-12);
}

// An ASM1 tank of N = 3, M = 1, V = 10 with graded layers.
struct EventTank {
  std::vector<double> P, U, Y;
  double E = 0.0, B = 0.0;
  EventTank() {
    P.assign(15 + 26 + 3, 0.0);
    P[0] = 3, P[1] = 1, P[2] = 10, P[4] = 1000.0;
    P[41] = 0.2, P[42] = 0.3, P[43] = 0.5;
    U.assign(28 + 27, 0.0);
    U[0] = 4.0, U[7] = 2.5, U[9] = 3.0;  // cycle 4 h, settle at 2.5, decant at 3
    Y.assign(2 + 21 * kAsm1Stride, 0.0);
    Y[0] = 500.0, Y[1] = 15.0;
    for (int b = 1; b <= 21; ++b) {
      for (int c = 1; c <= kAsm1Stride; ++c) Y[2 + (b - 1) * kAsm1Stride + c - 1] = c + b;
    }
  }
  double x(int k, int L, int c) const {
    return Y[2 + (cass::cell(1, 10, k, L) - 1) * kAsm1Stride + c - 1];
  }
  void event(double t) { CASSTIME(t, P.data(), U.data(), Y.data(), E, B, 2002); }
};

TEST(CassEvents, SettleEventEmptiesTheDryLayers) {
  EventTank t;
  t.event(0.0);  // cycle start at 0: next the settle event at 2.5
  EXPECT_EQ(t.B, 0.0);
  EXPECT_EQ(t.E, 2.5);
  const std::vector<double> mixed(t.Y.begin() + 2, t.Y.begin() + 2 + kAsm1Stride);
  // Graded again, then the settle event with the surface in layer 6.
  for (int b = 2; b <= 21; ++b) t.Y[2 + (b - 1) * kAsm1Stride] = b;
  t.event(2.5);
  EXPECT_EQ(t.E, 4.0);
  for (int k = 2; k <= 3; ++k) {
    for (int L = 1; L <= 5; ++L) {
      for (int c = 1; c <= kAsm1Held; ++c) EXPECT_EQ(t.x(k, L, c), 0.0) << k << L << c;
      EXPECT_NE(t.x(k, L, kAsm1Stride), 0.0);  // DOError stays
    }
    EXPECT_NE(t.x(k, 6, 1), 0.0);
  }
  EXPECT_EQ(std::vector<double>(t.Y.begin() + 2, t.Y.begin() + 2 + kAsm1Stride), mixed);
}

TEST(CassEvents, CycleStartMixesTheMainZoneAndKeepsItsContent) {
  EventTank t;
  t.Y[0] = 650.0;  // U = 4, Vu = 50
  const auto content = [&](int c) {
    double s = 0.0;
    for (int k = 2; k <= 3; ++k) {
      const double f = k == 2 ? 0.3 : 0.5;
      s += f * 50.0 * t.x(k, 4, c);
      for (int L = 5; L <= 10; ++L) s += f * 100.0 * t.x(k, L, c);
    }
    return s;
  };
  const double before = content(3);
  const double mixed = t.Y[2 + 2];
  t.event(0.0);
  for (int c = 1; c <= 13; ++c) {
    for (int k = 2; k <= 3; ++k) {
      for (int L = 1; L <= 10; ++L) EXPECT_EQ(t.x(k, L, c), t.x(2, 1, c)) << c << k << L;
    }
  }
  EXPECT_NEAR(content(3), before, 1e-9 * before);
  EXPECT_EQ(t.Y[2 + 2], mixed);
}

TEST(CassEvents, ClockOfTheCycle) {
  // A decant before the settle start moves the settle event to the decant.
  {
    EventTank t;
    t.U[9] = 1.5;
    t.event(0.0);
    EXPECT_EQ(t.E, 1.5);
    t.event(1.5);
    EXPECT_EQ(t.E, 4.0);
    t.event(4.0);
    EXPECT_EQ(t.B, 4.0);
    EXPECT_EQ(t.E, 5.5);
  }
  // A run that begins an hour into a cycle; with a settle offset already past, a settle event.
  {
    EventTank t;
    t.U[19] = 3.0, t.U[7] = 2.0;
    t.event(0.0);
    EXPECT_EQ(t.B, -1.0);
    EXPECT_EQ(t.E, 1.0);
    EventTank u;
    u.U[19] = 3.0, u.U[7] = 0.5;
    u.event(0.0);
    EXPECT_EQ(u.B, -1.0);
    EXPECT_EQ(u.E, 3.0);
  }
  // A cycle start in an empty tank clears the unit, whichever side of 0 the integration
  // left a volume drawn down to it: a tank at a rounding above 0 carried its oxygen
  // controllers' integrals into the next fill, one a rounding below started them afresh.
  for (double empty : {0.0, -6.8e-12, 2.8e-12}) {
    EventTank t;
    t.Y[0] = empty;
    t.event(0.0);
    for (double v : t.Y) EXPECT_EQ(v, 0.0) << empty;
  }
}

// An ASM2 tank (N = 2, M = 1, V = 4) and its outlets at time t.
struct OutletTank {
  int32_t code;
  std::vector<double> P, U, Y, X;
  Streams S{4};
  explicit OutletTank(int32_t c) : code(c) {
    const cass::Model& m = *cass::model_of(c);
    P.assign(static_cast<size_t>(cass::parameter_length(m, 2)), 0.0);
    P[0] = 2, P[1] = 1, P[2] = 4, P[4] = 1000.0, P[5] = 300.0;
    for (int k = 16; k <= 15 + m.kinetic; ++k) P[k - 1] = 0.01 * k;
    P[cass::fraction_slot(m) - 1] = 0.4, P[cass::fraction_slot(m)] = 0.6;
    U.assign(28 + 18, 0.0);
    U[1] = 0.0, U[2] = 2.0;                           // inflow window
    U[9] = 3.0, U[10] = 3.5, U[16] = 80;              // decant window and flow
    U[11] = 3.0, U[12] = 3.5, U[17] = 10, U[14] = 2;  // waste from stage 2
    Y.assign(2 + 5 * m.stride, 0.0);
    Y[0] = 800.0, Y[1] = 17.0;
    for (int b = 1; b <= 5; ++b) {
      for (int c = 1; c < m.stride; ++c) Y[2 + (b - 1) * m.stride + c - 1] = 100.0 * b + c;
    }
    X.assign(9, 0.0);
    X[2] = 10.0;  // the cycle began at 10
    S(1, 1) = 120.0, S(1, 2) = 14.0, S(1, 3) = 7.2;
    for (int e = 4; e <= 93; ++e) S(1, e) = e;
    for (int s = 2; s <= 4; ++s) {
      for (int e = 1; e <= 93; ++e) S(s, e) = -5.0;  // start values of the streams
    }
  }
  void at(double tc) {
    const std::vector<int32_t> pr = cass_record(code);
    const ProcessRecord r(pr.data());
    switch (code) {
    case 2003:
      CASSIA2S(10.0 + tc, S.S.data(), r, P.data(), U.data(), Y.data(), X.data(), 1.48);
      break;
    case 2004:
      CASSIA2AS(10.0 + tc, S.S.data(), r, P.data(), U.data(), Y.data(), X.data(), 1.48);
      break;
    case 2005:
      CASSIA2BS(10.0 + tc, S.S.data(), r, P.data(), U.data(), Y.data(), X.data(), 1.48);
      break;
    default: CASSIA1S(10.0 + tc, S.S.data(), r, P.data(), U.data(), Y.data(), X.data(), 1.42, 1.48);
    }
  }
};

TEST(CassOutlets, WindowsOfTheCycle) {
  OutletTank t(2004);
  for (double tc : {0.0, 2.0}) {
    t.at(tc);
    for (int e = 1; e <= 93; ++e) EXPECT_EQ(t.S(4, e), 0.0) << tc << " " << e;
  }
  for (double tc : {-1e-9, 2.0 + 1e-9}) {
    t.at(tc);
    for (int e = 1; e <= 93; ++e) EXPECT_EQ(t.S(4, e), t.S(1, e)) << tc << " " << e;
  }
  // Decant from the surface layer (U = 2 of stage 2) and waste from stage 2's bottom:
  // flowing outlets carry the tank's temperature, pH 7 and 0 where the map is silent.
  t.Y[0] = 700.0;
  t.at(3.2);
  EXPECT_EQ(t.S(2, 1), 80.0);
  EXPECT_EQ(t.S(2, 2), 17.0);
  EXPECT_EQ(t.S(2, 3), 7.0);
  EXPECT_EQ(t.S(2, 16), t.Y[2 + 2 * 23]);  // S_O2 of cell 3 = layer 2 of stage 2
  EXPECT_EQ(t.S(3, 16), t.Y[2 + 4 * 23]);  // bottom layer, cell 5
  for (int e : {18, 20, 22, 24, 26, 29, 30, 41, 48, 93}) {
    EXPECT_EQ(t.S(2, e), 0.0) << e;
    EXPECT_EQ(t.S(3, e), 0.0) << e;
  }
  // At DecantStop outlet 1 is cleared even when the tank is full.
  t.Y[0] = 1000.0;
  t.at(3.5);
  for (int e = 1; e <= 93; ++e) EXPECT_EQ(t.S(2, e), 0.0) << e;
  // Before the decant a full tank overflows from the top layer; an empty tank decants nothing.
  t.at(1.0);
  EXPECT_EQ(t.S(2, 1), 120.0);
  EXPECT_EQ(t.S(2, 16), t.Y[2 + 1 * 23]);
  t.P[5] = 0.0, t.Y[0] = 0.0;
  t.at(3.2);
  EXPECT_EQ(t.S(2, 1), 0.0);
}

// ASM2 and its variant B carry the same components: their outlets agree but for the
// phosphorus of the COD fractions, which ASM2's kinetics do not carry (0) and B's do.
TEST(CassOutlets, Asm2AndAsm2BGiveTheSameOutletsButTheFractionsPhosphorus) {
  OutletTank a(2003), b(2005);
  for (double tc : {1.0, 3.2}) {
    a.Y[0] = b.Y[0] = 1000.0;
    a.at(tc);
    b.at(tc);
    for (std::size_t i = 0; i < a.S.S.size(); ++i) {
      const int e = static_cast<int>(i % 93) + 1;
      const bool drawn = i >= 93 && i < 3 * 93;  // the decant and the waste
      if (drawn && e >= VELDA_SR_XNDPO4 && e <= VELDA_SR_SORGNDPO4 && a.S.S[i - e + 1] > 0.0) {
        EXPECT_EQ(a.S.S[i], 0.0) << tc << " " << e;
        continue;
      }
      EXPECT_EQ(a.S.S[i], b.S.S[i]) << tc << " " << e;
    }
  }
}

TEST(CassOutlets, Asm1DecantsOnlyOnOrAboveItsLine) {
  OutletTank t(2002);
  t.P.assign(15 + 26 + 2, 0.0);
  t.P[0] = 2, t.P[1] = 1, t.P[2] = 4, t.P[4] = 1000.0, t.P[5] = 300.0, t.P[41] = 0.4, t.P[42] = 0.6;
  t.Y.assign(2 + 5 * kAsm1Stride, 1.0);
  t.Y[0] = 980.0;
  t.at(3.2);  // line 1000 - 80 * 0.2 = 984 above 980
  EXPECT_EQ(t.S(2, 1), 0.0);
  t.at(3.25);  // line 980
  EXPECT_EQ(t.S(2, 1), 80.0);
}

// A tank of the ASM2 family (one mixed stage, two layered stages of two layers) whose
// stages take KLa 7 under their controller (method 1: the gain 7 below the maximum 9)
// and their aerobic KLa 4, 5 and 6 in the aerobic fill; settle from 3 h.
struct Asm2Tank {
  static constexpr int N = 3, M = 1, V = 2;
  const cass::Model& m;
  std::vector<double> P1, P2, Y, DY, X;
  std::vector<int32_t> rec;
  Streams S{4};
  explicit Asm2Tank(int32_t code) : m(*cass::model_of(code)), rec(cass_record(code)) {
    P1.assign(static_cast<size_t>(cass::parameter_length(m, N)), 1.0);
    P1[0] = N, P1[1] = M, P1[2] = V, P1[3] = 100.0, P1[4] = 1000.0, P1[7] = 1.0;
    for (int k = 0; k < N; ++k) P1[static_cast<size_t>(cass::fraction_slot(m) - 1 + k)] = 1.0 / N;
    P2.assign(static_cast<size_t>(cass::operation_length(N)), 0.0);
    P2[cass::kSettleStart - 1] = 3.0, P2[cass::kSaturationDO - 1] = -1.0;
    for (int k = 1; k <= N; ++k) {
      const auto slot = [&](int block) -> double& { return P2[cass::stage_slot(N, block, k) - 1]; };
      slot(0) = 1, slot(1) = 9.0, slot(3) = 7.0, slot(8) = 3.0 + k;
    }
    Y.assign(static_cast<size_t>(cass::state_length(m, N, M, V)), 2.0);
    Y[0] = 800.0, Y[1] = 15.0;
    X.assign(static_cast<size_t>(cass::output_length(N)), 0.0);
  }
  void windows(double anoxicStart, double anoxicStop, double aerobicStart, double aerobicStop) {
    P2[cass::kAnoxicStart - 1] = anoxicStart, P2[cass::kAnoxicStop - 1] = anoxicStop;
    P2[cass::kAerobicStart - 1] = aerobicStart, P2[cass::kAerobicStop - 1] = aerobicStop;
  }
  // The stages' KLa after a call at t (the cycle began at 0).
  std::vector<double> kla(double t) {
    DY.assign(Y.size(), 0.0);
    const auto call = m.code == 2003   ? CASSIA2
                      : m.code == 2005 ? CASSIA2B
                      : m.code == 2006 ? CASSIA2C
                                       : CASSIA2D;
    call(t, S.S.data(), ProcessRecord(rec.data()), P1.data(), P2.data(), Y.data(), DY.data(),
         X.data(), 1.42, nullptr, nullptr);
    return {X.begin() + 3, X.begin() + 3 + N};
  }
};

// The windows of the cycle: each holds from its start and ends before its stop, the
// anoxic fill before the aerobic where they overlap, so that an anoxic fill that ends
// inside the aerobic one hands over to it at its stop; a window whose start is its stop
// is never open; before the first fill and between the fills and the settle the tank
// reacts under its controllers.
TEST(CassTanks, Asm2FamilyWindowsOfTheCycle) {
  const std::vector<double> anoxic = {0, 0, 0}, aerobic = {4, 5, 6}, react = {7, 7, 7};
  const struct {
    double anoxicStart, anoxicStop, aerobicStart, aerobicStop, t;
    const std::vector<double>& kla;
  } cases[] = {
      {0.5, 1.0, 0.75, 2.0, 0.25, react},  {0.5, 1.0, 0.75, 2.0, 0.5, anoxic},
      {0.5, 1.0, 0.75, 2.0, 0.75, anoxic}, {0.5, 1.0, 0.75, 2.0, 0.999, anoxic},
      {0.5, 1.0, 0.75, 2.0, 1.0, aerobic}, {0.5, 1.0, 0.75, 2.0, 2.0, react},
      {0.5, 1.0, 0.75, 2.0, 3.0, anoxic},  {1.0, 1.0, 1.0, 2.0, 1.0, aerobic},
      {1.0, 1.0, 1.0, 1.0, 1.0, react},    {0.0, 1.0, 1.0, 1.0, 1.0, react},
  };
  for (int32_t code : {2003, 2005, 2006, 2007}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << code << " anoxic [" << c.anoxicStart << ", " << c.anoxicStop << "), aerobic ["
                   << c.aerobicStart << ", " << c.aerobicStop << ") at " << c.t);
      Asm2Tank tank(code);
      tank.windows(c.anoxicStart, c.anoxicStop, c.aerobicStart, c.aerobicStop);
      EXPECT_EQ(tank.kla(c.t), c.kla);
    }
  }
}

// An ASM3 tank (stride 21: its 14 components, six values carried and the integral) of one
// mixed stage and three layered stages of three layers, fed 100 m3/h, in growth mode 1 so
// that no kinetics run outside the react window. Every cell's values differ, and each
// layered stage's top layer holds its own suspended solids (value 13), unlike the layers
// below it and the mixed stage.
struct Asm3Tank {
  static constexpr int N = 4, M = 1, V = 3, C = 21;
  std::vector<double> P1, P2, Y, DY, X;
  std::vector<int32_t> rec = cass_record(2020);
  Streams S{4};
  Asm3Tank() {
    P1.assign(61 + N, 0.0);
    P1[0] = N, P1[1] = M, P1[2] = V, P1[3] = 100.0, P1[4] = 1000.0, P1[8] = 1.0;
    const double settling[] = {10.0, 6.0, 0.0004, 0.003, 0.002, 3000.0};
    std::copy(std::begin(settling), std::end(settling), P1.begin() + 9);
    P1[38] = 0.07, P1[58] = 0.9;  // nitrogen of biomass, solids per biomass COD
    const double fractions[] = {0.1, 0.2, 0.3, 0.4};
    std::copy(std::begin(fractions), std::end(fractions), P1.begin() + 61);
    P2.assign(28 + 9 * N, 0.0);
    const auto u = [&](int k) -> double& { return P2[k - 1]; };
    u(1) = 4.0, u(5) = 0.5, u(6) = 0.5, u(7) = 1.0, u(8) = 2.0, u(10) = 3.0, u(11) = 3.1;
    u(15) = 4, u(19) = -1.0;
    u(21 + 9 * N) = 50.0, u(22 + 9 * N) = 10.0, u(23 + 9 * N) = 20.0;  // recycles
    const int64_t cells = cass::cell_count(N, M, V);
    Y.assign(static_cast<size_t>(2 + cells * C), 0.0);
    Y[0] = 800.0, Y[1] = 15.0;
    for (int64_t b = 1; b <= cells; ++b) {
      for (int c = 1; c <= 14; ++c) y(b, c) = 10.0 * c + 3.0 * static_cast<double>(b);
      y(b, 13) = 9000.0 + static_cast<double>(b);
    }
    y(1, 13) = 5000.0;
    y(cass::cell(M, V, 2), 13) = 2000.0;
    y(cass::cell(M, V, 3), 13) = 3500.0;
    y(cass::cell(M, V, 4), 13) = 1200.0;
    X.assign(3 + 3 * N, 0.0);
    S(1, 1) = 100.0, S(1, 2) = 14.0, S(1, 5) = 150.0, S(1, 7) = 200.0, S(1, 11) = 30.0;
  }
  double& y(int64_t b, int c) { return Y[2 + (b - 1) * C + c - 1]; }
  // The metal-dose slots from CMetal on: CMetal, QMetal, its window and the dose stage.
  void dose(std::initializer_list<double> slots) {
    std::copy(slots.begin(), slots.end(), P2.begin() + cass::cmetal(N) - 1);
  }
  void call(double t, UnitMemoryRecord* memory = nullptr) {
    DY.assign(Y.size(), 0.0);
    CASSIA3(t, S.S.data(), ProcessRecord(rec.data()), P1.data(), P2.data(), Y.data(), DY.data(),
            X.data(), 1.42, 1.48, memory);
  }
};

// Before the settle the tank's solids average is the volume-fraction-weighted mean of the
// layered stages' top-layer suspended solids: (0.2 x 2000 + 0.3 x 3500 + 0.4 x 1200) / 0.9;
// from the settle on it keeps what it had.
TEST(CassTanks, Asm3SolidsAverageOfTheLayeredStagesTopLayers) {
  Asm3Tank t;
  t.call(0.25);  // anoxic fill
  EXPECT_NEAR(t.X[1], 2144.4444444444, 1e-9);
  t.X[1] = 777.0;
  t.call(2.5);  // settle
  EXPECT_EQ(t.X[1], 777.0);
}

// In a run the settle's solids are those its stop committed from the accepted states: an
// evaluation before the settle, at a trial step's states, leaves nothing that the settle's
// rates then read, so they are a function of the states alone.
TEST(CassTanks, TheSettleReadsTheSolidsItsStopCommitted) {
  std::vector<double> settled[2];
  for (int trial = 0; trial < 2; ++trial) {
    Asm3Tank t;
    UnitMemoryRecord memory;
    memory.cyclicSeeded = true;
    memory.cyclicKLa.assign(Asm3Tank::N, 0.0);
    memory.cyclicSolids = 2144.4444444444;
    if (trial == 1) {
      const std::vector<double> accepted = t.Y;
      for (int k = Asm3Tank::M + 1; k <= Asm3Tank::N; ++k)
        t.y(cass::cell(Asm3Tank::M, Asm3Tank::V, k), 13) *= 3.0;
      t.call(1.9, &memory);  // a trial step's states, just before the settle
      EXPECT_NEAR(t.X[1], 3.0 * 2144.4444444444, 1e-8);
      t.Y = accepted;
    }
    t.call(2.5, &memory);
    EXPECT_EQ(t.X[1], 2144.4444444444) << trial;
    EXPECT_EQ(memory.cyclicSolids, 2144.4444444444) << trial;
    settled[trial] = t.DY;
  }
  EXPECT_EQ(settled[1], settled[0]);
}

// The growth mode (parameter 8) chooses the windows in which the kinetics run: mode 0 in the
// react window only, 1 from the settle on as well, 2 in the fill windows too; elsewhere the
// tank adds its aeration and transport alone. Two modes whose kinetics run alike in a window
// give the same rates there, and two that differ, different rates.
TEST(CassTanks, TheGrowthModeChoosesTheWindowsTheKineticsRunIn) {
  const struct {
    const char* window;
    double t;
    bool reacts[3];  // in modes 0, 1 and 2
  } windows[] = {{"anoxic fill", 0.75, {false, false, true}},
                 {"aerobic fill", 1.5, {false, false, true}},
                 {"react", 2.5, {true, true, true}},
                 {"settle", 3.5, {false, true, true}}};
  for (const auto& w : windows) {
    std::vector<double> rates[3];
    for (int mode = 0; mode < 3; ++mode) {
      Asm2Tank tank(2003);
      tank.windows(0.5, 1.0, 1.0, 2.0);
      tank.P1[7] = mode;
      tank.kla(w.t);
      for (double r : tank.DY) ASSERT_TRUE(std::isfinite(r)) << w.window << ", mode " << mode;
      rates[mode] = tank.DY;
    }
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b)
        EXPECT_EQ(rates[a] == rates[b], w.reacts[a] == w.reacts[b])
            << w.window << ": modes " << a << " and " << b;
  }
}

// The ASM3 tank has no metal dose: with a dose of 2 m3/h at 5000 g/m3 into a layered stage,
// its window open, it writes exactly what it writes without one, filling or settling.
TEST(CassTanks, Asm3ReadsNoMetalDose) {
  for (double t : {0.25, 2.5}) {
    SCOPED_TRACE(t);
    Asm3Tank plain, dosed;
    dosed.dose({5000.0, 2.0, 0.0, 4.0, 3.0});
    plain.call(t);
    dosed.call(t);
    EXPECT_NE(plain.DY[0], 0.0);
    EXPECT_EQ(dosed.DY, plain.DY);
    EXPECT_EQ(dosed.X, plain.X);
  }
}

}  // namespace
