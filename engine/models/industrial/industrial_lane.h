#pragma once
// The industrial client's activated-sludge lane (model code 541): N stages in series on
// the industrial kinetics (models/industrial/industrial_kinetics.h), fed by inlet 1 (feed)
// and inlet 2 (return sludge); outlet 1 the effluent from the last stage, outlet 2 the
// waste drawn from the wastage stage.
//
// Slices as the ASM lanes' (models/asm/lane_layout.h) with stages of 39 values (the 38
// kinetic states and the stage's aeration integral), except that the operations hold five
// dosing values after the six of the wastage controller: 7 dosing stage, 8 dose type (1: a
// dose in g/m3 of the stage's feed, 2: a dosing flow and concentration, other: none),
// 9 dose, 10 dosing flow (m3/h), 11 dosing concentration (g/m3); the aeration blocks start
// at 12. The dose is soluble iron and does not add to the flow.

#include "common/engine_arrays.h"
#include "models/asm/lane_layout.h"
#include "velda32v5.h"

namespace velda::engine {

inline constexpr int kIndustrialLaneStride = 39;
inline constexpr int kIndustrialLaneSolids = 15;  // XSS
inline constexpr int kIndustrialLaneDosing = 5;   // operations before the aeration blocks

// The lane's layout, its operation blocks moved on by the dosing values.
LaneLayout industrial_lane_layout(const double* P1);

struct IndustrialDose {
  int32_t stage = 0;
  int32_t type = 0;
  double dose = 0.0;
  double flow = 0.0;
  double concentration = 0.0;
};

// Transport of the 38 states of every stage and of the lane temperature, with the dose
// of iron into the dosing stage; `kinetics` the lane's kinetic parameters, whose solids per
// COD of biomass (64) and contents (57 to 61) read the inlets' records into the states.
void KESTRA_IAHYD3(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
                   const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
                   const double* QR, double V, const double* FV, const double* FF, const double* FR,
                   int32_t wasteMethod, int32_t wasteStage, const double* kinetics,
                   const IndustrialDose& dose);

void KESTRA_ASIAWQ3(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
                    const double* Y, double* DY, double* X);
void KESTRA_ASIAWQ3S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
                     const double* Y, double bodVolatileSolids, double bodBiomass);

bool industrial_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
