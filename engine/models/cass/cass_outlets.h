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
// before the decant window; in it the tank decants (on ASM1 while it is not below the
// decant line), at the draw `cass_draw` gives down to MinVolume; it wastes at the draw
// that gives down to the waste volume. The decant line is measured at tcLine (tc itself,
// but for a stop that decides for the segment after it by a time inside that segment).
// `surface`, the layer of the layered stages that holds the water surface, where a stop
// decided it for its segment (0: the volume's own, as `cass::Layers` finds it).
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

// A draw of the set flow from the tank down to a floor (the decant's to the minimum volume,
// the waste's to the waste volume; an empty tank where the floor is 0 or less): the flow
// itself from `cass_draw_band(flow)` above the floor on, falling to nothing at the floor
// through the shared smooth switch over that band, the last 0.001 h of the flow. The draw
// itself stops the tank at its floor, wherever an integrator's step ends: a hard stop
// there would hold the volume on a level that the feed and the draw cross from both
// sides. The outlet carries this draw, so the water the tank loses is the water its
// stream takes.
double cass_draw_band(double flow);
double cass_draw(double Vol, double floor, double flow);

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
