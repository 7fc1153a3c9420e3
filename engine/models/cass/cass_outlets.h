#pragma once
// The outlets of a cyclic activated-sludge tank, set in the output pass from the time
// since the cycle's start: outlet 1 the decant from the last stage's surface layer in
// the decant window (or, before it, the overflow of a full tank from its top layer),
// outlet 2 the waste from the waste stage (its bottom layer when it is layered) in the
// waste window, outlet 3 a copy of the inlet outside the inflow window. A flowing outlet
// carries the tank's temperature, pH 7 and its model's determinands, 0 for everything
// else; an outlet without flow is all zeros.
//
// Arguments: t; the StreamTable; the unit's record; its parameters, operations, states
// and outputs; then BODOfVolatileSolids and BODOfBiomass (CASSZEM3S, CASSIA1S,
// CASSIA3S) or BODOfBiomass alone. `cycleStart` is the start of the current cycle when
// the caller keeps it, else the outputs' value 3 is read.

#include "common/engine_arrays.h"

namespace velda::engine {

void CASSZEM3S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bv, double Bb,
               const double* cycleStart = nullptr);
void CASSIA1S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, const double* X, double Bv, double Bb,
              const double* cycleStart = nullptr);
void CASSIA2S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, const double* X, double Bb, const double* cycleStart = nullptr);
void CASSIA2AS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* cycleStart = nullptr);
void CASSIA2BS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* cycleStart = nullptr);
void CASSIA2CS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* cycleStart = nullptr);
void CASSIA2DS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* cycleStart = nullptr);
void CASSIA3S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, const double* X, double Bv, double Bb,
              const double* cycleStart = nullptr);

}  // namespace velda::engine
