#pragma once
// What the inlets of a lane on the engine's own kinetics bring into its stage blocks,
// and the little biomass a feed is given where it brings none.
//
// Generations 1 and 5 take the particulate BOD that is not biomass into the substrate
// (value 1), generations 2 and 3 keep it apart (value 11); the suspended solids join
// the MLSS (value 10) scaled by the caller's share. Generation 5 adds the stored
// phosphorus (value 11), variant B of generation 3 the metal hydroxide and phosphate
// (values 12 and 13). Generation 4 has a block of its own (21 fed values).

#include <cstdint>

namespace velda::engine {

enum class OwnFeed { First, Second, Third, ThirdB, Fifth, Fourth };

inline constexpr int kMostOwnFed = 21;

// Values fed per block by the inlets of a generation.
constexpr int own_fed_values(OwnFeed g) {
  switch (g) {
  case OwnFeed::First: return 10;
  case OwnFeed::Second:
  case OwnFeed::Third:
  case OwnFeed::Fifth: return 11;
  case OwnFeed::ThirdB: return 13;
  case OwnFeed::Fourth: return 21;
  }
  return 0;
}

// Gives a feed's viable autotrophs and heterotrophs (and, with pRemovers, its viable
// phosphorus removers) a little of its volatile solids where it carries next to none of
// them (0.1, 1 and 0.1 g/m3 where it carries none, less as it carries more, none from
// twice that on), so that a lane can grow what its feed does not bring.
void seed_own_feed(double* record, bool pRemovers);

// The concentrations of the fed values of one inlet record, in(c - 1) for value c. For
// the fourth generation `kinetics` (its 78 parameters) takes the biomass nitrogen out of
// the record's particulate organic nitrogen, as the states keep it apart. For variant B
// `precipitation` (its 8 precipitation values) reads the record's metal hydroxide and
// phosphate into the lane's own stoichiometry (models/metals/metal_phosphate.h).
void own_inflow(const double* record, OwnFeed g, double bodBiomass, double solidsShare,
                double in[kMostOwnFed], const double* kinetics = nullptr,
                const double* precipitation = nullptr);

}  // namespace velda::engine
