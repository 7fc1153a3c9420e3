#pragma once
// A unit's last airlift solution. The settled airlift is a function of its inputs alone
// and depends on no state but the temperature, so the many evaluations of one
// integrator step (a Jacobian's columns above all) ask the same question again: the
// answer is replayed, bit for bit what the settled search would give, profile entries
// the search leaves alone included.

#include <vector>

#include "models/deepshaft/airlift.h"

namespace velda::engine::deepshaft {

// As settled_airlift, remembering in `memo` (the unit's, empty at first) and replaying from it.
AirliftResult remembered_airlift(std::vector<double>& memo, double& VL, const AirliftSupply& s,
                                 const AirliftGeometry& g, const AirliftProfiles& profiles,
                                 double& power, double& powerPerVolume);

}  // namespace velda::engine::deepshaft
