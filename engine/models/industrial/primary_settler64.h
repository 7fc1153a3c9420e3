#pragma once
// Primary settling tank on the 64-determinand set (model code 204): the staged primary
// tank whose stages also carry the 20 industrial compounds as dissolved states. The
// stages see the feed flow; the settled load leaves in a sludge stream at the sludge's
// solids concentration.
//
// Inlet 1 the feed, outlet 1 the settled effluent, outlet 2 the sludge. Parameters as
// the staged primary tank: 1 N, 2 area, 3 volume, 4 settling coefficient, 5 its
// exponent, 6 scouring share, 7 to 10 settleable shares, 11 sludge specific gravity.
// Operation 1: the sludge dry-solids fraction. States: N stages of 93 values: 1 to 44
// the standard determinands (a particulate one by its settleable part), 45 to 72 the
// non-settleable parts, 73 to 92 the industrial compounds, 93 the temperature.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kPrimary64StageStates = VELDA_PRIMARY64_STAGE_VALUES;

void IND_PSED3(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY);
void IND_PSED3S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y);

}  // namespace velda::engine
