#pragma once
// What an ASM1 film stack holds per area of film and how fast it changes: each of the 13
// components in COD units (nitrogen for XND), summed over the layers' cells; a
// second-generation film holds its solutes as means in the slots of layer 1. The stack
// is one stage block (13 values per layer, the thickness in micrometres, the bulk).

#include "models/biofilm/asm1_film.h"

struct FilmContents {
  double held[13] = {}, change[13] = {};
};

inline FilmContents asm1_film_contents(const double* y, const double* dy, int NL, bool second,
                                       double DENS, double R1, double R2) {
  using namespace velda::engine;
  const int NC = kAsm1FilmComponents;
  const double LF = y[NC * NL] * 1e-6, DLF = dy[NC * NL] * 1e-6;
  FilmContents f;
  for (int i = 0; i < NL; ++i)
    for (int k = 0; k < NC; ++k) {
      if (second && k < kAsm1Solutes && i > 0) continue;
      // The layers' cells tile the film: half cells at the support and at the surface.
      const double cell = (i == 0 || i == NL - 1 ? 0.5 : 1.0) / (NL - 1);
      const double w = second && k < kAsm1Solutes ? 1.0 : cell;
      const double unit = k < kAsm1Solutes ? 1.0 : SOLIDSTOCOD(DENS, k + 1, R1, R2);
      f.held[k] += w * LF * unit * y[i * NC + k];
      f.change[k] += w * unit * (LF * dy[i * NC + k] + DLF * y[i * NC + k]);
    }
  return f;
}
