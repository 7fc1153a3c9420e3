#pragma once
// The dosing step of the chemically assisted settler: a metal coagulant, optionally a
// polyelectrolyte and a pH-adjusting chemical are added to the feed; the carbonate system
// gives the dosed water's pH, alkalinity and dissolved solids; metal hydroxide and metal
// phosphate precipitate at equilibrium; organic carbon sorbs onto the coagulant, and what
// it removes and the polymer added become suspended solids. The pH adjuster is dosed at a
// fixed rate, by a proportional-integral controller on the measured pH, or by an ideal
// search for the dose that reaches the set point.
//
// Alkalinity is on one scale throughout: the streams carry mmol/l, the carbonate solver
// takes and returns equivalents per litre (mmol/l / 1000), and the dose equivalents add to
// it in mol/l, so that nothing dosed leaves the alkalinity as it came.

namespace velda::engine {

// Chemical codes 1 to 12: the pH adjusters 1 to 7 (1, 3, 4, 5 raise the pH; 2, 6, 7 lower
// it), the coagulants 8 to 12 (aluminium 8 and 10, iron 9, 11 and 12).
inline constexpr int kChemicalCodes = 12;
// Doses in mg/l by chemical code; element 0 is not used.
using ChemicalDoses = double[kChemicalCodes + 1];

bool raises_ph(int code);
bool lowers_ph(int code);

// The carbonate chemistry of a set of doses on a water at T degC of pH pHin, alkalinity
// alkIn (mmol/l) and dissolved solids tdsIn (mg/l): the dosed water's pH, alkalinity
// (mmol/l, never below 0) and dissolved solids.
void DOSEPH(double T, double pHin, double& pHout, double alkIn, double& alkOut, double tdsIn,
            double& tdsOut, const ChemicalDoses& doses);

// The controller's error (% of an 8-pH-unit span) at measured pH for adjuster code: set
// point less pH for the raising chemicals, pH less set point for the lowering ones, 0 for
// other codes and within the dead band.
double ph_control_error(int code, double measuredPH, double setPoint, double deadBand);

// The controller's output (%) from the error of the evaluation before, ePrev, and the
// integral Y(1); writes DY(1): ePrev with an integral action (Ti > 0), else 0.
double CHEMPID2(double gain, double Ti, double bias, double ePrev, const double* Y, double* DY);
// The controlled dose (mg/l) of adjuster code from the measured pH; the scaled error of
// this evaluation replaces ePrev once the dose is formed.
void CALCDO(double& dose, double measuredPH, double setPoint, int code, double bias,
            const double* Y, double* DY, double deadBand, double gain, double Ti, double maxDose,
            double& ePrev);
// CALCDO's dose, and DOSEPH of it with the doses already set, on the feed's pH.
void PIDPH(double& dose, double measuredPH, double pHin, double& pHout, double alkIn,
           double& alkOut, double T, double tdsIn, double& tdsOut, int code, double setPoint,
           const double* Y, double* DY, double deadBand, double gain, double Ti, double maxDose,
           ChemicalDoses& doses, double& ePrev);
// The first multiple of 0.5 mg/l, from 0 up to maxDose, whose pH reaches the set point
// (the last one tried when none does); a negative maxDose doses nothing and leaves the
// water as it came.
void IDEALPH(double& dose, double pHin, double& pHout, double setPoint, double alkIn,
             double& alkOut, double T, double tdsIn, double& tdsOut, int code, double maxDose,
             ChemicalDoses& doses);

// Organic carbon left (mg/l) after sorption on the effective coagulant dose M at pH.
struct SorptionModel {
  double alpha = 0.0, beta = 0.0;
  double A1 = 0.0, A2 = 0.0, B1 = 0.0, B2 = 0.0, C1 = 0.0, C2 = 0.0;
};
double COAGM(double docIn, double M, double pH, const SorptionModel& m);
// The suspended solids after dosing: those of the feed, the polyelectrolyte (counted only
// when its switch is 1, else its dose becomes 0) and twice the organic carbon removed.
double COAGSOLCALC(double solidsIn, double docIn, double docOut, double& polyDose, int polySwitch);

// What the settler's derivative routine hands the dosing step.
struct CoagulationSettings {
  int coagulant = 8, polySwitch = 0, adjuster = 0, control = 0, method = 0;
  double deadBand = 0.0, gain = 0.0, integralTime = 0.0, maxDose = 0.0;
  double setPoint = 0.0, fixedDose = 0.0, measuredPH = 7.0;
  double coagulantDose = 0.0, polyDose = 0.0;
  SorptionModel sorption;
};
struct CoagulationResult {
  double flocDiameter = 50.0;  // micrometres
  double adjusterDose = 0.0, effectiveDose = 0.0;
  double rates[3] = {};  // kg/h: coagulant, pH adjuster, polyelectrolyte
};
// The dosed stream D (93 values) of the feed F; writes DY(1), the controller integral's
// derivative. ePrev is the controlled unit's previous error, kept by its run. The feed's
// and the dosed stream's metal phosphate are in the stream's measure
// (models/metals/metal_phosphate.h): the equilibrium re-partitions the phosphorus and the
// metal that the feed's carries with the rest, and the solids gain only what precipitates
// beyond the feed's precipitates, by the coagulant's formula.
CoagulationResult COAG(const double* F, double* D, const double* Y, double* DY,
                       const CoagulationSettings& s, double& ePrev);

}  // namespace velda::engine
