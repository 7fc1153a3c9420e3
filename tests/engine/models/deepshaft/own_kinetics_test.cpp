// The own model's shaft kinetics and hydraulics on a small shaft without gas, against the
// rate formulas of the model.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/deepshaft/own_shaft.h"
#include "velda32v5.h"

namespace velda::engine::deepshaft {
namespace {

enum { SBOD = 1, NH3, NO3, DO, PO4, VA, NVA, VH, NVH, MLSS, PBOD };

const std::vector<double> kDefaults = {
    0.3, 0.069, 0.015, 0.0729, 15, 20,    0.1, 1,        0.5,   10, 1.1,  0.05, 0.66, 1,      0.1,
    0,   0.1,   0,     0.005,  0,  0.005, 0,   0.000004, 0.125, 0,  0.03, 0.1,  0.5,  0.3663, 0};

// Three stages (one above the injection, one below, one riser), no degasser, no gas.
struct Small {
  ShaftStep st;
  std::vector<double> X, Y, DY;
  std::vector<double> K = kDefaults;

  explicit Small(const std::vector<double>& stage) {
    st.L.M = 50;
    st.L.c = {.c1 = 0, .c2 = 1, .c3 = 1, .c4 = 1, .c5 = 0};
    st.L.h = 0.0;
    st.L.N = 3;
    st.L.ND = 2;
    st.L.C = kOwnShaftComponents;
    X.assign(st.L.output_count(), 0.0);
    st.o = ShaftOutputs::of(X.data(), st.L);
    MAPS(st.o.IMAP.data(), 3, st.L.c, 100.0, 40.0, 0.0, 50);
    Y = {15.0};
    for (int i = 0; i < 3; ++i) Y.insert(Y.end(), stage.begin(), stage.end());
    DY.assign(Y.size(), 0.0);
  }
  double d(int c) const { return DY[1 + c - 1]; }  // stage 1
  double run(double outletBOD, double outletNH3) {
    return KINZEMDEEP(st, Y.data(), DY.data(), K.data(), 1.42, outletBOD, outletNH3);
  }
};

TEST(OwnShaftKinetics, AerobicRatesAtTheReferenceTemperature) {
  Small s({20, 10, 1, 2, 5, 60, 30, 900, 400, 2500, 300});
  s.run(20.0, 10.0);
  const double fO = 2.0 / 2.1;  // above fNO = 0.5: the oxygen path
  const double rH = 0.3 * fO * 0.5;
  const double rA = 0.015 * 2.0 / 12.0 * 10.0 / 10.5;
  // The outlet's food keeps every new cell viable.
  const double rS = (900 + 0.1 * 400) * rH / 1.1, rN = (60 + 0.5 * 30) * rA / 0.05;
  const double q = 300.0 / 2500.0, rP = 900 * 0.125 * q / (0.03 + q);
  EXPECT_NEAR(s.d(SBOD), -rS + rP, 1e-9);
  EXPECT_NEAR(s.d(NH3), -rN, 1e-9);
  EXPECT_NEAR(s.d(NO3), rN, 1e-9);
  EXPECT_NEAR(s.d(VH), 900 * rH, 1e-9);
  EXPECT_NEAR(s.d(NVH), -400 * 0.005, 1e-12);
  EXPECT_NEAR(s.d(MLSS), 900 * rH + 60 * rA - rP / 1.42, 1e-9);
  EXPECT_NEAR(s.d(PBOD), -rP, 1e-9);
  const double our = 0.66 * rS + 0.000004 * 2500 * 2.0 / 2.1 + 4.57 * 0.95 * rN;
  EXPECT_NEAR(s.st.o.respiration(1), our, 1e-9);
  EXPECT_NEAR(s.d(DO), -our, 1e-9);  // above the injection: no transfer
  EXPECT_EQ(s.d(PO4), 0.0);
  EXPECT_EQ(s.st.o.KLAS(1), 0.0);
}

TEST(OwnShaftKinetics, ShortOfFoodAtTheOutletPartOfTheGrowthDies) {
  Small s({20, 10, 1, 2, 5, 60, 30, 900, 400, 2500, 300});
  s.run(1.0, 10.0);  // 1 / 21 of saturation, under the scale 0.1
  const double rH = 0.3 * (2.0 / 2.1) * 0.5, vH = (1.0 / 21.0) / 0.1;
  EXPECT_NEAR(s.d(VH), 900 * rH - 900 * (1.0 - vH) * rH, 1e-9);
  EXPECT_NEAR(s.d(NVH), 900 * (1.0 - vH) * rH - 400 * 0.005, 1e-9);
}

// Where the outlet's food is just enough to keep every new cell viable (a BOD of 20/9,
// saturation 0.1 of the scale 0.1) the non-viable heterotrophs' rate has one slope either
// side: a hard min there had a corner, of all of the slope below it.
TEST(OwnShaftKinetics, TheViableShareHasNoCornerWhereTheFoodRunsShort) {
  Small s({20, 10, 1, 2, 5, 60, 30, 900, 400, 2500, 300});
  const auto nonViable = [&s](double outletBOD) {
    s.DY.assign(s.DY.size(), 0.0);  // the rates add to what DY holds
    s.run(outletBOD, 10.0);
    return s.d(NVH);
  };
  const double full = 20.0 / 9.0, h = 1e-6;
  const double scale = std::abs(nonViable(full - 0.1) - nonViable(full + 0.1)) / 0.2;
  ASSERT_GT(scale, 10.0) << "the food sets how much growth dies";
  const double below = (nonViable(full) - nonViable(full - h)) / h;
  const double above = (nonViable(full + h) - nonViable(full)) / h;
  EXPECT_NEAR(above, below, 1e-3 * scale);
  EXPECT_EQ(nonViable(full + 0.1), -400 * 0.005) << "well above it all of the growth lives";
}

TEST(OwnShaftKinetics, WithoutOxygenOrNitrateNothingGrows) {
  Small s({20, 10, 0, 0, 5, 60, 30, 900, 400, 2500, 300});
  s.run(20.0, 10.0);
  EXPECT_EQ(s.d(VA), 0.0);
  EXPECT_EQ(s.d(VH), 0.0);
  EXPECT_NEAR(s.d(NVA), -30 * 0.005, 1e-12);
  EXPECT_EQ(s.st.o.respiration(1), 0.0);
}

// A nitrate factor of 0 switches the nitrate path off: the heterotrophs grow on the
// oxygen switch alone, at the aerobic yield, though nitrate's switch is the higher, and
// without oxygen they take none (growth on nitrate's switch at the aerobic uptake drove
// the oxygen below 0).
TEST(OwnShaftKinetics, WithoutANitrateFactorTheAerobicYieldHolds) {
  Small s({20, 10, 10, 0.05, 5, 60, 30, 900, 400, 2500, 300});
  s.K[29 - 1] = 0.0;
  s.run(20.0, 10.0);
  const double fO = 0.05 / 0.15;  // under fNO = 10/11, which uses no nitrate here
  const double rH = 0.3 * fO * 0.5, rS = (900 + 40) * rH / 1.1;
  const double rA = 0.015 * 0.05 / 10.05 * 10.0 / 10.5, rN = 75 * rA / 0.05;
  EXPECT_NEAR(s.d(VH), 900 * rH, 1e-9);
  EXPECT_NEAR(s.d(NO3), rN, 1e-9);
  EXPECT_NEAR(s.st.o.respiration(1), 0.66 * rS + 0.000004 * 2500 * 0.05 / 0.15 + 4.57 * 0.95 * rN,
              1e-9);

  Small none({20, 10, 10, 0, 5, 60, 30, 900, 400, 2500, 300});
  none.K[29 - 1] = 0.0;
  none.run(20.0, 10.0);
  EXPECT_EQ(none.d(VH), 0.0);
  EXPECT_EQ(none.st.o.respiration(1), 0.0);
  EXPECT_EQ(none.d(DO), 0.0);
}

// Oxygen and nitrate as acceptors: with NO3 = KNO (fNO = 1/2) the two switches tie at
// DO = KOH = 0.1. Outside a band of 0.1 of their difference one path holds alone; at the
// tie each carries half of the growth, and across it the rates have no jump.
struct AcceptorCase {
  const char* name;
  double DO, nitrateShare;  // the share of the growth on nitrate
};

TEST(OwnShaftKinetics, TheAcceptorPathsShareTheGrowthOverABandAroundTheirTie) {
  for (const AcceptorCase& c :
       {AcceptorCase{"nitrate alone", 0.05, 1.0}, AcceptorCase{"at the tie", 0.1, 0.5},
        AcceptorCase{"oxygen alone", 0.2, 0.0}}) {
    SCOPED_TRACE(c.name);
    Small s({20, 10, 1, c.DO, 5, 60, 30, 900, 400, 2500, 300});
    s.run(20.0, 10.0);
    const double fO = c.DO / (0.1 + c.DO), fNO = 0.5, food = 0.3 * 0.5, w = c.nitrateShare;
    const double rHN = w * fNO * food, rHO = (1.0 - w) * fO * food;
    const double rSN = 940 * rHN / 1.0, rSO = 940 * rHO / 1.1;  // YHD 1, YH 1.1
    const double rA = 0.015 * c.DO / (10 + c.DO) * 10.0 / 10.5, rN = 75 * rA / 0.05;
    const double q = 300.0 / 2500.0, rP = 900 * 0.125 * q / (0.03 + q);
    EXPECT_NEAR(s.d(VH), 900 * (rHN + rHO), 1e-9);
    EXPECT_NEAR(s.d(SBOD), -(rSN + rSO) + rP, 1e-9);
    EXPECT_NEAR(s.d(NO3), rN - 0.3663 * rSN, 1e-9);
    const double our = 0.66 * rSO + 0.000004 * 2500 * c.DO / (c.DO + 0.1) + 4.57 * 0.95 * rN;
    EXPECT_NEAR(s.st.o.respiration(1), our, 1e-9);
  }
}

TEST(OwnShaftKinetics, TheRatesHaveNoJumpWhereTheAcceptorsSwitch) {
  // Where the oxygen crosses KOH fNO / (1 - fNO) (0.1 at fNO = 1/2, and the band's edges
  // at fNO - fO = +-0.05), a step of 1e-7 in the oxygen moves the rates by no more than
  // their slopes allow: the yield and both uptakes changed at once there (the oxygen's
  // rate by some 40 g/m3/h).
  for (const double oxygen : {0.1, 0.1 * 0.55 / 0.45, 0.1 * 0.45 / 0.55}) {
    SCOPED_TRACE(oxygen);
    Small below({20, 10, 1, oxygen - 1e-7, 5, 60, 30, 900, 400, 2500, 300});
    Small above({20, 10, 1, oxygen + 1e-7, 5, 60, 30, 900, 400, 2500, 300});
    below.run(20.0, 10.0);
    above.run(20.0, 10.0);
    for (const int c : {SBOD, NH3, NO3, DO, VH, MLSS}) {
      SCOPED_TRACE(c);
      EXPECT_NEAR(above.d(c), below.d(c), 1e-3);
    }
  }
}

// The growth's viability follows the outlet's BOD and ammonia, or the stage's own where the
// outlet holds none: as the outlet's value runs out the reference passes from the one to
// the other over a hundredth of the half-saturation constant, so the rates have no jump
// there (a trillionth either side of 0). Switched at 0, the stage's food (20 g/m3, all of
// its growth viable) took the place of none at once (a viable share of the minimum).
TEST(OwnShaftKinetics, TheViabilityHasNoJumpWhereTheOutletRunsOut) {
  for (const bool bod : {true, false}) {
    SCOPED_TRACE(bod ? "BOD" : "ammonia");
    Small below({20, 10, 1, 2, 5, 60, 30, 900, 400, 2500, 300});
    Small above({20, 10, 1, 2, 5, 60, 30, 900, 400, 2500, 300});
    below.run(bod ? -1e-12 : 20.0, bod ? 10.0 : -1e-12);
    above.run(bod ? 1e-12 : 20.0, bod ? 10.0 : 1e-12);
    for (const int c : {SBOD, NH3, VA, NVA, VH, NVH, MLSS}) {
      SCOPED_TRACE(c);
      EXPECT_NEAR(above.d(c), below.d(c), 1e-6 * (1.0 + std::fabs(below.d(c))));
    }
  }
}

TEST(OwnShaftHydraulics, SeedsTheFeedWithBiomassButNotTheRecycle) {
  std::vector<double> S(2 * 93, 0.0);
  S[0] = 10.0;
  S[VELDA_SR_VOL_S - 1] = 0.5;
  S[VELDA_SR_PART_BOD - 1] = 50.0;
  S[93] = 10.0;
  S[93 + VELDA_SR_VOL_S - 1] = 30.0;
  const int32_t fields[11] = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 2703};
  Small s({20, 10, 1, 2, 5, 60, 30, 900, 400, 2500, 300});
  s.st.in1 = S.data();
  s.st.in2 = S.data() + 93;
  s.st.circulation = 100.0;
  s.st.s.shaftVolume = 50.0;
  s.st.o.FV(1) = s.st.o.FV(2) = s.st.o.FV(3) = 1.0 / 3.0;
  HYDZEMDEEP(s.st, S.data(), ProcessRecord(fields), s.Y.data(), s.DY.data(), 1.42, 1.48);
  // Both records stay as they came; the feed is taken in seeded with 0.1 of autotrophs and
  // 0.5 of heterotrophs (at most the volatile solids), as far as its volatile solids hold
  // them all (0.5 of the 0.6 seeded), the recycle without.
  for (int e :
       {int{VELDA_SR_V_AUTO}, int{VELDA_SR_V_HET}, 93 + VELDA_SR_V_AUTO, 93 + VELDA_SR_V_HET})
    EXPECT_EQ(S[e - 1], 0.0) << e;
  const double held = 0.5 / 0.6;
  EXPECT_NEAR(s.DY[1 + VA - 1] * (50.0 / 3.0), 10.0 * held * 0.1 + 80.0 * 60.0 - 100.0 * 60.0,
              1e-9);
  EXPECT_NEAR(s.DY[1 + VH - 1] * (50.0 / 3.0), 10.0 * held * 0.5 + 80.0 * 900.0 - 100.0 * 900.0,
              1e-9);
  // The seeded biomass comes out of the particulate BOD of the load.
  const double F11 = 50.0 - 1.48 * 0.5;
  EXPECT_NEAR(s.DY[1 + PBOD - 1] * (50.0 / 3.0), 10.0 * F11 + 80.0 * 300.0 - 100.0 * 300.0, 1e-9);
  // The feed's MLSS is the solids its record holds, 0.5, though its biomass and
  // particulate BOD stand for more (no solids are made at the inlet); the recycle's 30
  // without BOD stay as they are.
  const double F10 = 0.5;
  EXPECT_NEAR(s.DY[1 + MLSS - 1] * (50.0 / 3.0),
              10.0 * F10 + 10.0 * 30.0 + 80.0 * 2500.0 - 100.0 * 2500.0, 1e-9);
}

}  // namespace
}  // namespace velda::engine::deepshaft
