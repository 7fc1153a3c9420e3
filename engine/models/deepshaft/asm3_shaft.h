#pragma once
// The deep shaft on ASM3 with dissolved dinitrogen (model code 2730): 14 components per
// stage (1 SO2, 2 SI, 3 SS, 4 SNH4, 5 SN2, 6 SNOX, 7 SALK, 8 XI, 9 XS, 10 XH, 11 XSTO,
// 12 XA, 13 XSS, 14 phosphate, which only the flow carries) and the 46 ASM3 kinetic
// parameters from P1(19) on (solids per COD of biomass at P1(62)). Inlet 1 feed, inlet 2
// recycle, outlet 1 effluent, outlet 2 wastage.

#include <vector>

#include "common/engine_arrays.h"
#include "models/deepshaft/shaft_frame.h"

namespace velda::engine::deepshaft {

inline constexpr int kAsm3ShaftComponents = 14;
inline constexpr int kAsm3ShaftParameters = 46;

// Hydraulics: the ring's transport with both inflows in ASM3 components, their given
// organic nitrogen settled against the contents the outlets write (settle_feed); P1 the
// unit's parameters.
void HYDIA3DEEP(const ShaftStep& step, const double* Y, double* DY, const double* P1);
// Kinetics: the twelve processes, the oxygen transfer and the gas march of every stage,
// and the dinitrogen exchange of the gassed stages (at the saturation of the stage
// temperature, not changing the gas); writes KLAS, PRS, YG and the respiration rate of
// the outputs; returns the off-gas ratio.
double KINIA3DEEP(const ShaftStep& step, const double* Y, double* DY, const double* K);

// The derivative routine (S, R, P, O, Y, D, X, Bb) with the unit's velocity (m/s) and
// last airlift solution.
void DEEPSHAFTIA3(double* S, ProcessRecord PR, const double* P1, const double* operations,
                  const double* Y, double* DY, double* X, double& velocity,
                  std::vector<double>& memo);
// The output routine (t, S, R, P, O, Y, Bv, Bb).
void DEEPSHAFTIA3S(double t, double* S, ProcessRecord PR, const double* P1,
                   const double* operations, const double* Y, double bodVolatileSolids,
                   double bodBiomass);

}  // namespace velda::engine::deepshaft
