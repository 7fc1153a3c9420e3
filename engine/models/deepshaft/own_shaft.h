#pragma once
// The deep shaft on the engine's own BOD model (model code 2703): 11 components per stage
// (1 SBOD, 2 NH3, 3 NO3, 4 DO, 5 PO4, 6 VA, 7 NVA, 8 VH, 9 NVH, 10 MLSS, 11 PBOD) and 30
// kinetic parameters from P1(19) on. Viable and non-viable biomass are kept apart: the
// viable share of new growth follows the food left at the shaft's outlet. Inlet 1 feed,
// inlet 2 recycle, outlet 1 effluent, outlet 2 wastage.

#include <vector>

#include "common/engine_arrays.h"
#include "models/deepshaft/shaft_frame.h"

namespace velda::engine::deepshaft {

inline constexpr int kOwnShaftComponents = 11;
inline constexpr int kOwnShaftParameters = 30;

// Hydraulics: the ring's transport with both inflows in the model's components (an
// inflow's MLSS at least its volatile solids by the model's measure beside its
// non-volatile solids).
// Inlet 1 that brings next to no autotrophs or heterotrophs is taken in seeded with some
// (seed_own_feed, models/own_lanes/own_inflow.h); its record stays as it came.
void HYDZEMDEEP(ShaftStep& step, double* S, ProcessRecord PR, const double* Y, double* DY,
                double bodVolatileSolids, double bodBiomass);
// Kinetics, with the soluble BOD and ammonia of the last stage; returns the off-gas ratio.
double KINZEMDEEP(const ShaftStep& step, const double* Y, double* DY, const double* K,
                  double bodVolatileSolids, double outletBOD, double outletNH3);

// The derivative routine (S, R, P, O, Y, D, X, Bv, Bb) with the unit's velocity (m/s)
// and last airlift solution.
void DEEPSHAFT1(double* S, ProcessRecord PR, const double* P1, const double* operations,
                const double* Y, double* DY, double* X, double bodVolatileSolids, double bodBiomass,
                double& velocity, std::vector<double>& memo);
// The output routine (t, S, R, P, O, Y, Bv, Bb).
void DEEPSHAFT1S(double t, double* S, ProcessRecord PR, const double* P1, const double* operations,
                 const double* Y, double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine::deepshaft
