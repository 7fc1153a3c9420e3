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

}  // namespace velda::engine::idea
