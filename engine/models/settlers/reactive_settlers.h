#pragma once
// Reactive layered settlers (model codes 713 to 716): the layered tank of the own-model
// settlers in whose layers the biology of an own activated-sludge model keeps working,
// each layer an unaerated stage. Inlet 1 the feed; outlet 1 the effluent (layer 1),
// outlets 2 and 3 the return and waste sludge (layer N).
//
// Parameters 1 to 15 as the layered settlers (layered_settlers.h); 14 and 15 the PI
// controller of 715. Operations 1 to 6 as theirs, 7 the nitrification class (713, 714,
// 716), 8 and 9 the hydrolysis constants kh1 and kh2 (714), 10 the phosphorus uptake
// per cent (716).
// Layer values: 1 soluble BOD, 2 ammonia, 3 nitrate, 4 oxygen, 5 phosphate, 6 to 9
// viable and non-viable autotrophs and heterotrophs, 10 settleable solids; 713: 11
// non-settleable solids; 714 and 715: 11 particulate BOD outside the biomass, 12
// non-settleable solids; 716: 11 stored polyphosphate, 12 non-settleable solids.
// After the layers: 715 the tank temperature at 12N + 1 and the wastage integral at
// 12N + 2; the others the wastage integral.

#include "common/engine_arrays.h"
#include "velda32v5.h"

namespace velda::engine {

// Values a layer, and the states after the layers, of a reactive code.
int reactive_layer_values(int32_t code);
int reactive_trailing_states(int32_t code);

// Ambient values of the pass that the routines read.
struct ReactivePass {
  double bodVolatileSolids = 0.0, bodBiomass = 0.0, ambientTemperature = 0.0;
  const double* kinetics = nullptr;  // 715: the upstream unit's kinetic block
};

void reactive_settler_rates(int32_t code, const double* S, ProcessRecord PR, const double* P,
                            const double* U, const double* Y, double* DY, double MLSS,
                            const ReactivePass& pass);
void reactive_settler_outputs(int32_t code, double t, double* S, ProcessRecord PR, const double* P,
                              const double* U, const double* Y, double MLSS,
                              const ReactivePass& pass);

}  // namespace velda::engine
