// The dosing step and the floc-blanket clarifier of the chemically assisted settler, as
// routines: the alkalinity scale of the carbonate chemistry, the pH controller and the
// ideal dosing, the organic-carbon sorption and the solids it makes, the desludging rule
// and the blanket's fluxes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/metals/carbonate_system.h"
#include "models/metals/chemical_dosing.h"
#include "models/metals/floc_blanket.h"

namespace {

using namespace velda::engine;

constexpr int kSolBOD = 5, kSolInertCOD = 6, kPartBOD = 7, kPartInertCOD = 8, kVolS = 9, kAlk = 29,
              kTds = 30, kDOC = 41;

TEST(DosingStep, NothingDosedLeavesTheWaterAsItCame) {
  const ChemicalDoses none = {};
  for (const double pH : {6.5, 7.2, 8.4}) {
    double pHout = 0.0, alkOut = 0.0, tdsOut = 0.0;
    DOSEPH(15.0, pH, pHout, 4.3, alkOut, 600.0, tdsOut, none);
    EXPECT_EQ(alkOut, 4.3) << pH;
    EXPECT_EQ(tdsOut, 600.0) << pH;
    EXPECT_NEAR(pHout, pH, 1e-4 * pH) << pH;
  }
}

TEST(DosingStep, DoseEquivalentsAddToTheStreamAlkalinityInMmolPerLitre) {
  // One mmol/l of each adjuster: the alkalinity moves by its equivalents, and the pH is
  // that of the feed's total carbonate (plus any dosed) at the new alkalinity, as the
  // phosphorus-removal tanks' solvers find it on the stream's own scale.
  struct Case {
    int code;
    double mgPerMmol, dAlk, dCT;
  };
  const double T = 20.0, pHin = 7.2, alkIn = 5.0, tdsIn = 500.0;
  double CTin = 0.0;
  CTCALC(T, alkIn, tdsIn, CTin, pHin);
  for (const Case& c :
       {Case{3, 39.997, 1.0, 0.0}, Case{1, 74.094, 2.0, 0.0}, Case{4, 84.007, 1.0, 1.0},
        Case{6, 36.461, -1.0, 0.0}, Case{2, 44.010, 0.0, 1.0}}) {
    ChemicalDoses doses = {};
    doses[c.code] = c.mgPerMmol;
    double pHout = 0.0, alkOut = 0.0, tdsOut = 0.0;
    DOSEPH(T, pHin, pHout, alkIn, alkOut, tdsIn, tdsOut, doses);
    EXPECT_NEAR(alkOut, alkIn + c.dAlk, 1e-12) << c.code;
    double expected = 0.0;
    PHCALC(T, alkOut, tdsOut, CTin + c.dCT, expected);
    EXPECT_NEAR(pHout, expected, 2e-4 * expected) << c.code;
    EXPECT_EQ(raises_ph(c.code), pHout > pHin) << c.code;
  }
  // An acid beyond the alkalinity leaves none, never a negative alkalinity.
  ChemicalDoses acid = {};
  acid[7] = 98.073 * 3.0;
  double pHout = 0.0, alkOut = 0.0, tdsOut = 0.0;
  DOSEPH(T, pHin, pHout, alkIn, alkOut, tdsIn, tdsOut, acid);
  EXPECT_EQ(alkOut, 0.0);
  EXPECT_LT(pHout, 4.5);
}

TEST(DosingStep, ControllerErrorDeadBandLimitsAndIntegralAction) {
  struct Case {
    const char* what;
    int code;
    double setPoint, measured, deadBand, gain, Ti, Y1, ePrevIn;
    double dose, ePrevOut, dY1;
  };
  // Maximum dose 40 mg/l; the dose acts on the error the evaluation before left.
  for (const Case& c : std::vector<Case>{
           {"lime 0.4 below, dead band 0.5: no error", 1, 7.5, 7.1, 0.5, 1.0, 0.0, 0.0, 20.0, 8.0,
            0.0, 0.0},
           {"lime 0.4 below, dead band 0.1: 5 %", 1, 7.5, 7.1, 0.1, 1.0, 0.0, 0.0, 0.0, 0.0, 5.0,
            0.0},
           {"acid 0.4 above: 5 %", 7, 7.0, 7.4, 0.1, 1.0, 0.0, 0.0, 0.0, 0.0, 5.0, 0.0},
           {"output 150 % is capped at 100 %", 3, 8.0, 7.0, 0.0, 3.0, 0.0, 0.0, 50.0, 40.0, 12.5,
            0.0},
           {"negative output doses nothing", 1, 7.0, 7.5, 0.0, 2.0, 0.0, 0.0, -10.0, 0.0, -6.25,
            0.0},
           {"integral action", 1, 7.5, 7.5, 0.0, 2.0, 4.0, 8.0, 10.0,
            0.4 * 2.0 * (8.0 / 4.0 + 10.0), 0.0, 10.0},
           {"a coagulant code has no error", 9, 7.5, 6.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
       }) {
    double dose = -1.0, ePrev = c.ePrevIn, Y[1] = {c.Y1}, DY[1] = {-1.0};
    CALCDO(dose, c.measured, c.setPoint, c.code, 0.0, Y, DY, c.deadBand, c.gain, c.Ti, 40.0, ePrev);
    EXPECT_NEAR(dose, c.dose, 1e-12) << c.what;
    EXPECT_NEAR(ePrev, c.ePrevOut, 1e-12) << c.what;
    EXPECT_EQ(DY[0], c.dY1) << c.what;
  }
}

TEST(DosingStep, IdealDosingStopsAtTheFirstHalfMilligramThatReachesTheSetPoint) {
  const double T = 20.0, pHin = 7.4, alkIn = 3.0, tdsIn = 400.0;
  const auto ph_of = [&](int code, double dose) {
    ChemicalDoses d = {};
    d[code] = dose;
    double pH = 0.0, alk = 0.0, tds = 0.0;
    DOSEPH(T, pHin, pH, alkIn, alk, tdsIn, tds, d);
    return pH;
  };
  struct Case {
    const char* what;
    int code;
    double setPoint, maxDose;
  };
  for (const Case& c : std::vector<Case>{{"sulphuric acid down to 7.0", 7, 7.0, 200.0},
                                         {"lime up to 8.2", 1, 8.2, 100.0},
                                         {"lime over a range too wide to walk", 1, 8.2, 1e7}}) {
    ChemicalDoses doses = {};
    double dose = -1.0, pH = 0.0, alk = 0.0, tds = 0.0;
    IDEALPH(dose, pHin, pH, c.setPoint, alkIn, alk, T, tdsIn, tds, c.code, c.maxDose, doses);
    ASSERT_GT(dose, 0.0) << c.what;
    EXPECT_EQ(std::fmod(dose, 0.5), 0.0) << c.what;
    EXPECT_EQ(pH, ph_of(c.code, dose)) << c.what;
    const double before = ph_of(c.code, dose - 0.5);
    if (c.code == 7) {
      EXPECT_LE(pH, c.setPoint) << c.what;
      EXPECT_GT(before, c.setPoint) << c.what;
    } else {
      EXPECT_GE(pH, c.setPoint) << c.what;
      EXPECT_LT(before, c.setPoint) << c.what;
    }
  }
  // A set point the feed already meets doses nothing; one out of reach doses the largest
  // step not above the maximum; a negative maximum runs nothing at all.
  ChemicalDoses doses = {};
  double dose = -1.0, pH = 0.0, alk = 0.0, tds = 0.0;
  IDEALPH(dose, pHin, pH, 8.0, alkIn, alk, T, tdsIn, tds, 7, 50.0, doses);
  EXPECT_EQ(dose, 0.0);
  IDEALPH(dose, pHin, pH, 12.0, alkIn, alk, T, tdsIn, tds, 1, 3.7, doses);
  EXPECT_EQ(dose, 3.5);
  EXPECT_EQ(pH, ph_of(1, 3.5));
  IDEALPH(dose, pHin, pH, 12.0, alkIn, alk, T, tdsIn, tds, 1, -1.0, doses);
  EXPECT_EQ(dose, 0.0);
  EXPECT_EQ(pH, pHin);
  EXPECT_EQ(alk, alkIn);
  EXPECT_EQ(tds, tdsIn);
}

TEST(DosingStep, OrganicCarbonRemovedBecomesSolidsAndParticulateCod) {
  // 2 mg/l of polyelectrolyte and DOC falling from 10 to 6 add 2 + 8 to the solids.
  double poly = 2.0;
  EXPECT_DOUBLE_EQ(COAGSOLCALC(50.0, 10.0, 6.0, poly, 1) - 50.0, 10.0);
  EXPECT_DOUBLE_EQ(COAGSOLCALC(50.0, 10.0, 6.0, poly, 0) - 50.0, 8.0);
  EXPECT_EQ(poly, 0.0);
  // Sorption k = B1 pH on the whole dose: DOC 10 falls to 6 when k M = 2/3.
  SorptionModel m;
  m.B1 = 1.0 / 15.0 / 7.0;
  EXPECT_DOUBLE_EQ(COAGM(10.0, 10.0, 7.0, m), 6.0);
  // The non-sorbable part Alpha pH - Beta of the DOC holds back as much dose.
  m.alpha = 0.1, m.beta = 0.6;
  EXPECT_DOUBLE_EQ(COAGM(10.0, 11.0, 7.0, m), 6.0);
  EXPECT_EQ(COAGM(10.0, 1.0, 7.0, m), 10.0);
  EXPECT_EQ(COAGM(0.0, 10.0, 7.0, m), 0.0);

  // The whole step: a removed fraction r moves r of the soluble CODs into the particulate.
  std::vector<double> F(93, 0.0), D(93, 0.0);
  F[0] = 100.0, F[1] = 20.0, F[2] = 7.2;
  F[kSolBOD - 1] = 30.0, F[kSolInertCOD - 1] = 20.0, F[kPartBOD - 1] = 5.0;
  F[kPartInertCOD - 1] = 4.0, F[kVolS - 1] = 40.0, F[kAlk - 1] = 5.0, F[kTds - 1] = 500.0;
  F[kDOC - 1] = 10.0;
  CoagulationSettings s;
  s.coagulant = 9, s.coagulantDose = 20.0, s.polySwitch = 1, s.polyDose = 2.0;
  s.sorption.B1 = 0.02;
  double Y[1] = {0.0}, DY[1] = {-1.0}, ePrev = 0.0;
  const CoagulationResult r = COAG(F.data(), D.data(), Y, DY, s, ePrev);
  ASSERT_GT(r.effectiveDose, 0.0);
  const double doc = D[kDOC - 1], removed = (10.0 - doc) / 10.0;
  EXPECT_DOUBLE_EQ(doc, COAGM(10.0, 20.0, D[2], s.sorption));
  ASSERT_GT(removed, 0.05);
  EXPECT_DOUBLE_EQ(D[kSolBOD - 1], 30.0 * (1.0 - removed));
  EXPECT_DOUBLE_EQ(D[kPartBOD - 1], 5.0 + 30.0 * removed);
  EXPECT_DOUBLE_EQ(D[kPartInertCOD - 1], 4.0 + 20.0 * removed);
  EXPECT_DOUBLE_EQ(D[kVolS - 1], 40.0 + 2.0 + 2.0 * (10.0 - doc));
  EXPECT_LT(D[kAlk - 1], 5.0) << "an iron salt consumes alkalinity";
  EXPECT_EQ(DY[0], 0.0);
  EXPECT_DOUBLE_EQ(r.rates[0], 2.0);
  EXPECT_DOUBLE_EQ(r.rates[2], 0.2);
  EXPECT_EQ(r.rates[1], 0.0);
  EXPECT_EQ(r.flocDiameter, 50.0);
}

TEST(FlocBlanket, DesludgingWindowsAndTheTakeOffLayer) {
  FlocBlanketSettings s;
  s.depth = 4.0, s.layers = 8, s.rate = 10.0, s.flocDensity = 1050.0, s.wetToDry = 20.0;
  std::vector<double> layers(16, 0.0);
  // Timed: 4 a day for 0.5 h draws from 0 to 0.5 h, 6 to 6.5 h, and so on.
  s.method = 3, s.frequency = 4, s.duration = 0.5;
  struct Window {
    double t;
    bool draws;
  };
  for (const Window& w :
       {Window{0.0, true}, Window{0.25, true}, Window{0.499, true}, Window{0.5, false},
        Window{3.0, false}, Window{5.99, false}, Window{6.0, true}, Window{6.4, true},
        Window{6.5, false}, Window{24.2, true}, Window{30.6, false}})
    EXPECT_EQ(sludge_draw(w.t, 200.0, layers.data(), s), w.draws ? 20.0 : 0.0) << w.t;
  // Once a day for 2 h: the first 2 h of each day.
  s.frequency = 1, s.duration = 2.0;
  EXPECT_EQ(sludge_draw(49.5, 200.0, layers.data(), s), 20.0);
  EXPECT_EQ(sludge_draw(50.5, 200.0, layers.data(), s), 0.0);
  // Continuous; never more than the inflow, nothing without one.
  s.method = 1;
  EXPECT_EQ(sludge_draw(3.0, 200.0, layers.data(), s), 20.0);
  s.rate = 150.0;
  EXPECT_EQ(sludge_draw(3.0, 200.0, layers.data(), s), 200.0);
  EXPECT_EQ(sludge_draw(3.0, 0.0, layers.data(), s), 0.0);
  s.rate = 10.0;
  // On blanket level: fraction Z / 1000 w / rho against the threshold 5 %; three layers
  // above it make a blanket 1.5 m high.
  s.method = 2, s.threshold = 5.0;
  for (int i = 0; i < 3; ++i) layers[2 * i + 1] = 3000.0;  // 5.7 %
  s.takeOff = 1.5;
  EXPECT_EQ(sludge_draw(0.0, 200.0, layers.data(), s), 20.0);
  s.takeOff = 1.6;
  EXPECT_EQ(sludge_draw(0.0, 200.0, layers.data(), s), 0.0);
  for (int i = 0; i < 8; ++i) layers[2 * i + 1] = 3000.0;
  s.takeOff = 4.0;
  EXPECT_EQ(sludge_draw(0.0, 200.0, layers.data(), s), 20.0) << "a full blanket reaches the top";
  // The take-off layer: the nearest, and at least the floor layer.
  EXPECT_EQ(take_off_layer(4.0, 4.0, 8), 8);
  EXPECT_EQ(take_off_layer(0.24, 4.0, 8), 1);
  EXPECT_EQ(take_off_layer(0.0, 4.0, 8), 1);
  EXPECT_EQ(take_off_layer(0.75, 4.0, 8), 2) << "halves away from zero";
  EXPECT_EQ(take_off_layer(1.0, 4.0, 1), 1);
}

TEST(FlocBlanket, SeedingCaptureAndTheCompactionLimit) {
  const double A = 10.0, dz = 0.5, rho = 1000.0, kf = 2.0, vt = 0.1;
  const double v[3] = {1.0, 1.0, 1.0};
  // No blanket anywhere and no flow: the free floc is captured at the seeding rate.
  {
    const double y[2] = {400.0, 0.0};
    double dy[2] = {};
    BLANKET(y, dy, A, 1, 1, 0.0, 0.0, dz, 0.0, v, rho, kf, 0.0, vt);
    const double C = kf * 400.0 / (rho * 1000.0) * 1e-6;
    EXPECT_DOUBLE_EQ(dy[0], -C / dz);
    EXPECT_DOUBLE_EQ(dy[1], C / dz);
  }
  // The middle layer is past 0.4 rho (400000 mg/l): nothing settles into it from above.
  {
    const double y[6] = {0.0, 1000.0, 0.0, 410000.0, 0.0, 2000.0};
    double dy[6] = {};
    BLANKET(y, dy, A, 3, 1, 0.0, 0.0, dz, 0.0, v, rho, kf, 0.0, vt);
    EXPECT_EQ(dy[5], 0.0) << "the top keeps its blanket";
    // The floor layer receives the limited flux from the middle one: min(J1, J2) = 1000.
    EXPECT_DOUBLE_EQ(dy[1], 1000.0 / dz);
    EXPECT_DOUBLE_EQ(dy[3], -1000.0 / dz);
  }
  // With flow the layers conserve what they exchange: the change of the total is what
  // enters at the floor less what leaves at the top and at the take-off.
  {
    const double y[6] = {30.0, 1500.0, 20.0, 900.0, 10.0, 100.0};
    double dy[6] = {};
    const double Q = 50.0, Qs = 5.0, Cs = 60.0;
    BLANKET(y, dy, A, 3, 2, Q, Q - Qs, dz, Qs, v, rho, kf, Cs, vt);
    double change = 0.0;
    for (double d : dy) change += d * dz * A;
    const double expected = Q * Cs - Qs * (20.0 + 900.0) - (Q - Qs) * (10.0 + 100.0);
    EXPECT_NEAR(change, expected, 1e-9 * Q * Cs);
  }
}

}  // namespace
