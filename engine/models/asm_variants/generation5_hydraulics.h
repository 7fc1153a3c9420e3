#pragma once
// Transport in a generation-5 lane on the engine's own kinetics: the stage balance that
// every lane shares (feed on inlet 1 and return sludge on inlet 2 split over the
// stages, the flow passed on, internal recirculations, the waste draw from one stage,
// the outflow), with no lane temperature, over stage blocks of NS values.
//
// The inlets bring into the first 11 values of a block: 1 soluble BOD plus the
// particulate BOD that is not biomass, 2 ammonia, 3 nitrate, 4 oxygen, 5 phosphate,
// 6 to 9 the four biomass fractions, 10 the suspended solids (a fifth of the feed's, all
// of the return sludge's), 11 the stored phosphorus (both polyphosphate values).
// Values 12 to NS - 1 move with the flow without being fed; value NS is left alone.
//
// Before that, a feed without autotrophs, heterotrophs or phosphorus-removing biomass
// is seeded with a little of each, and the feed's stream record keeps the seeded values.

#include <cstdint>

namespace velda::engine {

// NS at least 12; DY assigned for the fed values, added to for the others. The waste
// sludge leaves the wastage stage only under a wastage method that draws it from the
// lane (1 to 3), as in every lane.
void ASHYD5(double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t NS, int32_t N,
            const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
            const double* RFLOW, double V, const double* FV, const double* FF, const double* FR,
            int32_t wasteStage, double bodBiomass, int32_t wasteMethod);

}  // namespace velda::engine
