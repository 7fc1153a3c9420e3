#pragma once
// Bacterial kill unit (model code 5101): acid dosed into a stream lowers its pH and
// alkalinity, kills the biomass, whose COD and nitrogen go to soluble and particulate
// fractions, and dissolves part of the inorganic solids and of the metal hydroxide.
// Algebraic: inlet 1 the feed, outlet 1 the treated stream.
// Parameters: 1 unused, 2 fXS, 3 fSI, 4 fXI (shares of the killed biomass COD that
// become slowly degradable, soluble inert and particulate inert matter; the rest
// becomes readily degradable), 5 NContent (nitrogen per biomass COD), 6 fFe (share of
// the inorganic solids and metal hydroxide dissolved). Operations: 1 acid flow (1000
// times the stream's flow unit), 2 its molarity.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kKillParameters = 6;
inline constexpr int kKillOperations = 2;

void KILL(ProcessRecord PR, double* S, const double* P, const double* U, double bodBiomass);

}  // namespace velda::engine
