#pragma once
// A unit's last airlift solution. The airlift is a pure function of its inputs and the
// start velocity, and depends on no state but the temperature, so the many evaluations
// of one integrator step (a Jacobian's columns above all) ask the same question again:
// the answer is replayed, bit for bit what the search would give, profile entries the
// search leaves alone included.

#include <vector>

#include "models/deepshaft/airlift.h"

namespace velda::engine::deepshaft {

// As ALRSUB, remembering in `memo` (the unit's, empty at first) and replaying from it.
AirliftResult remembered_airlift(std::vector<double>& memo, double& VL, const AirliftSupply& s,
                                 const AirliftGeometry& g, const AirliftProfiles& profiles,
                                 double& power, double& powerPerVolume);

}  // namespace velda::engine::deepshaft
