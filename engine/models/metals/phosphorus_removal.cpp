#include "models/metals/phosphorus_removal.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/hydraulic/stream_records.h"
#include "models/metals/carbonate_system.h"
#include "models/metals/metal_phosphate.h"
#include "models/settlers/phosphate_precipitation.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

// States by the stream element they hold (state k is element k + 2).
constexpr int kT = 1, kFirst = 2, kLast = 45, kNonVolS = 8, kSolPO4 = 13, kMeOH = 25, kMeP = 26,
              kAlk = 27, kTds = 28, kSolubleMetal = 30, kCT = 46;
constexpr int kToElement = 2;

// The metal dosed per volume of tank and hour: by the dosing flow, or per volume of
// the water passing through at flow Q.
double dose_rate(double DM, double QM, double Q, double V) {
  return DM > 0.0 ? DM * QM / V : -DM * Q / V;
}

// Outlet flow, temperature, the 44 components from the states, and the industrial
// compounds and digestion components from the inlet, diluted by the dose water that
// leaves with them (the dose carries none of them).
void write_mixed_outlet(OneBased<double> out, OneBased<const double> in, double QM,
                        OneBased<const double> Y) {
  const double Q = in(kFlow), Qout = Q + QM;
  out(kFlow) = Qout;
  out(kTemperature) = Y(kT);
  for (int k = kFirst; k <= kLast; ++k) out(k + kToElement) = Y(k);
  hydraulic::pass_on(out, in, hydraulic::kFirstIndustrialElement, hydraulic::kLastDigestionElement,
                     Qout > 0.0 ? Q / Qout : 0.0);
}

// The rate tank precipitates a g of hydroxide into b g of metal phosphate per g of
// phosphorus (its operation values 7 and 8).
metal_phosphate::Measure own_measure(OneBased<const double> OP) { return {OP(7), OP(8)}; }

// The equilibrium tank's metal: iron for exactly 1, else aluminium.
metal_phosphate::Metal metal_of(OneBased<const double> OP) {
  return OP(3) == 1.0 ? metal_phosphate::Metal::iron : metal_phosphate::Metal::aluminium;
}

bool tank_fits(const FlowsheetBlock& fb, ProcessRecord pr, int operations, int states) {
  if (!checks::stream_present(fb, pr.inlet(1)) || !checks::stream_present(fb, pr.outlet(1)) ||
      !checks::parameters_fit(fb, pr, 1) || !checks::operations_fit(fb, pr, operations) ||
      !checks::states_fit(fb, pr, states))
    return false;
  const double V = one_based(parameter_slice(fb, pr))(1);
  return std::isfinite(V) && V > 0.0;  // every derivative divides by it
}

}  // namespace

void PREM1(const double* S, ProcessRecord PR, const double* p, const double* op, const double* y,
           double* dy) {
  const OneBased<const double> P(p), OP(op), Y(y);
  const auto DY = one_based(dy);
  const auto in = stream_record(S, PR.inlet(1));
  const double Q = in(kFlow), V = P(1), QM = OP(2);
  const double D = Q / V, E = QM / V + D;
  DY(kT) = (Q + QM) * (in(kTemperature)-Y(kT)) / V;
  double fed[kLast + 1];
  for (int k = kFirst; k <= kLast; ++k) fed[k] = in(k + kToElement);
  // The feed's precipitates read into the tank's own stoichiometry.
  metal_phosphate::reweigh(fed[kMeOH], fed[kMeP], fed[kSolPO4], fed[kNonVolS],
                           metal_phosphate::kRecordMeasure, own_measure(OP));
  for (int k = kFirst; k <= kLast; ++k) DY(k) = D * fed[k] - E * Y(k);
  // The metal dosed becomes hydroxide and solids alike.
  const double dose = dose_rate(OP(1), QM, Q, V);
  DY(kMeOH) += dose;
  DY(kNonVolS) += dose;
  // Precipitation and redissolution by the shared kinetics, with no dose of their own.
  const double X[6] = {Y(kNonVolS), Y(kSolPO4), Y(kMeOH), Y(kMeP), Y(kAlk), Y(kT)};
  double DX[6] = {};
  ASM2PREM(0.0, 0.0, 0.0, V, OP.at(3), X, DX);
  DY(kNonVolS) += DX[0];
  DY(kSolPO4) += DX[1];
  DY(kMeOH) += DX[2];
  DY(kMeP) += DX[3];
  DY(kAlk) += DX[4];
}

void PREM1S(double* S, ProcessRecord PR, const double* op, const double* y) {
  const OneBased<const double> OP(op), Y(y);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto out = stream_record(S, PR.outlet(1));
  write_mixed_outlet(out, in, OP(2), Y);
  out(kPH) = in(kPH) > 0.0 ? in(kPH) : 7.0;
  // The tank's precipitates (written as its states) in the stream's measure, whatever its
  // a and b.
  metal_phosphate::reweigh(out(kMeOH + kToElement), out(kMeP + kToElement),
                           out(kSolPO4 + kToElement), out(kNonVolS + kToElement), own_measure(OP),
                           metal_phosphate::kRecordMeasure);
}

void PREM2(const double* S, ProcessRecord PR, const double* p, const double* op, const double* y,
           double* dy) {
  const OneBased<const double> P(p), OP(op), Y(y);
  const auto DY = one_based(dy);
  const auto in = stream_record(S, PR.inlet(1));
  const auto out = stream_record(S, PR.outlet(1));
  const double Qin = in(kFlow), Qout = out(kFlow), V = P(1);
  DY(kT) = Qout * (in(kTemperature)-Y(kT)) / V;
  for (int k = kFirst; k <= kLast; ++k) DY(k) = (Qin * in(k + kToElement) - Qout * Y(k)) / V;
  DY(kMeOH) += dose_rate(OP(1), OP(2), Qout, V);
  // The tank keeps its solids beside its precipitates: the feed's precipitates leave
  // its solids on entry, to be weighed again with what the outlet carries precipitated.
  const double fedPrecipitates =
      metal_phosphate::record_solids(metal_of(OP), in(kMeP + kToElement), in(kMeOH + kToElement));
  DY(kNonVolS) -= Qin * fedPrecipitates / V;
  double CTin = 0.0;
  CTCALC(in(kTemperature), in(kAlk + kToElement), in(kTds + kToElement), CTin, in(kPH));
  DY(kCT) = (Qin * CTin - Qout * Y(kCT)) / V;
}

void PREM2S(double* S, ProcessRecord PR, const double* op, const double* y) {
  const OneBased<const double> OP(op), Y(y);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto out = stream_record(S, PR.outlet(1));
  write_mixed_outlet(out, in, OP(2), Y);
  const auto metal = metal_of(OP);
  double pH = 0.0;
  PHCALC(Y(kT), Y(kAlk), Y(kTds), Y(kCT), pH);
  double Pprec = 0.0, hydroxide = 0.0, M = 0.0;
  if (metal == metal_phosphate::Metal::iron)
    FEPREMOVAL(pH, Y(kSolPO4), Y(kMeOH), Y(kT), Pprec, hydroxide, M);
  else ALPREMOVAL(pH, Y(kSolPO4), Y(kMeOH), Y(kT), Pprec, hydroxide, M);
  // The precipitate binds r mol of metal per mol of phosphorus; what neither precipitate
  // takes stays dissolved. The outlet carries the precipitate in the stream's measure,
  // beside the metal phosphate that came in with the feed.
  const auto mc = metal_phosphate::constants_of(metal);
  const double bound = Pprec / 30.97 * mc.r * mc.atomic;
  const auto r = metal_phosphate::in_record(Pprec, bound + hydroxide, Y(kMeOH) - bound - hydroxide);
  out(kSolPO4 + kToElement) = Y(kSolPO4) - r.phosphorus;
  out(kMeOH + kToElement) = r.hydroxide;
  out(kMeP + kToElement) = Y(kMeP) + r.metalPhosphate;
  out(kSolubleMetal + kToElement) = Y(kSolubleMetal) + r.soluble;
  out(kNonVolS + kToElement) =
      Y(kNonVolS) +
      metal_phosphate::record_solids(metal, out(kMeP + kToElement), out(kMeOH + kToElement));
  out(kPH) = pH;
}

bool prem1_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return tank_fits(fb, pr, kPrem1Operations, kPrem1States);
}
bool prem2_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return tank_fits(fb, pr, kPrem2Operations, kPrem2States);
}

}  // namespace velda::engine
