#pragma once
// What the values of a stream record mean on a gas link and on a hot-water link, and
// the conversions that every unit at either end of such a link applies. A gas link
// carries its mass flow (kg/h) in element 1, temperature in 2, absolute pressure (bar)
// in 3 and mass fractions in 4 to 11; a hot-water link its flow (m3/h) in 1 and its
// temperature in 2.

namespace velda::engine {

// Gas-link elements.
inline constexpr int kGasFlow = 1, kGasTemperature = 2, kGasPressure = 3;
inline constexpr int kGasN2 = 4, kGasO2 = 5, kGasCO2 = 6, kGasCH4 = 7, kGasSO2 = 8, kGasH2O = 9,
                     kGasAsh = 10, kGasH2 = 11;
inline constexpr int kHolderMass = 12, kHolderNetInflow = 13;

inline constexpr double kMolarMassN2 = 28.0, kMolarMassO2 = 32.0, kMolarMassCO2 = 44.0,
                        kMolarMassCH4 = 16.0, kMolarMassSO2 = 64.0, kMolarMassH2O = 18.0,
                        kMolarMassH2 = 2.0;
inline constexpr double kMolarVolume = 22.414;      // m3/kmol at 273.15 K and 1.013 bar
inline constexpr double kStandardPressure = 1.013;  // bar
inline constexpr double kDigesterGasConstant =
    0.083145;  // bar m3 / (kmol K), as the digesters' gas phase
// Molar volume (m3/kmol) of an ideal gas at T °C and P bar: the gas that leaves a
// headspace at its own pressure and temperature is counted in the moles it held there.
inline double molar_volume(double T, double P) { return kDigesterGasConstant * (T + 273.15) / P; }
inline constexpr double kMethaneCalorificValue = 50000.0;  // kJ/kg, lower
inline constexpr double kWaterHeatCapacity = 4200.0;       // kJ/(m3 K)

// Molar masses of the gas elements 4 to 11 (ash takes no part: 0).
double gas_molar_mass(int element);

// Molar flow (kmol/h) of the component in a gas-link element.
double gas_molar_flow(const double* gas, int element);
// Mole fraction of the component in a gas-link element, over the seven gases.
double gas_mole_fraction(const double* gas, int element);
// Mean molar mass of a gas record, 1 / sum(x_i / M_i); 0 for a record without gas.
double gas_mean_molar_mass(const double* gas);
// Mass flow (kg/h) of Q m3/h of gas of mean molar mass M at T °C and P bar.
double gas_mass_flow(double Q, double T, double P, double M);

// Heat carried by hot water relative to 0 °C (kJ/h), and the temperature change that
// heat Q (kJ/h) makes in a flow F (m3/h).
double hot_water_heat(double F, double T);
double hot_water_rise(double Q, double F);

// The biogas of a digester onto its gas outlet: q_gas m3/h at the headspace's pressure
// (the sum of the partial pressures of hydrogen, methane, carbon dioxide and water
// vapour, in bar) and temperature T °C, counted by the molar volume there. A digester
// without gas flow writes zero flow, temperature, pressure and fractions; elements 12 to
// 93 are not touched.
void write_digester_gas(double* gas, double qgas, double T, double pH2, double pCH4, double pCO2,
                        double pH2O);

}  // namespace velda::engine
