// The chemical phosphorus-removal tanks through K5404: the phosphorus and metal balances
// of both models at steady state, the dose conventions, the metal selected, the outlet
// pH and the set-ups the start check refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "models/metals/carbonate_system.h"
#include "models/metals/metal_phosphate.h"

namespace {

using namespace velda::engine;

// Stream elements and the states that hold them (state k is element k + 2).
constexpr int kNonVolS = 10, kSolPO4 = 15, kMeOH = 27, kMeP = 28, kAlk = 29, kTds = 30,
              kSolubleMetal = 32, kInd1 = 48, kAdm1 = 68;
// A stream's metal phosphate: 1 g of phosphorus and 3.45 g of metal in 4.87 g.
constexpr double kA = 3.45, kB = 4.87;
constexpr int state_of(int element) { return element - 2; }

const std::vector<double> kKinetics = {0.0417, 0.0, 0.025, 0.0, kA, kB, 0.048, -0.048};

// A tank of 100 m3 fed 100 m3/h at 20 degC of 8 g P/m3, 20 g/m3 of inorganic solids,
// 5 mmol/l of alkalinity, 500 g/m3 of dissolved solids and pH 7.2; stream 2 its outlet.
EngineCase tank(int32_t code, std::vector<double> op, double inletPH = 7.2) {
  EngineCase w;
  w.add_streams(2);
  w.add_feed(1, 1, 100.0, 100.0);
  for (int base : {0, 93}) {
    double* in = w.influent.data() + base;
    in[1] = 20.0, in[2] = inletPH;
    in[kSolPO4 - 1] = 8.0, in[kNonVolS - 1] = 20.0, in[kAlk - 1] = 5.0, in[kTds - 1] = 500.0;
    in[kInd1 - 1] = 3.0, in[kAdm1 - 1] = 40.0;
  }
  std::vector<double> y(code == 2302 ? 46 : 45, 0.0);
  y[0] = 20.0;
  w.add_unit(code, {1}, {2}, {100.0}, op, y, {});
  w.default_order();
  w.method() = 34;
  w.rc(1) = 1e-12, w.rc(2) = 1e-12;
  return w;
}

void run(EngineCase& w, double hours) {
  w.tStart = 0.0;
  w.tEnd = hours;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
}

TEST(PhosphorusRemovalFlowsheet, EquilibriumTankConservesPhosphorusAndMetal) {
  // 40 kg/m3 of metal in 0.1 m3/h: more than the phosphate binds, so hydroxide forms too.
  struct Case {
    double metalCode;
    metal_phosphate::Metal metal;
  };
  for (const Case& c :
       {Case{1.0, metal_phosphate::Metal::iron}, Case{2.0, metal_phosphate::Metal::aluminium},
        Case{0.0, metal_phosphate::Metal::aluminium}}) {
    EngineCase w = tank(2302, {40000.0, 0.1, c.metalCode});
    run(w, 40.0);
    const double Qin = 100.0, Qout = w.stream_value(2, 1);
    ASSERT_DOUBLE_EQ(Qout, 100.1);
    const double* Y = w.states.data();
    const double sol = w.stream_value(2, kSolPO4), meOH = w.stream_value(2, kMeOH),
                 meP = w.stream_value(2, kMeP), dissolved = w.stream_value(2, kSolubleMetal);
    // P: what enters leaves dissolved or in the metal phosphate, 1 g in 4.87 g of it.
    EXPECT_NEAR(Qout * (sol + meP / kB), Qin * 8.0, 1e-9 * Qin * 8.0) << c.metalCode;
    EXPECT_GT(meP, 1.0);
    // Metal: dissolved, as hydroxide, and 3.45 g in the 4.87 g of metal phosphate.
    EXPECT_NEAR(Qout * (meOH + dissolved + kA / kB * meP), 4000.0, 1e-9 * 4000.0) << c.metalCode;
    EXPECT_GT(meOH, 0.0) << c.metalCode;
    // The outlet is the equilibrium of the selected metal at the tank's carbonate pH: the
    // precipitate of what it precipitates, and what metal neither precipitate takes
    // dissolved (r mol of it per mol of phosphate in the precipitate, H as hydroxide).
    double pH = 0.0, Pp = 0.0, H = 0.0, M = 0.0;
    PHCALC(Y[0], Y[state_of(kAlk) - 1], Y[state_of(kTds) - 1], Y[45], pH);
    EXPECT_DOUBLE_EQ(w.stream_value(2, 3), pH);
    if (c.metal == metal_phosphate::Metal::iron)
      FEPREMOVAL(pH, Y[state_of(kSolPO4) - 1], Y[state_of(kMeOH) - 1], Y[0], Pp, H, M);
    else ALPREMOVAL(pH, Y[state_of(kSolPO4) - 1], Y[state_of(kMeOH) - 1], Y[0], Pp, H, M);
    const auto mc = metal_phosphate::constants_of(c.metal);
    EXPECT_NEAR(meP, kB * Pp, 1e-12 * meP) << c.metalCode;
    const double bound = mc.r * mc.atomic * Pp / 30.97;
    EXPECT_NEAR(dissolved, Y[state_of(kMeOH) - 1] - bound - H, 1e-9 * 40.0) << c.metalCode;
    EXPECT_DOUBLE_EQ(w.stream_value(2, kNonVolS) - Y[state_of(kNonVolS) - 1], M) << c.metalCode;
    // What the tank does not treat leaves diluted by the dose water, its load as it came.
    EXPECT_NEAR(Qout * w.stream_value(2, kInd1), Qin * 3.0, 1e-12 * Qin * 3.0);
    EXPECT_NEAR(Qout * w.stream_value(2, kAdm1), Qin * 40.0, 1e-12 * Qin * 40.0);
    // Total carbonate of the feed, diluted by the dosing flow.
    double CTin = 0.0;
    CTCALC(20.0, 5.0, 500.0, CTin, 7.2);
    EXPECT_NEAR(Y[45], CTin * Qin / Qout, 1e-9 * CTin);
  }
}

// Aluminium binds 0.8 mol per mol of phosphate, less than the stream's 3.45 g per g of P:
// with 4 g/m3 of it against 8 g P/m3 the equilibrium would precipitate up to 4 / 0.697 g P,
// but the metal holds only 4 / 3.45 g P in the stream's measure, and that is what leaves
// as metal phosphate, the metal all in it.
TEST(PhosphorusRemovalFlowsheet, MetalTooLittleForTheStreamsMeasureCutsThePrecipitate) {
  EngineCase w = tank(2302, {4000.0, 0.1, 2.0});
  run(w, 40.0);
  const double Qout = w.stream_value(2, 1), metal = 4000.0 * 0.1 / Qout;
  const double* Y = w.states.data();
  EXPECT_NEAR(Y[state_of(kMeOH) - 1], metal, 1e-9 * metal);
  double Pp = 0.0, H = 0.0, M = 0.0;
  ALPREMOVAL(w.stream_value(2, 3), Y[state_of(kSolPO4) - 1], Y[state_of(kMeOH) - 1], Y[0], Pp, H,
             M);
  ASSERT_GT(kA * Pp, Y[state_of(kMeOH) - 1])
      << "the equilibrium binds more phosphate than the measure holds";
  EXPECT_NEAR(w.stream_value(2, kMeP), kB / kA * Y[state_of(kMeOH) - 1], 1e-12 * kB * metal);
  EXPECT_EQ(w.stream_value(2, kMeOH), 0.0);
  EXPECT_EQ(w.stream_value(2, kSolubleMetal), 0.0);
  EXPECT_NEAR(Qout * (w.stream_value(2, kSolPO4) + w.stream_value(2, kMeP) / kB), 800.0,
              1e-9 * 800.0);
}

// The solids that a stream's precipitates weigh by a metal's formula (the equilibrium's
// molar masses: per mol of phosphorus the phosphate precipitate, per mol of the metal
// beyond the r mol it binds the hydroxide), its metal phosphate holding 1 g of P and
// 3.45 g of metal in 4.87 g.
struct Formula {
  double metalCode, r, atomic, hydroxide, phosphate;
};
double precipitate_solids(const Formula& f, double meP, double meOH) {
  const double P = meP / kB / 30.97, metal = meOH + kA / kB * meP;
  return f.phosphate * P + f.hydroxide * (metal / f.atomic - f.r * P);
}

// A second equilibrium tank that doses nothing, fed the first's precipitates at the
// first's pH, has nothing left to precipitate: its solids change only by what it
// precipitates or dissolves itself, where counting the feed's hydroxide again would add
// its whole mass.
TEST(PhosphorusRemovalFlowsheet, ATankAddsToTheSolidsOnlyWhatItPrecipitatesItself) {
  for (const Formula& f :
       {Formula{1.0, 1.6, 55.84, 88.84, 248.914}, Formula{2.0, 0.8, 26.98, 59.98, 140.354}}) {
    EngineCase w = tank(2302, {40000.0, 0.1, f.metalCode});
    w.add_streams(1);
    std::vector<double> y(46, 0.0);
    y[0] = 20.0;
    w.add_unit(2302, {2}, {3}, {100.0}, {0.0, 0.0, f.metalCode}, y, {});
    w.default_order();
    run(w, 40.0);
    const double Q = w.stream_value(2, 1);
    ASSERT_DOUBLE_EQ(w.stream_value(3, 1), Q);
    const double fed = precipitate_solids(f, w.stream_value(2, kMeP), w.stream_value(2, kMeOH)),
                 left = precipitate_solids(f, w.stream_value(3, kMeP), w.stream_value(3, kMeOH));
    ASSERT_GT(fed, 30.0) << f.metalCode << ": the first tank's hydroxide and metal phosphate";
    EXPECT_NEAR(w.stream_value(3, kNonVolS) - w.stream_value(2, kNonVolS), left - fed, 1e-9 * fed)
        << f.metalCode;
    // At the first's pH it precipitates nothing more: it only dissolves again, of the
    // hydroxide, the metal that the equilibrium keeps dissolved.
    const double redissolved = w.stream_value(3, kSolubleMetal) - w.stream_value(2, kSolubleMetal);
    EXPECT_NEAR(w.stream_value(3, kSolPO4), w.stream_value(2, kSolPO4), 1e-9 * 8.0) << f.metalCode;
    EXPECT_NEAR(left - fed, -f.hydroxide / f.atomic * redissolved, 1e-9 * fed) << f.metalCode;
    // The first tank, fed none, weighs its own precipitates by the same formula.
    EXPECT_NEAR(w.stream_value(2, kNonVolS) - 20.0 * 100.0 / Q, fed, 1e-9 * fed) << f.metalCode;
  }
}

TEST(PhosphorusRemovalFlowsheet, RateTankConservesPhosphorusAndMetal) {
  std::vector<double> op = {20000.0, 0.1};
  op.insert(op.end(), kKinetics.begin(), kKinetics.end());
  EngineCase w = tank(2301, op);
  run(w, 60.0);
  const double Qout = w.stream_value(2, 1), a = kA, b = kB;
  ASSERT_DOUBLE_EQ(Qout, 100.1);
  const double sol = w.stream_value(2, kSolPO4), meOH = w.stream_value(2, kMeOH),
               meP = w.stream_value(2, kMeP);
  EXPECT_GT(meP, 1.0);
  EXPECT_LT(sol, 8.0 * 100.0 / Qout - 0.1);
  // Each unit of precipitation takes one of phosphate and a of hydroxide into b of
  // metal phosphate.
  EXPECT_NEAR(Qout * (sol + meP / b), 800.0, 1e-9 * 800.0);
  EXPECT_NEAR(Qout * (meOH + a / b * meP), 2000.0, 1e-9 * 2000.0);
  // Solids: the feed's, the metal dosed at factor 1, and (b - a) per precipitation.
  EXPECT_NEAR(Qout * (w.stream_value(2, kNonVolS) - (b - a) / b * meP), 2000.0 + 2000.0,
              1e-9 * 4000.0);
  EXPECT_EQ(w.stream_value(2, 3), 7.2);
  EXPECT_NEAR(Qout * w.stream_value(2, kInd1), 300.0, 1e-12 * 300.0);
  EXPECT_NEAR(Qout * w.stream_value(2, kAdm1), 4000.0, 1e-12 * 4000.0);
}

TEST(PhosphorusRemovalFlowsheet, DoseConventionsAndOutletPh) {
  // A dose of -5 is 5 g/m3 of the water passing through: into an empty tank with no
  // precipitation, 100 m3/h through 100 m3, the metal after 1 h is 5 (1 - 1/e).
  const double filled = 5.0 * (1.0 - std::exp(-1.0));
  std::vector<double> noKinetics(10, 0.0);
  noKinetics[0] = -5.0;
  EngineCase dyn = tank(2301, noKinetics, 0.0);
  run(dyn, 1.0);
  EXPECT_NEAR(dyn.states[state_of(kMeOH) - 1], filled, 1e-8 * filled);
  EXPECT_NEAR(dyn.states[state_of(kNonVolS) - 1], 20.0 * (1.0 - std::exp(-1.0)) + filled,
              1e-8 * 20.0);
  EXPECT_EQ(dyn.stream_value(2, 3), 7.0) << "an inlet pH of 0 gives 7";
  EngineCase eq = tank(2302, {-5.0, 0.0, 1.0});
  run(eq, 1.0);
  EXPECT_NEAR(eq.states[state_of(kMeOH) - 1], filled, 1e-8 * filled);
  EXPECT_NEAR(eq.states[state_of(kNonVolS) - 1], 20.0 * (1.0 - std::exp(-1.0)), 1e-8 * 20.0);
  // No dose, whatever the dosing flow: no metal, nothing precipitated.
  for (int32_t code : {2301, 2302}) {
    std::vector<double> op(code == 2301 ? 10 : 3, 0.0);
    op[1] = 1.0;
    if (code == 2301) std::copy(kKinetics.begin(), kKinetics.end(), op.begin() + 2);
    EngineCase w = tank(code, op);
    run(w, 2.0);
    EXPECT_EQ(w.states[state_of(kMeOH) - 1], 0.0) << code;
    EXPECT_EQ(w.stream_value(2, kMeP), 0.0) << code;
    EXPECT_EQ(w.stream_value(2, kSolPO4), w.states[state_of(kSolPO4) - 1]) << code;
  }
}

// The equilibrium tank dosed 15.6 g Fe/m3 of its outflow (1.7 mol per mol of phosphorus)
// against 5 g PO4-P/m3 at pH 7: the equilibrium constants precipitate most of the
// phosphate at 25 degC (4.93 g/m3, of which the stream's measure, 3.45 g of metal per g of
// P, holds the 15.6 / 3.45 = 4.52 g/m3 the dose can carry) and none at 15 degC, where the
// cold water's phosphate precipitate is the more soluble; there the iron forms hydroxide,
// and what stays dissolved is only what its complexes bind of the 5 g P/m3 there is (2.47
// g/m3; 13.5 when they held the saturated water's 7.5 g P/m3).
TEST(PhosphorusRemovalFlowsheet, EquilibriumTankDosedWithIronAtPh7) {
  struct Case {
    double T, removedAtLeast, removedAtMost, dissolvedAtMost;
  };
  const double carried = 15.6 / kA;
  for (const Case& c :
       {Case{25.0, carried - 1e-6, carried + 1e-6, 0.1}, Case{15.0, 0.0, 1e-9, 2.5}}) {
    EngineCase w = tank(2302, {-15.6, 0.0, 1.0}, 7.0);
    for (int base : {0, 93}) {
      w.influent[static_cast<std::size_t>(base + 1)] = c.T;
      w.influent[static_cast<std::size_t>(base + kSolPO4 - 1)] = 5.0;
    }
    w.states[0] = c.T;
    run(w, 40.0);
    EXPECT_NEAR(w.stream_value(2, 3), 7.0, 0.05) << c.T;
    const double removed = 5.0 - w.stream_value(2, kSolPO4);
    EXPECT_GE(removed, c.removedAtLeast) << c.T;
    EXPECT_LE(removed, c.removedAtMost) << c.T;
    EXPECT_LE(w.stream_value(2, kSolubleMetal), c.dissolvedAtMost) << c.T;
    // The metal phosphate holds what left the water, 1 g of P in 4.87 g of it.
    EXPECT_NEAR(w.stream_value(2, kMeP) / kB, removed, 1e-9) << c.T;
  }
}

// A tank fed water without dissolved solids (an activated-sludge lane's effluent carries
// none) holds none: its state of them sits at the roundings either side of 0 that an
// implicit method's steps leave there, where the root of a negative ionic strength made
// its pH no number. Started a rounding below 0 and dosed aluminium through its dosing
// flow at 15 degC, on the stiff methods at the tolerances a new run takes and at 1e-6,
// each interval of 0.25 h a call, it runs two days and ends within a few tolerances of
// a tight run.
TEST(PhosphorusRemovalFlowsheet, TankFedNoDissolvedSolidsRunsOnTheStiffMethods) {
  const auto works = [](int method, double rtol, double atol) {
    EngineCase w = tank(2302, {50000.0, 0.2, 2.0});
    for (int base : {0, 93}) {
      w.influent[static_cast<std::size_t>(base + 1)] = 15.0;
      w.influent[static_cast<std::size_t>(base + kTds - 1)] = 0.0;
    }
    w.states[0] = 15.0;
    w.states[state_of(kTds) - 1] = -6.7e-17;
    w.method() = method;
    w.rc(1) = rtol, w.rc(2) = atol;
    w.tEnd = 0.0;
    for (int k = 1; k <= 192; ++k) {
      w.tStart = w.tEnd;
      w.tEnd = 0.25 * k;
      w.call();
      if (std::abs(w.status()) != 2) return w;
    }
    return w;
  };
  EngineCase tight = works(21, 1e-10, 1e-10);
  ASSERT_EQ(std::abs(tight.status()), 2);
  struct Case {
    int method;
    double rtol, atol;
  };
  for (const Case& c :
       {Case{21, 1e-3, 1e-2}, Case{13, 1e-3, 1e-2}, Case{21, 1e-6, 1e-6}, Case{13, 1e-6, 1e-6}}) {
    EngineCase w = works(c.method, c.rtol, c.atol);
    ASSERT_EQ(std::abs(w.status()), 2) << c.method << " at " << c.rtol << " stopped at " << w.tEnd;
    for (int e = 1; e <= 47; ++e) {
      const double a = w.stream_value(2, e), b = tight.stream_value(2, e);
      EXPECT_LE(std::fabs(a - b), 5.0 * (c.atol + c.rtol * std::fabs(b)))
          << c.method << " at " << c.rtol << ", element " << e << ": " << a << " against " << b;
    }
  }
}

TEST(PhosphorusRemovalStartChecks, BadSetUpsAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    int32_t code;
    std::vector<int32_t> inlets, outlets;
    std::vector<double> p, op;
    int states;
  };
  const std::vector<double> op1(10, 0.0), op2 = {10.0, 1.0, 1.0};
  for (const Case& c : std::vector<Case>{
           {"2301: volume 0", 2301, {1}, {2}, {0.0}, op1, 45},
           {"2302: negative volume", 2302, {1}, {2}, {-100.0}, op2, 46},
           {"2302: volume not a number", 2302, {1}, {2}, {std::nan("")}, op2, 46},
           {"2301: no parameters", 2301, {1}, {2}, {}, op1, 45},
           {"2301: nine operation values",
            2301,
            {1},
            {2},
            {100.0},
            std::vector<double>(9, 0.0),
            45},
           {"2302: two operation values", 2302, {1}, {2}, {100.0}, {10.0, 1.0}, 46},
           {"2301: 44 states", 2301, {1}, {2}, {100.0}, op1, 44},
           {"2302: no carbonate state", 2302, {1}, {2}, {100.0}, op2, 45},
           {"2301: no outlet", 2301, {1}, {}, {100.0}, op1, 45},
           {"2302: inlet beyond the table", 2302, {4}, {2}, {100.0}, op2, 46},
       }) {
    EngineCase w;
    w.add_streams(3);
    w.add_feed(1, 1, 100.0, 100.0);
    for (size_t i = 0; i < w.streams.size(); ++i) w.streams[i] = 0.5 + double(i % 7);
    std::vector<double> y(static_cast<size_t>(c.states), 1.0);
    w.add_unit(c.code, c.inlets, c.outlets, c.p, c.op, y, {});
    w.default_order();
    const std::vector<double> streams = w.streams, states = w.states;
    w.call();
    EXPECT_EQ(w.status(), 3) << c.what;
    EXPECT_EQ(w.streams, streams) << c.what;
    EXPECT_EQ(w.states, states) << c.what;
  }
}

}  // namespace
