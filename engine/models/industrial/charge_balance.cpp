/*
 * Converts between pH and ion concentrations; the two ion conversions multiply to 1e-14 at every
 * pH, the same constant as kWaterIonProduct.
 */
#include "models/industrial/charge_balance.h"

#include <cmath>

#include "models/hydraulic/stream_mixers.h"

namespace velda::engine::industrial {

double charge_balance_pH(double h, double w) { return -std::log10(EVALH(h, w, kWaterIonProduct)); }

double hydrogen_ions(double p) { return std::pow(10.0, -p); }
double hydroxide_ions(double p) { return std::pow(10.0, p - 14.0); }

}  // namespace velda::engine::industrial
