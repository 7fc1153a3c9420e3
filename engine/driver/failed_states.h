#pragma once
// After a call whose integration failed (accuracy not reached at the smallest step, or
// no progress), which units' states weigh most against the run's tolerances where the
// integration stopped: the person is told where to look instead of only that the
// tolerances are too tight.

#include <cstdint>
#include <utility>
#include <vector>

#include "driver/time_loop.h"

namespace velda::engine {

// A unit's weight is the largest of its states' |dy/dt| / (rtol |y| + atol) at time T
// (how many tolerances a state moves in an hour), infinite for a state or derivative
// that is not a number. Units (ProcessTable positions) heaviest first, units without
// states left out.
std::vector<std::pair<int32_t, double>> weigh_failed_states(double T, EngineCall& call, double rtol,
                                                            double atol);

// The calling thread's list of the last call: set by a failed call, cleared by every
// other.
std::vector<std::pair<int32_t, double>>& failed_states();

}  // namespace velda::engine
