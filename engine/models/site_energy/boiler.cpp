#include "models/site_energy/boiler.h"

#include <algorithm>
#include <cmath>

#include "common/smooth_switch.h"
#include "models/asm/slice_checks.h"
#include "models/digestion/gas_links.h"
#include "models/hydraulic/stream_records.h"
#include "models/site_energy/combustion.h"
#include "models/sludge_energy/ambient_data.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

enum Operation {
  kMode = 1,
  kOutletTemperature,
  kTemperatureRise,
  kReferenceStream,
  kMaximumHeat,
  kEfficiency,
  kAirFuelRatio,
  kWaterFlow = 10,
  kCalorificValue
};

constexpr double kDrawBand = 0.01;

}  // namespace

void BOILER1S(double t, ProcessRecord PR, double* S, const double* u, double* o) {
  const auto U = one_based(u);
  auto O = one_based(o);
  const double Tair = AIRTEMP(t), RH = RELHUMIDITY(t);
  auto waterIn = stream_record(S, PR.inlet(1));
  auto fuelLink = stream_record(S, PR.inlet(2));
  auto waterOut = stream_record(S, PR.outlet(1));
  auto flue = stream_record(S, PR.outlet(2));
  const double Fw = U(kWaterFlow), eta = U(kEfficiency), afr = U(kAirFuelRatio);

  hydraulic::copy_record(waterOut, waterIn);
  waterIn(kFlow) = Fw;
  waterOut(kFlow) = Fw;
  const double Twi = waterIn(kTemperature);

  const bool noMethane = fuelLink(kGasCH4) <= 0.0;
  const Fuel fuel = fuel_of(OneBased<const double>(fuelLink.data()));
  O(1) = 0.0;
  if (noMethane) fuelLink(kGasFlow) = 0.0;

  const double heatRate = Fw * kWaterHeatCapacity / eta;
  double Q = 0.0;
  switch (static_cast<int>(std::trunc(U(kMode)))) {
  case 1: Q = U(kMaximumHeat) * 3600.0; break;
  case 2: Q = std::max(U(kOutletTemperature) - Twi, 0.0) * heatRate; break;
  case 3: Q = U(kTemperatureRise) * heatRate; break;
  case 4: {
    const double Tref =
        stream_record(static_cast<const double*>(S),
                      static_cast<int32_t>(std::trunc(U(kReferenceStream))))(kTemperature);
    Q = std::max(Tref + U(kTemperatureRise) - Twi, 0.0) * heatRate;
    break;
  }
  default: break;  // refused by the start check
  }
  Q = std::min(Q, U(kMaximumHeat) * 3600.0);
  const double Two = (Twi * Fw * kWaterHeatCapacity + eta * Q) / (Fw * kWaterHeatCapacity);
  waterOut(kTemperature) = Two;

  const double F = Q / kMethaneCalorificValue / completeness(afr, fuel.xCH4) / fuel.xCH4;
  double burnt = F, mp = 0.0;
  if (noMethane) {
    // The volume of methane the boiler would need; no biogas burns.
    O(1) = F * kMolarVolume / kMolarMassCH4;
    burnt = 0.0;
  } else {
    // The draw is the need capped at what the holder offers, rounded over a hundredth
    // of the need: the offer falls as the holder nears its minimum, and a hard cap
    // there would switch the holder's outflow across a surface of its states. The
    // energy the biogas does not bring is bought; it is the need's share not burnt, so
    // that it rises from 0 as the draw falls below the need.
    const double band = kDrawBand * F;
    const double available =
        smooth_positive(fuelLink(kHolderMass) + fuelLink(kHolderNetInflow), band);
    burnt = smooth_cap(F, available, band);
    fuelLink(kGasFlow) = burnt;
    if (burnt < F) {
      const double missing = Q * (1.0 - burnt / F);
      O(1) = missing / U(kCalorificValue) / 1000.0;
      mp = O(1) / kMolarVolume * kMolarMassCH4;
    }
  }
  write_flue_gas(flue, fuel, burnt, mp, afr);
  const double heatOut = (Two - Twi) * Fw * kWaterHeatCapacity;
  flue(kGasTemperature) = flue_gas_temperature(OneBased<const double>(flue.data()), fuel, burnt, mp,
                                               afr, heatOut, Tair, RH);
}

bool boiler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::stream_present(fb, pr.inlet(1)) || !checks::stream_present(fb, pr.inlet(2)) ||
      !checks::stream_present(fb, pr.outlet(1)) || !checks::stream_present(fb, pr.outlet(2)) ||
      !checks::operations_fit(fb, pr, kBoilerOperations) || !checks::outputs_fit(fb, pr, 1) ||
      !checks::states_fit(fb, pr, 1))
    return false;
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  if (!checks::whole_in(U(kMode), 1, 4)) return false;
  if (std::trunc(U(kMode)) == 4.0 && !checks::whole_in(U(kReferenceStream), 1, fb.nStreams))
    return false;
  return U(kWaterFlow) > 0.0 && U(kEfficiency) > 0.0 && U(kCalorificValue) > 0.0 &&
         U(kAirFuelRatio) > 0.0 && std::isfinite(U(kMaximumHeat));
}

}  // namespace velda::engine
