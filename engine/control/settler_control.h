#pragma once
// Control routines of the settling tanks: the layers of primary tanks (201, 202) and of
// layered final settlers (702, 703, 706, 710, 711, 712, 731) measured, and a final settler's
// return sludge, wastage and MLSS set point set and read back.

#include <cstdint>

#include "control/control_families.h"

namespace velda::engine {

// The family of a settler code, or nullptr when it has no control routine.
const ControlFamily* settler_control_family(int32_t modelCode);

// Layer L of a final settler; the sludge age per aeration volume reads the feed
// (inlet 1) and the wasted sludge (outlet 3).
double CONTSSED(int32_t code, const UnitSlices& u, int32_t L, const ControlArrays& a);
// "Theta/V" from whole feed and wastage records, in days per m3.
double sludge_age_per_volume(const double* feed, const double* wastage);
double CONTPSED(int32_t code, const UnitSlices& u, int32_t L);
void SETSECSED(int32_t code, const CheckedSlice& P2, double value);
double GETCONTROLSECSED(int32_t code, const CheckedSlice& P2);

}  // namespace velda::engine
