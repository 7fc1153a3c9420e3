// The ADM1 kinetics and the digester vessel, routine by routine: the cases of the
// kinetics, the charge-balance and hydrogen solves, the withdrawal schedule and the
// heat balance.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "adm1_works.h"
#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "common/segment_clock.h"
#include "models/digestion/adm1_core.h"
#include "models/digestion/adm1_digesters.h"
#include "models/digestion/adm1_vessel.h"

namespace velda::engine {
namespace {

using adm1_works::parameters;

std::vector<double> block_of(const std::vector<double>& y) { return {y.begin() + 2, y.end()}; }

// The benchmark's parameters, operation and block, prepared at 35 °C.
struct BenchmarkBlock {
  const std::vector<double> P = parameters(), U = adm1_works::operations();
  const std::vector<double> W = block_of(adm1_works::states());
  adm1::Prepared c;
  BenchmarkBlock() { adm1::prepare(c, one_based(P.data()), one_based(U.data()), 35.0); }
};

TEST(Adm1Kinetics, CasesOfTheRateCore) {
  const BenchmarkBlock b;
  const std::vector<double>& P = b.P;
  const std::vector<double>& W = b.W;
  const adm1::Prepared& c = b.c;
  const auto w = one_based<const double>(W.data());
  const double SH = adm1::closed_form_SH(w, c.Kw);

  // Without valerate and butyrate their uptakes stop, and X_c4 only decays.
  std::vector<double> noC4 = W;
  noC4[adm1::Sva - 1] = noC4[adm1::Sbu - 1] = 0.0;
  const adm1::Rates k0 =
      adm1::rates(c, one_based(P.data()), one_based<const double>(noC4.data()), SH);
  EXPECT_EQ(k0.rho[8], 0.0);
  EXPECT_EQ(k0.rho[9], 0.0);
  EXPECT_DOUBLE_EQ(k0.r[adm1::Xc4], -k0.rho[16]);

  // A pH pair with UL <= LL inhibits nothing, at any pH.
  std::vector<double> Poff = P;
  Poff[adm1::pHUL_aa - 1] = 4.0;
  Poff[adm1::pHLL_aa - 1] = 5.5;
  for (double acid : {1e-3, 1e-7, 1e-9}) {
    const adm1::Rates k = adm1::rates(c, one_based<const double>(Poff.data()), w, acid);
    const double IIN = 1.0 / (1.0 + P[adm1::KS_IN - 1] / W[adm1::SIN - 1]);
    const double uninhibited =
        c.km_su * W[0] / (P[adm1::KS_su - 1] + W[0]) * W[adm1::Xsu - 1] * IIN;
    EXPECT_NEAR(k.rho[5], uninhibited, 1e-15 * uninhibited) << acid;
  }
  // The Hill form of a pair half-inhibits at its middle.
  const adm1::Rates mid = adm1::rates(c, one_based(P.data()), w, std::pow(10.0, -4.75));
  const double IIN = 1.0 / (1.0 + P[adm1::KS_IN - 1] / W[adm1::SIN - 1]);
  EXPECT_NEAR(mid.rho[5],
              0.5 * c.km_su * W[0] / (P[adm1::KS_su - 1] + W[0]) * W[adm1::Xsu - 1] * IIN, 1e-12);

  // Without inorganic nitrogen every uptake stops; disintegration and decay go on.
  std::vector<double> noN = W;
  noN[adm1::SIN - 1] = noN[adm1::Snh3 - 1] = 0.0;
  const adm1::Rates kN =
      adm1::rates(c, one_based(P.data()), one_based<const double>(noN.data()), SH);
  for (int j = 5; j <= 12; ++j) EXPECT_EQ(kN.rho[j], 0.0) << j;
  EXPECT_GT(kN.rho[1], 0.0);
  EXPECT_GT(kN.rho[13], 0.0);
}

// Particulate organic phosphorus follows its carriers, X_ch, X_pr and X_li: as they vanish
// (a digester started with next to none of them) and an implicit method's iterate holds
// one a little below 0, the release stays within the fastest hydrolysis constant times the
// phosphorus, so the phosphorus cannot be driven below 0. Weighted by the iterate's own
// carriers it was millions of times that.
TEST(Adm1Kinetics, PhosphorusReleaseStaysBoundedAsItsCarriersVanish) {
  const std::vector<double> P = parameters();
  const std::vector<double> U = adm1_works::operations();
  adm1::Prepared c;
  adm1::prepare(c, one_based(P.data()), one_based(U.data()), 35.0);
  const double fastest = std::max({c.khyd_ch, c.khyd_pr, c.khyd_li});
  struct Case {
    double Xxc, Xch, Xpr, Xli;
  };
  // Composites disintegrating into carriers of which one iterate is below 0; carriers
  // hydrolysing with nothing to replace them, one below 0; carriers all but gone.
  const Case cases[] = {{0.3, 0.0, 3e-6, -2.5e-6},
                        {0.0, 1e-7, -5e-8, 0.0},
                        {0.0, 2e-3, -1.9e-3, 1e-5},
                        {0.0, 1e-9, 1e-9, 1e-9}};
  const double Pxorg = 50.0;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "X_xc " << k.Xxc << ", X_ch " << k.Xch << ", X_pr " << k.Xpr
                                    << ", X_li " << k.Xli);
    std::vector<double> Y = block_of(adm1_works::states());
    Y[adm1::Xxc - 1] = k.Xxc, Y[adm1::Xch - 1] = k.Xch, Y[adm1::Xpr - 1] = k.Xpr;
    Y[adm1::Xli - 1] = k.Xli, Y[adm1::Pxorg - 1] = Pxorg;
    std::vector<double> W = Y;
    for (double& v : W) v = std::max(0.0, v);
    const auto w = one_based<const double>(W.data());
    const adm1::Rates rates = adm1::rates(c, one_based(P.data()), w, adm1::closed_form_SH(w, c.Kw));
    const std::vector<double> none(26, 0.0);
    adm1::Feed feed;
    feed.components = none.data();  // no flow: the derivative is the reaction alone
    std::vector<double> dY(41, 0.0);
    adm1::derivatives({}, rates, c, one_based<const double>(Y.data()), w, feed, 3400.0, 300.0,
                      one_based(dY.data()));
    const double release = dY[adm1::Pxorg - 1];
    EXPECT_LE(release, 0.0);
    EXPECT_GE(release, -fastest * Pxorg * (1.0 + 1e-12));
    // What the particulate phosphorus gives up, the soluble organic phosphorus and the
    // phosphate take.
    EXPECT_NEAR(dY[adm1::PPO4 - 1] + dY[adm1::Psorg - 1] + release, 0.0, 1e-12 * Pxorg);
  }
}

// The two releases, each its phosphorus times its carriers' net rate relative to them (per
// hour) where that rate has the release's sign: none at all on the other side, exactly
// that product from a thousandth per hour on, and between the two a law whose slope comes
// up from 0 and meets the product's. With the product taken on at once, the slope jumped
// from 0 to the whole phosphorus as the rate crossed 0: a digester's phosphate release set
// in at 26.75 h of a 48 h run with a jump in its curvature, and the methods' steps across
// it left 10 tolerances in the phosphate at 1e-7.
TEST(Adm1Kinetics, PhosphorusReleasesComeInWithoutAJumpInTheirSlope) {
  adm1::Prepared c;
  const std::vector<double> none(26, 0.0);
  adm1::Feed feed;
  feed.components = none.data();            // no flow: the derivative is the reaction alone
  constexpr double P = 0.008, band = 1e-3;  // kg P/m3; per hour
  struct Release {
    const char* name;
    int carrier, phosphorus;
    double sign;  // the release's sign of the carriers' rate: made (soluble), lost (particulate)
  };
  const Release releases[] = {{"soluble", adm1::Saa, adm1::Psorg, 1.0},
                              {"particulate", adm1::Xch, adm1::Pxorg, -1.0}};
  for (const Release& r : releases) {
    SCOPED_TRACE(r.name);
    // The phosphorus the release takes from its state at a relative rate g of its carrier
    // (one kg COD/m3 of it, the others none).
    const auto release = [&](double g) {
      std::vector<double> Y(41, 0.0);
      Y[r.carrier - 1] = 1.0;
      Y[r.phosphorus - 1] = P;
      adm1::Rates k;
      k.r[static_cast<size_t>(r.carrier)] = r.sign * g;
      std::vector<double> dY(41, 0.0);
      const auto y = one_based<const double>(Y.data());
      adm1::derivatives({}, k, c, y, y, feed, 3400.0, 300.0, one_based(dY.data()));
      return -dY[r.phosphorus - 1];  // what its own state loses
    };
    for (double g : {-0.5, -band, -1e-9, 0.0}) EXPECT_EQ(release(g), 0.0) << g;
    for (double g : {band, 2 * band, 0.4}) EXPECT_DOUBLE_EQ(release(g), P * g) << g;
    const double h = 1e-7 * band;
    EXPECT_LT(release(h) / h, 1e-5 * P);  // leaving 0 with a slope of 0
    EXPECT_NEAR((release(band + h) - release(band - h)) / (2 * h), P, 1e-6 * P);
    EXPECT_GT(release(0.5 * band), 0.0);
    EXPECT_LT(release(0.5 * band), P * 0.5 * band);
  }
}

TEST(Adm1Kinetics, TemperatureFunctionsAndInhibitions) {
  const std::vector<double> P = parameters();
  // The coefficients of a rate constant k per day give k/24 per hour at 35 °C (to the
  // rounding of their constant) and nothing from about 41.2 °C up.
  EXPECT_NEAR(adm1::FNT(&P[42], 35.0), 0.5 / 24.0, 1e-6 * 0.5 / 24.0);
  EXPECT_EQ(adm1::FNT(&P[42], 42.0), 0.0);
  EXPECT_GT(adm1::FNT(&P[42], 41.0), 0.0);
  EXPECT_DOUBLE_EQ(adm1::INHIB1(0.0, 2.0), 1.0);
  EXPECT_DOUBLE_EQ(adm1::INHIB1(2.0, 2.0), 0.5);
  EXPECT_DOUBLE_EQ(adm1::INHIB4(-1.0, 2.0), 0.0);
  EXPECT_DOUBLE_EQ(adm1::INHIB5(2.0, 2.0), 0.5);
  EXPECT_DOUBLE_EQ(adm1::INHIB3(7.5, 7.0, 6.0), 1.0);
  EXPECT_NEAR(adm1::INHIB3(6.0, 7.0, 6.0), std::exp(-3.0), 1e-15);
  EXPECT_NEAR(adm1::HILLINHIB(std::pow(10.0, -4.75), 5.5, 4.0), 0.5, 1e-12);
  EXPECT_NEAR(adm1::HILLINHIB(std::pow(10.0, -4.75), 4.0, 5.5), 0.5, 1e-12);
}

TEST(Adm1ChargeBalance, NeutralBlockSolvesToTheWaterPH) {
  std::vector<double> B(41, 0.0);
  B[adm1::Scat - 1] = B[adm1::San - 1] = 0.01;
  for (auto [T, pH] : {std::pair{25.0, 7.0}, std::pair{35.0, 6.8411}}) {
    adm1::Prepared c;
    adm1::prepare_equilibria(c, T);
    double ions[6];
    const double SH = adm1::PHSOLVE(c, one_based<const double>(B.data()), 1e-3, ions, false);
    EXPECT_NEAR(-std::log10(SH), pH, 5e-5) << T;
    EXPECT_NEAR(SH, std::sqrt(c.Kw), 1e-9 * SH);
  }
  adm1::Prepared c35;
  adm1::prepare_equilibria(c35, 35.0);
  EXPECT_NEAR(c35.Kw, 2.07877e-14, 1e-18);
}

TEST(Adm1ChargeBalance, NegativeTotalsGiveAFinitePositiveSolution) {
  // Bicarbonate totals far below zero turn the residual's slope negative: the solve
  // keeps a positive iterate and never divides by a vanishing slope.
  adm1::Prepared c;
  adm1::prepare_equilibria(c, 35.0);
  for (double ic : {-1.0, -100.0, -1e6}) {
    std::vector<double> B(41, 0.0);
    B[adm1::SIC - 1] = ic;
    B[adm1::SIN - 1] = -0.5;
    double ions[6];
    const double SH = adm1::PHSOLVE(c, one_based<const double>(B.data()), 1e-7, ions, false);
    EXPECT_TRUE(std::isfinite(SH)) << ic;
    EXPECT_GT(SH, 0.0) << ic;
    for (double v : ions) EXPECT_TRUE(std::isfinite(v)) << ic;
  }
}

// The ions a solve hands back are those of the hydrogen ions it hands back, from whatever
// start: the closed form of the charge balance on them gives those hydrogen ions again.
// The closed form holds the ions fixed, so it answers an error in them with half of it,
// where the buffered balance answers with the buffer's slope: ions left at the iterate a
// step before, inside the stop at 1e-12 kmol/m3, put the closed form millionths of the
// hydrogen ions off, and a different amount from each start.
TEST(Adm1ChargeBalance, IonsAreThoseOfTheSolutionFromAnyStart) {
  const BenchmarkBlock b;
  const adm1::Prepared& c = b.c;
  const auto w = one_based<const double>(b.W.data());
  double ions[6];
  const double solved = adm1::PHSOLVE(c, w, 1e-12, ions, false);
  const double slope = adm1::GRADEQU(c, w, solved);
  ASSERT_GT(slope, 1e3) << "a buffered digester";
  // Starts from far off to a residual a few tenths of the stop's.
  for (double start : {1e-12, 1.5 * solved, solved * (1.0 + 1e-6), solved + 2e-13 / slope,
                       solved + 5e-13 / slope, solved - 9e-13 / slope}) {
    const double SH = adm1::PHSOLVE(c, w, start, ions, false);
    EXPECT_NEAR(SH, solved, 1e-12 * solved) << start;
    std::vector<double> withIons = b.W;
    std::copy(ions, ions + 6, withIons.begin() + (adm1::Sva_ion - 1));
    const double closed = adm1::closed_form_SH(one_based<const double>(withIons.data()), c.Kw);
    EXPECT_NEAR(closed, SH, 1e-9 * SH) << start;
  }
}

TEST(Adm1Vessel, ScheduledWithdrawalRunsOnlyInItsDraws) {
  std::vector<double> U = adm1_works::operations();
  U[2] = 0.0;                 // scheduled
  U[0] = 100.0, U[1] = 50.0;  // overflow and working volume
  U[3] = 8.0, U[4] = 2.0, U[5] = 24.0, U[6] = 10.0;
  const auto op = one_based<const double>(U.data());
  struct Case {
    double t, V, Q1, expected;
  };
  for (const Case& k :
       std::vector<Case>{{0.0, 200.0, 5.0, 0.0},  // before the first draw, even overfull
                         {9.99, 80.0, 5.0, 0.0},
                         {10.0, 80.0, 5.0, 8.0},
                         {11.0, 80.0, 5.0, 8.0},
                         {12.0, 80.0, 5.0, 8.0},
                         {12.5, 80.0, 5.0, 0.0},
                         // a pause 20 m3 above the overflow volume: what comes in, and
                         // that excess over an hour
                         {20.0, 120.0, 5.0, 25.0},
                         {33.9, 80.0, 5.0, 0.0},
                         {35.0, 80.0, 5.0, 8.0},
                         {36.5, 80.0, 5.0, 0.0},
                         {35.0, 40.0, 5.0, 0.0},  // below the working volume
                         {35.0, 120.0, 20.0, 40.0}})
    EXPECT_DOUBLE_EQ(adm1::withdrawal_flow(k.t, op, k.V, k.Q1), k.expected) << k.t << " " << k.V;
  U[2] = 1.0;
  EXPECT_DOUBLE_EQ(adm1::withdrawal_flow(3.0, op, 80.0, 5.0), 5.0);
  EXPECT_DOUBLE_EQ(adm1::withdrawal_flow(3.0, op, 80.0, 0.0), 0.0);
}

// Inside a draw the flow is continuous in the volume, with a bounded slope, as the volume
// comes to the working volume (50 m3) and to the overflow volume (100 m3): the draw slows
// to the feed over its last 0.01 h above the working volume, so the digester holds there
// passing its feed, and the feed overflows over the last hundredth of the overflow volume,
// so a pause at it holds the volume. A draw that stopped at once below the working volume,
// and an overflow that took the feed at once, made dV/dt jump at both.
TEST(Adm1Vessel, WithdrawalIsContinuousInTheVolumeAtBothLevels) {
  std::vector<double> U = adm1_works::operations();
  U[2] = 0.0;
  U[0] = 100.0, U[1] = 50.0;
  U[3] = 8.0, U[4] = 2.0, U[5] = 24.0, U[6] = 10.0;
  const auto op = one_based<const double>(U.data());
  const double feed = 5.0;
  // Slopes: 1 / 0.01 h at the working volume (4 / 3 of it where the draw's foot is
  // rounded), 1.5 feed / (0.01 x 100 m3) at the overflow.
  const double bound = 4.0 / 3.0 / 0.01 + 1.5 * feed / 1.0;
  for (const double t : {11.0, 20.0}) {  // in a draw, in a pause
    SCOPED_TRACE(t);
    const double h = 1e-4;
    double worst = 0.0;
    for (double V = 40.0; V < 110.0; V += h)
      worst = std::max(worst, std::fabs(adm1::withdrawal_flow(t, op, V + h, feed) -
                                        adm1::withdrawal_flow(t, op, V, feed)) /
                                  h);
    EXPECT_LE(worst, 1.01 * bound);
    // Held at each level: the outflow is the feed there.
    if (t == 11.0) {
      EXPECT_NEAR(adm1::withdrawal_flow(t, op, 50.0, feed), feed, 1e-12);
    }
    EXPECT_NEAR(adm1::withdrawal_flow(t, op, 100.0, feed), t == 11.0 ? 8.0 : feed, 1e-12);
    EXPECT_EQ(adm1::withdrawal_flow(t, op, 99.0, feed), t == 11.0 ? 8.0 : 0.0);
  }
}

// A digester given no overflow volume (0 m3) passes its feed on at whatever it holds: its
// overflow comes in over 0.01 h of its feed below 0, where only roundings take it, with a
// bounded slope, and is the feed from 0 on. With the hundredth of 0 m3 as its band, the
// overflow came on with a step at V = 0, which the digester sat on.
TEST(Adm1Vessel, AnOverflowVolumeOfNoneComesInOverABandOfItsFeed) {
  std::vector<double> U = adm1_works::operations();
  U[2] = 0.0;
  U[0] = 0.0, U[1] = 0.0;
  U[3] = 8.0, U[4] = 2.0, U[5] = 24.0, U[6] = 10.0;
  const auto op = one_based<const double>(U.data());
  const double feed = 5.0, band = 0.01 * feed, h = 1e-5;
  double worst = 0.0;
  for (double V = -2.0 * band; V < 2.0 * band; V += h)
    worst = std::max(worst, std::fabs(adm1::withdrawal_flow(20.0, op, V + h, feed) -
                                      adm1::withdrawal_flow(20.0, op, V, feed)) /
                                h);
  EXPECT_LE(worst, 1.01 * 1.5 * feed / band);
  EXPECT_NEAR(adm1::withdrawal_flow(20.0, op, 0.0, feed), feed, 1e-12);
  EXPECT_EQ(adm1::withdrawal_flow(20.0, op, -band, feed), 0.0);
}

// The gas outflow k_P sqrt(P_gas - P_atm) comes in over the first 10 mbar of overpressure:
// exactly the square root (or the linear law) from there on, 0 at and below the
// atmosphere's pressure, and in between never steeper than 1.4 k_P / sqrt(0.01 bar), where
// the square root's slope grows without bound as the overpressure falls to 0.
TEST(Adm1Vessel, GasOutflowComesInOverTenMillibarWithABoundedSlope) {
  std::vector<double> U = adm1_works::operations();
  const auto op = one_based<const double>(U.data());
  adm1::Prepared c;
  adm1::prepare_equilibria(c, 35.0);
  const double Patm = U[7], kP = 40.0;
  U[10] = kP;
  const auto outflow = [&](double over, double law) {
    U[11] = law;
    const double gas[3] = {0.0, 0.0, (Patm + over - c.p_h2o) / (adm1::kR * c.TK)};
    adm1::prepare_gas(c, op, gas, true);
    return c.qgas;
  };
  for (const double law : {0.0, 1.0}) {
    SCOPED_TRACE(law);
    for (const double over : {-0.1, -1e-6}) EXPECT_EQ(outflow(over, law), 0.0) << over;
    for (const double over : {0.01, 0.05, 0.3})
      EXPECT_NEAR(outflow(over, law), law == 1.0 ? kP * over : kP * std::sqrt(over), 1e-9 * kP)
          << over;
    for (double over = 1e-7; over < 0.01; over *= 1.5) {
      const double d = 1e-9;
      const double slope = (outflow(over + d, law) - outflow(over, law)) / d;
      EXPECT_GE(slope, 0.0) << over;
      EXPECT_LE(slope, 1.4 * kP / std::sqrt(0.01)) << over;
      EXPECT_LE(outflow(over, law), (law == 1.0 ? kP * over : kP * std::sqrt(over)) + 1e-12)
          << "never above the law it rounds";
    }
  }
}

TEST(Adm1Vessel, HeatBalance) {
  std::vector<double> U = adm1_works::operations();
  adm1::Prepared c;
  adm1::prepare_equilibria(c, 35.0);
  c.qgas = 0.0;
  double in1[93] = {}, in2[93] = {}, out2[93] = {};
  in1[0] = 10.0, in1[1] = 35.0;
  in2[0] = 5.0, in2[1] = 80.0, out2[1] = 60.0;
  U[16] = 1.0, U[19] = 0.0;  // exchanger counted, hot-water circuit
  // Held: nothing changes the temperature.
  EXPECT_EQ(adm1::temperature_rate(0.0, one_based<const double>(U.data()), c, in1, in2, out2, 100.0,
                                   35.0),
            0.0);
  U[14] = 0.0;
  const double rhoc = 4.2e6;
  // A digester filling with feed at its own temperature keeps it: only the circuit heats.
  const double dT = adm1::temperature_rate(0.0, one_based<const double>(U.data()), c, in1, in2,
                                           out2, 100.0, 35.0);
  EXPECT_NEAR(dT, rhoc * 5.0 * 20.0 / (rhoc * 100.0), 1e-12);
  U[16] = 0.0;
  EXPECT_EQ(adm1::temperature_rate(0.0, one_based<const double>(U.data()), c, in1, in2, out2, 100.0,
                                   35.0),
            0.0);
  // Colder feed: Q1 (T1 - T) / V.
  in1[1] = 15.0;
  EXPECT_NEAR(adm1::temperature_rate(0.0, one_based<const double>(U.data()), c, in1, in2, out2,
                                     100.0, 35.0),
              10.0 * -20.0 / 100.0, 1e-12);
}

// A digester on the hot-water circuit whose exchanger fouls from 500 towards 100 W/(m2 K)
// at 0.1 per hour and is cleaned every 24 h from its last cleaning at 0 h.
struct CircuitCase {
  std::vector<double> P = parameters(), U = adm1_works::operations(), y = adm1_works::states();
  std::vector<double> streams = std::vector<double>(4 * 93, 0.0),
                      out = std::vector<double>(10, 0.0), dy = std::vector<double>(43, 0.0);
  std::vector<int32_t> record = {1, 3, 0, 2, 4, 0, 1, 1, 1, 1, 851};
  CircuitCase() {
    U[17] = 50.0, U[18] = 500.0, U[30] = 100.0, U[31] = 0.1, U[32] = 24.0;
    streams[0] = 7.0, streams[1] = 35.0;                                           // sludge feed
    streams[2 * 93] = 5.0, streams[2 * 93 + 1] = 80.0, streams[2 * 93 + 2] = 9.9;  // hot water in
  }
  ProcessRecord pr() const { return ProcessRecord(record.data()); }
  // The output pass at t; the heating water's outlet temperature.
  double pass(double t) {
    ADM1S(t, streams.data(), pr(), P.data(), U.data(), y.data(), out.data());
    return streams[3 * 93 + 1];
  }
  // The output pass and the derivatives of one evaluation at t.
  std::vector<double> evaluation(double t) {
    pass(t);
    ADM1(t, streams.data(), pr(), P.data(), U.data(), y.data(), dy.data());
    return dy;
  }
  // The outlet temperature with an exchanger `age` hours from its cleaning.
  static double expected(double age) {
    const double Uc = 100.0 + 400.0 * std::exp(-0.1 * age);
    return 35.0 + 45.0 * std::exp(-Uc * 50.0 * 3600.0 / (5.0 * 4.2e6));
  }
};

TEST(Adm1Vessel, HeatingCircuitAndExchangerCleaning) {
  CircuitCase k;
  k.streams[3 * 93 + 20] = 4.0;  // an element of outlet 2 that the circuit clears
  EXPECT_NEAR(k.pass(10.0), CircuitCase::expected(10.0), 1e-12);
  EXPECT_EQ(k.streams[3 * 93], 5.0);
  EXPECT_EQ(k.streams[3 * 93 + 2], 9.9);
  EXPECT_EQ(k.streams[3 * 93 + 20], 0.0);
  // Cleaned once 24 h have passed since the last cleaning: at 24 h itself still fouled,
  // just after it clean, and 6 h after it at 30 h; the passes leave output 10 as it is.
  EXPECT_NEAR(k.pass(24.0), CircuitCase::expected(24.0), 1e-12);
  EXPECT_NEAR(k.pass(30.0), CircuitCase::expected(6.0), 1e-12);
  EXPECT_NEAR(k.pass(49.0), CircuitCase::expected(1.0), 1e-12);
  EXPECT_EQ(k.out[9], 0.0);
  // No circulation: outlet 2 cleared.
  k.streams[2 * 93] = 0.0;
  k.pass(32.0);
  for (int e = 0; e < 93; ++e) EXPECT_EQ(k.streams[3 * 93 + e], 0.0) << e;
}

// The last cleaning is a function of the time alone: whole intervals after the cleaning
// output 10 holds, each due once the time has passed it; output 10 moves on only at the
// time loop's stops, to the cleaning in force after the stop (one due at the stop itself
// has happened).
TEST(Adm1Vessel, LastCleaningCountsWholeIntervalsFromOutputTen) {
  CircuitCase k;
  const auto op = one_based<const double>(k.U.data());
  struct Case {
    double t, anchor, expected;
  };
  for (const Case& c : std::vector<Case>{{0.0, 0.0, 0.0},
                                         {24.0, 0.0, 0.0},
                                         {24.0 + 1e-9, 0.0, 24.0},
                                         {71.0, 0.0, 48.0},
                                         {72.0, 0.0, 48.0},
                                         {1000.5, 0.5, 984.5},
                                         {3.0, 10.0, 10.0}})  // before the anchor: the anchor
    EXPECT_DOUBLE_EQ(adm1::last_cleaning(c.t, op, c.anchor), c.expected) << c.t;
  adm1::vessel_event(30.0, op, k.out.data());
  EXPECT_EQ(k.out[9], 24.0);
  adm1::vessel_event(48.0, op, k.out.data());
  EXPECT_EQ(k.out[9], 48.0);
  adm1::vessel_event(50.0, op, k.out.data());
  EXPECT_EQ(k.out[9], 48.0);
  // An interval below the rounding of the time: an answer, not a loop without end.
  k.U[32] = 1e-300;
  const double tiny = adm1::last_cleaning(1.0, op, 0.0);
  EXPECT_TRUE(tiny >= 0.0 && tiny <= 1.0) << tiny;
  // An exchanger with no interval is never fouled.
  k.U[32] = 0.0;
  EXPECT_EQ(adm1::exchanger_coefficient(30.0, op, 0.0), 500.0);
}

// The same states at the same time give the same derivatives whatever was evaluated
// before: a trial evaluation beyond a cleaning (a step later rejected) leaves nothing that
// an evaluation before the cleaning then reads. The output pass that moved the cleaning
// time on at 30 h left the exchanger at 20 h "cleaned" 10 h in its future.
TEST(Adm1Vessel, DerivativesDoNotDependOnTheEvaluationsBefore) {
  CircuitCase first;
  first.U[14] = 0.0, first.U[16] = 1.0;  // the temperature computed, the circuit counted
  CircuitCase again = first;
  const std::vector<double> fresh = first.evaluation(20.0);
  again.evaluation(30.0);
  again.evaluation(50.0);
  const std::vector<double> after = again.evaluation(20.0);
  ASSERT_NE(fresh[1], 0.0);
  for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(after[i], fresh[i]) << i;
  EXPECT_EQ(again.out, first.out);
}

// The digester's clock: its draws open and close, and its exchanger is cleaned, at stops
// of the time loop that each form declares.
TEST(Adm1Vessel, DrawWindowsAndCleaningsAreStopsOfTheTimeLoop) {
  CircuitCase k;
  k.U[2] = 0.0;
  k.U[3] = 8.0, k.U[4] = 2.0, k.U[5] = 24.0, k.U[6] = 10.0;
  k.U[32] = 30.0;
  const auto op = one_based<const double>(k.U.data());
  std::vector<double> got;
  for (double T = 0.0; got.size() < 12;) {
    T = adm1::vessel_next_switch(T, op, k.pr(), k.out.data());
    if (!(T <= 70.0)) break;
    got.push_back(T);
    adm1::vessel_event(T, op, k.out.data());
  }
  EXPECT_EQ(got, (std::vector<double>{10.0, 12.0, 30.0, 34.0, 36.0, 58.0, 60.0}));
  EXPECT_EQ(k.out[9], 60.0);
  // Continuous withdrawal and an exchanger that does not foul: no clock.
  k.U[2] = 1.0, k.U[31] = 0.0;
  EXPECT_EQ(adm1::vessel_next_switch(0.0, op, k.pr(), k.out.data()), kNoSwitch);
  for (int code : {851, 852, 853}) {
    const ModelDescriptor* d = model_descriptor(code);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->event && d->nextSwitch) << code;
  }
}

// A digester of the algebraic-hydrogen form on a block without hydrogen producers or
// degraders and without gas transfer: its balance is the feed's alone.
struct HydrogenCase {
  std::vector<double> P = parameters(), U = adm1_works::operations(), y = adm1_works::states();
  std::vector<double> streams = std::vector<double>(4 * 93, 0.0),
                      outputs = std::vector<double>(17, 0.0);
  std::vector<int32_t> record = {1, 0, 0, 2, 0, 4, 1, 1, 1, 1, 853};
  HydrogenCase() {
    U[8] = 0.0;  // no transfer
    for (int j = adm1::Ssu; j <= adm1::Sac; ++j) y[1 + j] = 0.0;
    for (int j = adm1::Xsu; j <= adm1::Xh2; ++j) y[1 + j] = 0.0;
    streams[1] = 35.0;
  }
  void solve() {
    ADM1DAE2S(0.0, streams.data(), ProcessRecord(record.data()), P.data(), U.data(), y.data(),
              outputs.data());
  }
};

TEST(Adm1AlgebraicHydrogen, FeedHydrogenCountsAndAFlatBalanceKeepsItsIterate) {
  HydrogenCase h;
  h.streams[0] = 5.0;
  h.streams[67 + adm1::Sh2 - 1] = 3e-6;
  h.solve();
  EXPECT_NEAR(h.outputs[10], 3e-6, 1e-15) << "the feed's hydrogen, not the floor";
  EXPECT_EQ(h.streams[93 + 74], h.outputs[10]) << "the outlet carries the solved hydrogen";

  // Sugar degraders make hydrogen at a rate that x does not change (no flow, no uptake
  // of hydrogen, no transfer): the slope is 0 and the solve keeps its start.
  HydrogenCase flat;
  flat.y[1 + adm1::Ssu] = 1.0;
  flat.y[1 + adm1::Xsu] = 1.0;
  flat.outputs[10] = 2e-7;
  flat.solve();
  EXPECT_TRUE(std::isfinite(flat.outputs[10]));
  EXPECT_EQ(flat.outputs[10], 2e-7);
}

TEST(Adm1AlgebraicHydrogen, FeedEntersAsFed) {
  HydrogenCase h;
  h.streams[0] = 5.0;
  for (int j = adm1::Xxc; j <= adm1::XI; ++j) h.y[1 + j] = 0.0, h.streams[66 + j] = 0.0;
  h.solve();
  std::vector<double> dy(43, 0.0);
  ADM1DAE2(0.0, h.streams.data(), ProcessRecord(h.record.data()), h.P.data(), h.U.data(),
           h.y.data(), dy.data(), h.outputs.data() + 10);
  for (int j = adm1::Xxc; j <= adm1::Xac; ++j) EXPECT_EQ(dy[1 + j], 0.0) << j;
  EXPECT_EQ(dy[1 + adm1::Sh2], 0.0);
  for (int j = adm1::Sva_ion; j <= adm1::Snh3; ++j) EXPECT_EQ(dy[1 + j], 0.0) << j;
}

}  // namespace
}  // namespace velda::engine
