#pragma once
// The outlets of an intermittent-decant tank, set in the output pass: the phase in force
// from the timetable or the storm cycle, the decant over the lowering weir (or the inflow
// of a full tank before the decant period), the waste within its window from the bottom
// of the waste stage, and the mixed-liquor draw-off from its stage and layer. The phase,
// Growth and UpflowRatio of the cycle in force go to output slots 4, 6 and 7.
//
// A flowing outlet carries the tank's temperature, pH 7 and its model's determinands, 0
// for everything else; an outlet without flow is all zeros.
//
// Arguments: t; the StreamTable; the unit's record; its parameter, operation and state
// slices; its output slice; BODOfVolatileSolids and BODOfBiomass; and what the unit
// committed at the driver's last stop (nullptr: the output slice's slots 1, 3, 5, 8).

#include "common/engine_arrays.h"
#include "models/idea/idea_cycle.h"

namespace velda::engine::idea {

void IDEAZEM3S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* X, double Bv, double Bb, const CycleMemory* cycle);
void IDEAIA1S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* X, double Bv, double Bb, const CycleMemory* cycle);
void IDEAIA3S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* X, double Bv, double Bb, const CycleMemory* cycle);

// The ASM2 family (2053 to 2057) takes BODOfBiomass alone.
void IDEAIA2S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* X, double Bb, const CycleMemory* cycle);
void IDEAIA2AS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* X, double Bb, const CycleMemory* cycle);
void IDEAIA2BS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* X, double Bb, const CycleMemory* cycle);
void IDEAIA2CS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* X, double Bb, const CycleMemory* cycle);
void IDEAIA2DS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* X, double Bb, const CycleMemory* cycle);

// The cycle memory as the output slice holds it (slots 1, 2, 3, 5 and 8).
CycleMemory cycle_from_outputs(const double* X);

}  // namespace velda::engine::idea
