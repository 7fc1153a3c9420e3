// The halogen kinetics of one stage called directly: the decay of the halogen and the
// chlorinated compounds, the reacting phosphate and the transfer coefficients stored
// in the property table.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "models/aox/aox_kinetics.h"
#include "models/aox/aox_properties.h"
#include "numeric/water_properties.h"

namespace {

using namespace velda::engine;

constexpr int NS = 27;

// A kinetic block in the halogen order with only the heterotrophs' decay bH at work.
std::array<double, 26> decay_only(double bH) {
  std::array<double, 26> P{};
  P[2] = bH;  // bH (the ASM1 lane holds muA here)
  P[12] = 20, P[13] = 0.2, P[14] = 0.5, P[15] = 1.0, P[16] = 0.4, P[17] = 0.03;
  P[19] = 0.67, P[20] = 0.24, P[21] = 0.8, P[22] = 0.4;
  P[23] = 0.086, P[24] = 0.06, P[25] = 0.08;
  return P;
}

struct Stage {
  std::vector<double> y = std::vector<double>(NS, 1.0), dy = std::vector<double>(NS, 0.0);
  double X[2] = {};
  void run(double KLa, const std::array<double, 26>& P) {
    const double FV = 1.0;
    std::fill(dy.begin(), dy.end(), 0.0);
    AOX_IAWQ1(1, y.data(), dy.data(), 15.0, X, &KLa, 8.0, P.data(), 100.0, &FV, NS);
  }
};

class AoxKinetics : public ::testing::Test {
protected:
  void SetUp() override {
    reset_aox_properties_to_load_state_for_testing();
    AOX_INIT();
  }
  void TearDown() override { reset_aox_properties_to_load_state_for_testing(); }
};

TEST_F(AoxKinetics, HalogenDecaysAndTheChlorinatedCompoundsOnlyWhileItIsPresent) {
  Stage s;
  for (int i = 14; i <= 26; ++i) s.y[i - 1] = 2.0 + i;
  s.run(0.0, decay_only(0.0));
  EXPECT_DOUBLE_EQ(s.dy[13], -0.113 * s.y[13]);
  EXPECT_EQ(s.dy[14], 0.0);  // inert halogen
  for (int i = 16; i <= 26; ++i) EXPECT_DOUBLE_EQ(s.dy[i - 1], -0.113 * s.y[i - 1]) << i;
  EXPECT_EQ(s.dy[NS - 1], 0.0);  // the aeration integral is not the kinetics'

  for (double none : {0.0, -1e-3}) {
    s.y[13] = none;
    s.run(0.0, decay_only(0.0));
    for (int i = 16; i <= 26; ++i) EXPECT_EQ(s.dy[i - 1], 0.0) << i;
  }
}

TEST_F(AoxKinetics, TransferCoefficientsFollowTheDiffusivityRatioAndVanishWithoutAeration) {
  Stage s;
  s.run(3.0, decay_only(0.0));
  const double D15 = DIFF_O2(15.0);
  for (int k = 1; k <= kAoxCompounds; ++k) {
    const AoxCompound& r = aox_compound(k);
    if (r.D > 0.0) EXPECT_NEAR(r.KL / 3.0, std::sqrt(r.D / D15), 1e-15) << k;
    else EXPECT_EQ(r.KL, 0.0) << k;
  }
  EXPECT_GT(aox_compound(3).KL, 0.0);  // the defaults of the chlorinated compounds
  // Transfer changes no derivative of a compound: the lane strips nothing.
  for (int i = 16; i <= 26; ++i) EXPECT_DOUBLE_EQ(s.dy[i - 1], -0.113 * s.y[i - 1]) << i;

  s.run(0.0, decay_only(0.0));
  for (int k = 1; k <= kAoxCompounds; ++k) EXPECT_EQ(aox_compound(k).KL, 0.0) << k;
}

TEST_F(AoxKinetics, DecayReleasesPhosphateAndADepletedPhosphateTakesNoneUp) {
  const double bH = 0.3, fP = 0.08;
  Stage s;
  s.y[4] = 100.0;  // XBH
  s.run(0.0, decay_only(bH));
  const double rho4 = bH * 100.0;
  EXPECT_NEAR(s.dy[11], (0.05 - 0.005 * (1 - fP)) * rho4, 1e-12);
  EXPECT_NEAR(s.dy[4], -rho4, 1e-12);            // bH really is element 3 of the block
  EXPECT_NEAR(s.dy[2], fP * rho4, 1e-12);        // XI
  EXPECT_NEAR(s.dy[3], (1 - fP) * rho4, 1e-12);  // XS

  // Autotrophic growth takes phosphate, but not from a stage that has none.
  std::array<double, 26> P = decay_only(0.0);
  P[4] = 0.8;  // muA
  Stage grow;
  grow.y[7] = 5.0;  // SO
  grow.run(0.0, P);
  EXPECT_LT(grow.dy[11], 0.0);
  grow.y[11] = 0.0;
  grow.run(0.0, P);
  EXPECT_EQ(grow.dy[11], 0.0);
}

}  // namespace
