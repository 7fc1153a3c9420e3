#pragma once
// The dissolved oxygen that a stage of the base lanes on the engine's own kinetics holds
// once it has run out where nothing aerates the stage: its own kinetics take oxygen up
// whatever is left of it, and the lanes hold it where it has run out.

#include "common/smooth_switch.h"

namespace velda::engine {

// The band over which a stage's oxygen rate comes down to none as its oxygen runs out, in
// g/m3: far below any oxygen the own kinetics are given to work with.
inline constexpr double kHeldOxygenBand = 1e-3;

// The rate of the oxygen of an unaerated stage: as its kinetics and inlets give it from
// kHeldOxygenBand g/m3 on, none at or below 0, smooth_on in between. Cut to none at once
// where the oxygen was not above 0, the rate jumped there from the uptake to nothing: a
// step that passed 0 left the oxygen below it, held, and an implicit corrector flipped
// between the two sides.
inline double held_oxygen_rate(double rate, double oxygen) {
  return rate * smooth_on(oxygen, 0.0, kHeldOxygenBand);
}

}  // namespace velda::engine
