// The contactor core on values worked by hand from its formulas: the disc geometry,
// the schedule, the averaging over a stage's sectors, the carried film's exchange, and
// the outlet's guard.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/engine_arrays.h"
#include "models/biofilm/asm1_contactors.h"
#include "models/biofilm/asm1_film.h"
#include "models/biofilm/contactor_core.h"
#include "models/biofilm/contactor_outlets.h"
#include "models/biofilm/own_contactors.h"

namespace {

using namespace velda::engine;

constexpr double kPi = 3.14159265358979;

TEST(ContactorCore, DiscGeometryOfTheImmersion) {
  struct Case {
    double submergence;
    double subShare, wetShare, P;
  };
  // 40 %: c = 0.2, the shaft above the liquid. 60 %: the mirror image, immersed above the
  // shaft, so everything is wetted and the share P is the emerged one. 50 %: half.
  const Case cases[] = {
      {40.0, 0.40472, 0.96, 40.472}, {60.0, 0.59528, 1.0, 40.472}, {50.0, 0.5, 1.0, 50.0}};
  for (const Case& c : cases) {
    const DiscGeometry g = disc_geometry(c.submergence / 100.0, 10, 3.0, 4);
    EXPECT_DOUBLE_EQ(g.Atot, 60.0);
    EXPECT_NEAR(g.Asub / g.Atot, c.subShare, 5e-5) << c.submergence;
    EXPECT_NEAR(g.Awet / g.Atot, c.wetShare, 1e-12) << c.submergence;
    EXPECT_NEAR(g.P, c.P, 5e-3) << c.submergence;
    EXPECT_NEAR(g.Asec, (g.Awet - g.Asub) / 3.0, 1e-12);
    if (c.submergence > 50.0) {
      EXPECT_GT(g.theta, kPi);
    }
  }
}

TEST(ContactorCore, ScheduleHoldsOnlyBeyondTheOnTime) {
  struct Case {
    double t, Tp, Th;
    bool holds;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {10.5, 4, 2, true},   // phase 2.5
      {9.5, 4, 2, false},   // phase 1.5
      {10.0, 4, 2, false},  // phase equal to the on-time
      {-1.5, 4, 2, false},  // a negative phase
      {-2.5, 4, -3, true},  // -2.5 beyond a negative on-time
      {20.0, 24, 16, true}, {39.5, 24, 16, false}, {40.5, 24, 16, true},  {47.0, 24, 16, true},
      {10.5, 0, 2, false},  // no period: never held
      {10.5, -4, 2, false}, {10.5, nan, 2, false}, {10.5, 4, nan, false}, {nan, 4, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(schedule_holds(c.t, c.Tp, c.Th), c.holds) << c.t << " " << c.Tp << " " << c.Th;
}

TEST(ContactorCore, AveragingOverTheSectorsWeighsByArea) {
  const int m = 3, NC = 9, NL = 2, block = NC * NL + 1 + 12;
  const DiscGeometry g = disc_geometry(0.4, 10, 3.0, m);
  std::vector<double> dy(m * block, 0.0);
  // Equal derivatives stay as they are; unequal ones become their area-weighted mean.
  for (int j = 0; j < m; ++j) {
    dy[j * block + 5] = 0.25;                         // layer 1, component 6: equal
    dy[j * block + NC + 8] = j == m - 1 ? 3.0 : 1.0;  // layer 2, component 9
    dy[j * block + NC * NL] = -2.0;                   // the thickness
    dy[j * block + 0] = j;                            // a solute: stays per sector
    dy[j * block + NC * NL + 1] = 7.0 + j;            // the liquid: untouched
  }
  turn_with_disc(dy.data(), m, block, NC, NL, 6, g);
  const double mean = (g.Asec * 2.0 * 1.0 + g.Asub * 3.0) / g.Awet;
  for (int j = 0; j < m; ++j) {
    EXPECT_NEAR(dy[j * block + 5], 0.25, 1e-15);
    EXPECT_NEAR(dy[j * block + NC * NL], -2.0, 1e-14);
    EXPECT_NEAR(dy[j * block + NC + 8], mean, 1e-14);
    EXPECT_EQ(dy[j * block + 0], j);
    EXPECT_EQ(dy[j * block + NC * NL + 1], 7.0 + j);
  }
}

// One stage of two sectors, no inflow, no film transfer (F_t = 0), no film: sector 1 is
// fed from the trough and falls back into it, and what it lifts the trough loses.
TEST(ContactorCore, TwoSectorsExchangeTheCarriedFilmWithTheTrough) {
  const int NL = 2, block = 9 * NL + 13;
  std::vector<double> S(2 * kStreamLength, 0.0);
  S[kTemperature - 1] = 15.0;
  std::vector<double> P1 = {1, 2.0, 3.0, 40, 10, 8, 10, 2, NL};
  P1.resize(42, 0.0);
  P1[9 + 11] = 1.0;  // a half-saturation the kinetics divides by
  std::vector<double> P2(27, 0.0);
  P2[0] = 20000, P2[1] = 2.0, P2[17] = 1.0;
  for (int j = 7; j <= 16; ++j) P2[j] = 1e-6;  // diffusivities and factors
  std::vector<double> Y(1 + 2 * block, 0.0), DY(Y.size(), 0.0);
  Y[0] = 15.0;
  const int carried = 1 + 9 * NL + 1, trough = 1 + block + 9 * NL + 1;
  Y[carried + 4] = 2.0, Y[trough + 4] = 5.0;  // phosphate
  const int32_t rec[11] = {1, 0, 0, 2, 0, 0, 0, 1, 1, 1, 0};
  RBCZEM(S.data(), ProcessRecord(rec), P1.data(), P2.data(), Y.data(), DY.data(), 1.2, 1.42);
  const DiscGeometry g = disc_geometry(0.4, 10, 3.0, 2);
  const double N = 2.0 / 60.0, delta = 0.00012 * std::sqrt(std::sin(g.theta / 2) * N * 1.0);
  const double Qf = 0.5 * delta * N * kTwoPi * g.Awet * 3600.0;
  EXPECT_NEAR(DY[carried + 4], Qf / (delta * g.Asec) * 3.0, 1e-9 * Qf / (delta * g.Asec));
  EXPECT_NEAR(DY[trough + 4], Qf / 10.0 * -3.0, 1e-12);
  EXPECT_NEAR(delta * g.Asec * DY[carried + 4] + 10.0 * DY[trough + 4], 0.0, 1e-12);
}

// Two stages at 10 and 25 degrees: the second trough exchanges its inert soluble COD
// with the film at the transfer coefficient of stage 1's temperature, as calibrated.
TEST(ContactorCore, TransferCoefficientsAtStageOnesTemperature) {
  const int NL = 2, block = 13 * NL + 14, m = 2;
  std::vector<double> S(2 * kStreamLength, 0.0);
  std::vector<double> P1 = {2, 2.0, 3.0, 40, 10, 8, 10, m, NL};
  P1.resize(35, 0.0);
  P1[9 + 12] = P1[9 + 13] = P1[9 + 14] = P1[9 + 15] = P1[9 + 16] = 1.0;  // half-saturations
  std::vector<double> P2(27, 0.0);
  P2[0] = 20000, P2[1] = 2.0, P2[6] = 3.0, P2[19] = 1.0;
  for (int j = 7; j <= 12; ++j) P2[j] = 5e-6, P2[j + 6] = 0.8;
  std::vector<double> Y(2 + 2 * m * block, 0.0), DY(Y.size(), 0.0);
  Y[0] = 10.0, Y[1] = 25.0;
  const int trough2 = 2 + 3 * block;
  Y[trough2 + 13 * NL] = 100.0;          // a film 100 micrometres thick
  Y[trough2 + 13 * NL - 13] = 1.0;       // its outer layer's SI
  Y[trough2 + 13 * NL + 1] = 4.0;        // the trough's SI
  Y[2 + 2 * block + 13 * NL + 1] = 4.0;  // the carried film's, so nothing returns
  const int32_t rec[11] = {1, 0, 0, 2, 0, 0, 0, 1, 1, 1, 0};
  RBCIA1(S.data(), ProcessRecord(rec), P1.data(), P2.data(), Y.data(), DY.data(), 1.2, 1.42);
  const DiscGeometry g = disc_geometry(0.4, 10, 3.0, m);
  auto klc2 = [](double T) {
    const double D = (T + 273.15) / 288.15 * 5e-6 * 0.8;
    return 3.0 * 1.55 / 2.5066282746270936 * 10.0046062307284 * std::pow(D / 3600.0, 0.667) *
           std::sqrt(2.0 / 60.0) * 3600.0;
  };
  const double atStage1 = -klc2(10.0) * g.Asub / 10.0 * 3.0;
  EXPECT_NEAR(DY[trough2 + 13 * NL + 1], atStage1, 1e-12 * std::abs(atStage1));
  EXPECT_GT(std::abs(klc2(25.0) - klc2(10.0)), 0.02 * klc2(10.0));  // far beyond the tolerance
}

// The attachment shares what is in the liquid: a negative value takes nothing and does
// not shrink the total, so the shares stay bounded whatever the liquid holds.
TEST(ContactorCore, AttachmentSharesTheSolidsThatAreThere) {
  double bulk[13] = {};
  bulk[7] = 12.0, bulk[9] = -11.99, bulk[12] = 3.0;  // XS, a negative XI, non-volatile
  bulk[8] = 2.0;                                     // XND shares without counting
  double attached[6] = {};
  attached_solids(bulk, 0.5, 1.2, 1.42, attached);
  const double total = 12.0 / 1.2 + 3.0;
  EXPECT_NEAR(attached[0], 0.5 * 10.0 / total, 1e-15);
  EXPECT_EQ(attached[2], 0.0);
  EXPECT_NEAR(attached[5], 0.5 * 3.0 / total, 1e-15);
  EXPECT_NEAR(attached[1], 0.5 * 2.0 / total, 1e-15);
  EXPECT_NEAR(attached[0] + attached[2] + attached[3] + attached[4] + attached[5], 0.5, 1e-15);
}

// The outlet's guard: a flow of 0 leaves all zeros; a flow that is not a number passes.
TEST(ContactorOutlets, GuardOnTheInletFlow) {
  const int NL = 2, block = 13 * NL + 14;
  std::vector<double> P1(35, 0.0);
  P1[0] = 1, P1[7] = 2, P1[8] = NL, P1[32] = 0.08;
  std::vector<double> Y(1 + 2 * block, 1.0);
  Y[0] = 17.0;
  const int32_t rec[11] = {1, 0, 0, 2, 0, 0, 0, 1, 1, 1, 0};
  for (double flow : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    std::vector<double> S(2 * kStreamLength, 3.0);
    S[kFlow - 1] = flow;
    RBCIA1S(S.data(), ProcessRecord(rec), P1.data(), Y.data(), 1.2, 1.42, 33);
    const double* out = S.data() + kStreamLength;
    if (flow <= 0.0) {
      for (int e = 0; e < kStreamLength; ++e) EXPECT_EQ(out[e], 0.0) << flow << " " << e;
    } else {
      EXPECT_TRUE(std::isnan(out[kFlow - 1]));
      EXPECT_EQ(out[kTemperature - 1], 17.0);
      EXPECT_EQ(out[VELDA_SR_SOL_BOD - 1], 1.0);
    }
  }
}

}  // namespace
