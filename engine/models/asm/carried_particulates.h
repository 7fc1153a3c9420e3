#pragma once
// A stream record counts a feed's biomass and storage products inside its particulate BOD
// (or COD), beside the substrate that a model makes of the rest. A unit that passes on the
// elements it does not model at its solids' split, and writes those it models from its
// states, can hand on a record whose named biomass is more than the particulate BOD that
// carries it: a primary tank filling from empty passes the feed's biomass at the split of
// its settled state while its own particulate BOD is still coming up. Taken as named, with
// the substrate clamped at 0, such a record made COD (and the nitrogen of the biomass) at
// the inlet. The carrier holds what it can: the named particulates are cut in proportion
// to what it holds, and no substrate is left over.

#include "common/smooth_switch.h"

namespace velda::engine {

// The share of `named` (g/m3) that `carrier` (g/m3) holds: exactly 1 while the named
// particulates are at most 99 % of the carrier, and below that such that `named` times
// the share never exceeds the carrier, rounded over a hundredth of the carrier
// (smooth_cap): a carrier that a feed's changing proportions bring past its named
// particulates moves the share with a continuous slope.
inline double carried_share(double named, double carrier) {
  if (!(named > 0.0)) return 1.0;
  const double held = carrier > 0.0 ? carrier : 0.0;
  return smooth_cap(named, held, 0.01 * held) / named;
}

}  // namespace velda::engine
