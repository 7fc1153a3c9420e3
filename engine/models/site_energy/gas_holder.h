#pragma once
// The gas holder (code 881): stores biogas between the digesters and its users, who
// decide the draw on its gas outlet; loses heat through its walls, drops condensate,
// flares surplus gas as it fills and stops delivering below its minimum volume.
// Inlet 1 biogas in; outlet 1 gas to users, outlet 2 flare, outlet 3 condensate.

#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"

namespace velda::engine {

inline constexpr int kGasHolderStates = 8;  // mass, enthalpy, moles of CO2 CH4 H2 H2O N2 O2

// The specific enthalpy (J/kg, from 0 °C, water vapour with its latent heat) of a gas
// of mass fractions w in the holder's order CO2, CH4, H2, H2O, N2, O2, at T °C.
double GASENTHA(double T, const double* w);

// Output routine: the gas temperature and volume, condensate, flare and gas outlet.
void GASHOLDERS(double t, ProcessRecord PR, double* S, const double* P, const double* U,
                const double* Y, double* O);
// Derivative routine: mass, enthalpy and moles held.
void GASHOLDER(double t, ProcessRecord PR, const double* S, const double* P, const double* U,
               const double* Y, double* D, const double* O);

// The bands of the holder's mass over which its delivery comes on above its minimum volume
// and its flare below its maximum (where it has no linear rise), at the temperature and
// gas that the segment starts from: both set what its outlets carry, so its mass is held
// to the run's tolerance of their width.
void gas_holder_bands(const FlowsheetBlock& fb, ProcessRecord pr, std::vector<StateBand>& bands);

bool gas_holder_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
