/*
 * Cools a water stream by a time-dependent heat demand, stops at a floor temperature, and reports
 * the part of the demand left over.
 */
#include "models/site_energy/heat_demand.h"

#include <algorithm>
#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/digestion/gas_links.h"
#include "models/hydraulic/stream_records.h"

namespace velda::engine {
namespace {

constexpr double kReturnMargin = 5.0;  // K above the minimum return temperature

}  // namespace

void CALCHEATDEMAND(double t, ProcessRecord PR, double* S, const double* u, double* o) {
  const auto U = one_based(u);
  // Demand and minimum return temperature share this fraction, which is not held to 0 to 1: past
  // U(6) both lines run on at the same slope.
  const double f = (t - U(1)) / (U(6) - U(1));
  const double Q = U(2) + (U(7) - U(2)) * f;
  const double Tm = U(3) + (U(8) - U(3)) * f;
  const auto in = hydraulic::stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto out = hydraulic::stream_record(S, PR.outlet(1));
  hydraulic::copy_record(out, in);
  const double F = in(kFlow), Tin = in(kTemperature);
  // Without water nothing of the demand is met.
  if (F <= 0.0) {
    o[0] = Q;
    return;
  }
  double Tout = (Tin * kWaterHeatCapacity * F - Q) / (kWaterHeatCapacity * F);
  double unmet = 0.0;
  if (Tout <= Tm + kReturnMargin) {
    // With a floor of 65, water at 70 that the full demand would cool to 62 leaves at 65, so 3/8
    // of the demand is unmet. Water arriving at 63 keeps its temperature, since the minimum with
    // Tin prevents heating it, and the whole demand is unmet.
    Tout = std::min(Tm + kReturnMargin, Tin);
    unmet = Q - F * kWaterHeatCapacity * (Tin - Tout);
  }
  out(kTemperature) = Tout;
  o[0] = unmet;
}

bool heat_demand_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::stream_present(fb, pr.inlet(1)) || !checks::stream_present(fb, pr.outlet(1)) ||
      !checks::operations_fit(fb, pr, kHeatDemandOperations) || !checks::outputs_fit(fb, pr, 1))
    return false;
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  // The interpolation divides by the span between the two times.
  return std::isfinite(U(1)) && std::isfinite(U(6)) && U(6) != U(1);
}

}  // namespace velda::engine
