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

}  // namespace velda::engine
