#pragma once
// What a tank writes on the water it holds of what its model keeps no state for: the pH.
// Such a tank passes its inflow's pH on with its water while water flows in. While
// nothing flows in, what leaves it is water it took in before, and the inflow's record
// (no water: pH 0) says nothing of it: a return at pH 0, weighed as hydrogen ions by a
// mixer behind the tank, set the pH of all that it met (0.64 for 1,000 m3/h of which a
// quarter was the return). Its outlets then carry the pH its inflow had at the last stop
// of the time loop at which water flowed in, which the unit keeps at its stops alone:
// there the streams are those of the accepted states, never of a trial evaluation, so
// every evaluation of an integration sees the same value. The temperature, which such a
// tank holds as a state, leaves at that state's value then: a nearly empty tank
// blended it with the dry inflow's 0. A run that starts from a stored state with water in
// such a tank and nothing flowing in knows no pH of it until water flows in: its outlets
// carry the dry inflow's until then (no state holds it, and the stored layout stays).

#include "common/engine_arrays.h"

namespace velda::engine::hydraulic {

// At a stop (the unit's event), with the streams the accepted states left: the pH of
// the inflow while water flows in.
void keep_inflow_ph(const FlowsheetBlock& fb, ProcessRecord pr);

// After the unit's output routine: while nothing flows in, every flowing outlet of the
// first `outlets` carries the pH kept (as the routine wrote it where none is) and the
// temperature of state `temperatureState` of the unit's slice `y`. An outlet the routine
// cleared to its flow alone (too little to carry anything) stays as it is.
void carry_held_water(const FlowsheetBlock& fb, ProcessRecord pr, int outlets, const double* y,
                      int temperatureState);

// The unit's output routine `write`, then what carry_held_water writes on its outlets.
template <class Write>
void write_held_water(const FlowsheetBlock& fb, ProcessRecord pr, int outlets, const double* y,
                      int temperatureState, Write&& write) {
  write();
  carry_held_water(fb, pr, outlets, y, temperatureState);
}

}  // namespace velda::engine::hydraulic
