#pragma once
// How the film's solids move, shared by every film routine: a finite-volume balance on
// the stretching layer grid, so that what the film holds changes only by its reactions
// and by what crosses its surface. Layer i is the cell around Z(i) (half cells at the
// support and at the surface); its faces move with the grid at z DLF while the solids
// move at the growth velocity, and the upwind fraction crosses each face. The support
// passes nothing; at the surface the film sheds UDET Y(NL) and gains what attaches.

#include "models/biofilm/film_work.h"

namespace velda::engine {

// Adds to DY the transport of solids first..last (1-based components) of a film LF (m)
// thick growing at DLF (m/h); attached(k) (m/h times the film fraction) is what arrives at
// the surface of component first + k, nullptr for none. DY already holds the reactions.
void transport_film_solids(const double* Y, double* DY, int NC, int first, int last, double LF,
                           double DLF, double UDET, const double* attached, const FilmGrid& g);

// Adds to DY the transport of solutes 1..count (components 1..count of a layer) by
// diffusion D (m2/h) between the same cells, and by the stretching of the grid (the pore
// water stays where it is while the cells' faces move with the growing film). J(k) is what
// enters the film across its surface per area (g/(m2 h)): the bulk liquid loses exactly
// that. The support passes nothing. DY already holds the reactions.
void transport_film_solutes(const double* Y, double* DY, int NC, int count, double LF, double DLF,
                            const double* D, const double* J, const FilmGrid& g);

// What enters a layered film across its surface, per area: the liquid film's transfer
// between the bulk value Cb and the outer layer's value C.
inline double layer_surface_flux(double KLC, double Cb, double C) { return KLC * (Cb - C); }

}  // namespace velda::engine
