// The aerated filters' routines on values worked by hand from their formulas: the
// oxygen transfer of the media, the head loss, the gas rising through the stages, the
// periodic hold, the outlets, and each row of the variant table that sets the routines
// apart.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "models/asm/switching.h"
#include "models/biofilm/aerated_filter_frame.h"
#include "models/biofilm/asm1_aerated_filters.h"
#include "models/biofilm/own_aerated_filters.h"
#include "numeric/water_properties.h"

namespace {

using namespace velda::engine;

constexpr double kR1 = 1.2, kR2 = 1.42, kT = 15.0;
constexpr double kA = 10.0, kHp = 2.0, kHa = 0.5, kHb = 0.6;
constexpr double kRho = 20000, kSurface = 300, kDp = 0.004, kEps = 0.4;

enum class Kin { Own, Asm1 };

// One filter's slices, with every kinetic rate 0, no detachment and films 0 thick.
struct Column {
  Kin kin;
  int nb, np, na, NL;
  bool periodic;
  std::vector<double> P1, P2, Y, DY, X = {0.0}, S = std::vector<double>(2 * 93, 0.0);
  std::vector<int32_t> rec = {1, 0, 0, 2, 0, 0, 1, 1, 1, 1, 0};

  Column(Kin k, int below, int packed, int above, int layers = 3, bool isPeriodic = false)
      : kin(k), nb(below), np(packed), na(above), NL(layers), periodic(isPeriodic) {
    P1 = {kA, kHp, kHa, kHb, double(nb), double(np), double(na), double(NL)};
    if (periodic) P1.insert(P1.end(), {24.0, 20.0});
    // Kinetic sets with every growth and decay rate 0.
    const std::vector<double> own = {0,    0, 0,    0,   0.069, 0, 0.1, 20,  10,  0.2, 0.5,
                                     1,    0, 0.6,  0.2, 0.5,   1, 0.5, 0.2, 0.5, 0.2, 0,
                                     0.05, 0, 0.05, 0,   0,     0, 1,   0.5, 0.5, 1,   0.08};
    const std::vector<double> asm1 = {0,   0.069, 0,    0.1, 0,   0.1,   0,    0.1, 0,
                                      0.1, 0,     0.1,  20,  0.2, 0.5,   0.4,  1,   0.03,
                                      0.1, 0.67,  0.24, 0.8, 0.4, 0.086, 0.06, 0.08};
    const std::vector<double>& kin = k == Kin::Own ? own : asm1;
    P1.insert(P1.end(), kin.begin(), kin.end());
    if (k == Kin::Own)
      P2 = {kRho, 0,   kSurface, kDp, kEps, 0, 1, 3.46e-6, 7.72e-6, 9.36e-6, 7.76e-6, 6.7e-6, 0.8,
            0.8,  0.8, 0.8,      0.8, 1.0,  0, 0, 0,       0,       0.58,    0,       0.21,   0};
    else
      P2 = {kRho,    0,      kSurface, kDp, kEps, 0,   1,    3.46e-6, 7.72e-6, 9.36e-6,
            7.76e-6, 6.7e-6, 7.72e-6,  0.8, 0.8,  0.8, 0.8,  0.8,     0.8,     1.0,
            0,       0,      0,        0,   0.58, 0,   0.21, 0};
    Y.assign(static_cast<size_t>(states()), 0.0);
    Y[0] = kT;
    DY.assign(Y.size(), 0.0);
    S[1] = kT;
  }
  int bulk() const { return kin == Kin::Own ? 12 : 13; }
  int film() const { return kin == Kin::Own ? 9 : 13; }
  int oxygen() const { return kin == Kin::Own ? 4 : 3; }
  int block() const { return film() * NL + 1 + bulk(); }
  int states() const { return 1 + bulk() * (nb + na) + np * block(); }
  int air() const { return kin == Kin::Own ? 24 : 26; }
  // 0-based index of liquid value c (1-based) of stage st (0-based, bottom first).
  int liquid(int st, int c) const {
    if (st < nb) return 1 + bulk() * st + c - 1;
    if (st < nb + np) return 1 + bulk() * nb + block() * (st - nb) + film() * NL + c;
    return 1 + bulk() * nb + block() * np + bulk() * (st - nb - np) + c - 1;
  }
  int packed(int k) const { return 1 + bulk() * nb + block() * k; }  // first film value
  void set_flow(double Q) { S[0] = Q; }
  void run(void (*rates)(const double*, ProcessRecord, const double*, const double*, const double*,
                         double*, double*, double, double)) {
    DY.assign(Y.size(), 0.0);
    rates(S.data(), ProcessRecord(rec.data()), P1.data(), P2.data(), Y.data(), DY.data(), X.data(),
          kR1, kR2);
  }
  void run_at(double t,
              void (*rates)(double, const double*, ProcessRecord, const double*, const double*,
                            const double*, double*, double*, double, double)) {
    DY.assign(Y.size(), 0.0);
    rates(t, S.data(), ProcessRecord(rec.data()), P1.data(), P2.data(), Y.data(), DY.data(),
          X.data(), kR1, kR2);
  }
};

double klap(double ug) {
  return 0.1176 * std::pow(ug / kEps, 0.156) * std::pow(kDp, 0.293) * 3600.0;
}
double csat() { return computed_oxygen_saturation(kT); }
// The gas flow at a depth h from the molar flow n (kmol/h).
double gas_velocity(double n, double h) {
  return (kT + 273.15) * n * 22.414 / 273.15 * 10.0 / (h + 10.0) / kA / 3600.0;
}
// The water's head loss (m) of np clean stages of film thickness L (micrometres).
double water_loss(double u, int np, double L) {
  const double Re = u * kDp / 1e-6, f = 400.0 / Re;
  const double n = Re > 9.97 ? 0.7 * std::log10(Re) + 0.301 : 1.0;
  const double e = std::max(kEps - kSurface * L * 1e-6, 0.001);
  return np * u * u / 19.62 * (kHp / np / kDp) * f * std::pow(1.0 - e, 3.0 - n) /
         (std::pow(0.7, 3.0 - n) * e * e * e);
}

// 0.1176 (ug/eps)^0.156 dp^0.293 3600 1/h, worked to four decimals: 0.01 m/s of gas
// through 4 mm grains of porosity 0.4 gives 47.23 1/h.
TEST(AeratedFilterFrame, MediaOxygenTransfer) {
  const struct {
    double ug, dp, eps, kox;
  } rows[] = {
      {0.01, 0.004, 0.4, 47.2272}, {0.002, 0.004, 0.4, 36.7411}, {0.005, 0.003, 0.35, 39.7806}};
  for (const auto& r : rows)
    EXPECT_NEAR(KLAP(r.ug, r.dp, r.eps), r.kox, 5e-5) << r.ug << " " << r.dp << " " << r.eps;
  EXPECT_EQ(KLAP(0.0, kDp, kEps), 0.0);
  EXPECT_EQ(KLAP(-1.0, kDp, kEps), 0.0);
  EXPECT_EQ(KLAP(std::nan(""), kDp, kEps), 0.0);
}

// Without process air: the output is 100 SW, and a stage's oxygen changes only by mixing.
TEST(AeratedFilterFrame, WithoutAirNoOxygenIsTransferred) {
  for (Kin k : {Kin::Own, Kin::Asm1}) {
    Column c(k, 1, 2, 1);
    const double Q = 20.0, u = Q / kA / 3600.0;
    c.set_flow(Q);
    c.S[15] = 6.0;  // inlet oxygen
    c.Y[c.packed(0) + c.film() * c.NL] = c.Y[c.packed(1) + c.film() * c.NL] = 150.0;
    c.run(k == Kin::Own ? UBAFZEM : UBAFIA1);
    EXPECT_NEAR(c.X[0], 100.0 * water_loss(u, 2, 150.0), 1e-9 * c.X[0]);
    EXPECT_NEAR(c.DY[c.liquid(0, c.oxygen())], Q / (kA * kHb) * 6.0, 1e-12);
    EXPECT_EQ(c.DY[c.liquid(3, c.oxygen())], 0.0) << "no oxygen above the media";
  }
}

// A film that closes the pores leaves them the floor porosity of 0.001 in every form: a
// large, finite head loss.
TEST(AeratedFilterFrame, FilmThatClosesThePoresKeepsTheHeadLossFinite) {
  using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                         double*, double*, double, double);
  const struct {
    Kin k;
    Rates rates;
  } rows[] = {{Kin::Own, UBAFZEM},    {Kin::Own, UBAFZEMEG1}, {Kin::Own, DBAFZEM},
              {Kin::Own, DBAFZEMEG1}, {Kin::Asm1, UBAFIA1},   {Kin::Asm1, UBAFIA1EG1},
              {Kin::Asm1, DBAFIA1},   {Kin::Asm1, DBAFIA1EG1}};
  for (const auto& r : rows) {
    Column c(r.k, 0, 1, 0);
    const double Q = 10.0, L = 2000.0;  // a L = 0.6 > eps
    c.set_flow(Q);
    c.Y[c.packed(0) + c.film() * c.NL] = L;
    c.run(r.rates);
    ASSERT_TRUE(std::isfinite(c.X[0]));
    EXPECT_NEAR(c.X[0], 100.0 * water_loss(Q / kA / 3600.0, 1, L), 1e-9 * c.X[0]);
    for (double d : c.DY) EXPECT_TRUE(std::isfinite(d));
  }
}

// What the own-kinetics film sheds per area the stage's liquid gains per volume: the
// film's loss rho UDET equals the liquid's gain of solids times eps / a.
TEST(AeratedFilterFrame, DetachedFilmArrivesWholeInTheLiquid) {
  using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                         double*, double*, double, double);
  for (Rates rates : {Rates{UBAFZEM}, Rates{UBAFZEMEG1}, Rates{DBAFZEM}, Rates{DBAFZEMEG1}}) {
    Column c(Kin::Own, 0, 1, 0);
    c.P2[19] = 0.0003;  // thickness-linked detachment
    const int f = c.packed(0);
    for (int l = 0; l < c.NL; ++l)
      c.Y[f + 9 * l + 5] = 0.1, c.Y[f + 9 * l + 6] = 0.05, c.Y[f + 9 * l + 7] = 0.3,
                      c.Y[f + 9 * l + 8] = 0.1;
    c.Y[f + 9 * c.NL] = 200.0;
    c.run(rates);
    const double filmLoss = -c.DY[f + 9 * c.NL] * 1e-6 * kRho;  // g per m2 of film per hour
    ASSERT_GT(filmLoss, 0.0);
    double liquidGain = 0.0;
    for (int k : {6, 7, 8, 9, 11}) liquidGain += c.DY[c.liquid(0, k)] * kEps / kSurface;
    EXPECT_NEAR(liquidGain, filmLoss, 1e-12 * filmLoss);
  }
}

// The second-generation ASM1 film takes up a solute from the liquid through the clipped
// liquid values that its kinetics writes, in both directions of flow.
TEST(AeratedFilterFrame, SecondGenerationFilmExchangesWithTheLiquid) {
  using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                         double*, double*, double, double);
  for (Rates rates : {Rates{UBAFIA1EG1}, Rates{DBAFIA1EG1}}) {
    Column c(Kin::Asm1, 0, 1, 0);
    c.set_flow(10.0);
    c.Y[c.packed(0) + 13 * c.NL] = 100.0;
    c.Y[c.liquid(0, 2)] = 10.0;  // substrate in the liquid, none in the film
    c.run(rates);
    EXPECT_GT(c.DY[c.packed(0) + 1], 0.0) << "the film average takes up substrate";
  }
}

// With no oxygen in the process gas the saturation is 0 in the first stage, which strips
// oxygen into the gas, and the gas carries it to the next stage.
TEST(AeratedFilterFrame, GasWithoutOxygenGainsItStageByStage) {
  Column c(Kin::Asm1, 2, 1, 0);
  const double Qair = 40.0, C = 5.0;
  c.P2[c.air() - 1] = Qair, c.P2[c.air()] = 0.0;
  c.Y[c.liquid(0, 3)] = c.Y[c.liquid(1, 3)] = C;
  c.run(UBAFIA1);
  const double hb = kHb / 2, h1 = kHb + kHp + kHa - hb / 2, h2 = h1 - hb;
  const double nN = Qair / 22.414;  // kmol/h of nitrogen
  const double K1 = klap(gas_velocity(nN, h1));
  EXPECT_NEAR(c.DY[c.liquid(0, 3)], -K1 * C, 1e-12);
  const double mO = kA * hb * K1 * C * 0.001;  // kg/h the first stage gave the gas
  const double y = (mO / 32) / (mO / 32 + nN);
  const double K2 = klap(gas_velocity(mO / 32 + nN, h2));
  EXPECT_NEAR(c.DY[c.liquid(1, 3)], K2 * (y * (h2 / 10 + 1) * csat() / 0.21 - C), 1e-9);
  EXPECT_GT(c.DY[c.liquid(1, 3)], -K2 * C);
}

// Without stages below the media the first packed stage takes the inlet, at a depth of
// Hp + Ha + Hb / 2.
TEST(AeratedFilterFrame, FirstPackedStageTakesTheInletWithoutStagesBelow) {
  for (Kin k : {Kin::Own, Kin::Asm1}) {
    Column c(k, 0, 2, 1);
    const double Q = 10.0, Qair = 30.0, Cin = 3.0;
    c.set_flow(Q);
    c.S[15] = Cin;
    c.P2[c.air() - 1] = Qair;
    c.run(k == Kin::Own ? UBAFZEMEG1 : UBAFIA1EG1);
    const double h = kHp + kHa + kHb / 2;
    const double K = klap(gas_velocity(Qair / 22.414, h));
    const double Dp = Q / (kA * kHp / 2 * kEps);
    EXPECT_NEAR(c.DY[c.liquid(0, c.oxygen())], Dp * Cin + K * (h / 10 + 1) * csat(), 1e-9);
  }
}

// The scheduled form holds the film's solutes for t strictly between 20 and 24 (mod 24).
TEST(AeratedFilterFrame, ScheduledFormExchangesNothingOffItsOnTime) {
  Column c(Kin::Asm1, 1, 1, 1, 3, true);
  c.set_flow(10.0);
  for (int l = 0; l < c.NL; ++l)
    c.Y[c.packed(0) + 13 * l + 1] = 5.0 * (l + 1);  // a substrate profile
  c.Y[c.packed(0) + 13 * c.NL] = 100.0;
  const struct {
    double t;
    bool held;
  } cases[] = {{19.0, false}, {20.0, false}, {20.5, true}, {23.9, true}, {24.0, false},
               {43.0, false}, {44.5, true},  {47.9, true}, {48.0, false}};
  // Off its on time the film's substrate does not see the liquid's: the film exchanges
  // nothing with it, on either side.
  auto film_rates = [&](double t, double liquid) {
    c.Y[c.liquid(1, 2)] = liquid;
    c.run_at(t, UBAFIA1X);
    std::vector<double> d;
    for (int l = 0; l < c.NL; ++l) d.push_back(c.DY[c.packed(0) + 13 * l + 1]);
    return d;
  };
  for (const auto& tc : cases) {
    const std::vector<double> low = film_rates(tc.t, 1.0), high = film_rates(tc.t, 50.0);
    EXPECT_EQ(low == high, tc.held) << "t " << tc.t;
  }
}

// The downflow outlet is the lowest stage: values 2 to 14 with stages below, values 68
// to 80 with none and five film layers; each outlet reads iXB at its layout's position.
TEST(AeratedFilterOutlet, DownflowReadsTheLowestStage) {
  const struct {
    int nb, NL;
    bool periodic;
    double first;
  } cases[] = {{2, 3, false, 2}, {0, 5, false, 68}, {0, 5, true, 68}};
  for (const auto& tc : cases) {
    Column c(Kin::Asm1, tc.nb, 2, 1, tc.NL, tc.periodic);
    std::iota(c.Y.begin(), c.Y.end(), 1.0);
    c.P1[31] = 0.05, c.P1[33] = 0.09;  // P1(32), P1(34)
    c.set_flow(5.0);
    c.S[2] = 7.1;
    (tc.periodic ? DBAFIA1XS : DBAFIA1S)(c.S.data(), ProcessRecord(c.rec.data()), c.P1.data(),
                                         c.Y.data(), kR1, kR2);
    const double* out = c.S.data() + 93;
    const double f = tc.first, iXB = tc.periodic ? 0.09 : 0.05;
    EXPECT_EQ(out[5], f) << "SolInertCOD";
    EXPECT_EQ(out[9], f + 12) << "NonVolS";
    EXPECT_EQ(out[1], 1.0) << "temperature Y(1)";
    EXPECT_EQ(out[2], 7.1) << "pH";
    EXPECT_NEAR(out[13], iXB * (f + 10 + f + 11) + f + 8, 1e-12) << "PartOrgN";
    EXPECT_NEAR(out[22], (f + 11) / kR2, 1e-12) << "VHet";
  }
  // The upflow outlet is the last 13 values of the slice, iXB from P1(32).
  Column up(Kin::Asm1, 1, 2, 0, 3);
  std::iota(up.Y.begin(), up.Y.end(), 1.0);
  up.P1[31] = 0.05;
  up.set_flow(5.0);
  UBAFIA1S(up.S.data(), ProcessRecord(up.rec.data()), up.P1.data(), up.Y.data(), kR1, kR2);
  const double last = up.Y.size();
  EXPECT_EQ(up.S[93 + 9], last);
  EXPECT_NEAR(up.S[93 + 13], 0.05 * (last - 2 + last - 1) + last - 4, 1e-12);
  // Own kinetics: the downflow filter's lowest stage without stages below.
  Column own(Kin::Own, 0, 1, 1, 2);
  std::iota(own.Y.begin(), own.Y.end(), 1.0);
  own.set_flow(5.0);
  DBAFZEMS(own.S.data(), ProcessRecord(own.rec.data()), own.P1.data(), own.Y.data(), kR1, kR2);
  EXPECT_EQ(own.S[93 + 4], 9 * 2 + 3) << "SolBOD at Y(9 NL + 3)";
  own.set_flow(0.0);
  DBAFZEMS(own.S.data(), ProcessRecord(own.rec.data()), own.P1.data(), own.Y.data(), kR1, kR2);
  for (int e = 0; e < 93; ++e) EXPECT_EQ(own.S[93 + e], 0.0) << "no inflow: a cleared outlet";
}

// The variant table, row by row.
TEST(AeratedFilterVariants, AirReynoldsNumberAndFrictionFallback) {
  const double Q = 10.0, u = Q / kA / 3600.0, T = kT;
  // The air Reynolds number from the gas mass flow (ASM1, downflow own kinetics) or from
  // the gas velocity (upflow own kinetics); a negative air flow takes the fallback.
  auto expected = [&](bool mass, double fallback, double Qair) {
    const double hp0 = kHp / 2, qa = Qair * (T + 273.15) / 273.15;
    const double Rea = mass ? Qair * (32 * 0.21 + 28 * 0.79) / 22.414 * kDp / 1.8e-5
                            : qa / 3600 / kA * kDp / 1.8e-5;
    const double fa = Rea > 0 ? 400 / Rea : fallback;
    const double na = Rea > 9.97 ? 0.7 * std::log10(Rea) + 0.301 : 1.0;
    double hd = kHp + kHa - hp0 / 2, SA = 0;
    for (int k = 0; k < 2; ++k, hd -= hp0) {
      const double v = qa * 10 / (hd + 10) / kA / 3600;
      SA += v * v / 19.62 * (hp0 / kDp) * fa * std::pow(1 - kEps, 3 - na) /
            (std::pow(0.7, 3 - na) * std::pow(kEps, 3));
    }
    const double SW = water_loss(u, 2, 0.0), X = std::sqrt(SW / SA);
    return 100.0 * (1 + 5 / X + 1 / (X * X)) * SW;
  };
  using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                         double*, double*, double, double);
  const struct {
    const char* what;
    Kin k;
    Rates rates;
    bool mass;
    double fallback;
  } rows[] = {{"UBAFIA1", Kin::Asm1, UBAFIA1, true, 1e6},
              {"UBAFIA1EG1", Kin::Asm1, UBAFIA1EG1, true, 1e6},
              {"DBAFIA1", Kin::Asm1, DBAFIA1, true, 400},
              {"DBAFZEM", Kin::Own, DBAFZEM, true, 400},
              {"DBAFZEMEG1", Kin::Own, DBAFZEMEG1, true, 400},
              {"UBAFZEM", Kin::Own, UBAFZEM, false, 400},
              {"UBAFZEMEG1", Kin::Own, UBAFZEMEG1, false, 400}};
  for (const auto& r : rows) {
    for (double Qair : {80.0, -80.0}) {
      Column c(r.k, 1, 2, 1);
      c.set_flow(Q);
      c.P2[c.air() - 1] = Qair;
      c.run(r.rates);
      const double e = expected(r.mass, r.fallback, Qair);
      EXPECT_NEAR(c.X[0], e, 1e-9 * e) << r.what << " air " << Qair;
    }
  }
}

// The upflow shear carries a further 1/3600 that the downflow shear does not.
TEST(AeratedFilterVariants, ShearOfUpflowAndDownflowFilters) {
  using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                         double*, double*, double, double);
  const struct {
    Kin k;
    Rates rates;
    bool perSecond;
  } rows[] = {{Kin::Own, UBAFZEM, true},   {Kin::Own, UBAFZEMEG1, true},
              {Kin::Asm1, UBAFIA1, true},  {Kin::Own, DBAFZEM, false},
              {Kin::Asm1, DBAFIA1, false}, {Kin::Asm1, DBAFIA1EG1, false}};
  for (const auto& r : rows) {
    Column c(r.k, 0, 1, 0);
    const double Q = 30.0, u = Q / kA / 3600.0, L = 200.0, ks = 0.02, ns = 0.58;
    c.set_flow(Q);
    c.P2[c.air() - 3] = ks;  // the shear constant; its exponent next, then the air
    c.Y[c.packed(0) + c.film() * c.NL] = L;
    c.run(r.rates);
    double tau = 200 * WATER::Viscosity(kT) * std::pow(1 - kEps, 2) * u /
                 (kSurface * kDp * kDp * std::pow(kEps, 3));
    if (r.perSecond) tau /= 3600.0;
    EXPECT_NEAR(c.DY[c.packed(0) + c.film() * c.NL], -1e6 * L * 1e-6 * ks * std::pow(tau, ns),
                1e-9 * L * ks)
        << static_cast<int>(r.k) << " " << r.perSecond;
  }
}

// A negative oxygen fraction of the process gas: the routines that need oxygen in the
// gas for a mole fraction saturate at 0; the others at the negative fraction.
TEST(AeratedFilterVariants, OxygenMoleFractionGuards) {
  using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                         double*, double*, double, double);
  const struct {
    Kin k;
    Rates rates;
    bool needsOxygen;
  } rows[] = {{Kin::Asm1, UBAFIA1, true},
              {Kin::Own, DBAFZEM, true},
              {Kin::Asm1, DBAFIA1, true},
              {Kin::Own, UBAFZEM, false},
              {Kin::Own, UBAFZEMEG1, false}};
  for (const auto& r : rows) {
    Column c(r.k, 1, 1, 0);
    const double Qair = 40.0, yin = -0.05, C = 4.0;
    c.P2[c.air() - 1] = Qair, c.P2[c.air()] = yin;
    c.Y[c.liquid(0, c.oxygen())] = C;
    c.run(r.rates);
    const double nO = Qair * yin / 22.414, nN = Qair * (1 - yin) / 22.414;
    const double h = kHb + kHp + kHa - kHb / 2, K = klap(gas_velocity(nO + nN, h));
    const double y = r.needsOxygen ? 0.0 : nO / (nO + nN);
    EXPECT_NEAR(c.DY[c.liquid(0, c.oxygen())], K * (y * (h / 10 + 1) * csat() / 0.21 - C), 1e-9)
        << r.needsOxygen;
  }
}

// The second forms exchange with the film's surface value clipped at 0, on the own
// kinetics as on ASM1: the liquid loses what the film gains, so a negative film average
// changes neither.
TEST(AeratedFilterVariants, SurfaceValueClippedOnEveryKinetics) {
  using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                         double*, double*, double, double);
  const struct {
    Kin k;
    Rates rates;
  } rows[] = {{Kin::Own, UBAFZEMEG1},
              {Kin::Own, DBAFZEMEG1},
              {Kin::Asm1, UBAFIA1EG1},
              {Kin::Asm1, DBAFIA1EG1}};
  for (const auto& [k, rates] : rows) {
    double dC[2];
    for (int i = 0; i < 2; ++i) {
      Column c(k, 0, 1, 0);
      c.set_flow(10.0);
      c.Y[c.packed(0)] = i == 0 ? 0.0 : -1.0;  // film average of solute 1
      c.run(rates);
      dC[i] = c.DY[c.liquid(0, 1)];
    }
    EXPECT_EQ(dC[1], dC[0]);
  }
}

}  // namespace
