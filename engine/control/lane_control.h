#pragma once
// Control routines of the activated-sludge lanes (501-530), the lanes with two feeds
// (4501-4510, 4524) and oxidation ditches (601-624, 630): DO, nutrients and solids of a
// stage measured; DO set points, oxygen transfer coefficients and their bounds, wastage,
// recycles and metal dosing set.

#include <cstdint>

#include "control/control_families.h"

namespace velda::engine {

// The family of a lane or ditch code, or nullptr when it has no control routine.
const ControlFamily* lane_control_family(int32_t modelCode);

double CONTASAL(int32_t code, const UnitSlices& u, int32_t s, const ControlArrays& a);
// Lanes and ditches alike: the unit's ModelCode chooses the layout.
void SETASAL(int32_t code, const UnitSlices& u, int32_t s, double value);
double GETCONTROLASAL(int32_t code, const UnitSlices& u, int32_t s);

}  // namespace velda::engine
