#pragma once
// The layered biofilm on ASM1 (first generation). A stage block holds 13 values per
// layer (SI, SS, SO, SNO, SNH, SND, phosphate, XS, XND, XP, XBA, XBH, non-volatile
// solids), the thickness in micrometres, then 13 bulk values. Components 1 to 7 diffuse;
// 8 to 13 are solids held per unit of film and advected with it. R1 and R2 are the run's
// BOD of volatile solids and of biomass.
//
// Kinetic vector PK (26, 1-based), rates corrected as r exp(theta (T - 15)): 1,2 muH;
// 3,4 muA; 5,6 bH; 7,8 bA; 9,10 ka; 11,12 kh; 13 KS; 14 KOH; 15 KNO; 16 KOA; 17 KNH;
// 18,19 KX; 20 YH; 21 YA; 22 etag; 23 etah; 24 iXB; 25 iXP; 26 fP.

#include <array>

#include "models/biofilm/film_work.h"

namespace velda::engine {

inline constexpr int kAsm1FilmComponents = 13;
inline constexpr int kAsm1Solutes = 7;
inline constexpr int kAsm1Kinetics = 26;

// Net conversion rate of every component in every layer, component index first.
struct Asm1FilmRates {
  std::array<double, kMaxFilmLayers> MU{};
  std::array<std::array<double, kAsm1FilmComponents>, kMaxFilmLayers> REACT{};
};

// Solids of components 8 to 13 between film units and COD: 8 and 10 by R1, 11 and 12 by
// R2, 9 and 13 unchanged; any other component has no solids value (0).
double SOLIDSTOCOD(double value, int component, double R1, double R2);
double CODTOSOLIDS(double value, int component, double R1, double R2);

// What reaches the film's surface of solids 8 to 13 (m/h times the film fraction) from a
// bulk (13 values, stream units) that attaches at UATT: each in its share of the bulk's
// solids (component 9 shares without counting).
void attached_solids(const double* bulk, double UATT, double R1, double R2, double* attached);

// Rates of the NL layers of Y; `inCOD` for a bulk call (solids in COD units, DENS 1).
void IA1KIN(const double* PK, const double* Y, double T, double R1, double R2, double DENS, int NC,
            int NL, Asm1FilmRates& r, bool inCOD);
// Film derivatives of a stage block: reaction, diffusion with the bulk boundary at layer
// NL, advection of the solids in the inner layers, and the outer layer's exchange of
// solids with the bulk by attachment (UATT) and detachment (UDET).
void IA1FILM(const double* Y, double* DY, int NC, int NL, double LF, double DLF, double UDET,
             double UATT, const Asm1FilmRates& r, const FilmGrid& g, const double* KLC,
             const double* D, double R1, double R2);

// Second generation: the seven solutes are film means in the slots of layer 1 with the
// parabolic profile of the own-kinetics second generation; a bulk call (NL 1, DENS 1)
// leaves B at 0 and returns the solids' rates in COD units.
void IA1KINEG1(const double* PK, const double* Y, double T, double R1, double R2, double DENS,
               int NC, int NL, Asm1FilmRates& r, bool bulkCall, const double* KLC, const double* D,
               double LF, double* B, double* CSTAR);
// The flux of solute k (1-based) into the film across its surface, per area (g/(m2 h)):
// film and liquid exchange this one amount.
double asm1_surface_flux(int k, const double* Y, const double* B, const double* CSTAR,
                         const double* KLC, double uSurface);
void IA1FILMEG1(const double* Y, double* DY, int NC, int NL, double LF, double DLF, double UDET,
                double UATT, const Asm1FilmRates& r, const FilmGrid& g, const double* KLC,
                double R1, double R2, const double* B, const double* CSTAR);

}  // namespace velda::engine
