#pragma once
// Generic layered final settler, version 3 (model code 711): N layers of equal volume
// carrying the 44 standard determinands, the non-settleable solids and the
// temperature. The feed enters layer F; above it the water rises at the effluent flow,
// below it sinks at the underflow. Particulate determinands settle from layer to layer
// at a double-exponential velocity of the layer's solids with a flux limit at every
// boundary; soluble ones move with the water. No reactions. The feed's pH passes on to
// every outlet that carries water.
//
// Inlet 1 the feed; outlet 1 the effluent (layer 1), outlet 2 the return sludge and
// outlet 3 the waste sludge (layer N).
// Parameters: 1 area, 2 volume, 3 N (1 to 100), 4 feed layer F, 5 v0, 6 hindered
// exponent rh, 7 flocculant exponent rp, 8 maximum velocity, 9 non-settleable share of
// the feed solids, 10 threshold solids of the flux limit, 11 wastage method, 12 the
// ProcessTable position of the activated-sludge unit whose MLSS is controlled (below 1
// none), 13 its stage, 14 wastage controller gain, 15 its integral time.
// Operations: 1 return setting (R >= 0 ratio to the effluent, R < 0 fixed flow -R),
// 2 waste flow limit, 3 pump run time, 4 wastage cycle, 5 MLSS set point, 6 the time
// origin of the wastage cycle.
// States: layers of 46 values (44 determinands, a particulate one holding its
// settleable share; 45 non-settleable solids; 46 temperature), then the wastage
// integral at 46 N + 1.

#include "common/engine_arrays.h"
#include "velda32v5.h"

namespace velda::engine {

// The layout the front end packs to, from the public header.
inline constexpr int kSettlerLayerValues = VELDA_SETTLER3_LAYER_VALUES;
inline constexpr int kSettlerMaxLayers = VELDA_SETTLER3_MAX_LAYERS;
inline constexpr int kSettlerParameters = VELDA_SETTLER3_PARAMETERS;
inline constexpr int kSettlerOperations = VELDA_SETTLER3_OPERATIONS;
// The layered settler with metals (721): layers of 66 values, the 44 determinands and
// Ind1 .. Ind20 (of each group of three the first dissolved, the others particulate
// metal), then the non-settleable solids and the temperature; the wastage integral at
// 66 N + 1. Parameters and operations as 711.
inline constexpr int kMetalSettlerLayerValues = 66;

// Derivatives of every layer value and of the wastage integral; the effluent flow is
// the one the output routine left in outlet 1. MLSS is that of the controlled stage.
void SSEDG3(const double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
            double* DY, double MLSS);

// The return, waste and effluent flows and the three outlet records.
void SSEDG3S(double t, double* S, ProcessRecord PR, const double* P, const double* U,
             const double* Y, double MLSS);

// The same tank carrying Ind1 .. Ind20 (model code 721).
void MET_SSEDG3(const double* S, ProcessRecord PR, const double* P, const double* U,
                const double* Y, double* DY, double MLSS);
void MET_SSEDG3S(double t, double* S, ProcessRecord PR, const double* P, const double* U,
                 const double* Y, double MLSS);

// A layer's outlet record from its values: components 1 to n from OUT[0] (the stream's
// elements from 4 on) of the layer's components IN, the settleable part of each
// particulate one, with the layer's non-settleable solids NS carried back on them. NS has
// the composition of the settleable part, which is the feed's `fed` (a stream record),
// whose solids settle alike, but for what a feed of another composition left; where
// nothing settles (a non-settleable fraction of 1: the settleable solids X are 0) it has
// the feed's. The one composition goes over into the other over a band of X far below any
// solids a layer settles, and a settleable part below 0 counts as none, so no outlet
// carries less than none of a particulate, however small X grows.
void settler_layer_outlet(int n, double* OUT, const double* IN, double X, double NS,
                          const double* fed);
// How far a layer's non-settleable solids NS take the composition of its settleable part
// X rather than the feed's: 1 where X is more than a thousandth of NS (and a ten-millionth
// of a mg/l), 0 where it is none, a smooth step between.
double settleable_share(double X, double NS);

// Whether a layered settler settles nothing at its non-settleable fraction `fns`: at 1, the
// top of the range its dialog takes. Its layers then hold every particulate as it came, in
// its own value, rather than as non-settleable solids of one value whose make-up the
// outlets could only take from the feed of the moment, and nothing settles: each leaves
// with the water by the flows' shares, with the make-up it came in with, whatever the
// feed's make-up does meanwhile. It is the limit of a fraction just below 1, whose few
// settleable solids settle at a velocity going to none and give the non-settleable ones
// their make-up. A state stored at that fraction before holds them as non-settleable
// solids, which wash out with the water.
inline bool settles_nothing(double fns) { return fns >= 1.0; }
// The share of its feed's solids that a layered settler's layers take in as non-settleable
// solids at the fraction `fns`: none where it settles nothing (settles_nothing).
inline double layers_non_settleable(double fns) { return settles_nothing(fns) ? 0.0 : fns; }

// OUT(i) = f IN(i) for a particulate determinand i and IN(i) for a soluble one, i = 1..n
// (n at most 44).
void SSEDGX(int n, double* OUT, const double* IN, double f);
// D(i) += Fp Y(i) for a particulate determinand i, Fs Y(i) for a soluble one.
void SSEDGX1(int n, double* D, const double* Y, double Fp, double Fs);
// As SSEDGX and SSEDGX1 over n of the 64 components, Ind1 .. Ind20 by their groups.
void SSEDGXMETAL1(int n, double* OUT, const double* IN, double f);
void SSEDGXMET(int n, double* D, const double* Y, double Fp, double Fs);

}  // namespace velda::engine
