#pragma once
// The layered final settlers on the own models' determinands (model codes 701 to 706)
// and the derivative routine of the generic settler (710). Inlet 1 the feed; outlet 1
// the effluent (layer 1), outlet 2 the return sludge and outlet 3 the waste sludge
// (layer N).
//
// 702 to 706: parameters 1 area, 2 volume, 3 N (1 to 100), 4 feed layer, 5 v0, 6 rh,
// 7 rp, 8 vmax, 9 non-settleable share of the feed solids, 10 threshold solids of the
// flux limit, 11 wastage method, 12 and 13 the activated-sludge unit and stage whose
// MLSS is controlled, 14 and 15 gain and integral time of the PI controller (704, 705).
// Operations: 1 return setting (R >= 0 a ratio to the effluent, R < 0 a fixed flow -R),
// 2 waste flow limit, 3 pump run time, 4 wastage cycle, 5 MLSS set point, 6 the cycle's
// origin (702, 703, 706). States: N layers, then the wastage integral.
//
// Layer values: 1 soluble BOD, 2 settleable solids, 3 ammonia, 4 nitrate, 5 oxygen
// (held below the feed layer), 6 to 9 viable and non-viable autotrophs and
// heterotrophs, 10 phosphate, 11 non-settleable solids; 12 particulate BOD (703, 704)
// or polyphosphate (706); 705 carries 22 values (settleable volatile solids 12, the
// phosphorus-removing organisms 13 and 14, particulate BOD 15, particulate and soluble
// organic nitrogen 16 and 17, PHB 18 and 19, polyphosphate 20 and 21, VFA 22).
//
// 701: four layers of 10 values (702's first ten), fed into layer 2; parameters 1 area,
// 2 volume, 3 settleability class (1 to 3), 4 wastage method, 5 and 6 the controlled
// unit and stage; the wastage integral at 41.

#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "models/settlers/layer_scheme.h"

namespace velda::engine {

inline constexpr int kFourLayerValues = VELDA_FOUR_LAYER_VALUES;
inline constexpr int kFourLayers = 4;
inline constexpr int kFourLayerStates = kFourLayerValues * kFourLayers + 1;

// The layer scheme of a code 701 to 706 or 710.
const LayerScheme& settler_scheme(int32_t code);

void SSED0(const double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
           double* DY, double MLSS);
void SSED0S(double t, double* S, ProcessRecord PR, const double* P, const double* U,
            const double* Y, double MLSS, double BODOfBiomass);

// 702, 703, 704, 705, 706, 710: the derivatives of every layer value and the wastage
// integral; the effluent flow is the one the output routine left in outlet 1.
void layered_settler_rates(int32_t code, const double* S, ProcessRecord PR, const double* P,
                           const double* U, const double* Y, double* DY, double MLSS);
// 702 to 706, 710: the bands over which the flux from each layer comes to be held to
// what the layer below passes, as that layer's solids come to the threshold P(10)
// (limited_settling_rate), for the time loop to locate (StateBand); none where the
// generic settler settles nothing. `firstState` is the unit's first in the StateVector.
void layered_settler_bands(int32_t code, const double* P, int32_t firstState,
                           std::vector<StateBand>& bands);
// 702 to 706: the flows and the three outlet records.
void layered_settler_outputs(int32_t code, double t, double* S, ProcessRecord PR, const double* P,
                             const double* U, const double* Y, double BODOfVolatileSolids,
                             double BODOfBiomass, double MLSS);

}  // namespace velda::engine
