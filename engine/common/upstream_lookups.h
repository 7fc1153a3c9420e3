#pragma once
// What a settler needs of the activated-sludge unit that feeds it: the mixed-liquor
// solids of one stage, and where that unit's kinetic-parameter block begins, by the
// stage layout of the unit's model-code descriptor.

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

// MLSS of stage `stage` (truncated toward zero) of the unit whose record is given,
// read from the whole state vector Y. r1 and r2 divide the two particulate pairs of
// the families that hold them separately. A unit of a code without a layout gives 0.
double ASMLSS(const int32_t* record, const double& stage, const double* Y, const double& r1,
              const double& r2);

// Element number in the whole ParameterArray at which the unit's kinetic-parameter
// block begins; Q is the unit's own parameter slice. A code without a rule gives the
// unit's ParameterStart.
int32_t ASKINETICS(const int32_t* record, const double* Q);

// Whether stage `stage` (a whole number stored as a real) of the unit is one of its
// stages, whose values lie inside the StateVector, for a unit with a stage layout; for
// any other unit, whether it is a whole number from 1.
bool upstream_stage_readable(const FlowsheetBlock& fb, ProcessRecord upstream, double stage);

}  // namespace velda::engine
