#pragma once
// Settling of the particulate components between the wetted layers of a batch tank: a
// double-exponential velocity of each layer's solids in excess of the non-settleable
// level, the flux across each boundary limited by the layer below once that layer is
// past the hindered threshold. What one layer loses across a boundary the layer below
// gains; soluble components and the DOError slot never move.
//
// Arguments: N layers; V; MaxVolume; Area; the six settling values (V0, Vmax, b1, b2,
// NonSett, Hindered); the layer states and derivatives from component 1 of layer 1;
// Xref, the solids of the react phase that NonSett refers to; for IA1SETTLE and
// IA3SETTLE also BODOfVolatileSolids and BODOfBiomass. The terms are added to DY.

#include <cmath>
#include <vector>

#include "common/segment_clock.h"
#include "common/unit_memory.h"
#include "models/batch/sbr_layout.h"

namespace velda::engine {

// The double-exponential velocity of a layer's excess solids, an exponent of 20 or more
// counting as 0, held within 0 to Vmax (bent onto Vmax over a hundredth of it, C1).
double settling_velocity(double V0, double Vmax, double b1, double b2, double excess);
// The effective velocity across the boundary below a layer: its own, unless the layer
// below is at or past the hindered threshold, which then limits the flux. `decided` 0 or
// 1 is that comparison as the unit's last stop made it (-1: made here).
double boundary_velocity(double hindered, double vs, double xs, double vsBelow, double xsBelow,
                         int decided = -1);

void ZEM3SETTLE(int N, double V, double maxVolume, double area, const double* SP, const double* Y,
                double* DY, double Xref);
void IA1SETTLE(int N, double V, double maxVolume, double area, const double* SP, const double* Y,
               double* DY, double Xref, double BODOfVolatileSolids, double BODOfBiomass);
// ASM2, 2A and 2B: the particulates 8 to 18, 21 and 22.
void IA2SETTLE(int N, double V, double maxVolume, double area, const double* SP, const double* Y,
               double* DY, double Xref);
// ASM2C and 2D: 8 to 17; a layer whose solids are negative settles at the excess 10.
void IA2CSETTLE(int N, double V, double maxVolume, double area, const double* SP, const double* Y,
                double* DY, double Xref);
void IA3SETTLE(int N, double V, double maxVolume, double area, const double* SP, const double* Y,
               double* DY, double Xref, double BODOfVolatileSolids, double BODOfBiomass);

// The settle routine of kinetic model k, as every batch tank calls it; with `decided`, each
// boundary j (at j - 1) limited by the layer below or not as the unit's last stop decided;
// with `top` (1 to N), the surface in that layer as the unit's last stop decided it, and
// with `topPasses` 0 or 1 whether that layer passes solids down (-1: it does while it holds
// more than one second of its settling flow, or of `draw`, the flow a decant takes from it,
// where that is larger: a layer that the decant empties within a second leaves with it, and
// the flux out of a layer thinner than that would change faster than any step resolves).
// `carries`: the layers carry values after their components (the sequencing tank on ASM3,
// batch_carried.h), of which the particulate ones settle with the solids; the routines
// below read such layers likewise.
void batch_settle(sbr::Kinetics k, int N, double V, double maxVolume, double area, const double* SP,
                  const double* Y, double* DY, double Xref, double BODOfVolatileSolids,
                  double BODOfBiomass, const signed char* decided = nullptr, int top = 0,
                  int topPasses = -1, double draw = 0.0, bool carries = false);

// The layer boundary of N equal layers of a tank of `maxVolume` (a whole number of layers
// below the top, the bottom included) that a volume V moving at `rate` reaches next: the
// nearest beyond V by more than `near` in the rate's direction. Not a number where the
// rate is 0 or not a number, or where none lies ahead. Where the surface passes it, the
// top layer changes, and with it what the settling, the exchange and the decant take.
double next_layer_boundary(int N, double V, double maxVolume, double rate, double near);
// The top wetted layer that a segment from the volume V moving at `rate` holds throughout:
// V's own, and where V lies within `near` of a boundary, the layer on the side the rate
// takes it to (N + 1: none wetted).
int surface_layer(int N, double V, double maxVolume, double rate, double near);

// The switch of the hindered threshold as a stop: at a stop, from the accepted states Y,
// whether each boundary j (1 to N - 1, at j - 1 of `decided`) is limited by the layer below
// (its solids' excess at or past the threshold, within 1e-9 of it), and the time from here
// until the first of those layers is 1e-4 of the threshold past it (kNoSwitch: none nears
// it), at the rate its excess moved since the stop `since` hours before (`previous`, at
// j - 1 as `excessNow` returns them), or without one at the rate of the settling alone. Within the segment that follows, the boundaries keep what was
// decided, so no integrator steps across the jump of the flux; a boundary changes its rule
// at the first stop past the threshold, within about 1e-4 of it.
double batch_hindered_switch(sbr::Kinetics k, int N, double V, double maxVolume, double area,
                             const double* SP, const double* Y, double Xref,
                             double BODOfVolatileSolids, double BODOfBiomass, signed char* decided,
                             double* excessNow, const double* previous = nullptr,
                             double since = 0.0, bool carries = false);

// The volume of the top wetted layer below which it passes no solids down (one second of
// the settling flow across its lower boundary, or of `draw` where that is larger and the
// layer settles at all, m3), from the states Y: a switch of the state that a decant
// reaches. Not a number where the top layer is the lowest or none is wetted. With `top`,
// the surface in that layer as a stop decided it.
double batch_top_cut(sbr::Kinetics k, int N, double V, double maxVolume, double area,
                     const double* SP, const double* Y, double Xref, double BODOfVolatileSolids,
                     double BODOfBiomass, int top = 0, double draw = 0.0, bool carries = false);

// How soon a settling boundary changes its rule: x, its lower layer's solids excess now;
// `before`, that excess at the stop `since` hours before (not finite: no such stop);
// `settling`, the rate the settling alone gives it, which serves where there is no stop
// before. Aimed past the threshold by `aim`, since the rate foresees the crossing only
// roughly and a stop short of it would be followed by ever shorter ones; kNoSwitch where
// the layer moves away from the threshold.
inline double hindered_crossing(bool hinderedNow, double x, double before, double since,
                                double settling, double hindered, double aim) {
  const double rate = since > 0.0 && std::isfinite(before) ? (x - before) / since : settling;
  const double gap = hinderedNow ? x - (hindered - aim) : hindered + aim - x;
  const double towards = hinderedNow ? -rate : rate;
  return gap > 0.0 && towards > 0.0 ? gap / towards : kNoSwitch;
}

// A new decision of a tank's hindered boundaries at the stop T: it clears the last one,
// and when it ends marks T as a switch where a boundary changed its rule, so the
// integrator starts afresh there even where the stop is a call's end.
class HinderedDecision {
public:
  HinderedDecision(UnitMemoryRecord& mem, double T)
      : mem_(mem), before_(mem.hinderedBoundaries), T_(T) {
    mem.hinderedBoundaries.clear();
    mem.hinderedSwitch = kNoSwitch;
  }
  ~HinderedDecision() {
    if (!before_.empty() && mem_.hinderedBoundaries.size() == before_.size() &&
        mem_.hinderedBoundaries != before_)
      mem_.hinderedChanged = T_;
  }
  HinderedDecision(const HinderedDecision&) = delete;
  HinderedDecision& operator=(const HinderedDecision&) = delete;
  // The boundaries as the last stop decided them.
  const std::vector<signed char>& before() const { return before_; }

private:
  UnitMemoryRecord& mem_;
  const std::vector<signed char> before_;
  const double T_;
};

}  // namespace velda::engine
