#pragma once
// Sludge dryers: the sludge passes n stages in series (n from 1 to 20); each heats the
// sludge until it boils at the dryer pressure, and then evaporates water with the
// surplus heat. The indirect dryer (3401, DRYER1 and DRYER1S) is heated through a wall
// by thermal oil or saturated steam; the direct dryer (3301, DRYER2 and DRYER2S) by a
// hot gas that flows through the stages against the sludge, from stage n to stage 1.
//
// Slices: P(1) stages, P(2) wall coefficient U (indirect), P(3) total area, P(4) sludge
// volume, P(5) heating-side or gas volume, P(6) gas cross-section and P(7) hydraulic
// diameter (direct). Indirect O(1) medium (0 oil, 1 steam), O(2) oil mass flow (kg/h),
// O(3) oil inlet temperature, O(4) oil heat capacity or steam pressure, O(5) dryer
// pressure, O(6) oil density; direct O(1) dryer pressure. States: n blocks of the
// sludge temperature and the 44 standard determinands, then the n heating-side
// temperatures. Output 1: water evaporated (kg/h). Inlet 1 sludge (direct: inlet 2 the
// drying gas); outlet 1 dried sludge, outlet 2 vapour or exhaust gas.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kDryerMaxStages = 20;
inline constexpr int kIndirectDryerParameters = 5;
inline constexpr int kDirectDryerParameters = 7;
inline constexpr int kIndirectDryerOperations = 6;
inline constexpr int kDirectDryerOperations = 1;
constexpr int dryer_states(int stages) { return 46 * stages; }

// The boiling temperature (degrees C) and latent heat (kJ/kg) at a dryer pressure (bar).
struct Boiling {
  double T, latent;
};
Boiling dryer_boiling(double pressure);

void DRYER1(const double* S, ProcessRecord PR, const double* P, const double* operations,
            const double* Y, double* DY);
void DRYER1S(double* S, ProcessRecord PR, const double* P, const double* operations,
             const double* Y, double* outputs);
void DRYER2(const double* S, ProcessRecord PR, const double* P, const double* operations,
            const double* Y, double* DY, const double* outputs);
void DRYER2S(double* S, ProcessRecord PR, const double* P, const double* operations,
             const double* Y, double* outputs);

}  // namespace velda::engine
