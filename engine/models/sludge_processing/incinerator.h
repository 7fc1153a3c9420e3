#pragma once
// The incinerator (code 3501, INCIN1S with CALCTEMP): a steady furnace that burns
// dewatered sludge with a combustion gas (air, possibly with methane) and an optional
// auxiliary fuel, cooled through a wall exchanger by a cooling gas. The furnace
// temperature closes the heat balance, in kJ/h throughout.
//
// Slices: P(1) wall U (W/(m2 K)), P(2) wall area; O(1) fuel flow (kg/h), O(2..6) fuel
// C, H, O, N, S (%), O(7) fuel heat value (kJ/kg), O(8) CO2 per COD, O(9) sulphur per
// VS, O(10) fly ash (%), O(12) fuel kind (0 none, 1 fuel oil, 2 methane), O(13) fuel
// temperature, O(14) fuel heat capacity, O(15) ambient temperature, O(16) ash heat
// capacity, O(17) and O(18) excess oxygen for sludge and fuel (%), O(19) cooling U,
// O(20) cooling area. Inlets: sludge, combustion gas, cooling gas; outlets: ash, flue
// gas, cooling gas.

#include <array>

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kIncineratorParameters = 2;
inline constexpr int kIncineratorOperations = 20;
inline constexpr int kIncineratorFuelKinds = 3;  // 0, 1 and 2

// Six gas masses (kg/h) in the order N2, O2, CO2, SO2, H2O, CH4.
using GasMasses = std::array<double, 6>;

// What the furnace balance reads and what it returns (masses kg/h, temperatures deg C).
struct Furnace {
  // In, and what CALCTEMP leaves in them.
  double VS = 0.0;          // volatile solids; out: the unburnt part
  double flyAsh = 0.0;      // out: scaled by an oxygen shortage
  double CO2fromCOD = 0.0;  // out: all carbon dioxide formed
  double TKN = 0.0;         // out: nitrogen to the flue gas
  double oxidisedN = 0.0;
  double sulphur = 0.0;  // out: sulphur to the flue gas
  double fuelFlow = 0.0, C = 0.0, H = 0.0, O = 0.0, N = 0.0, S = 0.0, heatValue = 0.0;
  double gasFlow = 0.0;  // net combustion gas; out: the flue-gas mass flow
  double gasTemperature = 0.0;
  GasMasses gas{};  // combustion gas; out: flue gas
  double coolFlow = 0.0, coolInlet = 0.0;
  std::array<double, 6> coolFractions{};
  double sludgeDemand = 0.0, fuelTemperature = 0.0, sludgeTemperature = 0.0;
  int fuelKind = 0;
  double wallUA = 0.0, ambient = 0.0, ashCp = 0.0, excessSludge = 0.0, excessFuel = 0.0,
         fuelCp = 0.0;
  double sludgeFlow = 0.0, ashFlow = 0.0, coolUA = 0.0;
  // Out.
  double T = 0.0;           // furnace temperature
  double coolOutlet = 0.0;  // cooling gas after the exchanger
  double methaneBurnt = 0.0, methaneDemand = 0.0, fuelBurnt = 0.0;
  double heatIn = 0.0;  // kJ/h at the solved temperature
};

// Heat leaving the furnace at temperature T (kJ/h), with the cooling gas's outlet
// temperature for that T.
double furnace_heat_out(const Furnace& f, double T, double& coolOutlet);

void CALCTEMP(Furnace& f);
void INCIN1S(double* S, ProcessRecord PR, const double* P, const double* operations);

}  // namespace velda::engine
