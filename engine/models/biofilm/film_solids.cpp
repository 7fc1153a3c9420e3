#include "models/biofilm/film_solids.h"

namespace velda::engine {

void transport_film_solids(const double* Y, double* DY, int NC, int first, int last, double LF,
                           double DLF, double UDET, const double* attached, const FilmGrid& g) {
  const int NL = g.NL;
  for (int k = first - 1; k < last; ++k) {
    double inner = 0.0;  // what crosses the cell's inner face outwards; none at the support
    for (int i = 0; i < NL; ++i) {
      double outer;
      if (i == NL - 1) {
        outer = UDET * Y[i * NC + k] - (attached ? attached[k - (first - 1)] : 0.0);
      } else {
        const double w = 0.5 * (g.U[i] + g.U[i + 1]) - 0.5 * (g.Z[i] + g.Z[i + 1]) * DLF;
        outer = w * (w > 0.0 ? Y[i * NC + k] : Y[(i + 1) * NC + k]);
      }
      const double width = g.width(i) * LF;
      DY[i * NC + k] += -Y[i * NC + k] * DLF / LF - (outer - inner) / width;
      inner = outer;
    }
  }
}

void transport_film_solutes(const double* Y, double* DY, int NC, int count, double LF, double DLF,
                            const double* D, const double* J, const FilmGrid& g) {
  const int NL = g.NL;
  const double DX = g.DZ * LF;
  for (int k = 0; k < count; ++k) {
    double inner = 0.0;  // what crosses the cell's inner face outwards
    for (int i = 0; i < NL; ++i) {
      double outer;
      if (i == NL - 1) {
        outer = -J[k];
      } else {
        const double C = Y[i * NC + k], Cnext = Y[(i + 1) * NC + k];
        // Relative to a face that moves out at z DLF, still water crosses it inwards.
        const double w = -0.5 * (g.Z[i] + g.Z[i + 1]) * DLF;
        outer = -D[k] * (Cnext - C) / DX + w * (w > 0.0 ? C : Cnext);
      }
      DY[i * NC + k] += -Y[i * NC + k] * DLF / LF - (outer - inner) / (g.width(i) * LF);
      inner = outer;
    }
  }
}

}  // namespace velda::engine
