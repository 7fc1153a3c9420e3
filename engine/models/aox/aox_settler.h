#pragma once
// Layered final settler that carries the adsorbable organic halogens (model code 730):
// N layers (1 to 20) of equal volume with the 44 standard determinands, industrial
// compounds 1 to 13 (dissolved: they move with the water and never settle), the
// non-settleable solids and the temperature. Inlet 1 the feed; outlet 1 the effluent
// (layer 1), outlet 2 the return sludge and outlet 3 the waste sludge (layer N).
//
// Parameters and operations as the generic layered settler (models/settlers/
// generic_settler3.h). States: layers of 59 values (1 to 57 stream components 1 to 57,
// a particulate one by its settleable part; 58 non-settleable solids; 59 temperature),
// then the wastage integral at 59 N + 1.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kAoxSettlerLayerValues = 59;
inline constexpr int kAoxSettlerMaxLayers = 20;

void AOX_SSEDG3(const double* S, ProcessRecord PR, const double* P, const double* U,
                const double* Y, double* DY, double MLSS);
void AOX_SSEDG3S(double t, double* S, ProcessRecord PR, const double* P, const double* U,
                 const double* Y, double MLSS);

}  // namespace velda::engine
