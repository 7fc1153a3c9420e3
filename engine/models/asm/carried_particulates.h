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

#include <algorithm>
#include <initializer_list>

#include "common/smooth_switch.h"

namespace velda::engine {

// The band of carried_share, in the carrier: a lane's own sludge returned to it carries its
// biomass with as little as a thousandth of its particulate COD beside it, which a record
// that holds what it names keeps whole; a band of a hundredth took a fifth of a per cent of
// such a sludge's biomass into its substrate.
inline constexpr double kCarriedBand = 1e-4;

// The share of `named` (g/m3) that `carrier` (g/m3) holds: exactly 1 while the named
// particulates are at most 1 - kCarriedBand of the carrier, and beyond that such that
// `named` times the share never exceeds the carrier, rounded over kCarriedBand of the
// carrier (smooth_cap): a carrier that a feed's changing proportions bring past its named
// particulates moves the share with a continuous slope.
inline double carried_share(double named, double carrier) {
  if (!(named > 0.0)) return 1.0;
  const double held = carrier > 0.0 ? carrier : 0.0;
  return smooth_cap(named, held, kCarriedBand * held) / named;
}

// What the named particulates would take of one carrier, and what the carrier holds.
struct Carrier {
  double named = 0.0, holds = 0.0;
};

// The share of the named particulates that every one of their carriers holds, taken in
// turn: each carrier holds what the ones before it left of them (a feed's biomass as far as
// its particulate BOD holds it, then its nitrogen or its solids as far as theirs do).
inline double carried_share(std::initializer_list<Carrier> carriers) {
  double share = 1.0;
  for (const Carrier& c : carriers) share *= carried_share(share * c.named, c.holds);
  return share;
}

// The share of a feed's biomass, `biomass` g COD/m3 of it at a nitrogen content of `iXB`,
// that an ASM1 model takes in: as far as its particulate BOD holds it, then its nitrogen
// the particulate organic nitrogen and the ammonia that the feed's settlement draws on.
inline double asm1_carried_share(double biomass, double iXB, double partBOD, double partOrgN,
                                 double ammonia) {
  return carried_share({{biomass, partBOD}, {iXB * biomass, partOrgN + std::max(0.0, ammonia)}});
}

// The share of a feed's biomass, `biomass` g/m3 of volatile solids at `bodBiomass` g BOD a
// g, that a model on the engine's own kinetics takes in: as far as its particulate BOD
// holds it, then as far as its volatile solids do.
inline double own_carried_share(double biomass, double bodBiomass, double partBOD,
                                double volatileSolids) {
  return carried_share({{bodBiomass * biomass, partBOD}, {biomass, volatileSolids}});
}

}  // namespace velda::engine
