#include "models/site_energy/chp.h"

#include <algorithm>
#include <cmath>

#include "common/smooth_switch.h"
#include "models/asm/slice_checks.h"
#include "models/digestion/gas_links.h"
#include "models/hydraulic/stream_records.h"
#include "models/site_energy/combustion.h"
#include "models/site_energy/electricity_demand.h"
#include "models/sludge_energy/ambient_data.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

enum Operation {
  kDemand = 1,
  kSiteDemand,
  kCalorificValue,
  kWaterFlow,
  kMaximumOutput,
  kMaximumElectrical,
  kMaximumThermal,
  kAirFuelRatio,
  kMaximise,
  kRelativeHumidity,
  kPoints
};
constexpr int kCurve = 12;
constexpr double kOutletLimit = 99.99;  // °C
// The load loop of maximised generation ends when P no longer changes, or after this.
constexpr int kLoadLoopLimit = 200;
// The band of the draw's cap, as a share of the need. Over a hundredth the draw bent so
// sharply as a holder ran down to its offer that a stiff method at loose tolerances
// crossed it with a step that left the mass held 3 % off at the end of the day.
constexpr double kDrawBand = 0.05;

}  // namespace

double INTERPOLATE(double x, const double* table, int n, int column) {
  auto row = [&](int k, int c) { return table[3 * (k - 1) + c]; };
  if (n == 1) return row(1, column) / 100.0;
  int next = 0;
  for (int k = 2; k <= n; ++k) {
    if (row(k, 0) >= x) {
      next = k;
      break;
    }
  }
  if (next == 0) return row(n, column) / 100.0;
  const int k = next - 1;
  const double f = (x - row(k, 0)) / (row(next, 0) - row(k, 0));
  return (row(k, column) + (row(next, column) - row(k, column)) * f) / 100.0;
}

void CHP1S(double t, ProcessRecord PR, double* S, const double* u, double* o,
           ElectricityDemand* electricity, const FlowsheetBlock& fb) {
  const auto U = one_based(u);
  auto O = one_based(o);
  const double Tair = AIRTEMP(t), RH = RELHUMIDITY(t);
  auto waterIn = stream_record(S, PR.inlet(1));
  auto fuelLink = stream_record(S, PR.inlet(2));
  auto waterOut = stream_record(S, PR.outlet(1));
  auto flue = stream_record(S, PR.outlet(2));
  const int n = static_cast<int>(std::trunc(U(kPoints)));
  const double* curve = u + (kCurve - 1);
  const double maxOut = U(kMaximumOutput), afr = U(kAirFuelRatio), Fw = U(kWaterFlow);
  const bool site = U(kSiteDemand) == 1.0 && electricity;
  const bool maximise = U(kMaximise) != 0.0;

  const double siteDemand = site ? electricity->demand(t, fb) : 0.0;
  const double Pset = std::min(U(kDemand) + siteDemand, maxOut);
  double P = maximise ? maxOut : Pset;

  hydraulic::copy_record(waterOut, waterIn);
  waterIn(kFlow) = Fw;
  waterOut(kFlow) = Fw;

  const bool noMethane = fuelLink(kGasCH4) <= 0.0;
  const Fuel fuel = fuel_of(OneBased<const double>(fuelLink.data()));
  O(5) = 0.0;
  if (noMethane) fuelLink(kGasFlow) = 0.0;

  // Maximised, the unit burns the fuel of its maximum output capped at what the holder
  // offers, rounded as a set point's draw is (below), and its load follows that fuel.
  double etaT = 0.0, Qf = 0.0, F = 0.0, available = 0.0, target = 0.0;
  for (int pass = 0;; ++pass) {
    const double load = P / maxOut * 100.0;
    const double etaE = INTERPOLATE(load, curve, n, 1) * U(kMaximumElectrical) / 100.0;
    etaT = INTERPOLATE(load, curve, n, 2) * U(kMaximumThermal) / 100.0;
    Qf = P / etaE;
    F = Qf * 3600.0 / kMethaneCalorificValue / completeness(afr, fuel.xCH4) / fuel.xCH4;
    if (!noMethane) fuelLink(kGasFlow) = F;
    available = fuelLink(kHolderMass) + fuelLink(kHolderNetInflow);
    if (pass == 0) target = smooth_cap(F, smooth_positive(available, kDrawBand * F), kDrawBand * F);
    if (!maximise || P == Pset || F <= target || pass >= kLoadLoopLimit) break;
    const double next = P * target / F;
    if (next == P) break;
    P = next;
  }

  double mp = 0.0;
  auto purchase = [&](double energy) {
    O(5) = energy / U(kCalorificValue) / 1000.0;
    mp = O(5) / kMolarVolume * kMolarMassCH4;
  };
  if (!noMethane && P == Pset) {
    // Held at its set point, the unit draws its need capped at what the holder offers,
    // rounded over a twentieth of the need: the offer falls as the holder nears its
    // minimum, and a hard cap there would switch the holder's outflow across a surface of
    // its states. The energy the biogas does not bring is bought: the need's share not
    // burnt, which rises from 0 as the draw falls below the need.
    const double band = kDrawBand * F;
    const double burnt = smooth_cap(F, smooth_positive(available, band), band);
    fuelLink(kGasFlow) = burnt;
    if (burnt < F) purchase(Qf * 3600.0 * (1.0 - burnt / F));
  } else if (!noMethane && available < F) {
    // Maximised, the load has followed the gas there is: what is still short of it (the
    // load loop's last rounding) is bought.
    fuelLink(kGasFlow) = available;
    purchase(Qf * 3600.0 - fuel.xCH4 * available * kMethaneCalorificValue);
  }
  if (noMethane || fuelLink(kGasFlow) + mp <= 0.0) {
    fuelLink(kGasFlow) = 0.0;
    purchase(Qf * 3600.0);
  }
  const double burnt = fuelLink(kGasFlow);

  O(1) = P;
  O(2) = std::max(P - U(kDemand) - siteDemand, 0.0);
  if (site) electricity->update(siteDemand + U(kDemand) - P);

  O(3) = etaT * Qf;
  const double Twi = waterIn(kTemperature);
  const double Two =
      std::clamp((Twi * Fw * kWaterHeatCapacity + O(3) * 3600.0) / (Fw * kWaterHeatCapacity), 0.0,
                 kOutletLimit);
  waterOut(kTemperature) = Two;
  O(4) = std::max(O(3) * 3600.0 - (Two - Twi) * Fw * kWaterHeatCapacity, 0.0) / 3600.0;

  write_flue_gas(flue, fuel, burnt, mp, afr);
  const double heatOut = 3600.0 * O(3) + 3600.0 * O(1);
  flue(kGasTemperature) = flue_gas_temperature(OneBased<const double>(flue.data()), fuel, burnt, mp,
                                               afr, heatOut, Tair, RH);
}

bool chp_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::stream_present(fb, pr.inlet(1)) || !checks::stream_present(fb, pr.inlet(2)) ||
      !checks::stream_present(fb, pr.outlet(1)) || !checks::stream_present(fb, pr.outlet(2)) ||
      !checks::operations_fit(fb, pr, kChpFixedOperations) ||
      !checks::outputs_fit(fb, pr, kChpOutputs) || !checks::states_fit(fb, pr, 1))
    return false;
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  const int64_t n = checks::whole_count(U(kPoints), checks::kCountLimit);
  if (n < 1 || !checks::operations_fit(fb, pr, kChpFixedOperations + 3 * n)) return false;
  for (int64_t k = 2; k <= n; ++k) {
    if (!(U(static_cast<int>(kCurve + 3 * (k - 1))) > U(static_cast<int>(kCurve + 3 * (k - 2)))))
      return false;
  }
  return U(kMaximumOutput) > 0.0 && U(kMaximumElectrical) > 0.0 && U(kWaterFlow) > 0.0 &&
         U(kCalorificValue) > 0.0 && U(kAirFuelRatio) > 0.0;
}

}  // namespace velda::engine
