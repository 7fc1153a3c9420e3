#pragma once
// pH adjusters: algebraic units that dose a neutralising reagent into a stream. The
// reagents are 1 to 3 bases (1, 2 and 1 equivalents) and 4 and 5 acids (1 and 2
// equivalents). A dose D (mol/l, the dose in mmol/l over 1000) adds D equivalents of
// hydroxide (base) or hydrogen ions (acid) per equivalent; the pH follows from the
// charge balance with the water already there, and the alkalinity (mmol/l) moves by
// 1000 D per equivalent. So a base raises and an acid lowers both, at every dose.
//
// Model code 5201, PH_ADJUSTER: inlet 1 to outlet 1; operations 1 Chemical (reagent
// number), 2 Method (2: the dose is Conc Flow / (Q 1000); otherwise Dose / 1000), 3
// Dose, 4 Conc, 5 Flow.
// Model code 5301, PH_ADJUSTER2: inlet 1 the process stream, inlet 2 the dosing stream,
// whose components 64, 63, 62, 61 and 60 carry reagents 1 to 5; both leave mixed
// through outlet 1, every component flow-weighted but the reagents, which are spent on
// the pH and the alkalinity.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kPhAdjusterOperations = 5;

void PH_ADJUSTER(double* S, ProcessRecord PR, const double* U);
void PH_ADJUSTER2(double* S, ProcessRecord PR);

}  // namespace velda::engine
