#pragma once
// Lamella final settler (model code 732): a layered settler on 64 determinands whose
// upper layers hold inclined plates, with coagulant dosing. The settling velocity is
// double-exponential in the layer's solids, raised by the coagulant and, in plate
// layers, by hindered and discrete plate-enhancement factors. Inlet 1 the feed;
// outlet 1 the effluent (layer 1), outlets 2 and 3 the return and waste sludge
// (layer N).
// Parameters (3N + 24): 3 N, 4 feed layer, 5 v0, 6 rh, 7 rp, 8 vmax, 9 non-settleable
// share, 10 threshold solids of the flux limit, 11 wastage method, 12 and 13 the
// controlled unit and stage, 14 and 15 gain and integral time, 16 to 18 coagulant
// coefficients, then the N layer areas, the N layer volumes and the N plate angles
// (degrees), then plate spacing, plate area, plate fraction, depth and the number of
// plate layers from the top. Operations (12): 1 to 6 as the layered settlers, 7 dose
// type (1 or 2), 8 dose, 9 dose flow, 10 dose solution concentration.
// States: N layers of 66 values (64 determinands, the particulate ones their
// settleable part; 65 non-settleable solids; 66 temperature), then the wastage integral.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kLamellaLayerValues = VELDA_LAMELLA_LAYER_VALUES;
inline constexpr int kLamellaOperations = 10;
inline int64_t lamella_parameters(int64_t N) { return 3 * N + 24; }

void LAMELLAFST(const double* S, ProcessRecord PR, const double* P, const double* U,
                const double* Y, double* DY, double MLSS);
void LAMELLAFSTS(double t, double* S, ProcessRecord PR, const double* P, const double* U,
                 const double* Y, double MLSS);

// (1 + C1 / (1 + C2 e^(C3 / M)))^2 for metal M above 0, else 1.
double COAGADDITION(double M, double C1, double C2, double C3);

}  // namespace velda::engine
