// The formate-carrying ASM1 lane: what its streams carry in and out, its steady state
// without biology, and the formate switches kept in its outputs.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/engine_arrays.h"
#include "models/asm_variants/formate_kinetics.h"
#include "models/asm_variants/variant_lanes.h"

namespace velda::engine {
namespace {

constexpr int NS = kFormateLaneStride;
constexpr double kFour11 = 4.0 / 11.0;

struct Streams {
  std::vector<double> S = std::vector<double>(4 * kStreamLength, 0.0);
  double& at(int s, int e) { return S[kStreamLength * (s - 1) + e - 1]; }
};

// The value of element e in a stream record of scale 1: its particulate BOD holds its
// biomass (1.48 g a g), as a record that names no more biomass than it carries.
double element_value(int e) { return e == 7 ? 507.0 : e + 100.0; }

void fill_inlet(Streams& s, int stream, double Q, double scale) {
  s.at(stream, 1) = Q;
  s.at(stream, 2) = 12.0 * scale;
  for (int e : {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 21, 23, 29, 42, 43})
    s.at(stream, e) = scale * element_value(e);
}

TEST(FormateLane, InletsAreTranslatedIntoTheStageComponents) {
  Streams s;
  fill_inlet(s, 1, 100.0, 1.0);
  fill_inlet(s, 2, 50.0, 2.0);
  const double FV = 1.0, FF = 1.0, FR = 1.0, BBM = 1.48;
  std::vector<double> Y(NS + 2), DY(NS + 2, -9.0);
  for (int k = 0; k < NS + 2; ++k) Y[k] = 3.0 + k;
  FORMATE_IAHYD1(s.S.data(), 1, 2, 3, 1, Y.data(), DY.data(), 0, nullptr, nullptr, nullptr, 400.0,
                 &FV, &FF, &FR, 0, 1, BBM, 0.086);
  const auto in = [&](double k, int c) {
    const auto e = [&](int el) { return k * element_value(el); };
    const double table[13] = {e(6),        e(5) - kFour11 * e(12),
                              e(8),        std::max(0.0, e(7) - BBM * (e(23) + e(21))),
                              BBM * e(23), BBM * e(21),
                              e(16),       e(12),
                              e(11),       e(13),
                              e(14),       e(15),
                              e(10)};
    return table[c - 1];
  };
  for (int c = 1; c <= 13; ++c) {
    const double expected = (100.0 * in(1.0, c) + 50.0 * in(2.0, c) - 150.0 * Y[c]) / 400.0;
    EXPECT_NEAR(DY[c], expected, 1e-9 * std::fabs(expected) + 1e-12) << c;
  }
  EXPECT_EQ(DY[NS], -9.0);  // the stage's aeration integral
  EXPECT_EQ(DY[NS + 1], -9.0);
}

// Slices of a one-stage lane without wastage or recirculations.
struct OneStage {
  std::vector<double> P1, P2, Y, DY, X;
  explicit OneStage(const std::vector<double>& kinetics) {
    P1 = {1, 500.0, 0, 1, 0, 0, 9.0, 1, 1, 1, 1};
    P1.insert(P1.end(), kinetics.begin(), kinetics.end());
    P2.assign(6 + 8, 0.0);
    Y.assign(NS + 2, 0.0);
    DY.assign(NS + 2, 0.0);
    X.assign(3, 0.0);
  }
};

// With no biomass nothing reacts: the stage settles to the feed's composition, and the
// outlet's soluble BOD gives back the 4/11 of formate taken off on the way in.
TEST(FormateLane, WithoutBiologyTheOutletCarriesTheFeedsBOD) {
  std::vector<double> K(kFormateParameters, 1.0);
  OneStage u(K);
  Streams s;
  fill_inlet(s, 1, 100.0, 1.0);
  s.at(1, 21) = s.at(1, 23) = 0.0;  // no biomass in the feed
  s.at(1, 14) = 0.0;                // nor activity
  s.at(2, 1) = 0.0;
  const int32_t record[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, 0};
  const ProcessRecord PR(record);
  // The steady state of a completely mixed tank is its feed.
  u.Y[0] = s.at(1, 2);
  const double feed[13] = {s.at(1, 6),  s.at(1, 5) - kFour11 * s.at(1, 12),
                           s.at(1, 8),  s.at(1, 7),
                           0,           0,
                           s.at(1, 16), s.at(1, 12),
                           s.at(1, 11), s.at(1, 13),
                           0.0,         s.at(1, 15),
                           s.at(1, 10)};
  for (int c = 1; c <= 13; ++c) u.Y[c] = feed[c - 1];
  FORMATE_ASIAWQ1(0.0, s.S.data(), PR, u.P1.data(), u.P2.data(), u.Y.data(), u.DY.data(),
                  u.X.data(), 1.42, 1.48);
  for (int c = 1; c <= 13; ++c) EXPECT_NEAR(u.DY[c], 0.0, 1e-9) << c;
  FORMATE_ASIAWQ1S(0.0, s.S.data(), PR, u.P1.data(), u.P2.data(), u.Y.data(), 1.42, 1.48, true);
  EXPECT_EQ(s.at(3, 1), 100.0);
  EXPECT_NEAR(s.at(3, 5), s.at(1, 5), 1e-12);  // soluble BOD as fed
  EXPECT_EQ(s.at(3, 12), s.at(1, 12));         // formate
  EXPECT_EQ(s.at(4, 1), 0.0);                  // no wastage: the waste line is cleared
  // Alkalinity and the inert nitrogen fractions are not this lane's: 0, not what the
  // record held.
  s.at(3, 29) = 77.0;
  s.at(3, 42) = 5.0;
  FORMATE_ASIAWQ1S(0.0, s.S.data(), PR, u.P1.data(), u.P2.data(), u.Y.data(), 1.42, 1.48, true);
  EXPECT_EQ(s.at(3, 29), 0.0);
  EXPECT_EQ(s.at(3, 42), 0.0);

  // The outlet read back through the hydraulics gives back the stage.
  Streams back;
  for (int e = 1; e <= kStreamLength; ++e) back.at(1, e) = s.at(3, e);
  std::vector<double> Z(NS + 2, 0.0), DZ(NS + 2, 0.0);
  const double FV = 1.0, FF = 1.0, FR = 0.0;
  FORMATE_IAHYD1(back.S.data(), 1, 2, 3, 1, Z.data(), DZ.data(), 0, nullptr, nullptr, nullptr,
                 100.0, &FV, &FF, &FR, 0, 1, 1.48, 0.086);
  for (int c = 1; c <= 13; ++c) EXPECT_NEAR(DZ[c], u.Y[c], 1e-9 * std::fabs(u.Y[c]) + 1e-12) << c;
}

TEST(FormateLane, TheSwitchesAndTheTransferLiveInTheOutputs) {
  std::vector<double> K = {6.0, 0.0, 0.8, 0.0, 0.62, 0.0, 0.1,  0.0,  0.08, 0.0, 3.0,   0.0,  20.0,
                           0.2, 0.5, 1.0, 0.4, 0.03, 0.0, 0.67, 0.24, 0.8,  0.4, 0.086, 0.06, 0.08};
  OneStage u(K);
  // Stage aeration method 1: KLa = min(KLAMAX, K).
  u.P2[6] = 1.0;
  u.P2[7] = 4.0;
  u.P2[9] = 10.0;
  Streams s;
  s.at(1, 1) = 10.0;
  s.at(1, 2) = 15.0;
  const int32_t record[11] = {1, 2, 0, 3, 4, 0, 1, 1, 1, 1, 0};
  const ProcessRecord PR(record);
  u.Y[0] = 15.0;
  u.Y[2] = 20.0;    // S_S
  u.Y[5] = 1000.0;  // X_BH
  u.Y[7] = 2.0;     // S_O
  u.Y[8] = 500.0;   // formate above S_S + 400
  FORMATE_ASIAWQ1(0.0, s.S.data(), PR, u.P1.data(), u.P2.data(), u.Y.data(), u.DY.data(),
                  u.X.data(), 1.42, 1.48);
  EXPECT_EQ(u.X[0], 4.0);  // KLa
  EXPECT_EQ(u.X[1], 1.0);  // switched on
  EXPECT_NEAR(u.X[2], 6.0 * 0.5 * (2.0 / 2.2) * 1000.0 * (1 - 0.67) / 0.67, 1e-9);
  // Formate falls into the dead band: the switch stays on, and the activity builds up.
  u.Y[8] = 200.0;
  FORMATE_ASIAWQ1(0.0, s.S.data(), PR, u.P1.data(), u.P2.data(), u.Y.data(), u.DY.data(),
                  u.X.data(), 1.42, 1.48);
  EXPECT_EQ(u.X[1], 1.0);
  const double inflow = 10.0 * 0.0, out = 10.0 * u.Y[11];
  EXPECT_NEAR(u.DY[11], (inflow - out) / 500.0 + 0.02 * (2.0 / 2.2), 1e-12);
}

}  // namespace
}  // namespace velda::engine
