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
// the caller keeps it, else the outputs' value 3 is read. `switches`, where given, are the
// volume switches in force (as the stop that began the segment decided them), else they
// follow from the volume.

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

// What the volume decides of the outlets at a time tc in the cycle: a full tank overflows
// before the decant window; in it the tank decants while it holds MinVolume and something
// (on ASM1 also while it is not below the decant line); it wastes while it holds the
// waste volume. The decant line is measured at tcLine (tc itself, but for a stop that
// decides for the segment after it by a time inside that segment). `surface`, the layer of
// the layered stages that holds the water surface, where a stop decided it for its segment
// (0: the volume's own, as `cass::Layers` finds it).
struct CassVolumeSwitches {
  bool overflow = false, decant = false, waste = false;
  int surface = 0;
  // For each layered stage k, at 2 (k - M - 1): whether its top layer takes its up-flow in the
  // exchange, and after it whether that layer passes solids down in the settling, 1 or 0, as
  // the stop decided them (null: from the volume).
  const signed char* thin = nullptr;
};
CassVolumeSwitches cass_volume_switches(int32_t code, double tc, const double* P1, const double* P2,
                                        double Vol, double tcLine);

void CASSZEM3S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bv, double Bb,
               const double* cycleStart = nullptr, const CassVolumeSwitches* switches = nullptr);
void CASSIA1S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, const double* X, double Bv, double Bb,
              const double* cycleStart = nullptr, const CassVolumeSwitches* switches = nullptr);
void CASSIA2S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, const double* X, double Bb, const double* cycleStart = nullptr,
              const CassVolumeSwitches* switches = nullptr);
void CASSIA2AS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* cycleStart = nullptr,
               const CassVolumeSwitches* switches = nullptr);
void CASSIA2BS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* cycleStart = nullptr,
               const CassVolumeSwitches* switches = nullptr);
void CASSIA2CS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* cycleStart = nullptr,
               const CassVolumeSwitches* switches = nullptr);
void CASSIA2DS(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, const double* X, double Bb, const double* cycleStart = nullptr,
               const CassVolumeSwitches* switches = nullptr);
void CASSIA3S(double t, double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, const double* X, double Bv, double Bb,
              const double* cycleStart = nullptr, const CassVolumeSwitches* switches = nullptr);

}  // namespace velda::engine
