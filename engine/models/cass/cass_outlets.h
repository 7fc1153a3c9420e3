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
// that it gives down to the waste volume. The decant line is measured at tcLine (tc itself,
// but for a stop that decides for the segment after it by a time inside that segment).
// `surface`, the layer of the layered stages that holds the water surface, where a stop
// decided it for its segment (0: the volume's own, as `cass::Layers` finds it).
struct CassVolumeSwitches {
  bool overflow = false, decant = false, waste = false;
  int surface = 0;
  // How the decant and the waste draw: -1 by `cass_draw` from the volume; as the stop
  // decided for a draw that nothing comes in to beyond the outlets before it, 1 its whole
  // flow down to its floor, where the time loop stops, and 0 none from there on.
  signed char decantDraw = -1, wasteDraw = -1;
  // For each layered stage k, at 2 (k - M - 1): whether its top layer takes its up-flow in the
  // exchange, and after it whether that layer passes solids down in the settling, 1 or 0, as
  // the stop decided them (null: from the volume).
  const signed char* thin = nullptr;
  // Whether the tank is empty at the stop and nothing comes in over the segment: its cells
  // then hold the feed's water that the stop gave them (cass_fill_empty) unchanged.
  bool empty = false;
};
CassVolumeSwitches cass_volume_switches(int32_t code, double tc, const double* P1, const double* P2,
                                        double Vol, double tcLine);

// A draw of the set flow from the tank down to a floor (the decant's to the minimum volume,
// the waste's to the waste volume; an empty tank where the floor is 0 or less), while
// `feed` comes in beyond what the tank's outlets before it take (the waste, drawn after
// the decant, takes what the decant leaves of the feed): the shared smooth_draw, the whole
// flow while the tank holds more than `kCassDrawHours` of it beyond the feed, then the feed
// and the room above the floor over that time, so the tank comes down to its floor in an
// exponential of 0.001 h and holds there passing its feed, wherever an integrator's step
// ends: a hard stop there would hold the volume on a level that the feed and the draw
// cross from both sides. Where nothing comes in, the stops decide the draw instead
// (`cass_draw_mode`): a law that only approaches the floor has there a flow that a
// volume's error of the integrators' tolerance decides (one that fell off as a power of
// the room above the floor still drew 0.002 % of its flow a tenth of an hour on),
// and one that reached it would need a kink at it. The outlet carries the draw, so the
// water the tank loses is the water its stream takes.
inline constexpr double kCassDrawHours = 0.001;
double cass_draw(double Vol, double floor, double flow, double feed);
// The draw as `mode` (a CassVolumeSwitches draw) has it.
double cass_drawn(signed char mode, double Vol, double floor, double flow, double feed);
// How a draw to `floor` goes while `feed` comes in to it: by `cass_draw` (-1) while something
// does; else its whole flow (1) while the tank holds more than `near` above the floor, none
// (0) from there. A stop decides it for the segment that follows; an outlet routine given
// no such decision takes it from the volume at hand.
signed char cass_draw_mode(double Vol, double floor, double feed, double near);
// A volume this close to a switch's level is at it: far above what the integration of the
// set flows leaves of rounding, far below any volume the works resolve.
double cass_volume_near(double maxVolume);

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
