#pragma once
// What an ADM1 digester's evaluation leaves of its phosphorus releases for the time loop.

namespace velda::engine::adm1 {

// The width (per hour) over which each phosphorus release comes in above its corner.
inline constexpr double kReleaseRateBand = 1e-3;

// The two measures at whose sign change a phosphorus release comes on or goes off, per
// hour, as an evaluation leaves them: the soluble carriers' net rate of making relative to
// them (the soluble organic phosphorus turns to phosphate while it is above 0) and the
// particulate carriers' net rate of loss relative to them (the particulate organic
// phosphorus is released while it is above 0). Each release is that measure's positive
// part times its phosphorus, rounded over kReleaseRateBand: a corner in the phosphorus's
// rates where a measure that no state follows crosses 0, which the time loop locates from
// these values. With no carriers the measure reads 0, on its corner.
struct ReleaseMeasures {
  double soluble = 0.0, particulate = 0.0;
};

}  // namespace velda::engine::adm1
