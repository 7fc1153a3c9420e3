#pragma once
// Biological aerated filters on ASM1: upflow 2810 and 2811 (first form), 2812 (second
// form) and the scheduled form UBAFIA1X, which no code selects; downflow 2910 (first
// form), 2911 (first form with a periodic hold), 2912 (second form). One column
// (aerated_filter_frame.h) with 13 ASM1 values per stage liquid and per film layer, as
// in the ASM1 trickling filters. Parameters: the column's 8, then the 26 kinetic values
// (the periodic forms: cycle period and on-time before them). Operations: 1 film
// density, 3 specific surface, 4 grain diameter, 5 porosity, 7 transfer factor, 8-13
// diffusivities, 14-19 film multipliers, 20 saturation factor, 21-22 detachment, 23
// attachment velocity, 24-25 shear, 26 AirFlow, 27 O2MoleFn. Output 1: the head loss.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kAsm1AeratedFilterParameters = 34;          // 2810-2812, 2910, 2912
inline constexpr int kPeriodicAsm1AeratedFilterParameters = 36;  // 2911, UBAFIA1X
inline constexpr int kAsm1AeratedFilterOperations = 27;
inline constexpr int kAsm1AirFlow = 26;  // where a controller sets the process air

void UBAFIA1(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double* outputs, double bodVolatileSolids, double bodBiomass);
void UBAFIA1X(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* outputs, double bodVolatileSolids,
              double bodBiomass);
void UBAFIA1EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double* outputs, double bodVolatileSolids,
                double bodBiomass);
void DBAFIA1(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double* outputs, double bodVolatileSolids, double bodBiomass);
void DBAFIA1X(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* outputs, double bodVolatileSolids,
              double bodBiomass);
void DBAFIA1EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double* outputs, double bodVolatileSolids,
                double bodBiomass);

// Outlets: the upflow filters' top stage, the downflow filters' lowest stage, each
// reading the biomass nitrogen content at its layout's own position (P1(32); P1(34)
// for the periodic 2911, DBAFIA1XS).
void UBAFIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y,
              double bodVolatileSolids, double bodBiomass);
void DBAFIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y,
              double bodVolatileSolids, double bodBiomass);
void DBAFIA1XS(double* S, ProcessRecord pr, const double* P1, const double* Y,
               double bodVolatileSolids, double bodBiomass);

}  // namespace velda::engine
