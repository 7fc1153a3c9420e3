#pragma once
// What the staged primary tanks share: how a stage's state splits into settleable and
// non-settleable parts, the settling rate of a stage and the sludge flow that carries
// the settled load away.

#include <cstdint>

#include "common/engine_arrays.h"
#include "models/settlers/particulate_flags.h"

namespace velda::engine {

// For each state j of a stage: its settleable share (particulate j only) and the state
// of its non-settleable part, filled in ascending order of the particulate determinands
// from state 45.
struct PrimaryLayout {
  double share[kStandardDeterminands + 1] = {};
  int nonSettleable[kStandardDeterminands + 1] = {};
};
PrimaryLayout primary_layout(OneBased<const double> P);

struct PrimaryGeometry {
  int32_t N;
  double A, V;  // of one stage
};
PrimaryGeometry primary_geometry(OneBased<const double> P);

// Settling rate (m3/h) of a stage of area A from its settleable solids (states 6, 7).
double stage_settling_rate(OneBased<const double> C, OneBased<const double> P, double A);

// The sludge flow that carries the settled solids at the sludge's solids concentration
// over the feed's, limited to [0, Qin]; a negative quotient sends the whole feed.
// Nothing settled into sludge no thicker than the feed draws nothing, not 0/0.
double primary_sludge_flow(double settledSolids, double sludgeSolids, double feedSolids,
                           double Qin);

}  // namespace velda::engine
