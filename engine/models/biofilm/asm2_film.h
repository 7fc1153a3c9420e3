#pragma once
// The second-generation biofilm on ASM2d (17 components, 21 processes, no alkalinity or
// nitrogen gas): SO2, SF, SA, SNH4, SNO3, SPO4, SI dissolved (film means in the slots of
// layer 1, with the parabolic profile of the other second-generation films); XI, XS, XH,
// XPAO, XPP, XPHA, XAUT, XTSS, XMeOH, XMeP solids held per unit of film. Kinetic vector
// of 80 values: 1-30 fifteen rate constants and their temperature coefficients (15 degrees
// Celsius reference), 31-80 the constants as they stand (76-78 iTSS of XI, XS, biomass).

#include <array>

#include "models/biofilm/film_work.h"

namespace velda::engine {

inline constexpr int kAsm2FilmComponents = 17;
inline constexpr int kAsm2Solutes = 7;
inline constexpr int kAsm2Kinetics = 80;

struct Asm2FilmRates {
  std::array<double, kMaxFilmLayers> MU{};
  std::array<std::array<double, kAsm2FilmComponents>, kMaxFilmLayers> REACT{};
};

// Film solids units and COD (or phosphorus) units of component J (1-based); each the
// other's inverse, so that what the film's reactions make of a component in COD units
// leaves it as much COD (XI by FXI as well).
double SOLIDSTOCODASM2(double X, int J, double FXS, double FBM, double FXI);
double CODTOSOLIDSASM2(double X, int J, double FXS, double FBM, double FXI);

void IA2KINEG(const double* PK, const double* Y, double T, double DENS, int NL, Asm2FilmRates& r,
              bool bulkCall, const double* KLC, const double* D, double LF, double* B,
              double* CSTAR);
// What attaches of solids 8 to 17 (m/h times the film fraction) from a bulk of 17 values:
// in the shares of the bulk's total suspended solids.
void attached_solids_asm2(const double* bulk, double UATT, double FXS, double FBM, double FXI,
                          double* attached);
// The film's surface flux of solute k (1-based) per area; the liquid loses the same.
double asm2_surface_flux(int k, const double* Y, const double* B, const double* CSTAR,
                         const double* KLC, double uSurface);
void IA2FILMEG1(const double* Y, double* DY, int NL, double LF, double DLF, double UDET,
                double UATT, const Asm2FilmRates& r, const FilmGrid& g, const double* KLC,
                double FXS, double FBM, double FXI, const double* B, const double* CSTAR);

}  // namespace velda::engine
