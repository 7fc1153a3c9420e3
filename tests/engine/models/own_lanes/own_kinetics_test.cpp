// The kinetics and corrections of the own-model lanes beyond their shared frame: the
// sulphide model of the third generation (lane 560), the phosphate precipitation of lane
// 561, the fourth generation's kinetics (its weighting and the shares it takes as 0) and
// its wastage controller's gain and integral time, read alike by its two routines; the
// solids that the second and third generations' hydrolysis takes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/own_lanes/growth4.h"
#include "models/settlers/own_kinetics.h"
#include "own_lane_fixture.h"

namespace velda::engine::own_test {
namespace {

using namespace own;

// One compartment of the third generation: the sulphide terms are what mode 2 adds to
// mode 1, RS = 0.42 H2S min(O2, 1) 0.05 XH, RD = 0.42 H2S f(NO3) (1 - min(O2, 1)) 0.0125 XH,
// stripping KLa 1.08 H2S; oxygen -2 RS, nitrate -2 RD / 2.86.
TEST(ThirdGenerationSulphide, OxidationOnOxygenOnNitrateAndStripping) {
  const struct {
    double O2, NO3, KLa;
    double dH2S, dO2, dNO3;
  } cases[] = {
      // XVIH + XNVH = 200, H2S 2: RS = 0.42 2 1 10 = 8.4; KLa 3 strips 6.48.
      {2.0, 5.0, 3.0, -8.4 - 6.48, -16.8, 0.0},
      // No oxygen, nitrate 20: RD = 0.42 2 1 2.5 = 2.1; no aeration, no stripping.
      {0.0, 20.0, 0.0, -2.1, 0.0, -2 * 2.1 / 2.86},
      // Oxygen 0.5, nitrate 5: RS = 4.2, RD = 0.42 2 (0.5 0.5) 2.5 = 0.525.
      {0.5, 5.0, 0.0, -4.2 - 0.525, -8.4, -2 * 0.525 / 2.86},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "O2 " << c.O2 << " NO3 " << c.NO3);
    const double y[12] = {30, 5, c.NO3, c.O2, 2.0, 10, 5, 150, 50, 2500, 40, 0};
    double dy1[12] = {}, dy2[12] = {};
    double x1[3] = {c.KLa, 0, 0}, x2[3] = {c.KLa, 0, 0};
    const double fraction = 1.0;
    GROWTH3(y, dy1, x1, 1.42, 15.0, 9.0, 1, 100.0, &fraction, 1, kThirdDefaults, 12, -1, -1);
    GROWTH3(y, dy2, x2, 1.42, 15.0, 9.0, kSulphideMode, 100.0, &fraction, 1, kThirdDefaults, 12, -1,
            -1);
    EXPECT_NEAR(dy2[4] - dy1[4], c.dH2S, 1e-12);
    EXPECT_NEAR(dy2[3] - dy1[3], c.dO2, 1e-12);
    EXPECT_NEAR(dy2[2] - dy1[2], c.dNO3, 1e-12);
    for (int k : {0, 1, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(dy2[k], dy1[k]) << k;
    EXPECT_EQ(x2[2], x1[2]);  // the uptake rate leaves the sulphide's oxygen out
  }
}

// The third generation's growth takes up its ammonia through the shared uptake share,
// over a hundredth of the ammonia's half-saturation constant (0.5): below 0 it takes
// none, and across 0 the ammonia's rate moves no more than its slope allows, where the
// uptake had switched off at once by all of it.
TEST(ThirdGenerationGrowth, AmmoniaUptakeGoesOffOverItsBand) {
  const double fraction = 1.0;
  std::vector<double> KP(kThirdDefaults, kThirdDefaults + 30);
  KP[29] = 0.08;  // the nitrogen growth takes up: none on the defaults
  const auto ammonia = [&](double NH3) {
    const double y[12] = {50, NH3, 5, 2, 0, 10, 5, 150, 50, 1000, 40, 0};
    double dy[12] = {}, x[3] = {0, 0, 0};
    GROWTH3(y, dy, x, 1.42, 15.0, 9.0, 1, 100.0, &fraction, 1, KP.data(), 12, -1, -1);
    return dy[1];
  };
  const double uptake = ammonia(0.0) - ammonia(0.01);
  ASSERT_GT(uptake, 0.0);
  EXPECT_EQ(ammonia(-0.001), ammonia(0.0));
  const double step = 1e-10;
  for (double x = -0.0005; x < 0.006; x += 0.00025)
    EXPECT_LE(std::abs(ammonia(x + step) - ammonia(x)), 1e-6 * uptake) << x;
}

// Lane 561 doses metal into its dose stage alone; every stage precipitates. The dose's
// water enters that stage too: it dilutes everything there and flows on with the stage's
// outflow into the next.
TEST(ThirdGenerationPrecipitation, TheDoseReachesItsStageOnly) {
  const auto lane = [](double stage, double QMetal) {
    Lane L(561, 3);
    L.p1(2) = 900;
    for (int i = 1; i <= 3; ++i) L.fv(i) = 1.0 / 3, L.tank(i) = i, L.p1(L.L.METH + i - 1) = 1;
    L.ff(1) = 1, L.fr(1) = 1;
    L.s(1, 1) = 100, L.s(2, 1) = 50;
    L.Y[0] = 20;
    for (int i = 1; i <= 3; ++i)
      L.y(i, PO4) = 5, L.y(i, MLSS) = 2000, L.y(i, X12) = 10, L.y(i, X13) = 4;
    // Liquor that differs from stage to stage, so that what the dose water carries on shows.
    L.y(2, NH3) = 6, L.y(3, NH3) = 2;
    L.y(3, PO4) = 3, L.y(3, MLSS) = 2500, L.y(3, X12) = 6, L.y(3, X13) = 2;
    const double dose[11] = {stage, 40.0, QMetal, 0.1, 0.0, 0.02, 0.0, 0.5, 2.0, 0, 0};
    for (int k = 0; k < 11; ++k) L.p2(L.L.dose + k) = dose[k];
    L.rates();
    return L;
  };
  const Lane none = lane(2, 0.0), dosed = lane(2, 3.0), astray = lane(2.5, 3.0);
  // A dose flow not above 0 doses 1.5 g per m3 of the 150 m3/h passing, into stage 2 alone
  // and without water.
  const Lane passing = lane(2, -1.5);
  const double V = 300.0, Qd = 3.0;
  Lane y = lane(2, 0.0);  // the states, for the oracle
  for (int c = BOD; c <= X13; ++c) {
    SCOPED_TRACE(c);
    // The metal joins the hydroxide and, as hydroxide, the solids (not K5 of it).
    const double metal = c == X12 || c == MLSS ? Qd * 40.0 : 0.0;
    EXPECT_EQ(dosed.dy(1, c), none.dy(1, c));
    EXPECT_NEAR(dosed.dy(2, c) - none.dy(2, c), (metal - Qd * y.y(2, c)) / V, 1e-10);
    EXPECT_NEAR(dosed.dy(3, c) - none.dy(3, c), Qd * (y.y(2, c) - y.y(3, c)) / V, 1e-10);
    const double perVolume = c == X12 || c == MLSS ? 1.5 * 150.0 : 0.0;
    EXPECT_EQ(passing.dy(1, c), none.dy(1, c));
    EXPECT_NEAR(passing.dy(2, c) - none.dy(2, c), perVolume / V, 1e-10);
    EXPECT_EQ(passing.dy(3, c), none.dy(3, c));
    // A dose stage that is no whole stage number takes neither metal nor water.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(astray.dy(i, c), none.dy(i, c));
  }
  EXPECT_EQ(dosed.DY[0], none.DY[0]);  // the dose water comes in at the lane temperature
  Lane zero = lane(2, 0.0);
  for (int k = 0; k < 11; ++k) zero.p2(zero.L.dose + k) = 0;  // no precipitation at all
  zero.rates();
  // Precipitation R1 = 0.1 PO4 MeOH = 5, redissolution 0.02 MeP = 0.08 (at 20 degrees).
  EXPECT_NEAR(none.dy(1, PO4) - zero.dy(1, PO4), 0.02 * 4 - 0.1 * 5 * 10, 1e-12);
  EXPECT_NEAR(none.dy(1, X13) - zero.dy(1, X13), 2.0 * (0.1 * 5 * 10 - 0.02 * 4), 1e-12);
}

// Generation 4 in one stage of 22 values with 78 parameters.
struct Fourth {
  double P[78] = {};
  double y[22] = {}, dy[22] = {};
  double X[2] = {0.0, 0.0};
  void run(double T = 15.0) {
    const double fraction = 1.0;
    std::fill(std::begin(dy), std::end(dy), 0.0);
    GROWTH4(P, y, dy, X, T, 1.42, 1.48, 1, 1000.0, &fraction);
  }
};

TEST(FourthGeneration, SingleGrowthProcessKeepsItsFullRate) {
  Fourth g;
  for (double& p : g.P) p = 0.5;  // half-rate constants, yields and contents
  g.P[6] = 15.0;                  // reference temperature
  // Every rate 0 but the heterotrophs' growth, 0.2 /h, none depending on temperature.
  for (int a : {8, 10, 12, 77, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34})
    g.P[a - 1] = 0.0, g.P[a] = 0.0;
  g.P[7] = 0.2;
  g.y[0] = 1000;  // viable heterotrophs only
  g.y[7] = 20;    // soluble BOD
  g.y[9] = 2;     // ammonia
  g.y[11] = 3;    // phosphate
  g.y[12] = 2;    // oxygen; no nitrate, no VFA
  g.run();
  // Only H1 runs, weighted H1^2 / H1: 1000 fP fA uS fO with fP = 3/3.5, fA = 2/2.5,
  // uS = 0.2 20/20.5, fO = 2/2.5.
  const double H1 = 1000 * (3 / 3.5) * (2 / 2.5) * (0.2 * 20 / 20.5) * (2 / 2.5);
  EXPECT_NEAR(g.dy[0], H1, 1e-12);
  EXPECT_NEAR(g.dy[7], -H1 / 0.5, 1e-12);
  EXPECT_NEAR(g.dy[20], H1, 1e-12);
  EXPECT_NEAR(g.dy[9], -0.5 * H1, 1e-12);  // nitrogen for growth from ammonia
  // At the reference temperature a coefficient changes nothing; 5 degrees above it,
  // 0.07 takes the rate to exp(-0.35).
  g.P[8] = 0.07;
  g.run(20.0);
  EXPECT_NEAR(g.dy[0], H1 * std::exp(-0.35), 1e-12);
  // Two equal raw rates of one group share it, r / 2 each: no ammonia (fA = 0) and
  // nitrate 0.5 with the oxygen switch equal to the nitrate one (half-rates 0.5): H2 and
  // H4 are equal, raw r = 1000 fP fB uS 0.5 with fB = 0.5.
  g.P[8] = 0.0;
  g.y[9] = 0.0, g.y[10] = 0.5, g.y[12] = 0.5 * 1.0;
  g.P[37] = 1.0;  // anoxic growth factor 1
  g.run();
  const double r = 1000 * (3 / 3.5) * 0.5 * (0.2 * 20 / 20.5) * 0.5;
  EXPECT_NEAR(g.dy[0], r, 1e-12);  // two of r / 2
}

TEST(FourthGeneration, SharesOfNothingAreNone) {
  Fourth g;
  for (double& p : g.P) p = 0.5;
  g.P[0] = 0;  // saturation computed: 10.0695 g/m3 at 15 degrees
  g.P[6] = 15;
  // No biomass, no substrate: every group of rates sums to 0; PHB without removers;
  // particulate organic nitrogen without particulate BOD.
  g.y[15] = 5, g.y[17] = 5, g.y[14] = 3;
  g.X[0] = 2.0;
  g.run();
  for (int k = 0; k < 22; ++k) EXPECT_TRUE(std::isfinite(g.dy[k])) << k;
  EXPECT_NEAR(g.X[1], 2.0 * 10.0695 * 1000 * 0.001, 1e-3);
  EXPECT_NEAR(g.dy[12], 2.0 * std::exp(1.0 / (0.004065 * 15 + 0.372017)), 1e-12);
  EXPECT_EQ(g.dy[14], 0.0);  // nothing hydrolysed, no organic nitrogen follows
}

// A stage of the fourth generation whose oxygen a step has taken below 0 (here by 0.1 and
// by 1, past its half-saturation constants of 0.5) takes up none: its oxygen's rate is the
// aeration's alone, so it comes back up. Monod's switch taken on the negative value went
// below 0 and then past 1, and the growth took the oxygen on down.
TEST(FourthGeneration, NoProcessTakesUpOxygenThatHasRunOut) {
  Fourth g;
  for (double& p : g.P) p = 0.5;
  g.P[0] = 9.0;  // saturation
  g.P[6] = 15.0;
  for (int k : {0, 1, 2, 3, 4, 5}) g.y[k] = 500;  // every population
  g.y[6] = 10, g.y[7] = 40, g.y[8] = 80;          // VFA, soluble and particulate BOD
  g.y[9] = 20, g.y[11] = 5;                       // ammonia, phosphate; no nitrate
  g.y[15] = 20, g.y[16] = 20;                     // the removers' stores
  g.X[0] = 2.0;                                   // KLa
  for (double oxygen : {-0.1, -1.0}) {
    SCOPED_TRACE(oxygen);
    g.y[12] = oxygen;
    g.run();
    EXPECT_NEAR(g.dy[12], 2.0 * (9.0 - oxygen), 1e-12);
  }
  // With oxygen there the uptake runs as Monod gives it.
  g.y[12] = 2.0;
  g.run();
  EXPECT_LT(g.dy[12], 2.0 * (9.0 - 2.0) - 1.0);
}

// The fourth generation's wastage controller: the rate routine and the output routine
// read the gain and the integral time from the same pair after the recycle tables.
TEST(FourthGeneration, BothRoutinesReadTheSameControllerPair) {
  for (int32_t code : {504, 604}) {
    SCOPED_TRACE(code);
    Lane L(code, 2, code == 504 ? 1 : 0);
    L.p1(2) = 1000;
    L.fv(1) = L.fv(2) = 0.5;
    if (code == 504) L.from(1) = 2, L.to(1) = 1;
    else L.p1(6) = 250;  // the ditch's recirculation flow
    for (int p = 1; p <= 78; ++p) L.p1(L.L.PAR + p - 1) = 0.5;
    L.p1(3) = 3, L.p1(4) = 2, L.p1(5) = 2;  // wastage by run time
    L.p1(L.L.gain) = 0.02, L.p1(L.L.integralTime) = 12;
    L.p2(1) = 2000, L.p2(2) = 25, L.p2(3) = 6, L.p2(4) = 24;
    L.y(2, kFourthMLSS) = 3000;
    L.integral() = 240;
    L.s(1, 1) = 100, L.s(2, 1) = 50;
    // Run time 0.02 (240 / 12 + 1000) = 20.4 h, at most 6: at t = 5 the pump runs, at 7 not.
    L.outlets(5.0);
    EXPECT_EQ(L.s(kWaste, 1), 25);
    L.outlets(7.0);
    EXPECT_EQ(L.s(kWaste, 1), 0);
    L.rates();
    EXPECT_EQ(L.integral_rate(), 0.0);  // the output sits at its limit
    L.integral() = -20000;              // u = 0.02 (-20000 / 12 + 1000) < 0: integral free
    L.rates();
    EXPECT_EQ(L.integral_rate(), 1000.0);
  }
}

// The first generation's heterotrophs on one stage that may grow on nitrate (switch 1):
// away from the point where the oxygen switch O/(O + 0.1) equals the nitrate switch
// NO/(NO + 10), all their growth is on one acceptor, with its own yield (1.1 on oxygen,
// 0.66 on nitrate); through that point the uptake of substrate, oxygen and nitrate
// changes continuously, so that the states can settle there instead of sliding along a
// jump. Nitrate 2.5: the switches are equal at O = 0.025.
TEST(FirstGeneration, GrowthPassesFromOxygenToNitrateWithoutAJump) {
  const auto stage = [](double O) {
    std::vector<double> y = {50, 0,    2.5, O,    0, 0,
                             0,  1000, 500, 3000, 0};  // no ammonia: no autotrophs
    std::vector<double> dy(11, 0.0);
    double aeration[2] = {0.0, 0.0};
    const double fraction = 1.0;
    GROWTH1(y.data(), dy.data(), aeration, 15.0, 2, 9.0, 1, 1000.0, &fraction, 1);
    return dy;
  };
  const double sN = 2.5 / 12.5;
  const double grown = (1000 + 0.1 * 500) * 0.3 * 50 / 70.0;  // at 15 degrees, times the switch
  // Well on either side: the pure processes.
  const auto aerobic = stage(0.05), anoxic = stage(0.01);
  const double sOa = 0.05 / 0.15;
  EXPECT_NEAR(aerobic[0], -grown * sOa / 1.1, 1e-9);
  EXPECT_NEAR(aerobic[2], 0.0, 1e-12);
  EXPECT_NEAR(anoxic[0], -grown * sN / 0.66, 1e-9);
  EXPECT_NEAR(anoxic[2], -0.3663 * grown * sN / 0.66, 1e-9);
  EXPECT_NEAR(anoxic[7], 1000 * 0.3 * sN * 50 / 70.0, 1e-9);
  // At the point itself half of each; just either side of it almost the same.
  const auto at = stage(0.025), below = stage(0.025 - 1e-9), above = stage(0.025 + 1e-9);
  EXPECT_NEAR(at[0], -grown * sN * (0.5 / 1.1 + 0.5 / 0.66), 1e-9);
  for (int k : {0, 2, 3, 7}) {
    EXPECT_NEAR(below[k], at[k], 1e-4) << k;
    EXPECT_NEAR(above[k], at[k], 1e-4) << k;
  }
}

// Every process of the fourth generation keeps the nitrogen of one stage: ammonia,
// nitrate and the organic nitrogen, with the biomass's at its populations' contents
// (0.08 heterotrophs, 0.07 phosphorus removers, 0.06 autotrophs), once no growth runs
// on nitrate (no nitrogen gas). Its autotrophs, viable and not, oxidise ammonia to
// nitrate, 1/YA of it per unit grown, and their growth takes their content from it.
TEST(FourthGeneration, EveryProcessKeepsTheNitrogen) {
  Fourth g;
  for (double& p : g.P) p = 0.5;
  g.P[6] = 15.0;
  for (int a = 8; a <= 35; a += 2) g.P[a] = 0.0;  // no temperature dependence
  g.P[77] = 0.0;
  g.P[37] = 0.0, g.P[46] = 0.0;  // no growth on nitrate
  g.P[54] = 0.08, g.P[55] = 0.07, g.P[57] = 0.06;
  for (int i = 0; i < 21; ++i) g.y[i] = 10.0 + i;
  g.run();
  const auto nitrogen = [&g](const double* v) {
    return v[9] + v[10] + v[13] + v[14] + 0.08 * (v[0] + v[1]) + 0.06 * (v[2] + v[3]) +
           0.07 * (v[4] + v[5]);
  };
  EXPECT_NEAR(nitrogen(g.dy), 0.0, 1e-12);
  // Nitrification alone: a = MUA fNH fO; AG = a VAuto, AN = a NVAuto P(44).
  Fourth n = g;
  for (int a : {8, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 77}) n.P[a - 1] = 0.0;
  n.P[9] = 0.2, n.P[41] = 1.0, n.P[42] = 1.0, n.P[53] = 0.2;
  std::fill(std::begin(n.y), std::end(n.y), 0.0);
  n.y[2] = 100.0, n.y[3] = 50.0, n.y[9] = 1.0, n.y[12] = 1.0;
  n.run();
  const double a = 0.2 * 0.5 * 0.5, AG = a * 100.0, AN = a * 50.0 * 0.5;
  EXPECT_NEAR(n.dy[10], (AN + AG) / 0.2, 1e-12);
  EXPECT_NEAR(n.dy[9], -(AN + AG) / 0.2 - 0.06 * AG, 1e-12);
  EXPECT_NEAR(nitrogen(n.dy), 0.0, 1e-12);
}

// Hydrolysis of the second and third generations turns particulate BOD soluble at
// XH kh rho / (rho + K), rho = XS / X, and takes hyd / BV of the solids with it; where
// the particulate BOD stands for more solids than the stage holds (XS / BV > X, a feed
// whose particulate BOD outweighs its volatile solids) it takes the solids' own share,
// hyd X / XS, so that they fall in proportion with the particulate BOD and never through
// zero. No soluble BOD and no ammonia: hydrolysis is all that moves the solids.
TEST(OwnGenerations, HydrolysisTakesNoMoreSolidsThanTheParticulateBodHolds) {
  const struct {
    const char* what;
    double X, XS, BV;
    bool ownShare;  // the solids fall as hyd X / XS
  } cases[] = {
      {"particulate BOD within the solids", 2500, 40, 1.42, false},
      {"at the bound, XS / BV = X", 80, 40, 0.5, false},
      {"particulate BOD beyond the solids", 10, 40, 0.5, true},
      {"almost no solids left", 1e-6, 40, 0.5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double XH = 150, rho = c.XS / c.X;
    const double fraction = 1.0;
    // Third generation, defaults: kh 0.125, K 0.03.
    const double y3[12] = {0, 0, 5, 2, 0, 10, 5, XH, 50, c.X, c.XS, 0};
    double dy3[12] = {}, x3[3] = {0, 0, 0};
    GROWTH3(y3, dy3, x3, c.BV, 15.0, 9.0, 1, 100.0, &fraction, 1, kThirdDefaults, 12, -1, -1);
    // Second generation with kh1 0.2, kh2 0.05.
    const double y2[12] = {0, 0, 5, 2, 0, 10, 5, XH, 50, c.X, c.XS, 0};
    double dy2[12] = {}, x2[2] = {0, 0};
    GROWTH2(y2, dy2, x2, c.BV, 15.0, 2, 9.0, 1, 0.2, 0.05, 100.0, &fraction, 1);
    const struct {
      const double* dy;
      double hyd;
    } generations[] = {{dy3, XH * 0.125 * rho / (rho + 0.03)},
                       {dy2, XH * 0.2 * rho / (rho + 0.05)}};
    for (const auto& g : generations) {
      EXPECT_NEAR(g.dy[10], -g.hyd, 1e-12 * g.hyd);
      const double solids = c.ownShare ? g.hyd * c.X / c.XS : g.hyd / c.BV;
      EXPECT_NEAR(g.dy[9], -solids, 1e-12 * solids);
      if (c.ownShare) EXPECT_NEAR(g.dy[9] / c.X, g.dy[10] / c.XS, 1e-12 * g.hyd / c.XS);
    }
  }
  // With no solids left the ratio's guard holds: nothing is hydrolysed.
  const double y[12] = {0, 0, 5, 2, 0, 10, 5, 150, 50, 0, 40, 0};
  double dy[12] = {}, x[3] = {0, 0, 0};
  const double fraction = 1.0;
  GROWTH3(y, dy, x, 0.5, 15.0, 9.0, 1, 100.0, &fraction, 1, kThirdDefaults, 12, -1, -1);
  EXPECT_EQ(dy[9], 0.0);
  EXPECT_EQ(dy[10], 0.0);
}

// The third generation's loss of viability with the default parameters: growth passes to
// the non-viable fraction in the share 1 - V, V = min(1, max(0, F / 0.1)) rounded over a
// hundredth at either end, with F = BOD / (20 + BOD) for heterotrophs and
// F = NH3 / (0.5 + NH3) for autotrophs, so only below a BOD of 20/9 and an ammonia of
// 0.5/9 beyond the rounding (at F / 0.1 = 1 itself a quarter of the hundredth passes, and
// none from 1.01 on); the compartment's own values unless the references are given (not
// negative), and all of it with references of 0.
TEST(OwnKinetics, ThirdGenerationViabilityLossBelowItsSwitches) {
  const struct {
    double BOD, NH3, SF, NF;
    double heterotrophs, autotrophs;  // the shares of growth that pass to the non-viable
  } cases[] = {
      {1.0, 0.02, -1, -1, 11.0 / 21.0, 1.0 - 0.2 / 0.52},
      {20.0 / 9.0, 0.5 / 9.0, -1, -1, 0.0025, 0.0025},
      {20.0 * 0.101 / 0.899, 0.5 * 0.101 / 0.899, -1, -1, 0.0, 0.0},
      {5.0, 2.0, -1, -1, 0.0, 0.0},
      {5.0, 2.0, 1.0, 0.02, 11.0 / 21.0, 1.0 - 0.2 / 0.52},
      {5.0, 2.0, 0.0, 0.0, 1.0, 1.0},
  };
  const double fraction = 1.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "BOD " << c.BOD << " NH3 " << c.NH3 << " SREF " << c.SF);
    // No non-viable biomass, so that no decay enters their terms.
    const double y[12] = {c.BOD, c.NH3, 0.0, 2.0, 0.0, 40.0, 0.0, 1500.0, 0.0, 2500.0, 0.0, 0.0};
    double dy[12] = {}, x[3] = {0.0, 0.0, 0.0};
    GROWTH3(y, dy, x, 1.42, 15.0, 9.0, 1, 100.0, &fraction, 1, kThirdDefaults, 12, c.SF, c.NF);
    ASSERT_GT(dy[7] + dy[8], 0.0);
    ASSERT_GT(dy[5] + dy[6], 0.0);
    EXPECT_NEAR(dy[8] / (dy[7] + dy[8]), c.heterotrophs, 1e-12);
    EXPECT_NEAR(dy[6] / (dy[5] + dy[6]), c.autotrophs, 1e-12);
  }
}

// Unaerated liquor out of one electron acceptor with a trace of the other, as a batch
// tank's settled sludge ends its cycle or a trace of oxygen stays in an unaerated stage:
// the heterotrophs grow on the acceptor that is there and take none of the one that is
// not, so that neither can be driven below 0. Inside the band where the share passes
// from oxygen to nitrate it had put part of the growth on the missing acceptor at a rate
// that did not fall with it (the nitrate also at a rounding below 0). With oxygen well
// above the band the growth is on oxygen as before.
TEST(OwnKinetics, NoGrowthOnAnAcceptorThatIsNotThere) {
  const double fraction = 1.0;
  enum { kNitrate = 2, kOxygen = 3 };
  const struct {
    double NO3, O2, XA, XAn;  // without autotrophs no nitrification adds nitrate
    int untouched, taken;
  } cases[] = {
      {0.0005, 0.0, 10, 5, kOxygen, kNitrate},  {0.01, 0.0, 10, 5, kOxygen, kNitrate},
      {0.05, 0.0, 10, 5, kOxygen, kNitrate},    {0.0, 0.0005, 0, 0, kNitrate, kOxygen},
      {-1e-4, 0.0005, 0, 0, kNitrate, kOxygen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "nitrate " << c.NO3 << " oxygen " << c.O2);
    const double y3[12] = {30, 5, c.NO3, c.O2, 2.0, c.XA, c.XAn, 1500, 50, 2500, 40, 0};
    double dy3[12] = {}, x3[3] = {0, 0, 0};
    GROWTH3(y3, dy3, x3, 1.42, 15.0, 9.0, 1, 100.0, &fraction, 1, kThirdDefaults, 12, -1, -1);
    EXPECT_EQ(dy3[c.untouched], 0.0);
    EXPECT_LT(dy3[c.taken], 0.0);
    const double y1[11] = {30, 5, c.NO3, c.O2, 0.0, c.XA, c.XAn, 1500, 50, 2500, 0};
    double dy1[11] = {}, x1[2] = {0, 0};
    GROWTH1(y1, dy1, x1, 15.0, 2, 9.0, 1, 100.0, &fraction, 1);
    EXPECT_EQ(dy1[c.untouched], 0.0);
    EXPECT_LT(dy1[c.taken], 0.0);
  }
  // Oxygen far above the band: the whole growth on oxygen, the nitrate untouched by it.
  const double y[12] = {30, 5, 0.0, 2.0, 2.0, 0, 0, 1500, 0, 2500, 0, 0};
  double dy[12] = {}, x[3] = {0, 0, 0};
  GROWTH3(y, dy, x, 1.42, 15.0, 9.0, 1, 100.0, &fraction, 1, kThirdDefaults, 12, -1, -1);
  EXPECT_LT(dy[3], 0.0);
  EXPECT_EQ(dy[2], 0.0);
}

}  // namespace
}  // namespace velda::engine::own_test
