/*
 * Runs the shared storm-tank routines as their model 4. Rates, outputs and the fit check all take
 * the number from kModel, so the check covers the same model that the other two compute.
 */
#include "models/metals/storm_tank_metals.h"

#include "models/storage/storage_checks.h"
#include "models/storage/storm_tanks.h"

namespace velda::engine {

namespace {
constexpr int kModel = 4;
}  // namespace

void STRM4(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
           double* DY) {
  storm_tank_rates(kModel, false, S, PR, P, O, Y, DY);
}

void STRM4S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y) {
  storm_tank_outputs(kModel, false, S, PR, P, O, Y);
}

bool strm4_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return storm_tank_fits(fb, pr, kModel);
}

}  // namespace velda::engine
