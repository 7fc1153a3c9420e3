#pragma once
// The industrial client's layered final settler (model code 731): the halogen settler's
// layers on the whole 64-determinand set, each layer with its own floor area and
// volume (sloped and conical floors), the particulate flags of the 64-determinand set,
// and a coagulant dosed into the feed as soluble metal, whose metal in a layer (MeOH,
// MeP and SolubleMetal) speeds that layer's settling as in the lamella settler.
//
// Inlet 1 the feed; outlet 1 the effluent (layer 1), outlet 2 the return sludge and
// outlet 3 the waste sludge (layer N, 1 to 20).
// Parameters (3 N + 23): 3 N, 4 feed layer, 5 v0, 6 rh, 7 rp, 8 vmax, 9 non-settleable
// share, 10 threshold solids, 11 wastage method, 12 and 13 the controlled unit and
// stage, 14 and 15 gain and integral time, 16 to 18 the coagulant's a, b, c, 19 to
// 18 + N the layers' floor areas, 19 + N to 18 + 2N their volumes, then the plate
// values of the lamella form (not read). Operations (10): 1 to 6 as the generic layered
// settler, 7 dose type (1 a concentration in the feed, 2 a flow times its
// concentration), 8 dose, 9 dose flow, 10 dose concentration.
// States: layers of 66 values (1 to 64 the components, 65 non-settleable solids, 66
// temperature), then the wastage integral at 66 N + 1.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kIndustrialSettlerLayerValues = VELDA_INDUSTRIAL_SETTLER_LAYER_VALUES;
inline constexpr int kIndustrialSettlerMaxLayers = 20;
inline constexpr int kIndustrialSettlerOperations = 10;
// Parameters for N layers.
constexpr int64_t industrial_settler_parameters(int64_t N) { return 3 * N + 23; }

void KESTRA_SSEDG3(const double* S, ProcessRecord PR, const double* P, const double* U,
                   const double* Y, double* DY, double MLSS);
void KESTRA_SSEDG3S(double t, double* S, ProcessRecord PR, const double* P, const double* U,
                    const double* Y, double MLSS);

}  // namespace velda::engine
