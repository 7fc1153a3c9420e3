/*
 * Converts between the mass basis of a gas link and moles, volumes and partial pressures, and
 * between heat and temperature on a hot-water link. The molar mass lookup underlies the record
 * readers, where its 0 marks an element that is no gas; write_digester_gas goes the other way and
 * fills a record from partial pressures.
 */
#include "models/digestion/gas_links.h"

#include <algorithm>

namespace velda::engine {

double gas_molar_mass(int element) {
  switch (element) {
  case kGasN2: return kMolarMassN2;
  case kGasO2: return kMolarMassO2;
  case kGasCO2: return kMolarMassCO2;
  case kGasCH4: return kMolarMassCH4;
  case kGasSO2: return kMolarMassSO2;
  case kGasH2O: return kMolarMassH2O;
  case kGasH2: return kMolarMassH2;
  default: return 0.0;
  }
}

// For example, 32 kg/h with a methane fraction of 0.5 is 1 kmol/h.
double gas_molar_flow(const double* gas, int element) {
  const double M = gas_molar_mass(element);
  return M > 0.0 ? gas[0] * gas[element - 1] / M : 0.0;
}

namespace {
// Gives kmol per kg of gas; ash is skipped because its molar mass of 0 would divide.
double moles_per_mass(const double* gas) {
  double sum = 0.0;
  for (int e = kGasN2; e <= kGasH2; ++e)
    if (e != kGasAsh) sum += gas[e - 1] / gas_molar_mass(e);
  return sum;
}
}  // namespace

double gas_mole_fraction(const double* gas, int element) {
  const double M = gas_molar_mass(element), sum = moles_per_mass(gas);
  return M > 0.0 && sum > 0.0 ? gas[element - 1] / M / sum : 0.0;
}

double gas_mean_molar_mass(const double* gas) {
  const double sum = moles_per_mass(gas);
  return sum > 0.0 ? 1.0 / sum : 0.0;
}

double gas_mass_flow(double Q, double T, double P, double M) {
  return Q * (P / kStandardPressure) * 273.15 / (T + 273.15) / kMolarVolume * M;
}

double hot_water_heat(double F, double T) { return kWaterHeatCapacity * F * T; }
// F must not be 0; 420000 kJ/h into 10 m3/h gives 10 °C.
double hot_water_rise(double Q, double F) { return Q / (kWaterHeatCapacity * F); }

void write_digester_gas(double* gas, double qgas, double T, double pH2, double pCH4, double pCO2,
                        double pH2O) {
  const double P = pH2 + pCH4 + pCO2 + pH2O;
  // At P = 0 this is not a number, but F is then set to 0 and M goes unused.
  const double M =
      (kMolarMassCO2 * pCO2 + kMolarMassCH4 * pCH4 + kMolarMassH2 * pH2 + kMolarMassH2O * pH2O) / P;
  // q_gas m3/h at the headspace's pressure P and temperature T holds q_gas / V_m(T, P)
  // kmol/h: what the gas phase loses, whatever the pressure.
  const double F = P > 0.0 ? qgas / molar_volume(T, P) * M : 0.0;
  gas[kGasFlow - 1] = F;
  if (F > 0.0) {
    gas[kGasTemperature - 1] = T;
    gas[kGasPressure - 1] = P;
    gas[kGasN2 - 1] = gas[kGasO2 - 1] = gas[kGasSO2 - 1] = gas[kGasAsh - 1] = 0.0;
    // Mole fraction times M_i / M gives the mass fraction: equal methane and carbon dioxide alone
    // make M 30 and this 0.733.
    gas[kGasCO2 - 1] = (pCO2 / P) * kMolarMassCO2 / M;
    gas[kGasCH4 - 1] = (pCH4 / P) * kMolarMassCH4 / M;
    gas[kGasH2O - 1] = (pH2O / P) * kMolarMassH2O / M;
    gas[kGasH2 - 1] = std::max(0.0, (pH2 / P) * kMolarMassH2 / M);
  } else {
    // F can be negative or NaN here, so the flow is overwritten with 0.
    gas[kGasFlow - 1] = 0.0;
    for (int e = kGasTemperature; e <= kGasH2; ++e) gas[e - 1] = 0.0;
  }
}

}  // namespace velda::engine
