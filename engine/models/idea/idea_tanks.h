#pragma once
// The derivative routines of the intermittent-decant tanks: per-phase aeration control of
// each stage, the horizontal exchange in the fill phases and the vertical exchange while
// the tank settles and decants, the kinetics of the unit's model (in settle only with
// Growth 2), and the settling of the layered stages. They write the KLa, oxygen transferred
// and uptake rates into the output slice, and the settling reference MLSS (slot 2) in fill
// phases 2, 4, 6 and 8; a settle reads the reference that the unit's last stop committed.
//
// Arguments: t; the StreamTable; the unit's record; its parameter, operation, state and
// derivative slices; its output slice; the RealControl factors the member takes; and what
// the unit committed at the driver's last stop (nullptr: the output slice's slots); and
// where the process terms of the evaluation go (nullptr: nowhere).

#include "common/engine_arrays.h"
#include "models/batch/batch_terms.h"
#include "models/idea/idea_cycle.h"

namespace velda::engine::idea {

void IDEAIA1(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double BODOfVolatileSolids,
             double BODOfBiomass, const CycleMemory* cycle, BatchTerms* terms = nullptr);
void IDEAIA3(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double BODOfVolatileSolids,
             double BODOfBiomass, const CycleMemory* cycle, BatchTerms* terms = nullptr);
void IDEAZEM3(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODOfVolatileSolids,
              double BODOfBiomass, const CycleMemory* cycle, BatchTerms* terms = nullptr);

// The ASM2 family (2053 to 2057): BODOfBiomass alone, which their mixing passes on
// unused; a metal dose within its window of the day enters its stage.
void IDEAIA2(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double BODOfBiomass, const CycleMemory* cycle,
             BatchTerms* terms = nullptr);
void IDEAIA2A(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODOfBiomass, const CycleMemory* cycle,
              BatchTerms* terms = nullptr);
void IDEAIA2B(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODOfBiomass, const CycleMemory* cycle,
              BatchTerms* terms = nullptr);
void IDEAIA2C(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODOfBiomass, const CycleMemory* cycle,
              BatchTerms* terms = nullptr);
void IDEAIA2D(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODOfBiomass, const CycleMemory* cycle,
              BatchTerms* terms = nullptr);

// At a stop, from accepted states: in an even fill phase (the phase that ends at t), the
// settling reference into the cycle memory, which the settle periods read. True when it
// committed one.
bool commit_settling_reference(double t, const double* P1, const double* P2, const double* Y,
                               double BODOfVolatileSolids, double BODOfBiomass, int32_t modelCode,
                               CycleMemory& cycle);

// At the stop t, from accepted states, for the segment that follows when it settles (phase
// 9 or 10 at `inside`, a time within it): which settling boundaries the layer below limits,
// and when the settling brings the first of those layers to the hindered threshold;
// nothing decided otherwise.
void decide_boundaries(double t, double inside, const double* P1, const double* P2, const double* Y,
                       double BODOfVolatileSolids, double BODOfBiomass, int32_t modelCode,
                       CycleMemory& cycle);

}  // namespace velda::engine::idea
