#pragma once
// Sludge dewatering (code 1601): splits the feed into a cake and a filtrate by a
// balance on suspended solids at a set cake dry solids and recovery, a digester's
// sludge's solids among them. Particulate
// components follow the solids, soluble ones keep the feed concentration in both
// outlets, and the conditioning chemicals join the cake as nonvolatile solids.
//
// Slices: O(1) cake dry solids (%), O(2) recovery (%), O(3..7) doses of ferrous
// chloride, ferric chloride, lime, alum and polyelectrolyte (kg per tonne of feed
// solids); outputs 1 to 5 their use (kg/h). Inlet 1; outlet 1 cake, outlet 2 filtrate.

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kDewaterOperations = 7;
inline constexpr int kDewaterOutputs = 5;

// Outlet = F feed for the particulate standard determinands, = feed for the soluble.
void DEWATERX(const int32_t& n, const double* feed, double* outlet, const double& F);
// The same over the n digestion components, 13 to 24 being particulate.
void DEWATERADM1(const int32_t& n, const double* feed, double* outlet, const double& F);

// bodVolatileSolids: the COD of a gram of volatile solids, by which the solids of a feed
// that carries them as digestion components are weighed.
void DEWATER1S(double* S, ProcessRecord PR, const double* operations, double* outputs,
               double bodVolatileSolids);

}  // namespace velda::engine
