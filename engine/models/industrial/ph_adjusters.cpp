#include "models/industrial/ph_adjusters.h"

#include "models/asm/whole_number.h"
#include "models/hydraulic/stream_records.h"
#include "models/industrial/charge_balance.h"
#include "models/industrial/stream_access.h"

namespace velda::engine {
namespace {

using industrial::C;

// Signed equivalents of reagents 1 to 5: positive for a base, negative for an acid.
constexpr double kEquivalents[] = {1.0, 2.0, 1.0, -1.0, -2.0};

// Applies a dose D > 0 of reagent k to the outlet's pH and alkalinity; any other
// reagent number changes nothing.
void apply_reagent(OneBased<double> out, int k, double D) {
  if (k < 1 || k > 5) return;
  const double eq = kEquivalents[k - 1] * D;
  const double pH = out(kPH);
  double h = industrial::hydrogen_ions(pH), w = industrial::hydroxide_ions(pH);
  if (eq > 0.0) w += eq;
  else h -= eq;
  out(kPH) = industrial::charge_balance_pH(h, w);
  out(C(industrial::kAlkalinity)) += 1000.0 * eq;
}

}  // namespace

void PH_ADJUSTER(double* S, ProcessRecord PR, const double* Up) {
  const auto U = one_based(Up);
  const auto in = industrial::record(S, PR.inlet(1));
  auto out = industrial::record(S, PR.outlet(1));
  hydraulic::copy_record(out, in);
  const double Q = in(kFlow);
  if (!(Q > 0.0)) return;
  const double D = whole_number(U(2)) == 2 ? U(4) * U(5) / (Q * 1000.0) : U(3) * 0.001;
  if (!(D > 0.0)) return;
  apply_reagent(out, whole_number(U(1)), D);
}

void PH_ADJUSTER2(double* S, ProcessRecord PR) {
  const auto in = industrial::record(S, PR.inlet(1));
  const auto dosing = industrial::record(S, PR.inlet(2));
  auto out = industrial::record(S, PR.outlet(1));
  hydraulic::copy_record(out, in);
  const double Q1 = in(kFlow), Q2 = dosing(kFlow), Q = Q1 + Q2;
  out(kFlow) = Q;
  if (!(Q > 0.0)) return;
  out(kTemperature) = (Q1 * in(kTemperature) + Q2 * dosing(kTemperature)) / Q;
  // Both streams leave mixed: what either carries is diluted by the other's water. The
  // dosing stream's reagents are spent on the pH and the alkalinity below.
  for (int e = kFirstComponent; e <= kStreamLength; ++e) {
    const bool reagent = e >= C(60) && e <= C(64);
    out(e) = (Q1 * in(e) + (reagent ? 0.0 : Q2 * dosing(e))) / Q;
  }
  for (int k = 1; k <= 5; ++k) {
    const double D = Q2 / Q * dosing(C(65 - k));
    if (D > 0.0) apply_reagent(out, k, D);
  }
}

}  // namespace velda::engine
