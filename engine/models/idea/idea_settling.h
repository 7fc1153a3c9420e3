#pragma once
// Settling between the wet layers of one layered stage of an intermittent-decant tank:
// the batch reactors' double-exponential velocity and hindered-flux limit, over the
// stage's own sloping-sided layer volumes and mean areas. What a layer loses the layer
// beneath gains; a surface layer too thin for its settling flow passes nothing down.
//
// Arguments: N layers; the stage's liquid volume, floor length, the tank's width, slope,
// the stage's sloping-end count and the liquid depth; the six settling values (V0, Vmax,
// b1, b2, NonSett, Hindered); the stage's states and derivatives from component 1 of its
// top layer; Xref, the solids that NonSett refers to; then the member's trailing values.

#include <cstdint>

namespace velda::engine::idea {

void IDEAIA1SETTLE(int N, double Vstage, double Lstage, double W, double slope, double ends,
                   double depth, const double* SP, const double* Y, double* DY, double Xref,
                   double BODOfVolatileSolids, double BODOfBiomass, double Dtop);
void IDEAIA3SETTLE(int N, double Vstage, double Lstage, double W, double slope, double ends,
                   double depth, const double* SP, const double* Y, double* DY, double Xref,
                   double BODOfVolatileSolids, double BODOfBiomass, double Dtop);
// ASM2, 2A and 2B: the particulates 8 to 18, 21 and 22; ASM2C and 2D: 8 to 17. Both
// measure the solids by component 15.
void IDEAIA2SETTLE(int N, double Vstage, double Lstage, double W, double slope, double ends,
                   double depth, const double* SP, const double* Y, double* DY, double Xref,
                   double Dtop);
void IDEAIA2CSETTLE(int N, double Vstage, double Lstage, double W, double slope, double ends,
                    double depth, const double* SP, const double* Y, double* DY, double Xref,
                    double Dtop);
void IDEAZEM3SETTLE(int N, double Vstage, double Lstage, double W, double slope, double ends,
                    double depth, const double* SP, const double* Y, double* DY, double Xref,
                    double Dtop);

// The settling of model `modelCode` with each boundary j (at j - 1 of `decided`) limited by
// the layer below or not as the unit's last stop decided.
void idea_settle_decided(int32_t modelCode, int N, double Vstage, double Lstage, double W,
                         double slope, double ends, double depth, const double* SP, const double* Y,
                         double* DY, double Xref, double BODOfVolatileSolids, double BODOfBiomass,
                         double Dtop, const signed char* decided);

// The switch of the hindered threshold as a stop: at a stop, from the accepted states of a
// layered stage, whether each boundary j (1 to N - 1, at j - 1 of `decided`) is limited by
// the layer below (its solids' excess at or within 1e-9 of the threshold), and the time
// until the first of those layers is 1e-4 of the threshold past it (infinite: none nears
// it), at the rate its excess moved since the stop `since` hours before (`previous`), or
// without one at the rate of the settling alone.
double idea_hindered_switch(int32_t modelCode, int N, double Vstage, double Lstage, double W,
                            double slope, double ends, double depth, const double* SP,
                            const double* Y, double Xref, double BODOfVolatileSolids,
                            double BODOfBiomass, double Dtop, signed char* decided,
                            double* excessNow, const double* previous, double since);

}  // namespace velda::engine::idea
