// The carbonate solvers and the metal phosphate equilibrium on waters worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "models/metals/carbonate_system.h"
#include "models/metals/metal_phosphate.h"

namespace {

using namespace velda::engine;

TEST(CarbonateSystem, DebyeHuckelPairIsTheNearestStepAndTheEndsBeyondTheTable) {
  struct Case {
    double T, A, B;
  };
  for (const Case& c : std::vector<Case>{{12.4, 0.4989, 0.3264},
                                         {12.5, 0.5028, 0.3273},
                                         {2.4, 0.4918, 0.3248},
                                         {2.5, 0.4952, 0.3256},
                                         {-1.0, 0.4918, 0.3248},
                                         {-40.0, 0.4918, 0.3248},
                                         {101.0, 0.6086, 0.3488},
                                         {150.0, 0.6086, 0.3488}}) {
    const carbonate::DebyeHuckel dh = carbonate::debye_huckel(c.T);
    EXPECT_EQ(dh.A, c.A) << c.T;
    EXPECT_EQ(dh.B, c.B) << c.T;
  }
}

TEST(CarbonateSystem, ActivityCoefficients) {
  const carbonate::Constants none = carbonate::conditional_constants(20.0, 0.0);
  EXPECT_EQ(none.f1, 1.0);
  EXPECT_EQ(none.f2, 1.0);
  // I = 0.01 mol/l at 12.4 degC: the 10 degC pair.
  const double s = 0.1, f1 = std::pow(10.0, -0.4989 * s / (1.0 + 6.0 * 0.3264 * s));
  const carbonate::Constants k = carbonate::conditional_constants(12.4, 0.01);
  EXPECT_DOUBLE_EQ(k.f1, f1);
  EXPECT_DOUBLE_EQ(k.f2, std::pow(f1, 4));
  // pK1 6.35 and pK2 10.33 of carbonic acid and pKw 14.0 at 25 degC with no salt.
  const carbonate::Constants c25 = carbonate::conditional_constants(25.0, 0.0);
  EXPECT_NEAR(-std::log10(c25.K1), 6.35, 0.01);
  EXPECT_NEAR(-std::log10(c25.K2), 10.33, 0.01);
  EXPECT_NEAR(-std::log10(c25.Kw), 14.0, 0.01);
}

TEST(CarbonateSystem, PhOfTheTotalCarbonateOfAPhIsThatPh) {
  struct Case {
    double T, alk, tds, pH;
  };
  for (const Case& c : std::vector<Case>{{20.0, 5.0, 500.0, 7.2},
                                         {12.4, 2.0, 0.0, 6.5},
                                         {35.0, 8.0, 1500.0, 8.3},
                                         {5.0, 0.5, 200.0, 9.5},
                                         {-5.0, 3.0, 300.0, 7.0},
                                         {110.0, 3.0, 300.0, 7.0}}) {
    double CT = 0.0, pH = 0.0;
    CTCALC(c.T, c.alk, c.tds, CT, c.pH);
    ASSERT_GT(CT, 0.0);
    PHCALC(c.T, c.alk, c.tds, CT, pH);
    // The hydrogen ion to its roundings, far inside any run's tolerance.
    EXPECT_NEAR(std::pow(10.0, c.pH - pH), 1.0, 1e-11) << c.T << " " << c.pH;
  }
}

// The pH solved inside a tank's rates is a smooth function of its states: a total carbonate
// a few parts in 1e9 larger moves it in proportion (a solve stopped at a loose test left it
// where it was, or moved it by the test's whole step), in both solvers.
TEST(CarbonateSystem, SolvedPhMovesSmoothlyWithTheTotalCarbonate) {
  struct Case {
    double T, alk, tds, pH;
  };
  for (const Case& c : std::vector<Case>{{20.0, 5.0, 500.0, 7.2}, {35.0, 8.0, 1500.0, 8.3}}) {
    double CT = 0.0;
    CTCALC(c.T, c.alk, c.tds, CT, c.pH);
    const auto millimole = [&](double ct) {
      double pH = 0.0;
      PHCALC(c.T, c.alk, c.tds, ct, pH);
      return pH;
    };
    const auto dosing = [&](double ct) {
      double species[5] = {}, CTmol = ct * 0.001, pH = 0.0, alk = 0.0;
      SICALC1(c.T, c.alk * 0.001, species, c.tds * 0.001 / 40.0, 1, CTmol, pH, alk);
      return pH;
    };
    for (const auto& solve :
         {std::function<double(double)>(millimole), std::function<double(double)>(dosing)}) {
      const double d = 2e-9 * CT;
      const double p0 = solve(CT), p1 = solve(CT + d), p2 = solve(CT + 2.0 * d);
      // More carbonate at the same alkalinity is more acid.
      ASSERT_LT(p1, p0) << c.pH;
      EXPECT_NEAR((p2 - p0) / (p1 - p0), 2.0, 1e-3) << c.pH;
    }
  }
}

TEST(CarbonateSystem, EdgesOfTheSolvers) {
  // An alkalinity that no total carbonate of 0 can carry between pH 0 and 14: the
  // bisection closes on the alkaline end.
  double pH = 0.0;
  PHCALC(25.0, 2000.0, 0.0, 0.0, pH);
  EXPECT_NEAR(pH, 14.0, 1e-3);
  // An acidity that leaves no carbonate: total carbonate 0.
  double CT = 1.0;
  CTCALC(20.0, -1.0, 100.0, CT, 4.0);
  EXPECT_EQ(CT, 0.0);
  // Dissolved solids a rounding below 0 are a water without them: its activities are 1.
  double atZero = 0.0, below = 0.0;
  PHCALC(15.0, 2.0, 0.0, 2.5, atZero);
  PHCALC(15.0, 2.0, -6.7e-17, 2.5, below);
  ASSERT_TRUE(std::isfinite(below));
  EXPECT_EQ(below, atZero);
  double CTbelow = 0.0, CTzero = 0.0;
  CTCALC(15.0, 2.0, -6.7e-17, CTbelow, 7.1);
  CTCALC(15.0, 2.0, 0.0, CTzero, 7.1);
  EXPECT_EQ(CTbelow, CTzero);
  EXPECT_EQ(carbonate::conditional_constants(15.0, -1e-21).f1, 1.0);
}

TEST(CarbonateSystem, DosingSolverSpeciesAndBackToThePh) {
  // Species mode, then solve mode from the same alkalinity and total carbonate.
  const double T = 15.0, A = 0.004, I = 0.005;
  double species[5] = {-1.0, 0.0, 0.0, 0.0, 0.0};
  double CT = 0.0, pH = 7.6, alk = 0.0;
  SICALC1(T, A, species, I, 2, CT, pH, alk);
  EXPECT_EQ(species[0], -1.0);  // not touched
  EXPECT_DOUBLE_EQ(alk, A * 50004.4);
  EXPECT_DOUBLE_EQ(CT, species[1] + species[3] + species[4]);
  // The same water by the millimole solver of the phosphorus-removal tanks.
  double CTmmol = 0.0;
  CTCALC(T, A * 1000.0, I * 40000.0, CTmmol, 7.6);
  EXPECT_NEAR(CTmmol, CT * 1000.0, 1e-12 * CTmmol);
  // Charge balance: alkalinity = HCO3 + 2 CO3 + OH - H.
  const carbonate::Constants k = carbonate::conditional_constants(T, I);
  const double H = std::pow(10.0, -7.6) / k.f1;
  EXPECT_NEAR(species[3] + 2.0 * species[4] + species[2] - H, A, 1e-12);
  double solved = 0.0, CT2 = CT;
  SICALC1(T, A, species, I, 1, CT2, solved, alk);
  EXPECT_NEAR(std::pow(10.0, 7.6 - solved), 1.0, 2e-4);
}

struct Removal {
  double P, M, X;
};
Removal fe(double pH, double P, double Fe) {
  double Pp, H, M;
  FEPREMOVAL(pH, P, Fe, 20.0, Pp, H, M);
  return {Pp, M, H};
}
Removal al(double pH, double P, double Al) {
  double Pp, H, M;
  ALPREMOVAL(pH, P, Al, 20.0, Pp, H, M);
  return {Pp, M, H};
}

TEST(MetalPhosphate, NoMetalPrecipitatesNothing) {
  for (const Removal& r : {fe(7.0, 8.0, 0.0), al(7.0, 8.0, 0.0)}) {
    EXPECT_EQ(r.P, 0.0);
    EXPECT_EQ(r.M, 0.0);
    EXPECT_EQ(r.X, 0.0);
  }
}

TEST(MetalPhosphate, IronIsComputedWithinPh0To14) {
  for (const auto& [beyond, edge] : {std::pair{15.0, 14.0}, std::pair{-1.0, 0.0}}) {
    const Removal a = fe(beyond, 5.0, 30.0), b = fe(edge, 5.0, 30.0);
    EXPECT_EQ(a.P, b.P) << beyond;
    EXPECT_EQ(a.M, b.M) << beyond;
    EXPECT_EQ(a.X, b.X) << beyond;
  }
  // Beyond pH 14 more iron would dissolve as Fe(OH)4-, less as hydroxide.
  const auto x15 =
      metal_phosphate::equilibrium(metal_phosphate::Metal::iron, 15.0, 5.0, 30.0, 20.0);
  EXPECT_LT(x15.Y, fe(15.0, 5.0, 30.0).X / 55840.0);
}

TEST(MetalPhosphate, LimitingMetalAndExcessMetal) {
  // At 20 degC, values worked from the equilibrium constants. Metal that the phosphate
  // outweighs goes wholly into the phosphate precipitate and forms no hydroxide; metal
  // beyond it forms hydroxide, and the precipitate weighs both.
  struct Case {
    const char* what;
    bool iron;
    Removal r;
    double P, hydroxide;
  };
  for (const Case& c : std::vector<Case>{
           {"1 g/m3 of iron, 10 g P/m3, pH 7", true, fe(7.0, 10.0, 1.0), 0.0354209922795282, 0.0},
           {"40 g/m3 of iron, 8 g P/m3, pH 7", true, fe(7.0, 8.0, 40.0), 6.775861410613403,
            19.554797909731295},
           {"1 g/m3 of aluminium, 10 g P/m3, pH 6.5", false, al(6.5, 10.0, 1.0), 1.3561454996674254,
            0.0},
           {"40 g/m3 of aluminium, 8 g P/m3, pH 7", false, al(7.0, 8.0, 40.0), 7.942151155655728,
            34.44133354955642},
           // Short of saturation the complexes hold their share of the 1 g P/m3 there is,
           // not the 1.22 g/m3 of a saturated water.
           {"1 g P/m3 is below the iron's solubility at pH 7", true, fe(7.0, 1.0, 50.0), 0.0,
            49.2665736249725},
       }) {
    EXPECT_NEAR(c.r.P, c.P, 1e-9 * c.P) << c.what;
    EXPECT_NEAR(c.r.X, c.hydroxide, 1e-9 * c.hydroxide) << c.what;
    const double a = c.iron ? 55.84 : 26.98, F = c.iron ? 248.914 : 140.354;
    EXPECT_NEAR(c.r.M, (a + 33.0) * c.r.X / a + F * c.r.P / 30.97, 1e-9 * c.r.M) << c.what;
  }
}

// The chemical tank's dose of 15.6 g Fe/m3 (1.7 mol per mol of phosphorus) to 5 g PO4-P/m3
// at pH 7, worked from the equilibrium constants. They make the phosphate precipitate far
// more soluble in the cold: at 25 degC most of the phosphate precipitates, at 20 degC three
// quarters, at 15 degC none (the saturated water would hold 27 g P/m3). Iron beyond what
// the precipitate binds forms hydroxide; below saturation the complexes hold their share
// of the phosphate there is, so the iron left dissolved is that share's (2.47 g/m3, not
// the 13.5 g/m3 that the saturated water's complexes held with 7.5 g P/m3).
TEST(MetalPhosphate, ADoseOfIronToPhosphateAtPh7ByTemperature) {
  struct Case {
    double T, P, hydroxide;
  };
  for (const Case& c :
       {Case{25.0, 4.932343976677051, 1.3037759152990867},
        Case{20.0, 3.7758614106134023, 3.809366847412927}, Case{15.0, 0.0, 13.13350292033115}}) {
    double Pp = 0.0, H = 0.0, M = 0.0;
    FEPREMOVAL(7.0, 5.0, 15.6, c.T, Pp, H, M);
    EXPECT_NEAR(Pp, c.P, 1e-9 * 5.0) << c.T;
    EXPECT_NEAR(H, c.hydroxide, 1e-9 * 15.6) << c.T;
    // The iron neither precipitate takes, dissolved, holds no more phosphorus than the
    // water has left.
    const double dissolved = 15.6 - H - 1.6 * 55.84 * Pp / 30.97;
    EXPECT_GE(dissolved, 0.0) << c.T;
    EXPECT_LE(dissolved / 55.84, (5.0 - Pp) / 30.97 * (1.0 + 1e-9)) << c.T;
  }
}

TEST(MetalPhosphate, DosingPartitionKeepsTheMetal) {
  // The dosing step's partition of the same equilibrium: the metal not precipitated is
  // left dissolved, and the coagulant code picks the metal.
  struct Case {
    int code;
    Removal r;
    double metal;
  };
  for (const Case& c : {Case{9, fe(7.0, 8.0, 40.0), 40.0}, Case{10, al(7.0, 8.0, 40.0), 40.0},
                        Case{8, al(7.0, 8.0, 40.0), 40.0}, Case{12, fe(7.0, 8.0, 40.0), 40.0}}) {
    double P = 0.0, solids = 0.0, soluble = 0.0;
    METPEQ(7.0, 8.0, c.metal, 20.0, c.code, P, solids, soluble);
    EXPECT_DOUBLE_EQ(P, c.r.P) << c.code;
    EXPECT_DOUBLE_EQ(solids, c.r.M) << c.code;
    const double a = c.code == 8 || c.code == 10 ? 26.98 : 55.84, r = a == 26.98 ? 0.8 : 1.6;
    EXPECT_NEAR(soluble, c.metal - c.r.X - r * a * P / 30.97, 1e-9) << c.code;
    EXPECT_GE(soluble, 0.0);
  }
}

TEST(MetalPhosphate, AStreamHoldsThePrecipitateAtItsOwnRatio) {
  // 2 g P precipitated: the stream's 9.74 g of metal phosphate hold 6.9 g of metal, taken
  // first from the metal precipitated, then from the dissolved; where both fall short the
  // phosphate precipitated is what the metal holds.
  struct Case {
    const char* what;
    double precipitated, dissolved;
    metal_phosphate::InRecord expected;
  };
  for (const Case& c : {Case{"hydroxide left", 10.0, 4.0, {2.0, 9.74, 3.1, 4.0}},
                        Case{"from the dissolved", 5.0, 4.0, {2.0, 9.74, 0.0, 2.1}},
                        Case{"metal limits", 2.0, 1.45, {1.0, 4.87, 0.0, 0.0}}}) {
    const auto r = metal_phosphate::in_record(2.0, c.precipitated, c.dissolved);
    EXPECT_NEAR(r.phosphorus, c.expected.phosphorus, 1e-12) << c.what;
    EXPECT_NEAR(r.metalPhosphate, c.expected.metalPhosphate, 1e-12) << c.what;
    EXPECT_NEAR(r.hydroxide, c.expected.hydroxide, 1e-12) << c.what;
    EXPECT_NEAR(r.soluble, c.expected.soluble, 1e-12) << c.what;
    // The metal stays where the stream counts it.
    EXPECT_NEAR(r.hydroxide + r.soluble + 3.45 / 4.87 * r.metalPhosphate,
                c.precipitated + c.dissolved, 1e-12)
        << c.what;
  }
}

TEST(MetalPhosphate, AUnitsOwnStoichiometryIsReExpressedInTheStreamsMeasure) {
  // A unit binding 2 g of hydroxide into 3 g of metal phosphate per g of P, and one
  // binding 4 g: 2 g P precipitated is 6 g of the first's metal phosphate and 9.74 g of
  // the stream's; the stream's 6.9 g of metal in it against the first's 4 g take 2.9 g
  // from the hydroxide, or give it back. Where the hydroxide cannot give it, the metal
  // phosphate holds what the metal binds and the rest of its phosphorus is dissolved.
  using metal_phosphate::kRecordMeasure, metal_phosphate::Measure;
  const Measure lane{2.0, 3.0}, rich{4.0, 6.0};
  struct Case {
    const char* what;
    double hydroxide, metalPhosphate;
    Measure from, to;
    metal_phosphate::Precipitates expected;
  };
  //
  // The solids the precipitates weigh change with the measure: the stream's weighs
  // 4.87 - 3.45 = 1.42 g per g of P beyond its hydroxide, the first unit's 3 - 2 = 1 g, so
  // a gram of phosphorus moved from the stream's measure into the unit's weighs 0.42 g
  // less (5 g of hydroxide and 4.87 g of metal phosphate become 6.45 g and 3 g), and 2 g
  // 0.84 g less, or more on the way back. Where the hydroxide falls short, the metal
  // phosphate's mass less the 7 g that came in; the richer measure holds 0.8625 g of the
  // gram of P in 5.175 g against the stream's 4.87.
  for (const Case& c :
       {Case{"to the stream", 10.0, 6.0, lane, kRecordMeasure, {7.1, 9.74, 0.0, 0.84}},
        Case{"from the stream", 0.0, 9.74, kRecordMeasure, lane, {2.9, 6.0, 0.0, -0.84}},
        Case{"a gram of phosphorus", 5.0, 4.87, kRecordMeasure, lane, {6.45, 3.0, 0.0, -0.42}},
        Case{"too little hydroxide",
             1.0,
             6.0,
             lane,
             kRecordMeasure,
             {0.0, 4.87 * 5.0 / 3.45, 2.0 - 5.0 / 3.45, 4.87 * 5.0 / 3.45 - 7.0}},
        Case{"a richer measure",
             0.0,
             4.87,
             kRecordMeasure,
             rich,
             {0.0, 6.0 * 0.8625, 0.1375, 0.305}},
        Case{"the same measure",
             -1e-9,
             4.0,
             kRecordMeasure,
             kRecordMeasure,
             {-1e-9, 4.0, 0.0, 0.0}}}) {
    const auto p = metal_phosphate::between_measures(c.hydroxide, c.metalPhosphate, c.from, c.to);
    EXPECT_NEAR(p.hydroxide, c.expected.hydroxide, 1e-12) << c.what;
    EXPECT_NEAR(p.metalPhosphate, c.expected.metalPhosphate, 1e-12) << c.what;
    EXPECT_NEAR(p.phosphate, c.expected.phosphate, 1e-12) << c.what;
    EXPECT_NEAR(p.solids, c.expected.solids, 1e-12) << c.what;
    EXPECT_NEAR(p.solids, (p.hydroxide + p.metalPhosphate) - (c.hydroxide + c.metalPhosphate),
                1e-12)
        << c.what;
    // Phosphorus and metal, each measure counting its own.
    EXPECT_NEAR(p.metalPhosphate / c.to.perP + p.phosphate, c.metalPhosphate / c.from.perP, 1e-12)
        << c.what;
    EXPECT_NEAR(p.hydroxide + c.to.metalPerP / c.to.perP * p.metalPhosphate,
                c.hydroxide + c.from.metalPerP / c.from.perP * c.metalPhosphate, 1e-12)
        << c.what;
  }
}

}  // namespace
