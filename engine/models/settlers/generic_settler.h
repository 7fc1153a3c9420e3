#pragma once
// Generic layered final settler (model code 710): the layered settler of model 711 on
// the first 23 standard determinands. Each of its N layers holds VFA to NVPRem (a
// particulate determinand its settleable share), the non-settleable solids and the
// temperature. Inlet 1 the feed; outlet 1 the effluent (layer 1), outlet 2 the return
// sludge and outlet 3 the waste sludge (layer N).
//
// Parameters (15) and operations (6) as model 711 (generic_settler3.h); the output
// routine reads parameters 3, 11, 14 and 15 and operations 1 to 6. Operation 1 is the
// return setting: above 0 the ratio of the return flow to the flow left for the
// effluent, otherwise minus a fixed return flow.
// States: layers of 25 values (23 determinands, 24 non-settleable solids, 25
// temperature), then the wastage integral at 25 N + 1.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kGenericLayerValues = 25;
inline constexpr int kGenericDeterminands = 23;

// The return, waste and effluent flows and the three outlet records. MLSS is that of
// the controlled stage (0 when the settler names no unit).
void SSEDGS(double t, double* S, ProcessRecord PR, const double* P, const double* U,
            const double* Y, double MLSS);

}  // namespace velda::engine
