// Generic layered settler, version 3.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/settlers/generic_settler3.h"
#include "models/settlers/particulate_flags.h"

namespace velda::engine {
namespace {

// Streams: 1 feed, 2 effluent, 3 return, 4 waste.
struct Settler {
  int N;
  std::vector<double> S = std::vector<double>(4 * 93, 0.0);
  std::vector<double> P, U, Y, DY;
  int32_t record[11] = {1, 0, 0, 2, 3, 4, 1, 1, 1, 0, 711};

  Settler(int n, int feedLayer) : N(n) {
    // area, volume, N, feed layer, v0, rh, rp, vmax, f_ns, X_t, method, unit, stage, gain, TI
    P = {500.0, 2000.0, double(n), double(feedLayer),
         10.0,  0.0004, 0.0025,    8.0,
         0.002, 3000.0, 0.0,       0.0,
         0.0,   0.01,   24.0};
    // return setting, waste limit, run time, cycle, set point, origin
    U = {1.0, 20.0, 24.0, 24.0, 3000.0, 0.0};
    Y.assign(46 * n + 1, 0.0);
    DY.assign(46 * n + 1, -1.0);
    at(1, 1) = 400.0;
    at(1, 2) = 16.0;
    for (int c = 1; c <= 44; ++c) at(1, c + 3) = c;
  }
  double& at(int stream, int e) { return S[93 * (stream - 1) + e - 1]; }
  double& y(int layer, int c) { return Y[46 * (layer - 1) + c - 1]; }
  double d(int layer, int c) const { return DY[46 * (layer - 1) + c - 1]; }
  void outputs(double t = 0.0, double mlss = 0.0) {
    SSEDG3S(t, S.data(), ProcessRecord(record), P.data(), U.data(), Y.data(), mlss);
  }
  void derivatives(double mlss = 0.0) {
    SSEDG3(S.data(), ProcessRecord(record), P.data(), U.data(), Y.data(), DY.data(), mlss);
  }
  // The settling velocity of the layer model, by its formula.
  double velocity(double X) const {
    X = std::max(X, 0.0);
    const double ea = P[5] * X < 20 ? std::exp(-P[5] * X) : 0.0,
                 eb = P[6] * X < 20 ? std::exp(-P[6] * X) : 0.0;
    return std::max(std::min(P[4] * (ea - eb), P[7]), 0.0);
  }
};

// The feed layer's inflow concentrations for the feed of `Settler` (determinand c = c).
double feed_value(int c, double fns) {
  if (c == 45) return fns * (6.0 + 7.0);  // the feed's VolS and NonVolS
  if (c == 46) return 16.0;
  return particulate(c) ? (1.0 - fns) * c : c;
}

TEST(GenericSettler3, OneLayerIsAMixedTankWithoutSettling) {
  Settler s(1, 1);
  for (int c = 1; c <= 46; ++c) s.y(1, c) = 2.0 * c;
  s.at(2, 1) = 300.0;
  s.derivatives();
  for (int c = 1; c <= 46; ++c) {
    EXPECT_NEAR(s.d(1, c), 400.0 * (feed_value(c, 0.002) - 2.0 * c) / 2000.0, 1e-12) << c;
  }
  EXPECT_EQ(s.DY[46], 0.0);  // no wastage: the integral holds
}

// Three layers fed in the middle, worked by hand: the water rises above the feed layer
// at the effluent flow and sinks below it at the underflow; the solids of each layer
// settle into the next by the flux rule, and the dissolved oxygen below the feed layer
// stands still.
TEST(GenericSettler3, LayersMoveWithTheWaterAndSettle) {
  Settler s(3, 2);
  const double X[3] = {400.0, 2500.0, 6000.0};
  for (int i = 1; i <= 3; ++i) {
    for (int c = 1; c <= 46; ++c) s.y(i, c) = 10.0 * i + c;
    s.y(i, 6) = 0.8 * X[i - 1];
    s.y(i, 7) = 0.2 * X[i - 1];
  }
  s.P[9] = 3000.0;  // threshold: free settling from layer 1, flux-limited from layer 2
  s.at(2, 1) = 250.0;
  s.derivatives();
  const double Qin = 400.0, Qe = 250.0, Qu = 150.0, A = 500.0, scale = 3.0 / 2000.0;
  const double v1 = s.velocity(X[0]), v2 = s.velocity(X[1]), v3 = s.velocity(X[2]);
  const double R1 = A * v1;                                     // layer 2 below the threshold
  const double R2 = A * std::min(X[1] * v2, X[2] * v3) / X[1];  // layer 3 above it
  for (int c = 1; c <= 46; ++c) {
    const bool settles = c <= 44 && particulate(c);
    const double y1 = s.y(1, c), y2 = s.y(2, c), y3 = s.y(3, c);
    const double d1 = Qe * (y2 - y1) - (settles ? R1 * y1 : 0.0);
    const double d2 = Qin * (feed_value(c, 0.002) - y2) + (settles ? R1 * y1 - R2 * y2 : 0.0);
    const double d3 = (c == 13 ? 0.0 : Qu * (y2 - y3)) + (settles ? R2 * y2 : 0.0);
    EXPECT_NEAR(s.d(1, c), d1 * scale, 1e-9) << c;
    EXPECT_NEAR(s.d(2, c), d2 * scale, 1e-9) << c;
    EXPECT_NEAR(s.d(3, c), d3 * scale, 1e-9) << c;
  }
}

TEST(GenericSettler3, SettlingVelocityLimits) {
  const struct {
    double X, v0, rh, rp, vmax, expected;
  } cases[] = {
      {0.0, 10.0, 0.0004, 0.0025, 8.0, 0.0},  // an empty layer passes nothing down
      {-50.0, 10.0, 0.0004, 0.0025, 8.0, 0.0},
      {1000.0, 10.0, 0.0025, 0.0004, 8.0, 0.0},   // rp below rh: a negative difference
      {1000.0, 100.0, 0.0004, 0.0025, 8.0, 8.0},  // cut to the maximum
      {60000.0, 10.0, 0.0004, 0.0025, 8.0, 0.0},  // both exponents beyond 20
  };
  for (const auto& c : cases) {
    Settler s(2, 1);
    s.at(1, 1) = 0.0;  // no flows: only settling moves the solids
    s.P[4] = c.v0;
    s.P[5] = c.rh;
    s.P[6] = c.rp;
    s.P[7] = c.vmax;
    s.P[9] = 1e9;  // free settling at every boundary: R = A v
    s.y(1, 6) = c.X;
    s.y(1, 4) = 100.0;
    s.derivatives();
    EXPECT_NEAR(s.d(1, 4), -500.0 * c.expected * 100.0 * 2.0 / 2000.0, 1e-9) << c.X;
  }
  // The flux limit above the threshold: the layer passes no more than the one below it
  // passes on.
  Settler s(2, 1);
  s.at(1, 1) = 0.0;
  s.P[9] = 0.0;
  s.y(1, 6) = 1000.0;
  s.y(1, 4) = 100.0;
  s.y(2, 6) = 200.0;
  s.derivatives();
  const double R =
      500.0 * std::min(1000.0 * s.velocity(1000.0), 200.0 * s.velocity(200.0)) / 1000.0;
  EXPECT_NEAR(s.d(1, 4), -R * 100.0 * 2.0 / 2000.0, 1e-12);
  EXPECT_LT(R, 500.0 * s.velocity(1000.0));
}

// Without flows, the settling terms of every particulate determinand sum to zero over
// the layers; soluble ones and the extra values never move.
TEST(GenericSettler3, SettlingMovesMassBetweenLayersOnly) {
  Settler s(5, 3);
  s.at(1, 1) = 0.0;
  for (int i = 1; i <= 5; ++i)
    for (int c = 1; c <= 46; ++c) s.y(i, c) = (c == 6 ? 900.0 : 5.0) * i + c;
  s.derivatives();
  for (int c = 1; c <= 46; ++c) {
    double sum = 0.0;
    for (int i = 1; i <= 5; ++i) sum += s.d(i, c);
    EXPECT_NEAR(sum, 0.0, 1e-9) << c;
    if (!(c <= 44 && particulate(c))) {
      for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.d(i, c), 0.0) << i << " " << c;
    }
  }
  EXPECT_LT(s.d(1, 4), 0.0);
  EXPECT_GT(s.d(5, 4), 0.0);
}

TEST(GenericSettler3, WastageIntegralByMethod) {
  const struct {
    double method, mlss, dI;
  } cases[] = {{0, 3500, 0.0}, {1, 3500, 0.0}, {2, 3100, 100.0}, {3, 3100, 100.0}};
  for (const auto& c : cases) {
    Settler s(2, 1);
    s.P[10] = c.method;
    s.derivatives(c.mlss);
    EXPECT_DOUBLE_EQ(s.DY[92], c.dI) << c.method;
  }
}

TEST(GenericSettler3, ReturnAndEffluentFlows) {
  const struct {
    double R, ret;
  } cases[] = {{1.0, 200.0}, {0.25, 80.0}, {0.0, 0.0}, {-150.0, 150.0}, {-900.0, 400.0}};
  for (const auto& c : cases) {
    Settler s(2, 1);
    s.U[0] = c.R;
    for (int l = 1; l <= 2; ++l) s.y(l, 6) = 1000.0 * l;
    s.outputs();
    EXPECT_DOUBLE_EQ(s.at(3, 1), c.ret) << c.R;
    EXPECT_DOUBLE_EQ(s.at(2, 1), 400.0 - c.ret) << c.R;
    if (c.ret == 0.0) {
      for (int e = 1; e <= 93; ++e) EXPECT_EQ(s.at(3, e), 0.0);
    }
  }
}

// With wastage method 0 no waste flow is drawn, whatever the waste record held, so
// the three outlets carry exactly the inflow; under method 1 the waste flow comes out
// of the effluent.
TEST(GenericSettler3, WasteFlowIsDecidedAfreshInEveryPass) {
  for (double method : {0.0, 1.0}) {
    Settler s(2, 1);
    s.P[10] = method;
    s.y(2, 6) = 8000.0;
    s.at(4, 1) = 35.0;  // left from an earlier pass
    s.at(4, 9) = 7.0;
    s.outputs(1.0);
    const double waste = method == 0.0 ? 0.0 : 20.0;
    EXPECT_EQ(s.at(4, 1), waste);
    EXPECT_EQ(s.at(2, 1) + s.at(3, 1) + s.at(4, 1), 400.0);
    EXPECT_EQ(s.at(4, 9), method == 0.0 ? 0.0 : 8000.0);
  }
  // Method 4 switches the return flow itself to the waste line, not an earlier flow.
  Settler s(2, 1);
  s.P[10] = 4.0;
  s.U[4] = 0.0;  // far below the MLSS: the whole run time
  s.at(4, 1) = 390.0;
  s.outputs(1.0, 3000.0);
  EXPECT_EQ(s.at(4, 1), 200.0);
  EXPECT_EQ(s.at(3, 1), 0.0);
  EXPECT_EQ(s.at(2, 1), 200.0);
}

TEST(GenericSettler3, OutletsReturnTheNonSettleableSolidsToTheParticulates) {
  Settler s(2, 1);
  for (int l = 1; l <= 2; ++l)
    for (int c = 1; c <= 46; ++c) s.y(l, c) = 100.0 * l + c;
  s.y(1, 6) = 30.0;
  s.y(1, 7) = 10.0;
  s.y(1, 45) = 4.0;  // f = 1.1 in layer 1
  // A bottom layer without settleable solids: its non-settleable solids take the feed's
  // composition (its solids 6 + 7), its particulates leave as it holds them.
  s.y(2, 6) = s.y(2, 7) = 0.0;
  s.at(1, 3) = 7.4;  // the layers model no pH: the feed's passes on
  s.at(2, 3) = s.at(3, 3) = 6.9;
  s.outputs();
  for (int c = 1; c <= 44; ++c) {
    EXPECT_NEAR(s.at(2, c + 3), particulate(c) ? 1.1 * s.y(1, c) : s.y(1, c), 1e-12) << c;
    EXPECT_NEAR(s.at(3, c + 3), particulate(c) ? s.y(2, c) + s.y(2, 45) * c / 13.0 : s.y(2, c),
                1e-12 * 1e3)
        << c;
  }
  EXPECT_EQ(s.at(2, 2), s.y(1, 46));
  EXPECT_EQ(s.at(3, 2), s.y(2, 46));
  EXPECT_EQ(s.at(3, 16), s.y(2, 13));  // the return sludge keeps its layer's oxygen
  EXPECT_EQ(s.at(2, 3), 7.4);
  EXPECT_EQ(s.at(3, 3), 7.4);
}

TEST(GenericSettler3, CopyAndScaleOfLayerValues) {
  double in[44], out[44];
  for (int i = 0; i < 44; ++i) in[i] = i + 1.0;
  SSEDGX(44, out, in, 1.0);
  for (int i = 0; i < 44; ++i) EXPECT_EQ(out[i], in[i]);
  SSEDGX(44, out, in, 0.0);
  int zeros = 0;
  for (int i = 0; i < 44; ++i) {
    EXPECT_EQ(out[i], particulate(i + 1) ? 0.0 : in[i]);
    zeros += out[i] == 0.0;
  }
  EXPECT_EQ(zeros, 28);
}

}  // namespace
}  // namespace velda::engine
