#pragma once
// The layered biofilm on the own BOD / ammonia / nitrate / oxygen kinetics, first and
// second generation. A film stack is one stage block: NC values per layer for layers 1
// (on the support) to NL (at the surface), the thickness in micrometres, then the bulk.
// The reactor fills the grid, the transfer coefficients KLC and diffusivities D of the
// five solutes, calls the kinetic routine, integrates the growth, then the film routine.
//
// Kinetic vector PK (33 values, 1-based): 4,5 heterotroph growth and its temperature
// coefficient; 6,7 autotroph growth; 8 reference temperature; 9 K of BOD; 10 K of oxygen
// (heterotrophs); 11 K of nitrate; 12 K of the autotrophs (oxygen and ammonia); 14, 15,
// 16 aerobic, autotroph and anoxic yields; 17 oxygen factor; 18-21 viability; 22-25
// decay of the non-viable fractions; 26 endogenous uptake; 27-29 hydrolysis; 30, 31
// activity of the non-viable fractions; 32 nitrate per anoxic BOD; 33 ammonia per growth.

#include "models/biofilm/film_work.h"

namespace velda::engine {

inline constexpr int kOwnFilmComponents = 9;
inline constexpr int kOwnSolutes = 5;  // BOD, ammonia, nitrate, oxygen, phosphate

// Rates of every layer of the block Y. NC > 9 (the fluidised bed's bulk call, NL = 1)
// adds the hydrolysis of component 10, the organic volatile solids.
void ZEMKIN(const double* PK, const double* Y, double T, double bodVolatileSolids, double DENS,
            int NC, int NL, FilmRates& r);
// Film derivatives DY(1..NC*NL) of a film LF (m) thick that grows at DLF (m/h) and sheds
// UDET (m/h) at its surface: reaction, diffusion with the bulk boundary at layer NL, and
// the solids' transport (film_solids.h). A film of no thickness gets none.
void ZEMFILM(const double* Y, double* DY, int NC, int NL, double LF, double DLF, double UDET,
             const FilmRates& r, const FilmGrid& g, const double* KLC, const double* D);

// Second generation: the five solutes are film means in the slots of layer 1, with a
// parabolic profile C(z) = Y(k) + B(k) (z^2 - 1/3). ZEMKINEG sets the curvatures B and
// the clipped bulk values CSTAR; ZEMFILMEG reads them.
void ZEMKINEG(const double* PK, const double* Y, double T, double bodVolatileSolids, double DENS,
              int NC, int NL, FilmRates& r, const double* KLC, const double* D, double LF,
              double* B, double* CSTAR);
void ZEMFILMEG(const double* Y, double* DY, int NC, int NL, double LF, double DLF, double UDET,
               const FilmRates& r, const FilmGrid& g, const double* B, const double* CSTAR,
               const double* KLC);

// The surface flux of solute k (1-based) into a second-generation film, g/(m2 h).
double BOUND(int k, const double* Y, const double* B, const double* CSTAR, const double* KLC,
             double uSurface);

}  // namespace velda::engine
