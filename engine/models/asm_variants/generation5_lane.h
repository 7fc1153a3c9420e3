#pragma once
// The generation-5 lane on the engine's own kinetics with anoxic growth allowed in every
// stage (model code 508): N completely mixed stages in series, feed on inlet 1 and return
// sludge on inlet 2, internal recirculations, the own models' oxygen controller in every
// stage, the own models' wastage controller; mixed liquor from the last stage on outlet 1,
// waste sludge from the wastage stage on outlet 2. Slices in generation5_layout.h.
//
// It differs from the plain generation-5 lane in two points: the heterotrophs may use
// nitrate in aerated stages too, and the oxygen of an unaerated stage that has run out
// is not held: its derivative is what the balances give.

#include "common/engine_arrays.h"

namespace velda::engine {

// Derivative routine: the oxygen controllers (X(1..N), the aeration integrals), the
// wastage integral, the hydraulics and the kinetics, in that order; writes the unit's
// derivatives and X(N+1..2N). T the ambient temperature; the feed's record may be
// seeded with a little biomass (generation5_hydraulics.h).
void ASAL5A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double T, double bodBiomass);

// Output routine of the generation-5 lanes: the waste flow by the wastage controller
// (under a method above 0), the mixed liquor from the last stage and the waste sludge
// from the wastage stage, at the ambient temperature. Values the model does not produce
// keep what the record held; an outlet without flow is cleared, and so is the waste
// outlet of a lane without wastage.
void ASAL5S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double T, double bodBiomass);

// What the lane indexes, checked at a start call.
bool generation5_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
