/*
 * Turns the fuel a unit burns into its flue gas and that gas's temperature. The callers read the
 * link with fuel_of, size their fuel need with completeness, let write_flue_gas fill the flue
 * record, and then call flue_gas_temperature. That order matters, because the temperature search
 * reads the flow and mass fractions back from the record just written.
 */
#include "models/site_energy/combustion.h"

#include <algorithm>

#include "models/digestion/gas_links.h"
#include "models/sludge_energy/gas_properties.h"

namespace velda::engine {
namespace {

constexpr double kLatentHeat = 2513.0;  // kJ/kg of water vapour
constexpr double kAirN2 = 0.767, kAirO2 = 0.233;
constexpr double kMoistO2 = 0.1829069134458356, kMoistN2 = 0.6020685900925422;
constexpr double kMoistAirMolarMass = 36.74;
// Kilograms formed per kilogram of methane burnt: 44/16 of carbon dioxide and 2 x 18/16 of water.
constexpr double kCO2PerMethane = 2.75, kH2OPerMethane = 2.25;
constexpr double kPurchasedAirShare = 0.6;
constexpr double kSearchLimit = 3000.0;

// The methane fraction of the mixed fuel; a unit that burns nothing has its biogas's.
double mixed_methane(const Fuel& fuel, double F, double mp) {
  return mp + F > 0.0 ? (mp + fuel.xCH4 * F) / (mp + F) : fuel.xCH4;
}
double biogas_share(double F, double mp) { return mp + F > 0.0 ? F / (mp + F) : 0.0; }

}  // namespace

Fuel fuel_of(OneBased<const double> link) {
  Fuel f{link(kGasCH4), link(kGasCO2), link(kGasH2O), link(kGasH2), link(kGasTemperature)};
  // A methane fraction of zero would be a divisor in completeness and in the callers' fuel need,
  // so pure methane stands in and only the link's temperature is kept.
  if (f.xCH4 <= 0.0) f = Fuel{1.0, 0.0, 0.0, 0.0, f.T};
  return f;
}

double completeness(double afr, double xCH4) {
  // With pure methane, an air-fuel ratio of 8.6 gives 8.6 / 17.2 = 0.5, and the callers' fuel need
  // doubles.
  return std::min(afr / (xCH4 * kStoichiometricAir), 1.0);
}

void write_flue_gas(OneBased<double> flue, const Fuel& fuel, double F, double mp, double afr) {
  const double xm = mixed_methane(fuel, F, mp);
  const double lambda = afr / (xm * kStoichiometricAir);
  // Purchased methane takes more air per kilogram than biogas: at afr = 12 it brings 12 / 0.6 = 20
  // kg, so 21 kg of flue gas.
  flue(kGasFlow) = (afr + 1.0) * F + (afr / kPurchasedAirShare + 1.0) * mp;
  flue(kGasPressure) = kFlueGasPressure;
  const double methane = xm * std::max(1.0 - lambda, 0.0) / (afr + 1.0);
  flue(kGasCH4) = methane;
  flue(kGasN2) = afr * kAirN2 / (afr + 1.0);
  flue(kGasO2) = afr * std::max(lambda - 1.0, 0.0) * kAirO2 / (afr + 1.0);
  const double burnt = xm - methane * (afr + 1.0);
  const double share = biogas_share(F, mp);
  flue(kGasCO2) = (kCO2PerMethane * burnt + fuel.xCO2 * share) / (afr + 1.0);
  flue(kGasH2O) = (kH2OPerMethane * burnt + fuel.xH2O * share) / (afr + 1.0);
}

double flue_gas_temperature(OneBased<const double> flue, const Fuel& fuel, double F, double mp,
                            double afr, double heatOut, double Tair, double RH) {
  // The negated test also catches a flow that is not a number.
  const double Fg = flue(kGasFlow);
  // Nothing burns: the flue carries nothing, at the air's temperature.
  if (!(Fg > 0.0)) return Tair;
  const double w = HUMID(Tair, kMoistAirMolarMass, kFlueGasPressure) * RH / 100.0;
  const double aO2 = kMoistO2 / (w + 1.0), aN2 = kMoistN2 / (w + 1.0), aH2O = w / (w + 1.0);
  const double A = afr * F + afr / kPurchasedAirShare * mp;
  const double fuelHeat =
      fuel.xCH4 * VENTH(fuel.T, kVenthMethane) + fuel.xH2O * VENTH(fuel.T, kVenthWater) +
      fuel.xCO2 * VENTH(fuel.T, kVenthCarbonDioxide) + fuel.xH2 * VENTH(fuel.T, kVenthHydrogen);
  const double airHeat =
      0.001 * (aO2 * VENTH(Tair, kVenthOxygen) + aN2 * VENTH(Tair, kVenthNitrogen) +
               aH2O * VENTH(Tair, kVenthWater)) +
      kLatentHeat * aH2O;
  // fuelHeat is still unscaled and takes its 0.001 here, while airHeat already holds its own.
  // Methane that leaves unburnt is taken off the heat released.
  const double Hin = 0.001 * F * fuelHeat + kLatentHeat * fuel.xH2O * F +
                     0.001 * mp * VENTH(Tair, kVenthMethane) + A * airHeat +
                     kMethaneCalorificValue * (mp + fuel.xCH4 * F - flue(kGasCH4) * Fg);
  const double Hout = heatOut + kLatentHeat * flue(kGasH2O) * Fg;
  auto residual = [&](double T) {
    const double carried =
        flue(kGasCH4) * VENTH(T, kVenthMethane) + flue(kGasO2) * VENTH(T, kVenthOxygen) +
        flue(kGasCO2) * VENTH(T, kVenthCarbonDioxide) + flue(kGasN2) * VENTH(T, kVenthNitrogen) +
        flue(kGasH2O) * VENTH(T, kVenthWater);
    return Hin - Hout - 0.001 * Fg * carried;
  };
  // Climbs until the residual is no longer positive, then steps back and refines tenfold. From 20
  // with a root at 1234.567 it goes through 1220, 1230, 1234 and 1234.5 to 1234.56.
  double T = Tair, step = 100.0;
  while (step >= 0.01 && T <= kSearchLimit) {
    if (residual(T) <= 0.0) {
      T -= step;
      step /= 10.0;
    } else {
      T += step;
    }
  }
  return T;
}

}  // namespace velda::engine
