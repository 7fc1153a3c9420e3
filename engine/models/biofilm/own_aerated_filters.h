#pragma once
// Biological aerated filters on the own kinetics: upflow 2801 (first form), 2802
// (first form with a periodic hold), 2803 (second form); downflow 2901, 2902, 2903 in
// the same forms. One column (aerated_filter_frame.h) with 12 bulk values per stage as
// in the own-kinetics trickling filters and 9 values per film layer. Parameters: the
// column's 8, then kx, kc, nc of the capture of BOD solids and the rest of the 33
// kinetic values (the periodic forms: cycle period and on-time before them).
// Operations: 1 film density, 3 specific surface, 4 grain diameter, 5 porosity, 7
// transfer factor, 8-12 diffusivities, 13-17 film multipliers, 18 saturation factor,
// 19-20 detachment, 22-23 shear, 24 AirFlow, 25 O2MoleFn. Output 1: the head loss.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kOwnAeratedFilterParameters = 41;          // 2801, 2803, 2901, 2903
inline constexpr int kPeriodicOwnAeratedFilterParameters = 43;  // 2802, 2902
inline constexpr int kOwnAeratedFilterOperations = 25;
inline constexpr int kOwnAirFlow = 24;  // where a controller sets the process air

using FilterRoutine = void (*)(const double* S, ProcessRecord pr, const double* P1,
                               const double* P2, const double* Y, double* DY, double* outputs,
                               double bodVolatileSolids, double bodBiomass);
using PeriodicFilterRoutine = void (*)(double t, const double* S, ProcessRecord pr,
                                       const double* P1, const double* P2, const double* Y,
                                       double* DY, double* outputs, double bodVolatileSolids,
                                       double bodBiomass);

void UBAFZEM(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double* outputs, double bodVolatileSolids, double bodBiomass);
void UBAFZEMX(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* outputs, double bodVolatileSolids,
              double bodBiomass);
void UBAFZEMEG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double* outputs, double bodVolatileSolids,
                double bodBiomass);
void DBAFZEM(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double* outputs, double bodVolatileSolids, double bodBiomass);
void DBAFZEMX(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* outputs, double bodVolatileSolids,
              double bodBiomass);
void DBAFZEMEG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double* outputs, double bodVolatileSolids,
                double bodBiomass);

// Outlets: the upflow filters' top stage, the downflow filters' lowest stage.
void UBAFZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y,
              double bodVolatileSolids, double bodBiomass);
void DBAFZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y,
              double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine
