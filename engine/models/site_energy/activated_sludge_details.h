#pragma once
// What aeration equipment reads of the stage of another unit that it serves (a lane,
// a ditch or a sequencing batch reactor): the stage's oxygen transfer coefficient, its
// oxygen supply, its mixed-liquor solids and its volume, from the served unit's slices
// by its model code. A batch reactor is one tank: the stage number is not read.

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

bool is_batch_reactor(int32_t code);

double GETKLA(ProcessRecord R, int s, const double* OA);
double GETO2SUPPLY(ProcessRecord R, int s, const double* PA, const double* OA);
double GETMLSS(ProcessRecord R, int s, const double* YA, const double* PA);
// The element of the whole ParameterArray before stage 1's volume fraction (the
// fraction of stage s is element base + s), or -1 for a unit without stage fractions.
int64_t GETVOLUMEBASE(ProcessRecord R);
double GETVOLUME(ProcessRecord R, int s, const double* PA, const double* YA);
// The mean MLSS of a batch reactor over its liquid, from its own state and parameter
// slices; 0 for a code that is not a batch reactor.
double SBRMLSS(int32_t code, const double* Y, const double* P);

// Whether every value that these functions read for stage s of the unit numbered
// `unit` (1-based position in the ProcessTable) lies inside the arrays.
bool served_stage_fits(const FlowsheetBlock& fb, double unit, double stage);

}  // namespace velda::engine
