#pragma once
// The chemically assisted settler: an upflow floc-blanket clarifier (models/metals/
// floc_blanket.h) fed by the dosing step (models/metals/chemical_dosing.h). Model 2401
// carries the 44 standard determinands, model 2402 also Ind1 .. Ind20.
//
// Inlet 1 the feed; outlet 1 the clarified water, outlet 2 the sludge.
// Parameters (8): coagulant code (8 to 12), polyelectrolyte switch, pH-adjuster code (0 to
// 7), pH control switch, control method (1 PI controller, else ideal dosing), depth (m),
// plan area (m2), take-off height (m).
// Operations (34): 2 coagulant dose, 3 polyelectrolyte dose, 4 pH set point (control on)
// or fixed adjuster dose, 5 maximum adjuster dose, 6 dead band, 7 gain, 8 integral time,
// 10 to 15 the DOC sorption pairs, 16 and 17 Alpha and Beta, 18 non-settleable fraction,
// 19 desludging method, 20 frequency (per day), 21 duration (h), 23 rate (% of the feed),
// 25 layers N (1 to 20), 27 free settling velocity, 28 blanket threshold (%), 30
// flocculation factor, 31 and 32 the hindered-settling shape and exponent, 33 floc
// density (kg/m3), 34 wet-to-dry ratio.
// States (d + 5 + 2N, d = 44 or 64): 1 the controller's integral, then the clarifier's.
// Outputs (3): coagulant, pH-adjuster and polyelectrolyte dose rates, kg/h.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kChemParameters = 8, kChemOperations = 34, kChemOutputs = 3;
inline constexpr int kChemMaxLayers = 20;

// ePrev is the error the unit's pH controller acts on: the one committed at the last stop
// of the time loop, kept by the run for this unit alone.
void CHEM(double t, const double* S, ProcessRecord PR, const double* P, const double* O,
          const double* Y, double* DY, double* OUT, double ePrev);
void IND_CHEM(double t, const double* S, ProcessRecord PR, const double* P, const double* O,
              const double* Y, double* DY, double* OUT, double ePrev);
void CHEMS(double t, double* S, ProcessRecord PR, const double* P, const double* O,
           const double* Y);
void IND_CHEMS(double t, double* S, ProcessRecord PR, const double* P, const double* O,
               const double* Y);

// The pH-control error (%) of the accepted state Y, measured on the pH of the tank
// contents that the outlet carries; 0 when the unit has no PI-controlled adjuster.
double chem_control_error(const double* P, const double* O, const double* Y);

// The streams, slices, codes, layer count, take-off layer and sizes the routines read.
bool chem_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool ind_chem_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
