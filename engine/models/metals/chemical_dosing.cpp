#include "models/metals/chemical_dosing.h"

#include <algorithm>
#include <cmath>

#include "common/engine_arrays.h"
#include "models/metals/carbonate_system.h"
#include "models/metals/metal_phosphate.h"

namespace velda::engine {
namespace {

// Per chemical code: the molar mass (mg/mol), the moles of active ion per mole dosed, and
// the equivalents of alkalinity, moles of carbonate and ionic strength each such mole adds.
struct Chemical {
  double M, f, alkalinity, carbonate, ionic;
};
constexpr Chemical kChemicals[kChemicalCodes + 1] = {
    {1.0, 0.0, 0.0, 0.0, 0.0},        // not a code
    {74094.0, 1.0, 2.0, 0.0, 3.0},    // 1 lime
    {44010.0, 1.0, 0.0, 1.0, 0.0},    // 2 carbon dioxide
    {39997.0, 1.0, 1.0, 0.0, 1.0},    // 3 sodium hydroxide
    {84007.0, 1.0, 1.0, 1.0, 1.0},    // 4 sodium bicarbonate
    {105989.0, 1.0, 2.0, 1.0, 3.0},   // 5 sodium carbonate
    {36461.0, 1.0, -1.0, 0.0, 0.5},   // 6 hydrochloric acid
    {98073.0, 1.0, -2.0, 0.0, 2.0},   // 7 sulphuric acid
    {26981.5, 1.5, -2.0, 0.0, 2.0},   // 8 aluminium coagulant, as Al
    {55847.0, 1.5, -2.0, 0.0, 2.0},   // 9 iron coagulant, as Fe
    {26981.5, 1.0, -1.0, 0.0, 0.5},   // 10 aluminium coagulant, as Al
    {55847.0, 3.0, -1.0, 0.0, 0.5},   // 11 iron coagulant, as Fe
    {55847.0, 1.5, -2.0, 0.0, 2.0}};  // 12 iron coagulant, as Fe

// Ionic strength (mol/l) per mg/l of dissolved solids.
constexpr double kTdsPerIonicStrength = 40000.0;
constexpr double kIdealStep = 0.5;             // mg/l
constexpr double kIdealScanSteps = 4000.0;     // beyond, the first step is found by halving
constexpr double kErrorScale = 100.0 * 0.125;  // % of an 8-pH-unit span per pH unit

constexpr int kFlowE = kFlow, kTempE = kTemperature;
constexpr int kSolBOD = 5, kSolInertCOD = 6, kPartBOD = 7, kPartInertCOD = 8, kVolS = 9,
              kNonVolS = 10, kSolPO4 = 15, kMeOH = 27, kMeP = 28, kAlk = 29, kTds = 30,
              kSolubleMetal = 32, kDOC = 41;

bool reached(int code, double pH, double setPoint) {
  if (raises_ph(code)) return pH >= setPoint;
  if (lowers_ph(code)) return pH <= setPoint;
  return false;
}

}  // namespace

bool raises_ph(int code) { return code == 1 || code == 3 || code == 4 || code == 5; }
bool lowers_ph(int code) { return code == 2 || code == 6 || code == 7; }

void DOSEPH(double T, double pHin, double& pHout, double alkIn, double& alkOut, double tdsIn,
            double& tdsOut, const ChemicalDoses& doses) {
  double pH = pHin, A = alkIn * 0.001, I = tdsIn / kTdsPerIonicStrength, CT = 1.0;
  double species[5] = {}, asCaCO3 = 0.0;
  SICALC1(T, A, species, I, 2, CT, pH, asCaCO3);
  double dA = 0.0;
  for (int c = 1; c <= kChemicalCodes; ++c) {
    const Chemical& k = kChemicals[c];
    const double m = doses[c] * k.f / k.M;
    dA += k.alkalinity * m;
    CT += k.carbonate * m;
    I += k.ionic * m;
  }
  A += dA;
  SICALC1(T, A, species, I, 1, CT, pH, asCaCO3);
  pHout = pH;
  tdsOut = I * kTdsPerIonicStrength;
  // Back on the stream's scale: what the doses added, in mmol/l, to what came in.
  alkOut = std::max(0.0, alkIn + 1000.0 * dA);
}

double ph_control_error(int code, double measuredPH, double setPoint, double deadBand) {
  double e = 0.0;
  if (raises_ph(code)) e = setPoint - measuredPH;
  else if (lowers_ph(code)) e = measuredPH - setPoint;
  if (std::fabs(e) <= deadBand) e = 0.0;
  return e * kErrorScale;
}

double CHEMPID2(double gain, double Ti, double bias, double ePrev, const double* Y, double* DY) {
  double u = 0.0;
  if (Ti > 0.0) {
    DY[0] = ePrev;
    u = gain * (Y[0] / Ti + ePrev);
  } else {
    DY[0] = 0.0;
    u = gain * ePrev;
  }
  return u + bias;
}

void CALCDO(double& dose, double measuredPH, double setPoint, int code, double bias,
            const double* Y, double* DY, double deadBand, double gain, double Ti, double maxDose,
            double& ePrev) {
  const double e = ph_control_error(code, measuredPH, setPoint, deadBand);
  const double u = std::min(CHEMPID2(gain, Ti, bias, ePrev, Y, DY), 100.0);
  dose = std::max(0.0, u * maxDose / 100.0);
  // Each evaluation acts on the error of the one before.
  ePrev = e;
}

void PIDPH(double& dose, double measuredPH, double pHin, double& pHout, double alkIn,
           double& alkOut, double T, double tdsIn, double& tdsOut, int code, double setPoint,
           const double* Y, double* DY, double deadBand, double gain, double Ti, double maxDose,
           ChemicalDoses& doses, double& ePrev) {
  CALCDO(dose, measuredPH, setPoint, code, 0.0, Y, DY, deadBand, gain, Ti, maxDose, ePrev);
  if (code >= 1 && code <= kChemicalCodes) doses[code] = dose;
  DOSEPH(T, pHin, pHout, alkIn, alkOut, tdsIn, tdsOut, doses);
}

void IDEALPH(double& dose, double pHin, double& pHout, double setPoint, double alkIn,
             double& alkOut, double T, double tdsIn, double& tdsOut, int code, double maxDose,
             ChemicalDoses& doses) {
  dose = 0.0;
  if (!(maxDose >= 0.0) || code < 1 || code > kChemicalCodes) {
    pHout = pHin, alkOut = alkIn, tdsOut = tdsIn;
    return;
  }
  // Step k doses 0.5 k mg/l; the result is the last step tried.
  const auto attempt = [&](double k) {
    dose = k * kIdealStep;
    doses[code] = dose;
    DOSEPH(T, pHin, pHout, alkIn, alkOut, tdsIn, tdsOut, doses);
    return reached(code, pHout, setPoint);
  };
  const double last = std::min(std::floor(maxDose / kIdealStep), 0x1p52);
  if (last <= kIdealScanSteps) {
    for (double k = 0.0; k <= last; k += 1.0)
      if (attempt(k)) return;
    return;
  }
  // A dose range too wide to walk: the pH moves one way with the dose, so the first step
  // that reaches the set point is found by halving between one that does not and one that
  // does.
  if (attempt(0.0) || !attempt(last)) return;
  double lo = 0.0, hi = last;
  while (hi - lo > 1.0) {
    const double mid = std::floor(0.5 * (lo + hi));
    (attempt(mid) ? hi : lo) = mid;
  }
  attempt(hi);
}

double COAGM(double docIn, double M, double pH, const SorptionModel& m) {
  const double nonSorbable = std::max(0.0, docIn * (m.alpha * pH - m.beta));
  const double available = std::max(0.0, M - nonSorbable);
  double k = 0.0;
  if (docIn > 0.0) {
    const double x1 = m.A1 * std::pow(docIn, m.A2), x2 = m.B1 * std::pow(docIn, m.B2),
                 x3 = m.C1 * std::pow(docIn, m.C2);
    k = std::max(0.0, x2 * pH - x1 - x3 * pH * pH);
  }
  return docIn / (1.0 + k * available);
}

double COAGSOLCALC(double solidsIn, double docIn, double docOut, double& polyDose, int polySwitch) {
  if (polySwitch != 1) polyDose = 0.0;
  return solidsIn + polyDose + 2.0 * (docIn - docOut);
}

CoagulationResult COAG(const double* f, double* d, const double* Y, double* DY,
                       const CoagulationSettings& s, double& ePrev) {
  const OneBased<const double> F(f);
  const auto D = one_based(d);
  for (int k = 1; k <= kStreamLength; ++k) D(k) = F(k);
  // The totals that the equilibrium partitions: the metal phosphate of the feed holds its
  // phosphorus and metal in the stream's measure.
  using metal_phosphate::kRecordMetalPerP, metal_phosphate::kRecordPrecipitatePerP;
  double MT = F(kMeOH) + F(kSolubleMetal) + kRecordMetalPerP / kRecordPrecipitatePerP * F(kMeP);
  const double PT = F(kSolPO4) + F(kMeP) / kRecordPrecipitatePerP, ST = F(kVolS) + F(kNonVolS);

  ChemicalDoses doses = {};
  if (s.coagulant >= 1 && s.coagulant <= kChemicalCodes) doses[s.coagulant] = s.coagulantDose;
  MT += s.coagulantDose;

  CoagulationResult r;
  const double T = D(kTempE), pHin = F(kPH), alkIn = F(kAlk), tdsIn = D(kTds);
  double pHout = pHin, alkOut = alkIn, tdsOut = tdsIn;
  if (s.control == 1 && s.method == 1) {
    PIDPH(r.adjusterDose, s.measuredPH, pHin, pHout, alkIn, alkOut, T, tdsIn, tdsOut, s.adjuster,
          s.setPoint, Y, DY, s.deadBand, s.gain, s.integralTime, s.maxDose, doses, ePrev);
  } else if (s.control == 1) {
    IDEALPH(r.adjusterDose, pHin, pHout, s.setPoint, alkIn, alkOut, T, tdsIn, tdsOut, s.adjuster,
            s.maxDose, doses);
    DY[0] = 0.0;
  } else {
    if (s.adjuster >= 1 && s.adjuster <= kChemicalCodes) {
      doses[s.adjuster] = s.fixedDose;
      r.adjusterDose = s.fixedDose;
    }
    DOSEPH(T, pHin, pHout, alkIn, alkOut, tdsIn, tdsOut, doses);
    DY[0] = 0.0;
  }
  D(kPH) = pHout;
  D(kTds) = tdsOut;

  double Pprec = 0.0, solids = 0.0, soluble = 0.0;
  METPEQ(D(kPH), PT, MT, D(kTempE), s.coagulant, Pprec, solids, soluble);
  const auto held = metal_phosphate::in_record(Pprec, MT - soluble, soluble);
  D(kMeP) = held.metalPhosphate;
  D(kSolubleMetal) = held.soluble;
  D(kMeOH) = held.hydroxide;
  D(kSolPO4) = std::max(0.0, PT - held.phosphorus);
  // The feed's precipitates are among its solids already: only what precipitates beyond
  // them adds, each weighed by the coagulant's formula.
  const auto m = s.coagulant == 8 || s.coagulant == 10 ? metal_phosphate::Metal::aluminium
                                                       : metal_phosphate::Metal::iron;
  D(kNonVolS) += metal_phosphate::record_solids(m, D(kMeP), D(kMeOH)) -
                 metal_phosphate::record_solids(m, F(kMeP), F(kMeOH));

  r.effectiveDose = s.coagulantDose < soluble ? 0.0 : s.coagulantDose;
  D(kDOC) = COAGM(F(kDOC), r.effectiveDose, D(kPH), s.sorption);
  const double removed = F(kDOC) > 0.0 ? (F(kDOC) - D(kDOC)) / F(kDOC) : 0.0;
  double poly = s.polyDose;
  D(kVolS) += COAGSOLCALC(ST, F(kDOC), D(kDOC), poly, s.polySwitch) - ST;
  const double dB = removed * D(kSolBOD), dC = removed * D(kSolInertCOD);
  D(kPartBOD) += dB;
  D(kPartInertCOD) += dC;
  D(kSolBOD) -= dB;
  D(kSolInertCOD) -= dC;
  D(kAlk) = alkOut;

  const double Q = std::max(0.0, F(kFlowE));
  r.rates[0] = s.coagulantDose * Q / 1000.0;
  r.rates[1] = r.adjusterDose * Q / 1000.0;
  r.rates[2] = poly * Q / 1000.0;
  return r;
}

}  // namespace velda::engine
